#include "TessarinCore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace tessarin {

namespace {

const char *const kResultKeys[kTessResultCount] = {
    "o_family", "o_product", "o_calc", "o_airflowzl1", "o_airflowal1", "o_airmasszl1",
    "o_airmassal1", "o_basespwzl1", "o_basespwal1", "o_airtlezl1", "o_airrfezl1", "o_airxgezl1",
    "o_airenezl1", "o_airtleal1", "o_airrfeal1", "o_airxgeal1", "o_aireneal1", "o_airtlazl1",
    "o_airtlaal1", "o_airrfazl1", "o_airxgazl1", "o_airenazl1", "o_airrfaal1", "o_airxgaal1",
    "o_airenaal1", "o_dpatzl1", "o_dpatal1", "o_velozl1", "o_veloal1", "o_etatzl1",
    "o_etatal1", "o_etafzl1", "o_etafal1", "o_dpafzl1", "o_dpafal1", "o_psenzl1",
    "o_platzl1", "o_ptotzl1", "o_water1", "o_waterm1", "o_airtfrz1", "o_psenal1",
    "o_platal1", "o_ptotal1", "o_bypvel1", "o_bypdpa1", "o_airflowzl2", "o_airflowal2",
    "o_airmasszl2", "o_airmassal2", "o_basespwzl2", "o_basespwal2", "o_airtlezl2", "o_airrfezl2",
    "o_airxgezl2", "o_airenezl2", "o_airtleal2", "o_airrfeal2", "o_airxgeal2", "o_aireneal2",
    "o_airtlazl2", "o_airtlaal2", "o_airrfazl2", "o_airxgazl2", "o_airenazl2", "o_airrfaal2",
    "o_airxgaal2", "o_airenaal2", "o_dpatzl2", "o_dpatal2", "o_velozl2", "o_veloal2",
    "o_etatzl2", "o_etatal2", "o_etafzl2", "o_etafal2", "o_dpafzl2", "o_dpafal2",
    "o_psenzl2", "o_platzl2", "o_ptotzl2", "o_water2", "o_waterm2", "o_psenal2",
    "o_platal2", "o_ptotal2", "o_bypvel2", "o_bypdpa2", "o_code", "o_serie",
    "o_ptlen", "o_ptdiag", "o_byppos", "o_bypwidth", "o_ptsize", "o_ptlammm",
    "o_ptlam", "o_ptdima", "o_ptdimb", "o_ptdimc", "o_ptdimd", "o_ptdime",
    "o_price", "o_weight", "o_errarg1", "o_errarg2", "o_error", "o_warning",
    "o_errtext", "o_bonus16", "o_bonus18", "o_dpnom", "o_lclass", "o_erp",
    "o_eneta", "o_eatr1", "o_eatr2", "o_oacf2", "o_oacf1", "o_dpn11",
    "o_dpn12", "o_dpn21", "o_dpn22", "o_eneff", "o_enhclass", "o_bypflow1",
    "o_byptemp1"};

// Writes a double with two fixed decimals, "." as the decimal point, whole
// numbers in plain decimal: the classic locale's forms, without a stream.
class Writer {
public:
    Writer() { m_out.reserve(1024); }
    Writer &text(const char *t) { m_out += t; return *this; }
    Writer &pair(const char *key, double v)
    {
        m_out += key;
        m_out += '=';
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        m_out.append(buf, r.ec == std::errc() ? r.ptr : buf);
        m_out += ';';
        return *this;
    }
    Writer &pairInt(const char *key, long long v)
    {
        m_out += key;
        m_out += '=';
        char buf[24];
        m_out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        m_out += ';';
        return *this;
    }
    std::string str() const { return m_out; }

private:
    std::string m_out;
};

double humidity(double v)
{
    // Also a value that is not a number takes the floor.
    return v > 0.0001 ? v : 0.0001;
}

long long truncated(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double t = std::trunc(v);
    if (t > 9.0e18 || t < -9.0e18)
        return 0;
    return static_cast<long long>(t);
}

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

char16_t *newText(std::string_view s)
{
    // The values are ASCII; bytes above 127 pass as Latin-1.
    auto *out = static_cast<char16_t *>(std::malloc((s.size() + 1) * sizeof(char16_t)));
    if (!out)
        return nullptr;
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<unsigned char>(s[i]);
    out[s.size()] = 0;
    return out;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The index of a key already in lower case; -1 when unknown.
int resultIndex(std::string_view key)
{
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < kTessResultCount; ++i)
            m.emplace(kResultKeys[i], i);
        return m;
    }();
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

// The plain form most numbers have: [-]digits[.digits][e[sign]digits].
std::optional<double> plainNumber(std::string_view s)
{
    size_t i = s.size() && s[0] == '-' ? 1 : 0;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

std::string CheckInputRecord(const double *x)
{
    if (!x)
        return "no input record";
    const bool second = x[10] == 1.0;
    const struct {
        int index;
        const char *what;
        bool used;
    } humidities[] = {{2, "outdoor air humidity (case 1)", true},
                      {5, "exhaust air humidity (case 1)", true},
                      {7, "outdoor air humidity (case 2)", second},
                      {9, "exhaust air humidity (case 2)", second}};
    for (const auto &h : humidities)
        if (h.used && !std::isfinite(x[h.index]))
            return std::string("relative humidity not a number: ") + h.what;
    if (!std::isfinite(x[15]))
        return "plate pack length not a number";
    if (x[15] < 0)
        return "plate pack length negative";
    const double s = x[41];
    if (s != 1.0 && s != 2.0 && s != 3.0 && s != 4.0)
        return "series code not 1 (TS), 2 (GS), 3 (TST) or 4 (GSK)";
    return {};
}

std::string CreateInputString(const double *x)
{
    Writer w;
    w.text("i_family=HOLMAK;").text("i_product=CFE;").text("i_basesea=0;");
    w.pair("i_basedens", x[22]);
    w.text("i_basemode=3;").text("I_BaseBar=1013.25;").text("i_active1=1;");
    w.pair("i_airflowzl1", x[0]).pair("i_airflowal1", x[3]);
    w.text("i_airmasszl1=0;").text("i_airmassal1=0;");
    w.pair("i_airtlezl1", x[1]).pair("i_airrfezl1", humidity(x[2]));
    w.pair("i_airtleal1", x[4]).pair("i_airrfeal1", humidity(x[5]));
    w.text("i_etazl1=0;").text("i_airpazl1=350;").text("i_airpaal1=350;");
    if (x[10] == 1.0) {
        w.text("i_active2=1;");
        w.pair("i_airflowzl2", x[0]).pair("i_airflowal2", x[3]);
        w.text("i_airmasszl2=0;").text("i_airmassal2=0;");
        w.pair("i_airtlezl2", x[6]).pair("i_airrfezl2", humidity(x[7]));
        w.pair("i_airtleal2", x[8]).pair("i_airrfeal2", humidity(x[9]));
    } else {
        w.text("i_active2=0;");
        for (const char *k : {"i_airflowzl2", "i_airflowal2", "i_airmasszl2", "i_airmassal2",
                              "i_airtlezl2", "i_airrfezl2", "i_airtleal2", "i_airrfeal2"})
            w.pairInt(k, 0);
    }
    w.text("i_etazl2=0;").text("i_airpazl2=350;").text("i_airpaal2=350;");
    const double s = x[41];
    const char *serie = s == 1.0 ? "TS" : s == 2.0 ? "GS" : s == 3.0 ? "TST" : s == 4.0 ? "GSK" : "";
    w.text("i_serie=").text(serie).text(";");
    w.pairInt("i_bypass", truncated(x[16])).pairInt("i_ptqta", truncated(x[17]));
    w.text("i_matplate=0;").text("i_matfra=0;");
    w.pairInt("i_ptsize", truncated(x[20]));
    w.pair("i_ptlen", std::fabs(x[15]));
    w.pairInt("i_bypdmp", truncated(x[18]));
    w.pair("i_bypwidth", x[19] > 0 ? std::fabs(x[19]) : 0.0);
    w.text("i_bypvelo=0;");
    return w.str();
}

int ResultIndex(const std::string &key) { return resultIndex(key); }

std::optional<double> ParseInvariantNumber(const std::string &input)
{
    std::string s = trim(input);
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    bool signSeen = false;
    // Parentheses around the whole number make it negative.
    if (s.front() == '(') {
        if (s.back() != ')')
            return std::nullopt;
        s = trim(s.substr(1, s.size() - 2));
        negative = signSeen = true;
    }
    // The invariant currency symbol (U+00A4, UTF-8 C2 A4) may lead or trail.
    const std::string currency = "\xC2\xA4";
    auto stripCurrency = [&]() {
        if (s.size() >= 2 && s.compare(0, 2, currency) == 0)
            s = trim(s.substr(2));
        else if (s.size() >= 2 && s.compare(s.size() - 2, 2, currency) == 0)
            s = trim(s.substr(0, s.size() - 2));
    };
    stripCurrency();
    auto takeSign = [&](char c) {
        if (signSeen)
            return false;
        signSeen = true;
        negative = c == '-';
        return true;
    };
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (!takeSign(s.front()))
            return std::nullopt;
        s = trim(s.substr(1));
    } else if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        if (!takeSign(s.back()))
            return std::nullopt;
        s = trim(s.substr(0, s.size() - 1));
    }
    stripCurrency();
    if (s.empty())
        return std::nullopt;
    // Digits with "," grouping, then an optional fraction and exponent.
    std::string digits;
    size_t i = 0;
    bool any = false;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == ',' && any))) {
        if (s[i] != ',') {
            digits += s[i];
            any = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        digits += '.';
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits += s[i++];
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exp += s[j++];
        if (j == start)
            return std::nullopt;
        digits += exp;
        i = j;
    }
    if (i != s.size())
        return std::nullopt;
    std::istringstream in(digits);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail())
        return std::nullopt;
    return negative ? -v : v;
}

int ApplyResultText(const std::string &text, TessVariant *results)
{
    // One pass over the text: each piece up to ";" is split at its only
    // "=", its key looked up, its value read as a number or kept as text.
    int written = 0;
    bool ours[kTessResultCount] = {};
    std::string key;
    const std::string_view all(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view piece = all.substr(start, end - start);
        start = end + 1;
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos || piece.find('=', eq + 1) != std::string_view::npos)
            continue;
        const std::string_view rawKey = trimmed(piece.substr(0, eq));
        key.assign(rawKey);
        for (char &c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const int index = resultIndex(key);
        if (index < 0)
            continue;
        const std::string_view value = trimmed(piece.substr(eq + 1));
        TessVariant &slot = results[index];
        // A later pair of the same key replaces a text this call stored.
        if (ours[index] && slot.vt == TESS_VT_BSTR)
            TessVariantClear(&slot);
        std::optional<double> number = plainNumber(value);
        if (!number)
            number = ParseInvariantNumber(std::string(value));
        if (number) {
            // The element is overwritten as it stands, as the caller passes it empty.
            slot.vt = TESS_VT_R8;
            slot.dblVal = *number;
            ours[index] = true;
            ++written;
        } else if (!value.empty()) {
            if (char16_t *t = newText(value)) {
                slot.vt = TESS_VT_BSTR;
                slot.bstrVal = t;
                ours[index] = true;
                ++written;
            }
        }
    }
    return written;
}

} // namespace tessarin
