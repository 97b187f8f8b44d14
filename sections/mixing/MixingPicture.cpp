// The mixing box's picture in the unit view: the body by kind, damper places
// and place in the unit, the mirror decision, and the pictures of the
// dampers that stand on a side wall drawn over the body.

#include "sections/mixing/CamereMiscela.h"

#include "cad/CadModel.h"
#include "sections/mixing/MixingLayers.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QString emf(const char *base) { return QString::fromLatin1(base) + QStringLiteral(".emf"); }

// Draws a picture into a rectangle, mirrored about its middle on request;
// false when there is no such picture. Windows metafile names (".wmf") are
// looked up like the others.
bool drawPiece(QPainter *dc, const QString &name, const QRectF &target, bool mirrored)
{
    if (!dc || target.width() <= 0 || target.height() <= 0)
        return false;
    QString file = name;
    if (file.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        file = file.left(file.size() - 4) + QStringLiteral(".emf");
    CEMF piece;
    if (!qv::LoadRecoveryPiece(piece, file))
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

// A printed page: a printer (or its preview) or a page written to a file.
bool onPrinter(const QPainter *dc)
{
    return dc && (dynamic_cast<const QPagedPaintDevice *>(dc->device()) != nullptr
                  || (dc->device() && dc->device()->devType() == QInternal::Printer));
}

// A printed page renders the thin side-wall pictures heavier than the
// screen: the damper is drawn a little smaller and its grille a little
// taller, about the same middle, so that the grille's bars still show
// around the blades.
QRectF printerCorrected(const QRectF &r, const QString &name)
{
    double sx = 1.0, sy = 1.0;
    if (name.startsWith(QLatin1String("serrlatoGriglia"), Qt::CaseInsensitive)) {
        sy = 1.1;
    } else if (name.startsWith(QLatin1String("serrlato2"), Qt::CaseInsensitive)
               || name.startsWith(QLatin1String("sallaterale"), Qt::CaseInsensitive)) {
        sx = sy = 0.9;
    }
    const QPointF c = r.center();
    return QRectF(c.x() - r.width() * sx / 2, c.y() - r.height() * sy / 2, r.width() * sx, r.height() * sy);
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
            // The variant code of the boxes the compact lines' accessories add.
            const int variant = m_nAccType;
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
    // A box the unit's renumbering marked as the second one (-2) starts the
    // return branch.
    if (V || U || m_nAccoppiamento == -2)
        return emf("3serrVerticale");
    const double len = GetLunghezza();
    if (len > moduleLimit() - 2 * profileOffset() || GetOptionValue(QStringLiteral("TIPO3SERRORIZ")) == 1.0)
        return emf("3serrsplit");
    return emf("3serr");
}

QRectF CCamereMiscela::BodyFrame() const
{
    QRectF r(m_rcPicture);
    const PictureUnit *pu = m_pPictureUnit;
    int marginY = 0;
    if (m_bSopra)
        marginY = const_cast<CCamereMiscela *>(this)->GetMonoblocco() != 0 ? 11 : 8;
    else if (pu && pu->stacked && pu->posRipresa >= 0 && m_nPosizione - 1 <= pu->posRipresa)
        marginY = 8;
    else if (!(pu && (pu->fianco || pu->baseFrame)))
        marginY = 7;
    const int pw = m_emf.GetWidth();
    const bool unscaled = pw <= 100 || (m_nTipo == 8 && pu && pu->stacked && m_bRipresa);
    const double scale = unscaled ? 1.0 : pw / 63.0;
    const double mx = m_nMarginePicX * scale, my = marginY * scale;
    if (r.width() > 2 * mx && r.height() > 2 * my)
        r.adjust(mx, my, -mx, -my);
    return r;
}

int CCamereMiscela::AlignmentPieces()
{
    if (m_nTipo != 6 || !m_pOffer || !unitUpperLevel())
        return 0;
    const QString body = BodyPicture();
    if (body.compare(QStringLiteral("Apre.emf"), Qt::CaseInsensitive) != 0
        && body.compare(emf("chiude"), Qt::CaseInsensitive) != 0)
        return 0;
    // The lengths of the two levels; the shorter one takes the pieces.
    double own = 0.0, other = 0.0;
    for (CBaseSect *s : m_pOffer->Sezioni()) {
        if (!s || s == this)
            continue;
        (s->m_bSopra == m_bSopra ? own : other) += s->GetLunghezza();
    }
    own += GetLunghezza();
    return other > own ? int((other - own) / 250.0) : 0;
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
    int used = CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
    m_sovrapposizioni.clear();
    // An open or closing end piece of a level shorter than the other one
    // is lengthened by empty pieces so that the two levels line up.
    const int pieces = (serie != 9 && serie != 10 && used > 0) ? AlignmentPieces() : 0;
    if (pieces > 0) {
        CEMF empty;
        if (qv::LoadRecoveryPiece(empty, emf("vuota250")) && empty.GetAspectRatio() > 0) {
            const QRect body = m_rcPicture;
            const int w = std::max(1, int(body.height() / empty.GetAspectRatio()));
            for (int i = 1; i <= pieces; ++i) {
                if (dc && draw)
                    empty.Draw(*dc, QRectF(body.left() - i * w, body.top(), w, body.height()));
                m_sovrapposizioni << emf("vuota250");
            }
            used += pieces * w;
        }
    }
    m_rettSovrapposizioni.clear();
    const auto drawPiece = [this](QPainter *p, const QString &name, const QRectF &target, bool mirrored) {
        if (::drawPiece(p, name, target, mirrored)) {
            m_sovrapposizioni.append(name);
            m_rettSovrapposizioni.append({name, target});
        }
    };
    if (dc && draw && serie == 10 && m_nTipo == 7 && used > 0) {
        // The Korvin two-damper box: its damper and grille by the unit's two
        // opening settings; the return side's on the end wall of a box that
        // opens the unit and on the body, the supply side's damper on the body.
        const QRectF body = BodyFrame();
        const auto pieces = [](int v) {
            QStringList names;
            if (v == 1 || v == 3)
                names << QStringLiteral("SERRANDA1.wmf");
            if (v == 2 || v == 3)
                names << QStringLiteral("GRIGLIA1.wmf");
            return names;
        };
        const int first = OpeningSetting10(0), second = OpeningSetting10(1);
        if (first > 0) {
            if (m_nPosizione == 1) {
                // The unit's first section stands at the upstream (right) end.
                const QRectF end(body.right() - 0.2 * body.width(), body.top() + 0.2 * body.height(),
                                 0.2 * body.width(), 0.6 * body.height());
                for (const QString &name : pieces(first))
                    drawPiece(dc, name, end, false);
            }
            const QRectF top(body.left() + 0.3 * body.width(), body.top(), 0.4 * body.width(), 0.45 * body.height());
            for (const QString &name : pieces(first))
                drawPiece(dc, name, top, false);
        }
        if (second > 0)
            drawPiece(dc, QStringLiteral("SERRANDA1.wmf"),
                      QRectF(body.left() + 0.3 * body.width(), body.top() + 0.55 * body.height(), 0.4 * body.width(),
                             0.45 * body.height()),
                      false);
    }
    if (!dc || !draw || serie == 9 || serie == 10 || used <= 0)
        return used;
    const bool printer = onPrinter(dc);
    const auto drawSide = [&](const QString &name, const QRectF &target, bool mirrored) {
        drawPiece(dc, name, printer ? printerCorrected(target, name) : target, mirrored);
    };

    // The dampers on the walls other than the back, over the body's frame
    // (the picture rectangle less the margins the body was drawn with).
    const QRectF body = BodyFrame();
    const bool V = unitVerticale();
    const int count = m_pOffer ? m_pOffer->GetNumSezioni() : 0;
    const int index = m_nPosizione - 1;
    const bool rightEnd = m_nPosizione == count
                          || (m_pOffer && m_pOffer->RipresaTopEnd >= 0 && index == m_pOffer->RipresaTopEnd)
                          || (m_pOffer && m_pOffer->MandataLowerEnd >= 0 && index == m_pOffer->MandataLowerEnd + 1)
                          || (m_nTipo != 8 && V);
    const auto place = [&](CCamereMiscela *s, int value, bool own) {
        // The accessories that tell the opening's pieces: the box's own
        // damper, or a partner's (a damper section of kind 8).
        const bool noDamper = own ? (s->GetValAccessorio(21) == 52) : (s->GetValAccessorio(181) == 483);
        const bool grille = own ? s->GetValAccessorio(22) == 53 : s->GetValAccessorio(38) == 87;
        const bool joint = own ? s->GetValAccessorio(23) == 55 : s->GetValAccessorio(39) == 89;
        switch (value) {
        case 61:
        case 93: {
            qv::BoccaFlags f;
            if (own) {
                const int a21 = s->GetValAccessorio(21), a344 = s->GetValAccessorio(344);
                f.noOutlet = a21 == 492 || a21 == 52;
                f.verticalGrille = s->GetValAccessorio(203) == 551;
                f.flange = a344 > 0 && a344 != 2975;
            } else {
                const int a181 = s->GetValAccessorio(181), a349 = s->GetValAccessorio(349);
                f.noOutlet = a181 == 493 || a181 == 483;
                f.verticalGrille = s->GetValAccessorio(251) == 901;
                f.flange = a349 > 0 && a349 != 2990;
            }
            f.joint = joint;
            f.grille = grille;
            double x1 = body.left(), x2 = body.left() + 1.1 * body.width();
            if (m_nTipo == 8) {
                x1 = body.left() + (V ? 0.15 : 0.0) * body.width();
                x2 = body.left() + 0.45 * body.width();
            }
            m_sovrapposizioni << qv::DrawBoccaPicture(dc, x1, x2, body.top(), s, f);
            break;
        }
        case 62:
        case 94: {
            const bool right = m_bRovesciata != 0;
            const QRectF part = right ? QRectF(body.left() + 0.4 * body.width(), body.top(), 0.6 * body.width(),
                                               body.height())
                                      : QRectF(body.left(), body.top(), 0.6 * body.width(), body.height());
            drawSide(noDamper ? emf("sallaterale") : emf("serrlato2"), part, right);
            const bool sideGrille = own ? s->GetValAccessorio(22) != 54 : s->GetValAccessorio(38) != 88;
            if (sideGrille)
                drawSide(emf("serrlatoGriglia"), part, right);
            break;
        }
        case 63:
        case 816:
        case 229: {
            const QRectF band = value == 816
                                    ? QRectF(body.left(), body.top() + 5, body.width(), body.height() - 10)
                                    : QRectF(body.left(), body.top() + 0.2 * body.height(), body.width(),
                                             0.4 * body.height());
            m_sovrapposizioni << qv::DrawFrontDamper(dc, band, m_nTipo, rightEnd, grille, joint);
            break;
        }
        case 1063:
        case 3004: {
            QRectF part = body;
            if (m_nTipo == 8) {
                const double share = V ? 0.8 : 0.4;
                part = QRectF(body.right() - share * body.width(), body.top(), share * body.width(), body.height());
            }
            m_sovrapposizioni << qv::DrawBottomDamper(dc, part, m_pOffer && m_pOffer->HasBasamento(0), joint);
            break;
        }
        case 3112:
        case 3117: drawSide(emf("sallateraleOpp"), body, false); break;
        default: break;
        }
    };
    if (m_nTipo == 8) {
        place(this, GetValAccessorio(41), false);
        if (m_pPartner1 && m_pPartner1->GetValAccessorio(45) == 101)
            drawPiece(dc, V || unitUpperLevel() ? emf("salverticale") : emf("salorizzontale"), body, false);
        if (m_pPartner2)
            place(m_pPartner2.get(), m_pPartner2->GetValAccessorio(41), false);
    } else {
        place(this, GetValAccessorio(26), true);
        if (m_nTipo == 7 && m_pPartner1)
            place(m_pPartner1.get(), m_pPartner1->GetValAccessorio(41), false);
    }
    return used;
}

double CCamereMiscela::DrawDwgDamper(double view, double insert)
{
    m_blocchiSerrande.clear();
    m_fileBlocchiSerrande.clear();
    if (!m_pOffer || m_pOffer->SERIEMAC != 10 || m_nTipo != 7)
        return 0.0;
    // The blocks by the view and the unit's two opening settings; they come
    // from the block library of the unit's grille series, while it has none
    // from the unit's own library.
    m_blocchiSerrande = qv::DamperBlocks10(int(view), OpeningSetting10(0), OpeningSetting10(1));
    m_fileBlocchiSerrande = QString::asprintf("GR%d.dxf", SerieGriglie() >= 0 ? SerieGriglie() : m_pOffer->IDMacchina);
    qv::cad::Drawing *drawing = m_pDwgGraphics ? m_pDwgGraphics->drawing() : nullptr;
    if (!drawing || insert == 0)
        return 0.0;
    // The box's two openings in the view's block: the first on its roof
    // (centred), the second on its front (the upstream end, centred in
    // height).
    const CadRect box = int(view) == 1 ? m_rcDwg : m_rcDwgVista;
    if (box.width() <= 0 || box.height() <= 0)
        return 0.0;
    const double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const double low = std::min(box.top, box.bottom), high = std::max(box.top, box.bottom);
    for (const QString &name : std::as_const(m_blocchiSerrande)) {
        const std::array<double, 4> e = InsertDwgBlock(drawing, name, 0.0, 0.0, 0.0, 0.0, false, false, false, 1, 1.0,
                                                       1.0, false, m_fileBlocchiSerrande, false);
        const double w = e[1] - e[0], h = e[3] - e[2];
        if (w <= 0 && h <= 0)
            continue;
        const bool roof = name.startsWith(QLatin1String("SERRSUP"));
        const double x = roof ? left + (right - left - w) / 2.0 : right - w;
        const double y = roof ? high : low + (high - low - h) / 2.0;
        InsertDwgBlock(drawing, name, x, y, w, h, true, false, false, 1, 1.0, 1.0, false, m_fileBlocchiSerrande,
                       false);
    }
    return 0.0;
}
