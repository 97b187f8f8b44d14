/*
 * Builds the tabbed page of a multizone section: heating coil, cooling coil, dampers and number of
 * outlets, in that order. CMultizonaTabView links the section's parts, gives both coils their mode
 * and adds the pages one by one, stopping at the first that cannot be added. The pages work
 * directly on the section and on parts reached through it, so the section has to outlive them.
 * Values move on document hints: 3 stores what the damper and outlet pages show, 4 shows the
 * section again. A changed number of outlets also resets the price and has the main window
 * recalculate the unit.
 */
#include "sections/other/ui/MultizonaTabView.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/Picture.h"
#include "platform/Paths.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/other/MultizonaSect.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Blank translations count as missing, so no tab or label is left without a text.
QString uiText(int id, const char *fallback)
{
    QString t = CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

} // namespace

// ---- damper tab -------------------------------------------------------------------

CMultizonaSerrandeTab::CMultizonaSerrandeTab(CCTADoc *doc, CMultizonaSect *section, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_pMulti(section)
{
    m_pSezione = section;
    auto *g = new QGridLayout(this);
    m_grid1 = new CSectionGrid(this);
    m_grid1->setObjectName(QStringLiteral("c1004"));
    m_grid3 = new CSectionGrid(this);
    m_grid3->setObjectName(QStringLiteral("c1008"));
    m_size1 = new QLabel(this);
    m_size3 = new QLabel(this);
    g->addWidget(m_grid1, 0, 0);
    g->addWidget(m_grid3, 0, 1);
    g->addWidget(m_size1, 1, 0);
    g->addWidget(m_size3, 1, 1);
    g->setRowStretch(2, 1);
    // Pairs with RemoveView in the destructor. The document may be null, because
    // CreateMultizonaTabView passes none when the parent is not inside a main frame.
    if (m_doc)
        m_doc->AddView(this);
}

// Clears the pointers set in OnInitialUpdate, which lead into grids that are destroyed with this
// tab. The section is used here, so it must still exist at this point.
CMultizonaSerrandeTab::~CMultizonaSerrandeTab()
{
    // The damper sets belong to the section: their grids go with the page.
    if (m_pMulti)
        for (int k : {1, 3})
            if (CSerrandeSect *d = m_pMulti->Damper(k))
                d->m_pGrid = nullptr;
    if (m_doc)
        m_doc->RemoveView(this);
}

void CMultizonaSerrandeTab::OnInitialUpdate()
{
    if (!m_pMulti)
        return;
    // The parts are linked before the damper sets are fetched and given to the grids.
    m_pMulti->LinkParts();
    const struct {
        int which;
        CSectionGrid *grid;
        int title;
    } sides[] = {{1, m_grid1, 15000}, {3, m_grid3, 15020}};
    for (const auto &s : sides) {
        CSerrandeSect *d = m_pMulti->Damper(s.which);
        s.grid->SetSection(d);
        // The damper now points into a grid this tab owns, and the destructor has to undo it.
        d->m_pGrid = &s.grid->Logic();
        s.grid->InitGrid(250);
        s.grid->SetTitle(uiText(s.title, s.which == 1 ? "Serranda lato caldo" : "Serranda lato freddo"));
    }
    showSizes();
}

void CMultizonaSerrandeTab::showSizes()
{
    if (!m_pMulti)
        return;
    for (int k : {1, 3}) {
        const infoSerranda &r = m_pMulti->Damper(k)->m_serranda;
        // Width and height are cut to whole millimetres, so 499.9 shows as 499, while the speed is
        // rounded to one decimal: 2.46 shows as 2.5.
        SizeLabel(k)->setText(QStringLiteral("%1 X %2 mm   %3 m/s")
                                  .arg(int(r.dimB))
                                  .arg(int(r.dimH))
                                  .arg(RoundToDecimals(r.GetVelocita(), 1), 0, 'f', 1));
    }
}

// Saving applies the rows of both grids to their dampers; otherwise the grids show the stored
// accessories. The size lines are renewed either way.
void CMultizonaSerrandeTab::UpdateData(bool save)
{
    if (save) {
        m_grid1->Logic().ApplyAllRows();
        m_grid3->Logic().ApplyAllRows();
    } else {
        m_grid1->Logic().ShowAccessoriValues();
        m_grid3->Logic().ShowAccessoriValues();
    }
    showSizes();
}

// Hints 4 and 5 show the section's values, while 3 and the price calculation store the grids
// first. Other hints, except 30, renew only the size lines and leave the grids as they are.
void CMultizonaSerrandeTab::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (!m_pMulti)
        return;
    switch (hint) {
    case 4:
    case 5:
        UpdateData(false);
        return;
    case 3:
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        UpdateData(true);
        return;
    case 30:
        for (CSectionGrid *g : {m_grid1, m_grid3}) {
            // The accessories are loaded again before the rows are applied, so what is applied
            // comes from the new list.
            g->LoadAccessori(true);
            g->Logic().ApplyAllRows();
        }
        return;
    default:
        showSizes();
        return;
    }
}

// ---- outlet page ----------------------------------------------------------------------

CMultizonaTab1::CMultizonaTab1(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // Relies on the base class having installed a QGridLayout, because the cast is unchecked; the
    // outlet row goes below the base's widgets.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *row = new QWidget(this);
    auto *rl = new QGridLayout(row);
    m_outletLabel = new QLabel(QStringLiteral("Numero partenze"), row);
    m_outletLabel->setObjectName(QStringLiteral("c1151"));
    m_outlets = new QLineEdit(row);
    m_outlets->setObjectName(QStringLiteral("c1009"));
    auto *max = new QLabel(QStringLiteral("(max 5)"), row);
    max->setObjectName(QStringLiteral("c1152"));
    rl->addWidget(m_outletLabel, 0, 0);
    rl->addWidget(m_outlets, 0, 1);
    rl->addWidget(max, 0, 2);
    layout->addWidget(row, 4, 0, 1, 2);
    connect(m_outlets, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field is merely left, and isModified is true only
        // after typing. Passing through the field therefore changes no price and recalculates
        // nothing.
        if (m_outlets->isModified() && ApplyOutlets()) {
            // Cleared at once, since Enter and then leaving the field give the signal twice; the
            // second finds nothing modified.
            m_outlets->setModified(false);
            if (m_pSezione && m_pSezione->m_pOffer)
                m_pSezione->m_pOffer->ResetPrice();
            qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        }
    });
}

CMultizonaSect *CMultizonaTab1::Multi() const { return dynamic_cast<CMultizonaSect *>(m_pSezione); }

void CMultizonaTab1::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    m_outletLabel->setText(uiText(13000, "Numero partenze"));
    DoDataExchange(false);
}

// Stores the number only. Resetting the price and recalculating the unit are left to the signal
// handler, so a save through DoDataExchange does neither.
bool CMultizonaTab1::ApplyOutlets()
{
    CMultizonaSect *s = Multi();
    if (!s)
        return false;
    bool ok = false;
    const int n = m_outlets->text().trimmed().toInt(&ok);
    // toInt takes whole numbers alone, so an empty field, "2,5" and "0" are all refused.
    if (!ok || n < 1 || n > CMultizonaSect::kMaxOutlets) {
        QString message = uiText(47495, "Valore non valido: inserire un numero tra (V1) e (V2)");
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QStringLiteral("1"));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::number(CMultizonaSect::kMaxOutlets));
        AfxMessageBox(message, MB_OK);
        // The stored number goes back into the field, so page and section agree again after a
        // refusal.
        m_outlets->setText(QString::number(s->m_nPartenze));
        return false;
    }
    s->m_nPartenze = n;
    return true;
}

void CMultizonaTab1::DoDataExchange(bool save)
{
    CMultizonaSect *s = Multi();
    if (!s)
        return;
    if (save) {
        // The result is not needed: a refused number leaves the section's own in place, and the
        // accessory rows are applied all the same.
        ApplyOutlets();
        m_grid->Logic().ApplyAllRows();
        return;
    }
    m_outlets->setText(QString::number(s->m_nPartenze));
    m_grid->Logic().ShowAccessoriValues();
    ShowDrop();
}

void CMultizonaTab1::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    // Hints 3 and 4 are handled completely here and do not reach the base class; the others do.
    if (hint == 3) {
        DoDataExchange(true);
        return;
    }
    if (hint == 4) {
        DoDataExchange(false);
        return;
    }
    CBaseGrid::OnUpdate(sender, hint, record);
}

// ---- the tab view -----------------------------------------------------------------------

CMultizonaTabView::CMultizonaTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CMyTabFormView(parent), m_doc(doc)
{
    // Only the pointers are kept here. The tabs are made in OnInitialUpdate, which has to follow
    // construction, as CreateMultizonaTabView does.
    m_pSezione = section;
}

void CMultizonaTabView::OnInitialUpdate()
{
    auto *multi = dynamic_cast<CMultizonaSect *>(m_pSezione);
    if (!multi)
        return;
    // Comes before the coils and dampers are handed to their pages.
    multi->LinkParts();
    multi->m_pPagina = this;
    // The first coil heats and the second cools (a coil already in its mode
    // keeps the inputs it was read with).
    if (multi->HeatingCoil().m_nTipo != 4)
        multi->HeatingCoil().SetCoilMode(4);
    const QString hot = uiText(13020, "Batteria calda");
    // The page receives the address of the coil inside the section, not a copy, so its edits act
    // on the section directly.
    if (!AddTabView(hot, new CBatteriaBaseView(m_doc, &multi->HeatingCoil(), this), m_doc, hot, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        // Tabs already added stay. Later pages, the tab images and the choice of the first tab are
        // skipped.
        return;
    }
    // Mode 3 is cooling, as 4 is heating above. A coil already set to 3 is not switched again.
    if (multi->CoolingCoil().m_nTipo != 3)
        multi->CoolingCoil().SetCoilMode(3);
    const QString cold = uiText(13030, "Batteria fredda");
    if (!AddTabView(cold, new CBatteriaBaseView(m_doc, &multi->CoolingCoil(), this), m_doc, cold, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        return;
    }
    const QString dampers = uiText(15050, "Serrande");
    m_dampers = new CMultizonaSerrandeTab(m_doc, multi, this);
    if (!AddTabView(dampers, m_dampers, m_doc, dampers, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        // Reset so that the member does not name a page that never became a tab; the outlet page
        // below is treated the same way.
        m_dampers = nullptr;
        return;
    }
    const QString outlets = uiText(13000, "Numero partenze");
    m_outlets = new CMultizonaTab1(m_doc, multi, this);
    if (!AddTabView(outlets, m_outlets, m_doc, outlets, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        m_outlets = nullptr;
        return;
    }
    // The tab images: one 16-pixel picture per tab, green shows through.
    SetTabImages(qv::fileInFolder(qv::picturesFolder() + QStringLiteral("tabs/"), QStringLiteral("TabMultizona.svg")), 16,
                 QColor(0, 255, 0));
    SetActiveTab(0);
}

void CMultizonaTabView::UpdateData(bool save)
{
    // Tabs 0 and 1 are the coil pages, which depends on the order in OnInitialUpdate: a page
    // inserted before them would be exchanged in their place. The cast gives null for a tab that
    // was not created, and it is skipped. The damper page is not reached from here; it stores and
    // shows its values on document hints.
    for (int i : {0, 1})
        if (auto *page = dynamic_cast<CDocView *>(GetTabView(i)))
            page->UpdateData(save);
}

bool CMultizonaTabView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        // The unchecked cast is valid because isProgramMessage has just confirmed the event's
        // type.
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            // One refresh sent to the tab view reaches every page, hidden ones included. The
            // answer is then set to -1 and the event goes no further.
            for (int i = 0; i < count(); ++i)
                qv::SendProgramMessage(widget(i), OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_UPDATECAPTION:
            // The tab view has no caption of its own: the coil pages keep theirs.
            ++m_richiesteDidascalia;
            m->setResult(0);
            return true;
        default:
            break;
        }
    }
    return CMyTabFormView::event(event);
}

QWidget *qv::CreateMultizonaTabView(CBaseSect *section, QWidget *parent)
{
    // The document comes from the main frame around the parent. Without a parent, or in another
    // window, it stays null and the view is built all the same.
    CCTADoc *doc = nullptr;
    if (parent)
        if (auto *f = qobject_cast<CMainFrame *>(parent->window()))
            doc = f->document();
    auto *view = new CMultizonaTabView(doc, section, parent);
    // Called here because the constructor adds no tabs; the caller receives a view whose pages are
    // already set up.
    view->OnInitialUpdate();
    return view;
}
