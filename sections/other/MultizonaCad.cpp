// The multizone's dampers in the production drawing of a module piece: where
// each damper set stands in the wall views (end wall, side wall, roof), the
// rectangle written back into its damper record, and the flange rectangles
// handed to the flange routine. The rectangles are kept in m_cadSerrande; the
// damper bodies, frames and blades themselves come with the production
// drawing.

#include "sections/other/MultizonaSect.h"

#include "core/Options.h"
#include "offer/Offer.h"

#include <algorithm>

namespace {

double at(const QList<double> &list, int i) { return i >= 0 && i < list.size() ? list.at(i) : 0.0; }

} // namespace

// The unit values the three routines share.
struct CMultizonaSect::CadValues {
    double T = 0.0;        // panel thickness
    double P = 0.0;        // profile offset
    double C = 0.0;        // damper casing depth
    double half = 0.0;     // half flange
    double extra = 0.0;    // profile extra height
    double NB = 0.0;       // net width at the section
    double OB = 0.0;       // outer width at the section
    double NH = 0.0;       // net height at the section
    bool stacked = false;
    int PR = -1;           // return-branch start
    int inspection = 0;    // inspection side, 0 or 1
};

CMultizonaSect::CadValues CMultizonaSect::cadValues()
{
    CadValues v;
    if (!m_pOffer)
        return v;
    COffer &u = *m_pOffer;
    v.T = u.GetPanelThickness2x(0) / 2.0;
    v.P = u.GetProfileOffset();
    v.C = u.m_cassaSerranda;
    v.half = double(m_nLenFlangia2 / 2);
    v.extra = u.GetProfileExtraHeight();
    v.NB = u.GetNetBaseAt(m_nPosizione);
    v.OB = u.GetOuterBaseAt(m_nPosizione);
    v.NH = u.GetNetAltezzaAt(m_nPosizione);
    v.stacked = u.m_bLivelloSuperiore;
    v.PR = u.PosRipresa;
    v.inspection = Unit() ? Unit()->GetInspectionSide() : 0;
    return v;
}

void CMultizonaSect::addCad(CSerrandeSect *d, int wall, int face, double x, double w, double y1, double y2,
                            bool flange, bool attributes)
{
    DamperCad c;
    c.serranda = d;
    c.parete = wall;
    c.vista = face;
    c.x = x;
    c.w = w;
    c.y1 = y1;
    c.y2 = y2;
    c.flangia = flange;
    c.attributi = attributes;
    m_cadSerrande.append(c);
}

// ---- dampers in a side wall ------------------------------------------------------

void CMultizonaSect::AddSerrandeRowCad(infoPannelliSezione &M, CBaseSect *damper, double x, bool flag, int second)
{
    auto *d = static_cast<CSerrandeSect *>(damper);
    infoSerranda &r = d->m_serranda;
    m_chiamateCad.append(QStringLiteral("AddSerrandeRowCad %1 %2 %3 %4 %5")
                             .arg(d == Damper(1) ? 1 : 3).arg(x).arg(r.dwgY1).arg(int(flag)).arg(second));
    if (!m_pOffer)
        return;
    const CadValues v = cadValues();
    const double A = r.dimB, H = r.dimH;
    const int n = std::max(1, int(r.numSerrande));
    const bool noFrame = d->GetValAccessorio(21) == 52 || d->GetValAccessorio(181) == 483 || r.senzaTelaio;
    const double entryY = r.dwgY1;
    const double w = r.lungoY ? A : H, h = r.lungoY ? H : A;
    double c = 0.0;
    const bool centred = GetDamperCenter(c);
    if (!centred)
        c = 0.0;
    m_adSerrandeCad[2] = 0.0;
    const double W2 = v.NB + 2 * v.P;

    const auto height = [&](int i) {
        double y = (r.posVerticale == 2 ? v.P : 0.0) + entryY;
        if (r.posVerticale == 1 && i == 1) {
            // The second damper stands at its own height when the wall leaves room.
            const double room = GetNetAltezza(d) - (r.lungoY ? A : H);
            if (room >= 0.0)
                y = v.P + at(r.posX, 1);
        }
        if (flag) {
            if (r.posVerticale == 3)
                y += v.half + c;
            else {
                y -= v.half;
                if (r.posVerticale == 2)
                    y -= c;
            }
        }
        return y;
    };
    for (int i = 0; i < n; ++i) {
        double xi = x + (r.lungoY ? at(r.posY, i) : at(r.posX, i));
        if (flag && IsModuleFirst() && M.lunghezza <= 0 && r.posOrizzontale == 6)
            xi += c;
        const double yi = height(i);
        // Face-on in the side wall.
        if (!noFrame)
            addCad(d, 1, v.inspection == 1 ? 3 : 1, xi, w, yi, yi + h, false, flag);
        r.dwgX1 = xi;
        r.dwgX2 = xi + w;
        r.dwgY1 = yi;
        r.dwgY2 = yi + h;
        // Edge-on in the top view: a strip of the casing depth on the near or the far side.
        const bool near = (v.inspection == 1) == (second == 0);
        const bool inside = flag || r.posIntermedia;
        double s1, s2;
        if (near) {
            s1 = inside ? v.T + 4.0 : -v.C;
            s2 = inside ? v.T + 4.0 + v.C : 0.0;
        } else {
            s1 = inside ? W2 - (v.T + 4.0) - v.C : W2;
            s2 = inside ? W2 - (v.T + 4.0) : W2 + v.C;
        }
        if (!noFrame)
            addCad(d, 1, 4, xi, w, s1, s2, false, flag);
        // Edge-on in the end walls, far end first.
        if (!noFrame) {
            for (int face : {2, 0}) {
                const int Z = face == 0 ? v.inspection : 1 - v.inspection;
                const bool nearEnd = (Z == 1) == (second != 0);
                const bool in = flag || (Z == 1 && r.posIntermedia);
                double e1, e2;
                if (nearEnd) {
                    e1 = in ? v.P : -v.C;
                    e2 = in ? v.P + v.C : 0.0;
                } else {
                    e1 = in ? W2 - v.P - v.C : W2;
                    e2 = in ? W2 - v.P : W2 + v.C;
                }
                addCad(d, 1, face, e1, e2 - e1, yi, yi + h, false, flag);
                addCad(d, 1, face, e1, e2 - e1, yi, yi + h, true, flag);
            }
        }
        addCad(d, 1, 4, xi, w, s1, s2, true, flag);
    }
}

// ---- dampers in the roof ------------------------------------------------------------

void CMultizonaSect::AddSerrandaCad(infoPannelliSezione &M, CBaseSect *damper, double x, bool flag, double height,
                                    int value, int sectionId)
{
    auto *d = static_cast<CSerrandeSect *>(damper);
    infoSerranda &r = d->m_serranda;
    m_chiamateCad.append(QStringLiteral("AddSerrandaCad %1 %2 %3 %4 %5 %6 %7")
                             .arg(d == Damper(1) ? 1 : 3).arg(x).arg(r.dwgY1).arg(int(flag))
                             .arg(height).arg(value).arg(sectionId));
    if (!m_pOffer)
        return;
    const CadValues v = cadValues();
    const double A = r.dimB, H = r.dimH;
    const int n = std::max(1, int(r.numSerrande));
    // A multizone's damper set is frameless only by its own record.
    const bool noFrame = r.senzaTelaio;
    const int construction = Unit() ? Unit()->GetTipoCostruzione() : 0;
    const double W = (M.larghezza > 0 && construction == 0) ? M.larghezza : v.NB;
    m_adSerrandeCad[2] = flag ? 0.0 : v.C;
    double refH = height;
    if (refH == -1.0)
        refH = M.altezza;
    if (refH == 0.0)
        refH = GetAltezza();
    // Along the unit.
    if (flag) {
        const bool closing = IsModuleLast() && x > v.P + M.lunghezza + v.extra;
        if (!closing)
            x += v.half;
    }
    // Across: the roof's casing depth.
    double y = (flag ? -v.T - v.C - 4.0 : 0.0) + refH;
    int placement = d->GetValAccessorio(26);
    if (placement <= 0)
        placement = d->GetValAccessorio(41);
    if (placement == 1063 || placement == 3004)
        y = flag ? 0.0 : v.T - v.C;
    const double y2 = y + v.C;
    r.dwgX1 = x;
    r.dwgX2 = H;
    r.dwgY1 = y;
    r.dwgY2 = y2;
    if (noFrame) {
        m_adSerrandeCad[2] = 0.0;
        return;
    }
    const auto alongAt = [&](int i) {
        if (i == 0 || r.posPerSerranda == 0)
            return x;
        return x + at(r.posY, i);
    };
    // Edge-on in the side wall.
    addCad(d, 2, 1, x, H, y, y2, false, flag);
    for (int i = 1; i < n; ++i) {
        const double xi = alongAt(i);
        if (xi != x)
            addCad(d, 2, 1, xi, H, y, y2, false, flag);
    }
    // Edge-on in the end wall.
    double c = 0.0;
    if (!GetDamperCenter(c))
        c = 0.0;
    double a = v.P + W - at(r.posX, 0) - A;
    if (r.posIntermedia || flag)
        a += r.posOrizzontale == 5 ? -v.half : v.half;
    if (r.posIntermedia)
        a += r.posOrizzontale == 6 ? c : -c;
    addCad(d, 2, 0, a, A, y, y2, false, flag);
    addCad(d, 2, 0, a, A, y, y2, true, flag);
    if (n == 2 && r.posPerSerranda == 0) {
        const double a2 = W + x - (at(r.posX, 1) + A);
        addCad(d, 2, 0, a2, A, y, y2, false, flag);
    }
    r.dwgX2 = x + H;
    // Face-on in the top view.
    for (int i = 0; i < n; ++i) {
        const double xi = alongAt(i);
        double t1, t2;
        if (r.posOrizzontale == 5) {
            t2 = v.P + A + at(r.posX, i);
            if (r.posIntermedia || flag) {
                t2 += v.half;
                if (c > v.P - v.T + 20)
                    t2 += c - v.half;
            }
            t1 = t2 - A;
        } else {
            t1 = v.P + at(r.posX, i);
            if (r.posOrizzontale != 4 && (r.posIntermedia || flag))
                t1 -= v.half;
            if (r.posOrizzontale == 6 && r.posIntermedia && c > v.P - v.T + 20)
                t1 -= c - v.half;
            t2 = t1 + A;
        }
        addCad(d, 2, 4, xi, H, t1, t2, false, flag);
        addCad(d, 2, 4, xi, H, t1, t2, true, flag);
    }
}

// ---- dampers in an end wall -----------------------------------------------------------

void CMultizonaSect::AddSerrandeCad(infoPannelliSezione &M, CBaseSect *damper, double x, bool flag, int sectionId)
{
    auto *d = static_cast<CSerrandeSect *>(damper);
    infoSerranda &r = d->m_serranda;
    m_chiamateCad.append(QStringLiteral("AddSerrandeCad %1 %2 %3 %4 %5")
                             .arg(d == Damper(1) ? 1 : 3).arg(x).arg(r.dwgY1).arg(int(flag)).arg(sectionId));
    if (!m_pOffer)
        return;
    COffer &u = *m_pOffer;
    const CadValues v = cadValues();
    const double A = r.dimB, H = r.dimH;
    const int n = std::max(1, int(r.numSerrande));
    const bool noFrame = r.senzaTelaio;
    const bool rowStart = IsRowStart(), rowEnd = IsRowEnd();
    const int pos = m_nPosizione;
    const bool last = pos == u.GetNumSezioni();
    const bool F = flag;
    m_adSerrandeCad[2] = 0.0;
    double b = v.P + v.T;
    if (rowStart || (rowEnd && (pos > 1 || (pos == 1 && v.stacked))))
        b = r.dwgX2;

    // Along the unit, by the section's place in its row and branch.
    bool endMark = false;
    if (v.stacked) {
        if (v.PR >= 0 && pos <= v.PR) {
            if (pos <= 1) {
                x = b;
                endMark = true;
            }
        } else {
            endMark = true;
            if (last && pos > 1)
                x = b;
            else if (pos == v.PR + 1) {
                endMark = F;
                x += F ? v.P : -v.C;
            } else
                x += v.P;
        }
    } else if (v.PR == -1) {
        if (last && pos > 1) {
            x = b - v.P - (F ? v.C : 0.0);
            endMark = true;
        }
        if (rowStart)
            x += F ? v.T + 4.0 : -v.C;
    } else if (pos <= v.PR) {
        if (rowStart)
            x += F ? v.T + 4.0 : -v.C;
    } else if (last) {
        endMark = true;
        x = b - (F ? v.C + v.P : 0.0);
    } else if (F) {
        x -= v.C + v.P;
    } else if (rowStart && u.IsRipresaSeparate()) {
        x -= v.C;
    }
    const bool attributes = F || d->m_nTipo == 28;
    double y1 = r.dwgY1;
    AddDamperCadExtra(M.oggettiCad, 0, x, y1, v.C, H, F ? 1 : 0);

    // The depth taken in front of the opening.
    if (!F) {
        if (!noFrame && (rowStart || (v.stacked && pos == v.PR + 1)))
            m_adSerrandeCad[1] = v.C;
        if (rowStart && noFrame)
            m_adSerrandeCad[1] = 0.0;
    } else {
        if (rowStart)
            m_adSerrandeCad[1] = 0.0;
        double c = 0.0;
        const bool centred = GetDamperCenter(c);
        if (r.posVerticale == 3)
            y1 += v.half + (centred ? c : 0.0);
        else if (r.posVerticale == 2 || r.posVerticale == 8)
            y1 -= v.half + (r.posVerticale == 2 && centred ? c : 0.0);
    }
    const double y2 = y1 + H;
    r.dwgX1 = x;
    r.dwgX2 = v.C;
    r.dwgY1 = y1;
    r.dwgY2 = y2;

    // Edge-on in the side walls.
    if (!noFrame) {
        addCad(d, 0, 1, x, v.C, y1, y2, false, attributes);
        addCad(d, 0, 3, x, v.C, y1, y2, false, attributes);
        if (n == 2 && r.posPerSerranda == 1) {
            const double yb = v.extra + v.NH / 2 + v.P + at(r.posY, 1);
            addCad(d, 0, 1, x, v.C, yb, yb + H, false, attributes);
            addCad(d, 0, 3, x, v.C, yb, yb + H, false, attributes);
        }
    }

    // Edge-on in the top view, across the section by the damper's horizontal place.
    if (r.posX.isEmpty())
        return;
    double c = 0.0;
    if (!GetDamperCenter(c))
        c = 0.0;
    const int construction = Unit() ? Unit()->GetTipoCostruzione() : 0;
    const double x0 = r.posX.first();
    double t1 = 0.0, t2 = 0.0;
    switch (r.posOrizzontale) {
    case 5:
        t2 = v.NB - x0 + v.P;
        t1 = t2 - A;
        if (F) {
            if (r.numSerrande <= 1)
                t1 = v.P + v.half;
            t1 += c;
            t2 = t1 + A;
        }
        break;
    case 6:
        t1 = v.NB - x0 + v.P - A;
        t2 = t1 + A;
        if (F) {
            t2 = x0 > 0 ? v.OB - v.T - x0 : v.OB - v.P - v.half - c;
            t1 = t2 - A;
        }
        break;
    case 7:
        t1 = v.NB - x0 + v.P - A;
        t2 = t1 + A;
        break;
    default: {
        const double W = (M.larghezza > 0 && construction == 0) ? M.larghezza : v.NB;
        t2 = W - x0 + v.P;
        t1 = t2 - A;
        break;
    }
    }
    if (!noFrame) {
        addCad(d, 0, 4, x, v.C, t1, t2, false, attributes);
        if (n == 2 && r.posPerSerranda == 0 && r.posX.size() >= 2) {
            double s2 = v.NB + v.P - r.posX.at(1);
            if (F && r.posOrizzontale == 6)
                s2 -= m_nLenFlangia2 / 2.0 + c;
            else if (F && r.posOrizzontale == 5)
                s2 += c;
            addCad(d, 0, 4, x, v.C, s2 - A, s2, false, attributes);
        }
    }

    // Face-on in the end wall: the near end of the module, or the far end.
    int face = IsModuleFirst() ? 0 : 2;
    if ((rowEnd && !v.stacked) || (rowStart && v.stacked) || (v.stacked && pos == 1 && rowEnd))
        face = 2;
    const bool shown = (rowEnd && face == 2) || (rowStart && face == 0) || (v.stacked && rowStart && face == 2);
    if (!noFrame && shown) {
        double fx = v.P + x0;
        if (F && r.posOrizzontale == 6)
            fx += v.half + c;
        else if (F && r.posOrizzontale == 5)
            fx -= c;
        const double mx = GetDamperSize(4, false, 1), my = GetDamperSize(4, true, 1);
        double left = fx - mx;
        const double width = A + 2 * mx;
        if (face == 2)
            left = v.OB - left - width;   // seen from the far end
        addCad(d, 0, face, left, width, r.dwgY1 - my, r.dwgY1 + H + my, false, attributes);
        if (n == 2) {
            // The second damper: at its own place across, or half the net height higher.
            double sLeft = fx - mx, sy = r.dwgY1;
            if (r.posPerSerranda == 0)
                sLeft = v.P + at(r.posX, 1) - mx;
            else
                sy += v.extra + v.NH / 2;
            if (face == 2)
                sLeft = v.OB - sLeft - width;
            addCad(d, 0, face, sLeft, width, sy - my, sy + H + my, false, attributes);
        }
    }

    // The flanges and opening accessories: both side walls, then the top view once per damper.
    double fx = x;
    // Less the profile at a row end the pass marked (PR -1, no return
    // branch, holds for every position).
    if (endMark && !F && pos >= v.PR)
        fx -= v.P;
    if (rowStart || (v.stacked && pos == 1))
        fx += v.C;
    for (int side : {1, 3}) {
        AddSerrandeFlangeCad(M.oggettiCad, d, side, fx, y1, v.C, H);
        addCad(d, 0, side, fx, v.C, y1, y1 + H, true, attributes);
    }
    for (int i = 0; i < n; ++i) {
        AddSerrandeFlangeCad(M.oggettiCad, d, 4, fx, t1, v.C, t2 - t1);
        addCad(d, 0, 4, fx, v.C, t1, t2, true, attributes);
    }
}
