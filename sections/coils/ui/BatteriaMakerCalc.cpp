// The water-coil page's calculations by the makers of the coil makers'
// library: HIDRIA, TPS-IMP (with its candidate coils), FACO and HCCOILS. The
// common steps: the finned size and number of coils, the air density, the
// output record marked unused before the call, the trace lines, the
// pack-depth fallback and the dimensions of the section after the answer.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/TpsCandidate.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double r2(double v) { return RoundToDecimals(v, 2); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
// A number of the answer truncated to a whole number.
qint16 whole(const COILMULTIRESULT &out, int i) { return qint16(std::trunc(out.GetDouble(i))); }
// Air density at the unit's standard pressure (the pressure over 287 x 293.15).
double density(const COffer *u) { return (u ? u->ATMPRESSSTD : 101325.0) / 84134.05; }

// The position of our own in every maker's record: the coils stacked in the
// section, over which the library shares the air flow and a capacity.
constexpr int kStackedCoils = 91;

} // namespace

bool CBatteriaBaseView::makerNotAvailable()
{
    // Like a fan maker whose selection this installation cannot run: the
    // coil is not calculated; a calculation the program starts itself says
    // nothing.
    if (!m_bHintCalc)
        message(uiText(47499));
    return false;
}

void CBatteriaBaseView::showMakerNote(const QString &text)
{
    QLabel *l = Label(1152);
    if (!l)
        return;
    const QString before = l->text().trimmed();
    l->setText(before.isEmpty() ? text : before + QStringLiteral("\n\n") + text);
    l->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold"));
}

bool CBatteriaBaseView::makerPass(int maker)
{
    CBatteriaSect *s = coil();
    // 3S and KFL have passes of their own.
    if (maker == 2) {
        pass3S();
        return false;
    }
    if (maker == 8)
        return passKfl();
    if (maker != 3 && maker != 5 && maker != 6 && maker != 7 && maker != 9) {
        makerNotAvailable();
        s->Ranghi = -1;
        DoDataExchange(false);
        recalcUnit();
        return false;
    }
    if (!CheckInputs()) {
        clearResult();
        DoDataExchange(false);
        recalcUnit();
        return false;
    }
    std::array<double, 100> in{};
    COILMULTIRESULT out;
    bool ok = false;
    switch (maker) {
    case 3:
        m_dIntersamHeader = 0.0;
        ok = CalcIntersam();
        break;
    case 5: ok = CalcHidria(in.data(), out); break;
    case 6: ok = CalcTpsImp(in.data(), out); break;
    case 7: ok = CalcFaco(in.data(), out); break;
    default: ok = CalcHcCoils(in.data(), out); break;
    }
    if (ok)
        ShowResults();
    else
        clearResult();
    DoDataExchange(false);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    return false;
}

CBatteriaBaseView::MakerSize CBatteriaBaseView::CommonSize(double *in, Prepare prepare)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    MakerSize size;
    if (s->DIMFT && u) {
        const int pos = s->m_nPosizione;
        size.L = std::trunc((u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(s)) / 10.0) * 10.0;
        size.H = std::trunc((u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(s, pos)) / 5.0) * 5.0;
        size.Q = s->PORT;
        s->NBatt = 1;
        return size;
    }
    size.L = s->BASE;
    // The tallest finned height: a positive option splits a taller coil in
    // two, a negative one caps it; an installation without it (-1) sets no
    // limit.
    const qint16 m = qint16(opt("MAXHALETTATO"));
    const int limit = m == -1 ? 0 : std::abs(int(m));
    if (s->ALT > limit && m > 0) {
        size.H = s->ALT / 2;
        size.Q = s->PORT * 0.5;
        s->NBatt = 2;
    } else {
        size.H = (s->ALT > limit && m < -1) ? limit : s->ALT;
        size.Q = s->PORT;
        s->NBatt = 1;
    }
    if (prepare == Prepare::Always || (prepare == Prepare::OneCoil && s->NBatt == 1))
        s->PrepareMakerInput(in);
    return size;
}

namespace {

// C6: a coil that takes the casing's size gives the section its size; the
// drawing's finned size.
void sectionDimensions(CBatteriaSect *s)
{
    if (s->DIMFT) {
        s->ALT = qint16(s->AltBatteria);
        s->BASE = qint16(s->BaseBatteria);
    }
    s->AltAlettata = s->AltBatteria;
    s->BaseAlettata = s->BaseBatteria;
}

} // namespace

// ---- HIDRIA -------------------------------------------------------------------------------------

bool CBatteriaBaseView::CalcHidria(double *in, COILMULTIRESULT &out)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    std::fill(in, in + 100, 0.0);
    const MakerSize size = CommonSize(in, Prepare::OneCoil);
    const bool heating = s->m_nTipo == 4;
    const double fin = qv::ItemThickness(s->DatoAletta), tube = qv::ItemThickness(s->DatoTubo);
    const int fixed = s->TipoPotenza == 2 ? 1 : s->TipoPotenza == 3 ? 0 : 2;
    in[0] = heating ? 1 : 0;
    in[1] = s->TipoBatt == 1 ? 1 : 0;
    in[2] = fixed;
    in[4] = 1;
    in[5] = fin;
    in[6] = qv::ItemCode(s->DatoAletta);
    in[7] = s->PassoAlette;
    in[9] = tube;
    in[10] = qv::ItemCode(s->DatoTubo);
    in[11] = heating ? 1 : 0;
    in[12] = s->TELAIO;
    in[13] = size.H;
    in[14] = size.L;
    if (fixed == 0)
        in[15] = s->ValoreSelezione;
    if (s->TipoCircuiti == 1)
        in[16] = s->CIRCUITIDPMAX;
    in[19] = u ? u->ALTITUDINE : 0.0;
    in[20] = density(u);
    in[21] = size.Q;
    in[22] = s->Tgin;
    in[23] = s->Umgin;
    if (fixed == 1)
        in[24] = s->ValoreSelezione;
    if (fixed == 2)
        in[25] = s->TipoPotenza == 0 ? r2(s->ValoreSelezione / 860.0) : s->ValoreSelezione;
    in[26] = s->Tlin;
    if (s->TipoPortLiq == 0)
        in[27] = s->Tlout;
    else
        in[29] = s->Tlout / 1000.0;
    if (s->TipoCircuiti == 0)
        in[30] = s->CIRCUITIDPMAX;
    in[31] = s->PercGlicole;
    if (s->PercGlicole > 0)
        in[32] = s->TipoGlic == 0 ? 1 : s->TipoGlic == 2 ? 2 : 0;
    in[41] = s->DIMFT ? 1 : 0;
    in[kStackedCoils] = s->NBatt;

    qv::TraceInputs(in);
    out.Clear();
    const auto &hidria = qv::CoilMakers().hidria;
    const int r = hidria ? hidria(in, out) : qv::kLibraryMissing;
    if (r == qv::kLibraryMissing)
        return makerNotAvailable();
    if (r < 0 || out.IsUnused(0))
        return false;
    qv::TraceOutputs(out);

    s->DescrizioneBatteria = out.GetText(0);
    s->ValoreScalato = r2(out.GetDouble(1));
    s->Condensa = r2(out.GetDouble(2));
    s->PORTATALIQKG = r2(out.GetDouble(3) * 3600.0);
    s->Velliq = r2(out.GetDouble(4));
    s->PortataLiq = out.GetDouble(5) * 1000.0;
    s->DpLiq = r2(out.GetDouble(6));
    s->Potenza = out.GetDouble(7) * 860.0;
    s->Velgas = r2(out.GetDouble(10));
    s->DpAir = std::max(0.0, r2(out.GetDouble(11)));
    s->DpAirSecco = std::max(0.0, r2(out.GetDouble(37)));
    s->Tgout = r2(out.GetDouble(12));
    s->TLOUT1 = out.GetDouble(40);
    s->Umgout = r2(out.GetDouble(13));
    s->PesoBatteria = out.GetDouble(18);
    s->PrezzoBatteria = out.GetDouble(19) * opt("MOLTBATTHIDRIA");
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    s->Ranghi = whole(out, 20);
    s->NCircuiti = whole(out, 21);
    s->Collin = QString::asprintf("%.0f", out.GetDouble(22));
    s->DescrizioneBatteria += QStringLiteral(" - ") + s->Collin;
    s->Collout = QString::asprintf("%.0f", out.GetDouble(23));
    s->Superficie = out.GetDouble(36);
    s->QuotaAltezzaPacco = out.GetDouble(34);
    s->SpessoreTelaio = out.GetDouble(35);
    s->Spessore = whole(out, 27);
    s->LunghezzaTotale = out.GetDouble(25);
    s->QuotaD = out.GetDouble(25) - (out.GetDouble(33) + out.GetDouble(45));
    s->AltezzaFuoriTutto = out.GetDouble(26);
    s->AltBatteria = out.GetDouble(46) / std::max(1, s->NBatt);
    s->BaseBatteria = out.GetDouble(45);
    s->SpallePiastra[0] = out.GetDouble(32);
    s->SpallePiastra[1] = out.GetDouble(33);
    s->SpallePiastra[2] = out.GetDouble(28);
    s->SpallePiastra[3] = out.GetDouble(29);
    s->OffsetAttacco1 = out.GetDouble(38) - out.GetDouble(28);
    s->OffsetAttacco2 = out.GetDouble(39) - out.GetDouble(29);
    s->UMGIN1 = s->Umgin;
    const double total = out.GetDouble(7);
    s->RappST = total != 0 ? std::max(0.0, r2(out.GetDouble(8) / total)) : 0.0;
    s->SpessoreAletta = fin;
    s->SpessoreTubo = tube;
    s->QuotaDIniziale = 0;
    s->QuotaDMax = s->QuotaD;
    // The depth of the finned pack by the outlet header, else the fallback.
    s->ProfonditaPacco = qv::HidriaPackDepth(s->TipoBatt, out.GetDouble(23), s->Ranghi);
    if (s->ProfonditaPacco == 0)
        s->ProfonditaPacco = qv::PackDepthFallback(out.GetDouble(22), s->Ranghi, s->TipoBatt);
    sectionDimensions(s);
    s_codiceAvvisoBatteria = 0;
    return true;
}

// ---- TPS-IMP ------------------------------------------------------------------------------------

bool CBatteriaBaseView::CalcTpsImp(double *in, COILMULTIRESULT &out)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    if (QLabel *l = Label(1152))
        l->clear();
    const int mode = s->TipoCalcolo == 2 ? 4 : 1;
    // The frame indexes the frame table: a frame outside it is refused.
    const qv::TpsFrameRow *frame = qv::TpsFrame(s->TELAIO);
    if (!frame) {
        QString text = uiText(47495);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QStringLiteral("1"));
        ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::number(qv::kTpsFrameRows));
        if (!m_bHintCalc)
            message(uiText(47021) + QStringLiteral(": ") + text);
        return false;
    }
    std::fill(in, in + 100, -999.0);
    const MakerSize size = CommonSize(in, Prepare::Never);
    in[0] = u ? u->ALTITUDINE : 0.0;
    in[1] = (u ? u->ATMPRESSSTD : 101325.0) / 100.0;
    in[2] = density(u);
    in[3] = 3;
    in[4] = mode;
    in[5] = 0;
    in[6] = s->PORT;
    in[7] = s->Tgin;
    in[8] = s->Umgin;
    if (s->TipoPotenza == 0)
        in[10] = s->ValoreSelezione / 860.0;
    else if (s->TipoPotenza == 1)
        in[10] = s->ValoreSelezione;
    else if (s->TipoPotenza == 2)
        in[9] = s->ValoreSelezione;
    else if (s->TipoPotenza == 3)
        in[48] = s->ValoreSelezione;
    in[13] = in[15] = in[17] = 0;
    if (s->PercGlicole != 0) {
        in[13] = s->TipoGlic == 0 || s->TipoGlic == 1 ? 1 : 2;
        in[15] = s->PercGlicole;
    }
    in[21] = s->Tlin;
    if (s->TipoPortLiq == 0)
        in[22] = s->Tlout;
    else if (s->TipoPortLiq == 1)
        in[14] = s->Tlout / 3600.0;
    else if (s->TipoPortLiq == 2)
        in[14] = s->Tlout / 3600.0 * 1000.0;
    if (s->TipoCircuiti == 0)
        in[23] = s->CIRCUITIDPMAX;
    else
        in[49] = s->CIRCUITIDPMAX;
    in[27] = 0;
    in[28] = qv::ItemCode(s->DatoAletta);
    in[29] = 1;
    in[30] = frame->group;
    in[34] = frame->index;
    in[35] = 0;
    in[31] = s->COLLMATERIALE == -1 ? 6 : s->COLLMATERIALE;
    const double fin = qv::ItemThickness(s->DatoAletta), tube = qv::ItemThickness(s->DatoTubo);
    in[32] = fin <= 0.11 ? 1 : fin <= 0.12 ? 3 : 2;
    in[33] = tube <= 0.35 ? 1 : tube <= 0.40 ? 2 : 4;
    in[36] = s->TipoBatt == 1 ? 1 : 2;
    if (s->DIMFT && u) {
        const int pos = s->m_nPosizione;
        in[39] = u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(s);
        in[40] = u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(s, pos);
        s->NBatt = 1;
        in[55] = 1;
    } else {
        in[37] = s->BASE;
        in[38] = size.H;
    }
    in[44] = s->AUTOPASSOALETTA ? 0 : s->PassoAlette;
    in[51] = u && u->latoattacchi == 1 ? 1 : 2;
    in[52] = 0;
    in[53] = in[54] = s->COLLDIMENSIONE;
    in[56] = in[57] = 0;
    in[58] = 1;
    in[59] = in[60] = 0;
    in[61] = s->COLLDIREZIONE;
    for (int i = 62; i <= 68; ++i)
        in[i] = 0;
    if (s->AlettatoDato) {
        in[37] = s->BaseAlettataData;
        in[38] = s->AltAlettataData;
        in[39] = in[40] = 0;
    }
    if (s->FuoriTuttoHDato) {
        in[37] = in[38] = 0;
        in[39] = s->FUORITUTTOL;
        in[40] = s->FUORITUTTOH;
        in[55] = 1;
    }
    in[kStackedCoils] = s->NBatt;

    const qv::CoilMakerEntries &lib = qv::CoilMakers();
    int n = 0;
    try {
        n = lib.tpsCalculate ? lib.tpsCalculate(in, QString(), mode) : qv::kLibraryMissing;
    } catch (...) {
        message(QStringLiteral("unable to select coils"));
        return false;
    }
    if (n == qv::kLibraryMissing)
        return makerNotAvailable();
    s->NumCandidatiTps = n;
    s->RisultatiCalcolo.RemoveAll();
    if (n < 1 || n >= 1000)
        return false;
    int chosen = 1;
    const auto fetch = [&](int i) {
        COILMULTIRESULT scratch;
        const int r = lib.tpsGetResult ? lib.tpsGetResult(scratch, i) : -1;
        s->RisultatiCalcolo.Add(scratch);
        return r == 0 && !scratch.IsUnused(31) && int(std::trunc(scratch.GetDouble(31))) < 9999;
    };
    if (n > 1) {
        for (int i = 1; i <= n; ++i)
            if (fetch(i))
                chosen = i;
        // The user's choice of an earlier calculation, while this one has it.
        if (s->SELPOS >= 1 && s->SELPOS <= n)
            chosen = s->SELPOS;
        // A choice this calculation does not have gives way to the one
        // taken: the stored choice names the coil selected.
        else if (s->SELPOS > n)
            s->SELPOS = chosen;
    } else if (opt("SHOWADVOPTION") == 2) {
        fetch(1);
    }
    s->CandidatoTps = chosen;
    out.Clear();
    const int r = lib.tpsGetResult ? lib.tpsGetResult(out, chosen) : -1;
    if (r != 0 || out.IsUnused(0))
        return false;

    qv::StoreTpsCandidate(*s, out);
    s_codiceAvvisoBatteria = whole(out, 70);
    // The frame the coil was made with: the row of the same group with that sheet.
    if (std::fabs(s->SpessoreTelaio - frame->thickness) > 1e-9) {
        const int row = qv::TpsFrameRowOf(frame->group, s->SpessoreTelaio);
        if (row >= 0) {
            s->TELAIO = row;
            Combo(10191)->setCurrentIndex(row);
        }
    }
    // The tube and fin lists follow the thicknesses of the answer.
    alignThickness(s);
    return true;
}

// ---- FACO ---------------------------------------------------------------------------------------

bool CBatteriaBaseView::CalcFaco(double *in, COILMULTIRESULT &out)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    std::fill(in, in + 100, 0.0);
    const MakerSize size = CommonSize(in, Prepare::Always);
    const double fin = qv::ItemThickness(s->DatoAletta), tube = qv::ItemThickness(s->DatoTubo);
    const auto is = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    in[0] = s->MODOCALCOLO;
    in[1] = s->TipoBatt == 2 ? 1 : 0;
    in[2] = s->PercGlicole > 0 ? 1 : 0;
    in[5] = 1;
    in[6] = s->TipoCalcolo == 2 ? (s->Separatore == 41 ? 2 : s->Separatore == 42 ? 5 : 0) : 0;
    in[8] = qv::ItemCode(s->DatoAletta);
    in[9] = qv::FacoPitchCode(s->PassoAlette);
    in[10] = is(fin, 0.10) ? 0 : is(fin, 0.13) ? 1 : is(fin, 0.25) ? 2 : is(fin, 0.40) ? 3 : is(fin, 0.20) ? 4
             : is(fin, 0.11) ? 5 : 6;
    in[11] = s->PercGlicole > 0 ? (s->TipoGlic == 1 ? 11 : s->TipoGlic == 3 ? 19 : 0) : 0;
    in[12] = s->TELAIO;
    in[15] = 1;
    in[17] = s->DIMFT ? 1 : 0;
    in[22] = s->TERMOSTATO ? 1 : 0;
    in[23] = is(tube, 0.35) ? 0 : is(tube, 0.40) ? 1 : is(tube, 0.70) ? 2 : is(tube, 1.0) ? 3 : is(tube, 1.5) ? 4 : 5;
    in[24] = qv::ItemCode(s->DatoTubo);
    in[25] = r2(size.Q / 3600.0);
    in[34] = size.H;
    in[35] = size.L;
    in[26] = density(u);
    in[31] = s->Tgin == 0 ? 0.01 : s->Tgin;
    if (s->TipoUmgin == 1)
        in[32] = s->Umgin;
    if (s->TipoUmgin == 2)
        in[33] = s->Umgin;
    if (s->TipoPotenza == 0)
        in[29] = s->ValoreSelezione / 860.0;
    else if (s->TipoPotenza == 1)
        in[29] = s->ValoreSelezione;
    else if (s->TipoPotenza == 2)
        in[36] = s->ValoreSelezione == 0 ? 0.01 : s->ValoreSelezione;
    else if (s->TipoPotenza == 3)
        in[42] = s->ValoreSelezione;
    in[38] = s->Tlin;
    if (s->TipoPortLiq == 0)
        in[39] = s->Tlout;
    else
        in[47] = s->Tlout / 3600.0;
    if (s->TipoCircuiti == 0)
        in[40] = s->CIRCUITIDPMAX;
    else if (s->TipoCircuiti == 1)
        in[41] = s->CIRCUITIDPMAX;
    in[46] = s->safety;
    in[49] = s->PercGlicole;
    in[kStackedCoils] = s->NBatt;

    qv::TraceInputs(in);
    out.Clear();
    const auto &faco = qv::CoilMakers().faco;
    const int r = faco ? faco(in, out) : qv::kLibraryMissing;
    if (r == qv::kLibraryMissing)
        return makerNotAvailable();
    const QVariant &m = out.valori[68];
    const QString failure = m.typeId() == QMetaType::QString ? m.toString().trimmed() : QString();
    if (r < 0 || r > 999 || out.IsUnused(0) || !failure.isEmpty() || out.GetDouble(25) <= 0) {
        if (!failure.isEmpty())
            message(failure);
        return false;
    }
    qv::TraceOutputs(out);

    s->Collin = out.valori[37].typeId() == QMetaType::QString ? out.GetText(37) : QString();
    s->Collout = out.valori[38].typeId() == QMetaType::QString ? out.GetText(38) : QString();
    s->DescrizioneBatteria = out.GetText(0) + QStringLiteral(" - ") + s->Collin;
    s->ValoreScalato = r2(out.GetDouble(27));
    s->Condensa = r2(out.GetDouble(5) * 3600.0);
    s->PORTATALIQKG = r2(out.GetDouble(47));
    s->PortataLiq = out.GetDouble(11) * 3.6 * 1000.0;
    s->DpLiq = r2(out.GetDouble(s->MODOCALCOLO == 2 ? 15 : 14));
    s->Potenza = out.GetDouble(10) * 860.0;
    s->Velgas = r2(out.GetDouble(6));
    s->DpAir = std::max(0.0, r2(out.GetDouble(8)));
    s->DpAirSecco = std::max(0.0, r2(out.GetDouble(9)));
    s->Tgout = r2(out.GetDouble(1));
    s->TLOUT1 = out.GetDouble(12);
    // Element 13 is the liquid velocity; FACO gives no outlet humidity.
    s->Velliq = r2(out.GetDouble(13));
    s->Umgout = 0.0;
    s->PesoBatteria = out.GetDouble(25);
    s->Ranghi = whole(out, 23);
    s->NCircuiti = whole(out, 16);
    s->Superficie = out.GetDouble(36);
    s->RappST = out.GetDouble(3);
    s->SpessoreAletta = out.GetDouble(34);
    s->SpessoreTubo = out.GetDouble(33);
    s->Spessore = whole(out, 21);
    s->BaseBatteria = out.GetDouble(17);
    s->AltBatteria = out.GetDouble(18) / std::max(1, s->NBatt);
    s->LunghezzaTotale = out.GetDouble(19);
    s->QuotaD = out.GetDouble(19) - s->GetSpallaBatteria(3) - out.GetDouble(17);
    s->AltezzaFuoriTutto = out.GetDouble(20);
    s->UMGIN1 = s->Umgin;
    s->PrezzoBatteria = 9999;
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    s->SpessoreTelaio = 0;
    s->QuotaDIniziale = 0;
    s->QuotaDMax = s->QuotaD;
    s->ProfonditaPacco = qv::PackDepthFallback(out.GetDouble(22), s->Ranghi, s->TipoBatt);
    s->QuotaAltezzaPacco = s->AltBatteria - (0.5 * s->GetConnectionSize(false) + (s->TipoBatt == 2 ? 8 : 15));
    sectionDimensions(s);
    // The library's note for the page.
    if (QLabel *l = Label(1152))
        l->clear();
    s_codiceAvvisoBatteria = 0;
    const QVariant &note = out.valori[90];
    if (note.typeId() == QMetaType::QString && !note.toString().trimmed().isEmpty()) {
        s_codiceAvvisoBatteria = 9999;
        showMakerNote(note.toString().trimmed());
    }
    return true;
}

// ---- HCCOILS ------------------------------------------------------------------------------------

bool CBatteriaBaseView::CalcHcCoils(double *in, COILMULTIRESULT &out)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    std::fill(in, in + 100, 0.0);
    const MakerSize size = CommonSize(in, Prepare::OneCoil);
    const bool cooling = s->TipoCalcolo == 2;
    const double q = size.Q / 3600.0;
    const double rho = CGas().GetDensity(s->Tgin, s->Umgin, 1.013);
    in[0] = cooling ? 1 : 0;
    in[1] = qv::ItemThickness(s->DatoTubo) < 0.36 ? 1 : 2;
    in[2] = rho > 0 ? q * 1.204 / rho : 0.0;
    in[3] = 2;
    in[4] = s->Tgin;
    if (s->TipoPotenza == 2)
        in[5] = s->ValoreSelezione == 0 ? 0.01 : s->ValoreSelezione;
    if (s->TipoPotenza == 1)
        in[6] = s->ValoreSelezione;
    else if (s->TipoPotenza == 0)
        in[6] = r2(s->ValoreSelezione / 860.0);
    in[7] = u ? u->ALTITUDINE : 0.0;
    in[9] = s->PassoAlette;
    in[10] = 3;
    if (s->PercGlicole > 0)
        in[10] = s->TipoGlic == 1 ? 1 : s->TipoGlic == 3 ? 2 : 3;
    in[11] = qv::ItemCode(s->DatoAletta);
    in[12] = s->PercGlicole;
    in[13] = s->TELAIO + 1;
    in[14] = s->Tlin;
    in[15] = 5;
    if (s->TipoPortLiq == 0)
        in[16] = s->Tlout;
    if (s->TipoPortLiq == 1)
        in[18] = s->Tlout / 3600.0;
    in[17] = in[19] = 1;
    in[20] = u && u->latoattacchi != 1 ? 1 : 0;
    if (!s->DIMFT) {
        in[21] = size.H;
        in[23] = size.L;
    }
    if (!cooling) {
        in[33] = s->DIMFT ? 1 : 0;
        if (s->DIMFT) {
            in[34] = size.H;
            in[35] = size.L;
        }
    } else {
        in[37] = s->DIMFT ? 1 : 0;
        if (s->DIMFT) {
            in[38] = size.H;
            in[39] = size.L;
        }
    }
    in[24] = s->NBatt;
    if (s->TipoCircuiti == 0)
        in[25] = s->CIRCUITIDPMAX;
    else
        in[22] = s->CIRCUITIDPMAX;
    in[26] = 1;
    if (s->TipoPotenza == 3) {
        in[26] = cooling ? 3 : 4;
        in[30] = s->ValoreSelezione;
        const int index = Combo(1021)->currentIndex() + 1;
        in[31] = index;
        s->DIMCOLL = index;
        in[25] = 75;
    }
    in[29] = 1;
    in[32] = 2;
    if (cooling) {
        if (s->TipoUmgin == 1) {
            in[34] = 1;
            in[35] = s->Umgin;
        } else {
            in[34] = 2;
            in[36] = s->Umgin;
        }
        in[33] = s->Separatore == 0 ? 1 : s->Separatore == 40 ? 3 : 0;
    }

    out.Clear();
    const int r = qv::CallHCCoils(in, out);
    if (r == qv::kLibraryMissing)
        return makerNotAvailable();
    QLabel *caption = Label(1152);
    if (r != 1 && r != -99) {
        // The input the library refused and its limits.
        const QVariant &t = out.valori[1];
        QString name = t.typeId() == QMetaType::QString ? t.toString().trimmed() : QString();
        if (name == QLatin1String("ConnectionSizeIndex"))
            name = uiText(49160);
        const QString text = name + QString::asprintf(" (%.2f - %.2f)", out.GetDouble(2), out.GetDouble(3));
        if (caption)
            caption->clear();
        s_codiceAvvisoBatteria = 0;
        if (!text.isEmpty()) {
            s_codiceAvvisoBatteria = 9999;
            showMakerNote(text);
        }
        return false;
    }
    qv::TraceOutputs(out);
    if (caption)
        caption->clear();
    s->DescrizioneBatteria = qv::GetHCCoilsCodeSupply();
    s->ValoreScalato = r2(out.GetDouble(29));
    s->PortataLiq = r2(out.GetDouble(25) * 3600.0);
    // Element 25 is the water flow; HCCOILS gives no water velocity.
    s->Velliq = 0.0;
    s->DpLiq = out.GetDouble(28);
    s->Velgas = r2(out.GetDouble(12));
    s->DpAir = std::max(0.0, r2(out.GetDouble(11)));
    s->Tgout = r2(out.GetDouble(6));
    s->TLOUT1 = r2(out.GetDouble(27));
    s->PesoBatteria = out.GetDouble(19);
    s->PrezzoBatteria = out.GetDouble(36);
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    if (s->PrezzoBatteria > 0 && u) {
        QString symbol;
        double rate = 1.0;
        u->GetValuta(14, symbol, &rate);
        s->PrezzoBatteria *= rate;
    }
    s->NBatt = std::max(1, int(std::trunc(out.GetDouble(38))));
    s->Ranghi = whole(out, 8);
    s->NCircuiti = whole(out, 31);
    s->Collin = s->Collout = qv::GetHCCoilsSuctionConnection();
    s->AltBatteria = out.GetDouble(23) / s->NBatt;
    s->BaseBatteria = out.GetDouble(24);
    s->LunghezzaTotale = out.GetDouble(35);
    s->AltezzaFuoriTutto = out.GetDouble(34);
    s->Potenza = out.GetDouble(10) * 860.0;
    s->SpessoreTelaio = out.GetDouble(33);
    s->Spessore = whole(out, 33);
    if (cooling) {
        s->Umgout = r2(out.GetDouble(44));
        s->RappST = out.GetDouble(45);
        s->UMGIN1 = s->Umgin;
    } else {
        // A heating coil adds no water to the air: its outlet humidity is
        // the inlet's humidity ratio at the outlet temperature (never what
        // an earlier calculation left).
        CGas gas;
        const double x = gas.GetHumidityRatio(s->Tgin, s->Umgin, 1.013, false);
        s->Umgout = RoundToDecimals(gas.GetRelHumidity(s->Tgout, x, 1.013), 2);
        s->RappST = 1.0;
        s->UMGIN1 = s->Umgin;
    }
    s->Superficie = 0;
    s->DIMCOLL = qv::HcWaterConnectionIndex(s->Collin);
    sectionDimensions(s);
    s->ProfonditaPacco = qv::PackDepthFallback(s->GetConnectionSize(true), s->Ranghi, s->TipoBatt);
    s->QuotaAltezzaPacco = s->ALT - (0.5 * s->GetConnectionSize(false) + (s->TipoBatt == 2 ? 13 : 15));
    return true;
}
