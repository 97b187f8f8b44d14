// The mixing box's damper openings in the production drawing of a transport
// module: for each damper section (the box or a partner) which wall its
// dampers stand on, whether they are framed, where the row starts and the
// opening block handed to the framework's row, roof and end-wall damper
// drawings, which write the CAD records into the module record.

#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/MixingRecords.h"

#include "core/Options.h"
#include "offer/Offer.h"

#include <algorithm>
#include <cstring>

namespace {

// An empty list counts as position 0, so a damper without stored positions yields a plain offset,
// where QList::first() on an empty list is not allowed.
double firstOf(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }

} // namespace

// The box supplies type, place in the unit and length, while s, the box itself or a partner,
// supplies the damper and its accessories. A null s returns at once, so CalcFlangeConn can pass an
// absent partner.
void CCamereMiscela::FlangeSerranda(CCamereMiscela *s, infoPannelliSezione &M, int request, bool framedRequest,
                                    bool withFrame)
{
    qv::UnitAccess *u = Unit();
    if (!s || !u || !m_pOffer)
        return;
    // Accessory 26 decides; 41 is read only when 26 gives nothing positive.
    int v = s->GetValAccessorio(26);
    if (v <= 0)
        v = s->GetValAccessorio(41);
    enum Wall { None, End, TopBottom, Side };
    Wall wall = None;
    bool bottom = false;
    // The listed requests force a wall. Anything else, including the -1 and 0 passed by
    // CalcFlangeConn, goes by v: request -1 with v 3004 gives TopBottom with bottom set.
    switch (request) {
    case 2: wall = End; break;
    case 4: wall = TopBottom; break;
    case -98: wall = TopBottom; bottom = true; break;
    case 3:
    case -99: wall = Side; break;
    default:
        if (v == 63 || v == 229 || v == 816)
            wall = End;
        else if (v == 61 || v == 93 || v == 1063 || v == 3004) {
            wall = TopBottom;
            bottom = v == 1063 || v == 3004;
        } else if (v == 62 || v == 94 || v == 3112 || v == 3117)
            wall = Side;
        break;
    }
    if (wall == None)
        return;
    // A reference, so the framed flag and drawing positions written further down stay in the
    // damper's own record.
    infoSerranda &r = s->m_serranda;
    const bool framed = s->GetValAccessorio(21) == 492 || s->GetValAccessorio(181) == 493 || framedRequest;
    const double p = profileOffset();
    const double cassa = m_pOffer->m_cassaSerranda;
    const double len = GetLunghezza();
    const bool V = unitVerticale();
    double block[4];
    // Worked on as a copy, because the branches overwrite its entries and the stored block must
    // keep its values between calls.
    std::memcpy(block, qv::mixing::OpeningBlock(r), sizeof block);
    CArrayCad &list = M.oggettiCad;

    if (wall == Side) {
        double turned[4];
        std::memcpy(turned, block, sizeof turned);
        CalcOpeningDamper(s, 1, turned, 3, 0);
        m_dFineCassa = m_nPosizione == u->GetNumSezioni() ? cassa : 0.0;
        // The offset runs across the damper's long direction. With lungoY, a first posX of 120 and
        // p 50 it is 170, or 120 when posVerticale is 2.
        block[2] = (r.lungoY ? firstOf(r.posX) : firstOf(r.posY)) + (r.posVerticale != 2 ? p : 0.0);
        const bool upright8 = (GetValAccessorio(26) == 62 || s->GetValAccessorio(41) == 94) && m_nTipo == 8 && V;
        AddSerrandeRowCad(M, s, upright8 ? p : p + M.lunghezza, framed, false);
        AddTopOpening(list, 3, firstOf(r.posY), block[1], block[2], block[3], 0);
        return;
    }
    if (wall == TopBottom) {
        block[2] = 0.0;
        double frameHeight = withFrame ? GetAltezzaUtile(0.0) : -1.0;
        // Refreshed in the record because CalcFlangeConn passes this flag back as withFrame on
        // later pieces.
        if (withFrame)
            qv::mixing::Framed(r) = framed;
        double centre = 0.0;
        const bool partnerOfOwnFront =
            m_nTipo == 7 && s != this && qv::mixing::Framed(m_serranda) && GetValAccessorio(26) == 63;
        const bool plainPartner8 = m_nTipo == 8 && s != this && !V;
        // The shift to the damper's centre needs a framed damper in the module's first section. It
        // is dropped for a type 7 partner when the box's own framed damper has code 63, and for a
        // type 8 partner off an upright unit.
        if (qv::mixing::Framed(r) && IsModuleFirst() && !partnerOfOwnFront && !plainPartner8) {
            double c = 0.0;
            GetDamperCenter(c);
            centre = c;
        }
        int side = 4;
        double start = 0.0;
        // Only the last of the three branches counts from the box's place in the module. With p
        // 50, posY 200, M.lunghezza 1000 and no centre shift, the start is 250, 250 and 1250 in
        // turn.
        if (m_nTipo == 8 && len > moduleLimit()) {
            start = p + firstOf(r.posY);
        } else if (withFrame) {
            start = firstOf(r.posY) + p;
        } else {
            start = M.lunghezza + p + firstOf(r.posY) + centre;
            // The codes are tested again because request 4 leaves bottom false even for a bottom
            // damper.
            if (bottom || v == 1063 || v == 3004) {
                side = 5;
                frameHeight = 2 * m_pOffer->GetFixedAllowance() + panelThickness2x() + cassa;
            }
        }
        AddSerrandaCad(M, s, start, framed, frameHeight, side, -1);
        AddSideOpening(list, 1, block[0], block[1], block[2], block[3] + 50, 0);
        // The block itself is handed over between the two openings, so the second one is drawn
        // from whatever this call leaves in it. The order matters.
        CalcOpeningDamper(s, 4, block, 1, 0);
        AddSideOpening(list, 4, block[0], block[1], block[2], block[3] + 50, 0);
        return;
    }

    // An end wall: the block by the box's place in its row.
    const bool rowStart = IsRowStart(), rowEnd = IsRowEnd();
    const bool uprightFirst = V && m_nPosizione == 1;
    const bool returnStart = m_bRipresa && rowStart;
    // With M.lunghezza 1000, len 800 and p 50, a box at the row's end gets 1750, others 1050. A
    // box that both starts and ends its row counts as a start, as does the first section of an
    // upright unit.
    block[0] = rowEnd && !rowStart && !uprightFirst ? M.lunghezza + len - p : M.lunghezza + p;
    block[1] = 0.0;
    if (!framed && (uprightFirst || returnStart))
        block[1] = -cassa;
    else if (framed && uprightFirst)
        block[1] = panelThickness2x() / 2;
    block[2] = firstOf(r.posY) + p;
    block[3] = r.dimH;
    // Replaces the place found above. Outside piece 1 of a non-upright unit it adds
    // m_dLunghezzaLavoro, which LoadParti sets on piece 0 of a level three-damper box.
    if (withFrame)
        block[0] = ConvertValue((M.pezzo == 1 && !V) ? 2 * p : 2 * p + M.lunghezza + m_dLunghezzaLavoro);
    const bool fixed = (s->GetValAccessorio(21) == 52 && (m_nTipo == 6 || (m_nTipo == 7 && s == this)))
                       || (s->GetValAccessorio(181) == 483 && m_nTipo != 7 && m_nTipo != 8)
                       || qv::mixing::FramedSecond(r);
    // The casing adds to the end only where the row ends and the damper is neither framed nor
    // fixed.
    m_dFineCassa = (rowEnd && !framed && !fixed) ? cassa : 0.0;
    // The damper's height in the wall and, at a row's end, the casing's far
    // end the drawing starts from.
    r.dwgY1 = block[2];
    if (rowEnd && !rowStart)
        r.dwgX2 = M.lunghezza + len + p;
    AddSerrandeCad(M, s, block[0], framed, -1);
    AddOpeningDetail(M, s, 1, block[0], block[1], block[2], block[3], 0);
    double across[4];
    std::memcpy(across, block, sizeof across);
    CalcOpeningDamper(s, 4, across, 1, 0);
    AddOpeningDetail(M, s, 4, block[0], block[1], block[2] + p, block[3] + p, 0);
}

void CCamereMiscela::CalcFlangeConn(infoPannelliSezione &W)
{
    if (!m_pOffer || !Unit())
        return;
    LinkPartners();
    // Piece 0 opens a new run, so values kept from an earlier calculation are cleared here and
    // then shared by the further pieces.
    if (W.pezzo == 0) {
        m_dFlangiaSerrande = 0.0;
        for (double &v : qv::mixing::OpeningBlock(m_serranda))
            v = 0.0;
    }
    // The door panel of the box's inspection door, by the place of the
    // damper that decides it (the framework's layout: door mode 1, the
    // place value, the near hinge side).
    const auto door = [this, &W](int place) {
        m_doorPanels.append(place);
        CalcDoorPanel(W, 1.0, double(place), 1, 0);
    };
    if (W.pezzo == 0)
        m_doorPanels.clear();
    if (m_nTipo == 6) {
        FlangeSerranda(this, W, -1, false, qv::mixing::Framed(m_serranda));
        door(GetValAccessorio(26));
    } else if (m_nTipo == 7) {
        FlangeSerranda(this, W, -1, false, qv::mixing::Framed(m_serranda));
        if (m_pPartner1)
            FlangeSerranda(m_pPartner1.get(), W, -1, false, qv::mixing::Framed(m_pPartner1->m_serranda));
        door(GetValAccessorio(26));
    } else if (m_nTipo == 8) {
        CCamereMiscela *A = this, *B = m_pPartner2.get();
        const bool V = unitVerticale(), U = unitUpperLevel();
        // From here A and B stand for roles: on an upper-level unit partner 2 takes the box's part
        // and the box takes the partner's.
        if (U)
            std::swap(A, B);
        const double L = GetLunghezza(), H = GetAltezza();
        const bool split = GetMonoblocco() != 0;
        const double limit = m_pOffer->m_altMonoblocco3Serr;
        // With unitFianco the width is held against the limit instead of the height; a size equal
        // to the limit still fits.
        const bool fits = unitFianco() ? GetNetBase() + 2 * profileOffset() <= limit : H <= limit;
        const bool horizontal = GetOptionValue(QStringLiteral("TIPO3SERRORIZ")) == 1.0 && !V;
        const int T = m_pOffer->m_tipoDivisione3Serr;
        const bool twoLevel = V || U;
        CCamereMiscela *p1 = m_pPartner1.get();
        const bool recirculation = p1 && p1->GetValAccessorio(45) == 101;
        const auto framedOf = [](CCamereMiscela *s) { return s && qv::mixing::Framed(s->m_serranda); };
        if (V && (split || W.pezzo == 0))
            m_dFlangiaSerrande = 0.0;
        if (!twoLevel || W.pezzo == 0) {
            bool doneA = false;
            if (T == 1 && !twoLevel && W.pezzo == 0 && A) {
                const double keep = W.lunghezza;
                // The damper is drawn at the box's own start. M.lunghezza is put back because the
                // calls that follow use the same record.
                W.lunghezza = m_dPosX;
                FlangeSerranda(A, W, 0, framedOf(A), false);
                W.lunghezza = keep;
                doneA = true;
            }
            const auto middle = [&]() {
                if (B && (twoLevel || (L <= moduleLimit() && !horizontal)))
                    FlangeSerranda(B, W, -1, false, false);
                if ((T == 1 || T == 2) && recirculation
                    && W.pezzo == int(GetOptionValue(QStringLiteral("MODRIC3SERRORIZ"))))
                    FlangeSerranda(p1, W, twoLevel ? 4 : 2, true, true);
            };
            if (fits && T != 1) {
                middle();
            } else if (T == 1 && !twoLevel) {
                middle();
            } else if (A) {
                if (V && T == 1 && A->GetValAccessorio(41) == 3117)
                    W.lunghezza = 0;
                FlangeSerranda(A, W, 0, framedOf(A), false);
                doneA = true;
            }
            // The dampers of a two-level box without a division of its own
            // go to the default damper category.
            if (twoLevel && (T == 0 || (T == 2 && fits)))
                m_strCategoriaSerrande.clear();
            if (twoLevel && recirculation && U)
                FlangeSerranda(p1, W, 4, true, true);
            if (fits && T != 1 && !doneA && W.pezzo == 0 && A)
                FlangeSerranda(A, W, -1, false, framedOf(A));
            const int doorLevel = horizontal ? 1 : 0;
            if (A && W.pezzo == doorLevel
                && ((!twoLevel && L <= moduleLimit()) || (V && split && T != 1) || U))
                door(A->GetValAccessorio(41));
        } else if (W.pezzo == 1) {
            if ((T == 1 || T == 2) && recirculation && !U)
                FlangeSerranda(p1, W, 4, true, true);
            if (A && (T == 1 || (V && !split)))
                door(A->GetValAccessorio(41));
            if (!(fits && T != 1) && B) {
                const double keep = W.lunghezza;
                // This piece is measured from its own start, so the box's x in the module is set
                // aside for the call.
                W.lunghezza = 0;
                FlangeSerranda(B, W, -1, false, framedOf(B));
                W.lunghezza = keep;
            }
        }
        // A separate test, because a box on one level takes the first branch above on whichever
        // piece it is.
        if (!twoLevel && W.pezzo == 1 && B) {
            const double keep = W.lunghezza;
            W.lunghezza = 0;
            FlangeSerranda(B, W, -1, false, framedOf(B));
            W.lunghezza = keep;
        }
    }
    // Runs for all types, after the damper calls and with the start restored by those that
    // replaced it for one call.
    CBaseSectGrid::CalcFlangeConn(W);
}
