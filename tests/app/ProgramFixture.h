#pragma once
// The running program for tests: the application started on a fresh copy of
// the sample installation, its main frame, commands triggered as the menus
// trigger them and the size wizard answered as a user answers it.

#include "Installation.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <memory>

namespace qv::test {

// Answers the next unit selection wizard as a user does: the series Brenvik M,
// 6000 m3/h at 2.8 m/s, "Seleziona", the size in the second row and OK; or
// Cancel. A refused OK is cancelled, so that the test fails instead of waiting.
inline void answerSizeWizard(bool choose = true)
{
    whenModal<CSelAHUDlgSheet>([choose](CSelAHUDlgSheet *w) {
        auto *buttons = w->findChild<QDialogButtonBox *>();
        if (!choose) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        w->resize(1500, 1000);
        QApplication::processEvents();
        CSelAHUDlgPage1 *page = w->page1();
        const auto type = [page](int id, const QString &text) {
            auto *e = page->controlAs<QLineEdit>(id);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, text);
        };
        if (auto *series = page->controlAs<CDAOCombo>(1042)) {
            const int i = series->findData(1);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
        }
        type(1009, QStringLiteral("6000"));
        type(1011, QStringLiteral("2.8"));
        page->controlAs<QAbstractButton>(1080)->click();
        QTableWidget *grid = page->sizeGrid();
        grid->scrollToItem(grid->item(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        buttons->button(QDialogButtonBox::Ok)->click();
        if (w->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
}

// While alive, the question a print asks before it replaces an earlier
// printout ("Il file … esiste già. Sostituirlo?") is answered Yes, as a user
// printing the same offer again answers it; every other box goes on to the
// handler installed before (the test's recorder).
class ReplacePrintedFiles {
public:
    ReplacePrintedFiles()
    {
        const QStringList parts = UserText(942002, QStringLiteral("Il file (V1) esiste già. Sostituirlo?"))
                                      .split(QStringLiteral("(V1)"));
        m_previous = setMessageBoxHandler([this, parts](const MessageBoxRequest &r) {
            const bool question = (r.flags & MB_TYPEMASK) == MB_YESNO && parts.size() == 2
                && r.text.startsWith(parts.first()) && r.text.endsWith(parts.last());
            if (question) {
                ++m_answered;
                return int(IDYES);
            }
            return m_previous ? m_previous(r) : messageBoxDefaultAnswer(r.flags);
        });
    }
    ~ReplacePrintedFiles() { setMessageBoxHandler(m_previous); }
    ReplacePrintedFiles(const ReplacePrintedFiles &) = delete;
    ReplacePrintedFiles &operator=(const ReplacePrintedFiles &) = delete;
    int answered() const { return m_answered; }

private:
    MessageBoxHandler m_previous;
    int m_answered = 0;
};

class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override
    {
        if (m_app) {
            if (m_app->document())
                m_app->document()->SetModifiedFlag(false);
            m_app->ExitInstance();
            m_app.reset();
        }
        m_inst.reset();
        ResetOptionStore();
    }

    // Starts the program on a fresh copy of the sample installation; change
    // edits the copy first.
    void start(const std::function<void(Installation &)> &change = {})
    {
        m_inst = std::make_unique<Installation>();
        if (change)
            change(*m_inst);
        m_app = std::make_unique<CCTAApp>();
        const bool started = m_app->InitInstance();
        EXPECT_TRUE(started) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        frame = started ? m_app->mainFrame() : nullptr;
        EXPECT_NE(frame, nullptr);
        // A test goes no further on a program that did not start: the
        // exception ends the test body (as a failure) wherever start() is called.
        if (!frame)
            throw std::runtime_error("the program did not start");
    }
    COffer &unit() { return *frame->offer(); }
    QSqlDatabase offers() { return QSqlDatabase::database(m_app->offerConnection()); }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(offers());
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0) : QVariant();
    }
    void run(const QString &sql)
    {
        QSqlQuery q(offers());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString();
    }
    // Triggers a command as its menu item does.
    void command(int id)
    {
        frame->UpdateCommandStates();
        QAction *a = frame->action(id);
        ASSERT_NE(a, nullptr) << id;
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    void answerWizard(bool choose = true) { answerSizeWizard(choose); }

    MessageBoxRecorder m_boxes;
    std::unique_ptr<Installation> m_inst;
    std::unique_ptr<CCTAApp> m_app;
    CMainFrame *frame = nullptr;
};

} // namespace qv::test
