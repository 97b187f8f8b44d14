// The fan graph of the chosen fan in the running program, per maker: the
// page's graph button opens the graph window with the maker's speed curves
// and the red duty point, which lies on the curve of the fan's working speed.

#include "FanPageFixture.h"

#include <cmath>

namespace {

using qv::test::dutyPointOf;
using qv::test::pressureAt;

class FanGraphsAppTest : public qv::test::FanPageTest {
protected:
    // Every listed row chosen in turn and its graph opened: the red duty
    // point at the fan's airflow and total pressure; `check` gets the fan's
    // code, the graph's curves and the duty point.
    void checkEveryRowsGraph(const std::function<void(const QString &, const QList<linea> &, const linea &)> &check)
    {
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << page->MessageText().toStdString();
        for (int row = 1; row <= rows; ++row) {
            chooseRow(row);
            ASSERT_EQ(fan->SELPOS, row);
            const QString name = fan->DATIVENT.codice.trimmed();
            const QList<linea> curves = graph().curves;
            const linea *duty = dutyPointOf(curves);
            ASSERT_NE(duty, nullptr) << name.toStdString();
            EXPECT_EQ(duty->points[0].y, double(int(fan->DATIVENT.pTotale)));
            EXPECT_NEAR(duty->points[0].x, fan->PORTATA * fan->PERC / 100.0, 1.0);
            ASSERT_NO_FATAL_FAILURE(check(name, curves, *duty));
        }
    }
};

// COMEFRI: every listed fan of the Brenvik M unit, chosen in turn, draws its
// speed curves (black, all at 100 Pa and more), lines of equal efficiency
// (green) and of equal shaft power up to its largest motor (red, below the
// highest speed curve); the curve of its working speed passes through the
// duty point.
TEST_F(FanGraphsAppTest, ComefriGraphsDrawTheSpeedCurvesThroughTheDutyPoint)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
               QStringLiteral("libaeobb32.so")});
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    chooseMaker(CVentMandata::Comefri);
    ASSERT_EQ(fan->marca, int(CVentMandata::Comefri));
    checkEveryRowsGraph([&](const QString &name, const QList<linea> &curves, const linea &duty) {
        int speeds = 0, efficiencies = 0, powers = 0;
        double top = 0;
        bool through = false;
        for (const linea &c : curves) {
            if (c.color == QColor(0, 0, 0)) {
                ++speeds;
                EXPECT_EQ(c.points.size(), 10);
                for (const CDPoint &p : c.points)
                    EXPECT_GE(p.y, 100.0);
                top = std::max(top, c.value1);
                if (c.value1 == double(fan->DATIVENT.speed)) {
                    const double y = pressureAt(c, duty.points[0].x);
                    through = std::fabs(y - duty.points[0].y) < 0.03 * duty.points[0].y;
                }
            } else if (c.color == QColor(0, 255, 0) && !c.points.isEmpty()) {
                ++efficiencies;
            } else if (c.color == QColor(255, 0, 0) && c.points.size() >= 2) {
                ++powers;
                EXPECT_LE(c.value1, double(float(fan->DATIVENT.potenzaMaxMotore)) + 1e-9);
            }
        }
        EXPECT_GE(speeds, 3) << name.toStdString();
        EXPECT_GT(efficiencies, 0) << name.toStdString();
        EXPECT_GT(powers, 0) << name.toStdString();
        EXPECT_TRUE(through) << name.toStdString() << " at " << fan->DATIVENT.speed << " rpm";
        EXPECT_LE(fan->DATIVENT.speed, fan->DATIVENT.maxSpeed);
    });
}

// PUNKER: every listed plug fan, chosen in turn, draws its curve at its
// working speed (green), which passes through the duty point.
TEST_F(FanGraphsAppTest, PunkerGraphDrawsTheChosenFansCurveThroughTheDutyPoint)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libpunker.so")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, 507));
    chooseMaker(CVentMandata::Punker);
    ASSERT_EQ(fan->marca, int(CVentMandata::Punker));
    page->ComputeButton()->click();
    checkEveryRowsGraph([&](const QString &name, const QList<linea> &curves, const linea &duty) {
        int drawn = 0;
        for (const linea &c : curves) {
            if (c.color != QColor(0, 128, 0))
                continue;
            ++drawn;
            ASSERT_GE(c.points.size(), 10);
            EXPECT_GT(c.value2, 0.0);
            EXPECT_DOUBLE_EQ(c.value3, c.points.last().x);
            // Labelled with its speed, as the speed curves' "[RPM]" says.
            EXPECT_EQ(c.value1, double(fan->DATIVENT.speed)) << name.toStdString();
            const double y = pressureAt(c, duty.points[0].x);
            EXPECT_LT(std::fabs(y - fan->DATIVENT.pTotale), 0.01 * fan->DATIVENT.pTotale) << name.toStdString();
        }
        EXPECT_EQ(drawn, 1) << name.toStdString();
    });
}

// NICOTRA on the Brenvik M supply and extract template's extract fan: every
// listed fan's graph, drawn in its window, labels its speed curves at their
// first points; the power curves' "[kW]" title covers none of the labels.
TEST_F(FanGraphsAppTest, NicotraGraphsPowerTitleCoversNoCurveLabel)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libnicotra.so")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata e ripresa")));
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    ASSERT_EQ(fans().size(), 2);
    ASSERT_NO_FATAL_FAILURE(openFanPage(fans().last()));
    chooseMaker(CVentMandata::Nicotra);
    ASSERT_EQ(fan->marca, int(CVentMandata::Nicotra));
    ASSERT_NO_FATAL_FAILURE(compute());
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0);
    for (int row = 1; row <= rows; ++row) {
        chooseRow(row);
        const QString name = fan->DATIVENT.codice.trimmed();
        QList<CGXFanGraphControl::DrawnText> texts;
        bool opened = false;
        qv::test::whenModal<CDlgVentGraph>([&](CDlgVentGraph *d) {
            opened = true;
            d->ChartWindow()->grab();   // painted as on screen
            texts = d->ChartWindow()->Chart().DrawnTexts();
            d->accept();
        });
        page->GraphButton()->click();
        ASSERT_TRUE(opened) << name.toStdString();
        int speedLabels = 0, titles = 0;
        for (const auto &t : texts) {
            speedLabels += t.kind == 1 ? 1 : 0;
            if (t.text != QLatin1String("[kW]"))
                continue;
            ++titles;
            for (const auto &label : texts)
                if (label.kind >= 0)
                    EXPECT_FALSE(label.box.intersects(t.box))
                        << name.toStdString() << ": \"[kW]\" over \"" << label.text.toStdString() << "\"";
        }
        EXPECT_GT(speedLabels, 0) << name.toStdString();
        EXPECT_EQ(titles, 1) << name.toStdString();
    }
}

} // namespace
