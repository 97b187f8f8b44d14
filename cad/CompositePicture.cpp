#include "cad/CompositePicture.h"

namespace qv::cad {

CompositePicture compositePicture(const Graphic &, const Drawing &)
{
    return {};
}

} // namespace qv::cad
