// The steam humidifier section: construction, length, pressure drop, weight,
// production variables, picture, validity, its SEZIONE_UMIDVAPORE row, the
// producer and distributor choice its page runs, and the high-pressure
// model selection.

#include "sections/humidifiers/UmidifVapore.h"

#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

constexpr double kDensitaAria = 1.2; // kg/m3

} // namespace

CUmidifVapore::CUmidifVapore() : CUmidificatore(17)
{
    // The list is sized to 150 slots here because results are addressed by fixed index. Slot 25
    // carries the outcome of the high-pressure selection, and -1 there means that CalcolaHumifog
    // has not run yet.
    RisultatiHumifog = QList<QVariant>(150, QVariant());
    RisultatiHumifog[25] = -1.0;
    // A virtual call inside a constructor resolves to this class's own InitData, even for an
    // object of a derived class.
    InitData();
    m_nIdDescr = 10360;
    m_nIdCaption = 10360;
    m_strDescr = ui(10360);
    SetCaptionText(m_strDescr);
    m_strTemplate = QStringLiteral("umidifvapore.ogl");
    m_strTemplateCom = QStringLiteral("ComUmidificazioni.ogl");
    m_aPrezzi = QList<priceInfo>(2);
    SetModified(false);
    Efficienza = 0.0;
    AggiornaFigura();
}

CUmidifVapore::~CUmidifVapore() = default;

// Resets the distributor diameters and producer box sizes only. Lance lengths, counts and database
// ids keep their values; Calcola clears the counts and ids itself before each new choice.
void CUmidifVapore::InitData()
{
    DiamDistributore[0] = DiamDistributore[1] = 0;
    for (auto &row : DimProduttore)
        row[0] = row[1] = row[2] = 0;
}

bool CUmidifVapore::IsIspezione(int) { return int(opt("ISPEZIONEUMIDIFVAPORE")) == 1; }

// ---- separator ---------------------------------------------------------------------

int CUmidifVapore::SeparatorCode(int value)
{
    switch (value) {
    case 214: return 3;
    case 215: return 4;
    case 216: return 2;
    case 532: return 6;
    case 712: return 10;
    case 713: return 11;
    case 714: return 12;
    case 715: return 13;
    case 716: return 20;
    case 717: return 21;
    case 718: return 22;
    case 719: return 23;
    case 720: return 32;
    case 721: return 30;
    case 722: return 31;
    case 723: return 33;
    case 921: return 25;
    case 922: return 27;
    case 923: return 26;
    case 924: return 28;
    case 925: return 29;
    default: return -1;
    }
}

// A different numbering from SeparatorCode, used for the TIPOSEP parameter: 214 is type 1 here but
// code 3 there. Values not listed come back unchanged instead of as -1, so a caller cannot test
// for "unknown" in the same way.
int CUmidifVapore::SeparatorType(int value)
{
    switch (value) {
    case 565: return 565;
    case 214: return 1;
    case 215: return 4;
    case 216: return 2;
    case 217: return 5;
    case 532: return 6;
    default: return value;
    }
}

double CUmidifVapore::GetSpessoreSep()
{
    const auto it = m_mapValAccessori.constFind(GetValAccessorio(80));
    return it == m_mapValAccessori.constEnd() ? 0.0 : it->val1;
}

int CUmidifVapore::GetNumComponents()
{
    switch (GetValAccessorio(80)) {
    case 214: return 2;
    case 215:
    case 216:
    case 532: return 3;
    case 217: return 4;
    default: return 1;
    }
}

// The name is written into the caller's string and also returned. A value outside the list empties
// the string, so text from an earlier call does not survive.
QString CUmidifVapore::GetMateriale(QString &text)
{
    switch (GetValAccessorio(80)) {
    case 214: case 721: text = QStringLiteral("Zincato"); break;
    case 215: case 722: text = QStringLiteral("Alluminio"); break;
    case 216: case 720: text = QStringLiteral("INOX"); break;
    case 532: case 723: text = QStringLiteral("INOX316"); break;
    case 712: case 713: case 714: case 715: case 716: case 717: case 718: case 719: text = QStringLiteral("PVC"); break;
    default: text.clear(); break;
    }
    return text;
}

int CUmidifVapore::GetNElemCV()
{
    if (!HasSeparatore())
        return 0;
    // One element plus one more for each full 33 of width: a width of 100 gives 1 + 3 = 4.
    return 1 + int(LarghezzaSeparatore() / 33.0);
}

double CUmidifVapore::GetAltElemCV() { return (Unit() ? Unit()->GetAlt1At(99) : 0.0) - 2.0; }

// The option works as a switch and as a shift: zero or more puts the separator at 0, while a
// negative value pulls it back from the outlet end. With length 600, offset 0, thickness 100 and
// an option of -50 the result is 450; in the last module the shift is not applied and the result
// is 500.
double CUmidifVapore::GetPosSeparatore()
{
    const double p = opt("POSSEPARATOREVAPORE");
    if (p >= 0.0)
        return 0.0;
    const double o = Unit() ? Unit()->GetProfileOffset() : 0.0;
    if (IsModuleLast())
        return GetLunghezza() + o - GetSpessoreSep();
    return GetLunghezza() + p + o - GetSpessoreSep();
}

// Both arguments are ignored: whatever band set is asked for, the base class receives 100 and
// false.
void CUmidifVapore::SetNoiseBands(int, bool) { CBaseSect::SetNoiseBands(100, false); }

// ---- length, pressure drop, weight, validity ---------------------------------------

int CUmidifVapore::GetLunghezza()
{
    const LengthQuery query(this);
    if (!IsCalcolata())
        return -1;
    if (Unit() && Unit()->IsCadMode())
        return int(m_dLunghezzaCad);
    int L = CBaseSectGrid::GetLunghezza();
    const auto state = m_mapAccessori.constFind(243);
    // Separator thickness and rounding apply only when the section carries accessory 243 at all;
    // without that entry the grid length stays untouched, even with a separator fitted.
    if (state != m_mapAccessori.constEnd()) {
        const bool active = state->value >= 0 && IsAccessorioEnabled(243);
        if (active) {
            const auto rec = m_mapValAccessori.constFind(state->value);
            if (rec != m_mapValAccessori.constEnd())
                L = int(rec->val1 + (HasSeparatore() ? rec->val2 : 0.0));
        }
        // With accessory 243 present but inactive and no separator, nothing was added to the grid
        // length, so it is left unrounded.
        bool round = true;
        if (HasSeparatore())
            L += int(GetSpessoreSep());
        else if (!active)
            round = false;
        if (round) {
            int step = int(opt("STEPLEN"));
            if (step <= 0)
                step = 10;
            // Rounds up to the next multiple and leaves exact multiples alone: with a step of 10,
            // 432 becomes 440 and 440 stays 440.
            if (L % step != 0)
                L = (L / step + 1) * step;
        }
    }
    // A forced length goes into m_nLunghezza only; the return value is still the computed L. Code
    // that reads the member and code that uses the return value can therefore see different
    // numbers.
    m_nLunghezza = m_nLunghezzaForzata != -1 ? m_nLunghezzaForzata : L;
    return L;
}

double CUmidifVapore::GetPerditaCarico(int)
{
    // Cleared on each call, so that a separator removed since the last call leaves no drop behind.
    // GetPerditaCarico is thus not a plain query: it rewrites this member, which
    // perditaSenzaSeparatore reads afterwards.
    PerditaSeparatore = 0.0;
    const int v = GetValAccessorio(80);
    if (v != NoSeparator && v >= 0) {
        const auto rec = m_mapValAccessori.constFind(v);
        const int key = rec == m_mapValAccessori.constEnd() ? 0 : int(rec->val2);
        int id = 0;
        // A positive val2 on the accessory's record names the pressure-drop curve and wins over
        // the fixed ids below. A value with neither, such as 712 with no val2, leaves id at 0 and
        // adds no drop.
        if (key > 0)
            id = key;
        else if (v == 214)
            id = 99;
        else if (v == 215 || v == 216 || v == 532)
            id = 97;
        else if (v == 217)
            id = 98;
        if (id > 0)
            PerditaSeparatore = CalcPressureDrop(id, 0.0);
    }
    return CalcPressureDrop(17, 0.0) + PerditaSeparatore;
}

double CUmidifVapore::perditaSenzaSeparatore()
{
    // The separator's drop of this very call: the one the total holds.
    const double total = GetPerditaCarico(0);
    return total - PerditaSeparatore;
}

double CUmidifVapore::GetPeso()
{
    double w = CBaseSectGrid::GetPeso();
    if (Kind() == KindProducer)
        w += NumDistributori2 * DatiProduttore[1][1] + NumDistributori1 * DatiProduttore[0][1];
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && HasSeparatore()) {
        double sepWeight = 0.0;
        const int code = SeparatorCode(GetValAccessorio(80));
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        // Called for the weight it returns through its first argument; the price it works out is
        // not used here.
        if (code > 0)
            GetPrezzoSeparatore(&sepWeight, code, width, height, false);
        w += sepWeight;
    }
    return w;
}

// Besides answering, this rewrites the modified flag, so the order counts. For the three supply
// kinds that produce a result the flag first follows RisultatoValido, which can also clear it; the
// temperature check after it can then only set it again. Kind 209 keeps the flag it had.
bool CUmidifVapore::IsCalcolata()
{
    const int k = Kind();
    if (k == KindProducer || k == KindMains || k == KindHighPressure)
        SetModified(!RisultatoValido);
    if (m_pOffer && !m_pOffer->SaltaControlloTemp && m_bCalcolata) {
        double tmin = 0.0, tmax = 0.0;
        limiti(tmin, tmax);
        if (TempOut < tmin || TempOut > tmax)
            SetModified(true);
    }
    return CalculatedWith(!IsModified());
}

// ---- accessories, parameters, picture ------------------------------------------------

void CUmidifVapore::OnAccessorioChanged(int accessoryId, int valueId)
{
    AggiornaFigura();
    const int k = Kind();
    // Accessory 292 selects which maker key Calcola searches in PRODUTTORI, so a change makes the
    // present choice stale. Clearing RisultatoValido is enough: IsCalcolata turns it into the
    // modified flag on its next call.
    if (accessoryId == 292 && IsAccessorioEnabled(292) && (k == KindProducer || k == KindMains || k == KindHighPressure))
        RisultatoValido = false;
    CBaseSectGrid::OnAccessorioChanged(accessoryId, valueId);
}

double CUmidifVapore::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    const bool mains = Kind() == KindMains;
    if (key == QLatin1String("PORTATAVAP"))
        return PortataVapore;
    if (key == QLatin1String("NDISTR"))
        return mains ? NumDistributori : NumDistributori1;
    if (key == QLatin1String("NDISTR2"))
        return mains ? NumDistributori : NumDistributori2;
    // -1 means that no length is forced; any other value replaces the length Calcola chose for the
    // first lance.
    if (key == QLatin1String("LENDISTR"))
        return LenDistributoreForzata != -1 ? LenDistributoreForzata : LenDistributore[0];
    if (key == QLatin1String("DITTAPROD"))
        return Costruttore;
    if (key == QLatin1String("TIPOSEP"))
        return SeparatorType(GetValAccessorio(80));
    // Net height between the panels: 2500 with panels of 50 gives 2400.
    if (key == QLatin1String("HFT"))
        return Unit() ? Unit()->GetAltezzaAt(m_nPosizione) - (m_pOffer ? m_pOffer->SpessorePannelli * 2 : 0) : 0.0;
    if (key == QLatin1String("INFOSEPGOCCE")) {
        const int v = GetValAccessorio(80);
        if (v == 214 || v == 216 || v == 921 || v == 922 || v == 923)
            return CalcPannelliSeparatore(1) * 60;
        return 0.0;
    }
    return CUmidificatore::GetParametro(name);
}

QString CUmidifVapore::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) == 0) {
        text = QString::asprintf("HUMIDIFIER%d", Unit() ? Unit()->GetIdMacchina() : 0);
        return text;
    }
    return CUmidificatore::GetCodicePrezzo(text, priceCode);
}

void CUmidifVapore::AggiornaFigura()
{
    // The contains tests come before the values because HasSeparatore is true for anything other
    // than 565. A section without accessory 80 would otherwise depend on whatever value a missing
    // accessory yields; with the test it gets the plain picture.
    if (m_mapAccessori.contains(78) && Kind() == KindHighPressure)
        m_szEmf = QStringLiteral("Humifog.emf");
    else if (!m_mapAccessori.contains(80) || !HasSeparatore())
        m_szEmf = QStringLiteral("vapore1000.emf");
    else
        m_szEmf = QStringLiteral("vapore1000sep.emf");
}

void CUmidifVapore::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    // For machine series 9 both the picture name and the open flag stay as they were set
    // elsewhere.
    if (!(m_pOffer && m_pOffer->SERIEMAC == 9)) {
        AggiornaFigura();
        m_bDisegnaAperta = GetValAccessorio(97) != 264;
    }
    CUmidificatore::DrawPicture(painter, rect, flags);
}

QString CUmidifVapore::GetTensioneProduttore() const
{
    // Type 1 is the single-phase supply, the same test Calcola uses to filter PRODUTTORI. Any
    // other value is treated as three-phase.
    return TipoProduttore == 1 ? QStringLiteral("230/1/50") : QStringLiteral("400/3/50");
}

QString CUmidifVapore::GetNomeDistributore(const QString &text, int i)
{
    if (Kind() == KindMains && i >= 0 && i < 2)
        return ModelliCircuito[i];
    return text;
}

// Chooses the size of the first producer from the total flow, so that a second one takes only what
// is left. A flow of 150 sets 120 and leaves 30; 110 also sets 120, and one producer covers it
// all. At 100 or less the caller's limit is not touched; above it the limit is replaced, even by a
// larger value.
void CUmidifVapore::LimitaPortataProduttore(double &limit, double flow)
{
    if (flow > 220.0)
        limit = 240.0;
    else if (flow > 160.0)
        limit = 180.0;
    else if (flow > 100.0)
        limit = 120.0;
}

// ---- the SEZIONE_UMIDVAPORE row ----------------------------------------------------

void CUmidifVapore::BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey)
{
    sql = QStringLiteral("INSERT INTO SEZIONE_UMIDVAPORE (IDOffer,IDSezOfferta,IdProduttore,portataVapore,posComboProduttori,"
                         "tipoControllo,tipoUmidif,umrel,tempin,deltax,fattsic,ncircuiti,portataind,matpompa,smorzpompa,"
                         "sovrCurve,tipoSonda,tipokit,TipoProduttore,costruttore) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The values are bound by position, so this list must keep the order of the twenty columns
    // named above. Only the first producer id is stored; LoadFromDB runs the choice again instead
    // of reading the second one. PortataUgelli goes into the column portataind.
    values = {offerId,
              sectionKey,
              IdProduttore[0],
              RoundToDecimals(PortataVapore, 2),
              PosComboProduttori,
              TipoControllo,
              TipoUmidif,
              RoundToDecimals(UmRel, 2),
              RoundToDecimals(TempIn, 2),
              RoundToDecimals(DeltaX, 2),
              RoundToDecimals(FattSic, 2),
              NumCircuiti,
              PortataUgelli,
              MatPompa,
              SmorzPompa,
              RoundToDecimals(SovrCurve, 2),
              int(TipoSonda),
              int(TipoKit),
              TipoProduttore,
              int(Costruttore)};
}

bool CUmidifVapore::LoadUmidVapore(QSqlDatabase &session, int sectionKey)
{
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next())
        return false;
    // By name: an upgraded table of an older release holds the same columns
    // in another order.
    const QSqlRecord r = q.record();
    // A column the table does not have reads as a null QVariant, just like a stored null, so the
    // tests below cover both. QSqlRecord::indexOf ignores case, which is why upper-case names find
    // the mixed-case columns.
    const auto value = [&r](const char *name) {
        const int i = r.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : r.value(i);
    };
    m_nIdSezOfferta = sectionKey;
    IdProduttore[0] = value("IDPRODUTTORE").isNull() ? -1 : value("IDPRODUTTORE").toInt();
    PortataVapore = value("PORTATAVAPORE").toDouble();
    PosComboProduttori = value("POSCOMBOPRODUTTORI").toInt();
    TipoControllo = value("TIPOCONTROLLO").toInt();
    TipoUmidif = value("TIPOUMIDIF").toInt();
    UmRel = value("UMREL").toDouble();
    TempIn = value("TEMPIN").toDouble();
    DeltaX = value("DELTAX").toDouble();
    FattSic = value("FATTSIC").toDouble();
    // Where null must not turn into 0, the member keeps its present value, for instance the 4
    // circuits set in the header. Fields read without such a test become 0 on null.
    if (!value("NCIRCUITI").isNull())
        NumCircuiti = value("NCIRCUITI").toInt();
    if (!value("PORTATAIND").isNull())
        PortataUgelli = value("PORTATAIND").toInt();
    MatPompa = value("MATPOMPA").toInt();
    if (!value("SMORZPOMPA").isNull())
        SmorzPompa = value("SMORZPOMPA").toInt();
    SovrCurve = value("SOVRCURVE").toDouble();
    TipoSonda = qint16(value("TIPOSONDA").toInt());
    if (!value("TIPOKIT").isNull())
        TipoKit = qint16(value("TIPOKIT").toInt());
    const QVariant tp = value("TIPOPRODUTTORE");
    // Null, zero and negative all become 1, the single-phase supply, so an old row without a
    // supply still matches a branch of the producer search.
    TipoProduttore = tp.isNull() || tp.toInt() <= 0 ? 1 : tp.toInt();
    const QVariant c = value("COSTRUTTORE");
    Costruttore = qint16(c.isNull() || c.toInt() <= 0 ? 0 : c.toInt());
    return true;
}

bool CUmidifVapore::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    if (!LoadUmidVapore(session, sectionKey))
        return false;
    AggiornaFigura();
    // Producers, distributors and the outlet are not stored: they follow from
    // the stored flow, maker, supply and inlet air as the page chose them.
    const int kind = Kind();
    if ((kind == KindProducer || kind == KindMains) && PortataVapore > 0.0) {
        // The outcome is not passed on: a row whose flow or inlet air is now refused still loads
        // and returns true, but with RisultatoValido false.
        Calcola();
    } else if (kind == KindHighPressure && CalcUscitaAdiabatica(true)) {
        CalcolaHumifog();
    } else if (kind == KindNone) {
        TempOut = TempIn;
        UmOut = UmRel;
        RisultatoValido = true;
        m_bCalcolata = 1;
    }
    OnCalculated();
    return true;
}

// ---- the page's calculation ----------------------------------------------------------

double CUmidifVapore::PortataDaDeltaX() const
{
    // Inverse of the DeltaX formula in Calcola. With DeltaX 5 and an air flow of 10000, 0.005 *
    // 10000 * 1.2 gives 60.
    return RoundToDecimals(DeltaX / 1000.0 * PortataSezione() * kDensitaAria, 0);
}

QList<QList<QVariant>> CUmidifVapore::StandardRows() const
{
    QList<QList<QVariant>> rows;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen() || !m_pOffer)
        return rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [UMIDIFICATORE_STD] WHERE IDMACCHINA = ? ORDER BY idproduttorestd")));
    q.addBindValue(m_pOffer->IDMacchina);
    if (q.exec())
        while (q.next()) {
            const QSqlRecord r = q.record();
            // Columns are taken by position, so the column order of the table matters. The text
            // comes from the fifth column and stays null when the table has fewer. A closed
            // database, a section without an offer or a failed query gives an empty list.
            rows.append({r.value(0), r.value(1), r.count() > 4 ? r.value(4) : QVariant()});
        }
    return rows;
}

CUmidifVapore::Esito CUmidifVapore::Calcola()
{
    Esito out;
    const int k = Kind();
    const double S = PortataVapore;
    COffer *u = m_pOffer;
    // Common exit for a refusal. Caption id 0 leaves the caption as it is, and m_bCalcolata is
    // cleared only on request. The Esito is filled by reference and a copy returned, so a message
    // must be set before the call.
    const auto stop = [&](int caption, bool clearCalculated) {
        if (caption)
            SetCaptionTextId(caption);
        out.caption = caption;
        if (clearCalculated)
            m_bCalcolata = 0;
        out.fermato = true;
        return out;
    };
    SetCaptionTextId(0);
    // Set to false at the start, so every early return below leaves the section without a valid
    // result; only the branches that finish set it to true again.
    RisultatoValido = false;
    if (k != KindNone) {
        if (Costruttore == 0 && S > opt("MAXPORTATAVAPCAREL")) {
            out.messaggio = 103360;
            return stop(0, true);
        }
        if (Costruttore == 1 && S > opt("MAXPORTATAVAPELSTEAM")) {
            out.messaggio = 103362;
            return stop(0, true);
        }
    }
    SetModified(false);
    double tmin = 0.0, tmax = 0.0;
    limiti(tmin, tmax);
    // The isfinite test is needed because a NaN compares false with both limits and would pass as
    // an accepted temperature.
    if (!std::isfinite(TempIn) || TempIn < tmin || TempIn > tmax) {
        // No outlet for an inlet the section is not made for: the outlet is
        // cleared and the user told the section's limits.
        SetModified(true);
        RisultatoValido = false;
        TempOut = UmOut = 0.0;
        out.testo = ui(103381) + QString::asprintf(": %.0f .. %.0f °C", tmin, tmax);
        return stop(103381, true);
    }
    if (k == KindNone) {
        TempOut = TempIn;
        UmOut = UmRel;
        m_bCalcolata = 1;
        RisultatoValido = true;
        return out;
    }
    if (S == 0.0) {
        out.fermato = true;
        return out;
    }
    const double air = PortataSezione();
    // Also guards the division below; DeltaX keeps its old value when there is no air flow.
    if (air <= 0.0)
        return stop(0, false);
    // A flow of 60 in 10000 of air gives 60000 / 12000 = 5.0, kept to one decimal.
    DeltaX = RoundToDecimals(S * 1000.0 / (air * kDensitaAria), 1);
    // Forgets the previous choice first, so that a search that fails or needs only one producer
    // leaves no second id from an earlier run.
    for (int i = 0; i < 2; ++i) {
        IdProduttore[i] = IdDistributore[i] = InfoProduttore[i] = -1;
    }
    NumDistributori1 = NumDistributori2 = 0;
    const int width = int(LarghezzaSeparatore());
    const int panel = u ? u->SpessorePannelli : 0;
    QSqlDatabase db = qv::sectMachinesDb();

    if (k == KindProducer) {
        double C = Costruttore == 0 ? opt("MAXPRODUTTORECAREL") : opt("MAXPRODUTTOREELSTEAM");
        LimitaPortataProduttore(C, S);
        for (auto &row : DatiProduttore)
            row[0] = row[1] = row[2] = 0.0;
        ModelliCircuito[0].clear();
        ModelliCircuito[1].clear();
        // The first pass looks for at most C; the end of the loop sets F to what remains. For 150,
        // where C becomes 120, the passes search 120 and then 30. For 110 the remainder is
        // negative and the loop ends after one producer.
        double F = std::min(S, C);
        for (int i = 0; i < 2 && F > 0.0; ++i) {
            // Value 2061 of accessory 292 moves the search to a separate set of rows: makers 0 and
            // 1 are looked up as 99 and 100. The limits and lance rules still follow the plain
            // Costruttore.
            const int maker = Costruttore + (GetValAccessorio(292) == 2061 ? 99 : 0);
            QString sql = QStringLiteral("SELECT * FROM [PRODUTTORI] WHERE PORTATA >= ? AND COSTRUTTORE = ?");
            // In monofase, 1 marks models for both supplies, 2 single-phase only and 0 three-phase
            // only. Sorting by flow makes the first row the smallest producer that suffices.
            if (TipoProduttore == 1) {
                sql += QStringLiteral(" and (monofase = 1 or monofase = 2) order by portata");
                // The single-phase ceiling is tested on the share of this pass: above 5 for maker
                // 0 and above 3 for maker 1 the calculation stops with the maker's own caption,
                // before any query.
                if ((Costruttore == 0 && F > 5.0) || (Costruttore == 1 && F > 3.0))
                    return stop(Costruttore == 0 ? 30176 : 30177, true);
            } else {
                sql += QStringLiteral(" and (monofase = 1 or monofase = 0) order by portata");
            }
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!db.isOpen() || !q.prepare(qv::sqlFor(q, sql)))
                return stop(30170, true);
            q.addBindValue(RoundToDecimals(F, 2));
            q.addBindValue(maker);
            if (!q.exec())
                return stop(30170, true);
            if (!q.next())
                return stop(TipoProduttore == 1 ? 30175 : 30170, true);
            const QSqlRecord r = q.record();
            // Fields are read by position from SELECT *, so a change in the column order of
            // PRODUTTORI would silently mix up ids, counts and sizes.
            IdProduttore[i] = r.value(0).toInt();
            (i == 0 ? NumDistributori1 : NumDistributori2) = r.value(1).toInt();
            ModelliCircuito[i] = r.value(2).toString();
            InfoProduttore[i] = r.value(3).toInt();
            DatiProduttore[i][0] = r.value(6).toDouble();
            DatiProduttore[i][1] = r.value(7).toDouble();
            DatiProduttore[i][2] = r.value(8).toDouble();
            DatiProduttore[i][3] = r.value(11).toDouble();
            for (int d = 0; d < 3; ++d)
                DimProduttore[i][d] = r.value(12 + d).toInt();
            // Maker 1 has its lance sized from the section width, 1000 giving 1120, with no table
            // search. Otherwise the lance must exist in DISTRIBUTORI for this very producer.
            if (Costruttore == 1) {
                LenDistributore[i] = width + 120;
                DiamDistributore[i] = 40;
                AggiornaDistributore(i);
            } else {
                QSqlQuery d(db);
                d.setForwardOnly(true);
                d.prepare(qv::sqlFor(d, QStringLiteral("SELECT * FROM [DISTRIBUTORI] WHERE IDPRODUTTORE = ? and lung >= ? and "
                                                       "lung <= ? order by lung")));
                d.addBindValue(IdProduttore[i]);
                // Sets the accepted span of lengths, from which the shortest is taken. With width
                // 1000 and panels of 50 it runs from 500 to 1000. The 2050 cap keeps very wide
                // sections from asking for more than that as a minimum, and the 350 floor leaves
                // narrow ones an upper bound they can meet.
                d.addBindValue(std::min(width / 2, 2050));
                d.addBindValue(std::max(panel - 50 + width, 350));
                if (!d.exec() || !d.next())
                    return stop(30170, true);
                const QSqlRecord dr = d.record();
                IdDistributore[i] = dr.value(0).toInt();
                LenDistributore[i] = dr.value(2).toInt();
                DiamDistributore[i] = dr.value(3).toInt();
                (i == 0 ? NumDistributori1 : NumDistributori2) = dr.value(5).toInt();
            }
            F = S - C;
        }
    } else if (k == KindMains) {
        const int mode = int(opt("TIPOCALCOLOVAPORERETE"));
        // Modes 1 and 2 choose lances; with any other value of the option the code goes straight
        // on to the outlet state with no lance chosen.
        if (mode == 1) {
            const QString tipo = TipoControllo != 0 ? QStringLiteral("2") : QStringLiteral("1");
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [DISTRIBUTORIRETE] WHERE PORTMIN >= ? and LEN >= ? and tipo = ") +
                                        tipo + QStringLiteral(" order by portmin")));
            q.addBindValue(RoundToDecimals(S, 2));
            q.addBindValue(int(0.4 * width));
            if (!db.isOpen() || !q.exec() || !q.next())
                return stop(30170, true);
            QSqlRecord r = q.record();
            const int limit = panel - 50 + width;
            // The row found by flow may be too long for the section. The longest lance that fits
            // is then taken whatever its flow, and the count below makes up the difference.
            if (r.value(4).toInt() > limit) {
                QSqlQuery l(db);
                l.setForwardOnly(true);
                l.prepare(qv::sqlFor(l, QStringLiteral("SELECT * FROM [DISTRIBUTORIRETE] WHERE LEN <= ? and tipo = ") + tipo +
                                            QStringLiteral(" order by LEN desc")));
                l.addBindValue(limit);
                if (!l.exec() || !l.next())
                    return stop(30170, true);
                r = l.record();
            }
            const double portMin = r.value(2).toDouble();
            // After the fallback portMin can be below the required flow: 50 on a row of 20 gives
            // int(2.5) + 1 = 3 lances. A zero portMin would divide by zero, so it counts as one
            // lance.
            NumDistributori1 = portMin > 0.0 ? std::max(1, int(S / portMin) + 1) : 1;
            ModelliCircuito[0] = r.value(3).toString();
            IdDistributore[0] = r.value(0).toInt();
            LenDistributore[0] = r.value(4).toInt();
            DatiRete[0] = portMin;
            TestiRete[0].clear();
            CPrezziAccessor &prices = CPrezziAccessor::Current();
            // The text comes from the price list entry of the model; it stays empty when the model
            // has no entry.
            if (prices.Seek(ModelliCircuito[0]) && !prices.IsEOF())
                TestiRete[0] = prices.GetString(2);
            AggiornaDistributore(0);
        } else if (mode == 2) {
            LenDistributore[0] = panel + width + 60;
            NumDistributori = NumDistributori1 = 1;
            DiamDistributore[0] = 40;
            AggiornaDistributore(0);
        }
    }
    // Steam the air cannot take (beyond saturation at its temperature): no
    // outlet, and the section does not count as calculated.
    if ((k == KindProducer || k == KindMains) && !CalcUscitaVapore()) {
        TempOut = UmOut = 0.0;
        if (u)
            u->ResetPrice();
        return stop(400008, true);
    }
    if (u)
        u->ResetPrice();
    RisultatoValido = true;
    // An outlet beyond the limits is not a refusal: the outlet values stay readable, m_bCalcolata
    // is set and fermato stays false. The section still does not count as calculated, because it
    // is marked modified and its result invalid.
    if (TempOut < tmin || TempOut > tmax) {
        SetModified(true);
        RisultatoValido = false;
    }
    m_bCalcolata = 1;
    return out;
}

bool CUmidifVapore::SeguiAriaMonte()
{
    COffer *u = m_pOffer;
    if (!u || u->CALCOLATRATTAMENTI == 0 || !AriaMonteCambiata())
        return false;
    // Read before anything is recalculated, because Calcola changes this flag. A section that was
    // never rated only takes the new inlet and is not rated on its own.
    const bool rated = m_bCalcolata != 0;
    CalcIngressoAria();
    if (!rated)
        return true;
    if (Kind() == KindHighPressure) {
        // The adiabatic outlet depends on the new inlet, so it is renewed before the pump choice.
        // If it cannot be found, the old selection must not remain valid.
        if (CalcUscitaAdiabatica(true)) {
            CalcolaHumifog();
        } else {
            RisultatoValido = false;
            m_bCalcolata = 0;
        }
        u->ResetPrice();
        return true;
    }
    // A refusal on the new air (beyond the section's limits, steam the air
    // cannot take) leaves the section uncalculated with its reason.
    Calcola();
    return true;
}

// ---- the high-pressure system ---------------------------------------------------------

double CUmidifVapore::PortataAcquaHumifog()
{
    // FattSic is a percentage on top of the water the air takes up: 10 % on DeltaX 5 with 10000 of
    // air gives 1.1 * 60 = 66.
    return (1.0 + FattSic / 100.0) * DeltaX / 1000.0 * PortataSezione() * kDensitaAria;
}

int CUmidifVapore::CalcolaHumifog()
{
    RisultatoValido = false;
    // Both temperatures at 0 are taken as "no air state yet". This exit comes before the list is
    // reset, so the earlier results stay in place and only RisultatoValido changes.
    if (TempIn == 0.0 && TempOut == 0.0)
        return -1;
    RisultatiHumifog = QList<QVariant>(150, QVariant(-1.0));
    const double flow = PortataAcquaHumifog();
    // Code 5 stands unless a pump is found, so it covers a flow that is not finite or not
    // positive, a closed database, a failed query and a flow beyond the largest pump.
    int code = 5;
    QSqlDatabase db = qv::sectMachinesDb();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (std::isfinite(flow) && flow > 0.0 && db.isOpen() &&
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MODELLO, PORTATA, CODICETELAIO, PREZZOTELAIO FROM HUMIFOG_POMPE "
                                               "WHERE PORTATA >= ? ORDER BY PORTATA")))) {
        q.addBindValue(flow);
        if (q.exec() && q.next()) {
            code = 0;
            const double nozzle = PortataUgelli != 0 ? 4.0 : 2.8;
            const int circuits = std::max(1, NumCircuiti);
            // The tiny subtraction keeps rounding noise from adding a nozzle when the flow is an
            // exact multiple, so 40 at 4.0 each stays 10.
            int nozzles = int(std::ceil(flow / nozzle - 1e-9));
            // Rounded up so that every circuit carries the same number: 66 at 4.0 needs 17
            // nozzles, and four circuits make it 20.
            nozzles = (nozzles + circuits - 1) / circuits * circuits;
            const QString pump = q.value(0).toString();
            // Items are kept in pairs: a quantity at slot n and its article code at n + 60, as
            // with 30 and 90 or 59 and 119. Every pair in this range starts as zero pieces of
            // HFVUOTO, so unused positions do not keep the -1 filler.
            for (int k = 0; k < 50; ++k) {
                RisultatiHumifog[30 + k] = 0.0;
                RisultatiHumifog[90 + k] = QStringLiteral("HFVUOTO");
            }
            // The same setting is stored twice, as a fraction here and as a percentage in slot 28;
            // both fall back to 10 % when SovrCurve is not positive.
            RisultatiHumifog[0] = SovrCurve > 0.0 ? SovrCurve / 100.0 : 0.1;
            RisultatiHumifog[1] = q.value(1).toDouble();
            RisultatiHumifog[6] = double(nozzles);
            RisultatiHumifog[24] = RoundToDecimals(flow, 1);
            RisultatiHumifog[26] = q.value(3).toDouble();
            RisultatiHumifog[28] = SovrCurve > 0.0 ? SovrCurve : 10.0;
            RisultatiHumifog[30] = double(nozzles);
            RisultatiHumifog[90] = PortataUgelli != 0 ? QStringLiteral("HFUGELLO40") : QStringLiteral("HFUGELLO28");
            RisultatiHumifog[31] = double(circuits);
            RisultatiHumifog[91] = QStringLiteral("HFCOLLETTORE");
            RisultatiHumifog[32] = double(circuits);
            RisultatiHumifog[92] = QStringLiteral("HFVALVOLA");
            RisultatiHumifog[59] = 1.0;
            RisultatiHumifog[119] = QStringLiteral("HFTELAIO");
            RisultatiHumifog[60] = 1.0;
            RisultatiHumifog[120] = pump + (MatPompa != 0 ? QStringLiteral("-X") : QString());
            RisultatiHumifog[140] = q.value(2).toString();
            RisultatiHumifog[142] = TipoSonda == 0 ? QStringLiteral("ASDH100000") : QStringLiteral("ASDH200000");
            RisultatiHumifog[143] = QStringLiteral("HFQUADRO");
            RisultatiHumifog[83] = 1.0;
            RisultatiHumifog[144] = SmorzPompa == 1 ? QStringLiteral("HFSMORZATORE") : QStringLiteral("HFVUOTO");
            RisultatiHumifog[84] = SmorzPompa == 1 ? 1.0 : 0.0;
            // For this kind the member holds the water flow, safety share included. It is
            // overwritten only when a pump was found, and it is the value that
            // BuildInsertUmidVapore stores.
            PortataVapore = RoundToDecimals(flow, 2);
        }
    }
    RisultatiHumifog[25] = double(code);
    // The model name includes the "-X" suffix and is emptied on failure, so a pump from an earlier
    // run is not shown beside an invalid result.
    ModelloPompa = code == 0 ? RisultatiHumifog[120].toString() : QString();
    RisultatoValido = code == 0;
    if (code == 0)
        m_bCalcolata = 1;
    return code;
}
