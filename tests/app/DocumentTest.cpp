#include "app/AboutDlg.h"
#include "app/CTADoc.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "core/ui/Label.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A view that records the hints it receives.
struct RecordingView : CDocView {
    struct Seen {
        int hint;
        int branch;
        int recalculate;
    };
    QList<Seen> seen;
    void OnUpdate(CDocView *, int hint, const CHintRecord *record) override
    {
        const auto *v = dynamic_cast<const CVentHint *>(record);
        seen.append({hint, v ? v->branch : -1, v ? v->recalculate : -1});
    }
};

// The unit as the document sees it, with a section count and a closing flag.
struct Unit {
    int sections = 0;
    bool closing = false;
    bool returnBranch = false;
    void attach(CCTADoc &doc)
    {
        doc.sectionCount = [this] { return sections; };
        doc.unitClosing = [this] { return closing; };
        doc.setUnitClosing = [this](bool c) { closing = c; };
        doc.hasReturnBranch = [this] { return returnBranch; };
        doc.onReturnBranch = [](int position) { return position >= 3; };
    }
};

TEST(Document, NewDocumentTransfersTheWholeOffer)
{
    CCTADoc doc;
    doc.m_transferRow = 7;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_transferRow, -1);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Document, OwnsTheUnitAndPassesItsFanUpdatesToTheViews)
{
    CCTADoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    COffer *unit = doc.GetOffer();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->m_pDoc, &doc);
    EXPECT_EQ(doc.OnNewDocument() && doc.GetOffer() == unit, true); // one unit for the run
    RecordingView view;
    doc.AddView(&view);
    unit->UpdateViews(false, 0, 1);
    unit->UpdateViewsForSezione(0);
    ASSERT_EQ(view.seen.size(), 2);
    EXPECT_EQ(view.seen[0].hint, 1044);
    EXPECT_EQ(view.seen[0].branch, 0);
    EXPECT_EQ(view.seen[0].recalculate, 1);
    // The unit's switch is the program's switch.
    g_bUpdateViews = false;
    EXPECT_FALSE(COffer::s_viewUpdates);
    unit->UpdateViews(false, 0, 1);
    g_bUpdateViews = true;
    EXPECT_EQ(view.seen.size(), 2);
}

TEST(Document, ModifiedUnitAsksYesNoCancel)
{
    struct Case {
        int answer;
        bool saves;  // the information sheet saves the offer
        bool result; // the close goes on
        int sheetRuns;
    };
    const Case cases[] = {{IDCANCEL, true, false, 0}, {IDNO, true, true, 0}, {IDYES, true, true, 1}, {IDYES, false, false, 1}};
    for (const Case &c : cases) {
        CCTADoc doc;
        doc.OnNewDocument();
        RecordingView view;
        doc.AddView(&view);
        int runs = 0;
        doc.saveThroughInfoSheet = [&] {
            ++runs;
            return c.saves;
        };
        doc.SetModifiedFlag();
        qv::MessageBoxRecorder boxes;
        boxes.script(c.answer);
        EXPECT_EQ(doc.SaveModified(), c.result) << c.answer << c.saves;
        EXPECT_EQ(runs, c.sheetRuns);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].flags & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Quarvelo"));
        if (c.sheetRuns) {
            ASSERT_FALSE(view.seen.isEmpty());
            EXPECT_EQ(view.seen[0].hint, CCTADoc::HintStoreControls);
        }
        EXPECT_EQ(doc.IsModified(), !(c.answer == IDYES && c.saves));
    }
}

TEST(Document, WithoutTheInformationSheetYesKeepsTheProgramOpen)
{
    CCTADoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag();
    qv::MessageBoxRecorder boxes;
    boxes.script(IDYES);
    EXPECT_FALSE(doc.ConfirmSaveOffer());
    EXPECT_TRUE(doc.IsModified());
}

TEST(Document, ClosingAUnitWithSectionsAsksOnce)
{
    CCTADoc doc;
    doc.OnNewDocument();
    Unit unit;
    unit.attach(doc);
    qv::MessageBoxRecorder boxes;
    // Empty unit: no question.
    unit.closing = true;
    EXPECT_TRUE(doc.ConfirmSaveOffer());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Sections and closing: No keeps the program running and clears the flag.
    unit.sections = 2;
    boxes.script(IDNO);
    EXPECT_FALSE(doc.ConfirmSaveOffer());
    EXPECT_FALSE(unit.closing);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].flags & MB_TYPEMASK, unsigned(MB_YESNO));
    unit.closing = true;
    boxes.script(IDYES);
    EXPECT_TRUE(doc.ConfirmSaveOffer());
}

TEST(Document, FanHintsFollowTheBranchAndTheSwitch)
{
    CCTADoc doc;
    doc.OnNewDocument();
    Unit unit;
    unit.attach(doc);
    RecordingView view;
    doc.AddView(&view);

    doc.UpdateFanViews(1, 0, 1); // no return branch: nothing
    EXPECT_TRUE(view.seen.isEmpty());
    doc.UpdateFanViews(0, 0, 0);
    ASSERT_EQ(view.seen.size(), 1);
    EXPECT_EQ(view.seen[0].hint, 1044);
    EXPECT_EQ(view.seen[0].branch, 0);
    EXPECT_EQ(view.seen[0].recalculate, 0);

    g_bUpdateViews = false;
    doc.UpdateFanViews(0, 0, 1);
    doc.UpdateFanViewsForSection(4); // ignores the switch; position 4 is on the return branch
    g_bUpdateViews = true;
    ASSERT_EQ(view.seen.size(), 2);
    EXPECT_EQ(view.seen[1].branch, 1);
    EXPECT_EQ(view.seen[1].recalculate, 1);
}

TEST(Document, SectionThatCannotBeCreatedIsReported)
{
    CCTADoc doc;
    doc.OnNewDocument();
    RecordingView view;
    doc.AddView(&view);
    qv::MessageBoxRecorder boxes;
    EXPECT_EQ(doc.AddSezione(27, -1), nullptr); // a code that names no section
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Impossibile aggiungere nuova sezione")});
    EXPECT_TRUE(view.seen.isEmpty());
}

TEST(AboutBox, ShowsReleaseAndCloudState)
{
    qv::Settings::instance().remove(QStringLiteral("Settings"), QStringLiteral("Version"));
    EXPECT_EQ(AboutReleaseText(QString()), QStringLiteral("Rel. N/A"));
    EXPECT_TRUE(AboutReleaseText(QStringLiteral("/proc/self/exe")).startsWith(QStringLiteral("Rel. N/A Date ")));
    qv::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral("Rel. 1.0.0.0"));

    OptionValues.insert(QStringLiteral("REMOTEPROJECT"), 1.0);
    CAboutDlg::textLookup() = nullptr; // the box's own texts
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Quarvelo"));
    EXPECT_EQ(dlg.productName()->text(), QStringLiteral("Quarvelo"));
    EXPECT_TRUE(dlg.releaseText()->text().startsWith(QStringLiteral("Rel. 1.0.0.0 Date ")));
    EXPECT_EQ(dlg.releaseText2()->text(), dlg.releaseText()->text());
    EXPECT_TRUE(dlg.coilLibrary()->text().isEmpty());
    // The cloud storage is not reachable: the button shows but is disabled.
    EXPECT_FALSE(dlg.remoteOfferButton()->isEnabled());
    EXPECT_FALSE(dlg.remoteOfferButton()->isHidden());
    EXPECT_EQ(dlg.cloudState()->text(), QStringLiteral("Archivio remoto non disponibile"));
    EXPECT_EQ(dlg.cloudState()->textColour(), QColor(255, 0, 0));
    OptionValues.remove(QStringLiteral("REMOTEPROJECT"));
    CAboutDlg hidden;
    EXPECT_TRUE(hidden.remoteOfferButton()->isHidden());
    // Escape does not close the box.
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
}

} // namespace
