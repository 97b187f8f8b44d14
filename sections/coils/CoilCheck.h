#pragma once
// The check calculation of a chosen coil: the coil (geometry, rows and
// circuits as they are) recalculated once by its maker's library at the
// check conditions of the section (inlet air, liquid inlet temperature, a
// liquid quantity), the answer stored in the section's check members only,
// then compared with the check's target and, when the coil does more than
// asked, stated at the target. The maker's input record is built here from
// the check members and the chosen coil; each maker's library is an entry
// of CoilCheckLibraries, so that a maker's library, once it is part of the
// installation, is reached through the same dispatch.

#include "sections/coils/CoilResult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class CBatteriaSect;
class COffer;

namespace qv {

// The makers' entry points the check calls. An entry left empty is a
// library this installation does not have: the check of that maker fails
// without a result and says which entry is missing.
struct CoilCheckLibraries {
    // PB3STC ordinal 2: the input block (200 bytes), the output block (380
    // bytes: a text, then floats at fixed byte offsets).
    std::function<void(const QByteArray &input, QByteArray &output)> treS;
    // HidriaCoils, FACOCoils, CalcKFLCoil, CallHCCoils: the input record and
    // the output record (every element unused before the call); the result.
    std::function<int(const double *input, COILMULTIRESULT &output)> hidria, faco, kfl, hccoils;
    // TPSCalculateSC (input, text, kind: 1 water coil, 2 evaporator), then
    // TPSGetResultSC (output, 1).
    std::function<int(const double *input, const QString &text, int kind)> tpsCalculate;
    std::function<int(COILMULTIRESULT &output, int index)> tpsGetResult;
    // The DBM coil library, CalcdllPROK ordinal 1; and its refrigerant entry,
    // which rates a direct-expansion coil as the condenser it is in the
    // check (heat-pump operation).
    std::function<int(const double *input, COILMULTIRESULT &output)> dbm, dbmRefrigerant;
};

// The libraries of this installation: DBM's from the coil library, HIDRIA,
// TPS-IMP, FACO and HCCOILS from the coil makers' library (CoilMakers()), 3S
// from its own library, KFL through the exchange with its program. Tests put
// fakes in their place.
CoilCheckLibraries &CheckLibraries();
// Every entry back to the installation's.
void ResetCheckLibraries();

// What the check tells the page that runs it.
class CoilCheckPage {
public:
    virtual ~CoilCheckPage() = default;
    // The page's controls from the section's check members.
    virtual void LoadControls() = 0;
    // The check's warning line (control 1499); empty clears it.
    virtual void ShowWarning(const QString &text) = 0;
    // The liquid velocity the page shows.
    virtual void SetLiquidVelocity(double velocity) = 0;
};

// The maker input records of the check, from the section's check members
// and the chosen coil (the section is changed where a record says so:
// NBatt, TELAIO, a glycol percentage). The unit may be null.
using CheckRecord = std::array<double, 100>;
QByteArray CheckInput3S(const CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputHidria(CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputTps(CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputFaco(CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputKfl(CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputHcCoils(CBatteriaSect &s, const COffer *u);
CheckRecord CheckInputDbmLibrary(const CBatteriaSect &s, const COffer *u);
// The liquid outlet temperature a DBM record carries: the one the user
// gave the check (PortataVerData 0), else the one the check tries for the
// liquid flow given (TLOUTVER).
double CheckLiquidOutlet(const CBatteriaSect &s);
CheckRecord CheckInputDbmTable(CBatteriaSect &s, const COffer *u);
// A direct-expansion coil's record for the refrigerant entry: the coil as
// it is (rows, circuits, geometry) condensing its refrigerant at TLINVER.
CheckRecord CheckInputDbmCondenser(const CBatteriaSect &s, const COffer *u);

// The fin-pitch codes of the KFL exchange and of FACO; -1 for a pitch
// outside their tables.
int KflPitchCode(double pitch);
int FacoPitchCode(double pitch);

// Why the coil library gave no result, from its error code (the code
// itself for one it does not name), in the interface language.
QString CoilErrorReason(int code);

// Byte offsets of the 3S blocks: a float or an int at an offset.
float Float3S(const QByteArray &block, int offset);
qint32 Int3S(const QByteArray &block, int offset);
void SetFloat3S(QByteArray &block, int offset, float value);
void SetInt3S(QByteArray &block, int offset, qint32 value);

// The check: start test, dispatch by COSTRUTTORE, the maker's answer
// accepted or refused, the store table, the target step. maximumMode: the
// check at the coil's largest capacity (option RESAMASSIMA 1, or 2 with
// the page's box ticked).
void RunCoilCheck(CBatteriaSect &s, COffer *u, CoilCheckPage &page, bool maximumMode);

} // namespace qv
