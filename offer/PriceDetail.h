#pragma once
// The internal price detail of a unit: the grid that a price computation with
// its detail switched on fills (header, one entry per section, the casing
// lines, the cost summary down to the final price), and the two dump files it
// leaves for the display: the grid layout (".ogl", our JSON grid layout) and
// a tab-separated text copy (".txt").

#include "core/PrintGrid.h"
#include "platform/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

class COffer;
class CBaseSect;
class CCoreGrid;

namespace qv {

// Column layout of the detail: labels in column 3, amounts mostly in 18.
constexpr int kDetailColumns = 40;

// The folder of the dump files: a private folder of this run (made on first
// use, removed at exit), ending with "/". Empty when it cannot be made.
QString OfferDumpFolder();

// "<offer id>.ogl" / ".txt", or "offerdmp.ogl" / ".txt" for an offer never
// saved (offer id -1); without the folder.
QString GetOfferDumpFileName(const COffer &unit, bool gridFile);

// The grid as our JSON grid layout (what PrintGrid::loadFromJson reads),
// with the rows before which a new page starts ("pageBreaks").
QByteArray PrintGridToJson(const PrintGrid &grid, const QList<int> &pageBreaks = {});
// The recorded page breaks of such a layout, ascending; none when it has none.
QList<int> PageBreaksFromJson(const QByteArray &json);

// Writes the tab-separated text copy of the grid (one line per row, columns
// 1..last) to the ".txt" dump file. False, after the message "File %s could
// not be opened!", when the file cannot be created.
bool SaveOfferDump(const COffer &unit, const PrintGrid &grid);
// Stores the grid layout as the ".ogl" dump file; false when it cannot.
bool SavePriceDetailGrid(const COffer &unit, const PrintGrid &grid, const QList<int> &pageBreaks = {});

// The energy-class rows of the detail, appended at the end of the grid:
// label in column 3, value in column 18. The unit's last energy-class
// computation gives the values.
void FillEnergyClassDetail(const COffer &unit, PrintGrid &grid);
// The printed label of an energy-class index: "A+", "A" .. "E", the
// unclassified text for 6, "-" otherwise.
QString EnergyClassLabel(int index);

// The bill of the unit's casing structure as text rows inserted below
// `lastRow`: heading, each listed transport module (sizes, weight, frame,
// omega profiles and panels of each wall, base pieces), the unit's profile
// list, the panel cut list and the corner and omega totals with their waste.
// A single unit counts its lists once. True when the rows were written.
bool FillStructureBill(COffer &unit, PrintGrid &grid, int lastRow, bool singleUnit);

// The letter(s) of the unit's ordinal in its offer: 1 "A" .. 26 "Z", then
// 27 "AA", 28 "AB", 52 "AZ", 53 "AAA".
QString UnitLetter(int ordinal);

// The writer of one detail grid, used by the price computation.
class PriceDetailWriter {
public:
    PriceDetailWriter(COffer &unit, PrintGrid &grid) : u(unit), g(grid) {}

    // Loads the empty detail layout from the report folder and writes the
    // header; false when the layout cannot be read.
    bool Begin(const QString &reportFolder);
    // The section's entry: number, name, offer text and its sheet-metal lines
    // with its price.
    void AppendSection(CBaseSect *section, int index, bool printVariant);
    // The section's price row, after a row for each amount of its price that
    // the section's own rows do not show.
    void AppendPriceAmounts(CBaseSect *section, int head);
    // The compartment rows, the weights, one line per module profile entry,
    // the base frame and the cover.
    void AppendCasingLines(bool printVariant);
    // The cost summary down to the final price.
    void AppendCostSummary();
    // The structure bill after a page break, then both dump files.
    void Close(bool printVariant);

    int LastRow() const { return g.rowCount(); }
    // What a casing line prices, as the detail names it (without its
    // quantity): the base frame and the cover by their own names.
    QString LineLabel(const struct CasingLine &line) const;
    // Rows before which the detail starts a new page.
    const QList<int> &PageBreaks() const { return m_pageBreaks; }

private:
    int newRow();
    void put(int row, int col, const QString &text, int style = 0);
    void AppendCompartmentLines();
    // The base frame's name: its text, or its material and height.
    QString BaseFrameLabel() const;
    QString money(const Currency &amount) const;

    COffer &u;
    PrintGrid &g;
    QString m_symbol;
    QList<int> m_pageBreaks;
};

// A section's report grid copied below the detail's last row.
void AppendCoreGrid(PrintGrid &detail, const CCoreGrid &source);

} // namespace qv
