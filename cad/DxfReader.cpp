#include "cad/CadModel.h"

namespace qv::cad {

void readDxf(Drawing &, const QString &path)
{
    throw CadError(CadError::FileError, QStringLiteral("Lettura DXF non disponibile: %1").arg(path));
}

} // namespace qv::cad
