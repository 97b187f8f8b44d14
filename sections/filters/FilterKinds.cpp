/*
 * Gives each filter kind of a unit its own behaviour on top of CFiltri: panel cells (10), bags
 * (11), cells with bags (12), absolute (13), activated carbon (9) and roll (14). A constructor
 * sets the kind's texts, catalogue type, price codes and accessory numbers. A changed accessory
 * then arrives in OnAccessorioChanged, which copies numbers from the chosen value's record into
 * members such as the efficiency class or the frame material and loads the cells again where the
 * class changes. GetPerditaCarico works from those members and the stored accessory values: it
 * clears the drops, takes the face velocity, turns a drop key into the initial drop, sets the
 * final drop and returns the design drop. The helpers at the top hold the steps that several kinds
 * share, and they leave a member as it was when a value has no record.
 */
#include "sections/filters/FilterKinds.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace {

// Number 1, 2 or 3 of an accessory value; false without a value record.
bool numberOf(const CBaseSect &s, int valueId, int which, double &out)
{
    // The record is looked up in the section's own map. On a missing record out is not written, so
    // callers test the result before they copy the number and otherwise keep the member's former
    // value.
    const auto it = s.m_mapValAccessori.constFind(valueId);
    if (it == s.m_mapValAccessori.constEnd())
        return false;
    // Any number other than 1 or 2 reads val3. In the callers here val1 mostly carries a class or
    // kind, val2 a length, and val3 a frame material or a drop key.
    out = which == 1 ? it->val1 : which == 2 ? it->val2 : it->val3;
    return true;
}

bool oneOf(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

// Replaces the first six price codes and leaves any further ones alone. The list must already have
// six entries, since entries are overwritten and not appended; a shorter one throws before
// anything is changed.
void setDefaultCodes(QStringList &codes, const QStringList &six)
{
    if (codes.size() < 6)
        throw std::invalid_argument("filter price codes");
    for (int i = 0; i < 6; ++i)
        codes[i] = six.at(i);
}

// Stores the four accessory numbers and then the values in the order given. The place in the list
// decides the slot in m_anValKind, so a value cannot be left out without moving the ones after it,
// and the list must not be longer than that array. Each kind below gives sixteen values.
void setKindValues(CFiltri &f, int a, int b, int c, int d, std::initializer_list<int> values)
{
    f.m_nAccA = a;
    f.m_nAccB = b;
    f.m_nAccC = c;
    f.m_nAccD = d;
    int i = 0;
    for (int v : values)
        f.m_anValKind[i++] = v;
}

// The mean of initial and final drops when the unit asks for it.
bool meanDrops(const COffer *unit) { return unit && unit->FILTRIMEDI != 0; }

// What every kind sets first: its description text, the picture's width
// factor, its catalogue type and its cells' efficiency class.
void setKind(CFiltri &f, int descriptionId, int widthFactor, int catalogueType, int efficiency)
{
    // The caption is looked up here in the interface language and kept as text, while the number
    // stays in m_nIdDescr for later lookups.
    f.m_nIdDescr = descriptionId;
    f.m_strCaption = InterfaceLanguage().GetText(descriptionId);
    f.m_nFattoreLarghezza = widthFactor;
    f.m_nTipoCatalogo = qint16(catalogueType);
    f.m_nEfficienza = efficiency;
}

// Asks the unit to refresh the section's page for the kind's own accessories.
void updateViewsFor(CBaseSect &s, int accessoryId, std::initializer_list<int> accessories)
{
    if (!oneOf(accessoryId, accessories))
        return;
    // While the unit is loading, its values arrive one after another and no refresh is asked for.
    // A section that has an offer but no Unit() is refreshed.
    if (s.m_pOffer && !(s.Unit() && s.Unit()->IsLoading()))
        s.m_pOffer->UpdateViewsForSezione(s.m_nPosizione);
}

// The face velocity of the cells at the section's position (m/s).
double faceVelocity(CFiltri &f)
{
    // The flow per hour is divided by the filter area and by 3600 to get a speed per second, then
    // corrected for altitude. With a flow of 7200, an area of 2 and a factor of 1 this gives 7200
    // / 2 / 3600 = 1 m/s. Without an offer or without an area the result is 0, which also avoids
    // the division by zero. The value is kept in m_dVelocitaFrontale as well as returned.
    const double flow = f.m_pOffer ? f.m_pOffer->GetPortataAt(f.m_nPosizione) : 0.0;
    const double v = f.m_dAreaFiltri > 0 ? flow / f.m_dAreaFiltri / 3600.0 * f.FattoreAltitudine() : 0.0;
    f.m_dVelocitaFrontale = v;
    return v;
}

// Sets all six drops to 0. It has to come before the early return for a frame without filter,
// otherwise the members would still show the drops of the previous calculation.
void clearDrops(CFiltri &f)
{
    f.m_dpIniziale = f.m_dpFinale = f.m_dpPreIniziale = f.m_dpPreFinale = f.m_dpProgetto = f.m_dpPreProgetto = 0.0;
}

// The initial drop of the main cells by the drop key of an accessory's value.
void mainDrop(CFiltri &f, int accessoryId, double velocity)
{
    // The key stays in m_nChiaveDP between calls, so a value without a record is calculated with
    // the key taken last.
    double n = 0;
    if (numberOf(f, f.GetValAccessorio(accessoryId), 3, n))
        f.m_nChiaveDP = int(n);
    // Key -5 stands for no calculation: m_dpIniziale then keeps what it held, which is 0 after
    // clearDrops or whatever CalcPerditeCelle has put there. This is why the callers run
    // CalcPerditeCelle before this function and not after it.
    if (f.m_nChiaveDP != -5)
        f.m_dpIniziale = f.CalcPressureDrop(f.m_nChiaveDP, velocity);
}

// The prefilter's drops: the key is the sum of the keys of its class and its kind.
void prefilterDrop(CFiltri &f, int classAccessory, int kindAccessory, double velocity)
{
    // Both records are needed; with one missing the initial drop stays as it was. Keys of 30 for
    // the class and 4 for the kind, for example, give key 34. The test for -5 is made on the sum,
    // not on the two parts.
    double n1 = 0, n2 = 0;
    if (numberOf(f, f.GetValAccessorio(classAccessory), 3, n1) && numberOf(f, f.GetValAccessorio(kindAccessory), 3, n2)) {
        const int key = int(n1 + n2);
        if (key != -5)
            f.m_dpPreIniziale = f.CalcPressureDrop(key, velocity);
    }
    // The final drop is set even when no initial drop could be calculated. With mean drops such a
    // prefilter still counts (0 + 150) / 2 = 75.
    f.m_dpPreFinale = 150.0;
}

// The design drops (the mean or the initial ones) and their sum.
double designDrops(CFiltri &f)
{
    // Takes the four drops already set and stores the two design drops. With 50 and 300 for the
    // cells and 30 and 150 for the prefilter, mean drops give 175 + 90 = 265, and otherwise the
    // initial drops give 50 + 30 = 80. A kind without prefilter leaves its two drops at 0, so they
    // add nothing.
    const bool mean = meanDrops(f.m_pOffer);
    f.m_dpProgetto = mean ? (f.m_dpIniziale + f.m_dpFinale) * 0.5 : f.m_dpIniziale;
    f.m_dpPreProgetto = mean ? (f.m_dpPreIniziale + f.m_dpPreFinale) * 0.5 : f.m_dpPreIniziale;
    return f.m_dpPreProgetto + f.m_dpProgetto;
}

// The sheet-frames state: the cells' price codes are not priced.
void setNoFilterCodes(CFiltri &f)
{
    setDefaultCodes(f.m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                                        QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")});
}

// A prefilter chosen or taken away: its presence and its efficiency class.
void choosePrefilter(CFiltri &f, int valueId, int noPrefilter)
{
    // The value that means no prefilter goes through the same lookup, so a record of its own also
    // sets m_nOpzionePrefiltro. Without a record the option keeps its former number.
    f.m_bPrefiltro = valueId != noPrefilter;
    double n = 0;
    if (numberOf(f, valueId, 1, n))
        f.m_nOpzionePrefiltro = int(n);
}

// The prefilter kind of an accessory's value.
void takePrefilterKind(CFiltri &f, int valueId)
{
    double n = 0;
    if (numberOf(f, valueId, 1, n))
        f.m_nTipoPrefiltro = int(n);
}

// The short text of the prefilter: none without one, the table's text for a known value.
void namePrefilter(CFiltri &f, int valueId, const QHash<int, QString> &shortText)
{
    // Relies on m_bPrefiltro, so choosePrefilter must have run first. A prefilter whose value is
    // not in the table leaves the former short text in place.
    if (!f.m_bPrefiltro)
        f.m_strPrefiltro.clear();
    else if (shortText.contains(valueId))
        f.m_strPrefiltro = shortText.value(valueId);
}

// The frame without a filter (sheet frames, nothing priced for the cells) or
// with one again: the kind's accessories are applied once more.
void chooseFilterFrame(CFiltri &f, bool noFilter, std::initializer_list<int> accessories)
{
    // Called with the accessories that a filter needs back. AccFiltro itself must not be among
    // them: its handler calls this function, which would then call the handler again without end.
    if (noFilter) {
        setNoFilterCodes(f);
        f.m_bTelaiLamiera = true;
        f.m_strPrefiltro.clear();
    } else {
        // Each accessory goes through the kind's whole handler with its stored value, so class,
        // cells, frame material and prefilter are taken as if just chosen. m_bTelaiLamiera is
        // cleared only after that, so the handlers still see the sheet-frames state while they
        // run.
        for (int acc : accessories)
            f.OnAccessorioChanged(acc, f.GetValAccessorio(acc));
        f.m_bTelaiLamiera = false;
    }
}

// What a changed accessory does in every kind with a frame material and a
// class accessory: the unit's price goes, the frame material or the class
// (and the cells of that class) are taken.
void takeFrameAndClass(CFiltri &f, int accessoryId, int valueId, int materialAccessory, int classAccessory)
{
    // The price is dropped for every accessory, not only for the two handled below, because a kind
    // calls this first for any change.
    if (f.m_pOffer)
        f.m_pOffer->ResetPrice();
    double n = 0;
    if (accessoryId == materialAccessory && numberOf(f, valueId, 3, n))
        f.m_nMatTelaio = qint16(n);
    if (accessoryId == classAccessory) {
        // A class value without a record keeps the former class, and the cells are loaded all the
        // same.
        if (numberOf(f, valueId, 1, n))
            f.m_nEfficienza = int(n);
        // The base loader is called by name. The kinds' own LoadFiltro would first take the class
        // again from the accessory's stored value, whereas here the class comes from valueId.
        f.CFiltri::LoadFiltro();
    }
}

// The efficiency class of the cells from an accessory's value, then the cells.
void loadCells(CFiltri &f, int accessoryId)
{
    double n = 0;
    if (numberOf(f, f.GetValAccessorio(accessoryId), 1, n))
        f.m_nEfficienza = int(n);
    // The qualified call matters: the kinds implement LoadFiltro through this function, so an
    // unqualified call would come straight back here and never end.
    f.CFiltri::LoadFiltro();
}

// The description of an accessory's chosen value in the print language.
QString accText(CBaseSect &s, int accessoryId)
{
    QString text;
    s.GetReportAccText(accessoryId, text);
    return text;
}

} // namespace

// ============================================================================
// Cell (panel) filter, type 10
// ============================================================================

CFiltriACella::CFiltriACella() : CFiltri(10)
{
    // Class 6 is also the class CalcLunghezza falls back to when the class accessory has no
    // record, so the two numbers belong together.
    setKind(*this, 10290, 20, 1, 6);
    // Only the third and fourth places carry a code; "-1" marks a place that is not priced.
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("TELSINT05ZN"),
                                      QStringLiteral("TEL1SINTZN"), QStringLiteral("-1"), QStringLiteral("-1")});
    //           A1   A2   A3   A4   B1   B2   B3   C1   C2   D1   D2   A5   A6   A7   B4    B5
    setKindValues(*this, 127, 277, 129, 276,
                  {330, 331, 332, 427, 997, 998, 996, 336, 337, 995, 994, 495, 584, 611, -100, -100});
    m_strTemplate = QStringLiteral("FiltroGenerico.ogl");
    m_szEmf = PictureName();
}

QString CFiltriACella::PictureName() const
{
    return m_bPrefiltro ? QStringLiteral("sinteticoPre.emf") : QStringLiteral("sintetico.emf");
}

QString CFiltriACella::GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2)
{
    // The base gets the in/out numbers first. Only the text is replaced afterwards, by the fixed
    // mark of this kind.
    CBaseSect::GetSiglaSezione(text, v1, v2, v3, inOut1, inOut2);
    text = QStringLiteral("SFS");
    return text;
}

// Value 807 of AccPiano makes the section one with inspection, and every result passes through
// AdjustFlag. A section of no length has none: in CAD mode m_dLunghezzaCad counts for this too,
// otherwise only m_nLunghezza.
bool CFiltriACella::IsIspezione(int)
{
    const bool cad = Unit() && Unit()->IsCadMode();
    if ((cad && m_dLunghezzaCad == 0) || m_nLunghezza == 0)
        return AdjustFlag(false);
    const bool flat = GetValAccessorio(AccPiano) == 807;
    // Behind the fan the following section decides as well. A type 25 is stepped over once, and a
    // type 26 found then takes the inspection away. So 25 followed by 26, or 26 directly, gives
    // false, while 25 followed by another type leaves the answer to value 807.
    if (IsAfterFan()) {
        CBaseSect *next = m_pOffer ? m_pOffer->FindSezioneAfter(m_nPosizione, 1) : nullptr;
        if (next && next->GetTipo() == 25 && m_pOffer)
            next = m_pOffer->FindSezioneAfter(next->m_nPosizione, 1);
        return AdjustFlag(flat && !(next && next->GetTipo() == 26));
    }
    return AdjustFlag(flat);
}

void CFiltriACella::CalcPrezzo()
{
    (void)GetValAccessorio(AccClasse);
    CFiltri::CalcPrezzo();
}

// Takes over the numbers of the value just chosen. Unlike the bag kinds, this handler ends here:
// it neither marks the section modified nor passes the change on to CBaseSect.
void CFiltriACella::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (m_pOffer)
        m_pOffer->ResetPrice();
    double n = 0;
    switch (accessoryId) {
    // The depth's first number is the catalogue type, so the depth decides which type of cell is
    // looked for.
    case AccProfondita:
        if (numberOf(*this, valueId, 1, n))
            m_nTipoCatalogo = qint16(n);
        break;
    case AccClasse:
        if (numberOf(*this, valueId, 1, n))
            m_nEfficienza = int(n);
        // By GetClasseFiltro these values are G4, M5, G2, G2 and G3. The prefilter accessory may
        // still hold its old value after this, so it is m_bPrefiltro that keeps the prefilter out
        // of GetPerditaCarico.
        if (oneOf(valueId, {1, 2, 3, 437, 577})) {
            // Coarse classes take no prefilter.
            m_bPrefiltro = false;
            m_strPrefiltro.clear();
            m_nOpzionePrefiltro = -1;
            m_nTipoPrefiltro = -1;
        }
        CFiltri::LoadFiltro();
        break;
    case AccProfPrefiltro:
        if (numberOf(*this, valueId, 1, n))
            m_nTipoPrefiltro = int(n);
        break;
    case AccMatTelaio:
        if (numberOf(*this, valueId, 3, n))
            m_nMatTelaio = qint16(n);
        break;
    case AccPrefiltro: {
        // This comes first because both namePrefilter and PictureName read m_bPrefiltro. Called
        // earlier, they would give the text and the picture of the former choice.
        choosePrefilter(*this, valueId, NoPrefiltro);
        // Depth value 804 gives prefilter kind 1 and any other value, also none at all, gives 12.
        // GetParametro reports the same value 804 as ISPREFILTRO48 and 805 as ISPREFILTRO98.
        m_nTipoPrefiltro = GetValAccessorio(AccProfPrefiltro) == 804 ? 1 : 12;
        static const QHash<int, QString> shortText{{745, QStringLiteral("G4")},
                                                   {747, QStringLiteral("G2 Inox")},
                                                   {748, QStringLiteral("G5")},
                                                   {749, QStringLiteral("G2 Zincato")},
                                                   {800, QStringLiteral("G3")}};
        namePrefilter(*this, valueId, shortText);
        m_szEmf = PictureName();
        return;
    }
    case 273:
        m_dLargPorta = 0.0;
        break;
    default:
        break;
    }
}

void CFiltriACella::OnFilterChanged(int accessoryId, int)
{
    // AccMatTelaio and AccPiano are not in the list, so a change of either asks for no refresh
    // from here.
    updateViewsFor(*this, accessoryId, {AccClasse, AccProfondita, AccPrefiltro, AccProfPrefiltro});
}

// Answers named questions with a number, where yes is 1 and no is 0. Names not known here go on to
// CFiltri. The prefilter questions look at the accessories' stored values and not at m_bPrefiltro.
double CFiltriACella::GetParametro(const QString &name)
{
    const bool prefilter = GetValAccessorio(AccPrefiltro) != NoPrefiltro;
    if (name == QLatin1String("ISPREFILTRO48"))
        return prefilter && GetValAccessorio(AccProfPrefiltro) == 804 ? 1 : 0;
    if (name == QLatin1String("ISPREFILTRO98"))
        return prefilter && GetValAccessorio(AccProfPrefiltro) == 805 ? 1 : 0;
    // Yes only when all three hold: the section before has inspection, this one is the last of its
    // module, and it does not start a row. Without an offer there is no section before, so the
    // answer is 0.
    if (name == QLatin1String("ISLENZERO")) {
        CBaseSect *before = m_pOffer ? m_pOffer->FindSezioneBefore(m_nPosizione, 1) : nullptr;
        return before && before->IsIspezione(1) && IsModuleLast(false) && !IsRowStart() ? 1 : 0;
    }
    if (name == QLatin1String("ISFILTROORIZ"))
        return 0;
    if (name == QLatin1String("ALTMAXFILTRI"))
        return GetAltMaxFiltri(false);
    if (name == QLatin1String("ALTMAXTAMPFILTRI"))
        return m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0;
    return CFiltri::GetParametro(name);
}

// Turns a marker, in upper or lower case, into a price code ending in the machine's size number.
// With IDMacchina 12, "@PRICEFILTER@" becomes G3FILTERS12 for class 577 and G4FILTERS12 for every
// other class. Without an offer the size is 0. Other markers are left to CBaseSect.
QString CFiltriACella::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    const int size = m_pOffer ? m_pOffer->IDMacchina : 0;
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("FILTROSINTETICO%1").arg(size);
    else if (priceCode.compare(QLatin1String("@PRICEFILTER@"), Qt::CaseInsensitive) == 0)
        text = (GetValAccessorio(AccClasse) == 577 ? QStringLiteral("G3FILTERS%1") : QStringLiteral("G4FILTERS%1"))
                   .arg(size);
    else
        return CBaseSect::GetCodicePrezzo(text, priceCode);
    return text;
}

void CFiltriACella::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    // Series 9 keeps the picture it already has; CalcLunghezza leaves that series out in the same
    // way. For the others the name is worked out again at each painting, so it follows the
    // prefilter.
    if (!(m_pOffer && m_pOffer->SERIEMAC == 9)) {
        m_szEmf = PictureName();
        LoadPictureFile(m_szEmf);
    }
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriACella::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    if (m_pOffer && m_pOffer->SERIEMAC == 9)
        return;
    // This is the picture without prefilter, whatever is chosen; DrawPicture replaces it by the
    // matching one before painting.
    m_szEmf = QStringLiteral("sintetico.emf");
    LoadPictureFile(m_szEmf);
    // The kind's own class unless the class accessory gives one.
    double n = 0;
    if (!numberOf(*this, GetValAccessorio(AccClasse), 1, n))
        m_nEfficienza = 6;
}

void CFiltriACella::GetDescrizione(QStringList &lines)
{
    int id = 0;
    switch (GetValAccessorio(AccClasse)) {
    case 1: id = 102010; break;
    case 2: id = 102020; break;
    case 3: id = 102030; break;
    case 437: id = 102031; break;
    default: break;
    }
    // One line is added in every case, an empty one for a class without its own text, so the
    // caller's list grows by one each time.
    lines.append(id ? InterfaceLanguage().GetText(id) : QString());
}

void CFiltriACella::FillOfferText(QString &text)
{
    // The translated description of the class chosen.
    text.clear();
    GetReportAccText(AccClasse, text);
}

int CFiltriACella::GetLunghezza()
{
    // No wall, no length: the -1 of a section not calculated is no length
    // of 1 mm.
    if (!IsCalcolata())
        return -1;
    int x = CBaseSect::GetLunghezza();
    // A negative length from the base is used with its sign removed and is not rounded to the
    // step.
    if (x < 0) {
        x = -x;
    } else {
        int step = int(GetOptionValue(QStringLiteral("STEPLEN")));
        if (step <= 0)
            step = 10;
        // Rounds up to the next whole step and leaves exact multiples alone: with step 10, 283
        // becomes 10 * (28 + 1) = 290 and 280 stays 280. A step option of 0 or less counts as 10,
        // which also keeps the division valid.
        if (x % step != 0)
            x = step * (x / step + 1);
    }
    // The calculated length is stored even when a forced one is returned, so m_nLunghezza and the
    // result can differ. A forced length of -1 means that none is set.
    m_nLunghezza = x;
    if (m_nLunghezzaForzata != -1)
        return m_nLunghezzaForzata;
    return x;
}

bool CFiltriACella::IsCalcolata() { return m_bCalcolata != 0; }

void CFiltriACella::CalcPerditeCelle(double *out)
{
    if (m_pOffer && m_pOffer->SERIEMAC == 9) {
        // Pradel units: the series' pressure term of item 118 at the branch flow.
        const double sum = m_pOffer->CalcTempo(118, m_pOffer->GetPortataAt(m_nPosizione));
        m_dpIniziale = sum;
        // The output is optional. GetPerditaCarico passes a null pointer and uses m_dpIniziale,
        // which is set in either case.
        if (out)
            *out = sum;
        return;
    }
    CFiltri::CalcPerditeCelle(out);
}

// The order counts: the drops are cleared, CalcPerditeCelle may then write the initial drop, and
// the key calculation overwrites it unless the key is -5. The final drop and the prefilter follow,
// because designDrops needs all four values.
double CFiltriACella::GetPerditaCarico(int)
{
    clearDrops(*this);
    // The cells' clean drop. A series' catalogue term (Pradel) is the clean
    // drop of its cells only: their final drop, at which they are changed,
    // is the kind's own as on every other series, so that a unit asking for
    // mean drops gets the mean here too.
    CalcPerditeCelle(nullptr);
    const double finale = 150.0;
    const double velocity = faceVelocity(*this);
    // The key is the sum of the third numbers of class and depth. If either record is missing, the
    // key of the last calculation stays in use.
    double n1 = 0, n2 = 0;
    if (numberOf(*this, GetValAccessorio(AccClasse), 3, n1) && numberOf(*this, GetValAccessorio(AccProfondita), 3, n2))
        m_nChiaveDP = int(n1 + n2);
    if (m_nChiaveDP != -5)
        m_dpIniziale = CalcPressureDrop(m_nChiaveDP, velocity);
    m_dpFinale = finale;
    // Both tests are needed. A coarse class clears m_bPrefiltro in OnAccessorioChanged while the
    // accessory can still name a prefilter.
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro && m_bPrefiltro)
        prefilterDrop(*this, AccPrefiltro, AccProfPrefiltro, velocity);
    return designDrops(*this);
}

bool CFiltriACella::IsPlainSection()
{
    // 807 is the value that gives the section its inspection in IsIspezione, and such a section is
    // never a plain one.
    if (GetValAccessorio(AccPiano) == 807)
        return false;
    return CBaseSect::IsPlainSection();
}

// A wall of cartridges uses no frame from the catalogue row, so it gives 0 here.
int CFiltriACella::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

// Returns the class name and its number for the chosen class value. For a value not listed the
// text is empty and code is not written, so a caller must set code beforehand or test the text.
QString CFiltriACella::GetClasseFiltro(int &code)
{
    switch (GetValAccessorio(AccClasse)) {
    case 1: code = 4; return QStringLiteral("G4");
    case 2: code = 5; return QStringLiteral("M5");
    case 3: case 437: code = 2; return QStringLiteral("G2");
    case 566: code = 5; return QStringLiteral("M5");
    case 567: code = 6; return QStringLiteral("M6");
    case 568: code = 7; return QStringLiteral("F7");
    case 569: code = 8; return QStringLiteral("F8");
    case 570: code = 9; return QStringLiteral("F9");
    case 577: code = 3; return QStringLiteral("G3");
    default: return QString();
    }
}

bool CFiltriACella::HasCartucce()
{
    // Values 566 to 570 are the classes M5 to F9 of GetClasseFiltro. They mean cartridges only
    // together with 807, the value with inspection.
    const int c = GetValAccessorio(AccClasse);
    return c >= 566 && c <= 570 && GetValAccessorio(AccPiano) == 807;
}

void CFiltriACella::LoadFiltro() { loadCells(*this, AccClasse); }

// ============================================================================
// Bag filter, type 11
// ============================================================================

CFiltriATasca::CFiltriATasca() : CFiltri(11)
{
    setKind(*this, 10332, 50, 3, 3);
    // The prefilter state is set before the picture is chosen at the end, since PictureName reads
    // it. Kind 1 and option 6 stand ready for when a prefilter is switched on.
    m_bPrefiltro = false;
    m_nTipoPrefiltro = 1;
    m_nOpzionePrefiltro = 6;
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("TELFILTRI05ZN"),
                                      QStringLiteral("TELFILTRI1ZN"), QStringLiteral("-1"), QStringLiteral("-1")});
    setKindValues(*this, 131, 132, 133, 106,
                  {340, 341, 342, 428, 343, 344, 345, 346, 347, 282, 283, 496, -100, 612, 817, 818});
    m_szEmf = PictureName();
}

QString CFiltriATasca::PictureName() const
{
    QString name = m_bPrefiltro ? QStringLiteral("flosciaPre") : QStringLiteral("floscia");
    // In series 8 a filter at or before the position PosRipresa gets the "Rot" picture. With
    // PosRipresa 4 and a prefilter, position 3 gives flosciaPreRot.emf and position 5 gives
    // flosciaPre.emf. A PosRipresa of 0 switches this off, and so does a missing offer, as may be
    // the case in the constructor.
    if (m_pOffer && m_pOffer->SERIEMAC == 8 && m_pOffer->PosRipresa > 0 && m_nPosizione <= m_pOffer->PosRipresa)
        name += QStringLiteral("Rot");
    return name + QStringLiteral(".emf");
}

bool CFiltriATasca::IsIspezione(int)
{
    // The same two frame values decide in IsPlainSection and HasCartucce. A new frame value with
    // inspection has to be added in all three places.
    return oneOf(GetValAccessorio(AccTelaioBase), {504, 3270});
}

void CFiltriATasca::CalcPrezzo()
{
    (void)GetValAccessorio(AccClasse);
    CFiltri::CalcPrezzo();
}

// The shared step runs first, so the price is dropped whatever has changed. After it the prefilter
// and filter branches return early; the other accessories reach SetModified and the base handler.
void CFiltriATasca::OnAccessorioChanged(int accessoryId, int valueId)
{
    takeFrameAndClass(*this, accessoryId, valueId, AccMatTelaio, AccClasse);
    if (accessoryId == AccPerditaFinale) {
        // The final-drop accessory needs the sizes checked again before the cells are loaded.
        // Control then runs on to the common end of the handler.
        CheckDimensioni(true);
        CFiltri::LoadFiltro();
    }
    if (accessoryId == AccPrefiltro) {
        choosePrefilter(*this, valueId, NoPrefiltro);
        // The kind accessory is read again here, so the prefilter's kind agrees with the accessory
        // even when only the class has been changed.
        takePrefilterKind(*this, GetValAccessorio(AccTipoPrefiltro));
        static const QHash<int, QString> shortText{
            {6, QStringLiteral("G4")}, {435, QStringLiteral("G2 Inox")}, {436, QStringLiteral("G5")},
            {438, QStringLiteral("G2 Zincato")}, {609, QStringLiteral("G3")}, {905, QStringLiteral("M5")},
            {906, QStringLiteral("M6")}};
        namePrefilter(*this, valueId, shortText);
        m_szEmf = PictureName();
        return;
    }
    if (accessoryId == AccTipoPrefiltro) {
        takePrefilterKind(*this, valueId);
        SetModified(true);
        CBaseSect::OnAccessorioChanged(accessoryId, valueId);
        return;
    }
    if (accessoryId == AccFiltro) {
        // With a filter chosen again, the three accessories pass through this same handler. The
        // class and the frame material thereby reach SetModified and the base handler, which this
        // branch itself does not call.
        chooseFilterFrame(*this, valueId == NoFiltro, {AccClasse, AccMatTelaio, AccPrefiltro});
        return;
    }
    SetModified(true);
    CBaseSect::OnAccessorioChanged(accessoryId, valueId);
}

void CFiltriATasca::OnFilterChanged(int accessoryId, int)
{
    updateViewsFor(*this, accessoryId, {AccFiltro, AccPrefiltro, AccClasse, AccTipoPrefiltro, AccPerditaFinale});
}

void CFiltriATasca::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    // The name is worked out at each painting because it depends on the section's position
    // relative to PosRipresa as well as on the prefilter, and a change in the order of sections
    // reaches neither accessory handler.
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriATasca::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
}

void CFiltriATasca::GetDescrizione(QStringList &lines)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        lines.append(InterfaceLanguage().GetText(102070));
        return;
    }
    static const QHash<int, QString> label{{14, QStringLiteral(" M5 - 55%")}, {15, QStringLiteral(" F7 - 85%")},
                                           {16, QStringLiteral(" F9 - 99%")}, {522, QStringLiteral(" M6 - 65%")},
                                           {648, QStringLiteral(" F8 - 95%")}};
    static const QHash<int, QString> pre{{6, QStringLiteral(" G4 - 86%")}, {435, QStringLiteral(" G2 Inox - 70%")},
                                         {436, QStringLiteral(" G5 - 99%")},
                                         {438, QStringLiteral(" G2 Zincato - 70%")}, {609, QStringLiteral(" G3 ")},
                                         {905, QStringLiteral(" M5 - 55%")}, {906, QStringLiteral(" M6 - 65%")}};
    // A class missing from the table adds nothing, so the general text stands alone. Class 15 with
    // prefilter 6 gives text 102080, " F7 - 85%", text 102050 and " G4 - 86%" in one line.
    QString line = InterfaceLanguage().GetText(102080) + label.value(GetValAccessorio(AccClasse));
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro)
        line += InterfaceLanguage().GetText(102050) + pre.value(GetValAccessorio(AccPrefiltro));
    lines.append(line);
}

void CFiltriATasca::FillOfferText(QString &text)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        // The offer uses the print language, while GetDescrizione uses the interface language, so
        // the same text number can read differently on the two.
        text = PrintLanguage().GetText(11030);
        return;
    }
    static const QHash<int, QString> suffix{{14, QStringLiteral(" M5")}, {15, QStringLiteral(" F7")},
                                            {16, QStringLiteral(" F9")}, {522, QStringLiteral(" F6")},
                                            {648, QStringLiteral(" F8")}};
    text = PrintLanguage().GetText(102080) + suffix.value(GetValAccessorio(AccClasse));
}

bool CFiltriATasca::IsCalcolata() { return m_bCalcolata != 0; }

double CFiltriATasca::GetPerditaCarico(int)
{
    clearDrops(*this);
    // A frame without filter has no resistance. The drops have just been cleared, so the members
    // agree with the 0 that is returned.
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return 0.0;
    const double velocity = faceVelocity(*this);
    CalcPerditeCelle(nullptr);
    mainDrop(*this, AccClasse, velocity);
    // The final drop of the main cells is fixed for this kind. An initial drop of 100 gives a
    // design drop of (100 + 300) / 2 = 200 with mean drops and 100 without.
    m_dpFinale = 300.0;
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro && m_bPrefiltro)
        prefilterDrop(*this, AccPrefiltro, AccTipoPrefiltro, velocity);
    // The bag filter's drop is its design drop, as it is printed and as
    // the other filter kinds give theirs: the fan of its branch overcomes it.
    return designDrops(*this);
}

bool CFiltriATasca::IsPlainSection()
{
    if (oneOf(GetValAccessorio(AccTelaioBase), {504, 3270}))
        return false;
    return CBaseSect::IsPlainSection();
}

int CFiltriATasca::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

QString CFiltriATasca::GetClasseFiltro(int &code)
{
    switch (GetValAccessorio(AccClasse)) {
    case 14: code = 5; return QStringLiteral("M5");
    case 15: code = 7; return QStringLiteral("F7");
    case 16: code = 9; return QStringLiteral("F9");
    case 522: code = 6; return QStringLiteral("M6");
    case 648: code = 8; return QStringLiteral("F8");
    case 976: code = 3; return QStringLiteral("G3");
    case 977: code = 4; return QStringLiteral("G4");
    default: return QString();
    }
}

void CFiltriATasca::SetNoiseBands(int, bool)
{
    // The bands are cleared first, so an empty frame returns with zeros and not with the noise of
    // the filter it had before.
    for (double &band : m_adRumore)
        band = 0.0;
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return;
    CBaseSect::SetNoiseBands(m_nTipo, false);
    // These prefilters are handled as a panel filter, hence type 10 in the second call. It has to
    // follow the call for the bags, which is made with false.
    if (oneOf(GetValAccessorio(AccPrefiltro), {6, 435, 436, 438, 905, 906}))
        CBaseSect::SetNoiseBands(10, true);
}

bool CFiltriATasca::HasFiltroExtra() { return GetValAccessorio(AccFiltro) == NoFiltro; }

bool CFiltriATasca::HasCartucce() { return oneOf(GetValAccessorio(AccTelaioBase), {504, 3270}); }

void CFiltriATasca::LoadFiltro() { loadCells(*this, AccClasse); }

// ============================================================================
// Cell-and-bag filter, type 12
// ============================================================================

CFiltriACellaTasca::CFiltriACellaTasca() : CFiltri(12)
{
    setKind(*this, 10332, 50, 4, 3);
    m_bPrefiltro = false;
    m_nTipoPrefiltro = 1;
    m_nOpzionePrefiltro = 6;
    m_nLatoPorta = 2;
    m_nTesto2 = 100000;
    // This kind starts with all six codes unpriced, the same state as a frame without filter;
    // GetCodicePrezzo makes its codes from markers instead.
    setNoFilterCodes(*this);
    setKindValues(*this, 134, 135, 136, 109,
                  {348, 349, 350, 429, 351, 352, 353, 354, 355, 288, 289, 497, 582, 613, 819, 820});
    // The panel cells before the bags, in one picture: drawn, and so opened
    // from the unit's drawing, like every other filter.
    m_szEmf = QStringLiteral("cellaTasca.emf");
}

// Frame values 506 and 3271 give the inspection. They also decide the door side in
// OnAccessorioChanged and CalcLunghezza, and the answers of IsPlainSection and HasCartucce, so the
// pair must be kept the same in all of them.
bool CFiltriACellaTasca::IsIspezione(int) { return oneOf(GetValAccessorio(AccTelaioBase), {506, 3271}); }

void CFiltriACellaTasca::CalcPrezzo()
{
    (void)GetValAccessorio(AccClasse);
    CFiltri::CalcPrezzo();
}

void CFiltriACellaTasca::OnAccessorioChanged(int accessoryId, int valueId)
{
    takeFrameAndClass(*this, accessoryId, valueId, AccMatTelaio, AccClasse);
    if (accessoryId == AccPrefiltro) {
        choosePrefilter(*this, valueId, NoPrefiltro);
        takePrefilterKind(*this, GetValAccessorio(AccTipoPrefiltro));
        static const QHash<int, QString> shortText{
            {19, QStringLiteral("G4")}, {433, QStringLiteral("G2 Inox")}, {434, QStringLiteral("M5")},
            {439, QStringLiteral("G2 Zincato")}, {578, QStringLiteral("G3")}, {907, QStringLiteral("M6")}};
        namePrefilter(*this, valueId, shortText);
        return;
    }
    // Unlike the bag filter, this does not return: the change goes on to the checks below, to
    // SetModified and to the base handler.
    if (accessoryId == AccTipoPrefiltro)
        takePrefilterKind(*this, valueId);
    if (accessoryId == AccFiltro) {
        chooseFilterFrame(*this, valueId == NoFiltro, {AccClasse, AccMatTelaio, AccPrefiltro});
        return;
    }
    if (accessoryId == AccPerditaFinale) {
        CheckDimensioni(true);
        CFiltri::LoadFiltro();
    }
    // Only the value is tested, not the accessory it belongs to. This relies on a value number
    // being used by one accessory alone. 505 is the frame with the door on side 2; any other value
    // leaves the side as it is.
    if (oneOf(valueId, {506, 3271}))
        m_nLatoPorta = 0;
    else if (valueId == 505)
        m_nLatoPorta = 2;
    SetModified(true);
    CBaseSect::OnAccessorioChanged(accessoryId, valueId);
}

void CFiltriACellaTasca::OnFilterChanged(int accessoryId, int)
{
    updateViewsFor(*this, accessoryId, {AccFiltro, AccPrefiltro, AccClasse, AccTipoPrefiltro});
}

void CFiltriACellaTasca::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    // The door side is taken again from the stored frame value, so it is right even when no change
    // of that accessory came before. Here every value except -1, which means none, gives side 2 if
    // it is not one of the inspection frames.
    const int v = GetValAccessorio(AccTelaioBase);
    if (oneOf(v, {506, 3271}))
        m_nLatoPorta = 0;
    else if (v != -1)
        m_nLatoPorta = 2;
}

void CFiltriACellaTasca::GetDescrizione(QStringList &lines)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        lines.append(InterfaceLanguage().GetText(102060));
        return;
    }
    static const QHash<int, QString> label{
        {26, QStringLiteral(" M6 - 65%")}, {27, QStringLiteral(" F7 - 85%")}, {28, QStringLiteral(" F8 - 95%")},
        {29, QStringLiteral(" F9 - 98%")}, {579, QStringLiteral(" H10 - 99%")}, {649, QStringLiteral(" G3 - 75%")},
        {650, QStringLiteral(" G4 - 86%")}, {651, QStringLiteral(" M5 - 55%")}, {1007, QStringLiteral(" H11")},
        {1008, QStringLiteral(" H13")}, {1009, QStringLiteral(" H14%")}};
    static const QHash<int, QString> pre{{19, QStringLiteral(" G4 - 86%")}, {433, QStringLiteral(" G2 Inox - 70%")},
                                         {434, QStringLiteral(" M5 - 99%")},
                                         {439, QStringLiteral(" G2 Zincato - 70%")}, {578, QStringLiteral(" G3")},
                                         {907, QStringLiteral(" M6 - 65%")}};
    QString line = InterfaceLanguage().GetText(102040) + label.value(GetValAccessorio(AccClasse));
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro)
        line += InterfaceLanguage().GetText(102050) + pre.value(GetValAccessorio(AccPrefiltro));
    lines.append(line);
}

void CFiltriACellaTasca::FillOfferText(QString &text)
{
    text = accText(*this, GetValAccessorio(AccFiltro) == NoFiltro ? AccFiltro : AccClasse);
}

int CFiltriACellaTasca::GetLunghezza()
{
    if (!IsCalcolata())
        return -1;
    // In CAD mode the drawn length wins. Its fraction is cut off, and neither the step nor a
    // forced length is applied.
    if (Unit() && Unit()->IsCadMode())
        return int(m_dLunghezzaCad);
    double c = 0;
    int x = 0;
    // The second number of the class value is the length the cells need, rounded up to a whole
    // step: 592 with step 50 gives ceil(11.84) * 50 = 600. A class without a record or with 0
    // falls back to the base's length, which is not rounded here.
    if (numberOf(*this, GetValAccessorio(AccClasse), 2, c) && c > 0) {
        int step = int(GetOptionValue(QStringLiteral("STEPLEN")));
        if (step < 1)
            step = 10;
        x = int(std::ceil(c / step)) * step;
    } else {
        x = CBaseSect::GetLunghezza();
    }
    // The calculated length is kept in the member even if the forced one is returned below.
    m_nLunghezza = x;
    if (m_nLunghezzaForzata != -1)
        return m_nLunghezzaForzata;
    return x;
}

bool CFiltriACellaTasca::IsCalcolata() { return m_bCalcolata != 0; }

double CFiltriACellaTasca::GetPerditaCarico(int)
{
    // Series 10 has its own catalogue term as the whole drop. This path returns before clearDrops,
    // so the single drop members are left as they were.
    if (m_pOffer && m_pOffer->SERIEMAC == 10)
        return m_pOffer->CalcTempo(107, -1.0);
    clearDrops(*this);
    // -1 says that no drop can be given, for want of an offer or of flow. It differs from the 0 of
    // a frame without filter, so callers must not add it up as a drop.
    if (!m_pOffer || m_pOffer->GetPortataAt(m_nPosizione) < 1)
        return -1.0;
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return 0.0;
    CalcPerditeCelle(nullptr);
    const double velocity = faceVelocity(*this);
    mainDrop(*this, AccClasse, velocity);
    m_dpFinale = 300.0;
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro)
        prefilterDrop(*this, AccPrefiltro, AccTipoPrefiltro, velocity);
    return designDrops(*this);
}

QString CFiltriACellaTasca::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    const int size = m_pOffer ? m_pOffer->IDMacchina : 0;
    const auto is = [&priceCode](const char *marker) {
        return priceCode.compare(QLatin1String(marker), Qt::CaseInsensitive) == 0;
    };
    if (is("@PRICEGSMM@")) {
        text = QStringLiteral("FILTROTASCA%1").arg(size);
    } else if (is("@PRICEGSMM_F@")) {
        text = QStringLiteral("FILTROTASCA_F%1").arg(size);
    } else if (is("@PRICENOFILTER@")) {
        text = QStringLiteral("PREDISP_TRFILTERS%1").arg(size);
    } else if (is("@PRICEFILTER@")) {
        static const QHash<int, QString> prefix{{26, QStringLiteral("F6")}, {27, QStringLiteral("F7")},
                                                {28, QStringLiteral("F8")}, {29, QStringLiteral("F9")},
                                                {649, QStringLiteral("G3")}, {650, QStringLiteral("G4")},
                                                {651, QStringLiteral("F5")}};
        // Class 27 with IDMacchina 12 gives F7FILTERS12. A class without a prefix, such as 579,
        // gives an empty code rather than one made of the size alone.
        const QString p = prefix.value(GetValAccessorio(AccClasse));
        text = p.isEmpty() ? QString() : p + QStringLiteral("FILTERS%1").arg(size);
    } else {
        return CBaseSect::GetCodicePrezzo(text, priceCode);
    }
    return text;
}

bool CFiltriACellaTasca::IsPlainSection()
{
    if (oneOf(GetValAccessorio(AccTelaioBase), {506, 3271}))
        return false;
    return CBaseSect::IsPlainSection();
}

int CFiltriACellaTasca::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

QString CFiltriACellaTasca::GetClasseFiltro(int &code)
{
    struct Cls { int value, code; const char *text; };
    static const Cls table[] = {{26, 6, "M6"},    {27, 7, "F7"},     {28, 8, "F8"},     {29, 9, "F9"},
                                {579, 10, "H10"}, {649, 3, "G3"},    {650, 4, "G4"},    {651, 5, "M5"},
                                {1007, 11, "H11"}, {1008, 13, "H13"}, {1009, 14, "H14"}};
    const int v = GetValAccessorio(AccClasse);
    // The code is written only on a match; for a value outside the table the text is empty and the
    // caller's code stays unchanged.
    for (const Cls &c : table)
        if (c.value == v) {
            code = c.code;
            return QLatin1String(c.text);
        }
    return QString();
}

bool CFiltriACellaTasca::HasFiltroExtra() { return GetValAccessorio(AccFiltro) == NoFiltro; }

bool CFiltriACellaTasca::HasCartucce() { return oneOf(GetValAccessorio(AccTelaioBase), {506, 3271}); }

void CFiltriACellaTasca::LoadFiltro() { loadCells(*this, AccClasse); }

// ============================================================================
// Absolute filter, type 13
// ============================================================================

CFiltriAssoluti::CFiltriAssoluti() : CFiltri(13)
{
    setKind(*this, 10320, 45, 5, 8);
    m_nLatoPorta = 2;
    m_dQuota40 = -40.0;
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("TEL05ASSZN"),
                                      QStringLiteral("TEL1ASSZN"), QStringLiteral("-1"), QStringLiteral("-1")});
    setKindValues(*this, 137, 138, 139, 112,
                  {356, 357, 358, 430, 359, 360, 361, 362, 363, 294, 295, 498, 583, 614, 823, 824});
    m_szEmf = QStringLiteral("assoluto.emf");
}

// Used for the description on the page. The values are those of GetClasseFiltro, so a new class
// belongs in both; one missing here shows as NN.
QString CFiltriAssoluti::GetClasseEfficienzaText(int valueId) const
{
    switch (valueId) {
    case 32: return QStringLiteral("H10=95%");
    case 1015: return QStringLiteral("H11=95%");
    case 576: return QStringLiteral("H12=97%");
    case 33: return QStringLiteral("H13=99.99%");
    case 534: return QStringLiteral("H14=99.999%");
    default: return QStringLiteral("NN");
    }
}

QString CFiltriAssoluti::GetClasseFiltro(int &code)
{
    switch (GetValAccessorio(AccClasse)) {
    case 32: code = 10; return QStringLiteral("H10");
    case 1015: code = 11; return QStringLiteral("H11");
    case 576: code = 12; return QStringLiteral("H12");
    case 33: code = 13; return QStringLiteral("H13");
    case 534: code = 14; return QStringLiteral("H14");
    default: return QString();
    }
}

// The sizes are in mm, and dividing by a million gives m2. A section of 1000 by 2000 has 2 m2, so
// the result is 4.0. Without an offer there is no size and the weight is 0.
double CFiltriAssoluti::PesoLamieraDop() const
{
    if (!m_pOffer)
        return 0.0;
    // Two faces of the passage, in m2 of 1 kg each.
    const double area = double(m_pOffer->GetBaseAt(m_nPosizione)) * m_pOffer->GetAltezzaAt(m_nPosizione) / 1.0e6;
    return 2.0 * area;
}

void CFiltriAssoluti::CalcPrezzo()
{
    CFiltri::CalcPrezzo();
    if (!m_bTelaioDop)
        return;
    m_dPesoLamieraDop = PesoLamieraDop();
    int material = 0;
    switch (GetValAccessorio(AccMatTelaio)) {
    case 37: material = 1; break;
    case 38: material = 2; break;
    case 39: material = 3; break;
    default: return;
    }
    // Index 8 needs at least nine price lines. A shorter list throws here instead of being written
    // past its end.
    if (m_aPrezzi.size() <= 8)
        throw std::invalid_argument("filter price lines");
    priceInfo &line = m_aPrezzi[8];
    line.prezzo = m_pOffer->CalcCostoLamiera(material, m_dPesoLamieraDop, 0, 1.5);
    line.qta = 1.0;
    // The material's factor is applied to the finished price, so 100 with a factor of 1.2 becomes
    // 120. A factor of exactly 1 is skipped, which spares the amount a conversion to double and
    // back.
    const double factor = m_pOffer->CheckInfoLamiera(material, 1.5);
    if (factor != 1.0)
        line.prezzo = Currency::fromDouble(line.prezzo.toDouble() * factor);
}

void CFiltriAssoluti::OnAccessorioChanged(int accessoryId, int valueId)
{
    takeFrameAndClass(*this, accessoryId, valueId, AccMatTelaio, AccClasse);
    if (accessoryId == AccTelaio) {
        if (valueId == TelaioDop) {
            setNoFilterCodes(*this);
            m_bTelaiLamiera = true;
            m_bTelaioDop = true;
        } else {
            // The flag goes before the class and the material are applied again. Neither of them
            // is AccTelaio, so the nested calls do not enter this branch a second time.
            m_bTelaioDop = false;
            for (int acc : {AccClasse, AccMatTelaio})
                OnAccessorioChanged(acc, GetValAccessorio(acc));
            m_bTelaiLamiera = false;
        }
    }
}

void CFiltriAssoluti::OnFilterChanged(int accessoryId, int)
{
    updateViewsFor(*this, accessoryId, {AccTelaio, AccClasse});
}

double CFiltriAssoluti::GetPeso()
{
    if (!IsCalcolata())
        return 0.0;
    double w = CFiltri::GetPeso();
    const int v = GetValAccessorio(AccMatTelaio);
    // For frame values other than 530 and 0 to 36, the weight of a sheet over the whole passage is
    // added. A section of 1000 by 2000 has 2 m2, so value 38 adds 5.7 and value 37 adds 15.8.
    if (!(v == 530 || (v >= 0 && v <= 36)) && m_pOffer) {
        const double area = double(m_pOffer->GetBaseAt(m_nPosizione)) * m_pOffer->GetAltezzaAt(m_nPosizione) / 1.0e6;
        w += area * (v == 38 ? 2.85 : 7.9);
    }
    return w;
}

void CFiltriAssoluti::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    m_szEmf = QStringLiteral("assoluto.emf");
    LoadPictureFile(m_szEmf);
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriAssoluti::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    m_szEmf = QStringLiteral("assoluto.emf");
    LoadPictureFile(m_szEmf);
}

void CFiltriAssoluti::GetDescrizione(QStringList &lines)
{
    if (GetValAccessorio(AccTelaio) == TelaioDop)
        lines.append(InterfaceLanguage().GetText(102090));
    else
        lines.append(InterfaceLanguage().GetText(102100) + QLatin1Char(' ')
                     + GetClasseEfficienzaText(GetValAccessorio(AccClasse)));
}

void CFiltriAssoluti::FillOfferText(QString &text)
{
    // The stored accessory chooses the text, but the flag m_bTelaioDop decides whether the frame
    // lines below follow. A frame material outside the table adds none.
    text = accText(*this, GetValAccessorio(AccTelaio) == TelaioDop ? AccTelaio : AccClasse);
    if (!m_bTelaioDop)
        return;
    static const QHash<int, QString> frame{{37, QStringLiteral("Telaio speciale DOP in lamiera ZN")},
                                           {38, QStringLiteral("Telaio speciale DOP in alluminio")},
                                           {39, QStringLiteral("Telaio speciale DOP in INOX")}};
    const QString f = frame.value(GetValAccessorio(AccMatTelaio));
    if (f.isEmpty())
        return;
    // The frame's sheet, then the amount of its price line in the value column
    // (nothing when it has none).
    text += QLatin1Char('\n') + f + QStringLiteral(" - ")
            + QStringLiteral("Kg di lamiera %1").arg(m_dPesoLamieraDop, 0, 'f', 2);
    // Weight and amount are those the last CalcPrezzo left behind, so prices must be calculated
    // before this text is made. With fewer than nine price lines the amount counts as zero and is
    // left out.
    const Currency amount = m_aPrezzi.size() > 8 ? m_aPrezzi.at(8).prezzo : Currency();
    if (amount != Currency() && m_pOffer)
        text += QLatin1Char('\t') + QStringLiteral("%1 %2").arg(m_pOffer->GetCurrencySymbol(), FormatCurrency(amount));
}

// Calculated, and not marked invalid by a selection that found no layout.
bool CFiltriAssoluti::IsCalcolata() { return m_bCalcolata != 0 && !IsModified(); }

double CFiltriAssoluti::GetPerditaCarico(int)
{
    clearDrops(*this);
    if (GetValAccessorio(AccTelaio) == TelaioDop)
        return 0.0;
    const double velocity = faceVelocity(*this);
    CalcPerditeCelle(nullptr);
    // This kind has no prefilter. Its prefilter drops stay at 0 from clearDrops, so designDrops
    // returns the drop of the main cells alone.
    mainDrop(*this, AccClasse, velocity);
    m_dpFinale = 450.0;
    return designDrops(*this);
}

bool CFiltriAssoluti::HasFiltroExtra() { return GetValAccessorio(AccTelaio) == TelaioDop; }

void CFiltriAssoluti::LoadFiltro() { loadCells(*this, AccClasse); }

// ============================================================================
// Activated-carbon filter, type 9
// ============================================================================

CFiltriCarboneAttivo::CFiltriCarboneAttivo() : CFiltri(9)
{
    setKind(*this, 10280, 50, 7, 14);
    m_nTipoPrefiltro = 1;
    m_nLatoPorta = 0;
    m_nTesto2 = 100060;
    m_strMarca = QStringLiteral("CAMFIL");
    // The carbon filter has codes in the first two places as well, where the other kinds start
    // with "-1".
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("FTCAAD05"), QStringLiteral("FTCAAD1"),
                                      QStringLiteral("TELFILTRI05ZN"), QStringLiteral("TELFILTRI1ZN"),
                                      QStringLiteral("-1"), QStringLiteral("-1")});
    setKindValues(*this, 199, 200, 201, 198,
                  {539, 540, 541, 542, 543, 544, 545, 546, 547, 536, 537, 538, 585, 619, -100, -100});
    m_strTemplate = QStringLiteral("FiltroGenerico.ogl");
    m_szEmf = QStringLiteral("carboni.emf");
}

// Sets the door side from the frame: 549 and 3272 force side 0, 548 takes the side the caller asks
// for. With any other value, or a section without this accessory, the side stays, so callers put
// their default into m_nLatoPorta first.
void CFiltriCarboneAttivo::RegolaLatoPorta(int side)
{
    if (!m_mapAccessori.contains(AccTelaioBase))
        return;
    const int v = GetValAccessorio(AccTelaioBase);
    if (oneOf(v, {549, 3272}))
        m_nLatoPorta = 0;
    else if (v == 548)
        m_nLatoPorta = side;
}

bool CFiltriCarboneAttivo::IsIspezione(int) { return oneOf(GetValAccessorio(AccTelaioBase), {549, 3272}); }

// The door of a carbon filter is as wide as the section is long.
double CFiltriCarboneAttivo::GetDoorWidth(int) { return m_nLunghezza; }

void CFiltriCarboneAttivo::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (m_pOffer)
        m_pOffer->ResetPrice();
    double n = 0;
    switch (accessoryId) {
    case AccMatTelaio:
        if (numberOf(*this, valueId, 3, n))
            m_nMatTelaio = qint16(n);
        break;
    case AccFiltro:
        // Without a filter the drop key is cleared along with the price codes, so the key of the
        // former element cannot be used again.
        if (valueId == NoFiltro) {
            setNoFilterCodes(*this);
            m_nChiaveDP = 0;
            m_bTelaiLamiera = true;
        } else {
            if (GetValAccessorio(AccElemento) == CelleRigide) {
                m_nLatoPorta = 2;
                RegolaLatoPorta(2);
            } else {
                m_nLatoPorta = 0;
            }
            // Applying the element sets the class, the cells and the door side once more, and it
            // ends by applying the frame material too. The door side that lasts is therefore the
            // one set in the AccElemento case.
            for (int acc : {AccMatTelaio, AccElemento})
                OnAccessorioChanged(acc, GetValAccessorio(acc));
            m_bTelaiLamiera = false;
        }
        break;
    case AccPerditaFinale:
        CheckDimensioni(true);
        CFiltri::LoadFiltro();
        break;
    case AccElemento:
        if (numberOf(*this, valueId, 1, n))
            m_nEfficienza = int(n);
        CFiltri::LoadFiltro();
        if (valueId == CelleRigide) {
            m_strMarca.clear();
            m_nLatoPorta = 2;
            RegolaLatoPorta(2);
        } else {
            // Only CelleRigide keeps its prefilter; with the other elements it is switched off.
            // Their door goes to side 3 with frame 548 and to side 0 with an inspection frame.
            m_bPrefiltro = false;
            m_strMarca = QStringLiteral("CAMFIL");
            m_nLatoPorta = 0;
            RegolaLatoPorta(3);
        }
        // The nested call only copies the material number and calls nothing further, so the
        // recursion stops after one level.
        OnAccessorioChanged(AccMatTelaio, GetValAccessorio(AccMatTelaio));
        return;
    case AccPrefiltro: {
        choosePrefilter(*this, valueId, NoPrefiltro);
        takePrefilterKind(*this, GetValAccessorio(AccTipoPrefiltro));
        static const QHash<int, QString> shortText{
            {511, QStringLiteral("G4")}, {586, QStringLiteral("G3")}, {587, QStringLiteral("G2 Zincato")},
            {588, QStringLiteral("G5")}, {589, QStringLiteral("G2 Inox")}, {908, QStringLiteral("M6")}};
        // An unknown value, including the one for no prefilter, empties the short text here,
        // whereas namePrefilter would keep the former text for a prefilter it does not know.
        m_strPrefiltro = shortText.value(valueId);
        break;
    }
    case AccTipoPrefiltro:
        takePrefilterKind(*this, valueId);
        break;
    default:
        break;
    }
}

void CFiltriCarboneAttivo::OnFilterChanged(int accessoryId, int)
{
    updateViewsFor(*this, accessoryId, {AccFiltro, AccElemento, AccPrefiltro, AccTipoPrefiltro});
}

QString CFiltriCarboneAttivo::PictureName()
{
    // The picture follows the stored accessories and not m_bPrefiltro. Of the prefilters, G4, G3,
    // G5 and M6 have a picture of their own; the two G2 values use the one without prefilter.
    const bool pre = oneOf(GetValAccessorio(AccPrefiltro), {511, 586, 588, 908});
    if (GetValAccessorio(AccElemento) == CelleRigide)
        return pre ? QStringLiteral("rigidaPre.emf") : QStringLiteral("rigida.emf");
    return pre ? QStringLiteral("carboniPre.emf") : QStringLiteral("carboni.emf");
}

void CFiltriCarboneAttivo::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriCarboneAttivo::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    double n = 0;
    // The frame material is taken from the stored value here too, so it agrees with the accessory
    // even if no change of it was reported.
    if (numberOf(*this, GetValAccessorio(AccMatTelaio), 3, n))
        m_nMatTelaio = qint16(n);
}

void CFiltriCarboneAttivo::GetDescrizione(QStringList &lines)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        lines.append(InterfaceLanguage().GetText(102110));
        return;
    }
    const int e = GetValAccessorio(AccElemento);
    // An element that is neither in this group nor CelleRigide still adds an empty line, so the
    // number of lines does not depend on the element.
    if (oneOf(e, {45, 440, 1012}))
        lines.append(InterfaceLanguage().GetText(102120));
    else if (e == CelleRigide)
        lines.append(InterfaceLanguage().GetText(102130));
    else
        lines.append(QString());
}

void CFiltriCarboneAttivo::FillOfferText(QString &text)
{
    text = accText(*this, GetValAccessorio(AccFiltro) == NoFiltro ? AccFiltro : AccElemento);
}

double CFiltriCarboneAttivo::GetPerditaCarico(int)
{
    clearDrops(*this);
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return 0.0;
    CalcPerditeCelle(nullptr);
    const double velocity = faceVelocity(*this);
    mainDrop(*this, AccElemento, velocity);
    // Final and initial drop are the same for this kind, so the mean equals the initial drop: 120
    // gives (120 + 120) / 2 = 120 whether or not the unit asks for mean drops.
    m_dpFinale = m_dpIniziale;
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro) {
        double n = 0, n2 = 0;
        double key = 0;
        // Class and kind are added one by one, so a missing record counts as 0. This differs from
        // prefilterDrop, which calculates only with both records present.
        if (numberOf(*this, GetValAccessorio(AccPrefiltro), 3, n))
            key += n;
        if (numberOf(*this, GetValAccessorio(AccTipoPrefiltro), 3, n2))
            key += n2;
        m_dpPreIniziale = CalcPressureDrop(int(key), 0.0);
        m_dpPreFinale = 150.0;
    }
    return designDrops(*this);
}

int CFiltriCarboneAttivo::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

bool CFiltriCarboneAttivo::HasFiltroExtra() { return GetValAccessorio(AccFiltro) == NoFiltro; }

bool CFiltriCarboneAttivo::HasCartucce()
{
    // Elements 440 and 45 do not count as cartridges, even in an inspection frame.
    return !oneOf(GetValAccessorio(AccElemento), {440, 45}) && oneOf(GetValAccessorio(AccTelaioBase), {549, 3272});
}

void CFiltriCarboneAttivo::LoadFiltro() { loadCells(*this, AccElemento); }

int CFiltriCarboneAttivo::NumeroCartucce() const
{
    // Each side of a cell holds 2, 3 or 4 cartridges for 305, 508 or 610 mm. Six cells of 610 by
    // 610 give 6 * 4 * 4 = 96, and two of 305 by 610 give 2 * 2 * 4 = 16, so together 112. Any
    // other width counts as none.
    const auto factor = [](int size) { return size == 305 ? 2 : size == 508 ? 3 : size == 610 ? 4 : 0; };
    int total = 0;
    for (int k = 0; k < 3; ++k) {
        const infoCelleFiltro &g = m_celle[k];
        int n = g.nNumero * factor(g.nBase);
        // A height that is not listed leaves the count of the width alone instead of making it 0,
        // so a cell 610 wide with such a height counts 4.
        if (factor(g.nAltezza) != 0)
            n *= factor(g.nAltezza);
        total += n;
    }
    return total;
}

int CFiltriCarboneAttivo::NumeroCartucceSet() const
{
    int total = 0;
    for (int k = 0; k < 3; ++k) {
        const infoCelleFiltro &g = m_celle[k];
        // Counts by width alone. The numbers are the width's factor of NumeroCartucce times 4, so
        // both agree for cells 610 high, while a cell of 508 by 305 counts 12 here and 6 there.
        total += g.nNumero * (g.nBase == 305 ? 8 : g.nBase == 508 ? 12 : g.nBase == 610 ? 16 : 0);
    }
    return total;
}

// ============================================================================
// Roll filter, type 14
// ============================================================================

CFiltriRotativi::CFiltriRotativi() : CFiltri(14)
{
    setKind(*this, 10330, 50, 6, 16);
    m_nLatoPorta = 3;
    m_nTesto2 = 100020;
    // The drop key is fixed here because this kind does not take it from an accessory;
    // GetPerditaCarico uses it directly.
    m_nChiaveDP = 226;
    setNoFilterCodes(*this);
    setKindValues(*this, 205, 143, 144, 206,
                  {555, 556, 557, 558, 372, 373, 374, 375, 376, 559, 560, -1, -100, 620, 821, 822});
    m_strTemplate = QStringLiteral("FiltroGenerico.ogl");
    m_szEmf = QStringLiteral("rotativo.emf");
}

// More than a question: once the base conditions hold, each call also sets the caption text and
// tells the page to show it. When the section is not calculated or is marked modified, it returns
// before the caption is touched.
bool CFiltriRotativi::IsCalcolata()
{
    if (!m_bCalcolata || IsModified())
        return false;
    // The roll needs more than 630 mm of height and a standard filter.
    const int height = (m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0) + GetExtraDimX();
    // The section height plus GetExtraDimX must be greater than the minimum, so a height of
    // exactly 630 is refused, while 600 with 40 extra passes. Text number 0 means no warning.
    SetCaptionTextId(height > AltezzaMinima && IsFiltroStandard() ? 0 : TextTooLow);
    // The page is a widget, whose object part starts it.
    if (m_pPagina)
        qv::SendProgramMessage(static_cast<QObject *>(m_pPagina), OWNMSG_WINDOWS_UPDATECAPTION, 0, 1);
    // The answer is read back from the caption number just set, so the warning on the page and the
    // result cannot disagree.
    return m_nIdCaption == 0;
}

double CFiltriRotativi::GetPerditaCarico(int)
{
    clearDrops(*this);
    const double velocity = faceVelocity(*this);
    m_dpIniziale = CalcPressureDrop(m_nChiaveDP, velocity);
    m_dpFinale = 300.0;
    // There is no prefilter, so the design drop of the roll is the whole result. An initial drop
    // of 60 gives (60 + 300) / 2 = 180 with mean drops and 60 without.
    m_dpProgetto = meanDrops(m_pOffer) ? (m_dpIniziale + 300.0) * 0.5 : m_dpIniziale;
    return m_dpProgetto;
}

void CFiltriRotativi::FillOfferText(QString &text) { text = QStringLiteral("Filtro Rotativo G3"); }
