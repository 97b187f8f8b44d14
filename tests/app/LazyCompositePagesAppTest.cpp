// A unit opened from the archive builds a composite section's view (a page
// per member) only when it is first shown: the opened unit's bar, F3 price,
// printout and saved rows are those of the same unit opened with every page
// built as it loads, and so are they after an air-flow change made before
// the view was built; the view built late shows the stored members.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "offer/SectionRoles.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QSqlQuery>
#include <QSqlRecord>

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
    // F3, "Stampa..." and "Salva"; then the composite's view shown.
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
        m_boxes.clear();
        save();
        r.rows = savedRows();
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
// their cooling coil's page does not wait yet.
TEST_F(LazyCompositePagesAppTest, ACompositesViewWaitsUntilShownAndTheUnitIsTheSameAsWithEveryPageBuilt)
{
    const struct Case {
        const char *name;
        std::function<void(LazyCompositePagesAppTest &)> make;
        QList<int> kinds;
        bool waits;
        int builtAtOpen; // pages built as the unit opens with the pages waiting
        bool priced;     // opened again; false: a member the composite's view cannot calculate
    } cases[] = {
        // The cooling coil's page is built.
        {"Brenvik M miscela", [](LazyCompositePagesAppTest &t) { t.fromTemplate("Brenvik M miscela", "5"); },
         {7, 37, 3, 21, 24}, true, 1, true},
        {"32", [](LazyCompositePagesAppTest &t) { t.newUnitWith({32}); }, {32}, true, 0, true},
        {"33", [](LazyCompositePagesAppTest &t) { t.newUnitWith({33}); }, {33}, true, 0, true},
        {"35", [](LazyCompositePagesAppTest &t) { t.newUnitWith({35}); }, {35}, true, 0, true},
        {"36", [](LazyCompositePagesAppTest &t) { t.newUnitWith({36}); }, {36}, true, 0, true},
        {"38", [](LazyCompositePagesAppTest &t) { t.newUnitWith({38}); }, {38}, true, 0, true},
        {"39", [](LazyCompositePagesAppTest &t) { t.newUnitWith({39}); }, {39}, true, 0, false},
        {"34", [](LazyCompositePagesAppTest &t) { t.newUnitWith({34}); }, {34}, false, 1, true},
        {"40", [](LazyCompositePagesAppTest &t) { t.newUnitWith({40}); }, {40}, false, 1, true},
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

} // namespace

