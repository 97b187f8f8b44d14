// The files of the sheet-metal part export (see SheetExport.h).

#include "production/SheetExport.h"

#include "cad/CadModel.h"
#include "core/DbFailure.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace qv::production {

// Makes the files that a cutting shop needs for the sheet-metal parts of a unit: a job folder, a
// DXF for a part, a small job file and an entry in a shared order list. The steps are separate
// functions joined by file paths, so the drawing's path also yields the job file's name. Only
// OrdersFile keeps state between calls: it has to be opened on a folder before entries can be
// appended. Failures come back as false, and the part writer also fills a text for the user.
QString SheetJobFolderName(COffer &u)
{
    // A non-empty text from this hook takes the place of the whole composed name.
    const QString hooked = u.GetLamBarText1();
    if (!hooked.isEmpty())
        return hooked;
    // The free texts are joined with + rather than passed through the format, so a % in them stays
    // literal. With year 2024, number 37, customer CUST, reference R1 and row 512 the name is
    // "2024-CUST-Off20240037-R1-512" before it is made file-safe.
    const QString name = QString::asprintf("%d-", int(u.ANNO)) + u.Cliente
                         + QString::asprintf("-Off%d%.4d-", int(u.ANNO), int(u.PROGR)) + u.RIFERIMENTO
                         + QString::asprintf("-%d", u.IDOfferRighe);
    return u.MakeFileNameSafe(name);
}

QString SheetMaterialName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("ZINCATO");
    case 2: return QStringLiteral("ALLUMINIO");
    case 3: return QStringLiteral("INOX AISI 304");
    case 4: return QStringLiteral("ZINCATO PLASTIFICATO");
    case 5: return QStringLiteral("ZINCATO VERNICIATO");
    case 6: return QStringLiteral("INOX AISI 316");
    // The numbering jumps from 6 to 16; codes 7 to 15 fall to the default and give an empty name.
    case 16: return QStringLiteral("ACCIAIO PREVERNICIATO");
    case 17: return QStringLiteral("BLACK STEEL");
    default: return QString();
    }
}

QString SheetBaseFolder(const QString &fallback)
{
    QString value = qv::GetProfileString(QStringLiteral("PATH"), QStringLiteral("DWGLAMPATH"), fallback);
    // Tested after the fallback has been applied, so a blank fallback also ends at "DWG/".
    if (value.trimmed().isEmpty())
        value = QStringLiteral("DWG/");
    // Done before the tests below, which look for forward slashes: "~\LAM" has to become "~/LAM"
    // to be recognised.
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // QDir does not count "~/" as absolute, hence its own test. The other relative values are
    // appended directly to the documents folder, so "DWG/" becomes that folder plus "DWG";
    // cleanPath drops the final slash, which is put back below.
    QString folder = QDir::isAbsolutePath(value) || value.startsWith(QLatin1String("~/"))
                         ? qv::resolveFolder(value)
                         : QDir::cleanPath(qv::documentsFolder() + value);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString SheetJobFilePath(const QString &drawingFile)
{
    // "A12.dxf" has 7 characters, so 4 are kept and the result is "A12.PPI". The lower bound of 0
    // matters for names under three characters, because left() with a negative count returns the
    // whole string.
    return drawingFile.left(std::max<qsizetype>(0, drawingFile.size() - 3)) + QStringLiteral("PPI");
}

bool WriteSheetJobFile(const QString &path, const QString &material, double thickness, const QString &header)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The file is opened without text mode, so the CR LF pairs are written out here. One decimal
    // is kept for the thickness: 0.78 goes out as 0.8.
    QByteArray text = "#UNITS=MM\r\n#MATERIAL=" + material.toLatin1() + "\r\n"
                      + QString::asprintf("#THICKNESS=%.1f\r\n", thickness).toLatin1();
    if (!header.isEmpty())
        text += "#GEO_JOB_ID=" + header.toLatin1() + "\r\n";
    // Latin-1 gives one byte for each character, and write() returns the bytes taken or -1, so a
    // short or failed write gives false.
    return f.write(text) == text.size();
}

bool OrdersFile::open(const QString &folder)
{
    // A list still open on another folder is closed first, since QFile needs to be closed before
    // its name changes.
    close();
    // Stored before the open is tried and kept after close(), so folder() tells the last folder
    // asked for, not whether the list is open; isOpen() answers that.
    m_folder = folder;
    m_file.setFileName(QDir(folder).filePath(QStringLiteral("ORDERS.MRP")));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Append mode keeps earlier entries, so the first line is written only while the file has no
    // content, and reopening a filled list does not repeat it.
    if (m_file.size() == 0)
        m_file.write("55aa55aa\r\n");
    return true;
}

void OrdersFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool OrdersFile::append(const QString &job, const QString &material, double thickness, int quantity)
{
    if (!m_file.isOpen())
        return false;
    // Job "A12" in ZINCATO, 0.8 thick, 4 pieces gives "A12,ZINCATO,0.8,4" and then the fixed tail.
    // The fields are not quoted, so the column positions hold only while job and material contain
    // no comma.
    const QByteArray line = job.toLatin1() + ',' + material.toLatin1() + ','
                            + QString::asprintf("%.1f,%d,,,,,,,,,1,10,10\r\n", thickness, quantity).toLatin1();
    return m_file.write(line) == line.size();
}

bool PrepareSheetJobFolder(COffer &u, const QString &base, bool clean, QString *folder)
{
    const QString job = QDir(base).filePath(SheetJobFolderName(u));
    const bool made = QFileInfo(job).isDir() || QDir().mkpath(job);
    // Set before the failure return, so the caller has a target folder in both cases. The made
    // folder gets a final slash; base is passed on as it came.
    if (folder)
        *folder = made ? job + QLatin1Char('/') : base;
    if (!made)
        return false;
    if (clean) {
        // The unit's own job folder only, and only its files.
        for (const QFileInfo &f : QDir(job).entryInfoList(QDir::Files | QDir::Hidden)) {
            // The search starts at the second character, so a leading dot alone does not count:
            // "a.dxf" is deleted, while "README" and ".keep" stay. A file that cannot be removed
            // is left there and does not change the result.
            if (f.fileName().indexOf(QLatin1Char('.'), 1) > 0)
                QFile::remove(f.filePath());
        }
    }
    return true;
}

bool SheetPartListLine(const CQuotaLamiera &part, QString *line)
{
    // Keeps at(i) within range in the loop below.
    if (part.valori.size() < 20)
        return false;
    QString out = part.nome + QLatin1Char(' ') + FormatTrimmedNumber(part.dim1, 2) + QLatin1Char('x')
                  + FormatTrimmedNumber(part.dim2, 2) + QStringLiteral(": ");
    // Names are matched to the non-zero values in order, not by position: with names "A;B" and
    // values 100, 0, 50 the line ends in "A 100 B 50 ". When the names run out, value() gives an
    // empty string and the number is still listed.
    const QStringList names = part.testi46[2].split(QLatin1Char(';'));
    int next = 0;
    for (int i = 0; i < 20; ++i) {
        const double v = part.valori.at(i);
        if (v == 0)
            continue;
        out += names.value(next++) + QLatin1Char(' ') + FormatTrimmedNumber(v, 2) + QLatin1Char(' ');
    }
    if (line)
        *line = out;
    return true;
}

bool IsDrawingFileName(const QString &text)
{
    const QString t = text.trimmed();
    // The excluded characters are those of formulas and conditions, so "PLATE.DXF" passes and
    // "X>10;a.dxf" does not. Being static, the pattern is built once.
    static const QRegularExpression name(QStringLiteral("^[^@=<>;()]+\\.(dxf|dwg)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(t).hasMatch();
}

bool WriteSheetPartFile(CProduzioneDwgBase &view, quint32 code, const QString &path, QString *error)
{
    COffer *u = view.offer();
    if (!u)
        return false;
    // A part that cannot be drawn or written: the user reads which file, in
    // the interface language; the drawing library's own words go to the log.
    const auto refused = [&path, error](const QString &detail) {
        // Returns false itself, so the catch blocks below can report and leave in one statement.
        qv::LogFailureDetail(QStringLiteral("sheet part ") + path, detail);
        if (error)
            *error = qv::FileNotWrittenText(QDir::toNativeSeparators(path));
        return false;
    };
    CQuotaLamiera part;
    CBaseSect *section = nullptr;
    // The size test comes before the values are read. Writing !(v > 0) instead of v <= 0 also
    // turns away a NaN.
    if (view.PickSheetPart(code, part, section) != 1 || part.valori.size() < 20 || !(part.Valore(0) > 0)
        || !(part.Valore(1) > 0)) {
        if (error)
            *error = UserText(3495005, QStringLiteral("Unable to find detail for the selected metal sheet"));
        return false;
    }
    qv::cad::Drawing drawing;
    drawing.layers().Add(QStringLiteral("0"));
    qv::cad::Graphics &g = drawing.graphics();
    // A ready-made part (the base frame's corner plate) is cut as its
    // detail drawing has it, holes and all: the block the part names, or
    // the whole drawing.
    if (IsDrawingFileName(part.testo29)) {
        const QString folder = CProduzioneDwgBase::drawingsFolder() + QStringLiteral("EXTRADWG/");
        const QString file = CProduzioneDwgBase::findInFolder(folder, part.testo29.trimmed());
        if (file.isEmpty()) {
            if (error)
                *error = UserText(3495003, QStringLiteral("Impossibile leggere il disegno %1"))
                             .arg(QDir::toNativeSeparators(folder + part.testo29.trimmed()));
            return false;
        }
        try {
            qv::cad::Drawing detail;
            qv::cad::readDxf(detail, file);
            const QString block = part.testi39[0].trimmed();
            // Starts at the whole drawing and is moved to the block only when the part names one.
            const qv::cad::Graphics *source = &detail.graphics();
            if (!block.isEmpty()) {
                const qv::cad::BlockPtr def = detail.blocks().Item(block);
                if (!def) {
                    if (error)
                        *error = UserText(3495003, QStringLiteral("Impossibile leggere il disegno %1"))
                                     .arg(QDir::toNativeSeparators(file) + QStringLiteral(" (") + block + QLatin1Char(')'));
                    return false;
                }
                source = &def->graphics();
            }
            // Copies are appended because the detail drawing ends with this block, while the new
            // drawing must keep its own entities.
            for (const qv::cad::GraphicPtr &member : source->list())
                g.Append(member->Duplicate());
            drawing.SaveAs(path);
        } catch (const qv::cad::CadError &e) {
            return refused(e.text());
        } catch (const std::exception &e) {
            return refused(QString::fromLocal8Bit(e.what()));
        }
        // A ready-made part ends here; the bend deduction, outline and hole steps below are not
        // run for it.
        return true;
    }
    try {
        const double B = view.SheetBendDeduction(part, section);
        view.DrawSheetOutline(part, B, g);
        view.DrawSheetHoles(section, part, code, g);
        // Only the low word selects the kind of part, and 50000 is taken off when present. So
        // 62345 and 12345 both give 12345, which lies in 10000 to 19999 and gets the panel
        // machining; 5000 does not.
        const quint32 lo = code & 0xffffu;
        const quint32 i = lo >= 50000 ? lo - 50000 : lo;
        if (i >= 10000 && i < 20000)
            view.DrawPanelSheetMachining(part, B, g);
        // Saved last, so an exception in a drawing step leaves the file at path untouched.
        drawing.SaveAs(path);
    } catch (const qv::cad::CadError &e) {
        return refused(e.text());
    } catch (const std::exception &e) {
        return refused(QString::fromLocal8Bit(e.what()));
    }
    return true;
}

} // namespace qv::production
