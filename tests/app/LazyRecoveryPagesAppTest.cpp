// A unit opened from the archive builds the pages of its plate exchanger and
// of its wheel only when they are first shown: the opened unit's bar, F3's
// sheet and price, printout and saved rows are those of the same unit
// opened with every page built at load; an air flow changed before the page
// is built gives the unit of a built page; the page built late shows the
// stored exchanger.

#include "OfferRoundTripFixture.h"

#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <tuple>

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using qv::test::OfferRoundTripTest;

class LazyRecoveryPagesAppTest : public OfferRoundTripTest {
protected:
    QStringList bar() const { return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)}; }
    // The recovery sections' figures, one line a section: what the bar, the
    // price, the printout and the fans take of them.
    QStringList recoveries()
    {
        QStringList lines;
        for (CBaseSect *s : unit().Sezioni()) {
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                lines << QStringLiteral("plate %1 pos %2 maker %3 calc %4 flows %5/%6 air %7/%8 %9/%10 drops %11/%12 "
                                        "power %13 eff %14 out %15/%16 summer %17 print %18 modified %19")
                             .arg(p->result.model)
                             .arg(p->POS)
                             .arg(p->MARCA)
                             .arg(p->m_bCalcolata)
                             .arg(p->PORTESTERNA)
                             .arg(p->PORTESPULSA)
                             .arg(p->TEMPESTERNA)
                             .arg(p->URELESTERNA)
                             .arg(p->TEMPESPULSA)
                             .arg(p->URELESPULSA)
                             .arg(p->result.supplyPressureDrop)
                             .arg(p->result.exhaustPressureDrop)
                             .arg(p->result.power)
                             .arg(p->result.efficiency[1])
                             .arg(p->result.supplyOutTemp)
                             .arg(p->result.exhaustOutTemp)
                             .arg(p->result2.supplyOutTemp)
                             .arg(p->STAMPAVERIFICA)
                             .arg(p->IsModified());
            if (auto *w = dynamic_cast<CRecupRotativoSect *>(s))
                lines << QStringLiteral("wheel %1 pos %2 maker %3 calc %4 flows %5/%6 air %7/%8 %9/%10 drops %11/%12 "
                                        "power %13 eff %14 out %15/%16 rotor %17 variator %18 modified %19")
                             .arg(w->modelText)
                             .arg(w->POSIZIONE)
                             .arg(w->MARCA)
                             .arg(w->m_bCalcolata)
                             .arg(w->PORTESTERNA)
                             .arg(w->PORTESPULSA)
                             .arg(w->TEMPESTERNA)
                             .arg(w->URESTERNA)
                             .arg(w->TEMPESPULSA)
                             .arg(w->URESPULSA)
                             .arg(w->DPESTERNA)
                             .arg(w->DPESPULSA)
                             .arg(w->POTENZA)
                             .arg(w->RENDIMENTO)
                             .arg(w->supplyOutTemp)
                             .arg(w->exhaustOutTemp)
                             .arg(w->rotorValue)
                             .arg(w->VARIATORE)
                             .arg(w->IsModified());
        }
        return lines;
    }
    // The unit's stored sections, their accessories (the dampers' among
    // them), fans and recovery rows, one line a row in the sections' order,
    // without the rows' own keys (nor the keys of their section, unit and
    // offer).
    QStringList savedRows()
    {
        QStringList rows;
        const QString join = QStringLiteral(" FROM offerta_sezioni s INNER JOIN %1 t ON t.IDSezOfferta = s.IDSezOfferta "
                                            "WHERE s.IDOfferRighe = ? ORDER BY s.Posizione, s.IDSezione%2");
        const QList<std::pair<QString, QString>> tables = {
            {QStringLiteral("offerta_sezioni"), QString()},
            {QStringLiteral("SEZIONE_ACCESSORI"), QStringLiteral(", t.IDAccessorio")},
            {QStringLiteral("SEZIONE_VENTILATORI"), QString()},
            {QStringLiteral("SEZIONE_RECUP_STATICO"), QString()},
            {QStringLiteral("SEZIONE_RECUP_ROTATIVO"), QString()}};
        for (const auto &[table, order] : tables) {
            QSqlQuery q(offers());
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT s.Posizione, t.*") + join.arg(table, order)));
            q.addBindValue(unit().IDOfferRighe);
            EXPECT_TRUE(q.exec()) << table.toStdString();
            while (q.next()) {
                QStringList fields{table};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    if (const QString f = r.fieldName(i).toUpper();
                        f != QLatin1String("ID") && !f.startsWith(QLatin1String("IDSEZ")) && !f.startsWith(QLatin1String("IDOFFER"))
                        && !f.startsWith(QLatin1String("IDRECUP")))
                        fields << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    bool recoveryPageBuilt()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (const int t = unit().GetSezione(i)->m_nTipo; (t == 22 || t == 23) && frame->m_sectionViews.value(i))
                return true;
        return false;
    }
    struct Opened {
        QStringList bar, recoveries, rows;
        QString sheet, printout;
        Currency price;
        bool pageBuilt = false;
    };
    // The offer opened with the recovery pages waiting, or built as the
    // unit loads (their stand-ins unregistered meanwhile); `change` runs
    // before F3, "Stampa..." and "Salva".
    void open(int offer, bool pagesWait, Opened &o, const std::function<void()> &change = {})
    {
        m_boxes.clear();
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        if (!pagesWait)
            for (int type : {22, 23})
                qv::UnregisterPageStandIn(type);
        reopen(offer);
        qv::RegisterSectionPages();
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        if (change)
            change();
        o.pageBuilt = recoveryPageBuilt();
        o.bar = bar();
        o.recoveries = recoveries();
        price();
        o.sheet = sheetText;
        o.price = unit().m_price;
        o.printout = print();
        m_boxes.clear();
        save();
        o.rows = savedRows();
    }
    // "Apri template" (Brenvik M at the flow and size key given), the
    // recovery calculated on its page (a wheel with the RECUPERATOR
    // program), the outdoor damper given a manual control (accessory 157,
    // value 405) on the damper tab, saved: its offer.
    int savedTemplate(const char *name, const char *flow, const char *sizeKey, int kind)
    {
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(name), QString::fromLatin1(flow), QString::fromLatin1(sizeKey),
                                       &seen);
        m_boxes.clear();
        command(32866);
        EXPECT_TRUE(seen);
        CBaseSect *s = sectionOf<CBaseSect>(kind);
        if (!s)
            return -1;
        showSection(s);
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(s->m_pPagina));
        if (!tabs)
            return -1;
        if (auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0))) {
            QComboBox *maker = wheel->MakerCombo();
            const int item = maker->findData(int(CRecupRotativoSect::RECUPERATOR));
            maker->setCurrentIndex(item);
            emit maker->activated(item);
        } else if (auto *plate = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0))) {
            plate->CalcButton()->click();
        }
        EXPECT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        CSectionGrid *outdoor = tabs->DamperTab()->Grid(kind == 23 ? 3 : 1);
        const int row = outdoor->Logic().FindRow(157);
        auto *combo = row >= 1 ? qobject_cast<QComboBox *>(outdoor->ValueWidget(row)) : nullptr;
        if (!combo || combo->findData(405) < 0)
            return -1;
        combo->setCurrentIndex(combo->findData(405));
        emit combo->activated(combo->currentIndex());
        price();
        m_boxes.clear();
        save();
        return unit().IDOffer;
    }
    static std::string lines(const QStringList &l) { return l.join(QLatin1Char('\n')).toStdString(); }
    void expectSame(const Opened &lazy, const Opened &built)
    {
        EXPECT_FALSE(lazy.pageBuilt);
        EXPECT_TRUE(built.pageBuilt);
        EXPECT_EQ(lines(lazy.bar), lines(built.bar));
        EXPECT_EQ(lines(lazy.recoveries), lines(built.recoveries));
        EXPECT_EQ(lazy.sheet, built.sheet);
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.printout, built.printout);
        EXPECT_EQ(lines(lazy.rows), lines(built.rows));
    }
};

// Offer 2026-45 (unit row 25, Brenvik Duo size 3, 3,000 m³/h): supply filter,
// fan, plenum, coil, the wheel SRS-0850-D19 at the return start, the wheel's
// three dampers, extract filter and fan. Offer 2026-47 (row 27, Korvin size
// 3, 3,000 m³/h): supply filter, the plate GS-0780-0700 with its three
// dampers, coil, supply fan, extract filter and fan. The Brenvik M
// templates with a plate and with a wheel, each calculated on its page and
// its outdoor damper given a manual control, saved. Each opened with its
// recovery page waiting and with it built as the unit loads: the same unit
// (the damper's choice among its saved rows).
TEST_F(LazyRecoveryPagesAppTest, TheRecoveryPagesWaitAndTheUnitIsTheSameAsWithThePagesBuiltAtLoad)
{
    startWithLibraries();
    struct Case {
        int offer, kind;
    };
    QList<Case> cases{{25, 23}, {27, 22}};
    // The stacked Brenvik M templates: supply and extract with a plate
    // (12,000 m³/h, size key 7) and with a wheel (6,000 m³/h, key 6).
    for (const auto &[name, flow, key, kind] : {std::tuple{"Brenvik M mandata e ripresa", "12000", "7", 22},
                                                 std::tuple{"Brenvik M recupero rotativo", "6000", "6", 23}}) {
        const int offer = savedTemplate(name, flow, key, kind);
        ASSERT_GT(offer, 0) << name << " " << boxes().toStdString();
        cases << Case{offer, kind};
    }
    for (const Case &c : std::as_const(cases)) {
        SCOPED_TRACE(c.offer);
        Opened built, lazy;
        ASSERT_NO_FATAL_FAILURE(open(c.offer, false, built));
        ASSERT_TRUE(types().contains(c.kind));
        ASSERT_NO_FATAL_FAILURE(open(c.offer, true, lazy));
        ASSERT_EQ(lazy.recoveries.size(), 1);
        EXPECT_TRUE(lazy.recoveries.at(0).contains(QStringLiteral("calc 1"))) << lines(lazy.recoveries);
        expectSame(lazy, built);
        if (c.offer > 28)
            EXPECT_TRUE(lazy.rows.filter(QStringLiteral("IDAccessorio=157 IDValAccessorio=405")).size() == 1) << lines(lazy.rows);
    }
}

// 2026-45's and 2026-47's units with their flow changed in "Selezione
// grandezza" to 3,400 m³/h before the recovery page is built: the exchanger
// is rated again on the new flow as the page rates it (the outdoor stream
// 3,400 m³/h, the exhaust the unit's return flow, still 3,000 m³/h), and
// the unit is the one the built page gives, the page still waiting.
TEST_F(LazyRecoveryPagesAppTest, AnAirFlowChangedBeforeTheRecoveryPageIsBuiltGivesTheUnitOfABuiltPage)
{
    startWithLibraries();
    struct Case {
        int offer, series;
    };
    for (const Case &c : {Case{25, 8}, Case{27, 10}}) {
        SCOPED_TRACE(c.offer);
        const auto changeFlow = [this, &c] {
            bool closed = false;
            answerSizeWizard(qv::test::WizardAnswer().series(c.series).flow(QStringLiteral("3400")).accepted(&closed));
            frame->OnSelectSize();
            EXPECT_TRUE(closed);
            EXPECT_EQ(unit().Portata, 3400) << boxes().toStdString();
        };
        Opened built, lazy;
        ASSERT_NO_FATAL_FAILURE(open(c.offer, false, built, changeFlow));
        ASSERT_NO_FATAL_FAILURE(open(c.offer, true, lazy, changeFlow));
        ASSERT_EQ(lazy.recoveries.size(), 1);
        EXPECT_TRUE(lazy.recoveries.at(0).contains(QStringLiteral("flows 3400/3000"))) << lines(lazy.recoveries);
        EXPECT_FALSE(lazy.pageBuilt);
        EXPECT_EQ(lines(lazy.bar), lines(built.bar));
        EXPECT_EQ(lines(lazy.recoveries), lines(built.recoveries));
        EXPECT_EQ(lazy.price, built.price) << lazy.sheet.toStdString();
        expectSamePages(lazy.printout, built.printout);
        EXPECT_EQ(lines(lazy.rows), lines(built.rows));
    }
}

// The page built after the unit opened shows the stored exchanger and
// offers "Calcolo" (a page built late, without the unit's refresh, left
// its button off and took no new limits). The
// wheel of 2026-45 is stored with outdoor air -5 °C, extract 22 °C, supply
// outlet 12.99 °C and efficiency 66.62 %: (12.99 + 5) / (22 + 5) = 0.6663,
// the stored figure to its last digit; its row is the one candidate
// checked. The plate of 2026-47 is rated again on the same air as it opens
// (stored: supply outlet 11.99 °C, exhaust outlet 8.48 °C): the same
// outlets, and the efficiency of the supply's temperature rise over the
// two streams' difference, (11.99 + 5) / (22 + 5) = 62.93 %, its result row
// checked.
TEST_F(LazyRecoveryPagesAppTest, ARecoveryPageBuiltLaterShowsTheStoredExchanger)
{
    startWithLibraries();
    reopen(25);
    ASSERT_EQ(unit().IDOffer, 25) << boxes().toStdString();
    EXPECT_FALSE(recoveryPageBuilt());
    QStringList before = recoveries();
    const QStringList barBefore = bar();
    auto *wheel = sectionOf<CRecupRotativoSect>(23);
    ASSERT_NE(wheel, nullptr);
    auto *wheelPage = pageOf<CRecupRotativoView>(wheel);
    ASSERT_NE(wheelPage, nullptr);
    // Shown, the page changes nothing of the unit.
    EXPECT_EQ(lines(recoveries()), lines(before));
    EXPECT_EQ(bar(), barBefore);
    // "Calcolo" is offered, as on a page built with the unit.
    EXPECT_TRUE(wheelPage->CalcButton()->isEnabled());
    EXPECT_EQ(wheelPage->Edit(1011)->text(), QStringLiteral("-5"));
    EXPECT_EQ(wheelPage->Edit(1012)->text(), QStringLiteral("22"));
    EXPECT_EQ(wheelPage->Label(1806)->text(), QStringLiteral("12.99"));
    EXPECT_EQ(wheelPage->Label(1022)->text().isEmpty(), false);
    bool checked = false;
    for (int r = 1; r <= wheelPage->Results()->rowCount(); ++r)
        if (wheelPage->IsRowChecked(r)) {
            checked = true;
            EXPECT_EQ(wheelPage->CellText(r, CRecupRotativoView::ColModel), QStringLiteral("SRS-0850-D19"));
            EXPECT_EQ(wheelPage->CellText(r, CRecupRotativoView::ColEfficiency), QStringLiteral("66.62"));
        }
    EXPECT_TRUE(checked) << wheelPage->Results()->rowCount();
    EXPECT_FALSE(frame->document()->IsModified());

    reopen(27);
    ASSERT_EQ(unit().IDOffer, 27) << boxes().toStdString();
    EXPECT_FALSE(recoveryPageBuilt());
    before = recoveries();
    auto *plate = sectionOf<CRecupStaticoSect>(22);
    ASSERT_NE(plate, nullptr);
    auto *platePage = pageOf<CRecupStaticoView>(plate);
    ASSERT_NE(platePage, nullptr);
    EXPECT_EQ(lines(recoveries()), lines(before));
    EXPECT_TRUE(platePage->CalcButton()->isEnabled());
    EXPECT_EQ(platePage->Edit(1011)->text(), QStringLiteral("-5"));
    EXPECT_EQ(platePage->Edit(1012)->text(), QStringLiteral("22"));
    ASSERT_EQ(platePage->Results()->rowCount(), 1);
    EXPECT_TRUE(platePage->IsRowChecked(1));
    EXPECT_EQ(platePage->CellText(1, CRecupStaticoView::ColModel), QStringLiteral("REC"));
    EXPECT_EQ(platePage->CellText(1, CRecupStaticoView::ColEfficiency), QStringLiteral("62.93"));
    EXPECT_EQ(platePage->CellText(1, CRecupStaticoView::ColSupplyOut), QStringLiteral("11.99"));
    EXPECT_EQ(platePage->CellText(1, CRecupStaticoView::ColExhaustOut), QStringLiteral("8.48"));
    EXPECT_FALSE(frame->document()->IsModified());
}

} // namespace
