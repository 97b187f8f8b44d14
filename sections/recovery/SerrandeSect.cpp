#include "sections/recovery/SerrandeSect.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesGrid.h"

CSerrandeSect::CSerrandeSect(int type)
{
    m_nTipo = type;
    m_nInMulti = 1;
}

CSerrandeSect::~CSerrandeSect() = default;

void CSerrandeSect::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (m_pGrid && m_pGrid->FindRow(accessoryId) >= 1 && m_pGrid->Row(m_pGrid->FindRow(accessoryId)).valueId != valueId)
        m_pGrid->SetAccessorioValue(accessoryId, valueId);
}

double CSerrandeSect::GetParametro(const QString &name)
{
    const infoSerranda &r = m_serranda;
    if (name.compare(QLatin1String("HSERR1"), Qt::CaseInsensitive) == 0)
        return r.dimH;
    if (name.compare(QLatin1String("LSERR1"), Qt::CaseInsensitive) == 0)
        return r.dimB;
    if (name.compare(QLatin1String("NSERR1"), Qt::CaseInsensitive) == 0)
        return r.numSerrande;
    if (name.compare(QLatin1String("CONDTEMPI3"), Qt::CaseInsensitive) == 0) {
        const double a = r.dimB * r.dimH / 1000000.0;
        return a <= 1 ? 1 : a <= 2 ? 2 : 3;
    }
    return CBaseSect::GetParametro(name);
}

void CSerrandeSect::CalcLunghezza(int) { m_bCalcolata = 1; }

void CSerrandeSect::GetReportVar(int id, QString &text)
{
    const auto pr = [](int textId) { return PrintLanguage().GetText(textId); };
    text = QStringLiteral(" ");
    const int material = m_pOffer ? m_pOffer->MATSERRANDE : 0;
    switch (id) {
    case 1000:
        text = pr(m_latoParete == 1 ? 167950 : m_latoParete == 4 ? 167980 : 167970);
        return;
    case 1003:
        text = m_serranda.descrizione;
        return;
    case 1006:
    case 1007: {
        int textId = 0;
        switch (material) {
        case 1: textId = 16830; break;
        case 2: textId = id == 1006 ? 16810 : 16830; break;
        case 3: textId = 16810; break;
        case 4: textId = 16820; break;
        case 5:
        case 6: textId = 16830; break;
        default: break;
        }
        if (textId)
            text = pr(textId);
        return;
    }
    case 1008:
        text = QString::asprintf("%d", int(m_serranda.portata));
        return;
    case 1014: {
        if (GetValAccessorio(157) == 405) {
            text = pr(168180);
            return;
        }
        int textId = 0;
        switch (GetValAccessorio(222)) {
        case 631: textId = 168190; break;
        case 644: textId = 168200; break;
        case 2045: textId = 12242; break;
        case 2046: textId = 12243; break;
        case 2047: textId = 12244; break;
        case 2048: textId = 12248; break;
        default: break;
        }
        if (textId)
            text = pr(textId);
        return;
    }
    default:
        CBaseSect::GetReportVar(id, text);
        return;
    }
}
