// The rules of the bill report and of its exports, with their own figures:
// module labels, the structure builders, the element texts, the export
// names, the version check, the workbook's column letters and number formats
// and the unit-of-measure codes of the production database.

#include "bills/BillReport.h"
#include "documents/Workbook.h"
#include "documents/WorkbookLayout.h"
#include "bills/BillList.h"
#include "bills/ProductionBills.h"
#include "core/CoreGrid.h"
#include "offer/ModuleParts.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::bills;

// In these cases an entry of 0 opens a new module letter and an entry of 1 continues the module
// before it. So {0, 1, 0} makes two letters from three entries, and a module split into parts has
// "1/2" and "2/2" behind its letter. A list with no entries gives no labels.
TEST(BillReportTest, ModuleLabelsNameTheLetterThePartAndTheTechnicalCompartment)
{
    // The technical case has three modules and one technical module: the suffix goes to the last
    // label and leaves the letters A to C as they are.
    struct Case {
        QList<int> parts;
        bool technical;
        int technicalModules;
        QStringList labels;
    } cases[] = {
        {{0, 0}, false, 0, {"M A", "M B"}},
        {{0, 1, 0}, false, 0, {"M A 1/2", "M A 2/2", "M B"}},
        {{0, 0, 0}, true, 1, {"M A", "M B", "M C Noxel"}},
        {{}, false, 0, {}},
    };
    // The labels are computed a second time for the failure message, joined by "|", so that a
    // mismatch shows the whole list.
    for (const Case &c : cases)
        EXPECT_EQ(ModuleLabels(c.parts, QStringLiteral("M"), c.technical, c.technicalModules), c.labels)
            << ModuleLabels(c.parts, QStringLiteral("M"), c.technical, c.technicalModules).join('|').toStdString();
}

// The result has three parts whatever the text holds, so callers can index 0 to 2 without checking
// the size. Blanks around a part are cut, and semicolons after the second stay in the last part: "
// x ;y;z;w" ends as "z;w".
TEST(BillReportTest, ElementTextsSplitAtTheirFirstTwoSemicolons)
{
    const struct {
        QString text;
        QStringList parts;
    } cases[] = {
        {"plain", {"plain", "", ""}},
        {"a;b;c", {"a", "b", "c"}},
        // One ";": the first part, nothing, then the whole text.
        {"a; b", {"a", "", "a; b"}},
        {" x ;y;z;w", {"x", "y", "z;w"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitElementText(c.text), c.parts) << c.text.toStdString();
    // A first part longer than 200 characters is cut to 200, even when the text has no semicolon
    // at all.
    EXPECT_EQ(SplitElementText(QString(300, QLatin1Char('x'))).at(0).size(), 200);
}

TEST(BillReportTest, StructureLineEightNeedsItsOwnQuantity)
{
    BillContext c;
    // Structure lines are addressed by fixed index, so the list has its full 16 entries before any
    // is filled; the lines left alone keep a quantity that makes no row.
    QList<infoCompStrut> lines(16);
    lines[13].quantita = 4;
    lines[13].prezzoUnitario = Currency::fromDouble(2.5);
    lines[13].importo = Currency::fromDouble(10);
    BillReport r;
    AddStructureRows(r, c, lines, QStringLiteral("M A"), 1);
    EXPECT_TRUE(r.rows.isEmpty());

    // With a quantity of its own, line 8 adds the price and quantity of 13.
    lines[8].quantita = 2;
    lines[8].descrizione = QStringLiteral("Guarnizione");
    lines[8].prezzoUnitario = Currency::fromDouble(1.5);
    lines[8].importo = Currency::fromDouble(3);
    // Line 4 is the panel line: group 34.
    lines[4].quantita = 1;
    lines[4].importo = Currency::fromDouble(100);
    // Line 3 waits for the coefficient flag.
    lines[3].quantita = 1;
    AddStructureRows(r, c, lines, QStringLiteral("M A"), 1);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.at(0)[13].toInt(), 34);
    EXPECT_EQ(r.rows.at(1)[1].toString(), QStringLiteral("Guarnizione"));
    EXPECT_DOUBLE_EQ(r.rows.at(1)[5].toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(r.rows.at(1)[6].toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(r.rows.at(1)[7].toDouble(), 13.0);
    EXPECT_EQ(r.rows.at(1)[13].toInt(), 33);
    EXPECT_EQ(r.rows.at(1)[14].toString(), QStringLiteral("M A"));

    // The zero-price rule drops a row whose total is 0.
    c.zeroPriceRule = true;
    c.coefficientFlag = true;
    BillReport z;
    AddStructureRows(z, c, lines, QStringLiteral("M A"), 1);
    EXPECT_EQ(z.rows.size(), 2);
}

// Both calls get the same lines and differ in label, part number and the last argument, which
// marks a later part. Listing the other lines again there would count them twice for one module.
TEST(BillReportTest, ALaterPartListsOnlyLineNineOfTheFurtherLines)
{
    BillContext c;
    QList<infoCompStrut> lines(16);
    // The quantity of a line equals its index, so the quantity column of a row tells which line it
    // came from.
    for (int i : {9, 10, 14, 15})
        lines[i].quantita = i;
    BillReport first, later;
    AddFurtherStructureRows(first, c, lines, QStringLiteral("M A 1/2"), 1, false);
    AddFurtherStructureRows(later, c, lines, QStringLiteral("M A 2/2"), 2, true);
    EXPECT_EQ(first.rows.size(), 4);
    ASSERT_EQ(later.rows.size(), 1);
    EXPECT_DOUBLE_EQ(later.rows.at(0)[5].toDouble(), 9.0);
}

// The centre in the text counts from 1 while the array and the rows count from 0: minutes[6] is 7
// and stands in row 6 as centre 7.
TEST(BillReportTest, WorkTimeRowsNameTheSevenCentres)
{
    BillReport r;
    const double minutes[7] = {1, 2, 3, 4, 5, 6, 7};
    AddWorkTimeRows(r, QStringLiteral("M A"), 1, minutes);
    ASSERT_EQ(r.rows.size(), 7);
    EXPECT_EQ(r.rows.at(6)[0].toString(), QStringLiteral("TEMPI"));
    EXPECT_EQ(r.rows.at(6)[1].toString(), QStringLiteral("TEMP0 CENTRO 7"));
    EXPECT_EQ(r.rows.at(6)[4].toString(), QStringLiteral("min"));
    EXPECT_DOUBLE_EQ(r.rows.at(6)[5].toDouble(), 7.0);
}

// The module label in column 14 and the group in column 0 are written as lines of their own ahead
// of the row. Only the remaining columns form the separated line.
TEST(BillReportTest, TheCsvTextQuotesAndEndsEveryLine)
{
    BillReport r;
    r.headings = QStringList(QList<QString>(kColumns));
    BillRow row;
    row[0] = QStringLiteral("G");
    row[1] = QStringLiteral("a;b \"c\"");
    row[14] = QStringLiteral("M A");
    r.rows << row;
    const QString csv = CsvText(r);
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    // One bill row gives three lines, label, group and figures. The fourth piece is the empty text
    // after the final line break, which proves that the last line is ended too.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("M A"));
    EXPECT_EQ(lines.at(1), QStringLiteral("G"));
    // A field holding a semicolon or a quote is wrapped in quotes and its inner quotes are
    // doubled, so a "c" inside the text becomes ""c"".
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("\"a;b \"\"c\"\"\";"))) << lines.at(2).toStdString();
    // One semicolon belongs to the quoted text itself; the other 13 are separators.
    EXPECT_EQ(lines.at(2).count(QLatin1Char(';')), 1 + 13);
    EXPECT_TRUE(lines.at(3).isEmpty());
}

// The CSV export on a disk that takes no more: refused with a reason, and
// the file exported before stays as it was (no cut file in its place).
TEST(BillReportTest, TheCsvFileIsWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bill.csv"));
    QString error;
    ASSERT_TRUE(WriteUtf16File(path, QStringLiteral("earlier"), &error)) << error.toStdString();
    {
        // The block limits the life of the full disk: the refused write happens inside it, and the
        // checks on the file run after it has ended.
        qv::test::FullDisk full;
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(WriteUtf16File(path, QString(500, QLatin1Char('x')), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Seven characters of two bytes each make 14, so the file has no byte order mark in front. Any
    // other size would mean that the refused write had touched it.
    EXPECT_EQ(f.readAll().size(), 14);   // "earlier" in UTF-16
    // The folder must hold nothing but the earlier file: a refused write leaves no partial or
    // temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bill.csv")});
}

// A given name is used with its slash turned into a blank, because a slash would be read as a
// folder. Without a name the user, the year and the number take its place, as in
// "DB_User2026-3.xlsx".
TEST(BillReportTest, ExportNamesAndVersions)
{
    EXPECT_EQ(ExportFileName(QStringLiteral("A/B"), QStringLiteral("User"), 2026, 3, QStringLiteral("csv")),
              QStringLiteral("DB_A B.csv"));
    EXPECT_EQ(ExportFileName(QString(), QStringLiteral("User"), 2026, 3, QStringLiteral("xlsx")),
              QStringLiteral("DB_User2026-3.xlsx"));
    // Only the number ahead of the point counts, and a text that does not start with one gives 0
    // rather than an error.
    EXPECT_EQ(VersionNumber(QStringLiteral("16.0")), 16);
    EXPECT_EQ(VersionNumber(QStringLiteral("x1")), 0);
    EXPECT_GE(kWorkbookLevel, 10);
    EXPECT_LT(kWorkbookLevel, 13);
    // The level the report assumes and the level the workbook writer states are two constants,
    // which must be changed together.
    EXPECT_EQ(qv::Workbook::FormatLevel, kWorkbookLevel);
}

TEST(BillReportTest, WorkbookColumnLettersAndNumberFormats)
{
    // Columns count from 1 here. There is no digit for zero in this system: 78 is 2 * 26 + 26 and
    // so "BZ", and 702 is 26 * 26 + 26, "ZZ", the last one with two letters. From 703 on the
    // result is empty.
    EXPECT_EQ(qv::ColumnLetters(1), QStringLiteral("A"));
    EXPECT_EQ(qv::ColumnLetters(26), QStringLiteral("Z"));
    EXPECT_EQ(qv::ColumnLetters(27), QStringLiteral("AA"));
    EXPECT_EQ(qv::ColumnLetters(78), QStringLiteral("BZ"));
    EXPECT_EQ(qv::ColumnLetters(702), QStringLiteral("ZZ"));
    EXPECT_EQ(qv::ColumnLetters(703), QString());
    // Unlike ColumnLetters, the address takes row and column counted from 0, so (0, 1) is B1.
    EXPECT_EQ(qv::CellAddress(0, 1), QStringLiteral("B1"));
    // The format has two sections, the second being the one for negative amounts, shown in
    // brackets. The blank of a bracket's width after the positive section keeps both kinds aligned
    // at the right edge.
    EXPECT_EQ(qv::CurrencyNumberFormat(QStringLiteral(",."), 2, QStringLiteral("0")),
              QStringLiteral("#,##0.00_);(#,##0.00)"));
    EXPECT_EQ(qv::CurrencyNumberFormat(QStringLiteral(",."), 2, QStringLiteral("11 0")),
              QStringLiteral("$#,##0.00_);($#,##0.00)"));
    // The mask's "#" becomes "0", since "#" in a number format would drop leading zeros and
    // shorten the number.
    EXPECT_EQ(qv::MaskNumberFormat(QStringLiteral("###-##-####")), QStringLiteral("000-00-0000"));
    // The exact version is pinned, so a change of the library fails here and this text has to be
    // updated along with it.
    EXPECT_EQ(qv::Workbook::LibraryVersion(), QStringLiteral("1.1.4"));
}

// Case and the full stop matter, and nothing is normalised before the comparison: "ML" is 4 but
// "ml" is 0, "Kg." is 1 but "KG." is 0. An unknown unit gives 0 instead of failing, so a new
// spelling needs its own entry.
TEST(BillReportTest, UnitsOfMeasureMapByExactText)
{
    const struct {
        const char *unit;
        int code;
    } cases[] = {{"KG", 1}, {"Kg.", 1}, {"kg", 1}, {"N.", 2}, {"NR", 2}, {"Mq", 3}, {"MQ", 3},
                 {"m", 4},  {"MT", 4},  {"ML", 4}, {"ml", 0}, {"KG.", 0}, {"", 0}, {"nr", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(UnitOfMeasureCode(QString::fromLatin1(c.unit)), c.code) << c.unit;
}

// The structure components take section 01, and the elements' sections follow from 02 although
// their own positions begin at 1.
TEST(BillReportTest, TheBillListNumbersItsSectionsFromTwo)
{
    COffer u;
    u.m_componentiStruttura.resize(3);
    u.m_componentiStruttura[0].quantita = 2;
    u.m_componentiStruttura[0].descrizione = QStringLiteral("Profili");
    u.m_componentiStruttura[1].quantita = -1; // not listed
    u.m_componentiStruttura[2].quantita = 1;
    // Builds one element from the fields this test looks at; the others keep their defaults.
    const auto element = [](qint16 pos, const char *name, const char *text, double q) {
        elemdistbase e;
        e.posSezione = pos;
        e.nomeSezione = QString::fromLatin1(name);
        e.descrizione = QString::fromLatin1(text);
        e.qta = q;
        return e;
    };
    // The two kinds of line have different rules: a structure component of -1 is left out, while
    // an element of -2 is listed and only one of 0 is skipped. Two components and two elements
    // remain, which makes the four rows.
    u.m_distinta = {element(1, "Ispezione", "one;part", 1), element(1, "Ispezione", "x", 0),
                    element(2, "Batteria", "a;b;c", -2)};
    CCoreGrid grid;
    qv::bills::FillBillList(u, grid);
    EXPECT_EQ(grid.GetColCount(), 10);
    EXPECT_EQ(grid.GetText(0, 0), QStringLiteral("Pos."));
    // The heading in row 0 is not part of the row count, so the rows run from 1 to 4 and row 4 can
    // still be read.
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("01 Componenti struttura"));
    EXPECT_EQ(grid.GetText(1, 2), QStringLiteral("Profili"));
    // The section's name stands on its first row only; the second component leaves the cell empty.
    EXPECT_TRUE(grid.GetText(2, 1).isEmpty());
    EXPECT_EQ(grid.GetText(3, 1), QStringLiteral("02 Ispezione"));
    // One ";": the first part, nothing, then the whole text.
    EXPECT_EQ(grid.GetText(3, 2), QStringLiteral("one"));
    EXPECT_EQ(grid.GetText(3, 3), QString());
    EXPECT_EQ(grid.GetText(3, 4), QStringLiteral("one;part"));
    // A negative quantity is listed, under the next number.
    EXPECT_EQ(grid.GetText(4, 1), QStringLiteral("03 Batteria"));
    EXPECT_EQ(grid.GetValueRowCol(4, 6).toDouble(), -2.0);
}

// Columns 7 and 8 hold date and time, and two values fall into one group when their dates agree,
// whatever the hour. Comparing the full values would open a group for nearly each entry of a day.
TEST(BillReportTest, DateColumnsGroupByCalendarDay)
{
    using qv::bills::CMailReportCtrl;
    const QDateTime morning(QDate(2026, 3, 5), QTime(8, 15));
    const QDateTime evening(QDate(2026, 3, 5), QTime(19, 40));
    const QDateTime next(QDate(2026, 3, 6), QTime(8, 15));
    for (int col : {7, 8}) {
        EXPECT_TRUE(CMailReportCtrl::SameGroup(col, morning, evening));
        EXPECT_FALSE(CMailReportCtrl::SameGroup(col, morning, next));
    }
    // Any other column: equal values only.
    EXPECT_FALSE(CMailReportCtrl::SameGroup(5, morning, evening));
    EXPECT_TRUE(CMailReportCtrl::SameGroup(5, QStringLiteral("a"), QStringLiteral("a")));
    const QString name = CMailReportCtrl::GroupName(7, QStringLiteral("Totale"), evening);
    // The date is expected in the default locale's short form, so the test does not depend on the
    // language of the machine.
    EXPECT_EQ(name, QStringLiteral("Totale: ") + QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat));
    // Neither day, month nor year contains 19, so finding it would mean that the hour got into the
    // name.
    EXPECT_FALSE(name.contains(QStringLiteral("19")));
    // A column without dates is named by the value alone, without the caption in front.
    EXPECT_EQ(CMailReportCtrl::GroupName(5, QStringLiteral("Q"), QStringLiteral("x")), QStringLiteral("x"));
}

// The rows of the production bills' entries: each the first row whose
// column holds a value, from row 15 on.
QList<int> entryRows(const qv::PrintGrid &g, int col)
{
    // Row 15 is the first entry row of the first page. Any text counts, a later page's header
    // included, so the column asked for must be one that the headers leave empty. The rows come in
    // ascending order, and a grid without rows gives an empty list.
    QList<int> rows;
    for (int r = 15; r <= g.rowCount(); ++r)
        if (!g.text(r, col).isEmpty())
            rows << r;
    return rows;
}

// A panel page is 32 rows high and holds 18 entries, rows 15 to 32. The 19th goes to the same
// place one page down, 15 + 32 = 47, and the header is repeated with it: the date of row 2 stands
// again in row 34.
TEST(ProductionBillsTest, NineteenPanelsPutTheLastUnderASecondHeader)
{
    qv::PrintGrid g;
    qv::bills::BillHeader h;
    h.date = QStringLiteral("05-03-2026");
    QList<qv::bills::PanelEntry> panels(19);
    for (qv::bills::PanelEntry &p : panels) {
        p.s1 = 900;
        p.s2 = 600;
        p.count = 2;
    }
    qv::bills::FillPanelBill(g, h, panels, 1);
    EXPECT_EQ(g.text(2, 3), h.date);
    EXPECT_EQ(g.text(34, 3), h.date);
    EXPECT_EQ(g.text(32, 7), QStringLiteral("2"));
    EXPECT_EQ(g.text(47, 7), QStringLiteral("2"));
    // Row 33 already belongs to the second page's header area, so no entry may run on into it.
    EXPECT_TRUE(g.text(33, 7).isEmpty());
    EXPECT_EQ(g.text(47, 9), QStringLiteral("900"));
}

TEST(ProductionBillsTest, ThePanelHeaderAndTheSheetSizesOfEachPanel)
{
    qv::PrintGrid g;
    qv::bills::BillHeader h;
    h.panelThickness = 50;
    h.profile = 20;
    h.outerSkin = QStringLiteral("%1 8/10").arg(qv::bills::PanelSkinName(1, false));
    h.innerSkin = QStringLiteral("%1 6/10").arg(qv::bills::PanelSkinName(3, true));
    h.insulation = QStringLiteral("POLIURETANO");
    h.customer = QStringLiteral("Clima");
    // The four corrections are added in the order outer first size, outer second size, inner
    // first, inner second. For the panel of 900 by 600 they give 912.5 and 597, then 907 and
    // 600.25, which is printed as 600.3.
    qv::bills::PanelCorrections k{12.5, -3, 7, 0.25};
    qv::bills::FillPanelBill(g, h, {{900, 600, 3, true}, {450.25, 1200, 1, false}}, 1, k);
    EXPECT_EQ(g.text(4, 8), QStringLiteral("50"));
    EXPECT_EQ(g.text(3, 8), QStringLiteral("20"));
    EXPECT_EQ(g.text(5, 8), QStringLiteral("ZINCATO 8/10"));
    EXPECT_EQ(g.text(6, 8), QStringLiteral("INOX 6/10"));
    EXPECT_EQ(g.text(7, 8), QStringLiteral("POLIURETANO"));
    EXPECT_EQ(g.text(5, 3), QStringLiteral("Clima"));
    // Outer sheet in B and C, inner in E and F, each with at most 1 decimal.
    EXPECT_EQ(g.text(15, 2), QStringLiteral("912.5"));
    EXPECT_EQ(g.text(15, 3), QStringLiteral("597"));
    EXPECT_EQ(g.text(15, 5), QStringLiteral("907"));
    EXPECT_EQ(g.text(15, 6), QStringLiteral("600.3"));
    EXPECT_EQ(g.text(15, 8), QStringLiteral("PORTA"));
    EXPECT_TRUE(g.text(16, 8).isEmpty());
    // Column 9 shows the panel's own first size without a correction, rounded half up like the
    // sheets: 450.25 becomes 450.3.
    EXPECT_EQ(g.text(16, 9), QStringLiteral("450.3"));
    EXPECT_EQ(g.text(16, 7), QStringLiteral("1"));
    // The skin names: code 5 has an outer name only, 6 and 7 none.
    EXPECT_EQ(qv::bills::PanelSkinName(5, false), QStringLiteral("ZINCATO VERNICIATO"));
    EXPECT_TRUE(qv::bills::PanelSkinName(5, true).isEmpty());
    EXPECT_TRUE(qv::bills::PanelSkinName(6, false).isEmpty());
    // Sheet materials have a name list of their own: code 3 is "INOX304" here but "INOX" as a
    // panel skin.
    EXPECT_EQ(qv::bills::SheetMaterialName(3), QStringLiteral("INOX304"));
}

// Profile entries start at row 13 and a page is 32 rows high, so entry 18 stands in row 30 and
// entry 19 in row 13 + 32 = 45. The shift to the right goes by the profile's number, not by the
// page, and so begins in the middle of page 2.
TEST(ProductionBillsTest, ProfilesTakeEighteenRowsAPageAndMoveRightFromTheTwentySecond)
{
    // The first three profiles have the codes 1, 3 and 5, one for each name checked below. The
    // quantity is the profile's number counted from 1, so column 4 shows which profile landed in a
    // row.
    QList<qv::bills::ProfileEntry> profiles;
    for (int i = 0; i < 23; ++i)
        profiles.append({i == 0 ? 1 : i == 1 ? 3 : 5, QStringLiteral("C%1").arg(i), i + 1, 1000.0 + i + 0.25});
    qv::PrintGrid g;
    qv::bills::BillHeader h;
    h.date = QStringLiteral("05-03-2026");
    h.model = QStringLiteral("BRM-060");
    qv::bills::FillProfileBill(g, h, profiles);
    EXPECT_EQ(g.text(13, 1), QStringLiteral("Profilo"));
    // Although each entry is given a name, only the second one, "Omega", prints it in column 2.
    EXPECT_TRUE(g.text(13, 2).isEmpty());
    EXPECT_EQ(g.text(14, 1), QStringLiteral("Omega"));
    EXPECT_EQ(g.text(14, 2), QStringLiteral("C1"));
    EXPECT_EQ(g.text(15, 1), QStringLiteral("NN"));
    EXPECT_TRUE(g.text(15, 2).isEmpty());
    EXPECT_EQ(g.text(13, 3), QStringLiteral("Alluminio"));
    EXPECT_EQ(g.text(13, 4), QStringLiteral("1"));
    EXPECT_EQ(g.text(13, 5), QStringLiteral("1000.3"));
    // The 18th row ends page 1; the 19th opens page 2 under its header.
    EXPECT_EQ(g.text(30, 4), QStringLiteral("18"));
    EXPECT_EQ(g.text(34, 3), h.date);
    EXPECT_EQ(g.text(36, 9), h.model);
    EXPECT_EQ(g.text(45, 4), QStringLiteral("19"));
    // From the 22nd profile on the cells stand six columns further right.
    EXPECT_EQ(g.text(47, 4), QStringLiteral("21"));
    EXPECT_TRUE(g.text(48, 4).isEmpty());
    // The 22nd quantity moves from column 4 to 10 and the type name from column 1 to 7, while the
    // rows go on without a gap.
    EXPECT_EQ(g.text(48, 10), QStringLiteral("22"));
    EXPECT_EQ(g.text(48, 7), QStringLiteral("NN"));
    EXPECT_EQ(g.text(49, 10), QStringLiteral("23"));
}

TEST(ProductionBillsTest, PictureListsNameFilesOfThePicturesFolderOrTheInstallation)
{
    // The folder is a stored setting that other tests may read. It is put back right after the
    // call and before the first assertion, because a failing ASSERT leaves the test at once and
    // would skip the restoring.
    const QString kept = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), QStringLiteral("/pictures/"));
    const QStringList files = qv::bills::PictureFiles(QStringLiteral("a.png; b.png;;.\\bmp\\c.png"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), kept);
    // The list is split at semicolons, blanks are cut and the empty entry between ";;" is dropped,
    // so three names remain. A name starting with ".\" is taken relative to the installation, with
    // its backslashes turned round.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files.at(0), QStringLiteral("/pictures/a.png"));
    EXPECT_EQ(files.at(1), QStringLiteral("/pictures/b.png"));
    EXPECT_EQ(files.at(2), qv::dataRoot() + QStringLiteral("/bmp/c.png"));
    EXPECT_TRUE(qv::bills::PictureFiles(QString()).isEmpty());
    // The kinds' layouts and output names; another kind has none.
    EXPECT_EQ(qv::bills::BillLayoutName(5), QStringLiteral("basamento.json"));
    // The output name is a pattern with two places, filled with the user and then the unit.
    EXPECT_EQ(qv::bills::BillOutputFormat(6).arg(QStringLiteral("User"), QStringLiteral("UTA")), QStringLiteral("COPUser-UTA.xlsx"));
    EXPECT_TRUE(qv::bills::BillLayoutName(7).isEmpty());
    EXPECT_TRUE(qv::bills::BillOutputFormat(0).isEmpty());
}

// The grid written over a layout: plain numbers as numbers, other texts as
// texts, the grid's bold; a picture 5 pt into its cell, a missing one and
// one that is no picture named.
TEST(ProductionBillsTest, TheGridIsWrittenOverItsLayoutWithItsPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qv::PrintGrid g;
    // The grid counts rows and columns from 1 and the layout's cells from 0: the grid's (15, 1) is
    // A15, and the layout's (1, 0) is A2.
    g.setColCount(12);
    g.setRowCount(16);
    g.setText(15, 1, QStringLiteral("12.5"));
    // This text would parse as a number, yet it has to stay a text: a code of that form must not
    // turn into 100000 in the workbook.
    g.setText(15, 4, QStringLiteral("1E5"));
    g.setText(15, 2, QStringLiteral("-3"));
    g.setText(16, 6, QStringLiteral("Totale"));
    g.cellRef(16, 6).bold = true;
    qv::SheetLayout layout;
    layout.name = QStringLiteral("Bill");
    layout.cells.append({1, 0, QStringLiteral("TITLE"), true});
    const QString picture = qv::test::sourceDir() + QStringLiteral("/data/bmp/BASANG.png");
    const QString missing = dir.filePath(QStringLiteral("none.png"));
    const QString file = dir.filePath(QStringLiteral("bill.xlsx"));
    QString error;
    QStringList notFound;
    // A drawing the writer cannot place as a picture is named as well.
    const QString drawing = qv::test::sourceDir() + QStringLiteral("/data/bmp/Apre.svg");
    // Pictures that cannot be placed do not make the write fail. They are reported in the list, in
    // the order they were given, and the workbook is written without them.
    ASSERT_TRUE(qv::bills::WriteGridWorkbook(g, file, &error, &layout,
                                             {{15, 11, picture}, {15, 12, missing}, {16, 11, drawing}}, &notFound))
        << error.toStdString();
    ASSERT_EQ(notFound.size(), 2);
    EXPECT_EQ(notFound.at(0), QStringLiteral("File %1 not found!").arg(missing));
    EXPECT_TRUE(notFound.at(1).startsWith(drawing + QStringLiteral(": "))) << notFound.at(1).toStdString();
    QProcess py;
    // The file is read back by a separate library, so an error shared by writing and reading
    // cannot hide. The script needs openpyxl. It takes the picture's anchor straight from the
    // drawing's XML, where column 10 and row 14 count from 0 and mean the grid's (15, 11). The
    // offset is 5 pt, 6.67 pixels at 96 dpi, rounded to 7 pixels of 9525 units: 66675.
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, zipfile, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(ws.title, ws["A2"].value, ws["A15"].value, type(ws["A15"].value).__name__, ws["B15"].value,
      type(ws["D15"].value).__name__, ws["D15"].value, ws["F16"].font.b)
d = zipfile.ZipFile(sys.argv[1]).read("xl/drawings/drawing1.xml").decode()
print(d.count("<xdr:pic>"), "<xdr:col>10</xdr:col><xdr:colOff>66675</xdr:colOff><xdr:row>14</xdr:row>" in d)
)PY"), file});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("Bill TITLE 12.5 float -3 str 1E5 True"));
    // One picture only: the missing file and the drawing have left no anchor behind.
    EXPECT_EQ(lines.at(1), QStringLiteral("1 True"));
}

// A sheet-metal page has 17 rows with two part slots, rows 15 and 16, and the total of a thickness
// goes into row 17. A new thickness starts a new page even when a slot is still free.
TEST(ProductionBillsTest, SheetPartsOfAnotherThicknessStartAPage)
{
    const auto part = [](double t) {
        qv::bills::SheetPart p;
        p.material = 1;
        p.thickness = t;
        p.count = 1;
        p.weight = 2.5;
        p.code = QStringLiteral("L%1").arg(t);
        return p;
    };
    // The thickest part is given first, so the expected rows hold only if the bill sorts the parts
    // itself.
    QList<qv::bills::SheetPart> parts{part(1.5), part(1), part(1)};
    qv::PrintGrid g;
    // When the bill is filled the result is the number of parts, 3. With the last argument true it
    // is the number of pages, 2, and the grid is left untouched.
    EXPECT_EQ(qv::bills::FillSheetMetalBill(g, {}, parts, 2, false), 3);
    // Sorted by thickness: 1, 1, then 1.5 on the second page.
    EXPECT_EQ(g.text(15, 4), QStringLiteral("L1"));
    EXPECT_EQ(g.text(16, 4), QStringLiteral("L1"));
    EXPECT_EQ(g.text(32, 4), QStringLiteral("L1.5"));
    // The fourth argument multiplies the quantities and weights: one piece becomes 2, and two
    // parts of 2.5 kg come to 2 * 2 * 2.5 = 10.00. The single part of 1.5 gives 5.00 on the second
    // page. The thickness is printed in tenths, 1.5 as 15/10.
    EXPECT_EQ(g.text(15, 1), QStringLiteral("2"));
    EXPECT_EQ(g.text(17, 1), QStringLiteral("Totale 10/10 kg 10.00"));
    EXPECT_EQ(g.text(34, 1), QStringLiteral("Totale 15/10 kg 5.00"));
    EXPECT_EQ(g.text(3, 12), QStringLiteral("ZINCATO"));
    EXPECT_EQ(g.text(21, 12), QStringLiteral("1.50 mm"));
    qv::PrintGrid counted;
    EXPECT_EQ(qv::bills::FillSheetMetalBill(counted, {}, parts, 2, true), 2);
    EXPECT_EQ(counted.rowCount(), 0);
    // After an odd count of one thickness the page's second slot stays empty.
    qv::PrintGrid odd;
    qv::bills::FillSheetMetalBill(odd, {}, {part(1), part(2)}, 1, false);
    EXPECT_TRUE(odd.text(16, 4).isEmpty());
    EXPECT_EQ(odd.text(32, 4), QStringLiteral("L2"));
    qv::PrintGrid none;
    EXPECT_EQ(qv::bills::FillSheetMetalBill(none, {}, {}, 1, false), 0);
}

// Both bills fill a page before opening the next: the base frame's is 17 rows high, so its entries
// step from 15 to 32 and 49; the roof's is 18 rows high, so its fourth element goes to row 33.
TEST(ProductionBillsTest, BaseFrameRecordsTakeTwoAPageAndRoofElementsThree)
{
    QList<qv::bills::BaseRecord> base(5);
    for (int i = 0; i < base.size(); ++i) {
        base[i].count = i == 4 ? 0 : 1;
        base[i].length = 1000;
        base[i].width = 100;
        base[i].weightPerM2 = 10;
        base[i].thickness = 2;
    }
    qv::PrintGrid g;
    EXPECT_EQ(qv::bills::FillBaseFrameBill(g, {}, base, 1, false), 5);
    EXPECT_EQ(entryRows(g, 9), (QList<int>{15, 16, 32, 33, 49}));
    // One record of 1000 by 100 mm is 0.1 m2 and weighs 1 kg at 10 kg per m2. Four of them count
    // and the fifth has a count of 0, hence 4.0, written once on the last page for the three pages
    // together.
    EXPECT_TRUE(g.text(51, 1).endsWith(QStringLiteral("20/10 kg 4.0"))) << g.text(51, 1).toStdString();
    // A count of 0 leaves the quantity empty.
    EXPECT_EQ(g.text(15, 1), QStringLiteral("1"));
    EXPECT_TRUE(g.text(49, 1).isEmpty());
    qv::PrintGrid counted;
    // Counting only, five records at two a page give 3 pages, where filling returned the 5
    // records.
    EXPECT_EQ(qv::bills::FillBaseFrameBill(counted, {}, base, 1, true), 3);
    EXPECT_EQ(counted.rowCount(), 0);

    qv::bills::RoofRecord roof;
    roof.size1 = 1000;
    roof.size2 = 500;
    roof.weightPerM2 = 4;
    roof.thickness = 1;
    // The second figure is the number of pieces, 1 + 1 + 1 + 2 = 5. A piece of 1000 by 500 mm at 4
    // kg per m2 weighs 2 kg, which gives the 10.00 of the total. The third figure is printed as
    // "ID7", the 7 of the first element.
    roof.elements = {{0, 1, 7}, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}};
    qv::PrintGrid r;
    EXPECT_EQ(qv::bills::FillRoofBill(r, {}, {roof}, 1, false), 1);
    EXPECT_EQ(entryRows(r, 4), (QList<int>{15, 16, 17, 33}));
    EXPECT_EQ(r.text(15, 7), QStringLiteral("ID7"));
    EXPECT_EQ(r.text(33, 4), QStringLiteral("Sez. 2"));
    EXPECT_TRUE(r.text(36, 1).endsWith(QStringLiteral("10/10 kg 10.00"))) << r.text(36, 1).toStdString();
}

TEST(WorkbookLayoutTest, ALayoutsPageIsRepeatedBelowItself)
{
    // Row and column come back counted from 0, so B12 is (11, 1) and ZZ is 701. Row 0 does not
    // exist in an address and three letters are beyond the range, so both are refused.
    int row = -1, col = -1;
    EXPECT_TRUE(qv::ParseCellAddress(QStringLiteral("B12"), row, col));
    EXPECT_EQ(row, 11);
    EXPECT_EQ(col, 1);
    EXPECT_TRUE(qv::ParseCellAddress(QStringLiteral("ZZ1"), row, col));
    EXPECT_EQ(col, 701);
    EXPECT_FALSE(qv::ParseCellAddress(QStringLiteral("B0"), row, col));
    EXPECT_FALSE(qv::ParseCellAddress(QStringLiteral("AAA1"), row, col));

    // The sample's sheet-metal layout: a page of 17 rows.
    qv::WorkbookLayout layout;
    QString error;
    ASSERT_TRUE(qv::LoadWorkbookLayout(qv::test::sourceDir() + QStringLiteral("/data/EXCEL/lamierati.json"), layout, &error))
        << error.toStdString();
    ASSERT_EQ(layout.sheets.size(), 1);
    const qv::SheetLayout &page = layout.sheets.first();
    EXPECT_EQ(page.pageRows, 17);
    const qv::SheetLayout three = qv::PrepareRepeatedTemplate(page, 3);
    ASSERT_EQ(three.cells.size(), 3 * page.cells.size());
    ASSERT_EQ(three.merges.size(), 3 * page.merges.size());
    const qv::LayoutCell &first = page.cells.first();
    // The cells are copied page after page: the index 2 * size is the first cell of the third
    // page, two pages of 17 rows further down.
    EXPECT_EQ(three.cells.at(2 * page.cells.size()).row, first.row + 34);
    EXPECT_EQ(three.cells.at(2 * page.cells.size()).text, first.text);
    // The merge at index 1 is the second page's copy of the first merge, so it lies 17 rows lower.
    EXPECT_EQ(three.merges.at(1).at(0), page.merges.at(0).at(0) + 17);
    // One page, or no page block, is the layout itself.
    EXPECT_EQ(qv::PrepareRepeatedTemplate(page, 1).cells.size(), page.cells.size());
    // This load comes last because page refers into layout, which the call may change.
    EXPECT_FALSE(qv::LoadWorkbookLayout(QStringLiteral("/nonexistent/layout.json"), layout, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Excel source file not found"))) << error.toStdString();
}

// Every workbook layout of the installation reads, with the page block its
// bill repeats (the bills' pages: panels and profiles 32 rows, sheet metal and
// base frame 17, roof 18).
TEST(WorkbookLayoutTest, TheInstallationsLayoutsReadWithTheirPages)
{
    // A pageRows of 0 stands for a layout without a repeated block, so the check on the cells'
    // rows is left out for it.
    struct Case {
        const char *file;
        int sheets, pageRows;
    };
    const Case cases[] = {{"inputDBase.json", 1, 0}, {"inputTime.json", 1, 0}, {"input.json", 1, 32},
                          {"profili.json", 1, 32},   {"riepilogoEco.json", 1, 0}, {"lamierati.json", 1, 17},
                          {"basamento.json", 1, 17}, {"copertura.json", 1, 18},  {"CostiSerrande.json", 6, 0}};
    for (const Case &c : cases) {
        // Names the layout in any failure below, as the same checks run for each file.
        SCOPED_TRACE(c.file);
        qv::WorkbookLayout layout;
        QString error;
        ASSERT_TRUE(qv::LoadWorkbookLayout(qv::test::sourceDir() + QStringLiteral("/data/EXCEL/") + QLatin1String(c.file), layout, &error))
            << error.toStdString();
        ASSERT_EQ(layout.sheets.size(), c.sheets);
        EXPECT_EQ(layout.sheets.first().pageRows, c.pageRows);
        EXPECT_FALSE(layout.sheets.first().name.isEmpty());
        // A page's fixed texts lie within its page.
        if (c.pageRows > 0)
            for (const qv::LayoutCell &cell : layout.sheets.first().cells)
                EXPECT_LT(cell.row, c.pageRows) << cell.text.toStdString();
    }
    // The kinds' layouts are the installation's.
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_TRUE(QFile::exists(qv::test::sourceDir() + QStringLiteral("/data/EXCEL/") + qv::bills::BillLayoutName(kind))) << kind;
    // The production bills' grid template: sixteen columns, no fixed cell.
    qv::PrintGrid grid;
    ASSERT_TRUE(grid.load(qv::test::sourceDir() + QStringLiteral("/data/rpt/pannelli.json")));
    EXPECT_EQ(grid.colCount(), 16);
    EXPECT_EQ(grid.rowCount(), 0);
}

} // namespace
