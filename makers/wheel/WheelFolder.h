#pragma once
// The folder a library was loaded from (links resolved), where its data
// folder SIRELIB with the wheel catalogue ROTORS.DAT lies.

#include <string>

namespace wheel {

// The folder of the shared object that holds the address; empty when unknown.
std::string FolderOf(const void *address);
// The catalogue file beside that folder.
std::string CataloguePath(const void *address);

} // namespace wheel
