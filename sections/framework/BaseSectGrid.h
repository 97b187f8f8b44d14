#pragma once
// The base of every section whose page is an accessory grid with a printed
// report template: mixing boxes, custom sections, filters, junctions,
// inspections, plenums, separators, silencers, humidifiers, fans and
// composite sections.

#include "sections/framework/BaseSect.h"

class CBaseSectGrid : public CBaseSect {
public:
    // Stores the type code and names the report template "<type>.ogl".
    explicit CBaseSectGrid(int type);
    ~CBaseSectGrid() override;

    // A report code read after a two-character marker in a template cell:
    // 0 the section's own description, 1..2000 the text of the accessory
    // choice the code names, above 2000 the text of that id in the printout
    // language.
    void GetReportDescr(int id, QString &text) override;
    void DrawCadDetails(int view, qv::CadGraphics *graphics, int flag) override;

    // The integer that starts two characters after the marker at position
    // marker in a template cell; text that is not a number reads 0.
    static int ReportCodeAt(const QString &cell, int marker);
};
