// Price lines of a section on the sample price list: codes, construction and
// accessory lines, missing codes and prices, supplement mode, door hardware,
// formula accessories and separators.

#include "AccessorFixture.h"

#include "platform/MessageBox.h"

using namespace qv::test;

namespace {

// A section that prices its construction from a list of codes and may have an inspection door.
class PricedSect : public TestSect {
public:
    using TestSect::TestSect;
    QStringList codes;
    bool inspection = false;
    bool doubleDoor = false;
    void CalcPrezzo() override
    {
        m_aPrezzi.resize(codes.size());
        LoadPrezziCodici(codes, false);
    }
    bool IsIspezione(int) override { return inspection; }
    bool HasDoubleDoor(int) override { return doubleDoor; }
};

class PriceLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok);
        unit.idMacchina = 5;
        section = new PricedSect(24, 610);
        unit.sections.emplace_back(section);
        section->m_pUnitAccess = &unit;
        unit.renumber();
    }
    void choose(int accessory, int value, const QString &code)
    {
        section->m_mapAccessori[accessory].defaultValue = -1;
        section->m_mapAccessori[accessory].value = value;
        section->m_mapAccessori[accessory].priceCode = code;
    }
    Currency price()
    {
        Currency p;
        section->GetPrice(p, 0);
        return p;
    }

    SampleMasterData data;
    ExtrasUnit unit;
    PricedSect *section = nullptr;
    qv::MessageBoxRecorder boxes;
    const Currency missing = Currency::fromRaw(-10001);
};

} // namespace

TEST_F(PriceLines, CodesFromThePriceList)
{
    section->m_aPrezzi.resize(3);
    section->m_aPrezzi[1].valore1 = 9; // kept when the row has none to give
    section->LoadPrezziCodici({QStringLiteral("-1"), QStringLiteral("LAMPADA"), QStringLiteral("NOSUCHCODE")}, false);
    EXPECT_EQ(section->m_aPrezzi[0].prezzo, Currency());
    EXPECT_EQ(section->m_aPrezzi[0].qta, 0.0);
    EXPECT_EQ(section->m_aPrezzi[0].idxDistinta, -1);
    EXPECT_EQ(section->m_aPrezzi[1].prezzo, Currency(32, 0));
    EXPECT_EQ(section->m_aPrezzi[1].valore1, 0.4); // weight column
    EXPECT_EQ(section->m_aPrezzi[1].codArt, QStringLiteral("LAMPADA"));
    EXPECT_EQ(section->m_aPrezzi[2].prezzo, Currency(-1, 0)); // marked missing, never a silent zero
    EXPECT_TRUE(section->m_aPrezzi[2].codiceMancante);
    EXPECT_EQ(section->m_aPrezzi[2].codArtRiga, QStringLiteral("NOSUCHCODE"));
    // The unit's price names the code; looking it up shows no box.
    EXPECT_TRUE(boxes.texts().isEmpty());
    // A list shorter than the codes grows.
    section->m_aPrezzi.clear();
    section->LoadPrezziCodici({QStringLiteral("PORTAISP")}, false);
    ASSERT_EQ(section->m_aPrezzi.size(), 1);
    EXPECT_EQ(section->m_aPrezzi[0].prezzo, Currency(95, 0));
}

TEST_F(PriceLines, ConstructionAndAccessoryLines)
{
    section->codes = {QStringLiteral("PRICEGSMMAHU5"), QStringLiteral("-1")};
    choose(1, 1002, QStringLiteral("PORTAISP"));
    choose(4, 1010, QStringLiteral("CUFFIAEST"));
    choose(2, 1004, QString()); // no price code: no line
    const Currency sizePrice = [] {
        CPrezziAccessor::Current().Seek(QStringLiteral("PRICEGSMMAHU5"));
        return CPrezziAccessor::Current().GetPrezzo();
    }();
    ASSERT_GT(sizePrice, Currency());
    EXPECT_EQ(price(), sizePrice + Currency(95, 0) + Currency(180, 0));
    EXPECT_EQ(section->m_prezzo, sizePrice + Currency(275, 0));
    EXPECT_EQ(section->m_aPrezziAccessori.size(), 2);
    EXPECT_EQ(section->m_aPrezzi.size(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The outdoor hood weighs 12 kg.
    EXPECT_EQ(section->GetPesoAccessori(), 12.0);

    // A section that is not calculated prices at -1 without a message.
    section->m_bCalcolata = 0;
    EXPECT_EQ(price(), Currency(-1, 0));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(PriceLines, MissingPricesStopTheSection)
{
    // A construction line with quantity 0 and no price adds nothing and says nothing.
    section->codes = {QStringLiteral("NOSUCHCODE")};
    struct ZeroQta : PricedSect {
        using PricedSect::PricedSect;
        void CalcPrezzo() override
        {
            PricedSect::CalcPrezzo();
            m_aPrezzi[0].qta = 0;
        }
    };
    auto *zero = new ZeroQta(24, 610);
    unit.sections.emplace_back(zero);
    zero->m_pUnitAccess = &unit;
    zero->codes = {QStringLiteral("NOSUCHCODE"), QStringLiteral("LAMPADA")};
    Currency p;
    zero->GetPrice(p, 0);
    EXPECT_EQ(p, Currency(32, 0));
    EXPECT_TRUE(zero->m_strPrezzoMancante.isEmpty()) << zero->m_strPrezzoMancante.toStdString();

    // With quantity 1 it stops the section, which keeps the missing code
    // for the unit's message; no box either way.
    EXPECT_EQ(price(), missing);
    EXPECT_EQ(section->m_strPrezzoMancante, QStringLiteral("Codice prezzo mancante: NOSUCHCODE"));

    // A line without a price (no missing code) is named by its line.
    struct NoPrice : PricedSect {
        using PricedSect::PricedSect;
        void CalcPrezzo() override
        {
            priceInfo line(Currency(-1, 0));
            line.codArtRiga = QStringLiteral("COIL-X");
            m_aPrezzi = {line};
        }
    };
    auto *unpriced = new NoPrice(24, 610);
    unit.sections.emplace_back(unpriced);
    unpriced->m_pUnitAccess = &unit;
    unpriced->GetPrice(p, 0);
    EXPECT_EQ(p, missing);
    EXPECT_EQ(unpriced->m_strPrezzoMancante,
              QStringLiteral("Prezzo mancante nella riga 0 (prezzo -1.00, quantità 1.00, codice articolo COIL-X)"));

    // An accessory line without a price stops it whatever its quantity.
    section->codes = {QStringLiteral("LAMPADA")};
    choose(1, 1002, QStringLiteral("NOSUCHDOOR"));
    EXPECT_EQ(price(), missing);
    EXPECT_EQ(section->m_strPrezzoMancante, QStringLiteral("Codice prezzo mancante: NOSUCHDOOR"));
    // A section priced again forgets the reason.
    section->codes = {QStringLiteral("LAMPADA")};
    choose(1, 1002, QStringLiteral("PORTAISP"));
    EXPECT_GT(price(), Currency());
    EXPECT_TRUE(section->m_strPrezzoMancante.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PriceLines, FixedAmountsAndSupplementMode)
{
    struct Fixed : PricedSect {
        using PricedSect::PricedSect;
        void CalcPrezzo() override
        {
            priceInfo fixed(Currency(500, 0));
            fixed.prezzoFisso = Currency(40, 0);
            fixed.qta = 2;
            priceInfo supplement(Currency(100, 0));
            supplement.moltSupplemento = 2.0;
            m_aPrezzi = {fixed, supplement};
        }
        double GetPriceQuantity(const priceInfo &) override { return 3.0; }
    };
    auto *s = new Fixed(24, 610);
    unit.sections.emplace_back(s);
    s->m_pUnitAccess = &unit;
    unit.renumber();
    Currency p;
    s->GetPrice(p, 0);
    // The fixed amount ignores the price and the class's factor, not the quantity;
    // without supplement mode the supplement is not applied.
    EXPECT_EQ(p, Currency(80, 0) + Currency(300, 0));
    EXPECT_TRUE(unit.parts.isEmpty());

    OptionValuesScope opts{{"SUPPC_MOLTPRICE", 1}};
    unit.moltiplicatore = 1.6;
    s->GetPrice(p, 0);
    // 100 x 2.0 / 1.6 = 125 per piece, three pieces.
    EXPECT_EQ(p, Currency(80, 0) + Currency(375, 0));
    ASSERT_EQ(unit.parts.size(), 1);
    EXPECT_EQ(unit.parts[0].riga.prezzo, Currency(100, 0)); // the line as stored
    EXPECT_EQ(unit.parts[0].posizione, s->m_nPosizione);
    s->GetPrice(p, 0);
    EXPECT_EQ(unit.parts.size(), 2); // one record per computation
}

TEST_F(PriceLines, DoorHardwareLines)
{
    OptionValuesScope opts{{"ALTMAXPORTA", 1800}};
    section->inspection = true;
    choose(2, 1004, QString()); // an accessory without a price of its own
    unit.altezza = 1500;        // two handles, two hinges (door height 1550)
    unit.netAlt = 1550;
    EXPECT_EQ(price(), Currency(8, 4000) * 2 + Currency(6, 5000) * 2);
    ASSERT_EQ(section->m_aPrezziAccessori.size(), 2);
    EXPECT_EQ(section->m_aPrezziAccessori[0].codArt, QStringLiteral("MAN1"));
    EXPECT_EQ(section->m_aPrezziAccessori[1].codArt, QStringLiteral("CERNIERA"));

    section->doubleDoor = true;
    EXPECT_EQ(price(), (Currency(8, 4000) * 2 + Currency(6, 5000) * 2) * 2);

    unit.doorHardware = 1; // the unit sells no door hardware
    EXPECT_EQ(price(), Currency());
    EXPECT_TRUE(section->m_aPrezziAccessori.isEmpty());
}

TEST_F(PriceLines, FormulaAccessoryLine)
{
    section->m_nLunghezza = 610;
    choose(3, 1007, QStringLiteral("=@LEN@*0.05"));
    choose(1, 1002, QStringLiteral("PORTAISP"));
    EXPECT_EQ(price(), Currency(95, 0) + Currency(30, 5000));
    ASSERT_EQ(section->m_aPrezziAccessori.size(), 2);
    EXPECT_EQ(section->m_aPrezziAccessori.last().prezzo, Currency(30, 5000)); // formula lines come last
}

TEST_F(PriceLines, SeparatorPriceAndBillElement)
{
    double weight = -1;
    double factor = 0;
    qint16 value = 0;
    // Without a price from the unit: -1 and no element.
    EXPECT_EQ(section->GetPrezzoSeparatore(&weight, 32, 600, 400, false, &factor, &value), Currency(-1, 0));
    EXPECT_TRUE(section->m_aDistinta.isEmpty());
    EXPECT_EQ(section->GetPrezzoSeparatore(&weight, 0, 600, 400, false, &factor, &value), Currency());
    EXPECT_EQ(factor, 1.0);

    unit.cameraPrice = Currency(100, 0);
    unit.cameraCount = 2;
    EXPECT_EQ(section->GetPrezzoSeparatore(&weight, 32, 600, 400, false, &factor, &value), Currency(200, 0));
    EXPECT_EQ(weight, 5.0);
    EXPECT_EQ(value, 4);
    ASSERT_EQ(section->m_aDistinta.size(), 1);
    const elemdistbase &e = section->m_aDistinta[0];
    EXPECT_EQ(e.codArt, QStringLiteral("SEPINOX3045P0600x0400"));
    EXPECT_TRUE(e.descrizione.endsWith(QStringLiteral("INOX304 5P 400x600 mm"))); // height before width
    EXPECT_EQ(e.qta, 2.0);
    EXPECT_EQ(e.prezzo, Currency(100, 0));
    EXPECT_EQ(e.tipo, 100);
    EXPECT_EQ(e.gruppo, QStringLiteral("SEP"));

    // A louvre of aluminium, surcharged by the stainless factor 1.32 of kind 13.
    EXPECT_EQ(section->GetPrezzoSeparatore(&weight, 13, 500, 300, false), Currency(264, 0));
    EXPECT_EQ(section->m_aDistinta.last().codArt, QStringLiteral("SEPINOX3163P0500x0300"));
    EXPECT_EQ(section->GetPrezzoSeparatore(&weight, 11, 500, 300, true), Currency(200, 0));
    EXPECT_EQ(section->m_aDistinta.last().codArt, QStringLiteral("RDZAL0500x0300"));
}
