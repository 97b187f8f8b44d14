#pragma once
// CFiltriACellaRec: the cell filter built into a heat-recovery module. The
// recovery section that holds it hands it the space it may fill, its air flow
// and its drawing positions; the filter answers the layout queries of the
// filter base from those values. It is never a section of the unit's list.

#include "sections/filters/FilterKinds.h"

class CFiltriACellaRec : public CFiltriACella {
public:
    CFiltriACellaRec();

    // ---- layout queries answered from the stored values -----------------------
    double GetFilterOffset() const { return 20.0; }
    bool IsFiltroOrizzontale() override { return ISFILTROORIZ != 0; }
    double GetFilterOffsetZ() const { return filterOffsetZ; }
    double GetFilterPosY() const { return filterPosY; }
    double GetFilterPosX() const { return filterPosX; }
    double GetDrawPos1(int) const { return drawPos1; }
    double GetDrawPos2(int) const { return drawPos2; }
    double GetDrawPos3(int) const { return drawPos3; }
    double GetDrawPos4() const { return drawPos4; }
    double GetDrawPos5() const { return drawPos5; }
    double GetPortataFiltro() override { return filterAirFlow; }
    // Width the module leaves to the cells (the stored width + 100).
    double GetLargMaxFiltri() const { return maxFilterWidth + 100; }
    // Length a horizontally lying filter spans; else the net height at the supply.
    double GetFilterSpan();
    double GetFrameExtra() const { return frameExtra; }

    // ---- filter operations ----------------------------------------------------------
    int GetAltMaxFiltri(bool flag) override;
    int GetLarghezzaDisponibile() override;
    int GetAltezzaUtileFiltri() override;
    double GetParametro(const QString &name) override;
    double GetPerditaCarico(int flag) override;
    bool HasLimiteAltezza() const { return false; }
    bool HasLimiteLarghezza() const { return false; }

    // Filter height for a stored height of the module (the table of the
    // heights the modules are built in); d itself when it matches no entry.
    static int AltezzaTabella(int storedHeight, int d);

    // ---- members (in the order the recovery section fills them) --------------------
    double maxFilterHeight = 0;   // height the module leaves to the filter, mm
    double filterAirFlow = 0;     // air flow through the filter, m3/h
    double maxFilterWidth = 0;    // width the module leaves to the filter, mm
    double filterPosX = 0;
    double filterPosY = 0;
    double filterShift = 0;
    double horizontalLength = 0;
    double filterOffsetZ = 0;
    quint8 ISFILTROORIZ = 0;
    double drawPos1 = -1, drawPos2 = -1, drawPos3 = -1;
    double frameExtra = 0;
    double drawPos4 = -1, drawPos5 = -1;

    // Set by the recovery section that holds the filter.
    qint32 filterKind = 0;        // the class number of the module's filter accessory
    quint8 extraColumns = 0;      // the selection may add its extra column
    quint8 noFilterCells = 0;     // the module holds no cells: weight and drops leave them out
    quint8 skipCasingWeight = 0;  // the weight leaves the section base's out
    // The module's execution flag (the plate with the filter inside): the
    // height table applies and the height gets the module's 100 mm.
    bool recoveryInside = false;
    // The holding section is a rotary wheel: its stored height is the limit.
    bool inWheel = false;
    // Drawing values a rotary wheel gives its filter: the hook length, and
    // whether (and by how much) the filter is drawn in the second branch.
    double hookLength = 0;
    quint8 branchShiftFlag = 0;
    double branchShift = 0;
};
