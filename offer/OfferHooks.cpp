// Small fixed answers of the unit that other parts of the program call as
// hooks (the wizard, pictures and printouts, the exports).

#include "offer/Offer.h"
#include "offer/UnitItems.h"

int COffer::GetPriceIntField(const QString &) const { return 0; }
qint16 COffer::ReturnZeroForMaterials(qint16, qint16) const { return 0; }
void COffer::DoNothingWithValue(qint16, const QString &) {}
bool COffer::ReturnFalseForValue(qint16, const QString &) const { return false; }
int COffer::CanAddVerticalOmega(int) const { return 1; }

int COffer::GetDrawingOffsetImpl() const
{
    if (SERIEMAC == 8)
        return 0;
    return m_posSplit != -1 && !m_bSplit ? 600 : 1200;
}

void COffer::DoNothing() {}
QString COffer::GetEmptyPrintText(int, int) const { return QString(); }
QString COffer::GetBlankStringImpl() const { return QString(); }
// Empty: the production bills take the spreadsheet folder setting.
QString COffer::GetBillOutputFolder() const { return QString(); }

qint16 COffer::GetWarehouseCode(const elemdistbase &element) const
{
    return qv::InternalCosting(*this) ? element.flag : qint16(0);
}

qint16 COffer::GetWarehouseCodeB(const infoCompStrut &line) const
{
    return qv::InternalCosting(*this) ? line.flagRiga : qint16(0);
}

bool AlwaysTrue() { return true; }
double ReturnZeroDouble() { return 0.0; }
