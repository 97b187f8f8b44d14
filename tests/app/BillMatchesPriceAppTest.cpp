// The bill of materials is the priced unit: for the gymnasium unit 2026-3
// (its coil calculated on its page) and three Brenvik M templates ("Apri
// template", every section calculated on its page), each priced with F3 as a
// user does, the price detail ("Dettaglio prezzi", read from its text dump)
// and the bill view's workbook (read back with openpyxl) hold the same
// items: every casing line of the detail is one row of the bill with its
// quantity, unit price and amount; the rows of each section's group make the
// section's price; the bill's total is the detail's structure cost and
// sections' price, so that it differs from the base cost by no more than the
// packing and the labour. A click in the sheet-metal pane leaves the bill as
// it was.

#include "support/Ezdxf.h"
#include "GymnasiumFixture.h"
#include "OfferRoundTripFixture.h"
#include "SheetMetalFixture.h"
#include "TemplateUnitFixture.h"

#include "app/FramePriceDetail.h"
#include "app/WorkspaceLamBar.h"
#include "bills/BillReport.h"
#include "bills/ProductionBills.h"
#include "bills/ui/ReportDemoView.h"
#include "core/Language.h"
#include "offer/CasingPrice.h"
#include "offer/PriceDetail.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"

#include <QAction>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <iostream>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// An amount as the detail writes it ("€ 1,234.56"), in cents; -1 when none.
qint64 cents(const QString &cell, const QString &symbol)
{
    QString t = cell.trimmed();
    if (!t.startsWith(symbol))
        return -1;
    t = t.mid(symbol.size()).trimmed().remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::llround(v * 100) : -1;
}

// The price detail's text dump: one row a line, its cells by column.
struct Detail {
    QList<QStringList> rows;
    QString cell(int row, int col) const { return rows.value(row).value(col - 1); }
    int find(int col, const QString &value, int from = 0) const
    {
        for (int r = from; r < rows.size(); ++r)
            if (cell(r, col) == value)
                return r;
        return -1;
    }
};

// One priced line of the detail: quantity, unit, unit price, amount.
struct Priced {
    QString label, unit;
    double quantity = 0;
    qint64 unitPrice = -1, amount = -1;
};

// A bill row of the workbook.
struct BillLine {
    QString group, description, unit;
    double quantity = 0;
    qint64 unitPrice = 0, total = 0;
    bool matched = false;
};

// What the test reads of a unit: the detail's casing lines, its sections'
// prices and its summary; the bill's rows.
struct Reading {
    QList<Priced> casing;
    QList<qint64> sectionPrices;
    qint64 structure = -1, sections = -1, packing = 0, labour = 0, items = 0, baseCost = -1;
    QList<BillLine> bill;
};

bool splitQuantity(const QString &cell, Priced &l)
{
    static const QRegularExpression tail(QStringLiteral("^(.*\\S)  (kg|m|mq|N°) ([0-9.]+)$"));
    static const QRegularExpression waste(QStringLiteral("^(.*\\S)  ([0-9.]+) %$"));
    QRegularExpressionMatch m = tail.match(cell);
    if (!m.hasMatch())
        m = waste.match(cell);
    if (!m.hasMatch())
        return false;
    l.label = m.captured(1);
    l.unit = m.lastCapturedIndex() == 3 ? m.captured(2) : QStringLiteral("%");
    l.quantity = m.captured(m.lastCapturedIndex()).toDouble();
    return true;
}

void readDetail(const Detail &d, const QString &sym, Reading &r)
{
    const int first = d.find(3, text(27340));
    const int summary = d.find(3, text(26085), first);
    ASSERT_GT(first, 0);
    ASSERT_GT(summary, first);
    for (int row = first + 1; row < summary; ++row) {
        // A panel type's parts (column 5) make its amount: the type is the item.
        if (!d.cell(row, 5).isEmpty() || d.cell(row, 18).isEmpty())
            continue;
        Priced l;
        ASSERT_TRUE(splitQuantity(d.cell(row, 3), l)) << d.cell(row, 3).toStdString();
        l.amount = cents(d.cell(row, 18), sym);
        l.unitPrice = cents(d.cell(row, 21), sym);
        r.casing << l;
    }
    // Each section's price row, in the order of the sections.
    for (int row = 0; row < first; ++row)
        if (d.cell(row, 3) == text(65160))
            r.sectionPrices << cents(d.cell(row, 18), sym);
    const auto amount = [&](int id) {
        const int row = d.find(3, text(id), summary);
        return row < 0 ? qint64(-1) : cents(d.cell(row, 18), sym);
    };
    r.structure = amount(27370);
    r.sections = amount(27380);
    r.packing = std::max<qint64>(0, amount(27410));
    r.items = std::max<qint64>(0, amount(27383));
    r.baseCost = amount(27386);
    const int labour = d.find(3, text(949021), summary);
    r.labour = labour < 0 ? 0 : std::max<qint64>(0, cents(d.cell(labour, 18), sym));
}

// The workbook as openpyxl reads it: a caption row holds column A only.
void readBill(const QString &file, Reading &r)
{
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = []
for row in ws.iter_rows(min_row=2):
    out.append({c.column_letter: (c.value if not isinstance(c.value, (int, float)) else float(c.value))
                for c in row if c.value is not None})
print(json.dumps(out))
)PY");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    QString group;
    for (const QJsonValue &v : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("A")) && o.size() == 1) {
            group = o.value(QStringLiteral("A")).toString();
            continue;
        }
        if (o.isEmpty())
            continue;
        BillLine l;
        l.group = group;
        l.description = o.value(QStringLiteral("B")).toString();
        l.unit = o.value(QStringLiteral("E")).toString();
        // Quantities and amounts are numbers in the workbook.
        ASSERT_TRUE(o.value(QStringLiteral("F")).isDouble()) << l.description.toStdString();
        ASSERT_TRUE(o.value(QStringLiteral("H")).isDouble()) << l.description.toStdString();
        l.quantity = o.value(QStringLiteral("F")).toDouble();
        l.unitPrice = std::llround(o.value(QStringLiteral("G")).toDouble() * 100);
        l.total = std::llround(o.value(QStringLiteral("H")).toDouble() * 100);
        r.bill << l;
    }
}

bool isSectionGroup(const QString &g) { return g.size() > 3 && g.at(0).isDigit() && g.at(1).isDigit() && g.at(2) == QLatin1Char(' '); }

// Every priced item once, with its quantity and price; the totals agree.
void expectBillIsThePrice(Reading &r, const std::string &unitName)
{
    SCOPED_TRACE(unitName);
    ASSERT_FALSE(r.casing.isEmpty());
    ASSERT_FALSE(r.bill.isEmpty());
    for (const Priced &p : std::as_const(r.casing)) {
        int found = 0;
        for (BillLine &b : r.bill) {
            if (b.matched || isSectionGroup(b.group))
                continue;
            if (b.unit == p.unit && std::abs(b.quantity - p.quantity) < 0.006 && b.unitPrice == p.unitPrice
                && b.total == p.amount) {
                b.matched = true;
                ++found;
                break;
            }
        }
        EXPECT_EQ(found, 1) << p.label.toStdString() << " " << p.quantity << " " << p.unit.toStdString() << " at "
                            << p.unitPrice << " = " << p.amount;
    }
    // No casing row of the bill that the detail does not price.
    qint64 structure = 0, items = 0;
    for (const BillLine &b : std::as_const(r.bill)) {
        if (isSectionGroup(b.group))
            continue;
        if (b.matched)
            structure += b.total;
        else
            items += b.total;
        EXPECT_TRUE(b.matched || b.group == text(79211) || b.group == QLatin1Char(' ') + text(79200))
            << "not priced: " << b.group.toStdString() << " / " << b.description.toStdString();
    }
    // The sections: each group's rows make its section's price.
    QList<qint64> groups;
    QString last;
    for (const BillLine &b : std::as_const(r.bill)) {
        if (!isSectionGroup(b.group))
            continue;
        if (b.group != last || groups.isEmpty())
            groups << 0;
        last = b.group;
        groups.last() += b.total;
    }
    // Each section the detail shows with its price is one group of that
    // amount; a section the detail lists without its own price row (the
    // sections' total counts it) is a group too: together the groups make
    // the detail's sections' total.
    QList<qint64> priced;
    for (qint64 p : std::as_const(r.sectionPrices))
        if (p > 0)
            priced << p;
    // A section whose lines are all priced 0 shows them at 0.
    groups.removeAll(0);
    QList<qint64> unmatched = groups;
    for (qint64 p : std::as_const(priced))
        EXPECT_TRUE(unmatched.removeOne(p)) << "no section group of " << p;
    qint64 sections = 0;
    for (qint64 g : std::as_const(groups))
        sections += g;
    EXPECT_EQ(sections, r.sections);
    // Each row's total to the cent: the sums agree within a cent a row.
    qint64 bill = 0;
    for (const BillLine &b : std::as_const(r.bill))
        bill += b.total;
    EXPECT_LE(std::abs(structure - r.structure), 1 + r.casing.size() / 2);
    EXPECT_LE(std::abs(bill - items - r.structure - r.sections), 1 + r.bill.size() / 2);
    EXPECT_LE(std::abs(items - r.items), 1 + r.bill.size() / 2);
    // Against the base cost: nothing but the packing and the labour apart.
    EXPECT_LE(std::abs(bill - items - r.baseCost), r.packing + r.labour + 1 + r.bill.size() / 2);
    std::cout << "[totals] " << unitName << ": bill " << bill / 100.0 << " (items " << items / 100.0
              << "), detail structure " << r.structure / 100.0 << " + sections " << r.sections / 100.0
              << ", base cost " << r.baseCost / 100.0 << " (packing " << r.packing / 100.0 << ", labour "
              << r.labour / 100.0 << ")" << std::endl;
}

// "Dettaglio prezzi", then "Distinta base" and its export as a user runs them.
template <class Fixture> void readUnit(Fixture &t, const QString &folder, Reading &r)
{
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    t.frame->openOutputFile = [](const QString &) {};
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *p) {
        if (auto *pdf = p->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
            pdf->trigger();
        p->reject();
    });
    t.command(32825);
    Detail d;
    QFile dump(qv::OfferDumpFolder() + qv::GetOfferDumpFileName(t.unit(), false));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << dump.fileName().toStdString();
    for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n')))
        d.rows << line.split(QLatin1Char('\t'));
    ASSERT_NO_FATAL_FAILURE(readDetail(d, t.unit().GetCurrencySymbol(), r));

    t.command(32868);
    CReportDemoView *view = t.frame->billView(false);
    ASSERT_NE(view, nullptr);
    const QString file = folder + QStringLiteral("/bill.xlsx");
    qv::test::whenModal<QFileDialog>([file](QFileDialog *dlg) {
        dlg->selectFile(file);
        QMetaObject::invokeMethod(dlg, "accept");
        qv::test::whenModal<QFileDialog>([](QFileDialog *times) { times->reject(); });
    });
    view->Command(32890)->trigger();
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_NO_FATAL_FAILURE(readBill(file, r));
}

class GymnasiumBillAppTest : public qv::test::GymnasiumTest {
public:
    using qv::test::GymnasiumTest::command;
    using qv::test::GymnasiumTest::frame;
    using qv::test::GymnasiumTest::unit;
};

TEST_F(GymnasiumBillAppTest, EveryPricedItemIsInTheBillOnceAtItsPrice)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        for (const char *folder : {"EXCEL", "rpt"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    });
    ASSERT_FALSE(HasFatalFailure());
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r));
    expectBillIsThePrice(r, "2026-3");
    // Each section of the unit has its price row in the detail.
    EXPECT_EQ(r.sectionPrices.size(), unit().GetNumSezioni());
}

// The same unit built for outdoors (roof 1): its roof is priced by its own
// items (CALCOLO_COSTO_COPERTURA 1), the galvanised roof sheet COPLAMZN at
// 420.00 and its fixings COPFISSAGGI at 65.00 (sample PREZZI rows 3538001
// and 3538002, once a unit, charged); the roof made on site (roof 20) does
// not apply. The detail prices each once and the bill has each once.
TEST_F(GymnasiumBillAppTest, TheRoofIsPricedAndBilledByItsItems)
{
    openGymnasium(QStringLiteral("UPDATE OFFERTE_RIGHE SET Costruzione = 1 WHERE IDOfferRighe = 4"),
                  [](qv::test::Installation &inst) {
                      for (const char *folder : {"EXCEL", "rpt"})
                          ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                                  inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                  });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(unit().Costruzione, 1);
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r));
    expectBillIsThePrice(r, "2026-3 outdoors");
    struct Item {
        int text;
        qint64 cents;
    };
    for (const Item &i : {Item{3538011, 42000}, Item{3538012, 6500}, Item{3538013, 0}}) {
        const QString label = text(i.text);
        ASSERT_FALSE(label.isEmpty());
        int detail = 0, bill = 0;
        for (const Priced &p : std::as_const(r.casing))
            if (p.label == label) {
                ++detail;
                EXPECT_EQ(p.unit, QStringLiteral("N°"));
                EXPECT_EQ(p.quantity, 1);
                EXPECT_EQ(p.unitPrice, i.cents);
                EXPECT_EQ(p.amount, i.cents);
            }
        for (const BillLine &b : std::as_const(r.bill))
            if (b.description == label) {
                ++bill;
                EXPECT_EQ(b.group, text(79220));
                EXPECT_EQ(b.quantity, 1);
                EXPECT_EQ(b.unitPrice, i.cents);
                EXPECT_EQ(b.total, i.cents);
            }
        EXPECT_EQ(detail, i.cents > 0 ? 1 : 0) << label.toStdString();
        EXPECT_EQ(bill, i.cents > 0 ? 1 : 0) << label.toStdString();
    }
}

// 2026-3 with a balancing plenum put in from the palette, priced with F3:
// a time row of the plenum's sheet parts asks whether the hood price list
// gives the plenum a rain hood by pricing one (1100 x 200 mm, € 99), and the
// bill still holds only what the price charges, no hood.
TEST_F(GymnasiumBillAppTest, APlenumsTimeRowsAddNothingToTheBill)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        for (const char *folder : {"EXCEL", "rpt"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    });
    ASSERT_FALSE(HasFatalFailure());
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(24) | (0xFFFFu << 16), 65000);
    CBaseSect *plenum = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 24)
            plenum = s;
    ASSERT_NE(plenum, nullptr);
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r));
    expectBillIsThePrice(r, "2026-3 with a plenum");
    // No hood listed, in the workbook nor in the unit's bill.
    for (const BillLine &b : std::as_const(r.bill))
        EXPECT_FALSE(b.description.contains(QLatin1String("CUFFIA"))) << b.description.toStdString();
    for (const elemdistbase &e : std::as_const(unit().m_distinta))
        EXPECT_FALSE(e.codice.startsWith(QLatin1String("CUFFIA"))) << e.codice.toStdString();
}

struct TemplateCase {
    const char *name, *flow, *sizeKey;
    int row;
};
void PrintTo(const TemplateCase &t, std::ostream *os) { *os << "row " << t.row; }

class TemplateBillAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<TemplateCase> {
public:
    using qv::test::TemplateUnitTest::command;
    using qv::test::TemplateUnitTest::frame;
    using qv::test::TemplateUnitTest::unit;
};

TEST_P(TemplateBillAppTest, EveryPricedItemIsInTheBillOnceAtItsPrice)
{
    const TemplateCase &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                         QString::fromLatin1(t.name), t.row, [](qv::test::Installation &inst) {
                                             for (const char *folder : {"EXCEL", "rpt"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/')
                                                                             + QLatin1String(folder),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r));
    expectBillIsThePrice(r, "Brenvik M row " + std::to_string(t.row));
}

INSTANTIATE_TEST_SUITE_P(BrenvikM, TemplateBillAppTest,
                         ::testing::Values(TemplateCase{"Brenvik M mandata", "6000", "5", 19},
                                           TemplateCase{"Brenvik M mandata e ripresa", "12000", "7", 20},
                                           TemplateCase{"Brenvik M bruciatore a gas", "6000", "5", 27}),
                         [](const ::testing::TestParamInfo<TemplateCase> &info) {
                             return "Row" + std::to_string(info.param.row);
                         });

// The template "Brenvik M mandata e ripresa" (BRM-120, size 107), its
// cooling water coil the one wet section: the coil gets the unit's drip
// tray, a tray of the coil's tray code (TIPOBACCOIL 1: the tray sunk by its
// height) across the unit's width. Priced with F3 the detail has one tray
// line, the tray's sheets by weight, and the bill the same line once; in
// production mode the sections pane lists the tray's pieces and its sheet,
// and the tray line is what that sheet weighs and costs by hand: pieces x
// length x width of the sheet, 1.0 mm (the tray components' thickness),
// 7.9 kg/dm3 (2.85 for aluminium), at the component's price a kg (sample
// COMPONENTI STRUTTURA: LAMZNBAC 1.40, LAMALLBAC 5.20 with 1.2 mm,
// LAMINOXBAC 4.30). The sheet has that one thickness: each fold is allowed
// for at it (INFOLAMIERE: 1.7 mm for 1.0 mm of galvanised or stainless
// sheet, 2.04 for 1.2 mm of aluminium), and the pane lists the sheets the
// price cuts, counted. A click on each item of the pane opens no box.
// With the coils' tray code 2 (TIPOBACCOIL) the tray is the flat one,
// "H40297", without the lip: two folds a side.
struct TrayCase {
    int coilTrayCode, kind;
    double lip;
    int folds;
};
void PrintTo(const TrayCase &t, std::ostream *os) { *os << "tray code " << t.coilTrayCode; }

class DripTrayBillAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<TrayCase> {
public:
    using qv::test::TemplateUnitTest::command;
    using qv::test::TemplateUnitTest::frame;
    using qv::test::TemplateUnitTest::unit;
};

TEST_P(DripTrayBillAppTest, TheCoilsTrayIsPricedBilledAndListedByItsSheets)
{
    const TrayCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M mandata e ripresa"), 20, [&c](qv::test::Installation &inst) {
                                             for (const char *folder : {"EXCEL", "rpt"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/')
                                                                             + QLatin1String(folder),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                                             inst.exec(QStringLiteral("macchine"),
                                                       {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE "
                                                                       "NOMEVALORE = 'TIPOBACCOIL'")
                                                            .arg(c.coilTrayCode)});
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    expectBillIsThePrice(r, "Brenvik M row 20 with its drip tray");
    COffer &u = unit();
    // The tray of the cooling coil, the unit's one wet section.
    int wet = 0;
    CBaseSect *coil = nullptr;
    for (CBaseSect *s : u.Sezioni())
        if (COffer::IsWetSection(s)) {
            ++wet;
            coil = s;
        }
    ASSERT_EQ(wet, 1);
    ASSERT_EQ(coil->m_nTipo, 3);
    // The tray under the coil alone (its x position 0, the fan after it dry)
    // and across the supply branch's width (BASE2: the width the unit's
    // sizes chose, 1470 mm).
    EXPECT_EQ(coil->GetPosXBacinella(), 0);
    EXPECT_EQ(u.m_lenBacinella, coil->GetLunghezza());
    EXPECT_EQ(u.m_profBacinella, u.BASE2);
    EXPECT_EQ(u.BASE2, 1470);
    // In one piece across the unit (narrower than the largest piece, 1500).
    EXPECT_LT(u.m_profBacinella, 1500);
    EXPECT_EQ(u.m_tipoBacinella, c.kind);
    // One tray line in the detail, one row of the bill.
    const struct Component {
        const char *code;
        double thickness, density;
        qint64 perKg;
        double fold;   // the fold allowance of the sheet at that thickness
    } components[] = {{"LAMZNBAC", 1.0, 7.9, 140, 1.7}, {"LAMALLBAC", 1.2, 2.85, 520, 2.04},
                      {"LAMINOXBAC", 1.0, 7.9, 430, 1.7}};
    const Priced *tray = nullptr;
    const Component *component = nullptr;
    for (const Priced &p : std::as_const(r.casing))
        for (const Component &c : components)
            if (p.label.startsWith(text(110130) + QLatin1Char(' ') + QLatin1String(c.code))) {
                EXPECT_EQ(tray, nullptr) << "twice: " << p.label.toStdString();
                tray = &p;
                component = &c;
            }
    ASSERT_NE(tray, nullptr);
    // The unit's tray material 3 (the installation's MATBACINELLASTD): stainless.
    EXPECT_EQ(u.matBacinella, 3);
    EXPECT_STREQ(component->code, "LAMINOXBAC");
    EXPECT_EQ(tray->unit, QStringLiteral("kg"));
    EXPECT_EQ(tray->unitPrice, component->perKg);
    // The tray weighs in the unit's structure weights.
    EXPECT_NEAR(u.m_componentWeights.value(10), tray->quantity, 0.006);
    int billed = 0;
    for (const BillLine &b : std::as_const(r.bill))
        if (b.description == tray->label) {
            ++billed;
            EXPECT_EQ(b.group, text(79220));
            EXPECT_EQ(b.total, tray->amount);
        }
    EXPECT_EQ(billed, 1);

    // Production mode: the tray's pieces and its sheet in the sections pane.
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    CWorkspaceLamBar *pane = frame->sheetMetalPane();
    ASSERT_NE(pane, nullptr);
    QTreeWidgetItem *trays = nullptr;
    for (int i = 0; i < pane->sectionsTree()->topLevelItemCount(); ++i)
        if (CFoldersTree::codeOf(pane->sectionsTree()->topLevelItem(i)) == 2222)
            trays = pane->sectionsTree()->topLevelItem(i);
    ASSERT_NE(trays, nullptr);
    ASSERT_EQ(trays->childCount(), 1);
    QTreeWidgetItem *summary = trays->child(0);
    ASSERT_EQ(summary->childCount(), 1);
    static const QRegularExpression pieces(QStringLiteral("^N°(\\d+) (\\d+) x (\\d+) mm - "));
    const QRegularExpressionMatch m = pieces.match(summary->text(0));
    ASSERT_TRUE(m.hasMatch()) << summary->text(0).toStdString();
    const int count = m.captured(1).toInt();
    EXPECT_GE(count, 1);
    // Each piece no longer than the largest tray piece (2300 x 1500).
    EXPECT_LE(m.captured(2).toInt(), 2300);
    EXPECT_LE(m.captured(3).toInt(), 1500);
    static const QRegularExpression sheetLine(QStringLiteral("^N°(\\d+) ([0-9.]+) x ([0-9.]+)$"));
    const QRegularExpressionMatch sheet = sheetLine.match(summary->child(0)->text(0));
    ASSERT_TRUE(sheet.hasMatch()) << summary->child(0)->text(0).toStdString();
    // The sheet of a piece, by the sample rows: the piece with the tray
    // height (ALTBACINELLA 60) folded up on each side and the sunk tray's
    // 20 mm lip, less the fold allowance of each fold at the sheet's one
    // thickness; a sheet higher than MAXALTLAMIERA (1500) is cut in two of
    // half the height, and the pane counts both halves.
    const double length = m.captured(2).toDouble(), depth = m.captured(3).toDouble();
    const double allowance = c.folds * component->fold;
    const int halves = depth + 2 * 60 + c.lip - allowance > 1500 ? 2 : 1;
    EXPECT_EQ(sheet.captured(1).toInt(), count * halves) << summary->child(0)->text(0).toStdString();
    const double a = sheet.captured(2).toDouble(), b = sheet.captured(3).toDouble();
    // (The piece is the tray length less 40 shared by the pieces along it:
    // one piece across the unit, so count pieces along it.)
    EXPECT_NEAR(a, length + 40.0 / count + 2 * 60 + c.lip - allowance, 0.051) << summary->child(0)->text(0).toStdString();
    EXPECT_NEAR(b, depth / halves + 2 * 60 + c.lip - allowance, 0.051) << summary->child(0)->text(0).toStdString();
    const double kg = count * halves * a * b / 1e6 * component->thickness * component->density;
    EXPECT_NEAR(tray->quantity, kg, 0.02) << summary->child(0)->text(0).toStdString();
    EXPECT_NEAR(double(tray->amount), kg * component->perKg, 0.02 * component->perKg + 1);
    // Every item of the pane clicked: no box.
    for (CFoldersTree *tree : {pane->sectionsTree(), pane->casingTree()})
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            m_boxes.clear();
            tree->setCurrentItem(*it);
            QApplication::processEvents();
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << (*it)->text(0).toStdString() << ": "
                                                   << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Trays, DripTrayBillAppTest,
                         ::testing::Values(TrayCase{1, 1, 20, 3}, TrayCase{2, 2, 0, 2}),
                         [](const ::testing::TestParamInfo<TrayCase> &info) {
                             return "TrayCode" + std::to_string(info.param.coilTrayCode);
                         });

// The template "Brenvik M recupero a batterie" (BRM-120, size 107, supply
// and extract stacked in one casing 1470 mm wide, the sample's VASCAUNICA
// 2): on the supply level the
// run-around coil (role 0) and the cooling water coil after it share one
// tray; on the extract level the run-around coil of role 1 (cooling the
// extract air: CONVASCA) has its own. Priced with F3 the detail and the bill
// hold two tray lines, each in the module of its coils, each what its own
// sheets weigh and cost by hand; the sheet-metal pane lists both trays.
//
// By hand from the sample rows: the sunk tray (tray code 1, H40260), its
// sheet the piece with the tray height ALTBACINELLA 60 folded up on each
// side and the 20 mm lip, less three folds of 1.7 mm (INFOLAMIERE, AISI 304
// 1.0 mm: the sheet's one thickness, the tray component's); pieces of at
// most 2300 x 1500 (LAMINOXBAC), a sheet higher than MAXALTLAMIERA 1500 cut
// in two; 1.0 mm at 7.9 kg/dm3, € 4.30 a kg (LAMINOXBAC), the cost to the
// cent below.
//   tray                  length x depth  sheets                     kg      €
//   A: coils 2 and 3      1200 x 1470     2 x 1334.9 x 869.9         18.35   78.89
//   B: coil 7             600 x 1470      2 x 734.9 x 869.9          10.10   43.43
//   (each sheet 1470 + 140 - 5.1 = 1604.9 high: two of 735 deep;
//    A: 2 x 1.3349 x 0.8699 m2 x 7.9 = 18.3474 kg, x 4.30 = 78.894;
//    B: 2 x 0.7349 x 0.8699 m2 x 7.9 = 10.1008 kg, x 4.30 = 43.433)
class TwoTraysBillAppTest : public qv::test::TemplateUnitTest {
public:
    using qv::test::TemplateUnitTest::command;
    using qv::test::TemplateUnitTest::frame;
    using qv::test::TemplateUnitTest::unit;
};

TEST_F(TwoTraysBillAppTest, EachWetSectionHasItsTrayInItsModule)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M recupero a batterie"), 28, [](qv::test::Installation &inst) {
                                             for (const char *folder : {"EXCEL", "rpt"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/')
                                                                             + QLatin1String(folder),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    expectBillIsThePrice(r, "Brenvik M row 28 with two trays");
    COffer &u = unit();
    // The hand table's sizes are the unit's: the wet sections 600 mm long,
    // both levels 1470 mm wide.
    QList<int> wet;
    for (CBaseSect *s : u.Sezioni())
        if (u.HasBacinella(s)) {
            wet << s->m_nPosizione;
            EXPECT_EQ(s->GetLunghezza(), 600) << s->m_nPosizione;
            EXPECT_EQ(s->GetPosXBacinella(), 0) << s->m_nPosizione;
            EXPECT_EQ(s->m_dTipoBacinella, 1.0) << s->m_nPosizione;
        }
    ASSERT_EQ(wet, (QList<int>{2, 3, 7}));
    EXPECT_EQ(u.GetBaseAt(2), 1470);
    EXPECT_EQ(u.GetBaseAt(7), 1470);
    // The module of each tray's coils.
    const auto moduleOf = [&u](int position) {
        for (int m = 0; m < u.m_moduli.size(); ++m)
            for (const CBaseSect *s : u.m_moduli.at(m).sezioni)
                if (s && s->m_nPosizione == position)
                    return m;
        return -1;
    };
    const struct {
        int coil;
        double kg;
        qint64 cents;
    } trays[] = {{2, 18.35, 7889}, {7, 10.10, 4343}};
    QList<Priced> lines;
    for (const Priced &p : std::as_const(r.casing))
        if (p.label.startsWith(text(110130) + QStringLiteral(" LAMINOXBAC")))
            lines << p;
    ASSERT_EQ(lines.size(), 2);
    ASSERT_NE(moduleOf(2), moduleOf(7));
    EXPECT_EQ(moduleOf(3), moduleOf(2));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(trays[i].coil);
        const int module = moduleOf(trays[i].coil);
        ASSERT_GE(module, 0);
        // Named with its module, priced by its own sheets.
        const Priced *line = nullptr;
        for (const Priced &p : std::as_const(lines))
            if (p.label.endsWith(QStringLiteral("(%1 %2)").arg(text(70660), QChar(QLatin1Char('A').unicode() + module))))
                line = &p;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->unit, QStringLiteral("kg"));
        EXPECT_NEAR(line->quantity, trays[i].kg, 0.006);
        EXPECT_EQ(line->unitPrice, 430);
        EXPECT_EQ(line->amount, trays[i].cents);
        // In the bill once, under its module.
        int billed = 0;
        for (const BillLine &b : std::as_const(r.bill))
            if (b.description == line->label) {
                ++billed;
                EXPECT_EQ(b.total, trays[i].cents);
            }
        EXPECT_EQ(billed, 1);
    }
    // Both trays weigh in the unit.
    EXPECT_NEAR(u.m_componentWeights.value(10), 18.35 + 10.10, 0.011);

    // The sheet-metal pane: both trays, each with its own sheet.
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    CWorkspaceLamBar *pane = frame->sheetMetalPane();
    ASSERT_NE(pane, nullptr);
    QTreeWidgetItem *root = nullptr;
    for (int i = 0; i < pane->sectionsTree()->topLevelItemCount(); ++i)
        if (CFoldersTree::codeOf(pane->sectionsTree()->topLevelItem(i)) == 2222)
            root = pane->sectionsTree()->topLevelItem(i);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    // The pieces the pane counts (whole pieces of at most 2300 x 1500) and
    // the sheets of each as the price cuts and weighs them, counted: each
    // tray's one piece is two sheets.
    EXPECT_TRUE(root->child(0)->text(0).startsWith(QStringLiteral("N°1 1160 x 1470 mm - "))) << root->child(0)->text(0).toStdString();
    EXPECT_TRUE(root->child(1)->text(0).startsWith(QStringLiteral("N°1 560 x 1470 mm - "))) << root->child(1)->text(0).toStdString();
    ASSERT_EQ(root->child(0)->childCount(), 1);
    ASSERT_EQ(root->child(1)->childCount(), 1);
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("N°2 1334.9 x 869.9"));
    EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("N°2 734.9 x 869.9"));
    // A click on each tray sheet opens no box.
    for (int k = 0; k < 2; ++k) {
        m_boxes.clear();
        pane->sectionsTree()->setCurrentItem(root->child(k)->child(0));
        QApplication::processEvents();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }

    // The casing tree exported first (its base-frame lines rebuild the
    // unit's sheet list), then the sections tree: each tray's file is its
    // own sheet, of its sizes above, read back by ezdxf; the job list
    // orders each tray's two sheets.
    pane->scriviOrdini = true;
    ASSERT_TRUE(pane->ExportTree(pane->casingTree())) << pane->m_skipped.join(QLatin1Char('|')).toStdString();
    bool baseFrame = false;
    for (const QString &f : std::as_const(pane->m_exported))
        baseFrame = baseFrame || QFileInfo(f).fileName().startsWith(QLatin1String("BAS"));
    EXPECT_TRUE(baseFrame) << pane->m_exported.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(pane->ExportTree(pane->sectionsTree())) << pane->m_skipped.join(QLatin1Char('|')).toStdString();
    const struct {
        const char *file, *extents;
    } files[] = {{"BAC1_H40260.dxf", "extents 1334.900 869.900 "}, {"BAC2_H40260.dxf", "extents 734.900 869.900 "}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.file);
        QString path;
        for (const QString &e : std::as_const(pane->m_exported))
            if (QFileInfo(e).fileName() == QLatin1String(f.file))
                path = e;
        ASSERT_FALSE(path.isEmpty()) << pane->m_exported.join(QLatin1Char('|')).toStdString();
        const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(path);
        EXPECT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        const QString facts = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {path});
        EXPECT_TRUE(facts.startsWith(QStringLiteral("closed "))) << facts.toStdString();
        EXPECT_TRUE(facts.contains(QLatin1String(f.extents))) << facts.toStdString();
    }
    QFile orders(pane->m_jobFolder + QStringLiteral("ORDERS.MRP"));
    ASSERT_TRUE(orders.open(QIODevice::ReadOnly)) << orders.fileName().toStdString();
    const QString list = QString::fromLatin1(orders.readAll());
    // Each tray's sheets at the tray sheet's one thickness (1.0 mm), two of
    // each: each tray's one piece cut in two.
    for (const char *job : {"BAC1_H40260", "BAC2_H40260"}) {
        int found = 0;
        for (const QString &line : list.split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String(job) + QLatin1Char(','))) {
                ++found;
                EXPECT_TRUE(line.contains(QStringLiteral(",1.0,2,,"))) << line.toStdString();
            }
        EXPECT_EQ(found, 1) << job << ": " << list.toStdString();
    }
}

// Every Brenvik M size has its tray sheets: the template "Brenvik M
// mandata" at three sizes, its cooling coil and the heating coil after it
// on one shared tray (the sample's VASCAUNICA 2), the sunk tray (tray code
// 1) across the branch. Priced with F3 the detail and the bill hold the
// tray once, what its sheets weigh and cost by hand, as the table of the
// two-tray test above: the sheet the piece + 2 x 60 + 20 - 3 x 1.7 mm each
// way, NUMBAC pieces, 1.0 mm at 7.9 kg/dm3, € 4.30 a kg.
//   size  coils    tray         pieces  sheet                     kg      €
//   104   2 x 500  1000 x 920   1       1134.9 x 1054.9           9.46    40.66
//   105   2 x 550  1100 x 1070  1       1234.9 x 1204.9           11.75   50.54
//   108   2 x 600  1200 x 1720  2       1334.9 x 994.9 (860)      20.98   90.23
//   (104: 1.1349 x 1.0549 m2 x 7.9 = 9.4579 kg, x 4.30 = 40.669; 105:
//    1.2349 x 1.2049 x 7.9 = 11.7547, 50.545; 108: 2 x 1.3349 x 0.9949 x 7.9
//    = 20.9839, 90.231)
struct SizeTrayCase {
    const char *flow, *sizeKey;
    int coilLength, depth;   // each coil's length, the branch's width (mm)
    double kg;
    qint64 cents;
};
void PrintTo(const SizeTrayCase &c, std::ostream *os) { *os << "size " << c.sizeKey; }

class SizeTrayBillAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<SizeTrayCase> {
public:
    using qv::test::TemplateUnitTest::command;
    using qv::test::TemplateUnitTest::frame;
    using qv::test::TemplateUnitTest::unit;
};

TEST_P(SizeTrayBillAppTest, TheCoolingCoilsTrayIsPricedAndBilled)
{
    const SizeTrayCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(c.flow), QString::fromLatin1(c.sizeKey),
                                         QStringLiteral("Brenvik M mandata"), 19, [](qv::test::Installation &inst) {
                                             for (const char *folder : {"EXCEL", "rpt"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/')
                                                                             + QLatin1String(folder),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readUnit(*this, m_inst->root(), r)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    expectBillIsThePrice(r, std::string("Brenvik M mandata size ") + c.sizeKey);
    COffer &u = unit();
    EXPECT_EQ(u.NumeroMacchina, 100 + QByteArray(c.sizeKey).toInt());
    // The table's sizes are the unit's: the two coils, the branch.
    QList<int> wet;
    for (CBaseSect *s : u.Sezioni())
        if (u.HasBacinella(s)) {
            wet << s->m_nTipo;
            EXPECT_EQ(s->GetLunghezza(), c.coilLength);
            EXPECT_EQ(s->m_dTipoBacinella, 1.0);
            EXPECT_EQ(u.GetBaseAt(s->m_nPosizione), c.depth);
        }
    EXPECT_EQ(wet, (QList<int>{3, 4}));
    int trays = 0;
    for (const Priced &p : std::as_const(r.casing))
        if (p.label.startsWith(text(110130) + QStringLiteral(" LAMINOXBAC"))) {
            ++trays;
            EXPECT_EQ(p.unit, QStringLiteral("kg"));
            EXPECT_NEAR(p.quantity, c.kg, 0.006);
            EXPECT_EQ(p.unitPrice, 430);
            EXPECT_EQ(p.amount, c.cents);
            int billed = 0;
            for (const BillLine &b : std::as_const(r.bill))
                billed += b.description == p.label && b.total == c.cents;
            EXPECT_EQ(billed, 1);
        }
    EXPECT_EQ(trays, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeTrayBillAppTest,
                         ::testing::Values(SizeTrayCase{"4000", "4", 500, 920, 9.46, 4066},
                                           SizeTrayCase{"6000", "5", 550, 1070, 11.75, 5054},
                                           SizeTrayCase{"16000", "8", 600, 1720, 20.98, 9023}),
                         [](const ::testing::TestParamInfo<SizeTrayCase> &info) {
                             return std::string("Size") + info.param.sizeKey;
                         });

// The maker's price of a dealer's assembled unit (ASSEMBLEDUNIT set, its
// TIPODEALER 2, the program not in dealer mode) keeps a casing component of
// kind 1 in the full cost only, the trays' component as every other. The
// sample lists the tray components as kind 10: both trays charged (€ 78.89
// and 43.43, the table above). Listed as kind 1 (TIPOCOMP) they charge
// nothing: the full structure cost keeps them, the charged one and the price
// leave them out, € 122.32 less.
TEST_F(TwoTraysBillAppTest, TheMakersPriceOfADealerUnitChargesAKindOneTrayAsTheOtherCasingLines)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M recupero a batterie"), 28));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    COffer &u = unit();
    // The dealer's unit as its stored row brings it to the maker.
    u.ASSEMBLEDUNIT = 1;
    u.TIPODEALER = 2;
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    const auto cents = [](const Currency &c) { return std::llround(c.toDouble() * 100); };
    struct Seen {
        QList<qint64> lines;
        qint64 trays = 0, full = 0, charged = 0, price = 0;
    };
    const auto price = [&]() {
        Seen seen;
        command(32778);
        EXPECT_TRUE(u.HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(qv::IsMakerPriceOfDealerUnit(u));
        const qv::CasingTotals &T = qv::CasingTotalsOf(u);
        for (const qv::CasingLine &l : T.lines)
            if (l.kind == qv::CasingLine::DripTray)
                seen.lines << cents(l.amount);
        seen.trays = cents(T.trayCost);
        seen.full = cents(T.structureFull);
        seen.charged = cents(T.structureCharged);
        seen.price = cents(u.m_price);
        return seen;
    };
    const Seen charged = price();
    EXPECT_EQ(charged.lines, (QList<qint64>{7889, 4343}));
    EXPECT_EQ(charged.trays, 12232);
    m_inst->exec(QStringLiteral("prezzi"),
                 {QStringLiteral("UPDATE [COMPONENTI STRUTTURA] SET TIPOCOMP = 1 WHERE CODICE IN ('LAMZNBAC', 'LAMALLBAC', "
                                 "'LAMINOXBAC')")});
    const Seen kept = price();
    EXPECT_EQ(kept.lines, (QList<qint64>{0, 0}));
    EXPECT_EQ(kept.trays, 12232);
    EXPECT_EQ(kept.full, charged.full);
    EXPECT_EQ(charged.charged - kept.charged, 12232);
    // No multiplier in the maker's price, only the margin (15 %, the
    // sample's multiplier row of the margin): the unit's price is € 122.32
    // x 1.15 = 140.67 lower, to the whole euro it is rounded to.
    EXPECT_NEAR(double(charged.price - kept.price), 14067.0, 100.0);
}

} // namespace


namespace {

// The bill's rows as text: what the bill view shows of each.
QStringList billTexts(COffer &u)
{
    qv::bills::BillReport r;
    qv::bills::FillBillReport(u, qv::bills::ContextOf(u), r);
    QStringList out;
    for (const qv::bills::DisplayLine &l : qv::bills::DisplayLines(r)) {
        if (l.level > 0) {
            out << l.caption;
            continue;
        }
        QStringList cells;
        for (int c : qv::bills::DisplayedColumns())
            cells << qv::bills::CellText(r.rows.at(l.row), c);
        out << cells.join(QLatin1Char(';'));
    }
    return out;
}

class SheetPaneBillAppTest : public qv::test::SheetMetalTest {};

// Every item of both trees of the sheet-metal pane clicked in turn, as a
// user picks them: no message box, and the bill stays the bill of the price.
TEST_F(SheetPaneBillAppTest, AClickOnAnyItemOfThePaneOpensNoBoxAndLeavesTheBill)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    CWorkspaceLamBar *pane = frame->sheetMetalPane();
    ASSERT_NE(pane, nullptr);
    const QStringList before = billTexts(unit());
    ASSERT_FALSE(before.isEmpty());
    int clicked = 0;
    for (CFoldersTree *tree : {pane->sectionsTree(), pane->casingTree()}) {
        QList<QTreeWidgetItem *> items;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            items << *it;
        ASSERT_FALSE(items.isEmpty());
        for (QTreeWidgetItem *item : std::as_const(items)) {
            m_boxes.clear();
            tree->setCurrentItem(item);
            QApplication::processEvents();
            ++clicked;
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << item->text(0).toStdString() << ": " << boxes().toStdString();
        }
    }
    EXPECT_GT(clicked, 20);
    EXPECT_EQ(billTexts(unit()), before);
    // The bill view shows the same after the clicks.
    command(32868);
    ASSERT_NE(frame->billView(false), nullptr);
    EXPECT_EQ(billTexts(unit()), before);
}

} // namespace

namespace {

// The Korvin 2026-47, a catalogue unit (its price has no detail): its bill
// is the catalogue unit at its catalogue price and each item its price
// list prices, once, at the price list's price; the unit's price is the
// bill's total through the unit's multiplier and discount.
class KorvinBillAppTest : public qv::test::OfferRoundTripTest {
public:
    using qv::test::OfferRoundTripTest::command;
    using qv::test::OfferRoundTripTest::frame;
    using qv::test::OfferRoundTripTest::unit;
};

TEST_F(KorvinBillAppTest, TheBillIsTheCatalogueUnitAndItsPricedItems)
{
    start([](qv::test::Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
        for (const char *folder : {"EXCEL", "rpt", "bmp"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    });
    frame->resize(1200, 800);
    frame->show();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(27)), 1) << boxes().toStdString();
    // Every section calculated on its page, the fans last, then F3.
    for (int pass = 0; pass < 2; ++pass)
        for (CBaseSect *s : unit().Sezioni()) {
            const bool fan = s->m_nTipo == 21;
            if (s->IsCalcolata() || fan != (pass == 1))
                continue;
            showSection(s);
            if (fan) {
                auto *page = pageOf<CVentilView>(s);
                ASSERT_NE(page, nullptr);
                page->ComputeButton()->click();
                ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                page->Results()->cellClicked(0, CVentilView::ColDescr);
            } else if (auto *coilPage = pageOf<CBatteriaBaseView>(s)) {
                coilPage->CalcButton()->click();
            }
        }
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_TRUE(unit().m_bCatalogo);

    command(32868);
    CReportDemoView *view = frame->billView(false);
    ASSERT_NE(view, nullptr);
    const QString file = m_inst->root() + QStringLiteral("/bill.xlsx");
    qv::test::whenModal<QFileDialog>([file](QFileDialog *dlg) {
        dlg->selectFile(file);
        QMetaObject::invokeMethod(dlg, "accept");
        qv::test::whenModal<QFileDialog>([](QFileDialog *times) { times->reject(); });
    });
    view->Command(32890)->trigger();
    Reading r;
    ASSERT_NO_FATAL_FAILURE(readBill(file, r));
    ASSERT_FALSE(r.bill.isEmpty());

    // The catalogue unit: its model at its catalogue price.
    COffer &u = unit();
    const double catalogue =
        m_inst->scalar(QStringLiteral("macchine"), QStringLiteral("SELECT %1 FROM [MACCHINE CATALOGO] WHERE IDMacchina = %2 AND IDSERIE = %3")
                                                      .arg(QLatin1String(u.Basamento == 10 || u.FIANCO == 0 ? "PREZZO2" : "PREZZO"))
                                                      .arg(u.NumeroMacchina)
                                                      .arg(int(u.SERIEMAC)))
            .toDouble();
    ASSERT_GT(catalogue, 0);
    int units = 0;
    qint64 total = 0;
    for (const BillLine &b : std::as_const(r.bill)) {
        total += b.total;
        if (b.description == u.sigla && b.quantity == 1 && b.unitPrice == std::llround(catalogue * 100)) {
            ++units;
            continue;
        }
        // Every other row an item of the price list at its price.
        EXPECT_GT(b.quantity, 0) << b.description.toStdString();
        EXPECT_EQ(b.total, std::llround(b.unitPrice * b.quantity)) << b.description.toStdString();
    }
    EXPECT_EQ(units, 1);
    // The unit's price: the bill through the multiplier and the discount,
    // then to whole units (an offer without extra prices).
    ASSERT_TRUE(u.m_extraPrezzi.isEmpty());
    const double discount = u.ScontoCliente != 0 ? u.ScontoCliente : u.Sconto;
    const double expected = total / 100.0 * u.GetMoltiplicatore(0) * (1 - discount / 100.0);
    EXPECT_NEAR(u.m_price.toDouble(), expected, 1.0);
    // Its sheet-metal pane in production mode lists the parts its sheet
    // bill lists.
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    QApplication::processEvents();
    CWorkspaceLamBar *pane = frame->sheetMetalPane();
    ASSERT_NE(pane, nullptr);
    QStringList listed;
    for (QTreeWidgetItemIterator it(pane->sectionsTree()); *it; ++it)
        if ((*it)->childCount() == 0)
            listed << (*it)->text(0);
    // (The sheet bill computes the parts it bills: read after the pane.)
    const QList<qv::bills::SheetPart> billed = qv::bills::UnitSheetParts(u);
    ASSERT_FALSE(billed.isEmpty());
    for (const qv::bills::SheetPart &p : billed) {
        bool found = false;
        for (const QString &l : std::as_const(listed))
            found = found || l.contains(QLatin1Char(' ') + p.code + QLatin1Char(' '));
        EXPECT_TRUE(found) << p.code.toStdString() << " in " << listed.join(QLatin1Char('|')).toStdString();
    }
    std::cout << "[totals] Korvin 2026-47: bill " << total / 100.0 << " (catalogue " << catalogue << "), price "
              << u.m_price.toDouble() << std::endl;
}

} // namespace
