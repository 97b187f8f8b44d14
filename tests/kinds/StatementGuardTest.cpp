// The statement guard of the tests on a section kind's load: an electric
// heater saved into a copy of the sample offer database is loaded back by a
// heater kind whose load runs one more statement on the offer session. Run
// as written, with its bracketed name, the statement fails the running test
// with the statement and the way to mend it; run through the translation it
// passes. Both read the same row.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/kinds/SectionKinds.h"

#include <QSqlQuery>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using ::testing::HasSubstr;

const QString kPlanted = QStringLiteral("SELECT nstadi FROM [SEZIONE_BATTELETTRICA] WHERE IDSEZOFFERTA = ?");

// A heater whose load also reads its stages with kPlanted, translated or not.
class PlantedHeater : public CBatteriaElettricaSect {
public:
    static inline bool translated = false;
    static inline int stages = -1;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override
    {
        const bool ok = CBatteriaElettricaSect::LoadFromDB(session, rowKey, sectionKey);
        QSqlQuery q(session);
        q.prepare(translated ? qv::sqlFor(q, kPlanted) : kPlanted);
        q.addBindValue(sectionKey);
        stages = q.exec() && q.next() ? q.value(0).toInt() : -1;
        return ok;
    }
};

class StatementGuardTest : public kindstest::WithOfferStore<kindstest::KindsTest> {
protected:
    void TearDown() override
    {
        // The program's own kinds again.
        qv::RegisterSectionKinds();
        WithOfferStore::TearDown();
    }
    // A unit with a calculated heater of three stages, saved.
    void saveHeater()
    {
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 3;
        unit->Portata = 3000;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
        // The installation's heater options (sample VALORI STANDARD).
        setOption("MAXTEMPOUT", 50);
        setOption("MAXTEMPWARNING", 40);
        setOption("TIPOCALCBATTELET", 0);
        setOption("TIPOPRICEBATTELET", 0);
        setOption("SPESSOREBATTELETTRICA", 300);
        auto *h = add<CBatteriaElettricaSect>(5);
        renumber();
        h->CalcLunghezza(3);
        h->Tgin = 15.0;
        h->Umgin = 40.0;
        h->potenza = 12.0;
        h->nstadi = 3;
        h->Calcola();
        ASSERT_TRUE(h->IsCalcolata());
        ASSERT_TRUE(save());
    }
    // Loads the unit as the main window's loader does, the heater made by the planted kind.
    void loadPlanted(bool translated)
    {
        COffer::RegisterSectionClass(5, [](int) { return new PlantedHeater; });
        PlantedHeater::translated = translated;
        PlantedHeater::stages = -1;
        const int offer = unit->IDOffer, row = unit->IDOfferRighe;
        unit->RemoveAllSezioni();
        ASSERT_TRUE(qv::LoadOfferta(*unit, m_stored, m_db, offer, row, m_env));
        for (const qv::SectionRow &r : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(r.IDSezione);
            ASSERT_NE(s, nullptr);
            s->m_nIdSezOfferta = r.IDSezOfferta;
            s->LoadFromDB(m_db, unit->IDOfferRighe, r.IDSezOfferta);
        }
    }
    qv::MessageBoxRecorder m_boxes;
};

TEST_F(StatementGuardTest, AnUntranslatedStatementInASectionLoadFailsTheTestNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(saveHeater());

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        loadPlanted(false);
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_THAT(message, HasSubstr("Untranslated SQL reached the SQLite engine (bracketed name [SEZIONE_BATTELETTRICA])"));
    EXPECT_THAT(message, HasSubstr("SELECT nstadi FROM [SEZIONE_BATTELETTRICA] WHERE IDSEZOFFERTA"));
    EXPECT_THAT(message, HasSubstr("query.prepare(qv::sqlFor(query, sql))"));
    // SQLite ran it all the same: the guard is what tells.
    EXPECT_EQ(PlantedHeater::stages, 3);

    // Through the translation: the same row, no failure.
    loadPlanted(true);
    EXPECT_EQ(PlantedHeater::stages, 3);
}

} // namespace
