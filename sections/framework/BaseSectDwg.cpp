// The section's symbols in the production drawing: blocks made of whole
// drawing files or taken from block libraries of the drawings folder, and
// their placement.

#include "sections/framework/BaseSect.h"

#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "core/Language.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

using namespace qv::cad;

namespace {

QString drawingsFolder()
{
    return qv::folderSetting(QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\"));
}

// The open drawing of that path, or the file opened (and kept open).
DrawingPtr openSource(Drawing &target, const QString &path)
{
    if (!target.application())
        throw CadError::invalidPointer(QStringLiteral("disegni del motore CAD"));
    Drawings &drawings = target.application()->drawings();
    DrawingPtr d = drawings.Item(path);
    if (!d)
        d = drawings.Open(path);
    setModelSpace(*d);
    return d;
}

} // namespace

std::array<double, 4> CBaseSect::InsertDwgBlock(Drawing *drawing, const QString &name, double x, double y, double,
                                                double, bool place, bool mirrorX, bool withoutFeet, int mode,
                                                double scaleX, double signY, bool mirrorPosition,
                                                const QString &libraryFile, bool alignRight)
{
    const QString folder = drawingsFolder();
    // A drawing file made into a block is named after the file.
    const QString blockName = libraryFile.isEmpty() ? dxfFileName(name) : name;
    BlockPtr block;
    if (libraryFile.isEmpty())
        block = ImportDwgBlock(drawing, blockFilePath(folder, name), blockName, withoutFeet);
    else
        block = CopyLibraryBlock(blockFilePath(folder, libraryFile), name, drawing);
    if (!block)
        return {0.0, 0.0, 0.0, 0.0};
    const Box def = block->graphics().BoundingBox();
    // Not placed: the block's extent at the scale it would be placed at.
    if (!place)
        return {def.minX, def.minX + def.width() * std::fabs(scaleX), def.minY, def.maxY};
    if (!drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno di produzione"));

    const double xi = mirrorPosition ? -x - def.width() : x;
    GraphicPtr g = drawing->graphics().AddBlockInsert(block->Name(), xi, y, 0.0, mirrorX ? -1.0 : 1.0,
                                                      signY < 0 ? -1.0 : 1.0, 0.0);
    if (scaleX != 1.0)
        g->Scale(scaleX, 1.0, 0.0);
    const Box inserted = g->BoundingBox();
    g->Move(xi - inserted.minX, y - inserted.minY, 0.0);
    if (alignRight)
        g->Move(-inserted.width(), 0.0, 0.0);
    // The top edge of the placed block: a block based elsewhere than at its
    // low corner (a drawing file's block is based at its centre) is inserted
    // off the point, and its top read before the move would be off by as
    // much, in the answer and in the vertical correction.
    const double top = inserted.maxY + (y - inserted.minY);
    double d = 0.0;
    if (mode == 2 && top != -33.0) {
        d = (-33.0 - top) * 2.0;
        g->Move(0.0, d, 0.0);
    }
    const Box placed = g->BoundingBox();
    return {placed.minX, placed.maxX, placed.minY, top + d};
}

BlockPtr CBaseSect::ImportDwgBlock(Drawing *drawing, const QString &path, const QString &blockName, bool withoutFeet)
{
    const QString noFeetName = blockName + QStringLiteral("NOBAS");
    const QString key = withoutFeet ? noFeetName : blockName;
    if (!drawing)
        return nullptr;
    if (drawing->blocks().Count() > 0)
        if (BlockPtr b = drawing->blocks().Item(key))
            return b;
    if (path.isEmpty()) {
        AfxMessageBox(UserText(949816, QStringLiteral("Impossibile importare il disegno %1")).arg(blockName), MB_OK);
        return nullptr;
    }
    try {
        const DrawingPtr source = openSource(*drawing, path);
        auto all = std::make_shared<Graphic>(Kind::Group);
        auto noFeet = std::make_shared<Graphic>(Kind::Group);
        const int count = source->graphics().Count();
        for (int i = 0; i < count; ++i) {
            const GraphicPtr g = source->graphics().Item(i);
            const QString layer = g->Layer();
            // Copies: the open file keeps its graphics.
            copyInsertedBlocks(*drawing, *source, *g, path);
            GraphicPtr copy = g->Duplicate();
            copy->flag = 0;
            all->members().append(copy);
            placeOnLayer(*drawing, *source, *copy, layer);
            if (layer != QLatin1String("PIEDINI")) {
                GraphicPtr second = g->Duplicate();
                second->flag = 0;
                noFeet->members().append(second);
                placeOnLayer(*drawing, *source, *second, layer);
            }
        }
        BlockPtr full = drawing->blocks().Item(blockName);
        if (!full) {
            const Box b = all->BoundingBox();
            full = drawing->blocks().Add(blockName, all, (b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0, 0.0);
        }
        BlockPtr feetFree = drawing->blocks().Item(noFeetName);
        if (!feetFree) {
            const Box b = noFeet->BoundingBox();
            feetFree = drawing->blocks().Add(noFeetName, noFeet, b.minX, b.minY, 0.0);
        }
        return withoutFeet ? feetFree : full;
    } catch (const CadError &e) {
        AfxMessageBox(e.text(), MB_OK);
        AfxMessageBox(path, MB_OK);
        return nullptr;
    }
}

namespace {

// The library each drawing's copied blocks came from (block name in capitals
// to the library's path): every size's library holds the same names, and a
// block copied from another size's library is copied again from the unit's.
QHash<QString, QString> &librarySources(const Drawing *drawing)
{
    static QHash<const Drawing *, QHash<QString, QString>> sources;
    return sources[drawing];
}

} // namespace

BlockPtr CBaseSect::CopyLibraryBlock(const QString &path, const QString &blockName, Drawing *drawing)
{
    if (!drawing)
        return nullptr;
    QHash<QString, QString> &sources = librarySources(drawing);
    const QString key = blockName.toUpper();
    if (drawing->blocks().Count() > 0)
        if (BlockPtr b = drawing->blocks().Item(blockName)) {
            const auto from = sources.constFind(key);
            if (from == sources.cend() || from.value() == path)
                return b;
            // Another size's block: its definition gives way to this library's.
            drawing->blocks().Remove(b->Name());
        }
    if (path.isEmpty()) {
        AfxMessageBox(UserText(949813, QStringLiteral("Impossibile trovare il file di origine dei blocchi")), MB_OK);
        return nullptr;
    }
    // A library the reader refused is said once (the reader names the file
    // and what is wrong with it), not once a block; it is read again when
    // the file changes.
    static QSet<QString> refused;
    const QFileInfo file(path);
    const QString version = QStringLiteral("%1|%2|%3")
                                .arg(file.absoluteFilePath())
                                .arg(file.size())
                                .arg(file.lastModified().toMSecsSinceEpoch());
    if (refused.contains(version))
        return nullptr;
    try {
        const DrawingPtr library = openSource(*drawing, path);
        if (library->blocks().Count() == 0 || !library->blocks().Item(blockName))
            return nullptr;
        BlockPtr copied = copyBlockDefinition(*drawing, *library, blockName, path,
                                              [](const QString &text) { AfxMessageBox(text, MB_OK); });
        if (copied)
            sources.insert(key, path);
        return copied;
    } catch (const CadError &e) {
        if (e.code() == CadError::FileError && file.exists()) {
            refused.insert(version);
            AfxMessageBox(UserText(3484021, QStringLiteral("Il file di blocchi %1 è danneggiato o incompleto: %2"))
                              .arg(QDir::toNativeSeparators(path), e.text()),
                          MB_OK);
            return nullptr;
        }
        AfxMessageBox(e.text(), MB_OK);
        AfxMessageBox(UserText(949815, QStringLiteral("%1 %2 non trovato")).arg(path, blockName), MB_OK);
        return nullptr;
    }
}
