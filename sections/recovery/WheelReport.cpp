// The rotary wheel's printed report and its block of the price detail: the
// template choice, the variables of the wheel (design and summer data, frost
// and drive, accessory texts, dampers, built-in filter), the catalogue-unit
// heater variables, the points of the psychrometric chart and the octave
// bands of the module.

#include "sections/recovery/RecupRotativoSect.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecoveryReportVars.h"

#include <QSqlDatabase>
#include <cmath>

namespace {

// Report variables take their wording through pr, in the print language, while the price detail's
// rows use ui, the interface language. The two may differ, so a text must go through the one that
// matches where it is shown.
QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

QString T(double v) { return FormatTrimmedNumber(v, 2); }
QString H(double v) { return FormatTrimmedNumber(v, 2); }
QString H0(double v) { return FormatTrimmedNumber(v, 0); }
QString P(double v) { return FormatTrimmedNumber(v, 2); }
QString N(double v, int n) { return FormatTrimmedNumber(v, n); }

// The text is taken by value, so the replacement works on a local copy and the caller gets a
// finished string it can pass on in one expression.
QString withPlaceholder(QString text, const QString &key, const QString &value)
{
    ReplacePlaceholder(key, text, value);
    return text;
}

// The class of the wheel's built-in filter (accessory 238).
QString wheelFilterClass(int value, const QString &fallback)
{
    // Values 859 and 860 share one class. Any value outside the list, such as -1, gives the
    // caller's fallback: the filter description passes "G4", while the cell rows pass an empty
    // string so that nothing is printed.
    switch (value) {
    case 858: return QStringLiteral("G4 - 86%");
    case 859:
    case 860: return QStringLiteral("G2 - 65%");
    case 861: return QStringLiteral("M5 - 55%");
    case 862: return QStringLiteral("M6 - 65%");
    case 863: return QStringLiteral("F7");
    case 864: return QStringLiteral("F8");
    case 865: return QStringLiteral("F9");
    case 866: return QStringLiteral("G3 - 75%");
    default: return fallback;
    }
}

} // namespace

bool CRecupRotativoSect::LoadReportTemplate(int page, int title)
{
    // Only the low 16 bits of title decide: a non-zero value asks for the wheel's extra page. That
    // page is dropped, with the report grid emptied and false returned, when there is no unit or
    // the unit finds no extra template of that name.
    if (qint16(title) != 0) {
        m_strTemplate = QStringLiteral("RecRotativo2.ogl");
        if (!m_pOffer || m_pOffer->GetExtraReportTemplate(m_strTemplate, true).isEmpty()) {
            m_grigliaReport.clear();
            return false;
        }
    } else {
        // The page with the summer check needs both the section's print flag and a summer result
        // with a quantity above zero. With the flag set but result2 empty, the plain page is
        // printed.
        const bool check = STAMPAVERIFICA != 0 && result2.quantity > 0;
        m_strTemplate = check ? QStringLiteral("RecRotativoVerifica.ogl") : QStringLiteral("RecRotativo.ogl");
    }
    // This must come after the template choice and before the base class loads it, because on a
    // catalogue unit it moves the chosen name elsewhere and puts another one in its place.
    PrepareCatalogueTemplates();
    return CRecuperatoreSect::LoadReportTemplate(page, title);
}

bool CRecupRotativoSect::PrepareCatalogueTemplates()
{
    // Outside a catalogue unit nothing is changed, and the name chosen by LoadReportTemplate is
    // loaded as it stands.
    if (!m_pOffer || !m_pOffer->m_bCatalogo)
        return true;
    // The unit keeps no catalogue heaters: the treatment grid and the wheel.
    reportText2.clear();
    reportText3.clear();
    // The wheel's template name is saved in reportText1 before m_strTemplate is overwritten on the
    // next line. Swapping the two would lose the wheel's own page.
    reportText1 = m_strTemplate;
    m_strTemplate = QStringLiteral("Coloritrat.ogl");
    return true;
}

void CRecupRotativoSect::AddPsychroPoints()
{
    // The section's own list is rebuilt from empty on each call. The unit's chart list is only
    // appended to at the end, so whatever it already holds stays.
    m_puntiPsicro.clear();
    // The third value of a point marks the season: true is winter, false is summer. The point of
    // the air leaving on the supply side carries no letter.
    m_puntiPsicro.append({TEMPESTERNA, URESTERNA, true, QStringLiteral("E")});
    m_puntiPsicro.append({TEMPESPULSA, URESPULSA, true, QStringLiteral("R")});
    m_puntiPsicro.append({result.supplyOutTemp, result.supplyOutRH, true, QString()});
    // Each season's mixing point of outdoor and recirculated air, when it
    // has recirculated air.
    double t = 0, rh = 0;
    if (m_pOffer && qv::SeasonMixPoint(*m_pOffer, true, t, rh))
        m_puntiPsicro.append({t, rh, true, QStringLiteral("M")});
    // The summer points are added only when the summer check is to be printed. Their outdoor and
    // recirculated air is read from the unit, whereas the winter values come from the section
    // itself, so without a unit there are no summer points.
    if (STAMPAVERIFICA != 0 && m_pOffer) {
        m_puntiPsicro.append({m_pOffer->TEMPESTESTERNA, m_pOffer->UMESTESTERNA, false, QStringLiteral("E")});
        m_puntiPsicro.append({m_pOffer->TEMPESTRICIR, m_pOffer->UMESTRICIR, false, QStringLiteral("R")});
        m_puntiPsicro.append({result2.supplyOutTemp, result2.supplyOutRH, false, QString()});
        if (qv::SeasonMixPoint(*m_pOffer, false, t, rh))
            m_puntiPsicro.append({t, rh, false, QStringLiteral("M")});
    }
    // Runs last so that it copies the complete list, both seasons included, to the unit's chart.
    if (m_pOffer)
        for (const PsychroPoint &p : std::as_const(m_puntiPsicro))
            qv::PsychroChartPoints(*m_pOffer).append({p.temp, p.umidita, p.inverno, false, p.lettera});
}

// The base class handles the key first. When bands are being added and the wheel has its built-in
// filter, the bands of key 10 are added as well, through CBaseSectGrid directly so that the
// recovery override is not entered a second time.
void CRecupRotativoSect::SetNoiseBands(int key, bool add)
{
    CRecuperatoreSect::SetNoiseBands(key, add);
    if (add && BuiltInFilter())
        CBaseSectGrid::SetNoiseBands(10, true);
}

bool CRecupRotativoSect::GetReportVarRecupero(int n, QString &text)
{
    // Answers only for a catalogue unit. False means the variable is not handled here, and
    // GetReportVar then offers the same number to WheelReportVar.
    const COffer *u = m_pOffer;
    if (!u || !u->m_bCatalogo)
        return false;
    // The unit keeps no catalogue heaters: their powers and drops read 0.
    switch (n) {
    case 5003: text = QString::asprintf("%.1f", u->TEMPINVESTERNA); return true;
    case 5005:
    case 5305: text = QString::asprintf("%.1f", 0.0); return true;
    case 5006: text = QString::asprintf("%.1f", TEMPESTERNA); return true;
    case 5007: text = QString::asprintf("%.0f", URESTERNA); return true;
    case 5013: text = QString::asprintf("%.1f", result.supplyOutTemp); return true;
    case 5016: text = QString::asprintf("%.1f", result.supplyOutTemp); return true;
    case 5017: text = QString::asprintf("%.0f", result.supplyOutRH); return true;
    // Returning true without writing text leaves the single blank set by GetReportVar and also
    // stops the later handlers from filling the variable.
    case 5238:
    case 5338: return true; // the wheel's heaters give the air no drop of their own: none printed
    case 5008:
        // The supply depends on the machine number: 4 and below print the 230 V single-phase text,
        // 5 and above the 400 V three-phase one.
        text = u->IDMacchina > 4 ? QStringLiteral("400-3-50 V-ph-Hz") : QStringLiteral("230-1-50 V-ph-Hz");
        return true;
    case 10240: text = pr(10240) + QStringLiteral(" - PRE"); return true;
    // The heading comes from text 10240 for both heaters; only the suffix tells PRE from POST. The
    // 10241 here is the variable number, not a text number.
    case 10241: text = pr(10240) + QStringLiteral(" - POST"); return true;
    default: return false;
    }
}

// Formats the figures that WheelReportVar passes on under the same codes, so their rounding is set
// in one place. Efficiency pairs are rounded to whole numbers: 73.6 and 75.2 print as "74/75". A
// code outside the list gives an empty string.
QString CRecupRotativoSect::ShownFigure(int code) const
{
    const SRecuResult &W = result;
    const SRecuResult &S = result2;
    switch (code) {
    case 5: return T(supplyOutTemp);
    case 1062: return H(supplyOutRH);
    case 11: return T(exhaustOutTemp);
    case 105: return H(exhaustOutRH);
    case 13: return QString::asprintf("%.0f/%.0f", W.efficiency[0], W.makerEfficiency);
    case 130: return QString::asprintf("%.0f/%.0f", W.humidityEfficiencyRef, W.humidityEfficiency);
    case 23: return QString::asprintf("%.0f", rotorValue);
    case 406: return T(S.exhaustOutTemp);
    case 409: return T(S.exhaustOutRH);
    case 407: return H0(S.exhaustPressureDrop);
    // The summer check's efficiency as the page's summer block gives it.
    case 408: return QString::asprintf("%.2f", S.efficiency[0]);
    default: return QString();
    }
}

void CRecupRotativoSect::GetReportVar(int id, QString &text)
{
    // A single blank is the default. Handlers that return true without touching text rely on it to
    // print an empty field.
    text = QStringLiteral(" ");
    int n = id;
    // LookupIndex turns the id into the variable number used by the handlers, writing it back into
    // n. When it leaves -1 the blank stays and no handler is asked.
    LookupIndex(ReportTableName(), n);
    if (n == -1)
        return;
    // The order sets the precedence: catalogue variables first, then the wheel's own, and the base
    // class only for numbers that both refuse. A number handled in two places is answered by the
    // earlier one.
    if (GetReportVarRecupero(n, text))
        return;
    if (WheelReportVar(n, text))
        return;
    CRecuperatoreSect::GetReportVar(n, text);
}

// Returns true when the number belongs to the wheel, even if its condition fails and text stays
// blank. Returning false instead would let the base class print its own value for that number.
bool CRecupRotativoSect::WheelReportVar(int n, QString &text)
{
    using namespace qv::recoveryreport;
    const COffer *u = m_pOffer;
    const SRecuResult &W = result;
    const SRecuResult &S = result2;
    const bool filter = BuiltInFilter();
    const int a197 = GetValAccessorio(197);
    CFiltriACellaRec *f = filter1();
    // The filter section is read here without a null test, and case 102001 reads dampers 1 and 3
    // the same way. These objects must exist even when no filter or damper has been chosen.
    const auto group = [&](int k) -> const infoCelleFiltro & { return f->m_celle[k]; };
    // damper3 stands on the outdoor side of the wheel, damper1 on the exhaust side.
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    switch (n) {
    case 4: text = H(URESTERNA); return true;
    case 10: text = H(URESPULSA); return true;
    case 5:
    case 1062:
    case 11:
    case 105:
    case 13:
    case 130:
    case 406:
    case 409:
    case 407:
    case 408: text = ShownFigure(n); return true;
    case 6: text = QString::asprintf("%.0f", DPESTERNA); return true;
    case 12: text = QString::asprintf("%.0f", DPESPULSA); return true;
    // The sign of the power shows only the direction of the heat, so the page prints its size.
    case 7: text = P(std::abs(POTENZA)); return true;
    case 1304: text = QString::asprintf("%.0f", W.makerEfficiency); return true;
    case 15: text = N(W.extraValue4, 1); return true;
    case 777: text = QString::asprintf("%.2f", W.dryEfficiency[0]); return true;
    // The Ecodesign efficiency, where the page shows it (the installation
    // offers Ecodesign).
    case 7790:
        // Both conditions are needed; otherwise the blank stays, as an efficiency of 0 would look
        // like a real result.
        if (GetOptionValue(QStringLiteral("ECODESIGN")) == 1 && W.ecodesignEfficiency > 0)
            text = QString::asprintf("%.2f", W.ecodesignEfficiency);
        return true;
    case 1301: text = QString::asprintf("%.0f", W.humidityEfficiencyRef); return true;
    case 1302: text = QString::asprintf("%.0f", W.humidityEfficiency); return true;
    // A value of zero or less prints a dash rather than "0". Case 1313 does the same for the
    // summer result.
    case 1303: text = W.extraValue2 > 0 ? QString::asprintf("%.0f", W.extraValue2) : QStringLiteral("-"); return true;
    case 131: text = QString::asprintf("%.0f/%.0f", S.humidityEfficiencyRef, S.humidityEfficiency); return true;
    case 1311: text = QString::asprintf("%.0f", S.humidityEfficiencyRef); return true;
    case 1312: text = QString::asprintf("%.0f", S.summerHumEffCopy); return true;
    case 1313: text = S.extraValue2 > 0 ? QString::asprintf("%.0f", S.extraValue2) : QStringLiteral("-"); return true;
    case 17: text = modelText; return true;
    case 22: if (!modelInfo.isEmpty()) text = pr(131200) + QLatin1Char(' ') + modelInfo; return true;
    case 23: text = withPlaceholder(pr(131220), QStringLiteral("(V1)"), ShownFigure(23)); return true;
    case 1000: text = QStringLiteral("1"); return true;
    case 102000: {
        // The sentence is filled in a local copy and handed over once all four placeholders are
        // replaced: the term from text 105520, the efficiency, then the two air flows with two
        // decimals.
        QString t = pr(105500);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, pr(105520));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::asprintf("%.2f", RENDIMENTO));
        ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%.2f", PORTESTERNA));
        ReplacePlaceholder(QStringLiteral("(V4)"), t, QString::asprintf("%.2f", PORTESPULSA));
        text = t;
        return true;
    }
    // The wheel's line (102000) names the wheel; the plate exchanger's
    // section line is not the wheel's.
    case 102002: text.clear(); return true;
    case 102001: {
        QString t = pr(105530);
        // With value 457 of accessory 170 the sentence gets "2" and no addition; with any other
        // value it gets "3" and text 105540.
        const bool two = GetValAccessorio(170) == 457;
        ReplacePlaceholder(QStringLiteral("(V1)"), t, two ? QStringLiteral("2") : QStringLiteral("3"));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, two ? QString() : pr(105540));
        // One damper with value 242 of accessory 91 is enough for the addition. Without one, (V3)
        // is replaced by nothing, so the placeholder itself never reaches the page.
        const bool grille = d3->GetValAccessorio(91) == 242 || d1->GetValAccessorio(91) == 242;
        ReplacePlaceholder(QStringLiteral("(V3)"), t, grille ? pr(11520) : QString());
        text = t;
        return true;
    }
    // The summer check: its supply side as the page's summer block shows it.
    case 401: text = QString::asprintf("%.2f", S.supplyOutTemp); return true;
    case 410: text = QString::asprintf("%.2f", S.supplyOutRH); return true;
    case 402: text = QString::number(S.supplyPressureDrop); return true;
    case 403: text = QString::asprintf("%.2f", std::abs(S.power)); return true;
    case 4081: text = QString::asprintf("%.0f", S.makerEfficiency); return true;
    // Frost, drive and maker values.
    case 779:
    // Printed for one maker only; other makers keep the blank. A bypass position of exactly 1.0
    // selects text 90858, and any other position gives 90859. Case 780 applies the same rule to
    // the summer result.
    case 7779: if (MARCA == RECUPERATOR) text = pr(W.bypassPosition == 1.0 ? 90858 : 90859); return true;
    case 780: if (MARCA == RECUPERATOR) text = pr(S.bypassPosition == 1.0 ? 90858 : 90859); return true;
    case 781:
        // The specific text 2000210 is preferred, and 14666 steps in when the print language has
        // nothing under that number. Both the frost setting and a bypass position of 1.0 are
        // required.
        if (BRINA != 0 && W.bypassPosition == 1.0)
            text = pr(2000210).isEmpty() ? pr(14666) : pr(2000210);
        return true;
    case 782: if (MARCA == RECUPERATOR) text = pr(90857); return true;
    case 189: text = MARCA == KLINGENBURG3 ? QStringLiteral("230~400/50") : QStringLiteral("-"); return true;
    case 190: {
        if (MARCA != KLINGENBURG3) {
            text = QStringLiteral("-");
            return true;
        }
        const double d = W.diameter;
        // The limits are strict, so a diameter on a limit takes the larger value: 1419 gives 90,
        // 1420 gives 180, 2380 gives 370 and 3760 gives 750.
        text = QString::asprintf("%d", d < 1420 ? 90 : d < 2380 ? 180 : d < 3760 ? 370 : 750);
        return true;
    }
    case 171:
        if (u && u->ECODESIGN != 0 && GetValAccessorio(169) == 455 && GetOptionValue(QStringLiteral("VARIATORE_PER_ECO")) == 1)
            text = pr(30321);
        return true;
    case 188: if (u && u->EUROVENT != 0 && NOEUROVENT != 0) text = pr(65530); return true;
    // The section's accessories.
    // A wheel's page offers no drain tray (the wheel does not condense in
    // a tray of its own, and no price counts one): none printed.
    case 14: text.clear(); return true;
    case 18: {
        const int v = GetValAccessorio(172);
        // Value 461 prints nothing. A value outside the named ones, including -1, takes the last
        // text, 131150. Case 181 tests the same 461, so the quantity "1" appears exactly when this
        // line has a text.
        if (v != 461)
            text = pr(v == 462 ? 131160 : v == 618 ? 131175 : v == 951 ? 131170 : 131150);
        return true;
    }
    case 19: {
        const int v = GetValAccessorio(173);
        if (v != 464)
            text = pr(v == 466 ? 12101 : v == 833 ? 12102 : 12103);
        return true;
    }
    case 111: {
        const int v = GetValAccessorio(173);
        // Stricter than case 19, which gives text 12103 to any value it does not name except 464.
        // Here an unnamed value leaves the line blank.
        if (v == 466 || v == 833 || v == 834)
            text = pr(v == 466 ? 12101 : v == 833 ? 12102 : 12103);
        return true;
    }
    case 20:
    case 21:
        // Accessory 175 is asked first, so when both accessories are chosen text 100150 wins.
        // Variables 20 and 21 give the same answer.
        if (GetValAccessorio(175) == 470)
            text = pr(100150);
        else if (GetValAccessorio(174) == 468)
            text = pr(100100);
        return true;
    case 24:
    case 25: {
        // Accessory 168 counts as chosen when it is on the section and not at its default.
        const int v = GetValAccessorio(168);
        const bool counts = v != -1 && v != GetDefValAccessorio(168);
        // Variable 24 stays blank unless the accessory counts as chosen, while variable 25 always
        // prints. With the accessory missing (-1), 24 is blank and 25 gives text 20531.
        if (n == 24 && !counts)
            return true;
        text = pr(v == 453 ? 20521 : 20531);
        return true;
    }
    case 44: {
        QString t = pr(100290);
        ReplacePlaceholder(QStringLiteral("(V9)"), t, pr(GetValAccessorio(169) == 455 ? 90870 : 90880));
        ReplacePlaceholder(QStringLiteral("(V8)"), t, pr(GetValAccessorio(171) == 459 ? 90860 : 90850));
        text = t;
        return true;
    }
    case 169: text = pr(GetValAccessorio(169) == 456 ? 131190 : 131180); return true;
    case 170: {
        // The variable is number 170, but the value comes from accessory 171. Only the three
        // listed values print a text.
        const int v = GetValAccessorio(171);
        if (v == 459 || v == 460 || v == 610)
            text = pr(v == 459 ? 90860 : v == 460 ? 90850 : 90855);
        return true;
    }
    case 181: if (GetValAccessorio(172) != 461) text = QStringLiteral("1"); return true;
    // The dampers.
    case 30: if (DamperBuilt(1)) text = DamperText(u, d1, 103270, false); return true;
    case 39: if (DamperBuilt(3)) text = DamperText(u, d3, 103270, false); return true;
    case 35:
    case 501:
        // Variables 35 and 501 describe the same damper and differ only in the base text. Damper 2
        // is tested with DamperPresent, while dampers 1 and 3 use DamperBuilt.
        if (DamperPresent(2))
            text = DamperText(u, d2, n == 35 ? 103270 : 103275, true);
        return true;
    case 36: if (DamperPresent(2) && d2->GetValAccessorio(158) == 407) text = pr(11560); return true;
    case 37:
        if (DamperPresent(2)) {
            static const int values[6] = {635, 646, 2049, 2050, 2051, 2052};
            text = ActuatorText(d2, 224, values);
        }
        return true;
    case 301:
    case 3011:
        // Variable 3011 starts from text 11511, which stays when damper 1 is not built; 301 stays
        // blank in that case. A built damper overwrites both with text 15020. Cases 391 and 3911
        // work alike for damper 3.
        if (n == 3011)
            text = pr(11511);
        if (DamperBuilt(1))
            text = pr(15020);
        return true;
    case 391:
    case 3911:
        if (n == 3911)
            text = pr(11512);
        if (DamperBuilt(3))
            text = pr(15000);
        return true;
    case 341: if (DamperPresent(2)) text = QStringLiteral("1"); return true;
    case 350: if (DamperPresent(2)) text = pr(15015); return true;
    case 600:
    case 601:
        // Variable 600 is tied to damper 3 and 601 to damper 1. Both take their figure from the
        // same CalcPressureDrop call, rounded to a whole number.
        if (DamperBuilt(n == 600 ? 3 : 1))
            text = withPlaceholder(pr(97103), QStringLiteral("(V1)"),
                                   QString::asprintf("%.0f", RoundToDecimals(CalcPressureDrop(6, 0.0), 0)));
        return true;
    case 9002: if (u && DamperBuilt(3)) text = u->MARCA2; return true;
    case 9003: if (u && DamperPresent(2)) text = u->MARCA2; return true;
    case 9004: if (u && DamperBuilt(1)) text = u->MARCA2; return true;
    // The built-in filter.
    case 888:
        if (filter) {
            QString t = pr(90861);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, QStringLiteral("pleated synthetic"));
            ReplacePlaceholder(QStringLiteral("(V2)"), t, wheelFilterClass(GetValAccessorio(238), QStringLiteral("G4")));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, QStringLiteral("Filters on rails"));
            text = t;
        }
        return true;
    case 1004: case 1005: case 1006: case 1007: {
        // The four variables map to cell groups 0 to 3, for example 1006 to group 2. A group
        // without cells prints an empty string, not the usual blank.
        const int k = n - 1004;
        text = QString();
        if (group(k).nNumero <= 0)
            return true;
        // Groups 0 and 1 show the short class from the wheel's own accessory 238, and only with a
        // built-in filter. Groups 2 and 3 go on to the switch below, which reads accessory 238 of
        // the filter section and prints a translated text.
        if (k < 2) {
            if (filter)
                text = wheelFilterClass(GetValAccessorio(238), QString());
            return true;
        }
        switch (f->GetValAccessorio(238)) {
        case 858: text = pr(168020); break;
        case 859: text = pr(168000); break;
        case 860: text = pr(168010); break;
        case 861: text = pr(168031); break;
        case 862: text = pr(168032); break;
        case 863: text = pr(168033); break;
        case 864: text = pr(168034); break;
        case 865: text = pr(168035); break;
        case 866: text = pr(168040); break;
        default: break;
        }
        return true;
    }
    default: {
        // Numbers not listed above are offered to the shared helpers. This record tells
        // FilterCellsVar how the wheel wants its filter printed; value 526 of accessory 197 hides
        // the cells.
        FilterPrint print;
        print.filter = f;
        print.cellsShown = a197 != 526;
        print.builtIn = filter;
        print.meanMiddle = true;
        print.cellClass = [this] { return wheelFilterClass(GetValAccessorio(238), QStringLiteral("G4")); };
        // The chain stops at the first helper that knows the number. If none does, false is
        // returned and GetReportVar turns to the base class.
        return SectionVar(*this, n, text) || SummerAirVar(n, u, S, text) || DamperAccessoryVar(n, d1, d3, text)
               || FilterCellsVar(*this, n, print, text);
    }
    }
}

// ---- the price detail ----------------------------------------------------------------------

QList<CRecuperatoreSect::OfferRow> CRecupRotativoSect::OfferRows()
{
    QList<OfferRow> rows;
    // Without a valid result the method returns early, before any pressure drop or price is read.
    // FillOfferText prints just these two lines in that case.
    if (!IsResultValid()) {
        // A wheel without a valid result: only its space is foreseen.
        rows.append(OfferRow{QStringLiteral("Recuperatore non dimensionato")});
        rows.append(OfferRow{QStringLiteral("Previsto solo spazio")});
        return rows;
    }
    rows.append(OfferRow());
    // The heading flag is set before the row is appended, because the list stores a copy.
    const auto heading = [&](int id) {
        OfferRow row(ui(id));
        row.heading = true;
        rows.append(row);
    };
    const auto number = [](double v) { return FormatTrimmedNumber(v, 1); };
    heading(14632);
    rows.append(OfferRow{ui(130810), QString::number(result.supplyPressureDrop)});
    if (BuiltInFilter())
        rows.append(OfferRow{ui(100017), number(filter1()->GetPerditaCarico(0))});
    // The drop fields do not follow the damper numbers: damperDrop1 goes with damper 3 under the
    // first heading, damperDrop2 with damper 1 under the second.
    if (DamperBuilt(3))
        rows.append(OfferRow{ui(15000), number(damperDrop1)});
    heading(14635);
    rows.append(OfferRow{ui(130810), QString::number(result.exhaustPressureDrop)});
    if (DamperBuilt(1))
        rows.append(OfferRow{ui(15020), number(damperDrop2)});
    OfferRow model{ui(14540), modelText};
    // The wheel's own price is the first entry of the price list. With an empty list a default
    // Currency is formatted instead of reading past the end.
    const Currency wheel = m_aPrezzi.isEmpty() ? Currency() : m_aPrezzi.at(0).prezzo;
    model.material = FormatCurrency(wheel);
    // The multiplier note goes into note32 unless the delivery remark already takes that place;
    // then it moves to note38, so neither text overwrites the other.
    QString *note = &model.note32;
    if (WheelDiscount() > 0) {
        model.note32 = QStringLiteral("With delivery");
        note = &model.note38;
    }
    const double multiplier = GetOptionValue(QStringLiteral("MOLTPRICE_RECROT"));
    // A multiplier of 1, zero or below leaves no note; 1.1 gives "(with mult. X 1.100)". The note
    // is written through the pointer before the row is appended, since the list keeps a copy and
    // later changes would not reach it.
    if (multiplier > 0 && multiplier != 1)
        *note = QString::asprintf("(with mult. X %.3f)", multiplier);
    rows.append(model);
    rows.append(OfferRow{ui(14570), QStringLiteral("1")});
    // The base class rows close the list, below the wheel's own figures.
    rows.append(CRecuperatoreSect::OfferRows());
    return rows;
}

void CRecupRotativoSect::FillOfferText(QString &text)
{
    // The price text comes first whether or not the wheel has been sized. Only a valid result
    // continues with the base class text; otherwise the rows of OfferRows are written one per
    // line.
    FillPriceText(text, 0);
    if (IsResultValid()) {
        CRecuperatoreSect::FillOfferText(text);
        return;
    }
    for (const OfferRow &row : OfferRows())
        text += row.text + QLatin1Char('\n');
}
