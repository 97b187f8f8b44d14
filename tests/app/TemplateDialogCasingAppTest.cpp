// The template dialog ("Apri template") lists the casing of the series it
// shows, by name: the template chosen brings its own series, profile, panel
// and insulation, a series chosen in the list refills the profiles, panels,
// insulation and the outer sizes of the listed sizes. A template opened in a
// fresh program and one opened after a Pradel unit get the same casing and
// the same outer size.

#include "ProgramFixture.h"

#include "app/InfoBar.h"
#include "offer/ui/DlgSelectTemplate.h"

#include <QTreeWidget>

namespace {

using qv::test::WizardAnswer;

// The items of a list of the dialog, "/"-joined.
QString itemsOf(CDlgSelectTemplate *d, int id)
{
    auto *list = qobject_cast<QComboBox *>(d->control(id));
    QStringList items;
    for (int i = 0; list && i < list->count(); ++i)
        items << list->itemText(i);
    return items.join(u'/');
}

// The profile, panel and insulation lists and the chosen items.
QString casingOf(CDlgSelectTemplate *d)
{
    QStringList s;
    for (int id : {1014, 1015, 1016})
        s << itemsOf(d, id) + QStringLiteral(" [") + qobject_cast<QComboBox *>(d->control(id))->currentText()
                 + QLatin1Char(']');
    return s.join(QStringLiteral(" | "));
}

void chooseTemplate(CDlgSelectTemplate *d, const QString &name)
{
    for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
        d->tree()->setCurrentItem(item);
}

void typeInto(CDlgSelectTemplate *d, int id, const QString &text)
{
    auto *e = qobject_cast<QLineEdit *>(d->control(id));
    e->selectAll();
    QTest::keyClicks(e, text);
}

// "Seleziona", then a click on the tick box of the size key's row; the
// ticked row's outer width, or "" when the key is not listed.
QString listAndTick(CDlgSelectTemplate *d, const QString &sizeKey)
{
    qobject_cast<QAbstractButton *>(d->control(1080))->click();
    QTableWidget *grid = d->sizeGrid();
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
            return grid->item(r, 13)->text();
        }
    return QString();
}

// The chosen size's outer width as the list shows it now.
QString tickedOuterWidth(CDlgSelectTemplate *d)
{
    const int r = d->chosenSizeRow();
    QTableWidget *grid = d->sizeGrid();
    return r >= 0 && r < grid->rowCount() && grid->item(r, 13) ? grid->item(r, 13)->text() : QString();
}

// A user picks a series from the drop-down list.
void pickSeries(CDlgSelectTemplate *d, int serie)
{
    auto *series = qobject_cast<QComboBox *>(d->control(1022));
    const int i = series->findData(serie);
    ASSERT_GE(i, 0) << serie;
    series->setCurrentIndex(i);
    emit series->activated(i);
}

const QString kBrenvikCasing = QStringLiteral(
    "Profilo alluminio 40 mm/Profilo alluminio 60 mm [Profilo alluminio 40 mm] | "
    "Pannello 50 mm, profilo 40 [Pannello 50 mm, profilo 40] | Poliuretano espanso/Lana minerale [Poliuretano espanso]");
const QString kPradelCasing = QStringLiteral("Profilo d'angolo 40 mm, senza telaio [Profilo d'angolo 40 mm, senza telaio] | "
                                             "Pannello 25 mm, Pradel [Pannello 25 mm, Pradel] | "
                                             "Poliuretano espanso [Poliuretano espanso]");

class TemplateDialogCasingAppTest : public qv::test::RunningProgramTest {
protected:
    void startProgram()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
        frame->resize(1400, 900);
        frame->show();
        QApplication::processEvents();
    }
};

struct Start {
    const char *name;
    bool afterPradel;
};

void PrintTo(const Start &s, std::ostream *os) { *os << s.name; }

class TemplateFromItsOwnCasingTest : public TemplateDialogCasingAppTest, public ::testing::WithParamInterface<Start> {};

// "Brenvik M filtrazione" (row 24) at 6,000 m3/h, size 5, as a user opens it:
// the template first, then the flow, "Seleziona" and the size. The dialog
// shows the Brenvik M casing by name from the start, the template keeps it,
// and the unit opens 1890 x 1170 x 870 mm: 50 mm panels and the 40 mm
// profile around the 1050 x 750 inner size.
TEST_P(TemplateFromItsOwnCasingTest, TemplateTwentyFourIsBuiltOnTheBrenvikMCasing)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    if (GetParam().afterPradel) {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
        ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
        ASSERT_GT(unit().GetNumSezioni(), 0);
    }
    QString atOpen, withTemplate, velocity, outerWidth;
    bool seen = false;
    qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        seen = true;
        atOpen = qobject_cast<QComboBox *>(d->control(1022))->currentText() + QStringLiteral(": ") + casingOf(d);
        velocity = qobject_cast<QLineEdit *>(d->control(1011))->text();
        chooseTemplate(d, QStringLiteral("Brenvik M filtrazione"));
        withTemplate = qobject_cast<QComboBox *>(d->control(1022))->currentText() + QStringLiteral(": ") + casingOf(d);
        typeInto(d, 1009, QStringLiteral("6000"));
        outerWidth = listAndTick(d, QStringLiteral("5"));
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_EQ(unit().m_idTemplate, 24) << boxes().toStdString();
    EXPECT_EQ(atOpen.toStdString(), (QStringLiteral("Brenvik M: ") + kBrenvikCasing).toStdString());
    EXPECT_EQ(withTemplate.toStdString(), (QStringLiteral("Brenvik M: ") + kBrenvikCasing).toStdString());
    EXPECT_EQ(velocity.toStdString(), "2.5");
    EXPECT_EQ(outerWidth.toStdString(), "1170");
    EXPECT_EQ((QList<int>{unit().SERIEMAC, unit().Serie, unit().SpessorePannelli, unit().Isolante}),
              (QList<int>{1, 1, 11, 1}));

    // The unit takes the casing the dialog listed; the information bar shows
    // no size while sections (the fan, the carbon filter) have no length yet.
    EXPECT_EQ(unit().Base + 2 * unit().m_spessorePannello, 1170);
    EXPECT_EQ(unit().Altezza + 2 * unit().m_spessorePannello, 870);
    EXPECT_EQ(frame->infoBar()->text(1160).toStdString(), "-");
}

INSTANTIATE_TEST_SUITE_P(Starts, TemplateFromItsOwnCasingTest,
                         ::testing::Values(Start{"fresh", false}, Start{"afterPradel", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A template chosen before any series or size brings its own series with
// its casing lists; a series picked in the list refills them with that
// series' names and lists its sizes with their outer sizes; once the user
// has picked a series, a template of another one leaves it (and its lists)
// as they are.
TEST_F(TemplateDialogCasingAppTest, TheTemplateOrTheSeriesChosenRefillsTheCasingListsAndTheSizes)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QStringList seen;
    const auto look = [&seen](CDlgSelectTemplate *d, const QString &outer) {
        seen << qobject_cast<QComboBox *>(d->control(1022))->currentData().toString() + QStringLiteral(": ") + casingOf(d)
                    + QStringLiteral(" @") + outer;
    };
    qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        chooseTemplate(d, QStringLiteral("Pradel 2 tubi"));
        look(d, QString());
        chooseTemplate(d, QStringLiteral("Brenvik M filtrazione"));
        look(d, QString());
        typeInto(d, 1009, QStringLiteral("6000"));
        look(d, listAndTick(d, QStringLiteral("5")));
        pickSeries(d, 9);
        look(d, tickedOuterWidth(d));
        chooseTemplate(d, QStringLiteral("Brenvik M filtrazione"));
        look(d, tickedOuterWidth(d));
        pickSeries(d, 1);
        look(d, tickedOuterWidth(d));
        // The 60 mm profile: its panel; the same allowances keep the outer size.
        auto *profile = qobject_cast<QComboBox *>(d->control(1014));
        profile->setCurrentIndex(1);
        emit profile->activated(1);
        seen << profile->currentText() + QStringLiteral(" / ") + itemsOf(d, 1015) + QStringLiteral(" @")
                    + tickedOuterWidth(d);
        d->reject();
    });
    command(32866);
    const QString brenvik = QStringLiteral("1: ") + kBrenvikCasing, pradel = QStringLiteral("9: ") + kPradelCasing;
    // Pradel: 25 mm panels, the corner profile; the size key 5 of its list.
    const QStringList expected{pradel + QStringLiteral(" @"),
                               brenvik + QStringLiteral(" @"),
                               brenvik + QStringLiteral(" @1170"),
                               pradel + QStringLiteral(" @1120"),
                               pradel + QStringLiteral(" @1120"),
                               brenvik + QStringLiteral(" @1170"),
                               QStringLiteral("Profilo alluminio 60 mm / Pannello 50 mm, profilo 60 @1170")};
    EXPECT_EQ(seen.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

} // namespace
