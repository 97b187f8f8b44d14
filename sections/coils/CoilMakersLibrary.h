#pragma once
// The coil makers' calculation library CLIWraper (HIDRIA, TPS-IMP, FACO,
// HCCOILS), bound by name from the installation folder (never from the
// current folder or a path read out of data) at the first call of one of
// its entry points. The coil pages and the coil check reach it through
// CoilMakers(), whose entries tests may replace to inject answers the
// library never gives; an entry whose library cannot be loaded answers
// kLibraryMissing.

#include "sections/coils/CoilResult.h"

#include <QString>
#include <QVariant>

#include <array>

#include <climits>
#include <functional>

namespace qv {

constexpr int kLibraryMissing = INT_MIN;

// The HCCOILS pair's answer: 150 values (numbers as doubles, texts as owned
// texts), every one unused before the call.
struct HCCOILSPAIRRESULT {
    static constexpr int Size = 150;
    std::array<QVariant, Size> valori;

    void Clear()
    {
        for (QVariant &v : valori)
            v = QVariant();
    }
    bool IsUnused(int slot) const { return slot < 0 || slot >= Size || !valori[size_t(slot)].isValid(); }
    bool IsText(int slot) const { return !IsUnused(slot) && valori[size_t(slot)].typeId() == QMetaType::QString; }
    double GetDouble(int slot) const { return IsUnused(slot) || IsText(slot) ? 0.0 : valori[size_t(slot)].toDouble(); }
    QString GetText(int slot) const { return IsText(slot) ? valori[size_t(slot)].toString() : QString(); }
    void Set(int slot, const QVariant &value)
    {
        if (slot >= 0 && slot < Size)
            valori[size_t(slot)] = value;
    }
};

struct CoilMakerEntries {
    // HidriaCoils, FACOCoils, HCCoils: input record, output record (first
    // marked unused here); the library's answer.
    std::function<int(const double *input, COILMULTIRESULT &output)> hidria, faco, hccoils;
    // TPSCalculateSC (input, text, kind) and TPSGetResultSC (output, number from 1).
    std::function<int(const double *input, const QString &text, int kind)> tpsCalculate;
    std::function<int(COILMULTIRESULT &output, int number)> tpsGetResult;
    // TPSCalculateTW (common, heating, cooling records, text, kind), TPSGetResultTW
    // (common, heating, cooling output, number from 1) and the coil codes of
    // the pair last fetched (TPSGetCodeHeating, TPSGetCodeCooling).
    std::function<int(const double *common, const double *heating, const double *cooling, const QString &text,
                      int kind)>
        tpsCalculateTW;
    std::function<int(COILMULTIRESULT &common, COILMULTIRESULT &heating, COILMULTIRESULT &cooling, int number)>
        tpsGetResultTW;
    std::function<QString()> tpsCodeHeating, tpsCodeCooling;
    // HCCOILSGetCodeSupply, HCCOILSGetCodeExhaust, HCCOILSGetSuctionConnection.
    std::function<QString()> hcCodeSupply, hcCodeExhaust, hcSuctionConnection;
    // HCCoilsPair: the run-around pair's input record and its 150-value answer.
    std::function<int(const double *input, HCCOILSPAIRRESULT &output)> hccoilsPair;
};

// The entries of this installation (the library's), or what a test put there.
CoilMakerEntries &CoilMakers();
// Every entry back to the library's.
void ResetCoilMakers();

// The library file: the installation folder and the library's base name.
QString CoilMakersLibraryPath();
// Why the library could not be loaded last time (empty when it was).
QString CoilMakersLibraryError();

// The wrappers that keep the HCCOILS calls in one place: the library's
// answer passed on, its texts as owned texts.
int CallHCCoils(const double *input, COILMULTIRESULT &output);
int CallHCCoils(const double *input, HCCOILSPAIRRESULT &output);
QString GetHCCoilsCodeSupply();
QString GetHCCoilsCodeExhaust();
QString GetHCCoilsSuctionConnection();

} // namespace qv
