// The joints between the transport modules of a unit. A junction section
// closes the module that runs up to it on its level (when that module has a
// length) and the next module starts after it; the junction belongs to
// neither. Each such junction with a further section after it on its level
// is a joint, kept by its 0-based index e: the module before it ends at
// position e, the next one starts at position e + 2.

#include "offer/Offer.h"

#include "sections/framework/BaseSect.h"

#include <algorithm>

namespace {
constexpr int kJunction = 25;
}

QList<int> COffer::CalcModuleJoints() const
{
    if (m_jointsMemo.depth > 0 && m_jointsMemo.known)
        return m_jointsMemo.joints;
    QList<int> joints;
    const int n = int(m_sezioni.size());
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (!s || s->m_nTipo != kJunction)
            continue;
        const int position = i + 1;
        // The length gathered on the junction's level since the last module end.
        double gathered = 0.0;
        for (int k = 1; k <= n; ++k) {
            CBaseSect *p = FindSezioneBefore(position, k);
            if (!p || p->m_nTipo == kJunction)
                break;
            gathered += std::max(0, p->GetLunghezza());
        }
        if (gathered <= 0.0)
            continue;
        if (!FindSezioneAfter(position, 1))
            continue;
        joints.append(i);
    }
    if (m_jointsMemo.depth > 0) {
        m_jointsMemo.joints = joints;
        m_jointsMemo.known = true;
    }
    return joints;
}
