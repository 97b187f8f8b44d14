// The bridge's text side: the engine input text built from a record and the
// result text read into the caller's variants.

#include "TessarinCore.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// A Korvin size-3 case as the plate page fills it: 3,000 m3/h both ways,
// winter -5 C / 80 % against 22 C / 50 %, summer 32 / 50 against 26 / 50,
// plate 780 x 780 mm, pack 800 mm, series GS, density 101325 / 84134.05 = 1.2.
void korvinCase(double *x)
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0;
    x[0] = 3000; x[1] = -5; x[2] = 80; x[3] = 3000; x[4] = 22; x[5] = 50;
    x[6] = 32; x[7] = 50; x[8] = 26; x[9] = 50; x[10] = 1.0;
    x[15] = 800; x[17] = 1; x[20] = 780; x[22] = 1.2; x[41] = 2.0;
}

std::string text(const TessVariant &v)
{
    std::string s;
    for (const char16_t *p = v.bstrVal; *p; ++p)
        s.push_back(static_cast<char>(*p));
    return s;
}

std::string valueOf(const std::string &input, const std::string &key)
{
    const size_t at = input.find(key + "=");
    if (at == std::string::npos)
        return "<absent>";
    const size_t from = at + key.size() + 1;
    return input.substr(from, input.find(';', from) - from);
}

TEST(TessarinInputText, KorvinCaseMatchesReference)
{
    double x[kTessInputCount];
    korvinCase(x);
    const std::string reference =
        "i_family=HOLMAK;i_product=CFE;i_basesea=0;i_basedens=1.20;i_basemode=3;I_BaseBar=1013.25;"
        "i_active1=1;i_airflowzl1=3000.00;i_airflowal1=3000.00;i_airmasszl1=0;i_airmassal1=0;"
        "i_airtlezl1=-5.00;i_airrfezl1=80.00;i_airtleal1=22.00;i_airrfeal1=50.00;i_etazl1=0;"
        "i_airpazl1=350;i_airpaal1=350;"
        "i_active2=1;i_airflowzl2=3000.00;i_airflowal2=3000.00;i_airmasszl2=0;i_airmassal2=0;"
        "i_airtlezl2=32.00;i_airrfezl2=50.00;i_airtleal2=26.00;i_airrfeal2=50.00;i_etazl2=0;"
        "i_airpazl2=350;i_airpaal2=350;"
        "i_serie=GS;i_bypass=0;i_ptqta=1;i_matplate=0;i_matfra=0;i_ptsize=780;i_ptlen=800.00;"
        "i_bypdmp=0;i_bypwidth=0.00;i_bypvelo=0;";
    EXPECT_EQ(tessarin::CreateInputString(x), reference);
}

TEST(TessarinInputText, SecondCaseInactiveWritesWholeZeros)
{
    double x[kTessInputCount];
    korvinCase(x);
    x[10] = 0.5; // only exactly 1.0 activates the second case
    const std::string s = tessarin::CreateInputString(x);
    EXPECT_NE(s.find("i_airpaal1=350;i_active2=0;i_airflowzl2=0;i_airflowal2=0;i_airmasszl2=0;"
                     "i_airmassal2=0;i_airtlezl2=0;i_airrfezl2=0;i_airtleal2=0;i_airrfeal2=0;"
                     "i_etazl2=0;i_airpazl2=350;i_airpaal2=350;i_serie=GS;"),
              std::string::npos)
        << s;
}

struct ValueCase {
    int index;
    double value;
    const char *key;
    const char *expected;
};

// A record the engine would misread (a humidity that is no number taken as
// 0 %, a negative pack length as its absolute value, an unknown series as
// none) is refused with its reason; the Korvin record and its neighbours pass.
TEST(TessarinInputText, RecordsTheEngineWouldMisreadAreRefused)
{
    struct Case {
        int index;
        double value;
        const char *reason; // nullptr: accepted
    };
    const Case cases[] = {
        {2, NAN, "relative humidity not a number: outdoor air humidity (case 1)"},
        {5, INFINITY, "relative humidity not a number: exhaust air humidity (case 1)"},
        {7, NAN, "relative humidity not a number: outdoor air humidity (case 2)"},
        {9, -INFINITY, "relative humidity not a number: exhaust air humidity (case 2)"},
        {15, -1200, "plate pack length negative"},
        {15, NAN, "plate pack length not a number"},
        {41, 0, "series code not 1 (TS), 2 (GS), 3 (TST) or 4 (GSK)"},
        {41, 5, "series code not 1 (TS), 2 (GS), 3 (TST) or 4 (GSK)"},
        {41, 2.5, "series code not 1 (TS), 2 (GS), 3 (TST) or 4 (GSK)"},
        {2, 0.0, nullptr},     // the humidity floor stays
        {2, -3.0, nullptr},
        {15, 1200, nullptr},
        {41, 1, nullptr},
        {41, 4, nullptr},
        {19, -5, nullptr},     // a negative bypass width is written as none
    };
    double x[kTessInputCount];
    korvinCase(x);
    EXPECT_EQ(tessarin::CheckInputRecord(x), "");
    for (const Case &c : cases) {
        korvinCase(x);
        x[c.index] = c.value;
        EXPECT_EQ(tessarin::CheckInputRecord(x), c.reason ? c.reason : "") << c.index << " = " << c.value;
    }
    // The second case's humidities count only when that case is active.
    korvinCase(x);
    x[10] = 0;
    x[7] = NAN;
    EXPECT_EQ(tessarin::CheckInputRecord(x), "");
    EXPECT_EQ(tessarin::CheckInputRecord(nullptr), "no input record");
}

TEST(TessarinInputText, ValuesAreWrittenAsTheEngineReadsThem)
{
    const ValueCase cases[] = {
        {2, 0.0, "i_airrfezl1", "0.00"},      // humidity floor 0.0001
        {2, -3.0, "i_airrfezl1", "0.00"},
        {5, 55.5, "i_airrfeal1", "55.50"},
        {15, 1200, "i_ptlen", "1200.00"},
        {19, -5, "i_bypwidth", "0.00"},
        {19, 150, "i_bypwidth", "150.00"},
        {41, 1, "i_serie", "TS"},
        {41, 3, "i_serie", "TST"},
        {41, 4, "i_serie", "GSK"},
        {20, 600.9, "i_ptsize", "600"},
        {16, -1.7, "i_bypass", "-1"},
        {0, 1234.567, "i_airflowzl1", "1234.57"},
    };
    for (const ValueCase &c : cases) {
        double x[kTessInputCount];
        korvinCase(x);
        x[c.index] = c.value;
        EXPECT_EQ(valueOf(tessarin::CreateInputString(x), c.key), c.expected) << c.key << " from " << c.value;
    }
}

TEST(TessarinResultText, PairsGoToTheirElements)
{
    TessVariant r[kTessResultCount];
    r[103].vt = TESS_VT_R8;
    r[103].dblVal = 77; // left as it is by a blank value
    tessarin::ApplyResultText(
        "  O_CODE =  GS-0780-0800 ;o_price=1,234.50;o_airtlazl1=(12);o_weight=;o_unknown=5;o_eneta;"
        "o_ptlen=800=1;o_dpatzl1= 1.5e2 ;o_etatzl1=-7;o_dpn11=8-;;  ;o_velozl2=\xC2\xA4" "3.5",
        r);
    ASSERT_EQ(r[88].vt, TESS_VT_BSTR);
    EXPECT_EQ(text(r[88]), "GS-0780-0800");
    ASSERT_EQ(r[102].vt, TESS_VT_R8);
    EXPECT_DOUBLE_EQ(r[102].dblVal, 1234.5);
    EXPECT_DOUBLE_EQ(r[17].dblVal, -12);
    EXPECT_DOUBLE_EQ(r[103].dblVal, 77);
    EXPECT_EQ(r[114].vt, TESS_VT_EMPTY);
    EXPECT_EQ(r[90].vt, TESS_VT_EMPTY);
    EXPECT_DOUBLE_EQ(r[25].dblVal, 150);
    EXPECT_DOUBLE_EQ(r[29].dblVal, -7);
    EXPECT_DOUBLE_EQ(r[119].dblVal, -8);
    EXPECT_DOUBLE_EQ(r[70].dblVal, 3.5);
    for (auto &v : r)
        TessVariantClear(&v);
}

TEST(TessarinResultText, LaterPairOfAKeyWins)
{
    TessVariant r[kTessResultCount];
    tessarin::ApplyResultText("o_code=A;o_code=B;o_price=1;o_price=2", r);
    EXPECT_EQ(text(r[88]), "B");
    EXPECT_DOUBLE_EQ(r[102].dblVal, 2);
    for (auto &v : r)
        TessVariantClear(&v);
}

TEST(TessarinResultText, NumbersOfTheInvariantCulture)
{
    struct C { const char *in; bool ok; double v; };
    const C cases[] = {{"12", true, 12}, {" -3.25 ", true, -3.25}, {"3.25-", true, -3.25},
                       {"(4)", true, -4}, {"1,000,000.5", true, 1000000.5}, {"2E3", true, 2000},
                       {"+.5", true, 0.5}, {"abc", false, 0}, {"1.2.3", false, 0}, {"--1", false, 0},
                       {"", false, 0}, {",5", false, 0}, {"1e", false, 0}, {"(-1)", false, 0}};
    for (const C &c : cases) {
        const auto v = tessarin::ParseInvariantNumber(c.in);
        EXPECT_EQ(v.has_value(), c.ok) << c.in;
        if (c.ok && v) {
            EXPECT_DOUBLE_EQ(*v, c.v) << c.in;
        }
    }
}

TEST(TessarinResultText, EveryKeyHasItsIndex)
{
    EXPECT_EQ(tessarin::ResultIndex("o_family"), 0);
    EXPECT_EQ(tessarin::ResultIndex("o_airtfrz1"), 40);
    EXPECT_EQ(tessarin::ResultIndex("o_ptotal1"), 43);
    EXPECT_EQ(tessarin::ResultIndex("o_airflowzl2"), 46);
    EXPECT_EQ(tessarin::ResultIndex("o_ptotal2"), 85);
    EXPECT_EQ(tessarin::ResultIndex("o_code"), 88);
    EXPECT_EQ(tessarin::ResultIndex("o_oacf2"), 117);
    EXPECT_EQ(tessarin::ResultIndex("o_oacf1"), 118);
    EXPECT_EQ(tessarin::ResultIndex("o_enhclass"), 124);
    EXPECT_EQ(tessarin::ResultIndex("o_airtfrz2"), -1);
}

} // namespace
