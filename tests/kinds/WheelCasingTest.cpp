// The rotary wheel in the casing of its transport module, on real units:
// - a new Brenvik M unit of size 5 (plenum, wheel, plenum) whose wheel the
//   wheel page's calculation selected from the HEATEX selection library (or,
//   for the three-wheel case, from the RECUPERATOR program): the unit's panel
//   computation divides it into modules and asks the wheel for its parts, its
//   openings and doors; the production pass asks for its drawing records;
// - the Brenvik Duo template (offer "TMP3", unit row 15), side by side, as the
//   program loads it: the wheel's place in a side-by-side unit.

#include "KindsFixture.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "offer/PanelFields.h"
#include "offer/TechnicalCompartment.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectOmegaRows.h"
#include "sections/other/Plenum.h"
#include "sections/recovery/RecupRotativoCalc.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/WheelLibraries.h"
#include "support/Recording3D.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <memory>
#include <vector>

using namespace kindstest;

namespace {

// The RECUPERATOR program's object with its answer of the number of wheels
// replaced: the maker's program decides how many wheels a unit needs.
class WheelCountServer : public qv::RecuperatorServer {
public:
    WheelCountServer(std::unique_ptr<qv::RecuperatorServer> real, int count) : m_real(std::move(real)), m_count(count) {}
    void Put(int property, double value) override { m_real->Put(property, value); }
    double Get(int property) override
    {
        if (property == 0x6803009e || property == 0x68030100 || property == 0x68030101)
            return m_count;
        return m_real->Get(property);
    }
    QString GetText(int property) override { return m_real->GetText(property); }
    int Calculate() override { return m_real->Calculate(); }

private:
    std::unique_ptr<qv::RecuperatorServer> m_real;
    int m_count;
};

class WheelCasingTest : public KindsTest {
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
        if (wheel)
            for (CBaseSect *d : {wheel->damper1(), wheel->damper2(), wheel->damper3()})
                static_cast<CSerrandeSect *>(d)->m_pGrid = nullptr;
        qv::RecuperatorServer::SetFactory(nullptr);
        COffer::s_machinesConnection = m_savedMachines;
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        KindsTest::TearDown();
    }
    // A new Brenvik M unit of size 5 as the size page leaves it, with a
    // plenum, a wheel and a plenum.
    void wheelUnit()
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
        unit->Portata = 5000;
        unit->LoadCasingValues();
        unit->LoadCoeffUnit();
        auto *before = add<CPlenum>(16);
        wheel = add<CRecupRotativoSect>(23);
        auto *after = add<CPlenum>(16);
        renumber();
        for (CPlenum *p : {before, after}) {
            p->m_nLunghezzaForzata = 600;
            p->CalcLunghezza(unit->IDMacchina);
        }
        wheel->CalcLunghezza(unit->IDMacchina);
        // The damper tab's grids give the three dampers their accessories.
        for (CBaseSect *d : {wheel->damper1(), wheel->damper2(), wheel->damper3()}) {
            auto grid = std::make_unique<qv::SectionGridLogic>();
            grid->m_pSection = d;
            grid->LoadAccessori(true);
            static_cast<CSerrandeSect *>(d)->m_pGrid = grid.get();
            m_grids.push_back(std::move(grid));
        }
    }
    // The wheel page's Calculate: the maker's wheels, the cheapest applied.
    void calculate(int maker)
    {
        ASSERT_NE(wheel, nullptr);
        wheel->TakeUnitFlows();
        ASSERT_GT(wheel->PORTESTERNA, 0);
        ASSERT_GT(wheel->PORTESPULSA, 0);
        CRecupRotativoCalc calc(wheel);
        calc.maker = maker;
        ASSERT_EQ(calc.CheckInputs(), 0);
        if (maker == CRecupRotativoSect::RECUPERATOR)
            ASSERT_TRUE(calc.RecuperatorCalculation());
        else if (maker == CRecupRotativoSect::MUNTERS)
            calc.MuntersRecord();
        else
            calc.LibraryCalculation();
        ASSERT_FALSE(calc.results.isEmpty());
        const int best = maker == CRecupRotativoSect::MUNTERS ? 0 : calc.FindBestResult(1, int(calc.results.size()));
        ASSERT_GE(best, 0);
        calc.ApplyResult(best);
        wheel->MARCA = maker;
        // The unit's dimension check sizes the module's dampers.
        unit->CalcDimensioni();
    }
    QList<const infoPannelliSezione *> modulesOf(CBaseSect *s) const
    {
        QList<const infoPannelliSezione *> r;
        for (const infoPannelliSezione &m : unit->m_moduli)
            if (m.sezioni.contains(s))
                r.append(&m);
        return r;
    }
    // The wheel's own drawing records of a view and kind.
    QList<infoOggettiCad> records(const infoPannelliSezione &M, int view, int kind) const
    {
        QList<infoOggettiCad> r;
        // The wheel's own records; the damper openings (layer "SERRANDE") are the dampers'.
        for (const infoOggettiCad &o : M.oggettiCad)
            if (o.vista == view && o.tipo == kind && o.posSezione == wheel->m_nPosizione && o.layer != "SERRANDE")
                r.append(o);
        return r;
    }
    static void option(const char *line) { ASSERT_TRUE(ReadConfigFile(QByteArray("[OPZIONI]\n") + line + "\n")); }

    CRecupRotativoSect *wheel = nullptr;
    std::vector<std::unique_ptr<qv::SectionGridLogic>> m_grids;
    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    QString m_savedMachines;
};

// The wheel's named values of the casing formulas, on the calculated wheel:
// its own sizes and counts, the dampers' words by their prefixes (the middle
// damper answers "ACCRIC", the exhaust damper every other "ACCR"), and the
// blanking lengths from the wheel's place.
TEST_F(WheelCasingTest, TheWheelAnswersItsWordsOfTheCasingFormulas)
{
    wheelUnit();
    calculate(CRecupRotativoSect::HEATEX);
    ASSERT_TRUE(wheel->IsCalcolata());
    const auto word = [this](const char *n) { return wheel->GetParametro(QString::fromLatin1(n)); };
    ASSERT_GT(wheel->result.length, 0);
    ASSERT_GT(wheel->result.height, 0);
    struct Row {
        const char *name;
        double value;
    };
    const double po = unit->GetProfileOffset();
    for (const Row &r : {Row{"ISRUOTAORIZ", 0.0}, Row{"isruotaoriz", 0.0}, Row{"VSPACE", double(wheel->wheelDims.value(5))},
                         Row{"BOXPROFILE", 0.0}, Row{"SPESSREC", double(wheel->result.length)},
                         Row{"ALTRECROT", double(wheel->result.height)}, Row{"LARGRECROT", double(wheel->result.width)},
                         Row{"LATOSELROT", wheel->wheelHeight >= 1 ? double(wheel->wheelHeight) : 0.0},
                         Row{"NUMPEZZI", double(std::max<int>(1, wheel->result.quantity))},
                         Row{"LENBAC", wheel->GetLenBacinella()},
                         Row{"POSREC", wheel->m_dCadOffsetX + wheel->GetPosXRuota()},
                         Row{"TAMPSXROT", wheel->m_dCadOffsetX + wheel->GetPosXRuota()}}) {
        EXPECT_DOUBLE_EQ(word(r.name), r.value) << r.name;
    }
    EXPECT_GT(word("VSPACE"), 0);
    // The right blanking closes the section behind the wheel.
    EXPECT_DOUBLE_EQ(word("TAMPDXROT"),
                     wheel->GetLunghezza() - (wheel->result.length + word("TAMPSXROT") - po) + po);
    // The lower blanking ends where the wheel starts.
    EXPECT_DOUBLE_EQ(word("TAMPINFROT"), po - unit->GetPanelThickness2x(-1) * 0.5 + word("POSYREC"));
    EXPECT_DOUBLE_EQ(word("POSYREC"), wheel->GetPosYRuota(30) - po);
    // The middle damper's space is its height, never negative; none without it.
    EXPECT_GE(word("LENSPAZIODX"), 0);
    if (wheel->damper2()->GetValAccessorio(121) == 316)
        EXPECT_DOUBLE_EQ(word("LENSPAZIODX"), 0);
    else
        EXPECT_DOUBLE_EQ(word("LENSPAZIODX"), wheel->damper2()->m_serranda.dimH);
    // The dampers' words.
    // In a wheel section the middle damper is reached with "ACCRIC": the
    // exhaust damper, which has no accessory 121, answers "ACCR121".
    EXPECT_DOUBLE_EQ(word("ACCRIC121"), wheel->damper2()->GetValAccessorio(121));
    EXPECT_NE(word("ACCRIC121"), word("ACCR121"));
    EXPECT_DOUBLE_EQ(word("ACCRIC121"), wheel->damper2()->GetParametro(QStringLiteral("ACC121")));
    EXPECT_DOUBLE_EQ(word("ACCR182"), wheel->damper3()->GetParametro(QStringLiteral("ACC182")));
    EXPECT_DOUBLE_EQ(word("ACCR121"), wheel->damper3()->GetParametro(QStringLiteral("ACC121")));
    EXPECT_DOUBLE_EQ(word("ACCE182"), wheel->damper1()->GetParametro(QStringLiteral("ACC182")));
    // The drip-tray pieces from the outdoor damper's extent and the unit's tray values.
    const double L = wheel->damper1()->m_serranda.dimY.first();
    const int pieces = (unit->m_profBacinella / std::max(unit->m_maxProfBacinella, 1) + 1)
        * int(L / std::max(unit->m_maxLenBacinella, 1) + 1);
    EXPECT_DOUBLE_EQ(word("NUMBAC"), pieces);
    // Words of the recovery base still answer.
    EXPECT_DOUBLE_EQ(word("HSERR1"), wheel->damper1()->m_serranda.dimH);
    // The blanking length: the section less the middle damper and the flange,
    // less the profile offset at the module's end.
    const double h2 = wheel->damper2()->m_serranda.dimH;
    double blank = wheel->GetLunghezza() - h2 - wheel->m_nLenFlangia;
    if (wheel->IsModuleLast(false) != (unit->m_tipoCostruzione == 1))
        blank -= po;
    EXPECT_DOUBLE_EQ(wheel->CalcTamponamento(), blank);
}

// The wheel's place: centred along the section (less the middle damper),
// and across it on the section's height when both branches are equally high.
TEST_F(WheelCasingTest, TheWheelStandsCentredInItsSection)
{
    wheelUnit();
    calculate(CRecupRotativoSect::HEATEX);
    const double po = unit->GetProfileOffset();
    const double L = wheel->GetLunghezza();
    const double d2 = wheel->damper2()->m_serranda.dimH;
    const bool middle = wheel->damper2()->GetValAccessorio(121) != 316;
    EXPECT_DOUBLE_EQ(wheel->GetPosXRuota(), middle ? (L - d2 - wheel->result.length) * 0.5 + po - 50
                                                   : (L - wheel->result.length) * 0.5 + po);
    // Across: centred on the section when both branches are equally high,
    // else on the supply branch's net height.
    const double d = wheel->result.height;
    if (unit->GetAltezzaAt(99) == unit->GetAltezzaAt(-1))
        EXPECT_DOUBLE_EQ(wheel->GetPosYRuota(12.5), (wheel->GetAltezza() - d) * 0.5);
    else
        EXPECT_DOUBLE_EQ(wheel->GetPosYRuota(12.5), unit->GetNetAltezzaAt(99) - d * 0.5 + po);
    EXPECT_DOUBLE_EQ(wheel->GetPartitionY(),
                     unit->GetNetAltezzaAt(99) + po + unit->GetProfileExtraHeight());
    // A one-piece section keeps the plain outer height and panel length.
    EXPECT_DOUBLE_EQ(wheel->GetPanelLength(), L);
}

// The panel computation of the unit: the wheel takes part in the first part
// of its module only (a short, low section), keeps the branch width as the
// unit's first recovery width and gets its door flag; the production pass
// draws the wheel in front view with the lines above and below it and the
// partition, and its side view centred on the module width.
TEST_F(WheelCasingTest, TheWheelModuleIsDrawnWithItsWheelAndPartition)
{
    wheelUnit();
    calculate(CRecupRotativoSect::HEATEX);
    ASSERT_TRUE(wheel->IsCalcolata());
    unit->CalcPannelli(true);
    const QList<const infoPannelliSezione *> modules = modulesOf(wheel);
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(modules.first()->pezzo, 0);
    EXPECT_TRUE(wheel->m_bConPorta);
    EXPECT_DOUBLE_EQ(unit->m_lunghezzeRecuperatore[0], unit->GetNetBaseAt(99));
    // The module's walls are panelled.
    int panels = 0;
    for (const infoPareteSezione &w : modules.first()->pareti)
        panels += int(w.pannelli.size());
    EXPECT_GT(panels, 0);

    // A vertical rotor in a unit of one level adds no profiles of its own to
    // the first part: no separator at the branch's net height on any wall.
    EXPECT_EQ(wheel->wheelFrameFlag, 1);
    for (const infoPareteSezione &W : modules.first()->pareti)
        for (const infoOmega &o : W)
            EXPECT_FALSE(o.orizzontale && o.posYOmega == unit->GetNetAltezzaAt(99) && o.posXOmega == 0
                         && o.lunghezza == wheel->GetLunghezza());
    unit->BuildModuleCadObjects();
    const infoPannelliSezione &M = *modulesOf(wheel).first();
    const QList<infoOggettiCad> front = records(M, 1, 2);
    ASSERT_EQ(front.size(), 1);
    const infoOggettiCad &W = front.first();
    const double w = wheel->result.height, e = wheel->result.length;
    EXPECT_DOUBLE_EQ(W.x2, e);
    EXPECT_DOUBLE_EQ(W.y2 - W.y1, w);
    EXPECT_DOUBLE_EQ(W.y1, wheel->GetPosYRuota(0));
    // The working sizes are emptied after the drawing.
    EXPECT_DOUBLE_EQ(wheel->drawSide, 0);
    EXPECT_DOUBLE_EQ(wheel->drawDepth, 0);
    // Lines above and below the wheel on both faces, and the partition.
    const double t = unit->GetPanelThickness2x(-1) / 2;
    const double H = wheel->GetAltezza();
    const QList<infoOggettiCad> lines = records(M, 1, 1);
    const auto has = [&lines](double x1, double y1, double x2, double y2) {
        for (const infoOggettiCad &o : lines)
            if (o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2)
                return true;
        return false;
    };
    for (double x : {W.x1, W.x1 + e}) {
        EXPECT_TRUE(has(x, W.y2, x, H - t)) << x;
        EXPECT_TRUE(has(x, t, x, W.y1)) << x;
    }
    const double yp = wheel->GetPartitionY();
    int partition = 0;
    for (const infoOggettiCad &o : lines)
        if (o.y1 == yp && o.y2 == yp)
            ++partition;
    EXPECT_EQ(partition, 2);
    // Dimension lines 150 mm inside the wheel above and below it, and two
    // horizontal ones either side of the wheel.
    int above = 0, below = 0;
    for (const infoOggettiCad &o : M.oggettiCad) {
        if (o.tipo == 6 && o.vista == 1 && o.x1 == W.x1 + 150 && o.x2 == o.x1 && o.posSezione == wheel->GetPosizione()) {
            above += o.y1 == W.y2 && o.y2 == H - t ? 1 : 0;
            below += o.y1 == t && o.y2 == W.y1 ? 1 : 0;
            EXPECT_EQ(o.layer, QStringLiteral("QUOTEESECUTIVO"));
        }
    }
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // Side view: one wheel centred on the width.
    const QList<infoOggettiCad> side = records(M, 4, 2);
    ASSERT_EQ(side.size(), 1);
    const double S = M.larghezza > 0 ? M.larghezza + 2 * unit->GetProfileOffset() - 2 * t : unit->GetBaseSect(99);
    EXPECT_DOUBLE_EQ((side.first().y1 + side.first().y2) * 0.5, S * 0.5 + t);
    // The built-in filters' drawing places: standing upright in the module,
    // hooked a profile and 70 mm in, between the panel and the branch top.
    const CFiltriACellaRec *f1 = wheel->filter1();
    const double po = unit->GetProfileOffset(), pe = unit->GetProfileExtraHeight();
    const double nh = unit->GetNetAltezzaAt(99), b = f1->m_dAltFiltri * 1000;
    const infoSerranda &d3 = wheel->damper3()->m_serranda;
    EXPECT_EQ(f1->ISFILTROORIZ, 0);
    EXPECT_DOUBLE_EQ(f1->hookLength, po + 70);
    EXPECT_DOUBLE_EQ(f1->filterPosX, 0);
    EXPECT_DOUBLE_EQ(f1->filterShift, 0);
    EXPECT_DOUBLE_EQ(f1->drawPos4, unit->GetPanelThickness2x(-1) * 0.5);
    EXPECT_DOUBLE_EQ(f1->drawPos5, nh + po);
    if (unit->m_altMonoblocco >= H || d3.disposizione == 1)
        EXPECT_DOUBLE_EQ(f1->drawPos2, nh + po - 20 - b + pe);
    else
        EXPECT_DOUBLE_EQ(f1->drawPos2, (d3.dimH - b) * 0.5 + po + d3.posY.first());
    EXPECT_DOUBLE_EQ(f1->filterPosY, d3.dwgY1 - (nh - b) * 0.5 - 2 * po - (b - d3.dimH) * 0.5);
    EXPECT_EQ(wheel->filter2()->ISFILTROORIZ, 0);
}

// A vertical wheel of three pieces (the RECUPERATOR program answers three
// wheels): three wheels one above the other in the side view, centred on the
// width, each one wheel side lower than the one above.
TEST_F(WheelCasingTest, AVerticalWheelOfThreePiecesDrawsThreeWheelsCentred)
{
    wheelUnit();
    qv::RecuperatorServer::SetFactory([]() -> std::unique_ptr<qv::RecuperatorServer> {
        auto real = qv::RecuperatorServer::CreateInstalled();
        if (!real)
            return nullptr;
        return std::make_unique<WheelCountServer>(std::move(real), 3);
    });
    calculate(CRecupRotativoSect::RECUPERATOR);
    ASSERT_EQ(wheel->result.quantity, 3);
    ASSERT_TRUE(wheel->IsCalcolata());
    EXPECT_DOUBLE_EQ(wheel->GetParametro(QStringLiteral("NUMPEZZI")), 3);
    unit->CalcPannelli(true);
    unit->BuildModuleCadObjects();
    const QList<const infoPannelliSezione *> modules = modulesOf(wheel);
    ASSERT_FALSE(modules.isEmpty());
    const infoPannelliSezione &M = *modules.first();
    const QList<infoOggettiCad> side = records(M, 4, 2);
    ASSERT_EQ(side.size(), 3);
    const double w = wheel->result.height;
    const double t = unit->GetPanelThickness2x(-1) / 2;
    const double S = M.larghezza > 0 ? M.larghezza + 2 * unit->GetProfileOffset() - 2 * t : unit->GetBaseSect(99);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(side.at(i).y2 - side.at(i).y1, w) << i;
        if (i > 0)
            EXPECT_DOUBLE_EQ(side.at(i - 1).y1, side.at(i).y2) << i;
    }
    EXPECT_DOUBLE_EQ((side.first().y2 + side.last().y1) * 0.5, S * 0.5 + t);
    EXPECT_DOUBLE_EQ(side.first().y2, (S - 3 * w) * 0.5 + t + 3 * w);
    // The lines of the side view close the wheels to the casing, top and bottom.
    const QList<infoOggettiCad> lines = records(M, 4, 1);
    EXPECT_EQ(lines.size(), 4);
}

// The wheel in the solid model. In a unit of one level the first part of
// the module holds no wheel of the model; another part holds the wheels
// side by side across the module from its middle: the Part's three wheels
// of a 900 mm casing in a module 3000 wide stand at 150, 1050 and 1950. A
// part the casing division marks gets the dampers and no wheel; with the
// components off the wheel adds nothing.
TEST_F(WheelCasingTest, TheSolidModelPlacesTheWheelsAcrossTheModuleAndItsDampers)
{
    wheelUnit();
    qv::RecuperatorServer::SetFactory([]() -> std::unique_ptr<qv::RecuperatorServer> {
        auto real = qv::RecuperatorServer::CreateInstalled();
        if (!real)
            return nullptr;
        return std::make_unique<WheelCountServer>(std::move(real), 3);
    });
    calculate(CRecupRotativoSect::RECUPERATOR);
    ASSERT_EQ(wheel->result.quantity, 3);
    unit->CalcPannelli(true);
    unit->BuildModuleCadObjects();
    ASSERT_FALSE(unit->m_moduli.isEmpty());
    const auto run = [this](int module, bool components) {
        auto g = std::make_unique<qv::test::Recording3D>();
        for (int i = 0; i < unit->m_moduli.size(); ++i)
            g->m_moduli.append(MyModule(0, 0, 0, 1000, 1000, 3060, 0, 0, 0, CModuleInfo::Defaults()));
        g->m_bComponenti = components;
        wheel->GetAssemblyInfo(1000, QString(), module, 0, g.get());
        return g;
    };
    const auto count = [](const qv::test::Recording3D &g, const char *op) {
        return int(g.ops().count(QString::fromLatin1(op)));
    };
    int k = -1;
    for (int i = 0; i < unit->m_moduli.size(); ++i)
        if (&unit->m_moduli.at(i) == modulesOf(wheel).first())
            k = i;
    ASSERT_GE(k, 0);
    ASSERT_EQ(unit->m_moduli.at(k).pezzo, 0);
    EXPECT_EQ(count(*run(k, true), "BuildWheelRecuperator"), 0);
    // The Part's figures in a second part.
    infoPannelliSezione second = unit->m_moduli.at(k);
    second.pezzo = 1;
    second.larghezza = 3000;
    unit->m_moduli.append(second);
    const int k2 = int(unit->m_moduli.size() - 1);
    wheel->result.height = 900;
    const auto g = run(k2, true);
    EXPECT_TRUE(g->messages.isEmpty()) << g->messages.join(QLatin1Char('|')).toStdString();
    QList<double> z;
    for (const qv::test::Recording3D::Call &c : g->calls)
        if (c.op == QLatin1String("BuildWheelRecuperator")) {
            z << c.values.value(QStringLiteral("Z"));
            EXPECT_EQ(c.module, k2);
            EXPECT_EQ(c.values.value(QStringLiteral("TELAIO")), 900.0);
            EXPECT_EQ(c.values.value(QStringLiteral("DIAMETRO")), 800.0);
            EXPECT_EQ(c.values.value(QStringLiteral("SPESSORE")), double(wheel->result.length));
        }
    EXPECT_EQ(z, (QList<double>{150, 1050, 1950}));
    // The working sizes filled for the record are emptied again.
    EXPECT_EQ(wheel->drawDepth, 0);
    EXPECT_EQ(wheel->drawSide, 0);
    const int dampers = count(*g, "BuildDamper");
    EXPECT_EQ(dampers, wheel->GetMonoblocco() == 0 ? 2 : 0) << g->ops().join(QLatin1Char(',')).toStdString();
    unit->m_moduli[k2].flag59 = 1;
    const auto marked = run(k2, true);
    EXPECT_EQ(count(*marked, "BuildWheelRecuperator"), 0);
    EXPECT_EQ(count(*marked, "BuildDamper"), dampers);
    EXPECT_TRUE(run(k2, false)->calls.isEmpty());
}

// A horizontal rotor (option RECUPROT_RUOTA_ORIZZ) in a one-piece module: the
// wheel lies across the section centred on its length, its panel length is
// the section's and its outer height drops the branch height. In its module
// the rotor closes the end walls above the lower branch, whose openings stay
// open, and the exhaust damper is cut out of the front wall; the drawing has
// the wheel in front and back view, its centre line and its rotor circle with
// its frame in the side view.
TEST_F(WheelCasingTest, AHorizontalRotorLiesAcrossTheSection)
{
    option("RECUPROT_RUOTA_ORIZZ=1");
    wheelUnit();
    calculate(CRecupRotativoSect::HEATEX);
    ASSERT_TRUE(wheel->IsRuotaOrizzontale());
    EXPECT_DOUBLE_EQ(wheel->GetParametro(QStringLiteral("ISRUOTAORIZ")), 1);
    const double L = wheel->GetLunghezza();
    EXPECT_DOUBLE_EQ(wheel->GetPosXRuota(), (L - wheel->result.height) * 0.5);
    EXPECT_DOUBLE_EQ(wheel->GetPosYRuota(0), 30);
    if (wheel->GetMonoblocco() == 0) {
        EXPECT_DOUBLE_EQ(wheel->GetPanelLength(), L);
        EXPECT_DOUBLE_EQ(wheel->GetOuterHeight(),
                         wheel->GetAltezza() - (unit->GetAltezzaAt(99) + unit->GetPanelThickness2x(-1)));
    }
    unit->CalcPannelli(true);
    {
        // The parts of the module: in a one-piece module (mono not 0) the
        // rotor closes both end walls above the lower branch and separates
        // the wheel's space on the side wall, whose height becomes the door.
        const QList<const infoPannelliSezione *> parts = modulesOf(wheel);
        ASSERT_EQ(parts.size(), 1);
        const infoPannelliSezione &P = *parts.first();
        ASSERT_NE(wheel->GetMonoblocco(), 0);
        const double po = unit->GetProfileOffset(), peh = unit->GetProfileExtraHeight();
        const double netH = unit->GetNetAltezzaAt(99), H = wheel->GetAltezza();
        EXPECT_TRUE(P.pareteAttiva[0]);
        EXPECT_TRUE(P.pareteAttiva[2]);
        const auto holds = [](const infoPareteSezione &W, double x, double y, double length, bool horizontal) {
            for (const infoOmega &o : W)
                if (o.posXOmega == x && o.posYOmega == y && o.lunghezza == length && o.orizzontale == horizontal)
                    return true;
            return false;
        };
        const double across = unit->GetOuterBaseAt(wheel->m_nPosizione) - 2 * po;
        EXPECT_TRUE(holds(P.pareti.at(0), 0, netH, across, true));
        EXPECT_TRUE(holds(P.pareti.at(2), 0, netH, across, true));
        const int plug = unit->latoispezione == 1 ? 1 : 3;
        const double y1 = wheel->GetParametro(QStringLiteral("POSYREC")) + 2 * po - peh;
        const double yB = netH + 2 * y1 + wheel->result.length + peh;
        EXPECT_TRUE(holds(P.pareti.at(plug), 0, yB, L, true)) << yB;
        EXPECT_TRUE(holds(P.pareti.at(plug), (L - peh) * 0.5, yB + peh, H - 2 * po - (yB + peh), false));
        EXPECT_DOUBLE_EQ(wheel->m_dLargPorta, L);
        EXPECT_DOUBLE_EQ(wheel->m_dAltPorta, yB - netH - peh);
        // No built-in filter: no filter box.
        if (wheel->GetValAccessorio(197) != 525) {
            EXPECT_DOUBLE_EQ(wheel->filterBoxLength, 0);
            EXPECT_DOUBLE_EQ(wheel->filterBoxHeight, 0);
        }
        EXPECT_EQ(wheel->wheelFrameFlag, 1);
        // The lower branch's opening in both end walls is left open; the
        // exhaust damper is cut out of the front wall's panel above it.
        for (int k : {0, 2}) {
            int open = 0;
            for (const svilPann &p : P.pareti.at(k).pannelli)
                if (pann::bEmpty(p) && pann::lucex(p) == unit->GetNetBaseAt(99) && pann::lucey(p) == netH)
                    ++open;
            EXPECT_EQ(open, 1) << k;
        }
        const infoSerranda &d3 = wheel->damper3()->m_serranda;
        int cuts = 0;
        for (const svilPann &p : P.pareti.at(0).pannelli)
            for (const lavPann &l : p.lavorazioni)
                if (!pann::bEmpty(p) && l.id == 2 && l.tipo == 2 && l.v6 == int(d3.dimB) && l.v7 == int(d3.dimH))
                    ++cuts;
        EXPECT_EQ(cuts, 1);
    }
    unit->BuildModuleCadObjects();
    const QList<const infoPannelliSezione *> modules = modulesOf(wheel);
    ASSERT_FALSE(modules.isEmpty());
    const infoPannelliSezione &M = *modules.first();
    const QList<infoOggettiCad> front = records(M, 1, 2), back = records(M, 3, 2);
    ASSERT_EQ(front.size(), 1);
    ASSERT_EQ(back.size(), 1);
    EXPECT_DOUBLE_EQ(front.first().x2, wheel->result.height);
    EXPECT_DOUBLE_EQ(front.first().y2 - front.first().y1, wheel->result.length);
    const QList<infoOggettiCad> circles = records(M, 4, 3);
    ASSERT_EQ(circles.size(), 1);
    const double xc = front.first().x1 + wheel->result.height * 0.5;
    EXPECT_DOUBLE_EQ(circles.first().x1, xc);
    const double r = wheel->wheelHeight > 0 ? wheel->wheelHeight : wheel->result.diameter;
    EXPECT_DOUBLE_EQ(circles.first().x2 - circles.first().x1, r * 0.5);
    ASSERT_EQ(records(M, 4, 2).size(), 1);
    // Two horizontal dimension lines on one level: one ending at the rotor's
    // start, one starting at its end (its frame's side past its start).
    const double rotorStart = front.first().x1, rotorEnd = rotorStart + records(M, 4, 2).first().x2;
    QList<infoOggettiCad> before, after;
    for (const infoOggettiCad &o : M.oggettiCad) {
        if (o.tipo != 7 || o.vista != 1 || o.y1 != o.y2)
            continue;
        if (o.x2 == rotorStart && o.x1 != rotorStart)
            before.append(o);
        if (o.x1 == rotorEnd && o.x2 != rotorEnd)
            after.append(o);
    }
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(before.first().y1, after.first().y1);
    // The built-in filters lie flat beside the rotor, under the roof.
    const CFiltriACellaRec *f1 = wheel->filter1();
    const double po = unit->GetProfileOffset(), H = wheel->GetAltezza();
    EXPECT_EQ(f1->ISFILTROORIZ, 1);
    EXPECT_DOUBLE_EQ(f1->hookLength, 0);
    EXPECT_DOUBLE_EQ(f1->horizontalLength, wheel->damper3()->m_serranda.dimH);
    EXPECT_DOUBLE_EQ(f1->filterPosY, H - po - 30);
    EXPECT_DOUBLE_EQ(f1->drawPos4, L * 0.5 + po);
    EXPECT_DOUBLE_EQ(f1->drawPos5, L + 2 * po - unit->GetPanelThickness2x(-1) * 0.5);
    const double extra = wheel->damper3()->GetValAccessorio(182) == 494 ? unit->m_cassaSerranda : 0;
    EXPECT_DOUBLE_EQ(f1->drawPos2, H - po - 100 - extra);
    EXPECT_EQ(wheel->filter2()->ISFILTROORIZ, 1);
    EXPECT_DOUBLE_EQ(wheel->filter2()->horizontalLength, wheel->damper1()->m_serranda.dimH);
}

// A wheel whose selection has no price (the MUNTERS record of a sample price
// list without MUNTERS wheels) is not a valid result, so not calculated: the
// casing asks nothing of it.
TEST_F(WheelCasingTest, AWheelWithoutPriceIsNotValidAndAddsNothing)
{
    wheelUnit();
    calculate(CRecupRotativoSect::MUNTERS);
    EXPECT_LT(wheel->result.price, 0);
    EXPECT_FALSE(wheel->IsResultValid());
    EXPECT_FALSE(wheel->IsCalcolata());
    wheel->m_bConPorta = 0;
    infoPannelliSezione M;
    wheel->LoadParti(M);
    EXPECT_FALSE(wheel->m_bConPorta);
    for (const infoPareteSezione &w : M.pareti)
        EXPECT_TRUE(w.isEmpty());
}

// Module records without walls or dampers without positions: the steps that
// need them are skipped and nothing fails.
TEST_F(WheelCasingTest, MissingWallsAndEmptyDamperListsAreSkipped)
{
    wheelUnit();
    calculate(CRecupRotativoSect::HEATEX);
    for (CBaseSect *d : {wheel->damper1(), wheel->damper3()}) {
        d->m_serranda.posX.clear();
        d->m_serranda.posY.clear();
        d->m_serranda.dimY.clear();
    }
    EXPECT_DOUBLE_EQ(wheel->GetParametro(QStringLiteral("NUMBAC")), 0);
    // A wheel table row shorter than six sizes has no vertical space.
    wheel->wheelDims = {1, 2, 3};
    EXPECT_DOUBLE_EQ(wheel->GetParametro(QStringLiteral("VSPACE")), 0);
    for (int part = 0; part < 4; ++part) {
        infoPannelliSezione M;
        M.pezzo = part;
        M.pareti.clear();
        wheel->LoadParti(M);
        wheel->CalcGeometry(M);
        wheel->CalcFlangeConn(M);
        EXPECT_TRUE(M.pareti.isEmpty());
    }
}

// ============================================================================
// the side-by-side template
// ============================================================================

// In a side-by-side unit (the Brenvik Duo template as the program loads it)
// the wheel's vertical place is the one its caller gives.
TEST_F(WheelCasingTest, BesideTheOtherBranchTheWheelKeepsTheGivenHeight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = qv::test::copySampleDatabase(QStringLiteral("template"), dir.path());
    ASSERT_FALSE(path.isEmpty());
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        m_env.internalUse = true;
        unit = std::make_unique<COffer>();
        ASSERT_TRUE(qv::LoadOfferta(*unit, m_stored, db, 3, 15, m_env));
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                continue;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(unit->IDMacchina);
            ASSERT_TRUE(s->LoadFromDB(db, unit->IDOfferRighe, row.IDSezOfferta)) << row.IDSezione;
            if (auto *w = dynamic_cast<CRecupRotativoSect *>(s))
                wheel = w;
        }
        unit->RenumSection(false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(unit->FIANCO, 0);
    for (double y : {0.0, 30.0, 123.5})
        EXPECT_DOUBLE_EQ(wheel->GetPosYRuota(y), y);
}

} // namespace
