// The unit's price kept while nothing it reads has changed (see KeptPrice.h).

#include "offer/KeptPrice.h"

#include "calc/ElemDistBase.h"
#include "calc/PriceListState.h"
#include "core/AppHelpers.h"
#include "offer/CasingCache.h"
#include "offer/CasingPrice.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectRecords.h"

#include <QDataStream>
#include <QIODevice>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace {

// The price's own results, as bytes, each part after its name's mark.
class ResultsWriter {
public:
    // Appends to what the array already holds, so the results follow the casing's state. The marks
    // may be null when only the bytes are wanted.
    explicit ResultsWriter(QByteArray &bytes, std::vector<std::pair<qsizetype, const char *>> *marks)
        : m_bytes(bytes), m_out(&bytes, QIODevice::WriteOnly | QIODevice::Append), m_marks(marks)
    {
        m_out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }
    // A mark is the array's size at this moment, so it names the bytes that follow it up to the
    // next mark.
    void mark(const char *name)
    {
        if (m_marks)
            m_marks->emplace_back(m_bytes.size(), name);
    }
    // Amounts go out as their raw whole number, so the comparison is exact and not subject to a
    // conversion to double.
    ResultsWriter &operator<<(const Currency &c)
    {
        m_out << qint64(c.raw());
        return *this;
    }
    template <typename T>
    ResultsWriter &operator<<(const T &v)
    {
        m_out << v;
        return *this;
    }

private:
    QByteArray &m_bytes;
    QDataStream m_out;
    std::vector<std::pair<qsizetype, const char *>> *m_marks;
};

// The order and set of fields written here decide what counts as the same price: a result left out
// can change without Holds or CheckKeptPrice noticing. Each list is preceded by its size, so that
// entries moving from one list to the next cannot produce the same bytes.
void putResults(ResultsWriter &w, const COffer &u)
{
    w.mark("m_price");
    w << u.m_price << u.m_netPrice << u.m_optionsPrice;
    w.mark("m_weight");
    w << u.m_weight << u.m_sectionsWeight << u.m_pesoTotale << u.m_pesoSezioni;
    w.mark("m_tempi");
    for (double t : u.m_tempi)
        w << t;
    w.mark("m_labourRate");
    w << u.m_labourRate << u.m_orderLabourCost << u.m_economicSummary;
    w.mark("m_energyResults");
    for (double e : u.m_energyInputs)
        w << e;
    for (double e : u.m_energyResults)
        w << e;
    w.mark("m_riepilogo");
    w << qint64(u.m_riepilogo.size());
    for (const riepilogo &r : u.m_riepilogo)
        w << r.idGruppo << r.importo1 << r.importo2 << r.conteggio << r.moltiplicatore << r.flag;
    w.mark("m_righeRiepilogo");
    w << qint64(u.m_righeRiepilogo.size());
    for (const CQuotaLamiera &q : u.m_righeRiepilogo)
        w << q.nome << q.id << q.tipo << q.costo << q.peso << q.superficie << q.valori << q.testi39[0]
          << q.testi39[2];
    w.mark("m_distinta");
    w << qint64(u.m_distinta.size());
    for (const elemdistbase &e : u.m_distinta)
        w << e.idElemento << e.descrizione << e.qta << e.um << e.prezzo << e.codice << e.importo2 << e.posSezione;
    w.mark("casing totals");
    const qv::CasingTotals &T = qv::CasingTotalsOf(u);
    for (const Currency *c : {&T.structureFull, &T.structureCharged, &T.profileFull, &T.profileCharged, &T.omegaFull,
                              &T.omegaCharged, &T.jointFull, &T.jointCharged, &T.cornerFull, &T.cornerCharged,
                              &T.gasketFull, &T.gasketCharged, &T.panelFull, &T.panelCharged, &T.screws, &T.baseFull,
                              &T.baseCharged, &T.coverFull, &T.coverCharged, &T.trayCost, &T.margin, &T.itemsCharged,
                              &T.extras, &T.packing, &T.labour, &T.orderLabour, &T.baseCost, &T.sectionsGross,
                              &T.sectionsCarpentry, &T.preMultiplier, &T.gross})
        w << *c;
    w << T.trayWeight << T.carpentryValue << T.screwCount << T.sectionsMinutes << T.labourHours << T.itemWeight
      << T.insulationArea << T.baseLength << qint64(T.moduleItems.size()) << qint64(T.lines.size())
      << qint64(T.items.size()) << qint64(T.sheetSummary.size()) << T.moduleMinutes;
    w.mark("sections' prices");
    w << qint64(u.m_sezioni.size());
    for (const CBaseSect *s : u.m_sezioni) {
        // A null entry still writes something, so a section that goes missing changes the bytes.
        if (!s) {
            w << qint64(-1);
            continue;
        }
        w << s->m_prezzo << qint64(s->m_aPrezziAccessori.size()) << qint64(s->m_aDistinta.size());
        for (const elemdistbase &e : s->m_aDistinta)
            w << e.idElemento << e.qta << e.prezzo << e.codice;
    }
}

long g_kept = 0;
long g_checkFailures = 0;
QStringList g_checkReports;

// Whether kept prices are used (QUARVELO_PRICE_KEEP=0 switches them off, for
// measuring what keeping saves).
bool keeping()
{
    // Read once, at the first call; a later change of the variable has no effect. Only the exact
    // text 0 switches keeping off, so an unset variable leaves it on.
    static const bool on = qEnvironmentVariable("QUARVELO_PRICE_KEEP") != QLatin1String("0");
    return on;
}

// Gives a reference so that SetPriceCheck can overwrite the setting. The environment is read at
// the first use, even if that use is SetPriceCheck, whose value then stands.
int &checkSetting()
{
    static int on = qEnvironmentVariableIntValue("QUARVELO_PRICE_CHECK") != 0 ? 1 : 0;
    return on;
}

} // namespace

QByteArray qv::PricedStateOf(const COffer &unit)
{
    // The casing's bytes must come first: CheckKeptPrice uses their length to tell a casing
    // difference from one in the results.
    QByteArray bytes = qv::CasingStateOf(unit);
    ResultsWriter w(bytes, nullptr);
    putResults(w, unit);
    return bytes;
}

void qv::KeptPrice::Keep(const COffer &unit, const UnitChangeCounts &counts)
{
    // The address serves only to recognise the unit and is not followed.
    m_unit = &unit;
    m_counts = counts;
    m_state = PricedStateOf(unit);
}

// The cheap tests come first, because writing out the state walks the whole unit. With kept counts
// of 3 and 5, a unit now at 3 and 6 is refused without a look at its bytes. An empty state means
// that nothing was kept or that it was forgotten.
bool qv::KeptPrice::Holds(const COffer &unit, const UnitChangeCounts &counts) const
{
    // Where the price list keeps no count of its changes nothing tells that
    // its prices are those the kept price read: the unit is priced again.
    if (!keeping() || m_unit != &unit || m_state.isEmpty() || counts != m_counts || qv::PriceListState().isEmpty())
        return false;
    return PricedStateOf(unit) == m_state;
}

void qv::KeptPrice::Forget()
{
    m_unit = nullptr;
    m_counts = UnitChangeCounts();
    m_state.clear();
}

void qv::NoteKeptPrice() { ++g_kept; }

long qv::KeptPriceCount() { return g_kept; }

bool qv::PriceCheck() { return checkSetting() != 0; }

void qv::SetPriceCheck(bool on) { checkSetting() = on ? 1 : 0; }

// To be called after the unit was priced again, with the state kept before that: the fresh bytes
// are taken from the unit as it stands now.
bool qv::CheckKeptPrice(const QByteArray &kept, const COffer &unit)
{
    const QByteArray fresh = PricedStateOf(unit);
    if (fresh == kept)
        return true;
    // The first place that differs: the casing's part, or a part of the
    // price's results.
    const QByteArray casing = qv::CasingStateOf(unit);
    qsizetype at = 0;
    const qsizetype n = std::min(fresh.size(), kept.size());
    // Where one state is the beginning of the other, this stops at the shorter one's length, which
    // is then the place reported.
    while (at < n && fresh.at(at) == kept.at(at))
        ++at;
    QString place = QStringLiteral("the unit's or its sections' fields");
    if (at >= casing.size()) {
        // The results are written a second time, now with marks. The unit has not changed since
        // the fresh state was taken, so the offsets fit it.
        QByteArray results = casing;
        std::vector<std::pair<qsizetype, const char *>> marks;
        ResultsWriter w(results, &marks);
        putResults(w, unit);
        // The marks rise in offset, so the last one not beyond the difference wins: with marks at
        // 1000 and 1024, byte 1010 belongs to the first.
        for (const auto &[offset, name] : marks)
            if (offset <= at)
                place = QString::fromLatin1(name);
    }
    ++g_checkFailures;
    const QString report =
        QStringLiteral("Price check: a kept price differs from one priced again, first at \"%1\" (byte %2)")
            .arg(place)
            .arg(at);
    g_checkReports << report;
    WriteLogLine(report);
    qWarning("%s", qPrintable(report));
    return false;
}

long qv::PriceCheckFailures() { return g_checkFailures; }

QStringList qv::PriceCheckReports() { return g_checkReports; }
