// The transport modules of real units of the sample installation: Brenvik M
// units sized as the size page sizes them, their sections of the program's
// own kinds, the profile rows and technical compartments of the machines
// database, divided into modules and worked on by the module operations.

#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "offer/CasingSort.h"
#include "offer/OfferPersistence.h"
#include "offer/TechnicalCompartment.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/SectOmegaRows.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"
#include "sections/other/SezioneSeparatore.h"

#include <QSqlDatabase>

using namespace kindstest;

namespace {

class ModuleDivisionTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(qv::LoadOmegaSezioni(g_dsMacchine.database()));
        ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
        m_env.userName = QStringLiteral("User");
        m_previous = qv::setMessageBoxHandler([this](const qv::MessageBoxRequest &r) {
            messages.append(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        qv::setMessageBoxHandler(m_previous);
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        KindsTest::TearDown();
    }
    // A new Brenvik M unit of a size key (outer 2 x 50 mm panels, profile
    // series 1: offset 20 mm, no extra height), as the size page leaves it.
    void sizeUnit(int key, int base, int height)
    {
        unit = std::make_unique<COffer>();
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = key;
        unit->SERIEMAC = 1;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Base = unit->BASE2 = qint16(base);
        unit->Altezza = unit->ALTEZZA2 = qint16(height);
        unit->LoadCasingValues();
        ASSERT_EQ(unit->GetProfileOffset(), 20);
    }
    // A calculated plenum of a length the user typed.
    CPlenum *plenum(int length, bool upper = false)
    {
        auto *p = add<CPlenum>(16);
        p->SetFlowSide(upper);
        p->m_nLunghezzaForzata = length;
        p->CalcLunghezza(unit->IDMacchina);
        return p;
    }
    CBaseSect *section(int code, bool upper = false)
    {
        CBaseSect *s = unit->CreateSezione(code);
        EXPECT_NE(s, nullptr) << code;
        s->SetFlowSide(upper);
        s->CalcLunghezza(unit->IDMacchina);
        return s;
    }
    static QList<int> positions(const infoPannelliSezione &m)
    {
        QList<int> p;
        for (CBaseSect *s : m.sezioni)
            p.append(s ? s->m_nPosizione : -1);
        return p;
    }
    static QStringList omegas(const QList<infoOmega> &wall)
    {
        QStringList list;
        for (const infoOmega &o : wall)
            list << QStringLiteral("%1/%2/%3/%4").arg(o.posXOmega).arg(o.posYOmega).arg(o.lunghezza).arg(o.orizzontale);
        return list;
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    QStringList messages;
    qv::MessageBoxHandler m_previous;
};

} // namespace

// Joining two modules of 1000 and 800 mm: a module after the one it joins
// (a >= b) and one in front of it (a < b). The second module's own
// profile, at the joint of its two plenums (500 mm in), lies 1000 mm further
// along in the joined module.
TEST_F(ModuleDivisionTest, MergingTwoModulesJoinsLengthsProfilesAndSections)
{
    const struct {
        qint16 a, b;
        QList<int> sections;
        double profileX;
    } cases[] = {
        {1, 0, {1, 3, 4}, 1500},   // module 2 after module 1
        {0, 1, {1, 3, 4}, 1500},   // module 1 in front of module 2
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " into " << c.b);
        sizeUnit(5, 1050, 750);
        plenum(1000);
        section(25);
        plenum(500);
        plenum(300);
        renumber();
        ASSERT_TRUE(unit->CalcolaProfili());
        ASSERT_EQ(unit->m_moduli.size(), 2);
        ASSERT_EQ(unit->m_moduli.at(0).lunghezza, 1000);
        ASSERT_EQ(unit->m_moduli.at(1).lunghezza, 800);
        ASSERT_EQ(unit->m_moduli.at(1).posX, 1040);
        // The joint of the two plenums (inspection side 1: the right wall).
        ASSERT_EQ(omegas(unit->m_moduli.at(1).pareti.at(1)), (QStringList{"500/0/810/0"}));
        const double weight = unit->m_moduli.at(0).peso + unit->m_moduli.at(1).peso;
        const qint16 count = unit->m_numModuli;

        unit->MergeModules(c.a, c.b, false);
        ASSERT_EQ(unit->m_moduli.size(), 1);
        const infoPannelliSezione &m = unit->m_moduli.first();
        EXPECT_EQ(m.lunghezza, 1800);
        EXPECT_EQ(positions(m), c.sections);
        EXPECT_EQ(omegas(m.pareti.at(1)), (QStringList{QStringLiteral("%1/0/810/0").arg(c.profileX)}));
        EXPECT_EQ(m.posX, 0);
        EXPECT_DOUBLE_EQ(m.peso, weight);
        EXPECT_EQ(m.primaSezione, 1);
        EXPECT_EQ(m.ultimaSezione, 4);
        EXPECT_EQ(unit->m_numModuli, count - 1);
        // The sections of the part moved along know their new place.
        EXPECT_EQ(unit->GetSezione(2)->m_dPosX, c.a >= c.b ? 1000 : 0);
    }
}

// A section that reports a negative length ends the division with false: the
// modules closed before it stay, nothing counts as a valid casing, and the
// inspection and connection sides that the pass changes per level (side by
// side units) are given back.
TEST_F(ModuleDivisionTest, ANegativeSectionLengthFailsAndRestoresTheSides)
{
    sizeUnit(5, 1050, 750);
    unit->FIANCO = 1;
    unit->latoispezione = 0;
    unit->latoattacchi = 0;
    plenum(1000);
    section(25);
    // A section whose length calculation failed (injected).
    auto *broken = addNeighbour(24, -1);
    renumber();
    ASSERT_TRUE(broken->IsCalcolata());
    EXPECT_FALSE(unit->CalcolaProfili());
    EXPECT_FALSE(unit->HasValidModules());
    ASSERT_EQ(unit->m_moduli.size(), 1);
    EXPECT_EQ(positions(unit->m_moduli.first()), (QList<int>{1}));
    EXPECT_EQ(unit->latoispezione, 0);
    EXPECT_EQ(unit->latoattacchi, 0);
    // The structure of the partial casing never counts in the weight.
    unit->m_componentWeights = {5, 5, 5, 5, 5, 0, 0, 0, 0, 0};
    const double sections = unit->CalcPesoTotale(false, false);
    EXPECT_DOUBLE_EQ(unit->CalcPesoTotale(true, false), sections);
    // The price ends with no price and says why.
    messages.clear();
    unit->m_bCollectMessages = true;
    EXPECT_LT(unit->GetPrice(false), Currency());
    EXPECT_TRUE(unit->m_priceMessages.contains(InterfaceLanguage().GetText(17154)))
        << unit->m_priceMessages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit->latoispezione, 0);
    EXPECT_EQ(unit->latoattacchi, 0);
}

// The technical compartment: its length by its row's kind, its width, and
// its module beside the unit.
TEST_F(ModuleDivisionTest, TechnicalCompartmentLengthsAndWidth)
{
    // Kind 1 (code 1): as long as the unit. 3920 mm of sections and the two
    // end profiles make a unit of 3960 mm: 3960 - 2 x 20.
    sizeUnit(5, 1050, 750);
    unit->VanoTecnico = 1;
    plenum(1300);
    section(25);
    plenum(1300);
    section(25);
    plenum(1280);
    renumber();
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 3960);
    EXPECT_EQ(unit->CalcLunghezzaVano(), 3920);
    EXPECT_EQ(unit->GetBaseVano(), 600);
    // The division adds its module: no sections, beside the connection side.
    ASSERT_TRUE(unit->CalcolaProfili());
    ASSERT_EQ(unit->m_moduli.size(), 4);
    const infoPannelliSezione &vano = unit->m_moduli.last();
    EXPECT_EQ(vano.nome, QStringLiteral("Vano Tecnico"));
    EXPECT_EQ(vano.lunghezza, 3920);
    EXPECT_EQ(vano.larghezza, 600);
    EXPECT_EQ(vano.primaSezione, 0);
    EXPECT_EQ(vano.ultimaSezione, -1);
    EXPECT_TRUE(vano.sezioni.isEmpty());
    EXPECT_EQ(unit->GetNumVaniTecnici(), 1);
    // latoattacchi 1: the compartment stands on the near side, its wall 4 open.
    ASSERT_EQ(unit->latoattacchi, 1);
    EXPECT_EQ(vano.posZ, -600 - 20);
    EXPECT_EQ(vano.pareteAttiva[3], 0);
    EXPECT_EQ(vano.pareteAttiva[0], 1);
    EXPECT_EQ(vano.pareteAttiva[5], 0);
    EXPECT_TRUE(unit->IsLatoAttacchi(1));
    EXPECT_FALSE(unit->IsLatoAttacchi(0));

    // Kind 2 (code 2): the wet sections after the joining point, 150 mm
    // allowance. A 600 mm cooling coil (size 9) with no wet neighbour: 750;
    // the same coil ending its row: 675; no wet section: 200.
    const struct {
        bool plenumAfter;
        bool coil;
        int length;
    } cases[] = {{true, true, 750}, {false, true, 675}, {true, false, 200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        sizeUnit(9, 2000, 1400);
        unit->VanoTecnico = 2;
        plenum(500);
        if (c.coil)
            ASSERT_EQ(section(3)->GetLunghezza(), 600);
        if (c.plenumAfter)
            plenum(500);
        renumber();
        EXPECT_EQ(unit->CalcLunghezzaVano(), c.length);
    }

    // Codes from 1000 up: a compartment on each side (1001: code 1 on the
    // connection side, then one as code 1000 on the inspection side).
    sizeUnit(5, 1050, 750);
    unit->VanoTecnico = 1001;
    plenum(1000);
    renumber();
    ASSERT_TRUE(unit->CalcolaProfili());
    EXPECT_EQ(unit->GetNumVaniTecnici(), 2);
    ASSERT_EQ(unit->m_moduli.size(), 3);
    EXPECT_EQ(unit->m_moduli.at(1).nome, QStringLiteral("Vano Tecnico"));
    EXPECT_EQ(unit->m_moduli.at(1).lunghezza, 1000);
    EXPECT_EQ(unit->m_moduli.at(2).nome, QStringLiteral("Vano Tecnico"));
    EXPECT_EQ(unit->VanoTecnico, 1001);

    // Code 50: the width the user gave less the two profile offsets.
    sizeUnit(5, 1050, 750);
    unit->VanoTecnico = 50;
    unit->BVANO = 900;
    EXPECT_EQ(unit->GetBaseVano(), 860);
    // Without a compartment: length 0, no side faces one.
    unit->VanoTecnico = 0;
    EXPECT_EQ(unit->CalcLunghezzaVano(), 0);
    EXPECT_FALSE(unit->IsLatoAttacchi(unit->latoattacchi));
}

// The outer-size setters and the panel article code of real units.
TEST_F(ModuleDivisionTest, OuterSizesAndPanelCode)
{
    sizeUnit(5, 1050, 750);
    unit->SetOuterAltezza(999.9);
    EXPECT_EQ(unit->Altezza, 899);
    unit->SetOuterBase(1150);
    EXPECT_EQ(unit->Base, 1050);
    unit->SetOuterAltezzaRip(850.5);
    EXPECT_EQ(unit->AltezzaRip, 750);
    unit->SetOuterBaseRip(1000);
    EXPECT_EQ(unit->Baserip, 900);
    // Brenvik M: panels on a frame (profile type 2), 50 mm.
    EXPECT_EQ(unit->GetCodicePannello(), QStringLiteral("PANN-250"));
    // Korvin: a frameless casing (profile type 3) with 50 mm panels.
    unit->SERIEMAC = 10;
    unit->Serie = 10;
    unit->SpessorePannelli = 101;
    unit->LoadCasingValues();
    EXPECT_EQ(unit->GetCodicePannello(), QStringLiteral("PANN-350"));
}

// A door of at most 300 mm is a removable panel.
TEST_F(ModuleDivisionTest, ADoorOf300MillimetresIsARemovablePanel)
{
    // An inspection section of 300 mm (its length typed by the user): its
    // door takes the whole section, 300 mm.
    sizeUnit(5, 1050, 750);
    auto *inspection = add<CIspezione>(26);
    inspection->m_nLunghezzaForzata = 300;
    inspection->CalcLunghezza(5);
    plenum(500);
    renumber();
    ASSERT_TRUE(unit->CalcolaProfili());
    EXPECT_EQ(inspection->m_dLargPorta, 300);
    EXPECT_TRUE(inspection->m_bPortaAsportabile);

    // A door half a millimetre wider, as a door placement would size it
    // (the door placement of the casing is not part of the program yet).
    class WiderDoor : public CIspezione {
    public:
        double GetDoorWidth(int) override { return 300.5; }
    };
    sizeUnit(5, 1050, 750);
    auto *wider = new WiderDoor;
    wider->m_pOffer = unit.get();
    unit->InsertSezione(0, wider);
    wider->m_nLunghezzaForzata = 500;
    wider->CalcLunghezza(5);
    plenum(500);
    renumber();
    ASSERT_TRUE(unit->CalcolaProfili());
    EXPECT_EQ(wider->m_dLargPorta, 300.5);
    EXPECT_FALSE(wider->m_bPortaAsportabile);
}

// The connection flange outlines of a module's sections: the row's first
// section gets its outline in front of the unit, the last one behind it; a
// section in the middle of the row none.
TEST_F(ModuleDivisionTest, FlangeOutlinesOfTheModulesRow)
{
    sizeUnit(5, 1050, 750);
    plenum(800);
    plenum(600);
    plenum(700);
    renumber();
    ASSERT_TRUE(unit->CalcolaProfili());
    ASSERT_EQ(unit->m_moduli.size(), 1);
    unit->BuildModuleCadObjects();
    const CArrayCad &cad = unit->m_moduli.first().oggettiCad;
    const double lf = GetOptionValue(QStringLiteral("LENFLANGECONN"));
    ASSERT_EQ(lf, 30);
    // A rectangle (kind 2) holds its width in its second x, as the drawing
    // reads it.
    QStringList outlines;
    for (const infoOggettiCad &o : cad) {
        EXPECT_EQ(o.tipo, 2);
        EXPECT_EQ(o.x2, lf);
        outlines << QStringLiteral("%1:%2..%3 %4..%5").arg(o.vista).arg(o.x1).arg(o.x1 + o.x2).arg(o.y1).arg(o.y2);
    }
    // Side view (face 1) from the profile offset to the net height 810 above
    // it; plan view (face 4) across the module's net width 1110. The last
    // plenum ends at 800 + 600 + 700 and the two profile offsets.
    EXPECT_EQ(outlines, (QStringList{"1:-30..0 20..830", "4:-30..0 20..1130", "1:2140..2170 20..830",
                                     "4:2140..2170 20..1130"}));
    // The module keeps its length while the sections build into it.
    EXPECT_EQ(unit->m_moduli.first().lunghezza, 2100);

    // An outdoor unit with a sheet-metal roof: the module gets its roof wall.
    EXPECT_EQ(unit->m_moduli.first().pareti.size(), 6);
    unit->Costruzione = 1;
    ASSERT_TRUE(unit->CalcolaProfili());
    ASSERT_EQ(unit->m_moduli.first().pareti.size(), 7);
    const infoPareteSezione &roof = unit->m_moduli.first().pareti.last();
    EXPECT_TRUE(roof.flag12);
    EXPECT_EQ(roof.numeroParete, 7);
    EXPECT_EQ(roof.d2, 2100);
    EXPECT_EQ(roof.d3, 1110);
}

// Construction type 1: one casing for both levels. A short stacked unit is
// one module holding every section of both levels; a unit longer than the
// longest module (MAXLENMODULO2, 3000 mm) is cut once, after the joining
// section, and the upper level's profiles lie above those of the lower level.
TEST_F(ModuleDivisionTest, ConstructionType1HoldsBothLevelsAndCutsOnce)
{
    const struct {
        int length;
        QList<QList<int>> modules;
    } cases[] = {{500, {{1, 2, 3, 4}}}, {1000, {{1, 2}, {3, 4}}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        sizeUnit(5, 1050, 750);
        setOption("TIPOCOSTRUZIONE", 1);
        plenum(c.length);
        plenum(c.length);
        plenum(c.length, true);
        plenum(c.length, true);
        renumber();
        ASSERT_TRUE(unit->CalcDimensioni());
        ASSERT_EQ(unit->m_tipoCostruzione, 1);
        ASSERT_TRUE(unit->CalcolaProfili());
        QList<QList<int>> modules;
        for (const infoPannelliSezione &m : unit->m_moduli)
            modules.append(positions(m));
        EXPECT_EQ(modules, c.modules);
        if (modules.size() == 2) {
            EXPECT_EQ(unit->m_moduli.at(1).posX, 2 * 20 + unit->m_moduli.at(0).lunghezza);
            EXPECT_EQ(unit->m_moduli.at(0).pareteAttiva[0], 1);
            EXPECT_EQ(unit->m_moduli.at(0).pareteAttiva[2], 0);
        }
        // Every module carries the partition between the levels on its walls.
        for (const infoPannelliSezione &m : unit->m_moduli)
            EXPECT_FALSE(m.pareti.at(0).isEmpty());
    }
}

// A stacked unit of sections that compute on their own: its upper modules
// stand on the lower level, at twice the profile offset plus the supply's net
// height.
TEST_F(ModuleDivisionTest, UpperModulesOfAStackedUnitStandOnTheLowerLevel)
{
    sizeUnit(5, 1050, 750);
    section(26);
    plenum(600);
    section(42, true);
    section(25, true);
    section(26, true);
    renumber();
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    ASSERT_TRUE(unit->CalcolaProfili());
    const double floor = 2 * 20 + unit->GetNetAltezzaAt(99);
    ASSERT_EQ(floor, 850);
    QStringList modules;
    for (const infoPannelliSezione &m : unit->m_moduli) {
        const QStringList p = [&m] {
            QStringList l;
            for (CBaseSect *s : m.sezioni)
                l << QString::number(s->m_nPosizione);
            return l;
        }();
        modules << QStringLiteral("%1@%2:%3").arg(p.join(QLatin1Char(','))).arg(m.posY).arg(m.superiore);
    }
    EXPECT_EQ(modules, (QStringList{"1,2@0:0", "3@850:1", "5@850:1"}));
}

// The sort orders of the casing lists are stable: entries that compare equal
// keep their order.
TEST_F(ModuleDivisionTest, SortOrdersAreStable)
{
    const auto omega = [](double x, double y, double length, bool horizontal, int tag) {
        infoOmega o;
        o.posXOmega = x;
        o.posYOmega = y;
        o.lunghezza = length;
        o.orizzontale = horizontal;
        o.sectionNo = qint16(tag);
        return o;
    };
    // By x; horizontal profiles of the same x and length by y; vertical ones equal.
    QList<infoOmega> list = {omega(500, 0, 810, false, 1), omega(100, 300, 400, true, 2), omega(100, 100, 400, true, 3),
                             omega(100, 50, 810, false, 4), omega(100, 0, 810, false, 5)};
    qv::SortOmega(list);
    QList<int> tags;
    for (const infoOmega &o : list)
        tags << o.sectionNo;
    EXPECT_EQ(tags, (QList<int>{4, 5, 3, 2, 1}));

    // Panel list: kinds 2, 0, 1 of one code end as 0, 1, 2; the same kind by
    // the standard flag, then the clear width.
    const auto panel = [](int kind, int standard, double luceX, const char *code) {
        PannelliDim p;
        p.tipoPannello = kind;
        p.marcato = standard;
        p.luceX = luceX;
        p.codice = QString::fromLatin1(code);
        return p;
    };
    QList<PannelliDim> panels = {panel(2, 0, 100, "A"), panel(0, 0, 300, "A"), panel(1, 0, 100, "A"),
                                 panel(0, 1, 900, "A"), panel(0, 0, 200, "A")};
    qv::SortPannelli(panels);
    QStringList order;
    for (const PannelliDim &p : panels)
        order << QStringLiteral("%1/%2/%3").arg(p.tipoPannello).arg(p.marcato).arg(p.luceX);
    EXPECT_EQ(order, (QStringList{"0/1/900", "0/0/200", "0/0/300", "1/0/100", "2/0/100"}));

    // Panels by size and face: top, bottom, doors (second kind first), others.
    const auto faced = [](const char *face, int door, double x) {
        PannelliDim p;
        p.etichette = {PannelloLabel{QString::fromLatin1(face), 1, QString()}};
        p.bDoor = door;
        p.x = x;
        return p;
    };
    QList<PannelliDim> sized = {faced("1B", 0, 100), faced("1A", 1, 500), faced("2F", 0, 300), faced("1A", 2, 900),
                                faced("1E", 0, 700), faced("1E", 0, 200)};
    qv::SortPannelliPerDimensione(sized);
    order.clear();
    for (const PannelliDim &p : sized)
        order << QStringLiteral("%1%2/%3").arg(p.etichette.first().testo).arg(p.bDoor).arg(p.x);
    EXPECT_EQ(order, (QStringList{"1E0/200", "1E0/700", "2F0/300", "1A2/900", "1A1/500", "1B0/100"}));
}
