// The rotary wheel in the running program: a Brenvik Duo BRD-030-P made
// through "Start..." and the unit wizard holds its wheel at the start of the
// return branch; the wheel page's Calculate lists the wheels of the selection
// library by price with the cheapest checked, another row applies its wheel
// and the fans follow, F3 prices the unit, and the saved unit opens again with
// its maker, model and result and prices without its page being opened. The
// input vectors of the library families are built from the real section; the
// RECUPERATOR calculation's wheel side, passes and pressure-drop filter; the
// missing library's message; the printed wheel page.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/UnitView.h"
#include "calc/Gas.h"
#include "core/Language.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Currency.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/BaseSect.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/WheelLibraries.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

constexpr int kVariant = 0x68030003, kSideStep = 0x68030011, kWheelSide = 0x6803003d;

// The real RECUPERATOR object with the properties put into it kept in order.
class RecordingServer : public qv::RecuperatorServer {
public:
    explicit RecordingServer(std::unique_ptr<qv::RecuperatorServer> real, QList<QPair<int, double>> *puts)
        : m_real(std::move(real)), m_puts(puts) {}
    void Put(int property, double value) override
    {
        m_puts->append({property, value});
        m_real->Put(property, value);
    }
    double Get(int property) override { return m_real->Get(property); }
    QString GetText(int property) override { return m_real->GetText(property); }
    int Calculate() override
    {
        const int status = m_real->Calculate();
        m_puts->append({-1, double(status)});
        return status;
    }

private:
    std::unique_ptr<qv::RecuperatorServer> m_real;
    QList<QPair<int, double>> *m_puts;
};

class WheelPageAppTest : public qv::test::RunningProgramTest {
protected:
    void TearDown() override
    {
        qv::RecuperatorServer::SetFactory(nullptr);
        RunningProgramTest::TearDown();
    }
    // The installation with the makers' libraries beside the program.
    void startDuo(const std::function<void(qv::test::Installation &)> &change = {},
                  const QStringList &libraries = {QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so")},
                  const QString &altitude = {})
    {
        for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                          std::pair{"DisegniPath", "/disegni/"}})
            qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key),
                                   qv::test::sampleDataRoot() + QLatin1String(folder));
        start([&](qv::test::Installation &inst) {
            for (const QString &lib : libraries + QStringList{QStringLiteral("libCalcdllPROK.so")})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + lib,
                                        inst.root() + QLatin1Char('/') + lib));
            if (change)
                change(inst);
        });
        // "Start...", Brenvik Duo, 3,000 m3/h, the first size listed, OK through the pages.
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1636)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([altitude](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            if (!altitude.isEmpty()) {
                auto *site = page->controlAs<QLineEdit>(1041);
                ASSERT_TRUE(site && site->isEnabled());
                site->selectAll();
                QTest::keyClick(site, Qt::Key_Backspace);
                QTest::keyClicks(site, altitude);
            }
            auto *flow = page->controlAs<QLineEdit>(1009);
            ASSERT_TRUE(flow && flow->isEnabled());
            flow->selectAll();
            QTest::keyClick(flow, Qt::Key_Backspace);
            QTest::keyClicks(flow, QStringLiteral("3000"));
            // The return flow: the line asks for it.
            auto *back = page->controlAs<QLineEdit>(1026);
            ASSERT_TRUE(back && back->isVisible() && back->isEnabled());
            back->selectAll();
            QTest::keyClick(back, Qt::Key_Backspace);
            QTest::keyClicks(back, QStringLiteral("3000"));
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        m_boxes.clear();
        command(33870);
        // Without the libraries the new unit's wheel already says it found none.
        if (!libraries.isEmpty())
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-030-P"));
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    CRecupRotativoSect *wheel() { return dynamic_cast<CRecupRotativoSect *>(unit().GetSezione(indexOf(23))); }
    // A double click on the wheel in the unit drawing; its page.
    CRecupRotativoView *openWheel()
    {
        CRecupRotativoSect *w = wheel();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!w || !view)
            return nullptr;
        view->viewport()->grab();
        const QRect r = w->m_rcPicture.normalized();
        if (r.width() > 0 && r.height() > 0)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        else
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(indexOf(23)), 0);
        QCoreApplication::processEvents();
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(w->m_pPagina));
        return tabs ? qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0)) : nullptr;
    }
    static void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void chooseMaker(CRecupRotativoView *page, int maker)
    {
        QComboBox *c = page->MakerCombo();
        const int item = c->findData(maker);
        ASSERT_GE(item, 0) << maker;
        c->setCurrentIndex(item);
        emit c->activated(item);
    }
    // The coil calculated on its page and both fans' Compute pressed, the
    // first fan listed chosen.
    void computeFans()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            }
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 21)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << i << " " << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    QList<CVentMandata *> fans()
    {
        QList<CVentMandata *> list;
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *v = dynamic_cast<CVentMandata *>(unit().GetSezione(i)))
                list.append(v);
        return list;
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
    // The program closed, for a table of installations in one test.
    void stop()
    {
        RunningProgramTest::TearDown();
        RunningProgramTest::SetUp();
    }
    // The sizes' wheel side of 900 mm, taken as the effective side.
    static void storedSide(qv::test::Installation &inst)
    {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'LATOEFFETTIVORECUPERATOREROT'"),
                   QStringLiteral("UPDATE RECUPERATORE_ROTATIVO SET DIMENSIONE = 900")});
    }
    // Every RECUPERATOR object the page makes is the library's own, its puts kept.
    void recordPuts(QList<QPair<int, double>> &puts)
    {
        qv::RecuperatorServer::SetFactory([&puts]() -> std::unique_ptr<qv::RecuperatorServer> {
            auto real = qv::RecuperatorServer::CreateInstalled();
            if (!real)
                return nullptr;
            return std::make_unique<RecordingServer>(std::move(real), &puts);
        });
    }
};

// The candidate grid heads each column with its quantity: the price column
// reads "Prezzo", as on the plate's page, not the electric heater's report
// label.
TEST_F(WheelPageAppTest, TheCandidateGridHeadsItsPriceColumnPrice)
{
    startDuo();
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    QTableWidget *results = page->Results();
    const auto header = [results](int c) {
        return results->horizontalHeaderItem(c) ? results->horizontalHeaderItem(c)->text() : QString();
    };
    const std::pair<int, const char *> headers[] = {{CRecupRotativoView::ColModel, "Modello"},
                                                    {CRecupRotativoView::ColPower, "Potenza assorbita kW"},
                                                    {CRecupRotativoView::ColSupplyDrop, "Lato aria esterna"},
                                                    {CRecupRotativoView::ColExhaustDrop, "Lato aria espulsa"},
                                                    {CRecupRotativoView::ColShownPrice, "Prezzo"}};
    for (const auto &[column, text] : headers)
        EXPECT_EQ(header(column), QString::fromUtf8(text)) << column;
    for (int c = 0; c < results->columnCount(); ++c)
        EXPECT_NE(header(c), QStringLiteral("Batteria elettrica")) << c;
}

// The wheel's damper tab: each caption above a grid names the damper that
// grid heads (the exhaust damper first, the recirculation one in the middle,
// the outdoor one last), in the interface's language.
TEST_F(WheelPageAppTest, TheDamperTabCaptionsNameTheDampersTheirGridsHead)
{
    startDuo();
    ASSERT_NE(openWheel(), nullptr);
    auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(wheel()->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    tabs->SetActiveTab(1);
    QCoreApplication::processEvents();
    CRecupSerrandeTab *dampers = tabs->DamperTab();
    ASSERT_NE(dampers, nullptr);
    const char *names[3] = {"Serranda aria espulsa", "Serranda di ricircolo", "Serranda aria esterna"};
    int shown = 0;
    for (int k = 1; k <= 3; ++k) {
        CSectionGrid *grid = dampers->Grid(k);
        if (!grid->isVisible())
            continue;
        ++shown;
        ASSERT_NE(grid->horizontalHeaderItem(0), nullptr) << k;
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8(names[k - 1])) << k;
        EXPECT_EQ(dampers->Caption(k)->text(), grid->horizontalHeaderItem(0)->text()) << k;
    }
    EXPECT_GE(shown, 2);
}

// Start, Brenvik Duo, 3,000 m3/h each way: the wheel at the start of the return branch;
// Calculate lists wheels by price with the cheapest checked; another row
// applies its wheel and the fans follow; F3 prices; saved and opened again,
// the wheel keeps its maker, model and result and the unit prices again.
TEST_F(WheelPageAppTest, DuoWheelIsChosenPricedAndKeptWithTheUnit)
{
    startDuo();
    CRecupRotativoSect *w = wheel();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(indexOf(23), unit().PosRipresa);
    EXPECT_TRUE(w->m_bRipresa);
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->MakerCombo()->currentData().toInt(), int(CRecupRotativoSect::KLINGENBURG));

    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    QTableWidget *results = page->Results();
    ASSERT_GE(results->rowCount(), 2);
    double previous = 0;
    for (int r = 1; r <= results->rowCount(); ++r) {
        SCOPED_TRACE(r);
        const double price = page->CellText(r, CRecupRotativoView::ColPrice).toDouble();
        EXPECT_GT(price, 0);
        EXPECT_GE(price, previous);
        previous = price;
        EXPECT_EQ(page->IsRowChecked(r), r == 1);
        EXPECT_TRUE(page->CellText(r, CRecupRotativoView::ColModel).startsWith(QStringLiteral("SRS-")));
    }
    EXPECT_EQ(w->modelText, page->CellText(1, CRecupRotativoView::ColModel));
    EXPECT_TRUE(w->IsCalcolata());
    // Both outlets lie between the inlets.
    EXPECT_GT(w->result.supplyOutTemp, w->TEMPESTERNA);
    EXPECT_LT(w->result.supplyOutTemp, w->TEMPESPULSA);
    computeFans();

    // Another row: its wheel is applied and both fans take its pressure drops.
    QList<int> dropsBefore;
    for (CVentMandata *v : fans())
        dropsBefore.append(v->DPINTERNE);
    const double supplyDropBefore = w->DPESTERNA, exhaustDropBefore = w->DPESPULSA;
    emit results->cellClicked(1, CRecupRotativoView::ColMark);
    EXPECT_TRUE(page->IsRowChecked(2));
    EXPECT_FALSE(page->IsRowChecked(1));
    EXPECT_EQ(w->modelText, page->CellText(2, CRecupRotativoView::ColModel));
    EXPECT_EQ(QString::number(w->DPESTERNA, 'f', 0), page->CellText(2, CRecupRotativoView::ColSupplyDrop));
    ASSERT_NE(w->DPESTERNA, supplyDropBefore);
    const QList<CVentMandata *> after = fans();
    ASSERT_EQ(after.size(), 2);
    for (int k = 0; k < 2; ++k) {
        CVentMandata *v = after[k];
        SCOPED_TRACE(k);
        const double change = v->ISRIPRESA ? w->DPESPULSA - exhaustDropBefore : w->DPESTERNA - supplyDropBefore;
        EXPECT_NEAR(v->DPINTERNE - dropsBefore[k], change, 1.5) << v->ISRIPRESA;
        EXPECT_TRUE(v->IsCalcolata());
    }

    // F3 prices the unit with the wheel.
    price();
    EXPECT_GT(w->chosenPrice, 0);
    const QString wheelPosition = QStringLiteral("posizione %1 ").arg(indexOf(23) + 1);
    const auto blockers = [&] {
        QStringList named;
        for (const QString &t : m_boxes.texts())
            if (t.contains(wheelPosition))
                named.append(t);
        return named;
    };
    EXPECT_TRUE(blockers().isEmpty()) << boxes().toStdString();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const double wheelPrice = w->chosenPrice;
    const Currency unitPrice = unit().GetNetPrice();

    // Saved and opened again.
    const QString model = w->modelText;
    const int maker = w->MARCA;
    const double supplyOut = w->result.supplyOutTemp, efficiency = w->RENDIMENTO;
    const double supplyDrop = w->DPESTERNA, exhaustDrop = w->DPESPULSA, power = w->POTENZA;
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    CRecupRotativoSect *back = wheel();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MARCA, maker);
    EXPECT_EQ(back->modelText, model);
    EXPECT_DOUBLE_EQ(back->result.supplyOutTemp, supplyOut);
    EXPECT_DOUBLE_EQ(back->RENDIMENTO, efficiency);
    EXPECT_DOUBLE_EQ(back->DPESTERNA, supplyDrop);
    EXPECT_DOUBLE_EQ(back->DPESPULSA, exhaustDrop);
    EXPECT_DOUBLE_EQ(back->POTENZA, power);
    EXPECT_TRUE(back->IsCalcolata());
    // F3 without the wheel's page: the wheel counts as calculated and keeps
    // its price. (The reopened unit's coil and fans come back uncalculated,
    // as in every reopened catalogue unit, so the unit itself waits for them.)
    m_boxes.clear();
    price();
    EXPECT_TRUE(blockers().isEmpty()) << boxes().toStdString();
    if (unit().HasPrice())
        EXPECT_EQ(unit().GetNetPrice(), unitPrice);
    EXPECT_DOUBLE_EQ(back->chosenPrice, wheelPrice);
}

// The 100-number input of the selection library for each family, built from
// the Duo's wheel against the makers' table.
TEST_F(WheelPageAppTest, SelectionInputOfEachFamily)
{
    startDuo();
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *s = wheel();
    type(page->Edit(1011), QStringLiteral("-7"));
    type(page->Edit(1013), QStringLiteral("85"));
    type(page->Edit(1012), QStringLiteral("21"));
    type(page->Edit(1016), QStringLiteral("45"));
    type(page->Edit(1017), QStringLiteral("220"));
    type(page->Edit(1032), QStringLiteral("65"));
    page->DoDataExchange(true);
    ASSERT_DOUBLE_EQ(s->TEMPESTERNA, -7);
    ASSERT_DOUBLE_EQ(s->DPIMPOSTATA, 220);
    const COffer &u = unit();
    // The site's pressure, the humidity ratio in g/kg at 1.01325 bar and the
    // flow at standard conditions, computed here from their definitions.
    const double p = 101325.0 * std::pow(1.0 - 2.25577e-5 * u.ALTITUDINE, 5.25588);
    const auto x = [](double t, double rh) {
        return CGas().GetHumidityRatio(t, rh, 1.01325, false);
    };
    // The program's humidity ratio in g/kg, near the Magnus formula's over water.
    for (const auto &[t, rh] : {std::pair{-7.0, 85.0}, std::pair{21.0, 45.0}}) {
        const double pv = rh / 100.0 * 610.94 * std::exp(17.625 * t / (t + 243.04));
        EXPECT_NEAR(x(t, rh), 621.98 * pv / (101325.0 - pv), 0.05 * x(t, rh)) << t;
    }
    const double rho0 = 101325.0 / (287.055 * 273.15);
    const auto qn = [&](double q) { return q * (p / (287.0 * 293.15)) / rho0; };
    const double side = std::min(double(u.GetBaseSect(99)), 2.0 * u.GetOuterAltezzaAt(99) - u.GetPanelThickness2x(-1));

    // The makers' rules on the rotor's accessories (matrix 171, material 168, purge 169).
    const int a168 = s->GetValAccessorio(168), a169 = s->GetValAccessorio(169), a171 = s->GetValAccessorio(171);
    const int R = a171 == 460 ? 6 : a171 == 610 ? 5 : a168 == 453 ? 0 : 1;
    const bool coated = a171 == 459 && a168 != 453;
    const int K = a171 == 459 ? (coated ? 3 : 1) : a171 == 610 ? 6 : 2;
    const int hovalRotor = a171 == 459 ? 1 : a171 == 460 ? 2 : a171 == 610 ? 3 : R;
    struct Expect {
        int maker;
        std::vector<std::pair<int, double>> values;
    };
    const double xe = x(-7, 85), xs = x(21, 45);
    const Expect table[] = {
        {CRecupRotativoSect::HEATEX,
         {{0, 1}, {1, qn(3000)}, {3, 21}, {4, xs}, {5, qn(3000)}, {7, -7}, {8, xe}, {10, 10}, {11, 0}, {13, 0},
          {16, 220}, {17, 65}, {18, 1}, {19, R}, {23, 3}, {25, a169 == 455 ? 1.0 : 2.0}, {24, 2}, {26, 1}, {28, 1}, {29, 0}, {32, 1}, {33, 1},
          {34, 0}, {39, 0}}},
        {CRecupRotativoSect::KLINGENBURG,
         {{0, 5}, {1, 3000}, {3, 21}, {4, xs}, {5, 3000}, {7, -7}, {8, xe}, {11, 1.9}, {18, 1}, {19, K}, {23, 0},
          {24, 2}, {28, 1}, {32, 1}, {33, coated ? 3.0 : 4.0}, {34, side}, {39, 0}, {41, 0}}},
        {CRecupRotativoSect::KLINGENBURG3,
         {{0, 14}, {1, 3000}, {4, xs}, {8, xe}, {11, 1.9}, {19, K}, {33, 1}, {34, 0}, {39, side}, {41, coated || a171 == 610 ? 3.0 : 4.0}}},
        {CRecupRotativoSect::HOVAL,
         {{0, 18}, {1, 3000}, {4, 45}, {8, 85}, {13, 50}, {18, 1}, {19, hovalRotor}, {27, a169 == 456 ? 1.0 : 2.0}, {22, 1111}, {23, 1}, {24, 0}, {25, 0}, {26, 1},
          {28, 2}, {29, 0}, {32, 0}, {33, 0}, {39, side}, {50, 50}, {80, u.TEMPESTESTERNA}, {81, u.UMESTESTERNA},
          {82, u.TEMPESTRICIR}, {83, u.UMESTRICIR}}},
    };
    for (const Expect &e : table) {
        SCOPED_TRACE(e.maker);
        page->Calc().maker = e.maker;
        double in[CRecupRotativoCalc::kVectorSize];
        std::fill(std::begin(in), std::end(in), 99.0);
        page->Calc().BuildSelectionInput(in);
        for (int i : {2, 6, 20})
            EXPECT_NEAR(in[i], p / 100000.0, 1e-9) << i;
        for (const auto &[i, v] : e.values)
            EXPECT_NEAR(in[i], v, std::max(1e-6, std::abs(v) * 2e-3)) << "index " << i;
        // Indices the table leaves out are zero.
        for (int i : {12, 14, 15, 21, 30, 31, 35, 60, 99})
            EXPECT_EQ(in[i], 0.0) << i;
    }
}

// RECUPERATOR (its calculation routine on the Duo's wheel; a catalogue unit's
// page rates the size's standard wheels): a stored wheel side of 900 mm with
// the effective-side option asks for the wheel of a 1000 mm side at step 6;
// the number of passes follows RECUPERATOR_NUM_PASSI.
TEST_F(WheelPageAppTest, RecuperatorSideStepAndPasses)
{
    startDuo(storedSide);
    QList<QPair<int, double>> puts;
    recordPuts(puts);
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *s = wheel();
    ASSERT_EQ(s->wheelDims.value(2), 900);
    page->Calc().maker = CRecupRotativoSect::RECUPERATOR;
    m_boxes.clear();
    ASSERT_TRUE(page->Calc().RecuperatorCalculation()) << boxes().toStdString();
    const auto lastPut = [&puts](int id) {
        for (auto it = puts.crbegin(); it != puts.crend(); ++it)
            if (it->first == id)
                return it->second;
        return -1.0;
    };
    EXPECT_EQ(lastPut(kWheelSide), 1000);
    EXPECT_EQ(lastPut(kSideStep), 6);
    EXPECT_EQ(page->Calc().effectiveWheelSide, 1000);
    ASSERT_FALSE(page->Calc().results.isEmpty());
    for (const sRecup &r : page->Calc().results)
        EXPECT_EQ(r.height, 900) << r.model.toStdString();
    // Three passes by default: each pass ends with the variant of the next.
    QList<double> variants;
    for (const auto &[id, v] : puts)
        if (id == kVariant)
            variants.append(v);
    EXPECT_EQ(variants, (QList<double>{1, 0, 2, 3}));
}

TEST_F(WheelPageAppTest, RecuperatorPassesFollowTheOption)
{
    const struct {
        const char *value;
        int passes;
    } cases[] = {{nullptr, 3}, {"2", 2}, {"7", 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        startDuo([&c](qv::test::Installation &inst) {
            storedSide(inst);
            inst.exec(QStringLiteral("macchine"),
                      {c.value ? QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = "
                                                "'RECUPERATOR_NUM_PASSI'").arg(QLatin1String(c.value))
                               : QStringLiteral("DELETE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'RECUPERATOR_NUM_PASSI'")});
        });
        EXPECT_EQ(CRecupRotativoCalc::RecuperatorPasses(), c.passes);
        QList<QPair<int, double>> puts;
        recordPuts(puts);
        CRecupRotativoView *page = openWheel();
        ASSERT_NE(page, nullptr);
        page->Calc().maker = CRecupRotativoSect::RECUPERATOR;
        ASSERT_TRUE(page->Calc().RecuperatorCalculation()) << boxes().toStdString();
        // One calculation per pass, each pass ending with the next variant.
        QList<double> variants;
        for (const auto &[id, v] : puts)
            if (id == kVariant)
                variants.append(v);
        const QList<double> all{1, 0, 2, 3, 4, 4};
        EXPECT_EQ(variants, all.mid(0, c.passes + 1));
        qv::RecuperatorServer::SetFactory(nullptr);
        stop();
    }
}

// RECUPERATOR keeps a solution up to 5 % above the set pressure drop and
// drops one 6 % above.
TEST_F(WheelPageAppTest, RecuperatorKeepsFivePercentAboveTheSetDropAndDropsSix)
{
    startDuo(storedSide);
    QList<QPair<int, double>> puts;
    recordPuts(puts);
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *s = wheel();
    page->Calc().maker = CRecupRotativoSect::RECUPERATOR;
    // Less exhaust than outdoor air: the supply stream has the larger drop.
    type(page->Edit(1010), QStringLiteral("2000"));
    type(page->Edit(1032), QStringLiteral("0"));
    type(page->Edit(1017), QStringLiteral("400"));
    const auto calculate = [&] {
        page->DoDataExchange(true);
        return page->Calc().RecuperatorCalculation();
    };
    ASSERT_TRUE(calculate()) << boxes().toStdString();
    ASSERT_DOUBLE_EQ(s->PORTESPULSA, 2000);
    ASSERT_FALSE(page->Calc().results.isEmpty()) << boxes().toStdString();
    const sRecup first = page->Calc().results.first();
    ASSERT_GE(first.supplyPressureDrop, first.exhaustPressureDrop);
    const double d = first.supplyPressureDrop;
    const auto hasFirst = [&] {
        for (const sRecup &r : page->Calc().results)
            if (r.variant == first.variant && r.model == first.model)
                return true;
        return false;
    };
    const double kept = std::ceil(d / 1.05 * 100) / 100, dropped = std::floor(d / 1.06 * 100) / 100;
    type(page->Edit(1017), QString::number(kept, 'f', 2));
    calculate();
    ASSERT_DOUBLE_EQ(s->DPIMPOSTATA, kept);
    EXPECT_TRUE(hasFirst()) << d << " at " << kept;
    type(page->Edit(1017), QString::number(dropped, 'f', 2));
    calculate();
    ASSERT_DOUBLE_EQ(s->DPIMPOSTATA, dropped);
    EXPECT_FALSE(hasFirst()) << d << " at " << dropped;
}

// Without the makers' libraries Calculate finds no wheel and says so: the
// page's Calculate for the Duo's catalogue wheels, the RECUPERATOR routine.
TEST_F(WheelPageAppTest, MissingLibraryAnswersNoSolution)
{
    startDuo({}, {});
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    const QString noSolution = InterfaceLanguage().GetText(1140391);
    ASSERT_FALSE(noSolution.isEmpty());
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(m_boxes.texts(), QStringList{noSolution});
    EXPECT_FALSE(wheel()->IsCalcolata());
    m_boxes.clear();
    page->Calc().maker = CRecupRotativoSect::RECUPERATOR;
    EXPECT_FALSE(page->Calc().RecuperatorCalculation());
    EXPECT_TRUE(page->Calc().results.isEmpty());
    EXPECT_EQ(m_boxes.texts(), QStringList{noSolution});
}

// The printed unit carries the wheel's page with the chosen model and efficiency.
TEST_F(WheelPageAppTest, PrintedUnitCarriesTheWheelPage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startDuo();
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    CRecupRotativoSect *w = wheel();
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    // The module's figures follow the chosen wheel: its picture is one of the
    // installation's, its weight and length are positive and its pressure
    // drop holds at least the wheel's own; the offer text names the model.
    const QString picture = QFileInfo(w->PictureName()).completeBaseName();
    EXPECT_TRUE(QFile::exists(qv::test::sampleDataRoot() + QStringLiteral("/bmp/") + picture + QStringLiteral(".svg")))
        << picture.toStdString();
    EXPECT_GT(w->GetPeso(), 0);
    EXPECT_GT(w->GetLunghezza(), 0);
    EXPECT_GE(w->GetPerditaCarico(0), w->DPESTERNA);
    QString offerText;
    w->FillOfferText(offerText);
    EXPECT_TRUE(offerText.contains(w->modelText)) << offerText.toStdString();
    computeFans();
    price();
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    ASSERT_FALSE(text.isEmpty());
    for (const QString &value : {w->modelText, QString::asprintf("%.2f", w->RENDIMENTO)})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " not in\n" << text.toStdString();
}

// ---- humid duties, the saturation line and the flow refusal -------------------------------

// Chooses a value in the wheel page's accessory grid as the user does.
void chooseAccessory(CSectionGrid *grid, int accessory, int value)
{
    const int row = grid->Logic().FindRow(accessory);
    ASSERT_GE(row, 1) << accessory;
    auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
    ASSERT_NE(combo, nullptr) << accessory;
    const int item = combo->findData(value);
    ASSERT_GE(item, 0) << accessory << " " << value;
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

// Humid duties on the Duo's wheel (KLINGENBURG, 3,000 m3/h each way), within
// the Duo's air limits of -20 to 45 C: the saturated exhaust against mild
// outdoor air, the humid exhaust against the coldest outdoor air, hot
// saturated outdoor air against the room, the winter design air; on the
// condensation rotor, an enthalpy rotor (171 = 460) and a sorption rotor
// (171 = 610). Each gets a wheel; the page and the section show at most
// 100 % on the program's saturation line (the condensing stream leaves at
// exactly 100 %: the engine's saturation is the page's), an efficiency within
// 100 % that is the hand figure of the shown temperatures, and a supply that
// gains what the exhaust gives within 2 % (hand enthalpies 1.006 t + x (2501
// + 1.86 t) kJ/kg, dry-air masses p / (287.055 T (1 + 1.6078 x))).
TEST_F(WheelPageAppTest, HumidDutiesGetAWheelWithinPhysics)
{
  // At sea level and at 1,500 m, where the air's pressure is the standard
  // atmosphere's 101325 (1 - 2.25577e-5 h)^5.25588 = 84556 Pa.
  for (const int altitude : {0, 1500}) {
    SCOPED_TRACE(altitude);
    if (altitude != 0)
        stop();
    startDuo({}, {QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so")}, QString::number(altitude));
    ASSERT_EQ(unit().ALTITUDINE, altitude);
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *w = wheel();
    ASSERT_NE(w, nullptr);
    struct Duty {
        const char *to, *rho, *te, *rhe;
        int matrix;          // accessory 171
        bool warmCondenses;  // the warm stream leaves saturated
    };
    const Duty duties[] = {
        {"-5", "80", "22", "50", 459, true},    {"10", "100", "45", "100", 459, true},
        {"-20", "100", "30", "90", 459, true},  {"45", "100", "22", "50", 459, true},
        {"10", "100", "45", "100", 460, false}, {"-5", "80", "22", "50", 460, false},
        {"-10", "80", "22", "50", 610, false},  {"45", "100", "22", "50", 610, false},
    };
    const CGas air;
    const double p = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const auto xOf = [&](double t, double rh) { return air.GetHumidityRatio(t, rh, p / 100000.0, false) / 1000.0; };
    const auto h = [](double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); };
    const auto dryAir = [&](double t, double x) { return 3000.0 / 3600.0 * p / (287.055 * (t + 273.15) * (1 + 1.6078 * x)); };
    for (const Duty &d : duties) {
        SCOPED_TRACE(QStringLiteral("%1/%2 against %3/%4, rotor %5")
                         .arg(QLatin1String(d.to), QLatin1String(d.rho), QLatin1String(d.te), QLatin1String(d.rhe))
                         .arg(d.matrix)
                         .toStdString());
        chooseAccessory(page->Grid(), 171, d.matrix);
        ASSERT_EQ(w->GetValAccessorio(171), d.matrix);
        type(page->Edit(1011), QLatin1String(d.to));
        type(page->Edit(1013), QLatin1String(d.rho));
        type(page->Edit(1012), QLatin1String(d.te));
        type(page->Edit(1016), QLatin1String(d.rhe));
        m_boxes.clear();
        page->CalcButton()->click();
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        ASSERT_GE(page->Results()->rowCount(), 1);
        ASSERT_TRUE(w->IsCalcolata());
        const double to = QString::fromLatin1(d.to).toDouble(), te = QString::fromLatin1(d.te).toDouble();
        ASSERT_DOUBLE_EQ(w->TEMPESTERNA, to);
        ASSERT_DOUBLE_EQ(w->TEMPESPULSA, te);
        // At most saturated, on the page and in the section; the condensing
        // stream exactly so.
        for (int r = 1; r <= page->Results()->rowCount(); ++r)
            EXPECT_LE(page->CellText(r, CRecupRotativoView::ColSupplyOutRH).toDouble(), 100.0) << r;
        EXPECT_LE(w->supplyOutRH, 100.0);
        EXPECT_LE(w->exhaustOutRH, 100.0);
        EXPECT_GE(w->supplyOutRH, 0.0);
        EXPECT_GE(w->exhaustOutRH, 0.0);
        if (d.warmCondenses)
            EXPECT_EQ(to > te ? w->supplyOutRH : w->exhaustOutRH, 100.0);
        // Outlets between the inlets; the efficiency of the shown temperatures.
        const double tso = w->result.supplyOutTemp, teo = w->exhaustOutTemp;
        EXPECT_GE(tso, std::min(to, te));
        EXPECT_LE(tso, std::max(to, te));
        EXPECT_GE(teo, std::min(to, te));
        EXPECT_LE(teo, std::max(to, te));
        const double efficiency = (tso - to) / (te - to) * 100.0;
        EXPECT_NEAR(w->RENDIMENTO, efficiency, 0.1);
        EXPECT_GT(w->RENDIMENTO, 0.0);
        EXPECT_LE(w->RENDIMENTO, 100.0);
        EXPECT_EQ(page->CellText(1, CRecupRotativoView::ColEfficiency), QString::asprintf("%.2f", w->result.efficiency[0]));
        // Energy: the supply gains what the exhaust gives.
        const double xoi = xOf(to, QString::fromLatin1(d.rho).toDouble());
        const double xei = xOf(te, QString::fromLatin1(d.rhe).toDouble());
        const double xso = xOf(tso, w->supplyOutRH), xeo = xOf(teo, w->exhaustOutRH);
        const double gain = dryAir(to, xoi) * (h(tso, xso) - h(to, xoi));
        const double loss = dryAir(te, xei) * (h(te, xei) - h(teo, xeo));
        EXPECT_NEAR(gain, loss, 0.02 * std::abs(loss)) << gain << " kW against " << loss << " kW";
        EXPECT_GT(gain * (te - to), 0.0);
    }
  }
}

// A flow of 0 typed on the wheel's page is refused with its reason when
// Calculate is pressed: the old wheel is cleared and the 0 stays (it never
// becomes the unit's 3,000 m3/h behind the user's back).
TEST_F(WheelPageAppTest, AFlowOfZeroIsRefusedWithItsReason)
{
    startDuo();
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *w = wheel();
    page->CalcButton()->click();
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    ASSERT_GE(page->Results()->rowCount(), 1);
    const QString reason = InterfaceLanguage().GetText(30061);
    ASSERT_FALSE(reason.isEmpty());
    for (int id : {1010, 1009}) {
        SCOPED_TRACE(id);
        type(page->Edit(id), QStringLiteral("0"));
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_EQ(m_boxes.texts(), QStringList{reason});
        EXPECT_EQ(page->Results()->rowCount(), 0);
        EXPECT_FALSE(w->IsCalcolata());
        EXPECT_EQ(w->POSIZIONE, -1);
        EXPECT_EQ(w->DPESTERNA, 0.0);
        EXPECT_EQ(id == 1010 ? w->PORTESPULSA : w->PORTESTERNA, 0.0);
        EXPECT_EQ(page->Edit(id)->text().toDouble(), 0.0);
        // The flow typed back: a wheel again.
        type(page->Edit(id), QStringLiteral("3000"));
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        EXPECT_TRUE(w->IsCalcolata());
        EXPECT_GE(page->Results()->rowCount(), 1);
    }
    // A negative flow or a text that is no flow is refused as the field's
    // value, never rated as the flow held before.
    const QString badValue = InterfaceLanguage().GetText(47495);
    ASSERT_FALSE(badValue.isEmpty());
    for (const char *typed : {"-100", "abc"}) {
        SCOPED_TRACE(typed);
        type(page->Edit(1010), QLatin1String(typed));
        m_boxes.clear();
        page->CalcButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(badValue.left(badValue.indexOf(QStringLiteral("(V1)")))))
            << m_boxes.texts().first().toStdString();
        EXPECT_EQ(page->Results()->rowCount(), 0);
        EXPECT_FALSE(w->IsCalcolata());
    }
}

// Limits the Duo's catalogue wheel cannot meet (10 Pa, 99 %): the unit keeps
// its catalogue's wheel, and "Calcolo" says so once, naming the wheel, its
// drop and efficiency and the limits; limits it meets give no box.
TEST_F(WheelPageAppTest, LimitsTheCatalogueWheelPassesAreSaid)
{
    startDuo();
    CRecupRotativoView *page = openWheel();
    ASSERT_NE(page, nullptr);
    CRecupRotativoSect *w = wheel();
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    const QString drop = page->Edit(1017)->text(), efficiency = page->Edit(1032)->text();
    const QString model = w->modelText;
    type(page->Edit(1017), QStringLiteral("10"));
    type(page->Edit(1032), QStringLiteral("99"));
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString said = m_boxes.texts().first();
    EXPECT_TRUE(w->IsCalcolata());
    EXPECT_EQ(w->modelText, model);
    EXPECT_TRUE(said.contains(model)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("perdita di carico %1 Pa")
                                  .arg(std::max(w->DPESTERNA, w->DPESPULSA), 0, 'f', 0)))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("Perdita di carico massima 10 Pa, rendimento minimo 99 %")))
        << said.toStdString();
    type(page->Edit(1017), drop);
    type(page->Edit(1032), efficiency);
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(w->IsCalcolata());
}

} // namespace
