// The humidifiers' droplet-separator page ("SeparatoreRpt.ogl"): loaded with
// the section's report, filled with the same values and printed after it.

#include "sections/humidifiers/Umidificatore.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/framework/Printout.h"

#include <utility>

namespace {

const char *kSeparatorPage = "SeparatoreRpt.ogl";

QString separatorTemplate(const COffer *u)
{
    return u ? u->GetExtraReportTemplate(QLatin1String(kSeparatorPage), true) : QString();
}

} // namespace

bool CUmidificatore::StampaPaginaSeparatore()
{
    // A humidifier without a droplet separator prints no separator page
    // (the pack's "none" is 902, the steam kind's 565), never a page that
    // heads a separator the unit does not have.
    if (m_nTipo == 18)
        return GetValAccessorio(68) != 902;
    if (m_nTipo == 17)
        return GetValAccessorio(80) != 565;
    return true;
}

bool CUmidificatore::LoadReportTemplate(int v1, int v2)
{
    GridSeparatore.clear();
    if (StampaPaginaSeparatore()) {
        const QString found = separatorTemplate(m_pOffer);
        const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
        if (!found.isEmpty() && !GridSeparatore.load(folder + found))
            GridSeparatore.clear();
    }
    return CBaseSectGrid::LoadReportTemplate(v1, v2);
}

void CUmidificatore::FillReportGrid(qv::Printout *printout, int flags)
{
    CBaseSectGrid::FillReportGrid(printout, flags);
    if (!StampaPaginaSeparatore() || GridSeparatore.isEmpty() || separatorTemplate(m_pOffer).isEmpty())
        return;
    // The separator page takes the section's own values.
    std::swap(m_grigliaReport, GridSeparatore);
    m_bRiempiSeparatore = true;
    CBaseSectGrid::FillReportGrid(printout, flags);
    m_bRiempiSeparatore = false;
    std::swap(m_grigliaReport, GridSeparatore);
}

bool CUmidificatore::ValorePaginaSeparatore(int id, QString &text)
{
    if (!m_bRiempiSeparatore)
        return false;
    const int accessory = m_nTipo == 17 ? 80 : m_nTipo == 18 ? 68 : 73;
    switch (id) {
    case 100:
        text.clear();
        if (accessory > 0 && m_mapAccessori.contains(accessory))
            GetReportDescr(accessory, text);
        return true;
    case 187:
        text.clear();
        GetPerditaCarico(0);
        if (PerditaSeparatore > 0.0)
            text = PrintLanguage().GetText(95865).replace(QLatin1String("(V1)"), QString::asprintf("%.1f", PerditaSeparatore));
        return true;
    case 102: {
        // No line for a tray material without a text of its own.
        const QString material = TestoMaterialeBacinella();
        text = material.trimmed().isEmpty()
            ? QString() : PrintLanguage().GetText(100910).replace(QLatin1String("(V1)"), material);
        return true;
    }
    default: return false;
    }
}

void CUmidificatore::AddReportPage(qv::Printout *printout)
{
    CBaseSectGrid::AddReportPage(printout);
    if (!printout || !StampaPaginaSeparatore() || separatorTemplate(m_pOffer).isEmpty())
        return;
    if (GridSeparatore.isEmpty()) {
        qv::MessageBox(qv::UiText(3471021, QStringLiteral("Modello di stampa non trovato - Umidificatore")), QString(), MB_OK);
        return;
    }
    AddContinuationPage(printout, GridSeparatore, GetOptionValue(QStringLiteral("CHECKPAGEBREAK")) != 1.0);
}
