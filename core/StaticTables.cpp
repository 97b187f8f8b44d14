/*
 * Answers lookups from constant tables, each built once on first use and then shared read-only.
 * The two size lists are returned by reference, while the text functions convert the stored
 * literals into new strings on each call. ConnectionSizes is addressed by position in
 * InchConnectionTexts, ConnectionToDN and DNSizeTexts, so inserting or reordering its rows changes
 * what those three return. An unknown input raises no error: depending on the function it gives
 * the input back, -1 or an empty text.
 */
#include "core/StaticTables.h"

#include <QHash>

namespace qv {

const QList<TubeSize> &TubeSizes()
{
    static const QList<TubeSize> rows = {
        {"1", "10x1.0"}, {"2", "12x1.0"}, {"3", "16x1.0"}, {"4", "18x1.0"}, {"5", "22x1.5"},
        {"6", "28x1.5"}, {"7", "35x1.5"}, {"8", "42x2.0"}, {"9", "54x2.0"}, {"10", "64x2.0"},
        {"11", "76x2.0"}, {"12", "89x2.0"}, {"13", "108x2.5"},
    };
    return rows;
}

QStringList TubeSizeTexts()
{
    QStringList out;
    for (const TubeSize &t : TubeSizes())
        out << QString::fromLatin1(t.tube);
    return out;
}

const QList<ConnectionSize> &ConnectionSizes()
{
    // The order is part of the data: the first twelve rows each have a DN. Rows 13 to 15 repeat an
    // inch size with another mm size, and rows 13 to 16 have no DN.
    static const QList<ConnectionSize> rows = {
        {"1", "1/4", "18 mm", "DN10"},    {"2", "1/2", "22 mm", "DN15"},   {"3", "3/4", "28 mm", "DN20"},
        {"4", "1", "35 mm", "DN25"},      {"5", "1 1/4", "42 mm", "DN32"}, {"6", "1 1/2", "48 mm", "DN40"},
        {"7", "2", "54 mm", "DN50"},      {"8", "2 1/2", "80 mm", "DN65"}, {"9", "3", "90 mm", "DN80"},
        {"10", "4", "108 mm", "DN100"},   {"11", "5", "128 mm", "DN125"},  {"12", "6", "", "DN150"},
        {"13", "1 1/2", "60 mm", ""},     {"14", "1 1/2", "66 mm", ""},    {"15", "2", "76 mm", ""},
        {"16", "2x4", "", ""},
    };
    return rows;
}

QStringList InchConnectionTexts()
{
    // The inch sizes from 1/2 to 4 of the connection table.
    QStringList out;
    const QList<ConnectionSize> &rows = ConnectionSizes();
    // Positions 1 to 9 skip "1/4" in front and stop before "5", which gives nine texts.
    for (int i = 1; i < 10; ++i)
        out << QString::fromLatin1(rows.at(i).inch);
    return out;
}

QString ConnectionToDN(const QString &connection)
{
    if (connection.contains(QLatin1String("DN")))
        return connection;
    QString text = connection;
    // Quotes go so that an inch mark does not hinder the match: 1 1/4" becomes 1 1/4 and gives
    // DN32. The spacing still counts, so "35mm" does not match "35 mm".
    text.remove(QLatin1Char('"'));
    const bool mm = text.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    const QList<ConnectionSize> &rows = ConnectionSizes();
    // Stopping after twelve rows keeps out those without a DN, where a match would return an empty
    // text. "60 mm" therefore comes back as it was given.
    for (int i = 0; i < 12; ++i) {
        const QString key = QString::fromLatin1(mm ? rows.at(i).mm : rows.at(i).inch);
        if (!key.isEmpty() && text.compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(rows.at(i).dn);
    }
    return connection;
}

double ConnectionOutsideDiameter(const QString &connection)
{
    struct Pair {
        const char *connection;
        const char *diameter;
    };
    // An inch size and its DN share one diameter ("1" and "DN25" both give 33.7), an mm size gives
    // its own number, and a tube text gives the part before the "x".
    static const Pair pairs[] = {
        {"18 mm", "18"},      {"22 mm", "22"},     {"28 mm", "28"},      {"35 mm", "35"},      {"42 mm", "42"},
        {"48 mm", "48"},      {"54 mm", "54"},     {"80 mm", "80"},      {"90 mm", "90"},      {"108 mm", "108"},
        {"128 mm", "128"},    {"128 mm", "128"},   {"1/4", "17.2"},      {"1/2", "21.3"},      {"3/4", "26.9"},
        {"1", "33.7"},        {"1 1/4", "42.4"},   {"1 1/2", "48.3"},    {"2", "60.3"},        {"2 1/2", "76.1"},
        {"3", "88.9"},        {"4", "114.3"},      {"5", "141.3"},       {"6", "168.3"},       {"60 mm", "60"},
        {"66 mm", "66"},      {"76 mm", "76"},     {"2x4", "114.3"},     {"DN10", "17.2"},     {"DN15", "21.3"},
        {"DN20", "26.9"},     {"DN25", "33.7"},    {"DN32", "42.4"},     {"DN40", "48.3"},     {"DN50", "60.3"},
        {"DN65", "76.1"},     {"DN80", "88.9"},    {"DN100", "114.3"},   {"DN125", "141.3"},   {"1 \xC2\xBD", "48.3"},
        {"2 \xC2\xBD", "76.1"}, {"10x1.0", "10"},  {"12x1.0", "12"},     {"16x1.0", "16"},     {"18x1.0", "18"},
        {"22x1.5", "22"},     {"28x1.5", "28"},    {"35x1.5", "35"},     {"42x2.0", "42"},     {"54x2.0", "54"},
        {"64x2.0", "64"},     {"76x2.0", "76"},    {"89x2.0", "89"},     {"108x2.5", "108"},
    };
    for (const Pair &p : pairs)
        if (connection == QString::fromUtf8(p.connection))
            return QString::fromLatin1(p.diameter).toDouble();
    return -1.0;
}

QStringList DNSizeTexts()
{
    QStringList out;
    const QList<ConnectionSize> &rows = ConnectionSizes();
    for (int i = 0; i < 10; ++i)
        out << QString::fromLatin1(rows.at(i).dn);
    return out;
}

QString CasingMaterialCode(int material)
{
    static const char *const codes[17] = {"ZN", "AL", "IX", "PL", "PR", "IX316", "DR", "NA", "NA",
                                          "NA", "NA", "NA", "NA", "NA", "NA", "CS", ""};
    // Material numbers start at 1, hence the shift: 1 reads "ZN" and 16 reads "CS". The range test
    // comes first and must follow the array's length.
    return material >= 1 && material <= 17 ? QString::fromLatin1(codes[material - 1]) : QString();
}

QString InsulationCode(int insulation)
{
    static const char *const codes[2] = {"POL", "MW"};
    return insulation >= 1 && insulation <= 2 ? QString::fromLatin1(codes[insulation - 1]) : QString();
}

QString FanPoleText(int poleCode)
{
    static const char *const poles[7] = {"2", "4", "6", "8", "2/4", "4/6", "4/8"};
    // Pole codes start at 0, unlike the material and insulation numbers, so code 4 gives "2/4"
    // without a shift.
    return poleCode >= 0 && poleCode < 7 ? QString::fromLatin1(poles[poleCode]) : QString();
}

QString DefaultSpreadsheetCell()
{
    return QStringLiteral("A1");
}

} // namespace qv
