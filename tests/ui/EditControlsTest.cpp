// The controls of the settings pages and dialogs, typed into and hovered as
// a user does: the edit fields (length limit, numbers, dates), the hover
// button, the flat combo boxes and the folder picker.

#include "calc/CalcTestPrinters.h"
#include "core/ui/EditH.h"
#include "core/ui/FlatComboBox.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/TrackLookButton.h"
#include "platform/ProgramMessages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EditControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_beeps = 0;
        m_beeper = CEditH::beeper();
        CEditH::beeper() = [this] { ++m_beeps; };
        m_window.resize(400, 200);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void TearDown() override { CEditH::beeper() = m_beeper; }

    QWidget m_window;
    int m_beeps = 0;
    std::function<void()> m_beeper;
};

// Typing stops at 257 characters (the limit of 256 is checked before the
// character goes in); pasted text is not limited; the focus selects the text.
TEST_F(EditControlsTest, EditTypesUpToItsLimit)
{
    CEditH edit(&m_window);
    edit.setText(QString(256, QLatin1Char('a')));
    edit.setCursorPosition(256);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text().size(), 257);
    QTest::keyClick(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text().size(), 257);
    // Backspace counts one less.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text().size(), 256);
    edit.setText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(edit.text().size(), 300);

    edit.setText(QStringLiteral("Molvera"));
    QLineEdit other(&m_window);
    other.show();
    edit.show();
    other.setFocus();
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(edit.selectedText(), QStringLiteral("Molvera"));
}

// Numbers: digits, the minus sign and, where allowed, one point; a comma
// becomes a point.
TEST_F(EditControlsTest, NumberFieldTakesNumbersOnly)
{
    const struct {
        bool decimals;
        const char *typed;
        const char *shown;
    } cases[] = {{false, "1,5", "15"}, {true, "1,5", "1.5"}, {false, "-12a.3", "-123"}, {true, "2.75x", "2.75"}};
    for (const auto &c : cases) {
        CEditHNum edit(&m_window);
        edit.m_bAllowDecimals = c.decimals;
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed << " " << c.decimals;
    }
}

// The date field: dd/mm/yyyy with the day, month and digit rules, the "/"
// skipped, backspace putting back the date set last.
TEST_F(EditControlsTest, DateFieldFollowsItsMask)
{
    CDateEdit date(&m_window);
    date.SetDate(QDate(2024, 1, 1));
    EXPECT_EQ(date.text(), QStringLiteral("01/01/2024"));
    const auto typeAt = [&date](int position, const QString &keys) {
        date.setCursorPosition(position);
        QTest::keyClicks(&date, keys);
        return date.text();
    };
    EXPECT_EQ(typeAt(0, QStringLiteral("4")), QStringLiteral("01/01/2024")); // a day starts with 0-3
    EXPECT_EQ(m_beeps, 0);
    EXPECT_EQ(typeAt(0, QStringLiteral("35")), QStringLiteral("31/01/2024")); // 35 is no day
    EXPECT_EQ(typeAt(3, QStringLiteral("2")), QStringLiteral("31/01/2024"));  // a month starts with 0 or 1
    EXPECT_EQ(typeAt(3, QStringLiteral("13")), QStringLiteral("31/11/2024")); // month 13 is not taken
    EXPECT_EQ(typeAt(3, QStringLiteral("12")), QStringLiteral("31/12/2024"));
    // The digit before a "/" moves the caret past it.
    date.setCursorPosition(1);
    QTest::keyClicks(&date, QStringLiteral("0"));
    EXPECT_EQ(date.text(), QStringLiteral("30/12/2024"));
    EXPECT_EQ(date.cursorPosition(), 3);
    // A letter beeps.
    QTest::keyClicks(&date, QStringLiteral("x"));
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(date.text(), QStringLiteral("30/12/2024"));
    // Backspace puts back the character of the date set last (01/01/2024)
    // and leaves the caret before it.
    date.setCursorPosition(4);
    QTest::keyClick(&date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), QStringLiteral("30/02/2024"));
    EXPECT_EQ(date.cursorPosition(), 3);
    date.setCursorPosition(1);
    QTest::keyClick(&date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), QStringLiteral("00/02/2024"));
    EXPECT_EQ(date.cursorPosition(), 0);
    date.SetDate(QDate(2024, 12, 1));
    EXPECT_EQ(date.GetDate(), QDate(2024, 12, 1));
    // Delete is ignored; no date is an empty field.
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_EQ(date.text(), QStringLiteral("01/12/2024"));
    date.SetDate(QDate());
    EXPECT_TRUE(date.text().isEmpty());
    EXPECT_FALSE(date.GetDate().isValid());
}

// A program message heard by the parent of a button.
class Listener : public QWidget {
public:
    QList<int> heard;

protected:
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            heard.append(static_cast<qv::ProgramMessageEvent *>(e)->message());
            return true;
        }
        return QWidget::event(e);
    }
};

QPixmap filled(const QColor &c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return p;
}

// The hover button: raised when the mouse comes, flat when it leaves (with
// the parent told each time), sunk while pressed; a press whose mouse left
// gives no click; without a hover picture the normal one shows; disabled
// without its picture it shows none.
TEST_F(EditControlsTest, HoverButtonFollowsTheMouse)
{
    Listener parent;
    parent.setParent(&m_window);
    parent.setGeometry(0, 0, 200, 100);
    parent.show();
    CTrackLookButton button(&parent);
    button.setGeometry(10, 10, 80, 30);
    button.setText(QStringLiteral("Elimina riga"));
    button.show();
    ASSERT_TRUE(button.LoadBitmaps(filled(Qt::red)));
    EXPECT_FALSE(button.LoadBitmaps(QStringLiteral("/no/such/picture.svg")));
    button.LoadBitmaps(filled(Qt::red));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });

    EXPECT_EQ(button.frameState(), CTrackLookButton::Flat);
    // The mouse starts beside the button with no button held, wherever and
    // however an earlier test left it.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(&parent, Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseMove(&parent, QPoint(150, 80));
    QTest::mouseMove(&button, QPoint(20, 10));
    EXPECT_EQ(button.frameState(), CTrackLookButton::Raised);
    EXPECT_TRUE(button.hasTooltip());
    EXPECT_EQ(parent.heard, QList<int>{OWNMSG_WINDOWS_BUTTONNOTIFY});
    EXPECT_EQ(button.currentBitmap().toImage().pixelColor(0, 0), QColor(Qt::red));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(button.isButtonDown());
    QMouseEvent out(QEvent::MouseMove, QPointF(150, 50), button.mapToGlobal(QPointF(150, 50)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &out);
    EXPECT_EQ(button.frameState(), CTrackLookButton::Flat);
    EXPECT_EQ(parent.heard, (QList<int>{OWNMSG_WINDOWS_BUTTONNOTIFY, OWNMSG_WINDOWS_BUTTONNOTIFY2}));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(clicks, 0);

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentTextColour(), QColor(0, 0, 255)); // the focus

    button.setEnabled(false);
    EXPECT_TRUE(button.currentBitmap().isNull());
    button.LoadBitmaps(filled(Qt::red), QPixmap(), filled(Qt::gray));
    EXPECT_EQ(button.currentBitmap().toImage().pixelColor(0, 0), QColor(Qt::gray));
}

// Choosing an option by its number: the first entry carrying it, or none.
TEST_F(EditControlsTest, SelectionComboChoosesByNumber)
{
    CSelEdit combo(&m_window);
    combo.addItem(QStringLiteral("a"), 3);
    combo.addItem(QStringLiteral("b"), 7);
    combo.addItem(QStringLiteral("c"), 7);
    EXPECT_EQ(combo.SelectByData(7), 1);
    EXPECT_EQ(combo.GetCurSelData(), 7);
    EXPECT_EQ(combo.SelectByData(9), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetCurSelData(), -1);
    EXPECT_TRUE(combo.hasCustomBackground());
    EXPECT_EQ(combo.backgroundColour(), QApplication::palette().color(QPalette::Button));

    // The focus raises a flat combo box; losing it makes it normal again.
    CFlatComboBox flat(&m_window);
    flat.show();
    flat.setFocus();
    QApplication::processEvents();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&flat, &in);
    EXPECT_EQ(flat.drawnState(), CFlatComboBox::Raised);
    QFocusEvent outEvent(QEvent::FocusOut);
    QApplication::sendEvent(&flat, &outEvent);
    EXPECT_EQ(flat.drawnState(), CFlatComboBox::Normal);
}

// The folder picker: a chosen folder comes back; Cancel leaves the path.
TEST_F(EditControlsTest, FolderPickerChoosesAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pdf")));
    const QString chosen = dir.filePath(QStringLiteral("pdf"));
    const auto answer = [](const QString &folder) {
        QTimer::singleShot(0, [folder] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (folder.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(folder);
                QMetaObject::invokeMethod(d, "accept");
            }
        });
    };
    QString path = dir.path();
    answer(QString());
    EXPECT_FALSE(BrowseForFolder(path, &m_window, QStringLiteral("Select folder")));
    EXPECT_EQ(path, dir.path());
    answer(chosen);
    EXPECT_TRUE(BrowseForFolder(path, &m_window, QStringLiteral("Select folder")));
    EXPECT_EQ(path, chosen);
}

} // namespace
