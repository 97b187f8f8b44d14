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
    // Columns and rows, with the extra column or row of the half cells.
    int cols = g0.nColonne, rows = g0.nRighe;
    if (m_bColonnaExtra && g0.nColonne * g1.nRighe < g1.nNumero && g1.nRighe > 0)
        ++cols;
    else if (o->m_bFiltriCalcolati && m_celle[4].nColonne > 0)
        cols += m_celle[4].nColonne;
    if (m_bColonnaExtra && g0.nRighe * g1.nColonne < g1.nNumero && g1.nColonne > 0)
        ++rows;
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
    // The wall centred in the module's opening and in the section's length.
    double wallW = 0, wallH = 0;
    for (int c = 0; c < cols; ++c)
        wallW += itemWidth(m_celle[groupOf(c, 0)]);
    for (int r = 0; r < rows; ++r)
        wallH += itemHeight(m_celle[groupOf(0, r)]) + pitch + (gap ? 2 * m_dQuota4 : 0.0);
    const double innerW = m.larghezza - 2 * po, innerH = m.altezza - 2 * t;
    const double depth = double(std::max(g0.nProfondita, g0.nProfTelaio));
    const double along = po + b + (GetLunghezza() + depth) * 0.5;
    const double y0 = t + std::max(0.0, innerH - wallH) * 0.5;
    double across = po + std::max(0.0, innerW - wallW) * 0.5;
    for (int c = 0; c < cols && generator->m_bRunning; ++c) {
        double y = y0;
        for (int r = 0; r < rows && generator->m_bRunning; ++r) {
            const infoCelleFiltro &cell = m_celle[groupOf(c, r)];
            if (cell.nId <= 0)
                continue;
            const double h = itemHeight(cell);
            info3DFiltro f;
            f.nome = cell.szBlocco + QStringLiteral("_L");
            f.modello = bagKind(m_nTipo) ? QStringLiteral("TASCHE") : QStringLiteral("PIEG");
            f.BASE = cell.nBase;
            f.ALT = cell.nAltezza;
            f.SPESSORE = cell.nProfondita;
            if (framed && cell.nBaseTelaio > 0) {
                f.TELX = cell.nBaseTelaio;
                f.TELY = cell.nAltTelaio;
                f.TELZ = cell.nProfTelaio;
            }
            // The cell centred on its frame.
            f.X = along;
            f.Y = y + (h - cell.nAltezza) * 0.5 - (gap ? m_dQuota4 : 0.0);
            f.Z = across;
            generator->BuildFilterForModule(module, f);
            // The prefilter cell in front of it, without frame.
            const infoCelleFiltro &pre = m_celle[groupOf(c, r) == 0 ? 2 : 3];
            if (m_bPrefiltro && pre.nId > 0 && generator->m_bRunning) {
                info3DFiltro p;
                p.nome = pre.szBlocco + QStringLiteral("_L");
                p.modello = QStringLiteral("PIEG");
                p.BASE = pre.nBase;
                p.ALT = pre.nAltezza;
                p.SPESSORE = pre.nProfondita;
                p.X = f.X - f.SPESSORE;
                p.Y = f.Y + int((cell.nAltezza - pre.nAltezza) / 2);
                p.Z = f.Z + int((cell.nBase - pre.nBase) / 2);
                generator->BuildFilterForModule(module, p);
            }
            y += h + pitch + (gap ? 2 * m_dQuota4 : 0.0);
        }
        across += itemWidth(m_celle[groupOf(c, 0)]);
    }
}
