#pragma once
// A Brenvik M template unit as a user makes it: "Apri template" with the
// flow, velocity, size and template chosen in the dialog, the plate
// calculated on its page, the coils and the fans on theirs, then F3 and OK
// on the price sheet. Used by the tests of the casing of template units.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QFile>
#include <functional>
#include <QTreeWidget>

namespace qv::test {

class TemplateUnitTest : public RunningProgramTest {
protected:
    // "Apri template": Brenvik M at 2.8 m/s; by default 12,000 m3/h, size
    // key 7, the supply and extract template.
    void openTemplate(const QString &flow = QStringLiteral("12000"), const QString &sizeKey = QStringLiteral("7"),
                      const QString &name = QStringLiteral("Brenvik M mandata e ripresa"), int row = 20,
                      const std::function<void(Installation &)> &change = {})
    {
        start([&change](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, flow}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, row);
        QCoreApplication::processEvents();
    }
    CRecupStaticoSect *plate()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                return p;
        return nullptr;
    }
    int indexOf(const CBaseSect *section)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i) == section)
                return i;
        return -1;
    }
    // A double click on the plate in the unit drawing opens its tab view.
    CRecupTabView *openPlate()
    {
        CRecupStaticoSect *p = plate();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!p || !view)
            return nullptr;
        view->viewport()->grab();
        const QRect r = p->m_rcPicture.normalized();
        if (r.width() > 0 && r.height() > 0)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        else
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(indexOf(p)), 0);
        QCoreApplication::processEvents();
        return qobject_cast<CRecupTabView *>(static_cast<QWidget *>(p->m_pPagina));
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
    // The plate on its page, then the coils and the fans on theirs.
    // A unit without a plate (row 19) has its coils and fans calculated.
    void calculateEverything()
    {
        if (plate()) {
            CRecupTabView *tabs = openPlate();
            ASSERT_NE(tabs, nullptr);
            platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
            ASSERT_NE(platePage, nullptr);
            platePage->CalcButton()->click();
            ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            }
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 21)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // F3 and OK, as the user prices the unit.
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    QList<const infoPannelliSezione *> modulesOf(const CBaseSect *s)
    {
        QList<const infoPannelliSezione *> r;
        for (const infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(const_cast<CBaseSect *>(s)))
                r.append(&m);
        return r;
    }
    CRecupStaticoView *platePage = nullptr;
};

} // namespace qv::test
