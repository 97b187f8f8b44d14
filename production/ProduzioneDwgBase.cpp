/*
 * Keeps the one CAD engine that the views share and deep-copies graphic arrays. Constructing a
 * view drops the shared CAD view but keeps the application and drawing; destroying one leaves the
 * engine alone. The folder paths are looked up again at each call.
 */
#include "production/ProduzioneDwgBase.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace {
CProduzioneDwgBase::CadEngine &theEngine()
{
    static CProduzioneDwgBase::CadEngine e;
    return e;
}
} // namespace

CGraphicArray::CGraphicArray(const CGraphicArray &other) : QList<qv::cad::GraphicPtr>()
{
    // The base starts empty: copying it would share the graphics' pointers instead of duplicating
    // them.
    AppendCopies(other);
}

CGraphicArray &CGraphicArray::operator=(const CGraphicArray &other)
{
    // Without this check, self-assignment would clear the source before copying it.
    if (this != &other) {
        clear();
        AppendCopies(other);
    }
    return *this;
}

void CGraphicArray::AppendCopies(const CGraphicArray &other)
{
    // A null entry stays null, so indexes match the source's.
    for (const auto &g : other)
        append(g ? g->Duplicate() : qv::cad::GraphicPtr());
}

CProduzioneDwgBase::CadEngine &CProduzioneDwgBase::engine()
{
    return theEngine();
}

void CProduzioneDwgBase::resetEngine()
{
    // Assigned in place, so references from engine() stay valid.
    theEngine() = CadEngine();
}

CProduzioneDwgBase::CProduzioneDwgBase(COffer *offer) : m_offer(offer)
{
    // A new view makes its own CAD view at its first redraw.
    engine().cadView.reset();
}

CProduzioneDwgBase::~CProduzioneDwgBase()
{
    m_sheetDetailView.reset();
    m_printDrawing.reset();
    m_titleBlock.reset();
    m_titleBlocks = nullptr;
}

QString CProduzioneDwgBase::drawingsFolder()
{
    return qv::folderSetting(QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\"));
}

QString CProduzioneDwgBase::savedDrawingsFolder()
{
    return qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DWGPATH")));
}

QString CProduzioneDwgBase::findInFolder(const QString &folder, const QString &fileName)
{
    return qv::fileInListing(folder, fileName, true);
}

void CProduzioneDwgBase::showMessage(const QString &text)
{
    AfxMessageBox(text);
}
