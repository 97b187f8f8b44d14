// Blocks from block files: the block definitions the production drawing
// takes from the libraries of the drawings folder, their insertion and exact
// placement by bounding box, and the import of a whole drawing file.

#include "production/ProduzioneDwgBase.h"

#include "cad/DxfReader.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectRecords.h"

#include <QDir>
#include <QHash>

using namespace qv::cad;

namespace {

// Prefers the collection of the target's own application, so that a source file is looked up and
// opened in the application holding the target. A target without one, or no target, falls back to
// the engine's application, and with neither the function throws rather than returning.
Drawings &drawingsOf(Drawing *target)
{
    if (target && target->application())
        return target->application()->drawings();
    auto &e = CProduzioneDwgBase::engine();
    if (!e.application)
        throw CadError::invalidPointer(QStringLiteral("disegni del motore CAD"));
    return e.application->drawings();
}

// Mirrors the graphic left-right about the vertical centre line of its box.
void mirrorLeftRight(Graphic &g)
{
    const Box b = g.BoundingBox();
    if (!b.valid)
        return;
    // The matrix maps x to minX + maxX - x and leaves y and z alone. For a box from 10 to 30 the
    // sum is 40, so 10 goes to 30 and 30 to 10: the box stays where it was and only its content
    // turns.
    Matrix m;
    m.Set({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, b.minX + b.maxX, 0, 0, 1});
    g.Transform(m);
}

} // namespace

namespace {

// Lookup results kept while a BlockPathScope is open. depth counts the nested scopes, scope is the
// number of the outermost open one and 0 when none is, and scopes only grows, so a later scope
// gets a new number.
struct BlockPaths {
    int depth = 0;
    quint64 scope = 0, scopes = 0;
    // By file name: without and with the replacement folder.
    QHash<QString, QString> found[2];
};

BlockPaths &blockPaths()
{
    // One table per thread: no lock is needed, and a scope opened on one thread caches nothing for
    // another.
    thread_local BlockPaths paths;
    return paths;
}

} // namespace

CProduzioneDwgBase::BlockPathScope::BlockPathScope()
{
    BlockPaths &p = blockPaths();
    // Only the step from depth 0 to 1 takes a new number; nested scopes share the outer one's
    // number and its cached paths.
    if (p.depth++ == 0)
        p.scope = ++p.scopes;
}

quint64 CProduzioneDwgBase::BlockPathScope::current() { return blockPaths().scope; }

CProduzioneDwgBase::BlockPathScope::~BlockPathScope()
{
    BlockPaths &p = blockPaths();
    // The outermost scope to close drops the cached paths, so files added to or removed from the
    // folders are noticed by the next scope.
    if (--p.depth == 0) {
        p.scope = 0;
        p.found[0].clear();
        p.found[1].clear();
    }
}

// Inside a scope the answer comes from the cache or is worked out once by a call to itself;
// outside, each call searches the folders again.
QString CProduzioneDwgBase::blockLibraryPath(const QString &fileName, bool replacementFolder)
{
    BlockPaths &scope = blockPaths();
    if (scope.depth > 0) {
        // The two tables stay apart because one name can resolve to different files with and
        // without the replacement folder.
        QHash<QString, QString> &found = scope.found[replacementFolder ? 1 : 0];
        const auto known = found.constFind(fileName);
        if (known != found.cend())
            return known.value();
        // Lowering the depth sends the inner call past this branch to the real search; left as it
        // is, a nested depth would bring it back here. The scope's number and tables are not
        // touched, as the destructor is not involved.
        --scope.depth;
        const QString path = blockLibraryPath(fileName, replacementFolder);
        ++scope.depth;
        // Whatever the search answered is stored, the fallback path of a missing file included, so
        // a file that appears while the scope is open is not seen until it closes.
        found.insert(fileName, path);
        return path;
    }
    const QString name = dxfFileName(fileName);
    const QString folder = drawingsFolder();
    if (replacementFolder) {
        // A file in the replacement folder wins over one of the same name in the drawings folder.
        // When it is not there the search goes on below.
        const QString replacement = findInFolder(QDir(folder).filePath(QStringLiteral("EXTRADWG")), name);
        if (!replacement.isEmpty())
            return replacement;
    }
    const QString found = findInFolder(folder, name);
    if (!found.isEmpty())
        return found;
    // Not there: the folder's path all the same (its open fails and says so),
    // unless the name would leave the folder.
    return blockFilePath(folder, name, false);
}

// Returns the target's own definition when it fits, otherwise copies it from the file. Null means
// no drawing, no file, a failed open or no such block; the last gives no message here, and the
// insertion methods add their own.
BlockPtr CProduzioneDwgBase::ImportBlock(const QString &blockFile, const QString &blockName, Drawing *target)
{
    if (!target)
        target = engine().drawing.get();
    if (!target)
        return nullptr;
    // A block of that name copied from another file (another size's library
    // holds the same names) is copied again from this one.
    if (BlockPtr b = target->blocks().Item(blockName)) {
        // A block without a recorded source is the drawing's own and is kept whatever file is
        // asked for. One copied from a first library and now wanted from a second is removed and
        // copied again.
        if (b->copiedFrom.isEmpty() || b->copiedFrom == blockFile)
            return b;
        target->blocks().Remove(b->Name());
    }
    if (blockFile.isEmpty()) {
        // A name refused for leaving the drawings folder.
        showMessage(UserText(949813, QStringLiteral("Impossibile trovare il file di origine dei blocchi")));
        return nullptr;
    }
    Drawings &drawings = drawingsOf(target);
    DrawingPtr source;
    try {
        // A library already open in the application is reused; it is opened only the first time,
        // and later blocks from it skip the reading.
        source = drawings.Item(blockFile);
        if (!source)
            source = drawings.Open(blockFile);
        setModelSpace(*source);
    } catch (const CadError &e) {
        showMessage(e.text());
        return nullptr;
    }
    if (source->blocks().Count() == 0 || !source->blocks().Item(blockName))
        return nullptr;
    BlockPtr copied = copyBlockDefinition(*target, *source, blockName, blockFile,
                                          [this](const QString &text) { showMessage(text); });
    // This mark is what the test at the top compares on the next call. Without it the block would
    // pass for the drawing's own and be kept even when another library is asked for.
    if (copied)
        copied->copiedFrom = blockFile;
    return copied;
}

BlockPtr CProduzioneDwgBase::LoadLibraryBlock(const QString &libraryPath, const QString &blockName, Drawing *target)
{
    return ImportBlock(libraryPath, blockName, target);
}

// Only an empty file name is filled in, with the default library; a given one is left alone. The
// block name and layer play no part, and the result is true in either case.
bool CProduzioneDwgBase::ResolveBlockLibrary(const QString &, QString &libraryFile, const QString &) const
{
    if (libraryFile.isEmpty())
        libraryFile = QStringLiteral("BlocchiStruttura.dxf");
    return true;
}

// Here x and y are the wanted lower left corner of the block's bounding box, not its insertion
// point. The vertical origin is added to y.
GraphicPtr CProduzioneDwgBase::InsertBlock(const QString &blockName, double x, double y, double z, double p4,
                                           double p5, double, double p7, const QString &layer,
                                           const QString &libraryFile)
{
    QString file = libraryFile;
    // Must come before the path lookup, which would otherwise be given an empty name when the
    // caller names no library.
    ResolveBlockLibrary(blockName, file, layer);
    const QString failure = UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(blockName);
    try {
        if (!LoadLibraryBlock(blockLibraryPath(file), blockName)) {
            showMessage(failure);
            return nullptr;
        }
        const double yt = y + m_verticalOrigin;
        GraphicPtr g = productionGraphics().AddBlockInsert(blockName, x, yt, z, p4, p5, p7);
        if (!layer.isEmpty())
            g->SetLayer(layer);
        // The box is measured after insertion because the block's base point can lie anywhere in
        // its content. With x 100 and a box starting at 95 the graphic moves right by 5.
        const Box b = g->BoundingBox();
        const double dx = x - b.minX, dy = yt - b.minY;
        if (dx != 0.0 || dy != 0.0)
            g->Move(dx, dy, 0.0);
        return g;
    } catch (const CadError &) {
        showMessage(failure);
        return nullptr;
    }
}

// The record's fields: nome the block, x and y the offsets from the
// module's origin, d7/d8 the placed width and height, d13/d14 the
// horizontal and vertical factors, v15/v16 the anchor distances, d17/d18
// the placed left and bottom, d19 the rotation, codice1/codice2 the
// horizontal and vertical alignments, specchiato the mirror flag, testo26
// the layer, d27/d28 the target size, v30 the stack count.
GraphicPtr CProduzioneDwgBase::InsertDrawingRecord(infoDwg &record, double x0, const QString &layer,
                                                   infoPannelliSezione *module, int recordIndex, double y0, int)
{
    QString file;
    ResolveBlockLibrary(record.nome, file, layer);
    const QString failure = UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(record.nome);
    try {
        if (!LoadLibraryBlock(blockLibraryPath(file), record.nome)) {
            showMessage(failure);
            return nullptr;
        }
        GraphicPtr g = productionGraphics().AddBlockInsert(record.nome, x0, y0 + record.y, 0.0, 1.0, 1.0, record.d19);
        if (!g)
            return nullptr;
        const Box b = g->BoundingBox();
        const double w = b.width(), h = b.height();
        const double off = m_verticalOrigin;
        // Distances count back from the record's own index: record 5 with distance 2 anchors on
        // record 3. The anchor's placed box is read from d17, d18, d7 and d8, which this method
        // writes, so a module's records must be inserted in order. An index outside the list
        // throws and ends in the catch below.
        auto anchor = [&](int distance) -> const infoDwg & {
            const int i = recordIndex - distance;
            if (!module || i < 0 || i >= module->disegni.size())
                throw CadError::invalidPointer(QStringLiteral("disegno %1 del modulo").arg(i));
            return module->disegni[i];
        };
        const double moduleX = module ? module->posX : 0.0;
        const double moduleY = module ? module->posY : 0.0;

        // Horizontal: the edge or centre on the base; a record with no base
        // keeps the place it was inserted at.
        double left = b.minX;
        bool haveBase = false;
        double base = 0.0;
        // With d13 0.5, moduleX 600, x0 1000 and x 20 the base is 1320. In the anchored case the
        // factor runs over the anchor's width instead: left 1000, width 200, factor 1 and x 10
        // give 1210, that is 10 past its right edge.
        if (record.d13 >= 0 && record.v15 == 0) {
            base = record.d13 * moduleX + x0 + record.x;
            haveBase = true;
        } else if (record.d13 >= 0 && record.v15 > 0) {
            const infoDwg &a = anchor(record.v15);
            base = record.d13 * a.d7 + a.d17 + record.x;
            haveBase = true;
        }
        if (haveBase) {
            // The code says which part of the graphic meets the base: 1 the left edge, 0 the right
            // edge, 2 the centre. For base 1320 and width 100 the left edge lands on 1320, 1220 or
            // 1270.
            switch (record.codice1) {
            case 1: left = base; break;
            case 0: left = base - w; break;
            case 2: left = base - w / 2.0; break;
            default: break;
            }
        }

        // Vertical.
        const double start = off + y0 + record.y;
        double bottom = start;
        const int va = record.codice2;
        // Alignment 4 sets the bottom on the level, 3 the top and 2 the centre; any other code
        // ignores the level and stays at the start height.
        auto onLevel = [&](double level) {
            switch (va) {
            case 4: return level;
            case 3: return level - h;
            case 2: return level - h / 2.0;
            default: return start;
            }
        };
        if (record.d14 > 0 && record.v16 == 0) {
            bottom = onLevel(start + record.d14 * moduleY + record.y);
        } else if (record.d14 >= 0 && record.v16 > 0 && va != -1) {
            const infoDwg &a = anchor(record.v16);
            const double level = a.d18 + record.d14 * a.d8 + off + 2.0 * record.y;
            // Codes 5 and 6 align with the anchor itself and use neither factor nor offset: 5
            // makes the tops level, 6 the bottoms. An anchor from 100 with height 300 puts a
            // graphic 50 high at 350 for code 5.
            switch (va) {
            case 4: bottom = level; break;
            case 3: bottom = level - h; break;
            case 2: bottom = level - h / 2.0; break;
            case 5: bottom = a.d18 + a.d8 - h; break;
            case 6: bottom = a.d18; break;
            default: bottom = off + record.y; break;
            }
        } else if (record.d14 == 0 && record.v16 == 0) {
            bottom = va == 2 ? start - h / 2.0 : va == 3 ? start - h : start;
        }
        g->Move(left - b.minX, 0.0, 0.0);
        // A negative d14 or v16 leaves the graphic at the height it was inserted at.
        if (record.d14 >= 0 && record.v16 >= 0)
            g->Move(0.0, bottom - b.minY, 0.0);

        // Mirroring keeps the box in place, so it can follow the alignment without disturbing it.
        if (record.specchiato)
            mirrorLeftRight(*g);

        auto storePlaced = [&] {
            const Box p = g->BoundingBox();
            record.d17 = p.minX;
            record.d7 = p.width();
            record.d18 = p.minY;
            record.d8 = p.height();
        };
        storePlaced();
        // A negative target size means no scaling, and the tests on the placed size keep the
        // divisions from a zero. Width 200 with target 300 gives a factor of 1.5; the lower left
        // corner stays fixed, and the new size is stored again.
        if (record.d27 >= 0 && record.d28 >= 0 && record.d7 > 0 && record.d8 > 0) {
            g->Scale(record.d27 / record.d7, record.d28 / record.d8, 1.0, record.d17, record.d18);
            g->Select();
            storePlaced();
            g->Deselect();
        }
        // Raises the graphic by whole placed heights: count 2 and height 400 move it up 800. The
        // record keeps the position before this move, which is what later records anchor on.
        if (record.v30 != 0)
            g->Move(0.0, record.v30 * record.d8, 0.0);

        // The record's own layer wins over the caller's. The layer used is written back, so the
        // record names it from then on.
        const QString onLayer = record.testo26.isEmpty() ? layer : record.testo26;
        if (!onLayer.isEmpty()) {
            g->SetLayer(onLayer);
            record.testo26 = onLayer;
        }
        return g;
    } catch (const CadError &e) {
        showMessage(QStringLiteral(" Error: %1 Msg: %2").arg(e.code()).arg(e.text()));
        showMessage(failure);
        return nullptr;
    }
}

GraphicPtr CProduzioneDwgBase::InsertOmegaBlock(const QString &blockName, double x, double y, double z, double p4,
                                                double p5, double, double p7, const QString &layer, int alignment,
                                                const void *)
{
    QString file;
    ResolveBlockLibrary(blockName, file, layer);
    try {
        // The false skips the replacement folder: these blocks come from the drawings folder
        // itself.
        if (!LoadLibraryBlock(blockLibraryPath(file, false), blockName)) {
            showMessage(UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(blockName));
            return nullptr;
        }
        const double yt = y + m_verticalOrigin;
        GraphicPtr g = productionGraphics().AddBlockInsert(blockName, x, yt, z, p4, p5, p7);
        // Without a layer the insertion is returned as it came, with no alignment either.
        if (layer.isEmpty())
            return g;
        const Box b = g->BoundingBox();
        const double w = b.width(), h = b.height();
        double dx = x - b.minX, dy = 0.0;
        // True for a rotated block whose box already starts at the insertion height. The bottom is
        // rounded to 4 decimals first, so 100.00003 still equals 100.
        const bool onBottom = yt == RoundToDecimals(b.minY, 4) && p7 != 0.0;
        switch (alignment) {
        case 0: dy = p7 < 0 ? b.maxY - yt : 0.0; break;
        case 1: dy = yt - b.minY; break;
        case 2:
            // A negative rotation puts the right edge on x instead of the left.
            if (p7 < 0)
                dx = x - b.minX - w;
            break;
        case 3: dy = onBottom ? 0.0 : yt - b.maxY; break;
        // Brings the top edge to yt in each case, while alignment 3 leaves a block alone that
        // already stands on it. With yt 500 and a box from 520 to 620 the move is -120.
        case 4: dy = yt - b.minY - h; break;
        case 5: dy = onBottom ? 0.0 : (p7 > 0 && yt == 0.0) ? h - b.maxY : b.maxY - yt; break;
        default: break;
        }
        g->Move(dx, dy, 0.0);
        g->SetLayer(layer);
        return g;
    } catch (const CadError &e) {
        showMessage(QStringLiteral(" Error: %1 Msg: %2").arg(e.code()).arg(e.text()));
        showMessage(UserText(949812, QStringLiteral("Errore nell'inserimento del blocco OMEGA")));
        return nullptr;
    }
}

void CProduzioneDwgBase::MoveGroupMembers(const GraphicPtr &group, double dx, double dy)
{
    if (!group)
        throw CadError::invalidPointer(QStringLiteral("gruppo"));
    for (int i = 0; i < group->members().size(); ++i) {
        // Each member has its own try, so one that refuses to move stays behind and the rest still
        // move.
        try {
            group->members()[i]->Move(dx, dy, 0.0);
        } catch (const CadError &) {
        }
    }
}

// Reads the file into a drawing of its own, fits it to the given size if scaling is on, and copies
// its graphics with their lower left corner at x, y. Returns the width as placed, or 0 for a
// drawing with nothing to measure.
double CProduzioneDwgBase::ImportDwg(const QString &fileName, double x, double y, double width, double height)
{
    // A drawing of its own: a block library of the same name that is open
    // stays as it is.
    const QString path = blockLibraryPath(fileName);
    if (path.isEmpty())
        throw CadError(CadError::FileError, UserText(949821, QStringLiteral("Nome di file non valido: %1")).arg(fileName));
    Drawing opened;
    readDxf(opened, path);
    Box box = opened.graphics().BoundingBox();
    if (!box.valid)
        return 0.0;
    // The two factors are independent, so proportions may change: 200 by 100 fitted to 400 by 100
    // is stretched by 2 in x only. A box without width or height is left unscaled, as the division
    // needs both.
    if (m_importScaling == 1 && box.width() > 0 && box.height() > 0)
        opened.graphics().ScaleAll(width / box.width(), height / box.height(), 0.0);
    // Measured again because scaling moves the corner the copies are shifted from and changes the
    // width returned.
    box = opened.graphics().BoundingBox();
    Graphics *into = &productionGraphics();
    Drawing *target = engine().drawing.get();
    for (const auto &g : opened.graphics().list()) {
        GraphicPtr copy = g->Duplicate();
        copy->Move(x - box.minX, y - box.minY, 0.0);
        // The opened drawing ends with this call, so the blocks and the layer a copy refers to
        // have to be brought into the target now.
        if (target) {
            copyInsertedBlocks(*target, opened, *g, path);
            placeOnLayer(*target, opened, *copy, g->Layer());
        }
        into->Append(copy);
    }
    return box.width();
}
