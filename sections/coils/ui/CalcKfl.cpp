// The water-coil page's calculation by KFL: the record of KFL's codes, the
// exchange with the KFL program, the answer derated by the correction
// coefficients of the unit's coil geometry row, and the pass of Calculate
// that runs it (during a walk over the unit's geometries only the first row
// whose inputs are accepted is calculated).

#include "sections/coils/ui/BatteriaBaseView.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CalcKFLCoil.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/CoilMakerTables.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double r2(double v) { return RoundToDecimals(v, 2); }
bool is(double a, double b) { return std::fabs(a - b) < 1e-9; }

// KFL's tube code of a tube code and wall (mm); -1 for another pair.
int tubeCode(int code, double t)
{
    static const struct {
        int code;
        double t;
        int kfl;
    } table[] = {{0, 0.28, 21}, {0, 0.30, 22}, {0, 0.35, 23}, {0, 0.41, 24}, {0, 0.50, 25}, {0, 0.70, 26},
                 {0, 1.00, 27}, {1, 0.33, 28}, {1, 0.35, 29}, {2, 0.50, 30}, {2, 0.70, 31}, {3, 0.50, 32},
                 {3, 0.70, 33}, {4, 0.50, 34}, {4, 0.70, 35}};
    for (const auto &r : table)
        if (r.code == code && is(r.t, t))
            return r.kfl;
    return -1;
}

// KFL's fin code of a fin code and thickness (mm); -1 for another pair.
int finCode(int code, double t)
{
    static const struct {
        int code;
        double t;
        int kfl;
    } table[] = {{0, 0.10, 31}, {0, 0.12, 32}, {0, 0.15, 33}, {0, 0.18, 34}, {0, 0.20, 35}, {0, 0.25, 36},
                 {1, 0.10, 37}, {1, 0.12, 38}, {1, 0.15, 39}, {1, 0.20, 40}, {2, 0.10, 41}, {2, 0.12, 42},
                 {2, 0.15, 43}, {2, 0.20, 44}, {3, 0.10, 45}, {3, 0.15, 46}, {3, 0.20, 47}, {4, 0.12, 48},
                 {4, 0.15, 49}, {5, 0.12, 50}, {5, 0.15, 51}};
    for (const auto &r : table)
        if (r.code == code && is(r.t, t))
            return r.kfl;
    return -1;
}

int fluidCode(const CBatteriaSect &s)
{
    if (s.PercGlicole <= 0)
        return 1;
    switch (s.TipoGlic) {
    case 1: return 2;
    case 3: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    default: return 1;
    }
}

} // namespace

bool CBatteriaBaseView::CalcKfl(double *in, COILMULTIRESULT &out)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    const GeometryRow &row = m_RigaGeometria;
    s->ASECCO = row.ASECCO;
    s->BSECCO = row.BSECCO;
    s->CSECCO = row.CSECCO;
    s->DSECCO = row.DSECCO;
    s->AUMIDO = row.AUMIDO;
    s->BUMIDO = row.BUMIDO;
    s->CUMIDO = row.CUMIDO;
    s->DUMIDO = row.DUMIDO;
    s->ASECCOHC = row.ASECCOHC;
    s->BSECCOHC = row.BSECCOHC;
    s->CSECCOHC = row.CSECCOHC;
    s->DSECCOHC = row.DSECCOHC;
    std::fill(in, in + 100, 0.0);
    const MakerSize size = CommonSize(in, Prepare::Never);
    const double fin = qv::ItemThickness(s->DatoAletta), tube = qv::ItemThickness(s->DatoTubo);
    in[0] = s->TipoCalcolo == 2 ? 2 : 1;
    in[1] = s->TipoBatt == 2 ? 27 : s->TipoBatt == 1 ? 22 : 0;
    in[2] = tubeCode(qv::ItemCode(s->DatoTubo), tube);
    if (m_bIterGeometrie && (s->TipoTubo == 1 || s->TipoTubo == 2))
        in[2] = s->TipoTubo == 1 ? 21 : 23;
    in[3] = qv::KflPitchCode(s->PassoAlette);
    in[5] = finCode(qv::ItemCode(s->DatoAletta), fin);
    if (m_bIterGeometrie && (s->TipoAletta == 0 || s->TipoAletta == 1))
        in[5] = s->TipoAletta == 0 ? 31 : 32;
    in[6] = in[1] == 21 || in[1] == 22 ? 0 : 1;
    in[7] = fluidCode(*s);
    if (s->PercGlicole > 0 && s->PercGlicole < 10)
        s->PercGlicole = 10;
    in[8] = s->PercGlicole;
    in[9] = in[2] > 27 ? 2 : 1;
    in[10] = m_bIterGeometrie ? s->DiamCollettoreGeometria : -1;
    in[11] = s->TipoPotenza == 3 ? 3 : 1;
    if (s->TipoCircuiti == 0)
        in[14] = s->CIRCUITIDPMAX * 1000.0;
    in[15] = u ? u->ALTITUDINE : 0.0;
    in[17] = s->safety;
    in[18] = r2(size.Q / 3600.0);
    in[20] = s->Tgin;
    in[21] = r2(s->Umgin / 100.0);
    if (s->TipoPotenza == 2)
        in[22] = s->ValoreSelezione;
    in[23] = s->Tlin;
    if (s->TipoPortLiq == 0)
        in[24] = s->Tlout;
    else
        in[25] = s->Tlout / 1000.0 / 3600.0;
    if (s->TipoPotenza == 0)
        in[26] = r2(s->ValoreSelezione / 860.0 * 1000.0);
    else if (s->TipoPotenza == 1)
        in[26] = r2(s->ValoreSelezione * 1000.0);
    in[27] = size.L;
    in[28] = size.H;
    if (s->TipoPotenza == 3)
        in[29] = s->ValoreSelezione;
    if (s->TipoCircuiti == 1)
        in[30] = s->CIRCUITIDPMAX;

    qv::TraceInputs(in);
    out.Clear();
    const int r = qv::CalcKFLCoil(in, out, m_bHintCalc || m_bQuiet);
    if (r < 0 || r > 999)
        return false;   // the exchange has said why
    if (out.IsUnused(0) || out.GetDouble(26) <= 0) {
        // The KFL program answered without a coil: said in its own name.
        if (!m_bHintCalc && !m_bIterGeometrie)
            message(InterfaceLanguage().GetText(947362));
        return false;
    }
    qv::TraceOutputs(out);

    s->DescrizioneBatteria = out.GetText(0);
    s->ValoreScalato = r2(out.GetDouble(25));
    s->Condensa = r2(out.GetDouble(11) * 3600.0);
    s->PORTATALIQKG = r2(out.GetDouble(30)) * (1.0 - s->AUMIDO);
    s->Velliq = r2(out.GetDouble(15));
    s->PortataLiq = out.GetDouble(14) * 3600.0 * (1.0 - s->AUMIDO);
    s->DpLiq = r2(out.GetDouble(16)) * (1.0 - s->CSECCO);
    s->Potenza = out.GetDouble(17) * 860.0 * (1.0 - s->ASECCO);
    s->Velgas = r2(out.GetDouble(4));
    s->DpAir = std::max(0.0, r2(out.GetDouble(9))) * (1.0 - s->DSECCO);
    s->Tgout = s->Tgin + (1.0 - s->ASECCO) * (r2(out.GetDouble(7)) - s->Tgin);
    s->TLOUT1 = r2(out.GetDouble(13));
    s->Umgout = r2(out.GetDouble(8));
    s->PesoBatteria = out.GetDouble(26);
    s->Ranghi = qint16(std::trunc(out.GetDouble(21)));
    s->NCircuiti = qint16(std::trunc(out.GetDouble(22)));
    s->Superficie = out.GetDouble(24);
    const double shr = out.GetDouble(10);
    s->RappST = shr == 0.0 ? 1.0 : (1.0 - s->BSECCO) * shr;
    s->BaseBatteria = out.GetDouble(19);
    s->AltBatteria = out.GetDouble(20) / std::max(1, s->NBatt);
    s->UMGIN1 = s->Umgin;
    s->DpAirSecco = 0;
    s->PrezzoBatteria = 9999;
    s->SpessoreTelaio = 0;
    s->Spessore = 0;
    s->SpessoreAletta = fin;
    s->SpessoreTubo = tube;
    s->QuotaDIniziale = 0;
    s->QuotaDMax = s->QuotaD;
    // The answer names no overall size of its own: the coil's finned length
    // and height.
    s->LunghezzaTotale = s->BaseBatteria;
    s->AltezzaFuoriTutto = s->AltBatteria;
    // Connections: the size after ".R " without its inch mark.
    const QString &name = s->DescrizioneBatteria;
    const int at = int(name.indexOf(QLatin1String(".R ")));
    QString size2 = at >= 0 ? name.mid(at + 3) : name.mid(2);
    size2.chop(1);
    s->Collin = s->Collout = size2.trimmed();
    s->ProfonditaPacco = qv::PackDepthFallback(out.GetDouble(22), s->Ranghi, s->TipoBatt);
    s->QuotaAltezzaPacco = s->AltBatteria - (0.5 * s->GetConnectionSize(false) + (s->TipoBatt == 2 ? 8 : 15));
    if (s->DIMFT) {
        s->ALT = qint16(s->AltBatteria);
        s->BASE = qint16(s->BaseBatteria);
    }
    s->AltAlettata = s->AltBatteria;
    s->BaseAlettata = s->BaseBatteria;
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    return true;
}

bool CBatteriaBaseView::passKfl()
{
    CBatteriaSect *s = coil();
    if (m_bIterGeometrie)
        DoDataExchange(false);
    if (!CheckInputs()) {
        recalcUnit();
        return false;
    }
    std::array<double, 100> in{};
    COILMULTIRESULT out;
    if (CalcKfl(in.data(), out))
        ShowResults();
    else
        s->Ranghi = -1;
    DoDataExchange(false);
    recalcUnit();
    return m_bIterGeometrie;
}
