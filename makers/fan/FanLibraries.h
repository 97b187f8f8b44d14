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
// "get_chart" with "chart_format" : "svg" draws the article's chart at the
// duty point into "chart_folder" (an existing absolute path) and answers
// its path as "CHART_FILE".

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
// Graph: "code (9 characters);0;0;density;altitude m;temperature C;p Pa;
// q m3/s;;;psff;;;;;;;;folder;height;width;" -> 0 when the chart of the fan at
// that duty was drawn as an SVG file into the folder (an existing absolute
// path); the reply's 30th ";"-separated field is the file's path.
#define QVFAN_EBM_GRAPH "EbmFanGraph"
#define QVFAN_EBM_GRAPH_FILE_FIELD 29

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
// The total-pressure curve of search result i at its working speed: up to
// QVFAN_PUNKER_CURVE_POINTS points (airflow m3/h, Pa) into x and y, in rising
// airflow, and their count into *count (0 before); `kind` 2 asks for total
// pressure, the only curve there is. 0 on success.
#define QVFAN_PUNKER_CURVE_POINTS 1000
typedef int (*QvPunkerCurveFn)(int index, int kind, int *count, double *x, double *y);
#define QVFAN_PUNKER_CURVE "PunkerCurve"


// ---- COMEFRI (libaeobb32) ---------------------------------------------------
// The operations of the maker's calculation library by name. Records are
// packed and little-endian; the candidate record is the fan page's 1240-byte
// layout (model code at 0, description at 32, size text at 48, second
// description at 58, variant at 84, int32 maximum and working speed at 96 and
// 100, regulation year at 104, wheel size at 112, doubles from 136 on).
#define QVFAN_COMEFRI_RECORD 1240
#define QVFAN_COMEFRI_REQUEST 84
#define QVFAN_COMEFRI_MOTOR_ENTRY 116
#define QVFAN_COMEFRI_MOTORS 200
#define QVFAN_COMEFRI_MOTOR_BLOCK (4 + QVFAN_COMEFRI_MOTORS * QVFAN_COMEFRI_MOTOR_ENTRY)
#define QVFAN_COMEFRI_CHECK_BLOCK 120
// Opens the data folder (".\\database" or "./database": the library's own); 0 on success.
typedef int (*QvComefriOpenFn)(const char *folder);
#define QVFAN_COMEFRI_OPEN "ComefriOpenDatabase"
// Starts the calculation on the opened data; negative on failure.
typedef int (*QvComefriStartFn)(void);
#define QVFAN_COMEFRI_START "ComefriStartCalculation"
// Selection: the 84-byte request (doubles: flow m3/h, static pressure Pa,
// density kg/m3, pressure ratio; int32 at 36: outlet flag; series key of
// five characters at 79); the number of candidates, negative on error.
typedef int (*QvComefriSelectFn)(const unsigned char *request);
#define QVFAN_COMEFRI_SELECT "ComefriSelect"
// Candidate i of the last selection into a 1240-byte record; 0 on success.
typedef int (*QvComefriRecordFn)(unsigned char *record, int index);
#define QVFAN_COMEFRI_RECORD_OF "ComefriRecord"
// The motors a model takes: a 32-bit count, then entries of 116 bytes (a
// text of 31 bytes, the motor code of 17, the power as a float in kW, the
// pole text of 64); returns the count, negative for an unknown model.
typedef int (*QvComefriMotorsFn)(const char *model, unsigned char *block);
#define QVFAN_COMEFRI_MOTORS_OF "ComefriMotors"
// The 2015 efficiency check of a fan with its motor: the fan record, a
// scratch record, motor efficiency %, drive efficiency, a third efficiency %,
// the motor efficiency % again, the drive kind (2 direct, 1 belt), the speed,
// two zeros, the motor kW, the overall efficiency out (%), three result
// blocks of 120 bytes and fifteen int32; the verdict (1 accepted) is the
// int32 at bytes 68 and 72 of the second block.
typedef int (*QvComefriCheckFn)(const unsigned char *fan, unsigned char *scratch, double motorEff, double driveEff,
                                double eff3, double motorEff2, int drive, int speed, int, int, double motorKw,
                                double *overall, unsigned char *block1, unsigned char *block2, unsigned char *block3,
                                int *values);
#define QVFAN_COMEFRI_CHECK "ComefriCheck"
// The curve families of a fan record (code at 0, working speed at 100,
// total efficiency % at 136, shaft kW at 188, total pressure Pa at 228; the
// air density follows from them): the fan record, two int32 the first call
// sets and later calls take back unchanged, and the result block: a status
// double (0 success) and QVFAN_COMEFRI_GRAPH_RECORDS records of 9 doubles
// (label, c0..c5 of y = c0 + c1 Q + ... in Pa over Q in m3/h, Q minimum,
// Q maximum), unused records all 0. 0 on success, negative on failure.
#define QVFAN_COMEFRI_GRAPH_RECORDS 32
#define QVFAN_COMEFRI_GRAPH_BLOCK (1 + 9 * QVFAN_COMEFRI_GRAPH_RECORDS)
typedef int (*QvComefriGraphFn)(const unsigned char *fan, int *a, int *b, double *block);
// Total pressure at 15 speeds up to the highest (the working speed one of them).
#define QVFAN_COMEFRI_GRAPH_PRESSURE "ComefriGraphPressure"
// Lines of equal total efficiency (label %).
#define QVFAN_COMEFRI_GRAPH_EFFICIENCY "ComefriGraphEfficiency"
// Lines of equal shaft power (label kW), rising.
#define QVFAN_COMEFRI_GRAPH_POWER "ComefriGraphPower"
// Sound lines; the three int32 first (the first 1 for an AFE fan).
typedef int (*QvComefriSoundGraphFn)(const unsigned char *fan, int *afe, int *, int *, int *a, int *b, double *block);
#define QVFAN_COMEFRI_GRAPH_SOUND "ComefriGraphSound"
// Base price of a model: model code, price list ("PRBASE"), currency ("EUR");
// the price into *price. 0 on success, else an error code (no price).
typedef int (*QvComefriPriceFn)(const char *model, const char *list, const char *currency, double *price);
#define QVFAN_COMEFRI_PRICE "ComefriPrice"
// Dimensions of a model: model code, product ("PR2005"), execution ("LG" plug
// fan, "RD0" housed), unit ("mm"), and the block: an int32 count at 0, then
// from byte 8 entries of 16 bytes, an 8-byte Latin-1 letter text ("a", "b",
// "\xf8d", ...) and a double. 0 on success, else an error code.
#define QVFAN_COMEFRI_DIMENSIONS 24
#define QVFAN_COMEFRI_DIMENSION_ENTRY 16
#define QVFAN_COMEFRI_DIMENSION_BLOCK (8 + QVFAN_COMEFRI_DIMENSIONS * QVFAN_COMEFRI_DIMENSION_ENTRY)
typedef int (*QvComefriDimensionsFn)(const char *model, const char *product, const char *execution, const char *unit,
                                     unsigned char *block);
#define QVFAN_COMEFRI_DIMENSIONS_OF "ComefriDimensions"

// ---- GEBHARDT (libproselecta2_ws) --------------------------------------------
// The bridge to the selection service (program ProSelecta2_webservice, in its
// own folder). Blackbox takes a result buffer, its length and 32 8-bit
// texts (drive, series, variant, identification, ..., airflow, pressure,
// installation letter, density, size page, margin, width, height, ...) and
// returns the length of the result text; GetWebserviceLastResult copies that
// text into a buffer of the given length.
#define QVFAN_GEBHARDT_TEXTS 32
typedef int (*QvGebhardtRunningFn)(void);
#define QVFAN_GEBHARDT_RUNNING "IsWebserviceRunning"
// Start-up call: the service program's full path and the service name
// (UTF-16) and a flag; the bridge leaves the starting to the fan page.
typedef int (*QvGebhardtStartFn)(const unsigned short *program, const unsigned short *service, int flag);
#define QVFAN_GEBHARDT_START "StartWebservice"
typedef void (*QvGebhardtPolynomialsFn)(int on);
#define QVFAN_GEBHARDT_POLYNOMIALS "SetWebserviceCalculatePolynomials"
typedef int (*QvGebhardtBlackboxFn)(char *result, int length, ...);
#define QVFAN_GEBHARDT_BLACKBOX "Blackbox"
typedef int (*QvGebhardtLastResultFn)(char *buffer, int length);
#define QVFAN_GEBHARDT_LAST_RESULT "GetWebserviceLastResult"
// The curves of the fan asked last with polynomials on: a buffer of single-
// precision values the caller zeroes, and the integer 1. The records hold
// label, c0..c6 of p = c0 + c1 Q + ... + c6 Q^6 (static pressure, Pa, over
// the airflow, m3/h), Q minimum and Q maximum: 15 records of speed (rpm),
// static efficiency (%), shaft power (kW) and sound power (dB); two limit
// records. The number of values written.
#define QVFAN_GEBHARDT_GRAPH_RECORDS 15
#define QVFAN_GEBHARDT_GRAPH_VALUES 150
#define QVFAN_GEBHARDT_LIMIT_VALUES 20
typedef int (*QvGebhardtGraphFn)(float *buffer, int one);
#define QVFAN_GEBHARDT_GRAPH_RPM "GetWebserviceGraphRpm"
#define QVFAN_GEBHARDT_GRAPH_ETA "GetWebserviceGraphEta"
#define QVFAN_GEBHARDT_GRAPH_POWER "GetWebserviceGraphPower"
#define QVFAN_GEBHARDT_GRAPH_SOUND "GetWebserviceGraphSound"
#define QVFAN_GEBHARDT_GRAPH_LIMITS "GetWebserviceGraphLimits"

#ifdef __cplusplus
}
#endif
