// The offer archive browser over a copy of the sample offer database: its
// filters, the units of the chosen offer, opening an offer and a unit from the
// frame's open and offer-search commands, deleting an offer, and where the
// copy-unit button is offered.

#include "FrameFixture.h"
#include "Installation.h"
#include "app/SectionPages.h"
#include "app/TabView.h"
#include "core/SqlDialect.h"
#include "sections/framework/ui/BaseGrid.h"
#include "kinds/SampleMasterData.h"
#include "offer/OfferArchive.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/other/Plenum.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace frametest;

namespace {

// The program messages a window receives.
class MessagesHeard : public QObject {
public:
    QList<int> messages;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e))
            messages.append(static_cast<qv::ProgramMessageEvent *>(e)->message());
        return false;
    }
};

class OfferBrowserTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        FrameTest::SetUp();
        qv::RegisterSectionKinds();
        qv::RegisterSectionPages();
        setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nCOMPANY=1\nENABLE_JOB=1\nNEWREVISIONE=1\n");
        // The sample user, with the internal-use level that shows the order numbers.
        OptionTexts.insert(QStringLiteral("USOINTERNO"), QStringLiteral("USOINTERNO"));
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 10);
        useOfferCopy();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (int code : {16, 24, 25, 26, 42})
            COffer::UnregisterSectionClass(code);
        for (int code : {9, 10, 11, 12, 13, 14, 16, 24, 25, 26, 42})
            CMainFrame::UnregisterSectionView(code);
        qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("USOINTERNO"));
        m_master.close();
    }

    CSelOfferDlg::Setup setup()
    {
        CSelOfferDlg::Setup s;
        s.db = frame->offerDatabase();
        s.user = QStringLiteral("User");
        s.company = 1;
        return s;
    }
    static QList<int> listed(const CSelOfferDlg &d)
    {
        QList<int> ids;
        for (const qv::ArchiveOffer &o : d.offerGrid()->offers())
            ids.append(o.IDOFFER);
        return ids;
    }
    int count(const QString &sql, int id)
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        q.prepare(qv::sqlFor(q, sql));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -999;
    }
    // Rows of an offer in the tables that the deletion must empty.
    QList<int> offerRows(int idOffer)
    {
        return {count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOFFER = ?"), idOffer),
                count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOFFER = ?"), idOffer),
                count(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOFFERRIGHE IN "
                                     "(SELECT IDOFFERRIGHE FROM OFFERTE_RIGHE WHERE IDOFFER = ?)"),
                      idOffer),
                count(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_ACCESSORI WHERE IDOFFERRIGHE IN "
                                     "(SELECT IDOFFERRIGHE FROM OFFERTE_RIGHE WHERE IDOFFER = ?)"),
                      idOffer)};
    }
    // An offer of two units saved through the frame: a junction and an
    // inspection, then a plenum with a length chosen; the second unit stays open.
    void saveTwoUnits()
    {
        frame->OnNewOffer();
        unit().RIFERIMENTO = QStringLiteral("first unit");
        build({25, 26});
        frame->OnSaveOffer();
        m_id = unit().IDOffer;
        m_progr = unit().PROGR;
        m_year = unit().ANNO;
        m_rows = {unit().IDOfferRighe};
        frame->OnNewUnit();
        unit().RIFERIMENTO = QStringLiteral("second unit");
        insert(16);
        auto *plenum = dynamic_cast<CPlenum *>(unit().GetSezione(0));
        ASSERT_NE(plenum, nullptr);
        // The user picks the length on the plenum's page.
        chooseOnPage(0, 166, 450);
        ASSERT_EQ(plenum->GetValAccessorio(166), 450);
        frame->OnSaveOffer();
        m_rows.append(unit().IDOfferRighe);
        ASSERT_NE(m_id, -1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(unit().IDOffer, m_id);
    }

    kindstest::SampleMasterData m_master;
    int m_id = -1, m_progr = 0, m_year = 0;
    QList<int> m_rows;
};

} // namespace

TEST_F(OfferBrowserTest, FiltersNarrowTheOffersOfTheUser)
{
    // Sample offers of "User", company 1: 1 (2026-1 Termotecnica Adriatica), 2 (2025-14 Termotecnica
    // Adriatica, order 25/118), 3 (2026-2 "Clima 100% Service"), 4 (2026-3 "Clima 1000 Impianti"), 25 to 27
    // (2026-45 to 2026-47 "Fiera Impianti Pesaro"), 31 (2026-31 "Ristorazione Collettiva Urbino").
    const struct {
        const char *year, *number, *customer;
        QList<int> ids;
    } cases[] = {
        {"2026", "", "", {31, 27, 26, 25, 4, 3, 1}},
        {"2026", "", "Fiera", {27, 26, 25}},
        {"2026", "46", "", {26}},
        {"2025", "", "", {2}},
        {"2024", "", "", {}},
        {"2026", "", "Termo", {1}},
        {"2025", "", "termo", {2}},
        {"2026", "", "Clima 100", {4, 3}},
        {"2026", "", "Clima 100%", {3}},       // the percent sign is a character, not a wildcard
        {"2026", "", "Clima 100% S", {3}},
        {"2026", "", "Clima_", {}},            // so is the underscore
        {"2026", "", "x' OR '1'='1", {}},      // a quote is part of the name
        {"2026", "2", "", {3}},
        {"2026", "3", "Clima", {4}},
        {"2026", "1", "Clima", {}},
        {"2025", "14", "", {2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.number + "/" + c.customer);
        CSelOfferDlg d(frame.get(), 0, setup());
        ASSERT_TRUE(d.isOpened());
        d.yearEdit()->setText(QLatin1String(c.year));
        d.numberEdit()->setText(QLatin1String(c.number));
        d.customerEdit()->setText(QString::fromUtf8(c.customer));
        EXPECT_EQ(listed(d), c.ids);
    }

    // Clearing the number leaves the list as it is; emptying the customer lifts its filter.
    CSelOfferDlg d(frame.get(), 0, setup());
    d.yearEdit()->setText(QStringLiteral("2026"));
    d.numberEdit()->setText(QStringLiteral("2"));
    d.numberEdit()->setText(QString());
    EXPECT_EQ(listed(d), (QList<int>{3}));
    d.numberEdit()->setText(QStringLiteral("0"));
    d.customerEdit()->setText(QStringLiteral("Termo"));
    EXPECT_EQ(listed(d), (QList<int>{1}));
    d.customerEdit()->setText(QString());
    EXPECT_EQ(listed(d), (QList<int>{31, 27, 26, 25, 4, 3, 1}));
}

TEST_F(OfferBrowserTest, OrderNumberMatchesExactly)
{
    const struct {
        const char *order;
        QList<int> ids;
    } cases[] = {{"25/118", {2}}, {"25/11", {}}, {"25/11_", {}}, {"25%", {}}, {"25/1189", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        CSelOfferDlg d(frame.get(), 0, setup());
        ASSERT_FALSE(d.orderEdit()->isHidden());
        d.yearEdit()->setText(QStringLiteral("2025"));
        d.orderYearEdit()->setText(QStringLiteral("2025"));
        d.orderEdit()->setText(QLatin1String(c.order));
        EXPECT_EQ(listed(d), c.ids);
    }
    // Without the internal-use level the order number is neither shown nor asked.
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 5);
    CSelOfferDlg d(frame.get(), 0, setup());
    EXPECT_TRUE(d.orderEdit()->isHidden());
    EXPECT_TRUE(d.offerGrid()->isColumnHidden(6));
}

// The list shows each offer of the year as the sample stores it (table
// OFFERTE of the user "User", company 1, 2026, newest first): year, number,
// customer, reference and the date "yyyy-MM-dd" as "dd/MM/yyyy"; a date
// stored in another form, or one that is no day of the calendar, as stored.
TEST_F(OfferBrowserTest, EachListedOfferShowsItsYearNumberCustomerReferenceAndDate)
{
    QSqlQuery q(frame->offerDatabase());
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE SET DataOfferta = '15/04/2026' WHERE IDOffer = 3"))));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE SET DataOfferta = '2026-02-30' WHERE IDOffer = 26"))));
    CSelOfferDlg d(frame.get(), 0, setup());
    d.yearEdit()->setText(QStringLiteral("2026"));
    const QStringList expected[] = {
        {"2026", "31", "Ristorazione Collettiva Urbino", "Mensa aziendale", "10/06/2026"},
        {"2026", "47", "Fiera Impianti Pesaro", "", "18/12/2026"},
        {"2026", "46", "Fiera Impianti Pesaro", "", "2026-02-30"},
        {"2026", "45", "Fiera Impianti Pesaro", "", "18/12/2026"},
        {"2026", "3", "Clima 1000 Impianti", "Palestra comunale", "06/05/2026"},
        {"2026", "2", "Clima 100% Service", "Laboratorio analisi", "15/04/2026"},
        {"2026", "1", "Termotecnica Adriatica", "Uffici via Roma", "02/03/2026"},
    };
    CGXOfferWnd *grid = d.offerGrid();
    ASSERT_EQ(grid->rowCount(), int(std::size(expected)));
    for (int r = 0; r < grid->rowCount(); ++r) {
        SCOPED_TRACE(r);
        QStringList shown;
        for (int c = 1; c <= 5; ++c)
            shown << grid->text(r, c);
        EXPECT_EQ(shown, expected[r]);
        EXPECT_EQ(grid->background(r, 3).style(), Qt::NoBrush);
    }
}

TEST_F(OfferBrowserTest, ShowsTheUnitsOfTheChosenOfferInItsLanguage)
{
    CSelOfferDlg d(frame.get(), 0, setup());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Archivio offerte"));
    EXPECT_EQ(d.offerGrid()->headerText(2), QStringLiteral("Numero offerta"));
    EXPECT_EQ(d.offerGrid()->headerText(3), QStringLiteral("Cliente"));
    EXPECT_EQ(d.unitGrid()->headerText(1), QStringLiteral("Riferimento UTA"));
    EXPECT_EQ(d.deleteButton()->text(), QStringLiteral("Elimina offerta"));
    EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("Annulla"));
    EXPECT_TRUE(d.offerGrid()->isColumnHidden(0));

    d.yearEdit()->setText(QStringLiteral("2026"));
    ASSERT_EQ(listed(d), (QList<int>{31, 27, 26, 25, 4, 3, 1}));
    // With no row chosen the first one counts: 2026-31, its units in their order.
    d.ReadSelection();
    EXPECT_EQ(d.m_idOffer, 31);
    EXPECT_EQ(d.m_idOfferRighe, 31);
    ASSERT_EQ(d.unitGrid()->rowCount(), 2);
    EXPECT_EQ(d.unitGrid()->text(0, 1), QStringLiteral("UTA mensa"));
    EXPECT_EQ(d.unitGrid()->text(1, 1), QStringLiteral("UTA cucina"));

    ASSERT_TRUE(d.offerGrid()->FindOffer(3, 2026));
    ASSERT_EQ(d.unitGrid()->rowCount(), 1);
    EXPECT_EQ(d.unitGrid()->text(0, 1), QStringLiteral("UTA palestra"));
    EXPECT_EQ(d.unitGrid()->text(0, 2), QStringLiteral("BRM-060"));
    EXPECT_EQ(d.unitGrid()->text(0, 3), QStringLiteral("6000"));

    ASSERT_TRUE(d.offerGrid()->FindOffer(1, 2026));
    ASSERT_EQ(d.unitGrid()->rowCount(), 1);
    EXPECT_EQ(d.unitGrid()->text(0, 1), QStringLiteral("UTA uffici piano terra"));
    EXPECT_EQ(d.unitGrid()->text(0, 2), QStringLiteral("BRM-042"));
    EXPECT_EQ(d.unitGrid()->text(0, 3), QStringLiteral("4200"));
    EXPECT_FALSE(d.offerGrid()->FindOffer(14, 2026));
    EXPECT_TRUE(d.OnOK());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_idOffer, 1);
    EXPECT_EQ(d.m_idOfferRighe, 1);

    // An empty list keeps the dialog open.
    CSelOfferDlg empty(frame.get(), 0, setup());
    empty.yearEdit()->setText(QStringLiteral("1999"));
    EXPECT_FALSE(empty.OnOK());
    EXPECT_EQ(empty.m_idOffer, -1);
}

TEST_F(OfferBrowserTest, OpenAndSearchCommandsLoadTheChosenOfferAndUnit)
{
    saveTwoUnits();
    frame->OnNewOffer();
    ASSERT_EQ(unit().GetNumSezioni(), 0);

    // "Apri...": the chosen offer opens at its first unit.
    int shown = 0;
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ++shown;
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        EXPECT_EQ(d->unitGrid()->rowCount(), 2);
        d->unitGrid()->setCurrentCell(1, 1);
        d->okButton()->click();
    });
    ASSERT_TRUE(frame->action(32775)->isEnabled());
    frame->action(32775)->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(unit().IDOffer, m_id);
    EXPECT_EQ(unit().IDOfferRighe, m_rows.at(0));
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("first unit"));
    EXPECT_EQ(types(), (QList<int>{25, 26}));
    expectViewsFollowSections();
    EXPECT_FALSE(doc.IsModified());

    // The offer-search command opens the chosen unit.
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ++shown;
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        d->unitGrid()->setCurrentCell(1, 1);
        d->okButton()->click();
    });
    frame->action(32866)->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(unit().IDOfferRighe, m_rows.at(1));
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("second unit"));
    EXPECT_EQ(types(), (QList<int>{16}));
    auto *plenum = dynamic_cast<CPlenum *>(unit().GetSezione(0));
    ASSERT_NE(plenum, nullptr);
    EXPECT_EQ(plenum->GetValAccessorio(166), 450);
    // Its page shows the stored length, not the default 447.
    EXPECT_EQ(shownOnPage(0, 166), 450);

    // Cancel leaves the open unit alone.
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) { d->cancelButton()->click(); });
    frame->action(32775)->trigger();
    EXPECT_EQ(unit().IDOfferRighe, m_rows.at(1));
}

TEST_F(OfferBrowserTest, SectionPagesShowTheirSectionAndReportAChoice)
{
    // Opened from the archive, a stored choice is on the page.
    saveTwoUnits();
    frame->OnNewOffer();
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        d->unitGrid()->setCurrentCell(1, 1);
        d->okButton()->click();
    });
    frame->action(32866)->trigger(); // offer search: opens the chosen unit
    ASSERT_EQ(unit().IDOfferRighe, m_rows.at(1));
    EXPECT_EQ(shownOnPage(0, 166), 450);
    EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), 450);
    // The price command applies the page: the stored choice stays.
    doc.UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);
    EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), 450);

    // A new unit's pages show the defaults of their kinds.
    frame->OnNewOffer();
    build({16, 26});
    EXPECT_EQ(shownOnPage(0, 166), 447);
    EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), 447);
    EXPECT_EQ(shownOnPage(1, 166), -1); // an inspection has no length row
    ASSERT_NE(gridPageOf(1), nullptr);
    EXPECT_GT(gridPageOf(1)->Grid()->Logic().RowCount(), 0);

    // A choice goes into the section, resets the unit's price and reaches the main window.
    MessagesHeard heard;
    frame->installEventFilter(&heard);
    unit().m_price = Currency(1234, 0);
    chooseOnPage(0, 166, 652);
    frame->removeEventFilter(&heard);
    EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), 652);
    EXPECT_EQ(unit().m_price.raw(), 0);
    EXPECT_TRUE(heard.messages.contains(OWNMSG_WINDOWS_GRIDCHANGED));
    EXPECT_TRUE(heard.messages.contains(OWNMSG_WINDOWS_RECALCUNIT));
}

TEST_F(OfferBrowserTest, PlenumPageKeepsTheFanPlenumsLengthAndChecksTheUprightPicture)
{
    frame->OnNewOffer();
    build({24, 16});
    ASSERT_EQ(types(), (QList<int>{24, 16}));
    // The plenum of kind 24 keeps the length it has; the one of kind 16 starts from the default.
    EXPECT_EQ(shownOnPage(0, 166), 656);
    EXPECT_EQ(unit().GetSezione(0)->GetValAccessorio(166), 656);
    EXPECT_EQ(shownOnPage(1, 166), 447);

    // The upright picture needs a fan two places before the plenum: without
    // one the choice goes back to no upright picture.
    chooseOnPage(1, 234, 844);
    EXPECT_EQ(unit().GetSezione(1)->GetValAccessorio(234), 842);
    EXPECT_EQ(shownOnPage(1, 234), 842);
    chooseOnPage(1, 234, 843);
    EXPECT_EQ(unit().GetSezione(1)->GetValAccessorio(234), 843);

    // Hints for one position disable and enable an accessory on that page only;
    // disabled, the row goes back to its default.
    CSectionHint hint;
    hint.position = unit().GetSezione(1)->m_nPosizione;
    hint.accessory = 234;
    doc.UpdateAllViews(nullptr, 1129, &hint);
    EXPECT_FALSE(gridPageOf(1)->Grid()->Logic().IsAccessorioEnabled(234));
    EXPECT_TRUE(gridPageOf(0)->Grid()->Logic().IsAccessorioEnabled(234));
    EXPECT_EQ(unit().GetSezione(1)->GetValAccessorio(234), 842);
    doc.UpdateAllViews(nullptr, 1130, &hint);
    EXPECT_TRUE(gridPageOf(1)->Grid()->Logic().IsAccessorioEnabled(234));
}

TEST_F(OfferBrowserTest, DeleteRemovesTheWholeOffer)
{
    saveTwoUnits();
    const QList<int> before = offerRows(m_id);
    EXPECT_EQ(before, (QList<int>{1, 2, 3, 1}));
    QList<int> afterNo, listedAfter;
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        answers = {IDNO};
        d->deleteButton()->click();
        afterNo = offerRows(m_id);
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        answers = {IDYES};
        d->deleteButton()->click();
        listedAfter = listed(*d);
        d->cancelButton()->click();
    });
    frame->action(32775)->trigger();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0), QStringLiteral("Eliminare l'offerta con tutte le sue macchine?"));
    EXPECT_EQ(afterNo, before);
    EXPECT_EQ(offerRows(m_id), (QList<int>{0, 0, 0, 0}));
    for (int row : m_rows)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOFFERRIGHE = ?"), row), 0);
    EXPECT_FALSE(listedAfter.contains(m_id));
    // The open unit was the deleted offer's: it is a new offer now, which a save stores afresh.
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_TRUE(unit().m_righeOfferta.isEmpty());
    EXPECT_EQ(frame->unitRowCombo()->count(), 0);
    // The sample's own offer is untouched.
    EXPECT_EQ(offerRows(1), (QList<int>{1, 1, 3, 0}));
    frame->OnSaveOffer();
    ASSERT_NE(unit().IDOffer, -1);
    EXPECT_NE(unit().IDOffer, m_id);
    EXPECT_EQ(offerRows(unit().IDOffer), (QList<int>{1, 1, 1, 1}));
}

TEST_F(OfferBrowserTest, DeletingAnotherOfferLeavesTheOpenUnitAlone)
{
    saveTwoUnits();
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        d->yearEdit()->setText(QStringLiteral("2026"));
        ASSERT_TRUE(d->offerGrid()->FindOffer(2, 2026)); // offer 3 is 2026-2
        answers = {IDYES};
        d->deleteButton()->click();
        d->cancelButton()->click();
    });
    frame->action(32775)->trigger();
    EXPECT_EQ(offerRows(3), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(unit().IDOffer, m_id);
    EXPECT_EQ(unit().IDOfferRighe, m_rows.at(1));
    EXPECT_EQ(unit().m_righeOfferta.size(), 2);
    EXPECT_EQ(offerRows(m_id), (QList<int>{1, 2, 3, 1}));
}

TEST_F(OfferBrowserTest, ASharedRemoteProjectIsNeitherOpenedNorDeletedNorCopied)
{
    // The cloud exchange marks an offer shared as a remote project with EXPORT 2.
    QSqlQuery(QSqlDatabase::database(connection)).exec(QStringLiteral("UPDATE OFFERTE SET EXPORT = 2 WHERE IDOFFER = 3"));
    ASSERT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, 1), 1);
    const QString refusal = QStringLiteral(
        "L'offerta è condivisa come progetto remoto: non può essere aperta, eliminata né copiata.");
    CSelOfferDlg d(frame.get(), 0, setup());
    bool deleteAsked = false;
    d.deleteOffer = [&](int) { return deleteAsked = true; };
    d.yearEdit()->setText(QStringLiteral("2026"));
    ASSERT_TRUE(d.offerGrid()->FindOffer(2, 2026));
    EXPECT_EQ(d.offerGrid()->background(d.offerGrid()->currentRow(), 3).color(), QColor(245, 183, 50));
    boxes.clear();
    // The offer's rows as the sample holds them (its unit has a heating coil).
    const QList<int> stored = offerRows(3);
    EXPECT_EQ(stored.mid(0, 2), (QList<int>{1, 1}));
    EXPECT_FALSE(d.OnOK());
    d.OnDelete();
    d.OnCopyUnit();
    EXPECT_EQ(boxes.texts(), (QStringList{refusal, refusal, refusal}));
    EXPECT_FALSE(deleteAsked);
    EXPECT_EQ(offerRows(3), stored);
    // Another offer goes through, also by the program's test message and a double click.
    ASSERT_TRUE(d.offerGrid()->FindOffer(1, 2026));
    EXPECT_EQ(qv::SendProgramMessage(&d, OWNMSG_WINDOWS_TESTDETAILS), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_idOffer, 1);
    CSelOfferDlg again(frame.get(), 0, setup());
    again.yearEdit()->setText(QStringLiteral("2026"));
    ASSERT_TRUE(again.offerGrid()->FindOffer(2, 2026));
    emit again.unitGrid()->cellDoubleClicked(0, 1);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    ASSERT_TRUE(again.offerGrid()->FindOffer(1, 2026));
    emit again.unitGrid()->cellDoubleClicked(0, 1);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.m_idOfferRighe, 1);
}

TEST_F(OfferBrowserTest, DeleteWhoseRowsSurviveIsReportedAndUndone)
{
    saveTwoUnits();
    const QList<int> before = offerRows(m_id);
    // A database that silently keeps unit rows.
    QSqlQuery(QSqlDatabase::database(connection))
        .exec(QStringLiteral("CREATE TRIGGER keep_rows BEFORE DELETE ON OFFERTE_RIGHE BEGIN SELECT RAISE(IGNORE); END"));
    QList<int> listedAfter;
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ASSERT_TRUE(d->offerGrid()->FindOffer(m_progr, m_year));
        answers = {IDYES};
        boxes.clear();
        d->deleteButton()->click();
        listedAfter = listed(*d);
        d->cancelButton()->click();
    });
    frame->action(32775)->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{CMainFrame::Text(3100161)});
    // Nothing went: the sections and choices are still there with their rows.
    EXPECT_EQ(offerRows(m_id), before);
    EXPECT_TRUE(listedAfter.contains(m_id));
    EXPECT_EQ(unit().IDOffer, m_id);
    QSqlDatabase db = QSqlDatabase::database(connection);
    EXPECT_EQ(qv::DeleteOffer(db, m_id), qv::DeleteOfferResult::RowsLeft);
    EXPECT_EQ(offerRows(m_id), before);
}

TEST_F(OfferBrowserTest, CopyUnitIsOfferedOnlyForAStoredUnit)
{
    // With a new unit open the button is not offered; with a stored one it
    // is (the copy itself: see TransferAppTest).
    bool hiddenForNewUnit = false;
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        hiddenForNewUnit = d->copyButton()->isHidden();
        d->cancelButton()->click();
    });
    frame->action(32775)->trigger();
    EXPECT_TRUE(hiddenForNewUnit);

    ASSERT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, 1), 1);
    ASSERT_EQ(unit().IDOffer, 1);
    bool shownForStoredUnit = false;
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        shownForStoredUnit = !d->copyButton()->isHidden();
        d->cancelButton()->click();
    });
    frame->action(32775)->trigger();
    EXPECT_TRUE(shownForStoredUnit);
}
