// The sample user "Verdi" has an offer of his own, 2026-44: a Pradel with
// "SXS mandata" and its filter, made by the program itself ("Start...", the
// silencer from the accessories, every section calculated on its page, F3,
// "Salva" as Verdi)
// and written out as SQL into the sample. Verdi finds it in his archive; it
// prices, prints in both languages and exports as "Verdi2026-44.txp", which a
// second installation imports and prints the same.
//
// QV_VERDI_OFFER_OUT=<folder> writes the offer's rows there (verdi.sql), as
// the sample file holds them.

#include "OfferRoundTripFixture.h"
#include "SqlLiterals.h"

#include "core/SqlDialect.h"
#include "core/ui/EditH.h"
#include "offer/ui/DlgImportOfferta.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

using qv::test::whenModal;

constexpr int kYear = 2026;
constexpr int kNumber = 44;      // below the sample's highest number: a new offer is numbered as before
constexpr int kKey = 28;         // its offer and unit row, below offer 31's
// Doubles as the key of the freshly made offer: makeTheUnit seeds the key counters so that the new
// offer and its unit row both get 945520, which the test then renumbers to kKey.
constexpr int kSectionBase = 945520; // the sections from 945530, below the lines' offers

using qv::test::sqlLiteral;
using qv::test::sqlName;

// The helpers serve two separate runs: tables, snapshot and makeTheUnit produce the sample's rows,
// while openFromBrowser is for the run that checks the rows already stored. startAs begins both.
class VerdiSampleOfferAppTest : public qv::test::OfferRoundTripTest {
protected:
    void startAs(const QString &user, const QString &language = QStringLiteral("Italiano"))
    {
        // User and language go into the profile before the program starts, so the start already
        // finds them.
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), user);
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), language);
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("StampaLang"), language);
        startProgram();
    }
    // "Apri..." through the archive browser: the year and number typed, OK;
    // the offers it listed.
    QList<int> openFromBrowser(int year, int number)
    {
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        // Without this hook the open command goes through the real archive dialog, which the
        // handler below answers.
        frame->chooseOffer = nullptr;
        withoutSizeWizard([this] { command(32777); });
        QList<int> listed;
        // The handler has to be set before the command, which does not return while the dialog is
        // open. It reads the list after the year and before the number is typed, so the result is
        // what the year alone lists.
        whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
            type(d->yearEdit(), QString::number(year));
            for (const qv::ArchiveOffer &o : d->offerGrid()->offers())
                listed << o.IDOFFER;
            type(d->numberEdit(), QString::number(number));
            d->OnOK();
            // If OK leaves the dialog open, it is rejected; otherwise command(32775) would never
            // return and the test would hang.
            if (d->isVisible())
                d->reject();
        });
        command(32775);
        return listed;
    }
    QStringList tables()
    {
        // SQLite's own tables are left out, sqlite_sequence among them, so the counters that
        // makeTheUnit changes never show up as rows of the offer.
        QStringList names;
        QSqlQuery q(offers());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                          "ORDER BY name")));
        while (q.next())
            names << q.value(0).toString();
        // Offers come first, then their unit rows, then the sections, so that a row is written
        // after those whose keys it carries. The remaining tables follow by name; a listed table
        // that the database lacks is skipped.
        QStringList ordered;
        for (const QString &first : {QStringLiteral("OFFERTE"), QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("offerta_sezioni")})
            if (names.removeAll(first) > 0)
                ordered << first;
        names.removeAll(QStringLiteral("VERSIONE"));
        return ordered + names;
    }
    // Every row of every table, as the SQL that inserts it.
    QMap<QString, QStringList> snapshot()
    {
        // Each row becomes its full INSERT text, so two snapshots can be compared as plain
        // strings: a row with one changed value counts as a different row.
        QMap<QString, QStringList> rows;
        for (const QString &table : tables()) {
            QSqlQuery q(offers());
            EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM ") + sqlName(table))));
            QStringList &list = rows[table];
            while (q.next()) {
                const QSqlRecord r = q.record();
                QStringList columns, values;
                for (int i = 0; i < r.count(); ++i) {
                    columns << sqlName(r.fieldName(i));
                    values << sqlLiteral(r.value(i));
                }
                list << QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3);")
                            .arg(sqlName(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            }
        }
        return rows;
    }
    // The unit the sample holds, made again: the keys the database gives
    // start at the sample's, the sections ten later.
    void makeTheUnit()
    {
        QSqlQuery q(offers());
        // Tables with a key counter are recognised by the AUTOINCREMENT in their stored CREATE
        // text.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%AUTOINCREMENT%'")));
        QStringList autoTables;
        while (q.next())
            autoTables << q.value(0).toString();
        for (const QString &t : autoTables) {
            QSqlQuery d(offers());
            // Delete and insert rather than update: sqlite_sequence has no row for a table that
            // never had an insert, and an update would silently change nothing there.
            d.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
            d.addBindValue(t);
            ASSERT_TRUE(d.exec());
            QSqlQuery i(offers());
            i.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"));
            i.addBindValue(t);
            // SQLite hands out at least the stored number plus one: 945529 makes the first section
            // 945530, and 945519 makes the first offer 945520. A table that already holds a higher
            // key continues after that key instead.
            i.addBindValue(t == QLatin1String("offerta_sezioni") ? kSectionBase + 9 : kSectionBase - 1);
            ASSERT_TRUE(i.exec());
        }
        newPradelUnit();
        ASSERT_EQ(unit().SERIEMAC, 9);
        pradelOption(1139); // "SXS mandata"
        auto *silencer = section<CSilenziatore>();
        ASSERT_NE(silencer, nullptr);
        showSection(silencer);
        QTest::mouseClick(pageOf<CSilenziatoreView>(silencer)->SelectButton(), Qt::LeftButton);
        ASSERT_TRUE(silencer->IsCalcolata()) << boxes().toStdString();
        auto *coil = sectionOf<CBatteriaSect>(3);
        ASSERT_NE(coil, nullptr);
        showSection(coil);
        pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
        auto *fan = section<CVentMandata>();
        auto *fanPage = pageOf<CVentilView>(fan);
        fanPage->ComputeButton()->click();
        ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
        // Emits the table's click signal for the first result, as if the user had picked that fan.
        // The row count is checked first because row 0 must exist.
        fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        // Checked before pricing, so a section left uncalculated is reported with its kind instead
        // of surfacing later as a missing price.
        for (CBaseSect *s : unit().Sezioni())
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << " " << boxes().toStdString();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        unit().RIFERIMENTO = QStringLiteral("UTA sala riunioni");
        unit().Cliente = QStringLiteral("Studio Tecnico Marchetti");
        unit().OGGETTO = QStringLiteral("Centrale trattamento aria");
        // The save command blocks in its number dialog, so the answer comes from a timer that the
        // dialog's own event loop keeps running. It polls every 5 ms, does nothing until that
        // dialog is the active one, and must be started before the command.
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget())) {
                type(d->numberEdit(), QString::number(kNumber));
                d->okButton()->click();
            }
        });
        numberDialog.start(5);
        command(32776);
        numberDialog.stop();
        // Holds only if the counters were seeded as above; the renumbering in the test looks for
        // exactly this key.
        ASSERT_EQ(unit().IDOffer, kSectionBase) << boxes().toStdString();
    }
};

TEST_F(VerdiSampleOfferAppTest, VerdiFindsPricesPrintsAndExportsHisOffer)
{
    const QString out = qEnvironmentVariable("QV_VERDI_OFFER_OUT");
    startAs(QStringLiteral("Verdi"));
    // With the variable set, the test writes the file and returns; none of the checks further down
    // run.
    if (!out.isEmpty()) {
        // Writing the sample's rows afresh.
        run(QStringLiteral("DELETE FROM OFFERTE WHERE IDOffer = %1").arg(kKey));
        // The stored offer goes before the first snapshot. If it stayed, new rows equal to old
        // ones would drop out of the difference, and key 28 would still be in use when the new
        // offer is moved to it.
        run(QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(kKey));
        const QMap<QString, QStringList> before = snapshot();
        makeTheUnit();
        // A failed ASSERT inside makeTheUnit leaves that method only, so the test has to stop
        // itself here.
        if (HasFatalFailure())
            return;
        withoutSizeWizard([this] { command(32777); });
        for (const QString &table : tables()) {
            QSqlQuery q(offers());
            // The condition matches no row; the query is run just for the table's column names.
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM ") + sqlName(table) + QStringLiteral(" WHERE 1 = 0"))));
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                const QString c = r.fieldName(i).toLower();
                if (c != QLatin1String("idoffer") && c != QLatin1String("idofferta") && c != QLatin1String("idofferrighe"))
                    continue;
                // One statement serves offer and unit row keys alike, because both were made as
                // 945520 and both become 28. Rows of other offers do not match the WHERE and stay
                // as they are.
                run(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(sqlName(table), r.fieldName(i)).arg(kKey).arg(kSectionBase));
            }
        }
        // The sections take keys from the sample's range for them (the
        // database numbers them after the highest key it holds).
        QList<int> sections;
        {
            QSqlQuery q(offers());
            // Finds the sections by the new key, so it must come after the renumbering above. The
            // ascending order matters too: with keys from 945530 up, a section's new key can never
            // be one that a later section still holds.
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = %1 "
                                                            "ORDER BY IDSezOfferta").arg(kKey))));
            while (q.next())
                sections << q.value(0).toInt();
        }
        // Keeps the new keys within 945530 to 945538.
        ASSERT_LT(sections.size(), 10);
        for (int i = 0; i < sections.size(); ++i)
            for (const QString &table : tables()) {
                QSqlQuery q(offers());
                ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM ") + sqlName(table) + QStringLiteral(" WHERE 1 = 0"))));
                const QSqlRecord r = q.record();
                for (int c = 0; c < r.count(); ++c) {
                    // Both columns hold section keys and change together, so a reference from one
                    // section to another survives. For example, 945541 and 945542 become 945530
                    // and 945531 wherever they appear.
                    const QString n = r.fieldName(c).toLower();
                    if (n == QLatin1String("idsezofferta") || n == QLatin1String("idsezpadre"))
                        run(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4")
                                .arg(sqlName(table), r.fieldName(c))
                                .arg(kSectionBase + 10 + i)
                                .arg(sections.at(i)));
                }
            }
        const QMap<QString, QStringList> after = snapshot();
        QStringList rows;
        for (const QString &table : tables()) {
            // Each old row cancels one equal new row, so duplicates are counted correctly and what
            // remains are the rows that making the offer added.
            QStringList old = before.value(table);
            for (const QString &row : after.value(table))
                if (!old.removeOne(row))
                    rows << row;
        }
        QFile f(QDir(out).filePath(QStringLiteral("verdi.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }

    // Verdi's archive lists his offer; it opens with its silencer and filter.
    const QList<int> listed = openFromBrowser(kYear, kNumber);
    EXPECT_TRUE(listed.contains(kKey));
    ASSERT_EQ(unit().IDOffer, kKey) << boxes().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Oper FROM OFFERTE WHERE IDOffer = %1").arg(kKey)).toString(), QStringLiteral("Verdi"));
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds << s->m_nTipo;
    EXPECT_TRUE(kinds.contains(20) && kinds.contains(10)) << ::testing::PrintToString(kinds);
    m_boxes.clear();
    price();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    ASSERT_TRUE(unit().HasPrice());
    const Currency priced = unit().m_price;
    // The price worked out now must equal the one stored with the unit row, whose key is the same
    // as the offer's.
    EXPECT_DOUBLE_EQ(priced.toDouble(), value(QStringLiteral("SELECT PREZZOPREC FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(kKey)).toDouble());
    const QStringList shown = bar();
    const QString printed = print();
    // The pattern needs a digit other than zero in the amount: "1.250,00" matches, "0,00" does
    // not.
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Prezzo netto \\(EURO\\) +[0-9,.]*[1-9]")))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Silenziatore"))) << printed.toStdString();

    // "Esporta offerta": Verdi's file.
    m_boxes.clear();
    command(32838);
    const QString exported = frame->m_lastTransferFile;
    EXPECT_EQ(QFileInfo(exported).fileName(), QStringLiteral("Verdi2026-44.txp"));
    ASSERT_TRUE(QFile::exists(exported)) << boxes().toStdString();
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString file = files.filePath(QStringLiteral("Verdi2026-44.txp"));
    // The copy lies outside the first installation, which is dropped before the import.
    ASSERT_TRUE(QFile::copy(exported, file));

    // A second installation, in English: "User" imports it as 2026-40; it
    // prices as in Verdi's and prints in English.
    if (m_app->document())
        m_app->document()->SetModifiedFlag(false);
    // The program is closed before its object is destroyed, and frame is cleared because its
    // window is gone. Dropping m_inst as well is what makes this a second installation and not a
    // restart on the first.
    m_app->ExitInstance();
    m_app.reset();
    frame = nullptr;
    m_inst.reset();
    ResetOptionStore();
    startAs(QStringLiteral("User"), QStringLiteral("English"));
    whenModal<CDlgImportOfferta>([&](CDlgImportOfferta *d) {
        d->fileEdit()->setFocus();
        QTest::keyClicks(d->fileEdit(), file);
        d->numberEdit()->setFocus();
        // Lets the dialog handle leaving the file field before the number is typed.
        QApplication::processEvents();
        type(d->numberEdit(), QStringLiteral("40"));
        d->okButton()->click();
        if (d->isVisible())
            d->cancelButton()->click();
    });
    m_boxes.clear();
    command(32839);
    // Compares the whole list, so any additional message fails the test as well.
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
    // The second database gives the offer a key of its own, so it is looked up by year and number.
    const int imported = value(QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = 2026 AND PROGR = 40")).toInt();
    ASSERT_GT(imported, 0);
    reopen(imported);
    ASSERT_EQ(unit().IDOffer, imported) << boxes().toStdString();
    m_boxes.clear();
    price();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price, priced);
    const QString english = print();
    EXPECT_TRUE(english.contains(QRegularExpression(QStringLiteral("Net price \\(EURO\\) +[0-9,.]*[1-9]")))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("Prezzo netto"))) << english.toStdString();
    // Just the number of fields is compared, since their texts may change with the language.
    EXPECT_EQ(bar().size(), shown.size());
}

} // namespace
