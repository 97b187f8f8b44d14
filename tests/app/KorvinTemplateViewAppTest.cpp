// The unit view of the Korvin templates, opened as a user does: "Apri
// template", the Korvin series, 3000 m3/h, "Seleziona", size 3 (KOR-030), the
// template and OK; the coils and fans calculated on their pages, F3. The
// plate exchanger joins the levels at the unit's right end, over both; the
// lower row runs leftwards from it; the upper level stands over the lower row
// from the exchanger on: the supply filter beside the exchanger, the extract
// filter and the extract fan past it, each picture beside the one before it,
// as on the saved Korvin 2026-47. Every section keeps its own length and the
// bar gives the exchanger and the longer level.
//
// Hand figures, size 3 (the sample's standard lengths of the size; the fans
// the catalogue's FR 311 N1A):
//   cell filter 350, plate exchanger 1250, cooling coil 500, heating coil 500,
//   post-heating coil 500, fan 750.
//   2 pipes:               lower 500 + 750 = 1250, upper 350 + 350 + 750 = 1450:
//                          1250 + 1450 = 2700
//   2 pipes + post-heating, 4 pipes:
//                          lower 500 + 500 + 750 = 1750: 1250 + 1750 = 3000
//   4 pipes + post-heating:
//                          lower 500 + 500 + 500 + 750 = 2250: 3500
//   The vertical templates lay the same sections on the same levels.

#include "OfferRoundTripFixture.h"

#include "app/UnitView.h"
#include "documents/UnitDrawing.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>

#include <climits>

namespace {

using namespace qv::test;

struct KorvinTemplateCase {
    const char *name;     // gtest name
    const char *templateName;
    int bar;              // mm, by hand (above)
    QList<int> lengths;   // each section's own length, in the unit's order
};

void PrintTo(const KorvinTemplateCase &c, std::ostream *os) { *os << c.templateName; }

// filter, plate, cooling coil, [heating coils], supply fan, extract filter, extract fan
const QList<KorvinTemplateCase> &korvinTemplates()
{
    static const QList<KorvinTemplateCase> cases = {
        {"TwoPipes", "Korvin 2 tubi orizzontale", 2700, {350, 1250, 500, 750, 350, 750}},
        {"TwoPipesPostHeating", "Korvin 2 tubi orizzontale + postriscaldamento", 3000, {350, 1250, 500, 500, 750, 350, 750}},
        {"TwoPipesVertical", "Korvin 2 tubi verticale", 2700, {350, 1250, 500, 750, 350, 750}},
        {"TwoPipesVerticalPostHeating", "Korvin 2 tubi verticale + postriscaldamento", 3000,
         {350, 1250, 500, 500, 750, 350, 750}},
        {"FourPipes", "Korvin 4 tubi orizzontale", 3000, {350, 1250, 500, 500, 750, 350, 750}},
        {"FourPipesPostHeating", "Korvin 4 tubi orizzontale + postriscaldamento", 3500,
         {350, 1250, 500, 500, 500, 750, 350, 750}},
        {"FourPipesVertical", "Korvin 4 tubi verticale", 3000, {350, 1250, 500, 500, 750, 350, 750}},
        {"FourPipesVerticalPostHeating", "Korvin 4 tubi verticale + postriscaldamento", 3500,
         {350, 1250, 500, 500, 500, 750, 350, 750}},
    };
    return cases;
}

class KorvinTemplateViewAppTest : public OfferRoundTripTest, public ::testing::WithParamInterface<KorvinTemplateCase> {
protected:
    CCTAView *view() { return qobject_cast<CCTAView *>(frame->unitView()); }
    void openTemplate(const QString &name)
    {
        useSampleFolders();
        start([](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
        QApplication::processEvents();
        bool seen = false, chosen = false, found = false;
        whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<QComboBox *>(d->control(1022));
            series->setCurrentIndex(series->findData(10));
            auto *flow = qobject_cast<QLineEdit *>(d->control(1009));
            flow->clear();
            QTest::keyClicks(flow, QStringLiteral("3000"));
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("3")) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
                    chosen = true;
                }
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
                d->tree()->setCurrentItem(item);
                found = true;
            }
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(found) << name.toStdString();
        QApplication::processEvents();
        ASSERT_EQ(unit().SERIEMAC, 10) << boxes().toStdString();
    }
    // The coils and then the fans on their pages, the fan the first row of
    // its list, as a user does before F3.
    void calculatePages()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i))) {
                showSection(coil);
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << "coil " << i << " " << boxes().toStdString();
            }
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(i))) {
                showSection(fan);
                auto *page = pageOf<CVentilView>(fan);
                page->ComputeButton()->click();
                ASSERT_GE(page->Results()->rowCount(), 1) << page->MessageText().toStdString();
                page->Results()->cellClicked(0, CVentilView::ColDescr);
                ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
            }
    }
    // The unit view as the window shows it, fitted ("Adatta alla finestra").
    void drawView()
    {
        // The tool bar's "Adatta alla finestra".
        QAbstractButton *fit = nullptr;
        for (QAbstractButton *b : frame->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Adatta alla finestra") && b->isVisible())
                fit = b;
        ASSERT_NE(fit, nullptr);
        if (!view()->IsFitMode())
            fit->click();
        ASSERT_TRUE(view()->IsFitMode());
        view()->viewport()->update();
        QCoreApplication::processEvents();
        view()->viewport()->grab();
    }
    int barLength()
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(": (\\d+)x")).match(frame->infoBar()->text(1160));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

TEST_P(KorvinTemplateViewAppTest, TheUpperLevelStandsOverTheLowerRowFromTheExchanger)
{
    const KorvinTemplateCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(c.templateName)));
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    price();
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(drawView());

    const QList<CBaseSect *> sections = unit().Sezioni();
    // Each section its own length; the bar the exchanger and the longer level.
    QList<int> lengths;
    for (CBaseSect *s : sections)
        lengths << s->GetLunghezza();
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(barLength(), c.bar) << frame->infoBar()->text(1160).toStdString();
    EXPECT_EQ(unit().m_lunghezzaMacchina, c.bar);

    // The exchanger: the junction of the levels, at the lower row's right end.
    const int j = unit().GetLevelSplitPosLower();
    ASSERT_GE(j, 0);
    auto *plate = dynamic_cast<CRecupStaticoSect *>(sections.at(j));
    ASSERT_NE(plate, nullptr);
    const QRect plateRc = CUnitDrawing::DrawnExtent(*plate);
    // Its left edge in the upper band: its picture or the dampers it lays on
    // its left wall there.
    int plateLeft = plateRc.left();
    for (const auto &piece : plate->m_pezziDisegnati)
        if (piece.rect.normalized().width() > 0)
            plateLeft = std::min(plateLeft, piece.rect.normalized().left());
    QRect lower, lowerRow; // with the exchanger; the lower sections alone
    for (int i = 0; i < sections.size(); ++i)
        if (!sections.at(i)->m_bSopra) {
            lower = lower.united(CUnitDrawing::DrawnExtent(*sections.at(i)));
            if (i != j)
                lowerRow = lowerRow.united(CUnitDrawing::DrawnExtent(*sections.at(i)));
        }
    ASSERT_TRUE(lower.isValid());
    EXPECT_EQ(lower.right(), plateRc.right()) << "the exchanger ends the lower row";

    // The upper level, from the exchanger leftwards: the supply filter (before
    // the junction), then the extract filter and fan, each beside the one
    // before it, all over the lower row.
    QList<QRect> upper;
    for (int i = 0; i < sections.size(); ++i)
        if (sections.at(i)->m_bSopra) {
            const QRect r = CUnitDrawing::DrawnExtent(*sections.at(i));
            ASSERT_TRUE(r.isValid()) << "upper section " << i;
            upper << r;
            EXPECT_LE(r.bottom(), lowerRow.top()) << "upper section " << i << " stands over the lower row";
            EXPECT_GE(r.left(), lower.left()) << "upper section " << i << " starts past the unit's end";
            EXPECT_LT(r.right(), plateRc.left()) << "upper section " << i << " over the exchanger";
        }
    ASSERT_EQ(upper.size(), 3);
    // The supply filter abuts the exchanger: between them only its start
    // element (the inlet), narrower than the filter's own picture.
    EXPECT_LT(plateLeft - upper[0].right(), upper[0].width()) << upper[0].right() << " .. " << plateLeft;
    // The extract row continues leftwards from it, picture beside picture.
    EXPECT_EQ(upper[1].right() + 1, upper[0].left());
    EXPECT_EQ(upper[2].right() + 1, upper[1].left());
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Templates, KorvinTemplateViewAppTest, ::testing::ValuesIn(korvinTemplates()),
                         [](const ::testing::TestParamInfo<KorvinTemplateCase> &i) { return std::string(i.param.name); });

} // namespace
