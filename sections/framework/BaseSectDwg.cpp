// The section's symbols in the production drawing: blocks made of whole
// drawing files or taken from block libraries of the drawings folder, and
// their placement.

#include "sections/framework/BaseSect.h"

#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "core/Language.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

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
    if (!place)
        return {def.minX, def.maxX, def.minY, def.maxY};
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

BlockPtr CBaseSect::CopyLibraryBlock(const QString &path, const QString &blockName, Drawing *drawing)
{
    if (!drawing)
        return nullptr;
    if (drawing->blocks().Count() > 0)
        if (BlockPtr b = drawing->blocks().Item(blockName))
            return b;
    if (path.isEmpty()) {
        AfxMessageBox(UserText(949813, QStringLiteral("Impossibile trovare il file di origine dei blocchi")), MB_OK);
        return nullptr;
    }
    try {
        const DrawingPtr library = openSource(*drawing, path);
        if (library->blocks().Count() == 0 || !library->blocks().Item(blockName))
            return nullptr;
        return copyBlockDefinition(*drawing, *library, blockName, path,
                                   [](const QString &text) { AfxMessageBox(text, MB_OK); });
    } catch (const CadError &e) {
        AfxMessageBox(e.text(), MB_OK);
        AfxMessageBox(UserText(949815, QStringLiteral("%1 %2 non trovato")).arg(path, blockName), MB_OK);
        return nullptr;
    }
}
