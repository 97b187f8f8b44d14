// Sheet-metal cost and summary, bill elements and work times of a section.

#include "AccessorFixture.h"

#include "core/NumberText.h"

using namespace qv::test;

namespace {

// A part with its full value list: value 0, pieces, kind, area, material and thickness formulas.
CQuotaLamiera sheetPart(const QString &name, int kind, double pieces, double area, const QString &material,
                        const QString &thickness)
{
    CQuotaLamiera p;
    p.nome = name;
    p.tipo = kind;
    // Twenty entries, because Pezzi() reads index 14 and gives 0 for a list too short to have it.
    p.valori = QList<double>(20, 0.0);
    p.valori[0] = 1.5;
    p.valori[14] = pieces;
    p.superficie = area;
    p.formulaMateriale = material;
    p.formulaSpessore = thickness;
    p.um = QStringLiteral("KG");
    return p;
}

} // namespace

TEST(SheetMetalCost, WorkTimesOfPartsAndAccessories)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    s->m_mapAccessori[1].tempo = 15;
    s->m_mapAccessori[2].tempo = 10;
    EXPECT_EQ(s->CalcTempi(0), 25.0); // no parts, no time rows: the accessories' times
    EXPECT_TRUE(s->m_aTempiLamiere.isEmpty());

    CQuotaLamiera bent = sheetPart(QStringLiteral("FONDO"), 2, 3, 0.5, QStringLiteral("1"), QStringLiteral("0.8"));
    bent.piegature = QStringLiteral("2");
    CQuotaLamiera flat = sheetPart(QStringLiteral("PIASTRA"), 1, 2, 0.2, QStringLiteral("1"), QStringLiteral("0.8"));
    // Zero pieces: this part adds no row to the six counted below.
    CQuotaLamiera none = sheetPart(QStringLiteral("NIENTE"), 1, 0, 0.2, QStringLiteral("1"), QStringLiteral("0.8"));
    s->m_aLamiere = {bent, flat, none};
    // The keys join a code and a centre number. The two centre-7 entries are minutes per piece:
    // 1.0 x 3 pieces for FONDO and 0.5 x 2 for PIASTRA.
    unit.workTimes.insert(QStringLiteral("PIEGATURA/2"), 0.25);
    unit.workTimes.insert(QStringLiteral("FONDO/7"), 1.0);
    unit.workTimes.insert(QStringLiteral("PIASTRA/7"), 0.5);
    tempi row;
    row.formula = QStringLiteral("4");
    row.condizione = QStringLiteral("@SECT@-24"); // 0: the row stays at 0
    tempi row2;
    // The placeholder stands for the section's type, 24, so this row gives 24 / 8 = 3, while the
    // condition above gives 24 - 24 = 0 and its formula's 4 is not used.
    row2.formula = QStringLiteral("@SECT@/8");
    s->m_aTempi = {row, row2};

    const double total = s->CalcTempi(0);
    EXPECT_EQ(s->m_aTempi[0].tempo, 0.0);
    EXPECT_EQ(s->m_aTempi[1].tempo, 3.0);
    // BEND row: 0.25 min x 3 pieces x 2 bends; no cut or assembly rows without a time.
    QStringList described;
    double bend = 0;
    for (const tempi &t : s->m_aTempiLamiere) {
        // Rows without a description are in the list as well, so the six rows yield a single text.
        if (!t.descrizione.isEmpty())
            described << t.descrizione;
        if (t.descrizione.startsWith(QLatin1String("BEND")))
            bend = t.tempo;
    }
    EXPECT_EQ(described, QStringList{QStringLiteral("BEND FONDO")});
    EXPECT_EQ(bend, 1.5);
    // Bent part: three own-code rows (centres 1, 2, 6) and a centre-7 row; flat part: its centre-7 row only.
    ASSERT_EQ(s->m_aTempiLamiere.size(), 6);
    // The bend row is the sixth beside the five named above. It and the own-code rows fill indices
    // 0 to 3, which puts the bent part's centre-7 row at 4 and the flat part's at 5.
    EXPECT_EQ(s->m_aTempiLamiere[4].centro, 7);
    EXPECT_EQ(s->m_aTempiLamiere[4].tempo, 3.0);
    EXPECT_EQ(s->m_aTempiLamiere[5].tempo, 1.0);
    // In order: the second time row, the bend, the two centre-7 rows and the accessories, 33.5 in
    // all. Each term is exact in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(total, 3.0 + 1.5 + 3.0 + 1.0 + 25.0);
    EXPECT_EQ(s->m_dTempoTotale, total);
    // The index of the current part is back at -1 once the calculation ends.
    EXPECT_EQ(s->m_nLamieraCorrente, -1);
}

TEST(SheetMetalCost, SummaryRowsByMaterialAndThickness)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    CQuotaLamiera a = sheetPart(QStringLiteral("A"), 2, 1, 1.0, QStringLiteral("1"), QStringLiteral("0.8"));
    CQuotaLamiera b = sheetPart(QStringLiteral("B"), 1, 1, 0.5, QStringLiteral("1"), QStringLiteral("0.8"));
    // The part's own scrap percentage takes the place of the table's 10.
    b.scarto = QStringLiteral("20");
    CQuotaLamiera c = sheetPart(QStringLiteral("C"), 1, 1, 2.0, QStringLiteral("9"), QStringLiteral("1.5"));
    CQuotaLamiera coded = sheetPart(QStringLiteral("D"), 1, 1, 2.0, QStringLiteral("1"), QStringLiteral("0.8"));
    // A part with a price code stays out of the sheet cost: the total below is made up of the
    // first three parts only.
    coded.codPrezzo = QStringLiteral("PORTAISP");
    CQuotaLamiera kind6 = sheetPart(QStringLiteral("E"), 6, 1, 2.0, QStringLiteral("1"), QStringLiteral("0.8"));
    CQuotaLamiera noArea = sheetPart(QStringLiteral("F"), 2, 1, 0.0, QStringLiteral("1"), QStringLiteral("0.8"));
    s->m_aLamiere = {a, b, c, coded, kind6, noArea};

    Currency second;
    const Currency cost = s->CalcCostoLamiere(true, &second);
    // Part costs: area x 8.00 plus scrap (10 % from the table, 20 % from the part).
    EXPECT_EQ(s->m_aLamiere[0].costo, Currency(8, 8000));
    // The second Currency argument counts ten-thousandths. A: 1.0 x 8.00 + 10 % = 8.80; B: 0.5 x
    // 8.00 + 20 % = 4.80; C: 2.0 x 8.00 + 10 % = 17.60; together 31.20.
    EXPECT_EQ(s->m_aLamiere[1].costo, Currency(4, 8000));
    EXPECT_EQ(s->m_aLamiere[2].costo, Currency(17, 6000));
    EXPECT_EQ(cost, Currency(31, 2000));
    EXPECT_EQ(second, cost);
    EXPECT_EQ(s->m_prezzoLamiere, cost);
    EXPECT_EQ(s->m_aLamiere[4].costo, Currency()); // kind 6 is not costed

    // Six parts give two rows: A and B share material 1 and thickness 0.8, C has its own, and the
    // coded part, the kind 6 part and the one without area give none.
    ASSERT_EQ(s->m_aElementiLamiera.size(), 2);
    const infoEl &zn = s->m_aElementiLamiera[0];
    EXPECT_EQ(zn.materiale, 1);
    EXPECT_EQ(zn.spessore, 0.8);
    // One row for both parts: each weight with its own scrap.
    EXPECT_NEAR(zn.peso, 1.1 * 6.28 * 1.0 + 1.2 * 6.28 * 0.5, 1e-9);
    EXPECT_EQ(zn.nome, QStringLiteral("M1-0.8"));
    EXPECT_EQ(zn.prezzo, Currency(1, 0));

    ASSERT_EQ(s->m_aDistinta.size(), 2);
    const elemdistbase &e = s->m_aDistinta[0];
    // The bill takes the summary weight rounded to two decimals: 6.908 + 3.768 = 10.676 becomes
    // 10.68.
    EXPECT_EQ(e.qta, RoundToDecimals(zn.peso, 2));
    EXPECT_EQ(e.idDescr, 356058);
    EXPECT_EQ(e.um, QStringLiteral("KG"));
    EXPECT_EQ(e.codArt, QStringLiteral("M1-0.8"));
    EXPECT_EQ(e.flag, 3);
    EXPECT_EQ(e.prezzo, Currency(1, 4000));
    EXPECT_TRUE(s->m_aDistinta[1].descrizione.isEmpty()); // material 9 has no text

    // Without a unit the cost is missing.
    CBaseSect lone;
    // A negative marker rather than zero, so a missing cost can be told from a cost of nothing.
    EXPECT_EQ(lone.CalcCostoLamiere(false), Currency::fromRaw(-10001));
}

TEST(SheetMetalCost, WeightsAndBillElementsToTheUnit)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    // Two pieces, yet the weight expected below is 6.28 x 1.0 and not twice that, because the area
    // already covers both.
    CQuotaLamiera a = sheetPart(QStringLiteral("A"), 2, 2, 1.0, QStringLiteral("1"), QStringLiteral("0.8"));
    CQuotaLamiera coded = sheetPart(QStringLiteral("B"), 1, 1, 1.0, QStringLiteral("1"), QStringLiteral("0.8"));
    coded.peso = 4.5;
    CQuotaLamiera shortList = a;
    shortList.valori = {1, 2, 3}; // no weight mark: skipped, not read past its end
    s->m_aLamiere = {a, coded, shortList};
    // A sheet part weighs its sheet's 6.28 kg/m2 over its area (its pieces'
    // together), as its cost counts it; a coded part its own weight.
    EXPECT_DOUBLE_EQ(s->GetPesoLamiere(), 6.28 * a.superficie + 4.5);
    // A section not marked as calculated weighs 0, whatever parts it holds. The mark is set again
    // for the calls that follow.
    s->m_bCalcolata = 0;
    EXPECT_EQ(s->GetPesoLamiere(), 0.0);
    s->m_bCalcolata = 1;

    // The return value is the new element's index in the section's bill: 0 here, 1 for the next
    // call.
    EXPECT_EQ(s->AddElemDistBaseFromCode(0, Currency(5, 0), QStringLiteral("ART"), QStringLiteral("COD"), 2, 7, 1.5, 1),
              0);
    EXPECT_TRUE(s->m_aDistinta[0].descrizione.endsWith(QStringLiteral(" CODART:ART - CODPREZZO:COD")));
    EXPECT_EQ(s->m_aDistinta[0].um, QStringLiteral("NR"));
    EXPECT_EQ(s->m_aDistinta[0].molt, 1.5);
    EXPECT_EQ(s->m_aDistinta[0].idDescr, 7);
    priceInfo line(Currency(12, 0));
    line.codArt = QStringLiteral("LINEART");
    // The call below works on the last price line: it takes the line's 12.00 as the element's
    // price and writes the element's index back into idxDistinta, which was -1.
    s->m_aPrezzi = {line};
    EXPECT_EQ(s->AddElemDistBaseForLastLine(QStringLiteral("Riga"), QStringLiteral("X"), 1, 0, 1.0, 0), 1);
    EXPECT_EQ(s->m_aPrezzi[0].idxDistinta, 1);
    EXPECT_EQ(s->m_aDistinta[1].prezzo, Currency(12, 0));
    EXPECT_EQ(s->m_aDistinta[1].um, QStringLiteral("N."));

    // The section's two elements reach the unit's bill with a row id and the section's type filled
    // in.
    s->AddElemDistBaseToOffer();
    ASSERT_EQ(unit.bill.size(), 2);
    EXPECT_EQ(unit.bill[0].idRiga, 4711);
    EXPECT_EQ(unit.bill[1].tipoSezione, 24);
}

TEST(SheetMetalCost, SheetMetalBlockOfThePricePrintout)
{
    SampleMasterData data;
    // The price of PORTAISP comes from the sample data, so the test stops here if that did not
    // load.
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    CQuotaLamiera bent = sheetPart(QStringLiteral("FONDO"), 2, 3, 0.75, QStringLiteral("1"), QStringLiteral("0.8"));
    bent.dim1 = 700.25;
    bent.dim2 = 350;
    bent.peso = 4.5;
    CQuotaLamiera coded = sheetPart(QStringLiteral("STAFFA"), 1, 2, 0.1, QStringLiteral("1"), QStringLiteral("0.8"));
    coded.prezzataCodice = true;
    coded.codPrezzo = QStringLiteral("PORTAISP"); // priced by the accessory pricing: 2 x 95.00
    s->m_aLamiere = {bent, coded};
    s->m_mapAccessori[1].tempo = 15;
    tempi cut;
    cut.centro = 1;
    cut.tempo = 2.5;
    cut.condizione = QStringLiteral("TAGLIO");
    cut.descrizione = QStringLiteral("taglio");
    s->m_aTempiLamiere = {cut};

    CCoreGrid grid;
    s->FillLamieraGrid(&grid, 0, 0);
    QStringList values;
    // Grid rows count from 1 and the list from 0: values[i] is the text of row i + 1. Column 18
    // holds the values and column 3 the names.
    for (int r = 1; r <= grid.GetRowCount(); ++r)
        values << grid.GetText(r, 18);
    ASSERT_EQ(grid.GetRowCount(), 6);
    // The part priced by its code is printed first although it is second in the section's list.
    EXPECT_EQ(values[0], QStringLiteral("EUR 190.00 - Qty KG 2.00 ITEM:PORTAISP "));
    EXPECT_EQ(grid.GetText(1, 3), QStringLiteral("STAFFA"));
    EXPECT_TRUE(values[1].isEmpty()); // heading of the bent parts
    // Sizes print with at most one decimal, and none when whole: 700.25 becomes 700.3 and 350
    // stays 350.
    EXPECT_EQ(grid.GetText(3, 3), QStringLiteral("FONDO 700.3x350 mm"));
    EXPECT_EQ(values[2], QStringLiteral("N°3.00 - mq 0.75  Thick 0.80 mm 4.50 kg"));
    EXPECT_EQ(values[3], QStringLiteral("CC:1 - 2.50 min"));
    EXPECT_EQ(values[4], QStringLiteral("CC:7 - 15.00 min")); // the accessories' time
    EXPECT_EQ(grid.GetText(6, 3), QStringLiteral("TAGLIO"));

    CCoreGrid priceOnly;
    // The last argument is a set of bits that leave things out. With all three set, the six rows
    // shrink to the priced part's, and its text loses quantity and item code.
    s->FillLamieraGrid(&priceOnly, 0, 1 | 2 | 4);
    ASSERT_EQ(priceOnly.GetRowCount(), 1);
    EXPECT_EQ(priceOnly.GetText(1, 18), QStringLiteral("EUR 190.00"));
}
