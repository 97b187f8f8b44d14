// The structure bill at the end of the internal price detail of the sample
// offer 2026-3: after "Calcolo" on its coil, "Dettaglio prezzi" leaves the
// detail's text dump, whose last page lists each transport module with its
// sizes and weight, the unit's profile list and the corner and omega totals
// with their waste.

#include "GymnasiumFixture.h"

#include "app/FramePriceDetail.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/PriceDetail.h"
#include "platform/Settings.h"

#include <QAction>
#include <QPrintPreviewDialog>

namespace {

class StructureBillAppTest : public qv::test::GymnasiumTest {
protected:
    static QString text(int id) { return InterfaceLanguage().GetText(id); }
    // The dump's rows as their cells (column 1 first).
    QList<QStringList> detailRows()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        EXPECT_TRUE(coil->IsCalcolata());
        QCoreApplication::processEvents();
        frame->openOutputFile = [](const QString &) {};
        qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) { d->reject(); });
        command(32825);
        QFile dump(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
        QList<QStringList> rows;
        if (!dump.open(QIODevice::ReadOnly))
            return rows;
        for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n')))
            rows << line.split(QLatin1Char('\t'));
        return rows;
    }
    static int find(const QList<QStringList> &rows, int col, const QString &value, int from = 0)
    {
        for (int i = from; i < rows.size(); ++i)
            if (rows.at(i).value(col - 1) == value)
                return i;
        return -1;
    }
};

TEST_F(StructureBillAppTest, TheDetailEndsWithTheBillOfEachModuleAndTheProfileTotals)
{
    openGymnasium();
    const QList<QStringList> rows = detailRows();
    ASSERT_FALSE(rows.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const COffer &u = unit();
    ASSERT_FALSE(u.m_moduli.isEmpty());
    ASSERT_FALSE(u.m_profili.isEmpty());

    // The bill follows the final price, under its heading with the offer.
    const int finalPrice = find(rows, 3, text(27395));
    const int heading = find(rows, 3, text(70650));
    ASSERT_GE(finalPrice, 0);
    ASSERT_GT(heading, finalPrice);
    EXPECT_TRUE(rows.at(heading).value(19).startsWith(QStringLiteral("Offer %1 / ").arg(u.m_numeroOfferta)))
        << rows.at(heading).value(19).toStdString();

    // Each module: its heading, then its sizes and weight.
    int at = heading;
    for (int i = 0; i < u.m_moduli.size(); ++i) {
        const infoPannelliSezione &m = u.m_moduli.at(i);
        const QString title = QStringLiteral("%1 %2").arg(text(70660), QChar(QLatin1Char(char('A' + i))));
        int row = -1;
        for (int r = at + 1; r < rows.size() && row < 0; ++r)
            if (rows.at(r).value(2).startsWith(title + QLatin1Char(' ')))
                row = r;
        ASSERT_GE(row, 0) << title.toStdString();
        const double o = m.offsetProfilo > -1.0 ? m.offsetProfilo : u.GetProfileOffset();
        EXPECT_EQ(rows.at(row + 1).value(9),
                  QString::asprintf("%s B:%.1f H:%.1f L:%.1f %.1f kg", qPrintable(text(70720)), 2 * o + m.larghezza,
                                    m.altezza, 2 * o + m.lunghezza, m.peso));
        EXPECT_GT(m.peso, 0.0);
        at = row;
    }

    // The profile list, each line in its own unit, worked out by hand for
    // the two modules of 900 and 1050 mm (inner width 1110, height 850,
    // profile offset 20, corner shortening 4; three omega profiles a module,
    // 20 mm shorter at each end): frame and omega profiles by count and
    // length, corner pieces (eight a module) and joints (two an omega) by
    // count, the gasket (twice along every profile) in metres, the panels
    // (14) by count and area. The totals hold the frame and the omega
    // profiles only, with the waste of the sample (5 %).
    const int list = find(rows, 3, text(70710), at);
    ASSERT_GT(list, at);
    double frame = 0;
    for (double L : {900.0, 1050.0})
        frame += 4 * (L - 4) + 4 * (850 - 40 - 4) + 4 * (1110 - 4);
    const double omega = 2 * (810 - 40 + 2 * (1110 - 40));
    QStringList expected{
        QStringLiteral("PRF40  N° 1  %1mm ").arg(FormatTrimmedNumber(frame, 2)),
        QStringLiteral("GUA40  %1 m").arg(FormatTrimmedNumber(2 * (frame + omega) / 1000, 2)),
        QStringLiteral("ANG40  N° 16"),
        QStringLiteral("OMG40  N° 1  %1mm ").arg(FormatTrimmedNumber(omega, 2)),
        QStringLiteral("GIU40  N° 12"),
        QStringLiteral("%1  N° 14  %2 mq").arg(u.m_profili.last().codice).arg(FormatTrimmedNumber(u.m_profili.last().lunghezza, 2)),
    };
    ASSERT_EQ(u.m_profili.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows.at(list + 1 + i).value(2), expected.at(i));
    // The panel area of the list is the panels' gross area.
    double gross = 0;
    for (const PannelliDim &p : u.m_elencoPannelliArray)
        gross += p.numero * p.luceX * p.luceY / 1e6;
    EXPECT_NEAR(u.m_profili.last().lunghezza, gross, 1e-9);
    const double corner = frame;
    const int cornerRow = find(rows, 3, text(70716), list);
    const int omegaRow = find(rows, 3, text(70717), list);
    ASSERT_GT(cornerRow, list);
    ASSERT_EQ(omegaRow, cornerRow + 1);
    EXPECT_EQ(u.m_wasteProfili, 0.05);
    EXPECT_EQ(rows.at(cornerRow).value(19), QString::asprintf("%.1f %s", RoundToDecimals((0.05 + 1) * corner / 1000.0, 2), qPrintable(text(70718))));
    EXPECT_EQ(rows.at(omegaRow).value(19), QString::asprintf("%.1f %s", RoundToDecimals((0.05 + 1) * omega / 1000.0, 2), qPrintable(text(70718))));
    EXPECT_EQ(rows.at(cornerRow).value(27), QStringLiteral("LOSS 5 %"));
    EXPECT_EQ(rows.at(omegaRow).value(27), QStringLiteral("LOSS 5 %"));
    // The panel cut list between them holds every panel type of the unit.
    const int cuts = find(rows, 3, text(70715), list);
    ASSERT_GT(cuts, list);
    EXPECT_EQ(cornerRow - cuts - 1, u.m_elencoPannelliArray.size());
}

TEST_F(StructureBillAppTest, TheSingleUnitFlagCountsTheListsForOneUnit)
{
    openGymnasium();
    ASSERT_FALSE(detailRows().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    COffer &u = unit();
    ASSERT_FALSE(u.m_profili.isEmpty());
    // Three identical units of the row.
    u.NMACCHINE = 3;
    const auto counts = [&u](bool single) {
        qv::PrintGrid grid;
        grid.setColCount(qv::kDetailColumns);
        grid.setRowCount(1);
        EXPECT_TRUE(qv::FillStructureBill(u, grid, 1, single));
        int list = -1;
        for (int r = 1; r <= grid.rowCount() && list < 0; ++r)
            if (grid.text(r, 3) == text(70710))
                list = r;
        QList<int> n;
        for (int i = 0; list > 0 && i < u.m_profili.size(); ++i) {
            const QString row = grid.text(list + 1 + i, 3);
            const qsizetype at = row.indexOf(QStringLiteral("N° "));
            n << (at < 0 ? -1 : row.mid(at + 3).section(QLatin1Char(' '), 0, 0).toInt());
        }
        return n;
    };
    const QList<int> one = counts(true);
    const QList<int> all = counts(false);
    ASSERT_EQ(one.size(), all.size());
    int compared = 0;
    for (int i = 0; i < one.size(); ++i) {
        if (one.at(i) < 0)
            continue;
        EXPECT_GT(one.at(i), 0) << i;
        EXPECT_EQ(all.at(i), 3 * one.at(i)) << i;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(StructureBillAppTest, AUnitWithoutModulesWritesItsHeadingListsAndTotalsOnly)
{
    // A new unit of the program, never divided into modules, and a grid with
    // a row of its own below which the bill goes.
    start();
    COffer &u = unit();
    ASSERT_TRUE(u.m_moduli.isEmpty());
    qv::PrintGrid grid;
    grid.setColCount(qv::kDetailColumns);
    grid.setRowCount(2);
    grid.setText(1, 3, QStringLiteral("above"));
    grid.setText(2, 3, QStringLiteral("below"));
    ASSERT_TRUE(qv::FillStructureBill(u, grid, 1, true));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("above"));
    EXPECT_EQ(grid.text(grid.rowCount(), 3), QStringLiteral("below"));
    QStringList col3;
    for (int r = 2; r < grid.rowCount(); ++r)
        if (!grid.text(r, 3).isEmpty())
            col3 << grid.text(r, 3);
    EXPECT_EQ(col3, (QStringList{text(70650), text(70710), text(70715), text(70716), text(70717)}));
    // Without waste the totals show their metres and no loss.
    const int last = grid.rowCount() - 1;
    EXPECT_EQ(grid.text(last, 20), QStringLiteral("0.0 ") + text(70718));
    EXPECT_TRUE(grid.text(last, 28).isEmpty());
    EXPECT_TRUE(grid.cell(last, 3).bold);
}

} // namespace
