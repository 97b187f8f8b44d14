// The evaporative pack (18) and spray-nozzle (19) humidifier sections on the
// sample installation: the unit makes them from their codes; their pressure
// drop keys, sheet layout, pump and tube variables, separator elements,
// efficiencies, noise rows, price lines, offer rows and report values follow
// the sample tables; the pack's calculated data survive a save and a reload.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"

namespace {

using kindstest::KindsTest;

// Each test starts from the same unit, set up in SetUp, and fetches its section through section(),
// so the expected figures rest on the sizes below and on the accessories loaded from the sample.
// Tests that need another size, flow or series change the unit afterwards.
class PackHumidifierTest : public KindsTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because unit belongs to KindsTest; the fields below then
        // replace its values with those the tests count on.
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
        unit->IDMacchina = 903;
        unit->SERIEMAC = 9;
        // Base1 feeds the separator element count: 700 gives the 22 elements expected further
        // down, so changing it here shifts that figure.
        unit->Base1 = 700;
        unit->Alt1 = 450;
    }
    // Adds a section of the given kind and brings it to the state the tests expect: numbered in
    // the unit, accessories loaded, length calculated. Later SetValAccessorio calls replace single
    // loaded values, so they must come after this helper.
    template <class Kind> Kind *section(int type)
    {
        auto *h = add<Kind>(type);
        renumber();
        // The accessories as the page's grid loads them from the sample.
        qv::SectionGridLogic grid;
        // The grid has to be given its section before LoadAccessori, which fills that section's
        // accessories. The grid is local to the helper and only the section is returned.
        grid.m_pSection = h;
        grid.LoadAccessori(false);
        h->CalcLunghezza(3);
        return h;
    }
    // As a member it is constructed before SetUp runs and lasts for the whole test.
    qv::MessageBoxRecorder m_boxes;
};

TEST_F(PackHumidifierTest, TheUnitMakesBothKindsFromTheirCodes)
{
    const struct {
        int type;
        const char *report;
        int name;
    } cases[] = {{18, "umidifpacco.ogl", 10370}, {19, "UmidifUgelli.ogl", 10380}};
    for (const auto &c : cases) {
        CBaseSect *s = unit->CreateSezione(c.type);
        // The cast checks the real class of the object and not just its type number: a null result
        // means the code produced something outside the humidifier family.
        ASSERT_NE(dynamic_cast<CUmidificatore *>(s), nullptr) << c.type;
        EXPECT_EQ(s->m_nTipo, c.type);
        EXPECT_EQ(s->m_strTemplate, QLatin1String(c.report));
        EXPECT_EQ(s->m_strTemplateCom, QStringLiteral("ComUmidificazioni.ogl"));
        EXPECT_EQ(s->m_nIdCaption, c.name);
        EXPECT_FALSE(s->IsCalcolata());
    }
    auto *p = section<CUmidifPacco>(18);
    // The sample's defaults: pump, galvanised separator, 100 mm pack.
    EXPECT_EQ(p->Alimentazione(), CUmidifPacco::Pump);
    EXPECT_EQ(p->GetValAccessorio(68), 604);
    EXPECT_EQ(p->ProfonditaPacco(), 100);
    // -1 stands for "not calculated yet" in both weight and price. The price test below relies on
    // it: a pack priced at -1 gets no price line.
    EXPECT_DOUBLE_EQ(p->PesoPacco, -1.0);
    EXPECT_DOUBLE_EQ(p->PrezzoPacco, -1.0);
}

TEST_F(PackHumidifierTest, PressureDropKeysByDepthAndCalculationType)
{
    auto *p = section<CUmidifPacco>(18);
    // own is the key for calculation types 0 and 1, table the key for type 2. Type 2 has separate
    // keys here only for the 200 and 300 depths (118 and 318), the others sharing 18; with types 0
    // and 1 it is 300 that falls back to 18. The unknown value 12345 gives depth 0 and still ends
    // at key 18.
    const struct {
        int value, depth, own, table;
    } cases[] = {{594, 150, 68, 18}, {689, 300, 18, 318}, {309, 200, 118, 118}, {2057, 75, 38, 18},
                 {2058, 125, 48, 18}, {308, 100, 18, 18}, {12345, 0, 18, 18}};
    for (const auto &c : cases) {
        p->SetValAccessorio(118, c.value);
        EXPECT_EQ(p->ProfonditaPacco(), c.depth) << c.value;
        EXPECT_EQ(p->ChiavePerdita(1), c.own) << c.value;
        EXPECT_EQ(p->ChiavePerdita(0), c.own) << c.value;
        EXPECT_EQ(p->ChiavePerdita(2), c.table) << c.value;
    }
    // The table's drop at the branch velocity (a series-1 unit: Pradel units
    // take their catalogue pressure terms); a calculated pack's drop replaces
    // it and carries the separator's.
    unit->SERIEMAC = 1;
    setOption("UMIDIF_PACCO_TIPO_CALCOLO", 0);
    p->SetValAccessorio(118, 309);
    const double table = p->GetPerditaCarico(0);
    EXPECT_GT(table, 0.0);
    // Once PerditaPacco is set, the table value read above no longer counts: 42.0 for the pack
    // plus 11.5 for the separator gives 53.5.
    p->PerditaPacco = 42.0;
    p->PerditaSeparatore = 11.5;
    EXPECT_DOUBLE_EQ(p->GetPerditaCarico(0), 53.5);
}

TEST_F(PackHumidifierTest, SheetLayoutHolesPumpsAndTubes)
{
    int n = 0;
    double margin = 0.0, length = 0.0;
    // n, margin and length are outputs. Traced for 1400: 1400 - 105 = 1295, less 120 leaves a
    // length of 1175; one step of 602 leaves 573, which needs a second sheet, so n is 2.
    CUmidifPacco::LayoutLamiere(1400.0, 40.0, false, n, margin, length);
    EXPECT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(margin, 20.0);
    EXPECT_DOUBLE_EQ(length, 1175.0);
    // Once-through: 5 mm less; a last sheet under 50 mm shares the margin.
    CUmidifPacco::LayoutLamiere(1265.0, 40.0, true, n, margin, length);
    EXPECT_EQ(n, 2); // e = 1155, r = 1035, 1035 - 602 = 433
    CUmidifPacco::LayoutLamiere(787.0, 40.0, false, n, margin, length);
    // 562 is less than one step of 602, so a single sheet covers it and the margin stays at 20.
    EXPECT_EQ(n, 1); // e = 682, r = 562
    EXPECT_DOUBLE_EQ(margin, 20.0);
    CUmidifPacco::LayoutLamiere(1250.0, 40.0, false, n, margin, length);
    ASSERT_EQ(n, 2); // e = 1145, r = 1025, 1025 - 602 = 423
    // 1240 is the last base with one hole, as 1241 already needs two; 1805 needs three.
    for (const auto &[base, holes] : {std::pair{1240.0, 1}, {1241.0, 2}, {1805.0, 3}})
        EXPECT_EQ(CUmidifPacco::ForiPacco35(base), holes) << base;

    auto *p = section<CUmidifPacco>(18);
    // The section answers with its own BASEETOT and PG.
    CUmidifPacco::LayoutLamiere(p->CUmidificatore::GetParametro(QStringLiteral("BASEETOT")),
                                p->CUmidificatore::GetParametro(QStringLiteral("PG")), false, n, margin, length);
    // The parameters must agree with the static layout function when it is given the section's own
    // base and PG. The false passed above matches the pump supply that the sample loads by
    // default.
    EXPECT_EQ(p->GetParametro(QStringLiteral("NPACCHI")), n);
    EXPECT_EQ(p->GetParametro(QStringLiteral("llampacco")), length);
    // The measure key decides both the number of pumps and the share of the base taken by the
    // tube. Dividing by 1000 turns millimetres into metres: a base of 800 with key 8 gives 800 *
    // 0.8 / 1000 = 0.64.
    const struct {
        int key;
        double pumps, tube;
    } sizes[] = {{8, 1, 0.8}, {9, 2, 0.9}, {13, 0, 0.9}};
    for (const auto &c : sizes) {
        p->m_nChiaveMisura = c.key;
        EXPECT_EQ(p->GetParametro(QStringLiteral("NUMPOMPA")), c.pumps) << c.key;
        EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("LENTUBOFOR")), unit->GetBaseAt(p->m_nPosizione) * c.tube / 1000.0);
    }
    const double L = p->GetParametro(QStringLiteral("LUNGPACCO"));
    EXPECT_DOUBLE_EQ(L, unit->GetBaseSect(p->m_nPosizione) - 100.0);
    // Below 1200 there is no reinforcement; from there on it is one per whole 1000, cut and not
    // rounded, so 1200 gives 1 and 2500 gives 2.
    EXPECT_EQ(p->GetParametro(QStringLiteral("NRINFPACCO")), L < 1200.0 ? 0.0 : double(int(L / 1000.0)));
    EXPECT_EQ(p->GetParametro(QStringLiteral("TIPOSEP")), 1.0); // galvanised 604
    EXPECT_EQ(p->GetParametro(QStringLiteral("HLAMPACCO1")), 108.0);
    EXPECT_EQ(p->GetParametro(QStringLiteral("HLAMPACCO2")), 104.0);
    // Control stages and the pack code as price codes.
    QString code;
    p->StadiControllo = 1;
    // A single stage has no price code of its own and answers "-1"; with more, the number of
    // stages is appended to the name, as 3 shows.
    EXPECT_EQ(p->GetCodicePrezzo(code, QStringLiteral("CONTROLSTAGE")), QStringLiteral("-1"));
    p->StadiControllo = 3;
    EXPECT_EQ(p->GetCodicePrezzo(code, QStringLiteral("CONTROLSTAGE")), QStringLiteral("CONTROLSTAGE3"));
    p->CodicePacco = QStringLiteral("FA6-65-0800x0550-C1-0-R");
    EXPECT_EQ(p->GetCodicePrezzo(code, QStringLiteral("CODMUNTERS")), p->CodicePacco);
}

TEST_F(PackHumidifierTest, MuntersEfficiencyAndOutlet)
{
    // The efficiency is held at the first figure up to 2.0 and at the second from 4.5, and runs in
    // a straight line between them. 3.25 is the midpoint, hence (64 + 59) / 2 = 61.5.
    const struct {
        double v, e;
    } cases[] = {{1.5, 64.0}, {2.0, 64.0}, {3.25, 61.5}, {4.5, 59.0}, {5.0, 59.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CUmidifPacco::EfficienzaMunters(64.0, 59.0, c.v), c.e) << c.v;
    // (94 - 91) / 2.5 is 1.2 for each unit of velocity, and 3.0 lies one unit above 2.0, so 94 -
    // 1.2 = 92.8.
    EXPECT_NEAR(CUmidifPacco::EfficienzaMunters(94.0, 91.0, 3.0), 92.8, 1e-9); // 1.2 per m/s
    double t = 0.0, rh = 0.0;
    // Evaporation cools the air towards its wet-bulb temperature, near 18 for 30 degrees at 30 %.
    // Covering 61.5 % of that gap of about 12 degrees gives roughly 22.5. The tolerances leave
    // room for the moist-air formulas.
    ASSERT_TRUE(CUmidifPacco::UscitaMunters(30.0, 30.0, 61.5, t, rh));
    EXPECT_NEAR(t, 22.5, 0.15);
    EXPECT_NEAR(rh, 64.0, 1.0);
    // An efficiency of 150 would carry the air past saturation, so no outlet state exists and the
    // function reports failure.
    EXPECT_FALSE(CUmidifPacco::UscitaMunters(30.0, 30.0, 150.0, t, rh));
}

TEST_F(PackHumidifierTest, SeparatorElementsNoiseAndSeries9Efficiency)
{
    auto *p = section<CUmidifPacco>(18);
    // 1 + 700 / 33 elements with a separator, none without.
    EXPECT_EQ(p->GetNElemCV(), 22);
    EXPECT_EQ(p->GetNumComponents(), 2);
    QString material;
    EXPECT_EQ(p->GetMateriale(material), QStringLiteral("Zincato"));
    // A separator value that is not in the table comes back unchanged as its own type, while its
    // index is -1; code that uses the index has to test for that first.
    EXPECT_EQ(CUmidifPacco::SeparatorType(4242), 4242);
    EXPECT_EQ(CUmidifPacco::SeparatorIndex(4242), -1);
    EXPECT_EQ(p->GetEfficienzaUmid(2.5, 0.0), 0.7); // series 9
    // The same section answers differently once the series changes, so the efficiency follows the
    // unit's current series and not the one it was created with.
    unit->SERIEMAC = 1;
    EXPECT_GT(p->GetEfficienzaUmid(2.5, 0.0), 0.5);
    EXPECT_LT(p->GetEfficienzaUmid(2.5, 0.0), 0.9);
    // With a separator the bands are those of row 100 whatever the depth.
    p->SetNoiseBands(0, false);
    // The bands are copied because SetNoiseBands overwrites m_adRumore in place; comparing the
    // array with itself later would prove nothing.
    const QList<double> withSeparator(std::begin(p->m_adRumore), std::end(p->m_adRumore));
    p->SetValAccessorio(118, 309);
    p->SetNoiseBands(0, false);
    EXPECT_EQ(QList<double>(std::begin(p->m_adRumore), std::end(p->m_adRumore)), withSeparator);
    // Without a separator the pack's own depth, 200 since value 309 was set, decides the bands, so
    // they must now differ from the saved copy.
    p->SetValAccessorio(68, CUmidifPacco::NoSeparator);
    EXPECT_EQ(p->GetNElemCV(), 0);
    p->SetNoiseBands(0, false);
    EXPECT_NE(QList<double>(std::begin(p->m_adRumore), std::end(p->m_adRumore)), withSeparator);
}

TEST_F(PackHumidifierTest, PackPricesSeparatorPackAndSheetMetalInOrder)
{
    setOption("PREZZOSEPGOCCEBATT", 0);
    auto *p = section<CUmidifPacco>(18);
    p->m_bCalcolata = 1;
    p->PrezzoPacco = 612.5;
    p->CodicePacco = QStringLiteral("HEF2E-100-700x400-DE");
    p->CalcPrezzo();
    // The order is fixed: separator, pack, sheet metal. The checks below read the lines by
    // position, so a line inserted earlier would shift them.
    ASSERT_EQ(p->m_aPrezzi.size(), 3);
    EXPECT_GT(p->m_aPrezzi.at(0).prezzo, Currency()); // the galvanised separator of PRA-030's face
    EXPECT_EQ(p->m_aPrezzi.at(1).prezzo, Currency::fromDouble(612.5));
    EXPECT_EQ(p->m_aPrezzi.at(1).testoExtra, p->CodicePacco);
    const QList<CUmidifPacco::OfferRow> rows = p->OfferRows();
    QStringList texts;
    for (const auto &r : rows)
        texts << r.testo;
    EXPECT_TRUE(texts.contains(p->CodicePacco)) << texts.join(QLatin1Char('|')).toStdString();
    // A pack not calculated adds nothing; no separator: no separator line.
    p->PrezzoPacco = -1.0;
    p->SetValAccessorio(68, CUmidifPacco::NoSeparator);
    p->CalcPrezzo();
    // Only the sheet metal is left. A size of 1 after a second CalcPrezzo also shows that the list
    // is rebuilt on each call and not appended to.
    EXPECT_EQ(p->m_aPrezzi.size(), 1);
}

TEST_F(PackHumidifierTest, SeparatorQuantityRowsOfThePackOffer)
{
    // Supply Base1 1000 mm and Alt1 1500 mm: galvanised n = 30 -> 45.00 m;
    // aluminium n = 25 -> 7.88.
    unit->Base = 1100;
    unit->Base1 = 1000;
    unit->Alt1 = 1500;
    auto *p = section<CUmidifPacco>(18);
    // The galvanised figure is elements times height in metres: 30 * 1.5 = 45.00 m.
    const struct {
        int value;
        const char *figure;
    } cases[] = {{604, "45.00 m"}, {185, "7.88"}};
    for (const auto &c : cases) {
        p->SetValAccessorio(68, c.value);
        // The rows are joined so that the figure is found whichever row carries it; the bar keeps
        // the end of one row and the start of the next from forming a match.
        QString all;
        for (const auto &r : p->OfferRows())
            all += r.testo + QLatin1Char('|');
        EXPECT_TRUE(all.contains(QLatin1String(c.figure))) << all.toStdString();
    }
}

TEST_F(PackHumidifierTest, PackReportValues)
{
    setOption("UMIDIF_PACCO_TIPO_CALCOLO", 1);
    auto *p = section<CUmidifPacco>(18);
    // The results are written straight into the fields, so the test checks the formatting alone:
    // flow without decimals, velocity rounded from 2.987 to 2.99.
    p->PortataCalc = 2950.0;
    p->VelocitaCalc = 2.987;
    p->EfficienzaCalc = 64.44;
    p->TempIn = 30.0;
    p->UmRel = 30.0;
    QString v;
    p->GetReportVar(10, v);
    EXPECT_EQ(v, QStringLiteral("2950"));
    p->GetReportVar(11, v);
    EXPECT_EQ(v, QStringLiteral("2.99"));
    p->GetReportVar(14, v);
    EXPECT_EQ(v, QStringLiteral("64.44"));
    p->GetReportVar(1000, v);
    EXPECT_EQ(v, QStringLiteral("100"));
    p->GetReportVar(1114, v);
    EXPECT_EQ(v, QStringLiteral("30"));
    // Once-through: the pump values stay blank.
    p->SetValAccessorio(66, CUmidifPacco::Once);
    for (int id : {4, 15, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1230}) {
        p->GetReportVar(id, v);
        // Blank here means one space, not an empty string; the nozzle section's blank values
        // further down are empty instead.
        EXPECT_EQ(v, QStringLiteral(" ")) << id;
    }
    QStringList lines;
    p->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.at(0).trimmed().isEmpty());
}

TEST_F(PackHumidifierTest, PackRowKeepsItsCalculatedPack)
{
    auto *p = section<CUmidifPacco>(18);
    p->m_bCalcolata = 1;
    setOption("UMIDIF_PACCO_TIPO_CALCOLO", 1);
    p->RisultatoValido = true;
    p->CodicePacco = QStringLiteral("HEF2E-100-700x400-DE");
    p->PrezzoPacco = 612.5;
    p->PesoPacco = 9.1;
    p->PerditaPacco = 12.25;
    p->PerditaSeparatore = 20.4;
    p->PortataImport = 3000;
    p->TempIn = 30.0;
    p->UmRel = 30.0;
    p->TempOut = 22.0;
    p->UmOut = 70.0;
    QString sql;
    QVariantList values;
    p->BuildInsertUmidVapore(sql, values, 7, 70);
    // The common columns first, unchanged; the pack's after them.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("INSERT INTO SEZIONE_UMIDVAPORE (IDOffer,IDSezOfferta,UmRel,TempIn,deltax,fattsic,sovrCurve,UmInOut,CODICEPACCO"))) << sql.toStdString();
    // Every placeholder needs its bound value; a column added on one side only would break the
    // insert or shift the values after it.
    EXPECT_EQ(sql.count(QLatin1Char('?')), values.size());
    // Eight common columns take indexes 0 to 7, which puts the pack code, the ninth column, at
    // index 8.
    EXPECT_EQ(values.at(8).toString(), p->CodicePacco);
}

TEST_F(PackHumidifierTest, ANewAirFlowMakesThePackUncalculated)
{
    setOption("UMIDIF_PACCO_TIPO_CALCOLO", 1);
    setOption("UMIDIF_PACCO_IMPORTA", 1);
    auto *p = section<CUmidifPacco>(18);
    p->m_bCalcolata = 1;
    p->TempOut = 22.0;
    p->RisultatoValido = true;
    // The imported flow and sizes are taken from the unit as it stands, so the stored result
    // matches its surroundings and the section counts as calculated.
    p->PortataImport = unit->GetPortataAt(p->m_nPosizione);
    p->LarImport = unit->GetBaseSect(p->m_nPosizione);
    p->AltImport = unit->GetAltezzaSect(p->m_nPosizione);
    ASSERT_TRUE(p->IsCalcolata());
    p->CalcLunghezza(3);
    EXPECT_TRUE(p->IsCalcolata());
    unit->Portata = 3600;
    // The result was imported for the earlier flow. Recalculating the length after the change to
    // 3600 drops RisultatoValido, and with it the calculated state.
    p->CalcLunghezza(3);
    EXPECT_FALSE(p->RisultatoValido);
    EXPECT_FALSE(p->IsCalcolata());
}

TEST_F(PackHumidifierTest, NozzleEfficiencyElementsLengthsAndSeparatorDrops)
{
    auto *n = section<CUmidifUgelli>(19);
    EXPECT_DOUBLE_EQ(n->GetEfficienzaUmid(3.0, 0.0), 0.40);
    n->SetValAccessorio(165, 445);
    EXPECT_DOUBLE_EQ(n->GetEfficienzaUmid(3.0, 0.0), 0.45);
    // The count is cut and not rounded: 4 mm less than 1000 already costs a whole element.
    for (const auto &[base1, elements] : {std::pair{1000, 40}, {996, 39}}) {
        unit->Base1 = base1;
        EXPECT_EQ(n->GetNElemCV(), elements) << base1;
    }
    // Section 1500 mm with a separator record of 170 mm -> 1670 and 1230.
    n->m_nLunghezzaForzata = 1500;
    n->m_nLunghezza = 1500;
    const double L = n->GetLunghezza();
    EXPECT_DOUBLE_EQ(n->GetParametro(QStringLiteral("LENCAMERA")), L + 170.0);
    EXPECT_DOUBLE_EQ(n->GetParametro(QStringLiteral("BASECAMERA")), L - 270.0);
    // The second separator's drop counts even without its own key (a series-1
    // unit: Pradel units take their catalogue pressure terms).
    unit->SERIEMAC = 1;
    n->SetValAccessorio(165, 444);
    const double total = n->GetPerditaCarico(0);
    EXPECT_GT(n->PerditaSeparatore, 0.0);
    // One row (444) uses key 19 and two rows (445) use key 119; in both cases the separator's drop
    // is added on top.
    EXPECT_DOUBLE_EQ(total, n->CalcPressureDrop(19, 0.0) + n->PerditaSeparatore);
    n->SetValAccessorio(165, 445);
    EXPECT_DOUBLE_EQ(n->GetPerditaCarico(0), n->CalcPressureDrop(119, 0.0) + n->PerditaSeparatore);
    // The picture name is built from the supply, Pompa or Perdere, and the number of nozzle rows,
    // 1 or 2.
    EXPECT_EQ(n->NomeFigura(), QStringLiteral("ugelliPompa2.emf"));
    n->SetValAccessorio(71, CUmidifUgelli::Once);
    n->SetValAccessorio(165, 444);
    n->SetValAccessorio(214, 599);
    EXPECT_EQ(n->NomeFigura(), QStringLiteral("ugelliPerdere1.emf"));
}

TEST_F(PackHumidifierTest, NozzlePricesAndReport)
{
    setOption("PREZZOSEPGOCCEBATT", 0);
    auto *n = section<CUmidifUgelli>(19);
    n->m_bCalcolata = 1;
    n->CalcPrezzo();
    ASSERT_EQ(n->m_aPrezzi.size(), 4); // price code, two separators, sheet metal
    EXPECT_EQ(n->m_aPrezzi.at(0).prezzo, Currency(1850, 0));
    EXPECT_GT(n->m_aPrezzi.at(1).prezzo, Currency());
    n->SetValAccessorio(71, CUmidifUgelli::Once);
    n->CalcPrezzo();
    // Only the supply has changed since the first calculation, so the price code line alone shows
    // the difference between pump and once-through, 1850 against 1240.
    EXPECT_EQ(n->m_aPrezzi.at(0).prezzo, Currency(1240, 0));
    QString v;
    for (int id : {13, 14, 15, 16}) {
        n->GetReportVar(id, v);
        EXPECT_TRUE(v.isEmpty()) << id;
    }
    n->GetReportVar(21, v);
    EXPECT_EQ(v, QStringLiteral("1"));
    // Separator 197 with supply Base1 1320 and Alt1 1000 -> n = 40 -> 40.00 m.
    setOption("PREZZOSEPGOCCEBATT", 1);
    unit->Base1 = 1320;
    unit->Alt1 = 1000;
    QString all;
    for (const auto &r : n->OfferRows())
        all += r.testo;
    // 40 elements of 1.0 m each make the 40.00 m in the text.
    EXPECT_TRUE(all.contains(QLatin1String("Sep. gocce 2 pieghe PVC 40.00 m"))) << all.toStdString();
}

} // namespace
