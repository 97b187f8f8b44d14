// The cooling coil's and the electric heater's pages wait until they are
// first shown: a unit opened with them waiting has the bar, F3's price, the
// printout and the saved rows of the same unit opened with every page built
// as it opens; an air flow changed before the pages are built gives the
// unit of built pages; a page shown later shows the stored coil.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "core/DBCmdBase.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using qv::test::answerSizeWizard;
using qv::test::OfferRoundTripTest;
using qv::test::WizardAnswer;

constexpr int kWaitingKinds[] = {3, 5};

class LazyCoilPagesAppTest : public OfferRoundTripTest {
protected:
    // The unit of an offer opened again (or the template opened), its
    // kinds 3 and 5 waiting for their pages or with every page built as it
    // opens (no stand-in registered meanwhile).
    void open(int offer, bool pagesWait)
    {
        m_boxes.clear();
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        QList<int> waiting;
        if (!pagesWait)
            for (int type = 1; type <= 43; ++type)
                if (qv::HasPageStandIn(type)) {
                    qv::UnregisterPageStandIn(type);
                    waiting << type;
                }
        if (offer > 0)
            reopen(offer);
        else
            openTemplate(QStringLiteral("Brenvik M mandata"));
        if (!waiting.isEmpty())
            qv::RegisterSectionPages();
    }
    // The pages of the kinds that wait, built (true) or not.
    QList<bool> waitingPagesBuilt()
    {
        QList<bool> built;
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            for (int kind : kWaitingKinds)
                if (unit().GetSezione(i)->m_nTipo == kind)
                    built << (frame->m_sectionViews.value(i) != nullptr);
        return built;
    }
    // What the bar, the price, the printout and the drawings take from each
    // cooling coil and electric heater, one line a section, and the unit's
    // check liquid that a cooling coil's check tab gives it.
    QStringList figures()
    {
        QStringList lines{QStringLiteral("check liquid %1").arg(unit().TLINFREDDAVER)};
        for (CBaseSect *s : unit().Sezioni()) {
            if (auto *c = dynamic_cast<CBatteriaSect *>(s); c && c->m_nTipo == 3) {
                lines << QStringLiteral("cooling rated %1 caption %2 rows %3 circuits %4 kcal/h %5 out %6 %7 Pa %8 dry %9 "
                                        "condensate %10 S/T %11 liquid %12 %13 kPa %14 face %15 x %16 overall %17 x %18 "
                                        "weight %19 v %20 flow %21 %22 model %23 separator %24 %25 %26 check %27 %28 %29 %30")
                             .arg(c->m_bEsitoCalcolo)
                             .arg(c->m_nIdCaption)
                             .arg(c->Ranghi)
                             .arg(c->NCircuiti)
                             .arg(c->Potenza)
                             .arg(c->Tgout)
                             .arg(c->Umgout)
                             .arg(c->DpAir)
                             .arg(c->DpAirSecco)
                             .arg(c->Condensa)
                             .arg(c->RappST)
                             .arg(c->PortataLiq)
                             .arg(c->PORTATALIQKG)
                             .arg(c->DpLiq)
                             .arg(c->BaseBatteria)
                             .arg(c->AltBatteria)
                             .arg(c->LunghezzaTotale)
                             .arg(c->AltezzaFuoriTutto)
                             .arg(c->PesoBatteria)
                             .arg(c->Velgas)
                             .arg(c->PORT)
                             .arg(c->PortataUM)
                             .arg(c->DescrizioneBatteria)
                             .arg(c->Separatore)
                             .arg(c->DescrizioneSeparatore)
                             .arg(c->IngombroSeparatore)
                             .arg(c->TGINVER)
                             .arg(c->TLINVER)
                             .arg(c->PortataVerData)
                             .arg(c->STAMPAVERIFICA);
            } else if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                lines << QStringLiteral("heater valid %1 in %2 %3 kW %4 stages %5 rise %6 out %7 %8 model %9 ratings %10")
                             .arg(h->CalcoloValido)
                             .arg(h->Tgin)
                             .arg(h->Umgin)
                             .arg(h->potenza)
                             .arg(h->nstadi)
                             .arg(h->DELTA)
                             .arg(h->Tgout)
                             .arg(h->Umgout)
                             .arg(h->IndiceModello)
                             .arg(h->Valutazioni());
            }
        }
        return lines;
    }
    QStringList bar() const { return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)}; }
    // The unit's stored sections and the coils' and heaters' rows, one line
    // a row in the sections' order, without the rows' own keys.
    QStringList savedRows()
    {
        const int unitRow = unit().IDOfferRighe;
        QStringList rows;
        for (const QString &table : {QStringLiteral("offerta_sezioni"), QStringLiteral("SEZIONE_ACCESSORI"),
                                     QStringLiteral("SEZIONE_BATTERIE"), QStringLiteral("SEZIONE_BATTELETTRICA")}) {
            QSqlQuery q(offers());
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT s.Posizione, t.* FROM offerta_sezioni s INNER JOIN %1 t ON "
                                                   "t.IDSezOfferta = s.IDSezOfferta WHERE s.IDOfferRighe = ? ORDER BY "
                                                   "s.Posizione%2")
                                        .arg(table, table == QLatin1String("SEZIONE_ACCESSORI") ? QStringLiteral(", t.IDAccessorio")
                                                                                                 : QString())));
            q.addBindValue(unitRow);
            EXPECT_TRUE(q.exec()) << table.toStdString();
            while (q.next()) {
                QStringList fields{table};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    if (r.fieldName(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                        && !r.fieldName(i).startsWith(QLatin1String("IDSEZOFFERTA"), Qt::CaseInsensitive)
                        && r.fieldName(i).compare(QLatin1String("IDSEZPADRE"), Qt::CaseInsensitive) != 0
                        && r.fieldName(i).compare(QLatin1String("IDBATTELETTRICA"), Qt::CaseInsensitive) != 0
                        && !r.fieldName(i).startsWith(QLatin1String("IDOffer"), Qt::CaseInsensitive))
                        fields << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    struct Opened {
        QStringList bar, figures, rows;
        QString sheet, printout;
        Currency price;
    };
    // The opened unit's figures, bar, F3's sheet and price, printout and the
    // rows "Salva" writes.
    Opened taken()
    {
        Opened o;
        o.figures = figures();
        o.bar = bar();
        price();
        o.sheet = sheetText;
        o.price = unit().m_price;
        o.printout = print();
        m_boxes.clear();
        save();
        o.rows = savedRows();
        return o;
    }
    void expectSame(const Opened &lazy, const Opened &built)
    {
        EXPECT_EQ(lazy.figures.join(QLatin1Char('\n')).toStdString(), built.figures.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.sheet, built.sheet);
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.printout, built.printout);
        EXPECT_EQ(lazy.rows.join(QLatin1Char('\n')).toStdString(), built.rows.join(QLatin1Char('\n')).toStdString());
    }
    // A Brenvik M unit (6,000 m³/h) with a cooling coil (4 rows), an
    // electric heater (20 kW in 2 stages) and a fan from the palette,
    // calculated on their pages, priced and saved: its offer.
    int savedBrenvikWithCoolingCoilAndHeater()
    {
        newBrenvikMUnit();
        EXPECT_GT(unit().IDMacchina, 0) << boxes().toStdString();
        for (int command : {31025, 31024, 31015}) // cooling coil, electric heater, fan with its plenum
            EXPECT_EQ(frame->OnSectionCommand(command), 1) << command;
        EXPECT_EQ(types(), (QList<int>{3, 5, 21, 24})) << boxes().toStdString();
        auto *coil = sectionOf<CBatteriaSect>(3);
        auto *heater = sectionOf<CBatteriaElettricaSect>(5);
        auto *fan = sectionOf<CVentMandata>(21);
        if (!coil || !heater || !fan)
            return -1;
        showSection(coil);
        auto *coilPage = pageOf<CBatteriaBaseView>(coil);
        if (!coilPage)
            return -1;
        type(coilPage->Edit(1010), QStringLiteral("4"));
        coilPage->CalcButton()->click();
        EXPECT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        showSection(heater);
        auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
        if (!heaterPage)
            return -1;
        type(heaterPage->PowerEdit(), QStringLiteral("20"));
        type(heaterPage->StagesEdit(), QStringLiteral("2"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        EXPECT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        showSection(fan);
        auto *fanPage = pageOf<CVentilView>(fan);
        if (!fanPage)
            return -1;
        fanPage->ComputeButton()->click();
        if (fanPage->Results()->rowCount() == 0)
            return -1;
        fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        EXPECT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        return HasFailure() ? -1 : unit().IDOffer;
    }
    // The Pradel unit with the electric heater (15 °C, 10 kW in 3 stages),
    // its cooling coil and fan calculated on their pages, priced and saved:
    // its offer.
    int savedPradelWithHeater()
    {
        calculatedPradelUnit();
        if (HasFailure())
            return -1;
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        return unit().IDOffer;
    }
};

// Each unit opened (or the template opened) twice: with its cooling coils
// and electric heaters waiting for their pages, and with every page built
// as it opens. The coils' and heaters' figures, the bar, F3's sheet and
// price, the printout and the saved rows are the same; with the stand-ins
// no page of those kinds is built (the catalogue units' coils among them,
// rated again among their unit's own geometries as their page walks them).
// Cases: a Brenvik M unit with a cooling coil, an electric
// heater and a fan from the palette, calculated on their pages and saved;
// the template "Brenvik M mandata" (a cooling and a heating coil as the
// template gives them); a Pradel unit with its electric heater, cooling
// coil and fan calculated on their pages and saved; 2026-44 (row 28: its
// DBM cooling coil 4 rows, geometry P60 at 2.5 mm, 26 °C / 50 % in, 7/12 °C
// water), 2026-45 (row 25: the duo's 4-row coil at 3,000 m³/h), 2026-46
// (row 26: "P60 4R 600x390" at 2,000 m³/h) and 2026-47 (row 27: the
// Korvin's coil).
TEST_F(LazyCoilPagesAppTest, CoolingCoilAndHeaterPagesWaitAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    startProgram();
    const int brenvik = savedBrenvikWithCoolingCoilAndHeater();
    ASSERT_GT(brenvik, 0) << boxes().toStdString();
    const int pradel = savedPradelWithHeater();
    ASSERT_GT(pradel, 0) << boxes().toStdString();
    // The pages built as the unit opens, kinds 3 and 5 in the sections' order.
    const struct {
        int offer;
        QList<bool> builtAtOpen;
    } cases[] = {
        {brenvik, {false, false}}, {0, {false}}, {pradel, {false, false}},
        {28, {false}}, {25, {false}}, {26, {false}}, {27, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offer);
        // Once opened and saved: the rows as the program saves them.
        if (c.offer > 0) {
            ASSERT_NO_FATAL_FAILURE(open(c.offer, true));
            save();
        }
        ASSERT_NO_FATAL_FAILURE(open(c.offer, true));
        EXPECT_EQ(waitingPagesBuilt(), c.builtAtOpen) << boxes().toStdString();
        const Opened lazy = taken();
        EXPECT_EQ(waitingPagesBuilt(), c.builtAtOpen) << "F3, the print and the save build none of those pages";
        ASSERT_NO_FATAL_FAILURE(open(c.offer, false));
        EXPECT_EQ(waitingPagesBuilt(), QList<bool>(c.builtAtOpen.size(), true));
        const Opened built = taken();
        expectSame(lazy, built);
        EXPECT_TRUE(lazy.figures.join(QLatin1Char(' ')).contains(c.offer == 0 ? QStringLiteral("cooling rated 0")
                                                                                : QStringLiteral("cooling rated 1")))
            << lazy.figures.join(QLatin1Char('\n')).toStdString();
    }
}

// A Brenvik M unit (6,000 m³/h) with a cooling coil, an electric heater
// (20 kW in 2 stages: 20 × 860 / (6,000 × 1.2 × 0.24) = 9.95 K) and a fan
// from the palette, calculated on their pages and saved, then given
// 8,000 m³/h with "Selezione grandezza" before its coil's and heater's
// pages are built and with them built: the coil and the heater, the bar and
// F3's price are the same, and the coil rates the new flow.
TEST_F(LazyCoilPagesAppTest, AnAirFlowChangedBeforeThePagesAreBuiltGivesTheUnitOfBuiltPages)
{
    startProgram();
    const int offer = savedBrenvikWithCoolingCoilAndHeater();
    ASSERT_GT(offer, 0) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(sectionOf<CBatteriaElettricaSect>(5)->DELTA, 9.95);
    struct Result {
        QStringList bar, figures;
        QString sheet;
        Currency price;
    };
    const auto resized = [this, offer](bool buildPages, Result &r) {
        open(offer, true);
        for (CBaseSect *s : unit().Sezioni())
            if (buildPages && (s->m_nTipo == 3 || s->m_nTipo == 5))
                showSection(s);
        EXPECT_EQ(waitingPagesBuilt(), QList<bool>(2, buildPages));
        answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
        frame->OnSelectSize();
        EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
        EXPECT_EQ(sectionOf<CBatteriaSect>(3)->PORT, 8000.0);
        r.bar = bar();
        r.figures = figures();
        price();
        r.sheet = sheetText;
        r.price = unit().m_price;
    };
    Result lazy, built;
    ASSERT_NO_FATAL_FAILURE(resized(false, lazy));
    ASSERT_NO_FATAL_FAILURE(resized(true, built));
    EXPECT_EQ(lazy.figures.join(QLatin1Char('\n')).toStdString(), built.figures.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(lazy.bar, built.bar);
    EXPECT_EQ(lazy.sheet, built.sheet);
    EXPECT_EQ(lazy.price, built.price);
}

// 2026-46's cooling coil (row 26) shown after the unit opened (rated again
// among its Pradel unit's own geometries as it opened): its page shows the
// stored coil "P60 4R 600x390", its capacity 5,010.39 kcal/h (5010 shown;
// 5,010.39 / 860 = 5.83 kW), the air leaving it (19.21 °C, 69.71 %: 19.2
// and 69.7), its water (999.67 l/h: 1000, at 7.87 kPa: 7.9), its air flow
// (2,000 m³/h) and its check tab, as the row stores them.
TEST_F(LazyCoilPagesAppTest, ACoolingCoilsPageShownLaterShowsTheStoredCoil)
{
    startProgram();
    open(26, true);
    auto *coil = sectionOf<CBatteriaSect>(3);
    ASSERT_NE(coil, nullptr);
    const int at = int(unit().Sezioni().indexOf(coil));
    ASSERT_EQ(frame->m_sectionViews.value(at), nullptr);
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(coil->Ranghi, 4);
    const struct {
        int label;
        const char *shown;
    } shown[] = {{1046, "P60 4R 600x390"}, {1067, "5010"}, {1068, "5.83"}, {1052, "19.2"},
                 {1146, "69.7"},           {1108, "1000"}, {1109, "7.9"},  {1111, "2000"}};
    for (const auto &c : shown)
        EXPECT_EQ(page->Label(c.label)->text(), QString::fromUtf8(c.shown)) << c.label;
    auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(at));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_NE(dynamic_cast<CBatteriaVerificaPage *>(tabs->GetTabView(1)), nullptr);
    EXPECT_FALSE(frame->document()->IsModified());
}

// The unit's own coil geometries are read once and kept while the machines
// database is unchanged: a geometry row another program changed between two
// opens of 2026-46 is the one the second open reads. The Pradel's (902)
// cooling rows are of geometry 1 (P60), which the coil's stand-in rates
// itself, so the first open builds no coil page; with those rows made of
// geometry 3, which only the page's lists know, the next open builds it.
TEST_F(LazyCoilPagesAppTest, AGeometryRowChangedByAnotherProgramIsReadByTheNextOpen)
{
    startProgram();
    const auto coilPageBuilt = [this] {
        auto *coil = sectionOf<CBatteriaSect>(3);
        return coil ? frame->m_sectionViews.value(int(unit().Sezioni().indexOf(coil))) != nullptr : false;
    };
    open(26, true);
    ASSERT_NE(sectionOf<CBatteriaSect>(3), nullptr);
    EXPECT_FALSE(coilPageBuilt());
    m_inst->exec(QStringLiteral("macchine"),
                 {QStringLiteral("UPDATE [SEZIONE BATTERIA] SET GEOMETRIA = 3 WHERE IDMACCHINA = 902 AND SECTTYPE = 3")});
    open(26, true);
    EXPECT_TRUE(coilPageBuilt()) << boxes().toStdString();
}

// The saved Pradel unit's electric heater shown after the unit opened: its
// page shows the stored 10 kW in 3 stages, the rise 10 × 860 / (2,000 × 1.2
// × 0.24) = 14.93 K and its outlet, inlet plus rise.
TEST_F(LazyCoilPagesAppTest, AnElectricHeatersPageShownLaterShowsTheStoredHeater)
{
    startProgram();
    const int offer = savedPradelWithHeater();
    ASSERT_GT(offer, 0) << boxes().toStdString();
    open(offer, true);
    auto *heater = sectionOf<CBatteriaElettricaSect>(5);
    ASSERT_NE(heater, nullptr);
    ASSERT_EQ(frame->m_sectionViews.value(int(unit().Sezioni().indexOf(heater))), nullptr);
    EXPECT_TRUE(heater->CalcoloValido);
    showSection(heater);
    auto *page = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PowerEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(page->StagesEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(page->DeltaEdit()->text(), QStringLiteral("14.93"));
    EXPECT_NEAR(page->OutletTempEdit()->text().toDouble(), page->InletTempEdit()->text().toDouble() + 14.93, 0.006);
    EXPECT_FALSE(frame->document()->IsModified());
}

// The saved Pradel unit's heater stored with 20,000 kW, beyond its power
// field's 0 to 10,000: as the unit opens and rates the heater, the field
// refuses the stored power, so its stand-in builds the page, which says so
// ("Potenza kW" with the range) as the page built at open says it; the
// heater is the same either way and its coil still waits.
TEST_F(LazyCoilPagesAppTest, AHeaterWhoseStoredPowerItsFieldRefusesBuildsItsPageToSaySo)
{
    startProgram();
    const int offer = savedPradelWithHeater();
    ASSERT_GT(offer, 0) << boxes().toStdString();
    run(QStringLiteral("UPDATE SEZIONE_BATTELETTRICA SET POTENZA = 20000 WHERE IDSEZOFFERTA IN (SELECT s.IDSezOfferta FROM "
                       "offerta_sezioni s JOIN OFFERTE_RIGHE r ON r.IDOfferRighe = s.IDOfferRighe WHERE r.IDOffer = %1)")
            .arg(offer));
    QStringList said[2], heater[2];
    for (const bool pagesWait : {true, false}) {
        open(offer, pagesWait);
        // What the heater says (without the question whether to keep the
        // unit opened before).
        for (const QString &text : m_boxes.texts())
            if (text.contains(QStringLiteral("Potenza")))
                said[pagesWait] << text;
        heater[pagesWait] = figures();
        // The coil waits with the stand-ins (kinds 3 and 5 in order).
        EXPECT_EQ(waitingPagesBuilt(), (QList<bool>{!pagesWait, true})) << pagesWait;
    }
    EXPECT_EQ(said[1], said[0]);
    EXPECT_TRUE(said[1].join(QLatin1Char('|')).contains(QStringLiteral("10000"))) << boxes().toStdString();
    EXPECT_EQ(heater[1], heater[0]);
}

} // namespace
