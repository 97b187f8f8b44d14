#include "app/SelSectionView.h"

#include "app/DlgSelAhuStd.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/WizardSupport.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The series type map of the palette (type code -> 1 allowed, 0 excluded).
QHash<int, int> &typeMap()
{
    static QHash<int, int> map;
    return map;
}

QString text(int id, const char *fallback) { return qv::wizard::text(id, QString::fromUtf8(fallback)); }

// Group labels: id, text id, first row.
struct Group {
    int label;
    int textId;
    int firstRow;
};
const Group kGroups[6] = {{1116, 10040, 0}, {1113, 10010, 3}, {1114, 10020, 9},
                          {1115, 10030, 15}, {1118, 10050, 18}, {1117, 10100, 20}};

} // namespace

const CSelSectionView::PaletteRow CSelSectionView::kPalette[38] = {
    {1089, 6, 10250, 31018, 227},   {1153, 7, 10260, 31019, 232},   {1090, 8, 10270, 31039, 225},
    {1092, 10, 10290, 31010, 204},  {1093, 11, 10332, 31035, 205},  {1083, 12, 10332, 31036, 206},
    {1084, 13, 10320, 31013, 156},  {1145, 14, 10330, 31014, 207},  {1146, 9, 10280, 31009, 208},
    {1081, 4, 10230, 31031, 217},   {1147, 3, 10220, 31025, 216},   {1085, 5, 10240, 31024, 214},
    {1086, 2, 10210, 31027, 215},   {1148, 1, 10200, 31032, 218},   {1080, 29, 10440, 31033, 247},
    {1088, 17, 10360, 31007, 168},  {1151, 19, 10380, 31005, 169},  {1152, 18, 10370, 31006, 170},
    {1097, 22, 10410, 31004, 223},  {1159, 23, 10415, 31003, 224},  {1094, 21, 10400, 31015, 219},
    {1091, 15, 10340, 31023, 162},  {1155, 16, 10350, 31021, 222},  {1096, 20, 10390, 31020, 172},
    {1095, 25, 10420, 31038, 234},  {1098, 26, 10430, 31037, 240},  {1160, 32, 103355, 31040, -1},
    {1161, 33, 103356, 31041, -1},  {1162, 34, 103357, 31042, -1},  {1163, 35, 103358, 31043, -1},
    {1164, 36, 103359, 31044, -1},  {1165, 37, 103361, 31045, -1},  {1166, 38, 103363, 31046, -1},
    {1167, 39, 0, 31047, -1},       {1168, 40, 0, 31048, -1},       {1099, 41, 10435, 32894, 318},
    {1100, 42, 10438, 31017, 319},  {1101, 43, 10441, 32905, 328}};

CSelSectionView::CSelSectionView(CCTADoc *doc, CMainFrame *frame, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("CSelSectionView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 3, 2, 3);
    for (const Group &g : kGroups) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::number(g.label));
        label->hide();
        m_labels.insert(g.label, label);
    }
    const auto textButton = [this, layout](int id) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::number(id));
        QFont f(QStringLiteral("Verdana"), 10, 900);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; color: rgb(0,0,128); }"));
        layout->addWidget(b);
        return b;
    };
    m_start = textButton(1184);
    m_start->setText(QStringLiteral("Start..."));
    m_accessori = textButton(1102);
    m_more = textButton(1103);
    m_accessori->hide();
    m_more->hide();
    layout->addStretch(1);
    connect(m_accessori, &QPushButton::clicked, this, &CSelSectionView::OnAccessori);
    connect(m_more, &QPushButton::clicked, this, &CSelSectionView::OnMostraAltriRisultati);
    connect(m_start, &QPushButton::clicked, this, &CSelSectionView::OnStart);
    COffer::s_paletteValue = [](int, int code) { return SeriesTypeValue(code); };
    if (m_doc)
        m_doc->AddView(this);
    OnInitialUpdate();
}

CSelSectionView::~CSelSectionView()
{
    if (m_doc)
        m_doc->RemoveView(this);
    COffer::s_paletteValue = nullptr;
    typeMap().clear();
}

COffer *CSelSectionView::unit() const
{
    return m_doc ? m_doc->GetOffer() : nullptr;
}

int CSelSectionView::SeriesTypeValue(int type)
{
    return typeMap().value(type, -1);
}

bool CSelSectionView::IsKindAvailable(int type)
{
    // The calculated plenum is made from the plenum kind.
    return COffer::HasSectionClass(type == 16 ? 24 : type);
}

void CSelSectionView::OnInitialUpdate()
{
    m_accessori->show();
    m_more->show();
    // Every section command leaves the menus; the section buttons stay hidden.
    MenuItemsToDelete.clear();
    for (const PaletteRow &row : kPalette)
        MenuItemsToDelete.append(row.menuCommand);
    for (QToolButton *b : std::as_const(m_sectionButtons))
        b->hide();
    for (QLabel *l : std::as_const(m_labels)) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setAutoFillBackground(true);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    LoadButtonBitmaps();
    SetTexts();
}

QToolButton *CSelSectionView::sectionButton(int id) const
{
    if (QToolButton *made = m_sectionButtons.value(id))
        return made;
    for (int i = 0; i < 38; ++i) {
        const PaletteRow &row = kPalette[i];
        if (row.button != id)
            continue;
        auto *b = new QToolButton(const_cast<CSelSectionView *>(this));
        b->setObjectName(QString::number(row.button));
        b->hide();
        const QString tip = row.textId ? InterfaceLanguage().GetText(row.textId) : QString();
        b->setToolTip(tip);
        if (i >= 28 && i <= 36)
            b->setText(tip);
        const QString name = ButtonPictures().value(row.type);
        const QString path = name.isEmpty() ? QString() : qv::extraDrawingsFolder() + name;
        if (!path.isEmpty() && QFile::exists(path))
            b->setIcon(QIcon(path));
        m_sectionButtons.insert(row.button, b);
        return b;
    }
    return nullptr;
}

void CSelSectionView::SetTexts()
{
    for (const Group &g : kGroups)
        m_labels.value(g.label)->setText(text(g.textId, ""));
    m_accessori->setText(text(25000, "Accessori"));
    m_more->setText(text(25001, "Mostra altri risultati"));
    m_labels.value(1117)->hide();
}

QHash<int, QString> CSelSectionView::ButtonPictures() const
{
    COffer *u = unit();
    const int serie = u ? u->SERIEMAC : -1;
    QHash<int, QString> pictures;
    QSqlDatabase db = QSqlDatabase::database(qv::wizard::machinesConnection(), false);
    if (!db.isOpen())
        return pictures;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSEZIONE, BMP FROM [BMP BTN SEZIONI] WHERE SERIE = ? OR SERIE = -1")));
    q.addBindValue(serie);
    if (!q.exec())
        return pictures;
    while (q.next())
        pictures.insert(q.value(0).toInt(), q.value(1).toString());
    return pictures;
}

void CSelSectionView::LoadButtonBitmaps()
{
    // The buttons made so far take the series' pictures; the others take
    // them when they are made.
    if (m_sectionButtons.isEmpty())
        return;
    const QHash<int, QString> pictures = ButtonPictures();
    const QString folder = qv::extraDrawingsFolder();
    for (const PaletteRow &row : kPalette) {
        QToolButton *b = m_sectionButtons.value(row.button);
        const QString name = pictures.value(row.type);
        if (!b || name.isEmpty())
            continue;
        const QString path = folder + name;
        // A picture that cannot be loaded leaves the button without it.
        if (QFile::exists(path))
            b->setIcon(QIcon(path));
    }
}

void CSelSectionView::LayoutButtons()
{
    // The section buttons and their group labels stay hidden; the text
    // buttons keep their place at the top of the pane.
    for (QToolButton *b : std::as_const(m_sectionButtons))
        b->hide();
}

void CSelSectionView::BuildSeriesState(int serie)
{
    m_serie = serie;
    typeMap().clear();
    m_accessori->hide();
    m_more->hide();
    QSqlDatabase db = QSqlDatabase::database(qv::wizard::machinesConnection(), false);
    QSqlQuery q(db);
    bool rows = false;
    if (db.isOpen()) {
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSEZIONE, IDSERIE, IDMENU FROM [SEZIONI PER SERIE] WHERE IDSERIE = ?")));
        q.addBindValue(serie);
        rows = q.exec() && q.next();
    }
    if (rows) {
        setEnabled(false);
        for (const PaletteRow &row : kPalette)
            typeMap().insert(row.type, 1);
        do {
            typeMap().insert(q.value(0).toInt(), 0);
        } while (q.next());
        m_accessori->show();
        m_more->show();
        // Whatever the configuration listed, every section command leaves the menus.
        MenuItemsToDelete.clear();
        for (const PaletteRow &row : kPalette)
            MenuItemsToDelete.append(row.menuCommand);
        for (QToolButton *b : std::as_const(m_sectionButtons))
            b->hide();
    }
    LoadButtonBitmaps();
    LayoutButtons();
    setEnabled(true);
    m_labels.value(1117)->hide();
}

void CSelSectionView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (hint == 6) {
        SetTexts();
        return;
    }
    if (hint != 31 && hint != 4)
        return;
    m_more->setText(text(25001, "Mostra altri risultati"));
    COffer *u = unit();
    if (u && u->SERIEMAC != m_serie)
        BuildSeriesState(u->SERIEMAC);
}

// ---- buttons ----------------------------------------------------------------------------

void CSelSectionView::OnAccessori()
{
    COffer *u = unit();
    if (!u || u->IDMacchina <= 0)
        return;
    QWidget *owner = m_frame ? static_cast<QWidget *>(m_frame) : window();
    switch (u->SERIEMAC) {
    case 8: {
        CAccessoriDlg dlg(u, owner);
        if (dlg.exec() == QDialog::Accepted)
            ApplyAccessori();
        break;
    }
    case 9: {
        CAccessoriPradelDlg dlg(u, owner);
        if (dlg.exec() == QDialog::Accepted)
            ApplyAccessoriPradel();
        break;
    }
    case 10: {
        CAccessoriKorvinDlg dlg(u, owner);
        if (dlg.exec() == QDialog::Accepted)
            ApplyAccessoriKorvin(true);
        break;
    }
    default: break;
    }
}

void CSelSectionView::OnMostraAltriRisultati()
{
    COffer *u = unit();
    if (!u)
        return;
    const int p = u->m_posRisultati;
    if (u->SERIEMAC == 8) {
        const int next = p == 0 ? 4 : p == 4 ? 3 : p == 3 ? 99 : 0;
        const int step = p == 0 ? 1 : p == 4 ? 2 : p == 3 ? 3 : 4;
        u->m_posRisultati = next;
        m_more->setText(text(25001, "Mostra altri risultati") + QStringLiteral("\n%1/4").arg(step));
    } else if (u->SERIEMAC == 9 || u->SERIEMAC == 10) {
        // The standard-unit selection: sizes and coil rows of the line.
        CDlgSelAhuStd dlg(u, m_doc, m_frame ? static_cast<QWidget *>(m_frame) : this);
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 30);
    if (m_frame)
        if (auto *pane = m_frame->findChild<CWorkspaceBar *>())
            pane->ShowView(nullptr, 1000);
    if (u->SERIEMAC == 8 && u->m_posRisultati > 0 && m_frame) {
        qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(p), p);
        m_frame->unitState().currentSection = p;
    }
    if (m_frame)
        qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_RECALCUNIT);
}

void CSelSectionView::OnStart()
{
    if (m_frame)
        m_frame->CheckFirstRun(this, 1);
}

// ---- accessory sections -----------------------------------------------------------------

void CSelSectionView::RemoveAccessorySections(int code)
{
    COffer *u = unit();
    if (!u || !m_frame)
        return;
    for (int i = 0; i < u->GetNumSezioni();) {
        CBaseSect *s = u->GetSezione(i);
        if (s && s->m_nAccType == code) {
            m_frame->unitState().currentSection = i;
            const int before = u->GetNumSezioni();
            qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_DELETESECTION, quintptr(i), 0);
            if (m_doc)
                m_doc->UpdateAllViews(nullptr, 7);
            if (u->GetNumSezioni() >= before)
                ++i; // not removed: go on with the next one
            continue;
        }
        ++i;
    }
    u->UpdateIspezioniGiunzioni();
}

void CSelSectionView::InsertAccessorySection(int code, bool append, int type)
{
    if (!m_frame)
        return;
    m_frame->unitState().currentSection = append ? -1 : 99999;
    qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_INSERTSECTION, (quintptr(code) << 16) | quintptr(type), 65000);
}

namespace {

// The accessory code of the Duo's hot water coil (entry 3).
constexpr int kHotWaterCoilCode = 30;

bool isCoolingCoil(const CBaseSect *s) { return s && s->m_nTipo == 3; }

} // namespace

void CSelSectionView::InsertAfterSupplyCoil(int code, int type)
{
    COffer *u = unit();
    if (!u || !m_frame)
        return;
    // The supply air of a recovery unit of this line crosses its branch
    // from the recovery towards the unit's first section: the section after
    // the cooling coil on the air's way stands before it in the list. The
    // cooling coil is the supply branch's last one before the recovery.
    const int branchEnd = u->PosRipresa > 0 ? u->PosRipresa : u->GetNumSezioni();
    int coil = -1;
    for (int i = 0; i < branchEnd; ++i)
        if (isCoolingCoil(u->GetSezione(i)))
            coil = i;
    const int before = coil >= 0 ? coil : branchEnd;
    m_frame->unitState().currentSection = before > 0 ? before - 1 : 99999;
    qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_INSERTSECTION, (quintptr(code) << 16) | quintptr(type), 65000);
    auto *added = dynamic_cast<CBatteriaSect *>(u->GetSezione(before));
    if (added && added->m_nAccType == code)
        SelectFewestRows(added);
}

void CSelSectionView::SelectFewestRows(CBatteriaSect *added)
{
    // The size's own coils are selected by their rows: a coil an option adds
    // asks for the fewest rows the size offers for its kind, as the unit's
    // other coils do, so that it calculates with the unit.
    COffer *u = unit();
    if (!u || !added || added->ValoreSelezione >= 1.0)
        return;
    const int type = added->m_nTipo;
    QSqlDatabase db = QSqlDatabase::database(qv::wizard::machinesConnection(), false);
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MIN(RANGHI) FROM [SEZIONE BATTERIA] WHERE SECTTYPE = ? AND "
                                           "IDMACCHINA = ?")));
    q.addBindValue(type);
    q.addBindValue(u->IdMacchinaBatterie);
    if (q.exec() && q.next() && q.value(0).toInt() > 0) {
        added->TipoPotenza = 3;
        added->ValoreSelezione = q.value(0).toInt();
    }
}

void CSelSectionView::applyRules(const QList<Rule> &rules, const QList<int> &removalOrder,
                                 const QList<int> &insertionOrder)
{
    COffer *u = unit();
    m_missing.clear();
    m_skipped.clear();
    const auto rule = [&rules](int entry) -> const Rule * {
        for (const Rule &r : rules)
            if (r.entry == entry)
                return &r;
        return nullptr;
    };
    QSet<int> removed;
    for (int e : removalOrder) {
        const Rule *r = rule(e);
        if (r && u->m_acchrh[e][0] == 0 && u->m_acchrh[e][1] != 0) {
            RemoveAccessorySections(r->code);
            removed.insert(r->code);
        }
    }
    for (int e : insertionOrder) {
        const Rule *r = rule(e);
        if (!r || u->m_acchrh[e][0] == 0)
            continue;
        // An accessory still chosen whose code was shared with one cleared
        // just now lost its sections with it: they come back.
        if (u->m_acchrh[e][1] != 0 && !removed.contains(r->code))
            continue;
        for (const auto &[type, place] : r->sections) {
            if (!IsKindAvailable(type)) {
                if (!m_missing.contains(type))
                    m_missing.append(type);
                m_skipped.insert(e);
                continue;
            }
            if (place == AfterSupplyCoil)
                InsertAfterSupplyCoil(r->code, type);
            else
                InsertAccessorySection(r->code, place != First, type);
        }
    }
    if (!m_missing.isEmpty()) {
        QStringList names;
        for (int type : std::as_const(m_missing)) {
            QString name;
            for (const PaletteRow &row : kPalette)
                if (row.type == type)
                    name = InterfaceLanguage().GetText(row.textId);
            names << (name.trimmed().isEmpty() ? QString::number(type) : name);
        }
        QString message = text(25002, "Sezione non ancora disponibile nel programma, non aggiunta: %s");
        message.replace(QStringLiteral("%s"), names.join(QStringLiteral(", ")));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    // The chosen values become the applied ones; an accessory whose section
    // kind the program lacks stays unapplied, so a later apply adds it.
    for (int k = 0; k < 100; ++k)
        u->m_acchrh[k][1] = m_skipped.contains(k) ? 0 : u->m_acchrh[k][0];
}

void CSelSectionView::finishApply()
{
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 30);
    if (m_frame) {
        if (auto *pane = m_frame->findChild<CWorkspaceBar *>())
            pane->ShowView(nullptr, 1000);
        // The price command runs once the unit can be priced.
        // The price command runs with the direct-price switch: no sheet.
        if (CMainFrame::PricingAvailable())
            if (QAction *price = m_frame->action(32778)) {
                const bool before = m_frame->m_bDirectPrice;
                m_frame->m_bDirectPrice = true;
                price->trigger();
                m_frame->m_bDirectPrice = before;
            }
    }
}

void CSelSectionView::ApplyAccessori()
{
    COffer *u = unit();
    if (!u)
        return;
    const bool saved = g_bUpdateViews;
    g_bUpdateViews = false;
    const int before[4] = {u->m_acchrh[0][1], u->m_acchrh[1][1], u->m_acchrh[48][1], u->m_acchrh[49][1]};
    // The coil of the summer / winter check (CCS: a cooling coil on the
    // supply air after the unit's own, code 29 as the dialog reads it back),
    // the hot water coil (a heating coil there, code 30), and the electric
    // anti-freeze heater (standard, or after the heat recovery): each a
    // section of the unit, drawn, priced and printed.
    applyRules({{4, 29, {{3, AfterSupplyCoil}}}, {3, kHotWaterCoilCode, {{4, AfterSupplyCoil}}},
                {0, CBatteriaSect::kAntiFreezeAtIntake, {{5, Last}}},
                {1, CBatteriaSect::kAntiFreezeAfterRecovery, {{5, Last}}}},
               {4, 3, 0, 1}, {4, 3, 0, 1});
    if (u->m_acchrh[4][0] != 0 || u->m_acchrh[3][0] != 0) {
        m_doc->UpdateAllViews(nullptr, 1060);
        // The check coil's page takes the design conditions over what it
        // showed when the coil was added, its selection with them: the coil
        // asks for its rows again.
        for (CBaseSect *s : u->Sezioni())
            if (s && (s->m_nAccType == 29 || s->m_nAccType == kHotWaterCoilCode))
                SelectFewestRows(dynamic_cast<CBatteriaSect *>(s));
    }
    u->m_bAccessoriInvariati = before[0] == u->m_acchrh[0][0] && before[1] == u->m_acchrh[1][0] &&
                               before[2] == u->m_acchrh[48][0] && before[3] == u->m_acchrh[49][0];
    if (m_frame)
        qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_RECALCUNIT);
    CHintObj hint;
    hint.value = 2;
    m_doc->UpdateAllViews(nullptr, 4, &hint);
    u->m_bAccessoriInvariati = false;
    g_bUpdateViews = true;
    m_doc->UpdateFanViewsForSection(-1);
    m_doc->UpdateFanViewsForSection(99);
    g_bUpdateViews = saved;
    finishApply();
}

void CSelSectionView::ApplyAccessoriPradel()
{
    COffer *u = unit();
    if (!u)
        return;
    static const QList<Rule> rules = {
        {20, 200, {{5, false}}},  {39, 200, {{5, false}}},  {21, 201, {{18, false}}},
        {38, 217, {{17, false}}}, {22, 202, {{20, false}}}, {23, 203, {{18, false}}},
        {24, 204, {{16, true}}},  {25, 205, {{43, false}}}, {40, 206, {{16, true}}},
        {41, 207, {{16, true}}},  {34, 214, {{6, true}, {6, false}}}, {35, 215, {{6, true}, {6, false}}},
        {37, 216, {{6, true}, {6, false}}}, {43, 217, {{11, true}}}, {44, 218, {{6, false}}},
        {45, 219, {{6, true}}},   {46, 220, {{6, false}}},  {47, 221, {{6, true}}},
        {27, 223, {{6, true}}},   {48, 222, {{16, true}}},  {49, 224, {{20, true}}}};
    applyRules(rules, {20, 39, 21, 38, 22, 23, 24, 25, 40, 41, 34, 35, 37, 43, 44, 45, 46, 47, 27, 48, 49},
               {25, 43, 21, 38, 23, 20, 39, 22, 49, 24, 40, 41, 34, 35, 37, 44, 45, 46, 47, 27, 48});
    m_doc->UpdateAllViews(nullptr, 1060);
    CHintObj hint;
    hint.value = 2;
    m_doc->UpdateAllViews(nullptr, 4, &hint);
    u->m_bAccessoriInvariati = false;
    g_bUpdateViews = true;
    m_doc->UpdateFanViewsForSection(-1);
    m_doc->UpdateFanViewsForSection(99);
    finishApply();
}

namespace {

// The accessory code of the Korvin electric heater (option "BEL", entry 51).
constexpr int kKorvinHeaterCode = 225;
// The class and cell-depth accessories of a cell filter: G4 in 48 mm
// cells, F7 in 98 mm cells (the catalogue holds F7 panels of that depth).
constexpr int kCellFilterClass = 1;
constexpr int kCellFilterG4 = 1;
constexpr int kCellFilterF7 = 568;
constexpr int kCellFilterDepth = 209;
constexpr int kCellDepth48 = 571;
constexpr int kCellDepth98 = 572;

bool isCoil(const CBaseSect *s) { return s && (s->m_nTipo == 3 || s->m_nTipo == 4); }

// The supply branch's coil the options follow: the last coil of the first
// run of coils.
int supplyCoilIndex(const COffer &u)
{
    const QList<CBaseSect *> &sections = u.Sezioni();
    int coil = -1;
    for (int i = 0; i < sections.size(); ++i) {
        if (isCoil(sections.at(i)))
            coil = i;
        else if (coil >= 0)
            break;
    }
    return coil;
}

} // namespace

void CSelSectionView::applyKorvinSectionOptions()
{
    COffer *u = unit();
    if (!u || !m_frame)
        return;
    // "BEL": one electric heater right after the supply coil.
    bool present = false;
    for (CBaseSect *s : u->Sezioni())
        present = present || (s && s->m_nAccType == kKorvinHeaterCode);
    if (u->m_acchrh[51][0] == 0) {
        if (present)
            RemoveAccessorySections(kKorvinHeaterCode);
    } else if (!present) {
        if (IsKindAvailable(5)) {
            const int coil = supplyCoilIndex(*u);
            m_frame->unitState().currentSection = coil >= 0 ? coil : -1;
            qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_INSERTSECTION,
                                   (quintptr(kKorvinHeaterCode) << 16) | quintptr(5), 65000);
        } else {
            // Refused, and said: the option stays unapplied.
            u->m_acchrh[51][1] = 0;
            QString message = text(25002, "Sezione non ancora disponibile nel programma, non aggiunta: %s");
            message.replace(QStringLiteral("%s"), InterfaceLanguage().GetText(10240));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // "Con filtro F7": the supply filter (the cell filter before the supply
    // coil, else the unit's first cell filter) takes class F7, and G4 again
    // when the option is cleared. Done after the insertion, whose refresh
    // writes the pages' shown values back into their sections; the pages
    // show the new values with the unit's update that follows.
    const int coil = supplyCoilIndex(*u);
    CBaseSect *filter = nullptr;
    for (int i = 0; i < u->GetNumSezioni(); ++i) {
        CBaseSect *s = u->GetSezione(i);
        if (s && s->m_nTipo == 10 && (coil < 0 || i < coil)) {
            filter = s;
            if (coil < 0)
                break;
        }
    }
    if (!filter)
        return;
    const int wanted = u->m_acchrh[50][0] != 0 ? kCellFilterF7 : kCellFilterG4;
    const int now = filter->GetValAccessorio(kCellFilterClass);
    if (now == wanted || (wanted != kCellFilterF7 && now != kCellFilterF7))
        return;
    const int depth = wanted == kCellFilterF7 ? kCellDepth98 : kCellDepth48;
    filter->SetValAccessorio(kCellFilterDepth, depth);
    filter->OnAccessorioChanged(kCellFilterDepth, depth);
    filter->SetValAccessorio(kCellFilterClass, wanted);
    filter->OnAccessorioChanged(kCellFilterClass, wanted);
    // The cells of the new class chosen again.
    filter->CheckDimensioni(true);
    filter->SetModified(true);
    u->ResetPrice();
}

void CSelSectionView::ApplyAccessoriKorvin(bool refreshFans)
{
    COffer *u = unit();
    if (!u)
        return;
    g_bUpdateViews = false;
    applyRules({{55, 218, {{6, true}}}, {56, 219, {{6, false}}}}, {55, 56}, {55, 56});
    applyKorvinSectionOptions();
    m_doc->UpdateAllViews(nullptr, 1060);
    CHintObj hint;
    hint.value = 2;
    m_doc->UpdateAllViews(nullptr, 4, &hint);
    u->m_bAccessoriInvariati = false;
    g_bUpdateViews = true;
    if (refreshFans)
        m_doc->UpdateFanViewsForSection(99);
    finishApply();
}
