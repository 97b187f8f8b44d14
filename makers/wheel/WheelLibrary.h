#pragma once
// The entry points of the rotary-wheel libraries, as the program binds them by
// name.
//
// libsirelib.so, the selection library of the wheel makers HEATEX (family 1),
// KLINGENBURG (families 5 and 14) and HOVAL (family 18): SelectRec rates the
// wheels of the catalogue that meet the design of a 100-number input vector
// and answers how many it found (below 1: none); GetRecResults fills a
// 100-number result vector with solution n (1-based); RecModelInfo answers
// the model designation of solution n.
//
// librecuperator.so, the wheel calculation of the maker RECUPERATOR: an
// object whose properties are put and read by their numbers, and whose
// method 0x60030179 (Calculate) rates the wheels and answers a status: the
// number of solutions (1 to 3), 100 to 110 when no wheel fits, negative for
// inputs it cannot take.

#ifdef __cplusplus
extern "C" {
#endif

#define SIRELIB_SLOTS 100
#define RECUPERATOR_CALCULATE 0x60030179

typedef int (*SelectRecFn)(const double *input);
typedef int (*GetRecResultsFn)(int n, double *result);
typedef const char *(*RecModelInfoFn)(int n);
// The reason of the last refusal (empty when none), for the program's log.
typedef const char *(*SireLastErrorFn)(void);

typedef void *(*RecuperatorCreateFn)(void);
typedef void (*RecuperatorReleaseFn)(void *server);
// 0 when the property exists, -1 when it does not.
typedef int (*RecuperatorPutFn)(void *server, int property, double value);
typedef double (*RecuperatorGetFn)(void *server, int property);
// Copies a text property (UTF-8, always terminated); its length, -1 when it does not exist.
typedef int (*RecuperatorGetTextFn)(void *server, int property, char *buffer, int size);
// Runs a method; its status.
typedef int (*RecuperatorInvokeFn)(void *server, int method);

#ifdef __cplusplus
}
#endif
