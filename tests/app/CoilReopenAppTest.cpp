// Coils opened again are the coils that were saved: a Brenvik M unit with a
// direct-expansion coil and one with a condensing coil, each calculated on
// its pages as a user does, priced, printed, saved and opened again from the
// archive, print the same coil page, show the same coil page (model, frame,
// refrigerant flow, the outlet asked, rows), the same bar and price; the
// sample's offer 2026-3 priced and saved without pressing Calcolo comes back
// with the model and the S/T ratio and area its coil had.

#include "OfferRoundTripFixture.h"

#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>

namespace {

// What a coil page shows: every label, field and list of the page by its
// control id.
template <class Page> QMap<QString, QString> pageTexts(Page *page)
{
    QMap<QString, QString> texts;
    for (QLabel *l : page->template findChildren<QLabel *>())
        if (!l->objectName().isEmpty())
            texts.insert(l->objectName(), l->text());
    for (QLineEdit *e : page->template findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty())
            texts.insert(e->objectName(), e->text());
    for (QComboBox *c : page->template findChildren<QComboBox *>())
        if (!c->objectName().isEmpty())
            texts.insert(c->objectName(), c->currentText());
    return texts;
}

// The printed block of a section: its heading line (its number, then its
// title) to the blank line that ends it.
QStringList printedBlock(const QString &printout, const QString &title)
{
    const QRegularExpression heading(QStringLiteral("^\\s+\\d+\\s{2,}") + QRegularExpression::escape(title) +
                                     QStringLiteral("\\s*$"));
    QStringList block;
    for (const QString &line : printout.split(QLatin1Char('\n'))) {
        if (block.isEmpty() && !heading.match(line).hasMatch())
            continue;
        if (!block.isEmpty() && line.trimmed().isEmpty())
            break;
        block << line;
    }
    return block;
}

// The printed blocks of every coil of the unit (the sections whose title
// starts "Batteria"), one after the other.
QStringList printedCoils(const QString &printout)
{
    const QRegularExpression heading(QStringLiteral("^\\s+\\d+\\s{2,}Batteria"));
    QStringList blocks;
    bool inside = false;
    for (const QString &line : printout.split(QLatin1Char('\n'))) {
        if (!inside && heading.match(line).hasMatch())
            inside = true;
        else if (inside && line.trimmed().isEmpty())
            inside = false;
        if (inside)
            blocks << line;
    }
    return blocks;
}

// One unit of the table: the template, the coil's kind and page, the design
// the user types on it.
struct RefrigerantUnit {
    const char *name;
    const char *templ;
    int sectionType;
    int fluid;           // the fluid list's entry
    const char *fluidIn; // evaporating / steam temperature
    const char *second;  // condensing temperature / pressure
    const char *airIn, *humidityIn;
    const char *outletAsked;
    const char *heading; // the printed section's title
    bool automatic = false; // the automatic selection (the geometries tried in turn)
};

class CoilReopenAppTest : public qv::test::OfferRoundTripTest {
protected:
    void calculateFans()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
                showSection(fan);
                auto *fanPage = pageOf<CVentilView>(fan);
                ASSERT_NE(fanPage, nullptr);
                fanPage->ComputeButton()->click();
                ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
                ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
            }
    }
    // The water coils of the unit calculated on their pages.
    void calculateWaterCoils()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                showSection(s);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            }
    }
    // The refrigerant coil's page with the design typed and Calcolo pressed.
    template <class Sect, class Page> void calculateRefrigerantCoil(const RefrigerantUnit &t)
    {
        auto *coil = section<Sect>();
        ASSERT_NE(coil, nullptr);
        showSection(coil);
        Page *page = pageOf<Page>(coil);
        ASSERT_NE(page, nullptr);
        qv::test::chooseData(page->Combo(1044), t.fluid);
        type(page->Edit(1012), QLatin1String(t.fluidIn));
        type(page->Edit(1013), QLatin1String(t.second));
        type(page->Edit(1009), QLatin1String(t.airIn));
        page->Combo(1031)->setCurrentIndex(0);
        emit page->Combo(1031)->activated(0);
        type(page->Edit(1011), QLatin1String(t.humidityIn));
        qv::test::chooseData(page->Combo(1029), 2);   // the outlet air asked
        type(page->Edit(1010), QLatin1String(t.outletAsked));
        if (t.automatic)
            qv::test::chooseData(page->Combo(1047), 1);
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        ASSERT_GT(coil->Ranghi, 0);
    }

    // What the user sees of the unit's coil Sect on its page Page: the page,
    // its printed block (under the heading given) and those of every coil, the
    // bar, F3's price and messages.
    struct Seen {
        QMap<QString, QString> page;
        QStringList printed;
        QStringList coils;
        QStringList bar;
        Currency price;
        QStringList priceMessages;
        QString printout;
    };
    template <class Sect, class Page> Seen look(const QString &heading)
    {
        Seen seen;
        auto *coil = section<Sect>();
        if (!coil)
            return seen;
        showSection(coil);
        if (Page *page = pageOf<Page>(coil))
            seen.page = pageTexts(page);
        seen.bar = bar();
        seen.printout = print();
        seen.printed = printedBlock(seen.printout, heading);
        seen.coils = printedCoils(seen.printout);
        m_boxes.clear();
        price();
        seen.price = unit().m_price;
        seen.priceMessages = m_boxes.texts();
        return seen;
    }
    // Saves the unit, looks at it, opens the offer again and looks again.
    template <class Sect, class Page> std::pair<Seen, Seen> saveAndReopen(const QString &heading)
    {
        save();
        const int offer = unit().IDOffer;
        EXPECT_GT(offer, 0) << boxes().toStdString();
        Seen saved = look<Sect, Page>(heading);
        reopen(offer);
        EXPECT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        // Opening marks nothing modified.
        m_openedModified = m_app->document()->IsModified();
        Seen reopened = look<Sect, Page>(heading);
        return {saved, reopened};
    }
    static void expectSameCoil(const Seen &reopened, const Seen &saved)
    {
        ASSERT_FALSE(saved.printed.isEmpty()) << saved.printout.toStdString();
        EXPECT_EQ(reopened.printed.join(QLatin1Char('\n')).toStdString(), saved.printed.join(QLatin1Char('\n')).toStdString());
        // The unit's other coils too.
        EXPECT_EQ(reopened.coils.join(QLatin1Char('\n')).toStdString(), saved.coils.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(saved.page.isEmpty());
        for (auto i = saved.page.cbegin(); i != saved.page.cend(); ++i)
            EXPECT_EQ(reopened.page.value(i.key()), i.value()) << i.key().toStdString();
        EXPECT_EQ(reopened.price, saved.price);
        EXPECT_EQ(reopened.priceMessages.join(QLatin1Char('|')).toStdString(),
                  saved.priceMessages.join(QLatin1Char('|')).toStdString());
    }
    bool m_openedModified = false;
};

class RefrigerantCoilReopenTest : public CoilReopenAppTest, public ::testing::WithParamInterface<RefrigerantUnit> {
};

// The unit calculated on its pages as a user does (the coils and the fan),
// priced, saved and printed, opened again and printed again.
TEST_P(RefrigerantCoilReopenTest, TheCoilComesBackAsItWasSaved)
{
    const RefrigerantUnit &t = GetParam();
    startProgram();
    openTemplate(QLatin1String(t.templ));
    if (HasFatalFailure())
        return;
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == t.sectionType)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr) << t.templ;
    if (t.sectionType == 1)
        ASSERT_NO_FATAL_FAILURE((calculateRefrigerantCoil<CBatteriaEvapSect, CBatteriaEvapView>(t)));
    else
        ASSERT_NO_FATAL_FAILURE((calculateRefrigerantCoil<CBatteriaCondSect, CBatteriaCondView>(t)));
    ASSERT_NO_FATAL_FAILURE(calculateWaterCoils());
    ASSERT_NO_FATAL_FAILURE(calculateFans());
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();

    const QString heading = QLatin1String(t.heading);
    const auto [saved, reopened] = t.sectionType == 1
                                       ? saveAndReopen<CBatteriaEvapSect, CBatteriaEvapView>(heading)
                                       : saveAndReopen<CBatteriaCondSect, CBatteriaCondView>(heading);
    EXPECT_FALSE(m_openedModified);
    expectSameCoil(reopened, saved);
    // Every coil of the unit is among the printed coils.
    int coils = 0;
    for (CBaseSect *s : unit().Sezioni())
        coils += s->m_nTipo >= 1 && s->m_nTipo <= 4 ? 1 : 0;
    EXPECT_EQ(saved.coils.filter(QRegularExpression(QStringLiteral("^\\s+\\d+\\s{2,}Batteria"))).size(), coils);
    // What the user reads of the coil.
    const QString kg = saved.page.value(QStringLiteral("c1108"));
    EXPECT_FALSE(kg.isEmpty());
    EXPECT_NE(kg, QStringLiteral("0.00"));
    EXPECT_FALSE(saved.page.value(QStringLiteral("c1046")).isEmpty());   // the model
    EXPECT_EQ(saved.page.value(QStringLiteral("c1010")), QLatin1String(t.outletAsked));
    EXPECT_EQ(reopened.page.value(QStringLiteral("c1010")), QLatin1String(t.outletAsked));
    const QStringList frame = saved.printed.filter(QStringLiteral("Telaio"));
    ASSERT_EQ(frame.size(), 1) << saved.printed.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(frame.first().contains(QStringLiteral("- -"))) << frame.first().toStdString();
    // The coil's rows and refrigerant flow on the section, as stored.
    coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == t.sectionType)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_EQ(reopened.printed.filter(QStringLiteral("Ranghi")), saved.printed.filter(QStringLiteral("Ranghi")));
    // The bar but its weight (the casing's, computed by the unit).
    ASSERT_EQ(reopened.bar.size(), saved.bar.size());
    for (qsizetype i = 0; i < saved.bar.size(); ++i)
        if (!saved.bar[i].endsWith(QStringLiteral(" kg")))
            EXPECT_EQ(reopened.bar[i], saved.bar[i]) << i;
}

// A row written before the coil's refrigerant flow and the value asked were
// stored: opened, the coil is rated again with its stored rows (not a new
// selection for the outlet it stored), stays calculated and prints as saved,
// its flow the rating's.
TEST_P(RefrigerantCoilReopenTest, AnEarlierRowIsRatedWithItsStoredRows)
{
    const RefrigerantUnit &t = GetParam();
    startProgram();
    openTemplate(QLatin1String(t.templ));
    if (HasFatalFailure())
        return;
    if (t.sectionType == 1)
        ASSERT_NO_FATAL_FAILURE((calculateRefrigerantCoil<CBatteriaEvapSect, CBatteriaEvapView>(t)));
    else
        ASSERT_NO_FATAL_FAILURE((calculateRefrigerantCoil<CBatteriaCondSect, CBatteriaCondView>(t)));
    ASSERT_NO_FATAL_FAILURE(calculateWaterCoils());
    ASSERT_NO_FATAL_FAILURE(calculateFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QString heading = QLatin1String(t.heading);
    const QStringList printed = printedBlock(print(), heading);
    ASSERT_FALSE(printed.isEmpty());
    qint16 rows = 0;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == t.sectionType)
            rows = static_cast<CBatteriaSect *>(s)->Ranghi;
    const QString table = t.sectionType == 1 ? QStringLiteral("SEZIONE_BATTERIEEVAP") : QStringLiteral("SEZIONE_BATTERIECOND");
    // Its outlet a little beyond what its rows reach (the result kept to two
    // decimals, the air of a unit rated since): asked for that outlet, a
    // new selection would take another row.
    run(QStringLiteral("UPDATE %1 SET PORTATALIQKG = NULL, VALORESELEZIONE = NULL, Tgout = Tgout %2 0.4")
            .arg(table, t.sectionType == 1 ? QStringLiteral("-") : QStringLiteral("+")));

    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == t.sectionType)
            coil = static_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    EXPECT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, rows);
    EXPECT_GT(coil->PORTATALIQKG, 0.0);
    // The outlet is the one the row holds.
    EXPECT_DOUBLE_EQ(coil->Tgout, value(QStringLiteral("SELECT Tgout FROM %1").arg(table)).toDouble());
    // The same coil printed; its flow (kg/h) is the rating's, the rows'
    // rating of the same air, within a tenth of a percent of the flow saved;
    // its outlet the row's.
    const QRegularExpression flowLine(QStringLiteral("^\\s+Portata (fluido|refrigerante) \\[kg/h\\]\\s+([0-9.]+)$"));
    QStringList again = printedBlock(print(), heading), before = printed;
    double flows[2] = {0, 0};
    for (auto [lines, flow] : {std::pair{&again, &flows[0]}, std::pair{&before, &flows[1]}})
        for (QString &line : *lines) {
            if (const auto m = flowLine.match(line); m.hasMatch()) {
                *flow = m.captured(2).toDouble();
                line = QStringLiteral("<flow>");
            }
            if (line.contains(QStringLiteral("Aria in uscita")))
                line = QStringLiteral("<outlet>");
        }
    EXPECT_GT(flows[1], 0.0);
    EXPECT_NEAR(flows[0], flows[1], flows[1] * 0.001);
    EXPECT_EQ(again.join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    BrenvikM, RefrigerantCoilReopenTest,
    ::testing::Values(
        // R410A at 5 °C, 45 °C condensing, air 28 °C / 50 % to 14 °C.
        RefrigerantUnit{"DirectExpansion", "Brenvik M espansione diretta", 1, 16, "5", "45", "28", "50", "14",
                        "Batteria ad espansione diretta"},
        // Steam at 120 °C, outdoor air -5 °C / 80 % to 25 °C.
        RefrigerantUnit{"Condensing", "Brenvik M vapore", 2, 9, "120", "0", "-5", "80", "25", "Batteria di condensazione"},
        // The same chosen by the automatic selection among its geometries.
        RefrigerantUnit{"CondensingChosenAutomatically", "Brenvik M vapore", 2, 9, "120", "0", "-5", "80", "25",
                        "Batteria di condensazione", true}),
    [](const ::testing::TestParamInfo<RefrigerantUnit> &info) { return std::string(info.param.name); });

// The sample's offer 2026-3 opened, priced (F3) and saved as it came, without
// Calcolo on its coil page: opened again, the coil has the model its row
// held and the S/T ratio and area of its rating, on the page and printed.
TEST_F(CoilReopenAppTest, SampleOffer2026Dash3SavedWithoutCalcoloKeepsItsCoil)
{
    startProgram();
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    EXPECT_FALSE(m_app->document()->IsModified());
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("2R-12C 950x690 2.5"));
    // The row holds no S/T ratio nor area: the rating gives them.
    EXPECT_GT(coil->RappST, 0.0);
    EXPECT_GT(coil->Superficie, 0.0);
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    const QMap<QString, QString> opened = pageTexts(page);
    EXPECT_EQ(opened.value(QStringLiteral("c1046")), QStringLiteral("2R-12C 950x690 2.5"));
    EXPECT_NE(opened.value(QStringLiteral("c1069")), QStringLiteral("0.00"));
    EXPECT_NE(opened.value(QStringLiteral("c1070")), QStringLiteral("0.0"));

    m_boxes.clear();
    price();
    m_app->document()->SetModifiedFlag(true);
    const auto [saved, reopened] = saveAndReopen<CBatteriaSect, CBatteriaBaseView>(QStringLiteral("Batteria ad acqua calda"));
    EXPECT_FALSE(m_openedModified);
    EXPECT_EQ(value(QStringLiteral("SELECT DescrizioneBatteria FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = %1")
                        .arg(unit().GetSezione(4)->m_nIdSezOfferta))
                  .toString(),
              QStringLiteral("2R-12C 950x690 2.5"));
    expectSameCoil(reopened, saved);
    EXPECT_EQ(saved.page, opened);
    EXPECT_EQ(reopened.page.value(QStringLiteral("c1046")), QStringLiteral("2R-12C 950x690 2.5"));
    EXPECT_EQ(reopened.page.value(QStringLiteral("c1069")), opened.value(QStringLiteral("c1069")));
    EXPECT_EQ(reopened.page.value(QStringLiteral("c1070")), opened.value(QStringLiteral("c1070")));
    EXPECT_EQ(reopened.printed.filter(QStringLiteral("Modello")), saved.printed.filter(QStringLiteral("Modello")));
    EXPECT_EQ(reopened.bar, saved.bar);
    expectSamePages(reopened.printout, saved.printout);
}

} // namespace
