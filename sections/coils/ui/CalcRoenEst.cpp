// The water-coil page's calculation by ROEN EST: the named inputs of the
// library the program loads at start-up (Path/PATHRECALC), the answer and
// the price of its model stored in the section, every input and output
// written to the diagnostic log.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "makers/recalc/RecalcRecord.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/OwnMakerLibraries.h"

#include <QComboBox>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

void logInt(const char *name, int v) { WriteLogLine(QString::asprintf("%s = %d\n", name, v)); }
void logDouble(const char *name, double v) { WriteLogLine(QString::asprintf("%s = %.2f\n", name, v)); }

void logRecords(const recalc::Input &i, const recalc::Output &o)
{
#define QV_LOG_I(m) logInt(#m, i.m);
#define QV_LOG_D(m) logDouble(#m, i.m);
    QV_LOG_I(HCEC) QV_LOG_I(GEOMETRIA__RE) QV_LOG_I(TUBI__RE) QV_LOG_I(PASSO__RE) QV_LOG_D(PASSO_LIBERO__RE)
    QV_LOG_I(ALETTE__RE) QV_LOG_I(ALETTE_Xoption__RE) QV_LOG_I(FLUIDO__RE) QV_LOG_D(FLUIDO_bis__RE)
    QV_LOG_I(COLLETTORE__RE) QV_LOG_I(COLLETTORE_dd__RE) QV_LOG_I(CIRCUITI__RE) QV_LOG_I(TUBI_SALTATI__RE)
    QV_LOG_D(MAX_dp1_UNO__RE) QV_LOG_D(ALTEZZA_slm__RE) QV_LOG_D(FATTORE_SPORCAMENTO__RE)
    QV_LOG_D(FATTORE_SICUREZZA__RE) QV_LOG_D(PORTATA2) QV_LOG_D(VELOCITA2) QV_LOG_D(T2IN) QV_LOG_D(UMIDITA2IN)
    QV_LOG_D(T2OUT) QV_LOG_D(T1IN) QV_LOG_D(T1OU) QV_LOG_D(PORTATA1) QV_LOG_D(POTENZA) QV_LOG_D(LUNGHEZZA)
    QV_LOG_D(SALTEZZA1) QV_LOG_D(RANGHI) QV_LOG_D(CIRCUITI) QV_LOG_I(inverse) QV_LOG_I(null15)
    QV_LOG_D(COLLETTORE_LT3) QV_LOG_D(AUX_1) QV_LOG_D(AUX_3) QV_LOG_D(AUX_5) QV_LOG_D(AUX_6) QV_LOG_D(AUX_7)
    QV_LOG_D(AUX_8) QV_LOG_I(timeOutMilliSeconds)
#undef QV_LOG_I
#undef QV_LOG_D
#define QV_LOG_O(m) logDouble(#m, o.m);
    QV_LOG_O(PORTATA2) QV_LOG_O(_VELOCITA2) QV_LOG_O(_T2IN) QV_LOG_O(_UMIDITA2IN) QV_LOG_O(_T2OUT)
    QV_LOG_O(_UMIDITA2OUT) QV_LOG_O(_CADUTA_PRESS2) QV_LOG_O(_SHF) QV_LOG_O(_CONT_H2O) QV_LOG_O(_T1IN)
    QV_LOG_O(_T1OUT) QV_LOG_O(_PORTATA1) QV_LOG_O(_VELOCITA1) QV_LOG_O(_CADUTA_PRESS1) QV_LOG_O(_RESA_NOM)
    QV_LOG_O(_RESA_MAX) QV_LOG_O(_LUNGHEZZA) QV_LOG_O(_ALTEZZA) QV_LOG_O(_RANGHI) QV_LOG_O(_CIRCUITI)
    QV_LOG_O(_SUPERFICIE1) QV_LOG_O(_SUPERFICIE2) QV_LOG_O(_VOLUME) QV_LOG_O(_PESO) QV_LOG_O(_PRESSIONE_ATM)
    QV_LOG_O(_CADUTA_PRESS1_COL) QV_LOG_O(_PORTATA2_kg_s) QV_LOG_O(_PORTATA1_kg_s) QV_LOG_O(_CONT_H2O_IN)
    QV_LOG_O(_CONT_H2O_OUT) QV_LOG_O(_TITOLO1) QV_LOG_O(PRESSIONE1_Tec)
#undef QV_LOG_O
}

// The text of a fixed-size text of the answer, up to its end.
QString answerText(const char (&t)[128]) { return QString::fromLatin1(t, int(qstrnlen(t, sizeof t))); }

} // namespace

int CBatteriaBaseView::RoenEstPitchPosition(double pitch)
{
    static const double pitches[16] = {1.6, 1.8, 2.0, 2.1, 2.3, 2.5, 2.8, 3.0, 3.2, 3.6, 4.0, 5.2, 5.0, 5.5, 6.0, 0.0};
    for (int i = 0; i < 16; ++i)
        if (pitch == pitches[i])
            return i + 1;
    return 6;
}

short CBatteriaBaseView::CalcRoenEst(const GeometryRow &row, double required)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    const int pos = s->m_nPosizione;
    const bool walk = m_bIterGeometrie;
    s->SpessoreTelaio = 1.5;
    const double maxAlt = GetOptionValue(QStringLiteral("MAXALTBATTERIA"));
    s->NBatt = maxAlt > 0 && s->ALT > maxAlt ? 2 : 1;

    recalc::Input in;
    in.HCEC = s->m_nTipo == 3 ? 2 : 1;
    in.GEOMETRIA__RE = Combo(1014)->currentData().toInt();
    in.TUBI__RE = s->TipoTubo + 1;
    in.PASSO__RE = RoenEstPitchPosition(s->PassoAlette);
    in.ALETTE__RE = s->TipoAletta == 2 ? 4 : s->TipoAletta + 1;
    in.FLUIDO__RE = s->PercGlicole == 0 ? 1 : s->TipoGlic > 2 ? 3 : 2;
    in.FLUIDO_bis__RE = s->PercGlicole;
    in.COLLETTORE__RE = walk ? row.MATCOLLETTORI : 2;
    in.COLLETTORE_dd__RE = walk ? row.HEADERDIAM : -1;
    in.CIRCUITI__RE = s->TipoCircuiti != 0 ? 3 : 1;
    in.TUBI_SALTATI__RE = walk ? row.TUBISALTATI : 0;
    in.MAX_dp1_UNO__RE = s->TipoCircuiti == 0 ? s->CIRCUITIDPMAX * 1000.0 : 0.0;
    in.PORTATA2 = (u ? u->GetPortataAt(pos) : s->PORT) / 3600.0 / s->NBatt;
    in.T2IN = s->Tgin;
    in.UMIDITA2IN = s->Umgin / 100.0;
    const int mode = s->TipoPotenza;
    if (mode == 2) {
        if (s->TipoCalcolo == 1 && s->HasNoFanUpstream() && s->ValoreSelezione > 60)
            s->ValoreSelezione = 60;
        in.T2OUT = s->ValoreSelezione;
    } else if (mode == 3 && walk) {
        in.T2OUT = required;
    }
    in.T1IN = s->Tlin;
    if (Combo(1018)->currentIndex() == 0)
        in.T1OU = s->Tlout;
    else
        in.PORTATA1 = s->Tlout;
    if (mode == 0)
        in.POTENZA = s->ValoreSelezione / 860.0 * 1000.0;
    else if (mode == 1)
        in.POTENZA = s->ValoreSelezione * 1000.0;
    double length = s->BASE, height = double(s->ALT) / s->NBatt;
    if (s->DIMFT && u) {
        const double w = std::trunc((u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(s)) / 10.0) * 10.0;
        const double h = std::trunc((u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(s, pos)) / 5.0) * 5.0;
        height = h - 2 * s->GetSpallaBatteria(3);
        length = w - (s->GetSpallaBatteria(1) + s->GetSpallaBatteria(2)) - s->CalcMaxCoilLength();
    }
    in.LUNGHEZZA = length;
    in.SALTEZZA1 = height;
    if (mode == 3)
        in.RANGHI = s->ValoreSelezione;
    if (s->TipoCircuiti != 0)
        in.CIRCUITI = s->CIRCUITIDPMAX;
    in.inverse = mode == 3 && walk ? 4 : 1;

    if (s->PercGlicole > 0 && (s->PercGlicole < 10 || s->PercGlicole > 60)) {
        if (walk)
            return 2;
        s->PrezzoBatteria = 0;
        if (!m_bHintCalc && !m_bQuiet)
            AfxMessageBox(uiText(47532), MB_ICONWARNING);
        return 1;
    }
    auto dll = reinterpret_cast<recalc::Dllv5Fn>(qv::RecalcEntry("DLLv5"));
    auto price = reinterpret_cast<recalc::PriceFn>(qv::RecalcEntry("Price"));
    if (!dll || !price) {
        makerNotAvailable();
        return 1;
    }
    recalc::Output out;
    const int r = dll(&in, &out);
    logRecords(in, out);
    if (r != 0 || out._CIRCUITI <= 0 || out._VELOCITA1 <= 0 || out._UMIDITA2OUT > 1.0) {
        s->Ranghi = 0;
        return 1;
    }
    m_bNotaRoenEst = out.note == 1;
    s->Ranghi = qint16(std::trunc(out._RANGHI));
    s->NCircuiti = qint16(std::trunc(out._CIRCUITI));
    s->Superficie = out._SUPERFICIE2 + out._SUPERFICIE1;
    s->DpAir = out._CADUTA_PRESS2;
    s->Tgout = out._T2OUT;
    s->Umgout = out._UMIDITA2OUT * 100.0;
    // The page shows the liquid flow in dm³/h: ROEN EST's volume flow
    // (m³/s), its mass flow in kg/h beside it. Without a volume flow, the
    // mass flow over the density of water.
    s->PORTATALIQKG = out._PORTATA1_kg_s * 3600.0;
    s->PortataLiq = out._PORTATA1 > 0 ? out._PORTATA1 * 3600.0 * 1000.0 : s->PORTATALIQKG;
    s->DpLiq = out._CADUTA_PRESS1 / 1000.0;
    s->Velliq = out._VELOCITA1;
    s->Potenza = out._RESA_NOM / 1000.0 * 860.0;
    s->DescrizioneBatteria = answerText(out.model);
    s->Collin.clear();
    s->Collout.clear();
    s->Condensa = out._CONT_H2O * 3600.0;
    s->RappST = out._SHF;
    s->UMGIN1 = s->Umgin;
    s->TLOUT1 = out._T1OUT;
    s->PesoBatteria = walk && row.PESO > 0 ? row.PESO : out._PESO;
    s->DpAirSecco = 0;
    const int sRows = int(std::trunc(s->Ranghi * (s->TipoBatt == 3 ? 30.31 : 21.65)));
    const double r10 = std::round(sRows / 10.0 + 0.5);
    s->Spessore = qint16(std::trunc(10 * r10 + 20 + 20));
    const int at = int(s->DescrizioneBatteria.indexOf(QLatin1String(".R")));
    if (at >= 0) {
        QString size = s->DescrizioneBatteria.mid(at + 2);
        size.chop(2);
        s->Collin = s->Collout = size.trimmed();
    }
    char text[256] = {};
    double value = 0.0;
    const double p = price(0, out.model, 1, "ALMG150", 1, -1, -1, text, &value);
    s->PrezzoBatteria = std::isfinite(p) ? p : -1.0;
    if (p == -666.0) {
        s->PrezzoBatteria = -1;
        s->Ranghi = -1;
        if (!m_bHintCalc && !m_bQuiet)
            qv::MessageBox(uiText(147397), QStringLiteral("Quarvelo"), MB_ICONEXCLAMATION);
        return 3;
    }
    if (!(p >= 0)) {
        s->PrezzoBatteria = -1;
        s->Ranghi = -1;
        if (!m_bHintCalc && !m_bQuiet)
            qv::MessageBox(QStringLiteral("%1. Descr: %2").arg(uiText(147398), s->DescrizioneBatteria),
                           QStringLiteral("Quarvelo"), MB_ICONEXCLAMATION);
    }
    s->QuotaD = s->GetConnectionSize(true) + 40;
    s->QuotaDIniziale = 0;
    s->QuotaDMax = s->QuotaD;
    s->ValoreScalato = out._VOLUME;
    s->AltBatteria = out._ALTEZZA * 1000.0 / s->NBatt;
    s->BaseBatteria = out._LUNGHEZZA * 1000.0;
    if (s->DIMFT) {
        s->ALT = qint16(s->AltBatteria);
        s->BASE = qint16(s->BaseBatteria);
    }
    s->AltezzaFuoriTutto = 2 * s->GetSpallaBatteria(3) + s->AltBatteria;
    s->LunghezzaTotale = s->BaseBatteria + s->GetSpallaBatteria(1) + s->GetSpallaBatteria(2) + s->QuotaD;
    const double area = s->BaseBatteria * s->AltBatteria / 1000.0 / 1000.0;
    s->Velgas = area > 0 ? in.PORTATA2 / area : 0.0;
    s->ProfonditaPacco = (s->Ranghi - 1) * (s->TipoBatt == 2 ? 26.0 : 30.0);
    s->QuotaAltezzaPacco = 0;
    s->AltAlettata = double(s->ALT) / s->NBatt;
    s->BaseAlettata = s->BASE;
    if (s->Ranghi > 0)
        s->m_bEsitoCalcolo = true;   // the section now holds a result
    return s->Ranghi > 0 ? 0 : 1;
}
