/*
 * Checks the recorder that stands in for message boxes: scripted answers go first, then the
 * default button's, and the handler it replaced returns when it goes.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBoxTest, RecorderKeepsBoxesAndAnswersFromItsScript)
{
    qv::MessageBoxRecorder rec;
    rec.script(IDNO);
    EXPECT_EQ(qv::MessageBox(QStringLiteral("Save?"), QStringLiteral("Quarvelo"), MB_YESNO | MB_ICONQUESTION), IDNO);
    // No script left: the default button answers.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Go on?"), MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Done")), IDOK);
    ASSERT_EQ(rec.boxes().size(), 3);
    // The flags also carry MB_YESNO, so the mask picks out the icon bits.
    EXPECT_EQ(rec.boxes()[0].flags & MB_ICONMASK, unsigned(MB_ICONQUESTION));
    // AfxMessageBox is given no title here and supplies this one.
    EXPECT_EQ(rec.boxes()[1].title, QStringLiteral("Quarvelo"));
    EXPECT_EQ(rec.texts().last(), QStringLiteral("Done"));
}

TEST(MessageBoxTest, DefaultAnswersFollowButtonSets)
{
    EXPECT_EQ(qv::messageBoxDefaultAnswer(MB_OKCANCEL), IDOK);
    EXPECT_EQ(qv::messageBoxDefaultAnswer(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(qv::messageBoxDefaultAnswer(MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
    EXPECT_EQ(qv::messageBoxDefaultAnswer(MB_OK | MB_DEFBUTTON3), IDOK); // beyond the buttons: the first
}

TEST(MessageBoxTest, NestedRecordersRestoreThePreviousHandler)
{
    qv::MessageBoxRecorder outer;
    {
        qv::MessageBoxRecorder inner;
        AfxMessageBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.boxes().size(), 1);
    }
    AfxMessageBox(QStringLiteral("outer"));
    // A count of one shows that the inner box was not passed on to the outer recorder.
    ASSERT_EQ(outer.boxes().size(), 1);
    EXPECT_EQ(outer.boxes()[0].text, QStringLiteral("outer"));
}
