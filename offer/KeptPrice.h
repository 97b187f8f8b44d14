#pragma once
// A unit's price kept while nothing it reads has changed. A price reads the
// unit, its sections, the options, the master databases and the price list,
// and writes its results into the unit; priced again from the state it left,
// it gives that state again. So the state a price left is written out as
// bytes (the casing's state, see CasingCache.h, and the price's own results,
// which that leaves out) together with the counts of the unit's changes the
// program makes and the user makes (recalculations asked, changes to save);
// a later caller that finds the same counts and the same bytes uses the
// price the unit holds instead of pricing it again.
//
// QUARVELO_PRICE_KEEP=0 switches kept prices off (every caller prices
// again), for development measurements.
//
// In the check mode (the environment variable QUARVELO_PRICE_CHECK=1, which
// the test programs set, or SetPriceCheck) a kept price is priced all the
// same and what the fresh price leaves is compared with the kept state; a
// difference is counted, written to the log and given as a warning
// "Price check: ..." naming the first place that differs.

#include <QByteArray>
#include <QStringList>

class COffer;

namespace qv {

// The unit as a price reads and leaves it, as bytes (see above).
QByteArray PricedStateOf(const COffer &unit);

// The counts of changes a kept price is taken with.
struct UnitChangeCounts {
    long recalculations = -1; // the unit's recalculations asked (qv::UnitRecalcCount)
    long edits = -1;          // the changes marked for the save
    bool operator==(const UnitChangeCounts &) const = default;
};

// The state the last price of a unit left.
class KeptPrice {
public:
    // After a price of the unit, with the counts as they are now.
    void Keep(const COffer &unit, const UnitChangeCounts &counts);
    // Whether the unit is as the kept price left it: the same unit, the same
    // counts and the same state, with a price list that counts its changes
    // (never on a price list that does not, as on a database server).
    bool Holds(const COffer &unit, const UnitChangeCounts &counts) const;
    void Forget();
    const QByteArray &State() const { return m_state; }

private:
    const COffer *m_unit = nullptr;
    UnitChangeCounts m_counts;
    QByteArray m_state;
};

// A kept price was used (in the check mode: checked instead).
void NoteKeptPrice();
long KeptPriceCount();

// The check mode (see above): whether kept prices are priced all the same,
// the comparison of a fresh price's state with the kept one, and the
// differences found in this run.
bool PriceCheck();
void SetPriceCheck(bool on);
bool CheckKeptPrice(const QByteArray &kept, const COffer &unit);
long PriceCheckFailures();
QStringList PriceCheckReports();

} // namespace qv
