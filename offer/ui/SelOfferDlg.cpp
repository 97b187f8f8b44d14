/*
 * Shows the stored offers in one grid and the units of the chosen offer in a second grid, and lets
 * the user open, delete or copy from them. A field change alters the grid's archive query, the
 * grid reads the database again, and the unit list follows the offer that is then chosen. The grid
 * owns the rows, and its model makes the cell texts from them on request. ReadSelection is the one
 * place where the fields and grid positions become the dialog's members, so the actions call it
 * before they use an id.
 */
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
#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text(int id)
{
    // Inside CGXOfferWnd the member text(row, column) hides this function, so SetupColumns has to
    // name qv::OfferText itself.
    return qv::OfferText(id);
}

// Columns of the offer grid (the record's order).
enum OfferColumn { cIdOffer, cAnno, cProgr, cCliente, cRiferimento, cData, cCommessa, cRevisione, cExport, cOfferColumns };
// Columns of the unit grid.
enum UnitColumn { uId, uRiferimento, uSigla, uPortata, cUnitColumns };

// Works on the first ten characters, so a time after the date is dropped: "2024-03-07 10:30:00"
// gives "07/03/2024". Text that is no valid date, such as "2024-02-30", comes back unchanged, so
// the grid still shows what is stored.
QString dateText(const QString &stored)
{
    // A stored date "yyyy-MM-dd" as "dd/MM/yyyy", put together from its
    // digits; any other form as the date reader reads it.
    if (stored.size() >= 10 && stored.at(4) == QLatin1Char('-') && stored.at(7) == QLatin1Char('-')) {
        int digits[8];
        int n = 0;
        // The positions skip the two dashes at 4 and 7. A character that is not a digit ends the
        // loop with n below 8, which sends the text to the date reader further down.
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = stored.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            digits[n++] = c - u'0';
        }
        const int year = n == 8 ? digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3] : 0;
        const int month = n == 8 ? digits[4] * 10 + digits[5] : 0;
        const int day = n == 8 ? digits[6] * 10 + digits[7] : 0;
        // QDate checks the calendar, leap years included; the digits alone would let a month 13
        // through.
        if (n == 8 && QDate(year, month, day).isValid()) {
            // The day is in digits 6 and 7, the month in 4 and 5, the year in 0 to 3.
            const QChar text[10] = {QChar(u'0' + digits[6]), QChar(u'0' + digits[7]), QLatin1Char('/'),
                                    QChar(u'0' + digits[4]), QChar(u'0' + digits[5]), QLatin1Char('/'),
                                    QChar(u'0' + digits[0]), QChar(u'0' + digits[1]), QChar(u'0' + digits[2]),
                                    QChar(u'0' + digits[3])};
            return QString(text, 10);
        }
    }
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

} // namespace

// ---- CGXOfferWnd ----------------------------------------------------------------

// The grid's model: the rows of the grid's list, each cell's text made when
// the grid asks for it.
class CGXOfferModel : public QAbstractTableModel {
public:
    explicit CGXOfferModel(CGXOfferWnd *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // The list must follow the order of the column enum of the grid's kind, since a section number
    // indexes it directly.
    void setHeaders(const QStringList &headers)
    {
        m_headers = headers;
        // With an empty list the last section would be -1, which is no valid range for the signal.
        if (!m_headers.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
    }
    // The list replaced as one change of the whole grid.
    void refill(const std::function<void()> &replace)
    {
        // The row count comes straight from the grid's list, so that list may change only between
        // these two calls. Changed outside them, the view would go on using indexes and a row
        // count of the old list.
        beginResetModel();
        replace();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table has no rows below a cell; only the invalid root index has children.
        if (parent.isValid())
            return 0;
        return int(m_grid->kind() == CGXOfferWnd::Kind::Offers ? m_grid->offers().size() : m_grid->units().size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : (m_grid->kind() == CGXOfferWnd::Kind::Offers ? cOfferColumns : cUnitColumns);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
            return m_headers.at(section);
        // A section without a text of its own gets Qt's default header, its number counted from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is checked against the present list because it indexes that list directly below.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const int r = index.row(), c = index.column();
        if (m_grid->kind() == CGXOfferWnd::Kind::Offers) {
            const qv::ArchiveOffer &o = m_grid->offers().at(r);
            // The background belongs to the whole row: it doesn't look at the column. EXPORT 2 is
            // the same mark by which remoteProject refuses an offer.
            if (role == Qt::BackgroundRole)
                return o.EXPORT == 2 ? QVariant(QBrush(CGXOfferWnd::RemoteRowColor())) : QVariant();
            // The other roles, such as alignment and font, get an empty value, which leaves them
            // to the view's defaults.
            if (role != Qt::DisplayRole && role != Qt::EditRole)
                return {};
            switch (c) {
            case cIdOffer: return QString::number(o.IDOFFER);
            case cAnno: return QString::number(o.ANNO);
            case cProgr: return QString::number(o.PROGR);
            case cCliente: return o.CLIENTE;
            case cRiferimento: return o.RIFERIMENTO;
            case cData: return dateText(o.DATAOFFERTA);
            case cCommessa: return o.COMMESSAS;
            case cRevisione: return o.REVISIONE;
            case cExport: return QString::number(o.EXPORT);
            default: return {};
            }
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const qv::ArchiveUnit &u = m_grid->units().at(r);
        switch (c) {
        case uId: return QString::number(u.IDOFFERRIGHE);
        case uRiferimento: return u.riferimento;
        case uSigla: return u.SIGLA;
        case uPortata: return QString::number(u.portata);
        default: return {};
        }
    }

private:
    CGXOfferWnd *m_grid;
    QStringList m_headers;
};

CGXOfferWnd::CGXOfferWnd(Kind kind, QWidget *parent) : QTableView(parent), m_kind(kind)
{
    // The grid is the model's parent and deletes it; the model in turn keeps a plain pointer to
    // the grid.
    m_model = new CGXOfferModel(this);
    // setModel gives the view a new selection model, so the connection to selectionModel() has to
    // come after it.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // The cell signals of a grid of cells, from the view's own.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // An invalid index gives -1 for row and column, so listeners see -1 when the
                // current cell is cleared or when there was none before.
                emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit cellClicked(index.row(), index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit cellDoubleClicked(index.row(), index.column());
    });
}

int CGXOfferWnd::rowCount() const { return m_model->rowCount(); }
int CGXOfferWnd::columnCount() const { return m_model->columnCount(); }
int CGXOfferWnd::currentRow() const { return currentIndex().row(); }

void CGXOfferWnd::setCurrentCell(int row, int column)
{
    // Row or column -1 gives an invalid index, which clears both the selection and the current
    // cell.
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect);
}

QString CGXOfferWnd::text(int row, int column) const
{
    // Reads through the model, so the result is exactly the text the grid shows. A cell outside
    // the list gives an empty string.
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

QBrush CGXOfferWnd::background(int row, int column) const
{
    // A row without a colour of its own gives a default QBrush, whose style is Qt::NoBrush.
    return m_model->index(row, column).data(Qt::BackgroundRole).value<QBrush>();
}

QString CGXOfferWnd::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void CGXOfferWnd::SetupColumns(bool templateEditing)
{
    QStringList headers;
    if (m_kind == Kind::Offers) {
        // Same order as OfferColumn; the replacement of the customer header below relies on it, as
        // does the switch in the model's data().
        headers = {QStringLiteral("IDOFFER"), qv::OfferText(25110), qv::OfferText(28010), qv::OfferText(28020), qv::OfferText(27020),
                   qv::OfferText(27160),               qv::OfferText(27161), qv::OfferText(27163), QStringLiteral("EXPORT")};
        if (templateEditing)
            headers[cCliente] = qv::OfferText(27011);
    } else {
        headers = {QStringLiteral("IDOFFERRIGHE"), qv::OfferText(templateEditing ? 27051 : 27050), qv::OfferText(26180), qv::OfferText(26000)};
    }
    m_model->setHeaders(headers);
}

bool CGXOfferWnd::Open(const qv::ArchiveQuery &query)
{
    // The query is kept even when the read fails, so later filters build on the last one asked
    // for.
    m_query = query;
    QList<qv::ArchiveOffer> offers;
    // Reads into a local list, so the rows on screen stay untouched until the read is over. A read
    // that succeeds with no offers returns true; only a closed database or a failed read returns
    // false, and then the grid is emptied.
    const bool ok = m_db.isOpen() && qv::ReadArchiveOffers(m_db, m_query, offers);
    if (!ok)
        offers.clear();
    fillOffers(std::move(offers));
    return ok;
}

// Takes the first offer with this number and year among the loaded rows; the database is not
// asked. Without a match the current cell stays where it was.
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
    // Starts from the last query, so a customer or order filter stays in force while year and
    // number change.
    qv::ArchiveQuery q = m_query;
    q.year = year;
    q.number = number;
    return Open(q);
}

bool CGXOfferWnd::SetCustomerFilter(const QString &text)
{
    qv::ArchiveQuery q = m_query;
    // The filter field holds one choice at a time, so an emptied text also ends an order filter.
    // Year, number, user and company stay as they were.
    q.filter = text.isEmpty() ? qv::ArchiveQuery::Filter::None : qv::ArchiveQuery::Filter::Customer;
    q.customer = text;
    return Open(q);
}

bool CGXOfferWnd::SetOrderFilter(int year, const QString &text)
{
    qv::ArchiveQuery q = m_query;
    // Takes the place of a customer filter, as a query has only one filter kind.
    q.filter = qv::ArchiveQuery::Filter::Order;
    q.orderYear = year;
    q.order = text;
    return Open(q);
}

bool CGXOfferWnd::OpenUnits(int idOffer)
{
    // Records which offer the list was read for, also when the read fails and the list ends up
    // empty. ReadSelection and RefreshUnits compare this id with the chosen offer to tell whether
    // the unit rows belong to it.
    m_unitsOffer = idOffer;
    QList<qv::ArchiveUnit> units;
    const bool ok = m_db.isOpen() && qv::ReadArchiveUnits(m_db, idOffer, units);
    if (!ok)
        units.clear();
    fillUnits(std::move(units));
    return ok;
}

void CGXOfferWnd::fillOffers(QList<qv::ArchiveOffer> offers)
{
    // No current cell while the list changes; the grid takes the new list
    // in one go.
    setCurrentCell(-1, -1);
    // The call above may emit currentCellChanged, and the dialog's handler reads offers() at once.
    // It still finds the complete old list, because the new one is moved in only here.
    m_model->refill([&] { m_offers = std::move(offers); });
}

void CGXOfferWnd::fillUnits(QList<qv::ArchiveUnit> units)
{
    setCurrentCell(-1, -1);
    m_model->refill([&] { m_units = std::move(units); });
}

// ---- CSelOfferDlg -------------------------------------------------------------------

CSelOfferDlg::CSelOfferDlg(QWidget *parent, int mode, const Setup &setup)
    : QDialog(parent), m_nMode(mode), m_setup(setup)
{
    setObjectName(QStringLiteral("CSelOfferDlg"));
    const int year = QDate::currentDate().year();
    // Set before buildControls, which writes these values into the year fields; ReadSelection
    // later reads them back from there.
    m_anno = year;
    m_annoCommessa = year;
    const QString internalKey = GetOptionText(QStringLiteral("USOINTERNO"));
    // USOINTERNO holds the name of a key in the "Options" section, and the user level is the
    // number under that key. Without a name the level is 0, which keeps the job column and its
    // filter fields off.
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
    // An empty list counts as opened; only a failed read makes exec() refuse to show the dialog.
    m_opened = m_offerGrid->Open(query);

    // The units of the selected offer.
    m_unitGrid->SetDatabase(setup.db);
    m_unitGrid->SetupColumns(setup.templateEditing);
    // The first call finds the chosen offer, whose id OpenUnits needs. The second one, after the
    // units are read, can then pick the unit. The grid signals are connected only further down, so
    // RefreshUnits doesn't run during this set-up.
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
        // Brings both m_anno and m_numero up to date, since either field can start this filter and
        // the query takes the two together. A field left empty counts as 0. The handler runs at
        // each keystroke, so typing 2024 queries for each year text on the way.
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

    // A click on another row raises both this signal and cellClicked. The second call of
    // RefreshUnits finds the units already read for that offer and returns without another query.
    connect(m_offerGrid, &CGXOfferWnd::currentCellChanged, this, [this] { RefreshUnits(); });
    connect(m_offerGrid, &CGXOfferWnd::cellClicked, this, [this] { RefreshUnits(); });
    connect(m_offerGrid, &CGXOfferWnd::cellDoubleClicked, this, [this] { OnOK(); });
    connect(m_unitGrid, &CGXOfferWnd::cellDoubleClicked, this, [this] { OnOK(); });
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
            // The validators are created without a parent; this makes the field own its validator
            // and delete it.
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
    // The widths are given for 96 dpi. At 144 dpi the scale is 1.5 and px(60) gives 90; fractions
    // are cut off.
    const double scale = logicalDpiX() / 96.0;
    auto px = [scale](double w) { return int(w * scale); };
    CGXOfferWnd *g = m_offerGrid;
    // A viewport that has no width yet is replaced by an estimate from the dialog's own width.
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
        // 180 is the sum of the year, number and date columns, 40 + 60 + 80 at 96 dpi; the job
        // column adds its 100.
        const int r = m_jobColumn ? 280 : 180;
        // Customer and reference share what is left. With 860 of client width and no job column,
        // 860 - 180 - 2 leaves 678, so each gets 339. With the revision column the divisor 2.5
        // gives each 271 and leaves about 136 for that column. The lower bound of 60 below keeps
        // both readable in a narrow window.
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
        // Runs after the widths are set, so it can only widen a column; the sum may then exceed
        // the viewport.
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

// When the first read of the offers or units failed, the caller gets the same result as for a
// cancelled dialog, and nothing is shown.
int CSelOfferDlg::exec()
{
    if (!m_opened)
        return QDialog::Rejected;
    return QDialog::exec();
}

// Both ids start at -1 and are set only when a matching row exists, so -1 means "nothing chosen"
// to the callers. The number and year fields give 0 when they are empty.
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
    // Without a current cell the first offer counts as chosen. This is the normal state after a
    // filter, which clears the current cell.
    int row = m_offerGrid->currentRow();
    if (row < 0 || row >= offers.size())
        row = 0;
    m_idOffer = offers.at(row).IDOFFER;
    // The unit list speaks for the chosen offer only once it was read for it.
    const QList<qv::ArchiveUnit> &units = m_unitGrid->units();
    // Between the choice of another offer and the reading of its units the list still holds the
    // previous offer's rows; a unit id taken from them would be paired with the wrong offer.
    if (m_unitGrid->unitsOffer() != m_idOffer)
        return;
    int unitRow = m_unitGrid->currentRow();
    if (unitRow < 0)
        unitRow = 0;
    // An offer without units fails this test at row 0 and leaves the unit id at -1.
    if (unitRow < units.size())
        m_idOfferRighe = units.at(unitRow).IDOFFERRIGHE;
}

void CSelOfferDlg::RefreshUnits()
{
    const int previous = m_unitGrid->unitsOffer();
    ReadSelection();
    // The units on screen already belong to this offer. Reading them again would lose the current
    // unit row.
    if (m_idOffer == previous)
        return;
    m_unitGrid->OpenUnits(m_idOffer);
    // The first call left the unit id at -1 because the list belonged to another offer; now that
    // the units are read, it can be filled in.
    ReadSelection();
}

void CSelOfferDlg::afterFilter()
{
    // Makes the first offer of the new list the chosen one through the fallback in ReadSelection.
    // The explicit RefreshUnits is needed because no signal comes when the current cell was
    // already cleared.
    m_offerGrid->setCurrentCell(-1, -1);
    RefreshUnits();
}

bool CSelOfferDlg::remoteProject(int idOffer) const
{
    // Searches only the loaded rows; an id that is not among them counts as not remote.
    for (const qv::ArchiveOffer &o : m_offerGrid->offers())
        if (o.IDOFFER == idOffer)
            return o.EXPORT == 2;
    return false;
}

void CSelOfferDlg::showRemoteRefusal()
{
    qv::MessageBox(text(190182), qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
}

// Returns true only when the dialog was closed with an offer chosen. A remote offer is refused
// first, before the picture folder is touched.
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
    // Calls the base class by name: this class's accept() leads back to OnOK and would recurse
    // without end.
    QDialog::accept();
    return true;
}

// Sends an accept() from elsewhere through the same checks as the OK button, so the dialog can't
// close as accepted without an offer or on a remote one.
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
    // deleteOffer is a hook that may be unset; the button then has no effect.
    if (!deleteOffer)
        return;
    deleteOffer(m_idOffer);
    // The list again as the fields show it, whatever the outcome.
    ReadSelection();
    m_offerGrid->Requery();
    // Ties the unit list to -1, so that RefreshUnits, called by afterFilter, sees a different id
    // and reads the units again even if the same offer is still the first in the list.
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
    // Happens when the chosen offer has no units; with at least one unit the first row counts as
    // chosen even without a click.
    if (m_idOfferRighe < 0) {
        qv::MessageBox(UserText(3430113, QStringLiteral("Selezionare una macchina")), qv::applicationTitle(), MB_OK);
        return;
    }
    // The dialog stays open after the copy, and its lists are not read again here.
    if (copyUnit)
        copyUnit(m_idOffer, m_idOfferRighe);
}

// Lets a program message press OK. The sender gets 1 when the dialog closed with an offer and 0
// when OnOK refused; other messages and events go on to QDialog.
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
