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

// ---- EBMPAPST (libebmpapst) ------------------------------------------------
// Three operations of one form: an 8-bit request text, and the address of a
// pointer to the caller's reply buffer of QVFAN_EBM_REPLY bytes (2000
// characters and the closing zero), into which the operation writes its reply.
// Numbers in requests and replies may carry decimal commas.
#define QVFAN_EBM_REPLY 2001
typedef int (*QvEbmOperationFn)(const char *request, char **reply);
// "q m3/h;p Pa;tolerance %;density;10000;10000" -> fans found (below 1: none);
// six ";"-separated tokens per fan, its code first, its type designation
// without hyphens second.
#define QVFAN_EBM_SEARCH "EbmFanSearch"
// "code;;;density;;23;p Pa;q m3/s;;" -> 0 and 27 values on success.
#define QVFAN_EBM_FAN_DATA "EbmFanData"
// "code" -> 0 or more and 5 values: supply range, motor W, rated current A,
// highest speed rpm, type designation.
#define QVFAN_EBM_MOTOR_DATA "EbmMotorData"

// ---- PUNKER (libpunker) -----------------------------------------------------
// The catalogue's operations by name; texts are zero-terminated UTF-16 in
// buffers of QVFAN_PUNKER_TEXT characters.
#define QVFAN_PUNKER_TEXT 256
// Opens the catalogue of a folder (".\\" or "./": the library's own); 0 when available.
typedef int (*QvPunkerOpenFn)(const unsigned short *folder);
#define QVFAN_PUNKER_OPEN "PunkerOpenCatalogue"
// Search: airflow m3/h, static pressure Pa, 0, 0, highest speed rpm, density
// kg/m3, 0, 2000, 0, 2000, 0; eight integers (0, 0, 10, 0, 0, 1, 1, 0); a
// tolerance; the count found (also returned).
typedef int (*QvPunkerSearchFn)(double flow, double pressure, double, double, double maxSpeed, double density, double,
                                double, double, double, double, int, int, int, int, int, int, int, int, double tolerance,
                                int *count);
#define QVFAN_PUNKER_SEARCH "PunkerSearch"
// Fan data of search result i: name (text 1, written twice), size text
// (text 3), family (text 4), scratch texts; then total pressure Pa, L_W dB,
// L_WA dB(A), speed rpm, shaft power W, largest motor W, static and total
// efficiency %, and L_WA at outlet and inlet; 0 on success.
typedef int (*QvPunkerFanDataFn)(int index, unsigned short *text1, unsigned short *scratch, unsigned short *text3,
                                 unsigned short *scratch2, unsigned short *scratch3, unsigned short *scratch4,
                                 unsigned short *scratch5, unsigned short *text1again, unsigned short *text4,
                                 double *unused1, double *unused2, double *pTotal, double *soundFurther,
                                 double *soundLevel, double *speed, double *absorbedW, double *motorW,
                                 double *efficiencyStatic, double *efficiencyTotal, double *band0, double *band1,
                                 int *unused3);
#define QVFAN_PUNKER_FAN_DATA "PunkerFanData"
// Octave bands (63 Hz .. 8 kHz, dB) of search result i into QVFAN_PUNKER_BANDS doubles.
#define QVFAN_PUNKER_BANDS 8
typedef int (*QvPunkerOctavesFn)(int index, int which, int *status, unsigned short *text, double *bands);
#define QVFAN_PUNKER_OCTAVES "PunkerOctaves"

#ifdef __cplusplus
}
#endif
