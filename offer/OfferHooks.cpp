// Small fixed answers of the unit that other parts of the program call as
// hooks (the wizard, pictures and printouts, the exports).

#include "offer/Offer.h"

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

bool AlwaysTrue() { return true; }
double ReturnZeroDouble() { return 0.0; }
