#include "cad/CadModel.h"

namespace qv::cad {

void writeDxf(const Drawing &, const QString &path)
{
    throw CadError(CadError::Unsupported, QStringLiteral("Scrittura DXF non disponibile: %1").arg(path));
}

} // namespace qv::cad
