// The fan section's report page: its templates (the main page, the series-10
// page, the graph page and the extra pages) and the values of the "/v"
// markers of its cells: identification, air performance, electrical data,
// belt drive, octave-band sound data and the unit's Ecodesign values.

#include "sections/fans/VentMandata.h"
#include "sections/fans/VentReport.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/Paths.h"

#include <QLocale>
#include <QSqlDatabase>
#include <cmath>

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString trim(double v, int n) { return FormatTrimmedNumber(v, n); }
QString round0(double v) { return QString::asprintf("%.0f", RoundToDecimals(v, 0)); }

// A number as the user's locale writes it, rounded to 2 decimals.
QString locale2(double v)
{
    QLocale l = QLocale::system();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(RoundToDecimals(v, 2), 'g', QLocale::FloatingPointShortest);
}

QString replaced(QString text, const char *placeholder, const QString &value)
{
    ReplacePlaceholder(QString::fromLatin1(placeholder), text, value);
    return text;
}

// The parts of a pulley code "<x>-<g>-<ppp>_<D>": grooves, belt profile and
// pitch diameter. A missing separator reads from the code's first character.
struct Pulley {
    int grooves = 0;
    QString profile;
    int diameter = 0;
};

int leadingInt(const QString &s)
{
    qsizetype i = 0;
    bool neg = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
        neg = s.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    while (i < s.size() && s.at(i).isDigit() && n < 100000000)
        n = n * 10 + s.at(i++).digitValue();
    return int(neg ? -n : n);
}

Pulley readPulley(const QString &code)
{
    Pulley p;
    const qsizetype first = code.indexOf(QLatin1Char('-'));
    p.grooves = leadingInt(code.mid(first + 1, 1));
    const qsizetype second = code.indexOf(QLatin1Char('-'), first + 1);
    p.profile = code.mid(second + 1, 3);
    const qsizetype under = code.indexOf(QLatin1Char('_'), second + 1);
    p.diameter = leadingInt(code.mid(under + 1));
    return p;
}

} // namespace

namespace qv {

double FanAWeight(int band)
{
    static const double w[8] = {26.2, 16.1, 8.6, 3.2, 0.0, -1.2, -1.0, 1.1};
    return band >= 0 && band < 8 ? w[band] : 0.0;
}

} // namespace qv

// ---- templates ------------------------------------------------------------------

bool CVentMandata::LoadReportTemplate(int v1, int v2)
{
    if (m_strTemplate.isEmpty())
        return false;
    if (m_pOffer && m_pOffer->SERIEMAC == 10)
        m_strTemplate = QStringLiteral("Ventilatore10.ogl");
    if (!CBaseSectGrid::LoadReportTemplate(v1, v2))
        return false;
    // Cells of the fan-curve kind draw the fan's curves (the grid's own
    // control kind, set by the "/G" marker when the page is filled).
    UpdateSerie10();
    const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    const auto extra = [&](qv::PrintGrid &grid, const QString &name) {
        const QString path = m_pOffer ? m_pOffer->GetExtraReportTemplate(name, false) : name;
        if (path.isEmpty())
            return;
        qv::PrintGrid layout;
        // An unreadable layout leaves the page's grid as it was.
        if (layout.load(folder + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))))
            grid = layout;
    };
    if (SERIE10)
        extra(GRID1, QStringLiteral("VentGraph.ogl"));
    if (!TESTO1.isEmpty())
        extra(GRID2, TESTO1);
    if (!TESTO2.isEmpty())
        extra(GRID3, TESTO2);
    if (!TESTO3.isEmpty())
        extra(GRID4, TESTO3);
    return true;
}

void CVentMandata::FillLamieraGrid(CCoreGrid *grid, int row, int flags) { CBaseSectGrid::FillLamieraGrid(grid, row, flags); }

QString CVentMandata::GetTensioneText(bool withUnit)
{
    QString text;
    if (DATIMOTORE.MOTORE > 2)
        text = QStringLiteral("400/3/50");
    else
        text = DATIMOTORE.KW < 5.5 ? QStringLiteral("230-400/3/50") : QStringLiteral("400/3/50");
    if (marca == EbmPapst
        || (GetOptionValue(QStringLiteral("ZIEHL2014")) == 1 && marca == ZiehlAbegg && SERIE == 1))
        text = QString::asprintf("%.0f/%.0f/50", DATIVENT.tensione, DATIVENT.tensione2);
    if (marca == ZiehlAbegg && (SERIE == 4 || SERIE == 5 || (SERIE == 2 && GetOption(QStringLiteral("TIPOFANRHV")) == 1))) {
        const qsizetype blank = DATIVENT.codice.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            text = DATIVENT.codice.mid(blank + 1);
    }
    if (!text.isEmpty() && withUnit)
        text = QStringLiteral("\n") + text + QStringLiteral(" V/ph/Hz");
    return text;
}

// ---- report values ------------------------------------------------------------

void CVentMandata::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("VENTMANDATA"), id);
    if (id == -1)
        return;
    // The branch as the unit stands when it is printed: "di mandata" or
    // "di ripresa" and the branch's pressures follow the fan's place.
    UpdateBranchData();
    if (HandleReportVar(id, QString(), 0))
        return;

    COffer *u = m_pOffer;
    const RISVENT &f = DATIVENT;
    const infoMotore &m = DATIMOTORE;
    const bool ebm = marca == EbmPapst;
    const bool za = marca == ZiehlAbegg;
    const int acc51 = GetValAccessorio(51);
    const bool plug507 = acc51 == 507;
    const bool wall = NVENTPARETE > 1;
    const bool zaPanel = za && (SERIE == 4 || SERIE == 5 || (SERIE == 2 && GetOption(QStringLiteral("TIPOFANRHV")) == 1));
    const int distance = u ? u->DISTANZASOUND : 0;
    const double corr = GetOptionValue(QStringLiteral("CORREZIONE_DISTANZA_1M"));
    const auto attenuation = [u](int band) { return u ? u->m_panelBands[band] : 0.0; };

    const auto powerText = [&]() {
        if (DOPPIO == 1)
            return QStringLiteral("2x") + trim(m.KW, 2);
        if (m.KW2 == 0)
            return trim(m.KW, 2);
        return trim(m.KW, 2) + QLatin1Char('/') + trim(m.KW2, 2);
    };
    // The motor's efficiency class: IE4 for EBMPAPST's motors, else IE3, the
    // class the page's motor choice names ("Motore standard IE3"); the line
    // and the class variable print the same class for one motor.
    const bool marked = !ebm && m.MOTORE >= 0 && m.MOTORE <= 2 && m.KW >= 0.75;
    const QString motorClass = ebm ? QStringLiteral("IE4") : QStringLiteral("IE3");
    const auto motorLine = [&](bool prefix) {
        if (ebm)
            return powerText();
        QString t = m.modello + QLatin1Char(' ') + powerText();
        if (prefix && marked)
            t = motorClass + QLatin1Char(' ') + t;
        return t;
    };
    // The spectra, with the COMEFRI alternatives where they apply.
    const double *spectrum1 = (marca == Comefri && !GetOutletFlag() && !plug507) ? f.spettro1Comefri : f.spettro1;
    const double *spectrum2 = (marca == Comefri && f.sizeText == QLatin1String("S4")) ? f.spettro2Comefri : f.spettro2;
    const auto band = [&](const double *s, int i, bool aWeight, double c, bool att) {
        double v = s[i] - (aWeight ? qv::FanAWeight(i) : 0.0) - c - (att ? attenuation(i) : 0.0);
        return QString::asprintf("%.0f", RoundToDecimals(v, 0));
    };
    const auto aTotal = [&](const float *levels, bool att) {
        double sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += std::pow(10.0, (levels[i] - qv::FanAWeight(i) - corr - (att ? attenuation(i) : 0.0)) / 10.0);
        const double l = RoundToDecimals(10.0 * std::log10(sum), 0);
        return QString::asprintf("%.0f", l < 0 || !std::isfinite(l) ? 0.0 : l);
    };
    const auto powerSum = [&](const float *levels) {
        double sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += std::pow(10.0, (levels[i] - attenuation(i)) / 10.0);
        return sum;
    };
    const auto pressureAt = [&](double sum) {
        const double w = 10.0 * std::log10(sum);
        const double lp = RoundToDecimals(w + 10.0 * std::log10(2.0)
                                              - 10.0 * std::log10(12.566370616 * double(distance) * distance), 0);
        return QString::asprintf("%.0f", lp < 0 || !std::isfinite(lp) ? 0.0 : lp);
    };
    const auto atDistance = [&](double level) { return level - (20.0 * std::log10(double(distance)) + 8.0); };
    // The pulleys by the speed ratio of fan and motor.
    const double r = m.rpm != 0 ? double(f.speed) / m.rpm : 0.0;
    const QString motorPulleyCode = r > 1 ? SIGLAPULEGGIA2 : SIGLAPULEGGIA1;
    const QString fanPulleyCode = r > 1 ? SIGLAPULEGGIA1 : SIGLAPULEGGIA2;
    const auto fanShaft = [&]() {
        int d = DIAMALB1;
        if (marca == Gebhardt) {
            if (f.descrizione.contains(QLatin1Char('K')))
                d = DIAMALB2;
            if (f.descrizione.contains(QLatin1String("K2")))
                d = DIAMALB4;
            if (f.descrizione.contains(QLatin1String("K1")))
                d = DIAMALB3;
        }
        return d;
    };
    const auto efficiencyValue = [&]() {
        if (marca == Gebhardt)
            return f.rend3;
        return plug507 ? f.rendStatico : f.rendTotale;
    };
    const double absorbed = ebm ? f.potenzaAsse * f.rendStatico / 100.0 : f.potenzaAsse;

    if ((id >= 30 && id <= 37) || (id >= 42 && id <= 49) || (id >= 3000 && id <= 3039)) {
        if (id <= 37)
            text = band(spectrum1, id - 30, false, 0, false);
        else if (id <= 49)
            text = band(spectrum2, id - 42, false, 0, false);
        else if (id <= 3007)
            text = band(spectrum1, id - 3000, true, 0, false);
        else if (id <= 3015)
            text = band(spectrum2, id - 3008, true, 0, false);
        else if (id <= 3023)
            text = band(spectrum1, id - 3016, true, corr, false);
        else if (id <= 3031)
            text = band(spectrum2, id - 3024, true, corr, false);
        else
            text = band(spectrum1, id - 3032, true, corr, true);
        return;
    }
    if ((id >= 300 && id <= 308) || (id >= 400 && id <= 408)) {
        const float *levels = id < 400 ? f.livelliIngresso : f.livelliUscita;
        const int i = id < 400 ? id - 300 : id - 400;
        if (za && (SERIE == 4 || SERIE == 5))
            text = QStringLiteral("0");
        else if (i == 8 && !za)
            text = QString();
        else
            text = round0(levels[i]);
        return;
    }

    switch (id) {
    case 0: case 15: case 16: case 17: case 86: case 87: case 88: case 89: case 90: case 150: case 160: case 170:
    case 175: case 176: case 177: case 187: case 557: case 1010: case 1014: case 1015: case 1016: case 1017:
    case 1500: case 1600: case 15000: case 16000: case 17000:
        return;
    case 1: text = QString::asprintf("%.0f", PORTATA); return;
    case 2:
        // The available pressure as the page gives it; the internal losses
        // print on their own line (3), as the page shows them.
        text = QString::asprintf("%d", int(stautile));
        return;
    case 3: text = QString::asprintf("%d", DPINTERNE); return;
    case 4: text = round0(f.pTotale); return;
    case 5: text = pr(93260); return;
    case 6: text = (DOPPIO == 1 ? QStringLiteral("2x") : QString()) + trim(absorbed, 2); return;
    case 7: text = motorLine(true); return;
    case 11: text = motorLine(false); return;
    case 68: case 117: case 1001: text = powerText(); return;
    case 8: text = motorClass; return;
    case 888: text = pr(167105); return;
    case 9:
        text = f.descrizione.contains(QLatin1String("AT")) ? f.descrizione : QString::asprintf("%d", DIAMPORTA);
        return;
    case 10: {
        const QString kind = acc51 == 146 ? pr(93220) : acc51 == 507 ? pr(507196) : acc51 == 508 ? pr(507248) : pr(93240);
        text = DOPPIO == 1 ? pr(12440) + QStringLiteral(" - ") + kind : kind;
        return;
    }
    case 12: text = QString::asprintf("%d", f.speed); return;
    case 13: text = trim(RoundToDecimals(f.pDinamica, 0), 0); return;
    case 14:
        if (ebm)
            text = QString::asprintf("%.0f ..%.0f", f.rangeEbm[0], f.rangeEbm[1]);
        else if (za && SERIE == 1)
            text = QStringLiteral("-");
        else
            text = qv::FanPoleText(m.MOTORE);
        return;
    case 18: text = QString::asprintf("%d", f.maxSpeed); return;
    case 19: {
        const int v = GetValAccessorio(232);
        text = v == 808 ? QStringLiteral(" ") : v == 809 ? pr(12185) : v == 810 ? pr(12165) : QStringLiteral(" ");
        return;
    }
    case 20: text = pr(ISRIPRESA ? 556982 : 556981); return;
    case 21:
        text = ebm ? QStringLiteral("IP 54") : QStringLiteral("IP 55");
        if (GetValAccessorio(54) == 153) {
            if (!za)
                return;
            text = QStringLiteral("IP 65");
        }
        if (zaPanel)
            text = f.sizeText;
        return;
    case 23: text = pr(plug507 ? 93002 : 93001); return;
    case 29: text = pr(93180); return;
    case 40:
        text = plug507 ? f.descrizione : f.descrizione2;
        if (marca == Comefri)
            text = text.trimmed() + QLatin1Char(' ') + f.sizeText.trimmed();
        return;
    case 41: text = round0(f.pDinamica); return;
    case 50: case 51: case 5000: case 5100: {
        if (plug507)
            return;
        if (m.rpm == 0) {
            text = QString();
            return;
        }
        const bool motorSide = id == 50 || id == 5000;
        Pulley p = readPulley(motorSide ? motorPulleyCode : fanPulleyCode);
        if (id == 5000 && !(r > 1)) {
            p.profile = TRASMISSIONE.profilo1;
            p.diameter = TRASMISSIONE.diamMotore;
            p.grooves = TRASMISSIONE.goleMotore;
            const qsizetype second = SIGLAPULEGGIA1.indexOf(QLatin1Char('-'), SIGLAPULEGGIA1.indexOf(QLatin1Char('-')) + 1);
            if (GetValAccessorio(124) == 322 && SIGLAPULEGGIA1.indexOf(QLatin1Char('_'), second + 1) >= 0)
                p.diameter = readPulley(SIGLAPULEGGIA1).diameter;
        }
        const QByteArray prof = p.profile.toUtf8();
        if (id == 50)
            text = pr(103320) + QLatin1Char(' ')
                   + QString::asprintf("%s %d x%d  %s %.0f mm", prof.constData(), p.diameter, p.grooves,
                                       pr(130730).toUtf8().constData(), m.diamAsse);
        else if (id == 51)
            text = pr(103330) + QLatin1Char(' ')
                   + QString::asprintf("%s %d x%d  %s %d mm", prof.constData(), p.diameter, p.grooves,
                                       pr(130730).toUtf8().constData(), fanShaft());
        else
            text = pr(id == 5000 ? 103320 : 103330) + QLatin1Char(' ')
                   + QString::asprintf("%s %d x%d", prof.constData(), p.diameter, p.grooves);
        return;
    }
    case 52: {
        if (plug507)
            return;
        static const char *const slides[6] = {"", "63/80 SC80", "63/100 SC100", "90/132 SC132", "160/180", "200/225"};
        const QString s = m.IDSLITTA >= 1 && m.IDSLITTA <= 5 ? QString::fromLatin1(slides[m.IDSLITTA]) : QString();
        text = replaced(pr(103340), "(V1)", s);
        return;
    }
    case 53:
        if (!plug507)
            text = QString::asprintf("%d", readPulley(SIGLAPULEGGIA1).grooves * (DOPPIO == 1 ? 2 : 1));
        return;
    case 54:
        // The value texts of the accessory choices are kept by the section
        // grid's value-text map, which has none for this accessory yet.
        if (za)
            text = pr(GetValAccessorio(54) == 153 ? 12201 : 99435);
        return;
    case 55: text = m.corrente != 0 ? QStringLiteral("A") : QStringLiteral(" "); return;
    case 56: text = m.corrente == 0 ? QStringLiteral(" ") : pr(ebm ? 167102 : 167100); return;
    case 57:
        if (m.corrente == 0)
            text = QStringLiteral(" ");
        else
            text = ebm ? QString::asprintf("%.2f / %.2f", m.corrente, f.correnteEbm) : QString::asprintf("%.2f", m.corrente);
        return;
    case 58: text = ebm ? QStringLiteral("-") : QString::asprintf("Ø %.0f", m.diamAsse); return;
    case 59:
        if (zaPanel)
            text = QString::asprintf("%.2f", f.tensioneControllo);
        else
            text = m.corrente == 0 ? QStringLiteral("-") : QString::asprintf("%.2f", m.corrente);
        return;
    case 60:
        if (zaPanel)
            text = QString::asprintf("%.0f", f.velocita);
        return;
    case 61: {
        double s = f.sound2;
        if (za)
            s = GetOptionValue(QStringLiteral("ZIEHL2014")) == 1 ? f.sound2 : f.sound1;
        else if (marca == Comefri && plug507)
            s = std::max(f.sound2, f.sound1);
        else if (ebm)
            s = f.sound1;
        // A sound level the maker does not give is printed as "-", not 0 dB.
        text = s > 0 && std::isfinite(s) ? trim(s, 1) : QStringLiteral("-");
        return;
    }
    case 62: text = trim(PRESSAGG + stautile + DPINTERNE, 0); return;
    case 63:
        text = locale2(efficiencyValue());
        if (ebm)
            text = text + QStringLiteral(" / ")
                   + locale2(f.pTotale != 0 ? f.rendStatico / f.pTotale * (stautile + PRESSAGG + DPINTERNE) : 0.0);
        return;
    case 64: text = trim(RoundToDecimals(ShownVelocity(f), 1), 1); return;
    case 65: text = trim(TEMPERATURA, 0); return;
    case 67: text = ebm ? f.descrizione2 : m.modello; return;
    case 69: text = trim(f.pStatica, 0); return;
    case 70: text = pr(ebm ? 93111 : 93110); return;
    case 71: text = GetTensioneText(false); return;
    case 72: text = pr(ebm ? 93122 : 93130); return;
    case 73: case 81: if (ebm) text = QStringLiteral("V"); return;
    case 74: text = trim(f.sound1, 1); return;
    case 75: if (ebm) text = trim(f.sound4, 1); return;
    case 76: if (ebm) text = QStringLiteral("dB(A)"); return;
    case 77: if (ebm) text = pr(93081); return;
    case 78: if (ebm) text = pr(93080); return;
    case 79: if (ebm) text = pr(93085); return;
    case 80: if (ebm) text = QString::asprintf("%.1f", f.tensioneControllo); return;
    case 82: case 83: case 84: case 85: if (ebm) text = pr(93095 + (id - 82)); return;
    case 91: case 910: {
        double flow = PORTATA;
        if (id == 91 && wall && NVENTWALL > 0)
            flow = PORTATA / NVENTWALL;
        double value = flow;
        int decimals = 0;
        if (u && g_dsCommonInfo.IsOpen()) {
            const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
            qv::ConvertUnits(common, -1, u->UMPORTATA, flow, &value, &decimals);
        }
        text = QString::asprintf("%.*f", qBound(0, decimals, 6), value);
        return;
    }
    case 100: {
        QString t = pr(103280);
        ReplacePlaceholder(QStringLiteral("(V4)"), t,
                           DOPPIO == 1 ? QString::asprintf("2x%.0f", PORTATA / 2) : QString::asprintf("%.0f", PORTATA));
        ReplacePlaceholder(QStringLiteral("(V5)"), t,
                           PRESSAGG >= 1 ? QString::asprintf("%d+%d", int(stautile), PRESSAGG)
                                         : QString::asprintf("%d", int(stautile)));
        ReplacePlaceholder(QStringLiteral("(V6)"), t, QString::asprintf("%d", int(PRESSS)));
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%.0f", double(f.speed)));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, trim(plug507 ? f.sound1 : f.sound2, 1));
        ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%.2f", plug507 ? f.rendStatico : f.rendTotale));
        text = t;
        return;
    }
    case 101: {
        QString t = pr(103285);
        ReplacePlaceholder(QStringLiteral("(V7)"), t, trim(RoundToDecimals(f.pDinamica, 0), 0));
        ReplacePlaceholder(QStringLiteral("(V8)"), t, trim(RoundToDecimals(f.pTotale, 0), 0));
        ReplacePlaceholder(QStringLiteral("(V9)"), t, (DOPPIO == 1 ? QStringLiteral("2x") : QString()) + trim(f.potenzaAsse, 2));
        text = t;
        return;
    }
    case 103:
        // The coil's result value that may change this text is kept by the
        // coil sections, which do not give it yet: the text stays.
        text = pr(105566);
        return;
    case 104: if (ebm) text = pr(105567); return;
    case 111:
        if (DOPPIO == 1)
            text = QString::asprintf("%d / %.1f", 2, PERC) + QLatin1Char('%');
        else if (!wall)
            text = QString::asprintf("%d / %.1f", 1, PERC) + QLatin1Char('%');
        else
            text = QString::asprintf("%d / %.1f", NVENTWALL, NVENTWALL > 0 ? 100.0 / NVENTWALL : 0.0) + QLatin1Char('%');
        return;
    case 911:
        if (!wall)
            text = QString::asprintf("%d / %.0f", DOPPIO == 1 ? 2 : 1, PERC) + QLatin1Char('%');
        else
            text = QString::asprintf("%d / %.0f", NVENTWALL, NVENTWALL > 0 ? 100.0 / NVENTWALL : 0.0) + QLatin1Char('%');
        return;
    case 912: text = pr(GetOutletFlag() ? 12110 : 12120); return;
    case 118: text = m.modello; return;
    case 119: if (GetValAccessorio(54) == 153) text = QStringLiteral("ATEX"); return;
    case 136: text = QString::asprintf("%.1f", f.potenzaAsse); return;
    case 137: case 1370: {
        if (id == 1370 && !plug507) {
            text = QString();
            return;
        }
        double p = m_dPotenza1;
        if (wall && NVENTWALL > 0)
            p /= NVENTWALL;
        text = QString::asprintf("%.2f", RoundToDecimals(p, 2));
        return;
    }
    case 138: text = ebm ? f.sizeText : m.modello; return;
    case 139: text = QString::asprintf("%0.f", m.rend1 * 100); return;
    case 140:
        text = QString::asprintf("%d x %d", int(ABOCCA != 0 ? ABOCCA : LBOCCA), int(LBOCCA != 0 ? LBOCCA : ABOCCA));
        return;
    case 145: case 146: {
        if (!u)
            return;
        const double factor = u->m_umSfp > 0 ? u->m_umSfp : 1.0;
        if (id == 145) {
            const double s = u->CalcSFP(0, qint16(m_nPosizione));
            text = QString::asprintf(factor < 1000 ? "%.2f  kW/(m³/s)" : "%.2f  W/(m³/s)", s * factor);
        } else {
            const double s = u->CalcSFP(3, qint16(m_nPosizione));
            text = QString::asprintf(factor > 1 ? "%d/%.0f" : "%d/%.2f", COffer::GetSfpCategory(s * 1000), s * factor);
        }
        return;
    }
    case 147:
        if (f.ergYear >= 1)
            text = QString::asprintf("%s %d", pr(80201).toUtf8().constData(), f.ergYear);
        return;
    case 148: case 171: case 1700:
        if (plug507)
            return;
        text = id == 148 ? pr(80241) : id == 171 ? QStringLiteral("kW") : QString::asprintf("%.2f", double(float(f.motorPower)));
        return;
    case 159: {
        const int v = GetValAccessorio(159);
        text = v == 410 ? pr(131160) : (v == 411 || v == 617) ? pr(131150) : v == 431 ? pr(131170) : QString();
        return;
    }
    case 172: case 173: case 174:
        if (plug507 && za)
            text = id == 172 ? pr(3000250) : id == 173 ? QString::asprintf("%.0f", f.tensione) : QStringLiteral("V");
        return;
    case 178: case 179: case 1790:
        if (plug507 && za)
            text = id == 178   ? pr(3000252)
                   : id == 179 ? QString::asprintf(DOPPIO == 1 ? "2X%.2f" : "%.2f", f.corrente)
                               : QStringLiteral("A");
        return;
    case 180: text = replaced(pr(103286), "(V1)", QString::asprintf("%d", m.rpm)); return;
    case 181: text = replaced(pr(131510), "(V1)", m.modello); return;
    case 185:
        text = plug507 && za && f.correnteNominale > 0 ? QString::asprintf("%.2f", f.correnteNominale) : QStringLiteral("-");
        return;
    case 188: if (u && u->ECODESIGN && NOEUROVENT) text = pr(65530); return;
    case 194: if (GetValAccessorio(194) == 517) text = pr(99440); return;
    case 255:
        if (marca == Comefri && plug507) {
            QString v = f.variante.trimmed();
            if (v.compare(QLatin1String("PTE"), Qt::CaseInsensitive) == 0)
                v = QStringLiteral("TE");
            text = QString::asprintf("%s %d %s", v.toUtf8().constData(), f.DIAM, f.sizeText.trimmed().toUtf8().constData());
        } else if (marca == Comefri) {
            text = f.descrizione2;
        } else if (marca == Nicotra) {
            text = f.descrizione2.trimmed();
        } else if (za || ebm) {
            text = f.descrizione.trimmed();
        } else {
            text = f.codice.trimmed();
        }
        return;
    case 256: if (u && u->ECODESIGN && !ebm) text = m_sDittaMotore; return;
    case 257:
        text = pr(93065);
        if (u && u->ECODESIGN)
            text += QLatin1Char(' ') + m_sDittaMotore;
        return;
    case 280: if (GetValAccessorio(280) == 1003) text = pr(167707); return;
    case 290: text = pr(za ? 93302 : 93301); return;
    case 291: text = za ? pr(93303) : QString(); return;
    case 295: text = pr(93195); return;
    case 390: text = pr(za ? 93315 : 93305); return;
    case 496: if (!plug507) text = DOPPIO == 1 ? QStringLiteral("2") : QStringLiteral("1"); return;
    case 501: case 511: {
        if (plug507)
            return;
        const bool motorSide = id == 501;
        const QString bush = (motorSide == (r > 1)) ? BUSSOLA2 : BUSSOLA1;
        QString t = pr(motorSide ? 131350 : 131351);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, bush.left(4));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, bush.right(2));
        text = t;
        return;
    }
    case 531:
        if (!plug507) {
            const qsizetype dash = SIGLACINGHIA.indexOf(QLatin1Char('-'));
            text = replaced(pr(131340), "(V1)", SIGLACINGHIA.mid(dash + 1, 8))
                   + QString::asprintf(" x%d", readPulley(fanPulleyCode).grooves);
        }
        return;
    case 532: if (!plug507) text = replaced(pr(131341), "(V1)", m.descrSlitta); return;
    case 555: case 558: {
        const bool first = id == 555;
        const int a291 = GetValAccessorio(291);
        if (first ? GetValAccessorio(247) != 888 : !(a291 == 2054 || a291 == 2056))
            return;
        GetPerditaCarico(ISRIPRESA);
        const double drop = first ? m_dPerditaSerranda1 : m_dPerditaSerranda2;
        QString t = pr(first ? 12954 : 12955);
        // The damper kind's text is a value of the unit's damper-kind table,
        // which the unit does not read yet.
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString());
        ReplacePlaceholder(QStringLiteral("(V2)"), t, (first ? GIUNTO : GIUNTO_M).descrizione);
        ReplacePlaceholder(QStringLiteral("(V7)"), t, QString::asprintf("n°%dx", first ? DOPPIO + 1 : 1));
        ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::asprintf("%.0f", PORTATA));
        ReplacePlaceholder(QStringLiteral("(V4)"), t, drop >= 0 ? QString::asprintf("%.0f", RoundToDecimals(drop, 0)) : QString());
        text = t;
        return;
    }
    case 556: if (GetValAccessorio(64) == 174) text = pr(100150); return;
    case 610: text = trim(f.sound4, 1); return;
    case 611: text = trim(f.sound3, 1); return;
    case 612: text = trim(f.sound5, 1); return;
    case 1000: text = QString::asprintf("%d", DOPPIO + 1); return;
    case 1002: text = m.rpm > 0 ? QString::asprintf("%d", m.rpm) : QStringLiteral("-"); return;
    case 1003: case 1004: case 1005: case 1006: case 1007:
        if (TIPOPALE == 3) {
            text = QStringLiteral("-");
            return;
        }
        text = id == 1003 ? SIGLAPULEGGIA1 : id == 1004 ? BUSSOLA1 : id == 1005 ? SIGLAPULEGGIA2 : id == 1006 ? BUSSOLA2 : SIGLACINGHIA;
        return;
    case 1008:
        if (ebm && f.DIAM <= 560)
            return;
        text = TIPOPALE == 3 ? QStringLiteral("-") : m.descrSlitta;
        return;
    case 1009: text = pr(ISRIPRESA ? 168220 : 168210); return;
    case 1011: {
        const int v = GetValAccessorio(160);
        if (v == 414 || v == 835 || v == 836)
            text = pr(v == 414 ? 12101 : v == 835 ? 12102 : 12103);
        return;
    }
    case 1012:
        if (!(ebm && f.DIAM <= 560))
            text = QString::asprintf("Antivibrante interno %dx%d mm", int(ABOCCA), int(LBOCCA));
        return;
    case 1013:
        text = QString();
        if (GetValAccessorio(56) == 157)
            text = GetValAccessorio(247) == 889
                       ? QString::asprintf("Antivibrante esterno %dx%d mm", int(ABOCCA), int(LBOCCA))
                       : QString::asprintf("Antivibrante esterno %.0fx%.0f", GIUNTO.dimH, GIUNTO.dimB);
        return;
    case 1371: case 1372: if (plug507) text = id == 1371 ? pr(102302) : QStringLiteral("kW"); return;
    case 1373: case 1374: case 1375:
        if (plug507) {
            text = QString();
            return;
        }
        text = id == 1374   ? QStringLiteral("A")
               : id == 1375 ? pr(167100)
                            : (m.corrente == 0 ? QStringLiteral("-") : QString::asprintf("%.2f", m.corrente));
        return;
    case 1376: case 1377: case 1378:
        text = QString();
        if (u && u->ECODESIGN && u->ResetEcodesignFlag() != 0)
            text = id == 1376   ? pr(911093)
                   : id == 1377 ? QString::asprintf("%.1f", (ISRIPRESA ? u->m_fanEffReturn : u->m_fanEffSupply) * 100)
                                : QStringLiteral("%");
        return;
    case 2550:
        if (GetValAccessorio(54) == 153) {
            if (marca == Gebhardt)
                text = pr(TIPOPALE != 3 ? 99580 : 99582);
            else if (marca == Comefri && TIPOPALE != 3)
                text = pr(99581);
        }
        return;
    case 2551:
        switch (marca) {
        case Gebhardt: text = QStringLiteral("Nicotra"); break;
        case Comefri: text = QStringLiteral("Comefri"); break;
        case ZiehlAbegg: text = QStringLiteral("Ziehl-Abegg"); break;
        case EbmPapst: text = QStringLiteral("EBM"); break;
        default: break;
        }
        return;
    case 2552:
        if (NVENTPARETE >= 2) {
            // The text is a format with one number.
            QString t = pr(93063);
            const qsizetype at = t.indexOf(QLatin1String("%d"));
            text = at >= 0 ? t.replace(at, 2, QString::number(NVENTWALL)) : t;
        }
        return;
    case 2553: if (NVENTPARETE >= 2) text = pr(93064); return;
    case 3040: text = aTotal(f.livelliIngresso, false); return;
    case 3041: text = aTotal(f.livelliUscita, false); return;
    case 3042: text = aTotal(f.livelliIngresso, true); return;
    case 4567: text = TIPOPALE == 3 ? QStringLiteral("/bpr_fan_ebm.bmp") : QStringLiteral("/bpr_fan_centrif.bmp"); return;
    case 5001: if (!ebm) text = QString::asprintf("%s %.0f mm", pr(130730).toUtf8().constData(), m.diamAsse); return;
    case 5101: if (!ebm) text = QString::asprintf("%s %d mm", pr(130730).toUtf8().constData(), fanShaft()); return;
    case 11373:
        // The control voltage the unit keeps for the fan of this branch.
        if (u)
            text = QString::asprintf("%.2f", ISRIPRESA ? u->m_tensioneRipresa : u->m_tensioneMandata);
        return;
    case 66: case 9001: case 10051:
        // Unit values that the unit model does not keep yet.
        return;
    case 13040: case 13041: case 13042: case 13043: case 13044: case 13045: {
        // Sound pressure at the unit's distance; without a distance there is
        // no value (the logarithms are undefined).
        if (distance <= 0)
            return;
        if (id == 13040)
            text = pressureAt(powerSum(f.livelliIngresso));
        else if (id == 13041)
            text = pressureAt(powerSum(f.livelliUscita));
        else if (id == 13042)
            text = pressureAt(powerSum(f.livelliIngresso) + powerSum(f.livelliUscita));
        else if (id == 13043)
            text = QString::asprintf("%.0f", std::max(0.0, atDistance(f.sound2)));
        else if (id == 13045)
            text = QString::asprintf("%.0f", atDistance(f.sound2) - 17);
        else {
            double v = 0;
            if (u)
                for (int i = 0; i < u->GetNumSezioni(); ++i) {
                    auto *other = dynamic_cast<CVentMandata *>(u->GetSezione(i));
                    if (other && other->m_nTipo == 21 && other->ISRIPRESA) {
                        v = std::max(0.0, atDistance(other->DATIVENT.sound2));
                        break;
                    }
                }
            text = QString::asprintf("%.0f", v);
        }
        return;
    }
    case 102000:
        if (plug507) {
            text = replaced(pr(131050), "(V1)", f.codice);
        } else {
            QString t = pr(105560);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, pr(ISRIPRESA ? 105570 : 105580));
            ReplacePlaceholder(QStringLiteral("(V2)"), t, pr(acc51 == 146 ? 105600 : 105590));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, qv::FanPoleText(m.MOTORE));
            ReplacePlaceholder(QStringLiteral("(V4)"), t, QString::asprintf("%.2f", m.KW));
            ReplacePlaceholder(QStringLiteral("(V5)"), t, f.descrizione.trimmed());
            text = t;
        }
        return;
    case 102001: case 102002: if (!plug507) text = pr(id == 102001 ? 105610 : 105620); return;
    case 102003: {
        QString t = pr(105630);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::asprintf("%.0f", PORTATA));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::asprintf("%.0f", stautile));
        text = t;
        return;
    }
    case 103290: if (!plug507) text = pr(103290); return;
    case 105568: if (u && u->ECODESIGN) text = pr(105568); return;
    case 256981: case 257503: {
        const QString t = id == 256981 ? pr(ISRIPRESA ? 257504 : 256981) : pr(ISRIPRESA ? 256991 : 257503);
        const qsizetype paren = t.indexOf(QLatin1Char('('));
        text = paren >= 0 ? t.left(paren) : QString();
        return;
    }
    case 1020000: case 1020001: {
        const double v = RoundToDecimals(ShownVelocity(f), 2);
        text = QString::asprintf(id == 1020000 ? "%.2f m/s" : "%.2f", v);
        return;
    }
    case 3000827: text = pr(3000827).replace(QLatin1String("(V1)"), QString::asprintf("%d", distance)); return;
    default:
        CBaseSectGrid::GetReportVar(id, text);
        return;
    }
}
