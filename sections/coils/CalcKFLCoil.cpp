/*
 * Turns a numeric coil record into one line of text, has an external program calculate on it, and
 * turns that program's one-line answer into numbered result elements. KflInputLine checks and
 * formats the record; CalcKFLCoil writes the line into a temporary folder, runs the program there
 * and hands the first line of the answer to ReadKflAnswer. The steps depend on that order, because
 * the two sides meet through the two files and the exit code. The functions keep no state between
 * calls, and the caller's record must hold at least 38 elements.
 */
#include "sections/coils/CalcKFLCoil.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

const char *kIn = "KFLCOILin.cfg";
const char *kOut = "KFLCOILout.cfg";

// The leading number of a text, its rest ignored; 0 for none.
double leadingNumber(QString text)
{
    // A decimal comma becomes the point that strtod reads, so "12,5 kW" gives 12.5. Texts such as
    // "inf" or "nan", which strtod also accepts, end as 0.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray bytes = text.trimmed().toLatin1();
    const double v = std::strtod(bytes.constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

bool inRange(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }
bool atLeast0(double v) { return std::isfinite(v) && v >= 0; }

// The 32 field values after the checks of the record, or false.
bool checked(const double *in, double (&f)[32])
{
    for (int i = 0; i < 38; ++i)
        if (!std::isfinite(in[i]))
            return false;
    // Ranges are tested on the raw value and cases are chosen on the truncated one: 2.7 passes as
    // kind 2, while 4.2 is refused.
    const int kind = int(std::trunc(in[0]));
    if (!inRange(in[0], 1, 4) || !inRange(in[1], 21, 29) || !inRange(in[2], 21, 35))
        return false;
    // 20 is accepted but 21 is not. The -1 that KflPitchCode gives for an unlisted pitch fails
    // here too and refuses the whole record.
    if (!(in[3] == 20 || inRange(in[3], 22, 50)) || !atLeast0(in[4]) || !inRange(in[5], 31, 51) ||
        !inRange(in[6], 0, 1))
        return false;
    const int fluid = int(std::trunc(in[7]));
    const bool water = kind == 1 || kind == 2;
    if (water ? !inRange(in[7], 1, 10) : !(fluid == 1 || fluid == 2 || (fluid >= 4 && fluid <= 11)))
        return false;
    double parameter = in[8];
    // For kinds 1 and 2 the range of in[8] depends on the fluid: 2 to 6 need 10 to 100, 7 to 9
    // take a whole number from 0 to 4 (up to 3 for 7), and the others send 0 whatever was given.
    // Kinds 3 and 4 send it unchanged.
    if (water) {
        if (fluid >= 2 && fluid <= 6) {
            if (!inRange(in[8], 10, 100))
                return false;
        } else if (fluid >= 7 && fluid <= 9) {
            const int whole = int(std::trunc(in[8]));
            if (whole < 0 || whole > 4 || (whole == 4 && fluid == 7))
                return false;
            parameter = whole;
        } else {
            parameter = 0;
        }
    }
    if (!inRange(in[9], 0, 10) || !inRange(in[10], -1, 13) || !inRange(in[11], 1, 3))
        return false;
    for (int i = 12; i <= 16; ++i)
        if (!atLeast0(in[i]))
            return false;
    if (!inRange(in[17], 0, 1) || !atLeast0(in[18]) || !atLeast0(in[19]) || !inRange(in[21], 0, 1))
        return false;
    if (!atLeast0(in[30]) || !atLeast0(in[31]) || !atLeast0(in[32]) || !inRange(in[33], 0, 2))
        return false;
    if (fluid == 10 && water)
        for (int i = 34; i <= 37; ++i)
            if (!atLeast0(in[i]))
                return false;
    for (int i = 0; i < 32; ++i)
        f[i] = in[i];
    f[8] = parameter;
    // Alternatives: what is not chosen is written as 0.
    f[19] = in[18] == 0 ? in[19] : 0;
    // These tests read in and not f, so clearing one field cannot bring another back: with in[22]
    // and in[26] both nonzero, both are written as 0. in[29] also needs in[30] above 0.
    f[22] = in[26] == 0 && in[29] == 0 ? in[22] : 0;
    f[26] = in[22] == 0 && in[29] == 0 ? in[26] : 0;
    f[29] = in[30] > 0 && in[22] == 0 && in[26] == 0 ? in[29] : 0;
    f[24] = kind >= 3 || in[25] == 0 ? in[24] : 0;
    f[25] = kind == 4 || (water && in[24] == 0) ? in[25] : 0;
    return true;
}

} // namespace

QString KflInputLine(const double *in)
{
    double f[32];
    if (!checked(in, f))
        return {};
    // Field formats: integers "%d", the liquid flow "%.7f", the others "%.3f".
    static const char kInteger[32] = {1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QString line;
    for (int i = 0; i < 32; ++i) {
        // Seven decimals keep small flows: 900 l/h is 0.00025 in element 25 and is written
        // "0,0002500", where three decimals would leave "0,000".
        QString field = kInteger[i] ? QString::number(int(std::trunc(f[i])))
                                    : QString::asprintf(i == 25 ? "%.7f" : "%.3f", f[i]);
        field.replace(QLatin1Char('.'), QLatin1Char(','));
        line += field + QLatin1Char(';');
    }
    return line;
}

void ReadKflAnswer(const QString &line, const double *in, COILMULTIRESULT &out)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    // Field numbers count from 1. A field past the end of a short line reads as empty text and so
    // as 0; element 26 is then 0, which Check::kfl refuses.
    auto text = [&fields](int field) { return field <= fields.size() ? fields.at(field - 1) : QString(); };
    auto number = [&text](int field) { return leadingNumber(text(field)); };
    // Element, field and factor of the numbers.
    static const struct {
        int element, field;
        double factor;
    } numbers[] = {{3, 1, 1},     {4, 2, 1},     {5, 3, 1},      {6, 4, 100},     {7, 5, 1},      {8, 6, 100},
                   {9, 7, 1},     {10, 8, 1},    {11, 9, 1000},  {12, 10, 1},     {13, 11, 1},    {14, 12, 1000},
                   {15, 13, 1},   {16, 14, 1e-3}, {17, 15, 1e-3}, {19, 17, 1000},  {20, 18, 1000}, {21, 19, 1},
                   {22, 20, 1},   {23, 21, 1},   {24, 22, 1},    {25, 23, 1},     {26, 24, 1},    {27, 25, 1e-3},
                   {28, 26, 1e-3}, {29, 27, 1},  {30, 28, 1},    {32, 29, 1},     {33, 30, 1},    {31, 31, 1},
                   {2, 34, 1}};
    for (const auto &n : numbers)
        out.Set(n.element, number(n.field) * n.factor);
    // Field 16 wins unless it is 0, then field 15 stands in: 2500 in field 15 and 0 in field 16
    // give 2.5.
    out.Set(18, (number(16) != 0 ? number(16) : number(15)) / 1000.0);
    out.Set(0, text(32));
    out.Set(1, text(33));
    for (int i = 34; i <= 37; ++i)
        out.Set(i, in[i]);
    const int kind = int(std::trunc(in[0]));
    if (int(std::trunc(in[7])) == 10 && (kind == 1 || kind == 2))
        out.Set(38, QStringLiteral("MyFluid"));
}

QString KflProgramPath() { return fileInFolder(dataRoot() + QLatin1Char('/'), QStringLiteral("KFLCOIL")); }

int CalcKFLCoil(const double *in, COILMULTIRESULT &out, bool quiet)
{
    auto say = [quiet](const QString &text) {
        if (!quiet)
            AfxMessageBox(text, MB_OK);
    };
    if (!in)
        return -98;
    const QString line = KflInputLine(in);
    if (line.isEmpty())
        return -98;
    const std::unique_ptr<QTemporaryDir> folder = qv::privateTempDir(QStringLiteral("kfl"));
    QFile input(folder ? folder->filePath(QLatin1String(kIn)) : QString());
    // Writes are buffered, so flush brings out a failure such as a full disk before the program
    // starts. Latin-1 takes one byte per character, which makes the byte count comparable with the
    // line's length.
    if (!folder || !input.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        input.write(line.toLatin1()) != line.size() || !input.flush()) {
        say(QStringLiteral(" error input file KFL"));
        return -99;
    }
    input.close();
    // The program of the installation folder, started from an argument list
    // (no shell) in the exchange's folder, stopped at the time limit.
    const QString program = KflProgramPath();
    // Without an installed program the run is skipped; the new folder then has no answer file, and
    // the exchange ends with -99 below.
    if (!program.isEmpty() && QFile::exists(program)) {
        QProcess run;
        run.setWorkingDirectory(folder->path());
        run.setProgram(program);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start();
        // The two waits add up, 5 s to start and 30 s to finish, and block the calling thread
        // meanwhile.
        const bool finished = run.waitForStarted(5000) && run.waitForFinished(kKflTimeLimitMs);
        if (!finished || run.exitStatus() != QProcess::NormalExit) {
            // Stopped at the time limit or crashed: no answer to read.
            run.kill();
            run.waitForFinished(2000);
            say(QStringLiteral(" error output file KFL"));
            return -99;
        }
        // Exit code 1 is the success value here, so the usual 0 counts as a failure and returns
        // -1000, while 3 returns -3.
        if (run.exitCode() != 1) {
            // The program's own code, said in KFL's name.
            const int n = run.exitCode();
            QString text = InterfaceLanguage().GetText(947364);
            if (text.trimmed().isEmpty())
                text = QStringLiteral("KFL: (V1)");
            ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::number(n));
            say(text);
            return n > 0 ? -n : -1000 + n;
        }
    }
    QFile answer(folder->filePath(QLatin1String(kOut)));
    if (!answer.open(QIODevice::ReadOnly)) {
        say(QStringLiteral(" error output file KFL"));
        return -99;
    }
    // The first line only, read within its bounds.
    const QByteArray first = answer.readLine(64 * 1024);
    // The result 0 says that a line was read, even an empty one; whether it holds a usable rating
    // is for the caller to judge from the elements.
    ReadKflAnswer(QString::fromLatin1(first).trimmed(), in, out);
    return 0;
}

} // namespace qv
