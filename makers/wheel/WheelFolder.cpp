#include "WheelFolder.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace wheel {

std::string FolderOf(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    std::string path = realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string CataloguePath(const void *address)
{
    const std::string folder = FolderOf(address);
    return folder.empty() ? std::string() : folder + "/SIRELIB/ROTORS.DAT";
}

} // namespace wheel
