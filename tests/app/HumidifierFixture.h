#pragma once
// The running program on a Pradel PRA-030 for the humidifier tests: the unit made
// through "Start..." and the size wizard, an option of the palette's "Accessori"
// ticked, the coils and the fan calculated on their pages, F3, save and reopen.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/AccessoryOptions.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace qv::test {

class HumidifierAppTest : public RunningProgramTest {
protected:
    void startProgram(const std::function<void(qv::test::Installation &)> &change = {})
    {
        for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                          std::pair{"DisegniPath", "/disegni/"}})
            qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key),
                                   qv::test::sampleDataRoot() + QLatin1String(folder));
        start([&change](qv::test::Installation &inst) {
            const QString lib = QStringLiteral("/libCalcdllPROK.so");
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
            if (change)
                change(inst);
        });
    }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
    template <class Kind> Kind *sectionOf(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == type)
                return dynamic_cast<Kind *>(s);
        return nullptr;
    }
    // "Start...", Pradel, 3,000 m3/h, the size PRA-030, OK to the end.
    void newPra030()
    {
        whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            auto *series = page->controlAs<CDAOCombo>(1042);
            const int i = series->findData(9);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("3000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = page->controlAs<QLineEdit>(id);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            }
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            int row = 0;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c) && grid->item(r, c)->text().contains(QLatin1String("PRA-030")))
                        row = r;
            grid->scrollToItem(grid->item(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
    }
    // The palette's "Accessori": the option ticked, OK.
    bool tickAccessory(int control)
    {
        bool opened = false;
        whenModal<CAccessoriPradelDlg>([&](CAccessoriPradelDlg *d) {
            opened = true;
            d->box(control)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        return opened;
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The coil and the fan calculated on their pages, as the unit asks.
    void calculateCoilsAndFan()
    {
        frame->show();
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->IsCalcolata())
                continue;
            if (auto *coil = dynamic_cast<CBatteriaSect *>(s); coil && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
                QCoreApplication::processEvents();
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
            }
        }
        auto *fan = sectionOf<CVentMandata>(21);
        CVentilView *fanPage = pageOf<CVentilView>(fan);
        ASSERT_NE(fanPage, nullptr);
        if (!fan->IsCalcolata()) {
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        }
        ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
    }
    void save()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        command(32776);
        numberDialog.stop();
    }
    Currency price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return unit().m_price;
    }
    bool reopen(int number, int year)
    {
        bool found = false;
        whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
            found = d->offerGrid()->FindOffer(number, year);
            if (found)
                d->okButton()->click();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        command(32775);
        return found;
    }
};

} // namespace qv::test
