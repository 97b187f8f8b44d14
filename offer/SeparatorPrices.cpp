// The price and weight of a droplet separator from the separator price and
// weight tables, by material and size (the separator branch of the damper and
// separator price lists).

#include "offer/SeparatorPrices.h"
#include "core/Language.h"

#include "offer/Offer.h"

#include "core/DBCmdBase.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// The 1-based column of a width in the price and weight rows.
int widthColumn(int w, int step, int offset)
{
    // Continues the count for an offset of 0: with a step of 100, 3000 gives column 37 through the
    // lower branch and 3100 gives 31 + 7 = 38 here.
    if (w > 3000)
        return int(RoundToDecimals(double(w) / step, 0)) + 7;
    int c = int(RoundToDecimals(double(w - 2 * step) / step, 0)) + 5 - offset;
    // Rows with a step other than 50 have extra columns along the way. With a step of 100 and no
    // offset, 900 gives 7 + 5 = 12, but 1000 gives 8 + 5 + 1 = 14.
    if (step != 50)
        c += (w >= 950) + (w >= 1450) + (w >= 1950) + (w > 2949);
    return c;
}

// The weight of a piece without a weight row, by material (kg per m2 of face).
void fallbackWeight(int material, int height, int width, double &weight)
{
    double k = -1.0;
    if (material >= 10 && material <= 13)
        k = 25;
    else if (material >= 20 && material <= 23)
        k = 35;
    else if (material == 2 || material == 3 || material == 4 || material == 6)
        k = 40;
    else if (material >= 30 && material <= 33)
        k = 60;
    else if (material == 41)
        k = 35;
    else if (material == 50)
        k = 30;
    // An unlisted material leaves the caller's weight as it was. For material 2, a piece of 1000 x
    // 1500 mm weighs 40 * 1.5 = 60 kg.
    if (k > 0)
        weight = height * k * width / 1000000.0;
}

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

namespace qv {

int DamperPriceColumn(int width, int step, int offset) { return widthColumn(width, step, offset); }

// The size arguments are changed on the way, even when -1 is returned; pieces and weight are
// written only once a price has been accepted.
Currency DamperListPrice(int &height, int &width, int material, int list, int &pieces, double &weight, double &factor,
                         qint16 &flag)
{
    factor = 1.0;
    flag = 0;
    if (list == 555)
        list = 0;
    int n = 1;
    // The width limit: a width within 50 mm above it is taken as the limit,
    // a larger one is split in two.
    int lw = int(option("MAXLUNGSERR")) - 50;
    // List 1 takes one option as its limit for both width and height. When that option is not
    // positive, the width falls back to 2950 and the height to the ordinary damper limit.
    if (list == 1) {
        const int grille = int(option("MAXALTGRIGLIA"));
        lw = grille > 0 ? grille : 2950;
    }
    // Must come before the split. With a limit of 2950, a width of 2980 becomes 2950 and stays one
    // piece, while 3200 becomes two pieces of 1600.
    if (width > lw && width <= lw + 50)
        width = lw;
    if (width > lw) {
        width /= 2;
        n = 2;
    }
    int lh = int(option("MAXALTSERRANDA"));
    if (list == 1) {
        const int grille = int(option("MAXALTGRIGLIA"));
        lh = grille > 0 ? grille : lh;
    }
    // List 100 is not split in height. A piece split both ways counts as four.
    if (height > lh && list != 100) {
        height /= 2;
        n *= 2;
    }
    static const int kept[] = {950, 1450, 1950, 2450, 2950};
    // The listed widths have columns of their own and stay as they are; others go to the nearest
    // hundred, so 1430 becomes 1400 and 1460 becomes 1500.
    if (std::find(std::begin(kept), std::end(kept), width) == std::end(kept))
        width = (width + 50) / 100 * 100;
    if (width < 200)
        width = 200;
    // Tested on the split and rounded piece, not on the size that was asked for.
    if (list == 0 && (width > option("LENBOCCOLE") || height > option("ALTBOCCOLE")))
        list = 20;
    int step = int(option("STEPPREZZISERRANDE"));
    if (step <= 0)
        step = 100;
    const int c = widthColumn(width, step, 0);
    QSqlDatabase prices = QSqlDatabase::database(g_dsPrezzi.connectionName(), false);
    QSqlQuery q(prices);
    q.setForwardOnly(true);
    // The ascending order makes the first row the lowest one that is high enough: between rows of
    // 500 and 1000, a height of 700 takes the 1000 row.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [PREZZI CAMERA DI MISCELA] WHERE MAT = ? AND IDLISTINO = ? "
                                           "AND ALTEZZA >= ? ORDER BY ALTEZZA")));
    q.addBindValue(material);
    q.addBindValue(list);
    q.addBindValue(height);
    if (!prices.isOpen() || !q.exec() || !q.next() || c < 1 || c > q.record().count())
        return Currency(-1, 0);
    // Column c of the row, counted from its first (W5 is the fifth).
    const double p = q.value(c - 1).toDouble();
    // A zero price counts as a price only on lists 0 and 1. A request moved from list 0 to list 20
    // above therefore needs a price greater than zero.
    const bool accepted = std::isfinite(p) && (p > 0.0 || (p == 0.0 && (list == 0 || list == 1)));
    if (!accepted)
        return Currency(-1, 0);
    pieces = n;
    QSqlDatabase machines = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    QSqlQuery w(machines);
    w.setForwardOnly(true);
    w.prepare(qv::sqlFor(w, QStringLiteral("SELECT * FROM [PESI CAMERA DI MISCELA] WHERE MAT = ? AND IDLISTINO = ? "
                                           "AND ALTEZZA >= ? ORDER BY ALTEZZA")));
    w.addBindValue(material);
    w.addBindValue(list);
    w.addBindValue(height);
    if (!machines.isOpen() || !w.exec()) {
        // The price is still returned when the weights cannot be read; the user is told and the
        // weight becomes 0.
        AfxMessageBox(qv::UiText(3471036, QStringLiteral("Impossibile aprire la tabella dei pesi: il peso totale può essere errato")), MB_OK);
        weight = 0.0;
    } else if (w.next() && c <= w.record().count()) {
        weight = w.value(c - 1).toDouble();
    } else {
        fallbackWeight(material, height, width, weight);
    }
    return Currency::fromDouble(RoundToDecimals(p, 2));
}

// Follows the same path as DamperListPrice, but divides an oversize piece into as many equal parts
// as it needs and does not round the width to hundreds.
Currency SeparatorListPrice(const COffer &unit, int &height, int &width, int material, int &pieces, double &weight,
                            double &factor, qint16 &flag)
{
    factor = 1.0;
    flag = 0;
    constexpr int offset = 4;
    int n = 1;
    // A size below 1 stands for the unit's own height or width, which the caller gets back through
    // the reference.
    if (height < 1)
        height = unit.GetAlt1At(99);
    if (width < 1)
        width = int(unit.Base1);
    const int maxHeight = int(COffer::GetMaxAltSeparatore(material));
    if (height > maxHeight) {
        // With a limit of 1000, a height of 2500 gives 2.5 + 0.5 = 3 parts, each 833 high after
        // the integer division.
        const int k = int(RoundToDecimals(double(height) / maxHeight + 0.5, 0));
        n = k;
        height /= k;
    }
    // Applied after the split, so a part made small by the division is also looked up at 500.
    if (height < 500)
        height = 500;
    if (width > 9999) {
        const int k = int(RoundToDecimals(double(width) / 9999 + 0.5, 0));
        n *= k;
        width /= k;
    }
    int step = int(GetOptionValue(QStringLiteral("STEPPREZZISERRANDE")));
    if (step <= 0)
        step = 100;
    // Separator rows start four columns earlier than damper rows: a width of 1000 with a step of
    // 100 gives 8 + 5 - 4 + 1 = 10.
    const int c = widthColumn(width, step, offset);
    QSqlDatabase prices = QSqlDatabase::database(g_dsPrezzi.connectionName(), false);
    QSqlQuery q(prices);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [PREZZI SEPARATORE] WHERE MATERIALE = ? AND ALTEZZA >= ? ORDER BY ALTEZZA")));
    q.addBindValue(material);
    q.addBindValue(height);
    if (!prices.isOpen() || !q.exec() || !q.next() || c < 1 || c > q.record().count())
        return Currency(-1, 0);
    const double p = q.value(c - 1).toDouble();
    // Zero is refused here for every material, and so is a value that is not finite.
    if (!(p > 0.0) || !std::isfinite(p))
        return Currency(-1, 0);
    pieces = n;
    QSqlDatabase machines = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    QSqlQuery w(machines);
    w.setForwardOnly(true);
    w.prepare(qv::sqlFor(w, QStringLiteral("SELECT * FROM [PESI SEPARATORE] WHERE MATERIALE = ? AND ALTEZZA >= ? ORDER BY ALTEZZA")));
    w.addBindValue(material);
    w.addBindValue(height);
    if (!machines.isOpen() || !w.exec()) {
        AfxMessageBox(qv::UiText(3471036, QStringLiteral("Impossibile aprire la tabella dei pesi: il peso totale può essere errato")), MB_OK);
        weight = 0.0;
    } else if (w.next() && c <= w.record().count()) {
        weight = w.value(c - 1).toDouble();
    } else {
        double k = -1.0;
        if (material >= 10 && material <= 13)
            k = 25;
        else if (material >= 20 && material <= 23)
            k = 35;
        else if (material == 2 || material == 3 || material == 4 || material == 6)
            k = 40;
        else if (material >= 30 && material <= 33)
            k = 60;
        else if (material == 41)
            k = 35;
        else if (material == 50)
            k = 30;
        // As for the dampers, a material without a factor leaves the weight argument untouched.
        if (k > 0)
            weight = height * k * width / 1000000.0;
    }
    return Currency::fromDouble(RoundToDecimals(p, 2));
}

} // namespace qv
