// The evaporative pack program's engine and the program itself: the
// efficiency of the Dowdy-Karabash pack, the outlet on the inlet's enthalpy
// line, the water balance, the eliminator above 2.5 m/s and the error codes;
// the program reads its input file and writes its output file.

#include "PackEngine.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

fisair::Catalogue sampleCatalogue()
{
    fisair::Catalogue c;
    EXPECT_TRUE(fisair::ReadCatalogue((qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/fisaircalcdb.fsd")).toStdString(), c));
    return c;
}

fisair::Input pra030()
{
    fisair::Input in;
    in.model = "HEF2E";
    in.depth = 100;
    in.branchWidth = 800;
    in.branchHeight = 550;
    in.tempIn = 30.0;
    in.rhIn = 30.0;
    in.airFlow = 3000.0;
    return in;
}

TEST(PackEngineTest, OutletLiesOnTheInletEnthalpyAtTheSaturationEfficiency)
{
    const fisair::Catalogue c = sampleCatalogue();
    ASSERT_EQ(c.size(), 6u);
    const fisair::Result r = fisair::Calculate(pra030(), c);
    ASSERT_EQ(r.errorCode, 0);
    EXPECT_GT(r.efficiency, 0.5);
    EXPECT_LT(r.efficiency, 0.8);
    EXPECT_NEAR(r.efficiency, 1.0 - std::exp(-r.ntu), 1e-12);
    EXPECT_NEAR(r.tempOut, 30.0 - r.efficiency * (30.0 - r.tempWetBulb), 1e-9);
    const double p = fisair::BarometricPressure(0.0);
    EXPECT_NEAR(fisair::Enthalpy(r.tempOut, r.xOut), fisair::Enthalpy(30.0, fisair::HumidityRatio(30.0, 30.0, p)), 1e-9);
    EXPECT_GT(r.rhOut, 30.0);
    EXPECT_LT(r.rhOut, 100.0);
    // Water: the dry air's humidity gain, l/min.
    EXPECT_NEAR(r.evaporated, r.dryAirFlow * (r.xOut - r.xIn) * 60.0, 1e-12);
    EXPECT_NEAR(r.totalWater, r.evaporated + r.bleedOff, 1e-12);
    // PRA-030: 700 x 400 mm of pack at about 3 m/s takes the eliminator.
    EXPECT_EQ(r.packWidth, 700);
    EXPECT_EQ(r.packHeight, 400);
    EXPECT_NEAR(r.faceVelocity, 3000.0 / 3600.0 / 0.28, 1e-9);
    EXPECT_TRUE(r.eliminator);
    EXPECT_GT(r.eliminatorDrop, 0.0);
    EXPECT_GT(r.totalPrice, r.packPrice);
    EXPECT_EQ(r.productCode, "HEF2E-100-700x400-DE");
}

TEST(PackEngineTest, DeeperPacksAndSlowerAirSaturateMore)
{
    const fisair::Catalogue c = sampleCatalogue();
    fisair::Input in = pra030();
    double last = 0.0;
    for (int depth : {75, 100, 150, 200, 300}) {
        in.depth = depth;
        const fisair::Result r = fisair::Calculate(in, c);
        ASSERT_EQ(r.errorCode, 0) << depth;
        EXPECT_GT(r.efficiency, last) << depth;
        last = r.efficiency;
    }
    in.depth = 100;
    in.airFlow = 1500.0;
    const fisair::Result slow = fisair::Calculate(in, c);
    in.airFlow = 3000.0;
    const fisair::Result fast = fisair::Calculate(in, c);
    EXPECT_GT(slow.efficiency, fast.efficiency);
    EXPECT_LT(slow.packDrop, fast.packDrop);
    EXPECT_FALSE(slow.eliminator); // 1.49 m/s
}

TEST(PackEngineTest, InputsItCannotTakeAnswerAnErrorCode)
{
    const fisair::Catalogue c = sampleCatalogue();
    const struct {
        const char *what;
        std::function<void(fisair::Input &)> change;
        int code;
    } cases[] = {
        {"no flow", [](fisair::Input &in) { in.airFlow = 0.0; }, 101},
        {"NaN flow", [](fisair::Input &in) { in.airFlow = std::nan(""); }, 101},
        {"over 4.5 m/s", [](fisair::Input &in) { in.airFlow = 5000.0; }, 102},
        {"pack wider than the branch", [](fisair::Input &in) { in.branchWidth = 350; }, 103},
        {"depth not in the catalogue", [](fisair::Input &in) { in.depth = 90; }, 104},
        {"inlet out of range", [](fisair::Input &in) { in.tempIn = 80.0; }, 105},
        {"saturated inlet", [](fisair::Input &in) { in.rhIn = 100.0; }, 105},
        {"another model", [](fisair::Input &in) { in.model = "XYZ"; }, 202},
    };
    for (const auto &k : cases) {
        fisair::Input in = pra030();
        k.change(in);
        EXPECT_EQ(fisair::Calculate(in, c).errorCode, k.code) << k.what;
    }
    EXPECT_EQ(fisair::Calculate(pra030(), {}).errorCode, 201);
}

TEST(PackEngineTest, TheProgramExchangesItsFiles)
{
    const QString folder = qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/");
    QTemporaryDir dir;
    QFile templ(folder + QStringLiteral("FisairDataInEmpty.xml"));
    ASSERT_TRUE(templ.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(templ.readAll());
    const QList<std::pair<QString, QString>> values{{"(V1)", "HEF2E"}, {"(V2)", "100"}, {"(V5)", "800"},  {"(V6)", "550"},
                                                    {"(V7)", "0"},     {"(V8)", "0"},   {"(V9)", "30"},   {"(V11)", "30"},
                                                    {"(V13)", "3000"}};
    for (const auto &[k, v] : values)
        text.replace(k, v);
    for (int n = 29; n >= 1; --n)
        text.replace(QStringLiteral("(V%1)").arg(n), QStringLiteral("0"));
    QFile in(dir.filePath(QStringLiteral("FisairDataIn.xml")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(text.toUtf8());
    in.close();
    const QString out = dir.filePath(QStringLiteral("FISAIRDATAOUT.xml"));
    QProcess program;
    program.start(folder + QStringLiteral("fisairdllhf"),
                  {folder + QStringLiteral("fisaircalcdb.fsd"), in.fileName(), out, QStringLiteral("CalculateHEF2E")});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(result.readAll());
    // A well-formed document, as xmllint reads it.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), out});
    ASSERT_TRUE(lint.waitForFinished(10000)) << "xmllint did not run";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<ErrorCode>0</ErrorCode>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<ProductCode>HEF2E-100-700x400-DE</ProductCode>"))) << xml.toStdString();
    // An unknown command still answers with an output file.
    program.start(folder + QStringLiteral("fisairdllhf"),
                  {folder + QStringLiteral("fisaircalcdb.fsd"), in.fileName(), out, QStringLiteral("Other")});
    ASSERT_TRUE(program.waitForFinished(10000));
    result.close();
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(result.readAll()).contains(QLatin1String("<ErrorCode>205</ErrorCode>")));
}

} // namespace
