#include "production/ProduzioneDwgBase.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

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
    AppendCopies(other);
}

CGraphicArray &CGraphicArray::operator=(const CGraphicArray &other)
{
    if (this != &other) {
        clear();
        AppendCopies(other);
    }
    return *this;
}

void CGraphicArray::AppendCopies(const CGraphicArray &other)
{
    for (const auto &g : other)
        append(g ? g->Duplicate() : qv::cad::GraphicPtr());
}

CProduzioneDwgBase::CadEngine &CProduzioneDwgBase::engine()
{
    return theEngine();
}

void CProduzioneDwgBase::resetEngine()
{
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
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName.contains(QLatin1String("..")))
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

void CProduzioneDwgBase::showMessage(const QString &text)
{
    AfxMessageBox(text);
}
