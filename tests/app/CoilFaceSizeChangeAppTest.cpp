// A Brenvik M template's coils after "Selezione grandezza" as a user meets
// them: the unit opened through "Apri template", its pages calculated, another
// size chosen in the size dialog, each coil calculated on its page. The coil's
// face is the new size's coil passage (the sizes' list shows it), the finned
// coil and its frame fit the casing, the page's figures are the coil's, and
// the unit saved and opened again shows the same. A coil typed larger than
// the casing holds is refused by its page with the reason and keeps the unit
// from being priced.

#include "OfferRoundTripFixture.h"
#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

namespace {

using namespace qv::test;

struct SizeChange {
    const char *name;
    const char *tmpl;
    int row;
    const char *sizeKey;   // the size chosen in "Selezione grandezza"
    int base, alt;         // that size's coil passage, mm (columns "B1", "H1")
};

class CoilFaceSizeChangeTest : public TemplateUnitTest, public ::testing::WithParamInterface<SizeChange> {
protected:
    // "Selezione grandezza": the row of the size key clicked in the sizes'
    // list (or none), OK.
    void chooseSize(const QString &key)
    {
        bool seen = false;
        whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
            seen = true;
            QTableWidget *grid = w->page1()->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (!key.isEmpty() && grid->item(r, 6) && grid->item(r, 6)->text() == key) {
                    grid->scrollToItem(grid->item(r, 1));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 1)).center());
                }
            pressOk(w);
            if (w->isVisible())
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        command(32774);
        ASSERT_TRUE(seen);
        QCoreApplication::processEvents();
    }
    QList<CBatteriaSect *> coils()
    {
        QList<CBatteriaSect *> r;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo >= 1 && s->m_nTipo <= 4)
                r << dynamic_cast<CBatteriaSect *>(s);
        return r;
    }
    CCoilPageControls *page(CBatteriaSect *c)
    {
        showSection(c);
        if (c->m_nTipo == 1)
            return pageOf<CBatteriaEvapView>(c);
        if (c->m_nTipo == 2)
            return pageOf<CBatteriaCondView>(c);
        return pageOf<CBatteriaBaseView>(c);
    }
    // What a coil's page shows: face edits, model, finned and overall size,
    // face velocity, capacity, rows of the model.
    QStringList pageText(CBatteriaSect *c)
    {
        CCoilPageControls *p = page(c);
        if (!p)
            return {QStringLiteral("no page")};
        QStringList t;
        for (int id : {1081, 1266})
            t << p->Edit(id)->text();
        for (int id : {1046, 1207, 1684, 1110, 1068, 1075, 1052})
            t << p->Label(id)->text();
        return t;
    }
    QString bar() { return frame->infoBar()->text(1160); }
};

TEST_P(CoilFaceSizeChangeTest, EveryCoilTakesTheNewSizesFaceFitsAndComesBack)
{
    const SizeChange &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QString::fromUtf8(c.tmpl), c.row));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_FALSE(coils().isEmpty());
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(chooseSize(QString::fromLatin1(c.sizeKey)));
    ASSERT_EQ(unit().Base1, c.base);
    ASSERT_EQ(unit().Alt1, c.alt);
    for (CBatteriaSect *coil : coils()) {
        SCOPED_TRACE(testing::Message() << "coil kind " << coil->m_nTipo << " at " << coil->m_nPosizione);
        // The page shows the new size's face before anything is calculated.
        CCoilPageControls *p = page(coil);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Edit(1081)->text(), QString::number(c.base));
        EXPECT_EQ(p->Edit(1266)->text(), QString::number(c.alt));
        if (!coil->IsCalcolata())
            ASSERT_NO_FATAL_FAILURE(calculateOnPage(coil));
        // The finned face is the passage's (the height in whole tubes), and
        // the coil with its frame stands inside the casing at its place.
        EXPECT_EQ(coil->BASE, c.base);
        EXPECT_EQ(coil->ALT, c.alt);
        EXPECT_EQ(coil->BaseBatteria, c.base);
        EXPECT_LE(coil->AltBatteria, c.alt);
        EXPECT_GT(coil->AltBatteria, 0.85 * c.alt);
        const int pos = coil->m_nPosizione;
        EXPECT_LE(coil->AltezzaFuoriTutto, unit().GetAltezzaAt(pos));
        const QString face = QString::asprintf("%.0fx%.0f", coil->BaseBatteria, coil->AltBatteria);
        EXPECT_TRUE(coil->DescrizioneBatteria.contains(face)) << coil->DescrizioneBatteria.toStdString();
        const QStringList shown = pageText(coil);
        EXPECT_EQ(shown.value(2), coil->DescrizioneBatteria);
        EXPECT_EQ(shown.value(3), QString::asprintf("%s %.0f x %.0f mm", qPrintable(InterfaceLanguage().GetText(98084)),
                                                    coil->BaseBatteria, coil->AltBatteria));
        // Face velocity by hand: the coil's flow over its finned face.
        const double v = coil->PORT / 3600.0 / (coil->BaseBatteria * coil->AltBatteria / 1e6);
        EXPECT_EQ(shown.value(5), QString::asprintf("%.2f", v));
        for (const QString &value : shown)
            EXPECT_FALSE(value == QStringLiteral("-1") || value.startsWith(QStringLiteral("-1 "))) << value.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QString barBefore = bar();
    EXPECT_TRUE(barBefore.contains(QStringLiteral("x%1x").arg(unit().GetOuterBaseAt(99)))) << barBefore.toStdString();
    QList<QStringList> pagesBefore;
    for (CBatteriaSect *coil : coils())
        pagesBefore << pageText(coil);

    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    {
        // "Nuovo" asks for a size: cancelled.
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        command(32777);
    }
    frame->chooseOffer = [offer](int *row) {
        *row = -1;
        return offer;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, offer);
    EXPECT_EQ(unit().Alt1, c.alt);
    QList<QStringList> pagesAfter;
    for (CBatteriaSect *coil : coils()) {
        EXPECT_TRUE(coil->IsCalcolata()) << coil->m_nTipo;
        pagesAfter << pageText(coil);
    }
    EXPECT_EQ(pagesAfter, pagesBefore);
    EXPECT_EQ(bar(), barBefore);
}

INSTANTIATE_TEST_SUITE_P(
    BrenvikM, CoilFaceSizeChangeTest,
    ::testing::Values(SizeChange{"SteamSameSize", "Brenvik M vapore", 23, "", 950, 690},
                      SizeChange{"SteamSmaller", "Brenvik M vapore", 23, "4", 800, 590},
                      SizeChange{"SteamLarger", "Brenvik M vapore", 23, "6", 1100, 840},
                      SizeChange{"SupplySameSize", "Brenvik M mandata", 19, "", 950, 690},
                      SizeChange{"SupplyLarger", "Brenvik M mandata", 19, "6", 1100, 840},
                      SizeChange{"DirectExpansionSameSize", "Brenvik M espansione diretta", 22, "", 950, 690},
                      SizeChange{"DirectExpansionLarger", "Brenvik M espansione diretta", 22, "6", 1100, 840}),
    [](const ::testing::TestParamInfo<SizeChange> &info) { return std::string(info.param.name); });

// The steam coil typed taller than the casing holds: Calculate refuses it
// with the reason (the coil's overall size against the room at its place),
// the page shows no figures of it, and F3 names it instead of a price.
TEST_F(TemplateUnitTest, ASteamCoilTallerThanTheCasingIsRefusedAndNamedByThePrice)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M vapore"), 23));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    auto *coil = sectionOf<CBatteriaCondSect>(2);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *p = pageOf<CBatteriaCondView>(coil);
    ASSERT_NE(p, nullptr);
    const int inner = unit().GetAltezzaAt(coil->m_nPosizione);
    typeInto(p->Edit(1266), QString::number(inner));
    m_boxes.clear();
    QTest::mouseClick(p->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(coil->IsCalcolata());
    EXPECT_GT(coil->AltezzaFuoriTutto, inner);
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().at(0).startsWith(InterfaceLanguage().GetText(700130))) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().at(0).contains(QString::asprintf("x %.0f mm >", coil->AltezzaFuoriTutto)))
        << boxes().toStdString();
    for (int id : {1046, 1110, 1068, 1207, 1684})
        EXPECT_TRUE(p->Label(id)->text().isEmpty()) << id << " " << p->Label(id)->text().toStdString();
    EXPECT_EQ(p->Label(1152)->text(), InterfaceLanguage().GetText(700130));
    QString sheet;
    frame->runPriceSheet = [&sheet](CDlgPrezziSheet &s) {
        sheet = s.page()->priceLabel()->text();
        s.OnOK();
        return s.result();
    };
    command(32778);
    EXPECT_FALSE(unit().HasPrice());
    const QString named = InterfaceLanguage().GetText(17150).arg(CBaseSect::GetTypeName(coil, 0)).arg(coil->m_nPosizione);
    EXPECT_TRUE(sheet.split(QLatin1Char('\n')).contains(named)) << sheet.toStdString();
}

// A water coil's face typed beyond what the coil keeps (whole millimetres
// up to 32767): Calculate refuses it with the field's name and range, and the
// coil keeps its face instead of a wrapped-round one.
TEST_F(TemplateUnitTest, AWaterCoilFaceBeyondItsRangeIsRefusedWithTheRange)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3 && !coil)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *p = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(p, nullptr);
    const qint16 base = coil->BASE;
    for (const char *typed : {"40000", "32768"}) {
        SCOPED_TRACE(typed);
        typeInto(p->Edit(1081), QString::fromLatin1(typed));
        m_boxes.clear();
        QTest::mouseClick(p->CalcButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
        EXPECT_EQ(m_boxes.texts().at(0), QStringLiteral("%1: inserire un numero da 0 a 32767 mm").arg(p->Label(1263)->text()));
        EXPECT_EQ(coil->BASE, base);
        // What was typed stays to be mended; no figure of before stays beside it.
        EXPECT_EQ(p->Edit(1081)->text(), QString::fromLatin1(typed));
        EXPECT_FALSE(coil->IsCalcolata());
        EXPECT_TRUE(p->Label(1046)->text().isEmpty());
    }
}

} // namespace

namespace {

// A face typed on a water or direct-expansion coil's page, against the
// casing at the coil (size 5: 1070 x 770 mm inside). The water coil's
// finned block with its 30 mm frame must stand in the casing; its headers
// (100 mm a side in its overall width) pass through the side panel and do not
// count. The direct-expansion coil is held by its overall size.
struct TypedFace {
    const char *name;
    const char *tmpl;
    int row;
    int kind;                // 1 direct expansion, 3 cooling water coil
    int edit;                // 1081 width, 1266 height
    int typed;               // mm
    const char *refusal;     // the sizes the refusal names; empty: the coil fits
};

class CoilFitTest : public TemplateUnitTest, public ::testing::WithParamInterface<TypedFace> {
protected:
    // Where each field, list and button of the page stands on it.
    static QMap<QWidget *, QRect> placesOn(QWidget *page)
    {
        QMap<QWidget *, QRect> places;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                   qobject_cast<QAbstractButton *>(w)))
                places.insert(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
        return places;
    }
};

TEST_P(CoilFitTest, ATypedFaceFitsTheCasingOrIsRefusedWithItsSizes)
{
    const TypedFace &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QString::fromUtf8(c.tmpl), c.row));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == c.kind && !coil)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    CCoilPageControls *p = c.kind == 1 ? static_cast<CCoilPageControls *>(pageOf<CBatteriaEvapView>(coil))
                                       : static_cast<CCoilPageControls *>(pageOf<CBatteriaBaseView>(coil));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(unit().GetAltezzaAt(coil->m_nPosizione), 770);
    if (c.edit)
        typeInto(p->Edit(c.edit), QString::number(c.typed));
    QWidget *page = p->CalcButton()->parentWidget();
    ASSERT_TRUE(page->isVisible());
    QCoreApplication::processEvents();
    const QMap<QWidget *, QRect> before = placesOn(page);
    const QString noteBefore = p->Label(1152)->text();
    m_boxes.clear();
    QTest::mouseClick(p->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Whatever the calculation notes above or below them, the page's fields
    // and buttons stay where they were: the next click lands where aimed.
    const QMap<QWidget *, QRect> after = placesOn(page);
    EXPECT_GT(before.size(), 10);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key()->objectName().toStdString();
    const QString refusal = QString::fromUtf8(c.refusal);
    if (!refusal.isEmpty()) {
        EXPECT_NE(p->Label(1152)->text(), noteBefore);
    }
    QString sheet;
    frame->runPriceSheet = [&sheet](CDlgPrezziSheet &s) {
        sheet = s.page()->priceLabel()->text();
        s.OnOK();
        return s.result();
    };
    const QString named = InterfaceLanguage().GetText(17150).arg(CBaseSect::GetTypeName(coil, 0)).arg(coil->m_nPosizione);
    if (refusal.isEmpty()) {
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        const QString face = QString::asprintf("%.0fx%.0f", coil->BaseBatteria, coil->AltBatteria);
        EXPECT_TRUE(p->Label(1046)->text().contains(face)) << p->Label(1046)->text().toStdString();
        EXPECT_EQ(p->Label(1684)->text(), QString::asprintf("%s %.0f x %.0f mm", qPrintable(InterfaceLanguage().GetText(98086)),
                                                            coil->LunghezzaTotale, coil->AltezzaFuoriTutto));
        EXPECT_NE(p->Label(1152)->text(), InterfaceLanguage().GetText(700130));
        command(32778);
        EXPECT_FALSE(sheet.split(QLatin1Char('\n')).contains(named)) << sheet.toStdString();
        return;
    }
    EXPECT_FALSE(coil->IsCalcolata());
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString label = InterfaceLanguage().GetText(c.kind == 1 ? 98086 : 98084);
    EXPECT_EQ(m_boxes.texts().at(0), InterfaceLanguage().GetText(700130) + QStringLiteral("\n") + label + QLatin1Char(' ') + refusal)
        << boxes().toStdString();
    // No figure of the refused coil stays on the page.
    for (int id : {1046, 1110, 1075, 1052, 1207, 1684})
        EXPECT_TRUE(p->Label(id)->text().isEmpty()) << id << " " << p->Label(id)->text().toStdString();
    for (int id : {1067, 1068, 1070})
        EXPECT_TRUE(p->Label(id)->text().isEmpty() || p->Label(id)->text() == QStringLiteral("-"))
            << id << " " << p->Label(id)->text().toStdString();
    EXPECT_EQ(p->Label(1152)->text(), InterfaceLanguage().GetText(700130));
    command(32778);
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(sheet.split(QLatin1Char('\n')).contains(named)) << sheet.toStdString();
}

// Hand figures: the library gives a face of whole 60 mm tubes (690 -> 660,
// 770 -> 720) with a 30 mm frame flange on each side; its water coil's
// overall width adds 100 mm of headers and bends a side, the refrigerant
// coil's 50 mm.
INSTANTIATE_TEST_SUITE_P(
    BrenvikM, CoilFitTest,
    ::testing::Values(TypedFace{"WaterTemplateFace", "Brenvik M mandata", 19, 3, 0, 0, ""},
                      TypedFace{"WaterBlockAsWideAsTheCasing", "Brenvik M mandata", 19, 3, 1081, 1010, ""},
                      TypedFace{"WaterTooWide", "Brenvik M mandata", 19, 3, 1081, 1050,
                                "1050 x 660 mm + 2 x 30 mm = 1110 x 720 mm > 1070 x 770 mm"},
                      TypedFace{"WaterTooTall", "Brenvik M mandata", 19, 3, 1266, 770,
                                "950 x 720 mm + 2 x 30 mm = 1010 x 780 mm > 1070 x 770 mm"},
                      TypedFace{"DirectExpansionTemplateFace", "Brenvik M espansione diretta", 22, 1, 0, 0, ""},
                      TypedFace{"DirectExpansionTooWide", "Brenvik M espansione diretta", 22, 1, 1081, 1050,
                                "1150 x 720 mm > 1070 x 770 mm"},
                      TypedFace{"DirectExpansionTooTall", "Brenvik M espansione diretta", 22, 1, 1266, 770,
                                "1050 x 780 mm > 1070 x 770 mm"}),
    [](const ::testing::TestParamInfo<TypedFace> &info) { return std::string(info.param.name); });

} // namespace
