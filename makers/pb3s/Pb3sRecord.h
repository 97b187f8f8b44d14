#pragma once
// The packed records of the 3S coil library: an input record of 200 bytes
// and an output record of 380 bytes, little-endian, 32-bit IEEE floats and
// 32-bit or 16-bit signed integers at fixed byte offsets. The output starts
// with a text (an error text holds "ERR"); its other texts end at the latest
// before the byte that the reader sets to 0.
//
// The entry point ("PB3STC_Calc") takes the input record and fills the
// output record; it returns nothing the caller reads.

#include <cstdint>
#include <cstring>

namespace pb3s {

constexpr int kInputSize = 200;
constexpr int kOutputSize = 380;

// Input offsets. Offset 36 names the duty: 1 water, 2 a glycol mixture,
// 3 a steam condenser, 4 a direct-expansion evaporator (its refrigerant code
// at 32: 4 R134a, 6 R407C, 7 R404A, 10 R410A; the evaporating temperature at
// 40, the condensing one at 44, the gas circuits at 196). A condenser takes
// its condensing temperature at 40, or its steam pressure (bar) at 192.
enum In : int {
    InRefrigerant = 32, InCondPressure = 192, InGasCircuits = 196,
    InAirFlow = 0, InDensity = 4, InTAir = 8, InRh = 12, InWetBulb = 16, InTOutAsked = 20, InKwAsked = 28,
    InFluid = 36, InTLiqIn = 40, InTLiqOut = 44, InTLiqOutAlt = 48, InGlycol = 52, InMaxDp = 76, InCircuits = 80,
    InLiqFlow = 84, InGeometry = 88, InOne = 92, InTube = 96, InFin = 100, InPitch = 108, InLength = 112,
    InHeight = 116, InRows = 128, InKnownGeometry = 132, InEurovent = 168,
};
// Output offsets.
enum Out : int {
    OutText = 0, OutName = 72, OutPrice = 152, OutRows = 160, OutCircuits = 168, OutKw = 172, OutTAir = 176,
    OutRh = 180, OutShr = 184, OutLength = 188, OutHeight = 192, OutLiqFlow = 200, OutFaceVel = 204,
    OutDpAir = 208, OutTLiqOut = 216, OutLiqVel = 224, OutDpLiq = 228, OutInlet = 244, OutOutlet = 252,
    OutTotalLength = 264, OutOverallHeight = 268, OutThickness = 272, OutWeight = 276, OutScaled = 280,
    OutSurface = 284, OutCondensate = 288, OutPackDepth = 352, OutPackHeight = 354, OutGasCircuits = 356,
    // Of the evaporators and condensers: the saturation temperature drop of
    // the refrigerant or steam side, K.
    OutSatDrop = 232,
};
// The duties of offset 36.
enum Duty : int { DutyWater = 1, DutyGlycol = 2, DutyCondenser = 3, DutyEvaporator = 4 };
constexpr int kNameSize = 80, kConnectionSize = 8;

inline void putU32(unsigned char *r, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        r[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint32_t getU32(const unsigned char *r, int at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(r[at + i]) << (8 * i);
    return v;
}
inline void putFloat(unsigned char *r, int at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(r, at, v);
}
inline float getFloat(const unsigned char *r, int at)
{
    const std::uint32_t v = getU32(r, at);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
inline void putInt(unsigned char *r, int at, std::int32_t v) { putU32(r, at, static_cast<std::uint32_t>(v)); }
inline std::int32_t getInt(const unsigned char *r, int at) { return static_cast<std::int32_t>(getU32(r, at)); }
inline void putShort(unsigned char *r, int at, std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    r[at] = static_cast<unsigned char>(u);
    r[at + 1] = static_cast<unsigned char>(u >> 8);
}
inline std::int16_t getShort(const unsigned char *r, int at)
{
    return static_cast<std::int16_t>(std::uint16_t(r[at]) | std::uint16_t(r[at + 1]) << 8);
}

using CalcFn = void (*)(const unsigned char *input, unsigned char *output);

} // namespace pb3s
