// Drawing scripts of the sections on the gymnasium unit 2026-3: the
// installation's SCRIPT/ files drawn line by line with the section's
// formula words, through the section's own script operation.

#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "cad/CadModel.h"
#include "sections/framework/BaseSect.h"

#include <QDir>

namespace {

using namespace qv::cad;

class SectionScriptTest : public qv::test::GymnasiumTest {
protected:
    // The lines the section's script operation draws for a script text
    // (none written: the part names a file that is not there).
    QList<QList<double>> drawn(const QString &script, const QString &name = QStringLiteral("TEST.SCR"))
    {
        const QString folder = QDir(m_inst->root()).filePath(QStringLiteral("SCRIPT"));
        QDir().mkpath(folder);
        if (!script.isNull()) {
            QFile f(QDir(folder).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(script.toUtf8());
        }
        CQuotaLamiera part;
        part.testi39[1] = name;
        Graphics g;
        unit().GetSezione(0)->DrawScript(nullptr, &g, part);
        QList<QList<double>> out;
        for (const GraphicPtr &l : g.list()) {
            const Vertex &a = l->vertices()[0], &b = l->vertices()[1];
            out << QList<double>{a.x, a.y, a.z, b.x, b.y, b.z};
        }
        return out;
    }
};

TEST_F(SectionScriptTest, LinesCornersExtraLineAndMissingFiles)
{
    openGymnasium();
    const double B = unit().GetBaseAt(99), A = unit().GetAltezzaAt(99);
    ASSERT_GT(B, 0);
    ASSERT_GT(A, 0);
    struct Case {
        const char *script;
        QList<QList<double>> lines;
    };
    const Case cases[] = {
        {"LINETO(100,0,0,0)\n", {{0, 0, 0, 100, 0, 0}}},
        {"LINE(0,0,0,@BASE@,0,0,0)\nLINETO(0,@ALT@,0,0)\n", {{0, 0, 0, B, 0, 0}, {B, 0, 0, B, A, 0}}},
        // The extra value adds the fixed line; a line with neither command
        // is skipped; an empty line ends the script.
        {"LINE(1,2,3,4,5,6,1)\nREM nothing\nLINETO(10,0,0,0)\n\nLINETO(5,5,5,0)\n",
         {{1, 2, 3, 4, 5, 6}, {0, 100, 0, 500, 100, 0}, {4, 5, 6, 14, 5, 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(drawn(QString::fromLatin1(c.script)), c.lines);
    }
    // The installation's own corner script.
    EXPECT_EQ(drawn(QString(), QStringLiteral("ANGOLO.SCR")).size(), 0); // not in the test's installation
    QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/SCRIPT/ANGOLO.SCR"),
                QDir(m_inst->root()).filePath(QStringLiteral("SCRIPT/ANGOLO.SCR")));
    EXPECT_EQ(drawn(QString(), QStringLiteral("ANGOLO.SCR")),
              (QList<QList<double>>{{0, 0, 0, B, 0, 0}, {B, 0, 0, B, A, 0}}));
    // A missing file draws nothing and says nothing.
    EXPECT_TRUE(drawn(QString(), QStringLiteral("MISSING.SCR")).isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

} // namespace
