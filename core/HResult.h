#pragma once
// Result codes of the program's COM-style interfaces (database error display,
// memo streams): 32-bit values with the usual meaning of the top bit.

#include <QtGlobal>

#ifndef QV_HRESULT_DEFINED
#define QV_HRESULT_DEFINED
using HRESULT = qint32;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
inline constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
inline constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009u);
inline constexpr HRESULT DB_E_ERRORSINCOMMAND = HRESULT(0x80040E14u);
inline constexpr HRESULT DB_E_NOTABLE = HRESULT(0x80040E37u);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }
#endif
