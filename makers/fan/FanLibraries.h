#pragma once
// The entry points of the fan makers' selection libraries, as the program
// binds them by name from its installation folder. Records are laid out byte
// for byte as the makers' libraries hand them over (little-endian); 8-bit
// texts are Latin-1.

#ifdef __cplusplus
extern "C" {
#endif

// ---- NICOTRA (libnicotra) ------------------------------------------------
// Selection: 13 doubles of request (temperature C at [3], altitude m at [4],
// airflow m3/h at [5], static pressure Pa at [6], motor margin factor at
// [12]) and a series name; up to 31 result records of 228 bytes are written
// into `results` (a record is filled when its int32 at byte 32 is above 0).
#define QVFAN_NICOTRA_RECORD 228
#define QVFAN_NICOTRA_RECORDS 31
typedef int (*QvNicotraSelectFn)(int *status1, int *status2, const double *request, const char *series, int *status5,
                                 int *status6, double *extra, unsigned char *results);
#define QVFAN_NICOTRA_SELECT "NicotraSelect"

// Curve buffers of a model chosen by the last selection: 1096 bytes, a count
// n (double at byte 8) and from byte 16 up to 15 records of 9 doubles (label,
// c0..c5 of y = sum c_k x^k with x the airflow in m3/h, x minimum, x maximum).
#define QVFAN_CURVE_BUFFER 1096
#define QVFAN_CURVE_RECORDS 15
typedef int (*QvNicotraCurvesFn)(const char *model, int *status1, int *status2, unsigned char *buffer);
#define QVFAN_NICOTRA_SPEED_CURVES "NicotraSpeedCurves"           // total pressure at fixed speeds
#define QVFAN_NICOTRA_POWER_CURVES "NicotraPowerCurves"           // constant shaft power
#define QVFAN_NICOTRA_EFFICIENCY_CURVES "NicotraEfficiencyCurves" // constant efficiency
#define QVFAN_NICOTRA_STATIC_CURVES "NicotraStaticCurves"         // static pressure at fixed speeds

// ---- ZIEHL ABEGG (libziehlabegg) --------------------------------------------
// One entry point: a zero-terminated UTF-16 request text (a JSON object with
// "cmd" : "search" or "select") in, a zero-terminated UTF-16 answer text out.
// The answer belongs to the library and stays valid until the calling
// thread's next request; the caller copies it at once and never frees it.
typedef const unsigned short *(*QvZiehlCommandFn)(const unsigned short *request);
#define QVFAN_ZIEHL_COMMAND "ZiehlFanSelect"

#ifdef __cplusplus
}
#endif
