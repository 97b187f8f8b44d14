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

// A file of a folder looked up in the folder's listing, kept while the
// folder's modification time stays the one it had when it was listed (adding,
// removing or renaming a file changes it). A listing taken less than two
// seconds after the folder last changed is not kept: a file system whose
// times are coarse could give the next change the same time.
enum class ListedFile {
    Absent,  // the folder's listing has no such name (or there is no such folder)
    Present, // the listing names it
    Unknown, // no kept listing answers (the folder changed a moment ago or cannot be read, or the name is hidden)
};
// The folder's path of the file named (exactly, or with foldCase the first
// name of the listing whose lower case is the name's), empty when the
// listing has none; a folder that changed a moment ago is listed anew.
QString fileInListing(const QString &folder, const QString &fileName, bool foldCase);
// Whether a kept listing of the folder names the file exactly; Unknown
// rather than listing a folder that changed a moment ago.
ListedFile listedFile(const QString &folder, const QString &fileName);

} // namespace qv
