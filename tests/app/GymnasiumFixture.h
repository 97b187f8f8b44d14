#pragma once
// The gymnasium unit of the sample offer 2026-3 in the running program
// (Brenvik M, series 1, size 5: inspection, droplet separator, junction,
// inspection, heating coil), opened from the offer archive, and its heating
// coil's page opened from the unit drawing as a user opens it.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace qv::test {

class GymnasiumTest : public RunningProgramTest {
protected:
    // The installation with its section pictures and its coil library; the
    // offer opened; change runs on the offer database first, edit on the
    // installation before the start.
    void openGymnasium(const QString &change = QString(), const std::function<void(Installation &)> &edit = {})
    {
        start([&edit](Installation &inst) {
            const QString sample = sampleDataRoot();
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (edit)
                edit(inst);
        });
        if (!change.isEmpty())
            run(change);
        ASSERT_EQ(SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1)
            << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(unit().GetNumSezioni(), 5);
        coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
        ASSERT_NE(coil, nullptr);
    }
    // A grid cell edited as a user edits it: double click, the text typed, Enter.
    void edit(QTableWidget *grid, int row, int column, const QString &text)
    {
        QTableWidgetItem *item = grid->item(row - 1, column - 1);
        ASSERT_NE(item, nullptr) << row << "," << column;
        grid->scrollToItem(item);
        grid->setCurrentItem(item);
        grid->editItem(item);
        QApplication::processEvents();
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A double click on the coil in the unit drawing opens its page.
    void openCoilPage()
    {
        frame->resize(1200, 800);
        frame->show();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        view->viewport()->grab();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, coil->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
            if (p->isVisible())
                page = p;
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->CalcButton()->isEnabled());
    }

    // 2026-3 with its coil calculated on its page and priced with F3 (its
    // casing laid out in panels), the installation's drawings given for
    // the production drawing of CAD mode; edit runs on the installation
    // before the start, change on the offer database before the offer opens.
    void openPriced(const std::function<void(Installation &)> &edit = {}, const QString &change = QString())
    {
        openGymnasium(change, edit);
        if (HasFatalFailure())
            return;
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               sampleDataRoot() + QStringLiteral("/disegni/"));
        openCoilPage();
        if (HasFatalFailure())
            return;
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        QCoreApplication::processEvents();
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        m_boxes.clear();
    }

    CBatteriaSect *coil = nullptr;
    CBatteriaBaseView *page = nullptr;
};

} // namespace qv::test
