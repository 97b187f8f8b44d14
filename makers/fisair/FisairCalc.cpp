// The pack maker's calculation program (stand-in): 
//   fisairdllhf <catalogue> <input.xml> <output.xml> CalculateHEF2E
// reads the input elements, calculates the pack and writes the output file,
// whose ErrorCode is 0 on success. Exit code 0 once the output is written.

#include "PackEngine.h"

#include <QFile>
#include <QString>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The text of the first element <tag>...</tag>; empty when absent.
std::string element(const std::string &text, const std::string &tag)
{
    // The angle brackets belong to the search, so a tag matches on its whole name only, and an
    // opening tag that carries attributes is not found.
    const std::string open = "<" + tag + ">";
    const auto a = text.find(open);
    if (a == std::string::npos)
        return {};
    const auto b = text.find("</" + tag + ">", a + open.size());
    if (b == std::string::npos)
        return {};
    return text.substr(a + open.size(), b - a - open.size());
}

// Clears ok when the element is missing, empty or does not start with a number, and never sets it
// back to true, so one flag can gather the outcome of many calls. Text after the number is
// ignored: "2.5 m" reads as 2.5.
double number(const std::string &text, const std::string &tag, bool &ok)
{
    const std::string v = element(text, tag);
    char *end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (v.empty() || end == v.c_str())
        ok = false;
    return d;
}

std::string fmt(double v, int decimals)
{
    char b[64];
    // The size limit cuts an overlong number short instead of writing past the buffer.
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// Returns false when the file cannot be opened or written; a calculation error is no failure here,
// since it is written as ErrorCode.
bool writeOutput(const std::string &path, const fisair::Result &r)
{
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Qt's XML writer escapes whatever the values hold (the pump connection's
    // inch mark, a product code with "&").
    QXmlStreamWriter f(&file);
    f.setAutoFormatting(true);
    f.writeStartDocument();
    f.writeStartElement(QStringLiteral("FisairDataOut"));
    const auto put = [&f](const char *tag, const std::string &value) {
        f.writeTextElement(QLatin1String(tag), QString::fromUtf8(value.data(), qsizetype(value.size())));
    };
    put("ErrorCode", std::to_string(r.errorCode));
    // After an error the other fields hold defaults or partial figures, so ErrorCode stands alone.
    if (r.errorCode == 0) {
        put("ProductCode", r.productCode);
        put("ExternalWidth", std::to_string(r.externalWidth));
        put("ExternalHeight", std::to_string(r.externalHeight));
        put("ExternalLength", std::to_string(r.externalLength));
        put("DropletEliminatorPressureDrop", fmt(r.eliminatorDrop, 2));
        put("PanelPressureDrop", fmt(r.packDrop, 2));
        put("IncludeDropletEliminator", r.eliminator ? "true" : "false");
        put("OutDryBulbTemp", fmt(r.tempOut, 3));
        put("OutRelativeHumidity", fmt(r.rhOut, 3));
        put("WeightWet", fmt(r.weight, 2));
        put("Hef2PriceList", fmt(r.packPrice, 2));
        put("TotalPriceList", fmt(r.totalPrice, 2));
        // The engine keeps a fraction and the file holds percent: 0.85 is written as 85.000.
        put("EfficiencySat", fmt(r.efficiency * 100.0, 3));
        put("EvaporatedWaterInLitresPerMin", fmt(r.evaporated, 4));
        put("BleedOffWaterInLitresPerMin", fmt(r.bleedOff, 4));
        // The result does not carry the requested air flow, so it is rebuilt from the face: 0.5 m2
        // at 2 m/s gives 3600 m3/h.
        put("AirFlow", fmt(r.dryAirFlow > 0.0 ? r.surface * r.faceVelocity * 3600.0 : 0.0, 2));
        put("FaceVelocity", fmt(r.faceVelocity, 3));
        put("PumpConnection", "1/2\"");
        put("PumpConsumption", fmt(r.pumpPower, 3));
        put("TotalWaterConsumption", fmt(r.totalWater, 4));
        put("CassettesHeight", std::to_string(r.packHeight));
        put("EffectiveSurface", fmt(r.surface, 4));
    }
    f.writeEndElement();
    f.writeEndDocument();
    // The flush pushes out buffered data, so that a write failing this late still turns into
    // false.
    return !f.hasError() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <catalogue> <input.xml> <output.xml> CalculateHEF2E\n", argv[0]);
        return 2;
    }
    const std::string output = argv[3];
    fisair::Result r;
    // An unknown command still produces an output file and exit code 0, so the caller has to read
    // ErrorCode to learn of it.
    if (std::string(argv[4]) != "CalculateHEF2E") {
        r.errorCode = 205;
        return writeOutput(output, r) ? 0 : 1;
    }
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // A file that did not open leaves the stream in a failed state, which ends as error 303 below.
    bool ok = bool(in) && !xml.empty();
    fisair::Input input;
    // A missing model does not clear ok; it stays empty and Calculate answers it with 202.
    input.model = element(xml, "Model");
    input.depth = int(number(xml, "PanelDepth", ok));
    input.branchWidth = int(number(xml, "BranchWidth", ok));
    input.branchHeight = int(number(xml, "BranchHeight", ok));
    // The element must be present even when no eliminator is wanted; only the value 1 asks for
    // one.
    input.eliminator = int(number(xml, "DropletEliminator", ok)) == 1;
    input.altitude = number(xml, "Altitude", ok);
    input.tempIn = number(xml, "InDryBulbTemp", ok);
    input.rhIn = number(xml, "InRelativeHumidity", ok);
    input.airFlow = number(xml, "AirFlow", ok);
    if (!ok) {
        r.errorCode = 303;
    } else {
        fisair::Catalogue catalogue;
        // The return value can be dropped because Calculate reports an empty catalogue as 201.
        fisair::ReadCatalogue(argv[1], catalogue);
        r = fisair::Calculate(input, catalogue);
    }
    return writeOutput(output, r) ? 0 : 1;
}
