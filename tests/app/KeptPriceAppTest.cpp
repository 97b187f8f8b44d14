// The quiet price a print makes before it prints, kept while nothing the
// price reads changed since the unit's last quiet price: 2026-3 with its
// coil calculated and priced with F3, printed to PDF with its price twice,
// then printed again after nothing, after its coil was made "Solo
// predisposizione" on its page, and after another program removed the
// labour rate (MDP) from the price list; on the PostgreSQL server, whose price
// list keeps no count of its changes, every print prices the unit again. The
// test programs run in the price check mode: a kept price is priced all the same and compared with what was
// kept, and a difference fails the test.

#include "GymnasiumFixture.h"
#include "PgInstallation.h"

#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/KeptPrice.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace {

class KeptPriceAppTest : public qv::test::GymnasiumTest {
public:
    using qv::test::GymnasiumTest::coil;
    using qv::test::GymnasiumTest::page;
    qv::test::Installation &installation() { return *m_inst; }
    // "Stampa..." to PDF with "Stampa prezzo"; the printout's text.
    QString print()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1170)->setChecked(true); // the price
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // PDF
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        return written.isEmpty() ? QString() : qv::test::pdfText(written);
    }
    // The net price the printout shows; empty without one.
    static QString printedPrice(const QString &text)
    {
        static const QRegularExpression net(QStringLiteral("Prezzo netto \\(EURO\\) +([0-9,.]+)"));
        const QRegularExpressionMatch m = net.match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    void f3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
    }
};

// What happens between the two prints, and what the second print shows.
struct Between {
    const char *name;
    std::function<void(KeptPriceAppTest &)> change;
    bool kept;   // the second print keeps the price of the first
    bool priced; // the unit has a price to print
};

class KeptPriceAppCases : public KeptPriceAppTest, public ::testing::WithParamInterface<Between> {};

TEST_P(KeptPriceAppCases, ThePrintKeepsThePriceOnlyOfTheUnchangedUnit)
{
    const Between &c = GetParam();
    openPriced();
    ASSERT_FALSE(HasFatalFailure());
    const QString priced = FormatCurrency(unit().m_price);
    // The first print prices the unit as the print sheet and F3 left it; the
    // second prices it again, as the first printout wrote the module texts
    // into the unit; the state the second price leaves is the one kept.
    const QString first = printedPrice(print());
    ASSERT_EQ(first, priced);
    ASSERT_EQ(printedPrice(print()), priced);

    c.change(*this);
    ASSERT_FALSE(HasFatalFailure());
    const long keptBefore = qv::KeptPriceCount();
    m_boxes.clear();
    const QString text = print();
    const QString second = printedPrice(text);
    EXPECT_EQ(qv::KeptPriceCount() - keptBefore, c.kept ? 1 : 0);
    EXPECT_EQ(second == first, c.kept) << second.toStdString() << " / " << first.toStdString();

    // What the print showed is what pricing the unit as it is now gives.
    f3();
    if (c.priced) {
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        EXPECT_EQ(second, FormatCurrency(unit().m_price));
    } else {
        EXPECT_FALSE(unit().HasPrice());
        EXPECT_TRUE(second.isEmpty()) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Prezzo non calcolato"))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gymnasium, KeptPriceAppCases,
    ::testing::Values(
        Between{"Nothing", [](KeptPriceAppTest &) {}, true, true},
        // The coil without its own price: a field of the coil alone.
        Between{"TheCoilPreparedOnly",
                [](KeptPriceAppTest &t) {
                    auto *prepared = qobject_cast<QCheckBox *>(t.page->Control(1465));
                    ASSERT_NE(prepared, nullptr);
                    ASSERT_TRUE(prepared->isVisible());
                    QTest::mouseClick(prepared, Qt::LeftButton);
                    ASSERT_EQ(t.coil->PREDISP, 1);
                },
                false, true},
        // Another program's change of the price list.
        Between{"TheLabourRateGoneFromThePriceList",
                [](KeptPriceAppTest &t) {
                    t.installation().exec(QStringLiteral("prezzi"),
                                          {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'MDP'")});
                },
                false, false}),
    [](const ::testing::TestParamInfo<Between> &i) { return std::string(i.param.name); });

// The same unit on the server: nothing tells the program that the price
// list is as the last price read it, so each print prices the unit again and
// the price list's change is printed at once.
TEST_F(KeptPriceAppTest, OnTheServerEveryPrintPricesTheUnitAgain)
{
    qv::test::SuiteServer server;
    QString error;
    ASSERT_TRUE(server.start(error)) << error.toStdString();
    openPriced([&server](qv::test::Installation &inst) {
        QString failed;
        ASSERT_TRUE(qv::test::serveFromServer(inst, *server.server(), QStringLiteral("keptprice"), failed))
            << failed.toStdString();
    });
    ASSERT_FALSE(HasFatalFailure());
    const QString priced = FormatCurrency(unit().m_price);
    const long keptBefore = qv::KeptPriceCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(printedPrice(print()), priced) << i;
    EXPECT_EQ(qv::KeptPriceCount(), keptBefore);
    qv::test::execOnServer(*server.server(), QStringLiteral("keptprice"), QStringLiteral("prezzi"),
                           {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'MDP'")});
    const QString text = print();
    EXPECT_TRUE(printedPrice(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Prezzo non calcolato"))) << text.toStdString();
    EXPECT_EQ(qv::KeptPriceCount(), keptBefore);
    for (const qv::test::PgServer::Error &e : server.server()->checkRefusedStatements())
        ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
}

} // namespace
