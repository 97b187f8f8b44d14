/*
 * Shows a section's accessories in a grid and keeps the section, the grid and the read-only length
 * and pressure drop fields in step. Document hints arrive through OnUpdate, and program messages
 * through event and OnProgramMessage. A change in the grid runs OnSectionGridChanged: the plenum
 * and filter pages first adjust the section, then call the base version, which notifies the views,
 * the offer and the main window, and then ask for a recalculation. m_bLoaded records whether the
 * grid's rows have been loaded.
 */
#include "sections/framework/ui/BaseGrid.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectUnit.h"
#include "sections/other/Plenum.h"
#include "sections/filters/Filtri.h"
#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "offer/SectionRoles.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QIcon>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <cmath>

namespace {
// Takes the text from the s_text function when one is set, otherwise from the interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Values of the plenum's accessories the page sets.
constexpr int kUprightNone = 842;    // accessory 234: no upright picture
constexpr int kUprightPicture = 844; // accessory 234: upright picture
constexpr int kDefaultLength = 447;  // accessory 166: the length a loaded plenum starts from
} // namespace

CBaseGrid::CBaseGrid(CCTADoc *doc, CBaseSect *section, QWidget *parent) : QWidget(parent), m_pDoc(doc)
{
    m_pSezione = section;
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    setFont(font);
    auto *layout = new QGridLayout(this);
    m_grid = new CSectionGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // CreateLabels has to run before the labels are used: m_pLabel2, m_pLabel3 and m_pTitle are
    // accessed below without a null test.
    CreateLabels(this);
    m_pLabel2->hide();
    m_pLabel3->hide();
    m_lengthLabel = new QLabel(QStringLiteral("Lunghezza sezione"), this);
    m_length = new QLineEdit(this);
    m_length->setReadOnly(true);
    m_lengthLabel->hide();
    m_length->hide();
    // Caption and figure of the drop get a parent widget of their own, so that together they fill
    // a single cell of the grid layout.
    auto *dropRow = new QWidget(this);
    m_dropLabel = new QLabel(dropRow);
    m_drop = new QLineEdit(dropRow);
    m_drop->setReadOnly(true);
    m_dropLabel->hide();
    m_drop->hide();
    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setEnabled(false);
    m_view->hide();
    layout->addWidget(m_grid, 0, 0, 4, 1);
    layout->addWidget(m_pTitle, 0, 1, Qt::AlignTop);
    layout->addWidget(m_lengthLabel, 1, 1);
    layout->addWidget(m_length, 2, 1);
    // The drop under the length, caption and figure on one line.
    auto *drop = new QHBoxLayout(dropRow);
    drop->setContentsMargins(0, 0, 0, 0);
    drop->addWidget(m_dropLabel);
    drop->addWidget(m_drop);
    layout->addWidget(dropRow, 3, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->setColumnStretch(0, 1);
    // Registration with the document is paired with RemoveView in the destructor, so the document
    // does not go on notifying a page that is gone.
    if (m_pDoc)
        m_pDoc->AddView(this);
}

CBaseGrid::~CBaseGrid()
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

void CBaseGrid::OnInitialUpdate()
{
    m_lengthLabel->setText(uiText(90110));
    m_pTitle->SetFontBold(true);
    // The section and the row count are given to the grid before it is set up and filled. A
    // negative accessory count is taken as 0 rows.
    m_grid->SetSection(m_pSezione);
    if (m_pSezione)
        m_grid->setRowCount(std::max(0, m_pSezione->GetNumAcc()));
    m_grid->InitGrid(400);
    ReloadGrid();
    ShowDrop();
}

void CBaseGrid::ReloadGrid()
{
    // Passing false loads the rows without keeping the user's choices; hint 30 in OnUpdate passes
    // true to keep them.
    m_grid->LoadAccessori(false);
    m_bLoaded = true;
}

void CBaseGrid::ShowLength()
{
    // The length field is read-only: set again to the text it shows, it
    // would only be laid out anew.
    if (m_pSezione) {
        const QString length = QString::number(m_pSezione->GetLunghezza());
        if (m_length->text() != length)
            m_length->setText(length);
    }
}

void CBaseGrid::ShowDrop()
{
    // A page that does not show its own drop, a missing section and a section not yet calculated
    // all give 0, which hides the caption and the figure.
    const double drop = ShowsOwnDrop() && m_pSezione && m_pSezione->IsCalcolata() ? m_pSezione->GetPerditaCarico(0) : 0.0;
    // A drop that does not show in the printed decimal is none.
    const bool shown = std::abs(drop) >= 0.05;
    // The absolute value is tested, so a drop of -12.3 is shown as well, while 0.04 would print as
    // "0.0" and stays hidden.
    if (shown) {
        m_dropLabel->setText(uiText(91113));
        m_drop->setText(QString::asprintf("%.1f", drop));
    }
    m_dropLabel->setVisible(shown);
    m_drop->setVisible(shown);
}

void CBaseGrid::DoDataExchange(bool save)
{
    // Length and drop are display fields, so they are refreshed in both directions; saving
    // concerns the grid rows alone.
    ShowLength();
    ShowDrop();
    if (save)
        m_grid->Logic().ApplyAllRows();
    else
        m_grid->Logic().ShowAccessoriValues();
}

void CBaseGrid::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (!m_pSezione)
        return;
    switch (hint) {
    case 27: // the unit's air flow changed
        // The change of flow is just noted in the section here; no row is applied for this hint.
        m_pSezione->m_bPortataCambiata = 1;
        break;
    case 3:
        // The rows may not have been loaded when this hint arrives, and they must exist before
        // they are applied.
        if (!m_bLoaded)
            ReloadGrid();
        m_grid->Logic().ApplyAllRows();
        break;
    case 4: {
        DoDataExchange(false);
        qv::UnitAccess *access = m_pSezione->Unit();
        // The values were shown above in either case; applying the rows to the section is added
        // while the unit is still being loaded.
        if (access && access->IsLoading())
            m_grid->Logic().ApplyAllRows();
        break;
    }
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        m_grid->Logic().ApplyAllRows();
        break;
    case 30:
        m_bLoaded = false;
        // LoadAccessori is called directly because ReloadGrid would drop the user's choices. The
        // rows are then applied, so that the section agrees with the reloaded grid.
        m_grid->LoadAccessori(true);
        m_bLoaded = true;
        m_grid->Logic().ApplyAllRows();
        m_grid->viewport()->update();
        break;
    default:
        break;
    }
}

// ---- plenum page --------------------------------------------------------------------

void CPlenumView::loadAsKind16(bool keepChoices)
{
    if (!m_pSezione) {
        m_grid->LoadAccessori(keepChoices);
        return;
    }
    // The section takes kind 16 just for the duration of the load and gets its own kind back
    // straight afterwards. A return added between the two assignments would leave the section with
    // the wrong kind.
    const qint32 kind = m_pSezione->m_nTipo;
    m_pSezione->m_nTipo = 16;
    m_grid->LoadAccessori(keepChoices);
    m_pSezione->m_nTipo = kind;
}

void CPlenumView::ReloadGrid()
{
    loadAsKind16(false);
    m_bLoaded = true;
}

bool CPlenumView::followsFan() const
{
    const auto *plenum = dynamic_cast<const qv::PlenumKeep *>(m_pSezione);
    // A section that is no plenum, or no section at all, makes the cast null and the answer false.
    return plenum && plenum->BalancingMode() == 2;
}

bool CPlenumView::unitLoading() const
{
    qv::UnitAccess *access = m_pSezione ? m_pSezione->Unit() : nullptr;
    // Without a section or a unit the answer is false, so callers need no test of their own before
    // asking.
    return access && access->IsLoading();
}

void CPlenumView::OnInitialUpdate()
{
    // The base version loads and shows the grid first; the changes below work on rows that already
    // exist.
    CBaseGrid::OnInitialUpdate();
    if (!m_pSezione)
        return;
    qv::SectionGridLogic &grid = m_grid->Logic();
    if (followsFan()) {
        // The length follows the fan: the section keeps the one it has.
        auto it = m_pSezione->m_mapAccessori.find(CPlenum::AccLength);
        // The entry is looked up with find, so a section without this accessory does not gain one.
        // The map is changed behind the grid's back, hence the exchange that follows.
        if (it != m_pSezione->m_mapAccessori.end())
            it->value = CPlenum::LengthStored;
        DoDataExchange(false);
    }
    // These starting values are set just while the unit is loading; a page opened later leaves the
    // section's upright and length choices alone.
    if (unitLoading()) {
        grid.EnableAccessorio(CPlenum::AccUpright);
        grid.SetAccessorioValue(CPlenum::AccUpright, kUprightPicture);
        grid.EnableAccessorio(CPlenum::AccLength);
        grid.SetAccessorioValue(CPlenum::AccLength, kDefaultLength);
        if (auto *plenum = dynamic_cast<CPlenum *>(m_pSezione))
            plenum->StartFromLengthOf(kDefaultLength);
    }
    // A second exchange shows what the steps above have set before the grid is repainted.
    DoDataExchange(false);
    m_grid->viewport()->update();
}

int CPlenumView::OnSectionGridChanged(int row, int value)
{
    // Grid rows count from 1. A row outside the range skips the adjustments but still goes through
    // the notifications at the end.
    if (m_pSezione && row >= 1 && row <= m_grid->Logic().RowCount()) {
        qv::SectionGridLogic &grid = m_grid->Logic();
        if (!followsFan() && grid.Row(row).valueId == CPlenum::LengthStored)
            grid.DisableAccessorio(446);
        if (m_pSezione->GetValAccessorio(CPlenum::AccUpright) == kUprightPicture) {
            // The upright picture needs a fan drawn in front: two places
            // before, three when a junction stands in between.
            CBaseSect *before = nullptr;
            COffer *unit = m_pSezione->m_pOffer;
            // The position counts from 1 and GetSezione from 0. A plenum at position 4 has index
            // 3, so index 1 is examined, or index 0 when a section of kind 25 stands at 1.
            const int index = m_pSezione->m_nPosizione - 1;
            // (-1 and -2 name the last and the first section: no index below 0.)
            if (unit && index - 2 >= 0) {
                before = unit->GetSezione(index - 2);
                if (before && before->m_nTipo == 25)
                    before = index - 3 >= 0 ? unit->GetSezione(index - 3) : nullptr;
            }
            const int drive = before ? before->GetValAccessorio(52) : 0;
            // The picture stays if the section found is of kind 21 and its accessory 52 is 149 or
            // -999. In other cases, including a plenum at position 1 or 2 with nothing far enough
            // in front, it falls back to kUprightNone.
            if (!(before && before->m_nTipo == 21 && (drive == 149 || drive == -999)))
                grid.SetAccessorioValue(CPlenum::AccUpright, kUprightNone);
        }
    }
    // The base notifies the other views after the upright has been corrected, so they read the
    // final choice. The recalculation is asked for last.
    const int result = CBaseGrid::OnSectionGridChanged(row, value);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    return result;
}

void CPlenumView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    if (!m_pSezione) {
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
    const auto *target = dynamic_cast<const CSectionHint *>(record);
    // The cast gives null for a missing record or one of another type. forThis therefore also
    // guarantees a target, which the accessory hints below use without a further test.
    const bool forThis = target && target->position == m_pSezione->m_nPosizione;
    switch (hint) {
    case 5:
        DoDataExchange(false);
        break;
    case CPlenum::HintLengthChanged:
        // Sent by the plenum itself without a record, or for one position.
        if (!record || forThis)
            DoDataExchange(false);
        break;
    case 1129:
        if (forThis)
            m_grid->Logic().DisableAccessorio(target->accessory);
        break;
    case 1130:
        if (forThis)
            m_grid->Logic().EnableAccessorio(target->accessory);
        break;
    case 1096:
        m_pSezione->GetLunghezza();
        break;
    case 4:
        // This replaces the base handling of hint 4: the rows are applied during loading, but the
        // values are not shown again first.
        if (unitLoading())
            m_grid->Logic().ApplyAllRows();
        break;
    case 30:
        // A reload keeping the user's choices, with the accessories of kind 16.
        m_bLoaded = false;
        // The base case would load the rows for the section's own kind, so the plenum handles this
        // hint itself.
        loadAsKind16(true);
        m_bLoaded = true;
        m_grid->Logic().ApplyAllRows();
        m_grid->viewport()->update();
        break;
    default:
        CBaseGrid::OnUpdate(sender, hint, record);
        break;
    }
}

int CBaseGrid::OnSectionGridChanged(int, int)
{
    // The other views are told just when the section has m_bAggiornaViste set, whereas the price
    // reset depends on the offer alone and the message to the main window is always sent.
    if (m_pSezione && m_pSezione->m_bAggiornaViste && m_pDoc)
        m_pDoc->UpdateAllViews(this, 2);
    if (m_pSezione && m_pSezione->m_pOffer)
        m_pSezione->m_pOffer->ResetPrice();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_GRIDCHANGED, 0, 0);
    return 0;
}

bool CBaseGrid::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    // The return value says whether the message was handled, and the reply itself travels in
    // result. Derived pages handle their own messages first and pass the rest here.
    switch (message) {
    case OWNMSG_WINDOWS_GRIDCHANGED:
        result = OnSectionGridChanged(int(wParam), int(lParam));
        return true;
    case OWNMSG_WINDOWS_UPDATECAPTION:
        // The text number is in the low 16 bits of wParam, so 0x1000A gives 10; a nonzero lParam
        // is passed on as true.
        UpdateTitle(int(wParam & 0xFFFF), lParam != 0);
        result = 0;
        return true;
    case OWNMSG_WINDOWS_RELOADVIEW:
        result = 0;
        return true;
    default:
        return false;
    }
}

bool CBaseGrid::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        qintptr result = 0;
        // The reply is stored in the event before it is reported as handled. A message that nobody
        // handles goes on to QWidget::event below.
        if (OnProgramMessage(m->message(), m->wParam(), m->lParam(), result)) {
            m->setResult(result);
            return true;
        }
    }
    // Shown again: the drop as the section has it now (a calculation of
    // another page may have changed it).
    if (event->type() == QEvent::Show && m_drop)
        ShowDrop();
    return QWidget::event(event);
}

void SetButtonPicture(QAbstractButton *button, int resource)
{
    if (!button)
        return;
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"))
                           + QStringLiteral("buttons/");
    // Resource 284 is looked up as "bmp284.svg" in the "buttons" folder below the picture folder.
    // If there is no such file the button keeps its present look.
    const QString file = qv::fileInFolder(folder, QStringLiteral("bmp%1.svg").arg(resource));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    button->setIcon(QIcon(file));
    // The property is set along with the icon, so it names a resource whose picture file was
    // found.
    button->setProperty("qvPicture", resource);
}

// ---- filter page --------------------------------------------------------------------------

CFiltriView::CFiltriView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The cast relies on the base constructor having installed a QGridLayout. The base fills rows
    // 0 to 3, so the filter's fields start at row 4.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    m_brandLabel = new QLabel(QStringLiteral("Marca / modello"), this);
    m_brand = new QLineEdit(this);
    m_summary = new QLabel(this);
    m_extraLabel = new QLabel(QStringLiteral("Extra altezza per banco filtrante"), this);
    m_extra = new QLineEdit(this);
    m_mm = new QLabel(QStringLiteral("mm"), this);
    m_calc = new QPushButton(QStringLiteral("&Calcola"), this);
    layout->addWidget(m_brandLabel, 4, 0);
    layout->addWidget(m_brand, 4, 1);
    layout->addWidget(m_summary, 5, 0, 1, 2);
    layout->addWidget(m_extraLabel, 6, 0);
    layout->addWidget(m_extra, 6, 1);
    layout->addWidget(m_mm, 6, 2);
    layout->addWidget(m_calc, 7, 1);
    // The summary is left out of this list and stays visible. ShowBankFields later decides about
    // the extra height fields and the button.
    for (QWidget *w : {static_cast<QWidget *>(m_brandLabel), static_cast<QWidget *>(m_brand),
                       static_cast<QWidget *>(m_extraLabel), static_cast<QWidget *>(m_extra),
                       static_cast<QWidget *>(m_mm), static_cast<QWidget *>(m_calc)})
        w->hide();
    connect(m_calc, &QPushButton::clicked, this, &CFiltriView::OnCalcola);
}

void CFiltriView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    m_calc->setFont(bold);
    QPalette pal = m_calc->palette();
    pal.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    m_calc->setPalette(pal);
    SetButtonPicture(m_calc, 284);
    // The captions given in the constructor are placeholders in one language; here they are
    // replaced by texts in the interface language.
    m_brandLabel->setText(uiText(130850));
    m_extraLabel->setText(uiText(26028));
    // Text 10450 names the price command's state ("Calcolo prezzo non
    // abilitato"): the page's own command reads "Calcola", as the plate's.
    m_calc->setText(uiText(104500));
    // The filter values of the chosen bag, panel-and-bag and carbon
    // accessories join with the filter sections.
    // The fields start from the section's values, so that a later exchange
    // into the section writes back what it holds.
    DoDataExchange(false);
    m_summary->setText(SummaryText(m_pSezione));
}

void CFiltriView::DoDataExchange(bool save)
{
    // The grid part runs for any section, while the brand and extra height need a CFiltri and are
    // skipped for other types.
    CBaseGrid::DoDataExchange(save);
    auto *filter = dynamic_cast<CFiltri *>(m_pSezione);
    if (!filter)
        return;
    if (!save) {
        m_brand->setText(filter->m_strMarca);
        // The C locale writes a point as decimal sign whatever the system setting, for example
        // "12.5". The save branch accepts a comma too.
        m_extra->setText(QLocale::c().toString(filter->m_dExtraAltezza, 'g', 12));
        return;
    }
    filter->m_strMarca = m_brand->text();
    // The extra height of the filter bank: millimetres from 0 to 3000; a
    // field that is not such a number keeps the section's value and says so.
    QString text = m_extra->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = text.isEmpty();
    const double value = ok ? 0.0 : text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0.0 || value > kMaxExtraHeight) {
        QString message = uiText(47495);
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QStringLiteral("0"));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::number(int(kMaxExtraHeight)));
        AfxMessageBox(message, MB_OK);
        // The field goes back to the stored height, so the next save does not raise the same
        // message again. The brand has already been stored by then.
        m_extra->setText(QLocale::c().toString(filter->m_dExtraAltezza, 'g', 12));
        return;
    }
    filter->m_dExtraAltezza = value;
}

QString CFiltriView::SummaryText(CBaseSect *section)
{
    auto *filter = dynamic_cast<CFiltri *>(section);
    if (!filter)
        return QString();
    // The four stages of the wall: whole and half main cells, whole and half
    // prefilter cells, each with its count and cell size.
    QStringList stages;
    for (int i = 0; i < 4; ++i) {
        const infoCelleFiltro &g = filter->m_celle[i];
        // Stages without cells are left out. Four cells of size "592x592" give "N.4 592x592", and
        // further stages are joined with " + ". The size is passed as UTF-8 because
        // QString::asprintf reads "%s" that way.
        if (g.nNumero > 0)
            stages.append(QString::asprintf("N.%d %s", int(g.nNumero), g.strDimensioni.toUtf8().constData()));
    }
    QString text = stages.join(QStringLiteral(" + "));
    // A wall without cells gives an empty summary, even if the section has a pressure drop.
    if (text.isEmpty())
        return text;
    const double drop = filter->GetPerditaCarico(0);
    if (drop > 0) {
        // The prefilter stands in front: its design drop comes first.
        if (filter->m_dpPreProgetto > 0)
            text += QString::asprintf(" - %.1f (%.1f + %.1f) Pa", drop, filter->m_dpPreProgetto, filter->m_dpProgetto);
        else
            text += QString::asprintf(" - %.1f Pa", drop);
    }
    return text;
}

void CFiltriView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    // The base handles the hint first, so the grid rows are already applied or shown when the
    // filter's own fields follow.
    CBaseGrid::OnUpdate(sender, hint, record);
    if (!m_pSezione)
        return;
    switch (hint) {
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
    case 1035:
        // The fields are written into the section here, so a brand or height still standing in the
        // page is not missed.
        DoDataExchange(true);
        break;
    case CFiltri::HintCellsComputed:
        m_summary->setText(SummaryText(m_pSezione));
        break;
    case 4:
        ShowBankFields();
        // The fields are settled before the main window is asked to recalculate the unit.
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 1, 0);
        break;
    default:
        break;
    }
}

void CFiltriView::ShowBankFields()
{
    if (!m_pSezione)
        return;
    // The extra height of the filter bank matters only to a filter of
    // the upper level of a stacked unit (before the return branch starts).
    for (QWidget *w : {static_cast<QWidget *>(m_extraLabel), static_cast<QWidget *>(m_extra),
                       static_cast<QWidget *>(m_mm), static_cast<QWidget *>(m_calc)})
        w->hide();
    m_calc->setEnabled(true);
    const COffer *unit = m_pSezione->m_pOffer;
    const bool stacked = unit && (unit->Verticale || unit->m_bLivelloSuperiore);
    // The position counts from 1: with PosRipresa at 3, a filter at position 3 has index 2 and is
    // upper, while one at position 4 has index 3 and is not. A PosRipresa of 0 gives no upper
    // level.
    const bool upper = unit && unit->PosRipresa > 0 && m_pSezione->m_nPosizione - 1 < unit->PosRipresa;
    if (stacked && upper && dynamic_cast<CFiltri *>(m_pSezione))
        for (QWidget *w : {static_cast<QWidget *>(m_extraLabel), static_cast<QWidget *>(m_extra),
                           static_cast<QWidget *>(m_mm), static_cast<QWidget *>(m_calc)})
            w->show();
    m_summary->setText(SummaryText(m_pSezione));
}

int CFiltriView::OnSectionGridChanged(int row, int value)
{
    if (m_pSezione && row >= 1 && row <= m_grid->Logic().RowCount()) {
        const qv::SectionGridRow &r = m_grid->Logic().Row(row);
        const int accessory = r.accessoryId;
        // The choice is read from the section, not from the value argument, so the rules below
        // follow what the section holds.
        const int choice = m_pSezione->GetValAccessorio(accessory);
        if (accessory == 1) {
            const double flat = GetOptionValue(QStringLiteral("FLATFILTERFNSTDISP"));
            // Choices 566 to 570 are standard with any nonzero option, others just above 1. With
            // the option at 1, choice 568 sets 806 and mode 2, while 575 sets 807 and mode 0; with
            // 2, both are standard.
            const bool standard = (choice >= 566 && choice <= 570) ? flat != 0 : flat > 1;
            m_pSezione->SetValAccessorio(231, standard ? 806 : 807);
            m_pSezione->m_nModoTelaio = standard ? 2 : 0;
        } else if (accessory == 188) {
            // For this accessory and the two below, one particular choice selects frame mode 2 and
            // any other choice returns it to 0.
            m_pSezione->m_nModoTelaio = choice == 503 ? 2 : 0;
        } else if (accessory == 189) {
            m_pSezione->m_nModoTelaio = choice == 505 ? 2 : 0;
        } else if (accessory == 202) {
            m_pSezione->m_nModoTelaio = choice == 548 ? 2 : 0;
        }
        // The pocket count of accessories 5, 10, 14 and 18 belongs to the
        // filter sections.
    }
    // A filter's choice changes its wall: the unit lays it out again, and
    // the page's summary shows the cells it gets.
    auto *filter = dynamic_cast<CFiltri *>(m_pSezione);
    // The wall is marked before the base notifies anyone, and the recalculation is requested after
    // it, so the unit finds the mark already set.
    if (filter)
        filter->m_bWallToCompute = true;
    const int result = CBaseGrid::OnSectionGridChanged(row, value);
    if (filter)
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 1, 0);
    return result;
}

void CFiltriView::OnCalcola()
{
    // The fields are saved before the fan views are updated. If the height is refused, the update
    // still runs with the section's former height.
    DoDataExchange(true);
    if (m_pDoc && m_pSezione)
        m_pDoc->UpdateFanViewsForSection(m_pSezione->m_nPosizione);
}

bool CFiltriView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    switch (message) {
    case OWNMSG_WINDOWS_REFRESHVIEW:
        m_summary->setVisible(true);
        // The fields are filled from the section again, so text typed but not yet saved is
        // replaced. The reply 1 reports the refresh as done.
        DoDataExchange(false);
        result = 1;
        return true;
    case OWNMSG_WINDOWS_UPDATETITLE:
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    default:
        // Messages not treated here, such as a grid change, get the base handling.
        return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
    }
}
