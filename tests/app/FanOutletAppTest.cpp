// The fan's outlet in the casing of a real unit: the Brenvik M templates
// opened through "Apri template", calculated on their pages and priced with
// F3 as a user does it. A fan whose balancing plenum closes the row ends the
// row and opens its outlet in the row's end wall (a cut-out in the end-wall
// panel, or the outlet panel between its strips); a fan in the middle of a
// row opens nothing there. A roof outlet frames itself with profiles whose
// coordinates are exchanged onto the roof, the moved value in whole
// millimetres.

#include "FanPageFixture.h"
#include "TemplateUnitFixture.h"

#include "core/Options.h"
#include "offer/PanelFields.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QComboBox>
#include <cmath>
#include <cstdio>

namespace {

class FanOutletAppTest : public qv::test::TemplateUnitTest {
protected:
    QList<CVentMandata *> fans() { return qv::test::fansOf(unit()); }
    const infoPannelliSezione *moduleOf(const CBaseSect *s)
    {
        for (const infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(const_cast<CBaseSect *>(s)))
                return &m;
        return nullptr;
    }
    // The cut-outs a section made on a wall: (panel, machining) pairs.
    static QList<std::pair<const svilPann *, const lavPann *>> cutsOf(const infoPannelliSezione &M, int wall, int position)
    {
        QList<std::pair<const svilPann *, const lavPann *>> r;
        if (wall >= M.pareti.size())
            return r;
        for (const svilPann &p : M.pareti.at(wall).pannelli)
            if (pann::gruppo(p) == position)
                for (const lavPann &c : p.lavorazioni)
                    if (c.id == 2 && c.tipo == 2)
                        r.append({&p, &c});
        return r;
    }
    // The installation's option row, as the installer sets it.
    static void setOption(qv::test::Installation &inst, const char *key, double value)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fan-outlet-options"));
        db.setDatabaseName(inst.database(QStringLiteral("macchine")));
        ASSERT_TRUE(db.open());
        {
            QSqlQuery q(db);
            q.prepare(qv::sqlFor(q, QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = ? WHERE NOMEVALORE = ?")));
            q.addBindValue(value);
            q.addBindValue(QString::fromLatin1(key));
            ASSERT_TRUE(q.exec());
            ASSERT_EQ(q.numRowsAffected(), 1) << key;
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fan-outlet-options"));
    }
    // The fan's page: the value chosen in its accessory grid as a user does.
    void chooseOnFanPage(CVentMandata *fan, int accessory, int value)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(fan)), 0);
        QCoreApplication::processEvents();
        auto *page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(qv::test::chooseFanAccessory(page, accessory, value));
        QCoreApplication::processEvents();
        if (!fan->IsCalcolata()) {
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            qv::test::chooseFanRow(page, 1);
        }
        ASSERT_TRUE(fan->IsCalcolata());
        ASSERT_EQ(fan->GetValAccessorio(accessory), value);
    }
    static double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
};

// Row 20 laid out on one level, after F3: the extract fan, followed by its balancing plenum at the
// row's end, opens its outlet in the end wall of its module, cut out of the
// panel at the place worked out from the fan's outlet; the supply fan, in the
// middle of the row, opens nothing. The unit prices without a missing-price box.
TEST_F(FanOutletAppTest, TheFanThatEndsTheRowCutsItsOutletOutOfTheEndWall)
{
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 qv::test::oneLevelPlateTemplate);
    calculateEverything();
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QString damperPrice = InterfaceLanguage().GetText(3430122);
    for (const QString &box : m_boxes.texts())
        EXPECT_NE(box, damperPrice);

    const QList<CVentMandata *> f = fans();
    ASSERT_EQ(f.size(), 2);
    CVentMandata *supply = f.first(), *extract = f.last();
    // Each fan is followed by its balancing plenum; the extract fan's closes the row.
    for (CVentMandata *fan : f)
        EXPECT_EQ(unit().GetSezione(fan->m_nPosizione)->m_nTipo, 24);
    EXPECT_EQ(extract->m_nPosizione, unit().GetNumSezioni() - 1);
    EXPECT_FALSE(supply->IsRowEnd());
    EXPECT_TRUE(extract->IsRowEnd());
    EXPECT_FALSE(supply->ISFOROPANN);
    EXPECT_TRUE(extract->ISFOROPANN);

    const infoPannelliSezione *M = moduleOf(extract);
    ASSERT_NE(M, nullptr);
    EXPECT_TRUE(M->pareteAttiva[2]);
    EXPECT_EQ(moduleOf(supply), M);   // the supply fan stands inside the same module
    for (int wall : {0, 2, 4, 5})
        EXPECT_TRUE(cutsOf(*M, wall, supply->m_nPosizione).isEmpty()) << wall;

    // The outlet worked out by hand: centred across the module, its top edge
    // at the fan's outlet height; the cut-out is the outlet's size.
    const double x = opt("DISPOMEGABOCCAVENTX"), e = unit().GetProfileExtraHeight(), t = unit().GetProfileOffset();
    const double b = M->larghezza > 0 ? M->larghezza : unit().GetNetBaseAt(extract->m_nPosizione);
    EXPECT_DOUBLE_EQ(extract->POSXBOCCA, (b - (2 * x + extract->LBOCCA) - 2 * e) / 2);
    const double left = x + extract->POSXBOCCA + e, bottom = extract->POSYBOCCA - extract->ABOCCA - t;
    const auto cuts = cutsOf(*M, 2, extract->m_nPosizione);
    ASSERT_EQ(cuts.size(), 1);
    const auto [panel, cut] = cuts.first();
    EXPECT_FALSE(pann::bEmpty(*panel));
    EXPECT_EQ(cut->v6, int(std::trunc(extract->LBOCCA)));
    EXPECT_EQ(cut->v7, int(std::trunc(extract->ABOCCA)));
    EXPECT_DOUBLE_EQ(cut->d3, std::trunc(left - pann::posx(*panel)));
    EXPECT_DOUBLE_EQ(cut->d4, std::trunc(bottom - pann::posy(*panel)));
    // The cut-out lies inside its panel.
    EXPECT_LE(cut->d3 + cut->v6, pann::lucex(*panel));
    EXPECT_LE(cut->d4 + cut->v7, pann::lucey(*panel));
}

// Row 20 as the sample has it, on two levels after F3: the supply fan's
// balancing plenum closes the lower row, so the supply fan ends that row and
// its outlet is cut out of its module's end wall at the place worked out from
// its outlet; the extract fan, on the upper level on the return path, blows
// back towards the plate and opens no outlet in a wall.
TEST_F(FanOutletAppTest, TheTwoLevelTemplatesSupplyFanEndsTheLowerRowAndCutsItsOutlet)
{
    openTemplate();
    calculateEverything();
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_TRUE(unit().m_bLivelloSuperiore);

    const QList<CVentMandata *> f = fans();
    ASSERT_EQ(f.size(), 2);
    CVentMandata *supply = f.first(), *extract = f.last();
    ASSERT_FALSE(supply->m_bSopra);
    ASSERT_TRUE(extract->m_bSopra);
    EXPECT_FALSE(supply->ISRIPRESA);
    EXPECT_TRUE(extract->ISRIPRESA);
    CBaseSect *plenum = unit().GetSezione(supply->m_nPosizione);
    ASSERT_EQ(plenum->m_nTipo, 24);
    ASSERT_TRUE(unit().GetSezione(plenum->m_nPosizione)->m_bSopra);   // the next section is on the upper level
    EXPECT_TRUE(supply->IsRowEnd());
    EXPECT_TRUE(supply->ISFOROPANN);
    EXPECT_FALSE(extract->ISFOROPANN);

    const infoPannelliSezione *M = moduleOf(supply);
    ASSERT_NE(M, nullptr);
    EXPECT_TRUE(M->pareteAttiva[2]);
    const double x = opt("DISPOMEGABOCCAVENTX"), e = unit().GetProfileExtraHeight(), t = unit().GetProfileOffset();
    const double b = M->larghezza > 0 ? M->larghezza : unit().GetNetBaseAt(supply->m_nPosizione);
    EXPECT_DOUBLE_EQ(supply->POSXBOCCA, (b - (2 * x + supply->LBOCCA) - 2 * e) / 2);
    const double left = x + supply->POSXBOCCA + e, bottom = supply->POSYBOCCA - supply->ABOCCA - t;
    const auto cuts = cutsOf(*M, 2, supply->m_nPosizione);
    ASSERT_EQ(cuts.size(), 1);
    const auto [panel, cut] = cuts.first();
    EXPECT_FALSE(pann::bEmpty(*panel));
    EXPECT_EQ(cut->v6, int(std::trunc(supply->LBOCCA)));
    EXPECT_EQ(cut->v7, int(std::trunc(supply->ABOCCA)));
    EXPECT_DOUBLE_EQ(cut->d3, std::trunc(left - pann::posx(*panel)));
    EXPECT_DOUBLE_EQ(cut->d4, std::trunc(bottom - pann::posy(*panel)));
    EXPECT_LE(cut->d3 + cut->v6, pann::lucex(*panel));
    EXPECT_LE(cut->d4 + cut->v7, pann::lucey(*panel));
    // The extract fan's module has no cut of it.
    if (const infoPannelliSezione *U = moduleOf(extract))
        for (int wall : {0, 2, 4, 5})
            EXPECT_TRUE(cutsOf(*U, wall, extract->m_nPosizione).isEmpty()) << wall;
}

// Row 19, a supply unit whose fan is its last section but for the fan's
// balancing plenum: the fan ends the row and its outlet is cut out of the
// end wall, the outlet's size at its centred place.
TEST_F(FanOutletAppTest, TheSupplyOnlyTemplatesFanOpensItsOutletInTheEndWall)
{
    openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19);
    calculateEverything();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QList<CVentMandata *> f = fans();
    ASSERT_EQ(f.size(), 1);
    CVentMandata *fan = f.first();
    EXPECT_EQ(fan->m_nPosizione, unit().GetNumSezioni() - 1);
    EXPECT_EQ(unit().GetSezione(fan->m_nPosizione)->m_nTipo, 24);
    EXPECT_TRUE(fan->IsRowEnd());
    const infoPannelliSezione *M = moduleOf(fan);
    ASSERT_NE(M, nullptr);
    EXPECT_TRUE(M->pareteAttiva[2]);
    const auto cuts = cutsOf(*M, 2, fan->m_nPosizione);
    ASSERT_EQ(cuts.size(), 1);
    const auto [panel, cut] = cuts.first();
    const double x = opt("DISPOMEGABOCCAVENTX"), e = unit().GetProfileExtraHeight(), t = unit().GetProfileOffset();
    EXPECT_EQ(cut->v6, int(std::trunc(fan->LBOCCA)));
    EXPECT_EQ(cut->v7, int(std::trunc(fan->ABOCCA)));
    EXPECT_DOUBLE_EQ(cut->d3, std::trunc(x + fan->POSXBOCCA + e - pann::posx(*panel)));
    EXPECT_DOUBLE_EQ(cut->d4, std::trunc(fan->POSYBOCCA - fan->ABOCCA - t - pann::posy(*panel)));
}

// With strips of width 0 beside the outlet (PANNVERTVENTBOCCA 0) and no
// automatic division of the outlet wall (the installation's options), row 20
// made in size M230, whose outlet wall is too large for one panel, gets two
// upright profiles around an
// outlet panel as wide as the outlet rounded up to the next 10 mm; the
// outlet is cut out of that panel.
TEST_F(FanOutletAppTest, ZeroStripsGiveAnOutletPanelOfTheOutletRoundedUpToTen)
{
    openTemplate(QStringLiteral("12000"), QStringLiteral("9"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [](qv::test::Installation &inst) {
                     qv::test::oneLevelPlateTemplate(inst);
                     setOption(inst, "PANNVERTVENTBOCCA", 0);
                     setOption(inst, "TIPODIVBOCCAVENT", -1);
                 });
    ASSERT_EQ(opt("PANNVERTVENTBOCCA"), 0);
    ASSERT_EQ(unit().IDMacchina, 9);
    calculateEverything();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    CVentMandata *extract = fans().last();
    const infoPannelliSezione *M = moduleOf(extract);
    ASSERT_NE(M, nullptr);
    const double L = extract->LBOCCA;
    const double P = (std::floor(L / 10) + 1) * 10;   // 710 gives 720
    ASSERT_GT(P, L);
    EXPECT_DOUBLE_EQ(extract->m_dPannelloBocca, P);
    const double e = unit().GetProfileExtraHeight(), h = unit().GetNetAltezzaAt(extract->m_nPosizione);
    const double b = M->larghezza > 0 ? M->larghezza : unit().GetNetBaseAt(extract->m_nPosizione);
    const double X = (b - P) / 2 - e;
    QList<double> uprights;
    for (const infoOmega &o : M->pareti.at(2))
        if (!o.orizzontale && o.lunghezza == h && o.sectionNo == extract->m_nPosizione)
            uprights.append(o.posXOmega);
    EXPECT_EQ(uprights, (QList<double>{X, X + e + P}));
    // The outlet panel between them, and the outlet cut out of it.
    const auto cuts = cutsOf(*M, 2, extract->m_nPosizione);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_DOUBLE_EQ(pann::lucex(*cuts.first().first), P);
}

// A roof outlet chosen on the extract fan's page: the roof of the fan's
// module carries a profile across the roof where the outlet begins along the
// unit and two along it beside the outlet, in the roof's own coordinates (x
// along the unit, y across it, as its panels and cut-outs use them), the
// place along the unit in whole millimetres; the panel they frame is the
// outlet and is left open. No profile lies beyond the roof.
TEST_F(FanOutletAppTest, ARoofOutletIsFramedOnTheRoofInWholeMillimetresAndLeftOpen)
{
    openTemplate();
    calculateEverything();
    CVentMandata *extract = fans().last();
    ASSERT_NO_FATAL_FAILURE(chooseOnFanPage(extract, 52, 149));
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const infoPannelliSezione *M = moduleOf(extract);
    ASSERT_NE(M, nullptr);
    ASSERT_FALSE(extract->INV);
    EXPECT_EQ(extract->DISPBOCCAX, int(opt("DISTANZABOCCAALTO")));
    // Along the unit: the fan's length less the outlet, its clearance, the
    // fan's base height and the distance from the top, from the fan's start.
    const double x = opt("DISPOMEGABOCCAVENTX"), e = unit().GetProfileExtraHeight();
    const double along = extract->GetLunghezza() - (extract->ABOCCA + x + extract->Q1 + extract->DISPBOCCAX)
                         + extract->m_dCadOffsetX;
    EXPECT_DOUBLE_EQ(extract->GetOutletOmegaPosX(), along);
    const double c = along + extract->m_dPosX;
    const double netB = unit().GetNetBaseAt(extract->m_nPosizione);
    const double y1 = (netB - extract->LBOCCA) / 2, depth = extract->ABOCCA + extract->Q1 + x + extract->DISPBOCCAX;
    bool across = false;
    QList<double> beside;
    for (const infoOmega &o : M->pareti.at(4)) {
        // Every profile of the roof lies on the roof.
        EXPECT_LE(o.orizzontale ? o.posYOmega : o.posXOmega, o.orizzontale ? netB : M->lunghezza);
        if (o.sectionNo != extract->m_nPosizione)
            continue;
        if (!o.orizzontale && o.lunghezza == netB)
            across = across || (o.posXOmega == std::trunc(c - e) && o.posYOmega == 0);
        else if (o.orizzontale && o.lunghezza == depth && o.posXOmega == std::trunc(c))
            beside.append(o.posYOmega);
    }
    EXPECT_TRUE(across) << "no profile across the roof at " << std::trunc(c - e);
    EXPECT_EQ(beside, (QList<double>{y1, y1 + extract->LBOCCA}));
    // The outlet's panel, framed by them, is left open.
    int open = 0;
    for (const svilPann &p : M->pareti.at(4).pannelli) {
        EXPECT_LE(pann::posy(p) + pann::lucey(p), netB);
        if (pann::bEmpty(p)) {
            ++open;
            EXPECT_DOUBLE_EQ(pann::posx(p), std::trunc(c - e) + e);
            EXPECT_DOUBLE_EQ(pann::lucex(p), depth);
            EXPECT_DOUBLE_EQ(pann::lucey(p), extract->LBOCCA);
        }
    }
    EXPECT_EQ(open, 1);
    // No outlet in the end wall any more.
    EXPECT_TRUE(cutsOf(*M, 2, extract->m_nPosizione).isEmpty());
}

} // namespace
