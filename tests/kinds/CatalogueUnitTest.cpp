// Catalogue units on the sample catalogue: the template kind of a series, the
// choice of the template row and the casing of a MACCHINE CATALOGO row, and
// the static pressure a catalogue size still offers.

#include "KindsFixture.h"

#include "core/SqlDialect.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using kindstest::KindsTest;

namespace {

struct CatalogueUnitTest : KindsTest {
    qv::MessageBoxRecorder boxes;
};

TEST_F(CatalogueUnitTest, SeriesTemplateKind)
{
    // Series 1 is configured section by section; 8, 9 and 10 are template series.
    const struct {
        int serie;
        bool queryOnly;
        bool result;
        bool serieTemplate;
        QString picture;
    } cases[] = {{1, false, false, false, QStringLiteral("SERIE1")},
                 {8, false, true, true, QStringLiteral("SERIE8")},
                 {9, false, true, true, QString()}, // series 9 prints no series picture
                 {10, false, true, true, QStringLiteral("SERIE10")},
                 {9, true, true, false, QStringLiteral("kept")},
                 {-1, false, false, false, QStringLiteral("kept")},
                 {77, false, false, false, QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serie);
        unit->m_bSerieTemplate = false;
        unit->m_serieBmp = QStringLiteral("kept");
        EXPECT_EQ(unit->GetSerieTemplateKind(c.serie, c.queryOnly), c.result);
        EXPECT_EQ(unit->m_bSerieTemplate, c.serieTemplate);
        EXPECT_EQ(unit->m_serieBmp, c.picture);
    }
}

TEST_F(CatalogueUnitTest, TemplateRowOfTheVariant)
{
    const struct {
        int column4, coilKind, fredda, modulare, row;
    } cases[] = {{1, 20, 50, 0, 1},   {1, 40, 50, 0, 2}, {1, 20, 51, 0, 3}, {1, 40, 51, 0, 4},
                 {5, 40, 51, 0, 8},   {5, 40, 51, 2, 14}, {15, 40, 50, 0, 16}, {-2, 40, 51, 0, 9}};
    unit->m_idTemplate = 9; // the Korvin list's row
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column4 * 1000 + c.coilKind);
        unit->TIPOBATTMACFREDDA = c.fredda;
        unit->MODULARE = c.modulare;
        EXPECT_EQ(unit->CatalogueTemplateRow(c.column4, c.coilKind), c.row);
    }
}

TEST_F(CatalogueUnitTest, CatalogueRowComesIntoTheUnit)
{
    // Pradel size 2 (902), four pipes: template row 1 + 1; a new template row
    // runs the new-unit command once and sets the template flag.
    int newUnits = 0;
    unit->m_newUnitCommand = [&newUnits, this] {
        ++newUnits;
        unit->TIPOBATTERIA = 20; // a new unit's defaults
        unit->m_idTemplate = -1;
    };
    unit->SERIEMAC = 9;
    unit->TIPOBATTERIA = 40;
    unit->TIPOBATTMACFREDDA = 50;
    unit->MODULARE = 0;
    unit->FIANCO = 0;
    unit->Basamento = 1;
    unit->m_idTemplate = -1;
    unit->m_idRigaPropria = 77;
    ASSERT_TRUE(unit->LoadCatalogueUnit(902, false, 40));
    EXPECT_EQ(newUnits, 1);
    EXPECT_EQ(unit->TIPOBATTERIA, 40);
    EXPECT_TRUE(unit->m_bTemplate);
    EXPECT_EQ(unit->IDOfferRighe, 2);
    EXPECT_EQ(unit->m_caricamentoCatalogo, 0);
    // The Pradel catalogue casing: profile 9, panel 91, PR outside, 0.6 mm sheets.
    EXPECT_EQ(unit->Serie, 9);
    EXPECT_EQ(unit->SpessorePannelli, 91);
    EXPECT_EQ(unit->MatEsterno, 5);
    EXPECT_EQ(unit->SpessViteria, 167);
    EXPECT_EQ(unit->SpessViteriaInt, 130);
    EXPECT_EQ(unit->matBacinella, 1);
    // Not side by side: the alternative price and description; the
    // catalogue's weight as given (130 kg/m3 of 0.57 x 0.82 x 1.31 m = 79.6 kg,
    // the first catalogue's casing); the length its two-pipe template's
    // sections make: filter 350 + catalogue fan FR 281 N1A 750 + plenum 500
    // + cooling coil 500 = 2,100.
    EXPECT_EQ(unit->m_prezzoCatalogo, 1677);
    EXPECT_EQ(unit->m_descrCatalogo, QStringLiteral("Pradel PRA-021 su piedini"));
    EXPECT_EQ(unit->m_pesoCatalogo, 80);
    EXPECT_EQ(unit->m_lunghezzaCatalogo, 2100);

    // The same template again: the unit comes back to its own row, no new unit.
    unit->m_idTemplate = 2;
    unit->m_bTemplate = false;
    ASSERT_TRUE(unit->LoadCatalogueUnit(902, false, 40));
    EXPECT_EQ(newUnits, 1);
    EXPECT_FALSE(unit->m_bTemplate);
    EXPECT_EQ(unit->IDOfferRighe, 77);

    // Side by side on the channel base: the first price (Brenvik Duo size 1).
    unit->FIANCO = 1;
    ASSERT_TRUE(unit->LoadCatalogueUnit(801, true, 40));
    EXPECT_EQ(unit->m_prezzoCatalogo, 3881);
    EXPECT_EQ(unit->m_descrCatalogo, QStringLiteral("Brenvik Duo BRD-015 su basamento"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(CatalogueUnitTest, MissingCatalogueRowIsRefused)
{
    unit->m_descrCatalogo = QStringLiteral("before");
    unit->m_pesoCatalogo = 12;
    unit->Serie = 1;
    EXPECT_FALSE(unit->LoadCatalogueUnit(105, false, 20)); // a modular size has no catalogue row
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Operation aborted"))
                || boxes.texts().first().contains(QStringLiteral("Operazione annullata")));
    EXPECT_EQ(unit->m_descrCatalogo, QString());
    EXPECT_EQ(unit->m_pesoCatalogo, 0);
    EXPECT_EQ(unit->Serie, 1);
    EXPECT_EQ(unit->m_caricamentoCatalogo, 0);
    EXPECT_FALSE(unit->LoadCatalogueUnit(-1, false, 20));
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(CatalogueUnitTest, AvailablePressureAgainstHandWorkedValues)
{
    // Pradel size 2 (902) at 2,000 m3/h from its power-law terms: fan
    // 650 - 5.91716e-5 x 2000^2 = 413.314 Pa; cooling coil (503) 2.72109e-5 x
    // 2000^2 = 108.844 Pa; series term 118 1.36054e-5 x 2000^2 = 54.422 Pa;
    // available 250.048 Pa. Four pipes add the heating coil (512) 36.281 Pa.
    unit->SERIEMAC = 9;
    unit->EXTRAINFOMAC1 = -1;
    unit->TIPOBATTMACFREDDA = 50;
    unit->TIPOBATTERIA = 20;
    unit->MODULARE = 0;
    EXPECT_NEAR(unit->AvailablePressure(2000, 902), 250.048, 1e-3);
    EXPECT_TRUE(unit->CheckAvailablePressure(250, 2000, 902));
    EXPECT_FALSE(unit->CheckAvailablePressure(251, 2000, 902));
    unit->TIPOBATTERIA = 40;
    EXPECT_NEAR(unit->AvailablePressure(2000, 0), 213.767, 1e-3); // the terms stay loaded
    EXPECT_FALSE(unit->CheckAvailablePressure(250, 2000, 0));

    // The size's cubic (MACCHINE moltmin1..percmin2 of 902): 650 - 5.91716e-5 q^2;
    // at 2,600 m3/h exactly 250 Pa, which is accepted.
    unit->EXTRAINFOMAC1 = 0;
    unit->EXTRAINFOMAC2 = -5.917160e-05;
    unit->EXTRAINFOMAC3 = 0;
    unit->EXTRAINFOMAC4 = 650;
    EXPECT_NEAR(unit->AvailablePressure(2600, 902), 250.0, 1e-3);
    const double exact = unit->AvailablePressure(2600, 902);
    EXPECT_TRUE(unit->CheckAvailablePressure(exact, 2600, 902));
    EXPECT_FALSE(unit->CheckAvailablePressure(exact + 0.01, 2600, 902));

    // -999 accepts any requirement.
    unit->EXTRAINFOMAC1 = -999;
    EXPECT_TRUE(unit->CheckAvailablePressure(1e6, 2600, 902));
}

} // namespace

namespace {

TEST_F(CatalogueUnitTest, EveryTemplateSectionIsAKindTheProgramBuilds)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue-templates"));
    db.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("template")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDOfferRighe, IDSezione FROM offerta_sezioni WHERE COALESCE(Crea, 0) = 0 "
                                                        "ORDER BY IDOfferRighe, Posizione"))));
        int rows = 0;
        while (q.next()) {
            ++rows;
            SCOPED_TRACE(q.value(0).toInt());
            EXPECT_NE(unit->CreateSezione(q.value(1).toInt()), nullptr) << q.value(1).toInt();
        }
        // Templates 1-12, 14-20, 22-25 of the sample, and those added since (21, 26, 27, 28).
        QSqlQuery units(db);
        ASSERT_TRUE(units.exec(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")) && units.next());
        EXPECT_GE(units.value(0).toInt(), 24);
        EXPECT_GT(rows, 19 * 4);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("catalogue-templates"));
}

} // namespace
