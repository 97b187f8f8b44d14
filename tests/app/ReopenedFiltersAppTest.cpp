// Filter walls of units that are saved and opened again: the cells, face
// area and pressure drops are not stored, so an opened unit computes its
// walls again from its sizes; the filter pages and the printout show what
// they showed before the save.

#include "OfferRoundTripFixture.h"

#include "app/TabView.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"

#include <QLabel>

namespace {

class ReopenedFiltersAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The section's filter page as the main window shows it (a page of the
    // unit before the reopen may still wait for its deletion).
    CFiltriView *filterPage(CBaseSect *s)
    {
        showSection(s);
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(int(unit().Sezioni().indexOf(s))));
        auto *page = tabs ? qobject_cast<CFiltriView *>(tabs->GetTabView(0)) : nullptr;
        return page && page->m_pSezione == s ? page : nullptr;
    }
    // Every filter page's summary line: its cells and its design drop.
    QStringList filterPages()
    {
        QStringList out;
        for (CBaseSect *s : unit().Sezioni())
            if (dynamic_cast<CFiltri *>(s)) {
                CFiltriView *page = filterPage(s);
                out << (page ? page->SummaryLabel()->text() : QStringLiteral("(no page)"));
            }
        return out;
    }
    // The filter lines of a printout: face area and the three drops.
    static QStringList filterLines(const QString &text)
    {
        static const QRegularExpression line(
            QStringLiteral("Superficie frontale filtri|Perdita di carico (iniziale|di progetto|finale)"));
        QStringList out;
        for (const QString &l : text.split(QLatin1Char('\n')))
            if (line.match(l).hasMatch())
                out << l.simplified();
        return out;
    }
    // Every printed face area carries a value and every initial drop is above 0.
    static void expectRatedWalls(const QStringList &lines)
    {
        static const QRegularExpression area(QStringLiteral("^Superficie frontale filtri \\[m²\\] [0-9]+\\.[0-9]{2}$"));
        static const QRegularExpression clean(QStringLiteral("^Perdita di carico iniziale: [1-9][0-9]*\\.[0-9] Pa$"));
        int areas = 0, drops = 0;
        for (const QString &l : lines) {
            if (l.startsWith(QStringLiteral("Superficie"))) {
                ++areas;
                EXPECT_TRUE(area.match(l).hasMatch()) << l.toStdString();
            } else if (l.contains(QStringLiteral("iniziale"))) {
                ++drops;
                EXPECT_TRUE(clean.match(l).hasMatch()) << l.toStdString();
            }
        }
        EXPECT_GT(areas, 0) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(areas, drops);
    }
    // "Salva" as the unit is, "Nuovo", "Apri..." of the same offer.
    void saveAndReopen()
    {
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    }
};

// The sample offers of the Brenvik Duo (2026-45) and the Pradel (2026-46),
// opened and saved as they are, nothing recalculated: opened again, each
// filter keeps its cells, face area and drops on its page and in the
// printout, and a second save changes nothing more.
// The Duo's row stores a return width of 900 mm that its rules make 570:
// its first opening lays the return filter out on the ruled width too.
struct SampleCase {
    const char *name;
    int idOffer;
};

class ReopenedSampleFiltersAppTest : public ReopenedFiltersAppTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ReopenedSampleFiltersAppTest, AFilterSavedAsLoadedKeepsItsFaceAreaAndDrops)
{
    const SampleCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    reopen(c.idOffer);
    ASSERT_EQ(unit().IDOffer, c.idOffer) << boxes().toStdString();
    const QStringList loadedPages = filterPages();
    const QStringList loadedPrint = filterLines(print());
    ASSERT_FALSE(loadedPages.isEmpty());
    expectRatedWalls(loadedPrint);

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    const QStringList pages = filterPages();
    const QStringList printed = filterLines(print());
    for (const QString &summary : pages)
        EXPECT_TRUE(summary.contains(QRegularExpression(QStringLiteral("^N\\.\\d+ .* - [0-9.]+ Pa$"))))
            << summary.toStdString();
    expectRatedWalls(printed);
    EXPECT_EQ(pages, loadedPages);
    EXPECT_EQ(printed, loadedPrint);
    EXPECT_FALSE(frame->document()->IsModified());

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(filterPages(), pages);
    EXPECT_EQ(filterLines(print()), printed);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReopenedSampleFiltersAppTest,
                         ::testing::Values(SampleCase{"BrenvikDuo", 25}, SampleCase{"Pradel", 26}),
                         [](const ::testing::TestParamInfo<SampleCase> &info) { return std::string(info.param.name); });

// A unit fresh from the wizard (a catalogue template's sections copied into
// it) shows its filter walls at once, and the same walls once saved and
// opened again.
struct WizardCase {
    const char *name;
    int startButton;
    const char *flow;
    // Boxes ticked on the wizard's accessory page ("Con filtro F7" 1113, BEL 1720).
    std::vector<int> accessories = {};
};

class WizardUnitFiltersAppTest : public ReopenedFiltersAppTest, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(WizardUnitFiltersAppTest, AFilterOfANewUnitHasItsWallBeforeAndAfterTheReopen)
{
    const WizardCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    auto answer = qv::test::WizardAnswer().flow(QString::fromLatin1(c.flow));
    if (!c.accessories.empty())
        answer.oks(1).beforeOk([ticks = c.accessories](CSelAHUDlgSheet *w) {
            qv::test::pressOk(w); // to the treatments page
            qv::test::pressOk(w); // to the accessory page
            ASSERT_NE(w->pageAccessori(), nullptr);
            for (int id : ticks) {
                ASSERT_NE(w->pageAccessori()->box(id), nullptr) << id;
                w->pageAccessori()->box(id)->click();
            }
        });
    newUnitFromStart(c.startButton, answer);
    ASSERT_GT(unit().Sezioni().size(), 0) << boxes().toStdString();
    const QStringList made = filterPages();
    ASSERT_FALSE(made.isEmpty());
    for (const QString &summary : made)
        EXPECT_TRUE(summary.contains(QRegularExpression(QStringLiteral("^N\\.\\d+ .* - [0-9.]+ Pa$"))))
            << summary.toStdString();
    const QStringList printed = filterLines(print());
    expectRatedWalls(printed);

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(filterPages(), made);
    EXPECT_EQ(filterLines(print()), printed);
}

INSTANTIATE_TEST_SUITE_P(Lines, WizardUnitFiltersAppTest,
                         ::testing::Values(WizardCase{"Korvin", 1038, "3000"}, WizardCase{"Pradel", 1037, "2000"},
                                           WizardCase{"KorvinWithF7AndHeater", 1038, "2000", {1113, 1720}}),
                         [](const ::testing::TestParamInfo<WizardCase> &info) { return std::string(info.param.name); });

} // namespace
