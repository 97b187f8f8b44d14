// The silencer of a Brenvik M unit in the running program: a supply and
// extract template opened with "Apri template", a silencer added from the
// palette, its page choosing a candidate layout, F3; the page of a silencer
// of the return branch lists its candidates again after the unit's
// dimension check, and the unit's bill counts the silencer by its baffles.

#include "PriceDetailPdf.h"
#include "ProgramFixture.h"
#include "SectionPageFixture.h"

#include "app/TabView.h"
#include "calc/Prezzi.h"
#include "core/NumberText.h"
#include "app/FramePriceDetail.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

class SilencerAppTest : public qv::test::SectionPageTest {
protected:
    // A silencer added from the palette at the end of the unit (at its head
    // with `first`); its page.
    CSilenziatoreView *addSilencer(CSilenziatore *&silencer, bool first = false)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(20) | (0xFFFFu << 16),
                               first ? 65000 - 2 : 65000);
        silencer = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 20)
                silencer = dynamic_cast<CSilenziatore *>(s);
        if (!silencer)
            return nullptr;
        auto *tabs = qobject_cast<CTabFormView *>(showSection(int(unit().Sezioni().indexOf(silencer))));
        return tabs ? qobject_cast<CSilenziatoreView *>(tabs->GetTabView(0)) : nullptr;
    }
    // Calculate on the coil pages and on the fans' pages, the first candidate chosen.
    void calculateCoilsAndFans()
    {
        for (const bool fans : {false, true}) {
            for (int i = 0; i < unit().GetNumSezioni(); ++i) {
                CBaseSect *s = unit().GetSezione(i);
                if (s->IsCalcolata())
                    continue;
                if (!fans && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                    showSection(i);
                    auto *page = pageOf<CBatteriaBaseView>(s);
                    ASSERT_NE(page, nullptr);
                    page->CalcButton()->click();
                } else if (fans && s->m_nTipo == 21) {
                    showSection(i);
                    auto *page = pageOf<CVentilView>(s);
                    ASSERT_NE(page, nullptr);
                    page->ComputeButton()->click();
                    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                    page->Results()->cellClicked(0, CVentilView::ColDescr);
                } else {
                    continue;
                }
                ASSERT_TRUE(s->IsCalcolata()) << i << ' ' << s->m_nTipo << ' ' << boxes().toStdString();
            }
        }
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    // "Dettaglio prezzi" from the Unit menu, its preview's PDF button; the
    // PDF's rows.
    QString detailRows() { return qv::test::priceDetailText(frame, [this](int id) { command(id); }); }
    // The air velocity of the marked candidate on the page.
    static QString markedVelocity(CSilenziatoreView *page)
    {
        QTableWidget *grid = page->CandidateGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == QLatin1String("1"))
                return grid->item(r, 15)->text();
        return QString();
    }
};

// A silencer at the head of the supply and extract unit laid out on one
// level, before its plate exchanger, stands on its return branch. When the
// return flow changes, the unit's dimension check (F3) has its page list the
// candidates again: the marked row shows the velocity of the new flow
// between the baffles.
TEST_F(SilencerAppTest, AReturnBranchSilencersPageSelectsAgainAfterTheUnitsCheck)
{
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("template"), {QStringLiteral("UPDATE offerta_sezioni SET TOPVV = 0 WHERE IDOfferRighe = 20")});
    });
    openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
    ASSERT_NE(unit().PosRipresa, -1);
    CSilenziatore *sil = nullptr;
    CSilenziatoreView *page = addSilencer(sil, true);
    ASSERT_NE(page, nullptr) << boxes().toStdString();
    ASSERT_TRUE(sil->OnReturnBranch());
    page->OnSeleziona();
    ASSERT_GE(page->CandidateGrid()->rowCount(), 1);
    ASSERT_TRUE(sil->IsCalcolata());
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    const QString before = markedVelocity(page);
    ASSERT_FALSE(before.isEmpty());
    const double flow = unit().GetPortataAt(sil->m_nPosizione);
    ASSERT_GT(flow, 0);

    // The return flow raised by half, as the wizard's return field does.
    const int raised = int(flow * 1.5);
    unit().SetPortataAt(raised, -1);
    ASSERT_EQ(unit().GetPortataAt(sil->m_nPosizione), raised);
    EXPECT_EQ(markedVelocity(page), before);
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QString after = markedVelocity(page);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_NEAR(after.toDouble(), before.toDouble() * raised / flow, 0.02) << before.toStdString();
    EXPECT_TRUE(sil->IsCalcolata());
}

// The same silencer at the head of the template as the sample has it, on two
// levels: its return branch has the extract fan, which "Seleziona" rates
// again, and the fan's check of the unit's sizes asks the silencer to select
// again while it is selecting (once without end, until the program crashed).
// It selects once; the extract fan overcomes the silencer's drop, the
// extract filter's and the plate's exhaust side.
TEST_F(SilencerAppTest, ASilencerAtTheHeadOfTheTwoLevelTemplateSelectsOnce)
{
    open();
    openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    CSilenziatore *sil = nullptr;
    CSilenziatoreView *page = addSilencer(sil, true);
    ASSERT_NE(page, nullptr) << boxes().toStdString();
    ASSERT_TRUE(sil->OnReturnBranch());
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    page->OnSeleziona();
    ASSERT_GE(page->CandidateGrid()->rowCount(), 1);
    ASSERT_TRUE(sil->IsCalcolata());
    ASSERT_FALSE(markedVelocity(page).isEmpty());

    CVentMandata *extract = nullptr;
    CBaseSect *plate = nullptr, *filterBack = nullptr;
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        if (s->m_nTipo == 22)
            plate = s;
        if (s->m_nTipo == 21 && s->m_bSopra) {
            extract = dynamic_cast<CVentMandata *>(s);
            filterBack = unit().GetSezione(i - 1);
        }
    }
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(extract, nullptr);
    ASSERT_EQ(filterBack->m_nTipo, 10);
    ASSERT_TRUE(extract->ISRIPRESA);
    auto *fanPage = pageOf<CVentilView>(extract);
    if (!fanPage) {
        showSection(int(unit().Sezioni().indexOf(extract)));
        fanPage = pageOf<CVentilView>(extract);
    }
    ASSERT_NE(fanPage, nullptr);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    const double drop = std::round(sil->GetPerditaCarico(1)) + std::round(filterBack->GetPerditaCarico(1))
                        + std::round(plate->GetPerditaCarico(1));
    ASSERT_GT(std::round(sil->GetPerditaCarico(1)), 0.0);
    EXPECT_NEAR(extract->DPINTERNE, drop, 1.0);
}

// Every value of the candidate list reads whole: the price in hundreds of
// euros is no longer cut to "570..." by its column's width.
TEST_F(SilencerAppTest, TheCandidateListShowsEveryValueWhole)
{
    open();
    openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
    CSilenziatore *sil = nullptr;
    CSilenziatoreView *page = addSilencer(sil, false);
    ASSERT_NE(page, nullptr) << boxes().toStdString();
    page->SelectButton()->click();
    QTableWidget *grid = page->CandidateGrid();
    ASSERT_GE(grid->rowCount(), 1);
    // The line under the button says which row was taken and what it gives,
    // read from the marked row.
    int marked = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QLatin1String("1"))
            marked = r;
    ASSERT_GE(marked, 0);
    EXPECT_EQ(page->SelectionResult(), QStringLiteral("Scelta la riga %1 di %2: %3 setti, %4 Pa, %5 m/s")
                                           .arg(marked + 1)
                                           .arg(grid->rowCount())
                                           .arg(grid->item(marked, 12)->text(), grid->item(marked, 10)->text(),
                                                grid->item(marked, 15)->text()));
    // The attenuation is shown, not typed.
    for (int b = 0; b < 8; ++b) {
        EXPECT_FALSE(page->BandEdit(b)->hasFrame()) << b;
        EXPECT_EQ(page->BandEdit(b)->focusPolicy(), Qt::NoFocus) << b;
    }
    const QFontMetrics metrics(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *item = grid->item(r, c);
            if (grid->isColumnHidden(c) || !item || item->text().isEmpty())
                continue;
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(item->text()) + 6)
                << "row " << r << " column " << c << ": " << item->text().toStdString();
        }
}

// The silencer priced by the row of its length and size, the row linked to
// the bill (a copy of the sample whose silencer rows carry a bill text): after
// F3 the unit's bill counts the silencer by its baffles, each at its share of
// the priced row.
TEST_F(SilencerAppTest, TheBillCountsTheSilencerByItsBaffles)
{
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"),
                  {QStringLiteral("UPDATE PREZZI SET IDTESTO = 10390 WHERE CODINTERNO LIKE 'SILENZIATORE%'")});
    });
    openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
    CSilenziatore *sil = nullptr;
    CSilenziatoreView *page = addSilencer(sil);
    ASSERT_NE(page, nullptr) << boxes().toStdString();
    page->OnSeleziona();
    ASSERT_TRUE(sil->IsCalcolata());
    ASSERT_GT(sil->NSETTI, 0);
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    m_boxes.clear();
    price();
    QString code;
    sil->GetCodicePrezzo(code, QStringLiteral("@PRICESIL@"));
    ASSERT_TRUE(code.startsWith(QLatin1String("SILENZIATORE"))) << code.toStdString();
    const elemdistbase *element = nullptr;
    for (const elemdistbase &e : unit().m_distinta)
        if (e.codice == code && e.posSezione == sil->m_nPosizione)
            element = &e;
    ASSERT_NE(element, nullptr) << code.toStdString() << ' ' << boxes().toStdString();
    EXPECT_DOUBLE_EQ(element->qta, sil->NSETTI);
    // The sample's row: the silencer's list price for its length and size.
    CPrezziAccessor &table = CPrezziAccessor::Current();
    ASSERT_TRUE(table.Seek(code));
    const Currency row = table.GetPrezzo();
    EXPECT_EQ(element->prezzo, ScaleCurrency(row, 1.0 / sil->NSETTI));
}

// A silencer of the modular series is priced by the sample's row of its
// baffle length and the unit's size: its line of the price detail shows it.
TEST_F(SilencerAppTest, ASilencerOfTheModularSeriesIsPricedByItsLengthAndSize)
{
    open();
    openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
    CSilenziatore *sil = nullptr;
    CSilenziatoreView *page = addSilencer(sil);
    ASSERT_NE(page, nullptr) << boxes().toStdString();
    page->OnSeleziona();
    ASSERT_TRUE(sil->IsCalcolata());
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    m_boxes.clear();
    const QString rows = detailRows();
    ASSERT_FALSE(rows.isEmpty()) << boxes().toStdString();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // The row of the silencer's length (accessory 83) and the unit's size.
    QString code;
    sil->GetCodicePrezzo(code, QStringLiteral("@PRICESIL@"));
    ASSERT_EQ(code, QStringLiteral("SILENZIATORE%1%2").arg(int(sil->GetBaffleLength())).arg(unit().IDMacchina));
    CPrezziAccessor &table = CPrezziAccessor::Current();
    ASSERT_TRUE(table.Seek(code));
    const double row = table.GetPrezzo().toDouble();
    ASSERT_GT(row, 0);
    // The silencer's block of the detail: its priced article and its price.
    const qsizetype at = rows.indexOf(QStringLiteral("Silenziatore\n"));
    ASSERT_GE(at, 0) << rows.toStdString();
    const QString block = rows.mid(at, rows.indexOf(QStringLiteral("Prezzo sezione"), at) + 40 - at);
    const QRegularExpression article(QStringLiteral("SILSETTI € ([0-9,.]+) - Qty N. 1.00"));
    const QRegularExpression total(QStringLiteral("Prezzo sezione € ([0-9,.]+)"));
    const auto amount = [&](const QRegularExpression &re) {
        const QRegularExpressionMatch m = re.match(block);
        return m.hasMatch() ? m.captured(1).remove(QLatin1Char(',')).toDouble() : -1.0;
    };
    EXPECT_DOUBLE_EQ(amount(article), row) << block.toStdString();
    EXPECT_DOUBLE_EQ(amount(total), row) << block.toStdString();
}

} // namespace
