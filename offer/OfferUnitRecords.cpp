// The unit's own small queries over its records and the master data: the
// structure-component row reader, the dimension-position table of the
// production drawings, the widest outer width, the offer's currency and the
// series variant of the section pictures.

#include "offer/Offer.h"
#include "core/Language.h"
#include "core/SqlDialect.h"

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "core/Picture.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

// Fills the record by column position, so the query behind prezzi must deliver its columns in this
// order; a column put in or taken out shifts every field after it.
void COffer::ReadPrezziRow(const CPrezzi &prezzi, infoCompStrut &record)
{
    record.codice16 = qint16(prezzi.GetDoubleValue(2));
    record.codice = prezzi.GetStringValue(3);
    // Columns 4, 5 and 6 land in interi[2], interi[3] and interi[4].
    for (int i = 0; i < 3; ++i)
        record.interi[2 + i] = qint32(prezzi.GetDoubleValue(4 + i));
    record.pesoUnitario = prezzi.GetDoubleValue(7);
    // Columns 8 to 11 land in valori[20] to valori[23].
    for (int i = 0; i < 4; ++i)
        record.valori[20 + i] = prezzi.GetDoubleValue(8 + i);
    record.valore12 = prezzi.GetDoubleValue(12);
    record.valore13 = prezzi.GetDoubleValue(13);
    record.flagRiga = qint16(prezzi.GetDoubleValue(14));
    record.importo = prezzi.GetCurrencyValue(15);
    record.testo5 = prezzi.GetStringValue(16);
    record.prezzoUnitario = prezzi.GetCurrencyValue(17);
    // column 18 is not read
    record.valore19 = qint32(prezzi.GetDoubleValue(19));
}

// Reloads the shared table for the unit's machine series. It is emptied first, so a load that
// fails leaves it empty and not with the rows of another series.
void COffer::LoadPosQuote()
{
    s_posQuote.clear();
    const QString sql = QStringLiteral("SELECT NOME, POSX, POS, LEN, SERIE FROM POSQUOTE WHERE seriemacchina = ?");
    bool opened = false;
    bool rows = false;
    // The machine database is asked first. The common database gets its turn when the first is
    // closed or the statement fails there; a statement that runs without giving rows still ends
    // the search.
    for (CDataSource *source : {&g_dsMacchine, &g_dsCommonInfo}) {
        if (!source->IsOpen())
            continue;
        QSqlQuery q(source->database());
        q.setForwardOnly(true);
        if (!q.prepare(qv::sqlFor(q, sql)))
            continue;
        q.addBindValue(int(SERIEMAC));
        if (!q.exec())
            continue;
        opened = true;
        while (q.next()) {
            PosQuota e;
            e.pos = q.value(2).toInt();
            e.posX = q.value(1).toDouble();
            e.len = q.value(3).toDouble();
            e.serie = q.value(4).toInt();
            e.nome = q.value(0).toString();
            s_posQuote.append(e);
            rows = true;
        }
        break;
    }
    // The same warning covers both cases: no source could run the query, or the one that ran it
    // had no rows for this series.
    if (!opened || !rows)
        qv::MessageBox(UserText(3430124, QStringLiteral("POSQUOTE NOT FOUND!")), QStringLiteral("Quarvelo"), MB_OK | MB_ICONWARNING);
}

// Starts from the unit's total outer base and, unless FIANCO is set, widens it to the widest
// module with its two side profiles.
int COffer::GetMaxOuterWidth() const
{
    double widest = GetTotalOuterBase();
    if (!FIANCO) {
        const qsizetype n = m_moduli.size();
        for (qsizetype i = 0; i < n; ++i) {
            const infoPannelliSezione &m = m_moduli.at(i);
            // A technical compartment is left out just when it is the last module; one standing
            // earlier in the list counts like the others.
            if (i == n - 1 && m.nome == QLatin1String("Vano Tecnico"))
                continue;
            // A module without an offset of its own takes the panel thickness on both sides: width
            // 1000, offset 0 and thickness 50 give 1100.
            const double side = m.offsetProfilo > 0 ? m.offsetProfilo : double(m_spessorePannello);
            widest = std::max(widest, m.larghezza + 2.0 * side);
        }
    }
    // The conversion cuts the fraction off: 1100.9 becomes 1100.
    return int(widest);
}

// Returns the currency's name and writes its symbol, and its rate when cambio is not null. A
// negative id stands for the offer's own currency. With the offers database closed, the query
// failing or no row found, the answer is the euro at rate 1.
QString COffer::GetValuta(int idValuta, QString &symbol, double *cambio) const
{
    if (idValuta < 0)
        idValuta = IDValuta;
    const auto euro = [&]() {
        symbol = QStringLiteral("€");
        if (cambio)
            *cambio = 1.0;
        return QStringLiteral("EURO");
    };
    if (!g_dsOfferte.IsOpen())
        return euro();
    // The statement is kept prepared on the offers connection (a print asks
    // for the symbol again and again); each reading reads the row as it is.
    const QSqlDatabase db = g_dsOfferte.database();
    const QString statement = QStringLiteral("SELECT SIGLA, NOME, CAMBIO FROM [VALUTE] WHERE IDVALUTA = ?");
    struct Row {
        bool ran = false, found = false;
        QVariant sigla, nome, cambio;
    };
    const auto read = [&](int id) {
        Row r;
        qv::KeptQuery q(db, statement, {id});
        r.ran = q.ok();
        r.found = r.ran && q.query().next();
        if (r.found) {
            r.sigla = q.query().value(0);
            r.nome = q.query().value(1);
            r.cambio = q.query().value(2);
        }
        return r;
    };
    // An unknown currency takes the price-list currency 11.
    Row row = read(idValuta);
    // The retry is for a query that ran and found nothing. A failed query goes straight to the
    // euro below.
    if (row.ran && !row.found)
        row = read(11);
    if (!row.found)
        return euro();
    symbol = row.sigla.toString();
    if (cambio)
        *cambio = row.cambio.toDouble();
    return row.nome.toString();
}

// The id -1 selects the offer's own currency. A currency row with an empty symbol still gives a
// printable sign here, whereas GetValuta hands the empty text on.
QString COffer::GetCurrencySymbol() const
{
    QString symbol;
    GetValuta(-1, symbol);
    return symbol.isEmpty() ? QStringLiteral("€") : symbol;
}

// The setter is called on the class and not on one picture, so a later call from another unit
// replaces the prefix.
void COffer::UpdatePicturePrefix() const
{
    CEMF::SetSeriesPrefix(sigla);
}
