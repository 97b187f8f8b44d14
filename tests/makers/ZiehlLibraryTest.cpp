// The ZIEHL ABEGG library as the program meets it: loaded by name from the
// installation folder, asked in UTF-16 JSON. Every fan a search answers runs
// at the speed where its catalogue curve, scaled by the affinity laws, meets
// the duty point; its power closes the energy balance with its efficiency;
// its sound follows the specific-sound-power method; a select answers the
// search's own entry; bad requests are refused with an error object.

#include "FanEngine.h"
#include "FanLibraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct Curve {
    double c[7] = {};
    double minFlow = 0, maxFlow = 0, dyn = 0, rated = 0, motorKw = 0, diameter = 0;
    double at(double q) const
    {
        double p = 0, x = 1;
        for (double k : c) {
            p += k * x;
            x *= q;
        }
        return p;
    }
};

const std::map<std::string, Curve> &catalogue()
{
    static std::map<std::string, Curve> models;
    if (!models.empty())
        return models;
    std::ifstream in(QV_BUILD_DIR "/data/FANS/ziehlabegg.xml");
    std::string line;
    const auto num = [](const std::string &t) { return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr); };
    while (std::getline(in, line)) {
        if (line.find("<fan ") == std::string::npos)
            continue;
        using fanengine::Attribute;
        Curve c;
        for (int i = 0; i < 7; ++i)
            c.c[i] = num(Attribute(line, ("c" + std::to_string(i)).c_str()));
        c.minFlow = num(Attribute(line, "minflow"));
        c.maxFlow = num(Attribute(line, "maxflow"));
        c.dyn = num(Attribute(line, "dyn"));
        c.rated = num(Attribute(line, "ratedspeed"));
        c.motorKw = num(Attribute(line, "motorkw"));
        c.diameter = num(Attribute(line, "diameter"));
        models[Attribute(line, "name")] = c;
    }
    return models;
}

std::string ask(const std::string &request)
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libziehlabegg.so", RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle)
        return {};
    auto command = reinterpret_cast<QvZiehlCommandFn>(dlsym(handle, QVFAN_ZIEHL_COMMAND));
    EXPECT_NE(command, nullptr);
    std::u16string wide(request.begin(), request.end());
    const unsigned short *answer = command(reinterpret_cast<const unsigned short *>(wide.c_str()));
    std::string out;
    for (size_t i = 0; answer && answer[i]; ++i)
        out += char(answer[i]);
    return out;
}

std::vector<std::string> objects(const std::string &answer)
{
    std::vector<std::string> out;
    for (size_t at = answer.find('{'); at != std::string::npos; at = answer.find('{', at + 1)) {
        const size_t end = answer.find('}', at);
        out.push_back(answer.substr(at, end - at + 1));
        at = end;
    }
    return out;
}

std::string text(const std::string &object, const std::string &key)
{
    const std::string k = "\"" + key + "\" : \"";
    const auto at = object.find(k);
    if (at == std::string::npos)
        return {};
    const auto start = at + k.size();
    return object.substr(start, object.find('"', start) - start);
}
double number(const std::string &object, const std::string &key) { return std::strtod(text(object, key).c_str(), nullptr); }

std::string search(double flow, double psf, double rho, double margin, const std::string &article = {},
                   const std::string &user = "user", const std::string &password = "secret")
{
    char b[1024];
    std::snprintf(b, sizeof b,
                  "{\"cmd\" : \"search\",\"username\" : \"%s\",\"password\" : \"%s\",\"article_no\" : \"%s\","
                  "\"qv\" : \"%.0f\",\"psf\" : \"%.0f\",\"air_density\" : \"%.3f\",\"ambient_temperature\" : \"20\","
                  "\"motor_safety_margin\" : \"%.0f\"}",
                  user.c_str(), password.c_str(), article.c_str(), flow, psf, rho, margin);
    return ask(b);
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

TEST(ZiehlLibrary, EveryAnsweredFanMeetsTheDutyOnItsScaledCurve)
{
    ASSERT_EQ(catalogue().size(), 27u);
    struct Duty {
        double flow, psf, rho, margin;
    };
    const Duty duties[] = {{1500, 200, 1.2, 10}, {3000, 350, 1.204, 15}, {5000, 250, 1.1, 0}, {800, 120, 1.25, 10}};
    const double kw = fanengine::DataOf(fanengine::Family::Plug).specificSound;
    for (const Duty &d : duties) {
        const auto entries = objects(search(d.flow, d.psf, d.rho, d.margin));
        ASSERT_FALSE(entries.empty()) << d.flow;
        int valid = 0;
        for (const std::string &e : entries) {
            const std::string type = text(e, "TYPE");
            ASSERT_EQ(catalogue().count(type), 1u) << type;
            const Curve &c = catalogue().at(type);
            EXPECT_EQ(text(e, "ARTICLE_NO"), type + "/A01");
            const double n = number(e, "ZA_N");
            EXPECT_LE(n, number(e, "ZA_NMAX"));
            EXPECT_EQ(number(e, "ZA_NMAX"), c.rated);
            EXPECT_EQ(number(e, "ZA_BG"), c.diameter);
            // p_s = (rho / 1.2) r^2 p_s0(Q / r) at r = n / n_rated.
            const double r = n / c.rated;
            EXPECT_LT(relative(d.rho / 1.2 * r * r * c.at(d.flow / r), d.psf), 0.005) << type << " " << d.flow;
            EXPECT_LT(relative(number(e, "ZA_PD"), d.rho / 1.2 * c.dyn * d.flow * d.flow), 0.005);
            const double pt = number(e, "ZA_PF");
            EXPECT_LT(relative(pt, d.psf + number(e, "ZA_PD")), 0.005);
            // Energy balance: P eta = Q p_t; the static efficiency below the total one.
            const double p = number(e, "ZA_PL");
            const double eta = number(e, "ZA_ETAF_L") / 100.0;
            EXPECT_GT(eta, 0.0);
            EXPECT_LT(eta, 1.0);
            EXPECT_LT(relative(p * eta, d.flow / 3600.0 * pt), 0.005) << type;
            EXPECT_LT(number(e, "ZA_ETASF_L"), number(e, "ZA_ETAF_L"));
            // Input power above shaft power; the motor holds the power with its margin when valid.
            EXPECT_GT(number(e, "ZA_P1"), p);
            const bool fits = p / 1000.0 * (1.0 + d.margin / 100.0) <= number(e, "POWER_OUTPUT_KW");
            EXPECT_EQ(number(e, "IS_VALID") > 0, fits) << type;
            valid += fits;
            // L_W = K_W + 10 log Q + 20 log p_t.
            EXPECT_NEAR(number(e, "ZA_LW6"), kw + 10 * std::log10(d.flow / 3600.0) + 20 * std::log10(pt), 0.06);
        }
        EXPECT_GT(valid, 0) << d.flow;
    }
}

TEST(ZiehlLibrary, ArticleSearchSelectAndRefusals)
{
    // The article restricts the search to its models; a select answers the entry.
    const auto entries = objects(search(2000, 250, 1.2, 10, "RE35P"));
    ASSERT_FALSE(entries.empty());
    for (const std::string &e : entries)
        EXPECT_EQ(text(e, "TYPE").rfind("RE35P", 0), 0u) << text(e, "TYPE");
    const std::string last = entries.back();
    const std::string index = text(last, "INDEX");
    EXPECT_EQ(objects(ask("{\"cmd\" : \"select\",\t\t\t\t\t\t \"cmd_param\" : \"" + index + "\"}")).at(0), last);
    EXPECT_EQ(objects(ask("{\"cmd\" : \"select\",\t\t\t\t\t \"article_no\" : \"" + text(last, "ARTICLE_NO") + "\"}")).at(0),
              last);
    // Refusals: an error object, never a fan.
    const std::string refused[] = {
        search(2000, 250, 1.2, 10, "", "", ""),          // no account
        search(std::nan(""), 250, 1.2, 10),              // not a number
        search(-2000, 250, 1.2, 10),                     // negative flow
        search(2000, 250, 9.0, 10),                      // density out of range
        search(2000, 1e7, 1.2, 10),                      // pressure out of range
        ask("{\"cmd\" : \"select\", \"cmd_param\" : \"999\"}"),
        ask("{\"cmd\" : \"erase\"}"),
    };
    for (const std::string &a : refused) {
        EXPECT_NE(a.find("ERROR_JSON"), std::string::npos) << a;
        EXPECT_EQ(a.find("ARTICLE_NO"), std::string::npos) << a;
    }
    // A duty no fan reaches answers an empty list.
    EXPECT_EQ(search(2000, 5000, 1.2, 10), "[]");
}

} // namespace

// The speed curves of an article at a duty point: ten speeds up to the rated
// one, the working speed among them, each ten points of total pressure on
// the catalogue curve scaled by the affinity laws; other formats, unknown
// articles and bad duties are refused.
TEST(ZiehlLibrary, ChartPointsFollowTheScaledCurveAndBadRequestsAreRefused)
{
    const auto chart = [](const std::string &format, const std::string &article, const std::string &qv,
                          const std::string &psf, const std::string &rho) {
        return ask("{\"cmd\" : \"get_chart\",\"cmd_param\" : \"speed_curves\",\"chart_format\" : \"" + format
                   + "\",\"article_no\" : \"" + article + "\",\"psf\" : \"" + psf + "\",\"qv\" : \"" + qv
                   + "\",\"air_density\" : \"" + rho + "\"}");
    };
    const Curve &m = catalogue().at("RH50V-4DK.6F.1R");
    const std::string answer = chart("points", "RH50V-4DK.6F.1R/A01", "4000", "300", "1.150");
    ASSERT_EQ(answer.find("ERROR_JSON"), std::string::npos) << answer;
    const double k = 1.150 / 1.2;
    std::vector<double> speeds;
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        const double speed = number(answer, "N_" + n);
        const double r = speed / m.rated;
        ASSERT_GT(r, 0.2);
        ASSERT_LE(r, 1.0 + 1e-9);
        speeds.push_back(speed);
        const auto split = [](const std::string &list) {
            std::vector<double> out;
            for (size_t from = 0; from <= list.size();) {
                const size_t comma = list.find(',', from);
                out.push_back(std::strtod(list.substr(from, comma - from).c_str(), nullptr));
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            return out;
        };
        const std::vector<double> qs = split(text(answer, "QV_" + n)), ps = split(text(answer, "PF_" + n));
        ASSERT_EQ(qs.size(), 10u);
        ASSERT_EQ(ps.size(), 10u);
        EXPECT_NEAR(qs.front(), r * m.minFlow, 0.01);
        EXPECT_NEAR(qs.back(), r * m.maxFlow, 0.01);
        for (size_t j = 0; j < 10; ++j)
            EXPECT_NEAR(ps[j], k * (r * r * m.at(qs[j] / r) + m.dyn * qs[j] * qs[j]), 0.01);
    }
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
    // The working speed: the static pressure asked at the airflow asked.
    const bool working = std::any_of(speeds.begin(), speeds.end(), [&](double n) {
        const double r = n / m.rated;
        return std::fabs(k * r * r * m.at(4000 / r) - 300) < 1e-3;
    });
    EXPECT_TRUE(working);

    struct Bad {
        const char *format, *article, *qv, *psf, *rho;
    };
    for (const Bad &b : {Bad{"emf", "RH50V-4DK.6F.1R/A01", "4000", "300", "1.150"},
                         Bad{"points", "RH99V/A01", "4000", "300", "1.150"},
                         Bad{"points", "RH50V-4DK.6F.1R/A01", "nan", "300", "1.150"},
                         Bad{"points", "RH50V-4DK.6F.1R/A01", "4000", "-5", "1.150"},
                         Bad{"points", "RH50V-4DK.6F.1R/A01", "4000", "300", "9"},
                         Bad{"points", "RH50V-4DK.6F.1R/A01", "4000", "5000", "1.150"}})
        EXPECT_NE(chart(b.format, b.article, b.qv, b.psf, b.rho).find("ERROR_JSON"), std::string::npos)
            << b.format << " " << b.article << " " << b.qv << " " << b.psf << " " << b.rho;
}
