// The condensing coil: construction defaults, report values, description
// line and its calculated state.

#include "sections/coils/BatteriaCondSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString pr(int id) { return id > 0 ? PrintLanguage().GetText(id) : QString(); }
QString trim(double value, int decimals) { return FormatTrimmedNumber(value, decimals); }

} // namespace

// LoadFromDB builds a scratch coil with this constructor and reads from it the columns that a
// missing row or a null leaves without a value, so a default changed here also changes what such
// rows load as. The option-based defaults are those in force at that moment.
CBatteriaCondSect::CBatteriaCondSect() : CBatteriaSect(2)
{
    m_strTemplate = QStringLiteral("BattRiscCondensaz.ogl");
    m_strTemplateCom = QStringLiteral("ComBatterie.ogl");
    NCGAS = 0;
    m_nTipo = 2;
    m_nIdDescr = 10210;
    m_nIdCaption = 10210;
    m_strDescr = InterfaceLanguage().GetText(10210);
    SetCaptionText(m_strDescr);
    COSTRUTTORE = int(opt("BATTERIADEF"));
    // With no rows of tubes SaveToDB writes no coil row, except in a template unit.
    Ranghi = 0;
    NCimp = 0;
    Tgin = opt("TRATT_TEMPINVESTERNA_VAP");
    Umgin = opt("TRATT_UMINVESTERNA_VAP");
    TipoLiq = 9;
    Tgout = Umgout = PortataLiq = DpAir = DpLiq = Potenza = 0.0;
    TipoUmgin = 1;
    TipoPortLiq = 1;
    TipoBatt = qint16(opt("DEF_GEOM_BATTVAP"));
    PassoAlette = 2.5;
    Tlin = opt("STD_IN_LIQTEMP_HEATING_VAP");
    TipoTubo = 2;
    TipoAletta = 0;
    ValoreSelezione = 0.0;
    Velliq = Velgas = 0.0;
    // Kind 3 selects by outlet air temperature: LoadFromDB then takes ValoreSelezione from Tgout
    // unless the row keeps the value asked.
    TipoPotenza = 3;
    PORT = 0.0;
    TempCond = TloutCond = Surrisc = Sottoraff = DPLIQC = 0.0;
    NBatt = 1;
    TipoCalcolo = 1;
    PostRiscaldamento = false;
    FlagPagina = false;
}

// The ids are stored with the coil while the name is not, and LoadFromDB rebuilds it here;
// renumbering a case would rename the fluid of saved coils.
QString CBatteriaCondSect::NomeCondensante(int id)
{
    switch (id) {
    case 9: return InterfaceLanguage().GetText(47290);
    case 4: return QStringLiteral("R134a");
    case 5: return QStringLiteral("R22");
    case 6: return QStringLiteral("R717");
    case 12: return QStringLiteral("R407c");
    case 13: return QStringLiteral("R404a");
    case 15: return QStringLiteral("R507A");
    case 32: return QStringLiteral("R32");
    case 16: return QStringLiteral("R410A");
    case 25: return QStringLiteral("R290");
    default: return QString();
    }
}

int CBatteriaCondSect::GetLunghezza()
{
    // The length follows the data-ready flag alone, as for every coil.
    m_inLength = true;
    const int len = CBatteriaSect::GetLunghezza();
    // The flag must drop again before returning, or later IsCalcolata calls would go on ignoring a
    // modification.
    m_inLength = false;
    return len;
}

bool CBatteriaCondSect::IsCalcolata()
{
    const bool calculated = CBatteriaSect::IsCalcolata();
    // During GetLunghezza a modified coil still counts as calculated if the base says so; for
    // other callers IsModified makes it uncalculated.
    return m_inLength ? calculated : calculated && !IsModified();
}

void CBatteriaCondSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int own = id;
    LookupIndex(QStringLiteral("BATTERIACOND"), own);
    if (own == -1)
        return;
    const bool steam = TipoLiq == 9;
    switch (own) {
    case 27: text = trim(TempCond, 2); return;
    case 29: text = trim(Surrisc, 2); return;
    case 30: text = trim(Sottoraff, 2); return;
    case 32: text = trim(DPLIQC, 1); return; // with the one decimal of the page's K
    case 33:
    case 336: text = QString::asprintf("%.2f", TloutCond); return;
    case 40: text = Collin + QStringLiteral(" - ") + Collout; return;
    // NomeFluido may hold steam's name in the interface language, so the report takes it in the
    // print language instead.
    case 331: text = steam ? pr(47290) : NomeFluido; return;
    case 332: text = pr(steam ? 10210 : 10213); return;
    case 98190: text = pr(steam ? 98200 : 98190); return;
    default: break;
    }
    // The base receives the caller's id, not the index looked up in own.
    CBatteriaSect::GetReportVar(id, text);
}

void CBatteriaCondSect::GetDescrizione(QStringList &lines)
{
    // Zero and one row take text 102160, two or more 98140.
    lines.append(pr(102190) + QString::asprintf(" %d ", int(Ranghi)) + pr(Ranghi <= 1 ? 102160 : 98140));
}
