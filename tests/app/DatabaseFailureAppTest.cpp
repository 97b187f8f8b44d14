// Failures of the offer database on the user's roads, in the running program
// on a copy of the sample installation: a stored coil row that cannot be read
// stops the open of 2026-3 with one box naming the offer, the unit and the
// section, and the program stays as it was; a save into a database that
// refuses to write (read-only, full) gives one Italian box saying that nothing
// was saved, and the database and the unit stay as they were. The engine's
// own words go to the program's log, never into a box.

#include "GymnasiumFixture.h"
#include "PgInstallation.h"

#include "support/LogCapture.h"

#include <QSqlQuery>

namespace {

using qv::test::Installation;

// The engine's texts a box must never show.
bool technical(const QString &text)
{
    for (const char *word : {"readonly", "read-only database", "disk is full", "malformed", "OLE DB", "Description:",
                             "Impossibile ottenere la riga", "Unable to fetch"})
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// Overwrites the pages of a table's b-tree root in the copy's offer database
// (the file's other pages untouched): its rows can no longer be read.
void damageTable(Installation &inst, const QString &table)
{
    const int page = inst.scalar(QStringLiteral("offerte"), QStringLiteral("PRAGMA page_size")).toInt();
    const int root = inst.scalar(QStringLiteral("offerte"),
                                 QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table))
                         .toInt();
    ASSERT_GT(page, 0);
    ASSERT_GT(root, 1);
    QFile f(inst.database(QStringLiteral("offerte")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(root - 1) * page));
    ASSERT_EQ(f.write(QByteArray(page, '\xA5')), page);
}

class DatabaseFailureAppTest : public qv::test::GymnasiumTest {};

TEST_F(DatabaseFailureAppTest, AnUnreadableCoilRowRefusesTheOpenNamingTheUnitAndTheSection)
{
    start([](Installation &inst) { ASSERT_NO_FATAL_FAILURE(damageTable(inst, QStringLiteral("SEZIONE_BATTERIE"))); });
    const int sectionsBefore = unit().GetNumSezioni();
    const int rowBefore = unit().IDOfferRighe;
    qv::test::LogCapture log;
    m_boxes.clear();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4));
    // One box: the offer, the unit, the section and what the failure means.
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString text = m_boxes.texts().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Impossibile leggere la sezione \"")
                                + qv::UiText(10230, QStringLiteral("Batteria ad acqua calda"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("della macchina \"UTA palestra\" dell'offerta 2026-3: l'offerta non è stata "
                                             "aperta.")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("L'archivio è danneggiato: ripristinarne una copia di sicurezza.")))
        << text.toStdString();
    EXPECT_FALSE(technical(text)) << text.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SEZIONE_BATTERIE"))) << log.text().toStdString();
    // No default coil in the stored one's place: the program is as before the open.
    EXPECT_EQ(unit().GetNumSezioni(), sectionsBefore);
    EXPECT_EQ(unit().IDOfferRighe, rowBefore);
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_EQ(dynamic_cast<CBatteriaSect *>(s), nullptr);
    EXPECT_FALSE(frame->document()->IsModified());
}

TEST_F(DatabaseFailureAppTest, AnUnreadableCoilRowBringsBackTheUnitOpenBefore)
{
    start([](Installation &inst) { ASSERT_NO_FATAL_FAILURE(damageTable(inst, QStringLiteral("SEZIONE_BATTERIE"))); });
    // A stored unit without a coil, open before (offer 2026-1).
    const int otherOffer = value(QStringLiteral("SELECT IDOFFER FROM OFFERTE WHERE ANNO = 2026 AND PROGR = 1")).toInt();
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni s JOIN OFFERTE_RIGHE r ON r.IDOFFERRIGHE = "
                                   "s.IDOFFERRIGHE WHERE r.IDOFFER = %1 AND s.IDSEZIONE IN (3, 4)")
                        .arg(otherOffer)),
              QVariant(0));
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(otherOffer));
    ASSERT_EQ(unit().IDOffer, otherOffer) << boxes().toStdString();
    const int otherRow = unit().IDOfferRighe;
    ASSERT_GT(otherRow, 0);
    ASSERT_GT(unit().GetNumSezioni(), 0);
    frame->document()->SetModifiedFlag(false);
    const int sections = unit().GetNumSezioni();
    const QString reference = unit().RIFERIMENTO;
    m_boxes.clear();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4));
    EXPECT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(unit().IDOffer, otherOffer);
    EXPECT_EQ(unit().IDOfferRighe, otherRow);
    EXPECT_EQ(unit().GetNumSezioni(), sections);
    EXPECT_EQ(unit().RIFERIMENTO, reference);
    EXPECT_FALSE(frame->document()->IsModified());
}

// A save the database refuses: one box in Italian, nothing technical, nothing saved.
struct Refusal {
    const char *name;
    bool server;        // on the tests' PostgreSQL server, else on the SQLite files
    const char *inject; // what the engine is told on the program's own connection
    const char *meaning;
};

class SaveRefusedAppTest : public qv::test::GymnasiumTest, public ::testing::WithParamInterface<Refusal> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        GymnasiumTest::SetUp();
        if (GetParam().server && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    static inline std::unique_ptr<qv::test::SuiteServer> s_server;
};

TEST_P(SaveRefusedAppTest, OneItalianBoxAndNothingSaved)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium(QString(), [this](Installation &inst) {
        if (!GetParam().server)
            return;
        QString error;
        ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("refused"), error))
            << error.toStdString();
    }));
    const QVariant rows = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE"));
    const QVariant sections = value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni"));
    const int key = unit().IDOfferRighe;
    const QString reference = unit().RIFERIMENTO;
    frame->document()->SetModifiedFlag(true);
    QString inject = QString::fromLatin1(GetParam().inject);
    if (inject.contains(QLatin1String("%1")))
        inject = inject.arg(value(QStringLiteral("PRAGMA page_count")).toInt());
    run(inject);
    qv::test::LogCapture log;
    m_boxes.clear();
    save();
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString text = m_boxes.texts().first();
    EXPECT_EQ(text, qv::UiText(97120) + QStringLiteral("\nNon è stato salvato nulla: la macchina è rimasta com'era.\n")
                        + QString::fromUtf8(GetParam().meaning))
        << text.toStdString();
    EXPECT_FALSE(technical(text)) << text.toStdString();
    EXPECT_FALSE(log.text().isEmpty());
    // The database and the unit as they were; the work is still unsaved.
    run(QString::fromLatin1(GetParam().server ? "SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"
                                              : "PRAGMA query_only = 0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")), rows);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni")), sections);
    EXPECT_EQ(unit().IDOfferRighe, key);
    EXPECT_EQ(unit().RIFERIMENTO, reference);
    EXPECT_EQ(unit().GetNumSezioni(), 5);
    EXPECT_TRUE(frame->document()->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusedAppTest,
    ::testing::Values(
        Refusal{"ReadOnly", false, "PRAGMA query_only = 1",
                "L'archivio è in sola lettura: chiedere all'amministratore il permesso di scrivere nella cartella degli "
                "archivi."},
        // The file may not grow: the engine's answer on a full disk.
        Refusal{"DiskFull", false, "PRAGMA max_page_count = %1",
                "Il disco dell'archivio è pieno: liberare spazio e riprovare."},
        Refusal{"ReadOnlyServer", true, "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
                "L'archivio è in sola lettura: chiedere all'amministratore il permesso di scrivere nella cartella degli "
                "archivi."}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
