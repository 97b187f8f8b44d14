#pragma once
// The coil makers' calculation library (HIDRIA, TPS-IMP, FACO, HCCOILS), as
// the program binds it by name. Records: an input of 100 doubles and an
// output of 100 slots (the coil result record of the coil library) that the
// caller first marks unused; numbers come back as doubles, texts as UTF-8.
// Texts the library hands out are copied into a buffer the caller owns
// (UTF-16), so no memory crosses the library boundary.

#include "../coil/CoilLibrary.h"

#ifdef __cplusplus
extern "C" {
#endif

// HIDRIA: 0 or more with element 0 set on success, a negative code otherwise.
typedef int (*QvHidriaCoilsFn)(const double *input, struct QvCoilOutput *output);
// TPS-IMP: the number of candidate coils (1-999) or an error (0 or below, or
// 1000 and above: code times 1000); the text argument is not read. Kind: 4
// cooling water, 1 heating water, 5 direct expansion, 2 refrigerant
// condensing, 3 steam.
typedef int (*QvTpsCalculateFn)(const double *input, const char16_t *text, int kind);
// TPS-IMP: candidate number (from 1) of the last calculation into output; 0 on success.
typedef int (*QvTpsGetResultFn)(struct QvCoilOutput *output, int number);
// FACO: 0-999 on success unless element 68 carries a message.
typedef int (*QvFacoCoilsFn)(const double *input, struct QvCoilOutput *output);
// HCCOILS: 1 or -99 on success; a refusal names the input (text 1) and its
// limits (2, 3).
typedef int (*QvHcCoilsFn)(const double *input, struct QvCoilOutput *output);
// HCCOILS texts of the last calculation (supply coil code, exhaust coil
// code, suction connection): copied into buffer (at most capacity units, no
// terminator needed); the result is the text's length.
typedef int (*QvHcTextFn)(char16_t *buffer, int capacity);

// TPS-IMP run-around pair: the common, heating-coil and cooling-coil input
// records, a text not read and the kind 6; the number of pairs proposed (1-999)
// or an error as for a single coil.
typedef int (*QvTpsCalculateTwFn)(const double *common, const double *heating, const double *cooling,
                                  const char16_t *text, int kind);
// TPS-IMP run-around pair: pair number (from 1) into the three records; 0 on success.
typedef int (*QvTpsGetResultTwFn)(struct QvCoilOutput *common, struct QvCoilOutput *heating,
                                  struct QvCoilOutput *cooling, int number);
// The heating and cooling coil codes of the pair last fetched (as QvHcTextFn).

// HCCOILS run-around pair (input element 0 = 5): both coils of the loop in
// one input record of 100 doubles, the answer in a record of 150 slots that
// the caller first marks unused (slots 0-59 the supply coil and the pair,
// 60-99 the exhaust coil); 1 on success, 0 with a refusal as HCCoils. The
// coil codes: HCCOILSGetCodeSupply and HCCOILSGetCodeExhaust.
#define QVCLI_PAIR_SLOTS 150
struct QvCoilPairOutput {
    struct QvCoilSlot slot[QVCLI_PAIR_SLOTS];
};
typedef int (*QvHcCoilsPairFn)(const double *input, struct QvCoilPairOutput *output);

#ifdef __cplusplus
}
#endif
