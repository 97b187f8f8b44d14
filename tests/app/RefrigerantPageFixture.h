#pragma once
// The running program with a unit started from a stored Brenvik M template
// ("Apri template", 6,000 m³/h, size key 5) and the page of its coil on the
// refrigerant side (a section Sect shown by a View) opened by a double click
// on the unit drawing; the page's fields typed and chosen as a user does,
// the unit saved and opened again from the archive.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace qv::test {

template <class Sect, class View>
class RefrigerantPageTest : public RunningProgramTest {
protected:
    void TearDown() override
    {
        View::s_dbmCalculation = nullptr;
        RunningProgramTest::TearDown();
    }
    // The program on a copy of the sample with its section pictures and the
    // coil library; change edits the copy first.
    void startProgram(const std::function<void(Installation &)> &change = {})
    {
        start([change](Installation &inst) {
            const QString sample = sampleDataRoot();
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
    }
    // "Apri template": Brenvik M, 6,000 m³/h at 2.8 m/s, size key 5, the
    // template of that name.
    void openTemplate(const QString &name)
    {
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&seen, name](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<QComboBox *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("6000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("5"))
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
        findCoil();
    }
    void findCoil()
    {
        coil = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<Sect *>(s))
                coil = c;
        ASSERT_NE(coil, nullptr);
    }
    // A double click on the coil in the unit drawing opens its page.
    template <class Page>
    Page *openPage(CBaseSect *section)
    {
        frame->resize(1400, 900);
        frame->show();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!view)
            return nullptr;
        QCoreApplication::processEvents();
        view->viewport()->grab();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, section->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        Page *found = nullptr;
        for (Page *p : frame->findChildren<Page *>())
            if (p->isVisible())
                found = p;
        return found;
    }
    void openCoilPage()
    {
        page = openPage<View>(coil);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->CalcButton()->isEnabled());
    }
    void type(int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        ASSERT_NE(e, nullptr) << id;
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Chooses the entry with the item data, as the list's selection does.
    void choose(int id, int data)
    {
        QComboBox *c = page->Combo(id);
        ASSERT_NE(c, nullptr) << id;
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void chooseAt(int id, int position)
    {
        QComboBox *c = page->Combo(id);
        c->setCurrentIndex(position);
        emit c->activated(position);
    }
    void calculate()
    {
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
    // A message box showed the text (up to its first placeholder).
    bool said(int textId) const
    {
        const QString text = InterfaceLanguage().GetText(textId).section(QStringLiteral("(V"), 0, 0);
        for (const QString &t : m_boxes.texts())
            if (t.contains(text))
                return true;
        return false;
    }
    QString shown(int id) const { return page->Label(id)->text(); }
    void save()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        m_app->document()->SetModifiedFlag(true);
        command(32776);
    }
    // "Apri...": the offer found by its number in the archive.
    void reopen(int progr, int year)
    {
        m_app->document()->SetModifiedFlag(false);
        whenModal<CSelOfferDlg>([progr, year](CSelOfferDlg *d) {
            ASSERT_TRUE(d->offerGrid()->FindOffer(progr, year));
            d->okButton()->click();
        });
        command(32775);
    }


    Sect *coil = nullptr;
    View *page = nullptr;
};

} // namespace qv::test
