// The fan graph of GEBHARDT and ZIEHL ABEGG fans in the running program: the
// page's graph button asks the maker's software for the chosen fan's curves
// (GEBHARDT's selection service, ZIEHL ABEGG's library when the fan is
// chosen) and the graph window draws its speed curves, which follow the fan
// affinity laws, with the red duty point on the curve of the working speed.

#include "FanPageFixture.h"

#include "FanLibraries.h"

#include "platform/Settings.h"
#include "sections/fans/FanMakerLibraries.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using qv::test::curvesOf;
using qv::test::dutyPointOf;
using qv::test::FanGraph;
using qv::test::relative;

class ServiceFanGraphsAppTest : public qv::test::FanPageTest {
protected:
    // "Start...", a catalogue line at an airflow, the size listed with the
    // given name (the first one when no name is given).
    void catalogueUnit(int button, int series, const QString &flow, const QString &size = QString())
    {
        // The supply's useful pressure typed: 150 Pa.
        newUnitFromStart(button, qv::test::WizardAnswer().series(series).flow(flow).size(size).beforeSearch(typeSupplyPressure).beforeOk([size](CSelAHUDlgSheet *w) {
            QTableWidget *grid = w->page1()->sizeGrid();
            QStringList listed;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (QTableWidgetItem *item = grid->item(r, c))
                        listed << item->text();
            EXPECT_TRUE(size.isEmpty() || listed.join(QLatin1Char('|')).contains(size)) << listed.join(QLatin1Char('|')).toStdString();
        }));
    }
};

// GEBHARDT on a Pradel unit (a copy whose flag 1 lists the maker), housed and
// plug fans: every chosen row's graph, in the static pressure, holds the
// service's lines of equal speed, each on the fan's curve at its speed, the
// one of the working speed through the duty point; lines of equal static
// efficiency are parabolas through the origin; lines of equal shaft power
// keep their power; sound lines and the two limit lines are drawn.
TEST_F(ServiceFanGraphsAppTest, GebhardtGraphsDrawTheServicesCurvesThroughTheDutyPoint)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
    ASSERT_NO_FATAL_FAILURE(catalogueUnit(1037, 9, QStringLiteral("2000")));
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("RIVARODIV/gebhardt.xml"), models));
    ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Gebhardt));
    ASSERT_EQ(fan->marca, int(CVentMandata::Gebhardt));

    int graphs = 0;
    // Housed fans: a plug fan of this maker has no motor of its own yet, so
    // its section is not calculated and has no graph.
    for (int kind : {146}) {
        SCOPED_TRACE(kind);
        m_boxes.clear();
        page->ComputeButton()->click();
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString();
        // The service reads the density as its request writes it.
        const double rho = std::round(100.0 * airDensity()) / 100.0;
        for (int row = 1; row <= rows; ++row) {
            chooseRow(row);
            ASSERT_EQ(fan->SELPOS, row);
            const std::string name = fan->DATIVENT.codice.trimmed().toStdString();
            SCOPED_TRACE(name);
            const fanengine::Model *model = qv::test::modelNamed(models, name);
            ASSERT_NE(model, nullptr);
            const FanGraph g = graph();
            ASSERT_TRUE(g.opened);
            ++graphs;
            EXPECT_EQ(g.pressureKind, 2);
            const linea *duty = dutyPointOf(g.curves);
            ASSERT_NE(duty, nullptr);
            const double q = duty->points[0].x, p = duty->points[0].y;
            EXPECT_NEAR(q, fan->PORTATA * fan->PERC / 100.0, 1.0);
            EXPECT_EQ(p, double(int(fan->DATIVENT.pTotale - fan->DATIVENT.pDinamica)));
            EXPECT_NEAR(p, fan->PRESSS, 1.0);

            // Lines of equal speed: on the model's curve at their speed.
            const QList<linea> speeds = curvesOf(g.curves, QColor(0, 128, 0), 1);
            EXPECT_GE(speeds.size(), 3);
            bool through = false;
            for (const linea &c : speeds) {
                EXPECT_EQ(c.points.size(), 10);
                EXPECT_TRUE(c.flag2);
                for (const CDPoint &pt : c.points) {
                    EXPECT_GE(pt.y, 0.0);
                    EXPECT_LE(pt.y, 3500.0);
                    const fanengine::Point on = fanengine::AtSpeed(*model, pt.x, c.value1, rho);
                    EXPECT_NEAR(pt.y, on.pStatic, 0.005 * on.pTotal + 1.0) << c.value1 << " rpm at " << pt.x;
                }
                if (std::fabs(c.value1 - fan->DATIVENT.speed) < 1.0) {
                    const fanengine::Point at = fanengine::AtSpeed(*model, q, c.value1, rho);
                    through = relative(at.pStatic, p) < 0.005 && c.value2 <= q && q <= c.value3;
                }
            }
            EXPECT_TRUE(through) << fan->DATIVENT.speed << " rpm";
            // The service's speed records as its bridge gives them: the graph
            // draws exactly those whose ten samples lie within 0 .. 3500 Pa.
            qv::FanMakerLibrary *bridge = qv::FanMakerLibrary::Get(QStringLiteral("proselecta2_ws"));
            ASSERT_NE(bridge, nullptr);
            auto rpm = reinterpret_cast<QvGebhardtGraphFn>(bridge->Entry(QVFAN_GEBHARDT_GRAPH_RPM));
            ASSERT_NE(rpm, nullptr);
            std::vector<float> records(QVFAN_GEBHARDT_GRAPH_VALUES, 0.0f);
            rpm(records.data(), 1);
            QList<double> drawable;
            int given = 0;
            for (int r = 0; r < QVFAN_GEBHARDT_GRAPH_RECORDS; ++r) {
                const float *v = records.data() + 10 * r;
                const double lo = std::max(0.0, double(v[8])), hi = std::min(1e10, double(v[9]));
                if (lo == 0 && hi == 0)
                    continue;
                ++given;
                bool inside = true;
                for (int j = 0; j < 10; ++j) {
                    const double x = lo + j * (hi - lo) / 9.0;
                    double y = 0, xp = 1;
                    for (int c = 1; c <= 7; ++c, xp *= x)
                        y += double(v[c]) * xp;
                    inside = inside && y >= 0 && y <= 3500;
                }
                if (inside)
                    drawable << double(v[0]);
            }
            EXPECT_GE(given, 3);
            QList<double> drawn;
            for (const linea &c : speeds)
                drawn << c.value1;
            EXPECT_EQ(drawn, drawable);
            // Two speed lines scale by the affinity laws: Q ~ n, p ~ n^2.
            if (speeds.size() >= 2) {
                const linea &a = speeds.first(), &b = speeds.last();
                const double ratio = b.value1 / a.value1;
                EXPECT_LT(relative(b.value2, a.value2 * ratio), 0.01);
                EXPECT_LT(relative(b.points[0].y, a.points[0].y * ratio * ratio), 0.01);
            }
            // Lines of equal static efficiency: one flow coefficient, p ~ Q^2.
            const QList<linea> efficiencies = curvesOf(g.curves, QColor(0, 255, 0), 2);
            EXPECT_GE(efficiencies.size(), 2);
            for (const linea &c : efficiencies) {
                EXPECT_GT(c.value1, 0.0);
                EXPECT_LT(c.value1, 100.0);
                const double k = c.points.last().y / (c.points.last().x * c.points.last().x);
                for (const CDPoint &pt : c.points)
                    EXPECT_LT(relative(pt.y, k * pt.x * pt.x), 0.01);
            }
            // Lines of equal shaft power: the fan at each point takes that power.
            const QList<linea> powers = curvesOf(g.curves, QColor(0, 0, 128), 3);
            EXPECT_GE(powers.size(), 2);
            for (const linea &c : powers)
                for (const CDPoint &pt : {c.points[2], c.points[5], c.points[8]}) {
                    const fanengine::Point at = fanengine::Select(*model, pt.x, pt.y, rho);
                    ASSERT_TRUE(at.ok) << c.value1 << " kW at " << pt.x << ", " << pt.y;
                    EXPECT_LT(relative(at.shaftKw, c.value1), 0.05) << c.value1 << " kW at " << pt.x;
                }
            EXPECT_GE(curvesOf(g.curves, QColor(255, 0, 0), 4).size(), 1);
            // The limits, labelled with the speeds of the first two speed lines.
            const QList<linea> limits = curvesOf(g.curves, QColor(0, 0, 128), 5);
            ASSERT_EQ(limits.size(), 2);
            for (const linea &c : limits) {
                EXPECT_EQ(c.points.size(), 10);
                EXPECT_FALSE(c.flag2);
            }
        }
    }
    EXPECT_GE(graphs, 2);
}

// ZIEHL ABEGG on a Korvin unit whose catalogue fan is of the RH..V series (a
// copy whose flags enable the maker and whose size KOR-030 carries the RH45V
// fan: the sample's RE fans have no graph, and its RH fans of sizes 7 and 8
// meet no duty of their sizes): the fan chosen on the page stores its
// speed curves; the graph draws them, each on the catalogue curve scaled by
// the affinity laws, the one of the working speed through the duty point,
// between the start and end curves through their ends. Closing the graph
// window empties the folder of the makers' graph pictures.
TEST_F(ServiceFanGraphsAppTest, ZiehlAbeggGraphDrawsTheSpeedCurvesStoredWithTheChosenFan)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libziehlabegg.so")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1"),
               QStringLiteral("UPDATE [SEZIONI CATALOGO] SET CodVent = 'RH50V-4DK' WHERE IDMAcchinaCat = 1006")});
    ASSERT_NO_FATAL_FAILURE(catalogueUnit(1038, 0, QStringLiteral("5000"), QStringLiteral("KOR-084")));
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
    ASSERT_TRUE(fan->VENTCATALOGO.value(0).startsWith(QStringLiteral("RH"))) << fan->VENTCATALOGO.join(QLatin1Char(',')).toStdString();

    const std::map<std::string, qv::test::ZiehlCurve> catalogue = qv::test::ziehlCatalogue();

    m_boxes.clear();
    page->ComputeButton()->click();
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString()
                       << " at " << fan->PRESSS << " Pa, " << fan->PORTATA << " m3/h";
    // The library reads the density as the request writes it.
    const double k = std::round(1000.0 * airDensity()) / 1000.0 / 1.2;
    // The folder of the makers' graph pictures, emptied whenever the graph
    // window closes; the picture folder's other files stay.
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), pictures.path() + QLatin1Char('/'));
    ASSERT_TRUE(QDir(pictures.path()).mkpath(QStringLiteral("EBMGraphic")));
    const auto put = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    for (int row = 1; row <= rows; ++row) {
        chooseRow(row);
        ASSERT_EQ(fan->SELPOS, row);
        const std::string type = fan->DATIVENT.descrizione.trimmed().toStdString();
        SCOPED_TRACE(type);
        ASSERT_EQ(catalogue.count(type), 1u);
        const qv::test::ZiehlCurve &m = catalogue.at(type);
        const QString old = pictures.filePath(QStringLiteral("EBMGraphic/old-%1.emf").arg(row));
        ASSERT_TRUE(put(old));
        ASSERT_TRUE(put(pictures.filePath(QStringLiteral("kept.svg"))));
        const FanGraph g = graph();
        ASSERT_TRUE(g.opened);
        EXPECT_FALSE(QFile::exists(old));
        EXPECT_TRUE(QFile::exists(pictures.filePath(QStringLiteral("kept.svg"))));
        EXPECT_EQ(g.pressureKind, 1);
        const linea *duty = dutyPointOf(g.curves);
        ASSERT_NE(duty, nullptr);
        const double q = duty->points[0].x, p = duty->points[0].y;
        EXPECT_NEAR(q, fan->PORTATA * fan->PERC / 100.0, 1.0);
        EXPECT_EQ(p, double(int(fan->DATIVENT.pTotale)));
        const QList<linea> speeds = curvesOf(g.curves, QColor(0, 255, 0), 1);
        EXPECT_GE(speeds.size(), 5);
        bool through = false;
        for (const linea &c : speeds) {
            ASSERT_EQ(c.points.size(), 10);
            const double r = c.value1 / m.rated;
            ASSERT_GT(r, 0.0);
            EXPECT_LE(r, 1.0 + 1e-9);
            // p_t(Q, r) = (rho / 1.2) (r^2 p_s0(Q / r) + k_d Q^2) over r times the rated range.
            EXPECT_NEAR(c.points.first().x, r * m.minFlow, 0.01);
            EXPECT_NEAR(c.points.last().x, r * m.maxFlow, 0.01);
            for (const CDPoint &pt : c.points)
                EXPECT_NEAR(pt.y, k * (r * r * m.at(pt.x / r) + m.dyn * pt.x * pt.x), 0.01) << c.value1 << " rpm at " << pt.x;
            if (std::fabs(c.value1 - fan->DATIVENT.speed) < 1.0) {
                const double at = k * (r * r * m.at(q / r) + m.dyn * q * q);
                through = std::fabs(at - p) <= 1.0 + 0.005 * p && c.value2 <= q && q <= c.value3;
            }
        }
        EXPECT_TRUE(through) << fan->DATIVENT.speed << " rpm";
        // The start and end curves: ten points each, through the curves' ends.
        const QList<linea> bounds = curvesOf(g.curves, QColor(0, 0, 128), 1);
        ASSERT_EQ(bounds.size(), 2);
        for (const linea &b : bounds) {
            EXPECT_EQ(b.points.size(), 10);
            EXPECT_FALSE(b.flag2);
        }
        for (const linea &c : speeds) {
            EXPECT_TRUE(std::any_of(bounds[0].points.begin(), bounds[0].points.end(), [&](const CDPoint &pt) {
                return pt.x == c.points.first().x && pt.y == c.points.first().y;
            }));
            EXPECT_TRUE(std::any_of(bounds[1].points.begin(), bounds[1].points.end(), [&](const CDPoint &pt) {
                return pt.x == c.value3;
            }));
        }
    }
}

} // namespace
