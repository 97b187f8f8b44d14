#pragma once
// The bill of materials of a priced unit as a grouped report: one row per
// material line in 18 columns, grouped by transport module (column 14) and
// then by bill group (column 0). The report view shows it, prints it and
// exports it; the rows are kept as data so that every output reads the same.

#include "calc/ElemDistBase.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class COffer;
class CQuotaLamiera;
struct infoCompStrut;
struct infoPannelliSezione;
namespace qv { struct UnitItem; }

namespace qv::bills {

inline constexpr int kColumns = 18;
inline constexpr int kGroupColumn = 0;     // bill group, grouping level 2
inline constexpr int kModuleColumn = 14;   // module label, grouping level 1

// Whether a column is shown (0, 12, 14 and 15 are hidden).
bool IsHiddenColumn(int col);

// One row of the report: its 18 cells (an invalid variant is an empty cell;
// the check boxes of columns 10 and 11 are bools).
struct BillRow {
    QVariant cells[kColumns];
    QVariant &operator[](int c) { return cells[c]; }
    const QVariant &operator[](int c) const { return cells[c]; }
};

// What the fill reads beside the unit's lists.
struct BillContext {
    bool costing = false;          // internal costing shown (stock texts in column 12)
    bool zeroPriceRule = false;    // rows with a total of 0 are left out
    bool coefficientFlag = false;  // structure line 3 is listed
    bool baseFrameNoPrice = false; // value 3 of the base-frame type row is 1
    double extraCost = 0.0;        // the unit's extra cost, repeated in every module
    int standardComponents = -1;   // option COMPONENTISTANDARDMACCHINA
    int documentation = -1;        // option DOCUMENTAZIONEINDISTINTA
    bool keepsTechnical = false;   // the unit keeps technical compartments
    int technicalModules = 0;      // of them at the end of the module list
};

struct BillReport {
    QStringList headings;          // 18 column titles
    QList<BillRow> rows;           // in insertion order
    bool costing = false;
};

// One displayed line: a group caption (level 1 module, level 2 bill group)
// or a data row (index into BillReport::rows).
struct DisplayLine {
    int level = 0;                 // 1 or 2 for a caption, 0 for a data row
    QString caption;
    int row = -1;
};

// The module labels of a module list given by each module's part index (0
// for an unsplit module or the first part of a split one).
QStringList ModuleLabels(const QList<int> &partIndexes, const QString &word, bool keepsTechnical,
                         int technicalModules);

// The three parts of an element text: without ";" the whole text and two
// empty parts; otherwise the text before the first ";", the text between the
// first and the second (empty without a second) and the text after the
// second (the whole text without a second one); each cut to 200 characters
// and trimmed.
QStringList SplitElementText(const QString &text);

// Fills the report from what the unit is made of (qv::UnitItemsOf), as its
// last price computation added it up: each priced item once, with the
// quantity, unit price and amount of the price.
void FillBillReport(COffer &unit, const BillContext &context, BillReport &report);
// The context of the unit and the installation's options.
BillContext ContextOf(const COffer &unit);

// The builders, each appending the rows of one group (exposed for tests).
void AddComponentRows(BillReport &report, const BillContext &context, const QList<CQuotaLamiera> &parts,
                      const QString &group, const QString &label, int module);
void AddStructureRows(BillReport &report, const BillContext &context, const QList<infoCompStrut> &lines,
                      const QString &label, int module);
void AddFurtherStructureRows(BillReport &report, const BillContext &context, const QList<infoCompStrut> &lines,
                             const QString &label, int module, bool laterPart);
// One row of an item of what the unit is made of.
void AddItemRow(BillReport &report, const BillContext &context, const qv::UnitItem &item, const QString &group,
                const QString &label, int module);
// Seven rows "TEMPI" with the minutes of the seven work centres.
void AddWorkTimeRows(BillReport &report, const QString &label, int module, const double minutes[7]);

// The displayed lines: groups in ascending order of their caption, rows of a
// group in insertion order.
QList<DisplayLine> DisplayLines(const BillReport &report);
// The displayed text of a cell.
QString CellText(const BillRow &row, int col);
// An amount of the bill as its cells show it: the currency form with its
// leading zero, so that an amount under one unit (an unpriced row's 0)
// reads "0.00" and not ".00".
QString BillAmountText(const Currency &amount);
// The displayed columns in order.
QList<int> DisplayedColumns();

// The CSV text of the displayed lines: hidden columns left out, a caption
// line holding its caption, ";" between cells, RFC 4180 quoting, CRLF after
// every line.
QString CsvText(const BillReport &report);
// Writes text as UTF-16LE code units (no byte-order mark, no terminating
// zero) under a temporary name renamed to path; false with the reason.
bool WriteUtf16File(const QString &path, const QString &text, QString *error);

// The proposed file name of the bill export: "DB_%s.<ext>" with the export
// name ("/" made blank) when there is one, else "DB_%s%d-%d.<ext>" (user,
// year, number).
QString ExportFileName(const QString &exportName, const QString &user, int year, int number, const QString &ext);
// The version number of a version text read as the C library reads "%d";
// no leading digits give 0.
int VersionNumber(const QString &text);
// The format level of the workbook writer.
inline constexpr int kWorkbookLevel = 12;
// Whether the bill goes to a workbook: the writer's level against
// Options/EXCELMINVER (default 10).
bool WorkbookRouteAvailable();

// The order's material list of a unit: each item of what it is made of
// (the rows of its bill), as a bill element with its quantity, unit of
// measure, unit price and article code. The waste allowances on the
// profiles are priced money, not articles, and are not among them.
QList<elemdistbase> OrderElements(const COffer &unit);

// A number as a workbook takes it: rounded to two decimals (float residue
// gone), and the cell format a spreadsheet shows it by, "0" for a whole
// number and "0.00" otherwise (a format such as "0.##" shows "4.").
double WorkbookNumber(double value);
QString WorkbookNumberFormat(double value);

// The unit-of-measure code of the production database (exact case).
int UnitOfMeasureCode(const QString &unit);

} // namespace qv::bills
