// The plenums a user puts in a unit come back as they were saved: an empty
// plenum (kind 16) whose length was set to "Lunghezza calcolata" keeps its
// length across save and reopen in a new program, and a plenum added from the
// palette stays in the unit through F3, the save and the reopen.

#include "OfferRoundTripFixture.h"

#include "sections/framework/ui/BaseGrid.h"

namespace {

using qv::test::OfferRoundTripTest;

class UserPlenumAppTest : public OfferRoundTripTest {
protected:
    QComboBox *lengthChoice(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return nullptr;
        const int row = page->Grid()->Logic().FindRow(166);
        return row >= 1 ? qobject_cast<QComboBox *>(page->Grid()->ValueWidget(row)) : nullptr;
    }
    // The length choice picked on the plenum's page, as the user picks it.
    void choose(int index, const QString &text)
    {
        QComboBox *choice = lengthChoice(index);
        ASSERT_NE(choice, nullptr);
        const int row = choice->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        choice->setCurrentIndex(row);
        emit choice->activated(row);
    }
    int plenumIndex() { return int(types().indexOf(16)); }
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
    }
};

// The Pradel road's unit (its sections calculated on their pages), with the
// palette's "Accessori" plenum (kind 16).
// On the plenum's page the length is set to "Lunghezza calcolata" (accessory
// 166 value 656: the plenum keeps the length it has); it keeps the 500 mm of
// the default "Lunghezza 500 mm" (commoninfo row 447, VAL1 500). Saved, the
// program closed, started again and the offer opened: the plenum starts from
// that default length, as its page does for a unit read from the archive,
// and keeps it; the bar, the printout and F3 are those of the saved unit,
// before and after the plenum's page is shown.
TEST_F(UserPlenumAppTest, AnEmptyPlenumWithTheCalculatedLengthComesBackWithItsLength)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(pradelRoadUnit());
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_GE(plenumIndex(), 0) << boxes().toStdString();
    showSection(unit().GetSezione(plenumIndex()));
    EXPECT_EQ(unit().GetSezione(plenumIndex())->GetLunghezza(), 500);
    ASSERT_NO_FATAL_FAILURE(choose(plenumIndex(), QStringLiteral("Lunghezza calcolata")));
    CBaseSect *plenum = unit().GetSezione(plenumIndex());
    ASSERT_EQ(plenum->GetValAccessorio(166), 656);
    EXPECT_EQ(plenum->GetLunghezza(), 500);
    price();
    const Currency savedPrice = unit().m_price;
    const QString savedSheet = sheetText;
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QStringList savedBar = bar();
    const QString savedPrint = print();

    ASSERT_NO_FATAL_FAILURE(restartProgram());
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_GE(plenumIndex(), 0) << boxes().toStdString();
    plenum = unit().GetSezione(plenumIndex());
    ASSERT_EQ(frame->m_sectionViews.value(plenumIndex()), nullptr);
    EXPECT_EQ(plenum->GetValAccessorio(166), 656);
    EXPECT_EQ(plenum->GetLunghezza(), 500);
    EXPECT_EQ(bar(), savedBar);
    expectSamePages(print(), savedPrint);
    showSection(plenum);
    ASSERT_NE(lengthChoice(plenumIndex()), nullptr);
    EXPECT_EQ(lengthChoice(plenumIndex())->currentText(), QStringLiteral("Lunghezza calcolata"));
    EXPECT_EQ(plenum->GetLunghezza(), 500);
    EXPECT_EQ(bar(), savedBar);
    price();
    EXPECT_EQ(unit().m_price, savedPrice);
    EXPECT_EQ(sheetText, savedSheet);
    expectSamePages(print(), savedPrint);
}

// A Brenvik M unit of the wizard's size with, from the palette, a plenum
// (kind 16), given on its page "Lunghezza 700 mm" (commoninfo row 655) or
// "Lunghezza calcolata" (656, which the arrangement's balancing plenums
// carry too: this unit has no upper level, so none is one of them). F3 keeps the plenum where the user put it, with its
// length; the save stores it, and the offer opened in a new program has it
// again, with the bar and the printout of the saved unit.
TEST_F(UserPlenumAppTest, APlenumFromThePaletteStaysThroughF3SaveAndReopen)
{
    struct Case {
        const char *choice;
        int value;  // accessory 166's value
        int length; // mm
    };
    // "Lunghezza calcolata" keeps the 500 mm the plenum had (its default).
    for (const Case c : {Case{"Lunghezza 700 mm", 655, 700}, Case{"Lunghezza calcolata", 656, 500}}) {
        SCOPED_TRACE(c.choice);
        startProgram();
        newBrenvikMUnit();
        ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(16) | (0xFFFFu << 16), 65000);
        ASSERT_EQ(types(), (QList<int>{16})) << boxes().toStdString();
        showSection(unit().GetSezione(0));
        ASSERT_NO_FATAL_FAILURE(choose(0, QString::fromUtf8(c.choice)));
        EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), c.length);
        m_boxes.clear();
        price();
        ASSERT_EQ(types(), (QList<int>{16})) << boxes().toStdString();
        EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), c.length);
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1 AND IDSezione = 16")
                            .arg(unit().IDOfferRighe))
                      .toInt(),
                  1);
        const QStringList savedBar = bar();
        const QString savedPrint = print();

        ASSERT_NO_FATAL_FAILURE(restartProgram());
        m_boxes.clear();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        ASSERT_EQ(types(), (QList<int>{16})) << boxes().toStdString();
        EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), c.value);
        EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), c.length);
        EXPECT_EQ(bar(), savedBar);
        expectSamePages(print(), savedPrint);
        price();
        EXPECT_EQ(types(), (QList<int>{16})) << boxes().toStdString();
        TearDown();
        SetUp();
    }
}

// Offer 2026-3's unit row 4 (inspection, separator, junction, inspection,
// heating coil), opened with the pages of its junction, inspections and
// separator waiting until shown: showing each page changes nothing else in
// the unit: each section keeps the length it had (as held and as worked
// out), and the bar, the price and the printout stay those of the unit as
// it opened.
TEST_F(UserPlenumAppTest, ShowingAGridPageLeavesEverySectionsLength)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4})) << boxes().toStdString();
    const auto lengths = [this] {
        QList<std::pair<int, int>> l;
        for (CBaseSect *s : unit().Sezioni()) {
            const int held = s->m_nLunghezza;
            l.append({held, s->GetLunghezza()});
        }
        return l;
    };
    const auto opened = lengths();
    // Every section is calculated (no -1), and the inspections have their
    // door module's length.
    for (const auto &[held, worked] : opened)
        EXPECT_GE(worked, 0);
    EXPECT_GT(opened[0].second, 0);
    EXPECT_GT(opened[3].second, 0);
    const QStringList openedBar = bar();
    price();
    const Currency openedPrice = unit().m_price;
    const QString openedPrint = print();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
        showSection(unit().GetSezione(i));
        ASSERT_NE(frame->m_sectionViews.value(i), nullptr) << i;
        EXPECT_EQ(lengths(), opened) << i;
        EXPECT_EQ(bar(), openedBar) << i;
    }
    price();
    EXPECT_EQ(unit().m_price, openedPrice);
    expectSamePages(print(), openedPrint);
    EXPECT_EQ(lengths(), opened);
}

} // namespace
