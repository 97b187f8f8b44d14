#include "offer/UnitSmallOps.h"

#include "core/Language.h"
#include "offer/Offer.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>

namespace qv {

int MaterialTextId(int code)
{
    switch (code) {
    case 1: return 26145;
    case 2: return 26155;
    case 3: return 26162;
    case 4: return 26166;
    case 5: return 26168;
    case 6: return 26163;
    case 7: return 26164;
    case 16: return 26159;
    case 17: return 26172;
    default: return -1;
    }
}

QString GetNomeMateriale(int code)
{
    const int id = MaterialTextId(code);
    if (id < 0)
        return QString();
    const QString text = PrintLanguage().GetText(id);
    // " " is the answer of a language that is not open.
    return text.trimmed().isEmpty() ? QString() : text;
}

int GetDrawingOffset(const COffer &unit, bool variant)
{
    return variant ? 0 : unit.GetDrawingOffsetImpl();
}

bool ExtractBetween(const QString &text, QChar open, QChar close, QString &out)
{
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return false;
    const qsizetype to = text.indexOf(close, from + 1);
    if (to < 0)
        return false;
    out = text.mid(from + 1, to - from - 1);
    return true;
}

namespace {

// The head of a transfer file is short; more than this is not read.
constexpr qint64 kHeadBytes = qint64(1) << 20;

// The file's text: UTF-16 little endian (as the export writes it, with or
// without a byte-order mark), else UTF-8, else the system's 8-bit text.
QString decodedHead(const QByteArray &bytes)
{
    QByteArray b = bytes;
    const bool bom16 = b.startsWith("\xFF\xFE");
    const bool looks16 = bom16 || (b.size() >= 2 && b.at(0) != 0 && b.at(1) == 0);
    if (looks16) {
        if (b.size() % 2)
            b.chop(1);
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        QString t = utf16(b);
        if (!utf16.hasError()) {
            if (t.startsWith(QChar(0xFEFF)))
                t.remove(0, 1);
            return t;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8(b);
    if (!utf8.hasError()) {
        if (t.startsWith(QChar(0xFEFF)))
            t.remove(0, 1);
        return t;
    }
    return QString::fromLocal8Bit(b);
}

} // namespace

bool ReadTxpValues(const QString &path, QString &text1, QString &text2, QString &text3, double &number,
                   QString &rawLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString head = decodedHead(file.read(kHeadBytes));
    QStringList lines = head.split(QLatin1Char('\n'));
    // A head cut inside its fifth line is not a whole head.
    if (lines.size() < 5 || (lines.size() == 5 && file.size() > kHeadBytes))
        return false;
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    bool ok = true;
    QString t;
    if (ExtractBetween(lines.at(0), QLatin1Char('='), QLatin1Char(']'), t)) {
        qsizetype i = 0;
        while (i < t.size() && t.at(i).isSpace())
            ++i;
        text1 = t.mid(i);
    } else {
        ok = false;
    }
    if (!ExtractBetween(lines.at(1), QLatin1Char('='), QLatin1Char(']'), text2))
        ok = false;
    // The third line read whole as a number; no number reads 0.
    bool isNumber = false;
    const double n = lines.at(2).trimmed().toDouble(&isNumber);
    number = isNumber && std::isfinite(n) ? n : 0.0;
    rawLine = lines.at(3);
    if (!ExtractBetween(lines.at(4), QLatin1Char('='), QLatin1Char(']'), text3))
        ok = false;
    return ok;
}

} // namespace qv
