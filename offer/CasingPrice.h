#pragma once
// The casing steps of a modular unit's price (profiles, corners, gaskets,
// panels, screws, base frame, cover, margin, module items, packing, unit
// items, labour, multipliers, brand multiplier, extra prices, discount and
// currency) and the running amounts they leave for the price detail.

#include "offer/Offer.h"
#include "offer/UnitItems.h"

#include <QList>
#include <QSqlRecord>

#include <functional>

namespace qv {

// One priced line of the casing, as the price detail shows it: what was
// priced, how much of it in which unit, at which unit price, and the amount
// the unit's price carries for it (the charged cost). The amounts of the
// lines of one price computation add up to its charged structure cost; the
// parts of a panel type add up to the panel type's amount and are not
// counted again.
struct CasingLine {
    enum Kind {
        Profile,      // a perimeter profile cut length, by weight
        ProfileWaste, // the waste allowance on the perimeter profiles
        Omega,        // an omega profile cut length, by weight
        OmegaWaste,   // the waste allowance on the omega profiles
        Joint,        // the joint pieces of one code
        Corner,       // the corner pieces of one code
        Gasket,       // the gasket of one module
        PanelType,    // the panels of one type (material, core, sheets)
        PanelPart,    // a sheet or the core of the panel type above it
        Screws,       // the panel screws
        Base,         // the base-frame members
        BaseCorner,   // the base-frame corner brackets
        BaseJoint,    // the base-frame joints
        Cover,        // the roof
        DripTray,     // the drip tray's sheets, by weight
    };
    Kind kind = Profile;
    QString code;       // component code, panel type key or material text
    QString text;       // what is priced, as the detail names it
    double quantity = 0;
    QString unit;       // "kg", "m", "N°", "mq", "%"
    Currency unitPrice; // per unit (the waste lines: the amount they apply to)
    Currency amount;    // charged amount
    int module = -1;    // the module of a gasket line (0-based)
    int pieces = 0;     // how many priced pieces the line sums (truncated to cents each)
    int panels = 0;     // the panels of a panel type
};

// The running amounts of one price computation (full: the whole cost;
// charged: what the unit's price carries).
struct CasingTotals {
    Currency structureFull, structureCharged;
    Currency profileFull, profileCharged;     // perimeter profiles, waste included
    Currency omegaFull, omegaCharged;         // omega profiles, waste included, no joints
    Currency jointFull, jointCharged;
    Currency cornerFull, cornerCharged, gasketFull, gasketCharged;
    Currency panelFull, panelCharged, screws;
    Currency baseFull, baseCharged;
    Currency coverFull, coverCharged;
    Currency trayCost;       // the drip tray's sheets
    double trayWeight = 0;   // kg
    Currency margin, itemsCharged, extras, packing;
    Currency labour, orderLabour;
    Currency baseCost;                        // before the margin, + packing + labour
    Currency sectionsGross, sectionsCarpentry; // the sections' prices and sheet-metal costs
    double carpentryValue = 0;                // the sections' carpentry figures
    int screwCount = 0;
    Currency preMultiplier, gross;
    double sectionsMinutes = 0;               // work minutes of the sections and the packing
    double labourHours = 0;                   // the same in hours, two decimals
    double itemWeight = 0;
    double insulationArea = 0;                // m2
    double baseLength = 0;                    // base-frame length, m
    QList<CQuotaLamiera> moduleItems;         // the priced module items, merged by code
    QList<CasingLine> lines;                  // the priced casing lines, in pricing order
    QList<UnitItem> items;                    // what the unit is made of (see UnitItems.h)
    QList<infoEl> sheetSummary;               // panel sheets, cores and panels merged by material and thickness
    QList<QList<double>> moduleMinutes;       // work minutes per module (7 groups)
    // Which computation these amounts are: a new one for every computation
    // (and every reset), so that a view can tell that what it shows is old.
    qint64 stamp = NextCasingStamp();
    static qint64 NextCasingStamp();
};

// The running amounts of the unit's last price computation (empty before it
// is priced); they belong to the unit and go with it.
CasingTotals &CasingTotalsOf(const COffer &unit);

// Steps 21-25 of the unit price after the section loop: false when the
// computation ends there, with the failure value in m_price and m_netPrice.
bool PriceCasing(COffer &unit, double sectionsMinutes);

// A price to whole units: + 0.45, then halves away from zero (a fraction of
// 0.05 or more goes up), in the currency's own fixed point.
Currency RoundPriceUp(const Currency &price);

// The packing price of one module volume (m3): the first PREZZI IMBALLO step
// at or above it, the volume taken to two decimals; false past the list.
bool GetPrezzoImballo(double volume, Currency &price);

// While a unit's price runs, what it reads again and again that stays the
// same for the whole price (the unit's multiplier row, the packing steps)
// is read once, at its first use, and forgotten when the price ends: the
// next price reads it again as it then stands. Scopes nest.
class PriceReadsOnce {
public:
    PriceReadsOnce();
    ~PriceReadsOnce();
    PriceReadsOnce(const PriceReadsOnce &) = delete;
    PriceReadsOnce &operator=(const PriceReadsOnce &) = delete;
};

// CPrezzi::Open of a program query, its rows read once within a price
// (see PriceReadsOnce); as CPrezzi::Open outside one. A query that fails
// is not remembered.
bool OpenOncePerPrice(CPrezzi &rows, const QString &query, const QVariantList &values, int selector);

// The machines database's base-frame row of a base-frame kind, read once
// within a price (see PriceReadsOnce) by read(); read() at each use outside
// one.
QSqlRecord BaseFrameRowOncePerPrice(int type, const std::function<QSqlRecord()> &read);
// A value of that row by its number (COffer::GetBasamentoValue), taken from
// it once within a price by read(); read() at each use outside one.
QVariant BaseFrameValueOncePerPrice(int type, int kind, const std::function<QVariant()> &read);

// The cover area (m2) of a unit of the given length and casing width (mm)
// with panels of the given thickness (mm): 70 mm of overhang on every side.
double CoverArea(double length, double width, double panelThickness);
// The price after the margin step: price + price x fraction, the margin to
// whole cents.
Currency WithMargin(const Currency &price, double fraction);
// The omega profiles' cost with their waste: the profile subtotal less its
// joints, times 1 + waste; the joints themselves carry no waste.
Currency OmegaWithWaste(const Currency &profilesWithJoints, const Currency &joints, double waste);
// The weight (kg) of one base-frame element: a sheet base priced by weight
// (kind 1, sub-kind other than 1) weighs its length in mm / 1000 x kg per
// metre, every other element its length in metres x its weight per metre.
double BaseElementWeight(int kind, int subKind, double lengthMetres, double lengthMm, double weightPerMetre);

// A dealer's assembled unit priced by the maker: kind-1 components stay out
// of the charged cost and the multipliers are not applied.
bool IsMakerPriceOfDealerUnit(const COffer &unit);

// One drip tray of the unit: the tray under a section that gets one, as its
// module lists it (a tray shared by the following wet sections at the
// section where it starts, once).
struct DripTray {
    int module = -1;   // the module that holds it (0-based)
    int position = 0;  // the section's position (1-based)
    int length = 0;    // mm along the unit
    int depth = 0;     // mm across: the width of the branch that holds the section
    int kind = -1;     // the section's tray kind, 1-3; -1 none
};
// Every drip tray of the unit's modules, in the order of the modules and of
// their sections.
QList<DripTray> DripTraysOf(const COffer &unit);
// Makes the tray the unit's current one: the tray variables of the formulas
// (LENBAC, PROFBAC, NUMBAC) and the tray sheet code read it.
void UseDripTray(COffer &unit, const DripTray &tray);

} // namespace qv
