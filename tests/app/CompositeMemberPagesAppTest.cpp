// A composite section's members are calculated on their own pages as the
// section of their kind on its own is (the silencer on the silencer's page,
// the mixing box on its damper page).

#include "OfferRoundTripFixture.h"
#include "PriceDetailPdf.h"

#include "offer/SectionRoles.h"
#include "platform/ProgramMessages.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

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
}

INSTANTIATE_TEST_SUITE_P(MemberAndAlone, MixingBoxPageRoundTrip, ::testing::Values(33, 6),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 33 ? std::string("CompositeMember") : std::string("OfItsOwn");
                         });

} // namespace
