#pragma once
// The sort orders of the casing lists. Every sort is stable: entries that
// compare equal keep their order, so two runs over equal lists give equal
// lists.

#include "offer/CasingRecords.h"
#include "offer/OfferRecords.h"
#include "offer/WorkTimes.h"

#include <QList>

namespace qv {

// Omega profiles: by x; at the same x, length and orientation, horizontal
// profiles by y (vertical ones compare equal). Profiles at the same x that
// differ in orientation or length: vertical before horizontal, shorter first.
bool OmegaBefore(const infoOmega &a, const infoOmega &b);
void SortOmega(QList<infoOmega> &list);
// Sheet parts: by material code, then thickness.
void SortLamiere(QList<CQuotaLamiera> &list);
// Profiles: by kind, then code.
void SortProfili(QList<ProfiliDim> &list);
// Work-time summary rows: by phase.
void SortTempi(QList<RiepTempi> &list);
// The unit's panel list: by panel kind; the same kind and code by the
// standard flag (set first), then clear width; different codes of one kind
// by code.
void SortPannelli(QList<PannelliDim> &list);
// Panels by size and face: non-door panels of a top wall (E), of a bottom
// wall (F), doors (the second kind first), every other panel; inside a group
// by net width, then net height.
void SortPannelliPerDimensione(QList<PannelliDim> &list);
// Base-frame records: the further parts among themselves by their x, then y
// position; the members keep their places.
void SortBasamentoInfo(QList<BasamentoInfo> &list);

} // namespace qv
