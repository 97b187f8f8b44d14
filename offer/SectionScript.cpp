// The drawing scripts of the sections: text files of line commands whose
// coordinates are formulas of the section, drawn into a graphics collection
// of the production drawing.

#include "offer/Offer.h"

#include "cad/CadModel.h"
#include "platform/Paths.h"
#include "sections/framework/BaseSect.h"

#include <QFile>
#include <QTextStream>

namespace {

// Turns a text script into line entities. Each line read is split into a command and its argument
// formulas, the formulas are evaluated for the section, and the resulting segment goes into the
// graphics. A pen position links the commands: it starts at the origin and moves to the end of
// each drawn segment, and LINETO measures from it.
struct ScriptCommand {
    int kind = 0; // 1 LINE, 2 LINETO
    QStringList arguments;
};

// The command of one line: the arguments between the first "(" and ")",
// separated by ",".
ScriptCommand parseLine(const QString &line)
{
    ScriptCommand c;
    if (line.contains(QLatin1String("LINETO(")))
        c.kind = 2;
    else if (line.contains(QLatin1String("LINE(")))
        c.kind = 1;
    else
        return c;
    const qsizetype open = line.indexOf(QLatin1Char('('));
    qsizetype close = line.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        close = line.size();
    // A formula in a script can hold neither a comma nor a closing bracket of its own, because the
    // split does not look at nesting.
    c.arguments = line.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    return c;
}

} // namespace

QString COffer::SectionScriptPath(const CQuotaLamiera &part)
{
    const QString name = part.testi39[1].trimmed();
    return qv::fileInFolder(qv::dataRoot() + QStringLiteral("/SCRIPT/"), name);
}

void COffer::DrawSectionScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part)
{
    const QString path = SectionScriptPath(part);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The file is opened first, so a part without a readable script returns quietly even when
    // graphics is null.
    if (!graphics)
        throw qv::cad::CadError::invalidPointer(QStringLiteral("Graphics"));
    QTextStream in(&file);
    double px = 0, py = 0, pz = 0;
    // A missing or blank argument counts as 0, so LINE(0,0,0,500) ends at (500, 0, 0).
    const auto value = [this, section](const QStringList &a, int i) {
        if (i >= a.size())
            return 0.0;
        const QString f = a.at(i).trimmed();
        return f.isEmpty() ? 0.0 : EvaluateFormula(f, section);
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The first blank line ends the script; commands below it are not drawn.
        if (line.trimmed().isEmpty())
            break;
        const ScriptCommand c = parseLine(line);
        if (c.kind == 0)
            continue;
        double x1 = px, y1 = py, z1 = pz, x2, y2, z2, extra;
        if (c.kind == 1) {
            x1 = value(c.arguments, 0);
            y1 = value(c.arguments, 1);
            z1 = value(c.arguments, 2);
            x2 = value(c.arguments, 3);
            y2 = value(c.arguments, 4);
            z2 = value(c.arguments, 5);
            extra = value(c.arguments, 6);
        } else {
            // LINETO arguments are offsets: with the pen at (100, 50, 0), LINETO(200) ends at
            // (300, 50, 0).
            x2 = px + value(c.arguments, 0);
            y2 = py + value(c.arguments, 1);
            z2 = pz + value(c.arguments, 2);
            extra = value(c.arguments, 3);
        }
        graphics->AddLine(x1, y1, z1, x2, y2, z2);
        px = x2;
        py = y2;
        pz = z2;
        if (extra > 0)
            graphics->AddLine(0, 100, 0, 500, 100, 0);
    }
}
