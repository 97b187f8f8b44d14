/*
 * Chooses a gas burner for an air heater section from an asked power, an asked outlet temperature
 * or a model name, then gives its length, drop, weight, drawing, prices and texts. Calcola is the
 * centre: it works on the inlet air already in TGIN and URIN, reads the burner row, computes the
 * outlet and picks the module codes that pricing and offer text use by position. POTENZABRUCIATORE
 * is the shared switch: setting it to 0 makes IsCalcolata false and so asks for a new choice. The
 * database keeps the inputs alone, so loading runs Calcola again.
 */
#include "sections/other/GasHeater.h"
#include "core/DbFailure.h"

#include "calc/Gas.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/SectSizeUnit.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Printed texts follow the print language, while captions and messages follow the interface
// language; the two may differ, so the helpers are not interchangeable.
QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

// Gives an invalid connection when the common database is closed, so callers test isOpen() before
// they query. The false argument keeps Qt from opening the connection as a side effect.
QSqlDatabase commonDb()
{
    if (!g_dsCommonInfo.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
}

// Air: density 1.204 kg/m3, specific heat 0.24 kcal/kg K, 860 kcal/kWh.
constexpr double kRho = 1.204;
constexpr double kCp = 0.24;
constexpr double kKcal = 860.0;

// The order is a contract with readBurner, which reads these columns by index from 0 (MODELLO) to
// 23 (PORTNOM). A column added or moved here must be moved there too.
const char *const kBurnerColumns =
    "MODELLO, POTENZA, BASE, ALTEZZA, LUNGHEZZA, SCARICOFUMI, PESO, MONOSTADIO, BISTADIO, MODULANTE, "
    "TAGLIABRUCIATORE, TELAIO, XSCARICOFUMI, YSCARICOFUMI, BASX1, BASX2, LENCADBLOCK, SPESSPIASTRA, POSXFUMICAD, "
    "POSYFUMICAD, DIAMFUMICAD, BASECADBLOCK, PDNOM, PORTNOM";

// The printout text of an accessory's value.
QString accessoryValueText(int accessory, int value)
{
    // A closed database, a failed query and a missing row all end in an empty text, so a printout
    // shows a blank instead of an error.
    QSqlDatabase db = commonDb();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!db.isOpen()
        || !q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDDescr FROM ACCESSORI WHERE IDAccessorio = ? AND IDValAccessorio = ?"))))
        return QString();
    q.addBindValue(accessory);
    q.addBindValue(value);
    if (!q.exec() || !q.next())
        return QString();
    return PrintLanguage().GetText(q.value(0).toInt());
}

} // namespace

// ResetBurner leaves POTENZABRUCIATORE at 0, so a new section counts as not calculated until a
// burner has been chosen.
CGasHeater::CGasHeater()
{
    m_nTipo = 41;
    m_nIdDescr = 10435;
    m_strCaption = InterfaceLanguage().GetText(10435);
    m_strDescr = m_strCaption;
    m_szEmf = QStringLiteral("gasHeater.emf");
    m_strTemplate = QStringLiteral("gasHeater.ogl");
    m_nFattoreLarghezza = 60;
    m_bCalcolata = 0;
    ResetBurner();
}

CGasHeater::~CGasHeater() = default;

// Clears burner data and results but leaves the inputs TGIN, URIN, POTENZA, TIPOPOTENZA and MODSEL
// alone, so Calcola can begin with it and still know what was asked. TAGLIABRUCIATORE at 0 also
// makes an attempted calculation report a drop of 0.
void CGasHeater::ResetBurner()
{
    MODELLO.clear();
    TELAIO.clear();
    m_codiceModulo.clear();
    m_testoModulo7.clear();
    m_codiciModulo.clear();
    BASE = ALTEZZA = LUNGHEZZA = 0.0;
    POTENZARICHIESTA = POTENZABRUCIATORE = PESO = PERDITACARICO = 0.0;
    SCARICOFUMI = XSCARICOFUMI = YSCARICOFUMI = 0.0;
    BASX1 = BASX2 = LENCADBLOCK = BASECADBLOCK = SPESSPIASTRA = 0.0;
    POSXFUMICAD = POSYFUMICAD = DIAMFUMICAD = 0.0;
    RENDIMENTO = PORTATAGAS = POTENZAFOCOLARE = 0.0;
    ATTACCOGAS = 0;
    TAGLIABRUCIATORE = 0;
    m_nStadioA = 3;
    m_nStadioB = 2;
    m_abStadi[0] = m_abStadi[1] = m_abStadi[2] = false;
}

// Mode 2 selects the burner by the model name in MODSEL; with other values Calcola searches by
// power.
int CGasHeater::CalcMode() { return int(GetOptionValue(QStringLiteral("TIPOCALCOLOGASHEATER"))); }

double CGasHeater::PowerFor(double flow, double rise) { return RoundToDecimals(flow * kRho * kCp * rise / kKcal, 2); }

// The inverse of PowerFor: 100.8 kW on 10000 m3/h entering at 10 °C gives 40 °C. Without a flow it
// answers the inlet, which avoids a division by zero; Calcola can get here with no flow in mode 2,
// where the flow is not checked.
double CGasHeater::OutletFor(double power, double flow, double inlet)
{
    if (flow <= 0)
        return inlet;
    return RoundToDecimals(power * kKcal / (flow * kRho * kCp) + inlet, 2);
}

// The limits belong to the smaller size: 50.0 kW still gives 20, 50.01 gives 40, 100.0 gives 40
// and anything above gives 50.
int CGasHeater::GasConnection(double power) { return power <= 50.0 ? 20 : power <= 100.0 ? 40 : 50; }

// Any accessory value other than 989 counts as ME2, an unset one included. The result becomes part
// of the model name and of the burner's own price code.
QString CGasHeater::Execution() { return GetValAccessorio(AccExecution) == 989 ? QStringLiteral("ME1") : QStringLiteral("ME2"); }

void CGasHeater::CalcInletAir()
{
    // The heater is rated on the inlet its row keeps and its page and
    // printout show, to two decimals: a reopened heater then heats the same
    // air to the same outlet.
    TakeUpstreamAir();
    TGIN = RoundToDecimals(TGIN, 2);
    URIN = RoundToDecimals(URIN, 2);
}

// Leaves TGIN and URIN as they are when there is no unit or this section is not in it. Otherwise
// it first fixes a range of section indices, then takes the air of the first usable section in
// that range, and falls back on the unit's own air if there is none.
void CGasHeater::TakeUpstreamAir()
{
    if (!m_pOffer)
        return;
    COffer *u = m_pOffer;
    const int n = u->GetNumSezioni();
    int i = -1;
    for (int k = 0; k < n; ++k)
        if (u->GetSezione(k) == this)
            i = k;
    if (i < 0)
        return;
    // Index of the section that starts the return branch, -1 when the unit has none. It splits the
    // sections into the supply part before it and the return part after it.
    const int R = u->PosRipresa;
    const bool stacked = Unit() && Unit()->IsStacked();
    const auto upper = [u](int k) {
        CBaseSect *s = u->GetSezione(k);
        return s && s->m_bSopra;
    };
    // Where the walk upstream starts and ends, and the air taken when no
    // heating section lies on it.
    enum { UnitAir, SummerReturn, RecoveryOutlet, WinterOutdoor } fallback = UnitAir;
    // A heater before the return branch's start takes the supply sections
    // ahead of it; one on the return branch only those of that branch.
    int from = i - 1, to = (R == -1 || i < R) ? 0 : R;
    // The cases narrow the range for reversed or stacked branches. When from ends below to, for
    // instance because no section matched and it stayed at -1, the search loop does not run and
    // the fallback decides.
    if (R != -1) {
        if (i > R && m_bFlussoInverso && stacked) {
            from = -1;
            for (int k = R + 1; k < n; ++k)
                if (upper(k))
                    from = k;
            to = i + 1;
            fallback = SummerReturn;
        } else if (i < R && m_bFlussoInverso) {
            from = -1;
            for (int k = 0; k < R; ++k)
                if (!upper(k))
                    from = k;
            to = i + 1;
            fallback = RecoveryOutlet;
        } else if (i < R && stacked) {
            // Going down and overwriting leaves in to the lowest upper index before the return.
            // With R = 5, upper sections 2 to 4 and the heater at 4, sections 3 and 2 are
            // searched.
            for (int k = R - 1; k >= 0; --k)
                if (upper(k))
                    to = k;
            fallback = WinterOutdoor;
        }
    }
    for (int k = from; k >= to && k >= 0; --k) {
        CBaseSect *s = u->GetSezione(k);
        // A section on the other air stream, or one without a valid calculation, has no outlet
        // this heater could take, so it is passed over.
        if (!s || s->m_bFlussoInverso != m_bFlussoInverso || !s->IsCalcolata())
            continue;
        // A humidifier or another gas heater before it hands on its outlet.
        if (double t = 0.0, rh = 0.0; qv::TreatedOutletAir(s, t, rh)) {
            TGIN = t;
            URIN = rh;
            return;
        }
        auto *coil = dynamic_cast<CBatteriaSect *>(s);
        if (!coil)
            continue;
        const int t = s->m_nTipo;
        // Type 29 counts only when its outlet is warmer than its inlet, that is when it heats;
        // types 2, 4 and 5 are taken without that test.
        if (t == 2 || t == 4 || t == 5 || (t == 29 && coil->Tgout > coil->Tgin)) {
            TGIN = coil->Tgout;
            URIN = coil->Umgout;
            return;
        }
        // For type 3 the outlet is read from another pair of fields, and only if TRATINVERNO is
        // set; otherwise the walk goes on past it.
        if (t == 3 && coil->TRATINVERNO != 0) {
            TGIN = coil->TGOUTVER;
            URIN = coil->UMGOUTVER;
            return;
        }
    }
    // No heating section upstream: the winter air that reaches the unit's
    // sections (outdoor air, or its mix with the recirculated air), or the
    // air the walk's side of the unit starts from.
    const bool mixed = u->UmIngressoInv > 0.0; // the unit's treatment gave it
    // Set before the switch on purpose: UnitAir keeps these values, and so does RecoveryOutlet
    // when the section at R is not of type 22 or 23 or offers no recovery outlet.
    TGIN = mixed ? u->TempIngressoInv : u->TEMPINVESTERNA;
    URIN = mixed ? u->UmIngressoInv : u->UMINVESTERNA;
    switch (fallback) {
    case SummerReturn:
        TGIN = u->TEMPESTRICIR;
        URIN = u->UMESTRICIR;
        break;
    case RecoveryOutlet:
        if (R >= 0 && R < n)
            if (auto *rec = dynamic_cast<qv::RecoveryOutletAir *>(u->GetSezione(R))) {
                const int type = u->GetSezione(R)->m_nTipo;
                if (type == 22 || type == 23) {
                    TGIN = rec->GetWinterOutletTemp();
                    URIN = rec->GetWinterOutletHumidity();
                }
            }
        break;
    case WinterOutdoor:
        TGIN = u->TEMPINVESTERNA;
        URIN = u->UMINVESTERNA;
        break;
    case UnitAir: break;
    }
}

// Recalculates a chosen heater when the air upstream has moved, and answers true only if it did. A
// typed inlet is left alone, nothing happens while the unit is loading its sections, and a heater
// without a valid burner is not retried here.
bool CGasHeater::SeguiAriaMonte()
{
    COffer *u = m_pOffer;
    if (!u || m_bIngressoDato || u->CaricamentoSezioni || !IsCalcolata())
        return false;
    const double t0 = TGIN, rh0 = URIN;
    CalcInletAir();
    // The inlet is kept to two decimals, so half of the last decimal separates a real change from
    // rounding noise: 12.34 to 12.35 recalculates. When nothing moved, the former values are put
    // back exactly.
    if (std::abs(TGIN - t0) <= 0.005 && std::abs(URIN - rh0) <= 0.005) {
        TGIN = t0;
        URIN = rh0;
        return false;
    }
    // A refusal on the new air leaves the heater without a burner and with
    // its reason, as its page's "Calcolo" would.
    if (Calcola(true) != CalcResult::Chosen && POTENZABRUCIATORE <= 0)
        m_bCalcTentato = 0;
    // The price is reset whatever Calcola answered, because Calcola drops the former burner before
    // it checks anything.
    u->ResetPrice();
    return true;
}

// Finds the module for the burner size and regulation already set by readBurner and the
// accessories, so it must run after a burner has been taken. It fills m_codiciModulo, whose
// positions CalcPrezzo, FillOfferText and the model name rely on.
bool CGasHeater::SelectBurner()
{
    m_codiciModulo.clear();
    // Regulation values 991, 992 and 993 become stages 1, 2 and 3 of the table. Calcola has
    // already refused values outside that range.
    const int stadio = GetValAccessorio(AccRegulation) - 990;
    const QString sql = QStringLiteral("SELECT * FROM [MODULI BRUCIATORI RIELLO] WHERE TAGLIAMIN <= ? AND TAGLIAMAX >= ? "
                                       "AND STADIO = ? ORDER BY IDMODULO");
    bool found = false;
    QSqlRecord row;
    // The machines database is asked first and the common one only if the first gave no usable
    // row.
    for (QSqlDatabase db : {qv::sectMachinesDb(), commonDb()}) {
        if (found || !db.isOpen())
            continue;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(qv::sqlFor(q, sql)))
            continue;
        q.addBindValue(TAGLIABRUCIATORE);
        q.addBindValue(TAGLIABRUCIATORE);
        q.addBindValue(stadio);
        // Columns are read by position up to 15, so a row with fewer than 16 is treated as not
        // found.
        if (q.exec() && q.next() && q.record().count() >= 16) {
            found = true;
            row = q.record();
        }
    }
    if (found) {
        // Resulting order: columns 5, 6, 11, 12 and 13 at positions 0 to 4, then 14 and 15 if the
        // gas parts accessory is 1017, then the burner's own code. Empty codes keep their place,
        // so a position always means the same column.
        m_codiciModulo << row.value(5).toString() << row.value(6).toString();
        m_testoModulo7 = row.value(7).toString();
        m_nTestoModulo8 = row.value(8).toInt();
        m_nValoreModulo9 = row.value(9).toInt();
        m_testoModulo10 = row.value(10).toString();
        m_codiciModulo << row.value(11).toString() << row.value(12).toString() << row.value(13).toString();
        if (GetValAccessorio(AccGasParts) == 1017)
            m_codiciModulo << row.value(14).toString() << row.value(15).toString();
    }
    // The burner's own code comes last, for example GG35-ME1 for size 35. It is added even when no
    // module was found, and left out for a catalogue unit.
    if (!(m_pOffer && m_pOffer->m_bCatalogo))
        m_codiciModulo << QString::asprintf("GG%d-", TAGLIABRUCIATORE) + Execution();
    return found;
}

// Copies the current row by the column order of kBurnerColumns, overwriting the row tried before.
// The search loop depends on that: the drop is judged on the fields just read.
bool CGasHeater::readBurner(QSqlQuery &q)
{
    MODELLO = q.value(0).toString();
    POTENZABRUCIATORE = q.value(1).toDouble();
    // Selecting by model, the burner's rated power stands in for an asked one, and the outlet
    // temperature is then computed from it.
    if (CalcMode() == 2)
        POTENZARICHIESTA = POTENZABRUCIATORE;
    BASE = q.value(2).toDouble();
    ALTEZZA = q.value(3).toDouble();
    LUNGHEZZA = q.value(4).toDouble();
    SCARICOFUMI = q.value(5).toDouble();
    PESO = q.value(6).toDouble();
    m_abStadi[0] = q.value(7).toInt() != 0;
    m_abStadi[1] = q.value(8).toInt() != 0;
    m_abStadi[2] = q.value(9).toInt() != 0;
    TAGLIABRUCIATORE = q.value(10).toInt();
    TELAIO = q.value(11).toString();
    XSCARICOFUMI = q.value(12).toDouble();
    YSCARICOFUMI = q.value(13).toDouble();
    BASX1 = q.value(14).toDouble();
    BASX2 = q.value(15).toDouble();
    LENCADBLOCK = q.value(16).toDouble();
    // The drawing and the flue position need a block length, so a row without one uses ALTEZZA.
    if (LENCADBLOCK <= 0)
        LENCADBLOCK = ALTEZZA;
    SPESSPIASTRA = q.value(17).toDouble();
    POSXFUMICAD = q.value(18).toDouble();
    POSYFUMICAD = q.value(19).toDouble();
    DIAMFUMICAD = q.value(20).toDouble();
    BASECADBLOCK = q.value(21).toDouble();
    PDNOM = q.value(22).toInt();
    PORTNOM = q.value(23).toInt();
    return true;
}

// Runs in a fixed order: clear the results, check the inputs, find a burner within the drop limit,
// compute the outlet, apply the limits, pick the module. InputRefused, NoTable and NoBurner leave
// POTENZABRUCIATORE at 0, while most Refused answers keep the burner's data and block it through
// m_bModificata.
CGasHeater::CalcResult CGasHeater::Calcola(bool quiet)
{
    // The text is stored even in quiet mode, so a caller that suppressed the box can still read
    // the reason.
    const auto say = [&](const QString &text) {
        m_strUltimoMessaggio = text;
        if (!quiet)
            AfxMessageBox(text, MB_OK);
    };
    // Sets the caption but opens no box; a check that wants one calls say first. Setting
    // m_bModificata makes IsCalcolata false although the burner's figures stay readable.
    const auto refuse = [&](int caption, const QString &text = QString()) {
        m_bModificata = 1;
        m_nIdCaption = caption;
        m_strCaption = text.isEmpty() ? ui(caption) : text;
        return CalcResult::Refused;
    };
    m_strUltimoMessaggio.clear();
    // Must be set before the search. Without it GetPerditaCarico answers -1 for a heater not yet
    // calculated, and -1 would pass the drop limit for whatever row comes first.
    m_bCalcTentato = 1;
    ResetBurner();
    // Nothing of an earlier calculation stays: the outlet is the answer of
    // this one or none.
    m_bUscitaCalcolata = false;
    TGOUT = UROUT = 0.0;
    // Nor the reason an earlier one gave: this one says its own.
    m_nIdCaption = 0;
    m_strCaption = ui(10435);
    const int mode = CalcMode();
    const double flow = m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0;
    // The inlet air, whatever the mode: a real state of moist air.
    if (!std::isfinite(TGIN) || TGIN < kMinInlet || TGIN > kMaxInlet || !std::isfinite(URIN) || URIN < 0.0
        || URIN > 100.0) {
        say(ui(166807) + QString::asprintf(" (%.2f °C, %.0f %%)", TGIN, URIN));
        m_nIdCaption = 166807;
        m_strCaption = ui(166807);
        m_bCalcTentato = 0;
        return CalcResult::InputRefused;
    }
    // Inputs: finite, a flow, a power or an outlet above the inlet.
    if (mode != 2) {
        // Written as !(flow > 0) so that NaN, for which every comparison is false, is refused as
        // well.
        if (!(flow > 0) || !std::isfinite(flow)) {
            say(ui(47620));
            m_bCalcTentato = 0;
            return CalcResult::InputRefused;
        }
        if (TIPOPOTENZA != 2 && !(POTENZA > 0 && std::isfinite(POTENZA))) {
            say(ui(148010));
            m_bCalcTentato = 0;
            return CalcResult::InputRefused;
        }
        // With TIPOPOTENZA 2, POTENZA holds the wanted outlet temperature and not a power, so it
        // has to lie above the inlet.
        if (TIPOPOTENZA == 2 && !(POTENZA > TGIN && std::isfinite(POTENZA) && std::isfinite(TGIN))) {
            // The coils' text speaks of a liquid: the burner has its own.
            say(ui(60420));
            m_bCalcTentato = 0;
            return CalcResult::InputRefused;
        }
    }
    // Execution 989 (ME1) is not allowed with inlet air below 5 °C; exactly 5.0 passes. No row has
    // been read yet, so this refusal leaves no burner data.
    if (TGIN < 5.0 && GetValAccessorio(AccExecution) == 989)
        return refuse(166804);

    // The base and height used are remembered because CalcLunghezza compares them with the
    // section's current size to see whether the burner must be chosen again.
    BASECALC = m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) : 0.0;
    ALTEZZACALC = m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0.0;
    // Set before the search, since GetPerditaCarico scales each row's nominal drop by this flow.
    PORTATA = flow;
    // An asked outlet of 40 °C with 10 °C inlet on 10000 m3/h becomes 100.8 kW. In mode 2
    // readBurner replaces the value.
    POTENZARICHIESTA = TIPOPOTENZA == 2 ? PowerFor(flow, POTENZA - TGIN) : POTENZA;

    QSqlDatabase db = commonDb();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool byModel = mode == 2;
    // The order by IDBRUCIATORE decides which burner wins: the first row with enough power and an
    // acceptable drop is taken, not the one with the closest power.
    const QString sql = QStringLiteral("SELECT %1 FROM [BRUCIATORI RIELLO] WHERE %2 ORDER BY IDBRUCIATORE")
                            .arg(QLatin1String(kBurnerColumns),
                                 byModel ? QStringLiteral("MODELLO = ?") : QStringLiteral("POTENZA >= ?"));
    if (!db.isOpen() || !q.prepare(qv::sqlFor(q, sql))) {
        m_bCalcTentato = 0;
        return CalcResult::NoTable;
    }
    if (byModel)
        q.addBindValue(MODSEL);
    else
        q.addBindValue(RoundToDecimals(POTENZARICHIESTA, 2));
    if (!q.exec()) {
        m_bCalcTentato = 0;
        return CalcResult::NoTable;
    }
    m_nStadioA = 3;
    m_nStadioB = GetValAccessorio(AccExecution) == 989 ? 2 : 3;
    bool taken = false;
    while (q.next()) {
        readBurner(q);
        if (GetPerditaCarico(0) <= kMaxDrop) {
            taken = true;
            break;
        }
    }
    if (!taken) {
        // No model of the table gives the power within the drop limit: said,
        // not left to a silent "0 kW".
        const double asked = POTENZARICHIESTA;
        // ResetBurner zeroes POTENZARICHIESTA, which is why the asked power was copied first for
        // the message. It also drops the data of the last row tried.
        ResetBurner();
        m_bCalcTentato = 0;
        m_nIdCaption = 166806;
        m_strCaption = ui(166806);
        say(ui(166806) + QString::asprintf(" (%.2f kW)", asked));
        return CalcResult::NoBurner;
    }
    const double P = POTENZARICHIESTA;
    TGOUT = OutletFor(P, flow, TGIN);
    CGas air;
    // Heating does not change the moisture content x, so the outlet humidity is the inlet's vapour
    // pressure over the saturation pressure at TGOUT. With x = 0.005 and a ratio of 0.622, pv =
    // 0.005 * 101.3 / 0.627, about 0.81 kPa; at 40 °C, where saturation is about 7.4 kPa, that
    // gives 11 %.
    const double x = air.GetHumidityRatio(TGIN, URIN, 1.013, false) / 1000.0;
    const double pv = x >= 0 ? x * 1.013 * 100.0 / (air.GetMolarMassRatio() + x) : 0.0;
    const double ps = air.GetSaturationPressure(TGOUT);
    UROUT = ps > 0 ? std::min(100.0, RoundToDecimals(pv / ps * 100.0, 0)) : 0.0;
    m_bUscitaCalcolata = std::isfinite(TGOUT) && std::isfinite(UROUT);
    PORTATAGAS = P / 8.67;
    ATTACCOGAS = GasConnection(P);
    RENDIMENTO = 0.91;
    // Uses the same 0.91 as RENDIMENTO, and the two must change together: 91 kW to the air needs
    // 100 kW at the burner.
    POTENZAFOCOLARE = P / 0.91;

    // Values 991 to 993 map to m_abStadi indices 0 to 2. The range test comes first so that the
    // array is not read out of bounds, and a stage the burner lacks is refused.
    const int regulation = GetValAccessorio(AccRegulation);
    if (regulation < 991 || regulation > 993 || !m_abStadi[regulation - 991])
        return refuse(166800);
    // PERDITACARICO was written by GetPerditaCarico in the search loop. A row without a nominal
    // flow gives 0, passes that loop and is stopped here.
    if (PERDITACARICO > 1000.0 || PERDITACARICO <= 0.0)
        return refuse(166801);
    if (TGOUT > kMaxOutlet) {
        // The limit is printed as a fixed 80, so the text has to be changed along with kMaxOutlet.
        QString t = ui(166802);
        t.replace(QLatin1String("(V1)"), QStringLiteral("80"));
        return refuse(166802, t);
    }
    const double warning = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
    // An option of 0 or less switches this check off. Zeroing POTENZABRUCIATORE as well means that
    // the burner cannot count as chosen even if m_bModificata is cleared later.
    if (!IsAfterFan() && warning > 0 && warning < TGOUT) {
        POTENZABRUCIATORE = 0.0;
        m_bModificata = 1;
        say(ui(30125));
        return CalcResult::Refused;
    }
    // The differences are free space, so a negative number is what is missing: a 1200 wide burner
    // in a 1000 wide section shows Diff. X -200.
    if (BASE > BASECALC || ALTEZZA > ALTEZZACALC) {
        const QString t = ui(166805) + QString::asprintf("\nDiff. X %.0f - Diff. Y %.0f", BASECALC - BASE, ALTEZZACALC - ALTEZZA);
        say(t);
        return refuse(166805, t);
    }
    m_bModificata = 0;
    m_nIdCaption = 0;
    m_strCaption = ui(10435);
    if (SelectBurner()) {
        // The name grows from the table's model to, say, X-ME1 followed by the first two codes.
        // The suffixes do not pile up, since ResetBurner clears MODELLO on the next run, and the
        // search by model uses MODSEL.
        MODELLO += QStringLiteral("-") + Execution();
        for (int k = 0; k < 2 && k < m_codiciModulo.size(); ++k)
            MODELLO += QLatin1Char(' ') + m_codiciModulo.at(k);
        m_codiceModulo = QStringLiteral("%1-%2").arg(Execution()).arg(TAGLIABRUCIATORE);
    } else {
        // m_bModificata has just been cleared, so the zero power is what keeps a heater without a
        // module from counting as calculated.
        POTENZABRUCIATORE = 0.0;
        m_nIdCaption = 166808;
        m_strCaption = ui(166808);
        say(ui(166808));
        return CalcResult::NoBurner;
    }
    return CalcResult::Chosen;
}

// ---- section operations -------------------------------------------------------------

qint16 CGasHeater::SizeChangeCount()
{
    // A unit without a size counter answers this section's own stamp, so the comparison in
    // CalcLunghezza sees no change.
    const auto *sizes = dynamic_cast<const qv::SizeChangeAccess *>(Unit());
    return sizes ? sizes->GetSizeChangeCount() : m_nTimbroMisura;
}

// Has two paths: a valid burner at an unchanged size only gets its flow checked, and anything else
// goes through the full length calculation. It never chooses a burner itself; it only withdraws
// the present one by zeroing POTENZABRUCIATORE.
void CGasHeater::CalcLunghezza(int sizeKey)
{
    const qint16 counter = SizeChangeCount();
    if (m_pOffer) {
        // A new size (key or the unit's size counter), or no flow read yet:
        // read the flow at the section; the burner must be chosen again.
        if (PORTATA == 0.0 || sizeKey != m_nChiave || counter != m_nTimbroMisura) {
            PORTATA = m_pOffer->GetPortataAt(m_nPosizione);
            // This also makes IsCalcolata false, so the short path below is not taken after a
            // change of size.
            POTENZABRUCIATORE = 0.0;
            m_nTimbroMisura = counter;
        }
        // A changed branch asks for it too.
        if (m_pOffer->GetBaseSect(m_nPosizione) != BASECALC || m_pOffer->GetAltezzaSect(m_nPosizione) != ALTEZZACALC)
            POTENZABRUCIATORE = 0.0;
        // The same size and a chosen burner: only a new flow at the section
        // asks for the burner again; nothing else is computed.
        if (sizeKey == m_nChiave && IsCalcolata()) {
            const double flow = m_pOffer->GetPortataAt(m_nPosizione);
            if (flow != PORTATA)
                POTENZABRUCIATORE = 0.0;
            PORTATA = flow;
            return;
        }
    }
    // Remembered so that the next call with the same key and counter can take the short path.
    m_nChiave = sizeKey;
    m_nTimbroMisura = counter;
    if (m_pOffer && m_pOffer->m_bCatalogo)
        LoadCatalogueBurners();
    if (m_pOffer)
        m_pOffer->CalcLamieratiSezione(this, -1, true, QString());
    CBaseSect::CalcLunghezza(sizeKey);
}

void CGasHeater::LoadCatalogueBurners()
{
    // Cleared before anything can fail, so a closed database or a failed query leaves an empty
    // list and not the codes of an earlier machine.
    m_codiciCatalogo.clear();
    QSqlDatabase db = qv::sectMachinesDb();
    if (!m_pOffer || !db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CodVent FROM [SEZIONI CATALOGO] WHERE IDMAcchinaCat = ? AND CostruttoreVent = 90")));
    q.addBindValue(m_pOffer->NumeroMacchina);
    if (!q.exec())
        return;
    while (q.next())
        m_codiciCatalogo.append(q.value(0).toString());
}

// Answers -1 until the heater is calculated. In CAD mode the CAD length is returned as it is;
// otherwise a standard length replaces the stored one, is rounded up to the step, and gives way to
// a forced length.
int CGasHeater::GetLunghezza()
{
    // The base rule without the section's extra length.
    if (!IsCalcolata())
        return -1;
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    int len = m_nLunghezza;
    // Both 0 and -1 mean that the section has no standard length of its own; the unit's length for
    // this kind is then used if it is not negative.
    if (m_nLunghezzaStd != 0 && m_nLunghezzaStd != -1) {
        len = m_nLunghezzaStd;
    } else {
        const int kindLength = unit ? unit->GetStandardLength(m_nTipo) : -1;
        if (kindLength >= 0)
            len = kindLength;
    }
    // A negative length is exact and only loses its sign: a standard length of -1234 gives 1234. A
    // positive one is rounded up, so 1234 with step 10 gives 1240 and 1230 stays. A step below 1
    // becomes 10, which avoids a modulo by zero.
    if (len < 0) {
        len = -len;
    } else {
        int step = int(GetOption(QStringLiteral("STEPLEN")));
        if (step < 1)
            step = 10;
        if (len % step != 0)
            len = (len / step + 1) * step;
    }
    // Applied last and without rounding; -1 means that no length is forced.
    if (m_nLunghezzaForzata != -1)
        len = m_nLunghezzaForzata;
    m_nLunghezza = len;
    return len;
}

// Every condition must hold, so clearing one is enough to withdraw the result; length, weight and
// parts all depend on this answer. A catalogue unit needs no asked power, but it does need a
// burner.
bool CGasHeater::IsCalcolata()
{
    const bool catalogue = m_pOffer && m_pOffer->m_bCatalogo;
    return m_bCalcolata && !m_bModificata && (POTENZA > 0 || catalogue) && POTENZABRUCIATORE > 0;
}

// Answers -1 before any attempt and 0 without a burner. Otherwise the nominal drop is scaled in
// proportion to the flow: 80 Pa at 10000 becomes 96.0 Pa at 12000. The result is also stored in
// PERDITACARICO, which Calcola checks afterwards.
double CGasHeater::GetPerditaCarico(int)
{
    if (!IsCalcolata() && !m_bCalcTentato)
        return -1.0;
    if (TAGLIABRUCIATORE <= 0)
        return 0.0;
    const double flow = PORTATA > 0 ? PORTATA : (m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0);
    double drop = PORTNOM > 0 ? flow / PORTNOM * PDNOM : 0.0;
    if (drop < 0 || !std::isfinite(drop))
        drop = 0.0;
    PERDITACARICO = RoundToDecimals(drop, 1);
    return PERDITACARICO;
}

double CGasHeater::GetPeso()
{
    if (!IsCalcolata())
        return 0.0;
    // In a catalogue unit the burner's own weight is left out of the section's weight.
    return CBaseSect::GetPeso() + (m_pOffer && m_pOffer->m_bCatalogo ? 0.0 : PESO);
}

// Names are matched without regard to case, and unknown ones go to the base class. The burner
// dimensions are 0 while no row has been read.
double CGasHeater::GetParametro(const QString &name)
{
    const auto is = [&](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("CCALTEZZA"))
        return ALTEZZA;
    if (is("CCBASE"))
        return BASE;
    if (is("CCLUNGHEZZA"))
        return LUNGHEZZA;
    if (is("DIAMSCARICOFUMI"))
        return SCARICOFUMI;
    if (is("XSCARICOFUMI"))
        return XSCARICOFUMI;
    if (is("YSCARICOFUMI"))
        return YSCARICOFUMI;
    if (is("CCTAGLIA"))
        return TAGLIABRUCIATORE;
    return CBaseSect::GetParametro(name);
}

// Turns the placeholder into a code for the machine, for example GASHEATER12 for IDMacchina 12,
// and GASHEATER0 without a unit. Other codes pass through unchanged; the result is both returned
// and written to text.
QString CGasHeater::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("GASHEATER%1").arg(m_pOffer ? m_pOffer->IDMacchina : 0);
    else
        text = priceCode;
    return text;
}

void CGasHeater::CalcPrezzo()
{
    m_aPrezzi.clear();
    // A module found always gives five codes or more; with only the burner's
    // own code, that code alone is priced.
    QStringList codes;
    // A skipped code becomes -1 and is not removed, so price line i still belongs to
    // m_codiciModulo[i] when FillOfferText pairs them. The first code is skipped when the one at
    // position 2 is present.
    for (int i = 0; i < m_codiciModulo.size(); ++i) {
        const QString &c = m_codiciModulo.at(i);
        const bool skip = c.isEmpty() || (i == 0 && m_codiciModulo.size() > 2 && !m_codiciModulo.at(2).isEmpty());
        codes << (skip ? QStringLiteral("-1") : c);
    }
    m_aPrezzi = QList<priceInfo>(codes.size(), priceInfo());
    if (!codes.isEmpty())
        LoadPrezziCodici(codes, false);
    priceInfo sheet(CalcPrezzoLamiere(1));
    sheet.qta = 1;
    m_aPrezzi.append(sheet);
}

void CGasHeater::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata() || !m_pOffer)
        return;
    // The technical compartment goes to the side the burner's accessory asks.
    // A unit without a compartment (code 0) keeps none: 1000 alone names no
    // compartment row and would add a module of no width.
    const int side = GetValAccessorio(AccCompartment);
    // A reference to the unit's own field, so the change is seen by the whole unit. It has to be
    // made before the base class loads the parts.
    qint16 &code = m_pOffer->VanoTecnico;
    // Adding 1000 marks the other side: code 3 becomes 1003 for accessory 999 and returns to 3 for
    // 1000. The bounds keep it from being added or removed twice when parts are loaded again.
    if (side == 999 && code > 0 && code < 1000) {
        if (m_pOffer->latoispezione != m_pOffer->latoattacchi || m_pOffer->GetVanoValue(code, 3) != 1)
            code = qint16(code + 1000);
    } else if (side == 1000 && code >= 1000) {
        code = qint16(code - 1000);
    }
    CBaseSect::LoadParti(module);
}

void CGasHeater::CalcFlangeConn(infoPannelliSezione &module)
{
    // The burner block in both side views, its two base omega profiles, the
    // mounting plate in the plan view and the flue outlet through the casing;
    // an upper piece of the module carries none of them.
    if (module.pezzo >= 1 || !m_pOffer)
        return;
    COffer &u = *m_pOffer;
    const double po = module.offsetProfilo > 0 ? module.offsetProfilo : u.GetProfileOffset();
    // The common end line of the block and its plate; the profile and flue positions are measured
    // back from it.
    const double x0 = module.lunghezza + po + GetLunghezza() - 200;
    const double t = u.GetPanelThickness2x(-1) * 0.5;
    const double W = 2 * po + (module.larghezza > 0 ? module.larghezza : u.GetNetBaseAt(m_nPosizione));
    const bool side1 = u.latoispezione == 1;
    const auto block = [&](const QString &name, double x, double y, int face, int kind, int side) {
        infoDwg d;
        d.nome = name;
        d.x = x;
        d.y = y;
        d.v12 = qint16(face);
        d.codice1 = kind;
        d.codice2 = side;
        d.posSezione = m_nPosizione;
        module.disegni.append(d);
    };
    // The two side views show opposite faces of the burner, so the right and left drawings change
    // places with the inspection side.
    const QString right = QString::asprintf("GG%d_LDX", TAGLIABRUCIATORE);
    const QString left = QString::asprintf("GG%d_LSX", TAGLIABRUCIATORE);
    // The burner's block ends at x0, as its plate does: its base profiles
    // stand under it, BASX1 in from its start and BASX2 in from its end.
    block(side1 ? right : left, x0, t + 70, 1, 0, 4);
    block(side1 ? left : right, x0, t + 70, 3, 0, 4);
    // Two profiles in two views give four blocks. With x0 = 2000, LENCADBLOCK = 1500, BASX1 = 100
    // and BASX2 = 150 they stand at 600 and 1850.
    for (double x : {x0 - LENCADBLOCK + BASX1, x0 - BASX2})
        for (int face : {1, 3})
            block(QStringLiteral("OMEGABAS70"), x, t, face, 2, 4);
    if (side1)
        block(QString::asprintf("GG%d_PDX", TAGLIABRUCIATORE), x0, -SPESSPIASTRA, 4, 0, 4);
    else
        block(QString::asprintf("GG%d_PSX", TAGLIABRUCIATORE), x0, W + SPESSPIASTRA, 4, 0, 3);
    // The flue outlet across the casing in the plan view.
    infoOggettiCad flue;
    flue.vista = 4;
    flue.tipo = 2;
    // The flue's near edge: block start plus POSXFUMICAD, less half the diameter. With x0 = 2000,
    // length 1500, position 400 and diameter 200 this is 800; x2 is the width from there, not an
    // end point.
    flue.x1 = x0 - (LENCADBLOCK - POSXFUMICAD) - DIAMFUMICAD / 2;
    flue.x2 = DIAMFUMICAD;
    // The outlet runs from the flue to 80 beyond the casing, past W for side 1 and past 0 for the
    // other, so the plate thickness is applied from opposite ends.
    flue.y1 = side1 ? POSYFUMICAD - SPESSPIASTRA : -80.0;
    flue.y2 = side1 ? W + 80.0 : W + SPESSPIASTRA - POSYFUMICAD;
    flue.posSezione = qint16(m_nPosizione);
    module.oggettiCad.AddOggetto(flue);
}

// ---- report, offer text ---------------------------------------------------------------

void CGasHeater::GetReportDescr(int id, QString &text)
{
    // Ids from 1 to 2000 are read as accessory numbers and answered with the text of the value
    // chosen; others are left to the base class.
    if (id >= 1 && id <= 2000) {
        text = accessoryValueText(id, GetValAccessorio(id));
        return;
    }
    CBaseSect::GetReportDescr(id, text);
}

void CGasHeater::GetReportVar(int id, QString &text)
{
    // The starting blank stays in place if the base class sets nothing for an id not handled here.
    text = QStringLiteral(" ");
    const auto valueText = [&](int accessory) { return accessoryValueText(accessory, GetValAccessorio(accessory)); };
    switch (id) {
    case 1: text = QString::asprintf("%.2f", POTENZARICHIESTA); return;
    case 2: text = QString::asprintf("%.0f", PORTATA); return;
    case 3: text = QString::asprintf("%.2f", TGIN); return;
    case 4: text = QString::asprintf("%.2f", TGOUT); return;
    case 5: text = QString::asprintf("%.2f", PORTATAGAS); return;
    case 6: text = QString::asprintf("%.2f", double(ATTACCOGAS)); return;
    case 7: text = QString::asprintf("%.2f", POTENZAFOCOLARE); return;
    case 8: text = QString::asprintf("%.0f", GetPerditaCarico(0)); return;
    case 9: text = QString::asprintf("%.0f", SCARICOFUMI); return;
    case 10: text = m_testoModulo7; return;
    case 11: text = valueText(AccExecution); return;
    case 12: text = valueText(AccRegulation); return;
    case 13: text = pr(m_nStadioB == 2 ? 26150 : 26160); return;
    case 14: text = pr(m_nStadioA == 2 ? 26150 : 26160); return;
    case 15: text = m_codiceModulo; return;
    case 16: text = m_codiciModulo.isEmpty() ? QString() : m_codiciModulo.first(); return;
    case 17: text = MODELLO; return;
    case 20: text = m_nTestoModulo8 > 0 ? pr(m_nTestoModulo8) : QString(); return;
    case 30: text = QString::asprintf("%.0f", RoundToDecimals(URIN, 0)); return;
    case 40: text = QString::asprintf("%.0f", RoundToDecimals(UROUT, 0)); return;
    default: CBaseSect::GetReportVar(id, text); return;
    }
}

void CGasHeater::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    const QString symbol = m_pOffer ? m_pOffer->GetCurrencySymbol() : QString();
    // An index without a price line gives an empty text, so the offer can be written before
    // CalcPrezzo has run.
    const auto money = [&](int line) {
        return line >= 0 && line < m_aPrezzi.size() ? QStringLiteral("%1 %2").arg(symbol, m_aPrezzi.at(line).prezzo.toString(2))
                                                      : QString();
    };
    for (int i = 0; i < m_codiciModulo.size(); ++i)
        if (!m_codiciModulo.at(i).isEmpty())
            text += m_codiciModulo.at(i) + QLatin1Char('\t') + money(i) + QLatin1Char('\n');
    // The line index equals the number of codes, which is where CalcPrezzo put the sheet metal
    // price.
    text += QStringLiteral("%1 %2").arg(pr(106010)).arg(CalcCarpenteria(), 0, 'f', 2) + QLatin1Char('\t')
            + money(int(m_codiciModulo.size())) + QLatin1Char('\n');
}

// ---- persistence ------------------------------------------------------------------------

bool CGasHeater::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // The inputs are kept with or without a chosen burner.
    const bool newKeys = m_pOffer && (m_pOffer->m_bNuovaUnita || m_pOffer->m_bNuovaOfferta);
    const int oldKey = m_nIdSezOfferta;
    // Delete, base save and insert form one step, so a failure in any of them does not leave the
    // section without its heater row.
    qv::TransactionScope step(session);
    bool ok = step.active();
    // When the unit or offer is being saved under new keys, the old row still belongs to the
    // original and must stay.
    if (ok && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM [SEZIONE_BRUCIATORI] WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = del.exec();
    }
    ok = ok && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    if (ok) {
        QSqlQuery ins(session);
        // The row's own key: one above the largest of the table, read in the
        // save's transaction.
        int id = 1;
        QSqlQuery last(session);
        last.setForwardOnly(true);
        ok = last.exec(qv::sqlFor(last, QStringLiteral("SELECT MAX(ID) FROM [SEZIONE_BRUCIATORI]")));
        if (ok && last.next() && !last.value(0).isNull())
            id = last.value(0).toInt() + 1;
        // Ends the read before the insert into the same table. An empty table has a null maximum,
        // and the key then stays 1.
        last.finish();
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO [SEZIONE_BRUCIATORI] (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, "
                                                   "TIPOPOTENZA, MODSEL, URIN, INGRESSODATO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        ins.addBindValue(id);
        ins.addBindValue(rowKey);
        ins.addBindValue(sectionKey);
        ins.addBindValue(RoundToDecimals(TGIN, 2));
        ins.addBindValue(RoundToDecimals(POTENZA, 2));
        ins.addBindValue(int(TIPOPOTENZA));
        ins.addBindValue(MODSEL.left(255));
        ins.addBindValue(std::isfinite(URIN) ? RoundToDecimals(URIN, 2) : 0.0);
        ins.addBindValue(m_bIngressoDato ? 1 : 0);
        ok = ok && ins.exec();
        if (!ok)
            qv::ReportDbFailure(QStringLiteral("SEZIONE_BRUCIATORI: "), ins.lastError());
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // After a failure the old key is kept, because the old row is still there and the next save
    // must be able to delete it.
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

bool CGasHeater::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SEZIONE_BRUCIATORI] WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next())
        return false;
    // Read by name: rows of older releases lack the later columns.
    const QSqlRecord row = q.record();
    // A missing column gives an invalid QVariant, which is null and converts to 0, so the checks
    // below treat it like an empty value.
    const auto v = [&row](const char *name) {
        const int i = row.indexOf(QLatin1String(name));
        return i >= 0 ? row.value(i) : QVariant();
    };
    m_nIdSezOfferta = v("IDSEZOFFERTA").toInt();
    const double t = v("TGIN").toDouble();
    const double p = v("POTENZA").toDouble();
    TGIN = std::isfinite(t) ? t : 0.0;
    POTENZA = std::isfinite(p) ? p : 0.0;
    // Anything other than 2 is read as 1, so an unknown value counts as a power and not as an
    // outlet temperature.
    TIPOPOTENZA = v("TIPOPOTENZA").isNull() ? 1 : qint16(v("TIPOPOTENZA").toInt() == 2 ? 2 : 1);
    MODSEL = v("MODSEL").isNull() ? QString() : v("MODSEL").toString();
    // A row of an older release has no inlet humidity: the section keeps its own.
    const QVariant rh = v("URIN");
    if (!rh.isNull() && std::isfinite(rh.toDouble()))
        URIN = std::clamp(rh.toDouble(), 0.0, 100.0);
    const QVariant typed = v("INGRESSODATO");
    // The cursor is closed before Calcola starts its own queries; row and typed are copies and
    // remain valid.
    q.finish();
    // A template's inlet is the air that reaches the heater in the new unit.
    // A stored unit's inlet is rated as typed when it was typed, and follows
    // the air upstream when it was taken from it; a row of an older release
    // keeps no mark and its inlet stays as it was stored.
    if (m_pOffer && m_pOffer->m_bTemplate)
        m_bIngressoDato = false;
    else
        m_bIngressoDato = typed.isNull() || typed.toInt() == 1;
    // The burner is not stored: it is chosen again from the inputs.
    if (POTENZA > 0 || CalcMode() == 2) {
        // Quiet, so that opening an offer shows no message boxes. A burner that cannot be chosen
        // does not fail the load: the inputs stay, and the cleared flag makes the drop read -1
        // again.
        if (Calcola(true) != CalcResult::Chosen && POTENZABRUCIATORE <= 0)
            m_bCalcTentato = 0;
    }
    return true;
}
