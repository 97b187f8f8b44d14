// The production bills of priced sample units, written as the sheet-metal
// pane's bills command writes them (panels, profiles, base frame, roof,
// sheet metal) and read back with openpyxl: the gymnasium unit 2026-3, the
// Pradel 2026-46 (its plenum bills two sheets with their pictures) and the
// Korvin 2026-47.

#include "support/TestSupport.h"
#include "OfferRoundTripFixture.h"
#include "TemplateUnitFixture.h"

#include "app/DlgStart.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include "bills/ProductionBills.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <tuple>

namespace {

using namespace qv::bills;

QJsonObject readWorkbookFile(const QString &file);

class ProductionBillsAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program on the sample installation with its layouts, grid
    // templates and pictures; the offer opened, every section calculated on
    // its page as a user does, then F3.
    void pricedOffer(int idOffer)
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
        QDir().mkpath(outputFolder());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), outputFolder());
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes().toStdString();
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
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    }
    QString outputFolder() const
    {
        const QString out = qv::test::testOutputFolder();
        return out.isEmpty() ? m_inst->root() + QStringLiteral("/EXCELOUT") : out;
    }
    QJsonObject readWorkbook(const QString &file) { return readWorkbookFile(file); }
    QString expectedName(const char *prefix)
    {
        return unit().MakeFileNameSafe(QStringLiteral("%1User-%2.xlsx").arg(QLatin1String(prefix), unit().RIFERIMENTO));
    }
};

// A workbook as openpyxl reads it: the first sheet's cells by address, its
// pictures' anchors (cell and offsets in EMU) and sizes.
QJsonObject readWorkbookFile(const QString &file)
{
    {
        const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value
pictures = []
# The drawing of the first sheet: each picture's top-left anchor and size.
import zipfile, xml.etree.ElementTree as ET
ns = {"xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
      "a": "http://schemas.openxmlformats.org/drawingml/2006/main"}
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in sorted(n for n in z.namelist() if n.startswith("xl/drawings/drawing") and n.endswith(".xml")):
        root = ET.fromstring(z.read(name))
        for anchor in list(root):
            f = anchor.find("xdr:from", ns)
            if f is None:
                continue
            col = int(f.find("xdr:col", ns).text)
            row = int(f.find("xdr:row", ns).text)
            ext = anchor.find(".//a:xfrm/a:ext", ns)
            pictures.append({"cell": get_column_letter(col + 1) + str(row + 1),
                             "dx": int(f.find("xdr:colOff", ns).text), "dy": int(f.find("xdr:rowOff", ns).text),
                             "cx": int(ext.get("cx")) if ext is not None else 0,
                             "cy": int(ext.get("cy")) if ext is not None else 0})
print(json.dumps({"title": ws.title, "cells": cells, "pictures": pictures}))
)PY");
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
        EXPECT_TRUE(py.waitForFinished(60000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }
}

// The workbook's text of a cell (numbers as the bill prints them).
QString cellText(const QJsonObject &cells, const QString &address)
{
    const QJsonValue v = cells.value(address);
    return v.isDouble() ? FormatTrimmedNumber(v.toDouble(), 2) : v.toString();
}

TEST_F(ProductionBillsAppTest, TheGymnasiumUnitsPanelsProfilesAndBaseFrameAsItsListsHoldThem)
{
    ASSERT_NO_FATAL_FAILURE(pricedOffer(4));
    COffer &u = unit();
    ASSERT_FALSE(u.m_elencoPannelliPerDimensione.isEmpty());

    // Panels: the header of the unit, one row per panel line from row 15.
    BillExport pan = ExportProductionBillsCommand(u, PanelBill);
    ASSERT_EQ(pan.result, BillExport::Written) << pan.error.toStdString();
    EXPECT_EQ(QFileInfo(pan.path).fileName(), expectedName("PAN"));
    EXPECT_EQ(m_boxes.texts().last(), QStringLiteral("Export completed in ") + QDir::toNativeSeparators(pan.path));
    QJsonObject wb = readWorkbook(pan.path);
    QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
    EXPECT_EQ(wb.value(QStringLiteral("title")).toString(), QStringLiteral("Pannelli"));
    EXPECT_EQ(cells.value(QStringLiteral("H4")).toDouble(), u.m_spessorePannello);
    EXPECT_EQ(cells.value(QStringLiteral("H3")).toDouble(), u.GetProfileOffset());
    EXPECT_EQ(cellText(cells, QStringLiteral("H5")),
              QStringLiteral("%1 %2/10").arg(PanelSkinName(u.MatEsterno, false)).arg(int(u.GetParametroSerie(u.SpessViteria, 0) * 10)));
    EXPECT_EQ(cellText(cells, QStringLiteral("H7")), u.Isolante == 1 ? QStringLiteral("POLIURETANO") : QStringLiteral("LANA MINERALE"));
    EXPECT_EQ(cellText(cells, QStringLiteral("C7")), u.RIFERIMENTO);
    EXPECT_EQ(cellText(cells, QStringLiteral("H2")), QStringLiteral("User"));
    // The sample's panel sheet parts: the outer sheet is the panel and twice
    // the panel thickness both ways, the inner one less both sheets.
    const double skins = u.GetParametroSerie(u.SpessViteria, 0) + u.GetParametroSerie(u.SpessViteriaInt, 0);
    const double outer = GetPanelSizeCorrection(u, false, true);
    EXPECT_NEAR(outer, 2 * u.m_spessorePannello, 1e-9);
    EXPECT_NEAR(GetPanelSizeCorrection(u, false, false), 2 * u.m_spessorePannello, 1e-9);
    EXPECT_NEAR(GetPanelSizeCorrection(u, true, true), 2 * u.m_spessorePannello - skins, 1e-9);
    EXPECT_NEAR(GetPanelSizeCorrection(u, true, false), 2 * u.m_spessorePannello - skins, 1e-9);
    ASSERT_LE(u.m_elencoPannelliPerDimensione.size(), 18);
    for (int i = 0; i < u.m_elencoPannelliPerDimensione.size(); ++i) {
        const PannelliDim &d = u.m_elencoPannelliPerDimensione.at(i);
        const QString row = QString::number(15 + i);
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("I") + row).toDouble(), std::round(d.x * 10) / 10) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("J") + row).toDouble(), std::round(d.y * 10) / 10) << i;
        EXPECT_EQ(cells.value(QStringLiteral("G") + row).toInt(), d.numero) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("B") + row).toDouble(), std::round((d.x + outer) * 10) / 10) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("H") + row), d.bDoor >= 1 ? QStringLiteral("PORTA") : QString()) << i;
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("G%1").arg(15 + u.m_elencoPannelliPerDimensione.size())));

    // Profiles: one row per line of the profile list from row 13.
    BillExport prof = ExportProductionBillsCommand(u, ProfileBill);
    ASSERT_EQ(prof.result, BillExport::Written) << prof.error.toStdString();
    EXPECT_EQ(QFileInfo(prof.path).fileName(), expectedName("PROF"));
    cells = readWorkbook(prof.path).value(QStringLiteral("cells")).toObject();
    ASSERT_FALSE(u.m_profili.isEmpty());
    ASSERT_LE(u.m_profili.size(), 18);
    for (int i = 0; i < u.m_profili.size(); ++i) {
        const ProfiliDim &d = u.m_profili.at(i);
        const QString row = QString::number(13 + i);
        EXPECT_EQ(cellText(cells, QStringLiteral("A") + row),
                  d.tipo == 1 ? QStringLiteral("Profilo") : d.tipo == 3 ? QStringLiteral("Omega") : QStringLiteral("NN")) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("B") + row), d.tipo == 3 ? d.codice : QString()) << i;
        EXPECT_EQ(cells.value(QStringLiteral("D") + row).toInt(), d.numero) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("E") + row).toDouble(), std::round(d.lunghezza * 10) / 10) << i;
    }

    // Base frame: two records a page, the pictures of the longitudinal
    // member at J and K of its row, the weight total on the last page.
    BillExport bas = ExportProductionBillsCommand(u, BaseFrameBill);
    ASSERT_EQ(bas.result, BillExport::Written) << bas.error.toStdString();
    EXPECT_TRUE(bas.missing.isEmpty()) << bas.missing.join('|').toStdString();
    EXPECT_EQ(QFileInfo(bas.path).fileName(), expectedName("BAS"));
    wb = readWorkbook(bas.path);
    cells = wb.value(QStringLiteral("cells")).toObject();
    const QList<BasamentoInfo> records = u.m_basamento;
    ASSERT_GE(records.size(), 2);
    // The header: the order number text, the serial number, the customer.
    EXPECT_EQ(cellText(cells, QStringLiteral("H3")), u.COMMESSAS);
    EXPECT_EQ(cellText(cells, QStringLiteral("H4")), u.NUMEROSERIE);
    EXPECT_EQ(cellText(cells, QStringLiteral("H5")), u.Cliente);
    double weight = 0;
    QStringList anchors;
    int last = 0;
    for (int j = 0; j < records.size(); ++j) {
        const BasamentoInfo &b = records.at(j);
        const int row = 17 * (j / 2) + 15 + j % 2;
        last = 17 * (j / 2);
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(row)).toInt(), std::max<int>(1, u.NMACCHINE) * b.nPezzi) << j;
        EXPECT_EQ(cellText(cells, QStringLiteral("F%1").arg(row)),
                  InterfaceLanguage().GetText(b.rinforzo ? 136023 : b.suBase ? 136022 : 136021)) << j;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("I%1").arg(row)).toDouble(), std::round(b.larghezzaTelaio * 10) / 10) << j;
        const double t = b.spessore == -1 ? u.GetSpessoreBacinella(b.materiale, -3) : b.spessore;
        weight += b.larghezzaTelaio / 1000 * b.altezzaTelaio / 1000 * std::max<int>(1, u.NMACCHINE) * b.nPezzi
            * u.GetLamieraWeightFactor(b.materiale, t);
        if (!b.testo5.isEmpty())
            for (int k = 0; k < b.testo5.split(QLatin1Char(';')).size(); ++k)
                anchors << QStringLiteral("%1%2").arg(QChar(u'J' + k)).arg(row);
    }
    EXPECT_GT(weight, 0.0);
    EXPECT_EQ(cellText(cells, QStringLiteral("A%1").arg(last + 17)),
              QString::asprintf("%s %.0f/10 kg %.1f", qPrintable(InterfaceLanguage().GetText(136020)), records.first().spessore * 10, weight));
    // The sample's longitudinal member: its two pictures side by side.
    EXPECT_EQ(records.first().testo5, QStringLiteral("BASLONG.png;BASANG.png"));
    QStringList found;
    for (const QJsonValue &p : wb.value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject o = p.toObject();
        found << o.value(QStringLiteral("cell")).toString();
        // 5 pt into the cell (7 px), 181 x 135 pt.
        EXPECT_EQ(o.value(QStringLiteral("dx")).toInt(), 7 * 9525);
        EXPECT_EQ(o.value(QStringLiteral("dy")).toInt(), 7 * 9525);
        EXPECT_EQ(o.value(QStringLiteral("cx")).toInt(), 181 * 12700);
        EXPECT_EQ(o.value(QStringLiteral("cy")).toInt(), 135 * 12700);
    }
    EXPECT_EQ(found, anchors);
    EXPECT_TRUE(anchors.startsWith(QStringLiteral("J15")) && anchors.value(1) == QStringLiteral("K15")) << anchors.join('|').toStdString();

    // No billed sheet and no roof: nothing to export, no file.
    for (int kind : {int(SheetMetalBill), int(RoofBill)}) {
        m_boxes.clear();
        EXPECT_EQ(ExportProductionBillsCommand(u, kind).result, BillExport::Nothing) << kind;
        EXPECT_EQ(boxes(), InterfaceLanguage().GetText(3487002));
    }
    EXPECT_FALSE(QFile::exists(QDir(outputFolder()).filePath(expectedName("LAM"))));
    EXPECT_FALSE(QFile::exists(QDir(outputFolder()).filePath(expectedName("COP"))));
}

// The sheets of a bill as its filler lays them out: sorted by material and
// thickness, a new page at each change, two a page; the row of each.
QList<int> sheetRows(const QList<SheetPart> &sorted)
{
    QList<int> rows;
    int s = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        if (i > 0 && (sorted.at(i).material != sorted.at(i - 1).material || sorted.at(i).thickness != sorted.at(i - 1).thickness))
            s += s % 2;
        rows << 17 * (s / 2) + 15 + s % 2;
        ++s;
    }
    return rows;
}

// The sheet-metal bill of a unit read back: each part in its row, each
// page's header, the pictures at K (and on) of their part's row.
void expectSheetBill(const QJsonObject &wb, QList<SheetPart> parts, const QString &reference)
{
    const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
    EXPECT_EQ(wb.value(QStringLiteral("title")).toString(), QStringLiteral("Lamierati"));
    std::stable_sort(parts.begin(), parts.end(), [](const SheetPart &a, const SheetPart &b) {
        return a.material != b.material ? a.material < b.material : a.thickness < b.thickness;
    });
    const QList<int> rows = sheetRows(parts);
    QStringList anchors;
    for (int i = 0; i < parts.size(); ++i) {
        const int page = 17 * ((rows.at(i) - 15) / 17);
        EXPECT_EQ(cellText(cells, QStringLiteral("D%1").arg(rows.at(i))), parts.at(i).code) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("B%1").arg(rows.at(i))), parts.at(i).section) << i;
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(rows.at(i))).toDouble(), parts.at(i).count) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("A%1").arg(page + 2)), QStringLiteral("DISTINTA LAMIERATI")) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("I%1").arg(page + 7)), reference) << i;
        EXPECT_EQ(cellText(cells, QStringLiteral("L%1").arg(page + 4)), QString::asprintf("%.2f mm", parts.at(i).thickness)) << i;
        for (int k = 0; k < parts.at(i).pictures.size(); ++k)
            anchors << QStringLiteral("%1%2").arg(QChar(u'K' + k)).arg(rows.at(i));
    }
    QStringList found;
    for (const QJsonValue &p : wb.value(QStringLiteral("pictures")).toArray())
        found << p.toObject().value(QStringLiteral("cell")).toString();
    EXPECT_EQ(found, anchors);
}

// With panel sheet parts in the machines database (an outer and an inner
// sheet of the unit's panel code), each panel's sheet is its size plus the
// part's allowance: its first size less the larger of HPANN and LPANN / its
// count, its second size less the smaller of LPANN and HPANN / its count.
// The parts are made so that the allowances are 24 and 30 (outer), 12 and
// 6 (inner) whatever the panel: sizes of HPANN + 24 by HPANN / 1000 + 30, a
// count of 1000.
TEST_F(ProductionBillsAppTest, ThePanelSheetsAddTheSheetPartsAllowances)
{
    ASSERT_NO_FATAL_FAILURE(pricedOffer(4));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("panelParts"));
        db.setDatabaseName(m_inst->database(QStringLiteral("macchine")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        const QString code = unit().GetCodicePannello();
        // These parts in place of the sample's own panel sheets.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM LAMIERATI WHERE IDSEZIONE = 10000")));
        int id = 990001;
        for (const auto &[suffix, a, b] : {std::tuple{"E", 24, 30}, std::tuple{"I", 12, 6}}) {
            q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], CAMPO06, "
                                                   "CAMPO07, CAMPO20, CAMPO21, CAMPO22, UM, IDMACCHINA) "
                                                   "VALUES (?, 10000, 0, ?, ?, ?, ?, '1000', '1', '0.8', 'KG', 0)")));
            q.addBindValue(id);
            q.addBindValue(code + QLatin1String(suffix));
            q.addBindValue(id - 990000);
            q.addBindValue(QStringLiteral("@HPANN@+%1").arg(a));
            q.addBindValue(QStringLiteral("@HPANN@/1000+%1").arg(b));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ++id;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("panelParts"));
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_NEAR(GetPanelSizeCorrection(unit(), false, true), 24, 1e-6);
    EXPECT_NEAR(GetPanelSizeCorrection(unit(), false, false), 30, 1e-6);
    EXPECT_NEAR(GetPanelSizeCorrection(unit(), true, true), 12, 1e-6);
    EXPECT_NEAR(GetPanelSizeCorrection(unit(), true, false), 6, 1e-6);
    const BillExport pan = ExportProductionBillsCommand(unit(), PanelBill);
    ASSERT_EQ(pan.result, BillExport::Written) << pan.error.toStdString();
    const QJsonObject cells = readWorkbook(pan.path).value(QStringLiteral("cells")).toObject();
    ASSERT_FALSE(unit().m_elencoPannelliPerDimensione.isEmpty());
    for (int i = 0; i < unit().m_elencoPannelliPerDimensione.size(); ++i) {
        const PannelliDim &d = unit().m_elencoPannelliPerDimensione.at(i);
        const QString row = QString::number(15 + i);
        const auto one = [](double v) { return std::round(v * 10) / 10; };
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("B") + row).toDouble(), one(d.x + 24)) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("C") + row).toDouble(), one(d.y + 30)) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("E") + row).toDouble(), one(d.x + 12)) << i;
        EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("F") + row).toDouble(), one(d.y + 6)) << i;
    }
}

// The Korvin, a catalogue unit: its casing is the catalogue's, so only the
// plate exchanger's billed sheets make a bill.
TEST_F(ProductionBillsAppTest, TheKorvinBillsThePlateExchangersSheets)
{
    ASSERT_NO_FATAL_FAILURE(pricedOffer(27));
    COffer &u = unit();
    for (int kind : {int(PanelBill), int(ProfileBill), int(BaseFrameBill), int(RoofBill)}) {
        m_boxes.clear();
        EXPECT_EQ(ExportProductionBillsCommand(u, kind).result, BillExport::Nothing) << kind;
        EXPECT_EQ(boxes(), InterfaceLanguage().GetText(3487002)) << kind;
    }
    m_boxes.clear();
    const BillExport lam = ExportProductionBillsCommand(u, SheetMetalBill);
    ASSERT_EQ(lam.result, BillExport::Written) << lam.error.toStdString() << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().last(), QStringLiteral("Export completed in ") + QDir::toNativeSeparators(lam.path));
    EXPECT_EQ(QFileInfo(lam.path).fileName(), expectedName("LAM"));
    const QList<SheetPart> parts = UnitSheetParts(u);
    // The filter guide and the closing sheet of the unit's material, the
    // tray of its own: two pages, the tray's on the second.
    ASSERT_EQ(parts.size(), 3);
    // Built as the modular units' exchanger is (the catalogue price holds
    // them): two rails, one tray, the closure, each with its weight.
    QMap<QString, double> counts;
    for (const SheetPart &p : parts) {
        counts[p.code] += p.count;
        EXPECT_GT(p.weight, 0) << p.code.toStdString();
    }
    EXPECT_EQ(counts.value(QStringLiteral("RECGUIDAFILTRO")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("RECBACINELLA")), 1);
    EXPECT_GE(counts.value(QStringLiteral("RECCHIUSURA")), 1);
    const QJsonObject wb = readWorkbook(lam.path);
    expectSheetBill(wb, parts, u.RIFERIMENTO);
    QStringList found;
    for (const QJsonValue &p : wb.value(QStringLiteral("pictures")).toArray())
        found << p.toObject().value(QStringLiteral("cell")).toString();
    EXPECT_EQ(found, (QStringList{QStringLiteral("K15"), QStringLiteral("K32")}));
}

TEST_F(ProductionBillsAppTest, AMissingPictureIsNamedAndAMissingGridTemplateStopsTheExport)
{
    ASSERT_NO_FATAL_FAILURE(pricedOffer(4));
    // A pictures folder without the sample's pictures.
    const QString empty = m_inst->root() + QStringLiteral("/nopictures/");
    ASSERT_TRUE(QDir().mkpath(empty));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), empty);
    m_boxes.clear();
    const BillExport bas = ExportProductionBillsCommand(unit(), BaseFrameBill);
    ASSERT_EQ(bas.result, BillExport::Written) << bas.error.toStdString();
    // Each picture of each record that lists them: the longitudinal members'.
    QStringList expected;
    for (const BasamentoInfo &b : unit().m_basamento)
        for (const QString &name : b.testo5.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            expected << QStringLiteral("File %1 not found!").arg(empty + name);
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(bas.missing, expected);
    ASSERT_EQ(m_boxes.texts().size(), 5) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().mid(0, 4), expected);
    EXPECT_TRUE(m_boxes.texts().last().startsWith(QStringLiteral("Export completed in ")));
    EXPECT_TRUE(readWorkbook(bas.path).value(QStringLiteral("pictures")).toArray().isEmpty());

    // Without the grid template the export stops before it writes anything.
    ASSERT_TRUE(QFile::remove(bas.path));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), empty);
    m_boxes.clear();
    const BillExport none = ExportProductionBillsCommand(unit(), BaseFrameBill);
    EXPECT_EQ(none.result, BillExport::Failed);
    EXPECT_EQ(boxes(), QStringLiteral("Unable to find pannelli.json. Operation aborted"));
    EXPECT_FALSE(QFile::exists(bas.path));
}

} // namespace

namespace {

// The supply and extract template (Brenvik M, row 20) as a user makes and
// prices it: the plate exchanger's sheets and the two balancing plenums'.
class ProductionBillsTemplateTest : public qv::test::TemplateUnitTest {
protected:
    static void linkFolders(qv::test::Installation &inst)
    {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        for (const char *folder : {"EXCEL", "rpt", "bmp"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    }
    void settings()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        const QString out = m_inst->root() + QStringLiteral("/EXCELOUT");
        ASSERT_TRUE(QDir().mkpath(out));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), out);
    }
};

// An outdoor unit under a sheet roof (construction 1), made as a user makes
// it: "Start...", Brenvik M at 6,000 m3/h, the construction chosen in the
// wizard, "Apri template" with the supply template; every section
// calculated, F3. Its
// roof bill: three sheets a page of 18 rows, "Sez. <module>"
// and the sheet's cover number, the sizes, the weight on the last page.
TEST_F(ProductionBillsTemplateTest, AnOutdoorUnitsRoofBillListsItsSheetsByModule)
{
    start([](qv::test::Installation &inst) { linkFolders(inst); });
    frame->resize(1400, 900);
    frame->show();
    qv::test::whenModal<CDlgSelectTemplate>([](CDlgSelectTemplate *d) {
        for (QTreeWidgetItem *item : d->tree()->findItems(QStringLiteral("Brenvik M mandata"), Qt::MatchExactly | Qt::MatchRecursive))
            d->tree()->setCurrentItem(item);
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
    qv::test::answerSizeWizard(
        qv::test::WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(2).beforeOk(
            [](CSelAHUDlgSheet *w) {
                qv::test::chooseData(w->page1()->controlAs<QComboBox>(1022), 1);
                w->templateButton()->click();
            }));
    command(33870);
    QCoreApplication::processEvents();
    ASSERT_EQ(unit().Costruzione, 1);
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    QString said;
    frame->runPriceSheet = [&said](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        said = sheet.page()->priceLabel()->text();
        return sheet.result();
    };
    command(32778);
    // The roof sheet and its fixings price the cover; the casing and its
    // roof sheets are computed.
    EXPECT_TRUE(unit().HasPrice()) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Copertura senza prezzo"))) << said.toStdString();
    settings();
    COffer &u = unit();
    ASSERT_FALSE(u.m_copertura.isEmpty());
    m_boxes.clear();
    const BillExport cop = ExportProductionBillsCommand(u, RoofBill);
    ASSERT_EQ(cop.result, BillExport::Written) << cop.error.toStdString();
    EXPECT_EQ(QFileInfo(cop.path).fileName(),
              u.MakeFileNameSafe(QStringLiteral("COPUser-%1.xlsx").arg(u.RIFERIMENTO)));
    const QJsonObject wb = readWorkbookFile(cop.path);
    EXPECT_EQ(wb.value(QStringLiteral("title")).toString(), QStringLiteral("Copertura"));
    const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
    // Each element of each roof sheet in its row, by hand from the unit's list.
    int e = 0, last = 0;
    double weight = 0;
    for (const CoperturaInfo &c : u.m_copertura) {
        for (const profModulo &ref : c.profili) {
            const int page = 18 * (e / 3), row = page + 15 + e % 3;
            last = page;
            if (e % 3 == 0)
                EXPECT_EQ(cellText(cells, QStringLiteral("A%1").arg(page + 1)), QStringLiteral("DISTINTA LAMIERE COPERTURA")) << e;
            EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(row)).toInt(), std::max<int>(1, u.NMACCHINE) * ref.pezzi) << e;
            EXPECT_EQ(cellText(cells, QStringLiteral("D%1").arg(row)), QStringLiteral("Sez. %1").arg(ref.modulo)) << e;
            EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("H%1").arg(row)).toDouble(), std::round(c.valore * 10) / 10) << e;
            EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("I%1").arg(row)).toDouble(), std::round(c.valoriA[0] * 10) / 10) << e;
            const int number = u.m_moduli.at(ref.modulo - 1).coperture.at(ref.valore).interi[1];
            EXPECT_EQ(cellText(cells, QStringLiteral("G%1").arg(row)), number > 0 ? QStringLiteral("ID%1").arg(number) : QString()) << e;
            weight += c.valore / 1000 * c.valoriA[0] / 1000 * ref.pezzi * u.GetLamieraWeightFactor(c.valore32, c.valore8);
            ++e;
        }
    }
    ASSERT_GT(e, 0);
    EXPECT_GT(weight, 0.0);
    EXPECT_EQ(cellText(cells, QStringLiteral("A%1").arg(last + 18)),
              QString::asprintf("%s %.0f/10 kg %.2f", qPrintable(InterfaceLanguage().GetText(136020)), u.m_copertura.first().valore8 * 10, weight));
    EXPECT_EQ(cellText(cells, QStringLiteral("H4")), InterfaceLanguage().GetText(136000 + u.m_copertura.first().valore32));
}

TEST_F(ProductionBillsTemplateTest, TheSheetsOfAConstructedUnitFillAPageByMaterialAndThickness)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                                         [](qv::test::Installation &inst) {
                                             for (const char *folder : {"EXCEL", "rpt", "bmp"})
                                                 ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                                                         inst.root() + QLatin1Char('/') + QLatin1String(folder)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    const QString out = m_inst->root() + QStringLiteral("/EXCELOUT");
    ASSERT_TRUE(QDir().mkpath(out));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), out);
    m_boxes.clear();
    const BillExport lam = ExportProductionBillsCommand(unit(), SheetMetalBill);
    ASSERT_EQ(lam.result, BillExport::Written) << lam.error.toStdString();
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Export completed in ") + QDir::toNativeSeparators(lam.path)});
    QList<SheetPart> parts = UnitSheetParts(unit());
    // The plate's filter guide, tray and closing sheet, each plenum's
    // equalising sheet and cross members.
    ASSERT_EQ(parts.size(), 7);
    const QJsonObject wb = readWorkbookFile(lam.path);
    expectSheetBill(wb, parts, unit().RIFERIMENTO);
    // The 0.6 mm tray alone on page 1, the 1 mm sheets on pages 2 to 4; each
    // thickness's weight at row 17 of its last page.
    std::stable_sort(parts.begin(), parts.end(), [](const SheetPart &a, const SheetPart &b) {
        return a.material != b.material ? a.material < b.material : a.thickness < b.thickness;
    });
    ASSERT_EQ(parts.first().code, QStringLiteral("RECBACINELLA"));
    ASSERT_EQ(parts.first().thickness, 0.6);
    const QList<int> rows = sheetRows(parts);
    EXPECT_EQ(rows, (QList<int>{15, 32, 33, 49, 50, 66, 67}));
    double thin = 0, thick = 0;
    for (const SheetPart &p : parts)
        (p.thickness < 1 ? thin : thick) += p.weight;
    EXPECT_GT(thin, 0.0);
    const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
    EXPECT_EQ(cellText(cells, QStringLiteral("A17")), QString::asprintf("Totale 6/10 kg %.2f", thin));
    EXPECT_EQ(cellText(cells, QStringLiteral("A68")), QString::asprintf("Totale 10/10 kg %.2f", thick));
    EXPECT_FALSE(cells.contains(QStringLiteral("A34")));
    EXPECT_FALSE(cells.contains(QStringLiteral("D16")));
}

} // namespace
