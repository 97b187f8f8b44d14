// The section member records: defaults and copy rules, the damper record's
// size text and weight.

#include "sections/framework/SectRecords.h"
#include "sections/framework/Serranda.h"

#include <gtest/gtest.h>

TEST(SectRecords, PriceLineDefaultsAndCopy)
{
    // A line starts with quantity 1 and both bill indices at -1, so an unset index can't be taken
    // for entry 0. The constructor from a price leaves the quantity at 1.
    priceInfo line;
    EXPECT_EQ(line.qta, 1.0);
    EXPECT_EQ(line.idxDistinta, -1);
    EXPECT_EQ(line.idDescrDistinta, -1);
    priceInfo priced(Currency(12, 5000));
    EXPECT_EQ(priced.prezzo, Currency(12, 5000));
    EXPECT_EQ(priced.qta, 1.0);

    priced.testoRiga = QStringLiteral("row text");
    priced.codArt = QStringLiteral("ART1");
    priced.flagExtra = true;
    // Copy construction drops the row text but keeps the article code and the extra flag.
    // Assignment, checked below, carries the text over.
    const priceInfo copy(priced);
    EXPECT_TRUE(copy.testoRiga.isEmpty());
    EXPECT_EQ(copy.codArt, QStringLiteral("ART1"));
    EXPECT_TRUE(copy.flagExtra);
    // Declared first and assigned on its own line: written as "priceInfo assigned = priced" it
    // would run the copy constructor and lose the text.
    priceInfo assigned;
    assigned = priced;
    EXPECT_EQ(assigned.testoRiga, QStringLiteral("row text"));
}

TEST(SectRecords, SummaryAndWorkTimeResets)
{
    riepilogo r;
    EXPECT_EQ(r.moltiplicatore, 1.0);
    r.idGruppo = 4;
    r.importo1 = Currency(3, 0);
    r.Reset();
    EXPECT_EQ(r.idGruppo, 0);
    EXPECT_EQ(r.importo1, Currency());
    // Work times reset their centre and id to -1, not to 0 as the summary's group does.
    tempi t;
    t.formula = QStringLiteral("=1");
    t.centro = 3;
    t.Reset();
    EXPECT_TRUE(t.formula.isEmpty());
    EXPECT_EQ(t.centro, -1);
    EXPECT_EQ(t.id, -1);
    infoDwg d;
    EXPECT_EQ(d.codice1, 1);
    EXPECT_EQ(d.codice2, 4);
    // Changed first, so that the -1 checked below must come from Reset.
    d.x = 5;
    d.Reset();
    EXPECT_EQ(d.x, -1.0);
}

TEST(SectRecords, BillElementConstructorsAndAssignment)
{
    // Without a leading group, the first number becomes the type and is repeated in tipoCopia; the
    // 21 goes to tipoSezione alone.
    const elemdistbase one(3, 1200, QStringLiteral("t"), 21, 88, QStringLiteral("fan"), 2.0, QStringLiteral("N."),
                           Currency(10, 0), QStringLiteral("A"), QStringLiteral("Fan"), QStringLiteral("C1"), 4);
    EXPECT_EQ(one.tipo, 3);
    EXPECT_EQ(one.tipoCopia, 3);
    EXPECT_EQ(one.idDescrCopia, 1200);
    EXPECT_EQ(one.tipoSezione, 21);
    EXPECT_EQ(one.valore11, -1);
    EXPECT_EQ(one.posSezione, 4);
    // With a leading group the same 3 and 21 land elsewhere: tipo takes the 21, like tipoSezione,
    // and tipoCopia stays 0. Code that reads tipo therefore depends on which constructor made the
    // element.
    const elemdistbase two(QStringLiteral("G"), 3, 1200, QStringLiteral("t"), 21, 88, QStringLiteral("fan"), 2.0,
                           QStringLiteral("N."), Currency(10, 0), QStringLiteral("A"), QStringLiteral("Fan"),
                           QStringLiteral("C1"), 4);
    EXPECT_EQ(two.gruppo, QStringLiteral("G"));
    EXPECT_EQ(two.tipo, 21);
    EXPECT_EQ(two.tipoSezione, 21);
    EXPECT_EQ(two.tipoCopia, 0);

    elemdistbase src = one;
    // Both flags are set against their defaults, which tells a copied flag from one left alone.
    src.flagA = false;
    src.flagB = true;
    const elemdistbase copied(src);
    EXPECT_FALSE(copied.flagA);
    EXPECT_TRUE(copied.flagB);
    // Assignment brings the description but not the flags: the destination keeps its own true and
    // false, where the copy constructor above took the source's false and true.
    elemdistbase assigned;
    assigned = src;
    EXPECT_TRUE(assigned.flagA);
    EXPECT_FALSE(assigned.flagB);
    EXPECT_EQ(assigned.descrizione, QStringLiteral("fan"));
}

TEST(SectRecords, SheetMetalPartDefaults)
{
    CQuotaLamiera part;
    EXPECT_EQ(part.um, QStringLiteral("N."));
    EXPECT_TRUE(part.valori.isEmpty());
    EXPECT_EQ(part.Pezzi(), 0.0);
    part.valori = QList<double>(14, 1.0);
    EXPECT_EQ(part.Pezzi(), 0.0); // 14 entries: no fifteenth
    part.valori.append(6.0);
    EXPECT_EQ(part.Pezzi(), 6.0);
    // The part is itself a list of workings besides holding the value list, so a copy has to bring
    // both: one working and fifteen values.
    part.append(lavlamiera());
    const CQuotaLamiera copy(part);
    EXPECT_EQ(copy.size(), 1);
    EXPECT_EQ(copy.valori.size(), 15);
    // Equal material and thickness make two entries equal although only one of them has a name.
    infoEl a, b;
    a.materiale = b.materiale = 2;
    a.spessore = b.spessore = 1.5;
    a.nome = QStringLiteral("x");
    EXPECT_TRUE(a == b);
}

TEST(SectRecords, SortingArrayCopyKeepsTheThirdMember)
{
    CSortingArray src;
    src.numeroParete = 3;
    src.flag12 = true;
    // Each entry carries its own index, so a shifted or repeated element shows up in the checks.
    // The largest id, 1999, fits the 16-bit field.
    for (int i = 0; i < 2000; ++i) {
        infoOmega o;
        o.posXOmega = i;
        o.valore3 = 7.0;
        o.lunghezza = i * 2.0;
        src.append(o);
        svilPann p;
        p.id = qint16(i);
        p.lavorazioni.append(lavPann());
        src.pannelli.append(p);
    }
    src.lavProfili.append(infoLavProfili());

    // The copy constructor brings positions, lengths, panels with their nested workings, and
    // profile workings, but not valore3: the source holds 7.0 in each entry and the copy reads
    // 0.0.
    const CSortingArray copy(src);
    ASSERT_EQ(copy.size(), 2000);
    EXPECT_EQ(copy.numeroParete, 3);
    EXPECT_TRUE(copy.flag12);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(copy.at(i).posXOmega, double(i));
        EXPECT_EQ(copy.at(i).lunghezza, i * 2.0);
        EXPECT_EQ(copy.at(i).valore3, 0.0);
        EXPECT_EQ(copy.pannelli.at(i).id, i);
        EXPECT_EQ(copy.pannelli.at(i).lavorazioni.size(), 1);
    }
    EXPECT_EQ(copy.lavProfili.size(), 1);

    // Assigning onto a list that already holds profiles keeps their third member.
    CSortingArray dst;
    infoOmega mine;
    mine.valore3 = 4.0;
    // One entry with 4.0 is in place before the assignment. Afterwards index 0 still has that 4.0
    // and index 1, created by the assignment, has 0.0; neither takes the source's 7.0.
    dst.append(mine);
    dst = src;
    ASSERT_EQ(dst.size(), 2000);
    EXPECT_EQ(dst.at(0).valore3, 4.0);
    EXPECT_EQ(dst.at(1).valore3, 0.0);

    // A shorter source shrinks the destination.
    CSortingArray small;
    small.append(infoOmega());
    // The list goes from 2000 entries to 1, and the panels are replaced too, by the source's empty
    // list.
    dst = small;
    EXPECT_EQ(dst.size(), 1);
    EXPECT_TRUE(dst.pannelli.isEmpty());

    const infoPareteSezione wall;
    EXPECT_EQ(wall.numeroParete, 0);
    EXPECT_EQ(wall.v5, -1);
}

TEST(SectRecords, PanelDevelopmentResetAndCopy)
{
    svilPann p;
    EXPECT_EQ(p.id, -1);
    // The slots don't share one default: 4, 6 and 10 start at -1, slot 0 at 0.
    EXPECT_EQ(p.s[4], -1);
    EXPECT_EQ(p.s[6], -1);
    EXPECT_EQ(p.s[10], -1);
    EXPECT_EQ(p.s[0], 0);
    EXPECT_EQ(p.v, -1);
    p.testo1 = QStringLiteral("door");
    for (int i = 0; i < 700; ++i) {
        lavPann l;
        l.id = i;
        p.lavorazioni.append(l);
    }
    p.lavorazioni2.append(lavPann());
    svilPann q(p);
    ASSERT_EQ(q.lavorazioni.size(), 700);
    EXPECT_EQ(q.lavorazioni.at(699).id, 699);
    EXPECT_EQ(q.lavorazioni2.size(), 1);
    EXPECT_EQ(q.testo1, QStringLiteral("door"));
    // Reset empties the lists and the text that the copy had just received.
    q.Reset();
    EXPECT_TRUE(q.lavorazioni.isEmpty());
    EXPECT_TRUE(q.testo1.isEmpty());
    const infoOggettiCad cad;
    EXPECT_EQ(cad.layer, QStringLiteral("int"));
    EXPECT_EQ(cad.tipo, 1);
    EXPECT_EQ(cad.vista, -1);
    EXPECT_EQ(cad.valoreB, -1.0);
    CArrayCad list;
    list.corrente.x1 = 3;
    // AddCorrente stores the current values, not a link to them: corrente.x1 becomes 4 afterwards
    // and entry 0 still reads 3.
    list.AddCorrente();
    list.corrente.x1 = 4;
    list.AddCorrente();
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).x1, 3.0);
}

TEST(Serranda, Defaults)
{
    const infoSerranda s;
    // A default damper has one zero entry in each position and size list, while one built from a
    // size text has an empty posX.
    for (const QList<double> *l : {&s.posX, &s.posY, &s.dimX, &s.dimY}) {
        ASSERT_EQ(l->size(), 1);
        EXPECT_EQ(l->first(), 0.0);
    }
    EXPECT_EQ(s.posOrizzontale, 4);
    EXPECT_EQ(s.posVerticale, 1);
    EXPECT_EQ(s.disposizione, 1);
    EXPECT_EQ(s.valore3, 120.0);
    EXPECT_EQ(s.valore5, -1000.0);
    EXPECT_EQ(s.numSerrande, 0);
    EXPECT_EQ(s.riferimentoY, 1);
    EXPECT_FALSE(s.senzaTelaio);
}

TEST(Serranda, SizeTextIsReadBack)
{
    // Two separators mean count, height, width; one means height and width with a count of 1.
    // Either case of x separates. The description is the text after the count, as written:
    // "500.5x300" keeps its fraction there while dimH reads 500. An empty text still counts 1
    // damper, unlike the default constructor's 0.
    const struct {
        const char *text;
        int count;
        double h, b;
        const char *descr;
    } cases[] = {
        {"2x600x400", 2, 600, 400, "600x400"},
        {"600X400", 1, 600, 400, "600X400"},
        {"3X500X250", 3, 500, 250, "500X250"},
        {"1x500.5x300", 1, 500, 300, "500.5x300"},
        {"", 1, 0, 0, ""},
    };
    for (const auto &c : cases) {
        const infoSerranda s{QString::fromUtf8(c.text)};
        EXPECT_EQ(s.numSerrande, c.count) << c.text;
        EXPECT_EQ(s.dimH, c.h) << c.text;
        EXPECT_EQ(s.dimB, c.b) << c.text;
        EXPECT_EQ(s.descrizione, QString::fromUtf8(c.descr)) << c.text;
        EXPECT_TRUE(s.posX.isEmpty());
        EXPECT_EQ(s.dwgX1, -1.0);
        // Only a text with content moves the position codes to 7 and 8; an empty one leaves the
        // defaults 4 and 1.
        if (*c.text) {
            EXPECT_EQ(s.posOrizzontale, 7);
            EXPECT_EQ(s.posVerticale, 8);
        } else {
            EXPECT_EQ(s.posOrizzontale, 4);
            EXPECT_EQ(s.posVerticale, 1);
        }
    }
}

TEST(Serranda, DescriptionRoundTrip)
{
    infoSerranda s;
    s.numSerrande = 2;
    s.dimH = 600;
    s.dimB = 400;
    // The escape takes exactly four hex digits, so the 2 after it is the damper count. The call
    // also writes the text into the damper's own descrizione and misura, which the next lines use.
    EXPECT_EQ(FormatSerrandaDescr(s), QStringLiteral("N\u00B02x600x400"));
    EXPECT_EQ(s.misura, s.descrizione);
    // The description form starts with a letter: the count reads as 0.
    const infoSerranda back(s.descrizione);
    EXPECT_EQ(back.numSerrande, 0);
    EXPECT_EQ(back.dimH, 600.0);
    EXPECT_EQ(back.dimB, 400.0);
}

TEST(Serranda, WeightAndFaceVelocity)
{
    infoSerranda s;
    s.dimB = 600;
    s.dimH = 400;
    EXPECT_NEAR(s.GetPeso(1), 3.984, 1e-9);
    // Argument 2 gives the weight of argument 1 times 7.9 / 2.85: 3.984 becomes about 11.043.
    EXPECT_NEAR(s.GetPeso(2), 3.984 * 7.9 / 2.85, 1e-9);
    EXPECT_NEAR(s.GetPeso(2), 11.04, 0.01);
    // The face is 0.6 x 0.4 = 0.24 m2, so 2160 m3/h divided by 3600 and by 0.24 gives back 2.5
    // m/s.
    s.portata = 3600.0 * 0.24 * 2.5;
    EXPECT_NEAR(s.GetVelocita(), 2.5, 1e-12);
    // A zero in either dimension makes the face area zero; the velocity is then 0 instead of a
    // division by zero. Each dimension is tried alone.
    s.dimB = 0;
    EXPECT_EQ(s.GetVelocita(), 0.0);
    s.dimB = 600;
    s.dimH = 0;
    EXPECT_EQ(s.GetVelocita(), 0.0);
}
