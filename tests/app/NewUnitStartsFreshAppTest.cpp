// Nothing of one unit leaks into the next: a Brenvik M template opened after
// a Pradel unit, and a Pradel unit made after a Brenvik M one, are what the
// same steps give in a freshly started program (the dialog's lists, the
// series and profiles, the drawing with every section reachable from it, the
// palette and the information bar; the wizard's values).

#include "ProgramFixture.h"

#include "app/InfoBar.h"
#include "app/UnitView.h"
#include "wizard/SelAHUDlgPageTrat.h"

#include <QStackedWidget>

namespace {

using qv::test::RunningProgramTest;
using qv::test::WizardAnswer;

struct BrenvikTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
};

void PrintTo(const BrenvikTemplate &t, std::ostream *os) { *os << t.name; }

// What the user sees of a unit opened from a template.
struct Seen {
    QStringList dialog;       // the template dialog's lists and velocity as it opens
    QList<int> series;        // SERIEMAC, the profile series, the panel, the insulation
    QList<int> kinds;
    QStringList drawing;      // per section: drawn, and the page a double click shows
    QStringList palette;      // the palette's buttons shown
    QStringList bar;          // the information bar's labels

    QString text() const
    {
        QStringList s;
        for (int v : series)
            s << QString::number(v);
        QStringList k;
        for (int v : kinds)
            k << QString::number(v);
        return QStringList{dialog.join(u','), s.join(u','), k.join(u','), drawing.join(u','), palette.join(u','),
                           bar.join(u'|')}
            .join(QStringLiteral("\n"));
    }
};

class NewUnitStartsFreshAppTest : public RunningProgramTest {
protected:
    bool m_closed = false;
    void startProgram()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
        frame->resize(1400, 900);
        frame->show();
        QApplication::processEvents();
    }
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size.
    void newPradelUnit(const std::function<void(CSelAHUDlgSheet *)> &look = {})
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8"))
                                   .beforeOk([look](CSelAHUDlgSheet *w) {
                                       if (look)
                                           look(w);
                                   }));
        ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
        ASSERT_GT(unit().GetNumSezioni(), 0);
    }
    // "Apri template" ("No" to the question about a unit before) and what it shows.
    Seen openTemplate(const BrenvikTemplate &t)
    {
        Seen seen;
        bool shown = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(t.name), QString::fromLatin1(t.flow),
                                       QString::fromLatin1(t.sizeKey), &shown, [&seen](CDlgSelectTemplate *d) {
                                           for (int id : {1022, 1014, 1015, 1016}) {
                                               auto *list = qobject_cast<QComboBox *>(d->control(id));
                                               QStringList items;
                                               for (int i = 0; list && i < list->count(); ++i)
                                                   items << list->itemText(i);
                                               seen.dialog << QString::number(id) + QLatin1Char(':') + items.join(u'/');
                                           }
                                           seen.dialog << qobject_cast<QLineEdit *>(d->control(1011))->text();
                                       });
        m_boxes.clear();
        m_boxes.script(IDNO);
        command(32866);
        EXPECT_TRUE(shown);
        QApplication::processEvents();
        seen.series = {unit().SERIEMAC, unit().Serie, unit().SpessorePannelli, unit().Isolante};
        seen.kinds = types();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        for (int i = 0; view && i < unit().GetNumSezioni(); ++i) {
            view->viewport()->grab();
            CBaseSect *s = unit().GetSezione(i);
            const QRect rc = s->m_rcPicture.normalized();
            QString page = QStringLiteral("-");
            if (!rc.isEmpty()) {
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
                QApplication::processEvents();
                QWidget *current = frame->viewStack()->currentWidget();
                page = current ? QString::fromLatin1(current->metaObject()->className()) : QStringLiteral("none");
            }
            seen.drawing << QStringLiteral("%1:%2:%3").arg(s->m_nTipo).arg(rc.isEmpty() ? 0 : 1).arg(page);
        }
        if (auto *palette = frame->findChild<CSelSectionView *>())
            for (QPushButton *b : {palette->accessoriButton(), palette->moreResultsButton(), palette->startButton()})
                seen.palette << (b && !b->isHidden() ? b->text().section(u'\n', 0, 0) : QString());
        for (int id : {1082, 1081, 1160, 1162, 1130})
            seen.bar << frame->infoBar()->text(id);
        return seen;
    }
};

class BrenvikTemplateAfterPradelTest : public NewUnitStartsFreshAppTest,
                                       public ::testing::WithParamInterface<BrenvikTemplate> {};

// The template after a Pradel unit equals the template in a fresh program;
// in both every section is drawn where it has a length and opens its page.
TEST_P(BrenvikTemplateAfterPradelTest, GivesWhatAFreshProgramGives)
{
    const BrenvikTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const Seen fresh = openTemplate(t);
    ASSERT_EQ(fresh.series.value(0), 1) << fresh.text().toStdString();
    for (const QString &d : fresh.drawing)
        EXPECT_FALSE(d.endsWith(QLatin1String(":none"))) << d.toStdString();
    EXPECT_FALSE(fresh.bar.value(1).isEmpty()) << fresh.text().toStdString();
    // Its sections still to calculate, the unit has no size or weight yet:
    // the bar shows none as a value.
    ASSERT_FALSE(CMainFrame::SectionsCalculated(unit()));
    EXPECT_EQ(fresh.bar.value(2), QStringLiteral("-")) << fresh.text().toStdString();
    EXPECT_EQ(fresh.bar.value(3), QStringLiteral("-")) << fresh.text().toStdString();
    // The dialog's casing lists show their rows' names, not text ids, and
    // the face velocity a value it accepts.
    for (const QString &list : fresh.dialog.mid(1, 3))
        for (const QString &item : list.section(u':', 1).split(u'/')) {
            bool number = false;
            item.toInt(&number);
            EXPECT_FALSE(number) << list.toStdString();
        }
    EXPECT_EQ(fresh.dialog.value(4), QStringLiteral("2.5"));

    TearDown();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newPradelUnit());
    const Seen after = openTemplate(t);
    EXPECT_EQ(after.series, fresh.series);
    EXPECT_EQ(after.kinds, fresh.kinds);
    EXPECT_EQ(after.text().toStdString(), fresh.text().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrenvikTemplateAfterPradelTest,
    ::testing::Values(BrenvikTemplate{"Brenvik M mandata", "6000", "5"},
                      BrenvikTemplate{"Brenvik M mandata e ripresa", "12000", "7"},
                      BrenvikTemplate{"Brenvik M umidificazione", "6000", "5"},
                      BrenvikTemplate{"Brenvik M espansione diretta", "6000", "5"},
                      BrenvikTemplate{"Brenvik M vapore", "6000", "5"},
                      BrenvikTemplate{"Brenvik M filtrazione", "6000", "5"},
                      BrenvikTemplate{"Brenvik M miscela", "6000", "5"},
                      BrenvikTemplate{"Brenvik M multizona", "6000", "5"},
                      BrenvikTemplate{"Brenvik M bruciatore a gas", "6000", "5"},
                      BrenvikTemplate{"Brenvik M recupero a batterie", "12000", "7"},
                      BrenvikTemplate{"Brenvik M recupero rotativo", "6000", "6"},
                      BrenvikTemplate{"Brenvik M umidificazione a vapore", "6000", "5"}));

// The Pradel wizard after a Brenvik M unit ("Start...", Pradel) shows the
// values of a fresh program: the first page's fields and the treatments
// page's, the sections' air temperature limits.
TEST_F(NewUnitStartsFreshAppTest, PradelWizardAfterABrenvikMUnitShowsTheFreshValues)
{
    const auto pradel = [this](QStringList *out) {
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        answerSizeWizard(WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8"))
                             .accepted(&m_closed).beforeOk([out](CSelAHUDlgSheet *w) {
                                 for (QLineEdit *e : w->findChildren<QLineEdit *>())
                                     if (!e->objectName().isEmpty() && !e->isHidden())
                                         *out << e->objectName() + QLatin1Char('=') + e->text();
                                 if (CSelAHUDlgPageTrat *trat = qv::test::openTreatmentsTab(w))
                                     for (QLineEdit *e : trat->findChildren<QLineEdit *>())
                                         if (!e->objectName().isEmpty())
                                             *out << QStringLiteral("T") + e->objectName() + QLatin1Char('=') + e->text();
                                 out->sort();
                             }));
        command(33870);
        ASSERT_TRUE(m_closed) << boxes().toStdString();
        ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
        for (const infoCfgSezione &t : m_app->sectionTypes())
            *out << QStringLiteral("limits %1 %2").arg(t.TMIN).arg(t.TMAX);
        *out << QStringLiteral("pressure %1").arg(unit().m_pressStaticaMandata);
    };
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(pradel(&fresh));
    ASSERT_GT(fresh.size(), 2);
    const QList<int> freshKinds = types();

    // A Brenvik M unit from the wizard, and one from a template, before.
    const std::function<void()> before[] = {
        [this] { newBrenvikMUnit(); },
        [this] { openTemplate(BrenvikTemplate{"Brenvik M mandata", "6000", "5"}); },
    };
    for (const auto &brenvikM : before) {
        TearDown();
        QStringList after;
        ASSERT_NO_FATAL_FAILURE(startProgram());
        brenvikM();
        ASSERT_EQ(unit().SERIEMAC, 1);
        m_boxes.clear();
        m_boxes.script(IDNO);
        ASSERT_NO_FATAL_FAILURE(pradel(&after));
        EXPECT_EQ(after.join(u' ').toStdString(), fresh.join(u' ').toStdString());
        EXPECT_EQ(types(), freshKinds);
    }
}

} // namespace
