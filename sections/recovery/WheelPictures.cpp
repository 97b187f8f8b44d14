// The rotary wheel in the unit view: its picture by layout (filter,
// recirculation, split module, horizontal wheel), the joint piece of a split
// module, the module pieces around it and its two outer dampers; the
// reactions to its accessories (layout, built-in filter) and its drip tray.

#include "sections/recovery/RecupRotativoSect.h"

#include "core/Options.h"
#include "core/Picture.h"
#include "offer/Offer.h"
#include "sections/framework/SectRowElements.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/recovery/RecoveryPieces.h"
#include "sections/recovery/SerrandeSect.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A value given to a damper of the module: on the damper and in its grid.
void setDamperValue(CBaseSect *d, int accessory, int value)
{
    // The value is stored before the damper is told, so its reaction already finds the new one.
    d->SetValAccessorio(accessory, value);
    d->OnAccessorioChanged(accessory, value);
}

} // namespace

// A split needs a section after the wheel in a unit of more than one section; then either size
// test is enough. Both compare strictly: with MAXLENMODULO1 at 2500, say, an outer base of 1250
// gives 2500 and no split, while 1260 gives 2520 and splits, provided fiancoCalc is set.
bool CRecupRotativoSect::IsSplit()
{
    COffer *u = m_pOffer;
    if (!u || u->GetNumSezioni() <= 1 || !u->FindSezioneAfter(m_nPosizione, 1))
        return false;
    const bool longUnit = u->m_tipoCostruzione == 1
                          && (u->m_lunghezzaMacchina > option("MAXLENMODULO2") || u->AltezzaMacchina > option("ALTMONOBLOCCO"));
    const bool wideUnit = fiancoCalc && 2 * u->GetOuterBaseAt(99) > option("MAXLENMODULO1");
    return longUnit || wideUnit;
}

// The name is put together from the state of the section: value 316 of accessory 121 on damper 2
// picks the names without Ric, and the built-in filter takes precedence over the split. With 316,
// no filter, a split module and a horizontal wheel the result is RecRotativo1NoF_oriz.emf.
QString CRecupRotativoSect::PictureName()
{
    const bool F = BuiltInFilter();
    QString name;
    if (damper2()->GetValAccessorio(121) == 316)
        name = F ? QStringLiteral("RecRotativo") : IsSplit() ? QStringLiteral("RecRotativo1NoF") : QStringLiteral("RecRotativoNoF");
    else
        name = F ? QStringLiteral("RecRotativoRic") : QStringLiteral("RecRotativoRicNoF");
    if (IsRuotaOrizzontale())
        name += QStringLiteral("_oriz");
    return name + QStringLiteral(".emf");
}

// Returns the width taken up, the joint piece included, so that the caller can go on from there.
// It also works without a painter or with draw off: the layout is then computed and
// m_pezziDisegnati filled, but the pieces and dampers placed here are not painted.
int CRecupRotativoSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // Filled afresh at each call; without this the pieces of the previous drawing would pile up.
    m_pezziDisegnati.clear();
    COffer *u = m_pOffer;
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
    const bool horizontal = IsRuotaOrizzontale();
    double offset = 0;
    if (GetValAccessorio(196) == 523) {
        // The offset is given for 96 dpi and scaled to the device: 88 stays 88 on a 96 dpi screen
        // and becomes 176 at 192 dpi. Without a device 96 dpi is assumed.
        const double base = horizontal ? 62.0 : 88.0;
        const QPaintDevice *device = dc ? dc->device() : nullptr;
        const double dpi = device ? device->logicalDpiY() : 96.0;
        offset = base * dpi / 96.0;
    }
    m_dOffsetPicture = offset;
    // From here on top is the raised edge, and the row's own top is got back by adding the offset:
    // with top 200 and offset 88 it becomes 112, and the base drawing below is still given 200.
    top = int(top - m_dOffsetPicture);
    drawCircleMarks = GetValAccessorio(174) != 467;
    m_nMarginePicX = 0;
    m_nMarginePicY = 0;
    int room = CRecuperatoreSect::DrawPicture(dc, left, int(top + m_dOffsetPicture), right, bottom, draw);
    // All that follows is placed against the picture's rectangle, so without a picture there is
    // nothing to attach it to.
    if (m_rcPicture.width() <= 0)
        return room;
    // A working copy, widened by the joint piece below, so that the closing pieces on the right
    // come after the joint and not over it.
    QRect pic = m_rcPicture;
    // Each piece is recorded before the test for painting, so the list is the same for a measuring
    // call. A rectangle of negative height is still drawn, turned upright by normalized().
    const auto piece = [&](const QString &name, const QRect &rect) {
        m_pezziDisegnati.append({name, rect});
        if (!dc || !draw || rect.width() <= 0 || rect.height() == 0)
            return;
        CEMF p;
        if (qv::LoadRecoveryPiece(p, name))
            p.Draw(*dc, rect.normalized());
    };
    // The joint of a module split after the wheel.
    if (IsSplit()) {
        const QString name = damper2()->GetValAccessorio(121) == 314 ? QStringLiteral("giunzioneMonoRot1.emf")
                                                                     : QStringLiteral("giunzioneMonoRot.emf");
        const int w = qv::RecoveryPiece(name).widthFor(pic.height());
        const QRect r(left + room, pic.top(), w, pic.height());
        piece(name, r);
        // The joint counts as part of the picture from here on: in the local copy, in the member
        // that outlives this call, and in the width returned.
        pic.setRight(r.right());
        m_rcPicture.setRight(r.right());
        room += w;
    }
    // The start and end pieces of the upper level (not for a vertical unit nor
    // a horizontal wheel).
    if (u && !u->Verticale && !horizontal) {
        const int lower = int(top + m_dOffsetPicture) == 0 ? 92 : int(top + m_dOffsetPicture);
        // The strip between the picture's upper edge and the row's top. With the row at 200 and
        // the picture at 112 the band is 88: the piece is 88 high and its width is taken for 75,
        // that is 88 less 13. A band of 13 or less would leave no height to take a width from, so
        // it gets no piece.
        const int band = lower - pic.top();
        // A side the base drawing already closed with its row element keeps
        // only that element.
        if (m_nPosizione > 1 && qv::StartElementOf(*this).isEmpty()) {
            // An index that leads to no section counts like -1, so a stale position does not pass
            // for an upper-level end.
            const bool noTopEnd = u->MandataTopEnd == -1 || !u->GetSezione(u->MandataTopEnd);
            if (noTopEnd && band > 13) {
                const int w = qv::RecoveryPiece(QStringLiteral("apreRot.emf")).widthFor(band - 13);
                piece(QStringLiteral("apreRot.emf"), QRect(pic.left() - w, pic.top(), w, band));
            } else if (!noTopEnd && u->MandataLowerEnd == -1) {
                // The supply has an upper end but no lower one: the piece goes at the foot of the
                // picture with a fixed height of 100, whatever the band.
                const int w = qv::RecoveryPiece(QStringLiteral("apre.emf")).widthFor(100);
                piece(QStringLiteral("apre.emf"), QRect(pic.left() - w, pic.bottom() - 100, w, 100));
            }
        }
        // The mirror of the left side. It also applies without a following section when the upper
        // return row has an end above 0; the tall piece is left out at the end of a row.
        if ((u->FindSezioneAfter(m_nPosizione, 1) || u->RipresaTopEnd > 0) && qv::EndElementOf(*this).isEmpty()) {
            const bool noTopStart = u->RipresaTopStart == -1 || !u->GetSezione(u->RipresaTopStart);
            if (noTopStart && !IsRowEnd() && band > 13) {
                const int w = qv::RecoveryPiece(QStringLiteral("chiudeRot.emf")).widthFor(band - 13);
                // QRect::right() is the last column inside the rectangle, so the neighbour starts
                // one further on.
                piece(QStringLiteral("chiudeRot.emf"), QRect(pic.right() + 1, pic.top(), w, band));
            } else if (!noTopStart && u->RipresaTopEnd >= 0 && u->RipresaLowerStart == -1) {
                const int w = qv::RecoveryPiece(QStringLiteral("chiude.emf")).widthFor(100);
                piece(QStringLiteral("chiude.emf"), QRect(pic.right() + 1, pic.bottom() - 100, w, 100));
            }
        }
    }
    // The outer dampers. A horizontal wheel shows its dampers as openings,
    // which the unit view draws with its openings (not built here).
    if (!horizontal) {
        // A null painter makes these methods place and record their pieces without painting. Both
        // dampers go on the left edge: damper 1 in the upper part and damper 3, through the last
        // argument, in the lower part.
        DrawDamperFront1(dc && draw ? dc : nullptr, pic, damper1(), damper1()->GetValAccessorio(182) == 494);
        DrawDamperFront3(dc && draw ? dc : nullptr, pic, damper3(), damper3()->GetValAccessorio(182) == 494, true);
    }
    return room;
}

// Places the damper and its accessories over 5 to 35 percent of the picture's height, from the
// top. Without flag they form a chain going left: with the picture's left at 300 and a damper 40
// wide, the damper starts at 292 - 40 = 252 and the next piece ends where it begins. With flag the
// damper lies inside the picture, from its left edge rightwards, and the accessories are set
// against the fixed edge 8 to the left.
void CRecupRotativoSect::DrawDamperFront1(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag)
{
    const int Hp = pic.height();
    const int top = int(pic.top() + 0.05 * Hp), bottom = int(pic.top() + 0.35 * Hp);
    const int h = bottom - top;
    int anchor = pic.left() - 8;
    const auto place = [&](const QString &name, bool rightwards, int from) {
        // A piece whose file could not be read is still recorded, but p.ok keeps it from being
        // painted.
        const qv::RecoveryPiece p(name);
        const int w = p.widthFor(h);
        const QRect r = rightwards ? QRect(from, top, w, h) : QRect(from - w, top, w, h);
        m_pezziDisegnati.append({name, r});
        if (dc && p.ok && w > 0)
            const_cast<CEMF &>(p.emf).Draw(*dc, r);
        return r;
    };
    // Value 485 draws no damper; the accessories then start from the initial anchor, 8 left of the
    // picture.
    if (damper->GetValAccessorio(182) != 485) {
        const QRect r = flag ? place(QStringLiteral("serrRecSX.emf"), true, pic.left())
                             : place(QStringLiteral("serrRecSX.emf"), false, pic.left() - 8);
        anchor = r.left();
    }
    const auto next = [&](const QString &name) {
        const QRect r = place(name, false, flag ? pic.left() - 8 : anchor);
        if (!flag)
            anchor = r.left();
    };
    if (damper->GetValAccessorio(91) == 242)
        next(QStringLiteral("grigliav.emf"));
    if (damper->GetValAccessorio(252) == 904)
        next(QStringLiteral("grigliap.emf"));
    if (damper->GetValAccessorio(92) == 244)
        next(QStringLiteral("giuntov.emf"));
    // The test is the other way round from the three above: the flange is drawn for every value
    // except 3121.
    if (damper->GetValAccessorio(378) != 3121)
        next(QStringLiteral("flangiav.emf"));
}

// The argument second chooses between two forms: true repeats the left-hand layout of
// DrawDamperFront1 in the lower part of the picture, false builds the chain on the right edge in
// the upper part. For a picture 400 high with its top at 0, bottom() is 399 and the lower form
// runs from 219 to 339.
void CRecupRotativoSect::DrawDamperFront3(QPainter *dc, const QRect &pic, CBaseSect *damper, bool flag, bool second)
{
    const int Hp = pic.height();
    const int top = second ? int(pic.bottom() - 0.45 * Hp) : int(pic.top() + 0.05 * Hp);
    const int bottom = second ? int(pic.bottom() - 0.15 * Hp) : int(pic.top() + 0.35 * Hp);
    const int h = bottom - top;
    const auto place = [&](const QString &name, bool rightwards, int from) {
        const qv::RecoveryPiece p(name);
        const int w = p.widthFor(h);
        const QRect r = rightwards ? QRect(from, top, w, h) : QRect(from - w, top, w, h);
        m_pezziDisegnati.append({name, r});
        if (dc && p.ok && w > 0)
            const_cast<CEMF &>(p.emf).Draw(*dc, r);
        return r;
    };
    if (!second) {
        // The right-hand form: the pieces go rightwards from the picture's right edge.
        int anchor = pic.right() + 8;
        // The anchor becomes the first free column after the damper. With the right edge at 500
        // and a width of 40, the outer damper covers 508 to 547 and the next piece starts at 548;
        // with flag it covers 460 to 499, inside the picture, and the next starts at 500.
        if (damper->GetValAccessorio(182) != 485)
            anchor = place(QStringLiteral("serrRecDX.emf"), !flag, flag ? pic.right() : pic.right() + 8).right() + 1;
        // The order of the table is the order outwards from the damper, as each piece moves the
        // anchor on.
        for (const auto &[acc, value, name] : {std::tuple{91, 242, "grigliav.emf"}, std::tuple{252, 904, "Grigliapv.emf"},
                                               std::tuple{92, 244, "giuntov.emf"}})
            if (damper->GetValAccessorio(acc) == value)
                anchor = place(QLatin1String(name), true, anchor).right() + 1;
        if (damper->GetValAccessorio(378) != 3121)
            place(QStringLiteral("flangiavDX.emf"), true, anchor);
        return;
    }
    int anchor = pic.left() - 8;
    if (damper->GetValAccessorio(182) != 485) {
        const QRect r = flag ? place(QStringLiteral("serrRecSX.emf"), true, pic.left())
                             : place(QStringLiteral("serrRecSX.emf"), false, pic.left() - 8);
        anchor = r.left();
    }
    const auto next = [&](const QString &name) {
        const QRect r = place(name, false, flag ? pic.left() - 8 : anchor);
        if (!flag)
            anchor = r.left();
    };
    if (damper->GetValAccessorio(91) == 242)
        next(QStringLiteral("grigliav.emf"));
    if (damper->GetValAccessorio(252) == 904)
        next(QStringLiteral("grigliap.emf"));
    if (damper->GetValAccessorio(92) == 244)
        next(QStringLiteral("giuntov.emf"));
    if (damper->GetValAccessorio(378) != 3121)
        next(QStringLiteral("flangiav.emf"));
}

// Accessory 196 sets the unit upright or not and brings the dampers into line; 197 and 238 go to
// the filter class. Apart from the early return below, the base class is told last, when the unit
// and the dampers already have their new state.
void CRecupRotativoSect::OnAccessorioChanged(int accessoryId, int valueId)
{
    COffer *u = m_pOffer;
    if (accessoryId == 196) {
        // This value is ignored altogether when there is a secondary mixing: neither the unit nor
        // the base class hears of it.
        if (u && u->HasMiscelaSecondaria() && valueId == 231)
            return;
        if (u) {
            if (valueId == 523) {
                u->Verticale = false;
            } else {
                u->Verticale = true;
                u->FIANCO = 0;
            }
        }
        const int grids = int(option("NOSERRANDEREC"));
        if (u && (grids == 0 || grids == 2)) {
            static const int L[] = {182, 157, 91, 92, 219, 252, 157, 222};
            static const int values[][2] = {{182, 485}, {157, 406}, {91, 243}, {92, 245},
                                            {219, 626}, {252, 903}, {157, 406}, {222, 632}};
            // Three outcomes: a vertical unit or horizontal wheel disables the controls and sets
            // 182 to 484; a damper that is not open has its controls disabled but keeps its
            // values; an open one has them enabled and gets the starting values. The damper's grid
            // may be null, in which case the values are still set.
            const auto reset = [&](CBaseSect *d, bool open) {
                auto *damper = static_cast<CSerrandeSect *>(d);
                qv::SectionGridLogic *g = damper->m_pGrid;
                if (u->Verticale || IsRuotaOrizzontale()) {
                    if (g)
                        for (int a : L)
                            g->DisableAccessorio(a);
                    setDamperValue(d, 182, 484);
                    return;
                }
                if (!open) {
                    if (g)
                        for (int a : L)
                            g->DisableAccessorio(a);
                    return;
                }
                if (g)
                    for (int a : L)
                        g->EnableAccessorio(a);
                for (const auto &pair : values)
                    setDamperValue(d, pair[0], pair[1]);
            };
            reset(damper1(), u->MandataTopStart >= 0);
            // The value for which PictureName picks the names without Ric.
            if (!(u->Verticale || IsRuotaOrizzontale()))
                setDamperValue(damper2(), 121, 316);
            reset(damper3(), u->MandataLowerStart >= 0);
        }
        if (u) {
            if (valueId == 523) {
                u->Verticale = false;
            } else if (valueId == 524) {
                u->Verticale = true;
                u->FIANCO = 0;
                // Only 524 empties the upper level; other values than 523 make the unit vertical
                // too, but keep its sections.
                COffer::ClearSezioniTop(*u);
            }
        }
    } else if (accessoryId == 197 || accessoryId == 238) {
        // A change of 197 matters only once 238 has a value, since -1 stands for none; a change of
        // 238 is applied in any case.
        if (accessoryId == 238 || GetValAccessorio(238) != -1)
            applyFilterClass();
    }
    refreshViews = true;
    CRecuperatoreSect::OnAccessorioChanged(accessoryId, valueId);
}

// For a vertical unit the length comes from the wheel: a result length of 400 with an extra height
// of 60 gives 400 + 250 + 60 = 710. Otherwise it is the first dimY of damper 1, or 0 while that
// list is empty.
double CRecupRotativoSect::GetLenBacinella()
{
    if (m_pOffer && m_pOffer->Verticale)
        return result.length + 250 + m_pOffer->GetProfileExtraHeight();
    const infoSerranda &r = damper1()->m_serranda;
    return r.dimY.isEmpty() ? 0.0 : r.dimY.first();
}

double CRecupRotativoSect::GetPosXBacinella() { return option("POSXBACINELLARECROT"); }
