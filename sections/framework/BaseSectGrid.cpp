#include "sections/framework/BaseSectGrid.h"

#include "core/Language.h"

CBaseSectGrid::CBaseSectGrid(int type)
{
    m_nTipo = type;
    m_strTemplate = QStringLiteral("%1.ogl").arg(type);
}

CBaseSectGrid::~CBaseSectGrid() = default;

namespace {

// The printed text of the accessory choice a report code names: nothing for
// the default choice or an accessory that is not available, an error mark
// for an accessory the section does not hold or a choice without a text.
QString accessoryChoiceText(CBaseSect &s, int id)
{
    const auto acc = s.m_mapAccessori.constFind(id);
    if (acc != s.m_mapAccessori.constEnd() && acc->value == acc->defaultValue)
        return QString();
    int valueId = -1;
    s.LookupValAccessorio(id, valueId);
    if (valueId == 0)
        return QString::asprintf("Err#3 %d", id);
    if (acc != s.m_mapAccessori.constEnd() && acc->enabled == 0)
        return QString();
    const auto textId = s.m_mapValTesto.constFind(valueId);
    return textId == s.m_mapValTesto.constEnd() ? QStringLiteral("#Err 02") : PrintLanguage().GetText(textId.value());
}

} // namespace

void CBaseSectGrid::GetReportDescr(int id, QString &text)
{
    if (id == 0)
        CBaseSect::GetReportDescr(id, text);
    else if (id < 2000)
        text = accessoryChoiceText(*this, id);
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
