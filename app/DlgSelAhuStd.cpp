/*
 * Lists each size and coil-row combination that suits a catalogue unit by trying them on the unit
 * itself. Filling the grid loops over the sizes of the series and the rows offered for each,
 * writes the rows into the coils, loads the size, recomputes the sections, prices the unit and
 * copies the results into a grid row. The unit is therefore left in the last combination tried,
 * and both OK and Cancel have to apply a combination again. Rows are requested before the size is
 * loaded, and the recalculation comes last because loading a size turns view updates off. Two
 * static flags tell the rest of the program that such a trial is running.
 */
#include "app/DlgSelAhuStd.h"

#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

// Static, so code that has no pointer to the dialog can ask for the state; the grid and the
// section pages see the same value.
bool CDlgSelAhuStd::s_filling = false;
bool CDlgSelAhuStd::s_applying = false;

namespace {

QString text(int id, const char *fallback) { return qv::wizard::text(id, QString::fromUtf8(fallback)); }

// The result is read by position, so the order is fixed: 0 is the id, 2 the designation, 3 to 5
// the dimensions, 7 and 8 the flow limits, 10 to 13 the four extra values, 16 the packing time. A
// new column belongs at the end. The trailing space is needed because callers append their WHERE
// directly.
const char *kSizeColumns =
    "SELECT IDMAcchina,NumeroMacchina,Sigla,HMacchina,BMacchina,IDTelaio,IDVentilatore,H1,B1,Profbase,moltmin1, "
    "percmin1, moltmin2,percmin2, NFILTRIMEZZI,NFILTRIINTERI,TEMPOIMBALLO,IDSERIE FROM MACCHINE ";

// The rows offered for a coil kind of a size, ascending; false when the
// query cannot run.
bool coilRows(int type, int idMacchina, int priceCode, QList<int> &rows)
{
    // Emptied before the first check, so a caller that gets false never sees the rows of an
    // earlier size. True with an empty list is possible too, when the query ran and matched
    // nothing, and callers test for both.
    rows.clear();
    const QString connection = qv::wizard::machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return false;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT RANGHI FROM [SEZIONE BATTERIA] WHERE SECTTYPE=? AND IDMACCHINA=? "
                                                "and (PREZZO = 0 or PREZZO = ?) ORDER BY RANGHI"))))
        return false;
    // Bound in the order of the question marks. Records with price 0 match whatever code is
    // passed, the others only their own code.
    q.addBindValue(type);
    q.addBindValue(idMacchina);
    q.addBindValue(priceCode);
    if (!q.exec())
        return false;
    // One row count can stand in several records; 3, 3, 4 becomes 3, 4, so no combination is tried
    // twice for it.
    while (q.next())
        if (!rows.contains(q.value(0).toInt()))
            rows.append(q.value(0).toInt());
    return true;
}

// Plain digits with a point as decimal sign, whatever the locale, so OnOK can turn the cell text
// back into a number.
QString number(double v, int decimals) { return QString::number(v, 'f', decimals); }

// Keeps the flag set for as long as the grid fills, on every way out.
struct FillingFlag {
    // A reference to one of the static flags. The destructor writes false instead of the earlier
    // value, so two guards on the same flag must not be nested: the inner one would clear it too
    // early.
    bool &flag;
    explicit FillingFlag(bool &f) : flag(f) { flag = true; }
    ~FillingFlag() { flag = false; }
};

} // namespace

CDlgSelAhuStd::CDlgSelAhuStd(COffer *unit, CCTADoc *doc, QWidget *parent)
    : QDialog(parent), m_unit(unit), m_doc(doc)
{
    setObjectName(QStringLiteral("CDlgSelAhuStd"));
    setWindowTitle(text(80920, "Selezione unità"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(text(80910, "Scegliere la grandezza e i ranghi delle batterie"), this);
    intro->setObjectName(QStringLiteral("1793"));
    layout->addWidget(intro);
    auto *groups = new QHBoxLayout;
    // hasSection reads the unit without a null check, so the test for a unit has to come first.
    const bool heatingCoil = unit && hasSection(4);
    const int groupIds[5][2] = {{1637, 2500487}, {1638, 2500488}, {1639, 2500489},
                                {1824, heatingCoil ? 2500490 : 2500492}, {1825, 2500491}};
    const char *groupFallback[5] = {"Unità", "Batteria fredda", "Ventilatore",
                                    heatingCoil ? "Batteria calda" : "Riscaldamento", "Resistenza elettrica"};
    for (int g = 0; g < 5; ++g) {
        auto *label = new QLabel(text(groupIds[g][1], groupFallback[g]), this);
        label->setObjectName(QString::number(groupIds[g][0]));
        groups->addWidget(label);
        if (groupIds[g][0] == 1824)
            m_heatingLabel = label;
        if (groupIds[g][0] == 1825)
            m_electricLabel = label;
    }
    layout->addLayout(groups);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("1515"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    struct Header { int id; const char *fallback; int width; };
    // Same order as the Column enum, since the position here is the column number. Id 0 has no
    // text resource, and its literal is used as it stands.
    const Header headers[ColumnCount] = {
        {0, "X", 25}, {80780, "Unità", 130}, {80790, "Prezzo", 55}, {80800, "Ranghi", 78}, {80810, "Dp acqua kPa", 78},
        {80820, "Potenza kW", 68}, {80830, "Sensibile kW", 68}, {80840, "T uscita °C", 68}, {80850, "UR uscita %", 70},
        {256980, "Potenza assorbita (kW)", 70}, {911197, "Rendimento (%)", 70}, {257503, "Rumore in mandata (dB(A))", 70},
        {256981, "Livello sonoro (dB(A))", 70}, {0, "", 50}, {0, "", 50}, {80800, "Ranghi", 65},
        {80810, "Dp acqua kPa", 65}, {80820, "Potenza kW", 65}, {80840, "T uscita °C", 65}, {80850, "UR uscita %", 65},
        {80820, "Potenza kW", 60}, {80840, "T uscita °C", 60}, {80850, "UR uscita %", 60}};
    QStringList labels;
    for (int c = 0; c < ColumnCount; ++c) {
        labels << (headers[c].id ? text(headers[c].id, headers[c].fallback) : QString::fromUtf8(headers[c].fallback));
        m_grid->setColumnWidth(c, headers[c].width);
    }
    m_grid->setHorizontalHeaderLabels(labels);
    // Hidden but not idle: OnOK reads the size id and the warning mark of the chosen row from
    // these cells.
    for (int c : {int(ColX), int(ColSize), int(ColWarning)})
        m_grid->setColumnHidden(c, true);
    const bool electric = unit && hasSection(5);
    // The cells are filled for every row anyway; without an electric section they would only hold
    // -1, so the columns are hidden.
    for (int c : {int(ColElecKw), int(ColElecTout), int(ColElecHout)})
        m_grid->setColumnHidden(c, !electric);
    m_electricLabel->setVisible(electric);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("1"));
    m_cancel = new QPushButton(text(26005, "Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CDlgSelAhuStd::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgSelAhuStd::OnCancel);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // OnOK works on the selection, not on the row clicked, so the row is selected first.
        if (row >= 0) {
            m_grid->selectRow(row);
            OnOK();
        }
    });
    resize(1500, 520);

    // The combination the unit has now, for Cancel.
    if (m_unit) {
        // The first coil of each kind counts. With TIPOBATTERIA 20 the cooling coil gives the
        // heating values as well, so a coil of 4 rows sets both starting values to 4, unless a
        // section of type 4 follows and replaces the heating one.
        bool cooling = false, heating = false;
        for (CBaseSect *s : m_unit->Sezioni()) {
            auto *coil = dynamic_cast<CBatteriaSect *>(s);
            if (!coil)
                continue;
            if (s->GetTipo() == 3 && !cooling) {
                cooling = true;
                m_initialCooling = coil->Ranghi;
                if (m_unit->TIPOBATTERIA == 20)
                    m_initialHeating = coil->Ranghi;
            } else if (s->GetTipo() == 4 && !heating) {
                heating = true;
                m_initialHeating = coil->Ranghi;
            }
        }
        m_initialSize = m_unit->NumeroMacchina;
    }
    // Has to stay last: filling changes size and rows on the unit itself, and the starting values
    // read above would then be those of a trial.
    FillGrid();
}

// Needs a unit; the callers check for one before they ask.
bool CDlgSelAhuStd::hasSection(int type) const
{
    for (CBaseSect *s : m_unit->Sezioni())
        if (s->GetTipo() == type)
            return true;
    return false;
}

// Only records the wish, in the coil's selection mode 3 with the row count as its value; nothing
// is calculated until recompute. With firstOnly the search ends at the first real coil of the
// type, and a section of that type which is not a CBatteriaSect does not count as one.
void CDlgSelAhuStd::setRequestedRows(int type, double rows, bool firstOnly)
{
    for (CBaseSect *s : m_unit->Sezioni()) {
        if (s->GetTipo() != type)
            continue;
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            coil->TipoPotenza = 3;
            coil->ValoreSelezione = rows;
            if (firstOnly)
                return;
        }
    }
}

// The sections recompute as their pages do on the program's recalculation
// hint, then the unit is priced.
void CDlgSelAhuStd::recompute(Currency *price)
{
    // ApplySize leaves this switched off, so it must be on again before the views are told to
    // update.
    COffer::s_viewUpdates = true;
    m_unit->UpdateViews(false, 0, 1);
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 1044);
    // Collecting is switched on just for the pricing and then put back as it was. The list is
    // emptied afterwards, so messages from dozens of trials do not pile up on the unit.
    const bool collecting = m_unit->m_bCollectMessages;
    m_unit->m_bCollectMessages = true;
    const Currency p = m_unit->GetPrice(false);
    m_unit->m_bCollectMessages = collecting;
    m_unit->m_priceMessages.clear();
    // OnOK passes null, as it wants the sections recomputed and has no use for the price.
    if (price)
        *price = p;
}

// Starts from an empty grid and leaves it empty when there is no unit, the unit is not a standard
// one, its flow is zero or less, or the size query cannot run. Each listed row is a snapshot of
// results; the unit itself moves on to the next combination.
void CDlgSelAhuStd::FillGrid()
{
    m_grid->setRowCount(0);
    if (!m_unit || m_unit->m_bStandard == 0)
        return;
    // Both guards live until the function returns, so each continue and early return below is
    // covered.
    FillingFlag filling(s_filling);
    FillingFlag applying(s_applying);
    const int q = m_unit->GetPortataAt(99);
    if (q <= 0)
        return;
    const QString connection = qv::wizard::machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return;
    QSqlQuery sizes(QSqlDatabase::database(connection));
    if (!sizes.prepare(qv::sqlFor(sizes, QString::fromLatin1(kSizeColumns)
                                             + QStringLiteral("WHERE IDSERIE = ? OR IDSERIE = -1 ORDER BY NUMEROMACCHINA, B1, H1"))))
        return;
    sizes.addBindValue(int(m_unit->SERIEMAC));
    if (!sizes.exec())
        return;
    // All sizes are copied out before the loop, because the loop runs the coil queries on the same
    // connection and changes the unit as it goes.
    QList<QSqlRecord> records;
    while (sizes.next())
        records.append(sizes.record());
    if (records.isEmpty()) {
        AfxMessageBox(text(3100163, "There are no available size for this range of units"));
        return;
    }
    const bool templateSerie = m_unit->GetSerieTemplateKind(m_unit->SERIEMAC, false);
    // Code 2 needs both conditions; with either one missing the coils of price code 1 are offered,
    // next to those with price 0.
    const int priceCode = m_unit->MODULARE == 1 && m_unit->TIPOBATTERIA == 40 ? 2 : 1;

    for (const QSqlRecord &size : records) {
        const int id = size.value(0).toInt();
        // For these series H1 and B1 hold the lowest and highest flow, both included: with 2000
        // and 3000 a flow of 2500 or 3000 stays, 3001 is passed over. Other series skip the flow
        // and pressure tests and try every size.
        if (templateSerie) {
            if (!(size.value(7).toInt() <= q && q <= size.value(8).toInt()))
                continue;
            // Set before the pressure check, so that the unit carries the extra values of the size
            // being checked and not those of the one before. ApplySize writes them again for the
            // sizes that pass.
            m_unit->EXTRAINFOMAC1 = size.value(10).toDouble();
            m_unit->EXTRAINFOMAC2 = size.value(11).toDouble();
            m_unit->EXTRAINFOMAC3 = size.value(12).toDouble();
            m_unit->EXTRAINFOMAC4 = size.value(13).toDouble();
            if (!m_unit->CheckAvailablePressure(m_unit->m_pressStaticaMandata, q, id))
                continue;
        }
        QList<int> cooling;
        // A size without cooling rows is reported and skipped, and the next one is tried. The box
        // does reach the user, as the silent handler is in place only during the trial itself.
        if (!coilRows(3, id, priceCode, cooling) || cooling.isEmpty()) {
            AfxMessageBox(QStringLiteral("Imposibile trovare batterie PRADEL associate."));
            continue;
        }
        // Each cooling row count is paired with each heating one: cooling 3, 4 and heating 1, 2
        // give the trials 3/1, 3/2, 4/1 and 4/2.
        for (int r : cooling) {
            setRequestedRows(3, r, true);
            QList<int> heating;
            if (!coilRows(4, id, priceCode, heating) || heating.isEmpty()) {
                AfxMessageBox(QStringLiteral("Imposibile trovare batterie in riscaldamento PRADEL associate."));
                continue;
            }
            for (int h : heating) {
                setRequestedRows(4, h, false);
                // The sections' pages keep their warnings to themselves while
                // the grid fills (a combination they cannot calculate is not
                // priced, so it is not listed); each box gets its default answer.
                const qv::MessageBoxHandler previous = qv::setMessageBoxHandler(
                    [](const qv::MessageBoxRequest &box) { return qv::messageBoxDefaultAnswer(box.flags); });
                // The order matters: rows are already requested, then the size is loaded, then
                // everything is calculated and priced. The former message handler returns only
                // after that, so an early exit added in between would have to restore it as well.
                ApplySize(size);
                Currency price;
                recompute(&price);
                qv::setMessageBoxHandler(previous);

                // The results of the calculated sections.
                double coolRows = -1, coolDp = -2, coolKw = -1, coolSens = -1, coolT = -1, coolH = -1;
                // Starting values for sections that are absent or not calculated. They are set
                // anew for each combination, so no result carries over from the previous row.
                double heatRows = -1, heatDp = 0, heatKw = -1, heatT = -1, heatH = -1;
                double elecKw = -1, elecT = -1, elecH = -1;
                double fanPower = -1, sound1 = -1, sound2 = -1, fanValue = -1;
                bool heatValues = false;
                // Each coil kind's warning: a warning code of its section's result.
                bool coolWarning = false, heatWarning = false, elecWarning = false;
                for (CBaseSect *s : m_unit->Sezioni()) {
                    // Results of a section that did not calculate may belong to an earlier trial
                    // and are not read.
                    if (!s->IsCalcolata())
                        continue;
                    const int type = s->GetTipo();
                    auto *coil = dynamic_cast<CBatteriaSect *>(s);
                    // Where several sections qualify, the last one in unit order fills the cooling
                    // columns. With TIPOBATTMACFREDDA 51 a coil of type 4 is shown there too,
                    // which is why OnOK takes its rows from the cooling column.
                    if (coil && (type == 1 || type == 3 || (type == 4 && m_unit->TIPOBATTMACFREDDA == 51))) {
                        coolRows = coil->Ranghi;
                        coolDp = coil->DpLiq;
                        // Dividing by 860 gives the kW of the column header: 8600 becomes 10. The
                        // sensible part is that figure times RappST, so 10 with 0.75 gives 7.5.
                        coolKw = coil->Potenza / 860.0;
                        coolSens = coolKw * coil->RappST;
                        coolT = coil->Tgout;
                        coolH = coil->Umgout;
                        coolWarning = coil->m_nAvviso != 0;
                        // One coil does both jobs here: the fields ending in VER hold its heating
                        // results, and the rows are the same for both.
                        if (type == 3 && m_unit->TIPOBATTERIA == 20) {
                            heatValues = true;
                            heatKw = coil->POTENZAVER / 860.0;
                            heatT = coil->TGOUTVER;
                            heatH = coil->UMGOUTVER;
                            heatDp = coil->DpLiqVer;
                            heatRows = coil->Ranghi;
                        }
                    }
                    // A separate heating coil. It is not an else branch, so with TIPOBATTMACFREDDA
                    // 51 the same coil fills both the cooling and the heating columns.
                    if (coil && type == 4 && m_unit->TIPOBATTERIA == 40) {
                        heatValues = true;
                        heatDp = coil->DpLiq;
                        heatKw = coil->Potenza / 860.0;
                        heatT = coil->Tgout;
                        heatH = coil->Umgout;
                        heatRows = coil->Ranghi;
                        heatWarning = coil->m_nAvviso != 0;
                    }
                    if (type == 5)
                        if (auto *e = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                            elecKw = e->potenza;
                            elecT = e->Tgout;
                            elecH = e->Umgout;
                            elecWarning = e->m_nAvviso != 0;
                        }
                    // The cast goes to an interface the fan section implements besides its section
                    // class; a section of this type without it leaves the fan values at -1.
                    if (type == 21)
                        if (auto *fan = dynamic_cast<qv::FanEnergyValues *>(s)) {
                            fanPower = fan->AbsorbedPower();
                            sound1 = fan->SoundValue(0);
                            sound2 = fan->SoundValue(1);
                            // The fan's efficiency, as its page shows it under the same header.
                            if (const auto *vent = dynamic_cast<const CVentMandata *>(s))
                                fanValue = vent->DATIVENT.rendTotale;
                        }
                }
                // A negative price marks a combination that could not be priced. Zero passes and
                // is listed.
                if (price.toDouble() < 0)
                    continue;
                const int row = m_grid->rowCount();
                m_grid->insertRow(row);
                // The grid takes ownership of each item. Names are aligned left, figures right.
                auto put = [this, row](int col, const QString &value) {
                    auto *item = new QTableWidgetItem(value);
                    item->setTextAlignment(col == ColName ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                    m_grid->setItem(row, col, item);
                };
                put(ColX, QString());
                put(ColName, m_unit->NOMESERIEMAC + size.value(2).toString());
                // OnOK reads this text back as a number.
                put(ColPrice, number(price.toDouble(), 2));
                put(ColCoolRows, number(coolRows, 0));
                put(ColCoolDp, number(coolDp, 1));
                put(ColCoolKw, number(coolKw, 2));
                put(ColCoolSensible, number(coolSens, 2));
                put(ColCoolTout, number(coolT, 1));
                put(ColCoolHout, number(coolH, 1));
                put(ColFanPower, number(fanPower, 2));
                put(ColFanValue, number(fanValue, 1));
                put(ColFanSound1, number(sound1, 1));
                put(ColFanSound2, number(sound2, 1));
                // The id from column 0 of the size query, by which OnOK finds the size again.
                put(ColSize, QString::number(id));
                put(ColWarning, coolWarning || heatWarning || elecWarning ? QStringLiteral("1") : QStringLiteral("0"));
                if (heatValues) {
                    put(ColHeatRows, number(heatRows, 0));
                    put(ColHeatDp, number(heatDp, 1));
                    put(ColHeatKw, number(heatKw, 2));
                    put(ColHeatTout, number(heatT, 1));
                    put(ColHeatHout, number(heatH, 1));
                } else {
                    // Deliberately not a number: OnOK fails to convert it and so leaves the
                    // heating coil's rows alone.
                    for (int c = ColHeatRows; c <= ColHeatHout; ++c)
                        put(c, QStringLiteral("//"));
                }
                put(ColElecKw, number(elecKw, 2));
                put(ColElecTout, number(elecT, 1));
                put(ColElecHout, number(elecH, 1));
                // The columns of a coil whose result carries a warning.
                const auto mark = [this, row](int first, int last) {
                    // Runs after the cells are filled, as it can only mark items that exist. The
                    // role lets other code recognise the warning without comparing colours.
                    for (int c = first; c <= last; ++c)
                        if (QTableWidgetItem *item = m_grid->item(row, c)) {
                            item->setData(WarningRole, true);
                            item->setForeground(QColor(128, 0, 0));
                            item->setBackground(QColor(255, 224, 224));
                        }
                };
                if (coolWarning)
                    mark(ColCoolRows, ColCoolHout);
                if (heatWarning)
                    mark(ColHeatRows, ColHeatHout);
                if (elecWarning)
                    mark(ColElecKw, ColElecHout);
            }
        }
    }
}

// Expects a record with the columns of kSizeColumns and a unit that is not null. It loads data and
// dimensions but does not price; the caller finishes the job by switching view updates on and
// recalculating.
void CDlgSelAhuStd::ApplySize(const QSqlRecord &size)
{
    COffer &u = *m_unit;
    const QString designation = u.NOMESERIEMAC + size.value(2).toString();
    const int id = size.value(0).toInt();
    const int hm = size.value(3).toInt(), bm = size.value(4).toInt(), face = size.value(5).toInt();
    u.EXTRAINFOMAC1 = size.value(10).toDouble();
    u.EXTRAINFOMAC2 = size.value(11).toDouble();
    u.EXTRAINFOMAC3 = size.value(12).toDouble();
    u.EXTRAINFOMAC4 = size.value(13).toDouble();
    // The same addition goes on both dimensions: a width of 1000 with t at 100 gives 1100. These
    // are provisional and replaced further down.
    const int t = u.GetPanelThickness2x(0);
    u.m_baseMm = bm + t;
    u.m_altezzaMm = hm + t;
    // Read before the machine data are set and written back right after, so the unit keeps its
    // supply flow through the change of size.
    const int q = u.GetPortataAt(99);
    // Air speed through a square face of the given side in mm: 3600 m³/h through 1000 mm is 3600 /
    // 1 m² / 3600 = 1 m/s. A side of zero gives 0 instead of a division by zero.
    const double v = face > 0 ? q / (double(face) * face / 1000000.0) / 3600.0 : 0.0;
    qv::wizard::SetDatiMacchina(u, true, designation, v, hm, bm, id, face, face, -1);
    u.SetPortataAt(q, 99);
    u.Portatarip = 0;
    u.IDMacchina = size.value(1).toInt();
    u.m_tempoImballo = size.value(16).toDouble();
    u.LoadPannelliComb();
    // The base and the connection side are the unit's own choices. They are set aside because the
    // catalogue load could replace them, and put back straight after it.
    const int basamento = u.Basamento;
    const int attacchi = u.latoattacchi;
    u.LoadCatalogueUnit(id, true, qint16(u.TIPOBATTERIA));
    u.Basamento = basamento;
    u.latoattacchi = attacchi;
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 32);
    // Off while the new size is passed on to the views; recompute and OnCancel switch it on again.
    COffer::s_viewUpdates = false;
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 3);
    u.SetMacchina(u.IDMacchina, 99, 99);
    u.m_altitudineCalc = u.ALTITUDINE;
    // Taken from the unit once SetMacchina has run, in place of the sums made at the top, and
    // before length and height are worked out.
    u.m_baseMm = u.Base;
    u.m_altezzaMm = u.Altezza;
    u.CalcLunghezzaMacchina();
    u.CalcAltezzaMacchina();
    if (m_doc) {
        CHintObj hint;
        hint.value = 2;
        m_doc->UpdateAllViews(nullptr, 4, &hint);
        m_doc->UpdateAllViews(nullptr, 1060);
    }
}

// Gives two answers: the return value says whether a row was found, opened whether the query ran
// at all. With opened true and false returned, the size is simply not in the series. The row is
// written only on success.
bool CDlgSelAhuStd::readSize(int idMacchina, QSqlRecord &row, bool &opened)
{
    opened = false;
    const QString connection = qv::wizard::machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return false;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, QString::fromLatin1(kSizeColumns)
                                     + QStringLiteral("WHERE IDSERIE = ? and IDMAcchina = ? ORDER BY NUMEROMACCHINA, B1, H1"))))
        return false;
    q.addBindValue(int(m_unit->SERIEMAC));
    q.addBindValue(idMacchina);
    if (!q.exec())
        return false;
    opened = true;
    if (!q.next())
        return false;
    row = q.record();
    return true;
}

// The unit still holds the last combination tried, not the chosen one, so the chosen one is built
// again from the cells of its row. Each return before accept leaves the dialog open.
void CDlgSelAhuStd::OnOK()
{
    const QList<QTableWidgetItem *> chosen = m_grid->selectedItems();
    if (chosen.isEmpty()) {
        AfxMessageBox(text(80930, "Selezionare una riga"));
        return;
    }
    const int row = chosen.first()->row();
    // A cell without an item reads as empty text, which converts to 0.
    auto cell = [this, row](int c) { return m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString(); };
    if (cell(ColPrice).toDouble() < 0) {
        AfxMessageBox(text(80940, "Prezzo non disponibile per la riga scelta"));
        return;
    }
    if (m_unit->GetPortataAt(99) <= 0)
        return;
    const int id = cell(ColSize).toInt();
    QSqlRecord size;
    bool opened = false;
    if (!readSize(id, size, opened)) {
        // Only a size that is really absent gets the message; a query that could not run ends
        // without one.
        if (opened)
            AfxMessageBox(text(80950, "Grandezza non trovata"));
        return;
    }
    setRequestedRows(3, cell(ColCoolRows).toDouble(), true);
    // Rows come from the column in which the type 4 coil was listed. The text "//" is not numeric,
    // and no heating rows are requested then.
    const QString heating = m_unit->TIPOBATTMACFREDDA == 51 ? cell(ColCoolRows) : cell(ColHeatRows);
    bool numeric = false;
    const double h = heating.toDouble(&numeric);
    if (numeric)
        setRequestedRows(4, h, true);
    m_unit->LoadCoefficientiPressione(id);
    ApplySize(size);
    // Asked for rows in which any coil had a warning. Any answer but Yes keeps the dialog open for
    // another choice.
    if (cell(ColWarning) == QLatin1String("1")
        && AfxMessageBox(text(80951, "La combinazione ha delle segnalazioni. Continuare?"), MB_YESNO) != IDYES)
        return;
    {
        // The inner block ends the flag's life before accept closes the dialog.
        FillingFlag applying(s_applying);
        recompute(nullptr);
    }
    accept();
}

// Escape and the window's close button arrive here as well, since reject is overridden to call it.
// For that reason the base class version is called by name below; a plain reject() would call this
// function again without end.
void CDlgSelAhuStd::OnCancel()
{
    setRequestedRows(3, m_initialCooling, true);
    // Only this type has a heating coil with rows of its own; for type 20 the cooling rows already
    // cover both.
    if (m_unit->TIPOBATTERIA == 40)
        setRequestedRows(4, m_initialHeating, true);
    QSqlRecord size;
    bool opened = false;
    if (!readSize(m_initialSize, size, opened)) {
        QDialog::reject();
        return;
    }
    m_unit->LoadCoefficientiPressione(m_initialSize);
    {
        FillingFlag applying(s_applying);
        ApplySize(size);
        // Same steps as recompute but without pricing, as no price is shown any more.
        COffer::s_viewUpdates = true;
        m_unit->UpdateViews(false, 0, 1);
        if (m_doc)
            m_doc->UpdateAllViews(nullptr, 1044);
    }
    QDialog::reject();
}
