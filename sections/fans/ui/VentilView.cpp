#include "sections/fans/ui/VentilView.h"

#include "app/CTAApp.h"
#include "app/DlgSelAhuStd.h"
#include "calc/Prezzi.h"
#include "core/SqlDialect.h"
#include "makers/fan/FanLibraries.h"
#include "sections/fans/FanMakerLibraries.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/fans/VentolaCentrifuga.h"
#include "sections/fans/ui/DlgVentGraph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QFontMetrics>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Texts of the page's own answers.
constexpr int kTextNoForwardCurved = 19401;
constexpr int kTextNoModelReaches = 19402;
constexpr int kTextNoneAccepted = 19403;
constexpr int kTextNothingToCompute = 19404;
constexpr int kTextNoInternalDrop = 19405;
constexpr int kTextSectionWithoutDrop = 19406;
constexpr int kTextNoMotor = 131070;
constexpr int kTextPolesUnsuitable = 131082;
constexpr int kTextMotorIncompatible = 131080;

// An option of the sample configuration; -1 when absent.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The installation's layout forbids inverted fans (option NOINVERTIVENT 1).
bool inversionForbidden() { return opt("NOINVERTIVENT") == 1.0; }

double round1(double v) { return std::round(v * 10.0) / 10.0; }

infoMotore motorFromRow(const QSqlRecord &q, int make)
{
    infoMotore m;
    m.IDMOTORE = q.value(0).toInt();
    m.modello = q.value(1).toString();
    m.codice = m.modello;
    m.KW = q.value(2).toDouble();
    m.POLI = q.value(3).toString();
    m.KW2 = q.value(4).toDouble();
    m.rpm = q.value(5).toInt();
    m.codPrezzo = q.value(8).toString();
    m.tipo = q.value(9).toInt();
    m.MOTORE = m.tipo;
    m.PESO = q.value(10).toDouble();
    m.IDSLITTA = q.value(11).toInt();
    m.corrente = q.value(12).toDouble();
    m.hAsse = q.value(16).toDouble();
    m.diamAsse = q.value(17).toDouble();
    m.lunghezza = std::trunc(q.value(19).toDouble());
    m.rend1 = q.value(20).toDouble();
    m.rend2 = q.value(21).toDouble();
    m.rend3 = q.value(22).toDouble();
    m.valore28 = q.value(27).toInt();
    m.DITTA = make;
    m.lunghezzaSlitta = int(m.lunghezza);
    m.lunghezzaSlittaUsata = int(m.lunghezza);
    m.altezzaSlitta = 60;
    m.codSlitta = QStringLiteral("-1");
    m.pesoSlitta = -1.0;
    return m;
}

// Completes a motor with its slide rails; false when the slide row is missing.
bool readSlide(infoMotore &m)
{
    if (m.IDSLITTA == -1)
        return true;
    for (const QSqlRecord &q : qv::FanCatalogueRows(QStringLiteral("SELECT * from SLITTE")))
        if (!q.value(0).isNull() && q.value(0).toInt() == m.IDSLITTA) {
            m.lunghezzaSlitta = q.value(1).toInt();
            m.lunghezzaSlittaUsata = m.lunghezzaSlitta == -1 ? m.valore28 : m.lunghezzaSlitta;
            m.altezzaSlitta = q.value(2).toInt();
            m.codSlitta = q.value(3).toString();
            m.pesoSlitta = q.value(4).toDouble();
            m.posMotoreSlitta = q.value(5).toInt();
            m.descrSlitta = q.value(6).toString();
            return true;
        }
    return false;
}

using qv::SqlAtLeast;
using qv::SqlAtMost;
using qv::SqlEquals;

// The catalogue's ZIEHL ABEGG article of the fan's unit: the fan may keep the
// catalogue's row of another maker (the built-in series) until ZIEHL ABEGG
// is chosen on the page.
QString ziehlCatalogueArticle(const CVentMandata *v)
{
    const COffer *o = v->m_pOffer;
    if (o)
        for (const QSqlRecord &q : qv::FanCatalogueRows(
                 QStringLiteral("SELECT CodVent, CostruttoreVent, IDMAcchinaCat, Serie FROM [SEZIONI CATALOGO]")))
            if (SqlEquals(q.value(1), int(CVentMandata::ZiehlAbegg)) && SqlEquals(q.value(2), o->NumeroMacchina)
                && SqlEquals(q.value(3), int(o->SERIEMAC)))
                return q.value(0).toString();
    return v->VENTCATALOGO.value(0);
}

// The rows of the motor pole bands, in the table's order.
QList<QSqlRecord> poleBands(bool *ok = nullptr)
{
    return qv::FanCatalogueRows(QStringLiteral("SELECT CODPOLI, RPMMINMOT, RPMMAXMOT, DITTA, RPMMINPF, RPMMAXPF, RPMMIN, "
                                               "RPMMAX, RPMNOMINALE FROM [POLIMOTORE]"),
                                ok);
}

QString maxText(const QString &s, int n) { return s.left(n).trimmed(); }

// The unit's SFP unit factor: 1 for kW/(m3/s), 1000 for W/(m3/s).
double sfpFactor(const COffer *o) { return o && o->m_umSfp > 0 ? o->m_umSfp : 1.0; }

// A field already showing the text keeps it: set again, it would only be
// laid out anew.
template <typename Field>
void showText(Field *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

CVentilView::CVentilView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CBaseGrid(doc, section, parent), m_pVent(dynamic_cast<CVentMandata *>(section))
{
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *form = new QGridLayout;
    const auto addRow = [&](int row, const QString &name, QWidget *w) {
        auto *label = new QLabel(this);
        label->setObjectName(name + QStringLiteral("Label"));
        form->addWidget(label, row, 0);
        form->addWidget(w, row, 1);
        w->setObjectName(name);
        return label;
    };
    m_maker = new QComboBox(this);
    m_series = new QComboBox(this);
    m_fanType = new QComboBox(this);
    m_motor = new QComboBox(this);
    m_airflow = new QLineEdit(this);
    m_airflow->setReadOnly(true);
    m_useful = new QLineEdit(this);
    m_additional = new QLineEdit(this);
    m_margin = new QLineEdit(this);
    m_internal = new QLabel(QStringLiteral("0"), this);
    m_motorLine = new QLabel(QStringLiteral("0 kW"), this);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_compute = new QPushButton(QStringLiteral("Seleziona"), this);
    m_compute->setObjectName(QStringLiteral("compute"));
    addRow(0, QStringLiteral("maker"), m_maker);
    addRow(1, QStringLiteral("series"), m_series);
    addRow(2, QStringLiteral("fanType"), m_fanType);
    addRow(3, QStringLiteral("airflow"), m_airflow);
    addRow(4, QStringLiteral("useful"), m_useful);
    addRow(5, QStringLiteral("additional"), m_additional);
    addRow(6, QStringLiteral("internal"), m_internal);
    addRow(7, QStringLiteral("margin"), m_margin);
    addRow(8, QStringLiteral("motor"), m_motor);
    m_wall = new QComboBox(this);
    m_wallLabel = addRow(9, QStringLiteral("wall"), m_wall);
    m_wall->hide();
    m_wallLabel->hide();
    form->addWidget(m_motorLine, 10, 0, 1, 2);
    form->addWidget(m_compute, 11, 1);
    m_graph = new QPushButton(QStringLiteral("Grafico"), this);
    m_graph->setObjectName(QStringLiteral("graph"));
    m_graph->hide();
    form->addWidget(m_graph, 11, 0);
    form->addWidget(m_message, 12, 0, 1, 2);
    m_invert = new QCheckBox(this);
    m_invert->setObjectName(QStringLiteral("invert"));
    form->addWidget(m_invert, 13, 0, 1, 2);
    // The protection class of an explosion-proof fan, shown only for one.
    auto *protection = new QLabel(this);
    protection->setObjectName(QStringLiteral("explosionProtection"));
    protection->hide();
    form->addWidget(protection, 14, 0, 1, 2);
    m_motorLine->setObjectName(QStringLiteral("motorLine"));
    m_message->setObjectName(QStringLiteral("message"));
    layout->addLayout(form, 3, 1);
    m_results = new QTableWidget(this);
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_results, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);

    connect(m_compute, &QPushButton::clicked, this, &CVentilView::OnCalcola);
    connect(m_graph, &QPushButton::clicked, this, &CVentilView::OnGraph);
    connect(m_results, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row + 1); });
    connect(m_motor, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        m_nUserPoles = m_motor->currentIndex() >= 0 ? m_motor->currentData().toInt() : -1;
        OnMotorTypeChanged();
        // Every listed fan takes the poles picked, where its speed allows
        // them: the rows show the motors and prices they would get. The
        // chosen fan stays chosen.
        CVentMandata *v = m_pVent;
        if (v && v->DATIMOTORE.IDMOTORE >= 0 && m_results->rowCount() > 1 && v->SELPOS >= 1) {
            const QString model = v->DATIVENT.codice.trimmed();
            m_keptModel = model.isEmpty() ? QStringLiteral(" ") : model;
            OnCalcola();
            m_keptModel.clear();
        }
    });
    connect(m_maker, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnMakerChanged(); });
    connect(m_series, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnSeriesChanged(); });
    connect(m_fanType, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnFanTypeChanged(); });
    connect(m_wall, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnFanWallChanged(); });
    connect(m_invert, &QCheckBox::clicked, this, [this](bool) { OnInvertFan(); });
}

CVentilView::~CVentilView() { ClearResults(); }

QString CVentilView::text(int id) const
{
    return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
}

void CVentilView::setMessage(const QString &t) { m_message->setText(t); }
QString CVentilView::MessageText() const { return m_message->text(); }
QString CVentilView::MotorLineText() const { return m_motorLine->text(); }

double CVentilView::CellNumber(int row, int column) const { return CellText(row, column).toDouble(); }
double CVentilView::RowNumber(int row, int column) const
{
    if (m_pFillingCells && column >= 0 && column < ColumnCount)
        return (*m_pFillingCells)[size_t(column)].toDouble();
    return CellNumber(row, column);
}
QString CVentilView::CellText(int row, int column) const
{
    const QTableWidgetItem *item = m_results->item(row - 1, column);
    return item ? item->text() : QString();
}

void CVentilView::initResultGrid()
{
    m_results->setColumnCount(ColumnCount);
    m_results->setRowCount(0);
    QStringList headers;
    for (int c = 0; c < ColumnCount; ++c)
        headers << QString();
    headers[ColMark] = QStringLiteral("X");
    headers[ColDescr] = text(14628);
    headers[ColPower] = text(14900);
    headers[ColSpeed] = text(14910);
    headers[ColSound1] = text(m_pVent && m_pVent->ISRIPRESA ? 256991 : 14920);
    headers[ColSound2] = text(m_pVent && m_pVent->ISRIPRESA ? 257504 : 14930);
    headers[ColEff] = QString(QChar(0x03B7)) + QStringLiteral(" %");
    headers[ColPd] = text(14931);
    headers[ColMotor] = QStringLiteral("Mot. kW");
    headers[ColVel] = QStringLiteral("Vel. (m/s)");
    headers[ColPrice] = QStringLiteral("EUR");
    headers[ColSfp] = sfpFactor(m_pVent ? m_pVent->m_pOffer : nullptr) < 1000 ? QStringLiteral("SFP kW/(m³/s)")
                                                                           : QStringLiteral("SFP W/(m³/s)");
    headers[ColFans] = QStringLiteral("Nr Fans");
    headers[ColErp] = QStringLiteral("ERP");
    m_results->setHorizontalHeaderLabels(headers);
    m_results->verticalHeader()->hide();
    // Columns the user does not read stay in the grid at width 0.
    for (int c = 0; c < ColumnCount; ++c) {
        const bool shown = c == ColMark || c == ColDescr || c == ColPower || c == ColSpeed || c == ColSound1
                           || c == ColSound2 || c == ColEff || c == ColPd || c == ColMotor || c == ColVel
                           || c == ColPrice || c == ColErp || (c == ColFans && opt("PARETEVENTILATORI") == 1.0);
        m_results->setColumnHidden(c, !shown);
        if (shown)
            m_results->setColumnWidth(c, c == ColDescr ? 110 : c == ColMark ? 24 : c == ColPower ? 90 : 70);
    }
    const bool pricesShown = opt("VISUALIZZAPREZZI") == 1.0;
    m_results->setColumnHidden(ColPrice, !pricesShown);
    // The headings wrap on two lines ("Potenza assorbita / kW") and a column
    // is at least as wide as the longest word of its heading: none is cut.
    QHeaderView *header = m_results->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    const QFontMetrics fm(header->font());
    int lines = 2;
    for (int c = 0; c < ColumnCount; ++c) {
        if (m_results->isColumnHidden(c))
            continue;
        const QStringList words = headers[c].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int widest = 0;
        for (const QString &word : words)
            widest = std::max(widest, fm.horizontalAdvance(word));
        if (widest == 0)
            continue;
        const int width = std::max(m_results->columnWidth(c), widest + 12);
        m_results->setColumnWidth(c, width);
        // The lines the heading takes at that width, words kept whole.
        int used = 1;
        QString line;
        for (const QString &word : words) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(joined) > width - 12) {
                ++used;
                line = word;
            } else {
                line = joined;
            }
        }
        lines = std::max(lines, used);
    }
    header->setMinimumHeight(lines * fm.lineSpacing() + 8);
}

int CVentilView::MakerFlag(int column)
{
    if (const CCTAApp *app = AfxGetApp())
        return app->MakerFlag(column);
    // Without the application's cache: the row of the machines database.
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    if (column < 1 || column > 24 || !q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM COSTRUTTORI"))) || !q.next()
        || column > q.record().count())
        return 0;
    return q.value(column - 1).toInt();
}

void CVentilView::fillMakerList()
{
    static const char *const names[] = {"GEBHARDT", "COMEFRI", "ZIEHL ABEGG", "NICOTRA", "EBMPAPST", "PUNKER", "FERRARI"};
    m_maker->clear();
    const auto add = [this](int maker) { m_maker->addItem(QString::fromLatin1(names[maker]), maker); };
    COffer *o = m_pVent ? m_pVent->m_pOffer : nullptr;
    const int seriesKind = o ? o->SERIEMAC : 0;
    const int gebhardt = MakerFlag(qv::MakerGebhardt);
    if (gebhardt == 1)
        add(CVentMandata::Gebhardt);
    if (MakerFlag(qv::MakerComefri) == 1)
        add(CVentMandata::Comefri);
    if (MakerFlag(qv::MakerZiehlAbegg) == 1 && seriesKind == 10) {
        add(CVentMandata::ZiehlAbegg);
        if (m_pVent)
            m_pVent->marca = CVentMandata::ZiehlAbegg;
    }
    if (MakerFlag(qv::MakerNicotra) == 1)
        add(CVentMandata::Nicotra);
    const int ebm = MakerFlag(qv::MakerEbmPapst);
    if (ebm == 1)
        add(CVentMandata::EbmPapst);
    if (ebm >= 2 && (seriesKind == 8 || seriesKind == 9)) {
        m_maker->clear();
        add(CVentMandata::EbmPapst);
        if (m_pVent)
            m_pVent->marca = CVentMandata::EbmPapst;
    }
    if (MakerFlag(qv::MakerPunker) == 1)
        add(CVentMandata::Punker);
    if (gebhardt == 10)
        add(CVentMandata::Ferrari);
    // Nothing chosen until the section's maker is shown: a maker that the
    // list does not offer stays the section's until the user chooses one.
    m_maker->setCurrentIndex(-1);
    // No maker enabled: no list; a computation runs with the stored maker.
    m_maker->setVisible(m_maker->count() > 0);
    if (auto *l = findChild<QLabel *>(QStringLiteral("makerLabel")))
        l->setVisible(m_maker->count() > 0);
}

void CVentilView::fillSeriesList()
{
    const int keep = m_series->currentData().isValid() ? m_series->currentData().toInt() : (m_pVent ? m_pVent->SERIE : 0);
    m_series->clear();
    if (m_pVent && m_pVent->marca == CVentMandata::ZiehlAbegg) {
        m_series->addItem(QStringLiteral("ER standard"), 0);
        m_series->addItem(QStringLiteral("EC BLUE brushless"), 1);
        m_series->addItem(QStringLiteral("EC BLUE brushless"), 10);
    } else {
        m_series->addItem(text(14082), 4);
        m_series->addItem(text(14080), 0);
        m_series->addItem(text(14081), 2);
        m_series->addItem(text(14090), 1);
        m_series->addItem(text(14090), 10);
    }
    const int i = m_series->findData(keep);
    m_series->setCurrentIndex(i >= 0 ? i : 0);
}

void CVentilView::OnInitialUpdate()
{
    // Once per page: a hint or a computation that comes first sets the page up.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    if (m_bGridDeferred) {
        // The grid's rows as the grid loads them, without their editors
        // (the grid holds no row until LayOutGrid).
        m_lengthLabel->setText(text(90110));
        m_pTitle->SetFontBold(true);
        m_grid->SetSection(m_pSezione);
        m_grid->Logic().LoadAccessori(false);
        m_grid->Logic().LoadAccessori(false);
        m_bLoaded = true;
        ShowDrop();
    } else {
        CBaseGrid::OnInitialUpdate();
    }
    initResultGrid();
    m_fanType->clear();
    m_fanType->addItem(text(14100), 0);
    m_fanType->addItem(text(14110), 1);
    m_motor->clear();
    for (int t = 0; t < 4; ++t)
        m_motor->addItem(QStringLiteral("%1 poli").arg(2 + 2 * t), t);
    fillMakerList();
    fillSeriesList();
    // Fan walls: one fan, or an even number of fans up to 20.
    m_wall->clear();
    if (GetOptionValue(QStringLiteral("PARETEVENTILATORI")) == 1) {
        m_wallLabel->setText(text(12441));
        m_wall->addItem(text(12442), 1);
        QString many = text(12443);
        if (!many.contains(QLatin1String("%d")))
            many = QStringLiteral("%d Fans");
        for (int n = 2; n <= 20; n += 2)
            m_wall->addItem(QString(many).replace(QLatin1String("%d"), QString::number(n)), n);
        m_wall->setCurrentIndex(0);
        m_wallLabel->show();
        m_wall->show();
    }
    const auto label = [this](const char *name, int id) {
        if (auto *l = findChild<QLabel *>(QLatin1String(name) + QStringLiteral("Label")))
            l->setText(text(id));
    };
    label("maker", 14000);
    label("series", 14640);
    label("fanType", 14645);
    label("airflow", 14590);
    label("useful", 14670);
    label("additional", 14690);
    label("internal", 14681);
    label("margin", 14020);
    label("motor", 14655);
    m_invert->setText(text(105800));
    m_compute->setText(text(47090));
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    m_compute->setFont(bold);
    m_message->setFont(bold);
    m_graph->setText(text(14700));
    m_graph->setVisible(opt("DISEGNAGRAFVENT") == 1.0);
    DoDataExchange(false);
    if (COffer *o = m_pVent ? m_pVent->m_pOffer : nullptr) {
        if (o->m_bSerieTemplate && o->m_tipoTemplate == 2)
            m_compute->setEnabled(false);
        if (o->m_bVentSemplificato)
            ApplySimplifiedLayout();
    }
}

void CVentilView::LayOutGrid()
{
    if (!m_bGridDeferred)
        return;
    m_bGridDeferred = false;
    // Laying the grid out loads its rows from the master data again: the
    // rows the page holds (the choices, the rows the fan's place disabled)
    // take their place.
    qv::SectionGridLogic &logic = m_grid->Logic();
    const qv::SectionGridLogic kept = logic;
    if (m_pSezione)
        m_grid->setRowCount(std::max(0, m_pSezione->GetNumAcc()));
    m_grid->InitGrid(400);
    QObject *parent = logic.m_pParent;
    auto changed = logic.onRowChanged;
    logic = kept;
    logic.m_pParent = parent;
    logic.onRowChanged = changed;
    m_grid->setRowCount(logic.RowCount());
    if (changed)
        for (int r = 1; r <= logic.RowCount(); ++r)
            changed(r);
}

void CVentilView::ApplySimplifiedLayout()
{
    // Only the duty point stays: maker, series, fan and motor types, margin,
    // additional pressure, motor line, message and graph are hidden.
    for (QWidget *w : {static_cast<QWidget *>(m_maker), static_cast<QWidget *>(m_series),
                       static_cast<QWidget *>(m_fanType), static_cast<QWidget *>(m_motor),
                       static_cast<QWidget *>(m_additional), static_cast<QWidget *>(m_margin),
                       static_cast<QWidget *>(m_motorLine), static_cast<QWidget *>(m_message),
                       static_cast<QWidget *>(m_graph), static_cast<QWidget *>(m_wall)}) {
        w->hide();
        if (auto *l = findChild<QLabel *>(w->objectName() + QStringLiteral("Label")))
            l->hide();
    }
    m_wallLabel->hide();
    m_useful->setEnabled(false);
    for (int c = 0; c < ColumnCount; ++c) {
        const bool shown = c == ColPower || c == ColSound1 || c == ColSound2 || c == ColEff;
        m_results->setColumnHidden(c, !shown);
        if (shown)
            m_results->setColumnWidth(c, 150);
    }
    const auto header = [this](int column, const QString &t) {
        auto *item = new QTableWidgetItem(t);
        if (column == ColEff)
            item->setFont(QFont(QStringLiteral("Verdana")));
        m_results->setHorizontalHeaderItem(column, item);
    };
    header(ColPower, text(256980));
    header(ColSound2, text(256981));
    header(ColSound1, text(257503));
    header(ColEff, text(256982));
    header(ColEff, text(911197));
    m_bSemplificato = true;
}

bool CVentilView::HasNoGraph() const
{
    const CVentMandata *v = m_pVent;
    return v && v->marca == CVentMandata::ZiehlAbegg
           && (v->DATIVENT.codice.startsWith(QStringLiteral("RE"))
               || (const_cast<CVentMandata *>(v)->GetOption(QStringLiteral("TIPOFANRHV")) == 1 && v->SERIE == 2));
}

void CVentilView::UpdateGraphButton()
{
    // ZIEHL ABEGG's library has no curves of these models: the button is
    // greyed and says so.
    const bool none = HasNoGraph();
    const QString why = none ? text(947363) : QString();
    m_graph->setEnabled(!none);
    m_graph->setToolTip(why);
    m_graph->setStatusTip(why);
}

bool CVentilView::RefreshFanGraphData()
{
    CVentMandata *v = m_pVent;
    switch (v->marca) {
    case CVentMandata::ZiehlAbegg:
        return !HasNoGraph();
    case CVentMandata::Nicotra: {
        // The chosen model's curve buffers: speed, efficiency, power and a
        // fourth the graph does not draw. The buffers keep what the library wrote.
        const char *const entries[4] = {QVFAN_NICOTRA_SPEED_CURVES, QVFAN_NICOTRA_EFFICIENCY_CURVES,
                                        QVFAN_NICOTRA_POWER_CURVES, QVFAN_NICOTRA_STATIC_CURVES};
        for (int i = 0; i < 4; ++i)
            qv::NicotraCurves(entries[i], v->DATIVENT.codice, v->m_curveData[i]);
        return true;
    }
    // The service keeps the curves of the fan asked for last with polynomials.
    case CVentMandata::Gebhardt:
        return GebhardtGraphRequest();
    default:
        return true;
    }
}

void CVentilView::OnGraph()
{
    CVentMandata *v = m_pVent;
    if (!v || !v->IsCalcolata())
        return;
    // The section shows its graph while the window is open.
    v->CALCGRAFICO = true;
    if (!RefreshFanGraphData()) {
        v->CALCGRAFICO = false;
        return;
    }
    CDlgVentGraph dlg(this);
    dlg.m_pVent = v;
    if (v->marca == CVentMandata::EbmPapst || (v->marca == CVentMandata::ZiehlAbegg && opt("ZIEHL2014") == 1.0))
        dlg.m_bShowScale = false;
    dlg.exec();
    v->CALCGRAFICO = false;
}

void CVentilView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CVentMandata *v = m_pVent;
    if (!v)
        return;
    if (save) {
        // A value outside its range is refused with the range, naming the
        // field as its label does; the section keeps its own value.
        m_refused.clear();
        const auto refuse = [this](QLineEdit *field, double lower, double upper) {
            const auto *label = findChild<QLabel *>(field->objectName() + QStringLiteral("Label"));
            QString name = label ? label->text().trimmed() : field->objectName();
            if (name.endsWith(QLatin1Char(':')))
                name.chop(1);
            QString line = text(400601);
            if (line.trimmed().isEmpty())
                line = QStringLiteral("(V1): inserire un numero da (V2) a (V3)");
            line.replace(QStringLiteral("(V1)"), name)
                .replace(QStringLiteral("(V2)"), QString::number(lower))
                .replace(QStringLiteral("(V3)"), QString::number(upper));
            m_refused += (m_refused.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        };
        bool ok = false;
        // A comma is the decimal point, as the other pages take it.
        const auto decimal = [](const QLineEdit *e, bool *good) {
            return e->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(good);
        };
        const double useful = decimal(m_useful, &ok);
        // Whole pascals, as the page shows the pressure and the offer keeps it.
        if (ok && useful >= 0 && useful <= 5000)
            v->stautile = std::round(useful);
        else
            refuse(m_useful, 0, 5000);
        const int added = m_additional->text().toInt(&ok);
        if (ok && added >= 0 && added <= 5000)
            v->PRESSAGG = added;
        else
            refuse(m_additional, 0, 5000);
        const double margin = decimal(m_margin, &ok);
        if (ok && margin >= 0 && margin <= 100)
            v->incrpotenza = margin;
        else
            refuse(m_margin, 0, 100);
        if (!m_refused.isEmpty())
            setMessage(m_refused);
        if (m_maker->currentIndex() >= 0)
            v->marca = m_maker->currentData().toInt();
        if (m_series->currentIndex() >= 0)
            v->SERIE = m_series->currentData().toInt();
        if (m_fanType->currentIndex() >= 0)
            v->DOPPIO = m_fanType->currentData().toInt();
        if (m_motor->currentIndex() >= 0)
            v->DATIMOTORE.MOTORE = m_motor->currentData().toInt();
        if (m_wall->count() > 0 && m_wall->currentIndex() >= 0)
            v->NVENTPARETE = m_wall->currentData().toInt();
        v->INV = m_invert->isChecked() ? 1 : 0;
    } else {
        if (inversionForbidden())
            v->INV = 0;
        m_invert->setChecked(v->INV != 0);
        showText(m_airflow, QString::number(v->PORTATA, 'f', 0));
        showText(m_useful, QString::number(v->stautile, 'f', 0));
        showText(m_additional, QString::number(v->PRESSAGG));
        showText(m_margin, QString::number(v->incrpotenza, 'f', 0));
        showText(m_internal, QString::number(v->DPINTERNE));
        for (auto [combo, value] : {std::pair{m_maker, v->marca}, std::pair{m_series, v->SERIE},
                                    std::pair{m_fanType, v->DOPPIO}, std::pair{m_motor, v->DATIMOTORE.MOTORE}}) {
            const int i = combo->findData(value);
            if (i >= 0)
                combo->setCurrentIndex(i);
        }
        if (m_wall->count() > 0) {
            const int i = m_wall->findData(v->NVENTPARETE);
            if (i >= 0)
                m_wall->setCurrentIndex(i);
        }
        UpdateGraphButton();
    }
}

void CVentilView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CVentMandata *v = m_pVent;
    if (!v) {
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
    OnInitialUpdate();
    // Automatic recalculation unless switched off (an absent option counts as on).
    const bool automatic = opt("AUTORECALFAN") != 0.0;
    COffer *o = v->m_pOffer;
    switch (hint) {
    case 3:
        if (!m_bLoading)
            m_grid->Logic().ApplyAllRows();
        break;
    case 5:
        DoDataExchange(false);
        m_bLoading = true;
        break;
    case 4: {
        CBaseGrid::OnUpdate(sender, hint, record);
        if (o && !o->m_bCaricamento) {
            DoDataExchange(false);
            UpdateOutletAccessories();
        }
        if (!g_bUpdateViews)
            break;
        DoDataExchange(false);
        v->DPINTERNE = 0;
        m_internal->setText(QStringLiteral("0"));
        m_bHintRecalc = true;
        const bool template2 = o && o->m_bSerieTemplate && o->m_tipoTemplate == 2;
        if (!template2) {
            m_compute->setEnabled(true);
            if (m_bLoading)
                OnCalcola();
            if (m_bComputed) {
                if (automatic) {
                    OnCalcola();
                } else {
                    v->SELPOS = -1;
                    m_results->setRowCount(0);
                }
            }
        }
        m_bHintRecalc = false;
        m_bLoading = false;
        break;
    }
    case 8:
    case OWNMSG_WINDOWS_RESETVENTILATORE: {
        UpdateOutletAccessories();
        v->UpdateBranchData();
        const auto *ventHint = dynamic_cast<const CVentHint *>(record);
        // A hint for the other branch of a unit with a return branch leaves this fan alone.
        if (hint == OWNMSG_WINDOWS_RESETVENTILATORE && ventHint && o && o->PosRipresa != -1
            && ventHint->branch != quint8(v->ISRIPRESA ? 1 : 0))
            break;
        DoDataExchange(false);
        if (g_bUpdateViews) {
            v->DPINTERNE = 0;
            m_internal->setText(QStringLiteral("0"));
            m_bHintRecalc = true;
            const bool check = ventHint ? ventHint->recalculate != 0 : true;
            if (m_bComputed && !m_bLoading) {
                if (automatic) {
                    m_bCheck = check;
                    OnCalcola();
                    m_bCheck = true;
                } else {
                    v->SELPOS = -1;
                    m_results->setRowCount(0);
                }
            } else if (!m_bComputed) {
                m_bCheck = check;
                OnCalcola();
                m_bCheck = true;
            }
            m_bHintRecalc = false;
            // The loading ends with the first selection the unit's views see;
            // a hint while the sections are still being read leaves it.
            m_bLoading = false;
        }
        m_compute->setEnabled(true);
        break;
    }
    case CCTADoc::HintUnitRulesApplied:
        OnUnitRulesApplied();
        break;
    case 30:
        if (m_bGridDeferred) {
            // The grid's rows loaded again keeping their choices, without editors.
            m_bLoaded = false;
            m_grid->Logic().LoadAccessori(true);
            m_bLoaded = true;
            m_grid->Logic().ApplyAllRows();
            break;
        }
        CBaseGrid::OnUpdate(sender, hint, record);
        break;
    default:
        CBaseGrid::OnUpdate(sender, hint, record);
        break;
    }
    // The page in view follows the unit's other fans (a hidden page when it is shown).
    if (isVisible())
        RefreshSfpColumn();
}

void CVentilView::OnUnitRulesApplied()
{
    CVentMandata *v = m_pVent;
    COffer *o = v ? v->m_pOffer : nullptr;
    // Rules that ran while the page selects (its chosen fan's size laid out
    // the branch anew) are looked at once the selection is complete.
    if (m_nSelecting > 0) {
        m_bRulesDuringSelection = true;
        return;
    }
    // Only a fan the page selected, outside loading and outside its own
    // selection, with the automatic recalculation on.
    if (!o || m_bLoading || !m_keptModel.isEmpty() || !m_bComputed || !g_bUpdateViews || !v->IsCalcolata()
        || v->DPINTERNE <= 0 || opt("AUTORECALFAN") == 0.0 || (o->m_bSerieTemplate && o->m_tipoTemplate == 2))
        return;
    const int now = v->InternalDropNow();
    if (now < 0 || now == v->DPINTERNE)
        return;
    const QString model = v->DATIVENT.codice.trimmed();
    m_keptModel = model.isEmpty() ? QStringLiteral(" ") : model;
    v->DPINTERNE = 0;
    m_internal->setText(QStringLiteral("0"));
    m_bHintRecalc = true;
    OnCalcola();
    m_bHintRecalc = false;
    m_keptModel.clear();
}

void CVentilView::ClearResults()
{
    m_candidates.clear();
    m_candidatePower.clear();
    m_motors.clear();
}

double CVentilView::UnitSfpWith(double power)
{
    CVentMandata *v = m_pVent;
    COffer *o = v ? v->m_pOffer : nullptr;
    if (!o)
        return 0.0;
    // The candidate's power in place of the fan's own, the fan counted as
    // calculated, as while its list is filled.
    const double kept = v->m_dPotenza2;
    const auto calculated = v->m_bCalcolata;
    v->m_dPotenza2 = power;
    v->m_bCalcolata = 1;
    const double sfp = o->CalcSFP(0, qint16(v->m_nPosizione)) * sfpFactor(o);
    v->m_dPotenza2 = kept;
    v->m_bCalcolata = calculated;
    return sfp;
}

void CVentilView::RefreshSfpColumn()
{
    // The SFP of every row counts the unit's other fans as they are now: a
    // fan chosen after this list was filled adds its power.
    if (!m_pVent || m_bFilling || !m_bGridComplete)
        return;
    for (int r = 1; r <= m_results->rowCount(); ++r) {
        QTableWidgetItem *item = m_results->item(r - 1, ColSfp);
        const QString index = CellText(r, ColIndex);
        bool ok = false;
        const int i = index.toInt(&ok);
        if (!item || !ok || i < 0 || i >= int(m_candidatePower.size()) || std::isnan(m_candidatePower[size_t(i)]))
            continue;
        const QString now = QString::number(UnitSfpWith(m_candidatePower[size_t(i)]), 'f', 2);
        if (item->text() != now)
            item->setText(now);
    }
}

void CVentilView::showEvent(QShowEvent *event)
{
    CBaseGrid::showEvent(event);
    // The outlet accessories follow the fan's place in the unit as it is now
    // (a page made while its unit was being opened did not know it yet).
    if (m_pVent && m_pVent->m_pOffer && !m_pVent->m_pOffer->m_bCaricamento)
        UpdateOutletAccessories(true);
    RefreshSfpColumn();
}

void CVentilView::ResetFanType()
{
    CVentMandata *v = m_pVent;
    v->LoadCatalogueFans();
    bool single = false;
    for (const infoVentTabella &t : v->TABVENT)
        if (t.NUMVENT == 1 && t.CostruttoreVent == v->marca)
            single = true;
    if (single) {
        v->DOPPIO = 0;
        v->PERC = 100;
    } else if (!v->TABVENT.isEmpty()) {
        v->DOPPIO = 1;
        v->PERC = 50;
    }
    DoDataExchange(false);
}

void CVentilView::OnCalcola()
{
    CVentMandata *v = m_pVent;
    if (!v)
        return;
    // The unit's rules the selection sets off wait for its end: a fan whose
    // choice sized its branch anew (a taller upper level, a filter's cells)
    // then selects again for the drops it gives, keeping its fan.
    struct Selecting {
        CVentilView *page;
        explicit Selecting(CVentilView *p) : page(p)
        {
            if (page->m_nSelecting++ == 0)
                page->m_bRulesDuringSelection = false;
        }
        ~Selecting()
        {
            if (--page->m_nSelecting == 0 && page->m_bRulesDuringSelection) {
                page->m_bRulesDuringSelection = false;
                page->OnUnitRulesApplied();
            }
        }
    } selecting(this);
    // The machines tables and prices a Compute needs are read once for it.
    qv::FanCatalogueScope catalogue;
    CPrezziAccessor::Memo prices;
    OnInitialUpdate();
    // A fan with no choice yet (no chosen row, no stored model: a template's
    // fan selected for the first time) takes the poles of its own speed,
    // whatever the page showed. A list filled without a choice (while the
    // unit's sections are read) leaves its last candidate and motor in the
    // section: they are no choice.
    m_bNoChoiceYet = v->SELPOS < 1 && v->CODICESALVATO.trimmed().isEmpty();
    DoDataExchange(true);
    m_nShownPoles = v->DATIMOTORE.MOTORE;
    ClearResults();
    m_results->setRowCount(0);
    v->CALCOLATO = false;
    v->m_bCalcolata = 0;
    m_motorLine->clear();
    setMessage(QString());
    if (!m_refused.isEmpty()) {
        // Nothing is selected on a value the page would not take.
        v->SELPOS = -1;
        DoDataExchange(false);
        setMessage(m_refused);
        return;
    }
    COffer *o = v->m_pOffer;
    // The air flow of the fan's branch.
    if (o && o->GetPortataAt(v->m_nPosizione) > 0)
        v->PORTATA = o->GetPortataAt(v->m_nPosizione);
    if (!o || o->GetNumeroMacchina(v->m_nPosizione) == -1 || v->PORTATA <= 0) {
        v->SELPOS = -1;
        setMessage(text(kTextNothingToCompute));
        return;
    }
    showText(m_airflow, QString::number(v->PORTATA, 'f', 0));
    const int construction = v->GetValAccessorio(51);
    if (construction == 507 && (v->marca == CVentMandata::ZiehlAbegg || v->marca == CVentMandata::Gebhardt))
        v->TIPOPALE = 3;
    // The branch's drops as its sections have them now: a filter, coil or
    // silencer changed since the last Compute changes what the fan must give.
    {
        const int dp = v->CalcPerditeInterne(m_bCheck);
        if (dp < 0) {
            m_results->setRowCount(0);
            v->DPINTERNE = 0;
            if (!m_bLoading)
                v->SELPOS = -1;
            // Say which section has no pressure drop yet (a coil not
            // calculated, a section without its own calculation).
            QString why = text(kTextNoInternalDrop);
            if (v->m_nPosPerditaMancante > 0)
                if (CBaseSect *s = o->GetSezione(v->m_nPosPerditaMancante - 1))
                    why += QStringLiteral(": ")
                           + text(kTextSectionWithoutDrop)
                                 .replace(QLatin1String("(V1)"), text(s->m_nIdDescr))
                                 .replace(QLatin1String("(V2)"), QString::number(v->m_nPosPerditaMancante));
            setMessage(why);
            if (m_pDoc)
                m_pDoc->UpdateAllViews(this, 1100);
            return;
        }
        showText(m_internal, QString::number(v->DPINTERNE));
    }
    // The useful pressure asked here is the unit's external static pressure
    // of the fan's branch.
    if (!m_bLoading)
        (v->ISRIPRESA ? o->m_pressStaticaRipresa : o->m_pressStaticaMandata) = v->stautile;
    if (m_pDoc)
        m_pDoc->UpdateAllViews(this, 1123);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_REFRESHWORKSPACE, 0, 0);
    // A plate exchanger at the start of the return branch depends on the fans' pressures.
    if (o->PosRipresa > 0)
        if (CBaseSect *start = o->GetSezione(o->PosRipresa - 1); start && start->m_nTipo == 22) {
            SendUnitRecalc(false);
            if (m_pDoc)
                m_pDoc->UpdateAllViews(this, 1133);
        }
    v->PRESSS = v->DPINTERNE + v->stautile + v->PRESSAGG;
    switch (construction) {
    case 146: v->TIPOPALE = 0; break;
    case 147: v->TIPOPALE = 1; break;
    case 508: v->TIPOPALE = 2; break;
    case 507: v->TIPOPALE = 3; break;
    default: break;
    }
    ResetFanType();
    ClearResults();
    // The price list's maintenance aid: a test that ran ends the command.
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTESTPRICEFAN"), 0) == 1 && RunFanPriceTest())
        return;
    // The values a fan leaves in the unit are its latest computation's: an
    // EC fan of the built-in curves sets them again, any other fan none.
    if (v->ISRIPRESA) {
        o->m_tensioneRipresa = 0;
    } else {
        o->m_tensioneMandata = 0;
        o->m_velocitaVentilatore = 0;
        o->m_rumoreVentilatore = 0;
    }
    bool fill = false;
    switch (v->marca) {
    case CVentMandata::Gebhardt: fill = SelectGebhardt(0); break;
    case CVentMandata::Comefri: fill = SelectComefri(0); break;
    // The series and fan-wall count these makers' routines set belong to
    // their selections; a stored fan keeps its own while they are not available.
    case CVentMandata::ZiehlAbegg:
        v->SERIE = 10;
        // The series field shows the series searched, which the fan keeps.
        if (const int shown = m_series->findData(v->SERIE); shown >= 0)
            m_series->setCurrentIndex(shown);
        v->NVENTWALL = v->NVENTPARETE >= 2 ? v->NVENTPARETE : 1;
        fill = SearchZiehl(ziehlCatalogueArticle(v));
        break;
    case CVentMandata::Nicotra: fill = SelectNicotra(); break;
    case CVentMandata::EbmPapst:
        // A fan wall asks the library for its fans; a single fan first the
        // installation's built-in curves.
        if (v->NVENTPARETE > 1) {
            v->NVENTWALL = v->NVENTPARETE;
            fill = SelectEbmPapst();
        } else {
            v->NVENTWALL = 1;
            fill = SelectEbmSingle();
        }
        break;
    case CVentMandata::Punker: fill = SelectPunker(); break;
    case CVentMandata::Ferrari: fill = SelectFerrari(); break;
    default: fill = true; break; // no routine: an empty list
    }
    if (!fill)
        return;
    // A maker whose fans the catalogue unit's catalogue does not list offers
    // only housed fans of the catalogue fan's section length: none may be left.
    // The message quotes the length the unit shows for its fan sections, the
    // catalogue fan's cabinet.
    if (m_candidates.empty() && v->TIPOPALE != 3
        && (v->marca == CVentMandata::Nicotra || v->marca == CVentMandata::Comefri || v->marca == CVentMandata::Punker))
        if (const int length = qv::OtherMakersCatalogueLength(*v); length != 0) {
            const int shown = length > 0 ? std::max(length, qv::CatalogueFanCabinetLength(*v)) : 0;
            setMessage(qv::UiText(3620001, QStringLiteral("Nessun ventilatore di questo costruttore è lungo quanto il "
                                                          "ventilatore di catalogo dell'unità (%1 mm)"))
                           .arg(shown > 0 ? QString::number(shown) : QStringLiteral("?")));
        }
    v->m_bCalcolata = 1;
    v->CALCOLATO = true;
    FillResultGrid();
    m_bGridComplete = true;
    m_bComputed = true;
}

bool CVentilView::SelectNicotra()
{
    CVentMandata *v = m_pVent;
    m_nicotraResults = QByteArray(QVFAN_NICOTRA_RECORD * QVFAN_NICOTRA_RECORDS, '\0');
    if (v->TEMPERATURA > 60) {
        v->TEMPERATURA = 60;
        DoDataExchange(false);
    }
    const double least = opt("NICOTRA_MIN_MOTMARGIN");
    if (least > v->incrpotenza) {
        v->incrpotenza = least;
        DoDataExchange(false);
    }
    double request[13] = {1.0, 2.0, 0.0};
    request[3] = v->TEMPERATURA;
    request[4] = v->m_pOffer ? v->m_pOffer->ALTITUDINE : 0.0;
    request[5] = v->PORTATA * v->PERC / 100.0;
    request[6] = v->PRESSS;
    request[12] = 1.0 + v->incrpotenza / 100.0;
    // The series asked for, by series and fan kind; plug fans ask for none.
    QStringList series;
    switch (v->GetValAccessorio(51)) {
    case 146:
        if (v->SERIE == 0)
            series = {QStringLiteral("AT-S"), QStringLiteral("AT-G2L")};
        else if (v->SERIE == 1)
            series = {QStringLiteral("AT-TIC")};
        else if (v->SERIE != 2 && v->SERIE != 4)
            series = {QStringLiteral("AT-S")};
        break;
    case 147:
        if (v->SERIE == 0)
            series = {QStringLiteral("RDH-R")};
        else if (v->SERIE == 1)
            series = {QStringLiteral("RDH-K1"), QStringLiteral("RDH-K2")};
        else if (v->SERIE == 2)
            series = {QStringLiteral("RDH-K")};
        break;
    case 508:
        if (v->SERIE == 0)
            series = {QStringLiteral("RDA-R")};
        else if (v->SERIE == 1)
            series = {QStringLiteral("RDA-K1"), QStringLiteral("RDA-K2")};
        else if (v->SERIE == 2)
            series = {QStringLiteral("RDA-K")};
        break;
    default: break;
    }
    for (const QString &name : series) {
        m_nicotraResults.fill('\0');
        if (!qv::NicotraSelect(request, name, m_nicotraResults)) {
            qv::MessageBox(qv::UiText(3471032, QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")), CBaseSect::GetTypeName(v, 0), MB_OK);
            setMessage(qv::UiText(3471032, QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")));
            return false;
        }
        // The leading filled records, never more than the buffer holds.
        int count = 0;
        while (count < QVFAN_NICOTRA_RECORDS) {
            qint32 filled = 0;
            std::memcpy(&filled, m_nicotraResults.constData() + count * QVFAN_NICOTRA_RECORD + 32, sizeof filled);
            if (filled <= 0)
                break;
            ++count;
        }
        if (count > 0)
            AddNicotraResults(count);
    }
    return true;
}

void CVentilView::AddNicotraResults(int count)
{
    CVentMandata *v = m_pVent;
    count = std::clamp(count, 0, int(m_nicotraResults.size() / QVFAN_NICOTRA_RECORD));
    for (int i = 0; i < count; ++i) {
        char *rec = m_nicotraResults.data() + i * QVFAN_NICOTRA_RECORD;
        const auto f = [rec](int offset) {
            float x = 0;
            std::memcpy(&x, rec + offset, sizeof x);
            return std::isfinite(x) ? double(x) : 0.0;
        };
        const auto text = [rec](int offset, int size) {
            return QString::fromLatin1(rec + offset, int(qstrnlen(rec + offset, uint(size))));
        };
        const QString given = text(0, 18);
        const QString message = text(18, 14);
        const double diameter = f(104);
        if (!message.trimmed().isEmpty() || diameter > 1200.0)
            continue;
        const QString name = given.trimmed();
        if (name == QLatin1String("AT 22-15 TIC") || name == QLatin1String("AT 28-28 TIC"))
            continue;
        // The suffix: from the first blank at or after the sixth character.
        const qsizetype blank = given.indexOf(QLatin1Char(' '), 5);
        const QString suffix = blank >= 0 ? given.mid(blank).trimmed() : name;
        if (suffix == QLatin1String("X1") && !(name.endsWith(QLatin1String("-0 X1")) && diameter < 1253.0))
            continue;
        auto r = std::make_unique<RISVENT>();
        r->codice = given;
        r->descrizione = given.left(15);
        r->descrizione2 = given.left(25);
        r->sizeText = suffix.left(9);
        r->ergYear = v->GetValAccessorio(51) == 146 && v->GetValAccessorio(54) != 153 ? 2015 : 0;
        r->speed = int(f(56));
        r->maxSpeed = int(f(96));
        r->rendTotale = f(36) * 100.0;
        r->valoreControllo = f(56);
        r->potenzaMaxMotore = f(100);
        r->potenzaAsse = f(60);
        r->pTotale = f(44);
        r->pStatica = f(48);
        r->pDinamica = f(52);
        r->DIAM = int(diameter);
        r->sound5 = f(76);
        r->sound2 = f(80);
        r->velocita = f(72);
        for (int b = 0; b < 8; ++b) {
            r->spettro1[b] = f(152 + 4 * b);
            r->spettro2[b] = f(188 + 4 * b);
        }
        r->numVent = v->NVENTWALL;
        std::memset(rec + 32, 0, 4);
        // A catalogue unit keeps its catalogue fan's section length.
        if (qv::IsOtherMakersFanOfAnotherLength(*v, *r))
            continue;
        m_candidates.push_back(std::move(r));
    }
}

bool CVentilView::makerNotAvailable()
{
    // The selection libraries and services of the other makers are not part
    // of this program: the stored fan stays as it is.
    QString message;
    m_pVent->CanSelectFan(&message);
    setMessage(message);
    return false;
}

bool CVentilView::SelectFerrari()
{
    CVentMandata *v = m_pVent;
    if (v->GetValAccessorio(51) != 146) {
        setMessage(text(kTextNoForwardCurved));
        return false;
    }
    CVentFerrari model;
    // Air density from the section's altitude and temperature (standard atmosphere).
    const double pAtm = 101325.0 * std::pow(1.0 - 2.25577e-5 * v->ALTITUDINE, 5.25588);
    const double rho = (pAtm / ((v->TEMPERATURA + 273.15) * 287.0)) / 1.204;
    const double q = v->PORTATA;
    const double p = v->PRESSS;
    for (int m = 0; m < model.GetNumModelli(); ++m) {
        const double d = model.GetDiameter(m);
        const double n = model.FindSpeedByFanLaws(d, q, p, rho, m);
        if (!(n > 0))
            continue;
        model.lastFlow = q;
        auto r = std::make_unique<RISVENT>();
        const QString name = model.GetNomeModello(m);
        r->descrizione = maxText(name, 15);
        r->codice = maxText(name, 31);
        r->descrizione2 = r->descrizione;
        r->DIAM = int(d);
        r->speed = int(n);
        r->maxSpeed = int(model.GetMaxSpeed(d));
        r->pStatica = model.CalcPressure(q, rho, d, n, m);
        r->pDinamica = model.CalcPressioneDinamica(q, rho, m);
        r->pTotale = r->pStatica + r->pDinamica;
        r->sound1 = r->sound2 = model.CalcSoundPower(d, n);
        r->numVent = v->NVENTWALL;
        const double eta = model.CalcEfficiency(q, n, d, m);
        r->rendTotale = r->rendStatico = r->rend3 = eta;
        r->potenzaAsse = model.CalcAbsorbedPower(n, rho, q, r->pTotale, eta, m);
        // The outlet velocity: the flow over the outlet area.
        r->velocita = model.OutletVelocity(q, m);
        // A duty point where the curves give no sound figures is no candidate.
        bool sound = eta > 0 && r->potenzaAsse > 0;
        for (double x : {r->pStatica, r->pDinamica, r->pTotale, r->sound1, eta, r->potenzaAsse, r->velocita})
            sound = sound && std::isfinite(x);
        if (!sound)
            continue;
        // A catalogue unit is built around its catalogue's fan: its casing
        // and its fan section are as long as that fan makes them, so no
        // other model of the series is offered.
        if (v->IsNotInCatalogue(*r))
            continue;
        m_candidates.push_back(std::move(r));
    }
    if (m_candidates.empty())
        setMessage(text(kTextNoModelReaches));
    return true;
}

bool CVentilView::FillResultGrid()
{
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    // The tables and prices the candidates need are read once for the list.
    qv::FanCatalogueScope catalogue;
    CPrezziAccessor::Memo prices;
    m_results->setSortingEnabled(false);
    m_results->setRowCount(0);
    const int remembered187 = v->GetValAccessorio(187);
    // Each row's motor takes the poles of its own speed; the fan chosen
    // keeps the poles it has.
    const int rememberedPoles = v->DATIMOTORE.MOTORE;
    m_bGridComplete = false;
    m_bFilling = true;
    const int rememberedSel = v->SELPOS;
    const double maxPd = opt("MAXDYNPRESSURE");
    const double minVel = opt("MINVELFAN");
    const int height = o ? o->GetAltezzaSect(v->m_nPosizione) : 0;
    const int width = o ? o->GetBaseSect(v->m_nPosizione) : 0;
    const bool pricesShown = opt("VISUALIZZAPREZZI") == 1.0;
    // The rows of the list, built in memory and put in the grid once.
    struct Row {
        std::array<QString, ColumnCount> cells;
        QString fanCode, motorCode;
        int wallFans = 1;
    };
    std::vector<Row> rows;
    int dropped = 0;
    m_candidatePower.assign(m_candidates.size(), std::nan(""));
    for (int i = 0; i < int(m_candidates.size()); ++i) {
        RISVENT &c = *m_candidates[size_t(i)];
        double vel = c.velocita;
        if (v->marca == 1 || v->marca == 2 || v->marca == 4 || v->marca == 5)
            vel = round1(std::sqrt(2 * c.pDinamica / 1.204));
        const double e = c.dimensione1 > 0 ? c.dimensione1 : 0.0;
        const double need = std::max(double(c.DIAM), CVentMandata::GetSizeAllowance() + e);
        if (v->NVENTPARETE < 2) {
            if (c.DIAM > 0 && (need > height || need > width) && !(o && o->m_bVentSemplificato)) {
                ++dropped;
                continue;
            }
        } else {
            int wallRows = 0, cols = 0;
            v->GetFanWallLayout(int(c.numVent), wallRows, cols, c.DIAM, &c);
            if (wallRows == 0 || cols == 0 || cols * need > width || wallRows * need > height) {
                ++dropped;
                continue;
            }
        }
        if (!(c.speed < c.maxSpeed && maxPd >= c.pDinamica && vel >= minVel)) {
            ++dropped;
            continue;
        }
        Row r;
        const auto set = [&r](int col, const QString &t) { r.cells[size_t(col)] = t; };
        QString descr = c.descrizione2.trimmed();
        if (v->GetValAccessorio(51) == 507) {
            const QString nx = v->NVENTPARETE > 1 ? QString::asprintf("%.0f x ", c.numVent) : QString();
            descr = nx + c.descrizione.trimmed();
        }
        set(ColDescr, descr);
        set(ColPower, QString::number(c.potenzaAsse, 'f', 2));
        set(ColSpeed, QString::number(c.speed));
        // A sound level the maker does not give shows "-", not 0 dB.
        const auto level = [](double db) {
            return db > 0 && std::isfinite(db) ? QString::number(db, 'f', 1) : QStringLiteral("-");
        };
        set(ColSound1, level(c.sound1));
        set(ColSound2, level(c.sound2));
        const double eff = v->marca == 0 ? c.rend3 : v->GetValAccessorio(51) == 507 ? c.rendStatico : c.rendTotale;
        set(ColEff, QString::number(eff, 'f', 2));
        set(ColIndex, QString::number(i));
        set(ColPd, QString::number(c.pDinamica, 'f', 0));
        set(ColExtra, QStringLiteral("0"));
        // GEBHARDT, ZIEHL ABEGG and EBMPAPST: the fan's dimension values 1, 2, 4, 5 and 3.
        if (v->marca == CVentMandata::Gebhardt || v->marca == CVentMandata::ZiehlAbegg
            || v->marca == CVentMandata::EbmPapst) {
            const auto number = [](double x) { return std::isfinite(x) ? QString::number(x, 'g', 12) : QStringLiteral("0"); };
            set(ColDim1, number(c.dimensione1));
            set(ColDim2, number(c.dimensione2));
            set(ColDim4, number(c.dimensione4));
            set(ColDim5, number(c.dimensione5));
            set(ColDim3, number(c.dimensione3));
        }
        // COMEFRI: the model's dimensions and base price from its library; a
        // model it has no data for keeps its row as it stands.
        if (v->marca == CVentMandata::Comefri && !ComefriDimensions(c, r.cells)) {
            rows.push_back(std::move(r));
            continue;
        }
        m_pFillingCells = &r.cells;
        OnFanData(i, int(rows.size()) + 1);
        m_pFillingCells = nullptr;
        if (v->marca == CVentMandata::Comefri)
            CheckComefriMotor(c, false);
        set(ColMark, QStringLiteral("0"));
        // A fan without a motor shows none, not a motor of 0 kW.
        set(ColMotor, v->DATIMOTORE.IDMOTORE >= 0 && v->DATIMOTORE.KW > 0 ? QString::number(v->DATIMOTORE.KW, 'f', 2) : QStringLiteral("-"));
        set(ColVel, QString::number(round1(v->ShownVelocity(v->DATIVENT)), 'f', 1));
        if (!pricesShown) {
            set(ColPrice, QStringLiteral("N.A."));
        } else {
            r.fanCode = v->GetCodiceArticolo();
            r.motorCode = v->GetFanCode();
            r.wallFans = v->NVENTWALL;
        }
        // The unit's specific fan power with this candidate, in the unit's
        // SFP unit; the candidate's power is kept for when the unit's other
        // fans change.
        m_candidatePower[size_t(i)] = v->m_dPotenza2;
        set(ColSfp, QString::number(UnitSfpWith(v->m_dPotenza2), 'f', 2));
        set(ColFans, QString::number(c.numVent, 'f', 0));
        set(ColErp, ErpYearText(c.ergYear));
        if (v->GetValAccessorio(187) != remembered187 && remembered187 != -1)
            v->SetValAccessorio(187, remembered187);
        rows.push_back(std::move(r));
    }
    if (pricesShown) {
        // The prices of every row's codes in one reading of the price list.
        QStringList codes;
        for (const Row &r : rows)
            codes << r.fanCode << r.motorCode;
        CPrezziAccessor::Current().Prefetch(codes);
        for (Row &r : rows) {
            const double price = v->FanPrice(r.fanCode, r.motorCode, r.wallFans);
            r.cells[ColPrice] = price < 0 ? QStringLiteral("-") : QString::number(price, 'f', 2);
        }
    }
    // Most efficient first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.cells[ColEff].toDouble() > b.cells[ColEff].toDouble(); });
    // The grid is painted once, when every row is in.
    const bool updates = m_results->updatesEnabled();
    m_results->setUpdatesEnabled(false);
    m_results->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < ColumnCount; ++c)
            m_results->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].cells[size_t(c)]));
    m_results->setUpdatesEnabled(updates);
    m_bFilling = false;
    m_bGridComplete = true;
    v->DATIMOTORE.MOTORE = rememberedPoles;

    v->SELPOS = rememberedSel;
    const int count = m_results->rowCount();
    if (count > 0) {
        int chosen = -1;
        if (m_bLoading) {
            // The stored fan by its model code (its place in the list may
            // have changed); a row without the code by its place.
            chosen = v->SELPOS >= 1 && v->SELPOS <= count ? v->SELPOS : -1;
            if (const int listed = RowOfModel(v->CODICESALVATO); listed >= 1)
                chosen = listed;
        } else if (v->SELPOS < 1 || v->SELPOS > count) {
            chosen = 1;
            for (int r = 1; r <= count; ++r)
                if (CellNumber(r, ColExtra) == 0) {
                    chosen = r;
                    break;
                }
        } else {
            chosen = v->SELPOS;
        }
        // Selecting again for the branch's new drops keeps the fan while it is listed.
        if (!m_bLoading)
            if (const int listed = RowOfModel(m_keptModel.trimmed()); listed >= 1)
                chosen = listed;
        if (chosen >= 1)
            ChooseRow(chosen);
    } else {
        v->SELPOS = -1;
        // A list that the checks emptied says so.
        if (!m_candidates.empty() && dropped > 0)
            setMessage(text(kTextNoneAccepted));
    }
    return true;
}

int CVentilView::RowOfModel(const QString &model) const
{
    if (model.isEmpty())
        return -1;
    for (int r = 1; r <= m_results->rowCount(); ++r) {
        const int index = int(CellNumber(r, ColIndex));
        if (index >= 0 && index < int(m_candidates.size()) && m_candidates[size_t(index)]->codice.trimmed() == model)
            return r;
    }
    return -1;
}

void CVentilView::ChooseRow(int row)
{
    if (row < 1 || row > m_results->rowCount())
        return;
    for (int r = 1; r <= m_results->rowCount(); ++r)
        if (QTableWidgetItem *item = m_results->item(r - 1, ColMark))
            item->setText(r == row ? QStringLiteral("1") : QStringLiteral("0"));
    const int index = int(CellNumber(row, ColIndex));
    OnFanData(index, row);
    // The fan chosen gives the section its length.
    ShowLength();
    UpdateGraphButton();
}

void CVentilView::OnRowClicked(int row)
{
    // A click on the fan already chosen changes nothing: it keeps its motor,
    // its poles and the unit's price.
    CVentMandata *v = m_pVent;
    const int index = row >= 1 && row <= m_results->rowCount() ? int(CellNumber(row, ColIndex)) : -1;
    if (v && !m_bFilling && row == v->SELPOS && v->IsCalcolata() && index >= 0 && index < int(m_candidates.size())
        && m_candidates[size_t(index)]->codice == v->DATIVENT.codice
        && m_candidates[size_t(index)]->descrizione == v->DATIVENT.descrizione)
        return;
    ChooseRow(row);
}

int CVentilView::OnFanData(int index, int row)
{
    CVentMandata *v = m_pVent;
    if (!v || index < 0 || index >= int(m_candidates.size()))
        return 1;
    v->DATIVENT = *m_candidates[size_t(index)];
    // The curve data belong to the fan they were fetched for; only the graph
    // reads them, so a row of the list being filled fetches none (the fan
    // chosen after it does).
    for (QByteArray &b : v->m_curveData)
        b.clear();
    if (v->marca == CVentMandata::ZiehlAbegg && !m_bFilling)
        StoreZiehlCurves();
    const QString d = v->DATIVENT.descrizione;
    v->DIAMPORTA = v->DATIVENT.DIAM;
    if (!d.contains(QStringLiteral("AT")) && !d.contains(QStringLiteral("TIC"))) {
        const bool mark = (d.contains(QStringLiteral("-9")) && !d.contains(QStringLiteral("12-9")))
                          || d.contains(QStringLiteral("-10")) || d.contains(QStringLiteral("-12"))
                          || d.contains(QStringLiteral("-15")) || d.contains(QStringLiteral("-18"))
                          || d.contains(QStringLiteral("-25")) || d.contains(QStringLiteral("-28"));
        if (mark)
            v->DIAMPORTA += 1000;
    }
    v->NVENTWALL = v->NVENTPARETE >= 2 ? int(v->DATIVENT.numVent) : 1;
    v->TIPOCOSTRUTTIVO = 0;
    v->CODICEAT = 0;
    v->PESOCONMOTORE = false;
    if (d.contains(QStringLiteral("AT"))) {
        v->CODICEAT = -99;
        if (d.contains(QStringLiteral("G2L")))
            v->TIPOCOSTRUTTIVO = 10;
    }
    if (v->marca == CVentMandata::Gebhardt && (v->TIPOPALE == 0 || v->TIPOPALE == 1) && v->ATEX == 1)
        v->TIPOCOSTRUTTIVO = 10;
    v->TESTOAT = v->marca == CVentMandata::Nicotra || (v->marca == CVentMandata::Gebhardt && d.contains(QStringLiteral("AT")))
                     ? d
                     : QString();
    ApplyFanDimensions(row);
    // An "AT" model's size mark takes back the 1000 of the door code; the
    // code of an "AT" model never got it, so it stays its wheel rather than
    // going 1000 below it (a code below 0).
    if (d.contains(QStringLiteral("AT")) && v->DIAMPORTA - v->DATIVENT.DIAM >= 1000) {
        const bool mark = (d.contains(QStringLiteral("-9")) && !d.contains(QStringLiteral("12-9")))
                          || d.contains(QStringLiteral("-10")) || d.contains(QStringLiteral("-12"))
                          || d.contains(QStringLiteral("-15")) || d.contains(QStringLiteral("-18"))
                          || d.contains(QStringLiteral("-25")) || d.contains(QStringLiteral("-28"));
        if (mark)
            v->DIAMPORTA -= 1000;
    }
    const double profile = v->HPROFILO;
    m_bUserPolesRefused = false;
    m_bFanRecalcFollows = !m_bFilling;
    m_bFanRecalcPending = false;
    SelectMotor(false);
    m_bFanRecalcFollows = false;
    // A recalculation the motor left to the fan's that the fan will not make.
    if (m_bFanRecalcPending && m_bFilling)
        SendUnitRecalc(false);
    m_bFanRecalcPending = false;
    // A COMEFRI plug fan weighs what the maker's fan data give for its motor's
    // frame; its dimensions follow the motor.
    if (v->marca == CVentMandata::Comefri && v->TIPOPALE == 3 && v->DATIMOTORE.IDMOTORE >= 0) {
        v->PESOVENT = ComefriFanWeight(v->DATIVENT.codice.trimmed(), v->DATIMOTORE.codice);
        v->SetDimTabella(v->DIAMPORTA);
    }
    // A ZIEHL ABEGG fan on its own base takes its row by the chosen motor's power.
    if (ZiehlBaseFromTable()) {
        v->DATIVENT.motorPower = v->DATIMOTORE.KW;
        v->SetDimDaCodice();
    }
    v->INVERTERTABELLA = v->GetValAccessorio(183) == 486 ? false : FindInverter(true, 0);
    if (!m_bFilling) {
        // A chosen fan whose values are all as the unit was last laid out
        // with them (a Compute that chose the same fan for the same duty)
        // leaves the unit's casing, weight and bars as they are.
        SendUnitRecalc(true);
        if (v->m_pOffer)
            v->m_pOffer->ResetPrice();
        setMessage(text(105792) + QString::asprintf("  %.2f m/s", std::round(v->ShownVelocity(v->DATIVENT) * 100) / 100));
        if (m_bUserPolesRefused)
            setMessage(MessageText() + QStringLiteral("\n") + text(kTextPolesUnsuitable));
    }
    // The inverter's frequencies: the operating one turns the motor at the
    // fan's working speed (the speed over the motor's rated speed, of 50 Hz);
    // the maximum one is where the motor reaches its power along the duty's
    // system curve (the power as the cube of the speed).
    const bool motor = v->DATIMOTORE.IDMOTORE >= 0;
    const double toRated = motor && v->DATIVENT.potenzaAsse > 0 && v->DATIMOTORE.KW > 0
                               ? std::pow(v->DATIMOTORE.KW / v->DATIVENT.potenzaAsse, 0.3333333)
                               : 0.0;
    v->FOPINVERTER = v->FMAXINVERTER = 0;
    if (!v->DATIMOTORE.modello.isEmpty() && motor && v->DATIMOTORE.rpm > 0 && v->DATIVENT.potenzaAsse > 0) {
        // A belt-driven fan's pulleys give it its speed from the motor's
        // rated one: the motor turns at that speed on 50 Hz. Its fan's speed
        // over the motor's would overspeed the fan on such a drive.
        const bool belt = v->marca != CVentMandata::ZiehlAbegg && v->marca != CVentMandata::EbmPapst
                          && v->GetValAccessorio(51) != 507 && v->TIPOPALE != 3;
        v->FOPINVERTER = belt ? 50.0 : std::round(double(v->DATIVENT.speed) / v->DATIMOTORE.rpm * 50.0);
        v->FMAXINVERTER = std::round(toRated * v->FOPINVERTER);
    }
    // The makers that give them for their own motors: a GEBHARDT plug fan
    // both, ZIEHL ABEGG the operating one (a fan of its own motor has no
    // motor row, so no model: the maker's figure still holds). A ZIEHL ABEGG
    // fan on its base (series 6 of the built-in series) turns a motor of
    // the motor table, and keeps the figures of that motor's speed.
    if (motor && v->marca == CVentMandata::Gebhardt && v->TIPOPALE == 3) {
        v->FOPINVERTER = v->DATIVENT.frequenza2;
        v->FMAXINVERTER = v->DATIVENT.frequenza1;
    } else if (motor && v->marca == CVentMandata::ZiehlAbegg && !(v->SERIE == 6 && opt("ZIEHLSERIE") == 0.0)) {
        v->FOPINVERTER = v->DATIVENT.frequenza1;
        // Never above the maximum the maker gives: the motor is the fan's
        // own, and its power's frequency may lie beyond the wheel's speed.
        double maximum = toRated * v->FOPINVERTER;
        if (v->DATIVENT.frequenza2 > 0 && std::isfinite(v->DATIVENT.frequenza2))
            maximum = std::min(maximum, v->DATIVENT.frequenza2);
        v->FMAXINVERTER = std::round(maximum);
    }
    if (!std::isfinite(v->FOPINVERTER) || !std::isfinite(v->FMAXINVERTER) || v->FOPINVERTER < 0 || v->FMAXINVERTER < 0)
        v->FOPINVERTER = v->FMAXINVERTER = 0;
    if (!m_bFilling && v->FOPINVERTER > 0)
        m_motorLine->setText(m_motorLine->text() + QString::asprintf("\nFop: %.0f Hz", v->FOPINVERTER));
    if (opt("CALCOLATRASMISSIONE") != 0.0 && !m_bFilling && v->DATIMOTORE.IDMOTORE >= 0
        && v->GetValAccessorio(51) != 507 && v->TIPOPALE != 3 && v->marca != CVentMandata::ZiehlAbegg
        && v->marca != CVentMandata::Punker && profile != v->HPROFILO)
        v->CalcCinghia(0, 0, QString());
    if (!m_bFilling) {
        if (v->DATIMOTORE.IDMOTORE == -1 && m_motors.isEmpty())
            v->TESTOVENT = text(kTextNoMotor);
        else if (v->TESTOVENT == text(kTextNoMotor))
            v->TESTOVENT.clear();
        if (v->DATIMOTORE.IDMOTORE == -1)
            setMessage(MessageText() + QStringLiteral("\n") + text(kTextNoMotor));
    }
    return 1;
}

// ---- motor --------------------------------------------------------------------------

int CVentilView::GetMotorMake()
{
    const int e = m_pVent->GetValAccessorio(54);
    const int m194 = m_pVent->GetValAccessorio(194);
    int make = 1;
    if (e == 153)
        make = 2;
    else if (e == 515)
        make = 3;
    else if (e == 99999999)
        make = m194 == 517 ? 4 : 5;
    else if (e == 516)
        make = 6;
    if (m194 == 950)
        make = 7;
    if (m_pVent->IsAccessorioEnabled(194) && e != 153 && m194 == 518)
        make = 5;
    return make;
}

bool CVentilView::CheckPoliMotore(int poleCode, int make)
{
    CVentMandata *v = m_pVent;
    if (v->TIPOPALE == 3 || v->TIPOPALE == 4 || v->marca == CVentMandata::ZiehlAbegg)
        return true;
    if (opt("CHECK_POLIMOTORE") == 0.0)
        return true;
    // The first band of the pole code, of every maker (-1) or of this one.
    for (const QSqlRecord &q : poleBands())
        if (SqlEquals(q.value(0), poleCode) && (SqlEquals(q.value(3), -1) || SqlEquals(q.value(3), make))) {
            const int n = v->DATIVENT.speed;
            return q.value(1).toInt() <= n && n <= q.value(2).toInt();
        }
    return true;
}

void CVentilView::SelectPunkerMotor(int make)
{
    // The pole band of the working speed, then the motors of those poles
    // between the fan's smallest and largest table motor.
    CVentMandata *v = m_pVent;
    const int n = v->DATIVENT.speed;
    const int c = GetPoleCode(n, make);
    int type = 1;
    if (c == -5) {
        v->TESTOVENT = UserText(3479003, QStringLiteral("Motor info not found"));
        v->DATIMOTORE.IDMOTORE = -1;
        return;
    }
    if (c >= 0 && c <= 3)
        type = c;
    else
        type = n >= 2560 ? 0 : n >= 1060 ? 1 : 2;
    static const int poles[] = {2, 4, 6, 8};
    const double least = std::round(v->DATIVENT.motorPower * 100.0) / 100.0;
    const double most = std::round(v->DATIVENT.potenzaMaxMotore * 100.0) / 100.0;
    m_motors.clear();
    // The make's active motors, kept while the database stays the same.
    const QString wantedPoles = QString::number(poles[type]);
    for (const QSqlRecord &q : qv::FanCatalogueRows(
             QStringLiteral("SELECT * FROM MOTORI WHERE DITTA = %1 AND ATTIVO <> 0 ORDER BY KW, IDMOTORE").arg(make))) {
        const QVariant kw = q.value(QStringLiteral("KW")), poli = q.value(QStringLiteral("POLI"));
        if (!poli.isNull() && poli.toString() == wantedPoles && SqlAtLeast(kw, least - 0.005) && SqlAtMost(kw, most + 0.005))
            m_motors.append(motorFromRow(q, make));
    }
    const int item = m_motor->findData(type);
    if (item >= 0)
        m_motor->setCurrentIndex(item);
    m_motor->setEnabled(false);
    v->DATIMOTORE.MOTORE = type;
    OnMotorTypeChanged();
}

int CVentilView::GetPoleCode(int speed, int make, int *nominal)
{
    CVentMandata *v = m_pVent;
    const bool plugLike = v->marca == CVentMandata::ZiehlAbegg || v->GetValAccessorio(51) == 507;
    const double automatic = opt("AUTOSELECTMOTORE");
    if (automatic == 0.0)
        return -1;
    if (v->DATIVENT.DIAM > 1000 && plugLike && v->marca == CVentMandata::Comefri)
        return speed < 600 ? 3 : 2;
    if (automatic == 1.0 && plugLike)
        return -1;
    bool ok = false;
    const QList<QSqlRecord> bands = poleBands(&ok);
    if (!ok)
        return -1;
    // The first band holding the speed, of this maker or of every one (-1);
    // plug fans by their own bands.
    const int lo = plugLike ? 4 : 6, hi = plugLike ? 5 : 7;
    for (const QSqlRecord &q : bands) {
        if (!(SqlAtMost(q.value(lo), speed) && SqlAtLeast(q.value(hi), speed) &&
              (SqlEquals(q.value(3), make) || SqlEquals(q.value(3), -1))))
            continue;
        const int code = q.value(0).toInt();
        if (nominal)
            *nominal = q.value(8).toInt();
        if (plugLike && (code < 0 || code > 3))
            return -5;
        return code;
    }
    return -5;
}

namespace {

// The active motors of a make by poles and power with their slide rails (a
// motor whose slide row is missing marked so), read from the kept rows of the
// motor table once for as long as those rows stay the same.
struct MakeMotor {
    infoMotore motor;
    bool slide = false;
};
const QList<MakeMotor> &motorsOfMake(int make)
{
    struct Kept {
        QList<QSqlRecord> rows;
        QList<MakeMotor> motors;
    };
    static QHash<int, Kept> kept;
    const QList<QSqlRecord> rows = qv::FanCatalogueRows(
        QStringLiteral("SELECT * FROM MOTORI WHERE DITTA = %1 AND ATTIVO <> 0 and SOLOPF <> 1 ORDER BY POLI,KW ").arg(make));
    Kept &k = kept[make];
    if (k.rows.constData() != rows.constData() || k.rows.size() != rows.size() || rows.isEmpty()) {
        k.rows = rows;
        k.motors.clear();
        for (const QSqlRecord &q : rows) {
            if (q.value(2).isNull())
                continue;   // no power: never one that reaches a power
            MakeMotor m{motorFromRow(q, make)};
            m.slide = readSlide(m.motor);
            k.motors.append(m);
        }
    }
    return k.motors;
}

} // namespace

QList<infoMotore> CVentilView::ReadMotors(int make, double power)
{
    QList<infoMotore> list;
    // Power to two decimals as the motor table stores it.
    const double p = std::round(power * 100.0) / 100.0;
    // Per poles the first motor that reaches the power.
    QString current;
    bool first = true;
    for (const MakeMotor &m : motorsOfMake(make)) {
        if (!(m.motor.KW >= p - 1e-9))
            continue;
        if (!first && m.motor.POLI == current)
            continue;
        // A chosen motor without its slide rails ends the list.
        if (!m.slide)
            break;
        list.append(m.motor);
        current = m.motor.POLI;
        first = false;
    }
    return list;
}

void CVentilView::SelectMotor(bool)
{
    CVentMandata *v = m_pVent;
    v->m_dPotenza1 = v->m_dPotenza2 = v->m_dPotenzaUnita = 0;
    const int keepType = v->DATIMOTORE.MOTORE;
    v->DATIMOTORE = infoMotore();
    v->DATIMOTORE.MOTORE = keepType;
    v->DATIMOTORE.IDMOTORE = -1;
    m_motors.clear();
    const int make = GetMotorMake();
    const double P = RequiredMotorPower(v->DATIVENT.potenzaAsse, v->incrpotenza);
    const bool belt = v->marca != CVentMandata::ZiehlAbegg && v->marca != CVentMandata::EbmPapst
                      && v->GetValAccessorio(51) != 507;
    if (!belt) {
        // Direct-driven fans come from the makers' selections; their motor data with them.
        const int series = v->SERIE;
        const bool ziehl = v->marca == CVentMandata::ZiehlAbegg;
        const bool ownMotor = v->marca == CVentMandata::EbmPapst
                              || (ziehl && (series == 1 || series == 3 || series == 8 || series == 9 || series == 10));
        const bool integrated =
            ziehl && (series == 4 || series == 5 || (series == 2 && v->GetOption(QStringLiteral("TIPOFANRHV")) == 1));
        infoMotore &m = v->DATIMOTORE;
        if (ownMotor && !(v->DATIVENT.potenzaAsse > 0 && std::isfinite(v->DATIVENT.potenzaAsse))) {
            // The maker gave no power for the fan (a candidate without data):
            // it has no motor and is not calculated, rather than one of 0 kW.
            m.IDMOTORE = -1;
            if (!m_bFilling)
                m_motorLine->setText(QStringLiteral("-"));
        } else if (ownMotor) {
            // The fan with its own motor: a placeholder instead of a motor row.
            m.IDMOTORE = 1111;
            m.POLI = QStringLiteral("//");
            m.modello.clear();
            m.KW = v->DATIVENT.motorPower;
            m.rend1 = 0;
            v->DATIVENT.potenzaElettrica = v->DATIVENT.potenzaAsse;
            if (!m_bFilling)
                m_motorLine->setText(QString::asprintf("%.2f kW %s %.0f/%.0f/50", m.KW,
                                                       qPrintable(v->DATIVENT.descrizione2.trimmed()),
                                                       v->DATIVENT.tensione, v->DATIVENT.fasi));
            double p1 = v->PERC > 0 ? std::round(100.0 / v->PERC * v->DATIVENT.potenzaAsse * 100.0) / 100.0 : 0.0;
            if (v->NVENTWALL > 1)
                p1 *= v->NVENTWALL;
            v->m_dPotenza1 = v->m_dPotenza2 = v->m_dPotenzaUnita = p1;
        } else if (integrated) {
            m.IDMOTORE = 1111;
            m.POLI = QStringLiteral("//");
            m.modello.clear();
            const QString d = v->DATIVENT.descrizione;
            const qsizetype dash = d.indexOf(QLatin1Char('-'));
            const QChar poles = dash >= 0 && dash + 1 < d.size() ? d.at(dash + 1) : QChar();
            m.MOTORE = poles == QLatin1Char('2') ? 0 : poles == QLatin1Char('6') ? 2 : poles == QLatin1Char('8') ? 3 : 1;
            m.KW = std::round(v->DATIVENT.potenzaAsse * 100.0) / 100.0;
            m.rend1 = 0;
        } else if (v->marca == CVentMandata::Gebhardt) {
            SelectGebhardtMotor();
        } else if (v->marca == CVentMandata::Punker) {
            SelectPunkerMotor(make);
        } else if (v->marca == CVentMandata::Comefri) {
            SelectComefriMotor(make);
            CheckComefriMotor(v->DATIVENT, !m_bFilling);
        }
        return;
    }
    COffer *o = v->m_pOffer;
    // A fan selected again after a change elsewhere keeps the poles shown
    // where they suit it; a combination the standard-unit selection applies
    // is a size chosen afresh, so its fan takes the poles of its own speed.
    const bool afresh = !m_bHintRecalc || m_bNoChoiceYet || CDlgSelAhuStd::IsApplyingCombination();
    // The fan a unit being read has stored keeps the poles stored.
    const bool stored = m_bLoading && !m_bFilling && !afresh;
    if (opt("AUTOSELECTMOTORE") > 0 && !(o && o->m_bSilenzioso) && !stored) {
        const int c = GetPoleCode(v->DATIVENT.speed, make);
        int type = (c >= 0 && c <= 3) ? c : 1;
        // The poles the user picked, or on a selection made again after a
        // change elsewhere the poles the fan chosen shows, stay while the
        // fan's speed suits them; otherwise the fan takes the poles of its
        // speed and the page says why they changed. The rows of the list show
        // the motor a click on the row gives: the poles picked where the
        // row's speed suits them, else those of its own speed.
        const int wanted = m_nUserPoles >= 0 ? m_nUserPoles : afresh || m_bFilling ? -1 : m_nShownPoles;
        if (wanted >= 0 && wanted != type) {
            if (CheckPoliMotore(wanted, make))
                type = wanted;
            else
                m_bUserPolesRefused = true;
        }
        // The rows of a list leave the poles shown to the fan chosen.
        if (!m_bFilling)
            if (const int i = m_motor->findData(type); i >= 0)
                m_motor->setCurrentIndex(i);
        v->DATIMOTORE.MOTORE = type;
    }
    m_motors = ReadMotors(make, P);
    if (!(o && o->EUROVENT == 0)) {
        const int maker = v->GetValAccessorio(51) == 507 ? (v->marca == 2 ? 99 : make) : 1;
        for (const QSqlRecord &q : qv::FanCatalogueRows(QStringLiteral("select iddittamot, descr from dittamotore")))
            if (SqlEquals(q.value(0), maker)) {
                v->m_sDittaMotore = q.value(1).toString();
                break;
            }
    }
    OnMotorTypeChanged();
    infoMotore &m = v->DATIMOTORE;
    if (m.rend1 > 0 && m.IDMOTORE >= 0) {
        double p1 = v->DATIVENT.potenzaAsse / m.rend1;
        if (v->TIPOPALE != 3)
            p1 /= m.rend2;
        if (v->DOPPIO == 1 && v->PERC > 0)
            p1 = 100.0 / v->PERC * p1;
        double p2 = p1;
        if (v->GetValAccessorio(183) == 486 && v->TIPOPALE != 3) {
            p2 = p1 / m.rend3;
        } else {
            p1 = p1 / m.rend3;
            p2 = p1;
        }
        v->m_dPotenza1 = p1;
        v->m_dPotenza2 = p2;
        v->m_dPotenzaUnita = p1;
    }
    if (v->marca == CVentMandata::Comefri)
        CheckComefriMotor(v->DATIVENT, !m_bFilling);
}

infoMotore CVentilView::MotorOfRow(const QSqlRecord &row, int make, bool &slide)
{
    infoMotore m = motorFromRow(row, make);
    slide = readSlide(m);
    return m;
}

void CVentilView::OnMotorTypeChanged()
{
    CVentMandata *v = m_pVent;
    if (!v)
        return;
    m_motorLine->clear();
    const int type = m_motor->currentIndex() >= 0 && !m_bFilling ? m_motor->currentData().toInt() : v->DATIMOTORE.MOTORE;
    if (!m_bFilling && !CheckPoliMotore(type, GetMotorMake())) {
        v->DATIMOTORE.IDMOTORE = -1;
        setMessage(text(kTextPolesUnsuitable));
        // Only the user's own choice asks; a fan selected again after a
        // change elsewhere (or when its unit is opened) says it on its page.
        if (!m_bHintRecalc)
            qv::MessageBox(text(kTextPolesUnsuitable), CBaseSect::GetTypeName(v, 0), MB_OK | MB_ICONWARNING);
        SendUnitRecalc(false);
        RefreshMotorColumns();
        return;
    }
    v->DATIMOTORE.IDMOTORE = -1;
    for (const infoMotore &m : m_motors)
        if (m.tipo == type) {
            v->DATIMOTORE = m;
            v->DATIMOTORE.MOTORE = type;
            break;
        }
    v->DATIMOTORE.MOTORE = type;
    if (v->DATIMOTORE.IDMOTORE >= 0 && !m_bFilling)
        m_motorLine->setText(QString::asprintf("%s %.2f kW %s", qPrintable(v->m_sDittaMotore), v->DATIMOTORE.KW,
                                               qPrintable(v->DATIMOTORE.modello))
                                 .trimmed());
    v->CalcTrasmissione();
    if (!m_bFilling) {
        if (v->m_pOffer)
            v->m_pOffer->ResetPrice();
        if (m_bFanRecalcFollows)
            m_bFanRecalcPending = true;
        else
            SendUnitRecalc(false);
        RefreshMotorColumns();
    }
}

bool CVentilView::FindInverter(bool use, int type)
{
    CVentMandata *v = m_pVent;
    if (!use) {
        v->POTINVERTER = 0;
        v->MODELLOINVERTER.clear();
        return true;
    }
    const int a183 = v->GetValAccessorio(183);
    const int t = a183 == 595 ? 1 : a183 == 487 ? 0 : type;
    bool ok = false;
    const QList<QSqlRecord> rows = qv::FanCatalogueRows(
        QStringLiteral("SELECT IDINVERTER, POTENZA, MODELLO, TIPO FROM [INVERTER] ORDER BY TIPO, POTENZA"), &ok);
    if (!ok)
        return false;   // no inverter table
    // The smallest inverter of the kind for the motor's power.
    const double kw = std::round(v->DATIMOTORE.KW * 100.0) / 100.0 - 1e-9;
    v->POTINVERTER = 0;
    v->MODELLOINVERTER.clear();
    for (const QSqlRecord &q : rows)
        if (SqlEquals(q.value(3), t) && SqlAtLeast(q.value(1), kw)) {
            v->POTINVERTER = q.value(1).toDouble();
            v->MODELLOINVERTER = q.value(2).toString();
            break;
        }
    return true;
}

// ---- control handlers ------------------------------------------------------------

void CVentilView::OnMakerChanged()
{
    DoDataExchange(true);
    fillSeriesList();
    m_pVent->LoadCatalogueFans();
    DoDataExchange(false);
    OnCalcola();
}

void CVentilView::OnSeriesChanged()
{
    DoDataExchange(true);
    m_pVent->LoadCatalogueFans();
    OnCalcola();
}

void CVentilView::OnFanTypeChanged()
{
    DoDataExchange(true);
    if (m_pVent->DOPPIO != 1) {
        m_pVent->PERC = 100;
    } else if (m_pVent->ATEX == 1) {
        m_pVent->ATEX = 0;
    }
    DoDataExchange(false);
    OnCalcola();
}

int CVentilView::OnSectionGridChanged(int row, int value)
{
    CVentMandata *v = m_pVent;
    if (!v || row < 1 || row > m_grid->Logic().RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    qv::SectionGridLogic &grid = m_grid->Logic();
    const int a = grid.Row(row).accessoryId;
    int chosen = v->GetValAccessorio(a);
    const int maker = m_maker->currentIndex() >= 0 ? m_maker->currentData().toInt() : v->marca;
    const auto motorType = [this]() { return m_motor->currentIndex() >= 0 ? m_motor->currentData().toInt() : -1; };
    // Motor kinds beyond the pole types (the combo offers them as 4 to 6).
    const auto otherMotorKind = [&]() { return motorType() >= 4 && motorType() <= 6; };
    const auto available = [v](int accessory) { return v->IsAccessorioEnabled(accessory) != 0; };
    const auto selectSeries = [this](int series) {
        const int i = m_series->findData(series);
        if (i >= 0)
            m_series->setCurrentIndex(i);
    };
    if (v->m_pOffer)
        v->m_pOffer->ResetPrice();

    // A ZIEHL ABEGG motor is of the standard or the explosion-proof execution.
    if (maker == CVentMandata::ZiehlAbegg && a == 54 && chosen != 153 && chosen != 154
        && !(opt("ZIEHLSERIE") == 0 && v->SERIE == 6))
        grid.SetAccessorioValue(54, v->HasValAccessorioInfo(154) ? 154 : v->GetDefValAccessorio(54));

    if (a == 51) {
        // The fan's construction: plug fans of the makers that build them.
        if (v->marca == CVentMandata::EbmPapst || (v->marca == CVentMandata::ZiehlAbegg && v->SERIE == 1))
            grid.DisableAccessorio(280);
        else
            grid.EnableAccessorio(280);
        m_margin->setEnabled(true);
        DoDataExchange(true);
        if (maker == CVentMandata::Nicotra && chosen == 507) {
            grid.SetAccessorioValue(51, 146);
            chosen = 146;
        }
        if (maker == CVentMandata::ZiehlAbegg || maker == CVentMandata::EbmPapst) {
            grid.SetAccessorioValue(51, 507);
            chosen = 507;
        }
        if (chosen == 507) {
            v->TIPOPALE = 3;
        } else {
            grid.DisableAccessorio(187);
            v->TIPOPALE = 0;
            m_motor->setEnabled(true);
            if (motorType() == 3) {
                const int i = m_motor->findData(2);
                if (i >= 0)
                    m_motor->setCurrentIndex(i);
            }
        }
        const bool plug = v->GetValAccessorio(51) == 507;
        if (maker == CVentMandata::ZiehlAbegg || (maker == CVentMandata::Gebhardt && plug)) {
            grid.SetAccessorioValue(213, 597);
            grid.EnableAccessorio(213);
        } else {
            grid.DisableAccessorio(213);
        }
        if (maker == CVentMandata::Gebhardt && chosen != 146 && m_series->currentIndex() >= 0
            && (m_series->currentData().toInt() == 7 || m_series->currentData().toInt() == 8)) {
            selectSeries(0);
            v->SERIE = 0;
        }
        if (chosen == 507) {
            selectSeries(0);
            m_series->setEnabled(false);
            grid.SetAccessorioValue(52, 148);
            grid.EnableAccessorio(52);
            DoDataExchange(true);
        } else {
            m_series->setEnabled(true);
            grid.DisableAccessorio(52);
        }
        if ((maker == CVentMandata::Gebhardt || maker == CVentMandata::ZiehlAbegg) && plug) {
            DoDataExchange(true);
            v->incrpotenza = opt(maker == CVentMandata::Gebhardt ? "MARGINESTDPLUGFANNICOTRA" : "MARGINESTDZIEHL");
            if (v->incrpotenza < 0) {
                v->incrpotenza = -v->incrpotenza;
                m_margin->setEnabled(false);
            }
        }
        grid.EnableAccessorio(124);
        grid.EnableAccessorio(183);
        grid.EnableAccessorio(54);
        grid.DisableAccessorio(254);
        if (available(194))
            grid.EnableAccessorio(194);
        v->DPINTERNE = 0;
        DoDataExchange(false);
        OnCalcola();
    }

    // Motor execution and motor make: a motor the chosen type cannot have.
    bool incompatible = false;
    if (a == 54) {
        if (chosen == 153 || chosen == 515 || chosen == 516)
            grid.EnableAccessorio(194);
        else
            grid.DisableAccessorio(194);
        if (chosen != 153 && available(194) && v->marca == CVentMandata::Gebhardt && v->TIPOPALE == 3)
            grid.SetAccessorioValue(194, 517);
        incompatible = (chosen == 515 && motorType() == 3)
                       || (chosen != 99999999 && chosen != 154 && chosen != 515 && otherMotorKind());
    } else if (a == 194) {
        incompatible = chosen == 517 && v->GetValAccessorio(54) == 99999999 && otherMotorKind();
        if (!incompatible && v->GetValAccessorio(51) == 507) {
            if (v->marca == CVentMandata::Gebhardt && available(194) && chosen == 518)
                grid.SetAccessorioValue(194, 517);
            OnCalcola();
        }
        incompatible = incompatible || (chosen == 517 && v->GetValAccessorio(54) == 99999999 && motorType() == 3);
    }
    if (incompatible) {
        qv::MessageBox(text(kTextMotorIncompatible), CBaseSect::GetTypeName(v, 0), MB_OK | MB_ICONWARNING);
        v->DATIMOTORE.IDMOTORE = -1;
        SendUnitRecalc(false);
        RefreshMotorColumns();
        return 0;
    }

    // The explosion-proof execution names its protection class.
    if (QLabel *ex = findChild<QLabel *>(QStringLiteral("explosionProtection"))) {
        ex->clear();
        ex->hide();
        if (v->GetValAccessorio(54) == 153) {
            if (v->marca == CVentMandata::Gebhardt && v->TIPOPALE == 3) {
                ex->setText(QStringLiteral("Ex II 2G II B T4"));
            } else if (v->marca == CVentMandata::ZiehlAbegg && v->TIPOPALE == 3) {
                v->SERIE = 0;
                ex->setText(QStringLiteral("Ex II 2G c II B T4"));
            }
            ex->show();
        }
    }
    if (chosen == 153 && available(194))
        grid.SetAccessorioValue(194, 518);
    if (available(354)) {
        if (v->GetValAccessorio(54) == 153) {
            grid.EnableAccessorio(354);
            grid.SetAccessorioValue(354, 3007);
        } else if (m_series->currentIndex() >= 0
                   && (m_series->currentData().toInt() == 0 || m_series->currentData().toInt() == 2)) {
            grid.DisableAccessorio(354);
        } else {
            grid.EnableAccessorio(354);
        }
    }

    // The inverter.
    if (a == 183) {
        if (otherMotorKind())
            grid.SetAccessorioValue(183, 486);
        if (v->TIPOPALE != 3 && v->SELPOS >= 1)
            SelectMotor(true);
        v->INVERTERTABELLA = chosen == 486 ? false : FindInverter(true, 0);
    }

    // A new motor execution or make chooses the motor again; a motor without
    // a price un-chooses the fan.
    if (a == 54 || a == 194) {
        if (!(v->marca == CVentMandata::Gebhardt && v->TIPOPALE == 3) && v->SELPOS >= 1 && v->TIPOPALE != 3) {
            SelectMotor(true);
            const QString code = v->GetFanCode();
            if (code == QLatin1String("-1") || v->GetFanPrice() >= 0) {
                v->SetModified(false);
                v->TESTOVENT.clear();
            } else {
                v->SetModified(true);
                v->SELPOS = -1;
                v->TESTOVENT = text(kTextNoMotor);
                setMessage(text(kTextNoMotor));
                DoDataExchange(false);
                RefreshMotorColumns();
                return 0;
            }
            DoDataExchange(false);
        }
        // The selection follows the new execution (a plug fan's motor make
        // has selected again above).
        if (!(a == 194 && v->GetValAccessorio(51) == 507))
            OnCalcola();
        RefreshMotorColumns();
    } else if (a == 183) {
        RefreshMotorColumns();
    }

    // The belt drive follows the motor; a reinforced drive needs a motor
    // of at most 26 kW.
    const auto driveTooLarge = [v]() { return v->DATIMOTORE.KW <= 0 || v->DATIMOTORE.KW > 26; };
    if (chosen == 322 && driveTooLarge())
        grid.SetAccessorioValue(124, 321);
    v->CalcTrasmissione();
    if (v->GetValAccessorio(124) == 322 && driveTooLarge()) {
        grid.SetAccessorioValue(124, 321);
        v->CalcTrasmissione();
    }

    switch (a) {
    case 58:
        // Plug fans other than COMEFRI's, and ZIEHL ABEGG's fans, take value
        // 519 unless 162 is chosen; the others take 223 instead of 519.
        if (((v->TIPOPALE == 3 && v->marca != CVentMandata::Comefri)
             || (v->TIPOPALE != 3 && v->marca == CVentMandata::ZiehlAbegg))
            && chosen != 162)
            grid.SetAccessorioValue(58, 519);
        if (chosen == 519 && (v->TIPOPALE != 3 || v->marca == CVentMandata::Comefri))
            grid.SetAccessorioValue(58, 223);
        break;
    case 187:
    case 354:
        OnCalcola();
        break;
    default:
        break;
    }
    OnOutletAccessoryChanged(a, chosen);
    return CBaseGrid::OnSectionGridChanged(row, value);
}

void CVentilView::OnOutletAccessoryChanged(int a, int chosen)
{
    CVentMandata *v = m_pVent;
    COffer *o = v ? v->m_pOffer : nullptr;
    if (!o)
        return;
    qv::SectionGridLogic &grid = m_grid->Logic();
    // An outlet joint fits only where the outlet meets the casing: a fan
    // inside its row takes the inner joint instead.
    if (chosen == 157 && (v->m_nPosizione - 1) != o->GetNumSezioni() - 1 && !o->IsRowEnd(v) && !o->IsRowStart(v))
        grid.SelectValAccessorio(158);
    const bool vertical = chosen == 149 || chosen == 150 || chosen == -999;
    switch (a) {
    case 52: {
        if (m_pDoc)
            m_pDoc->UpdateAllViews(this, 1106);
        const int outlet = v->GetValAccessorio(52);
        if (outlet == 149 || outlet == -999) {
            // The branch is the unit's: the fan keeps the branch it stands on.
            v->UpdateBranchData();
            v->VERTICALEVENT = v->ISRIPRESA ? 0 : int(opt("MACCHINEVERTICALI"));
            v->INV = 0;
            DoDataExchange(false);
        } else {
            v->VERTICALEVENT = 0;
        }
        v->SetModified(true);
        v->CALCOLATO = false;
        SendUnitRecalc(false);
        if (vertical)
            grid.EnableAccessorio(249);
        else
            grid.DisableAccessorio(249);
        UpdateOutletAccessories();
        if (vertical)
            grid.EnableAccessorio(249);
        break;
    }
    case 232:
        if (chosen == 809)
            grid.EnableAccessorio(249);
        else
            grid.DisableAccessorio(249);
        UpdateOutletAccessories();
        if (chosen == 809)
            grid.EnableAccessorio(249);
        break;
    case 247:
    case 291:
        // Another outlet damper changes the fan's own drop: select again.
        v->DPINTERNE = 0;
        OnCalcola();
        break;
    default:
        break;
    }
}

void CVentilView::UpdateOutletAccessories(bool statesOnly)
{
    CVentMandata *v = m_pVent;
    COffer *o = v ? v->m_pOffer : nullptr;
    if (!o || !o->GetSezione((v->m_nPosizione - 1)))
        return;
    qv::SectionGridLogic &grid = m_grid->Logic();
    const bool t = v->IsAccessorioEnabled(232) != 0;
    const bool q = !t || v->GetValAccessorio(232) == 808;
    const int p = (v->m_nPosizione - 1);
    const bool open = v->INV == 0;
    const bool rowStart = o->IsRowStart(v);
    const bool rowEnd = o->IsRowEnd(v);
    // f: the fan's outlet faces the casing wall at its place. A roof or
    // floor outlet always does: its joint and grille stand on that wall.
    const int outlet = v->GetValAccessorio(52);
    bool f = outlet == 149 || outlet == 150 || outlet == -999;
    if (f) {
    } else if (o->Verticale) {
        if (p > o->PosRipresa) {
            if (rowEnd && q)
                f = !open;
        } else if (p == 1 && q) {
            f = open;
        }
    } else if (o->m_bLivelloSuperiore && v->m_bRipresa) {
        // The return stream on the upper level: its boundaries are the
        // upper-level limits of the unit.
        if (p == o->MandataTopEnd && q)
            f = open;
        if (p == o->MandataTopStart + 1 && q) {
            CBaseSect *recovery = o->PosRipresa >= 0 ? o->GetSezione(o->PosRipresa) : nullptr;
            f = recovery && recovery->m_nTipo != 22 ? !open : open;
        }
    } else {
        if (rowStart && q)
            f = open;
        if (rowEnd && q)
            f = !open;
    }
    const bool last = p == o->GetNumSezioni() - 1;
    if ((last || rowStart || rowEnd) && !f) {
        grid.DisableAccessorio(56);
        grid.DisableAccessorio(249);
        if (t)
            grid.DisableAccessorio(247);
    } else {
        grid.EnableAccessorio(56);
        grid.EnableAccessorio(249);
        if (t) {
            const int damper = v->GetValAccessorio(247);
            grid.EnableAccessorio(247);
            if (damper == 888 && !statesOnly) {
                // The chosen fan was selected without that damper.
                v->SELPOS = -1;
                v->DPINTERNE = 0;
                m_results->setRowCount(0);
            }
        }
    }
}

void CVentilView::RefreshMotorColumns()
{
    CVentMandata *v = m_pVent;
    if (!v || m_bFilling)
        return;
    const int row = v->SELPOS;
    if (row < 1 || row > m_results->rowCount())
        return;
    const auto set = [this, row](int column, const QString &t) {
        if (QTableWidgetItem *item = m_results->item(row - 1, column))
            item->setText(t);
        else
            m_results->setItem(row - 1, column, new QTableWidgetItem(t));
    };
    set(ColMotor, v->DATIMOTORE.IDMOTORE >= 0 && v->DATIMOTORE.KW > 0 ? QString::number(v->DATIMOTORE.KW, 'f', 2) : QStringLiteral("-"));
    if (CellText(row, ColPrice) != QLatin1String("N.A.")) {
        const double price = v->GetFanPrice();
        set(ColPrice, price < 0 ? QStringLiteral("-") : QString::number(price, 'f', 2));
    }
}

bool CVentilView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    switch (message) {
    case OWNMSG_WINDOWS_FANDATA:
        result = OnFanData(int(wParam), int(lParam));
        return true;
    case OWNMSG_WINDOWS_UPDATETITLE:
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    default:
        return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
    }
}

void CVentilView::OnFanWallChanged()
{
    CVentMandata *v = m_pVent;
    if (!v)
        return;
    DoDataExchange(true);
    m_fanType->setEnabled(v->NVENTPARETE == 1);
    if (v->NVENTPARETE > 1) {
        // A fan wall is made of single fans at full flow each.
        const int single = m_fanType->findData(0);
        if (single >= 0)
            m_fanType->setCurrentIndex(single);
        v->DOPPIO = 0;
        v->PERC = 100.0;
    }
    DoDataExchange(false);
    OnCalcola();
}

void CVentilView::OnInvertFan()
{
    CVentMandata *v = m_pVent;
    COffer *o = v ? v->m_pOffer : nullptr;
    if (!o)
        return;
    if (inversionForbidden()) {
        m_invert->setChecked(false);
        v->INV = 0;
        return;
    }
    DoDataExchange(true);
    for (CBaseSect *s : o->Sezioni())
        if (s)
            v->UpdatePressureSideFlag(s);
    UpdateOutletAccessories();
    v->CalcPerditeInterne(true);
    m_internal->setText(QString::number(v->DPINTERNE));
    SendUnitRecalc(false);
}
