// The regression tests of the main frame: the test run (documents of the
// current offer, the current unit, or every stored test offer recomputed and
// its figures stored), the test dialog (F9), the walk through the sizes of
// the unit's series (F4) and the load of one test unit.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/FramePriceDetail.h"
#include "app/MainFrame.h"
#include "production/ui/ProduzioneDwgView.h"
#include "autotest/TestOptions.h"
#include "autotest/TestResults.h"
#include "autotest/ui/DlgAutoTestCommon.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>
#include <utility>

namespace {

bool testKeyOn()
{
    return qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTEST"), 0) != 0;
}

QString release()
{
    return qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral(QV_VERSION_STRING));
}

// Every box of an unattended computation takes its default answer; the
// texts go to the trace.
class Unattended {
public:
    Unattended()
    {
        m_previous = qv::setMessageBoxHandler([](const qv::MessageBoxRequest &r) {
            WriteLogLine(QStringLiteral("Test: ") + r.text);
            return qv::messageBoxDefaultAnswer(r.flags);
        });
    }
    ~Unattended() { qv::setMessageBoxHandler(m_previous); }

private:
    qv::MessageBoxHandler m_previous;
};

// Moves a document written by the program into a test folder, its name
// prefixed; the written name when it cannot be moved.
QString moveInto(const QString &file, const QString &folder, const QString &prefix)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QString();
    QDir().mkpath(folder);
    const QString target = folder + prefix + QFileInfo(file).fileName();
    QFile::remove(target);
    if (QFile::rename(file, target) || QFile::copy(file, target))
        return target;
    return file;
}

// One size of a series: its id and number (the unit's size id), code,
// inner height and width and face height and width (mm).
struct SizeRow {
    int id = -1;
    int number = -1;
    QString code;
    qint16 height = 0, width = 0, faceH = 0, faceW = 0;
    // The air flow at a face velocity (m/s) over the size's face, m3/h.
    int flowAt(double velocity) const { return int(std::trunc(velocity * 3600 * double(faceW) * double(faceH) / 1e6)); }
};

// The sizes of a series after a size number, in number order.
QList<SizeRow> seriesSizes(int series, int after)
{
    QList<SizeRow> sizes;
    QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection, false));
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDMAcchina, NumeroMacchina, Sigla, HMacchina, BMacchina, H1, B1 FROM MACCHINE "
                                           "WHERE IDSERIE = ? AND NumeroMacchina > ? ORDER BY NumeroMacchina")));
    q.addBindValue(series);
    q.addBindValue(after);
    if (q.exec())
        while (q.next())
            sizes.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), qint16(q.value(3).toInt()),
                          qint16(q.value(4).toInt()), qint16(q.value(5).toInt()), qint16(q.value(6).toInt())});
    return sizes;
}

// What the unit's panel type and frame profile add to a size's inner height
// and width (mm), as the size wizard adds them: the panel's TOLLH and TOLLB,
// the profile's TOLLEST2 and TOLLEST1 (the profile by its id, else by its
// series); 0 for a row that is not there.
struct Allowances {
    double height = 0, width = 0;
};
Allowances allowancesOf(const COffer &o)
{
    Allowances a;
    QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection, false));
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TOLLH, TOLLB FROM PANNELLI WHERE IDPANNELLO = ?")));
    q.addBindValue(int(o.SpessorePannelli));
    if (q.exec() && q.next()) {
        a.height += q.value(0).toDouble();
        a.width += q.value(1).toDouble();
    }
    for (const char *key : {"IDPROFILO", "idserie"}) {
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TOLLEST2, TOLLEST1 FROM PROFILI WHERE %1 = ? ORDER BY IDPROFILO")
                                    .arg(QLatin1String(key))));
        q.addBindValue(int(o.Serie));
        if (q.exec() && q.next()) {
            a.height += q.value(0).toDouble();
            a.width += q.value(1).toDouble();
            break;
        }
    }
    return a;
}

// The unit takes a size of its series with the flow of the face velocity,
// its height and width with the panel's and profile's allowances, on both
// branches; its designation keeps the series' prefix ("BRM-060" becomes
// "BRM-084").
bool applySize(COffer &o, const SizeRow &size, double velocity)
{
    o.ResetPrice();
    if (!o.SetMacchina(size.number, 99, 99))
        return false;
    const Allowances a = allowancesOf(o);
    const int height = int(std::trunc(size.height + a.height));
    const int width = int(std::trunc(size.width + a.width));
    const qsizetype dash = o.sigla.lastIndexOf(QLatin1Char('-'));
    const QString name = (dash > 0 ? o.sigla.left(dash + 1) : QString()) + size.code;
    qv::wizard::SetDatiMacchina(o, true, name, velocity, height, width, size.id, size.faceH, size.faceW, 0);
    if (o.PosRipresa != -1)
        qv::wizard::SetDatiMacchina(o, false, QString(), velocity, height, width, size.id, size.faceH, size.faceW, 0);
    o.IDMacchina = size.number;
    const int flow = size.flowAt(velocity);
    o.SetPortataAt(flow, 99);
    o.SetPortataAt(flow, -1);
    o.Portatarip = flow;
    o.CalcLunghezzaMacchina();
    o.CalcAltezzaMacchina();
    return true;
}

} // namespace

int CMainFrame::RunTest(qv::autotest::TestOptions &t)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return 0;
    t.failure.clear();
    qv::autotest::companyFolder();
    WriteLogLine(QStringLiteral("RunTest"));

    // The unit's flags and template kind, put back on every path.
    struct Flags {
        COffer *o;
        bool testDb, automatic, template_;
        int kind;
        ~Flags()
        {
            o->m_bTestDb = testDb;
            o->TestAutomatico = automatic;
            o->m_bTemplate = template_;
            o->m_tipoTemplate = kind;
            o->m_bStampaAutomatica = false;
            o->m_bCollectMessages = false;
        }
    } flags{o, false, false, o->m_bTemplate, o->m_tipoTemplate};

    // The recalculation of a loaded or re-sized unit; the unit's price.
    const auto recalc = [&](bool database) -> double {
        CHintObj hint;
        hint.value = t.airflowFromCoil ? 1 : 0;
        m_doc->UpdateAllViews(nullptr, 1065, database ? &hint : nullptr);
        // The fans of both branches rated again on what the other sections
        // now give them.
        m_doc->UpdateFanViewsForSection(99);
        if (o->PosRipresa != -1)
            m_doc->UpdateFanViewsForSection(-1);
        CheckDimensionLimits(false);
        m_doc->UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);
        o->m_bCollectMessages = true;
        o->m_priceMessages.clear();
        const double price = o->GetPrice(t.priceDetailPdf).toDouble();
        for (const QString &m : std::as_const(o->m_priceMessages))
            WriteLogLine(QStringLiteral("Test: ") + m);
        o->m_priceMessages.clear();
        o->m_bCollectMessages = false;
        m_doc->UpdateAllViews(nullptr, 13);
        RefreshInfoBar();
        if (database)
            m_doc->SetModifiedFlag(false);
        return price;
    };
    // The documents of one pass in the offer's test folder.
    const auto documents = [&](int idOffer, int idRow) {
        const QString folder = qv::autotest::offerFolder(idOffer);
        o->m_dwgPath = folder + QStringLiteral("DWG/");
        if (!o->CheckSezioniCalcolate())
            return;
        if (t.dwg) {
            WriteLogLine(QStringLiteral("Crea DWG Offer %1").arg(idOffer));
            // The production drawing saved as a test run saves it: into the
            // offer's test folder, under the test file name.
            if (m_pDrawingView) {
                m_pDrawingView->m_testOutputFolder = folder;
                const bool automatic = o->TestAutomatico;
                o->TestAutomatico = true;
                PrepareProductionViews();
                o->TestAutomatico = automatic;
                m_pDrawingView->m_testOutputFolder.clear();
            }
        }
        if (t.offerPdf) {
            WriteLogLine(QStringLiteral("Crea PDF Offer %1").arg(idOffer));
            m_nPrintMode = 2;
            o->m_fileOutput.clear();
            if (PrintUnit(0, QStringLiteral("Dornath PDF PRINTER 450")))
                moveInto(o->m_fileOutput, folder + QStringLiteral("PDF/"),
                         QStringLiteral("OFFER%1-%2-").arg(idOffer).arg(idRow));
        }
        if (t.priceDetailPdf) {
            WriteLogLine(QStringLiteral("Crea PDF dettaglio Offer %1").arg(idOffer));
            m_nPrintMode = 1;
            QStringList written;
            qv::PrintPriceDetail(*o, 4, this, [&written](const QString &f) { written << f; }, true);
            for (const QString &f : std::as_const(written))
                moveInto(f, folder + QStringLiteral("PDF/"), QStringLiteral("DettaglioPrezzi%1-%2-").arg(idOffer).arg(idRow));
        }
    };

    // ---- documents for the current offer ----------------------------------
    if (t.currentOfferDocs) {
        if (o->GetNumSezioni() == 0)
            return 0;
        Unattended quiet;
        o->m_bStampaAutomatica = true;
        qv::autotest::offerFolder(o->IDOffer);
        if (MakeOfferPdf(1))
            PrintOffer(false);
        return 0;
    }

    // ---- the current unit --------------------------------------------------
    if (t.currentUnit) {
        o->TestAutomatico = t.airflowFromCoil || t.allSizes;
        Unattended quiet;
        o->m_bStampaAutomatica = true;
        QList<SizeRow> sizes{SizeRow{}};
        if (t.allSizes)
            sizes = seriesSizes(o->SERIEMAC, -1);
        const double velocity = o->GetVelocitaAt(99);
        for (const SizeRow &size : std::as_const(sizes)) {
            if (size.number >= 0) {
                if (!applySize(*o, size, velocity))
                    continue;
                m_doc->UpdateAllViews(nullptr, 3);
                CHintObj hint;
                hint.value = 2;
                m_doc->UpdateAllViews(nullptr, 4, &hint);
            }
            const double price = recalc(false);
            if (price >= 0)
                documents(o->IDOffer, o->IDOfferRighe);
        }
        return 0;
    }

    // ---- the test database -------------------------------------------------
    // The test units take the unit's place: unsaved work is asked about first.
    if (m_doc->IsModified() && !m_doc->ConfirmSaveOffer()) {
        t.failure = QStringLiteral("Interrotto dall'utente");
        return 0;
    }
    WriteLogLine(QStringLiteral("EndTest"));
    CDataSource serverSource;
    CDBOfferte server;
    if (!OpenDataSource(qv::autotest::testDatabaseLink(), serverSource) || !server.OpenSession(serverSource)) {
        t.failure = QStringLiteral("Impossibile aprire testDB.udl");
        return 0;
    }
    CDataSource offerSource;
    CDBOfferte offers;
    if (!OpenDataSource(qv::autotest::testOfferDatabase(t.testFilesPath), offerSource) || !offers.OpenSession(offerSource)) {
        t.failure = QStringLiteral("Unable to open OFFERTE TEST MDB");
        qv::MessageBox(t.failure, qv::applicationTitle(), MB_OK);
        return 0;
    }
    if (offers.OpenQuery(QStringLiteral("SELECT VERSIONE FROM VERSIONE")) && !offers.IsEOF()
        && offers.GetValue(1).toString().compare(QStringLiteral(QV_VERSION_STRING), Qt::CaseInsensitive) != 0) {
        offers.CloseQuery();
        if (qv::MessageBox(QStringLiteral("Attenzione! La struttura di OFFERTETEST.mdb non è allineata all'ultima versione "
                                          "disponibile!\nFermarsi?"),
                           QStringLiteral("OFFERTETEST"), MB_YESNO | MB_ICONWARNING)
            == IDYES) {
            t.failure = QStringLiteral("Interrotto dall'utente");
            return 0;
        }
    }
    offers.CloseQuery();
    QList<int> offerIds;
    if (offers.OpenQuery(QStringLiteral("SELECT IDOffer FROM OFFERTE ORDER BY IDOffer")))
        for (; !offers.IsEOF(); offers.MoveNext())
            offerIds << offers.GetValue(1).toInt();
    offers.CloseQuery();
    if (offerIds.isEmpty()) {
        t.failure = QStringLiteral("Nessuna offerta salvata per effettuare il test. Operazione annullata");
        qv::MessageBox(t.failure, qv::applicationTitle(), MB_OK);
        return 0;
    }
    const QString company = qv::autotest::companyText();
    if (t.verifyResults) {
        WriteLogLine(QStringLiteral("Verifica Test"));
        t.validTestId = -1;
        if (server.OpenQuery(QStringLiteral("SELECT IDTEST FROM [TEST MAIN] WHERE STATUS = 1 AND CLIENTE = ?"), {company})
            && !server.IsEOF())
            t.validTestId = server.GetValue(1).toInt();
        server.CloseQuery();
        WriteLogLine(QStringLiteral("Fine Verifica Test"));
    }
    int testId = -1;
    if (t.saveResults) {
        WriteLogLine(QStringLiteral("Salva risultati Test"));
        testId = server.ExecuteGetMaxId(QStringLiteral("INSERT INTO [TEST MAIN] (IDCLIENTE, IDPROGRAMMA, VERSIONE, CLIENTE) "
                                                       "VALUES (?, ?, ?, ?)"),
                                        QStringLiteral("[TEST MAIN]"), QStringLiteral("IDTEST"), {1, 1, release(), company});
        if (testId == -1) {
            t.failure = QStringLiteral("Errore in salvataggio nuovo test.");
            qv::MessageBox(t.failure, qv::applicationTitle(), MB_OK);
            return 0;
        }
        t.newTestId = testId;
        WriteLogLine(QStringLiteral("Fine salvataggio risultati Test"));
    }

    // The test offers in the template's place, and as the frame's offers
    // while the units load; the unit open before comes back at the end.
    const int openOffer = o->IDOffer, openRow = o->IDOfferRighe;
    CCTAApp *app = AfxGetApp();
    const QString ownOffers = m_offerConnection;
    const QString ownTemplate = app ? app->templateConnection() : QString();
    g_dsTemplate.Swap(offerSource);
    struct Swap {
        CMainFrame *f;
        CDataSource &mine;
        CCTAApp *app;
        QString offers, templ, common;
        ~Swap()
        {
            g_dsTemplate.Swap(mine);
            if (app)
                app->SetTemplateConnection(templ);
            f->SetConnections(offers, common);
        }
    } swap{this, offerSource, app, ownOffers, ownTemplate, m_commonConnection};
    if (app)
        app->SetTemplateConnection(g_dsTemplate.connectionName());
    SetConnections(g_dsTemplate.connectionName(), m_commonConnection);
    o->m_tipoTemplate = 2;
    if (!server.StartTransaction()) {
        t.failure = QStringLiteral("transaction");
        return 0;
    }
    o->TestAutomatico = t.airflowFromCoil;

    int rowsWritten = 0;
    bool failed = false;
    {
        Unattended quiet;
        int passes = 0, single = 0;
        for (int k = 0; k < offerIds.size() && !failed; ++k) {
            if (passes > single)
                break;
            ++passes;
            const int idOffer = (k == 0 && t.projectFrom > 0) ? t.projectFrom : offerIds.at(k);
            QString sql;
            QVariantList args;
            if (t.unitRow > 0) {
                sql = QStringLiteral("SELECT IDOfferRighe, IDMacchina, IDOffer, Portata, Base1, Alt1 FROM OFFERTE_RIGHE WHERE "
                                     "IDOfferRighe = ?");
                args = {t.unitRow};
            } else if (t.projectTo >= 1) {
                sql = QStringLiteral("SELECT IDOfferRighe, IDMacchina, IDOffer, Portata, Base1, Alt1 FROM OFFERTE_RIGHE WHERE "
                                     "IDOffer >= ? AND IDOffer <= ? ORDER BY IDOffer, IDOfferRighe");
                args = {idOffer, t.projectTo};
            } else {
                sql = QStringLiteral("SELECT IDOfferRighe, IDMacchina, IDOffer, Portata, Base1, Alt1 FROM OFFERTE_RIGHE WHERE "
                                     "IDOffer = ? ORDER BY IDOfferRighe");
                args = {idOffer};
                ++single;
            }
            struct Row {
                int id, size, offer, flow;
                double faceW, faceH;
            };
            QList<Row> rows;
            if (offers.OpenQuery(sql, args))
                for (; !offers.IsEOF(); offers.MoveNext())
                    rows.append({offers.GetValue(1).toInt(), offers.GetValue(2).toInt(), offers.GetValue(3).toInt(),
                                 offers.GetValue(4).toInt(), offers.GetValue(5).toDouble(), offers.GetValue(6).toDouble()});
            offers.CloseQuery();
            for (const Row &r : std::as_const(rows)) {
                const int rowOffer = r.offer;
                if (t.projectTo >= 1 && rowOffer > t.projectTo)
                    continue;
                if (t.showUnit)
                    t.showUnit(QStringLiteral("ID %1-%2").arg(rowOffer).arg(r.id));
                // The unit as stored, freshly loaded for each size of the sweep.
                const auto load = [&]() {
                    o->m_bTestDb = true;
                    o->m_bStampaAutomatica = true;
                    const bool loaded = loadOffer(rowOffer, r.id) && LoadInfoSezioni(nullptr);
                    o->m_bTestDb = false;
                    // Detached from its stored rows: nothing of the test offer
                    // is saved over the user's offers.
                    o->m_righeOfferta.clear();
                    if (!loaded) {
                        t.failure = QStringLiteral("Errore nel caricamento dell'offerta");
                        failed = true;
                    }
                    return loaded;
                };
                if (!load())
                    break;
                QList<SizeRow> sizes{SizeRow{}};
                if (t.allSizes) {
                    sizes = seriesSizes(o->SERIEMAC, -1);
                    if (sizes.isEmpty())
                        continue;
                }
                for (int k = 0; k < sizes.size() && !failed; ++k) {
                    const SizeRow &size = sizes.at(k);
                    if (k > 0 && !load())
                        break;
                    if (size.number >= 0)
                        applySize(*o, size, t.velocityFrom);
                    const QString sigla = QStringLiteral("%1-%2 %3")
                                              .arg(int(o->ANNO))
                                              .arg(int(o->PROGR))
                                              .arg(o->PosRipresa > 99 ? o->siglaRip : o->sigla);
                    for (double v = t.velocityFrom; v <= t.velocityTo + 1e-9 && !failed; v += 0.25) {
                        int flow = -1;
                        if (size.number >= 0)
                            flow = size.flowAt(v);
                        else if (t.airflowFromCoil && r.faceW > 0 && r.faceH > 0)
                            flow = int(std::trunc(v * 3600 * r.faceW * r.faceH / 1e6));
                        if (flow >= 0) {
                            o->SetPortataAt(flow, 99);
                            o->SetPortataAt(flow, -1);
                            o->Portatarip = flow;
                        }
                        const double price = recalc(true);
                        qv::autotest::offerFolder(rowOffer);
                        documents(rowOffer, r.id);
                        if (t.saveResults) {
                            qv::autotest::UnitPass pass;
                            pass.testId = testId;
                            pass.idOffer = rowOffer;
                            pass.idOfferRighe = r.id;
                            pass.idMacchina = o->IDMacchina;
                            pass.portata = o->Portata;
                            pass.price = price;
                            pass.sigla = sigla;
                            QString error;
                            if (!qv::autotest::WriteUnitResults(server, *o, pass, error)) {
                                t.failure = error;
                                failed = true;
                                break;
                            }
                            ++rowsWritten;
                        }
                    }
                }
                if (failed)
                    break;
            }
            if (t.projectFrom > 0 && !(t.projectTo > t.projectFrom))
                break;
        }
    }
    if (!failed && !server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET NUNITA = ? WHERE IDTEST = ?"), {rowsWritten, testId})) {
        t.failure = QStringLiteral("NUNITA");
        failed = true;
    }
    if (!failed && !server.Commit()) {
        t.failure = QStringLiteral("commit");
        failed = true;
    }
    if (failed) {
        server.Abort();
        if (t.failure == QLatin1String("Errore nel caricamento dell'offerta"))
            qv::MessageBox(t.failure, qv::applicationTitle(), MB_OK);
    }
    server.CloseQuery();

    // The unit the user had open comes back from the user's own offers; a
    // unit that had none is a new one, tied to no stored row.
    SetConnections(ownOffers, m_commonConnection);
    o->m_bTestDb = false;
    if (openOffer != -1 && openRow != -1 && loadOffer(openOffer, openRow)) {
        LoadInfoSezioni(nullptr);
        priceOpenedUnit();
    } else {
        o->IDOffer = -1;
        o->IDOfferRighe = -1;
        o->m_righeOfferta.clear();
    }
    m_doc->UpdateAllViews(nullptr, 30);
    m_doc->SetModifiedFlag(false);
    RefreshInfoBar();
    UpdateCommandStates();
    return failed ? 0 : 1;
}

void CMainFrame::OnAutoTestDialog()
{
    COffer *o = offer();
    if (!o || !testKeyOn())
        return;
    CDlgAutoTestCommon dlg(this);
    dlg.SetOffer(o);
    if (runAutoTestDialog)
        runAutoTestDialog(dlg);
    else
        dlg.exec();
}

void CMainFrame::OnTestUnitModels()
{
    COffer *o = offer();
    if (!o || !m_doc || !testKeyOn() || o->IDMacchina == -1)
        return;
    // The next size of the series by its number (the unit's size id), at
    // 2.5 m/s over its face; past the last nothing changes.
    const QList<SizeRow> next = seriesSizes(o->SERIEMAC, o->IDMacchina);
    if (next.isEmpty())
        return;
    // The size goes in as the size wizard's choice goes in: the same
    // sequence after it (the views, the dimension rules and limits, the
    // sections and fans rated again, the price, the bar), with this size
    // chosen in the place of the wizard's pages.
    const SizeRow size = next.first();
    bool applied = false;
    struct Wizard {
        std::function<bool()> &slot, own;
        ~Wizard() { slot = std::move(own); }
    } wizard{runSizeWizard, std::exchange(runSizeWizard, [&] {
                 applied = applySize(*o, size, 2.5);
                 return applied;
             })};
    OnSelectSize();
    if (!applied)
        return;
    // Every section rated again for the new size (the fans held back while
    // the others are), then the fans of both branches on what the other
    // sections now give them, the limits and the price.
    const bool updates = g_bUpdateViews;
    g_bUpdateViews = false;
    m_doc->UpdateAllViews(nullptr, 1065);
    g_bUpdateViews = updates;
    m_doc->UpdateFanViewsForSection(99);
    if (o->PosRipresa != -1)
        m_doc->UpdateFanViewsForSection(-1);
    CheckDimensionLimits(false);
    if (o->CheckSezioniCalcolate()) {
        o->m_bCollectMessages = true;
        o->GetPrice(false);
        o->m_bCollectMessages = false;
        o->m_priceMessages.clear();
    }
    o->CalcLunghezzaMacchina();
    o->CalcAltezzaMacchina();
    m_doc->UpdateAllViews(nullptr, 30);
    RefreshInfoBar();
    UpdateCommandStates();
    UpdateWindowTitle();
}

bool CMainFrame::OpenTestDatabase(const QString &testFilesPath, int idOffer, int idOfferRighe)
{
    COffer *o = offer();
    if (!o || !m_doc || !testKeyOn())
        return false;
    if (!m_doc->ConfirmSaveOffer())
        return false;
    CDataSource source;
    if (!OpenDataSource(qv::autotest::testOfferDatabase(testFilesPath), source)) {
        qv::MessageBox(QStringLiteral("Unable to open OFFERTE TEST MDB"), qv::applicationTitle(), MB_OK);
        return false;
    }
    const QString own = m_offerConnection;
    SetConnections(source.connectionName(), m_commonConnection);
    o->m_bTestDb = true;
    const bool ok = loadOffer(idOffer, idOfferRighe) && LoadInfoSezioni(nullptr);
    o->m_bTestDb = false;
    SetConnections(own, m_commonConnection);
    if (ok) {
        priceOpenedUnit();
        // Shown, not stored: the unit belongs to no offer of the user.
        o->IDOffer = -1;
        o->IDOfferRighe = -1;
        o->m_righeOfferta.clear();
    }
    m_doc->UpdateAllViews(nullptr, 30);
    m_doc->SetModifiedFlag(false);
    RefreshInfoBar();
    UpdateCommandStates();
    return ok;
}
