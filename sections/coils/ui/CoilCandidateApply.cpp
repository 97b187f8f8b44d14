// A TPS-IMP candidate ticked on the coil's advanced options page becomes the
// coil's selection without a new calculation: the candidate's values copied
// into the section by the coil's kind, the views told by hint 1132.

#include "sections/coils/ui/CoilAdvancedOptionView.h"

#include "app/CTADoc.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/RunAroundCalc.h"
#include "sections/coils/TpsCandidate.h"

#include <QTableWidget>

#include <cmath>

void CCoilAdvancedOptionView::OnCandidateTicked()
{
    const int current = m_grid->currentRow();
    if (current < 0)
        return;
    CBatteriaSect *s = holder();
    const QTableWidgetItem *position = m_grid->item(current, 7);
    const int pos = position ? position->text().toInt() : 0;
    // A row of a grid the last calculation has outgrown names no candidate:
    // the choice stays as it is and the grid shows the candidates there are.
    if (!s || pos < 1 || pos > s->RisultatiCalcolo.GetSize() || pos > s->NumCandidatiTps) {
        FillCandidateGrid();
        return;
    }
    const bool was = m_loading;
    m_loading = true;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (QTableWidgetItem *tick = m_grid->item(row, 0))
            tick->setCheckState(row == current ? Qt::Checked : Qt::Unchecked);
    m_grid->selectRow(current);
    m_loading = was;
    const qv::TpsFrameRow *frame = qv::TpsFrame(s->TELAIO);
    const double t = frame ? frame->thickness : 0.0;
    const int g = frame ? frame->group : 0;
    const COILMULTIRESULT r = s->RisultatiCalcolo.GetAt(pos - 1);
    if (r.IsUnused(0)) {
        const QString text = CandidateErrorText(s->COSTRUTTORE, int(r.GetDouble(71)));
        if (!text.isEmpty())
            AfxMessageBox(text, MB_OK);
        return;
    }
    s->SELPOS = pos;
    switch (s->m_nTipo) {
    case 3:
    case 4: ApplyWaterCandidate(r, pos, t, g); break;
    case 2: ApplyCondensingCandidate(r, pos, t, g); break;
    case 1: ApplyDxCandidate(r, pos, t, g); break;
    case 29:
        if (pos <= s->RisultatiCalcolo2.GetSize() && pos <= s->RisultatiCalcolo3.GetSize())
            ApplyRunAroundCandidate(r, s->RisultatiCalcolo2.GetAt(pos - 1), s->RisultatiCalcolo3.GetAt(pos - 1), pos, t,
                                    g);
        break;
    default: break;
    }
}

void CCoilAdvancedOptionView::appliedCandidate(int pos, double t, int g, int warning)
{
    CBatteriaSect *s = holder();
    // The frame the candidate was made with: the row of the same group with that sheet.
    if (std::fabs(s->SpessoreTelaio - t) > 1e-9) {
        const int row = qv::TpsFrameRowOf(g, s->SpessoreTelaio);
        if (row >= 0)
            s->TELAIO = row;
    }
    s->CandidatoTps = pos;
    CHintObj hint;
    hint.value = qint32((quint32(quint16(warning)) << 16) | quint16(warning));
    if (m_pDoc)
        m_pDoc->UpdateAllViews(nullptr, 1132, &hint);
}

void CCoilAdvancedOptionView::ApplyWaterCandidate(const COILMULTIRESULT &r, int pos, double t, int g)
{
    qv::StoreTpsCandidate(*coil(), r);
    appliedCandidate(pos, t, g, int(std::trunc(r.GetDouble(70))));
}

void CCoilAdvancedOptionView::ApplyCondensingCandidate(const COILMULTIRESULT &r, int pos, double t, int g)
{
    qv::StoreTpsCandidate(*coil(), r);
    appliedCandidate(pos, t, g, 0);
}

void CCoilAdvancedOptionView::ApplyDxCandidate(const COILMULTIRESULT &r, int pos, double t, int g)
{
    qv::StoreTpsCandidate(*coil(), r);
    appliedCandidate(pos, t, g, 0);
}

void CCoilAdvancedOptionView::ApplyRunAroundCandidate(const COILMULTIRESULT &summary, const COILMULTIRESULT &heating,
                                                      const COILMULTIRESULT &cooling, int pos, double t, int g)
{
    // The pair's candidates are those of the coil that holds them.
    auto *s = dynamic_cast<CBatteriaRecuperoSect *>(holder());
    if (!s)
        return;
    const auto code = [pos](const QStringList &codes) { return pos - 1 < codes.size() ? codes.at(pos - 1) : QString(); };
    CBatteriaRecuperoSect *partner = s->FindPartner();
    qv::ApplyRunAroundRecords(*s, partner, summary, heating, cooling, code(s->CodiciRiscaldamento),
                              code(s->CodiciRaffreddamento));
    appliedCandidate(pos, t, g, 0);
}
