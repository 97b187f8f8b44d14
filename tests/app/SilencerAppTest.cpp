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
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "support/Ezdxf.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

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

// The silencer's baffles in the production drawing, for the baffle layouts
// of the installation's TIPOSILENZIATORE: the silencer added to the supply
// and extract template, its page's candidate chosen, F3, "Modalità CAD",
// the drawing saved with the CAD bar and read back with ezdxf. In list mode
// the chosen candidate of n baffles t thick leaves n + 1 equal gaps s across
// the width W (n t + (n + 1) s = W), the first gap before the first baffle.
// In the file: the side view's pack, hatched ANSI37, as long as the baffles
// (LSETTO of accessory 83) and as high as HSETTO, with its two dimensions;
// the plan view's baffles, hatched ANSI37, each as long, t apart by s:
// layout 1 the n baffles between the two lateral pieces s wide (W - 2 s
// from the first baffle's face to the last's); layout 2 the same, with the
// dimensions of the half gaps at both walls (s / 2), of the first baffle
// (t) and of the gap above it (s); layout 4 the two lateral baffles 100 mm
// thick (LARGSETTOLAT) s from the walls and n - 1 central ones going down
// from the upper lateral one, the first DISTSETTILATMAX (100 mm) below it,
// each with a dimension of its thickness.
TEST_F(SilencerAppTest, TheBafflesReachTheProductionDrawingByTheirLayout)
{
    for (const int layout : {1, 2, 4}) {
        SCOPED_TRACE(layout);
        CProduzioneDwgBase::resetEngine();
        qv::test::useSampleFolders();
        open([layout](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'TIPOSILENZIATORE'")
                           .arg(layout)});
        });
        openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
        CSilenziatore *sil = nullptr;
        CSilenziatoreView *page = addSilencer(sil);
        ASSERT_NE(page, nullptr) << boxes().toStdString();
        page->OnSeleziona();
        ASSERT_TRUE(sil->IsCalcolata());
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

        const int n = sil->NSETTI;
        const double t = sil->SPESETTO, s = sil->DISTSETTI, L = sil->GetBaffleLength(), H = sil->HSETTO;
        const double W = unit().GetBaseSect(sil->m_nPosizione);
        ASSERT_GE(n, 2);
        ASSERT_GT(L, 0);
        ASSERT_GT(H, t);
        EXPECT_NEAR(n * t + (n + 1) * s, W, 1e-6);
        // By hand, for the template as the sample has it: the silencer
        // 1070 mm wide inside and 770 mm high, its baffles 1000 mm long
        // (accessory 83's value) and 200 mm thick (LARGSETTO); the page's
        // first candidate has 4 baffles, so the gaps are (1070 - 800) / 5 = 54.
        EXPECT_EQ(W, 1070.0);
        EXPECT_EQ(H, 770.0);
        EXPECT_EQ(L, 1000.0);
        EXPECT_EQ(t, 200.0);
        EXPECT_EQ(n, 4);
        EXPECT_DOUBLE_EQ(s, 54.0);
        EXPECT_DOUBLE_EQ(sil->DISTINIZIALESETTILAT, s);

        QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("silencer-XXXXXX")));
        ASSERT_TRUE(out.isValid());
        const QString file = out.filePath(QStringLiteral("silencer.dxf"));
        frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
        command(32862);
        const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
        ASSERT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
        // The silencer's hatches (their extents) and dimensions (their
        // measures), by the section the program's data gives them.
        const QString listed = qv::test::ezdxfRun(
            QStringLiteral(
                "import sys, ezdxf\n"
                "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                "def section(e):\n"
                "    if not e.has_xdata('QUARVELO'):\n"
                "        return None\n"
                "    x = list(e.get_xdata('QUARVELO'))\n"
                "    for i in range(len(x) - 1):\n"
                "        if x[i][0] == 1000 and x[i][1] == 'IDSECTION':\n"
                "            return int(x[i + 1][1])\n"
                "    return None\n"
                "pos = int(sys.argv[2])\n"
                "for h in msp.query('HATCH'):\n"
                "    if section(h) != pos:\n"
                "        continue\n"
                "    pts = []\n"
                "    for p in h.paths:\n"
                "        if hasattr(p, 'vertices'):\n"
                "            pts += [(v[0], v[1]) for v in p.vertices]\n"
                "        else:\n"
                "            for e in p.edges:\n"
                "                pts += [(e.start[0], e.start[1]), (e.end[0], e.end[1])]\n"
                "    xs = [q[0] for q in pts]; ys = [q[1] for q in pts]\n"
                "    print('H', h.dxf.pattern_name, round(min(xs), 3), round(max(xs), 3), round(min(ys), 3), round(max(ys), 3))\n"
                "for d in msp.query('DIMENSION'):\n"
                "    if section(d) == pos:\n"
                "        print('D', d.dxf.layer.split('_')[0], round(d.get_measurement(), 3))\n"),
            {file, QString::number(sil->m_nPosizione)});
        struct Box { double x0, x1, y0, y1; };
        QList<Box> side, plan;
        QList<double> dims;
        for (const QString &line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.value(0) == QLatin1String("H")) {
                ASSERT_EQ(f.size(), 6) << line.toStdString();
                EXPECT_EQ(f[1], QStringLiteral("ANSI37")) << line.toStdString();
                const Box b{f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()};
                // The file holds a filled rectangle's hatch twice (the
                // rectangle's own fill and the hatch of its boundary): equal
                // extents count once.
                QList<Box> &into = std::abs(b.y1 - b.y0 - H) < 1e-3 ? side : plan;
                if (std::none_of(into.begin(), into.end(), [&b](const Box &o) {
                        return o.x0 == b.x0 && o.x1 == b.x1 && o.y0 == b.y0 && o.y1 == b.y1;
                    }))
                    into.append(b);
            } else if (f.value(0) == QLatin1String("D")) {
                EXPECT_EQ(f.value(1), QStringLiteral("QUOTEESECUTIVO")) << line.toStdString();
                dims.append(f.value(2).toDouble());
            }
        }
        // The side view's pack and its length and height.
        ASSERT_EQ(side.size(), 1) << listed.toStdString();
        EXPECT_NEAR(side[0].x1 - side[0].x0, L, 1e-3);
        const auto measured = [&](double v) {
            return std::any_of(dims.begin(), dims.end(), [v](double d) { return std::abs(d - v) < 1e-3; });
        };
        EXPECT_TRUE(measured(L)) << listed.toStdString();
        EXPECT_TRUE(measured(H)) << listed.toStdString();
        // The plan view's baffles, from the upper wall down, all as long as
        // the pack and where it is along the unit.
        std::sort(plan.begin(), plan.end(), [](const Box &a, const Box &b) { return a.y1 > b.y1; });
        for (const Box &b : std::as_const(plan)) {
            EXPECT_NEAR(b.x0, side[0].x0, 1e-3);
            EXPECT_NEAR(b.x1 - b.x0, L, 1e-3);
        }
        const auto thick = [&](int i) { return plan[i].y1 - plan[i].y0; };
        const auto gapBelow = [&](int i) { return plan[i].y0 - plan[i + 1].y1; };
        if (layout == 1 || layout == 2) {
            ASSERT_EQ(plan.size(), n) << listed.toStdString();
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(thick(i), t, 1e-3) << i;
                if (i + 1 < n)
                    EXPECT_NEAR(gapBelow(i), s, 1e-3) << i;
            }
            EXPECT_NEAR(plan.first().y1 - plan.last().y0, W - 2 * s, 1e-3);
            if (layout == 1) {
                EXPECT_EQ(dims.size(), 2) << listed.toStdString();
            } else {
                ASSERT_EQ(dims.size(), 2 + 4) << listed.toStdString();
                EXPECT_EQ(std::count_if(dims.begin(), dims.end(), [&](double d) { return std::abs(d - s / 2) < 1e-3; }), 2)
                    << listed.toStdString();
                EXPECT_TRUE(measured(t)) << listed.toStdString();
                EXPECT_TRUE(measured(s)) << listed.toStdString();
            }
        } else {
            // Two laterals (100 mm thick, the baffles 200) and n - 1 central baffles.
            ASSERT_NE(t, 100.0);
            QList<Box> laterals, central;
            for (const Box &b : std::as_const(plan))
                (std::abs(b.y1 - b.y0 - 100.0) < 1e-3 ? laterals : central).append(b);
            ASSERT_EQ(laterals.size(), 2) << listed.toStdString();
            ASSERT_EQ(central.size(), n - 1) << listed.toStdString();
            const Box upper = laterals.first(), lower = laterals.last();
            EXPECT_NEAR(upper.y1 - lower.y0, W - 2 * s, 1e-3);
            double above = upper.y0 - 100.0 + s;   // y0 of the first central baffle, plus the gap
            for (const Box &b : std::as_const(central)) {
                EXPECT_NEAR(b.y1 - b.y0, t, 1e-3);
                EXPECT_NEAR(above - s - b.y1, 0.0, 1e-3);
                above = b.y0;
            }
            // Each central baffle's thickness, and the gap below each but the last.
            EXPECT_EQ(dims.size(), 2 + (n - 1) + (n - 2)) << listed.toStdString();
        }
        frame->drawingView()->chooseSavePath = {};
        TearDown();   // closes the program before the next start
        CProduzioneDwgBase::resetEngine();
    }
}

} // namespace
