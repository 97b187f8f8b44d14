// Saving and deleting units and offers, and the production data that follows
// a unit row.

#include "offer/OfferDb.h"
#include "core/Language.h"
#include "offer/OfferDbSql.h"

#include "core/Options.h"
#include "platform/MessageBox.h"
#include "core/DbFailure.h"
#include "platform/Paths.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace qv {

using offerdb::Cut;
using offerdb::Exec;
using offerdb::InsertGetId;

namespace {

// Message texts of the save.
constexpr int kTextSaveFailed = 97120;
// Used when a new row yields no key or the unit has no offer; SaveUnit replaces it with the
// save-failed text once a database failure was recorded.
constexpr int kTextNoKey = 30000;

// Gives the day without its time; an invalid date becomes today.
QString dayText(const QDateTime &when)
{
    return (when.isValid() ? when.date() : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

double round(double v, int decimals) { return RoundToDecimalsOf(v, decimals); }

// Runs "INSERT INTO table (names) VALUES (?, ...)" with the values; the new key or -1.
int insertColumns(const QSqlDatabase &db, const QString &table, const QList<std::pair<const char *, QVariant>> &cols)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Names, marks and values grow together, so the n-th mark is bound to the n-th column and
    // callers may list the columns in any order.
    for (const auto &[name, value] : cols) {
        names << QLatin1String(name);
        marks << QStringLiteral("?");
        values << value;
    }
    return InsertGetId(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                       values);
}

// The 135 values of a new unit row, in the order of the table.
QList<std::pair<const char *, QVariant>> unitRowColumns(const StoredUnit &unit)
{
    const UnitRow &u = unit.row;
    const TreatmentConditions &t = u.tratt;
    QString acchrh;
    acchrh.reserve(250);
    // Packs the first number of each pair into one digit, so a pair's index is its place in the
    // text. Numbers outside 0 to 9 become 0 to keep one character per pair: 3, 12, 7 gives "307".
    for (const auto &pair : u.m_acchrh)
        acchrh += QChar(u'0' + ((pair[0] >= 0 && pair[0] <= 9) ? pair[0] : 0));
    // Texts are cut and figures rounded here, on the way to the row; the unit in memory keeps its
    // full values. A VanoTecnico of 1000 or more is stored less 1000, so 1003 and 3 both end up as
    // 3. CRITFILTRI fills two columns, its own and TIPOSELFILTRI.
    return {
        {"IDMacchina", u.IDMacchina}, {"IDOffer", unit.IDOffer}, {"IDValuta", u.IDValuta}, {"cambio", round(u.cambio, 3)},
        {"Portata", u.Portata}, {"NumeroMacchina", u.NumeroMacchina}, {"sigla", Cut(u.sigla, 20)},
        {"Base", u.Base}, {"Altezza", u.Altezza}, {"Alt1", u.Alt1}, {"Base1", u.Base1},
        {"AltezzaMacchina", u.AltezzaMacchina}, {"PosRipresa", u.PosRipresa}, {"IDAhuRip", u.IDAhuRip},
        {"Portatarip", u.Portatarip}, {"NumeroMacchinaRip", u.NumeroMacchinaRip}, {"siglaRip", Cut(u.siglaRip, 20)},
        {"Baserip", u.Baserip}, {"AltezzaRip", u.AltezzaRip}, {"Alt1Rip", u.Alt1Rip}, {"Base1Rip", u.Base1Rip},
        {"Verticale", u.Verticale ? 1 : 0}, {"Zoomfactor", u.drawing.zoomFactor}, {"Rappyx", round(u.drawing.rappYX, 3)},
        {"PrintScaledPrn", u.drawing.printScaled ? 1 : 0}, {"DrawXScaledPrn", u.drawing.drawXScaled ? 1 : 0},
        {"MatInterno", u.MatInterno}, {"MatEsterno", u.MatEsterno}, {"Isolante", u.Isolante},
        {"SpessorePannelli", u.SpessorePannelli}, {"Costruzione", u.Costruzione}, {"Viteria", u.Viteria},
        {"Tamponamenti", u.Tamponamenti}, {"Serie", u.Serie}, {"Moltiplicatore", round(u.Moltiplicatore, 2)},
        {"Velgas", round(u.Velgas, 2)}, {"VanoTecnico", u.VanoTecnico >= 1000 ? u.VanoTecnico - 1000 : u.VanoTecnico},
        {"Sconto", round(u.Sconto, 2)}, {"NMACCHINE", u.NMACCHINE}, {"POSMACCHINA", u.POSMACCHINA},
        {"ESECUZIONE", u.ESECUZIONE}, {"Basamento", u.Basamento}, {"latoispezione", u.latoispezione},
        {"latoattacchi", u.latoattacchi}, {"AUTOGIUNZIONE", u.AUTOGIUNZIONE}, {"matBacinella", u.matBacinella},
        {"NUMEROSERIE", Cut(u.NUMEROSERIE, 80)}, {"STAMPABMP", u.STAMPABMP},
        {"MARCA1", Cut(u.MARCA[0], 254)}, {"MARCA2", Cut(u.MARCA[1], 254)}, {"MARCA3", Cut(u.MARCA[2], 254)},
        {"MARCA4", Cut(u.MARCA[3], 254)}, {"MARCA5", Cut(u.MARCA[4], 254)}, {"MARCA6", Cut(u.MARCA[5], 254)},
        {"MAXVELAIR", round(u.MAXVELAIR, 2)}, {"SpessViteria", u.SpessViteria},
        {"TEMPESTESTERNA", round(t.TEMPESTESTERNA, 2)}, {"UMESTESTERNA", round(t.UMESTESTERNA, 2)},
        {"PORTESTESTERNA", round(t.PORTESTESTERNA, 2)}, {"TEMPESTRICIR", round(t.TEMPESTRICIR, 2)},
        {"UMESTRICIR", round(t.UMESTRICIR, 2)}, {"PORTESTRICIR", round(t.PORTESTRICIR, 2)},
        {"TEMPINVESTERNA", round(t.TEMPINVESTERNA, 2)}, {"UMINVESTERNA", round(t.UMINVESTERNA, 2)},
        {"PORTINVESTERNA", round(t.PORTINVESTERNA, 2)}, {"TEMPINVRICIR", round(t.TEMPINVRICIR, 2)},
        {"UMINVRICIR", round(t.UMINVRICIR, 2)}, {"PORTINVRICIR", round(t.PORTINVRICIR, 2)},
        {"CALCOLOPOST", t.CALCOLOPOST}, {"CALCOLOREC", t.CALCOLOREC}, {"VERIFICAPOST", t.VERIFICAPOST},
        {"CALCOLOPOST2", t.CALCOLOPOST2}, {"TEMPPOST", round(t.TEMPPOST, 2)}, {"POTPOST", round(t.POTPOST, 2)},
        {"TEMPPOST2", round(t.TEMPPOST2, 2)}, {"POTPOST2", round(t.POTPOST2, 2)},
        {"VERIFICAFREDDA", t.VERIFICAFREDDA}, {"TLINFREDDAVER", round(t.TLINFREDDAVER, 2)},
        {"TLINCALDAVER", round(t.TLINCALDAVER, 2)}, {"TEMPUSCITAFREDDAVER", round(t.TEMPUSCITAFREDDAVER, 2)},
        {"CALCOLATRATTAMENTI", t.CALCOLATRATTAMENTI}, {"SpessViteriaInt", u.SpessViteriaInt},
        {"MISUREFISSATE", u.MISUREFISSATE}, {"SERIEMAC", u.SERIEMAC}, {"FUORITUTTO", u.FUORITUTTO},
        {"FIANCO", u.FIANCO}, {"SPESVITERIA", u.SPESVITERIA}, {"VERSIONE", 5}, {"CRITFILTRI", u.CRITFILTRI},
        {"MOLTSELL", round(u.MOLTSELL, 2)}, {"ALTITUDINE", round(u.ALTITUDINE, 2)}, {"EUROVENT", u.EUROVENT},
        {"TIPOSELFILTRI", u.CRITFILTRI}, {"ALTBASAMENTO", round(u.ALTBASAMENTO, 2)}, {"TIPOEURO", u.TIPOEURO},
        {"FILTRIMEDI", u.FILTRIMEDI}, {"MATSERRANDE", u.MATSERRANDE}, {"IMBALLAGGIO", u.IMBALLAGGIO},
        {"INVERTIMANDATA", u.INVERTIMANDATA ? 1 : 0}, {"PREZZOPREC", round(unit.m_price.toDouble(), 3)},
        {"DIMNOSTD", u.DIMNOSTD}, {"ASSEMBLEDUNIT", u.ASSEMBLEDUNIT != 0 ? 1 : 0},
        {"COSTIINTERNI", u.COSTIINTERNI != 0 ? 1 : 0},
        {"RICARICOCOMM", round(u.RICARICOCOMM, 4)}, {"RICARICOSTOCK", round(u.RICARICOSTOCK, 4)},
        {"MDPDEALER", round(u.MDPDEALER, 4)}, {"RICARICOGABBIA", round(u.RICARICOGABBIA, 4)},
        {"COSTOCOMMESSA", round(u.COSTOCOMMESSA, 4)}, {"UTILE", round(u.UTILE, 4)},
        {"BVANO", round(u.BVANO, 2)}, {"HVANO", round(u.HVANO, 2)}, {"LVANO", round(u.LVANO, 2)},
        {"EXTRAYRIPRESA", round(u.EXTRAYRIPRESA, 2)}, {"NOMESERIEMAC", Cut(u.NOMESERIEMAC, 255)},
        {"EXTRAINFOMAC1", round(u.EXTRAINFOMAC1, 2)}, {"EXTRAINFOMAC2", round(u.EXTRAINFOMAC2, 2)},
        {"EXTRAINFOMAC3", round(u.EXTRAINFOMAC3, 2)}, {"EXTRAINFOMAC4", round(u.EXTRAINFOMAC4, 2)},
        {"BASE2", u.BASE2}, {"ALTEZZA2", u.ALTEZZA2}, {"ECODESIGN", u.ECODESIGN != 0 ? 1 : 0},
        {"ECO_TIPOUTA", u.ECO_TIPOUTA}, {"OTTIMIZZAHRIPRESA", u.OTTIMIZZAHRIPRESA != 0 ? 1 : 0},
        {"DIAMRUOTA", round(u.DIAMRUOTA, 0)}, {"LENMAXBAS", round(u.LENMAXBAS, 0)}, {"ACCHRH", acchrh},
        {"DISTANZASOUND", u.DISTANZASOUND}, {"MATPROFILOHB", u.MATPROFILOHB}, {"ATMPRESSSTD", round(u.ATMPRESSSTD, 2)},
        {"TIPODEALER", u.TIPODEALER}, {"KPRICE", round(u.KPRICE, 3)}, {"UMPORTATA", u.UMPORTATA},
        {"TIPOBATTERIA", u.TIPOBATTERIA}, {"TIPOBATTMACFREDDA", u.TIPOBATTMACFREDDA},
        {"TIPOMACTEMPLATE", u.TIPOMACTEMPLATE}, {"MODULARE", u.MODULARE},
    };
}

// A print choice of the header as stored: 1, 0, or NULL when there is none.
QVariant printChoice(int choice)
{
    // The empty case is a null that still has the integer type. For example -1 gives NULL, 0 gives
    // 0 and 2 gives 1.
    return choice < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(choice != 0 ? 1 : 0);
}

// Writes the header columns of the offer unit.IDOffer; false when the row is
// missing or cannot be written.
bool writeHeader(const QSqlDatabase &db, StoredUnit &unit, const UnitEnvironment &env)
{
    OfferHeader &h = unit.header;
    // Changes the header in memory as well as the row; SaveUnit's failure path puts the former
    // value back from its snapshot.
    h.CODAGENZIA = Cut(env.agenzia, 50);
    int changed = 0;
    // The values are bound by position: a column added to the statement needs its value at the
    // same place in the list, and IDOffer must stay last for the WHERE clause. Most texts have
    // their commas turned into blanks, but the note, the fax and COMMESSAS keep theirs.
    const bool ok = Exec(
        db,
        QStringLiteral("UPDATE [OFFERTE] SET ANNO = ?, PROGR = ?, Cliente = ?, Riferimento = ?, Attenzione = ?, "
                       "LOCALITA = ?, InCopia = ?, REVISIONE = ?, Note = ?, Validita = ?, Pagamento = ?, "
                       "Trasporto = ?, Garanzia = ?, Consegna = ?, Imballo = ?, OGGETTO = ?, FAX = ?, "
                       "DataOfferta = ?, AVVIAMENTO = ?, TRASPORTOC = ?, Oper = ?, NCOMMESSA = ?, ScontoCliente = ?, "
                       "EXEVER = ?, PRZVER = ?, MCHVER = ?, CODAGENZIA = ?, CODUTENTE = ?, IDCLLTC = ?, "
                       "COMMESSAS = ?, LOCKED = ?, EXPORT = ?, STATUSIDUNIVOCO = ?, STAMPAPREZZI = ?, STAMPADIAGRAMMA = ? "
                       "WHERE IDOffer = ?"),
        {h.ANNO, h.PROGR, CommaToBlank(Cut(h.Cliente, 255)), CommaToBlank(Cut(h.Riferimento, 255)),
         CommaToBlank(Cut(h.Attenzione, 255)), CommaToBlank(Cut(h.LOCALITA, 255)), CommaToBlank(Cut(h.InCopia, 255)),
         CommaToBlank(Cut(h.REVISIONE, 255)), Cut(h.Note, 255), CommaToBlank(Cut(h.Validita, 80)),
         CommaToBlank(Cut(h.Pagamento, 80)), CommaToBlank(Cut(h.Trasporto, 80)), CommaToBlank(Cut(h.Garanzia, 80)),
         CommaToBlank(Cut(h.Consegna, 80)), CommaToBlank(Cut(h.Imballo, 80)), CommaToBlank(Cut(h.OGGETTO, 80)),
         Cut(h.FAX, 80), dayText(h.DataOfferta), h.AVVIAMENTO.toDouble(), h.TRASPORTOC.toDouble(),
         Cut(env.userName, 50), h.NCOMMESSA, h.ScontoCliente, Cut(env.exever, 50), Cut(env.przver, 50),
         Cut(env.mchver, 50), h.CODAGENZIA, env.idUtente, int(GetOptionValue(QStringLiteral("COMPANY"))),
         Cut(h.COMMESSAS, 50), h.LOCKED, h.EXPORT, h.STATUSIDUNIVOCO, printChoice(h.STAMPAPREZZI),
         printChoice(h.STAMPADIAGRAMMA), unit.IDOffer},
        changed);
    // An UPDATE that matches no row still succeeds, so the row count is what reveals a missing
    // offer.
    return ok && changed == 1;
}

// Inserts the sections in list order, with the list index as Posizione starting at 0. Each section
// row goes first because its new key is needed by the accessory rows and by the caller's hook. It
// relies on SaveUnit's transaction: a failure midway leaves the earlier inserts to be rolled back
// there.
bool writeSections(QSqlDatabase &db, StoredUnit &unit, int idOfferRighe, const SaveOptions &options)
{
    for (int i = 0; i < unit.sections.size(); ++i) {
        SectionRow &s = unit.sections[i];
        const int id = insertColumns(db, QStringLiteral("offerta_sezioni"),
                                     {{"IDOfferRighe", idOfferRighe}, {"IDSezione", s.IDSezione}, {"Posizione", i},
                                      {"Crea", 0}, {"TOPVV", s.TOPVV ? 1 : 0}, {"IDACCHRH", s.IDACCHRH},
                                      {"LENCUSTOM", s.LENCUSTOM}, {"NOTE", Cut(s.NOTE, 254)}});
        if (id == -1)
            return false;
        for (auto it = s.accessori.cbegin(); it != s.accessori.cend(); ++it) {
            if (!Exec(db,
                      QStringLiteral("INSERT INTO sezione_accessori (IDOfferRighe, IDSezOfferta, IDAccessorio, "
                                     "IDValAccessorio) VALUES (?, ?, ?, ?)"),
                      {idOfferRighe, id, it.key(), it.value()}))
                return false;
        }
        // During this call the section in memory still carries its previous IDSezOfferta and
        // Posizione; the new key and place are passed as arguments.
        if (options.saveSection && !options.saveSection(db, s, i, idOfferRighe, id))
            return false;
        s.IDSezOfferta = id;
        s.Posizione = i;
    }
    return true;
}

// Each of the four tables is emptied for this unit key and then filled from memory, so calling it
// again for the same key does not double the lines. The price and glossary lines are numbered from
// 1 in list order.
bool writeExtras(const QSqlDatabase &db, const StoredUnit &unit, int idOfferRighe)
{
    if (!Exec(db, QStringLiteral("DELETE FROM EXTRA_PREZZI WHERE IDOFFERTA = ?"), {idOfferRighe}))
        return false;
    int place = 0;
    for (const ExtraPriceLine &line : unit.extraPrezzi) {
        if (!Exec(db, QStringLiteral("INSERT INTO EXTRA_PREZZI (DESCR, PREZZO, IDOFFERTA, QTA, NRIGA) VALUES (?, ?, ?, ?, ?)"),
                  {Cut(line.descr, 255), line.prezzo.toDouble(), idOfferRighe, line.qta, ++place}))
            return false;
    }
    if (!Exec(db, QStringLiteral("DELETE FROM [OFFERTE GLOSSARIO] WHERE IDSEZOFFERTA = ?"), {idOfferRighe}))
        return false;
    // The glossary has its own numbering, so the count starts over.
    place = 0;
    for (const GlossaryLine &line : unit.glossario) {
        if (!Exec(db,
                  QStringLiteral("INSERT INTO [OFFERTE GLOSSARIO] (IDSEZOFFERTA, DESCR, PREZZO, GLOSSARIO, SCONTO, "
                                 "NUMERO, NRIGA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {idOfferRighe, Cut(line.descr, 255), line.prezzo, line.glossario, line.sconto, line.numero, ++place}))
            return false;
    }
    // Shared by the two position tables, which have the same columns. An empty list just leaves
    // the unit without rows there.
    const auto writePositions = [&](const char *table, const QList<int> &positions) {
        if (!Exec(db, QStringLiteral("DELETE FROM %1 WHERE IDOFFERRIGHE = ?").arg(QLatin1String(table)), {idOfferRighe}))
            return false;
        for (int position : positions) {
            if (!Exec(db,
                      QStringLiteral("INSERT INTO %1 (IDOFFERRIGHE, POSIZIONE) VALUES (?, ?)").arg(QLatin1String(table)),
                      {idOfferRighe, position}))
                return false;
        }
        return true;
    };
    return writePositions("EXTRA_GIUNZIONI", unit.extraGiunzioni) && writePositions("EXTRA_ISPEZIONI", unit.extraIspezioni);
}

// The tables of the sections' own rows. A row is found by its section's
// key alone: the other key columns of these tables do not hold the same key
// in every table (nor in every stored row), so a number in them may be the
// key of another offer's row.
const QStringList &sectionTables()
{
    // These names go into the SQL exactly as written, so one that needs brackets carries them
    // here, unlike the names in ProductionTables.
    static const QStringList tables = {
        QStringLiteral("SEZIONE_BATTELETTRICA"), QStringLiteral("SEZIONE_BATTERIE"),
        QStringLiteral("SEZIONE_BATTERIECOND"),  QStringLiteral("SEZIONE_BATTERIEEVAP"),
        QStringLiteral("SEZIONE_CAMEREMISCELA"), QStringLiteral("SEZIONE_RECUP_ROTATIVO"),
        QStringLiteral("SEZIONE_RECUP_STATICO"), QStringLiteral("SEZIONE_VENTILATORI"),
        QStringLiteral("SEZIONE_MULTIZONA"),     QStringLiteral("SEZIONE_FILTRI"),
        QStringLiteral("SEZIONE_SILENZIATORE"),  QStringLiteral("SEZIONE_UMIDVAPORE"),
        QStringLiteral("SEZIONE_CUSTOM"),        QStringLiteral("[SEZIONE_BRUCIATORI]"),
        QStringLiteral("SEZIONE_BATTERIERECUPERO"),
    };
    return tables;
}

} // namespace

// Replaces one character by one, so a text already cut to its column's length still fits: "a,b"
// becomes "a b".
QString CommaToBlank(const QString &text)
{
    QString out = text;
    out.replace(u',', u' ');
    return out;
}

// Numbers run separately for each year. With 41 as the highest the answer is 42, and gaps below it
// are not filled. A year without offers makes MAX return NULL, which counts as 0 and gives 1; a
// failed query also gives 1.
int NextOfferNumber(const QSqlDatabase &db, int year)
{
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("SELECT MAX(PROGR) FROM OFFERTE WHERE ANNO = ?"), {year}) || !q.next())
        return 1;
    return (q.value(0).isNull() ? 0 : q.value(0).toInt()) + 1;
}

// A query that fails answers false, just like a free number.
bool OfferNumberUsed(const QSqlDatabase &db, int year, int number)
{
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("SELECT PROGR FROM OFFERTE WHERE ANNO = ? AND PROGR = ?"), {year, number}))
        return false;
    return q.next() && !q.value(0).isNull() && q.value(0).toInt() == number;
}

// The names are kept without brackets because copyRowsSql also looks the table up by its plain
// name; the statements built from them add the brackets, which the blanks and hyphens require.
// Copying, rekeying and deleting all walk this list, so a table added here takes part in all three
// and must have an IDOFFERRIGHE column.
const QStringList &ProductionTables()
{
    static const QStringList tables = {
        QStringLiteral("OFFERTE_ESECUTIVO - ZAZ"),       QStringLiteral("OFFERTE_ESECUTIVO"),
        QStringLiteral("SERRANDE ESECUTIVO"),            QStringLiteral("OFFERTE RIGHE - MODULI ESECUTIVO"),
        QStringLiteral("OFFERTE ESECUTIVO - PARETI MODULI"), QStringLiteral("OFFERTE ESECUTIVO - MODULI"),
        QStringLiteral("OFFERTA_LAVORAZIONI_PANNELLI"),  QStringLiteral("OFFERTA_PANNELLI"),
        QStringLiteral("BATTERIE ESECUTIVO"),            QStringLiteral("FILTRI ESECUTIVO"),
        QStringLiteral("VENTILATORI ESECUTIVO"),         QStringLiteral("OFFERTE RIGHE - OPZIONI"),
        // the base-frame parts follow the unit row like the rest of its production data
        QStringLiteral("BASAMENTO ESECUTIVO"),
    };
    return tables;
}

// "INSERT INTO [table] (columns) SELECT ... WHERE IDOFFERRIGHE = ?" copying a
// unit's rows of a production table under a new unit key; the columns are
// read from the table once per database. Empty without the table.
QString copyRowsSql(const QSqlDatabase &db, const QString &table)
{
    static QHash<QString, QString> known;
    // The database name is part of the key because one connection name can be opened on another
    // database, whose table may have other columns.
    const QString key = db.connectionName() + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n') + table;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    // A table that cannot be read is not remembered, so a later call looks again.
    const QSqlRecord rec = db.record(table);
    if (rec.isEmpty())
        return QString();
    QStringList names;
    QStringList selected;
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;   // the table's own counter
        names << QStringLiteral("[%1]").arg(name);
        // The unit key is replaced by a bound value while the other columns are copied from the
        // row itself. With columns ID, IDOFFERRIGHE and X the lists become [IDOFFERRIGHE],[X] and
        // ?,[X].
        selected << (name.compare(QLatin1String("IDOFFERRIGHE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?")
                                                                                            : QStringLiteral("[%1]").arg(name));
    }
    // The first mark takes the new unit key and the second the old one; CopyEsecutivo binds them
    // in that order. All three texts are put in by one arg call, so a percent sign in a column
    // name is not taken for a place marker.
    const QString sql = QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM [%1] WHERE IDOFFERRIGHE = ?")
                            .arg(table, names.join(u','), selected.join(u','));
    known.insert(key, sql);
    return sql;
}

// Duplicates the production rows, leaving the old unit's own rows in place. A table that is
// missing makes the whole copy fail, and tables already copied stay so until the caller rolls
// back.
bool CopyEsecutivo(QSqlDatabase &db, int newId, int oldId)
{
    for (const QString &table : ProductionTables()) {
        const QString sql = copyRowsSql(db, table);
        if (sql.isEmpty() || !Exec(db, sql, {newId, oldId}))
            return false;
    }
    return true;
}

// Moves the production rows instead of copying them, so nothing remains under the old key.
// SaveUnit uses it for a unit saved again, after DeleteUnitRows was told to keep these rows.
bool RekeyEsecutivo(QSqlDatabase &db, int newId, int oldId)
{
    for (const QString &table : ProductionTables()) {
        if (!Exec(db, QStringLiteral("UPDATE [%1] SET IDOFFERRIGHE = ? WHERE IDOFFERRIGHE = ?").arg(table), {newId, oldId}))
            return false;
    }
    return true;
}

// Removes everything stored under one unit key but neither closes the gap in the positions nor
// touches the offer. It opens no transaction, so the caller must hold one for a failure midway to
// be undone.
bool DeleteUnitRows(QSqlDatabase &db, int id, bool keepProduction)
{
    // The sections' own rows first, by their sections' keys, while the
    // section list still names them.
    for (const QString &table : sectionTables()) {
        if (!Exec(db,
                  QStringLiteral("DELETE FROM %1 WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta FROM offerta_sezioni "
                                 "WHERE IDOfferRighe = ?)")
                      .arg(table),
                  {id}))
            return false;
    }
    // Each statement takes the unit key as its single value. In EXTRA_PREZZI and OFFERTE GLOSSARIO
    // that key sits in IDOFFERTA and IDSEZOFFERTA, which is how writeExtras fills them.
    static const char *const statements[] = {
        "DELETE FROM SEZIONE_ACCESSORI WHERE IDOFFERRIGHE = ?",
        "DELETE FROM OFFERTA_SEZIONI WHERE IDOFFERRIGHE = ?",
        "DELETE FROM EXTRA_PREZZI WHERE IDOFFERTA = ?",
        "DELETE FROM [OFFERTE GLOSSARIO] WHERE IDSEZOFFERTA = ?",
        "DELETE FROM EXTRA_GIUNZIONI WHERE IDOFFERRIGHE = ?",
        "DELETE FROM EXTRA_ISPEZIONI WHERE IDOFFERRIGHE = ?",
        "DELETE FROM ROTATIVO_MUNTERS WHERE IDOFFERTERIGHE = ?",
        "DELETE FROM [DISTINTA BASE] WHERE IDOFFERRIGHE = ?",
        "DELETE FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?",
    };
    for (const char *sql : statements) {
        if (!Exec(db, QLatin1String(sql), {id}))
            return false;
    }
    // When kept, the production rows stay under a key whose unit row is gone, until RekeyEsecutivo
    // moves them.
    if (!keepProduction) {
        for (const QString &table : ProductionTables()) {
            if (!Exec(db, QStringLiteral("DELETE FROM [%1] WHERE IDOFFERRIGHE = ?").arg(table), {id}))
                return false;
        }
    }
    return true;
}

// Deletes the unit, closes the gap in the positions and drops the offer when it was the last unit,
// all in one transaction. The unit in memory and the picture file are touched only after the
// commit, so an earlier failure leaves both as they were.
bool DeleteUnit(QSqlDatabase &db, StoredUnit &unit, const QString &templatePictureFolder)
{
    offerdb::Transaction tx(db);
    if (!tx.started()) {
        AfxMessageBox(UserText(3430116, QStringLiteral("Error deleting unit")), MB_OK);
        return false;
    }
    // The stored position and offer of the row count, not the ones in memory.
    int position = unit.row.POSMACCHINA;
    int idOffer = unit.IDOffer;
    {
        QSqlQuery q(db);
        if (!Exec(q, QStringLiteral("SELECT POSMACCHINA, IDOffer FROM OFFERTE_RIGHE WHERE IDOfferRighe = ?"),
                  {unit.IDOfferRighe}))
            return false;
        // With no stored row, the position and offer from memory stay in use.
        if (q.next()) {
            position = q.value(0).toInt();
            idOffer = q.value(1).toInt();
        }
    }
    if (!DeleteUnitRows(db, unit.IDOfferRighe, false))
        return false;
    // Units behind the deleted one move up by one: deleting position 2 of 1, 2, 3, 4 turns 3 and 4
    // into 2 and 3. This needs the position read before the row was deleted.
    if (!Exec(db, QStringLiteral("UPDATE OFFERTE_RIGHE SET POSMACCHINA = POSMACCHINA-1 WHERE POSMACCHINA > ? AND IDOFFER = ?"),
              {position, idOffer}))
        return false;
    // Counted after the deletion and inside the same transaction, so zero means that the unit just
    // removed was the last one.
    QSqlQuery left(db);
    if (!Exec(left, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = ?"), {idOffer}) || !left.next())
        return false;
    const bool lastUnit = left.value(0).toInt() == 0;
    if (lastUnit && !Exec(db, QStringLiteral("DELETE FROM OFFERTE WHERE IDOFFER = ?"), {idOffer}))
        return false;
    if (!tx.commit()) {
        offerdb::ShowDbError(db.lastError());
        return false;
    }
    // A removed file cannot be rolled back, so it goes only once the rows are gone for good.
    if (!templatePictureFolder.isEmpty()) {
        const QString picture = fileInFolder(templatePictureFolder, QStringLiteral("Template%1.emf").arg(unit.IDOfferRighe));
        if (!picture.isEmpty())
            QFile::remove(picture);
    }
    // An offer key of -1 means that the unit no longer belongs to a stored offer; SaveUnit refuses
    // such a unit unless it is marked as a new offer.
    unit.IDOffer = lastUnit ? -1 : idOffer;
    if (unit.IDOffer == -1)
        unit.righeOfferta.clear();
    else
        ReadUnitList(db, unit.IDOffer, unit.righeOfferta);
    return true;
}

// Stores the unit by writing a fresh row under a new key, not by updating the old one. In order:
// settle the offer number, open the transaction, write the offer, delete the old unit rows, insert
// the new ones, move or copy the production data, copy the bitmap, commit. The unit in memory is
// changed along the way and is set back as a whole on failure.
bool SaveUnit(QSqlDatabase &db, StoredUnit &unit, const UnitEnvironment &env, const SaveOptions &options)
{
    // Taken before the first change, since the number, the keys and the section places are all
    // written into the unit before the commit.
    const StoredUnit before = unit;
    const bool newOffer = unit.m_bNuovaOfferta;
    const int year = options.year > 0 ? options.year : QDate::currentDate().year();
    int proposed = -1;

    if (newOffer) {
        unit.header.ANNO = qint16(year);
        // A number chosen beforehand is kept: proposed stays -1, which also turns off the later
        // check for a number taken meanwhile.
        if (!unit.m_bNumeroScelto) {
            unit.header.STATUSIDUNIVOCO = 2;
            proposed = NextOfferNumber(db, year);
            int number = proposed;
            // The choice is made before the transaction opens, so no transaction of this save
            // waits on it. Giving no number is a cancel: the unit is set back and no message
            // appears.
            if (options.chooseNumber) {
                const std::optional<int> chosen = options.chooseNumber(proposed);
                if (!chosen) {
                    unit = before;
                    return false;
                }
                number = *chosen;
            }
            unit.header.PROGR = qint16(number);
        }
    }

    // A failing step reports to the log only: the save shows one box saying
    // that nothing was saved and what the failure means.
    DbFailureScope failure;
    offerdb::Transaction tx(db);
    // Declared before the failure handler, which captures it by reference and so sees the path
    // once a copy exists.
    QString copiedBitmap;
    // The one way out for failures from here on. The rollback comes first, so the message box does
    // not hold the transaction open, and the false it returns becomes the save's own answer.
    const auto fail = [&](int textId) {
        tx.rollback();
        if (!copiedBitmap.isEmpty())
            QFile::remove(copiedBitmap);
        unit = before;
        // A key that could not be read after a refused insert is a failed save.
        if (failure.failed())
            textId = kTextSaveFailed;
        AfxMessageBox(failure.message(env.textOf(textId) + QLatin1Char('\n') + NothingSavedText()),
                      MB_OK | MB_ICONERROR);
        return false;
    };
    if (!tx.started()) {
        // The error of the refused start is reported by hand so that it is on record before the
        // handler builds its message.
        if (const QSqlError refused = lastBeginError(); refused.isValid())
            ReportDbFailure(QStringLiteral("BEGIN"), refused);
        return fail(kTextSaveFailed);
    }

    if (newOffer) {
        // Someone may have taken the proposed number since: the database gives the next free one.
        if (proposed != -1 && unit.header.PROGR == proposed && OfferNumberUsed(db, year, proposed))
            unit.header.PROGR = qint16(NextOfferNumber(db, year));
        // Built only after the number is final, as year and number: 2024 and 17 give "2024-17".
        unit.m_numeroOfferta = QStringLiteral("%1-%2").arg(unit.header.ANNO).arg(unit.header.PROGR);
        unit.header.DataOfferta = QDateTime(unit.header.DataOfferta.isValid() ? unit.header.DataOfferta.date()
                                                                              : QDate::currentDate(),
                                            QTime(0, 0));
        // Inserts only a few columns to obtain the key; writeHeader below fills in the others for
        // new and existing offers alike.
        unit.IDOffer = insertColumns(db, QStringLiteral("offerte"),
                                     {{"DataOfferta", dayText(unit.header.DataOfferta)},
                                      {"IDCliente", unit.header.IDCliente},
                                      {"Progr", unit.header.PROGR},
                                      {"IDCLLTC", int(GetOptionValue(QStringLiteral("COMPANY")))},
                                      {"STATUSIDUNIVOCO", unit.header.STATUSIDUNIVOCO}});
        if (unit.IDOffer == -1)
            return fail(kTextNoKey);
        if (options.progress)
            options.progress(QString());
    }
    if (unit.IDOffer == -1)
        return fail(kTextNoKey);
    if (!writeHeader(db, unit, env))
        return fail(kTextSaveFailed);

    // Read before any unit row is deleted or inserted, so the list still includes the row being
    // replaced, and its size is the number of units stored so far.
    QList<UnitListEntry> units;
    if (!ReadUnitList(db, unit.IDOffer, units))
        return fail(kTextSaveFailed);
    // The key of the row being replaced, or of the unit this one was made from; -1 when there is
    // none. The unit keeps it until after the commit.
    const int oldKey = unit.IDOfferRighe;
    // Recovers a missing position: a sole unit gets 1, and the first unit of the list gets its
    // stored position back. In the other cases the value stays as it is.
    if (unit.row.POSMACCHINA < 1) {
        if (units.size() == 1)
            unit.row.POSMACCHINA = 1;
        else if (!units.isEmpty() && units.first().IDOFFERRIGHE == oldKey)
            unit.row.POSMACCHINA = units.first().POSMACCHINA;
    }
    // A new unit goes to the end, so with three stored units it gets 4, whatever position it had
    // before. The rows under its old key, if any, belong to another unit and are left alone; only
    // a unit saved again has its old rows deleted.
    if (unit.m_bNuovaUnita) {
        unit.row.POSMACCHINA = newOffer ? 1 : int(units.size()) + 1;
    } else if (oldKey != -1) {
        if (!DeleteUnitRows(db, oldKey, true))
            return fail(kTextSaveFailed);
    }

    // This key is the parent of everything written below, so the row must be inserted before the
    // sections, the extras and the production data.
    const int newKey = insertColumns(db, QStringLiteral("OFFERTE_RIGHE"), unitRowColumns(unit));
    if (newKey == -1)
        return fail(kTextNoKey);

    // The row's texts: the offer's conditions, the unit's reference and the notes.
    if (!Exec(db,
              QStringLiteral("UPDATE [OFFERTE_RIGHE] SET VALIDITA = ?, RIFERIMENTO = ?, CONSEGNA = ?, PAGAMENTO = ?, "
                             "GARANZIA = ?, TRASPORTO = ?, NOTE = ? WHERE IDOFFERRIGHE = ?"),
              {Cut(unit.header.Validita, 80), Cut(unit.row.RIFERIMENTO, 80), Cut(unit.header.Consegna, 80),
               Cut(unit.header.Pagamento, 80), Cut(unit.header.Garanzia, 80), Cut(unit.header.Trasporto, 80),
               unit.header.Note, newKey}))
        return fail(kTextSaveFailed);

    if (!writeSections(db, unit, newKey, options))
        return fail(kTextSaveFailed);
    if (!writeExtras(db, unit, newKey))
        return fail(kTextSaveFailed);
    // A new unit with an old key leaves the source its production data and gets a copy. A unit
    // saved again takes its rows along, since its old row has already been deleted.
    if (oldKey != -1 && oldKey != newKey) {
        const bool moved = unit.m_bNuovaUnita ? CopyEsecutivo(db, newKey, oldKey) : RekeyEsecutivo(db, newKey, oldKey);
        if (!moved)
            return fail(kTextSaveFailed);
    }
    // Runs after the move, so the production rows are already found under the new key.
    if (options.saveExecutive && !options.saveExecutive(db, newKey))
        return fail(kTextSaveFailed);

    // The unit drawing's bitmap follows the row: copied now, the old one removed after the commit.
    QString oldBitmap;
    // The file name contains the unit key, which changes with each save, so the drawing has to be
    // carried over to the new name.
    if (unit.row.STAMPABMP && oldKey != -1 && !options.bitmapFolder.isEmpty()) {
        oldBitmap = fileInFolder(options.bitmapFolder, QStringLiteral("disegno%1.bmp").arg(oldKey));
        const QString newBitmap = fileInFolder(options.bitmapFolder, QStringLiteral("disegno%1.bmp").arg(newKey));
        if (!oldBitmap.isEmpty() && QFile::exists(oldBitmap) && !newBitmap.isEmpty()) {
            // QFile::copy does not overwrite, so a leftover file with the new name would make the
            // copy fail.
            QFile::remove(newBitmap);
            if (!QFile::copy(oldBitmap, newBitmap))
                return fail(kTextSaveFailed);
            // Set only once the copy exists, so that a failing commit removes this file and
            // nothing else.
            copiedBitmap = newBitmap;
        } else {
            // With nothing copied, the path is emptied so that the step after the commit does not
            // delete a drawing that has no successor.
            oldBitmap.clear();
        }
    }

    if (!tx.commit())
        return fail(kTextSaveFailed);
    // For a new unit the old drawing belongs to the unit it was made from and must stay.
    if (!oldBitmap.isEmpty() && !unit.m_bNuovaUnita && !newOffer)
        QFile::remove(oldBitmap);

    // From here on memory follows the database: the new key becomes the old key of the next save.
    unit.IDOfferRighe = newKey;
    unit.m_bNuovaOfferta = false;
    // The unit is stored now: its next save replaces this row.
    unit.m_bNuovaUnita = false;
    // The rows are already committed, so a failure to refresh the list does not turn the save into
    // a failed one.
    ReadUnitList(db, unit.IDOffer, unit.righeOfferta);
    return true;
}

// Updates the header of an offer that already exists, without a transaction or message of its own;
// the caller acts on a false answer.
bool WriteOfferHeader(const QSqlDatabase &db, StoredUnit &unit, const UnitEnvironment &env)
{
    return writeHeader(db, unit, env);
}

} // namespace qv
