// The pack and spray humidifiers' pages and the gas heater's are built only
// when first shown: a unit opened from the archive with them waiting gives
// the bar, F3's price, the printout and the saved rows of the same unit
// opened with every page built at load; a new air flow before the pages are
// built gives the figures of pages built at load; the page shown later
// shows what the section holds.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "documents/ui/DlgStampaTutti.h"
#include "app/SectionPages.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"
#include "wizard/AccessoryOptions.h"

#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using qv::test::answerSizeWizard;
using qv::test::WizardAnswer;

class LazyZoneHeaterPagesAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program with the coil library and the pack program in its
    // installation folder.
    // installation: the installation's databases changed first (SQL on the
    // master database of machines, then on the templates).
    void startWithPackProgram(const QStringList &machines = {}, const QStringList &templates = {})
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
        start([&](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            if (!machines.isEmpty())
                inst.exec(QStringLiteral("macchine"), machines);
            if (!templates.isEmpty())
                inst.exec(QStringLiteral("template"), templates);
            const QString folder = inst.root() + QStringLiteral("/FISAIR");
            QDir().mkpath(folder);
            for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                        folder + QLatin1Char('/') + QLatin1String(file)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    // Each section of the unit calculated on its page as a user does: the
    // coils' and the gas heater's "Calcolo", the humidifier's "Calcola" on
    // its inlet (the pack by the pack program, on 30 °C / 30 %), the fan
    // computed and its first fan chosen.
    void calculateOnPages()
    {
        QList<CBaseSect *> order;
        for (bool fans : {false, true})
            for (CBaseSect *s : unit().Sezioni())
                if ((s->m_nTipo == 21) == fans)
                    order << s;
        for (CBaseSect *s : order) {
            if (s->IsCalcolata() && s->m_nTipo != 41)
                continue;
            showSection(s);
            if (auto *coil = pageOf<CBatteriaBaseView>(s)) {
                coil->CalcButton()->click();
            } else if (auto *gas = pageOf<CGasHeaterView>(s)) {
                QTest::mouseClick(gas->InletButton(), Qt::LeftButton);
                QTest::mouseClick(gas->CalcButton(), Qt::LeftButton);
            } else if (auto *h = pageOf<CUmidificatoriView>(s)) {
                if (s->m_nTipo == 18) {
                    type(qobject_cast<QLineEdit *>(h->control(1010)), QStringLiteral("30"));
                    type(qobject_cast<QLineEdit *>(h->control(1011)), QStringLiteral("30"));
                    QTest::mouseClick(h->CalcButton(), Qt::LeftButton);
                } else {
                    QTest::mouseClick(h->ConditionsButton(), Qt::LeftButton);
                }
            } else if (auto *fan = pageOf<CVentilView>(s)) {
                fan->ComputeButton()->click();
                ASSERT_GT(fan->Results()->rowCount(), 0) << fan->MessageText().toStdString();
                fan->Results()->cellClicked(0, CVentilView::ColDescr);
            }
        }
        for (CBaseSect *s : unit().Sezioni())
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
    }
    // Every page built at load while f runs (no stand-in registered), as a
    // kind without a stand-in has it.
    static void withEveryPageBuilt(bool build, const std::function<void()> &f)
    {
        QList<int> waiting;
        if (build)
            for (int type = 1; type <= 43; ++type)
                if (qv::HasPageStandIn(type)) {
                    qv::UnregisterPageStandIn(type);
                    waiting << type;
                }
        f();
        if (!waiting.isEmpty())
            qv::RegisterSectionPages();
    }
    // The offer opened again (its changes before not saved), the stored
    // rows changed by `stored` first.
    void reopenChanged(int offer, bool buildPages, const QString &stored = {})
    {
        m_boxes.clear();
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        if (!stored.isEmpty())
            run(stored);
        withEveryPageBuilt(buildPages, [&] { reopen(offer); });
    }
    // The heaters' and humidifiers' figures, one line a section: what the
    // bar, the price, the printout and the drawings take from them.
    QStringList figures()
    {
        QStringList lines;
        for (CBaseSect *s : unit().Sezioni()) {
            if (auto *h = dynamic_cast<CUmidificatore *>(s); h && (s->m_nTipo == 18 || s->m_nTipo == 19))
                lines << QStringLiteral("%1 calculated %2 valid %3 in %4 %5 out %6 %7 efficiency %8 water %9 pack %10 drop %11 L %12")
                             .arg(s->m_nTipo)
                             .arg(h->IsCalcolata())
                             .arg(h->RisultatoValido)
                             .arg(h->TempIn, 0, 'g', 17)
                             .arg(h->UmRel, 0, 'g', 17)
                             .arg(h->TempOut, 0, 'g', 17)
                             .arg(h->UmOut, 0, 'g', 17)
                             .arg(h->Efficienza, 0, 'g', 17)
                             .arg(h->ValoreReportPacco, 0, 'g', 17)
                             .arg(dynamic_cast<CUmidifPacco *>(h) ? static_cast<CUmidifPacco *>(h)->CodicePacco : QString())
                             .arg(h->GetPerditaCarico(0), 0, 'g', 17)
                             .arg(h->GetLunghezza());
            else if (auto *g = dynamic_cast<CGasHeater *>(s))
                lines << QStringLiteral("41 calculated %1 in %2 %3 out %4 %5 power %6 asked %7 burner %8 %9 drop %10 mode %11 %12")
                             .arg(g->IsCalcolata())
                             .arg(g->TGIN, 0, 'g', 17)
                             .arg(g->URIN, 0, 'g', 17)
                             .arg(g->TGOUT, 0, 'g', 17)
                             .arg(g->UROUT, 0, 'g', 17)
                             .arg(g->POTENZA, 0, 'g', 17)
                             .arg(g->POTENZARICHIESTA, 0, 'g', 17)
                             .arg(g->POTENZABRUCIATORE, 0, 'g', 17)
                             .arg(g->MODELLO)
                             .arg(g->PERDITACARICO, 0, 'g', 17)
                             .arg(g->TIPOPOTENZA)
                             .arg(g->MODSEL);
        }
        return lines;
    }
    // The unit's stored sections, accessories, coils, fans, burners and
    // humidifiers, one line a row in the sections' order, without the rows'
    // own keys.
    QStringList savedRows()
    {
        QStringList rows;
        const QString join = QStringLiteral(" FROM offerta_sezioni s INNER JOIN %1 t ON t.IDSezOfferta = s.IDSezOfferta "
                                            "WHERE s.IDOfferRighe = ? ORDER BY s.Posizione%2");
        const QList<std::pair<QString, QString>> tables = {
            {QStringLiteral("offerta_sezioni"), QString()},
            {QStringLiteral("SEZIONE_ACCESSORI"), QStringLiteral(", t.IDAccessorio")},
            {QStringLiteral("SEZIONE_BATTERIE"), QString()},
            {QStringLiteral("SEZIONE_VENTILATORI"), QString()},
            {QStringLiteral("SEZIONE_BRUCIATORI"), QString()},
            {QStringLiteral("SEZIONE_UMIDVAPORE"), QString()}};
        for (const auto &[table, order] : tables) {
            QSqlQuery q(offers());
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT s.Posizione, t.*") + join.arg(table, order)));
            q.addBindValue(unit().IDOfferRighe);
            EXPECT_TRUE(q.exec()) << table.toStdString();
            while (q.next()) {
                QStringList fields{table};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    const QString name = r.fieldName(i).toUpper();
                    if (name != QLatin1String("ID") && !name.startsWith(QLatin1String("IDSEZOFFERTA"))
                        && name != QLatin1String("IDSEZPADRE") && name != QLatin1String("IDUMIDVAPORE")
                        && !name.startsWith(QLatin1String("IDOFFER")))
                        fields << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
                }
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    struct Opened {
        QStringList bar, figures, rows;
        QString sheet, print;
        Currency price;
        bool waited = false;
    };
    // The offer opened again with the pages waiting or built at load; F3,
    // "Stampa...", "Salva".
    Opened reopened(int offer, bool pagesWait, int type, const QString &stored)
    {
        Opened o;
        reopenChanged(offer, !pagesWait, stored);
        const int index = indexOf(type);
        EXPECT_GE(index, 0);
        o.waited = frame->m_sectionViews.value(index) == nullptr;
        o.figures = figures();
        o.bar = bar();
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        o.sheet = sheetText;
        o.price = unit().m_price;
        o.print = print();
        m_boxes.clear();
        save();
        o.rows = savedRows();
        return o;
    }
    QVariant stored(const QString &table, const QString &column, int type)
    {
        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT t.%1 FROM %2 t INNER JOIN offerta_sezioni s ON s.IDSezOfferta = t.IDSEZOFFERTA "
                                               "WHERE s.IDOfferRighe = ? AND s.IDSezione = ?")
                                    .arg(column, table)));
        q.addBindValue(unit().IDOfferRighe);
        q.addBindValue(type);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
};

// The units, each made through the program's own roads and calculated on
// its pages, priced and saved:
// - "Brenvik M umidificazione" (template 21: mixing box, filters, heating
//   coil, spray humidifier 19, heating coil, fan; 6,000 m3/h), its
//   humidifier rating the air its coil leaves (the unit calculates its
//   treatments);
// - "Brenvik M bruciatore a gas" (template 27: filter, gas heater 41, fan),
//   the heater asked for 50 kW;
// - a Pradel PRA-030 (3,000 m3/h) with the pack humidifier (18) of the
//   palette's "Accessori" > SUD, rated by the pack program on 30 °C / 30 %.
// Each is opened again with the humidifier's or heater's page waiting and
// with every page built at load (the humidifiers also with another inlet
// stored, 20.123 °C / 50.456 % and 25.456 °C / 40.123 %): the same bar,
// figures, F3 sheet and price, printout and saved rows. The page shown
// afterwards shows the section's figures as its fields write them: a stored
// inlet with two decimals (20.12 / 50.46, 25.46 / 40.12), the pack's code; the
// gas heater's inlet -5, its 50 kW, the outlet 19.80 °C (50 x 860 / (6000 x
// 1.204 x 0.24) = 24.80 K above -5), the burner's 50.00 kW and its drop,
// 180.0 Pa (the model's 120 Pa at 4,000 m3/h nominal: 120 x (6000 / 4000) =
// 180).
TEST_F(LazyZoneHeaterPagesAppTest, HumidifierAndGasHeaterPagesWaitAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    const auto storedInlet = [](int type, const char *values) {
        return QStringLiteral("UPDATE SEZIONE_UMIDVAPORE SET %2 WHERE IDSEZOFFERTA IN "
                              "(SELECT IDSezOfferta FROM offerta_sezioni WHERE IDSezione = %1)")
            .arg(type)
            .arg(QLatin1String(values));
    };
    const struct {
        const char *name;
        int type;
        std::function<void()> make;
        QString stored;     // the stored rows changed before each open
        QStringList fields; // what the page shows once shown
    } cases[] = {
        {"Brenvik M umidificazione", 19, [this] { openTemplate(QStringLiteral("Brenvik M umidificazione")); }, {}, {}},
        {"Brenvik M umidificazione, another stored inlet", 19,
         [this] { openTemplate(QStringLiteral("Brenvik M umidificazione")); }, storedInlet(19, "TEMPIN = 20.123, UMREL = 50.456"),
         {QStringLiteral("20.12"), QStringLiteral("50.46")}},
        {"Brenvik M bruciatore a gas", 41, [this] { openTemplate(QStringLiteral("Brenvik M bruciatore a gas")); }, {},
         {QStringLiteral("-5"), QStringLiteral("50"), QStringLiteral("19.80 °C"), QStringLiteral("50.00 kW"), QStringLiteral("180.0 Pa")}},
        {"Pradel PRA-030 with SUD", 18,
         [this] {
             newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("3000")).velocity(QStringLiteral("2.8"))
                                        .size(QStringLiteral("PRA-030")));
             m_boxes.clear();
             ASSERT_TRUE(clickAccessoryOption(qv::accessories::kPradelDialogControls[1]));
         },
         {}, {}},
        {"Pradel PRA-030 with SUD, another stored inlet", 18,
         [this] {
             newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("3000")).velocity(QStringLiteral("2.8"))
                                        .size(QStringLiteral("PRA-030")));
             m_boxes.clear();
             ASSERT_TRUE(clickAccessoryOption(qv::accessories::kPradelDialogControls[1]));
         },
         storedInlet(18, "TEMPIN = 25.456, UMREL = 40.123"), {QStringLiteral("25.46"), QStringLiteral("40.12")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
        ASSERT_NO_FATAL_FAILURE(c.make());
        ASSERT_GE(indexOf(c.type), 0) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();

        const Opened built = reopened(offer, false, c.type, c.stored);
        EXPECT_FALSE(built.waited);
        const Opened lazy = reopened(offer, true, c.type, c.stored);
        EXPECT_TRUE(lazy.waited);
        EXPECT_EQ(lazy.figures.join(QLatin1Char('\n')).toStdString(), built.figures.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.sheet, built.sheet);
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.print, built.print);
        EXPECT_EQ(lazy.rows.join(QLatin1Char('\n')).toStdString(), built.rows.join(QLatin1Char('\n')).toStdString());

        // The page shown now shows what the section holds, and changes nothing.
        if (!c.fields.isEmpty()) {
            CBaseSect *s = unit().GetSezione(indexOf(c.type));
            const QStringList held = figures();
            showSection(s);
            QStringList shown;
            if (auto *gas = pageOf<CGasHeaterView>(s))
                shown = {gas->InletEdit()->text(), gas->ValueEdit()->text(), gas->OutletLabel()->text(), gas->PowerLabel()->text(),
                         gas->DropLabel()->text()};
            else if (auto *h = pageOf<CUmidificatoriView>(s))
                shown = {qobject_cast<QLineEdit *>(h->control(1010))->text(), qobject_cast<QLineEdit *>(h->control(1011))->text()};
            EXPECT_EQ(shown, c.fields);
            if (auto *gas = pageOf<CGasHeaterView>(s))
                EXPECT_EQ(gas->ModelLabel()->text(), dynamic_cast<CGasHeater *>(s)->MODELLO);
            if (auto *h = pageOf<CUmidificatoriView>(s); h && c.type == 18)
                EXPECT_EQ(h->MessageLabel()->text(), dynamic_cast<CUmidifPacco *>(s)->CodicePacco);
            EXPECT_EQ(figures(), held);
        }
        TearDown(); // closes the program before the next start
    }
}

// The templates' units saved at 6,000 m3/h, opened again with the
// humidifier's or heater's page waiting and with every page built at load,
// then 8,000 m3/h with "Selezione grandezza": the figures, the bar and F3's
// price are those of the pages built at load.
// - The spray humidifier of "Brenvik M umidificazione" with the pages
//   calculating on every unit change (UMIDIF_PACCO_IMPORTA 0): its
//   efficiency and outlet follow the new face velocity.
// - The gas heater of "Brenvik M bruciatore a gas" asked for 50 kW: they
//   raise 6,000 m3/h of air (1.204 kg/m3, 0.24 kcal/kg K) by 50 x 860 /
//   (6000 x 1.204 x 0.24) = 24.80 K, from -5 to 19.80 °C; the new size asks
//   for its burner again (none chosen, not calculated until "Calcolo").
// - The same heater with the burner model list (TIPOCALCOLOGASHEATER 2),
//   stored with "GG 80" (80 kW: 39.68 K, 34.68 °C): the new size takes the
//   list's first model, "GG 30" (30 kW: 30 x 860 / (8000 x 1.204 x 0.24) =
//   11.16 K, 6.16 °C).
TEST_F(LazyZoneHeaterPagesAppTest, AnAirFlowChangedBeforeTheHumidifierAndHeaterPagesAreBuiltGivesTheUnitOfPagesBuiltAtLoad)
{
    const auto option = [](const char *name, int value) {
        return QStringList{QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %2 WHERE NOMEVALORE = '%1'")
                               .arg(QLatin1String(name))
                               .arg(value)};
    };
    const struct {
        const char *name, *templateName;
        int type;
        QStringList machines, templates;
        double outletBefore, outletAfter; // the gas heater's, °C (0: not calculated after)
    } cases[] = {
        {"spray humidifier calculated on each change", "Brenvik M umidificazione", 19, option("UMIDIF_PACCO_IMPORTA", 0), {}, 0, 0},
        {"gas heater of 50 kW", "Brenvik M bruciatore a gas", 41, {}, {}, 19.80, 0},
        {"gas heater of the model list", "Brenvik M bruciatore a gas", 41, option("TIPOCALCOLOGASHEATER", 2),
         {QStringLiteral("UPDATE [SEZIONE_BRUCIATORI] SET MODSEL = 'GG 80'")}, 34.68, 6.16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startWithPackProgram(c.machines, c.templates));
        ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(c.templateName)));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        const QStringList before = figures();
        if (c.type == 41)
            EXPECT_NEAR(sectionOf<CGasHeater>(41)->TGOUT, c.outletBefore, 0.005);

        struct Resized {
            QStringList bar, figures;
            Currency price;
        };
        const auto resized = [&](bool pagesWait, Resized &r) {
            reopenChanged(offer, !pagesWait);
            const int index = indexOf(c.type);
            ASSERT_GE(index, 0);
            EXPECT_EQ(frame->m_sectionViews.value(index) == nullptr, pagesWait);
            answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
            frame->OnSelectSize();
            EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
            EXPECT_EQ(frame->m_sectionViews.value(index) == nullptr, pagesWait);
            r.figures = figures();
            r.bar = bar();
            price();
            r.price = unit().m_price;
            m_boxes.clear();
        };
        Resized waited, builtAtLoad;
        ASSERT_NO_FATAL_FAILURE(resized(true, waited));
        ASSERT_NO_FATAL_FAILURE(resized(false, builtAtLoad));
        EXPECT_NE(waited.figures, before);
        EXPECT_EQ(waited.figures.join(QLatin1Char('\n')).toStdString(), builtAtLoad.figures.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(waited.bar, builtAtLoad.bar);
        EXPECT_EQ(waited.price, builtAtLoad.price);
        if (c.type == 41 && c.outletAfter == 0.0) {
            EXPECT_FALSE(sectionOf<CGasHeater>(41)->IsCalcolata());
            EXPECT_EQ(sectionOf<CGasHeater>(41)->POTENZABRUCIATORE, 0.0);
        } else if (c.type == 41) {
            EXPECT_NEAR(sectionOf<CGasHeater>(41)->TGOUT, c.outletAfter, 0.005);
        }
        TearDown(); // closes the program before the next start
    }
}

// "Stampa tutte le macchine" of the gas-fired and the spray units' offers
// (one unit each, reloaded at the print's end) builds none of their pages:
// the heater and the humidifier are printed from their sections, the
// heater with its burner "GG 50-ME2 ..." chosen for 50 kW, its outlet 19.80 °C
// (-5 + 50 x 860 / (6000 x 1.204 x 0.24)) and its drop of 180 Pa (the
// model's 120 Pa at 4,000 m3/h nominal, at 6,000), the humidifier with its
// inlet and outlet.
TEST_F(LazyZoneHeaterPagesAppTest, PrintAllBuildsNoHumidifierOrGasHeaterPage)
{
    const struct {
        const char *name;
        int type;
        std::function<QStringList(CBaseSect *)> printed; // patterns of the section's printed lines
    } cases[] = {
        {"Brenvik M bruciatore a gas", 41,
         [](CBaseSect *) {
             return QStringList{QStringLiteral("Grandezza +GG 50-ME2"), QStringLiteral("Uscita aria °C / % +19\\.80"),
                                QStringLiteral("Perdita di carico +180 +Pa")};
         }},
        {"Brenvik M umidificazione", 19,
         [](CBaseSect *s) {
             auto *h = dynamic_cast<CUmidificatore *>(s);
             return QStringList{QString::asprintf("Ingresso +%.2f +%.2f", h->TempIn, h->UmRel),
                                QString::asprintf("Uscita +%.2f +%.2f", h->TempOut, h->UmOut)};
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(c.name)));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        reopenChanged(offer, false);
        const int builtBefore = frame->m_sectionPagesBuilt;
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
            d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
            d.accept();
            return d.result();
        };
        {
            qv::test::ReplacePrintedFiles again; // the earlier program's printout of the same offer number
            command(32831);
        }
        ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
        const QString text = qv::test::pdfText(written);
        for (const QString &line : c.printed(unit().GetSezione(indexOf(c.type))))
            EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString();
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 0);
        TearDown(); // closes the program before the next start
    }
}

// "Brenvik M umidificazione" saved and opened again with the spray
// humidifier's page waiting and with every page built at load; the
// pre-heating coil before the humidifier then calculated on other air (its
// inlet typed 5 °C) on its page, and F3: the humidifier takes the coil's new
// outlet as its inlet and is rated on it as its page does, without its page
// built, and gives the figures, the bar and the price of the page built at load.
TEST_F(LazyZoneHeaterPagesAppTest, AWaitingHumidifierFollowsTheNewAirOfTheCoilBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M umidificazione")));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QStringList before = figures();
    struct Followed {
        QStringList bar, figures;
        Currency price;
    };
    const auto followed = [&](bool pagesWait, Followed &r) {
        reopenChanged(offer, !pagesWait);
        const int spray = indexOf(19);
        ASSERT_EQ(spray, 4);
        auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
        ASSERT_NE(coil, nullptr);
        showSection(coil);
        auto *coilPage = pageOf<CBatteriaBaseView>(coil);
        ASSERT_NE(coilPage, nullptr);
        qv::test::typeInto(coilPage->Edit(1009), QStringLiteral("5"));
        coilPage->CalcButton()->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        ASSERT_NEAR(coil->Tgin, 5.0, 0.006);
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        EXPECT_EQ(frame->m_sectionViews.value(spray) == nullptr, pagesWait);
        auto *h = dynamic_cast<CUmidificatore *>(unit().GetSezione(spray));
        EXPECT_NEAR(h->TempIn, coil->Tgout, 0.006);
        EXPECT_NEAR(h->UmRel, coil->Umgout, 0.006);
        r.figures = figures();
        r.bar = bar();
        r.price = unit().m_price;
    };
    Followed waited, builtAtLoad;
    ASSERT_NO_FATAL_FAILURE(followed(true, waited));
    ASSERT_NO_FATAL_FAILURE(followed(false, builtAtLoad));
    EXPECT_NE(waited.figures, before);
    EXPECT_EQ(waited.figures.join(QLatin1Char('\n')).toStdString(), builtAtLoad.figures.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(waited.bar, builtAtLoad.bar);
    EXPECT_EQ(waited.price, builtAtLoad.price);
}

} // namespace
