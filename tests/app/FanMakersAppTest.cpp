// The fan makers on the fan page of a Pradel unit in the running program: the
// maker list follows the installation's maker flags; NICOTRA's library in the
// installation folder lists candidates that lie on their models' curves as the
// affinity laws scale them, a chosen row fills the section with its motor and
// price, the unit is priced (F3) and printed with the model, and the graph
// draws the speed curves with the duty point on one. Without the library the
// page says so and the stored fan stays. The makers a Pradel's catalogue
// lists no fan of are read on a Brenvik M unit, which no catalogue keeps to a
// fan length.

#include "FanPageFixture.h"

#include "app/UnitView.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/SqlDialect.h"
#include "platform/Settings.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>

namespace {

using qv::test::relative;

class FanMakersAppTest : public qv::test::FanPageTest {
protected:
    // The program with the coil library and, when asked, the NICOTRA library
    // and its catalogue in its installation folder.
    void startWithLibraries(bool nicotra)
    {
        QStringList files{QStringLiteral("libCalcdllPROK.so")};
        if (nicotra)
            files << QStringLiteral("libnicotra.so") << QStringLiteral("FANS");
        startWith(files);
    }
};

TEST_F(FanMakersAppTest, NicotraFanOfABrenvikUnitLiesOnItsCurveIsPricedPrintedAndDrawn)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWithLibraries(true);
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_FALSE(HasFailure());
    // The makers the sample's flags enable: COMEFRI, NICOTRA, EBMPAPST,
    // PUNKER, and FERRARI by GEBHARDT's flag 10.
    EXPECT_EQ(makerNames(), (QStringList{QStringLiteral("COMEFRI"), QStringLiteral("NICOTRA"), QStringLiteral("EBMPAPST"),
                                         QStringLiteral("PUNKER"), QStringLiteral("FERRARI")}));
    EXPECT_EQ(page->MakerCombo()->currentData().toInt(), int(CVentMandata::Ferrari));

    m_boxes.clear();
    chooseMaker(CVentMandata::Nicotra);
    ASSERT_EQ(fan->marca, int(CVentMandata::Nicotra));
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString() << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();

    // Every listed fan: speed, pressures and power on its model's curve.
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/nicotra.xml"), models));
    const double rho = fanengine::AirDensity(fan->TEMPERATURA, unit().ALTITUDINE);
    const double flow = fan->PORTATA * fan->PERC / 100.0;
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        const QString name = c.codice.trimmed();
        const fanengine::Model *m = qv::test::modelNamed(models, name.toStdString());
        ASSERT_NE(m, nullptr) << name.toStdString();
        EXPECT_TRUE(m->series == "AT-S" || m->series == "AT-G2L") << m->series;
        const fanengine::Point p = fanengine::AtSpeed(*m, flow, c.speed + 0.5, rho);
        ASSERT_TRUE(p.ok);
        EXPECT_LT(relative(c.pStatica, fan->PRESSS), 0.005) << name.toStdString();
        EXPECT_LT(relative(c.pTotale, p.pTotal), 0.005) << name.toStdString();
        EXPECT_LT(relative(c.potenzaAsse, p.shaftKw), 0.005) << name.toStdString();
        EXPECT_LT(relative(c.rendTotale, 100.0 * p.efficiency), 0.005) << name.toStdString();
        EXPECT_LT(c.speed, c.maxSpeed);
        EXPECT_EQ(c.sizeText, QString::fromStdString(m->name).section(QLatin1Char(' '), -1));
        EXPECT_EQ(c.ergYear, 2015);
    }

    // The user chooses the last row: the section takes the fan, its motor and price.
    const int chosen = rows;
    chooseRow(chosen);
    EXPECT_EQ(fan->SELPOS, chosen);
    const QString model = fan->DATIVENT.descrizione.trimmed();
    EXPECT_EQ(model, page->CellText(chosen, CVentilView::ColDescr));
    EXPECT_GT(fan->LHORZ, 0);   // the housing from the dimension table
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << page->MessageText().toStdString();
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    EXPECT_DOUBLE_EQ(page->CellNumber(chosen, CVentilView::ColPrice), fan->GetFanPrice());

    // "Grafico del ventilatore": the speed curves, one through the red duty point.
    const QList<linea> curves = graph().curves;
    int speedCurves = 0;
    bool dutyOnCurve = false;
    const linea *duty = qv::test::dutyPointOf(curves);
    ASSERT_NE(duty, nullptr);
    EXPECT_NEAR(duty->points[0].x, flow, 1.0);
    for (const linea &c : curves) {
        if (c.color != QColor(0, 128, 0))
            continue;
        ++speedCurves;
        if (std::fabs(c.value1 - fan->DATIVENT.speed) < 1.0)
            dutyOnCurve = relative(qv::test::pressureAt(c, duty->points[0].x), duty->points[0].y) < 0.02;
    }
    EXPECT_GE(speedCurves, 3);
    EXPECT_TRUE(dutyOnCurve);

    // F3 prices the unit; the offer is saved and printed with the model.
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();
}

// The maker list on copies whose flags enable every maker: GEBHARDT's flag 1
// lists it instead of FERRARI, ZIEHL ABEGG only for Korvin units, and an
// EBMPAPST flag of 2 empties the list of a Pradel unit's fan before EBMPAPST,
// which the fan takes (PUNKER, listed after it, stays).
TEST_F(FanMakersAppTest, TheMakerListFollowsTheInstallationsFlags)
{
    struct Case {
        int ebm;
        QStringList makers;
        int maker;
    };
    const Case cases[] = {
        {1, {"GEBHARDT", "COMEFRI", "NICOTRA", "EBMPAPST", "PUNKER"}, int(CVentMandata::Ferrari)},
        {2, {"EBMPAPST", "PUNKER"}, int(CVentMandata::EbmPapst)},
    };
    for (const Case &c : cases) {
        startWith({}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1, FLAG07 = 1, FLAG08 = 1, FLAG14 = 1, FLAG15 = %1, "
                                      "FLAG17 = 1")
                           .arg(c.ebm)});
        pradelUnit();
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(makerNames(), c.makers);
        if (c.maker != int(CVentMandata::Ferrari)) {
            EXPECT_EQ(page->MakerCombo()->currentData().toInt(), c.maker);
        }
        TearDown();
        SetUp();
    }
}

// ZIEHL ABEGG on a Korvin unit, on a copy whose flags enable the maker: the
// page takes the maker itself. Without the library in the installation the
// page says so and the stored fan stays; with it, Compute searches the unit's
// catalogue fan and lists candidates whose speed meets the duty on their
// catalogue curve scaled by the affinity laws and whose power closes the
// energy balance; a chosen row fills the section, F3 prices the unit and
// the printout names the fan.
TEST_F(FanMakersAppTest, ZiehlAbeggFansOfAKorvinUnitLieOnTheirScaledCurvesAndArePriced)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
    // "Start...", Korvin, 3,000 m3/h, the first size listed (KOR-030).
    newKorvinUnit();
    ASSERT_EQ(unit().SERIEMAC, 10);
    // The sections with their own calculation first: the plate and the coils.
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    ASSERT_FALSE(fans().isEmpty());
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    EXPECT_TRUE(makerNames().contains(QStringLiteral("ZIEHL ABEGG"))) << makerNames().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));

    // Without the library: its message, and the stored fan stays.
    const QString stored = fan->DATIVENT.codice;
    m_boxes.clear();
    page->ComputeButton()->click();
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")))
        << boxes().toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.codice, stored);

    // With the library: candidates on their models' curves.
    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("libziehlabegg.so")));
    const std::map<std::string, qv::test::ZiehlCurve> curves = qv::test::ziehlCatalogue();
    QStringList models;
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        EXPECT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
        ASSERT_NO_FATAL_FAILURE(compute());
        const int rows = page->Results()->rowCount();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        const double rho = airDensity();
        const double flow = fan->PORTATA * fan->PERC / 100.0;
        const QString catalogueFan = fan->VENTCATALOGO.value(0);
        for (int r = 1; r <= rows; ++r) {
            const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
            const std::string type = c.descrizione.trimmed().toStdString();
            ASSERT_EQ(curves.count(type), 1u) << type;
            EXPECT_TRUE(c.descrizione.startsWith(catalogueFan)) << type << " " << catalogueFan.toStdString();
            const qv::test::ZiehlCurve &m = curves.at(type);
            const double ratio = (c.speed + 0.5) / m.rated;
            EXPECT_LT(relative(rho / 1.2 * ratio * ratio * m.at(flow / ratio), fan->PRESSS), 0.005) << type;
            EXPECT_LT(relative(c.potenzaAsse * 1000.0 * c.rendTotale / 100.0, flow / 3600.0 * c.pTotale), 0.005) << type;
            EXPECT_LE(c.speed, c.maxSpeed);
            EXPECT_GT(c.potenzaElettrica, c.potenzaAsse);
            EXPECT_GE(c.motorPower, c.potenzaAsse);
        }
        // The user chooses the first row: the section takes the fan and its price.
        chooseRow(1);
        EXPECT_EQ(fan->SELPOS, 1);
        EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
        EXPECT_TRUE(fan->DATIVENT.codice.trimmed().endsWith(QLatin1String("/A01"))) << fan->DATIVENT.codice.toStdString();
        // The fan comes with its own motor: the article alone is its price.
        EXPECT_EQ(fan->GetFanCode(), QStringLiteral("-1"));
        EXPECT_GT(fan->GetFanPrice(), 0.0);
        models << fan->DATIVENT.descrizione.trimmed();
    }

    for (CVentMandata *f : fans())
        EXPECT_TRUE(f->IsCalcolata()) << f->m_nPosizione;
    // F3 prices the unit; the offer is saved and printed with the fan.
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    for (const QString &model : std::as_const(models))
        EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();
}

// The unit view of a new Pradel unit with an outlet damper chosen on the fan's
// page shows the whole drawing: nothing is drawn beyond the width the view
// scrolls over, the start element at the row's right end and the damper
// included.
TEST_F(FanMakersAppTest, ThePradelUnitViewShowsTheWholeDrawingWithTheOutletDamper)
{
    for (const auto &[key, folder] : {std::pair{"BmpPath", "/bmp/"}, std::pair{"DisegniPath", "/disegni/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
    startWithLibraries(false);
    pradelUnit();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(chooseAccessory(247, 888));
    EXPECT_EQ(fan->GetValAccessorio(247), 888);
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    frame->resize(2600, 900);
    frame->show();
    QCoreApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    ASSERT_EQ(view->horizontalScrollBar()->maximum(), 0);
    int ink = -1;
    for (int x = image.width() - 1; x >= 0 && ink < 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ink = x;
                break;
            }
    ASSERT_GT(ink, 0) << image.width() << "x" << image.height() << " " << view->TotalWidth() << " " << view->isVisible();
    EXPECT_LT(ink, view->TotalWidth());
    ASSERT_FALSE(fan->m_pezziDisegnati.isEmpty());
    for (const auto &p : fan->m_pezziDisegnati)
        EXPECT_LE(p.rect.normalized().right(), ink) << p.name.toStdString();
    // A narrow view scrolls as far as the drawing reaches.
    frame->resize(700, 700);
    frame->show();
    QCoreApplication::processEvents();
    view->viewport()->grab();
    EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), ink + 1);
}

TEST_F(FanMakersAppTest, WithoutItsLibraryNicotraSaysSoAndTheStoredFanStays)
{
    startWithLibraries(false);
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(compute());
    const QString stored = fan->DATIVENT.descrizione;
    const int speed = fan->DATIVENT.speed;
    m_boxes.clear();
    chooseMaker(CVentMandata::Nicotra);
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")))
        << boxes().toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.descrizione, stored);
    EXPECT_EQ(fan->DATIVENT.speed, speed);
}

// EBMPAPST on a Pradel unit whose fan is a plug fan, on a copy whose flags
// list the maker: without the library the page says so and the stored fan
// stays; with it, Compute lists the EC plug fans whose speed meets the duty
// on their curve scaled by the affinity laws, whose input power and system
// efficiency close the energy balance and whose motor data come from the
// library; a chosen row fills the section, F3 prices the unit and the
// printout names the fan. As a fan wall of two, each fan takes half the air.
TEST_F(FanMakersAppTest, EbmPapstPlugFansOfAPradelUnitLieOnTheirScaledCurvesAndArePriced)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    // Without the sizes' EC fan curves the library selects the single fan.
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG15 = 1"), QStringLiteral("DROP TABLE COEFFVOLT")});
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(makerNames().contains(QStringLiteral("EBMPAPST"))) << makerNames().join(QLatin1Char(',')).toStdString();
    // The plug fan chosen in the page's grid.
    ASSERT_NO_FATAL_FAILURE(choosePlugFan());

    // Without the library: its message, and the stored fan stays.
    const QString stored = fan->DATIVENT.codice;
    m_boxes.clear();
    chooseMaker(CVentMandata::EbmPapst);
    ASSERT_EQ(fan->marca, int(CVentMandata::EbmPapst));
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Impossibile calcolare i ventilatori EBM PAPST")))
        << boxes().toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.codice, stored);

    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("libebmpapst.so")));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/ebmpapst.xml"), models));
    // The candidates of one computation on their curves; the flow per fan.
    const auto checkRows = [&](double flowPerFan) {
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString()
                           << " candidates " << page->CandidateCount();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        // The density the page sends: one decimal.
        const double rho = std::round(10.0 * airDensity()) / 10.0;
        for (int r = 1; r <= rows; ++r) {
            const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
            const fanengine::Model *m = qv::test::modelCoded(models, c.codice.trimmed().toStdString());
            ASSERT_NE(m, nullptr) << c.codice.toStdString();
            ASSERT_NO_FATAL_FAILURE(qv::test::expectCandidateOnCurve(*m, c, flowPerFan, rho, fan->PRESSS));
            EXPECT_LE(c.speed, c.maxSpeed);
            EXPECT_EQ(c.maxSpeed, int(m->maxSpeed));
            EXPECT_EQ(c.DIAM, int(m->diameter));
            EXPECT_EQ(c.descrizione, QString::fromStdString(m->name).left(15));
            EXPECT_EQ(c.variante, QStringLiteral("EBM"));
            EXPECT_EQ(c.ergYear, 2015);
            EXPECT_DOUBLE_EQ(c.numVent, double(fan->NVENTWALL));
            EXPECT_DOUBLE_EQ(c.motorPower, m->motorKw);
            EXPECT_EQ(c.tensione, m->phases == 1 ? 200.0 : 400.0);
            // The grid shows the fan's efficiency.
            EXPECT_NEAR(page->CellNumber(r, CVentilView::ColEff), c.rendTotale, 0.01) << m->name;
        }
    };
    m_boxes.clear();
    page->ComputeButton()->click();
    checkRows(fan->PORTATA * fan->PERC / 100.0);
    ASSERT_FALSE(HasFailure());

    // The user chooses the first row: the section takes the fan and its price.
    chooseRow(1);
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    const QString model = fan->DATIVENT.descrizione.trimmed();
    EXPECT_TRUE(model.startsWith(QLatin1String("K3G"))) << model.toStdString();
    EXPECT_EQ(fan->GetCodiceArticolo(), fan->DATIVENT.codice.trimmed());
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    // Its outlet: the record gives none, so the plug-fan table's of its wheel
    // (it was cleared again after being set).
    ASSERT_EQ(fan->TIPOPALE, 3);
    int plug[7];
    ASSERT_TRUE(CVentMandata::PlugTableRow(fan->DATIVENT.DIAM, plug)) << fan->DATIVENT.DIAM;
    EXPECT_EQ(fan->DATIVENT.dimensione5, 0.0);
    EXPECT_EQ(fan->LBOCCA, plug[1]);
    EXPECT_EQ(fan->ABOCCA, plug[1]);

    // F3 prices the unit; the offer is saved and printed with the fan.
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();

    // As a fan wall of two: each fan is searched for half the air.
    QComboBox *wall = page->WallCombo();
    const int two = wall->findData(2);
    ASSERT_GE(two, 0);
    wall->setCurrentIndex(two);
    emit wall->activated(two);
    ASSERT_EQ(fan->NVENTPARETE, 2);
    m_boxes.clear();
    page->ComputeButton()->click();
    ASSERT_EQ(fan->NVENTWALL, 2);
    checkRows(fan->PORTATA / 2.0);
}

// The price list's maintenance aid on the fan page (registry
// Options/KEYTESTPRICEFAN 1): Compute first offers the fan test, then the
// motor test. Declining both computes as usual. The motor test of the current
// motor make finds every motor price code in the sample's price list; on a
// copy lacking one it says so and saves the missing code where the user says.
// The fan test of a maker whose selection the test does not run counts none.
TEST_F(FanMakersAppTest, ThePriceTestFindsTheMotorCodesAndSavesTheMissingOnes)
{
    QString lacking;
    for (int copy = 0; copy < 2; ++copy) {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTESTPRICEFAN"), 1);
        start([&](qv::test::Installation &inst) {
            qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so")});
            if (copy == 1) {
                ASSERT_FALSE(lacking.isEmpty());
                inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = '%1'").arg(lacking)});
            }
        });
        pradelUnitWithCalculatedCoil();
        ASSERT_FALSE(HasFailure());
        const QString fanTest = QStringLiteral("Iniziare il test dei prezzi per i ventilatori del costruttore corrente?");
        const QString motorTest = QStringLiteral("Iniziare il test dei prezzi dei motori per la ditta corrente?");
        if (copy == 0) {
            // Both declined: Compute lists the fans as usual.
            m_boxes.clear();
            m_boxes.script(IDNO);
            m_boxes.script(IDNO);
            page->ComputeButton()->click();
            EXPECT_EQ(m_boxes.texts(), (QStringList{fanTest, motorTest}));
            EXPECT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            // The fan test of the built-in series counts no code and ends the command.
            m_boxes.clear();
            m_boxes.script(IDYES);
            page->ComputeButton()->click();
            ASSERT_EQ(m_boxes.texts().size(), 2) << boxes().toStdString();
            EXPECT_EQ(m_boxes.texts().at(1), QStringLiteral("Fine test prezzi.\nNumero risultati: 0\nNumero prezzi non trovati: 0"));
            EXPECT_EQ(page->Results()->rowCount(), 0);
        }
        // The motor test of the section's motor make.
        const int make = fan->GetValAccessorio(54) == 153 ? 2 : 1;
        QSqlQuery motors(QSqlDatabase::database(g_dsMacchine.connectionName()));
        ASSERT_TRUE(motors.exec(QStringLiteral("SELECT COUNT(*) FROM MOTORI WHERE ATTIVO <> 0 AND DITTA = %1").arg(make)));
        ASSERT_TRUE(motors.next());
        const int count = motors.value(0).toInt();
        ASSERT_GT(count, 0);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The save dialog comes only when a code is missing.
        bool asked = false;
        if (copy == 1)
            qv::test::whenModal<QFileDialog>([&](QFileDialog *d) {
                asked = true;
                d->selectFile(dir.filePath(QStringLiteral("missing prices")));
                QMetaObject::invokeMethod(d, "accept");
            });
        m_boxes.clear();
        m_boxes.script(IDNO);
        m_boxes.script(IDYES);
        page->ComputeButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 3) << boxes().toStdString();
        EXPECT_EQ(m_boxes.texts().at(1), motorTest);
        if (copy == 0) {
            EXPECT_EQ(m_boxes.texts().at(2),
                      QStringLiteral("Fine test prezzi.\nNumero risultati: %1\nNumero prezzi non trovati: 0").arg(count));
            // The code the copy will lack: the last motor's price code.
            lacking = fan->GetFanCode().trimmed();
        } else {
            EXPECT_EQ(m_boxes.texts().at(2),
                      QStringLiteral("Fine test prezzi.\nNumero risultati: %1\nNumero prezzi non trovati: 1").arg(count));
            EXPECT_TRUE(asked);
            QFile saved(dir.filePath(QStringLiteral("missing prices.txt")));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
            EXPECT_EQ(QString::fromUtf8(saved.readAll()), lacking + QLatin1Char('\n'));
        }
        TearDown();
        SetUp();
    }
}

// A single EBMPAPST fan of a unit whose size has built-in curves (COEFFVOLT,
// one row per control voltage, and the noise lines of DATIACUSTICI): the
// control voltage and power at the duty are interpolated between the rows
// around it, and the noise between the flows around the unit's. A size
// without rows gives no fan and no message; curves that never reach the
// pressure say so.
TEST_F(FanMakersAppTest, ASingleEbmPapstFanFollowsItsSizesBuiltInCurves)
{
    start([](qv::test::Installation &inst) {
        qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so")});
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE COSTRUTTORI SET FLAG15 = 1"),
                   QStringLiteral("DELETE FROM COEFFVOLT"), QStringLiteral("DELETE FROM DATIACUSTICI")});
    });
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    chooseMaker(CVentMandata::EbmPapst);
    ASSERT_EQ(fan->marca, int(CVentMandata::EbmPapst));
    ASSERT_LE(fan->NVENTPARETE, 1);
    // No curves for the size: no fan, no message.
    m_boxes.clear();
    page->ComputeButton()->click();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    ASSERT_GT(fan->DPINTERNE, 0);

    const double d = fan->DPINTERNE, s = fan->stautile, q = fan->PORTATA;
    const int size = unit().GetNumeroMacchina(99);
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName());
    const auto exec = [&db](const QString &sql, const QVariantList &values) {
        QSqlQuery x(db);
        ASSERT_TRUE(x.prepare(sql)) << x.lastError().text().toStdString();
        for (const QVariant &v : values)
            x.addBindValue(v);
        ASSERT_TRUE(x.exec()) << x.lastError().text().toStdString();
    };
    // Noise lines at 500 m3/h below and above the unit's flow.
    exec(QStringLiteral("INSERT INTO DATIACUSTICI VALUES (?, ?, ?, ?, 0, 0, 0)"), {unit().IDMacchina, q - 500, 40.0, 0.05});
    exec(QStringLiteral("INSERT INTO DATIACUSTICI VALUES (?, ?, ?, ?, 0, 0, 0)"), {unit().IDMacchina, q + 500, 50.0, 0.05});
    const double noise = 0.5 * ((40.0 + 0.05 * (d + s)) + (50.0 + 0.05 * (d + s)));
    struct Case {
        QList<std::array<double, 3>> rows; // volts, available pressure above the need (Pa), watts
        int candidates;
        double volts, watts;
    };
    const Case cases[] = {
        {{{2.0, -100.0, 100.0}, {6.0, 100.0, 500.0}, {8.0, 300.0, 900.0}}, 1, 4.0, 300.0},
        {{{3.0, 50.0, 250.0}, {6.0, 300.0, 500.0}}, 1, 3.0, 250.0},
        {{{2.0, -300.0, 100.0}, {6.0, -10.0, 500.0}}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("DELETE FROM COEFFVOLT"), {});
        for (const auto &r : c.rows)
            // A flat pressure curve and a flat power curve at this voltage.
            exec(QStringLiteral("INSERT INTO COEFFVOLT VALUES (?, ?, 0, 0, 0, ?, 0, 0, 0, ?, 0, 0, 0, 1000)"),
                 {size, r[0], d + s + r[1], r[2]});
        m_boxes.clear();
        page->ComputeButton()->click();
        if (c.candidates == 0) {
            EXPECT_EQ(page->Results()->rowCount(), 0);
            EXPECT_TRUE(page->MessageText().contains(QLatin1String("EBMPAPST"))) << page->MessageText().toStdString();
            EXPECT_EQ(m_boxes.texts(), QStringList{page->MessageText()});
            continue;
        }
        ASSERT_EQ(page->CandidateCount(), 1) << page->MessageText().toStdString();
        const RISVENT &r = page->Candidate(0);
        EXPECT_NEAR(r.valoreControllo, c.volts, 0.05);
        EXPECT_NEAR(r.potenzaAsse, c.watts / 1000.0, 0.0005);
        EXPECT_NEAR(r.rendTotale, q / 3600.0 * fan->PRESSS / c.watts * 100.0, 1e-6);
        EXPECT_DOUBLE_EQ(fan->PRESSS, d + s);
        EXPECT_NEAR(r.sound2, noise + 11.0, 1e-6);
        EXPECT_NEAR(r.sound1, noise + 5.0, 1e-6);
        EXPECT_EQ(r.maxSpeed, 1000);
    }
}

// PUNKER on a Brenvik M unit whose fan is a plug fan: without the library the
// page says it cannot find the catalogue and the stored fan stays; with it,
// Compute lists the fans whose speed meets the duty on their curve scaled by
// the affinity laws and whose table lists an active motor above the power
// they need with the margin (the smallest such motor); a chosen row fills
// the section, F3 prices the unit and the printout names the fan.
TEST_F(FanMakersAppTest, PunkerPlugFansOfABrenvikUnitTakeTheirTablesMotorsAndArePriced)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(makerNames().contains(QStringLiteral("PUNKER"))) << makerNames().join(QLatin1Char(',')).toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, 507));

    const QString stored = fan->DATIVENT.codice;
    m_boxes.clear();
    chooseMaker(CVentMandata::Punker);
    ASSERT_EQ(fan->marca, int(CVentMandata::Punker));
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Catalogo PUNKER non trovato")))
        << boxes().toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.codice, stored);

    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("libpunker.so")));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/punker.xml"), models));
    ASSERT_NO_FATAL_FAILURE(compute());
    const int rows = page->Results()->rowCount();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    const double rho = airDensity();
    const double flow = fan->PORTATA * fan->PERC / 100.0;
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName());
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        const std::string name = c.codice.trimmed().toStdString();
        const fanengine::Model *m = qv::test::modelNamed(models, name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_NO_FATAL_FAILURE(qv::test::expectCandidateOnCurve(*m, c, flow, rho, fan->PRESSS));
        EXPECT_EQ(c.DIAM, int(m->diameter));
        // The smallest active motor of the fan's rows above the power it needs.
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(qv::sqlFor(
            q, QStringLiteral("SELECT POWER FROM [ventilatori GEBHARDT] WHERE CODE = ? AND ATTIVO <> 0 ORDER BY POWER"))));
        q.addBindValue(c.codice.trimmed());
        ASSERT_TRUE(q.exec());
        const double needed = std::round((1.0 + fan->incrpotenza / 100.0) * c.potenzaAsse * 100.0) / 100.0;
        double smallest = -1;
        while (q.next() && smallest < 0)
            if (q.value(0).toDouble() > needed)
                smallest = q.value(0).toDouble();
        EXPECT_DOUBLE_EQ(c.motorPower, smallest) << name;
    }
    chooseRow(1);
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    const QString model = fan->DATIVENT.codice.trimmed();
    EXPECT_GT(fan->GetFanPrice(), 0.0) << fan->GetCodiceArticolo().toStdString() << " " << fan->GetFanCode().toStdString();

    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();
}

// An installation whose EBMPAPST fan table has rows keeps only the fans it
// lists as active: by code, else by the type designation with its hyphens
// put back; a listed fan that is not active, and a fan the table does not
// list, are left out. A kept fan takes the table's code and descriptions.
TEST_F(FanMakersAppTest, TheEbmPapstFanTableKeepsOnlyTheFansItListsAsActive)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libebmpapst.so")},
              {QStringLiteral("INSERT INTO [VENTILATORI EBM] (IDVENTEBM, CODE, DESCR, DESCRIZIONE, POTENZA, ATTIVO) VALUES "
                              "(1, 'EC0450P01', 'K3G450 table', 'table 450', 3.6, 1), "
                              "(2, 'T400', 'K3G400-RH50-01', 'table 400', 2.5, 1), "
                              "(3, 'EC0355P01', 'K3G355 table', 'table 355', 2.0, 0)"),
               // Without the sizes' EC fan curves the library selects the single fan.
               QStringLiteral("DROP TABLE COEFFVOLT")});
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, 507));
    m_boxes.clear();
    chooseMaker(CVentMandata::EbmPapst);
    ASSERT_EQ(fan->marca, int(CVentMandata::EbmPapst));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    // The library finds every catalogue fan at this duty.
    QStringList codes, descriptions;
    for (int i = 0; i < page->CandidateCount(); ++i) {
        codes << page->Candidate(i).codice.trimmed();
        descriptions << page->Candidate(i).descrizione2.trimmed();
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("T400"), QStringLiteral("EC0450P01")}));
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("table 400"), QStringLiteral("table 450")}));
}

// COMEFRI on a Brenvik M unit, through its calculation library and fan data
// files in the installation folder. A plug fan is asked in three families
// (NPA, NPL, PTE) and every candidate meets the duty on its catalogue curve
// scaled by the affinity laws at the density the page sends; the maker's
// galvanised plug fans are never listed. A chosen row takes the smallest
// motor of its pole band among those the maker allows, is priced by model,
// power, poles and motor frame, weighs what the fan data file gives for the
// motor's frame and shows the 2015 verdict of the fan with that motor; F3
// prices the unit and the printout names the fan.
TEST_F(FanMakersAppTest, ComefriPlugFansComeFromThreeFamiliesOnTheirCurvesWithTheirMotorsWeightAndPrice)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
               QStringLiteral("libaeobb32.so")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(makerNames().contains(QStringLiteral("COMEFRI"))) << makerNames().join(QLatin1Char(',')).toStdString();
    ASSERT_NO_FATAL_FAILURE(choosePlugFan());
    m_boxes.clear();
    chooseMaker(CVentMandata::Comefri);
    ASSERT_EQ(fan->marca, int(CVentMandata::Comefri));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();

    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/comefri.xml"), models));
    // The density the page sends: the unit's air pressure over 287 (T + 288.15).
    const double rho = 101325.0 * std::pow(1.0 - 2.25577e-5 * unit().ALTITUDINE, 5.25588) / (287.0 * (fan->TEMPERATURA + 288.15));
    const double flow = fan->PORTATA * fan->PERC / 100.0;
    QSet<QString> families;
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
    for (int i = 0; i < page->CandidateCount(); ++i) {
        const RISVENT &c = page->Candidate(i);
        const fanengine::Model *m = qv::test::modelNamed(models, c.codice.toStdString());
        ASSERT_NE(m, nullptr) << c.codice.toStdString();
        ASSERT_NO_FATAL_FAILURE(qv::test::expectCandidateOnCurve(*m, c, flow, rho, fan->PRESSS));
        EXPECT_EQ(c.DIAM, int(m->diameter));
        EXPECT_EQ(c.variante, QString::fromStdString(m->series));
        EXPECT_NE(c.sizeText, QStringLiteral("S4GAL"));
        families.insert(c.variante);
    }
    EXPECT_EQ(families, (QSet<QString>{QStringLiteral("NPA"), QStringLiteral("NPL"), QStringLiteral("PTE")}));
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0);

    // Every listed row: its motor, and the verdict of the fan with it.
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        ASSERT_EQ(fan->SELPOS, r);
        const RISVENT &c = fan->DATIVENT;
        const infoMotore &motor = fan->DATIMOTORE;
        ASSERT_GE(motor.IDMOTORE, 0) << c.codice.toStdString() << ' ' << fan->TESTOVENT.toStdString();
        // The smallest motor of the pole band that the maker allows above the power with its margin.
        EXPECT_GT(motor.KW, (1.0 + fan->incrpotenza / 100.0) * c.potenzaAsse);
        EXPECT_LE(motor.KW, c.potenzaMaxMotore + 1e-9);
        const int poles = c.speed >= 2560 ? 2 : c.speed >= 1060 ? 4 : 6;
        EXPECT_EQ(motor.POLI.toInt(), poles) << c.speed;
        for (const infoMotore &other : page->Motors()) {
            if (other.POLI == motor.POLI) {
                EXPECT_LE(motor.KW, other.KW);
            }
        }
        EXPECT_FALSE(motor.codice.isEmpty());
        EXPECT_EQ(fan->GetCodiceArticolo(), QStringLiteral("%1-%2-%3-%4")
                                               .arg(c.descrizione.trimmed(), QString::number(motor.KW), motor.POLI,
                                                    motor.codice));
        EXPECT_GT(fan->GetFanPrice(), 0.0) << fan->GetCodiceArticolo().toStdString();
        // The weight of the fan data file of the series, by the motor's frame.
        QFile data(qv::test::sampleDataRoot() + QStringLiteral("/database/") + c.variante + QStringLiteral("/fsw.xml"));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        const QString frame = QString::number(QStringView(motor.codice).left(motor.codice.indexOf(QRegularExpression(QStringLiteral("[^0-9]")))).toInt());
        const QString needle = QStringLiteral("t_codven=\"%1\" t_tagcat=\"%2\" t_pesfan=\"").arg(c.codice.trimmed(), frame);
        const QString all = QString::fromUtf8(data.readAll());
        const qsizetype at = all.indexOf(needle);
        ASSERT_GE(at, 0) << needle.toStdString();
        const double weight = all.mid(at + needle.size(), all.indexOf(QLatin1Char('"'), at + needle.size()) - at - needle.size()).toDouble();
        EXPECT_GT(weight, 0.0);
        EXPECT_DOUBLE_EQ(fan->PESOVENT, weight);
        // 2015 when the overall static efficiency reaches the plug fan's target.
        const double input = c.potenzaAsse / motor.rend1;
        const double target = (input <= 10 ? 2.74 * std::log(input) - 6.33 : 0.78 * std::log(input) - 1.88) + 62;
        const int year = c.rendStatico * motor.rend1 >= target ? 2015 : 0;
        EXPECT_EQ(c.ergYear, year) << c.codice.toStdString();
        EXPECT_EQ(int(page->CellNumber(r, CVentilView::ColErp)), year);
    }

    // The first row priced, saved and printed.
    chooseRow(1);
    const QString model = QStringLiteral("%1 %2").arg(fan->DATIVENT.variante).arg(fan->DATIVENT.DIAM);
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();
}

// A housed COMEFRI fan of a Brenvik M unit lists the records of its series by
// their size texts: "R" and "S4" only in series 0, "T" only in series 2 and
// from wheel size 710 up, "T1" in series 2, "T2" in series 1, never "B" or
// "-"; records without a size text in every series. Each listed fan lies on
// its curve. Without the library the page says so and the stored fan stays.
TEST_F(FanMakersAppTest, ComefriHousedFansAreKeptByTheirSizeTextsAndSeries)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(fan->GetValAccessorio(51), 146);
    // Without the library: not available, and the stored fan stays.
    const QString stored = fan->DATIVENT.codice;
    m_boxes.clear();
    chooseMaker(CVentMandata::Comefri);
    ASSERT_EQ(fan->marca, int(CVentMandata::Comefri));
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(19400));
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.codice, stored);

    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("libaeobb32.so")));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/comefri.xml"), models));
    struct Case {
        int series;
        QStringList names;
    };
    const Case cases[] = {
        {0, {"TLZ 355 R", "TLZ 400 R", "TLZ 450 S4"}},
        {2, {"TLZ 450 T1", "TLZ 710 T"}},
        {1, {"TLZ 355 T2"}},
        {4, {}},
    };
    for (const Case &k : cases) {
        QComboBox *series = page->SeriesCombo();
        const int i = series->findData(k.series);
        ASSERT_GE(i, 0) << k.series;
        series->setCurrentIndex(i);
        emit series->activated(i);
        ASSERT_EQ(fan->SERIE, k.series);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        QStringList sized;
        int plain = 0;
        const double rho = 101325.0 * std::pow(1.0 - 2.25577e-5 * unit().ALTITUDINE, 5.25588)
                           / (287.0 * (fan->TEMPERATURA + 288.15));
        for (int c = 0; c < page->CandidateCount(); ++c) {
            const RISVENT &r = page->Candidate(c);
            EXPECT_EQ(r.variante, QStringLiteral("TLZ"));
            if (r.sizeText.isEmpty())
                ++plain;
            else
                sized << r.codice;
            const fanengine::Model *m = qv::test::modelNamed(models, r.codice.toStdString());
            ASSERT_NE(m, nullptr);
            const fanengine::Point p = fanengine::AtSpeed(*m, fan->PORTATA * fan->PERC / 100.0, r.speed + 0.5, rho);
            EXPECT_LT(relative(p.pStatic, fan->PRESSS), 0.005) << m->name;
        }
        sized.sort();
        EXPECT_EQ(sized, k.names) << k.series << ": " << sized.join(QLatin1Char(',')).toStdString();
        EXPECT_GT(plain, 0);
    }
}

// The program opens COMEFRI's library on its own data folder when the
// installation's flag 4 asks for it; without the library it warns and
// starts all the same.
TEST_F(FanMakersAppTest, TheProgramStartsComefrisLibraryWhenItsFlagAsks)
{
    for (const bool present : {true, false}) {
        m_boxes.clear();
        start([present](qv::test::Installation &inst) {
            QStringList files{QStringLiteral("FANS"), QStringLiteral("database")};
            if (present)
                files << QStringLiteral("libaeobb32.so");
            qv::test::linkSampleFiles(inst.root(), files);
            inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG04 = 1")});
        });
        ASSERT_NE(frame, nullptr);
        // The warnings, in the installation's language: the data folder not
        // opened ("... COMEFRI") or the calculation not started ("... Comefri").
        const QString boxes = m_boxes.texts().join(QLatin1Char('|'));
        EXPECT_EQ(boxes.contains(QLatin1String("COMEFRI")), !present) << boxes.toStdString();
        EXPECT_FALSE(boxes.contains(QLatin1String("Comefri"))) << boxes.toStdString();
        m_boxes.clear();
        TearDown();
        SetUp();
    }
}

// The fan price test of COMEFRI and GEBHARDT on the sample (registry
// Options/KEYTESTPRICEFAN 1): for a housed fan and for a plug fan (COMEFRI's
// with its motor), every article code the selections give over the test's
// airflows and series, with its painted and flow-meter variants, is in the
// price list.
// GEBHARDT's run, on a copy whose flag 1 lists it, asks its service with
// the size limits lifted.
TEST_F(FanMakersAppTest, TheComefriAndGebhardtPriceTestsFindEveryArticleCodeOfTheSample)
{
    for (const auto &[maker, construction] : {std::pair{int(CVentMandata::Comefri), 146}, std::pair{int(CVentMandata::Comefri), 507},
                                              std::pair{int(CVentMandata::Gebhardt), 146}, std::pair{int(CVentMandata::Gebhardt), 507}}) {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTESTPRICEFAN"), 1);
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
                   QStringLiteral("libaeobb32.so"), QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV")},
                  {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
        pradelUnitWithCalculatedCoil();
        ASSERT_FALSE(HasFailure());
        // Choosing the construction and the maker computes: both tests declined.
        m_boxes.script(IDNO);
        m_boxes.script(IDNO);
        ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, construction));
        ASSERT_EQ(fan->GetValAccessorio(51), construction);
        m_boxes.script(IDNO);
        m_boxes.script(IDNO);
        chooseMaker(maker);
        m_boxes.clear();
        m_boxes.script(IDYES);
        page->ComputeButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 2) << boxes().toStdString();
        const QStringList lines = m_boxes.texts().at(1).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << m_boxes.texts().at(1).toStdString();
        EXPECT_EQ(lines.at(0), QStringLiteral("Fine test prezzi."));
        EXPECT_GT(lines.at(1).section(QLatin1Char(' '), -1).toInt(), 5) << maker << ' ' << construction;
        EXPECT_EQ(lines.at(2), QStringLiteral("Numero prezzi non trovati: 0")) << construction;
        TearDown();
        SetUp();
    }
}

// GEBHARDT on a Pradel unit, on a copy whose flag 1 lists the maker (and no
// longer FERRARI). Without the bridge library the maker is not available;
// without the service program the page says the selection software is not
// running; with both, the page starts the service from the installation's
// GEBHARDT folder and asks it in passes: a housed fan of series 4 takes the
// fans of variants "E0" and then "L", a plug fan the fans of its first size
// page, each on its catalogue curve scaled by the affinity laws; a plug fan
// takes its fan-table values. A chosen housed row is priced, F3 prices the
// unit and the printout names the fan.
TEST_F(FanMakersAppTest, GebhardtFansComeFromItsServiceStartedByThePage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so")}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(makerNames().contains(QStringLiteral("GEBHARDT")));
    EXPECT_FALSE(makerNames().contains(QStringLiteral("FERRARI")));
    const QString stored = fan->DATIVENT.codice;
    // No bridge library: not available.
    m_boxes.clear();
    chooseMaker(CVentMandata::Gebhardt);
    ASSERT_EQ(fan->marca, int(CVentMandata::Gebhardt));
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(19400));
    EXPECT_EQ(page->Results()->rowCount(), 0);
    // The library without the service program.
    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("libproselecta2_ws.so")));
    m_boxes.clear();
    page->ComputeButton()->click();
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Il programma di selezione GEBHARDT non è in esecuzione")});
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.codice, stored);

    // The service program in the installation's GEBHARDT folder.
    ASSERT_NO_FATAL_FAILURE(linkIntoInstallation(QStringLiteral("RIVARODIV")));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("RIVARODIV/gebhardt.xml"), models));
    const auto onCurves = [&](const QString &series) {
        const double rho = std::round(100.0 * airDensity()) / 100.0;
        const double flow = std::round(fan->PORTATA * fan->PERC / 100.0);
        const double pressure = std::round(fan->PRESSS);
        ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
        for (int i = 0; i < page->CandidateCount(); ++i) {
            const RISVENT &c = page->Candidate(i);
            const fanengine::Model *m = qv::test::modelNamed(models, c.codice.toStdString());
            ASSERT_NE(m, nullptr) << c.codice.toStdString();
            EXPECT_EQ(QString::fromStdString(m->series), series);
            EXPECT_EQ(c.variante, series.left(4));
            ASSERT_NO_FATAL_FAILURE(qv::test::expectCandidateOnCurve(*m, c, flow, rho, pressure));
            EXPECT_EQ(c.DIAM, int(m->diameter));
            EXPECT_LE(c.speed, c.maxSpeed);
        }
    };
    m_boxes.clear();
    page->ComputeButton()->click();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    onCurves(QStringLiteral("ADH 00"));
    ASSERT_FALSE(HasFailure());
    // Series 4 asks variant E0 (the small wheels) and then L (the larger ones).
    bool small = false, large = false;
    for (int i = 0; i < page->CandidateCount(); ++i)
        (page->Candidate(i).DIAM <= 355 ? small : large) = true;
    EXPECT_TRUE(small && large);
    ASSERT_GT(page->Results()->rowCount(), 0);
    chooseRow(1);
    EXPECT_EQ(fan->SELPOS, 1);
    const QString model = fan->DATIVENT.codice.trimmed();
    EXPECT_EQ(fan->GetCodiceArticolo(), model);
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(fan->DATIVENT.descrizione.trimmed())) << model.toStdString() << " not in\n" << text.toStdString();

    // A plug fan: the first size page, with the fan table's values.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(chooseAccessory(51, 507));
    ASSERT_EQ(fan->GetValAccessorio(51), 507);
    page->ComputeButton()->click();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    onCurves(QStringLiteral("RLM E0-IE2"));
    QSqlQuery table(QSqlDatabase::database(g_dsMacchine.connectionName()));
    for (int i = 0; i < page->CandidateCount(); ++i) {
        const RISVENT &c = page->Candidate(i);
        const QString code = CVentilView::GebhardtTableCode(c.descrizione2, c.descrizione, false);
        EXPECT_EQ(code, c.codice.mid(8, 10));
        ASSERT_TRUE(table.prepare(qv::sqlFor(table, QStringLiteral("SELECT LUNGHEZZAMOT, ALTEZZA, BOCCA FROM [ventilatori GEBHARDT] WHERE CODE = ?"))));
        table.addBindValue(code);
        ASSERT_TRUE(table.exec());
        ASSERT_TRUE(table.next()) << code.toStdString();
        EXPECT_EQ(c.dimensione3, table.value(0).toDouble());
        EXPECT_EQ(c.dimensione2, table.value(1).toDouble());
        EXPECT_EQ(c.dimensione5, table.value(2).toDouble());
    }
}

// A GEBHARDT plug fan's size code gives its wheel diameter (4550 is 510; a
// code not in the table, such as 4500, gives none and its record is
// dropped), and its fan-table code is the part of its model code after the
// model description's two "-", with "-2G" for an explosion-protected fan.
TEST_F(FanMakersAppTest, GebhardtPlugSizeCodesAndTableCodes)
{
    for (const auto &[code, diameter] : {std::pair{4550, 510}, std::pair{2528, 288}, std::pair{1112, 1250}, std::pair{4500, 0}})
        EXPECT_EQ(CVentilView::GebhardtPlugDiameter(code), diameter);
    EXPECT_EQ(CVentilView::GebhardtTableCode(QStringLiteral("RLMEC00-4550-4T-E2-J0510"), QStringLiteral("RLMEC00-4550-4T"), false),
              QStringLiteral("4550-4T-E2"));
    EXPECT_EQ(CVentilView::GebhardtTableCode(QStringLiteral("RLMEC00-4550-4T-E2-J0510"), QStringLiteral("RLMEC00-4550-4T"), true),
              QStringLiteral("4550-4T-E2"));
    EXPECT_EQ(CVentilView::GebhardtTableCode(QStringLiteral("RLMEC00-4550-4T-E2-2G05"), QStringLiteral("RLMEC00-4550-4T"), false),
              QStringLiteral("4550-4T-E2-2G"));
}

} // namespace
