// The inspection section: length by the door module and the length step, end
// profiles towards its neighbours, report values, picture names, production
// parts and its place in the unit's extra list.

#include "KindsFixture.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

using namespace kindstest;

namespace {

struct InspectionTest : KindsTest {
    CIspezione *single()
    {
        CIspezione *s = add<CIspezione>(26);
        renumber();
        return s;
    }
};

} // namespace

TEST_F(InspectionTest, LengthIsTheDoorModuleRoundedUpToTheStep)
{
    CIspezione *s = single();
    ASSERT_NE(s, nullptr);
    s->m_nLunghezza = 77;
    EXPECT_EQ(s->GetLunghezza(), 0);
    EXPECT_EQ(s->m_nLunghezza, 0);
    s->CalcLunghezza(3);
    ASSERT_TRUE(s->IsCalcolata());
    EXPECT_EQ(s->m_nChiaveMisura, 3);

    struct Case {
        int door;
        double step;
        int expected;
    } cases[] = {
        {500, 50, 500}, // already a multiple: kept
        {510, 50, 550}, {505, 0, 510}, {505, -20, 510}, {500, 0, 500}, {451, 7, 455},
    };
    for (const Case &c : cases) {
        unit->m_lenPorta1 = qint16(c.door);
        setOption("STEPLEN", c.step);
        EXPECT_EQ(s->GetLunghezza(), c.expected) << c.door << " / " << c.step;
        EXPECT_EQ(s->m_nLunghezza, c.expected);
    }
    s->m_nLunghezzaForzata = 640;
    EXPECT_EQ(s->GetLunghezza(), 640);
}

TEST_F(InspectionTest, EndProfileTowardsThePreviousSection)
{
    struct Case {
        const char *what;
        int beforeType, beforeLength, beforeOmega2; // two places before; type 0: none
        int prevType, prevLength, prevOmega2;
        int expected;
    } cases[] = {
        {"right behind a junction", 0, 0, 0, 25, 40, 0, 0},
        {"long section without end profile", 0, 0, 0, 3, 450, 0, 1},
        {"long section with end profile", 0, 0, 0, 3, 450, 1, 0},
        {"short section skipped, open one before", 3, 450, 0, 5, 80, 0, 1},
        {"short section skipped, profiled one before", 3, 450, 2, 5, 60, 0, 0},
        {"short section skipped, junction before", 25, 40, 0, 5, 60, 0, 0},
        {"short section first in the unit", 0, 0, 0, 5, 60, 0, 0},
        {"short cell filter decides itself", 3, 450, 2, 10, 50, 0, 1},
        {"empty cell filter skipped", 3, 450, 2, 10, 0, 0, 0},
    };
    for (const Case &c : cases) {
        unit->RemoveAllSezioni();
        if (c.beforeType == 25) {
            auto *j = add<CGiunzioneSect>(25);
            j->m_nLunghezza = c.beforeLength;
        } else if (c.beforeType != 0) {
            addNeighbour(c.beforeType, c.beforeLength)->omega2 = c.beforeOmega2;
        }
        if (c.prevType == 25) {
            add<CGiunzioneSect>(25)->m_nLunghezza = c.prevLength;
        } else {
            addNeighbour(c.prevType, c.prevLength)->omega2 = c.prevOmega2;
        }
        CIspezione *s = add<CIspezione>(26);
        renumber();
        EXPECT_EQ(s->GetOmega(1), c.expected) << c.what;
    }
}

TEST_F(InspectionTest, EndProfileTowardsTheNextSection)
{
    CIspezione *s = add<CIspezione>(26);
    renumber();
    EXPECT_EQ(s->GetOmega(2), 0); // last in the unit
    addNeighbour(3, 450);
    renumber();
    EXPECT_EQ(s->GetOmega(2), 1);
    unit->RemoveAllSezioni();
    s = add<CIspezione>(26);
    add<CGiunzioneSect>(25);
    renumber();
    EXPECT_EQ(s->GetOmega(2), 0);
}

TEST_F(InspectionTest, ReportValues)
{
    CIspezione *s = single();
    ASSERT_NE(s, nullptr);
    const auto value = [&](int id) {
        QString text = QStringLiteral("old");
        s->GetReportVar(id, text);
        return text;
    };
    const QString blank = QStringLiteral(" ");
    const auto text = [](int id) { return PrintLanguage().GetText(id); };

    struct LampCase {
        int lamp;
        int idTwo;   // text of report id 2; 0: blank
        int id111;   // text of report id 111; 0: blank
    } lamps[] = {{420, 0, 0}, {422, 12101, 12101}, {839, 12102, 12102}, {840, 12103, 12103}};
    for (const LampCase &c : lamps) {
        s->SetValAccessorio(163, c.lamp);
        EXPECT_EQ(value(2), c.idTwo ? text(c.idTwo) : blank) << c.lamp;
        EXPECT_EQ(value(111), c.id111 ? text(c.id111) : blank) << c.lamp;
    }
    EXPECT_NE(text(12103), blank);

    s->SetValAccessorio(46, 104);
    EXPECT_EQ(value(1), text(100100));
    EXPECT_TRUE(s->HasDoorOptionA(0));
    s->SetValAccessorio(46, 103);
    EXPECT_EQ(value(1), blank);
    EXPECT_FALSE(s->HasDoorOptionA(0));

    s->SetValAccessorio(164, 424);
    EXPECT_EQ(value(3), text(12900));
    s->SetValAccessorio(164, 423);
    EXPECT_EQ(value(3), blank);

    s->m_bPortaAsportabile = 1;
    EXPECT_EQ(value(4), text(100094));
    s->m_bPortaAsportabile = 0;
    EXPECT_EQ(value(4), text(100093));
    EXPECT_EQ(value(7), blank); // the base answer

    // The configuration's report-line map may switch a line off.
    s->SetValAccessorio(163, 840);
    PrintOfferFlags.insert(QStringLiteral("ISPEZIONE_2"), -1);
    EXPECT_EQ(value(2), blank);
}

TEST_F(InspectionTest, ReportWithoutLampAccessoryPrintsNoLamp)
{
    CIspezione *s = single();
    QString text;
    s->GetReportVar(2, text);
    EXPECT_EQ(text, QStringLiteral(" "));
}

TEST_F(InspectionTest, PictureNames)
{
    addNeighbour(10, 300);
    CIspezione *s = add<CIspezione>(26);
    addNeighbour(8, 600);
    addNeighbour(21, 900);
    unit->RenumSection(false);
    unit->PosRipresa = -1;
    EXPECT_EQ(s->PictureName(), QStringLiteral("Ispezione.emf"));
    unit->PosRipresa = 2;
    EXPECT_EQ(s->PictureName(), QStringLiteral("IspezioneAFFiancDx.emf"));
    s->m_bRipresa = 1;
    EXPECT_EQ(s->PictureName(), QStringLiteral("IspezioneAFFiancSx.emf"));
    s->m_bRipresa = 0;
    unit->Verticale = true; // two levels: before the return start means the left side
    EXPECT_EQ(s->PictureName(), QStringLiteral("IspezioneAFFiancSx.emf"));
    unit->m_bSplit = false;
    unit->m_posSplit = 1;
    EXPECT_EQ(s->PictureName(), QStringLiteral("IspezioneAFFiancSxvert.emf"));
    unit->m_posSplit = 2; // not before the section
    EXPECT_EQ(s->PictureName(), QStringLiteral("IspezioneAFFiancSx.emf"));

    s->SetValAccessorio(46, 103);
    s->DrawPicture(nullptr, 300, 0, 0, 200, false);
    EXPECT_FALSE(s->IsDoorDrawn());
    s->SetValAccessorio(46, 102);
    EXPECT_GT(s->DrawPicture(nullptr, 300, 0, 0, 200, false), 0);
    EXPECT_TRUE(s->IsDoorDrawn());
}

TEST_F(InspectionTest, NoPriceLineAndADescriptionLine)
{
    CIspezione *s = single();
    s->CalcLunghezza(3);
    EXPECT_TRUE(s->IsIspezione(0));
    Currency price;
    s->GetPrice(price, 0);
    EXPECT_TRUE(s->m_aPrezzi.isEmpty());
    QStringList lines{QStringLiteral("first")};
    s->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.last(), PrintLanguage().GetText(102340));
    EXPECT_EQ(s->GetPannelloMinimo(), 0.0);
    // Pressure drop: none of its own.
    EXPECT_EQ(s->GetPerditaCarico(0), 0.0);
}

TEST_F(InspectionTest, InspectionLengthAndDoorWidth)
{
    addNeighbour(3, 450);
    CIspezione *s = add<CIspezione>(26);
    renumber();
    s->CalcLunghezza(3);
    setOption("STEPLEN", 50);
    EXPECT_EQ(s->GetInspectionLength(0), 0.0);
    // The last section closes its module: the door length and both profiles.
    EXPECT_EQ(s->GetInspectionLength(1), 500.0 + 2 * 40);
    unit->m_lenPorta1 = -200;
    EXPECT_EQ(s->GetInspectionLength(1), 0.0);
    unit->m_lenPorta1 = 500;

    s->m_dLargPorta = 321;
    EXPECT_EQ(s->GetDoorWidth(0), 321.0);
    s->m_bPorta = 1;
    s->m_dLunghezzaExtra = 20;
    EXPECT_EQ(s->GetDoorWidth(0), s->GetLunghezza() - 20.0);
}

TEST_F(InspectionTest, ProductionPartsByRow)
{
    CIspezione *s = single();
    infoPannelliSezione upper;
    upper.pezzo = 1;
    s->LoadParti(upper);
    EXPECT_EQ(upper.inUso, 1); // not calculated: untouched
    s->CalcLunghezza(3);
    s->LoadParti(upper);
    EXPECT_EQ(upper.inUso, 0);
    infoPannelliSezione ground;
    s->LoadParti(ground);
    EXPECT_EQ(ground.inUso, 1);
}

TEST_F(InspectionTest, DestroyedInspectionLeavesTheExtraList)
{
    CBaseSect *kept = add<CIspezione>(26);
    CBaseSect *gone = unit->CreateSezione(26, -1, true);
    ASSERT_NE(gone, nullptr);
    unit->m_extraIspezioni << gone << kept << gone;
    delete gone;
    EXPECT_EQ(unit->m_extraIspezioni, QList<CBaseSect *>{kept});
    // The unit's own removal keeps the list consistent too.
    ASSERT_TRUE(unit->DeleteSezione(0));
    EXPECT_TRUE(unit->m_extraIspezioni.isEmpty());
}

TEST_F(InspectionTest, AccessoryGridOffersDoorLampAndPressureDoor)
{
    CIspezione *s = single();
    qv::SectionGridLogic grid;
    grid.m_pSection = s;
    grid.LoadAccessori(false);
    struct Row {
        int accessory, defaultValue;
        QList<int> offered;
    } rows[] = {{46, 102, {102, 103, 104}}, {163, 420, {420, 422, 839, 840}}};
    for (const Row &r : rows) {
        const int at = grid.FindRow(r.accessory);
        ASSERT_GT(at, 0) << r.accessory;
        EXPECT_FALSE(grid.Row(at).hidden) << r.accessory;
        EXPECT_EQ(s->GetValAccessorio(r.accessory), r.defaultValue);
        QList<int> ids;
        for (const qv::AccessoryChoice &c : grid.Row(at).choices)
            ids.append(c.valueId);
        EXPECT_EQ(ids, r.offered) << r.accessory;
    }
    const int check = grid.FindRow(164);
    ASSERT_GT(check, 0);
    EXPECT_EQ(grid.Row(check).kind, 1);
    EXPECT_EQ(grid.Row(check).checkedValue, 424);
    EXPECT_EQ(grid.Row(check).uncheckedValue, 423);
    EXPECT_EQ(s->GetValAccessorio(164), 423);
}

// The inspection section in a real unit: its length rounded to the length
// step, the omega it asks of its neighbours (a junction before it, or a short
// section that lets the one before it decide) and its report values.

namespace {

struct InspectionLengthTest : KindsTest {
    void TearDown() override
    {
        OptionValues.remove(QStringLiteral("STEPLEN"));
        KindsTest::TearDown();
    }
    CPlenum *plenum(int length)
    {
        auto *p = add<CPlenum>(16);
        p->m_nLunghezzaForzata = length;
        p->CalcLunghezza(unit->IDMacchina);
        p->GetLunghezza();
        return p;
    }
};

TEST_F(InspectionLengthTest, LengthIsTheDoorModuleRoundedUpToTheStep)
{
    auto *s = add<CIspezione>(26);
    ASSERT_NE(s, nullptr);
    s->CalcLunghezza(unit->IDMacchina);
    renumber();
    ASSERT_TRUE(s->IsCalcolata());
    const int door = int(s->GetLenPortaWithProfiles());
    ASSERT_GT(door, 0);
    const struct {
        double step;
        int expected;
    } cases[] = {
        {0, (door + 9) / 10 * 10},     // no step: tens
        {-5, (door + 9) / 10 * 10},
        {1, door},                     // already a multiple: kept
        {300, (door + 299) / 300 * 300},
    };
    for (const auto &c : cases) {
        OptionValues.insert(QStringLiteral("STEPLEN"), c.step);
        EXPECT_EQ(s->GetLunghezza(), c.expected) << c.step;
        EXPECT_EQ(s->GetLunghezza() % (c.step > 0 ? int(c.step) : 10), 0) << c.step;
    }
}

TEST_F(InspectionLengthTest, OmegaTowardsThePreviousSection)
{
    // Behind a junction the inspection asks nothing of its own.
    {
        add<CGiunzioneSect>(25)->CalcLunghezza(unit->IDMacchina);
        auto *s = add<CIspezione>(26);
        renumber();
        EXPECT_EQ(s->GetOmega(1), s->CBaseSectGrid::GetOmega(1));
        EXPECT_EQ(s->GetOmega(2), s->CBaseSectGrid::GetOmega(2));   // last section
    }
    // A section of 80 mm before it is passed over: a junction before that one
    // decides as if it stood right before.
    unit->RemoveAllSezioni();
    {
        add<CGiunzioneSect>(25)->CalcLunghezza(unit->IDMacchina);
        plenum(80);
        auto *s = add<CIspezione>(26);
        add<CIspezione>(26);
        renumber();
        ASSERT_EQ(unit->GetSezione(1)->m_nLunghezza, 80);
        ASSERT_EQ(unit->GetSezione(1)->GetOmega(2), 0);   // on its own it would ask for one
        ASSERT_NE(s->CBaseSectGrid::GetOmega(1), 1);
        EXPECT_EQ(s->GetOmega(1), s->CBaseSectGrid::GetOmega(1));
        EXPECT_EQ(s->GetOmega(2), 1);   // the next section is no junction
    }
    // A longer section before it, with no omega towards it: the inspection
    // puts one on its own side.
    unit->RemoveAllSezioni();
    {
        auto *before = plenum(500);
        auto *s = add<CIspezione>(26);
        renumber();
        ASSERT_EQ(before->GetOmega(2), 0);
        EXPECT_EQ(s->GetOmega(1), 1);
    }
}

TEST_F(InspectionLengthTest, ReportValuesFollowTheLampAccessory)
{
    auto *s = add<CIspezione>(26);
    ASSERT_NE(s, nullptr);
    const struct {
        int id, value, text;   // text -1: nothing printed
    } cases[] = {
        {2, 420, -1}, {2, 422, 12101}, {2, 839, 12102}, {2, 840, 12103},
        {111, 420, -1}, {111, 422, 12101}, {111, 839, 12102}, {111, 840, 12103},
    };
    for (const auto &c : cases) {
        s->SetValAccessorio(163, c.value);
        QString text;
        s->GetReportVar(c.id, text);
        EXPECT_EQ(text, c.text < 0 ? QStringLiteral(" ") : PrintLanguage().GetText(c.text)) << c.id << ' ' << c.value;
    }
}

} // namespace

// The "/d" codes of a grid section's report template: up to 2000 the text of
// the accessory choice the code names, above it a text of the printout
// language.
TEST_F(InspectionTest, ReportCodesNameAccessoryChoicesAndTexts)
{
    CIspezione *s = single();
    qv::SectionGridLogic grid;
    grid.m_pSection = s;
    grid.LoadAccessori(false);
    QString text = QStringLiteral("old");
    // The default door kind prints nothing.
    s->GetReportDescr(46, text);
    EXPECT_EQ(text, QString());
    // A chosen kind prints its value's text.
    grid.SetAccessorioValue(46, 103);
    ASSERT_EQ(s->GetValAccessorio(46), 103);
    s->GetReportDescr(46, text);
    EXPECT_EQ(text, PrintLanguage().GetText(7461));
    EXPECT_FALSE(text.trimmed().isEmpty());
    // An accessory the section does not hold has no value text.
    s->GetReportDescr(1500, text);
    EXPECT_EQ(text, QStringLiteral("#Err 02"));
    // Above 2000: the printout language's text of the code.
    s->GetReportDescr(7460, text);
    EXPECT_EQ(text, PrintLanguage().GetText(7460));
    EXPECT_FALSE(text.trimmed().isEmpty());
    EXPECT_NE(text, PrintLanguage().GetText(7461));
}
