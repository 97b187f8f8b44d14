// The mixing box's picture in the unit view: the body by kind, damper places
// and place in the unit, the mirror decision, and the pictures of the
// dampers that stand on a side wall drawn over the body.

#include "sections/mixing/CamereMiscela.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QPainter>

namespace {

QString emf(const char *base) { return QString::fromLatin1(base) + QStringLiteral(".emf"); }

// Draws a picture into a rectangle, mirrored about its middle on request;
// false when there is no such picture.
bool drawPiece(QPainter *dc, const QString &name, const QRectF &target, bool mirrored)
{
    if (!dc || target.width() <= 0 || target.height() <= 0)
        return false;
    CEMF piece;
    if (!qv::LoadRecoveryPiece(piece, name))
        return false;
    dc->save();
    if (mirrored) {
        const QPointF c = target.center();
        dc->translate(c);
        dc->scale(-1, 1);
        dc->translate(-c);
    }
    piece.Draw(*dc, target);
    dc->restore();
    return true;
}

} // namespace

bool CCamereMiscela::startPosition() const
{
    if (m_nPosizione == 1 || !m_pOffer)
        return m_nPosizione == 1;
    const int i = m_nPosizione - 1;
    return i == m_pOffer->MandataLowerStart || i == m_pOffer->MandataTopStart;
}

bool CCamereMiscela::endPosition() const
{
    if (!m_pOffer)
        return false;
    const int i = m_nPosizione - 1;
    return m_nPosizione == m_pOffer->GetNumSezioni() || i == m_pOffer->MandataLowerEnd || i == m_pOffer->RipresaTopEnd;
}

bool CCamereMiscela::supplyFanBefore() const
{
    if (!m_pOffer)
        return false;
    for (int i = 0; i < m_nPosizione - 1; ++i) {
        CBaseSect *s = m_pOffer->GetSezione(i);
        if (s && s->GetTipo() == 21)
            return true;
    }
    return false;
}

int CCamereMiscela::AdjustMirrorFlag(int, quint8)
{
    const bool V = unitVerticale();
    const bool afterReturn = m_nPosizione - 1 > unitPosRipresa();
    if (m_nTipo == 7) {
        const int n = m_pOffer ? m_pOffer->GetNumSezioni() : 0;
        return (n > 1 && m_nPosizione == n) || (V && !afterReturn) ? 1 : 0;
    }
    if (m_nTipo == 6 && GetValAccessorio(26) == 63 && GetValAccessorio(21) != 492) {
        const bool start = startPosition(), end = endPosition();
        if ((start || end) && V && !afterReturn) {
            m_bRovesciata = 0;
            return 1;
        }
        if (start) {
            const int variant = m_nVarianteDisegno;
            return variant == 219 || variant == 221 || variant == 223 ? 1 : 0;
        }
        if (end) {
            m_bRovesciata = 0;
            return 0;
        }
        const bool fan = supplyFanBefore();
        if (afterReturn)
            return fan ? 1 : 0;
        return fan != V ? 1 : 0;
    }
    return 0;
}

QString CCamereMiscela::BodyPicture()
{
    const bool V = unitVerticale(), U = unitUpperLevel();
    const int n = m_pOffer ? m_pOffer->GetNumSezioni() : 0;
    if (m_nTipo == 6) {
        const int a26 = GetValAccessorio(26);
        if (a26 != 63 && a26 != 816)
            return emf("1serr");
        const bool inner = m_nPosizione != 1 && m_nPosizione != n && !IsRowStart() && !IsRowEnd();
        const bool lastLower = m_pOffer && m_pOffer->PosRipresa == -1 && m_nPosizione - 1 == m_pOffer->MandataLowerEnd;
        const QString end = (IsRowEnd() || lastLower) ? emf("chiude") : QStringLiteral("Apre.emf");
        const int a21 = GetValAccessorio(21);
        if (a21 == 52)
            return inner ? emf("1serrInterna") : end;
        if (a21 == 492) {
            const bool first = (m_nPosizione == 1 && !V) || (m_pOffer && m_nPosizione - 1 == m_pOffer->MandataTopStart);
            return first ? emf("1serrInternaFirst") : emf("1serrInterna");
        }
        return inner ? emf("1serrfrontaleCentro") : end;
    }
    if (m_nTipo == 7) {
        const int a26 = GetValAccessorio(26);
        const bool frontCentre = (GetValAccessorio(21) != 52 && a26 == 63)
                                 || (m_pPartner1 && m_pPartner1->GetValAccessorio(181) != 483
                                     && m_pPartner1->GetValAccessorio(41) == 229);
        if (frontCentre)
            return emf("2serrfrontaleCentro");
        const bool first = (m_nPosizione == 1 && m_nPosizione != n && !V)
                           || (m_pOffer && m_nPosizione - 1 == m_pOffer->MandataTopStart);
        return first ? emf("2serrFirst") : emf("2serr");
    }
    if (V || U || m_nVarianteDisegno == -2)
        return emf("3serrVerticale");
    const double len = GetLunghezza();
    if (len > moduleLimit() - 2 * profileOffset() || GetOptionValue(QStringLiteral("TIPO3SERRORIZ")) == 1.0)
        return emf("3serrsplit");
    return emf("3serr");
}

int CCamereMiscela::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // A box whose accessories are not loaded has no picture yet.
    if (m_mapAccessori.isEmpty()) {
        m_rcPicture = QRect(left, top, 0, bottom - top);
        return 0;
    }
    const int serie = m_pPictureUnit ? m_pPictureUnit->serie : (m_pOffer ? m_pOffer->SERIEMAC : 0);
    if (serie != 9 && serie != 10)
        m_szEmf = BodyPicture();
    const int used = CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
    m_sovrapposizioni.clear();
    if (!dc || !draw || serie == 9 || serie == 10 || used <= 0)
        return used;
    const auto drawPiece = [this](QPainter *p, const QString &name, const QRectF &target, bool mirrored) {
        if (::drawPiece(p, name, target, mirrored))
            m_sovrapposizioni.append(name);
    };

    // The dampers on a side wall, over the body.
    const QRectF body(m_rcPicture);
    const auto sideDamper = [&](CCamereMiscela *s, int place, bool own) {
        const bool onSide = place == 62 || place == 94;
        const bool opposite = place == 3112 || place == 3117;
        if (!onSide && !opposite)
            return;
        if (opposite) {
            drawPiece(dc, emf("sallateraleOpp"), body, false);
            return;
        }
        const bool open = own ? s->GetValAccessorio(21) == 52 : s->GetValAccessorio(181) == 483;
        const bool grille = own ? s->GetValAccessorio(22) != 54 : s->GetValAccessorio(38) != 88;
        const bool right = m_bRovesciata != 0;
        const QRectF part = right ? QRectF(body.left() + 0.4 * body.width(), body.top(), 0.6 * body.width(), body.height())
                                  : QRectF(body.left(), body.top(), 0.6 * body.width(), body.height());
        drawPiece(dc, open ? emf("sallaterale") : emf("serrlato2"), part, right);
        if (grille)
            drawPiece(dc, emf("serrlatoGriglia"), part, right);
    };
    if (m_nTipo == 8) {
        sideDamper(this, GetValAccessorio(41), false);
        if (m_pPartner1 && m_pPartner1->GetValAccessorio(45) == 101)
            drawPiece(dc, unitVerticale() || unitUpperLevel() ? emf("salverticale") : emf("salorizzontale"), body, false);
        if (m_pPartner2)
            sideDamper(m_pPartner2.get(), m_pPartner2->GetValAccessorio(41), false);
    } else {
        sideDamper(this, GetValAccessorio(26), true);
        if (m_nTipo == 7 && m_pPartner1)
            sideDamper(m_pPartner1.get(), m_pPartner1->GetValAccessorio(41), false);
    }
    return used;
}
