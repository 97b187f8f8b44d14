// The master-data rows the casing and the price read by key (panel-sheet
// thicknesses, profiles, insulation, base frames, unit applications, panel
// materials, kinds of execution), the drip trays of the unit, and the small
// unit operations beside them: coil predicates, treatments, the largest coil
// opening, the 3D profile data of a module, texts and fixed answers.

#include "offer/Offer.h"
#include "calc/Prezzi.h"
#include "core/PrintGrid.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "offer/CasingPrice.h"
#include "offer/FanMakerRole.h"
#include "offer/MasterRows.h"
#include "offer/OfferDb.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QStringBuilder>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace {

// Null gives 0, a code none of the tests below looks for, so a missing neighbour or an empty slot
// simply fails them.
int typeOf(const CBaseSect *s)
{
    return s ? const_cast<CBaseSect *>(s)->GetTipo() : 0;
}

// The first row of a master table (machines database, else the given one)
// whose key column holds the key; an empty record without one. The rows are
// read once per database and kept until its file changes.
QSqlRecord keyRow(const QString &table, const QString &keyColumn, const QVariant &key,
                  QSqlDatabase db = qv::sectMachinesDb())
{
    // Table and column names cannot be bound as values, so they go into the SQL text and have to
    // be fixed names from the code; only the key is bound. A failed read and a key without a row
    // give the same empty record.
    QList<QSqlRecord> rows;
    if (!qv::masterRows(db, QString(QLatin1StringView("SELECT * FROM ") % table % QLatin1StringView(" WHERE ") % keyColumn % QLatin1StringView(" = ?")), {key}, rows)
        || rows.isEmpty())
        return QSqlRecord();
    return rows.first();
}

// Every row of a master table of the machines database, in the order the
// database gives them; false when the table cannot be read.
bool tableRows(const QString &table, QList<QSqlRecord> &rows)
{
    return qv::masterRows(qv::sectMachinesDb(), QString(QLatin1StringView("SELECT * FROM ") % table), {}, rows);
}

// Column n (1-based) of a row; invalid when the row has no such column or it is null.
QVariant col(const QSqlRecord &row, int n)
{
    if (row.isEmpty() || n < 1 || n > row.count() || row.isNull(n - 1))
        return QVariant();
    return row.value(n - 1);
}

// Gives -1 for a missing row, a missing column or a null, so a stored -1 looks the same to the
// caller.
double colDouble(const QSqlRecord &row, int n)
{
    const QVariant v = col(row, n);
    return v.isValid() ? v.toDouble() : -1.0;
}

QSqlDatabase commonDb()
{
    // The false keeps Qt from opening the connection here; it is used in the state it is in.
    return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
}

// The maker is reached through an interface that only some sections implement. Null and the other
// sections give -1.
int makerCode(const CBaseSect *s)
{
    const auto *fan = dynamic_cast<const qv::FanMaker *>(s);
    return fan ? fan->MakerCode() : -1;
}

} // namespace

// ============================================================================
// master-data rows
// ============================================================================

double COffer::GetParametroSerie(int key, int n, int, int)
{
    if (n != 0 && n != 1)
        return -1;
    // n 0 reads column 2 and n 1 column 3 of the row with this key; any other n was answered with
    // -1 above.
    return colDouble(keyRow(QStringLiteral("[SPESSORE LAMIERE PANNELLI]"), QStringLiteral("IDSPESSORE"), key),
                     n == 0 ? 2 : 3);
}

// The reverse of GetParametroSerie: it finds the key in column 1 from the row's values. The
// doubles are compared exactly, a null column counts as 0, and the first matching row wins.
double COffer::FindParametroSerie(int column3, double column2, int column6)
{
    QList<QSqlRecord> rows;
    if (!tableRows(QStringLiteral("[SPESSORE LAMIERE PANNELLI]"), rows))
        return -1;
    for (const QSqlRecord &r : std::as_const(rows)) {
        if (col(r, 3).toInt() == column3 && col(r, 2).toDouble() == column2 && col(r, 6).toInt() == column6)
            return col(r, 1).toDouble();
    }
    return -1;
}

double COffer::GetPanelThicknessPlus4() const
{
    return m_spessorePannello + 4.0;
}

QVariant COffer::GetProfiloText(int code, int n) const
{
    // Indexed by n, so n 0 reads column 8 and n 8 column 22. The order is not ascending: n 6 reads
    // column 21 and n 7 column 20.
    static const int columns[] = {8, 14, 15, 16, 17, 19, 21, 20, 22};
    if (n >= 0 && n <= 8) {
        const QVariant v = col(keyRow(QStringLiteral("[PROFILI]"), QStringLiteral("IDPROFILO"), code), columns[n]);
        if (v.isValid())
            return v.toString();
        // Tells a row whose column is null, answered with an empty string, from a code without a
        // row, answered with the integer -1. Callers can tell them apart by the type of the
        // variant.
        if (!keyRow(QStringLiteral("[PROFILI]"), QStringLiteral("IDPROFILO"), code).isEmpty())
            return QString();
    }
    return QVariant(qint32(-1));
}

namespace {
QVariant isolanteValue(const QSqlRecord &r, int n)
{
    // Indexed by n: n 0 reads column 3, n 4 column 1 and n 7 column 12.
    static const int columns[] = {3, 8, 7, 6, 1, 4, 10, 12};
    if (r.isEmpty() || n < 0 || n > 7)
        return QVariant(qint32(-1));
    const QVariant v = col(r, columns[n]);
    if (!v.isValid())
        return QVariant(qint32(-1));
    // The type of the answer depends on n: text for 2, a double for 1 and 7, a 32-bit integer for
    // the rest. A missing row or a null gives the integer -1 whatever n is.
    if (n == 2)
        return v.toString();
    if (n == 1 || n == 7)
        return v.toDouble();
    return qint32(v.toInt());
}
} // namespace

QVariant COffer::FindIsolanteValue(int kind, int material, int n, double value) const
{
    QList<QSqlRecord> rows;
    if (n < 0 || n > 6 || !tableRows(QStringLiteral("[ISOLANTE]"), rows))
        return QVariant(qint32(-1));
    // What a row is found by (its kind, material and value), taken from the
    // kept rows once: the same shared rows come back while the machines
    // database is unchanged (see MasterRows.h); rows read anew are looked at
    // anew. The rows are held with their keys, so their storage cannot be
    // another list's while remembered.
    struct Key {
        int kind, material;
        double value;
    };
    // Each thread keeps its own rows and keys, so no lock is needed and a thread's first call
    // builds its keys.
    thread_local QList<QSqlRecord> keyedRows;
    thread_local QList<Key> keys;
    // Equal data pointers and sizes mean the same shared storage, so the keys still fit the rows
    // index by index. Holding a copy in keyedRows keeps that storage alive, which is what makes
    // comparing addresses valid.
    if (keyedRows.constData() != rows.constData() || keyedRows.size() != rows.size()) {
        keys.clear();
        keys.reserve(rows.size());
        for (const QSqlRecord &r : std::as_const(rows))
            keys.append({col(r, 3).toInt(), col(r, 6).toInt(), col(r, 12).toDouble()});
        keyedRows = rows;
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Key &k = keys.at(i);
        // A row with material -1 fits any material. The first fitting row in table order wins, so
        // a general row placed before an exact one is taken. The value has to be exactly equal.
        if (k.kind == kind && (k.material == material || k.material == -1) && k.value == value)
            return isolanteValue(rows.at(i), n);
    }
    return QVariant(qint32(-1));
}

double COffer::CalcPesoIsolante(int kind, double thickness, double area, int material, double value) const
{
    // The thickness is a divisor below, so 0 is answered with -1 before it gets there.
    if (thickness == 0)
        return -1;
    const QVariant own = isolanteValue(keyRow(QStringLiteral("[ISOLANTE]"), QStringLiteral("IDISOLANTE"), Isolante), 1);
    // The thickness cancels out again for kinds 2 and 3: a row value of 2 at thickness 50 gives a
    // density of 40, and over an area of 10 the weight is 40 x 50 / 1000 x 10 = 20, the row value
    // times the area.
    double density = own.toDouble() / thickness * 1000.0;
    // A given material and value take the place of the unit's own insulation row.
    if (material > 0 && value >= 0)
        density = FindIsolanteValue(kind, material, 1, value).toDouble() / thickness * 1000.0;
    // Kind 1 uses a fixed density of 40 and ignores the rows: thickness 50 over an area of 10
    // gives 20.
    if (kind == 1)
        return thickness * 40.0 / 1000.0 * area;
    if (kind == 2 || kind == 3)
        return density * thickness / 1000.0 * area;
    return -1;
}

namespace {

// A value of the base-frame row of a kind (see GetBasamentoValue).
QVariant baseFrameRowValue(const COffer &u, int type, int kind)
{
    // The row is read once within a price (the casing asks for it per
    // module and per sheet).
    const QSqlRecord r = qv::BaseFrameRowOncePerPrice(
        type, [type] { return keyRow(QStringLiteral("[BASAMENTO]"), QStringLiteral("IDBASAMENTO"), type); });
    // A missing row still answers kind 6 with a Currency of -1, so a caller that unpacks a price
    // finds the type it expects. The other kinds give an invalid variant.
    if (r.isEmpty())
        return kind == 6 ? QVariant::fromValue(Currency(-1, 0)) : QVariant();
    // EvaluateFormula is not const, while the lookups that lead here are. Thickness and width are
    // stored as formula text, so they are evaluated and not just read.
    auto *self = const_cast<COffer *>(&u);
    switch (kind) {
    case 0: return self->EvaluateFormula(r.value(QStringLiteral("SPESSORE")).toString(), nullptr);
    case 1: return qint32(r.value(QStringLiteral("IDMATER")).toInt());
    case 2: return qint32(r.value(QStringLiteral("TIPO")).toInt());
    case 3: return qint32(r.value(QStringLiteral("TIPOCOSTO")).toInt());
    case 4: return qint32(r.value(QStringLiteral("ALTEZZA")).toInt());
    case 5: return self->EvaluateFormula(r.value(QStringLiteral("LARGHEZZA")).toString(), nullptr);
    case 6: {
        // The base-frame price from the price list, by the code the row's
        // kind and cost kind give ("BAS_PROF%dKG", "BAS_PROF%dMT",
        // "BAS_LAM%dMT"); -1 for a base priced in the catalogue or not at
        // all, -1.0001 for a code the price list does not hold.
        const int kindValue = r.value(QStringLiteral("TIPO")).toInt();
        const int costKind = r.value(QStringLiteral("TIPOCOSTO")).toInt();
        if (costKind == 1 && kindValue == 1)
            return QVariant::fromValue(Currency(-1, 0));
        QString code;
        // For type 12, cost kind 1 with kind 2 gives BAS_PROF12KG. Any other cost kind gives
        // BAS_PROF12MT for kind 2 and BAS_LAM12MT for the rest. Cost kind 1 with a kind other than
        // 1 or 2 leaves the code empty, which is answered like a code not found.
        if (costKind == 1 && kindValue == 2)
            code = QString::asprintf("BAS_PROF%dKG", type);
        else if (costKind != 1)
            code = QString::asprintf(kindValue == 2 ? "BAS_PROF%dMT" : "BAS_LAM%dMT", type);
        // Seek places the accessor on a row and GetPrezzo reads that row, so no other seek may
        // come between the two.
        CPrezziAccessor &prices = CPrezziAccessor::Current();
        if (code.isEmpty() || !prices.Seek(code) || prices.IsEOF())
            return QVariant::fromValue(Currency(-1, -1));
        return QVariant::fromValue(prices.GetPrezzo());
    }
    case 10: {
        // The price per kilogram of a base priced by weight.
        CPrezziAccessor &prices = CPrezziAccessor::Current();
        // The same conditions as for the KG code of kind 6. Any base outside them, or a code the
        // list does not hold, gives 0.0 and not -1.
        if (r.value(QStringLiteral("TIPOCOSTO")).toInt() == 1 && r.value(QStringLiteral("TIPO")).toInt() == 2
            && prices.Seek(QString::asprintf("BAS_PROF%dKG", type)) && !prices.IsEOF())
            return prices.GetDouble(6);
        return 0.0;
    }
    case 7: return qint32(r.value(QStringLiteral("IDSERIE")).toInt());
    case 8: return r.value(QStringLiteral("CODICELAM")).toString();
    case 9: return InterfaceLanguage().GetText(r.value(QStringLiteral("IDDESCR")).toInt());
    default: return QVariant();
    }
}

} // namespace

QVariant COffer::GetBasamentoValue(int type, int kind) const
{
    // Type -1 has a height of 0 without a lookup. The answer is a double here, while a height read
    // from a row is a 32-bit integer.
    if (type == -1 && kind == 4)
        return 0.0;
    // The row's own values (no formula, no price) are taken from it once
    // within a price, as the row itself is.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 8)
        return qv::BaseFrameValueOncePerPrice(type, kind, [this, type, kind] { return baseFrameRowValue(*this, type, kind); });
    // Formulas, prices and translated texts are worked out again on each call.
    return baseFrameRowValue(*this, type, kind);
}

QVariant COffer::GetTipoUtaValue(int id, int n) const
{
    // This table is read from the common database, not from the machines database that keyRow uses
    // by default.
    const QSqlRecord r = keyRow(QStringLiteral("[APPLICAZIONI UTA]"), QStringLiteral("IDTIPO"), id, commonDb());
    if (r.isEmpty() || n < 0 || n > 3)
        return QVariant();   // the error variant: not found
    switch (n) {
    case 0: return qint32(r.value(QStringLiteral("IDDESCR")).toInt());
    case 1: return qint32(r.value(QStringLiteral("IDDESCRSTAMPA")).toInt());
    case 2: return InterfaceLanguage().GetText(r.value(QStringLiteral("IDDESCR")).toInt());
    // The flag is given as -1 for true and 0 for false, so test it against 0 and not against 1.
    default: return qint16(r.value(QStringLiteral("ECODESIGN")).toBool() ? -1 : 0);
    }
}

double COffer::GetPannelloMatValue(int key, int n)
{
    if (n != 0 && n != 1)
        return -1;
    // n 0 reads column 4 and n 1 column 5.
    return colDouble(keyRow(QStringLiteral("[PANNELLIMAT]"), QStringLiteral("IDMATERIALE"), key), n == 0 ? 4 : 5);
}

double COffer::GetTipoEsecuzioneValue(int key, int n)
{
    if (n != 0)
        return -1;
    return colDouble(keyRow(QStringLiteral("[TIPOESECUZIONE]"), QStringLiteral("IDESECUZIONE"), key), 3);
}

// ============================================================================
// drip trays
// ============================================================================

Currency COffer::CalcCostoBacinella(int kind, double area, double &weight, Currency *perKg)
{
    // An unknown kind is priced as kind 1, which also keeps the index kind - 1 within the three
    // codes.
    if (kind < 1 || kind > 3)
        kind = 1;
    static const char *const codes[] = {"LAMZNBAC", "LAMALLBAC", "LAMINOXBAC"};
    QSqlDatabase db = QSqlDatabase::database(g_dsPrezzi.connectionName(), false);
    QSqlRecord r;
    // While a memo is open on the price list, the row is read once while the
    // list has no change committed to it.
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    // The control character parts the table name from the code, so two different pairs cannot run
    // together into one key.
    const QString key = QStringLiteral("COMPONENTI STRUTTURA\x1f") + QLatin1String(codes[kind - 1]);
    // An empty memo entry is not taken as an answer; the database is asked instead.
    if (const QList<QSqlRecord> *kept = prices.MemoRows(key); kept && !kept->isEmpty()) {
        r = kept->first();
    } else if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [COMPONENTI STRUTTURA]  WHERE Codice = ?")));
        q.addBindValue(QString::fromLatin1(codes[kind - 1]));
        if (q.exec() && q.next()) {
            r = q.record();
            // Only a row that was found is remembered, so a code without one is queried again the
            // next time.
            prices.RememberRows(key, {r});
        }
    }
    if (r.isEmpty()) {
        // The user is told, and the call ends before it has changed the weight, the price per
        // kilogram or the unit.
        AfxMessageBox(UserText(3430126, QStringLiteral("Unable to find sheet frame info")), MB_OK);
        return Currency();
    }
    // Pricing a tray also updates the unit: the largest tray length and depth are cut to whole
    // numbers, so 1249.9 becomes 1249.
    m_maxLenBacinella = int(std::trunc(col(r, 12).toDouble()));
    m_maxProfBacinella = int(std::trunc(col(r, 13).toDouble()));
    if (m_tempiStrut.size() < 11)
        m_tempiStrut.resize(11);
    // The reference is taken after the resize, which could move the rows. The whole row is reset
    // to 24 zeros first, so values of a tray priced earlier do not stay behind.
    QList<double> &row = m_tempiStrut[10];
    row = QList<double>(24, 0.0);
    row[20] = col(r, 8).toDouble();
    row[22] = col(r, 10).toDouble();
    // Column 7 times the area times a density factor, 2.85 for kind 2 and 7.9 otherwise: 1.5 x 2 x
    // 7.9 = 23.7. At 3 per kilogram the tray then costs 71.1.
    weight = col(r, 7).toDouble() * area * (kind == 2 ? 2.85 : 7.9);
    if (perKg)
        *perKg = Currency::fromDouble(col(r, 15).toDouble());
    return ScaleCurrency(Currency::fromDouble(col(r, 15).toDouble()), weight);
}

// Reads the same column 7 that the tray's weight is computed from. A closed database, a failed
// query or a code without a row gives 0.0, so 0 means that no thickness is known.
double COffer::DripTraySheetThickness() const
{
    // The component by the tray material, as the tray is priced:
    // aluminium, stainless, else galvanised.
    const int material = matBacinella;
    const char *code = material == 2 ? "LAMALLBAC" : (material == 3 || material == 6) ? "LAMINOXBAC" : "LAMZNBAC";
    QSqlDatabase db = QSqlDatabase::database(g_dsPrezzi.connectionName(), false);
    if (!db.isOpen())
        return 0.0;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [COMPONENTI STRUTTURA]  WHERE Codice = ?"))))
        return 0.0;
    q.addBindValue(QString::fromLatin1(code));
    if (!q.exec() || !q.next())
        return 0.0;
    const double t = col(q.record(), 7).toDouble();
    // Passes on only a finite, positive number; NaN, infinity, zero and negative values become
    // 0.0.
    return std::isfinite(t) && t > 0 ? t : 0.0;
}

bool COffer::IsWetSection(const CBaseSect *section)
{
    const int t = typeOf(section);
    return section && ((t >= 1 && t <= 4) || t == 17 || t == 18 || t == 19 || t == 29);
}

bool COffer::HasNoWetNeighbour(const CBaseSect *section) const
{
    // Without a section there is nothing beside it, so the answer is true.
    if (!section)
        return true;
    const int p = section->m_nPosizione;
    CBaseSect *next = FindSezioneAfter(p, 1);
    // A section of type 25 is looked past, but only one on each side: a second one behind it is
    // itself taken as the neighbour, and it is not wet.
    if (typeOf(next) == 25)
        next = FindSezioneAfter(p + 1, 1);
    if (IsWetSection(next))
        return false;
    CBaseSect *prev = FindSezioneBefore(p, 1);
    if (typeOf(prev) == 25)
        prev = FindSezioneBefore(p - 1, 1);
    return !IsWetSection(prev);
}

bool COffer::HasBacinella(const CBaseSect *s) const
{
    if (!IsWetSection(s))
        return false;
    // Values 1 and 2 select the two shared-tray rules below. With any other value only the
    // sections that have a tray of their own answer yes.
    const int v = int(GetOptionValue(QStringLiteral("VASCAUNICA")));
    const int t = typeOf(s);
    const bool humidifier = t == 17 || t == 18 || t == 19;
    // This has to come before the next test, which would give each humidifier a tray.
    if (v == 2 && humidifier)
        return false;
    // A run-around recovery coil has its own tray flag (CONVASCA).
    const auto conVasca = [](const CBaseSect *x) {
        return const_cast<CBaseSect *>(x)->GetParametro(QStringLiteral("CONVASCA")) != 0;
    };
    // What is left after this line is types 2 and 4, and type 29 without its tray flag. They get a
    // tray only through their neighbours.
    if (t == 1 || t == 3 || humidifier || (t == 29 && conVasca(s)))
        return true;
    const int p = s->m_nPosizione;
    // The direct neighbours count here; unlike in HasNoWetNeighbour, a section of type 25 is not
    // looked past.
    CBaseSect *next = FindSezioneAfter(p, 1);
    CBaseSect *prev = FindSezioneBefore(p, 1);
    if (v == 2) {
        const auto brec = [](CBaseSect *x) {
            return typeOf(x) == 29 && x->GetParametro(QStringLiteral("BREC")) == 1;
        };
        // Under value 2, one neighbour of type 1 or 3, or of type 29 with BREC set to 1, is enough
        // on either side.
        return typeOf(next) == 3 || typeOf(prev) == 3 || typeOf(next) == 1 || typeOf(prev) == 1 || brec(next)
            || brec(prev);
    }
    if (v == 1) {
        const auto ch = [](CBaseSect *x) {
            const int tx = typeOf(x);
            return tx == 1 || tx == 3 || tx == 17 || tx == 18 || tx == 19;
        };
        // Between two wet neighbours, both have to be of a type in ch. A type 2 coil between types
        // 3 and 4 gets no tray, as type 4 is wet but not in ch. With a dry section after it, the
        // one before decides alone.
        if (IsWetSection(next) && prev && IsWetSection(prev))
            return ch(prev) && ch(next);
        if (IsWetSection(next))
            return ch(next);
        return prev && ch(prev);
    }
    return false;
}

// ============================================================================
// coil predicates and small unit operations
// ============================================================================

bool COffer::IsHeatingCoil(const CBaseSect *s, int flag)
{
    if (!s)
        return false;
    const int t = typeOf(s);
    // Type 29 is asked for its mode only with flag 1. Without the flag it counts as heating in
    // either mode, so it can be a heating and a cooling coil at once.
    if (flag == 1 && t == 29)
        return const_cast<CBaseSect *>(s)->GetParametro(QStringLiteral("MODO")) == 0;
    return t == 2 || t == 4 || t == 5 || t == 29;
}

bool COffer::IsCoolingCoil(const CBaseSect *s)
{
    if (!s)
        return false;
    const int t = typeOf(s);
    // Here the mode is asked in every case, and only mode 1 counts as cooling.
    if (t == 29)
        return const_cast<CBaseSect *>(s)->GetParametro(QStringLiteral("MODO")) == 1;
    return t == 1 || t == 3;
}

// Negative arguments stand for values of the unit. For the thickness, -1 is the tray's, -4 and -5
// are looked up by SpessViteria and SpessViteriaInt, and -3 is the base frame's. For the material,
// -2 is the tray's, -1 is Viteria and -3 is the base frame's.
qint16 COffer::GetLamieraValue8(int material, double thickness) const
{
    if (ASSEMBLEDUNIT == 0)
        return 0;
    // Has to run before the material is resolved below: GetSpessoreBacinella gets the material as
    // it was passed in, which can still be one of the negative codes.
    if (thickness == -1)
        thickness = GetSpessoreBacinella(material, 1);
    if (thickness == -4)
        thickness = const_cast<COffer *>(this)->GetParametroSerie(SpessViteria, 0);
    if (thickness == -5)
        thickness = const_cast<COffer *>(this)->GetParametroSerie(SpessViteriaInt, 0);
    // When the base frame has no value, the code -3 stays as it is and goes into the lookup. The
    // same holds for the material below.
    if (thickness == -3) {
        const QVariant v = GetBasamentoValue(Basamento, 0);
        if (v.isValid())
            thickness = v.toDouble();
    }
    if (material == -2)
        material = matBacinella;
    if (material == -1)
        material = Viteria;
    if (material == -3) {
        const QVariant v = GetBasamentoValue(Basamento, 1);
        if (v.isValid())
            material = v.toInt();
    }
    return qint16(GetInfoLamiera(material, thickness, 8).toInt());
}

QPair<int, int> COffer::GetMaxCoilSize() const
{
    int width = GetBaseAt(99) + 80;
    const int height = GetAlt1At(99) + 80;
    // Turns the position into a list index: PosRipresa 5 starts at index 4, while -1 and 0 start
    // at the first section.
    const int from = std::max(PosRipresa == -1 ? 0 : PosRipresa - 1, 0);
    for (int i = from; i < m_sezioni.size(); ++i) {
        CBaseSect *s = m_sezioni.at(i);
        const int t = typeOf(s);
        if (s && t >= 1 && t <= 4)
            width = std::max(width, int(s->GetBase1()) + 80);
    }
    return {width, height};
}

void COffer::RemoveSezioneAt(int position)
{
    if (position < 0 || position >= m_sezioni.size())
        return;
    // The argument is an index into the list, not a section's m_nPosizione. The section is deleted
    // here, so a pointer kept to it elsewhere must not be used afterwards. The count in
    // m_numSezioni has to follow the list.
    delete m_sezioni.takeAt(position);
    m_sezioni.squeeze();
    m_numSezioni = int(m_sezioni.size());
}

bool COffer::HasSpecialFan() const
{
    for (CBaseSect *s : m_sezioni) {
        if (typeOf(s) != 21)
            continue;
        if (makerCode(s) == 1 && s->GetValAccessorio(51) != 507)
            return true;
    }
    // Without such a fan, PosRipresa alone decides.
    return PosRipresa != -1;
}

// Answers one question about the unit's sections, chosen by k. The first section that fits
// decides, and 0 means none does. For k 1 and 6 the result also tells which type was found, 1 or
// 2; for the others it is 0 or 1.
int COffer::FindTrattamento(int k) const
{
    int start = PosRipresa;
    if (k == 6 && PosRipresa == -1)
        return 0;
    // The scan normally starts at PosRipresa; k 5 looks through the whole unit, as does any k when
    // PosRipresa is -1.
    if (PosRipresa == -1 || k == 5 || k == 9)
        start = 0;
    const auto heating = [](int t) { return t == 4 || t == 5 || t == 2; };
    const auto preHeating = [this](CBaseSect *coil) {
        // The coil heats ahead of a cooling coil or a humidifier.
        CBaseSect *next = FindSezioneAfter(coil->m_nPosizione, 1);
        const int t = typeOf(next);
        return t == 1 || t == 3 || t == 17 || t == 18 || t == 19;
    };
    for (int i = std::max(start, 0); i < m_sezioni.size(); ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (!s)
            continue;
        const int t = typeOf(s);
        switch (k) {
        case 1:
            // The first humidifier decides: a type 18 ahead of a type 17 gives 1.
            if (t == 17)
                return 2;
            if (t == 18 || t == 19)
                return 1;
            break;
        case 2:
            // k 2 and k 3 split the heating coils between them: one followed by a cooling coil or
            // a humidifier counts for k 2, any other for k 3. A unit with both sorts answers 1 to
            // both.
            if (heating(t) && preHeating(s))
                return 1;
            break;
        case 3:
            if (heating(t) && !preHeating(s))
                return 1;
            break;
        case 4:
            if (t == 3 || t == 1)
                return 1;
            break;
        case 5:
            if (t == 7 || t == 8 || t == 22 || t == 23)
                return 1;
            break;
        case 6:
            if (t == 22)
                return 1;
            if (t == 23)
                return 2;
            break;
        case 7:
        case 8:
            // Two heating coils in a row. The next one is taken by list index here, while
            // preHeating finds it by position; the bound keeps the last section from reading past
            // the end.
            if (heating(t) && i + 1 < m_sezioni.size() && heating(typeOf(m_sezioni.at(i + 1))))
                return 1;
            break;
        default: break;
        }
    }
    return 0;
}

bool COffer::HasMixingOrRecovery(int flag) const
{
    return FindTrattamento(flag == 1 ? 9 : 5) == 1;
}

bool COffer::IsSpecialFanSection(const CBaseSect *s)
{
    if (typeOf(s) != 21)
        return false;
    // Arrangement and maker come from two separate interfaces, so a fan without the first can
    // still qualify by its maker, 2 or 4.
    const auto *fan = dynamic_cast<const qv::FanArrangement *>(s);
    const int maker = makerCode(s);
    return (fan && fan->DriveArrangement() == 3) || maker == 2 || maker == 4;
}

void COffer::InitUnitDefaults()
{
    // Only a catalogue unit has its construction type set; any other keeps the one it has.
    if (m_bCatalogo)
        m_tipoCostruzione = 1;
    MAXVELAIR = 2.0;
    m_modoUnita = 1;
}

void COffer::ApplySeriesRules()
{
    // The setting is both input and result, so a second call works on the value already adjusted.
    FILTRIMEDI = qv::MeanFilterSetting(SERIEMAC, FILTRIMEDI);
}

bool COffer::HasMiscela() const
{
    return std::any_of(m_sezioni.begin(), m_sezioni.end(), [](CBaseSect *s) { return typeOf(s) == 8; });
}

bool COffer::HasMiscelaSecondaria() const
{
    // The type test comes first because it is false for an empty slot, so the coupling is read
    // only from an existing section.
    return IsSerieMacSpecial() && std::any_of(m_sezioni.begin(), m_sezioni.end(), [](CBaseSect *s) {
               return typeOf(s) == 8 && s->m_nAccoppiamento == -2;
           });
}

bool COffer::IsPannelloFuoriMisura(double a, double b) const
{
    // The order of the sides does not matter: the smaller is held against the height limit, the
    // larger against the length limit. With limits 1000 and 2500, 2400 x 900 fits and 1100 x 1200
    // does not; a side equal to its limit still fits.
    return std::min(a, b) > m_maxHPannello || std::max(a, b) > m_maxLenPannello;
}

QString COffer::GetEuroventText() const
{
    if (!EUROVENT)
        return QString();
    int id = 2003493;
    // Only with m_isolante0 at 2 does the text depend on the panel thickness: 27 and 35 share one
    // text, every other thickness has another.
    if (m_isolante0 == 2)
        id = SpessorePannelli == 27 || SpessorePannelli == 35 ? 2003498 : 2003492;
    return InterfaceLanguage().GetText(740000) + QLatin1Char(' ') + InterfaceLanguage().GetText(id);
}

QString COffer::GetVertXPText()
{
    return QString::asprintf("%.0f", GetOptionValue(QStringLiteral("VERTXP")));
}

QString COffer::GetCompanyText()
{
    return QString::asprintf("%0.f", GetOptionValue(QStringLiteral("COMPANY")));
}

// ============================================================================
// profile data of a transport module for the 3D model
// ============================================================================

void COffer::BuildProfili3D(CModuleInfo &record, int module)
{
    // -1 means not set, both for a module index out of range and for a module without an offset of
    // its own. The unit's profile offset then applies.
    double o = -1;
    if (module >= 0 && module < m_moduli.size())
        o = m_moduli.at(module).offsetProfilo;
    if (o == -1)
        o = GetProfileOffset();
    QSqlDatabase db = qv::sectMachinesDb();
    // A row of the table for this series comes first; the built-in rows below serve only when the
    // database is closed, the query fails or the series has no row.
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [PROFILI 3D] WHERE IDPROFILO = ?")));
        q.addBindValue(int(Serie));
        if (q.exec() && q.next()) {
            const QSqlRecord r = q.record();
            record.profiloTelaio = col(r, 2).toString();
            record.profiloOmega = col(r, 3).toString();
            record.angolo = col(r, 4).toString();
            // The module's name is replaced only when the row has one; the other texts are
            // overwritten even by an empty value.
            if (const QString name = col(r, 11).toString(); !name.isEmpty())
                record.nomeModulo = name;
            record.pannello = col(r, 6).toString();
            record.porta2 = col(r, 8).toString();
            record.porta1 = col(r, 7).toString();
            // An offset of 40 gives 60 for all three, the same as the built-in row for 40.
            record.tolleranzaL = record.tolleranzaH = record.tolleranzaW = o + 20;
            record.misura1 = record.misura2 = record.misura3 = record.offsetProfilo = o;
            record.numeroCartella = col(r, 10).toDouble();
            record.profonditaOmega = col(r, 9).toDouble();
            // Taken from the unit and not from the row, while the built-in rows bring a height of
            // their own.
            record.valoreUnita = m_profilo2;
            return;
        }
    }
    // A built-in profile set, found by offset and panel thickness. a holds the three tolerances in
    // the order L, H, W; v10 and v9 stand in for columns 10 and 9 of the table, and height fills
    // valoreUnita.
    struct Row {
        int offset;
        int panel;   // 0: any
        const char *corner, *frame1, *frame2, *panelCode, *door1, *door2;
        double a[3];
        double v10, v9, height;
    };
    static const Row rows[] = {
        {40, 0, "AC430-2500", "P140-2500", "P240-2500", "PANN40", "DOOR140", "DOOR240", {60, 60, 60}, 25.0, 27.0, 40},
        {30, 25, "AFG330-250", "P130-25000", "P230-2500", "PANN25", "DOOR125", "DOOR225", {50, 50, 40}, 25.0, 27.0,
         30},
        {30, 50, "AFG330-250", "P130-5000", "P330-5000", "PANN50", "DOOR150", "DOOR250", {50, 50, 40}, 25.0, 27.0,
         30},
        {35, 0, "AC35-5000", "P135-5000", "P235-2000", "PANN35", "DOOR135", "DOOR235", {50, 50, 50}, 50.0, 10.0, 20},
        {70, 0, "ADP730-500", "P170-5000", "P270-5000", "PANN70", "DOOR170", "DOOR270", {90, 90, 90}, 50.0, 53.8, 70},
    };
    for (const Row &r : rows) {
        // The offset is cut to a whole number, so 30.7 matches 30. Offset 30 also needs a panel
        // thickness of 25 or 50; when no row fits, the record is left as it came.
        if (r.offset != int(o) || (r.panel != 0 && r.panel != SpessorePannelli))
            continue;
        record.angolo = QString::fromLatin1(r.corner);
        record.profiloTelaio = QString::fromLatin1(r.frame1);
        record.profiloOmega = QString::fromLatin1(r.frame2);
        record.pannello = QString::fromLatin1(r.panelCode);
        record.porta1 = QString::fromLatin1(r.door1);
        record.porta2 = QString::fromLatin1(r.door2);
        record.tolleranzaL = r.a[0];
        record.tolleranzaH = r.a[1];
        record.tolleranzaW = r.a[2];
        record.misura1 = record.misura2 = record.misura3 = record.offsetProfilo = double(r.offset);
        record.numeroCartella = r.v10;
        record.profonditaOmega = r.v9;
        record.valoreUnita = r.height;
        return;
    }
}

// ============================================================================
// extra print templates
// ============================================================================

std::function<const COffer *()> COffer::s_activeUnit;

namespace {

// A file of the print template folder counts when it can be opened for reading
// (the template itself, or its layout of the same base name). A print of
// many units asks about the same templates for each unit: within its scope
// each is looked at once.
bool templatePresent(const QString &relative)
{
    // The prefix keeps these answers apart from others kept in the same scope, and the relative
    // name tells the templates apart.
    return qv::AnswerInFolderScope(QStringLiteral("print template\n") + relative, [&relative] {
        const QString path = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"))
            + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return qv::readableFile(path) || qv::readableFile(qv::printTemplateFile(path));
    });
}

} // namespace

QString COffer::GetExtraReportTemplate(const QString &name, bool check) const
{
    // The name may come from stored data: only a plain file name is looked up.
    if (!qv::isPlainFileName(name))
        return QString();
    const QString folder = QStringLiteral("EXTRARPT\\");
    // Puts the print kind before the extension: with kind 3, Cover.ogl becomes Cover_3.ogl. A name
    // without .ogl in lower case stays as it is.
    const auto withKind = [this](QString text) {
        if (m_printKind > 0)
            text.replace(QLatin1String(".ogl"), QString::asprintf("_%d.ogl", int(m_printKind)));
        return text;
    };
    QString result = name;
    // Without a provider for the active unit the series template is skipped. With one that returns
    // no unit, no template is given at all.
    if (s_activeUnit) {
        const COffer *active = s_activeUnit();
        if (!active)
            return QString();
        // The designation comes from siglaRip when PosRipresa is above 99, and from sigla
        // otherwise.
        const QString designation = active->PosRipresa > 99 ? active->siglaRip : active->sigla;
        const qsizetype dash = designation.indexOf(QLatin1Char('-'));
        const QString prefix = dash >= 0 ? designation.left(dash) : QString();
        if (name.contains(QLatin1Char('.'))) {
            // For Cover.ogl and a designation AB-12 this gives Cover_AB.ogl. The name is cut at
            // its first dot, and a designation without a dash gives an empty prefix, hence
            // Cover_.ogl.
            const QString series = name.left(name.indexOf(QLatin1Char('.'))) + QLatin1Char('_') + prefix
                + QStringLiteral(".ogl");
            // The prefix comes from the unit's designation, so the joined name has to pass the
            // plain-name test again, although the given name already did.
            if (qv::isPlainFileName(series) && templatePresent(folder + series))
                return withKind(folder + series);
        }
    }
    // Without a series template, the one of the given name in the extra folder is used. If that is
    // not there either, the bare name stays, outside that folder.
    if (templatePresent(folder + name))
        result = folder + name;
    const QString chosen = withKind(result);
    // Only here is the file looked for with the print kind in its name. With check off, the name
    // is returned whether or not such a file exists.
    if (check && !templatePresent(chosen))
        return QString();
    return chosen;
}
