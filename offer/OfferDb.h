#pragma once
// The offer database as the unit sees it: the offer header, the unit rows of
// an offer, one unit row with every stored value, the section list with the
// sections' accessory choices, the extras of a unit and the production data
// that follows a unit row. Reading applies the program's rules for missing
// (NULL) and out-of-range values; saving and deleting run in one transaction
// each, with every value passed as a bound parameter.
//
// The same functions work on the offer, template and test offer databases
// (they have the same tables); the caller passes the connection.

#include "platform/Currency.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace qv {

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// The offer header (table OFFERTE).
struct OfferHeader {
    QDateTime DataOfferta;
    int IDCliente = 0;
    QString Cliente, Riferimento, Attenzione, Oper, InCopia;
    qint16 ANNO = -1;
    qint16 PROGR = -1;
    QString LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo;
    Currency AVVIAMENTO, TRASPORTOC;
    QString FAX, OGGETTO;
    int NCOMMESSA = 0;
    QString REVISIONE;
    double ScontoCliente = 0;
    QString EXEVER, PRZVER, MCHVER;
    QString CODAGENZIA;
    int CODUTENTE = -1;
    int IDCLLTC = 0;
    QString COMMESSAS;
    int EXPORT = -1;
    int LOCKED = -1;
    int STATUSIDUNIVOCO = 0;
    // The print choices of the offer: 1 or 0; -1 when the offer holds none.
    int STAMPAPREZZI = -1;
    int STAMPADIAGRAMMA = -1;

    bool operator==(const OfferHeader &) const = default;
};

// The outdoor and recirculation conditions of the unit's air treatment.
struct TreatmentConditions {
    double TEMPESTESTERNA = 0, UMESTESTERNA = 0, PORTESTESTERNA = 0;
    double TEMPESTRICIR = 0, UMESTRICIR = 0, PORTESTRICIR = 0;
    double TEMPINVESTERNA = 0, UMINVESTERNA = 0, PORTINVESTERNA = 0;
    double TEMPINVRICIR = 0, UMINVRICIR = 0, PORTINVRICIR = 0;
    int CALCOLOPOST = 0, CALCOLOREC = 0, VERIFICAPOST = 0, CALCOLOPOST2 = 0;
    double TEMPPOST = 0, POTPOST = 0, TEMPPOST2 = 0, POTPOST2 = 0;
    int VERIFICAFREDDA = 0;
    double TLINFREDDAVER = 0, TLINCALDAVER = 0, TEMPUSCITAFREDDAVER = 0;
    int CALCOLATRATTAMENTI = 0;
    double m_umEstEsternaOpzione = 0;

    bool operator==(const TreatmentConditions &) const = default;
};

// The settings of the unit drawing kept with the unit row.
struct UnitDrawingSettings {
    int zoomFactor = 100;
    double rappYX = 1.0;
    bool printScaled = true;
    bool drawXScaled = false;

    bool operator==(const UnitDrawingSettings &) const = default;
};

// Every value of a unit row (table OFFERTE_RIGHE) the unit keeps, under the
// unit's member names. The texts VALIDITA, CONSEGNA, PAGAMENTO, GARANZIA and
// TRASPORTO of the row repeat the header's and are not part of it.
struct UnitRow {
    int IDMacchina = -1;
    QString RIFERIMENTO;      // the unit's own reference
    int IDValuta = 11;
    double cambio = 1.0;
    int Portata = 0;
    int NumeroMacchina = 0;
    QString sigla;
    qint16 Base = 0, Altezza = 0, Alt1 = 0, Base1 = 0;
    int AltezzaMacchina = 0;
    int PosRipresa = -1;
    int IDAhuRip = -1;
    int Portatarip = 0;
    int NumeroMacchinaRip = -12;
    QString siglaRip;
    qint16 Baserip = 0, AltezzaRip = 0, Alt1Rip = 0, Base1Rip = 0;
    bool Verticale = false;
    UnitDrawingSettings drawing;
    qint16 MatInterno = 1, MatEsterno = 1, Isolante = 0, SpessorePannelli = 36, Costruzione = 0;
    qint16 Viteria = 1, Tamponamenti = 1, Serie = 30;
    double Moltiplicatore = 1.0;
    double Velgas = 2.5;
    qint16 VanoTecnico = 0;
    double Sconto = 0;
    qint16 NMACCHINE = 1;
    int POSMACCHINA = 1;
    qint16 ESECUZIONE = 0;
    int Basamento = 0;
    int latoispezione = 1, latoattacchi = 1;
    int AUTOGIUNZIONE = 0;
    qint16 matBacinella = 0;
    QString NUMEROSERIE;
    int STAMPABMP = 0;
    std::array<QString, 6> MARCA;
    double MAXVELAIR = 2.0;
    int SpessViteria = 1;
    TreatmentConditions tratt;
    int SpessViteriaInt = 1;
    int MISUREFISSATE = 0;
    qint16 SERIEMAC = 9;
    int FUORITUTTO = 0, FIANCO = 0;
    qint16 SPESVITERIA = 1;
    int VERSIONE = 0;
    qint16 CRITFILTRI = 0;
    int IMBALLAGGIO = 0;
    double MOLTSELL = 0;
    double ALTITUDINE = 0;
    int EUROVENT = 0;
    double ALTBASAMENTO = 0;
    int TIPOEURO = 0, FILTRIMEDI = 0, MATSERRANDE = 0;
    bool INVERTIMANDATA = false;
    int DIMNOSTD = 0, ASSEMBLEDUNIT = 0, COSTIINTERNI = 0;
    double RICARICOCOMM = 1, RICARICOSTOCK = 1, MDPDEALER = 0, RICARICOGABBIA = 0, COSTOCOMMESSA = 0, UTILE = 1;
    double BVANO = 0, HVANO = 0, LVANO = 0, EXTRAYRIPRESA = 0;
    QString NOMESERIEMAC;
    double EXTRAINFOMAC1 = 0, EXTRAINFOMAC2 = 0, EXTRAINFOMAC3 = 0, EXTRAINFOMAC4 = 0;
    qint16 BASE2 = 0, ALTEZZA2 = 0;
    int ECODESIGN = 0, ECO_TIPOUTA = 1, OTTIMIZZAHRIPRESA = 0;
    double DIAMRUOTA = 0, LENMAXBAS = 0;
    std::array<std::array<int, 2>, 250> m_acchrh{};   // ACCHRH: one digit per pair
    int DISTANZASOUND = 1, MATPROFILOHB = 1;
    double ATMPRESSSTD = 101325;
    qint16 TIPODEALER = 0;
    double KPRICE = 10;
    int UMPORTATA = 8;
    int TIPOBATTERIA = 20, TIPOBATTMACFREDDA = 50, TIPOMACTEMPLATE = 0, MODULARE = 0;
    // derived when the row is read
    double m_velRipresa = 0;

    bool operator==(const UnitRow &) const = default;
};

// One entry of the offer's unit list.
struct UnitListEntry {
    int IDOFFERRIGHE = -1;
    QString RIFERIMENTO;
    int POSMACCHINA = 0;
    QString sigla;
    bool selected = false;

    bool operator==(const UnitListEntry &) const = default;
};

struct ExtraPriceLine {
    QString descr;
    Currency prezzo;
    double qta = 1.0;

    bool operator==(const ExtraPriceLine &) const = default;
};

struct GlossaryLine {
    QString descr;
    int prezzo = 0;
    QString glossario;
    qint16 sconto = 0;
    qint16 numero = 0;

    bool operator==(const GlossaryLine &) const = default;
};

// One section of the unit as the section list stores it; the accessory choices
// are those that differ from the default (accessory id -> value id).
struct SectionRow {
    int IDSezOfferta = -1;
    int IDSezione = 0;        // type code
    int Posizione = 0;        // 0-based
    bool TOPVV = false;
    int IDACCHRH = 0;
    int LENCUSTOM = -1;       // the section's own length in mm; -1: the standard length of the size
    QString NOTE;
    QMap<int, int> accessori;

    bool operator==(const SectionRow &) const = default;
};

// A unit with its offer as stored in the database.
struct StoredUnit {
    int IDOffer = -1;
    int IDOfferRighe = -1;
    OfferHeader header;
    QString m_numeroOfferta;
    UnitRow row;
    QList<SectionRow> sections;
    // Section rows of kinds the program cannot build: kept as they were read
    // (Posizione: their place in the stored list) and written back on save.
    QList<SectionRow> unbuilt;
    QList<ExtraPriceLine> extraPrezzi;
    QList<GlossaryLine> glossario;
    QList<int> extraGiunzioni;   // 1-based section positions
    QList<int> extraIspezioni;
    QList<UnitListEntry> righeOfferta;
    Currency m_price;
    bool m_bNuovaOfferta = true;
    bool m_bNuovaUnita = true;
    bool m_bNumeroScelto = false;
    bool m_bTemplate = false;
    bool m_bSilenzioso = false;
};

// What the application and the user's settings contribute to reading,
// defaulting and saving a unit.
struct UnitEnvironment {
    bool dealer = false;         // the application's dealer flag
    bool certified = false;      // the application's certification flag
    int airflowUnit = 8;         // the application's unit of measure of airflows
    // the dealer's price coefficients
    double dealerRicaricoComm = 1, dealerRicaricoStock = 1, dealerRicaricoGabbia = 0, dealerCostoCommessa = 0;
    double dealerUtile = 1, dealerMdp = 0, dealerKPrice = 10;
    qint16 dealerTipo = 1;
    // the user's level allows option n
    std::function<bool(int option)> optionAllowed;
    bool internalUse = false;    // the internal-use setting is on
    // values written into every header
    QString userName, agenzia = QStringLiteral("0000");
    int idUtente = -1;
    QString exever, przver, mchver;
    // profile values of a new unit
    int profileIdValuta = -1;    // -1: the price-list currency
    int profileEcodesign = 0;
    // the exchange rate of a currency; not set: the rate is 1
    std::function<double(int idValuta)> exchangeRate;
    // translated texts by id; not set: the interface language's
    std::function<QString(int id)> text;

    bool allows(int option) const { return optionAllowed && optionAllowed(option); }
    // A text by id; "[id]" when the languages have none (for messages).
    QString textOf(int id) const;
    // The same, empty when the languages have none: what is stored never holds a placeholder.
    QString storedTextOf(int id) const;
    // The environment the settings give (Options/UserName, AGENZIA, IDUTENTE,
    // IDVALUTA, ECODESIGN, SYSTABLE, the internal-use key, the version texts).
    static UnitEnvironment fromSettings();
};

// A text of the interface language; the id in brackets while no language is open.
QString OfferText(int id);

// Result of reading one row.
enum class ReadResult { Ok, NoRow, Error };

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

// The header of offer idOffer into unit.header (all columns for the offer
// database; for the template database only with copyTemplateFields the date,
// customer, reference, year and version texts). COMMESSAS and STATUSIDUNIVOCO
// are always read. Sets m_numeroOfferta for the offer database.
ReadResult ReadOfferHeader(const QSqlDatabase &db, int idOffer, StoredUnit &unit, bool copyTemplateFields = false);
// The unit list of an offer ordered by position; the list is replaced only
// when the statement ran.
bool ReadUnitList(const QSqlDatabase &db, int idOffer, QList<UnitListEntry> &list);
// One unit row with the reading rules (NULL values, ranges, options, dealer).
ReadResult ReadUnitRow(const QSqlDatabase &db, int idOfferRighe, UnitRow &row, const UnitEnvironment &env,
                       bool templateDb);
// The section list of a unit row in position order, with the accessory choices.
bool ReadSections(const QSqlDatabase &db, int idOfferRighe, QList<SectionRow> &sections);
// Extra prices and glossary lines of a unit row.
bool ReadExtras(const QSqlDatabase &db, int idOfferRighe, StoredUnit &unit, const UnitEnvironment &env);
// Extra junction and inspection positions (1-based) of a unit row.
bool ReadExtraJunctionsInspections(const QSqlDatabase &db, int idOfferRighe, QList<int> &junctions,
                                   QList<int> &inspections);

// The whole load of an offer: header, unit list, the unit row idOfferRighe (-1:
// the first of the list), its extras and its sections. False with the reasons
// shown to the user (unless m_bSilenzioso for the header).
bool LoadOffer(const QSqlDatabase &db, int idOffer, int idOfferRighe, StoredUnit &unit, const UnitEnvironment &env);

// The section-list statement of a unit row, as the unit's loader runs it.
QString SectionListQuery(int idOfferRighe);

// ---------------------------------------------------------------------------
// Series rules
// ---------------------------------------------------------------------------

// Whether the filters of a unit of the series may be computed at their mean
// pressure drop (between clean and final): not for the compact special series
// 10 to 12, whose filters always take the clean and final drops.
bool SeriesAllowsMeanFilterDrops(int serie);
// The mean-filter setting (FILTRIMEDI) a unit of the series keeps: `wanted`,
// or 0 where the series does not allow it. The one rule for a unit that is
// read, made by the wizard, copied from a template or started new.
int MeanFilterSetting(int serie, int wanted);

// ---------------------------------------------------------------------------
// New unit
// ---------------------------------------------------------------------------

// Puts the unit into the state of a new, empty unit; with resetHeader also a
// new offer. Options are read at this moment.
void InitNewUnit(StoredUnit &unit, bool resetHeader, const UnitEnvironment &env);
// The treatment conditions of the options (the reset of a new unit and of a
// row stored without them).
void ApplyTreatmentOptions(TreatmentConditions &t);

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

// Text as stored in the header's comma-free columns.
QString CommaToBlank(const QString &text);

struct SaveOptions {
    // Asks the user for the number of a new offer, proposing one; no value: cancelled.
    std::function<std::optional<int>(int proposed)> chooseNumber;
    // Writes a section's own tables under its new keys, inside the save's
    // transaction; false fails the whole save.
    std::function<bool(QSqlDatabase &db, const SectionRow &section, int index, int idOfferRighe, int idSezOfferta)>
        saveSection;
    // Writes the unit's executive panels, machinings and base-frame parts under
    // the new row, inside the save's transaction, after the production data
    // followed the row; false fails the whole save.
    std::function<bool(QSqlDatabase &db, int idOfferRighe)> saveExecutive;
    // The folder of the unit drawing bitmaps "disegno<row>.bmp"; empty: none.
    QString bitmapFolder;
    // The year of a new offer; 0: the current year.
    int year = 0;
    // Advances the progress bar one step, showing the text (a section's name;
    // empty for the offer header).
    std::function<void(const QString &text)> progress;
};

// Stores the unit (and its offer header) in one transaction: a new offer gets
// its number and key, the unit row is written afresh (replacing the stored
// row unless the unit is a further unit), with its texts, sections, accessory
// choices, extras and production data. A failure shows a message, rolls the
// database back and leaves the unit's keys as they were.
bool SaveUnit(QSqlDatabase &db, StoredUnit &unit, const UnitEnvironment &env, const SaveOptions &options);
// Writes the offer header columns of unit.header into the stored row of
// unit.IDOffer; false when the row is missing or cannot be written.
bool WriteOfferHeader(const QSqlDatabase &db, StoredUnit &unit, const UnitEnvironment &env);

// The proposed number of a new offer of a year: the highest stored + 1.
int NextOfferNumber(const QSqlDatabase &db, int year);
// True when an offer of the year already has the number.
bool OfferNumberUsed(const QSqlDatabase &db, int year, int number);

// ---------------------------------------------------------------------------
// Deleting
// ---------------------------------------------------------------------------

// Deletes every row of unit row id in every table keyed by it (the row, its
// sections and their tables, accessory choices, extras, production data),
// inside the caller's transaction. keepProduction keeps the production tables
// (a save moves them to the new row afterwards).
bool DeleteUnitRows(QSqlDatabase &db, int idOfferRighe, bool keepProduction = false);
// Deletes the unit of unit.IDOfferRighe in one transaction, closes the gap in
// the offer's unit order and removes the offer header with its last unit
// (unit.IDOffer becomes -1). templatePictureFolder: where "Template<row>.emf"
// is removed after the commit (empty: nowhere).
bool DeleteUnit(QSqlDatabase &db, StoredUnit &unit, const QString &templatePictureFolder = {});

// ---------------------------------------------------------------------------
// Production data
// ---------------------------------------------------------------------------

// The production tables that follow a unit row, in the order they are copied.
const QStringList &ProductionTables();
// Duplicates the production rows of oldId under newId; false at the first failure.
bool CopyEsecutivo(QSqlDatabase &db, int newId, int oldId);
// Moves the production rows of oldId to newId; false at the first failure.
bool RekeyEsecutivo(QSqlDatabase &db, int newId, int oldId);

// ---------------------------------------------------------------------------
// Units of measure (common database, table UNITA DI MISURA - DETAIL)
// ---------------------------------------------------------------------------

// The label, equivalent (base unit per unit) and decimals of unit id; -1: empty
// label, outputs unchanged; a failing query: "m3/h" with 1/3600.
QString GetUnitInfo(const QSqlDatabase &common, int id, double *equivalent, int *decimals);
// value converted from unit fromId to toId (-1: unit 8), rounded to the target's
// decimals; returns the target's label.
QString ConvertUnits(const QSqlDatabase &common, int fromId, int toId, double value, double *result, int *decimals);
// The same for several values with the two units read once: results[i] and
// decimals[i] as the call above gives them for values[i]; returns the label
// it gives for the first value.
QString ConvertUnits(const QSqlDatabase &common, int fromId, int toId, const QList<double> &values,
                     QList<double> &results, QList<int> &decimals);

// Rounds half away from zero to the given number of decimals.
double RoundToDecimalsOf(double value, int decimals);

} // namespace qv
