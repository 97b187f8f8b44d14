// A composite section's members are calculated on their own pages as the
// section of their kind on its own is (the silencer on the silencer's page,
// the mixing box on its damper page).

#include "OfferRoundTripFixture.h"
#include "PriceDetailPdf.h"

#include "offer/SectionRoles.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/filters/Filtri.h"
#include "platform/ProgramMessages.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

using qv::test::OfferRoundTripTest;

class CompositeMemberPagesAppTest : public OfferRoundTripTest {
public:
    CBaseSect *composite()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo >= 32 && s->m_nTipo <= 40)
                return s;
        return nullptr;
    }
    CBaseSect *member(int i)
    {
        auto *c = dynamic_cast<qv::CompositeSection *>(composite());
        return c && i < c->MemberCount() ? c->Member(i) : nullptr;
    }
    // A new Brenvik M unit (6,000 m3/h) and the kinds inserted at its end,
    // as the section palette inserts a kind.
    void newUnitWith(QList<int> kinds)
    {
        newBrenvikMUnit();
        ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
        for (int kind : kinds)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(kind) | (0xFFFFu << 16), 65000);
    }
    QString priceDetail() { return qv::test::priceDetailText(frame, [this](int id) { command(id); }); }
};

// A new Brenvik M unit (6,000 m3/h) with the silencer + plenum composite
// (kind 39) inserted as the palette inserts it: the silencer selected on
// its page (its tab of the composite's view), F3 prices the unit with the
// silencer's line, and the unit saved and opened again is the same.
TEST_F(CompositeMemberPagesAppTest, ASilencerMemberIsSelectedOnItsPageAndTheUnitIsPriced)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newUnitWith({39}));
    ASSERT_EQ(types(), QList<int>{39}) << boxes().toStdString();
    auto *silencer = dynamic_cast<CSilenziatore *>(member(0));
    ASSERT_NE(silencer, nullptr);
    ASSERT_EQ(member(1)->m_nTipo, 24);
    // Its tab of the composite's view is the silencer's page: "Seleziona".
    auto *page = pageOf<CSilenziatoreView>(silencer);
    ASSERT_NE(page, nullptr);
    page->SelectButton()->click();
    ASSERT_TRUE(silencer->IsCalcolata()) << page->SelectionResult().toStdString();
    EXPECT_EQ(silencer->SELPOS, 1);
    EXPECT_EQ(silencer->NSETTI, 3);
    EXPECT_GT(page->CandidateGrid()->rowCount(), 0);
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    // The silencer's line: 1,000 mm baffles in a size-4 casing, the price
    // row SILENZIATORE10004 at 925 (the sample's price list), one piece.
    const QString line = QStringLiteral("SILSETTI € 925.00 - Qty N. 1.00 ITEM:SILENZIATORE10004");
    EXPECT_TRUE(priceDetail().contains(line)) << priceDetail().toStdString();
    const Currency priced = unit().m_price;
    const int baffles = silencer->NSETTI;
    const double drop = silencer->GetPerditaCarico(0);
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();

    reopen(offer);
    auto *again = dynamic_cast<CSilenziatore *>(member(0));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsCalcolata());
    EXPECT_EQ(again->SELPOS, 1);
    EXPECT_EQ(again->NSETTI, baffles);
    EXPECT_DOUBLE_EQ(again->GetPerditaCarico(0), drop);
    price();
    EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_EQ(unit().m_price, priced);
    EXPECT_TRUE(priceDetail().contains(line));
}

// A mixing box on its damper page in a new Brenvik M unit (6,000 m3/h), as
// the palette inserts it: the box of the mixing box + filter composite (kind
// 33, the box's tab of the composite's view) and a box of its own (kind 6).
// The page shows the damper of 700 x 300 mm and the air's speed through it,
// 6,000 / 3,600 m3/s over 0.70 x 0.30 m2 = 1.6667 / 0.21 = 7.94 m/s; the box
// carries the unit's 6,000 m3/h (all the supply comes in through it) and is
// sized on it. Its "Calcola" calculates the box and F3 prices the unit.
// Saved and opened again, the box has its flows and its damper, the page
// shows them, and the bar, the printout and the price are those of the
// saved unit.
class MixingBoxPageRoundTrip : public CompositeMemberPagesAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(MixingBoxPageRoundTrip, TheBoxKeepsItsFlowsAndDamper)
{
    const int kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newUnitWith({kind}));
    ASSERT_EQ(types(), QList<int>{kind}) << boxes().toStdString();
    const auto theBox = [this, kind] {
        return dynamic_cast<CCamereMiscela *>(kind == 6 ? unit().Sezioni().value(0) : member(0));
    };
    const auto shown = [this, &theBox] {
        auto *page = pageOf<CBaseGridRT>(theBox());
        QStringList fields;
        if (!page)
            return fields;
        for (int id : {1017, 1016, 1018})
            if (auto *e = qobject_cast<QLineEdit *>(page->Control(id)))
                fields << e->text();
        return fields;
    };
    const auto values = [](CCamereMiscela *b) {
        return QList<double>{b->m_portata, b->m_portataDim, b->m_serranda.dimB, b->m_serranda.dimH, b->m_serranda.portata};
    };
    const QStringList damper{QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("7.94")};
    const QList<double> sized{6000.0, 6000.0, 700.0, 300.0, 6000.0};
    CCamereMiscela *box = theBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shown(), damper);
    EXPECT_EQ(values(box), sized);
    // "Calcola" on the page: the box is calculated and keeps its damper.
    auto *calc = qobject_cast<QPushButton *>(pageOf<CBaseGridRT>(box)->Control(1080));
    ASSERT_NE(calc, nullptr);
    calc->click();
    EXPECT_TRUE(box->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(shown(), damper);
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    EXPECT_EQ(values(box), sized);
    // The printout's damper line carries the flow it was sized on.
    EXPECT_TRUE(print().contains(QStringLiteral("L700xH300 - portata 6000")));
    ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());

    CCamereMiscela *again = theBox();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsCalcolata());
    EXPECT_EQ(values(again), sized);
    EXPECT_EQ(shown(), damper);

    // The box's row as earlier builds stored it, with no flow: opened, the
    // box takes the flow the unit gives it and keeps the stored damper.
    const Currency priced = unit().m_price;
    const int offer = unit().IDOffer;
    QSqlQuery old(offers());
    old.prepare(qv::sqlFor(old, QStringLiteral("UPDATE SEZIONE_CAMEREMISCELA SET PORTATA = ?, PORTATADIM = ? WHERE IDSEZOFFERTA = ?")));
    old.addBindValue(0);
    old.addBindValue(0);
    old.addBindValue(again->m_nIdSezOfferta);
    ASSERT_TRUE(old.exec()) << old.lastError().text().toStdString();
    ASSERT_EQ(old.numRowsAffected(), 1);
    m_boxes.clear();
    reopen(offer);
    CCamereMiscela *earlier = theBox();
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(values(earlier), sized);
    EXPECT_EQ(shown(), damper);
    price();
    EXPECT_EQ(unit().m_price, priced) << sheetText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(MemberAndAlone, MixingBoxPageRoundTrip, ::testing::Values(33, 6),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 33 ? std::string("CompositeMember") : std::string("OfItsOwn");
                         });

// "Selezione grandezza" on a new Brenvik M unit (6,000 m3/h, the wizard's
// second size) with a cell filter of its own, the mixing box + filter
// composite (kind 33) and a fan selected on its page: another size chosen
// in the wizard's list. The composite's filter is laid out again as the
// filter of its own is: on a size its cells fit (the fourth row) both have
// a wall and the same length, and the composite and the fan are
// calculated; on one they do not fit (the first row) neither is
// calculated, neither counts a length (-1, not 1 mm), and the unit names
// both.
struct NewSize {
    const char *name;
    int row;   // the row chosen in the wizard's list of sizes
    bool fits; // the cells fit a wall of that size
};

class CompositeFilterSizeChange : public CompositeMemberPagesAppTest, public ::testing::WithParamInterface<NewSize> {};

TEST_P(CompositeFilterSizeChange, TheMemberIsLaidOutAsAFilterOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newUnitWith({10, 33, 21}));
    ASSERT_EQ(types(), (QList<int>{10, 33, 21, 24})) << boxes().toStdString();
    auto *alone = dynamic_cast<CFiltri *>(unit().Sezioni().at(0));
    CBaseSect *composite = unit().Sezioni().at(1);
    auto *filter = dynamic_cast<CFiltri *>(member(1));
    CBaseSect *fan = unit().Sezioni().at(2);
    ASSERT_TRUE(alone && filter);
    auto *fanPage = pageOf<CVentilView>(fan);
    ASSERT_NE(fanPage, nullptr);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    for (CBaseSect *s : {static_cast<CBaseSect *>(alone), composite, static_cast<CBaseSect *>(filter), fan})
        ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo;
    const int size = unit().IDMacchina;
    m_boxes.clear();

    qv::test::answerSizeWizard(qv::test::WizardAnswer().row(GetParam().row).oks(1));
    command(32774);
    ASSERT_NE(unit().IDMacchina, size);
    ASSERT_EQ(alone->IsCalcolata(), GetParam().fits) << boxes().toStdString();
    EXPECT_EQ(filter->IsCalcolata(), alone->IsCalcolata());
    EXPECT_EQ(filter->GetLunghezza(), alone->GetLunghezza());
    EXPECT_EQ(filter->m_dAreaFiltri > 0.0, alone->m_dAreaFiltri > 0.0);
    if (GetParam().fits) {
        EXPECT_GT(filter->GetLunghezza(), 1);
        EXPECT_TRUE(composite->IsCalcolata());
        EXPECT_GT(composite->GetLunghezza(), 1);
        EXPECT_TRUE(fan->IsCalcolata());
        EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    } else {
        EXPECT_EQ(filter->GetLunghezza(), -1);
        EXPECT_FALSE(composite->IsCalcolata());
        EXPECT_EQ(composite->GetLunghezza(), -1);
        // One message names the two filters with their sections' numbers.
        ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
        for (CBaseSect *s : {static_cast<CBaseSect *>(alone), composite})
            EXPECT_TRUE(boxes().contains(QString::number(s->m_nNumero) + QLatin1Char(' '))) << boxes().toStdString();
        EXPECT_TRUE(boxes().contains(filter->m_strDescr.trimmed())) << boxes().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompositeFilterSizeChange,
                         ::testing::Values(NewSize{"CellsFit", 3, true}, NewSize{"CellsDoNotFit", 0, false}),
                         [](const ::testing::TestParamInfo<NewSize> &info) { return std::string(info.param.name); });

} // namespace
