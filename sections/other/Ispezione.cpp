/*
 * Fits an inspection section between its neighbours: door width, end walls and picture all depend
 * on the sections beside it and on where the return branch starts. CalcLunghezza has to succeed
 * before GetLunghezza, outside CAD mode, gives a length and before LoadParti adds panels.
 * GetDoorWidth and CalcFlangeConn build on that length. The accessories chosen for door, lamp and
 * pressure decide what is drawn and what the report prints, while the section itself adds no
 * price.
 */
#include "sections/other/Ispezione.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <algorithm>

namespace {

constexpr int kAccDoor = 46;      // 103 no door drawn, 104 porthole
constexpr int kAccLamp = 163;     // 420 none, 422 / 839 / 840 lamp kinds
constexpr int kAccPressure = 164; // 424 pressure-tight door

QString printText(int id) { return PrintLanguage().GetText(id); }

double profileExtraHeight(const CBaseSect *s)
{
    // A section without unit extras counts as having no extra profile height.
    const qv::UnitExtras *ex = qv::unitExtrasOf(s);
    return ex ? ex->GetProfileExtraHeight() : 0.0;
}

// The flag a module record keeps after its six per-view flags; the sections
// of an upper row clear it.
quint8 &seventhFlag(infoPannelliSezione &module) { return module.inUso; }

} // namespace

CIspezione::CIspezione() : CBaseSectGrid(26)
{
    m_nIdDescr = 10430;
    m_nIdCaption = 10430;
    m_strDescr = InterfaceLanguage().GetText(10430);
    SetCaptionText(m_strDescr);
    m_nFattoreLarghezza = 40;
    m_strTemplate = QStringLiteral("Ispezione.ogl");
    m_nChiaveDP = 0;
    m_nIdPerdite = 0;
    m_aPrezzi.resize(1);
    m_nOrdineStampa = 12;
    // The unit view may move the section; the unit's inspection list sets
    // both marks again for the sections the user placed.
    m_bDisegnata = 1;
    m_bFlagVicini = 0;
}

CIspezione::~CIspezione()
{
    // Every entry goes, so that the list never points at a deleted section.
    if (m_pOffer)
        m_pOffer->m_extraIspezioni.removeAll(static_cast<CBaseSect *>(this));
}

bool CIspezione::IsIspezione(int) { return true; }

// Without m_bPorta the stored width is returned as it is. Otherwise the width is the section
// length less m_dLunghezzaExtra, less the extra profile height once for each neighbour that calls
// for it. Length 600, no extra length and a profile height of 30 give 570 with one such neighbour
// and 540 with two.
double CIspezione::GetDoorWidth(int)
{
    if (!m_bPorta)
        return m_dLargPorta;
    double w = GetLunghezza() - m_dLunghezzaExtra;
    const COffer *u = m_pOffer;
    if (!u)
        return w;
    const double extra = profileExtraHeight(this);
    const int pos = m_nPosizione;
    if (CBaseSect *next = u->FindSezioneAfter(pos, 1); next && next->m_nTipo != 25) {
        // A filter section that answers non-zero for its side 1 costs the door no width.
        if (!(COffer::IsFilterSection(next) && next->GetOmega(1) != 0))
            w -= extra;
    }
    if (CBaseSect *prev = u->FindSezioneBefore(pos, 1)) {
        if (prev->GetOmega(2) != 0)
            return w;
        if (prev->GetLunghezza() > 0)
            w -= extra;
    }
    return w;
}

bool CIspezione::HasDoorOptionA(int) { return GetValAccessorio(kAccDoor) == 104; }

void CIspezione::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata())
        return;
    // Panels are loaded for piece 0 alone; a later piece just has its flag cleared and skips the
    // base routine.
    if (module.pezzo > 0) {
        seventhFlag(module) = 0;
        return;
    }
    CBaseSectGrid::LoadParti(module);
}

double CIspezione::GetPannelloMinimo() { return 0.0; }

int CIspezione::GetOmega(int side)
{
    const COffer *u = m_pOffer;
    const int pos = m_nPosizione;
    if (u && side == 1 && pos > 1) {
        if (CBaseSect *prev = u->FindSezioneBefore(pos, 1)) {
            // A short section right before (not a junction, not a cell
            // filter with a length) lets the one before it decide.
            const bool shortOne = prev->m_nLunghezza <= 80 && prev->m_nTipo != 25
                && !(prev->m_nTipo == 10 && prev->m_nLunghezza != 0);
            // The test reads the stored m_nLunghezza, so it depends on the last length calculated:
            // 80 is still short, 81 is not. A type 10 section counts as short just when its length
            // is 0. If nothing stands two places before, the base class answers.
            if (shortOne) {
                prev = u->FindSezioneBefore(pos, 2);
                if (!prev)
                    return CBaseSectGrid::GetOmega(side);
            }
            if (prev->GetOmega(2) == 0 && prev->m_nTipo != 25)
                return 1;
        }
    } else if (u && side == 2) {
        // This side reads just the type of the next section, while side 1 calls GetOmega(2) on a
        // section before. Two adjacent inspections therefore do not keep calling each other from
        // here.
        const CBaseSect *next = u->FindSezioneAfter(pos, 1);
        if (next && next->m_nTipo != 25)
            return 1;
    }
    return CBaseSectGrid::GetOmega(side);
}

void CIspezione::CalcFlangeConn(infoPannelliSezione &module)
{
    if (module.pezzo > 0)
        return;
    // Runs before the base routine, so the door panel is given module.lunghezza as the caller left
    // it.
    CalcDoorPanel(module, module.lunghezza, GetLunghezza(), 1, 0);
    CBaseSectGrid::CalcFlangeConn(module);
}

void CIspezione::CalcPrezzo()
{
    // No price line of its own: the door comes with the accessories.
}

QString CIspezione::PictureName() const
{
    QString name = QStringLiteral("Ispezione");
    const COffer *u = m_pOffer;
    if (!u)
        return name + QStringLiteral(".emf");
    const int pos = m_nPosizione;
    const int returnStart = u->PosRipresa;
    if (returnStart != -1) {
        const bool leftSide = m_bRipresa || (u->Verticale && pos <= returnStart);
        name = leftSide ? QStringLiteral("IspezioneAFFiancSx") : QStringLiteral("IspezioneAFFiancDx");
    }
    // The comparison is strict: with m_posSplit 3, position 4 gets "vert" and position 3 does not.
    // With a return at 2 and m_bRipresa unset, position 4 then yields
    // "IspezioneAFFiancDxvert.emf".
    if (!u->m_bSplit && u->m_posSplit != -1 && u->m_posSplit < pos)
        name += QStringLiteral("vert");
    return name + QStringLiteral(".emf");
}

int CIspezione::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // Rebuilt for each drawing, because CalcLunghezza stores a simpler name that ignores the split
    // and the vertical layout.
    m_szEmf = PictureName();
    m_bPortaDisegnata = GetValAccessorio(kAccDoor) == 103 ? 0 : 1;
    return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
}

void CIspezione::CalcLunghezza(int sizeKey)
{
    QString name = QStringLiteral("Ispezione.emf");
    if (m_pOffer && m_pOffer->PosRipresa != -1)
        name = m_bRipresa ? QStringLiteral("IspezioneAFFiancSx.emf") : QStringLiteral("IspezioneAFFiancDx.emf");
    // The picture is set and loaded ahead of the size check, so a changed return branch shows even
    // when the length is kept.
    m_szEmf = name;
    LoadPictureFile(name);
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    CBaseSectGrid::CalcLunghezza(sizeKey);
    // The key is stored after a successful calculation only, so a failed one is tried again on the
    // next call.
    if (IsCalcolata())
        m_nChiaveMisura = sizeKey;
}

void CIspezione::GetDescrizione(QStringList &lines) { lines.append(printText(102340)); }

void CIspezione::GetReportVar(int id, QString &text)
{
    // Stays a single blank wherever no case below supplies a text.
    text = QStringLiteral(" ");
    int line = id;
    LookupIndex(QStringLiteral("ISPEZIONE"), line);
    if (line == -1)
        return;
    switch (line) {
    case 1:
        if (GetValAccessorio(kAccDoor) == 104)
            text = printText(100100);
        return;
    case 2: {
        // A section without the lamp accessory has no lamp to print.
        const int lamp = GetValAccessorio(kAccLamp);
        if (lamp == 420 || lamp < 0)
            return;
        text = printText(lamp == 422 ? 12101 : lamp == 839 ? 12102 : 12103);
        return;
    }
    case 3:
        if (GetValAccessorio(kAccPressure) == 424)
            text = printText(12900);
        return;
    case 4:
        text = printText(m_bPortaAsportabile ? 100094 : 100093);
        return;
    case 111: {
        // Prints for the three known lamp kinds alone, whereas case 2 gives text 12103 for any
        // other kind that is neither 420 nor negative.
        const int lamp = GetValAccessorio(kAccLamp);
        if (lamp == 422)
            text = printText(12101);
        else if (lamp == 839)
            text = printText(12102);
        else if (lamp == 840)
            text = printText(12103);
        return;
    }
    default:
        // The base class gets the id as it came in, not the line looked up from it.
        CBaseSectGrid::GetReportVar(id, text);
        return;
    }
}

void CIspezione::FillOfferText(QString &text) { FillPriceText(text, 0); }

int CIspezione::GetLunghezza()
{
    qv::UnitAccess *unit = Unit();
    // In CAD mode the drawing's own length is returned and m_nLunghezza is left untouched.
    if (unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    if (!IsCalcolata()) {
        m_nLunghezza = 0;
        return 0;
    }
    // The door-module length: the unit's door length plus the profiles of
    // the neighbours that have no end wall of their own.
    int len = int(CBaseSect::GetParametro(QStringLiteral("LENPORTINASTD")));
    int step = int(GetOptionValue(QStringLiteral("STEPLEN")));
    // Keeps the modulo below from dividing by zero when the option is missing or not positive.
    if (step <= 0)
        step = 10;
    // With step 10, 623 becomes 630 and 630 stays 630.
    if (len % step != 0)
        len = step * (len / step + 1);
    // Applied after the rounding, so a forced length need not be a multiple of the step; -1 means
    // none is forced.
    if (m_nLunghezzaForzata != -1)
        len = m_nLunghezzaForzata;
    m_nLunghezza = len;
    return len;
}

double CIspezione::GetInspectionLength(int value)
{
    if (!value || !m_pOffer)
        return 0.0;
    // For the last section of a module both profile offsets are added: 500 with an offset of 40
    // gives 580.
    double len = m_pOffer->m_lenPorta1;
    if (IsModuleLast())
        len += 2.0 * m_pOffer->GetProfileOffset();
    return std::max(0.0, len);
}
