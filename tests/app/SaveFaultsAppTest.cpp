// A save that fails leaves the offer database as it was, to the byte: every
// statement of the save of a calculated Pradel unit (coil, fan, heater and
// damper boxes) is made to fail in turn, once with an ordinary error and
// once with an error after which the database rolls the transaction back by
// itself; and a save on a database that reaches its page limit. After each,
// the database file is unchanged and the unit in memory keeps its keys; a
// good save afterwards keeps every row.

#include "OfferRoundTripFixture.h"
#include "StatementFaults.h"

#include <QCryptographicHash>

namespace {

using qv::test::StatementFaults;

class SaveFaultsAppTest : public qv::test::OfferRoundTripTest {
protected:
    QByteArray fileHash()
    {
        QFile f(m_inst->database(QStringLiteral("offerte")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The keys the unit and its sections hold in memory.
    QList<int> keys()
    {
        QList<int> k{unit().IDOffer, unit().IDOfferRighe};
        for (CBaseSect *s : unit().Sezioni())
            k << s->m_nIdSezOfferta;
        return k;
    }
    // Rows of the unit's own tables, by table.
    QStringList rowCounts()
    {
        QStringList counts;
        const int row = unit().IDOfferRighe;
        counts << QStringLiteral("OFFERTE_RIGHE %1").arg(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(row)).toInt());
        for (const char *table : {"offerta_sezioni", "SEZIONE_ACCESSORI"})
            counts << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(
                value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDOfferRighe = %2").arg(QLatin1String(table)).arg(row)).toInt());
        for (const char *table : {"SEZIONE_BATTELETTRICA", "SEZIONE_BATTERIE", "SEZIONE_CAMEREMISCELA", "SEZIONE_VENTILATORI",
                                  "SEZIONE_FILTRI"})
            counts << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(
                value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta FROM "
                                     "offerta_sezioni WHERE IDOfferRighe = %2)")
                          .arg(QLatin1String(table))
                          .arg(row))
                    .toInt());
        return counts;
    }
};

TEST_F(SaveFaultsAppTest, EveryFailingStatementOfTheSaveLeavesTheDatabaseUnchanged)
{
    startProgram();
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    price();
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();

    StatementFaults faults(offers());
    ASSERT_TRUE(faults.valid());
    // A good save counts the statements of a save of this unit.
    faults.arm(0, StatementFaults::Kind::Ordinary);
    save();
    // The statements up to the commit (the unit list read again after it
    // belongs to a save that has succeeded).
    const int statements = faults.countBeforeCommit();
    const QStringList sequence = faults.seen();
    if (qEnvironmentVariableIsSet("QV_SHOW_STATEMENTS"))
        for (int i = 0; i < sequence.size(); ++i)
            std::printf("%3d %s\n", i + 1, qPrintable(sequence.at(i).left(150)));
    ASSERT_GT(statements, 40);
    const QStringList stored = rowCounts();
    std::printf("statements of a save: %d; rows: %s\n", statements, qPrintable(stored.join(QStringLiteral(", "))));

    const QByteArray before = fileHash();
    const QList<int> keysBefore = keys();
    for (const StatementFaults::Kind kind : {StatementFaults::Kind::Ordinary, StatementFaults::Kind::EngineRollback}) {
        for (int k = 1; k <= statements; ++k) {
            m_boxes.clear();
            faults.arm(k, kind);
            frame->document()->SetModifiedFlag(true);
            save();
            const QString which = QStringLiteral("%1 statement %2: %3")
                                      .arg(kind == StatementFaults::Kind::Ordinary ? QStringLiteral("ordinary")
                                                                                   : QStringLiteral("rollback"))
                                      .arg(k)
                                      .arg(faults.firedSql().left(120));
            ASSERT_TRUE(faults.fired()) << which.toStdString() << "\n" << faults.seen().join(QLatin1Char('\n')).toStdString() << "\n" << boxes().toStdString();
            // Said, and nothing of it stays: the file, the keys in memory,
            // the document still to be saved.
            EXPECT_FALSE(m_boxes.texts().isEmpty()) << which.toStdString();
            EXPECT_EQ(fileHash(), before) << which.toStdString() << "\n" << boxes().toStdString();
            EXPECT_EQ(keys(), keysBefore) << which.toStdString();
            EXPECT_TRUE(frame->document()->IsModified()) << which.toStdString();
            if (HasFailure())
                return;
        }
    }
    faults.arm(0, StatementFaults::Kind::Ordinary);

    // A database that reaches its page limit: a save that needs a page more
    // fails, and leaves the database as it was.
    run(QStringLiteral("VACUUM"));
    const QByteArray full = fileHash();
    const QVariant pages = value(QStringLiteral("PRAGMA page_count"));
    run(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.toInt()));
    unit().Note = QString(200000, QLatin1Char('n'));   // a note of the unit that needs pages of its own
    m_boxes.clear();
    save();
    EXPECT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_EQ(fileHash(), full);
    EXPECT_EQ(keys(), keysBefore);

    // Room again, the note as it was: a good save keeps every row.
    run(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    unit().Note.clear();
    m_boxes.clear();
    save();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_NE(keys(), keysBefore);
    EXPECT_EQ(rowCounts(), stored);
    // And the unit opened again is the one saved.
    const Currency price = unit().m_price;
    reopen(unit().IDOffer);
    EXPECT_EQ(unit().m_price, price);
    EXPECT_EQ(rowCounts(), stored);
}

} // namespace
