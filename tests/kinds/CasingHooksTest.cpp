// What the fan, the inspection doors and the plate exchanger tell the casing
// of their transport module, on real units:
// - a new Brenvik M unit of size 5 with an inspection section or a fan, its
//   modules and panels built by the unit's panel computation: the door leaf,
//   hinge and handle records of the door, the fan's outlet framed by its
//   profiles and cut out of (or left open in) the outlet wall;
// - the Brenvik M supply and extract template (template offer "TMP4", row 20,
//   size 7) loaded as the program loads it, its plate exchanger calculated
//   through the engine: the recovery words of the casing formulas.

#include "KindsFixture.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "offer/PanelFields.h"
#include "offer/TechnicalCompartment.h"
#include "platform/MessageBox.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectOmegaRows.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/TessarinBridge.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <memory>

using namespace kindstest;

namespace {

// ============================================================================
// a new unit: doors and the fan's outlet
// ============================================================================

class CasingHooksTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(qv::LoadOmegaSezioni(g_dsMacchine.database()));
        ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
        m_env.userName = QStringLiteral("User");
        m_savedMachines = COffer::s_machinesConnection;
        COffer::s_machinesConnection = g_dsMacchine.connectionName();
    }
    void TearDown() override
    {
        COffer::s_machinesConnection = m_savedMachines;
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        KindsTest::TearDown();
    }
    // A new Brenvik M unit of size 5, as the size page leaves it.
    void sizeUnit()
    {
        unit = std::make_unique<COffer>();
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 5;
        unit->SERIEMAC = 1;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Isolante = 1;
        unit->Base = unit->BASE2 = 1050;
        unit->Altezza = unit->ALTEZZA2 = 750;
        unit->Base1 = 950;
        unit->Alt1 = 690;
        unit->LoadCasingValues();
        unit->LoadCoeffUnit();
    }
    CPlenum *plenum(int length)
    {
        auto *p = add<CPlenum>(16);
        p->m_nLunghezzaForzata = length;
        p->CalcLunghezza(unit->IDMacchina);
        return p;
    }
    // A calculated fan between two plenums, as the selection page applies a
    // NICOTRA FR fan of the given wheel diameter on slide 3: its sizes from
    // the fan dimension table.
    CVentMandata *appliedFan(int diameter)
    {
        plenum(600);
        auto *fan = add<CVentMandata>(21);
        plenum(300);
        renumber();
        fan->CalcLunghezza(unit->IDMacchina);
        fan->marca = CVentMandata::Nicotra;
        fan->DATIVENT.descrizione = QStringLiteral("FR %1 N1A").arg(diameter + 1);
        fan->SELPOS = 1;
        fan->DATIVENT.DIAM = diameter;
        fan->DATIMOTORE.IDMOTORE = 7;
        fan->DATIMOTORE.IDSLITTA = 3;
        fan->SetDimTabella(diameter);
        fan->m_bCalcolata = 1;
        fan->CALCOLATO = true;
        return fan;
    }
    const infoPannelliSezione *moduleOf(CBaseSect *s) const
    {
        for (const infoPannelliSezione &m : unit->m_moduli)
            if (m.sezioni.contains(s))
                return &m;
        return nullptr;
    }
    static QList<infoDwg> blocks(const infoPannelliSezione &M, const QString &name)
    {
        QList<infoDwg> r;
        for (const infoDwg &d : M.disegni)
            if (d.nome == name)
                r.append(d);
        return r;
    }
    static void option(const char *line)
    {
        ASSERT_TRUE(ReadConfigFile(QByteArray("[OPZIONI]\n") + line + "\n"));
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    QString m_savedMachines;
};

// The inspection door's records in the module: the door leaf in the plan view
// (one CAD group of eight lines), and, as DISEGNAMANCERNIERE asks, the hinge
// and handle blocks of the plan view (1), of the side view (2) or of both (3);
// none with 0, the leaf staying.
TEST_F(CasingHooksTest, TheInspectionDoorLeavesItsLeafHingeAndHandleRecords)
{
    struct Case {
        const char *line;
        bool plan, side;
    };
    for (const Case &c : {Case{"DISEGNAMANCERNIERE=0", false, false}, Case{"DISEGNAMANCERNIERE=1", true, false},
                          Case{"DISEGNAMANCERNIERE=2", false, true}, Case{"DISEGNAMANCERNIERE=3", true, true}}) {
        SCOPED_TRACE(c.line);
        option(c.line);
        sizeUnit();
        CIspezione *inspection = add<CIspezione>(26);
        plenum(600);
        renumber();
        inspection->CalcLunghezza(unit->IDMacchina);
        unit->CalcPannelli(true);
        // The production drawing's pass over the modules.
        unit->BuildModuleCadObjects();
        const infoPannelliSezione *M = moduleOf(inspection);
        ASSERT_NE(M, nullptr);
        // The leaf: eight plan-view lines of one group, on the section's position.
        QList<int> groups;
        int lines = 0;
        for (const infoOggettiCad &o : M->oggettiCad) {
            if (o.vista == 4 && o.tipo == 1 && o.posSezione == inspection->m_nPosizione
                && o.layer == inspection->GetHingeLayer(*std::make_unique<QString>())) {
                ++lines;
                if (!groups.contains(o.identificativo))
                    groups.append(o.identificativo);
            }
        }
        EXPECT_GE(lines, 8);
        EXPECT_GE(groups.size(), 1);
        const int K = unit->GetPanelThickness2x(-1) / 2;
        const QList<infoDwg> cern = blocks(*M, QStringLiteral("CERN"));
        const QList<infoDwg> man = blocks(*M, QStringLiteral("MAN%1").arg(K));
        EXPECT_EQ(cern.size(), c.plan ? 1 : 0);
        EXPECT_EQ(man.size(), c.plan ? 1 : 0);
        const QList<infoDwg> hinges = blocks(*M, QStringLiteral("CERNLAT"));
        EXPECT_EQ(hinges.size(), c.side ? inspection->m_nCerniere : 0);
        if (c.side && inspection->m_nCerniere == 2) {
            // The first at V + P + offset, the second at V + P + H - offset.
            const double V = inspection->GetVerticalShift(), P = unit->GetProfileOffset();
            const double off = inspection->GetHandleOffset(), H = inspection->m_dAltPorta;
            EXPECT_DOUBLE_EQ(hinges.at(0).y, V + P + off);
            EXPECT_DOUBLE_EQ(hinges.at(1).y, V + P + H - off);
            EXPECT_EQ(hinges.at(0).v12, unit->latoispezione == 1 ? 1 : 3);
        }
        for (const infoDwg &d : M->disegni) {
            EXPECT_EQ(d.posSezione, inspection->m_nPosizione) << d.nome.toStdString();
            EXPECT_EQ(d.codice1, 2);
        }
        // The hinge edge decided at the first drawing sticks.
        EXPECT_NE(inspection->m_nTipoPorta, -1);
    }
}

// The door panel splits of a section by its length: 110 mm gives 55, 120 mm
// gives 10 (the half less 50 over 110 mm).
TEST_F(CasingHooksTest, PanelSplitOfShortSections)
{
    sizeUnit();
    for (const auto &[length, split] : {std::pair{110, 55.0}, std::pair{120, 10.0}, std::pair{600, 250.0}}) {
        CPlenum *p = plenum(length);
        renumber();
        EXPECT_EQ(p->GetLunghezza(), length);
        EXPECT_DOUBLE_EQ(p->GetPanelSplit(), split) << length;
    }
}

// The supply fan at the end of a unit: its outlet on the downstream end wall,
// framed by two vertical strips, and the outlet cut out of the panel between
// them (or that panel left open when it is the outlet's size); its door a door
// panel on the inspection side.
TEST_F(CasingHooksTest, TheFanOutletIsCutOutOfItsEndWallAndItsDoorIsADoorPanel)
{
    sizeUnit();
    // The fan the selection page applies: a NICOTRA FR 501 (500 mm wheel).
    CVentMandata *fan = appliedFan(500);
    ASSERT_TRUE(fan->IsCalcolata()) << fan->SELPOS << " " << fan->DATIMOTORE.IDMOTORE << " " << fan->CALCOLATO << " "
                                    << int(fan->m_bCalcolata);
    ASSERT_EQ(fan->LBOCCA, 520);
    ASSERT_EQ(fan->ABOCCA, 420);
    unit->CalcPannelli(true);
    const infoPannelliSezione *M = moduleOf(fan);
    ASSERT_NE(M, nullptr);
    const CVentMandata::OutletWalls ow = fan->FindOutletWalls();
    EXPECT_EQ(ow.wall, fan->GetOutletSide());
    const infoPareteSezione &W = M->pareti.at(ow.wall);
    // The opening: an empty panel of its size, or a cut-out of its size.
    int open = 0, cuts = 0;
    for (const svilPann &p : W.pannelli) {
        if (pann::bEmpty(p))
            ++open;
        for (const lavPann &l : p.lavorazioni) {
            if (l.id == 2 && l.tipo == 2 && l.v6 == int(fan->LBOCCA) && l.v7 == int(fan->ABOCCA)) {
                ++cuts;
                EXPECT_GE(l.d3, 0);
                EXPECT_GE(l.d4, 0);
                EXPECT_LE(l.d3 + l.v6, pann::lucex(p));
                EXPECT_LE(l.d4 + l.v7, pann::lucey(p));
            }
        }
    }
    EXPECT_EQ(open + cuts, 1) << "open " << open << " cuts " << cuts;
    // The sample's 150 mm strips: the outlet panel is 520 + 2 x 150 = 820,
    // rounded up to 830 mm, and holds the cut-out.
    EXPECT_DOUBLE_EQ(fan->m_dPannelloBocca, 830.0);
    if (cuts == 1) {
        for (const svilPann &p : W.pannelli)
            if (!p.lavorazioni.isEmpty())
                EXPECT_DOUBLE_EQ(pann::lucex(p), 830.0);
    }
    EXPECT_TRUE(fan->ISFOROPANN);
    // The fan is an inspection section: its door is a door panel.
    int doors = 0;
    for (const infoPareteSezione &wall : M->pareti)
        for (const svilPann &p : wall.pannelli)
            if (pann::bDoor(p) != 0)
                ++doors;
    EXPECT_GE(doors, 1);
    EXPECT_TRUE(fan->IsIspezione(1));
}

// The outlet wall's panel of exactly the opening's size (the outlet plus the
// omega clearance on both sides, by the outlet's width) is left open and gets
// no cut-out; one a millimetre larger keeps its panel and gets the cut-out.
TEST_F(CasingHooksTest, APanelOfTheOpeningsSizeIsLeftOpenALargerOneIsCut)
{
    sizeUnit();
    CVentMandata *fan = appliedFan(500);
    unit->CalcPannelli(true);
    const infoPannelliSezione *M = moduleOf(fan);
    ASSERT_NE(M, nullptr);
    const int wall = fan->FindOutletWalls().wall;
    ASSERT_EQ(fan->GetOutletDivisionKind(), 0);
    const double x = GetOptionValue(QStringLiteral("DISPOMEGABOCCAVENTX"));
    ASSERT_EQ(x, 50);
    // Where the cut-out goes on the wall.
    const double left = x + fan->POSXBOCCA + unit->GetProfileExtraHeight();
    const double bottom = fan->POSYBOCCA - fan->ABOCCA - unit->GetProfileOffset();
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        infoPannelliSezione R = *M;
        svilPann p;
        pann::posx(p) = left;
        pann::posy(p) = bottom;
        pann::lucex(p) = fan->ABOCCA + 2 * x + extra; // 420 + 100 (+ 1)
        pann::lucey(p) = fan->LBOCCA;                  // 520
        R.pareti[wall].pannelli = {p};
        fan->CalcGeometry(R);
        const svilPann &after = R.pareti[wall].pannelli.first();
        EXPECT_EQ(pann::bEmpty(after), extra == 0);
        EXPECT_EQ(after.lavorazioni.size(), extra == 0 ? 0 : 1);
        if (extra == 1 && after.lavorazioni.size() == 1) {
            EXPECT_EQ(after.lavorazioni.first().v6, 520);
            EXPECT_EQ(after.lavorazioni.first().v7, 420);
            EXPECT_DOUBLE_EQ(after.lavorazioni.first().d3, 0);
            EXPECT_DOUBLE_EQ(after.lavorazioni.first().d4, 0);
        }
    }
}

// A fan wall of four 400 mm fans in a square section of 1050 mm (four in a
// row do not fit, two by two do) cuts one outlet per fan out of its end
// wall's panel, each centred on its fan's place in the wall's grid.
TEST_F(CasingHooksTest, AFanWallOfTwoByTwoCutsFourOutlets)
{
    sizeUnit();
    unit->Altezza = unit->ALTEZZA2 = 1050;   // a square section
    CVentMandata *fan = appliedFan(400);
    fan->NVENTPARETE = fan->NVENTWALL = 4;
    int rows = 0, cols = 0;
    ASSERT_TRUE(fan->GetFanWallGrid(rows, cols));
    ASSERT_EQ(rows * cols, 4);
    ASSERT_EQ(rows, 2);
    unit->CalcPannelli(true);
    const infoPannelliSezione *M = moduleOf(fan);
    ASSERT_NE(M, nullptr);
    const int wall = fan->FindOutletWalls().wall;
    ASSERT_GE(wall, 0);
    infoPannelliSezione R = *M;
    svilPann p;
    pann::lucex(p) = unit->GetBaseSect(fan->m_nPosizione);
    pann::lucey(p) = unit->GetAltezzaSect(fan->m_nPosizione);
    R.pareti[wall].pannelli = {p};
    fan->CalcGeometry(R);
    const svilPann &after = R.pareti[wall].pannelli.first();
    EXPECT_FALSE(pann::bEmpty(after));
    QList<double> across, up;
    fan->GetFanWallCentres(across, false);
    fan->GetFanWallCentres(up, true);
    const double e = unit->GetProfileExtraHeight();
    QList<QPointF> expected, cut;
    for (double y : up)
        for (double x : across)
            expected.append(QPointF(std::trunc(x - fan->LBOCCA / 2 - e), std::trunc(y - fan->ABOCCA / 2 - e)));
    for (const lavPann &l : after.lavorazioni) {
        EXPECT_EQ(l.v6, int(fan->LBOCCA));
        EXPECT_EQ(l.v7, int(fan->ABOCCA));
        cut.append(QPointF(l.d3, l.d4));
    }
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(cut, expected);
}

// The outlet's profile snaps of the compact arrangement and the fan-wall
// centres: 125 mm goes to 150, 124 to 100; a 2 x 2 fan wall has its centres
// one pitch apart from half a pitch past the panel.
TEST_F(CasingHooksTest, CompactSnapAndFanWallCentres)
{
    for (const auto &[v, s] : {std::pair{125.0, 150.0}, std::pair{124.0, 100.0}, std::pair{175.0, 200.0},
                               std::pair{0.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(CVentMandata::SnapTo50(v), s) << v;
    }
    sizeUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    QList<double> centres{1, 2, 3};
    fan->GetFanWallCentres(centres, false);
    EXPECT_TRUE(centres.isEmpty()) << "a single fan has no grid";
    fan->NVENTPARETE = 4;
    fan->NVENTWALL = 4;
    int rows = 0, cols = 0;
    ASSERT_TRUE(fan->GetFanWallGrid(rows, cols));
    fan->GetFanWallCentres(centres, false);
    ASSERT_EQ(centres.size(), cols);
    const double K = std::trunc(unit->GetPanelThickness2x(-1) / 2.0);
    const double pitch = double(unit->GetBaseSect(fan->m_nPosizione)) / cols;
    for (int i = 0; i < cols; ++i)
        EXPECT_DOUBLE_EQ(centres.at(i), K + pitch / 2 + i * pitch);
    fan->GetFanWallCentres(centres, true);
    EXPECT_EQ(centres.size(), rows);
}

// The plug fan's inlet clearance: 0 for other fans; the wheel radius less the
// neighbour's inspection length, never below 0.
TEST_F(CasingHooksTest, PlugFanInletClearanceIsNeverNegative)
{
    sizeUnit();
    plenum(600);
    auto *fan = add<CVentMandata>(21);
    renumber();
    EXPECT_DOUBLE_EQ(fan->GetPlugFanInletLength(), 0.0);
    fan->TIPOPALE = 3;
    fan->DATIVENT.DIAM = 600;
    fan->RAGGIOVENT = 300;
    const double clearance = fan->GetPlugFanInletLength();
    EXPECT_GE(clearance, 0.0);
    EXPECT_LE(clearance, 300.0);
}

// ============================================================================
// the plate exchanger of the stacked template: the recovery words
// ============================================================================

constexpr int kBrenvikOffer = 4;
constexpr int kBrenvikUnit = 20;

struct RecoveryWordsTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("template"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        m_savedMachines = COffer::s_machinesConnection;
        COffer::s_machinesConnection = g_dsMacchine.connectionName();
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        ASSERT_TRUE(qv::LoadOfferta(m_unit, m_stored, m_db, kBrenvikOffer, kBrenvikUnit, m_env));
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = m_unit.CreateSezione(row.IDSezione);
            if (!s)
                continue;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(m_unit.IDMacchina);
            ASSERT_TRUE(s->LoadFromDB(m_db, m_unit.IDOfferRighe, row.IDSezOfferta)) << row.IDSezione;
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                plate = p;
        }
        m_unit.RenumSection(false);
        ASSERT_NE(plate, nullptr);
        for (CBaseSect *d : {plate->damper1(), plate->damper2(), plate->damper3()}) {
            auto grid = std::make_unique<qv::SectionGridLogic>();
            grid->m_pSection = d;
            grid->LoadAccessori(true);
            static_cast<CSerrandeSect *>(d)->m_pGrid = grid.get();
            m_grids.push_back(std::move(grid));
        }
        // The section calculated through the engine, as Calculate does it.
        ASSERT_TRUE(plate->PrepareCalculation());
        SRecuResult r;
        ASSERT_EQ(plate->RunEngine(r), CRecupStaticoSect::EngineStatus::Ok)
            << qv::TessarinBridge::LastError().toStdString();
        plate->AddFanEffects(r);
        plate->ApplyResult(r, 0);
        plate->MakeSummerCheck();
        ASSERT_TRUE(plate->IsCalcolata());
    }
    void TearDown() override
    {
        for (CBaseSect *d : {plate->damper1(), plate->damper2(), plate->damper3()})
            static_cast<CSerrandeSect *>(d)->m_pGrid = nullptr;
        COffer::s_machinesConnection = m_savedMachines;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }
    double word(const char *name) { return plate->GetParametro(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    QString m_savedMachines;
    qv::UnitEnvironment m_env;
    qv::StoredUnit m_stored;
    COffer m_unit;
    CRecupStaticoSect *plate = nullptr;
    std::vector<std::unique_ptr<qv::SectionGridLogic>> m_grids;
    qv::MessageBoxRecorder m_boxes;
};

// The dampers' words answer the damper sections' sizes, in any case of
// letters; the prefixed accessory words are the dampers' own ACC words.
TEST_F(RecoveryWordsTest, DamperWordsAnswerTheModulesDampers)
{
    CBaseSect *d1 = plate->damper1(), *d2 = plate->damper2(), *d3 = plate->damper3();
    ASSERT_GT(d1->m_serranda.dimH, 0);
    EXPECT_DOUBLE_EQ(word("HSERR1"), d1->m_serranda.dimH);
    EXPECT_DOUBLE_EQ(word("hserr1"), d1->m_serranda.dimH);
    EXPECT_DOUBLE_EQ(word("BSERR1"), d1->m_serranda.dimB);
    EXPECT_DOUBLE_EQ(word("NSERR1"), d1->m_serranda.numSerrande);
    EXPECT_DOUBLE_EQ(word("HSERR3"), d3->m_serranda.dimH);
    EXPECT_DOUBLE_EQ(word("BSERR3"), d3->m_serranda.dimB);
    EXPECT_DOUBLE_EQ(word("CONLAMIERA1"), d1->m_serranda.conLamiera);
    // ACCE12 is damper 1's ACC12, ACCR121 damper 2's ACC121, ACCX52 damper 3's ACC52.
    EXPECT_DOUBLE_EQ(word("ACCE12"), d1->GetParametro(QStringLiteral("ACC12")));
    EXPECT_DOUBLE_EQ(word("ACCE12"), d1->GetValAccessorio(12));
    EXPECT_DOUBLE_EQ(word("ACCR121"), d2->GetValAccessorio(121));
    EXPECT_DOUBLE_EQ(word("ACCX52"), d3->GetValAccessorio(52));
    const bool middle = d2->GetValAccessorio(121) != 316;
    EXPECT_DOUBLE_EQ(word("HSERR2"), middle ? d2->m_serranda.dimH : 0.0);
    EXPECT_DOUBLE_EQ(word("ALTSERRRIC"), middle ? d2->m_serranda.dimH : 0.0);
    // The section's own formulas evaluate over the words.
    EXPECT_DOUBLE_EQ(plate->EvalFormula(QStringLiteral("@HSERR1@+@BSERR3@*2")),
                     d1->m_serranda.dimH + 2 * d3->m_serranda.dimB);
    // Without a sheet-metal part being computed, its damper words are 0.
    plate->m_nLamieraCorrente = -1;
    for (const char *w : {"NSERR_COMM", "LSERR_COMM", "NGIUNTO_COMM", "NGRIGLIA_COMM", "SERR_COMM_MANUALE"})
        EXPECT_DOUBLE_EQ(word(w), 0.0) << w;
}

// A damper without vertical positions answers 0 for its position and size
// words instead of reading past its list.
TEST_F(RecoveryWordsTest, ADamperWithoutPositionsAnswersZero)
{
    CBaseSect *d1 = plate->damper1();
    d1->m_serranda.posY.clear();
    d1->m_serranda.dimY.clear();
    EXPECT_DOUBLE_EQ(word("POSYSERR1"), 0.0);
    EXPECT_DOUBLE_EQ(word("DIMYSERR1"), 0.0);
    EXPECT_DOUBLE_EQ(plate->EvalFormula(QStringLiteral("@POSYSERR1@+@DIMYSERR1@+1")), 1.0);
}

// The plate's own words from the engine's pack: diagonal, side, lengths, the
// filter rails' holes and pitch, the closure beside the packs, the tray sheet.
TEST_F(RecoveryWordsTest, PlateWordsFollowTheEnginesPack)
{
    const SRecuResult &r = plate->result;
    ASSERT_GT(r.height, 0);
    EXPECT_DOUBLE_EQ(word("DIAGREC"), std::round(r.height * 1.4142));
    EXPECT_DOUBLE_EQ(word("DIAGRECROUND"), word("DIAGREC"));
    EXPECT_NEAR(plate->GetDiagonale(1), r.height * 1.4142, 1e-9);
    EXPECT_DOUBLE_EQ(word("LATOREC"), r.height);
    EXPECT_DOUBLE_EQ(word("LUNGREC"), r.length);
    EXPECT_DOUBLE_EQ(word("LUNGRECTOT"), double(r.quantity) * r.length);
    EXPECT_DOUBLE_EQ(word("NPEZZIREC"), r.quantity);
    EXPECT_GE(word("LUNGSERR"), 200.0);
    EXPECT_GE(word("LUNGSERR"), int(word("DIAGREC") + 220));
    // The rail's width is the sheet-metal part's (none is being computed here).
    const double rail = word("BASELAMINT");
    const double holes = word("FORIFILTRO");
    EXPECT_DOUBLE_EQ(holes, CRecuperatoreSect::RailHoles(int(rail)));
    EXPECT_DOUBLE_EQ(word("PASSOFILTRO"), (rail - 40) / (int(holes) - 1));
    const double gap = m_unit.GetBaseSect(plate->m_nPosizione) - double(r.quantity) * r.length - 5;
    EXPECT_DOUBLE_EQ(word("CONDSPESSCHIUS"), gap);
    EXPECT_DOUBLE_EQ(word("SPESSCHIUSURA"), CRecuperatoreSect::ClosureThickness(gap));
    EXPECT_DOUBLE_EQ(word("SPESSBASIN"), word("LENBAC") * word("ALTBAC") > 490000 ? 1.5 : 0.6);
    EXPECT_DOUBLE_EQ(word("ANGOLOCUFFIA"), 1.1344640137962805);
    EXPECT_DOUBLE_EQ(word("COSTRUTTOREREC"), plate->MARCA);
    // The stacked unit's plate: its net width is the base answer, not the
    // side-by-side sum.
    ASSERT_FALSE(m_unit.FIANCO);
    EXPECT_EQ(plate->GetNetBase(), m_unit.GetNetBaseAt(plate->m_nPosizione));
    EXPECT_FALSE(plate->IsLongerThanPanel(0));
}

// CONDVERT: 1 for a stacked unit (the return branch on the supply branch),
// or for a unit with sections on top where no supply section stands before
// the plate on either level; else 0.
TEST_F(RecoveryWordsTest, CondVertAnswersAPlateWithNoSupplySectionBeforeItOnEitherLevel)
{
    ASSERT_FALSE(m_unit.Verticale);
    EXPECT_DOUBLE_EQ(word("CONDVERT"), 0.0);   // one level
    // The sections after the plate on the upper level; the supply filters
    // still stand before it on the lower one.
    const int at = int(m_unit.Sezioni().indexOf(plate));
    ASSERT_GT(at, 0);
    for (int i = at + 1; i < m_unit.GetNumSezioni(); ++i)
        m_unit.GetSezione(i)->m_bSopra = 1;
    m_unit.RenumSection(false);
    ASSERT_TRUE(m_unit.m_bLivelloSuperiore);
    ASSERT_EQ(m_unit.MandataLowerStart, 0);
    EXPECT_DOUBLE_EQ(word("CONDVERT"), 0.0);
    // Nothing before the plate on either level.
    while (m_unit.GetSezione(0) != plate)
        ASSERT_TRUE(m_unit.DeleteSezione(0));
    m_unit.RenumSection(false);
    ASSERT_EQ(m_unit.PosRipresa, 0);
    ASSERT_EQ(m_unit.MandataTopStart, -1);
    ASSERT_EQ(m_unit.MandataLowerStart, -1);
    EXPECT_DOUBLE_EQ(word("CONDVERT"), 1.0);
    m_unit.Verticale = true;
    EXPECT_DOUBLE_EQ(word("CONDVERT"), 1.0);
}

// The outdoor-air damper of the stacked module opens its wall: the panel of
// its size left open, else its cut-out in the wall's panel; its size text is
// height by width. A damper without positions, or a module without walls,
// opens nothing. (The plate's module geometry that calls this is not built:
// the module record holds the panels the casing would give the wall.)
TEST_F(RecoveryWordsTest, TheStackedModulesDamperOpensItsWall)
{
    CBaseSect *d1 = plate->damper1();
    // The module's dimension check sizes its dampers.
    plate->CheckDimensioni(0);
    const int h = int(d1->m_serranda.dimH), w = int(d1->m_serranda.dimB);
    ASSERT_GT(h * w, 0) << h << " x " << w;
    const int wall = d1->GetValAccessorio(226) == 640 ? 4 : 0;
    const auto panel = [](double x, double y, double sx, double sy) {
        svilPann p;
        pann::posx(p) = x;
        pann::posy(p) = y;
        pann::lucex(p) = sx;
        pann::lucey(p) = sy;
        return p;
    };
    // A panel of the damper's size is left open.
    infoPannelliSezione M;
    M.pareti[wall].pannelli = {panel(0, 0, 400, 300), panel(400, 0, w, h)};
    plate->AddDamperOpeningStacked(M, 1);
    EXPECT_EQ(d1->m_serranda.misura, QStringLiteral("%1x%2").arg(h).arg(w));
    EXPECT_FALSE(pann::bEmpty(M.pareti[wall].pannelli[0]));
    EXPECT_TRUE(pann::bEmpty(M.pareti[wall].pannelli[1]));
    // On the end wall without such a panel the damper is cut out of the wall's panel.
    if (wall == 0 && !m_unit.m_bLivelloSuperiore) {
        infoPannelliSezione N;
        N.pareti[0].pannelli = {panel(0, 0, w + 500, h + 500)};
        plate->AddDamperOpeningStacked(N, 1);
        ASSERT_EQ(N.pareti[0].pannelli[0].lavorazioni.size(), 1);
        const lavPann &cut = N.pareti[0].pannelli[0].lavorazioni.first();
        EXPECT_EQ(cut.id, 2);
        EXPECT_EQ(cut.v6, w);
        EXPECT_EQ(cut.v7, h);
        EXPECT_DOUBLE_EQ(cut.d3, d1->m_serranda.posX.first());
    }
    // Without positions: nothing opens, nothing breaks.
    infoPannelliSezione K;
    K.pareti[wall].pannelli = {panel(0, 0, w, h)};
    d1->m_serranda.posY.clear();
    plate->AddDamperOpeningStacked(K, 1);
    EXPECT_FALSE(pann::bEmpty(K.pareti[wall].pannelli[0]));
    // A module without walls: nothing to open.
    infoPannelliSezione bare;
    bare.pareti.clear();
    plate->AddDamperOpeningStacked(bare, 3);
}

// The rails' holes, the pitch and the closure, by the width.
TEST(RecoveryRailsTest, HolesPitchAndClosureByWidth)
{
    for (const auto &[w, n] : {std::pair{1300, 2.0}, std::pair{1301, 3.0}, std::pair{3001, 4.0}, std::pair{4000, 4.0},
                               std::pair{4001, 5.0}, std::pair{9000, -1.0}}) {
        EXPECT_DOUBLE_EQ(CRecuperatoreSect::RailHoles(w), n) << w;
    }
    EXPECT_DOUBLE_EQ((2000 - 40) / (CRecuperatoreSect::RailHoles(2000) - 1), 980.0);
    EXPECT_DOUBLE_EQ(CRecuperatoreSect::ClosureThickness(200), 200.0);
    EXPECT_DOUBLE_EQ(CRecuperatoreSect::ClosureThickness(201), 100.5);
}

} // namespace
