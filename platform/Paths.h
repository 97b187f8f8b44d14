#pragma once
// The installation (data root) and documents folders, and the folder settings
// anchored to them. No path of the program depends on the current folder.

#include <QString>

namespace qv {

// The installation folder: QUARVELO_DATA_ROOT when set, else the one chosen
// with setDataRoot, else the one found beside the program (programDataRoot).
// Ends without "/".
QString dataRoot();
void setDataRoot(const QString &folder);

// The installation that belongs to a program in programFolder: an installed
// program's "<prefix>/share/quarvelo" (programFolder being "<prefix>/bin"),
// else the build's "data" beside the program. A folder counts when it holds
// the main configuration; with neither, the build's folder (the start-up then
// says that its configuration is missing there).
QString programDataRoot(const QString &programFolder);

// A folder value as the settings store it (".\\archivi\\", "C:\\x\\", "rpt/",
// "~/Documents/Quarvelo/") made absolute: backslashes become "/", "~/" stands
// for the user's home folder, other relative values are anchored to the data
// root; the result ends with "/".
QString resolveFolder(const QString &value);

// The value a folder setting stores for an absolute folder: relative to the
// data root ("./DOC/") when it lies inside the installation, "~/..." when it
// lies inside the user's home, else the folder itself; so a profile copied to
// another installation or user finds its folders there.
QString storedFolder(const QString &folder);

// The folder of a `Path` setting with its default, resolved as above.
QString folderSetting(const QString &key, const QString &def);

// The user's documents folder of the program ("<Documents>/Quarvelo/"),
// QUARVELO_DOCUMENTS when set.
QString documentsFolder();

// True for a plain file name: not empty, no separator, not "." or "..", no NUL.
bool isPlainFileName(const QString &name);
// folder + name when name is a plain file name, else the empty text.
QString fileInFolder(const QString &folder, const QString &name);

} // namespace qv
