// The size list of the size page, the row choice, the dimension fields and
// the OK, leave and cancel steps.

#include "wizard/SelAHUDlgPage1.h"
#include "core/SqlDialect.h"

#include "app/CTADoc.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QColor>

#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QSqlDatabase>
#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <cmath>

using namespace qv::wizard;

namespace {

// Face velocity in m/s from a flow in m³/h and a passage in mm: 3600 m³/h through 1000 x 500 mm is
// 3600 / 0.5 / 3600 = 2 m/s. A side of zero or less gives 0, which the callers treat as "no
// velocity" instead of dividing by zero.
double velocityOf(double q, double hMm, double wMm)
{
    if (hMm <= 0 || wMm <= 0)
        return 0;
    return q / (hMm / 1000.0 * wMm / 1000.0) / 3600.0;
}

// Missing list, text that is no number and the kNoColumnValue marker all come back as 0, so the
// size sums below can add a panel or profile allowance without testing it first.
double columnNumber(const CDAOCombo *c, int ordinal)
{
    if (!c)
        return 0;
    const QVariant v = c->GetColumnValue(ordinal);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d != qv::kNoColumnValue ? d : 0;
}

// Cuts towards zero and does not round: 1090.9 becomes 1090. Sizes worked out in different methods
// match because they cut the same way.
int truncInt(double v)
{
    return int(std::trunc(v));
}

} // namespace

// A row outside the list gives an empty name, so a caller may pass -1 when nothing is chosen.
QString CSelAHUDlgPage1::sizeRowName(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].name : QString();
}

double CSelAHUDlgPage1::sizeRowVelocity(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].velocity : 0;
}

// ===========================================================================
// Size list
// ===========================================================================

void CSelAHUDlgPage1::RefreshSizeList()
{
    // RebuildSizeList returns at once without a positive flow and leaves the old rows in place, so
    // the list has to be emptied here when the flow is cleared.
    if (m_portata > 0) {
        RebuildSizeList();
        return;
    }
    m_rows.clear();
    m_checked.clear();
    m_currentRow = -1;
    renderGrid();
}

// Reads the sizes of the series in rising order and slides them through a window of five rows:
// each accepted size pushes the others up one row and enters at the bottom. Reading stops soon
// after the velocity falls below the maximum, so the window ends up around the first suitable
// size. The checked position is then restored and its dimensions are applied through
// OnSizeRowChecked.
void CSelAHUDlgPage1::RebuildSizeList()
{
    const int q = m_portata;
    if (q <= 0)
        return;
    const int serie = selectedSerie();
    const QString connection = machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return;
    QSqlQuery query(QSqlDatabase::database(connection));
    if (!query.prepare(qv::sqlFor(query, QStringLiteral(
            "SELECT IDMAcchina,NumeroMacchina,Sigla,HMacchina,BMacchina,IDTelaio,IDVentilatore,H1,B1,Profbase,"
            "moltmin1, percmin1, moltmin2,percmin2, NFILTRIMEZZI,NFILTRIINTERI,TEMPOIMBALLO,IDSERIE FROM MACCHINE "
            "WHERE IDSERIE = ? OR IDSERIE = -1 ORDER BY NUMEROMACCHINA, B1, H1"))))
        return;
    query.addBindValue(serie);
    if (!query.exec())
        return;
    // The whole answer is read before the old rows are dropped, so a series without sizes is
    // noticed while the previous list still stands.
    QList<QSqlRecord> records;
    while (query.next())
        records.append(query.record());
    if (records.isEmpty()) {
        AfxMessageBox(text(3100163, QStringLiteral("There are no available size for this range of units")));
        renderGrid();
        return;
    }

    // What is remembered is the position in the list, not the size. After the rebuild the same
    // position is checked again, whatever size now stands there.
    int remembered = -1;
    for (int r = 0; r < m_checked.size(); ++r) {
        if (m_checked[r]) {
            remembered = r;
            break;
        }
    }
    // Five empty rows to start with. m_rows and m_checked must keep the same length, because both
    // are indexed by the grid row.
    m_rows = QList<SizeRow>(5);
    m_checked = QList<bool>(5, false);
    m_currentRow = -1;

    // For a template series columns 2 to 20 are all hidden, leaving the check and the name. Other
    // series also show the velocity (2) and the outer height and width (12 and 13).
    const bool templateSerie = LoadSerieTemplate(*m_unit, serie);
    for (int c = 2; c < 21; ++c)
        m_grid->setColumnHidden(c, templateSerie || (c != 2 && c != 12 && c != 13));

    const bool catalogue = isCatalogueSerie();
    // The name prefix comes from the series. Where the series has none, or holds the no-value
    // marker, the text chosen in list 1042 stands in for it.
    QString prefix = serieColumn(13).toString();
    if (prefix.isEmpty() || serieColumn(13).toDouble() == qv::kNoColumnValue)
        prefix = combo(1042)->GetCurSelText();
    QString suffix = serieColumn(7).toString();
    if (serieColumn(7).toDouble() == qv::kNoColumnValue)
        suffix.clear();
    const QVariant fixedDims = serieColumn(12);
    const double t2 = m_unit->GetPanelThickness2x(0);
    CDAOCombo *panel = combo(1015);
    CDAOCombo *profile = combo(1014);

    // Counts down the sizes below the maximum velocity. With a maximum of 2.5 and velocities 4.0,
    // 3.1, 2.4, 2.0, 1.7 and 1.5, the counter goes to 1 at 2.4, to 0 at 2.0, and 1.7 ends the
    // loop. The window then holds 4.0 to 1.7, and 1.5 is not read.
    int counter = 2;
    int n = 0;
    for (const QSqlRecord &rec : records) {
        ++n;
        // The fields are read by position, so these numbers follow the order of the SELECT above.
        // A new column belongs at its end, or every index here has to move with it.
        const int h1 = rec.value(7).toInt();
        const int b1 = rec.value(8).toInt();
        double v = velocityOf(q, h1, b1);
        const std::array<double, 4> molt{rec.value(10).toDouble(), rec.value(11).toDouble(), rec.value(12).toDouble(),
                                         rec.value(13).toDouble()};
        if (templateSerie) {
            // Catalogue sizes keep their flow range in H1 and B1.
            if (!(h1 <= q && q <= b1))
                continue;
            if (catalogue) {
                // The pressure check receives the unit, so the candidate's four values are put on
                // it before the call. They stay there from the last candidate tried until OnOK
                // writes those of the chosen row.
                m_unit->EXTRAINFOMAC1 = molt[0];
                m_unit->EXTRAINFOMAC2 = molt[1];
                m_unit->EXTRAINFOMAC3 = molt[2];
                m_unit->EXTRAINFOMAC4 = molt[3];
                if (!catalogueServices().checkAvailablePressure(*m_unit, m_pressMandata, q, serie,
                                                                rec.value(0).toInt()))
                    continue;
            }
            // For a template series the IDTELAIO column serves as the side in mm of a square face.
            // This replaces the velocity worked out above, where H1 and B1 were flow limits and
            // not lengths.
            const int frame = rec.value(5).toInt();
            v = velocityOf(q, frame, frame);
        }
        // Makes room at the bottom. Once more than five sizes have been accepted, the smallest one
        // drops out at the top.
        for (int r = 1; r < 5; ++r)
            m_rows[r - 1] = m_rows[r];
        SizeRow &row = m_rows[4];
        row.name = prefix + rec.value(2).toString() + suffix;
        if (serie == 8)
            row.name += combo(1210)->GetCurSelData() == 1 ? QStringLiteral("-P ") : QStringLiteral("-S ");
        row.velocity = v;
        // The id is the IDMAcchina column and the number is NumeroMacchina. OnOK stores them in
        // unit fields whose names run the other way round, so check which one is meant before
        // using either.
        row.id = rec.value(0).toInt();
        row.hm = rec.value(3).toInt();
        row.bm = rec.value(4).toInt();
        row.number = rec.value(1).toInt();
        row.h1 = h1;
        row.b1 = b1;
        if (templateSerie) {
            // The flow range is not a passage: a catalogue size passes its
            // air through its square coil face.
            row.h1 = row.b1 = rec.value(5).toInt();
        }
        row.halfCells = rec.value(14).toInt();
        row.fullCells = rec.value(15).toInt();
        row.packing = rec.value(16).toDouble();
        // Outer size as shown and edited: casing, panel thickness term, then the panel and profile
        // allowances. 1000 + 50 + 0 + 40 gives 1090. smallestOuter builds its limits from the same
        // sum and OnOK takes the allowances off again, so a change here has to be made there too.
        row.outerH = truncInt(row.hm + t2 + columnNumber(panel, 15) + columnNumber(profile, 11));
        row.outerW = truncInt(row.bm + t2 + columnNumber(panel, 14) + columnNumber(profile, 10));
        // Taken over the bare casing HMacchina x BMacchina, without the panel and profile
        // allowances in outerH and outerW.
        row.velocityOuter = velocityOf(q, row.hm, row.bm);
        row.fixedDims = fixedDims;
        row.molt = molt;

        // The first two records read do not count, even when they are already below the maximum.
        // With no maximum typed (0) the condition is not met, the loop runs to the end and the
        // last five accepted sizes remain.
        if (m_maxVel > v && n > 2) {
            if (counter == 0)
                break;
            --counter;
        }
    }

    // drop the empty rows
    int empty = 0;
    // Sizes enter from the bottom, so unused rows lie at the top. With two accepted sizes rows 0
    // to 2 are empty, three shifts follow and two rows remain. The last row is left out of the
    // count and is tested on its own below, which covers the case where nothing was accepted.
    for (int r = 0; r + 1 < m_rows.size(); ++r)
        if (m_rows[r].isEmpty())
            ++empty;
    for (int i = 0; i < empty; ++i) {
        for (int r = 1; r < m_rows.size(); ++r)
            m_rows[r - 1] = m_rows[r];
        m_rows.removeLast();
        m_checked.removeLast();
    }
    if (m_rows.size() == 1 && m_rows[0].isEmpty()) {
        m_rows.clear();
        m_checked.clear();
    }

    // The code 99 goes with the supply flow and -1 with the return flow, here and in OnOK and
    // OnCancel.
    m_unit->SetPortataAt(q, 99);
    renderGrid();

    if (remembered >= 0 && !m_rows.isEmpty()) {
        // A shorter list moves the check to its last row: position 4 remembered with three rows
        // left becomes row 2.
        const int r = remembered < m_rows.size() ? remembered : int(m_rows.size()) - 1;
        m_checked[r] = true;
        m_currentRow = r;
        renderGrid();
        // Mode 1 and not -9, because the check and the current row have just been set and drawn.
        // The call is needed to bring the dimensions of the new row into the fields.
        OnSizeRowChecked(r, 1);
    }
    if (m_rows.isEmpty())
        AfxMessageBox(text(3000932, QStringLiteral("No size fits the air flow.")));
}

// Draws the whole grid again from m_rows, m_checked and m_currentRow. The grid is a picture of
// these three, so a change is made in them first and then drawn. setItem deletes the item it
// replaces, so pointers to cells do not outlive a call.
void CSelAHUDlgPage1::renderGrid()
{
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const SizeRow &row = m_rows[r];
        auto set = [this, r](int c, const QString &t) {
            auto *item = new QTableWidgetItem(t);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(r, c, item);
        };
        auto *check = new QTableWidgetItem;
        // Without the user-checkable flag a click does not toggle the box itself. The change goes
        // through onGridClicked, which keeps a single row checked.
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(r < m_checked.size() && m_checked[r] ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(r, 0, check);
        set(1, row.name);
        // a size without passage area has no velocity to show
        set(2, row.isEmpty() || row.velocity <= 0 ? QString() : QString::number(row.velocity, 'f', 2));
        // The list keeps two smaller sizes before the first that meets the
        // maximum velocity typed; their velocity says that they pass it.
        if (!row.isEmpty() && m_maxVel > 0 && row.velocity > m_maxVel) {
            // The cell exists because column 2 was set just above. Moving this block before that
            // line would find no item, or the one of the previous drawing.
            QTableWidgetItem *velocity = m_grid->item(r, 2);
            velocity->setForeground(QColor(192, 0, 0));
            velocity->setToolTip(text(3000942, QStringLiteral("Velocità oltre la massima indicata (V1) m/s"))
                                     .replace(QStringLiteral("(V1)"), QString::number(m_maxVel, 'f', 2)));
            // Marks the cell as over the limit in its data too, so that this can be read without
            // comparing colours.
            velocity->setData(Qt::UserRole, true);
        }
        set(3, row.isEmpty() ? QString() : QString::number(row.id));
        set(4, row.isEmpty() ? QString() : QString::number(row.hm));
        set(5, row.isEmpty() ? QString() : QString::number(row.bm));
        set(6, row.isEmpty() ? QString() : QString::number(row.number));
        set(7, row.isEmpty() ? QString() : QString::number(row.h1));
        set(8, row.isEmpty() ? QString() : QString::number(row.b1));
        set(9, row.isEmpty() ? QString() : QString::number(row.halfCells));
        set(10, row.isEmpty() ? QString() : QString::number(row.fullCells));
        set(11, row.isEmpty() ? QString() : QString::number(row.packing));
        set(12, row.isEmpty() ? QString() : QString::number(row.outerH));
        set(13, row.isEmpty() ? QString() : QString::number(row.outerW));
        set(14, QString());
        set(15, row.isEmpty() || row.velocityOuter <= 0 ? QString() : QString::number(row.velocityOuter, 'f', 2));
        set(16, row.fixedDims.toString());
        for (int i = 0; i < 4; ++i)
            set(17 + i, row.isEmpty() ? QString() : QString::number(row.molt[size_t(i)]));
    }
    if (m_currentRow >= 0 && m_currentRow < m_grid->rowCount())
        m_grid->setCurrentCell(m_currentRow, 1);
}

// Clicks on the check or the name choose the size. Clicks on the other columns are ignored.
void CSelAHUDlgPage1::onGridClicked(int row, int column)
{
    if (column > 1 || row < 0 || row >= m_rows.size())
        return;
    m_currentRow = row;
    OnSizeRowChecked(row, -9);
}

// Brings the chosen size into the dimension fields and refills the lists that depend on it. Mode
// -9 is the click: the given row becomes the one checked row. In other modes the row argument is
// not used and the work is done on m_currentRow. Returns 0 when there is no valid current row, 1
// otherwise.
int CSelAHUDlgPage1::OnSizeRowChecked(int row, int mode)
{
    if (mode == -9) {
        m_currentRow = row;
        for (int r = 0; r < m_checked.size(); ++r)
            m_checked[r] = r == row;
        renderGrid();
    }
    if (m_currentRow < 0 || m_currentRow >= m_rows.size())
        return 0;
    const SizeRow r = m_rows[m_currentRow];
    m_h1 = r.h1;
    m_b1 = r.b1;
    m_h = r.outerH;
    m_w = r.outerW;
    // The return part starts with the same outer size as the supply part. OnOK reads the
    // difference in height as the reduction of the return passage, so it is 0 until one of them is
    // changed.
    m_h2 = m_h;
    m_w2 = m_w;
    if (option("ALTEZZARIPDACOMBO") == 1)
        fillReturnHeightList(m_currentRow);
    const int serie = selectedSerie();
    // With FIANCO set, standard units of series 8 and 9 exchange outer height and width, while the
    // passage stays as listed. smallestOuter makes the same exchange, so the lower limits fit the
    // fields.
    if (m_unit->m_bStandard == 1 && (serie == 8 || serie == 9) && m_unit->FIANCO) {
        m_h = r.outerW;
        m_w = r.outerH;
        m_h2 = m_h;
        m_w2 = m_w;
    }
    // Taken after the exchange. These two keep the listed outer size while later edits of the
    // fields change m_h and m_w, and OnOK may write them to ALTEZZA2 and BASE2.
    m_height2 = m_h;
    m_width2 = m_w;
    m_molt = r.molt;
    m_unit->FUORITUTTO = check(1139)->isChecked() ? 1 : 0;
    // X and Y are what the casing has beyond the passage: an outer width of 1090 and a B1 of 800
    // give an X of 290. The edit methods below keep this relation whichever of the three values is
    // typed.
    m_x = m_w - m_b1;
    m_y = m_h - m_h1;
    m_velocita = velocityOf(m_portata, m_h1, m_b1);
    // The new values must be in the controls before ApplyOverallRules, which begins by reading the
    // controls back and would otherwise bring the old ones in again.
    UpdateData(false);

    if (m_comboRefresh) {
        // Size number and series are put on the unit while the lists are refilled. The series goes
        // back afterwards, since OnOK is the step that applies it, but the number stays:
        // OnKillActive looks at it to see whether a size was chosen.
        m_unit->IDMacchina = r.number;
        const int prevProfile = m_unit->Serie;
        const int prevPanel = m_unit->SpessorePannelli;
        const int serieKeep = m_unit->SERIEMAC;
        m_unit->SERIEMAC = qint16(serie);
        RefillProfileList();
        // Keeps the previous profile if the refilled list still offers it, and otherwise takes the
        // first entry so that the allowances come from a real row.
        combo(1014)->SelectByData(prevProfile);
        if (combo(1014)->currentIndex() < 0 && combo(1014)->count() > 0)
            combo(1014)->setCurrentIndex(0);
        RefillPanelList();
        CheckInnerMaterial();
        CheckOuterMaterial();
        RefillBaseList();
        m_unit->SERIEMAC = qint16(serieKeep);
        // The outer sizes in the list contain the panel and profile allowances, so another profile
        // or panel makes the list out of date and it is built again.
        if (combo(1014)->GetCurSelData() != prevProfile || combo(1015)->GetCurSelData() != prevPanel) {
            // RebuildSizeList calls this method again for the remembered row. With the flag off,
            // that inner call skips the refill block and the two methods cannot keep calling each
            // other.
            m_comboRefresh = false;
            UpdateData(true);
            RefreshSizeList();
            m_comboRefresh = true;
        }
    }
    ApplyOverallRules();
    return 1;
}

// Offers the heights of the casings that have the same BMacchina as the chosen row, from the
// series itself and from the sizes stored under series -1.
void CSelAHUDlgPage1::fillReturnHeightList(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    CDAOCombo *c = combo(1053);
    c->SetSession(machinesConnection(), 1, 2);
    const int bm = m_rows[row].bm;
    if (c->OpenQuery(QStringLiteral("SELECT IDMAcchina,Sigla,HMacchina FROM MACCHINE WHERE (IDSERIE = ? and BMacchina = ?) "
                                    "OR (IDSERIE = -1 and BMacchina = ?) ORDER BY NUMEROMACCHINA, B1, H1"),
                     {selectedSerie(), bm, bm}))
        c->Fill();
}

void CSelAHUDlgPage1::onReturnHeightPicked()
{
    // The third column is HMacchina in the query of fillReturnHeightList. No pick reads as 0 and
    // leaves the return height as it was.
    const double h = columnNumber(combo(1053), 3);
    if (h <= 0)
        return;
    UpdateData(true);
    m_h2 = truncInt(h + m_unit->GetPanelThickness2x(0) + columnNumber(combo(1015), 14) + columnNumber(combo(1014), 10));
    UpdateData(false);
}

// ===========================================================================
// Dimension fields
// ===========================================================================

void CSelAHUDlgPage1::onPassageWidthEdited()
{
    if (fieldEmpty(1238))
        return;
    UpdateData(true);
    // With fixed outer sizes X absorbs the change, otherwise the casing grows with it. Taking B1
    // from 800 to 900 at a width of 1090 and an X of 290 gives an X of 190 when fixed, and a width
    // of 1190 when not.
    if (m_unit->MISUREFISSATE)
        m_x = m_w - m_b1;
    else
        m_w = m_b1 + m_x;
    m_w2 = m_w;
    m_velocita = velocityOf(m_portata, m_h1, m_b1);
    UpdateData(false);
}

void CSelAHUDlgPage1::onPassageHeightEdited()
{
    if (fieldEmpty(1081))
        return;
    UpdateData(true);
    if (m_unit->MISUREFISSATE)
        m_y = m_h - m_h1;
    else
        m_h = m_h1 + m_y;
    m_h2 = m_h;
    const double a = coilAllowance();
    // If Y is smaller than the coil needs and the casing is higher than 300, the passage is cut
    // back to make room. With a height of 1000, an allowance of 230 and a step of 60, H1 is first
    // 770, then 12 x 60 = 720, and Y becomes 280.
    if (a > m_y && m_h > 300) {
        m_h1 = truncInt(m_h - a);
        const double step = option("STEPHBATT");
        if (step > 0)
            m_h1 = truncInt(m_h1 / step) * int(step);
        m_y = m_h - m_h1;
    }
    m_velocita = velocityOf(m_portata, m_h1, m_b1);
    UpdateData(false);
}

// A new outer width is held as typed. With FUORITUTTO set X is a constant 245 and the passage gets
// the rest, so 1200 gives a B1 of 955. Without it the passage stays and X takes the difference.
void CSelAHUDlgPage1::onOuterWidthEdited()
{
    if (fieldEmpty(1246))
        return;
    UpdateData(true);
    if (m_unit->FUORITUTTO) {
        m_x = 245;
        m_b1 = m_w - 245;
    } else {
        m_x = m_w - m_b1;
    }
    m_w2 = m_w;
    m_velocita = velocityOf(m_portata, m_h1, m_b1);
    UpdateData(false);
    ApplyOverallRules();
}

void CSelAHUDlgPage1::onOuterHeightEdited()
{
    if (fieldEmpty(1083))
        return;
    UpdateData(true);
    if (m_unit->FUORITUTTO) {
        // The coil allowance is rounded to the nearest ten before 80 is added: 134 gives 130 + 80
        // = 210. Unlike the width, Y therefore depends on the coil and not on one constant.
        m_y = 10 * int(RoundToDecimals(coilAllowance() / 10.0, 0)) + 80;
        m_h1 = m_h - m_y;
    } else {
        m_y = m_h - m_h1;
    }
    m_h2 = m_h;
    m_velocita = velocityOf(m_portata, m_h1, m_b1);
    UpdateData(false);
    ApplyOverallRules();
}

void CSelAHUDlgPage1::onXEdited()
{
    if (fieldEmpty(1243))
        return;
    UpdateData(true);
    // The typed X is kept. At a width of 1090 and a B1 of 800, an X of 300 gives a B1 of 790 when
    // the outer sizes are fixed, and a width of 1100 when they are not.
    if (m_unit->MISUREFISSATE)
        m_b1 = m_w - m_x;
    else
        m_w = m_x + m_b1;
    m_w2 = m_w;
    UpdateData(false);
}

void CSelAHUDlgPage1::onYEdited()
{
    if (fieldEmpty(1082))
        return;
    UpdateData(true);
    // The same rule for the height: the passage gives way when the outer sizes are fixed,
    // otherwise the casing does.
    if (m_unit->MISUREFISSATE)
        m_h1 = m_h - m_y;
    else
        m_h = m_y + m_h1;
    UpdateData(false);
}

void CSelAHUDlgPage1::onHeightStep(int sign)
{
    // A step of zero or less switches the height buttons off. The sign gives the direction.
    const double step = option("STEPH");
    if (step <= 0)
        return;
    UpdateData(true);
    // The casing never goes below the smallest size of the series.
    const int next = truncInt(m_h + sign * step);
    // The lower limit is tested on the way down, so a casing already below the smallest size can
    // still be stepped up. 32767 is the upper limit of CheckFields as well, and the largest value
    // that fits the qint16 fields OnOK fills.
    if (next > 32767 || (sign < 0 && next < std::max(1, smallestOuterHeight())))
        return;
    m_h = next;
    if (m_currentRow >= 0 && m_currentRow < m_rows.size()) {
        const double t = option("STEPHBATT");
        const int hs = m_rows[m_currentRow].outerH;
        const int h1s = m_rows[m_currentRow].h1;
        // A step of zero or less keeps the passage height off the step grid.
        if (t > 0) {
            // The passage is worked out from the listed size and not from its present value, so
            // rounding does not add up over many steps. Listed 1090 with an H1 of 800, now 1190
            // and a step of 60: d is 60, and 860 cut to the grid gives 840.
            const int d = truncInt((m_h - hs) / t) * int(t);
            m_h1 = truncInt(truncInt(d + h1s) / t) * int(t);
        } else {
            m_h1 = m_h - hs + h1s;
        }
    }
    // The new values have to be in the controls first, because onPassageHeightEdited reads them
    // from there before it settles Y, the coil room and the velocity.
    UpdateData(false);
    onPassageHeightEdited();
}

void CSelAHUDlgPage1::onWidthStep(int sign)
{
    const double step = option("STEPB");
    if (step <= 0)
        return;
    UpdateData(true);
    const int next = truncInt(m_w + sign * step);
    if (next > 32767 || (sign < 0 && next < std::max(1, smallestOuterWidth())))
        return;
    m_w = next;
    // Casing and passage move by the same step, so X stays as it is.
    m_b1 = truncInt(m_b1 + sign * step);
    UpdateData(false);
    onPassageWidthEdited();
}

// Decides which dimension fields can be typed. The order matters: the overall and fixed rules
// switch fields on and off first, and the MODDIMMAC option comes last, so that it overrules them.
void CSelAHUDlgPage1::ApplyOverallRules()
{
    UpdateData(true);
    if (m_unit->FUORITUTTO) {
        enableCtrl(1138, false);
        // Overall sizes imply fixed outer sizes. The flag is shown before ApplyFixedRules is
        // called, because that method reads the controls again. ApplyFixedRules then enables X and
        // Y, which is why the passage, X and Y are disabled after it and not before.
        m_unit->MISUREFISSATE = 1;
        UpdateData(false);
        ApplyFixedRules();
        for (int id : {1238, 1081, 1243, 1082})
            enableCtrl(id, false);
    } else {
        for (int id : {1138, 1238, 1081, 1243, 1082})
            enableCtrl(id, true);
        // When the SHOWDIMFISSE option is 0 the flag follows the chosen row, whose fixedDims value
        // comes from the series.
        if (m_currentRow >= 0 && m_currentRow < m_rows.size() && option("SHOWDIMFISSE") == 0)
            m_unit->MISUREFISSATE = m_rows[m_currentRow].fixedDims.toInt() != 0 ? 1 : 0;
        UpdateData(false);
    }
    // With MODDIMMAC at 0 the dimensions are not open to change: all eight controls are disabled,
    // including the two check boxes.
    if (option("MODDIMMAC") == 0)
        for (int id : {1246, 1083, 1238, 1081, 1243, 1082, 1138, 1139})
            enableCtrl(id, false);
}

void CSelAHUDlgPage1::ApplyFixedRules()
{
    UpdateData(true);
    // Outer sizes, X and Y can be typed while the outer sizes are fixed. The passage fields are
    // not touched here.
    for (int id : {1246, 1083, 1243, 1082})
        enableCtrl(id, m_unit->MISUREFISSATE != 0);
    if (option("MODDIMMAC") == 0)
        for (int id : {1246, 1083, 1238, 1081, 1243, 1082, 1138, 1139})
            enableCtrl(id, false);
}

// ===========================================================================
// Leave, cancel and OK
// ===========================================================================

bool CSelAHUDlgPage1::OnKillActive()
{
    // A negative number means that no size was chosen yet. OnSizeRowChecked stores the number of
    // the chosen row when it refills the lists.
    if (m_unit->IDMacchina < 0) {
        AfxMessageBox(text(400009, QStringLiteral("Select a size first.")));
        return false;
    }
    if (!CheckFields())
        return false;
    emit flowUnitChosen(flowUnitId());
    // For series 10 this value is already stored on leaving the page, before OnOK writes it again
    // from the same list.
    if (selectedSerie() == 10)
        m_unit->MODULARE = combo(1730)->GetCurSelData();
    return true;
}

// Puts back the unit fields saved in m_saved, because the page changes several of them while it is
// open and not just on OK. A field that newly gets written before OK has to be saved and restored
// here too.
void CSelAHUDlgPage1::OnCancel()
{
    if (!isCreated())
        return;
    COffer &u = *m_unit;
    u.IDMacchina = m_saved.IDMacchina;
    u.SpessorePannelli = qint16(m_saved.SpessorePannelli);
    u.Serie = qint16(m_saved.Serie);
    u.m_profilo0 = qint16(m_saved.profilo0);
    u.m_profilo2 = qint16(m_saved.profilo2);
    u.m_profilo5 = qint16(m_saved.profilo5);
    u.m_profilo7 = m_saved.profilo7;
    u.m_spessorePannello = qint16(m_saved.spessorePannello);
    u.SPESVITERIA = qint16(m_saved.SPESVITERIA);
    u.FUORITUTTO = m_saved.FUORITUTTO;
    u.MISUREFISSATE = m_saved.MISUREFISSATE;
    u.AUTOGIUNZIONE = m_saved.AUTOGIUNZIONE;
    u.FIANCO = m_saved.FIANCO;
    u.TIPOBATTERIA = m_saved.TIPOBATTERIA;
    u.TIPOBATTMACFREDDA = m_saved.TIPOBATTMACFREDDA;
    u.IMBALLAGGIO = m_saved.IMBALLAGGIO;
    u.m_autoIspezione = m_saved.autoIspezione;
    u.EUROVENT = m_saved.EUROVENT;
    u.FILTRIMEDI = m_saved.FILTRIMEDI;
    u.ECODESIGN = m_saved.ECODESIGN;
    u.SetPortataAt(m_saved.portata, 99);
    if (m_saved.portataRip != 0)
        u.SetPortataAt(m_saved.portataRip, -1);
}

// Applies the page to the unit. Everything that can refuse comes first: the chosen row, the field
// ranges, the sections the series excludes and the catalogue selection. After that the base height
// is brought within its limits, the choices are stored, and SetDatiMacchina is called for the
// supply and, with a return flow, for the return.
bool CSelAHUDlgPage1::OnOK()
{
    // Without a chosen size the wizard stays open with what was typed.
    if (m_currentRow < 0 || m_currentRow >= m_rows.size()) {
        AfxMessageBox(text(400009, QStringLiteral("Select a size first.")));
        return false;
    }
    if (!CheckFields())
        return false;
    COffer &u = *m_unit;
    UpdateData(true);
    // A copy and not a reference, because the row is needed until the end, after hints and
    // catalogue calls; a rebuilt list cannot change it.
    const SizeRow row = m_rows[m_currentRow];
    // Kept for the two refusals below, which come after the new series has been written to the
    // unit.
    const qint16 prevSerie = u.SERIEMAC;
    const QString prevNome = u.NOMESERIEMAC;
    const int serie = selectedSerie();
    u.SERIEMAC = qint16(serie);
    u.NOMESERIEMAC = serieColumn(2).toString();

    // the sections the series does not allow
    if (u.GetNumSezioni() > 0) {
        // If the query cannot be run the set stays empty and no section is refused.
        QSet<int> excluded;
        QSqlQuery q(QSqlDatabase::database(machinesConnection()));
        if (q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSEZIONE, IDSERIE FROM [SEZIONI PER SERIE] WHERE IDSERIE=?")))) {
            q.addBindValue(serie);
            if (q.exec())
                while (q.next())
                    excluded.insert(q.value(0).toInt());
        }
        if (!excluded.isEmpty()) {
            for (CBaseSect *s : u.Sezioni()) {
                if (s && excluded.contains(s->GetTipo())) {
                    const QString name =
                        s->m_strDescr.trimmed().isEmpty() ? CBaseSect::GetTypeName(s, 0) : s->m_strDescr;
                    QString message = QStringLiteral("Section '%1' not available for this type of unit !").arg(name);
                    AfxMessageBox(message);
                    // The unit keeps the series it had: nothing of the choice is applied.
                    u.SERIEMAC = prevSerie;
                    u.NOMESERIEMAC = prevNome;
                    return false;
                }
            }
        }
    }
    // Sent once the sections have passed, when the unit already carries the new series.
    if (serie != prevSerie)
        sendHint(m_doc, 31);

    // The unit's NumeroMacchina takes the row's id and IDMacchina, further down, takes the row's
    // number. Exchanging them would break the lookups that expect each value.
    u.NumeroMacchina = row.id;
    u.m_bTemplateBuilt = false;
    u.TIPOBATTERIA = combo(1044)->GetCurSelData();

    if (LoadSerieTemplate(u, serie)) {
        const int keptTemplate = u.m_idTemplate;
        bool unchanged = false;
        if (u.m_tipoTemplate != 3) {
            // True when series, both coil types and the template kind are still what they were,
            // which tells the catalogue selection that the choice did not change. The comparison
            // must come before TIPOMACTEMPLATE is overwritten below. Template type 3 counts as
            // changed in every case.
            unchanged = serie == prevSerie && u.m_idTemplate != -1 && combo(1044)->GetCurSelData() == m_tipoBatteriaStart
                        && combo(1055)->GetCurSelData() == m_tipoBattFreddaStart
                        && combo(1054)->GetCurSelData() == u.TIPOMACTEMPLATE;
        }
        u.m_serieMac = serie;
        u.Basamento = combo(1210)->GetCurSelData();
        u.TIPOBATTMACFREDDA = combo(1055)->GetCurSelData();
        u.TIPOMACTEMPLATE = combo(1054)->GetCurSelData();
        if (serie == 10) {
            const int before = u.m_idTemplate;
            // Series 10 takes its template from the chosen row of list 1730, so another template
            // there also counts as a change.
            u.m_idTemplate = int(columnNumber(combo(1730), 4));
            unchanged = unchanged && before == u.m_idTemplate;
        }
        if (!catalogueServices().selectCatalogueUnit(u, u.NumeroMacchina, unchanged, combo(1044)->GetCurSelData(),
                                                     u.FIANCO != 0)) {
            // On refusal the template id and the series go back to their earlier values and the
            // page stays open.
            u.m_idTemplate = keptTemplate;
            u.SERIEMAC = prevSerie;
            u.NOMESERIEMAC = prevNome;
            return false;
        }
        u.m_templateMarker = 1;
        LoadSerieTemplate(u, serie);
    }

    u.NumeroMacchina = row.id;
    UpdateData(true);
    // The series' own rules on what the page gave (the mean-filter setting).
    u.ApplySeriesRules();

    // base height limits
    const double minBase = option("HBASAMENTOMIN");
    const double maxBase = option("HBASAMENTOMAX");
    const int keepBase = u.Basamento;
    // HasBasamento looks at the unit, so the chosen base is put on it for the question and the
    // former value is restored right after. The choice itself is stored further down.
    u.Basamento = combo(1210)->GetCurSelData();
    const bool hasBase = HasBasamento(u);
    u.Basamento = keepBase;
    // A negative height asks for the base's own height and is left alone. Otherwise, with a
    // minimum of 100, a typed 80 becomes 100 and the user is told, provided the unit has a base at
    // all.
    if (minBase > 0 && m_altBasamento >= 0 && minBase > m_altBasamento && hasBase) {
        m_altBasamento = minBase;
        QString t = text(31100, QStringLiteral("(V1)"));
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%.0f", m_altBasamento));
        AfxMessageBox(t);
    }
    if (maxBase > 0 && maxBase < m_altBasamento) {
        m_altBasamento = maxBase;
        QString t = text(31105, QStringLiteral("(V1)"));
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%.0f", m_altBasamento));
        AfxMessageBox(t);
    }
    u.ALTBASAMENTO = m_altBasamento;

    // 1 stands for a changed height and 2 for a changed width, so 3 means both. An initial size of
    // 0 gives no flag, as there is nothing to compare with.
    const int heightFlag = m_h != m_initialH && m_initialH > 0 ? 1 : 0;
    const int widthFlag = m_w != m_initialW && m_initialW > 0 ? 2 : 0;

    if (option("CFGBRAND") == 1)
        u.EUROVENT = GetOptionText(QStringLiteral("CFGBRAND_EUROVENT")) == QLatin1String("1") ? 1 : 0;

    u.INVERTIMANDATA = m_invert;
    u.SetPortataAt(m_portata, 99);
    u.MATSERRANDE = combo(1217)->GetCurSelData();
    u.Serie = qint16(combo(1014)->GetCurSelData());
    u.SpessorePannelli = qint16(combo(1015)->GetCurSelData());
    u.m_profilo0 = qint16(columnNumber(combo(1014), 3));
    u.m_profilo2 = qint16(columnNumber(combo(1014), 9));
    u.m_spessorePannello = qint16(columnNumber(combo(1015), 3));
    u.LoadPanelValues();
    u.Isolante = qint16(combo(1016)->GetCurSelData());
    // Template units look the insulation values up by its id, other units take the same columns 3
    // and 12 from the chosen list row.
    if (u.m_bTemplate && u.m_bSerieTemplate) {
        u.m_isolante0 = qint16(GetIsolanteValue(u.Isolante, 3).toInt());
        u.m_isolante7 = GetIsolanteValue(u.Isolante, 12).toDouble();
    } else {
        u.m_isolante0 = qint16(columnNumber(combo(1016), 3));
        u.m_isolante7 = columnNumber(combo(1016), 12);
    }
    u.MatInterno = qint16(combo(1020)->GetCurSelData());
    u.MatEsterno = qint16(combo(1018)->GetCurSelData());
    // The construction and the technical compartment chosen; a list left
    // without a choice keeps the unit's own values (a new unit: indoor, no
    // compartment) rather than a -1, which would price a cover and a
    // compartment of no known sheet.
    if (combo(1022)->currentIndex() >= 0)
        u.Costruzione = qint16(combo(1022)->GetCurSelData());
    if (combo(1024)->currentIndex() >= 0)
        u.VanoTecnico = qint16(combo(1024)->GetCurSelData());
    // The values of the chosen row replace those that RebuildSizeList left on the unit while it
    // tried the sizes.
    u.EXTRAINFOMAC1 = m_molt[0];
    u.EXTRAINFOMAC2 = m_molt[1];
    u.EXTRAINFOMAC3 = m_molt[2];
    u.EXTRAINFOMAC4 = m_molt[3];
    if (combo(1038)->currentIndex() >= 0)
        u.Viteria = qint16(combo(1038)->GetCurSelData());
    u.ESECUZIONE = qint16(combo(1047)->GetCurSelData());
    u.MAXVELAIR = m_maxVel;
    // A thickness list without a choice keeps the unit's sheets: -1 is no row
    // of the sheet table, and every panel would then weigh and cost nothing.
    if (combo(1045)->currentIndex() >= 0)
        u.SpessViteria = combo(1045)->GetCurSelData();
    if (combo(1046)->currentIndex() >= 0)
        u.SpessViteriaInt = combo(1046)->GetCurSelData();
    u.SERIEMAC = qint16(serie);
    u.NOMESERIEMAC = serieColumn(2).toString();
    u.ResetPrice();
    u.Basamento = combo(1210)->GetCurSelData();
    u.latoispezione = combo(1211)->GetCurSelData();
    u.latoattacchi = combo(1212)->GetCurSelData();
    u.matBacinella = qint16(combo(1215)->GetCurSelData());
    u.m_extraX = m_w - m_b1;
    u.m_extraY = m_h - m_h1;
    u.m_profilo5 = qint16(columnNumber(combo(1014), 12));
    u.m_pressStaticaMandata = m_pressMandata;
    u.m_pressStaticaRipresa = m_pressRipresa;
    // One bit for each pressure field shown: 1 for 1252, 2 for 1254, 3 for both.
    u.m_nPressioniWizard = (isShown(1252) ? 1 : 0) | (isShown(1254) ? 2 : 0);
    // the structure sheet's thickness code comes with the chosen screw row;
    // without a row (an installation without the list) it stays as it was
    if (combo(1038)->currentIndex() >= 0)
        u.SPESVITERIA = qint16(columnNumber(combo(1038), 3));
    u.TIPOEURO = combo(1219)->GetCurSelData();
    u.MODULARE = serie == 10 ? combo(1730)->GetCurSelData() : combo(1609)->GetCurSelData();
    if (isShown(1221))
        u.FIANCO = combo(1221)->GetCurSelData();

    // The former altitude has to be kept before the next line overwrites it.
    u.m_altitudinePrec = u.ALTITUDINE;
    u.ALTITUDINE = m_altitudine;
    u.ATMPRESSSTD = pressureAtAltitude(m_altitudine);
    u.m_maxLungSerr = option("MAXLUNGSERR");
    u.m_outerBase = m_w;
    u.m_outerAltezza = m_h;

    // Called for the chosen size, after its four values have been put on the unit, as in
    // RebuildSizeList. The answer is not used here; there it filters the list.
    if (isCatalogueSerie())
        catalogueServices().checkAvailablePressure(u, m_pressMandata, m_portata, serie, row.id);

    const int t = u.m_spessorePannello;
    // Goes back from the outer size to the casing, the reverse of the sum in RebuildSizeList. With
    // a panel of 25 and allowances of 0 and 40, 1090 gives 1000 again.
    const int a = truncInt(m_h - 2 * t - columnNumber(combo(1015), 15) - columnNumber(combo(1014), 11));
    const int b = truncInt(m_w - 2 * t - columnNumber(combo(1015), 14) - columnNumber(combo(1014), 10));
    const double velocity = velocityOf(m_portata, m_h1, m_b1);
    // 1 when the height differs from the listed casing, 2 when the width does, 3 for both and 0
    // for a standard size.
    const int nonStandard = (a != row.hm ? 1 : 0) + (b != row.bm ? 2 : 0);
    SetDatiMacchina(u, true, row.name, velocity, m_h - 2 * t, m_w - 2 * t, row.id, m_h1, m_b1, nonStandard);
    if (option("DIMINTERNEDABATTERIA") == 2) {
        u.ALTEZZA2 = qint16(m_height2 - 2 * t);
        u.BASE2 = qint16(m_width2 - 2 * t);
    }
    // Cleared first, because the return block below is skipped when there is no return flow.
    u.Portatarip = 0;
    u.IDMacchina = row.number;
    m_sizeId = row.number;
    u.m_tempoImballo = row.packing;

    // A catalogue line returns what it supplies unless another return flow
    // is typed: the lines that do not ask for one (series 9 and 10 hide its
    // row) have double-flow variants whose return sections need it, and a
    // line that asks for it (the Duo) has its return fan and wheel side on
    // the return flow.
    const int returnFlow = m_portataRip == 0 && isCatalogueSerie() ? m_portata : m_portataRip;
    if (returnFlow != 0) {
        // The return passage loses as much height as the return casing does. With outer heights of
        // 1090 and 890, d is 200 and an H1 of 800 becomes 600; 3600 m³/h over 0.6 x 0.8 m gives
        // 2.08 m/s. An area of zero or less gives 0.
        const int d = m_h - m_h2;
        const double area = (m_h1 - d) / 1000.0 * (m_b1 / 1000.0);
        const double retVel = area > 0 ? RoundToDecimals(returnFlow / area / 3600.0, 2) : 0;
        SetDatiMacchina(u, false, QString(), retVel, m_h2 - 2 * t, m_w2 - 2 * t, row.id, truncInt(m_h1 - d), m_b1, 0);
        u.SetPortataAt(returnFlow, -1);
    }

    // the allowed panel combinations of the unit are loaded with the casing
    u.UMPORTATA = flowUnitId();
    u.m_umPortataText = combo(1694)->GetCurSelText();
    // Type 3 is cleared at the end, because the comparison for the catalogue selection above still
    // needs it.
    if (u.m_tipoTemplate == 3) {
        u.m_bSerieTemplate = false;
        u.m_tipoTemplate = 0;
    }
    // The change flags are set for the length of this hint and cleared right after, so a receiver
    // has to read them while it handles the hint.
    u.m_changedDimensions = qint16(heightFlag + widthFlag);
    sendHint(m_doc, 32);
    u.m_changedDimensions = 0;
    return true;
}

// ===========================================================================
// Accepted values
// ===========================================================================

namespace {

// True for a series built from templates, whose sizes keep their air-flow
// range in H1 and B1 instead of the passage.
bool isTemplateSerie(int serie)
{
    const QString connection = machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return false;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TEMPLATE FROM [SERIE MACCHINE] WHERE IDSERIE = ?"))))
        return false;
    q.addBindValue(serie);
    if (!q.exec() || !q.next())
        return false;
    // Kinds 1 and 2 are the template series. A missing connection or an unknown series gives
    // false, so the sizes are then read as ordinary passages.
    const int kind = q.value(0).toInt();
    return kind == 1 || kind == 2;
}

} // namespace

// Lower limits for the outer fields. The smallest height and the smallest width are looked up
// separately and may belong to two different sizes. Both stay 0 when nothing can be read, and the
// callers raise that to 1.
void CSelAHUDlgPage1::smallestOuter(int &height, int &width) const
{
    height = 0;
    width = 0;
    const QString connection = machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MIN(HMacchina), MIN(BMacchina) FROM MACCHINE "
                                  "WHERE (IDSERIE = ? OR IDSERIE = -1) AND HMacchina > 0 AND BMacchina > 0"))))
        return;
    q.addBindValue(selectedSerie());
    // MIN over no rows still returns one row, with NULL in it, so the null test is what recognises
    // a series without sizes.
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return;
    // The outer size as the list shows it: casing, panel and profile allowances added.
    const double t2 = m_unit->GetPanelThickness2x(0);
    height = truncInt(q.value(0).toDouble() + t2 + columnNumber(combo(1015), 15) + columnNumber(combo(1014), 11));
    width = truncInt(q.value(1).toDouble() + t2 + columnNumber(combo(1015), 14) + columnNumber(combo(1014), 10));
    const int serie = selectedSerie();
    // The same exchange as in OnSizeRowChecked, so that each limit is compared with the side the
    // field shows.
    if (m_unit->m_bStandard == 1 && (serie == 8 || serie == 9) && m_unit->FIANCO)
        std::swap(height, width);
}

int CSelAHUDlgPage1::smallestOuterHeight() const
{
    int h = 0, w = 0;
    smallestOuter(h, w);
    return h;
}

int CSelAHUDlgPage1::smallestOuterWidth() const
{
    int h = 0, w = 0;
    smallestOuter(h, w);
    return w;
}

// Upper limit for the typed flows. A template series gives it directly as the highest B1.
// Otherwise the largest passage is taken at the highest face velocity allowed: 1000 x 800 mm is
// 0.8 m², so the limit is 2880 times kMaxFaceVelocity. The cast in the query makes the product a
// real number, so large sizes cannot overflow an integer. Returns 0 when nothing can be read.
int CSelAHUDlgPage1::largestFlow() const
{
    const QString connection = machinesConnection();
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return 0;
    const int serie = selectedSerie();
    QSqlQuery q(QSqlDatabase::database(connection));
    const bool templateSerie = isTemplateSerie(serie);
    // Template series keep the lowest and highest air flow of a size in H1 and B1.
    const QString sql = templateSerie
                            ? QStringLiteral("SELECT MAX(B1) FROM MACCHINE WHERE IDSERIE = ? OR IDSERIE = -1")
                            : QStringLiteral("SELECT MAX(CAST(H1 AS REAL) * B1) FROM MACCHINE WHERE IDSERIE = ? OR IDSERIE = -1");
    if (!q.prepare(qv::sqlFor(q, sql)))
        return 0;
    q.addBindValue(serie);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return 0;
    if (templateSerie)
        return q.value(0).toInt();
    return truncInt(q.value(0).toDouble() / 1000000.0 * kMaxFaceVelocity * 3600.0);
}

// Shows the accepted range, then puts the cursor in the field with its text selected, ready to be
// typed over. Returns false in every case so that a check can return the call itself.
bool CSelAHUDlgPage1::refuseField(int id, int nameId, const QString &name, double lower, double upper,
                                  const QString &unit)
{
    AfxMessageBox(rangeMessage(text(nameId, name), lower, upper, unit));
    if (QLineEdit *e = edit(id)) {
        e->setFocus();
        e->selectAll();
    }
    return false;
}

// Both limits are accepted values. A field hidden on this page passes, since the user could not
// correct it; isHidden looks at the field's own state, so fields still count when just the page
// around them is not visible.
bool CSelAHUDlgPage1::checkNumber(int id, int nameId, const QString &name, double lower, double upper,
                                  const QString &unit)
{
    QLineEdit *e = edit(id);
    if (!e || e->isHidden())
        return true;
    double v = 0;
    if (!numberOf(e->text(), v) || v < lower || v > upper)
        return refuseField(id, nameId, name, lower, upper, unit);
    return true;
}

bool CSelAHUDlgPage1::checkSupplyFlow()
{
    // Checked before UpdateData reads the page, so the velocity text is known to be a number in
    // range by then.
    if (!checkNumber(1011, 400612, QStringLiteral("Maximum velocity"), 0.1, kMaxFaceVelocity, QStringLiteral("m/s")))
        return false;
    UpdateData(true);
    const int top = std::max(1, largestFlow());
    double shown = 0;
    // The text is tested as well as the member, so an entry that is no number is refused even if
    // m_portata holds a value within the range.
    if (!numberOf(edit(1009)->text(), shown) || m_portata < 1 || m_portata > top)
        return refuseField(1009, 400611, QStringLiteral("Air flow"), 1, top, QStringLiteral("m³/h"));
    return true;
}

// Used by both OnKillActive and OnOK. It stops at the first field out of range, so the user sees
// one message at a time. The outer sizes are checked before the passage, because they are its
// upper limits.
bool CSelAHUDlgPage1::CheckFields()
{
    if (!checkSupplyFlow())
        return false;
    const int top = std::max(1, largestFlow());
    QLineEdit *ret = edit(1026);
    // An empty return flow is accepted; OnOK then uses the supply flow for a catalogue series and
    // no return flow for the others.
    if (ret && !ret->isHidden() && !ret->text().trimmed().isEmpty()) {
        double shown = 0;
        if (!numberOf(ret->text(), shown) || m_portataRip < 0 || m_portataRip > top)
            return refuseField(1026, 400620, QStringLiteral("Return air flow"), 0, top, QStringLiteral("m³/h"));
    }
    if (!checkNumber(1041, 400613, QStringLiteral("Altitude"), kMinAltitude, kMaxAltitude, QStringLiteral("m")))
        return false;
    int minH = 0, minW = 0;
    smallestOuter(minH, minW);
    const QString mm = QStringLiteral("mm");
    if (!checkNumber(1246, 400614, QStringLiteral("Outer width"), std::max(1, minW), 32767, mm)
        || !checkNumber(1083, 400615, QStringLiteral("Outer height"), std::max(1, minH), 32767, mm))
        return false;
    // Reads the outer sizes just accepted into m_w and m_h, which limit the passage, X and Y
    // below. X may reach m_w - 1, which leaves at least 1 mm of passage.
    UpdateData(true);
    // The passage of a template series is not a dimension of the casing.
    if (!isTemplateSerie(selectedSerie())
        && (!checkNumber(1238, 400616, QStringLiteral("Passage width (B1)"), 1, m_w, mm)
            || !checkNumber(1081, 400617, QStringLiteral("Passage height (H1)"), 1, m_h, mm)
            || !checkNumber(1243, 400618, QStringLiteral("Extra width (X)"), 0, m_w - 1, mm)
            || !checkNumber(1082, 400619, QStringLiteral("Extra height (Y)"), 0, m_h - 1, mm)))
        return false;
    // A return height of 0 is accepted, unlike the outer height above.
    if (!checkNumber(1084, 400621, QStringLiteral("Return outer height"), 0, 32767, mm)
        || !checkNumber(1252, 400622, QStringLiteral("Static pressure"), 0, 10000, QStringLiteral("Pa"))
        || !checkNumber(1254, 400622, QStringLiteral("Static pressure"), 0, 10000, QStringLiteral("Pa")))
        return false;
    // The base frame's height, where it can be typed: a text would leave the
    // base's own height in its place (-1 asks for it). Heights past the
    // series' limits are brought to them with their own messages.
    if (QLineEdit *base = edit(1049); base && base->isEnabled()
        && !checkNumber(1049, 400623, QStringLiteral("Base frame height"), -1, 10000, mm))
        return false;
    return true;
}
