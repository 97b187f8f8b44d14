// A saved, priced unit that the user only looks at stays saved: "Dettaglio
// prezzi" (its preview shown and closed) and "Stampa..." (the sheet's OK, the
// printout written as a PDF) leave the offer unmodified, so closing it asks
// nothing; a change made before either command still waits for the save.

#include "PriceDetailPdf.h"
#include "TemplateUnitFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "platform/Settings.h"

#include <QCheckBox>

namespace {

class SavedUnitShownAppTest : public qv::test::TemplateUnitTest {
protected:
    // "Brenvik M miscela" at 6,000 m3/h, size 5, calculated on its pages,
    // priced by F3 and saved.
    void savedPricedMixingUnit()
    {
        ASSERT_NO_FATAL_FAILURE(
            openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M miscela"), 25));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        save();
        ASSERT_GT(unit().IDOffer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(frame->document()->IsModified());
    }
    // "Stampa..." answered with OK and the PDF box ticked; whether a PDF came.
    bool printToPdf()
    {
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        command(32823);
        return !written.isEmpty() && QFile::exists(written);
    }
};

TEST_F(SavedUnitShownAppTest, TheDetailAndThePrintoutOfASavedUnitLeaveItSaved)
{
    ASSERT_NO_FATAL_FAILURE(savedPricedMixingUnit());
    const Currency price = unit().m_price;
    ASSERT_FALSE(frame->isWindowModified());

    const QString detail = qv::test::priceDetailText(frame, [this](int id) { command(id); });
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_EQ(unit().m_price, price);
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_FALSE(frame->isWindowModified());

    EXPECT_TRUE(printToPdf()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_FALSE(frame->isWindowModified());

}

TEST_F(SavedUnitShownAppTest, AChangeMadeBeforeTheDetailStillWaitsForTheSave)
{
    ASSERT_NO_FATAL_FAILURE(savedPricedMixingUnit());
    // A new customer typed in the print sheet (printed to a PDF): the offer
    // waits for the save, and the detail does not clear that.
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        qv::test::typeInto(sheet.controlAs<QLineEdit>(1, 1010), QStringLiteral("Cliente cambiato"));
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    frame->openOutputFile = [](const QString &) {};
    command(32823);
    ASSERT_TRUE(frame->document()->IsModified());
    qv::test::priceDetailText(frame, [this](int id) { command(id); });
    EXPECT_TRUE(frame->document()->IsModified());
}

} // namespace
