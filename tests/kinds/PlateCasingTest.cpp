// The plate exchanger's module in the casing, on the Brenvik M supply and
// extract template (template offer "TMP4", row 20, size 7) loaded as the
// program loads it, its plate calculated through the engine bridge:
// - which parts of a module the plate takes, and what it leaves as it was
//   before it is calculated;
// - a damper's opening on its wall: a panel of its size left open, else its
//   cut-out where enough material stays around it; a damper without
//   positions or a module without the wall opens nothing and breaks nothing;
// - the production drawing's records: posts, pack, supports and plate edges,
//   two passes for packs in series.

#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/TessarinBridge.h"
#include "support/Recording3D.h"

#include <QSqlDatabase>
#include <tuple>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <memory>

using namespace kindstest;

namespace {

constexpr int kBrenvikOffer = 4;
constexpr int kBrenvikUnit = 20;

struct PlateCasingTest : KindsTest {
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
    }
    // The plate calculated through the engine, as Calculate does it, and its
    // dampers sized by the module's dimension check.
    void calculate()
    {
        ASSERT_TRUE(plate->PrepareCalculation());
        SRecuResult r;
        ASSERT_EQ(plate->RunEngine(r), CRecupStaticoSect::EngineStatus::Ok)
            << qv::TessarinBridge::LastError().toStdString();
        plate->AddFanEffects(r);
        plate->ApplyResult(r, 0);
        plate->MakeSummerCheck();
        ASSERT_TRUE(plate->IsCalcolata());
        plate->CheckDimensioni(0);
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
    // A module part as the unit's division opens it for the plate.
    infoPannelliSezione part(int k)
    {
        infoPannelliSezione M;
        M.pezzo = k;
        M.sezioni.append(plate);
        return M;
    }
    static svilPann panel(double x, double y, double sx, double sy)
    {
        svilPann p;
        pann::posx(p) = x;
        pann::posy(p) = y;
        pann::lucex(p) = sx;
        pann::lucey(p) = sy;
        return p;
    }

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

// Before it is calculated the plate adds nothing to its module and opens nothing.
TEST_F(PlateCasingTest, AnUncalculatedPlateLeavesItsModuleAsItWas)
{
    // A plate added to the unit, as the section list adds one: not calculated.
    auto *fresh = dynamic_cast<CRecupStaticoSect *>(m_unit.CreateSezione(22));
    ASSERT_NE(fresh, nullptr);
    ASSERT_FALSE(fresh->IsCalcolata());
    infoPannelliSezione M = part(1);
    M.inUso = 1;
    M.pareti[0].pannelli = {panel(0, 0, 500, 400)};
    fresh->LoadParti(M);
    fresh->CalcGeometry(M);
    EXPECT_EQ(M.inUso, 1);
    EXPECT_DOUBLE_EQ(M.lunghezza, 0.0);
    for (const infoPareteSezione &w : M.pareti)
        EXPECT_TRUE(w.isEmpty());
    EXPECT_FALSE(pann::bEmpty(M.pareti[0].pannelli[0]));
    EXPECT_TRUE(M.pareti[0].pannelli[0].lavorazioni.isEmpty());
}

// Which parts of a module the calculated plate takes: the first always, the
// later ones only as long and tall as its module asks.
TEST_F(PlateCasingTest, ThePlateTakesThePartsItsSizeAsksFor)
{
    calculate();
    const double L = plate->GetLunghezza(), H = plate->GetAltezza();
    const double alt = m_unit.m_altMonoblocco;
    ASSERT_FALSE(m_unit.FIANCO);
    ASSERT_EQ(m_unit.m_tipoCostruzione, 0);
    const bool split = GetTipoDivisioneRec() == 1;
    for (int k = 0; k < 4; ++k) {
        infoPannelliSezione M = part(k);
        M.inUso = 7;
        plate->LoadParti(M);
        bool taken = true;
        if (k == 1)
            taken = L > 2400 || alt < H || split;
        if (k >= 2)
            taken = L > 2400 && plate->GetMaxProfMacchina() < m_unit.GetOuterBaseAt(99);
        EXPECT_EQ(M.inUso, taken ? 1 : 0) << "part " << k;
    }
    // The first part keeps the pack's height and its excess over the branch.
    EXPECT_DOUBLE_EQ(plate->recHeight, H);
    EXPECT_DOUBLE_EQ(plate->recOffsetY, H - m_unit.GetNetAltezzaAt(plate->m_nPosizione));
    // The built-in filter follows accessory 204.
    EXPECT_EQ(plate->filterBuiltIn != 0, plate->GetValAccessorio(204) == 552);
}

// The outdoor-air damper on the module's front wall: a panel of its size is
// left open; without one the damper is cut out of the wall's panel when
// DIFFMINSERRANDA of material stays beyond it on both axes, else not at all.
// The module records here hold the panels the casing would give the wall.
TEST_F(PlateCasingTest, TheFrontDamperOpensItsPanelOrIsCutOut)
{
    calculate();
    CBaseSect *d1 = plate->damper1();
    ASSERT_EQ(d1->GetValAccessorio(226), 639);
    infoSerranda &s = d1->m_serranda;
    const double w = std::trunc(s.dimB), h = std::trunc(s.dimH);
    ASSERT_GT(w * h, 0);
    ASSERT_FALSE(s.posX.isEmpty());
    const double gap = GetOptionValue(QStringLiteral("DIFFMINSERRANDA"));
    // A panel of exactly the opening's size, either way round.
    for (bool turned : {false, true}) {
        infoPannelliSezione M = part(0);
        M.pareti[0].pannelli = {panel(0, 0, 300, 300), turned ? panel(300, 0, h, w) : panel(300, 0, w, h)};
        plate->AddDamperOpening(M, false);
        EXPECT_FALSE(pann::bEmpty(M.pareti[0].pannelli[0]));
        EXPECT_TRUE(pann::bEmpty(M.pareti[0].pannelli[1])) << turned;
        EXPECT_TRUE(M.pareti[0].pannelli[1].lavorazioni.isEmpty());
        EXPECT_EQ(s.misura, QStringLiteral("%1x%2").arg(h).arg(w));
    }
    // One millimetre larger: the panel stays; it gets the cut-out when the
    // wall area around the damper (its extent as the damper sizing left it)
    // leaves DIFFMINSERRANDA of material on both axes.
    const double x0 = s.posX.first(), y0 = s.posY.first();
    ASSERT_FALSE(s.dimX.isEmpty());
    ASSERT_FALSE(s.dimY.isEmpty());
    const bool room = s.dimX.first() - w - x0 >= gap && s.dimY.first() - h - y0 >= gap;
    infoPannelliSezione M = part(0);
    M.pareti[0].pannelli = {panel(0, 0, w + 1, h)};
    plate->AddDamperOpening(M, false);
    const svilPann &p = M.pareti[0].pannelli[0];
    EXPECT_FALSE(pann::bEmpty(p));
    ASSERT_EQ(p.lavorazioni.size(), room ? 1 : 0) << s.dimX.first() << " x " << s.dimY.first();
    if (room) {
        EXPECT_EQ(p.lavorazioni[0].id, 2);
        EXPECT_EQ(p.lavorazioni[0].v6, int(w));
        EXPECT_EQ(p.lavorazioni[0].v7, int(h));
        EXPECT_DOUBLE_EQ(p.lavorazioni[0].d3, x0);
        EXPECT_DOUBLE_EQ(p.lavorazioni[0].d4, y0);
    }
}

// A damper whose position list is empty, or a module without the wall, opens
// nothing: no read past the list, no crash.
TEST_F(PlateCasingTest, ADamperWithoutPositionsOrAModuleWithoutWallsOpensNothing)
{
    calculate();
    CBaseSect *d1 = plate->damper1();
    const double w = std::trunc(d1->m_serranda.dimB), h = std::trunc(d1->m_serranda.dimH);
    infoPannelliSezione M = part(0);
    M.pareti[0].pannelli = {panel(0, 0, w + 500, h + 500)};
    d1->m_serranda.posX.clear();
    d1->m_serranda.posY.clear();
    plate->AddDamperOpening(M, false);
    EXPECT_FALSE(pann::bEmpty(M.pareti[0].pannelli[0]));
    EXPECT_TRUE(M.pareti[0].pannelli[0].lavorazioni.isEmpty());
    // The whole module geometry and the profiles run on it as well.
    plate->LoadParti(M);
    plate->CalcGeometry(M);
    infoPannelliSezione bare = part(0);
    bare.pareti.clear();
    plate->AddDamperOpening(bare, false);
    plate->AddDamperOpening(bare, true);
    plate->LoadParti(bare);
    plate->CalcGeometry(bare);
    plate->CalcFlangeConn(bare);
    SUCCEED();
}

// The production drawing of the plate's first part: the two posts, the pack
// as a turned square of the engine's side, the lower support; in the side
// view one plate edge per pack. Packs in series draw all of it twice.
TEST_F(PlateCasingTest, TheDrawingRecordsOfThePack)
{
    calculate();
    const auto count = [](const infoPannelliSezione &M, int kind, int view) {
        int n = 0;
        for (const infoOggettiCad &o : M.oggettiCad)
            n += o.tipo == kind && o.vista == view ? 1 : 0;
        return n;
    };
    infoPannelliSezione M = part(0);
    plate->LoadParti(M);
    plate->CalcFlangeConn(M);
    const int view = m_unit.FIANCO ? 4 : 1;
    ASSERT_EQ(count(M, 8, view), 1);
    infoOggettiCad pack;
    for (const infoOggettiCad &o : M.oggettiCad)
        if (o.tipo == 8)
            pack = o;
    const double k = plate->result.height * 0.7071;
    EXPECT_DOUBLE_EQ(pack.valoreC, plate->result.height);
    EXPECT_NEAR(pack.x2 - pack.x1, k, 1e-9);
    EXPECT_NEAR(pack.y1 - pack.y2, k, 1e-9);
    // The pack's centre line is where the casing words put it.
    EXPECT_DOUBLE_EQ(pack.x2, plate->GetPosXRecuperatore(&M) + plate->m_dCadOffsetX - 20);
    // The pack's side is dimensioned along it, and its height by a vertical
    // dimension line 100 mm before its centre line, up to its top corner.
    ASSERT_EQ(count(M, 12, view), 1);
    for (const infoOggettiCad &o : M.oggettiCad) {
        if (o.tipo == 12) {
            EXPECT_EQ(std::tuple(o.x1, o.y1, o.x2, o.y2), std::tuple(pack.x1, pack.y1, pack.x2, pack.y2));
            EXPECT_EQ(o.layer, QStringLiteral("QUOTEESECUTIVO"));
            EXPECT_TRUE(o.testo13.isEmpty());
        }
    }
    int heightLines = 0;
    for (const infoOggettiCad &o : M.oggettiCad)
        heightLines += o.tipo == 6 && o.vista == view && o.x1 == pack.x2 - 100 && o.x2 == o.x1 && o.y2 == pack.y1 ? 1 : 0;
    EXPECT_EQ(heightLines, 1);
    // Posts, chamfers and supports are lines of the front view.
    EXPECT_GE(count(M, 1, view), 4 + 4 + 2 + 4 + 2 + 4);
    const int edges = count(M, 2, m_unit.FIANCO ? 1 : 4);
    EXPECT_GE(edges, 2);
    // The later parts draw nothing of the pack.
    for (int k2 : {2, 3}) {
        infoPannelliSezione later = part(k2);
        plate->CalcFlangeConn(later);
        EXPECT_EQ(count(later, 8, view), 0) << k2;
    }
}

// The pack's diagonal: rounded to whole millimetres, or turned (unrounded);
// the sample makers give no pack dimensions of their own.
TEST_F(PlateCasingTest, DiagonalTurnedAndNot)
{
    calculate();
    const double side = plate->result.height;
    EXPECT_DOUBLE_EQ(plate->GetDiagonale(0), std::round(side * 1.4142));
    EXPECT_DOUBLE_EQ(plate->GetDiagonale(1), 2 * 0.7071 * side);
    EXPECT_DOUBLE_EQ(plate->GetAltezzaTotale(0), plate->GetDiagonale(0));
    EXPECT_FALSE(plate->HasMakerDimensions());
    EXPECT_DOUBLE_EQ(plate->GetCasingFrame(), 0.0);
    EXPECT_DOUBLE_EQ(plate->GetLatoRecOriz(), 0.0);
    // The bypass side: the stored plate keeps no choice, which is the first
    // place, as the default (lower right) is; the other choices give theirs.
    EXPECT_EQ(plate->GetValAccessorio(999), -1);
    EXPECT_EQ(plate->GetBypassPosition(), 0);
    for (const auto &[value, place] : {std::pair{995, 1}, std::pair{998, 2}, std::pair{996, 3}, std::pair{997, 0}}) {
        plate->SetValAccessorio(999, value);
        EXPECT_EQ(plate->GetBypassPosition(), place) << value;
    }
}

// The module's sheet-metal parts of a modular unit read the recovery words:
// the filter rails as long as the net width less 2 mm with FORIFILTRO holes
// PASSOFILTRO apart, the drip tray in the thickness SPESSBASIN gives, the
// closure beside the packs SPESSCHIUSURA wide, in two pieces over 200 mm.
TEST_F(PlateCasingTest, TheModulesSheetPartsReadTheRecoveryWords)
{
    calculate();
    ASSERT_EQ(m_unit.SERIEMAC, 1);
    // The parts as the section's sheet-metal price computes them.
    m_unit.CalcLamieratiSezione(plate, -1, true, QString(), nullptr);
    m_unit.CalcLamiera(plate, -1);
    const auto find = [this](const char *code) {
        for (int i = 0; i < plate->m_aLamiere.size(); ++i)
            if (plate->m_aLamiere.at(i).nome == QLatin1String(code))
                return i;
        return -1;
    };
    const int rail = find("RECGUIDAFILTRO"), tray = find("RECBACINELLA"), closure = find("RECCHIUSURA");
    ASSERT_GE(rail, 0);
    ASSERT_GE(tray, 0);
    ASSERT_GE(closure, 0);
    const auto word = [this](const char *n) { return plate->GetParametro(QString::fromLatin1(n)); };
    // Every part found its sheet: no box about missing sheet data.
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(rail).Valore(0), word("BASE") - 2);
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(rail).Pezzi(), 2.0);
    const double trayArea = plate->GetLenBacinella() * plate->GetAltBacinella();
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(tray).valore12, trayArea > 490000 ? 1.5 : 0.6);
    const double gap = word("CONDSPESSCHIUS");
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(closure).Valore(0), gap <= 200 ? gap : gap * 0.5);
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(closure).Pezzi(), gap > 200 ? 2.0 : 1.0);
    EXPECT_DOUBLE_EQ(plate->m_aLamiere.at(closure).Valore(1), plate->result.height);
    // The rail's holes, with the rail the part being computed.
    m_unit.CalcLamiera(plate, rail);
    const double holes = word("FORIFILTRO");
    ASSERT_GT(holes, 1);
    EXPECT_DOUBLE_EQ(word("BASELAMINT"), plate->m_aLamiere.at(rail).Valore(0));
    CQuotaLamiera part = plate->m_aLamiere.at(rail);
    m_unit.GetForiLamiera(plate, part, 0, 0, 0);
    EXPECT_EQ(part.size(), qsizetype(holes));
}

// The plate in the solid model of its module: the packs of the first part,
// side by side across the module from the middle, one per pack of the
// result; the module's dampers handed on in either part; nothing of its
// own with the components switched off; a part the casing division marks
// gets the dampers and no pack.
TEST_F(PlateCasingTest, TheSolidModelPlacesThePacksOfTheFirstPartAndTheModulesDampers)
{
    calculate();
    ASSERT_GT(plate->result.quantity, 0);
    m_unit.m_moduli = {part(0), part(1)};
    for (infoPannelliSezione &M : m_unit.m_moduli)
        M.larghezza = 1510;
    const auto run = [this](int module, bool components) {
        auto g = std::make_unique<qv::test::Recording3D>();
        for (int i = 0; i < 2; ++i)
            g->m_moduli.append(MyModule(0, 0, 0, 1000, 1000, 1570, 0, 0, 0, CModuleInfo::Defaults()));
        g->m_bComponenti = components;
        plate->GetAssemblyInfo(1000, QString(), module, 0, g.get());
        return g;
    };
    const auto count = [](const qv::test::Recording3D &g, const char *op) {
        return int(g.ops().count(QString::fromLatin1(op)));
    };
    const auto first = run(0, true);
    EXPECT_TRUE(first->messages.isEmpty()) << first->messages.join(QLatin1Char('|')).toStdString();
    const double L0 = plate->result.length, S0 = plate->result.height;
    double z = (1510 - plate->result.quantity * L0) / 2;
    int packs = 0;
    for (const qv::test::Recording3D::Call &c : first->calls) {
        if (c.op != QLatin1String("BuildPlateRecuperator"))
            continue;
        EXPECT_EQ(c.module, 0);
        EXPECT_EQ(c.values.value(QStringLiteral("LENREC")), L0);
        EXPECT_EQ(c.values.value(QStringLiteral("LATOREC")), S0);
        EXPECT_EQ(c.values.value(QStringLiteral("posizione")), 0.0);
        EXPECT_DOUBLE_EQ(c.values.value(QStringLiteral("Z")), z + packs * L0) << packs;
        ++packs;
    }
    EXPECT_EQ(packs, plate->result.quantity);
    const int dampers = count(*first, "BuildDamper");
    EXPECT_GT(dampers, 0) << first->ops().join(QLatin1Char(',')).toStdString();
    // The second part: no pack; its dampers when the plate is not one piece.
    const auto second = run(1, true);
    EXPECT_EQ(count(*second, "BuildPlateRecuperator"), 0);
    EXPECT_EQ(count(*second, "BuildDamper"), plate->GetMonoblocco() == 0 ? dampers : 0);
    // Components off: nothing of the plate's own.
    EXPECT_TRUE(run(0, false)->calls.isEmpty());
    // A part the division marks: the dampers, no pack.
    m_unit.m_moduli[0].flag59 = 1;
    const auto marked = run(0, true);
    EXPECT_EQ(count(*marked, "BuildPlateRecuperator"), 0);
    EXPECT_EQ(count(*marked, "BuildDamper"), dampers);
}

} // namespace
