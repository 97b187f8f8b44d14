/*
 * Converts a damper size text into count, height and width, derives weight and face velocity from
 * those sizes in millimetres, and writes the size back as text.
 */
#include "sections/framework/Serranda.h"

#include "core/Options.h"

infoSerranda::infoSerranda(const QString &sizeText)
{
    // A record read back from a size text starts without positions and with
    // the drawn rectangle unset.
    dimB = dimH = 0.0;
    for (double &v : valori6)
        v = -1.0;
    posX.clear();
    posY.clear();
    dimX.clear();
    dimY.clear();
    dwgX1 = dwgX2 = dwgY1 = dwgY2 = -1.0;

    if (sizeText.isEmpty()) {
        numSerrande = 1;
        return;
    }
    qsizetype first = sizeText.indexOf(QLatin1Char('x'));
    if (first < 0)
        first = sizeText.indexOf(QLatin1Char('X'));
    if (first < 0) {
        // No separator: the whole text is one count.
        numSerrande = qv::atoiText(sizeText);
        descrizione = sizeText;
        posOrizzontale = 7;
        posVerticale = 8;
        return;
    }
    // With two separators the parts are count, height and width: "2x500x400" gives 2, 500 and 400,
    // and the description keeps "500x400".
    numSerrande = qv::atoiText(sizeText.left(first));
    qsizetype second = sizeText.indexOf(QLatin1Char('x'), first + 1);
    if (second < 0)
        second = sizeText.indexOf(QLatin1Char('X'), first + 1);
    if (second < 0) {
        // With one separator the number before it was a height, not a count: "500x400" is one
        // damper, 500 high and 400 wide.
        numSerrande = 1;
        dimH = qv::atoiText(sizeText.left(first));
        dimB = qv::atoiText(sizeText.mid(first + 1));
        descrizione = sizeText;
    } else {
        dimH = qv::atoiText(sizeText.mid(first + 1, second - first - 1));
        dimB = qv::atoiText(sizeText.mid(second + 1));
        descrizione = sizeText.mid(first + 1);
    }
    posOrizzontale = 7;
    posVerticale = 8;
}

double infoSerranda::GetPeso(int material, int) const
{
    const double w = dimB * dimH / 1000.0 / 1000.0 * 16.6;
    // A damper of 1000 x 500 mm weighs 0.5 * 16.6 = 8.3 kg in material 1 and about 23.0 kg
    // otherwise.
    return material == 1 ? w : w * 7.9 / 2.85;
}

double infoSerranda::GetVelocita() const
{
    if (dimB == 0.0 || dimH == 0.0)
        return 0.0;
    // The flow is per hour, hence the 3600: 3600 m3/h through 1000 x 500 mm gives 2 m/s.
    return portata / (dimB / 1000.0 * dimH / 1000.0) / 3600.0;
}

QString FormatSerrandaDescr(infoSerranda &rec)
{
    rec.descrizione = QString::asprintf("N\u00B0%dx%.0fx%.0f", rec.numSerrande, rec.dimH, rec.dimB);
    rec.misura = rec.descrizione;
    return rec.descrizione;
}
