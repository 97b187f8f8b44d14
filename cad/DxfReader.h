#pragma once
// Helpers of the DXF reader that other code of the drawings uses as well:
// the log category of the CAD files, and the text decoding of DXF strings.

#include <QLoggingCategory>
#include <QString>

namespace qv::cad {

// "qv.cad": entity kinds a read file held and the reader skipped, blocks
// nested in a copied block, layers that could not be kept.
Q_DECLARE_LOGGING_CATEGORY(lcCad)

// Decodes the "\U+XXXX" escapes of a DXF string (any version writes them).
QString decodeUnicodeEscapes(const QString &text);
// The plain text of an MTEXT: paragraph breaks become line ends, the
// formatting codes (fonts, heights, colours, stacking, grouping) go.
QString plainMText(const QString &text);
// The text of a Windows-1252 byte string (the code page of DXF files
// before R2007).
QString fromWindows1252(const QByteArray &bytes);

} // namespace qv::cad

// --- block files -----------------------------------------------------------------
// The block files of the drawings folder: libraries of named blocks and
// drawings made into blocks, read once and kept open by the application.

#include "cad/CadModel.h"

#include <functional>

namespace qv::cad {

// The ".dxf" name of a block file that data names ".dwg" or ".tcw".
QString dxfFileName(const QString &name);
// The path of a block file of the drawings folder: its replacement in the
// sub-folder EXTRADWG/ when there is one, else the file of the folder (the
// path is given also when the file is not there); names are matched ignoring
// case. Empty for a name that would leave the folder.
QString blockFilePath(const QString &folder, const QString &fileName, bool replacementFolder = true);

// Sets the drawing's "TileMode" to 1 (model space), keeping the value's type
// when it has one.
void setModelSpace(Drawing &drawing);

// Copies the block of that name of the source drawing (an open block file)
// into a new block definition of the target, graphic by graphic: duplicates,
// so the source keeps its graphics and the indexes of its block stay put.
// Elliptical arcs whose start or finish parameter is below 0.001 in size
// start or finish at exactly 0. A block inserted in the block is named in
// the log (file and block) and its definition is copied as well, so that
// the drawing stays complete. A graphic that cannot be copied is reported
// through `message` ("Errore in inserimento blocco ...") and left out.
// None when the source has no such block.
BlockPtr copyBlockDefinition(Drawing &target, Drawing &source, const QString &name, const QString &sourcePath,
                             const std::function<void(const QString &)> &message);
// Copies into the target the definitions of the blocks that the graphic
// inserts, when the target lacks them.
void copyInsertedBlocks(Drawing &target, Drawing &source, const Graphic &graphic, const QString &sourcePath);
// Puts a graphic copied from the source onto its layer in the target; a
// layer the target lacks is added with the source layer's colour, line type
// and state.
void placeOnLayer(Drawing &target, const Drawing &source, Graphic &graphic, const QString &layer);

} // namespace qv::cad
