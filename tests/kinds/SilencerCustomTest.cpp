// The silencer and the custom section in a real unit of the sample
// installation: the silencer's price codes, attenuation rows, baffle layout,
// pressure-drop regressions, fill weight and candidate list; the custom
// section's typed price, offer row and report values; both saved and read
// back as the main window does.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/other/CustomSect.h"
#include "sections/other/Silenziatore.h"

#include <QSqlQuery>
#include <cmath>
#include <memory>

namespace {

using kindstest::KindsTest;

// Fixture for both section kinds. A test sets the air passage, adds a section with addSection,
// picks accessories with choose and then reads what the section calculated. The unit's sections
// and m_grids must change together: a test that removes the sections clears the grids too.
class SilencerTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // Most worked numbers below start from this passage: 1000 mm high, 1300 mm wide, 6000
        // m3/h. It is written through unit, so the base set-up has to run first.
        passage(1000, 1300, 6000);
    }
    void TearDown() override
    {
        // The grids point at the unit's sections, so they go before the base class tears down.
        m_grids.clear();
        // The hook is static and would otherwise stay set for the tests that follow.
        COffer::s_dealerMode = nullptr;
        KindsTest::TearDown();
    }
    void passage(int height, int width, int flow)
    {
        // Both pairs of dimensions get the same value, so the passage has one size throughout. The
        // casts are to 16 bits: a size above 32767 mm would not fit.
        unit->Altezza = unit->ALTEZZA2 = qint16(height);
        unit->Base = unit->BASE2 = qint16(width);
        unit->Portata = flow;
    }
    // A section of the kind appended to the unit with its page's accessories.
    template <class T> T *addSection(int code)
    {
        // Returns null when the section can't be made or isn't a T; callers assert on it before
        // use.
        T *s = add<T>(code);
        if (!s)
            return nullptr;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = s;
        grid->LoadAccessori(false);
        m_grids.insert(s, grid);
        renumber();
        // The length is calculated after the accessories are loaded and the sections renumbered.
        // Choices made later with choose are not in this result, which is why some tests calculate
        // again.
        s->CalcLunghezza(unit->IDMacchina);
        return s;
    }
    // Picks an accessory value through the grid, as a user would. The section must come from
    // addSection: for any other, the lookup gives a null pointer. A failed ASSERT leaves only this
    // helper; the calling test is marked failed but runs on.
    void choose(CBaseSect *s, int accessory, int value)
    {
        // The reference outlives the temporary pointer because m_grids keeps its own share of the
        // grid.
        qv::SectionGridLogic &grid = *m_grids.value(s);
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
        // Reads the value back from the section, not the grid, so a choice that never reached the
        // section fails here.
        ASSERT_EQ(s->GetValAccessorio(accessory), value);
    }

    // Keyed by section address without owning the section. An entry left behind after its section
    // is deleted would dangle, and a new section could get the same address.
    QHash<CBaseSect *, std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

TEST_F(SilencerTest, PriceCodeByLength)
{
    auto *s = addSection<CSilenziatore>(20);
    ASSERT_NE(s, nullptr);
    const struct {
        int value;
        const char *code;
    } cases[] = {{224, "SILENZIATORE6003"}, {606, "SILENZIATORE10003"}, {226, "SILENZIATORE12003"}, {441, "SILENZIATORE15003"}};
    // One section goes through all four lengths, so a code kept from the previous choice would
    // show up as a mismatch.
    for (const auto &c : cases) {
        choose(s, CSilenziatore::AccLunghezza, c.value);
        QString code;
        EXPECT_EQ(s->GetCodicePrezzo(code, QStringLiteral("@pricesil@")), QLatin1String(c.code));
    }
}

TEST_F(SilencerTest, TheAttenuationKeyPicksItsRow)
{
    // Thickness code x 10 + length code; the rows are Piening's for 100 mm
    // passages: 1.5 x alpha x 20 / m x L.
    const struct {
        // Row one: thickness 3133 has code 5 and length 606 has code 2, so the key is 5 x 10 + 2 =
        // 52. Its 250 Hz value is 1.5 x 0.65 x 20 x 1.0 = 19.5 dB; the last factor is the length
        // in metres, 0.6 for 224 and 1.5 for 441.
        int length, thickness, key;
        double band250, band1000;
    } cases[] = {
        {606, 3133, 52, 1.5 * 0.65 * 20 * 1.0, 1.5 * 0.95 * 20 * 1.0},
        {606, 815, 62, 1.5 * 0.75 * 20 * 1.0, 1.5 * 0.95 * 20 * 1.0},
        {224, 957, 71, 1.5 * 0.80 * 20 * 0.6, 1.5 * 0.95 * 20 * 0.6},
        {441, 3132, 94, 1.5 * 0.95 * 20 * 1.5, 1.5 * 0.95 * 20 * 1.5},
    };
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        auto *s = addSection<CSilenziatore>(20);
        ASSERT_NE(s, nullptr);
        choose(s, CSilenziatore::AccLunghezza, c.length);
        choose(s, CSilenziatore::AccSpessore, c.thickness);
        EXPECT_EQ(s->AttenuationKey(), c.key);
        // Calculates again with the two choices in place; addSection did so before they were made.
        s->CalcLunghezza(unit->IDMacchina + 1);
        // Indexes 2 and 4 are the 250 and 1000 Hz bands. The tolerance admits a table value
        // rounded to one decimal, at most 0.05 off, plus a little floating-point slack.
        EXPECT_NEAR(s->m_adAttenuazione[2], c.band250, 0.051) << c.key;
        EXPECT_NEAR(s->m_adAttenuazione[4], c.band1000, 0.051) << c.key;
        double bands[8];
        // The formula above is only approximate to the table, but the section must hold the
        // table's row exactly, in all eight bands.
        ASSERT_TRUE(qv::sectAttenuation(c.key, bands));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s->m_adAttenuazione[i], bands[i]);
    }
}

TEST_F(SilencerTest, PressureDropRegressionsByLengthClass)
{
    // P(v, d) at 8 m/s between baffles; the classes meet their neighbours.
    const double a = CSilenziatore::PerditaRegressione(600, 8.0, 150);
    const double b = CSilenziatore::PerditaRegressione(1000, 8.0, 150);
    const double c = CSilenziatore::PerditaRegressione(1500, 8.0, 150);
    const double d = CSilenziatore::PerditaRegressione(2000, 8.0, 150);
    for (double p : {a, b, c, d}) {
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_GE(p, 10.0);
        EXPECT_LT(p, 1000.0);
    }
    // At equal speed and spacing a longer silencer must cost more pressure, strictly, from class
    // to class.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    // 1200 mm: the mean of the 1000 and 1500 mm regressions.
    EXPECT_NEAR(CSilenziatore::PerditaRegressione(1200, 8.0, 150), (b + c) / 2, 1e-6);
    // Exact equality: 500 mm uses the 600 mm regression and 1100 mm the 1000 mm one, with no
    // interpolation as at 1200 mm.
    EXPECT_EQ(CSilenziatore::PerditaRegressione(500, 8.0, 150), a);
    EXPECT_EQ(CSilenziatore::PerditaRegressione(1100, 8.0, 150), b);
    // Other lengths: 100 Pa; the spacing class changes at 115 and 165 mm.
    EXPECT_EQ(CSilenziatore::PerditaRegressione(800, 8.0, 150), 100.0);
    // Each limit belongs to the wider class: 114.9 still answers as 100, while 115 answers as 150
    // and 165 as 200.
    EXPECT_EQ(CSilenziatore::PerditaRegressione(1000, 8.0, 114.9), CSilenziatore::PerditaRegressione(1000, 8.0, 100));
    EXPECT_EQ(CSilenziatore::PerditaRegressione(1000, 8.0, 115), CSilenziatore::PerditaRegressione(1000, 8.0, 150));
    EXPECT_EQ(CSilenziatore::PerditaRegressione(1000, 8.0, 165), CSilenziatore::PerditaRegressione(1000, 8.0, 200));
    // A slow stream stays at the 10 Pa floor at least.
    EXPECT_GE(CSilenziatore::PerditaRegressione(1000, 0.0, 150), 10.0);
}

TEST_F(SilencerTest, FillWeightOfTheBaffles)
{
    // Layout 2 on 1300 mm: int(1300 / 400 + 1) = 4 baffles of 200 mm, 1000 mm
    // high and long: 0.2 x 1 x 1 x (4 + 1) x 80 = 80 kg of fill.
    setOption("SELEZIONESILENZIATORI", 0);
    setOption("TIPOSILENZIATORE", 2);
    // Baffle width and largest spacing add up to the 400 mm pitch of the count: 1300 / 400 + 1 =
    // 4.25, cut to 4.
    setOption("LARGSETTO", 200);
    setOption("DISTSETTIMAX", 200);
    setOption("DIFFALTEZZASETTI", 0);
    // A limit of 0 does not reduce the baffles: 4 of them leave 0.5 m2, about 3.3 m/s, and all 4
    // stay.
    setOption("VELARIAMAX", 0);
    // With 1 the weight comes without the fill, with 0 it includes it. The test weighs both ways,
    // so the difference is the fill alone, whatever the casing weighs.
    setOption("SILENZIATORE_CALCOLAPESOISO", 1);
    auto *s = addSection<CSilenziatore>(20);
    ASSERT_NE(s, nullptr);
    choose(s, CSilenziatore::AccLunghezza, 606);
    choose(s, CSilenziatore::AccSpessore, 815);
    s->CalcLunghezza(unit->IDMacchina + 1);
    ASSERT_TRUE(s->CheckDimensioni(false));
    EXPECT_EQ(s->NSETTI, 4);
    EXPECT_EQ(s->SPESETTO, 200.0);
    EXPECT_EQ(s->HSETTO, 1000.0);
    // This layout shares the free width among the 4 baffles: 500 / 4 = 125 mm. The candidate list
    // divides by the baffles plus one instead.
    EXPECT_NEAR(s->DISTSETTI, (1300.0 - 800.0) / 4, 1e-9);
    ASSERT_TRUE(s->IsCalcolata());
    const double casing = s->GetPeso();
    // The option is read when the weight is asked for; no new calculation is needed between the
    // two readings.
    setOption("SILENZIATORE_CALCOLAPESOISO", 0);
    EXPECT_NEAR(s->GetPeso() - casing, 80.0, 1e-9);
    EXPECT_EQ(s->GetParametro(QStringLiteral("nsetti")), 4.0);
    EXPECT_EQ(s->GetParametro(QStringLiteral("LSETTO")), 1000.0);
}

TEST_F(SilencerTest, TheVelocityRuleStopsAtOneBaffle)
{
    setOption("SELEZIONESILENZIATORI", 0);
    setOption("VELARIAMAX", 8);
    setOption("DISTSETTIMAX", 200);
    setOption("DIFFALTEZZASETTI", 0);
    auto *s = addSection<CSilenziatore>(20);
    ASSERT_NE(s, nullptr);
    // 6000 m3/h through 1300 x 1000: round(1300 / 400) = 3 baffles leave
    // 0.7 m2 (2.4 m/s) but a spacing of 233 mm; 3 stay.
    ASSERT_TRUE(s->SelectBaffles(-1, nullptr));
    // Here 1300 / 400 = 3.25 is rounded to 3, whereas layout 2 in the fill weight test gets 4.
    EXPECT_EQ(s->NSETTI, 3);
    // 40000 m3/h is too fast even between one baffle: the section is not
    // calculated and its caption says why, with no division by zero.
    unit->Portata = 40000;
    // 40000 m3/h is 11.1 m3/s; one 200 mm baffle leaves 1.1 m2, so the air runs at 10.1 m/s, over
    // the limit of 8.
    EXPECT_FALSE(s->SelectBaffles(-1, nullptr));
    EXPECT_EQ(s->NSETTI, 1);
    EXPECT_FALSE(s->IsCalcolata());
    EXPECT_EQ(s->m_nIdCaption, CSilenziatore::TextNoBaffles);
    EXPECT_FALSE(InterfaceLanguage().GetText(CSilenziatore::TextNoBaffles).isEmpty());
    EXPECT_TRUE(std::isfinite(s->DISTSETTI));
}

TEST_F(SilencerTest, CandidatesCarryAttenuationPriceAndDrop)
{
    auto *s = addSection<CSilenziatore>(20);
    ASSERT_NE(s, nullptr);
    choose(s, CSilenziatore::AccLunghezza, 606);
    choose(s, CSilenziatore::AccSpessore, 815);
    QList<infosilenziatoridb> list;
    s->BuildSelectionList(list);
    ASSERT_GE(list.size(), 2);
    // 2 baffles of 200 mm in 1300 mm: spacing (1300 - 400) / 3 = 300 mm.
    EXPECT_EQ(list.at(0).nSetti, 2);
    EXPECT_NEAR(list.at(0).distSetti, 300.0, 1e-9);
    double bands[8];
    // The first candidate's own layout: 200 mm baffles, 300 mm apart, 1000 mm long. Its bands must
    // equal the candidate's exactly.
    CSilenziatore::AttenuazionePiening(200, 300, 1000, bands);
    for (const infosilenziatoridb &c : list) {
        EXPECT_GT(c.attenuazione[2], 0.0);
        EXPECT_GE(c.perditaCarico, 10.0);
        EXPECT_GT(c.prezzo, Currency());
        EXPECT_GT(c.velocita, 0.0);
    }
    EXPECT_EQ(list.at(0).attenuazione[2], bands[2]);
    // More baffles: narrower passages attenuate more.
    EXPECT_GT(list.last().attenuazione[2], list.first().attenuazione[2]);
    s->CopySelection(&list.at(1));
    EXPECT_EQ(s->NSETTI, list.at(1).nSetti);
    EXPECT_EQ(s->m_adAttenuazione[2], list.at(1).attenuazione[2]);
    // This array is static, shared by all silencers, and takes the bands cut to whole numbers:
    // 19.5 would be kept as 19.
    EXPECT_EQ(CSilenziatore::s_anAttenuazione[2], int(list.at(1).attenuazione[2]));
}

// ---- custom section --------------------------------------------------------------------

TEST_F(SilencerTest, CustomPriceIsTheTypedPriceOverTheMultiplier)
{
    COffer::s_dealerMode = [] { return true; };
    unit->TIPODEALER = 2;
    unit->ASSEMBLEDUNIT = 1;
    // The line price is the typed price divided by the multiplier: 1000 / 1.25 = 800. A multiplier
    // of 1 leaves 250.5 with its decimals.
    const struct {
        double multiplier, typed, line;
    } cases[] = {{1.25, 1000, 800}, {2.0, 1000, 500}, {1.0, 250.5, 250.5}};
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        unit->KPRICE = c.multiplier;
        // Makes sure the dealer settings above really bring KPRICE into effect, so that a wrong
        // price below points to the section.
        ASSERT_EQ(unit->GetMoltiplicatore(0), c.multiplier);
        auto *s = addSection<CCustomSect>(43);
        ASSERT_NE(s, nullptr);
        s->m_dPrezzo = c.typed;
        s->m_nLunghezza = 500;
        s->CalcPrezzo();
        ASSERT_EQ(s->m_aPrezzi.size(), 1);
        EXPECT_EQ(s->m_aPrezzi[0].prezzo, Currency::fromDouble(c.line));
        // Offer columns 18 and 32: the line's amount and the typed list price.
        const CCustomSect::OfferRow row = s->OfferRowOf();
        EXPECT_EQ(row.importo, FormatCurrency(Currency::fromDouble(c.line)));
        EXPECT_EQ(row.listino, FormatCurrency(Currency::fromDouble(c.typed)));
        QString text;
        s->FillOfferText(text);
        EXPECT_TRUE(text.contains(row.importo + QLatin1Char('\t'))) << text.toStdString();
        // The list price is the last column, so the line break follows it directly.
        EXPECT_TRUE(text.endsWith(row.listino + QLatin1Char('\n'))) << text.toStdString();
    }
    // Without a length the price is missing.
    auto *s = dynamic_cast<CCustomSect *>(unit->GetSezione(0));
    // This is the section left by the last case; only its length changes, so the typed price alone
    // is not enough.
    s->m_nLunghezza = 0;
    s->CalcPrezzo();
    // A missing price is negative, which keeps it apart from a real price of zero.
    EXPECT_LT(s->m_aPrezzi[0].prezzo, Currency());
    // An empty description prints "Custom section".
    EXPECT_EQ(s->OfferRowOf().testo, QStringLiteral("Custom section"));
}

TEST_F(SilencerTest, CustomReportValues)
{
    auto *s = addSection<CCustomSect>(43);
    ASSERT_NE(s, nullptr);
    // Price and weight print as whole numbers, rounded: 1234.4 goes down to 1234 and 55.6 up to
    // 56.
    s->m_dPrezzo = 1234.4;
    s->m_dPeso = 55.6;
    s->m_dDP = 42;
    s->m_nLunghezza = 700;
    s->m_astrAcc[1] = QStringLiteral("prima riga");
    s->m_astrAcc[12] = QStringLiteral("ultima riga");
    const struct {
        int id;
        QString text;
    } cases[] = {
        {2, QStringLiteral("1234")}, {4, QStringLiteral("56")}, {6, QStringLiteral("prima riga")},
        {17, QStringLiteral("ultima riga")}, {18, QStringLiteral(" ")}, {19, QStringLiteral(" ")},
        {1, CBaseSect::GetTypeName(s, 0)},
    };
    for (const auto &c : cases) {
        QString text;
        s->GetReportVar(c.id, text);
        EXPECT_EQ(text, c.text) << c.id;
    }
    QString text;
    s->GetReportVar(3, text);
    EXPECT_TRUE(text.contains(QStringLiteral("700"))) << text.toStdString();
    s->GetReportVar(5, text);
    EXPECT_TRUE(text.contains(QStringLiteral("42"))) << text.toStdString();
    choose(s, 268, 970);
    s->GetReportVar(20, text);
    EXPECT_EQ(text, PrintLanguage().GetText(12951));
}

// ---- saving and loading ----------------------------------------------------------------

class SilencerStoreTest : public kindstest::WithOfferStore<SilencerTest> {
protected:
    // Rebuilds the unit from the database. Any failure returns false at once and leaves the unit
    // with the sections loaded so far.
    bool load()
    {
        // Both keys are copied before the unit is emptied and handed to the loader that fills it
        // again.
        const int idOffer = unit->IDOffer, row = unit->IDOfferRighe;
        unit->RemoveAllSezioni();
        m_grids.clear();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, row, m_env))
            return false;
        for (const qv::SectionRow &r : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(r.IDSezione);
            if (!s)
                return false;
            auto grid = std::make_shared<qv::SectionGridLogic>();
            grid->m_pSection = s;
            grid->LoadAccessori(false);
            m_grids.insert(s, grid);
            // The stored values are read last, after the default accessories and the first length,
            // so the defaults can't overwrite what was saved.
            s->m_nIdSezOfferta = r.IDSezOfferta;
            s->CalcLunghezza(unit->IDMacchina);
            if (!s->LoadFromDB(m_db, unit->IDOfferRighe, r.IDSezOfferta))
                return false;
        }
        renumber();
        return true;
    }
};

TEST_F(SilencerStoreTest, ChosenRowAndTypedValuesComeBack)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    setOption("SELEZIONESILENZIATORI", 1);
    unit->IDMacchina = unit->NumeroMacchina = 3;
    passage(1000, 1300, 6000);
    auto *sil = addSection<CSilenziatore>(20);
    auto *custom = addSection<CCustomSect>(43);
    ASSERT_TRUE(sil && custom);
    QList<infosilenziatoridb> list;
    sil->BuildSelectionList(list);
    ASSERT_GE(list.size(), 3);
    // ListOrder gives the displayed order as indexes into the list, so at(2) is the third row
    // shown, not necessarily the third built. SELPOS counts from 1, hence 3.
    sil->CopySelection(&list.at(CSilenziatore::ListOrder(list).at(2)));
    sil->SELPOS = 3;
    sil->m_bCalcolata = 1;
    // The apostrophe and the double quotes would break a statement that pasted the text in
    // unescaped.
    custom->m_strDescrizione = QStringLiteral("Sezione dell'impianto \"speciale\"");
    custom->m_dPrezzo = 1000;
    custom->m_dPeso = 12.345;
    custom->m_dDP = 33;
    custom->m_nLunghezza = 600;
    for (int i = 1; i <= CCustomSect::kFreeLines; ++i)
        custom->m_astrAcc[i] = QStringLiteral("riga %1 dell'elenco").arg(i);
    // Edited and not confirmed: still written as it stands.
    custom->SetModified(true);
    ASSERT_FALSE(custom->IsCalcolata());
    ASSERT_TRUE(save());
    ASSERT_TRUE(load());
    ASSERT_EQ(unit->GetNumSezioni(), 2);
    auto *sil2 = dynamic_cast<CSilenziatore *>(unit->GetSezione(0));
    auto *custom2 = dynamic_cast<CCustomSect *>(unit->GetSezione(1));
    ASSERT_TRUE(sil2 && custom2);
    // The list was built before saving, so the checks compare the loaded silencer with the
    // original candidate.
    EXPECT_EQ(sil2->SELPOS, 3);
    // Its layout comes back with the row: the same drop, baffles and weight.
    EXPECT_EQ(sil2->GetPerditaCarico(0), list.at(CSilenziatore::ListOrder(list).at(2)).perditaCarico);
    EXPECT_EQ(sil2->NSETTI, list.at(CSilenziatore::ListOrder(list).at(2)).nSetti);
    EXPECT_EQ(custom2->m_strDescrizione, QStringLiteral("Sezione dell'impianto \"speciale\""));
    EXPECT_EQ(custom2->m_dPrezzo, 1000.0);
    // The weight comes back with two decimals: 12.345 is read as 12.35.
    EXPECT_EQ(custom2->m_dPeso, 12.35);
    EXPECT_EQ(custom2->m_dDP, 33.0);
    EXPECT_EQ(custom2->m_nLunghezza, 600);
    for (int i = 1; i <= CCustomSect::kFreeLines; ++i)
        EXPECT_EQ(custom2->m_astrAcc[i], QStringLiteral("riga %1 dell'elenco").arg(i));

    // A silencer row lost from the database loads with no chosen row.
    QSqlQuery q(m_db);
    // With its row gone the load must still succeed, and SELPOS must be -1, not the 3 chosen
    // before.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM SEZIONE_SILENZIATORE"))));
    ASSERT_TRUE(load());
    EXPECT_EQ(dynamic_cast<CSilenziatore *>(unit->GetSezione(0))->SELPOS, -1);
}

} // namespace
