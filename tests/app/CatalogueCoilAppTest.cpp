// The water coil of a catalogue unit in the running program: a Pradel
// (series 9) and a Korvin (series 10) unit made through "Start..." and the
// unit wizard, as a user makes them, their cooling coil's page opened and
// calculated. A catalogue size has coil geometries of its own ([SEZIONE
// BATTERIA] by size row), so Calculate rates them in ascending rows and keeps
// the first one computed.

#include "CoilBalance.h"
#include "ProgramFixture.h"

#include "core/Language.h"

#include "app/DlgStart.h"
#include "app/TabView.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QFile>
#include <cmath>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

struct CatalogueCase {
    int startButton;     // the series picture of the start dialog
    int serie;
    const char *flow;    // m³/h typed in the wizard
    int sizeRow;         // the first size listed
    const char *coil;    // its first coil geometry at the coil's rows
    int base, alt;       // that geometry's face, mm
    int coilKind = 20;   // the wizard's coil choice: 20 two pipes, 40 four pipes
};

class CatalogueCoilAppTest : public qv::test::RunningProgramTest {
protected:
    void startWithCoilLibrary()
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
    }
    // "Start...", the series' picture, the flow, the first size listed, OK
    // through the wizard's pages.
    void newCatalogueUnit(const CatalogueCase &k)
    {
        qv::test::whenModal<CDlgStart>([&k](CDlgStart *d) { d->control(k.startButton)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([&k](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            if (k.coilKind != 20) {
                auto *kind = page->controlAs<CDAOCombo>(1044);
                const int i = kind->findData(k.coilKind);
                if (i >= 0 && kind->currentIndex() != i) {
                    kind->setCurrentIndex(i);
                    emit kind->activated(i);
                }
            }
            auto *flow = page->controlAs<QLineEdit>(1009);
            flow->selectAll();
            QTest::keyClick(flow, Qt::Key_Backspace);
            QTest::keyClicks(flow, QString::fromLatin1(k.flow));
            // The supply's useful pressure typed: 150 Pa.
            if (auto *pressure = page->controlAs<QLineEdit>(1252); pressure && !pressure->isHidden())
                qv::test::typeInto(pressure, QStringLiteral("150"));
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
    }
    // The page of the unit's coil of that kind, shown as the unit view shows it.
    CBatteriaBaseView *coilPage(int type, CBatteriaSect *&coil)
    {
        coil = nullptr;
        for (int i = 0; i < unit().GetNumSezioni() && !coil; ++i)
            if (unit().GetSezione(i)->m_nTipo == type) {
                coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i));
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            }
        if (!coil)
            return nullptr;
        auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
        return tabs ? qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0)) : nullptr;
    }
    // Calculate on the coil of that kind: the first geometry of the size, its
    // capacity, outlet air and water flow on the page, both sides balanced.
    void calculateCoil(const CatalogueCase &k, int type = 3, int rows = 4)
    {
        CBatteriaSect *coil = nullptr;
        CBatteriaBaseView *page = coilPage(type, coil);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->CalcButton()->isEnabled());
        EXPECT_EQ(unit().IdMacchinaBatterie, k.sizeRow);
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        // The fan after the coil recomputes (its branch's losses changed) and
        // may warn that the motor poles chosen do not suit its new speed: that
        // warning is the fan page's, not the coil's.
        QStringList coilMessages = m_boxes.texts();
        coilMessages.removeAll(InterfaceLanguage().GetText(131082));
        ASSERT_TRUE(coilMessages.isEmpty()) << coilMessages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(coil->Ranghi, rows);
        EXPECT_EQ(coil->DescrizioneBatteria, QString::fromLatin1(k.coil));
        EXPECT_EQ(page->Label(1046)->text(), QString::fromLatin1(k.coil));
        EXPECT_EQ(coil->BASE, k.base);
        EXPECT_EQ(coil->ALT, k.alt);
        auto shown = [page](int id) { return page->Label(id)->text().toDouble(); };
        EXPECT_NEAR(shown(1068), coil->Potenza / 860.0, 0.006);   // kW
        EXPECT_NEAR(shown(1052), coil->Tgout, 0.051);              // outlet air, °C
        EXPECT_NEAR(shown(1108), coil->PortataLiq, 0.51);          // water, l/h
        EXPECT_NEAR(shown(1112), coil->Tlout, 0.005);              // water out, °C
        EXPECT_GT(shown(1068), 5.0);
        const qv::test::CoilBalance b = qv::test::coilBalance(coil->PORT, coil->Tgin, coil->Umgin, coil->Tgout,
                                                              coil->Umgout, coil->PORTATALIQKG, coil->Tlin, shown(1112));
        EXPECT_NEAR(b.airW, b.waterW, std::fabs(b.waterW) * 0.01);
        EXPECT_NEAR(shown(1068) * 1000.0, std::fabs(b.waterW), std::fabs(b.waterW) * 0.01);
        if (type == 3) {
            // The summer air that reaches the coil: a Pradel's room air from
            // the wizard, 26 °C / 50 % (dew point about 15 °C); the outdoor
            // air a Korvin's plate draws, 32 °C / 50 %, while the plate's
            // summer calculation is off. On water at 7 °C the coil cools and
            // dries the air.
            EXPECT_DOUBLE_EQ(coil->Tgin, unit().CondizioniBatterie[0]);
            EXPECT_DOUBLE_EQ(coil->Tgin, k.serie == 10 ? 32.0 : 26.0);
            EXPECT_DOUBLE_EQ(coil->Umgin, 50.0);
            EXPECT_LT(coil->Tgout, coil->Tgin);
            EXPECT_GT(coil->Condensa, 0.0);
        } else {
            EXPECT_GT(coil->Tgout, coil->Tgin);
            EXPECT_DOUBLE_EQ(coil->Condensa, 0.0);
        }
    }
};

const CatalogueCase kPradel{1037, 9, "2000", 902, "P60 4R 600x390", 600, 390};
const CatalogueCase kKorvin{1038, 10, "3000", 1003, "P60 4R 700x490", 700, 490};
const CatalogueCase kPradelHeating{1037, 9, "2000", 902, "P60 2R 600x390", 600, 390, 40};

TEST_F(CatalogueCoilAppTest, PradelCoolingCoilIsCalculatedOnItsSizesGeometry)
{
    startWithCoilLibrary();
    newCatalogueUnit(kPradel);
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_EQ(unit().NumeroMacchina, kPradel.sizeRow);
    calculateCoil(kPradel);
    // With its coil calculated the fan after it has recomputed, every section
    // is calculated, and such a unit is saved once it is priced (F3).
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Saved and opened again from the archive, the unit still calculates on
    // its size's geometries.
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(unit().SERIEMAC, 9);
    calculateCoil(kPradel);
}

TEST_F(CatalogueCoilAppTest, KorvinCoolingCoilIsCalculatedOnItsSizesGeometry)
{
    startWithCoilLibrary();
    newCatalogueUnit(kKorvin);
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_EQ(unit().NumeroMacchina, kKorvin.sizeRow);
    calculateCoil(kKorvin);
}

// The four-pipe Pradel unit: its heating coil takes the size's first heating
// geometry of its two rows.
TEST_F(CatalogueCoilAppTest, PradelHeatingCoilIsCalculatedOnItsSizesGeometry)
{
    startWithCoilLibrary();
    newCatalogueUnit(kPradelHeating);
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_EQ(unit().TIPOBATTERIA, 40);
    calculateCoil(kPradelHeating, 4, 2);
}

} // namespace

namespace {

// The wizard of a new Pradel unit sets the unit's design conditions: before
// any Calculate the cooling coil has taken the summer design air (26 °C,
// 50 %), the heating coil of the four-pipe version the winter one (20 °C,
// 50 %); both show it on their page. The wizard gives no water temperatures,
// so each coil keeps its own.
class CatalogueCoilConditionsTest : public CatalogueCoilAppTest {
protected:
    void expectDesignAir(const CatalogueCase &k, int type, int condition, double tgin)
    {
        startWithCoilLibrary();
        newCatalogueUnit(k);
        ASSERT_EQ(unit().SERIEMAC, 9);
        CBatteriaSect *coil = nullptr;
        CBatteriaBaseView *page = coilPage(type, coil);
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(unit().CondizioniBatterie[condition], tgin);
        EXPECT_DOUBLE_EQ(coil->Tgin, tgin);
        EXPECT_DOUBLE_EQ(coil->Umgin, 50.0);
        EXPECT_DOUBLE_EQ(page->Edit(1009)->text().toDouble(), tgin);
        EXPECT_GT(coil->Tlin, 0.0);
    }
};

TEST_F(CatalogueCoilConditionsTest, PradelCoolingCoilTakesTheSummerDesignAir)
{
    expectDesignAir(kPradel, 3, 0, 26.0);
}

TEST_F(CatalogueCoilConditionsTest, PradelHeatingCoilTakesTheWinterDesignAir)
{
    expectDesignAir(kPradelHeating, 4, 2, 20.0);
}

} // namespace
