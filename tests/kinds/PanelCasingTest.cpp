// The panels of the transport modules of real units of the sample
// installation: Brenvik M units sized as the size page sizes them, with the
// price data of their size (panel limits, structure components), their walls
// laid out in panels, oversize panels split, roof sheets made from the
// sample's roof-sheet definitions, the panel lists, the structure bill, the
// module weights, the holes of the sheet parts and the panel price per
// square metre.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "offer/PanelFields.h"
#include "offer/TechnicalCompartment.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectOmegaRows.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

#include <QSqlDatabase>
#include <numbers>
#include <stdexcept>

using namespace kindstest;

namespace {

class PanelCasingTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(qv::LoadOmegaSezioni(g_dsMacchine.database()));
        ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
        m_env.userName = QStringLiteral("User");
    }
    void TearDown() override
    {
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        KindsTest::TearDown();
    }
    // A new Brenvik M unit of a size key (panel 11: 50 mm, reductions 1.5 mm,
    // door reductions 2 and 3 mm; polyurethane insulation 1; profile series
    // 1: offset 20 mm), with the
    // price data of its size (panel limits 2400 x 1200 mm of its panel
    // component "1-1-11-1").
    void sizeUnit(int key, int base, int height)
    {
        unit = std::make_unique<COffer>();
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = key;
        unit->SERIEMAC = 1;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Isolante = 1;
        unit->Base = unit->BASE2 = qint16(base);
        unit->Altezza = unit->ALTEZZA2 = qint16(height);
        unit->LoadCasingValues();
        unit->LoadCoeffUnit();
        ASSERT_EQ(unit->GetProfileOffset(), 20);
    }
    // A module of the unit of the given inner sizes, with its six walls.
    infoPannelliSezione &addModule(double length, double height, double width, double offset = -1)
    {
        infoPannelliSezione m;
        m.lunghezza = length;
        m.altezza = height;
        m.larghezza = width;
        m.offsetProfilo = offset;
        unit->m_moduli.append(m);
        return unit->m_moduli.last();
    }
    static QString panelText(const svilPann &p)
    {
        return QStringLiteral("%1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
    }
    static QStringList panels(const infoPareteSezione &wall)
    {
        QStringList list;
        for (const svilPann &p : wall.pannelli)
            list << panelText(p);
        return list;
    }
    static infoOmega profile(double x, double y, double length, bool horizontal, bool noGap = false)
    {
        infoOmega o;
        omega::x(o) = x;
        omega::y(o) = y;
        o.lunghezza = length;
        o.orizzontale = horizontal;
        omega::senzaGioco(o) = noGap;
        return o;
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
};

} // namespace

// ---- wall layout ---------------------------------------------------------------------------

// One 2000 x 1000 wall between its profiles, with a 40 mm gap beside a
// profile (the module's profile offset): the panels' places and clear sizes.
TEST_F(PanelCasingTest, WallPanelsFillTheRectanglesBetweenTheProfiles)
{
    sizeUnit(5, 1050, 750);
    addModule(2000, 1080, 1110, 40);
    const struct {
        const char *name;
        QList<infoOmega> profiles;
        QStringList expected;
    } cases[] = {
        {"no profile", {}, {"0/0/2000/1000"}},
        {"full-height profile at 1000", {profile(1000, 0, 1000, false)}, {"0/0/1000/1000", "1040/0/960/1000"}},
        {"the same without the gap", {profile(1000, 0, 1000, false, true)}, {"0/0/1000/1000", "1000/0/1000/1000"}},
        // A horizontal profile ending 1 mm short of the vertical meets it: the
        // vertical makes no panel on its left, the horizontal one below and above.
        {"a horizontal profile meeting it",
         {profile(1000, 0, 1000, false), profile(0, 500, 999, true)},
         {"1040/0/960/1000", "0/0/999/500", "0/540/999/460"}},
        // 2 mm short it does not meet it: the vertical's left panel is made too.
        {"a horizontal profile 2 mm short",
         {profile(1000, 0, 1000, false), profile(0, 500, 998, true)},
         {"0/0/1000/1000", "1040/0/960/1000", "0/0/998/500", "0/540/998/460"}},
        // A panel narrower than the width reduction (1.5 mm) is not made.
        {"a profile 1 mm from the edge", {profile(1, 0, 1000, false)}, {"41/0/1959/1000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        infoPareteSezione wall;
        wall.numeroParete = 2;
        for (const infoOmega &o : c.profiles)
            wall.append(o);
        unit->CalcSviluppoPannelli(2000, 1000, wall, 0, true, -1, QString());
        EXPECT_EQ(panels(wall), c.expected);
    }

    // The panel of the bare wall: net sizes less the reductions of panel 11,
    // its code of outer, inner material, panel and insulation kind.
    infoPareteSezione wall;
    wall.numeroParete = 2;
    unit->CalcSviluppoPannelli(2000, 1000, wall, 0, true, -1, QString());
    ASSERT_EQ(wall.pannelli.size(), 1);
    const svilPann &p = wall.pannelli.first();
    EXPECT_DOUBLE_EQ(pann::x(p), 1998.5);
    EXPECT_DOUBLE_EQ(pann::y(p), 998.5);
    EXPECT_DOUBLE_EQ(pann::area(p), 1.99550225);
    EXPECT_EQ(pann::codice(p), QStringLiteral("1-1-11-1"));

    // Laid out again without renumbering, a panel keeps its place and the
    // mark another step set on it.
    wall.pannelli.clear();
    wall.append(profile(1000, 0, 1000, false));
    unit->CalcSviluppoPannelli(2000, 1000, wall, 0, true, -1, QString());
    ASSERT_EQ(wall.pannelli.size(), 2);
    pann::bEmpty(wall.pannelli[1]) = true;
    unit->CalcSviluppoPannelli(2000, 1000, wall, 0, false, -1, QString());
    EXPECT_EQ(panels(wall), (QStringList{"0/0/1000/1000", "1040/0/960/1000"}));
    EXPECT_TRUE(pann::bEmpty(wall.pannelli[1]));
    EXPECT_FALSE(pann::bEmpty(wall.pannelli[0]));
}

// ---- oversize panels -----------------------------------------------------------------------

// Panels larger than the unit's panel limits (1200 x 2400 mm, the sample's
// panel component) are split by profiles 40 mm wide (the module's gap) into
// producible panels, and their wall is laid out again; the smallest strip
// is 200 mm.
TEST_F(PanelCasingTest, OversizePanelsAreSplitIntoProduciblePanels)
{
    setOption("PANNMINIMO", 200);
    const struct {
        const char *name;
        int wall;          // 1-based
        double length, height, width;
        QStringList expected;
    } cases[] = {
        // An end wall 2600 x 1200: no full pitch fits with a strip of 200
        // left, so one profile in the middle, at 1300.
        {"end wall 2600 x 1200", 1, 1000, 1280, 2600, {"0/0/1300/1200", "1340/0/1260/1200"}},
        // A side wall 5000 x 1000: a profile at 2400, the rest of 2560 in two.
        {"side wall 5000 x 1000", 2, 5000, 1080, 1000, {"0/0/2400/1000", "2440/0/1260/1000", "3740/0/1260/1000"}},
        // A top 1000 x 3000: one profile across at 1480.
        {"top 1000 x 3000", 5, 1000, 1080, 3000, {"0/0/1000/1480", "0/1520/1000/1480"}},
        // A side wall 2000 x 1000 fits lying: not split.
        {"side wall 2000 x 1000", 2, 2000, 1080, 1000, {"0/0/2000/1000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sizeUnit(5, 1050, 750);
        ASSERT_EQ(unit->m_maxHPannello, 1200);
        ASSERT_EQ(unit->m_maxLenPannello, 2400);
        infoPannelliSezione &M = addModule(c.length, c.height, c.width, 40);
        modulo::giocoSplit(M) = 40;
        M.pareteAttiva[0] = 1;
        unit->CalcPannelliParete(1, c.wall, true);
        ASSERT_EQ(unit->m_moduli[0].pareti[c.wall - 1].pannelli.size(), 1);
        unit->SplitOversizePanels(true);
        EXPECT_EQ(panels(unit->m_moduli[0].pareti[c.wall - 1]), c.expected);
    }

    // With the split switch off nothing is split.
    sizeUnit(5, 1050, 750);
    infoPannelliSezione &M = addModule(5000, 1080, 1000, 40);
    modulo::giocoSplit(M) = 40;
    unit->m_splitPannelli = 0;
    unit->CalcPannelliParete(1, 2, true);
    unit->SplitOversizePanels(true);
    EXPECT_EQ(panels(unit->m_moduli[0].pareti[1]), (QStringList{"0/0/5000/1000"}));
}

// A size whose panel has no component row (60 mm panels, no "x-x-60-x"
// code) takes its panel limits from the options, less twice the panel; an
// option the installation lacks (read as -1) or of no size is no limit, and
// the side wall 5000 x 1000 stays one panel (before, -1 became a limit of
// 1 mm and the split cut the wall into thousands of profiles).
TEST_F(PanelCasingTest, APanelLimitOptionTheInstallationLacksIsNoLimit)
{
    setOption("PANNMINIMO", 200);
    const struct {
        const char *name;
        double height, length; // HPANNELLOMAX, LENPANNELLOMAX; -1 absent
        double maxH, maxLen;
        int panels;
    } cases[] = {
        {"both options", 1320, 2520, 1200, 2400, 3},
        {"no height option", -1, 2520, 0, 0, 1},
        {"no length option", 1320, -1, 0, 0, 1},
        {"a height of nothing", 0, 2520, 0, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[key, value] : {std::pair{"HPANNELLOMAX", c.height}, std::pair{"LENPANNELLOMAX", c.length}}) {
            if (value < 0)
                OptionValues.remove(QLatin1String(key));
            else
                setOption(key, value);
        }
        sizeUnit(5, 1050, 750);
        unit->m_spessorePannello = 60;
        unit->SpessorePannelli = 60;
        unit->LoadCoeffUnit();
        EXPECT_EQ(unit->m_maxHPannello, c.maxH);
        EXPECT_EQ(unit->m_maxLenPannello, c.maxLen);
        infoPannelliSezione &M = addModule(5000, 1080, 1000, 40);
        modulo::giocoSplit(M) = 40;
        unit->CalcPannelliParete(1, 2, true);
        unit->SplitOversizePanels(true);
        EXPECT_EQ(unit->m_moduli[0].pareti[1].pannelli.size(), c.panels);
        EXPECT_LT(unit->m_moduli[0].pareti[1].size(), 10);
    }
}

// ---- the sheet roof ------------------------------------------------------------------------

// The roof of an outdoor unit (roof 1, galvanised sheet; the sample makes
// sheet roofs): the position code of a roof panel and the roof sheets the
// sample's definitions give it. Largest roof sheet 1200 x 2500 (options less
// twice the 50 mm overhang and the 20 mm profile offset).
TEST_F(PanelCasingTest, RoofPanelsBecomeRoofSheetsByTheirPositionCode)
{
    setOption("MAXALTLAMIERA", 1340);
    setOption("MAXLENLAMIERA", 2640);
    const struct {
        double width;
        qint16 code;
        QStringList pieces;   // length x width and text of each piece
    } cases[] = {
        // One sheet covers the whole module 1800 x 1000, whose one plenum
        // starts and ends its row: code 9, a sheet with its overhang and the
        // end flashing.
        {1000, 9, {"1900x1100 TETTO INTERO", "1100x80 SCOSSALINA"}},
        // A module 1500 wide is wider than a sheet: the panel at the
        // upstream end over the whole width is code 17.
        {1500, 17, {"1850x775 TETTO INIZIO", "1550x150 COPRIGIUNTO"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        sizeUnit(5, 1050, 750);
        unit->Costruzione = 1;
        CPlenum *plenum = add<CPlenum>(16);
        plenum->m_nLunghezzaForzata = 1800;
        plenum->CalcLunghezza(unit->IDMacchina);
        renumber();
        ASSERT_DOUBLE_EQ(unit->GetMaxAltLamieraTetto(), 1200);
        ASSERT_DOUBLE_EQ(unit->GetMaxLenLamieraTetto(), 2500);
        infoPannelliSezione &M = addModule(1800, 850, c.width);
        M.sezioni = {plenum};
        EXPECT_EQ(unit->GetCodiceLamieraTetto(1800, c.width, 0, 0, 0), c.code);

        unit->AddRoofWall(M);
        ASSERT_EQ(unit->m_moduli[0].pareti.size(), 7);
        unit->CalcPannelliParete(1, 7, true);
        ASSERT_EQ(unit->m_moduli[0].pareti[6].pannelli.size(), 1);
        unit->CalcLamiereCopertura();
        // The roof is its pieces from here on.
        EXPECT_EQ(unit->m_moduli[0].pareti.size(), 6);
        QStringList pieces;
        for (const infoCopertura &p : unit->m_moduli[0].coperture) {
            pieces << QStringLiteral("%1x%2 %3").arg(p.valoriA[0]).arg(p.valoriA[1]).arg(p.testo5);
            EXPECT_EQ(p.interi[0], c.code);
        }
        EXPECT_EQ(pieces, c.pieces);
    }
}

// ---- panel lists ---------------------------------------------------------------------------

// Two panels 800.05 and 800.00 mm wide on the two side walls are one size
// (within 0.1 mm) of the panel bill, but two kinds of the exact list.
TEST_F(PanelCasingTest, PanelListsCountKindsAndSizes)
{
    sizeUnit(5, 1050, 750);
    infoPannelliSezione &M = addModule(2000, 850, 1110);
    ASSERT_TRUE(unit->AddPannello(800.05, 1200, M.pareti[1], -1, 0, 0, 0, -1, -1, QString()));
    ASSERT_TRUE(unit->AddPannello(800.00, 1200, M.pareti[3], -1, 0, 0, 0, -1, -1, QString()));
    unit->AddPannelliToElenco(M.pareti[1], 0, 1);
    unit->AddPannelliToElenco(M.pareti[3], 0, 3);
    EXPECT_EQ(unit->m_elencoPannelliArray.size(), 2);
    unit->CalcElencoPannelliPerDimensione(-1);
    ASSERT_EQ(unit->m_elencoPannelliPerDimensione.size(), 1);
    const PannelliDim &e = unit->m_elencoPannelliPerDimensione.first();
    EXPECT_EQ(voce::quantita(e), 2);
    ASSERT_EQ(e.etichette.size(), 2);
    EXPECT_EQ(e.etichette[0].testo, QStringLiteral("1B"));
    EXPECT_EQ(e.etichette[1].testo, QStringLiteral("1D"));
    EXPECT_EQ(voce::testo(e), QStringLiteral("PANN-1"));
    EXPECT_EQ(voce::pannelli(e), (QList<qint32>{100, 300}));
    // The panels take the entry's article code.
    EXPECT_EQ(pann::testo(M.pareti[3].pannelli[0]), QStringLiteral("PANN-1"));

    // A second equal panel on the same wall counts on the same face.
    ASSERT_TRUE(unit->AddPannello(800.00, 1200, M.pareti[3], -1, 900, 0, 0, -1, -1, QString()));
    unit->m_elencoPannelliArray.clear();
    unit->AddPannelliToElenco(M.pareti[3], 0, 3);
    ASSERT_EQ(unit->m_elencoPannelliArray.size(), 1);
    EXPECT_EQ(voce::quantita(unit->m_elencoPannelliArray[0]), 2);
    ASSERT_EQ(unit->m_elencoPannelliArray[0].etichette.size(), 1);
    EXPECT_EQ(unit->m_elencoPannelliArray[0].etichette[0].codice, 2);
}

// ---- fins ----------------------------------------------------------------------------------

TEST_F(PanelCasingTest, FinsAreSpreadOverTheSizeWithAlternatingAngles)
{
    sizeUnit(5, 1050, 750);
    QList<infoDwg> fins;
    // 1000 mm less the 50 mm margin holds 8 fins of 106.9 mm, centred: the
    // first at 72.4 from the base.
    unit->AddAlettaDwg(0, 100, 7, 1000, fins, 1, 2, QStringLiteral("coil"));
    ASSERT_EQ(fins.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(fins[i].x, 100 + 72.4 + i * 106.9, 1e-9) << i;
        EXPECT_DOUBLE_EQ(fins[i].d19, i % 2 == 0 ? 0.0 : std::numbers::pi / 2) << i;
        EXPECT_EQ(fins[i].nome, QStringLiteral("Aletta"));
        EXPECT_EQ(fins[i].codice2, 4);
        EXPECT_EQ(fins[i].v12, 7);
    }
    fins.clear();
    unit->AddAlettaDwg(0, 100, 7, 100, fins, 1, 2, QString());
    EXPECT_TRUE(fins.isEmpty());
}

// ---- structure bill ------------------------------------------------------------------------

// The bill of a module 2000 x 1000 x 1000 with its own 40 mm profile offset:
// the packing area by panel faces 2 x (980 + 2000) x 1000 + 980 x 2000 mm2,
// the perimeter profiles, and a unit without gasket listing no gasket length.
TEST_F(PanelCasingTest, StructureBillOfAModule)
{
    sizeUnit(5, 1050, 750);
    CPlenum *plenum = add<CPlenum>(16);
    plenum->m_nLunghezzaForzata = 2000;
    plenum->CalcLunghezza(unit->IDMacchina);
    renumber();
    infoPannelliSezione &M = addModule(2000, 1000, 1000, 40);
    M.sezioni = {plenum};
    unit->CopyUnitTexts(M);
    M.pareti[1].append(profile(1000, 0, 960, false));
    // Packing by area: the layout takes it from TIPOIMBALLO 1.
    setOption("TIPOIMBALLO", 1);
    unit->CalcDistintaStruttura();
    const infoPannelliSezione &B = unit->m_moduli[0];
    EXPECT_NEAR(B.componentiStruttura[11].quantita, 7.92, 1e-12);
    EXPECT_EQ(B.componentiStruttura[11].um, QStringLiteral("MQ"));
    // Perimeter profiles, 4 mm short of the sides (RIDUZIONEPROFILOANGOLO 2):
    // 4 x 1996 + 4 x (1000 - 40 - 4) + 4 x 996 mm.
    const double S = (4 * 1996 + 4 * 956 + 4 * 996) / 1000.0;
    EXPECT_NEAR(B.componentiStruttura[0].quantita, S, 1e-9);
    EXPECT_EQ(B.componentiStruttura[0].codice, QStringLiteral("PRF40"));
    // The gasket around the module: twice the perimeter profiles.
    EXPECT_NEAR(B.componentiStruttura[8].quantita, 2 * S, 1e-9);
    // The omega profile less two joint allowances of 20 mm.
    EXPECT_NEAR(B.componentiStruttura[1].quantita, 0.92, 1e-12);
    EXPECT_DOUBLE_EQ(omega::lunghezzaNetta(B.pareti[1][0]), 920);
    EXPECT_DOUBLE_EQ(B.componentiStruttura[3].quantitaPrezzata, 2);
    // The unit's profile list by code and the module list by cut length.
    const auto length = [](const QList<ProfiliDim> &list, int kind) {
        double total = 0;
        for (const ProfiliDim &d : list)
            if (d.tipo == kind)
                total += d.lunghezza * (d.numero > 0 ? 1 : 0);
        return total;
    };
    EXPECT_NEAR(length(unit->m_profili, 1), S * 1000, 1e-9);
    // The gasket (in metres): around the module and along both sides of the omega.
    EXPECT_NEAR(length(unit->m_profili, 6), 2 * S + 2 * 0.92, 1e-9);
    int cuts = 0;
    for (const ProfiliDim &d : unit->m_profiliModuli)
        if (d.tipo == 1)
            cuts += d.numero;
    EXPECT_EQ(cuts, 12);

    // Without gasket ("NOGUARN") no gasket is listed, around the module nor
    // along its omega profiles.
    unit->m_moduli[0].codiceGuarnizione = QStringLiteral("NOGUARN");
    unit->CalcDistintaStruttura();
    EXPECT_EQ(unit->m_moduli[0].componentiStruttura[8].quantita, 0.0);
    EXPECT_EQ(unit->m_moduli[0].componentiStruttura[13].quantita, 0.0);
    EXPECT_EQ(length(unit->m_profili, 6), 0.0);

    // A module component of value 0 gives the unit's.
    EXPECT_EQ(unit->GetCompStrut1(&unit->m_moduli[0]), 0.8);
    unit->m_moduli[0].componentiStruttura[1].pesoUnitario = 1.5;
    EXPECT_EQ(unit->GetCompStrut1(&unit->m_moduli[0]), 1.5);
}

// ---- holes ---------------------------------------------------------------------------------

TEST_F(PanelCasingTest, HolePositionsOnTheDevelopedSheet)
{
    sizeUnit(5, 1050, 750);
    CQuotaLamiera part;
    part.valori = QList<double>(20, 0.0);
    part.valori[0] = 1000;   // L
    part.valori[1] = 500;    // H
    part.valori[2] = 20;     // P1
    // Along from the end of the length: 1000 + 20 less one bend of 1.5.
    EXPECT_DOUBLE_EQ(unit->CalcPosizioneForo(30, 0, 1, 9, 1.5, part).x, 1048.5);
    // Across from the height: 50 - 500.
    EXPECT_DOUBLE_EQ(unit->CalcPosizioneForo(0, 50, 9, 0, 1.5, part).y, -450);
    // From the middle of the length, whatever the additions.
    EXPECT_DOUBLE_EQ(unit->CalcPosizioneForo(10, 0, 4, 9, 1.5, part).x, 510);
    // A reference that reads more values than the part has.
    part.valori.resize(8);
    EXPECT_THROW(unit->CalcPosizioneForo(0, 50, 9, 0, 1.5, part), std::invalid_argument);
}

// The hole rows of the sample: a base member's own rows, and a panel sheet
// that has none takes its family's (outer "E", pressure panels "PP").
TEST_F(PanelCasingTest, SheetPartsTakeTheHoleRowsOfTheirCode)
{
    sizeUnit(5, 1050, 750);
    unit->Basamento = 1;
    infoPannelliSezione &M = addModule(900, 850, 1110);
    Q_UNUSED(M);
    unit->m_moduloCorrente = 0;
    unit->CalcLamieratiSezione(nullptr, 10500, true, QString());
    ASSERT_FALSE(unit->m_lamiere.isEmpty());
    ASSERT_EQ(unit->m_lamiere[0].nome, QStringLiteral("LAMZNBASLONG"));
    unit->CalcLamiera(nullptr, 0);
    CQuotaLamiera &member = unit->m_lamiere[0];
    unit->GetForiLamiera(nullptr, member, 0, 0, 0);
    // Two bolt holes at each end: 40 mm in from the start and from the end.
    ASSERT_EQ(member.size(), 4);
    const double L = member.Valore(0);
    EXPECT_DOUBLE_EQ(member[0].f[0], 40);
    EXPECT_DOUBLE_EQ(member[2].f[0], L - 40);

    // A panel sheet "PANN-11_E" without rows of its own: fixing holes every
    // 250 mm along each long edge from 25 mm in to 25 mm before the end
    // (holes at start + k x pitch up to the end point).
    CQuotaLamiera sheet;
    sheet.nome = QStringLiteral("PANN-11_E");
    sheet.valori = QList<double>(20, 0.0);
    sheet.formulaMateriale = QStringLiteral("1");
    sheet.valore12 = 0.6;
    unit->m_lamiere = {sheet};
    unit->m_lamiere[0].valori[0] = 1000;
    unit->m_lamiere[0].valori[1] = 500;
    unit->m_lamieraCorrente = 0;
    unit->GetForiLamiera(nullptr, unit->m_lamiere[0], 0, 0, 0);
    // From 25 to 975: 25, 275, 525, 775 on each edge.
    ASSERT_EQ(unit->m_lamiere[0].size(), 8);
    EXPECT_DOUBLE_EQ(unit->m_lamiere[0][3].f[0], 775);
    EXPECT_EQ(unit->m_lamiere[0][0].n, 1);   // the rows of "PANN-E"
    // The pressure panels' family: every 150 mm, from 25 to 925.
    unit->GetForiLamiera(nullptr, unit->m_lamiere[0], 10000 << 16, 0, 0);
    ASSERT_EQ(unit->m_lamiere[0].size(), 14);
    EXPECT_EQ(unit->m_lamiere[0][0].n, 5);   // the rows of "PANN-PPE"
}

// ---- panel price per square metre ----------------------------------------------------------

TEST_F(PanelCasingTest, PanelPricePerSquareMetreInItsThreeModes)
{
    sizeUnit(5, 1050, 750);
    const double te = unit->GetParametroSerie(unit->SpessViteria, 0);
    ASSERT_EQ(te, 0.6);
    qv::MessageBoxRecorder boxes;
    // COSTOPANNELLIMQ 0 (the sample): the sheets and the core of the panel
    // price table. Panel 11 has no core column: priced by its sheets and
    // insulation (-1), not at the sheets' price less one.
    setOption("COSTOPANNELLIMQ", 0);
    EXPECT_EQ(unit->CalcPrezzoPannelli(QString()), -1);
    EXPECT_EQ(unit->GetPesoComponente(QString()), -1);
    // Panel 1 with polyurethane has one: the two galvanised 0.60 mm sheets
    // (1.40 EUR/kg x 4.71 kg/m2 = 6.59) and the core 9.00.
    unit->SpessorePannelli = 1;
    EXPECT_NEAR(unit->CalcPrezzoPannelli(QString()), 6.59 + 6.59 + 9.00, 1e-9);
    // An outer sheet without a price row: -1, and the user is told once.
    unit->MatEsterno = 7;
    unit->m_bAvvisoPannelloEsterno = false;
    EXPECT_EQ(unit->CalcPrezzoPannelli(QString()), -1);
    EXPECT_EQ(unit->CalcPrezzoPannelli(QString()), -1);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Attenzione: manca il prezzo del pannello esterno")});
    unit->MatEsterno = 1;
    unit->SpessorePannelli = 11;

    // 2: the price and the weight of the structure component.
    setOption("COSTOPANNELLIMQ", 2);
    EXPECT_EQ(unit->CalcPrezzoPannelli(QString()), unit->m_componentiStruttura[4].importo.toDouble());
    EXPECT_EQ(unit->CalcPrezzoPannelli(QStringLiteral("1-3-21-2")), 27.83);
    EXPECT_EQ(unit->GetPesoComponente(QString()), unit->m_componentiStruttura[4].pesoUnitario);
    EXPECT_EQ(unit->GetPesoComponente(QStringLiteral("1-3-21-2")), 0.0);
    // Any other value (absent included): the component's price, no weight.
    OptionValues.remove(QStringLiteral("COSTOPANNELLIMQ"));
    EXPECT_EQ(unit->CalcPrezzoPannelli(QStringLiteral("1-3-21-2")), 27.83);
    EXPECT_EQ(unit->GetPesoComponente(QString()), -1);
    EXPECT_EQ(COffer::GetComponentDefault(QStringLiteral("XYZ")), 35);
}

// ---- the mixing box's panel limit ----------------------------------------------------------

TEST_F(PanelCasingTest, MixingBoxAnswersTheUnitsPanelLimit)
{
    sizeUnit(5, 1050, 750);
    auto *box = add<CCamereMiscela>(6);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLimiteLarghezzaPannello(), 1200);
    unit->m_maxHPannello = 0;
    EXPECT_EQ(box->GetLimiteLarghezzaPannello(), -1);
}

// ---- module weights and the unit weight ----------------------------------------------------

// A unit of an inspection, a junction and a plenum, on base frame 1 (channel
// 2.0 kg per metre): the panel computation weighs each module (its sections,
// the junction closing it, profiles, panels and base frame); the unit weight
// is the sections' and the structure rows', the base frame's while the unit
// has one; computed twice it is the same.
TEST_F(PanelCasingTest, ModuleWeightsMakeTheUnitWeight)
{
    sizeUnit(5, 1050, 750);
    unit->Basamento = 1;
    CIspezione *inspection = add<CIspezione>(26);
    add<CBaseSect>(25);
    CPlenum *p = add<CPlenum>(16);
    p->m_nLunghezzaForzata = 600;
    renumber();
    for (CBaseSect *s : unit->Sezioni())
        s->CalcLunghezza(unit->IDMacchina);
    const double sections = unit->CalcPesoTotale(false, true);
    ASSERT_EQ(unit->m_moduli.size(), 2);
    const double weight = unit->CalcPesoTotale(true, false);
    double modules = 0;
    for (const infoPannelliSezione &M : unit->m_moduli) {
        // 4 m or so of channel under each module.
        EXPECT_GT(modulo::pesoBasamento(M), 5.0);
        EXPECT_GT(modulo::pesoPannelli(M), 10.0);
        EXPECT_GT(modulo::pesoProfili(M), 5.0);
        modules += M.peso;
    }
    EXPECT_NEAR(weight, modules, 1e-3);
    EXPECT_NEAR(unit->m_moduli[0].peso - modulo::pesoBasamento(unit->m_moduli[0]) - modulo::pesoPannelli(unit->m_moduli[0])
                    - modulo::pesoProfili(unit->m_moduli[0]),
                inspection->GetPeso() + unit->GetSezione(1)->GetPeso(), 1e-9);
    const QList<double> &rows = unit->m_componentWeights;
    double structure = 0;
    for (int i = 0; i <= 7; ++i)
        structure += rows[i];
    EXPECT_NEAR(weight, sections + structure, 1e-3);
    // Again: the base frame's weight of the last run is taken out first.
    EXPECT_NEAR(unit->CalcPesoTotale(true, false), weight, 1e-9);

    // Without base frame neither the modules nor the unit weigh one.
    unit->Basamento = -1;
    const double without = unit->CalcPesoTotale(true, false);
    for (const infoPannelliSezione &M : unit->m_moduli)
        EXPECT_EQ(modulo::pesoBasamento(M), 0.0);
    EXPECT_LT(without, weight - 10.0);
}

// The production views' selection: one module and one wall laid out again,
// the rest of the casing as it was; the panel list takes that module's
// panels out and adds them again.
TEST_F(PanelCasingTest, OneWallOfOneModuleIsLaidOutAgain)
{
    sizeUnit(5, 1050, 750);
    add<CIspezione>(26);
    add<CBaseSect>(25);
    add<CIspezione>(26);
    renumber();
    for (CBaseSect *s : unit->Sezioni())
        s->CalcLunghezza(unit->IDMacchina);
    unit->CalcPannelli(true);
    ASSERT_EQ(unit->m_moduli.size(), 2);
    const auto quantity = [this]() {
        int n = 0;
        for (const PannelliDim &e : unit->m_elencoPannelliArray)
            n += voce::quantita(e);
        return n;
    };
    const int before = quantity();
    ASSERT_GT(before, 0);
    pann::gruppo(unit->m_moduli[0].pareti[1].pannelli[0]) = 99;   // a mark on module 1
    pann::gruppo(unit->m_moduli[1].pareti[3].pannelli[0]) = 99;   // and on module 2
    unit->m_moduloSelezionato = 2;
    unit->m_pareteSelezionata = 3;
    unit->CalcPannelli(false);
    unit->m_moduloSelezionato = unit->m_pareteSelezionata = -1;
    EXPECT_EQ(pann::gruppo(unit->m_moduli[0].pareti[1].pannelli[0]), 99);
    EXPECT_NE(pann::gruppo(unit->m_moduli[1].pareti[3].pannelli[0]), 99);
    EXPECT_EQ(quantity(), before);

    // A unit without a size computes nothing.
    const int panels = int(unit->m_moduli[0].pareti[1].pannelli.size());
    unit->m_moduli[0].pareti[1].pannelli.clear();
    unit->IDMacchina = -1;
    unit->CalcPannelli(true);
    EXPECT_TRUE(unit->m_moduli[0].pareti[1].pannelli.isEmpty());
    EXPECT_GT(panels, 0);
}
