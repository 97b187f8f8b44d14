#pragma once
// The running program with a unit started from the stored Brenvik M template
// of a direct-expansion coil ("Apri template", 6,000 m³/h, size key 5) and
// its coil's page opened by a double click on the unit drawing; the page's
// fields typed and chosen as a user does.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/ui/BatteriaEvapView.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace qv::test {

class EvaporatorPageTest : public RunningProgramTest {
protected:
    void TearDown() override
    {
        CBatteriaEvapView::s_dbmCalculation = nullptr;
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
    // template "Brenvik M espansione diretta".
    void openTemplate()
    {
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&seen](CDlgSelectTemplate *d) {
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
            for (QTreeWidgetItem *item : d->tree()->findItems(QStringLiteral("Brenvik M espansione diretta"),
                                                             Qt::MatchExactly | Qt::MatchRecursive))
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
            if (auto *c = dynamic_cast<CBatteriaEvapSect *>(s))
                coil = c;
        ASSERT_NE(coil, nullptr);
    }
    // A double click on the coil in the unit drawing opens its page.
    void openCoilPage()
    {
        frame->resize(1400, 900);
        frame->show();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        view->viewport()->grab();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, coil->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        page = nullptr;
        for (CBatteriaEvapView *p : frame->findChildren<CBatteriaEvapView *>())
            if (p->isVisible())
                page = p;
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
    // R410A at 5 °C (45 °C condensing), air in at 28 °C / 50 %, 14 °C out.
    void designConditions()
    {
        choose(1044, 16);
        type(1012, QStringLiteral("5"));
        type(1013, QStringLiteral("45"));
        type(1009, QStringLiteral("28"));
        chooseAt(1031, 0);
        type(1011, QStringLiteral("50"));
        choose(1029, 2);
        type(1010, QStringLiteral("14"));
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
    // No message of the coil page: none of its refusals, maker messages or
    // library messages.
    bool coilSaidNothing() const
    {
        for (int id : {47410, 47420, 47430, 47440, 47450, 47460, 47470, 47480, 47490, 47495, 47498, 47499, 47580,
                       47590, 30130, 90153, 700131, 47620})
            if (said(id))
                return false;
        return true;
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

    CBatteriaEvapSect *coil = nullptr;
    CBatteriaEvapView *page = nullptr;
};

} // namespace qv::test
