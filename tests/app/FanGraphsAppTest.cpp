// The fan graph of the chosen fan in the running program, per maker: the
// page's graph button opens the graph window with the maker's speed curves
// and the red duty point, which lies on the curve of the fan's working speed.

#include "ProgramFixture.h"

#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"
#include "app/DlgStart.h"
#include "sections/framework/ui/SectionGrid.h"
#include "platform/ProgramMessages.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <cmath>

namespace {

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

class FanGraphsAppTest : public qv::test::RunningProgramTest {
protected:
    // The program with the coil library and, when asked, the NICOTRA library
    // and its catalogue in its installation folder.
    void startWith(bool nicotra)
    {
        start([nicotra](qv::test::Installation &inst) {
            QStringList files{QStringLiteral("libCalcdllPROK.so")};
            if (nicotra)
                files << QStringLiteral("libnicotra.so") << QStringLiteral("FANS");
            for (const QString &f : files)
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + f, inst.root() + QLatin1Char('/') + f));
        });
    }
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size; its fan's page.
    void pradelUnit()
    {
        newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
        ASSERT_EQ(unit().GetNumSezioni(), 4);
        fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
        ASSERT_NE(fan, nullptr);
        for (CVentilView *p : frame->findChildren<CVentilView *>())
            if (p->m_pSezione == fan)
                page = p;
        ASSERT_NE(page, nullptr);
    }
    // The Pradel unit with its coil calculated on its page, so that the
    // fan's duty point is known.
    void pradelUnitWithCalculatedCoil()
    {
        pradelUnit();
        ASSERT_FALSE(HasFailure());
        auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
        ASSERT_NE(coil, nullptr);
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
        QCoreApplication::processEvents();
        for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
            if (p->m_pSezione == coil)
                p->CalcButton()->click();
        ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    void chooseMaker(int maker)
    {
        QComboBox *makers = page->MakerCombo();
        const int i = makers->findData(maker);
        ASSERT_GE(i, 0) << maker;
        makers->setCurrentIndex(i);
        emit makers->activated(i);
    }
    QStringList makerNames() const
    {
        QStringList names;
        for (int i = 0; i < page->MakerCombo()->count(); ++i)
            names << page->MakerCombo()->itemText(i);
        return names;
    }

    CVentMandata *fan = nullptr;
    CVentilView *page = nullptr;
};

// The curves the graph window shows for the chosen fan.
QList<linea> graphCurves(CVentilView *page)
{
    QList<linea> curves;
    qv::test::whenModal<CDlgVentGraph>([&curves](CDlgVentGraph *d) {
        curves = d->ChartWindow()->Chart().Curves();
        d->accept();
    });
    page->GraphButton()->click();
    return curves;
}

// The red one-point curve: the duty point; null when the graph has none.
const linea *dutyPoint(const QList<linea> &curves)
{
    const linea *duty = nullptr;
    for (const linea &c : curves)
        if (c.color == QColor(255, 0, 0) && c.points.size() == 1)
            duty = &c;
    return duty;
}

// The pressure of a drawn curve at an airflow, between its two points
// there; NaN when the airflow lies outside the points.
double pressureAt(const linea &c, double x)
{
    for (int j = 1; j < c.points.size(); ++j) {
        const CDPoint a = c.points[j - 1], b = c.points[j];
        if (a.x <= x && x <= b.x && b.x > a.x)
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return std::nan("");
}

// COMEFRI: every listed fan of the Pradel unit, chosen in turn, draws its
// speed curves (black, all at 100 Pa and more), lines of equal efficiency
// (green) and of equal shaft power up to its largest motor (red, below the
// highest speed curve); the curve of its working speed passes through the
// duty point.
TEST_F(FanGraphsAppTest, ComefriGraphsDrawTheSpeedCurvesThroughTheDutyPoint)
{
    start([](qv::test::Installation &inst) {
        for (const QString &f : {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
                                QStringLiteral("libaeobb32.so")})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + f, inst.root() + QLatin1Char('/') + f));
    });
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    chooseMaker(CVentMandata::Comefri);
    ASSERT_EQ(fan->marca, int(CVentMandata::Comefri));
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0) << page->MessageText().toStdString();
    for (int row = 1; row <= rows; ++row) {
        page->Results()->cellClicked(row - 1, CVentilView::ColDescr);
        ASSERT_EQ(fan->SELPOS, row);
        const QString name = fan->DATIVENT.codice.trimmed();
        const QList<linea> curves = graphCurves(page);
        const linea *duty = dutyPoint(curves);
        ASSERT_NE(duty, nullptr) << name.toStdString();
        EXPECT_EQ(duty->points[0].y, double(int(fan->DATIVENT.pTotale)));
        EXPECT_NEAR(duty->points[0].x, fan->PORTATA * fan->PERC / 100.0, 1.0);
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
                    const double y = pressureAt(c, duty->points[0].x);
                    through = std::fabs(y - duty->points[0].y) < 0.03 * duty->points[0].y;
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
    }
}

// PUNKER: every listed plug fan, chosen in turn, draws its curve at its
// working speed (green), which passes through the duty point.
TEST_F(FanGraphsAppTest, PunkerGraphDrawsTheChosenFansCurveThroughTheDutyPoint)
{
    start([](qv::test::Installation &inst) {
        for (const QString &f : {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libpunker.so")})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + f, inst.root() + QLatin1Char('/') + f));
    });
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    CSectionGrid *grid = page->Grid();
    const int row51 = grid->Logic().FindRow(51);
    ASSERT_GE(row51, 1);
    auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row51));
    ASSERT_NE(combo, nullptr);
    const int item = combo->findData(507);
    ASSERT_GE(item, 0);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
    chooseMaker(CVentMandata::Punker);
    ASSERT_EQ(fan->marca, int(CVentMandata::Punker));
    page->ComputeButton()->click();
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0) << page->MessageText().toStdString();
    for (int row = 1; row <= rows; ++row) {
        page->Results()->cellClicked(row - 1, CVentilView::ColDescr);
        ASSERT_EQ(fan->SELPOS, row);
        const QString name = fan->DATIVENT.codice.trimmed();
        const QList<linea> curves = graphCurves(page);
        const linea *duty = dutyPoint(curves);
        ASSERT_NE(duty, nullptr) << name.toStdString();
        EXPECT_NEAR(duty->points[0].x, fan->PORTATA * fan->PERC / 100.0, 1.0);
        EXPECT_EQ(duty->points[0].y, double(int(fan->DATIVENT.pTotale)));
        int drawn = 0;
        for (const linea &c : curves) {
            if (c.color != QColor(0, 128, 0))
                continue;
            ++drawn;
            ASSERT_GE(c.points.size(), 10);
            EXPECT_GT(c.value2, 0.0);
            EXPECT_DOUBLE_EQ(c.value3, c.points.last().x);
            const double y = pressureAt(c, duty->points[0].x);
            EXPECT_LT(std::fabs(y - fan->DATIVENT.pTotale), 0.01 * fan->DATIVENT.pTotale) << name.toStdString();
        }
        EXPECT_EQ(drawn, 1) << name.toStdString();
    }
}

} // namespace
