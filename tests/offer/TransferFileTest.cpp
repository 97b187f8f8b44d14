// Offer transfer files between two copies of the sample offer database: the
// file as written, the rows as read back under new keys, and the files the
// reader refuses without writing anything.

#include "calc/CalcTestPrinters.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferTransfer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// One copy of the sample offer database on its own connection.
class Side {
public:
    explicit Side(const QString &folder)
    {
        QDir().mkpath(folder);
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), folder);
        m_name = QUuid::createUuid().toString();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Side()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        const bool ok = q.exec(qv::sqlFor(q, sql));
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0) : QVariant();
    }
    // The rows of a selection, each as "column=value" texts (NULL kept apart from '').
    QList<QStringList> rows(const QString &sql, const QStringList &skip = {})
    {
        QList<QStringList> out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList r;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                if (skip.contains(rec.fieldName(i), Qt::CaseInsensitive))
                    continue;
                r << rec.fieldName(i) + QLatin1Char('=')
                         + (rec.isNull(i) ? QStringLiteral("NULL") : QLatin1Char('<') + rec.value(i).toString() + QLatin1Char('>'));
            }
            out.append(r);
        }
        return out;
    }
    // Every row of every table.
    QStringList dump()
    {
        QStringList lines;
        for (const QString &table : db.tables()) {
            if (table == QLatin1String("sqlite_sequence"))
                continue;
            for (const QStringList &r : rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                lines << table + QLatin1Char(':') + r.join(QLatin1Char('|'));
        }
        lines.sort();
        return lines;
    }
    QSqlDatabase db;

private:
    QString m_name;
};

class TransferFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionStore();
        ASSERT_TRUE(m_dir.isValid());
        a = std::make_unique<Side>(m_dir.filePath(QStringLiteral("A")));
        b = std::make_unique<Side>(m_dir.filePath(QStringLiteral("B")));
        ASSERT_TRUE(a->db.isOpen());
        ASSERT_TRUE(b->db.isOpen());
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        ResetOptionStore();
    }

    QString file(const QString &name) const { return m_dir.filePath(name); }

    qv::TransferWriteResult write(int idOffer, const QString &path, int transferRow = -1)
    {
        qv::TransferExport what;
        what.idOffer = idOffer;
        what.transferRow = transferRow;
        what.vertxp = QStringLiteral("400");
        what.release = QStringLiteral("1.0.0.0");
        what.user = QStringLiteral("Verdi");
        what.company = QStringLiteral("1");
        return qv::WriteTransferFile(a->db, path, what);
    }
    qv::TransferImport importOf(const QString &path) const
    {
        qv::TransferImport what;
        what.path = path;
        what.vertxp = QStringLiteral("400");
        what.company = QStringLiteral("1");
        what.user = QStringLiteral("User");
        what.versionPrice = QStringLiteral("2026.1");
        what.newNumber = 40;
        what.idAgenzia = 1;
        what.progrs = QStringLiteral("0001");
        return what;
    }
    static QString readText(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(f.readAll());
    }
    static void writeText(const QString &path, const QString &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        f.write(utf16(text));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Side> a, b;
};

// The list names tables and key columns of this program's offer schema; a
// table's key ordinal names its own generated key, or 0 when it has none.
TEST_F(TransferFileTest, TransferListMatchesTheOfferSchema)
{
    const QList<qv::TransferTable> &list = qv::TransferList();
    ASSERT_EQ(list.size(), 36);
    EXPECT_EQ(list.first().table, QStringLiteral("OFFERTE_RIGHE"));
    EXPECT_EQ(list.at(1).table, QStringLiteral("OFFERTA_SEZIONI"));
    EXPECT_EQ(list.last().table, QStringLiteral("BASAMENTO ESECUTIVO"));
    for (const qv::TransferTable &e : list) {
        const QList<qv::TransferColumn> columns = qv::TransferColumns(a->db, e.table);
        ASSERT_FALSE(columns.isEmpty()) << e.table.toStdString();
        bool keyColumn = false;
        for (const qv::TransferColumn &c : columns) {
            keyColumn = keyColumn || c.name.compare(e.keyColumn, Qt::CaseInsensitive) == 0;
            EXPECT_NE(c.kind, qv::TransferColumn::Unknown) << e.table.toStdString() << "." << c.name.toStdString();
        }
        EXPECT_TRUE(keyColumn) << e.table.toStdString();
        int primaryKey = 0;
        QSqlQuery q(a->db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(e.table)));
        while (q.next())
            if (q.value(5).toInt() == 1)
                primaryKey = q.value(0).toInt() + 1;
        EXPECT_EQ(e.keyOrdinal, primaryKey) << e.table.toStdString();
    }
}

// Every table of the offer schema that holds rows of a unit (a column naming
// its unit row or one of its sections) travels with it: the offer row apart,
// and the bill of materials, which is made again from the unit and never stored.
TEST_F(TransferFileTest, EveryTableOfAUnitIsInTheTransferList)
{
    QSet<QString> listed;
    for (const qv::TransferTable &e : qv::TransferList())
        listed.insert(e.table.toUpper());
    QStringList missing;
    for (const QString &table : a->db.tables()) {
        const QString upper = table.toUpper();
        if (upper == QLatin1String("OFFERTE") || upper == QLatin1String("DISTINTA BASE") || listed.contains(upper))
            continue;
        for (const qv::TransferColumn &c : qv::TransferColumns(a->db, table)) {
            const QString n = c.name.toUpper();
            if (n == QLatin1String("IDOFFERRIGHE") || n == QLatin1String("IDSEZOFFERTA") || n == QLatin1String("IDOFFERTERIGHE")
                || (upper.startsWith(QLatin1String("SEZIONE_")) && n == QLatin1String("IDOFFER"))) {
                missing << table;
                break;
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// Value encodings: NULL, the negated references, exact numbers, quoted texts
// without line breaks, dates, and the mark of a column the writer cannot encode.
TEST_F(TransferFileTest, ValueEncodings)
{
    using K = qv::TransferColumn;
    const struct {
        QVariant value;
        K::Kind kind;
        const char *column;
        const char *text;
    } cases[] = {
        {QVariant(), K::Int32, "LENCUSTOM", "NULL"},
        {QVariant(), K::Text, "NOTE", "NULL"},
        {QVariant(31), K::Int32, "IDOffer", "-31"},
        {QVariant(31), K::Int32, "IDSEZPADRE", "31"},
        {QVariant(-5), K::Int16, "TEMP", "-5"},
        {QVariant(true), K::Bool, "FLAG", "-1"},
        {QVariant(0.087), K::Double, "CAMBIO", "0.087"},
        {QVariant(1.2345678901), K::Double, "MOLT", "1.2345678901"},
        {QVariant(2.0), K::Double, "ALT", "2"},
        {QVariant(QStringLiteral("l'aula\r\nB")), K::Text, "RIFERIMENTO", "'l''aulaB'"},
        {QVariant(QDate(2020, 1, 1)), K::Date, "DATA", "#01-01-2020#"},
        {QVariant(QStringLiteral("2026-06-10")), K::Date, "DATA", "#06-10-2026#"},
        {QVariant(5), K::Unknown, "ODD", "NON SO campo 7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qv::EncodeTransferValue(c.value, {QString::fromLatin1(c.column), c.kind}, 7), QString::fromLatin1(c.text))
            << c.column;
}

// 2026-31 (two units, five sections) written by A and read by B: one new
// offer row with B's number, branch and user, two unit rows and five sections
// equal to A's apart from their keys, every reference on the new rows, and
// nothing else of B touched.
TEST_F(TransferFileTest, WholeOfferTravelsUnderNewKeys)
{
    // A long text with an apostrophe at a line end, doubled quotes and line
    // breaks; a unit glossary line (a table without key of its own) with one too.
    const QString note = QStringLiteral("Nota: l'unita' e'\nda montare ''in quota''\n'");
    {
        QSqlQuery q(a->db);
        q.prepare(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE_RIGHE SET NOTE = ?, MOLTSELL = 1.23456789 WHERE IDOfferRighe = 32")));
        q.addBindValue(note);
        ASSERT_TRUE(q.exec());
        q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO [OFFERTE GLOSSARIO] (IDSEZOFFERTA, DESCR, PREZZO, GLOSSARIO, SCONTO, NUMERO) "
                                               "VALUES (31, 'Trasporto', 120, ?, 0, 1)")));
        q.addBindValue(QStringLiteral("franco cantiere\ncon scarico e'"));
        ASSERT_TRUE(q.exec());
    }
    const QString path = file(QStringLiteral("Verdi2026-31.txp"));
    ASSERT_EQ(write(31, path), qv::TransferWriteResult::Written);

    // The file: UTF-16 without byte-order mark, line feeds only.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("[\0", 2));
    const QString text = readText(path);
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[ID = 400]\n[VERSION = 1.0.0.0]\n[USER = Verdi]\n[COMPANY = 1]\n"
                                               "[TABLE = OFFERTE]\n[IDFIELD = IDOffer]\n1\n")))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[MACCHINA = 31]\n[TABLE = OFFERTE_RIGHE]\n[IDFIELD = IDOfferRighe]\n1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[TABLE = OFFERTA_SEZIONI]\n[IDFIELD = IDSezOfferta]\n3\n")));
    // The glossary line has no key of its own: no IDFIELD line, a row number,
    // its long text after the row.
    EXPECT_TRUE(text.contains(QStringLiteral("[TABLE = OFFERTE GLOSSARIO]\n1\n[IDSEZOFFERTA],[DESCR],[PREZZO],[SCONTO],[NUMERO],[NRIGA]\n"
                                             "[IDVALUE = 1]\n-31,'Trasporto',120,0,1,NULL\n[MEMO=GLOSSARIO]\n"
                                             "'franco cantiere\ncon scarico e'''\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[MEMO=NOTE]\n'Nota: l''unita'' e''\nda montare ''''in quota''''\n'''\n")))
        << text.toStdString();

    const QStringList before = b->dump();
    const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(path));
    ASSERT_EQ(r.code, 0) << r.error.toStdString();
    EXPECT_EQ(r.oldOfferId, 31);
    EXPECT_EQ(r.originalNumber, 31);
    ASSERT_EQ(r.newUnitRows.size(), 2);
    const int offer = r.newOfferId;
    ASSERT_GT(offer, 31);

    // The offer row: B's number, branch, user and company; where it came from.
    const QList<QStringList> header = b->rows(
        QStringLiteral("SELECT ANNO, PROGR, Oper, IDAGENZIA, PROGRS, IDCLLTC, ORIGINE, REMOTEANNO, REMOTEPROGR, NOMEFILE, "
                       "CODAGENZIA, Cliente FROM OFFERTE WHERE IDOffer = %1")
            .arg(offer));
    ASSERT_EQ(header.size(), 1);
    // The file's whole path; the agency code handed over (none: an empty text).
    EXPECT_EQ(header.first(), (QStringList{"ANNO=<2026>", "PROGR=<40>", "Oper=<User>", "IDAGENZIA=<1>", "PROGRS=<0001>",
                                           "IDCLLTC=<1>", "ORIGINE=<Verdi-2026.1>", "REMOTEANNO=<2026>",
                                           "REMOTEPROGR=<31>",
                                           QStringLiteral("NOMEFILE=<%1>").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                                           "CODAGENZIA=<>", "Cliente=<Ristorazione Collettiva Urbino>"}));
    // The units and sections equal A's apart from their keys.
    const QStringList unitKeys{QStringLiteral("IDOfferRighe"), QStringLiteral("IDOffer")};
    EXPECT_EQ(b->rows(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = %1 ORDER BY IDOfferRighe").arg(offer), unitKeys),
              a->rows(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = 31 ORDER BY IDOfferRighe"), unitKeys));
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT NOTE FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(r.newUnitRows.at(1))).toString(),
              note);
    const QStringList sectionKeys{QStringLiteral("IDSezOfferta"), QStringLiteral("IDOfferRighe")};
    for (int u = 0; u < 2; ++u)
        EXPECT_EQ(b->rows(QStringLiteral("SELECT * FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY IDSezOfferta")
                              .arg(r.newUnitRows.at(u)),
                          sectionKeys),
                  a->rows(QStringLiteral("SELECT * FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY IDSezOfferta")
                              .arg(31 + u),
                          sectionKeys));
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT GLOSSARIO FROM [OFFERTE GLOSSARIO] WHERE IDSEZOFFERTA = %1").arg(r.newUnitRows.at(0)))
                  .toString(),
              QStringLiteral("franco cantiere\ncon scarico e'"));
    // No reference is left negative; B's own rows are as they were.
    for (const qv::TransferTable &e : qv::TransferList())
        EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" < 0").arg(e.table, e.keyColumn)).toInt(), 0);
    QStringList after = b->dump();
    for (const QString &line : before)
        EXPECT_TRUE(after.removeOne(line)) << line.toStdString();
    EXPECT_EQ(after.size(), 1 + 2 + 5 + 1) << after.join(QLatin1Char('\n')).toStdString();
}

// A unit whose linked rows name their parent section (IDSEZPADRE) keeps the
// link on the new keys; the coil row of a section follows its section.
TEST_F(TransferFileTest, SectionReferencesFollowTheirSections)
{
    ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, "
                                       "IDSEZPADRE) VALUES (406, 4, 16, 6, 1, 405)")));
    const QString path = file(QStringLiteral("User2026-3.txp"));
    ASSERT_EQ(write(4, path), qv::TransferWriteResult::Written);
    const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(path));
    ASSERT_EQ(r.code, 0) << r.error.toStdString();
    const int unit = r.newUnitRows.value(0);
    const int coil = b->scalar(QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = %1 AND Posizione = 5")
                                   .arg(unit))
                         .toInt();
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT IDSEZPADRE FROM offerta_sezioni WHERE IDOfferRighe = %1 AND Posizione = 6").arg(unit))
                  .toInt(),
              coil);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSezOfferta = %1 AND IDOffer = %2")
                            .arg(coil)
                            .arg(unit))
                  .toInt(),
              1);
    // The coil row's values came along (46698 kcal/h, two rows).
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT Potenza FROM SEZIONE_BATTERIE WHERE IDSezOfferta = %1").arg(coil)).toDouble(), 46698.0);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT Ranghi FROM SEZIONE_BATTERIE WHERE IDSezOfferta = %1").arg(coil)).toInt(), 2);
}

// A unit alone ("temp.txp") goes into the offer that is open, after its units,
// without an offer row.
TEST_F(TransferFileTest, UnitCopyGoesIntoTheOpenOffer)
{
    const QString path = file(QStringLiteral("temp.txp"));
    ASSERT_EQ(write(-1, path, 4), qv::TransferWriteResult::Written);
    qv::TransferImport what = importOf(path);
    what.singleUnitRow = 4;
    what.currentOfferId = 1;
    what.firstUnitPosition = 2;
    const int offers = a->scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const qv::TransferImportResult r = qv::ImportTransferFile(a->db, what);
    ASSERT_EQ(r.code, 0) << r.error.toStdString();
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    ASSERT_EQ(r.newUnitRows.size(), 1);
    EXPECT_EQ(a->rows(QStringLiteral("SELECT IDOffer, POSMACCHINA, RIFERIMENTO FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1")
                          .arg(r.newUnitRows.first())),
              (QList<QStringList>{{"IDOffer=<1>", "POSMACCHINA=<2>", "RIFERIMENTO=<UTA palestra>"}}));
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(r.newUnitRows.first()))
                  .toInt(),
              5);
    // The copy's unit row is the source's but for its keys and place.
    const QStringList place{QStringLiteral("IDOfferRighe"), QStringLiteral("IDOffer"), QStringLiteral("POSMACCHINA")};
    EXPECT_EQ(a->rows(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(r.newUnitRows.first()), place),
              a->rows(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOfferRighe = 4"), place));
    // The source unit is as it was.
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = 4")).toInt(), 5);
}

// Files the reader refuses before it writes anything: B stays as it was.
TEST_F(TransferFileTest, RefusedFilesLeaveTheDatabaseAsItWas)
{
    const QString path = file(QStringLiteral("Verdi2026-31.txp"));
    ASSERT_EQ(write(31, path), qv::TransferWriteResult::Written);
    const QString good = readText(path);
    const auto replaced = [&good](const QString &from, const QString &to) {
        QString t = good;
        EXPECT_TRUE(t.contains(from)) << from.toStdString();
        t.replace(from, to);
        return t;
    };
    const auto afterUnit = [&good](const QString &insert) {
        QString t = good;
        const qsizetype at = t.indexOf(QStringLiteral("[MACCHINA = 32]\n")) + 16;
        return t.insert(at, insert);
    };
    // Lines added to the file go before its end mark.
    const auto beforeEnd = [&good](const QString &insert) {
        QString t = good;
        const qsizetype at = t.lastIndexOf(QStringLiteral("[END = "));
        EXPECT_GT(at, 0);
        return t.insert(at, insert);
    };
    const QString sectionsOf31 = QStringLiteral("[TABLE = OFFERTA_SEZIONI]\n[IDFIELD = IDSezOfferta]\n2\n");
    const struct {
        const char *what;
        QString text;
        bool refusedVersion;
        const char *why;
    } cases[] = {
        {"another company", replaced(QStringLiteral("[COMPANY = 1]"), QStringLiteral("[COMPANY = 2]")), true, "another company"},
        {"another version", replaced(QStringLiteral("[ID = 400]"), QStringLiteral("[ID = 399]")), true, "version does not match"},
        {"unknown table", replaced(QStringLiteral("[TABLE = OFFERTA_SEZIONI]"), QStringLiteral("[TABLE = VALUTE]")), false, "unknown table VALUTE"},
        {"a table outside the list", replaced(QStringLiteral("[TABLE = OFFERTA_SEZIONI]"), QStringLiteral("[TABLE = sqlite_master]")), false, "unknown table sqlite_master"},
        {"unknown column", replaced(QStringLiteral("[IDSezione]"), QStringLiteral("[IDSezione) VALUES (1); DROP TABLE OFFERTE; --]")), false, "has no column"},
        {"column without value", replaced(QStringLiteral(",'Brenvik M',"), QStringLiteral(",NON SO campo 9,")), false, "without a value"},
        {"a value too many", replaced(QStringLiteral("\n-31,26,"), QStringLiteral("\n-31,26,7,")), false, "10 values for 9 columns"},
        {"more rows than the count", replaced(sectionsOf31, QStringLiteral("[TABLE = OFFERTA_SEZIONI]\n[IDFIELD = IDSezOfferta]\n3\n")), false, "row 3 has no valid IDVALUE"},
        {"non-numeric id", replaced(QStringLiteral("[IDVALUE = 3102]"), QStringLiteral("[IDVALUE = 31O2]")), false, "no valid IDVALUE"},
        {"non-numeric unit", replaced(QStringLiteral("[MACCHINA = 32]"), QStringLiteral("[MACCHINA = x]")), false, "MACCHINA line was expected"},
        {"a text in a number", replaced(QStringLiteral("\n-31,26,"), QStringLiteral("\n-31,'26',")), false, "is not a valid value"},
        {"a row of another unit", replaced(QStringLiteral("\n-31,26,"), QStringLiteral("\n-1,26,")), false, "belongs to another unit"},
        {"a line after the last row", beforeEnd(QStringLiteral("[MEMO=NOTE]\n'no end\n")), false, "no long-text column"},
        {"a unit without its unit row", afterUnit(QStringLiteral("[TABLE = SEZIONE_ACCESSORI]\n")), false, "does not start with its OFFERTE_RIGHE"},
        {"a section of another unit", beforeEnd(QStringLiteral("[TABLE = SEZIONE_ACCESSORI]\n1\n[IDOfferRighe],[IDSezOfferta],"
                                                            "[IDAccessorio],[IDValAccessorio]\n[IDVALUE = 1]\n-32,-3101,1,1\n")), false, "section 3101 is not in the file"},
        {"a line after the end mark", good + QStringLiteral("[MACCHINA = 33]\n"), false, "lines follow the end"},
    };
    const QStringList before = b->dump();
    for (const auto &c : cases) {
        const QString bad = file(QStringLiteral("bad.txp"));
        writeText(bad, c.text);
        const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(bad));
        EXPECT_EQ(r.code, -1) << c.what;
        EXPECT_EQ(r.refusedVersion, c.refusedVersion) << c.what << ": " << r.error.toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.why))) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(b->dump(), before) << c.what;
    }
    // A file above 64 MiB and a line above 1 Mi characters are not read.
    {
        const QString big = file(QStringLiteral("big.txp"));
        writeText(big, good);
        QFile f(big);
        ASSERT_TRUE(f.resize(qv::kTransferMaxBytes + 2));
        const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(big));
        EXPECT_EQ(r.code, -1);
        EXPECT_TRUE(r.error.contains(QStringLiteral("MiB"))) << r.error.toStdString();
        const QString longLine = file(QStringLiteral("long.txp"));
        writeText(longLine, replaced(QStringLiteral("'Ristorazione Collettiva Urbino'"),
                                     QLatin1Char('\'') + QString(qv::kTransferMaxLine, QLatin1Char('x')) + QLatin1Char('\'')));
        const qv::TransferImportResult l = qv::ImportTransferFile(b->db, importOf(longLine));
        EXPECT_EQ(l.code, -1);
        EXPECT_TRUE(l.error.contains(QStringLiteral("longer"))) << l.error.toStdString();
    }
    EXPECT_EQ(b->dump(), before);
}

// An insert that fails in the second unit rolls everything back.
TEST_F(TransferFileTest, FailedInsertInTheSecondUnitWritesNothing)
{
    const QString path = file(QStringLiteral("Verdi2026-31.txp"));
    ASSERT_EQ(write(31, path), qv::TransferWriteResult::Written);
    ASSERT_TRUE(b->exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON offerta_sezioni WHEN NEW.Posizione = 3 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QStringList before = b->dump();
    const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(path));
    EXPECT_EQ(r.code, 10);
    EXPECT_EQ(r.newOfferId, -1);
    EXPECT_TRUE(r.newUnitRows.isEmpty());
    EXPECT_EQ(b->dump(), before);
}

// A cancelled export leaves no file under the transfer name; a cancelled
// import writes nothing.
TEST_F(TransferFileTest, CancelledTransfersLeaveNothing)
{
    const QString path = file(QStringLiteral("Verdi2026-31.txp"));
    qv::TransferExport what;
    what.idOffer = 31;
    what.vertxp = QStringLiteral("400");
    what.company = QStringLiteral("1");
    what.progress = [](int unit, int, int table, int, const QString &) { return !(unit == 1 && table == 5); };
    EXPECT_EQ(qv::WriteTransferFile(a->db, path, what), qv::TransferWriteResult::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()) << QDir(m_dir.path()).entryList().join(' ').toStdString();
    // A missing offer fails the export the same way.
    EXPECT_EQ(write(999, path), qv::TransferWriteResult::Failed);
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_EQ(write(31, path), qv::TransferWriteResult::Written);
    const QStringList before = b->dump();
    qv::TransferImport in = importOf(path);
    in.progress = [](int unit, int, int, int, const QString &) { return unit == 0; };
    EXPECT_EQ(qv::ImportTransferFile(b->db, in).code, 100);
    EXPECT_EQ(b->dump(), before);
}

// A file of the old version "320" has no company line and is read whatever
// the company; one with no unit rows holds the offer block only.
TEST_F(TransferFileTest, OldVersionAndOfferWithoutUnits)
{
    ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO OFFERTE (IDOffer, ANNO, PROGR, Oper, Cliente) VALUES (50, 2026, 50, 'Verdi', 'Vuota')")));
    const QString path = file(QStringLiteral("empty.txp"));
    ASSERT_EQ(write(50, path), qv::TransferWriteResult::Written);
    const QString text = readText(path);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 4 + 6 + 1);
    EXPECT_FALSE(text.contains(QStringLiteral("MACCHINA")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n[END = 0]\n"))) << text.toStdString();
    // The old version's files were written without the end mark.
    QString old = text;
    old.replace(QStringLiteral("[ID = 400]"), QStringLiteral("[ID = 320]"));
    old.remove(QStringLiteral("[COMPANY = 1]\n"));
    old.remove(QStringLiteral("[END = 0]\n"));
    writeText(path, old);
    qv::TransferImport in = importOf(path);
    in.company = QStringLiteral("7");
    const qv::TransferImportResult r = qv::ImportTransferFile(b->db, in);
    ASSERT_EQ(r.code, 0) << r.error.toStdString();
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT Cliente FROM OFFERTE WHERE IDOffer = %1").arg(r.newOfferId)).toString(),
              QStringLiteral("Vuota"));
    EXPECT_TRUE(r.newUnitRows.isEmpty());
    // The same file as 8-bit text is read too.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(old.replace(QStringLiteral("Vuota"), QStringLiteral("Vuota due")).toLocal8Bit());
    }
    const qv::TransferImportResult eight = qv::ImportTransferFile(b->db, in);
    ASSERT_EQ(eight.code, 0) << eight.error.toStdString();
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT Cliente FROM OFFERTE WHERE IDOffer = %1").arg(eight.newOfferId)).toString(),
              QStringLiteral("Vuota due"));
    // A file that is not there is not this installation's file.
    in.path = file(QStringLiteral("missing.txp"));
    const qv::TransferImportResult missing = qv::ImportTransferFile(b->db, in);
    EXPECT_EQ(missing.code, -1);
    EXPECT_TRUE(missing.refusedVersion);
}

// A file ends with "[END = <units>]". Cut at any line end, or with another
// unit count, it is refused whole as cut short and the database stays as it
// was; the whole file goes in.
TEST_F(TransferFileTest, FileCutAtAnyLineEndIsRefusedWhole)
{
    const QString path = file(QStringLiteral("Verdi2026-31.txp"));
    ASSERT_EQ(write(31, path), qv::TransferWriteResult::Written);
    const QString good = readText(path);
    ASSERT_TRUE(good.endsWith(QStringLiteral("\n[END = 2]\n"))) << good.right(200).toStdString();
    QStringList lines = good.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_GT(lines.size(), 20);
    const QStringList before = b->dump();
    const QString cut = file(QStringLiteral("cut.txp"));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        writeText(cut, QStringList(lines.mid(0, n)).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(cut));
        EXPECT_EQ(r.code, -1) << "cut after line " << n << ": " << lines.at(n - 1).toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << n;
        EXPECT_FALSE(r.refusedVersion) << n;
        // Known as cut short, wherever the cut falls.
        EXPECT_TRUE(r.incomplete) << "cut after line " << n << ": " << r.error.toStdString();
    }
    EXPECT_EQ(b->dump(), before);
    for (const char *count : {"[END = 1]", "[END = 3]", "[END = ]", "[END = -2]"}) {
        QString wrong = good;
        wrong.replace(QStringLiteral("[END = 2]"), QLatin1String(count));
        writeText(cut, wrong);
        const qv::TransferImportResult r = qv::ImportTransferFile(b->db, importOf(cut));
        EXPECT_EQ(r.code, -1) << count;
        EXPECT_TRUE(r.incomplete) << count << ": " << r.error.toStdString();
    }
    EXPECT_EQ(b->dump(), before);
    const qv::TransferImportResult whole = qv::ImportTransferFile(b->db, importOf(path));
    ASSERT_EQ(whole.code, 0) << whole.error.toStdString();
    EXPECT_EQ(whole.newUnitRows.size(), 2);
}

} // namespace
