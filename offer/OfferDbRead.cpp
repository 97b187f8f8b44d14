// Reading offers, unit rows, section lists and extras from the offer database.

#include "offer/OfferDb.h"
#include "offer/UnitTreatment.h"
#include "core/Language.h"
#include "offer/OfferDbSql.h"

#include "core/Options.h"
#include "platform/MessageBox.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace qv {

using offerdb::CachedQuery;
using offerdb::Exec;
using offerdb::Row;

namespace {

// Fields are fetched from the record by name, so the order here is free, but a column read in
// readOfferHeader has to be listed. The record is also what the memo keeps for later units.
const char *const kHeaderColumns =
    "[IDOffer],[DataOfferta],[Cliente],[Riferimento],[Attenzione],[Oper],[InCopia],[ANNO],[PROGR],[LOCALITA],"
    "[Consegna],[Pagamento],[Garanzia],[Note],[Validita],[Trasporto],[Imballo],[AVVIAMENTO],[TRASPORTOC],[FAX],"
    "[OGGETTO],[NCOMMESSA],[REVISIONE],[ScontoCliente],[EXEVER],[PRZVER],[MCHVER],[CODAGENZIA],[CODUTENTE],"
    "[IDCLLTC],[COMMESSAS],[EXPORT],[LOCKED],[STATUSIDUNIVOCO],[IDCliente],[STAMPAPREZZI],[STAMPADIAGRAMMA]";

// Looks at the first ten characters, so a time of day is dropped: "2024-03-05T10:20:00" and
// "2024/03/05" both give midnight of 5 March 2024. Empty or other text gives an invalid QDateTime,
// not today's date.
QDateTime dateOf(const QVariant &v)
{
    const QString text = v.toString();
    QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Keeps the whole part of the option; an absent one gives -1.
int intOption(const char *key)
{
    return int(GetOptionValue(QLatin1String(key)));
}

// The standard atmosphere's pressure at an altitude (m), in Pa.
double pressureAtAltitude(double altitude)
{
    // At 0 m the ratio is 1 and the result is 101325; at 1000 m it is about 89875. The altitude
    // must stay below about 44330 m, where the divisor reaches 0 and pow has no usable result.
    return 101325.0 * std::pow(288.15 / (288.15 - 0.0065 * altitude), -5.25588);
}

} // namespace

namespace {

// The reads below with the database's state as the caller found it (one
// load of a unit looks at it once).
ReadResult readOfferHeader(const QSqlDatabase &db, int idOffer, StoredUnit &unit, bool copyTemplateFields,
                           const QString &state)
{
    // The header read for the offer's previous unit serves while the
    // database has had no change since (the units of one print read it once).
    QSqlRecord rec;
    // OfferMemo can return null, and then the header is queried on each call. Only a row that was
    // found is kept; an error or a missing row is asked for again next time.
    if (const offerdb::OfferRowsMemo *memo = offerdb::OfferMemo(db, idOffer, state); memo && memo->hasHeader) {
        rec = memo->header;
    } else {
        CachedQuery q(db,
                      QStringLiteral("SELECT %1 FROM [OFFERTE] WHERE IDOFFER = ?").arg(QLatin1String(kHeaderColumns)),
                      {idOffer}, !unit.m_bSilenzioso);
        // A failed query and an absent offer are told apart: Error here, NoRow below. The message
        // for a missing row is held back when the unit is silent.
        if (!q.ok())
            return ReadResult::Error;
        if (!q.next()) {
            if (!unit.m_bSilenzioso)
                AfxMessageBox(UserText(3430114, QStringLiteral("Error loading unit...")), MB_OK);
            return ReadResult::NoRow;
        }
        rec = q.record();
        if (offerdb::OfferRowsMemo *memo = offerdb::OfferMemo(db, idOffer, state)) {
            memo->header = rec;
            memo->hasHeader = true;
        }
    }
    const Row r{rec};
    OfferHeader &h = unit.header;
    // Three cases. An offer's unit takes the full header. A template with copyTemplateFields takes
    // seven fields. A template without it, as LoadOffer asks, leaves the header alone except for
    // COMMESSAS and STATUSIDUNIVOCO, which are set after the branches in every case.
    if (!unit.m_bTemplate) {
        h.DataOfferta = dateOf(r.v("DataOfferta"));
        h.IDCliente = r.i("IDCliente");
        h.Cliente = r.s("Cliente", 255);
        h.LOCALITA = r.s("LOCALITA", 255);
        h.Riferimento = r.s("Riferimento", 255);
        h.Attenzione = r.s("Attenzione", 255);
        h.InCopia = r.s("InCopia", 255);
        h.Validita = r.s("Validita", 80);
        h.Pagamento = r.s("Pagamento", 80);
        h.Trasporto = r.s("Trasporto", 80);
        h.Garanzia = r.s("Garanzia", 80);
        h.Consegna = r.s("Consegna", 80);
        h.Imballo = r.s("Imballo", 80);
        h.FAX = r.s("FAX", 80);
        h.OGGETTO = r.s("OGGETTO", 80);
        h.REVISIONE = r.s("REVISIONE", 255);
        h.Note = r.s("Note", 255);
        h.ANNO = r.i16("ANNO");
        h.PROGR = r.i16("PROGR");
        h.NCOMMESSA = r.i("NCOMMESSA");
        h.AVVIAMENTO = Currency::fromDouble(r.d("AVVIAMENTO"));
        h.TRASPORTOC = Currency::fromDouble(r.d("TRASPORTOC"));
        h.ScontoCliente = r.d("ScontoCliente");
        h.EXEVER = r.s("EXEVER", 50);
        h.PRZVER = r.s("PRZVER", 50);
        h.MCHVER = r.s("MCHVER", 50);
        // NULL and 0 both become -1, so later code has one value for an unlocked offer; a stored 7
        // stays 7. EXPORT below differs: only NULL becomes -1 and a stored 0 is kept.
        h.LOCKED = (r.isNull("LOCKED") || r.i("LOCKED") == 0) ? -1 : r.i("LOCKED");
        h.EXPORT = r.isNull("EXPORT") ? -1 : r.i("EXPORT");
        // An offer without its print choices keeps those it was given.
        if (!r.isNull("STAMPAPREZZI"))
            h.STAMPAPREZZI = r.i("STAMPAPREZZI") != 0 ? 1 : 0;
        if (!r.isNull("STAMPADIAGRAMMA"))
            h.STAMPADIAGRAMMA = r.i("STAMPADIAGRAMMA") != 0 ? 1 : 0;
        // ANNO 2024 and PROGR 17 give "2024-17". Both must have been read above.
        unit.m_numeroOfferta = QStringLiteral("%1-%2").arg(h.ANNO).arg(h.PROGR);
    } else if (copyTemplateFields) {
        h.DataOfferta = dateOf(r.v("DataOfferta"));
        h.Cliente = r.s("Cliente", 255);
        h.Riferimento = r.s("Riferimento", 255);
        h.ANNO = r.i16("ANNO");
        h.EXEVER = r.s("EXEVER", 50);
        h.PRZVER = r.s("PRZVER", 50);
        h.MCHVER = r.s("MCHVER", 50);
    }
    h.COMMESSAS = r.isNull("COMMESSAS") ? QString() : r.s("COMMESSAS", 50);
    const int status = r.i("STATUSIDUNIVOCO");
    // NULL and negative values become 0, the value a new offer starts with.
    h.STATUSIDUNIVOCO = (r.isNull("STATUSIDUNIVOCO") || status < 0) ? 0 : status;
    return ReadResult::Ok;
}

// Gives the offer's units in the order of their positions, with the row id deciding between equal
// positions. LoadOffer opens the first entry when no unit is named, so the order decides which
// unit that is.
bool readUnitList(const QSqlDatabase &db, int idOffer, QList<UnitListEntry> &list, const QString &state)
{
    QVariantList values;
    if (const offerdb::OfferRowsMemo *memo = offerdb::OfferMemo(db, idOffer, state); memo && memo->hasUnitList) {
        values = memo->unitList;
    } else {
        CachedQuery q(db, QStringLiteral("SELECT IDOFFERRIGHE, RIFERIMENTO, POSMACCHINA, sigla FROM Offerte_Righe "
                                         "WHERE IDOffer = ? ORDER BY POSMACCHINA, IDOFFERRIGHE"),
                      {idOffer});
        // The caller's list has not been touched yet, so a failed query leaves it as it was.
        if (!q.ok())
            return false;
        // Four values per unit are laid end to end. The columns of the SELECT, this count and the
        // offsets in the loop below have to change together.
        while (q.next())
            for (int c = 0; c < 4; ++c)
                values.append(q.value(c));
        if (offerdb::OfferRowsMemo *memo = offerdb::OfferMemo(db, idOffer, state)) {
            memo->unitList = values;
            memo->hasUnitList = true;
        }
    }
    list.clear();
    // Eight values give two entries, starting at 0 and 4. The test on at + 3 stops an incomplete
    // group from being read, and an offer without units gives an empty list and true.
    for (qsizetype at = 0; at + 3 < values.size(); at += 4) {
        UnitListEntry e;
        e.IDOFFERRIGHE = values.at(at).toInt();
        e.RIFERIMENTO = qv::CutText(values.at(at + 1).toString(), 80);
        e.POSMACCHINA = values.at(at + 2).toInt();
        e.sigla = qv::CutText(values.at(at + 3).toString(), 19);
        list.append(e);
    }
    return true;
}

} // namespace

// For callers that read the header alone: the database's state is looked up on each call, while
// LoadOffer passes one state to all its reads.
ReadResult ReadOfferHeader(const QSqlDatabase &db, int idOffer, StoredUnit &unit, bool copyTemplateFields)
{
    return readOfferHeader(db, idOffer, unit, copyTemplateFields, offerdb::ChangeState(db));
}

// Success with an empty list means the offer has no units; false means the query failed.
bool ReadUnitList(const QSqlDatabase &db, int idOffer, QList<UnitListEntry> &list)
{
    return readUnitList(db, idOffer, list, offerdb::ChangeState(db));
}

// Lays the installation's options over conditions that ResetTreatmentConditions has already
// filled. Call it after the reset: fields whose option is absent are left as they are, and the
// reset would wipe the others.
void ApplyTreatmentOptions(TreatmentConditions &t)
{
    // An installation without one of these options keeps the reset's value:
    // an absent option reads as -1, which is no design air.
    const auto apply = [](double &value, const char *key) {
        const QString name = QLatin1String(key);
        if (OptionValues.contains(name))
            value = GetOptionValue(name);
    };
    apply(t.TEMPINVESTERNA, "TRATT_TEMPINVESTERNA");
    apply(t.TEMPINVRICIR, "TRATT_TEMPINVRICIRCOLO");
    apply(t.TEMPESTESTERNA, "TRATT_TEMPESTESTERNA");
    apply(t.TEMPESTRICIR, "TRATT_TEMPESTRICIRCOLO");
    apply(t.UMINVESTERNA, "TRATT_UMINVESTERNA");
    // Read without the presence check, so -1 marks an absent option here. UMESTESTERNA itself is
    // not changed; callers set it.
    t.m_umEstEsternaOpzione = GetOptionValue(QStringLiteral("TRATT_UMESTESTERNA"));
    apply(t.UMINVRICIR, "TRATT_UMINVRICIRCOLO");
}

namespace {

// The unit's values from its stored row.
ReadResult fillUnitRow(const Row &r, UnitRow &u, const UnitEnvironment &env, bool templateDb)
{
    // Order matters below: Portata feeds the treatment block, Base and Altezza the second section,
    // ALTITUDINE the pressure, and SERIEMAC the filter rule at the end. The row is written field
    // by field over what u holds, so a NULL column with neither a default nor an else keeps the
    // earlier value.
    u.IDMacchina = r.i("IDMacchina");
    u.RIFERIMENTO = r.s("RIFERIMENTO", 80);
    u.IDValuta = r.i("IDValuta");
    u.cambio = r.d("cambio");
    u.Portata = r.i("Portata");
    u.NumeroMacchina = r.i("NumeroMacchina");
    u.sigla = r.s("sigla", 20);
    u.Base = r.i16("Base");
    u.Altezza = r.i16("Altezza");
    u.Alt1 = r.i16("Alt1");
    u.Base1 = r.i16("Base1");
    u.AltezzaMacchina = r.i16("AltezzaMacchina");
    u.PosRipresa = r.i("PosRipresa");
    u.IDAhuRip = r.i("IDAhuRip");
    u.Portatarip = r.i("Portatarip");
    u.NumeroMacchinaRip = r.i("NumeroMacchinaRip");
    u.siglaRip = r.s("siglaRip", 20);
    u.Baserip = r.i16("Baserip");
    u.AltezzaRip = r.i16("AltezzaRip");
    u.Alt1Rip = r.i16("Alt1Rip");
    u.Base1Rip = r.i16("Base1Rip");
    u.Verticale = r.i("Verticale") != 0;
    u.drawing.zoomFactor = r.i16("Zoomfactor");
    u.drawing.rappYX = r.d("Rappyx");
    u.drawing.printScaled = r.i("PrintScaledPrn") != 0;
    u.drawing.drawXScaled = r.i("DrawXScaledPrn") != 0;
    // The NULL defaults differ for the two sides, 1 inside and 5 outside, while InitNewUnit starts
    // a new offer with 1 for both.
    u.MatInterno = r.isNull("MatInterno") ? 1 : r.i16("MatInterno");
    u.MatEsterno = r.isNull("MatEsterno") ? 5 : r.i16("MatEsterno");
    u.Isolante = r.i16("Isolante");
    u.SpessorePannelli = r.i16("SpessorePannelli");
    u.Costruzione = r.i16("Costruzione");
    u.Viteria = r.isNull("Viteria") ? 1 : r.i16("Viteria");
    u.Tamponamenti = r.i16("Tamponamenti");
    u.Serie = r.i16("Serie");
    // Moltiplicatore is not taken over: the price coefficients are read again.
    u.Velgas = r.d("Velgas");
    u.VanoTecnico = r.i16("VanoTecnico");
    u.Sconto = r.d("Sconto");
    // A row without a count of identical units (NULL or 0, as older rows
    // hold it) is one unit, as a new unit is.
    u.NMACCHINE = std::max<qint16>(1, r.i16("NMACCHINE"));
    // NULL, 0 and negative positions end as 1, the position of a new unit.
    u.POSMACCHINA = std::max(1, r.i("POSMACCHINA"));
    u.ESECUZIONE = r.i16("ESECUZIONE");
    u.Basamento = r.isNull("Basamento") ? intOption("BASAMENTODEFAULT") : r.i16("Basamento");
    // latoispezione decides for both sides: when it is NULL, latoattacchi is not looked at and
    // both become 0.
    if (r.isNull("latoispezione")) {
        u.latoispezione = 0;
        u.latoattacchi = 0;
    } else {
        u.latoispezione = r.i16("latoispezione");
        u.latoattacchi = r.i16("latoattacchi");
    }
    // NULL counts as on here, and other non-zero numbers are brought to 1; only a stored 0
    // switches it off.
    u.AUTOGIUNZIONE = (r.isNull("AUTOGIUNZIONE") || r.i("AUTOGIUNZIONE") != 0) ? 1 : 0;
    // NULL and values below 1 mean no choice was stored, so the installation's present option
    // applies. MATSERRANDE follows the same rule further down.
    u.matBacinella = (r.isNull("matBacinella") || r.i("matBacinella") < 1) ? qint16(intOption("MATBACINELLASTD"))
                                                                           : r.i16("matBacinella");
    u.NUMEROSERIE = r.s("NUMEROSERIE", 80);
    u.STAMPABMP = (!r.isNull("STAMPABMP") && r.i("STAMPABMP") != 0) ? 1 : 0;
    // A template's marks are not taken over; the unit keeps those already in u.
    if (!templateDb) {
        static const char *const marks[6] = {"MARCA1", "MARCA2", "MARCA3", "MARCA4", "MARCA5", "MARCA6"};
        for (int i = 0; i < 6; ++i)
            u.MARCA[i] = r.s(marks[i], 254);
    }
    // NULL and 0 both count as not set and give 2.5, whereas InitNewUnit starts a new unit at 2.0.
    u.MAXVELAIR = (r.isNull("MAXVELAIR") || r.d("MAXVELAIR") == 0) ? 2.5 : r.d("MAXVELAIR");
    u.SpessViteria = r.isNull("SpessViteria") ? 1 : r.i16("SpessViteria");

    TreatmentConditions &t = u.tratt;
    // This one column stands for the whole block. If it is NULL, no other treatment column is read
    // and the conditions are built from the reset and the options. If it is set, the others are
    // taken as stored, without a default for each. A new treatment column therefore needs a line
    // in both branches.
    if (r.isNull("TEMPESTESTERNA")) {
        ResetTreatmentConditions(t, u.Portata);
        ApplyTreatmentOptions(t);
        // The summer humidities of the reset, as a new unit has them: 0 %
        // is no design air.
        t.UMESTESTERNA = 50;
        t.UMESTRICIR = 50;
        t.CALCOLOREC = 1;
        t.CALCOLOPOST = 1;
        // Portata was read further up, so the summer airflows start equal to the unit's own
        // airflow.
        t.PORTESTESTERNA = u.Portata;
        t.PORTESTRICIR = u.Portata;
        t.CALCOLOPOST2 = 0;
        t.VERIFICAPOST = 0;
        t.VERIFICAFREDDA = 0;
        t.TLINFREDDAVER = 45;
        t.TLINCALDAVER = 45;
    } else {
        t.TEMPESTESTERNA = r.d("TEMPESTESTERNA");
        t.UMESTESTERNA = r.d("UMESTESTERNA");
        t.PORTESTESTERNA = r.d("PORTESTESTERNA");
        t.TEMPESTRICIR = r.d("TEMPESTRICIR");
        t.UMESTRICIR = r.d("UMESTRICIR");
        t.PORTESTRICIR = r.d("PORTESTRICIR");
        t.TEMPINVESTERNA = r.d("TEMPINVESTERNA");
        t.UMINVESTERNA = r.d("UMINVESTERNA");
        t.PORTINVESTERNA = r.d("PORTINVESTERNA");
        t.TEMPINVRICIR = r.d("TEMPINVRICIR");
        t.UMINVRICIR = r.d("UMINVRICIR");
        t.PORTINVRICIR = r.d("PORTINVRICIR");
        t.CALCOLOPOST = r.i("CALCOLOPOST");
        t.CALCOLOREC = r.i("CALCOLOREC");
        t.VERIFICAPOST = r.i("VERIFICAPOST");
        t.CALCOLOPOST2 = r.i("CALCOLOPOST2");
        t.TEMPPOST = r.d("TEMPPOST");
        t.POTPOST = r.d("POTPOST");
        t.TEMPPOST2 = r.d("TEMPPOST2");
        t.POTPOST2 = r.d("POTPOST2");
        t.VERIFICAFREDDA = r.i("VERIFICAFREDDA");
        t.TLINFREDDAVER = r.d("TLINFREDDAVER");
        t.TLINCALDAVER = r.d("TLINCALDAVER");
        t.TEMPUSCITAFREDDAVER = r.d("TEMPUSCITAFREDDAVER");
        t.CALCOLATRATTAMENTI = int(r.d("CALCOLATRATTAMENTI"));
    }
    u.SpessViteriaInt = r.isNull("SpessViteriaInt") ? 1 : r.i16("SpessViteriaInt");
    u.MISUREFISSATE = r.i("MISUREFISSATE");
    u.SERIEMAC = r.i16("SERIEMAC");
    u.FUORITUTTO = r.i("FUORITUTTO");
    u.FIANCO = r.i("FIANCO");
    u.SPESVITERIA = r.i16("SPESVITERIA");
    // NULL and negative versions become 0, as in a new unit.
    u.VERSIONE = (r.isNull("VERSIONE") || r.i("VERSIONE") <= 0) ? 0 : r.i("VERSIONE");
    u.CRITFILTRI = r.isNull("CRITFILTRI") ? qint16(intOption("TIPOSELFILTRO")) : r.i16("CRITFILTRI");
    u.IMBALLAGGIO = (r.isNull("IMBALLAGGIO") || r.i("IMBALLAGGIO") > 1) ? 0 : r.i16("IMBALLAGGIO");

    // The selling margin: only when the installation sets one.
    const double margin = GetOptionValue(QStringLiteral("SET_MARGINE_GUADAGNO"));
    // Without a positive margin in the installation, an absent option included, the stored value
    // is ignored and MOLTSELL is 0.
    if (margin <= 0) {
        u.MOLTSELL = 0;
    } else {
        const bool stored = !r.isNull("MOLTSELL");
        const double value = r.d("MOLTSELL");
        const bool editor = env.allows(9);
        // For users of level 9 a stored 0 counts as not set; for others 0 is kept and only a
        // negative value is replaced. With a margin of 20, a stored 0 loads as 20 for the first
        // and 0 for the others, and a stored 12 loads as 12 for both.
        if (!stored || (editor && value <= 0) || (!editor && value < 0)) {
            u.MOLTSELL = margin;
            const QString profit = GetOptionText(QStringLiteral("CFGBRAND_PROFIT"));
            // The brand's text goes before the installation's margin, as for a new unit: "15"
            // gives 15, while "-5" and non-numeric text give 0.
            if (GetOptionValue(QStringLiteral("CFGBRAND")) == 1 && !profit.isEmpty())
                u.MOLTSELL = std::max(0.0, profit.toDouble());
        } else {
            u.MOLTSELL = value;
        }
    }
    u.ALTITUDINE = r.isNull("ALTITUDINE") ? 0 : r.d("ALTITUDINE");
    u.EUROVENT = r.isNull("EUROVENT") ? 0 : r.i("EUROVENT");
    // Certification switches the mark on over the stored value, but the brand check near the end
    // can still switch it off.
    if (env.certified)
        u.EUROVENT = 1;
    u.ALTBASAMENTO = r.isNull("ALTBASAMENTO") ? 0 : r.d("ALTBASAMENTO");
    u.TIPOEURO = r.isNull("TIPOEURO") ? 0 : r.i("TIPOEURO");
    // Not final yet: the last step of this method sets it to 0 for series 10 to 12.
    if (r.isNull("FILTRIMEDI"))
        u.FILTRIMEDI = GetOptionValue(QStringLiteral("CALCOLOFILTRIMEDI")) != 0 ? 1 : 0;
    else
        u.FILTRIMEDI = r.i("FILTRIMEDI");
    u.MATSERRANDE = (r.isNull("MATSERRANDE") || r.i("MATSERRANDE") < 1) ? intOption("MATSERRANDEDEFAULT")
                                                                         : r.i("MATSERRANDE");
    u.INVERTIMANDATA = !r.isNull("INVERTIMANDATA") && r.i("INVERTIMANDATA") != 0;
    u.DIMNOSTD = r.isNull("DIMNOSTD") ? 0 : r.i("DIMNOSTD");
    // Only a stored 1 counts, and only for dealers and internal users. readExtras tests this field
    // before it rescales prices, so it has to be settled before the extras are read.
    u.ASSEMBLEDUNIT = (!r.isNull("ASSEMBLEDUNIT") && r.i("ASSEMBLEDUNIT") == 1) ? 1 : 0;
    if (!env.dealer && !env.internalUse)
        u.ASSEMBLEDUNIT = 0;
    // Internal costing is an internal user's: off for anyone else.
    u.COSTIINTERNI = env.internalUse && !r.isNull("COSTIINTERNI") && r.i("COSTIINTERNI") != 0 ? 1 : 0;
    // The dealer terms as stored, with a new unit's values for NULL. They last only for users who
    // are not dealers, since a dealer's own terms overwrite them further down.
    u.RICARICOCOMM = r.isNull("RICARICOCOMM") ? 1 : r.d("RICARICOCOMM");
    u.RICARICOSTOCK = r.isNull("RICARICOSTOCK") ? 1 : r.d("RICARICOSTOCK");
    u.MDPDEALER = r.isNull("MDPDEALER") ? 0 : r.d("MDPDEALER");
    u.RICARICOGABBIA = r.isNull("RICARICOGABBIA") ? 0 : r.d("RICARICOGABBIA");
    u.COSTOCOMMESSA = r.isNull("COSTOCOMMESSA") ? 0 : r.d("COSTOCOMMESSA");
    u.UTILE = r.isNull("UTILE") ? 1 : r.d("UTILE");
    // BVANO speaks for all three sizes. When it is NULL they keep what u held, unlike the
    // EXTRAINFOMAC values below, which go to 0.
    if (!r.isNull("BVANO")) {
        u.BVANO = r.d("BVANO");
        u.HVANO = r.d("HVANO");
        u.LVANO = r.d("LVANO");
    }
    u.EXTRAYRIPRESA = r.isNull("EXTRAYRIPRESA") ? 0 : r.d("EXTRAYRIPRESA");
    u.NOMESERIEMAC = r.isNull("NOMESERIEMAC") ? QString() : r.s("NOMESERIEMAC", 255);
    if (!r.isNull("EXTRAINFOMAC1")) {
        u.EXTRAINFOMAC1 = r.d("EXTRAINFOMAC1");
        u.EXTRAINFOMAC2 = r.d("EXTRAINFOMAC2");
        u.EXTRAINFOMAC3 = r.d("EXTRAINFOMAC3");
        u.EXTRAINFOMAC4 = r.d("EXTRAINFOMAC4");
    } else {
        u.EXTRAINFOMAC1 = u.EXTRAINFOMAC2 = u.EXTRAINFOMAC3 = u.EXTRAINFOMAC4 = 0;
    }
    // A missing or non-positive second size repeats the first: with Base 1200 and BASE2 0, BASE2
    // becomes 1200. Base and Altezza must be read before this.
    u.BASE2 = (r.isNull("BASE2") || r.i("BASE2") <= 0) ? u.Base : r.i16("BASE2");
    u.ALTEZZA2 = (r.isNull("ALTEZZA2") || r.i("ALTEZZA2") <= 0) ? u.Altezza : r.i16("ALTEZZA2");
    u.ECODESIGN = (!r.isNull("ECODESIGN") && r.i("ECODESIGN") == 1) ? 1 : 0;
    // NULL or a negative type is derived from ECODESIGN just above: 1 when that is off, 0 when it
    // is on. A stored 0 is kept.
    u.ECO_TIPOUTA = (r.isNull("ECO_TIPOUTA") || r.i("ECO_TIPOUTA") < 0) ? (u.ECODESIGN == 0 ? 1 : 0)
                                                                        : r.i("ECO_TIPOUTA");
    // Unless CHECKOTTIMIZZAHRIPRESA is 1, neither the option nor the stored value is used and u
    // keeps its setting. When it is 1, the option is the default and a stored value overrides it.
    if (GetOptionValue(QStringLiteral("CHECKOTTIMIZZAHRIPRESA")) == 1) {
        u.OTTIMIZZAHRIPRESA = GetOptionValue(QStringLiteral("OTTIMIZZAHRIPRESA")) == 1 ? 1 : 0;
        if (!r.isNull("OTTIMIZZAHRIPRESA"))
            u.OTTIMIZZAHRIPRESA = r.i("OTTIMIZZAHRIPRESA") == 1 ? 1 : 0;
    }
    u.DIAMRUOTA = (r.isNull("DIAMRUOTA") || r.d("DIAMRUOTA") <= 0) ? 0 : r.d("DIAMRUOTA");
    // A stored 0 is a valid length and stays; only NULL and negative values fall back to the
    // option. DIAMRUOTA above has no such fallback and becomes 0.
    u.LENMAXBAS = (r.isNull("LENMAXBAS") || r.d("LENMAXBAS") < 0) ? GetOptionValue(QStringLiteral("LUNGMAXBASAMENTO"))
                                                                  : r.d("LENMAXBAS");
    if (!r.isNull("ACCHRH")) {
        // One digit per pair; the pairs beyond a shorter text keep their values.
        const QString digits = r.v("ACCHRH").toString();
        // The text "120" sets the first three pairs to 1, 2 and 0. A character that is not a digit
        // counts as 0, and characters after the 250th are ignored.
        for (int i = 0; i < 250 && i < digits.size(); ++i) {
            const int value = digits.at(i).isDigit() ? digits.at(i).digitValue() : 0;
            u.m_acchrh[i] = {value, value};
        }
    }
    u.DISTANZASOUND = r.isNull("DISTANZASOUND") ? 1 : r.i("DISTANZASOUND");
    if (!r.isNull("MATPROFILOHB"))
        u.MATPROFILOHB = r.i("MATPROFILOHB");
    // The pressure worked out from the altitude is the fallback, and a positive stored pressure
    // replaces it. ALTITUDINE must already be read: at 1000 m with no stored pressure the unit
    // gets about 89875.
    u.ATMPRESSSTD = pressureAtAltitude(u.ALTITUDINE);
    if (!r.isNull("ATMPRESSSTD") && r.d("ATMPRESSSTD") > 0)
        u.ATMPRESSSTD = r.d("ATMPRESSSTD");
    // Starts from the kind of user; a positive stored type replaces it, and for a dealer the
    // environment's type replaces both. The result decides in readExtras whether prices are
    // rescaled.
    u.TIPODEALER = env.dealer ? 1 : 0;
    if (!r.isNull("TIPODEALER") && r.i("TIPODEALER") > 0)
        u.TIPODEALER = r.i16("TIPODEALER");
    u.KPRICE = (r.isNull("KPRICE") || r.d("KPRICE") <= 0) ? 10 : r.d("KPRICE");
    // A dealer works with the present terms of the environment, not those the row was saved with.
    // All eight are replaced together, so no stored term is mixed with a current one.
    if (env.dealer) {
        u.RICARICOCOMM = env.dealerRicaricoComm;
        u.RICARICOSTOCK = env.dealerRicaricoStock;
        u.RICARICOGABBIA = env.dealerRicaricoGabbia;
        u.COSTOCOMMESSA = env.dealerCostoCommessa;
        u.UTILE = env.dealerUtile;
        u.MDPDEALER = env.dealerMdp;
        u.TIPODEALER = env.dealerTipo;
        u.KPRICE = env.dealerKPrice;
    }
    // Zero and negative units count as not set and give the user's own unit.
    u.UMPORTATA = (r.isNull("UMPORTATA") || r.i("UMPORTATA") <= 0) ? env.airflowUnit : r.i("UMPORTATA");
    // For this column and the next three, NULL leaves the value already in u, which after
    // InitNewUnit is the default of a new unit.
    if (!r.isNull("TIPOBATTERIA"))
        u.TIPOBATTERIA = r.i("TIPOBATTERIA");
    if (!r.isNull("TIPOBATTMACFREDDA"))
        u.TIPOBATTMACFREDDA = r.i("TIPOBATTMACFREDDA");
    if (!r.isNull("TIPOMACTEMPLATE"))
        u.TIPOMACTEMPLATE = r.i("TIPOMACTEMPLATE");
    if (!r.isNull("MODULARE"))
        u.MODULARE = r.i("MODULARE");

    // The sides are in mm and the airflow in m³/h, so the face is divided by 1,000,000 and the
    // result by 3600 to give m/s. With 5000 m³/h through 600 x 900 mm the face is 0.54 m² and the
    // velocity 2.57. The product is formed in double, and a face of 0 gives 0 instead of a
    // division by zero.
    const double returnFace = double(u.Alt1Rip) * double(u.Base1Rip);
    u.m_velRipresa = returnFace > 0 ? RoundToDecimalsOf(u.Portatarip / (returnFace / 1000000.0) / 3600.0, 2) : 0;
    // Has to stay after the certification step: a brand whose text is "0" switches the mark off
    // even for a certified installation.
    if (GetOptionValue(QStringLiteral("CFGBRAND")) == 1 && GetOptionText(QStringLiteral("CFGBRAND_EUROVENT")) == QLatin1String("0"))
        u.EUROVENT = 0;
    // Needs SERIEMAC from the row, so it cannot move up to where FILTRIMEDI is read.
    u.FILTRIMEDI = MeanFilterSetting(u.SERIEMAC, u.FILTRIMEDI);
    return ReadResult::Ok;
}

// The unit row idOfferRighe, of the offer idOffer when it is known (-1
// otherwise). The first unit of an offer read while its database is
// unchanged is read alone (an open reads one unit); a second one reads the
// rows of all the offer's units, which serve the units read after it while
// the database stays unchanged (a print of all the units reads them in turn).
ReadResult readUnitRow(const QSqlDatabase &db, int idOffer, int idOfferRighe, UnitRow &u, const UnitEnvironment &env,
                       bool templateDb, const QString &state)
{
    // The treatment conditions start from the options.
    ResetTreatmentConditions(u.tratt, u.Portata);
    // Values the row does not bring, such as m_umEstEsternaOpzione, stay as set here; fillUnitRow
    // then writes over the rest or builds them anew.
    ApplyTreatmentOptions(u.tratt);

    if (idOffer >= 0) {
        if (offerdb::OfferRowsMemo *memo = offerdb::OfferMemo(db, idOffer, state)) {
            // For units 11, 12 and 13 read in turn, 11 is read alone and noted, 12 triggers the
            // query for the whole offer, and 13 comes from the memo. Reading 11 again before any
            // other unit stays a single read.
            if (!memo->hasUnitRows && memo->firstUnitRead != -1 && memo->firstUnitRead != idOfferRighe) {
                CachedQuery all(db, QStringLiteral("SELECT * FROM Offerte_Righe WHERE IDOffer = ?"), {idOffer});
                if (!all.ok())
                    return ReadResult::Error;
                // The rows are gathered apart and moved into the memo after the loop, so
                // hasUnitRows is not set when the query fails.
                QHash<int, QSqlRecord> rows;
                while (all.next()) {
                    const QSqlRecord rec = all.record();
                    rows.insert(rec.value(QStringLiteral("IDOfferRighe")).toInt(), rec);
                }
                memo->unitRows = std::move(rows);
                memo->hasUnitRows = true;
            }
            // A unit missing from the kept rows falls through to the single query below.
            if (memo->hasUnitRows) {
                // A row of another offer is read on its own below.
                if (const auto kept = memo->unitRows.constFind(idOfferRighe); kept != memo->unitRows.constEnd())
                    return fillUnitRow(Row{*kept}, u, env, templateDb);
            } else {
                // Noted before the read below, so the next different unit starts the reading of
                // the whole offer even if this one fails.
                memo->firstUnitRead = idOfferRighe;
            }
        }
    }

    // Reached when there is no offer id, no memo, a first unit or a unit of another offer. The id
    // alone finds the row; whether it belongs to idOffer is not checked.
    CachedQuery q(db, QStringLiteral("SELECT * FROM Offerte_Righe WHERE IDOfferRighe = ?"), {idOfferRighe});
    if (!q.ok())
        return ReadResult::Error;
    if (!q.next()) {
        AfxMessageBox(UserText(3430115, QStringLiteral("Problemi nel caricamento dell'offerta")), MB_OK);
        return ReadResult::NoRow;
    }
    return fillUnitRow(Row{q}, u, env, templateDb);
}

} // namespace

// Without an offer id the memo is never consulted, so the empty state has no effect and the row
// comes from the database query.
ReadResult ReadUnitRow(const QSqlDatabase &db, int idOfferRighe, UnitRow &u, const UnitEnvironment &env,
                       bool templateDb)
{
    return readUnitRow(db, -1, idOfferRighe, u, env, templateDb, QString());
}

namespace {

// The rows of a list of one unit (columns values each): read alone (single,
// the unit's row bound) unless the unit rows of its offer are kept for the
// database's state (a print of all its units); then the rows of all the
// offer's units are read at once (all: the offer bound; its column after
// the list's columns the unit's row, its rows in the single's order within
// each unit) and kept with them.
bool unitListOf(const QSqlDatabase &db, int idOffer, int idOfferRighe, const QString &state, const QString &single,
                const QString &all, int columns, QList<QVariantList> &rows)
{
    // Emptied first, so after a failure the caller holds no rows left from an earlier list.
    rows.clear();
    offerdb::OfferRowsMemo *memo = idOffer >= 0 ? offerdb::OfferMemo(db, idOffer, state) : nullptr;
    // The unit must itself be among the kept rows. A unit of another offer would be absent from
    // the joint query and would wrongly seem to have an empty list.
    if (memo && memo->hasUnitRows && memo->unitRows.contains(idOfferRighe)) {
        // The SQL text is the key, so lists with different queries stay apart inside one memo. The
        // same text must therefore mean the same columns count.
        auto list = memo->unitLists.find(all);
        if (list == memo->unitLists.end()) {
            CachedQuery q(db, all, {idOffer});
            if (!q.ok())
                return false;
            QHash<int, QList<QVariantList>> byUnit;
            while (q.next()) {
                QVariantList values;
                values.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    values.append(q.value(c));
                // The index columns points just past the list's own values. With 3 columns, 0 to 2
                // are the values and 3 holds the unit's row id.
                byUnit[q.value(columns).toInt()].append(values);
            }
            list = memo->unitLists.insert(all, byUnit);
        }
        // A unit without rows gets an empty list from value(), which is a valid answer and causes
        // no further query.
        rows = list->value(idOfferRighe);
        return true;
    }
    CachedQuery q(db, single, {idOfferRighe});
    if (!q.ok())
        return false;
    while (q.next()) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(q.value(c));
        rows.append(values);
    }
    return true;
}

// The offer's units, for a list read for all of them.
QString ofTheOffer(const char *column)
{
    // The one placeholder takes the offer id. The column name is put into the text itself, so
    // callers pass fixed names.
    return QStringLiteral("%1 IN (SELECT IDOfferRighe FROM Offerte_Righe WHERE IDOffer = ?)").arg(QLatin1String(column));
}

bool readSections(const QSqlDatabase &db, int idOffer, int idOfferRighe, const QString &state,
                  QList<SectionRow> &sections)
{
    // Both queries share these columns, and the loop reads them by position. Adding one means
    // changing the loop and the count of 7 passed to unitListOf.
    const QString columns = QStringLiteral("IDSezOfferta, IDSezione, Posizione, TOPVV, NOTE, IDACCHRH, LENCUSTOM");
    QList<QVariantList> rows;
    if (!unitListOf(db, idOffer, idOfferRighe, state,
                    QStringLiteral("SELECT %1 FROM offerta_sezioni WHERE IDOfferRighe = ? AND COALESCE(Crea, 0) = 0 "
                                   "ORDER BY Posizione ASC, IDSezOfferta")
                        .arg(columns),
                    QStringLiteral("SELECT %1, IDOfferRighe FROM offerta_sezioni WHERE %2 AND COALESCE(Crea, 0) = 0 "
                                   "ORDER BY IDOfferRighe, Posizione ASC, IDSezOfferta")
                        .arg(columns, ofTheOffer("IDOfferRighe")),
                    7, rows))
        return false;
    // Built apart and handed over at the end, so sections is unchanged when either query fails.
    QList<SectionRow> list;
    QHash<int, int> indexOfKey;
    for (const QVariantList &v : std::as_const(rows)) {
        SectionRow s;
        s.IDSezOfferta = v.at(0).toInt();
        s.IDSezione = v.at(1).toInt();
        s.Posizione = v.at(2).toInt();
        s.TOPVV = v.at(3).toInt() != 0;
        s.NOTE = qv::CutText(v.at(4).toString(), 254);
        s.IDACCHRH = v.at(5).toInt();
        // NULL becomes -1, which keeps "no own length" distinct from a stored 0.
        s.LENCUSTOM = v.at(6).isNull() ? -1 : v.at(6).toInt();
        // The size before the append is the index the section is about to get. Indexes stay valid
        // while the list grows.
        indexOfKey.insert(s.IDSezOfferta, int(list.size()));
        list.append(s);
    }
    // Read in one query for the unit, not one per section, and not through unitListOf, so the memo
    // does not serve it.
    CachedQuery a(db, QStringLiteral("SELECT SEZIONE_ACCESSORI.IDAccessorio, SEZIONE_ACCESSORI.IDValAccessorio, "
                                     "SEZIONE_ACCESSORI.IDSezOfferta FROM SEZIONE_ACCESSORI "
                                     "WHERE SEZIONE_ACCESSORI.IDOfferRighe = ?"),
                  {idOfferRighe});
    if (!a.ok())
        return false;
    while (a.next()) {
        // Accessories of sections that were filtered out, such as members of composites, find no
        // entry and are skipped.
        const auto it = indexOfKey.constFind(a.value(2).toInt());
        if (it != indexOfKey.constEnd())
            list[*it].accessori.insert(a.value(0).toInt(), a.value(1).toInt());
    }
    sections = list;
    return true;
}

bool readExtras(const QSqlDatabase &db, int idOffer, int idOfferRighe, const QString &state, StoredUnit &unit,
                const UnitEnvironment &env)
{
    // Cleared before the query, so a failure here leaves the unit without extra prices. The
    // glossary is cleared only once these have been read.
    unit.extraPrezzi.clear();
    QList<QVariantList> rows;
    // IDOFFERTA is matched with the unit's row id here, not with the offer's id, despite its name.
    // The same holds for IDSEZOFFERTA in the glossary query below.
    if (!unitListOf(db, idOffer, idOfferRighe, state,
                    QStringLiteral("SELECT DESCR, PREZZO, QTA FROM EXTRA_PREZZI WHERE IDOFFERTA = ? ORDER BY NRIGA"),
                    QStringLiteral("SELECT DESCR, PREZZO, QTA, IDOFFERTA FROM EXTRA_PREZZI WHERE %1 ORDER BY IDOFFERTA, NRIGA")
                        .arg(ofTheOffer("IDOFFERTA")),
                    3, rows))
        return false;
    // Uses the unit's row, which must be loaded first. Dealers see the stored prices; others get
    // them divided when the row is of dealer type 2 and assembled. The test on KPRICE also keeps
    // the division below from dividing by zero.
    const bool scale = !env.dealer && unit.row.TIPODEALER == 2 && unit.row.KPRICE > 0 && unit.row.ASSEMBLEDUNIT;
    for (const QVariantList &v : std::as_const(rows)) {
        ExtraPriceLine line;
        line.descr = qv::CutText(v.at(0).toString(), 255);
        line.prezzo = Currency::fromDouble(v.at(1).toDouble());
        if (scale) {
            // Prices of an assembled unit are stored with the dealer's factor;
            // scaling truncates to whole cents.
            const double scaled = line.prezzo.toDouble() / unit.row.KPRICE;
            // A price of 100.00 with KPRICE 3 gives 33.333..., cut to 3333 cents. Times 100 that
            // is the raw amount 333300, or 33.33. Negative prices are cut towards zero too.
            line.prezzo = Currency::fromRaw(qint64(std::trunc(scaled * 100.0)) * 100);
        }
        // NULL means a quantity of 1; a stored 0 stays 0.
        line.qta = v.at(2).isNull() ? 1.0 : v.at(2).toDouble();
        unit.extraPrezzi.append(line);
    }
    unit.glossario.clear();
    if (!unitListOf(db, idOffer, idOfferRighe, state,
                    QStringLiteral("SELECT IDSEZOFFERTA,DESCR,PREZZO,GLOSSARIO,SCONTO,NUMERO FROM [OFFERTE GLOSSARIO] "
                                   "WHERE IDSEZOFFERTA = ? ORDER BY NRIGA"),
                    QStringLiteral("SELECT IDSEZOFFERTA,DESCR,PREZZO,GLOSSARIO,SCONTO,NUMERO,IDSEZOFFERTA FROM "
                                   "[OFFERTE GLOSSARIO] WHERE %1 ORDER BY IDSEZOFFERTA, NRIGA")
                        .arg(ofTheOffer("IDSEZOFFERTA")),
                    6, rows))
        return false;
    // The first value is the unit's row id and is not used, so the fields start at 1. The joint
    // query names that column again at the end because unitListOf looks for the key after the 6
    // values.
    for (const QVariantList &v : std::as_const(rows)) {
        GlossaryLine line;
        line.descr = qv::CutText(v.at(1).toString(), 255);
        line.prezzo = v.at(2).toInt();
        line.glossario = v.at(3).toString();
        line.sconto = qint16(v.at(4).toInt());
        line.numero = qint16(v.at(5).toInt());
        unit.glossario.append(line);
    }
    return true;
}

// Reads two tables of the same shape with one helper. Positions come in the order of the row ids,
// not sorted by position.
bool readExtraJunctionsInspections(const QSqlDatabase &db, int idOffer, int idOfferRighe, const QString &state,
                                   QList<int> &junctions, QList<int> &inspections)
{
    bool ok = true;
    const auto readList = [&](const QString &table, QList<int> &list) {
        list.clear();
        QList<QVariantList> rows;
        if (!unitListOf(db, idOffer, idOfferRighe, state,
                        QStringLiteral("SELECT POSIZIONE FROM %1 WHERE IDOFFERRIGHE = ? ORDER BY ID").arg(table),
                        QStringLiteral("SELECT POSIZIONE, IDOFFERRIGHE FROM %1 WHERE %2 ORDER BY IDOFFERRIGHE, ID")
                            .arg(table, ofTheOffer("IDOFFERRIGHE")),
                        1, rows)) {
            // Only noted, so a failure on the first table does not keep the second from being
            // read. The list that failed is left empty.
            ok = false;
            return;
        }
        for (const QVariantList &v : std::as_const(rows))
            list.append(v.at(0).toInt());
    };
    readList(QStringLiteral("EXTRA_GIUNZIONI"), junctions);
    readList(QStringLiteral("EXTRA_ISPEZIONI"), inspections);
    return ok;
}

} // namespace

// Unlike readSections this does not filter on Crea, so members of composites are included and the
// column tells them apart. The id becomes part of the text, so the query has nothing to bind.
QString SectionListQuery(int idOfferRighe)
{
    return QStringLiteral("SELECT IDSezOfferta,IDOfferRighe,IDSezione,Posizione, Crea,TOPVV,NOTE,IDACCHRH,LENCUSTOM "
                          "FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY Posizione ASC ")
        .arg(idOfferRighe);
}

// The unit's own sections; the member rows of composite sections (Crea set)
// belong to their composite, which reads them itself.
bool ReadSections(const QSqlDatabase &db, int idOfferRighe, QList<SectionRow> &sections)
{
    // Goes past the memo and runs the query for this unit alone; sections keeps its content on
    // failure.
    return readSections(db, -1, idOfferRighe, QString(), sections);
}

// unit.row must already hold this unit, since its dealer type, KPRICE and assembled flag decide
// how the prices are scaled.
bool ReadExtras(const QSqlDatabase &db, int idOfferRighe, StoredUnit &unit, const UnitEnvironment &env)
{
    return readExtras(db, -1, idOfferRighe, QString(), unit, env);
}

// Both lists are replaced, and false means at least one of the two tables could not be read.
bool ReadExtraJunctionsInspections(const QSqlDatabase &db, int idOfferRighe, QList<int> &junctions,
                                   QList<int> &inspections)
{
    return readExtraJunctionsInspections(db, -1, idOfferRighe, QString(), junctions, inspections);
}

// Fills the unit step by step: header, unit list, row, extras, sections, then junctions and
// inspections. It stops at the first failure without undoing earlier steps, so after false the
// unit may hold a mixture of old and new data and should not be used as loaded.
bool LoadOffer(const QSqlDatabase &db, int idOffer, int idOfferRighe, StoredUnit &unit, const UnitEnvironment &env)
{
    unit.row.drawing = UnitDrawingSettings();
    unit.m_price = Currency();
    // Nothing is written while the unit is read: the database's state is
    // looked at once.
    const QString state = offerdb::ChangeState(db);
    if (readOfferHeader(db, idOffer, unit, false, state) != ReadResult::Ok)
        return false;
    if (!readUnitList(db, idOffer, unit.righeOfferta, state))
        return false;
    // Set before the check for an empty list: an offer without units returns false, but its header
    // and id are already in place.
    unit.IDOffer = idOffer;
    if (unit.righeOfferta.isEmpty())
        return false;
    // With -1 the unit with the lowest position is opened; if two share it, the one with the lower
    // row id.
    const int id = idOfferRighe == -1 ? unit.righeOfferta.first().IDOFFERRIGHE : idOfferRighe;
    unit.sections.clear();
    // Has to come before readExtras, which needs the row's dealer fields. The shared state lets
    // this read and the later ones use the same memo.
    if (readUnitRow(db, idOffer, id, unit.row, env, unit.m_bTemplate, state) != ReadResult::Ok)
        return false;
    unit.m_bNuovaOfferta = false;
    // A unit of the offer database: saving it again replaces its row (a unit
    // read from the template database stays a new unit of the offer).
    if (!unit.m_bTemplate)
        unit.m_bNuovaUnita = false;
    // A template brings no extra prices or glossary; those already in the unit stay. Its sections,
    // junctions and inspections are read below like any other unit's.
    if (!unit.m_bTemplate && !readExtras(db, idOffer, id, state, unit, env))
        return false;
    if (!readSections(db, idOffer, id, state, unit.sections))
        return false;
    if (!readExtraJunctionsInspections(db, idOffer, id, state, unit.extraGiunzioni, unit.extraIspezioni))
        return false;
    // Set last, so the unit takes the new row id only when all the reads have succeeded.
    unit.IDOfferRighe = id;
    return true;
}

// Halves go away from zero: 2.5 with 0 decimals gives 3 and -2.5 gives -3. The value is binary, so
// 1.005 with 2 decimals gives 1.00, because 1.005 * 100 falls just below 100.5.
double RoundToDecimalsOf(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(value * f) / f;
}

} // namespace qv
