// The unit's side of the printed offer: the values of the "/v" marks of the
// templates, the order in which the unit's blocks are appended to the
// printout, and the record of each printed unit.

#include "documents/PrnGridView.h"
#include "documents/PrintValueCodes.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/PrintGrid.h"
#include "core/SqlDialect.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/UnitFigures.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/BaseSect.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

QString printText(int id) { return PrintLanguage().GetText(id); }

int markCode(const QString &text, int markIndex)
{
    qsizetype i = markIndex + 2;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    while (i < text.size() && text.at(i).isDigit() && n < 1000000000)
        n = n * 10 + text.at(i++).digitValue();
    return int(negative ? -n : n);
}

// True when the section's page was not printed because its template is not
// in the report folder (nor its EXTRARPT variant folder). Sections that print
// no page by their own rule (a junction, a plenum of no length, the compact
// lines' mixing boxes) have their template or none, and are not named.
bool templateMissing(CBaseSect *s)
{
    if (s->m_strTemplate.isEmpty() || s->m_nTipo == 25 || !qv::isPlainFileName(s->m_strTemplate))
        return false;
    const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    for (const QString &f : {folder, folder + QStringLiteral("EXTRARPT/")})
        if (QFileInfo::exists(qv::printTemplateFile(f + s->m_strTemplate)))
            return false;
    return true;
}

// The fan's graph page: the fan-curve template filled by the section as its
// own page is, its chart cells given the curves the fan section draws.
void appendFanGraphPage(COffer &unit, CPrnGridView *view, CVentMandata *fan)
{
    const QString name = unit.GetExtraReportTemplate(QStringLiteral("VentGraph.ogl"), false);
    const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    qv::PrintGrid page;
    if (name.isEmpty() || !qv::isPlainFileName(name) || !page.load(folder + name)) {
        view->NoteMissingTemplate(QStringLiteral("VentGraph.ogl"));
        return;
    }
    std::swap(fan->m_grigliaReport, page);
    fan->CBaseSect::FillReportGrid(nullptr, 0);
    std::swap(fan->m_grigliaReport, page);
    CGXFanGraphControl chart(true);
    fan->DrawReportGraph(chart);
    const QString curves = chart.GetCurvesText();
    bool graph = false;
    for (int r = 1; r <= page.rowCount(); ++r)
        for (int c = 1; c <= page.colCount(); ++c)
            if (page.cell(r, c).control == qv::PrintControlFanGraph) {
                page.cellRef(r, c).text = curves;
                graph = true;
            }
    if (graph)
        view->AppendGrid(page, true, 0, true, 0);
}

} // namespace

QString CPrnGridView::s_commonConnection;

// Air flow in the unit's unit of measure, with that unit's decimals; the base
// m³/h when the conversion table cannot be read.
static QString flowText(const COffer &o, double flow)
{
    double value = flow;
    int decimals = 0;
    if (!CPrnGridView::s_commonConnection.isEmpty()) {
        const QSqlDatabase common = QSqlDatabase::database(CPrnGridView::s_commonConnection, false);
        if (common.isOpen())
            qv::ConvertUnits(common, -1, o.UMPORTATA, flow, &value, &decimals);
    }
    return QString::asprintf("%.*f", qBound(0, decimals, 6), value);
}

// The label of a unit of measure of the common database's unit table; empty
// when the table cannot be read or has no such unit.
static QString flowUnitLabel(int unitId)
{
    if (CPrnGridView::s_commonConnection.isEmpty())
        return QString();
    const QSqlDatabase common = QSqlDatabase::database(CPrnGridView::s_commonConnection, false);
    if (!common.isOpen())
        return QString();
    QSqlQuery q(common);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT UNIT FROM [UNITA DI MISURA - DETAIL] WHERE ID = ?")));
    q.addBindValue(unitId);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

bool COffer::GetPrintValueSpecial(int markIndex, const QString &cellText, QString &text)
{
    const int code = markCode(cellText, markIndex);
    if (code == 401) {
        bool wet = false;
        for (CBaseSect *s : m_sezioni)
            if (s)
                switch (s->GetTipo()) {
                case 1: case 3: case 15: case 17: case 18: case 19: case 22: case 23: case 29: wet = true; break;
                default: break;
                }
        if (wet && matBacinella == 2)
            text = printText(3000567);
        else if (wet && matBacinella == 3)
            text = printText(3000568);
        return true;
    }
    if (code == 1667) {
        text = qv::EnergyClassTemperatureText(*this);
        return true;
    }
    return false;
}

void COffer::GetPrintValue(int markIndex, const QString &cellText, QString &text)
{
    text.clear();
    if (GetPrintValueSpecial(markIndex, cellText, text))
        return;
    const int code = markCode(cellText, markIndex);
    const bool hasReturn = PosRipresa != -1;
    const bool hasReturnUnit = IDAhuRip != -1;
    const auto velocity = [this](int position) {
        const double area = double(GetBaseAt(position)) * GetAltezzaAt(position) / 1000000.0;
        return area > 0 ? GetPortataAt(position) / area / 3600.0 : 0.0;
    };
    const auto density = [this] {
        return 101325.0 * std::pow(1.0 - 0.0065 * ALTITUDINE / 288.15, 5.25588) / 84134.05;
    };
    switch (code) {
    // ---- offer header and identification
    case 1:
        text = m_bCommessa ? QString::asprintf("%s-%02d", COMMESSAS.toUtf8().constData(), int(ANNO) - 2000)
                           : qv::PrintedOfferNumber(*this);
        return;
    case 2: text = DataOfferta.date().toString(QStringLiteral("dd-MM-yyyy")); return;
    case 998: text = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); return;
    case 3:
    case 6668: text = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")); return;
    case 4: text = Riferimento; return;
    case 5: text = printText(90081) + QStringLiteral("       ") + RIFERIMENTO; return;
    case 6: text = LOCALITA; return;
    case 7: text = Cliente; return;
    case 8:
        text = printText(90080) + QStringLiteral(":       ") + sigla;
        if (TIPOMACTEMPLATE == 1)
            text += QLatin1Char(' ') + printText(3000840);
        return;
    case 1227: text = OGGETTO; return; // the offer's subject
    case 24: text = Validita; return;
    case 25: text = Trasporto; return;
    case 26: text = Consegna; return;
    case 27: text = Pagamento; return;
    case 28: case 533: case 1998: text = Note; return;
    case 51: case 120: text = RIFERIMENTO; return;
    case 121: text = REVISIONE; return;
    case 531: text = Imballo; return;
    case 532: case 28065: text = Garanzia; return;
    case 701: case 777: text = Attenzione; return;
    case 888: text = sigla; return;
    case 920:
        // The label of the flow's unit of measure: as the wizard kept it, or,
        // for a unit opened from the archive, as the unit table names it.
        text = m_umPortataText.isEmpty() ? flowUnitLabel(UMPORTATA) : m_umPortataText;
        return;
    case 999: text = NUMEROSERIE; return;
    case 1000: text = COMMESSAS; return;
    case 1001: text = printText(m_bCommessa ? 90001 : 90000); return;
    case 1031:
        text = qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version"),
                                    QStringLiteral("Rel. 4.0.0.0 23.04.2025"));
        return;
    case 2221: text = QString::asprintf("AHU-%d", POSMACCHINA); return;
    case 6666: if (!m_bCommessa && !REVISIONE.isEmpty()) text = printText(102943); return;
    case 6667: if (!m_bCommessa && !REVISIONE.isEmpty()) text = REVISIONE; return;
    case 7777: text = printText(19301) + QLatin1Char(' ') + QString::number(NMACCHINE); return;
    case 7778: if (!NUMEROSERIE.isEmpty()) text = printText(19300) + QLatin1Char(' ') + NUMEROSERIE; return;
    case 9999: text = COMMESSAS + QStringLiteral(" / ") + NUMEROSERIE; return;
    case 9101:
        text = GetOptionValue(QStringLiteral("CFGBRAND")) == 1 ? GetOptionText(QStringLiteral("CFGBRAND_MANUFACTURER"))
                                                               : QStringLiteral("MOLVERA");
        return;
    case 211: text = QString::number(NMACCHINE); return;
    case 910: if (hasReturnUnit) text = QStringLiteral("/"); return;
    case 8889: text = NOMESERIEMAC; return;
    case 9102: text = sigla; return;
    // ---- air flows, velocities, air conditions
    case 9:
        if (INVERTIMANDATA && !hasReturn)
            text = QStringLiteral("-");
        else
            text = flowText(*this, GetPortataAt(INVERTIMANDATA && hasReturn ? -1 : 99));
        return;
    case 10:
    case 103:
        if (hasReturnUnit && hasReturn)
            text = flowText(*this, GetPortataAt(INVERTIMANDATA ? 99 : -1));
        else if (!hasReturn && INVERTIMANDATA)
            text = flowText(*this, GetPortataAt(99));
        else
            text = code == 10 ? QStringLiteral("//") : QStringLiteral("-");
        return;
    case 997: text = QString::asprintf("%d m³/h", GetPortataAt(99)); return;
    case 9110: text = QString::asprintf("%.2f", GetPortataAt(99) / 3600.0); return;
    case 9111: if (hasReturn) text = QString::asprintf("%.2f", GetPortataAt(-1) / 3600.0); return;
    case 91880:
        text = QString::asprintf("%.2f", hasReturn ? (GetPortataAt(99) + GetPortataAt(-1)) / 3600.0 * 0.5
                                                   : GetPortataAt(99) / 3600.0);
        return;
    case 1315:
        text = hasReturn ? QString::asprintf("%.1f/%.1f", velocity(-1), velocity(99))
                         : QString::asprintf("%.1f", velocity(99));
        return;
    case 1664: text = QString::asprintf("%.2f", velocity(99)); return;
    case 1665: text = hasReturn ? QString::asprintf("%.2f", velocity(-1)) : QStringLiteral("N.A."); return;
    case 990: text = QString::asprintf("%.1f", Velgas); return;
    case 989: text = hasReturnUnit ? QString::asprintf("%.1f", m_velRipresa) : QStringLiteral("//"); return;
    case 1668: if (hasReturn) text = printText(90152); return;
    case 1669: if (hasReturn) text = QStringLiteral("m/s"); return;
    case 55: text = QString::asprintf("%.0f", ALTITUDINE); return;
    case 9876: text = QString::asprintf("%s: %.0f mslm", printText(14660).toUtf8().constData(), ALTITUDINE); return;
    case 1318: text = QString::asprintf("%.3f", density()); return;
    case 9877: text = printText(90016) + QStringLiteral(": ") + QString::asprintf("%.2f", density()); return;
    case 985: text = QString::asprintf("%.1f", TEMPESTRICIR); return;
    case 986: text = QString::asprintf("%.1f", TEMPINVRICIR); return;
    case 987: text = QString::asprintf("%.1f", TEMPESTESTERNA); return;
    case 988: case 1316: text = QString::asprintf("%.1f", TEMPINVESTERNA); return;
    case 1985: text = QString::asprintf("%.1f", UMESTRICIR); return;
    case 1986: text = QString::asprintf("%.1f", UMINVRICIR); return;
    case 1987: text = QString::asprintf("%.1f", UMESTESTERNA); return;
    case 1988: text = QString::asprintf("%.1f", UMINVESTERNA); return;
    // ---- dimensions
    case 13:
    case 534: text = QString::number(CalcLunghezzaMacchina()); return;
    case 535: text = QString::number(GetTotalOuterBase()); return;
    case 14: {
        // The outer width, the recovery's where it stands out, and the
        // technical compartment's beside it.
        const int outer = GetTotalOuterBase();
        QString suffix;
        const int recovery = CalcMaxLunghezzaRecuperatore();
        if (m_maxLunghezzaRecuperatore != 0 && recovery > GetOuterBaseAt(99) && FIANCO == 0
            && int(GetOptionValue(QStringLiteral("SHOWBASEMAX"))) == 1)
            suffix = QString::asprintf(" (REC %d)", recovery);
        text = QString::number(outer) + suffix + qv::CompartmentWidthSuffix(*this);
        return;
    }
    case 15: text = qv::UnitHeightText(*this); return;
    case 536: text = QString::asprintf("%d + %d", AltezzaMacchina, GetAltezzaBasamento()); return;
    case 152: text = QString::number(GetAltezzaBasamento()); return;
    case 39: text = QString::asprintf("%d", int(GetOuterAltezzaAt(99))); return;
    case 40: if (hasReturn) text = QString::asprintf("%d", int(GetOuterAltezzaAt(-1))); return;
    case 16: text = qv::UnitWeightText(*this, 0); return;
    case 5370: text = qv::UnitWeightText(*this, 1); return;
    // ---- casing
    case 30:
    case 3001: text = printText(latoispezione == 1 ? 26380 : 26390); return;
    case 31:
    case 3101: text = printText(latoattacchi == 1 ? 26380 : 26390); return;
    case 290: text = hasReturn ? printText(latoispezione == 1 ? 26380 : 26390) : QStringLiteral("-"); return;
    case 1106: text = QString::asprintf("%.0f mm", ALTBASAMENTO); return;
    case 403: if (IMBALLAGGIO) text = printText(101200); return;
    case 20000: text = SERIEMAC == 9 ? printText(3000903) : SERIEMAC == 10 ? printText(3000904) : QString(); return;
    case 1002:
    case 1010: text = QString::number(m_rigaModuloStampa); return;
    case 1003: text = QString::asprintf("%d mm", m_lunghezzaModuloStampa); return;
    case 1004: text = QString::asprintf("%.1f kg", m_pesoModuloStampa); return;
    case 1006: text = QString::asprintf("%.1f mm", m_altezzaModuloStampa); return;
    case 1015: text = QString::asprintf("%.1f mm", m_larghezzaModuloStampa + 2.0 * GetProfileOffset()); return;
    case 100:
    case 101: {
        // The transport modules described section by section.
        text = FormatModuliDescr(code == 100 ? 1 : 2, true, true, nullptr, nullptr).trimmed();
        if (text.isEmpty())
            text = QStringLiteral("-");
        return;
    }
    default:
        // The casing, its materials and the modules; prices, the price
        // summary, sheet-metal parts, sound, energy class and Ecodesign.
        if (!qv::UnitValue(*this, code, text))
            qv::PriceSoundEnergyValue(*this, code, text);
        return;
    }
}

void COffer::PrintSectionPageBreak(CPrnGridView *view, CBaseSect *section)
{
    if (view && section && section->m_nOrdineStampa == 6)
        view->InsertPageBreak(true);
}

void COffer::AssignPrintPages(const QList<int> &pageFirstRows)
{
    for (PrintedUnit &e : m_printedUnits) {
        int page = 0;
        for (int i = 0; i < pageFirstRows.size(); ++i)
            if (pageFirstRows.at(i) <= e.lastRow)
                page = i + 1;
        e.page = page;
    }
}

void COffer::FillOfferPrintout(CPrnGridView *view, int mode, const std::function<void(int)> &progress)
{
    if (!view)
        return;
    if (mode != 2)
        view->ResetPrintout();
    const bool eurovent = EUROVENT != 0;
    if (eurovent) {
        view->m_reportFooterTemplate = GetExtraReportTemplate(QStringLiteral("repFoot.ogl"), false);
    } else {
        view->m_firstSheetTemplate = GetExtraReportTemplate(QStringLiteral("FoglioStampa.ogl"), false);
        view->m_secondSheetTemplate = GetExtraReportTemplate(
            m_bSplit ? QStringLiteral("FoglioStampa1vert.ogl")
                     : SERIEMAC == 8 ? QStringLiteral("FoglioStampa1Euro.ogl") : QStringLiteral("FoglioStampa1.ogl"),
            false);
        view->m_thirdSheetTemplate = GetExtraReportTemplate(QStringLiteral("FoglioStampa2.ogl"), false);
        // The page-break header is the first sheet's template.
        view->m_pageBreakHeaderTemplate = view->m_firstSheetTemplate;
    }
    const auto reportPage = [this, view](CBaseSect *s, int variant) {
        // A section without its results prints that it is not calculated,
        // never its missing values as if they were values.
        if (!s->IsCalcolata()) {
            s->AddNotCalculatedReport(view);
            return;
        }
        if (s->LoadReportTemplate(variant, 0)) {
            s->FillReportGrid(nullptr, 0);
            s->AddReportPage(view);
            // "Stampa grafico ventilatore": the fan's curves on a page of
            // their own after the fan's page.
            if (m_bStampaGraficoVent)
                if (auto *fan = dynamic_cast<CVentMandata *>(s))
                    appendFanGraphPage(*this, view, fan);
        } else if (templateMissing(s)) {
            // A section whose page cannot be printed for want of its
            // template is named to the user once the printout is filled,
            // never left out unsaid.
            view->NoteMissingTemplate(s->m_strTemplate);
        }
    };
    if (!m_bStampaSoloRiepilogo && m_bStampaSchedaTecnica) {
        m_contatoreRiepilogo = 0;
        m_rigaPrezzoCorrente = m_sottoRigaPrezzoCorrente = m_lamieraStampa = -1;
        m_cursoreSpedizione = -1;
        RenumSection(true);
        qv::BuildModuleTexts(*this);
        if (m_sezioni.isEmpty())
            view->m_reportFooterTemplate.clear();
        // The chart's points, for a unit whose treatments are calculated:
        // each section from the return branch's joining section (the first
        // without a return branch) to the last adds the air states of its
        // treatment; a section without results has none.
        qv::PsychroChartPoints(*this).clear();
        for (int i = PosRipresa >= 0 ? PosRipresa : 0; CALCOLATRATTAMENTI != 0 && i < m_sezioni.size(); ++i)
            if (CBaseSect *s = m_sezioni.at(i); s && s->IsCalcolata())
                s->AddPsychroPoints();
        view->AppendFirstPages(this);
        double order = GetOptionValue(QStringLiteral("ORDINASEZSTAMPA"));
        // A unit whose casing is not divided into transport modules (a
        // catalogue unit) has no module walk: its sections print in the
        // unit's order, as they do without the module order.
        if (order == 2 && m_moduli.isEmpty())
            order = 1;
        if (order == 1) {
            if (!eurovent)
                view->m_reportFooterTemplate.clear();
            // The sections a print order admits (0 to 49), in the unit's
            // order: the printed numbers are the unit's, each once and
            // ascending, as the drawing on the first page numbers them.
            QList<CBaseSect *> printed;
            for (CBaseSect *s : m_sezioni)
                if (s && s->m_nOrdineStampa >= 0 && s->m_nOrdineStampa <= 49)
                    printed.append(s);
            for (int i = 0; i < printed.size(); ++i) {
                if (progress)
                    progress((i + 1) * 100 / int(printed.size()));
                PrintSectionPageBreak(view, printed.at(i));
                reportPage(printed.at(i), 0);
            }
        } else if (order == 0) {
            // Position order, module by module: the unit's module list is
            // built by the casing computation; each module gets its header
            // and its sections.
            if (m_moduli.isEmpty()) {
                m_rigaModuloStampa = 1;
                if (!m_bFileOfferta)
                    view->AppendModuleHeader(this);
                for (CBaseSect *s : m_sezioni)
                    if (s)
                        reportPage(s, 0);
            } else {
                for (int k = 0; k < m_moduli.size(); ++k) {
                    m_rigaModuloStampa = k + 1;
                    if (!m_bFileOfferta)
                        view->AppendModuleHeader(this);
                    for (CBaseSect *s : m_sezioni)
                        if (s && s->GetNumModulo() == k)
                            reportPage(s, 0);
                }
            }
        } else if (order == 2) {
            // Branch by branch, module by module.
            const std::function<void(int)> wait = progress ? progress : [](int) {};
            FormatModuliDescr(0, false, true, &wait, view);
        }
        view->AppendClosingBlocks();
    } else if (!m_bStampaSchedaTecnica && m_bStampaPrezzi) {
        view->AppendFirstPages(this);
        view->AppendClosingBlocks();
    }
    PrintedUnit e;
    e.lastRow = view->Grid().rowCount();
    e.idOfferRighe = IDOfferRighe;
    e.sigla = sigla;
    e.ordinal = POSMACCHINA;
    e.riferimento = RIFERIMENTO;
    e.riferimento2 = Riferimento;
    e.posRipresa = PosRipresa;
    e.verticale = Verticale;
    e.portata = GetPortataAt(99);
    e.portataRip = PosRipresa != -1 ? GetPortataAt(-1) : 0;
    e.eurovent = eurovent;
    qv::FillPrintedUnitPrices(*this, e);
    m_printedUnits.append(e);
}
