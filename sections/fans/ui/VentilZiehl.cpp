// ZIEHL ABEGG fans on the fan page: one search of the maker's library for
// the duty point, each answer entry turned into a candidate and completed
// from the entry itself; entries too big for the casing, running beyond
// their speed, not valid or duplicated are left out.

#include "sections/fans/ui/VentilView.h"
#include "core/Language.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Secrets.h"
#include "sections/fans/FanMakerLibraries.h"
#include "sections/fans/ui/FanAnswerNumbers.h"

#include <QComboBox>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The next brace-delimited block of a text from `from` (moved past it);
// empty when there is none.
QString nextBraced(const QString &text, qsizetype &from)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'), from);
    if (open < 0) {
        from = text.size();
        return QString();
    }
    const QChar *const chars = text.constData();
    int depth = 0;
    for (qsizetype i = open, n = text.size(); i < n; ++i) {
        const char16_t c = chars[i].unicode();
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0) {
            from = i + 1;
            return text.mid(open, i - open + 1);
        }
    }
    from = text.size();
    return QString();
}

// The value after the colon that follows a key ending before `from`: a
// quoted text up to its closing quote, else up to the next comma or brace,
// trimmed.
QStringView valueAfterKey(QStringView object, qsizetype from)
{
    qsizetype p = object.indexOf(QLatin1Char(':'), from);
    if (p < 0)
        return {};
    ++p;
    while (p < object.size() && object.at(p).isSpace())
        ++p;
    if (p < object.size() && object.at(p) == QLatin1Char('"')) {
        const qsizetype end = object.indexOf(QLatin1Char('"'), p + 1);
        return end < 0 ? QStringView() : object.sliced(p + 1, end - p - 1);
    }
    qsizetype end = p;
    while (end < object.size() && object.at(end) != QLatin1Char(',') && object.at(end) != QLatin1Char('}'))
        ++end;
    return object.sliced(p, end - p).trimmed();
}

// The text value of a key of one JSON object (empty when absent), as a view
// of the object: the first place the quoted key stands, the value after the
// colon that follows it (a quoted text up to its closing quote, else up to
// the next comma or brace, trimmed).
QStringView jsonValueView(QStringView object, const char *key)
{
    char quoted[128];
    const int n = std::snprintf(quoted, sizeof quoted, "\"%s\"", key);
    if (n <= 0 || n >= int(sizeof quoted))
        return {};
    const QLatin1StringView k(quoted, n);
    const qsizetype at = object.indexOf(k);
    if (at < 0)
        return {};
    return valueAfterKey(object, at + k.size());
}

QString jsonValue(const QString &object, const char *key) { return jsonValueView(object, key).toString(); }

// One answer object read once: where its quoted texts stand, in order, so
// that each of the forty-odd values of an entry is found without searching
// the whole object again. A key's value is read as jsonValueView reads it,
// from the first place the quoted key stands.
class Fields {
public:
    explicit Fields(QStringView object) : m_object(object)
    {
        // The quotes in pairs, an opening one without its closing one left out.
        m_quoted.reserve(128);
        const QChar *const chars = object.data();
        qsizetype open = -1;
        for (qsizetype i = 0, n = object.size(); i < n; ++i) {
            if (chars[i].unicode() != u'"')
                continue;
            if (open < 0) {
                open = i;
            } else {
                m_quoted.push_back({open, i - open - 1});
                open = -1;
            }
        }
    }
    QStringView value(const char *key) const
    {
        const QLatin1StringView k(key);
        for (const auto &[at, size] : m_quoted)
            if (size == k.size() && m_object.sliced(at + 1, size) == k)
                return valueAfter(at + size + 2);
        return {};
    }

private:
    // The value after a quoted key ending before `from`, as jsonValueView reads it.
    QStringView valueAfter(qsizetype from) const { return valueAfterKey(m_object, from); }

    QStringView m_object;
    std::vector<std::pair<qsizetype, qsizetype>> m_quoted; // the opening quote, the text's length
};

// The fields of the answer object last read on this thread: the search
// reads each entry's fields and then selects the fan with the same text,
// read once. The object's text is kept with them (the same text is the same
// shared data, which no one can change while it is kept).
const Fields &fieldsOf(const QString &object)
{
    struct Last {
        QString text;
        std::optional<Fields> fields;
    };
    thread_local Last last;
    if (!last.fields || !last.text.isSharedWith(object)) {
        last.fields.reset();
        last.text = object;
        last.fields.emplace(last.text);
    }
    return *last.fields;
}

// The value's text in Latin-1 (a character beyond it as '?'), for the C
// library's readers.
template <typename Read>
auto readLatin1(QStringView value, Read read)
{
    char b[96];
    if (value.size() >= qsizetype(sizeof b)) {
        const QByteArray t = value.toLatin1();
        return read(t.constData());
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        b[i] = c < 0x100 ? char(c) : '?';
    }
    b[value.size()] = '\0';
    return read(b);
}

// Numbers as the C library reads them in its own locale, whatever the
// user's (the number at the text's start after white space and a "+";
// absent or not finite: 0).
double numberOf(QStringView value)
{
    const double v = readLatin1(value, [](const char *t) {
        while (*t == ' ' || (*t >= '\t' && *t <= '\r'))
            ++t;
        if (*t == '+' && t[1] != '-' && t[1] != '+')
            ++t;
        double read = 0.0;
        const auto r = std::from_chars(t, t + std::strlen(t), read, std::chars_format::general);
        return r.ec == std::errc() ? read : 0.0;
    });
    return std::isfinite(v) ? v : 0.0;
}
double number(const QString &object, const char *key) { return numberOf(jsonValueView(object, key)); }
double number(const Fields &object, const char *key) { return numberOf(object.value(key)); }
long integerOf(QStringView value)
{
    return readLatin1(value, [](const char *t) { return std::strtol(t, nullptr, 10); });
}
long integer(const QString &object, const char *key) { return integerOf(jsonValueView(object, key)); }
long integer(const Fields &object, const char *key) { return integerOf(object.value(key)); }
QString jsonValue(const Fields &object, const char *key) { return object.value(key).toString(); }

// Eight octave values from "a,b,...": a shorter list starts again at its beginning.
void octaves(QStringView list, double *bands)
{
    if (list.trimmed().isEmpty()) {
        std::fill(bands, bands + 8, 0.0);
        return;
    }
    const QList<QStringView> parts = list.split(QLatin1Char(','));
    for (int i = 0; i < 8; ++i) {
        const double v = qv::AnswerNumberOr0(parts.at(i % parts.size()));
        bands[i] = std::isfinite(v) ? v : 0.0;
    }
}

QString jsonText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return t;
}

} // namespace

QString CVentilView::ZiehlSearchRequest(const QString &article, int series)
{
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    // The account of the installation's configuration, kept out of every log.
    const QString user = GetOptionText(QStringLiteral("FANSELECTUSER"));
    const QString password = GetOptionText(QStringLiteral("FANSELECTPASSWORD"));
    qv::registerSecret(user);
    qv::registerSecret(password);
    const bool withArticle = !article.isEmpty() && article != QLatin1String("*");
    const double qv = v->NVENTWALL > 1 ? v->PORTATA / v->NVENTWALL : v->PORTATA * v->PERC / 100.0;
    double psf = v->PRESSS;
    if (withArticle)
        psf = GetOptionValue(QStringLiteral("CALCOLOFILTRIMEDI")) == 1.0
                  ? v->PRESSS - v->PERDITEFILTRI + v->PERDITEINTERNE
                  : v->PRESSS - v->PERDITEINTERNE + v->PERDITEFILTRI;
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double airPressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const double density = airPressure / ((v->TEMPERATURA + 273.15) * 287.0);
    Q_UNUSED(series);
    return QStringLiteral("{\"cmd\" : \"search\",\"cmd_param\" : \"0\",\"language\" : \"DE\",\"current_phase\" : \"\","
                          "\"voltage\" : \"\",\"nominal_frequency\" : \"50\",\"username\" : \"%1\",\"password\" : \"%2\","
                          "\"spec_products\" : \"PF_50\",\"product_range\" : \"BR_106\",\"article_no\" : \"%3\","
                          "\"qv\" : \"%4\",\"psf\" : \"%5\",\"search_tolerance\" : \"50.00\",\"air_density\" : \"%6\","
                          "\"ambient_temperature\" : \"%7\",\"motor_safety_margin\" : \"%8\",\"motor_technology\" : \"\","
                          "\"product_design\" : \"GR\",\"installation_height_mm\" : \"0\",\"installation_width_mm\" : \"0\","
                          "\"fan_type\" : \"\"}")
        // Every value put in at once: a "%4" in the account's texts stays as it is.
        .arg(jsonText(user), jsonText(password), jsonText(withArticle ? article : QString()),
             QString::number(qv, 'f', 0), QString::number(psf, 'f', 0), QString::number(density, 'f', 3),
             QString::number(v->TEMPERATURA, 'f', 0), QString::number(v->incrpotenza, 'f', 0));
}

bool CVentilView::SearchZiehl(const QString &article)
{
    CVentMandata *v = m_pVent;
    if (!v || v->marca != CVentMandata::ZiehlAbegg)
        return false;
    const int series = m_series->currentData().isValid() ? m_series->currentData().toInt() : v->SERIE;
    if (v->GetValAccessorio(194) == 518 && v->GetValAccessorio(54) != 153
        && !(opt("ZIEHLSERIE") == 0.0 && series == 6)) {
        QString message;
        v->CanSelectFan(&message);
        setMessage(message);
        return false;
    }
    v->incrpotenza = 0;
    if (opt("MARGINESTDZIEHL") > 0)
        v->incrpotenza = opt("MARGINESTDZIEHL");
    const double flow = v->NVENTWALL > 1 ? v->PORTATA / v->NVENTWALL : v->PORTATA * v->PERC / 100.0;
    if (!std::isfinite(flow) || flow <= 0 || !std::isfinite(v->PRESSS) || !std::isfinite(v->TEMPERATURA)) {
        setMessage(text(19400));
        return false;
    }
    QString answer;
    if (!qv::ZiehlCommand(ZiehlSearchRequest(article, series), answer)) {
        qv::MessageBox(qv::UiText(3471032, QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")), CBaseSect::GetTypeName(v, 0), MB_OK);
        setMessage(qv::UiText(3471032, QStringLiteral("Impossibile usare il programma di selezione dei ventilatori")));
        return false;
    }
    // A refused request (no account, a duty out of range) finds nothing.
    if (answer.contains(QLatin1String("ERROR_JSON")) && !answer.contains(QLatin1String("ARTICLE_NO"))) {
        QString message;
        v->CanSelectFan(&message);
        setMessage(message);
        return true;
    }
    COffer *o = v->m_pOffer;
    int limit = 1250;
    if (o)
        limit = std::min({limit, o->GetAltezzaSect(v->m_nPosizione), int(o->GetBaseSect(v->m_nPosizione))});
    struct Kept {
        size_t at;
        int wheel;
        QString type, voltage;
        double motor;
    };
    QList<Kept> kept;
    const bool series1 = series == 1;
    qsizetype from = 0;
    for (QString entry = nextBraced(answer, from); !entry.isEmpty(); entry = nextBraced(answer, from)) {
        const Fields fields = fieldsOf(entry);
        const QString articleNo = jsonValue(fields, "ARTICLE_NO");
        if (!articleNo.contains(QLatin1String("/A01")))
            continue;
        auto r = std::make_unique<RISVENT>();
        r->codice = QString::fromLatin1(articleNo.toLatin1().left(31));
        r->descrizione2 = r->codice;
        const QString type = jsonValue(fields, "TYPE");
        r->descrizione = QString::fromLatin1(type.toLatin1());
        const auto either = [&](const char *own, const char *system) {
            const double a = number(fields, own);
            return series1 || a == 0 ? number(fields, system) : a;
        };
        r->rendStatico = either("ZA_ETASF_L", "ZA_ETASF_SYS");
        r->rendTotale = either("ZA_ETAF_L", "ZA_ETAF_SYS");
        r->sound1 = number(fields, "ZA_LWA6");
        r->sound2 = number(fields, "ZA_LWA5");
        const QString erp = jsonValue(fields, "ERP_CLASS");
        r->ergYear = 0;
        if (v->GetValAccessorio(54) != 153) {
            if (erp.contains(QLatin1String("2015")))
                r->ergYear = 2015;
            if (erp.contains(QLatin1String("2013")))
                r->ergYear = 2013;
        }
        r->numVent = v->NVENTWALL;
        r->potenzaAsse = either("ZA_PL", "ZA_PSYS") / 1000.0;
        r->pTotale = number(fields, "ZA_PF");
        r->pDinamica = number(fields, "ZA_PD");
        r->speed = int(number(fields, "ZA_N"));
        const QString voltageKey = jsonValue(fields, "ZA_UN");
        r->DIAM = int(integer(fields, "ZA_BG"));
        r->maxSpeed = int(integer(fields, "ZA_NMAX"));
        r->corrente = number(fields, "ZA_I");
        r->tensione = number(fields, "ZA_U");
        r->valoreControllo = number(fields, "CALC_N_RATED") / 10.0;
        r->pStatica = v->PRESSS;
        r->frequenza1 = series1 ? 0.0 : number(fields, "ZA_FBP");
        r->frequenza2 = number(fields, "MAX_FREQUENCY");
        if (r->speed > r->maxSpeed || r->DIAM > limit)
            continue;
        r->dimensione1 = number(fields, "INSTALLATION_WIDTH_MM");
        r->dimensione2 = number(fields, "INSTALLATION_HEIGHT_MM");
        r->dimensione3 = number(fields, "INSTALLATION_LENGTH_MM");
        r->dimensione4 = number(fields, "ZA_WEIGHT");
        r->motorPower = 0;
        r->potenzaElettrica = 0;
        r->kFactor = 0;
        if (!SelectZiehl(*r, int(integer(fields, "INDEX")), article, entry))
            continue;
        const QString typeKey = type.left(2);
        if (v->TABVENT.isEmpty()) {
            auto twin = std::find_if(kept.begin(), kept.end(), [&](const Kept &k) {
                return k.wheel == r->DIAM && k.type == typeKey && (k.voltage == voltageKey || series == 0);
            });
            if (twin != kept.end()) {
                if (r->motorPower < twin->motor) {
                    twin->motor = r->motorPower;
                    *m_candidates[twin->at] = *r;
                }
                continue;
            }
        }
        kept.append({m_candidates.size(), r->DIAM, typeKey, voltageKey, r->motorPower});
        m_candidates.push_back(std::move(r));
    }
    return true;
}

bool CVentilView::SelectZiehl(RISVENT &r, int index, const QString &article, QString answer)
{
    if (answer.isEmpty()) {
        const QString request =
            !article.isEmpty()
                ? QStringLiteral("{\"cmd\" : \"select\",\t\t\t\t\t \"article_no\" : \"%1\"}").arg(jsonText(article))
                : QStringLiteral("{\"cmd\" : \"select\",\t\t\t\t\t\t \"cmd_param\" : \"%1\"}").arg(index);
        if (!qv::ZiehlCommand(request, answer))
            answer.clear();
    }
    const Fields &fields = fieldsOf(answer);
    const bool valid = !answer.contains(QLatin1String("ERROR_JSON")) && integer(fields, "IS_VALID") > 0;
    if (!valid) {
        r.potenzaMaxMotore = double(-999.0f);
        r.potenzaElettrica = -999.0;
        return false;
    }
    const int series = m_series->currentData().isValid() ? m_series->currentData().toInt() : m_pVent->SERIE;
    double motor = number(fields, "POWER_INPUT_KW");
    if (motor <= 0)
        motor = number(fields, "POWER_OUTPUT_KW");
    r.motorPower = motor;
    r.potenzaMaxMotore = double(float(motor));
    double input = number(fields, "ZA_P1");
    if (series == 1 || input == 0)
        input = number(fields, "ZA_PSYS");
    r.potenzaElettrica = input / 1000.0;
    if (r.potenzaElettrica <= 0) {
        double motorEff = number(fields, "NOMINAL_IECMOTOR_EFFICIENCY");
        if (series == 1 || series == 6 || motorEff == 0)
            motorEff = number(fields, "ZA_ETAF_SYS_MAINS_OPERATED");
        r.potenzaElettrica = motorEff * r.potenzaAsse;
    }
    double maxCurrent = number(fields, "MAX_CURRENT");
    const double nominal = number(fields, "NOMINAL_CURRENT");
    if (maxCurrent == 0)
        maxCurrent = nominal;
    r.corrente = maxCurrent;
    r.correnteNominale = nominal > 0 ? nominal : maxCurrent;
    r.velocita = 0;
    r.pStatica = m_pVent->PRESSS;
    r.variante = QString::fromLatin1(jsonValue(fields, "CIRCUIT").toLatin1());
    r.tensione = number(fields, "NOMINAL_VOLTAGE");
    r.fasi = number(fields, "CURRENT_PHASE");
    r.sound4 = number(fields, "ZA_LWA6");
    r.sound3 = number(fields, "ZA_LW6");
    r.sound2 = number(fields, "ZA_LWA5");
    r.sound5 = number(fields, "ZA_LW5");
    r.kFactor = number(fields, "KFACTOR");
    r.frequenza2 = number(fields, "MAX_FREQUENCY");
    r.frequenzaNominale = number(fields, "NOMINAL_FREQUENCY");
    r.pressioneUgello = number(fields, "CALC_NOZZLE_PRESSURE");
    r.limite1 = number(fields, "MAX_TEMPERATURE_C");
    r.limite2 = number(fields, "MIN_TEMPERATURE_C");
    octaves(fields.value("CALC_LW6_OKT"), r.spettro1);
    octaves(fields.value("CALC_LW5_OKT"), r.spettro2);
    return true;
}

void CVentilView::StoreZiehlCurves()
{
    // Ten records of 21 doubles: the speed (rpm), then ten points (airflow
    // m3/h, total pressure Pa) of the fan's curve at that speed.
    CVentMandata *v = m_pVent;
    if (!v)
        return;
    QByteArray &data = v->m_curveData[0];
    data.clear();
    const RISVENT &fan = v->DATIVENT;
    COffer *o = v->m_pOffer;
    const double qv = v->NVENTWALL > 1 ? v->PORTATA / v->NVENTWALL : v->PORTATA * v->PERC / 100.0;
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double airPressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const double density = airPressure / ((v->TEMPERATURA + 273.15) * 287.0);
    if (!std::isfinite(qv) || qv <= 0 || !std::isfinite(fan.pStatica) || !std::isfinite(density))
        return;
    const QString request = QStringLiteral("{\"cmd\" : \"get_chart\",\"cmd_param\" : \"speed_curves\",\"chart_format\" : \"points\","
                                           "\"article_no\" : \"%1\",\"psf\" : \"%2\",\"qv\" : \"%3\",\"air_density\" : \"%4\"}")
                                .arg(jsonText(fan.codice.trimmed()))
                                .arg(fan.pStatica, 0, 'f', 0)
                                .arg(qv, 0, 'f', 0)
                                .arg(density, 0, 'f', 3);
    QString answer;
    if (!qv::ZiehlCommand(request, answer) || answer.contains(QLatin1String("ERROR_JSON")))
        return;
    qsizetype from = 0;
    const QString object = nextBraced(answer, from);
    const Fields fields(object);
    std::vector<double> records(10 * 21, 0.0);
    for (int i = 0; i < 10; ++i) {
        const QByteArray key = QByteArray::number(i);
        records[size_t(i * 21)] = number(fields, ("N_" + key).constData());
        const QList<QStringView> qs = fields.value(("QV_" + key).constData()).split(QLatin1Char(','));
        const QList<QStringView> ps = fields.value(("PF_" + key).constData()).split(QLatin1Char(','));
        if (qs.size() != 10 || ps.size() != 10)
            continue;
        for (int j = 0; j < 10; ++j) {
            double q = 0, p = 0;
            const bool okQ = qv::AnswerNumber(qs.at(j), q), okP = qv::AnswerNumber(ps.at(j), p);
            records[size_t(i * 21 + 1 + 2 * j)] = okQ && std::isfinite(q) ? q : 0.0;
            records[size_t(i * 21 + 2 + 2 * j)] = okP && std::isfinite(p) ? p : 0.0;
        }
    }
    data = QByteArray(reinterpret_cast<const char *>(records.data()), qsizetype(records.size() * sizeof(double)));
}
