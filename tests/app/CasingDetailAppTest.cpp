// The casing lines of the internal price detail ("Dettaglio prezzi") in the
// running program, for the sample offer 2026-3 (the gymnasium unit, its coil
// calculated on its page) and for the stacked wheel template (row 29, "Apri
// template", its wheel, coils and fans calculated on their pages): every
// priced part of the casing is a line with its quantity, unit, unit price and
// amount, and the amounts add up to the detail's "Costo struttura" to the
// cent. The lines of 2026-3 are checked against the sample rows by hand.

#include "GymnasiumFixture.h"
#include "TemplateUnitFixture.h"

#include "app/FramePriceDetail.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingPrice.h"
#include "offer/PanelFields.h"
#include "offer/PriceDetail.h"
#include "platform/Settings.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// "Dettaglio prezzi" from the Unit menu, its preview's PDF button: the PDF
// written and the detail's text dump, one row a line, its cells by column.
struct Detail {
    QString pdf;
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

Detail makeDetail(CMainFrame *frame, const COffer &unit, const std::function<void(int)> &command)
{
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    Detail d;
    frame->openOutputFile = [&d](const QString &file) { d.pdf = file; };
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *p) {
        if (auto *pdf = p->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
            pdf->trigger();
        p->reject();
    });
    command(32825);
    QFile dump(qv::OfferDumpFolder() + qv::GetOfferDumpFileName(unit, false));
    if (dump.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n')))
            d.rows << line.split(QLatin1Char('\t'));
    return d;
}

// An amount as the detail writes it ("€ 1,234.56"), in cents; -1 when the
// cell holds none.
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

// One casing line of the dump.
struct Line {
    int row = -1;
    QString label;   // what is priced, before its quantity
    double quantity = 0;
    QString unit;
    qint64 unitPrice = -1, amount = -1;
    QString per;     // what the unit price is per
};

// The quantity and unit a line's text ends with: "kg 3.40", "m 57.77",
// "mq 7.45", "N° 16", or a waste "5 %".
bool splitQuantity(const QString &cell, Line &l)
{
    static const QRegularExpression tail(QStringLiteral("^(.*\\S)  (kg|m|mq|N°) ([0-9.]+)$"));
    static const QRegularExpression waste(QStringLiteral("^(.*\\S)  ([0-9.]+) %$"));
    QRegularExpressionMatch m = tail.match(cell);
    if (m.hasMatch()) {
        l.label = m.captured(1);
        l.unit = m.captured(2);
        l.quantity = m.captured(3).toDouble();
        return true;
    }
    m = waste.match(cell);
    if (m.hasMatch()) {
        l.label = m.captured(1);
        l.unit = QStringLiteral("%");
        l.quantity = m.captured(2).toDouble();
        return true;
    }
    return false;
}

// Checks the casing block of a detail and answers its lines (column 18) and
// the parts of its panel types (column 30, by the row of their type).
struct CasingBlock {
    QList<Line> lines;
    QMap<int, QList<Line>> parts;
    qint64 structureCost = -1;
    const Line *find(const QString &label) const
    {
        for (const Line &l : lines)
            if (l.label == label)
                return &l;
        return nullptr;
    }
    QList<Line> startingWith(const QString &label) const
    {
        QList<Line> out;
        for (const Line &l : lines)
            if (l.label.startsWith(label))
                out << l;
        return out;
    }
};

void readCasingBlock(const Detail &d, const QString &symbol, CasingBlock &b)
{
    const int first = d.find(3, text(27340));
    const int summary = d.find(3, text(26085), first);
    const int cost = d.find(3, text(27370), first);
    ASSERT_GT(first, 0);
    ASSERT_GT(summary, first);
    ASSERT_GT(cost, summary);
    b.structureCost = cents(d.cell(cost, 18), symbol);
    ASSERT_GT(b.structureCost, 0) << d.cell(cost, 18).toStdString();
    // Between the summary's first line and the structure cost no other
    // line carries part of it.
    int type = -1;
    for (int r = first + 1; r < summary; ++r) {
        if (!d.cell(r, 5).isEmpty()) {
            Line l;
            l.row = r;
            ASSERT_TRUE(splitQuantity(d.cell(r, 5), l)) << d.cell(r, 5).toStdString();
            l.unitPrice = cents(d.cell(r, 21), symbol);
            l.amount = cents(d.cell(r, 30), symbol);
            l.per = d.cell(r, 25);
            ASSERT_GE(type, 0) << "a part without its panel type: " << d.cell(r, 5).toStdString();
            b.parts[type] << l;
            continue;
        }
        if (d.cell(r, 18).isEmpty())
            continue;
        Line l;
        l.row = r;
        ASSERT_TRUE(splitQuantity(d.cell(r, 3), l)) << "row " << r << ": " << d.cell(r, 3).toStdString();
        l.amount = cents(d.cell(r, 18), symbol);
        l.unitPrice = cents(d.cell(r, 21), symbol);
        l.per = d.cell(r, 25);
        ASSERT_GE(l.amount, 0) << d.cell(r, 18).toStdString();
        type = l.label.startsWith(text(27360)) ? r : -1;
        b.lines << l;
    }
}

// The lines add up to the structure cost; each has its quantity, unit and
// unit price, and (but for the panel types, priced by their parts) its
// amount is its quantity at its unit price, cents truncated, within the
// rounding of the printed quantity.
void expectCasingLinesAddUp(const Detail &d, const QString &symbol, CasingBlock &b)
{
    ASSERT_NO_FATAL_FAILURE(readCasingBlock(d, symbol, b));
    qint64 sum = 0;
    for (const Line &l : std::as_const(b.lines)) {
        sum += l.amount;
        EXPECT_GE(l.unitPrice, 0) << l.label.toStdString();
        if (l.unit == QLatin1String("%")) {
            // The waste: its percentage of the amount it applies to.
            EXPECT_NEAR(double(l.amount), l.quantity / 100 * l.unitPrice, 1.0) << l.label.toStdString();
            continue;
        }
        EXPECT_FALSE(l.per.isEmpty()) << l.label.toStdString();
        if (l.label.startsWith(text(27360)) && b.parts.contains(l.row)) {
            // A panel type priced by its sheets and core: they make its amount.
            const QList<Line> parts = b.parts.value(l.row);
            qint64 own = 0;
            for (const Line &p : parts) {
                own += p.amount;
                EXPECT_FALSE(p.per.isEmpty()) << p.label.toStdString();
                // Each part sums one piece a panel, each truncated to cents.
                EXPECT_NEAR(double(p.amount), p.quantity * p.unitPrice, 0.005 * p.unitPrice + 30)
                    << p.label.toStdString();
            }
            EXPECT_EQ(own, l.amount) << l.label.toStdString();
            continue;
        }
        EXPECT_NEAR(double(l.amount), l.quantity * l.unitPrice, 0.005 * l.unitPrice + 1.0) << l.label.toStdString();
    }
    EXPECT_EQ(sum, b.structureCost);
    // Each line is in the PDF as a row: its text and its amount.
    const QStringList printed = qv::test::pdfText(d.pdf, qv::test::PdfLayout::Raw).split(QLatin1Char('\n'));
    for (const Line &l : std::as_const(b.lines)) {
        // (The PDF's text runs of blanks as one.)
        const QString row = d.cell(l.row, 3).simplified();
        const QString amount = d.cell(l.row, 18);
        EXPECT_TRUE(std::any_of(printed.cbegin(), printed.cend(),
                                [&](const QString &p) {
                                    const QString line = p.simplified();
                                    return line.contains(row) && line.contains(amount);
                                }))
            << row.toStdString() << " " << amount.toStdString();
    }
}

// The structure bill at the end of the PDF: the corner pieces and joints by
// count, the gasket in metres, as the casing lines priced them; the omega
// total holds the omega profiles only, with their 5 % waste.
void expectBillInItsUnits(const Detail &d, const CasingBlock &b, const QString &size)
{
    const QStringList printed = qv::test::pdfText(d.pdf, qv::test::PdfLayout::Raw).split(QLatin1Char('\n'));
    const auto has = [&printed](const QString &line) {
        return std::any_of(printed.cbegin(), printed.cend(), [&line](const QString &p) { return p.simplified() == line; });
    };
    const Line *corners = b.find(text(505030) + QStringLiteral(" ANG") + size);
    const Line *joints = b.find(text(505020) + QStringLiteral(" GIU") + size);
    ASSERT_TRUE(corners && joints);
    EXPECT_TRUE(has(QStringLiteral("ANG%1 N° %2").arg(size).arg(corners->quantity))) << corners->quantity;
    EXPECT_TRUE(has(QStringLiteral("GIU%1 N° %2").arg(size).arg(joints->quantity))) << joints->quantity;
    double gasket = 0;
    for (const Line &l : b.startingWith(text(505031) + QStringLiteral(" GUA") + size))
        gasket += l.quantity;
    const QRegularExpression metres(QStringLiteral("^GUA%1 ([0-9.]+) m$").arg(size));
    const QRegularExpression omega(QStringLiteral("^OMG%1 N° 1 ([0-9.]+)mm$").arg(size));
    double billed = -1, omegaMm = -1;
    for (const QString &p : printed) {
        const QRegularExpressionMatch g = metres.match(p.simplified());
        if (g.hasMatch())
            billed = g.captured(1).toDouble();
        const QRegularExpressionMatch o = omega.match(p.simplified());
        if (o.hasMatch())
            omegaMm = o.captured(1).toDouble();
    }
    EXPECT_NEAR(billed, gasket, 0.011 * b.startingWith(text(505031)).size());
    ASSERT_GT(omegaMm, 0.0);
    EXPECT_TRUE(has(QStringLiteral("%1 %2 %3 LOSS 5 %")
                        .arg(text(70717))
                        .arg(RoundToDecimals(1.05 * omegaMm / 1000, 2), 0, 'f', 1)
                        .arg(text(70718))));
}

class CasingDetailAppTest : public qv::test::GymnasiumTest {
protected:
    double component(const char *code, const char *column) const
    {
        return m_inst
            ->scalar(QStringLiteral("prezzi"), QStringLiteral("SELECT %1 FROM [COMPONENTI STRUTTURA] WHERE CODICE = '%2'")
                                                    .arg(QLatin1String(column), QLatin1String(code)))
            .toDouble();
    }
};

// The gymnasium unit by hand: two modules of 900 and 1050 mm (inner width
// 1110, height 850, profile offset 20, corner shortening 4), three omega
// profiles a module; frame and omega profiles with 5 % waste.
TEST_F(CasingDetailAppTest, TheGymnasiumDetailPricesEveryCasingPartAndItsLinesMakeTheStructureCost)
{
    openGymnasium();
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    m_boxes.clear();
    const Detail d = makeDetail(frame, unit(), [this](int c) { command(c); });
    ASSERT_FALSE(d.pdf.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(d.rows.isEmpty());
    const QString sym = unit().GetCurrencySymbol();
    CasingBlock b;
    ASSERT_NO_FATAL_FAILURE(expectCasingLinesAddUp(d, sym, b));

    const auto price = [this](const char *code) { return std::llround(component(code, "PREZZO") * 100); };
    // Corner pieces: eight a module; joints: two an omega profile.
    const Line *corners = b.find(text(505030) + QStringLiteral(" ANG40"));
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(corners->unit, QStringLiteral("N°"));
    EXPECT_EQ(corners->quantity, 16);
    EXPECT_EQ(corners->unitPrice, price("ANG40"));
    EXPECT_EQ(corners->amount, 16 * price("ANG40"));
    const Line *joints = b.find(text(505020) + QStringLiteral(" GIU40"));
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(joints->quantity, 12);
    EXPECT_EQ(joints->amount, 12 * price("GIU40"));
    // The gasket of each module, twice along its frame and omega profiles.
    const double W = 1110, H = 850, P = 20, R = 4;
    const QList<Line> gaskets = b.startingWith(text(505031) + QStringLiteral(" GUA40"));
    ASSERT_EQ(gaskets.size(), 2);
    const double lengths[2] = {900, 1050};
    for (int i = 0; i < 2; ++i) {
        const double L = lengths[i];
        const double frame = (4 * (L - R) + 4 * (H - 2 * P - R) + 4 * (W - R)) / 1000;
        const double omega = (810 - 40 + 2 * (1110 - 40)) / 1000.0;
        const double metres = 2 * (frame + omega);
        EXPECT_EQ(gaskets.at(i).unit, QStringLiteral("m"));
        EXPECT_NEAR(gaskets.at(i).quantity, metres, 0.005);
        EXPECT_EQ(gaskets.at(i).unitPrice, price("GUA40"));
        EXPECT_EQ(gaskets.at(i).amount, qint64(std::floor(metres * price("GUA40") + 1e-6)));
    }
    // The frame profiles by weight and their waste.
    const QList<Line> profiles = b.startingWith(text(167290) + QStringLiteral(" PRF40"));
    ASSERT_FALSE(profiles.isEmpty());
    qint64 profileSum = 0;
    for (const Line &l : profiles) {
        EXPECT_EQ(l.unit, QStringLiteral("kg"));
        EXPECT_EQ(l.unitPrice, price("PRF40"));
        profileSum += l.amount;
    }
    const QList<Line> waste = b.startingWith(UserText(949025, QString()).section(QLatin1Char('('), 0, 0).trimmed());
    ASSERT_EQ(waste.size(), 2);
    EXPECT_EQ(waste.first().quantity, 5);
    EXPECT_EQ(waste.first().unitPrice, profileSum);
    // The panels: one type, its 14 panels, the casing's panel area.
    const QList<Line> types = b.startingWith(text(27360));
    ASSERT_EQ(types.size(), 1);
    EXPECT_TRUE(types.first().label.endsWith(QStringLiteral("N° 14"))) << types.first().label.toStdString();
    EXPECT_NEAR(types.first().quantity, unit().m_areaPannelli, 0.005);
    EXPECT_EQ(b.parts.value(types.first().row).size(), 3);   // two sheets and the core
    // The base frame: per module two long and two cross members and four
    // 150 mm reinforcements, at the frame's price per metre.
    double members = 0;
    for (double L : lengths)
        members += (2 * (L + 40) + 2 * (W + 40 - 200) + 4 * 150) / 1000;
    // A profile base priced by the metre: its price-list row.
    ASSERT_EQ(m_inst->scalar(QStringLiteral("macchine"),
                             QStringLiteral("SELECT TIPO * 10 + TIPOCOSTO FROM BASAMENTO WHERE IDBASAMENTO = %1")
                                 .arg(unit().Basamento))
                  .toInt(),
              22);
    const QVariant basePrice = m_inst->scalar(
        QStringLiteral("prezzi"),
        QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = 'BAS_PROF%1MT'").arg(unit().Basamento));
    QList<Line> base;
    for (const Line &l : std::as_const(b.lines))
        if (l.label.contains(text(26370)))
            base << l;
    ASSERT_EQ(base.size(), 1);
    EXPECT_EQ(base.first().unit, QStringLiteral("m"));
    EXPECT_NEAR(base.first().quantity, members, 0.005);
    ASSERT_TRUE(basePrice.isValid());
    EXPECT_EQ(base.first().unitPrice, std::llround(basePrice.toDouble() * 100));
    // The screws: ten a panel.
    const Line *screws = b.find(text(27425));
    ASSERT_NE(screws, nullptr);
    EXPECT_EQ(screws->quantity, 140);
    ASSERT_NO_FATAL_FAILURE(expectBillInItsUnits(d, b, QStringLiteral("40")));

    // The sheet summary of the price: the sheets (merged by material and
    // thickness) and the core (named by its code), as the panel type's
    // parts show them; once, also after a second detail.
    const QList<Line> parts = b.parts.value(types.first().row);
    ASSERT_EQ(parts.size(), 3);
    for (int pass = 0; pass < 2; ++pass) {
        double sheets = 0, core = 0;
        for (const infoEl &e : qv::CasingTotalsOf(unit()).sheetSummary) {
            (e.testo.isEmpty() ? sheets : core) += e.peso;
            if (!e.testo.isEmpty())
                EXPECT_EQ(std::llround(e.prezzo.toDouble() * 100), parts.at(2).unitPrice);
        }
        EXPECT_NEAR(sheets, parts.at(0).quantity + parts.at(1).quantity, 0.011) << pass;
        EXPECT_NEAR(core, parts.at(2).quantity, 0.006) << pass;
        if (pass == 0)
            ASSERT_FALSE(makeDetail(frame, unit(), [this](int c) { command(c); }).pdf.isEmpty());
    }

    // Each module's panel kind in the module profile list holds the gross
    // area of that module's own panels.
    for (int i = 0; i < unit().m_moduli.size(); ++i) {
        double own = 0;
        for (const infoPareteSezione &wall : unit().m_moduli.at(i).pareti)
            for (const svilPann &p : wall.pannelli)
                if (!pann::bEmpty(p))
                    own += pann::lucex(p) * pann::lucey(p) / 1e6;
        double listed = 0;
        for (const ProfiliDim &e : unit().m_profiliModuli)
            if (e.tipo == 5 && e.valori[1] == i)
                listed += e.lunghezza;
        EXPECT_GT(own, 0.0) << i;
        EXPECT_NEAR(listed, own, 1e-9) << i;
    }
}

// Panels priced by the square metre (COSTOPANNELLIMQ 1): the panel type is a
// line of its own at the panel component's price, and the lines still make
// the structure cost.
TEST_F(CasingDetailAppTest, PanelsPricedBySquareMetreAreALineAtTheirComponentsPrice)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'COSTOPANNELLIMQ'")});
    });
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata());
    m_boxes.clear();
    const Detail d = makeDetail(frame, unit(), [this](int c) { command(c); });
    ASSERT_FALSE(d.pdf.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CasingBlock b;
    ASSERT_NO_FATAL_FAILURE(expectCasingLinesAddUp(d, unit().GetCurrencySymbol(), b));
    const QList<Line> types = b.startingWith(text(27360));
    ASSERT_EQ(types.size(), 1);
    EXPECT_FALSE(b.parts.contains(types.first().row));
    EXPECT_EQ(types.first().unit, QStringLiteral("mq"));
    EXPECT_NEAR(types.first().quantity, unit().m_areaPannelli, 0.005);
    EXPECT_EQ(types.first().unitPrice, std::llround(component(qPrintable(unit().m_codicePannello), "PREZZO") * 100))
        << unit().m_codicePannello.toStdString();
}

class WheelTemplateDetailAppTest : public qv::test::TemplateUnitTest {};

TEST_F(WheelTemplateDetailAppTest, TheWheelTemplateDetailsLinesMakeItsStructureCost)
{
    openTemplate(QStringLiteral("6000"), QStringLiteral("6"), QStringLiteral("Brenvik M recupero rotativo"), 29,
                 [](qv::test::Installation &inst) {
                     qv::test::useSampleFolders();
                     for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                         ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                 inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                 });
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        auto *w = dynamic_cast<CRecupRotativoSect *>(unit().GetSezione(i));
        if (!w)
            continue;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        QCoreApplication::processEvents();
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(w->m_pPagina));
        ASSERT_NE(tabs, nullptr);
        auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
        ASSERT_NE(wheel, nullptr);
        QComboBox *c = wheel->MakerCombo();
        const int item = c->findData(int(CRecupRotativoSect::RECUPERATOR));
        ASSERT_GE(item, 0);
        c->setCurrentIndex(item);
        emit c->activated(item);
        QTest::mouseClick(wheel->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(w->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    m_boxes.clear();
    const Detail d = makeDetail(frame, unit(), [this](int c) { command(c); });
    ASSERT_FALSE(d.pdf.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(unit().HasPrice());
    CasingBlock b;
    ASSERT_NO_FATAL_FAILURE(expectCasingLinesAddUp(d, unit().GetCurrencySymbol(), b));
    // Three modules: their corners and gaskets, the omega joints.
    ASSERT_EQ(unit().m_moduli.size(), 3);
    const Line *corners = b.find(text(505030) + QStringLiteral(" ANG60"));
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(corners->quantity, 24);
    EXPECT_EQ(b.startingWith(text(505031) + QStringLiteral(" GUA60")).size(), 3);
    EXPECT_NE(b.find(text(505020) + QStringLiteral(" GIU60")), nullptr);
    // Base-frame corner brackets only under the modules on base members:
    // the upper module of the stacked unit stands on the lower one.
    int onBase = 0;
    for (const infoPannelliSezione &M : unit().m_moduli)
        onBase += M.basamenti.isEmpty() ? 0 : 1;
    ASSERT_EQ(onBase, 2);
    const Line *brackets = b.find(text(155060) + QStringLiteral(" ANGBAS100"));
    ASSERT_NE(brackets, nullptr);
    EXPECT_EQ(brackets->quantity, 4 * onBase);
    ASSERT_NO_FATAL_FAILURE(expectBillInItsUnits(d, b, QStringLiteral("60")));
    EXPECT_TRUE(std::any_of(b.lines.cbegin(), b.lines.cend(), [](const Line &l) { return l.label.contains(text(26370)); }));
}

// The amounts of a price computation belong to its unit: a unit made where
// an earlier one was starts without them.
class MixingTemplateDetailAppTest : public qv::test::TemplateUnitTest {};

// The detail names each damper of the two-damper box as its page's tab does,
// with that damper's size below the name.
TEST_F(MixingTemplateDetailAppTest, TheDetailNamesEachDamperOfTheBoxAsItsPageDoes)
{
    openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M miscela"), 25);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_NO_FATAL_FAILURE(price());
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CCamereMiscela *box = nullptr;
    int at = -1;
    for (int i = 0; i < unit().GetNumSezioni() && !box; ++i)
        if (unit().GetSezione(i)->m_nTipo == 7) {
            box = dynamic_cast<CCamereMiscela *>(unit().GetSezione(i));
            at = i;
        }
    ASSERT_NE(box, nullptr);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(at), 0);
    QCoreApplication::processEvents();
    auto *tabs = qobject_cast<CCameraMiscelaView *>(static_cast<QWidget *>(box->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);

    m_boxes.clear();
    const Detail d = makeDetail(frame, unit(), [this](int c) { command(c); });
    ASSERT_FALSE(d.pdf.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const struct {
        QString tab;
        QString size;
    } dampers[] = {{tabs->tabText(0), box->m_serranda.misura}, {tabs->tabText(1), partner->m_serranda.misura}};
    int from = 0;
    for (const auto &damper : dampers) {
        ASSERT_FALSE(damper.size.isEmpty());
        const int heading = d.find(3, damper.tab, from);
        ASSERT_GE(heading, 0) << damper.tab.toStdString() << " is not a heading of the detail";
        // The size row follows its heading, before the next damper's heading.
        const QRegularExpression sizeRow(QStringLiteral("^%1 .* %2$")
                                             .arg(QRegularExpression::escape(damper.tab.toLower()),
                                                  QRegularExpression::escape(damper.size)));
        bool sized = false;
        for (int r = heading + 1; r < d.rows.size() && r <= heading + 3 && !sized; ++r)
            sized = sizeRow.match(d.cell(r, 3)).hasMatch();
        EXPECT_TRUE(sized) << damper.tab.toStdString() << " " << damper.size.toStdString();
        from = heading + 1;
    }
}

TEST(CasingTotalsOwnership, AUnitInThePlaceOfAnEarlierOneStartsWithoutItsTotals)
{
    std::optional<COffer> unit;
    unit.emplace();
    const COffer *first = &*unit;
    qv::CasingTotalsOf(*unit).screwCount = 140;
    qv::CasingTotalsOf(*unit).lines.append(qv::CasingLine());
    unit.reset();
    unit.emplace();
    ASSERT_EQ(&*unit, first);
    EXPECT_EQ(qv::CasingTotalsOf(*unit).screwCount, 0);
    EXPECT_TRUE(qv::CasingTotalsOf(*unit).lines.isEmpty());
}

} // namespace
