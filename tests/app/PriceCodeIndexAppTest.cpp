// The price codes are indexed without regard to case: the schema makes the
// index, and the start-up adds it to a price list made without it; the
// lookups that compare codes in capitals use it and answer as before.

#include "Installation.h"

#include "app/CTAApp.h"
#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

bool hasCaseBlindIndex(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'CODINTERNO_UPPER'"))
           && q.next();
}

// The plan of the statement the price lookup runs for a code spelt otherwise.
QString lookupPlan(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM PREZZI WHERE UPPER(CODINTERNO) = UPPER(?) "
                             "ORDER BY CODINTERNO, IDPREZZO"));
    q.addBindValue(QStringLiteral("invip21-0.75"));
    QString plan;
    if (q.exec())
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
    return plan;
}

TEST(PriceCodeIndex, TheStartAddsItToAnOlderPriceListAndTheLookupsAnswerAlike)
{
    ResetOptionStore();
    Installation inst;
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(inst.database(QStringLiteral("prezzi")));
            ASSERT_TRUE(db.open());
            EXPECT_TRUE(hasCaseBlindIndex(db)); // the schema makes it
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // A price list made before the index.
    inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DROP INDEX CODINTERNO_UPPER")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    const QSqlDatabase prices = g_dsPrezzi.database();
    ASSERT_TRUE(prices.isOpen());
    EXPECT_TRUE(hasCaseBlindIndex(prices));
    EXPECT_TRUE(lookupPlan(prices).contains(QLatin1String("CODINTERNO_UPPER"))) << lookupPlan(prices).toStdString();
    // Every spelling finds the row of the code; a code the list lacks finds none.
    CPrezziAccessor &list = CPrezziAccessor::Current();
    ASSERT_TRUE(list.Seek(QStringLiteral("INVIP21-0.75")));
    const Currency price = list.GetPrezzo();
    const QString code = list.GetString(2);
    EXPECT_EQ(code, QStringLiteral("INVIP21-0.75"));
    for (const char *spelling : {"invip21-0.75", "Invip21-0.75"}) {
        ASSERT_TRUE(list.Seek(QString::fromLatin1(spelling))) << spelling;
        EXPECT_TRUE(list.GetPrezzo() == price) << spelling;
        EXPECT_EQ(list.GetString(2), code) << spelling;
    }
    EXPECT_FALSE(list.Seek(QStringLiteral("no-such-code")));
    app.ExitInstance();
    ResetOptionStore();
}

} // namespace
