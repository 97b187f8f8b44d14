// A run-around pair whose maker's coils do not go into the casing is no
// result: the coil page that calculates it says "fuori misura" once, with
// the coil's overall size against the room, neither coil keeps a result on
// its page, and F3 names both coils as not calculated. The same template at
// the size its coils were chosen for calculates and prices.

#include "TemplateUnitFixture.h"

#include <QLabel>

namespace {

class RunAroundOversizeAppTest : public qv::test::TemplateUnitTest {
protected:
    void startWithLibraries()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Apri template": the run-around template at 12,000 m3/h in the size of that key.
    void openRunAround(const char *sizeKey)
    {
        m_boxes.clear();
        m_boxes.script(IDNO);
        bool shown = false;
        qv::test::answerTemplateDialog(QStringLiteral("Brenvik M recupero a batterie"), QStringLiteral("12000"),
                                       QString::fromLatin1(sizeKey), &shown);
        command(32866);
        ASSERT_TRUE(shown);
        ASSERT_EQ(unit().m_idTemplate, 28) << boxes().toStdString();
        m_boxes.clear();
    }
    QList<CBatteriaRecuperoSect *> pair()
    {
        QList<CBatteriaRecuperoSect *> coils;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<CBatteriaRecuperoSect *>(s))
                coils << c;
        return coils;
    }
    // The exhaust coil's page: outdoor -5 / 80 %, extract 20 / 50 %, 20 %
    // ethylene glycol, "Calcolo".
    CBatteriaRecuperoView *calculateFromTheExhaustCoil()
    {
        CBatteriaRecuperoSect *exhaust = nullptr;
        for (CBatteriaRecuperoSect *c : pair())
            if (c->TipoRecupero == 1)
                exhaust = c;
        EXPECT_NE(exhaust, nullptr);
        if (!exhaust)
            return nullptr;
        showSection(exhaust);
        auto *page = pageOf<CBatteriaRecuperoView>(exhaust);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        for (const auto &[id, text] : {std::pair{10100, "20"}, std::pair{10120, "50"}, std::pair{10110, "-5"},
                                       std::pair{10210, "80"}, std::pair{10170, "20"}})
            qv::test::typeInto(page->Edit(id), QLatin1String(text));
        qv::test::chooseData(page->Combo(10480), 0);
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        return page;
    }
    QString priceSheet()
    {
        QString line;
        frame->runPriceSheet = [&line](CDlgPrezziSheet &sheet) {
            line = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return line;
    }
};

TEST_F(RunAroundOversizeAppTest, APairThatDoesNotFitTheCasingKeepsNoResultAndThePriceNamesIt)
{
    startWithLibraries();
    // Size 6 (BRM-084): the template's coils are those of its own size 7,
    // 1450 x 1050 mm overall; size 6 leaves the exhaust coil 1220 mm of
    // width and the supply coil 920 mm of height.
    ASSERT_NO_FATAL_FAILURE(openRunAround("6"));
    ASSERT_EQ(pair().size(), 2);
    CBatteriaRecuperoView *page = calculateFromTheExhaustCoil();
    ASSERT_NE(page, nullptr);
    const QString refusal = InterfaceLanguage().GetText(700130);
    ASSERT_FALSE(refusal.isEmpty());
    // Said once, with the sizes.
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().startsWith(refusal)) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("1450 x 1050 mm"))) << boxes().toStdString();
    for (CBatteriaRecuperoSect *c : pair()) {
        SCOPED_TRACE(c->m_nPosizione);
        EXPECT_FALSE(c->IsCalcolata());
        EXPECT_FALSE(c->CoppiaCalcolata);
        EXPECT_FALSE(c->PairFits());
        showSection(c);
        CBatteriaRecuperoView *p = pageOf<CBatteriaRecuperoView>(c);
        ASSERT_NE(p, nullptr);
        // No capacity, outlet air or water figure stands on the page.
        for (int id : {10680, 10520, 10610, 11080})
            EXPECT_TRUE(p->Label(id)->text().isEmpty()) << id << " " << p->Label(id)->text().toStdString();
    }
    m_boxes.clear();
    const QString sheet = priceSheet();
    EXPECT_FALSE(unit().HasPrice()) << sheet.toStdString();
    for (CBatteriaRecuperoSect *c : pair()) {
        const QString named = CBaseSect::GetTypeName(c, 0) + QStringLiteral(" in posizione %1").arg(c->m_nPosizione);
        EXPECT_TRUE(sheet.contains(named)) << named.toStdString() << "\n" << sheet.toStdString();
    }
    frame->document()->SetModifiedFlag(false);

    // At size 7 the same coils go in: the pair calculates and the unit prices.
    ASSERT_NO_FATAL_FAILURE(openRunAround("7"));
    ASSERT_NE(calculateFromTheExhaustCoil(), nullptr);
    EXPECT_TRUE(m_boxes.texts().filter(refusal).isEmpty()) << boxes().toStdString();
    for (CBatteriaRecuperoSect *c : pair()) {
        EXPECT_TRUE(c->IsCalcolata()) << c->m_nPosizione;
        EXPECT_TRUE(c->PairFits());
    }
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    const QString priced = priceSheet();
    EXPECT_TRUE(unit().HasPrice()) << priced.toStdString() << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
}

} // namespace
