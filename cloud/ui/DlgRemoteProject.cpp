#include "cloud/ui/DlgRemoteProject.h"

#include "cloud/ui/CloudWait.h"

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/QtTranslations.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/ui/PrintModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

QString text(int id, const QString &fallback = QString())
{
    const QString t = qv::UiText(id, fallback);
    return t.isEmpty() ? fallback : t;
}

void writeLog(const QString &line)
{
    WriteLogLine(line);
}

} // namespace

// ---- the grid ----------------------------------------------------------------------

CRemoteGridCtrl::CRemoteGridCtrl(QObject *parent) : QAbstractTableModel(parent) {}

void CRemoteGridCtrl::SetRows(int count)
{
    beginResetModel();
    m_rows = std::max(0, count);
    m_cache = QList<CRemoteOfferInfo>(m_rows);
    m_read = QList<bool>(m_rows, false);
    endResetModel();
}

const CRemoteOfferInfo &CRemoteGridCtrl::Record(int row) const
{
    static const CRemoteOfferInfo none;
    if (row < 0 || row >= m_rows)
        return none;
    if (!m_read.at(row)) {
        // Read from the last list when first shown; a row that cannot be read stays empty.
        CCloudManager::instance().GetRemoteOffer(row, m_cache[row]);
        m_read[row] = true;
    }
    return m_cache.at(row);
}

QString CRemoteGridCtrl::OwnerName(int userId) const
{
    for (const RemoteUserInfo &u : m_users)
        if (u.userId == userId)
            return u.userName.isEmpty() ? u.displayName : u.userName;
    return QString::asprintf("%05d", userId);
}

int CRemoteGridCtrl::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CRemoteGridCtrl::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant CRemoteGridCtrl::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CRemoteOfferInfo &r = Record(index.row());
    if (role == Qt::BackgroundRole && index.column() <= 11) {
        if (r.shared == 0)
            return QColor(255, 255, 200);
        if (r.shared > 0)
            return QColor(245, 183, 50);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return OwnerName(r.userId);
    case 1: return r.year;
    case 2: return r.number;
    case 3:
        return r.offerDate.isValid() ? qv::interfaceLocale().toString(r.offerDate.date(), QLocale::ShortFormat)
                                     : QStringLiteral("Invalid DateTime");
    case 4: return r.customer;
    case 5: return r.reference;
    case 6: return r.revision;
    case 7: return r.units;
    case 8: return r.total == 0 ? QString() : FormatCurrencyWithSymbol(m_symbol, Currency::fromDouble(r.total));
    case 9: return r.rowKey;
    case 10: return r.blobName;
    case 11: return r.offerId;
    case 12: return r.shared;
    case 13: return r.userId;
    default: return {};
    }
}

QVariant CRemoteGridCtrl::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The reference's text is 190121: the sample's 190120 already names the
    // customer in the properties pane.
    static const int ids[] = {190070, 190080, 190090, 190100, 190110, 190121, 190125, 190130, 190140, 190150, 190160};
    if (section < 11)
        return text(ids[section], QString::number(ids[section]));
    static const char *names[] = {"IDOFFER", "SHARED", "USERID"};
    return section < kColumns ? QString::fromLatin1(names[section - 11]) : QVariant();
}

// ---- the dialog ---------------------------------------------------------------------

CDlgRemoteProject::CDlgRemoteProject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg10131"));
    setWindowTitle(text(190040, QStringLiteral("Progetti remoti")));
    m_agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
    const int company = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTEST"), 0) != 0
                            ? 177
                            : int(GetOptionValue(QStringLiteral("COMPANY")));
    CCloudManager::instance().SelectCompany(company);

    m_year = new QLineEdit(this);
    m_year->setValidator(new QIntValidator(0, 9999, m_year));
    m_year->setText(QString::number(QDate::currentDate().year()));
    m_agencyCombo = new QComboBox(this);
    m_userCombo = new QComboBox(this);
    m_number = new QLineEdit(this);
    m_number->setValidator(new QIntValidator(0, 999999, m_number));
    m_number->setEnabled(false);
    m_reference = new QLineEdit(this);
    m_customer = new QLineEdit(this);
    m_sharedCheck = new QCheckBox(text(190045, QStringLiteral("Shared projects")), this);
    m_load = new QPushButton(text(190050, QStringLiteral("Carica progetti")), this);
    m_load->setDefault(true);
    m_print = new QPushButton(text(190115, QStringLiteral("Print...")), this);
    auto *cancel = new QPushButton(text(190060, QStringLiteral("Annulla")), this);
    m_total = new QLabel(QStringLiteral("€ 0,0"), this);
    m_total->setObjectName(QStringLiteral("label10219"));
    auto *agencyLabel = new QLabel(text(190000, QStringLiteral("Agenzia")), this);

    auto *form = new QFormLayout;
    form->addRow(text(190030, QStringLiteral("Anno")), m_year);
    form->addRow(agencyLabel, m_agencyCombo);
    form->addRow(text(190010, QStringLiteral("Utente")), m_userCombo);
    form->addRow(text(190091, QStringLiteral("N° Project")), m_number);
    form->addRow(text(190121, QStringLiteral("Project")), m_reference);
    form->addRow(text(190110, QStringLiteral("Customer")), m_customer);
    form->addRow(QString(), m_sharedCheck);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_load);
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(new QLabel(text(190020, QStringLiteral("TOt. offerte")), this));
    buttons->addWidget(m_total);
    buttons->addWidget(cancel);
    m_model = new CRemoteGridCtrl(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The year column holds four digits.
    static const int widths[] = {80, 50, 50, 100, 150, 150, 75, 80, 80};
    for (int c = 0; c < 9; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    for (int c = 9; c < CRemoteGridCtrl::kColumns; ++c)
        m_grid->setColumnHidden(c, true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 600);

    if (COffer *o = AfxGetApp() && AfxGetApp()->mainFrame() ? AfxGetApp()->mainFrame()->offer() : nullptr)
        m_model->SetCurrencySymbol(o->GetCurrencySymbol());

    // A user who is not internal sees the shared projects of his own agency.
    if (!internalUser()) {
        m_sharedCheck->setChecked(true);
        m_sharedCheck->hide();
        m_agencyCombo->hide();
        agencyLabel->hide();
    }
    CCloudManager &cloud = CCloudManager::instance();
    int n = 0;
    if (cloud.IsAvailable()) {
        CCloudWait wait;
        n = cloud.ListBranches();
        m_branches = n > 0;
    }
    // The agency list: the cloud's branches, or the agencies of the machines database.
    if (m_branches) {
        for (int i = 0; i < n; ++i) {
            CBranchInfo b;
            if (cloud.GetBranch(i, b)) {
                m_agencyCodes << b.key.left(4);
                m_agencyCombo->addItem(b.cliente, int(m_agencyCodes.size() - 1));
            }
        }
    } else if (AfxGetApp()) {
        QSqlQuery q(QSqlDatabase::database(AfxGetApp()->machinesConnection()));
        const int cloudId = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDCLOUD"), 0);
        if (cloudId != 0) {
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA FROM AGENZIE WHERE COMPANY = ?")));
            q.addBindValue(cloudId);
        } else if (freeAgencyUser()) {
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA FROM AGENZIE WHERE COMPANY = ? OR COMPANY = -1")));
            q.addBindValue(int(GetOptionValue(QStringLiteral("COMPANY"))));
        } else {
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA FROM AGENZIE WHERE IDAGENZIA = 1")));
        }
        if (q.exec())
            while (q.next()) {
                m_agencyCodes << q.value(2).toString();
                m_agencyCombo->addItem(q.value(1).toString(), int(m_agencyCodes.size() - 1));
            }
    }
    m_agencyCombo->model()->sort(0);
    m_agencyCombo->setCurrentIndex(m_agencyCombo->count() > 0 ? 0 : -1);

    connect(m_load, &QPushButton::clicked, this, &CDlgRemoteProject::OnLoadProjects);
    connect(m_print, &QPushButton::clicked, this, &CDlgRemoteProject::OnPrintList);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_agencyCombo, qOverload<int>(&QComboBox::activated), this, &CDlgRemoteProject::OnSelChangeAgency);
    connect(m_userCombo, qOverload<int>(&QComboBox::activated), this, &CDlgRemoteProject::OnSelChangeUser);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { OnGridItemDblClick(i.row()); });

    writeLog(QStringLiteral("Load agenzie..."));
    OnSelChangeAgency();
    writeLog(QStringLiteral("Fatto"));
}

bool CDlgRemoteProject::internalUser() const
{
    if (qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 0) == 1)
        return true;
    const QString name = GetOptionText(QStringLiteral("USOINTERNO"));
    return !name.isEmpty() && qv::GetProfileInt(QStringLiteral("Options"), name, 0) >= 10;
}

bool CDlgRemoteProject::freeAgencyUser() const
{
    if (qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 0) == 1)
        return true;
    const QString name = GetOptionText(QStringLiteral("USOINTERNO"));
    const bool level = !name.isEmpty() && qv::GetProfileInt(QStringLiteral("Options"), name, 0) >= 10;
    const int sys = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("SYSTABLE"), 0);
    return level && AfxGetApp() && AfxGetApp()->IsOptionAllowed(sys, 7);
}

QString CDlgRemoteProject::selectedAgencyCode() const
{
    const int i = m_agencyCombo->currentIndex();
    if (i < 0)
        return {};
    const int data = m_agencyCombo->itemData(i).toInt();
    return m_agencyCodes.value(data, m_agency);
}

void CDlgRemoteProject::OnSelChangeAgency()
{
    CCloudManager &cloud = CCloudManager::instance();
    if (cloud.IsAvailable()) {
        m_userCombo->clear();
        m_users.clear();
        m_agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
        int preselect = -1;
        int listed = 0;
        CCloudWait wait({}, this);
        if (!freeAgencyUser()) {
            listed = cloud.ListUsers(m_agency);
            preselect = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDUTENTE"), -1);
        } else if (m_agencyCombo->currentIndex() >= 0) {
            m_agency = selectedAgencyCode();
            listed = cloud.ListUsers(m_agency);
        }
        writeLog(QStringLiteral("Get user..."));
        for (int i = 0; i < listed; ++i) {
            RemoteUserInfo u;
            if (cloud.GetUser(i, u)) {
                m_users << u;
                m_userCombo->addItem(u.userName.isEmpty() ? u.displayName : u.userName, u.userId);
            }
        }
        m_userCombo->model()->sort(0);
        m_userCombo->setCurrentIndex(-1);
        writeLog(QStringLiteral("Fatto"));
        if (listed > 0 && preselect != -1)
            m_userCombo->setCurrentIndex(m_userCombo->findData(preselect));
        m_model->SetUsers(m_users);
    }
    writeLog(QStringLiteral("Caricamento progetti utente..."));
    OnLoadProjects();
    writeLog(QStringLiteral("Fatto"));
}

void CDlgRemoteProject::OnSelChangeUser()
{
    const bool user = m_userCombo->currentIndex() >= 0;
    m_number->setEnabled(user);
    if (!user)
        m_number->setText(QStringLiteral("0"));
}

void CDlgRemoteProject::OnLoadProjects()
{
    m_model->SetRows(0);
    const int userIndex = m_userCombo->currentIndex();
    const int user = userIndex >= 0 ? m_userCombo->itemData(userIndex).toInt() : -1;
    const int number = user == -1 ? 0 : m_number->text().toInt();
    writeLog(QStringLiteral("Selected IDUSER=%1").arg(user));
    QString agency = m_agency;
    if (!freeAgencyUser()) {
        agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
        writeLog(QStringLiteral("Forzata agenzia AGENZIA=%1").arg(agency));
    }
    m_listAgency = agency;
    m_listUser = user;
    m_listYear = m_year->text().isEmpty() ? -1 : m_year->text().toInt();
    m_listNumber = number;
    m_listShared = m_sharedCheck->isChecked();
    m_listReference = m_reference->text();
    m_listCustomer = m_customer->text();
    writeLog(QStringLiteral("GetListRemoteProject..."));
    CCloudManager &cloud = CCloudManager::instance();
    int count;
    QString error;
    bool cancelled;
    {
        CCloudWait wait({}, this);
        auto hold = cloud.Lock();
        count = cloud.ListRemoteOffers(agency, user, m_listYear, m_listShared, number, m_listReference, m_listCustomer);
        error = cloud.ErrorText();
        cancelled = wait.WasCancelled();
    }
    writeLog(QStringLiteral("Fatto"));
    if (count < 0 && cancelled) {
        writeLog(error.trimmed());
        m_model->SetRows(0);
        return;
    }
    if (count < 0) {
        writeLog(error.trimmed());
        qv::MessageBox(error, qv::applicationTitle(), MB_OK | MB_ICONERROR);
        if (error.contains(QLatin1String("Host not found")) || error.contains(QLatin1String("Connection timed out")))
            cloud.ResetAvailability(0);
        return;
    }
    m_model->SetRows(count);
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += m_model->Record(i).total;
    QString symbol;
    if (COffer *o = AfxGetApp() && AfxGetApp()->mainFrame() ? AfxGetApp()->mainFrame()->offer() : nullptr)
        symbol = o->GetCurrencySymbol();
    m_total->setText(QStringLiteral("%1 %2").arg(symbol, FormatCurrency(Currency::fromDouble(total))));
}

void CDlgRemoteProject::OnPrintList()
{
    qv::print::WithPrinter(qv::print::Resolution::Screen, [this](QPrinter &printer) {
        if (choosePrinter ? choosePrinter(printer) : qv::print::RunPrintDialog(printer, this))
            printList(printer);
    });
}

void CDlgRemoteProject::printList(QPagedPaintDevice &printer)
{
    // Nine columns side by side: the list is printed across the page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p(&printer);
    // Half an inch of margin on every side.
    // The printer's resolution is its paint device's.
    const int resolution = printer.logicalDpiX();
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    const int margin = resolution / 2;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    constexpr int kPrinted = 9;
    QList<QStringList> rows;
    QStringList head;
    for (int c = 0; c < kPrinted; ++c)
        head << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kPrinted; ++c)
            cells << m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
        rows << cells;
    }
    // The total of the listed projects, as the dialog shows it.
    QStringList totalRow(kPrinted);
    totalRow[0] = text(93303, QStringLiteral("Totale"));
    totalRow[kPrinted - 1] = m_total->text();

    // Each column as wide as its widest text (header, cells and total).
    // When the columns are wider than the page, the narrow ones keep their
    // width and the wide ones share what is left by their widths: a text that
    // still does not fit wraps in its cell at a word, never cut.
    const int pad = resolution / 20;
    QFont plain = p.font();
    plain.setPointSizeF(8.0);
    QFont bold = plain;
    bold.setBold(true);
    // Measured as the painter draws on this printer.
    p.setFont(bold);
    const QFontMetricsF boldMetrics(p.fontMetrics());
    p.setFont(plain);
    const QFontMetricsF plainMetrics(p.fontMetrics());
    QList<double> widths(kPrinted, 0.0);
    for (int c = 0; c < kPrinted; ++c) {
        widths[c] = boldMetrics.horizontalAdvance(head.at(c)) + 2 * pad;
        for (const QStringList &cells : rows)
            widths[c] = std::max(widths[c], plainMetrics.horizontalAdvance(cells.at(c)) + 2 * pad);
        widths[c] = std::max(widths[c], boldMetrics.horizontalAdvance(totalRow.at(c)) + 2 * pad);
        widths[c] += pad; // room for the rounding of the glyphs' advances
    }
    QList<bool> fixed(kPrinted, false);
    for (bool changed = true; changed;) {
        changed = false;
        double left = area.width(), wide = 0;
        int open = 0;
        for (int c = 0; c < kPrinted; ++c)
            if (fixed[c])
                left -= widths[c];
            else {
                wide += widths[c];
                ++open;
            }
        if (open == 0 || wide <= left)
            break;
        const double share = left / open;
        for (int c = 0; c < kPrinted; ++c)
            if (!fixed[c] && widths[c] <= share) {
                fixed[c] = true;
                changed = true;
            }
        if (!changed)
            for (int c = 0; c < kPrinted; ++c)
                if (!fixed[c])
                    widths[c] *= left / wide;
    }
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    double y = area.top();
    const auto row = [&](const QStringList &cells, bool strong) {
        p.setFont(strong ? bold : plain);
        double h = (strong ? boldMetrics : plainMetrics).height();
        for (int c = 0; c < kPrinted; ++c)
            h = std::max(h, p.boundingRect(QRectF(0, 0, std::max(1.0, widths[c] - 2 * pad), 100000), cells.at(c), wrap)
                                .height());
        h += 2 * pad;
        if (y + h > area.bottom() && y > area.top()) {
            printer.newPage();
            y = area.top();
        }
        double x = area.left();
        for (int c = 0; c < kPrinted; ++c) {
            const QRectF cell(x, y, widths[c], h);
            p.drawRect(cell);
            // Numbers and amounts to the right, texts to the left.
            const bool right = c == 1 || c == 2 || c == 6 || c == 7 || c == 8;
            QTextOption o = wrap;
            o.setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            p.drawText(cell.adjusted(pad, pad, -pad, -pad), cells.at(c), o);
            x += widths[c];
        }
        y += h;
    };
    row(head, true);
    for (const QStringList &cells : rows)
        row(cells, false);
    row(totalRow, true);
}

void CDlgRemoteProject::OnGridItemDblClick(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const CRemoteOfferInfo shown = m_model->Record(row);
    // The project as it is now: somebody may have taken it since the list.
    int current = shown.shared;
    bool read = false;
    {
        CCloudManager &cloud = CCloudManager::instance();
        CCloudWait wait({}, this);
        auto hold = cloud.Lock();
        if (cloud.ListRemoteOffers(m_listAgency, m_listUser, m_listYear, m_listShared, m_listNumber, m_listReference,
                                   m_listCustomer)
            > row) {
            CRemoteOfferInfo now;
            if (cloud.GetRemoteOffer(row, now) && now.rowKey == shown.rowKey) {
                current = now.shared;
                read = true;
            }
        }
    }
    m_selected.offerId = -1;
    if (current > 0) {
        const int id = !read || current == shown.shared ? 190180 : 190181;
        qv::MessageBox(text(id, id == 190180 ? QStringLiteral("Progetto bloccato da un altro utente")
                                             : QStringLiteral("Il progetto è stato bloccato da un altro utente")),
                       qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (qv::MessageBox(text(190160, QStringLiteral("Aprire il progetto scelto?")), qv::applicationTitle(),
                       MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    m_selected = shown;
    m_selected.agency = shown.rowKey.left(4);
    accept();
}
