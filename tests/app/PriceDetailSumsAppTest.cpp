// "Dettaglio prezzi" shows every amount of each section's price: the rows of
// a section's entry (its own lines, its door handles and hinges, its filter
// cells, its sheet parts) add up to its "Prezzo sezione", and the sections'
// prices to "Costo sezioni". The gymnasium unit 2026-3 and the Brenvik M
// supply and extract template (row 20, 6,000 m3/h, size 5), every section
// calculated on its page, as a user runs the detail. Showing the detail
// leaves the unit as it was: the same sections, the same price for F3.

#include "GymnasiumFixture.h"
#include "PriceDetailPdf.h"
#include "TemplateUnitFixture.h"

#include "offer/PriceDetail.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// An amount as the detail writes it ("€ 1,234.56 ..."), in cents; -1 when none.
qint64 cents(const QString &cell, const QString &symbol)
{
    QString t = cell.trimmed();
    if (!t.startsWith(symbol))
        return -1;
    t = t.mid(symbol.size()).trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::llround(v * 100) : -1;
}

// One section's entry of the detail: its name, its amounts by row label and
// its price.
struct Entry {
    QString name;
    QList<std::pair<QString, qint64>> amounts;
    qint64 price = -1;
    qint64 sum() const
    {
        qint64 s = 0;
        for (const auto &a : amounts)
            s += a.second;
        return s;
    }
};

struct DetailRead {
    QList<Entry> entries;
    qint64 sections = -1;
};

// The detail's text dump read as a user reads the sheet: each numbered
// entry (column 1) to its "Prezzo sezione", then "Costo sezioni".
template <class Fixture> void readDetail(Fixture &t, DetailRead &out)
{
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    t.frame->openOutputFile = [](const QString &) {};
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *p) { p->reject(); });
    t.command(32825);
    QFile dump(qv::OfferDumpFolder() + qv::GetOfferDumpFileName(t.unit(), false));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << dump.fileName().toStdString();
    const QString symbol = t.unit().GetCurrencySymbol().trimmed();
    const QString priceLabel = text(65160);
    Entry *open = nullptr;
    for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'))) {
        const QStringList c = line.split(QLatin1Char('\t'));
        const QString c1 = c.value(0), c3 = c.value(2).trimmed(), c18 = c.value(17);
        if (!c1.isEmpty() && c1.toInt() > 0 && !c3.isEmpty()) {
            out.entries.append(Entry{c3, {}, -1});
            open = &out.entries.last();
            continue;
        }
        if (c3 == text(27380))
            out.sections = cents(c18, symbol);
        if (!open)
            continue;
        if (c3 == priceLabel) {
            open->price = cents(c18, symbol);
            open = nullptr;
            continue;
        }
        const qint64 a = cents(c18, symbol);
        if (a >= 0)
            open->amounts.append({c3, a});
    }
}

// Every entry adds up to its price, the prices to the sections' cost.
void expectItAddsUp(const DetailRead &d)
{
    ASSERT_FALSE(d.entries.isEmpty());
    qint64 total = 0;
    for (const Entry &e : d.entries) {
        EXPECT_GE(e.price, 0) << e.name.toStdString();
        EXPECT_EQ(e.sum(), e.price) << e.name.toStdString();
        total += e.price;
    }
    EXPECT_EQ(total, d.sections);
}

qint64 amountOf(const Entry &e, const QString &labelStart)
{
    for (const auto &a : e.amounts)
        if (a.first.startsWith(labelStart))
            return a.second;
    return -1;
}

class GymnasiumDetailAppTest : public qv::test::GymnasiumTest {
public:
    using qv::test::GymnasiumTest::command;
    using qv::test::GymnasiumTest::frame;
    using qv::test::GymnasiumTest::unit;
};

// 2026-3: two inspection sections of one door each, the handle MAN1 € 8.40
// and two hinges CERNIERA at € 6.50: € 21.40 each; the separator
// BATTERIASEP5 € 238.00, the junction JUNCTIONAHU5 € 106.00 and the heating
// coil priced by its power. Sections: 2 x 21.40 + 238.00 + 106.00 + the coil.
TEST_F(GymnasiumDetailAppTest, TheDetailOf2026_3AddsUp)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/rpt"), inst.root() + QStringLiteral("/rpt")));
    });
    ASSERT_FALSE(HasFatalFailure());
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    DetailRead d;
    ASSERT_NO_FATAL_FAILURE(readDetail(*this, d));
    expectItAddsUp(d);
    ASSERT_EQ(d.entries.size(), 5);
    for (int i : {0, 3}) {
        EXPECT_EQ(d.entries.at(i).price, 2140) << i;
        EXPECT_EQ(amountOf(d.entries.at(i), QStringLiteral("Door handle")), 840) << i;
        EXPECT_EQ(amountOf(d.entries.at(i), QStringLiteral("Door hinge")), 1300) << i;
    }
    EXPECT_EQ(d.entries.at(1).price, 23800);
    EXPECT_EQ(d.entries.at(2).price, 10600);
    const qint64 coilPrice = d.entries.at(4).price;
    EXPECT_EQ(d.sections, 2 * 2140 + 23800 + 10600 + coilPrice);
}

class TemplateDetailAppTest : public qv::test::TemplateUnitTest {
public:
    using qv::test::TemplateUnitTest::command;
    using qv::test::TemplateUnitTest::frame;
    using qv::test::TemplateUnitTest::unit;
};

// Template 20 at 6,000 m3/h, size 5: each fan's entry holds its fan, its
// main switch and its motor and the door hardware MAN1 € 8.40 + 2 x
// CERNIERA € 6.50 = € 21.40 of its door; every entry adds up, a balancing
// plenum too. "Dettaglio prezzi" changes neither the sections nor the price.
TEST_F(TemplateDetailAppTest, TheDetailOfTemplate20AddsUpAndLeavesTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"),
                                         QStringLiteral("Brenvik M mandata e ripresa"), 20,
                                         [](qv::test::Installation &inst) {
                                             ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/rpt"),
                                                                     inst.root() + QStringLiteral("/rpt")));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    // The sections by kind, position and length.
    const auto arrangement = [this] {
        QStringList out;
        for (CBaseSect *s : unit().Sezioni())
            out << QStringLiteral("%1@%2:%3").arg(s->m_nTipo).arg(s->m_nPosizione).arg(s->GetLunghezza());
        return out;
    };
    command(32778);
    const Currency price = unit().m_price;
    ASSERT_TRUE(unit().HasPrice());
    const QList<CBaseSect *> sections = unit().Sezioni();
    const QStringList arranged = arrangement();
    DetailRead d;
    ASSERT_NO_FATAL_FAILURE(readDetail(*this, d));
    expectItAddsUp(d);
    EXPECT_EQ(d.entries.size(), unit().GetNumSezioni());
    int fans = 0;
    for (const Entry &e : std::as_const(d.entries)) {
        if (e.name != CBaseSect::GetTypeName(sectionOf<CBaseSect>(21), 0))
            continue;
        ++fans;
        EXPECT_EQ(amountOf(e, QStringLiteral("Door handle")), 840) << e.name.toStdString();
        EXPECT_EQ(amountOf(e, QStringLiteral("Door hinge")), 1300) << e.name.toStdString();
    }
    EXPECT_EQ(fans, 2);
    // The entries priced from the sample's price rows, by hand. Both levels
    // share the casing's width, the upper filters in front of the joining
    // section too: two cells of 490 across, as the return's. The G4 cell
    // filter 2 x FP48G4-490x592 € 11.44 = € 22.88; the F7 bag filter 2 x
    // FB636F7-490x592 € 42.24 + 2 frames TELFTR610x508x25 € 8.50 = € 101.48;
    // each junction JUNCTIONAHU5 € 106.00; the return cell filter 2 x
    // FP48G4-490x592 € 11.44 = € 22.88.
    ASSERT_EQ(d.entries.size(), 12);
    const struct {
        int entry;
        qint64 price;
    } hand[] = {{0, 2288}, {1, 10148}, {2, 10600}, {4, 10600}, {8, 10600}, {9, 2288}};
    for (const auto &h : hand)
        EXPECT_EQ(d.entries.at(h.entry).price, h.price) << h.entry;
    EXPECT_EQ(amountOf(d.entries.at(1), QStringLiteral("Filter frame")), 1700);
    // The plate: its model and its recirculation damper as its text notes
    // them, and its sheet parts.
    const Entry &plate = d.entries.at(3);
    EXPECT_GT(amountOf(plate, text(65220)), 0);
    EXPECT_GT(amountOf(plate, QStringLiteral("Serranda di ricircolo")), 0);
    // The two balancing plenums: their sheet parts.
    for (int i : {7, 11}) {
        EXPECT_EQ(d.entries.at(i).name, CBaseSect::GetTypeName(unit().GetSezione(i), 0));
        EXPECT_GT(amountOf(d.entries.at(i), text(65220)), 0) << i;
    }
    // The detail read the unit: the same sections, the same price.
    EXPECT_EQ(unit().Sezioni(), sections);
    EXPECT_EQ(unit().m_price, price);
    command(32778);
    EXPECT_EQ(unit().m_price, price);
    EXPECT_EQ(arrangement(), arranged);
}

} // namespace
