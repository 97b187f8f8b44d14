// The printed report of the heat-recovery sections: the template choice with
// the extra grids of catalogue units, the variables of the base and of the
// plate exchanger, the accessory texts, the description line, the points of
// the psychrometric chart and the octave bands of the module.

#include "sections/recovery/RecupStaticoSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/Printout.h"
#include "sections/recovery/RecoveryReportVars.h"

#include "core/DBCmdBase.h"

#include <QSqlDatabase>
#include <cmath>

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }

QString T(double v) { return FormatTrimmedNumber(v, 2); }
QString H(double v) { return FormatTrimmedNumber(v, 2); }
QString H0(double v) { return FormatTrimmedNumber(v, 0); }
QString P(double v) { return FormatTrimmedNumber(v, 2); }
QString E(double v) { return FormatTrimmedNumber(v, 0); }
QString N(double v, int n) { return FormatTrimmedNumber(v, n); }

QString withPlaceholder(QString text, const QString &key, const QString &value)
{
    ReplacePlaceholder(key, text, value);
    return text;
}

// The filter class of accessory 237 with blanks (cell texts) and without.
QString filterClass(int value, bool blanks, const QString &fallback)
{
    switch (value) {
    case 849: return blanks ? QStringLiteral("G4 - 86%") : QStringLiteral("G4-86%");
    case 850:
    case 851: return blanks ? QStringLiteral("G2 - 65%") : QStringLiteral("G2-65%");
    case 852: return blanks ? QStringLiteral("M5 - 55%") : QStringLiteral("M5-55%");
    case 853: return blanks ? QStringLiteral("M6 - 65%") : QStringLiteral("M6-65%");
    case 854: return QStringLiteral("F7");
    case 855: return QStringLiteral("F8");
    case 856: return QStringLiteral("F9");
    case 857: return blanks ? QStringLiteral("G3 - 75%") : QStringLiteral("G3-75%");
    default: return fallback;
    }
}

// Loads an extra template into a grid: the installation's variant of the
// name, else the name itself; a grid whose file cannot be read stays as it was.
void loadExtra(const COffer *unit, const QString &name, qv::PrintGrid &grid)
{
    if (name.isEmpty() || !unit)
        return;
    const QString relative = unit->GetExtraReportTemplate(name, false);
    if (relative.isEmpty())
        return;
    const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    qv::PrintGrid loaded;
    if (loaded.load(folder + relative))
        grid = loaded;
}

} // namespace

// ---- the base: extra grids, base variables, accessory texts, noise ---------------------

bool CRecuperatoreSect::LoadReportTemplate(int page, int title)
{
    loadExtra(m_pOffer, reportText1, reportGrid1);
    loadExtra(m_pOffer, reportText2, reportGrid2);
    loadExtra(m_pOffer, reportText3, reportGrid3);
    return CBaseSectGrid::LoadReportTemplate(page, title);
}

void CRecuperatoreSect::FillReportGrid(qv::Printout *printout, int flags)
{
    CBaseSectGrid::FillReportGrid(printout, flags);
    const QString *names[3] = {&reportText1, &reportText2, &reportText3};
    qv::PrintGrid *grids[3] = {&reportGrid1, &reportGrid2, &reportGrid3};
    for (int i = 0; i < 3; ++i) {
        if (names[i]->isEmpty() || grids[i]->isEmpty())
            continue;
        // The same markers fill the extra grid: it stands in for the own grid
        // while the framework fills it.
        std::swap(m_grigliaReport, *grids[i]);
        CBaseSectGrid::FillReportGrid(printout, flags);
        std::swap(m_grigliaReport, *grids[i]);
    }
}

void CRecuperatoreSect::AddReportPage(qv::Printout *printout)
{
    CBaseSectGrid::AddReportPage(printout);
    if (!printout)
        return;
    const QString *names[3] = {&reportText1, &reportText2, &reportText3};
    qv::PrintGrid *grids[3] = {&reportGrid1, &reportGrid2, &reportGrid3};
    for (int i = 0; i < 3; ++i)
        if (!names[i]->isEmpty() && !grids[i]->isEmpty())
            AddContinuationPage(printout, *grids[i], true);
}

void CRecuperatoreSect::GetReportAccText(int id, QString &text)
{
    if (id == 0) {
        text = QString::asprintf("%d", int(m_nNumero));
        return;
    }
    if (id >= 2000) {
        GetReportDescr(id, text);
        return;
    }
    const auto acc = m_mapAccessori.constFind(id);
    if (acc == m_mapAccessori.constEnd()) {
        text = QString::asprintf("Err#3 %d", id);
        return;
    }
    const auto textId = m_mapValTesto.constFind(acc->value);
    text = textId == m_mapValTesto.constEnd() ? QStringLiteral("#Err 02") : pr(textId.value());
}

void CRecuperatoreSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(ReportTableName(), n);
    if (n == -1)
        return;
    if (GetReportVarRecupero(n, text))
        return;
    if (!BaseReportVar(n, text))
        CBaseSectGrid::GetReportVar(n, text);
}

bool CRecuperatoreSect::BaseReportVar(int n, QString &text)
{
    const COffer *u = m_pOffer;
    const SRecuResult &s2 = result2;
    const bool filterRows = GetValAccessorio(204) == 552 || GetValAccessorio(197) == 525;
    CFiltriACellaRec *f = filter1();
    const auto count = [&](int k) { return f->m_celle[k].nNumero; };
    const auto filterRefresh = [&] { GetPerditaCarico(0); };
    switch (n) {
    case 52: text = T(u ? u->TEMPESTRICIR : 0); return true;
    case 53: text = T(u ? u->UMESTRICIR : 0); return true;
    case 54: text = T(s2.exhaustOutTemp); return true;
    case 55: text = T(s2.exhaustOutRH); return true;
    case 56: text = QString::asprintf("%.0f", PORTESPULSA); return true;
    case 57: text = T(s2.exhaustPressureDrop); return true;
    case 58: text = T(u ? u->TEMPESTESTERNA : 0); return true;
    case 59: text = T(u ? u->UMESTESTERNA : 0); return true;
    case 60: text = T(s2.supplyOutTemp); return true;
    case 61: text = T(s2.supplyOutRH); return true;
    case 62: text = QString::asprintf("%.0f", PORTESTERNA); return true;
    case 63: text = T(s2.supplyPressureDrop); return true;
    case 64: text = T(s2.power); return true;
    case 65: text = N(s2.efficiency[0], 0); return true;
    case 66:
        if (u && u->MATSERRANDE == 2 && (DamperPresent(1) || DamperPresent(2) || DamperPresent(3)))
            text = pr(131370);
        return true;
    case 550: text = QString::asprintf("%.2f", result.supplyVelocity); return true;
    case 551: text = QString::asprintf("%.2f", result.exhaustVelocity); return true;
    case 552: text = QString::asprintf("%.2f", s2.supplyVelocity); return true;
    case 553: text = QString::asprintf("%.2f", s2.exhaustVelocity); return true;
    case 699: text = pr(CALCESTIVO == 0 ? 131010 : 10238); return true;
    case 700: text = pr(CALCESTIVO == 0 ? 10238 : 131010); return true;
    case 1008:
    case 1009:
        if (filterRows)
            text = count(n - 1008) > 0 ? QString::asprintf("%d", count(n - 1008)) : QString();
        return true;
    case 1010:
    case 1011: text = count(n - 1008) > 0 ? QString::asprintf("%d", count(n - 1008)) : QString(); return true;
    case 1017: if (filterRows) text = pr(99500); return true;
    case 1018: {
        if (GetValAccessorio(204) == 552) {
            switch (GetValAccessorio(237)) {
            case 849: case 852: case 853: text = pr(168243); break;
            case 850: text = pr(168244); break;
            case 851: text = pr(168241); break;
            case 857: text = pr(168242); break;
            default: break;
            }
        }
        if (GetValAccessorio(197) == 525) {
            switch (GetValAccessorio(238)) {
            case 858: text = pr(168243); break;
            case 859: case 861: case 862: text = pr(168244); break;
            case 860: text = pr(168241); break;
            case 866: text = pr(168242); break;
            default: break;
            }
        }
        return true;
    }
    case 1019: if (filterRows) text = pr(130870); return true;
    case 1111: if (filterRows) text = pr(99520); return true;
    case 1112: if (filterRows) text = QStringLiteral("mm"); return true;
    case 2000: if (filterRows) text = pr(99510); return true;
    case 2001:
        if (filterRows) {
            filterRefresh();
            text = QString::asprintf("%.0f", f->m_dpIniziale);
        }
        return true;
    case 2101:
        if (filterRows)
            text = QString::asprintf("%.0f", f->GetPerditaCarico(0));
        return true;
    case 2201:
        if (filterRows)
            text = QString::asprintf("%.0f", f->m_dpFinale);
        return true;
    case 10000:
    case 10001:
        if (filterRows)
            text = count(n - 10000) > 0 ? f->m_celle[n - 10000].strDimensioni : QString();
        return true;
    case 10002:
    case 10003: text = count(n - 10000) > 0 ? f->m_celle[n - 10000].strDimensioni : QString(); return true;
    case 20010: if (filterRows) text = QStringLiteral("Pa"); return true;
    default: return false;
    }
}

void CRecuperatoreSect::SetNoiseBands(int key, bool add)
{
    CBaseSectGrid::SetNoiseBands(key, false);
    if (!add)
        return;
    if (DamperPresent(1) || DamperPresent(2) || DamperPresent(3))
        CBaseSectGrid::SetNoiseBands(98, true);
    if (damper1()->GetValAccessorio(91) == 242 || damper3()->GetValAccessorio(91) == 242)
        CBaseSectGrid::SetNoiseBands(99, true);
}

void CRecuperatoreSect::FillLamieraGrid(CCoreGrid *grid, int row, int flags)
{
    CBaseSectGrid::FillLamieraGrid(grid, row, flags);
    for (CBaseSect *d : {damper1(), damper2(), damper3()})
        d->FillLamieraGrid(grid, 0, 0);
    if (FilterFitted())
        filter1()->FillLamieraGrid(grid, 0, 0);
}

// ---- the plate exchanger: templates, variables, texts, chart points, noise --------------

bool CRecupStaticoSect::LoadReportTemplate(int page, int title)
{
    if (qint16(title) != 0) {
        m_strTemplate = QStringLiteral("RecStatico2.ogl");
        if (!m_pOffer || m_pOffer->GetExtraReportTemplate(m_strTemplate, true).isEmpty()) {
            m_grigliaReport.clear();
            return false;
        }
    } else {
        const bool check = STAMPAVERIFICA != 0 && result2.quantity > 0;
        m_strTemplate = check ? QStringLiteral("RecStaticoVerifica.ogl") : QStringLiteral("RecStatico.ogl");
    }
    PrepareCatalogueTemplates();
    return CRecuperatoreSect::LoadReportTemplate(page, title);
}

bool CRecupStaticoSect::PrepareCatalogueTemplates()
{
    if (!m_pOffer || !m_pOffer->m_bCatalogo)
        return true;
    const CatalogueHeaters h = catalogueHeaters();
    reportText2.clear();
    reportText3.clear();
    reportText1 = m_strTemplate;
    m_strTemplate = QStringLiteral("Coloritrat.ogl");
    if (h.pre) {
        reportText2 = reportText1;
        reportText1 = QStringLiteral("BattEletPre.ogl");
    }
    reportText3 = h.post ? QStringLiteral("BattEletPost.ogl") : QString();
    return true;
}

void CRecupStaticoSect::GetReportDescr(int id, QString &text)
{
    if (id > 1000 && id < 2000)
        GetReportAccText(id - 1000, text);
    else
        CRecuperatoreSect::GetReportDescr(id, text);
}

void CRecupStaticoSect::GetDescrizione(QStringList &lines)
{
    switch (GetValAccessorio(152)) {
    case 392: lines.append(pr(102290)); return;
    case 393: lines.append(pr(102470)); return;
    case 394: lines.append(pr(102480)); return;
    default: lines.append(QString()); return;
    }
}

void CRecupStaticoSect::AddPsychroPoints()
{
    m_puntiPsicro.clear();
    m_puntiPsicro.append({TEMPESTERNA, URELESTERNA, true, QStringLiteral("E")});
    m_puntiPsicro.append({TEMPESPULSA, URELESPULSA, true, QStringLiteral("R")});
    m_puntiPsicro.append({result.supplyOutTemp, result.supplyOutRH, true, QString()});
    // Each season's mixing point of outdoor and recirculated air, when it
    // has recirculated air.
    double t = 0, rh = 0;
    if (m_pOffer && qv::SeasonMixPoint(*m_pOffer, true, t, rh))
        m_puntiPsicro.append({t, rh, true, QStringLiteral("M")});
    if (STAMPAVERIFICA != 0 && m_pOffer) {
        m_puntiPsicro.append({m_pOffer->TEMPESTESTERNA, m_pOffer->UMESTESTERNA, false, QStringLiteral("E")});
        m_puntiPsicro.append({m_pOffer->TEMPESTRICIR, m_pOffer->UMESTRICIR, false, QStringLiteral("R")});
        m_puntiPsicro.append({result2.supplyOutTemp, result2.supplyOutRH, false, QString()});
        if (qv::SeasonMixPoint(*m_pOffer, false, t, rh))
            m_puntiPsicro.append({t, rh, false, QStringLiteral("M")});
    }
    if (m_pOffer)
        for (const PsychroPoint &p : std::as_const(m_puntiPsicro))
            qv::PsychroChartPoints(*m_pOffer).append({p.temp, p.umidita, p.inverno, false, p.lettera});
}

void CRecupStaticoSect::SetNoiseBands(int key, bool add)
{
    CRecuperatoreSect::SetNoiseBands(key, add);
    if (add && GetValAccessorio(204) == 552)
        CBaseSectGrid::SetNoiseBands(10, true);
}

bool CRecupStaticoSect::GetReportVarRecupero(int n, QString &text)
{
    const COffer *u = m_pOffer;
    if (!u || !u->m_bCatalogo)
        return false;
    const CatalogueHeaters h = catalogueHeaters();
    switch (n) {
    case 5003: text = QString::asprintf("%.1f", u->TEMPINVESTERNA); return true;
    case 5005: text = QString::asprintf("%.1f", h.prePower); return true;
    case 5305: text = QString::asprintf("%.1f", h.postPower); return true;
    case 5006: text = QString::asprintf("%.1f", TEMPESTERNA); return true;
    case 5007: text = QString::asprintf("%.0f", URELESTERNA); return true;
    case 5013: text = QString::asprintf("%.1f", result.supplyOutTemp); return true;
    case 5016: text = QString::asprintf("%.1f", h.outTemp); return true;
    case 5017: text = QString::asprintf("%.0f", h.outRH); return true;
    case 5238:
    case 5338: {
        const double q = u->GetPortataAt(99);
        const double drop = n == 5238 ? h.drop1 : h.drop2;
        // A heater without a drop of its own (none known at its nominal
        // flow) prints none, not a 0.
        const double atFlow = h.nominalFlow > 0 && drop > 0 ? std::pow(q / h.nominalFlow, h.flowExponent) * drop : 0.0;
        if (atFlow >= 0.5)
            text = QString::asprintf("%.0f", atFlow);
        return true;
    }
    case 5008: {
        text = QStringLiteral("230V 50Hz 1Ph + Pe");
        const int size = u->IDMacchina;
        const int series = u->SERIEMAC;
        if (size > 2 && (series == 8 || series == 9))
            text = QStringLiteral("400V 50Hz 3Ph + Pe");
        if ((size > 3 && (series == 10 || series == 11)) || series == 12)
            text = QStringLiteral("400-3-50 V-ph-Hz");
        return true;
    }
    case 10240: text = pr(10240) + QStringLiteral(" - PRE"); return true;
    case 10241: text = pr(10240) + QStringLiteral(" - POST"); return true;
    default: return false;
    }
}

void CRecupStaticoSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(ReportTableName(), n);
    if (n == -1)
        return;
    if (GetReportVarRecupero(n, text))
        return;
    if (PlateReportVar(n, text))
        return;
    CRecuperatoreSect::GetReportVar(n, text);
}

bool CRecupStaticoSect::PlateReportVar(int n, QString &text)
{
    using namespace qv::recoveryreport;
    const COffer *u = m_pOffer;
    const SRecuResult &W = result;
    const SRecuResult &S = result2;
    const int a89 = GetValAccessorio(89);
    const int a186 = GetValAccessorio(186);
    const int a204 = GetValAccessorio(204);
    const bool bypass = W.HasBypass();
    CFiltriACellaRec *f = filter1();
    // damper1 stands on the outdoor side, damper3 on the exhaust side; the
    // two change places for two exchangers in series.
    CBaseSect *outdoor = a186 == 500 ? damper3() : damper1();
    CBaseSect *exhaust = a186 == 500 ? damper1() : damper3();
    const int outdoorIndex = a186 == 500 ? 3 : 1;
    const int exhaustIndex = a186 == 500 ? 1 : 3;
    const auto damperText = [&](CBaseSect *d, int textId, bool middle) { return DamperText(u, d, textId, middle); };
    const auto cellGroup = [&](int k) -> const infoCelleFiltro & { return f->m_celle[k]; };
    switch (n) {
    case 35: case 36: case 37: case 43: case 161:
        return true;
    case 1: {
        int textId = 98170;
        if (MARCA == 1) {
            const QString head = W.model.left(2);
            textId = head == QLatin1String("FI") || head == QLatin1String("FE")   ? 98160
                     : head == QLatin1String("BI") || head == QLatin1String("BE") ? 98170
                                                                                   : 0;
        }
        text = withPlaceholder(pr(100280), QStringLiteral("(V1)"), textId ? pr(textId) : QString());
        return true;
    }
    case 4: text = H(URELESTERNA); return true;
    case 10: text = H(URELESPULSA); return true;
    case 5: text = T(W.supplyOutTemp); return true;
    case 11: text = T(W.exhaustOutTemp); return true;
    case 105: text = H(W.exhaustOutRH); return true;
    case 1062: text = H(W.supplyOutRH); return true;
    case 6: text = QString::asprintf("%d", W.supplyPressureDrop); return true;
    case 12: text = QString::asprintf("%d", W.exhaustPressureDrop); return true;
    case 7: text = H(W.power); return true;
    case 13: text = QString::asprintf("%.0f", W.efficiency[1]); return true;
    case 213: text = E(W.efficiency[1]); return true;
    case 777: text = QString::asprintf("%.2f", W.dryEfficiency[0]); return true;
    // The Ecodesign efficiency, where the page shows it: the installation
    // offers Ecodesign and the unit is no catalogue unit (whose short page
    // leaves it out).
    case 7790:
        if (GetOptionValue(QStringLiteral("ECODESIGN")) == 1 && !(u && u->m_bCatalogo) && W.ecodesignEfficiency > 0)
            text = QString::asprintf("%.2f", W.ecodesignEfficiency);
        return true;
    case 130: text = QString::asprintf("%.0f/%.0f", W.dryEfficiency[1], W.dryEfficiency[3]); return true;
    case 1301: text = QString::asprintf("%.0f", W.dryEfficiency[1]); return true;
    case 1302: text = E(W.dryEfficiency[3]); return true;
    case 1303: text = W.dryEfficiency[2] > 0 ? QString::asprintf("%.0f", W.dryEfficiency[2]) : QStringLiteral("-"); return true;
    case 131: text = QString::asprintf("%.0f/%.0f", S.dryEfficiency[1], S.dryEfficiency[3]); return true;
    case 1311: text = QString::asprintf("%.0f", S.dryEfficiency[1]); return true;
    case 1312: text = E(S.dryEfficiency[3]); return true;
    case 1313: text = S.dryEfficiency[2] > 0 ? QString::asprintf("%.0f", S.dryEfficiency[2]) : QStringLiteral("-"); return true;
    case 17:
        text = W.quantity > 1 && MARCA != 1 ? QStringLiteral("N°%1 %2").arg(W.quantity).arg(W.model) : W.model;
        return true;
    case 1000: text = QString::asprintf("%d", int(W.quantity)); return true;
    case 1001: text = W.model.trimmed(); return true;
    case 121:
        if (std::abs(W.maxPressureDifference) > 0)
            text = withPlaceholder(pr(157000), QStringLiteral("(V1)"),
                                   QString::asprintf("%.0f", RoundToDecimals(std::abs(W.maxPressureDifference), 0)));
        return true;
    case 7777: text = QString::asprintf("%.2f", GetEfficienzaTermica()); return true;
    case 102000: {
        QString t = pr(105500);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, pr(105510));
        // The efficiency the exchanger's result gives: the dry one when the
        // result carries no other, as the page's "Rendimento secco" shows it.
        const double efficiency = W.efficiency[0] > 0 ? W.efficiency[0] : W.dryEfficiency[0];
        ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::asprintf("%.2f", efficiency));
        ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%.2f", PORTESTERNA));
        ReplacePlaceholder(QStringLiteral("(V4)"), t, QString::asprintf("%.2f", PORTESPULSA));
        text = t;
        return true;
    }
    case 102001: {
        QString t = pr(105530);
        const bool three = DamperPresent(2) || (a89 != 236 && a186 == 500);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, three ? QStringLiteral("3") : QStringLiteral("2"));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, three ? pr(105540) : QString());
        const bool grille = damper3()->GetValAccessorio(91) == 242 || damper1()->GetValAccessorio(91) == 242;
        ReplacePlaceholder(QStringLiteral("(V3)"), t, grille ? pr(11520) : QString());
        text = t;
        return true;
    }
    case 4567:
        text = MARCA == 2 || MARCA == 3 ? QStringLiteral("/bpr_heatexc_stat-kling.bmp") : QStringLiteral("/bpr_heatexc_stat.bmp");
        return true;
    // The summer check.
    case 403: text = P(std::abs(S.power)); return true;
    case 408: text = QString::asprintf("%.2f", S.efficiency[1]); return true; // as the page's summer check
    case 2408: text = E(S.efficiency[1]); return true;
    // The bypass.
    case 779:
    case 7779: if (bypass) text = QString::asprintf("%.1f", W.bypassPosition); return true;
    case 780:
    case 7780: if (bypass && a89 != 236) text = QString::asprintf("%.1f", W.bypassTemp); return true;
    case 783:
    case 7783: if (bypass && a89 != 236) text = QString::asprintf("%.0f", W.bypassFlow); return true;
    case 781: if (bypass && a89 != 236) text = QStringLiteral("°C"); return true;
    case 782: if (bypass && a89 != 236) text = pr(90854); return true;
    case 784: if (bypass && a89 != 236) text = pr(90856); return true;
    case 785: if (bypass && a89 != 236) text = QStringLiteral("m³/h"); return true;
    case 786: if (bypass) text = pr(90853); return true;
    case 787: if (bypass) text = QStringLiteral("°C"); return true;
    case 788:
        if (bypass)
            text = pr(2000215).isEmpty() ? pr(14665) : pr(2000215);
        return true;
    // The section's accessories.
    case 15: if (a89 != 236) text = pr(98400); return true;
    case 151: text = pr(a89 == 236 ? 98401 : 98400); return true;
    case 18: {
        const int v = GetValAccessorio(153);
        if (v != 395)
            text = pr(v == 396 ? 131160 : v == 432 ? 131170 : v == 616 ? 131175 : 131150);
        return true;
    }
    case 19: {
        const int v = GetValAccessorio(154);
        if (v != 398)
            text = pr(v == 400 ? 12101 : v == 831 ? 12102 : 12103);
        return true;
    }
    case 111: {
        const int v = GetValAccessorio(154);
        if (v == 400 || v == 831 || v == 832)
            text = pr(v == 400 ? 12101 : v == 831 ? 12102 : 12103);
        return true;
    }
    case 20:
    case 21:
        if (GetValAccessorio(156) == 404)
            text = pr(100150);
        else if (GetValAccessorio(155) == 402)
            text = pr(100100);
        return true;
    case 22: text = pr(GetValAccessorio(87) == 233 ? 131230 : 131235); return true;
    case 23: if (GetValAccessorio(88) == 235) text = pr(131240); return true;
    case 171: text = a186 == 500 ? QStringLiteral("2") : QStringLiteral("1"); return true;
    case 181: if (GetValAccessorio(153) != 395) text = QStringLiteral("1"); return true;
    case 188: if (u && u->EUROVENT != 0 && NOEUROVENT != 0) text = pr(65530); return true;
    case 417: if (BYPASSDAMPERS != 0) text = pr(65525); return true;
    case 14: {
        // The drain tray as the page's choice names it; without that choice
        // the unit's drip-tray material.
        const int tray = GetValAccessorio(88);
        if (tray == 234 || tray == 235) {
            text = pr(tray == 234 ? 76204 : 76205);
            return true;
        }
        const int m = u ? u->matBacinella : 0;
        const int id = m == 1 ? 98160 : m == 2 ? 98170 : m == 3 ? 98150 : m == 6 ? 98155 : 0;
        const QString material = id ? pr(id) : QStringLiteral("N.A.");
        text = material.isEmpty() ? QString() : withPlaceholder(pr(100915), QStringLiteral("(V1)"), material);
        return true;
    }
    // The dampers.
    case 30: if (DamperBuilt(outdoorIndex)) text = damperText(outdoor, 103270, false); return true;
    case 39: if (DamperBuilt(exhaustIndex)) text = damperText(exhaust, 103270, false); return true;
    case 16: if (DamperPresent(2)) text = damperText(damper2(), 103270, true); return true;
    case 501: if (DamperPresent(2)) text = damperText(damper2(), 103275, true); return true;
    case 160: if (DamperPresent(2)) text = pr(15015); return true;
    case 162: if (damper2()->GetValAccessorio(158) == 407) text = pr(11560); return true;
    case 163: {
        static const int values[6] = {635, 646, 2049, 2050, 2051, 2052};
        text = ActuatorText(damper2(), 224, values);
        return true;
    }
    case 301:
    case 3011: {
        if (n == 3011)
            text = pr(a186 == 500 ? 11512 : 11511);
        if (DamperBuilt(1))
            text = pr(a186 == 500 ? 15020 : 15000);
        return true;
    }
    case 391:
    case 3911: {
        if (n == 3911)
            text = pr(a186 == 500 ? 11511 : 11512);
        if (DamperBuilt(3))
            text = pr(a186 == 500 ? 15000 : 15020);
        return true;
    }
    case 600:
    case 601: {
        const int which = n == 600 ? 1 : 3;
        if (a186 != 500 && DamperBuilt(which))
            text = withPlaceholder(pr(97103), QStringLiteral("(V1)"),
                                   QString::asprintf("%.0f", RoundToDecimals(DamperDrop(which == 1 ? damper1() : damper3()), 0)));
        return true;
    }
    case 9002: if (u && DamperBuilt(1)) text = u->MARCA2; return true;
    case 9003: if (u && DamperPresent(2)) text = u->MARCA2; return true;
    case 9004: if (u && DamperBuilt(3)) text = u->MARCA2; return true;
    // The built-in filter.
    case 888:
        if (a204 == 552) {
            QString t = pr(90861);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, pr(2000128));
            ReplacePlaceholder(QStringLiteral("(V2)"), t, filterClass(GetValAccessorio(237), false, QStringLiteral("G4-86%")));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, pr(2000129));
            text = t;
        }
        return true;
    case 1004: case 1005: case 1006: case 1007: {
        const int k = n - 1004;
        text = QString();
        if (cellGroup(k).nNumero <= 0)
            return true;
        if (k < 2) {
            if (a204 == 552)
                text = filterClass(GetValAccessorio(237), true, QStringLiteral("N.A."));
            return true;
        }
        switch (f->GetValAccessorio(237)) {
        case 849: text = pr(168020); break;
        case 850: text = pr(168000); break;
        case 851: text = pr(168010); break;
        case 852: text = pr(168030); break;
        case 853: text = pr(168032); break;
        case 854: text = pr(168033); break;
        case 855: text = pr(168034); break;
        case 856: text = pr(168035); break;
        case 857: text = pr(168040); break;
        default: text = QStringLiteral("N.A."); break;
        }
        return true;
    }
    default: {
        FilterPrint print;
        print.filter = f;
        print.cellsShown = a204 != 553;
        print.builtIn = a204 == 552;
        print.cellClass = [this] { return filterClass(GetValAccessorio(237), true, QStringLiteral("G4 86%")); };
        return SectionVar(*this, n, text) || SummerAirVar(n, u, S, text) || DamperAccessoryVar(n, outdoor, exhaust, text)
               || FilterCellsVar(*this, n, print, text);
    }
    }
}
