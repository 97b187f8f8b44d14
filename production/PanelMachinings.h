#pragma once
// Hand edits of one casing panel of a transport module's wall, as the
// machining dialog and the layout panel make them: the panel's kind (panel,
// door, removable door) with the door's hinge side, and its cut-outs, round
// or rectangular. A cut-out of a top-wall panel of a unit whose roof is made
// of sheets goes to the roof sheet that lies under it as well, with its axes
// turned into the sheet's.

#include <QList>

class COffer;
class CBaseSect;
struct infoPannelliSezione;
struct infoCopertura;
struct svilPann;
struct lavPann;

namespace qv::production {

// The shapes of a cut-out.
enum CutOutShape { CutOutRound = 1, CutOutRectangle = 2 };

// A cut-out of a panel: its shape, its reference point from the panel's
// corner (a circle's centre, a rectangle's corner with the smaller x and y)
// and its size, mm.
struct CutOut {
    int shape = CutOutRound;
    double x = 0, y = 0;
    double width = 0, height = 0;
};

// The cut-out lies inside a panel of that size: positive sizes, a
// non-negative reference point, a circle whole inside the panel, a
// rectangle ending within the panel's width and height.
bool IsCutOutInside(const CutOut &cut, double panelWidth, double panelHeight);

// The machining record of a cut-out: shape, position, sizes truncated to
// whole mm.
lavPann MachiningOf(const CutOut &cut);
CutOut CutOutOf(const lavPann &machining);

// The unit's roof is made of sheets: a roof construction that is neither
// 0 nor 20, no second level and the option of roofs covered with sheet.
bool HasSheetRoof(const COffer &unit);

// The roof sheet of the module's list that holds the cut-out of the panel
// (in roof coordinates); -1 when none does.
int FindRoofSheet(const infoPannelliSezione &module, const svilPann &panel, const lavPann &machining);
// The cut-out of the panel as the roof sheet carries it: the same shape,
// the axes turned (its x from the panel's y, its y from the panel's x).
lavPann RoofSheetMachining(const svilPann &panel, const lavPann &machining, const infoCopertura &sheet);

// The panel's own figures: x, y, width and height (mm) and its kind.
double PanelWidth(const svilPann &panel);
double PanelHeight(const svilPann &panel);
int PanelKind(const svilPann &panel);

// Adds, changes or removes a cut-out of a panel of wall `wall` of the
// module; on the top wall of a unit with a sheet roof the roof sheet under
// it follows. A cut-out that does not lie inside the panel is not added
// (false); a change or removal of a cut-out the panel has not does nothing.
bool AddCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, const CutOut &cut);
bool ChangeCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, int index,
                  const CutOut &cut);
bool RemoveCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, int index);
// The roof sheets of a sheet roof given the copies of the top-wall panels'
// cut-outs by the rule of AddCutOut, where a sheet lies under a cut-out and
// lacks its copy (the sheets are not stored: the executive load makes the
// copies again from the stored panels). A panel whose sheets took a copy is
// noted as edited by hand with them. The number of copies made.
int CopyCutOutsToRoofSheets(COffer &unit);

// The panel's kind chosen in the dialog (0 panel, 1 door, 2 removable door)
// and its hinge check, applied to the panel and to the section that holds
// it (none: only the panel changes). The kind is applied on the side walls
// (1 and 3) or with an internal-use level above 10; otherwise the panel
// stays as it is (false).
bool ApplyPanelKind(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, CBaseSect *section,
                    int kind, bool hingeRight, int internalUseLevel);

// After the dialog's OK for panel `panel` of wall `wall` of module
// `module` (all from 0): the panel's real size from its clear size, the
// module's panels told to its sections again, the panel list, the sheet
// list and the module weights made again for that module and wall; the
// section's door drawn again from the module CAD objects.
void RecomputeAfterPanelEdit(COffer &unit, int module, int wall, int panel);

// "Rimuove lavorazione": the unit's selected panel-list entry loses its
// selected machining (8000 + index) on every panel of every face it names
// that is not an opening, has machinings and has the entry's size (within
// 0.1 mm) and kind. Answers how many panels lost it; 0 when nothing is
// selected or the entry or the index is out of range.
int RemoveSelectedMachining(COffer &unit);
// Makes machining k of a panel of a module's wall the unit's selected
// machining (the panel line that holds the panel and code 8000 + k), as a
// choice in the sheet-metal pane makes it; false (and no selection) when the
// panel, the machining or its line is not there.
bool SelectPanelMachining(COffer &unit, int module, int wall, int panel, int machining);

} // namespace qv::production
