// The filter wall in the unit's solid model: its cells placed one by one,
// column after column across the wall and, within a column, row after row
// up it, each cell with its frame; a prefilter cell in front of each cell.
// Positions from the module frame: X along the module (the cell's
// downstream face), Y up, Z across, in mm.

#include "sections/filters/Filtri.h"

#include "offer/Offer.h"
#include "sections/framework/Integrator3D.h"

#include <algorithm>

namespace {

// Bag kinds take the bag template, the others the pleated cell.
bool bagKind(int type) { return type == 11 || type == 12; }

} // namespace

void CFiltri::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSect::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    if (module < 0 || module >= generator->m_moduli.size())
        return;
    const infoCelleFiltro &g0 = m_celle[0], &g1 = m_celle[1];
    if (g0.nId <= 0 || g0.nNumero <= 0 || g0.nColonne <= 0 || g0.nRighe <= 0)
        return;
    const MyModule &m = generator->m_moduli.at(module);
    const double po = o->GetProfileOffset(), t = double(o->GetPanelThickness2x(-1) / 2);
    // Columns and rows, with the extra column or row of the half cells: the
    // half cells that do not fit the rows (columns) of group 1 are laid
    // turned, their width up the wall (across it), in one more line.
    int cols = g0.nColonne, rows = g0.nRighe;
    const bool extraColumn = m_bColonnaExtra && g0.nColonne * g1.nRighe < g1.nNumero && g1.nRighe > 0;
    const bool presetColumn = !extraColumn && o->m_bFiltriCalcolati && m_celle[4].nColonne > 0;
    if (extraColumn)
        ++cols;
    else if (presetColumn)
        cols += m_celle[4].nColonne;
    const bool extraRow = m_bColonnaExtra && g0.nRighe * g1.nColonne < g1.nNumero && g1.nColonne > 0;
    if (extraRow)
        ++rows;
    // The turned half cells: the last cell of every column with the extra
    // row; the cells of the added column otherwise, as many as the half
    // cells the rows of group 1 leave over.
    int turnedLeft = extraRow ? cols : extraColumn ? std::max(0, g1.nNumero - g0.nColonne * g1.nRighe) : 0;
    const auto turnedAt = [&](int col, int row) {
        if (extraRow)
            return row == rows - 1;
        return extraColumn && col == cols - 1;
    };
    const bool framed = !IsIspezione(1);
    const bool gap = !framed && !HasCelleOrTelaio();
    // The rows of a wall stand on each other (the cells keep no gap of their
    // own between rows).
    const double pitch = 0.0;
    // The group of a cell: the half cells in the last rows of a column and in
    // the last columns of the wall.
    const auto groupOf = [&](int col, int row) {
        const bool lastRows = g1.nId > 0 && row >= rows - g1.nRighe;
        const bool lastCols = g1.nId > 0 && col >= cols - g1.nColonne;
        return (lastRows || lastCols) ? 1 : 0;
    };
    const auto itemHeight = [&](const infoCelleFiltro &c) {
        return double(framed && c.nAltTelaio > 0 ? c.nAltTelaio : c.nAltezza);
    };
    const auto itemWidth = [&](const infoCelleFiltro &c) { return double(std::max(c.nBase, c.nBaseTelaio)); };
    // A turned cell's sizes: width and height exchanged, its frame's likewise.
    const auto turnedHeight = [&]() { return double(framed && g1.nBaseTelaio > 0 ? g1.nBaseTelaio : g1.nBase); };
    const auto turnedWidth = [&]() { return double(std::max(g1.nAltezza, g1.nAltTelaio)); };
    const auto columnWidth = [&](int c) {
        return extraColumn && c == cols - 1 ? turnedWidth() : itemWidth(m_celle[groupOf(c, 0)]);
    };
    const auto rowHeight = [&](int c, int r) {
        return turnedAt(c, r) ? turnedHeight() : itemHeight(m_celle[groupOf(c, r)]);
    };
    // The wall centred in the module's opening and in the section's length.
    double wallW = 0, wallH = 0;
    for (int c = 0; c < cols; ++c)
        wallW += columnWidth(c);
    for (int r = 0; r < rows; ++r)
        wallH += rowHeight(0, r) + pitch + (gap ? 2 * m_dQuota4 : 0.0);
    const double innerW = m.larghezza - 2 * po, innerH = m.altezza - 2 * t;
    const double depth = double(std::max(g0.nProfondita, g0.nProfTelaio));
    const double along = po + b + (GetLunghezza() + depth) * 0.5;
    const double y0 = t + std::max(0.0, innerH - wallH) * 0.5;
    double across = po + std::max(0.0, innerW - wallW) * 0.5;
    for (int c = 0; c < cols && generator->m_bRunning; ++c) {
        double y = y0;
        for (int r = 0; r < rows && generator->m_bRunning; ++r) {
            const bool turned = turnedAt(c, r);
            if (turned && turnedLeft <= 0)
                break;
            const infoCelleFiltro &cell = turned ? g1 : m_celle[groupOf(c, r)];
            if (cell.nId <= 0)
                continue;
            const double h = turned ? turnedHeight() : itemHeight(cell);
            info3DFiltro f;
            f.nome = (turned ? TurnedBlockName(cell.szBlocco) : cell.szBlocco) + QStringLiteral("_L");
            f.modello = bagKind(m_nTipo) ? QStringLiteral("TASCHE") : QStringLiteral("PIEG");
            f.BASE = turned ? cell.nAltezza : cell.nBase;
            f.ALT = turned ? cell.nBase : cell.nAltezza;
            f.SPESSORE = cell.nProfondita;
            if (framed && cell.nBaseTelaio > 0) {
                f.TELX = turned ? cell.nAltTelaio : cell.nBaseTelaio;
                f.TELY = turned ? cell.nBaseTelaio : cell.nAltTelaio;
                f.TELZ = cell.nProfTelaio;
            }
            if (turned)
                --turnedLeft;
            // The cell centred on its frame.
            f.X = along;
            f.Y = y + (h - f.ALT) * 0.5 - (gap ? m_dQuota4 : 0.0);
            f.Z = across;
            generator->BuildFilterForModule(module, f);
            // The prefilter cell in front of it, without frame.
            const infoCelleFiltro &pre = m_celle[!turned && groupOf(c, r) == 0 ? 2 : 3];
            if (m_bPrefiltro && pre.nId > 0 && generator->m_bRunning) {
                info3DFiltro p;
                p.nome = pre.szBlocco + QStringLiteral("_L");
                p.modello = QStringLiteral("PIEG");
                p.BASE = pre.nBase;
                p.ALT = pre.nAltezza;
                p.SPESSORE = pre.nProfondita;
                p.X = f.X - f.SPESSORE;
                if (turned) {
                    p.BASE = pre.nAltezza;
                    p.ALT = pre.nBase;
                }
                p.Y = f.Y + int((f.ALT - p.ALT) / 2);
                p.Z = f.Z + int((f.BASE - p.BASE) / 2);
                generator->BuildFilterForModule(module, p);
            }
            y += h + pitch + (gap ? 2 * m_dQuota4 : 0.0);
        }
        across += columnWidth(c);
    }
}
