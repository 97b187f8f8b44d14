// The fan section of a stored unit of the sample, its fan chosen on its page
// by the built-in series: the printed offer carries the fan's page with its
// speed and power (read back with pdftotext); the report values and formula
// parameters against hand-worked values; the price listing shows amounts
// only where the user may see prices.

#include "FanPageFixture.h"

#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/VentReport.h"
#include "sections/fans/VentolaCentrifuga.h"
#include "sections/fans/ui/VentilView.h"
#include "app/TabView.h"
#include "platform/ProgramMessages.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

namespace {

using qv::test::pdfText;

double listPrice(const QString &code)
{
    CPrezziAccessor &table = CPrezziAccessor::Current();
    return table.Seek(code) && !table.IsEOF() ? table.GetPrezzo().toDouble() : -1.0;
}

class FanReportTest : public qv::test::FanPageTest {
protected:
    // Starts the program, opens the classroom unit (offer 2026-1, 3000 m³/h), adds a fan
    // section from the palette and computes it on its page.
    void startWithFan(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start(change);
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        // The classroom unit without its sample sections: the fan stands alone.
        run(QStringLiteral("DELETE FROM offerta_sezioni WHERE IDOfferRighe = 2"));
        frame->OnOpenOfferById(2);
        ASSERT_EQ(unit().IDOfferRighe, 2);
        ASSERT_EQ(unit().GetNumSezioni(), 0);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(21) | (0xFFFFu << 16), 65000);
        // The palette places the fan (and what the fan needs beside it).
        int index = -1;
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *v = dynamic_cast<CVentMandata *>(unit().GetSezione(i)))
                fan = v, index = i;
        ASSERT_NE(fan, nullptr);
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        ASSERT_NE(tabs, nullptr);
        page = qobject_cast<CVentilView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        page->ComputeButton()->click();
        ASSERT_GE(fan->SELPOS, 1) << boxes().toStdString() << " maker " << fan->marca
                                  << " flow " << fan->PORTATA << " candidates " << page->CandidateCount() << " rows "
                                  << page->Results()->rowCount() << " views " << COffer::s_viewUpdates << " msg " << page->MessageText().toStdString() << " p " << fan->PRESSS;
        ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0);
        frame->openOutputFile = [](const QString &) {};
    }
    QString printPdf()
    {
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        qv::test::ReplacePrintedFiles printAgain;
        command(32823);
        return unit().m_fileOutput;
    }
    QString report(int id)
    {
        QString text;
        fan->GetReportVar(id, text);
        return text;
    }
    double param(const char *name) { return fan->GetParametro(QString::fromLatin1(name)); }
    static QString printed(int id) { return PrintLanguage().GetText(id); }
};

TEST_F(FanReportTest, PrintedOfferCarriesTheChosenFansSpeedAndPower)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startWithFan());
    // The chosen fan is the series model's answer for the section's duty point.
    CVentFerrari model;
    int index = -1;
    for (int m = 0; m < model.GetNumModelli(); ++m)
        if (model.GetNomeModello(m).trimmed() == fan->DATIVENT.descrizione.trimmed())
            index = m;
    ASSERT_GE(index, 0) << fan->DATIVENT.descrizione.toStdString();
    const double pAtm = 101325.0 * std::pow(1.0 - 2.25577e-5 * fan->ALTITUDINE, 5.25588);
    const double rho = (pAtm / ((fan->TEMPERATURA + 273.15) * 287.0)) / 1.204;
    const double speed = model.FindSpeedByFanLaws(model.GetDiameter(index), fan->PORTATA, fan->PRESSS, rho, index);
    ASSERT_GT(speed, 0);
    EXPECT_EQ(fan->DATIVENT.speed, int(speed));

    const QString file = printPdf();
    ASSERT_FALSE(file.isEmpty()) << boxes().toStdString();
    ASSERT_TRUE(QFile::exists(file));
    const QString text = pdfText(file);
    const auto row = [&](int label, const QString &value) {
        return text.contains(QRegularExpression(QRegularExpression::escape(printed(label)) + QStringLiteral("\\s+")
                                                + QRegularExpression::escape(value) + QStringLiteral("(\\s|$)")));
    };
    // The fan's page: its title, speed, absorbed power, motor and model.
    EXPECT_TRUE(text.contains(fan->GetCaptionText())) << text.toStdString();
    EXPECT_TRUE(row(93406, QString::number(int(speed)))) << text.toStdString();
    EXPECT_TRUE(row(93408, FormatTrimmedNumber(fan->DATIVENT.potenzaAsse, 2))) << text.toStdString();
    EXPECT_TRUE(row(93404, fan->DATIVENT.descrizione2)) << text.toStdString();
    EXPECT_TRUE(row(93411, FormatTrimmedNumber(fan->DATIMOTORE.KW, 2)));
    EXPECT_TRUE(row(93413, QStringLiteral("IE3")));
    EXPECT_TRUE(row(91107, QString::asprintf("%.0f", fan->PORTATA)));
    // The page prints no price.
    EXPECT_FALSE(text.contains(unit().GetCurrencySymbol()));
}

TEST_F(FanReportTest, ReportValuesOfTheChosenFan)
{
    ASSERT_NO_FATAL_FAILURE(startWithFan());
    const RISVENT &f = fan->DATIVENT;
    const infoMotore &m = fan->DATIMOTORE;
    EXPECT_EQ(report(12), QString::number(f.speed));
    EXPECT_EQ(report(1), QString::asprintf("%.0f", fan->PORTATA));
    EXPECT_EQ(report(4), QString::asprintf("%.0f", std::round(f.pTotale)));
    EXPECT_EQ(report(8), QStringLiteral("IE3"));
    EXPECT_EQ(report(14), m.POLI);
    EXPECT_EQ(report(1000), QStringLiteral("1"));
    EXPECT_EQ(report(111), QStringLiteral("1 / 100.0%"));
    EXPECT_EQ(report(911), QStringLiteral("1 / 100%"));
    // Outlet velocity from the dynamic pressure: sqrt(2 pd / 1.204).
    EXPECT_EQ(report(1020001), QString::asprintf("%.2f", std::round(std::sqrt(2 * f.pDinamica / 1.204) * 100) / 100));
    // Unknown numbers go to the section base: 80000 is the pressure drop,
    // left out (never a "0.0") for a fan that gives the air none of its own.
    const double ownDrop = fan->GetPerditaCarico(0);
    EXPECT_EQ(report(80000), std::abs(ownDrop) >= 0.05 ? QString::asprintf("%.1f", ownDrop) : QString());

    // The motor line: its model and power; the efficiency prefix from 0.75 kW
    // for motor types 0-2 only, the class of variable 8 that the page's
    // motor choice names (154, "Motore standard IE3").
    ASSERT_EQ(fan->GetValAccessorio(54), 154);
    struct Case {
        double kw;
        int type;
        const char *prefix;
    } cases[] = {{0.74, 1, ""}, {0.75, 1, "IE3 "}, {0.75, 3, ""}, {1.5, 0, "IE3 "}};
    for (const Case &c : cases) {
        fan->DATIMOTORE.KW = c.kw;
        fan->DATIMOTORE.MOTORE = c.type;
        fan->DATIMOTORE.KW2 = 0;
        EXPECT_EQ(report(7), QString::fromLatin1(c.prefix) + m.modello + QLatin1Char(' ') + FormatTrimmedNumber(c.kw, 2))
            << c.kw << " " << c.type;
        EXPECT_EQ(report(11), m.modello + QLatin1Char(' ') + FormatTrimmedNumber(c.kw, 2));
    }
    // A two-speed motor; twin fans print "2x" and the first power alone.
    fan->DATIMOTORE.KW = 1.5;
    fan->DATIMOTORE.KW2 = 0.37;
    EXPECT_EQ(report(68), QStringLiteral("1.5/0.37"));
    fan->DOPPIO = 1;
    fan->PERC = 50;
    EXPECT_EQ(report(68), QStringLiteral("2x1.5"));
    EXPECT_EQ(report(111), QStringLiteral("2 / 50.0%"));
    EXPECT_EQ(report(1000), QStringLiteral("2"));
    fan->DOPPIO = 0;
    // A fan wall of 4: a quarter of the airflow and 25 % each.
    fan->NVENTPARETE = 4;
    fan->NVENTWALL = 4;
    EXPECT_EQ(report(111), QStringLiteral("4 / 25.0%"));
    EXPECT_EQ(report(911), QStringLiteral("4 / 25%"));
    fan->m_dPotenza1 = 3.0;
    EXPECT_EQ(report(137), QStringLiteral("0.75"));

    // Octave bands: A-weighted 63 Hz band of an 80 dB spectrum is 80 - 26.2;
    // the 1 m correction option absent reads -1, so 1 dB is added.
    for (int i = 0; i < 8; ++i)
        fan->DATIVENT.spettro1[i] = 80.0;
    EXPECT_EQ(report(30), QStringLiteral("80"));
    EXPECT_EQ(report(3000), QStringLiteral("54")); // 53.8
    ASSERT_EQ(GetOptionValue(QStringLiteral("CORREZIONE_DISTANZA_1M")), 0);
    EXPECT_EQ(report(3016), QStringLiteral("54"));
    OptionValues.remove(QStringLiteral("CORREZIONE_DISTANZA_1M"));
    EXPECT_EQ(report(3016), QStringLiteral("55")); // 54.8
    EXPECT_EQ(report(3020), QStringLiteral("81")); // 1 kHz: no weight
    // Sound pressure at the unit's distance: 10 m, sound level 2 of 70 dB(A):
    // 70 - (20 log10 10 + 8) = 42; without any distance no value.
    fan->DATIVENT.sound2 = 70;
    unit().DISTANZASOUND = 10;
    EXPECT_EQ(report(13043), QStringLiteral("42"));
    EXPECT_EQ(report(13045), QStringLiteral("25"));
    EXPECT_EQ(report(13044), QStringLiteral("0")); // no return fan
    unit().DISTANZASOUND = 0;
    EXPECT_EQ(report(13043), QStringLiteral(" "));
}

TEST_F(FanReportTest, FormulaParametersOfTheChosenFan)
{
    ASSERT_NO_FATAL_FAILURE(startWithFan());
    const int D = fan->DATIVENT.DIAM;
    EXPECT_EQ(param("diam"), D);
    EXPECT_EQ(param("Diam"), D);
    EXPECT_EQ(param("DIAM"), D);
    EXPECT_EQ(param("DMIN"), D * 0.5);
    EXPECT_EQ(param("LVENT"), fan->LHORZ + fan->QUOTAF);
    EXPECT_EQ(param("LENSEZ"), fan->GetLunghezza());
    EXPECT_EQ(param("POTENZAMOT"), fan->DATIMOTORE.KW);
    EXPECT_EQ(param("TIPOPALE"), 0);
    EXPECT_EQ(param("COSTRFAN"), 6);
    EXPECT_EQ(param("ISBRUSHLESSFAN"), 1);
    EXPECT_EQ(param("NVENT"), 1);

    // Hood of a 502 mm high joint: H = 500, H / sin 65° = 551.69;
    // sqrt(551.69² - 500²) = 233.15 -> 233 + 29 = 262.
    fan->GIUNTO.dimH = 502;
    EXPECT_EQ(param("HCUFFIA"), 500);
    EXPECT_EQ(param("LCUFFIA"), 262);
    EXPECT_NEAR(param("LCUFFIAOBLIQUO"), 492.689, 0.001);
    // 1000 x (552 x 25 + 500 x 29 + 233 x 500 x 0.5 + 492.689 x 28.5) / 10^6
    EXPECT_NEAR(param("AREALATCUFFIA"), 13.8 + 14.5 + 58.25 + 14.0416, 0.001);

    struct SizeCase {
        int diam;
        double quotab, joint, plugJoint;
    } sizes[] = {{450, 50, 2.28, 2.0}, {451, 80, 0, 2.0}, {630, 80, 3.2, 2.6}, {631, 130, 0, 2.6}, {455, 80, 0, 2.0}};
    for (const SizeCase &c : sizes) {
        fan->DATIVENT.DIAM = c.diam;
        fan->TIPOPALE = 0;
        EXPECT_EQ(param("QUOTAB"), c.quotab) << c.diam;
        EXPECT_EQ(param("MTGIUNTO"), c.joint) << c.diam;
        fan->TIPOPALE = 3;
        EXPECT_EQ(param("MTGIUNTO"), c.plugJoint) << c.diam;
    }
    fan->TIPOPALE = 0;
    // Y1VENT is the fan's own for sizes 900 and 1000 only.
    fan->DATIVENT.DIAM = 900;
    EXPECT_EQ(param("Y1VENT"), 256);
    fan->DATIMOTORE.IDSLITTA = 3;
    EXPECT_EQ(param("LENBAS3"), 0);
    fan->DATIMOTORE.IDSLITTA = 10;
    EXPECT_DOUBLE_EQ(param("LENBAS3"), 2.192);
    fan->DATIVENT.DIAM = 800;
    EXPECT_EQ(param("Y1VENT"), fan->CBaseSect::GetParametro(QStringLiteral("Y1VENT")));
    EXPECT_EQ(param("SPE50FOROB"), 514.5);
    EXPECT_EQ(param("LPROLVENT"), 1037);

    fan->DATIVENT.DIAM = D;
    // Twin arrangement and fan walls.
    fan->TIPOCOSTRUTTIVO = 10;
    EXPECT_EQ(param("NVENT"), 2);
    EXPECT_EQ(param("NPORTEVENT"), 2);
    fan->TIPOCOSTRUTTIVO = 0;
    fan->DOPPIO = 1;
    fan->PERC = 100;
    EXPECT_EQ(param("DOPPIO"), 2);
    fan->PERC = 60;
    EXPECT_EQ(param("DOPPIO"), 1);
    fan->DOPPIO = 0;
    // A wall of four 250 mm fans in the 800 x 550 mm section: not four in a
    // row (1000 mm), two rows of two (500 x 500 mm). The partition pieces
    // follow the columns (4 fans > 2): two pieces of two fans, one partition
    // in each.
    ASSERT_EQ(unit().GetBaseAt(fan->m_nPosizione), 800);
    ASSERT_EQ(unit().GetAltezzaSect(fan->m_nPosizione), 550);
    fan->DATIVENT.DIAM = 250;
    fan->DATIVENT.dimensione1 = 0;
    fan->NVENTPARETE = 4;
    fan->NVENTWALL = 4;
    EXPECT_EQ(param("NVENT"), 4);
    EXPECT_EQ(param("ISPARETEVENT"), 1);
    EXPECT_EQ(param("NROWPARETE"), 2);
    EXPECT_EQ(param("NCOLPARETE"), 2);
    EXPECT_EQ(param("NROWPEZZIPARETE"), 1);
    EXPECT_EQ(param("NCOLPEZZIPARETE"), 2);
    EXPECT_EQ(param("NVENTSUPARATIA"), 2);
    EXPECT_EQ(param("NPARATIE"), 2);
    EXPECT_EQ(param("ORIENTVENTSUPARATIA"), 1); // 550 > 800 / 2
    fan->NVENTPARETE = 1;
    fan->NVENTWALL = 1;
    EXPECT_EQ(param("ISPARETEVENT"), 0);
    EXPECT_EQ(param("NVENTSUPARATIA"), 1);
    EXPECT_EQ(param("NPARATIE"), 0);
}

TEST_F(FanReportTest, PriceListingShowsAmountsWhereTheUserMaySeePrices)
{
    ASSERT_NO_FATAL_FAILURE(startWithFan());
    ASSERT_TRUE(unit().m_bStampaPrezzi);
    fan->CalcPrezzo();
    const QString symbol = unit().GetCurrencySymbol();
    const double fanPrice = listPrice(fan->GetCodiceArticolo().trimmed());
    const double motorPrice = listPrice(fan->GetFanCode());
    ASSERT_GT(fanPrice, 0);
    ASSERT_GT(motorPrice, 0);
    QString text;
    fan->FillOfferText(text);
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The fan row: description, amount, list price before the discount (the
    // sample's discounts are 0) and the discount.
    const QString money = FormatCurrencyWithSymbol(symbol, Currency::fromDouble(fanPrice));
    const QString fanRow = fan->DATIVENT.descrizione + QLatin1Char(' ') + fan->DATIVENT.sizeText + QLatin1Char('\t')
                           + money + QLatin1Char('\t') + printed(27400) + QLatin1Char('\t') + money
                           + QLatin1Char('\t') + printed(17010) + QStringLiteral("\t0.00%\t\t");
    EXPECT_TRUE(lines.contains(fanRow)) << text.toStdString();
    const QString motorMoney = FormatCurrencyWithSymbol(symbol, Currency::fromDouble(motorPrice));
    EXPECT_TRUE(text.contains(InterfaceLanguage().GetText(167700) + QLatin1Char('\t') + motorMoney)) << text.toStdString();
    // Direct drive: no pulley, bush or belt rows.
    EXPECT_FALSE(text.contains(QStringLiteral("BUSH")));
    QStringList description;
    fan->GetDescrizione(description);
    ASSERT_EQ(description.size(), 2);
    EXPECT_TRUE(description.at(1).contains(QString::asprintf("%.2f", fan->DATIMOTORE.KW)));
}

TEST_F(FanReportTest, AUserLevelWithoutPricesSeesNoAmount)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // Prices need level 5 in this installation; the user has level 4.
    const auto change = [](qv::test::Installation &i) {
        i.exec(QStringLiteral("macchine"),
               {QStringLiteral("UPDATE [OPZIONI PER LIVELLO UTENTE] SET USERLEVEL = 5 WHERE CODOPZIONE = 1")});
    };
    ASSERT_NO_FATAL_FAILURE(startWithFan(change));
    ASSERT_FALSE(m_app->IsOptionAllowed(m_app->UserLevel(), 1));
    fan->CalcPrezzo();
    ASSERT_GT(listPrice(fan->GetCodiceArticolo().trimmed()), 0);
    const QString symbol = unit().GetCurrencySymbol();
    QString text;
    fan->FillOfferText(text);
    // The rows keep their descriptions and labels, without any amount or
    // discount.
    const QString fanRow = fan->DATIVENT.descrizione + QLatin1Char(' ') + fan->DATIVENT.sizeText + QStringLiteral("\t\t")
                           + printed(27400) + QStringLiteral("\t\t") + printed(17010) + QStringLiteral("\t\t\t");
    EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(fanRow)) << text.toStdString();
    EXPECT_FALSE(text.contains(symbol)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.00%"))) << text.toStdString();

    const QString file = printPdf();
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    const QString pdf = pdfText(file);
    EXPECT_TRUE(pdf.contains(QString::number(fan->DATIVENT.speed)));
    EXPECT_FALSE(pdf.contains(symbol)) << pdf.toStdString();
}

} // namespace
