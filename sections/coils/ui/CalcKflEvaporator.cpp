// KFL on the direct-expansion coil page: its lists (geometries, fin
// pitches, refrigerants, tubes and fins) and the evaporator's calculation
// through the exchange with the KFL program.

#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/CalcKFLCoil.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/CoilMakerTables.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double r2(double v) { return RoundToDecimals(v, 2); }
bool is(double a, double b) { return std::fabs(a - b) < 1e-9; }

struct Item {
    int text;
    int code;
    double thickness;
};

void fillItems(QComboBox *c, std::initializer_list<Item> items)
{
    c->clear();
    for (const Item &i : items)
        c->addItem(uiText(i.text), (i.code << 16) | int(std::lround(i.thickness * 1000.0)));
}

int tubeCode(int data)
{
    const int code = qv::ItemCode(data);
    const double t = qv::ItemThickness(data);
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

int finCode(int data)
{
    const int code = qv::ItemCode(data);
    const double t = qv::ItemThickness(data);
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

int refrigerantCode(int fluid)
{
    switch (fluid) {
    case 31: return 1;
    case 6: return 2;
    case 5: return 4;
    case 32: return 5;
    case 4: return 6;
    case 33: return 7;
    case 13: return 8;
    case 12: return 9;
    case 16: return 10;
    case 15: return 11;
    default: return -1;
    }
}

} // namespace

void CBatteriaEvapView::FillKflLists()
{
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("25-08S"), 2);
    g->addItem(QStringLiteral("25-10S"), 1);
    g->setCurrentIndex(1);
    fillMakerCommon({47130});
    QComboBox *fluid = Combo(1044);
    fluid->clear();
    for (const auto &[name, id] : std::initializer_list<std::pair<const char *, int>>{
             {"R718", 31}, {"R717", 6}, {"R22", 5}, {"R123", 32}, {"R134A", 4}, {"R152A", 33}, {"R404A", 13},
             {"R407C", 12}, {"R410A", 16}, {"R507A", 15}})
        fluid->addItem(QString::fromLatin1(name), id);
    fluid->setCurrentIndex(2);
    Combo(1048)->clear();
    addItem(1048, 131450, 0);
    Combo(1048)->setCurrentIndex(0);
    Combo(1021)->clear();
    for (int id : {48400, 48410, 48420, 48430, 48440})
        addItem(1021, id, id);
    Combo(1021)->setCurrentIndex(0);
    show(1021, false);
    CBatteriaEvapSect *s = coil();
    if (s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
    FillKflTubesFins();
    selectPitch(2.0);
    for (int id : {1039, 1018, 1037, 1013, 1527, 1038, 1017, 1165, 1020, 1166, 1032})
        show(id, true);
    enable(1032, true);
    enable(1020, false);
    setText(1034, QString());
    show(1199, false);
    enable(1027, true);
    settleChoices();
}

void CBatteriaEvapView::FillKflTubesFins()
{
    const QString pitch = Combo(1015)->currentText();
    fillItems(Combo(1016), {{48730, 0, 0.28}, {48740, 0, 0.30}, {48750, 0, 0.35}, {48760, 0, 0.41}, {48770, 0, 0.50},
                            {48780, 0, 0.70}, {48790, 0, 1.00}, {48800, 1, 0.33}, {48810, 1, 0.35}, {48820, 2, 0.50},
                            {48830, 2, 0.70}, {48840, 3, 0.70}, {48850, 3, 1.00}, {48860, 4, 0.70}, {48870, 4, 1.00}});
    fillItems(Combo(1027), {{48880, 0, 0.10}, {48890, 0, 0.12}, {48900, 0, 0.15}, {48910, 0, 0.18}, {48920, 0, 0.20},
                            {48930, 0, 0.25}, {48940, 1, 0.10}, {48950, 1, 0.12}, {48960, 1, 0.15}, {48970, 1, 0.20},
                            {48980, 2, 0.10}, {48990, 2, 0.12}, {49000, 2, 0.15}, {49010, 2, 0.20}, {49020, 3, 0.10},
                            {49030, 3, 0.15}, {49040, 3, 0.20}, {49050, 4, 0.12}, {49060, 4, 0.15}, {49070, 5, 0.12},
                            {49080, 5, 0.15}});
    QComboBox *p = Combo(1015);
    p->clear();
    for (const char *t : {"1.6 mm",  "1.8 mm",  "2.0 mm",  "2.1 mm",  "2.3 mm",  "2.5 mm",  "2.8 mm",  "3.0 mm",
                          "3.2 mm",  "3.5 mm",  "4.0 mm",  "4.2 mm",  "4.5 mm",  "4.8 mm",  "5.0 mm",  "5.5 mm",
                          "6.0 mm",  "6.5 mm",  "7.0 mm",  "7.5 mm",  "8.0 mm",  "8.5 mm",  "9.0 mm",  "9.5 mm",
                          "10.0 mm", "10.5 mm", "11.0 mm", "12.0 mm", "16.0 mm", "22.0 mm"})
        p->addItem(QString::fromLatin1(t));
    const int kept = pitch.isEmpty() ? -1 : p->findText(pitch);
    p->setCurrentIndex(kept >= 0 ? kept : 2);
}

namespace qv {

bool CalcRefrigerantKfl(RefrigerantPageContext &p, double *in, COILMULTIRESULT &out)
{
    CBatteriaEvapSect *e = p.evaporator;
    if (!e)
        return false;
    CBatteriaSect &s = *e;
    const COffer *u = s.m_pOffer;
    std::fill(in, in + 100, 0.0);
    // The coil's size: the casing's, else its own, split above MAXHALETTATO.
    double L = s.BASE, H = s.ALT, Q = s.PORT;
    s.NBatt = 1;
    if (s.DIMFT && u) {
        const int pos = s.m_nPosizione;
        L = std::trunc((u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(&s)) / 10.0) * 10.0;
        H = std::trunc((u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(&s, pos)) / 5.0) * 5.0;
    } else {
        const qint16 v = qint16(GetOptionValue(QStringLiteral("MAXHALETTATO")));
        const int limit = v == -1 ? 0 : std::abs(int(v));
        if (s.ALT > limit && v > 0) {
            s.NBatt = 2;
            H = s.ALT / 2;
            Q = s.PORT / 2.0;
        } else if (s.ALT > limit && v < -1) {
            H = limit;
        }
    }
    in[0] = 4;
    in[1] = s.TipoBatt == 2 ? 21 : s.TipoBatt == 1 ? 22 : 0;
    in[2] = tubeCode(p.tubeData);
    in[3] = KflPitchCode(s.PassoAlette);
    in[5] = finCode(p.finData);
    in[6] = in[1] == 21 || in[1] == 22 ? 0 : 1;
    in[7] = refrigerantCode(p.fluid);
    in[8] = s.Tlin;
    in[9] = in[10] = 10;
    in[11] = p.kind == 3 ? 3 : 1;
    if (p.kind != 3)
        in[14] = s.CIRCUITIDPMAX * 1000.0;
    in[15] = u ? u->ALTITUDINE : 0.0;
    in[17] = s.safety;
    in[18] = r2(Q / 3600.0);
    in[20] = s.Tgin;
    in[21] = r2(s.Umgin / 100.0);
    if (p.kind == 2)
        in[22] = p.requested;
    in[23] = 5;
    if (p.kind == 0)
        in[26] = r2(p.requested / 860.0 * 1000.0);
    else if (p.kind == 1)
        in[26] = r2(p.requested * 1000.0);
    in[27] = L;
    in[28] = H;
    if (p.kind == 3) {
        in[29] = p.requested;
        in[30] = s.NCircuiti;
    }
    TraceInputs(in);
    out.Clear();
    const int r = CalcKFLCoil(in, out);
    if (r < 0 || r >= 1000 || out.IsUnused(0) || out.GetDouble(26) <= 0) {
        if (p.makerMessage)
            p.makerMessage(-r);
        return false;
    }
    TraceOutputs(out);
    const double altBefore = s.AltBatteria;
    s.DescrizioneBatteria = out.GetText(0);
    s.Velgas = r2(out.GetDouble(4));
    s.Tgout = r2(out.GetDouble(7));
    s.Umgout = r2(out.GetDouble(8));
    s.DpAir = r2(std::max(0.0, out.GetDouble(9)));
    s.RappST = out.GetDouble(10);
    e->CondensaED = r2(out.GetDouble(11) * 3600.0);
    s.Condensa = e->CondensaED;
    s.TLOUT1 = r2(out.GetDouble(13));
    s.PortataLiq = out.GetDouble(14) * 3600.0;
    s.Velliq = r2(out.GetDouble(15));
    s.DpLiq = r2(out.GetDouble(16));
    s.Potenza = out.GetDouble(17) * 860.0;
    s.BaseBatteria = out.GetDouble(19);
    s.AltBatteria = out.GetDouble(20) / std::max(1, s.NBatt);
    s.Ranghi = qint16(std::trunc(out.GetDouble(21)));
    s.NCircuiti = qint16(std::trunc(out.GetDouble(22)));
    s.Superficie = out.GetDouble(24);
    s.ValoreScalato = r2(out.GetDouble(25));
    s.PesoBatteria = out.GetDouble(26);
    e->DPLIQC = r2(out.GetDouble(28));
    s.PORTATALIQKG = r2(out.GetDouble(30));
    s.DpAirSecco = 0;
    s.UMGIN1 = s.Umgin;
    e->ValRis11 = e->ValRis12 = e->NCGAS;
    s.PrezzoBatteria = 9999;
    s.ProfonditaPacco = std::max(out.GetDouble(22), s.Ranghi * (s.TipoBatt == 2 ? 26.0 : 30.0) - (s.TipoBatt == 2 ? 26.0 : 30.0));
    s.QuotaAltezzaPacco = altBefore - s.GetConnectionSize(false) * 0.5 - (s.TipoBatt == 2 ? 8 : 15);
    s.SpessoreAletta = ItemThickness(p.finData);
    s.SpessoreTubo = ItemThickness(p.tubeData);
    // KFL gives no overall size: the finned size stands for it.
    s.LunghezzaTotale = s.BaseBatteria;
    s.AltezzaFuoriTutto = s.AltBatteria;
    // Connections: after ".R ", without its last character, split at "/".
    const int at = int(s.DescrizioneBatteria.indexOf(QLatin1String(".R ")));
    QString c = at >= 0 ? s.DescrizioneBatteria.mid(at + 3) : QString();
    c.chop(1);
    c = c.trimmed();
    const int slash = int(c.indexOf(QLatin1Char('/')));
    s.Collin = (slash >= 0 ? c.left(slash) : c).trimmed();
    s.Collout = slash >= 0 ? c.mid(slash + 1).trimmed() : s.Collin;
    if (s.DIMFT) {
        s.ALT = qint16(s.AltBatteria);
        s.BASE = qint16(s.BaseBatteria);
    }
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
    s.m_bEsitoCalcolo = true;   // the section now holds a result
    return true;
}

} // namespace qv
