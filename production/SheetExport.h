#pragma once
// The files of the sheet-metal part export: the unit's job folder, one DXF
// per part (lines and circles on layer 0, as the cutting programs read
// them), the cutting machine's job file per part (".PPI") and the job list
// ORDERS.MRP. ASCII texts with CR LF line ends.

#include <QFile>
#include <QString>
#include <QStringList>

class COffer;
class CProduzioneDwgBase;
class CQuotaLamiera;

namespace qv::production {

// "<year>-<customer>-Off<year><number, 4 digits>-<unit reference>-<row>"
// made safe for a file name.
QString SheetJobFolderName(COffer &offer);
// The material name of the job files for a material code; empty for a code
// without one.
QString SheetMaterialName(int code);
// The job folder's base: PATH/DWGLAMPATH (default fallback, the unit's
// folder hook, and "DWG/" when that is empty) resolved under the documents
// folder when relative or empty.
QString SheetBaseFolder(const QString &fallback = QString());
// The job file of a part's drawing file: its last three characters "PPI".
QString SheetJobFilePath(const QString &drawingFile);

// Whether a part's detail text names a drawing file (a name ending in
// ".dxf" or ".dwg"); a formula or a condition never does.
bool IsDrawingFileName(const QString &text);

// Writes the job file; false when it cannot be created.
bool WriteSheetJobFile(const QString &path, const QString &material, double thickness, const QString &header);

// The job list of a folder, opened for appending: a new or empty file
// first gets "55aa55aa".
class OrdersFile {
public:
    bool open(const QString &folder);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString folder() const { return m_folder; }
    // "<job>,<material>,<thickness %.1f>,<quantity>,,,,,,,,,1,10,10".
    bool append(const QString &job, const QString &material, double thickness, int quantity);

private:
    QFile m_file;
    QString m_folder;
};

// Prepares the unit's job folder under base (made when missing). When it
// cannot be made the base itself is used and clean is refused. With clean,
// the files of the job folder itself are deleted (never those of the base).
// folder receives the folder parts go to; false when the job folder could
// not be made.
bool PrepareSheetJobFolder(COffer &offer, const QString &base, bool clean, QString *folder);

// One line of the parts' text list: "<name> <width>x<height>: " and, for
// each of the first 20 values that is not 0, "<name> <value> " with the next
// name of the part's value names (testi46[2], separated by ";"). False when
// the part has fewer than 20 values.
bool SheetPartListLine(const CQuotaLamiera &part, QString *line);

// Draws the part of a selection code into a new drawing and writes it as
// a DXF file; false (error set) when there is no part or the file cannot be
// written.
bool WriteSheetPartFile(CProduzioneDwgBase &view, quint32 code, const QString &path, QString *error);

} // namespace qv::production
