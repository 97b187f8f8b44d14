// The export of the sheet-metal pane's trees: one DXF file per part in the
// unit's job folder and, with the job-list switch, the cutting machine's
// job files and ORDERS.MRP.

#include "app/WorkspaceLamBar.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "platform/MessageBox.h"
#include "production/SheetExport.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

using namespace qv::production;

class ExportRun {
public:
    QString base;
    OrdersFile orders;
    int panelNumber = 1;
};

namespace {

quint32 makeSheetCode(quint32 sheet) { return (sheet << 16) | 20000u; }

// Every item of the tree in walk order (depth first), the modules root's
// branch left out.
void walk(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &out)
{
    out << item;
    for (int i = 0; i < item->childCount(); ++i)
        walk(item->child(i), out);
}

} // namespace

bool CWorkspaceLamBar::ExportBothTrees(bool clean)
{
    const int kept = m_tabs->currentIndex();
    m_tabs->setCurrentWidget(m_casing);
    const bool a = ExportTree(m_casing, clean);
    bool b = true;
    if (!alberoNonCaricato && m_tabs->indexOf(m_sections) >= 0) {
        m_tabs->setCurrentWidget(m_sections);
        const QStringList exported = m_exported, skipped = m_skipped;
        b = ExportTree(m_sections, false);
        m_exported = exported + m_exported;
        m_skipped = skipped + m_skipped;
    }
    m_tabs->setCurrentIndex(kept);
    return a && b;
}

bool CWorkspaceLamBar::ExportTree(CFoldersTree *tree, bool clean)
{
    m_exported.clear();
    m_skipped.clear();
    COffer *u = offer();
    CProduzioneDwgView *view = m_frame->drawingView();
    if (!u || !view || tree->topLevelItemCount() == 0)
        return false;
    ExportRun run;
    const QString base = m_baseFolder.isEmpty() ? SheetBaseFolder() : m_baseFolder;
    QDir().mkpath(base);
    if (!PrepareSheetJobFolder(*u, base, clean, &run.base) && clean) {
        // The job folder could not be made: nothing is cleaned, the parts
        // go to the base folder.
    }
    m_jobFolder = run.base;
    if (scriviOrdini)
        run.orders.open(run.base);
    tree->inEsportazione = true;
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
        const bool part = (g < 1000 && code != 9988 && code != 4444 && item->childCount() == 0) || g == 5656
                          || g == 5858;
        if (part)
            processPart(tree, item, run);
    }
    run.orders.close();
    tree->inEsportazione = false;
    if (!m_skipped.isEmpty())
        qv::MessageBox(UserText(3495020, QStringLiteral("Impossibile scrivere i file di questi lamierati:"))
                           + QLatin1Char('\n') + m_skipped.join(QLatin1Char('\n')),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
    return !m_exported.isEmpty();
}

void CWorkspaceLamBar::processPart(CFoldersTree *tree, QTreeWidgetItem *item, ExportRun &run)
{
    COffer &u = *offer();
    const quint32 code = CFoldersTree::codeOf(item);
    const quint32 g = CFoldersTree::codeOf(item->parent());
    QString file, job, material;
    double thickness = 0;
    int quantity = 1;
    quint32 drawCode = code;
    if (tree == m_sections || g == 5656 || g == 5858) {
        if (g == 5656 || g == 5858) {
            // A base-frame or roof line: each of its sheets with a quantity
            // is a part of its own.
            if (!ComputeLineSheets(u, code))
                return;
            const QString prefix = g == 5656 ? QStringLiteral("BAS%1_") : QStringLiteral("COP%1_");
            const int line = int(code) - (g == 5656 ? 8999 : 9499);
            const QList<CQuotaLamiera> sheets = u.m_lamiere;
            for (int k = 0; k < sheets.size(); ++k) {
                const CQuotaLamiera &p = sheets.at(k);
                if (!(p.Pezzi() > 0))
                    continue;
                const QString partFile = prefix.arg(line) + u.MakeFileNameSafe(p.nome) + QStringLiteral(".dxf");
                writePart(run, makeSheetCode(quint32(k)), partFile, QFileInfo(partFile).completeBaseName(),
                          SheetMaterialName(p.valore11), p.valore12, int(p.Pezzi()));
            }
            return;
        } else {
            CBaseSect *s = u.GetSezione(int(code >> 16));
            const int c = int(code & 0xffffu);
            if (!s || c >= s->m_aLamiere.size())
                return;
            const CQuotaLamiera &p = s->m_aLamiere.at(c);
            if (p.tipo == 7)
                return;
            file = QStringLiteral("Sez%1_%2.dxf").arg(s->m_nPosizione).arg(u.MakeFileNameSafe(p.nome));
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
        file = QStringLiteral("PANN%1").arg(run.panelNumber) + (outer ? QStringLiteral("_E.DXF") : QStringLiteral("_I.DXF"));
        if (!outer)
            ++run.panelNumber;
        job = file;
        const int m = outer ? u.MatEsterno : u.MatInterno;
        material = SheetMaterialName(m);
        thickness = u.GetParametroSerie(outer ? u.SpessViteria : u.SpessViteriaInt, 0);
        quantity = panel.numero;
        drawCode = panelSheetCode(u, code);
    }
    writePart(run, drawCode, file, job, material, thickness, quantity);
}

void CWorkspaceLamBar::writePart(ExportRun &run, quint32 drawCode, const QString &file, QString job,
                                 const QString &material, double thickness, int quantity)
{
    COffer &u = *offer();
    CProduzioneDwgView &view = *m_frame->drawingView();
    const qsizetype dot = job.indexOf(QStringLiteral(".dxf"), 0, Qt::CaseInsensitive);
    if (dot >= 0)
        job = job.left(dot);
    const QString path = QDir(run.base).filePath(file);
    // The part shown, then written.
    view.DrawSheetDetail(drawCode, true);
    COffer::IgnoreText(path);
    QString error;
    if (!WriteSheetPartFile(view, drawCode, path, &error)) {
        m_skipped << file + QStringLiteral(": ") + error;
        return;
    }
    m_exported << path;
    if (!scriviOrdini)
        return;
    if (!WriteSheetJobFile(SheetJobFilePath(path), material, thickness, QString())) {
        m_skipped << SheetJobFilePath(path);
        return;
    }
    run.orders.append(job, material, thickness, quantity * std::max<int>(1, u.NMACCHINE));
}
