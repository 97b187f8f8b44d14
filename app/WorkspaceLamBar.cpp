// The sheet-metal pane of production mode (see WorkspaceLamBar.h).

#include "app/WorkspaceLamBar.h"

#include "app/MainFrame.h"
#include "cad/CadModel.h"
#include "platform/ComError.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/CasingRecords.h"
#include "offer/ModuleParts.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "production/SheetExport.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/framework/BaseSect.h"

#include <QAction>
#include <QHeaderView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString T(int id, const char *fallback) { return UserText(id, QString::fromUtf8(fallback)); }

quint32 makeCode(quint32 hi, quint32 lo) { return (hi << 16) | (lo & 0xffffu); }

// The material text of a material code (the unit's materials of the panel
// lines use 5 x m from code 7 on).
QString materialText(int m, bool panelRule)
{
    // No material (0 or less) has no name: text 110130 is the drip trays' caption.
    if (m <= 0)
        return QString();
    const int id = panelRule && m >= 7 ? 110130 + 5 * m : 110130 + 10 * m;
    return UserText(id, QString());
}

QString trimmed2(double v) { return FormatTrimmedNumber(v, 2); }

// A counted item that its value formulas give no developed size: nothing to
// draw or cut.
bool isSheetless(const CQuotaLamiera &p) { return p.tipo == 1 && !(p.Valore(0) > 0 && p.Valore(1) > 0); }

// The CAD engine's error as the automation server reports it: its code (an
// HRESULT) and the system's text for it.
std::pair<quint32, QString> comError(const qv::cad::CadError &e)
{
    using qv::cad::CadError;
    switch (e.code()) {
    case CadError::InvalidPointer: return {0x80004003u, QStringLiteral("Invalid pointer")};
    case CadError::NotFound: return {0x80020006u, QStringLiteral("Unknown name")};
    case CadError::BadArgument: return {0x80070057u, QStringLiteral("The parameter is incorrect")};
    case CadError::FileError: return {0x80030003u, QStringLiteral("The system cannot find the path specified")};
    case CadError::Unsupported: return {0x80004001u, QStringLiteral("Not implemented")};
    default: return {0x80004005u, QStringLiteral("Unspecified error")};
    }
}

} // namespace

DripTrayPieces CutDripTray(double L, double P, double maxL, double maxP)
{
    DripTrayPieces t;
    if (!(L >= 1) || !(P >= 1) || !(maxL > 0) || !(maxP > 0))
        return t;
    t.alongLength = int((L - 40) / maxL + 1);
    t.length = (L - 40) / t.alongLength;
    t.acrossDepth = int(P) / int(maxP) + 1;
    t.depth = P / t.acrossDepth;
    t.count = t.alongLength * t.acrossDepth;
    return t;
}

// ---- the tree ---------------------------------------------------------------------------

CFoldersTree::CFoldersTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Names are shown whole: a name wider than the pane scrolls.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
}

QTreeWidgetItem *CFoldersTree::insert(QTreeWidgetItem *parent, const QString &text, quint32 code, int image)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, code);
    item->setData(0, Qt::UserRole + 1, image);
    ++numeroNodi;
    return item;
}

quint32 CFoldersTree::codeOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toUInt() : 0u;
}

void CFoldersTree::clearAll()
{
    const QSignalBlocker block(this);
    clearSelection();
    clear();
    numeroNodi = 0;
}

// ---- the pane ---------------------------------------------------------------------------

CWorkspaceLamBar::CWorkspaceLamBar(CMainFrame *frame) : QDockWidget(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("SheetMetalPane"));
    setWindowTitle(T(3495010, "Lamierati"));
    alberoNonCaricato = GetOptionValue(QStringLiteral("ALBEROLAMIERATI")) != 0;
    // The tool bar shows the options command only; the text list stays
    // disabled as it always is.
    auto *exportAction = new QAction(T(3495011, "Esporta lamierati"), this);
    exportAction->setData(32872);
    connect(exportAction, &QAction::triggered, this, [this] {
        buildBody();
        auto *tree = m_tabs->currentWidget() == m_sections && !alberoNonCaricato ? m_sections : m_casing;
        ExportTree(tree);
    });
    auto *listAction = new QAction(T(3495012, "Elenco lamierati"), this);
    listAction->setData(32873);
    listAction->setEnabled(false);
    m_listAction = listAction;
    connect(listAction, &QAction::triggered, this, [this] {
        buildBody();
        WriteTextList(m_tabs->currentWidget() == m_sections && !alberoNonCaricato ? m_sections : m_casing);
    });
    m_optionsAction = new QAction(T(3495013, "Opzioni lamierati"), this);
    m_optionsAction->setData(32874);
    addAction(exportAction);
    addAction(listAction);
    const bool reduced = GetOptionValue(QStringLiteral("CADRIDOTTO")) == 1;
    exportAction->setEnabled(!reduced);
    m_optionsAction->setEnabled(!reduced);
    connect(m_optionsAction, &QAction::triggered, this, [this] {
        if (QAction *a = m_frame->action(32874))
            a->trigger();
    });
}

CWorkspaceLamBar &CWorkspaceLamBar::body() const
{
    auto &pane = const_cast<CWorkspaceLamBar &>(*this);
    pane.buildBody();
    return pane;
}

void CWorkspaceLamBar::buildBody()
{
    if (m_tabs)
        return;
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new CPaneToolBar(body);
    m_toolBar->setObjectName(QStringLiteral("SheetMetalToolBar"));
    m_tabs = new QTabWidget(body);
    m_tabs->setTabPosition(QTabWidget::South);
    m_sections = new CFoldersTree(m_tabs);
    m_sections->setObjectName(QStringLiteral("SectionsTree"));
    m_casing = new CFoldersTree(m_tabs);
    m_casing->setObjectName(QStringLiteral("CasingTree"));
    m_tabs->addTab(m_sections, T(110210, "Sezioni"));
    m_tabs->addTab(m_casing, T(110200, "Struttura"));
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tabs);
    setWidget(body);
    m_tabs->setCurrentIndex(1);
    if (GetOptionValue(QStringLiteral("ALBEROLAMIERATI")) == 1)
        m_tabs->removeTab(0);
    m_toolBar->addAction(m_optionsAction);
    for (CFoldersTree *tree : {m_sections, m_casing}) {
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree] { OnSelectionChanged(tree); });
        connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
            OnRightClick(tree, tree->itemAt(pos), tree->viewport()->mapToGlobal(pos));
        });
    }
}

void CWorkspaceLamBar::showEvent(QShowEvent *e)
{
    buildBody();
    QDockWidget::showEvent(e);
}

COffer *CWorkspaceLamBar::offer() const { return m_frame ? m_frame->offer() : nullptr; }

bool CWorkspaceLamBar::event(QEvent *e)
{
    if (qv::ProgramMessageEvent::isProgramMessage(e)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(e);
        if (m->message() == OWNMSG_WINDOWS_REFRESHVIEW) {
            Rebuild(m->wParam(), m->lParam());
            m->setResult(-1);
            return true;
        }
    }
    return QDockWidget::event(e);
}

void CWorkspaceLamBar::Rebuild(quintptr wParam, qintptr lParam)
{
    buildBody();
    if (!alberoNonCaricato && (wParam != 1 || lParam == 1))
        Fill(1);
    Fill(2);
}

int CWorkspaceLamBar::WidthForNames() const
{
    body();
    int widest = 0;
    for (const CFoldersTree *tree : {m_sections, m_casing}) {
        const QFontMetrics metrics(tree->font());
        // Every item by its depth; collapsed branches count too.
        QList<QPair<const QTreeWidgetItem *, int>> todo;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            todo.append({tree->topLevelItem(i), 1});
        while (!todo.isEmpty()) {
            const auto [item, depth] = todo.takeLast();
            widest = std::max(widest, depth * tree->indentation() + metrics.horizontalAdvance(item->text(0)));
            for (int c = 0; c < item->childCount(); ++c)
                todo.append({item->child(c), depth + 1});
        }
    }
    const int scroll = m_casing->verticalScrollBar()->sizeHint().width();
    return widest + scroll + 2 * m_casing->frameWidth() + 24;
}

void CWorkspaceLamBar::Fill(int kind)
{
    buildBody();
    COffer *u = offer();
    if (!u)
        return;
    CFoldersTree *tree = kind == 1 ? m_sections : m_casing;
    tree->clearAll();
    const QSignalBlocker block(tree);
    if (kind == 2)
        fillCasing(*u);
    else
        fillSections(*u);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->childCount() > 0)
            tree->topLevelItem(i)->setExpanded(true);
}

namespace {

// The base-frame lines (m_basamento) of every module as the base-frame cost
// builds them, priced or not; the weights, times, summaries and structure
// rows of the price stay as they were.
void computeBaseFrameLines(COffer &u)
{
    const QList<infoPannelliSezione> modules = u.m_moduli;
    const QList<double> weights = u.m_componentWeights;
    const QList<infoCompStrut> components = u.m_componentiStruttura;
    const double structureTime = u.m_structureTime, baseLength = u.m_lunghezzaBasamenti;
    const qint16 selected = u.m_moduloSelezionato;
    const bool summaryOff = u.m_bRiepilogoSpento;
    u.m_moduloSelezionato = -1;
    u.m_bRiepilogoSpento = true;
    u.CalcCostoBasamento(nullptr, nullptr, nullptr, false);
    u.m_moduli = modules;
    u.m_componentWeights = weights;
    u.m_componentiStruttura = components;
    u.m_structureTime = structureTime;
    u.m_lunghezzaBasamenti = baseLength;
    u.m_moduloSelezionato = selected;
    u.m_bRiepilogoSpento = summaryOff;
}

} // namespace

void CWorkspaceLamBar::fillCasing(COffer &u)
{
    CFoldersTree *t = m_casing;
    QTreeWidgetItem *panels = t->insert(nullptr, T(110110, "Pannelli"), 1111, 19);
    int total = 0;
    const double outerThickness = u.GetParametroSerie(u.SpessViteria, 0);
    m_lastFilter.clear();
    for (int j = 0; j < u.m_elencoPannelliArray.size(); ++j) {
        const PannelliDim line = u.m_elencoPannelliArray.at(j);
        total += line.numero;
        // The sheets of the panel, at the end of the unit's sheet list.
        const int first = int(u.m_lamiere.size());
        const QString filter = u.GetCodicePannello(j, -1);
        QList<CQuotaLamiera> sheets;
        u.CalcLamieratiSezione(nullptr, 10000, true, filter, &sheets);
        u.m_pannelloListaCorrente = qint16(j);
        u.CalcLamiera(nullptr, -1, &sheets);
        u.m_lamiere.append(sheets);
        const QString inner = materialText(u.MatInterno, true), outer = materialText(u.MatEsterno, true);
        const double ins = line.isolamento > 0 ? line.isolamento : u.Isolante;
        const QString insulation = UserText(110135 + 10 * int(ins), QString());
        QString label;
        if (outerThickness == 0) {
            label = QStringLiteral("N°%1 %2 x %3 mm - %4 %5 (%6 x %7 mm)")
                        .arg(line.numero)
                        .arg(trimmed2(line.luceX), trimmed2(line.luceY), inner, outer, trimmed2(line.x),
                             trimmed2(line.y));
        } else {
            const double te = line.spessoreLamEsterno > 0 ? line.spessoreLamEsterno : outerThickness;
            const double ti = line.spessoreLamInterno > 0 ? line.spessoreLamInterno
                                                          : u.GetParametroSerie(u.SpessViteriaInt, 0);
            label = QStringLiteral("N°%1 %2 x %3 mm - %4 %5 %6 %7 %8 (%9 x %10 mm)")
                        .arg(line.numero)
                        .arg(trimmed2(line.luceX), trimmed2(line.luceY), inner,
                             QStringLiteral("%1/10").arg(std::lround(te * 10)), outer,
                             QStringLiteral("%1/10").arg(std::lround(ti * 10)), insulation, trimmed2(line.x),
                             trimmed2(line.y));
        }
        const int image = line.tipoPannello && !line.bDoor ? 22 : line.tipoPannello ? 19 : line.bDoor ? 21 : 20;
        QTreeWidgetItem *item = t->insert(panels, label, quint32(j), image);
        for (const PannelloLabel &f : line.etichette)
            t->insert(item, QStringLiteral("%1 N°%2").arg(f.testo).arg(f.codice), 9988, 22);
        for (int as = 0; as < 2 && first + as < u.m_lamiere.size(); ++as) {
            const CQuotaLamiera &s = u.m_lamiere.at(first + as);
            const quint32 hi = quint32(j + 500 * as + 10000 * line.tipoPannello);
            t->insert(item, QString::asprintf("%.1f x %.1f - %.0f/10", s.dim1, s.dim2, s.valore12 * 10),
                      makeCode(hi, quint32(10000 + as)), 20);
        }
        if (!line.lavorazioni.isEmpty()) {
            QTreeWidgetItem *group = t->insert(item, T(110132, "Lavorazioni"), 4444, 19);
            for (int k = 0; k < line.lavorazioni.size(); ++k) {
                const lavPann &m = line.lavorazioni.at(k);
                t->insert(group,
                          QString::asprintf("%s - %.1f mm x %.1f mm - PosX: %.1f mm PosY: %.1f mm",
                                            qPrintable(T(110135, "Foro")), double(m.v6), double(m.v7), m.d3, m.d4),
                          quint32(8000 + k), 20);
            }
        }
    }
    panels->setText(0, QStringLiteral("%1 N°%2").arg(panels->text(0)).arg(total));
    // The transport modules and their walls.
    if (!u.m_moduli.isEmpty()) {
        QTreeWidgetItem *modules = t->insert(nullptr, T(110118, "Moduli"), 5555, 19);
        const int n = int(u.m_moduli.size());
        for (int b = 0; b < n; ++b) {
            const infoPannelliSezione &M = u.m_moduli.at(b);
            const bool technical = u.GetNumVaniTecnici() > 0 && b >= n - u.GetNumVaniTecnici();
            const double off = M.offsetProfilo > -1 ? M.offsetProfilo : u.GetProfileOffset();
            const QString name = technical ? QStringLiteral("%1 %2 (VT)").arg(T(110115, "Modulo")).arg(b + 1)
                                           : QStringLiteral("%1 %2").arg(T(110115, "Modulo")).arg(b + 1);
            const QString what = M.superiore ? T(31070, "Superiore") : T(31080, "Inferiore");
            QTreeWidgetItem *module = t->insert(
                modules,
                name + QLatin1Char(' ')
                    + QString::asprintf("%s L=%s mm X=%.0f Y=%.0f", qPrintable(what),
                                        qPrintable(FormatTrimmedNumber(M.lunghezza + 2 * off, 1)), M.posX, M.posY),
                quint32(b), 20);
            for (int e = 0; e < M.pareti.size(); ++e) {
                if (e < 6 && !M.pareteAttiva[e])
                    continue;
                const QString face = QStringLiteral("%1%2").arg(b + 1).arg(QChar(ushort('A' + e)));
                const infoPareteSezione &wall = M.pareti.at(e);
                for (const PannelliDim &line : std::as_const(u.m_elencoPannelliArray)) {
                    for (const PannelloLabel &f : line.etichette) {
                        if (f.testo != face)
                            continue;
                        QTreeWidgetItem *faceItem = t->insert(module,
                                  QStringLiteral("%1 N°%2 %3 x %4 mm ")
                                      .arg(QChar(ushort('A' + e)))
                                      .arg(f.codice)
                                      .arg(trimmed2(line.luceX), trimmed2(line.luceY)),
                                  0, 22);
                        // The computed panels of this wall the line counts
                        // (module x 1000 + wall x 100 + panel), by the label
                        // the drawing writes on each.
                        for (const qint32 id : line.interi) {
                            const int k = id % 100;
                            if (id / 1000 != b || (id / 100) % 10 != e || k >= wall.pannelli.size()
                                || PannelloCol::BEMPTY(wall.pannelli.at(k)))
                                continue;
                            t->insert(faceItem, PannelloLabel::Faccia(b, e) + QString::number(k + 1), 5557, 22);
                        }
                    }
                }
            }
        }
    }
    if (u.IsCadRidotto()) {
        // The lines as the modules' base pieces give them now, priced or
        // not: a stored layout, loaded, has already set those pieces.
        computeBaseFrameLines(u);
        QTreeWidgetItem *root = t->insert(nullptr, T(110125, "Basamento"), 5656, 0);
        for (int b = 0; b < u.m_basamento.size(); ++b) {
            const BasamentoInfo &B = u.m_basamento.at(b);
            t->insert(root,
                      QString::asprintf("N° %d L = %.0f H = %.0f %s (ID = %d)", B.nPezzi, B.larghezzaTelaio,
                                        B.altezzaTelaio, B.rinforzo ? "R" : B.suBase ? "T" : "L", b + 1),
                      quint32(9000 + b), 24);
        }
    }
    if (u.IsCoperturaConLamieraB()) {
        QTreeWidgetItem *root = t->insert(nullptr, T(700020, "Copertura"), 5858, 0);
        for (int b = 0; b < u.m_copertura.size(); ++b) {
            const CoperturaInfo &C = u.m_copertura.at(b);
            t->insert(root,
                      QString::asprintf("N° %d L = %.0f H = %.0f - %d", C.interi[0], C.valoriA[0], C.valoriA[1],
                                        C.interi[1]),
                      quint32(9500 + b), 24);
        }
    }
}

void CWorkspaceLamBar::fillSections(COffer &u)
{
    CFoldersTree *t = m_sections;
    u.m_lamiere.clear();
    m_traySheets.clear();
    // The drip trays' pieces and their sheets: one summary a tray of the
    // unit's modules (the price takes them the same way; a unit not priced
    // has them here), each sheet computed for its own tray.
    QTreeWidgetItem *trays = nullptr;
    for (const qv::DripTray &d : qv::DripTraysOf(u)) {
        const DripTrayPieces tray = CutDripTray(d.length, d.depth, u.m_maxLenBacinella, u.m_maxProfBacinella);
        if (tray.count <= 0)
            continue;
        if (!trays)
            trays = t->insert(nullptr, T(110130, "Bacinelle"), 2222, 18);
        qv::UseDripTray(u, d);
        QList<CQuotaLamiera> sheets;
        u.CalcLamieratiSezione(nullptr, 20000, true, u.DripTraySheetCode(), &sheets);
        for (qsizetype i = sheets.size() - 1; i >= 0; --i)
            if (!COffer::IsDripTraySheetCode(sheets.at(i).nome))
                sheets.removeAt(i);
        if (sheets.isEmpty())
            continue;
        QList<CQuotaLamiera> sheet{sheets.last()};
        u.CalcLamiera(nullptr, 0, &sheet);
        m_traySheets.append(sheet.first());
        const int f = int(m_traySheets.size()) - 1;
        QTreeWidgetItem *summary =
            t->insert(trays,
                      QString::asprintf("N°%d %.0f x %.0f mm - %s", tray.count, tray.length, tray.depth,
                                        qPrintable(materialText(u.matBacinella, false))),
                      0, 20);
        // The sheets as the price cuts and weighs them: a sheet higher than
        // the largest is two of half the height, and the count says so.
        const CQuotaLamiera &s = m_traySheets.at(f);
        t->insert(summary, QString::asprintf("N°%.0f %.1f x %.1f", s.Pezzi(), s.dim1, s.dim2),
                  makeCode(quint32(f), quint32(f + 20000)), 20);
    }
    // The unit's own tray again, the longest, as the formulas read it.
    if (!u.m_moduli.isEmpty())
        u.SetDripTray();
    QTreeWidgetItem *root = t->insert(nullptr, T(110120, "Sezioni"), 3333, 18);
    for (int b = 0; b < u.GetNumSezioni(); ++b) {
        CBaseSect *s = u.GetSezione(b);
        if (!s)
            continue;
        // The section by its short code, or its name when it has none.
        QString shortCode;
        s->GetShortCode(shortCode);
        if (shortCode.trimmed().isEmpty())
            shortCode = CBaseSect::GetTypeName(s, 0);
        QTreeWidgetItem *item = t->insert(root, QStringLiteral("%1 %2").arg(b + 1).arg(shortCode), quint32(b), 20);
        // The parts as the unit's price computed them (with the unit's
        // sheet codes resolved); a part not computed is not listed. A
        // catalogue unit's price does not size its sections' parts: they are
        // computed here, as its sheet bill computes them.
        if (u.m_bCatalogo)
            s->CalcCarpenteria();
        for (int c = 0; c < s->m_aLamiere.size(); ++c) {
            const CQuotaLamiera &p = s->m_aLamiere.at(c);
            if (!(p.Pezzi() > 0) || p.tipo == 3 || p.valori.size() < 20)
                continue;
            QString label;
            // A counted item without a sheet (a separator, a junction) is
            // named by its count and name only.
            if (p.tipo == 7 || isSheetless(p)) {
                label = QString::asprintf("N°%.0f %s", p.Pezzi(), qPrintable(p.nome));
            } else {
                label = QString::asprintf("N°%.0f %s %.1fx%.1fx%.2f mm - %s -[%.1f x %.1f] -ID %d", p.Pezzi(),
                                          qPrintable(p.nome), p.dim1, p.dim2, p.valore12,
                                          qPrintable(materialText(p.valore11, false)), p.dim1, p.dim2, p.id);
            }
            t->insert(item, label, makeCode(quint32(b), quint32(c)), 20);
        }
    }
    root->setData(0, Qt::UserRole + 1, 19);
}

void CWorkspaceLamBar::SizeCountedMembers(COffer &u)
{
    // The base frame's members are counted items of its list: the sheet
    // computation gives them only their count, and the base-frame
    // computation reads their sizes from their value formulas. The same
    // reading gives the developed size of the member's sheet.
    for (int k = 0; k < u.m_lamiere.size(); ++k) {
        CQuotaLamiera &p = u.m_lamiere[k];
        if (p.tipo != 1 || !p.prezzataCodice || p.valori.size() < 15)
            continue;
        u.m_lamieraCorrente = qint16(k);
        for (int v = 0; v < p.testi.size() && v < p.valori.size(); ++v) {
            if (v == 14)
                continue;
            const QString f = p.testi.at(v).trimmed();
            p.valori[v] = f.isEmpty() ? 0.0 : u.EvaluateFormula(f, nullptr);
        }
        const double t = u.GetLamieraValue3(p.valore12, p.valore11);
        int nP = 0, nH = 0;
        for (int v = 2; v <= 5; ++v)
            nP += p.Valore(v) != 0 ? 1 : 0;
        for (int v : {6, 7, 8, 9, 19})
            nH += p.Valore(v) != 0 ? 1 : 0;
        p.dim1 = p.Valore(0) + p.Valore(2) + p.Valore(3) + p.Valore(4) + p.Valore(5) - nP * t;
        p.dim2 = p.Valore(1) + p.Valore(6) + p.Valore(7) + p.Valore(8) + p.Valore(9) + p.Valore(19) - nH * t;
        p.superficie = p.dim1 * p.dim2 * p.Pezzi() / 1e6;
    }
    u.m_lamieraCorrente = 0;
}

bool CWorkspaceLamBar::ComputeLineSheets(COffer &u, quint32 code)
{
    const bool base = code < 9500;
    const int b = int(code) - (base ? 9000 : 9500);
    // The sheets are sized by the module the line belongs to: the first
    // whose base-frame parts the line gathers (else the first module).
    const qint16 keptModule = u.m_moduloCorrente;
    qint16 module = u.m_moduli.isEmpty() ? qint16(-1) : qint16(0);
    if (base && b >= 0 && b < u.m_basamento.size()) {
        // The module the line's pieces come from: its first share, else the
        // first module holding a part like it.
        const BasamentoInfo &line = u.m_basamento.at(b);
        bool found = false;
        for (const profModulo &share : line.profili)
            if (!found && share.modulo >= 0 && share.modulo < u.m_moduli.size()) {
                module = share.modulo;
                found = true;
            }
        for (int m = 0; !found && m < u.m_moduli.size(); ++m)
            for (const infoBasamento &part : u.m_moduli.at(m).basamenti)
                if (line.Matches(part)) {
                    module = qint16(m);
                    found = true;
                    break;
                }
        u.m_basamentoCorrente = qint16(b);
    } else {
        u.m_coperturaCorrente = qint16(b);
    }
    u.m_moduloCorrente = module;
    u.CalcLamieratiSezione(nullptr, base ? 10500 : 15000, true, QString());
    u.CalcLamiera(nullptr, -1);
    if (base)
        SizeCountedMembers(u);
    u.m_moduloCorrente = keptModule;
    return !u.m_lamiere.isEmpty();
}

quint32 CWorkspaceLamBar::panelSheetCode(COffer &u, quint32 code)
{
    const int h = int(code >> 16);
    const int k = h >= 10000 ? h - 10000 : h;
    const int line = k < 500 ? k : k - 500;
    const bool outer = k < 500;
    u.m_pannelloListaCorrente = qint16(line);
    const QString panelCode = u.GetCodicePannello(line, outer ? 0 : 1);
    u.CalcLamieratiSezione(nullptr, 10000, true, panelCode + (outer ? QStringLiteral("_E") : QStringLiteral("_I")));
    u.CalcLamiera(nullptr, -1);
    if (outer || u.m_lamiere.size() != 1) {
        if (u.m_lamiere.isEmpty() && u.GetParametroSerie(u.SpessViteria, 0) > 0) {
            u.CalcLamieratiSezione(nullptr, 10000, true, panelCode);
            u.CalcLamiera(nullptr, -1);
        }
    } else {
        code -= 1;
    }
    return code;
}

bool CWorkspaceLamBar::placeTraySheet(COffer &u, quint32 code)
{
    const quint32 hi = code >> 16, lo = code & 0xffffu;
    if (lo != hi + 20000 || int(hi) >= m_traySheets.size())
        return false;
    u.m_lamiere = m_traySheets;
    return true;
}

void CWorkspaceLamBar::drawCode(CFoldersTree *tree, quint32 code)
{
    CProduzioneDwgView *v = m_frame->drawingView();
    if (!v)
        return;
    try {
        v->DrawSheetDetail(code, tree->inEsportazione);
        // The detail is shown at once, in place of the production drawing.
        v->viewport()->update();
    } catch (const qv::cad::CadError &e) {
        // An error of the CAD engine (a section's drawing script without its
        // drawing, a part file that cannot be read) ends the drawing.
        const auto [hr, message] = comError(e);
        qv::ShowComError(hr, message, e.text());
    }
}

void CWorkspaceLamBar::OnSelectionChanged(CFoldersTree *tree)
{
    COffer *u = offer();
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (!u || selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    const quint32 code = CFoldersTree::codeOf(item);
    QTreeWidgetItem *parent = item->parent();
    QTreeWidgetItem *grand = parent ? parent->parent() : nullptr;
    if (item->childCount() > 0) {
        if (grand && CFoldersTree::codeOf(grand) == 1111)
            drawCode(tree, panelSheetCode(*u, code));
        return;
    }
    if (!parent)
        return;
    const quint32 P = CFoldersTree::codeOf(parent);
    const quint32 G = grand ? CFoldersTree::codeOf(grand) : 5555;
    if (tree == m_sections && G == 2222) {
        // A tray sheet: drawn from the pane's own copy.
        if (placeTraySheet(*u, code))
            drawCode(tree, code);
        return;
    }
    if (P < 1000 && G != 5555 && G != 5656 && G != 5858 && code != 9988 && code != 5557) {
        // A counted item of a section without a sheet has no detail: a
        // click on it draws nothing and says nothing.
        if (tree == m_sections && (code & 0xffffu) < 10000) {
            CBaseSect *s = u->GetSezione(int(code >> 16));
            const int c = int(code & 0xffffu);
            if (s && c < s->m_aLamiere.size() && isSheetless(s->m_aLamiere.at(c)))
                return;
        }
        drawCode(tree, G == 1111 ? panelSheetCode(*u, code) : code);
        return;
    }
    if (tree != m_casing)
        return;
    if (!grand) {
        if (((code >= 9000 && code < 9500 && u->IsCadRidotto())
             || (code >= 9500 && code < 10000 && u->IsCoperturaConLamieraB()))
            && ComputeLineSheets(*u, code)) {
            // The line's first sheet with a developed size.
            for (int k = 0; k < u->m_lamiere.size(); ++k) {
                const CQuotaLamiera &p = u->m_lamiere.at(k);
                if (p.Valore(0) > 0 && p.Valore(1) > 0) {
                    drawCode(tree, makeCode(quint32(k), 20000));
                    break;
                }
            }
        }
        return;
    }
    // A panel's face count and a computed panel under its wall are names,
    // not parts: nothing to draw.
    if (G != 5555 && G != 5656 && G != 5858 && code != 9988 && code != 5557)
        drawCode(tree, code);
}

bool CWorkspaceLamBar::OnRightClick(CFoldersTree *, QTreeWidgetItem *item, const QPoint &globalPos)
{
    COffer *u = offer();
    if (!u)
        return false;
    m_selectedPanel = -1;
    m_selectedMachining = -1;
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent || CFoldersTree::codeOf(parent) != 4444 || !parent->parent())
        return false;
    m_selectedPanel = qint32(CFoldersTree::codeOf(parent->parent()));
    m_selectedMachining = qint32(CFoldersTree::codeOf(item));
    QMenu menu;
    QAction *remove = menu.addAction(T(600110, "Rimuove lavorazione"));
    remove->setData(32883);
    int chosen = 0;
    if (showMenu) {
        chosen = showMenu(globalPos);
    } else if (QAction *a = menu.exec(globalPos)) {
        chosen = a->data().toInt();
    }
    if (chosen == 32883) {
        if (QAction *a = m_frame->action(32883))
            a->trigger();
    }
    return true;
}
