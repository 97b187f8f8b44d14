// The coil's printed side on a real unit of the sample installation: the
// report values of its template cells, the choice of its report pages with
// the separator and check pages, the price detail rows behind the price gate,
// its description lines and its code suffix.

#include "KindsFixture.h"

#include "core/NumberText.h"
#include "offer/PriceVisibility.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/Printout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using kindstest::KindsTest;

namespace {

// The printout as a section sees it: the grids it was handed, with their
// page-break flags.
struct Collect : qv::Printout {
    void AppendGrid(const qv::PrintGrid &source, bool breakIfNoFit, int, bool, int) override
    {
        grids.append(source);
        breaks.append(breakIfNoFit);
    }
    int &RowsOnPage() override { return rows; }
    QList<qv::PrintGrid> grids;
    QList<bool> breaks;
    int rows = 0;
};

class CoilReportTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("EXTRARPT"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), m_dir.path() + QLatin1Char('/'));
        unit->ATMPRESSSTD = 101325.0;
    }
    void TearDown() override
    {
        COffer::s_optionAllowed = nullptr;
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
        KindsTest::TearDown();
    }
    CBatteriaSect *coil(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        return c;
    }
    // The gymnasium unit's heating coil as its calculation left it: 6000 m³/h
    // on a 950 x 690 mm face, -5 °C / 80 % to 22 °C / 12.2 %, water 50/40 °C,
    // 54.3 kW.
    static void calculated(CBatteriaSect *c)
    {
        c->m_bCalcolata = 1;
        c->m_bEsitoCalcolo = true;
        c->PrezzoBatteria = 1250.0;
        c->Ranghi = 2;
        c->NCircuiti = 12;
        c->Potenza = 46698.0;
        c->Tgin = -5.0;
        c->Tgout = 22.0;
        c->UMGIN1 = 80.0;
        c->Umgout = 12.2;
        c->DpAir = 45.4;
        c->DpLiq = 14.46;
        c->Tlin = 50.0;
        c->TLOUT1 = 40.0;
        c->PortataLiq = 4670.0;
        c->PORTATALIQKG = 4666.0;
        c->Velliq = 0.9;
        c->PORT = 6000.0;
        c->BaseBatteria = 950.0;
        c->AltBatteria = 690.0;
        c->TipoBatt = 1;
        c->TipoTubo = 1;
        c->TipoAletta = 0;
        c->TELAIO = 0;
        c->SpessoreTelaio = 1.5;
        c->COSTRUTTORE = 1;
        c->Collin = QStringLiteral("DN50");
        c->Collout.clear();
        c->DescrizioneBatteria = QStringLiteral("2R-12C 950x690 2.5");
    }
    static QString var(CBaseSect *s, int id)
    {
        QString text = QStringLiteral("old");
        s->GetReportVar(id, text);
        return text;
    }
    void write(const QString &name, const QByteArray &json)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    // Runs the printout's three steps on the section.
    static Collect print(CBaseSect *s)
    {
        Collect out;
        if (s->LoadReportTemplate(0, 0)) {
            s->FillReportGrid(nullptr, 0);
            s->AddReportPage(&out);
        }
        return out;
    }
    QTemporaryDir m_dir;
    qv::MessageBoxRecorder m_boxes;
};

} // namespace

// ---- report values ----------------------------------------------------------------------------

TEST_F(CoilReportTest, ReportValuesOfACalculatedHeatingCoil)
{
    CBatteriaSect *c = coil(4);
    calculated(c);
    const struct {
        int id;
        QString expected;
    } cases[] = {
        {1, QStringLiteral("P60")},
        {4, QStringLiteral("54.3")},              // 46698 kcal/h / 860
        {5, QStringLiteral("-5")},
        {6, QStringLiteral("22")},                // at most one decimal, trailing zeros dropped
        {21, QStringLiteral("80")},
        {22, QStringLiteral("12.2")},
        {8, QStringLiteral("45")},                // the air drop in whole pascals
        {10, QStringLiteral("2")},
        {11, QStringLiteral("DN5")},
        {12, QStringLiteral("12")},
        {13, QStringLiteral("50/40")},
        {14, QStringLiteral("4666.00")},
        {15, QString()},                          // no glycol
        {16, QStringLiteral("0.90")},
        {17, QStringLiteral("14.5")},
        {25, QStringLiteral("2.54")},             // 6000 / 0.6555 m² / 3600
        {1010, QStringLiteral("2.54")},
        {31, QStringLiteral("4670")},
        {32, QStringLiteral("14.46")},
        {33, QStringLiteral(" ")},
        {35, QStringLiteral("2R-12C 950x690 2.5")},
        {36, QStringLiteral("Hot water heating coil")},
        {37, QStringLiteral("Galvanised steel frame 1.5 mm - Copper tubes - Fins Aluminium")},
        {42, QStringLiteral("1.317")},            // 101325 / (268.15 x 287)
        {50, QStringLiteral("DN50")},
        {51, QStringLiteral("DN50")},             // no outlet connection: the inlet's
        {52, QStringLiteral("Heating water coil")},    // the title
        {55, QStringLiteral("P60/950x690 mm")},
        {57, QStringLiteral("950x690")},
        {100, QStringLiteral(" ")},               // no separator
        {101, QString()},                         // no thermostat
        {1004, QStringLiteral("T/H")},
        {1005, QStringLiteral("80%")},
        {1008, QStringLiteral("1")},
        {1011, QStringLiteral(" ")},              // one coil
        {8889, QString()},                        // a text the language lacks prints empty
        {80000, QStringLiteral("45.4")},          // the section's drop, no separator
        {98111, QStringLiteral("kg/h")},
        {98131, QStringLiteral(" ")},
        {555555, QStringLiteral(" ")},            // unknown: the base's blank
    };
    for (const auto &k : cases)
        EXPECT_EQ(var(c, k.id), k.expected) << k.id;
}

TEST_F(CoilReportTest, GeometryGlycolCountModeAndSeparatorTexts)
{
    CBatteriaSect *c = coil(3);
    calculated(c);
    c->TipoBatt = 13;
    EXPECT_EQ(var(c, 1), QStringLiteral("P30"));
    c->TipoBatt = 7;
    EXPECT_EQ(var(c, 1), QStringLiteral("Invalid Coil"));
    EXPECT_EQ(var(c, 55), QStringLiteral("/950x690 mm"));
    // A coil read back from the offer keeps only its stored face.
    c->BaseBatteria = c->AltBatteria = 0.0;
    c->BASE = 1000;
    c->ALT = 500;
    EXPECT_EQ(var(c, 57), QStringLiteral("1000x500"));
    EXPECT_EQ(var(c, 25), QStringLiteral("3.33"));   // 6000 / 0.5 m² / 3600
    c->Collin = QStringLiteral("D");
    EXPECT_EQ(var(c, 11), QString());
    c->TipoGlic = 1;
    c->PercGlicole = 30;
    EXPECT_EQ(var(c, 33), QStringLiteral(" + Ethylene glycol 30%"));
    EXPECT_EQ(var(c, 15), QStringLiteral("30"));
    c->NBatt = 2;
    EXPECT_EQ(var(c, 1011), QStringLiteral("Number of heaters: 2"));
    c->MODOCALCOLO = 3;
    EXPECT_EQ(var(c, 555), QStringLiteral("Calculation mode: "));
    EXPECT_EQ(var(c, 888), QStringLiteral(" "));
    c->MODOCALCOLO = 0;
    EXPECT_EQ(var(c, 888), QStringLiteral("Calculation mode: Standard"));
    EXPECT_EQ(var(c, 98111), QStringLiteral("l/h"));
    EXPECT_EQ(var(c, 98131), QStringLiteral("C°"));
    c->MATBAC = 3;
    EXPECT_EQ(var(c, 102), QStringLiteral("Condensate drain tray in AISI 304 stainless steel"));
    c->Separatore = 1;
    EXPECT_EQ(var(c, 100), QStringLiteral("Polypropylene droplet separator"));
    c->TERMOSTATO = 1;
    EXPECT_EQ(var(c, 101), QStringLiteral("Frost protection thermostat"));
    c->PREDISP = 1;
    EXPECT_EQ(var(c, 36), QStringLiteral("Provision for Chilled water cooling coil"));
    // The check values print only with a check.
    c->TGINVER = -5.0;
    EXPECT_EQ(var(c, 210), QStringLiteral(" "));
    c->VERIFICA = 1;
    EXPECT_EQ(var(c, 210), QStringLiteral("-5"));
    EXPECT_EQ(var(c, 200), QStringLiteral("Check in the winter season"));
}

TEST_F(CoilReportTest, ThePrintOfferMapRenamesOrHidesAnId)
{
    CBatteriaSect *c = coil(4);
    calculated(c);
    PrintOfferFlags.insert(QStringLiteral("BATTERIA_12"), -1);
    EXPECT_EQ(var(c, 12), QStringLiteral(" "));
    PrintOfferFlags.insert(QStringLiteral("BATTERIA_12"), 10);
    EXPECT_EQ(var(c, 12), QStringLiteral("2"));   // Ranghi
}

TEST_F(CoilReportTest, AnElectricHeaterHandsTheIdsItDoesNotKnowToTheCoilTable)
{
    auto *h = add<CBatteriaElettricaSect>(5);
    renumber();
    ASSERT_NE(h, nullptr);
    h->NBatt = 2;
    EXPECT_EQ(var(h, 1011), QStringLiteral("Number of heaters: 2"));
    EXPECT_EQ(var(h, 1008), QStringLiteral("2"));
}

// ---- report pages -----------------------------------------------------------------------------

TEST_F(CoilReportTest, PagesByKindSeasonCheckAndSeparator)
{
    write(QStringLiteral("bRiscaldamento.json"), R"({"columns":[100],"rows":[{"cells":["/v4"]}]})");
    write(QStringLiteral("bRaffreddamento.json"), R"({"columns":[100],"rows":[{"cells":["/v6"]}]})");
    write(QStringLiteral("SeparatoreRpt.json"), R"({"columns":[100],"rows":[{"cells":["/v100"]}]})");
    write(QStringLiteral("bRaffreddamentoVer.json"), R"({"columns":[100],"rows":[{"cells":["/v210"]}]})");
    write(QStringLiteral("BattElet.json"), R"({"columns":[100],"rows":[{"cells":["/v1008"]}]})");

    // A heating coil with a separator: its page and the separator's, each
    // after a page break.
    CBatteriaSect *heating = coil(4);
    calculated(heating);
    heating->Separatore = 1;
    Collect out = print(heating);
    EXPECT_EQ(heating->m_strTemplate, QStringLiteral("bRiscaldamento.ogl"));
    ASSERT_EQ(out.grids.size(), 2);
    EXPECT_EQ(out.grids[0].cell(1, 1).text, QStringLiteral("54.3"));
    EXPECT_EQ(out.grids[1].cell(1, 1).text, QStringLiteral("Polypropylene droplet separator"));
    EXPECT_EQ(out.breaks, (QList<bool>{true, true}));

    // CHECKPAGEBREAK 1: no page break asked for.
    setOption("CHECKPAGEBREAK", 1);
    out = print(heating);
    EXPECT_EQ(out.breaks, (QList<bool>{false, false}));
    setOption("CHECKPAGEBREAK", 0);

    // A cooling coil whose check prints: the cooling page and the check page.
    CBatteriaSect *cooling = coil(3);
    calculated(cooling);
    cooling->Tgin = 31.0;
    cooling->Tgout = 14.0;
    cooling->Separatore = 0;
    cooling->STAMPAVERIFICA = 1;
    cooling->VERIFICA = 1;
    cooling->TGINVER = -6.0;
    out = print(cooling);
    EXPECT_EQ(cooling->m_strTemplate, QStringLiteral("bRaffreddamento.ogl"));
    ASSERT_EQ(out.grids.size(), 2);
    EXPECT_EQ(out.grids[0].cell(1, 1).text, QStringLiteral("14"));
    EXPECT_EQ(out.grids[1].cell(1, 1).text, QStringLiteral("-6"));

    // With the combined template installed: one page for both.
    write(QStringLiteral("EXTRARPT/BRaffreddamentoVerUnico.json"),
          R"({"columns":[100,100],"rows":[{"cells":["/v6","/v210"]}]})");
    out = print(cooling);
    EXPECT_EQ(cooling->m_strTemplate, QStringLiteral("BRaffreddamentoVerUnico.ogl"));
    ASSERT_EQ(out.grids.size(), 1);
    EXPECT_EQ(out.grids[0].cell(1, 2).text, QStringLiteral("-6"));

    // The electric heater never prints a check page.
    auto *heater = add<CBatteriaElettricaSect>(5);
    renumber();
    heater->TipoCalcolo = 2;
    heater->STAMPAVERIFICA = 1;
    heater->VERIFICA = 1;
    heater->NBatt = 1;
    heater->Separatore = 0;
    out = print(heater);
    ASSERT_EQ(out.grids.size(), 1);
    EXPECT_EQ(out.grids[0].cell(1, 1).text, QStringLiteral("1"));
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CoilReportTest, AMissingExtraTemplateLeavesItsPageOutWithoutAMessage)
{
    write(QStringLiteral("bRiscaldamento.json"), R"({"columns":[100],"rows":[{"cells":["/v4"]}]})");
    write(QStringLiteral("bRaffreddamento.json"), R"({"columns":[100],"rows":[{"cells":["/v6"]}]})");
    CBatteriaSect *c = coil(4);
    calculated(c);
    c->Separatore = 2;
    EXPECT_EQ(print(c).grids.size(), 1);
    // A cooling coil whose check prints, without the check template.
    CBatteriaSect *cooling = coil(3);
    calculated(cooling);
    cooling->Separatore = 2;
    cooling->STAMPAVERIFICA = 1;
    cooling->VERIFICA = 1;
    EXPECT_EQ(print(cooling).grids.size(), 1);
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // A template that is installed but gives nothing: the message in the
    // user's language, no page.
    write(QStringLiteral("bRaffreddamentoVer.json"), R"({"columns":[],"rows":[]})");
    EXPECT_EQ(print(cooling).grids.size(), 1);
    EXPECT_EQ(m_boxes.texts(), (QStringList{QStringLiteral("Modello di stampa non trovato - pagina aggiuntiva della batteria"),
                                            QStringLiteral("Modello di stampa non trovato")}));
}

// ---- price detail, description, code suffix ----------------------------------------------------

TEST_F(CoilReportTest, PriceDetailRowsShowAmountsOnlyThroughThePriceGate)
{
    CBatteriaSect *c = coil(3);
    calculated(c);
    c->PrezzoBatteria = 1234.567;   // as the maker's calculation leaves it
    c->CalcPrezzo();
    ASSERT_EQ(c->m_aPrezzi[1].prezzo, Currency(1234, 5600));
    const QString symbol = unit->GetCurrencySymbol();
    const QString amount = FormatCurrencyWithSymbol(symbol, Currency(1234, 5600));
    ASSERT_FALSE(amount.isEmpty());

    const struct {
        const char *name;
        bool printPrices, levelAllows, shown;
    } cases[] = {
        {"level and print choice", true, true, true},
        {"level may not see prices", true, false, false},
        {"prices not chosen for the print", false, true, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        unit->m_bStampaPrezzi = k.printPrices;
        const bool allows = k.levelAllows;
        COffer::s_optionAllowed = [allows](int code) { return code == 1 && allows; };
        EXPECT_EQ(qv::PricesVisible(unit.get()), k.shown);
        QString text;
        c->FillOfferText(text);
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 6) << text.toStdString();
        // Labels in the interface language, the value in column 18.
        EXPECT_EQ(lines[0], QStringLiteral("Batteria\t2R-12C 950x690 2.5"));
        EXPECT_EQ(lines[1], QStringLiteral("Prezzo per potenza\t") + (k.shown ? amount : QString()));
        EXPECT_EQ(lines[2], QStringLiteral("Numero batterie\t1"));
        EXPECT_EQ(lines[3], QStringLiteral("Carpenteria\tTelaio in lamiera zincata sp. 1.5 mm"));
        EXPECT_EQ(lines[4], QStringLiteral("Tubi\tTubi in rame"));
        EXPECT_EQ(lines[5], QStringLiteral("Alette\tAlette Alluminio"));
        EXPECT_EQ(text.contains(symbol), k.shown) << text.toStdString();
    }

    // Only prepared for a coil: the symbol, "0.0 " and the provision text.
    c->PREDISP = 1;
    c->CalcPrezzo();
    unit->m_bStampaPrezzi = true;
    COffer::s_optionAllowed = [](int code) { return code == 1; };
    QString text;
    c->FillOfferText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Prezzo per potenza\t") + symbol + QStringLiteral("0.0 solo predisposizione")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("With delivery")));
}

TEST_F(CoilReportTest, DescriptionLinesBySeasonRowsAndSeparator)
{
    CBatteriaSect *heating = coil(4);
    calculated(heating);
    const struct {
        int rows;
        const char *line;
    } cases[] = {{1, "Hot water heating coil 1 row"}, {2, "Hot water heating coil 2 rows"}};
    for (const auto &k : cases) {
        heating->Ranghi = qint16(k.rows);
        QStringList lines;
        heating->GetDescrizione(lines);
        EXPECT_EQ(lines, QStringList{QString::fromUtf8(k.line)});
    }
    // A heating coil with a separator: one line.
    heating->Separatore = 2;
    QStringList lines;
    heating->GetDescrizione(lines);
    EXPECT_EQ(lines.size(), 1);

    // A cooling coil with a stainless separator: the separator's line too.
    CBatteriaSect *cooling = coil(3);
    calculated(cooling);
    cooling->Ranghi = 6;
    cooling->Separatore = 2;
    lines.clear();
    cooling->GetDescrizione(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Chilled water cooling coil 6 rows"),
                                  QStringLiteral("Droplet separator in AISI 304 stainless steel")}));

    // The code suffix belongs to series 10 only.
    QString post = QStringLiteral("old");
    EXPECT_EQ(cooling->GetPostText(post), QString());
    unit->SERIEMAC = 10;
    EXPECT_EQ(cooling->GetPostText(post), QString());   // the unit keeps no F7 or BEL option
}
