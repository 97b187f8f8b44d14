// Catalogue units: the template kind of a series, the loading of a
// MACCHINE CATALOGO row into the unit with the choice of the template row to
// copy, and the static pressure a catalogue unit still offers at an air flow.

#include "offer/Offer.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/MasterRows.h"
#include "offer/OfferDb.h"
#include "offer/UnitTreatment.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

namespace {

// The first row of a statement with one bound value on the machines database
// (read once per machines database on file, as the other master rows are).
bool firstMachinesRow(const QString &sql, const QVariant &value, QSqlRecord &row)
{
    QList<QSqlRecord> rows;
    // The row is written only on success, so a caller can try a second statement with the same
    // variable.
    if (!qv::masterRowsOnFile(qv::sectMachinesDb(), sql, {value}, rows) || rows.isEmpty())
        return false;
    row = rows.first();
    return true;
}

} // namespace

// A query-only call changes nothing in the unit and answers true for kind 1 alone. A full call
// also accepts kind 2, and records the result in m_bSerieTemplate and m_tipoTemplate. The flag is
// cleared before the series number is checked, so a negative series leaves it false.
bool COffer::GetSerieTemplateKind(int serie, bool queryOnly)
{
    if (!queryOnly)
        m_bSerieTemplate = false;
    if (serie < 0)
        return false;
    QSqlRecord row;
    bool pictureColumn = true;
    bool found = firstMachinesRow(QStringLiteral("SELECT TEMPLATE,BMPSTAMPA FROM [SERIE MACCHINE] WHERE IDSERIE = ?"),
                                  serie, row);
    // The first statement fails alike for a missing column and for a series without a row. The
    // probe returns no rows and only tells whether the column can be selected; if it can, the
    // series was not found and no second read is needed.
    if (!found) {
        // An older table without the picture column.
        QSqlDatabase db = qv::sectMachinesDb();
        QSqlQuery probe(db);
        const bool hasPicture = db.isOpen() && probe.exec(qv::sqlFor(probe, QStringLiteral(
                                                                                 "SELECT BMPSTAMPA FROM [SERIE MACCHINE] WHERE 1 = 0")));
        if (!hasPicture) {
            pictureColumn = false;
            found = firstMachinesRow(QStringLiteral("SELECT TEMPLATE FROM [SERIE MACCHINE] WHERE IDSERIE = ?"), serie, row);
        }
    }
    if (!queryOnly)
        m_serieBmp.clear();
    if (!found)
        return false;
    const qint16 kind = qint16(row.value(0).toInt());
    if (!queryOnly) {
        m_serieBmp = pictureColumn && serie != 9 ? row.value(1).toString() : QString();
        // This runs before the kind is examined, so the option sets m_tipoTemplate to 0 even for a
        // series that then answers false. Kind 2 overrides it with 3 further down.
        if (int(GetOptionValue(QStringLiteral("TEMPLATE"))) == 1)
            m_tipoTemplate = 0;
    }
    if (kind != 1 && kind != 2)
        return false;
    if (queryOnly)
        return kind == 1;
    m_bSerieTemplate = true;
    if (kind == 2)
        m_tipoTemplate = 3;
    return true;
}

// Example: column4 4 with coil kind 40 and TIPOBATTMACFREDDA 51 gives 4 + 1 + 2 = 7. MODULARE 2
// replaces any such sum by 14, while -2 skips all adjustments and answers the unit's current
// template.
int COffer::CatalogueTemplateRow(int column4, int coilKind) const
{
    if (column4 == -2)
        return m_idTemplate;
    int row = column4;
    if (coilKind >= 40)
        row += 1;
    if (TIPOBATTMACFREDDA == 51)
        row += 2;
    if (MODULARE == 2)
        row = 14;
    return row;
}

// A negative id returns before anything is touched. From then on m_caricamentoCatalogo is 1 while
// the row loads, and both later exits set it back to 0. After a failed read the description is
// empty, the weight 0 and the price -1.
bool COffer::LoadCatalogueUnit(int idCatalogo, bool keepVariant, qint16 coilKind)
{
    if (idCatalogo < 0)
        return false;
    m_descrCatalogo.clear();
    m_pesoCatalogo = 0;
    m_prezzoCatalogo = -1;
    m_caricamentoCatalogo = 1;
    QSqlRecord row;
    if (!firstMachinesRow(QStringLiteral("SELECT * FROM [MACCHINE CATALOGO]  WHERE IDMacchina = ?"), idCatalogo, row)
        || row.count() < 29) {
        AfxMessageBox(qv::OfferText(3100164).startsWith(QLatin1Char('['))
                          ? QStringLiteral("UTA missing. Operation aborted")
                          : qv::OfferText(3100164),
                      MB_OK);
        m_caricamentoCatalogo = 0;
        return false;
    }
    // Columns are numbered from 1 here, so col(4) reads field index 3. The highest one used is 29,
    // which is why a shorter row is refused above.
    const auto col = [&row](int c) { return row.value(c - 1); };
    m_bTemplate = false;
    if (!keepVariant) {
        // These four choices are saved because the new-unit command runs before they are needed
        // again; they are put back right after it.
        const int tipoBatteria = TIPOBATTERIA;
        const int tipoFredda = TIPOBATTMACFREDDA;
        const int tipoTemplate = TIPOMACTEMPLATE;
        const int modulare = MODULARE;
        int prev = m_idTemplate;
        const int column4 = col(4).toInt();
        const int target = CatalogueTemplateRow(column4, coilKind);
        // For -2 the target is m_idTemplate itself and would equal prev. Setting prev to -1 makes
        // the comparison fail, so the unit is started anew, unless m_idTemplate is also -1.
        if (column4 == -2)
            prev = -1;
        if (target == prev) {
            IDOfferRighe = m_idRigaPropria;
        } else {
            // Taken before the command runs, so that the -2 case below copies the template the
            // unit had, whatever the command leaves in m_idTemplate.
            prev = m_idTemplate;
            if (m_newUnitCommand)
                m_newUnitCommand();
            TIPOBATTMACFREDDA = tipoFredda;
            TIPOMACTEMPLATE = tipoTemplate;
            MODULARE = modulare;
            TIPOBATTERIA = tipoBatteria;
            m_bTemplate = true;
            m_bTemplateBuilt = true;
            // The row is worked out again from the restored fields, since CatalogueTemplateRow
            // reads TIPOBATTMACFREDDA and MODULARE.
            IDOfferRighe = column4 == -2 ? prev : CatalogueTemplateRow(column4, coilKind);
        }
    }
    // The recirculation design conditions start from their defaults: the
    // reset's design air (a summer extract of 26 C / 50 %), then the options.
    qv::TreatmentConditions defaults;
    // The defaults are built in a local record and only the four recirculation values are copied,
    // so the unit's other design conditions stay as they are.
    qv::ResetTreatmentConditions(defaults, Portata);
    qv::ApplyTreatmentOptions(defaults);
    TEMPESTRICIR = defaults.TEMPESTRICIR;
    UMESTRICIR = defaults.UMESTRICIR;
    TEMPINVRICIR = defaults.TEMPINVRICIR;
    UMINVRICIR = defaults.UMINVRICIR;

    m_prezzoCatalogo = col(5).toDouble();
    m_pesoCatalogo = col(6).toDouble();
    Serie = qint16(col(9).toInt());
    SpessorePannelli = qint16(col(10).toInt());
    Isolante = qint16(col(11).toInt());
    MatInterno = qint16(col(12).toInt());
    MatEsterno = qint16(col(13).toInt());
    Costruzione = qint16(col(14).toInt());
    VanoTecnico = qint16(col(15).toInt());
    Viteria = qint16(col(16).toInt());
    SPESVITERIA = qint16(col(17).toInt());
    ESECUZIONE = qint16(col(18).toInt());
    SpessViteria = col(19).toInt();
    SpessViteriaInt = col(20).toInt();
    matBacinella = qint16(col(23).toInt());
    // MODULARE 2 marks the modular version of a catalogue size, which takes its
    // length from its sections; a Korvin unit keeps its template variant in
    // MODULARE and its catalogue length.
    m_lunghezzaCatalogo = MODULARE != 0 && SERIEMAC != 10 ? 0 : col(25).toInt();
    m_descrCatalogo = col(26).toString();
    // Either condition swaps in the alternative price and description of columns 27 and 28. Both
    // blocks must follow the plain reads of columns 5 and 26, which would otherwise overwrite
    // them.
    if (Basamento == 10) {
        m_prezzoCatalogo = col(27).toDouble();
        m_descrCatalogo = col(28).toString();
    }
    if (FIANCO == 0) {
        m_prezzoCatalogo = col(27).toDouble();
        m_descrCatalogo = col(28).toString();
    }
    EUROVENT = col(29).toInt();
    m_caricamentoCatalogo = 0;
    return true;
}

// An EXTRAINFOMAC1 other than -1 means the unit carries its own cubic, and the stored curves are
// not used. With coefficients 0, -2, 0 and 500, a flow of 5 gives -50 + 500 = 450. Otherwise the
// result is the fan curve less the series and coil terms, and it turns negative when those exceed
// it.
double COffer::AvailablePressure(double flow, int model)
{
    const double q = flow;
    if (EXTRAINFOMAC1 != -1)
        return EXTRAINFOMAC1 * q * q * q + EXTRAINFOMAC2 * q * q + EXTRAINFOMAC3 * q + EXTRAINFOMAC4;
    // A model of 0 or less works with the coefficients already in m_coefficientiPressione.
    if (model > 0)
        LoadCoefficientiPressione(model);
    const int seriesTerm = SERIEMAC == 9 ? 118 : SERIEMAC == 10 ? 106 : -1;
    double fan = 0;
    double series = 0;
    // Each matching row is one polynomial term, coeff times q to the power grado, so a curve is
    // the sum of its rows in any order.
    for (const CMyCurve &c : m_coefficientiPressione) {
        if (c.vel == 16 && c.tipoDato == 0)
            fan += c.coeff * std::pow(q, c.grado);
        if (seriesTerm != -1 && c.tipoDato == seriesTerm)
            series += c.coeff * std::pow(q, c.grado);
    }
    // The curve number is built from the cold coil kind: 51 asks for 513.
    double coil = CalcTempo(TIPOBATTMACFREDDA * 10 + 3, q);
    if (TIPOBATTERIA >= 40)
        coil += CalcTempo(MODULARE == 1 ? 511 : 512, q);
    return fan - (series + coil);
}

bool COffer::CheckAvailablePressure(double required, double flow, int model)
{
    // Tested before the calculation, because AvailablePressure would take -999 as a cubic
    // coefficient.
    if (EXTRAINFOMAC1 == -999)
        return true;
    // A required pressure equal to the available one passes.
    return !(required > AvailablePressure(flow, model));
}
