// The candidate grids of a saved unit come back as the user left them: a
// Pradel from the wizard and the Brenvik M supply template, every section
// calculated on its page and each fan chosen, priced: each fan page's list
// of candidate fans (every cell, the price and the specific fan power among
// them) and, for the Pradel, the standard-unit selection of "Mostra altri
// risultati" (price and coil and fan columns of every row) show the same
// cells after "Salva" and "Apri...".

#include "OfferRoundTripFixture.h"

#include "app/DlgSelAhuStd.h"
#include "app/SelSectionView.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

enum class Made { Pradel, Template };

struct GridCase {
    const char *name;
    Made made;
};

void PrintTo(const GridCase &c, std::ostream *os) { *os << c.name; }

class CandidateGridsAppTest : public qv::test::OfferRoundTripTest, public ::testing::WithParamInterface<GridCase> {
protected:
    void makeUnit(const GridCase &c)
    {
        if (c.made == Made::Pradel) {
            newPradelUnit();
            ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
            return;
        }
        bool seen = false;
        qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), QStringLiteral("4000"), QStringLiteral("4"), &seen);
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, 19) << boxes().toStdString();
        QCoreApplication::processEvents();
    }
    QList<CBaseSect *> ofKind(int kind)
    {
        QList<CBaseSect *> list;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                list << s;
        return list;
    }
    CVentilView *fanPage(CBaseSect *fan)
    {
        showSection(fan);
        return pageOf<CVentilView>(fan);
    }
    // The coils on their pages, then each fan: Compute, the first fan listed.
    void calculateUnit()
    {
        for (CBaseSect *s : unit().Sezioni()) {
            if ((s->m_nTipo != 3 && s->m_nTipo != 4) || s->IsCalcolata())
                continue;
            showSection(s);
            auto *page = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(page, nullptr) << s->m_nTipo;
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << ": " << boxes().toStdString();
        }
        for (CBaseSect *s : ofKind(21)) {
            CVentilView *page = fanPage(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    static QStringList cells(QTableWidget *g, const QString &at, const QList<int> &skip = {})
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g->columnCount(); ++c)
                if (!skip.contains(c) && !g->isColumnHidden(c))
                    row << (g->item(r, c) ? g->item(r, c)->text() : QString());
            out << at + row.join(QLatin1Char('|'));
        }
        return out;
    }
    // Every fan page's candidate list, every shown cell.
    QStringList fanGrids()
    {
        QStringList out;
        for (CBaseSect *s : ofKind(21)) {
            CVentilView *page = fanPage(s);
            if (!page)
                return {QStringLiteral("(no page)")};
            out << cells(page->Results(), QString::number(s->m_nPosizione) + QLatin1Char(' '));
        }
        return out;
    }
    // "Mostra altri risultati": the grid of the standard-unit selection,
    // then Cancel (the unit as it was).
    QStringList standardUnitGrid()
    {
        auto *palette = frame->findChild<CSelSectionView *>();
        auto *more = palette ? palette->findChild<QPushButton *>(QStringLiteral("1103")) : nullptr;
        if (!more || !more->isEnabled())
            return {QStringLiteral("(no button)")};
        QStringList out;
        qv::test::whenModal<CDlgSelAhuStd>([&](CDlgSelAhuStd *d) {
            out = cells(d->grid(), QString());
            d->cancelButton()->click();
        });
        more->click();
        return out;
    }
};

TEST_P(CandidateGridsAppTest, TheCandidateGridsOfAReopenedUnitShowTheSavedCells)
{
    const GridCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    const QStringList fans = fanGrids();
    ASSERT_FALSE(fans.isEmpty());
    QStringList standard;
    if (c.made == Made::Pradel) {
        const Currency priced = unit().m_price;
        standard = standardUnitGrid();
        ASSERT_GT(standard.size(), 1);
        // Cancel gives the unit back as it was, the fan lists with it; F3
        // prices it again as before.
        EXPECT_EQ(fanGrids().join(QLatin1Char('\n')).toStdString(), fans.join(QLatin1Char('\n')).toStdString());
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        EXPECT_NEAR(unit().m_price.toDouble(), priced.toDouble(), 0.005);
    }
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();

    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_EQ(fanGrids().join(QLatin1Char('\n')).toStdString(), fans.join(QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    if (c.made == Made::Pradel) {
        EXPECT_EQ(standardUnitGrid().join(QLatin1Char('\n')).toStdString(), standard.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(fanGrids().join(QLatin1Char('\n')).toStdString(), fans.join(QLatin1Char('\n')).toStdString());
        frame->document()->SetModifiedFlag(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, CandidateGridsAppTest,
                         ::testing::Values(GridCase{"Pradel", Made::Pradel}, GridCase{"SupplyTemplate", Made::Template}),
                         [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

} // namespace
