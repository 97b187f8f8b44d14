/*
 * Gives a section of an air handling unit its default behaviour; many functions are neutral
 * answers (0, -1, empty text, no action) that a section kind can replace. The unit is reached
 * through Unit(), which may yield null, so the calculations carry a fallback for a section without
 * one. Sizes flow from the unit and the section's own fields through GetLunghezza and GetAltezza,
 * which need m_bCalcolata set before they give real values. Accessory choices live in
 * m_mapAccessori, steer several decisions by fixed ids, and are written by SaveToDB. Price lines
 * gathered in m_aPrezzi and m_aPrezziAccessori are merged into the unit's summary, while
 * neighbouring sections are asked in turn for opening data.
 */
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectKindRow.h"
#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/Transaction.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

bool CBaseSect::s_bDisegnoInScala = false;
// Shared by all sections: once set, DrawPicture fits each loaded picture inside its rectangle
// instead of stretching it to fill.
bool CBaseSect::s_bMantieniProporzioni = false;

namespace {

// Shorthand for the tests below that compare an accessory's chosen value id with a fixed one. It
// goes through GetValAccessorio, so it sees the same value as other callers of that method.
bool accessoryIs(CBaseSect &s, int accessory, int value)
{
    return s.GetValAccessorio(accessory) == value;
}

} // namespace

// ---- construction -----------------------------------------------------------

CBaseSect::CBaseSect()
{
    // The base reset first, whatever the final class; then the defaults that
    // the reset leaves at its own values.
    CBaseSect::InitData();
    // These assignments must follow InitData, which sets the flange lengths to 0, 0 and 20 and the
    // quote limit to 2500. A later InitData call brings those reset values back, so whoever calls
    // it again has to restore the options if they are still wanted.
    m_nLenFlangia = int(GetOptionValue(QStringLiteral("LENFLANGIA")));
    m_nLenFlangiaVert = int(GetOptionValue(QStringLiteral("LENFLANGIAVERT")));
    // Kept at twice m_nLenFlangia; GetDamperCenter halves it again, so a change to one of the two
    // fields shifts the offset computed there.
    m_nLenFlangia2 = 2 * m_nLenFlangia;
    m_nAltMaxQuote = 90000;
    m_nOrdineStampa = 49;
    m_bPortaAuto = 1;
    m_nLamieraCorrente = -1;
    for (double &v : m_adQuoteDwg)
        v = -1.0;
    m_rcPicture = QRect();
    m_bDisegnaChiusa = 1;
    m_bDisegnaAperta = 1;
    m_nAccType = -1;
    m_nLatoAttacchi = 1;
}

CBaseSect::~CBaseSect()
{
    m_mapAccessori.clear();
    m_mapValAccessori.clear();
    m_mapValTesto.clear();
}

// Prefers the unit set directly on the section and falls back to the one belonging to the offer.
// The result is null when the section has neither, so callers test it before use.
qv::UnitAccess *CBaseSect::Unit() const
{
    if (m_pUnitAccess)
        return m_pUnitAccess;
    return m_pOffer ? qv::unitAccessFor(m_pOffer) : nullptr;
}

// ---- virtual operations -------------------------------------------------------

void CBaseSect::SetFlowSide(bool sopra) { m_bSopra = sopra ? 1 : 0; }

double CBaseSect::ConvertValue(double value) { return value; }

void CBaseSect::ApplyPriceMultiplier(int priceLine, CCoreGrid *grid, int row)
{
    // The index is checked before m_aPrezzi.at(), which requires a valid position. A bad index or
    // a missing grid leaves the cell as it was.
    if (!grid || priceLine < 0 || priceLine >= m_aPrezzi.size())
        return;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return;
    const QString symbol = unit->GetCurrencySymbol();
    const double unitMultiplier = unit->GetMoltiplicatore(0);
    const priceInfo &line = m_aPrezzi.at(priceLine);
    // The line's own multiplier is its price-table factor (column 7).
    const double lineMultiplier = line.valore2;
    // An option value of exactly 1 switches the note off. Multipliers of zero or less also end
    // here, which keeps the division below away from zero.
    if (GetOptionValue(QStringLiteral("SUPPC_MOLTPRICE")) != 1.0 || lineMultiplier <= 0.0 || unitMultiplier <= 0.0)
        return;
    // The note shows the line's factor relative to the unit's. A line factor of 1.2 with a unit
    // factor of 1.5 gives 0.80; a price of 100 with quantity 2 then becomes 200 and finally 160.
    const double ratio = lineMultiplier / unitMultiplier;
    const Currency amount = ScaleCurrency(ScaleCurrency(line.prezzo, line.qta), ratio);
    grid->SetValueRange(row, 21, QString::asprintf("(multiplier %.2f - ", ratio)
                                      + FormatCurrencyWithSymbol(symbol, amount) + QLatin1Char(')'));
}

bool CBaseSect::GetDoppioLargo(double &) { return false; }
int CBaseSect::GetMixingMode() { return 0; }
void CBaseSect::SetNumAccessoriRows(int count) { m_nRigheAccessori = count; }

double CBaseSect::GetBranchAlt1()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetAlt1At(m_nPosizione) : 0.0;
}

double CBaseSect::GetBranchBase1()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetBase1At(m_nPosizione, m_bRipresa != 0) : 0.0;
}

void CBaseSect::AddDrawingItem(const QString &, infoDwg &, infoSerranda &, CBaseSect *, int) {}
double CBaseSect::AdjustForNeighbour(double length) { return length; }
double CBaseSect::GetAltSep() { return GetBranchAlt1(); }
double CBaseSect::GetLenSep() { return GetBranchBase1(); }
double CBaseSect::GetAltSpallaSep() { return 0.0; }

// Adds the supplement only to lines that already have a positive price, so a line priced at zero
// stays at zero whatever its supplement is.
void CBaseSect::AdjustPriceLine(priceInfo &line)
{
    qv::UnitAccess *unit = Unit();
    if (unit && line.prezzo > Currency() && unit->GetViteria() == 3)
        line.prezzo += Currency::fromDouble(line.moltSupplemento);
}

void CBaseSect::ResetHandleInfo()
{
    m_nManiglie = 0;
    m_nCerniere = 0;
}

void CBaseSect::OnDamperSized(infoSerranda &, double, double) {}

// More than a query: a unit without door pictures also clears both flags, and DrawChiuso and
// DrawAperto then paint nothing. A true result leaves the flags as they were; it does not set them
// again.
bool CBaseSect::CanDrawDoors(int)
{
    qv::UnitAccess *unit = Unit();
    if (unit && unit->NoDoorPictures()) {
        m_bDisegnaChiusa = 0;
        m_bDisegnaAperta = 0;
        return false;
    }
    return true;
}

void CBaseSect::OnLengthChanged() {}
double CBaseSect::GetOption(const QString &key) { return GetOptionValue(key); }
void CBaseSect::GetReportValue(int, QString &text) { text = QStringLiteral(" "); }

// For type 25 the height passed in is ignored and the unit's profile offset takes its place.
// Without a unit even that type keeps the given height.
double CBaseSect::AdjustHeight(double height)
{
    qv::UnitAccess *unit = Unit();
    if (m_nTipo == 25 && unit)
        return double(unit->GetProfileOffset());
    return height;
}

int CBaseSect::GetIdSezione(int typeCode) { return typeCode; }
bool CBaseSect::AcceptDamperSize(double, double, double, double, double, double, double) { return true; }
double CBaseSect::GetHandleInset() { return 107.52; }
double CBaseSect::GetHingeOffset(bool flag) { return flag ? 0.0 : 150.0; }
double CBaseSect::GetVerticalShift() { return 0.0; }
double CBaseSect::GetHingeWidth(bool flag) { return flag ? 0.0 : 8.25; }
double CBaseSect::GetHandleOffset() { return 100.0; }

double CBaseSect::GetScaricoBacinellaY()
{
    // The base tray position: the kinds whose tray position is this drain
    // height (coils, humidifiers) would otherwise ask themselves again.
    const double y = CBaseSect::GetPosYBacinella();
    const double opt = GetOptionValue(QStringLiteral("POSYSCARICOBACINELLA"));
    // The option counts from any value above -1, so 0 is a real setting. It is measured downwards
    // and half the drain diameter is added: 40 with the base diameter of 33 gives -40 - 16.5 =
    // -56.5.
    if (opt > -1.0)
        return -opt - GetDiamScarico() * 0.5;
    return y;
}

void CBaseSect::OnAccessorioLoaded(int, CAccessorioInfo &) {}
void CBaseSect::OnAccessorioDefault(int, CAccessorioInfo &) {}
int CBaseSect::GetForcedAccessorio(int, CAccessorioInfo &) { return -1; }
bool CBaseSect::IsPriceLineVisible(int) { return true; }
void CBaseSect::AddDrawingText(double, double, double, double, double, double) {}
QString CBaseSect::TranslateAccessorioText(int, const QString &text) { return text; }

// On false the reference is left untouched, so the caller must preset it; GetExtraDimX and
// GetExtraDimY rely on this with their 0. On true the unit's allowance comes back with its sign
// reversed.
bool CBaseSect::GetFilterAllowance(bool width, double &value)
{
    qv::UnitAccess *unit = Unit();
    if (!unit || !unit->IsFilterSection(this))
        return false;
    value = -unit->GetFilterAllowance(width);
    return true;
}

void CBaseSect::AdjustDoorLimits(double &, double &, double &) {}
double CBaseSect::GetOwnAltMaxPorta() { return 0.0; }
void CBaseSect::OnCalculated() {}
int CBaseSect::GetDefaultAccessorio(int, int defaultValueId) { return defaultValueId; }

int CBaseSect::GetNumForiVasca()
{
    const double base = GetParametro(QStringLiteral("BASE"));
    // One hole plus one for each full 500 of the base left after taking off 95. BASE 1100 gives
    // 1005 / 500, cut to 2, so n is 3 before the final rounding.
    int n = 1 + int(std::trunc((base - 5.0 - 90.0) / 500.0));
    if (n < 1)
        n = 1;
    // n is whole here, so n + 0.5 is exactly halfway and the count rests on how RoundToDecimals
    // treats a half.
    return int(RoundToDecimals(n + 0.5, 0));
}

QString CBaseSect::GetNoteText(QString &text, int)
{
    text.clear();
    return text;
}

// Series 10 leaves the value to the unit's CalcTempo, series 9 sums a power law over the airflow
// at this position, and other series yield 0.
double CBaseSect::CalcPowerLawValue(int item)
{
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return 0.0;
    const int serie = unit->GetSerieMac();
    if (serie == 10)
        return unit->CalcTempo(item, -1);
    if (serie != 9)
        return 0.0;
    int key = item;
    // Type 21 looks up the item passed in; other types ignore it and use their own type number. A
    // coil section uses its m_nAccType plus a base instead: with m_nAccType 2, type 3 asks for key
    // 502 and another coil type for 512.
    if (m_nTipo != 21) {
        key = m_nTipo;
        if (unit->IsCoilSection(this, 0))
            key = m_nAccType + (m_nTipo == 3 ? 500 : 510);
    }
    return unit->PowerLawSum(key, unit->GetPortataAt(m_nPosizione));
}

double CBaseSect::GetFixedHingePos() { return -1.0; }
double CBaseSect::GetFixedHandlePos() { return -1.0; }

QString CBaseSect::GetShortCode(QString &text)
{
    text.clear();
    return text;
}

bool CBaseSect::IsPriceable(int) { return true; }
bool CBaseSect::HasAccessorio(int, int) { return false; }
void CBaseSect::OnAccessoriLoaded(const QList<int> &) {}
void CBaseSect::OnCadDrawn(infoDwg &) {}
void CBaseSect::DrawCadDetails(int, qv::CadGraphics *, int) {}
double CBaseSect::GetDamperOffset() { return 0.0; }
int CBaseSect::GetDamperSide() { return 4; }
double CBaseSect::GetDamperFrame() { return 28.0; }

double CBaseSect::CalcSlopeRun(double height)
{
    // Without this test a height of zero would still return a length, because the fixed 28 is
    // added at the end.
    if (height <= 0.0)
        return 0.0;
    const double rise = height - 2.0;
    const double slope = rise / std::sin(65.0 * std::numbers::pi / 180.0);
    // Pythagoras gives the horizontal run of a slope standing at 65 degrees. Height 502 has a rise
    // of 500 and a sloped length of about 551.7, so the run is about 233.2, rounded to 233, and
    // the result is 261.
    return RoundToDecimals(std::sqrt(slope * slope - rise * rise), 0) + 28.0;
}

double CBaseSect::GetDamperShift(double) { return 0.0; }
int CBaseSect::CheckDamperText(const QString &) { return 1; }

void CBaseSect::GetDrawingExtent(double, double, double, double, double &, double &)
{
    // The section's drawing object belongs to the production drawing; a
    // section without one leaves the extent as it is.
}

// The text stays empty, yet both in/out values are still lowered, by 0.005 and 0.01. The shift
// adds up when the same variables are passed again.
QString CBaseSect::GetSiglaSezione(QString &text, double, double, double, double &inOut1, double &inOut2)
{
    text.clear();
    inOut1 -= 0.005;
    inOut2 -= 0.01;
    return text;
}

int CBaseSect::GetPictureScale(const QRectF &, infoDwg *) { return 0; }
double CBaseSect::GetRecoveryPower(int) { return 0.0; }

// Sets the door, tray, offset and length fields to their starting values, leaving out the
// accessory maps, the price lines and the forced height. The constructor calls it with the class
// name, since an override of a derived class is not reached during construction.
void CBaseSect::InitData()
{
    m_dLargPorta = 0.0;
    m_dAltPorta = 0.0;
    m_bPortaAsportabile = 0;
    m_dLargPortaPressione = 0.0;
    m_nTipoPorta = -1;
    m_bPortaAuto = 1;
    m_dOffsetPorta = -1.0;
    for (double &v : m_adSerrandeCad)
        v = 0.0;
    m_dCadOffsetX = 0.0;
    m_dCadOffsetY = 0.0;
    // Starts in tray mode 1, the mode in which GetPosYBacinella subtracts the tray height.
    m_dTipoBacinella = 1.0;
    m_dPosXBacinella = 0.0;
    m_dLunghezzaExtra = 0.0;
    // 0 here, like -1, makes GetLunghezza take the length from the section kind; for the forced
    // length on the next line just -1 means none.
    m_nLunghezzaStd = 0;
    m_nLunghezzaForzata = -1;
    m_dPosX = 0.0;
    m_bAperturaRipresa = 0;
    m_bAperturaTestata = 0;
    m_bLineaExtraBacinella = 0;
    m_dAltLineaExtraBacinella = 0.0;
    m_dOffsetVentilatore = 0.0;
    m_bSezioneInterna = 0;
    m_dValoreCalcolato = 0.0;
    m_nInizioPorta = -1;
    m_nFinePorta = -1;
    m_nAccoppiamento = -1;
    m_nLenFlangia = 0;
    m_nLenFlangia2 = 0;
    m_nLenFlangiaVert = 20;
    m_nAltMaxQuote = 2500;
}

int CBaseSect::GetPosizione() { return m_nPosizione; }
int CBaseSect::GetTipoPortaPressione() { return int(GetOptionValue(QStringLiteral("TIPOPORTAPRESSIONE"))); }

// Gives 0 until the section is calculated. The width is asked for code 99, not for this section's
// position, so it is the same for sections of one unit that have been calculated.
int CBaseSect::GetNetBase()
{
    qv::UnitAccess *unit = Unit();
    if (!IsCalcolata() || !unit)
        return 0;
    return unit->GetNetBaseAt(99);
}

double CBaseSect::GetMaxProfMacchina() { return 0.0; }

double CBaseSect::GetMaxLenModulo()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetMaxLenModulo() : 0.0;
}

bool CBaseSect::IsEnabled() { return true; }

// A missing unit counts as drawable; only a unit that reports NoDrawing prevents it.
bool CBaseSect::IsDrawable(int)
{
    qv::UnitAccess *unit = Unit();
    return !(unit && unit->NoDrawing());
}

bool CBaseSect::IsIspezione(int) { return false; }
double CBaseSect::SpareC() { return 0.0; }
int CBaseSect::GetDoorSide(int) { return 0; }
bool CBaseSect::HasLinkedSection() { return false; }
bool CBaseSect::GetDoorRange(double &, double &, infoPannelliSezione &) { return true; }
bool CBaseSect::CanMerge() { return true; }
bool CBaseSect::IsSpecialPanel(double, double, double, double, double, double, double, double, double) { return false; }

QString CBaseSect::GetTcwName(QString &text)
{
    text = QString::asprintf("%d.dxf", m_nTipo);
    return text;
}

double CBaseSect::SpareD(double) { return -1.0; }
double CBaseSect::GetAlt1() { return GetBranchAlt1(); }
double CBaseSect::GetBase1() { return GetBranchBase1(); }
double CBaseSect::GetSpessoreSep() { return 100.0; }
int CBaseSect::GetNumComponents() { return 1; }

// Centres the opening in the unit's height: a height of 1000 and an opening of 600 leave 200 on
// each side. GetAlt1 can be replaced by a section kind, so the offset follows that kind's opening.
// GetOffsetX does the same for the width.
double CBaseSect::GetOffsetY()
{
    qv::UnitAccess *unit = Unit();
    const double h = unit ? unit->GetAltezzaAt(m_nPosizione) : 0.0;
    return (h - GetAlt1()) / 2.0;
}

double CBaseSect::GetPieceMargin() { return 30.0; }

double CBaseSect::GetOffsetX()
{
    qv::UnitAccess *unit = Unit();
    const double b = unit ? unit->GetBaseAt(m_nPosizione) : 0.0;
    return (b - GetBase1()) / 2.0;
}

double CBaseSect::GetBacinellaOffset() { return 0.0; }
bool CBaseSect::IsOutdoorExecution() { return false; }
bool CBaseSect::ForceBendExtras() { return false; }
double CBaseSect::GetMaxPressureDrop(int) { return 9999.0; }


void CBaseSect::OnBeforeDraw(double, double) {}
double CBaseSect::GetFrontThickness(int) { return 0.0; }
double CBaseSect::GetLenBacinella() { return 0.0; }
double CBaseSect::SpareE(double, double) { return 0.0; }
double CBaseSect::GetPosXBacinella() { return m_dPosXBacinella; }

double CBaseSect::GetPosYBacinella()
{
    qv::UnitAccess *unit = Unit();
    // The thickness call returns a doubled value, so half of it is a single panel. The division is
    // between integers and drops an odd remainder.
    const int half = unit ? unit->GetPanelThickness2x(-1) / 2 : 0;
    // A tray of mode 1 sits its own height lower.
    const double d = m_dTipoBacinella == 1.0 ? half - GetAltBacinella() + 5 : double(half + 5);
    double y = GetBacinellaOffset() + d;
    // A section on the upper level is raised by the profile offset and, where the extras are
    // available, by the extra profile height.
    if (m_bSopra) {
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        y += (ex ? ex->GetProfileExtraHeight() : 0.0) + (unit ? unit->GetProfileOffset() : 0);
    }
    return y;
}

void CBaseSect::OnTrayDimension(int, infoOggettiCad &) {}
double CBaseSect::GetDiamScarico() { return 33.0; }
void CBaseSect::AddCadEntity(infoPannelliSezione &, double, double, double, double, double, double, double, double,
                             int)
{
}

QString CBaseSect::GetScaricoText(QString &text)
{
    text = QStringLiteral("\u00D8 1\"G");
    return text;
}

bool CBaseSect::HasRecoveryOption() { return false; }
int CBaseSect::GetMonoblocco()
{
    // Whether the section that splits the unit can be built as one block:
    // 0 no, 1 yes, 2 for a unit of construction type 1.
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return 0;
    // This answer comes before the split is looked at, so a unit of this type gets 2 even when it
    // has no level split.
    if (unit->GetTipoCostruzione() == 1)
        return 2;
    qv::UnitExtras *extras = qv::unitExtrasOf(this);
    const int split = extras ? extras->GetLevelSplitPos() : -1;
    // The deciding section is the one right after the split position; with no split or no section
    // there, one block is ruled out.
    if (split < 0 || !unit->GetSezione(split + 1))
        return 0;
    qv::DamperUnitAccess *dampers = qv::damperAccess(unit);
    const double L = GetLunghezza();
    const double H = GetAltezza();
    const double maxProf = GetMaxProfMacchina();
    const double maxLen = unit->GetMaxLenModulo();
    // True only when dampers is set, which is why the branches guarded by fianco use that pointer
    // without testing it again.
    const bool fianco = dampers && dampers->IsFianco();
    const double outer = extras ? extras->GetOuterBaseAt(m_nPosizione) : 0.0;
    if (m_nTipo == 8) {
        const bool stacked = (extras && extras->IsVerticale()) || unit->IsStacked();
        if (!stacked || GetOptionValue(QStringLiteral("TIPODIVISIONE3SERR")) == 1)
            return 0;
        double X = outer;
        double Y = H;
        // On a side-by-side unit the two measures change roles: the section height is checked
        // against the machine depth limit, and the total outer width against the damper height
        // limit.
        if (fianco) {
            X = H;
            Y = dampers->GetTotalOuterBase();
        }
        const double hMax = dampers ? dampers->GetAltMonoblocco3Serrande() : 0.0;
        // Above the height limit both the length and the depth must fit; at or below it one of
        // them is enough. With hMax 1000, Y 1200 needs both, while Y 900 passes with the length
        // alone.
        if (Y > hMax && L <= maxLen && maxProf >= X)
            return 1;
        if (Y <= hMax && (L <= maxLen || maxProf >= X))
            return 1;
        return 0;
    }
    if (m_nTipo == 22 || m_nTipo == 23) {
        if (GetOptionValue(QStringLiteral("TIPODIVISONEREC")) == 1)
            return 0;
        const double X = fianco ? double(unit->GetPanelThickness2x(-1)) + GetNetBase() : outer;
        const double hm = dampers ? dampers->GetAltMonoblocco() : 0.0;
        // Three ways to pass, tried in order: the length fits within hm and the depth fits; the
        // height exceeds hm and both length and depth fit; or the height is within hm and either
        // of them fits. Without damper access hm is 0, which in practice leaves the middle case.
        if (maxProf >= X && hm >= L)
            return 1;
        if (H > hm && maxLen >= L && maxProf >= X)
            return 1;
        if (hm >= H && (maxLen >= L || maxProf >= X))
            return 1;
        return 0;
    }
    return 0;
}
bool CBaseSect::IsMirrored(int, int) { return false; }
void CBaseSect::AddDamperCadExtra(CArrayCad &, int, double, double, double, double, int) {}
bool CBaseSect::IsLinkedTo(CBaseSect *) { return false; }
double CBaseSect::GetLenGiunto(int) { return 160.0; }
int CBaseSect::GetDamperSideFwd() { return GetDamperSide(); }
double CBaseSect::GetDamperTolerance() { return 0.2; }
bool CBaseSect::HasDoubleDoor(int) { return false; }
double CBaseSect::GetDoorWidth(int) { return m_dLargPorta; }
double CBaseSect::GetPressureDoorWidth() { return HasPressureDoor(0) ? m_dLargPortaPressione : 0.0; }
int CBaseSect::GetCornicePorta() { return GetOptionValue(QStringLiteral("CORNICEPORTEPRESSIONE")) == 1.0 ? 1 : 0; }
bool CBaseSect::HasSpecialDoor(int) { return false; }
double CBaseSect::GetDoorOffset(double offset, double, double, double) { return offset; }
double CBaseSect::GetDoorCorrection(double, double, double) { return 0.0; }

// Half the length, moved back by 50 on sections longer than 110. Length 600 splits at 250 and
// length 110 at 55. The threshold keeps the result positive, since half of anything above 110
// exceeds 55.
double CBaseSect::GetPanelSplit()
{
    const double len = GetLunghezza();
    double split = len * 0.5;
    if (len > 110.0)
        split -= 50.0;
    return split;
}

bool CBaseSect::IsPanelOk(svilPann &) { return true; }

// Two accessory choices force -1, ahead of the unit's inspection side that GetOfferDamperMode
// returns: value 62 of accessory 26 or value 94 of accessory 41.
qint16 CBaseSect::GetDamperMode()
{
    if (accessoryIs(*this, 26, 62) || accessoryIs(*this, 41, 94))
        return -1;
    return GetOfferDamperMode();
}

double CBaseSect::GetDamperThickness() { return 12.0; }
double CBaseSect::GetDamperDepth() { return 115.0; }
void CBaseSect::AddOpeningDetail(infoPannelliSezione &, CBaseSect *, int, double, double, double, double, int) {}
void CBaseSect::AddSideOpening(CArrayCad &, int, double, double, double, double, int) {}
void CBaseSect::AddTopOpening(CArrayCad &, int, double, double, double, double, int) {}
void CBaseSect::DrawQuoteFront(infoPannelliSezione &, double, double, int) {}
void CBaseSect::DrawQuoteSide(infoPannelliSezione &, double, double, int) {}
void CBaseSect::DrawQuoteEsecutivo(infoPannelliSezione &, double, double, int) {}
double CBaseSect::DrawQuoteTop(CBaseSect *section)
{
    if (!section || !section->m_serranda.posIntermedia)
        return 0.0;
    const double h = int(section->m_serranda.dimH);
    const double b = int(section->m_serranda.dimB);
    if (h * b == 0.0)
        return 0.0;
    // The drawing hook sees a copy of the damper record.
    infoSerranda copy = section->m_serranda;
    infoDwg record;
    AddDrawingItem(QString(), record, copy, section, 0);
    return h - section->m_serranda.dimH;
}
bool CBaseSect::IsOversize() { return false; }
double CBaseSect::AdjustNeighbourLength(bool, double length, infoSerranda *, infoDwg *) { return length; }
// Asks the virtual GetTipo, not the field, so a kind that reports type 8 is returned as the damper
// section.
CBaseSect *CBaseSect::GetSerrandeSect() { return GetTipo() == 8 ? this : nullptr; }
void *CBaseSect::GetInnerObject() { return nullptr; }
void *CBaseSect::GetExchangerData() { return nullptr; }

// The unit's tray height has priority; the general option serves a section that has no unit.
// GetPosYBacinella subtracts this value in tray mode 1.
double CBaseSect::GetAltBacinella()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetAltBacinella() : GetOptionValue(QStringLiteral("ALTBACINELLA"));
}

void CBaseSect::ResetResult()
{
    m_bPortaAuto = 1;
    m_dOffsetVentilatore = 0.0;
}

void CBaseSect::GetPartnerOpening(QRectF &opening) { opening = QRectF(); }

void CBaseSect::CalcOpeningRect(QRectF &rect, int, int)
{
    // No opening towards a neighbour: both corner pairs at -1.
    rect = QRectF(QPointF(-1, -1), QPointF(-1, -1));
}

double CBaseSect::GetHalf(double value) { return value * 0.5; }
int CBaseSect::GetDamperLayout() { return 1; }

// The stored offsets take effect only while the unit is in CAD mode. Elsewhere they read as 0
// though the fields keep their values.
double CBaseSect::GetCadOffsetX()
{
    qv::UnitAccess *unit = Unit();
    return unit && unit->IsCadMode() ? m_dCadOffsetX : 0.0;
}

double CBaseSect::GetCadOffsetY()
{
    qv::UnitAccess *unit = Unit();
    return unit && unit->IsCadMode() ? m_dCadOffsetY : 0.0;
}

QString CBaseSect::SpareF(QString &text, int)
{
    text.clear();
    return text;
}

void CBaseSect::OnDoorRecord(svilPann &, int) {}
CBaseSect *CBaseSect::GetCondensateSection(int) { return nullptr; }

double CBaseSect::GetTopClearance()
{
    qv::UnitAccess *unit = Unit();
    return 55.0 - (unit ? double(unit->GetProfileOffset()) : 0.0);
}

void CBaseSect::SpareG(int, int) {}
bool CBaseSect::UsesBendVariantA() { return false; }
bool CBaseSect::UsesBendVariantC() { return false; }
bool CBaseSect::UsesBendVariantB() { return false; }
void CBaseSect::AddCadLabel(infoPannelliSezione &, double, double, double, double, double, double, double, double) {}
bool CBaseSect::HasDamperFrame() { return false; }
void CBaseSect::AddDamperFrame(CArrayCad &, int, double, double, double, double, int) {}

QString CBaseSect::GetQuoteLayer(QString &text)
{
    text = QStringLiteral("int");
    return text;
}

bool CBaseSect::HasDoorOptionA(int) { return false; }
bool CBaseSect::HasDoorOptionB(int) { return false; }
double CBaseSect::SpareI(double) { return 30.0; }
double CBaseSect::GetDamperSize(int, bool which, int) { return which ? double(m_nLenFlangiaVert) : double(m_nLenFlangia); }
double CBaseSect::GetEndLengthMin(CBaseSect *) { return 0.0; }
bool CBaseSect::UsesEndPanel() { return true; }
double CBaseSect::GetDamperArea() { return 0.0; }
// A null array or a negative side counts as free. Any other side is used directly as an index, so
// it must lie inside the caller's array.
bool CBaseSect::IsSideFree(int side, const bool *flags) { return !flags || side < 0 || !flags[side]; }

bool CBaseSect::CheckPartnerConfig(CBaseSect *section)
{
    return section && section->GetValAccessorio(26) == 816;
}

double CBaseSect::GetFanSetting() { return 0.0; }

// Amounts are added to whatever the unit's list already holds, which is how several sections share
// one summary. Calling this twice for a section counts its lines twice unless the list is emptied
// in between.
void CBaseSect::CalcPriceSummary()
{
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return;
    QList<riepilogo> &summary = unit->GetPriceSummary();
    riepilogo work;
    // Merges by summary group: lines of 100 and 40 with the same idRiepilogo end up as one entry
    // of 140, and a group not seen before gets its own entry. Entries therefore stand in the order
    // in which their groups first appear.
    auto add = [&](const priceInfo &line) {
        work.idGruppo = line.idRiepilogo;
        work.importo1 = line.prezzo;
        for (riepilogo &r : summary) {
            if (r.idGruppo == work.idGruppo) {
                r.importo1 += work.importo1;
                return;
            }
        }
        summary.append(work);
    };
    for (const priceInfo &line : std::as_const(m_aPrezzi))
        add(line);
    for (const priceInfo &line : std::as_const(m_aPrezziAccessori))
        add(line);
}

int CBaseSect::GetValAccessorioFwd(int accessoryId) { return GetValAccessorio(accessoryId); }
void CBaseSect::CompareDamperSize(double, double) {}
bool CBaseSect::IsRecoveryCoil() { return false; }
bool CBaseSect::CheckNeighbourQuote(CBaseSect *) { return false; }
void CBaseSect::AddQuoteLamiera(QList<CQuotaLamiera> &) {}

// The offset is set to 0 first, so a false result also leaves a defined value.
bool CBaseSect::GetDamperCenter(double &offset)
{
    offset = 0.0;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return false;
    const int h = unit->GetPanelThickness2x(-1) / 2;
    const int p = unit->GetProfileOffset();
    const int limit = p - h + 20;
    // The flange must exceed the profile offset, less one panel thickness, plus 20. With a
    // thickness of 25 and an offset of 30 the limit is 25: a flange of 30 passes and one of 25
    // does not. With m_nLenFlangia2 at twice the flange, the offset returned is still 0, so the
    // return value carries the answer.
    if (m_nLenFlangia > limit) {
        offset = double(m_nLenFlangia - m_nLenFlangia2 / 2);
        return true;
    }
    return false;
}

void CBaseSect::AddProductionNote(int, int) {}
void CBaseSect::GetDamperJoint(int, double &, double &, CBaseSect *, int) {}
bool CBaseSect::GetDamperText(int, double &, double &, CArrayCad *, double, int) { return false; }
bool CBaseSect::IsDamperOnTop(int) { return false; }

QString CBaseSect::GetHingeLayer(QString &text)
{
    text = QStringLiteral("int");
    return text;
}

// Writes the face only when one of three accessory choices is present, so the caller must give it
// a starting value. Inspection side 1 selects face 3; another side, or no unit, selects face 1.
void CBaseSect::GetTipoBasamento(int &face)
{
    if (accessoryIs(*this, 188, 3270) || accessoryIs(*this, 189, 3271) || accessoryIs(*this, 202, 3272)) {
        qv::UnitAccess *unit = Unit();
        face = unit && unit->GetInspectionSide() == 1 ? 3 : 1;
    }
}

bool CBaseSect::CanSplitParts() { return true; }
bool CBaseSect::HasPressureDoorFwd(int value) { return HasPressureDoor(value); }

// A positive height of the section's own wins over the general option; zero or less means that the
// section sets none.
double CBaseSect::GetAltMaxPorta()
{
    const double own = GetOwnAltMaxPorta();
    return own > 0.0 ? own : GetOptionValue(QStringLiteral("ALTMAXPORTA"));
}

int CBaseSect::GetOmega(int) { return 0; }
double CBaseSect::GetPanelLength() { return double(GetLunghezza()); }
void CBaseSect::OnFanChanged(bool) {}
bool CBaseSect::IsStandard() { return true; }
bool CBaseSect::CheckPartLimits() { return true; }
double CBaseSect::GetPartOffsetX() { return 0.0; }

void CBaseSect::NotifyOffer(int)
{
    if (qv::UnitAccess *unit = Unit())
        unit->Notify(0, 0, 1);
}

// Keeps the low 16 bits and reads them as a signed number: -1 stays -1, 65536 becomes 0 and 40000
// becomes -25536.
void CBaseSect::SetCurrentPart(int index) { m_nLamieraCorrente = qint16(quint16(quint32(index) & 0xFFFFu)); }
void CBaseSect::AdjustPortholePos(double &, double &) {}

int CBaseSect::GetOfferValue()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetDefaultDamperMaterial() : int(GetOptionValue(QStringLiteral("MATSERRANDEDEFAULT")));
}

int CBaseSect::AdjustMirrorFlag(int orientation, quint8) { return orientation; }
void CBaseSect::SetNumero(int number) { m_nNumero = number; }

double CBaseSect::GetPriceQuantity(const priceInfo &)
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetPriceQuantity(this) : 1.0;
}

void CBaseSect::CalcPrezzo() {}
void CBaseSect::OnGridCreated(CCoreGrid *) {}
bool CBaseSect::CanEditGrid() { return false; }
void CBaseSect::SetPosizione(int position) { m_nPosizione = position; }
void CBaseSect::OnFilterChanged(int, int) {}
int CBaseSect::GetFanCount() { return 0; }
double CBaseSect::GetFanPower(int) { return 0.0; }
double CBaseSect::GetEfficienzaUmid(double, double) { return 0.0; }
double CBaseSect::SpareK() { return 0.0; }

// Passes the request on and returns true whatever GetNeighbourOpening says. The walk calls this
// method on the neighbour, so a section kind that replaces it can fill in its own opening and end
// the walk.
bool CBaseSect::GetNeighbourOpeningFwd(infoApertura &opening, int value)
{
    GetNeighbourOpening(opening, value);
    return true;
}

// Walks against the airflow to find where the section's air comes from. The opening is left
// unchanged when the walk ends without an answer, and the result is true in each case, so it does
// not tell the caller whether anything was filled in.
bool CBaseSect::GetNeighbourOpening(infoApertura &opening, int value)
{
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return true;
    // With reversed flow the section upstream is the one after this position, otherwise the one
    // before it.
    CBaseSect *n = m_bFlussoInverso ? unit->FindSezioneAfter(m_nPosizione, 1) : unit->FindSezioneBefore(m_nPosizione, 1);
    if (!n) {
        // The first section of its row: an upper-level row that starts after
        // the level split takes its air from the split section, any other row
        // from its branch of the unit.
        qv::UnitExtras *extras = qv::unitExtrasOf(this);
        const int topLast = extras ? extras->GetTopLastIndex() : -1;
        const int split = extras ? extras->GetLevelSplitPos() : -1;
        CBaseSect *splitSection = split >= 0 ? unit->GetSezione(split + 1) : nullptr;
        // The split section is used only when this one is on the upper level and lies past topLast
        // but not past split. With topLast 3 and split 7 that means positions 4 to 7; elsewhere
        // the branch of the unit answers.
        if (topLast >= m_nPosizione || split < m_nPosizione || !m_bSopra || !splitSection) {
            // The branch values are given only when the requested side matches this section's own
            // opening side. Code 99 reads the supply airflow and -1 the return airflow.
            if (opening.ripresa == m_bAperturaRipresa) {
                opening.portata = unit->GetPortataAt(opening.ripresa == 0 ? 99 : -1);
                double values[4] = {0.0, 0.0, 0.0, 0.0};
                // The four values are copied only after a successful read, so a failed one keeps
                // what the opening held before.
                if (extras && extras->GetAriaRamo(opening.ripresa, values))
                    std::copy(std::begin(values), std::end(values), std::begin(opening.valori));
            }
            return true;
        }
        n = splitSection;
    }
    // Reads the stored length, not GetLunghezza, so it sees the result of the neighbour's last
    // calculation. A neighbour of length 20 or less ends the walk.
    if (n == this || n->m_nLunghezza <= 20)
        return true;
    // Two sections whose flows point at each other would ask each other for
    // ever: a section already asked in this walk ends it.
    thread_local QList<const CBaseSect *> asking;
    if (asking.contains(this))
        return true;
    // The entry must be removed again after the nested call. If it stayed, later requests to this
    // section on the same thread would end at the test above without an answer.
    asking.append(this);
    n->GetNeighbourOpeningFwd(opening, value);
    asking.removeOne(this);
    return true;
}

// The placeholder is matched without regard to case and becomes a code that ends in the machine
// id: id 12 gives PRICEGSMMAHU12, and a section without a unit gets id 0.
QString CBaseSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    // The base knows one placeholder; any other code has no price ("-1").
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) == 0) {
        qv::UnitAccess *unit = Unit();
        text = QString::asprintf("PRICEGSMMAHU%d", unit ? unit->GetIdMacchina() : 0);
    } else {
        text = QStringLiteral("-1");
    }
    return text;
}

bool CBaseSect::IsMultiPrice() { return false; }

void CBaseSect::DrawPicture(QPainter &painter, const QRectF &rect, int)
{
    // Remembers the whole rectangle offered, not the smaller one the picture may be fitted into
    // below.
    m_rcPicture = rect.toRect();
    QRectF target = rect;
    if (s_bMantieniProporzioni && m_emf.IsLoaded() && m_emf.GetWidth() > 0 && rect.width() > 0) {
        // Keep the picture's own proportions inside the rectangle, centred.
        const double ratio = m_emf.GetAspectRatio();
        // The ratio is height over width. In a rectangle of 200 by 100, a ratio of 0.8 first gives
        // a height of 160; that is too tall, so the height becomes 100 and the width 125, with
        // 37.5 free on the left and right.
        double w = rect.width();
        double h = w * ratio;
        if (h > rect.height()) {
            h = rect.height();
            w = ratio > 0 ? h / ratio : w;
        }
        target = QRectF(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h);
    }
    m_emf.Draw(painter, target);
}

int CBaseSect::GetLenPartner() { return 0; }
int CBaseSect::GetHeightPartner() { return 0; }
int CBaseSect::GetNumModulo() { return int(m_dNumModulo); }
bool CBaseSect::SpareL() { return false; }
void CBaseSect::DrawReportGraph(int) {}
void CBaseSect::GetDescrizione(QStringList &) {}

// The index is both input and output: name X with index 3 looks up "X_3" and replaces 3 with the
// value stored there. When the key is absent the index keeps its value.
void CBaseSect::LookupIndex(const QString &name, int &index)
{
    const QString key = QString::asprintf("%s_%d", name.toUtf8().constData(), index);
    const auto it = PrintOfferFlags.constFind(key);
    if (it != PrintOfferFlags.constEnd())
        index = it.value();
}

void CBaseSect::GetReportTitle(int, int, QString &text) { text = PrintLanguage().GetText(m_nIdDescr); }
void CBaseSect::FillSummaryGrid(CCoreGrid *, int, int) {}
void CBaseSect::FillOfferText(QString &) {}
void CBaseSect::FillPriceText(QString &, int) {}
void CBaseSect::GetPrezzoUnitText(QString &text, int) { text = m_prezzo.toString(2); }

void CBaseSect::BuildHandleText()
{
    // Handles and hinges by the unit height against the section's door height.
    qv::UnitAccess *unit = Unit();
    const double height = unit ? unit->GetAltezzaAt(99) : 0.0;
    const double door = GetAltezzaPorta();
    m_nManiglie = 0;
    // The three tests run in order and a later match overwrites an earlier one. Height 900 with
    // door 700 first gets one handle and two hinges, then three of each; height 1200 with door
    // 1200 stops at two and two.
    if (height <= 1000) {
        m_nManiglie = 1;
        m_nCerniere = 2;
    }
    if (height > 1000 && door >= height) {
        m_nManiglie = 2;
        m_nCerniere = 2;
    }
    if (height > door) {
        m_nManiglie = 3;
        m_nCerniere = 3;
    }
    // The counts stay for the accessory pricing: clearing them here
    // (ResetHandleInfo) would price no handle and no hinge.
    const int series = unit ? unit->GetHandleSeries() : 0;
    m_strCodiceCerniere = QStringLiteral("CERNIERA");
    // The handle code joins a prefix, chosen by whether there is a pressure door, with the unit's
    // handle series: series 2 gives MANPRESS2 or MAN2. Without a unit the series is 0.
    m_strCodiceManiglie = HasPressureDoor(0) ? QString::asprintf("MANPRESS%d", series)
                                             : QString::asprintf("MAN%d", series);
}


bool CBaseSect::IsMulti() { return false; }
void CBaseSect::OnAccessorioRead(int, CAccessorioInfo &) {}
void CBaseSect::OnPartnerChanged(int, int, int, int) {}
void CBaseSect::BeforeLengthRounding(int) {}

// Also stores the result in m_nLunghezza, which GetNeighbourOpening reads directly. An
// uncalculated section and CAD mode return early and leave that field alone.
int CBaseSect::GetLunghezza()
{
    if (!IsCalcolata())
        return -1;
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    if (m_nLunghezzaStd != 0 && m_nLunghezzaStd != -1) {
        m_nLunghezza = m_nLunghezzaStd;
    } else {
        // LEN of the section kind; a type outside the kind table keeps the
        // previous length.
        int kindLength = -1;
        if (unit) {
            kindLength = unit->GetStandardLength(m_nTipo);
        } else {
            const QSqlRecord kind = qv::sectKindRow(m_nTipo);
            if (!kind.isEmpty())
                kindLength = kind.value(qv::kindrow::Length).toInt();
        }
        if (kindLength >= 0)
            m_nLunghezza = kindLength;
    }
    int len = int(m_nLunghezza + m_dLunghezzaExtra);
    // len is already taken, so a hook that changes the length or the extra length no longer
    // affects this call. The forced length is read later and can still be set here.
    BeforeLengthRounding(-1);
    // A negative length is turned positive and skips the rounding, so it keeps its exact size.
    if (len < 0) {
        len = -len;
    } else {
        int step = int(GetOption(QStringLiteral("STEPLEN")));
        if (step < 1)
            step = 10;
        // Rounds up to the next multiple of the step: with step 10, 1234 becomes 1240 and 1240
        // stays. A step below 1 was replaced by 10, which also avoids dividing by zero.
        if (len % step != 0)
            len = (len / step + 1) * step;
    }
    // The forced length comes last and is taken exactly as given, without extra length or
    // rounding.
    if (m_nLunghezzaForzata != -1)
        len = m_nLunghezzaForzata;
    m_nLunghezza = len;
    return len;
}

int CBaseSect::GetAltezza()
{
    if (!IsCalcolata())
        return 0;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    qv::UnitLayout layout;
    // The layout is filled only when this call succeeds, so the tests below check known before
    // reading any of its fields.
    const bool known = ex && ex->GetUnitLayout(layout);
    // The branch: with heights per branch, -1 for the return level and 99
    // for the supply; otherwise the section's own position.
    int code = m_nPosizione;
    if (known && layout.branchHeights)
        code = m_bSopra || (layout.stacked && m_nPosizione < layout.posRipresa + 1) ? -1 : 99;
    int height = unit ? int(unit->GetAltezzaAt(code)) + unit->GetPanelThickness2x(-1) : 0;
    if (known && unit->GetTipoCostruzione() == 1 && !layout.sideBySide && layout.posRipresa != -1)
        height = int(ex->GetOuterAltezzaAt(m_nPosizione));
    // From here each later source replaces the earlier one: a forced height other than 0 beats the
    // computed one, and a positive CAD height beats both while CAD mode is on.
    if (m_nAltezzaForzata != 0)
        height = m_nAltezzaForzata;
    // The production layout's own height while the unit is shown in production mode.
    if (unit && unit->IsCadMode() && m_dAltezzaCad > 0.0)
        height = int(m_dAltezzaCad);
    return height;
}

bool CBaseSect::IsCalcolata() { return m_bCalcolata != 0; }

bool CBaseSect::HoldsResults() { return IsCalcolata(); }
bool CBaseSect::IsModified() { return m_bModificata != 0; }
bool CBaseSect::IsModified2() { return m_bModificata2 != 0; }
void CBaseSect::SetModified(bool flag) { m_bModificata = flag ? 1 : 0; }
void CBaseSect::SetModified2(bool flag) { m_bModificata2 = flag ? 1 : 0; }

bool CBaseSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // Delete, then insert, as one step: a failure leaves the stored rows.
    // Inside the unit's save the step joins the save's transaction.
    qv::TransactionScope step(session);
    // If the transaction did not start, ok is false from the outset, no statement runs and the
    // method ends with a rollback and false.
    bool ok = step.active();
    QSqlQuery del(session);
    del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_ACCESSORI WHERE IDOfferRighe = ? AND IDSezOfferta = ?")));
    del.addBindValue(rowKey);
    del.addBindValue(sectionKey);
    ok = ok && del.exec();
    QSqlQuery ins(session);
    ok = ok && ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, "
                                          "IDValAccessorio) VALUES (?, ?, ?, ?)")));
    for (auto it = m_mapAccessori.constBegin(); ok && it != m_mapAccessori.constEnd(); ++it) {
        // Only choices that differ from the default are stored. An accessory without a row
        // therefore stands for its default value, and going back to the default is saved by the
        // delete above.
        if (it->value == it->defaultValue)
            continue;
        // The four values must follow the column order of the statement. Each exec starts the
        // positional binding afresh, so the prepared insert serves every row.
        ins.addBindValue(rowKey);
        ins.addBindValue(sectionKey);
        ins.addBindValue(it.key());
        ins.addBindValue(it->value);
        ok = ins.exec();
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    if (ok)
        m_nIdSezOfferta = sectionKey;
    return ok;
}

bool CBaseSect::IsPlainSection()
{
    switch (m_nTipo) {
    case 7:
    case 8:
        return false;
    case 6:
        // Type 6 is the one case that depends on a choice: it is plain unless accessory 26 has
        // value 61.
        return GetValAccessorio(26) != 61;
    case 16: case 24:           // plenum
    case 21:                    // fan
    case 26:                    // inspection
    case 25:                    // junction
    case 22: case 23:           // recovery
    case 20:                    // silencer
    case 1: case 2: case 3: case 4: case 29: // coils (the electric heater is plain)
    case 17: case 18: case 19:  // humidifiers
        return false;
    default:
        return true;
    }
}

double CBaseSect::GetOuterHeight() { return -1.0; }
double CBaseSect::GetRecircRatio() { return -1.0; }
int CBaseSect::GetNElemCV() { return 0; }
double CBaseSect::GetAltElemCV() { return 0.0; }

QString CBaseSect::GetMateriale(QString &text)
{
    text.clear();
    return text;
}

double CBaseSect::GetSurfaceArea()
{
    qv::UnitAccess *unit = Unit();
    const double w = unit ? unit->GetBaseAt(m_nPosizione) : 0.0;
    const double h = unit ? unit->GetAltezzaAt(m_nPosizione) : 0.0;
    // Width plus height, times length, scaled down by a million: 1000 long, 1200 wide and 800 high
    // gives 2.0. The section must be calculated first, because GetLunghezza returns -1 until then.
    return GetLunghezza() * (w + h) / 1000000.0;
}

bool CBaseSect::IsReversible() { return false; }

QString CBaseSect::GetPostText(QString &text)
{
    text.clear();
    return text;
}

QString CBaseSect::GetDwgBlockName(QString &text, int view)
{
    text.clear();
    // The rows come through a provider shared by the class. Without a provider, or when it has no
    // rows for this section, the name stays empty.
    const QList<CQuotaLamiera> *rows = s_configurationRows ? s_configurationRows(this) : nullptr;
    if (!rows)
        return text;
    const CQuotaLamiera *found = nullptr;
    for (const CQuotaLamiera &row : *rows) {
        if (!row.flags54[0])
            continue;
        bool ok = false;
        // The section type is stored as text in this column. A row whose text is not a whole
        // number is passed over instead of being read as type 0.
        const int type = row.formulaMateriale.trimmed().toInt(&ok);
        if (!ok || type != m_nTipo)
            continue;
        // A dim2 of zero or less fits any drawing variant, and the first fitting row wins. A
        // general row placed ahead of a specific one therefore hides it.
        if (row.dim2 <= 0 || int(row.dim2) == m_nVarianteDisegno) {
            found = &row;
            break;
        }
    }
    if (!found)
        return text;
    const QString &base = found->testo28;
    // View 0 and the positive views each have a name column of their own and fall back to the base
    // name when it is empty; a negative view takes the base name directly.
    if (view == 0)
        text = found->testi39[0].isEmpty() ? base : found->testi39[0];
    else if (view > 0)
        text = found->testo29.isEmpty() ? base : found->testo29;
    else
        text = base;
    QString post;
    text += GetPostText(post);
    if (view == 2 || view == 3) {
        text += view == 2 ? QStringLiteral("_P") : QStringLiteral("_F");
        // Drops an S or D standing before an underscore, anywhere in the name and not just before
        // the new suffix. ABS in view 2 becomes ABS_P and then AB_P. The S pass runs first, so
        // ADS_P ends as A_P.
        text.replace(QStringLiteral("S_"), QStringLiteral("_"));
        text.replace(QStringLiteral("D_"), QStringLiteral("_"));
    }
    return text;
}

double CBaseSect::DrawDwgDamper(double, double) { return 0.0; }

qint16 CBaseSect::GetOfferDamperMode()
{
    qv::UnitAccess *unit = Unit();
    return unit ? qint16(unit->GetInspectionSide()) : qint16(0);
}

void CBaseSect::DrawEmf(bool test) { LoadUnitPicture(test); }
bool CBaseSect::CheckDimensioni(int) { return true; }
void CBaseSect::RefitToSizes() {}

// The allowance is cut to a whole number. A section that is not a filter section gets 0.
int CBaseSect::GetExtraDimX()
{
    double v = 0.0;
    return GetFilterAllowance(true, v) ? int(v) : 0;
}

int CBaseSect::GetExtraDimY()
{
    double v = 0.0;
    return GetFilterAllowance(false, v) ? int(v) : 0;
}

void CBaseSect::AdjustDamperRect(QRectF &, int) {}
void CBaseSect::InflateOpening(QRectF &rect, int) { rect.adjust(-2, -2, 2, 2); }
int CBaseSect::GetReportRows() { return 0; }
double CBaseSect::SpareM() { return 0.0; }
double CBaseSect::SpareN() { return 0.0; }

void CBaseSect::DrawChiuso(QPainter &painter, const QRectF &rect, int flags)
{
    if (m_bDisegnaChiusa)
        DrawPicture(painter, rect, flags);
}

void CBaseSect::DrawAperto(QPainter &painter, const QRectF &rect, int flags)
{
    if (m_bDisegnaAperta)
        DrawPicture(painter, rect, flags);
}

void CBaseSect::OnBeforeReport() {}
int CBaseSect::GetTipo() { return m_nTipo; }
void CBaseSect::OnViewUpdate() {}
bool CBaseSect::LoadPartiFromDB() { return false; }
void CBaseSect::CalcMixingDampers(int, int, int) {}

int CBaseSect::GetNetAltezza()
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->GetNetAltezzaAt(m_nPosizione) : 0;
}

void CBaseSect::DrawCadExtra(int, qv::CadGraphics *, int) {}
void CBaseSect::DrawScript(infoPannelliSezione &, int) {}
void CBaseSect::DrawScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part)
{
    // A null section means this one, so the caller can pass null to draw the section itself.
    // Without a unit nothing is drawn.
    if (qv::UnitAccess *unit = Unit())
        unit->DrawSectionScript(section ? section : this, graphics, part);
}
double CBaseSect::GetInspectionLength(int) { return 0.0; }
void CBaseSect::AddPsychroPoints() {}
void CBaseSect::ResetPsychroState(int) {}
// With add set, the table values are added to the bands already held, so several keys can build up
// one attenuation; otherwise they replace them.
void CBaseSect::SetNoiseBands(int key, bool add)
{
    // The first row of the attenuation table with the key; without one the
    // bands stay as they are.
    double bands[8];
    if (!qv::sectAttenuation(key, bands))
        return;
    for (int i = 0; i < 8; ++i)
        m_adRumore[i] = bands[i] + (add ? m_adRumore[i] : 0.0);
}

// Subtracts the eight stored bands from the caller's array in place, so a second call on the same
// spectrum attenuates it again. The array must have at least eight entries.
void CBaseSect::ApplyNoiseBands(double spectrum[8])
{
    for (int i = 0; i < 8; ++i)
        spectrum[i] -= m_adRumore[i];
}

// ---- non-virtual members -------------------------------------------------------

void CBaseSect::SetValAccessorio(int accessoryId, int valueId)
{
    // The index operator creates the accessory with its default state when it is not in the map
    // yet, so setting a value also registers it. SaveToDB will then consider it.
    CAccessorioInfo &state = m_mapAccessori[accessoryId];
    state.value = valueId;
    const auto it = m_mapValAccessori.constFind(valueId);
    // The price code, time and numbers are copied from the value's record, so later changes to
    // that record do not reach the accessory. For an id without a record only the value changes
    // and the other fields keep what they held.
    if (it != m_mapValAccessori.constEnd()) {
        state.priceCode = it->priceCode;
        state.tempo = it->tempo;
        state.valueInt = it->valueInt;
        state.val1 = it->val1;
    }
}

// An accessory the section does not have answers 0, although a newly created state starts as
// enabled. The lookup uses constFind so that asking does not add an entry.
int CBaseSect::IsAccessorioEnabled(int accessoryId) const
{
    const auto it = m_mapAccessori.constFind(accessoryId);
    return it == m_mapAccessori.constEnd() ? 0 : it->enabled;
}

// Only the value 1 selects the print language; any other value uses the interface language. A null
// section gives an empty name.
QString CBaseSect::GetTypeName(CBaseSect *section, int offerLanguage)
{
    if (!section)
        return {};
    CLanguage &language = offerLanguage == 1 ? PrintLanguage() : InterfaceLanguage();
    return language.GetText(section->m_nIdDescr);
}
