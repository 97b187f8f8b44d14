// F7 in the running program: every unit row of the open offer priced with
// its detail and each unit's price detail written as a PDF file named after
// the offer, the unit row and the supply air flow, in the documents folder's
// PDF folder; a unit whose price fails stops the pass and says so.

#include "GymnasiumFixture.h"

#include "app/DlgStart.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>

namespace {

class OfferPdfPassAppTest : public qv::test::GymnasiumTest {
protected:
    void useSampleReports()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    }
    void calculateCoil()
    {
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes();
        QCoreApplication::processEvents();
    }
    // F7 as its key triggers it; the files the pass wrote.
    QStringList pressF7()
    {
        QStringList written;
        frame->openOutputFile = [&written](const QString &file) { written << file; };
        command(32902);
        frame->openOutputFile = nullptr;
        return written;
    }
    static QString pdfText(const QString &file) { return qv::test::pdfText(file, qv::test::PdfLayout::Raw); }
    static QString pdfFolder() { return qv::folderSetting(QStringLiteral("DocPath"), qv::documentsFolder()) + QStringLiteral("PDF/"); }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }
};

TEST_F(OfferPdfPassAppTest, F7WritesEachUnitsPriceDetailNamedAfterTheOfferTheRowAndTheFlow)
{
    openGymnasium();
    useSampleReports();
    calculateCoil();
    const int row = unit().IDOfferRighe;
    const int flow = unit().GetPortataAt(99);
    ASSERT_GT(flow, 0);
    ASSERT_EQ(unit().m_righeOfferta.size(), 1);

    const QStringList written = pressF7();
    ASSERT_EQ(written.size(), 1) << boxes();
    EXPECT_EQ(written.first(),
              pdfFolder() + QStringLiteral("UserADettaglioPrezzi4-%1-%2.PDF").arg(row).arg(flow));
    ASSERT_TRUE(QFile::exists(written.first()));
    // The detail of the unit: its sections, the final price it was given.
    ASSERT_TRUE(unit().HasPrice()) << boxes();
    const QString text = pdfText(written.first());
    EXPECT_TRUE(text.contains(InterfaceLanguage().GetText(27395))) << text.toStdString();
    EXPECT_TRUE(text.contains(FormatCurrency(unit().m_price))) << text.toStdString();
    // The open unit is the same row, nothing to save because of the pass.
    EXPECT_EQ(unit().IDOfferRighe, row);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
}

TEST_F(OfferPdfPassAppTest, AUnitWhosePriceFailsStopsThePassAndSaysSo)
{
    // The packing list of the installation is too short for the unit.
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE [PREZZI IMBALLO] SET VAL = VAL / 100")});
    });
    useSampleReports();
    calculateCoil();
    const QStringList written = pressF7();
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(QDir(pdfFolder()).entryList({QStringLiteral("*DettaglioPrezzi4-*")}, QDir::Files).size() > 0);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_TRUE(m_boxes.texts().last().startsWith(InterfaceLanguage().GetText(168425))) << boxes();
    EXPECT_FALSE(unit().HasPrice());
}

TEST_F(OfferPdfPassAppTest, AUnitWithoutSectionsWritesNothing)
{
    start();
    newBrenvikMUnit();
    ASSERT_GT(unit().IDMacchina, 0);
    ASSERT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_TRUE(pressF7().isEmpty());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
}

} // namespace
