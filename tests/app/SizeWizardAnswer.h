#pragma once
// Answers the next unit selection wizard as a user does: the series Brenvik M,
// 6000 m3/h at 2.8 m/s, "Seleziona", the size in the second row and OK; or
// Cancel. A refused OK is cancelled, so that the test fails instead of waiting.

#include "core/ui/DAOCombo.h"
#include "support/TestSupport.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace qv::test {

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

} // namespace qv::test
