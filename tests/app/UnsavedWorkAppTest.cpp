// Typed work is never dropped unasked: what is typed in the print dialog
// belongs to the offer and waits for the save, and every command that
// replaces or closes the modified offer asks the save question first
// ("Annulla" keeps everything); a command on an empty document asks nothing.

#include "GymnasiumFixture.h"
#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "offer/ui/DlgPrezzi.h"

#include "documents/ui/InfoOfferSheet.h"

#include <QCheckBox>
#include <QStackedWidget>

namespace {

using qv::test::RunningProgramTest;

constexpr int kOffer = 4; // a stored offer that prices as it opens

class UnsavedWorkAppTest : public RunningProgramTest {
protected:
    void startOnOffer()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
        frame->show();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        QApplication::processEvents();
        ASSERT_EQ(frame->OnOpenOfferById(kOffer), 1) << boxes().toStdString();
        ASSERT_FALSE(m_app->document()->IsModified());
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        m_sections = unit().GetNumSezioni();
    }
    // "Stampa...": the customer and the unit reference typed in the print
    // dialog, exported to PDF.
    void printWithEntries()
    {
        frame->openOutputFile = [this](const QString &file) { m_printed = file; };
        qv::test::whenModal<CInfoOfferSheet>([](CInfoOfferSheet *sheet) {
            qv::test::typeInto(sheet->controlAs<QLineEdit>(1, 1010), QStringLiteral("Rossi Impianti"));
            qv::test::typeInto(sheet->controlAs<QLineEdit>(1, 1014), QStringLiteral("UTA piano terra"));
            sheet->controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Export to PDF"
            sheet->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        m_boxes.clear();
        command(32823);
        ASSERT_FALSE(m_printed.isEmpty()) << boxes().toStdString();
        EXPECT_TRUE(qv::test::pdfText(m_printed).contains(QStringLiteral("Rossi Impianti")));
    }
    // Ctrl+Q in the main window, as the user presses it.
    void pressCtrlQ()
    {
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        frame->viewStack()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_Q, Qt::ControlModifier);
    }
    QString question() const { return InterfaceLanguage().GetText(130680); }
    // The work is all there: the entries, the unit, the modified mark.
    void expectWorkKept()
    {
        EXPECT_TRUE(m_app->document()->IsModified());
        EXPECT_EQ(unit().Cliente, QStringLiteral("Rossi Impianti"));
        EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("UTA piano terra"));
        EXPECT_EQ(unit().IDOffer, kOffer);
        EXPECT_EQ(unit().GetNumSezioni(), m_sections);
        EXPECT_FALSE(unit().m_bTemplate);
    }

    QString m_printed;
    int m_sections = 0;
};

TEST_F(UnsavedWorkAppTest, PrintDialogEntriesMarkTheOfferModified)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    ASSERT_NO_FATAL_FAILURE(printWithEntries());
    EXPECT_TRUE(m_app->document()->IsModified());
    EXPECT_TRUE(frame->isWindowModified());
}

TEST_F(UnsavedWorkAppTest, PrintingWithNothingTypedLeavesTheOfferUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    frame->openOutputFile = [this](const QString &file) { m_printed = file; };
    qv::test::whenModal<CInfoOfferSheet>([](CInfoOfferSheet *sheet) {
        sheet->controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    command(32823);
    ASSERT_FALSE(m_printed.isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(m_app->document()->IsModified());
}

// Clicks in the unit drawing change nothing of the offer: one beside the
// sections clears the selection, one on a section opens its page; neither
// marks the offer modified (the save question would then ask about nothing).
TEST_F(UnsavedWorkAppTest, ClicksInTheDrawingLeaveTheOfferUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    view->grab();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetCurrentSection(), -1);
    EXPECT_FALSE(m_app->document()->IsModified());
    EXPECT_FALSE(frame->isWindowModified());

    CBaseSect *s = unit().GetSezione(0);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->m_rcPicture.isEmpty());
    const QPointF at = view->FitOffset() + QPointF(s->m_rcPicture.normalized().center()) * view->FitScale();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetCurrentSection(), 0);
    EXPECT_FALSE(m_app->document()->IsModified());
}

// Each command that replaces or closes the offer, after the print dialog's
// entries: the save question, and "Annulla" keeps the work.
TEST_F(UnsavedWorkAppTest, EveryCommandThatReplacesTheOfferAsksAndCancelKeepsTheWork)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    ASSERT_NO_FATAL_FAILURE(printWithEntries());
    const struct {
        const char *name;
        std::function<void()> run;
    } commands[] = {
        {"Ctrl+Q", [this] { pressCtrlQ(); }},
        {"Nuova revisione", [this] { command(32901); }},
        {"Nuovo template", [this] { command(32865); }},
        {"Nuova macchina template", [this] { frame->OnNewTemplateUnit(); }},
        {"Apri template", [this] {
             bool seen = false;
             qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), &seen);
             command(32866);
             EXPECT_FALSE(seen); // the dialog does not open after Annulla
             QApplication::processEvents();
         }},
        {"Nuovo", [this] { command(32777); }}, // Annulla: the wizard does not open
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_boxes.script(IDCANCEL);
        c.run();
        EXPECT_EQ(m_boxes.texts(), QStringList{question()});
        EXPECT_TRUE(frame->isVisible());
        expectWorkKept();
    }
}

// Ctrl+Q, "Sì": the entries are saved with the offer and come back when it
// is opened again.
TEST_F(UnsavedWorkAppTest, QuitYesSavesTheEntriesAndTheyComeBack)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    ASSERT_NO_FATAL_FAILURE(printWithEntries());
    m_boxes.clear();
    m_boxes.script(IDYES);
    pressCtrlQ();
    EXPECT_EQ(m_boxes.texts(), QStringList{question()});
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT Cliente FROM OFFERTE WHERE IDOffer = %1").arg(kOffer)).toString(),
              QStringLiteral("Rossi Impianti"));

    // Opened again in the program: the dialog shows what was typed.
    frame->show();
    ASSERT_EQ(frame->OnOpenOfferById(kOffer), 1);
    EXPECT_EQ(unit().Cliente, QStringLiteral("Rossi Impianti"));
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("UTA piano terra"));
    EXPECT_FALSE(m_app->document()->IsModified());
}

// "Nuova revisione", "No": the changes are dropped, the revision is made
// from the offer as it was stored.
TEST_F(UnsavedWorkAppTest, NewRevisionNoDropsTheEntries)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    const QString stored = unit().Cliente;
    ASSERT_NE(stored, QStringLiteral("Rossi Impianti"));
    ASSERT_NO_FATAL_FAILURE(printWithEntries());
    frame->chooseRevision = [](QString &text) {
        text = QStringLiteral("B");
        return true;
    };
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32901);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_EQ(m_boxes.texts().first(), question());
    EXPECT_NE(unit().IDOffer, kOffer) << boxes().toStdString();
    EXPECT_EQ(unit().REVISIONE, QStringLiteral("B"));
    EXPECT_EQ(unit().Cliente, stored);
    EXPECT_FALSE(m_app->document()->IsModified());
}

// "Nuovo template", "No": the unit is dropped as the user said, and the empty
// template that replaces it has nothing to save: "Apri template" then asks
// nothing.
TEST_F(UnsavedWorkAppTest, NewTemplateNoLeavesAnEmptyDocumentThatOpenTemplateDoesNotAskAbout)
{
    ASSERT_NO_FATAL_FAILURE(startOnOffer());
    ASSERT_NO_FATAL_FAILURE(printWithEntries());
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32865);
    EXPECT_EQ(m_boxes.texts(), QStringList{question()});
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_FALSE(m_app->document()->IsModified());
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_GT(unit().GetNumSezioni(), 0);
}

// A command on an empty document asks nothing: at start, after "Nuovo" whose
// wizard was cancelled, after "Nuovo template".
TEST_F(UnsavedWorkAppTest, OpenTemplateOnAnEmptyDocumentAsksNothing)
{
    start();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_GT(unit().GetNumSezioni(), 0);

    TearDown();
    start();
    answerWizard(false);
    command(32777);
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();

    TearDown();
    start();
    command(32865);
    ASSERT_EQ(unit().GetNumSezioni(), 0);
    m_boxes.clear();
    answerWizard(false);
    command(32777);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

// A unit made from a template, through the wizard's "Apri template" after
// "Start...", Brenvik M, 6,000 m3/h at 3 m/s, BRM-060, or through "Apri
// template" on an empty document, exists only in the program until it is
// saved: it is marked modified, and Ctrl+Q and "Nuovo" ask the save question;
// "Annulla" keeps it.
TEST_F(UnsavedWorkAppTest, AUnitMadeFromATemplateIsAskedAboutBeforeItIsClosed)
{
    const struct {
        const char *name;
        std::function<void()> make;
    } ways[] = {
        {"wizard, Apri template",
         [this] {
             bool button = false;
             qv::test::whenModal<CDlgSelectTemplate>([](CDlgSelectTemplate *d) {
                 for (QTreeWidgetItem *item :
                      d->tree()->findItems(QStringLiteral("Brenvik M mandata"), Qt::MatchExactly | Qt::MatchRecursive))
                     d->tree()->setCurrentItem(item);
                 d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                 if (d->isVisible())
                     d->reject();
             });
             newUnitFromStart(1043, qv::test::WizardAnswer()
                                        .series(1)
                                        .flow(QStringLiteral("6000"))
                                        .velocity(QStringLiteral("3"))
                                        .size(QStringLiteral("060"))
                                        .beforeOk([&button](CSelAHUDlgSheet *w) {
                                            button = w->templateButton()->isVisible();
                                            if (button)
                                                w->templateButton()->click();
                                        }));
             QCoreApplication::processEvents();
             EXPECT_TRUE(button);
         }},
        {"menu, Apri template", [this] { openTemplate(QStringLiteral("Brenvik M mandata")); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.name);
        start();
        frame->show();
        m_boxes.clear();
        ASSERT_NO_FATAL_FAILURE(w.make());
        ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
        const int sections = unit().GetNumSezioni();
        ASSERT_GT(sections, 0) << boxes().toStdString();
        EXPECT_EQ(unit().IDOffer, -1);
        EXPECT_TRUE(m_app->document()->IsModified());

        const struct {
            const char *name;
            std::function<void()> run;
        } closers[] = {
            {"Ctrl+Q", [this] { pressCtrlQ(); }},
            {"Nuovo", [this] {
                 // A wizard that opens (no question asked) is cancelled.
                 QTimer wizard;
                 QObject::connect(&wizard, &QTimer::timeout, [] {
                     if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                         w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
                 });
                 wizard.start(5);
                 command(32777);
                 wizard.stop();
             }},
        };
        for (const auto &c : closers) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            m_boxes.script(IDCANCEL);
            c.run();
            EXPECT_EQ(m_boxes.texts(), QStringList{question()});
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(unit().GetNumSezioni(), sections);
            EXPECT_TRUE(m_app->document()->IsModified());
        }
        TearDown();
    }
}

// Save and the save question agree: a unit whose sections are calculated
// and whose price failed (a packing list too short for its modules) has
// "Salva" greyed, and the question's "Sì" does not save it either: it says
// why and keeps everything; "No" drops the changes.
class UnsavedUnpricedUnitAppTest : public qv::test::GymnasiumTest {};

TEST_F(UnsavedUnpricedUnitAppTest, YesOnAUnitWhosePriceFailedSavesNothingAndKeepsTheWork)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE [PREZZI IMBALLO] SET VAL = VAL / 100")});
    });
    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    frame->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_F3);
    ASSERT_FALSE(unit().HasPrice());
    ASSERT_TRUE(m_app->document()->IsModified());
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(32776)->isEnabled());
    const QVariant units = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE"));
    const QVariant stored = value(QStringLiteral("SELECT COUNT(*) FROM SEZIONI_BATTERIA"));

    // "Nuovo", "Sì": the reason, nothing saved, the unit as it was.
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32777);
    ASSERT_EQ(m_boxes.texts().size(), 2) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().at(0), InterfaceLanguage().GetText(130680));
    EXPECT_EQ(m_boxes.texts().at(1), InterfaceLanguage().GetText(3430760));
    EXPECT_EQ(unit().IDOffer, 4);
    EXPECT_EQ(unit().GetNumSezioni(), 5);
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_TRUE(m_app->document()->IsModified());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")), units);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SEZIONI_BATTERIA")), stored);

    // "No": the changes go, a new offer starts.
    m_boxes.clear();
    m_boxes.script(IDNO);
    answerWizard(false);
    command(32777);
    EXPECT_EQ(m_boxes.texts(), QStringList{InterfaceLanguage().GetText(130680)});
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_EQ(unit().GetNumSezioni(), 0);
}

} // namespace
