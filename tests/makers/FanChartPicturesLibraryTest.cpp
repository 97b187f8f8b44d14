// The fan charts the EBMPAPST and ZIEHL ABEGG libraries draw for a chosen
// fan, as the program asks for them: an SVG picture written into the folder
// the caller names, whose path the answer gives. The picture's duty point is
// the one asked, its working-speed curve passes through it and every curve
// point lies on the model's curve scaled by the affinity laws; requests the
// library cannot serve write nothing and give no path.

#include "FanChartSvg.h"
#include "FanEngine.h"
#include "FanLibraries.h"
#include "support/ChartPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// RTLD_NOW resolves the library's undefined functions at load, so one that is missing shows up
// here with dlerror's text and not in the middle of a later call. The failure is not fatal: null
// goes back, and both callers test the handle before they use it.
void *library(const char *file)
{
    void *handle = dlopen(file, RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle;
}

// The result stays at -99 when the entry point could not be found. That is neither the 0 of a
// served chart nor a count of fans, so the ASSERTs on the result stop the test there.
struct Answer {
    int result = -99;
    std::string text;
};

Answer ebm(const char *name, const std::string &request)
{
    // Loaded on the first call and kept for the life of the process; a load that failed is not
    // tried again.
    static void *handle = library(QV_BUILD_DIR "/data/libebmpapst.so");
    Answer a;
    auto f = handle ? reinterpret_cast<QvEbmOperationFn>(dlsym(handle, name)) : nullptr;
    EXPECT_NE(f, nullptr) << name;
    if (!f)
        return a;
    // The last 16 bytes are a guard: they lie beyond the size the library may fill and must still
    // be x after the call. The x in the rest matters too: a library that left the buffer alone
    // would give a text of x's, so the empty text expected of a refused request shows that it
    // wrote a terminator.
    std::vector<char> buffer(QVFAN_EBM_REPLY + 16, 'x');
    char *reply = buffer.data();
    a.result = f(request.c_str(), &reply);
    EXPECT_EQ(std::string(buffer.end() - 16, buffer.end()), std::string(16, 'x')) << "reply wrote past its buffer";
    // The text is read from the buffer itself and not through the reply pointer, so the answer
    // must be written in place. The bound keeps a reply with no terminator from running into the
    // guard.
    a.text.assign(buffer.data(), strnlen(buffer.data(), QVFAN_EBM_REPLY));
    return a;
}

std::string ziehl(const std::string &request)
{
    static void *handle = library(QV_BUILD_DIR "/data/libziehlabegg.so");
    auto command = handle ? reinterpret_cast<QvZiehlCommandFn>(dlsym(handle, QVFAN_ZIEHL_COMMAND)) : nullptr;
    EXPECT_NE(command, nullptr);
    if (!command)
        return {};
    // Each byte becomes one 16-bit unit with no UTF-8 decoding, so requests, the folder path
    // included, have to be ASCII.
    std::u16string wide(request.begin(), request.end());
    const unsigned short *answer = command(reinterpret_cast<const unsigned short *>(wide.c_str()));
    std::string out;
    // A null answer skips the loop and gives an empty text; otherwise the units are narrowed to
    // bytes up to the first zero.
    for (size_t i = 0; answer && answer[i]; ++i)
        out += char(answer[i]);
    return out;
}

// Empty fields keep their place, as the replies are read by position: "a;;b" gives three fields,
// and a closing semicolon adds an empty last one. An empty text still gives one empty field, so
// index 0 can be read.
std::vector<std::string> fields(const std::string &text)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ';')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}
// Works on its own copy: "1450,5" becomes "1450.5" and then 1450.5. Text that does not begin with
// a number gives 0.
double commaNumber(std::string t)
{
    std::replace(t.begin(), t.end(), ',', '.');
    return std::strtod(t.c_str(), nullptr);
}

// A plain search, not a JSON parser: it needs exactly one space on either side of the colon and
// takes the value up to the next quote, escapes left as they are. An absent key gives an empty
// text.
std::string jsonText(const std::string &object, const std::string &key)
{
    const std::string k = "\"" + key + "\" : \"";
    const auto at = object.find(k);
    if (at == std::string::npos)
        return {};
    const auto start = at + k.size();
    return object.substr(start, object.find('"', start) - start);
}

// The files of a folder.
QStringList filesOf(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

// The checks every chart shares: the duty point asked, at its pixel; the
// working curve through it; every point of every curve on the model's curve
// at its speed (pressure(flow, speed) gives it).
template <typename Pressure>
void expectChartOf(const qv::test::ChartPicture &pic, double flow, double pressure, double speed, Pressure pressureAt)
{
    // A failed ASSERT returns from this helper only; the calling test goes on and still removes
    // the picture.
    ASSERT_TRUE(pic.ok) << pic.error.toStdString();
    EXPECT_NEAR(pic.dutyFlow, flow, 0.01);
    EXPECT_NEAR(pic.dutyPressure, pressure, 0.01);
    // Ties the drawn marker to the axes: the duty read as numbers, turned into pixels by the
    // plot's own scale, must fall where the marker is.
    EXPECT_NEAR(pic.dutyX, pic.xOf(flow), 0.02);
    EXPECT_NEAR(pic.dutyY, pic.yOf(pressure), 0.02);
    // The duty point lies inside the plot.
    EXPECT_GT(pic.dutyX, pic.left);
    EXPECT_LT(pic.dutyX, pic.right);
    EXPECT_GT(pic.dutyY, pic.top);
    EXPECT_LT(pic.dutyY, pic.bottom);
    const qv::test::ChartPicture::Curve *working = pic.workingCurve();
    ASSERT_NE(working, nullptr);
    EXPECT_NEAR(working->speed, speed, 1.0);
    EXPECT_LT(qv::test::ChartPicture::distance(*working, pic.dutyX, pic.dutyY), 0.05);
    EXPECT_GE(pic.curves.size(), 3u);
    for (const auto &c : pic.curves) {
        // Keeps a curve with few or no points from passing merely because the loop below has
        // little to check.
        ASSERT_GE(c.pixels.size(), 5u);
        for (const auto &[x, y] : c.pixels) {
            const double q = pic.flowAt(x), p = pic.pressureAt(y);
            // Pixels carry two decimals: the reading is good to a few hundredths of a pixel.
            const double slack = 0.02 * pic.pressureMax / (pic.bottom - pic.top) + 0.02 * pic.flowMax / (pic.right - pic.left);
            // The slack is 0.02 pixel of pressure plus 0.02 pixel of flow, the latter counted as
            // if the curve fell 1 Pa per m3/h. With axes of 1000 Pa and 10000 m3/h over 500 pixels
            // each, that is 0.04 + 0.4; at 300 Pa the 0.2 % adds 0.6 and the fixed part 0.5, so
            // 1.54 Pa in all.
            EXPECT_NEAR(p, pressureAt(q, c.speed), 0.002 * p + slack + 0.5) << c.speed << " rpm at " << q;
        }
    }
}

TEST(FanChartPictures, EbmPapstDrawsTheChosenFansChartIntoTheFolderGiven)
{
    std::vector<fanengine::Model> models;
    ASSERT_TRUE(fanengine::LoadCatalogue(QV_BUILD_DIR "/data/FANS/ebmpapst.xml", models));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("EBMGraphic"));
    // The folder has to exist beforehand: a request naming a missing one is among those refused
    // below.
    ASSERT_TRUE(QDir().mkpath(folder));
    int charts = 0;
    for (const auto &[flow, pressure] : {std::pair{2000.0, 300.0}, std::pair{5500.0, 450.0}}) {
        char request[200];
        std::snprintf(request, sizeof request, "%.0f;%.0f;10,00;1,2;10000;10000", flow, pressure);
        const Answer search = ebm(QVFAN_EBM_SEARCH, request);
        ASSERT_GE(search.result, 1) << request;
        const std::vector<std::string> list = fields(search.text);
        for (int i = 0; i < search.result; ++i) {
            // The search answers six fields a fan, the code first, so the third fan's code is
            // field 12.
            const std::string code = list[size_t(6 * i)];
            SCOPED_TRACE(code);
            const auto m = std::find_if(models.begin(), models.end(), [&](const auto &x) { return x.code == code; });
            ASSERT_NE(m, models.end());
            char dataRequest[200];
            // The flow goes over in m3/s with a decimal point, 2000 m3/h as 0.5556; the chart
            // request further down writes its flow with a comma.
            std::snprintf(dataRequest, sizeof dataRequest, "%s;;;1,2;;23;%.4f;%.4f;;", code.c_str(), pressure, flow / 3600.0);
            const Answer data = ebm(QVFAN_EBM_FAN_DATA, dataRequest);
            ASSERT_EQ(data.result, 0);
            const double speed = commaNumber(fields(data.text)[0]);

            // The request as the program writes it: the code cut to nine characters.
            char q[32];
            std::snprintf(q, sizeof q, "%.5f", flow / 3600.0);
            std::string qText = q;
            std::replace(qText.begin(), qText.end(), '.', ',');
            const std::string graph = code.substr(0, 9) + ";0;0;1,20;0;20;" + std::to_string(int(pressure)) + ";" + qText
                                      + ";;;psff;;;;;;;;" + folder.toStdString() + ";600;800;";
            const Answer chart = ebm(QVFAN_EBM_GRAPH, graph);
            ASSERT_EQ(chart.result, 0) << graph;
            const std::vector<std::string> reply = fields(chart.text);
            ASSERT_EQ(reply.size(), 30u) << chart.text;
            const QString file = QString::fromStdString(reply[QVFAN_EBM_GRAPH_FILE_FIELD]);
            const QFileInfo info(file);
            ASSERT_TRUE(info.isFile()) << file.toStdString();
            // Canonical paths resolve symbolic links, so a temporary folder reached through a link
            // still compares equal.
            EXPECT_EQ(info.canonicalPath(), QFileInfo(folder).canonicalFilePath());
            EXPECT_TRUE(file.endsWith(QLatin1String(".svg")));
            EXPECT_NEAR(commaNumber(reply[1]), speed, 1.0);
            const qv::test::ChartPicture pic = qv::test::ReadChartPicture(file);
            // The duty is what the request's five decimals say, not the round flow: 2000 / 3600 is
            // sent as 0,55556, which is 2000.016 m3/h. Comparing with 2000 would already miss the
            // 0.01 allowed for the duty flow.
            const double q3600 = std::strtod(q, nullptr) * 3600.0;
            // Density 1.2 and static pressure match the 1,20 and psff of the request; change one
            // and the other must follow.
            expectChartOf(pic, q3600, pressure, speed, [&](double at, double n) {
                return fanengine::AtSpeed(*m, at, n, 1.2).pStatic;
            });
            // Removed at once, because the folder must be empty when the refused requests are
            // checked at the end.
            QFile::remove(file);
            ++charts;
        }
    }
    EXPECT_GE(charts, 2);

    // Requests that cannot be served write nothing and answer no path.
    const std::string good = "EC0400P01;0;0;1,20;0;20;300;0,55556;;;psff;;;;;;;;";
    const std::string missing = dir.filePath(QStringLiteral("none")).toStdString();
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Bad {
        const char *why;
        std::string request;
    };
    // Where the folder itself is not the fault, the request names the real one, so a picture
    // written in spite of the refusal would turn up in the listing below.
    const std::vector<Bad> bad = {
        {"unknown code", "EC9999P01;0;0;1,20;0;20;300;0,55556;;;psff;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"duty above the curves", "EC0250P01;0;0;1,20;0;20;3000;0,55556;;;psff;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"flow not a number", "EC0400P01;0;0;1,20;0;20;300;nan;;;psff;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"negative pressure", "EC0400P01;0;0;1,20;0;20;-300;0,55556;;;psff;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"density out of range", "EC0400P01;0;0;9,00;0;20;300;0,55556;;;psff;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"other pressure kind", "EC0400P01;0;0;1,20;0;20;300;0,55556;;;pt;;;;;;;;" + folder.toStdString() + ";600;800;"},
        {"folder missing", good + missing + ";600;800;"},
        {"relative folder", good + "EBMGraphic;600;800;"},
        {"folder is a file", good + plain.fileName().toStdString() + ";600;800;"},
        {"size out of range", good + folder.toStdString() + ";60000;800;"},
        {"fields missing", "EC0400P01;0;0;1,20;0;20;300;0,55556"},
    };
    for (const Bad &b : bad) {
        const Answer a = ebm(QVFAN_EBM_GRAPH, b.request);
        EXPECT_NE(a.result, 0) << b.why;
        EXPECT_EQ(a.text, "") << b.why;
    }
    // One listing after all the requests; it takes in hidden files, so a leftover under a dotted
    // name counts as well.
    EXPECT_TRUE(filesOf(folder).isEmpty()) << filesOf(folder).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
}

struct ZiehlModel {
    double c[7] = {};
    double rated = 0, minFlow = 0, maxFlow = 0;
    double at(double q) const
    {
        // x runs through the powers of q, starting at 1 for the constant term. With c0 = 500, c1 =
        // -0.05 and the rest 0, a flow of 2000 gives 500 - 100 = 400.
        double p = 0, x = 1;
        for (double k : c) {
            p += k * x;
            x *= q;
        }
        return p;
    }
};

TEST(FanChartPictures, ZiehlAbeggDrawsTheArticlesChartIntoTheFolderGiven)
{
    std::map<std::string, ZiehlModel> catalogue;
    std::ifstream in(QV_BUILD_DIR "/data/FANS/ziehlabegg.xml");
    // Reads line by line, so a fan's attributes must stand on the line of its tag. The space after
    // the name passes over longer tag names that begin the same way.
    for (std::string line; std::getline(in, line);)
        if (line.find("<fan ") != std::string::npos) {
            ZiehlModel m;
            for (int k = 0; k < 7; ++k)
                m.c[k] = std::atof(fanengine::Attribute(line, ("c" + std::to_string(k)).c_str()).c_str());
            m.rated = std::atof(fanengine::Attribute(line, "ratedspeed").c_str());
            m.minFlow = std::atof(fanengine::Attribute(line, "minflow").c_str());
            m.maxFlow = std::atof(fanengine::Attribute(line, "maxflow").c_str());
            catalogue[fanengine::Attribute(line, "name")] = m;
        }
    // A catalogue that could not be opened leaves the map empty and is caught here, before at()
    // would throw.
    ASSERT_EQ(catalogue.count("RH50V-4DK.6F.1R"), 1u);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // The values are pasted in unescaped, so a quote or backslash in one would break the request.
    // The density is fixed at 1.150 and must agree with the factor k below.
    const auto chart = [&](const std::string &format, const std::string &article, const std::string &qv,
                           const std::string &psf, const std::string &chartFolder) {
        return ziehl("{\"cmd\" : \"get_chart\",\"cmd_param\" : \"air_performance\",\"chart_format\" : \"" + format
                     + "\",\"chart_height\" : \"700\",\"chart_width\" : \"550\",\"article_no\" : \"" + article
                     + "\",\"psf\" : \"" + psf + "\",\"qv\" : \"" + qv + "\",\"air_density\" : \"1.150\","
                     + "\"ambient_temperature\" : \"20\",\"chart_folder\" : \"" + chartFolder + "\"}");
    };
    // Pressure goes with density: the polynomials are taken at 1.2 kg/m3, so at 1.150 they count
    // 0.958 times.
    const double k = 1.150 / 1.2;
    for (const auto &[article, qv, psf] : {std::tuple{"RH50V-4DK.6F.1R", 4000.0, 300.0},
                                           std::tuple{"RH50V-4DK.6F.1R", 2500.0, 150.0}}) {
        const ZiehlModel &m = catalogue.at(article);
        const std::string answer = chart("svg", std::string(article) + "/A01", std::to_string(int(qv)),
                                         std::to_string(int(psf)), folder);
        ASSERT_EQ(answer.find("ERROR_JSON"), std::string::npos) << answer;
        const QString file = QString::fromStdString(jsonText(answer, "CHART_FILE"));
        const QFileInfo info(file);
        ASSERT_TRUE(info.isFile()) << answer;
        EXPECT_EQ(info.canonicalPath(), QFileInfo(dir.path()).canonicalFilePath());
        const double speed = std::strtod(jsonText(answer, "N").c_str(), nullptr);
        // The working speed meets the duty on the scaled curve.
        const double r = speed / m.rated;
        // The flow is taken back to the rated speed and the pressure brought forward by the
        // square. At r = 0.9, 4000 m3/h reads the polynomial at 4444 and multiplies by 0.81 x
        // 0.958 = 0.776.
        EXPECT_NEAR(k * r * r * m.at(qv / r), psf, 0.01 * psf);
        expectChartOf(qv::test::ReadChartPicture(file), qv, psf, speed, [&](double at, double n) {
            const double s = n / m.rated;
            return k * s * s * m.at(at / s);
        });
        QFile::remove(file);
    }

    struct Bad {
        const char *why, *format, *article, *qv, *psf;
        std::string folder;
    };
    const std::vector<Bad> bad = {
        {"picture format", "emf", "RH50V-4DK.6F.1R/A01", "4000", "300", folder},
        {"unknown article", "svg", "RH99V/A01", "4000", "300", folder},
        {"duty above the curves", "svg", "RH50V-4DK.6F.1R/A01", "4000", "5000", folder},
        {"flow not a number", "svg", "RH50V-4DK.6F.1R/A01", "nan", "300", folder},
        {"no folder", "svg", "RH50V-4DK.6F.1R/A01", "4000", "300", ""},
        {"relative folder", "svg", "RH50V-4DK.6F.1R/A01", "4000", "300", "Z"},
        {"folder missing", "svg", "RH50V-4DK.6F.1R/A01", "4000", "300", folder + "/none"},
    };
    for (const Bad &b : bad) {
        const std::string answer = chart(b.format, b.article, b.qv, b.psf, b.folder);
        // An empty answer fails here too, so a refusal has to be stated and not just silent.
        EXPECT_NE(answer.find("ERROR_JSON"), std::string::npos) << b.why << ": " << answer;
        EXPECT_EQ(answer.find("CHART_FILE"), std::string::npos) << b.why;
    }
    EXPECT_TRUE(filesOf(dir.path()).isEmpty()) << filesOf(dir.path()).join(QLatin1Char(',')).toStdString();
}

// A chart whose maker's texts hold markup characters, quotes, a control
// character and an accented letter is a well-formed SVG (xmllint reads it)
// that gives the texts back.
TEST(FanChartSvgTest, MakersTextsComeOutEscaped)
{
    fanengine::ChartDrawing d;
    // XML 1.0 does not allow the character \x01 even when escaped, so it has to go. The space
    // after it also ends the hex escape, which would otherwise take in the c and a of the next
    // word.
    d.title = "RH 50C <ZID> & \"B\" \x01 caf\xc3\xa8";
    d.pressureTitle = "p_sf [Pa] <&>";
    d.dutyFlow = 5000;
    d.dutyPressure = 400;
    fanengine::ChartCurve c;
    c.speed = 1450;
    c.working = true;
    c.points = {{0, 600}, {5000, 400}, {8000, 0}};
    d.curves.push_back(c);
    QTemporaryDir dir(QStringLiteral(QV_BUILD_DIR "/chart-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    std::string path;
    ASSERT_TRUE(fanengine::WriteChartSvg(dir.path().toStdString(), "chart", d, path));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QString::fromStdString(path)});
    // Also false when xmllint cannot be started, so the test needs it installed.
    ASSERT_TRUE(lint.waitForFinished(10000)) << "xmllint did not run";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    QString title;
    // atEnd() turns true on a parse error as well, so malformed XML ends the loop and is reported
    // by hasError() below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Two spaces before the last word: those on either side of the control character, which leaves
    // nothing in its place.
    EXPECT_EQ(title, QStringLiteral("RH 50C <ZID> & \"B\"  caf\u00e8"));
    EXPECT_TRUE(texts.contains(title));
    EXPECT_TRUE(texts.contains(QStringLiteral("p_sf [Pa] <&>")));
    EXPECT_TRUE(texts.contains(QStringLiteral("5000 m3/h, 400 Pa")));
}

} // namespace
