// A section's report page: its template loaded from the report folder (the
// EXTRARPT copy first), the markers replaced by the section's values, rows of
// empty "/n" values dropped, columns packed, and the page appended to the
// printout.

#include "KindsFixture.h"
#include "platform/Settings.h"
#include "sections/framework/Printout.h"
#include "sections/other/Ispezione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kindstest;

namespace {

// The printout as a section sees it: what it was handed.
struct Collect : qv::Printout {
    void AppendGrid(const qv::PrintGrid &source, bool breakIfNoFit, int, bool, int) override
    {
        grids.append(source);
        breaks.append(breakIfNoFit);
    }
    int &RowsOnPage() override { return rows; }
    QList<qv::PrintGrid> grids;
    QList<bool> breaks;
    int rows = 0;
};

struct ReportPageTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("EXTRARPT"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), m_dir.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
        KindsTest::TearDown();
    }
    void write(const QString &name, const QByteArray &json)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    CIspezione *section()
    {
        CIspezione *s = add<CIspezione>(26);
        renumber();
        return s;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReportPageTest, MarkersRowsAndPacking)
{
    CIspezione *s = section();
    ASSERT_NE(s, nullptr);
    s->SetValAccessorio(163, 420); // no lamp: report value 2 is a blank
    s->SetNumero(7);
    // Rows: 1 title; 2 "/n" with a blank value (dropped: "/v" values are
    // trimmed); 3 "/n" with the description of an accessory the section does
    // not hold (kept: "/d" values are not, and it prints the missing text mark);
    // 4 a "/v" without "/n" (kept); 5 only "/n" (dropped); 6-10 a packed column.
    write(QStringLiteral("Ispezione.json"), R"({"columns":[40,200],"rows":[
        {"cells":["/d0","/t"]},
        {"cells":["","/n/v2"]},
        {"cells":["","/n/d5"]},
        {"cells":["","/v2"]},
        {"cells":["/n",""]},
        {"cells":["","/i/v2"]},
        {"cells":["","/v4"]},
        {"cells":["",""]},
        {"cells":["","/v80000"]},
        {"cells":["","/e/v2"]}]})");
    ASSERT_TRUE(s->LoadReportTemplate(0, 0));
    s->FillReportGrid(nullptr, 0);
    const qv::PrintGrid &g = s->m_grigliaReport;
    ASSERT_EQ(g.rowCount(), 8);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("7"));
    EXPECT_EQ(g.text(1, 2), PrintLanguage().GetText(10430));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("#Err 02"));
    EXPECT_EQ(g.text(3, 2), QStringLiteral(" "));
    // Packed: the door text moves up to the "/i" row, the pressure drop next.
    QString door;
    s->GetReportVar(4, door);
    EXPECT_NE(door.trimmed(), QString());
    EXPECT_EQ(g.text(4, 2), door);
    EXPECT_EQ(g.text(5, 2), QString::asprintf("%.1f", s->GetPerditaCarico(0)));
    EXPECT_EQ(g.text(6, 2), QString());
    EXPECT_EQ(g.text(7, 2), QStringLiteral(" "));
    EXPECT_EQ(g.text(8, 2), QStringLiteral(" "));

    Collect out;
    out.rows = 3;
    s->AddReportPage(&out);
    ASSERT_EQ(out.grids.size(), 1);
    EXPECT_EQ(out.grids.at(0).rowCount(), 8);
    EXPECT_TRUE(out.breaks.at(0)); // CHECKPAGEBREAK is not 1 in the sample
    EXPECT_EQ(out.rows, 3 + s->GetReportRows());
}

TEST_F(ReportPageTest, TheExtraFolderWinsAndAMissingTemplatePrintsNothing)
{
    CIspezione *s = section();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->LoadReportTemplate(0, 0)); // no template at all
    Collect out;
    s->AddReportPage(&out);
    EXPECT_TRUE(out.grids.isEmpty());

    write(QStringLiteral("Ispezione.json"), R"({"columns":[40],"rows":[{"cells":["plain"]}]})");
    write(QStringLiteral("EXTRARPT/Ispezione.json"), R"({"columns":[40],"rows":[{"cells":["extra"]}]})");
    ASSERT_TRUE(s->LoadReportTemplate(0, 0));
    EXPECT_EQ(s->m_grigliaReport.text(1, 1), QStringLiteral("extra"));
    // A name that is not a plain file name is never looked up.
    s->m_strTemplate = QStringLiteral("../Ispezione.ogl");
    EXPECT_FALSE(s->LoadReportTemplate(0, 0));
}
