#include "offer/ui/DlgSelectTemplate.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "wizard/WizardSupport.h"

#include <algorithm>
#include <QScrollBar>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kRootData = 2222;
constexpr int kColumns = 14; // the size list's columns 1-14

QString txt(int id, const QString &fallback)
{
    const QString t = qv::OfferText(id);
    return t.isEmpty() || t.startsWith(QLatin1Char('[')) ? fallback : t;
}

// A list of master-data rows that shows the translated text of each row's
// text id (IDDESCR), as the wizard's casing lists do.
class TextIdCombo : public CDAOCombo {
public:
    using CDAOCombo::CDAOCombo;
    qint32 FormatColumn(int ordinal, int rowKey, QString &out) const override
    {
        const QSqlRecord *row = currentRow();
        if (row && ordinal == textOrdinal()) {
            const int i = row->indexOf(QStringLiteral("IDDESCR"));
            if (i >= 0) {
                const int id = row->value(i).toInt();
                out = txt(id, QString::number(id));
                return 0;
            }
        }
        return CDAOCombo::FormatColumn(ordinal, rowKey, out);
    }
};

double numberOf(CDAOCombo *c, int column)
{
    const QVariant v = c ? c->GetColumnValue(column) : QVariant();
    const double d = v.toDouble();
    return d == -999.9 ? 0.0 : d;
}

} // namespace

// ---- the tree -------------------------------------------------------------------------

CTemplateTree::CTemplateTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

int CTemplateTree::ItemData(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int CTemplateTree::RowId(const QTreeWidgetItem *item)
{
    const QVariant v = item ? item->data(0, RowIdRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

int CTemplateTree::ReturnStart(const QTreeWidgetItem *item)
{
    const QVariant v = item ? item->data(0, ReturnStartRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void CTemplateTree::Fill(const QSqlDatabase &db)
{
    clear();
    auto *root = new QTreeWidgetItem(this, {txt(400080, QStringLiteral("Template"))});
    root->setData(0, Qt::UserRole, kRootData);
    if (db.isOpen()) {
        QSqlQuery offers(db);
        offers.exec(qv::sqlFor(offers, QStringLiteral("SELECT IDOFFER, CLIENTE from [OFFERTE] ORDER BY CLIENTE")));
        while (offers.next()) {
            const int idOffer = offers.value(0).toInt();
            auto *customer = new QTreeWidgetItem(root, {offers.value(1).toString()});
            customer->setData(0, Qt::UserRole, idOffer);
            QSqlQuery units(db);
            units.prepare(qv::sqlFor(units, QStringLiteral("SELECT IDOFFERRIGHE, RIFERIMENTO, posRipresa from [OFFERTE_RIGHE] "
                                                           "where idoffer = ? ORDER BY RIFERIMENTO")));
            units.addBindValue(idOffer);
            if (!units.exec())
                continue;
            while (units.next()) {
                auto *unit = new QTreeWidgetItem(customer, {units.value(1).toString()});
                const int data = (units.value(2).toInt() << 16) | (units.value(0).toInt() & 0xFFFF);
                unit->setData(0, Qt::UserRole, data);
                unit->setData(0, RowIdRole, units.value(0).toInt());
                unit->setData(0, ReturnStartRole, units.value(2).isNull() ? -1 : units.value(2).toInt());
            }
        }
    }
    expandAll();
    setCurrentItem(root);
    // The names are shown whole: the column is as wide as its longest name
    // (a narrow window scrolls rather than cuts them).
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    resizeColumnToContents(0);
    setMinimumWidth(std::min(520, sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
}

// ---- the dialog ---------------------------------------------------------------------

CDlgSelectTemplate::CDlgSelectTemplate(COffer *unit, const QSqlDatabase &templateDb, QWidget *parent, bool certified)
    : QDialog(parent)
    , m_unit(unit)
    , m_templateDb(templateDb)
    , m_certified(certified)
{
    setWindowTitle(txt(400100, QStringLiteral("Nuova macchina")));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    m_tree = new CTemplateTree(this);
    m_tree->setObjectName(QStringLiteral("1243"));
    left->addWidget(m_tree, 1);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("1247"));
    m_picture->setMinimumSize(200, 120);
    left->addWidget(m_picture);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    const auto addEdit = [this, form](int id, int labelId, const QString &label, QValidator *validator) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setValidator(validator);
        form->addRow(txt(labelId, label), e);
        return e;
    };
    const auto addCombo = [this, form](int id, int labelId, const QString &label) {
        // The casing lists show their rows' texts.
        auto *c = id == 1014 || id == 1015 || id == 1016 ? new TextIdCombo(this) : new CDAOCombo(this);
        c->setObjectName(QString::number(id));
        c->SetSession(COffer::s_machinesConnection, 1, 2);
        form->addRow(labelId > 0 ? txt(labelId, label) : label, c);
        return c;
    };
    // Air flows of 1 to 200,000 m3/h; face velocities of 0.5 to 10 m/s.
    QLineEdit *supply = addEdit(1009, 26000, QStringLiteral("Portata"), new QIntValidator(0, 200000, this));
    addEdit(1026, 26270, QStringLiteral("Portata"), new QIntValidator(0, 200000, this))->setEnabled(false);
    QLineEdit *velocity = addEdit(1011, 26010, QStringLiteral("Massima velocità aria"), new QDoubleValidator(0.5, 10, 2, this));
    velocity->setText(QString::number(unit && unit->MAXVELAIR > 0 ? unit->MAXVELAIR : 2.5));
    CDAOCombo *series = addCombo(1022, 26065, QStringLiteral("Serie"));
    addCombo(1014, 0, QStringLiteral("Profilo"));
    addCombo(1015, 26060, QStringLiteral("Spessore pannellature"));
    addCombo(1016, 26040, QStringLiteral("Isolante termoacustico"));
    addCombo(1020, 26080, QStringLiteral("Materiale lato interno"));
    addCombo(1045, 0, QString());
    addCombo(1018, 26090, QStringLiteral("Materiale lato esterno"));
    addCombo(1046, 0, QString());
    right->addLayout(form);
    auto *list = new QPushButton(txt(26020, QStringLiteral("&Seleziona")), this);
    list->setObjectName(QStringLiteral("1080"));
    right->addWidget(list);
    m_grid = new QTableWidget(0, kColumns, this);
    m_grid->setObjectName(QStringLiteral("1500"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("X"), txt(26180, QStringLiteral("Grandezza")),
                                       txt(26170, QStringLiteral("Velocità")), QString(), QString(), QString(), QString(),
                                       QStringLiteral("H1"), QStringLiteral("B1"), QString(), QString(), QString(),
                                       QString(), QString()});
    for (int c : {3, 4, 5, 6, 9, 10, 11, 12})
        m_grid->setColumnHidden(c, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    right->addWidget(m_grid, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    right->addWidget(buttons);
    layout->addLayout(right, 2);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectTemplate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QPushButton::clicked, this, [this] {
        FillSizeGrid();
        readSizeRow();
    });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0)
            ChooseSize(row);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { ChooseTemplate(item); });
    connect(supply, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A template with a return branch takes the supply flow as its return flow.
        if (m_returnStart >= 0 && !text.isEmpty())
            qobject_cast<QLineEdit *>(control(1026))->setText(text);
    });
    connect(combo(1014), &QComboBox::activated, this, [this] { FillPanelCombos(); });
    connect(combo(1015), &QComboBox::activated, this, [this] {
        m_unit->SpessorePannelli = qint16(combo(1015)->GetCurSelData());
        m_unit->m_spessorePannello = qint16(numberOf(combo(1015), 3));
        refillInsulation(true);
        updateOuterSizes();
    });
    connect(combo(1018), &QComboBox::activated, this, [this] { fillThicknesses(); });
    connect(combo(1020), &QComboBox::activated, this, [this] { fillThicknesses(); });

    // Series: with the certification flag the certified ones.
    if (m_certified)
        series->OpenQuery(QStringLiteral("SELECT * FROM [SERIE MACCHINE] WHERE (EUROVENT = 1) ORDER BY IDSERIE"));
    else
        series->OpenQuery(QStringLiteral("SELECT * FROM [SERIE MACCHINE] ORDER BY IDSERIE"));
    series->Fill();
    if (series->count() > 0)
        series->setCurrentIndex(0);
    InitCombos();
    if (combo(1014)->count() > 0)
        combo(1014)->setCurrentIndex(0);
    FillPanelCombos();
    // The casing lists follow the series chosen, whoever chooses it: the
    // user, a template or the unit's own series below.
    connect(series, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_ready)
            return;
        if (!m_takingTemplate)
            m_seriesChosen = true;
        seriesChanged();
    });
    m_ready = true;
    m_tree->Fill(m_templateDb);
    // A unit of a template series of kind 2 opens on its own series, flows and size.
    if (m_unit->GetSerieTemplateKind(m_unit->SERIEMAC, false) && m_unit->m_tipoTemplate == 3)
        OpenOnUnitSize();
    m_seriesChosen = false;
}

void CDlgSelectTemplate::OpenOnUnitSize()
{
    CDAOCombo *series = combo(1022);
    series->SelectByData(m_unit->SERIEMAC);
    if (auto *supply = qobject_cast<QLineEdit *>(control(1009)))
        supply->setText(QString::number(m_unit->GetPortataAt(99)));
    if (m_unit->IDMacchina != -1) {
        FillSizeGrid();
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (m_grid->item(r, 3) && m_grid->item(r, 3)->text().toInt() == m_unit->NumeroMacchina)
                ChooseSize(r);
    }
    FillPanelCombos();
    m_seriesChosen = false;
}

QWidget *CDlgSelectTemplate::control(int id) const
{
    return findChild<QWidget *>(QString::number(id));
}

CDAOCombo *CDlgSelectTemplate::combo(int id) const
{
    return findChild<CDAOCombo *>(QString::number(id));
}

int CDlgSelectTemplate::flow(int id) const
{
    auto *e = qobject_cast<QLineEdit *>(control(id));
    return e ? e->text().toInt() : 0;
}

int CDlgSelectTemplate::chosenSeries() const
{
    CDAOCombo *series = combo(1022);
    return series && series->currentIndex() >= 0 ? series->GetCurSelData() : m_unit->SERIEMAC;
}

int CDlgSelectTemplate::chosenSizeKey() const
{
    if (m_sizeRow < 0 || m_sizeRow >= m_grid->rowCount() || !m_grid->item(m_sizeRow, 6))
        return -1;
    return m_grid->item(m_sizeRow, 6)->text().toInt();
}

void CDlgSelectTemplate::InitCombos()
{
    fillProfileList();
    combo(1018)->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where interno = 0 or interno = -1"));
    combo(1018)->Fill();
    combo(1020)->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where interno = 0 or interno = 1"));
    combo(1020)->Fill();
    refillInsulation(false);
    if (combo(1018)->count() > 0)
        combo(1018)->setCurrentIndex(0);
    if (combo(1020)->count() > 0)
        combo(1020)->setCurrentIndex(0);
    fillThicknesses();
}

void CDlgSelectTemplate::fillProfileList()
{
    // The profiles of the series chosen in the dialog, for the size ticked
    // (any size while none is): not those of the unit the dialog was opened
    // on, which may be of another series.
    const int s = chosenSizeKey();
    const int r = chosenSeries();
    m_profileSizeKey = s;
    combo(1014)->OpenQuery(
        QStringLiteral("SELECT * FROM PROFILI WHERE ((IDMacchina > ? Or IDMacchina = -1) AND (idserie = ? Or idserie = -1) "
                       "AND (tipo = ? Or tipo = -1) AND (IDMACCHINA2 = 99)) OR ((IDMacchina > ?) AND (idserie = ? Or "
                       "idserie = -1) AND (tipo = ? Or tipo = -1) AND (IDMACCHINA2 < ?))"),
        {s, r, 0, s, r, 0, s});
    combo(1014)->Fill();
}

void CDlgSelectTemplate::refillProfiles()
{
    CDAOCombo *profile = combo(1014);
    const int previous = profile->currentIndex() >= 0 ? profile->GetCurSelData() : -1;
    fillProfileList();
    profile->SelectByData(previous);
    if (profile->currentIndex() < 0 && profile->count() > 0)
        profile->setCurrentIndex(0);
    FillPanelCombos();
}

void CDlgSelectTemplate::seriesChanged()
{
    // The sizes listed belong to the series before: list those of the new
    // one, keeping the ticked size key when the new series has it.
    const bool listed = m_grid->rowCount() > 0;
    const int key = chosenSizeKey();
    m_sizeRow = -1;
    refillProfiles();
    if (!listed)
        return;
    FillSizeGrid();
    for (int row = 0; key >= 0 && row < m_grid->rowCount(); ++row)
        if (m_grid->item(row, 6) && m_grid->item(row, 6)->text().toInt() == key) {
            ChooseSize(row);
            break;
        }
}

QString CDlgSelectTemplate::outerSize(int column, int inner) const
{
    // Twice the panel thickness, the inner size and the allowances of the
    // chosen panel and profile (heights: columns 15 and 11, widths 14 and 10).
    const double t2 = m_unit->GetPanelThickness2x(0);
    const bool height = column == 12;
    return QString::asprintf("%.0f", t2 + inner + numberOf(combo(1015), height ? 15 : 14)
                                         + numberOf(combo(1014), height ? 11 : 10));
}

void CDlgSelectTemplate::updateOuterSizes()
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        for (const auto &[column, inner] : {std::pair{12, 4}, std::pair{13, 5}})
            if (QTableWidgetItem *cell = m_grid->item(row, column); cell && m_grid->item(row, inner))
                cell->setText(outerSize(column, m_grid->item(row, inner)->text().toInt()));
    readSizeRow();
}

void CDlgSelectTemplate::takeTemplateCasing()
{
    if (m_idRow < 1 || !m_templateDb.isOpen())
        return;
    QSqlQuery q(m_templateDb);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT SERIEMAC, Serie, SpessorePannelli, Isolante, MatInterno, MatEsterno "
                                           "FROM [OFFERTE_RIGHE] WHERE IDOFFERRIGHE = ?")));
    q.addBindValue(m_idRow);
    if (!q.exec() || !q.next())
        return;
    const auto value = [&q](int i) { return q.isNull(i) ? -1 : q.value(i).toInt(); };
    // The template's series first: its lists replace the others. A series
    // the user chose, or whose size the user has ticked, stays (it is what OK
    // gives the unit; another series would list other sizes); the casing of
    // a template of another series does not fit its lists.
    CDAOCombo *series = combo(1022);
    const int serie = value(0);
    if (serie != chosenSeries()) {
        if (m_seriesChosen || m_sizeRow >= 0 || serie < 0 || series->findData(serie) < 0)
            return;
        m_takingTemplate = true;
        series->SelectByData(serie);
        m_takingTemplate = false;
    }
    // Then its profile and panel, where the series and size list them.
    CDAOCombo *profile = combo(1014);
    if (profile->findData(value(1)) >= 0)
        profile->SelectByData(value(1));
    if (value(2) >= 0)
        m_unit->SpessorePannelli = qint16(value(2));
    FillPanelCombos();
    CDAOCombo *insulation = combo(1016);
    if (insulation->findData(value(3)) >= 0)
        insulation->SelectByData(value(3));
    bool sheets = false;
    for (const auto &[id, column] : {std::pair{1020, 4}, std::pair{1018, 5}})
        if (combo(id)->findData(value(column)) >= 0 && combo(id)->GetCurSelData() != value(column)) {
            combo(id)->SelectByData(value(column));
            sheets = true;
        }
    if (sheets)
        fillThicknesses();
}

void CDlgSelectTemplate::fillThicknesses()
{
    const QString sql = QStringLiteral("SELECT * FROM [SPESSORE LAMIERE PANNELLI] WHERE (IDPANNELLO = ? AND IDMATERIALE = ? "
                                       "AND INTERNO = 0) or (IDPANNELLO = ? AND IDMATERIALE = ? AND INTERNO = ?) ORDER BY "
                                       "IDMATERIALE, SPESSORE");
    const int panel = m_unit->SpessorePannelli;
    const int outer = combo(1018)->GetCurSelData();
    const int inner = combo(1020)->GetCurSelData();
    combo(1046)->OpenQuery(sql, {panel, outer, panel, outer, 2});
    combo(1046)->Fill();
    combo(1045)->OpenQuery(sql, {panel, inner, panel, inner, 1});
    combo(1045)->Fill();
}

void CDlgSelectTemplate::refillInsulation(bool keepPosition)
{
    CDAOCombo *c = combo(1016);
    const int position = c->currentIndex();
    c->OpenQuery(QStringLiteral("SELECT * FROM [ISOLANTE] where (IDSERIE = ? or IDSERIE = -1) and (IDPANNELLO = ? or "
                                "IDPANNELLO = -1) and visibile = 1"),
                 {m_unit->Serie, m_unit->SpessorePannelli});
    c->Fill();
    if (keepPosition && position >= 0 && position < c->count())
        c->setCurrentIndex(position);
    else if (c->count() > 0)
        c->setCurrentIndex(0);
}

void CDlgSelectTemplate::FillPanelCombos()
{
    CDAOCombo *profile = combo(1014);
    CDAOCombo *panel = combo(1015);
    // The panels of the chosen series, profile and size.
    const int s = chosenSizeKey();
    const int r = chosenSeries();
    const int p = profile->GetCurSelData();
    if (panel->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLI] where (IDMacchina > ? or idmacchina = -1) and (idserie = ? ) "
                                        "and idprofilo = ? order by idpannello"),
                         {s, -100 * r, p})
        && panel->IsRowsetEmpty())
        panel->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLI] where (IDMacchina > ? or idmacchina = -1) and (idserie = ? or "
                                        "idserie = -1) and idprofilo = ? order by idpannello"),
                         {s, r, p});
    panel->Fill();
    panel->SelectByData(m_unit->SpessorePannelli);
    if (panel->currentIndex() < 0 && panel->count() > 0)
        panel->setCurrentIndex(0);
    if (panel->currentIndex() >= 0)
        m_unit->SpessorePannelli = qint16(panel->GetCurSelData());
    if (profile->currentIndex() >= 0) {
        m_unit->Serie = qint16(profile->GetCurSelData());
        m_unit->m_profilo0 = qint16(numberOf(profile, 3));
        m_unit->m_profilo2 = qint16(numberOf(profile, 9));
        m_unit->m_profilo5 = qint16(numberOf(profile, 12));
        m_unit->m_profilo7 = int(numberOf(profile, 18));
    }
    if (panel->currentIndex() >= 0)
        m_unit->m_spessorePannello = qint16(numberOf(panel, 3));
    refillInsulation(true);
    fillThicknesses();
    updateOuterSizes();
}

void CDlgSelectTemplate::FillSizeGrid()
{
    const int q = flow(1009);
    m_grid->clearContents();
    m_grid->setRowCount(0);
    m_sizeRow = -1;
    if (q == 0)
        return;
    CDAOCombo *series = combo(1022);
    const int serie = series->GetCurSelData();
    QSqlQuery sizes(QSqlDatabase::database(COffer::s_machinesConnection));
    sizes.prepare(qv::sqlFor(sizes, QStringLiteral(
                                        "SELECT IDMAcchina,NumeroMacchina,Sigla,HMacchina,BMacchina,IDTelaio,IDVentilatore,H1,B1,"
                                        "Profbase,moltmin1, percmin1, moltmin2,percmin2, NFILTRIMEZZI,NFILTRIINTERI,TEMPOIMBALLO,"
                                        "IDSERIE FROM MACCHINE WHERE IDSERIE = ? OR IDSERIE = -1 ORDER BY NUMEROMACCHINA, B1, H1")));
    sizes.addBindValue(serie);
    if (!sizes.exec())
        return;
    const bool templateSerie = m_unit->GetSerieTemplateKind(serie, false);
    QString suffix = series->GetColumnValue(7).toString();
    if (series->GetColumnValue(7).toDouble() == -999.9)
        suffix.clear();
    // A comma is the decimal point: "2,5" read as no number would list the
    // sizes of no velocity limit.
    const double maxVel =
        qobject_cast<QLineEdit *>(control(1011))->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    using Row = std::array<QString, kColumns>;
    std::array<Row, 5> rows{};
    int n = 0;
    int countdown = 2;
    bool any = false;
    while (sizes.next()) {
        any = true;
        const int h1 = sizes.value(7).toInt();
        const int b1 = sizes.value(8).toInt();
        double v = h1 < 1 || b1 < 1 ? 0.0 : q / (h1 / 1000.0 * (b1 / 1000.0)) / 3600.0;
        if (templateSerie) {
            if (!(h1 <= q && q <= b1))
                continue;
            const double side = sizes.value(5).toDouble() / 1000.0;
            v = side > 0 ? q / (side * side) / 3600.0 : 0.0;
        }
        ++n;
        for (int r = 1; r < 5; ++r)
            rows[r - 1] = rows[r];
        const int hm = sizes.value(3).toInt();
        const int bm = sizes.value(4).toInt();
        rows[4] = Row{QString(),
                      series->GetCurSelText() + sizes.value(2).toString() + suffix,
                      QString::asprintf("%.2f", v),
                      sizes.value(0).toString(),
                      hm ? QString::number(hm) : QString(),
                      QString::number(bm),
                      sizes.value(1).toString(),
                      QString::number(h1),
                      QString::number(b1),
                      sizes.value(14).toString(),
                      sizes.value(15).toString(),
                      QString::asprintf("%.1f", sizes.value(16).toDouble()),
                      outerSize(12, hm),
                      outerSize(13, bm)};
        if (maxVel > v && n > 2) {
            if (countdown == 0)
                break;
            --countdown;
        }
    }
    if (!any)
        return;
    int first = 0;
    while (first < 4 && rows[first][1].isEmpty())
        ++first;
    m_grid->setRowCount(5 - first);
    for (int r = first; r < 5; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            if (c == 0)
                item->setCheckState(Qt::Unchecked);
            m_grid->setItem(r - first, c, item);
        }
    }
    m_unit->SetPortataAt(q, 99);
}

void CDlgSelectTemplate::ChooseSize(int row)
{
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, 1) || m_grid->item(row, 1)->text().isEmpty())
        return;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (QTableWidgetItem *tick = m_grid->item(r, 0))
            tick->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    m_grid->selectRow(row);
    m_sizeRow = row;
    // The profiles a size allows depend on the size.
    if (chosenSizeKey() != m_profileSizeKey)
        refillProfiles();
    readSizeRow();
}

void CDlgSelectTemplate::readSizeRow()
{
    if (m_sizeRow < 0 || m_sizeRow >= m_grid->rowCount())
        return;
    const auto cell = [this](int c) { return m_grid->item(m_sizeRow, c) ? m_grid->item(m_sizeRow, c)->text() : QString(); };
    m_h1 = qint16(cell(7).toInt());
    m_b1 = qint16(cell(8).toInt());
    m_outerH = qint16(cell(12).toInt());
    m_outerW = qint16(cell(13).toInt());
}

void CDlgSelectTemplate::ChooseTemplate(QTreeWidgetItem *item)
{
    m_returnStart = -1;
    m_picture->clear();
    if (!item || item->childCount() > 0 || !item->parent() || !item->parent()->parent()) {
        // The root, a customer: no template.
        m_idRow = -1;
        m_idOffer = -1;
        return;
    }
    m_idOffer = CTemplateTree::ItemData(item->parent());
    // The whole row id: the packed item value keeps only its low 16 bits.
    m_idRow = CTemplateTree::RowId(item);
    const int returnStart = CTemplateTree::ReturnStart(item);
    m_returnStart = returnStart < 0 || returnStart >= 0xFFDC ? -1 : returnStart;
    // The template's picture "Template<row>.emf", drawn when the template
    // was saved, fitted into the picture; a missing or unreadable file
    // leaves the picture empty.
    ShowTemplatePicture();
    if (m_returnStart >= 0) {
        auto *ret = qobject_cast<QLineEdit *>(control(1026));
        if (flow(1026) == 0)
            ret->setText(QString::number(flow(1009)));
        ret->setEnabled(true);
    }
    // The new unit starts from the template's own casing.
    takeTemplateCasing();
}

QString CDlgSelectTemplate::TemplatePictureFile() const
{
    if (m_idRow < 0)
        return QString();
    const QString folder =
        qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\Archivi\\")) + QStringLiteral("Template/");
    return qv::fileInFolder(folder, QStringLiteral("Template%1.emf").arg(m_idRow));
}

void CDlgSelectTemplate::ShowTemplatePicture()
{
    m_picture->clear();
    const QString file = TemplatePictureFile();
    if (file.isEmpty())
        return;
    // The picture is a bitmap whatever its name says: read it by its content.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QSize room = m_picture->size().expandedTo(m_picture->minimumSize());
    m_picture->setPixmap(QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CDlgSelectTemplate::accept()
{
    if (ApplyTemplate())
        QDialog::accept();
}

bool CDlgSelectTemplate::ApplyTemplate()
{
    if (m_sizeRow < 0) {
        AfxMessageBox(txt(400009, QStringLiteral("Select a size first.")), MB_OK);
        return false;
    }
    if (m_idRow < 0) {
        AfxMessageBox(txt(400100, QStringLiteral("Scegliere un template")), MB_OK);
        return false;
    }
    COffer &u = *m_unit;
    const qv::UnitEnvironment env = qv::UnitEnvironment::fromSettings();
    qv::StoredUnit stored;
    const int basamento = u.Basamento;
    // The construction (cover) and the technical compartment chosen before
    // (in the wizard, or a fresh program's indoor unit without compartment)
    // stay: a template holds sections, not these choices.
    const qint16 costruzione = u.Costruzione;
    const qint16 vano = u.VanoTecnico;
    qv::InitNewUnit(u, stored, true, env);
    // The new offer's header, which the template's own does not replace.
    qv::StoredUnit fresh;
    qv::CopyToStored(u, fresh);
    int row = -1;
    bool verticale = false;
    // The template's coils make its pipes: a four-pipe template stays a
    // four-pipe unit (its heating coil is then counted, priced and measured
    // by the catalogue's four-pipe items).
    int pipes = 20, coldCoil = 50;
    // So does its version: a modular or second-version template (MODULARE 1
    // or 2) makes that version of the size, measured by its sections and its
    // version's items. A Korvin template's MODULARE names its entry of the
    // template list, not a version: the new unit takes none.
    int version = 0;
    if (m_idRow >= 1) {
        u.m_bTemplate = true;
        u.m_tipoTemplate = int(GetOptionValue(QStringLiteral("TEMPLATE")));
        if (!qv::LoadOfferta(u, stored, m_templateDb, m_idOffer, m_idRow, env, false)) {
            u.m_bTemplate = false;
            u.m_tipoTemplate = 0;
            return false;
        }
        row = u.IDOfferRighe;
        u.m_bTemplate = false;
        u.m_tipoTemplate = 0;
        verticale = u.Verticale;
        pipes = u.TIPOBATTERIA;
        coldCoil = u.TIPOBATTMACFREDDA;
        if (u.SERIEMAC != 10 && (u.MODULARE == 1 || u.MODULARE == 2))
            version = u.MODULARE;
    }
    qv::InitNewUnit(u, stored, false, env);
    qv::CopyToStored(u, stored);
    stored.header = fresh.header;
    stored.m_numeroOfferta = fresh.m_numeroOfferta;
    stored.IDOffer = -1;
    stored.righeOfferta.clear();
    qv::CopyFromStored(stored, u);
    // The print choices of a new offer, never the template's: its prices
    // where the user's level may see them, no chart.
    u.m_bStampaPrezzi = COffer::s_optionAllowed && COffer::s_optionAllowed(1);
    u.m_bStampaDiagramma = false;
    u.IDOffer = -1;
    // The base frame chosen before stays when it is one of the base-frame
    // table (or -1, none); a value that names no base frame, as the first
    // unit of a session holds, leaves the new unit's default base frame.
    if (basamento == -1 || u.GetBasamentoValue(basamento, 4).isValid())
        u.Basamento = basamento;
    u.Costruzione = costruzione < 0 ? qint16(0) : costruzione;
    u.VanoTecnico = vano < 0 ? qint16(0) : vano;
    u.m_righeOfferta.clear();
    u.m_pagine.clear();
    u.m_bNuovaOfferta = true;
    u.RIFERIMENTO.clear();
    u.IDOfferRighe = row;
    u.m_idRigaPropria = -1;
    u.Verticale = verticale;
    u.TIPOBATTERIA = pipes;
    u.TIPOBATTMACFREDDA = coldCoil;
    u.MODULARE = version;

    const auto cell = [this](int c) { return m_grid->item(m_sizeRow, c) ? m_grid->item(m_sizeRow, c)->text() : QString(); };
    u.NumeroMacchina = cell(3).toInt();
    const int q = flow(1009);
    const int r = flow(1026);
    u.SetPortataAt(q, 99);
    CDAOCombo *profile = combo(1014);
    CDAOCombo *panel = combo(1015);
    CDAOCombo *insulation = combo(1016);
    u.Serie = qint16(profile->GetCurSelData());
    u.SpessorePannelli = qint16(panel->GetCurSelData());
    u.m_profilo0 = qint16(numberOf(profile, 3));
    u.m_profilo2 = qint16(numberOf(profile, 9));
    u.m_spessorePannello = qint16(numberOf(panel, 3));
    for (int i = 0; i < 4; ++i)
        u.m_panelValues[i] = numberOf(panel, 9 + i);
    u.Isolante = qint16(insulation->GetCurSelData());
    u.m_isolante0 = qint16(numberOf(insulation, 3));
    u.MatInterno = qint16(combo(1020)->GetCurSelData());
    u.MatEsterno = qint16(combo(1018)->GetCurSelData());
    u.SpessViteria = combo(1046)->GetCurSelData();
    u.SpessViteriaInt = combo(1045)->GetCurSelData();
    u.SERIEMAC = qint16(combo(1022)->GetCurSelData());
    u.m_serieMac = u.SERIEMAC;
    u.NOMESERIEMAC = combo(1022)->GetCurSelText();
    u.ResetPrice();
    u.m_profilo5 = qint16(numberOf(profile, 12));
    // The unit's size is the size key (NumeroMacchina of the size row), as
    // every size-keyed table reads it.
    u.IDMacchina = cell(6).toInt();
    const int t2 = u.GetPanelThickness2x(0);
    const double v = m_b1 > 0 && m_h1 > 0 ? q / (m_b1 * double(m_h1) / 1000000.0) / 3600.0 : 0.0;
    qv::wizard::SetDatiMacchina(u, true, cell(1), v, m_outerH - t2, m_outerW - t2, cell(3).toInt(), m_h1, m_b1, 0);
    u.Portatarip = 0;
    u.m_tempoImballo = cell(11).toDouble();
    if (r != 0) {
        const double area = u.GetAlt1At(99) * (double(u.Base1) / 1000.0) / 1000.0;
        const double rv = area > 0 ? r / area / 3600.0 : 0.0;
        qv::wizard::SetDatiMacchina(u, false, QString(), rv, 0, 0, 0, 0, 0, 0);
        u.SetPortataAt(r, -1);
        // The template's return branch starts where the template's does.
        if (m_returnStart >= 0)
            u.PosRipresa = m_returnStart;
    }
    // The rows that follow the size are the chosen size's, not those of the
    // size the template was stored at: its data-sheet values, and its coil
    // geometries and coil drops (a template of size 3 opened at size 7 would
    // otherwise select size 3's coil face for size 7's flow).
    u.LoadCoeffUnit();
    u.LoadCoilSettings();
    u.LoadPannelliComb();
    return true;
}
