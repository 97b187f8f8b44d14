// The solid-model generator's frame: the feature origin of a sheet-metal
// development, the part file copy, and the per-module wrappers' module
// designation and their index check.

#include "support/Recording3D.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Wraps a plain list of development measures in the record the generator expects; the other fields
// keep their defaults.
CQuotaLamiera sheet(QList<double> values)
{
    CQuotaLamiera q;
    q.valori = values;
    return q;
}

TEST(Integrator3D, SheetFeatureOriginFollowsTheDevelopmentTypeAndTheEdgeKind)
{
    // The measures differ from one another, so a wrong index gives a wrong origin. Twenty entries
    // are enough for the edge kinds in the table.
    QList<double> q(20, 0.0);
    q[0] = 1000;
    q[1] = 500;
    q[2] = 80;
    q[3] = 0;
    q[6] = 30;
    q[15] = 10;
    // With thickness 1.5, type 0 gives x = 80 - 1.5 = 78.5 and y = -(500 - 10) = -490. Type 1 adds
    // q0, so x = 1078.5, and y = 20 - 1.5 = 18.5. The unknown pair 9/9 returns a and b unchanged.
    struct Case {
        qint16 type, edge;
        double a, b, x, y;
    } cases[] = {
        {4, -1, 100, 50, 600, 50},          // q0 x 0.5
        {0, 0, 0, 0, 80 - 1.5, -(500 - 10)}, // q2 counts, q3 does not; f = q1 less q15
        {1, 1, 0, 20, 1000 + 80 - 1.5, 20 - 1.5},
        {1, 1, 0, 0, 1000 + 80 - 1.5, 0},   // b not above 0: f = 0
        {9, 9, 7, 8, 7, 8},
    };
    for (const Case &c : cases) {
        // Filled with -1 so that the zero expected in the third coordinate proves the function
        // writes it.
        double o[3] = {-1, -1, -1};
        ASSERT_TRUE(C3DIntegrator::GetSheetFeatureOrigin(c.a, c.b, c.type, c.edge, 1.5, sheet(q), o))
            << c.type << "/" << c.edge;
        EXPECT_DOUBLE_EQ(o[0], c.x) << c.type << "/" << c.edge;
        EXPECT_DOUBLE_EQ(o[1], c.y) << c.type << "/" << c.edge;
        EXPECT_EQ(o[2], 0.0);
    }
    // Too short a list for the edge kind: no origin.
    double o[3];
    EXPECT_FALSE(C3DIntegrator::GetSheetFeatureOrigin(0, 0, 4, 3, 1.5, sheet({1000, 2, 3, 4, 5, 6, 7, 8}), o));
    // The same eight values are enough for edge kind 1, so the refusal above depends on the edge
    // kind and not on the list alone. Here x = 1000 x 0.5 + 0 = 500.
    EXPECT_TRUE(C3DIntegrator::GetSheetFeatureOrigin(0, 0, 4, 1, 1.5, sheet({1000, 2, 3, 4, 5, 6, 7, 8}), o));
    EXPECT_EQ(o[0], 500.0);
}

// The results checked are 16 for an empty path, 18 for a missing source, 12 for a target kept as
// it was, and 0 for a finished copy.
TEST(Integrator3D, CopyPartFileReusesAnExistingTargetUnlessOverwriting)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/integrator3d-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    qv::test::Recording3D g;
    const QString source = dir.filePath(QStringLiteral("source.step"));
    // The folder "out" does not exist yet, so a successful copy also shows that the target's
    // folder gets created.
    const QString target = dir.filePath(QStringLiteral("out/target.step"));
    QFile s(source);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("one");
    s.close();
    EXPECT_EQ(g.CopyPartFile(QString(), target, false), 16);
    EXPECT_EQ(g.CopyPartFile(source, QString(), true), 16);
    EXPECT_EQ(g.CopyPartFile(dir.filePath(QStringLiteral("missing")), target, false), 18);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(g.CopyPartFile(source, target, false), 0);
    EXPECT_TRUE(QFile::exists(target));
    // Opening with WriteOnly truncates the file, so the source now holds "two" alone and the
    // target's content tells which version was copied.
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("two");
    s.close();
    EXPECT_EQ(g.CopyPartFile(source, target, false), 12);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("one"));
    // Closed before the overwrite and opened again afterwards, so the second read starts at the
    // beginning of the new content.
    t.close();
    EXPECT_EQ(g.CopyPartFile(source, target, true), 0);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("two"));
}

TEST(Integrator3D, WrappersNameTheModuleAndRefuseAnIndexOutsideTheRecords)
{
    qv::test::Recording3D g;
    // Two records make 0 and 1 the valid indices; index 1 then tells a module number (2) from a
    // plain index (1) in the recorded calls.
    g.m_moduli.append(MyModule(0, 0, 0, 1000, 900, 1200, 40, 40, 40, CModuleInfo::Defaults()));
    g.m_moduli.append(MyModule(1040, 0, 0, 1000, 900, 1200, 40, 40, 40, CModuleInfo::Defaults()));
    // The component builders of the first group get the module number, the
    // others the index.
    EXPECT_EQ(g.BuildCoilForModule(1, info3DBatteria()), 0);
    EXPECT_EQ(g.BuildSeparatorForModule(1, info3DSeparatore()), 0);
    EXPECT_EQ(g.BuildDamperForModule(1, info3DSerranda(), 7, 0, 0), 0);
    EXPECT_EQ(g.BuildFanForModule(1, info3DVentilatore()), 0);
    EXPECT_EQ(g.BuildJointForModule(1, info3DGiunto()), 0);
    ASSERT_EQ(g.calls.size(), 5);
    EXPECT_EQ(g.calls.at(0).module, 2);
    EXPECT_EQ(g.calls.at(1).module, 2);
    EXPECT_EQ(g.calls.at(2).module, 2);
    EXPECT_EQ(g.calls.at(3).module, 1);
    EXPECT_EQ(g.calls.at(4).module, 1);
    EXPECT_EQ(g.Failure(), 0);
    EXPECT_TRUE(g.m_bRunning);
    // An index outside the records: "Err 40", no builder call, the build stops.
    EXPECT_EQ(g.BuildCoilForModule(2, info3DBatteria()), 40);
    // The build has already stopped here, yet the index check still answers 40 and adds a second
    // message.
    EXPECT_EQ(g.BuildFanForModule(-1, info3DVentilatore()), 40);
    EXPECT_EQ(g.calls.size(), 5);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(g.messages, (QStringList{QStringLiteral("Err 40"), QStringLiteral("Err 40")}));
    EXPECT_EQ(g.Failure(), 40);
    EXPECT_FALSE(g.m_bRunning);
}

TEST(Integrator3D, TheProfileSetDefaultsNameTheModuleFolder)
{
    CModuleInfo d = CModuleInfo::Defaults();
    EXPECT_EQ(d.profiloTelaio, QStringLiteral("P140-2500"));
    EXPECT_EQ(d.angolo, QStringLiteral("AC430-2500"));
    EXPECT_EQ(d.nomeModulo, QStringLiteral("modulo"));
    EXPECT_EQ(d.tolleranzaL, 60.0);
    // The folder name ends in this number, so changing it after the defaults are set must show in
    // ModuleFolder.
    d.numeroCartella = 25;
    EXPECT_EQ(d.ModuleFolder(), QStringLiteral("modulo40-25"));
    profili3DInfo r;
    // The name is longer than a part name may be: after the append and the copy, 19 of its 30
    // characters remain. Longer names that differ only after the 19th character would become
    // equal.
    r.nomeParte = QString(30, QLatin1Char('x'));
    d.profili.append(r);
    CModuleInfo copy = d;
    ASSERT_EQ(copy.profili.size(), 1);
    EXPECT_EQ(copy.profili.first().nomeParte.size(), 19);
}

} // namespace
