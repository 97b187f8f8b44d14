#pragma once
// Connects the unit preview control (CDisegnoCtl) with the unit drawing.

namespace qv {
void RegisterUnitPreview();
}
