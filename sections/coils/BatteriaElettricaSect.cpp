// The electric heater section: construction, length, weight, price lines,
// price codes, pressure drop, its row of SEZIONE_BATTELETTRICA and the
// calculation its page runs.

#include "sections/coils/BatteriaElettricaSect.h"
#include "core/DbFailure.h"

#include <cmath>

#include "calc/Gas.h"
#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// Reads the application's options directly, while tipoOpzione goes through the section's own
// GetOption. The two are separate lookups, so keep each key with the function that reads it now.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

QString ui(int id) { return InterfaceLanguage().GetText(id); }
QString pr(int id) { return PrintLanguage().GetText(id); }

// The [SEZIONI] temperature limits of the heater type; -30 / 65 when the row
// cannot be read.
void limitiTemperatura(double &tmin, double &tmax)
{
    // Assigned before anything can return, so a closed database, a failed query or a missing row
    // leaves these limits.
    tmin = -30.0;
    tmax = 65.0;
    // The limits the page's title shows, so that the heater refuses what the
    // title says it refuses.
    if (CBatteriaElettricaSect::s_typeLimits && CBatteriaElettricaSect::s_typeLimits(5, tmin, tmax))
        return;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
    // 5 is the section type the constructor gives this class, and the same number is passed to
    // s_typeLimits above.
    q.addBindValue(5);
    if (q.exec() && q.next()) {
        tmin = q.value(0).toDouble();
        tmax = q.value(1).toDouble();
    }
}

} // namespace

// Optional hook that receives the section type and fills the two limits. It returns true when it
// has filled them. While it is empty or returns false, limitiTemperatura goes on to the machines
// database.
std::function<bool(int, double &, double &)> CBatteriaElettricaSect::s_typeLimits;

// Starts as a coil of type 5 and then replaces the texts, drawings and picture with the heater's.
// Inlet and outlet begin at 0, and the inlet is later taken from the treatments, typed or loaded.
CBatteriaElettricaSect::CBatteriaElettricaSect() : CBatteriaSect(5)
{
    m_nTipo = 5;
    m_nIdDescr = 10240;
    m_nIdCaption = 10240;
    m_strDescr = ui(10240);
    SetCaptionText(m_strDescr);
    m_strTemplate = QStringLiteral("BattElet.ogl");
    m_strTemplateCom = QStringLiteral("ComBatterie.ogl");
    m_szEmf = QStringLiteral("battElettrica.emf");
    Tgin = Tgout = 0.0;
    PostRiscaldamento = false;
    TipoCalcolo = 1;
}

CBatteriaElettricaSect::~CBatteriaElettricaSect() = default;

double CBatteriaElettricaSect::tipoOpzione(const char *key) { return GetOption(QString::fromLatin1(key)); }

// ---- small overrides ------------------------------------------------------------------

int CBatteriaElettricaSect::GetOmega(int side) { return CBaseSect::GetOmega(side); }

double CBatteriaElettricaSect::CalcTempi(int flags)
{
    // The coil's total is also kept in m_dTempoTotale, so calling this updates the section and
    // does not merely report a time.
    const double t = CBatteriaSect::CalcTempi(flags);
    m_dTempoTotale = t;
    return t;
}

void CBatteriaElettricaSect::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    COffer *u = unitOf();
    // Series 9 keeps whatever picture name is already set. For the others the name is put back
    // before each drawing, which then goes to CBaseSect and skips the coil's version.
    if (!(u && u->SERIEMAC == 9))
        m_szEmf = QStringLiteral("battElettrica.emf");
    CBaseSect::DrawPicture(painter, rect, flags);
}

double CBatteriaElettricaSect::GetParametro(const QString &name)
{
    if (name.compare(QLatin1String("NSTADI"), Qt::CaseInsensitive) == 0)
        return nstadi;
    return CBatteriaSect::GetParametro(name);
}

void CBatteriaElettricaSect::CalcLunghezza(int sizeKey)
{
    // A power belongs to the size it was chosen for, so a different size clears it. With potenza
    // at 0, the next rating starts from DELTA if there is one.
    if (sizeKey != m_nChiaveMisura)
        potenza = 0.0;
    CBatteriaSect::CalcLunghezza(sizeKey);
}

bool CBatteriaElettricaSect::IsCalcolata()
{
    // The coil's length asks for the base calculated flag alone.
    if (m_bInLunghezza)
        return m_bCalcolata != 0;
    // Asking also updates the modified mark, so this is no plain getter: a heater whose last
    // rating was refused is marked modified each time it is queried. Both the base flag and
    // CalcoloValido must hold for a true answer.
    SetModified(!CalcoloValido);
    return m_bCalcolata != 0 && CalcoloValido;
}

int CBatteriaElettricaSect::GetLunghezza()
{
    // The length is taken from the first source that has one: -1 for an uncalculated heater, the
    // CAD length in CAD mode, the stage table, and last the coil's own length.
    if (!m_bCalcolata)
        return -1;
    if (qv::UnitAccess *unit = Unit(); unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    QSqlDatabase db = qv::sectMachinesDb();
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT NUMSTADI, LEN FROM [LUNGHEZZE BATTERIA ELETTRICA] WHERE IDMACCHINA = ? "
                                               "AND NUMSTADI >= ? ORDER BY NUMSTADI ASC")));
        // Key -1 selects the rows not tied to one machine. Among them the smallest stage count
        // that is enough wins: with 4 stages and rows for 3 and 6, the row for 6 gives the length.
        q.addBindValue(-1);
        q.addBindValue(nstadi);
        if (q.exec() && q.next()) {
            m_nLunghezza = int(q.value(1).toDouble());
            return m_nLunghezza;
        }
    }
    // While this is set, IsCalcolata answers from m_bCalcolata alone and leaves the modified mark
    // untouched. It has to be cleared right after the coil's call, or later queries would ignore
    // CalcoloValido.
    m_bInLunghezza = true;
    const int len = CBatteriaSect::GetLunghezza();
    m_bInLunghezza = false;
    return len;
}

double CBatteriaElettricaSect::GetPeso()
{
    if (!m_bCalcolata)
        return 0.0;
    // The running total is cut to a whole number after each term, not once at the end. An extra of
    // 2.6 and a base weight of 40.7, with no price lines, give 2 + 40.7 and so 42.
    qint16 w = qint16(m_dPesoExtra);
    if (!m_aPrezzi.isEmpty())
        w = qint16(w + m_aPrezzi.at(0).valore1);
    w = qint16(w + CBaseSect::GetPeso());
    PesoSezione = w;
    return w;
}

double CBatteriaElettricaSect::GetPerditaCarico(int)
{
    // -1 means that there is no rating to take a drop from, while 0 is a real answer, as for
    // PREDISP. Callers have to tell the two apart.
    if (!IsCalcolata())
        return -1.0;
    if (PREDISP)
        return 0.0;
    COffer *u = unitOf();
    // Series 9 takes its drop before the option is read and does not multiply it by NBatt, as the
    // kinds handled below do.
    if (u && u->SERIEMAC == 9)
        return CalcPressureDrop(5, 0.0);
    const int kind = int(tipoOpzione("BATTELET_TIPODP"));
    switch (kind) {
    case 1:
        // The power in tenths of a kW forms the key: 12.5 kW gives 125 and so 9125.
        return CalcPressureDrop(int(potenza * 10) + 9000, 0.0) * NBatt;
    case 2:
        // Valuta leaves IdModello at -1 when it finds no model, and then there is no drop to look
        // up. Model 42 reads key 10042.
        return IdModello <= -1 ? 0.0 : CalcPressureDrop(10000 + IdModello, 0.0) * NBatt;
    case 5: {
        // The sides are in millimetres and the flow is hourly: 1000 by 500 gives 0.5 m², and 5400
        // m³/h through it is 1.5 / 0.5 = 3 m/s. A face of 0 gives speed 0 instead of a division by
        // zero.
        const double face = BaseBatteria * AltBatteria / 1000000.0;
        const double v = face > 0.0 ? PORT / 3600.0 / face : 0.0;
        return CalcPressureDrop(5, v) * NBatt;
    }
    default:
        return CBatteriaSect::GetPerditaCarico(0);
    }
}

// ---- price codes and price lines ----------------------------------------------------

QString CBatteriaElettricaSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    COffer *u = unitOf();
    // The machine is asked of the unit interface first, then of the offer, and is 0 with neither.
    // The finished code is both written to text and returned.
    const int size = Unit() ? Unit()->GetIdMacchina() : (u ? u->IDMacchina : 0);
    const auto is = [&](const char *code) { return priceCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    if (is("ELECTRICHEATING")) {
        text = QString::asprintf("ELECTRICHEATING%d", size);
    } else if (is("@PRICEGSMM@")) {
        // Stages fall in three bands: up to 2 has no suffix, 3 to 5 takes _3 and more takes _5.
        // Size 12 with 4 stages gives BATTERIAELETTRICA12_3.
        if (nstadi <= 2)
            text = QString::asprintf("BATTERIAELETTRICA%d", size);
        else if (nstadi <= 5)
            text = QString::asprintf("BATTERIAELETTRICA%d_3", size);
        else
            text = QString::asprintf("BATTERIAELETTRICA%d_5", size);
    } else if (is("REGULATIONTYPE")) {
        const double p = potenza;
        const int r = TipoRegolazione;
        // Regulation type 4 has one code, for powers above 150 kW, and an empty one up to there.
        // The other types are coded by power band.
        if (r != 4) {
            // Each band includes its upper end: 20 kW is in band 20 and 20.1 kW in band 30, so 25
            // kW with type 2 gives REGTYPE_30_2. Everything above 60 shares 900.
            const int band = p <= 10 ? 10 : p <= 20 ? 20 : p <= 30 ? 30 : p <= 40 ? 40 : p <= 50 ? 50 : p <= 60 ? 60 : 900;
            text = QString::asprintf("REGTYPE_%d_%d", band, r);
        } else {
            text = p > 150 ? QStringLiteral("REGTYPE_900_4") : QString();
        }
    } else {
        return CBatteriaSect::GetCodicePrezzo(text, priceCode);
    }
    return text;
}

void CBatteriaElettricaSect::CalcPrezzo()
{
    COffer *u = unitOf();
    const int kind = int(tipoOpzione("TIPOPRICEBATTELET"));
    // The list is brought to exactly three lines, because the code below and OfferRows index 0, 1
    // and 2 directly.
    while (m_aPrezzi.size() < 3)
        m_aPrezzi.append(priceInfo());
    while (m_aPrezzi.size() > 3)
        m_aPrezzi.removeLast();
    m_secondi = QList<Currency>(3, Currency());
    // Lines a kind does not price keep the code -1, which also stands in for an empty model code
    // in kinds 1 and 3.
    QStringList codes = {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    PrezzoKW = Currency();
    const int pos = m_nPosizione;
    const int width = Unit() ? int(Unit()->GetBase1At(pos, false)) : 0;
    const int height = u ? u->GetAlt1At(pos) : 0;
    const QString D = QString::asprintf("%dx%dxN%dx%.1fkW", width, height, nstadi, potenza);

    // Stays negative for a kind without a case, and then no element is added to the bill of
    // materials.
    int elementLine = -1;
    QString elementText = D;
    switch (kind) {
    case 0:
        codes[0] = QStringLiteral("BATELETBASE");
        codes[1] = QStringLiteral("COSTOKW");
        LoadPrezziCodici(codes, false);
        // Has to be read before the next statement turns the line's price into the total.
        // OfferRows prints this unit price beside that total.
        PrezzoKW = m_aPrezzi[1].prezzo;
        // Whole kilowatts are charged: 12.4 kW at 30 per kW is 12 x 30 = 360.
        m_aPrezzi[1].prezzo = ScaleCurrency(RoundToDecimals(potenza, 0) >= 0 ? PrezzoKW : Currency(),
                                            RoundToDecimals(potenza, 0));
        if (m_aPrezzi[1].qta == 0.0)
            m_aPrezzi[1].qta = 1.0;
        elementLine = 1;
        break;
    case 1:
        codes[0] = CodiceModello.isEmpty() ? QStringLiteral("-1") : CodiceModello;
        codes[1] = QStringLiteral("COSTOSTADIO");
        LoadPrezziCodici(codes, false);
        // The model's price covers NStadiBase stages and the rest are charged one by one: 6 stages
        // on a base of 2 add 4 times the stage price.
        m_aPrezzi[1].prezzo = ScaleCurrency(m_aPrezzi[1].prezzo, RoundToDecimals(nstadi - NStadiBase, 0));
        if (m_aPrezzi[1].qta == 0.0)
            m_aPrezzi[1].qta = 1.0;
        elementLine = 1;
        elementText = ui(545842);
        break;
    case 2:
        codes[0] = QString::asprintf("BATTERIAELETTRICA%d", u ? u->IDMacchina : 0);
        LoadPrezziCodici(codes, false);
        elementLine = 0;
        break;
    case 3:
        codes[0] = CodiceModello.isEmpty() ? QStringLiteral("-1") : CodiceModello;
        LoadPrezziCodici(codes, false);
        elementLine = 0;
        // The supply enters the element's text when it is not -1, so heaters that differ in supply
        // alone get different texts, such as 800x600xN3xP1x12.0kW.
        if (Alimentazione != -1)
            elementText = QString::asprintf("%dx%dxN%dxP%dx%.1fkW", width, height, nstadi, Alimentazione, potenza);
        break;
    default:
        break;
    }
    if (elementLine >= 0) {
        const priceInfo &line = m_aPrezzi.at(elementLine);
        const int index = AddElemDistBase(elementText, line.prezzo, QString(), QString(), 1, line.idRiepilogo,
                                          GetPriceQuantity(line), 0);
        // The entry is completed through the returned index, so that index is checked against the
        // list before use.
        if (index >= 0 && index < m_aDistinta.size()) {
            m_aDistinta[index].codice = QStringLiteral("BAEL");
            m_aDistinta[index].idDescr = 356020;
        }
    }
    // Sheet-metal line.
    CalcCarpenteria();
    // Receives the second price of the sheet metal. It is stored only when it differs from the
    // first, otherwise m_secondi[2] stays at the empty amount set above.
    Currency second;
    m_aPrezzi[2].prezzo = CalcCostoLamiere(true, &second);
    m_aPrezzi[2].qta = 1.0;
    if (second != m_aPrezzi[2].prezzo)
        m_secondi[2] = second;
    m_dPesoExtra = 0.0;
}

// ---- the offer database row ---------------------------------------------------------

bool CBatteriaElettricaSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    COffer *u = unitOf();
    // A new offer or unit is written under new keys, so the row under the old key is left in place
    // and not deleted.
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    const int oldKey = m_nIdSezOfferta;

    // One step: the old row goes only when the new one is written.
    qv::TransactionScope step(session);
    bool ok = step.active();
    // A calculated heater writes its values; one that is not calculated now
    // but had a row writes that row's values again.
    const bool calculated = IsCalcolata();
    // A heater neither calculated now nor backed by a read or saved row writes nothing to its own
    // table, yet its accessories are still saved.
    const bool write = calculated || m_bRigaLetta;
    RigaSalvata row = m_riga;
    // The initializers follow the member order of RigaSalvata, the same order LoadFromDB uses. It
    // differs from the column order of the INSERT below.
    if (calculated)
        row = {nstadi, RoundToDecimals(potenza, 2), RoundToDecimals(DELTA, 2), RoundToDecimals(Tgin, 2),
               RoundToDecimals(Umgin, 2), IdBatteria};
    if (ok && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_BATTELETTRICA WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = del.exec();
    }
    // CBaseSect is called directly, past the coil's SaveToDB, so the heater leaves no row in
    // SEZIONE_BATTERIE. It runs inside the same step, and its failure also brings back the row
    // deleted above.
    ok = ok && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    if (ok && write) {
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_BATTELETTRICA (IDOffer,IDSezOfferta,nstadi,tgin,potenza,DELTA,"
                                                   "IdBatteria,UMGIN) VALUES (?,?,?,?,?,?,?,?)")));
        // IDOffer holds the unit row, as in the coil tables; the row is
        // found and removed by its section's key alone.
        ins.addBindValue(rowKey);
        ins.addBindValue(sectionKey);
        ins.addBindValue(row.nstadi);
        ins.addBindValue(row.Tgin);
        ins.addBindValue(row.potenza);
        ins.addBindValue(row.DELTA);
        ins.addBindValue(row.IdBatteria);
        ins.addBindValue(row.Umgin);
        ok = ins.exec();
        if (!ok)
            qv::ReportDbFailure(UserText(3430131, QStringLiteral("SEZIONE_BATTELETTRICA: ")), ins.lastError());
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // After a failure the old row is still in the table, so the section must go on pointing at its
    // key for the next save to replace it.
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    // The kept copy changes only once the commit has succeeded, so it matches what the table
    // holds.
    if (ok && write) {
        m_riga = row;
        m_bRigaLetta = true;
    }
    return ok;
}

bool CBatteriaElettricaSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_BATTELETTRICA WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    // A failed query and a missing row end alike, with false and the heater's values as they were.
    if (!q.exec() || !q.next())
        return false;
    // Read by position: the column order is the table's format.
    const QSqlRecord r = q.record();
    // Position 9 is the highest one read without a further test, so fewer than ten columns cannot
    // be this format. Adding a column anywhere but at the end would shift the values read below.
    if (r.count() < 10)
        return false;
    m_nIdSezOfferta = r.value(2).toInt();
    nstadi = qint16(r.value(3).toInt());
    potenza = r.value(4).toDouble();
    DELTA = r.value(5).toDouble();
    IdBatteria = r.value(6).toInt();
    Tgin = r.value(8).toDouble();
    Umgin = r.value(9).toDouble();
    // The eleventh column is optional. Without it, or when it is null, TipoRegolazione keeps its
    // present value, and a negative number becomes 0.
    if (r.count() > 10 && !r.isNull(10))
        TipoRegolazione = std::max(0, r.value(10).toInt());
    m_nIdSezOfferta = sectionKey;
    // Kept so that a save made before the heater is rated again can write the same row back.
    // Loading does not set CalcoloValido.
    m_riga = {nstadi, potenza, DELTA, Tgin, Umgin, IdBatteria};
    m_bRigaLetta = true;
    // The saved inlet comes back as it was saved, typed or taken: only
    // "C° / %" takes the air of the sections before it again.
    m_bIngressoDato = true;
    return true;
}

// ---- the calculation ---------------------------------------------------------------

double CBatteriaElettricaSect::umiditaUscita(double tOut) const
{
    // Heating adds no water to the air, so the water content at the inlet also holds at the outlet
    // and the relative humidity falls. A humidity of 0 is passed on as 0.
    if (Umgin == 0.0)
        return 0.0;
    CGas gas;
    const double x = gas.GetHumidityRatio(Tgin, Umgin, 1.013, false) / 1000.0;
    // Vapour pressure from the water content at 1.013 bar, scaled by 100 to kPa: with x = 0.005
    // and a mass ratio of 0.622 it is 0.005 x 101.3 / 0.627, about 0.81. Dividing by the
    // saturation pressure at tOut gives the relative humidity.
    const double pv = x * 1.013 * 100.0 / (gas.GetMolarMassRatio() + x);
    return RoundToDecimals(pv / gas.GetSaturationPressure(tOut) * 100.0, 2);
}

void CBatteriaElettricaSect::InletFromTreatment()
{
    COffer *u = unitOf();
    // Without a machine, or with the treatments not calculated, the inlet stays as it was typed or
    // loaded.
    if (!u || u->IDMacchina <= 0 || u->CALCOLATRATTAMENTI == 0)
        return;
    GetUpstreamSection();
    TRATINVERNO = 1;
    if (PostRiscaldamento) {
        CalcInletAir(u->CALCOLOPOST == 0, false);
        TRATINVERNO = u->CALCOLOPOST;
    }
    // Tested afresh instead of joined by an else: if PostRiscaldamento has been cleared by the
    // time the call above returns, the plain treatment inlet is taken after all.
    if (!PostRiscaldamento) {
        CalcInletAir(false, false);
        TRATINVERNO = 1;
    }
}

bool CBatteriaElettricaSect::AriaMonte(double &temp, double &humidity)
{
    COffer *u = unitOf();
    // The same conditions under which InletFromTreatment does nothing. Answering false here keeps
    // the present inlet from passing for upstream air.
    if (!u || u->IDMacchina <= 0 || u->CALCOLATRATTAMENTI == 0)
        return false;
    // What taking the inlet writes besides the inlet itself.
    const double t0 = Tgin, rh0 = Umgin, target = ValoreSelezione;
    const int humidityKind = TipoUmgin, winter = TRATINVERNO;
    const bool fromCoil = m_bIngressoDaBatteria;
    // Works by really taking the inlet, reading it and putting the fields back. A field that
    // InletFromTreatment starts to write must join those saved above and restored below, or merely
    // asking would change the heater.
    InletFromTreatment();
    temp = Tgin;
    humidity = Umgin;
    Tgin = t0;
    Umgin = rh0;
    ValoreSelezione = target;
    TipoUmgin = humidityKind;
    TRATINVERNO = winter;
    m_bIngressoDaBatteria = fromCoil;
    return true;
}

bool CBatteriaElettricaSect::SeguiAriaMonte()
{
    COffer *u = unitOf();
    // Follows the air only for a heater rated at a known upstream state. During the recalculation
    // of a unit just opened it stays out, since the saved inlet must come back unchanged.
    if (!u || !m_bBaseAria || u->RicalcolaBatterie || !IsCalcolata())
        return false;
    double t = 0.0, rh = 0.0;
    // Changes up to 0.005 in both values count as none: against a base of 5.00, an inlet of 5.004
    // is ignored and 5.01 rates the heater again.
    if (!AriaMonte(t, rh) || (std::abs(t - m_baseAriaT) <= 0.005 && std::abs(rh - m_baseAriaUr) <= 0.005))
        return false;
    // The chosen model's row stays: its power and stages are the heater's.
    // A refusal on the new air (an outlet beyond the heater's limits) leaves
    // the heater uncalculated and says why, as its page's Calculate does.
    const Esito esito = Calcola();
    u->ResetPrice();
    if (!CalcoloValido && !esito.messaggio.isEmpty())
        AfxMessageBox(esito.messaggio, MB_OK);
    // True means that the heater was rated again, even if the new air made it refuse.
    return true;
}

QList<QList<QVariant>> CBatteriaElettricaSect::ModelList() const
{
    QList<QList<QVariant>> rows;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDMODELLO, POTENZA, NSTADI FROM [BATTERIE ELETTRICHE] WHERE IDMACCHINA = ? OR "
                                           "IDMACCHINA = -1 ORDER BY POTENZA")));
    // Shared rows, stored under -1, are listed along with the machine's own. Each row holds key,
    // power and stages, the order in which Valuta reads its modelRow, so the two must change
    // together.
    q.addBindValue(m_pOffer ? m_pOffer->IDMacchina : -1);
    if (q.exec())
        while (q.next())
            rows.append({q.value(0), q.value(1), q.value(2)});
    return rows;
}

CBatteriaElettricaSect::Esito CBatteriaElettricaSect::Calcola(const QList<QVariant> &modelRow)
{
    // All the rating is in Valuta. This wrapper counts each run, refused ones included, and keeps
    // the message of a refusal until a valid rating clears it.
    Esito out = Valuta(modelRow);
    ++m_nValutazioni;
    m_rifiuto = CalcoloValido ? QString() : out.messaggio;
    return out;
}

CBatteriaElettricaSect::Esito CBatteriaElettricaSect::Valuta(const QList<QVariant> &modelRow)
{
    Esito out;
    COffer *u = unitOf();
    // Ends a rating early. A negative id leaves the caption alone, and since the result is
    // returned by copy, messages must be set before calling it.
    const auto stop = [&](int captionId) {
        if (captionId >= 0)
            SetCaptionTextId(captionId);
        out.fermato = true;
        return out;
    };
    // Also drops the model found by an earlier rating, so its code cannot go on to the price lines
    // of a heater that no longer fits.
    const auto noModel = [&](int captionId) {
        CodiceModello.clear();
        IdModello = -1;
        return stop(captionId);
    };

    // Cleared before any check, so that every early return leaves the heater uncalculated. It is
    // set again only in the final checks.
    CalcoloValido = false;
    IdModello = -1;
    // A unit just opened rates the heater again at the air it was saved
    // with: the sections before it are not all rated again yet, and what
    // comes back is what was saved.
    if (!(u && u->RicalcolaBatterie)) {
        InletFromTreatment();
        // The air the rating follows: what the sections before it deliver.
        double t = 0.0, rh = 0.0;
        // Records the state that SeguiAriaMonte later compares with. A failed query leaves the
        // earlier base as it was.
        if (AriaMonte(t, rh)) {
            m_bBaseAria = true;
            m_baseAriaT = t;
            m_baseAriaUr = rh;
        }
    }

    // Input check.
    SetModified(false);
    if (potenza == 0.0 && DELTA == 0.0) {
        // Nothing to size the heater from: say so rather than stop silently.
        out.testoMessaggio = 944001;
        out.messaggio = ui(944001);
        // The language table may have no text for this id, and an empty message would make the
        // refusal silent.
        if (out.messaggio.isEmpty())
            out.messaggio = QStringLiteral("Indicare la potenza (kW) o il salto termico (K) del riscaldatore");
        SetModified(true);
        return stop(-1);
    }
    // At least one stage is needed, and the base count is set with it so that no additional stages
    // are priced.
    if (nstadi < 1)
        nstadi = NStadiBase = 1;
    double tmin = -30.0, tmax = 65.0;
    limitiTemperatura(tmin, tmax);
    // Written as the negation of an in-range test, so an inlet that is not a number is refused
    // too.
    if (!(Tgin >= tmin && Tgin <= tmax)) {
        out.testoMessaggio = 90153;
        out.messaggio = ui(90153).replace(QLatin1String("(V1)"), QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
        SetModified(true);
        return stop(-1);
    }

    // Supply from accessory 383.
    if (IsAccessorioEnabled(383)) {
        const int value = GetValAccessorio(383);
        const auto it = m_mapValAccessori.constFind(value);
        // A choice missing from the map leaves Alimentazione as it was.
        if (it != m_mapValAccessori.constEnd())
            Alimentazione = int(it->val3);
    }
    Spessore = qint16(opt("SPESSOREBATTELETTRICA"));
    SetCaptionTextId(0);

    // Selects how the model is found. 4 and 5 take the power from the list before the thermal
    // balance. 1 and 2 search after it, 1 by size and air speed, 2 by a number of equal stages.
    const int T = int(opt("TIPOCALCBATTELET"));
    const int size = u ? u->IDMacchina : -1;
    if (T == 4 || T == 5) {
        // Type 5 starts from the row picked on the page, in ModelList's order. The query below
        // then looks for the first listed power that is large enough, as for type 4.
        if (T == 5 && modelRow.size() >= 3) {
            IdBatteria = modelRow.at(0).toInt();
            potenza = modelRow.at(1).toDouble();
            nstadi = modelRow.at(2).toInt();
        }
        QSqlDatabase db = qv::sectMachinesDb();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const bool opened = db.isOpen()
                            && q.prepare(qv::sqlFor(q, QStringLiteral("SELECT POTENZA, NSTADI FROM [BATTERIE ELETTRICHE] WHERE "
                                                                      "(POTENZA >= ? AND IDMACCHINA = ?) OR (POTENZA >= ? AND "
                                                                      "IDMACCHINA = -1) ORDER BY POTENZA")));
        if (opened) {
            q.addBindValue(RoundToDecimals(potenza, 2));
            q.addBindValue(size);
            q.addBindValue(potenza);
        }
        if (!opened || !q.exec()) {
            ALT = BASE = 0;
            AltBatteria = BaseBatteria = 0.0;
            CodiceModello.clear();
            IdModello = -1;
            if (u)
                u->ResetPrice();
            return stop(-1);
        }
        // An empty list sets the caption for a missing model, whereas the query failure above
        // stops without one. Both clear the size and reset the price.
        if (!q.next()) {
            ALT = BASE = 0;
            AltBatteria = BaseBatteria = 0.0;
            if (u)
                u->ResetPrice();
            return noModel(30315);
        }
        // The listed power replaces the one asked for, so the balance below works on what the
        // heater delivers: asking for 11 kW with models of 9 and 12 gives 12.
        potenza = q.value(0).toDouble();
        nstadi = q.value(1).toInt();
    }

    // Thermal balance.
    if (PORT <= 0.0 && u)
        PORT = u->GetPortataAt(m_nPosizione);
    const double M = MassaAria();
    if (M <= 0.0)
        return stop(-1);   // no air flow at the section: nothing to heat
    // Power wins when both are given, and DELTA is the source only when potenza is 0. With 860
    // kcal/h per kW and 0.24 kcal/kg K for air, 10 kW on 3600 kg/h give 8600 / 864 = 9.95 K.
    if (potenza != 0.0)
        DELTA = RoundToDecimals(potenza * 860.0 / (M * 0.24), 2);
    else
        potenza = RoundToDecimals(DELTA * 0.24 * M / 860.0, 2);
    Tgout = Tgin + DELTA;
    // The section's own opening is the heater's size for now. Types 1 and 2 also use it as the
    // limit for the models they accept, then replace it with the chosen model's sides.
    const int branchB = Unit() ? int(Unit()->GetBase1At(m_nPosizione, false)) : 0;
    const int branchH = u ? u->GetAlt1At(m_nPosizione) : 0;
    AltBatteria = branchH;
    BaseBatteria = branchB;

    const double maxOut = opt("MAXTEMPOUT");
    // The unit can switch this limit off with SaltaControlloTemp, but the type's own maximum is
    // still tested at the end.
    if (Tgout > maxOut && !(u && u->SaltaControlloTemp)) {
        out.testoMessaggio = 30120;
        out.messaggio = ui(30120).replace(QLatin1String("(V1)"), QString::asprintf("%.0f", maxOut));
        return stop(-1);
    }
    UMGIN1 = Umgin;
    Umgout = umiditaUscita(Tgout);
    // Beyond 500 kW the values are cleared, so the next rating has to be given a power or a
    // temperature rise again.
    if (potenza > 500.0) {
        potenza = Tgout = DELTA = 0.0;
        return stop(30316);
    }

    QSqlDatabase db = qv::sectMachinesDb();
    if (T == 1) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT ALT,BASE,CODICE,NSTADI,NSTADIBASE,IDMODELLO FROM [BATTERIE ELETTRICHE] WHERE "
                                               "POTENZA >= ? AND NSTADI = ? AND BASE <= ? AND ALT <= ? AND IDMACCHINA = ? "
                                               "ORDER BY BASE DESC, POTENZA, NSTADI, CODICE")));
        q.addBindValue(RoundToDecimals(potenza, 2));
        q.addBindValue(nstadi);
        q.addBindValue(branchB);
        q.addBindValue(branchH);
        q.addBindValue(-1);
        const double vmin = opt("VELMINBATTERIAELETTRICA");
        // Frame allowances around the model: H is added to its height and B to its width before
        // they are compared with the clear section.
        const double H = opt("HTELAIOBATTELETTRICASOTTO") + opt("HTELAIOBATTELETTRICASOPRA");
        const double B = opt("BTELAIOBATTELETTRICAATTACCHI") + opt("BTELAIOBATTELETTRICACURVE");
        const double clearH = u ? u->GetAltezzaSect(m_nPosizione) : 0.0;
        const double clearB = u ? u->GetBaseSect(m_nPosizione) : 0.0;
        const double Q = u ? u->GetPortataAt(m_nPosizione) : 0.0;
        bool chosen = false;
        if (db.isOpen() && q.exec()) {
            // The first row that passes is taken, so the query's order is the preference: the
            // widest model first, then the lowest sufficient power.
            while (q.next()) {
                const double a = q.value(0).toDouble(), b = q.value(1).toDouble();
                const double face = a * b / 1000000.0;
                const double v = face > 0 ? (Q / 3600.0) / face : 0.0;
                // The speed must reach the minimum, and the framed model must be strictly smaller
                // than the section. A 600 by 300 face is 0.18 m², so 1944 m³/h, or 0.54 m³/s, pass
                // it at 3 m/s.
                if (v >= vmin && a + H < clearH && b + B < clearB) {
                    ALT = qint16(a);
                    AltBatteria = a;
                    BASE = qint16(b);
                    BaseBatteria = b;
                    CodiceModello = q.value(2).toString();
                    IdModello = q.value(5).toInt();
                    // Without a base count all the stages count as included, and CalcPrezzo then
                    // charges no additional ones.
                    NStadiBase = q.value(4).isNull() ? nstadi : q.value(4).toInt();
                    NBatt = 1;
                    chosen = true;
                    break;
                }
            }
        }
        if (!chosen) {
            ALT = BASE = 0;
            AltBatteria = BaseBatteria = 0.0;
            return noModel(-1);
        }
    } else if (T == 2) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT ALT,BASE,POTENZA,NSTADI,NSTADIBASE,CODICE,IDMODELLO FROM [BATTERIE ELETTRICHE] "
                                               "WHERE BASE <= ? AND ALT <= ? AND IDMACCHINA = -1 ORDER BY BASE DESC, POTENZA, NSTADI, "
                                               "CODICE")));
        q.addBindValue(branchB);
        q.addBindValue(branchH);
        if (!db.isOpen() || !q.exec() || !q.next())
            return noModel(30315);
        // In this type a row describes a module: P1 is the power of one stage, N1 the fewest
        // stages and N2 the most.
        const double P1 = q.value(2).toDouble();
        const int N1 = q.value(3).toInt();
        const int N2 = q.value(4).toInt();
        nstadi = N1;
        ALT = qint16(q.value(0).toInt());
        AltBatteria = ALT;
        BASE = qint16(q.value(1).toInt());
        BaseBatteria = BASE;
        // Refuses a power that even all the stages cannot reach. The test on P1 also guards the
        // division that follows.
        if (potenza > N2 * P1 || P1 <= 0.0)
            return noModel(30315);
        // Stages go in groups of three. With P1 = 1.5 and 10 kW asked, 6.67 is cut to 6, which
        // gives 9 kW, so the loop below moves to 9 stages and 13.5 kW.
        nstadi = int(potenza / P1);
        if (nstadi % 3 != 0)
            nstadi += 3 - nstadi % 3;
        while (potenza > RoundToDecimals(nstadi * P1, 2) && nstadi < N2)
            nstadi += 3;
        // Rounding up to a multiple of three can pass the maximum: with N2 = 10, a count of 12 is
        // refused.
        if (nstadi < N1 || nstadi > N2)
            return noModel(30315);
        SetCaptionTextId(0);
        IdModello = q.value(6).toInt();
        CodiceModello = q.value(5).toString();
        // The installed power is usually above the one asked for, so rise, outlet and humidity are
        // worked out again from it.
        potenza = RoundToDecimals(nstadi * P1, 2);
        DELTA = RoundToDecimals(potenza * 860.0 / (M * 0.24), 2);
        Tgout = Tgin + DELTA;
        Umgout = umiditaUscita(Tgout);
    } else if (T == 3) {
        if (IdModello == -1)
            SetCaptionTextId(30315);
    }

    if (int(tipoOpzione("TIPOPRICEBATTELET")) == 0) {
        // Price kind 0 charges by the kW, so without this code in the price table the rating stops
        // as if no model had been found.
        CPrezziAccessor &table = CPrezziAccessor::Current();
        if (!table.Seek(QStringLiteral("COSTOKW")) || table.IsEOF())
            return noModel(30315);
    }

    // Final checks.
    if (u)
        u->ResetPrice();
    // Only a positive temperature rise makes a valid rating, and the two checks below can still
    // withdraw it.
    CalcoloValido = DELTA > 0.0;
    if (Tgout < tmin || Tgout > tmax) {
        SetModified(true);
        CalcoloValido = false;
    }
    const double warn = opt("MAXTEMPWARNING");
    // Heaters after the fan in arrangement 2 are exempt from the warning. For the others, with a
    // warning at 40 and a maximum of 50, an outlet of 45 gives the message and leaves the rating
    // invalid without setting fermato. A warning limit of 0 turns this off.
    const bool afterFan = u && u->CodiceDisposizione == 2 && IsAfterFan();
    if (warn > 0 && warn < Tgout && Tgout < maxOut && !afterFan) {
        out.testoMessaggio = 30121;
        out.messaggio = ui(30121);
        CalcoloValido = false;
    }
    return out;
}
