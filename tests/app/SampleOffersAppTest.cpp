// The sample offer archive as the sample user finds it: every sample offer
// opens from "Apri..." with its sections, and the catalogue lines (Brenvik
// Duo, Pradel, Korvin) each have an offer whose unit was made by the program
// itself: "Start...", the line, the size wizard, F3 and "Salva", its rows
// written out as SQL. The rows of the sample are compared with a unit made the
// same way now, and the written SQL, loaded again, gives the saved unit back.
//
// QV_SAMPLE_OFFERS_OUT=<folder> writes each line's SQL block there
// (line-<series>.sql), as the sample file holds it.

#include "OfferRoundTripFixture.h"
#include "SqlLiterals.h"

#include "app/Workspace.h"
#include "core/SqlDialect.h"
#include "core/SqlScript.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/framework/BaseSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

struct LineCase {
    const char *name;
    int startButton;
    int serie;
    const char *flow;
    int number; // the offer's number in 2026
    int key;    // the key of its offer and unit rows
    int base;   // the first key of its section rows
};

const LineCase kLines[] = {
    {"BrenvikDuo", 1636, 8, "3000", 45, 25, 945600},
    {"Pradel", 1037, 9, "2000", 46, 26, 945700},
    {"Korvin", 1038, 10, "3000", 47, 27, 945800},
};

// The columns that tie a row to an offer, a unit or a section.
bool isOfferKey(const QString &column)
{
    static const QStringList keys{QStringLiteral("idoffer"), QStringLiteral("idofferta"), QStringLiteral("idofferrighe"),
                                  QStringLiteral("idsezofferta")};
    return keys.contains(column.toLower());
}

using qv::test::sqlLiteral;
using qv::test::sqlName;

class SampleOffersAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The offer database's tables, the offer header, units and sections first.
    QStringList tables()
    {
        QStringList names;
        QSqlQuery q(offers());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                          "ORDER BY name")));
        while (q.next())
            names << q.value(0).toString();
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
        QMap<QString, QStringList> rows;
        for (const QString &table : tables()) {
            QSqlQuery q(offers());
            EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM ") + sqlName(table)))) << table.toStdString();
            QStringList &list = rows[table];
            while (q.next()) {
                const QSqlRecord r = q.record();
                QStringList columns, values;
                for (int i = 0; i < r.count(); ++i) {
                    EXPECT_NE(r.value(i).typeId(), QMetaType::QByteArray) << table.toStdString() << " " << r.fieldName(i).toStdString();
                    columns << sqlName(r.fieldName(i));
                    values << sqlLiteral(r.value(i));
                }
                list << QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3);").arg(sqlName(table), columns.join(QStringLiteral(", ")),
                                                                                  values.join(QStringLiteral(", ")));
            }
        }
        return rows;
    }
    // The rows of after that before does not hold, table by table.
    static QStringList added(const QMap<QString, QStringList> &before, const QMap<QString, QStringList> &after, const QStringList &order)
    {
        QStringList out;
        for (const QString &table : order) {
            QStringList old = before.value(table);
            for (const QString &row : after.value(table))
                if (!old.removeOne(row))
                    out << row;
        }
        return out;
    }
    static QMap<QString, QStringList> sorted(QMap<QString, QStringList> m)
    {
        for (QStringList &rows : m)
            rows.sort();
        return m;
    }
    // Runs a statement for every column that ties a row to an offer, unit or
    // section, the column's name in place of %2 and the table's of %1.
    void forEachKeyColumn(const QString &statement, const QVariantList &values)
    {
        for (const QString &table : tables()) {
            QSqlQuery q(offers());
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM ") + sqlName(table) + QStringLiteral(" WHERE 1 = 0"))));
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                if (!isOfferKey(r.fieldName(i)))
                    continue;
                QSqlQuery d(offers());
                d.prepare(qv::sqlFor(d, statement.arg(sqlName(table), r.fieldName(i))));
                for (const QVariant &v : values)
                    d.addBindValue(v);
                ASSERT_TRUE(d.exec()) << d.lastError().text().toStdString();
            }
        }
    }
    // Deletes every row of a line's offer: its offer and unit key, its section keys.
    void deleteLine(const LineCase &k)
    {
        forEachKeyColumn(QStringLiteral("DELETE FROM %1 WHERE %2 = ? OR %2 BETWEEN ? AND ?"), {k.key, k.base, k.base + 99});
    }
    // The next keys the database gives start at base (the sections' ten later).
    void keysFrom(int base)
    {
        QSqlQuery q(offers());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%AUTOINCREMENT%'")));
        QStringList autoTables;
        while (q.next())
            autoTables << q.value(0).toString();
        ASSERT_TRUE(autoTables.contains(QStringLiteral("offerta_sezioni")));
        for (const QString &t : autoTables) {
            QSqlQuery d(offers());
            d.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
            d.addBindValue(t);
            ASSERT_TRUE(d.exec());
            QSqlQuery i(offers());
            i.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"));
            i.addBindValue(t);
            i.addBindValue(t == QLatin1String("offerta_sezioni") ? base + 9 : base - 1);
            ASSERT_TRUE(i.exec()) << i.lastError().text().toStdString();
        }
    }
    // Runs a script of the sample's kind through the program's script reading.
    void load(const QString &script)
    {
        QSqlDatabase db = offers();
        ASSERT_TRUE(db.transaction());
        for (const QString &statement : qv::SplitSqlScript(script)) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(qv::ScriptStatementFor(statement, qv::SqlDialect::SQLite)))
                << statement.toStdString() << "\n" << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }
    // "Start...", the line, its flow, the first size the wizard lists, OK to the end.
    void newUnit(const LineCase &k)
    {
        auto answer = qv::test::WizardAnswer().flow(QString::fromLatin1(k.flow));
        answer.beforeSearch([&k](CSelAHUDlgPage1 *page) {
            // A line with a return branch asks for its flow too.
            if (auto *back = page->controlAs<QLineEdit>(1026); back && back->isVisible() && back->isEnabled())
                type(back, QString::fromLatin1(k.flow));
            // Brenvik Duo: its branches side by side, as the line is sold.
            if (auto *side = page->controlAs<CDAOCombo>(1221); k.serie == 8 && side && side->isVisible()) {
                const int i = side->findData(1);
                if (i >= 0) {
                    side->setCurrentIndex(i);
                    emit side->activated(i);
                }
            }
        });
        newUnitFromStart(k.startButton, answer);
    }
    // The program with the makers' libraries beside it.
    void startWithLibraries()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    template <class Page> bool calculateOn(CBaseSect *s)
    {
        auto *page = pageOf<Page>(s);
        if (!page)
            return false;
        page->CalcButton()->click();
        return true;
    }
    // Each section not calculated yet, on its page as a user does: the
    // coils and recovery sections first, then the fans with the first fan listed.
    void calculateSections()
    {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < unit().GetNumSezioni(); ++i) {
                CBaseSect *s = unit().GetSezione(i);
                const bool fan = s->m_nTipo == 21;
                if (s->IsCalcolata() || fan != (pass == 1))
                    continue;
                showSection(s);
                if (fan) {
                    auto *page = pageOf<CVentilView>(s);
                    ASSERT_NE(page, nullptr);
                    page->ComputeButton()->click();
                    ASSERT_GT(page->Results()->rowCount(), 0) << i << " " << page->MessageText().toStdString();
                    page->Results()->cellClicked(0, CVentilView::ColDescr);
                } else {
                    calculateOn<CBatteriaBaseView>(s) || calculateOn<CRecupStaticoView>(s) || calculateOn<CRecupRotativoView>(s);
                }
                EXPECT_TRUE(s->IsCalcolata()) << "section " << i << " type " << s->m_nTipo << ": " << boxes().toStdString();
            }
        }
    }
    // "Salva" with the offer number typed in the number dialog.
    void saveAs(int number)
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [number] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget())) {
                type(d->numberEdit(), QString::number(number));
                d->okButton()->click();
            }
        });
        numberDialog.start(5);
        command(32776);
        numberDialog.stop();
    }
    // "Apri..." through the archive browser: the year and number typed, OK.
    void openFromBrowser(int year, int number)
    {
        m_boxes.script(IDNO);
        frame->chooseOffer = nullptr;
        withoutSizeWizard([this] { command(32777); });
        m_listed.clear();
        qv::test::whenModal<CSelOfferDlg>([this, year, number](CSelOfferDlg *d) {
            type(d->yearEdit(), QString::number(year));
            for (const qv::ArchiveOffer &o : d->offerGrid()->offers())
                m_listed << o.IDOFFER;
            type(d->numberEdit(), QString::number(number));
            d->OnOK();
            if (d->isVisible())
                d->reject();
        });
        command(32775);
    }
    // The section types of the open unit, in their order.
    QList<int> kinds()
    {
        QList<int> out;
        for (CBaseSect *s : unit().Sezioni())
            out << s->m_nTipo;
        return out;
    }
    // The section codes the offer database holds for a unit row, in their order,
    // without the pieces a section makes of itself.
    QList<int> storedKinds(int idOfferRighe)
    {
        QList<int> out;
        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezione FROM offerta_sezioni WHERE IDOfferRighe = ? "
                                                               "AND IDSEZPADRE IS NULL ORDER BY Posizione")));
        q.addBindValue(idOfferRighe);
        EXPECT_TRUE(q.exec());
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    double storedPrice(int idOfferRighe)
    {
        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PREZZOPREC FROM OFFERTE_RIGHE WHERE IDOfferRighe = ?")));
        q.addBindValue(idOfferRighe);
        return q.exec() && q.next() ? q.value(0).toDouble() : -1;
    }

    QList<int> m_listed;
};

} // namespace

// Each sample offer of the sample user, reached through the archive browser by
// its year and number, opens with the sections its rows hold; the two units of
// 2026-31 are both offered in the bar's unit list. The modular gymnasium unit
// opened after the catalogue units is what it is when opened first.
TEST_F(SampleOffersAppTest, EverySampleOfferOpensWithItsSectionsForTheSampleUser)
{
    startWithLibraries();
    openFromBrowser(2026, 3);
    const QStringList gymnasium = bar();
    const struct {
        int year, number, idOffer, units;
    } cases[] = {{2026, 45, 25, 1}, {2026, 46, 26, 1}, {2026, 47, 27, 1}, {2026, 1, 1, 1},
                 {2025, 14, 2, 1},  {2026, 2, 3, 1},   {2026, 3, 4, 1},   {2026, 31, 31, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.number));
        openFromBrowser(c.year, c.number);
        EXPECT_TRUE(m_listed.contains(c.idOffer));
        ASSERT_EQ(unit().IDOffer, c.idOffer) << boxes().toStdString();
        EXPECT_EQ(unit().m_righeOfferta.size(), c.units);
        EXPECT_GT(unit().GetNumSezioni(), 0);
        EXPECT_EQ(unit().GetNumSezioni(), storedKinds(unit().IDOfferRighe).size());
        // Nothing of a catalogue unit opened before stays with a modular one.
        if (c.idOffer == 4)
            EXPECT_EQ(bar().join(QLatin1Char('|')).toStdString(), gymnasium.join(QLatin1Char('|')).toStdString());
    }
}

// The stored two-path units print their fans by path: the extract fan, on
// the return path after the exchanger, is the "Ventilatore di ripresa".
TEST_F(SampleOffersAppTest, TheStoredTwoPathUnitsPrintASupplyAndAnExtractFan)
{
    startWithLibraries();
    for (const int number : {45, 47}) {
        SCOPED_TRACE(number);
        openFromBrowser(2026, number);
        ASSERT_EQ(unit().ANNO, 2026);
        const QString text = print();
        EXPECT_EQ(text.count(QStringLiteral("Ventilatore di mandata")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Ventilatore di ripresa")), 1) << text.toStdString();
    }
}

// An opened unit's pages check the air against its own series' limits, the
// ones its start picture gives, whatever unit came before: the Pradel made
// first leaves its -20 / 45 on no unit opened after it. The Korvin's two
// pictures give different limits, so it opens on the installation's.
TEST_F(SampleOffersAppTest, AnOpenedUnitsPagesHaveItsSeriesLimits)
{
    startWithLibraries();
    newUnitFromStart(1037, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    const auto caption = [this]() {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 0, 0);
        QCoreApplication::processEvents();
        auto *pane = frame->findChild<CWorkspaceBar *>();
        return pane ? pane->windowTitle() : QString();
    };
    const QString narrow = QStringLiteral("Quarvelo Select - T min -20 °C - T max 45 °C");
    const QString wide = QStringLiteral("Quarvelo Select - T min -30 °C - T max 65 °C");
    const struct {
        int number;
        QString title;
    } cases[] = {{3, wide}, {45, narrow}, {47, wide}, {46, narrow}, {3, wide}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        openFromBrowser(2026, c.number);
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
        EXPECT_EQ(caption(), c.title);
    }
}

class SampleLineOffersTest : public SampleOffersAppTest, public ::testing::WithParamInterface<LineCase> {};

// The line's sample offer against the same unit made now: the same sections,
// bar and price, and the price the sample row stores. The rows that "Salva"
// writes, as SQL, loaded into the database again: the saved unit comes back.
TEST_P(SampleLineOffersTest, TheSampleUnitIsTheUnitTheProgramMakes)
{
    const LineCase k = GetParam();
    startWithLibraries();

    // Writing the sample's rows afresh, the sample's own unit is not asked for.
    const QString out = qEnvironmentVariable("QV_SAMPLE_OFFERS_OUT");
    const bool writing = !out.isEmpty();

    // The sample's unit of the line, from "Apri...".
    QList<int> sampleKinds;
    QStringList sampleBar;
    Currency samplePrice;
    if (!writing) {
        openFromBrowser(2026, k.number);
        ASSERT_EQ(unit().IDOffer, k.key) << boxes().toStdString();
        ASSERT_EQ(unit().SERIEMAC, k.serie);
        sampleKinds = kinds();
        sampleBar = bar();
        samplePrice = unit().m_price;
        EXPECT_FALSE(sampleKinds.isEmpty());
        // Every line's unit has its length in the bar (a Korvin unit's
        // template variant once cleared its catalogue length).
        EXPECT_FALSE(sampleBar.join(QLatin1Char('|')).contains(QLatin1String(": 0x")))
            << sampleBar.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(samplePrice.toDouble(), 0.0) << boxes().toStdString();
        EXPECT_DOUBLE_EQ(samplePrice.toDouble(), storedPrice(k.key));
    }

    // The same unit made now, priced and saved under the sample's keys: the
    // database numbers the rows from the line's base, the offer and unit keys
    // then take the line's key below the sample's highest ones, so that the
    // next new offer is numbered as before.
    for (const LineCase &line : kLines)
        deleteLine(line);
    // A new unit takes its side-by-side default from the unit open before:
    // the modular gymnasium unit, whatever ran before.
    openFromBrowser(2026, 3);
    ASSERT_EQ(unit().IDOffer, 4);
    keysFrom(k.base);
    const QMap<QString, QStringList> before = snapshot();
    newUnit(k);
    ASSERT_EQ(unit().SERIEMAC, k.serie) << boxes().toStdString();
    unit().RIFERIMENTO = QStringLiteral("UTA ") + QString::fromLatin1(k.name);
    calculateSections();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    m_boxes.clear();
    unit().Cliente = QStringLiteral("Fiera Impianti Pesaro");
    unit().OGGETTO = QStringLiteral("Centrale trattamento aria");
    saveAs(k.number);
    ASSERT_EQ(unit().IDOffer, k.base) << boxes().toStdString();
    ASSERT_EQ(unit().IDOfferRighe, k.base);
    const QStringList madeBar = bar();
    const Currency madePrice = unit().m_price;
    const QList<int> madeKinds = kinds();
    withoutSizeWizard([this] { command(32777); });
    forEachKeyColumn(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?"), {k.key, k.base});
    if (!writing) {
        EXPECT_EQ(madeKinds, sampleKinds);
        EXPECT_EQ(madeBar.join(QLatin1Char('|')).toStdString(), sampleBar.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(madePrice.toDouble(), samplePrice.toDouble());
    }

    const QMap<QString, QStringList> after = snapshot();
    const QStringList rows = added(before, after, tables());
    ASSERT_FALSE(rows.isEmpty());
    const QString script = rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (writing) {
        QFile f(QDir(out).filePath(QStringLiteral("line-%1.sql").arg(k.serie)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script.toUtf8());
    }

    // Every written row holds a key of the line's range; loaded again they
    // are the saved offer.
    deleteLine(k);
    EXPECT_EQ(sorted(snapshot()), sorted(before));
    load(script);
    EXPECT_EQ(sorted(snapshot()), sorted(after));
    reopen(k.key);
    ASSERT_EQ(unit().IDOffer, k.key) << boxes().toStdString();
    EXPECT_EQ(kinds(), madeKinds);
    EXPECT_EQ(bar().join(QLatin1Char('|')).toStdString(), madeBar.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(unit().m_price.toDouble(), madePrice.toDouble());
}

INSTANTIATE_TEST_SUITE_P(Lines, SampleLineOffersTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase> &i) { return std::string(i.param.name); });
