// The offer archive over a copy of the sample offer database: literal LIKE
// patterns and the deletion of a whole offer, whole or not at all.

#include "offer/OfferArchive.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class OfferArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    int scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -999;
    }
    // Header and unit rows of an offer.
    QList<int> rowsOf(int idOffer)
    {
        return {scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOFFER = %1").arg(idOffer)),
                scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOFFER = %1").arg(idOffer))};
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    qv::MessageBoxRecorder m_boxes;
};

} // namespace

TEST(OfferArchiveLike, WildcardsAndTheEscapeAreEscaped)
{
    const struct {
        const char *text, *pattern;
    } cases[] = {{"Clima", "Clima"}, {"100%", "100\\%"}, {"a_b", "a\\_b"}, {"c:\\x", "c:\\\\x"}, {"", ""},
                 {"it's", "it's"}};
    for (const auto &c : cases)
        EXPECT_EQ(qv::LikeLiteral(QLatin1String(c.text)), QLatin1String(c.pattern)) << c.text;
}

TEST_F(OfferArchiveTest, ListsTheOffersOfTheUserAndTheirUnits)
{
    qv::ArchiveQuery q;
    q.user = QStringLiteral("User");
    q.year = 2026;
    q.company = 1;
    QList<qv::ArchiveOffer> offers;
    ASSERT_TRUE(qv::ReadArchiveOffers(m_db, q, offers));
    // 2026-31, the catalogue lines' 2026-45 to 2026-47, 2026-3, 2026-2 and 2026-1, newest key first.
    ASSERT_EQ(offers.size(), 7);
    EXPECT_EQ(offers.at(0).IDOFFER, 31);
    EXPECT_EQ(offers.at(6).IDOFFER, 1);
    EXPECT_EQ(offers.at(6).CLIENTE, QStringLiteral("Termotecnica Adriatica"));
    EXPECT_EQ(offers.at(6).DATAOFFERTA, QStringLiteral("2026-03-02"));
    // Another user or company sees none of them.
    q.user = QStringLiteral("Bianchi");
    ASSERT_TRUE(qv::ReadArchiveOffers(m_db, q, offers));
    EXPECT_TRUE(offers.isEmpty());
    q.user = QStringLiteral("User");
    q.company = 2;
    ASSERT_TRUE(qv::ReadArchiveOffers(m_db, q, offers));
    EXPECT_TRUE(offers.isEmpty());

    QList<qv::ArchiveUnit> units;
    ASSERT_TRUE(qv::ReadArchiveUnits(m_db, 2, units));
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.at(0).IDOFFERRIGHE, 2);
    EXPECT_EQ(units.at(0).riferimento, QStringLiteral("UTA aule"));
    EXPECT_EQ(units.at(0).SIGLA, QStringLiteral("BRM-030"));
    EXPECT_EQ(units.at(0).portata, 3000);
}

TEST_F(OfferArchiveTest, DeletesTheOfferWithItsUnits)
{
    EXPECT_EQ(qv::DeleteOffer(m_db, 1), qv::DeleteOfferResult::Deleted);
    EXPECT_EQ(rowsOf(1), (QList<int>{0, 0}));
    EXPECT_EQ(rowsOf(2), (QList<int>{1, 1}));
    // An offer left without units loses its header.
    QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOFFER = 4"));
    EXPECT_EQ(qv::DeleteOffer(m_db, 4), qv::DeleteOfferResult::Deleted);
    EXPECT_EQ(rowsOf(4), (QList<int>{0, 0}));
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST_F(OfferArchiveTest, AFailingStatementDeletesNothing)
{
    // The unit deletion empties the extra junctions too: without their table it fails half-way.
    QSqlQuery(m_db).exec(QStringLiteral("DROP TABLE EXTRA_GIUNZIONI"));
    EXPECT_EQ(qv::DeleteOffer(m_db, 2), qv::DeleteOfferResult::Failed);
    EXPECT_EQ(rowsOf(2), (QList<int>{1, 1}));
    EXPECT_FALSE(m_boxes.boxes().isEmpty());
    // No transaction is left open: with the table back the offer goes.
    ASSERT_TRUE(QSqlQuery(m_db).exec(
        QStringLiteral("CREATE TABLE EXTRA_GIUNZIONI (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDOFFERRIGHE INTEGER, "
                       "POSIZIONE INTEGER)")));
    EXPECT_EQ(qv::DeleteOffer(m_db, 2), qv::DeleteOfferResult::Deleted);
    EXPECT_EQ(rowsOf(2), (QList<int>{0, 0}));
}
