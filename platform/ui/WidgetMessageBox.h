#pragma once

namespace qv {
// Makes every message box of the program a QMessageBox on screen.
void installWidgetMessageBoxes();
} // namespace qv
