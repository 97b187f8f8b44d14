// The wizard of a series whose units take their sections from templates
// (Brenvik M): its "Apri template" goes on into the template selection for
// the size just chosen, and the construction and technical compartment
// chosen in the wizard stay with the unit the template gives.

#include "TemplateUnitFixture.h"
#include "PriceDetailPdf.h"

#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "offer/CasingPrice.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

class WizardTemplateAppTest : public qv::test::TemplateUnitTest {
protected:
    struct Seen {
        bool templateButton = false;   // the wizard showed "Apri template"
        bool dialog = false;           // the template selection came
        int series = -1;               // what it showed: series, supply flow, ticked size key
        QString flow;
        QString sizeKey;
        int wizardSize = -1;           // the size the wizard chose
    };
    // "Start...", Brenvik M, 6,000 m3/h at 2.8 m/s, the second size, the
    // construction and compartment given, "Apri template"; in the template
    // selection only the template is picked, then OK.
    Seen newUnitThroughTemplate(int costruzione, int vano, const QString &name)
    {
        Seen seen;
        qv::test::whenModal<CDlgSelectTemplate>([&seen, name](CDlgSelectTemplate *d) {
            seen.dialog = true;
            seen.series = qobject_cast<CDAOCombo *>(d->control(1022))->GetCurSelData();
            seen.flow = qobject_cast<QLineEdit *>(d->control(1009))->text();
            const int row = d->chosenSizeRow();
            if (row >= 0 && d->sizeGrid()->item(row, 6))
                seen.sizeKey = d->sizeGrid()->item(row, 6)->text();
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
        qv::test::answerSizeWizard(
            qv::test::WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(2).beforeOk(
                [&seen, costruzione, vano](CSelAHUDlgSheet *w) {
                    qv::test::chooseData(w->page1()->controlAs<QComboBox>(1022), costruzione);
                    qv::test::chooseData(w->page1()->controlAs<QComboBox>(1024), vano);
                    seen.templateButton = w->templateButton()->isVisible();
                    seen.wizardSize = w->page1()->sizeId();
                    if (seen.templateButton)
                        w->templateButton()->click();
                }));
        command(33870);
        QCoreApplication::processEvents();
        return seen;
    }
    // The program with the coil library, its window shown.
    void startShown()
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    double weightShown() { return frame->infoBar()->text(1162).section(QLatin1Char(' '), 0, 0).toDouble(); }
};

TEST_F(WizardTemplateAppTest, ApriTemplateOfTheWizardOpensOnTheChosenSizeAndGivesItsSections)
{
    startShown();
    const Seen seen = newUnitThroughTemplate(0, 0, QStringLiteral("Brenvik M mandata"));
    ASSERT_TRUE(seen.templateButton);
    ASSERT_TRUE(seen.dialog);
    // The dialog opened on what the wizard chose.
    EXPECT_EQ(seen.series, 1);
    EXPECT_EQ(seen.flow, QStringLiteral("6000"));
    EXPECT_FALSE(seen.sizeKey.isEmpty());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().SERIEMAC, 1);
    EXPECT_EQ(unit().IDMacchina, seen.sizeKey.toInt());
    EXPECT_GT(unit().GetNumSezioni(), 0);
    EXPECT_EQ(unit().m_idTemplate, 19);
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds.append(s->GetTipo());
    EXPECT_EQ(kinds, (QList<int>{6, 10, 11, 3, 4, 21, 24}));
}

// The wizard's plain OK for the series leaves a unit without sections, and
// the status bar says where they come from; a series with its own sections
// (Pradel) shows no "Apri template".
TEST_F(WizardTemplateAppTest, PlainOkSaysWhereTheSectionsComeFrom)
{
    start();
    bool shown = false;
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
    qv::test::answerSizeWizard(
        qv::test::WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(1).beforeOk(
            [&shown](CSelAHUDlgSheet *w) { shown = w->templateButton()->isVisible(); }));
    command(33870);
    EXPECT_TRUE(shown);
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_TRUE(frame->statusBar()->currentMessage().contains(QStringLiteral("template")))
        << frame->statusBar()->currentMessage().toStdString();

    bool pradelShown = true;
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
    qv::test::answerSizeWizard(
        qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")).beforeOk(
            [&pradelShown](CSelAHUDlgSheet *w) { pradelShown = w->templateButton()->isVisible(); }));
    m_boxes.script(IDNO);
    command(33870);
    EXPECT_FALSE(pradelShown);
}

// The construction and the technical compartment chosen in the wizard stay
// with the unit the template gives, are stored with it, and count: an
// outdoor unit under a zinc roof with a compartment along its length weighs
// and costs more than the same unit indoors; a roof adds its cover items'
// prices.
TEST_F(WizardTemplateAppTest, WizardRoofAndCompartmentReachTheUnitAndItsPrice)
{
    // What the unit shows once priced: -1 for a price that failed, with what
    // the price said.
    struct Case {
        int costruzione, vano;
    };
    struct Shown {
        double price = -1, weight = 0;
        QString said;
        // The casing's charged cost and its cover line.
        Currency structure, cover;
        int coverLines = 0;
    };
    startShown();
    QList<Shown> shown;
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{20, 0}, Case{1, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.costruzione).arg(c.vano).toStdString());
        const Seen seen = newUnitThroughTemplate(c.costruzione, c.vano, QStringLiteral("Brenvik M mandata"));
        ASSERT_TRUE(seen.dialog);
        ASSERT_GT(unit().GetNumSezioni(), 0);
        EXPECT_EQ(unit().Costruzione, c.costruzione);
        EXPECT_EQ(unit().VanoTecnico, c.vano);
        calculateEverything();
        m_boxes.clear();
        // F3 and OK; what the price sheet showed in place of the price.
        QString sheetSaid;
        frame->runPriceSheet = [&sheetSaid](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            sheetSaid = sheet.page()->priceLabel()->text();
            return sheet.result();
        };
        command(32778);
        Shown s;
        s.said = (m_boxes.texts() << sheetSaid).join(QLatin1Char('|'));
        s.price = unit().HasPrice() ? unit().m_price.toDouble() : -1;
        s.weight = weightShown();
        const qv::CasingTotals &T = qv::CasingTotalsOf(unit());
        s.structure = T.structureCharged;
        for (const qv::CasingLine &l : T.lines)
            if (l.kind == qv::CasingLine::Cover) {
                s.cover += l.amount;
                ++s.coverLines;
            }
        shown.append(s);
        if (unit().HasPrice()) {
            // The price detail prints the compartment of the unit that has one.
            const QString detail = qv::test::priceDetailText(frame, [this](int id) { command(id); });
            ASSERT_FALSE(detail.isEmpty());
            EXPECT_EQ(detail.contains(QStringLiteral("Vano tecnico lungo quanto l'unità")), c.vano == 1);
        }
        // Saved and opened again, the unit keeps them (a unit whose price
        // failed waits for its price to be saved).
        if (!unit().HasPrice()) {
            m_boxes.script(IDNO); // the next unit's save question: not saved
            continue;
        }
        save();
        const int idOffer = unit().IDOffer;
        ASSERT_NE(idOffer, -1);
        frame->document()->SetModifiedFlag(false);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer));
        EXPECT_EQ(unit().Costruzione, c.costruzione);
        EXPECT_EQ(unit().VanoTecnico, c.vano);
    }
    ASSERT_EQ(shown.size(), 4);
    ASSERT_GT(shown[0].price, 0) << shown[0].said.toStdString();
    // The compartment weighs and costs.
    EXPECT_GT(shown[1].weight, shown[0].weight);
    EXPECT_GT(shown[1].price, shown[0].price);
    // The sample prices a cover by its items, once a unit: the roof made on
    // site (20) by its assembly, 180; the zinc roof sheet (1) by the sheet
    // and its fixings, 420 + 65. Each item it charges is a cover line of the
    // casing of its own, and the unit costs more than indoors.
    EXPECT_EQ(shown[0].coverLines, 0);
    struct Roof {
        int shown, cover, lines;
    };
    for (const Roof &r : {Roof{2, 180, 1}, Roof{3, 485, 2}}) {
        const int i = r.shown;
        const int cover = r.cover;
        SCOPED_TRACE(i);
        ASSERT_GT(shown[i].price, 0) << shown[i].said.toStdString();
        EXPECT_FALSE(shown[i].said.contains(QStringLiteral("Copertura senza prezzo")));
        EXPECT_EQ(shown[i].coverLines, r.lines);
        EXPECT_EQ(shown[i].cover, Currency::fromDouble(cover));
        EXPECT_GT(shown[i].price, shown[0].price);
    }
    // The roof made on site changes nothing else of the casing.
    EXPECT_EQ(shown[2].structure - shown[0].structure, Currency::fromDouble(180));
}

} // namespace
