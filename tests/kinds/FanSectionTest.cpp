// The fan section on a real unit of the sample: a new section's values with
// the sample options and with absent ones, save and reload of its stored row
// (a fan that was never calculated keeps its inputs), series-10 fans, the
// length from LEN_VENTILATORE, the catalogue fans of a catalogue unit, the
// layout rules, the internal pressure drop of the branch and the small
// weight and joint rules.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/fans/VentMandata.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <optional>

namespace {

using kindstest::KindsTest;

class FanSectionTest : public kindstest::WithOfferStore<KindsTest> {
protected:
    void SetUp() override
    {
        WithOfferStore<KindsTest>::SetUp();
        // The sample configuration's options, as the program reads them at start-up.
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        m_sampleFanRows = allFanRows();
    }

    void newUnit(int serieMac = 1)
    {
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 3;
        unit->NumeroMacchina = 3;
        unit->SERIEMAC = qint16(serieMac);
        unit->Base = 800;
        unit->Altezza = 550;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Isolante = 1;
        unit->MatInterno = 1;
        unit->MatEsterno = 1;
        unit->LoadCasingValues();
    }
    bool load()
    {
        const int idOffer = unit->IDOffer;
        const int idRow = unit->IDOfferRighe;
        unit->RemoveAllSezioni();
        unit->m_bSilenzioso = true; // the unit is being read
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, idRow, m_env))
            return false;
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                return false;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        }
        unit->m_bSilenzioso = false;
        renumber();
        return true;
    }
    CVentMandata *fanAt(int index) { return dynamic_cast<CVentMandata *>(unit->GetSezione(index)); }
    int allFanRows()
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM SEZIONE_VENTILATORI"))) && q.next() ? q.value(0).toInt() : -1;
    }
    // The fan rows beyond the sample offers' own.
    int fanRows() { return allFanRows() - m_sampleFanRows; }
    int m_sampleFanRows = 0;
    // What the selection page sets when it applies a fan and its motor.
    static void applyFan(CVentMandata *fan, int diameter, int slide)
    {
        fan->SELPOS = 1;
        fan->DATIVENT.DIAM = diameter;
        fan->DATIMOTORE.IDMOTORE = 7;
        fan->DATIMOTORE.IDSLITTA = slide;
    }

    qv::MessageBoxRecorder m_boxes;
};

TEST_F(FanSectionTest, NewSectionTakesTheSampleOptions)
{
    auto *fan = add<CVentMandata>(21);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->m_nTipo, 21);
    EXPECT_EQ(fan->marca, CVentMandata::Ferrari); // FANDEFCOSTRUTTORE 6
    EXPECT_EQ(fan->incrpotenza, 15.0);            // MOTMARGIN_STD 15
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->stautile, 150.0);
    EXPECT_EQ(fan->PERC, 100.0);
    EXPECT_EQ(fan->NVENTPARETE, 1);
    EXPECT_EQ(fan->m_strTemplate, QStringLiteral("ventilatore.ogl"));
    EXPECT_EQ(fan->m_strTemplateCom, QStringLiteral("ComVentilatore.ogl"));
    EXPECT_EQ(fan->GetCaptionText(), InterfaceLanguage().GetText(10400));
    EXPECT_FALSE(fan->IsCalcolata());
    EXPECT_FALSE(fan->GetDirectionFlag());
    fan->INV = 1;
    EXPECT_TRUE(fan->GetDirectionFlag());
}

TEST_F(FanSectionTest, AbsentOptionsStayMinusOneAndAreNotTurnedIntoNumbers)
{
    OptionValues.remove(QStringLiteral("FANDEFCOSTRUTTORE"));
    OptionValues.remove(QStringLiteral("MOTMARGIN_STD"));
    OptionValues.remove(QStringLiteral("LENGIUNTO"));
    OptionValues.remove(QStringLiteral("VENTDOPPIOLARGO"));
    auto *fan = add<CVentMandata>(21);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->marca, -1);
    EXPECT_EQ(fan->incrpotenza, -1.0);
    EXPECT_EQ(fan->DISPBOCCAX, 0);
    EXPECT_EQ(fan->GetLenGiunto(0), -1.0);
    // An absent plug-fan margin option reads -1: "locks" the margin at 1 % only for a plug fan.
    fan->SetValAccessorio(51, 146);
    OptionValues.remove(QStringLiteral("MARGINESTDZIEHL"));
    newUnit(10);
    auto *loaded = add<CVentMandata>(21);
    renumber();
    ASSERT_TRUE(loaded->LoadFromDB(m_db, 0, 0));
    EXPECT_EQ(loaded->marca, CVentMandata::ZiehlAbegg);
    EXPECT_EQ(loaded->incrpotenza, 20.0); // not a plug fan: the missing row's 20 stays
}

TEST_F(FanSectionTest, NeverCalculatedFanKeepsItsInputsThroughSaveAndReload)
{
    newUnit();
    unit->CreateSezione(16);
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->stautile = 150.7;
    fan->PERC = 87.456;
    fan->incrpotenza = 25.9;
    fan->PRESSAGG = 40;
    fan->INV = 1;
    fan->DOPPIO = 1;
    fan->SERIE = 3;
    fan->marca = CVentMandata::Nicotra;
    fan->NVENTPARETE = 4;
    fan->NOEUROVENT = 1;
    fan->DATIMOTORE.MOTORE = 2;
    ASSERT_FALSE(fan->IsCalcolata());
    ASSERT_TRUE(save());
    EXPECT_EQ(fanRows(), 1);
    const int key = fan->m_nIdSezOfferta;
    EXPECT_GT(key, 0);
    QSqlQuery q(m_db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT stautile, PERC, incrpotenza FROM SEZIONE_VENTILATORI WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(key);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 150);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 87.46);
    EXPECT_EQ(q.value(2).toInt(), 25);

    ASSERT_TRUE(load());
    CVentMandata *back = fanAt(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stautile, 150.0);
    EXPECT_DOUBLE_EQ(back->PERC, 87.46);
    EXPECT_EQ(back->incrpotenza, 25.0);
    EXPECT_EQ(back->PRESSAGG, 40);
    EXPECT_EQ(back->INV, 1);
    EXPECT_EQ(back->DOPPIO, 1);
    EXPECT_EQ(back->SERIE, 3);
    EXPECT_EQ(back->marca, CVentMandata::Nicotra);
    EXPECT_EQ(back->NVENTPARETE, 4);
    EXPECT_EQ(back->NOEUROVENT, 1);
    EXPECT_EQ(back->DATIMOTORE.MOTORE, 2);
    EXPECT_EQ(back->SELPOS, -1);
    EXPECT_EQ(back->m_nIdSezOfferta, key);

    // Saving again replaces the one row of the section.
    ASSERT_TRUE(save());
    EXPECT_EQ(fanRows(), 1);
}

TEST_F(FanSectionTest, StoredValuesBelowTheirLimitsLoadAsTheDefaults)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    ASSERT_TRUE(save());
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_VENTILATORI SET SELPOS = 0, stautile = 0, incrpotenza = 0, "
                                                    "PERC = 0, NOEUROVENT = NULL, NVENTPARETE = NULL"))));
    struct Case {
        double zeroOption;
        double margin;
    };
    for (const Case &c : {Case{1.0, 0.0}, Case{0.0, 20.0}}) {
        setOption("MOTMARGIN_ZERO", c.zeroOption);
        ASSERT_TRUE(load());
        CVentMandata *back = fanAt(0);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->SELPOS, -1);
        // A stored useful pressure of 0 Pa is the customer's: it stays 0.
        EXPECT_EQ(back->stautile, 0.0);
        EXPECT_EQ(back->PERC, 100.0);
        EXPECT_EQ(back->NOEUROVENT, 0);
        EXPECT_EQ(back->NVENTPARETE, 1);
        EXPECT_EQ(back->incrpotenza, c.margin) << c.zeroOption;
    }
    // A negative pressure, or no row at all, starts at 150 Pa.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_VENTILATORI SET stautile = -5"))));
    ASSERT_TRUE(load());
    ASSERT_NE(fanAt(0), nullptr);
    EXPECT_EQ(fanAt(0)->stautile, 150.0);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM SEZIONE_VENTILATORI"))));
    ASSERT_TRUE(load());
    ASSERT_NE(fanAt(0), nullptr);
    EXPECT_EQ(fanAt(0)->stautile, 150.0);
    (void)fan;
}

// A Korvin's fan keeps the maker it was saved with; a fan section without
// a row of its own (as a template's) loads as ZIEHL ABEGG, which says it is
// not available without its library.
TEST_F(FanSectionTest, Series10FanKeepsItsStoredMakerAndARowlessOneLoadsAsMaker2)
{
    newUnit(10);
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->marca = CVentMandata::Gebhardt;
    fan->stautile = 220;
    ASSERT_TRUE(save());
    ASSERT_TRUE(load());
    CVentMandata *back = fanAt(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->marca, CVentMandata::Gebhardt);
    EXPECT_EQ(back->stautile, 220.0);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM SEZIONE_VENTILATORI"))));
    ASSERT_TRUE(load());
    back = fanAt(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->marca, CVentMandata::ZiehlAbegg);
    QString message;
    EXPECT_FALSE(back->CanSelectFan(&message));
    EXPECT_EQ(message, InterfaceLanguage().GetText(19400));
    EXPECT_FALSE(message.isEmpty());
    back->UpdateSerie10();
    EXPECT_TRUE(back->SERIE10);
}

TEST_F(FanSectionTest, GebhardtPlugFanWithNegativeMarginOptionLocksTheMargin)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->marca = CVentMandata::Gebhardt;
    fan->incrpotenza = 30;
    fan->SetValAccessorio(51, 507);
    ASSERT_TRUE(save());
    setOption("MARGINESTDPLUGFANNICOTRA", -15);
    ASSERT_TRUE(load());
    CVentMandata *back = fanAt(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetValAccessorio(51), 507);
    EXPECT_EQ(back->incrpotenza, 15.0);
}

TEST_F(FanSectionTest, LengthFollowsTheFanSizeAndSlide)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    EXPECT_EQ(fan->GetLunghezza(), -1); // not calculated
    fan->CalcLunghezza(unit->IDMacchina);
    EXPECT_EQ(fan->GetLunghezza(), 0); // no fan chosen
    applyFan(fan, 500, 3);
    fan->TIPOPALE = 3;
    const int baseLength = fan->GetLunghezza(); // a plug fan keeps the section's own length
    EXPECT_GT(baseLength, 0);
    fan->TIPOPALE = 0;
    struct Case {
        int diameter, slide, length;
    };
    // (1.2 D + 400) to 50 mm; slide 3 of wheels 500-800 adds 100 mm; sizes without rows keep the base length.
    for (const Case &c : {Case{500, 3, 1100}, Case{500, 2, 1000}, Case{1250, 3, 1900}, Case{900, 4, 1650},
                          Case{333, 1, baseLength}}) {
        applyFan(fan, c.diameter, c.slide);
        EXPECT_EQ(fan->GetLunghezza(), c.length) << c.diameter << " " << c.slide;
    }
    applyFan(fan, 500, -1);
    EXPECT_EQ(fan->GetLunghezza(), baseLength);
    applyFan(fan, 500, 3);
    fan->m_nLunghezzaForzata = 1234;
    EXPECT_EQ(fan->GetLunghezza(), 1234);
}

TEST_F(FanSectionTest, SizeChangeDiscardsTheChosenFanWhileEditingOnly)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->CalcLunghezza(3);
    applyFan(fan, 500, 3);
    fan->CalcLunghezza(3); // same size: kept
    EXPECT_EQ(fan->SELPOS, 1);
    unit->m_bSilenzioso = true;
    fan->CalcLunghezza(4); // loading: kept
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_EQ(fan->LASTCALCLEN, 3);
    unit->m_bSilenzioso = false;
    fan->CalcLunghezza(5);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->LASTCALCLEN, 4);
}

TEST_F(FanSectionTest, CatalogueUnitTakesTheCatalogueMakerAndFans)
{
    newUnit(9);
    unit->NumeroMacchina = 903;
    unit->m_bSerieTemplate = true;
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->marca = CVentMandata::Gebhardt;
    fan->CalcLunghezza(3);
    EXPECT_EQ(fan->marca, CVentMandata::Ferrari);
    EXPECT_EQ(fan->SERIE, 0);
    EXPECT_TRUE(fan->IsCatalogueLoaded());
    EXPECT_EQ(fan->VENTCATALOGO, QStringList{QStringLiteral("FR 311 N1A")});
    EXPECT_TRUE(m_boxes.boxes().isEmpty());

    unit->m_bSerieTemplate = false; // a unit that is not a catalogue unit lists its fans
    fan->LoadCatalogueFans();
    ASSERT_EQ(fan->TABVENT.size(), 1);
    EXPECT_EQ(fan->TABVENT.at(0).NUMVENT, 1);
    EXPECT_EQ(fan->TABVENT.at(0).CostruttoreVent, CVentMandata::Ferrari);
    RISVENT candidate;
    candidate.descrizione = QStringLiteral("FR 311 N1A 400/3/50");
    EXPECT_FALSE(fan->IsNotInCatalogue(candidate));
    fan->DOPPIO = 1; // twin fans: the single-fan entry does not allow it
    EXPECT_TRUE(fan->IsNotInCatalogue(candidate));
    fan->DOPPIO = 0;
    candidate.descrizione = QStringLiteral("FR 401 N1A");
    EXPECT_TRUE(fan->IsNotInCatalogue(candidate));
    fan->VENTCATALOGO.clear();
    EXPECT_FALSE(fan->IsNotInCatalogue(candidate));
}

TEST_F(FanSectionTest, Series8CatalogueUnitWithoutCatalogueRowSaysTheFanIsMissing)
{
    newUnit(8);
    unit->NumeroMacchina = 899;
    unit->m_bSerieTemplate = true;
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->CATALOGOLETTO = true;
    fan->SERIE = 4;
    fan->CalcLunghezza(3);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Ventilatore mancante. Operazione annullata")});
    EXPECT_EQ(fan->SERIE, 0);
    EXPECT_FALSE(fan->IsCatalogueLoaded());
    EXPECT_TRUE(fan->VENTCATALOGO.isEmpty());
}

TEST_F(FanSectionTest, TwinFansDoubleWidthRule)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->DOPPIO = 1;
    fan->DATIVENT.DIAM = 250;
    fan->LBOCCA = 425.5;
    ASSERT_EQ(unit->GetPanelThickness2x(-1), 100);
    double width = 0;
    // (250 + 425.5) x 2 + 50 + 100 = 1501 -> 1510.
    fan->GetDoppioLargo(&width, true);
    EXPECT_EQ(width, 1510.0);
    fan->LBOCCA = 425.0; // 1500 stays
    const bool wider = fan->GetDoppioLargo(&width, true);
    EXPECT_EQ(width, 1500.0);
    EXPECT_EQ(wider, 1500.0 > unit->GetOuterBaseAt(fan->m_nPosizione));
    setOption("VENTDOPPIOLARGO", 0);
    width = 0;
    EXPECT_FALSE(fan->GetDoppioLargo(&width, true));
    EXPECT_EQ(width, 0.0);
    OptionValues.remove(QStringLiteral("VENTDOPPIOLARGO")); // absent: the rule applies
    EXPECT_EQ(fan->GetDoppioLargo(&width, true), 1500.0 > unit->GetOuterBaseAt(fan->m_nPosizione));
    EXPECT_EQ(width, 1500.0);
    fan->DOPPIO = 0;
    EXPECT_FALSE(fan->GetDoppioLargo(&width, true));
}

// A double-wide casing keeps the installation's minimum side clearance, and
// the fan keeps the width for the casing of its branch.
TEST_F(FanSectionTest, DoubleWidthKeepsTheSideClearanceAndIsKeptForItsBranch)
{
    // Casing 900 mm outside, profile offset 20. Width asked: (250 + LBOCCA) x 2
    // + 50 + 100. Room each side: (width - 900) / 2 - 20; a clearance above it
    // widens the width by twice the difference.
    struct Case {
        double clearance, lbocca, limited, unlimited;
    };
    newUnit();
    unit->BASE2 = 800; // the width the size page chose
    auto *fan = add<CVentMandata>(21);
    renumber();
    ASSERT_EQ(unit->GetOuterBaseAt(fan->m_nPosizione), 900.0);
    ASSERT_EQ(unit->GetProfileOffset(), 20);
    fan->DOPPIO = 1;
    fan->DATIVENT.DIAM = 250;
    for (const Case &c : {Case{200, 425, 1500, 1500},   // 280 mm each side
                          Case{450, 525, 1840, 1700},   // 380 each side: + 2 x 70
                          Case{-1, 525, 1700, 1700}}) { // absent option: no clearance
        if (c.clearance < 0)
            OptionValues.remove(QStringLiteral("DISTMINLATOVENT"));
        else
            setOption("DISTMINLATOVENT", c.clearance);
        fan->LBOCCA = c.lbocca;
        double width = 0;
        EXPECT_TRUE(fan->GetDoppioLargo(&width, false));
        EXPECT_EQ(width, c.unlimited) << c.clearance;
        EXPECT_EQ(fan->LARGHEZZADOPPIO, c.unlimited);
        EXPECT_TRUE(fan->GetDoppioLargo(&width, true));
        EXPECT_EQ(width, c.limited) << c.clearance;
        EXPECT_EQ(fan->LARGHEZZADOPPIO, c.limited);
    }
    // Without twin fans nothing is asked and nothing kept anew.
    fan->DOPPIO = 0;
    fan->LARGHEZZADOPPIO = 0;
    EXPECT_FALSE(fan->GetDoppioLargo(nullptr, true));
    EXPECT_EQ(fan->LARGHEZZADOPPIO, 0.0);
}

// A monoblock unit (construction type 1, taken from the installation's
// setting when the unit is made) that a technical-office user (internal-use
// level 12 or more) lays out keeps its width: twin fans do not ask for a
// double-width casing while the casing limits apply. Below that level, or
// with a casing of construction type 0, or when the limits are not applied,
// the width rule answers as always.
TEST_F(FanSectionTest, AMonoblockCasingOfTheTechnicalOfficeKeepsItsWidth)
{
    OptionTexts.insert(QStringLiteral("USOINTERNO"), QStringLiteral("USOINTERNO"));
    struct Restore {
        ~Restore()
        {
            qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("USOINTERNO"));
            OptionTexts.remove(QStringLiteral("USOINTERNO"));
        }
    } restore;
    struct Case {
        int construction, level;
        bool limits, widened;
    };
    for (const Case &c : {Case{1, 12, true, false}, Case{1, 15, true, false}, Case{1, 11, true, true},
                          Case{1, 12, false, true}, Case{0, 12, true, true}, Case{1, 0, true, true}}) {
        setOption("TIPOCOSTRUZIONE", c.construction);
        unit->RemoveAllSezioni();
        newUnit();
        ASSERT_EQ(unit->m_tipoCostruzione, c.construction);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), c.level);
        auto *fan = add<CVentMandata>(21);
        renumber();
        fan->DOPPIO = 1;
        fan->DATIVENT.DIAM = 250;
        fan->LBOCCA = 525; // (250 + 525) x 2 + 50 + 100 = 1700 mm, wider than the casing
        const double outer = unit->GetOuterBaseAt(fan->m_nPosizione);
        ASSERT_LT(outer, 1700.0);
        double width = 0;
        fan->LARGHEZZADOPPIO = 0;
        EXPECT_EQ(fan->GetDoppioLargo(&width, c.limits), c.widened)
            << c.construction << " " << c.level << " " << c.limits;
        EXPECT_EQ(width >= 1700.0, c.widened);
        EXPECT_EQ(fan->LARGHEZZADOPPIO >= 1700.0, c.widened);
        // The casing computation asks through the base class, with the limits.
        double asked = 0;
        EXPECT_EQ(static_cast<CBaseSect *>(fan)->GetDoppioLargo(asked), !(c.construction != 0 && c.level >= 12));
    }
}

TEST_F(FanSectionTest, OutletSideByArrangement)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    unit->CreateSezione(16);
    renumber();
    ASSERT_TRUE(unit->IsRowStart(fan));
    EXPECT_EQ(fan->GetOutletSide(), 2); // first of its row, not inverted: downstream end wall
    fan->INV = 1;
    EXPECT_EQ(fan->GetOutletSide(), 0);
    fan->SetValAccessorio(52, 150);
    EXPECT_EQ(fan->GetOutletSide(), 5);
    fan->SetValAccessorio(52, 149);
    EXPECT_EQ(fan->GetOutletSide(), 4);
}

TEST_F(FanSectionTest, PlugFanInletNeighbourInASingleStreamUnit)
{
    newUnit();
    unit->CreateSezione(16);
    auto *fan = add<CVentMandata>(21);
    unit->CreateSezione(26);
    unit->CreateSezione(24);
    renumber();
    bool side = true, diaphragm = true;
    EXPECT_EQ(fan->FindInletNeighbour(side, diaphragm), nullptr); // not a plug fan
    EXPECT_FALSE(side);
    EXPECT_FALSE(diaphragm);
    fan->TIPOPALE = 3;
    EXPECT_EQ(fan->FindInletNeighbour(side, diaphragm), nullptr); // position 1, not inverted
    EXPECT_FALSE(diaphragm);
    fan->INV = 1;
    EXPECT_EQ(fan->FindInletNeighbour(side, diaphragm), unit->GetSezione(3)); // two after
    EXPECT_TRUE(side);
    EXPECT_TRUE(diaphragm);
}

TEST_F(FanSectionTest, FanWallLayouts)
{
    newUnit();
    unit->Base = unit->BASE2 = 2000; // the sizes the size page sets
    unit->Altezza = unit->ALTEZZA2 = 1000;
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->NVENTPARETE = 6;
    RISVENT wheel;
    wheel.dimensione1 = 300; // 320 mm a cell
    int rows = 0, columns = 0;
    struct Case {
        int fans;
        double pitch;
        int rows, columns;
    };
    const double w = unit->GetBaseAt(fan->m_nPosizione);
    const double h = unit->GetAltezzaSect(fan->m_nPosizione);
    ASSERT_GT(w, h);
    for (const Case &c : {Case{6, 0, 1, 6}, Case{6, w / 5, 2, 3}, Case{9, 0, 3, 3}, Case{9, h / 2, 0, 0},
                          Case{1, 0, 1, 1}}) {
        fan->GetFanWallLayout(c.fans, rows, columns, c.pitch, &wheel);
        EXPECT_EQ(rows, c.rows) << c.fans << " " << c.pitch;
        EXPECT_EQ(columns, c.columns) << c.fans << " " << c.pitch;
    }
}

TEST_F(FanSectionTest, InternalPressureDropSumsTheBranchOnARealUnit)
{
    newUnit();
    unit->Velgas = 2.75;
    for (int code : {16, 25, 26, 42, 42})
        unit->CreateSezione(code);
    auto *fan = add<CVentMandata>(21);
    renumber();
    for (CBaseSect *s : unit->Sezioni())
        s->CalcLunghezza(unit->IDMacchina);
    // At 2.75 m/s each separator drops (30 + 43.2) / 2 = 36.6 Pa, counted as 37; the plenum,
    // junction and inspection of a series-1 unit and the fan itself add nothing.
    EXPECT_NEAR(unit->GetSezione(3)->GetPerditaCarico(0), 36.6, 1e-9);
    EXPECT_EQ(fan->CalcPerditeInterne(false), 74);
    EXPECT_EQ(fan->GetDPInterne(), 74);
    EXPECT_EQ(fan->PERDITEINTERNE, 0.0);

    // A section that reports a negative drop stops the sum.
    class Failing : public kindstest::Neighbour {
    public:
        Failing() : Neighbour(20, 500) {}
        double GetPerditaCarico(int) override { return -1.0; }
    };
    auto *failing = new Failing;
    failing->m_pOffer = unit.get();
    unit->InsertSezione(1, failing);
    renumber();
    EXPECT_EQ(fan->CalcPerditeInterne(false), -1);
    EXPECT_EQ(fan->GetDPInterne(), -1);
}

TEST_F(FanSectionTest, WeightJointAndSwitchRules)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    EXPECT_EQ(fan->GetPeso(), 0.0); // not computed
    EXPECT_EQ(fan->GetLenGiunto(0), 160.0);
    fan->TIPOPALE = 3;
    EXPECT_EQ(fan->GetLenGiunto(1), 140.0);
    struct Column {
        double width;
        int column;
    };
    for (const Column &c : {Column{949, 12}, Column{950, 14}, Column{3001, 37}, Column{150, 5}})
        EXPECT_EQ(CVentMandata::DamperWeightColumn(c.width), c.column) << c.width;
    struct Switch {
        double kw;
        const char *code;
    };
    for (const Switch &s : {Switch{1.1, "MAINSWITCH1.1"}, Switch{5.5, "MAINSWITCH5.5"}, Switch{15.0, "MAINSWITCH15"},
                            Switch{15.01, "MAINSWITCH30"}})
        EXPECT_EQ(CVentMandata::MainSwitchCodeFor(s.kw), QString::fromLatin1(s.code)) << s.kw;
    fan->NVENTPARETE = 2;
    EXPECT_TRUE(fan->HasDoubleDoor(0));
}

} // namespace

namespace {

TEST_F(FanSectionTest, ReturnFanOfAStackedUnitCountsItsBranchAndTheSharedBox)
{
    newUnit();
    unit->Velgas = 2.5;       // supply: separators drop 30 Pa
    unit->m_velRipresa = 2.75; // return: separators drop 36.6 Pa
    auto *returnFan = add<CVentMandata>(21);
    unit->CreateSezione(42);
    // The mixing box that joins the branches (its kind is not part of the program yet).
    auto *box = addNeighbour(8, 500);
    unit->CreateSezione(42);
    auto *supplyFan = add<CVentMandata>(21);
    unit->Verticale = true;
    renumber();
    ASSERT_EQ(unit->PosRipresa, 2);
    for (CBaseSect *s : unit->Sezioni())
        s->CalcLunghezza(unit->IDMacchina);
    returnFan->UpdateBranchData();
    supplyFan->UpdateBranchData();
    ASSERT_TRUE(returnFan->IsReturnFan());
    ASSERT_FALSE(supplyFan->IsReturnFan());
    ASSERT_NEAR(box->GetPerditaCarico(1), 15.0, 1e-9);
    // Return fan: its separator 36.6 and the shared box 15 Pa make 51.6, truncated to 51.
    EXPECT_EQ(returnFan->CalcPerditeInterne(false), 51);
    // Supply fan: the shared box 15 and its separator 30 Pa.
    EXPECT_EQ(supplyFan->CalcPerditeInterne(false), 45);
}

} // namespace

namespace {

// A filter section as the filter kinds answer the fan (those kinds are not part
// of this program yet): its clean and design drops and its picture state.
class FilterStandIn : public kindstest::Neighbour, public qv::FilterPressureDrops {
public:
    FilterStandIn() : Neighbour(10, 300) {}
    double GetPerditaCarico(int) override { return 50.4; }
    double CleanDrop(int stage) const override { return stage == 1 ? 40.0 : 60.0; }
    double DesignDrop(int stage) const override { return stage == 1 ? 55.0 : 80.0; }
    int PictureState() const override { return state; }
    void SetPictureState(int s) override { state = s; }
    int state = 2;
};

TEST_F(FanSectionTest, FilterDropsAndPictureStateOfASingleStreamUnit)
{
    newUnit();
    auto *filter = new FilterStandIn;
    filter->m_pOffer = unit.get();
    unit->InsertSezione(0, filter);
    auto *fan = add<CVentMandata>(21);
    renumber();
    fan->m_bRovesciata = 1; // the fan is drawn mirrored
    EXPECT_EQ(fan->CalcPerditeInterne(false), 50);
    EXPECT_EQ(fan->PERDITEINTERNE, 100.0);
    EXPECT_EQ(fan->PERDITEFILTRI, 135.0);
    EXPECT_EQ(filter->state, 3);
    fan->m_bRovesciata = 0;
    fan->CalcPerditeInterne(false);
    EXPECT_EQ(filter->state, 2);
    EXPECT_EQ(fan->PERDITEINTERNE, 100.0); // cleared at each run
}

TEST_F(FanSectionTest, ModuleDoesNotEndBeforeAnEmptyBalancingSection)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    addNeighbour(24, 0);
    addNeighbour(16, 500);
    renumber();
    EXPECT_FALSE(fan->IsModuleEnd(1e9, 10));
}

} // namespace

namespace {

TEST_F(FanSectionTest, ExtraSizesOfAFixedSizeUnit)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    unit->MISUREFISSATE = 1; // the size page's fixed-dimension choice
    fan->DATIVENT.DIAM = 500;
    fan->LBOCCA = 400;
    const int width = unit->GetBaseSect(fan->m_nPosizione);
    const int height = unit->GetAltezzaSect(fan->m_nPosizione);
    ASSERT_GT(width, 0);
    ASSERT_LT(width, 1150);
    // Width: 1.5 x 500 + 400 = 1150 mm asked; what the casing lacks is the extra width.
    EXPECT_EQ(fan->GetExtraDimY(), 1150 - width);
    fan->DATIVENT.DIAM = 100; // 550 mm asked: the casing is wide enough
    EXPECT_EQ(fan->GetExtraDimY(), 0);
    // Height: HMINFAN (0 in the sample) less the casing height.
    EXPECT_EQ(fan->GetExtraDimX(), 0 - height);
    setOption("HMINFAN", 1200);
    EXPECT_EQ(fan->GetExtraDimX(), 1200 - height);
}

TEST_F(FanSectionTest, FanAndMotorWeightForTheMounts)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    EXPECT_EQ(fan->GetPesoVentMotore(), 0.0); // no fan weight
    fan->PESOVENT = 80;
    fan->DATIMOTORE.PESO = 30;
    fan->DATIMOTORE.pesoSlitta = 12;
    fan->PESOPULEGGIA1 = 4;
    fan->PESOPULEGGIA2 = 6;
    fan->marca = CVentMandata::Ferrari;
    EXPECT_EQ(fan->GetPesoVentMotore(), 80.0); // belt drive without a chosen motor: the fan alone
    fan->DATIMOTORE.modello = QStringLiteral("M132");
    fan->DATIMOTORE.IDMOTORE = 5;
    fan->DATIMOTORE.IDSLITTA = 2;
    EXPECT_EQ(fan->GetPesoVentMotore(), 80.0 + 30 + 12 + 4 + 6);
    fan->SetValAccessorio(51, 507); // plug fan: fan and motor
    EXPECT_EQ(fan->GetPesoVentMotore(), 110.0);
    fan->marca = CVentMandata::EbmPapst;
    EXPECT_EQ(fan->GetPesoVentMotore(), 80.0);
    fan->marca = CVentMandata::ZiehlAbegg;
    EXPECT_EQ(fan->GetPesoVentMotore(), 80.0); // ZIEHLSERIE 0, series 0
    fan->SERIE = 6;
    EXPECT_EQ(fan->GetPesoVentMotore(), 110.0);
}

} // namespace

namespace {

// The section's weight: the fan and motor, the inverter and the main switch
// each with the weight of its price row (sample: MAINSWITCH1.1 0.6 kg,
// MAINSWITCH30 2.8 kg, INVIP21-4 2.6 kg).
TEST_F(FanSectionTest, WeightCountsTheInverterAndTheMainSwitch)
{
    newUnit();
    auto *fan = add<CVentMandata>(21);
    renumber();
    // What the selection page leaves once a fan and its motor are chosen.
    fan->m_bCalcolata = 1;
    fan->SELPOS = 1;
    fan->CALCOLATO = true;
    fan->DATIMOTORE.IDMOTORE = 7;
    fan->PESOVENT = 80;
    fan->DATIMOTORE.PESO = 30;
    fan->SetValAccessorio(51, 507); // direct: fan and motor
    fan->SetValAccessorio(183, 486); // no inverter
    fan->DATIMOTORE.KW = 0.75;
    const double casing = fan->CBaseSectGrid::GetPeso();
    // 0.75 kW: the 1.1 kW main switch.
    EXPECT_NEAR(fan->GetPeso(), 80 + 30 + 0.6 + casing, 1e-9);
    EXPECT_NEAR(fan->PESOTOTALE, fan->GetPeso(), 1e-12);
    // 20 kW: the 30 kW main switch.
    fan->DATIMOTORE.KW = 20;
    EXPECT_NEAR(fan->GetPeso(), 80 + 30 + 2.8 + casing, 1e-9);
    // An inverter chosen from the table adds its row's weight.
    fan->SetValAccessorio(183, 487);
    fan->INVERTERTABELLA = true;
    fan->MODELLOINVERTER = QStringLiteral("INVIP21-4");
    EXPECT_EQ(fan->GetInverterCode(), QStringLiteral("INVIP21-4"));
    EXPECT_NEAR(fan->GetPeso(), 80 + 30 + 2.8 + 2.6 + casing, 1e-9);
    // An inverter code without a price row adds nothing.
    fan->INVERTERTABELLA = false;
    EXPECT_EQ(fan->GetInverterCode(), QStringLiteral("-1-20.00"));
    EXPECT_NEAR(fan->GetPeso(), 80 + 30 + 2.8 + casing, 1e-9);
    // Twin fans double the fan's part, not the casing.
    fan->DOPPIO = 1;
    EXPECT_NEAR(fan->GetPeso(), 2 * (80 + 30 + 2.8) + casing, 1e-9);
}

} // namespace
