// The plate exchanger in the unit view: its picture by layout (bypass,
// recirculation, vertical or horizontal, series, built-in filter), the
// pieces that close or open a transport module around it and its two outer
// dampers; the reactions to an accessory change (picture, the unit's layout
// flags, the built-in filter) and the drip tray's length and position.

#include "sections/recovery/RecupStaticoSect.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "sections/framework/SectRowElements.h"
#include "sections/fans/VentMandata.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QDir>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// Reads the option on each call, so a changed option takes effect at the next draw or calculation.
double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

// Builds the file name in three steps whose order matters: layout first, then the series names
// that replace it, then the suffix for value 553. The const_cast is there because the accessory
// getters are called on a non-const object.
QString CRecupStaticoSect::PictureName() const
{
    auto *self = const_cast<CRecupStaticoSect *>(this);
    const bool R = self->damper2()->GetValAccessorio(121) == 316;
    const bool B = self->GetValAccessorio(89) == 237;
    const bool fianco = m_pOffer && m_pOffer->FIANCO != 0;
    // A unit with FIANCO set counts as not horizontal here even when accessory 86 holds 230, so it
    // gets one of the Vert pictures unless the series step replaces the name.
    const bool H = self->GetValAccessorio(86) == 230 && !fianco;
    const bool onTop = m_pOffer && m_pOffer->m_bLivelloSuperiore;
    QString name;
    if (R && H)
        name = B ? QStringLiteral("RecStaticoByPass.emf") : QStringLiteral("RecStatico.emf");
    else if (R)
        name = B ? QStringLiteral("RecStaticoVertByPass.emf") : QStringLiteral("RecStaticoVert.emf");
    else if (H && !onTop)
        name = B ? QStringLiteral("RecStaticoByPassRic.emf") : QStringLiteral("RecStaticoRic.emf");
    else
        name = B ? QStringLiteral("RecStaticoVertByPassRic.emf") : QStringLiteral("RecStaticoVertRic.emf");
    // Value 500 discards the name chosen above, so H and onTop no longer matter and only R and B
    // select the series picture.
    if (self->GetValAccessorio(186) == 500) {
        if (R)
            name = B ? QStringLiteral("RecStaticoVertSerie.emf") : QStringLiteral("RecStaticoSerie.emf");
        else
            name = B ? QStringLiteral("RecStaticoVertSerieRic.emf") : QStringLiteral("RecStaticoSerieRic.emf");
    }
    // Cutting four characters relies on every name above ending in ".emf": "RecStatico.emf"
    // becomes "RecStaticonoF.emf". A name with a longer extension would be cut in the wrong place.
    if (self->GetValAccessorio(204) == 553)
        name = name.left(name.size() - 4) + QStringLiteral("noF.emf");
    return name;
}

// Lets the base class place the main picture, then hangs the other pieces on its rectangle.
// Returns the base result plus the width of the one-piece end piece, if there is one. With no
// painter, or with draw false, the pieces are still measured and recorded in m_pezziDisegnati.
int CRecupStaticoSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // The helpers below only append, so without this reset the pieces of earlier passes would pile
    // up in the list.
    m_pezziDisegnati.clear();
    COffer *u = m_pOffer;
    const bool verticale = u && u->Verticale;
    // Without a painter the offset keeps its last value, which may be the 80 or 95 set in
    // OnAccessorioChanged.
    if (dc) {
        if (verticale) {
            m_dOffsetPicture = 0;
        } else {
            const QPaintDevice *device = dc->device();
            const double dpi = device ? device->logicalDpiY() : 96.0;
            // The offset is 88 pixels at 96 dpi and scales with the device: 176 at 192 dpi.
            m_dOffsetPicture = 88.0 * dpi / 96.0;
        }
    }
    m_nMarginePicX = 0;
    m_nMarginePicY = 0;
    m_szEmf = PictureName();
    // The offset is taken off here and added back in the base call, so the base receives the
    // original top less pictureShift, apart from rounding to whole pixels.
    top = int(int(top - m_dOffsetPicture) - pictureShift);
    m_bSimboloSerranda = GetValAccessorio(155) != 401 ? 1 : 0;
    int room = CRecuperatoreSect::DrawPicture(dc, left, int(top + m_dOffsetPicture), right, bottom, draw);
    // Every later rectangle is derived from the main picture, so with no width there is nothing to
    // attach pieces to.
    if (m_rcPicture.width() <= 0)
        return room;
    // A working copy: the one-piece end piece may widen it, while m_rcPicture stays as the base
    // class left it. Everything placed afterwards uses the widened right edge.
    QRect pic = m_rcPicture;

    // The rectangle is recorded before any test, so the list also holds pieces that are not
    // painted, even those with zero width.
    const auto piece = [&](const QString &name, const QRect &rect) {
        m_pezziDisegnati.append({name, rect});
        if (!dc || !draw || rect.width() <= 0 || rect.height() == 0)
            return;
        CEMF p;
        if (qv::LoadRecoveryPiece(p, name))
            p.Draw(*dc, rect.normalized());
    };
    // Scales the width in proportion to the wanted height: a 200 by 400 picture at height 100
    // gives 50. A picture that fails to load or has no height gives 0, which also avoids a
    // division by zero.
    const auto widthOf = [](const QString &name, int height) {
        CEMF p;
        if (!qv::LoadRecoveryPiece(p, name) || p.GetHeight() <= 0)
            return 0;
        return p.GetWidth() * height / p.GetHeight();
    };

    // The end piece of a one-piece module after the section.
    if (u) {
        const bool following = u->GetNumSezioni() > 1 && u->FindSezioneAfter(m_nPosizione, 1);
        const bool returnBranch = u->RipresaLowerEnd != -1 || u->RipresaTopEnd != -1;
        // Exceeding either limit, length or height, is enough to count as a long unit.
        const bool longUnit = u->m_lunghezzaMacchina > option("MAXLENMODULO2") || u->AltezzaMacchina > option("ALTMONOBLOCCO");
        const double width2 = 2 * u->GetOuterBaseAt(99);
        // Twice the outer base must lie strictly between the two limits; a value equal to either
        // one does not qualify.
        const bool sideBySide = fiancoCalc && width2 > option("ALTMONOBLOCCO2") && width2 < option("MAXLENMODULO2");
        // Two independent cases lead here. The return branch case needs construction type 1, while
        // the side by side case accepts any type, which is why the name is still chosen by type
        // below.
        if (following && ((returnBranch && u->m_tipoCostruzione == 1 && longUnit) || sideBySide)) {
            const QString name = u->m_tipoCostruzione == 1 ? QStringLiteral("giunzioneMono.emf") : QStringLiteral("chiudeMono.emf");
            const int w = widthOf(name, pic.height());
            // QRect::right() is the last pixel inside, hence the +1. With pic ending at 99 and w =
            // 20 the piece covers 100 to 119, and pic then ends at 119. With w = 0 the right edge
            // stays at 99.
            const QRect r(pic.right() + 1, pic.top(), w, pic.height());
            piece(name, r);
            pic.setRight(r.right());
            room += w;
        }
    }

    // The start and end pieces of the upper level (not for a vertical unit).
    if (u && !verticale) {
        // The height of the upper strip in whole pixels, which is the picture offset after
        // truncation, for example 88 at 96 dpi.
        const int band = int(pic.top() + m_dOffsetPicture) - pic.top();
        // A side the base drawing already closed with its row element keeps
        // only that element.
        if (m_nPosizione > 1 && qv::StartElementOf(*this).isEmpty()) {
            // An index of -1 and an index that no longer yields a section are treated alike.
            const bool noTopEnd = u->MandataTopEnd == -1 || !u->GetSezione(u->MandataTopEnd);
            if (noTopEnd) {
                const int h = band - 13;
                // The width is scaled for a height 13 pixels less than the band, though the piece
                // fills the whole band: a band of 88 takes its width from 75. The lower bound of 1
                // keeps the height positive when the offset is small.
                const int w = widthOf(QStringLiteral("apreRot.emf"), std::max(1, h));
                piece(QStringLiteral("apreRot.emf"), QRect(pic.left() - w, pic.top(), w, band));
            } else if (u->MandataLowerEnd == -1) {
                const int w = widthOf(QStringLiteral("apre.emf"), 100);
                piece(QStringLiteral("apre.emf"), QRect(pic.left() - w, pic.bottom() - 100, w, 100));
            }
        }
        if ((u->FindSezioneAfter(m_nPosizione, 1) || u->RipresaTopEnd > 0) && qv::EndElementOf(*this).isEmpty()) {
            const bool noTopStart = u->RipresaTopStart == -1 || !u->GetSezione(u->RipresaTopStart);
            // At a row end the first piece is suppressed, but control still reaches the second
            // test, so the lower closing piece can appear there.
            if (noTopStart && !IsRowEnd()) {
                const int w = widthOf(QStringLiteral("chiudeRot.emf"), std::max(1, band - 13));
                piece(QStringLiteral("chiudeRot.emf"), QRect(pic.right() + 1, pic.top(), w, band));
            } else if (u->RipresaTopEnd >= 0 && u->RipresaLowerStart == -1) {
                const int w = widthOf(QStringLiteral("chiude.emf"), 100);
                piece(QStringLiteral("chiude.emf"), QRect(pic.right() + 1, pic.bottom() - 100, w, 100));
            }
        }
    }

    // The outer dampers.
    CBaseSect *d1 = damper1(), *d3 = damper3();
    // Accessory 226 selects where the damper sits; any other value draws nothing. The helpers get
    // a null painter when only measuring, so they still record their rectangles.
    switch (d1->GetValAccessorio(226)) {
    case 639: DrawDamperFront1(dc && draw ? dc : nullptr, pic, d1, d1->GetValAccessorio(182) == 494); break;
    case 640: DrawDamperTop(dc && draw ? dc : nullptr, pic, d1, d1->GetValAccessorio(182) == 494); break;
    case 641: DrawDamperSide(dc && draw ? dc : nullptr, pic, d1, false); break;
    default: break;
    }
    switch (d3->GetValAccessorio(226)) {
    case 639:
        DrawDamperFront3(dc && draw ? dc : nullptr, pic, d3, d3->GetValAccessorio(182) == 494, GetValAccessorio(86) == 231);
        break;
    case 640: DrawDamperTop(dc && draw ? dc : nullptr, pic, d3, d3->GetValAccessorio(182) == 494); break;
    // For the side position the last argument means the vertical layout (231), not the 494 setting
    // it carries for the top and front positions.
    case 641: DrawDamperSide(dc && draw ? dc : nullptr, pic, d3, GetValAccessorio(86) == 231); break;
    default: break;
    }
    return room;
}

namespace {
using Piece = qv::RecoveryPiece;
} // namespace

// The damper spans from 5% to about 46% of the picture width, and the one from damper3() is moved
// half a width right, to about 55% to 96%. An optional joint goes on top of it.
void CRecupStaticoSect::DrawDamperTop(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag)
{
    const int W = pic.width();
    int l1 = int(pic.left() + 0.05 * W);
    int r1 = int(l1 + 0.41 * W);
    if (damper == damper3()) {
        l1 = int(l1 + 0.5 * W);
        r1 = int(r1 + 0.5 * W);
    }
    const auto draw = [&](const QString &name, const QRect &r) {
        m_pezziDisegnati.append({name, r});
        Piece p(name);
        if (dc && p.ok && r.width() > 0)
            p.emf.Draw(*dc, r.normalized());
    };
    int upper = pic.top();
    bool drawn = false;
    if (damper->GetValAccessorio(182) != 485) {
        const Piece p(QStringLiteral("salverticale.emf"));
        const int hA = p.heightFor(r1 - l1);
        // With flag the damper lies inside the section, starting 8 pixels below its top edge;
        // otherwise it stands on that edge. For a top of 100 and hA = 40 that is 108 to 148, or 60
        // to 100.
        const int bottom = flag ? int(pic.top() + hA + 8.0) : pic.top();
        const int top = flag ? bottom - hA : int(pic.top() - hA);
        draw(QStringLiteral("salverticale.emf"), QRect(QPoint(l1, top), QPoint(r1, bottom)));
        upper = top;
        drawn = true;
    }
    if (damper->GetValAccessorio(92) == 244) {
        const Piece p(QStringLiteral("Giuntoh.emf"));
        // Taking off 8 cancels the inward shift, so the joint of an inner damper ends on the
        // section's edge: 108 - 8 = 100. Above an outer damper it ends at the damper's top, and
        // with no damper it rests on the section itself.
        const int bottom = (drawn ? upper : pic.top()) - (flag ? 8 : 0);
        const int h = p.heightFor(r1 - l1);
        draw(QStringLiteral("Giuntoh.emf"), QRect(QPoint(l1, bottom - h), QPoint(r1, bottom)));
    }
}

// Here flag selects the place near the lower edge. Unlike the other positions, value 485 still
// draws a piece, only with another picture.
void CRecupStaticoSect::DrawDamperSide(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag)
{
    const int W = pic.width(), Hp = pic.height();
    int l1 = int(pic.left() + 0.05 * W);
    int r1 = int(l1 + 0.41 * W);
    if (damper == damper3()) {
        l1 = int(l1 + 0.5 * W);
        r1 = int(r1 + 0.5 * W);
    }
    const QString name = damper->GetValAccessorio(182) == 485 ? QStringLiteral("sallaterale2.emf") : QStringLiteral("serrlato2.emf");
    const Piece p(name);
    const int h = p.heightFor(r1 - l1);
    QRect r;
    if (flag) {
        const int bottom = int(pic.bottom() - 0.1 * Hp);
        r = QRect(QPoint(l1, bottom - h), QPoint(r1, bottom));
    } else {
        if (damper == damper3()) {
            // Together with the earlier half width this starts the piece at about 110% of the
            // picture width, so it lies beyond the right edge.
            l1 = int(l1 + 0.55 * W);
            r1 = int(r1 + 0.55 * W);
        }
        const int bottom = int(pic.top() + h + 8.0);
        // The exhaust damper hangs upside down when the first return fan is
        // not on the upper level.
        bool returnFanUp = false;
        // Only the first return fan of type 21 decides. With no offer or no such fan the flag
        // stays false and the damper3() piece takes the lowered position.
        if (m_pOffer) {
            for (CBaseSect *s : m_pOffer->Sezioni()) {
                auto *fan = dynamic_cast<CVentMandata *>(s);
                if (fan && s->m_nTipo == 21 && fan->ISRIPRESA) {
                    // INV reverses the level: the result is true when exactly one of m_bSopra and
                    // INV is set.
                    returnFanUp = (s->m_bSopra != 0) != (fan->INV != 0);
                    break;
                }
            }
        }
        if (damper == damper3() && !returnFanUp)
            r = QRect(QPoint(l1, bottom + 20 + h), QPoint(r1, bottom + 20));
        else
            r = QRect(QPoint(l1, bottom - h), QPoint(r1, bottom));
    }
    m_pezziDisegnati.append({name, r});
    if (dc && p.ok && r.width() > 0)
        const_cast<CEMF &>(p.emf).Draw(*dc, r.normalized());
}

// Lines up pieces leftwards from the left edge, in a band from 5% to 35% of the height. For a
// height of 200 that is roughly 10 to 70 below the top.
void CRecupStaticoSect::DrawDamperFront1(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag)
{
    const int Hp = pic.height();
    const int top = int(pic.top() + 0.05 * Hp), bottom = int(pic.top() + 0.35 * Hp);
    const int h = bottom - top;
    int anchor = pic.left() - 8;
    // The argument from is the piece's left edge when it goes rightwards; otherwise the piece ends
    // just before it. The returned rectangle gives the caller the next anchor.
    const auto place = [&](const QString &name, bool rightwards, int from) {
        const Piece p(name);
        const int w = p.widthFor(h);
        const QRect r = rightwards ? QRect(from, top, w, h) : QRect(from - w, top, w, h);
        m_pezziDisegnati.append({name, r});
        if (dc && p.ok && w > 0)
            const_cast<CEMF &>(p.emf).Draw(*dc, r);
        return r;
    };
    if (damper->GetValAccessorio(182) != 485) {
        const QRect r = flag ? place(QStringLiteral("serrRecSX.emf"), true, pic.left())
                             : place(QStringLiteral("serrRecSX.emf"), false, pic.left() - 8);
        anchor = r.left();
    }
    // Without flag each piece ends where the previous one begins: after a damper at 62 to 91, a
    // joint 20 wide takes 42 to 61. With flag the damper is inside the section, so the pieces
    // start from a fixed point 8 pixels outside it.
    const auto next = [&](const QString &name) {
        const QRect r = place(name, false, flag ? pic.left() - 8 : anchor);
        if (!flag)
            anchor = r.left();
    };
    // The order of these four tests is the order of the pieces from the section outwards, so
    // moving one changes the drawing.
    if (damper->GetValAccessorio(91) == 242)
        next(QStringLiteral("grigliav.emf"));
    if (damper->GetValAccessorio(252) == 904)
        next(QStringLiteral("grigliap.emf"));
    if (damper->GetValAccessorio(92) == 244)
        next(QStringLiteral("giuntov.emf"));
    // The test is reversed compared with those above: the flange appears for every value except
    // 3121.
    if (damper->GetValAccessorio(378) != 3121)
        next(QStringLiteral("flangiav.emf"));
}

// Works like DrawDamperFront1 but first picks one of three places: low on the left for a vertical
// or fiancoCalc layout, slightly lower on the left for the normal case, or high on the right for
// value 499. Each band is 30% of the height.
void CRecupStaticoSect::DrawDamperFront3(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag, bool vertical)
{
    const int Hp = pic.height();
    const bool series499 = GetValAccessorio(186) == 499;
    const Piece first(QStringLiteral("serrRecSX.emf"));
    int top, bottom;
    QString firstName = QStringLiteral("serrRecSX.emf");
    bool rightwards = false;
    int from = 0, anchor = 0;
    if (vertical || fiancoCalc) {
        top = int(pic.bottom() - 0.45 * Hp);
        bottom = int(pic.bottom() - 0.15 * Hp);
        rightwards = flag;
        from = flag ? pic.left() : pic.left() - 8;
        anchor = pic.left() - 8;
    } else if (!series499) {
        top = int(pic.bottom() - 0.42 * Hp);
        bottom = int(pic.bottom() - 0.12 * Hp);
        rightwards = flag;
        from = flag ? pic.left() + first.emf.GetWidth() / 10 : pic.left();
        anchor = pic.left();
    } else {
        top = int(pic.top() + 0.05 * Hp);
        bottom = int(pic.top() + 0.35 * Hp);
        firstName = QStringLiteral("serrRecDX.emf");
        const Piece dx(firstName);
        rightwards = !flag;
        from = flag ? pic.right() - dx.emf.GetWidth() / 10 : pic.right() + 8;
        anchor = pic.right() + 8;
    }
    const int h = bottom - top;
    const auto place = [&](const QString &name, bool right, int at) {
        const Piece p(name);
        const int w = p.widthFor(h);
        const QRect r = right ? QRect(at, top, w, h) : QRect(at - w, top, w, h);
        m_pezziDisegnati.append({name, r});
        if (dc && p.ok && w > 0)
            const_cast<CEMF &>(p.emf).Draw(*dc, r);
        return r;
    };
    const bool outwards = !vertical && series499; // the pieces go rightwards
    if (damper->GetValAccessorio(182) != 485) {
        const QRect r = place(firstName, rightwards, from);
        // On the right side the next piece must start one pixel past this one, because
        // QRect::right() is inclusive; on the left side left() already serves as an exclusive end.
        anchor = outwards ? r.right() + 1 : r.left();
    }
    const auto next = [&](const QString &name) {
        const int at = flag ? (outwards ? pic.right() + 8 : pic.left() - 8) : anchor;
        const QRect r = place(name, outwards, at);
        if (!flag)
            anchor = outwards ? r.right() + 1 : r.left();
    };
    if (damper->GetValAccessorio(91) == 242)
        next(QStringLiteral("grigliav.emf"));
    if (damper->GetValAccessorio(252) == 904)
        next(outwards ? QStringLiteral("Grigliapv.emf") : QStringLiteral("grigliap.emf"));
    if (damper->GetValAccessorio(92) == 244)
        next(QStringLiteral("giuntov.emf"));
    if (damper->GetValAccessorio(378) != 3121)
        next(QStringLiteral("flangiavDX.emf"));
}

// Uses valueId for the accessory being changed and stored values for the others. The picture and
// the unit flags are updated first and the base class is called last.
void CRecupStaticoSect::OnAccessorioChanged(int accessoryId, int valueId)
{
    COffer *u = m_pOffer;
    const bool loading = Unit() && Unit()->IsLoading();
    const bool R = damper2()->GetValAccessorio(121) == 316;
    const auto horizontal = [&](bool B) {
        return B ? (R ? QStringLiteral("RecStaticoByPass.emf") : QStringLiteral("RecStaticoByPassRic.emf"))
                 : (R ? QStringLiteral("RecStatico.emf") : QStringLiteral("RecStaticoRic.emf"));
    };
    const auto vertical = [&](bool B) {
        return B ? (R ? QStringLiteral("RecStaticoVertByPass.emf") : QStringLiteral("RecStaticoVertByPassRic.emf"))
                 : (R ? QStringLiteral("RecStaticoVert.emf") : QStringLiteral("RecStaticoVertRic.emf"));
    };
    const bool B = GetValAccessorio(89) == 237;
    if (accessoryId == 86) {
        // This leaves before anything is changed: with secondary mixing, 231 alters neither
        // picture nor flags, and the base class is not called.
        if (u && u->HasMiscelaSecondaria() && valueId == 231)
            return;
        if (valueId == 230 && !(u && u->FIANCO)) {
            m_szEmf = horizontal(B);
            if (u)
                u->Verticale = false;
            m_dOffsetPicture = 80.0;
        } else {
            m_szEmf = vertical(B);
            // While a unit is loading, this branch changes only the picture and the offset and
            // leaves the unit's flags alone.
            if (u && !loading) {
                if (valueId == 230 && u->FIANCO) {
                    u->Verticale = false;
                } else {
                    u->Verticale = true;
                    u->FIANCO = 0;
                }
            }
            m_dOffsetPicture = 0;
        }
        LoadPictureFile(m_szEmf);
    } else if (accessoryId == 89) {
        // The orientation comes from stored accessory 86, and the bypass from the new valueId
        // rather than from B.
        if (GetValAccessorio(86) == 230) {
            m_szEmf = horizontal(valueId == 237);
            m_dOffsetPicture = 95.0;
        } else {
            m_szEmf = vertical(valueId == 237);
            m_dOffsetPicture = 0;
        }
        LoadPictureFile(m_szEmf);
    } else if (accessoryId == 204) {
        filterInside = GetOptionValue(QStringLiteral("ESECFILTROREC")) != 0 && valueId != 553;
    }
    if (accessoryId == 204 || accessoryId == 237) {
        // A change of 204 refreshes the filter only if 237 already has a value; a change of 237
        // always tries to.
        if (accessoryId == 237 || GetValAccessorio(237) != -1) {
            CFiltriACellaRec *f = filter1();
            const auto it = m_mapValAccessori.constFind(GetValAccessorio(237));
            // If the stored value has no entry in the map, the filter keeps its kind and its
            // accessory.
            if (it != m_mapValAccessori.constEnd()) {
                f->filterKind = int(it->val1);
                // Maps the filter kind to the value for the filter's accessory 1: kind 1 gives
                // 567, kind 10 gives 566. A kind that is not listed updates filterKind but leaves
                // that accessory as it was.
                static const QHash<int, int> classValue = {{1, 567}, {2, 568}, {3, 569},  {4, 570}, {5, 3},
                                                            {6, 1},   {10, 566}, {11, 437}, {16, 577}};
                if (classValue.contains(f->filterKind))
                    f->SetValAccessorio(1, classValue.value(f->filterKind));
            }
        }
    }
    // Runs for every accessory, also while loading, and looks only at valueId. A FIANCO still set
    // wins over 231; outside loading, the branch for accessory 86 has already cleared it, so 231
    // then makes the unit vertical and clears the upper sections.
    if (u) {
        if (u->FIANCO || valueId == 230) {
            u->Verticale = false;
        } else if (valueId == 231) {
            u->Verticale = true;
            u->FIANCO = 0;
            COffer::ClearSezioniTop(*u);
        }
    }
    refreshViews = true;
    CRecuperatoreSect::OnAccessorioChanged(accessoryId, valueId);
}

// Only negative options give a length: half the height times the square root of 2, rounded to
// tens, plus an allowance. For a height of 1000, 707.1 becomes 710; option -1 adds 5 for 715, and
// option -30 adds 30 for 740.
double CRecupStaticoSect::GetLenBacinella()
{
    const double t = option("TIPOBACRECUPSTATICO");
    if (t >= 0)
        return 0.0;
    const int half = result.height / 2;
    const double base = RoundToDecimals(half * 1.4142 / 10, 0) * 10;
    return t == -1 ? base + 5 : base - t;
}

// Option 0 gives 0, a positive option returns the stored trayPosX, and a negative one computes the
// position from the section and tray lengths.
double CRecupStaticoSect::GetPosXBacinella()
{
    const double t = option("TIPOBACRECUPSTATICO");
    if (t == 0)
        return 0.0;
    if (t > 0)
        return trayPosX;
    COffer *u = m_pOffer;
    // The pack's x position in the module (the pack stands in the middle of
    // the section; the module's connection geometry is not computed here).
    const double E = GetLunghezza() / 2.0 + GetLenBacinella() / 2.0;
    // Subtracting the tray length from its right end E gives the left end of a centred tray. With
    // section 1200 and tray 715, E is 957.5 and x is 222.5 before the profile and CAD offsets.
    double x = E - GetLenBacinella() - (u ? u->GetProfileOffset() : 0) - 20 + m_dCadOffsetX;
    qv::UnitAccess *unit = Unit();
    // The panel length comes off only when both limits are exceeded, the module length and the
    // machine depth; without a unit or an offer x stays as computed.
    if (u && unit && GetLunghezza() > unit->GetMaxLenModulo() && u->GetOuterBaseAt(99) > GetMaxProfMacchina())
        x -= GetPanelLength();
    return x;
}
