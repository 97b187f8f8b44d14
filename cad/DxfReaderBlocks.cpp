// Block files: finding them in the drawings folder and copying their blocks
// into the drawing being produced.

#include "cad/DxfReader.h"

#include "core/Language.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace qv::cad {

// Locates block files in a drawings folder and copies block definitions from one drawing into
// another. blockFilePath first gives the name its ".dxf" form and then searches the replacement
// folder before the main one. copyBlockDefinition and copyInsertedBlocks each start an empty set
// of block names in progress, which copyBlock and copyInserted hand to each other as they recurse.
// A nested definition is added to the target before the block that inserts it, except in a cycle.
// Each duplicate goes onto a target layer through placeOnLayer, which creates the layer when it is
// absent.
QString dxfFileName(const QString &name)
{
    static const QRegularExpression ext(QStringLiteral("\\.(dwg|tcw)$"), QRegularExpression::CaseInsensitiveOption);
    QString out = name;
    out.replace(ext, QStringLiteral(".dxf"));
    return out;
}

namespace {

// Gives an empty string when the folder is missing or holds no match. The exact spelling is tried
// first, so it wins over a name that differs in case.
QString findIgnoringCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace

QString blockFilePath(const QString &folder, const QString &fileName, bool replacementFolder)
{
    const QString name = dxfFileName(fileName);
    if (!qv::isPlainFileName(name) || name.contains(QLatin1String("..")))
        return {};
    if (replacementFolder) {
        const QString replacement = findIgnoringCase(QDir(folder).filePath(QStringLiteral("EXTRADWG")), name);
        if (!replacement.isEmpty())
            return replacement;
    }
    const QString found = findIgnoringCase(folder, name);
    // A file that was not found still gives a path, in the main folder and with the ".dxf" name,
    // so an empty result means a refused name.
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

void setModelSpace(Drawing &d)
{
    QVariant v = d.properties().Value(QStringLiteral("TileMode"), qint16(1));
    const QMetaType type = v.metaType();
    v = QVariant(1);
    // The 1 takes the type the property already had; a drawing without the property gets a 16-bit
    // value from the default above.
    v.convert(type);
    d.properties().Set(QStringLiteral("TileMode"), v);
}

void placeOnLayer(Drawing &target, const Drawing &source, Graphic &graphic, const QString &layer)
{
    graphic.setDrawing(&target);
    // A name that the layer check refuses falls back to layer "0".
    const QString name = Layers::isValidName(layer) ? layer : QStringLiteral("0");
    if (!target.layers().Item(name)) {
        const LayerPtr added = target.layers().Add(name);
        if (const LayerPtr from = source.layers().Item(name)) {
            added->color = from->color;
            added->linetype = from->linetype;
            added->SetOff(from->IsOff());
        }
    }
    graphic.SetLayer(name);
    // Members are placed by their own layer names, so one group can add several layers to the
    // target.
    for (const auto &m : graphic.members())
        placeOnLayer(target, source, *m, m->Layer());
}

namespace {

void snapEllipseParameter(Graphic &g, const char *property, double &member)
{
    const QString name = QString::fromLatin1(property);
    // The property wins over the member when both exist. With 0.0004 in the property the two
    // become 0; 0.001 stays, as the test is strict.
    const double v = g.properties().Has(name) ? g.properties().Value(name).toDouble() : member;
    if (std::fabs(v) < 0.001) {
        member = 0.0;
        if (g.properties().Has(name))
            g.properties().Set(name, 0.0);
    }
}

BlockPtr copyBlock(Drawing &target, Drawing &source, const QString &name, const QString &sourcePath,
                   const std::function<void(const QString &)> &message, QSet<QString> &copying);

void copyInserted(Drawing &target, Drawing &source, const Graphic &g, const QString &sourcePath,
                  const std::function<void(const QString &)> &message, QSet<QString> &copying)
{
    if (g.kind() == Kind::Group) {
        for (const auto &m : g.members())
            copyInserted(target, source, *m, sourcePath, message, copying);
        return;
    }
    // Names in `copying` end a cycle: while A is copied, its inner B is copied too, but B's
    // insertion of A stops here, as A is added once its own loop ends.
    if (g.kind() != Kind::BlockInsert || target.blocks().Item(g.blockName) || copying.contains(g.blockName.toUpper()))
        return;
    copyBlock(target, source, g.blockName, sourcePath, message, copying);
}

BlockPtr copyBlock(Drawing &target, Drawing &source, const QString &name, const QString &sourcePath,
                   const std::function<void(const QString &)> &message, QSet<QString> &copying)
{
    const BlockPtr from = source.blocks().Item(name);
    if (!from)
        return nullptr;
    copying.insert(name.toUpper());
    auto group = std::make_shared<Graphic>(Kind::Group);
    const int count = from->graphics().Count();
    for (int i = 0; i < count; ++i) {
        // One try for each graphic, so that a failing one is skipped and the loop goes on with the
        // next.
        try {
            const GraphicPtr g = from->graphics().Item(i);
            const QString type = g->properties().Value(QStringLiteral("M_ObjectType"), g->ClassName()).toString();
            if (type == QLatin1String("Block insertion")) {
                // Our drawings keep insertions inside blocks: the copy goes on
                // with the inner block's definition.
                qCWarning(lcCad).noquote() << QStringLiteral("Blocco INTERNO A BLOCCO: file %1 blocco %2 (inserisce %3)")
                                                  .arg(sourcePath, from->Name(), g->blockName);
                copyInserted(target, source, *g, sourcePath, message, copying);
            }
            const QString layer = g->Layer();
            GraphicPtr copy = g->Duplicate();
            if (type == QLatin1String("Elliptical arc")) {
                snapEllipseParameter(*copy, "M_StartAngle", copy->startAngle);
                snapEllipseParameter(*copy, "M_FinishAngle", copy->endAngle);
            }
            copy->flag = 0;
            group->members().append(copy);
            // The copy is already in the group here, so an error from the layer must not reach the
            // outer catch, which would report the graphic as not copied.
            try {
                placeOnLayer(target, source, *copy, layer);
            } catch (const CadError &) {
                // The copy keeps the layer it came with.
            }
        } catch (const CadError &) {
            if (message)
                message(UserText(949814, QStringLiteral("Errore in inserimento blocco %1")).arg(name));
        }
    }
    copying.remove(name.toUpper());
    return target.blocks().Add(from->Name(), group, from->baseX, from->baseY, from->baseZ);
}

} // namespace

BlockPtr copyBlockDefinition(Drawing &target, Drawing &source, const QString &name, const QString &sourcePath,
                             const std::function<void(const QString &)> &message)
{
    QSet<QString> copying;
    return copyBlock(target, source, name, sourcePath, message, copying);
}

void copyInsertedBlocks(Drawing &target, Drawing &source, const Graphic &graphic, const QString &sourcePath)
{
    QSet<QString> copying;
    copyInserted(target, source, graphic, sourcePath, {}, copying);
}

} // namespace qv::cad
