// The coil's printed side: the values of the "/v" cells of its report pages
// (shared by every coil kind), the choice of its report templates with the
// droplet-separator page and the page of its check in the other season, the
// rows it adds to the unit's price detail, its description lines and the
// suffix of its code.

#include "sections/coils/BatteriaSect.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/PriceVisibility.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/framework/Printout.h"

#include <QSqlDatabase>
#include <cstddef>
#include <utility>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A text by id; id 0 (an empty table entry) is the empty text.
QString textOf(CLanguage &language, int id) { return id > 0 ? language.GetText(id) : QString(); }
QString pr(int id) { return textOf(PrintLanguage(), id); }

QString trim(double value, int maxDecimals) { return FormatTrimmedNumber(value, maxDecimals); }

// The configured decimals of a quantity kind (0 temperature, 1 humidity,
// 2 power, 3 efficiency), else the default: the application's decimal table
// is never set, so the default applies.
int dec(int def, int /*kind*/) { return def; }

QString fixed(const char *format, double value) { return QString::asprintf(format, value); }

// The entry of a text-id table, 0 past its end.
template <std::size_t N>
int entry(const int (&table)[N], int index)
{
    return index >= 0 && index < int(N) ? table[index] : 0;
}

const char *kCombinedEvap = "BatteriaEDVerUnico.ogl";
const char *kCombined = "BRaffreddamentoVerUnico.ogl";
const char *kSeparator = "SeparatoreRpt.ogl";
const char *kCheck = "bRaffreddamentoVer.ogl";

} // namespace

// ---- unit values the coil texts read ------------------------------------------------
//
// The F7 and BEL option flags, the coil-series and table-coil flags, the
// multizone-inlet flag and the print flag that leaves out the sections' extra
// pages are values the unit model does not keep yet, and the application's
// EUROVENT-only mode is not part of this installation: each reads as off.
namespace {

struct CoilUnitFlags {
    bool eurovent = false;         // the unit's certified selection
    bool f7 = false, bel = false;  // the unit's F7 and BEL options
    bool serieBatterie = false;    // the unit's coil-series flag
    bool batterieTabella = false;  // the unit's table-coil flag
    bool ingressoMultizona = false;
    bool senzaPagineExtra = false;
    bool soloEurovent = false;     // the application's EUROVENT-only mode
};

CoilUnitFlags unitFlags(const COffer *u)
{
    CoilUnitFlags f;
    if (u)
        f.eurovent = u->EUROVENT != 0;
    return f;
}

} // namespace

// ---- texts of the coil's construction ------------------------------------------------

namespace {

// The maker's own tube wording, by tube kind; 0 keeps the generic one.
int makerTube(int maker, int geometry, int tube)
{
    static const int m5a[] = {48120, 48121, 48122};
    static const int m5b[] = {48140, 48141, 48142, 48143};
    static const int m6a[] = {48318, 48319, 48320};
    static const int m6b[] = {48316, 48317};
    static const int m7a[] = {48450, 48460};
    static const int m7b[] = {48470, 48480, 48490, 48500, 48510, 48520, 48525};
    const int i = tube - 1;
    switch (maker) {
    case 5: return geometry == 2 ? entry(m5a, i) : entry(m5b, i);
    case 6: return geometry == 2 ? entry(m6a, i) : entry(m6b, i);
    case 7: return geometry == 2 ? entry(m7a, i) : entry(m7b, i);
    default: return 0;
    }
}

} // namespace

// Tube text id; wording 1 the report's, 2 the report's second, 3 the third,
// 0 the price detail's.
static int tubeTextId(const CBatteriaSect &c, int wording, bool evaporator)
{
    const int g = c.TipoBatt, t = c.TipoTubo, maker = c.COSTRUTTORE;
    int id = 0;
    if (wording == 3) {
        id = 167910;
        if (g != 2 && g != 13) {
            if (t == 5 || (t == 4 && evaporator))
                id = 167930;
            else if (t == 4)
                id = 167920;
            else if (t == 6)
                id = 167940;
        }
        return id;
    }
    const bool narrow = wording == 1 ? (g == 2 || g == 3) : g == 2;
    if (narrow) {
        if (wording == 2) {
            static const int w2[] = {167840, 167850, 167860};
            id = entry(w2, t - 1);
        } else {
            static const int w1[] = {167540, 167550, 167560, 167545, 167555, 167561};
            static const int roen[] = {47664, 47660, 47663};
            id = entry(w1, t - 1);
            if (wording == 1 && maker == 4 && t >= 1 && t <= 3)
                id = entry(roen, t - 1);
        }
    } else {
        static const int base1[] = {167480, 167490, 167500};
        static const int base2[] = {167780, 167790, 167800};
        id = entry(wording == 2 ? base2 : base1, t - 1);
        if (g != 13) {
            const bool second = wording == 2;
            if (t == 5 || (t == 4 && evaporator))
                id = second ? 167820 : 167520;
            else if (t == 4)
                id = second ? 167810 : 167510;
            else if (t == 6)
                id = second ? 167830 : 167530;
            else if (wording == 1 && t == 7)
                id = 167495;
            else if (wording == 1 && t == 8)
                id = 167505;
            else if (wording == 1 && t == 9)
                id = 167515;
        }
    }
    if (const int own = makerTube(maker, g, t))
        id = own;
    return id;
}

// Fin text id by fin kind and maker.
static int finTextId(const CBatteriaSect &c)
{
    const int g = c.TipoBatt, maker = c.COSTRUTTORE;
    int i = c.TipoAletta;
    if (maker == 1 && i >= 5 && g != 94)
        ++i;
    static const int generic[] = {47170, 47180, 47190, 47200, 167360, 167370, 167380, 167390, 0, 0, 0};
    static const int roen[] = {47174, 47173, 47176, 47200, 167360, 167370, 167380, 167390, 0, 0, 0};
    static const int hidria[] = {48160, 48170, 48180, 48200, 48210, 0};
    static const int tps[] = {48321, 48322, 48340, 48339, 48323, 0};
    static const int faco[] = {48540, 48550, 48560, 48570, 48580, 48590, 48600, 48610, 48620, 48630, 48640};
    static const int faco2[] = {48530, 48540, 48550, 48560, 48580, 48610, 48620, 48630, 48640, 0, 0};
    switch (maker) {
    case 4: return entry(roen, i);
    case 5: return (g == 2 && i == 0) ? 48190 : entry(hidria, i);
    case 6: return entry(tps, i);
    case 7: return g == 2 ? entry(faco2, i) : entry(faco, i);
    default: return entry(generic, i);
    }
}

// The frame text with its thickness; second wording for the report's id 1003.
// The price detail reads it in the interface language, except for makers 6
// and 7, whose wording is the offer language's.
static QString frameText(const CBatteriaSect &c, bool second, CLanguage &language)
{
    const int row = c.TELAIO;
    int id;
    if (c.COSTRUTTORE == 5)
        id = row == 0 ? 48111 : row == 1 ? 48114 : row == 2 ? 48113 : 48112;
    else if (second)
        id = row == 0 ? 167870 : row == 1 ? 167890 : row == 2 ? 167900 : 167880;
    else
        id = row == 0 ? 167440 : row == 1 ? 167460 : row == 2 ? 167470 : 167450;
    QString value = fixed("%.1f", c.SpessoreTelaio);
    CLanguage *lang = &language;
    if (c.COSTRUTTORE == 6) {
        id = row <= 3 ? 48313 : row <= 8 ? 48314 : row <= 12 ? 48315 : row <= 16 ? 48336 : row <= 20 ? 48337 : 48338;
        value = fixed("%.2f", c.SpessoreTelaio);
        lang = &PrintLanguage();
    } else if (c.COSTRUTTORE == 7) {
        static const int faco[] = {48680, 48690, 48700, 48710, 48720};
        if (row >= 0 && row <= 4)
            id = faco[row];
        value = c.SpessoreTelaio > 0 ? fixed("%.2f mm", c.SpessoreTelaio) : QString();
        lang = &PrintLanguage();
    }
    QString text = textOf(*lang, id);
    ReplacePlaceholder(QStringLiteral("(V1)"), text, value);
    return text;
}

// The coil kind's name by section type.
static QString kindName(CBatteriaSect &c, const CoilUnitFlags &f)
{
    switch (c.GetTipo()) {
    case 1: return pr(98014);
    case 2: return pr(c.TipoLiq == 9 ? 98017 : 98018);
    case 3: {
        int id = 98010;
        if (f.serieBatterie) {
            if (c.Ranghi == 4)
                id = 3000930;
            else if (c.Ranghi == 3)
                id = 3000942;
            else if (c.Ranghi == 6)
                id = 3000943;
        }
        if (f.batterieTabella)
            id = 3000651;
        return pr(id);
    }
    case 4: return pr(98000);
    case 29: return pr(98005);
    default: return QString();
    }
}

// The geometry's name: "P60", "P3012", "P30", "P40"; ROEN EST names its
// geometries 2 and 3 "P22" and "P3012".
static QString geometryName(const CBatteriaSect &c)
{
    if (c.COSTRUTTORE == 4 && c.TipoBatt == 2)
        return QStringLiteral("P22");
    if (c.COSTRUTTORE == 4 && c.TipoBatt == 3)
        return QStringLiteral("P3012");
    switch (c.TipoBatt) {
    case 1: return QStringLiteral("P60");
    case 2: return QStringLiteral("P3012");
    case 13: return QStringLiteral("P30");
    case 94: return QStringLiteral("P40");
    default: return QString();
    }
}

// ---- report values -----------------------------------------------------------------

void CBatteriaSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("BATTERIA"), id);
    if (id == -1)
        return;
    COffer *u = unitOf();
    const CoilUnitFlags f = unitFlags(u);
    const int type = GetTipo();
    const bool evaporator = type == 1;
    // The finned face the maker gave; a coil read back from the offer keeps
    // only its stored face (BASE x ALT), as its drawing does.
    const double base = BaseBatteria > 0 ? BaseBatteria : double(BASE);
    const double alt = AltBatteria > 0 ? AltBatteria : double(ALT);
    const double area = base * alt / 1000000.0;
    const auto tube = [&] { return textOf(PrintLanguage(), tubeTextId(*this, 1, evaporator)); };
    const auto fin = [&] { return pr(finTextId(*this)); };
    const auto modeText = [&] {
        const int ids[] = {168150, 168160, 168170};
        const QString mode = MODOCALCOLO >= 0 && MODOCALCOLO <= 2 ? pr(ids[MODOCALCOLO]) : QString();
        return pr(47701) + QStringLiteral(": ") + mode;
    };
    switch (id) {
    case 1:
        switch (TipoBatt) {
        case 1: text = QStringLiteral("P60"); break;
        case 2: text = QStringLiteral("P3012"); break;
        case 13: text = QStringLiteral("P30"); break;
        case 94: text = QStringLiteral("P40"); break;
        default: text = QStringLiteral("Invalid Coil"); break;
        }
        return;
    case 2: text = trim(PassoAlette, 1); return;
    case 3: text = fixed("%.2f", Superficie); return;
    case 4: text = trim(Potenza / 860.0, dec(2, 2)); return;
    // The air in and out with at most one decimal, trailing zeros dropped.
    case 5: text = trim(Tgin, dec(1, 0)); return;
    case 6: text = trim(Tgout, dec(1, 0)); return;
    case 7: text = trim(Velgas, 2); return;
    case 8: text = fixed("%.0f", RoundToDecimals(DpAir, 0)); return;
    case 9: text = pr(97130); return;
    case 10: text = QString::number(Ranghi); return;
    case 11: text = Collin.size() < 2 ? QString() : Collin.left(Collin.size() - 1); return;
    case 12: text = QString::number(NCircuiti); return;
    case 13: text = trim(Tlin, 2) + QLatin1Char('/') + trim(TLOUT1, 2); return;
    // A negative value is one the coil's maker does not give: not known.
    // The mass flow as it is stored (three decimals), so that a unit opened
    // again prints what the saved one printed.
    case 14:
        text = PORTATALIQKG < 0 ? QStringLiteral("-") : fixed("%.2f", RoundToDecimals(RoundToDecimals(PORTATALIQKG, 3), 2));
        return;
    case 15: text = PercGlicole == 0 ? QString() : fixed("%.0f", PercGlicole); return;
    case 16: text = fixed("%.2f", Velliq); return;
    case 17: text = trim(DpLiq, 1); return;
    case 18: text = fixed("%.0f", RoundToDecimals(DpAirVer, 0)); return;
    case 19: text = trim(DpLiqVer, 1); return;
    case 20: text = pr(100510); return;
    case 23: text = pr(100190); return;
    case 24: text = pr(100520); return;
    case 21: text = trim(UMGIN1, dec(1, 1)); return;
    case 22: text = Umgout < 0 ? QStringLiteral("-") : trim(Umgout, dec(1, 1)); return;
    case 25:
    case 1010:
        // A coil without its finned face has no face velocity.
        if (area > 0)
            text = fixed("%.2f", PORT / area / 3600.0);
        return;
    case 26: text = Collout; return;
    case 27: text = fixed("%.2f", RappST); return;
    case 28:
    case 281: text = fixed("%.1f", ValoreScalato * 1000.0); return;
    case 31: text = fixed("%.0f", PortataLiq); return;
    case 32: text = trim(DpLiq, 2); return;
    case 33:
    case 331:
        if (PercGlicole != 0)
            text = QStringLiteral(" ") + QStringLiteral("+ %1 %2%").arg(pr((TipoGlic + 4730) * 10), fixed("%.0f", PercGlicole));
        return;
    case 34: {
        double value = PORT;
        int decimals = 0;
        const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
        if (u && common.isOpen())
            qv::ConvertUnits(common, -1, u->UMPORTATA, PORT, &value, &decimals);
        text = QString::asprintf("%.*f", qBound(0, decimals, 6), value);
        return;
    }
    case 35:
    case 889: text = DescrizioneBatteria; return;
    case 36:
        text = PREDISP != 0 ? pr(167690) + QLatin1Char(' ') + kindName(*this, f) : kindName(*this, f);
        return;
    case 49: text = kindName(*this, f); return;
    case 37:
        text = frameText(*this, false, PrintLanguage()) + QStringLiteral(" - ") + tube() + QStringLiteral(" - ")
               + pr(106040) + QLatin1Char(' ') + fin();
        return;
    case 38: text = QString::number(NumeroPassaggiED); return;
    case 39: text = pr(167570); return;
    case 42:
        if (u)
            text = fixed("%.3f", u->ATMPRESSSTD / ((Tgin + 273.15) * 287.0));
        return;
    case 43: text = fixed("%.0f", DpAirSecco); return;
    case 44: text = fixed("%.2f", Condensa); return;
    case 48:
        if (PREDISP != 0)
            text = pr(167690);
        return;
    case 50: text = Collin; return;
    case 51: text = Collout.isEmpty() ? Collin : Collout; return;
    case 52:
    case 53: text = pr(m_nIdDescr); return;
    case 55:
        if (type == 5) {
            const int b = Unit() ? int(Unit()->GetBase1At(m_nPosizione, false)) : 0;
            const int h = u ? u->GetAlt1At(m_nPosizione) : 0;
            text = QString::asprintf("%dx%d mm", b, h);
        } else {
            text = geometryName(*this) + QString::asprintf("/%.0fx%.0f mm", base, alt);
        }
        return;
    case 57: text = QString::asprintf("%.0fx%.0f", base, alt); return;
    case 56:
        text = pr(evaporator ? 167567 : 167565);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::number(Ranghi));
        ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::number(NCircuiti));
        ReplacePlaceholder(QStringLiteral("(V3)"), text, fixed("%.1f", PassoAlette));
        ReplacePlaceholder(QStringLiteral("(V4)"), text, Collin);
        ReplacePlaceholder(QStringLiteral("(V5)"), text, Collout);
        return;
    case 58: text = fixed("%.1f", RoundToDecimals(ValoreAusiliario, 1)); return;
    case 100:
        if (Separatore == 0)
            return;
        if (TestoSeparatore >= 1)
            text = pr(TestoSeparatore);
        else
            text = pr(Separatore == 1 ? 98181 : Separatore == 2 ? 98150 : Separatore == 4 ? 98170 : 0);
        return;
    case 101: text = TERMOSTATO != 0 ? pr(90890) : QString(); return;
    case 102: {
        // The drip tray's material; a material without a text of its own
        // prints no line, never a sentence that ends unfinished.
        const int material = MATBAC == 1 ? 98160 : MATBAC == 2 ? 98170 : MATBAC == 3 ? 98150 : MATBAC == 6 ? 98155 : 0;
        const QString name = material ? pr(material) : QString();
        text.clear();
        if (name.trimmed().isEmpty())
            return;
        text = pr(100910);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, name);
        return;
    }
    case 103: {
        QString code;
        text = GetShortCode(code);
        return;
    }
    case 131: text = trim(Tlin, dec(2, 0)); return;
    case 132: text = trim(TLOUT1, dec(2, 0)); return;
    case 160: text = fixed("%.2f", ValoreScalato); return;
    case 180:
        if (PREDISP != 0)
            text = pr(102165);
        return;
    case 187:
        GetPerditaCarico(0);
        if (Separatore != 0 && DpSeparatore > 0) {
            text = pr(95865);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, fixed("%.1f", DpSeparatore));
        }
        return;
    case 188:
        if (f.eurovent && m_nNoEurovent != 0)
            text = pr(65530);
        return;
    case 200:
        if (VERIFICA)
            text = pr(PostRiscaldamento && f.ingressoMultizona ? 92320 : 92310);
        return;
    case 201: case 202: case 203: case 204: case 205: case 206: {
        static const int ids[] = {92060, 92190, 92050, 92070, 92200, 92140};
        if (VERIFICA)
            text = pr(ids[id - 201]);
        return;
    }
    case 210: if (VERIFICA) text = trim(TGINVER, dec(2, 0)); return;
    case 211: if (VERIFICA) text = trim(UMGINVER, dec(0, 1)); return;
    case 212: if (VERIFICA) text = trim(POTENZAVER / 860.0, dec(2, 2)); return;
    case 213: if (VERIFICA) text = trim(TGOUTVER, dec(2, 0)); return;
    case 214: if (VERIFICA) text = trim(UMGOUTVER, dec(2, 1)); return;
    case 215: if (VERIFICA) text = trim(TLINVER, dec(2, 0)); return;
    case 216:
        if (VERIFICA && type == 3)
            text = trim(TLOUTVER, dec(2, 0));
        else if (VERIFICA && type == 1 && COSTRUTTORE != 8)
            text = trim(TEMPUSCITAFREDDAVER, dec(2, 0));
        return;
    case 217: if (VERIFICA) text = trim(PortataLiqVerCalc, 0); return;
    // The ratio with the two decimals of the page's "S/T".
    case 271: text = fixed("%.2f", RoundToDecimals(RappST, 2)); return;
    case 370: text = frameText(*this, false, PrintLanguage()); return;
    case 371: text = tube(); return;
    case 372:
    case 1002: text = fin(); return;
    case 400: text = fixed("%.1f", ValoreDXVer1); return;
    case 401: text = pr(48350); return;
    case 402: text = pr(48380); return;
    case 555:
        if (!f.soloEurovent)
            text = modeText();
        return;
    case 888:
        if (!f.soloEurovent && MODOCALCOLO >= 0 && MODOCALCOLO <= 2)
            text = modeText();
        return;
    case 1000:
    case 10001:
    case 10002: text = QString(); return;
    case 1001: text = pr(tubeTextId(*this, 2, evaporator)); return;
    case 1003: text = frameText(*this, true, PrintLanguage()); return;
    case 1004: text = UMGIN1 == 0 ? QStringLiteral("T") : QStringLiteral("T/H"); return;
    case 1006: text = Umgout <= 0 ? QStringLiteral("T") : QStringLiteral("T/H"); return;
    case 1005: if (UMGIN1 != 0) text = fixed("%.0f%%", UMGIN1); return;
    case 1007: if (Umgout > 0) text = fixed("%.0f%%", Umgout); return;
    case 1008: text = QString::number(NBatt); return;
    case 1009: text = pr(tubeTextId(*this, 3, evaporator)); return;
    case 1011:
        if (NBatt >= 2)
            text = pr(106020) + QStringLiteral(": ") + QString::number(NBatt);
        return;
    case 3500: if (f.eurovent) text = DescrizioneBatteria; return;
    case 3501:
        if (f.eurovent && (COSTRUTTORE == 1 || COSTRUTTORE == 6))
            text = pr(COSTRUTTORE == 1 ? 5555835 : 5555836);
        return;
    case 3502: if (f.eurovent && COSTRUTTORE == 6) text = pr(5555837); return;
    case 4001: text = trim(Potenza / 860.0 * RappST, dec(2, 2)); return;
    case 4002: text = pr(3200094) + (f.f7 ? pr(3200052) : QString()); return;
    case 4003:
    case 32002: if (f.bel) text = pr(3200053); return;
    case 32001: if (f.f7) text = pr(3200052); return;
    case 8888: text = TestoSeparatore >= 1 ? pr(TestoSeparatore) : QString(); return;
    case 8889: text = pr(170000); return;
    case 80000:
        text = fixed("%.1f", FanCountedDrop());
        return;
    case 98072: text = pr(TipoCalcolo == 2 ? 98072 : 98073); return;
    case 98111: text = type == 3 ? QStringLiteral("l/h") : QStringLiteral("kg/h"); return;
    case 98120: text = pr(type == 3 ? 98120 : 47120); return;
    case 98130: if (type == 3) text = pr(98130); return;
    case 98131: if (type == 3) text = QStringLiteral("C°"); return;
    default: CBaseSect::GetReportVar(id, text); return;
    }
}

// ---- report pages ------------------------------------------------------------------

namespace {

// The extra template's path under the report folder; empty when it is not installed.
QString extraTemplate(const COffer *u, const QString &name)
{
    return u ? u->GetExtraReportTemplate(name, true) : QString();
}

QString reportFolder() { return qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\")); }

// Reads an installed extra template into the grid; the grid stays empty otherwise.
void loadExtra(const COffer *u, const QString &name, qv::PrintGrid &grid)
{
    grid.clear();
    const QString found = extraTemplate(u, name);
    if (!found.isEmpty() && !grid.load(reportFolder() + found))
        grid.clear();
}

} // namespace

bool CBatteriaSect::LoadReportTemplate(int v1, int v2)
{
    COffer *u = unitOf();
    const int type = GetTipo();
    const bool evaporator = type == 1;
    m_grigliaSeparatore.clear();
    m_grigliaVerifica.clear();
    if (type == 5 || (evaporator && opt("BATTERIAVERED") != 1.0) || type == 2 || type == 29) {
        if (type == 29)
            m_strTemplate = QStringLiteral("BRecupero.ogl");
        if (Separatore != 0)
            loadExtra(u, QLatin1String(kSeparator), m_grigliaSeparatore);
    } else if (TipoCalcolo == 2 && STAMPAVERIFICA && VERIFICA) {
        if (Separatore != 0)
            loadExtra(u, QLatin1String(kSeparator), m_grigliaSeparatore);
        const QString combined = QLatin1String(evaporator ? kCombinedEvap : kCombined);
        if (!extraTemplate(u, combined).isEmpty()) {
            m_strTemplate = combined;
        } else {
            m_strTemplate = evaporator ? QStringLiteral("BatteriaRaffreddamentoEspDiretta.ogl")
                                       : QStringLiteral("bRaffreddamento.ogl");
            loadExtra(u, QLatin1String(kCheck), m_grigliaVerifica);
        }
    } else {
        if (evaporator)
            m_strTemplate = QStringLiteral("BatteriaRaffreddamentoEspDiretta.ogl");
        else if (TipoCalcolo == 1)
            m_strTemplate = QStringLiteral("bRiscaldamento.ogl");
        else
            m_strTemplate = (!u || u->RisultatiDbmEstesi == 1 || u->UsaVerificaBatterie == 0)
                                ? QStringLiteral("bRaffreddamento.ogl")
                                : QStringLiteral("BRaffreddamentoVerBAE.ogl");
        if (Separatore != 0)
            loadExtra(u, QLatin1String(kSeparator), m_grigliaSeparatore);
    }
    CoilHookD(v1, v2);
    return CBaseSect::LoadReportTemplate(v1, v2);
}

namespace {

// The check page prints apart from the main page: a cooling coil whose check
// is printed, except an electric heater and a coil whose main template is the
// combined one.
bool checkPagePrinted(CBatteriaSect &c)
{
    if (!(c.TipoCalcolo == 2 && c.STAMPAVERIFICA && c.VERIFICA) || c.GetTipo() == 5)
        return false;
    const char *combined = c.GetTipo() == 1 ? kCombinedEvap : kCombined;
    return !c.m_strTemplate.contains(QLatin1String(combined));
}

// The message of a report page whose template could not be read, in the
// user's language.
void reportNotFound(qint32 id, const char *fallback)
{
    qv::MessageBox(UserText(id, QString::fromLatin1(fallback)), QString(), MB_OK);
}

} // namespace

void CBatteriaSect::FillReportGrid(qv::Printout *printout, int flags)
{
    CBaseSect::FillReportGrid(printout, flags);
    // An extra page is filled by the same filling as the main page.
    const auto fill = [&](qv::PrintGrid &grid) {
        std::swap(m_grigliaReport, grid);
        CBaseSect::FillReportGrid(printout, flags);
        std::swap(m_grigliaReport, grid);
    };
    COffer *u = unitOf();
    if (Separatore != 0 && !extraTemplate(u, QLatin1String(kSeparator)).isEmpty()) {
        if (!m_grigliaSeparatore.isEmpty())
            fill(m_grigliaSeparatore);
        else
            reportNotFound(3479001, "Report not found - FG COIL");
    }
    // A check template that is not installed leaves its page out quietly,
    // as a missing separator template does.
    if (checkPagePrinted(*this) && !extraTemplate(u, QLatin1String(kCheck)).isEmpty()) {
        if (!m_grigliaVerifica.isEmpty())
            fill(m_grigliaVerifica);
        else
            reportNotFound(3479001, "Report not found - FG COIL");
    }
}

void CBatteriaSect::AddReportPage(qv::Printout *printout)
{
    CBaseSect::AddReportPage(printout);
    COffer *u = unitOf();
    if (!printout || unitFlags(u).senzaPagineExtra)
        return;
    const bool breakBefore = GetOptionValue(QStringLiteral("CHECKPAGEBREAK")) != 1.0;
    if (Separatore != 0 && !m_grigliaSeparatore.isEmpty()
        && !extraTemplate(u, QLatin1String(kSeparator)).isEmpty())
        AddContinuationPage(printout, m_grigliaSeparatore, breakBefore);
    if (checkPagePrinted(*this) && !extraTemplate(u, QLatin1String(kCheck)).isEmpty()) {
        if (!m_grigliaVerifica.isEmpty())
            AddContinuationPage(printout, m_grigliaVerifica, breakBefore);
        else
            reportNotFound(3479000, "Report not found");
    }
}

// ---- price detail, description lines and code suffix --------------------------------

QList<CBatteriaSect::OfferDetailRow> CBatteriaSect::OfferDetailRows()
{
    CLanguage &ui = InterfaceLanguage();
    COffer *u = unitOf();
    const QString symbol = u ? u->GetCurrencySymbol() : QString();
    // Every amount passes the unit's price gate: where prices may not be
    // shown the rows keep their labels and leave the amounts out.
    const bool prices = qv::PricesVisible(u);
    // A line without a price shows why (its missing code), never its failure value.
    const auto amount = [&](int line) {
        if (!prices || line >= m_aPrezzi.size())
            return QString();
        const priceInfo &p = m_aPrezzi.at(line);
        if (p.prezzo < Currency())
            return p.codiceMancante ? UserText(3430100, QStringLiteral("MISSING PRICE CODE : %1")).arg(p.codArtRiga)
                                    : QStringLiteral("-");
        return FormatCurrencyWithSymbol(symbol, p.prezzo);
    };
    // The delivery factor of the program is not part of this installation (0).
    const double deliveryFactor = 0.0;

    QList<OfferDetailRow> rows;
    rows.append({textOf(ui, 16000), DescrizioneBatteria, {}});
    if (PREDISP == 0)
        rows.append({textOf(ui, 167420), amount(1),
                     deliveryFactor > 0 ? QStringLiteral("With delivery") : QString()});
    else
        rows.append({textOf(ui, 167420), prices ? symbol + QStringLiteral("0.0 ") + textOf(ui, 47800) : QString(), {}});
    rows.append({textOf(ui, 106020), QString::number(NBatt), {}});
    rows.append({textOf(ui, 167430), frameText(*this, false, ui), {}});
    rows.append({textOf(ui, 106030), textOf(ui, tubeTextId(*this, 0, GetTipo() == 1)), {}});
    CLanguage &finLanguage = COSTRUTTORE == 7 ? PrintLanguage() : ui;
    rows.append({textOf(ui, 106040), textOf(ui, 106040) + QLatin1Char(' ') + textOf(finLanguage, finTextId(*this)), {}});
    if (u && u->HasBacinella(this))
        rows.append({textOf(ui, 106050), trim(GetAltBacinella(), 2), {}});
    if (Separatore != 0) {
        rows.append({DescrizioneSeparatore, opt("PREZZOSEPGOCCEBATT") == 0.0 ? amount(0) : QString(), {}});
        rows.append(OfferDetailRow());
        rows.append(OfferDetailRow());
    }
    if (u && u->m_bStampaMqCarpenteria) {
        rows.append({textOf(ui, 106010) + QLatin1Char(' ') + fixed("%.2f", CalcCarpenteria()) + QLatin1Char(' '), amount(2), {}});
    }
    return rows;
}

void CBatteriaSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    // One line a row: description, amount and the column-30 note, tab-separated.
    for (const OfferDetailRow &row : OfferDetailRows()) {
        text += row.testo + QLatin1Char('\t') + row.valore;
        if (!row.nota30.isEmpty())
            text += QLatin1Char('\t') + row.nota30;
        text += QLatin1Char('\n');
    }
}

void CBatteriaSect::GetDescrizione(QStringList &lines)
{
    QString line = pr(TipoCalcolo == 1 ? 102140 : 102150) + QString::asprintf(" %d ", int(Ranghi))
                   + pr(Ranghi < 2 ? 102160 : 98140);
    lines.append(line);
    if (TipoCalcolo == 2 && Separatore != 0) {
        QString second = pr(102400);
        const int material = Separatore == 5   ? 98160
                             : Separatore == 4 ? 98170
                             : Separatore == 2 ? 98150
                             : Separatore == 1 ? 98180
                             : Separatore == 6 ? 98155
                                               : 0;
        ReplacePlaceholder(QStringLiteral("(V1)"), second, pr(material));
        lines.append(second);
    }
}

QString CBatteriaSect::GetPostText(QString &text)
{
    text.clear();
    COffer *u = unitOf();
    if (!u || u->SERIEMAC != 10)
        return text;
    const CoilUnitFlags f = unitFlags(u);
    const int type = GetTipo();
    if (type == 3 || (type == 4 && u->GetVariableValue(QStringLiteral("ISPOST")) == 0)) {
        if (f.f7)
            text += QStringLiteral("F7");
        if (f.bel)
            text += QStringLiteral("BEL");
    }
    return text;
}
