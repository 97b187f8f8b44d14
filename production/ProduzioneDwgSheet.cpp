// The detail of one sheet-metal part in the production drawing: the part a
// selection code of the sheet-metal pane names, its developed outline with
// the bend deductions, its hole rows and, on a unit panel sheet, the panel's
// machining; a part with a ready-made detail drawing is shown from it.

#include "production/ProduzioneDwgBase.h"
#include "production/SheetExport.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <stdexcept>

using qv::cad::CadError;
using qv::cad::Graphics;

namespace {

// The outline's current point and its moves.
struct Pen {
    Graphics &g;
    double x = 0, y = 0;
    void to(double nx, double ny)
    {
        g.AddLine(x, y, 0.0, nx, ny, 0.0);
        x = nx;
        y = ny;
    }
    void px(double l) { to(x + l, y); }
    void mx(double l) { to(x - l, y); }
    void py(double l) { to(x, y + l); }
    void my(double l) { to(x, y - l); }
};

} // namespace

void CProduzioneDwgBase::AddRectangleLines(Graphics &g, double x1, double y1, double x2, double y2)
{
    g.AddLine(x1, y1, 0.0, x2, y1, 0.0);
    g.AddLine(x2, y1, 0.0, x2, y2, 0.0);
    g.AddLine(x2, y2, 0.0, x1, y2, 0.0);
    g.AddLine(x1, y2, 0.0, x1, y1, 0.0);
}

double CProduzioneDwgBase::SheetBendDeduction(const CQuotaLamiera &part, CBaseSect *section) const
{
    if (!m_offer)
        return 0.0;
    const int material = part.formulaMateriale.trimmed().isEmpty()
                             ? int(part.valore11)
                             : int(m_offer->EvaluateFormula(part.formulaMateriale, section));
    const int resolved = material == -1 ? int(part.valore11) : material;
    return m_offer->GetLamieraValue3(part.valore12, resolved);
}

int CProduzioneDwgBase::PickSheetPart(quint32 code, CQuotaLamiera &part, CBaseSect *&section)
{
    section = nullptr;
    if (!m_offer)
        return 0;
    COffer &u = *m_offer;
    const quint32 hi = code >> 16;
    quint32 i = code & 0xffffu;
    if (i >= 50000)
        i -= 50000;
    if (i < 9000) {
        CBaseSect *s = u.GetSezione(int(hi));
        if (!s || int(i) >= s->m_aLamiere.size())
            return 0;
        s->SetCurrentPart(int(i));
        section = s;
        part = s->m_aLamiere.at(int(i));
        return 1;
    }
    if (i < 10000)
        return 0;
    if (i < 20000) {
        const int sheet = int(i) - 10000;
        const int h = hi >= 10000 ? int(hi) - 10000 : int(hi);
        const int c = h >= 500 ? h - 500 : h;
        if (sheet >= u.m_lamiere.size())
            return -1;
        u.m_lamieraCorrente = qint16(sheet);
        u.m_pannelloListaCorrente = qint16(c);
        part = u.m_lamiere.at(sheet);
        return 1;
    }
    // A sheet of the unit's list named by the high half: beyond the list
    // nothing is drawn (the message says so).
    if (int(hi) >= u.m_lamiere.size())
        return -1;
    u.m_lamieraCorrente = qint16(hi);
    part = u.m_lamiere.at(int(hi));
    return 1;
}

void CProduzioneDwgBase::DrawSheetOutline(const CQuotaLamiera &part, double B, Graphics &g)
{
    const auto D = [&part](int n) {
        if (n >= part.valori.size())
            throw std::invalid_argument("the sheet part has fewer than 20 values");
        return part.valori.at(n);
    };
    Pen p{g};
    // An edge drawn from the part's script, else false.
    const auto ep = [&](int edge) { return DrawEdgeScript(part.testi, edge, &g, p.x, p.y, false); };
    const auto ep2 = [&](int a, int b) { return ep(a) || ep(b); };
    const double e = D(19) > 0 ? D(19) - B : 0.0;
    if (D(2) > 0 && !ep2(10, 12)) p.px(D(2) - B);                 // 1
    if (D(3) > 0) p.px(D(3) - B);                                  // 2
    ep(15);                                                        // 3
    if (D(15) > 0) p.py(D(15));                                    // 4
    ep(10);                                                        // 5
    if (D(10) > 0) p.px(D(10));                                    // 6
    if (D(6) > 0 && !ep2(15, 17)) p.py(D(6) - B);                 // 7
    if (D(7) > 0) p.py(D(7) - B);                                  // 8
    if (D(0) > 0) p.px(D(0) - D(10) - D(11));                      // 9
    if (D(6) > 0 && !ep2(15, 17)) p.my(D(6) - B);                 // 10
    if (D(7) > 0) p.my(D(7) - B);                                  // 11
    ep(11);                                                        // 12
    if (D(11) > 0) p.px(D(11));                                    // 13
    ep(17);                                                        // 14
    if (D(17) > 0) p.my(D(17));                                    // 15
    if (D(4) > 0 && !ep2(11, 13)) p.px(D(4) - B);                 // 16
    if (D(5) > 0) p.px(D(5) - B);                                  // 17
    if (D(1) > 0) p.my(D(1) - D(17) - D(18));                      // 18
    if (D(5) > 0) p.mx(D(5) - B);                                  // 19
    if (D(4) > 0 && !ep2(11, 13)) p.mx(D(4) - B);                 // 20
    ep(18);                                                        // 21
    if (D(18) > 0) p.my(D(18));                                    // 22
    ep(13);                                                        // 23
    if (D(13) > 0) p.mx(D(13));                                    // 24
    if (D(8) > 0 && !ep2(16, 18)) p.my(D(8) - B);                 // 25
    if (D(9) > 0) p.my(D(9) - B + e);                              // 26
    if (D(0) > 0) p.mx(D(0) - D(12) - D(13));                      // 27
    if (D(9) > 0) p.py(D(9) - B + e);                              // 28
    if (D(8) > 0 && !ep2(16, 18)) p.py(D(8) - B);                 // 29
    ep(12);                                                        // 30
    if (D(12) > 0) p.mx(D(12));                                    // 31
    ep(16);                                                        // 32
    if (D(16) > 0) p.py(D(16));                                    // 33
    if (D(3) > 0) p.mx(D(3) - B);                                  // 34
    if (D(2) > 0 && !ep2(10, 12)) p.mx(D(2) - B);                 // 35
    if (D(1) > 0) p.py(D(1) - D(16) - D(15));                      // 36
}

bool CProduzioneDwgBase::DrawSheetHoles(CBaseSect *section, const CQuotaLamiera &part, quint32 code, Graphics &g)
{
    if (!m_offer)
        return false;
    COffer &u = *m_offer;
    const double B = SheetBendDeduction(part, section);
    QSqlDatabase db = qv::sectMachinesDb();
    QList<QSqlRecord> rows;
    bool failed = false;
    const auto load = [&](const QString &partCode) {
        rows.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!db.isOpen()
            || !q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [FORI PER LAMIERE] WHERE CODICELAM = ?")))) {
            failed = true;
            return;
        }
        q.addBindValue(partCode);
        if (!q.exec()) {
            failed = true;
            return;
        }
        while (q.next())
            rows.append(q.record());
    };
    load(part.nome);
    if (!failed && rows.isEmpty() && part.nome.contains(QStringLiteral("PANN-"))) {
        const QString side = part.nome.contains(QStringLiteral("_E")) ? QStringLiteral("E") : QStringLiteral("I");
        load(((code >> 16) >= 10000 ? QStringLiteral("PANN-PP") : QStringLiteral("PANN-")) + side);
    }
    if (failed) {
        showMessage(UserText(3495002, QStringLiteral("Impossibile leggere i fori della lamiera %1")).arg(part.nome));
        return false;
    }
    const auto text = [](const QSqlRecord &r, int column) {
        return column <= r.count() && !r.isNull(column - 1) ? r.value(column - 1).toString() : QString();
    };
    const auto number = [](const QSqlRecord &r, int column) {
        return column <= r.count() && !r.isNull(column - 1) ? qint16(r.value(column - 1).toInt()) : qint16(0);
    };
    const auto eval = [&u, section](const QString &f) {
        return f.trimmed().isEmpty() ? 0.0 : u.EvaluateFormula(f, section);
    };
    for (const QSqlRecord &r : std::as_const(rows)) {
        const QString condition = text(r, 13);
        if (!condition.trimmed().isEmpty() && eval(condition) == 0)
            continue;
        const double x0 = eval(text(r, 3)), y0 = eval(text(r, 4));
        const double pitch = eval(text(r, 5));
        const double d = eval(text(r, 6));
        const qint16 direction = number(r, 7);
        double n = eval(text(r, 8));
        if (n < 1)
            n = 1;
        const qint16 shape = number(r, 11);
        const double second = eval(text(r, 12));
        const COffer::PosizioneForo P = u.CalcPosizioneForo(x0, y0, number(r, 14), number(r, 15), B, part);
        double count = n, step = 0;
        bool alongX = direction == 0;
        if (pitch != 0) {
            const double x1 = eval(text(r, 9)), y1 = eval(text(r, 10));
            const COffer::PosizioneForo Q =
                u.CalcPosizioneForo(x1, y1, x1 <= 0 ? 1 : 0, y1 <= 0 ? 1 : 0, B, part);
            double L = direction == 0 ? Q.x - P.x : Q.y - P.y;
            if (pitch > 0) {
                step = pitch;
                if (direction == 10) {
                    count = std::trunc(part.Valore(0) * 0.5 / pitch);
                    alongX = true;
                } else {
                    count = std::trunc(L / pitch + 0.000000001) + 1;
                }
            } else {
                if (direction != 0)
                    L = std::fabs(L);
                const double k = std::max(1.0, 1.0 - std::trunc(L / pitch));
                count = k + 1;
                step = L / k;
            }
        }
        const auto hole = [&](double cx, double cy) {
            if (shape == 1) {
                g.AddCircle(cx, cy, cx + d / 2, cy);
                if (second > 0)
                    g.AddCircle(cx, cy, cx + second / 2, cy);
            } else if (shape == 2) {
                AddRectangleLines(g, cx - d / 2, cy - second / 2, cx + d / 2, cy + second / 2);
            }
        };
        for (int j = 0; j < count && j < 100000; ++j) {
            const double cx = alongX ? P.x + j * step : P.x;
            const double cy = alongX ? P.y : P.y + j * step;
            hole(cx, cy);
            if (direction == 10)
                hole(P.x - j * step, P.y);
        }
    }
    return true;
}

void CProduzioneDwgBase::DrawPanelSheetMachining(const CQuotaLamiera &part, double B, Graphics &g)
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    const int c = u.m_pannelloListaCorrente;
    if (c < 0 || c >= u.m_elencoPannelliArray.size())
        return;
    const PannelliDim &panel = u.m_elencoPannelliArray.at(c);
    const auto D = [&part](int n) { return part.Valore(n); };
    const double e = (D(2) > 0 ? B : 0) + (D(3) > 0 ? B : 0);
    const double P0 = panel.luceX, P8 = panel.luceY, P16 = panel.x, P24 = panel.y;
    const double H = part.dim1, W = part.dim2;
    for (const lavPann &m : panel.lavorazioni) {
        if (m.tipo == 1) {
            const int r = m.v7 / 2;
            const double cx = m.d3 + D(2) + D(3) - e - (P0 - P16) / 2;
            const double cy = (P8 - P24) / 2 + m.d4 - P8;
            g.AddCircle(cx, cy, cx, cy + r);
        } else if (m.tipo == 2) {
            const double s = u.GetVariableValue(QStringLiteral("RITIROTOTPANN")) * 0.5;
            const double f = (D(6) > 0 ? D(6) - s : 0.0) + (D(7) > 0 ? D(7) - s : 0.0);
            if (P0 >= P8) {
                const double x1 = (H - P0) / 2 + m.d3, y1 = m.d4 - W + (W - P8) / 2 + f;
                AddRectangleLines(g, x1, y1, x1 + m.v6, y1 + m.v7);
            } else {
                const double x1 = (W - P0) / 2 + m.d4, y1 = -m.d3 - (H - P8) / 2 + f;
                AddRectangleLines(g, x1, y1, x1 + m.v7, y1 - m.v6);
            }
        }
    }
}

bool CProduzioneDwgBase::DrawReadyMadeSheetDetail(const CQuotaLamiera &part)
{
    const QString folder = drawingsFolder() + QStringLiteral("EXTRADWG/");
    const QString file = findInFolder(folder, part.testo29);
    if (file.isEmpty()) {
        showMessage(UserText(3495003, QStringLiteral("Impossibile leggere il disegno %1"))
                        .arg(QDir::toNativeSeparators(folder + part.testo29)));
        return false;
    }
    try {
        auto drawing = std::make_shared<qv::cad::Drawing>();
        qv::cad::readDxf(*drawing, file);
        const QString block = part.testi39[0];
        if (!block.isEmpty()) {
            const qv::cad::BlockPtr def = drawing->blocks().Item(block);
            if (!def)
                return false;
            Graphics &g = drawing->graphics();
            g.Clear();
            for (const qv::cad::GraphicPtr &member : def->graphics().list())
                g.Append(member->Duplicate());
        }
        m_sheetDetailDrawing = drawing;
        drawing->SaveAs(QDir(savedDrawingsFolder()).filePath(QStringLiteral("result.dxf")));
    } catch (const CadError &e) {
        showMessage(e.text());
        return false;
    }
    return true;
}

bool CProduzioneDwgBase::DrawSheetDetail(quint32 code, bool keepView)
{
    CadEngine &E = engine();
    if (!E.drawing || !m_offer) {
        showMessage(UserText(3495004, QStringLiteral("Unable to draw metal sheet. CAD Engine is not running")));
        return false;
    }
    Graphics &g = E.drawing->graphics();
    g.Clear();
    m_sheetDetailDrawing.reset();
    CQuotaLamiera part;
    CBaseSect *section = nullptr;
    const int found = PickSheetPart(code, part, section);
    if (found == -1 || (found == 1 && part.valori.size() < 20)) {
        showMessage(UserText(3495005, QStringLiteral("Unable to find detail for the selected metal sheet")));
        return false;
    }
    if (found == 0 || part.valori.isEmpty())
        return false;
    const double B = SheetBendDeduction(part, section);
    // A ready-made detail is a drawing file; a formula in its place is none.
    if (qv::production::IsDrawingFileName(part.testo29))
        return DrawReadyMadeSheetDetail(part);
    DrawSheetOutline(part, B, g);
    m_zoomFactor = 1.0;
    DrawSheetHoles(section, part, code, g);
    const quint32 i = (code & 0xffffu) >= 50000 ? (code & 0xffffu) - 50000 : (code & 0xffffu);
    if (i >= 10000 && i < 20000)
        DrawPanelSheetMachining(part, B, g);
    if (!keepView && E.cadView)
        E.cadView->ZoomToExtents();
    return true;
}
