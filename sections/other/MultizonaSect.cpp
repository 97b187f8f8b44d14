/*
 * Builds, sizes, prices, draws and stores a section made of two coils and up to three damper sets,
 * of which the first (heating) and third (cooling) do the work. CalcLunghezza loads the size row
 * into m_anDati and passes the size on to the parts, and the length, height, profile and opening
 * methods then read it. CalcPrezzo fills the price lines, the bill, the damper weights and the
 * actuator line numbers that GetPeso and FillOfferText use afterwards. The parts hold no link of
 * their own to the offer, so LinkParts must run before they are used. Saving and loading treat the
 * section and four of its parts as linked rows.
 */
#include "sections/other/MultizonaSect.h"
#include "core/DbFailure.h"

#include "core/CoreGrid.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/Printout.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }
// Only trailing white space goes; leading blanks stay, and a text of nothing but blanks becomes
// empty.
QString TrimRight(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// Codes of the 29 places of the price-code list the rules read.
constexpr int kCodeNet = 2;
constexpr int kCodeProp = 4;    // + 0, 1, 2 for the three damper sub-sections
// The same + 0, 1, 2 applies here and to kCodeAcc, so the groups take places 4 to 6, 7 to 9 and 10
// to 12 without overlapping.
constexpr int kCodeOnOff = 7;
constexpr int kCodeAcc = 10;
constexpr int kCodeCount = 29;

} // namespace

// The argument is ignored. The parts are created once here and kept for the life of the section,
// so pointers to them, like the one in the height callback, stay valid as long as the section
// does.
CMultizonaSect::CMultizonaSect(int)
{
    // Types 15 and 31 make the same section, which answers 15 everywhere.
    m_nTipo = 15;
    m_nIdDescr = 10340;
    m_strCaption = InterfaceLanguage().GetText(10340);
    m_strDescr = m_strCaption;
    m_strTemplate = QStringLiteral("multizona.ogl");
    m_nFattoreLarghezza = 120;
    m_nLunghezza = 100;
    m_szEmf = QStringLiteral("Multizona.emf");
    // Entry 0 serves the extra depth, 1 the height, 2 the length and 7 the length with a
    // separator; 3 and 5 are the heating coil's finned height and base, 4 and 6 the cooling
    // coil's. An entry of 0 means that the size gives no value of its own.
    m_anDati = QList<qint32>(8, 0);
    m_bCalcolata = 0;
    for (int k = 0; k < 3; ++k) {
        m_serrande[k] = std::make_unique<CSerrandeSect>(k == 1 ? 30 : kDamperType);
        m_serrande[k]->m_tipoRecuperatore = 15;
        m_serrande[k]->m_latoParete = k == 0 ? 1 : k == 2 ? 4 : 0;
        m_serrande[k]->m_nIdDescr = k == 0 ? 15000 : k == 1 ? 15010 : 15020;
    }
    CSerrandeSect *heating = m_serrande[0].get();
    // The heating damper gets its available height from the section, because only the section
    // knows what stands below it. GetNetAltezza recognises the damper by this same pointer.
    heating->m_netAltezzaOwner = [this, heating] { return GetNetAltezza(heating); };
    // Modes 4 and 3 are also the part types under which SaveToDB writes the coils' rows, and
    // LoadFromDB sets them again before it reads those rows.
    m_battCalda.SetCoilMode(4);
    m_battFredda.SetCoilMode(3);
    m_battCalda.m_bSalvaSempre = true;
    m_battFredda.m_bSalvaSempre = true;
}

CMultizonaSect::~CMultizonaSect() = default;

// Counts from 1, while m_serrande counts from 0: Damper(3) is m_serrande[2]. Any other number
// gives null, so callers that use the result unchecked must pass 1, 2 or 3.
CSerrandeSect *CMultizonaSect::Damper(int which)
{
    return which >= 1 && which <= 3 ? m_serrande[which - 1].get() : nullptr;
}

// Copies the offer, the unit access and the position into all five parts. The section's own values
// can change after construction, for instance when it moves to another place, so the methods that
// work through the parts call this first; without it a part would calculate with the old unit or
// place.
void CMultizonaSect::LinkParts()
{
    for (auto &d : m_serrande) {
        d->m_pOffer = m_pOffer;
        d->m_pUnitAccess = m_pUnitAccess;
        d->SetPosizione(m_nPosizione);
    }
    for (CBatteriaSect *c : {&m_battCalda, &m_battFredda}) {
        c->m_pOffer = m_pOffer;
        c->m_pUnitAccess = m_pUnitAccess;
        c->SetPosizione(m_nPosizione);
    }
}

// Value 485 of accessory 182 stands for no damper; every other value counts as fitted. A number
// outside 1 to 3 answers false.
bool CMultizonaSect::DamperFitted(int which)
{
    CSerrandeSect *d = Damper(which);
    return d && d->GetValAccessorio(182) != 485;
}

int CMultizonaSect::ActuatorSize(double area)
{
    for (int n = 1; n <= 6; ++n) {
        const double limit = GetOptionValue(QStringLiteral("AREASERRSERVO%1").arg(n));
        if (limit >= 0 && limit >= area)
            return n;
    }
    return 0;
}

// The order is proportional, on/off, accessory, and CalcPrezzo picks the codes by that position.
// Size 2 gives SRVPROP2, SRVONOFF2 and ACC05B. Without a matching size all three are -1, the same
// filler that marks unused places of the price-code list.
QStringList CMultizonaSect::ActuatorCodes(double area)
{
    const int n = ActuatorSize(area);
    if (n == 0)
        return {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    return {QString::asprintf("SRVPROP%d", n), QString::asprintf("SRVONOFF%d", n),
            QString::asprintf("ACC05%c", char('A' + n - 1))};
}

// ---- sizes ----------------------------------------------------------------------

void CMultizonaSect::CalcLunghezza(int sizeKey)
{
    LinkParts();
    // With the same size already calculated, only the section's sheet-metal parts are worked out
    // again. A failed look-up leaves m_bCalcolata at 0, so a further call with that key goes
    // through the whole calculation again.
    if (sizeKey == m_nChiave && m_bCalcolata) {
        if (m_pOffer)
            m_pOffer->CalcLamieratiSezione(this, -1, true, QString());
        return;
    }
    m_nChiave = sizeKey;
    // The coils come before the size row is applied, because the row's finned sizes have to
    // replace the ones the coils find for themselves.
    m_battCalda.CalcLunghezza(sizeKey);
    m_battFredda.CalcLunghezza(sizeKey);

    bool found = false;
    QSqlDatabase db = qv::sectMachinesDb();
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM MULTIZONA WHERE IDMacchina = ?")));
        q.addBindValue(sizeKey);
        // The highest column read below is 11, hence the demand for at least twelve columns; a
        // shorter row counts as not found.
        if (q.exec() && q.next() && q.record().count() >= 12) {
            found = true;
            static const int columns[8] = {2, 3, 4, 5, 6, 7, 8, 11};
            for (int i = 0; i < 8; ++i)
                m_anDati[i] = q.value(columns[i]).toInt();
        }
    }
    if (!found)
        for (int i = 0; i <= 5; ++i)
            m_anDati[i] = 0;
    // A size entry that is 0 leaves the coil its own finned size.
    if (m_anDati[3] != 0)
        m_battCalda.AltAlettata = m_anDati[3];
    if (m_anDati[5] != 0)
        m_battCalda.BaseAlettata = m_anDati[5];
    if (m_anDati[4] != 0)
        m_battFredda.AltAlettata = m_anDati[4];
    if (m_anDati[6] != 0)
        m_battFredda.BaseAlettata = m_anDati[6];

    // The size row must already be in m_anDati here: the heating damper's height comes from
    // GetNetAltezza, which reads entry 1 while the section itself does not yet count as
    // calculated.
    for (int k = 0; k < 3; ++k) {
        CSerrandeSect *d = m_serrande[k].get();
        d->CalcLunghezza(sizeKey);
        // Set again after the damper's own CalcLunghezza, so that the three descriptions stay
        // distinct whatever that call leaves in the field.
        d->m_nIdDescr = k == 0 ? 15000 : k == 1 ? 15010 : 15020;
        if (m_pOffer)
            m_pOffer->CalcLamieratiSezione(d, -1, true, QString());
    }
    CBaseSect::CalcLunghezza(sizeKey);
    // Set last, and only when a size row was found. Until then IsCalcolata answers false, and with
    // it GetLunghezza gives -1 and GetAltezza 0.
    m_bCalcolata = found ? 1 : 0;
}

// Gives -1 while the section is not calculated. In CAD mode the drawn length wins over everything;
// otherwise the size row's length is rounded up, and a forced length replaces the result. The last
// two cases also store the length in m_nLunghezza, so this is more than a plain read.
int CMultizonaSect::GetLunghezza()
{
    if (!IsCalcolata())
        return -1;
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    if (m_anDati.value(2) == 0 && m_anDati.value(7) == 0)
        return CBaseSect::GetLunghezza();
    int len = m_battFredda.Separatore != 0 ? m_anDati.value(7) : m_anDati.value(2);
    int step = int(GetOption(QStringLiteral("STEPLEN")));
    // A step below 1 falls back to 10, which also keeps the remainder below from dividing by zero.
    if (step < 1)
        step = 10;
    // Rounds up to the next full step: with a step of 10, 1234 becomes 1240, while 1240 divides
    // evenly and stays.
    if (len % step != 0)
        len = step * (len / step + 1);
    m_nLunghezza = len;
    // -1 means that no length is forced. A forced length is taken as it is, without rounding to
    // the step.
    if (m_nLunghezzaForzata != -1) {
        m_nLunghezza = m_nLunghezzaForzata;
        return m_nLunghezzaForzata;
    }
    return len;
}

// Gives 0 until the section is calculated, so comparisons of the unit's height with this value
// mean something only afterwards. A size row without a height falls back to the base section's.
int CMultizonaSect::GetAltezza()
{
    if (!IsCalcolata())
        return 0;
    if (m_anDati.value(1) != 0)
        return m_anDati.value(1);
    return CBaseSect::GetAltezza();
}

// The part of the size's entry 0 that is left after the panels and the base at this place. For an
// entry of 1500, panels of 100 and a base of 1200 it is 200; with a base of 1450 the difference is
// negative and 0 is returned.
int CMultizonaSect::GetExtraDimY()
{
    if (!m_pOffer)
        return 0;
    if (m_anDati.value(0) == 0)
        return CBaseSect::GetExtraDimY();
    const int extra = m_anDati.value(0) - m_pOffer->GetPanelThickness2x(0) - m_pOffer->GetBaseAt(m_nPosizione);
    return std::max(0, extra);
}

// The height by which the section rises above the supply branch and its panels, or 0 when the unit
// is at least as high as the section. A section of 2000 over a branch of 1200 with panels of 100
// gives 700. LoadParti gives this height to the upper piece and takes it off the lower one.
double CMultizonaSect::GetOuterHeight()
{
    if (!m_pOffer)
        return 0.0;
    const int h = GetAltezza();
    if (m_pOffer->Altezza >= h)
        return 0.0;
    return h - (m_pOffer->GetAltezzaAt(99) + m_pOffer->GetPanelThickness2x(0));
}

// Only the heating damper gets a special answer: the height left over the supply branch. For a
// height of 2000, a profile offset of 50, a net height below of 1000 and no monoblock this is 2000
// - 100 - (1000 + 100) = 800. The result never goes below 0.
int CMultizonaSect::GetNetAltezza(CBaseSect *section)
{
    // The qualified call goes straight to the base method and not through an override, so a damper
    // whose override asks its owner cannot lead back here in a loop. A null section means this
    // section itself.
    if (!section || section != m_serrande[0].get() || !m_pOffer)
        return section ? section->CBaseSect::GetNetAltezza() : CBaseSect::GetNetAltezza();
    // The size row's height, also while the coils are not calculated yet
    // (the dampers are sized before the section counts as calculated).
    const int h = m_anDati.value(1) > 0 ? m_anDati.value(1) : GetAltezza();
    const double po = m_pOffer->GetProfileOffset();
    const double below = m_pOffer->GetNetAltezzaAt(99)
                         + (GetMonoblocco() != 0 ? double(m_pOffer->GetProfileExtraHeight()) : 2 * po);
    return std::max(0, int(h - 2 * po - below));
}

// A unit at least as high as the section always gives 1. Since GetAltezza is 0 before the
// calculation, that holds for any unit height from 0 up until then.
int CMultizonaSect::GetMonoblocco()
{
    if (m_pOffer && m_pOffer->Altezza >= GetAltezza())
        return 1;
    return CBaseSect::GetMonoblocco();
}

// A section longer than the largest module is split into two equal lengths: 3000 with a limit of
// 2400 gives 1500. The -1 of an uncalculated section passes through unchanged.
double CMultizonaSect::GetPanelLength()
{
    const double len = GetLunghezza();
    return len > GetMaxLenModulo() ? len * 0.5 : len;
}

// Sizes the heating and the cooling damper but not the middle one. The vertical positions are set
// first, so that they are in the records when CalcDimSerrande runs.
void CMultizonaSect::sizeDampers(int mode)
{
    LinkParts();
    CSerrandeSect *hot = Damper(1);
    CSerrandeSect *cold = Damper(3);
    hot->m_serranda.posVerticale = 2;
    cold->m_serranda.posVerticale = 3;
    const double unitFlow = m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0;
    // Each damper is sized for its own coil's air flow; the unit's flow at this place steps in
    // while the coil has none.
    const double hotFlow = m_battCalda.PORT > 0 ? m_battCalda.PORT : unitFlow;
    const double coldFlow = m_battFredda.PORT > 0 ? m_battFredda.PORT : unitFlow;
    CalcDimSerrande(hot, hot->GetValAccessorio(226), hot->GetValAccessorio(182), 1, hotFlow, mode != 0,
                    hot->GetValAccessorio(91) == 242);
    CalcDimSerrande(cold, cold->GetValAccessorio(226), cold->GetValAccessorio(182), 1, coldFlow, mode != 0,
                    cold->GetValAccessorio(91) == 242);
}

// With skip set it answers true and touches nothing, not even asking whether the section is
// calculated.
bool CMultizonaSect::CheckDimensioni(int skip)
{
    if (skip)
        return true;
    // Both dampers go through mode 0 before either goes through mode 1. The mode reaches
    // CalcDimSerrande as a flag, and the second pass starts from the records the first one left.
    sizeDampers(0);
    sizeDampers(1);
    return IsCalcolata();
}

// Not a pure query: it sends the caption message to an open page and can mark the section as
// modified when a coil is. The section counts as calculated when its size row was found, the
// outlets stay within kMaxOutlets and the coils in use are calculated.
bool CMultizonaSect::IsCalcolata()
{
    if (m_pPagina)
        qv::SendProgramMessage(m_pPagina.data(), OWNMSG_WINDOWS_UPDATECAPTION, 0, 1);
    if (m_nIdCaption != 0)
        return false;
    const bool cold = m_battFredda.IsCalcolata();
    // With this pair of values the heating coil is not required, so neither its state nor its
    // changes are looked at, and the cooling coil alone decides.
    if (GetValAccessorio(AccHeatingCoil) == 472 && GetValAccessorio(AccHeatingDeck) == 479) {
        if (m_bCalcolata && m_battFredda.IsModified())
            m_bModificata = 1;
        return m_bCalcolata && m_nPartenze <= kMaxOutlets && cold;
    }
    const bool hot = m_battCalda.IsCalcolata();
    if (m_bCalcolata && (m_battFredda.IsModified() || m_battCalda.IsModified()))
        m_bModificata = 1;
    return m_bCalcolata && m_nPartenze <= kMaxOutlets && cold && hot;
}

// Only the heating coil accessory has an effect here; changes to others are not even passed on to
// the base. The price is reset before the base reacts.
void CMultizonaSect::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (accessoryId != AccHeatingCoil)
        return;
    m_bModificata = 1;
    if (m_pOffer)
        m_pOffer->ResetPrice();
    CBaseSect::OnAccessorioChanged(accessoryId, valueId);
}

// The weights in m_pesiSerrande are filled by CalcPrezzo, so they are those of the last price
// calculation. Index 0 belongs to damper 1 and index 1 to damper 3. The sheet metal counts for all
// three damper sets, fitted or not.
double CMultizonaSect::GetPeso()
{
    double weight = 0.0;
    if (DamperFitted(1))
        weight += m_pesiSerrande[0];
    if (DamperFitted(3))
        weight += m_pesiSerrande[1];
    for (auto &d : m_serrande)
        weight += d->GetPesoLamiere();
    weight += m_battCalda.GetPeso() + m_battFredda.GetPeso();
    return weight + CBaseSect::GetPeso();
}

// ---- price ------------------------------------------------------------------------

bool CMultizonaSect::priceDamper(int which, int line)
{
    // Prices one damper into m_aPrezzi[line], which must exist already, and records its weight and
    // its bill item. Only dampers 1 and 3 may be passed, since every number but 1 is booked on the
    // cooling side.
    CSerrandeSect *d = Damper(which);
    const int side = which == 1 ? 0 : 1;
    infoSerranda &r = d->m_serranda;
    int h = int(r.dimH), w = int(r.dimB);
    int pieces = 1;
    double weight = 0.0;
    const int material = (m_pOffer ? m_pOffer->MATSERRANDE : 0) + 1;
    const int list = d->GetValAccessorio(290) == 2031 ? 555 : 0;
    // The look-up also fills pieces and weight: pieces says in how many parts the damper is
    // priced, and weight is that of one of them.
    const Currency price = qv::PrezzoCameraMiscela(h, w, material, list, pieces, weight);
    priceInfo &l = m_aPrezzi[line];
    // Where the section is priceable a price of 0 is accepted and only a negative one counts as
    // missing; otherwise 0 is missing too.
    const bool missing = IsPriceable(1) ? price < Currency() : price <= Currency();
    if (missing) {
        // The line keeps -1 as the mark of a missing price. The false returned below makes
        // CalcPrezzo leave out the remaining damper steps.
        l.prezzo = Currency(-1, 0);
        const QString message = UserText(3430122, QStringLiteral("Damper price not found"));
        m_messaggiPrezzo.append(message);
        AfxMessageBox(message, MB_OK);
        return false;
    }
    // The material's discount up to its width limit.
    const int key = m_pOffer ? m_pOffer->MATSERRANDE : -1;
    const auto cip = [&](int n) { return m_pOffer ? m_pOffer->GetCipValueD(key, n) : -1.0; };
    const auto cipText = [&](int n) { return m_pOffer ? m_pOffer->GetCipValueStr(key, n) : QString(); };
    double discount = 0.0;
    // A negative answer of cip means no value. Without an offer the limit is -1, so no width
    // passes and the price stays whole. With a discount of 0.2 a price of 100 becomes 80.
    if (r.dimB <= cip(4) && cip(1) >= 0)
        discount = CVentMandata::Discount(int(cip(1)));
    l.prezzo = Currency::fromDouble(price.toDouble() * (1.0 - discount));
    // One damper priced in two pieces is charged twice, while three dampers of one piece each are
    // charged three times. The weight below follows the same quantity.
    l.qta = std::max(int(r.numSerrande), pieces);
    m_pesiSerrande[side] = l.qta * weight;
    l.testoRiga = QStringLiteral("Serranda dim. %1 ").arg(r.descrizione);
    // A damper priced in two pieces is listed by half its height.
    const int itemHeight = pieces >= 2 ? int(r.dimH) / 2 : int(r.dimH);
    // The bill item: the material's code prefix ("SE" without a material row)
    // and the material named after the size.
    const QString prefix = cipText(5).isEmpty() ? QStringLiteral("SE") : cipText(5);
    // The code puts the height first, the description below the width: 600 high and 1200 wide
    // gives SE0600x1200 with the default prefix, but 1200x600 in the text.
    const QString code = prefix + QString::asprintf("%.4dx%.4d", itemHeight, int(r.dimB));
    const int nameId = int(cip(3));
    const QString materialName = nameId > 0 ? ui(nameId).trimmed() : QString();
    const QString descr = QStringLiteral("%1 %2x%3 %4").arg(ui(560100)).arg(int(r.dimB)).arg(itemHeight).arg(materialName)
                          + r.descrizione;
    // The group, heading and material text are set on the new item through its index, which is
    // checked first because the list may not have taken the item.
    const int item = AddElemDistBase(descr, l.prezzo, QString(), code, int(l.qta), 0, 1.0, 0);
    if (item >= 0 && item < m_aDistinta.size()) {
        m_aDistinta[item].gruppo = QStringLiteral("SE0");
        m_aDistinta[item].idDescr = 356000;
        m_aDistinta[item].testo = cipText(6);
    }
    return true;
}

void CMultizonaSect::CalcPrezzo()
{
    LinkParts();
    m_messaggiPrezzo.clear();
    m_pesiSerrande[0] = m_pesiSerrande[1] = 0.0;
    m_lineaAttuatore[0] = m_lineaAttuatore[1] = -1;
    m_aPrezzi.clear();
    m_aDistinta.clear();
    // The damper sets' own sheet-metal parts, which the weight and the offer text list.
    for (int which : {1, 3})
        Damper(which)->CalcCarpenteria();

    // The price-code list: the net and the actuator codes of the three damper sub-sections.
    QStringList codes(kCodeCount, QStringLiteral("-1"));
    codes[kCodeNet] = QStringLiteral("RETEANTI");
    for (int k = 0; k < 3; ++k) {
        const infoSerranda &r = m_serrande[k]->m_serranda;
        // Millimetres to square metres: 1000 by 800 gives 0.8, the unit in which the actuator
        // limits are compared.
        const QStringList actuator = ActuatorCodes(r.dimB * r.dimH / 1000000.0);
        codes[kCodeProp + k] = actuator.at(0);
        codes[kCodeOnOff + k] = actuator.at(1);
        codes[kCodeAcc + k] = actuator.at(2);
    }
    m_aPrezzi = QList<priceInfo>(kCodeCount, priceInfo());
    LoadPrezziCodici(codes, false);
    // The look-up writes into m_aPrezzi, which is about to be rebuilt, so its lines are copied
    // first and picked from the copy by code place.
    const QList<priceInfo> kept = m_aPrezzi;
    for (const priceInfo &l : kept)
        if (l.idxDistinta >= 0 && l.idxDistinta < m_aDistinta.size())
            m_aDistinta[l.idxDistinta].qta = 0;

    m_aPrezzi.clear();
    priceInfo empty;
    empty.qta = 0;
    m_aPrezzi.append(empty);
    m_aPrezzi.append(empty);
    const auto append = [&](const priceInfo &line) {
        m_aPrezzi.append(line);
        return int(m_aPrezzi.size()) - 1;
    };
    bool complete = true;
    if (DamperFitted(1))
        complete = priceDamper(1, 1);
    if (complete) {
        append(empty);
        if (DamperFitted(3))
            complete = priceDamper(3, 2);
    }
    if (complete) {
        CSerrandeSect *hot = Damper(1);
        CSerrandeSect *cold = Damper(3);
        if (DamperFitted(3) && cold->GetValAccessorio(157) != 406)
            append(kept.at(kCodeAcc + 2));
        // k is the damper's place in the code groups (0 or 2), side its place in m_lineaAttuatore
        // (0 or 1) and line its price line. Kind 631 takes the on/off price and 644 the
        // proportional one; other kinds add no line.
        const auto actuator = [&](CSerrandeSect *d, int k, int side, int line) {
            const int kind = d->GetValAccessorio(222);
            if (kind != 631 && kind != 644)
                return;
            priceInfo l = kept.at(kind == 631 ? kCodeOnOff + k : kCodeProp + k);
            // Follows the damper line's quantity when that is larger, so a single damper priced in
            // two pieces gets two actuators.
            l.qta = std::max(double(d->m_serranda.numSerrande), m_aPrezzi.at(line).qta);
            // FillOfferText finds the actuator's price through this number; -1, set at the start,
            // means there is no such line.
            m_lineaAttuatore[side] = append(l);
        };
        if (DamperFitted(1) && hot->GetValAccessorio(222) != 632)
            actuator(hot, 0, 0, 1);
        if (DamperFitted(3) && cold->GetValAccessorio(222) != 632)
            actuator(cold, 2, 1, 2);
        // Protective nets priced by their area.
        for (int side = 0; side < 2; ++side) {
            CSerrandeSect *d = side == 0 ? hot : cold;
            d->m_serranda.testo11.clear();
            if (d->GetValAccessorio(219) != 625)
                continue;
            const int w = int(d->m_serranda.dimB), h = int(d->m_serranda.dimH);
            const double area = w * h / 1000000.0;
            priceInfo l = kept.at(kCodeNet);
            const double perArea = l.prezzo.toDouble();
            // The listed price is per square metre: 50 for a net of 1000 by 800 mm gives 50 * 0.8
            // = 40.
            l.prezzo = Currency::fromDouble(perArea * area);
            l.qta = std::max(1, int(d->m_serranda.numSerrande));
            append(l);
            d->m_serranda.testo11 = QStringLiteral("%1 %2x%3").arg(pr(356002)).arg(w).arg(h);
            // Here valore1 serves as the weight per square metre. The quantity is that of the
            // damper's line (side + 1), so a net at an unfitted damper adds no weight, its line
            // having quantity 0.
            m_pesiSerrande[side] += area * l.valore1 * m_aPrezzi.at(side + 1).qta;
            const int item = AddElemDistBase(QStringLiteral("%1 dim. BxH %2x%3 mm").arg(pr(560102)).arg(w).arg(h),
                                             l.prezzo, QString(), QString::asprintf("RETEANTI%.4dx%.4d", w, h),
                                             int(l.qta), 0, 1.0, 0);
            if (item >= 0 && item < m_aDistinta.size())
                m_aDistinta[item].gruppo = QStringLiteral("RA0");
        }
    }
    // Line 0: the casing of the section.
    m_aPrezzi[0].prezzo = CalcPrezzoLamiere(1);
    m_aPrezzi[0].qta = 1;
    // The two coils' totals, with their bills.
    for (CBatteriaSect *coil : {&m_battCalda, &m_battFredda}) {
        // The coil's sheet metal is worked out before its price. Its total then enters as a single
        // line of quantity 1, while the details go into the bill.
        coil->CalcCarpenteria();
        coil->CalcPrezzo();
        COleCurrency total;
        coil->GetPrice(total, 0);
        priceInfo l(total);
        l.qta = 1;
        append(l);
        m_aDistinta += coil->m_aDistinta;
    }
}

// Air speed through one damper in m/s, from a flow in cubic metres per hour: 7200 through two
// dampers of 1 square metre each gives 7200 / 1 / 3600 / 2 = 1. It is 0 unless the option is 1,
// and also when there is no area or no damper, which avoids a division by zero.
double CMultizonaSect::DamperVelocity(int which)
{
    if (int(GetOption(QStringLiteral("TIPODPSERRANDA"))) != 1)
        return 0.0;
    const infoSerranda &r = Damper(which)->m_serranda;
    const double area = r.dimB * r.dimH / 1000000.0;
    if (area <= 0 || r.numSerrande <= 0)
        return 0.0;
    return r.portata / area / 3600.0 / r.numSerrande;
}

// Adds the drops of both coils and both damper sides, or gives -1 while the section is not
// calculated. The two sides are also kept in their own members.
double CMultizonaSect::GetPerditaCarico(int)
{
    if (!IsCalcolata())
        return -1.0;
    double drop = m_battFredda.GetPerditaCarico(0) + m_battCalda.GetPerditaCarico(0);
    const auto side = [&](int which) {
        double d = 0.0;
        if (!DamperFitted(which))
            return d;
        const double v = DamperVelocity(which);
        // The damper's own drop; the second one is added below unless accessory 91 has value 243.
        // Both depend on the same speed, and an unfitted side has already returned 0.
        d = CalcPressureDrop(6, v);
        if (Damper(which)->GetValAccessorio(91) != 243)
            d += CalcPressureDrop(234, v);
        return d;
    };
    m_dPdSerrCalda = side(1);
    m_dPdSerrFredda = side(3);
    return drop + m_dPdSerrCalda + m_dPdSerrFredda;
}

// ---- report -----------------------------------------------------------------------

bool CMultizonaSect::LoadReportTemplate(int v1, int v2)
{
    // Loads the section's own page and three further ones. The other grids are emptied first, so
    // that a failed load does not leave pages of an earlier report behind.
    if (m_strTemplate.isEmpty())
        return false;
    m_grigliaCalda.clear();
    m_grigliaFredda.clear();
    m_grigliaPartenze.clear();
    if (!CBaseSect::LoadReportTemplate(v1, v2))
        return false;
    const QString own = m_strTemplate;
    bool ok = true;
    const struct {
        const char *name;
        qv::PrintGrid *grid;
    } pages[] = {{"BRiscaldamento.ogl", &m_grigliaCalda},
                 {"BRaffreddamento.ogl", &m_grigliaFredda},
                 {"MultizonaE.ogl", &m_grigliaPartenze}};
    for (const auto &page : pages) {
        if (!ok)
            break;
        // The base resolves a template name in the report folder into the own grid.
        qv::PrintGrid saved;
        // Sets the section's page aside, because the base can load only into m_grigliaReport.
        // After the load the first swap below moves the new page to its own grid, and the second
        // brings the section's page back.
        std::swap(saved, m_grigliaReport);
        m_strTemplate = QString::fromLatin1(page.name);
        ok = CBaseSect::LoadReportTemplate(v1, v2);
        std::swap(*page.grid, m_grigliaReport);
        std::swap(saved, m_grigliaReport);
        if (!ok)
            page.grid->clear();
    }
    // Restored after a failure as well, or the next load would start from a coil's template name.
    m_strTemplate = own;
    return ok;
}

// Fills the pages one after another with the base method, which works on m_grigliaReport only;
// each further page is swapped in, filled and swapped out again. The swaps must stay in pairs, or
// two pages would change places.
void CMultizonaSect::FillReportGrid(qv::Printout *printout, int flags)
{
    m_nReportSource = 0;
    CBaseSect::FillReportGrid(printout, flags);
    const struct {
        int source;
        qv::PrintGrid *grid;
    } pages[] = {{1, &m_grigliaCalda}, {2, &m_grigliaFredda}, {0, &m_grigliaPartenze}};
    for (const auto &page : pages) {
        if (page.grid->isEmpty())
            continue;
        // Tells GetReportVar whose values the page wants: 1 the heating coil, 2 the cooling coil,
        // 0 the section itself, which also answers for the outlet page.
        m_nReportSource = page.source;
        std::swap(*page.grid, m_grigliaReport);
        CBaseSect::FillReportGrid(printout, flags);
        std::swap(*page.grid, m_grigliaReport);
    }
    // When the outlet page is empty the loop ends with the source still at 2; without this reset
    // later questions would be answered by the cooling coil.
    m_nReportSource = 0;
}

// OnBeforeReport runs even when there is no printout. Empty grids add no page.
void CMultizonaSect::AddReportPage(qv::Printout *printout)
{
    OnBeforeReport();
    if (!printout)
        return;
    // Only an option value of exactly 1 turns the break off; any other answer leaves it on.
    const bool breakIfNoFit = GetOptionValue(QStringLiteral("CHECKPAGEBREAK")) != 1.0;
    if (!m_grigliaReport.isEmpty())
        printout->AppendGrid(m_grigliaReport, breakIfNoFit, 0, true, 0);
    // The coil and outlet pages continue the section: its number heads the
    // first page only.
    for (qv::PrintGrid *grid : {&m_grigliaCalda, &m_grigliaFredda, &m_grigliaPartenze})
        if (!grid->isEmpty())
            AddContinuationPage(printout, *grid, true);
}

void CMultizonaSect::GetReportVar(int id, QString &text)
{
    // A single blank is the answer for whatever is not fitted or not known; the branches below
    // replace it only when they have something to say.
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("MULTIZONA"), id);
    if (id == -1)
        return;
    // This comes before the id pairs, because on a coil's page the same numbers belong to the
    // coil. Id 36 alone gets a heading put before the coil's answer.
    if (m_nReportSource == 1 || m_nReportSource == 2) {
        CBatteriaSect &coil = m_nReportSource == 1 ? m_battCalda : m_battFredda;
        QString answer;
        coil.GetReportVar(id, answer);
        text = id == 36 ? QStringLiteral("%1 : %2").arg(pr(105770), answer) : answer;
        return;
    }
    // Pairs of ids: the heating side (first damper sub-section), the cooling side (third).
    const struct {
        int hot, cold;
    } pairs[] = {{30, 39}, {32, 41}, {50, 51}, {301, 391}, {333, 413}, {334, 414}, {335, 415}, {7896, 7897}};
    // Both ids of a pair end in one case of the switch, named by the heating id: 415 gives which =
    // 3 and kind = 335.
    int which = 0, kind = 0;
    for (const auto &p : pairs) {
        if (id == p.hot || id == p.cold) {
            which = id == p.hot ? 1 : 3;
            kind = p.hot;
            break;
        }
    }
    if (id == 1) {
        text = pr(105770);
        return;
    }
    if (id == kReportOutlets) {
        text = QString::number(m_nPartenze);
        return;
    }
    // Ids outside the pairs belong to the base section.
    if (which == 0) {
        CBaseSect::GetReportVar(id, text);
        return;
    }
    CSerrandeSect *d = Damper(which);
    const bool fitted = DamperFitted(which);
    switch (kind) {
    case 30: {
        if (!fitted)
            return;
        const infoSerranda &r = d->m_serranda;
        QString t = pr(103270);
        const int material = m_pOffer ? int(m_pOffer->GetCipValueD(m_pOffer->MATSERRANDE, 2)) : -1;
        t.replace(QLatin1String("(V1)"), material > 0 ? TrimRight(pr(material)) : QString());
        t.replace(QLatin1String("(V2)"), r.descrizione);
        t.replace(QLatin1String("(V7)"), QStringLiteral("n°%1x").arg(r.numSerrande));
        // The flow of one damper: 9000 over two dampers prints 4500. Without a damper count the
        // whole flow is shown instead of dividing by zero.
        t.replace(QLatin1String("(V4)"), QString::asprintf("%.0f", r.numSerrande > 0 ? r.portata / r.numSerrande : r.portata));
        t.replace(QLatin1String("(V5)"), QStringLiteral("m³/h"));
        t.replace(QLatin1String("(V8)"), QString::asprintf("%.1f", RoundToDecimals(CalcPressureDrop(6, DamperVelocity(which)), 1)));
        text = t.trimmed();
        return;
    }
    case 32:
        if (d->GetValAccessorio(92) == 244)
            text = pr(11540);
        return;
    case 50:
        if (d->GetValAccessorio(182) == 494)
            text = pr(11505);
        return;
    case 301: {
        if (!fitted)
            return;
        const bool swapped = GetValAccessorio(AccLayout) == 500;
        // Layout 500 exchanges the two names: damper 1 normally gets 15000, but 15020 when
        // swapped, and damper 3 the reverse.
        text = pr((which == 1) != swapped ? 15000 : 15020);
        return;
    }
    case 333:
        if (d->GetValAccessorio(157) == 405)
            text = pr(11560);
        return;
    case 334: {
        static const QHash<int, int> byKind{{631, 12245}, {644, 12246}, {2045, 12242},
                                            {2046, 12243}, {2047, 12244}, {2048, 12248}};
        // Kinds that are not in the table give 0, and the answer stays blank.
        const int t = byKind.value(d->GetValAccessorio(222), 0);
        if (t)
            text = pr(t);
        return;
    }
    case 335:
        if (d->GetValAccessorio(219) == 625)
            text = pr(12235);
        return;
    case 7896:
        if (d->GetValAccessorio(91) == 242)
            text = pr(11520);
        return;
    default:
        return;
    }
}

// Appends to the given text and reads the lines CalcPrezzo left, so pricing has to come first for
// the amounts to appear. Tabs part the columns and each entry ends its own line.
void CMultizonaSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    const QString symbol = m_pOffer ? m_pOffer->GetCurrencySymbol() : QString();
    const auto money = [&](const Currency &c) { return QStringLiteral("%1 %2").arg(symbol, c.toString(2)); };
    if (GetOptionValue(QStringLiteral("STAMPAMQCARPENTERIA")) == 1 && !m_aPrezzi.isEmpty())
        text += pr(106010) + QString::asprintf(" %.2f ", CalcCarpenteria()) + QLatin1Char('\t')
                + money(m_aPrezzi.at(0).prezzo) + QLatin1Char('\n');
    const double flow = m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0;
    for (int which : {1, 3}) {
        if (!DamperFitted(which))
            continue;
        CSerrandeSect *d = Damper(which);
        const infoSerranda &r = d->m_serranda;
        const int line = which == 1 ? 1 : 2;
        const int name = which == 1 ? 15000 : 15020;
        QString price;
        // Only value 2032 shows the amount, as unit price times quantity; otherwise the column
        // stays empty but its tab is still written.
        if (d->GetValAccessorio(290) == 2032 && line < m_aPrezzi.size())
            price = money(Currency::fromDouble(m_aPrezzi.at(line).prezzo.toDouble() * m_aPrezzi.at(line).qta));
        // The material's heading in the interface language, after the price.
        const int heading = m_pOffer ? int(m_pOffer->GetCipValueD(m_pOffer->MATSERRANDE, 0)) : -1;
        const QString material = heading > 0 ? ui(heading) : QString();
        text += pr(name) + QLatin1Char(' ') + r.descrizione + QLatin1Char('\t') + price;
        if (!material.isEmpty())
            text += QLatin1Char('\t') + material;
        text += QLatin1Char('\n');
        const double area = r.dimB * r.dimH / 1000000.0;
        // Based on the unit's flow at this place and the area of one damper: 3600 through 0.5
        // square metres gives 2.0 m/s. DamperVelocity is a different figure, which depends on an
        // option and on the number of dampers.
        const double velocity = area > 0 ? flow / area / 3600.0 : 0.0;
        text += QStringLiteral("%1 %2 %3 m/s").arg(pr(47740), pr(name)).arg(velocity, 0, 'f', 1) + QLatin1Char('\n');
        if (d->GetValAccessorio(290) == 2031)
            text += pr(11591) + QLatin1Char('\n');
    }
    for (int which : {1, 3}) {
        CSerrandeSect *d = Damper(which);
        if (!DamperFitted(which) || d->GetValAccessorio(222) == 632)
            continue;
        const int kind = d->GetValAccessorio(222);
        const int line = m_lineaAttuatore[which == 1 ? 0 : 1];
        if (kind == 631 || kind == 644) {
            text += ui(kind == 631 ? 12245 : 12246);
            // Without a recorded line the actuator is still named, just without a price.
            if (line >= 0 && line < m_aPrezzi.size())
                text += QLatin1Char('\t') + money(m_aPrezzi.at(line).prezzo);
        }
        text += QLatin1Char('\n');
    }
    // The sheet-metal rows of the two damper sets.
    for (int which : {1, 3}) {
        CCoreGrid sheets;
        Damper(which)->FillLamieraGrid(&sheets, 0, 0);
        for (int row = 1; row <= sheets.GetRowCount(); ++row) {
            // Column 3 holds the label and column 18 the value; a row with neither is left out.
            const QString label = sheets.GetText(row, 3), value = sheets.GetText(row, 18);
            if (!label.isEmpty() || !value.isEmpty())
                text += label + QLatin1Char('\t') + value + QLatin1Char('\n');
        }
    }
    for (CBatteriaSect *coil : {&m_battCalda, &m_battFredda}) {
        text += QLatin1Char('\n');
        coil->FillOfferText(text);
    }
}

// ---- picture, drawing -------------------------------------------------------------

QString CMultizonaSect::PictureName()
{
    // The name is put together from two choices: a section that is not at the row's end and has a
    // separator gives MultizonaNoSerrSep.emf.
    QString name = IsRowEnd() ? QStringLiteral("Multizona") : QStringLiteral("MultizonaNoSerr");
    if (m_battFredda.Separatore != 0)
        name += QStringLiteral("Sep");
    return name + QStringLiteral(".emf");
}

void CMultizonaSect::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    // The name is worked out at each drawing and the picture loaded after it, because the row's
    // end and the separator may have changed since the last time.
    m_szEmf = PictureName();
    LoadUnitPicture(false);
    CBaseSect::DrawPicture(painter, rect, flags);
}

// Places one piece against the edge reached so far and moves that edge by the piece's width, so
// that successive pieces stand side by side. A piece that does not load leaves both edges alone.
// Without a painter the place is still recorded in m_sovrapposizioni.
void CMultizonaSect::drawOverlayPiece(QPainter *dc, const QString &name, const QRectF &band, double &left,
                                      double &right, bool rightward)
{
    CEMF piece;
    if (!qv::LoadRecoveryPiece(piece, name) || band.height() <= 0)
        return;
    const double aspect = piece.GetAspectRatio();
    // The aspect ratio is height over width: a band 100 high with a ratio of 2 gives a piece 50
    // wide. A ratio that is not positive gives a square.
    const double w = aspect > 0 ? band.height() / aspect : band.height();
    const QRectF target = rightward ? QRectF(right, band.top(), w, band.height())
                                    : QRectF(left - w, band.top(), w, band.height());
    if (dc)
        piece.Draw(*dc, target);
    m_sovrapposizioni.append({name, target});
    if (rightward)
        right = target.right();
    else
        left = target.left();
}

void CMultizonaSect::drawDeckOverlay(QPainter *dc, const QRectF &rect, double x, bool heating)
{
    CSerrandeSect *d = Damper(heating ? 1 : 3);
    if (!d)
        return;
    // The section's picture holds both decks, the heating deck over the
    // cooling deck: each deck's band is measured on its own half, the heating
    // deck's up from the line between the two, so that both stay inside the
    // section's rectangle (above it the unit view leaves no room).
    const double B = rect.bottom(), H = (rect.bottom() - rect.top()) / 2, T = rect.top() + H;
    const bool fitted = d->GetValAccessorio(182) != 485;
    const bool variant = d->GetValAccessorio(182) == 494;
    // For a rectangle from 0 to 200, H is 100 and T is 100: the heating band runs from 28 to 87
    // and the cooling band from 123 to 182. The bands have no width, as each piece brings its own.
    QRectF band = heating ? QRectF(QPointF(x, T - 0.72 * H), QPointF(x, T - 0.13 * H))
                          : QRectF(QPointF(x, B - 0.77 * H), QPointF(x, B - 0.18 * H));
    double left = x, right = x;
    if (fitted) {
        CEMF damper;
        if (qv::LoadRecoveryPiece(damper, QStringLiteral("serrRecSX.emf")) && band.height() > 0) {
            const double aspect = damper.GetAspectRatio();
            const double w = aspect > 0 ? band.height() / aspect : band.height();
            const QRectF target(x, band.top(), w, band.height());
            if (dc)
                damper.Draw(*dc, target);
            m_sovrapposizioni.append({QStringLiteral("serrRecSX.emf"), target});
            right = target.right();
        }
    } else {
        // Without a damper the cooling band becomes lower, 155 to 185 in the same rectangle; on
        // both decks the pieces then start 8 units left of x.
        if (!heating)
            band = QRectF(QPointF(x, B - 0.45 * H), QPointF(x, B - 0.15 * H));
        left = right = x - 8;
    }
    // The grille, the protection grille and the joint: to the left of the
    // damper, or on the cooling deck of a section whose grilles face right.
    const bool rightward = !heating && GetValAccessorio(AccLayout) == 499;
    if (rightward && variant)
        right = rect.right() + 8;
    const struct {
        int accessory, value;
        const char *name;
    } pieces[] = {{91, 242, "grigliav.emf"},
                  {252, 904, rightward ? "Grigliapv.emf" : "grigliap.emf"},
                  {92, 244, "giuntov.emf"}};
    for (const auto &p : pieces) {
        if (d->GetValAccessorio(p.accessory) != p.value)
            continue;
        // For this variant each leftward piece starts again 8 units left of x, so the pieces share
        // one place instead of forming a row.
        if (variant && !rightward)
            left = x - 8;
        drawOverlayPiece(dc, QString::fromLatin1(p.name), band, left, right, rightward);
    }
}

// Returns the width the base drawing used. With draw off or without a painter it only measures,
// and the list of overlay pieces stays empty.
int CMultizonaSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    m_szEmf = PictureName();
    m_dAltezzaDisegno = m_pOffer && m_pOffer->m_bLivelloSuperiore ? 64.0 : 79.0;
    const int used = CBaseSect::DrawPicture(dc, left, top, right, bottom, draw);
    // Emptied at every call, or the pieces of earlier drawings would pile up in the list.
    m_sovrapposizioni.clear();
    if (!dc || !draw || used <= 0)
        return used;
    // The damper decks stand downstream of the coils: at the picture's far end.
    const QRectF body(m_rcPicture);
    const double x = body.left() + used;
    drawDeckOverlay(dc, body, x, true);
    drawDeckOverlay(dc, body, x, false);
    return used;
}

// Opens the wall for a damper set: it first marks whole panels of the damper's size as empty, up
// to the number of dampers, and cuts a hole into the first panel only when none fits. The size
// text is written even when the size is 0.
void CMultizonaSect::placeDamperOpening(infoPannelliSezione &M, int which)
{
    CSerrandeSect *d = Damper(which);
    if (!d || !m_pOffer)
        return;
    const infoSerranda &r = d->m_serranda;
    const bool heating = which == 1;
    // Only the heating damper with value 640 opens wall 4; all other cases use wall 2.
    const int side = heating && d->GetValAccessorio(226) == 640 ? 4 : 2;
    infoPareteSezione *wall = M.Parete(side);
    if (!wall)
        return;
    const int w = int(r.dimB), h = int(r.dimH);
    d->m_serranda.misura = QString::asprintf("%dx%d", w, h);
    if (w <= 0 || h <= 0)
        return;
    const int count = std::max(1, int(r.numSerrande));
    const bool stacked = m_pOffer->m_bLivelloSuperiore;
    const bool fits = m_pOffer->Altezza >= GetAltezza();
    int taken = 0;
    for (svilPann &p : wall->pannelli) {
        if (taken >= count)
            break;
        if (pann::bEmpty(p))
            continue;
        const double a = pann::lucex(p), b = pann::lucey(p);
        // A panel may lie either way round, so 600 by 1200 also matches 1200 by 600. The
        // comparison is exact, against sizes cut to whole numbers.
        if (!((a == w && b == h) || (a == h && b == w)))
            continue;
        // The heating deck's opening of a stacked unit stands above the supply branch.
        if (stacked && heating && fits && side != 4 && GetTipoDivisioneRec() != 1
            && pann::posy(p) < m_pOffer->GetOuterAltezzaAt(99))
            continue;
        // pann::bEmpty gives access to the panel's own mark. Marked panels are skipped by the test
        // above, so a second damper set cannot take the same one.
        pann::bEmpty(p) = true;
        ++taken;
    }
    // The cut is the fallback for wall 2 of a unit without an upper level; elsewhere a missing
    // panel leaves the wall closed.
    if (taken > 0 || stacked || side != 2 || wall->pannelli.isEmpty())
        return;
    svilPann &first = wall->pannelli.first();
    if (pann::bEmpty(first))
        return;
    lavPann cut;
    cut.id = 2;
    cut.tipo = 2;
    cut.d3 = r.posX.isEmpty() ? 0.0 : r.posX.first();
    double y = r.posY.isEmpty() ? 0.0 : r.posY.first();
    // A panel above the supply branch counts its height from its own lower edge: an opening at
    // 1300 in a panel that starts at 1200 is cut at 100.
    if (pann::posy(first) > m_pOffer->GetNetAltezzaAt(99))
        y -= pann::posy(first);
    cut.d4 = y;
    cut.v6 = w;
    cut.v7 = h;
    first.lavorazioni.append(cut);
}

// Empties the panels that the air passes through. The passages come before the dampers, so a panel
// already taken for a passage is no longer offered to a damper of the same size.
void CMultizonaSect::CalcGeometry(infoPannelliSezione &M)
{
    if (!IsCalcolata() || !m_pOffer)
        return;
    LinkParts();
    const bool fits = m_pOffer->Altezza >= GetAltezza();
    if (M.pezzo == 0 && fits) {
        // The passage through the end walls: the module's width by the supply branch's net height.
        const double W = M.larghezza, H = m_pOffer->GetNetAltezzaAt(99);
        const auto takePassage = [&](int side) {
            infoPareteSezione *wall = M.Parete(side);
            if (!wall)
                return;
            for (svilPann &p : wall->pannelli) {
                const double a = pann::lucex(p), b = pann::lucey(p);
                // Only the first panel of the right size is opened, in either orientation; the
                // return keeps others of that size closed.
                if (!pann::bEmpty(p) && ((a == W && b == H) || (a == H && b == W))) {
                    pann::bEmpty(p) = true;
                    return;
                }
            }
        };
        if (M.pareteAttiva[0])
            takePassage(0);
        // At the row's end wall 2 closes the unit, so no passage is opened there and only the
        // damper openings remain.
        if (!IsRowEnd() && M.pareteAttiva[2])
            takePassage(2);
    }
    if (M.pezzo == 0) {
        // When the section is higher than the unit, the heating damper lies in the upper piece and
        // is placed in the branch for the other pieces below.
        if (fits)
            placeDamperOpening(M, 1);
        placeDamperOpening(M, 3);
    } else {
        placeDamperOpening(M, 1);
    }
}

// ---- structure profiles --------------------------------------------------------

quint8 &CMultizonaSect::OversizeMark(infoPannelliSezione &module) { return module.flag83; }

// Sets the size of a module piece and adds its profiles. Piece 0 is the lower one and piece 1 the
// upper one. A section that fits the unit's height builds in piece 0 at full height; a higher one
// is divided between the two.
void CMultizonaSect::LoadParti(infoPannelliSezione &M)
{
    if (!IsCalcolata() || !m_pOffer)
        return;
    LinkParts();
    COffer &u = *m_pOffer;
    const double L = GetLunghezza();
    const double H = GetAltezza();
    const double limit = GetMaxLenModulo();
    const int level = M.pezzo;
    const bool fits = u.Altezza >= H;

    // The pieces the section builds nothing in.
    const bool skip = L <= limit ? (level >= 2 || (level == 1 && fits))
                                 : (level >= 2 && GetMaxProfMacchina() >= u.GetOuterBaseAt(99));
    // A section within the module limit uses piece 1 only when it is higher than the unit, and
    // nothing above it. A longer one also uses piece 1 when it fits, for its second half.
    if (skip) {
        // An upper piece the section builds nothing in is no module of its
        // own: left in use it would stand as a module of no size (packed,
        // counted and drawn for nothing).
        OversizeMark(M) = 0;
        if (level >= 1)
            M.inUso = 0;
        return;
    }
    OversizeMark(M) = 1;

    const double po = u.GetProfileOffset();
    const double extra = u.GetProfileExtraHeight();
    const double netB = u.GetNetBaseAt(99);
    const double netH = u.GetNetAltezzaAt(99);

    // Width: an oversize piece keeps a panel beside the supply branch on each side.
    if (M.larghezza > u.GetBaseAt(99) && u.SERIEMAC != 8) {
        const double pannMinimo = GetOptionValue(QStringLiteral("PANNMINIMO"));
        // With a minimum panel of 100, a net base of 1000 and a profile of 20 the width becomes at
        // least 2 * 100 + 1000 + 2 * 20 = 1240. A wider piece keeps its width, and a negative
        // option counts as 0.
        M.larghezza = std::max(M.larghezza, 2 * std::max(0.0, pannMinimo) + netB + 2 * extra);
        m_larghezzaFuoriSagoma = M.larghezza;
    } else {
        m_larghezzaFuoriSagoma = netB;
    }

    CSerrandeSect *hot = Damper(1);
    CSerrandeSect *cold = Damper(3);
    infoSerranda &hotRec = hot->m_serranda;
    infoSerranda &coldRec = cold->m_serranda;
    if (level <= 0) {
        if (IsRowEnd())
            CalcOmegaPannelli(M, 1, coldRec, 0, cold, true);
        if (fits) {
            if (m_nPosizione > 1) {
                const double across = M.larghezza > 0 ? M.larghezza : netB;
                infoOmega item;
                item.orizzontale = true;
                item.posXOmega = 0;
                item.posYOmega = netH;
                item.lunghezza = across;
                if (infoPareteSezione *front = M.Parete(0))
                    FindOrAddOmega(*front, item);
                // At the row's end the back wall gets this profile only when the piece is wider
                // than the dimH of at least one of the two dampers.
                if (!IsRowEnd() || across > hotRec.dimH || across > coldRec.dimH)
                    if (infoPareteSezione *back = M.Parete(2))
                        FindOrAddOmega(*back, item);
            }
            // Value 639 puts the profiles on the panels, starting above the branch: for a net
            // height of 1000 at 1030 with a profile of 30, or at 1050 when that is 0 and the
            // offset is 50. Value 640 puts them on the base.
            const int place = hot->GetValAccessorio(226);
            if (place == 639)
                CalcOmegaPannelli(M, 3, hotRec, int(netH + extra + (extra == 0 ? po : 0.0)), hot, true);
            else if (place == 640)
                CalcOmegaBase(M, hot, hotRec, 0, hot, false);
            M.altezza = H;
        } else {
            if (!IsRowEnd())
                M.pareteAttiva[2] = 0;
            // What remains is the supply branch with its panels: 2000 - 700 = 1300 for the numbers
            // given at GetOuterHeight.
            M.altezza = H - GetOuterHeight();
        }
    } else if (level == 1) {
        // The upper piece holds the section (and its front profile after the first place).
        M.inUso = 1;
        // The check keeps the section from being listed twice when the parts are loaded again.
        if (!M.sezioni.contains(this))
            M.sezioni.append(this);
        if (m_nPosizione > 1)
            M.flag59 = 1;
        if (H > u.Altezza) {
            M.altezza = GetOuterHeight();
            const int place = hot->GetValAccessorio(226);
            if (place == 639) {
                CalcOmegaPannelli(M, 3, hotRec, 0, hot, true);
            } else if (place == 640) {
                infoDwg item;
                AddDrawingItem(QString(), item, hotRec, hot, 0);
                // Measured from the far end of the panel: a length of 1500 with a profile of 20
                // and a damper of 600 starts at 880.
                CalcOmegaBase(M, hot, hotRec, int(GetPanelLength() - extra - hotRec.dimB), hot, false);
            }
            M.lunghezza = GetPanelLength();
            M.valore21 = 0;
        } else {
            // Reached only by a section that fits in height but is longer than a module: the piece
            // grows by the half that the first length leaves, 3000 - 1500 = 1500.
            M.lunghezza += L - GetPanelLength();
            M.altezza = H;
            M.flag59 = 0;
        }
    }

    // A piece wider than the supply branch: a vertical profile at each side of the passage.
    if (M.larghezza > netB) {
        // With a width of 1240, a net base of 1000 and a profile of 20, half is 120 and the
        // profiles stand at 100 and 1120, each touching the passage from outside.
        const double half = (M.larghezza - netB) * 0.5;
        const double height = (M.altezza > 0 ? M.altezza : H) - 2 * po;
        for (double x : {half - extra, half + netB}) {
            infoOmega item;
            item.orizzontale = false;
            item.posXOmega = x;
            item.posYOmega = 0;
            item.lunghezza = height;
            if (infoPareteSezione *back = M.Parete(2))
                FindOrAddOmega(*back, item);
            if (!u.m_bLivelloSuperiore)
                if (infoPareteSezione *front = M.Parete(0))
                    FindOrAddOmega(*front, item);
        }
    }
    if (level <= 0)
        CBaseSect::LoadParti(M);
}

// ---- flanges and CAD objects -------------------------------------------------------

bool CMultizonaSect::TwoRows(const infoSerranda &r)
{
    // Dampers side by side share the same height and count as one row. The size check comes first,
    // as the positions may be fewer than the dampers.
    return r.numSerrande >= 2 && r.posY.size() >= 2 && r.posY.at(0) != r.posY.at(1);
}

// Draws the cooling damper in every pass but the heating damper only in the piece that holds its
// level: piece 0 without a monoblock, piece 1 with one. The openings towards the next section are
// added on that level alone.
void CMultizonaSect::DamperCadPass(infoPannelliSezione &M)
{
    if (!m_pOffer)
        return;
    COffer &u = *m_pOffer;
    const double po = u.GetProfileOffset();
    const int mono = GetMonoblocco();
    const bool ownLevel = (M.pezzo == 0 && mono == 0) || (M.pezzo == 1 && mono != 0);
    const auto drawSide = [&](int which) {
        CSerrandeSect *d = Damper(which);
        infoSerranda &r = d->m_serranda;
        const double x = 0.0;
        r.dwgX1 = x;
        r.dwgY1 = (r.posY.isEmpty() ? 0.0 : r.posY.first()) + po;
        if (which == 3)
            r.dwgY2 = r.dwgY1 + r.dimH;
        d->SetPosizione(m_nPosizione);
        const bool two = TwoRows(r);
        switch (d->GetValAccessorio(226)) {
        case 639:
            CBaseSect::AddSerrandeCad(M, d, x, two, -1);
            break;
        case 641: {
            double at = x + po;
            // A second row in this position starts further along by the flange length, so that the
            // two rows do not start at the same point.
            if (two && r.posOrizzontale == 6)
                at += GetOption(QStringLiteral("LENFLANGIA"));
            CBaseSect::AddSerrandeRowCad(M, d, at, two, false);
            break;
        }
        default:
            CBaseSect::AddSerrandaCad(M, d, x + po, two, -1.0, 4, -1);
            break;
        }
    };
    if (ownLevel)
        drawSide(1);
    drawSide(3);
    if (!ownLevel || !IsDrawable(0))
        return;
    // The openings towards the next section, unless it is a heat exchanger
    // with a return branch in a unit whose sections stand on top.
    CBaseSect *next = u.GetSezione(m_nPosizione);   // 0-based: the section after this one
    bool topMark = false;
    for (CBaseSect *s : u.Sezioni())
        topMark = topMark || (s && s->m_bSopra);
    if (next && (next->GetTipo() == 22 || next->GetTipo() == 23) && u.PosRipresa != -1 && topMark)
        return;
    const double L = GetLunghezza(), H = GetAltezza();
    const double outerB = u.GetOuterBaseAt(99), netB = u.GetNetBaseAt(99);
    const double t2 = u.GetPanelThickness2x(0);
    for (int which : {1, 3}) {
        CSerrandeSect *d = Damper(which);
        infoSerranda &r = d->m_serranda;
        // The first sides were drawn above and left their coordinates in the record, so this has
        // to stay after drawSide.
        double rect[4] = {r.dwgX1, r.dwgX2, r.dwgY1, r.dwgY2};
        switch (d->GetValAccessorio(226)) {
        case 641:
            // The wall number is the same in the opening and in CalcOpeningDamper: 1 for value
            // 641, 4 for 640 and 2 for the rest.
            AddSideOpening(M.oggettiCad, 1, L, H, outerB - netB, t2, which);
            CalcOpeningDamper(d, 1, rect, 1, 0);
            break;
        case 640:
            AddTopOpening(M.oggettiCad, 4, L, H, netB, t2, which);
            CalcOpeningDamper(d, 4, rect, 1, 0);
            break;
        default:
            AddOpeningDetail(M, d, 2, L, H, netB, t2, which);
            CalcOpeningDamper(d, 2, rect, 1, 0);
            break;
        }
    }
}

// Adds the dampers' CAD objects to pieces 0 and 1 and the coils' flanges after them. Higher pieces
// get nothing.
void CMultizonaSect::CalcFlangeConn(infoPannelliSezione &M)
{
    if (!IsCalcolata() || !m_pOffer)
        return;
    LinkParts();
    const bool fits = m_pOffer->Altezza >= GetAltezza();
    const auto pass = [&] {
        // A pass may leave a smaller extension than the one before; the larger of the two is kept,
        // and piece 0 starts again from 0.
        const double before = m_estensioniCad[1];
        DamperCadPass(M);
        m_estensioniCad[1] = std::max(before, m_estensioniCad[1]);
    };
    if (M.pezzo == 0) {
        m_estensioniCad[0] = m_estensioniCad[1] = 0.0;
    }
    if (M.pezzo == 1) {
        pass();
        if (!fits)
            return;
    }
    if (M.pezzo > 1)
        return;
    pass();
    // The coils, the cooling coil after the heating coil's finned height.
    m_battCalda.CalcFlangeConn(M);
    // The module's length serves as the drawing position, so it is moved on for the cooling coil
    // and put back, because the module belongs to the caller.
    const double keep = M.lunghezza;
    M.lunghezza += m_battCalda.AltAlettata;
    m_battFredda.CalcFlangeConn(M);
    M.lunghezza = keep;
}

// ---- persistence ------------------------------------------------------------------

bool CMultizonaSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // Replaces the stored section in one transaction: old rows out, then the section's row, its
    // outlet count and four linked part rows. The middle damper is not among them.
    LinkParts();
    // For a new unit or offer the old keys still belong to the rows it was taken from, so those
    // rows must not be deleted.
    const bool newKeys = m_pOffer && (m_pOffer->m_bNuovaUnita || m_pOffer->m_bNuovaOfferta);
    const int oldKey = m_nIdSezOfferta;
    CBaseSect *parts[4] = {Damper(1), Damper(3), &m_battCalda, &m_battFredda};
    const int partTypes[4] = {kDamperType, kDamperType, 4, 3};
    int oldPartKeys[4];
    for (int i = 0; i < 4; ++i)
        oldPartKeys[i] = parts[i]->m_nIdSezOfferta;

    qv::TransactionScope step(session);
    bool ok = step.active();
    // The rows of the save before: the section's own row and its linked part rows.
    if (ok && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_MULTIZONA WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = del.exec();
        // The part details go before the linked rows, because the inner SELECT finds them through
        // those links; in the other order it would find none.
        for (const char *table : {"SEZIONE_BATTERIE", "SEZIONE_ACCESSORI"}) {
            QSqlQuery rows(session);
            rows.prepare(qv::sqlFor(rows, QStringLiteral("DELETE FROM %1 WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta FROM "
                                                         "offerta_sezioni WHERE IDSEZPADRE = ? AND COALESCE(Crea, 0) <> 0)")
                                              .arg(QLatin1String(table))));
            rows.addBindValue(oldKey);
            ok = ok && rows.exec();
        }
        QSqlQuery links(session);
        links.prepare(qv::sqlFor(links, QStringLiteral("DELETE FROM offerta_sezioni WHERE IDSEZPADRE = ? AND COALESCE(Crea, 0) <> 0")));
        links.addBindValue(oldKey);
        ok = ok && links.exec();
    }
    ok = ok && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    // The outlet count is kept whether or not the section is calculated.
    if (ok) {
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_MULTIZONA (IDOFFERRIGHE, IDSEZOFFERTA, NPARTENZE) "
                                                   "VALUES (?, ?, ?)")));
        ins.addBindValue(rowKey);
        ins.addBindValue(sectionKey);
        ins.addBindValue(m_nPartenze);
        ok = ins.exec();
        if (!ok)
            qv::ReportDbFailure(QStringLiteral("SEZIONE_MULTIZONA: "), ins.lastError());
    }
    // The parts: a member row each, linked to the section's row, then their own rows.
    for (int i = 0; ok && i < 4; ++i) {
        QSqlQuery row(session);
        row.prepare(qv::sqlFor(row, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe,IDSezione,Posizione,Crea,IDSEZPADRE) "
                                                   "VALUES (?, ?, ?, ?, ?)")));
        row.addBindValue(rowKey);
        row.addBindValue(partTypes[i]);
        row.addBindValue(m_nPosizione);
        row.addBindValue(1);
        row.addBindValue(sectionKey);
        ok = row.exec();
        // The part's own rows are stored under this key, so a missing or non-positive one ends the
        // save as a failure.
        const int key = ok ? row.lastInsertId().toInt() : -1;
        ok = ok && key > 0;
        if (ok) {
            // Its earlier rows went with the section's: nothing more to remove.
            parts[i]->m_nIdSezOfferta = 0;
            ok = parts[i]->SaveToDB(rowKey, key, session);
        }
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // After a rollback the old rows are still in the database. The parts get their old keys back,
    // so that memory matches it and the next save can remove the right rows.
    if (!ok)
        for (int i = 0; i < 4; ++i)
            parts[i]->m_nIdSezOfferta = oldPartKeys[i];
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

// Reads the base section first, then finds the part keys, and loads dampers, outlet count and
// coils in that order. A base or damper that fails to load ends it with false.
bool CMultizonaSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    LinkParts();
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    // The part rows: found by their link to the section's row; rows written
    // before the link was stored are the four that follow the section's key.
    QList<QPair<int, int>> rows;   // key, type
    QSqlQuery k(session);
    k.setForwardOnly(true);
    k.prepare(qv::sqlFor(k, QStringLiteral("SELECT IDSezOfferta, IDSezione FROM offerta_sezioni WHERE IDOfferRighe = ? "
                                           "AND IDSEZPADRE = ? AND COALESCE(Crea, 0) <> 0 ORDER BY IDSezOfferta")));
    k.addBindValue(rowKey);
    k.addBindValue(sectionKey);
    if (k.exec())
        while (k.next())
            rows.append({k.value(0).toInt(), k.value(1).toInt()});
    int keys[4] = {-1, -1, -1, -1};   // heating damper, cooling damper, heating coil, cooling coil
    if (!rows.isEmpty()) {
        int dampers = 0;
        // The two dampers have the same type, so only their order tells them apart: the rows come
        // sorted by key, and SaveToDB writes the heating damper first. Surplus rows of a type are
        // ignored.
        for (const auto &r : rows) {
            if (r.second == kDamperType && dampers < 2)
                keys[dampers++] = r.first;
            else if (r.second == 4 && keys[2] == -1)
                keys[2] = r.first;
            else if (r.second == 3 && keys[3] == -1)
                keys[3] = r.first;
        }
    } else {
        QSqlQuery old(session);
        old.setForwardOnly(true);
        old.prepare(qv::sqlFor(old, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND "
                                                   "COALESCE(Crea, 0) <> 0 AND IDSEZPADRE IS NULL AND IDSezOfferta = ?")));
        // For a section key of 100 the candidates are 101 and 102 for the dampers, 103 for the
        // heating coil and 104 for the cooling coil. Each is checked on its own, and one that is
        // missing keeps -1.
        for (int i = 0; i < 4; ++i) {
            old.addBindValue(rowKey);
            old.addBindValue(sectionKey + i + 1);
            if (old.exec() && old.next())
                keys[i] = sectionKey + i + 1;
            old.finish();
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (keys[i] <= 0)
            continue;
        CSerrandeSect *d = Damper(i == 0 ? 1 : 3);
        if (!d->LoadFromDB(session, rowKey, keys[i]))
            return false;
        d->m_nIdSezOfferta = keys[i];
    }
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDOFFERRIGHE, IDSEZOFFERTA, NPARTENZE FROM SEZIONE_MULTIZONA WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    // Without a row, or with a NULL count, the section keeps the outlet number it had.
    if (q.exec() && q.next() && !q.value(2).isNull())
        m_nPartenze = q.value(2).toInt();
    q.finish();
    // Each coil in its mode first: the mode gives the defaults its row then replaces.
    m_battCalda.SetCoilMode(4);
    m_battFredda.SetCoilMode(3);
    CBatteriaSect *coils[2] = {&m_battCalda, &m_battFredda};
    for (int i = 0; i < 2; ++i) {
        if (keys[2 + i] <= 0)
            continue;
        coils[i]->LoadFromDB(session, rowKey, keys[2 + i]);
        coils[i]->m_nIdSezOfferta = keys[2 + i];
    }
    m_nIdSezOfferta = sectionKey;
    return true;
}
