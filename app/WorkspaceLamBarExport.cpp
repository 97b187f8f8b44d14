// The export of the sheet-metal pane's trees: one DXF file per part in the
// unit's job folder and, with the job-list switch, the cutting machine's
// job files and ORDERS.MRP.

#include "app/WorkspaceLamBar.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "core/DbFailure.h"
#include "platform/MessageBox.h"
#include "production/SheetExport.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/framework/BaseSect.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cmath>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>

using namespace qv::production;

// State shared by the steps of one walk over a tree. ExportTree fills every part of it and passes
// it down through processPart to writePart, while WriteTextList uses it just to carry the progress
// bar, so its base and orders stay untouched there.
class ExportRun {
public:
    QString base;
    OrdersFile orders;
    QString ordersFolder;       // the folder whose ORDERS.MRP is open
    // Number for the next default panel file name. It lives in the run, so each export starts
    // again at PANN1.
    int panelNumber = 1;
    // Borrowed pointer to a bar on the caller's stack. ExportTree sets it back to null once the
    // bar has left the status bar, and step() does nothing with a null bar.
    QProgressBar *progress = nullptr;
};

namespace {

// Code that makes the drawing show sheet number "sheet" of the unit's sheet list: the index in the
// high 16 bits, 20000 in the low ones. Sheet 3 gives 3 * 65536 + 20000 = 216608.
quint32 makeSheetCode(quint32 sheet) { return (sheet << 16) | 20000u; }

// A counted item (a bought article: a separator, a junction) that its value
// formulas give no developed size: no sheet to cut, so no part file.
bool sheetless(const CQuotaLamiera &p) { return p.tipo == 1 && !(p.Valore(0) > 0 && p.Valore(1) > 0); }

// Every item of the tree in walk order (depth first), the modules root's
// branch left out.
void walk(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &out)
{
    // The item is added before its children, so a group precedes its parts in the list. The
    // function itself skips nothing: the callers leave out the root with code 5555 by not calling
    // it.
    out << item;
    for (int i = 0; i < item->childCount(); ++i)
        walk(item->child(i), out);
}

} // namespace

// Runs ExportTree once per tree, with the matching tab in front, and puts the tab back afterwards.
// The sections tree takes part only when it is filled and has a tab; otherwise b stays true and
// the casing tree alone decides the result.
bool CWorkspaceLamBar::ExportBothTrees(bool clean)
{
    buildBody();
    const int kept = m_tabs->currentIndex();
    m_tabs->setCurrentWidget(m_casing);
    const bool a = ExportTree(m_casing, clean);
    bool b = true;
    if (!alberoNonCaricato && m_tabs->indexOf(m_sections) >= 0) {
        m_tabs->setCurrentWidget(m_sections);
        // ExportTree empties both lists when it starts, so the casing tree's results are set aside
        // here and put back in front of the sections' results.
        const QStringList exported = m_exported, skipped = m_skipped;
        // Never cleans on this second pass: with clean set it would delete the casing files just
        // written to the same job folder.
        b = ExportTree(m_sections, false);
        m_exported = exported + m_exported;
        m_skipped = skipped + m_skipped;
    }
    m_tabs->setCurrentIndex(kept);
    return a && b;
}

// Settles the folder, collects the items, then hands each part to processPart. Failures of single
// parts do not stop the walk; they gather in m_skipped and are shown in one message at the end. A
// missing unit, a missing drawing view, an empty tree or a cancelled folder question returns false
// before anything is written.
bool CWorkspaceLamBar::ExportTree(CFoldersTree *tree, bool clean)
{
    m_exported.clear();
    m_skipped.clear();
    COffer *u = offer();
    CProduzioneDwgView *view = m_frame->drawingView();
    if (!u || !view || tree->topLevelItemCount() == 0)
        return false;
    ExportRun run;
    QString base = m_baseFolder.isEmpty() ? SheetBaseFolder(u->GetLamBarText2()) : m_baseFolder;
    if (u->m_bChiediCartellaLamiere) {
        // The folder asked for, from the one chosen last time.
        QString start = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("ExportDXF"));
        if (start.isEmpty())
            start = base;
        const QString chosen = chooseFolder
                                   ? chooseFolder(start)
                                   : QFileDialog::getExistingDirectory(this, QStringLiteral("Select folder"), start);
        if (chosen.isEmpty())
            return false;
        // cleanPath drops a trailing separator, so "D:/out" and "D:/out/" both become "D:/out/".
        // This form is also what the next question starts from.
        base = QDir::cleanPath(chosen) + QLatin1Char('/');
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExportDXF"), base);
    }
    QDir().mkpath(base);
    if (!PrepareSheetJobFolder(*u, base, clean, &run.base) && clean) {
        // The job folder could not be made: nothing is cleaned, the parts
        // go to the base folder.
    }
    m_jobFolder = run.base;
    if (scriviOrdini) {
        run.orders.open(run.base);
        run.ordersFolder = run.base;
    }
    // The progress of the walk on the status bar, one step per level
    // descended and per part.
    m_progressRange = tree->numeroNodi;
    m_progressSteps = 0;
    QProgressBar progress;
    progress.setObjectName(QStringLiteral("SheetExportProgress"));
    // The upper limit is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of progress.
    progress.setRange(0, std::max<int>(1, tree->numeroNodi));
    progress.setValue(0);
    progress.setTextVisible(false);
    m_frame->statusBar()->insertWidget(0, &progress, 1);
    progress.show();
    run.progress = &progress;
    // Nothing returns between here and the reset after the loop, so the flag cannot stay set. An
    // early return added in between would have to clear it and take the bar off the status bar.
    tree->inEsportazione = true;
    // The items are collected as raw pointers before the first part is processed. The tree must
    // therefore not be refilled until the loop is over, since that would delete the items still
    // waiting.
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tree->topLevelItem(i);
        if (CFoldersTree::codeOf(root) != 5555)
            walk(root, items);
    }
    for (QTreeWidgetItem *item : std::as_const(items)) {
        QTreeWidgetItem *group = item->parent();
        if (!group)
            continue;
        const quint32 g = CFoldersTree::codeOf(group), code = CFoldersTree::codeOf(item);
        // Two kinds of item are parts: a childless item under a group with a code below 1000,
        // unless its own code is 9988 or 4444, and any direct child of a 5656 or 5858 group, with
        // or without children. Top-level items have no group and were passed over above.
        const bool part = (g < 1000 && code != 9988 && code != 4444 && item->childCount() == 0) || g == 5656
                          || g == 5858;
        // An item that is both a level and a part makes one step, not two.
        if (item->childCount() > 0 || part)
            step(run);
        if (part)
            processPart(tree, item, run);
    }
    run.orders.close();
    m_frame->statusBar()->removeWidget(&progress);
    run.progress = nullptr;
    tree->inEsportazione = false;
    if (!m_skipped.isEmpty())
        qv::MessageBox(UserText(3495020, QStringLiteral("Impossibile scrivere i file di questi lamierati:"))
                           + QLatin1Char('\n') + m_skipped.join(QLatin1Char('\n')),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
    // True as soon as one DXF file was written, even if other parts were skipped.
    return !m_exported.isEmpty();
}

// Turns one tree item into the arguments of writePart. The tree and the parent's code select the
// case, and the code is split differently in each. The caller must have checked that there is a
// unit and that the item has a parent, as both are used here unchecked.
void CWorkspaceLamBar::processPart(CFoldersTree *tree, QTreeWidgetItem *item, ExportRun &run)
{
    COffer &u = *offer();
    const quint32 code = CFoldersTree::codeOf(item);
    const quint32 g = CFoldersTree::codeOf(item->parent());
    QString file, job, material, folder;
    double thickness = 0;
    int quantity = 1;
    quint32 drawCode = code;
    if (tree == m_sections || g == 5656 || g == 5858) {
        if (g == 5656 || g == 5858) {
            // A base-frame or roof line: each of its sheets with a quantity
            // is a part of its own.
            if (!ComputeLineSheets(u, code))
                return;
            // The hook can veto a part by answering NODRAW in any letter case. For these lines any
            // other answer is ignored, whereas a section sheet below takes it as its name.
            const QString hooked = u.GetLamBarText3(code);
            if (hooked.compare(QStringLiteral("NODRAW"), Qt::CaseInsensitive) == 0)
                return;
            const QString prefix = g == 5656 ? QStringLiteral("BAS%1_") : QStringLiteral("COP%1_");
            // Line numbers in file names start at 1: base-frame code 9002 gives 9002 - 8999 = 3,
            // hence BAS3_, and roof code 9500 gives 1, hence COP1_. The bill index is one less
            // than the line.
            const int line = int(code) - (g == 5656 ? 8999 : 9499);
            // A copy, because drawing a part may rebuild the unit's list while the loop is still
            // reading it. Its order must stay that of the unit's list, as the index k goes into
            // the drawing code.
            const QList<CQuotaLamiera> sheets = u.m_lamiere;
            // A base-frame line is one member of the base-frame bill: the
            // module's sheet of the line's length and height, as many as the
            // line counts over the modules. (A line no sheet matches keeps
            // every sheet of its module.)
            const BasamentoInfo *member = g == 5656 && line - 1 < u.m_basamento.size() ? &u.m_basamento.at(line - 1) : nullptr;
            // Sizes match when they differ by less than 0.5: 1200.3 matches 1200, 1200.5 does not.
            // A roof line has no member, so nothing matches and all its sheets with pieces and a
            // size are written.
            const auto isMember = [member](const CQuotaLamiera &p) {
                return member && std::abs(p.Valore(0) - member->larghezzaTelaio) < 0.5
                       && std::abs(p.Valore(1) - member->altezzaTelaio) < 0.5;
            };
            // Whether a writable sheet fits the line has to be known before the loop below starts,
            // since that decides whether the other sheets are dropped or kept.
            bool matched = false;
            for (const CQuotaLamiera &p : sheets)
                matched = matched || (p.Pezzi() > 0 && !sheetless(p) && isMember(p));
            for (int k = 0; k < sheets.size(); ++k) {
                const CQuotaLamiera &p = sheets.at(k);
                if (!(p.Pezzi() > 0) || sheetless(p) || (matched && !isMember(p)))
                    continue;
                // A matched sheet takes the line's count over its own: with 2 pieces on the sheet
                // and 6 on the line, 6 are ordered.
                const int count = matched && member->nPezzi > 0 ? member->nPezzi : int(p.Pezzi());
                const QString partFile = prefix.arg(line) + u.MakeFileNameSafe(p.nome) + QStringLiteral(".dxf");
                writePart(run, makeSheetCode(quint32(k)), partFile, QFileInfo(partFile).completeBaseName(),
                          SheetMaterialName(p.valore11), p.valore12, count);
                // The line's count already covers the whole line, so a second sheet of the same
                // size would order it twice.
                if (matched)
                    break;
            }
            return;
        } else if (QTreeWidgetItem *root = item->parent()->parent(); root && CFoldersTree::codeOf(root) == 2222) {
            // A drip tray's sheet: its own part, of the tray material and
            // the sheet's thickness, as many as the price cuts.
            if (!placeTraySheet(u, code))
                return;
            // The high half of the code is the tray sheet's index, which placeTraySheet has just
            // accepted. File names count from 1, so index 2 gives BAC3_. The item's own code is
            // also the one drawn.
            const int f = int(code >> 16);
            const CQuotaLamiera &p = m_traySheets.at(f);
            file = QStringLiteral("BAC%1_%2.dxf").arg(f + 1).arg(u.MakeFileNameSafe(p.nome));
            material = SheetMaterialName(p.valore11);
            thickness = p.valore12;
            quantity = std::max(1, int(p.Pezzi()));
        } else {
            CBaseSect *s = u.GetSezione(int(code >> 16));
            // A section sheet's code holds the section's index in the high half and the sheet's
            // index in the low half: 2 * 65536 + 5 is sheet 5 of section 2. Both are checked
            // before use, and a code that fits nothing writes no file.
            const int c = int(code & 0xffffu);
            if (!s || c >= s->m_aLamiere.size())
                return;
            const CQuotaLamiera &p = s->m_aLamiere.at(c);
            if (p.tipo == 7 || sheetless(p))
                return;
            const QString hooked = u.GetLamBarText3(code);
            if (hooked.compare(QStringLiteral("NODRAW"), Qt::CaseInsensitive) == 0)
                return;
            // A name from the hook replaces the sheet's own, and either one goes through
            // MakeFileNameSafe before it becomes part of a path.
            const QString name = u.MakeFileNameSafe(hooked.isEmpty() ? p.nome : hooked);
            file = QStringLiteral("Sez%1_%2.dxf").arg(s->m_nPosizione).arg(name);
            material = SheetMaterialName(p.valore11);
            thickness = p.valore12;
            quantity = std::max(1, int(p.Pezzi()));
        }
        job = QFileInfo(file).completeBaseName();
    } else {
        const quint32 h = code >> 16;
        const quint32 w = h < 10000 ? h + 10000 : h;
        const int line = int(w < 10500 ? w - 10000 : w - 10500);
        const bool outer = (code & 0xffffu) == 10000;
        if (line < 0 || line >= u.m_elencoPannelliArray.size())
            return;
        const PannelliDim &panel = u.m_elencoPannelliArray.at(line);
        // The panel-file hook may name the file, a subfolder and a quantity.
        QString subfolder;
        int hookedQuantity = 0;
        const QString hooked = u.GetLamBarText4(line, outer, &subfolder, &hookedQuantity);
        if (!subfolder.isEmpty()) {
            const QString sub = QDir(run.base).filePath(subfolder);
            // If the subfolder neither exists nor can be made, folder stays empty and writePart
            // uses the job folder, so the panel is still exported.
            if (QFileInfo(sub).isDir() || QDir().mkpath(sub)) {
                folder = sub + QLatin1Char('/');
                if (scriviOrdini && run.ordersFolder != folder) {
                    run.orders.open(folder);
                    run.ordersFolder = folder;
                }
            }
        }
        file = hooked.isEmpty() ? QStringLiteral("PANN%1").arg(run.panelNumber)
                                      + (outer ? QStringLiteral("_E.DXF") : QStringLiteral("_I.DXF"))
                                : hooked;
        // The number moves on after the inner sheet, so an outer sheet followed by its inner one
        // share it: PANN1_E.DXF, PANN1_I.DXF, then PANN2_E.DXF. This relies on the outer sheet
        // coming first in the tree. A hooked name uses up a number too.
        if (!outer)
            ++run.panelNumber;
        job = file;
        const int m = outer ? u.MatEsterno : u.MatInterno;
        material = SheetMaterialName(m);
        thickness = u.GetParametroSerie(outer ? u.SpessViteria : u.SpessViteriaInt, 0);
        // A hooked quantity of 0 or less means the hook gave none, and the panel's own count
        // holds.
        quantity = hookedQuantity > 0 ? hookedQuantity : panel.numero;
        // Computes the panel's sheets into the unit's sheet list, so it must stay right before
        // writePart: anything that rebuilds the list in between would change what is drawn.
        drawCode = panelSheetCode(u, code);
    }
    writePart(run, drawCode, file, job, material, thickness, quantity, folder);
}

void CWorkspaceLamBar::step(ExportRun &run)
{
    ++m_progressSteps;
    // The value is held at the maximum because QProgressBar ignores values beyond its range.
    // m_progressSteps itself keeps counting.
    if (run.progress)
        run.progress->setValue(std::min(run.progress->maximum(), m_progressSteps));
}

// Writes one part in a fixed order: DXF file, then job file, then the line in ORDERS.MRP. A
// failure ends the sequence, so the order list does not name a part whose files are missing.
void CWorkspaceLamBar::writePart(ExportRun &run, quint32 drawCode, const QString &file, QString job,
                                 const QString &material, double thickness, int quantity, const QString &folder)
{
    COffer &u = *offer();
    CProduzioneDwgView &view = *m_frame->drawingView();
    // Panel jobs arrive as whole file names and lose their extension here, in any letter case:
    // PANN1_E.DXF becomes PANN1_E. Jobs that already lack it pass unchanged.
    const qsizetype dot = job.indexOf(QStringLiteral(".dxf"), 0, Qt::CaseInsensitive);
    if (dot >= 0)
        job = job.left(dot);
    const QString path = QDir(folder.isEmpty() ? run.base : folder).filePath(file);
    // The part shown, then written.
    view.DrawSheetDetail(drawCode, true);
    COffer::IgnoreText(path);
    QString error;
    if (!WriteSheetPartFile(view, drawCode, path, &error)) {
        m_skipped << file + QStringLiteral(": ") + error;
        return;
    }
    // Counted as exported once the DXF file exists. If the job file then fails, the part is in
    // m_exported and the job file's path in m_skipped.
    m_exported << path;
    if (!scriviOrdini)
        return;
    if (!WriteSheetJobFile(SheetJobFilePath(path), material, thickness, u.GetHeaderText())) {
        m_skipped << SheetJobFilePath(path);
        return;
    }
    // The quantity is multiplied by NMACCHINE, taken as at least 1: 4 pieces with NMACCHINE 3
    // order 12, and with 0 they still order 4.
    run.orders.append(job, material, thickness, quantity * std::max<int>(1, u.NMACCHINE));
}

// Reads the parts' data without drawing them and writes a line for each. It returns false with
// m_listFile empty when the file cannot be opened, and false with m_listFile set when the list
// broke off at an unreadable part.
bool CWorkspaceLamBar::WriteTextList(CFoldersTree *tree)
{
    m_listFile.clear();
    m_listIncomplete.clear();
    COffer *u = offer();
    if (!u || !tree)
        return false;
    // <base><job>/<job><title>.txt, in the base itself when the job folder
    // cannot be made.
    const QString base = SheetBaseFolder(u->GetLamBarText2());
    const QString job = SheetJobFolderName(*u);
    const QString title = tree == m_casing ? UserText(110110, QStringLiteral("Pannelli"))
                                           : UserText(110120, QStringLiteral("Sezioni"));
    const QString folder = QDir(base).filePath(job);
    const bool made = QFileInfo(folder).isDir() || QDir().mkpath(folder);
    const QString path = made ? QDir(folder).filePath(job + title + QStringLiteral(".txt"))
                              : QDir(SheetBaseFolder()).filePath(job + title + QStringLiteral(".txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qv::LogFailureDetail(QStringLiteral("sheet-metal list ") + path, file.errorString());
        qv::MessageBox(UserText(3513000, QStringLiteral("impossibile export info lamierati")) + QLatin1Char('\n')
                           + qv::FileNotWrittenText(QDir::toNativeSeparators(path)),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_listFile = path;
    ExportRun run;
    QProgressBar progress;
    progress.setObjectName(QStringLiteral("SheetListProgress"));
    progress.setRange(0, std::max<int>(1, tree->numeroNodi));
    m_progressRange = tree->numeroNodi;
    m_progressSteps = 0;
    m_frame->statusBar()->insertWidget(0, &progress, 1);
    progress.show();
    run.progress = &progress;
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (CFoldersTree::codeOf(tree->topLevelItem(i)) != 5555) // the modules' walls are no parts
            walk(tree->topLevelItem(i), items);
    for (QTreeWidgetItem *item : std::as_const(items)) {
        QTreeWidgetItem *group = item->parent();
        if (item->childCount() > 0)
            step(run);
        // Groups with codes from 1000 up are left out, so the base-frame and roof lines under 5656
        // and 5858 are exported as DXF files but do not appear in this list.
        if (!group || CFoldersTree::codeOf(group) >= 1000)
            continue;
        const quint32 code = CFoldersTree::codeOf(item);
        // The low half tells the kind of part: below 10000 a section sheet, 10000 to 19999 a panel
        // sheet, from 20000 a tray sheet. For a tray both halves must agree, so index 2 needs the
        // low half 20002.
        const quint32 lo = code & 0xffffu, hi = code >> 16;
        CQuotaLamiera part;
        bool found = false;
        if (lo < 10000) {
            if (item->childCount() > 0 || code == 9988)
                continue;
            CBaseSect *s = u->GetSezione(int(hi));
            if (!s || int(lo) >= s->m_aLamiere.size())
                continue;
            part = s->m_aLamiere.at(int(lo));
            found = true;
        } else if (lo > 19999) {
            // A tray sheet, from the pane's own list.
            if (lo == hi + 20000 && int(hi) < m_traySheets.size()) {
                part = m_traySheets.at(int(hi));
                found = true;
            }
        } else {
            // A panel sheet: the sheet the panels rule computes for it.
            const quint32 drawn = panelSheetCode(*u, code);
            // Low half 10000 is sheet 0 of the list just computed, 10001 sheet 1. A code below
            // 10000 gives a negative k and counts as not found. The sheet is copied, since the
            // next panel computes the list anew.
            const int k = int(drawn & 0xffffu) - 10000;
            if (k >= 0 && k < u->m_lamiere.size()) {
                part = u->m_lamiere.at(k);
                found = true;
            }
        }
        // Steps before the found test, so a part without data still moves the bar.
        step(run);
        if (!found)
            continue;
        QString line;
        if (!qv::production::SheetPartListLine(part, &line)) {
            // A part that cannot be read ends the list; the message says so.
            m_listIncomplete = part.nome.isEmpty() ? item->text(0) : part.nome;
            break;
        }
        // The file is open without the Text flag, so the line end is written out here and reaches
        // the disk as given on every platform.
        file.write(line.toUtf8() + "\r\n");
    }
    file.close();
    m_frame->statusBar()->removeWidget(&progress);
    const QString where = QDir::toNativeSeparators(path);
    // The text comes from the language table and may lack the %1 mark; the path is then added at
    // the end, so the user sees it either way. The incomplete-list message below treats the part's
    // name alike.
    const QString done = UserText(110220, QStringLiteral("Elenco lamierati scritto in %1"));
    QString text = done.contains(QLatin1String("%1")) ? QString(done).replace(QLatin1String("%1"), where)
                                                      : done + QLatin1Char(' ') + where;
    if (!m_listIncomplete.isEmpty()) {
        const QString incomplete =
            UserText(3513001, QStringLiteral("Elenco incompleto: impossibile leggere il lamierato %1"));
        text += QLatin1Char('\n')
                + (incomplete.contains(QLatin1String("%1")) ? QString(incomplete).replace(QLatin1String("%1"), m_listIncomplete)
                                                             : incomplete + QLatin1Char(' ') + m_listIncomplete);
    }
    qv::MessageBox(text, qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
    return m_listIncomplete.isEmpty();
}
