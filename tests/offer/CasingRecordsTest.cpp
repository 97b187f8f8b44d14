// The module record and how omega profiles join a wall's profile list.

#include "offer/CasingRecords.h"

#include <gtest/gtest.h>

namespace {

// Exercises the module record and the merging of omega profiles into a wall's list. The helper
// fills the five fields that tell profiles apart here and leaves the rest at their defaults. Each
// case starts from fresh data: a filled record is reset, one field at a time of an equal copy is
// changed, or one item is offered to a new two-profile list. FindOrAddOmega changes the list it is
// given, so both its returned index and the list afterwards are checked.
infoOmega omega(double x, double y, double length, bool horizontal, bool soloDivisione = false)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = horizontal;
    o.soloDivisione = soloDivisione;
    return o;
}

} // namespace

TEST(CasingRecords, ModuleResetGivesSixNumberedWalls)
{
    infoPannelliSezione m;
    m.lunghezza = 1200;
    m.altezza = 900;
    m.pezzo = 2;
    m.pareteAttiva[0] = 1;
    m.pareti[3].append(omega(1, 2, 3, false));
    // Even a null entry must go: Reset has to empty the section list, not just the sizes and
    // walls.
    m.sezioni.append(nullptr);
    m.Reset();
    ASSERT_EQ(m.pareti.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.pareti[i].numeroParete, i + 1);
        EXPECT_TRUE(m.pareti[i].isEmpty());
    }
    EXPECT_TRUE(m.sezioni.isEmpty());
    EXPECT_EQ(m.lunghezza, 0);
    EXPECT_EQ(m.altezza, 0);
    EXPECT_EQ(m.pezzo, 0);
    EXPECT_EQ(m.offsetProfilo, -1.0);
    EXPECT_EQ(m.primaSezione, -1);
    const quint8 active[6] = {0, 1, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.pareteAttiva[i], active[i]) << i;
    EXPECT_EQ(m.inUso, 1);
    EXPECT_EQ(m.Parete(6), nullptr);
    EXPECT_EQ(m.Parete(-1), nullptr);

    infoPannelliSezione copy = m; // copies are deep
    copy.pareti[0].append(omega(5, 0, 10, false));
    EXPECT_TRUE(m.pareti[0].isEmpty());
}

TEST(CasingRecords, OmegaEquality)
{
    const infoOmega a = omega(100, 50, 400, true, true);
    infoOmega b = a;
    EXPECT_EQ(a, b);
    b.sectionNo = 7; // not compared
    b.flag14 = true;
    EXPECT_EQ(a, b);
    // The unary plus turns each lambda into a plain function pointer. Without it the braced list
    // would hold six different types and would not compile.
    for (auto change : {+[](infoOmega &o) { o.valore3 = 1; }, +[](infoOmega &o) { o.d13 = 1; },
                        +[](infoOmega &o) { o.tipoProfilo = 2; }, +[](infoOmega &o) { o.escludi = true; },
                        +[](infoOmega &o) { o.orizzontale = false; }, +[](infoOmega &o) { o.lunghezza = 401; }}) {
        infoOmega c = a;
        change(c);
        EXPECT_NE(a, c);
    }
}

TEST(CasingRecords, FindOrAddOmega)
{
    struct Case {
        const char *name;
        infoOmega item;
        qint32 index;       // expected index
        qsizetype size;     // list size afterwards
        double lengthAtIndex;
    };
    // Start list: a crossing profile at x 500 (y 0..900), a horizontal one at y 300 (x 100..600).
    const infoOmega crossing = omega(500, 0, 900, false);
    const infoOmega horizontal = omega(100, 300, 500, true, true);
    infoOmega alwaysAdd = crossing;
    alwaysAdd.flag14 = true;
    // For horizontals the old span is x 100 to 600. An item from 200 to 300 lies inside and
    // changes nothing; one from 200 to 700 passes the end and is appended; one starting at 100 too
    // stretches the old entry to 800.
    const Case cases[] = {
        {"equal item", crossing, 0, 2, 900},
        {"overlapping crossing takes the new length", omega(500, 100, 1000, false), 0, 2, 1000},
        {"crossing above the old one is appended", omega(500, 900, 300, false), 2, 3, 300},
        {"other division flag is appended", omega(500, 0, 700, false, true), 2, 3, 700},
        {"horizontal from the same x takes the new length", omega(100, 300, 800, true, true), 1, 2, 800},
        {"horizontal inside the old one", omega(200, 300, 100, true, true), 1, 2, 500},
        {"horizontal reaching past the old one", omega(200, 300, 500, true, true), 2, 3, 500},
        {"horizontal on another line", omega(200, 350, 100, true, true), 2, 3, 100},
        {"always-add flag", alwaysAdd, 2, 3, 900},
    };
    for (const Case &c : cases) {
        QList<infoOmega> list{crossing, horizontal};
        const qint32 idx = FindOrAddOmega(list, c.item);
        EXPECT_EQ(idx, c.index) << c.name;
        EXPECT_EQ(list.size(), c.size) << c.name;
        // EXPECT does not stop the test, so a wrong index must not reach the list access.
        if (idx >= 0 && idx < list.size())
            EXPECT_EQ(list[idx].lunghezza, c.lengthAtIndex) << c.name;
    }

    // a wall list takes profiles the same way
    infoPareteSezione wall;
    // The first call adds to the empty wall at 0; the second finds the equal profile there and
    // adds nothing.
    EXPECT_EQ(FindOrAddOmega(wall, crossing), 0);
    EXPECT_EQ(FindOrAddOmega(wall, crossing), 0);
    EXPECT_EQ(wall.size(), 1);
}
