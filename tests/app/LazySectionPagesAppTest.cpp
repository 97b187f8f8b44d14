// A unit opened from the archive builds the pages of its junctions,
// inspections, separators, filters, plenums and heating coils only when they
// are first shown: the opened
// unit's bar, F3 price and printout are those of the same unit once every
// page is built, a page built late shows the stored choices (and the rows
// they enable), and "Stampa tutte le macchine" builds none of those pages.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "documents/ui/DlgStampaTutti.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>

namespace {

using qv::test::answerSizeWizard;
using qv::test::OfferRoundTripTest;
using qv::test::WizardAnswer;

class LazySectionPagesAppTest : public OfferRoundTripTest {
protected:
    QComboBox *comboOf(int index, int accessory)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return nullptr;
        const int row = page->Grid()->Logic().FindRow(accessory);
        return row >= 1 ? qobject_cast<QComboBox *>(page->Grid()->ValueWidget(row)) : nullptr;
    }
    bool rowEnabled(int index, int accessory)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        return page && page->Grid()->Logic().IsAccessorioEnabled(accessory);
    }
    // The heating coils' figures, one line a coil: what the bar, the
    // price, the printout and the drawings take from a rated coil.
    QStringList heatingCoils()
    {
        QStringList lines;
        for (CBaseSect *s : unit().Sezioni()) {
            auto *c = dynamic_cast<CBatteriaSect *>(s);
            if (!c || c->m_nTipo != 4)
                continue;
            lines << QStringLiteral("rated %1 caption %2 rows %3 circuits %4 kcal/h %5 out %6 %7 Pa %8 liquid %9 %10 kPa %11 "
                                    "face %12 x %13 overall %14 x %15 weight %16 depth %17 v %18 flow %19 %20 tube %21 fin %22 "
                                    "model %23 headers %24 %25")
                         .arg(c->m_bEsitoCalcolo)
                         .arg(c->m_nIdCaption)
                         .arg(c->Ranghi)
                         .arg(c->NCircuiti)
                         .arg(c->Potenza)
                         .arg(c->Tgout)
                         .arg(c->Umgout)
                         .arg(c->DpAir)
                         .arg(c->PortataLiq)
                         .arg(c->PORTATALIQKG)
                         .arg(c->DpLiq)
                         .arg(c->BaseBatteria)
                         .arg(c->AltBatteria)
                         .arg(c->LunghezzaTotale)
                         .arg(c->AltezzaFuoriTutto)
                         .arg(c->PesoBatteria)
                         .arg(c->ProfonditaPacco)
                         .arg(c->Velgas)
                         .arg(c->PORT)
                         .arg(c->PortataUM)
                         .arg(c->DatoTubo)
                         .arg(c->DatoAletta)
                         .arg(c->DescrizioneBatteria, c->Collin, c->Collout);
        }
        return lines;
    }
    // What the opened unit shows and gives: the bar, the coils, F3's sheet
    // and price, the printout, the rows it saves.
    struct Opened {
        QStringList bar, coils, rows;
        QString sheet, printout;
        Currency price;
        int pagesBuilt = 0;
    };
    void takeOpened(Opened &o, int builtBefore)
    {
        o.pagesBuilt = frame->m_sectionPagesBuilt - builtBefore;
        o.bar = bar();
        o.coils = heatingCoils();
        price();
        o.sheet = sheetText;
        o.price = unit().m_price;
        o.printout = print();
        save();
        o.rows = savedRows();
    }
    void expectSame(const Opened &lazy, const Opened &built)
    {
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.coils.join(QLatin1Char('\n')).toStdString(), built.coils.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.sheet, built.sheet);
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.printout, built.printout);
        EXPECT_EQ(lazy.rows.join(QLatin1Char('\n')).toStdString(), built.rows.join(QLatin1Char('\n')).toStdString());
    }
    // "Apri template" "Brenvik M mandata" (mixing box, filters, cooling
    // coil, heating coil, fan, plenum; 6,000 m³/h) with its coils calculated
    // and its fan computed and chosen on their pages, priced and saved: its
    // offer.
    int savedMandata()
    {
        openTemplate(QStringLiteral("Brenvik M mandata"));
        EXPECT_EQ(types(), (QList<int>{6, 10, 11, 3, 4, 21, 24})) << boxes().toStdString();
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                showSection(s);
                auto *page = pageOf<CBatteriaBaseView>(s);
                if (!page)
                    return -1;
                page->CalcButton()->click();
                EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
            } else if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
                showSection(fan);
                auto *fanPage = pageOf<CVentilView>(fan);
                if (!fanPage)
                    return -1;
                fanPage->ComputeButton()->click();
                if (fanPage->Results()->rowCount() == 0)
                    return -1;
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
                EXPECT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
            }
        }
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        return unit().IDOffer;
    }
    QStringList bar() const
    {
        return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)};
    }
    // The unit's stored sections, accessories, filters and fans, one line a
    // row in the sections' order, without the rows' own keys.
    QStringList savedRows()
    {
        const int unitRow = unit().IDOfferRighe;
        QStringList rows;
        const QString join = QStringLiteral(" FROM offerta_sezioni s INNER JOIN %1 t ON t.IDSezOfferta = s.IDSezOfferta "
                                            "WHERE s.IDOfferRighe = ? ORDER BY s.Posizione%2");
        const QList<std::pair<QString, QString>> tables = {
            {QStringLiteral("offerta_sezioni"), QString()},
            {QStringLiteral("SEZIONE_ACCESSORI"), QStringLiteral(", t.IDAccessorio")},
            {QStringLiteral("SEZIONE_FILTRI"), QString()},
            {QStringLiteral("SEZIONE_BATTERIE"), QString()},
            {QStringLiteral("SEZIONE_VENTILATORI"), QString()}};
        for (const auto &[table, order] : tables) {
            QSqlQuery q(offers());
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT s.Posizione, t.*") + join.arg(table, order)));
            q.addBindValue(unitRow);
            EXPECT_TRUE(q.exec()) << table.toStdString();
            while (q.next()) {
                QStringList fields{table};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    if (r.fieldName(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                        && !r.fieldName(i).startsWith(QLatin1String("IDSEZOFFERTA"), Qt::CaseInsensitive)
                        && !r.fieldName(i).startsWith(QLatin1String("IDOffer"), Qt::CaseInsensitive))
                        fields << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
};

// Offer 2026-3's unit row 4: inspection (401), separator (402), junction
// (403), inspection (404), heating coil (405). The first inspection is stored
// with the porthole door (accessory 46, value 104, text 7462 "Porta con
// oblò", price code PORTAOBLO of its master row) and the 230 V lamp
// (accessory 163, value 422, text 7464 "Lampada 230 V", price code LAMPADA);
// the rest of its accessories and the other sections keep their defaults.
TEST_F(LazySectionPagesAppTest, PagesWaitUntilShownAndTheOpenedUnitIsTheSameAsWithEveryPageBuilt)
{
    startProgram();
    run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (4, 401, 46, 104)"));
    run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (4, 401, 163, 422)"));
    const int builtBefore = frame->m_sectionPagesBuilt;
    reopen(4);
    ASSERT_EQ(unit().IDOfferRighe, 4) << boxes().toStdString();
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    // No page is built: the coil's stand-in rates the coil as the unit opens.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
    CBaseSect *inspection = unit().GetSezione(0);
    EXPECT_EQ(inspection->GetValAccessorio(46), 104);
    EXPECT_EQ(inspection->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    EXPECT_EQ(inspection->GetValAccessorio(163), 422);
    EXPECT_EQ(inspection->m_mapAccessori.value(163).priceCode, QStringLiteral("LAMPADA"));

    const QStringList lazyBar = bar();
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    const Currency lazyPrice = unit().m_price;
    const QString lazyPrint = print();
    // The inspection prints its porthole (print text 100100) and its lamp
    // (12101, for value 422), as the section holds them.
    EXPECT_TRUE(lazyPrint.contains(QStringLiteral("Oblò d'ispezione"))) << lazyPrint.toStdString();
    EXPECT_TRUE(lazyPrint.contains(QStringLiteral("Lampada interna 230 V")));
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 0);

    // Each page is built once, when first shown, and shows what is stored.
    for (int i = 0; i < 5; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1 + i);
        ASSERT_NE(frame->m_sectionViews.value(i), nullptr) << i;
        EXPECT_EQ(frame->viewStack()->currentWidget(), frame->m_sectionViews.value(i)) << i;
    }
    showSection(inspection);
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 5);
    QComboBox *door = comboOf(0, 46);
    QComboBox *lamp = comboOf(0, 163);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(door->currentText(), QStringLiteral("Porta con oblò"));
    EXPECT_EQ(lamp->currentText(), QStringLiteral("Lampada 230 V"));
    EXPECT_EQ(inspection->GetValAccessorio(46), 104);
    EXPECT_EQ(inspection->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    // The second inspection keeps its defaults: the standard door (102,
    // "Porta standard") and no lamp (420, "Senza lampada").
    EXPECT_EQ(comboOf(3, 46)->currentText(), QStringLiteral("Porta standard"));
    EXPECT_EQ(comboOf(3, 163)->currentText(), QStringLiteral("Senza lampada"));
    // The pressure-tight door (164) is a row the master data offers disabled.
    EXPECT_FALSE(rowEnabled(0, 164));
    EXPECT_FALSE(frame->document()->IsModified());

    // With every page built the unit is the same.
    EXPECT_EQ(bar(), lazyBar);
    price();
    EXPECT_EQ(unit().m_price, lazyPrice) << sheetText.toStdString();
    expectSamePages(print(), lazyPrint);
}

// The accessories of a kind are read from the common database once and kept
// while its file stays the same: opening the unit again prepares no kept
// statement anew (each was kept on its connection by the first open) and
// reads the same choices; a change of the file is read by the next open.
// Sample rows: the inspection's door (accessory 46) offers the standard door,
// value 102, its default, without a price code (CODPREZZO ''); the test gives
// value 102 the price code PORTAOBLO of the porthole door.
TEST_F(LazySectionPagesAppTest, AKindsAccessoriesAreKeptUntilTheirDatabaseChanges)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    const int prepared = qv::KeptStatementsPrepared();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    EXPECT_EQ(qv::KeptStatementsPrepared(), prepared);
    EXPECT_EQ(unit().GetSezione(3)->GetValAccessorio(46), 102);
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QString());

    QSqlQuery change(QSqlDatabase::database(g_dsCommonInfo.connectionName(), false));
    ASSERT_TRUE(change.exec(qv::sqlFor(change, QStringLiteral("UPDATE ACCESSORI SET CODPREZZO = 'PORTAOBLO' "
                                                              "WHERE IDValAccessorio = 102"))));
    reopen(4);
    EXPECT_EQ(unit().GetSezione(3)->GetValAccessorio(46), 102);
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    showSection(unit().GetSezione(3));
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
}

// A section deleted before its page was built goes with its stand-in; the
// pages built afterwards are those of the sections at their new places.
TEST_F(LazySectionPagesAppTest, ASectionDeletedBeforeItsPageWasBuiltLeavesTheOthersInOrder)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    ASSERT_EQ(frame->m_pageStandIns.size(), 5);
    frame->OnDeleteSection(3);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 4}));
    EXPECT_EQ(frame->m_pageStandIns.size(), 4);
    ASSERT_EQ(frame->m_sectionViews.size(), 4);
    for (int i = 0; i < 4; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(CMainFrame::SectionOf(frame->m_sectionViews.value(i)), unit().GetSezione(i)) << i;
    }
    EXPECT_TRUE(frame->m_pageStandIns.isEmpty());
}

// "Stampa tutte le macchine" of offer 2026-31 (unit A: inspection,
// separator; unit B: inspection, separator, inspection) loads each unit
// without building a page of its sections: five sections, no page.
TEST_F(LazySectionPagesAppTest, PrintAllBuildsNoPageOfJunctionsInspectionsAndSeparators)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    frame->OnOpenOfferById(31);
    ASSERT_EQ(unit().m_righeOfferta.size(), 2);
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
    command(32831);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    EXPECT_EQ(text.count(QStringLiteral("Separatore")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Ispezione")), 3);
    EXPECT_EQ(frame->m_sectionPagesBuilt, builtBefore);
}

// "Stampa tutte le macchine" of offer 2026-3 (its one unit, row 4, with the
// heating coil 405) builds no page: the coil's stand-in rated it as the unit
// loaded, and its block prints the stored model "2R-12C 950x690 2.5".
TEST_F(LazySectionPagesAppTest, PrintAllBuildsNoHeatingCoilsPage)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    frame->OnOpenOfferById(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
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
    command(32831);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(qv::test::pdfText(written).contains(QStringLiteral("2R-12C 950x690 2.5")));
    EXPECT_EQ(frame->m_sectionPagesBuilt, builtBefore);
}

// Offer 2026-46's unit (row 26, PRA-021): filter (945710), fan (945711),
// plenum (945712), heating coil (945713). The filter is stored with the G4
// prefilter (accessory 228, value 745, text 7813 "Prefiltro G4"; the default
// is 746 "Senza prefiltro"), the plenum with the 230 V lamp (161, value 417,
// text 7701 "Lampada 230 V", price code LAMPADA) and the access door (162,
// value 419, text 7705 "Porta d'ispezione", price code PORTAISP).
TEST_F(LazySectionPagesAppTest, FiltersAndPlenumsWaitUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    startProgram();
    for (const char *row : {"(26, 945710, 228, 745)", "(26, 945712, 161, 417)", "(26, 945712, 162, 419)"})
        run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                           "VALUES ") + QLatin1String(row));
    const int builtBefore = frame->m_sectionPagesBuilt;
    reopen(26);
    ASSERT_EQ(unit().IDOfferRighe, 26) << boxes().toStdString();
    ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3}));
    // The fan's and the coil's pages are built: they select and calculate
    // as the unit opens. The filter's and the plenum's wait.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 2);
    EXPECT_EQ(frame->m_sectionViews.value(0), nullptr);
    EXPECT_EQ(frame->m_sectionViews.value(2), nullptr);
    CBaseSect *filter = unit().GetSezione(0);
    CBaseSect *plenum = unit().GetSezione(2);
    EXPECT_EQ(filter->GetValAccessorio(228), 745);
    EXPECT_EQ(plenum->GetValAccessorio(161), 417);
    EXPECT_EQ(plenum->m_mapAccessori.value(161).priceCode, QStringLiteral("LAMPADA"));
    EXPECT_EQ(plenum->GetValAccessorio(162), 419);
    EXPECT_EQ(plenum->m_mapAccessori.value(162).priceCode, QStringLiteral("PORTAISP"));
    EXPECT_TRUE(filter->IsCalcolata());
    EXPECT_GT(filter->GetPerditaCarico(0), 0.0);

    const QStringList lazyBar = bar();
    const double lazyDrop = filter->GetPerditaCarico(0);
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    const Currency lazyPrice = unit().m_price;
    const QString lazyPrint = print();
    save();
    const QStringList lazyRows = savedRows();
    EXPECT_TRUE(lazyRows.contains(QStringLiteral("SEZIONE_ACCESSORI Posizione=2 IDAccessorio=161 IDValAccessorio=417")))
        << lazyRows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 2);

    // Each page is built once, when first shown, and shows what is stored.
    for (int i : {0, 2}) {
        const int built = frame->m_sectionPagesBuilt;
        showSection(unit().GetSezione(i));
        EXPECT_EQ(frame->m_sectionPagesBuilt - built, 1) << i;
        ASSERT_NE(frame->m_sectionViews.value(i), nullptr) << i;
        EXPECT_EQ(frame->viewStack()->currentWidget(), frame->m_sectionViews.value(i)) << i;
    }
    showSection(filter);
    showSection(plenum);
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 4);
    const struct {
        int index, accessory;
        const char *shown;
    } stored[] = {{0, 228, "Prefiltro G4"}, {2, 161, "Lampada 230 V"}, {2, 162, "Porta d'ispezione"}};
    for (const auto &c : stored) {
        QComboBox *combo = comboOf(c.index, c.accessory);
        ASSERT_NE(combo, nullptr) << c.accessory;
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown)) << c.accessory;
    }
    EXPECT_EQ(plenum->m_mapAccessori.value(161).priceCode, QStringLiteral("LAMPADA"));
    auto *filterPage = pageOf<CFiltriView>(filter);
    ASSERT_NE(filterPage, nullptr);
    EXPECT_TRUE(filterPage->SummaryLabel()->text().endsWith(QStringLiteral(" Pa")))
        << filterPage->SummaryLabel()->text().toStdString();

    // With every page built the unit is the same, and so are its rows.
    EXPECT_EQ(bar(), lazyBar);
    EXPECT_EQ(filter->GetPerditaCarico(0), lazyDrop);
    price();
    EXPECT_EQ(unit().m_price, lazyPrice) << sheetText.toStdString();
    expectSamePages(print(), lazyPrint);
    save();
    EXPECT_EQ(savedRows(), lazyRows);
}

// A Brenvik M unit (6,000 m3/h, the wizard's second size) with a filter
// and a fan (and the plenum the fan brings), its fan computed and chosen on
// its page, saved; opened again and given 8,000 m3/h with "Selezione
// grandezza", once before its filter's and plenum's pages are built and
// once after: the filter's drop, the fan's duty point and chosen fan, the
// bar and F3's price are the same. The fan's air flow is the new 8,000
// m3/h, and the pressure it is asked for is its branch's drops (the
// filter's among them), the useful pressure and the added one.
TEST_F(LazySectionPagesAppTest, AnAirFlowChangedBeforeThePagesAreBuiltGivesTheUnitOfBuiltPages)
{
    startProgram();
    newBrenvikMUnit();
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    ASSERT_EQ(frame->OnSectionCommand(31010), 1); // the palette's filter (kind 10)
    ASSERT_EQ(frame->OnSectionCommand(31015), 1); // the palette's fan, with its plenum
    ASSERT_EQ(types(), (QList<int>{10, 21, 24})) << boxes().toStdString();
    auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
    ASSERT_NE(fan, nullptr);
    showSection(fan);
    auto *fanPage = pageOf<CVentilView>(fan);
    ASSERT_NE(fanPage, nullptr);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();

    struct Result {
        QStringList bar;
        double filterDrop = 0;
        double flow = 0, pressure = 0, internal = 0;
        QString fan;
        Currency price;
    };
    const auto resized = [this, offer](bool buildPages, Result &r) {
        // The changed unit before is not saved: each case starts from the
        // stored 6,000 m3/h unit.
        m_boxes.clear();
        const bool changed = frame->document()->IsModified();
        if (changed)
            m_boxes.script(IDNO);
        reopen(offer);
        EXPECT_EQ(m_boxes.boxes().size(), changed ? 1 : 0) << boxes().toStdString();
        ASSERT_EQ(types(), (QList<int>{10, 21, 24})) << boxes().toStdString();
        if (buildPages)
            for (CBaseSect *s : unit().Sezioni())
                showSection(s);
        EXPECT_EQ(frame->m_sectionViews.value(0) != nullptr, buildPages);
        EXPECT_EQ(frame->m_sectionViews.value(2) != nullptr, buildPages);
        answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
        frame->OnSelectSize();
        EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
        EXPECT_EQ(frame->m_sectionViews.value(0) != nullptr, buildPages);
        auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
        ASSERT_NE(fan, nullptr);
        r.bar = bar();
        r.filterDrop = unit().GetSezione(0)->GetPerditaCarico(0);
        r.flow = fan->PORTATA;
        r.pressure = fan->PRESSS;
        r.internal = fan->DPINTERNE;
        r.fan = fan->DATIVENT.codice;
        EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + fan->stautile + fan->PRESSAGG);
        price();
        r.price = unit().m_price;
        m_boxes.clear();
    };
    Result lazy, built;
    ASSERT_NO_FATAL_FAILURE(resized(false, lazy));
    ASSERT_NO_FATAL_FAILURE(resized(true, built));
    EXPECT_EQ(lazy.flow, 8000.0);
    EXPECT_GT(lazy.filterDrop, 0.0);
    EXPECT_GT(lazy.internal, 0.0);
    EXPECT_EQ(lazy.filterDrop, built.filterDrop);
    EXPECT_EQ(lazy.flow, built.flow);
    EXPECT_EQ(lazy.pressure, built.pressure);
    EXPECT_EQ(lazy.internal, built.internal);
    EXPECT_EQ(lazy.fan, built.fan);
    EXPECT_EQ(lazy.bar, built.bar);
    EXPECT_EQ(lazy.price, built.price);
}

// A Pradel unit with the plenum of the palette's "Accessori" (kind 16), its
// length set to "Lunghezza calcolata" (accessory 166, value 656: the plenum
// keeps the length it has) on its page, saved and opened again: the
// plenum's page, built when first shown, reads the master rows' defaults
// ("Lunghezza 500 mm", 447) while it is made; the plenum keeps the length it
// had, and the bar and F3 stay those of the unit before the page.
TEST_F(LazySectionPagesAppTest, AnEmptyPlenumBuiltLateKeepsTheLengthItHas)
{
    startProgram();
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    int ticked = 0;
    ASSERT_TRUE(changePradelAccessories([&ticked](CAccessoriPradelDlg *d) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text() == QStringLiteral("Plenum")) {
                b->click();
                ++ticked;
            }
    }));
    ASSERT_EQ(ticked, 1);
    const auto plenumIndex = [this] { return int(types().indexOf(16)); };
    ASSERT_GE(plenumIndex(), 0) << boxes().toStdString();
    showSection(unit().GetSezione(plenumIndex()));
    QComboBox *choice = comboOf(plenumIndex(), 166);
    ASSERT_NE(choice, nullptr);
    const int kept = choice->findText(QStringLiteral("Lunghezza calcolata"));
    ASSERT_GE(kept, 0);
    choice->setCurrentIndex(kept);
    emit choice->activated(kept);
    ASSERT_EQ(unit().GetSezione(plenumIndex())->GetValAccessorio(166), 656);
    price();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();

    reopen(offer);
    ASSERT_GE(plenumIndex(), 0) << boxes().toStdString();
    CBaseSect *plenum = unit().GetSezione(plenumIndex());
    ASSERT_EQ(frame->m_sectionViews.value(plenumIndex()), nullptr);
    EXPECT_EQ(plenum->GetValAccessorio(166), 656);
    const int length = plenum->GetLunghezza();
    const QStringList lazyBar = bar();
    price();
    const QString lazySheet = sheetText;

    showSection(plenum);
    ASSERT_NE(frame->m_sectionViews.value(plenumIndex()), nullptr);
    ASSERT_NE(comboOf(plenumIndex(), 166), nullptr);
    EXPECT_EQ(comboOf(plenumIndex(), 166)->currentText(), QStringLiteral("Lunghezza calcolata"));
    EXPECT_EQ(plenum->GetValAccessorio(166), 656);
    EXPECT_EQ(plenum->GetLunghezza(), length);
    EXPECT_EQ(bar(), lazyBar);
    price();
    EXPECT_EQ(sheetText, lazySheet);
}

// The heating coil's page waits until it is shown: its stand-in rates the
// stored coil as the page does when the unit opens. Each unit is opened
// with the stand-in and with the coil's page built as it opens (the kind's
// stand-in taken away): the heating coils' figures, the bar, F3's sheet and
// price, the printout and the saved rows are the same, and with the
// stand-in no heating coil's page is built.
// Cases: 2026-3 (row 4: its heating coil 405 stored with 2 rows, DBM
// geometry 1 at 2.5 mm, 46,698 kcal/h, 22.0 °C out); the template "Brenvik M
// mandata" (mixing box, filters, cooling coil, heating coil, fan, plenum)
// opened with "Apri template", its coils as the template gives them; the
// same unit saved and opened from the archive, its coils calculated on
// their pages before it was saved.
TEST_F(LazySectionPagesAppTest, AHeatingCoilsPageWaitsAndTheUnitIsTheSameAsWithThePageBuiltAtOpen)
{
    startProgram();
    int mandata = -1;
    const auto open = [this, &mandata](int which) {
        m_boxes.clear();
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        if (which == 0) {
            reopen(4);
        } else if (which == 1) {
            ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
        } else {
            reopen(mandata);
        }
        ASSERT_EQ(types(), which == 0 ? (QList<int>{26, 42, 25, 26, 4}) : (QList<int>{6, 10, 11, 3, 4, 21, 24}))
            << boxes().toStdString();
    };
    mandata = savedMandata();
    ASSERT_GT(mandata, 0) << boxes().toStdString();

    for (int which : {0, 1, 2}) {
        SCOPED_TRACE(which);
        // The stored coil as the program saves it: a row without the check's
        // columns (the sample's) comes back from its first save with the
        // check's liquid at 0, and from the next with its outlet (40 °C).
        for (int k = 0; which != 1 && k < 2; ++k) {
            ASSERT_NO_FATAL_FAILURE(open(which));
            save();
        }
        Opened lazy, built;
        int before = frame->m_sectionPagesBuilt;
        ASSERT_NO_FATAL_FAILURE(open(which));
        const int coils = int(types().count(4));
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 4)
                EXPECT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
        takeOpened(lazy, before);
        qv::UnregisterPageStandIn(4);
        before = frame->m_sectionPagesBuilt;
        open(which);
        qv::RegisterCoilStandIns();
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 4)
                EXPECT_NE(frame->m_sectionViews.value(i), nullptr) << i;
        takeOpened(built, before);
        EXPECT_EQ(built.pagesBuilt - lazy.pagesBuilt, coils);
        ASSERT_EQ(lazy.coils.size(), coils);
        // An archived unit's coil is rated again as it opens; the template's
        // coils keep what the template gives.
        EXPECT_EQ(lazy.coils.first().startsWith(QStringLiteral("rated 1 ")), which != 1) << lazy.coils.first().toStdString();
        expectSame(lazy, built);
    }
}

// 2026-3's heating coil shown after the unit opened: its page shows the
// stored coil (2 rows in its model "2R-12C 950x690 2.5"), its capacity
// (46,698 kcal/h; 46,698 / 860 = 54.30 kW), the air leaving it (22.0 °C,
// 12.2 %), its air-side drop (45.0 Pa), its water (4,670 l/h at 14.5 kPa)
// and its air flow (6,000 m³/h), as the row stores them.
TEST_F(LazySectionPagesAppTest, AHeatingCoilsPageShownLaterShowsTheStoredCoil)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    auto *coil = sectionOf<CBatteriaSect>(4);
    ASSERT_NE(coil, nullptr);
    ASSERT_EQ(frame->m_sectionViews.value(4), nullptr);
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(coil->Ranghi, 2);
    const struct {
        int label;
        const char *shown;
    } shown[] = {{1046, "2R-12C 950x690 2.5"}, {1067, "46698"}, {1068, "54.30"}, {1052, "22.0"}, {1146, "12.2"},
                 {1075, "45.0"},           {1108, "4670"},  {1109, "14.5"},  {1111, "6000"}};
    for (const auto &c : shown)
        EXPECT_EQ(page->Label(c.label)->text(), QString::fromUtf8(c.shown)) << c.label;
    EXPECT_FALSE(frame->document()->IsModified());
}

// The saved "Brenvik M mandata" unit (its coils calculated, 6,000 m³/h)
// given 8,000 m³/h with "Selezione grandezza" before its heating coil's page
// is built and with it built: the heating coil, the bar and F3's price are
// the same, and the coil's air flow is the new 8,000 m³/h.
TEST_F(LazySectionPagesAppTest, AnAirFlowChangedBeforeTheCoilsPageIsBuiltGivesTheCoilOfABuiltPage)
{
    startProgram();
    const int offer = savedMandata();
    ASSERT_GT(offer, 0) << boxes().toStdString();

    struct Result {
        QStringList bar, coils;
        QString sheet;
        Currency price;
    };
    const auto resized = [this, offer](bool buildPage, Result &r) {
        m_boxes.clear();
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        reopen(offer);
        ASSERT_EQ(types(), (QList<int>{6, 10, 11, 3, 4, 21, 24})) << boxes().toStdString();
        if (buildPage)
            showSection(sectionOf<CBatteriaSect>(4));
        EXPECT_EQ(frame->m_sectionViews.value(4) != nullptr, buildPage);
        answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
        frame->OnSelectSize();
        EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
        EXPECT_EQ(sectionOf<CBatteriaSect>(4)->PORT, 8000.0);
        r.bar = bar();
        r.coils = heatingCoils();
        price();
        r.sheet = sheetText;
        r.price = unit().m_price;
    };
    Result lazy, built;
    ASSERT_NO_FATAL_FAILURE(resized(false, lazy));
    ASSERT_NO_FATAL_FAILURE(resized(true, built));
    EXPECT_EQ(lazy.coils, built.coils);
    EXPECT_EQ(lazy.bar, built.bar);
    EXPECT_EQ(lazy.sheet, built.sheet);
    EXPECT_EQ(lazy.price, built.price);
}

} // namespace
