#include "sections/coils/CoilMakerTables.h"

#include "core/AppHelpers.h"
#include "core/NumberText.h"

#include <array>
#include <cmath>
#include <vector>

namespace qv {
namespace {

std::array<TpsFrameRow, kTpsFrameRows> frameTable()
{
    std::array<TpsFrameRow, kTpsFrameRows> t{};
    static const double sheets[] = {1.25, 1.5, 2.0, 3.0, 4.0};
    // Groups in table order and their number of thickness rows.
    const std::pair<int, int> groups[] = {{1, 4}, {2, 5}, {7, 4}, {8, 4}, {4, 4}, {5, 4}};
    size_t row = 0;
    for (const auto &[group, count] : groups)
        for (int i = 1; i <= count; ++i)
            t[row++] = TpsFrameRow{group, i, sheets[i - 1]};
    return t;
}

const std::vector<int> &tpsErrorCodes()
{
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        const std::pair<int, int> ranges[] = {{1, 1},       {4, 39},      {100, 103},   {1050, 1057}, {1060, 1062},
                                              {1064, 1067}, {1080, 1080}, {2001, 2018}, {2020, 2023}, {2025, 2030},
                                              {2035, 2036}, {2040, 2042}, {2049, 2049}, {2117, 2119}, {2123, 2123},
                                              {2125, 2128}, {9000, 9015}, {9999, 9999}};
        for (const auto &[from, to] : ranges)
            for (int i = from; i <= to; ++i)
                c.push_back(i);
        return c;
    }();
    return codes;
}

// The header-depth table: geometry, header diameter, depths for 1-10 rows.
struct DepthRow {
    int geometry;
    double diameter;
    std::array<double, 10> depth;
};
const std::vector<DepthRow> &depthTable()
{
    static const std::vector<DepthRow> rows = [] {
        std::vector<DepthRow> r;
        const auto add = [&r](int g, std::initializer_list<double> diameters, std::array<double, 10> depths) {
            for (double d : diameters)
                r.push_back({g, d, depths});
        };
        add(2, {18, 22, 28}, {29, 29, 58, 86, 115, 144, 173, 202, 230, 259});
        add(2, {35, 42, 48, 54}, {58, 58, 58, 86, 115, 144, 173, 202, 230, 259});
        add(2, {76}, {86, 86, 86, 86, 115, 144, 115, 144, 173, 202});
        add(2, {90, 108}, {115, 115, 115, 115, 115, 144, 115, 144, 173, 202});
        add(1, {18, 22, 28}, {30, 30, 60, 90, 120, 150, 180, 210, 240, 270});
        add(1, {35, 42, 48, 54}, {60, 60, 60, 90, 120, 150, 180, 210, 240, 270});
        add(1, {76, 90}, {90, 90, 90, 90, 120, 90, 120, 150, 180, 210});
        add(1, {108}, {120, 120, 120, 120, 120, 150, 120, 150, 180, 210});
        return r;
    }();
    return rows;
}

QString fromTable(double code, std::initializer_list<const char *> texts)
{
    const int n = int(code);
    if (n < 1 || n > int(texts.size()))
        return {};
    return QString::fromLatin1(texts.begin()[n - 1]);
}

} // namespace

const TpsFrameRow *TpsFrame(int telaio)
{
    static const std::array<TpsFrameRow, kTpsFrameRows> table = frameTable();
    return telaio >= 0 && telaio < kTpsFrameRows ? &table[size_t(telaio)] : nullptr;
}

int TpsFrameRowOf(int group, double thickness)
{
    for (int i = 0; i < kTpsFrameRows; ++i) {
        const TpsFrameRow *r = TpsFrame(i);
        if (r->group == group && std::fabs(r->thickness - thickness) < 1e-9)
            return i;
    }
    return -1;
}

QString PipeSizeText(double code)
{
    return fromTable(code, {"DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100"});
}

QString TubeSizeText(double code)
{
    return fromTable(code, {"10x1.0", "12x1.0", "16x1.0", "18x1.0", "22x1.5", "28x1.5", "35x1.5", "42x2.0", "54x2.0",
                            "64x2.0", "76x2.0", "89x2.0", "108x2.5"});
}

int TpsErrorTextId(int code)
{
    const std::vector<int> &codes = tpsErrorCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            return 1140638 + int(i);
    return 1140753;
}

double HidriaPackDepth(int tipoBatt, double v, int rows)
{
    const std::vector<DepthRow> &t = depthTable();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].geometry != tipoBatt)
            continue;
        const bool next = i + 1 < t.size() && v <= t[i + 1].diameter;
        if (t[i].diameter >= v || (t[i].diameter < v && next)) {
            if (rows >= 1 && rows <= 10)
                return t[i].depth[size_t(rows - 1)];
        }
    }
    return 0.0;
}

double PackDepthFallback(double makerValue, int rows, int tipoBatt)
{
    return std::max(makerValue, double(rows - 1) * (tipoBatt == 2 ? 26.0 : 30.0));
}

double ItemThickness(int data) { return data < 0 ? 0.0 : RoundToDecimals((data & 0xFFFF) / 1000.0, 2); }
int ItemCode(int data) { return data < 0 ? 0 : data >> 16; }

int HcWaterConnectionIndex(const QString &text)
{
    const std::pair<const char16_t *, int> sizes[] = {{u"1¼", 4}, {u"1½", 5}, {u"2½", 7}, {u"1/2", 1}, {u"3/4", 2},
                                                      {u"1", 3},  {u"2", 6},  {u"3", 8},  {u"4", 9}};
    for (const auto &[size, index] : sizes)
        if (text.contains(QString::fromUtf16(size)))
            return index;
    return 1;
}

int HcRefrigerantConnectionIndex(const QString &text, bool steam)
{
    static const std::pair<const char16_t *, int> steamSizes[] = {{u"1/2", 1}, {u"3/4", 2}, {u"1", 3},  {u"1¼", 4},
                                                                  {u"1½", 5},  {u"2", 6},   {u"2½", 7}, {u"3", 8}};
    static const std::pair<const char16_t *, int> copperSizes[] = {
        {u"1/2", 1},   {u"5/8", 2},   {u"3/4", 3},   {u"7/8", 4},   {u"1,1/8", 5},
        {u"1,3/8", 6}, {u"1,5/8", 7}, {u"2,1/8", 8}, {u"2,5/8", 9}, {u"3,1/8", 10}};
    int found = 1;
    qsizetype longest = 0;
    const auto search = [&](const auto &table) {
        for (const auto &[size, index] : table) {
            const QString s = QString::fromUtf16(size);
            if (s.size() > longest && text.contains(s)) {
                longest = s.size();
                found = index;
            }
        }
    };
    if (steam)
        search(steamSizes);
    else
        search(copperSizes);
    return found;
}

void TraceInputs(const double *input)
{
    for (int i = 0; i < 100; ++i)
        WriteLogLine(QString::asprintf("aInp[%d] = %.2f\n", i, input[i]));
}

void TraceOutputs(const COILMULTIRESULT &output)
{
    for (int i = 0; i < COILMULTIRESULT::Size; ++i) {
        if (output.IsUnused(i))
            continue;
        const QVariant &v = output.valori[size_t(i)];
        if (v.typeId() == QMetaType::QString)
            WriteLogLine(QString::asprintf("aRis[%d] = %s\n", i, v.toString().toUtf8().constData()));
        else if (v.typeId() == QMetaType::Double)
            WriteLogLine(QString::asprintf("aRis[%d] = %.2f\n", i, v.toDouble()));
    }
}

} // namespace qv
