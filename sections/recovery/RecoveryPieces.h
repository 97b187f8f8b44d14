#pragma once
// The picture pieces the recovery sections place around their pictures in the
// unit view (module ends, dampers, grilles, flanges).

#include "core/Picture.h"

#include <QString>

namespace qv {

// Loads a piece from the drawings folder, else from the pictures folder; the
// name's case as the installation spells it. False when neither holds it.
bool LoadRecoveryPiece(CEMF &piece, const QString &name);

// One piece by its proportions: its height for a width and its width for a height.
struct RecoveryPiece {
    CEMF emf;
    bool ok = false;
    explicit RecoveryPiece(const QString &name) { ok = LoadRecoveryPiece(emf, name); }
    int heightFor(int w) const { return ok && emf.GetWidth() > 0 ? emf.GetHeight() * w / emf.GetWidth() : 0; }
    int widthFor(int h) const { return ok && emf.GetHeight() > 0 ? emf.GetWidth() * h / emf.GetHeight() : 0; }
};

} // namespace qv
