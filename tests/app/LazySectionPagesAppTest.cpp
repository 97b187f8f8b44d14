// A unit opened from the archive builds the pages of its junctions,
// inspections, separators, filters and plenums only when they are first
// shown: the opened
// unit's bar, F3 price and printout are those of the same unit once every
// page is built, a page built late shows the stored choices (and the rows
// they enable), and "Stampa tutte le macchine" builds none of those pages.

#include "OfferRoundTripFixture.h"

#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "documents/ui/DlgStampaTutti.h"
#include "sections/filters/Filtri.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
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
    // Each fan of the unit as the bar, the price and the printout take it:
    // its model, speed, shaft and electric power, motor and slide rails,
    // length, duty point and chosen row.
    QStringList fanFigures()
    {
        QStringList figures;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *f = dynamic_cast<CVentMandata *>(s))
                figures << QString::fromLatin1(f->IsCalcolata() ? "" : "not calculated ")
                               + QStringLiteral("%1 %2 rpm %3 kW %4 kW motor %5 %6 kW slide %7 L %8 Q %9 p %10 = %11 + %12 + %13 row %14")
                               .arg(f->DATIVENT.codice.trimmed())
                               .arg(f->DATIVENT.speed)
                               .arg(f->DATIVENT.potenzaAsse, 0, 'f', 3)
                               .arg(f->m_dPotenza2, 0, 'f', 3)
                               .arg(f->DATIMOTORE.codice)
                               .arg(f->DATIMOTORE.KW)
                               .arg(f->DATIMOTORE.codSlitta)
                               .arg(f->GetLunghezza())
                               .arg(f->PORTATA)
                               .arg(f->PRESSS)
                               .arg(f->DPINTERNE)
                               .arg(f->stautile)
                               .arg(f->PRESSAGG)
                               .arg(f->SELPOS);
        return figures;
    }
    // What each fan's page shows, shown as the section list shows it: its
    // fields, its list (a line a row, the chosen row marked) and its grid's
    // choices (the rows off marked).
    QStringList fanPages()
    {
        QStringList shown;
        for (CBaseSect *s : unit().Sezioni()) {
            auto *f = dynamic_cast<CVentMandata *>(s);
            if (!f)
                continue;
            showSection(f);
            auto *page = pageOf<CVentilView>(f);
            if (!page) {
                shown << QStringLiteral("no page");
                continue;
            }
            shown << QStringLiteral("%1 %2 %3 %4 %5 | %6 | %7")
                         .arg(page->MakerCombo()->currentText(), page->SeriesCombo()->currentText(),
                              page->MotorCombo()->currentText(), page->UsefulPressureEdit()->text(),
                              page->InternalLossesLabel()->text(), page->MotorLineText(), page->MessageText());
            for (int r = 1; r <= page->Results()->rowCount(); ++r) {
                QStringList cells;
                for (int c = CVentilView::ColMark; c < CVentilView::ColumnCount; ++c)
                    cells << page->CellText(r, c);
                shown << cells.join(QLatin1Char(' '));
            }
            // The grid laid out: an editor for each of its rows.
            QStringList rows{QStringLiteral("grid %1 of %2 rows").arg(page->Grid()->rowCount()).arg(page->Grid()->Logic().RowCount())};
            EXPECT_TRUE(page->GridLaidOut());
            for (int r = 1; r <= page->Grid()->Logic().RowCount(); ++r)
                EXPECT_NE(page->Grid()->ValueWidget(r), nullptr) << r;
            for (int r = 1; r <= page->Grid()->Logic().RowCount(); ++r) {
                const auto &row = page->Grid()->Logic().Row(r);
                rows << QStringLiteral("%1=%2%3").arg(row.accessoryId).arg(f->GetValAccessorio(row.accessoryId))
                            .arg(page->Grid()->Logic().IsAccessorioEnabled(row.accessoryId) ? QString() : QStringLiteral("(off)"));
            }
            shown << rows.join(QLatin1Char(' '));
        }
        return shown;
    }
    QStringList bar() const
    {
        return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)};
    }
    // The unit's stored sections, accessories, filters and fans, one line a
    // row in the sections' order, without the rows' own keys (a member's
    // parent's among them).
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
                    if (!r.fieldName(i).startsWith(QLatin1String("IDSEZOFFERTA"), Qt::CaseInsensitive)
                        && r.fieldName(i).compare(QLatin1String("IDSEZPADRE"), Qt::CaseInsensitive) != 0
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
    // Only the coil's page is built: it calculates the coil as the unit opens.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
    ASSERT_NE(frame->m_sectionViews.value(4), nullptr);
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
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);

    // Each page is built once, when first shown, and shows what is stored.
    for (int i = 0; i < 4; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 2 + i);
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
    ASSERT_EQ(frame->m_pageStandIns.size(), 4);
    frame->OnDeleteSection(3);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 4}));
    EXPECT_EQ(frame->m_pageStandIns.size(), 3);
    ASSERT_EQ(frame->m_sectionViews.size(), 4);
    for (int i = 0; i < 4; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(CMainFrame::SectionOf(frame->m_sectionViews.value(i)), unit().GetSezione(i)) << i;
    }
    EXPECT_TRUE(frame->m_pageStandIns.isEmpty());
}

// "Stampa tutte le macchine" loads each unit of the offer but the open one
// and, at its end, the open unit again, building only the pages of the
// coils and the wheels (which calculate as the unit opens). Offer 2026-31
// (unit A: inspection, separator; unit B: inspection, separator,
// inspection): five sections, no page. Offer 2026-46 with 2026-45's unit
// moved into it (unit 1, open: filter, fan, plenum, heating coil; unit 2:
// the Brenvik duo's filter, supply fan, plenum, coil, wheel, filter and
// extract fan): three pages, the second unit's coil and wheel and the open
// unit's coil as it is put back (six with the fans' pages built as the
// units load); its three fans are printed with the models they select again:
// FERRARI "FR 281 N1A" for the Pradel, "FR 311 N1A" for the supply and
// the extract fan, each on its description line ("... modello FR 311
// N1A").
TEST_F(LazySectionPagesAppTest, PrintAllBuildsNoPageOfJunctionsInspectionsSeparatorsFiltersFansAndPlenums)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    struct Case {
        int offer, units;
        QList<std::pair<QString, int>> printed;
        int pages;
    };
    const Case cases[] = {
        {31, 2, {{QStringLiteral("Separatore"), 2}, {QStringLiteral("Ispezione"), 3}}, 0},
        {26,
         2,
         {{QStringLiteral("modello FR 281 N1A"), 1},
          {QStringLiteral("modello FR 311 N1A"), 2},
          {QStringLiteral("Ventilatore di ripresa"), 1}},
         3},
    };
    // 2026-45's unit (row 25) moved into offer 2026-46.
    run(QStringLiteral("UPDATE OFFERTE_RIGHE SET IDOffer = 26, POSMACCHINA = 2 WHERE IDOfferRighe = 25"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offer);
        m_boxes.clear();
        frame->OnOpenOfferById(c.offer);
        ASSERT_EQ(unit().m_righeOfferta.size(), c.units) << boxes().toStdString();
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
        for (const auto &[word, count] : c.printed)
            EXPECT_EQ(text.count(word), count) << word.toStdString();
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, c.pages);
    }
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
    // The coil's page is built: it calculates as the unit opens. The
    // filter's, the fan's and the plenum's wait.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);
    for (int i : {0, 1, 2})
        EXPECT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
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
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);

    // Each page is built once, when first shown, and shows what is stored.
    for (int i : {0, 1, 2}) {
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
// its page, saved; opened again and changed, once before its filter's,
// fan's and plenum's pages are built and once after: 8,000 m3/h with
// "Selezione grandezza", a second filter from the palette, F3. The
// filter's drop, the fan's duty point and chosen fan (model, speed,
// powers, motor, slide rails, length), the bar, F3's price and the fan's
// page shown afterwards are the same. The fan's air flow is the unit's,
// and the pressure it is asked for is its branch's drops (the filters'
// among them), the useful pressure and the added one: the drops rise with
// the flow and with the second filter, and stay for F3.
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
        double flow = 0, pressure = 0, internal = 0, internalBefore = 0;
        QString fan;
        QStringList fans, pages;
        Currency price;
    };
    // The changes that move the fan's duty point.
    // The changes that move the fan's duty point, and whether its branch's
    // drops rise (the larger flow through the filter and the fan's own
    // casing, the second filter's drop) or stay (F3 on the unchanged unit).
    struct Change {
        const char *name;
        std::function<void()> apply;
        bool dropsRise;
    };
    const Change changes[] = {
        {"8,000 m3/h by \"Selezione grandezza\"",
         [this] {
             answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
             frame->OnSelectSize();
             EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
         },
         true},
        {"a second filter from the palette",
         [this] {
             ASSERT_EQ(frame->OnSectionCommand(31010), 1);
             EXPECT_EQ(types().count(10), 2) << boxes().toStdString();
         },
         true},
        {"F3", [this] { price(); }, false},
    };
    const auto changed = [this, offer](const Change &change, bool buildPages, Result &r) {
        // The changed unit before is not saved: each case starts from the
        // stored 6,000 m3/h unit.
        m_boxes.clear();
        const bool modified = frame->document()->IsModified();
        if (modified)
            m_boxes.script(IDNO);
        reopen(offer);
        EXPECT_EQ(m_boxes.boxes().size(), modified ? 1 : 0) << boxes().toStdString();
        ASSERT_EQ(types(), (QList<int>{10, 21, 24})) << boxes().toStdString();
        if (buildPages)
            for (CBaseSect *s : unit().Sezioni())
                showSection(s);
        for (int i : {0, 1, 2})
            EXPECT_EQ(frame->m_sectionViews.value(i) != nullptr, buildPages) << i;
        r.internalBefore = sectionOf<CVentMandata>(21)->DPINTERNE;
        ASSERT_NO_FATAL_FAILURE(change.apply());
        auto *fan = sectionOf<CVentMandata>(21);
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(frame->m_sectionViews.value(int(unit().Sezioni().indexOf(fan))) != nullptr, buildPages);
        r.bar = bar();
        r.filterDrop = unit().GetSezione(0)->GetPerditaCarico(0);
        r.flow = fan->PORTATA;
        r.pressure = fan->PRESSS;
        r.internal = fan->DPINTERNE;
        r.fan = fan->DATIVENT.codice;
        r.fans = fanFigures();
        EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + fan->stautile + fan->PRESSAGG);
        price();
        r.price = unit().m_price;
        // The fan's page, built now where it waited, shows the fan chosen.
        r.pages = fanPages();
        m_boxes.clear();
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Result lazy, built;
        ASSERT_NO_FATAL_FAILURE(changed(change, false, lazy));
        ASSERT_NO_FATAL_FAILURE(changed(change, true, built));
        EXPECT_GT(lazy.filterDrop, 0.0);
        EXPECT_GT(lazy.internal, 0.0);
        if (change.dropsRise)
            EXPECT_GT(lazy.internal, lazy.internalBefore);
        else
            EXPECT_EQ(lazy.internal, lazy.internalBefore);
        EXPECT_EQ(lazy.filterDrop, built.filterDrop);
        EXPECT_EQ(lazy.flow, built.flow);
        EXPECT_EQ(lazy.pressure, built.pressure);
        EXPECT_EQ(lazy.internal, built.internal);
        EXPECT_EQ(lazy.fan, built.fan);
        EXPECT_EQ(lazy.fans.join(QLatin1Char('\n')).toStdString(), built.fans.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.pages.join(QLatin1Char('\n')).toStdString(), built.pages.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.price, built.price);
    }
}

// The sample units with fans, each opened once with its fan pages built as
// the unit loads (the fans' stand-in taken off) and once with the pages
// waiting until shown: the bar, each fan (model, speed, powers, motor,
// slide rails, length, duty point, chosen row), F3's price, the printout
// and the saved rows are the same, and the fan pages shown afterwards show
// the same fields, list and chosen row. Offers: 2026-45's Brenvik duo unit
// (row 25: a supply fan at 945701 and an extract fan, both FERRARI
// "FR 311 N1A" on row 1), 2026-46's Pradel (row 26: FERRARI "FR 281 N1A"),
// 2026-47's Korvin (row 27: a supply and an extract fan, its series 10
// taking ZIEHL ABEGG's fans as the unit loads) and 2026-48's meeting-room
// Pradel (row 28: its fan stored without a model, taken at its place).
TEST_F(LazySectionPagesAppTest, FanPagesWaitUntilShownAndTheUnitIsTheSameAsWithThePagesBuiltAtLoad)
{
    startProgram();
    struct Seen {
        QStringList bar, fans, pages;
        Currency price;
        QString printout;
        QStringList rows;
    };
    const auto opened = [this](int offer, bool lazy, Seen &seen) {
        if (lazy)
            qv::RegisterFanStandIns();
        else
            qv::UnregisterPageStandIn(21);
        m_boxes.clear();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        qv::RegisterFanStandIns();
        ASSERT_TRUE(types().contains(21));
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 21)
                EXPECT_EQ(frame->m_sectionViews.value(i) == nullptr, lazy) << i;
        seen.bar = bar();
        seen.fans = fanFigures();
        price();
        seen.price = unit().m_price;
        seen.printout = print();
        save();
        seen.rows = savedRows();
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 21)
                EXPECT_EQ(frame->m_sectionViews.value(i) == nullptr, lazy) << i;
        seen.pages = fanPages();
        // Shown, the pages change nothing of the unit.
        EXPECT_EQ(bar().join(QLatin1Char('\n')).toStdString(), seen.bar.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(fanFigures().join(QLatin1Char('\n')).toStdString(), seen.fans.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(frame->document()->IsModified());
    };
    for (int offer : {25, 26, 27, 28}) {
        SCOPED_TRACE(offer);
        Seen built, lazy;
        ASSERT_NO_FATAL_FAILURE(opened(offer, false, built));
        ASSERT_NO_FATAL_FAILURE(opened(offer, true, lazy));
        EXPECT_FALSE(built.fans.isEmpty());
        for (const QString &f : std::as_const(built.fans))
            EXPECT_FALSE(f.startsWith(QLatin1String("not calculated"))) << f.toStdString();
        const auto lines = [](const QStringList &l) { return l.join(QLatin1Char('\n')).toStdString(); };
        EXPECT_EQ(lines(lazy.bar), lines(built.bar));
        EXPECT_EQ(lines(lazy.fans), lines(built.fans));
        EXPECT_EQ(lazy.price, built.price) << sheetText.toStdString();
        expectSamePages(lazy.printout, built.printout);
        EXPECT_EQ(lines(lazy.rows), lines(built.rows));
        EXPECT_EQ(lines(lazy.pages), lines(built.pages));
    }
}

// A fan of each maker a sample installation selects, opened again with the
// fan's page built as the unit loads and with it waiting: the fan (model,
// speed, powers, motor, slide rails, length, duty point), the bar, F3's
// price and the page shown are the same. FERRARI, NICOTRA, COMEFRI,
// EBMPAPST and PUNKER (their libraries beside the program) and GEBHARDT
// (flag 07 of COSTRUTTORI listing it, its bridge to the selection service
// the page starts) each on a Brenvik M unit with a filter and a fan from
// the palette (GEBHARDT on a Pradel unit, its coil calculated on its page:
// the Brenvik M's size takes none of the service's fans), chosen on its
// page (the first row), priced and saved; ZIEHL
// ABEGG (flag 05, its library) on 2026-47's Korvin unit (row 27), whose
// series 10 gives its supply and extract fans to ZIEHL ABEGG as it loads
// (the page built at load showed the series field as it was before the
// search set series 10, "ER standard", while the fan kept and saved 10).
TEST_F(LazySectionPagesAppTest, AFanOfEachMakerComesBackTheSameWithItsPageWaiting)
{
    struct Installation {
        QStringList files, machines;
        QList<int> makers;
        int sampleOffer;
        bool pradel;
    };
    const Installation installations[] = {
        {{"FANS", "database", "libnicotra.so", "libaeobb32.so", "libebmpapst.so", "libpunker.so"},
         {},
         {int(CVentMandata::Ferrari), int(CVentMandata::Nicotra), int(CVentMandata::Comefri), int(CVentMandata::EbmPapst),
          int(CVentMandata::Punker)},
         0,
         false},
        {{"FANS", "libproselecta2_ws.so", "RIVARODIV", "libziehlabegg.so"},
         {"UPDATE COSTRUTTORI SET FLAG05 = 1, FLAG07 = 1"},
         {int(CVentMandata::Gebhardt)},
         27,
         true},
    };
    struct Seen {
        QStringList bar, fans, pages;
        Currency price;
    };
    const auto lines = [](const QStringList &l) { return l.join(QLatin1Char('\n')).toStdString(); };
    // The offer opened with the fan pages built as it loads and with them
    // waiting: the same unit; the figures of the first.
    const auto sameBothWays = [this, &lines](int offer, QStringList &fans) {
        Seen built, lazy;
        for (bool waits : {false, true}) {
            Seen &seen = waits ? lazy : built;
            if (!waits)
                qv::UnregisterPageStandIn(21);
            m_boxes.clear();
            if (frame->document()->IsModified())
                m_boxes.script(IDNO);
            reopen(offer);
            qv::RegisterFanStandIns();
            ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
            for (int i = 0; i < unit().GetNumSezioni(); ++i)
                if (unit().GetSezione(i)->m_nTipo == 21)
                    EXPECT_EQ(frame->m_sectionViews.value(i) == nullptr, waits) << i;
            seen.bar = bar();
            seen.fans = fanFigures();
            price();
            seen.price = unit().m_price;
            seen.pages = fanPages();
        }
        EXPECT_EQ(lines(lazy.bar), lines(built.bar));
        EXPECT_EQ(lines(lazy.fans), lines(built.fans));
        EXPECT_EQ(lazy.price, built.price);
        EXPECT_EQ(lines(lazy.pages), lines(built.pages));
        fans = built.fans;
    };
    for (const Installation &inst : installations) {
        qv::test::useSampleFolders();
        start([&inst](qv::test::Installation &copy) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(copy));
            for (const QString &file : inst.files)
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + file,
                                        copy.root() + QLatin1Char('/') + file))
                    << file.toStdString();
            if (!inst.machines.isEmpty())
                copy.exec(QStringLiteral("macchine"), inst.machines);
        });
        frame->show();
        for (int maker : inst.makers) {
            SCOPED_TRACE(maker);
            m_boxes.clear();
            if (frame->document()->IsModified())
                m_boxes.script(IDNO);
            if (inst.pradel) {
                newPradelUnit();
                ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
                auto *coil = sectionOf<CBatteriaSect>(3);
                ASSERT_NE(coil, nullptr);
                showSection(coil);
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
            } else {
                newBrenvikMUnit();
                ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
                ASSERT_EQ(frame->OnSectionCommand(31010), 1);
                ASSERT_EQ(frame->OnSectionCommand(31015), 1);
            }
            auto *fan = sectionOf<CVentMandata>(21);
            ASSERT_NE(fan, nullptr);
            showSection(fan);
            auto *page = pageOf<CVentilView>(fan);
            ASSERT_NE(page, nullptr);
            const int i = page->MakerCombo()->findData(maker);
            ASSERT_GE(i, 0) << maker;
            page->MakerCombo()->setCurrentIndex(i);
            emit page->MakerCombo()->activated(i);
            ASSERT_EQ(fan->marca, maker);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
            price();
            m_boxes.clear();
            save();
            const int offer = unit().IDOffer;
            ASSERT_GT(offer, 0) << boxes().toStdString();
            QStringList fans;
            ASSERT_NO_FATAL_FAILURE(sameBothWays(offer, fans));
            // One fan of the maker, chosen again as the unit opens.
            ASSERT_EQ(fans.size(), 1);
            EXPECT_FALSE(fans.value(0).startsWith(QLatin1String("not calculated"))) << fans.value(0).toStdString();
            EXPECT_EQ(sectionOf<CVentMandata>(21)->marca, maker);
        }
        if (inst.sampleOffer > 0) {
            SCOPED_TRACE(inst.sampleOffer);
            QStringList fans;
            ASSERT_NO_FATAL_FAILURE(sameBothWays(inst.sampleOffer, fans));
            EXPECT_EQ(fans.size(), 2);
            for (CBaseSect *s : unit().Sezioni())
                if (auto *f = dynamic_cast<CVentMandata *>(s)) {
                    EXPECT_EQ(f->marca, int(CVentMandata::ZiehlAbegg));
                    EXPECT_TRUE(f->IsCalcolata());
                    // The library's search runs in series 10, which the
                    // fan keeps and its page shows ("EC BLUE brushless").
                    EXPECT_EQ(f->SERIE, 10);
                    auto *page = pageOf<CVentilView>(f);
                    ASSERT_NE(page, nullptr);
                    EXPECT_EQ(page->SeriesCombo()->currentData().toInt(), 10);
                    EXPECT_EQ(page->SeriesCombo()->currentText(), QStringLiteral("EC BLUE brushless"));
                }
        }
        TearDown();
        SetUp();
    }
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

} // namespace
