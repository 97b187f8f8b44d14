#include "sections/framework/BaseSectGrid.h"

#include "core/Language.h"

CBaseSectGrid::CBaseSectGrid(int type)
{
    m_nTipo = type;
    m_strTemplate = QStringLiteral("%1.ogl").arg(type);
}

CBaseSectGrid::~CBaseSectGrid() = default;

void CBaseSectGrid::GetReportDescr(int id, QString &text)
{
    if (id == 0)
        CBaseSect::GetReportDescr(id, text);
    else if (id <= 2000)
        GetReportAccText(id, text);
    else
        text = PrintLanguage().GetText(id);
}

void CBaseSectGrid::DrawCadDetails(int view, qv::CadGraphics *graphics, int flag)
{
    CBaseSect::DrawCadDetails(view, graphics, flag);
}

int CBaseSectGrid::ReportCodeAt(const QString &cell, int marker)
{
    int i = marker + 2;
    if (marker < 0 || i >= cell.size())
        return 0;
    int end = i;
    if (end < cell.size() && (cell[end] == u'-' || cell[end] == u'+'))
        ++end;
    while (end < cell.size() && cell[end].isDigit())
        ++end;
    bool ok = false;
    const int value = cell.mid(i, end - i).toInt(&ok);
    return ok ? value : 0;
}
