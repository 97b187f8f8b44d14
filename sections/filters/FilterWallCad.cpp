// The filter wall in the production records: its place in the section, the
// blanking panels beside it, one block per line of cells in the side and
// plan views with their frame lines and execution dimensions, and the label
// with the efficiency class.

#include "sections/filters/Filtri.h"

#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/framework/SectPanelUnit.h"

#include <cmath>
#include <numbers>

namespace {

// These must stay equal to the numbers used in RegisterFilterSections, since m_nTipo is compared
// with them to choose the geometry below.
constexpr int kCellFilter = 10;
constexpr int kAbsoluteFilter = 13;
constexpr int kRollFilter = 14;
// The accessory read for the room a prefilter takes in front of a cell wall: value 804 gives 50,
// any other value 100. GetOffsetParete and DrawWallView both apply this rule and must change
// together.
constexpr int kAccPrefilterFrame = 230;
constexpr int kPrefilterFrameThin = 804;

// -1.0 marks a position as not set, so 0 is a real position. The test is exact and fits only the
// stored marker, not a computed value close to it.
bool given(double v) { return v != -1.0; }

} // namespace

// With m_bFiltroRec set, a height above the offer's total outer base counts as 0 in the drawing.
// Without that flag or without an offer the height passes unchanged.
double CFiltri::GetQuotaRecuperoCad()
{
    const double h = GetQuotaRecupero();
    if (m_bFiltroRec && m_pOffer && h > m_pOffer->GetTotalOuterBase())
        return 0.0;
    return h;
}

bool CFiltri::IsOltreProfilo() { return m_pOffer && GetQuotaProfilo() > m_pOffer->GetProfileOffset(); }

// Works out the shift of the wall along x, which WallLineX adds to the module position. Cell
// filters depend on the section before them and on the length; the other kinds depend only on
// whether cells or a frame exist. GetValoreZero3 is added in every case.
double CFiltri::GetOffsetParete()
{
    const double L = GetLunghezza();
    const double E = m_pOffer ? m_pOffer->GetProfileExtraHeight() : 0.0;
    double offset;
    if (m_nTipo == kCellFilter) {
        CBaseSect *before = m_pOffer ? m_pOffer->FindSezioneBefore(m_nPosizione, 1) : nullptr;
        // With no section before, the prefilter's room is added here. For L = 600 and a prefilter
        // frame other than 804 the offset is 20 - 600 + 100 = -480.
        if (!before) {
            offset = 20.0 - L;
            if (m_bPrefiltro)
                offset += GetValAccessorio(kAccPrefilterFrame) == kPrefilterFrameThin ? 50.0 : 100.0;
        } else if (L > 0 && !before->IsIspezione(1)) {
            // A neighbour without inspection: half the depth of group 0 enters the offset. With E
            // = 0, L = 600 and a depth of 48 it is 50 - 600 + 24 + 8 = -518.
            offset = E + 50.0 - L + m_celle[0].nProfondita / 2.0 + 8.0;
        } else if (L > 0) {
            offset = 20.0 - L;
        } else if (IsRowEnd()) {
            // From here on L is zero or negative, so the position comes from the end of the row or
            // from the profile height, not from the section's length.
            offset = -50.0;
        } else {
            offset = 8.0 - (E + 70.0) - L - (E + 20.0);
        }
    } else {
        const double zero = m_pOffer ? m_pOffer->ReturnZero() : 0.0;
        offset = HasCelleOrTelaio() ? E + zero + 10.0 : -3.0 - zero;
    }
    return offset + GetValoreZero3();
}

// Draws the two blanking panels at position a, one from the low end b and one from the high end c,
// each as a long line along the wall and a short line of length e across it. The argument d is the
// length of a panel, and mirrored turns the short lines towards smaller x.
void CFiltri::PosizionaParete(infoPannelliSezione &module, double a, double b, double c, double d, double e, int view,
                              bool mirrored)
{
    // Each call overwrites this, so the last panel drawn sets it. The cut position is recorded
    // only when it lies more than 50 past the start of the module.
    m_dPosTamponamento = a;
    if (a > module.posX + 50.0)
        m_aPosTagli.append(a);
    // In the plan view the cell branch of DrawWallView passes b and c already lowered by this
    // height. Adding it here puts the short lines back and lengthens the long ones to match.
    const double h = view == 4 ? GetQuotaRecuperoCad() : 0.0;
    const double ext = mirrored ? -e : e;
    double first = d + h, last = d + h;
    // The wall with inspection is shifted, not resized: what the low panel gains the high one
    // loses. With d = 100 and m_dQuota4 = 10 the lengths become 120 and 80.
    if (m_nTipo != kCellFilter && IsIspezione(1) && !HasCelleOrTelaio()) {
        first += 2 * m_dQuota4;
        last -= 2 * m_dQuota4;
    }
    // The 1.5 here and in b - 1.5 undoes the inset that the cell branch of DrawWallView puts into
    // its low and high ends.
    const double top = c + GetQuotaZero2() + 1.5;
    WallLine(module, view, a, b + h, a + ext, b + h);
    WallLine(module, view, a, c + h, a + ext, c + h);
    WallLine(module, view, a, b - 1.5, a, b - 1.5 + first);
    WallLine(module, view, a, top, a, top - last);
}

void CFiltri::WallLine(infoPannelliSezione &module, int view, double x1, double y1, double x2, double y2)
{
    // Starts from a copy of the current record, so attributes not set below carry over from it.
    infoOggettiCad o = module.oggettiCad.corrente;
    o.tipo = 1;
    o.vista = qint16(view);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.posSezione = qint16(m_nPosizione);
    module.oggettiCad.append(o);
}

// Draws the frame as open channels: a line of length w with two legs of length e pointing into the
// wall. The side view gets both channels; the plan view gets the low one for code 0, the high one
// for code 1, and for -1 the one on the unit's inspection side.
void CFiltri::AddFrameLines(infoPannelliSezione &module, double x, double y, double w, double h, double e, int view,
                            int code)
{
    // Reports the position on every call, even when no channel is drawn after it.
    OnCelleCalcolate(x, y, 0);
    const int side = Unit() ? Unit()->GetInspectionSide() : 0;
    const bool sideView = view == 1;
    if (sideView || code == 0 || (code == -1 && side == 0)) {
        const double y0 = y - GetQuotaPassante(0);
        WallLine(module, view, x, y0, x + w, y0);
        WallLine(module, view, x, y0, x, y0 + e);
        WallLine(module, view, x + w, y0, x + w, y0 + e);
    }
    if (sideView || code == 1 || (code == -1 && side == 1)) {
        const double y1 = y + h;
        WallLine(module, view, x, y1, x + w, y1);
        WallLine(module, view, x, y1, x, y1 - e);
        WallLine(module, view, x + w, y1, x + w, y1 - e);
    }
}

// Swaps the two sizes around the "X" so that the name fits a cell turned by a quarter.
// "ABC610X305Z" splits into "ABC", "610" and "305Z" with rest "Z", and gives "ABC305x610Z". The
// sizes are expected to have three digits, and the joining letter comes out in lower case.
QString CFiltri::TurnedBlockName(const QString &name)
{
    const qsizetype at = name.indexOf(QLatin1Char('X'));
    QString before, digits, after, rest;
    if (at < 0) {
        // As if the "X" stood before the first character: both numbers
        // are read from the start of the name.
        digits = name;
        after = name;
        rest = name.mid(3);
    } else {
        // The clamp keeps the start inside the name when fewer than three characters stand before
        // the "X".
        const qsizetype start = std::max<qsizetype>(0, at - 3);
        before = name.left(start);
        digits = name.mid(start, at - start);
        after = name.mid(at + 1);
        rest = name.mid(at + 4);
    }
    const auto number = [](const QString &text) {
        qsizetype n = 0;
        while (n < text.size() && text.at(n).isDigit())
            ++n;
        // Reading stops at the first character that is not a digit. No digits at all give 0, and
        // leading zeros are lost.
        return text.left(n).toInt();
    };
    return QStringLiteral("%1%2x%3%4").arg(before).arg(number(after)).arg(number(digits)).arg(rest);
}

// Gives the x of the block for group g. The running position s and the turned sizes matter only
// for a flat wall with m_bFiltroRec set; elsewhere x follows from depth, length and offset. v must
// be filled completely first, including Lq and K.
double CFiltri::WallLineX(int g, bool turned, double s, const WallView &v)
{
    const infoCelleFiltro &c = m_celle[g];
    const double O = v.O, L = GetLunghezza(), Mx = v.Mx;
    const double C = c.nProfondita, F = v.inspection ? 0.0 : c.nProfTelaio;
    double G = v.side ? c.nAltTelaio : c.nBaseTelaio;
    double H = v.side ? c.nAltezza : c.nBase;
    if (turned) {
        G = c.nAltTelaio;
        H = v.side ? c.nBase : c.nAltezza;
    }
    double X;
    // This catalogue type is measured back from the far end of the section, so neither
    // GetOffsetParete nor m_bFiltroRec plays a part.
    if (m_nTipoCatalogo == 5) {
        X = O + Mx + L - C - GetComplemento(O, C);
    } else {
        X = GetOffsetParete() + F + Mx;
        if (!m_bFiltroRec) {
            if (L < 0)
                X -= (m_pOffer ? m_pOffer->GetProfileExtraHeight() : 0) + m_celle[0].nProfondita;
            else if (m_nTipo == kCellFilter)
                X = L + GetOffsetParete() + Mx;
        } else if (v.flat) {
            // Half the difference of frame and cell centres the cell in its frame: 610 and 592 add
            // 9.
            X = (G - H) / 2 + s - v.Z2 + v.K - (v.overProfile ? 0.0 : O - v.t);
        } else if (m_nTipo == kCellFilter) {
            X = v.overProfile ? GetSpessoreTelaio() + v.K : v.Lq + Mx + GetOffsetParete() + O;
        }
    }
    if (m_nTipo == kRollFilter && c.nProfTelaio <= 0)
        X += O + v.Lq - 5;
    return X + GetCadOffsetX();
}

// Draws one view: view 1 is the side, where lines are rows, and any other value the plan, where
// they are columns. S0 is the start of the wall that centres it. It fixes the shared values in v,
// draws the blanking panels, then walks the lines with s as the running position.
void CFiltri::DrawWallView(infoPannelliSezione &module, int view, double S0, double available)
{
    WallView v;
    v.side = view == 1;
    v.flat = IsFiltroOrizzontale();
    // A flat wall is drawn in the side view only.
    if (v.flat && !v.side)
        return;
    const int pos = m_nPosizione;
    v.O = m_pOffer ? m_pOffer->GetProfileOffsetValue() : 0.0;
    v.t = m_pOffer ? m_pOffer->GetPanelThickness2x(0) / 2 : 0;
    const double T = GetSpessoreTelaio();
    const double a = m_dQuota4;
    v.inspection = IsIspezione(1) && !HasCelleOrTelaio();
    // The gap added per line. Inspection without cells or frame overrides the cell step with twice
    // m_dQuota4.
    double P = m_nTipo == kCellFilter ? GetNumeroPassi() : 0.0;
    if (v.inspection)
        P = 2 * a;
    // Depth of a line, cut to a whole number: 48 + 1.7 gives 49. With inspection it also spans the
    // prefilter, held two groups further on; the test against 8 keeps that index in range.
    const auto depth = [&](int g) {
        if (!v.inspection)
            return double(int(m_celle[g].nProfondita + P));
        double d = GetProfonditaCella() + P;
        if (m_bPrefiltro && g + 2 < 8)
            d += m_celle[g + 2].nProfondita + 2;
        return double(int(d));
    };
    v.Mx = module.posX;
    const double L = GetLunghezza();
    const double zero = m_pOffer ? m_pOffer->ReturnZero() : 0.0;
    const double Y0 = v.side ? zero + GetQuotaZero3() + (m_bFiltroRec ? v.O : v.t) : v.t + GetQuotaRecupero();
    v.K = GetCadOffsetX() + GetQuotaProfilo() + v.O;
    v.overProfile = IsOltreProfilo();
    // Beyond the profile the block must end before the reference position, so K moves back by the
    // cell depth, a clearance of 2 and two frame thicknesses.
    if (v.overProfile && !v.flat)
        v.K -= m_celle[0].nProfondita + 2 + 2 * T;
    v.Z2 = v.side ? GetQuotaZero2() : 0.0;
    const double FX = GetQuotaFissaX();
    const double F2 = v.side ? GetQuotaFissaY() : GetQuotaFissaZ();
    const double E1 = v.side ? GetAltEsterna1() : -1.0;
    const double E2 = v.side ? GetAltEsterna2() : -1.0;
    double V;
    if (v.side)
        V = module.altezza == 0.0 || m_bFiltroRec ? GetAltezzaUtileFiltri() - (v.flat ? 0.0 : GetQuotaZero3()) : available;
    else
        V = m_pOffer ? m_pOffer->GetBaseSect(pos) : 0.0;
    v.Lq = 0.0;
    // WallLineX reads Lq, so this must precede its first call. With L = 600.5, v.O = 30 and a
    // nonzero GetOmega(2), it is 570 - 30 = 540.
    if (m_nTipo == kAbsoluteFilter || m_nTipo == kRollFilter)
        v.Lq = int(L - v.O) - (GetOmega(2) != 0 ? v.O : 0.0);

    const infoCelleFiltro &c0 = m_celle[0], &c1 = m_celle[1], &c4 = m_celle[4];
    const double F0 = c0.nProfTelaio, C0 = c0.nProfondita, D0 = depth(0);
    // A given fixed x wins over the computed one, both here for the panels and in the loop for the
    // blocks.
    const double Xw = given(FX) ? FX : WallLineX(0, false, S0, v);

    // The blanking panels beside the wall.
    const double wallSize = (v.side ? m_dAltFiltri : m_dBaseFiltri) * 1000.0;
    // Panels are needed when the wall leaves room, or when both outer heights are given, whatever
    // the room. The sizes are scaled by 1000 first: 1.22 against V = 1300 leaves 80.
    if (V - wallSize > 0 || (given(E1) && given(E2))) {
        if (m_nTipo == kCellFilter && !v.flat) {
            const double hr = v.side ? 0.0 : GetQuotaRecuperoCad();
            double at = Xw - P / 2;
            if (m_bPrefiltro)
                at -= GetValAccessorio(kAccPrefilterFrame) == kPrefilterFrameThin ? 50.0 : 100.0;
            const double low = (given(E1) ? E1 + 1.5 : Y0 + 1.5 + v.Z2) - hr;
            const double high = (given(E2) ? E2 : V + Y0) - 1.5 - hr;
            const double d = given(E1) && given(E2) ? F2 - E1 : S0;
            // Both tests may hold, giving panels in front of the wall and behind it; the second
            // position is then the one kept in m_dPosTamponamento.
            if (IsFiltroAlto())
                PosizionaParete(module, at, low, high, d, T, view, true);
            if (IsFiltroObliquo())
                PosizionaParete(module, at + D0, low, high, d, T, view, false);
        } else if (m_nTipo != kCellFilter && !(m_nTipo == kAbsoluteFilter && GetValoreIntZero() == 1)) {
            double XB;
            if (m_nTipo == kAbsoluteFilter) {
                if (GetValoreIntZero() == 2)
                    XB = GetQuota30() - GetQuotaZero() + C0 + Xw;
                else
                    XB = GetCadOffsetX() + L + v.Mx + v.O + zero - (IsFiltroAlto() ? F0 : 0.0) - GetQuotaDwg(F0);
            } else {
                XB = Xw + GetQuota22() + GetQuotaDwg(F0)
                     + (v.inspection ? P / 2 - D0 : IsFiltroAlto() ? -F0 : 0.0);
            }
            const double fa = m_pOffer ? m_pOffer->GetFixedAllowance() : 4.0;
            // The panels stop short of both ends by the fixed allowance: with Y0 = 30, V = 1300
            // and an allowance of 4 they reach from 34 to 1326.
            PosizionaParete(module, XB, Y0 + fa, V + Y0 - fa, given(F2) ? F2 - v.t : S0 + v.Z2, T, view,
                            IsFiltroAlto() || (m_nTipo == kAbsoluteFilter && GetValoreIntZero() == 2));
        }
    }

    // The lines of cells: rows up the side view, columns across the plan view.
    const int lines = v.side ? c0.nRighe : c0.nColonne;
    const int lines1 = v.side ? c1.nRighe : c1.nColonne;
    // One more line is needed when group 1 holds more cells than its places in the grid. In the
    // side view, 3 rows by 1 column make 3 places, so a count of 4 adds a line of turned cells. In
    // the plan view, columns in group 4 add it even without m_bColonnaExtra.
    bool extra;
    if (v.side)
        extra = m_bColonnaExtra && c0.nRighe * c1.nColonne < c1.nNumero && c1.nColonne > 0;
    else
        extra = (m_bColonnaExtra && c0.nColonne * c1.nRighe < c1.nNumero && c1.nRighe > 0) || c4.nColonne > 0;
    const int n = lines + (extra ? 1 : 0);
    double s = given(F2) ? F2 : S0;
    if (v.flat && v.side && given(FX))
        s = FX;
    const QString suffix = v.side ? QStringLiteral("_L") : QStringLiteral("_P");
    const int inspectionSide = Unit() ? Unit()->GetInspectionSide() : 0;
    const double W = (m_nTipo == kCellFilter && IsIspezione(1) && !v.side) ? 0.0 : GetLarghezzaTelaio();
    for (int i = 0; i < n; ++i) {
        const bool turnedLine = extra && i == n - 1;
        int g = i >= lines - lines1 ? 1 : 0;
        if (!v.side && g == 1 && c4.nColonne > 0 && c4.nAltezza == c0.nAltezza)
            g = 4;
        bool nameTurned = false;
        if (turnedLine) {
            // Group 4 has its own block, so its name is used as it stands; group 1 is reused
            // turned and needs the swapped name.
            if (!v.side && c4.nColonne > 0) {
                g = 4;
            } else {
                g = 1;
                nameTurned = true;
            }
        }
        const infoCelleFiltro &c = m_celle[g];
        const QString name = (nameTurned ? TurnedBlockName(c.szBlocco) : c.szBlocco) + suffix;
        double OUT = v.side ? c.nAltTelaio : c.nBaseTelaio;
        double IN = v.side ? c.nAltezza : c.nBase;
        if (turnedLine) {
            if (c.nRighe == 1) {
                OUT = GetAltTelaio(g);
                IN = v.side ? c.nBase : c.nAltezza;
            } else if (nameTurned) {
                OUT = v.side ? c.nBaseTelaio : c.nAltTelaio;
                IN = v.side ? c.nBase : c.nAltezza;
            }
        }
        // With inspection there is no frame around the cell, so the centring term (OUT - IN) / 2
        // below becomes 0.
        if (v.inspection)
            OUT = IN;
        const double Dg = depth(g);
        const double bx = given(FX) ? (v.flat ? s : FX) : WallLineX(g, turnedLine, s, v);
        double by;
        // A given start is taken as it is; otherwise s is relative and needs the base of the view
        // and half the frame surplus.
        if (!v.flat)
            by = given(F2) ? s : s + Y0 + v.Z2 + (OUT - IN) / 2 - (v.side && v.inspection ? P / 2 : 0.0);
        else
            by = given(F2) ? F2 : Y0 - T - c.nProfondita;
        infoDwg dwg;
        dwg.nome = name;
        dwg.v12 = qint16(view);
        dwg.x = bx;
        dwg.y = by;
        dwg.d19 = v.flat ? std::numbers::pi / 2 : 0.0;
        dwg.posSezione = pos;
        dwg.codice1 = m_nTipo == kRollFilter ? 0 : 1;
        dwg.codice2 = 4;
        dwg.flag32 = m_nTipo == kRollFilter;
        module.disegni.append(dwg);
        // Moves on to the next line. The steps below still draw the current one and must use bx
        // and by, not s.
        s += OUT + (v.side ? GetQuotaPassante(P) : 0.0);
        ScartaGruppo(c, module, v.side, dwg, i);
        if (v.flat) {
            // The outline of the line's cells around the block.
            const double w = c.nBase, h = c.nProfondita;
            WallLine(module, view, bx, by, bx + w, by);
            WallLine(module, view, bx + w, by, bx + w, by + h);
            WallLine(module, view, bx + w, by + h, bx, by + h);
            WallLine(module, view, bx, by + h, bx, by);
            if (IsDisegnabile())
                module.oggettiCad.AddQuota(bx + w + m_dQuota40, by, by + h, -1.0, view, pos,
                                           m_dQuota40 > 0 ? 2.0 : 1.0, QStringLiteral("QUOTEESECUTIVO"), -1);
        } else {
            // The frame lines of the line.
            if (v.inspection) {
                const double pre = m_bPrefiltro && g + 2 < 8 ? m_celle[g + 2].nProfondita : 0.0;
                // The frame reaches m_dQuota4 beyond the cell on both sides. In the side view a
                // computed by already includes that shift, since P / 2 equals a here, so only the
                // plan view subtracts it.
                AddFrameLines(module, bx - pre - a, by - (v.side ? 0.0 : a), Dg, OUT + 2 * a, W, view, -1);
            } else {
                bool drawn = v.side;
                if (!v.side) {
                    if (IsOpzioneD())
                        drawn = i == 0 || i == n - 1;
                    else
                        drawn = (inspectionSide == 1 && i == n - 1) || (inspectionSide == 0 && i == 0);
                }
                const int code = IsOpzioneD() ? (i == 0 ? 0 : 1) : -1;
                if (drawn)
                    AddFrameLines(module, bx - (Dg - c.nProfondita) / 2, by - (OUT - IN) / 2, Dg,
                                  OUT + (v.side ? GetQuotaPassante(P) : 0.0), W, view, code);
            }
            // The execution dimension of the line.
            if (IsDisegnabile()) {
                double low = by - (OUT - IN) / 2;
                double high = low + OUT + (v.side && v.inspection ? 2 * a : 0.0);
                const double z = GetValoreZero1(v.side);
                // Widens the dimension by z in total, half at each end, so its middle stays in
                // place.
                if (z != 0.0) {
                    low -= z / 2;
                    high += z / 2;
                }
                double qx;
                if (IsFiltroAlto() && !m_bFiltroRec)
                    qx = bx + (m_dQuota40 > 0 ? 120.0 : -120.0);
                else
                    qx = bx + m_dQuota40
                         - (!m_bFiltroRec && m_nTipo != kAbsoluteFilter && !IsFiltroAlto() ? c.nProfTelaio : 0.0);
                // The section two places after RipresaTopEnd, such as 5 for an end at 3, has its
                // dimension pulled back by 120.
                if (m_pOffer && m_pOffer->RipresaTopEnd >= 0 && pos - 1 == m_pOffer->RipresaTopEnd + 1
                    && m_dQuota40 > 0)
                    qx -= 120.0;
                module.oggettiCad.AddQuota(qx, low, high, -1.0, view, pos, m_dQuota40 > 0 ? 2.0 : 1.0,
                                           QStringLiteral("QUOTEESECUTIVO"), -1);
            }
        }
        // The prefilter block in front of the line.
        if (m_bPrefiltro && g + 2 < 8 && !m_celle[g + 2].szBlocco.isEmpty()) {
            const infoCelleFiltro &p = m_celle[g + 2];
            infoDwg pre;
            pre.nome = (nameTurned ? TurnedBlockName(p.szBlocco) : p.szBlocco) + suffix;
            pre.v12 = qint16(view);
            pre.y = by;
            pre.posSezione = pos;
            pre.codice2 = 4;
            // Catalogue type 5 gives the prefilter its own x. The others leave x at 0 and store an
            // odd number per line in v15: 1, 3, 5.
            if (m_nTipoCatalogo == 5) {
                pre.x = v.O + v.Mx + L - c.nProfTelaio - 11;
                pre.codice1 = 1;
                pre.v15 = 0;
            } else {
                pre.x = 0.0;
                pre.codice1 = 0;
                pre.v15 = qint16(2 * i + 1);
            }
            module.disegni.append(pre);
        }
    }
}

void CFiltri::CalcFlangeConn(infoPannelliSezione &module)
{
    // Without m_bFiltroRec only the first piece goes on, so a module in several pieces does not
    // repeat the wall, the label or the door.
    if (module.pezzo >= 1 && !m_bFiltroRec)
        return;
    CBaseSectGrid::CalcFlangeConn(module);
    const double P = m_pOffer ? m_pOffer->GetProfileOffset() : 0.0;
    if (m_pOffer && m_pOffer->Costruzione == 1)
        DrawBacinelle(module, GetLunghezza() - (GetOmega(2) != 0 ? P : 0.0), this);
    // The self test replaces everything after it: no wall, label or door is added while the option
    // is 1.
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("TESTFILTRI"), 0) == 1) {
        RunFilterSelfTest(module);
        return;
    }
    const infoCelleFiltro &c0 = m_celle[0], &c1 = m_celle[1];
    if (c0.nRighe > 0) {
        // The wall's size and the height available to it.
        double H = GetAltezzaUtileFiltri() - (m_bFiltroRec && !IsFiltroOrizzontale() ? GetQuotaRecupero() : 0.0);
        // Cell walls also need one step per row: 1.22 with 2 rows and a step of 5 gives 1230.
        double h = m_dAltFiltri * 1000.0 + (m_nTipo == kCellFilter ? GetNumeroPassi() * c0.nRighe : 0);
        double w = m_dBaseFiltri * 1000.0;
        // Turned cells lie on their side, so an extra column adds their frame height to the width
        // and an extra row their frame base to the height.
        if (m_nTipo == kCellFilter) {
            if (c0.nColonne * c1.nRighe < c1.nNumero && c1.nRighe > 0)
                w += GetAltTelaio(1);
            if (m_bColonnaExtra && c0.nRighe * c1.nColonne < c1.nNumero && c1.nColonne > 0)
                h += GetBaseTelaio(1);
        }
        // Replaces the sizes above, since each cell then takes its bare size plus m_dQuota4 on
        // both sides. Two rows of 592 and one of 287 with m_dQuota4 = 10 give 2 * 612 + 307 =
        // 1531.
        if (IsIspezioneFiltro() && !HasCelleOrTelaio()) {
            const double a2 = 2 * m_dQuota4;
            const int rows1 = c1.nRighe, cols1 = c1.nColonne;
            h = std::max(0, c0.nRighe - rows1) * (c0.nAltezza + a2) + rows1 * (c1.nAltezza + a2);
            w = std::max(0, c0.nColonne - cols1) * (c0.nBase + a2) + cols1 * (c1.nBase + a2);
        }
        if (module.altezza != 0.0 && !m_bFiltroRec) {
            const double net = module.altezza - (m_pOffer ? m_pOffer->GetPanelThickness2x(0) : 0);
            H = net > 0 ? net : 0.0;
        }
        // Centres the wall: 1300 available and 1220 used leave 40 at each end. A wall larger than
        // the space gives a negative start.
        m_dOffsetVParete = (H - h) / 2;
        const double base = m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) : 0.0;
        m_dOffsetHParete = (base + GetZeroOffset() - w) / 2;
        m_dValoreParete3 = 0.0;
        // Without a block name nothing is drawn, but the offsets above are still set.
        if (!c0.szBlocco.isEmpty()) {
            DrawWallView(module, 1, m_dOffsetVParete, H);
            DrawWallView(module, 4, m_dOffsetHParete, H);
        }
    }
    // The label with the efficiency class.
    int code = 0;
    infoOggettiCad label = module.oggettiCad.corrente;
    label.tipo = 14;
    label.vista = 1;
    label.testo13 = GetClasseFiltro(code);
    label.valoreA = 65.0;
    label.x1 = label.x2 = module.posX + P + GetLunghezza() / 2.0;
    // The label sits at mid length and five eighths of the net height: 1200 with P = 30 gives y =
    // 780. It is added even when the wall has no rows.
    label.y1 = label.y2 = P + 5.0 / 8.0 * (m_pOffer ? m_pOffer->GetNetAltezzaAt(m_nPosizione) : 0);
    label.posSezione = qint16(m_nPosizione);
    module.oggettiCad.append(label);
    // The door of the section on its wall, while the unit draws door panels.
    qv::PanelUnitAccess *pan = qv::panelAccess(Unit());
    // A unit without panel access still gets its door; only a switch that is off suppresses it.
    if (!pan || pan->GetDoorPanelSwitch())
        CalcDoorPanel(module, 0, -2, 1, 0);
}
