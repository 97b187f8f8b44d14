// The save of the production drawing: the temporary drawing the printout
// embeds as its CAD sheet, the offer's drawing file and the test run's file.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include "cad/Render.h"

#include <QColor>
#include <QDir>
#include <QSet>
#include <QPainter>
#include <QFileInfo>

using qv::cad::CadError;

QString CProduzioneDwgBase::UnitLetters(int position)
{
    if (position <= 26)
        return QString(QChar(ushort(64 + std::max(0, position))));
    // A run of "A" and one final letter.
    const int k = (position - 27) / 26 + 1;
    return QString(k, QLatin1Char('A')) + QChar(ushort(64 + (position - 26 * k)));
}

QString CProduzioneDwgBase::SaveDrawingTarget(int mode, QString *folder)
{
    if (folder)
        folder->clear();
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    const QString drawings = qv::resolveFolder(u.m_dwgPath);
    QString target;
    if (m_drawingFileGiven) {
        target = drawings;
    } else if (mode != 1 && mode != 2) {
        target = TemporaryDrawingPath(u.m_dwgPath, u.IDOfferRighe);
    } else {
        QString name = !u.Attenzione.isEmpty() ? u.Attenzione
                                               : QStringLiteral("Off%1%2").arg(int(u.ANNO)).arg(int(u.PROGR));
        name = u.MakeFileNameSafe(name).trimmed();
        const QString offerFolder = QDir(drawings).filePath(name);
        if (folder)
            *folder = offerFolder;
        QString reference = u.RIFERIMENTO;
        reference.replace(QLatin1Char('/'), QLatin1Char('-'));
        const QString file = u.MakeFileNameSafe(QStringLiteral("Off%1%2-%3-%4.dxf")
                                                    .arg(int(u.ANNO))
                                                    .arg(int(u.PROGR))
                                                    .arg(reference)
                                                    .arg(u.IDOfferRighe));
        target = QDir(offerFolder).filePath(file);
    }
    if (mode == 2 && u.TestAutomatico) {
        const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
        const QString file = u.MakeFileNameSafe(QStringLiteral("%1%2CAD%3-%4-%5.dxf")
                                                    .arg(user, UnitLetters(u.POSMACCHINA))
                                                    .arg(u.IDOffer)
                                                    .arg(u.IDOfferRighe)
                                                    .arg(u.GetPortataAt(99)));
        const QString dwg = QDir(m_testOutputFolder).filePath(QStringLiteral("DWG"));
        if (folder)
            *folder = dwg;
        target = QDir(dwg).filePath(file);
    }
    return target;
}

namespace {

// The names of the blocks the graphic inserts, through groups and the
// blocks' own insertions.
void insertedBlocks(const qv::cad::Drawing &d, const qv::cad::Graphic &g, QSet<QString> &names)
{
    if (g.kind() == qv::cad::Kind::Group) {
        for (const qv::cad::GraphicPtr &m : g.members())
            if (m)
                insertedBlocks(d, *m, names);
        return;
    }
    if (g.kind() != qv::cad::Kind::BlockInsert || names.contains(g.blockName.toUpper()))
        return;
    names.insert(g.blockName.toUpper());
    if (const qv::cad::BlockPtr b = d.blocks().Item(g.blockName))
        for (const qv::cad::GraphicPtr &m : b->graphics().list())
            if (m)
                insertedBlocks(d, *m, names);
}

// The drawing keeps the blocks of every regeneration of the session; the
// file holds only those its drawing inserts.
void dropBlocksNotInserted(qv::cad::Drawing &d, const qv::cad::BlockPtr &kept)
{
    QSet<QString> used;
    if (kept)
        used.insert(kept->Name().toUpper());
    for (const qv::cad::GraphicPtr &g : d.graphics().list())
        if (g)
            insertedBlocks(d, *g, used);
    QStringList unused;
    for (int i = 0; i < d.blocks().Count(); ++i) {
        const QString name = d.blocks().Item(i)->Name();
        if (!used.contains(name.toUpper()) && !name.startsWith(QLatin1Char('*')))
            unused << name;
    }
    for (const QString &name : std::as_const(unused))
        d.blocks().Remove(name);
}

} // namespace

int CProduzioneDwgBase::OnSaveDrawing(int, int lParam)
{
    if (!m_offer)
        return 0;
    const QString keptFolder = m_offer->m_dwgPath;
    QString folder;
    QString target;
    QString failure;
    try {
        target = SaveDrawingTarget(lParam, &folder);
        // The offer folder is made one level deep: a missing drawings
        // folder is a failure that names the path.
        if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
            const QFileInfo parent(QFileInfo(folder).absolutePath());
            if (parent.isDir())
                QDir().mkdir(folder);
        }
        const qv::cad::DrawingPtr drawing = engine().drawing;
        if (!drawing)
            throw CadError::invalidPointer(QStringLiteral("Drawing"));
        if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
            throw CadError(CadError::FileError, QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
        dropBlocksNotInserted(*drawing, m_titleBlock);
        drawing->SaveAs(target);
    } catch (const CadError &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    m_offer->m_dwgPath = keptFolder;
    if (!failure.isEmpty()) {
        showMessage(UserText(3484010, QStringLiteral("Impossibile salvare il disegno in %1"))
                        .arg(QDir::toNativeSeparators(target))
                    + QStringLiteral("\n") + failure);
        return 0;
    }
    m_lastSavedDrawing = target;
    return 1;
}

QString CProduzioneDwgBase::TemporaryDrawingPath(const QString &drawingsFolder, int unitRow)
{
    return QDir(qv::resolveFolder(drawingsFolder)).filePath(QStringLiteral("TEMP/dwg%1.dxf").arg(unitRow));
}

void CProduzioneDwgBase::PaintDrawing(qv::cad::Drawing &drawing, QPainter &painter, const QRectF &target,
                                      bool withBackground)
{
    if (target.width() <= 1.0 || target.height() <= 1.0)
        return;
    const qv::cad::ViewPtr view = drawing.AddView();
    view->SetWidth(int(target.width()));
    view->SetHeight(int(target.height()));
    view->camera().SetVectors({0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0});
    view->ZoomToExtents();
    painter.save();
    painter.translate(target.topLeft());
    painter.setClipRect(QRectF(0, 0, target.width(), target.height()));
    qv::cad::render(painter, *view, QColor(255, 255, 255, withBackground ? 255 : 0));
    painter.restore();
    drawing.RemoveView(view);
}
