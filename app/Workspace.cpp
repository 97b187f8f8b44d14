#include "app/Workspace.h"

#include "app/AppRecords.h"
#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/SelSectionView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/ui/BaseView.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// A text of the interface language; the fallback while the tables are not open.
QString text(int id, const char *fallback)
{
    CLanguage &language = InterfaceLanguage();
    const QString t = language.IsOpen() ? language.GetText(id) : QString();
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

// Keeps the hosted view filling the pane with a one-pixel border. In a
// scrolling pane a view taller or wider than the pane scrolls in it, so that
// a large page neither squeezes the unit view above it nor makes the window
// larger than the screen.
class PaneHost : public QWidget {
public:
    PaneHost(QWidget *parent, bool scrolling) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        if (!scrolling) {
            m_stack = new QStackedWidget(this);
            layout->addWidget(m_stack);
            return;
        }
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("paneScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_stack = new QStackedWidget(scroll);
        scroll->setWidget(m_stack);
        layout->addWidget(scroll);
        // The pane scrolls for the page it shows, not for the largest page
        // it holds: the pages out of sight ask for no room.
        connect(m_stack, &QStackedWidget::currentChanged, this, [this] { relax(); });
        m_stack->installEventFilter(this);
    }
    // Hosts the view (once) and makes it the visible one.
    void put(QWidget *w, bool current)
    {
        if (!w)
            return;
        if (m_stack->indexOf(w) < 0)
            m_stack->addWidget(w);
        if (current)
            m_stack->setCurrentWidget(w);
    }
    QStackedWidget *stack() const { return m_stack; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_stack && event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, this, [this] { relax(); });
        return QWidget::eventFilter(watched, event);
    }

private:
    // The shown page keeps its own size policy; the others ask for no room.
    void relax()
    {
        if (!m_stack)
            return;
        for (int i = 0; i < m_stack->count(); ++i) {
            QWidget *w = m_stack->widget(i);
            if (!w->property(kOwnPolicy).isValid())
                w->setProperty(kOwnPolicy, QVariant::fromValue(w->sizePolicy()));
            w->setSizePolicy(w == m_stack->currentWidget() ? w->property(kOwnPolicy).value<QSizePolicy>()
                                                           : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        }
        m_stack->updateGeometry();
    }

    static constexpr const char *kOwnPolicy = "qvOwnSizePolicy";
    QStackedWidget *m_stack = nullptr;
};

// The temperature limits of a section type from the application's section
// types ([SEZIONI] rows in type order); false when the type has none.
bool applicationTypeLimits(int type, double &tmin, double &tmax)
{
    CCTAApp *app = AfxGetApp();
    if (!app || type < 1 || type > app->sectionTypes().size())
        return false;
    const infoCfgSezione &s = app->sectionTypes().at(type - 1);
    tmin = s.TMIN;
    tmax = s.TMAX;
    return true;
}

} // namespace

// ---- view pane ------------------------------------------------------------------------

CWorkspaceBar::CWorkspaceBar(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("WorkspaceBar"));
    // No caption buttons on this pane.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_host = new PaneHost(this, true);
    m_host->setAutoFillBackground(true);
    QPalette pal = m_host->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Mid));
    m_host->setPalette(pal);
    setWidget(m_host);
    setWindowTitle(Caption());
    // The pages hosted here add the temperature limits of their section type
    // to the caption.
    if (!CBaseView::s_typeLimits) {
        CBaseView::s_typeLimits = applicationTypeLimits;
        m_ownsTypeLimits = true;
    }
}

CWorkspaceBar::~CWorkspaceBar()
{
    // The limits source goes with the pane that put it in: pages made after
    // the program's window read their type's row themselves.
    if (m_ownsTypeLimits)
        CBaseView::s_typeLimits = nullptr;
}

QStackedWidget *CWorkspaceBar::Stack() const
{
    return static_cast<PaneHost *>(m_host)->stack();
}

QString CWorkspaceBar::Caption()
{
    const QString product = QStringLiteral("Quarvelo");
    return product.toLower().contains(QLatin1String("select")) ? product : QStringLiteral("%1 Select").arg(product);
}

void CWorkspaceBar::SetStartPage(QWidget *page)
{
    if (!page)
        return;
    m_startPage = page;
    if (!m_current)
        m_current = page;
    static_cast<PaneHost *>(m_host)->put(page, m_current == page);
}

void CWorkspaceBar::ShowView(QWidget *view, int code)
{
    if (!view)
        view = m_startPage;
    if (!view)
        return;
    if (!(code == 1000 && m_current == m_startPage && view == m_startPage.data())) {
        QWidget *old = m_current;
        if (old && old != view) {
            old->hide();
            if (code != 99 && code != 1000)
                qv::SendProgramMessage(old, OWNMSG_WINDOWS_RELOADVIEW, 0, code);
        }
        static_cast<PaneHost *>(m_host)->put(view, true);
        qv::SendProgramMessage(view, OWNMSG_WINDOWS_REFRESHVIEW, 0, code);
        m_current = view;
        UpdateTitle();
    }
    view->setFocus(Qt::OtherFocusReason);
}

void CWorkspaceBar::UpdateTitle()
{
    setWindowTitle(Caption());
    if (m_current && m_current != m_startPage)
        qv::SendProgramMessage(m_current, OWNMSG_WINDOWS_UPDATETITLE, quintptr(static_cast<QWidget *>(this)), 0);
}

// ---- palette pane ---------------------------------------------------------------------

CWorkspaceBar1::CWorkspaceBar1(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("WorkspaceBar1"));
    setWidget(new PaneHost(this, false));
}

void CWorkspaceBar1::SetPaletteView(QWidget *palette)
{
    if (!palette)
        return;
    static_cast<PaneHost *>(widget())->put(palette, true);
    m_palette = palette;
}

bool CWorkspaceBar1::ApplySeriesSections(CCTADoc *doc)
{
    COffer *unit = doc ? doc->GetOffer() : nullptr;
    auto *palette = qobject_cast<CSelSectionView *>(m_palette.data());
    if (!unit || !palette)
        return true;
    // The series is read again before each test: an apply may change the unit.
    if (unit->SERIEMAC == 8)
        palette->ApplyAccessori();
    if (unit->SERIEMAC == 9)
        palette->ApplyAccessoriPradel();
    if (unit->SERIEMAC == 10)
        palette->ApplyAccessoriKorvin(false);
    return true;
}

// ---- properties pane -------------------------------------------------------------------

CMyBCGPPropList::CMyBCGPPropList(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({text(3100102, "Property"), text(3100103, "Value")});
    header()->hide();
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    // The labels' column as wide as the unit's rows make it: the placeholder
    // of an empty unit reads whole too.
    setColumnWidth(0, 250);
}

QSize CMyBCGPPropList::sizeHint() const { return QSize(420, QTreeWidget::sizeHint().height()); }

CWorkspacePropsBar::CWorkspacePropsBar(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("WorkspacePropsBar"));
    setWindowTitle(text(3100100, "Properties"));
    m_list = new CMyBCGPPropList(this);
    setWidget(m_list);
    m_general = new QTreeWidgetItem(m_list, {text(31000)});
    addRow(m_general, text(31010), QString());
    m_general->setExpanded(true);
}

QTreeWidgetItem *CWorkspacePropsBar::addRow(QTreeWidgetItem *group, const QString &label, const QString &value)
{
    auto *item = new QTreeWidgetItem(group, {label, value});
    item->setToolTip(0, label);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QComboBox *CWorkspacePropsBar::addCombo(QTreeWidgetItem *group, const QString &label, const QStringList &options,
                                        const QString &value, int kind, bool editable)
{
    auto *item = addRow(group, label, QString());
    item->setToolTip(0, QString());
    item->setData(1, Qt::UserRole, kind);
    auto *combo = new QComboBox;
    for (const QString &o : options)
        if (combo->findText(o) < 0)
            combo->addItem(o);
    combo->setCurrentIndex(combo->findText(value));
    combo->setEnabled(editable);
    m_list->setItemWidget(item, 1, combo);
    connect(combo, &QComboBox::activated, this, [this] { emit propertyChanged(); });
    return combo;
}

QComboBox *CWorkspacePropsBar::ComboOf(QTreeWidgetItem *item) const
{
    return item ? qobject_cast<QComboBox *>(m_list->itemWidget(item, 1)) : nullptr;
}

void CWorkspacePropsBar::HoldProperties(bool held, CCTADoc *doc)
{
    m_held = held;
    if (!held && m_waits)
        UpdateProperties(true, doc);
}

void CWorkspacePropsBar::UpdateProperties(bool rebuild, CCTADoc *doc)
{
    COffer *unit = doc ? doc->GetOffer() : nullptr;
    if (!unit)
        return;
    if (m_held) {
        // What the unit's state takes from the check stays.
        if (unit->GetNumSezioni() > 0)
            unit->CheckSezioniCalcolate();
        m_waits = true;
        return;
    }
    m_waits = false;
    // Sections not computed yet leave the list as it is. A unit without
    // sections has nothing to compute: once it has a size the list shows
    // its values, before that the placeholder stays.
    if (unit->GetNumSezioni() == 0 && unit->IDMacchina == -1) {
        // A new, empty unit: nothing of the unit before stays in the list.
        if (rebuild) {
            while (m_list->topLevelItemCount() > 1)
                delete m_list->takeTopLevelItem(1);
            qDeleteAll(m_general->takeChildren());
            m_general->setText(0, text(31000));
            addRow(m_general, text(31010), QString());
            m_shown.clear();
        }
        return;
    }
    if (unit->GetNumSezioni() > 0 && !unit->CheckSezioniCalcolate())
        return;
    const QList<CBaseSect *> sections = unit->Sezioni();

    if (!rebuild) {
        if (unit->SERIEMAC != 10)
            return;
        for (int g = 0; g < m_list->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = m_list->topLevelItem(g);
            if (group->text(0) != QLatin1String(SectionsGroup))
                continue;
            for (int r = 0; r < group->childCount(); ++r) {
                QTreeWidgetItem *row = group->child(r);
                const int index = row->data(0, Qt::UserRole).toInt();
                CBaseSect *s = index >= 0 && index < sections.size() ? sections.at(index) : nullptr;
                QComboBox *combo = ComboOf(row);
                QString block;
                if (!s || !combo || s->GetDwgBlockName(block, 0).isEmpty())
                    continue;
                s->m_nLatoAttacchi = combo->currentIndex() == 0 ? 1 : 0;
            }
        }
        return;
    }

    // The general group's rows come first, before any group is appended.
    QList<Group> groups(1);
    Group &general = groups[0];
    general.title = text(190120);
    const auto row = [](const QString &label, const QString &value) {
        Row r;
        r.label = label;
        r.value = value;
        return r;
    };
    const auto combo = [](const QString &label, const QStringList &options, const QString &value, int kind) {
        Row r;
        r.label = label;
        r.value = value;
        r.combo = true;
        r.options = options;
        r.kind = kind;
        r.editable = true;
        return r;
    };
    general.rows << row(text(190120), unit->Cliente) << row(text(27050), unit->RIFERIMENTO);
    // The electric power of the calculated supply and return fans (the last
    // of each branch, as the Ecodesign figures take them) and the sound level
    // of the unit's last price computation.
    double supplyPower = 0, returnPower = 0, fanSound = 0;
    for (CBaseSect *s : sections) {
        const auto *fan = s && s->m_nTipo == 21 ? dynamic_cast<const qv::FanEnergyValues *>(s) : nullptr;
        if (!fan || !s->IsCalcolata())
            continue;
        for (int i : {0, 1})
            if (std::isfinite(fan->SoundValue(i)))
                fanSound = std::max(fanSound, fan->SoundValue(i));
        const auto *direction = dynamic_cast<const qv::FanDirection *>(s);
        (direction && direction->IsReturnFan() ? returnPower : supplyPower) = fan->InputPower();
    }
    if (supplyPower > 0)
        general.rows << row(text(102302) + QStringLiteral(" - ") + text(44000), QString::asprintf("%.2f kW", supplyPower));
    if (unit->PosRipresa != -1 && returnPower > 0)
        general.rows << row(text(102302) + QStringLiteral(" - ") + text(44010), QString::asprintf("%.2f kW", returnPower));
    // A unit whose noise was not computed (the compact catalogue lines) shows
    // the loudest of its calculated fans, as their pages and printout give
    // it; none without one.
    double sound = unit->m_noiseRows[0][8];
    if (!(sound > 0))
        sound = fanSound;
    general.rows << row(text(256981), sound > 0 ? QString::asprintf("%.0f dB(A)", sound) : QStringLiteral("- dB(A)"));
    general.rows << row(text(3000935), QString());

    // The unit's application type, for Ecodesign installations and the
    // modular series.
    if (GetOptionValue(QStringLiteral("ECODESIGN")) == 1 && unit->SERIEMAC <= 1) {
        Group group;
        group.title = text(26457);
        QStringList options;
        if (CCTAApp *app = AfxGetApp())
            for (const infoutype &u : app->unitApplications())
                options << u.descrizione;
        const QString current = unit->ECO_TIPOUTA >= 0 && unit->ECO_TIPOUTA < options.size()
                                    ? options.at(unit->ECO_TIPOUTA)
                                    : QString();
        group.rows << combo(text(26457), options, current, KindApplication);
        groups << group;
    }

    if (unit->ECODESIGN) {
        const QColor red(128, 0, 0), green(0, 128, 0);
        Group group;
        group.title = text(911115);
        group.expandedFrom = 2;
        const int state = unit->ResetEcodesignFlag();
        Row stateRow = row(text(911079), text(state < 1 ? 911129 : state == 2 ? 911127 : 911128));
        stateRow.foreground = state < 1 ? red : green;
        group.rows << stateRow;
        const bool bidirectional = unit->IsBidirectionalUnit() != 0;
        group.rows << row(text(911082), bidirectional ? text(911101) + QLatin1Char(';') + text(911103)
                                                      : text(911101) + QLatin1Char(';') + text(911102));
        if (bidirectional && unit->m_recoveryEfficiency > 0)
            group.rows << row(text(911116), QString::asprintf("%.2f %%", unit->m_recoveryEfficiency));
        const bool meets2016 = unit->CalcSFPintLimit2016();
        if (unit->m_sfpIntLimit2016 > 0)
            group.rows << row(text(911117), QString::asprintf("%.2f W/(m³/s)", unit->m_sfpIntLimit2016));
        unit->CalcSFPintLimit2018();
        if (unit->m_sfpIntLimit2018 > 0)
            group.rows << row(text(911118), QString::asprintf("%.2f W/(m³/s)", unit->m_sfpIntLimit2018));
        const double sfp = unit->CalcSFPint();
        Row sfpRow = row(text(911119), sfp > 0 ? QString::asprintf("%.2f W/(m³/s)", sfp) : QStringLiteral("- W/(m³/s)"));
        sfpRow.foreground = meets2016 || sfp <= 0 ? green : red;
        group.rows << sfpRow;
        group.rows << row(text(3000936), QString());
        if (!bidirectional && unit->m_fanEffActual > 0) {
            if (unit->m_fanEffTarget2016 > 0)
                group.rows << row(text(911125), QString::asprintf("%.2f %%", unit->m_fanEffTarget2016));
            if (unit->m_fanEffTarget2018 > 0)
                group.rows << row(text(911126), QString::asprintf("%.2f %%", unit->m_fanEffTarget2018));
        }
        groups << group;
    }

    if (unit->SERIEMAC == 10) {
        Group group;
        group.title = QString::fromLatin1(SectionsGroup);
        for (int i = 0; i < sections.size(); ++i) {
            CBaseSect *s = sections.at(i);
            QString block;
            if (!s || s->GetDwgBlockName(block, 0).isEmpty())
                continue;
            Row r = combo(CBaseSect::GetTypeName(s, 0), {QStringLiteral("DX"), QStringLiteral("SX")},
                          s->m_nLatoAttacchi == 1 ? QStringLiteral("DX") : QStringLiteral("SX"), KindSide);
            r.section = i;
            group.rows << r;
        }
        groups << group;
    }

    // The groups that stood second and third keep their expanded state for
    // the groups built in their places (expanded when there was none).
    const bool expanded1 = m_list->topLevelItemCount() > 1 ? m_list->topLevelItem(1)->isExpanded() : true;
    const bool expanded2 = m_list->topLevelItemCount() > 2 ? m_list->topLevelItem(2)->isExpanded() : true;
    const bool same = groups == m_shown && m_list->topLevelItemCount() == groups.size()
                      && m_list->topLevelItem(0) == m_general;
    if (!same) {
        m_list->setColumnWidth(0, 250);
        // Every group but the general one goes.
        while (m_list->topLevelItemCount() > 1)
            delete m_list->takeTopLevelItem(1);
        m_general->setText(0, groups.at(0).title);
        qDeleteAll(m_general->takeChildren());
        for (const Row &r : groups.at(0).rows)
            put(m_general, r);
        for (qsizetype g = 1; g < groups.size(); ++g) {
            auto *item = new QTreeWidgetItem(m_list, {groups.at(g).title});
            for (const Row &r : groups.at(g).rows)
                put(item, r);
        }
        m_shown = groups;
    } else {
        // The same rows: the drop-downs show the unit's values again, as
        // new ones would.
        for (qsizetype g = 0; g < groups.size(); ++g) {
            QTreeWidgetItem *item = m_list->topLevelItem(int(g));
            for (qsizetype r = 0; r < groups.at(g).rows.size() && r < item->childCount(); ++r)
                if (groups.at(g).rows.at(r).combo)
                    if (QComboBox *box = ComboOf(item->child(int(r))))
                        box->setCurrentIndex(box->findText(groups.at(g).rows.at(r).value));
        }
    }
    m_general->setExpanded(true);
    for (qsizetype g = 1; g < groups.size(); ++g)
        m_list->topLevelItem(int(g))->setExpanded(groups.at(g).expandedFrom == 2 ? expanded2 : expanded1);
    // The list is disabled while the unit holds production data; the unit
    // model keeps no such flag yet, so the list stays enabled.
    if (unit->SERIEMAC == 10)
        m_list->setEnabled(true);
    // The labels' column is sized for the rows that show.
    QList<bool> expanded;
    for (int g = 0; g < m_list->topLevelItemCount(); ++g)
        expanded << m_list->topLevelItem(g)->isExpanded();
    if (!same || expanded != m_sizedExpanded) {
        if (same)
            m_list->setColumnWidth(0, 250);
        sizeLabels();
        m_sizedExpanded = expanded;
    }
    update();
}

void CWorkspacePropsBar::put(QTreeWidgetItem *group, const Row &row)
{
    if (row.combo) {
        addCombo(group, row.label, row.options, row.value, row.kind, row.editable);
    } else {
        QTreeWidgetItem *item = addRow(group, row.label, row.value);
        if (row.foreground.isValid())
            item->setForeground(1, row.foreground);
    }
    if (row.section >= 0)
        group->child(group->childCount() - 1)->setData(0, Qt::UserRole, row.section);
}

void CWorkspacePropsBar::sizeLabels()
{
    // The labels read whole: their column takes the longest one, never less
    // than its usual width and at most 400 pixels (a narrower pane scrolls).
    m_list->resizeColumnToContents(0);
    m_list->setColumnWidth(0, std::clamp(m_list->columnWidth(0), 250, 400));
}
