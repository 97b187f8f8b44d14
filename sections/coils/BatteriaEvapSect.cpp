// The direct-expansion evaporator: construction defaults, report values,
// description lines, pictures and its calculated state.

#include "sections/coils/BatteriaEvapSect.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"

#include <QSqlDatabase>

namespace {

// Sets up an evaporator coil from the program's options and answers for its report values,
// description lines and pictures, leaving the rest to CBatteriaSect. The constructor leaves the
// row count at zero, so the section does not count as calculated until rows are chosen. Two pieces
// of state link the methods: m_inLength changes what IsCalcolata answers while GetLunghezza runs,
// and m_szEmf remembers which picture name was last set, so that drawing reloads it only when the
// separator choice has changed it.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString pr(int id) { return id > 0 ? PrintLanguage().GetText(id) : QString(); }
QString trim(double value, int decimals) { return FormatTrimmedNumber(value, decimals); }

// The leading number of a text ("22.7 mm" -> 22.7); 0 when it has none.
double leadingNumber(const QString &text)
{
    // The scan stops at the first character that is neither a digit nor the first point, so
    // "1.2.3" gives 1.2 and "22,7" gives 22. A leading sign stops it at once and the result is 0.
    const QString t = text.trimmed();
    int end = 0;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (!point && t.at(end) == QLatin1Char('.')))) {
        point = point || t.at(end) == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

// The 1 passed to the base is the section type, the same value m_nTipo gets below. TipoCalcolo 2
// matters beyond this class: the base computes the separator's pressure drop and draws its folds
// for that value alone.
CBatteriaEvapSect::CBatteriaEvapSect() : CBatteriaSect(1)
{
    m_szEmf = QStringLiteral("battEvap.emf");
    m_strTemplate = QStringLiteral("BatteriaRaffreddamentoEspDiretta.ogl");
    m_strTemplateCom = QStringLiteral("ComBatterie.ogl");
    m_nIdDescr = 10200;
    COSTRUTTORE = int(opt("BATTERIADEF"));
    m_nTipo = 1;
    m_nIdCaption = 10200;
    m_strDescr = InterfaceLanguage().GetText(10200);
    SetCaptionText(m_strDescr);
    // Zero rows means no coil chosen yet; IsCalcolata stays false until this is positive.
    Ranghi = 0;
    Tgin = opt("TRATT_TEMPINVESTERNA_ED");
    Umgin = opt("TRATT_UMINVESTERNA_ED");
    Tgout = Umgout = PortataLiq = DpAir = DpLiq = Potenza = 0.0;
    TipoLiq = qint16(opt("STD_TIPOLIQ_ED"));
    TipoUmgin = 1;
    TipoPortLiq = 1;
    TipoBatt = qint16(opt("DEF_GEOM_BATTED"));
    PassoAlette = 2.5;
    Tlin = opt("STD_EXPTEMP_ED");
    TipoTubo = 1;
    TipoAletta = 0;
    Velliq = Velgas = ValoreSelezioneED = 0.0;
    TipoPotenza = 3;
    PORT = 0.0;
    TempCondensazione = opt("STD_CONDTEMP_ED");
    PresCond = PresEvap = CondensaED = RappST = 0.0;
    Surrisc = opt("STD_SURRTEMP_ED");
    Sottoraff = opt("STD_RAFFTEMP_ED");
    NBatt = 1;
    TipoCalcolo = 2;
    DXPartSize = DPLIQC = 0.0;
    NCircuiti = 0;
    NCGAS = 0;
}

bool CBatteriaEvapSect::IsNotEvaporator() { return false; }

QString CBatteriaEvapSect::NomeRefrigerante(int id)
{
    switch (id) {
    case 5: return QStringLiteral("R22");
    case 4: return QStringLiteral("R134a");
    case 12: return QStringLiteral("R407c");
    case 13: return QStringLiteral("R404a");
    case 16: return QStringLiteral("R410A");
    case 15: return QStringLiteral("R507A");
    case 32: return QStringLiteral("R32");
    default: return QString();
    }
}

int CBatteriaEvapSect::GetLunghezza()
{
    // The length follows the data-ready flag alone, as for every coil.
    m_inLength = true;
    // The base call asks the virtual IsCalcolata, which comes back to this class. With m_inLength
    // set it passes on the base's answer, so a coil marked modified still keeps its length.
    const int len = CBatteriaSect::GetLunghezza();
    m_inLength = false;
    return len;
}

bool CBatteriaEvapSect::IsCalcolata()
{
    // Outside a length query the coil must pass the base's test and also be unmodified.
    const bool calculated = CBatteriaSect::IsCalcolata();
    return m_inLength ? calculated : calculated && !IsModified();
}

void CBatteriaEvapSect::GetReportVar(int id, QString &text)
{
    // The blank is the answer for an id that LookupIndex turns into -1. The other paths overwrite
    // it or hand the text to the base.
    text = QStringLiteral(" ");
    // LookupIndex rewrites its argument, so it works on a copy; the base call at the end still
    // needs the id as it came in.
    int own = id;
    LookupIndex(QStringLiteral("BATTERIAEVAP"), own);
    if (own == -1)
        return;
    switch (own) {
    // Only the number in front of the connection text is printed, without decimals: "22.7 mm"
    // prints as 23, and a text with no leading number as 0.
    case 26: text = QString::asprintf("%.0f", leadingNumber(Collout)); return;
    case 27: text = trim(Tlin, 2); return;
    case 28: text = trim(TempCondensazione, 2); return;
    case 29: text = trim(Surrisc, 2); return;
    case 30: text = trim(Sottoraff, 2); return;
    // Negative: not given; else with the one decimal of the page's K.
    case 32: text = DPLIQC < 0 ? QStringLiteral("-") : trim(DPLIQC, 1); return;
    case 33: text = NomeFluido; return;
    case 331: text = TipoLiq == 9 ? pr(47290) : NomeFluido; return;
    case 34: {
        // These are the fallbacks: with no unit, or with the common database closed, the stored
        // airflow is printed unconverted and without decimals.
        double value = PORT;
        int decimals = 0;
        const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
        if (COffer *u = unitOf(); u && common.isOpen())
            qv::ConvertUnits(common, -1, u->UMPORTATA, PORT, &value, &decimals);
        // The decimals may come from the conversion, so they are held between 0 and 6 before they
        // reach the format.
        text = QString::asprintf("%.*f", qBound(0, decimals, 6), value);
        return;
    }
    case 272: text = QString::asprintf("%.0f", DXPartSize); return;
    case 336: text = QString::asprintf("%.2f", PresCond); return;
    // Evaporating and condensing temperature in one field, for example "5/45".
    case 2710: text = trim(Tlin, 2) + QLatin1Char('/') + trim(TempCondensazione, 2); return;
    default: break;
    }
    // Ids this class does not handle itself go to the base with the original id, not the looked-up
    // one.
    CBatteriaSect::GetReportVar(id, text);
}

void CBatteriaEvapSect::GetDescrizione(QStringList &lines)
{
    // Up to one row takes text 102160, two or more take 98140.
    lines.append(pr(102180) + QString::asprintf(" %d ", int(Ranghi)) + pr(Ranghi <= 1 ? 102160 : 98140));
    if (Separatore != 0) {
        QString second = pr(102400);
        // Separator kinds outside 1, 2, 4 and 5 give id 0, for which pr returns an empty string,
        // so their line is built with an empty material.
        const int material = Separatore == 1   ? 98180
                             : Separatore == 2 ? 98155
                             : Separatore == 4 ? 98170
                             : Separatore == 5 ? 98160
                                               : 0;
        ReplacePlaceholder(QStringLiteral("(V1)"), second, pr(material));
        lines.append(second);
    }
}

QString CBatteriaEvapSect::PictureName() const
{
    return Separatore != 0 ? QStringLiteral("battEvapSep.emf") : QStringLiteral("battEvap.emf");
}

void CBatteriaEvapSect::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    // The separator can change between two drawings, so the name is compared here and the picture
    // reloaded only on a difference. The new name must be set before LoadUnitPicture is called.
    if (m_szEmf != PictureName()) {
        m_szEmf = PictureName();
        LoadUnitPicture(false);
    }
    CBatteriaSect::DrawPicture(painter, rect, flags);
}

int CBatteriaEvapSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // This overload needs the same check, since either one may be the first to draw after the
    // separator changed.
    if (m_szEmf != PictureName()) {
        m_szEmf = PictureName();
        LoadUnitPicture(false);
    }
    return CBatteriaSect::DrawPicture(dc, left, top, right, bottom, draw);
}
