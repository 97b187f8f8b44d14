#include "wizard/SelAHUDlgSheet.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "offer/UnitTreatment.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

using namespace qv::wizard;

namespace {
// The available size of the screen the sheet opens on.
QSize screenRoom()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() * 0.95 : QSize(1200, 800);
}

// The sheet, frame and all, within the available part of its screen: no
// larger than it, and moved back onto it where it stands out of it (a sheet
// that grew with its page keeps its top left corner and could otherwise
// reach past the screen's bottom, its buttons out of reach).
void keepOnScreen(QWidget *sheet)
{
    const QScreen *screen = sheet->screen() ? sheet->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize decoration = sheet->frameGeometry().size() - sheet->size();
    const QSize inside = sheet->size().boundedTo(room.size() - decoration);
    if (inside != sheet->size())
        sheet->resize(inside);
    const QRect frame = sheet->frameGeometry();
    QPoint corner = frame.topLeft();
    corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
    corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
    if (corner != frame.topLeft())
        sheet->move(corner);
}

// A page in its tab: the page keeps its whole size, so that no control is
// squeezed below it (a list cut in the middle of its entries); where the
// screen is smaller the page scrolls. The sheet asks for the page's whole
// size and grows with it as long as the screen has room.
class PageScroll : public QScrollArea {
public:
    PageScroll(QWidget *page, QWidget *parent) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(page);
        page->installEventFilter(this);
    }
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { fit(); });
        return QScrollArea::eventFilter(watched, event);
    }

private:
    void fit()
    {
        QWidget *page = widget();
        if (!page)
            return;
        const QSize whole = page->sizeHint();
        if (page->minimumSize() == whole)
            return;
        page->setMinimumSize(whole);
        updateGeometry();
        QWidget *sheet = window();
        if (sheet && sheet->isVisible()) {
            const QSize wanted = sheet->sizeHint().boundedTo(screenRoom());
            if (wanted.width() > sheet->width() || wanted.height() > sheet->height()) {
                sheet->resize(sheet->size().expandedTo(wanted));
                keepOnScreen(sheet);
            }
        }
    }
};
} // namespace

// Every value of the unit that the wizard's pages may change; Cancel puts
// them back, so the unit is as it was before the wizard opened.
#define QV_WIZARD_UNIT_FIELDS(X)                                                                                       \
    X(SERIEMAC) X(NOMESERIEMAC) X(NumeroMacchina) X(m_bTemplateBuilt) X(TIPOBATTERIA) X(m_idTemplate) X(m_serieMac)   \
    X(Basamento) X(TIPOBATTMACFREDDA) X(TIPOMACTEMPLATE) X(m_templateMarker) X(m_bSerieTemplate) X(m_tipoTemplate)    \
    X(m_serieBmp) X(ALTBASAMENTO) X(EUROVENT) X(INVERTIMANDATA) X(Portata) X(Portatarip) X(MATSERRANDE) X(Serie)      \
    X(SpessorePannelli) X(m_profilo0) X(m_profilo2) X(m_profilo5) X(m_profilo7) X(m_spessorePannello) X(Isolante)     \
    X(m_isolante0) X(m_isolante7) X(MatInterno) X(MatEsterno) X(Costruzione) X(VanoTecnico) X(EXTRAINFOMAC1)          \
    X(EXTRAINFOMAC2) X(EXTRAINFOMAC3) X(EXTRAINFOMAC4) X(Viteria) X(ESECUZIONE) X(MAXVELAIR) X(SpessViteria)          \
    X(SpessViteriaInt) X(latoispezione) X(latoattacchi) X(matBacinella) X(m_extraX) X(m_extraY)                       \
    X(m_pressStaticaMandata) X(m_pressStaticaRipresa) X(m_nPressioniWizard) X(SPESVITERIA) X(TIPOEURO) X(MODULARE) X(FIANCO)                 \
    X(m_altitudinePrec) X(ALTITUDINE) X(ATMPRESSSTD) X(m_maxLungSerr) X(m_outerBase) X(m_outerAltezza) X(sigla)       \
    X(Altezza) X(Base) X(Velgas) X(Alt1) X(Base1) X(siglaRip) X(AltezzaRip) X(Baserip) X(Alt1Rip) X(Base1Rip)          \
    X(NumeroMacchinaRip) X(IDAhuRip) X(m_velRipresa) X(DIMNOSTD) X(BASE2) X(ALTEZZA2) X(IDMacchina) X(m_tempoImballo) \
    X(UMPORTATA) X(m_umPortataText) X(FUORITUTTO) X(MISUREFISSATE) X(AUTOGIUNZIONE) X(IMBALLAGGIO) X(FILTRIMEDI)      \
    X(m_autoIspezione) X(OTTIMIZZAHRIPRESA) X(DISTANZASOUND) X(ECODESIGN) X(TEMPESTESTERNA) X(UMESTESTERNA)           \
    X(PORTESTESTERNA) X(TEMPESTRICIR) X(UMESTRICIR) X(PORTESTRICIR) X(TEMPINVESTERNA) X(UMINVESTERNA)                 \
    X(PORTINVESTERNA) X(TEMPINVRICIR) X(UMINVRICIR) X(PORTINVRICIR) X(CALCOLATRATTAMENTI) X(CALCOLOREC)               \
    X(CALCOLOPOST) X(ASSEMBLEDUNIT) X(COSTIINTERNI) X(m_price) X(m_changedDimensions) X(IDOfferRighe) X(m_bTemplate)                  \
    X(TempIngressoInv) X(UmIngressoInv) X(TempIngressoEst) X(UmIngressoEst)                                           \
    X(m_idRigaPropria) X(m_prezzoCatalogo) X(m_descrCatalogo) X(m_pesoCatalogo) X(m_lunghezzaCatalogo)

struct CSelAHUDlgSheet::Snapshot {
#define QV_DECLARE(name) decltype(COffer::name) name{};
    QV_WIZARD_UNIT_FIELDS(QV_DECLARE)
#undef QV_DECLARE
    double coil[8] = {};
    double panelValues[8] = {};
    int accessories[250][2] = {}; // the accessory table: chosen and applied values

    void take(const COffer &u)
    {
#define QV_TAKE(name) name = u.name;
        QV_WIZARD_UNIT_FIELDS(QV_TAKE)
#undef QV_TAKE
        std::copy(std::begin(u.CondizioniBatterie), std::end(u.CondizioniBatterie), coil);
        std::copy(std::begin(u.m_panelValues), std::end(u.m_panelValues), panelValues);
        std::copy(&u.m_acchrh[0][0], &u.m_acchrh[0][0] + 500, &accessories[0][0]);
    }
    void restore(COffer &u) const
    {
#define QV_RESTORE(name) u.name = name;
        QV_WIZARD_UNIT_FIELDS(QV_RESTORE)
#undef QV_RESTORE
        std::copy(std::begin(coil), std::end(coil), u.CondizioniBatterie);
        std::copy(std::begin(panelValues), std::end(panelValues), u.m_panelValues);
        std::copy(&accessories[0][0], &accessories[0][0] + 500, &u.m_acchrh[0][0]);
    }
};

void CSelAHUDlgSheet::UnitChoices::take(const COffer &unit)
{
    if (!m_data)
        m_data = std::make_shared<Snapshot>();
    m_data->take(unit);
}

void CSelAHUDlgSheet::UnitChoices::restore(COffer &unit) const
{
    if (m_data)
        m_data->restore(unit);
}

CSelAHUDlgSheet::CSelAHUDlgSheet(const QString &caption, QWidget *parent, int serie, COffer *unit, CCTADoc *doc)
    : QDialog(parent)
    , m_unit(unit)
    , m_doc(doc)
    , m_snapshot(std::make_unique<Snapshot>())
{
    setWindowTitle(caption);
    m_snapshot->take(*unit);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_page1 = new CSelAHUDlgPage1(unit, doc, m_tabs);
    m_pageTrat = new CSelAHUDlgPageTrat(unit, doc, m_tabs);
    m_tabs->addTab(new PageScroll(m_page1, m_tabs), text(26200, QStringLiteral("Grandezza")));
    m_tabs->addTab(new PageScroll(m_pageTrat, m_tabs), option("ECODESIGN") == 0 ? text(400000, QStringLiteral("Trattamenti"))
                                                                                 : text(399999, QStringLiteral("Trattamenti")));
    // The compact lines have a third page for their accessory options.
    if (serie == 8)
        m_pageAcc = new CSelAccessori(unit, doc, m_tabs);
    else if (serie == 9)
        m_pageAcc = new CSelAccessoriPradel(unit, doc, m_tabs);
    else if (serie == 10)
        m_pageAcc = new CSelAccessoriKorvin(unit, doc, m_tabs);
    if (m_pageAcc)
        m_tabs->addTab(new PageScroll(m_pageAcc, m_tabs), text(25000, QStringLiteral("Accessori")));
    layout->addWidget(m_tabs);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(text(26005, QStringLiteral("Annulla")));
    m_templateButton = m_buttons->addButton(text(55030, QStringLiteral("Apri template")), QDialogButtonBox::ActionRole);
    m_templateButton->setObjectName(QStringLiteral("1791"));
    m_templateButton->hide();
    connect(m_templateButton, &QPushButton::clicked, this, &CSelAHUDlgSheet::OnOpenTemplate);
    layout->addWidget(m_buttons);
    setWindowTitle(text(26190, caption.isEmpty() ? QStringLiteral("Selezione grandezza") : caption));

    connect(m_buttons, &QDialogButtonBox::accepted, this, &CSelAHUDlgSheet::OnOK);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CSelAHUDlgSheet::OnCancel);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CSelAHUDlgSheet::onTabChanged);
    connect(m_page1, &CSelAHUDlgPage1::flowUnitChosen, m_pageTrat, &CSelAHUDlgPageTrat::setAirflowUnit);

    m_page1->ensureCreated();
    m_page1->OnSetActive();
    if (auto *series = m_page1->controlAs<QComboBox>(1042))
        connect(series, &QComboBox::currentIndexChanged, this, &CSelAHUDlgSheet::updateTemplateButton);
    updateTemplateButton();

    // The whole page where the screen has room for it; a smaller screen
    // gets a smaller sheet whose pages scroll.
    resize(sizeHint().boundedTo(screenRoom()));
}

CSelAHUDlgSheet::~CSelAHUDlgSheet() = default;

bool CSelAHUDlgSheet::SectionsFromTemplatesOnly(int serie)
{
    if (serie < 0)
        return false;
    QSqlQuery q(QSqlDatabase::database(machinesConnection(), false));
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CATALOGO, (SELECT COUNT(*) FROM [SEZIONI PER SERIE] WHERE IDSERIE = ?) "
                                           "FROM [SERIE MACCHINE] WHERE IDSERIE = ?")));
    q.addBindValue(serie);
    q.addBindValue(serie);
    return q.exec() && q.next() && q.value(0).toInt() == 0 && q.value(1).toInt() == 0;
}

void CSelAHUDlgSheet::updateTemplateButton()
{
    // A series takes sections from its catalogue units or from the
    // accessory options its palette applies; any other series gets them only
    // from a stored template.
    const QString connection = AfxGetApp() ? AfxGetApp()->templateConnection() : QString();
    const bool templates = !connection.isEmpty() && QSqlDatabase::database(connection, false).isOpen()
                           && option("TEMPLATE") != 2;
    m_templateButton->setVisible(templates && !m_page1->isCatalogueSerie()
                                 && SectionsFromTemplatesOnly(m_page1->selectedSerie()));
    m_templateButton->setToolTip(text(55071, QStringLiteral("Le unità di questa serie ricevono le sezioni da un template: "
                                                            "OK e scelta del template per la grandezza selezionata")));
}

void CSelAHUDlgSheet::OnOpenTemplate()
{
    m_leadToTemplate = true;
    OnOK();
    if (result() != QDialog::Accepted)
        m_leadToTemplate = false;
}

int CSelAHUDlgSheet::RunForUnit(COffer *unit, QWidget *parent, CCTADoc *doc, const ReplaceUnit &replaceUnit,
                                bool *leadToTemplate)
{
    if (leadToTemplate)
        *leadToTemplate = false;
    if (!unit)
        return QDialog::Rejected;
    CSelAHUDlgSheet sheet(text(27010, QStringLiteral("Selezione grandezza")), parent, unit->SERIEMAC, unit, doc);
    int result = sheet.exec();
    if (leadToTemplate)
        *leadToTemplate = result == QDialog::Accepted && sheet.leadsToTemplate();
    if (result == QDialog::Accepted && unit->m_bTemplate && replaceUnit) {
        // The wizard is closed; its choices wait while the unit as it was
        // before is offered for saving and a new unit takes its place.
        Snapshot chosen;
        chosen.take(*unit);
        sheet.m_snapshot->restore(*unit);
        // The new unit takes the chosen accessories; which of them stand in
        // the unit is its own (none yet): the palette applies them afterwards.
        if (!replaceUnit([&chosen](COffer &u) {
                int applied[250];
                for (int k = 0; k < 250; ++k)
                    applied[k] = u.m_acchrh[k][1];
                chosen.restore(u);
                for (int k = 0; k < 250; ++k)
                    u.m_acchrh[k][1] = applied[k];
            }))
            return QDialog::Rejected;
    }
    if (result == QDialog::Accepted && sheet.page1()->sizeId() != -1)
        unit->SetMacchina(sheet.page1()->sizeId(), 99, 99);
    return result;
}

void CSelAHUDlgSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    keepOnScreen(this);
    if (m_pageRect.isNull())
        m_pageRect = m_page1->geometry();
}

int CSelAHUDlgSheet::GetPageCount() const
{
    return m_tabs->count();
}

int CSelAHUDlgSheet::GetActiveIndex() const
{
    return m_active;
}

CWizardPage *CSelAHUDlgSheet::page(int index) const
{
    QWidget *w = m_tabs->widget(index);
    if (auto *scroll = qobject_cast<QScrollArea *>(w))
        w = scroll->widget();
    return qobject_cast<CWizardPage *>(w);
}

bool CSelAHUDlgSheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return false;
    if (index == m_active)
        return true;
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

void CSelAHUDlgSheet::onTabChanged(int index)
{
    if (m_switching)
        return;
    CWizardPage *leaving = page(m_active);
    if (leaving && leaving->isCreated() && !leaving->OnKillActive()) {
        m_switching = true;
        m_tabs->setCurrentIndex(m_active);
        m_switching = false;
        return;
    }
    m_active = index;
    if (CWizardPage *entering = page(index)) {
        entering->ensureCreated();
        entering->OnSetActive();
    }
}

bool CSelAHUDlgSheet::routingCondition() const
{
    return m_unit->m_bSerieTemplate || qint16(m_page1->serieColumn(8).toInt()) == 1;
}

void CSelAHUDlgSheet::OnOK()
{
    const bool routing = routingCondition();
    if (routing && m_active == 0) {
        SetActivePage(1);
        return;
    }
    if (routing && m_active == 1 && m_pageAcc) {
        SetActivePage(2);
        return;
    }
    finish();
}

void CSelAHUDlgSheet::finish()
{
    // A design temperature outside what the sections allow keeps the wizard
    // on the treatments page; nothing of the size choice is applied then.
    if (m_pageTrat->isCreated() && !m_pageTrat->OnKillActive()) {
        m_switching = true;
        m_tabs->setCurrentIndex(1);
        m_switching = false;
        m_active = 1;
        return;
    }
    // The size page may refuse the choice (a section the series excludes, no
    // catalogue unit): the wizard then stays open on it.
    if (!m_page1->OnOK()) {
        m_switching = true;
        m_tabs->setCurrentIndex(0);
        m_switching = false;
        m_active = 0;
        return;
    }
    // The accessory page records its choices (also when never shown); the
    // treatments page's conditions then take precedence over the fixed coil
    // conditions the series-8 page writes, as the treatments page is left last.
    if (m_pageAcc) {
        m_pageAcc->OnOK();
        if (m_pageTrat->isCreated())
            m_pageTrat->OnKillActive();
        else if (qv::AsksRoomAirOnly(*m_unit))
            // A room unit's coils treat the room air the treatments page
            // holds, whether the user opened that page or not (its accessory
            // page writes no coil conditions).
            qv::TakeRoomAirAsCoilDesignAir(*m_unit);
        if (m_pageAcc->isCreated())
            m_pageAcc->OnKillActive();
    }
    QDialog::accept();
}

void CSelAHUDlgSheet::OnCancel()
{
    sendHint(m_doc, 31);
    m_page1->OnCancel();
    m_pageTrat->OnCancel();
    m_snapshot->restore(*m_unit);
    QDialog::reject();
}
