// The fan makers on the fan page of a Pradel unit in the running program: the
// maker list follows the installation's maker flags; NICOTRA's library in the
// installation folder lists candidates that lie on their models' curves as the
// affinity laws scale them, a chosen row fills the section with its motor and
// price, the unit is priced (F3) and printed with the model, and the graph
// draws the speed curves with the duty point on one. Without the library the
// page says so and the stored fan stays.

#include "ProgramFixture.h"

#include "FanEngine.h"

#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"
#include "app/DlgStart.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>

namespace {

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

class FanMakersAppTest : public qv::test::RunningProgramTest {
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
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            auto *series = page->controlAs<CDAOCombo>(1042);
            const int i = series->findData(9);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("2000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = page->controlAs<QLineEdit>(id);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            }
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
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

TEST_F(FanMakersAppTest, NicotraFanOfAPradelUnitLiesOnItsCurveIsPricedPrintedAndDrawn)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                      std::pair{"DisegniPath", "/disegni/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
    startWith(true);
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    // The makers the sample's flags enable: NICOTRA, and FERRARI by GEBHARDT's flag 10.
    EXPECT_EQ(makerNames(), (QStringList{QStringLiteral("NICOTRA"), QStringLiteral("FERRARI")}));
    EXPECT_EQ(page->MakerCombo()->currentData().toInt(), int(CVentMandata::Ferrari));

    m_boxes.clear();
    chooseMaker(CVentMandata::Nicotra);
    ASSERT_EQ(fan->marca, int(CVentMandata::Nicotra));
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString() << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Every listed fan: speed, pressures and power on its model's curve.
    std::vector<fanengine::Model> models;
    ASSERT_TRUE(fanengine::LoadCatalogue((qv::test::sampleDataRoot() + QStringLiteral("/FANS/nicotra.xml")).toStdString(), models));
    const double rho = fanengine::AirDensity(fan->TEMPERATURA, unit().ALTITUDINE);
    const double flow = fan->PORTATA * fan->PERC / 100.0;
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        const QString name = c.codice.trimmed();
        const auto m = std::find_if(models.begin(), models.end(), [&](const auto &x) { return x.name == name.toStdString(); });
        ASSERT_NE(m, models.end()) << name.toStdString();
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
    page->Results()->cellClicked(chosen - 1, CVentilView::ColDescr);
    EXPECT_EQ(fan->SELPOS, chosen);
    const QString model = fan->DATIVENT.descrizione.trimmed();
    EXPECT_EQ(model, page->CellText(chosen, CVentilView::ColDescr));
    EXPECT_GT(fan->LHORZ, 0);   // the housing from the dimension table
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << page->MessageText().toStdString();
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    EXPECT_DOUBLE_EQ(page->CellNumber(chosen, CVentilView::ColPrice), fan->GetFanPrice());

    // "Grafico del ventilatore": the speed curves, one through the red duty point.
    QList<linea> curves;
    qv::test::whenModal<CDlgVentGraph>([&curves](CDlgVentGraph *d) {
        curves = d->ChartWindow()->Chart().Curves();
        d->accept();
    });
    page->GraphButton()->click();
    int speedCurves = 0;
    bool dutyOnCurve = false;
    const linea *duty = nullptr;
    for (const linea &c : curves)
        if (c.color == QColor(255, 0, 0) && c.points.size() == 1)
            duty = &c;
    ASSERT_NE(duty, nullptr);
    EXPECT_NEAR(duty->points[0].x, flow, 1.0);
    for (const linea &c : curves) {
        if (c.color != QColor(0, 128, 0))
            continue;
        ++speedCurves;
        if (std::fabs(c.value1 - fan->DATIVENT.speed) < 1.0) {
            // The curve's value at the duty flow, between its two points there.
            for (int j = 1; j < c.points.size(); ++j) {
                const CDPoint a = c.points[j - 1], b = c.points[j];
                if (a.x <= duty->points[0].x && duty->points[0].x <= b.x) {
                    const double y = a.y + (b.y - a.y) * (duty->points[0].x - a.x) / (b.x - a.x);
                    dutyOnCurve = relative(y, duty->points[0].y) < 0.02;
                }
            }
        }
    }
    EXPECT_GE(speedCurves, 3);
    EXPECT_TRUE(dutyOnCurve);

    // F3 prices the unit; the offer is saved and printed with the model.
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);   // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(written);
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
        start([&c](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1, FLAG07 = 1, FLAG08 = 1, FLAG14 = 1, FLAG15 = %1, "
                                      "FLAG17 = 1")
                           .arg(c.ebm)});
        });
        pradelUnit();
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(makerNames(), c.makers);
        if (c.maker != int(CVentMandata::Ferrari))
            EXPECT_EQ(page->MakerCombo()->currentData().toInt(), c.maker);
        TearDown();
        SetUp();
    }
}

TEST_F(FanMakersAppTest, WithoutItsLibraryNicotraSaysSoAndTheStoredFanStays)
{
    startWith(false);
    pradelUnitWithCalculatedCoil();
    ASSERT_FALSE(HasFailure());
    page->ComputeButton()->click();
    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
    const QString stored = fan->DATIVENT.descrizione;
    const int speed = fan->DATIVENT.speed;
    m_boxes.clear();
    chooseMaker(CVentMandata::Nicotra);
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Unable to use fan selection software")))
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.descrizione, stored);
    EXPECT_EQ(fan->DATIVENT.speed, speed);
}

} // namespace
