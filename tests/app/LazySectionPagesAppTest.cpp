// A unit opened from the archive builds the pages of its junctions,
// inspections, separators, filters, plenums, fans, heating coils,
// silencers, custom sections, steam humidifiers and mixing boxes only when
// they are first shown: the opened unit's bar, F3 price, printout and saved rows are those
// of the same unit once every page is built, a page built late shows the
// stored choices (and the rows they enable), and "Stampa tutte le macchine"
// builds none of the pages that wait.

#include "OfferRoundTripFixture.h"

#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "documents/ui/DlgStampaTutti.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/filters/Filtri.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/SilenziatoreView.h"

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
    // The unit of the offer opened again, its pages waiting or every page
    // built as it opens (no stand-in registered meanwhile), F3, "Salva" and
    // "Stampa...": the bar, the price, the saved rows and the printout.
    struct Opened {
        QStringList bar, rows;
        Currency price;
        QString print;
    };
    Opened reopened(int offer, bool pagesWait)
    {
        Opened r;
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
        reopen(offer);
        if (!waiting.isEmpty())
            qv::RegisterSectionPages();
        price();
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        r.price = unit().m_price;
        r.bar = bar();
        m_boxes.clear();
        save();
        r.rows = savedRows();
        r.print = print();
        return r;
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
    struct CoilOpened {
        QStringList bar, coils, rows;
        QString sheet, printout;
        Currency price;
        int pagesBuilt = 0;
    };
    void takeOpened(CoilOpened &o, int builtBefore)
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
    void expectSame(const CoilOpened &lazy, const CoilOpened &built)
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
    // The unit's stored sections, accessories, filters, fans, silencers,
    // mixing boxes, custom sections and steam humidifiers, one line a row in
    // the sections' order, without the rows' own keys (a member's parent's
    // among them).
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
            {QStringLiteral("SEZIONE_VENTILATORI"), QString()},
            {QStringLiteral("SEZIONE_BATTERIE"), QString()},
            {QStringLiteral("SEZIONE_SILENZIATORE"), QString()},
            {QStringLiteral("SEZIONE_CAMEREMISCELA"), QString()},
            {QStringLiteral("SEZIONE_CUSTOM"), QString()},
            {QStringLiteral("SEZIONE_UMIDVAPORE"), QString()}};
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
                        && r.fieldName(i).compare(QLatin1String("IDSEZPADRE"), Qt::CaseInsensitive) != 0
                        && r.fieldName(i).compare(QLatin1String("IDCAMERA"), Qt::CaseInsensitive) != 0
                        && r.fieldName(i).compare(QLatin1String("IDUMIDVAPORE"), Qt::CaseInsensitive) != 0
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

// "Stampa tutte le macchine" loads each unit of the offer but the open one
// and, at its end, the open unit again, building no page: every kind these
// units hold waits until it is shown. Offer 2026-31
// (unit A: inspection, separator; unit B: inspection, separator,
// inspection): five sections, no page. Offer 2026-46 with 2026-45's unit
// moved into it (unit 1, open: filter, fan, plenum, cooling coil; unit 2:
// the Brenvik duo's filter, supply fan, plenum, cooling coil, wheel, filter
// and extract fan): no page (six with the coils', the wheel's and the fans'
// pages built as the units load); its three fans are printed with the models they select again:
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
         0},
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
// plenum (945712), cooling coil (945713). The filter is stored with the G4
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
    // No page is built: the filter's, the fan's, the plenum's and the
    // coil's wait.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 0);
    for (int i : {0, 1, 2, 3})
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
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 0);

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
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 3);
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

// Brenvik M units (6,000 m3/h, the wizard's second size), each fan computed
// and chosen on its page, saved: one with a filter and a fan (and the plenum
// the fan brings), one with a single damper box (kind 6) first, a filter,
// the fan with its plenum and a silencer, the silencer's first candidate
// chosen on its page. Each opened again and changed, once with the pages
// waiting and once with them built: on the first unit 8,000 m3/h with
// "Selezione grandezza", a second filter from the palette and F3, its pages
// built by showing each section after the open; on the second 8,000 m3/h,
// its pages built as the unit opens (no stand-in registered). The box's
// flows, damper sizes and drop, the filter's drop, the silencer's row,
// baffles, drop and attenuation (selected again for the new flow, as its
// page does on the unit update), the fan's duty point and chosen fan
// (model, speed, powers, motor, slide rails, length), the bar, F3's price
// and the fan's page shown afterwards are the same. The fan's air flow is
// the unit's, and the pressure it is asked for is its branch's drops (the
// filters' among them), the useful pressure and the added one: the drops
// rise with the flow and with the second filter, and stay for F3; the
// silencer's drop at 8,000 m3/h is not the one of 6,000.
TEST_F(LazySectionPagesAppTest, AnAirFlowChangedBeforeThePagesAreBuiltGivesTheUnitOfBuiltPages)
{
    startProgram();
    // The two units saved, their offers and the silencer's drop at 6,000 m3/h.
    double silencerDropBefore = 0;
    const auto savedUnit = [&](bool boxAndSilencer) {
        newBrenvikMUnit();
        EXPECT_GT(unit().IDMacchina, 0) << boxes().toStdString();
        EXPECT_EQ(frame->OnSectionCommand(31010), 1); // the palette's filter (kind 10)
        EXPECT_EQ(frame->OnSectionCommand(31015), 1); // the palette's fan, with its plenum
        EXPECT_EQ(types(), (QList<int>{10, 21, 24})) << boxes().toStdString();
        if (boxAndSilencer) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(20) | (0xFFFFu << 16), 65000);
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(6) | (0xFFFFu << 16), 65000 - 2);
            EXPECT_EQ(types(), (QList<int>{6, 10, 21, 24, 20})) << boxes().toStdString();
            auto *silencer = sectionOf<CSilenziatore>(20);
            if (!silencer)
                return -1;
            showSection(silencer);
            if (!pageOf<CSilenziatoreView>(silencer))
                return -1;
            pageOf<CSilenziatoreView>(silencer)->OnSeleziona();
            EXPECT_TRUE(silencer->IsCalcolata()) << pageOf<CSilenziatoreView>(silencer)->SelectionResult().toStdString();
            EXPECT_EQ(silencer->SELPOS, 1);
            silencerDropBefore = silencer->GetPerditaCarico(0);
        }
        auto *fan = sectionOf<CVentMandata>(21);
        if (!fan)
            return -1;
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
        return unit().IDOffer;
    };
    const int plain = savedUnit(false);
    ASSERT_GT(plain, 0) << boxes().toStdString();
    const int boxed = savedUnit(true);
    ASSERT_GT(boxed, 0) << boxes().toStdString();

    struct Result {
        QStringList bar;
        double filterDrop = 0;
        int silencerRow = 0, baffles = 0;
        double silencerDrop = 0, spacing = 0, band250 = 0;
        double boxFlow = 0, boxSizingFlow = 0, damperWidth = 0, damperHeight = 0, boxDrop = 0;
        double flow = 0, pressure = 0, internal = 0, internalBefore = 0;
        QString fan;
        QStringList fans, pages;
        Currency price;
    };
    const auto to8000 = [this] {
        answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
        frame->OnSelectSize();
        EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
    };
    // The changes that move the fan's duty point, and whether its branch's
    // drops rise (the larger flow through the filter and the fan's own
    // casing, the second filter's drop) or stay (F3 on the unchanged unit).
    struct Change {
        const char *name;
        bool boxAndSilencer;   // the second unit
        std::function<void()> apply;
        bool dropsRise;
        bool builtAtLoad;      // the pages built as the unit opens, else shown after it
    };
    const Change changes[] = {
        {"8,000 m3/h by \"Selezione grandezza\"", false, to8000, true, false},
        {"a second filter from the palette", false,
         [this] {
             ASSERT_EQ(frame->OnSectionCommand(31010), 1);
             EXPECT_EQ(types().count(10), 2) << boxes().toStdString();
         },
         true, false},
        {"F3", false, [this] { price(); }, false, false},
        {"the box and silencer's unit at 8,000 m3/h", true, to8000, true, true},
    };
    const auto changed = [&](const Change &change, bool buildPages, Result &r) {
        // The changed unit before is not saved: each case starts from the
        // stored 6,000 m3/h unit.
        m_boxes.clear();
        const bool modified = frame->document()->IsModified();
        if (modified)
            m_boxes.script(IDNO);
        // Every page built at load, as a kind without a stand-in has it.
        QList<int> waiting;
        if (buildPages && change.builtAtLoad)
            for (int type = 1; type <= 43; ++type)
                if (qv::HasPageStandIn(type)) {
                    qv::UnregisterPageStandIn(type);
                    waiting << type;
                }
        reopen(change.boxAndSilencer ? boxed : plain);
        if (!waiting.isEmpty())
            qv::RegisterSectionPages();
        EXPECT_EQ(m_boxes.boxes().size(), modified ? 1 : 0) << boxes().toStdString();
        ASSERT_EQ(types(), change.boxAndSilencer ? (QList<int>{6, 10, 21, 24, 20}) : (QList<int>{10, 21, 24}))
            << boxes().toStdString();
        if (buildPages && !change.builtAtLoad)
            for (CBaseSect *s : unit().Sezioni())
                showSection(s);
        for (int i : change.boxAndSilencer ? QList<int>{0, 1, 3, 4} : QList<int>{0, 1, 2})
            EXPECT_EQ(frame->m_sectionViews.value(i) != nullptr, buildPages) << i;
        r.internalBefore = sectionOf<CVentMandata>(21)->DPINTERNE;
        ASSERT_NO_FATAL_FAILURE(change.apply());
        auto *fan = sectionOf<CVentMandata>(21);
        ASSERT_NE(fan, nullptr);
        // The page that waited still waits after the change.
        CBaseSect *watched = change.boxAndSilencer ? unit().GetSezione(1) : fan;
        EXPECT_EQ(frame->m_sectionViews.value(int(unit().Sezioni().indexOf(watched))) != nullptr, buildPages);
        r.bar = bar();
        r.filterDrop = unit().GetSezione(change.boxAndSilencer ? 1 : 0)->GetPerditaCarico(0);
        if (auto *box = sectionOf<CCamereMiscela>(6)) {
            r.boxFlow = box->m_portata;
            r.boxSizingFlow = box->m_portataDim;
            r.damperWidth = box->m_serranda.dimB;
            r.damperHeight = box->m_serranda.dimH;
            r.boxDrop = box->GetPerditaCarico(0);
        }
        if (auto *silencer = sectionOf<CSilenziatore>(20)) {
            r.silencerRow = silencer->SELPOS;
            r.baffles = silencer->NSETTI;
            r.silencerDrop = silencer->GetPerditaCarico(0);
            r.spacing = silencer->DISTSETTI;
            r.band250 = silencer->m_adAttenuazione[2];
        }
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
        if (change.boxAndSilencer) {
            EXPECT_EQ(lazy.flow, 8000.0);
            EXPECT_EQ(lazy.silencerRow, 1);
            EXPECT_GT(lazy.silencerDrop, 0.0);
            EXPECT_NE(lazy.silencerDrop, silencerDropBefore);
            EXPECT_GT(lazy.damperWidth, 0.0);
            EXPECT_GT(lazy.damperHeight, 0.0);
        }
        EXPECT_EQ(lazy.filterDrop, built.filterDrop);
        EXPECT_EQ(lazy.silencerRow, built.silencerRow);
        EXPECT_EQ(lazy.baffles, built.baffles);
        EXPECT_EQ(lazy.silencerDrop, built.silencerDrop);
        EXPECT_EQ(lazy.spacing, built.spacing);
        EXPECT_EQ(lazy.band250, built.band250);
        EXPECT_EQ(lazy.boxFlow, built.boxFlow);
        EXPECT_EQ(lazy.boxSizingFlow, built.boxSizingFlow);
        EXPECT_EQ(lazy.damperWidth, built.damperWidth);
        EXPECT_EQ(lazy.damperHeight, built.damperHeight);
        EXPECT_EQ(lazy.boxDrop, built.boxDrop);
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

// Offer 2026-44's unit (row 28, Pradel PRA-021): filter (945530), fan
// (945531), plenum (945532), cooling coil (945533), silencer (945534, its
// chosen row SELPOS 1), and a custom section after it (945535, added here:
// "Sezione d'ingresso speciale", 1,000 EUR, 35 kg, 500 mm, 20 Pa, its first
// free line "riga 1 dell'elenco"). The silencer is stored with the 1200 mm
// baffles (accessory 83, value 226, text 7952 "Lunghezza 1200 mm"; the
// default is 606, 1000 mm), in the candidate list's mode
// (SELEZIONESILENZIATORI 1, the sample's) and in the velocity rule's (0).
// Their pages wait until shown: the bar, F3's price, the printout and the
// saved rows are those of the unit with every page built; the silencer's
// page built late shows the 1200 mm baffles (in list mode it lists
// candidates for them and marks the section's row), the custom page the
// section's values.
TEST_F(LazySectionPagesAppTest, SilencerAndCustomPagesWaitUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        qv::test::useSampleFolders();
        start([mode](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'SELEZIONESILENZIATORI'")
                           .arg(mode)});
        });
        frame->show();
        ASSERT_EQ(CSilenziatore::SelectionMode(), mode);
        run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                           "VALUES (28, 945534, 83, 226)"));
        run(QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, "
                           "IDACCHRH, LENCUSTOM) VALUES (945535, 28, 43, 5, 0, 0, -1, -1)"));
        run(QStringLiteral("INSERT INTO SEZIONE_CUSTOM (IDSEZOFFERTA, IDOffer, PREZZO, PESO, LUNGHEZZA, DESCR, DP, ACC1) "
                           "VALUES (945535, 28, 1000, 35, 500, 'Sezione d''ingresso speciale', 20, 'riga 1 dell''elenco')"));
        const int builtBefore = frame->m_sectionPagesBuilt;
        reopen(28);
        ASSERT_EQ(unit().IDOfferRighe, 28) << boxes().toStdString();
        ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3, 20, 43}));
        auto *silencer = dynamic_cast<CSilenziatore *>(unit().GetSezione(4));
        ASSERT_NE(silencer, nullptr);
        EXPECT_EQ(frame->m_sectionViews.value(4), nullptr);
        EXPECT_EQ(frame->m_sectionViews.value(5), nullptr);
        EXPECT_EQ(silencer->GetValAccessorio(83), 226);
        EXPECT_EQ(silencer->GetBaffleLength(), 1200.0);
        if (mode == 1) {
            EXPECT_EQ(silencer->SELPOS, 1);
            EXPECT_GT(silencer->NSETTI, 0);
        }

        const QStringList lazyBar = bar();
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        const Currency lazyPrice = unit().m_price;
        const double lazyDrop = silencer->GetPerditaCarico(0);
        const int lazyBaffles = silencer->NSETTI;
        const QString lazyPrint = print();
        m_boxes.clear();
        save();
        const QStringList lazyRows = savedRows();
        EXPECT_TRUE(lazyRows.contains(QStringLiteral("SEZIONE_ACCESSORI Posizione=4 IDAccessorio=83 IDValAccessorio=226")))
            << lazyRows.join(QLatin1Char('\n')).toStdString();
        // The custom section prints its description and is stored with it.
        EXPECT_TRUE(lazyPrint.contains(QStringLiteral("Sezione d'ingresso speciale"))) << lazyPrint.toStdString();
        EXPECT_TRUE(lazyRows.join(QLatin1Char('\n')).contains(QStringLiteral("DESCR=Sezione d'ingresso speciale")));
        EXPECT_EQ(frame->m_sectionViews.value(4), nullptr);
        EXPECT_EQ(frame->m_sectionViews.value(5), nullptr);
        const int lazyBuilt = frame->m_sectionPagesBuilt - builtBefore;

        for (CBaseSect *s : unit().Sezioni())
            showSection(s);
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 6);
        EXPECT_EQ(lazyBuilt, 0); // the coil's waits too
        auto *page = pageOf<CSilenziatoreView>(silencer);
        ASSERT_NE(page, nullptr);
        QComboBox *length = comboOf(4, 83);
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(length->currentText(), QStringLiteral("Lunghezza 1200 mm"));
        EXPECT_EQ(silencer->GetValAccessorio(83), 226);
        if (mode == 1) {
            // The candidates of the 1200 mm baffles, the section's row marked.
            QTableWidget *candidates = page->CandidateGrid();
            ASSERT_GE(candidates->rowCount(), silencer->SELPOS);
            EXPECT_EQ(candidates->item(silencer->SELPOS - 1, 0)->text(), QStringLiteral("1"));
            EXPECT_EQ(page->Candidates().value(candidates->item(silencer->SELPOS - 1, CSilenziatoreView::kColumnIndex - 1)
                                                   ->text()
                                                   .toInt())
                          .nSetti,
                      silencer->NSETTI);
        }
        EXPECT_EQ(page->BandEdit(2)->text(), QString::number(silencer->m_adAttenuazione[2], 'f', 0));
        auto *customPage = pageOf<CCustomView>(unit().GetSezione(5));
        ASSERT_NE(customPage, nullptr);
        EXPECT_EQ(customPage->DescriptionEdit()->text(), QStringLiteral("Sezione d'ingresso speciale"));
        EXPECT_EQ(customPage->PriceEdit()->text(), QStringLiteral("1000"));
        EXPECT_EQ(customPage->WeightEdit()->text(), QStringLiteral("35"));
        EXPECT_EQ(customPage->LengthField()->text(), QStringLiteral("500"));
        EXPECT_EQ(customPage->DropEdit()->text(), QStringLiteral("20"));
        ASSERT_NE(customPage->LinesGrid()->item(0, 0), nullptr);
        EXPECT_EQ(customPage->LinesGrid()->item(0, 0)->text(), QStringLiteral("riga 1 dell'elenco"));

        EXPECT_EQ(bar(), lazyBar);
        EXPECT_EQ(silencer->GetPerditaCarico(0), lazyDrop);
        EXPECT_EQ(silencer->NSETTI, lazyBaffles);
        price();
        EXPECT_EQ(unit().m_price, lazyPrice) << sheetText.toStdString();
        expectSamePages(print(), lazyPrint);
        m_boxes.clear();
        save();
        EXPECT_EQ(savedRows(), lazyRows);
        TearDown(); // closes the program before the next start
    }
}

// Templates with mixing boxes, opened at 6,000 m3/h: "Brenvik M mandata"
// (row 19: a single-damper box, kind 6, first), "Brenvik M miscela" (row
// 25: a two-damper box, kind 7, and its partner, first) and "Brenvik M
// miscela tre serrande" (row 32: the three-damper box, kind 8, where the
// return begins, with its two partners). The boxes' pages wait until shown
// while the coils and fans are calculated on theirs; the bar, F3's price,
// the printout and the saved rows are those of the unit with every page
// built, and each damper page built late shows the flow its damper brings
// into the mix (field 1010, m3/h): row 19's box takes the outdoor air of
// the supply only unit, 6,000; row 25's box the recirculated air of the
// template's mixing (PORTESTRICIR 4,000) and its partner the outdoor air
// (PORTESTESTERNA 2,000); row 32's unit has 6,000 m3/h of supply and of
// return and recirculates half of it, as the template (4,000 of 8,000):
// the box's exhaust damper 6,000 - 3,000, the recirculation damper 3,000,
// the outdoor-air damper 6,000 - 3,000.
TEST_F(LazySectionPagesAppTest, MixingBoxPagesWaitUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    const struct {
        const char *name, *size;
        int row;
        QList<int> kinds;
        QList<QStringList> flows; // each box's pages, field 1010
    } cases[] = {
        {"Brenvik M mandata", "5", 19, {6, 10, 11, 3, 4, 21, 24}, {{QStringLiteral("6000")}}},
        {"Brenvik M miscela", "5", 25, {7, 37, 3, 21, 24}, {{QStringLiteral("4000"), QStringLiteral("2000")}}},
        {"Brenvik M miscela tre serrande", "6", 32, {10, 21, 24, 8, 10, 3, 21, 24},
         {{QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(c.name), QStringLiteral("6000"), QString::fromUtf8(c.size), &seen);
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, c.row) << boxes().toStdString();
        ASSERT_EQ(types(), c.kinds);
        // The boxes, by their places now (F3 may place junctions among the sections).
        QList<CBaseSect *> boxes;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo >= 6 && s->m_nTipo <= 8)
                boxes << s;
        const auto viewOf = [this](CBaseSect *s) { return frame->m_sectionViews.value(int(unit().Sezioni().indexOf(s))); };
        for (CBaseSect *b : boxes)
            EXPECT_EQ(viewOf(b), nullptr) << b->m_nTipo;
        // The coils (a composite section's on its tab), then the fans, on their pages.
        for (const bool fans : {false, true})
            for (CBaseSect *s : unit().Sezioni()) {
                QList<CBaseSect *> coils{s};
                if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
                    for (int m = 0; m < composite->MemberCount(); ++m)
                        coils << composite->Member(m);
                if (!fans) {
                    for (CBaseSect *coil : coils)
                        if (coil->m_nTipo == 3 || coil->m_nTipo == 4) {
                            showSection(s);
                            ASSERT_NE(pageOf<CBatteriaBaseView>(coil), nullptr);
                            pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                            ASSERT_TRUE(coil->IsCalcolata()) << this->boxes().toStdString();
                        }
                } else if (fans && s->m_nTipo == 21) {
                    showSection(s);
                    auto *fanPage = pageOf<CVentilView>(s);
                    ASSERT_NE(fanPage, nullptr);
                    fanPage->ComputeButton()->click();
                    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
                    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
                    ASSERT_TRUE(s->IsCalcolata()) << fanPage->MessageText().toStdString();
                }
            }
        for (CBaseSect *b : boxes)
            EXPECT_EQ(viewOf(b), nullptr) << b->m_nTipo;

        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << this->boxes().toStdString();
        const Currency lazyPrice = unit().m_price;
        const QStringList lazyBar = bar();
        m_boxes.clear();
        save();
        const QStringList lazyRows = savedRows();
        const QString lazyPrint = print();
        EXPECT_TRUE(lazyRows.join(QLatin1Char('\n')).contains(QStringLiteral("SEZIONE_CAMEREMISCELA")));
        for (CBaseSect *b : boxes)
            EXPECT_EQ(viewOf(b), nullptr) << b->m_nTipo;

        for (CBaseSect *s : unit().Sezioni())
            showSection(s);
        for (int k = 0; k < boxes.size(); ++k) {
            auto *view = qobject_cast<CCameraMiscelaView *>(viewOf(boxes.at(k)));
            ASSERT_NE(view, nullptr) << k;
            QStringList shown;
            for (int t = 0; t < view->count(); ++t) {
                auto *edit = view->Page(t) ? qobject_cast<QLineEdit *>(view->Page(t)->Control(1010)) : nullptr;
                shown << (edit ? edit->text() : QString());
            }
            ASSERT_LT(k, c.flows.size());
            EXPECT_EQ(shown, c.flows.at(k));
        }

        price();
        EXPECT_EQ(unit().m_price, lazyPrice) << sheetText.toStdString();
        EXPECT_EQ(bar(), lazyBar);
        m_boxes.clear();
        save();
        EXPECT_EQ(savedRows(), lazyRows);
        expectSamePages(print(), lazyPrint);
        TearDown(); // closes the program before the next start
    }
}

// Two units with a steam humidifier, calculated on their pages, F3, saved:
// the template "Brenvik M umidificazione a vapore" at 6,000 m3/h (row 30:
// filter, heating coil, steam humidifier, fan, plenum) and the Pradel road
// unit (a standard unit: its producer takes its size's standard steam flow
// and is fed by mains water). Each is opened again with the humidifier's
// page waiting and with every page built as the unit opens: the bar, F3's
// price, the saved rows and the printout are the same, and the humidifier's
// page built late shows the steam flow the unit was saved with (its row's
// PORTATAVAPORE, with two decimals).
TEST_F(LazySectionPagesAppTest, ASteamHumidifiersPageWaitsUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    const auto brenvik = [this] {
        bool seen = false;
        qv::test::answerTemplateDialog(QStringLiteral("Brenvik M umidificazione a vapore"), QStringLiteral("6000"),
                                       QStringLiteral("5"), &seen);
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, 30) << boxes().toStdString();
        ASSERT_EQ(types(), (QList<int>{10, 4, 17, 21, 24}));
        EXPECT_EQ(frame->m_sectionViews.value(2), nullptr);
        // The coil, the humidifier and the fan on their pages.
        for (CBaseSect *s : unit().Sezioni()) {
            showSection(s);
            if (auto *coilPage = pageOf<CBatteriaBaseView>(s)) {
                coilPage->CalcButton()->click();
            } else if (auto *steamPage = pageOf<CUmidifVaporeView>(s)) {
                QTest::mouseClick(steamPage->control(1080)->isVisible() ? static_cast<QPushButton *>(steamPage->control(1080))
                                                                        : steamPage->CalcButton(),
                                  Qt::LeftButton);
            } else if (auto *fanPage = pageOf<CVentilView>(s)) {
                fanPage->ComputeButton()->click();
                ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
            }
        }
        for (CBaseSect *s : unit().Sezioni())
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
    };
    const auto pradel = [this] { ASSERT_NO_FATAL_FAILURE(pradelRoadUnit()); };
    const struct {
        const char *name;
        std::function<void()> make;
        bool resize;
    } cases[] = {{"Brenvik M umidificazione a vapore", brenvik, true}, {"Pradel road unit", pradel, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_NO_FATAL_FAILURE(c.make());
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        const auto steamIndex = [this] {
            for (int i = 0; i < unit().GetNumSezioni(); ++i)
                if (unit().GetSezione(i)->m_nTipo == 17)
                    return i;
            return -1;
        };

        const Opened built = reopened(offer, false);
        ASSERT_GE(steamIndex(), 0);
        ASSERT_NE(frame->m_sectionViews.value(steamIndex()), nullptr);
        const Opened lazy = reopened(offer, true);
        ASSERT_GE(steamIndex(), 0);
        EXPECT_EQ(frame->m_sectionViews.value(steamIndex()), nullptr);
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.price, built.price);
        EXPECT_EQ(lazy.rows.join(QLatin1Char('\n')).toStdString(), built.rows.join(QLatin1Char('\n')).toStdString());
        expectSamePages(lazy.print, built.print);

        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT u.PORTATAVAPORE FROM SEZIONE_UMIDVAPORE u INNER JOIN offerta_sezioni s "
                                               "ON s.IDSezOfferta = u.IDSEZOFFERTA WHERE s.IDOfferRighe = ?")));
        q.addBindValue(unit().IDOfferRighe);
        ASSERT_TRUE(q.exec() && q.next());
        const double stored = q.value(0).toDouble();
        EXPECT_GT(stored, 0.0);
        CBaseSect *steam = unit().GetSezione(steamIndex());
        showSection(steam);
        auto *steamPage = pageOf<CUmidifVaporeView>(steam);
        ASSERT_NE(steamPage, nullptr);
        EXPECT_EQ(steamPage->FlowEdit()->text(), QString::number(stored, 'f', 2));

        // 8,000 m3/h with "Selezione grandezza" (the Brenvik M unit: the
        // Pradel's places its accessories' sections again), the page waiting
        // and built at load: the humidifier takes the new size's standard
        // steam flow and is calculated again as its page does.
        if (c.resize) {
            struct Resized {
                QStringList bar;
                double steamFlow = 0, dx = 0;
                bool calculated = false;
                Currency price;
            };
            const auto resized = [&](bool pagesWait, Resized &r) {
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
                reopen(offer);
                if (!waiting.isEmpty())
                    qv::RegisterSectionPages();
                ASSERT_GE(steamIndex(), 0);
                EXPECT_EQ(frame->m_sectionViews.value(steamIndex()) == nullptr, pagesWait);
                answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
                frame->OnSelectSize();
                EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
                auto *s = dynamic_cast<CUmidifVapore *>(unit().GetSezione(steamIndex()));
                ASSERT_NE(s, nullptr);
                r.steamFlow = s->PortataVapore;
                r.dx = s->DeltaX;
                r.calculated = s->IsCalcolata();
                r.bar = bar();
                price();
                r.price = unit().m_price;
                m_boxes.clear();
            };
            Resized waited, builtAtLoad;
            ASSERT_NO_FATAL_FAILURE(resized(true, waited));
            ASSERT_NO_FATAL_FAILURE(resized(false, builtAtLoad));
            EXPECT_EQ(waited.steamFlow, builtAtLoad.steamFlow);
            EXPECT_EQ(waited.dx, builtAtLoad.dx);
            EXPECT_EQ(waited.calculated, builtAtLoad.calculated);
            EXPECT_EQ(waited.bar, builtAtLoad.bar);
            EXPECT_EQ(waited.price, builtAtLoad.price);
        }
        TearDown(); // closes the program before the next start
    }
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
        CoilOpened lazy, built;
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
