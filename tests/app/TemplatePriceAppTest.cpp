// Every Brenvik M template that "Apri template" lists, priced as a user
// prices it: the template opened, each section that waits for its page
// calculated there ("Calcolo" on the coils, the recovery sections, the
// humidifiers, the gas heater, the multizone decks and the composite's
// members, the fans last), then F3. The price sheet shows the unit's price,
// no box comes up and every transport module the unit is divided into (each
// packed and priced by its volume) has a size; where the sheet shows no
// price, the test prints its text (the failure naming the section).

#include "TemplateUnitFixture.h"

#include "core/NumberText.h"

#include <QFile>

namespace {

using qv::test::Installation;

struct PricedTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
};

void PrintTo(const PricedTemplate &t, std::ostream *os) { *os << "row " << t.row << " " << t.name; }

class TemplatePriceAppTest : public qv::test::TemplateUnitTest,
                             public ::testing::WithParamInterface<PricedTemplate> {
protected:
    // F3: the sheet's price line (or its failure), OK.
    void priceWithF3()
    {
        sheetText.clear();
        bool shown = false;
        frame->runPriceSheet = [this, &shown](CDlgPrezziSheet &sheet) {
            shown = true;
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        m_boxes.clear();
        command(32778);
        EXPECT_TRUE(shown);
    }
    QString sheetText;
};

TEST_P(TemplatePriceAppTest, CalculatedOnItsPagesTheTemplateIsPricedByF3)
{
    const PricedTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                         QString::fromLatin1(t.name), t.row, [](Installation &inst) {
                                             for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/')
                                                                             + QLatin1String(lib),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    priceWithF3();
    const QString said = sheetText + QLatin1Char('|') + m_boxes.texts().join(QLatin1Char('|'));
    // Priced or not, the sheet says it: no box.
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << said.toStdString();
    EXPECT_TRUE(unit().HasPrice()) << said.toStdString();
    EXPECT_GT(unit().m_price, Currency()) << said.toStdString();
    // The sheet shows the unit's price.
    EXPECT_EQ(sheetText, QStringLiteral("€ ") + FormatCurrency(unit().m_price));
    // Every transport module F3 divided the unit into (each one packed and
    // priced by its volume) has a size of its own.
    ASSERT_FALSE(unit().m_moduli.isEmpty());
    for (const infoPannelliSezione &M : unit().m_moduli)
        EXPECT_TRUE(M.lunghezza > 0 && M.altezza > 0 && M.larghezza > 0)
            << "module piece " << M.pezzo << " of section " << M.primaSezione << ": " << M.lunghezza << " x "
            << M.altezza << " x " << M.larghezza;
}

INSTANTIATE_TEST_SUITE_P(
    BrenvikM, TemplatePriceAppTest,
    ::testing::Values(PricedTemplate{"Brenvik M mandata", "6000", "5", 19},
                      PricedTemplate{"Brenvik M mandata e ripresa", "12000", "7", 20},
                      PricedTemplate{"Brenvik M umidificazione", "6000", "5", 21},
                      PricedTemplate{"Brenvik M espansione diretta", "6000", "5", 22},
                      PricedTemplate{"Brenvik M vapore", "6000", "5", 23},
                      PricedTemplate{"Brenvik M filtrazione", "6000", "5", 24},
                      PricedTemplate{"Brenvik M miscela", "6000", "5", 25},
                      PricedTemplate{"Brenvik M multizona", "6000", "5", 26},
                      PricedTemplate{"Brenvik M bruciatore a gas", "6000", "5", 27},
                      PricedTemplate{"Brenvik M recupero a batterie", "12000", "7", 28},
                      PricedTemplate{"Brenvik M recupero rotativo", "6000", "6", 29},
                      PricedTemplate{"Brenvik M umidificazione a vapore", "6000", "5", 30},
                      PricedTemplate{"Brenvik M miscela accessoriata", "6000", "5", 31}),
    [](const ::testing::TestParamInfo<PricedTemplate> &info) { return "Row" + std::to_string(info.param.row); });

} // namespace
