// The unit's records: module records, base-frame parts and entries, roof
// parts, profiles, unit rows and the comparisons of machinings and omega
// profiles.

#include "UnitTestSections.h"

#include "core/Options.h"
#include "offer/OfferRecords.h"

#include <gtest/gtest.h>

#include <functional>

using namespace unittest;

TEST(OfferRecords, ModuleRecordResetState)
{
    infoPannelliSezione m;
    // The same check runs on a newly built record and on one after Reset(), so both must reach the
    // same state. A default changed in only one of those places fails here.
    auto expectFresh = [](const infoPannelliSezione &r) {
        // A fatal assertion leaves only this lambda. It has to come first, because the loop below
        // indexes six walls.
        ASSERT_EQ(r.pareti.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r.pareti[i].numeroParete, i + 1);
        EXPECT_EQ(r.componentiStruttura.size(), 20);
        // The flags are indexed from 0 while wall numbers start at 1, so walls 2, 4, 5 and 6 start
        // active and walls 1 and 3 do not.
        const bool walls[6] = {false, true, false, true, true, true};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r.pareteAttiva[i], walls[i]) << i;
        EXPECT_TRUE(r.sezioni.isEmpty());
        EXPECT_TRUE(r.basamenti.isEmpty());
        EXPECT_TRUE(r.oggettiCad.isEmpty());
        EXPECT_DOUBLE_EQ(r.offsetProfilo, -1.0);
        EXPECT_DOUBLE_EQ(r.spessoreForzato, -1.0);
        EXPECT_DOUBLE_EQ(r.materialeC, -1.0);
        EXPECT_DOUBLE_EQ(r.sommaValori, 0);
        EXPECT_EQ(r.valore32, -1);
        EXPECT_EQ(r.primaSezione, -1);
        EXPECT_EQ(r.ultimaSezione, -1);
        EXPECT_TRUE(r.inUso);
        EXPECT_FALSE(r.chiuso);
        EXPECT_TRUE(r.nome.isEmpty());
    };
    expectFresh(m);

    // The record stores the address of this local object, so neither Reset() nor the record's
    // destruction may delete the sections in its list.
    PlainSect s(10);
    m.nome = QStringLiteral("Vano Tecnico");
    m.sezioni.append(&s);
    // A seventh wall and a wrong number on the first one make Reset() rebuild the list. Clearing
    // the contents of each wall would leave the size at 7.
    m.pareti.append(infoPareteSezione());
    m.pareti[0].numeroParete = 9;
    m.basamenti.append(infoBasamento());
    m.componentiStruttura.clear();
    m.offsetProfilo = 30;
    m.pareteAttiva[0] = true;
    m.inUso = false;
    m.primaSezione = 3;
    m.Reset();
    expectFresh(m);
}

TEST(OfferRecords, ModuleRecordCopiesAreDeepButSectionsAreShared)
{
    // The sections are declared before the records that point to them. Locals are destroyed in
    // reverse order, so the pointers stay valid for as long as any record holds them.
    PlainSect sections[5] = {PlainSect(10), PlainSect(11), PlainSect(3), PlainSect(21), PlainSect(20)};
    infoPannelliSezione source;
    for (PlainSect &s : sections)
        source.sezioni.append(&s);
    source.pareti[1].pannelli.append(svilPann());
    source.pareti[1].append(infoOmega());
    source.basamenti.append(infoBasamento());
    source.basamenti[0].valori = {1.0, 2.0};
    source.lunghezzeParziali = {100, 200, 300};
    source.lunghezza = 1234.5;
    source.pareteAttiva[2] = true;
    source.componentiStruttura[3].codice = QStringLiteral("PROF");
    // The count is taken once the five sections exist and before any record is copied, so an
    // unchanged count later means that the copies hold the same pointers.
    const int live = liveSections();

    infoPannelliSezione assigned;
    assigned = source;
    infoPannelliSezione constructed(source);
    // Assignment and copy construction go through the same checks, so a member added to the record
    // has to be carried by both.
    for (const infoPannelliSezione *copy : {&assigned, &constructed}) {
        EXPECT_EQ(copy->sezioni, source.sezioni);
        EXPECT_EQ(copy->sezioni.size(), 5);
        EXPECT_EQ(copy->pareti[1].pannelli.size(), 1);
        EXPECT_EQ(copy->pareti[1].size(), 1);
        EXPECT_EQ(copy->basamenti[0].valori, (QList<double>{1.0, 2.0}));
        EXPECT_EQ(copy->lunghezzeParziali, (QList<double>{100, 200, 300}));
        EXPECT_DOUBLE_EQ(copy->lunghezza, 1234.5);
        EXPECT_TRUE(copy->pareteAttiva[2]);
        EXPECT_EQ(copy->componentiStruttura[3].codice, QStringLiteral("PROF"));
    }
    EXPECT_EQ(liveSections(), live); // no section was made

    // The edits are made in the copy and looked for in the source. Both reach into nested lists,
    // where a shared inner list would show up although the outer lists were separate.
    assigned.pareti[1].pannelli.clear();
    assigned.basamenti[0].valori[0] = 9;
    EXPECT_EQ(source.pareti[1].pannelli.size(), 1);
    EXPECT_DOUBLE_EQ(source.basamenti[0].valori[0], 1.0);
}

TEST(OfferRecords, ParallelCopyOfEmptyAndLargeArrays)
{
    // The destination starts with three values, so an empty source must clear it and not simply
    // return early with nothing to copy.
    QList<double> dst = {1, 2, 3};
    qv::parallelCopy(dst, QList<double>());
    EXPECT_TRUE(dst.isEmpty());

    QList<profModulo> src(5000);
    // Neighbouring elements get different values, running from 0 to 299 and starting again:
    // element 299 holds 299, element 300 holds 0 and element 4999 holds 199. An element skipped or
    // swapped with its neighbour is therefore noticed.
    for (int i = 0; i < src.size(); ++i)
        src[i].modulo = qint16(i % 300);
    QList<profModulo> copy;
    qv::parallelCopy(copy, src);
    // The size must be settled first, since the loop reads the copy at every index of the source.
    ASSERT_EQ(copy.size(), src.size());
    for (int i = 0; i < src.size(); ++i)
        ASSERT_EQ(copy[i].modulo, src[i].modulo);
}

namespace {
infoBasamento part(qint16 kind, int pieces)
{
    // The number of pieces travels in nTelaio. The conversion to BasamentoInfo reads it from there
    // into nPezzi, so the two fields stand for the same count in the tests below.
    infoBasamento b;
    b.tipo = kind;
    b.nTelaio = pieces;
    b.larghezzaTelaio = 1200;
    b.altezzaTelaio = 100;
    b.materiale = 2;
    b.spessore = 2.5;
    b.xRinforzo = 300;
    b.testi[1] = QStringLiteral("B1");
    b.valori = {5, 6};
    b.testo5 = QStringLiteral("five");
    return b;
}

// Adds a part to the aggregated list: its pieces go to the first matching
// entry, else a converted entry is appended.
void aggregate(QList<BasamentoInfo> &list, const infoBasamento &b)
{
    for (BasamentoInfo &e : list) {
        // The search stops at the first match, so a part is counted in one entry only, even if a
        // later entry would match as well.
        if (e.Matches(b)) {
            e.nPezzi += b.nTelaio;
            return;
        }
    }
    // The conversion already sets the entry's count from the part, so adding nTelaio here again
    // would count the first part twice.
    list.append(BasamentoInfo(b));
}
} // namespace

TEST(OfferRecords, BaseFrameConversionAndMatching)
{
    const infoBasamento source = part(2, 4);
    // The entry is built from a part of kind 2, yet its own kind stays 0. This decides how the
    // merging below turns out.
    BasamentoInfo entry(source);
    EXPECT_EQ(entry.tipo, 0); // the kind is not taken over
    EXPECT_EQ(entry.nPezzi, 4);
    EXPECT_DOUBLE_EQ(entry.larghezzaTelaio, 1200);
    EXPECT_DOUBLE_EQ(entry.xRinforzo, 300);
    EXPECT_EQ(entry.testi[1], QStringLiteral("B1"));
    EXPECT_EQ(entry.valori, (QList<double>{5, 6}));
    EXPECT_EQ(entry.testo5, QStringLiteral("five"));

    struct Case {
        const char *name;
        qint16 kind;
        int entries;
        int firstCount;
    };
    // Two equal parts of 3 pieces are added each time. For kind 2 the stored entry has kind 0, the
    // second part does not match it, and two entries of 3 remain. For kind 0 the second part
    // matches and the single entry grows to 3 + 3 = 6.
    for (Case k : {Case{"kind 2 never matches its entry", 2, 2, 3}, Case{"kind 0 is merged", 0, 1, 6}}) {
        SCOPED_TRACE(k.name);
        QList<BasamentoInfo> list;
        aggregate(list, part(k.kind, 3));
        aggregate(list, part(k.kind, 3));
        EXPECT_EQ(list.size(), k.entries);
        EXPECT_EQ(list[0].nPezzi, k.firstCount);
    }

    // What the match compares and what it leaves out.
    BasamentoInfo e(part(0, 1));
    // The piece count, suBase, xRinforzo and the first text all differ here and the match still
    // holds. Changing lato alone then breaks it, so parts on different sides stay in separate
    // entries.
    infoBasamento other = part(0, 7);
    other.suBase = true;
    other.xRinforzo = 1;
    other.testi[0] = QStringLiteral("x");
    EXPECT_TRUE(e.Matches(other));
    other.lato = 2;
    EXPECT_FALSE(e.Matches(other));

    BasamentoInfo assigned;
    assigned = e;
    EXPECT_EQ(assigned.valori, e.valori);
    EXPECT_EQ(assigned.nPezzi, 1);
    // The assigned copy was checked before this point, so resetting its source cannot disturb
    // those checks. Unset positions read -1, not 0.
    e.Reset();
    EXPECT_TRUE(e.valori.isEmpty());
    EXPECT_EQ(e.posLamierato, -1);
    EXPECT_DOUBLE_EQ(e.yRinforzo, -1.0);
}

TEST(OfferRecords, BaseFramePartEquality)
{
    const infoBasamento a = part(1, 2);
    infoBasamento b = a;
    // Equality of two parts also passes over suBase, the piece count and the texts, so equal parts
    // are not necessarily interchangeable.
    b.suBase = !a.suBase;
    b.nTelaio = 99;
    b.testi[2] = QStringLiteral("other");
    EXPECT_TRUE(a == b);
    b.fattore = 1.5;
    EXPECT_FALSE(a == b);
    infoBasamento c = a;
    // Even a value this small makes the parts differ. The comparison has no tolerance, so values
    // that come from different calculations may fail to compare equal.
    c.ulteriore2 = 0.0000001;
    EXPECT_FALSE(a == c);
}

TEST(OfferRecords, MachiningAndOmegaEquality)
{
    lavPann a;
    a.d3 = 100.0;
    a.v6 = 20;
    lavPann b = a;
    EXPECT_TRUE(a == b);
    // The difference is one ten-millionth, and it is enough: machining positions are compared
    // exactly.
    b.d3 = 100.0000001;
    EXPECT_FALSE(a == b);
    // Copying again removes the changed d3. Without it the next comparison would be false whatever
    // flag and v9 did.
    b = a;
    b.flag = true; // not compared
    b.v9 = 4;
    EXPECT_TRUE(a == b);
    b.tipo = 2;
    EXPECT_FALSE(a == b);

    infoOmega o;
    o.posXOmega = 10;
    o.lunghezza = 500;
    infoOmega p = o;
    p.v6 = 3; // not compared
    EXPECT_TRUE(o == p);
    p.orizzontale = true;
    EXPECT_FALSE(o == p);
    // Starting again from o keeps the two switches apart, so each one is shown to break equality
    // by itself.
    p = o;
    p.escludi = true;
    EXPECT_FALSE(o == p);
}

TEST(OfferRecords, RoofPartsAndProfiles)
{
    infoCopertura source;
    source.tipo = 3;
    source.valore8 = 7.5;
    source.testi[2] = QStringLiteral("T");
    source.lavorazioni.append(lavPann());
    source.lavorazioni[0].d4 = 33;

    infoCopertura constructed(source);
    EXPECT_EQ(constructed.tipo, 3);
    // The source holds 7.5, but a constructed copy starts at 0. Code that needs this value in a
    // copy has to set it separately.
    EXPECT_DOUBLE_EQ(constructed.valore8, 0); // this value is not copied
    EXPECT_EQ(constructed.testi[2], QStringLiteral("T"));
    ASSERT_EQ(constructed.lavorazioni.size(), 1);
    EXPECT_DOUBLE_EQ(constructed.lavorazioni[0].d4, 33);

    infoCopertura assigned;
    // The target gets its own value and two machinings beforehand. After the assignment the value
    // is still 1.25, while the list has shrunk to the source's single machining, so lists are
    // replaced and not appended to.
    assigned.valore8 = 1.25;
    assigned.lavorazioni.append(lavPann());
    assigned.lavorazioni.append(lavPann());
    assigned = source;
    EXPECT_DOUBLE_EQ(assigned.valore8, 1.25); // keeps its own
    EXPECT_EQ(assigned.lavorazioni.size(), 1);

    infoCopertura fresh;
    EXPECT_EQ(fresh.tipo, 1);
    EXPECT_EQ(fresh.valore32, -1);
    EXPECT_EQ(fresh.interi[1], -1);

    ProfiliDim profile;
    EXPECT_EQ(profile.tipo, -1);
    // Resizing creates default entries, which is why the third one still reads -1 in its untouched
    // valore after the copy.
    profile.moduli.resize(3);
    profile.moduli[2].pezzi = 4;
    profile.codice = QStringLiteral("P40");
    ProfiliDim copy(profile);
    EXPECT_EQ(copy.moduli.size(), 3);
    EXPECT_EQ(copy.moduli[2].pezzi, 4);
    EXPECT_EQ(copy.moduli[2].valore, -1);
    ProfiliDim assignedProfile;
    assignedProfile = profile;
    EXPECT_EQ(assignedProfile.codice, QStringLiteral("P40"));

    CoperturaInfo sheet;
    sheet.profili.resize(2);
    sheet.lavorazioni.append(lavPann());
    sheet.testo = QStringLiteral("roof");
    CoperturaInfo sheetCopy;
    sheetCopy = sheet;
    EXPECT_EQ(sheetCopy.profili.size(), 2);
    EXPECT_EQ(sheetCopy.lavorazioni.size(), 1);
    EXPECT_EQ(sheetCopy.testo, QStringLiteral("roof"));
}

TEST(OfferRecords, UnitRowsPagesAndSmallRecords)
{
    RigheOffertaS row;
    EXPECT_EQ(row.IDOFFERRIGHE, -1);
    EXPECT_EQ(row.POSMACCHINA, -1);
    EXPECT_EQ(row.riferimento(), QString());
    // 300 characters go in and 254 come out. Overlong text is cut silently, so a caller cannot
    // rely on reading back what it set.
    row.setRiferimento(QString(300, QLatin1Char('r')));
    row.setSigla(QStringLiteral("BRV-12"));
    EXPECT_EQ(row.riferimento().size(), 254); // the buffer keeps its terminator
    RigheOffertaS copy = row;
    EXPECT_EQ(copy.siglaText(), QStringLiteral("BRV-12"));
    // The row is changed after it was copied. The copy must still show the old text, which
    // requires each row to hold its own buffer.
    row.setSigla(QStringLiteral("X"));
    EXPECT_EQ(copy.siglaText(), QStringLiteral("BRV-12"));

    cip1 page;
    // The defaults are not uniform: some members start at 0, some at -1 and one at 11, so
    // zero-filling the record would not give a fresh page.
    EXPECT_EQ(page.pagina, 0);
    EXPECT_EQ(page.valoreA, -1);
    EXPECT_EQ(page.valori[4], -1);
    EXPECT_EQ(page.valoreC, 11);
    EXPECT_EQ(page.importo1, Currency());

    CText text;
    EXPECT_EQ(text.valore16, 0);
    EXPECT_TRUE(text.testo.isEmpty());
}

TEST(OfferRecords, DamperSizingParametersFromOptions)
{
    // The option table is shared by the whole test program, so the keys set here are removed at
    // the end. The checks in between use EXPECT, which carries on after a failure and still lets
    // the removal run.
    OptionValues.insert(QStringLiteral("MAXRAPPSERR"), 3.5);
    // The step is an integer, and 50.9 must arrive as 50: the fraction is dropped, not rounded up
    // to 51.
    OptionValues.insert(QStringLiteral("STEPLUNGSERR"), 50.9);
    OptionValues.insert(QStringLiteral("STARTSERRANDA"), 120);
    infoParametriSerrande p;
    p.LoadFromOptions();
    EXPECT_DOUBLE_EQ(p.maxRapporto, 3.5);
    EXPECT_EQ(p.passoLunghezza, 50);
    EXPECT_EQ(p.inizioSerranda, 120);
    EXPECT_DOUBLE_EQ(p.maxAltezza, -1); // absent
    EXPECT_DOUBLE_EQ(p.valori1[0], 4.65);
    EXPECT_DOUBLE_EQ(p.riduzioneLarghezza, 300.0);
    EXPECT_DOUBLE_EQ(p.riduzioneAltezza, 200.0);
    EXPECT_EQ(p.valore13, 1);
    for (const char *key : {"MAXRAPPSERR", "STEPLUNGSERR", "STARTSERRANDA"})
        OptionValues.remove(QString::fromLatin1(key));
}

TEST(OfferRecords, PageEntriesOwnTheirTexts)
{
    COffer unit;
    cip1 entry;
    entry.testiOggetti << QStringLiteral("a") << QStringLiteral("b");
    unit.m_pagine.append(entry);
    cip1 copy;
    copy = unit.m_pagine[0];
    // The stored page is edited in place after the copy was taken, so a text list shared between
    // the two would show "changed" in the copy.
    unit.m_pagine[0].testiOggetti[0] = QStringLiteral("changed");
    EXPECT_EQ(copy.testiOggetti, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A panel-list entry is a plain value: a copy equals its source in every
// member, both machining lists included, and changing the copy leaves the
// source as it was. A line made from a panel starts unmarked, takes the
// panel's second machining list and no faces.
TEST(OfferRecords, PanelListEntryCopiesAndFill)
{
    lavPann round;
    round.id = 1;
    round.d3 = 50;
    round.d4 = 60;
    round.v6 = round.v7 = 100;
    // Only the identifier, d3 and v6 are changed from the round one, so v7 stays at 100 and the
    // two differ in just those three members.
    lavPann cut = round;
    cut.id = 2;
    cut.d3 = 800;
    cut.v6 = 200;
    PannelliDim e;
    e.luceX = 1000;
    e.luceY = 600;
    e.etichetta = QStringLiteral("1B1");
    e.etichette = {PannelloLabel{QStringLiteral("1B"), 2, QStringLiteral("PANN-1")},
                   PannelloLabel{QStringLiteral("2D"), 1, QString()}};
    e.interi = {1100, 1101, 2300};
    e.lavorazioni = {round};
    e.lavorazioni2 = {cut, round};

    PannelliDim copy(e);
    PannelliDim assigned;
    // Five labels are put in the target first. The assignment must bring it down to the source's
    // two, or the equality check below fails.
    assigned.etichette.resize(5);
    assigned = e;
    // The first copy is altered before the second is compared with the source, so this loop also
    // fails if a change to one copy reaches the source.
    for (PannelliDim *c : {&copy, &assigned}) {
        EXPECT_TRUE(*c == e);
        c->etichette[0].codice = 9;
        c->etichette[1].testo2 = QStringLiteral("x");
        c->interi[2] = 7;
        c->lavorazioni2[0].v6 = 1;
        c->lavorazioni.clear();
        EXPECT_FALSE(*c == e);
    }
    EXPECT_EQ(e.etichette[0].codice, 2);
    EXPECT_TRUE(e.etichette[1].testo2.isEmpty());
    EXPECT_EQ(e.interi, (QList<qint32>{1100, 1101, 2300}));
    EXPECT_EQ(e.lavorazioni2[0].v6, 200);
    EXPECT_EQ(e.lavorazioni.size(), 1);

    // A default entry is marked with 1, while filling from a panel sets 0, so the two ways of
    // making a line do not start alike.
    EXPECT_EQ(PannelliDim().marcato, 1);
    svilPann p;
    p.lavorazioni = {round};
    p.lavorazioni2 = {cut};
    // The line starts as a full copy of e, so the empty labels, codes and label text afterwards
    // come from the filling. Its second machining list goes from two entries to the panel's one,
    // which shows that it is replaced.
    PannelliDim made = e;
    made.FillFromPannello(p);
    EXPECT_EQ(made.marcato, 0);
    EXPECT_EQ(made.numero, 1);
    EXPECT_TRUE(made.etichette.isEmpty());
    EXPECT_TRUE(made.interi.isEmpty());
    EXPECT_TRUE(made.etichetta.isEmpty());
    EXPECT_EQ(made.lavorazioni, QList<lavPann>{round});
    EXPECT_EQ(made.lavorazioni2, QList<lavPann>{cut});
}

TEST(OfferRecords, FaceCodes)
{
    // Both arguments count from 0. The first is written as a number from 1 and the second as a
    // letter from A, so (9, 2) becomes 10C.
    EXPECT_EQ(PannelloLabel::Faccia(0, 0), QStringLiteral("1A"));
    EXPECT_EQ(PannelloLabel::Faccia(0, 3), QStringLiteral("1D"));
    EXPECT_EQ(PannelloLabel::Faccia(9, 2), QStringLiteral("10C"));
}

// Two base-frame lines are the same part by length, kind, height, the R and
// T letters and their code and value lists taken as sets; what else they
// carry does not count.
TEST(OfferRecords, BaseFrameLinesAreTheSamePart)
{
    BasamentoInfo a;
    a.larghezzaTelaio = 1200;
    a.tipo = 1;
    a.altezzaTelaio = 100;
    a.interi = {3, 1, 2};
    a.valori = {5.5, 6};
    struct Case {
        const char *name;
        std::function<void(BasamentoInfo &)> change;
        bool same;
    };
    // The repeated-code case is the subtle one: {1, 1, 2} has the same length as {3, 1, 2}, and
    // each of its codes occurs there. A check of length and one-way containment would accept it,
    // but the missing 3 makes the parts different.
    const Case cases[] = {
        {"codes and values in another order", [](BasamentoInfo &b) { b.interi = {1, 2, 3}; b.valori = {6, 5.5}; }, true},
        {"pieces, cost, texts, module shares", [](BasamentoInfo &b) {
             b.nPezzi = 9;
             b.testo = QStringLiteral("X");
             b.testi[2] = QStringLiteral("t");
             b.profili = {profModulo{2, 3, -1, -1}};
             b.xRinforzo = 10;
         }, true},
        {"one more code", [](BasamentoInfo &b) { b.interi.append(4); }, false},
        {"one code fewer", [](BasamentoInfo &b) { b.interi.removeLast(); }, false},
        {"a code repeated in place of another", [](BasamentoInfo &b) { b.interi = {1, 1, 2}; }, false},
        {"one more value", [](BasamentoInfo &b) { b.valori.append(0); }, false},
        {"length", [](BasamentoInfo &b) { b.larghezzaTelaio = 1200.5; }, false},
        {"kind", [](BasamentoInfo &b) { b.tipo = 0; }, false},
        {"height", [](BasamentoInfo &b) { b.altezzaTelaio = 120; }, false},
        {"letter R", [](BasamentoInfo &b) { b.rinforzo = true; }, false},
        {"letter T", [](BasamentoInfo &b) { b.suBase = true; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new copy of the base line, so a single change accounts for the
        // result.
        BasamentoInfo b = a;
        c.change(b);
        // The comparison is asked both ways because a list check that looks in one direction only
        // could give different answers depending on which line is asked.
        EXPECT_EQ(a.SamePart(b), c.same);
        EXPECT_EQ(b.SamePart(a), c.same);
    }
    // The copy is whole and independent.
    BasamentoInfo copy(a);
    EXPECT_EQ(copy.interi, a.interi);
    copy.interi[0] = 8;
    EXPECT_EQ(a.interi[0], 3);
}
