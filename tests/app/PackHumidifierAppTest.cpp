// The pack and spray humidifiers in the running program: a Pradel PRA-030
// with the palette's "Accessori" > SUD, the pack page's "Calcola" running the
// installed pack program, the results kept, priced (F3), saved and reopened;
// the program's failures storing nothing; a new air flow making the pack
// uncalculated; the spray humidifier of the template row "Brenvik M
// umidificazione" calculated on its page.

#include "HumidifierFixture.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>
#include <cmath>

namespace {

using qv::test::whenModal;

constexpr double kP = 1.013; // bar

class PackHumidifierAppTest : public qv::test::HumidifierAppTest {
protected:
    // The installation copy with its pack program folder.
    void startWithPackProgram(const std::function<void(qv::test::Installation &)> &change = {})
    {
        // The program's folder is the installation's own (the setting's default).
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
        startProgram([&](qv::test::Installation &inst) {
            m_fisair = inst.root() + QStringLiteral("/FISAIR");
            QDir().mkpath(m_fisair);
            for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                        m_fisair + QLatin1Char('/') + QLatin1String(file)));
            if (change)
                change(inst);
        });
    }
    // Replaces the pack program by a script (a program that misbehaves).
    void replaceProgram(const QString &script)
    {
        const QString path = m_fisair + QStringLiteral("/fisairdllhf");
        QFile::remove(path);
        if (script.isEmpty())
            return;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    CUmidificatoriView *showPage(CBaseSect *s)
    {
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
        QCoreApplication::processEvents();
        return pageOf<CUmidificatoriView>(s);
    }
    static QLineEdit *edit(CUmidificatoriView *page, int id) { return qobject_cast<QLineEdit *>(page->control(id)); }
    // Inlet 30 C / 30 %, then "Calcola".
    void calculate(CUmidificatoriView *page)
    {
        type(edit(page, 1010), QStringLiteral("30"));
        type(edit(page, 1011), QStringLiteral("30"));
        ASSERT_TRUE(page->CalcButton()->isVisible());
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    }
    QString m_fisair;
};

TEST_F(PackHumidifierAppTest, Pra030SudPackProgramCalculatesPricesSavesAndReopens)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPra030();
    ASSERT_EQ(unit().IDMacchina, 3) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    const Currency withoutHumidifier = price();
    ASSERT_GT(withoutHumidifier, Currency()) << boxes().toStdString();

    // Accessori > SUD: the pack humidifier joins the unit.
    m_boxes.clear();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[1]));
    auto *h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QLatin1String("non ancora disponibile"))) << boxes().toStdString();
    CUmidificatoriView *page = showPage(h);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(h->IsCalcolata()); // the pack program's route waits for "Calcola"

    ASSERT_NO_FATAL_FAILURE(calculate(page));
    ASSERT_TRUE(h->RisultatoValido) << page->MessageLabel()->text().toStdString() << " " << boxes().toStdString();
    ASSERT_TRUE(h->IsCalcolata());
    EXPECT_TRUE(h->CodicePacco.startsWith(QLatin1String("HEF2E-100-"))) << h->CodicePacco.toStdString();
    EXPECT_EQ(page->MessageLabel()->text(), h->CodicePacco);
    EXPECT_EQ(edit(page, 1012)->text(), QString::number(h->TempOut, 'f', 2));
    // The outlet: constant enthalpy, towards the wet bulb by the returned efficiency.
    const CGas gas;
    const double e = h->EfficienzaCalc / 100.0;
    ASSERT_GT(e, 0.3);
    ASSERT_LT(e, 1.0);
    EXPECT_NEAR(gas.GetEnthalpy(h->TempOut, h->UmOut, kP) / 1000.0, gas.GetEnthalpy(30.0, 30.0, kP) / 1000.0, 0.1);
    EXPECT_NEAR(h->TempOut, 30.0 - e * (30.0 - gas.GetWetBulb(30.0, 30.0, kP)), 0.1);
    // Evaporated water = dry-air flow x humidity gain (l/min), within 1 %.
    const double xIn = gas.GetHumidityRatio(30.0, 30.0, kP, false) / 1000.0;
    const double xOut = gas.GetHumidityRatio(h->TempOut, h->UmOut, kP, false) / 1000.0;
    const double pv = kP * 1e5 * xIn / (0.622 + xIn);
    const double dryAir = (kP * 1e5 - pv) / (287.055 * 303.15) * unit().GetPortataAt(h->m_nPosizione) / 3600.0;
    EXPECT_NEAR(h->AcquaEvaporata, dryAir * (xOut - xIn) * 60.0, 0.01 * h->AcquaEvaporata);
    EXPECT_GT(h->PrezzoPacco, 0.0);
    EXPECT_GT(h->PerditaPacco, 0.0);
    EXPECT_EQ(h->AttaccoPompa, QStringLiteral("1/2\"")); // the program's inch mark, read back as written
    EXPECT_EQ(h->GetValAccessorio(68), 604); // the galvanised separator stays chosen

    // F3: the pack and the separator priced, the unit's price grows by them.
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    const Currency priced = price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    h->CalcPrezzo();
    ASSERT_EQ(h->m_aPrezzi.size(), 3) << boxes().toStdString();
    EXPECT_GT(h->m_aPrezzi.at(0).prezzo, Currency()) << "separator";
    EXPECT_EQ(h->m_aPrezzi.at(1).prezzo, Currency::fromDouble(h->PrezzoPacco));
    EXPECT_GE(priced - withoutHumidifier, Currency::fromDouble(h->PrezzoPacco) + h->m_aPrezzi.at(0).prezzo - Currency(1, 0));

    // Saved and reopened without the program: the same pack and price.
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    const QString code = h->CodicePacco;
    const double packPrice = h->PrezzoPacco;
    const int number = unit().PROGR, year = unit().ANNO;
    replaceProgram(QString());
    // "Nuovo" opens the size wizard for the new unit: closed without a size.
    qv::test::answerSizeWizard(false);
    frame->OnNewOffer();
    ASSERT_TRUE(reopen(number, year)) << number << "/" << year;
    h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->CodicePacco, code);
    EXPECT_DOUBLE_EQ(h->PrezzoPacco, packPrice);
    EXPECT_TRUE(h->IsCalcolata());
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    EXPECT_EQ(price(), priced) << boxes().toStdString();

    // "Stampa..." to PDF lists the pack humidifier.
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    EXPECT_TRUE(text.contains(InterfaceLanguage().GetText(10370))) << text.toStdString();
    // The efficiency printed is the one the outlet was computed with (the
    // pack program's), never the velocity curve's; the separator under the
    // name the page's grid gives it.
    const QString efficiency = QStringLiteral("efficienza %1%").arg(FormatTrimmedNumber(h->EfficienzaCalc, 0));
    EXPECT_TRUE(text.simplified().contains(efficiency)) << efficiency.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QRegularExpression::escape(PrintLanguage().GetText(131600))
                                                 + QStringLiteral("\\s+") + QString::asprintf("%.2f", h->EfficienzaCalc))))
        << text.toStdString();
    if (std::abs(h->Efficienza * 100.0 - h->EfficienzaCalc) >= 1.0)
        EXPECT_FALSE(text.contains(QStringLiteral("efficienza %1%").arg(FormatTrimmedNumber(h->Efficienza * 100.0, 0))));
    int separatorValue = -1;
    h->LookupValAccessorio(68, separatorValue);
    const QString separator = InterfaceLanguage().GetText(h->m_mapValTesto.value(separatorValue, -1));
    ASSERT_FALSE(separator.isEmpty());
    EXPECT_TRUE(text.contains(separator)) << separator.toStdString() << "\n" << text.toStdString();
}

// The pack program is given the inlet air as typed: 30.4 °C / 30.4 % is
// another air than 30 °C / 30 % (1.2 kJ/kg more), and its outlet lies on the
// adiabatic line of its own inlet, saturated at most.
TEST_F(PackHumidifierAppTest, TheUnroundedInletGetsItsOwnAdiabaticOutlet)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPra030();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[1]));
    auto *h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidificatoriView *page = showPage(h);
    ASSERT_NE(page, nullptr);
    const CGas gas;
    const struct {
        const char *t, *rh;
    } inlets[] = {{"30", "30"}, {"30.4", "30.4"}};
    QStringList outlets;
    for (const auto &in : inlets) {
        type(edit(page, 1010), QLatin1String(in.t));
        type(edit(page, 1011), QLatin1String(in.rh));
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(h->IsCalcolata()) << in.t << " " << page->MessageLabel()->text().toStdString() << boxes().toStdString();
        const double t = QString::fromLatin1(in.t).toDouble(), rh = QString::fromLatin1(in.rh).toDouble();
        ASSERT_DOUBLE_EQ(h->TempIn, t);
        ASSERT_DOUBLE_EQ(h->UmRel, rh);
        // What the page shows is the outlet kept.
        const double tOut = edit(page, 1012)->text().toDouble(), rhOut = edit(page, 1013)->text().toDouble();
        EXPECT_DOUBLE_EQ(tOut, h->TempOut) << in.t;
        EXPECT_DOUBLE_EQ(rhOut, h->UmOut) << in.t;
        EXPECT_LT(tOut, t) << in.t;
        EXPECT_GT(rhOut, rh) << in.t;
        EXPECT_LE(rhOut, 100.0) << in.t;
        EXPECT_NEAR(gas.GetEnthalpy(tOut, rhOut, kP) / 1000.0, gas.GetEnthalpy(t, rh, kP) / 1000.0, 0.3) << in.t;
        outlets << edit(page, 1012)->text() + QLatin1Char('/') + edit(page, 1013)->text();
    }
    // The two inlets differ by more than the tolerance of the line: so do their outlets.
    ASSERT_GT(gas.GetEnthalpy(30.4, 30.4, kP) / 1000.0 - gas.GetEnthalpy(30.0, 30.0, kP) / 1000.0, 1.0);
    EXPECT_NE(outlets.at(0), outlets.at(1));
}

TEST_F(PackHumidifierAppTest, ProgramFailuresStoreNothing)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPra030();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[1]));
    auto *h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidificatoriView *page = showPage(h);
    ASSERT_NE(page, nullptr);
    const int wait = CUmidificatoriView::s_attesaProgrammaMs;
    CUmidificatoriView::s_attesaProgrammaMs = 500;
    const QString priceZero = QStringLiteral(
        "cat > \"$3\" <<END\n<FisairDataOut><ErrorCode>0</ErrorCode><ProductCode>HEF2E-100-700x400</ProductCode>"
        "<OutDryBulbTemp>22.8</OutDryBulbTemp><OutRelativeHumidity>62.1</OutRelativeHumidity>"
        "<Hef2PriceList>0.00</Hef2PriceList><TotalPriceList>0.00</TotalPriceList></FisairDataOut>\nEND");
    const struct {
        const char *what;
        QString script; // empty: no program
        QString label, box;
    } cases[] = {
        {"no program", QString(), QString(), QStringLiteral("Errore del programma FISAIR")},
        {"no output", QStringLiteral("exit 0"), QStringLiteral("Nessun file XML di uscita"), QString()},
        {"error 101", QStringLiteral("echo '<FisairDataOut><ErrorCode>101</ErrorCode></FisairDataOut>' > \"$3\""),
         InterfaceLanguage().GetText(1140460), InterfaceLanguage().GetText(1140460)},
        {"does not end", QStringLiteral("sleep 30"), QStringLiteral("Nessun file XML di uscita"), QString()},
        {"price 0", priceZero, QStringLiteral("Nessun prezzo"), QString()},
    };
    for (const auto &c : cases) {
        replaceProgram(c.script);
        m_boxes.clear();
        QElapsedTimer clock;
        clock.start();
        ASSERT_NO_FATAL_FAILURE(calculate(page));
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
        EXPECT_FALSE(h->RisultatoValido) << c.what;
        EXPECT_FALSE(h->IsCalcolata()) << c.what;
        EXPECT_TRUE(h->CodicePacco.isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(h->PrezzoPacco, -1.0) << c.what;
        EXPECT_DOUBLE_EQ(h->TempOut, 0.0) << c.what;
        if (!c.label.isEmpty())
            EXPECT_EQ(page->MessageLabel()->text(), c.label) << c.what;
        if (!c.box.isEmpty())
            EXPECT_TRUE(boxes().contains(c.box)) << c.what << ": " << boxes().toStdString();
    }
    CUmidificatoriView::s_attesaProgrammaMs = wait;
    // No pack program folder at all: the input template is missing.
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"), QString());
    ASSERT_NO_FATAL_FAILURE(calculate(page));
    EXPECT_EQ(page->MessageLabel()->text(), QStringLiteral("Nessun file XML di ingresso"));
    EXPECT_FALSE(h->RisultatoValido);
}

TEST_F(PackHumidifierAppTest, ANewAirFlowMakesThePackUncalculatedUntilCalcola)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPra030();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[1]));
    auto *h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr);
    CUmidificatoriView *page = showPage(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(calculate(page));
    ASSERT_TRUE(h->IsCalcolata()) << page->MessageLabel()->text().toStdString();
    // The size command again with 3,300 m3/h, the same size.
    whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
        auto *buttons = w->findChild<QDialogButtonBox *>();
        auto *flow = w->page1()->controlAs<QLineEdit>(1009);
        flow->selectAll();
        QTest::keyClick(flow, Qt::Key_Backspace);
        QTest::keyClicks(flow, QStringLiteral("3300"));
        for (int press = 0; press < 4 && w->isVisible(); ++press)
            buttons->button(QDialogButtonBox::Ok)->click();
        if (w->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    command(32774);
    h = sectionOf<CUmidifPacco>(18);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(unit().GetPortataAt(h->m_nPosizione), 3300) << boxes().toStdString();
    EXPECT_FALSE(h->IsCalcolata());
    page = showPage(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(calculate(page));
    EXPECT_TRUE(h->IsCalcolata()) << page->MessageLabel()->text().toStdString();
    EXPECT_DOUBLE_EQ(h->PortataImport, 3300.0);
}

TEST_F(PackHumidifierAppTest, TemplateSprayHumidifierCalculatesOnItsPage)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    frame->show();
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M umidificazione"));
    command(32866);
    auto *n = sectionOf<CUmidifUgelli>(19);
    ASSERT_NE(n, nullptr) << boxes().toStdString();
    CUmidificatoriView *page = showPage(n);
    ASSERT_NE(page, nullptr);
    // One command: "&C° / %" is the calculate button of the spray page.
    EXPECT_FALSE(page->CalcButton()->isVisible());
    type(edit(page, 1010), QStringLiteral("18"));
    type(edit(page, 1011), QStringLiteral("20"));
    QTest::mouseClick(page->ConditionsButton(), Qt::LeftButton);
    EXPECT_TRUE(n->IsCalcolata()) << boxes().toStdString();
    // The unit calculates its treatments: no calculated coil stands before
    // the humidifier, so it takes the winter air that reaches the coils.
    ASSERT_EQ(unit().CALCOLATRATTAMENTI, 1);
    EXPECT_DOUBLE_EQ(n->TempIn, unit().TempIngressoInv);
    EXPECT_DOUBLE_EQ(n->UmRel, unit().UmIngressoInv);
    EXPECT_LT(n->TempOut, n->TempIn);
    EXPECT_GT(n->UmOut, n->UmRel);
    // Adiabatic: the enthalpy is kept.
    const CGas gas;
    EXPECT_NEAR(gas.GetEnthalpy(n->TempOut, n->UmOut, kP) / 1000.0, gas.GetEnthalpy(n->TempIn, n->UmRel, kP) / 1000.0, 0.2);
}

// The program's answer is read as XML: entities and character references
// come back as the characters they stand for, an element is found by its
// name (not by a text that contains it), and a missing one reads empty.
TEST(PackHumidifierXmlTest, AnswerValuesAreDecoded)
{
    const QString answer = QStringLiteral("<?xml version=\"1.0\"?><FisairDataOut><NoProductCode>x</NoProductCode>"
                                          "<ProductCode>A&amp;B &lt;1&gt; &#233;</ProductCode>"
                                          "<PumpConnection>1/2&quot;</PumpConnection></FisairDataOut>");
    EXPECT_EQ(CUmidificatoriView::GetValoreXml(answer, QStringLiteral("ProductCode")), QStringLiteral("A&B <1> \u00e9"));
    EXPECT_EQ(CUmidificatoriView::GetValoreXml(answer, QStringLiteral("PumpConnection")), QStringLiteral("1/2\""));
    EXPECT_EQ(CUmidificatoriView::GetValoreXml(answer, QStringLiteral("ErrorCode")), QString());
}

} // namespace

namespace {

// The spray page as a form: its one command shows the calculate picture, and
// Enter moves from the inlet temperature to the next field without
// calculating.
TEST_F(PackHumidifierAppTest, TheSprayPageShowsItsPictureAndEnterMovesOn)
{
    qv::test::useSampleFolders();
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    frame->show();
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M umidificazione"));
    command(32866);
    auto *n = sectionOf<CUmidifUgelli>(19);
    ASSERT_NE(n, nullptr) << boxes().toStdString();
    CUmidificatoriView *page = showPage(n);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ConditionsButton()->icon().isNull());
    EXPECT_EQ(page->ConditionsButton()->property("qvPicture").toInt(), 284);
    page->activateWindow();
    QLineEdit *inlet = edit(page, 1010);
    inlet->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(inlet->hasFocus());
    const bool calculated = n->IsCalcolata();
    m_boxes.clear();
    QTest::keyClick(inlet, Qt::Key_Return);
    EXPECT_FALSE(inlet->hasFocus());
    ASSERT_NE(page->focusWidget(), nullptr);
    EXPECT_TRUE(page->isAncestorOf(page->focusWidget()));
    EXPECT_EQ(n->IsCalcolata(), calculated);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

} // namespace
