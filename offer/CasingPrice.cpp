// The casing steps of a modular unit's price: perimeter and omega profiles
// with their joints, corner pieces, gaskets, panels and screws, the base
// frame, the cover, the margin and the module items, the packing, then the
// unit items, labour, multipliers, brand multiplier, extra prices, discount,
// currency and the rounding to whole units.

#include "offer/CasingPrice.h"

#include "calc/Prezzi.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

const Currency kPriceFailed = Currency(-1, 0);
const Currency kNoPrice = Currency::fromRaw(-Currency::Scale - 1);

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

QString text(int id) { return InterfaceLanguage().GetText(id); }

void ensureRows(QList<infoCompStrut> &rows, int n)
{
    if (rows.size() < n)
        rows.resize(n);
}

void ensureRows(QList<double> &rows, int n)
{
    if (rows.size() < n)
        rows.resize(n);
}

QList<double> &timeRow(QList<QList<double>> &grid, int n)
{
    while (grid.size() <= n)
        grid.append(QList<double>(24, 0.0));
    if (grid[n].size() < 20)
        grid[n].resize(24);
    return grid[n];
}

riepilogo summaryRow(qint32 id, const Currency &amount, qint32 count, double multiplier, qint16 field)
{
    riepilogo r;
    r.idGruppo = id;
    r.importo1 = amount;
    r.conteggio = count;
    r.moltiplicatore = multiplier;
    r.flag = field;
    return r;
}

// The number a text begins with (decimal point); 0 when it begins with none.
double leadingNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.')
                              || (end == 0 && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))))
        ++end;
    bool converted = false;
    const double value = t.left(end).toDouble(&converted);
    if (ok)
        *ok = converted && std::isfinite(value);
    return converted && std::isfinite(value) ? value : 0.0;
}

// A panel sheet as the detail names it: "ZN 6/10".
QString sheetText(int material, double thickness)
{
    static const char *const names[] = {"", "ZN", "AL", "IX", "PL", "PR", "IX316", "DR"};
    const QString name = material >= 0 && material <= 7 ? QString::fromLatin1(names[material])
                         : material == 16              ? QStringLiteral("CS")
                                                       : QString::number(material);
    return QStringLiteral("%1 %2/10").arg(name, FormatTrimmedNumber(thickness * 10, 1));
}

// A priced line of the casing; merged into the last line of the same kind,
// code and unit price when asked (pieces counted, whole quantities).
void addLine(qv::CasingTotals &T, qv::CasingLine::Kind kind, const QString &code, const QString &text,
             double quantity, const QString &unit, const Currency &unitPrice, const Currency &amount,
             bool merge = false, int module = -1)
{
    if (merge) {
        for (qv::CasingLine &l : T.lines)
            if (l.kind == kind && l.code == code && l.unitPrice == unitPrice) {
                l.quantity += quantity;
                l.amount += amount;
                ++l.pieces;
                return;
            }
    }
    qv::CasingLine l;
    l.kind = kind;
    l.code = code;
    l.text = text;
    l.quantity = quantity;
    l.unit = unit;
    l.unitPrice = unitPrice;
    l.amount = amount;
    l.module = module;
    l.pieces = 1;
    T.lines.append(l);
}

// The waste line of a group of profile lines: what the waste added to the
// group's charged amount, on that amount.
void addWasteLine(qv::CasingTotals &T, qv::CasingLine::Kind kind, const QString &text, double waste,
                  const Currency &group, const Currency &withWaste)
{
    if (withWaste == group)
        return;
    addLine(T, kind, QString(), text, waste * 100, QStringLiteral("%"), group, withWaste - group);
}

} // namespace

namespace {

class CasingPricer {
public:
    CasingPricer(COffer &unit, qv::CasingTotals &totals) : u(unit), T(totals) {}
    bool PriceProfiles();
    bool PriceCornersAndGaskets();
    bool PricePanels();
    bool PriceBaseFrame();
    bool PriceDripTray();
    bool PriceCoverAndItems();
    bool PricePacking();
    bool PriceUnitItemsAndNet();

private:
    // The component of a code: the cached structure row when its code is the
    // same, else the first COMPONENTI STRUTTURA row of the code; 0 query not
    // opened, -1 no row, 1 found.
    int LookupComponent(const QString &code, int cachedRow, infoCompStrut &out) const;

    COffer &u;
    qv::CasingTotals &T;
};

} // namespace

// ============================================================================
// helpers
// ============================================================================

Currency qv::RoundPriceUp(const Currency &price)
{
    const qint64 raw = (price + Currency(0, 4500)).raw();
    const qint64 half = Currency::Scale / 2;
    const qint64 units = raw >= 0 ? (raw + half) / Currency::Scale : -((-raw + half) / Currency::Scale);
    return Currency(units, 0);
}

double qv::CoverArea(double length, double width, double panelThickness)
{
    return (length + 140.0) * (width + 2.0 * panelThickness + 140.0) / 1e6;
}

Currency qv::WithMargin(const Currency &price, double fraction)
{
    return price + ScaleCurrency(price, fraction);
}

Currency qv::OmegaWithWaste(const Currency &profilesWithJoints, const Currency &joints, double waste)
{
    return ScaleCurrency(profilesWithJoints - joints, 1 + waste);
}

double qv::BaseElementWeight(int kind, int subKind, double lengthMetres, double lengthMm, double weightPerMetre)
{
    return kind == 1 && subKind != 1 ? lengthMm / 1000 * weightPerMetre : lengthMetres * weightPerMetre;
}

bool qv::IsMakerPriceOfDealerUnit(const COffer &unit)
{
    const bool dealer = COffer::s_dealerMode && COffer::s_dealerMode();
    return unit.ASSEMBLEDUNIT != 0 && unit.TIPODEALER == 2 && !dealer;
}

int CasingPricer::LookupComponent(const QString &code, int cachedRow, infoCompStrut &out) const
{
    // A part without a code of its own is the unit's component.
    if (cachedRow >= 0 && cachedRow < u.m_componentiStruttura.size()
        && (u.m_componentiStruttura.at(cachedRow).codice == code || code.isEmpty())
        && !u.m_componentiStruttura.at(cachedRow).codice.isEmpty()) {
        out = u.m_componentiStruttura.at(cachedRow);
        return 1;
    }
    CPrezzi rows;
    if (!rows.Open(QStringLiteral("SELECT * FROM [COMPONENTI STRUTTURA] WHERE CODICE = ?"), {code}, 1))
        return 0;
    out = infoCompStrut();
    if (rows.MoveFirst() != S_OK)
        return -1;
    COffer::ReadPrezziRow(rows, out);
    return 1;
}

namespace {

// The rows read once within the price now running (see PriceReadsOnce).
struct PriceReads {
    int depth = 0;
    QHash<QString, CPrezzi> rows;
    QHash<int, QSqlRecord> baseFrames;
    QHash<qint64, QVariant> baseFrameValues; // by kind of base frame and value number
};
PriceReads g_priceReads;

} // namespace

qv::PriceReadsOnce::PriceReadsOnce() { ++g_priceReads.depth; }

qv::PriceReadsOnce::~PriceReadsOnce()
{
    if (--g_priceReads.depth == 0) {
        g_priceReads.rows.clear();
        g_priceReads.baseFrames.clear();
        g_priceReads.baseFrameValues.clear();
    }
}

QVariant qv::BaseFrameValueOncePerPrice(int type, int kind, const std::function<QVariant()> &read)
{
    if (g_priceReads.depth == 0)
        return read();
    const qint64 key = (qint64(type) << 32) | quint32(kind);
    const auto it = g_priceReads.baseFrameValues.constFind(key);
    if (it != g_priceReads.baseFrameValues.constEnd())
        return it.value();
    QVariant value = read();
    g_priceReads.baseFrameValues.insert(key, value);
    return value;
}

QSqlRecord qv::BaseFrameRowOncePerPrice(int type, const std::function<QSqlRecord()> &read)
{
    if (g_priceReads.depth == 0)
        return read();
    const auto it = g_priceReads.baseFrames.constFind(type);
    if (it != g_priceReads.baseFrames.constEnd())
        return it.value();
    QSqlRecord row = read();
    g_priceReads.baseFrames.insert(type, row);
    return row;
}

bool qv::OpenOncePerPrice(CPrezzi &rows, const QString &query, const QVariantList &values, int selector)
{
    if (g_priceReads.depth == 0)
        return rows.Open(query, values, selector);
    // The key: the database, the query and each value with its type (a
    // number and its text are different values to the database).
    QString key = QString::number(selector) + QLatin1Char('\x1e') + query;
    for (const QVariant &v : values)
        key += QLatin1Char('\x1f') + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    const auto it = g_priceReads.rows.constFind(key);
    if (it != g_priceReads.rows.constEnd()) {
        rows = it.value();
        return true;
    }
    // The prices database's rows stay for the next price while its list is
    // unchanged (see CPrezziAccessor::Memo); another database's are read
    // again by the next price.
    if (!(selector == 1 ? rows.OpenPrices(query, values) : rows.Open(query, values, selector)))
        return false;
    g_priceReads.rows.insert(key, rows);
    return true;
}

bool qv::GetPrezzoImballo(double volume, Currency &price)
{
    if (!std::isfinite(volume) || volume < 0)
        return false;
    // The volume as the list is queried: two decimals. The steps are read
    // once per price, in the order of their volumes: the first at or above
    // the volume is the module's.
    const double queried = RoundToDecimals(volume, 2);
    CPrezzi rows;
    if (!qv::OpenOncePerPrice(rows, QStringLiteral("SELECT VAL, PREZZO FROM [PREZZI IMBALLO] ORDER BY VAL"), {}, 1))
        return false;
    for (HRESULT at = rows.MoveFirst(); at == S_OK; at = rows.MoveNext())
        if (rows.GetDoubleValue(1) >= queried) {
            price = rows.GetCurrencyValue(2);
            return true;
        }
    return false;
}

// ============================================================================
// profiles and omega profiles
// ============================================================================

bool CasingPricer::PriceProfiles()
{
    ensureRows(u.m_componentiStruttura, 16);
    ensureRows(u.m_componentWeights, 16);
    const bool maker = qv::IsMakerPriceOfDealerUnit(u);
    const auto charged = [maker](const infoCompStrut &c) { return !(maker && c.codice16 == 1); };
    const auto updateModuleEntries = [this](const QString &code, const infoCompStrut &c) {
        for (ProfiliDim &e : u.m_profiliModuli)
            if (e.codice == code) {
                e.prezzo = c.importo;
                e.costoMetro = ScaleCurrency(c.importo, c.pesoUnitario);
                e.valori[0] = c.pesoUnitario;
            }
    };

    // Perimeter profiles.
    WriteLogLine(QStringLiteral("GetPrice: elencoprofili"));
    Currency full, chargedCost;
    qint16 lastKind = 0;
    for (int i = 0; i < u.m_profiliModuli.size(); ++i) {
        const ProfiliDim d = u.m_profiliModuli.at(i);
        if (d.tipo != 1)
            continue;
        const double m = d.lunghezza / 1000.0 * d.numero;
        infoCompStrut c;
        const int found = LookupComponent(d.codice, 0, c);
        if (found == 0)
            continue;
        if (found < 0) {
            u.PriceMessage(UserText(3471010, QStringLiteral("Prezzo del profilo non trovato")));
            u.m_price = u.m_netPrice = kNoPrice;
            return false;
        }
        lastKind = c.codice16;
        const Currency cost = ScaleCurrency(c.importo, c.pesoUnitario * m);
        full += cost;
        if (charged(c))
            chargedCost += cost;
        addLine(T, qv::CasingLine::Profile, d.codice,
                QStringLiteral("%1 %2 m %3").arg(text(167290), d.codice, FormatTrimmedNumber(m, 2)),
                c.pesoUnitario * m, QStringLiteral("kg"), c.importo, charged(c) ? cost : Currency());
        u.m_componentWeights[0] += c.pesoUnitario * m;
        u.m_componentiStruttura[0].quantita += c.pesoUnitario * m;
        updateModuleEntries(d.codice, c);
        u.m_structureTime += u.CalcTempoStruttura(d.lunghezza, timeRow(u.m_tempiStrut, 0), d.numero, c.codice, i == 0);
    }
    u.m_componentiStruttura[0].descrizione = text(505000);
    u.m_componentiStruttura[0].um = QStringLiteral("KG");
    const double wp = 1 + u.m_wasteProfili;
    T.profileFull = ScaleCurrency(full, wp);
    T.profileCharged = ScaleCurrency(chargedCost, wp);
    addWasteLine(T, qv::CasingLine::ProfileWaste, text(167290), u.m_wasteProfili, chargedCost, T.profileCharged);
    u.m_price += T.profileCharged;
    T.structureCharged += T.profileCharged;
    T.structureFull += T.profileFull;
    u.m_componentWeights[1] = 0;
    u.m_componentiStruttura[1].quantita = 0;
    u.m_componentiStruttura[3].quantita = 0;
    u.m_componentiStruttura[1].um = QStringLiteral("kg");
    u.m_componentiStruttura[3].um = QStringLiteral("N.");
    u.m_componentWeights[3] = 0;

    // Omega profiles and their joints.
    WriteLogLine(QStringLiteral("GetPrice: elencoprofili intermedi"));
    Currency oFull, oCharged, jFull, jCharged;
    const QString unitOmega = u.m_codiciStruttura[1];
    const QString unitJoint = u.m_codiciStruttura[3];
    bool jointsTimed = false;
    for (int i = 0; i < u.m_profiliModuli.size(); ++i) {
        const ProfiliDim d = u.m_profiliModuli.at(i);
        // Omega profiles only: the panel kinds the panel computation keeps in
        // the same list are priced with the panels.
        if (d.tipo == 1 || (d.tipo >= 4 && d.tipo <= 7))
            continue;
        const double m = d.lunghezza / 1000.0 * d.numero;
        infoCompStrut c;
        const int found = LookupComponent(d.codice, 1, c);
        if (found == 0)
            continue;
        if (found < 0) {
            u.PriceMessage(UserText(3471011, QStringLiteral("Prezzo del profilo omega non trovato")));
            u.m_price = u.m_netPrice = kNoPrice;
            return false;
        }
        const Currency cost = ScaleCurrency(c.importo, c.pesoUnitario * m);
        oFull += cost;
        if (charged(c))
            oCharged += cost;
        addLine(T, qv::CasingLine::Omega, d.codice,
                QStringLiteral("%1 %2 m %3").arg(text(167300), d.codice, FormatTrimmedNumber(m, 2)),
                c.pesoUnitario * m, QStringLiteral("kg"), c.importo, charged(c) ? cost : Currency());
        u.m_componentWeights[1] += c.pesoUnitario * m;
        u.m_componentiStruttura[1].quantita += c.pesoUnitario * m;
        updateModuleEntries(d.codice, c);
        u.m_structureTime += u.CalcTempoStruttura(d.lunghezza, timeRow(u.m_tempiStrut, 1), d.numero, unitOmega, i == 0);
        // A profile that names no joint piece has none.
        if (unitJoint.isEmpty() || d.codiceGiunto.isEmpty())
            continue;
        const double q = 2.0 * d.numero;
        infoCompStrut j;
        // A joint code without a row is a joint of price and weight 0.
        if (LookupComponent(d.codiceGiunto, 3, j) == 0)
            continue;
        const Currency jointCost = ScaleCurrency(j.importo, q);
        jFull += jointCost;
        oFull += jointCost;
        if (charged(j)) {
            jCharged += jointCost;
            oCharged += jointCost;
        }
        addLine(T, qv::CasingLine::Joint, d.codiceGiunto, QStringLiteral("%1 %2").arg(text(505020), d.codiceGiunto), q,
                QStringLiteral("N°"), j.importo, charged(j) ? jointCost : Currency(), true);
        u.m_componentWeights[3] += q * j.pesoUnitario;
        u.m_componentiStruttura[3].quantita += q;
        updateModuleEntries(d.codiceGiunto, j);
        // The joints' minutes of every omega profile in their row (started
        // afresh with the first joint, not with each).
        u.m_structureTime += u.CalcTempoStruttura(q, timeRow(u.m_tempiStrut, 3), q, unitJoint, !jointsTimed);
        jointsTimed = true;
    }
    u.m_componentiStruttura[1].descrizione = text(505010);
    u.m_componentiStruttura[3].descrizione = text(505020);
    T.omegaFull = qv::OmegaWithWaste(oFull, jFull, u.m_wasteOmega);
    T.omegaCharged = qv::OmegaWithWaste(oCharged, jCharged, u.m_wasteOmega);
    addWasteLine(T, qv::CasingLine::OmegaWaste, text(167300), u.m_wasteOmega, oCharged - jCharged, T.omegaCharged);
    T.jointFull = jFull;
    T.jointCharged = jCharged;
    u.m_price += T.omegaCharged + jCharged;
    T.structureCharged += T.omegaCharged + jCharged;
    T.structureFull += T.omegaFull + jFull;
    u.m_riepilogo.append(summaryRow(356047, T.structureFull - T.omegaFull - jFull, 1, 1.0, lastKind));
    return true;
}

// ============================================================================
// corner pieces and gaskets
// ============================================================================

bool CasingPricer::PriceCornersAndGaskets()
{
    const bool maker = qv::IsMakerPriceOfDealerUnit(u);
    const bool dealer = COffer::s_dealerMode && COffer::s_dealerMode();
    const bool plain = u.ASSEMBLEDUNIT == 0 && !dealer;
    const auto charged = [maker](const infoCompStrut &c) { return !(maker && c.codice16 == 1); };
    u.m_componentiStruttura[2].descrizione = text(505030);
    u.m_componentiStruttura[2].um = QStringLiteral("N.");
    u.m_componentiStruttura[8].descrizione = text(505031);
    u.m_componentiStruttura[8].um = QStringLiteral("m");
    u.m_componentiStruttura[2].quantita = u.m_componentiStruttura[8].quantita = 0;
    u.m_componentWeights[2] = u.m_componentWeights[8] = 0;
    Currency cFull, cCharged, gFull, gCharged;
    qint16 cornerKind = 0, gasketKind = 0;
    const auto updateModuleEntries = [this](const QString &code, const infoCompStrut &c) {
        for (ProfiliDim &e : u.m_profiliModuli)
            if (e.codice == code) {
                e.prezzo = c.importo;
                e.costoMetro = ScaleCurrency(c.importo, c.pesoUnitario);
                e.valori[0] = c.pesoUnitario;
            }
    };
    for (int i = 0; i < u.m_moduli.size(); ++i) {
        const infoPannelliSezione &M = u.m_moduli.at(i);
        const double n = u.m_markProfilo;
        const QString cornerCode = M.codiceAngolo.isEmpty() ? u.m_componentiStruttura[2].codice : M.codiceAngolo;
        infoCompStrut c;
        if (LookupComponent(cornerCode, 2, c) == 0)
            continue;
        cornerKind = c.codice16;
        const Currency cost = ScaleCurrency(c.importo, n);
        cFull += cost;
        if (charged(c))
            cCharged += cost;
        if (n > 0)
            addLine(T, qv::CasingLine::Corner, cornerCode, QStringLiteral("%1 %2").arg(text(505030), cornerCode), n,
                    QStringLiteral("N°"), c.importo, charged(c) ? cost : Currency(), true);
        u.m_componentWeights[2] += n * c.pesoUnitario;
        u.m_componentiStruttura[2].quantita += n;
        updateModuleEntries(cornerCode, c);
        u.m_structureTime += u.CalcTempoStruttura(n, timeRow(u.m_tempiStrut, 2), n, cornerCode, i == 0);
        // The gasket around the module's profiles and omega profiles.
        const QString gasketCode = M.codiceGuarnizione.isEmpty() ? u.m_componentiStruttura[8].codice : M.codiceGuarnizione;
        const bool none = gasketCode == QLatin1String("NOGUARN");
        const double profiles = M.componentiStruttura.size() > 0 ? M.componentiStruttura.at(0).quantita : 0.0;
        const double omegas = M.componentiStruttura.size() > 1 ? M.componentiStruttura.at(1).quantita : 0.0;
        const double L = none ? 0.0 : 2 * profiles + 2 * omegas;
        infoCompStrut g;
        const int found = none ? -1 : LookupComponent(gasketCode, 8, g);
        if (found == 0)
            continue;
        if (found > 0) {
            gasketKind = g.codice16;
            const Currency gasketCost = ScaleCurrency(g.importo, L);
            if (plain) {
                cFull += gasketCost;
                cCharged += gasketCost;
            } else {
                gFull += gasketCost;
                if (charged(g))
                    gCharged += gasketCost;
            }
            if (L > 0)
                addLine(T, qv::CasingLine::Gasket, gasketCode, QStringLiteral("%1 %2").arg(text(505031), gasketCode), L,
                        QStringLiteral("m"), g.importo, plain || charged(g) ? gasketCost : Currency(), false, i);
            u.m_componentWeights[8] += L * g.pesoUnitario;
            u.m_componentiStruttura[8].quantita += L;
            updateModuleEntries(gasketCode, g);
        }
        const double t = u.CalcTempoStruttura(L, timeRow(u.m_tempiStrut, 8), L, gasketCode, i == 0);
        u.m_structureTime += t;
        if (t == 0)
            u.m_structureTime += u.CalcTempoStruttura(L, timeRow(u.m_tempiStrut, 8), L, gasketCode + QStringLiteral("MT"), i == 0);
    }
    T.cornerFull = cFull;
    T.cornerCharged = cCharged;
    T.gasketFull = gFull;
    T.gasketCharged = gCharged;
    u.m_price += cCharged + gCharged;
    T.structureCharged += cCharged + gCharged;
    T.structureFull += cFull + gFull;
    if (plain) {
        u.m_riepilogo.append(summaryRow(356049, cFull + T.jointFull, 1, 1.0, 0));
    } else {
        u.m_riepilogo.append(summaryRow(367043, cFull, 1, 1.0, cornerKind));
        if (T.jointFull > Currency())
            u.m_riepilogo.append(summaryRow(367044, T.jointFull, 1, 1.0, 0));
    }
    u.m_riepilogo.append(summaryRow(367038, T.omegaFull, 1, 1.0, 0));
    if (!plain)
        u.m_riepilogo.append(summaryRow(367042, gFull, 1, 1.0, gasketKind));
    return true;
}

// ============================================================================
// panels and screws
// ============================================================================

bool CasingPricer::PricePanels()
{
    const bool maker = qv::IsMakerPriceOfDealerUnit(u);
    u.m_areaPannelli = 0;
    T.insulationArea = 0;
    Currency pFull, pCharged;
    double innerWeight = 0, outerWeight = 0, panelWeight = 0;
    int panelCount = 0;
    const qint16 savedInner = u.MatInterno, savedOuter = u.MatEsterno, savedInsulation = u.Isolante,
                 savedPanel = u.SpessorePannelli;

    // 1. Sheet allowances: from the panel sheet parts when the series has
    // them, else twice the panel thickness outside.
    double extW = 2.0 * u.m_spessorePannello, extH = 2.0 * u.m_spessorePannello;
    double intW = 0, intH = 0;
    bool fromParts = false;
    QList<CQuotaLamiera> parts;
    u.CalcLamieratiSezione(nullptr, 10000, true, u.GetCodicePannello(), &parts);
    if (!parts.isEmpty() && !u.m_elencoPannelliArray.isEmpty()) {
        const qint16 keepSheet = u.m_lamieraCorrente, keepPanel = u.m_pannelloListaCorrente;
        u.m_lamieraCorrente = 0;
        u.m_pannelloListaCorrente = 0;
        u.CalcLamiera(nullptr, -1, &parts);
        const double lp = u.GetVariableValue(QStringLiteral("LPANN"));
        const double hp = u.GetVariableValue(QStringLiteral("HPANN"));
        for (int k = 0; k < 2 && k < parts.size(); ++k) {
            const CQuotaLamiera &q = parts.at(k);
            const double n = q.Pezzi();
            // A part without its quantity gives no allowance.
            if (q.valori.size() < 15 || !(n > 0))
                continue;
            const double w = q.dim1 - std::max(hp, lp / n);
            const double h = q.dim2 - std::min(lp, hp / n);
            if (k == 0) {
                extW = w;
                extH = h;
            } else {
                intW = w;
                intH = h;
                fromParts = true;
            }
        }
        u.m_lamieraCorrente = keepSheet;
        u.m_pannelloListaCorrente = keepPanel;
    }
    // 2. The sheet summary of this computation.
    T.sheetSummary.clear();
    const double P = u.CalcPrezzoPannelli(QString());
    u.GetPesoComponente(QString());
    // 3.
    WriteLogLine(QStringLiteral("GetPrice: m_elencoPannelliArray"));
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    const auto restore = [&] {
        u.MatInterno = savedInner;
        u.MatEsterno = savedOuter;
        u.Isolante = savedInsulation;
        u.SpessorePannelli = savedPanel;
    };
    // The detail's panel types: one line per type, its sheets and core as
    // the lines that follow it.
    const auto panelTypeLine = [this](const QString &key, const PannelliDim &p, double te, double ti) {
        for (int k = 0; k < T.lines.size(); ++k)
            if (T.lines.at(k).kind == qv::CasingLine::PanelType && T.lines.at(k).code == key)
                return k;
        qv::CasingLine l;
        l.kind = qv::CasingLine::PanelType;
        l.code = key;
        l.text = QStringLiteral("%1 %2 %3 - %4").arg(text(27360), p.codice, sheetText(int(p.matEsterno), te),
                                                          sheetText(int(p.matInterno), ti));
        l.unit = QStringLiteral("mq");
        T.lines.append(l);
        return int(T.lines.size() - 1);
    };
    const auto addPanelPart = [this](int typeLine, const QString &code, const QString &what, double quantity,
                                     const QString &unit, const Currency &unitPrice, const Currency &amount) {
        qv::CasingLine &type = T.lines[typeLine];
        type.amount += amount;
        ++type.pieces;
        // The parts of a type follow it, one per sheet or core code.
        int k = typeLine + 1;
        for (; k < T.lines.size() && T.lines.at(k).kind == qv::CasingLine::PanelPart; ++k) {
            qv::CasingLine &part = T.lines[k];
            if (part.code == code && part.unitPrice == unitPrice && part.unit == unit) {
                part.quantity += quantity;
                part.amount += amount;
                ++part.pieces;
                return;
            }
        }
        qv::CasingLine part;
        part.kind = qv::CasingLine::PanelPart;
        part.code = code;
        part.text = what;
        part.quantity = quantity;
        part.unit = unit;
        part.unitPrice = unitPrice;
        part.amount = amount;
        part.pieces = 1;
        T.lines.insert(k, part);
    };
    for (int j = 0; j < u.m_elencoPannelliArray.size(); ++j) {
        PannelliDim &panel = u.m_elencoPannelliArray[j];
        panel.marcato = 1;
        const PannelliDim p = panel;
        u.m_pannelloListaCorrente = qint16(j);
        u.MatInterno = qint16(p.matInterno);
        u.MatEsterno = qint16(p.matEsterno);
        u.Isolante = qint16(p.isolamento);
        u.SpessorePannelli = qint16(p.spessore);
        const double te = p.spessoreLamEsterno != 0 ? p.spessoreLamEsterno : u.GetParametroSerie(u.SpessViteria, 0);
        const double ti = p.spessoreLamInterno != 0 ? p.spessoreLamInterno : u.GetParametroSerie(u.SpessViteriaInt, 0);
        if (!fromParts)
            intW = intH = 2.0 * u.m_spessorePannello - te - ti;
        const double n = p.numero;
        const double A = p.x * p.y * n / 1e6;
        const double Ae = (p.x + extW) * (p.y + extH) * n / 1e6;
        const double Ai = (p.x + intW) * (p.y + intH) * n / 1e6;
        const double Ains = (p.x - 2 * (te + ti)) * (p.y - 2 * (te + ti)) * n / 1e6;
        // The panel's type in the detail: its code and its two sheet thicknesses.
        const QString typeKey = p.codice
            + QString::asprintf("-%.3d-%.3d", int(std::lround(te * 100)), int(std::lround(ti * 100)));
        const int typeLine = panelTypeLine(typeKey, p, te, ti);
        const auto sheet = [&](int material, double thickness, double area, Currency &unitPrice, double &weight,
                               int textId) {
            const double loss = 1 + u.GetInfoLamiera(material, thickness, 7).toDouble() / 100.0;
            const Currency price = u.GetPrezzoLamiera(material, thickness);
            unitPrice = price;
            const double factor = std::max(0.0, u.GetLamieraWeightFactor(material, thickness));
            const double w = factor * area * loss;
            weight += w;
            if (P == -1) {
                infoEl row;
                row.prezzo = price;
                row.spessore = thickness;
                row.peso = w;
                row.materiale = material;
                COffer::AddToRiepilogo(row, T.sheetSummary);
                const Currency cost = ScaleCurrency(price, w);
                pFull += cost;
                const bool excluded = maker && u.GetInfoLamiera(material, thickness, 8).toInt() == 1;
                const Currency chargedSheet = excluded ? Currency()
                                                       : ScaleCurrency(price, u.CheckInfoLamiera(material, thickness) * w);
                pCharged += chargedSheet;
                addPanelPart(typeLine, QStringLiteral("%1-%2-%3").arg(textId).arg(material).arg(thickness),
                             InterfaceLanguage().GetText(textId).replace(QStringLiteral("(V1)"),
                                                                         sheetText(material, thickness)),
                             w, QStringLiteral("kg"), price, chargedSheet);
            }
            return factor;
        };
        const double wI = sheet(int(p.matInterno), ti, Ai, u.m_prezzoLamieraInterna, innerWeight, 65090);
        const double wE = sheet(int(p.matEsterno), te, Ae, u.m_prezzoLamieraEsterna, outerWeight, 65100);
        // Insulation.
        u.m_prezzoIsolante = Currency();
        const QVariant found = u.FindIsolanteValue(int(p.isolamento), int(p.spessore), 2, p.ulteriore1);
        QString code = found.typeId() == QMetaType::QString ? found.toString() : QString();
        if (code.isEmpty() || code == QLatin1String("-1"))
            code = u.GetIsolanteValue(u.Isolante, 2).toString();
        if (!prices.Seek(code) || prices.IsEOF()) {
            restore();
            u.PriceMessage(text(61000) + QStringLiteral(": ") + code);
            u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
            return false;
        }
        u.m_prezzoIsolante = prices.GetPrezzo();
        const int insulationInteger = prices.GetValore14();
        u.m_areaPannelli += A;
        T.insulationArea += Ains;
        const double tins = u.GetInfoPannello(int(p.spessore), 0) - ti - te;
        const double insulationWeight = std::max(0.0, u.CalcPesoIsolante(int(p.isolamento), tins, Ains, int(p.spessore), p.ulteriore1));
        if (P == -1) {
            const bool byWeight = int(p.isolamento) == 1;
            const double amount = byWeight ? insulationWeight : Ains;
            const Currency cost = ScaleCurrency(u.m_prezzoIsolante, amount);
            pFull += cost;
            const bool excluded = maker && insulationInteger == 1;
            if (!excluded)
                pCharged += cost;
            infoEl row;
            row.prezzo = u.m_prezzoIsolante;
            row.spessore = tins;
            row.peso = amount;
            row.materiale = qint32(p.matEsterno);
            row.testo = code;
            COffer::AddToRiepilogo(row, T.sheetSummary);
            addPanelPart(typeLine, code,
                         InterfaceLanguage().GetText(110240).replace(QStringLiteral("(V1)"), code),
                         amount, byWeight ? QStringLiteral("kg") : QStringLiteral("mq"), u.m_prezzoIsolante,
                         excluded ? Currency() : cost);
        } else {
            u.m_componentiStruttura[4].importo = Currency::fromDouble(P);
            riga::idTesto(u.m_componentiStruttura[4]) = 356046;
            const Currency cost = ScaleCurrency(Currency::fromDouble(P), A);
            pFull += cost;
            const bool excluded = maker && u.m_componentiStruttura[4].codice16 == 1;
            if (!excluded)
                pCharged += cost;
            infoEl row;
            row.prezzo = Currency::fromDouble(P);
            row.spessore = u.GetInfoPannello(int(p.spessore), 1);
            row.peso = A;
            row.materiale = 35;
            row.testo = u.m_codicePannello;
            COffer::AddToRiepilogo(row, T.sheetSummary);
            T.lines[typeLine].unitPrice = Currency::fromDouble(P);
            T.lines[typeLine].amount += excluded ? Currency() : cost;
            ++T.lines[typeLine].pieces;
        }
        T.lines[typeLine].quantity += A;
        T.lines[typeLine].panels += int(n);
        panelCount += int(n);
        panelWeight += wI * Ai + wE * Ae + insulationWeight;
        const double length = std::max(p.luceX, p.luceY);
        const QString timeCode = u.GetInfoPannello(int(p.spessore), 2) != 0 ? u.m_codicePannello : QStringLiteral("GENPANN");
        u.m_structureTime += u.CalcTempoStruttura(length, timeRow(u.m_tempiStrut, 4), n, timeCode, j == 0);
        if (p.bDoor > 0)
            u.m_structureTime += u.CalcTempoStruttura(length, timeRow(u.m_tempiStrut, 4), n, QStringLiteral("GENPORTA"), false);
    }
    u.m_pannelloListaCorrente = -1;
    restore();
    if (P != -1)
        u.m_componentiStruttura[4].importo = Currency::fromDouble(P);
    u.m_componentWeights[4] = option("COSTOPANNELLIMQ") == 2 ? u.m_areaPannelli * u.m_componentiStruttura[4].pesoUnitario
                                                          : panelWeight;
    u.m_componentiStruttura[4].quantita = 0;
    u.m_componentiStruttura[4].descrizione = text(505040);
    u.m_componentiStruttura[4].um = QStringLiteral("Kg.");
    T.panelFull = pFull;
    T.panelCharged = pCharged;
    u.m_price += pCharged;
    T.structureCharged += pCharged;
    T.structureFull += pFull;
    u.m_riepilogo.append(summaryRow(356046, pFull, 1, 1.0, P == -1 ? qint16(0) : u.m_componentiStruttura[4].codice16));
    // Panel detail rows.
    if (P == -1) {
        u.m_componentiStruttura[12].quantita = innerWeight;
        u.m_componentiStruttura[12].um = QStringLiteral("Kg.");
        u.m_componentiStruttura[13].quantita = outerWeight;
        u.m_componentiStruttura[13].um = QStringLiteral("Kg.");
        u.m_componentiStruttura[13].descrizione = text(505043);
        if (u.Isolante == 1) {
            u.m_componentiStruttura[14].quantita = u.m_areaPannelli * u.m_componentiStruttura[13].pesoUnitario;
            u.m_componentiStruttura[14].um = QStringLiteral("MQ");
            u.m_componentiStruttura[15].quantita = u.m_componentiStruttura[14].quantita;
            u.m_componentiStruttura[15].um = QStringLiteral("Kg");
            u.m_componentiStruttura[14].descrizione = text(505043);
        } else {
            u.m_componentiStruttura[14].quantita = T.insulationArea;
            u.m_componentiStruttura[14].um = QStringLiteral("MQ");
        }
    } else {
        u.m_componentiStruttura[12].quantita = u.m_areaPannelli;
        u.m_componentiStruttura[12].um = QStringLiteral("MQ");
        u.m_componentiStruttura[12].importo = Currency::fromDouble(P);
        u.m_componentiStruttura[11].descrizione = text(505041);
    }
    // Screws.
    const double perPanel = option("NUMVITIXPANNELLO") < 1 ? 10.0 : option("NUMVITIXPANNELLO");
    const double screws = perPanel * panelCount;
    T.screws = Currency();
    if (prices.Seek(u.GetCodiceViti()) && !prices.IsEOF() && prices.GetPrezzo() > Currency()) {
        const Currency cost = ScaleCurrency(prices.GetPrezzo(), screws);
        const int integer = prices.GetValore14();
        T.screws = cost;
        T.screwCount = int(screws);
        u.m_riepilogo.append(summaryRow(356053, cost, 1, 1.0, qint16(integer)));
        const bool excluded = maker && integer == 1;
        if (!excluded) {
            u.m_price += cost;
            T.structureCharged += cost;
        }
        addLine(T, qv::CasingLine::Screws, u.GetCodiceViti(), text(27425), screws, QStringLiteral("N°"),
                prices.GetPrezzo(), excluded ? Currency() : cost);
        T.structureFull += cost;
    }
    for (int r = 5; r <= 7; ++r)
        u.m_componentiStruttura[r].quantita = 0;
    u.m_componentiStruttura[5].um = QStringLiteral("KG");
    u.m_componentiStruttura[6].um = QStringLiteral("N.");
    u.m_componentiStruttura[7].um = QStringLiteral("N.");
    return true;
}

// ============================================================================
// base frame
// ============================================================================

bool CasingPricer::PriceBaseFrame()
{
    T.baseLength = 0;
    if (u.Basamento == -1)
        return true;
    WriteLogLine(QStringLiteral("GetPrice: BASAMENTO"));
    double m = 1.0;
    qint16 k = 0;
    Currency chargedBase;
    const Currency full = u.CalcCostoBasamento(&m, &k, &chargedBase, true);
    if (full < Currency()) {
        u.m_price = u.m_netPrice = kNoPrice;
        return false;
    }
    const QVariant v2 = u.GetBasamentoValue(u.Basamento, 2);
    const QVariant v3 = u.GetBasamentoValue(u.Basamento, 3);
    const QVariant v10 = u.GetBasamentoValue(u.Basamento, 10);
    const int subKind = v2.isValid() ? v2.toInt() : 0;
    const int kind = v3.isValid() ? v3.toInt() : 0;
    const double q = v10.isValid() ? v10.toDouble() : 0.0;
    const infoCompStrut row5 = u.m_componentiStruttura.at(5);
    const infoCompStrut row6 = u.m_componentiStruttura.at(6);
    const infoCompStrut row7 = u.m_componentiStruttura.at(7);
    int baseJoints = 0, baseModules = 0;
    double baseKg = 0;
    for (infoPannelliSezione &M : u.m_moduli) {
        // Only a module that stands on base members has corner brackets.
        const int corners = M.basamenti.isEmpty() ? 0 : 4;
        if (corners)
            ++baseModules;
        // The joints of the module's own flagged base elements.
        int c = 0;
        double l = 0, w = 0;
        for (const infoBasamento &e : std::as_const(M.basamenti)) {
            if (e.rinforzo)
                ++c;
            if (kind == 1 && subKind == 1) {
                l += e.valore3;
            } else if (kind == 1 && subKind == 2) {
                l += e.larghezzaTelaio / 1000.0;
                w += e.larghezzaTelaio / 1000.0 * q;
            } else {
                l += e.valore2;
            }
        }
        T.baseLength += l;
        baseKg += w;
        const int p = 2 * c;
        baseJoints += p;
        ensureRows(M.componentiStruttura, 20);
        infoCompStrut line = row5;
        if (kind == 1) {
            line.descrizione = text(subKind == 2 ? 155050 : 155055);
            line.um = QStringLiteral("KG");
            line.quantita = subKind == 2 ? w : l;
        } else {
            line.descrizione = text(155050);
            line.um = QStringLiteral("M");
            line.quantita = l;
        }
        line.prezzoUnitario = row5.importo;
        line.importo = ScaleCurrency(row5.importo, line.quantita);
        riga::campo16(line) = 0;
        riga::idTesto(line) = 356048;
        M.componentiStruttura[5] = line;
        if (kind == 2 || subKind == 2) {
            infoCompStrut cornerLine = row6;
            cornerLine.descrizione = text(155060);
            cornerLine.um = QStringLiteral("NR");
            cornerLine.quantita = corners;
            cornerLine.prezzoUnitario = row6.importo;
            cornerLine.importo = row6.importo * qint64(corners);
            M.componentiStruttura[6] = cornerLine;
            infoCompStrut joints = row7;
            joints.descrizione = text(155070);
            joints.um = QStringLiteral("NR");
            joints.quantita = p;
            joints.prezzoUnitario = row7.importo;
            joints.importo = row7.importo * p;
            M.componentiStruttura[7] = joints;
        }
    }
    // The unit's base-frame row carries the total base length.
    u.m_componentiStruttura[5].quantita = T.baseLength;
    u.m_riepilogo.append(summaryRow(356048, full, 1, m, k));
    T.baseFull = full;
    T.baseCharged = qv::IsMakerPriceOfDealerUnit(u) && k == 1 ? Currency() : chargedBase;
    u.m_price += T.baseCharged;
    T.structureCharged += T.baseCharged;
    T.structureFull += full;
    // The detail's base lines: a profile base's corner brackets (four a
    // module on base members) and joints at their own prices, the members
    // the rest.
    Currency brackets, joints;
    const bool profileBase = kind != 1 || subKind == 2;
    if (profileBase && T.baseCharged != Currency()) {
        brackets = row6.importo * qint64(4 * baseModules);
        joints = row7.importo * qint64(baseJoints);
    }
    Currency unitPrice = u.GetBasamentoValue(u.Basamento, 6).value<Currency>();
    double quantity = T.baseLength;
    QString unit = QStringLiteral("m");
    if (kind == 1 && subKind == 1) {
        const QVariant m1 = u.GetBasamentoValue(u.Basamento, 1), t0 = u.GetBasamentoValue(u.Basamento, 0);
        const QVariant sheet = u.GetInfoLamiera(m1.isValid() ? m1.toInt() : -3, t0.isValid() ? t0.toDouble() : -3, 6);
        unitPrice = Currency::fromRaw(sheet.toLongLong());
        unit = QStringLiteral("kg");
    } else if (kind == 1) {
        quantity = baseKg;
        unit = QStringLiteral("kg");
    }
    addLine(T, qv::CasingLine::Base, QString(), QString(), quantity, unit, unitPrice, T.baseCharged - brackets - joints);
    if (brackets != Currency())
        addLine(T, qv::CasingLine::BaseCorner, row6.codice, QStringLiteral("%1 %2").arg(text(155060), row6.codice),
                4.0 * baseModules, QStringLiteral("N°"), row6.importo, brackets);
    if (joints != Currency())
        addLine(T, qv::CasingLine::BaseJoint, row7.codice, QStringLiteral("%1 %2").arg(text(155070), row7.codice),
                baseJoints, QStringLiteral("N°"), row7.importo, joints);
    return true;
}

// ============================================================================
// drip tray
// ============================================================================

// The unit's drip trays, one for each section that gets one (a tray shared
// by the following wet sections once, at the section where it starts), each
// in the module that holds its section: its sheets (the tray sheet rows of
// the tray's kind, in pieces of at most the largest tray piece) priced by
// their weight at the tray component of the tray material. In the maker's
// price of a dealer unit a tray component of kind 1 is in the full cost only,
// as every other casing component.
bool CasingPricer::PriceDripTray()
{
    const QList<qv::DripTray> trays = qv::DripTraysOf(u);
    // The tray component by the tray material: aluminium, stainless, else galvanised.
    const int material = u.matBacinella;
    const int kind = material == 2 ? 2 : (material == 3 || material == 6) ? 3 : 1;
    static const char *const codes[] = {"LAMZNBAC", "LAMALLBAC", "LAMINOXBAC"};
    const QString code = QString::fromLatin1(codes[kind - 1]);
    bool excluded = false;
    double totalWeight = 0;
    bool componentRead = false;
    for (const qv::DripTray &t : trays) {
        if (t.length < 1 || t.depth < 1)
            continue;
        qv::UseDripTray(u, t);
        QList<CQuotaLamiera> sheets;
        u.CalcLamieratiSezione(nullptr, 20000, true, u.DripTraySheetCode(), &sheets);
        for (int i = int(sheets.size()) - 1; i >= 0; --i)
            if (!COffer::IsDripTraySheetCode(sheets.at(i).nome))
                sheets.removeAt(i);
        // No tray sheet in the installation for this tray: nothing to cut, nothing priced.
        if (sheets.isEmpty())
            continue;
        u.CalcLamiera(nullptr, -1, &sheets);
        double area = 0;
        for (const CQuotaLamiera &p : std::as_const(sheets))
            area += p.superficie;
        double weight = 0;
        Currency perKg;
        const Currency cost = u.CalcCostoBacinella(kind, area, weight, &perKg);
        if (!(area > 0) || cost <= Currency()) {
            u.PriceMessage(UserText(3493900, QStringLiteral("Bacinella senza prezzo: nessun prezzo per la lamiera della "
                                                            "bacinella (V1)"))
                               .replace(QStringLiteral("(V1)"), u.DripTraySheetCode()));
            u.SetDripTray();
            u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
            return false;
        }
        if (!componentRead) {
            // The component's kind, for the charged-cost rule.
            infoCompStrut c;
            excluded = qv::IsMakerPriceOfDealerUnit(u) && LookupComponent(code, -1, c) == 1 && c.codice16 == 1;
            componentRead = true;
        }
        const Currency charged = excluded ? Currency() : cost;
        addLine(T, qv::CasingLine::DripTray, code, QStringLiteral("%1 %2").arg(text(110130), code), weight,
                QStringLiteral("kg"), perKg, charged, false, t.module);
        u.m_price += charged;
        T.structureCharged += charged;
        T.structureFull += cost;
        T.trayCost += cost;
        T.trayWeight += weight;
        totalWeight += weight;
        // Its weight is the unit's, in the module that holds the tray's section.
        if (t.module >= 0 && t.module < u.m_moduli.size())
            u.m_moduli[t.module].peso += weight;
    }
    if (u.m_componentWeights.size() > 10)
        u.m_componentWeights[10] = totalWeight;
    // The unit's own tray again, the longest, as the formulas read it.
    u.SetDripTray();
    return true;
}

// ============================================================================
// cover, margin and module items
// ============================================================================

bool CasingPricer::PriceCoverAndItems()
{
    const bool maker = qv::IsMakerPriceOfDealerUnit(u);
    // 6. The module structure bills.
    for (infoPannelliSezione &M : u.m_moduli) {
        if (M.componentiStruttura.size() > 15)
            M.componentiStruttura.resize(15);
        u.CalcDistintaElementi(M.componentiStruttura, M.elementi);
    }
    // 7. The extra prices (added after the multipliers).
    Currency extras;
    for (const ExtraPrezzo &x : std::as_const(u.m_extraPrezzi))
        extras += x.prezzo * qint64(std::trunc(x.quantita));
    if (extras != Currency())
        u.m_riepilogo.append(summaryRow(367035, extras, 1, 1.0, 0));
    T.extras = extras;
    // 8.
    Currency coverFull, coverCharged;
    double coverTime = 0;
    u.m_componentiStruttura[9].quantita = 0;
    u.m_componentiStruttura[9].um = QStringLiteral("KG");
    u.m_componentWeights[9] = 0;
    const bool sheetRoof = u.IsCoperturaConLamieraB();
    QList<double> &coverTimes = timeRow(u.m_tempiStrut, 9);
    if (u.Costruzione != 0) {
        WriteLogLine(QStringLiteral("GetPrice: COPERTURA"));
        const int position = 1;
        double A = qv::CoverArea(u.m_lunghezzaMacchina, u.GetBaseAt(position), u.m_spessorePannello);
        if (u.VanoTecnico != 0)
            A += (u.GetBaseVano() + 70.0) * (u.CalcLunghezzaVano() + 140.0) / 1e6;
        double m = 1.0;
        qint16 k = 0;
        // The roof's own items, each priced once: one line each.
        struct CoverItem {
            QString code, text;
            Currency price, charged;
        };
        QList<CoverItem> coverItems;
        if (option("CALCOLO_COSTO_COPERTURA") == 1) {
            QList<CQuotaLamiera> items;
            u.CalcLamieratiSezione(nullptr, 20000, true, QString(), &items);
            CPrezziAccessor &prices = CPrezziAccessor::Current();
            for (int i = 0; i < items.size(); ++i) {
                const CQuotaLamiera &r = items.at(i);
                // The drip tray's sheets share the kind: they are the tray's.
                if (COffer::IsDripTraySheetCode(r.nome))
                    continue;
                if (u.EvaluateFormula(r.testo29, nullptr) == 0.0)
                    continue;
                if (!prices.Seek(r.codPrezzo) || prices.IsEOF()) {
                    u.PriceMessage(UserText(3430100, QStringLiteral("Codice prezzo mancante: %1")).arg(r.codPrezzo));
                    continue;
                }
                const Currency price = prices.GetPrezzo();
                const qint16 integer = qint16(prices.GetValore14());
                coverFull += price;
                const Currency charged = maker && integer == 1 ? Currency() : price;
                coverCharged += charged;
                k = integer;
                QString label = r.idTesto > 0 ? UserText(r.idTesto, QString()) : QString();
                if (label.trimmed().isEmpty())
                    label = prices.GetIdTesto() > 0 ? UserText(int(prices.GetIdTesto()), QString()) : QString();
                if (label.trimmed().isEmpty())
                    label = prices.GetString(3);
                if (label.trimmed().isEmpty())
                    label = r.codPrezzo;
                coverItems.append(CoverItem{r.codPrezzo, label, price, charged});
            }
        } else if (u.Costruzione == 20) {
            coverTime = u.CalcTempoStruttura(1250, coverTimes, A, QStringLiteral("GENTETTO"), true);
            infoCompStrut &row = u.m_componentiStruttura[9];
            row.quantita = A;
            row.um = QStringLiteral("mq");
            row.importo = Currency();
            row.testo2.clear();
            row.codice16 = 5;
            row.descrizione = u.FormatLamieraDescr(1, u.GetSpessoreBacinella(20, 0));
            u.m_componentWeights[9] = 0;
        } else {
            if (sheetRoof) {
                Currency secondCost;
                coverFull = u.CalcCostoCopertura(true, &m, &k, &secondCost);
                coverCharged = maker && k == 1 ? Currency() : secondCost;
                if (coverFull <= Currency()) {
                    u.PriceMessage(UserText(3471012, QStringLiteral("Prezzo della copertura non valido")));
                    u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
                    return false;
                }
                A = u.m_areaCopertura;
                for (infoPannelliSezione &M : u.m_moduli)
                    if (M.componentiStruttura.size() >= 10)
                        riga::idTesto(M.componentiStruttura[9]) = 356045;
                std::fill(coverTimes.begin(), coverTimes.end(), 0.0);
            } else {
                const QVariant t4 = u.GetTettoValue(u.Costruzione, 4);
                const double s = t4.isValid() ? t4.toDouble() : 0.0;
                const double loss = 1 + u.GetInfoLamiera(u.Costruzione, s, 7).toDouble() / 100.0;
                coverFull = u.CalcCostoLamiera(u.Costruzione, A * loss, 1, s);
                m = u.CheckInfoLamiera(u.Costruzione, s);
                k = qint16(u.GetInfoLamiera(u.Costruzione, s, 8).toInt());
                coverCharged = maker && k == 1 ? Currency() : ScaleCurrency(coverFull, m);
                coverTime = u.CalcTempoStruttura(1250, coverTimes, A, QStringLiteral("COPERTURA"), true);
            }
            const QVariant t4 = u.GetTettoValue(u.Costruzione, 4);
            const double t = t4.isValid() ? t4.toDouble() : 0.0;
            const double perSquareMetre = std::max(0.0, u.GetLamieraWeightFactor(u.Costruzione, t));
            const double loss = 1 + u.GetInfoLamiera(u.Costruzione, t, 7).toDouble() / 100.0;
            infoCompStrut &row = u.m_componentiStruttura[9];
            row.quantita = perSquareMetre * A * loss;
            row.um = QStringLiteral("Kg.");
            row.importo = u.GetPrezzoLamiera(u.Costruzione, t);
            const QVariant t2 = u.GetTettoValue(u.Costruzione, 2);
            row.testo2 = t2.isValid() ? t2.toString() : QString();
            row.codice16 = 5;
            row.descrizione = u.FormatLamieraDescr(u.Costruzione, t);
            u.m_componentWeights[9] = perSquareMetre * A;
        }
        // A cover that neither costs nor takes time (no sheet item of the
        // roof applies, no sheet price, no cover time) would add nothing:
        // the price fails and names the cover.
        if (coverFull <= Currency() && coverTime <= 0) {
            u.PriceMessage(UserText(949003, QStringLiteral("Copertura senza prezzo: nessuna voce di prezzo o tempo per "
                                                           "la copertura (V1)"))
                               .replace(QStringLiteral("(V1)"), QString::number(u.Costruzione)));
            u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
            return false;
        }
        u.m_structureTime += coverTime;
        u.m_price += coverCharged;
        T.structureCharged += coverCharged;
        if (!coverItems.isEmpty()) {
            // A roof priced by its items: each charged item is a line of its own.
            for (const CoverItem &c : std::as_const(coverItems))
                if (c.charged != Currency())
                    addLine(T, qv::CasingLine::Cover, c.code, c.text, 1, QStringLiteral("N°"), c.charged, c.charged);
        } else if (coverCharged != Currency()) {
            // A roof of one sheet by its weight, any other by its area.
            const infoCompStrut &row = u.m_componentiStruttura.at(9);
            const bool bySheet = option("CALCOLO_COSTO_COPERTURA") != 1 && !sheetRoof && row.quantita > 0;
            addLine(T, qv::CasingLine::Cover, QString(), QString(), bySheet ? row.quantita : A,
                    bySheet ? QStringLiteral("kg") : QStringLiteral("mq"),
                    bySheet ? row.importo : (A > 0 ? Currency::fromDouble(coverCharged.toDouble() / A) : Currency()),
                    coverCharged);
        }
        T.structureFull += coverFull;
        u.m_riepilogo.append(summaryRow(356045, coverFull, 1, m, k));
        if (!sheetRoof && !u.m_moduli.isEmpty()) {
            const double n = double(u.m_moduli.size());
            for (infoPannelliSezione &M : u.m_moduli) {
                M.peso += u.m_componentWeights[9] / n;
                ensureRows(M.valori, 7);
                for (int v = 0; v < 7 && v < coverTimes.size(); ++v)
                    M.valori[v] += coverTimes.at(v) / n;
            }
        }
    }
    T.coverFull = coverFull;
    T.coverCharged = coverCharged;

    // 9. The margin.
    T.baseCost = u.m_price;
    const Currency withMargin = qv::WithMargin(u.m_price, u.GetMoltiplicatore(1));
    T.margin = withMargin - u.m_price;
    u.m_price = withMargin;

    // 10.-11. The module items.
    T.itemsCharged = Currency();
    T.itemWeight = 0;
    T.moduleItems.clear();
    const qint16 keepModule = u.m_moduloCorrente;
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    for (int i = 0; i < u.m_moduli.size(); ++i) {
        infoPannelliSezione &M = u.m_moduli[i];
        u.m_moduloCorrente = qint16(i);
        u.CalcLamieratiSezione(nullptr, 13000, true, QString(), &M.lamiere);
        u.CalcLamiera(nullptr, -1, &M.lamiere);
        double moduleWeight = 0;
        for (int r = 0; r < M.lamiere.size(); ++r) {
            CQuotaLamiera &part = M.lamiere[r];
            if (part.tipo == 2 || part.tipo == 6)
                continue;
            u.m_lamieraCorrente = qint16(r);
            const bool enabled = part.testo29.isEmpty() || u.EvaluateFormula(part.testo29, nullptr) != 0.0;
            part.flags54[0] = enabled;
            if (!enabled || part.codPrezzo.startsWith(QLatin1Char('=')))
                continue;
            if (!prices.Seek(part.codPrezzo) || prices.IsEOF())
                continue;
            const Currency price = prices.GetPrezzo();
            const double recordWeight = prices.GetDouble(6);
            const QString description = prices.GetString(3);
            const double quantity = part.Pezzi();
            part.testi39[1] = description;
            part.costo = ScaleCurrency(price, quantity);
            part.idTesto = qint32(prices.GetIdTesto());
            part.valore60 = qint16(prices.GetValore14());
            part.valore61 = 1.0;
            part.peso = recordWeight > 0 ? recordWeight * quantity : 0.0;
            if (!(maker && part.valore60 == 1))
                T.itemsCharged += part.costo;
            moduleWeight += part.peso;
            T.itemWeight += part.peso;
            auto same = std::find_if(T.moduleItems.begin(), T.moduleItems.end(), [&part](const CQuotaLamiera &e) {
                return e.codPrezzo.compare(part.codPrezzo, Qt::CaseInsensitive) == 0;
            });
            if (same != T.moduleItems.end()) {
                same->costo += part.costo;
                same->valore14 += quantity;
            } else {
                CQuotaLamiera copy = part;
                copy.valore14 = quantity;
                T.moduleItems.append(copy);
            }
            elemdistbase e;
            e.idRiga = u.IDOfferRighe;
            e.codice = part.codPrezzo;
            e.codArt = part.codPrezzo;
            e.descrizione = part.testi39[0];
            e.qta = quantity;
            e.prezzo = price;
            e.testo = description;
            e.idDescr = e.idDescrCopia = 367032;
            e.tipo = e.tipoCopia = 367032;
            e.flag = part.valore60;
            e.molt = part.valore61;
            e.nomeSezione = part.idTesto > 0 ? InterfaceLanguage().GetText(part.idTesto) : description;
            u.m_distinta.append(e);
            qv::AddModuleItem(u, i, part.codPrezzo, e.nomeSezione, quantity, price, part.costo, part.valore60,
                              part.valore61, !(maker && part.valore60 == 1));
        }
        M.peso += moduleWeight;
    }
    u.m_lamieraCorrente = -1;
    u.m_moduloCorrente = keepModule;
    u.m_price += T.itemsCharged;
    // 12. The unit weight.
    u.m_weight += T.itemWeight;
    for (int r = 0; r <= 4; ++r)
        u.m_weight += u.m_componentWeights.at(r);
    if (u.Basamento != -1)
        for (int r = 5; r <= 7; ++r)
            u.m_weight += u.m_componentWeights.at(r);
    u.m_weight += u.m_componentWeights.at(8);
    if (u.Costruzione != 0 && u.Costruzione != 20)
        u.m_weight += u.m_componentWeights.at(9);
    u.m_weight += T.trayWeight;
    return true;
}

// ============================================================================
// packing
// ============================================================================

bool CasingPricer::PricePacking()
{
    T.packing = Currency();
    WriteLogLine(QStringLiteral("GetPrice: IMBALLO"));
    if (u.IMBALLAGGIO == 0) {
        for (infoPannelliSezione &M : u.m_moduli)
            if (M.componentiStruttura.size() > 11)
                M.componentiStruttura[11].quantita = 0;
    } else {
        const double off = u.GetProfileOffset();
        if (u.m_packingType == 2) {
            for (infoPannelliSezione &M : u.m_moduli) {
                const double V = (M.larghezza + 2 * off) * (M.lunghezza + 2 * off) * M.altezza / 1e9;
                Currency P;
                if (!qv::GetPrezzoImballo(V, P)) {
                    // A module past the packing list has no packing price: the
                    // unit has none either (no -1 amount in its price).
                    u.PriceMessage(UserText(949001, QStringLiteral("No packing price for a module of %1 m3"))
                                     .arg(QString::number(RoundToDecimals(V, 2), 'f', 2)));
                    u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
                    return false;
                }
                ensureRows(M.componentiStruttura, 20);
                M.componentiStruttura[11].importo = P;
                T.packing += P;
                // The packing minutes join the sections' minutes.
                T.sectionsMinutes += u.CalcTempoStruttura(V, timeRow(u.m_tempiStrut, 11), 1.0, QStringLiteral("IMBALLOMQ"), false);
            }
        }
        T.baseCost += T.packing;
        u.m_price += T.packing;
        u.m_riepilogo.append(summaryRow(367036, T.packing, 0, 1.0, 0));
    }
    T.moduleMinutes.clear();
    for (const infoPannelliSezione &M : std::as_const(u.m_moduli)) {
        QList<double> row(20, 0.0);
        for (int v = 0; v < 7 && v < M.valori.size(); ++v)
            row[v] = M.valori.at(v);
        T.moduleMinutes.append(row);
    }
    T.labourHours = RoundToDecimals(T.sectionsMinutes / 60.0, 2);
    return true;
}

// ============================================================================
// unit items, labour, multipliers and the net price
// ============================================================================

bool CasingPricer::PriceUnitItemsAndNet()
{
    const bool maker = qv::IsMakerPriceOfDealerUnit(u);
    // 1. The unit's own items.
    u.CalcLamieratiSezione(nullptr, 11000, true, QString());
    u.CalcLamiera(nullptr, -1);
    u.m_optionsPrice = Currency();
    double weightSum = 0;
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    for (int i = 0; i < u.m_lamiere.size(); ++i) {
        CQuotaLamiera &r = u.m_lamiere[i];
        if (r.tipo == 2 || r.tipo == 6)
            continue;
        u.m_lamieraCorrente = qint16(i);
        const bool enabled = r.testo29.isEmpty() || u.EvaluateFormula(r.testo29, nullptr) != 0.0;
        r.flags54[0] = enabled;
        if (!enabled || r.codPrezzo.startsWith(QLatin1Char('=')))
            continue;
        if (!prices.Seek(r.codPrezzo) || prices.IsEOF())
            continue;
        Currency price = prices.GetPrezzo();
        if (r.codPrezzo.compare(QLatin1String("MDP"), Qt::CaseInsensitive) == 0 && u.ASSEMBLEDUNIT != 0 && u.MDPDEALER > 0)
            price = DoubleToCurrency(u.MDPDEALER);
        const double recordWeight = prices.GetDouble(6);
        const QString description = prices.GetString(3);
        const double quantity = r.Pezzi();
        r.testi39[1] = description;
        r.costo = ScaleCurrency(price, quantity);
        r.idTesto = qint32(prices.GetIdTesto());
        r.valore60 = qint16(prices.GetValore14());
        r.valore61 = 1.0;
        const bool counted = r.testi46[0].trimmed().toDouble() != -1.0;
        if (counted && !(maker && r.valore60 == 1))
            u.m_optionsPrice += r.costo;
        r.peso = recordWeight > 0 ? recordWeight * quantity : 0.0;
        weightSum += r.peso;
        elemdistbase e;
        e.idRiga = u.IDOfferRighe;
        e.codice = r.codPrezzo;
        e.codArt = r.codPrezzo;
        e.descrizione = r.testi39[0];
        e.qta = quantity;
        e.prezzo = price;
        e.testo = description;
        e.idDescr = e.idDescrCopia = counted ? 367031 : -1;
        e.tipo = e.tipoCopia = counted ? 367031 : -1;
        e.flag = r.valore60;
        e.molt = 1.0;
        e.nomeSezione = r.idTesto > 0 ? InterfaceLanguage().GetText(r.idTesto) : description;
        u.m_distinta.append(e);
        qv::AddUnitPart(u, r.codPrezzo, e.nomeSezione, quantity, price, r.costo, r.valore60,
                        counted && !(maker && r.valore60 == 1));
    }
    u.m_lamieraCorrente = -1;
    u.m_price += u.m_optionsPrice;
    u.m_weight += weightSum;
    // 2. Labour.
    const double h = T.labourHours;
    T.labour = ScaleCurrency(u.m_labourRate, h);
    T.orderLabour = ScaleCurrency(u.m_orderLabourCost, h);
    u.m_riepilogo.append(summaryRow(367030, T.labour, 2, 1.0, 0));
    if (u.m_orderLabourCost > Currency())
        u.m_riepilogo.append(summaryRow(367029, T.orderLabour, 2, 1.0, 0));
    T.baseCost += T.labour + T.orderLabour;
    u.m_price += T.labour + T.orderLabour;
    // 3. Multipliers.
    if (!maker)
        u.m_price += ScaleCurrency(u.m_price, u.GetMoltiplicatore(2));
    T.preMultiplier = u.m_price;
    if (!maker)
        u.m_price = ScaleCurrency(u.m_price, u.GetMoltiplicatore(0));
    // 4. The brand multiplier: a text that is no number stops the price
    // instead of making it 0.
    if (option("CFGBRAND") == 1) {
        const QString brand = GetOptionText(QStringLiteral("CFGBRAND_MULTIPLIER"));
        if (!brand.trimmed().isEmpty()) {
            bool ok = false;
            const double factor = leadingNumber(brand, &ok);
            if (!ok || factor <= 0) {
                u.PriceMessage(UserText(949002, QStringLiteral("The option %1 is not a number: \"%2\""))
                                 .arg(QStringLiteral("CFGBRAND_MULTIPLIER"), brand));
                u.m_price = kPriceFailed;
            u.m_netPrice = Currency();
                return false;
            }
            u.m_price = ScaleCurrency(u.m_price, factor);
        }
    }
    // 5. Extra prices.
    T.gross = u.m_price;
    u.m_price += T.extras;
    // 6. Discount.
    const double p = u.m_price.toDouble();
    double d = u.ScontoCliente;
    if (d == 0) {
        if (u.Sconto > 100)
            u.Sconto = 0;
        d = u.Sconto;
    }
    const double net = p * (1.0 - d / 100.0);
    u.m_netPrice = Currency::fromDouble(RoundToDecimals(net, 2));
    // 7. Currency.
    if (double(u.IDValuta) == option("VALUTAPREZZI") || !(u.cambio > 0))
        u.m_price = u.m_netPrice;
    else
        u.m_price = Currency::fromDouble(net / u.cambio * u.m_cambioPrezzi);
    // 8. Whole units.
    u.m_price = qv::RoundPriceUp(u.m_price);
    return true;
}

// ============================================================================
// the casing steps in order
// ============================================================================

qint64 qv::CasingTotals::NextCasingStamp()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

qv::CasingTotals &qv::CasingTotalsOf(const COffer &unit)
{
    // Kept by the unit itself: rebuilt by each of its price computations and
    // gone with the unit.
    if (!unit.m_casingTotals)
        unit.m_casingTotals = std::make_unique<CasingTotals>();
    return *unit.m_casingTotals;
}

bool qv::PriceCasing(COffer &unit, double sectionsMinutes)
{
    CasingTotals &T = CasingTotalsOf(unit);
    const CasingTotals sections = T;
    T = CasingTotals();
    T.sectionsGross = sections.sectionsGross;
    T.sectionsCarpentry = sections.sectionsCarpentry;
    T.carpentryValue = sections.carpentryValue;
    // The sections' items, priced before the casing.
    T.items = sections.items;
    T.sectionsMinutes = sectionsMinutes;
    CasingPricer pricer(unit, T);
    return pricer.PriceProfiles() && pricer.PriceCornersAndGaskets() && pricer.PricePanels() && pricer.PriceBaseFrame()
           && pricer.PriceDripTray() && pricer.PriceCoverAndItems() && pricer.PricePacking() && pricer.PriceUnitItemsAndNet();
}
