// The offer commands of the running program: the application started on a
// copy of the sample installation, its main frame, the commands triggered
// as the menus trigger them and the dialogs answered as a user would.

#include "ProgramFixture.h"

#include "app/CTAApp.h"
#include "app/DlgStart.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "offer/ui/DlgCommessa.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using qv::test::Installation;

class AppFrameTest : public qv::test::RunningProgramTest {
protected:
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("IDVALUTA"));
    }

    // "Start..." and Brenvik M: a new offer of that series, whose wizard is answered.
    void newOfferOfBrenvikM(bool chooseSize)
    {
        newBrenvikMUnit(chooseSize);
    }
    // F3 and the price sheet's OK: a unit whose sections are calculated is
    // saved once it has its price.
    void priceAsAUser()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        frame->runPriceSheet = nullptr;
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // A new offer with a unit of the chosen size and two sections, priced
    // and saved.
    void newSavedUnit()
    {
        newOfferOfBrenvikM(true);
        ASSERT_EQ(unit().IDMacchina, 4);
        // An inspection and a plenum, inserted as the palette inserts them.
        for (int type : {26, 24})
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
        ASSERT_GE(unit().GetNumSezioni(), 2);
        priceAsAUser();
        // The offer-number dialog, should a save ask it, takes its proposal.
        save();
        ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(AppFrameTest, SaveIsOfferedOnceTheUnitHasItsSize)
{
    start();
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(32776)->isEnabled()); // nothing to save yet
    newOfferOfBrenvikM(true);
    EXPECT_EQ(unit().IDMacchina, 4);
    EXPECT_EQ(unit().sigla, QStringLiteral("BRM-042"));
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(frame->action(32776)->isEnabled());

    // A new offer whose wizard is cancelled has no size and nothing to save.
    m_app->document()->SetModifiedFlag(false);
    answerWizard(false);
    command(32777);
    EXPECT_EQ(unit().IDMacchina, -1);
    EXPECT_FALSE(frame->action(32776)->isEnabled());
}

TEST_F(AppFrameTest, NewOfferStoresItsConditionsInTheInterfaceLanguage)
{
    start();
    newSavedUnit();
    const int id = unit().IDOffer;
    const struct {
        const char *column;
        const char *text;
    } terms[] = {{"Validita", "30 giorni"},
                 {"Pagamento", "Da concordare"},
                 {"Trasporto", "Franco nostro stabilimento"},
                 {"Garanzia", "12 mesi dalla consegna"},
                 {"Consegna", "8-10 settimane dalla conferma d'ordine"},
                 {"Imballo", "Incluso"}};
    for (const auto &t : terms) {
        const QString stored = value(QStringLiteral("SELECT %1 FROM OFFERTE WHERE IDOFFER = %2")
                                         .arg(QLatin1String(t.column))
                                         .arg(id))
                                   .toString();
        EXPECT_EQ(stored, QString::fromUtf8(t.text)) << t.column;
        EXPECT_FALSE(stored.contains(QLatin1Char('['))) << t.column;
    }
    for (const char *column : {"VALIDITA", "CONSEGNA", "PAGAMENTO", "GARANZIA", "TRASPORTO"})
        EXPECT_FALSE(value(QStringLiteral("SELECT %1 FROM OFFERTE_RIGHE WHERE IDOFFER = %2").arg(QLatin1String(column)).arg(id))
                         .toString()
                         .contains(QLatin1Char('[')))
            << column;
}

TEST_F(AppFrameTest, UnitRevisionTakesItsTextFromTheRevisionDialog)
{
    start();
    newSavedUnit();
    const int idOffer = unit().IDOffer;
    const int progr = unit().PROGR;

    // Cancel changes nothing.
    qv::test::whenModal<CDlgNumeroRevisione>([](CDlgNumeroRevisione *d) { d->cancelButton()->click(); });
    command(32909);
    EXPECT_EQ(unit().IDOffer, idOffer);

    QString label;
    qv::test::whenModal<CDlgNumeroRevisione>([&label](CDlgNumeroRevisione *d) {
        label = d->label1562()->text();
        d->revisionEdit()->setText(QStringLiteral("B"));
        d->okButton()->click();
    });
    command(32909);
    EXPECT_EQ(label, QStringLiteral("Numero revisione"));
    EXPECT_NE(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().PROGR, progr);
    EXPECT_EQ(unit().REVISIONE, QStringLiteral("B"));
    EXPECT_EQ(value(QStringLiteral("SELECT REVISIONE FROM OFFERTE WHERE IDOFFER = %1").arg(unit().IDOffer)).toString(),
              QStringLiteral("B"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE Progr = %1").arg(progr)).toInt(), 2);
    EXPECT_GE(unit().GetNumSezioni(), 2);
}

TEST_F(AppFrameTest, FailedUnitRevisionLeavesTheUnitInItsOffer)
{
    start();
    newSavedUnit();
    const int idOffer = unit().IDOffer;
    const int row = unit().IDOfferRighe;
    const int progr = unit().PROGR;
    const int offersBefore = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    run(QStringLiteral("CREATE TRIGGER no_offer BEFORE INSERT ON OFFERTE BEGIN SELECT RAISE(ABORT, 'full'); END"));
    qv::test::whenModal<CDlgNumeroRevisione>([](CDlgNumeroRevisione *d) {
        d->revisionEdit()->setText(QStringLiteral("C"));
        d->okButton()->click();
    });
    m_boxes.clear();
    command(32909);
    EXPECT_FALSE(m_boxes.boxes().isEmpty()); // the failure is reported
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().IDOfferRighe, row);
    EXPECT_TRUE(unit().REVISIONE.isEmpty());
    EXPECT_FALSE(frame->unitState().revisionMark1);

    // The next save stores the unit in its own offer, not in another one.
    run(QStringLiteral("DROP TRIGGER no_offer"));
    command(32776);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE Progr = %1").arg(progr)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offersBefore);
}

TEST_F(AppFrameTest, DeleteOfferSaysWhenRowsSurvive)
{
    start();
    newSavedUnit();
    const int idOffer = unit().IDOffer;
    // The database reports the delete as done but keeps the rows.
    run(QStringLiteral("CREATE TRIGGER keep_rows BEFORE DELETE ON OFFERTE_RIGHE BEGIN SELECT RAISE(IGNORE); END"));
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32871);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOFFER = %1").arg(idOffer)).toInt(), 1);
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("L'offerta non è stata eliminata del tutto: restano 1 macchine")))
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Without the obstacle the offer goes and nothing is reported.
    run(QStringLiteral("DROP TRIGGER keep_rows"));
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32871);
    EXPECT_EQ(m_boxes.boxes().size(), 1); // the question only
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOFFER = %1").arg(idOffer)).toInt(), 0);
}

// The order transfer asks the production database for its next number; an
// installation without its data-link file says so (the proposed numbers on a
// server are tested with the transfer itself).
TEST_F(AppFrameTest, OrderTransferWithoutTheProductionDatabaseSaysSo)
{
    start();
    newSavedUnit();
    m_boxes.clear();
    frame->OnOrderTransfer();
    ASSERT_EQ(m_boxes.boxes().size(), 1);
    EXPECT_TRUE(m_boxes.texts().first().startsWith(QStringLiteral("Impossibile comunicare con il server")));
}

// The user level, the exchange rates and the application's flags reach a new
// unit: the margin needs option 10 at the level the options table sets.
TEST_F(AppFrameTest, NewUnitSeesTheApplicationsEnvironment)
{
    const struct {
        int level10;     // level option 10 requires
        double margin;   // MOLTSELL of a new unit at the sample user level 4
    } cases[] = {{4, 25.0}, {5, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level10);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDVALUTA"), 12);
        start([&c](Installation &i) {
            i.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE [OPZIONI PER LIVELLO UTENTE] SET USERLEVEL = %1 "
                                                               "WHERE CODOPZIONE = 10")
                                                    .arg(c.level10)});
        });
        ASSERT_EQ(m_app->UserLevel(), 4);
        m_app->SetCertificationMode(true);
        m_app->SetDealerMode(true);
        DealerInfo dealer;
        dealer.RicaricoComm = 1.3;
        dealer.MDP = 32.5;
        dealer.type = 2;
        m_app->SetDealer(dealer);
        m_app->SetKFactor(7.5);
        answerWizard(false);
        command(32777);
        EXPECT_DOUBLE_EQ(unit().MOLTSELL, c.margin);
        EXPECT_TRUE(unit().m_bStampaPrezzi); // option 1 needs level 0
        EXPECT_EQ(unit().IDValuta, 12);
        EXPECT_DOUBLE_EQ(unit().cambio, 1.17); // the pound of [VALUTE]
        EXPECT_EQ(unit().EUROVENT, 1);
        EXPECT_DOUBLE_EQ(unit().RICARICOCOMM, 1.3);
        EXPECT_DOUBLE_EQ(unit().MDPDEALER, 32.5);
        EXPECT_EQ(unit().TIPODEALER, 2);
        EXPECT_DOUBLE_EQ(unit().KPRICE, 7.5);
        TearDown();
        ResetOptionStore();
    }
}

TEST(AppCaches, SectionTypeNullsKeepTheirStartValues)
{
    ResetOptionStore();
    Installation inst;
    // A table whose columns may be NULL, as older installations have it.
    inst.exec(QStringLiteral("macchine"),
              {QStringLiteral("CREATE TABLE S_COPY AS SELECT * FROM SEZIONI"), QStringLiteral("DROP TABLE SEZIONI"),
               QStringLiteral("CREATE TABLE SEZIONI (IDSEZIONE INTEGER PRIMARY KEY, NUMACC INTEGER, IDPERDITE INTEGER, "
                              "LEN INTEGER, POSLEN INTEGER, IDDESCR INTEGER, POSPESO INTEGER, TMIN DOUBLE PRECISION, "
                              "TMAX DOUBLE PRECISION, DIMENSIONIFISSE INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONI SELECT * FROM S_COPY"), QStringLiteral("DROP TABLE S_COPY"),
               QStringLiteral("UPDATE SEZIONI SET NUMACC = NULL, IDPERDITE = NULL, LEN = NULL, POSLEN = NULL, IDDESCR = NULL, "
                              "POSPESO = NULL, TMIN = NULL, TMAX = NULL, DIMENSIONIFISSE = NULL WHERE IDSEZIONE = 3")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    const infoCfgSezione &empty = app.sectionTypes().at(2);
    EXPECT_EQ(empty.NUMACC, 0);
    EXPECT_EQ(empty.IDPERDITE, -1);
    EXPECT_EQ(empty.LEN, 0);
    EXPECT_EQ(empty.POSLEN, -1);
    EXPECT_EQ(empty.IDDESCR, -1);
    EXPECT_EQ(empty.POSPESO, -1);
    EXPECT_EQ(empty.TMIN, -10000.0);
    EXPECT_EQ(empty.TMAX, 10000.0);
    EXPECT_EQ(empty.DIMENSIONIFISSE, 0);
    // The row after it keeps its own values.
    const infoCfgSezione &next = app.sectionTypes().at(3);
    EXPECT_EQ(next.LEN, 450);
    EXPECT_EQ(next.POSLEN, 4);
    EXPECT_EQ(next.IDDESCR, 10230);
    EXPECT_EQ(next.TMIN, -30.0);
    EXPECT_EQ(next.TMAX, 65.0);
    app.ExitInstance();
    ResetOptionStore();
}

TEST(AppCaches, FilterFindersPositionTheCatalogue)
{
    ResetOptionStore();
    Installation inst;
    inst.exec(QStringLiteral("macchine"),
              {// A catalogue of its own in place of the sample's rows (the tables stay as the program reads them).
               QStringLiteral("DELETE FROM INFOFILTRI"), QStringLiteral("DELETE FROM [TELAI PER FILTRI]"),
               QStringLiteral("INSERT INTO INFOFILTRI (IDFILTRO, TIPO, EFFICIENZA, DIMB, DIMA, DIMC, IDDIMTELAIO) VALUES "
                              "(1, 1, 'G4', 592, 592, 48, 1), (2, 1, 'G4', 592, 287, 48, 2), "
                              "(3, 1, 'F7', 592, 592, 48, 1), (4, 2, 'F7', 592, 592, 48, 1), (5, 1, 'F7', 592, 592, 96, 3)"),
               QStringLiteral("INSERT INTO [TELAI PER FILTRI] (idtelaio, DIMBTEL, DIMATEL, DIMCTEL) VALUES "
                              "(1, 610, 610, 48), (2, 610, 305, 48), (3, 610, 610, 96), (4, 610, 610, 25)")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    const QSqlDatabase machines = QSqlDatabase::database(app.machinesConnection());
    // The catalogue row with its frame sizes in columns 15 and 16.
    ASSERT_TRUE(app.filtri().Open(machines,
                                  QStringLiteral("SELECT f.IDFILTRO, f.TIPO, f.EFFICIENZA, f.DIMB, f.DIMA, f.DIMC, "
                                                 "f.IDDIMTELAIO, 0 AS c8, 0 AS c9, 0 AS c10, 0 AS c11, 0 AS c12, 0 AS c13, "
                                                 "0 AS c14, t.DIMBTEL, t.DIMATEL FROM INFOFILTRI f JOIN [TELAI PER FILTRI] t "
                                                 "ON f.IDDIMTELAIO = t.idtelaio ORDER BY f.IDFILTRO")));
    ASSERT_TRUE(app.telai().Open(machines, QStringLiteral("SELECT idtelaio, DIMBTEL, DIMATEL, DIMCTEL FROM "
                                                          "[TELAI PER FILTRI] ORDER BY idtelaio")));
    const auto current = [&app] { return app.filtri().IsEOF() ? -1 : app.filtri().Value(1).toInt(); };

    const struct {
        const char *criterion;
        int mode;
        bool found;
        int id;     // IDFILTRO of the current row, -1 at the end
        int count;  // rows the filter keeps
    } cases[] = {
        {"EFFICIENZA = 'F7'", 1, true, 3, 5},
        {"EFFICIENZA = 'G4'", 0, true, 1, 5},         // a find starts again from the first row
        {"EFFICIENZA = 'M5'", 1, false, -1, 5},
        {"TIPO = 2", 2, true, 4, 1},
        {"IDFILTRO = 1;EFFICIENZA = 'F7'", 2, true, 3, 1}, // same type and sizes, the other efficiency
        {"IDFILTRO = 2;EFFICIENZA = 'F7'", 2, false, -1, 0},
        {"IDFILTRO = 99;EFFICIENZA = 'F7'", 2, false, 1, 5}, // no reference row
        {"NOSUCHCOLUMN = 1", 1, false, 1, 5},          // an error clears the filter
    };
    for (const auto &c : cases) {
        EXPECT_EQ(app.FindFilterRecord(QLatin1String(c.criterion), c.mode), c.found) << c.criterion;
        EXPECT_EQ(current(), c.id) << c.criterion;
        EXPECT_EQ(app.filtri().RecordCount(), c.count) << c.criterion;
    }

    // The frame of the current filter (610 x 610) at a depth.
    ASSERT_TRUE(app.FindFilterRecord(QStringLiteral("DIMC = 96"), 2));
    EXPECT_TRUE(app.FindFilterFrameRecord(96));
    EXPECT_EQ(app.telai().Value(1).toInt(), 3);
    EXPECT_TRUE(app.FindFilterFrameRecord(25));
    EXPECT_EQ(app.telai().Value(1).toInt(), 4);
    EXPECT_FALSE(app.FindFilterFrameRecord(30));
    app.ExitInstance();
    ResetOptionStore();
}

} // namespace

// A user's road through the offer commands: a new unit of a chosen size is
// saved, saved again, found in the offer browser, reopened and saved once
// more. The offer keeps one unit row at its position, the production rows of
// the unit follow it to its new key, and only the first save asks for the
// offer's number (whose Cancel writes nothing).
TEST_F(AppFrameTest, SaveSaveOpenSaveKeepsOneOfferAndOneUnitRow)
{
    start();
    newOfferOfBrenvikM(true);
    for (int type : {26, 24})
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
    const int sections = unit().GetNumSezioni();
    ASSERT_GE(sections, 2);
    priceAsAUser();
    const int offersBefore = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const int rowsBefore = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt();

    int asked = 0;
    qv::test::whenModal<CDlgNumeroOfferta>([&asked](CDlgNumeroOfferta *d) {
        ++asked;
        d->cancelButton()->click();
    });
    command(32776);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offersBefore);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt(), rowsBefore);

    qv::test::whenModal<CDlgNumeroOfferta>([&asked](CDlgNumeroOfferta *d) {
        ++asked;
        d->okButton()->click();
    });
    command(32776);
    ASSERT_EQ(asked, 2);
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int progr = unit().PROGR;
    const int year = unit().ANNO;
    // Production rows of the stored unit (the production subsystem writes them).
    run(QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE) VALUES (%1)").arg(unit().IDOfferRighe));

    const auto unitRows = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)).toInt();
    };
    const auto productionRows = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE IN "
                                    "(SELECT IDOFFERRIGHE FROM OFFERTE_RIGHE WHERE IDOffer = %1)")
                         .arg(idOffer))
            .toInt();
    };
    const auto allProductionRows = [&] { return value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO")).toInt(); };
    const int productionBefore = allProductionRows();

    unit().RIFERIMENTO = QStringLiteral("Uffici, piano primo");
    m_app->document()->SetModifiedFlag(true);
    command(32776);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unitRows(), 1);
    EXPECT_EQ(productionRows(), 1);
    EXPECT_EQ(allProductionRows(), productionBefore);

    // A new offer, then "Apri...": the browser finds the offer by its number.
    m_app->document()->SetModifiedFlag(false);
    answerWizard(false);
    command(32777);
    ASSERT_EQ(unit().IDOffer, -1);
    qv::test::whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        ASSERT_TRUE(d->offerGrid()->FindOffer(progr, year));
        d->okButton()->click();
    });
    command(32775);
    ASSERT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("Uffici, piano primo"));
    EXPECT_EQ(unit().GetNumSezioni(), sections);
    EXPECT_EQ(unit().IDMacchina, 4);

    m_app->document()->SetModifiedFlag(true);
    command(32776);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offersBefore + 1);
    EXPECT_EQ(unitRows(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT POSMACCHINA FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)).toInt(),
              unit().POSMACCHINA);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1")
                        .arg(unit().IDOfferRighe))
                  .toInt(),
              sections);
    EXPECT_EQ(productionRows(), 1);
    EXPECT_EQ(allProductionRows(), productionBefore);
}
