// The main frame's print commands: the current unit, or every unit row of the
// offer as one document, printed to a printer, to the print preview, or to the
// virtual PDF and RTF printers.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "calc/ui/MollierControl.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "core/TemplateFallback.h"
#include "core/ui/WaitDialog.h"
#include "documents/PrnGridView.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/DlgStampaTutti.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingCache.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/ui/PrintModule.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QFileInfo>
#include <QDialog>
#include <QPrinter>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// The printout's services of the application: the air-flow units of the
// common database and the psychrometric chart control.
void setUpPrintouts()
{
    qv::takeShippedTemplatesUsed(); // what an earlier print took
    if (CCTAApp *app = AfxGetApp())
        CPrnGridView::s_commonConnection = app->commonConnection();
    CPrnGridView::s_psychroChart.text = [](const QList<pnt> &points) {
        CGXMollierControl chart;
        chart.SetPointList(&points);
        return chart.GetPointsText();
    };
    CPrnGridView::s_psychroChart.draw = [](QPainter &p, const QRect &rect, const QString &value) {
        CGXMollierControl chart;
        chart.Draw(p, rect, value);
    };
}
const QString kPdfPrinter = QStringLiteral("Dornath PDF PRINTER 450");
const QString kRtfPrinter = QStringLiteral("Dornath RTF PRINTER");

CInfoOfferSheet::Setup sheetSetup()
{
    CInfoOfferSheet::Setup s;
    if (CCTAApp *app = AfxGetApp()) {
        s.languageConnection = app->languageConnection();
        s.pricesAllowed = app->IsOptionAllowed(app->UserLevel(), 1);
    }
    return s;
}
// Names, in one message, the report templates the printout could not read.
void reportMissingTemplates(const CPrnGridView &view)
{
    // One message: the pages left out for want of a template, and the
    // templates the installation lacks that came from the program's own.
    const QStringList shipped = qv::takeShippedTemplatesUsed();
    QStringList lines;
    if (!view.MissingTemplates().isEmpty()) {
        QString text = UserText(942003, QStringLiteral("Modelli di stampa mancanti, pagine non stampate: (V1)"));
        text.replace(QStringLiteral("(V1)"), view.MissingTemplates().join(QStringLiteral(", ")));
        lines << text;
    }
    if (!shipped.isEmpty()) {
        QString text = UserText(942501, QStringLiteral("Modelli di stampa mancanti nell'installazione, stampati con quelli del programma: (V1)"));
        text.replace(QStringLiteral("(V1)"), shipped.join(QStringLiteral(", ")));
        lines << text;
    }
    if (!lines.isEmpty())
        qv::MessageBox(lines.join(QLatin1Char('\n')), qv::applicationTitle(), MB_OK | MB_ICONWARNING);
}
} // namespace

void CMainFrame::OnFilePrint32823()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_fileOutput.clear();
    o->m_bStampaTutte = false;
    CInfoOfferSheet sheet(o, 1, sheetSetup(), this);
    const int result = runInfoSheet ? runInfoSheet(sheet) : sheet.exec();
    // What was typed in the sheet belongs to the offer (also after an OK that
    // refused empty fields): it waits for the save.
    if (sheet.OfferChanged() && m_doc)
        m_doc->SetModifiedFlag(true);
    if (result != QDialog::Accepted)
        return;
    PrintLanguage().Open(sheet.PrintLanguageName());
    const QString printer = sheet.m_bExportPdf ? kPdfPrinter : sheet.m_bExportWord ? kRtfPrinter : QString();
    PrintUnit(0, printer);
    if (!o->m_fileOutput.isEmpty()) {
        DeliverOutputFile(o->m_fileOutput);
    }
}

void CMainFrame::OnFilePrintPreview()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_bStampaTutte = false;
    CInfoOfferSheet sheet(o, 3, sheetSetup(), this);
    const int result = runInfoSheet ? runInfoSheet(sheet) : sheet.exec();
    // What was typed in the sheet belongs to the offer (also after an OK that
    // refused empty fields): it waits for the save.
    if (sheet.OfferChanged() && m_doc)
        m_doc->SetModifiedFlag(true);
    if (result != QDialog::Accepted)
        return;
    PrintLanguage().Open(sheet.PrintLanguageName());
    o->m_bAnteprima = true;
    PrintUnit(1, QString());
}

bool CMainFrame::PrintUnit(int mode, const QString &printer)
{
    COffer *o = offer();
    if (!o)
        return false;
    CPrnGridView view;
    view.SetOffer(o);
    setUpPrintouts();
    o->m_printedUnits.clear();
    // The unit prints its price and weight as they are now: a unit whose
    // sections are calculated is priced first, quietly, as F3 prices it
    // (the price command says why a price fails), or keeps the price it
    // holds when nothing changed since. Printing changes nothing the user
    // made: the document stays as modified as it was.
    const bool modified = m_doc && m_doc->IsModified();
    pricePrintedUnit();
    if (m_doc && m_doc->IsModified() != modified)
        m_doc->SetModifiedFlag(modified);
    o->m_bPrinting = true;
    // The CAD sheet and file of the unit, from the production drawing.
    PrepareProductionViews();
    view.OnInitialUpdate();
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 9);
    o->FillOfferPrintout(&view, mode);
    reportMissingTemplates(view);
    view.SetTargetPrinter(printer);
    const bool ok = outputPrintout(view, mode, printer);
    if (mode == 1)
        m_nPrintMode = 2;
    o->m_bPrinting = false;
    return ok;
}

namespace {
bool confirmReplace(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return true;
    // An earlier printout is replaced only when the user says so; the default
    // answer keeps it.
    QString question = UserText(942002, QStringLiteral("Il file (V1) esiste già. Sostituirlo?"));
    question.replace(QStringLiteral("(V1)"), QDir::toNativeSeparators(file));
    return qv::MessageBox(question, qv::applicationTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
} // namespace

bool CMainFrame::outputPrintout(CPrnGridView &view, int mode, const QString &printer)
{
    COffer *o = offer();
    bool ok = false;
    if (mode == 1) {
        // Shown when the print module opens (the user is told otherwise).
        ok = qv::print::WithPrinter(qv::print::Resolution::High, [this, &view](QPrinter &device) {
            device.setPageSize(QPageSize(QPageSize::A4));
            qv::print::RunPreview(
                device, this, [&view](QPrinter &p) { view.Print(p); },
                [](QDialog &preview) { preview.setWindowTitle(QStringLiteral("Quarvelo Report")); });
        });
    } else if (printer == kPdfPrinter || printer == kRtfPrinter) {
        const bool rtf = printer == kRtfPrinter;
        QString refused;
        const QString file = view.OutputFileName(rtf, &refused);
        if (file.isEmpty()) {
            qv::MessageBox(UserText(3430107, QStringLiteral("The output file name \"%1\" is not a plain file name: nothing printed."))
                               .arg(refused),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
        } else if (!confirmReplace(file)) {
            ok = false;
        } else {
            QDir().mkpath(QFileInfo(file).path());
            ok = rtf ? view.WriteRtf(file) : view.WritePdf(file);
            if (ok && o)
                o->m_fileOutput = file;
            else if (!ok)
                qv::MessageBox(UserText(3430108, QStringLiteral("Unable to write %1")).arg(file), qv::applicationTitle(),
                               MB_OK | MB_ICONERROR);
        }
    } else {
        qv::print::WithPrinter(qv::print::Resolution::High, [this, &view, &ok](QPrinter &device) {
            device.setPageSize(QPageSize(QPageSize::A4));
            if (qv::print::RunPrintDialog(device, this))
                ok = view.Print(device);
        });
    }
    return ok;
}

// ---- the whole offer ----------------------------------------------------------

void CMainFrame::OnPrintOffer()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_fileOutput.clear();
    o->m_bStampaTutte = true;
    PrintOffer(false);
    if (!o->m_fileOutput.isEmpty()) {
        DeliverOutputFile(o->m_fileOutput);
    }
}

void CMainFrame::OnPrintOfferPreview()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_bStampaTutte = true;
    PrintOffer(true);
}

namespace {
// The print choices of a whole-offer print, carried from unit row to unit row
// (loading a row starts from a new unit's values).
struct PrintChoices {
    bool prezzi, riepilogo, soloRiepilogo, schedaTecnica, diagramma, graficoVent, tavolaCad, salvaFileCad, disegno,
        automatica, tutte;
    int printKind;
    QString lingua;
    double sconto, prezzoConcordato;

    static PrintChoices of(const COffer &o)
    {
        return {o.m_bStampaPrezzi, o.m_bStampaRiepilogo, o.m_bStampaSoloRiepilogo, o.m_bStampaSchedaTecnica,
                o.m_bStampaDiagramma, o.m_bStampaGraficoVent, o.m_bStampaTavolaCad, o.m_bSalvaFileCad,
                o.m_bStampaDisegno, o.m_bStampaAutomatica, o.m_bStampaTutte, o.m_printKind, o.m_lingueStampa,
                o.ScontoCliente, o.PrezzoConcordato};
    }
    void putBack(COffer &o) const
    {
        o.m_bStampaPrezzi = prezzi;
        o.m_bStampaRiepilogo = riepilogo;
        o.m_bStampaSoloRiepilogo = soloRiepilogo;
        o.m_bStampaSchedaTecnica = schedaTecnica;
        o.m_bStampaDiagramma = diagramma;
        o.m_bStampaGraficoVent = graficoVent;
        o.m_bStampaTavolaCad = tavolaCad;
        o.m_bSalvaFileCad = salvaFileCad;
        o.m_bStampaDisegno = disegno;
        o.m_bStampaAutomatica = automatica;
        o.m_bStampaTutte = tutte;
        o.m_printKind = printKind;
        o.m_lingueStampa = lingua;
        o.PrezzoConcordato = prezzoConcordato;
    }
};
} // namespace

bool CMainFrame::PrintOffer(bool preview)
{
    COffer *o = offer();
    if (!o || !m_doc || o->m_righeOfferta.isEmpty())
        return false;
    CCTAApp *app = AfxGetApp();

    // 1. The choices: the print-all dialog, or the unattended print's. The
    // offer's print choices as they were before it.
    const bool pricesBefore = o->m_bStampaPrezzi, chartBefore = o->m_bStampaDiagramma;
    QString language = QStringLiteral("Italiano");
    int first = 0;
    int last = int(o->m_righeOfferta.size()) - 1;
    bool pdf = false, rtf = false;
    double discount = 0;
    int firstPage = 1;
    QString suffix;
    if (!o->m_bStampaAutomatica) {
        CDlgStampaTutti::Setup setup;
        if (app) {
            setup.languageConnection = app->languageConnection();
            setup.printKindConnection = app->commonConnection();
            setup.pricesAllowed = app->IsOptionAllowed(app->UserLevel(), 1);
            setup.printKindAllowed = app->IsOptionAllowed(app->UserLevel(), 4);
            const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
            setup.internalUseLevel = key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
        }
        setup.noExport = preview;
        setup.writeOfferHeader = [this] { return DuplicateOffertaHeader(); };
        CDlgStampaTutti dialog(o, setup, this);
        const int result = runPrintAllDialog ? runPrintAllDialog(dialog) : dialog.exec();
        if (result != QDialog::Accepted)
            return false;
        o->m_bStampaDisegno = dialog.m_bStampaDisegno;
        language = dialog.m_lingua;
        first = dialog.m_primaRiga;
        last = dialog.m_ultimaRiga;
        pdf = dialog.m_bExportPdf;
        rtf = dialog.m_bExportRtf;
        discount = dialog.m_sconto;
        firstPage = dialog.m_primaPagina;
        suffix = dialog.m_suffisso;
    }
    first = qMax(first, 0);
    last = qMin(last, int(o->m_righeOfferta.size()) - 1);

    // Rows other than the open one are loaded into the unit: its changes are
    // saved first or the print does not start.
    const int openRow = o->IDOfferRighe;
    const int idOffer = o->IDOffer;
    bool otherRows = false;
    for (int i = first; i <= last; ++i)
        otherRows = otherRows || o->m_righeOfferta.at(i).IDOFFERRIGHE != openRow;
    if (otherRows && m_doc->IsModified() && !m_doc->ConfirmSaveOffer())
        return false;
    const bool modifiedBefore = m_doc->IsModified();

    // 2.-3. The printout language and the choices every row keeps.
    o->m_bPrinting = true;
    PrintLanguage().Open(language);
    const PrintChoices choices = PrintChoices::of(*o);
    const double ownDiscount = o->ScontoCliente;

    // 4.-5. One printout for all rows.
    CPrnGridView view;
    view.SetOffer(o);
    setUpPrintouts();
    view.SetFirstPageNumber(firstPage);
    view.SetTitleSuffix(suffix);
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (showWait())
        wait = std::make_unique<CWaitDialog>(&go, Text(25020, QStringLiteral("Stampa offerta completa in corso...")),
                                             QString(), this);
    // The dialog is kept alive at most every 50 ms, not twice a unit: each
    // pass of the event loop paints what the loaded unit changed. The main
    // window is not painted while the units go through it (the wait dialog,
    // a window of its own, is); it is painted once the print is over.
    QElapsedTimer pumped;
    const auto pump = [&wait, &go, &pumped] {
        if (wait && (!pumped.isValid() || pumped.elapsed() >= 50)) {
            if (!wait->Pump())
                go = false;
            pumped.start();
        }
        return go;
    };
    // Nor is the information bar filled for each unit: it shows the unit
    // the print ends on.
    struct PaintsHeld {
        CMainFrame *window;
        bool enabled;
        explicit PaintsHeld(CMainFrame *w) : window(w), enabled(w->updatesEnabled())
        {
            window->setUpdatesEnabled(false);
            window->m_barHeld = true;
            window->holdPanes(true);
        }
        ~PaintsHeld()
        {
            window->m_barHeld = false;
            window->holdPanes(false);
            window->setUpdatesEnabled(enabled);
        }
    };
    std::optional<PaintsHeld> paintsHeld;
    QElapsedTimer moved; // the last move of the dialog's bar
    paintsHeld.emplace(this);
    // The sections' picture files are looked up once for the whole print.
    const qv::PictureFoldersScope pictureFiles;
    view.OnInitialUpdate();
    view.ResetPrintout();
    view.m_reportFooterTemplate.clear();
    o->m_printedUnits.clear();
    o->m_distinta.clear();

    // Puts the open unit back as it was stored, whatever the print did.
    const auto reopen = [&] {
        const bool reloaded = o->IDOfferRighe != openRow || o->IDOffer != idOffer;
        if (reloaded) {
            // Loaded again as opening it loads it (its master files looked
            // at once): priced as it was saved.
            const qv::SectDbStampScope stamps;
            if (loadOffer(idOffer, openRow)) {
                // The casing laid out once, by the price, as an open does.
                const qv::CasingLaidOutByPrice casing(*o);
                if (LoadInfoSezioni(nullptr))
                    priceOpenedUnit();
            }
            m_doc->UpdateAllViews(nullptr, 30);
        }
        choices.putBack(*o);
        o->ScontoCliente = ownDiscount;
        o->m_bPrinting = false;
        // The batch is over: the next one asks again.
        o->m_bStampaBatch = false;
        o->m_rispostaEsecutivo = -1;
        UpdateInfoBar();
        // What waits for the save still does: the open unit's changes when it
        // was not loaded again (the print's own pricing is no change), and
        // the dialog's print choices unless the summary wrote them with the
        // offer's header.
        const bool choicesChanged = choices.prezzi != pricesBefore || choices.diagramma != chartBefore;
        m_doc->SetModifiedFlag((modifiedBefore && !reloaded) || (choicesChanged && !choices.riepilogo));
    };

    // 6. Each unit row appended to the printout. The rows are printed in a
    // batch: an answer to the stored-layout question that the user asks to
    // keep goes from row to row.
    o->m_bStampaBatch = true;
    qint16 storedAnswer = o->m_rispostaEsecutivo;
    bool failed = false;
    for (int i = first; i <= last && !failed; ++i) {
        // Each unit is loaded, priced and filled in as one command: the
        // master databases' files are looked at once for it, as for an open.
        const qv::SectDbStampScope stamps;
        const int row = o->m_righeOfferta.at(i).IDOFFERRIGHE;
        // A unit loaded for the print has its casing laid out once, by its
        // price (or at the scope's end when it is not priced), and nothing
        // lays it out again before the next unit takes its place: its
        // layouts are not kept (see CasingNotKept).
        std::optional<qv::CasingNotKept> notKept;
        std::optional<qv::CasingLaidOutByPrice> casing;
        if (row != o->IDOfferRighe) {
            notKept.emplace(*o);
            if (!loadOffer(idOffer, row)) {
                failed = true;
                break;
            }
            casing.emplace(*o);
            choices.putBack(*o);
            o->m_bStampaTutte = true;
            WriteLogLine(QString::asprintf("PrintOffer: riga: %d - LoadInfoSezioni", i + 1));
            if (!LoadInfoSezioni(nullptr)) {
                failed = true;
                break;
            }
            choices.putBack(*o);
            o->m_bStampaBatch = true;
            o->m_rispostaEsecutivo = storedAnswer;
        }
        if (!pump()) {
            failed = true;
            break;
        }
        // The price of the unit, with the summary's discount in place of the
        // offer's.
        o->ScontoCliente = discount > 0 ? discount : ownDiscount;
        if (PricingAvailable(*o) && o->GetPrice(false) < Currency()) {
            const QString reference = QString::asprintf("%04d-%02d/", int(o->PROGR), int(o->ANNO) - 2000) + o->REVISIONE;
            qv::MessageBox(Text(168425, QStringLiteral("Negative unit price in offer")) + QLatin1Char(' ') + reference,
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
            failed = true;
            break;
        }
        casing.reset();
        // The CAD sheet and file of the unit, from the production drawing.
        PrepareProductionViews();
        storedAnswer = o->m_rispostaEsecutivo;
        if (i == last)
            view.m_reportFooterTemplate = QStringLiteral("repFootT.ogl");
        o->m_bStampaDiagramma = choices.diagramma;
        m_doc->UpdateAllViews(nullptr, 9);
        // The bar moves at most every 50 ms: a bar paints itself at once at
        // each new value.
        const std::function<void(int)> progress = [&wait, &moved](int percent) {
            if (wait && (!moved.isValid() || moved.elapsed() >= 50)) {
                wait->SetProgress(-1, percent);
                moved.start();
            }
        };
        const int firstNewRow = view.Grid().rowCount() + 1;
        o->FillOfferPrintout(&view, 2, progress);
        // The unit pictures of this unit's blocks are drawn now, while it is
        // the loaded unit; the printout keeps them and paints them later.
        const qv::PrintGrid &grid = view.Grid();
        for (int r = firstNewRow; r <= grid.rowCount(); ++r)
            for (int c = 1; c <= grid.colCount(); ++c)
                if (grid.cell(r, c).control == qv::PrintControlDrawing && !grid.cell(r, c).text.isEmpty())
                    view.KeepUnitPicture(grid.cell(r, c).text);
        if (!pump()) {
            failed = true;
            break;
        }
        // The unit's pages end here: the next unit, or the summary, starts
        // on a page of its own.
        if (!o->m_bStampaSoloRiepilogo && o->CanPrintPage(1))
            view.InsertPageBreak(false);
        o->ScontoCliente = ownDiscount;
    }
    if (wait)
        wait->Close();
    paintsHeld.reset();
    if (failed) {
        reopen();
        return false;
    }

    reportMissingTemplates(view);

    // 8. The price summary of all printed units.
    if (o->m_bStampaRiepilogo || o->m_bStampaSoloRiepilogo) {
        if (discount > 0)
            o->ScontoCliente = discount;
        // The page header block on top of a summary-only printout is part of
        // the repeated page header, which the page frame does not draw yet.
        view.AppendPriceSummary();
        o->ScontoCliente = ownDiscount;
    }

    // 9.-10. The output.
    QString printer;
    if (pdf || o->m_bStampaAutomatica)
        printer = kPdfPrinter;
    if (rtf)
        printer = kRtfPrinter;
    o->m_bStampaTutte = true;
    view.SetTargetPrinter(printer);
    const bool ok = outputPrintout(view, preview ? 1 : 0, printer);
    if (preview) {
        m_nPrintMode = 3;
        o->m_bAnteprima = true;
    }
    const QString output = o->m_fileOutput;

    // 11. The unit as it was: the open row reloaded, the summary choices cleared.
    reopen();
    o->m_bStampaSoloRiepilogo = false;
    o->m_bStampaRiepilogo = false;
    o->PrezzoConcordato = 0;
    o->m_fileOutput = output;
    return ok;
}

bool CMainFrame::DuplicateOffertaHeader()
{
    COffer *o = offer();
    QSqlDatabase db = offerDatabase();
    if (!o || !db.isOpen() || o->IDOffer == -1)
        return false;
    qv::CopyToStored(*o, m_stored);
    if (!qv::WriteOfferHeader(db, m_stored, environment())) {
        qv::MessageBox(UserText(3430109, QStringLiteral("The offer header could not be written (-9999).")), qv::applicationTitle(),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
