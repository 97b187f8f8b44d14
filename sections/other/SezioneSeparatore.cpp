#include "sections/other/SezioneSeparatore.h"

#include "core/Language.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectUnit.h"

namespace {

// Pressure-drop row of the separator section.
constexpr int kSeparatorDropKey = 500;

} // namespace

CSezioneSeparatore::CSezioneSeparatore() : CBaseSectGrid(42)
{
    m_nOrdineStampa = 10;
    m_aPrezzi.clear();
    m_strTemplate = QStringLiteral("Separatore.ogl");
    m_nIdDescr = 10438;
    m_nIdCaption = 10438;
    m_strDescr = InterfaceLanguage().GetText(10438);
    SetCaptionText(m_strDescr);
}

CSezioneSeparatore::~CSezioneSeparatore() = default;

void CSezioneSeparatore::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata())
        return;
    m_dInizioModulo = module.posX;
    if (module.pezzo > 0)
        module.inUso = 0; // the flag after the six per-view flags
    else if (m_nLunghezza > 0)
        CBaseSectGrid::LoadParti(module);
}

void CSezioneSeparatore::CalcPrezzo() { m_aPrezzi.clear(); }

QString CSezioneSeparatore::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode == QLatin1String("@PRICESEP@")) {
        qv::UnitAccess *unit = Unit();
        text = QString::asprintf("BATTERIASEP%d", unit ? unit->GetIdMacchina() : 0);
        return text;
    }
    return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
}

int CSezioneSeparatore::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    m_szEmf = QStringLiteral("separatore.emf");
    return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
}

void CSezioneSeparatore::CalcLunghezza(int sizeKey)
{
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    CBaseSectGrid::CalcLunghezza(sizeKey);
    if (IsCalcolata())
        m_nChiaveMisura = sizeKey;
}

bool CSezioneSeparatore::LoadReportTemplate(int v1, int v2)
{
    return GetLunghezza() > 0 && CBaseSectGrid::LoadReportTemplate(v1, v2);
}

void CSezioneSeparatore::GetDescrizione(QStringList &lines)
{
    if (IsCalcolata() && GetLunghezza() != 0)
        lines.append(PrintLanguage().GetText(10438));
}

void CSezioneSeparatore::FillOfferText(QString &text) { FillPriceText(text, 0); }

double CSezioneSeparatore::GetPerditaCarico(int)
{
    if (!IsCalcolata())
        return -1.0;
    return CalcPressureDrop(kSeparatorDropKey, 0.0);
}

bool CSezioneSeparatore::IsPlainSection() { return true; }
