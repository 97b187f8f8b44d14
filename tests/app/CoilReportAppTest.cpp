// The water coil's page of a printed unit: the gymnasium unit of the sample
// offer 2026-3 printed through "Stampa..." to PDF and read back with
// pdftotext carries its heating coil's capacity, outlet air and water flow;
// at a user level that may not see prices nothing of a price is printed.

#include "ProgramFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/PriceVisibility.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using qv::test::RunningProgramTest;

class CoilReportAppTest : public RunningProgramTest {
protected:
    // Starts the program (the installation changed first), opens the
    // gymnasium unit: inspection, separator, junction, inspection, heating coil.
    void open(const std::function<void(qv::test::Installation &)> &change = {})
    {
        // The installation with its coil library: the opened coil is rated
        // again (its results the row does not keep); without it the coil is
        // not calculated and prints as such.
        start([change](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        frame->OnOpenOfferById(4);
        ASSERT_EQ(unit().GetNumSezioni(), 5);
        frame->openOutputFile = [](const QString &) {};
    }
    // "Stampa..." to PDF with the information sheet's print-price box ticked
    // when it is offered; answers the PDF's text.
    QString printToPdf(bool *priceOffered = nullptr)
    {
        frame->runInfoSheet = [priceOffered](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (priceOffered)
                *priceOffered = price && !price->isHidden();
            if (price && !price->isHidden())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        const QString file = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                             + QStringLiteral("User2026-3UTA palestra.PDF");
        QFile::remove(file);
        command(32823);
        if (!QFile::exists(file))
            return QString();
        return qv::test::pdfText(file);
    }
    CBatteriaSect *coil() { return dynamic_cast<CBatteriaSect *>(unit().GetSezione(4)); }
    // The value printed after a label on its line.
    static bool labelled(const QString &text, const QString &label, const QString &values)
    {
        return text.contains(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("\\s+") + values));
    }
};

TEST_F(CoilReportAppTest, ThePrintedHeatingCoilPageCarriesItsComputedValues)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    open();
    ASSERT_NE(coil(), nullptr);
    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CLanguage &print = PrintLanguage();
    // The coil's page under its title, after the unit's other sections.
    const qsizetype title = text.indexOf(print.GetText(10230));
    ASSERT_GE(title, 0) << text.toStdString();
    const QString page = text.mid(title);
    // 46698 kcal/h = 54.3 kW; -5 °C / 80 % in, 22 °C / 12.2 % out; water
    // 50/40 °C, 4666 kg/h.
    EXPECT_TRUE(labelled(page, print.GetText(97149), QStringLiteral("54\\.3\\b"))) << page.toStdString();
    EXPECT_TRUE(labelled(page, print.GetText(97147), QStringLiteral("-5\\s+80\\b")));
    // The outlet with at most one decimal, trailing zeros dropped.
    EXPECT_TRUE(labelled(page, print.GetText(97148), QStringLiteral("22\\s+12\\.2\\b")));
    EXPECT_TRUE(labelled(page, print.GetText(97152), QStringLiteral("50/40\\b")));
    // The water's volume flow as the page gives it, its mass flow named as such.
    EXPECT_TRUE(labelled(page, print.GetText(97153), QString::asprintf("%.0f\\s+l/h", coil()->PortataLiq)));
    EXPECT_TRUE(labelled(page, print.GetText(3539001), QStringLiteral("4666\\.00\\s+kg/h")));
    EXPECT_TRUE(labelled(page, print.GetText(97145), QStringLiteral("6000\\b")));
    // The face velocity on the finned face the rating gives: 6000 m3/h on it.
    const double face = coil()->BaseBatteria * coil()->AltBatteria / 1e6;
    ASSERT_GT(face, 0.0);
    EXPECT_TRUE(labelled(page, print.GetText(97146), QRegularExpression::escape(QString::asprintf("%.2f", 6000.0 / face / 3600.0))))
        << face;
    EXPECT_TRUE(labelled(page, print.GetText(97143), QStringLiteral("2\\s+12\\b")));
    EXPECT_TRUE(page.contains(QStringLiteral("2R-12C 950x690 2.5")));
    // The finned sizes the rating gives (not stored) on the coil's 950 mm face.
    EXPECT_TRUE(page.contains(QStringLiteral("P60/%1x%2 mm").arg(coil()->BaseAlettata).arg(coil()->AltAlettata)))
        << coil()->BaseAlettata << "x" << coil()->AltAlettata;
    EXPECT_EQ(int(coil()->BaseAlettata), 950);
    // Printing leaves the stored unit as it was.
    EXPECT_FALSE(frame->document()->IsModified());
}

TEST_F(CoilReportAppTest, AtALevelThatMayNotSeePricesNoCoilPriceIsPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // Prices need level 8; the installation's user has level 4.
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [OPZIONI PER LIVELLO UTENTE] SET USERLEVEL = 8 WHERE CODOPZIONE = 1")});
    });
    ASSERT_EQ(m_app->UserLevel(), 4);
    CBatteriaSect *c = coil();
    ASSERT_NE(c, nullptr);
    // The coil priced as the unit prices it: its price lines hold amounts.
    c->CalcPrezzo();
    ASSERT_GE(c->m_aPrezzi.size(), 3);
    // Even with the print-price choice left on, the level keeps prices out.
    unit().m_bStampaPrezzi = true;
    EXPECT_FALSE(qv::PricesVisible(&unit()));
    QString detail;
    c->FillOfferText(detail);
    const QString symbol = unit().GetCurrencySymbol();
    ASSERT_FALSE(symbol.isEmpty());
    EXPECT_TRUE(detail.contains(c->DescrizioneBatteria));
    EXPECT_FALSE(detail.contains(symbol)) << detail.toStdString();

    bool priceOffered = true;
    const QString text = printToPdf(&priceOffered);
    ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(priceOffered);
    EXPECT_FALSE(unit().m_bStampaPrezzi);
    const qsizetype title = text.indexOf(PrintLanguage().GetText(10230));
    ASSERT_GE(title, 0) << text.toStdString();
    EXPECT_TRUE(text.mid(title).contains(QStringLiteral("54.3")));
    EXPECT_FALSE(text.contains(symbol)) << text.toStdString();
    for (const priceInfo &line : c->m_aPrezzi)
        if (line.prezzo > Currency())
            EXPECT_FALSE(text.contains(FormatCurrency(line.prezzo))) << FormatCurrency(line.prezzo).toStdString();
}

} // namespace
