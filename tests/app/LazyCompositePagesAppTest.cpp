// A unit opened from the archive builds a composite section's view (a page
// per member) only when it is first shown: the opened unit's bar, F3 price,
// printout and saved rows are those of the same unit opened with every page
// built as it loads, and so are they after an air-flow change made before
// the view was built; the view built late shows the stored members, and
// "Stampa tutte le macchine" builds no composite's view.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "documents/ui/DlgStampaTutti.h"
#include "app/SectionPages.h"
#include "offer/SectionRoles.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>

namespace {

using qv::test::answerSizeWizard;
using qv::test::OfferRoundTripTest;
using qv::test::WizardAnswer;

QList<CBaseSect *> membersOf(CBaseSect *s)
{
    QList<CBaseSect *> list;
    if (auto *c = dynamic_cast<qv::CompositeSection *>(s))
        for (int i = 0; i < c->MemberCount(); ++i)
            list << c->Member(i);
    return list;
}

class LazyCompositePagesAppTest : public OfferRoundTripTest {
public:
    QStringList bar() const { return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)}; }
    CBaseSect *composite()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo >= 32 && s->m_nTipo <= 40)
                return s;
        return nullptr;
    }
    QWidget *viewOf(CBaseSect *s) { return frame->m_sectionViews.value(int(unit().Sezioni().indexOf(s))); }
    // Each water coil and fan of the unit, members too, calculated on its
    // page as a user does (the composite's view shown to reach a member's).
    void calculateOnPages()
    {
        for (const bool fans : {false, true})
            for (CBaseSect *holder : QList<CBaseSect *>(unit().Sezioni()))
                for (CBaseSect *s : QList<CBaseSect *>{holder} + membersOf(holder)) {
                    if (!fans && s->m_nTipo >= 9 && s->m_nTipo <= 14) {
                        // A filter that did not choose its cells by itself: "Calcola".
                        showSection(holder);
                        auto *page = pageOf<CFiltriView>(s);
                        ASSERT_NE(page, nullptr);
                        if (page->CalcButton()->isEnabled())
                            page->CalcButton()->click();
                    } else if (!fans && s->m_nTipo == 20) {
                        // A silencer: "Seleziona" on its page.
                        showSection(holder);
                        auto *page = pageOf<CSilenziatoreView>(s);
                        ASSERT_NE(page, nullptr);
                        page->SelectButton()->click();
                        ASSERT_TRUE(s->IsCalcolata()) << page->SelectionResult().toStdString();
                    } else if (!fans && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                        showSection(holder);
                        auto *page = pageOf<CBatteriaBaseView>(s);
                        ASSERT_NE(page, nullptr);
                        // A coil inserted asks for its rows: two.
                        if (static_cast<CBatteriaSect *>(s)->ValoreSelezione < 1.0)
                            type(page->Edit(1010), QStringLiteral("2"));
                        page->CalcButton()->click();
                        ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
                    } else if (fans && s->m_nTipo == 21) {
                        showSection(holder);
                        auto *page = pageOf<CVentilView>(s);
                        ASSERT_NE(page, nullptr);
                        page->ComputeButton()->click();
                        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                        page->Results()->cellClicked(0, CVentilView::ColDescr);
                        ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
                    }
                }
    }
    // The figures the bar, the price and the printout take from the
    // composite's members: coils and fans, a line each.
    QStringList memberFigures()
    {
        QStringList lines;
        for (CBaseSect *m : membersOf(composite())) {
            if (auto *c = dynamic_cast<CBatteriaSect *>(m))
                lines << QStringLiteral("coil %1 rated %2 rows %3 circuits %4 kcal/h %5 out %6 %7 Pa %8 flow %9 l/h %10 %11")
                             .arg(m->m_nTipo).arg(c->m_bEsitoCalcolo).arg(c->Ranghi).arg(c->NCircuiti).arg(c->Potenza)
                             .arg(c->Tgout).arg(c->Umgout).arg(c->DpAir).arg(c->PORT).arg(c->PortataLiq)
                             .arg(c->DescrizioneBatteria);
            else if (auto *f = dynamic_cast<CVentMandata *>(m))
                lines << QStringLiteral("fan %1 %2 rpm %3 kW motor %4 Q %5 p %6 = %7 + %8 + %9")
                             .arg(f->DATIVENT.codice.trimmed()).arg(f->DATIVENT.speed)
                             .arg(f->DATIVENT.potenzaAsse, 0, 'f', 3).arg(f->DATIMOTORE.codice).arg(f->PORTATA)
                             .arg(f->PRESSS).arg(f->DPINTERNE).arg(f->stautile).arg(f->PRESSAGG);
            else
                lines << QStringLiteral("%1 L %2 Pa %3").arg(m->m_nTipo).arg(m->GetLunghezza()).arg(m->GetPerditaCarico(0));
        }
        return lines;
    }
    // What the composite's view shows, built now where it waited: a tab a
    // member labelled with its kind, each grid's rows (the rows off
    // marked), a coil page's flow and entering air, a fan page's model.
    QStringList shownView()
    {
        CBaseSect *c = composite();
        showSection(c);
        auto *view = qobject_cast<CMultiSectionView *>(viewOf(c));
        if (!view)
            return {QStringLiteral("no view")};
        QStringList shown;
        const QList<CBaseSect *> members = membersOf(c);
        for (int t = 0; t < members.size(); ++t) {
            QWidget *page = view->GetTabView(t);
            QString line = view->tabText(t);
            if (auto *grid = qobject_cast<CBaseGrid *>(page)) {
                for (int r = 1; r <= grid->Grid()->Logic().RowCount(); ++r) {
                    const auto &row = grid->Grid()->Logic().Row(r);
                    line += QStringLiteral(" %1=%2%3").arg(row.accessoryId).arg(members.at(t)->GetValAccessorio(row.accessoryId))
                                .arg(grid->Grid()->Logic().IsAccessorioEnabled(row.accessoryId) ? QString() : QStringLiteral("(off)"));
                }
            } else if (auto *coil = qobject_cast<CBatteriaBaseView *>(page)) {
                line += QStringLiteral(" flow %1 in %2").arg(coil->Edit(1468)->text(), coil->Edit(1009)->text());
            } else if (auto *fan = qobject_cast<CVentilView *>(page)) {
                line += QStringLiteral(" %1 %2 rows %3").arg(fan->MakerCombo()->currentText(), fan->MotorLineText())
                            .arg(fan->Results()->rowCount());
            }
            EXPECT_EQ(static_cast<QWidget *>(members.at(t)->m_pPagina), page) << t;
            shown << line;
        }
        return shown;
    }
    // The unit's stored sections (the members' among them), accessories,
    // filters, fans, coils, mixing boxes and silencers, one line a row
    // without the rows' own keys.
    QStringList savedRows()
    {
        QStringList rows;
        for (const char *table : {"offerta_sezioni", "SEZIONE_ACCESSORI", "SEZIONE_FILTRI", "SEZIONE_VENTILATORI",
                                  "SEZIONE_BATTERIE", "SEZIONE_CAMEREMISCELA", "SEZIONE_SILENZIATORE"}) {
            QSqlQuery q(offers());
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT s.Posizione, s.IDSezione, t.* FROM offerta_sezioni s INNER JOIN %1 t "
                                                   "ON t.IDSezOfferta = s.IDSezOfferta WHERE s.IDOfferRighe = ? "
                                                   "ORDER BY s.Posizione, s.IDSezOfferta")
                                        .arg(QLatin1String(table))));
            q.addBindValue(unit().IDOfferRighe);
            EXPECT_TRUE(q.exec()) << table;
            while (q.next()) {
                QStringList fields{QLatin1String(table)};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    const QString name = r.fieldName(i);
                    if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                        && !name.startsWith(QLatin1String("IDSEZOFFERTA"), Qt::CaseInsensitive)
                        && name.compare(QLatin1String("IDSEZPADRE"), Qt::CaseInsensitive) != 0
                        && name.compare(QLatin1String("IDCAMERA"), Qt::CaseInsensitive) != 0
                        && !name.startsWith(QLatin1String("IDOffer"), Qt::CaseInsensitive))
                        fields << name + QLatin1Char('=') + r.value(i).toString();
                }
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    struct Seen {
        QStringList bar, members, rows, shown;
        QString sheet, print;
        Currency price;
        int builtAtOpen = 0;
        bool viewWaited = false, priced = false;
    };
    // The offer opened again with its pages waiting or with every page
    // built as it opens (no stand-in registered meanwhile), `change` made,
    // F3, "Stampa..." and, when nothing was changed, "Salva"; then the
    // composite's view shown.
    Seen opened(int offer, bool pagesWait, const std::function<void()> &change = {})
    {
        Seen r;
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
        const int before = frame->m_sectionPagesBuilt;
        reopen(offer);
        if (!waiting.isEmpty())
            qv::RegisterSectionPages();
        r.builtAtOpen = frame->m_sectionPagesBuilt - before;
        if (change)
            change();
        r.viewWaited = composite() && viewOf(composite()) == nullptr;
        r.bar = bar();
        r.members = memberFigures();
        price();
        r.priced = unit().HasPrice();
        r.sheet = sheetText;
        r.price = unit().m_price;
        r.print = print();
        // A changed unit is not saved: the next open starts from the stored one.
        m_boxes.clear();
        if (!change) {
            save();
            r.rows = savedRows();
        }
        r.shown = shownView();
        return r;
    }
    void expectSame(const Seen &lazy, const Seen &built)
    {
        EXPECT_EQ(lazy.bar, built.bar);
        EXPECT_EQ(lazy.members.join(QLatin1Char('\n')).toStdString(), built.members.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.sheet, built.sheet);
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.print, built.print);
        EXPECT_EQ(lazy.rows.join(QLatin1Char('\n')).toStdString(), built.rows.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(lazy.shown.join(QLatin1Char('\n')).toStdString(), built.shown.join(QLatin1Char('\n')).toStdString());
    }
    // "Apri template" with the name, 6,000 m3/h and the size.
    void fromTemplate(const char *name, const char *size)
    {
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(name), QStringLiteral("6000"), QString::fromUtf8(size), &seen);
        command(32866);
        ASSERT_TRUE(seen);
    }
    // A new Brenvik M unit (6,000 m3/h) and the composite kind inserted at
    // its end, as the section palette inserts a kind, then its other kinds.
    void newUnitWith(QList<int> kinds)
    {
        newBrenvikMUnit();
        ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
        for (int kind : kinds)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(kind) | (0xFFFFu << 16), 65000);
    }
};

// The units, each calculated on its pages, priced and saved, then opened
// with its composite's view waiting and with every page built at open:
// "Brenvik M miscela" (template row 25: mixing box, filter + heating coil
// (37), cooling coil, fan, plenum) and new Brenvik M units (6,000 m3/h) with
// a composite of each other kind that waits: 32 (two filters), 33 (mixing
// box + filter), 35 (heating coil + fan), 36 (plenum + fan), 38 (mixing box
// + filter + heating coil), 39 (silencer + plenum). Kinds 34 (cooling +
// heating coil) and 40 (filter + cooling coil) build their view at open:
// their view has no stand-in for a cooling coil member yet.
TEST_F(LazyCompositePagesAppTest, ACompositesViewWaitsUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    const struct Case {
        const char *name;
        std::function<void(LazyCompositePagesAppTest &)> make;
        QList<int> kinds;
        bool waits;
        int builtAtOpen; // pages built as the unit opens with the pages waiting
        bool priced;     // opened again
    } cases[] = {
        // The cooling coil's page waits too.
        {"Brenvik M miscela", [](LazyCompositePagesAppTest &t) { t.fromTemplate("Brenvik M miscela", "5"); },
         {7, 37, 3, 21, 24}, true, 0, true},
        // The bag filter's cells fit no wall of this size (as a bag filter
        // of its own in the unit): 32 and 40 are not priced.
        {"32", [](LazyCompositePagesAppTest &t) { t.newUnitWith({32}); }, {32}, true, 0, false},
        {"33", [](LazyCompositePagesAppTest &t) { t.newUnitWith({33}); }, {33}, true, 0, true},
        {"35", [](LazyCompositePagesAppTest &t) { t.newUnitWith({35}); }, {35}, true, 0, true},
        {"36", [](LazyCompositePagesAppTest &t) { t.newUnitWith({36}); }, {36}, true, 0, true},
        {"38", [](LazyCompositePagesAppTest &t) { t.newUnitWith({38}); }, {38}, true, 0, true},
        {"39", [](LazyCompositePagesAppTest &t) { t.newUnitWith({39}); }, {39}, true, 0, true},
        {"34", [](LazyCompositePagesAppTest &t) { t.newUnitWith({34}); }, {34}, false, 1, true},
        {"40", [](LazyCompositePagesAppTest &t) { t.newUnitWith({40}); }, {40}, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_NO_FATAL_FAILURE(c.make(*this));
        ASSERT_EQ(types(), c.kinds) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();

        const Seen lazy = opened(offer, true);
        const Seen built = opened(offer, false);
        EXPECT_EQ(lazy.viewWaited, c.waits);
        EXPECT_FALSE(built.viewWaited);
        EXPECT_EQ(lazy.priced, c.priced);
        EXPECT_EQ(built.priced, c.priced);
        EXPECT_EQ(lazy.builtAtOpen, c.builtAtOpen);
        EXPECT_EQ(built.builtAtOpen, int(c.kinds.size()));
        expectSame(lazy, built);
        TearDown(); // closes the program before the next start
    }
}

// "Brenvik M miscela" at 6,000 m3/h (template row 25), its coils and fan
// calculated on their pages, saved; opened again with its composite's view
// waiting and with every page built as it opens, then changed before the
// view is shown, F3 and "Stampa...": the same bar, members, price and
// printout, and the view shown afterwards shows the same. The changes:
// - 8,000 m3/h with "Selezione grandezza": the size change has the heating
//   coil's page built, as on its own (its lists follow the size); the coil
//   rated the unit's flow and follows it: 8,000 m3/h on the coil;
// - the box's mixing flow 3,000 m3/h on its page (Return): the coil, rated
//   on the air of the unit as it was saved and not on this session's,
//   keeps its rating and its 6,000 m3/h, and its view waits;
// - F3 alone: nothing reaches the composite, its view still waits.
TEST_F(LazyCompositePagesAppTest, AnAirFlowChangedBeforeTheCompositesViewIsBuiltGivesTheUnitOfBuiltPages)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(fromTemplate("Brenvik M miscela", "5"));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const struct Change {
        const char *name;
        std::function<void()> apply;
        bool viewWaits;
        int coilFlow;
    } changes[] = {
        {"8,000 m3/h by \"Selezione grandezza\"",
         [this] {
             answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("8000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
             frame->OnSelectSize();
             EXPECT_EQ(unit().Portata, 8000) << boxes().toStdString();
         },
         false, 8000},
        {"the mixing flow on the box's page",
         [this] {
             CBaseSect *box = unit().GetSezione(0);
             ASSERT_EQ(box->m_nTipo, 7);
             showSection(box);
             auto *view = qobject_cast<CCameraMiscelaView *>(viewOf(box));
             ASSERT_NE(view, nullptr);
             ASSERT_NE(view->Page(0), nullptr);
             auto *flow = qobject_cast<QLineEdit *>(view->Page(0)->Control(1010));
             ASSERT_NE(flow, nullptr);
             type(flow, QStringLiteral("3000"));
             QTest::keyClick(flow, Qt::Key_Return);
             EXPECT_DOUBLE_EQ(static_cast<CCamereMiscela *>(box)->m_portata, 3000.0) << boxes().toStdString();
         },
         true, 6000},
        {"F3", [this] { price(); }, true, 6000},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const Seen lazy = opened(offer, true, change.apply);
        const Seen built = opened(offer, false, change.apply);
        EXPECT_EQ(lazy.viewWaited, change.viewWaits);
        expectSame(lazy, built);
        auto *coil = dynamic_cast<CBatteriaSect *>(membersOf(composite()).value(1));
        ASSERT_NE(coil, nullptr);
        EXPECT_EQ(coil->PORT, change.coilFlow);
        EXPECT_TRUE(lazy.shown.value(1).contains(QStringLiteral(" flow %1 ").arg(change.coilFlow)))
            << lazy.shown.join(QLatin1Char('\n')).toStdString();
    }
}

// "Brenvik M miscela" (template row 25) saved with its coils calculated,
// its composite's cell filter (a member row of its own) stored with the
// G4 prefilter (accessory 228, value 745 "Prefiltro G4"; a member row is
// made by its composite: Crea 1): opened again, the
// composite's view waits; shown, it has a tab a member, labelled with its
// kind, the first one chosen; the filter's grid shows the stored prefilter
// and the coil's page the 6,000 m3/h it was rated for, entering at the
// mixed air: 2,000 m3/h of outdoor air at -5 C with 4,000 of return air at
// 22 C, weighed by their dry air (density as 1 / absolute temperature):
// (2000 / 268.15 x -5 + 4000 / 295.15 x 22) / (2000 / 268.15 + 4000 / 295.15)
// = (-37.29 + 298.16) / 21.011 = 12.42 C.
TEST_F(LazyCompositePagesAppTest, TheCompositesViewShownLaterShowsTheStoredMembers)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(fromTemplate("Brenvik M miscela", "5"));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    m_boxes.clear();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const int filterRow = value(QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = %1 "
                                               "AND IDSezione = 10 AND Crea = 1").arg(unit().IDOfferRighe)).toInt();
    ASSERT_GT(filterRow, 0);
    run(QStringLiteral("DELETE FROM SEZIONE_ACCESSORI WHERE IDSezOfferta = %1 AND IDAccessorio = 228").arg(filterRow));
    run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (%1, %2, 228, 745)").arg(unit().IDOfferRighe).arg(filterRow));
    frame->document()->SetModifiedFlag(false);
    const int before = frame->m_sectionPagesBuilt;
    reopen(offer);
    CBaseSect *c = composite();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(viewOf(c), nullptr);
    const QList<CBaseSect *> members = membersOf(c);
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members.at(0)->GetValAccessorio(228), 745);
    EXPECT_EQ(members.at(0)->m_pPagina, nullptr);
    EXPECT_EQ(members.at(1)->m_pPagina, nullptr);
    // No page is built as the unit opens (the cooling coil's waits too).
    EXPECT_EQ(frame->m_sectionPagesBuilt - before, 0);

    showSection(c);
    auto *view = qobject_cast<CMultiSectionView *>(viewOf(c));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->viewStack()->currentWidget(), view);
    ASSERT_EQ(view->count(), 2);
    EXPECT_EQ(view->currentIndex(), 0);
    for (int t = 0; t < 2; ++t)
        EXPECT_EQ(view->tabText(t), CBaseSect::GetTypeName(members.at(t), 0)) << t;
    auto *filterPage = qobject_cast<CFiltriView *>(view->GetTabView(0));
    ASSERT_NE(filterPage, nullptr);
    const int row = filterPage->Grid()->Logic().FindRow(228);
    ASSERT_GE(row, 1);
    auto *combo = qobject_cast<QComboBox *>(filterPage->Grid()->ValueWidget(row));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Prefiltro G4"));
    auto *coilPage = pageOf<CBatteriaBaseView>(members.at(1));
    ASSERT_EQ(coilPage, view->GetTabView(1));
    EXPECT_EQ(coilPage->Edit(1468)->text(), QStringLiteral("6000"));
    EXPECT_NEAR(coilPage->Edit(1009)->text().toDouble(), 12.42, 0.05) << coilPage->Edit(1009)->text().toStdString();
    EXPECT_TRUE(members.at(1)->IsCalcolata());
}

// "Stampa tutte le macchine" of offer 2026-3 (its unit row 4, whose pages
// all wait, and the saved "Brenvik M miscela" unit of template row 25 moved
// into it as its second unit), once with the composites' views waiting and
// once with them built as each unit loads (the stand-ins of kinds 32 to 40
// taken away): the same printout; loading the second unit builds no page,
// where it built one (the composite's view), and loading 2026-3's unit
// again builds none.
TEST_F(LazyCompositePagesAppTest, PrintAllBuildsNoCompositesView)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    ASSERT_NO_FATAL_FAILURE(fromTemplate("Brenvik M miscela", "5"));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    m_boxes.clear();
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    run(QStringLiteral("UPDATE OFFERTE_RIGHE SET IDOffer = 4, POSMACCHINA = 2 WHERE IDOfferRighe = %1").arg(unit().IDOfferRighe));
    struct Printed {
        QString text;
        int built = 0;
    };
    const auto printAll = [this](bool viewsWait) {
        Printed p;
        if (!viewsWait)
            for (int type = 32; type <= 40; ++type)
                qv::UnregisterPageStandIn(type);
        frame->document()->SetModifiedFlag(false);
        frame->OnOpenOfferById(4);
        EXPECT_EQ(unit().IDOfferRighe, 4);
        EXPECT_EQ(unit().m_righeOfferta.size(), 2);
        const int before = frame->m_sectionPagesBuilt;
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
            qv::test::ReplacePrintedFiles printAgain;
            command(32831);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        p.built = frame->m_sectionPagesBuilt - before;
        p.text = qv::test::pdfText(written);
        p.text.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<date>"));
        qv::RegisterSectionPages();
        return p;
    };
    const Printed lazy = printAll(true);
    const Printed built = printAll(false);
    // With the composites' views built as the units load: that view alone
    // (the cooling coil's page waits either way).
    EXPECT_EQ(lazy.built, 0);
    EXPECT_EQ(built.built, 1);
    EXPECT_TRUE(lazy.text.contains(QStringLiteral("P60-2R-2C"))) << lazy.text.toStdString();
    expectSamePages(lazy.text, built.text);
}

} // namespace
