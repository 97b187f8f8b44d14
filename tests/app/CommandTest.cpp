// The frame's offer commands on a copy of the sample offer database, the
// information bar and the command states.

#include "FrameFixture.h"
#include "app/InfoBar.h"
#include "app/PageStandIn.h"
#include "core/SqlDialect.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace frametest;

namespace {

// Answers the first column of the first row as a number. A statement that fails or finds no row
// gives -999, which no COUNT(*) can give, so a broken query cannot pass for an empty table.
int scalar(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -999;
}

} // namespace

// Stores a unit, empties the frame and opens the offer through the program's message, so what is
// compared at the end has been through the database.
TEST_F(FrameTest, SavedUnitComesBackFromTheDatabase)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    unit().RIFERIMENTO = QStringLiteral("AHU north");
    build({3, 9, 21});
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(doc.IsModified());
    // The sections hang on the unit row, not on the offer, hence the join. Three kinds were built
    // but four rows are stored: the fan kind 21 brings a section 24 with it, as the list of types
    // after the load shows.
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni s JOIN OFFERTE_RIGHE r "
                                                "ON s.IDOfferRighe = r.IDOfferRighe WHERE r.IDOffer = %1")
                                     .arg(idOffer)),
              4);

    // The unit is emptied first; otherwise the checks after the load would pass on values still in
    // memory.
    frame->OnNewOffer();
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    // The preset offer id is back at -1 once the message has been handled.
    EXPECT_EQ(frame->m_presetOfferId, -1);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("AHU north"));
    EXPECT_EQ(types(), (QList<int>{3, 9, 21, 24}));
    expectViewsFollowSections();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(frame->m_bSectionsLoaded);
    // Both switches are globals: left off by a load, they would also reach the tests that run
    // after this one.
    EXPECT_TRUE(g_bUpdateViews);
    EXPECT_TRUE(g_bRecalcEnabled);
}

TEST_F(FrameTest, UnitRowsSwitchThroughTheComboBox)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    unit().RIFERIMENTO = QStringLiteral("first");
    build({3});
    frame->OnSaveOffer();
    const int firstRow = unit().IDOfferRighe;
    frame->OnNewUnit();
    // A new unit stays in the stored offer, so the next save adds a second row to it instead of
    // making another offer.
    EXPECT_NE(unit().IDOffer, -1);
    unit().RIFERIMENTO = QStringLiteral("second");
    build({9, 11});
    frame->OnSaveOffer();
    const int secondRow = unit().IDOfferRighe;
    ASSERT_NE(secondRow, firstRow);
    QComboBox *combo = frame->unitRowCombo();
    ASSERT_EQ(combo->count(), 2);
    // The entry ends in the unit's reference after a blank, so its last word is the reference as
    // long as that is a single word.
    EXPECT_EQ(combo->itemText(0).section(QLatin1Char(' '), -1), QStringLiteral("first"));
    EXPECT_TRUE(combo->itemText(1).startsWith(QStringLiteral("2:")));

    // The row shown asks nothing.
    combo->setCurrentIndex(combo->findData(secondRow));
    // The handler is called by hand after each change of the box. The entries carry the row's id
    // as their data, which is how a row is found whatever its position.
    frame->OnSelchangeRigaOfferta();
    EXPECT_TRUE(asked.isEmpty());
    // No keeps the row shown and puts the box back.
    combo->setCurrentIndex(combo->findData(firstRow));
    frame->OnSelchangeRigaOfferta();
    // With no answer queued the question counts as No, so the row stays and the box must be set
    // back to it.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(unit().IDOfferRighe, secondRow);
    EXPECT_EQ(combo->currentData().toInt(), secondRow);
    // Yes loads the other row with its sections.
    answers = {IDYES};
    combo->setCurrentIndex(combo->findData(firstRow));
    frame->OnSelchangeRigaOfferta();
    EXPECT_EQ(unit().IDOfferRighe, firstRow);
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("first"));
    EXPECT_EQ(types(), (QList<int>{3}));
    expectViewsFollowSections();
}

// A revision gets its own IDOffer but shares PROGR with the offer it comes from, and takes a copy
// of the sections.
TEST_F(FrameTest, UnitRevisionIsANewOfferWithItsText)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3, 9});
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    const int progr = unit().PROGR;
    ASSERT_NE(idOffer, -1);

    // False stands for a revision choice that was cancelled: the offer shown must stay the same
    // one.
    frame->chooseRevision = [](QString &text) { return false; };
    frame->OnNewUnitRevision();
    EXPECT_EQ(unit().IDOffer, idOffer);

    frame->chooseRevision = [](QString &text) {
        text = QStringLiteral("Rev. B");
        return true;
    };
    frame->OnNewUnitRevision();
    EXPECT_NE(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().PROGR, progr);
    EXPECT_EQ(unit().REVISIONE, QStringLiteral("Rev. B"));
    EXPECT_EQ(types(), (QList<int>{3, 9}));
    // Two offers under one number show that the earlier revision was kept and not overwritten.
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE Progr = %1").arg(progr)), 2);
    EXPECT_TRUE(frame->unitState().revisionMark1);
    EXPECT_FALSE(frame->IsCommandEnabled(32831));
}

TEST_F(FrameTest, DeleteOfferRemovesEveryUnitRow)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3});
    frame->OnSaveOffer();
    frame->OnNewUnit();
    build({9});
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    // Two rows are needed here: with one, deleting the offer could not be told from deleting the
    // unit shown.
    ASSERT_EQ(unit().m_righeOfferta.size(), 2);

    frame->OnDeleteOffer(); // answered No
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)), 2);
    answers = {IDYES};
    frame->OnDeleteOffer();
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)), 0);
    // The offer's own record must go as well as its unit rows.
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOFFER = %1").arg(idOffer)), 0);
    EXPECT_TRUE(unit().m_righeOfferta.isEmpty());
}

TEST_F(FrameTest, DeleteUnitStartsANewUnitOrANewOffer)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3});
    frame->OnSaveOffer();
    frame->OnNewUnit();
    build({9});
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;

    answers = {IDYES};
    frame->OnDeleteUnit();
    EXPECT_EQ(unit().IDOffer, idOffer); // a new unit in the same offer
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    // Of the two rows only the one shown, the second, is deleted; the new unit has no row until it
    // is saved.
    EXPECT_EQ(unit().m_righeOfferta.size(), 1);
    EXPECT_FALSE(frame->m_bDeletingUnit);
}

TEST(UnitRowTexts, LettersAndComboText)
{
    // After Z an A is put in front for each full round of 26: 27 is one round and 1, AA; 53 is two
    // rounds and 1, AAA, and not BA as spreadsheet columns count.
    const struct {
        int pos;
        const char *letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "AAA"}};
    for (const auto &c : cases)
        EXPECT_EQ(qv::UnitRowLetters(c.pos), QLatin1String(c.letters)) << c.pos;
    // The row index counts from 0 and prints from 1, the number is padded to four digits, the year
    // keeps its last two, and position 27 becomes AA.
    EXPECT_EQ(qv::UnitRowText(0, 12, 2026, 27, QStringLiteral("Roof")), QStringLiteral("1:0012-26/AA - Roof"));
    EXPECT_EQ(qv::UnitDimensionsText(false, 3200, 1100, QStringLiteral("900"), 0), QStringLiteral("(LxWxH) : 3200x1100x900 mm"));
    // With the flag set the length moves from first to last place, the label is dropped and the
    // outer width follows the inner one in brackets.
    EXPECT_EQ(qv::UnitDimensionsText(true, 3200, 1100, QStringLiteral("900 + 100"), 1400), QStringLiteral("1100(EXT 1400)x900 + 100x3200 mm"));
    EXPECT_EQ(qv::AirFlowText(5000, 4000, 0, QStringLiteral("m3/h"), false), QStringLiteral("5000 m3/h"));
    // The third argument is the number of decimals; the last one decides whether the second flow
    // is printed.
    EXPECT_EQ(qv::AirFlowText(5000, 4000, 1, QStringLiteral("m3/h"), true), QStringLiteral("5000.0 / 4000.0 m3/h"));
}

TEST_F(FrameTest, InformationBarShowsTheUnit)
{
    setOptions("OPENSELAHU=0\n");
    frame->OnNewOffer();
    // A unit without a size has no length: the size comes first.
    unit().IDMacchina = 4;
    build({3, 9});
    unit().NumeroMacchina = 4;
    unit().sigla = QStringLiteral("QV 40");
    unit().Portata = 5000;
    unit().AltezzaMacchina = 1200;
    frame->UpdateInfoBar();
    CMyDialogBar *bar = frame->infoBar();
    EXPECT_EQ(bar->text(1081), QStringLiteral("QV 40"));
    // Its coil is still to calculate: no size or weight is known yet.
    EXPECT_EQ(bar->text(1160), QStringLiteral("-"));
    EXPECT_EQ(bar->text(1162), QStringLiteral("-"));
    EXPECT_TRUE(bar->text(1082).startsWith(QStringLiteral("5000 ")));

    // While loading nothing changes; without a size the model and dimensions are empty.
    unit().IDMacchina = -1;
    unit().NumeroMacchina = 0;
    // The size is already cleared, so a bar that still shows the old model proves that the update
    // was held back by the loading flag.
    frame->unitState().loading = true;
    frame->UpdateInfoBar();
    EXPECT_EQ(bar->text(1081), QStringLiteral("QV 40"));
    frame->unitState().loading = false;
    frame->UpdateInfoBar();
    // The unit still has its sigla here: the bar goes by the missing size, not by an empty name.
    EXPECT_TRUE(bar->text(1081).isEmpty());
    EXPECT_TRUE(bar->text(1160).isEmpty());
}

TEST_F(FrameTest, CommandStatesFollowTheUnit)
{
    setOptions("OPENSELAHU=0\n");
    frame->OnNewOffer();
    struct Row {
        int command;
        bool fresh;  // a new, empty offer
        bool stored; // an offer with a unit row, two sections, priced
    };
    // Commands 32775 and 32839 are open in both states, 32861 and 32869 in neither; the others
    // need the stored, priced unit.
    const Row table[] = {{32775, true, true},   {32774, false, true}, {32776, false, true}, {32831, false, true},
                         {32833, false, true},  {32834, false, true}, {32871, false, true}, {32838, false, true},
                         {32901, false, true},  {32839, true, true},  {32851, false, true}, {32861, false, false},
                         {32868, false, true},  {32869, false, false}, {32875, false, true}};
    for (const Row &r : table)
        EXPECT_EQ(frame->IsCommandEnabled(r.command), r.fresh) << r.command;

    build({3, 9});
    // The stored state is only set up in memory: an offer id, one unit row and a price, with no
    // database behind them.
    unit().IDOffer = 7;
    RigheOffertaS row;
    row.IDOFFERRIGHE = 11;
    unit().m_righeOfferta.append(row);
    unit().m_price = Currency::fromDouble(1500.0);
    for (const Row &r : table)
        EXPECT_EQ(frame->IsCommandEnabled(r.command), r.stored) << r.command;

    // Template editing closes open, size selection and new unit.
    unit().m_bTemplate = true;
    frame->unitState().templateMode = 2;
    for (int command : {32775, 32774, 32833, 32831})
        EXPECT_FALSE(frame->IsCommandEnabled(command)) << command;
    // The menu actions follow the table.
    frame->UpdateCommandStates();
    // The actions are checked only after UpdateCommandStates, which carries the answers of
    // IsCommandEnabled over to the menu.
    EXPECT_FALSE(frame->action(32775)->isEnabled());
    EXPECT_TRUE(frame->action(32839)->isEnabled());
}

TEST_F(FrameTest, FailedLoadPutsTheSwitchesBack)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3, 9});
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1);
    // A section whose page cannot be made stops the load: the coil's, whose
    // page is built at load (a filter's page waits until it is shown when
    // the program's pages are registered, as an earlier test of the same
    // run may have done).
    qv::UnregisterPageStandIn(3);
    // The offer was saved while the page could still be made; from here a maker that answers null
    // breaks the load part way.
    CMainFrame::RegisterSectionView(3, [](int, CBaseSect *, QWidget *) { return nullptr; });
    frame->OnNewOffer();
    boxes.clear();
    frame->OnOpenOfferById(idOffer);
    // The registration belongs to the class and outlives the frame, so it is taken back before the
    // checks, or later tests could not show this section.
    CMainFrame::UnregisterSectionView(3);
    // Two messages are expected: one for the page that failed and one for the offer that could not
    // be opened because of it.
    EXPECT_TRUE(boxes.texts().contains(CMainFrame::Text(3100162, QStringLiteral("Unable to create window"))));
    EXPECT_TRUE(boxes.texts().contains(CMainFrame::Text(3100160, QStringLiteral("Can't open selected offer"))));
    EXPECT_TRUE(g_bUpdateViews);
    EXPECT_TRUE(g_bRecalcEnabled);
    EXPECT_TRUE(frame->m_bSectionsLoaded);
    EXPECT_FALSE(frame->unitState().loading);
}

TEST_F(FrameTest, SizeChoiceMarksTheUnitChanged)
{
    setOptions("OPENSELAHU=0\n");
    frame->OnNewOffer();
    build({3, 9});
    // The flag is cleared after building, so that only the size choice can set it again.
    doc.SetModifiedFlag(false);
    // Stands in for the wizard's dialog: it sets the size on the unit itself and answers true for
    // a completed choice.
    frame->runSizeWizard = [this] {
        unit().SetMacchina(4, 99, 99);
        return true;
    };
    frame->OnSelectSize();
    EXPECT_EQ(unit().IDMacchina, 4);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(g_bUpdateViews);
    // A wizard that ends without a size changes nothing.
    doc.SetModifiedFlag(false);
    frame->runSizeWizard = [] { return false; };
    frame->OnSelectSize();
    EXPECT_FALSE(doc.IsModified());
}
