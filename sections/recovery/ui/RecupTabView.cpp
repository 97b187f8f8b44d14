/*
 * Builds the tabbed page of a heat-recovery section, an exchanger page chosen by section type and
 * a page of three damper grids, and keeps the dampers' accessories in step with the unit. A grid
 * change arrives as a program message and runs through OnGridChanged: price reset, value
 * corrections, the accessory rules, the views, the shown sizes, then a recalculation request to
 * the main window. Document hints take a second path, OnUpdate, which reapplies rows and rules or
 * only the sizes. The dampers belong to the section and hold a pointer to their grid's logic while
 * the page lives. The static functions work on the section alone, so they can run without a page.
 * SetupForWheel has to follow OnInitialUpdate, which puts captions and recovery kind back to the
 * plate arrangement.
 */
#include "sections/recovery/ui/RecupTabView.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/ui/Label.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Takes the text from the s_text hook when one is installed, otherwise from the interface
// language's table.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
// 0 shows all three grids, 1 hides the two end grids, 2 hides the middle one.
int noDamperGrids() { return int(GetOptionValue(QStringLiteral("NOSERRANDEREC"))); }

} // namespace

// ---- the damper tab -------------------------------------------------------------------------

CRecupSerrandeTab::CRecupSerrandeTab(CCTADoc *doc, CRecuperatoreSect *section, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_pRec(section)
{
    m_pSezione = section;
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);
    auto *g = new QGridLayout(this);
    // Files each label in m_ctl under its id; the later code finds labels only through that table,
    // so an id used twice would hide the first label from it.
    const auto label = [&](int id, const QString &text, int row, int col, int span = 1) {
        auto *l = new CLabel(text, this);
        l->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, l);
        g->addWidget(l, row, col, 1, span);
        return l;
    };
    // Three columns: caption, grid, size "X" size "mm", velocity "m/s".
    const int captions[3] = {1005, 1007, 1009};
    const int grids[3] = {1004, 1006, 1008};
    const int fields[3][3] = {{1017, 1016, 1018}, {1025, 1026, 1027}, {1020, 1021, 1022}};
    // Addresses of the member pointers, so that the loop can fill m_grid1 to m_grid3 itself.
    CSectionGrid **targets[3] = {&m_grid1, &m_grid2, &m_grid3};
    for (int k = 0; k < 3; ++k) {
        // Each damper takes five layout columns: the third (k = 2) starts at column 10.
        const int col = k * 5;
        auto *caption = label(captions[k], QString(), 0, col, 5);
        caption->SetFontBold(true);
        *targets[k] = new CSectionGrid(this);
        (*targets[k])->setObjectName(QStringLiteral("c%1").arg(grids[k]));
        m_ctl.insert(grids[k], *targets[k]);
        g->addWidget(*targets[k], 1, col, 1, 5);
        label(fields[k][0], QString(), 2, col);
        // A unit label has its field's id plus 20000: field 1017 goes with 21017. OnInitialUpdate
        // and DoDataExchange rely on this offset to hide or show the two together.
        label(20000 + fields[k][0], QStringLiteral("X"), 2, col + 1);
        label(fields[k][1], QString(), 2, col + 2);
        label(20000 + fields[k][1], QStringLiteral("mm"), 2, col + 3);
        label(fields[k][2], QString(), 3, col);
        label(20000 + fields[k][2], QStringLiteral("m/s"), 3, col + 1);
    }
    // The damper sizing controls stay hidden on this page.
    for (int id : {1085, 1087, 1015, 1023, 1080, 1081, 1086, 1019, 1088, 1024, 1164, 1165, 1166, 1147, 1148})
        label(id, QString(), 4, 0)->hide();
    g->setRowStretch(5, 1);
    if (m_doc)
        m_doc->AddView(this);
}

CRecupSerrandeTab::~CRecupSerrandeTab()
{
    // The dampers outlive the page: their grids go with it.
    for (int k = 1; k <= 3; ++k)
        if (CSerrandeSect *d = Damper(k))
            d->m_pGrid = nullptr;
    if (m_doc)
        m_doc->RemoveView(this);
}

CSerrandeSect *CRecupSerrandeTab::Damper(int which) const
{
    if (!m_pRec)
        return nullptr;
    // Any number other than 1 or 2 means the third damper. The cast gives null for a missing
    // damper or one of another class, so callers have to test the result.
    CBaseSect *d = which == 1 ? m_pRec->damper1() : which == 2 ? m_pRec->damper2() : m_pRec->damper3();
    return dynamic_cast<CSerrandeSect *>(d);
}

QLabel *CRecupSerrandeTab::Caption(int which) const
{
    return qobject_cast<QLabel *>(m_ctl.value(which == 1 ? 1005 : which == 2 ? 1007 : 1009));
}

// Ties grid and damper both ways: the grid edits the damper's accessories, and setValue reaches
// the grid through the damper's m_pGrid. The damper is dereferenced at once and must exist. The
// destructor undoes the link.
void CRecupSerrandeTab::initDamperGrid(CSectionGrid *grid, CSerrandeSect *damper)
{
    grid->SetSection(damper);
    damper->m_pGrid = &grid->Logic();
    damper->m_pOffer = m_pRec ? m_pRec->m_pOffer : nullptr;
    grid->InitGrid(250);
}

void CRecupSerrandeTab::OnInitialUpdate()
{
    if (!m_pRec)
        return;
    initDamperGrid(m_grid1, Damper(1));
    initDamperGrid(m_grid2, Damper(2));
    initDamperGrid(m_grid3, Damper(3));
    const int n = noDamperGrids();
    // With only the middle damper offered, the end dampers' fields go together with their unit
    // labels (the ids from 21016 on), or stray "X" and "mm" would stay on the page.
    if (n == 1) {
        m_grid1->hide();
        m_grid1->SetTitle(QStringLiteral(" "));
        m_grid2->SetTitle(uiText(15015));
        m_grid3->hide();
        m_grid3->SetTitle(QStringLiteral(" "));
        for (int id : {1016, 1017, 1018, 1020, 1021, 1022})
            m_ctl.value(id)->hide();
        for (int id : {21016, 21017, 21018, 21020, 21021, 21022})
            m_ctl.value(id)->hide();
    } else if (n == 2) {
        m_grid1->SetTitle(uiText(15000));
        m_grid2->hide();
        m_grid2->SetTitle(QStringLiteral(" "));
        m_grid3->SetTitle(uiText(15020));
    } else {
        m_grid1->SetTitle(uiText(15000));
        m_grid2->SetTitle(uiText(15015));
        m_grid3->SetTitle(uiText(15020));
    }
    for (int id : {1085, 1087})
        static_cast<QLabel *>(m_ctl.value(id))->setText(uiText(15030));
    for (int id : {1086, 1088})
        static_cast<QLabel *>(m_ctl.value(id))->setText(uiText(26010));
    for (int id : {1164, 1165})
        static_cast<QLabel *>(m_ctl.value(id))->setText(uiText(131401));
    for (int id : {1147, 1148})
        static_cast<QLabel *>(m_ctl.value(id))->setText(uiText(131403));
    // Also sets the recovery kind to 0; a wheel's page changes it afterwards in SetupForWheel.
    SetCaptions(false);
    DoDataExchange();
}

// Exchanges the titles of the end grids for a wheel; the grids stay bound to the same dampers, so
// Damper(1) is still the section's damper1.
void CRecupSerrandeTab::SetupForWheel()
{
    if (!m_grid1)
        return;
    const int n = noDamperGrids();
    if (n == 0) {
        m_grid1->SetTitle(uiText(15020));
        m_grid2->SetTitle(uiText(15015));
        m_grid3->SetTitle(uiText(15000));
        m_grid1->Logic().SetAccessorioValue(182, 484);
        m_grid3->Logic().SetAccessorioValue(182, 484);
    } else {
        m_grid1->SetTitle(QStringLiteral(" "));
        m_grid2->SetTitle(uiText(15015));
        m_grid3->SetTitle(QStringLiteral(" "));
    }
    // Option 2 has already passed through the branch above, which blanked the end titles; here
    // they get their exchanged texts and the middle grid goes. With option 1 the blanks stay.
    if (n == 2) {
        m_grid2->hide();
        m_grid2->SetTitle(QStringLiteral(" "));
        m_grid1->SetTitle(uiText(15020));
        m_grid3->SetTitle(uiText(15000));
    }
    // The wheel's exhaust damper stands first: the captions above the grids
    // name the dampers their grids head.
    SetCaptions(true);
    // Must stay after SetCaptions, which clears the kind; set earlier, the rules would treat the
    // wheel as a plate exchanger.
    m_recoveryKind = 1;
}

void CRecupSerrandeTab::SetCaptions(bool swapped)
{
    Caption(1)->setText(uiText(swapped ? 15020 : 15000));
    Caption(2)->setText(uiText(15015));
    Caption(3)->setText(uiText(swapped ? 15000 : 15020));
    m_recoveryKind = 0;
}

// Changes the value through the grid's logic, not on the damper directly. A damper with no grid
// attached is passed over silently.
void CRecupSerrandeTab::setValue(CSerrandeSect *damper, int accessory, int value)
{
    if (damper && damper->m_pGrid)
        damper->m_pGrid->SetAccessorioValue(accessory, value);
}

// Accessories 252, 91, 92 and 219 depend on one another: each one, while at its listed value,
// makes the other three available but not itself. If only 91 is at its value 242, then 92, 252 and
// 219 are enabled, and 91 stays enabled only when 242 is not its default.
void CRecupSerrandeTab::applyRules(CSerrandeSect *d, qv::SectionGridLogic &g)
{
    const auto holds = [d](int accessory, int value) { return d->GetValAccessorio(accessory) == value; };
    // Availability by the rules; an accessory that holds a choice of the
    // user's stays available, so that the choice can be taken back.
    const auto apply = [&](int accessory, bool available) {
        if (available || d->GetValAccessorio(accessory) != d->GetDefValAccessorio(accessory))
            g.EnableAccessorio(accessory);
        else
            g.DisableAccessorio(accessory);
    };
    apply(222, holds(182, 485) || holds(157, 405));
    bool a92 = false, a252 = false, a91 = false, a219 = false;
    // With 226 at 640, value 904 is replaced by 903 and frees nothing; with any other value of 226
    // it frees the other three.
    if (holds(252, 904)) {
        if (holds(226, 640))
            g.SelectValAccessorio(903);
        else
            a92 = a91 = a219 = true;
    }
    if (holds(91, 242))
        a92 = a252 = a219 = true;
    if (holds(92, 244))
        a252 = a91 = a219 = true;
    if (holds(219, 625))
        a92 = a252 = a91 = true;
    // Applied only after all four have been looked at, since any of the others may have made an
    // accessory available.
    apply(92, a92);
    apply(252, a252);
    apply(91, a91);
    apply(219, a219);
}

void CRecupSerrandeTab::UpdateDamperAccessories()
{
    qv::SectionGridLogic *const grids[3] = {&m_grid1->Logic(), &m_grid2->Logic(), &m_grid3->Logic()};
    if (m_pRec)
        DamperAccessories(*m_pRec, grids, m_recoveryKind == 1);
}

// Does nothing unless the unit and all three dampers are there. Order matters within a damper: 226
// is set before applyRules, which reads it to decide about accessory 252.
void CRecupSerrandeTab::DamperAccessories(CRecuperatoreSect &rec, qv::SectionGridLogic *const grids[3], bool W)
{
    COffer *u = rec.m_pOffer;
    auto *d1 = dynamic_cast<CSerrandeSect *>(rec.damper1());
    auto *d2 = dynamic_cast<CSerrandeSect *>(rec.damper2());
    auto *d3 = dynamic_cast<CSerrandeSect *>(rec.damper3());
    if (!u || !d1 || !d2 || !d3)
        return;
    const bool V = u->Verticale, T = u->m_bLivelloSuperiore, F = u->FIANCO != 0;
    const int MT = u->MandataTopStart, ML = u->MandataLowerStart, RT = u->RipresaTopStart, RL = u->RipresaLowerStart;
    const bool H = W && GetOptionValue(QStringLiteral("RECUPROT_RUOTA_ORIZZ")) == 1;
    // The first damper.
    if (W) {
        // With the wheel option at 1 the first damper gets 639 in a vertical unit or one with an
        // upper level, and 640 otherwise.
        if (H)
            setValue(d1, 226, V || T ? 639 : 640);
        if (V)
            applyRules(d1, *grids[0]);
    } else if (V || MT == -1) {
        // When neither condition holds, the first grid is left exactly as it stands.
        applyRules(d1, *grids[0]);
    }
    // The middle damper.
    if (d2->GetValAccessorio(121) == 316 || d2->GetValAccessorio(158) == 407)
        grids[1]->EnableAccessorio(224);
    else if (d2->GetValAccessorio(224) == d2->GetDefValAccessorio(224))
        grids[1]->DisableAccessorio(224);
    // The third damper.
    const bool forced = (!V && RT != -1 && d3->GetValAccessorio(186) != 500 && !F)
                        || (!V && RL >= 1 && d3->GetValAccessorio(186) == 500 && !F) || (F && ML != -1) || (!V && W);
    // A forced third damper has 226 imposed and skips applyRules. For a plate exchanger the value
    // is 639 only in a non-vertical unit with an upper level and MandataLowerStart at -1,
    // otherwise 640. A wheel in a non-vertical unit is always forced.
    if (forced) {
        if (W)
            setValue(d3, 226, H && !V && !T ? 640 : 639);
        else
            setValue(d3, 226, T && !V && ML == -1 ? 639 : 640);
    } else {
        if (W && H)
            setValue(d3, 226, 639);
        // A wheel gets here only in a vertical unit.
        applyRules(d3, *grids[2]);
    }
}

// The corrections of 226 come before the rules, so a value the layout forces wins: in a vertical
// plate unit with FIANCO set and MandataLowerStart not -1, the third damper goes to 639 here and
// back to 640 in DamperAccessories.
int CRecupSerrandeTab::OnGridChanged()
{
    COffer *u = m_pRec ? m_pRec->m_pOffer : nullptr;
    if (u)
        u->ResetPrice();
    CSerrandeSect *d1 = Damper(1), *d3 = Damper(3);
    if (m_recoveryKind == 0 && u && u->Verticale && d3 && d3->GetValAccessorio(226) == 640)
        setValue(d3, 226, 639);
    if (m_recoveryKind == 1) {
        for (CSerrandeSect *d : {d1, d3})
            if (d && d->GetValAccessorio(226) != 639)
                setValue(d, 226, 639);
    }
    UpdateDamperAccessories();
    if (u) {
        u->UpdateViews(false, 0, 1);
        u->UpdateViews(true, 0, 1);
    }
    DoDataExchange();
    // Sent last, once accessories, views and shown sizes agree.
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    return 0;
}

void CRecupSerrandeTab::DoDataExchange()
{
    if (m_pRec)
        PlaceEndDampers(*m_pRec);
    // The same id triples as in the constructor, in the order dimB, dimH, velocity; the two tables
    // must be changed together.
    const int fields[3][3] = {{1017, 1016, 1018}, {1025, 1026, 1027}, {1020, 1021, 1022}};
    for (int k = 0; k < 3; ++k) {
        CSerrandeSect *d = Damper(k + 1);
        if (!d)
            continue;
        infoSerranda &r = d->m_serranda;
        // An end damper whose wall opens to an upper-level neighbour is not
        // in the unit (not priced, drawn, printed, nor met by the air): the
        // page gives it no size.
        const bool heldOut = (k == 0 || k == 2) && m_pRec->DamperHeldOut(k + 1);
        // Its "X", "mm" and "m/s" go with the sizes; shown again only where
        // this hid them (the option that hides the end grids hides them too).
        for (int f : fields[k]) {
            QWidget *unitLabel = m_ctl.value(20000 + f);
            if (heldOut) {
                unitLabel->setProperty("heldOut", true);
                unitLabel->hide();
            } else if (unitLabel->property("heldOut").toBool()) {
                unitLabel->setProperty("heldOut", false);
                unitLabel->show();
            }
        }
        // Emptied so that sizes shown under an earlier layout do not remain.
        if (heldOut) {
            for (int f : fields[k])
                static_cast<QLabel *>(m_ctl.value(f))->clear();
            continue;
        }
        // The conversion to int cuts the fraction: 612.7 is shown as 612.
        static_cast<QLabel *>(m_ctl.value(fields[k][0]))->setText(QString::number(int(r.dimB)));
        static_cast<QLabel *>(m_ctl.value(fields[k][1]))->setText(QString::number(int(r.dimH)));
        static_cast<QLabel *>(m_ctl.value(fields[k][2]))->setText(QString::asprintf("%.1f", RoundToDecimals(r.GetVelocita(), 1)));
    }
}

// Adds a row only to an empty list, so repeated calls, one with each data exchange, never pile up
// rows. The middle damper is not touched.
void CRecupSerrandeTab::PlaceEndDampers(CRecuperatoreSect &rec)
{
    for (CBaseSect *end : {rec.damper1(), rec.damper3()})
        if (auto *d = dynamic_cast<CSerrandeSect *>(end); d && d->m_serranda.posY.isEmpty())
            d->m_serranda.posY.append(0.0);
}

namespace {
// Shared by all pages: whoever switches it on has to switch it off after building, or later new
// sections would skip their first accessory pass in CRecupTabView::OnInitialUpdate.
bool g_buildingForLoadedSection = false;
} // namespace

void CRecupSerrandeTab::BuildingForLoadedSection(bool on) { g_buildingForLoadedSection = on; }
bool CRecupSerrandeTab::IsBuildingForLoadedSection() { return g_buildingForLoadedSection; }

void CRecupSerrandeTab::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (!m_pRec)
        return;
    switch (hint) {
    case 4:
    case 5:
        for (CSectionGrid *g : {m_grid1, m_grid2, m_grid3})
            g->Logic().ShowAccessoriValues();
        UpdateDamperAccessories();
        DoDataExchange();
        // Hint 5 makes the tab ignore one following refresh. In the sequence 5, 3, 3 the first 3
        // only clears the flag and the second reapplies the rows.
        if (hint == 5)
            m_skipNextRefresh = true;
        return;
    case 3:
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        if (m_skipNextRefresh) {
            m_skipNextRefresh = false;
            return;
        }
        for (CSectionGrid *g : {m_grid1, m_grid2, m_grid3})
            g->Logic().ApplyAllRows();
        UpdateDamperAccessories();
        return;
    case 1061:
        SetCaptions(true);
        return;
    case 1062:
        SetCaptions(false);
        return;
    case 13:
    case OWNMSG_WINDOWS_RESETVENTILATORE:
        DoDataExchange();
        return;
    // The accessory lists are loaded anew before the rows are applied and the rules run, since
    // both work on the loaded rows.
    case 30:
        for (CSectionGrid *g : {m_grid1, m_grid2, m_grid3}) {
            g->LoadAccessori(true);
            g->Logic().ApplyAllRows();
        }
        UpdateDamperAccessories();
        for (CSectionGrid *g : {m_grid1, m_grid2, m_grid3})
            g->viewport()->update();
        return;
    default:
        return;
    }
}

bool CRecupSerrandeTab::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_GRIDCHANGED:
            // The handler's return value travels back to the sender as the message's result.
            m->setResult(OnGridChanged());
            return true;
        case OWNMSG_WINDOWS_TABCHANGED:
            DoDataExchange();
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_REFRESHVIEW:
            DoDataExchange();
            m->setResult(1);
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// ---- the tab view -------------------------------------------------------------------------

CRecupTabView::CRecupTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CMyTabFormView(parent), m_doc(doc)
{
    m_pSezione = section;
}

void CRecupTabView::OnInitialUpdate()
{
    auto *rec = dynamic_cast<CRecuperatoreSect *>(m_pSezione);
    if (!rec)
        return;
    // Type 23 gets the wheel page; any other recovery section gets the plate page.
    const bool wheel = m_pSezione->m_nTipo == 23;
    const QString label = uiText(wheel ? 10415 : 10410);
    QWidget *page = wheel ? static_cast<QWidget *>(new CRecupRotativoView(m_doc, m_pSezione, this))
                          : static_cast<QWidget *>(new CRecupStaticoView(m_doc, m_pSezione, this));
    if (!AddTabView(label, page, m_doc, label, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        return;
    }
    const QString dampersLabel = uiText(15050);
    m_dampers = new CRecupSerrandeTab(m_doc, rec, this);
    if (!AddTabView(dampersLabel, m_dampers, m_doc, dampersLabel, true)) {
        AfxMessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), MB_OK);
        m_dampers = nullptr;
        return;
    }
    // Has to come after the damper tab's own OnInitialUpdate, which would otherwise put back the
    // unswapped titles and kind 0.
    if (wheel)
        m_dampers->SetupForWheel();
    rec->damper1()->m_pOffer = rec->m_pOffer;
    COffer *u = rec->m_pOffer;
    const bool loading = (rec->Unit() && rec->Unit()->IsLoading()) || CRecupSerrandeTab::IsBuildingForLoadedSection();
    // Replays the current value of one accessory (86 for type 22, 196 otherwise) as if it had just
    // been changed, so that a new section takes on its consequences. A section being loaded, or
    // already held by the unit, must keep its stored layout and is left out.
    if (!loading && !(u && u->m_bCaricamento)) {
        const int accessory = m_pSezione->m_nTipo == 22 ? 86 : 196;
        m_pSezione->OnAccessorioChanged(accessory, m_pSezione->GetValAccessorio(accessory));
    }
    SetTabImages(qv::fileInFolder(qv::picturesFolder(), QStringLiteral("TabRecuperatore.png")), 16, QColor(0, 255, 0));
    SetActiveTab(0);
    UpdateDamperTabVisibility();
}

void CRecupTabView::UpdateDamperTabVisibility()
{
    auto *rec = dynamic_cast<CRecuperatoreSect *>(m_pSezione);
    // Option 1 hides both end grids, so without a middle damper the page would be empty. The count
    // guards against a damper tab that could not be added.
    if (rec && noDamperGrids() == 1 && !rec->GetSerrandeSect2() && count() > 1)
        setTabVisible(1, false);
}

void CRecupTabView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    // The other hints need no forwarding: the damper tab registers with the document itself.
    if (hint == 30)
        UpdateDamperTabVisibility();
}

void CRecupTabView::UpdateData(bool save)
{
    // Only the exchanger page has input to save; the damper tab merely displays.
    if (auto *page = dynamic_cast<CDocView *>(GetTabView(0)))
        page->UpdateData(save);
}

bool CRecupTabView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            // Reaches every page, hidden ones too; the damper tab answers by showing its sizes
            // again.
            for (int i = 0; i < count(); ++i)
                qv::SendProgramMessage(widget(i), OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_UPDATECAPTION:
            if (QWidget *page = GetTabView(0))
                qv::SendProgramMessage(page, OWNMSG_WINDOWS_UPDATECAPTION, 0, 1);
            m->setResult(0);
            return true;
        default:
            break;
        }
    }
    return CMyTabFormView::event(event);
}

// The document comes from the main frame that holds the parent; without one it stays null and the
// damper tab does not register for hints. The pages are made in OnInitialUpdate, not in the
// constructor, so the call here is what fills the view.
QWidget *qv::CreateRecupTabView(CBaseSect *section, QWidget *parent)
{
    CCTADoc *doc = nullptr;
    if (parent)
        if (auto *f = qobject_cast<CMainFrame *>(parent->window()))
            doc = f->document();
    auto *view = new CRecupTabView(doc, section, parent);
    view->OnInitialUpdate();
    return view;
}
