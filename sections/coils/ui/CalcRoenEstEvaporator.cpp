// ROEN EST on the direct-expansion coil page: the named inputs of the
// library the program loads at start-up (Path/PATHRECALC) for an evaporator,
// its answer and the price of its model stored in the section, the coil's
// dimensions; once in a single pass, once per row in the walk over the
// unit's coil geometries.

#include "sections/coils/ui/BatteriaEvapView.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "makers/recalc/RecalcRecord.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/OwnMakerLibraries.h"

#include <QComboBox>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

QString answerText(const char (&t)[128]) { return QString::fromLatin1(t, int(qstrnlen(t, sizeof t))); }

bool finiteAnswer(const recalc::Output &o)
{
    const double v[] = {o._T2OUT,   o._UMIDITA2OUT, o._CADUTA_PRESS2, o._SHF,       o._CONT_H2O,  o._T1OUT,
                        o._VELOCITA1, o._CADUTA_PRESS1, o._RESA_NOM, o._LUNGHEZZA, o._ALTEZZA,  o._RANGHI,
                        o._CIRCUITI, o._SUPERFICIE1, o._SUPERFICIE2, o._VOLUME,  o._PESO,     o._PORTATA1_kg_s};
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

} // namespace

int CBatteriaEvapView::RoenEstPitchCode(double pitch)
{
    static const double pitches[16] = {1.6, 1.8, 2.0, 2.1, 2.3, 2.5, 2.8, 3.0, 3.2, 3.6, 4.0, 5.2, 5.0, 5.5, 6.0, 0.0};
    for (int i = 0; i < 16; ++i)
        if (pitch == pitches[i])
            return i + 1;
    return 6;
}

int CBatteriaEvapView::RoenEstRefrigerantCode(int fluid)
{
    switch (fluid) {
    case 4: return 6;
    case 5: return 4;
    case 12: return 9;
    case 13: return 8;
    case 15: return 11;
    case 16: return 10;
    default: return 1;
    }
}

int CBatteriaEvapView::CalcRoenEstEvap(double firstRequested)
{
    CBatteriaEvapSect *s = coil();
    COffer *u = unit();
    if (!s)
        return 1;
    const int pos = s->m_nPosizione;
    const bool walk = m_inWalk;

    // Inputs.
    const double maxAlt = GetOptionValue(QStringLiteral("MAXALTBATTERIA"));
    s->NBatt = s->ALT > maxAlt ? 2 : 1;
    s->NCGAS = 1;
    selectData(1048, 1);
    double rh = 0.0;
    switch (Combo(1031)->currentIndex()) {
    case 0: rh = s->Umgin / 100.0; break;
    case 1: {
        CGas gas;
        rh = gas.GetRelHumidity(s->Tgin, s->Umgin, 1.013) / 100.0;
        break;
    }
    default: rh = 0.0; break;
    }
    s->QuotaD = 130;
    double length = s->BASE, height = double(s->ALT) / s->NBatt;
    if (s->DIMFT && u) {
        const double w = std::trunc((u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(s)) / 10.0) * 10.0;
        const double h = std::trunc((u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(s, pos)) / 5.0) * 5.0;
        height = h - 2 * s->GetSpallaBatteria(3);
        length = w - (s->GetSpallaBatteria(1) + s->GetSpallaBatteria(2)) - s->CalcMaxCoilLength();
    }
    recalc::Input in;
    in.HCEC = 4;
    in.GEOMETRIA__RE = Combo(1014)->currentData().toInt();
    in.TUBI__RE = s->TipoTubo + 1;
    in.PASSO__RE = RoenEstPitchCode(s->PassoAlette);
    in.ALETTE__RE = s->TipoAletta == 2 ? 4 : s->TipoAletta + 1;
    in.FLUIDO__RE = RoenEstRefrigerantCode(s->TipoLiq);
    in.COLLETTORE__RE = 10;
    in.COLLETTORE_dd__RE = 10;
    in.CIRCUITI__RE = s->NCircuiti > 0 ? 3 : 1;
    in.MAX_dp1_UNO__RE = 30000.0;
    in.PORTATA2 = (u ? u->GetPortataAt(pos) : s->PORT) / 3600.0 / s->NBatt;
    in.T2IN = s->Tgin;
    in.UMIDITA2IN = rh;
    in.SURRISC_RE = s->Surrisc - s->Tlin;
    in.TLIQUIDO_RE = s->TempCondensazione - s->Sottoraff;
    in.TEVAP_RE = s->Tlin;
    in.TCOND_RE = s->TempCondensazione;
    in.SHF_RE = GetOptionValue(QStringLiteral("BATTERIAED_SHF"));
    in.AUX_3 = GetOptionValue(QStringLiteral("BATTERIAED_AUX3"));
    const int kind = Combo(1029)->currentIndex() + 1;
    switch (kind) {
    case 1: in.POTENZA = s->ValoreSelezioneED / 860.0 * 1000.0; break;
    case 2: in.POTENZA = s->ValoreSelezioneED * 1000.0; break;
    case 3:
        if (s->ValoreSelezioneED > 60 && s->TipoCalcolo == 1 && s->HasNoFanUpstream())
            s->ValoreSelezioneED = 60;
        in.T2OUT = s->ValoreSelezioneED;
        break;
    case 4:
        if (!walk) {
            in.RANGHI = s->ValoreSelezioneED;
        } else {
            // A row of the unit's geometries meets what the user asked.
            switch (m_walkKind) {
            case 1: in.POTENZA = firstRequested / 860.0 * 1000.0; break;
            case 2: in.POTENZA = firstRequested * 1000.0; break;
            case 3: in.T2OUT = firstRequested; break;
            default: in.RANGHI = s->ValoreSelezioneED; break;
            }
        }
        break;
    default: break;
    }
    in.LUNGHEZZA = length;
    in.SALTEZZA1 = height;
    if (s->NCircuiti > 0)
        in.CIRCUITI = s->NCircuiti;
    in.inverse = 1;
    in.COILS_RE = s->NBatt;

    auto dll = reinterpret_cast<recalc::Dllv5Fn>(qv::RecalcEntry("DLLv5"));
    auto price = reinterpret_cast<recalc::PriceFn>(qv::RecalcEntry("Price"));
    if (!dll || !price) {
        message(uiText(47499));
        return 1;
    }

    // Performance.
    recalc::Output out;
    const int r = dll(&in, &out);
    if (r != 0 || out._UMIDITA2OUT > 1.0 || !finiteAnswer(out))
        return 1;
    m_nota = out.note == 1;
    s->ValRis11 = 1;
    s->Ranghi = qint16(std::trunc(out._RANGHI));
    s->NCircuiti = qint16(std::trunc(out._CIRCUITI));
    s->Superficie = out._SUPERFICIE1 + out._SUPERFICIE2;
    s->DpAir = out._CADUTA_PRESS2;
    s->Tgout = out._T2OUT;
    s->Umgout = out._UMIDITA2OUT * 100.0;
    s->PortataLiq = s->PORTATALIQKG = out._PORTATA1_kg_s * 3600.0;
    s->DpLiq = out._CADUTA_PRESS1 / 1000.0;
    s->Velliq = out._VELOCITA1;
    s->Potenza = out._RESA_NOM / 1000.0 * 860.0;
    s->DescrizioneBatteria = answerText(out.model);
    s->Collin.clear();
    s->Collout.clear();
    s->CondensaED = s->Condensa = out._CONT_H2O * 3600.0;
    s->RappST = out._SHF;
    s->UMGIN1 = s->Umgin;
    s->TLOUT1 = out._T1OUT;
    s->DPLIQC = out._TITOLO1;
    s->PesoBatteria = walk && m_walkWeight > 0 ? m_walkWeight : out._PESO;
    s->DpAirSecco = s->DpAir;
    const int depth = int(std::trunc(s->Ranghi * (in.GEOMETRIA__RE == 3 ? 30.31 : 21.65)));
    s->Spessore = qint16(RoundToDecimals(depth / 10.0 + 0.5, 0) * 10 + 40);
    const int at = int(s->DescrizioneBatteria.indexOf(QLatin1String(".R")));
    if (at >= 0) {
        QString size = s->DescrizioneBatteria.mid(at + 2);
        size.chop(2);
        s->Collin = s->Collout = size.trimmed();
    }

    // Price.
    char text[256] = {};
    double value = 0.0;
    const double p = price(0, out.model, 1, "ALMG150", 1, -1, -1, text, &value);
    text[sizeof text - 1] = 0;
    s->PrezzoBatteria = std::isfinite(p) ? p : -1.0;
    if (p == -666.0) {
        s->PrezzoBatteria = -1;
        s->Ranghi = -1;
        qv::MessageBox(uiText(147397), QStringLiteral("Quarvelo"), MB_ICONEXCLAMATION);
        return 3;
    }
    if (!(p >= 0)) {
        s->PrezzoBatteria = -1;
        s->Ranghi = -1;
        qv::MessageBox(QStringLiteral("%1. Descr: %2").arg(uiText(147398), QString::fromLatin1(text)),
                       QStringLiteral("Quarvelo"), MB_ICONEXCLAMATION);
    }

    // Dimensions.
    s->QuotaD = s->GetConnectionSize(true) + 40;
    s->QuotaDMax = s->QuotaD;
    s->QuotaDIniziale = 0;
    s->ValoreScalato = out._VOLUME;
    s->AltBatteria = out._ALTEZZA * 1000.0 / s->NBatt;
    s->BaseBatteria = out._LUNGHEZZA * 1000.0;
    if (s->DIMFT) {
        s->ALT = qint16(s->AltBatteria);
        s->BASE = qint16(s->BaseBatteria);
    }
    s->AltezzaFuoriTutto = s->AltBatteria + 2 * s->GetSpallaBatteria(3);
    s->LunghezzaTotale = s->BaseBatteria + s->GetSpallaBatteria(1) + s->GetSpallaBatteria(2) + s->QuotaD;
    const double area = s->BaseBatteria * s->AltBatteria / 1.0e6;
    s->Velgas = area > 0 ? in.PORTATA2 / area : 0.0;
    s->ProfonditaPacco = s->TipoBatt == 2 ? s->Ranghi * 26.0 - 26.0 : s->Ranghi * 30.0 - 30.0;
    s->QuotaAltezzaPacco = 0;
    s->AltAlettata = double(s->ALT) / s->NBatt;
    s->BaseAlettata = s->BASE;
    if (s->Ranghi > 0)
        s->m_bEsitoCalcolo = true;   // the section now holds a result
    return s->Ranghi > 0 ? 0 : 1;
}

int CBatteriaEvapView::roenEstPass(double firstRequested)
{
    const int r = CalcRoenEstEvap(firstRequested);
    if (r == 3)
        return 2;
    return r == 0 ? 1 : 0;
}
