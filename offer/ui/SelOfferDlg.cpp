#include "offer/ui/SelOfferDlg.h"
#include "core/Language.h"

#include "core/AppHelpers.h"
#include "core/Options.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text(int id)
{
    return qv::OfferText(id);
}

// Columns of the offer grid (the record's order).
enum OfferColumn { cIdOffer, cAnno, cProgr, cCliente, cRiferimento, cData, cCommessa, cRevisione, cExport, cOfferColumns };
// Columns of the unit grid.
enum UnitColumn { uId, uRiferimento, uSigla, uPortata, cUnitColumns };

QTableWidgetItem *cell(const QString &value)
{
    auto *item = new QTableWidgetItem(value);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString dateText(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

} // namespace

// ---- CGXOfferWnd ----------------------------------------------------------------

CGXOfferWnd::CGXOfferWnd(Kind kind, QWidget *parent) : QTableWidget(parent), m_kind(kind)
{
    setColumnCount(kind == Kind::Offers ? cOfferColumns : cUnitColumns);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

void CGXOfferWnd::SetupColumns(bool templateEditing)
{
    QStringList headers;
    if (m_kind == Kind::Offers) {
        headers = {QStringLiteral("IDOFFER"), text(25110), text(28010), text(28020), text(27020),
                   text(27160),               text(27161), text(27163), QStringLiteral("EXPORT")};
        if (templateEditing)
            headers[cCliente] = text(27011);
    } else {
        headers = {QStringLiteral("IDOFFERRIGHE"), text(templateEditing ? 27051 : 27050), text(26180), text(26000)};
    }
    setHorizontalHeaderLabels(headers);
}

bool CGXOfferWnd::Open(const qv::ArchiveQuery &query)
{
    m_query = query;
    const bool ok = m_db.isOpen() && qv::ReadArchiveOffers(m_db, m_query, m_offers);
    if (!ok)
        m_offers.clear();
    fillOffers();
    return ok;
}

bool CGXOfferWnd::FindOffer(int number, int year)
{
    for (int r = 0; r < m_offers.size(); ++r) {
        if (m_offers.at(r).PROGR == number && m_offers.at(r).ANNO == year) {
            setCurrentCell(r, cAnno);
            return true;
        }
    }
    return false;
}

bool CGXOfferWnd::RequeryByNumber(int year, int number)
{
    qv::ArchiveQuery q = m_query;
    q.year = year;
    q.number = number;
    return Open(q);
}

bool CGXOfferWnd::SetCustomerFilter(const QString &text)
{
    qv::ArchiveQuery q = m_query;
    q.filter = text.isEmpty() ? qv::ArchiveQuery::Filter::None : qv::ArchiveQuery::Filter::Customer;
    q.customer = text;
    return Open(q);
}

bool CGXOfferWnd::SetOrderFilter(int year, const QString &text)
{
    qv::ArchiveQuery q = m_query;
    q.filter = qv::ArchiveQuery::Filter::Order;
    q.orderYear = year;
    q.order = text;
    return Open(q);
}

bool CGXOfferWnd::OpenUnits(int idOffer)
{
    m_unitsOffer = idOffer;
    const bool ok = m_db.isOpen() && qv::ReadArchiveUnits(m_db, idOffer, m_units);
    if (!ok)
        m_units.clear();
    fillUnits();
    return ok;
}

void CGXOfferWnd::fillOffers()
{
    setCurrentCell(-1, -1);
    clearContents();
    setRowCount(int(m_offers.size()));
    for (int r = 0; r < m_offers.size(); ++r) {
        const qv::ArchiveOffer &o = m_offers.at(r);
        const QStringList values{QString::number(o.IDOFFER), QString::number(o.ANNO), QString::number(o.PROGR),
                                 o.CLIENTE, o.RIFERIMENTO, dateText(o.DATAOFFERTA), o.COMMESSAS, o.REVISIONE,
                                 QString::number(o.EXPORT)};
        for (int c = 0; c < values.size(); ++c) {
            QTableWidgetItem *item = cell(values.at(c));
            if (o.EXPORT == 2)
                item->setBackground(RemoteRowColor());
            setItem(r, c, item);
        }
    }
}

void CGXOfferWnd::fillUnits()
{
    setCurrentCell(-1, -1);
    clearContents();
    setRowCount(int(m_units.size()));
    for (int r = 0; r < m_units.size(); ++r) {
        const qv::ArchiveUnit &u = m_units.at(r);
        setItem(r, uId, cell(QString::number(u.IDOFFERRIGHE)));
        setItem(r, uRiferimento, cell(u.riferimento));
        setItem(r, uSigla, cell(u.SIGLA));
        setItem(r, uPortata, cell(QString::number(u.portata)));
    }
}

// ---- CSelOfferDlg -------------------------------------------------------------------

CSelOfferDlg::CSelOfferDlg(QWidget *parent, int mode, const Setup &setup)
    : QDialog(parent), m_nMode(mode), m_setup(setup)
{
    setObjectName(QStringLiteral("CSelOfferDlg"));
    const int year = QDate::currentDate().year();
    m_anno = year;
    m_annoCommessa = year;
    const QString internalKey = GetOptionText(QStringLiteral("USOINTERNO"));
    const int userLevel = internalKey.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), internalKey, 0);
    m_jobColumn = int(GetOptionValue(QStringLiteral("ENABLE_JOB"))) != 0 && userLevel >= 10;
    m_revisionColumn = GetOptionValue(QStringLiteral("NEWREVISIONE")) == 1;
    buildControls();

    // The offers of this user in the year.
    m_offerGrid->SetDatabase(setup.db);
    m_offerGrid->SetupColumns(setup.templateEditing);
    qv::ArchiveQuery query;
    query.user = setup.user;
    query.year = m_anno;
    query.company = setup.company;
    m_opened = m_offerGrid->Open(query);

    // The units of the selected offer.
    m_unitGrid->SetDatabase(setup.db);
    m_unitGrid->SetupColumns(setup.templateEditing);
    ReadSelection();
    if (m_opened && m_idOffer != -1)
        m_opened = m_unitGrid->OpenUnits(m_idOffer);
    ReadSelection();

    m_copy->setVisible(!setup.templateEditing && setup.openUnitStored);
    if (setup.templateEditing) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_labelNumero, m_editNumero, m_labelAnno, m_editAnno,
                                                           m_labelCliente, m_editCliente, m_delete})
            w->hide();
    }
    if (!m_jobColumn || setup.templateEditing) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_labelCommessa, m_editCommessa, m_labelAnnoCommessa,
                                                           m_editAnnoCommessa})
            w->hide();
    }
    resize(900, 560);
    layoutColumns();

    // Filters run when their field changes and is not empty (the customer also when emptied).
    auto numberOrYear = [this](const QString &value) {
        if (value.isEmpty())
            return;
        ReadSelection();
        m_offerGrid->RequeryByNumber(m_anno, m_numero);
        afterFilter();
    };
    connect(m_editNumero, &QLineEdit::textChanged, this, numberOrYear);
    connect(m_editAnno, &QLineEdit::textChanged, this, numberOrYear);
    connect(m_editCliente, &QLineEdit::textChanged, this, [this](const QString &value) {
        m_cliente = value;
        m_offerGrid->SetCustomerFilter(value);
        afterFilter();
    });
    auto order = [this](const QString &value) {
        if (value.isEmpty())
            return;
        ReadSelection();
        m_offerGrid->SetOrderFilter(m_annoCommessa, m_commessa);
        afterFilter();
    };
    connect(m_editCommessa, &QLineEdit::textChanged, this, order);
    connect(m_editAnnoCommessa, &QLineEdit::textChanged, this, order);

    connect(m_offerGrid, &QTableWidget::currentCellChanged, this, [this] { RefreshUnits(); });
    connect(m_offerGrid, &QTableWidget::cellClicked, this, [this] { RefreshUnits(); });
    connect(m_offerGrid, &QTableWidget::cellDoubleClicked, this, [this] { OnOK(); });
    connect(m_unitGrid, &QTableWidget::cellDoubleClicked, this, [this] { OnOK(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { OnCopyUnit(); });
}

void CSelOfferDlg::buildControls()
{
    setWindowTitle(text(28000));
    auto edit = [this](const char *name, const QString &value, QValidator *validator) {
        auto *e = new QLineEdit(value, this);
        e->setObjectName(QLatin1String(name));
        if (validator) {
            validator->setParent(e);
            e->setValidator(validator);
        }
        return e;
    };
    m_labelNumero = new QLabel(text(28010), this);
    m_editNumero = edit("1009", QString::number(m_numero), new QIntValidator(0, 32767, nullptr));
    m_labelAnno = new QLabel(text(25110), this);
    m_editAnno = edit("1011", QString::number(m_anno), new QIntValidator(0, 9999, nullptr));
    m_labelCliente = new QLabel(text(28020), this);
    m_editCliente = edit("1010", m_cliente, nullptr);
    m_labelCommessa = new QLabel(text(28011), this);
    m_editCommessa = edit("1012", m_commessa, nullptr);
    m_labelAnnoCommessa = new QLabel(text(25110), this);
    m_editAnnoCommessa = edit("1013", QString::number(m_annoCommessa), new QIntValidator(0, 9999, nullptr));

    m_offerGrid = new CGXOfferWnd(CGXOfferWnd::Kind::Offers, this);
    m_offerGrid->setObjectName(QStringLiteral("1047"));
    m_unitGrid = new CGXOfferWnd(CGXOfferWnd::Kind::Units, this);
    m_unitGrid->setObjectName(QStringLiteral("1050"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("IDOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(text(26005), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));
    m_delete = new QPushButton(text(12575), this);
    m_delete->setObjectName(QStringLiteral("1504"));
    m_copy = new QPushButton(text(90355), this);
    m_copy->setObjectName(QStringLiteral("1505"));

    auto *filters = new QGridLayout;
    filters->addWidget(m_labelNumero, 0, 0);
    filters->addWidget(m_editNumero, 0, 1);
    filters->addWidget(m_labelAnno, 0, 2);
    filters->addWidget(m_editAnno, 0, 3);
    filters->addWidget(m_labelCliente, 0, 4);
    filters->addWidget(m_editCliente, 0, 5);
    filters->addWidget(m_labelCommessa, 1, 0);
    filters->addWidget(m_editCommessa, 1, 1);
    filters->addWidget(m_labelAnnoCommessa, 1, 2);
    filters->addWidget(m_editAnnoCommessa, 1, 3);
    filters->setColumnStretch(5, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_offerGrid, 3);
    layout->addWidget(m_unitGrid, 2);
    layout->addLayout(buttons);
}

void CSelOfferDlg::layoutColumns()
{
    const double scale = logicalDpiX() / 96.0;
    auto px = [scale](double w) { return int(w * scale); };
    CGXOfferWnd *g = m_offerGrid;
    const int client = g->viewport()->width() > 0 ? g->viewport()->width() : width() - 40;
    for (int c = 0; c < cOfferColumns; ++c)
        g->setColumnHidden(c, false);
    g->setColumnHidden(cIdOffer, true);
    g->setColumnHidden(cExport, true);
    if (m_setup.templateEditing) {
        g->setColumnWidth(cAnno, px(40));
        g->setColumnHidden(cProgr, true);
        g->setColumnWidth(cCliente, client - 42);
        for (int c : {cRiferimento, cData, cCommessa})
            g->setColumnHidden(c, true);
        g->setColumnHidden(cRevisione, !m_revisionColumn);
    } else {
        g->setColumnWidth(cAnno, px(40));
        g->setColumnWidth(cProgr, px(60));
        g->setColumnWidth(cData, px(80));
        g->setColumnHidden(cRevisione, !m_revisionColumn);
        if (m_revisionColumn)
            g->setColumnWidth(cRevisione, px(85));
        g->setColumnHidden(cCommessa, !m_jobColumn);
        if (m_jobColumn)
            g->setColumnWidth(cCommessa, 100);
        const int r = m_jobColumn ? 280 : 180;
        const int w = int((client - r - 2) / (m_revisionColumn ? 2.5 : 2.0));
        g->setColumnWidth(cCliente, qMax(w, 60));
        g->setColumnWidth(cRiferimento, qMax(w, 60));
    }

    CGXOfferWnd *u = m_unitGrid;
    u->setColumnHidden(uId, true);
    if (m_setup.templateEditing) {
        u->setColumnWidth(uRiferimento, qMax(u->viewport()->width(), 100));
        u->setColumnHidden(uSigla, true);
        u->setColumnHidden(uPortata, true);
    } else {
        u->setColumnWidth(uRiferimento, px(320));
        u->setColumnWidth(uSigla, px(150));
        u->setColumnWidth(uPortata, px(150));
    }
    // No column narrower than its header's text.
    for (CGXOfferWnd *grid : {g, u}) {
        QHeaderView *header = grid->horizontalHeader();
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                grid->setColumnWidth(c, qMax(grid->columnWidth(c), header->sectionSizeHint(c)));
    }
}

void CSelOfferDlg::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    layoutColumns();
    // The grids take their new size once the layout has run: lay the columns
    // out again on that size.
    QTimer::singleShot(0, this, [this] { layoutColumns(); });
}

int CSelOfferDlg::exec()
{
    if (!m_opened)
        return QDialog::Rejected;
    return QDialog::exec();
}

void CSelOfferDlg::ReadSelection()
{
    m_numero = m_editNumero->text().toInt();
    m_anno = m_editAnno->text().toInt();
    m_cliente = m_editCliente->text();
    m_commessa = m_editCommessa->text();
    m_annoCommessa = m_editAnnoCommessa->text().toInt();

    m_idOffer = -1;
    m_idOfferRighe = -1;
    const QList<qv::ArchiveOffer> &offers = m_offerGrid->offers();
    if (offers.isEmpty())
        return;
    int row = m_offerGrid->currentRow();
    if (row < 0 || row >= offers.size())
        row = 0;
    m_idOffer = offers.at(row).IDOFFER;
    // The unit list speaks for the chosen offer only once it was read for it.
    const QList<qv::ArchiveUnit> &units = m_unitGrid->units();
    if (m_unitGrid->unitsOffer() != m_idOffer)
        return;
    int unitRow = m_unitGrid->currentRow();
    if (unitRow < 0)
        unitRow = 0;
    if (unitRow < units.size())
        m_idOfferRighe = units.at(unitRow).IDOFFERRIGHE;
}

void CSelOfferDlg::RefreshUnits()
{
    const int previous = m_unitGrid->unitsOffer();
    ReadSelection();
    if (m_idOffer == previous)
        return;
    m_unitGrid->OpenUnits(m_idOffer);
    ReadSelection();
}

void CSelOfferDlg::afterFilter()
{
    m_offerGrid->setCurrentCell(-1, -1);
    RefreshUnits();
}

bool CSelOfferDlg::remoteProject(int idOffer) const
{
    for (const qv::ArchiveOffer &o : m_offerGrid->offers())
        if (o.IDOFFER == idOffer)
            return o.EXPORT == 2;
    return false;
}

void CSelOfferDlg::showRemoteRefusal()
{
    qv::MessageBox(text(190182), qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
}

bool CSelOfferDlg::OnOK()
{
    ReadSelection();
    if (m_idOffer != -1 && remoteProject(m_idOffer)) {
        showRemoteRefusal();
        return false;
    }
    // The fan maker's curve pictures of the previous unit are not needed any more.
    DeleteFilesInFolder(qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"))
                        + QStringLiteral("EBMGraphic"));
    if (m_idOffer == -1)
        return false;
    QDialog::accept();
    return true;
}

void CSelOfferDlg::accept()
{
    OnOK();
}

void CSelOfferDlg::OnDelete()
{
    ReadSelection();
    if (m_idOffer == -1)
        return;
    if (remoteProject(m_idOffer)) {
        showRemoteRefusal();
        return;
    }
    if (!deleteOffer)
        return;
    deleteOffer(m_idOffer);
    // The list again as the fields show it, whatever the outcome.
    ReadSelection();
    m_offerGrid->Requery();
    m_unitGrid->OpenUnits(-1);
    afterFilter();
}

void CSelOfferDlg::OnCopyUnit()
{
    ReadSelection();
    if (m_idOffer == -1)
        return;
    if (remoteProject(m_idOffer)) {
        showRemoteRefusal();
        return;
    }
    if (m_idOfferRighe < 0) {
        qv::MessageBox(UserText(3430113, QStringLiteral("Selezionare una macchina")), qv::applicationTitle(), MB_OK);
        return;
    }
    if (copyUnit)
        copyUnit(m_idOffer, m_idOfferRighe);
}

bool CSelOfferDlg::event(QEvent *e)
{
    if (qv::ProgramMessageEvent::isProgramMessage(e)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(e);
        if (m->message() == OWNMSG_WINDOWS_TESTDETAILS) {
            m->setResult(OnOK() ? 1 : 0);
            return true;
        }
    }
    return QDialog::event(e);
}
