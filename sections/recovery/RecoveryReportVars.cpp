/*
 * Turns the numbered variables of a recovery section's report into printed text. Each resolver
 * gets a variable number and the caller's text, and returns whether it owns that number, so
 * callers can try one after another. True with the text left alone means the number is known but
 * has nothing to print. Wording is looked up by text id, and its "(V…)" marks are then replaced by
 * values; flows pass through the unit conversion of the common database when it is open.
 */
#include "sections/recovery/RecoveryReportVars.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecuperatoreSect.h"

#include <QSqlDatabase>
#include <algorithm>

namespace qv::recoveryreport {

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString T(double v) { return FormatTrimmedNumber(v, 2); }
QString H0(double v) { return FormatTrimmedNumber(v, 0); }

// Takes the text by value because ReplacePlaceholder edits in place; a freshly looked-up text can
// then be filled within one expression.
QString withPlaceholder(QString text, const QString &key, const QString &value)
{
    ReplacePlaceholder(key, text, value);
    return text;
}

// The false argument keeps Qt from opening a closed connection, so callers have to test isOpen()
// before using the result.
QSqlDatabase commonDb() { return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false); }

} // namespace

QString FlowText(const COffer *unit, double flow)
{
    const QSqlDatabase common = commonDb();
    // These presets are the fallback: without a unit or an open database, the flow prints
    // unconverted and without decimals, 1234.6 as "1235".
    double value = flow;
    int decimals = 0;
    if (common.isOpen() && unit)
        qv::ConvertUnits(common, -1, unit->UMPORTATA, flow, &value, &decimals);
    return QString::asprintf("%.*f", qBound(0, decimals, 6), value);
}

QString FlowUnitText(const COffer *unit)
{
    const QSqlDatabase common = commonDb();
    double value = 0;
    int decimals = 0;
    // Converts a dummy 1.0 just for the unit name that ConvertUnits returns; value and decimals
    // are thrown away.
    return common.isOpen() && unit ? qv::ConvertUnits(common, -1, unit->UMPORTATA, 1.0, &value, &decimals)
                                   : QStringLiteral("m3/h");
}

double DamperDrop(CBaseSect *d)
{
    const infoSerranda &r = d->m_serranda;
    // Millimetres to square metres, then m3/h to m/s shared among the dampers: 1000 x 500 gives
    // 0.5 m2, so 3600 m3/h is 2 m/s through one damper and 1 m/s through two. The tests on face
    // and count keep both divisions away from zero.
    const double face = r.dimB * r.dimH / 1000000.0;
    const double v = GetOptionValue(QStringLiteral("TIPODPSERRANDA")) == 1 && face > 0
                         ? r.portata / face / 3600.0 / std::max(1, int(r.numSerrande))
                         : 0.0;
    return d->CalcPressureDrop(6, v);
}

QString DamperText(const COffer *unit, CBaseSect *d, int textId, bool middle)
{
    const infoSerranda &r = d->m_serranda;
    QString t = pr(textId);
    // The unit's damper material by its report text, trailing blanks cut.
    const int material = unit ? int(unit->GetCipValueD(unit->MATSERRANDE, 2)) : -1;
    // An id of zero or below, or no unit at all, leaves the name empty instead of looking up a
    // text.
    QString materialName = material > 0 ? pr(material) : QString();
    while (materialName.endsWith(QLatin1Char(' ')))
        materialName.chop(1);
    ReplacePlaceholder(QStringLiteral("(V1)"), t, materialName);
    ReplacePlaceholder(QStringLiteral("(V2)"), t, r.descrizione);
    ReplacePlaceholder(QStringLiteral("(V7)"), t, QString::asprintf("n°%dx", int(r.numSerrande)));
    // Flow of one damper, not of the group: 10000 over two dampers prints as 5000, before
    // conversion to the unit's flow unit.
    ReplacePlaceholder(QStringLiteral("(V4)"), t, FlowText(unit, r.portata / std::max(1, int(r.numSerrande))));
    // The middle damper prints the drop its side counts: its own where the
    // side adds it, none otherwise.
    const bool counted = !middle || GetOptionValue(QStringLiteral("CONSIDERADPSERRIC")) == 1;
    ReplacePlaceholder(QStringLiteral("(V8)"), t,
                       counted ? QString::asprintf("%.1f", RoundToDecimals(DamperDrop(d), 1)) : QStringLiteral("0.0"));
    ReplacePlaceholder(QStringLiteral("(V5)"), t, FlowUnitText(unit));
    return t;
}

QString ActuatorText(CBaseSect *d, int accessory, const int values[6])
{
    const int v = d->GetValAccessorio(accessory);
    // Runs parallel to values: the position of the match picks the text, so the order of the
    // caller's array matters. With the array of DamperAccessoryVar, 2045 stands third and prints
    // text 12242. No match gives one blank, not an empty string.
    const int ids[6] = {12245, 12246, 12242, 12243, 12244, 12248};
    for (int i = 0; i < 6; ++i)
        if (v == values[i])
            return pr(ids[i]);
    return QStringLiteral(" ");
}

bool SectionVar(CRecuperatoreSect &s, int n, QString &text)
{
    const COffer *u = s.m_pOffer;
    const SRecuResult &W = s.result;
    switch (n) {
    // These numbers are claimed without a text, which stops the caller from treating them as
    // unknown.
    case 31: case 33: case 34: case 40: case 42: case 331: case 332: case 411: case 412:
        return true;
    case 2: text = FlowText(u, s.PORTESTERNA); return true;
    case 8: text = FlowText(u, s.PORTESPULSA); return true;
    case 3: text = T(s.TEMPESTERNA); return true;
    case 9: text = T(s.TEMPESPULSA); return true;
    case 778:
    case 7778:
        // The unit keeps no Ecodesign ratio of its recovery yet: nothing printed.
        return true;
    case 9601:
    case 9602: {
        // The number is the index: 9601 reads drop 0 and 9604 reads drop 3. A zero drop prints
        // text 104410 in place of a figure.
        const double v = W.nominalPressureDrops[n - 9601];
        text = v != 0 ? QString::asprintf("%.0f", v) : pr(104410);
        return true;
    }
    case 9603:
    case 9604: {
        const double v = W.nominalPressureDrops[n - 9601];
        // The last two drops also need STAMPAVERIFICA to be set; otherwise they print the same
        // text as a zero drop.
        text = s.STAMPAVERIFICA != 0 && v != 0 ? QString::asprintf("%.0f", v) : pr(104410);
        return true;
    }
    case 102002: text = withPlaceholder(pr(105000), QStringLiteral("(V1)"), pr(105010)); return true;
    case 103: {
        QString code;
        text = s.GetShortCode(code);
        return true;
    }
    case 602:
        if (s.DamperPresent(2))
            text = withPlaceholder(pr(97103), QStringLiteral("(V1)"), QStringLiteral("0"));
        return true;
    case 7896: if (s.damper1()->GetValAccessorio(91) == 242) text = pr(11520); return true;
    case 7897: if (s.damper3()->GetValAccessorio(91) == 242) text = pr(11520); return true;
    case 9001: if (u) text = u->MARCA3; return true;
    default: return false;
    }
}

// Without a unit the design values print as 0. Mind the humidity numbers, which run opposite to
// the temperatures: 401 and 410 belong to the supply air, 406 and 409 to the exhaust.
bool SummerAirVar(int n, const COffer *u, const SRecuResult &S, QString &text)
{
    switch (n) {
    case 300: text = T(u ? u->TEMPESTESTERNA : 0); return true;
    case 404: text = T(u ? u->TEMPESTRICIR : 0); return true;
    case 400: text = H0(u ? u->UMESTESTERNA : 0); return true;
    case 405: text = H0(u ? u->UMESTRICIR : 0); return true;
    case 401: text = T(S.supplyOutTemp); return true;
    case 406: text = T(S.exhaustOutTemp); return true;
    case 409: text = T(S.exhaustOutRH); return true;
    case 410: text = T(S.supplyOutRH); return true;
    case 402: text = H0(S.supplyPressureDrop); return true;
    case 407: text = H0(S.exhaustPressureDrop); return true;
    default: return false;
    }
}

bool DamperAccessoryVar(int n, CBaseSect *first, CBaseSect *second, QString &text)
{
    // Variable of the first damper, its value's text when the accessory has the value.
    struct Rule {
        int first, second, accessory, value, textId;
    };
    // The first two columns are the numbers for the first and second damper. Number 41 is in the
    // second column, so it asks the second damper whether accessory 92 is 244 and then prints text
    // 11540. A number may stand in one row only, since the search ends at the first match.
    static const Rule rules[] = {{32, 41, 92, 244, 11540},    {50, 51, 182, 494, 11505},
                                 {333, 413, 157, 405, 11560}, {335, 415, 219, 625, 12235},
                                 {336, 416, 252, 904, 131430}, {337, 418, 290, 2031, 11591}};
    for (const Rule &r : rules) {
        if (n != r.first && n != r.second)
            continue;
        if ((n == r.first ? first : second)->GetValAccessorio(r.accessory) == r.value)
            text = pr(r.textId);
        // Claimed even when the accessory has another value; the text then stays as it came in.
        return true;
    }
    if (n == 334 || n == 414) {
        static const int values[6] = {631, 644, 2045, 2046, 2047, 2048};
        text = ActuatorText(n == 334 ? first : second, 222, values);
        return true;
    }
    return false;
}

bool FilterCellsVar(CRecuperatoreSect &s, int n, const FilterPrint &print, QString &text)
{
    CFiltriACellaRec *f = print.filter;
    // The cell numbers reach into the filter's groups whatever the flags say, so print.filter must
    // be set before they are asked for.
    const auto group = [&](int k) -> const infoCelleFiltro & { return f->m_celle[k]; };
    switch (n) {
    case 100:
    case 110:
    case 120:
        if (print.cellsShown) {
            // The result is not used here; the call has to stay ahead of the lines that read the
            // filter's drops.
            s.GetPerditaCarico(0);
            // With meanMiddle, drops of 100 and 250 give 175; otherwise the filter works out the
            // middle drop itself.
            const double middle = print.meanMiddle ? (f->m_dpIniziale + f->m_dpFinale) / 2 : f->GetPerditaCarico(0);
            const double v = n == 100 ? f->m_dpIniziale : n == 110 ? middle : f->m_dpFinale;
            text = withPlaceholder(pr(n == 100 ? 80210 : n == 110 ? 80220 : 80230), QStringLiteral("(V1)"),
                                   QString::asprintf("%.0f", v));
        }
        return true;
    case 321: case 322: case 323: case 324:
        if (group(n - 321).nNumero > 0)
            text = QString::asprintf("%d", group(n - 321).nNumero);
        return true;
    case 221: case 222: case 223: case 224: {
        const infoCelleFiltro &c = group(n - 221);
        if (c.nNumero > 0 && print.cellsShown) {
            QString t = pr(100042);
            // Runs only for a non-empty group with cellsShown set, so whoever sets that flag must
            // supply cellClass too: calling an empty std::function throws.
            ReplacePlaceholder(QStringLiteral("(V1)"), t, print.cellClass());
            ReplacePlaceholder(QStringLiteral("(V2)"), t, QStringLiteral(" ") + c.strDimensioni + QStringLiteral(" mm"));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%d", int(c.nProfondita)));
            text = QString::asprintf("N° %d ", c.nNumero) + t;
        }
        return true;
    }
    case 889:
        if (print.builtIn) {
            QString t = pr(90863);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%.0f", f->m_dpIniziale));
            // This block always takes the mean as its middle drop, regardless of meanMiddle.
            ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::asprintf("%.0f", (f->m_dpIniziale + f->m_dpFinale) / 2));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%.0f", f->m_dpFinale));
            text = t;
        }
        return true;
    case 890:
    case 891: {
        const infoCelleFiltro &c = group(n - 890);
        if (print.builtIn && c.nNumero > 0) {
            QString t = pr(90864);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%d", c.nNumero));
            ReplacePlaceholder(QStringLiteral("(V2)"), t, c.strDimensioni + QStringLiteral(" mm"));
            text = t;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace qv::recoveryreport
