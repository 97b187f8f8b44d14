// The humidifiers' production side: the variables the bills of materials ask
// for, the items a humidifier adds to its module's executive drawing, and the
// flat patterns of its own sheet-metal parts (tray guide 8, tray side 9 and
// the separator frames 10 and 12).

#include "sections/humidifiers/Umidificatore.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/CadGraphics.h"
#include "sections/framework/SectPanelUnit.h"
#include "sections/framework/SectUnit.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

// One separator kind's panel limits and its number of frames.
struct SeparatorSheetKind {
    // k enters the sheet formulas: 2 for the 1600 x 1500 kinds, 3 for the 1400 x 1250 ones.
    int maxW = 0, maxH = 0, k = 0;
    int material = 0; // sheet material of fins and frame (1 galvanised, 3 stainless), 0 none
};

SeparatorSheetKind separatorSheetKind(int type, int value)
{
    SeparatorSheetKind s;
    const bool pack = type == 18, steam = type == 17;
    if ((pack && (value == 918 || value == 919 || value == 920)) || (steam && (value == 921 || value == 922 || value == 923)))
        s = {1600, 1500, 2, 0};
    else if ((pack && (value == 604 || value == 186)) || (steam && (value == 214 || value == 216)))
        s = {1400, 1250, 3, 0};
    // The material is set after the limits because the assignments above replace the whole record
    // and reset it to 0. Values 919 and 923 get limits but no material, and so no sheet.
    if ((pack && (value == 918 || value == 604)) || (steam && (value == 921 || value == 214)))
        s.material = 1;
    else if ((pack && (value == 920 || value == 186)) || (steam && (value == 922 || value == 216)))
        s.material = 3;
    return s;
}

} // namespace

// ---- production variables ----------------------------------------------------------

double CUmidificatore::SeparatorSheet(bool fins)
{
    // The panel split is stored in the members even when the method then returns 0. It starts from
    // the unit's maximum coil size, not from the widened passage that CalcPannelliSeparatore uses.
    NumPannelliSepX = NumPannelliSepY = LarPannelloSep = AltPannelloSep = 0;
    const SeparatorSheetKind kind = separatorSheetKind(m_nTipo, SeparatorValue());
    const QPair<int, int> passage = m_pOffer ? m_pOffer->GetMaxCoilSize() : QPair<int, int>(0, 0);
    SplitPanels(passage.first, kind.maxW, NumPannelliSepX, LarPannelloSep);
    SplitPanels(passage.second, kind.maxH, NumPannelliSepY, AltPannelloSep);
    // A separator whose fins and frame have no sheet material weighs nothing
    // here (rather than dividing by a weight factor of 0).
    if (kind.material == 0 || !m_pOffer)
        return 0.0;
    // This figure is the divisor of both results, so zero, negative and non-finite values end
    // here.
    const double q = m_pOffer->GetInfoLamiera(kind.material, 1.0, 1).toDouble();
    if (!(q > 0.0) || !std::isfinite(q))
        return 0.0;
    const double sx = LarPannelloSep, sy = AltPannelloSep;
    const double k = kind.k;
    if (fins) {
        // One fin per 26 mm of panel width plus one: a 1000 mm panel has 39. With height 1200 the
        // factor f is 6.5, and with k = 3 A comes to about 117.9 before the division by q.
        const double c = 1 + int(sx / 26.0);
        const double f = sy > 1000 ? 6.5 : 5.0;
        const double A = (k * 50.0 + 52.0) / 1000.0 * 0.01 * f * (sy * c / 10.0) * 1.37 * 1.4;
        return A / q * 1000.0;
    }
    // With k = 3 the strip is 245 wide, and a 1000 mm panel gives B of about 9.40; the factor 2
    // counts two strips.
    const double e = (k < 4 ? 140.0 : 180.0) + 35.0 * k;
    const double B = (e / 1000.0 * 0.01 * 10.0 * sx / 10.0) * 2.0 * 1.37 * 1.4;
    return B / q * 1000.0;
}

double CUmidificatore::GetParametro(const QString &name)
{
    // Names are compared in capitals, so callers may use any case; a name not handled here goes on
    // to the base class.
    const QString key = name.toUpper();
    const double w99 = m_pOffer ? double(m_pOffer->GetBaseSect(99)) : 0.0;
    // One piece up to 4000 mm, two beyond: a width of 4002 still gives 1, 4003 gives 2.
    // DrawCadDetails divides the guide's length by this count, so the quantity and the drawn part
    // agree.
    if (key == QLatin1String("QTAGUIDEVASCA") || key == QLatin1String("QTAESTRUSOGUIDE"))
        return w99 - 2 > 4000 ? 2.0 : 1.0;
    if (key == QLatin1String("NFORIVASCA"))
        return GetNumForiVasca();
    // The developed width depends on PIEGA, asked through this same virtual method. With a PIEGA
    // of 30 the test is width + 11 > 4000, so 3989 gives one piece and 3990 two.
    if (key == QLatin1String("QTAPZBACINELLA"))
        return w99 - 5 - 2.0 * GetParametro(QStringLiteral("PIEGA")) + 76 > 4000 ? 2.0 : 1.0;
    if (key == QLatin1String("MOLT"))
        return m_pOffer && m_pOffer->IDMacchina > 8 ? 0.9 : 0.8;
    // At most 650 mm of the section's length counts, and the product of millimetres is turned into
    // square metres: length 900 and width 2000 give 1.3.
    if (key == QLatin1String("MQPEDONABILE"))
        return std::min(double(GetLunghezza()), 650.0) * (m_pOffer ? m_pOffer->GetBaseAt(99) : 0.0) / 1000000.0;
    if (key == QLatin1String("ALETTESEPROSSO"))
        return SeparatorSheet(true);
    if (key == QLatin1String("TELAIOSEPROSSO"))
        return SeparatorSheet(false);
    return CBaseSectGrid::GetParametro(name);
}

// ---- executive drawing -------------------------------------------------------------

void CUmidificatore::CalcFlangeConn(infoPannelliSezione &module)
{
    // The humidifier's own items are added only while pezzo is below 1; the base call at the end
    // runs for every piece.
    if (module.pezzo < 1) {
        if (HasBacinellaCad())
            DrawBacinelle(module, 0.0, nullptr);
        const double t = GetSpessoreSep();
        // The position is measured from the module's length so far plus the kind's own offset, so
        // it must be taken before the base call below receives the module.
        const double x = module.lunghezza + GetPosSeparatore();
        // The separator's cut in the module's walls and panels.
        if (t > 0.0)
            CalcPieghe(module, x, t, 0);
        // The door of the section on its wall, while the unit draws door panels.
        qv::PanelUnitAccess *pan = qv::panelAccess(Unit());
        // Without panel access the door is drawn; only a switch that is present and off suppresses
        // it.
        if (!pan || pan->GetDoorPanelSwitch())
            CalcDoorPanel(module, 0, -2, 1, 0);
        OnFlangeConnDone(module);
    }
    CBaseSectGrid::CalcFlangeConn(module);
}

// ---- flat patterns -----------------------------------------------------------------

namespace {

using Graphics = qv::CadGraphics;

void seg(Graphics &g, double x1, double y1, double x2, double y2) { g.AddLine(x1, y1, 0.0, x2, y2, 0.0); }

// The tray guide: a strip with its four corners cut at 45 degrees.
void trayGuide(Graphics &g, double L, double t)
{
    // The outline lies on both sides of y = 0 and is 60 - 2t high: with t = 2 it runs from -23 to
    // 33. The corner cuts are 10 by 10 mm.
    seg(g, 0, 0, 0, t - 15);
    seg(g, L, 0, L, t - 15);
    seg(g, 10, t - 25, L - 10, t - 25);
    seg(g, 0, t - 15, 10, t - 25);
    seg(g, L, t - 15, L - 10, t - 25);
    seg(g, 0, 25 - t, 0, 0);
    seg(g, L, 25 - t, L, 0);
    seg(g, 10, 35 - t, L - 10, 35 - t);
    seg(g, 0, 25 - t, 10, 35 - t);
    seg(g, L, 25 - t, L - 10, 35 - t);
}

// The tray side: stepped corners and a bottom edge with triangular notches at a 60 mm pitch.
void traySide(Graphics &g, double L, double h, double t, double w)
{
    seg(g, 5, 0, L - 5, 0);
    seg(g, 5, 0, 5, t - 25);
    seg(g, L - 5, 0, L - 5, t - 25);
    seg(g, 0, t - 25, 0, -h);
    seg(g, 0, t - 25, 5, t - 25);
    seg(g, L, t - 25, L, -h);
    seg(g, L - 5, t - 25, L, t - 25);
    // Number of notches that fit at a pitch of 60, keeping 5 mm plus half a notch free at each
    // end. For L = 1000 and w = 10, 970 / 60 + 1 is 17.17, so 17.
    const int k = int(std::trunc(std::trunc(L - 10 - 2 * w) / 60.0 + 1));
    // With no room for a notch, or no notch width, the bottom edge is a plain line, which keeps
    // the outline closed.
    if (k < 1 || w <= 0) {
        seg(g, 0, -h, L, -h);
        return;
    }
    // Centres the row: in the same example the first notch is at 20 and the last at 980, equally
    // far from both ends.
    const double x1 = (L - (k - 1) * 60.0 - 10) / 2 + 5;
    seg(g, 0, -h, x1 - w, -h);
    for (int i = 0; i < k; ++i) {
        const double x = x1 + i * 60.0;
        seg(g, x - w, -h, x, -h + w);
        seg(g, x, -h + w, x + w, -h);
        // The straight piece between two notches; after the last one the closing line below runs
        // on to the corner instead.
        if (i + 1 < k)
            seg(g, x + w, -h, x + 60 - w, -h);
    }
    seg(g, x1 + (k - 1) * 60.0 + w, -h, L, -h);
}

// A separator frame: a channel whose two flanges carry the blade slots.
struct FrameShape {
    // e is the length of an end tab and Q the start of the far one, r the flange height, c the
    // plain stretch before the first slot, g the end notch. N is where the last tooth's pitch
    // starts. R is the y of the second long side and is negative in both frames.
    double e = 0, R = 0, r = 0, c = 0, g = 0, Q = 0, N = 0;
};

void frame(Graphics &gr, const FrameShape &f, int m)
{
    const double e = f.e, R = f.R, r = f.r, c = f.c, g = f.g, Q = f.Q, N = f.N;
    // End tabs.
    seg(gr, 0, 0, e, 0);
    seg(gr, 0, 0, 0, R);
    seg(gr, 0, R, e, R);
    seg(gr, Q, 0, Q + e, 0);
    seg(gr, Q + e, 0, Q + e, R);
    seg(gr, Q, R, Q + e, R);
    // One flange; `y` maps the upper flange's heights onto the flange drawn.
    const auto flange = [&](const auto &y) {
        // Each pitch of 25 is a 21 mm tooth with 2 mm of slot on either side, so neighbouring
        // teeth leave slots 4 mm wide and 8 deep.
        seg(gr, e, y(r), e, y(0));
        seg(gr, e, y(r), e + c, y(r));
        seg(gr, e + c, y(r), e + c, y(r - 8));
        seg(gr, e + c, y(r - 8), e + c + 2, y(r - 8));
        double x = e + c + 2;
        for (int i = 0; i < m; ++i, x += 25) {
            seg(gr, x, y(r - 8), x + 2, y(r - 8));
            seg(gr, x + 2, y(r - 8), x + 2, y(r));
            seg(gr, x + 2, y(r), x + 23, y(r));
            seg(gr, x + 23, y(r), x + 23, y(r - 8));
            seg(gr, x + 23, y(r - 8), x + 25, y(r - 8));
        }
        // The last pitch is drawn by hand because it ends in the notch g. It joins the loop only
        // if N equals e + c + 2 + 25m, a relation the dimensions set in DrawCadDetails must keep.
        seg(gr, N, y(r - 8), N + 2, y(r - 8));
        seg(gr, N + 2, y(r - 8), N + 2, y(r));
        seg(gr, N + 2, y(r), Q - g, y(r));
        seg(gr, Q - g, y(r), Q - g, y(r - 8));
        seg(gr, Q - g, y(r - 8), Q, y(r - 8));
        seg(gr, Q, y(r - 8), Q, y(0));
    };
    flange([](double v) { return v; });
    // The second flange is the first one mirrored: height 0 falls on R, and r lies beyond it on
    // the outer side.
    flange([R](double v) { return R - v; });
}

} // namespace

// The four parts drawn here also go on to the base class afterwards, except when there is no
// graphics collection or the value record is too short, where the method returns early.
void CUmidificatore::DrawCadDetails(int partCode, qv::CadGraphics *graphics, int flag)
{
    if (partCode == 8 || partCode == 9 || partCode == 10 || partCode == 12) {
        if (!graphics) {
            qWarning("Humidifier part %d: no graphics collection to draw into", partCode);
            return;
        }
        const double thickness = graphics->part.thickness;
        const int material = int(EvalFormula(graphics->part.formula));
        const double t = m_pOffer ? m_pOffer->GetLamieraValue3(thickness, material) : 0.0;
        const double w99 = m_pOffer ? double(m_pOffer->GetBaseSect(99)) : 0.0;
        switch (partCode) {
        case 8: {
            // The lower limit of 1 protects the division in the next line should a kind's own
            // GetParametro answer 0.
            const int n = std::max(1, int(GetParametro(QStringLiteral("QTAGUIDEVASCA"))));
            trayGuide(*graphics, (w99 - 2) / n, t);
            break;
        }
        case 9: {
            const QList<double> &values = graphics->part.accessoryValues;
            // Index 8 is read below, so nine numbers are the least the record may have.
            if (values.size() < 9) {
                qWarning("Humidifier tray side: the accessory's value record has %d numbers, 9 needed",
                         int(values.size()));
                return;
            }
            const double h = GetParametro(QStringLiteral("HLAM"));
            const double L = GetParametro(QStringLiteral("LENBAC")) - 30;
            // The notch width shrinks with the sheet: a stored value of 9 and t = 2 give 10. At 0
            // or below traySide draws a plain edge.
            traySide(*graphics, L, h, t, values.at(8) + 5 - 2 * t);
            break;
        }
        case 10: {
            // Thickness 1.5 has its own set of dimensions; of the others, only 2 changes c.
            const bool t15 = t == 1.5;
            FrameShape f;
            f.e = t15 ? 33.5 : 33;
            f.r = t15 ? 20.5 : 20;
            f.c = t15 ? 37.5 : (t == 2 ? 37 : 35);
            f.g = t15 ? 5.5 : 5;
            f.R = 2 * t - 50;
            // Two elements are taken off because the plain start and the last pitch are drawn
            // outside the loop; the limit of 0 covers counts below 2.
            const int m = std::max(0, GetNElemCV() - 2);
            // For 10 elements and t = 2, m is 8, Q = 33 + 200 + 37 + 5 + 25 = 300 and N = 272,
            // which is also e + c + 2 + 25m.
            f.Q = f.e + 25.0 * m + f.c + f.g + 25;
            f.N = f.Q - f.g - 23;
            frame(*graphics, f, m);
            break;
        }
        case 12: {
            const bool t15 = t == 1.5;
            FrameShape f;
            f.e = t15 ? 28.5 : 28;
            f.R = 2 * t - 130;
            f.r = (t15 ? 50.5 : 50) - 2 * t;
            f.c = t + (t15 ? 36 : 35);
            f.g = t15 ? 5.5 : 5;
            const int m = std::max(0, GetNElemCV() - 2);
            // Written differently from part 10 but bound by the same relation: with t = 2 and m =
            // 8, Q is 295 and N is 267, equal to 28 + 37 + 2 + 200.
            f.Q = f.e + 25.0 * m + (t15 ? 65 : 63) + 2 * t;
            f.N = f.Q - t - (t15 ? 27 : 26);
            frame(*graphics, f, m);
            break;
        }
        default: break;
        }
    }
    CBaseSectGrid::DrawCadDetails(partCode, graphics, flag);
}
