#pragma once
// The damper record and module record members the mixing boxes (and the
// other damper sections that reuse their casing rules) read and write, by
// the names of their roles. The records keep these members by position;
// these accessors name them for reading and writing alike.
//
//   framed          the damper stands in a casing of its own (a frame round
//                   the blades that the casing's profiles take as a panel);
//   framed (second) a second framing, given by a fixed damper of the section;
//   split           the section's division flag: the omega routine framed a
//                   wide damper in two halves, so its opening is two panels;
//   opening block   four values that the damper's CAD pass hands to the
//                   drawing routines (x start, x extent, y start, y extent).
//
// The module marks are the ones a section leaves on a piece of its
// transport module for the casing: the start and end marks (the piece opens
// or closes a row of the casing), the before-mark (a section precedes the
// box on its level) and the after-mark (a section follows it).

#include "offer/CasingRecords.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/Serranda.h"

namespace qv::mixing {

inline bool &Framed(infoSerranda &r) { return r.conCassa; }
inline bool Framed(const infoSerranda &r) { return r.conCassa; }
inline bool &FramedSecond(infoSerranda &r) { return r.flag46; }
inline bool FramedSecond(const infoSerranda &r) { return r.flag46; }
// Either framing: the damper's sizes come from its size text and its
// drawing passes through the section's drawing-item hook.
inline bool AnyFraming(const infoSerranda &r) { return r.conCassa || r.flag46; }

inline quint8 &Split(CBaseSect &s) { return s.m_bSerrandaDivisa; }
inline bool IsSplit(const CBaseSect &s) { return s.m_bSerrandaDivisa != 0; }

inline double (&OpeningBlock(infoSerranda &r))[4] { return r.valori6; }

inline qint16 &StartMark(infoPannelliSezione &m) { return m.valori50[0]; }
inline qint16 &EndMark(infoPannelliSezione &m) { return m.valori50[1]; }
inline qint16 &BeforeMark(infoPannelliSezione &m) { return m.valori50[2]; }
inline qint16 &AfterMark(infoPannelliSezione &m) { return m.valori50[3]; }
inline qint16 StartMark(const infoPannelliSezione &m) { return m.valori50[0]; }
inline qint16 EndMark(const infoPannelliSezione &m) { return m.valori50[1]; }
inline qint16 BeforeMark(const infoPannelliSezione &m) { return m.valori50[2]; }
inline qint16 AfterMark(const infoPannelliSezione &m) { return m.valori50[3]; }

// One opening a damper cuts in a wall: its two sizes and how many panels it
// takes. A split damper of `count` dampers takes twice as many panels, each
// half the width less half the profile extra height (whole millimetres).
struct DamperOpening {
    double width = 0.0;
    double height = 0.0;
    int count = 0;
};
inline DamperOpening SplitOpening(DamperOpening o, bool split, double profileExtra)
{
    if (!split)
        return o;
    o.width = double(int((o.width - profileExtra) / 2));
    o.count *= 2;
    return o;
}

} // namespace qv::mixing
