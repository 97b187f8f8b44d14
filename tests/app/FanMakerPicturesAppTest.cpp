// The makers' own pictures of the chosen fan in the running program: the fan
// page's "Grafico del ventilatore" shows EBMPAPST's graph, and ZIEHL ABEGG's
// chart when the installation asks for the maker's charts, as the makers'
// libraries draw them (SVG); the window hides its scale box and shows the
// picture, whose duty point is the chosen row's; closing the window empties
// the folders of the pictures. A picture the library places outside the
// folder it was given, or a library that refuses, leaves the duty point alone.

#include "FanPageFixture.h"

#include "FanLibraries.h"
#include "support/ChartPicture.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>

namespace {

// What the graph window showed for the chosen fan.
struct Shown {
    bool opened = false;
    QString picture;                 // the chart's picture, as the window had it
    bool pictureValid = false;       // the picture is an SVG drawing
    qv::test::ChartPicture chart;    // the picture read
    QList<linea> curves;
    bool scaleShown = true;
    int redPixels = 0;               // red pixels of the window as painted
};

class FanMakerPicturesAppTest : public qv::test::FanPageTest {
protected:
    // A Pradel unit of 2,000 m3/h with its coil calculated; its fan an
    // EBMPAPST plug fan, "Calcolo F3" clicked.
    void pradelEbmPapstRows()
    {
        newPradelUnit();
        ASSERT_EQ(unit().GetNumSezioni(), 4);
        ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
        ASSERT_NO_FATAL_FAILURE(openFanPage(0));
        ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, 507));
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::EbmPapst));
        ASSERT_NO_FATAL_FAILURE(compute());
    }
    // ZIEHL ABEGG with the maker's charts (ZIEHL2014) on a Korvin unit of
    // 5,000 m3/h whose size KOR-084 carries an RH..V fan (the sample's RE
    // fans have no graph), its library the file given; "Calcolo F3" clicked.
    void korvinZiehlAbeggRows(const QString &library, bool rhFan = true)
    {
        start([library, rhFan](qv::test::Installation &inst) {
            qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
            ASSERT_TRUE(QFile::link(library, inst.root() + QStringLiteral("/libziehlabegg.so")));
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1"),
                       QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'ZIEHL2014'")});
            if (rhFan)
                inst.exec(QStringLiteral("macchine"),
                          {QStringLiteral("UPDATE [SEZIONI CATALOGO] SET CodVent = 'RH50V-4DK' WHERE IDMAcchinaCat = 1006")});
        });
        ASSERT_EQ(GetOptionValue(QStringLiteral("ZIEHL2014")), 1.0);
        newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("5000")).size(QStringLiteral("KOR-084")));
        ASSERT_EQ(unit().SERIEMAC, 10);
        ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
        ASSERT_NO_FATAL_FAILURE(openFanPage(0));
        ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
        ASSERT_NO_FATAL_FAILURE(compute());
    }
    // A file outside the pictures' folders that a library may be told to
    // write over: an empty SVG drawing of the test's own.
    static void writeOutsidePicture(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(outsidePicture);
    }
    static constexpr const char *outsidePicture = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    // "Grafico del ventilatore" for the chosen row: what the window showed.
    Shown pictureShown()
    {
        Shown s;
        qv::test::whenModal<CDlgVentGraph>([&s](CDlgVentGraph *d) {
            s.opened = true;
            d->resize(900, 750);
            QApplication::processEvents();
            CGXFanGraphControl &chart = d->ChartWindow()->Chart();
            s.picture = chart.m_strPicture;
            s.curves = chart.Curves();
            s.scaleShown = d->ScaleBox()->isVisible();
            if (!s.picture.isEmpty()) {
                s.pictureValid = QSvgRenderer(s.picture).isValid();
                s.chart = qv::test::ReadChartPicture(s.picture);
            }
            const QImage painted = d->ChartWindow()->grab().toImage();
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x) {
                    const QColor c = painted.pixelColor(x, y);
                    s.redPixels += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                }
            d->accept();
        });
        page->GraphButton()->click();
        return s;
    }
    // The duty point alone: one red point at the branch's airflow and the fan's total pressure.
    void expectDutyPointAlone(const Shown &s)
    {
        EXPECT_TRUE(s.picture.isEmpty()) << s.picture.toStdString();
        ASSERT_EQ(s.curves.size(), 1);
        const linea &duty = s.curves.first();
        EXPECT_EQ(duty.color, QColor(255, 0, 0));
        ASSERT_EQ(duty.points.size(), 1);
        EXPECT_NEAR(duty.points[0].x, fan->PORTATA * fan->PERC / 100.0, 1.0);
        EXPECT_EQ(duty.points[0].y, double(int(fan->DATIVENT.pTotale)));
        // ... and painted inside the plot.
        EXPECT_GT(s.redPixels, 20);
    }
    static QStringList filesOf(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::System); }
    // The maker's picture read: its duty point at the flow given and the
    // static pressure asked, on its working-speed curve drawn at the chosen
    // row's speed; the red duty point painted; the pictures' folder emptied
    // when the window closed.
    void expectMakersPicture(const Shown &s, double dutyFlow, const QString &folder)
    {
        ASSERT_TRUE(s.chart.ok) << s.chart.error.toStdString();
        EXPECT_NEAR(s.chart.dutyFlow, dutyFlow, 0.01);
        EXPECT_NEAR(s.chart.dutyPressure, std::round(fan->PRESSS), 0.01);
        const qv::test::ChartPicture::Curve *working = s.chart.workingCurve();
        ASSERT_NE(working, nullptr);
        EXPECT_LT(qv::test::ChartPicture::distance(*working, s.chart.dutyX, s.chart.dutyY), 0.05);
        EXPECT_NEAR(working->speed, fan->DATIVENT.speed, 0.01 * fan->DATIVENT.speed);
        EXPECT_GT(s.redPixels, 20);
        EXPECT_TRUE(filesOf(folder).isEmpty()) << filesOf(folder).join(QLatin1Char(',')).toStdString();
    }
};

// EBMPAPST: every row's graph is the library's picture of that fan, in the
// folder of the makers' graphs, named after the model, the section's
// position and the unit; its duty point is the row's airflow and static
// pressure, on its working-speed curve; the window shows it (the red duty
// point is painted) without the scale box; closing empties the folder.
TEST_F(FanMakerPicturesAppTest, EbmPapstGraphIsTheLibrarysPictureOfTheChosenFan)
{
    // Without the sizes' EC fan curves the library selects the single fan.
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libebmpapst.so")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG15 = 1"), QStringLiteral("DROP TABLE COEFFVOLT")});
    ASSERT_NO_FATAL_FAILURE(pradelEbmPapstRows());
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QStringLiteral("EBMGraphic");
    const int rows = page->Results()->rowCount();
    for (int row = 1; row <= rows; ++row) {
        chooseRow(row);
        ASSERT_EQ(fan->SELPOS, row);
        SCOPED_TRACE(fan->DATIVENT.descrizione.toStdString());
        const Shown s = pictureShown();
        ASSERT_TRUE(s.opened);
        EXPECT_FALSE(s.scaleShown);
        EXPECT_TRUE(s.curves.isEmpty());
        const QString expected = QStringLiteral("%1/%2-%3-%4.svg")
                                     .arg(folder, QString(fan->DATIVENT.descrizione.trimmed()).replace(QLatin1Char('.'), QLatin1Char('_')))
                                     .arg(fan->m_nPosizione)
                                     .arg(unit().IDMacchina);
        EXPECT_EQ(QFileInfo(s.picture).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
        EXPECT_TRUE(s.pictureValid);
        // The duty point: the flow per fan (m3/s to five decimals) and the
        // static pressure asked; the row's speed, at the density the page
        // sent to two decimals instead of one; closing the window emptied
        // the folder.
        const double flow = std::round(fan->PORTATA * fan->PERC / 100.0 / 3600.0 * 1e5) / 1e5 * 3600.0;
        ASSERT_NO_FATAL_FAILURE(expectMakersPicture(s, flow, folder));
        // The duty point drawn where the picture's axes put it.
        EXPECT_NEAR(s.chart.dutyX, s.chart.xOf(s.chart.dutyFlow), 0.02);
        EXPECT_NEAR(s.chart.dutyY, s.chart.yOf(s.chart.dutyPressure), 0.02);
    }
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A library that answers a picture outside the folder it was given (a
// relative path, an absolute one, a link leading out) is not taken: the
// file outside stays as it was, and the window shows the duty point alone;
// so does a library that refuses to draw.
TEST_F(FanMakerPicturesAppTest, APictureOutsideItsFolderOrARefusalLeavesTheDutyPointAlone)
{
    start([](qv::test::Installation &inst) {
        qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
        ASSERT_TRUE(QFile::link(QStringLiteral(QV_FAKE_EBM_CHART), inst.root() + QStringLiteral("/libebmpapst.so")));
        // Without the sizes' EC fan curves the library selects the single fan.
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE COSTRUTTORI SET FLAG15 = 1"), QStringLiteral("DROP TABLE COEFFVOLT")});
    });
    ASSERT_NO_FATAL_FAILURE(pradelEbmPapstRows());
    chooseRow(1);
    ASSERT_EQ(fan->SELPOS, 1);
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("other.svg"));
    ASSERT_NO_FATAL_FAILURE(writeOutsidePicture(victim));
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QStringLiteral("EBMGraphic");
    for (const QString &mode : {QStringLiteral("relative"), QStringLiteral("absolute:") + victim,
                                QStringLiteral("link:") + victim, QStringLiteral("refuse")}) {
        SCOPED_TRACE(mode.toStdString());
        qputenv("QV_FAKE_EBM_CHART", mode.toUtf8());
        const Shown s = pictureShown();
        ASSERT_TRUE(s.opened);
        EXPECT_FALSE(s.scaleShown);
        expectDutyPointAlone(s);
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(outsidePicture));
        EXPECT_TRUE(filesOf(folder).isEmpty()) << filesOf(folder).join(QLatin1Char(',')).toStdString();
    }
    qunsetenv("QV_FAKE_EBM_CHART");
    // The same library drawing inside its folder: the picture is taken.
    const Shown s = pictureShown();
    EXPECT_TRUE(s.pictureValid) << s.picture.toStdString();
    EXPECT_TRUE(s.curves.isEmpty());
}

// ZIEHL ABEGG with the maker's charts asked for (ZIEHL2014) on a Korvin unit
// whose size carries an RH..V fan: the graph is the library's chart of the
// chosen row, copied to the section's chart file, with the row's duty point
// on its working-speed curve; no curves of the program's own and no scale
// box; closing empties the charts' folder. On a row of an RE fan, whose
// curves the library does not give, the button is greyed with its reason.
TEST_F(FanMakerPicturesAppTest, ZiehlAbeggGraphIsTheMakersChartWhenTheInstallationAsksForIt)
{
    ASSERT_NO_FATAL_FAILURE(korvinZiehlAbeggRows(qv::test::sampleDataRoot() + QStringLiteral("/libziehlabegg.so")));
    const int rows = page->Results()->rowCount();
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QLatin1Char('Z');
    int shown = 0, greyed = 0;
    const QString why = InterfaceLanguage().GetText(947363);
    ASSERT_FALSE(why.trimmed().isEmpty());
    for (int row = 1; row <= rows; ++row) {
        chooseRow(row);
        ASSERT_EQ(fan->SELPOS, row);
        SCOPED_TRACE(fan->DATIVENT.codice.toStdString());
        if (fan->DATIVENT.codice.startsWith(QStringLiteral("RE"))) {
            // RE fans have no graph: the button is greyed and says why.
            ++greyed;
            EXPECT_FALSE(page->GraphButton()->isEnabled());
            EXPECT_EQ(page->GraphButton()->toolTip(), why);
            EXPECT_EQ(page->GraphButton()->statusTip(), why);
            continue;
        }
        EXPECT_TRUE(page->GraphButton()->isEnabled());
        EXPECT_TRUE(page->GraphButton()->toolTip().isEmpty());
        const Shown s = pictureShown();
        ASSERT_TRUE(s.opened);
        ++shown;
        EXPECT_FALSE(s.scaleShown);
        EXPECT_TRUE(s.curves.isEmpty());
        EXPECT_EQ(QFileInfo(s.picture).absoluteFilePath(),
                  QFileInfo(QStringLiteral("%1/%2-%3.svg").arg(folder).arg(fan->m_nPosizione).arg(unit().IDMacchina)).absoluteFilePath());
        EXPECT_TRUE(s.pictureValid);
        ASSERT_NO_FATAL_FAILURE(expectMakersPicture(s, std::round(fan->PORTATA * fan->PERC / 100.0), folder));
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(greyed, 0);
}

// The sample's KOR-084 with its RE fan: "Grafico del ventilatore" is greyed
// on every row of an RE fan, saying why (in both languages of the sample).
TEST_F(FanMakerPicturesAppTest, ZiehlAbeggReFanGraphIsGreyedWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(korvinZiehlAbeggRows(qv::test::sampleDataRoot() + QStringLiteral("/libziehlabegg.so"), false));
    const QString why = InterfaceLanguage().GetText(947363);
    ASSERT_TRUE(why.startsWith(QStringLiteral("Nessun grafico"))) << why.toStdString();
    {
        QSqlQuery q(QSqlDatabase::database(g_dsLanguage.connectionName()));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT DESCR FROM English WHERE IDDESCR = 947363")) && q.next());
        EXPECT_TRUE(q.value(0).toString().startsWith(QStringLiteral("No graph")));
    }
    int greyed = 0;
    for (int row = 1; row <= page->Results()->rowCount(); ++row) {
        chooseRow(row);
        SCOPED_TRACE(fan->DATIVENT.codice.toStdString());
        const bool re = fan->DATIVENT.codice.startsWith(QStringLiteral("RE"));
        greyed += re;
        EXPECT_EQ(page->GraphButton()->isEnabled(), !re);
        EXPECT_EQ(page->GraphButton()->toolTip(), re ? why : QString());
    }
    EXPECT_GT(greyed, 0);
}

// ZIEHL ABEGG's library answering a chart outside the private folder it was
// given, or refusing the chart: the file outside stays, nothing is copied to
// the section's chart file, and the window shows the duty point alone.
TEST_F(FanMakerPicturesAppTest, ZiehlAbeggChartOutsideItsFolderOrRefusedLeavesTheDutyPointAlone)
{
    ASSERT_NO_FATAL_FAILURE(korvinZiehlAbeggRows(QStringLiteral(QV_FAKE_ZIEHL_CHART)));
    int row = 0;
    for (; row < page->Results()->rowCount(); ++row) {
        chooseRow(row + 1);
        if (!fan->DATIVENT.codice.startsWith(QStringLiteral("RE")))
            break;
    }
    ASSERT_LT(row, page->Results()->rowCount());
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("chart.svg"));
    ASSERT_NO_FATAL_FAILURE(writeOutsidePicture(victim));
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QLatin1Char('Z');
    for (const QString &mode : {QStringLiteral("relative"), QStringLiteral("absolute:") + victim, QStringLiteral("refuse")}) {
        SCOPED_TRACE(mode.toStdString());
        qputenv("QV_FAKE_ZIEHL_CHART", mode.toUtf8());
        const Shown s = pictureShown();
        ASSERT_TRUE(s.opened);
        EXPECT_FALSE(s.scaleShown);
        expectDutyPointAlone(s);
        EXPECT_TRUE(QFile::exists(victim));
        EXPECT_TRUE(filesOf(folder).isEmpty()) << filesOf(folder).join(QLatin1Char(',')).toStdString();
    }
    qunsetenv("QV_FAKE_ZIEHL_CHART");
    const Shown s = pictureShown();
    EXPECT_TRUE(s.pictureValid) << s.picture.toStdString();
    EXPECT_TRUE(s.curves.isEmpty());
}

} // namespace
