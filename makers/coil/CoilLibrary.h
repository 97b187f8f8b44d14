#pragma once
// The coil calculation library's entry points, as the program binds them by
// name. Records: an input of 100 doubles (unused positions 0) and an output
// of 100 slots that the caller first marks unused; numbers come back as
// doubles, texts as UTF-8 strings.

#ifdef __cplusplus
extern "C" {
#endif

#define QVCOIL_SLOTS 100
#define QVCOIL_TEXT 64

enum QvCoilSlotKind { QvCoilUnused = 0, QvCoilNumber = 1, QvCoilText = 2 };

struct QvCoilSlot {
    int kind;
    double number;
    char text[QVCOIL_TEXT];
};

struct QvCoilOutput {
    struct QvCoilSlot slot[QVCOIL_SLOTS];
};

// Initialises the library once; 1 on success.
typedef int (*QvInitCoilFn)(void);
// Calculates one coil from the input record; non-zero on success. The third
// argument receives the number of calculations run (scratch).
typedef int (*QvCalcCoilFn)(const double *input, struct QvCoilOutput *output, int *scratch);

#ifdef __cplusplus
}
#endif
