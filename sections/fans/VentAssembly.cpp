// The fan section's place in the unit's 3D model.

#include "sections/fans/VentMandata.h"

bool CVentMandata::GetAssemblyInfo(const QString &partName, infoDwg &record)
{
    // The placement of the part comes from the assembly table; without one
    // the fan is not placed.
    if (!CBaseSectGrid::GetAssemblyInfo(partName, record))
        return false;
    // The fan record of the 3D model (its heights, lengths and outlet) and
    // the model's integrator that would build the fan from it are not part
    // of the program yet: the placement read stands as it is.
    return true;
}
