#pragma once
// The pages of the section kinds that are built on the accessory grid: each
// is the single tab of a tab view that the main frame adds for the section.

namespace qv {
// Registers the page factories with the main frame; calling it again is harmless.
void RegisterSectionPages();
} // namespace qv
