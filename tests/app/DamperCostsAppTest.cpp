// The damper cost workbook on the sample installation: the question first,
// then one workbook of prices and weights for the grid of damper sizes, read
// back with openpyxl.

#include "support/TestSupport.h"
#include "ProgramFixture.h"

#include "bills/DamperCosts.h"
#include "offer/SeparatorPrices.h"
#include "platform/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

namespace {

// Runs the damper cost calculation in the running program with scripted message box answers, then
// compares the workbook it writes with prices worked out again through DamperListPrice. The user
// name and folder settings have to be written before the calculation, because the test looks for a
// file named and placed by them. A later fixture reaches the same workbook through the unit's
// price, where the COSTISERR setting decides whether the question comes up.
class DamperCostsAppTest : public qv::test::RunningProgramTest {
protected:
    QString folder()
    {
        // The output folder can outlive a run, unlike a name chosen fresh each time, so a workbook
        // of an earlier run may still be there.
        const QString out = qv::test::testOutputFolder();
        return out.isEmpty() ? m_inst->root() : out;
    }
    static double price(int h, int w, double *weight)
    {
        int pieces = 1;
        double factor = 1;
        qint16 flag = 0;
        *weight = 0;
        // A negative list price counts as 0, and others are rounded to two decimals, so 123.456
        // gives 123.46. The weight goes back unrounded.
        const Currency p = qv::DamperListPrice(h, w, 0, 0, pieces, *weight, factor, flag);
        return p < Currency() ? 0.0 : std::round(p.toDouble() * 100) / 100;
    }
};

TEST(DamperCostSheets, TheCalculatorSheetFollowsTheWidth)
{
    // The widths sit on both sides of each change of sheet: 1500 is still on sheet 2 and 1550 on
    // sheet 3, 3000 on sheet 3 and 3050 on sheet 4.
    const struct {
        int width, sheet, row;
    } cases[] = {{200, 2, 17}, {1500, 2, 17}, {1550, 3, 18}, {3000, 3, 18}, {3050, 4, 18}, {4000, 4, 18}};
    for (const auto &c : cases) {
        EXPECT_EQ(qv::bills::DamperSheetFor(c.width), c.sheet) << c.width;
        EXPECT_EQ(qv::bills::DamperResultRow(c.sheet), c.row) << c.width;
    }
}

TEST_F(DamperCostsAppTest, TheWorkbookHoldsThePriceAndWeightOfEverySize)
{
    // The installation's workbook layouts with it.
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/EXCEL"), inst.root() + QStringLiteral("/EXCEL")));
    });
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), folder());
    const QString file = folder() + QStringLiteral("/COSTISERR-User.xlsx");
    // Without this, a leftover workbook would fail the check after No and satisfy the one after
    // Yes.
    QFile::remove(file);
    // No writes nothing.
    m_boxes.script(IDNO);
    qv::bills::CalcCostiSerrande(unit(), 0, 0);
    EXPECT_FALSE(QFile::exists(file));
    m_boxes.clear();
    m_boxes.script(IDYES);
    qv::bills::CalcCostiSerrande(unit(), 0, 0);
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    EXPECT_TRUE(boxes().endsWith(QStringLiteral("Fatto!"))) << boxes().toStdString();

    QProcess py;
    // With -c, the first argument after the script is sys.argv[1], here the workbook. The
    // worksheets list counts from 0, so calculator sheet 2 is s[1].
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
s = wb.worksheets
print(json.dumps({"n": len(s), "cells": [s[4]["B3"].value, s[4]["BZ25"].value, s[5]["B3"].value, s[5]["BZ25"].value,
    s[1]["D3"].value, s[1]["E3"].value, s[1]["E17"].value, s[2]["D3"].value, s[3]["E18"].value, s[4].max_column, s[4].max_row]}))
)PY"),
              file});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    EXPECT_EQ(o.value(QStringLiteral("n")).toInt(), 6);
    const QJsonArray c = o.value(QStringLiteral("cells")).toArray();
    double w1 = 0, w2 = 0, w3 = 0;
    // B3 and BZ25 are the corners of the grid. Heights 210 to 2410 in steps of 100 fill 23 rows,
    // and widths 200 to 4000 in steps of 50 fill 77 columns.
    const double first = price(210, 200, &w1);
    const double last = price(2410, 4000, &w2);
    const double sheet2 = price(2410, 1500, &w3);
    EXPECT_GT(first, 0.0);
    EXPECT_DOUBLE_EQ(c.at(0).toDouble(), first);
    EXPECT_DOUBLE_EQ(c.at(1).toDouble(), last);
    EXPECT_DOUBLE_EQ(c.at(2).toDouble(), std::round(w1 * 100) / 100);
    EXPECT_DOUBLE_EQ(c.at(3).toDouble(), std::round(w2 * 100) / 100);
    // The calculators hold the last size of their widths.
    EXPECT_DOUBLE_EQ(c.at(4).toDouble(), 1.5);
    // The calculator cells hold thousandths of the sizes passed to price(): 1500 becomes 1.5 and
    // 2410 becomes 2.41.
    EXPECT_DOUBLE_EQ(c.at(5).toDouble(), 2.41);
    EXPECT_DOUBLE_EQ(c.at(6).toDouble(), sheet2);
    EXPECT_DOUBLE_EQ(c.at(7).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(c.at(8).toDouble(), last);
    // Columns B to BZ, rows 3 to 25.
    EXPECT_EQ(c.at(9).toInt(), 78);
    EXPECT_EQ(c.at(10).toInt(), 25);
}

} // namespace

#include "TemplateUnitFixture.h"

namespace {

// F3 on the damper box of the supply template with COSTISERR 100: the price
// asks for the damper cost workbook and writes it; without the setting it
// asks nothing.
class DamperCostsPriceTest : public qv::test::TemplateUnitTest {};

TEST_F(DamperCostsPriceTest, TheMixingBoxsPriceAsksForTheWorkbook)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19,
                                         [](qv::test::Installation &inst) {
                                             ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/EXCEL"),
                                                                     inst.root() + QStringLiteral("/EXCEL")));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    // The list search compares whole entries, so this must match the full text of the box.
    const QString question = QStringLiteral("Generare i costi e i pesi delle serrande?");
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), m_inst->root());
    const QString file = m_inst->root() + QStringLiteral("/COSTISERR-User.xlsx");
    m_boxes.clear();
    price();
    EXPECT_FALSE(m_boxes.texts().contains(question));
    EXPECT_FALSE(QFile::exists(file));

    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("COSTISERR"), 100);
    m_boxes.clear();
    // Several answers are queued because pricing may raise other boxes too; the check accepts the
    // question at any position.
    for (int i = 0; i < 8; ++i)
        m_boxes.script(IDYES);
    price();
    EXPECT_TRUE(m_boxes.texts().contains(question)) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(file)) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join('|').toStdString();
}

} // namespace
