// What a unit saves is what it is when opened again: a coil stored before
// the check's columns saves its check the first time as every later time,
// and a mixing box put in from the palette comes back with the flows it was
// saved with.

#include "OfferRoundTripFixture.h"

#include "sections/coils/BatteriaSect.h"
#include "sections/mixing/CamereMiscela.h"

#include <QSqlQuery>

namespace {

using qv::test::OfferRoundTripTest;

class SavedAsReopenedAppTest : public OfferRoundTripTest {
protected:
    // A column of the unit row's stored coils, one value a coil.
    QStringList storedCoils(const char *column)
    {
        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT t.%1 FROM offerta_sezioni s INNER JOIN SEZIONE_BATTERIE t "
                                               "ON t.IDSezOfferta = s.IDSezOfferta WHERE s.IDOfferRighe = ? ORDER BY s.Posizione")
                                    .arg(QLatin1String(column))));
        q.addBindValue(unit().IDOfferRighe);
        EXPECT_TRUE(q.exec());
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    QStringList bar() const { return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)}; }
    // The program closed and started again on the same installation.
    void restartProgram()
    {
        m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        m_app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(m_app->InitInstance()) << boxes().toStdString();
        frame = m_app->mainFrame();
        ASSERT_NE(frame, nullptr);
        frame->show();
    }
    // The unit's mixing boxes' flows, m3/h: each damper's and the one that sizes it.
    QStringList boxFlows()
    {
        QStringList flows;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(s))
                flows << QStringLiteral("%1: %2 / %3").arg(b->m_nTipo).arg(b->m_portata).arg(b->m_portataDim);
        return flows;
    }
};

// Offer 2026-3's unit row 4 ends with a heating coil (405) whose row has
// none of the check's columns: no check liquid stored, so its check's flow
// is the selection's, 4670 l/h, as the check's tab takes it. The first save
// stores that flow in the check's liquid column, and so does every save
// after it (a column left at 0 would come back as a check given by a liquid
// outlet of 40 °C, and the next save would store that).
TEST_F(SavedAsReopenedAppTest, ACoilStoredWithoutTheChecksColumnsSavesTheSameCheckEveryTime)
{
    startProgram();
    ASSERT_TRUE(value(QStringLiteral("SELECT PORTATALIQVER FROM SEZIONE_BATTERIE WHERE IDSezOfferta = 405")).isNull());
    QStringList saved;
    for (int time = 0; time < 3; ++time) {
        reopen(4);
        ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4})) << boxes().toStdString();
        auto *coil = sectionOf<CBatteriaSect>(4);
        ASSERT_NE(coil, nullptr);
        EXPECT_EQ(coil->PortataVerData, 1) << time;
        EXPECT_DOUBLE_EQ(coil->PortataLiq, 4670.0) << time;
        m_boxes.clear();
        save();
        saved << storedCoils("PORTATALIQVER").join(QLatin1Char(' '));
    }
    EXPECT_EQ(saved, (QStringList{QStringLiteral("4670"), QStringLiteral("4670"), QStringLiteral("4670")}));
}

// Offer 2026-3's unit (supply only, 6,000 m3/h, row 4) with the palette's
// single-damper mixing box put in: the box takes the unit's outdoor air,
// all of the supply, 6,000 m3/h, its damper sized on it. Priced, printed and
// saved, then opened in a fresh program: the box carries the same air, and
// the bar, the price and the printout are those before the save.
TEST_F(SavedAsReopenedAppTest, APaletteMixingBoxComesBackWithTheFlowItWasSavedWith)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4})) << boxes().toStdString();
    ASSERT_EQ(frame->OnSectionCommand(31018), 1) << boxes().toStdString();
    ASSERT_EQ(types().count(6), 1) << boxes().toStdString();
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    EXPECT_EQ(boxFlows(), QStringList{QStringLiteral("6: 6000 / 6000")});
    const QList<int> kinds = types();
    const QStringList barBefore = bar();
    const Currency priceBefore = unit().m_price;
    const QString sheetBefore = sheetText;
    const QString printBefore = print();
    // The damper's line prints the air it is sized on.
    EXPECT_TRUE(printBefore.contains(QStringLiteral("- portata 6000 m3/h"))) << printBefore.toStdString();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();

    ASSERT_NO_FATAL_FAILURE(restartProgram());
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_EQ(types(), kinds);
    EXPECT_EQ(boxFlows(), QStringList{QStringLiteral("6: 6000 / 6000")});
    price();
    EXPECT_EQ(sheetText, sheetBefore);
    EXPECT_EQ(unit().m_price, priceBefore);
    EXPECT_EQ(bar(), barBefore);
    expectSamePages(print(), printBefore);
}

} // namespace
