// The production bills of priced sample units, written as the sheet-metal
// pane's bills command writes them (panels, profiles, base frame, roof,
// sheet metal) and read back with openpyxl: the gymnasium unit 2026-3, the
// Pradel 2026-46 (its plenum bills two sheets with their pictures) and the
// Korvin 2026-47.

#include "OfferRoundTripFixture.h"

#include "bills/ProductionBills.h"
#include "bills/ui/ReportDemoView.h"
#include "core/Language.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

namespace {

using namespace qv::bills;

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
        const QString out = qEnvironmentVariable("QV_TEST_OUTPUT");
        return out.isEmpty() ? m_inst->root() + QStringLiteral("/EXCELOUT") : out;
    }
    // A workbook as openpyxl reads it: the first sheet's cells by address,
    // its pictures' anchors (cell and offsets in EMU) and sizes.
    QJsonObject readWorkbook(const QString &file)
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
    QString expectedName(const char *prefix)
    {
        return unit().MakeFileNameSafe(QStringLiteral("%1User-%2.xlsx").arg(QLatin1String(prefix), unit().RIFERIMENTO));
    }
};

TEST_F(ProductionBillsAppTest, Probe)
{
    {
        const int id = qEnvironmentVariableIntValue("PROBE_ID");
        pricedOffer(id);
        ASSERT_FALSE(HasFatalFailure());
        for (const BasamentoInfo &b : unit().m_basamento)
            std::cerr << "bas " << b.larghezzaTelaio << " [" << b.testo5.toStdString() << "] " << b.posLamierato << "\n";
        for (const infoPannelliSezione &m : unit().m_moduli)
            for (const infoBasamento &b : m.basamenti)
                std::cerr << "mod bas " << b.larghezzaTelaio << " [" << b.testo5.toStdString() << "] " << b.posLamierato << "\n";
        for (const CQuotaLamiera &q : unit().m_lamiere)
            std::cerr << "lam " << q.nome.toStdString() << " [" << q.testi39[4].toStdString() << "]\n";
        for (int kind = 1; kind <= 6; ++kind) {
            m_boxes.clear();
            const BillExport out = ExportProductionBillsCommand(unit(), kind);
            std::cerr << id << " kind " << kind << " result " << out.result << " " << out.path.toStdString() << " "
                      << out.error.toStdString() << " | " << boxes().toStdString() << "\n";
            if (out.result == BillExport::Written)
                std::cerr << QJsonDocument(readWorkbook(out.path)).toJson(QJsonDocument::Compact).left(3000).toStdString() << "\n";
        }
    }
}

} // namespace
