#pragma once
// Whether a picture request would find a file, without loading it.

#include <QString>

namespace qv {

// A load of the request (a path, as CEMF::Load takes it) would find a file:
// the series variant or the name itself, in the extra-drawings folder or
// where it was asked for.
bool PictureFileFound(const QString &request);

} // namespace qv
