// The profile drilling machine's file of a unit: the profile machinings of
// every wall grouped by their key, each group's profile and the macro calls
// with their X or Y positions, from the macro table [MACRO FORAPROFILI].

#include "offer/Offer.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/MasterRows.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

#include <algorithm>

// Builds the text file for the drilling machine in memory and writes it in one go. CreaFileProfili
// settles the path first, then walks modules, walls and machinings, and asks GetMacroProfilo for
// the macro name, variable and axis of each machining. Machinings that share a key form one block:
// a C line, an S line, a P line with the profile length, then the macro calls. Macros missing from
// the table become warnings, while folder and file errors end the run with false.
QString COffer::ProfileFileSubfolder(int year, int job)
{
    return QString::asprintf("%04d-%04d", year < 2000 ? 2000 : year, job);
}

// The selector picks the column: 0 MACRO, 1 VARIABILE, 2 ASSE. Of several matching rows the one
// with the lowest IDMACRO counts, so repeated calls with the same four keys read the same macro. A
// failed query, no row and a selector outside 0..2 give the same empty string.
QString COffer::GetMacroProfilo(int type, int face, const QString &profile, const QString &omega, int selector) const
{
    QList<QSqlRecord> rows;
    if (!qv::masterRows(qv::sectMachinesDb(),
                        QStringLiteral("SELECT MACRO, VARIABILE, ASSE FROM [MACRO FORAPROFILI] WHERE TIPOLAVORAZIONE = ? "
                                       "AND FACCIA = ? AND PROFILO = ? AND OMEGA = ? ORDER BY IDMACRO"),
                        {type, face, profile, omega}, rows)
        || rows.isEmpty() || selector < 0 || selector > 2)
        return QString();
    return rows.first().value(selector).toString();
}

bool COffer::CreaFileProfili(bool overwrite, const QString &folderGiven, QString *pathOut, QString *error,
                             QStringList *warningsOut)
{
    QString base = folderGiven;
    if (base.isEmpty()) {
        QString v = qv::GetProfileString(QStringLiteral("PATH"), QStringLiteral("PROGFTXPATH"));
        v.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (v.trimmed().isEmpty())
            v = QStringLiteral("FTX/");
        // An absolute or "~/" setting is taken as a folder of its own; a relative one, such as the
        // default "FTX/", is placed under the documents folder.
        base = QDir::isAbsolutePath(v) || v.startsWith(QLatin1String("~/")) ? qv::resolveFolder(v)
                                                                             : qv::documentsFolder() + v;
    }
    const QString folder = QDir(base).filePath(ProfileFileSubfolder(ANNO, NCOMMESSA));
    const QString text; // the unit's profile-file text: none in this program
    const QString path =
        QDir(folder).filePath(QString::asprintf("%04d-", NCOMMESSA) + text + QStringLiteral("-%1-%2.fpftxt").arg(PROGR).arg(POSMACCHINA));
    // Set before the first step that can fail, so the caller also learns the path when the result
    // is false or an existing file is kept.
    if (pathOut)
        *pathOut = path;
    const auto fail = [&] {
        if (error)
            *error = UserText(3495000, QStringLiteral("Impossibile creare il file %1")).arg(QDir::toNativeSeparators(path));
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail();
    // An existing file counts as success when overwriting is off. Its content stays, and
    // warningsOut is left untouched because no macro is looked up.
    if (QFileInfo::exists(path) && !overwrite)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail();
    QByteArray out;
    QStringList warnings;
    const QString eol = QStringLiteral("\r\n");
    const QString defaultProfile = m_codiciStruttura[0];
    const QString defaultOmega = m_codiciStruttura[1];
    for (int p = 0; p < m_moduli.size(); ++p) {
        const infoPannelliSezione &M = m_moduli.at(p);
        // The module's own omega and profile codes come before the unit's defaults; the pair
        // chosen here is part of the key for each macro lookup in this module.
        const QString omega = !M.codiceOmega.isEmpty() ? M.codiceOmega : defaultOmega;
        const QString profile = !M.codiceProfilo.isEmpty() ? M.codiceProfilo : defaultProfile;
        for (const infoPareteSezione &W : M.pareti) {
            const QList<infoLavProfili> &list = W.lavProfili;
            // One flag per machining. A block collects matching entries from further down the
            // list, and the flag keeps the outer loop from opening another block for them.
            QList<bool> handled(list.size(), false);
            for (int i = 0; i < list.size(); ++i) {
                if (handled.at(i))
                    continue;
                const qint16 key = list.at(i).s[0];
                const bool plain = list.at(i).s[1] != 3 && list.at(i).s[1] != 4;
                out += QString::asprintf("C;%04d", NCOMMESSA).toLatin1() + text.toLatin1() + eol.toLatin1();
                QList<dataMacro> macros;
                bool first = true;
                for (int c = i; c < list.size(); ++c) {
                    const infoLavProfili &m = list.at(c);
                    // Type 3 machinings never share a block with other types, even under the same
                    // key. With key 5 and types 1, 3, 2 in the list, the first block takes entries
                    // 0 and 2, and entry 1 gets a block of its own.
                    if (handled.at(c) || m.s[0] != key || ((m.s[1] != 3) != plain))
                        continue;
                    // The record holds the Y position before the X position, so d[0] and d[1] must
                    // not be swapped here.
                    const double y = m.d[0], x = m.d[1], length = m.d[2];
                    if (first) {
                        first = false;
                        out += "S;LORAN;\r\n";
                        const QString len = FormatTrimmedNumber(length, 1);
                        // The block's length comes from its first machining. For module 2 and key
                        // 5 the line starts "P;02-05;1;" in a plain block and "P;5;1;" in a type 3
                        // block.
                        out += (plain ? QString::asprintf("P;%02d-%02d;1;", p + 1, int(key))
                                      : QString::asprintf("P;%d;1;", int(key)))
                                       .toLatin1()
                               + len.toLatin1() + ";90;90\r\n";
                    }
                    const QString name = GetMacroProfilo(m.s[1], m.s[2], profile, omega, 0);
                    if (name.isEmpty()) {
                        warnings << QString::asprintf("Macro not found for tipolavorazione=%d; faccia=%d; ", int(m.s[1]),
                                                      int(m.s[2]))
                                        + QStringLiteral("profilo=%1; omega=%2").arg(profile, omega);
                        continue;
                    }
                    handled[c] = true;
                    const QString variable = GetMacroProfilo(m.s[1], m.s[2], profile, omega, 1);
                    const QString axisText = GetMacroProfilo(m.s[1], m.s[2], profile, omega, 2);
                    const bool hasAxis = !axisText.isEmpty();
                    // An empty axis means a macro without a position. Otherwise a nonzero number
                    // selects X, and 0 or text that is not a number selects Y.
                    const bool axisX = hasAxis && axisText.toInt() != 0;
                    const QString xLine = variable.isEmpty() ? QString() : QString::asprintf("X;%s;%.1f", qPrintable(variable), x);
                    const QString yLine = variable.isEmpty() ? QString() : QString::asprintf("Y;%s;%.1f", qPrintable(variable), y);
                    // Calls are gathered by macro name, so all X calls of one macro stand together
                    // in the file, and likewise its Y calls, in the order of the machinings.
                    auto found = std::find_if(macros.begin(), macros.end(),
                                              [&name](const dataMacro &d) { return d.testi[0] == name; });
                    if (found == macros.end()) {
                        dataMacro d;
                        d.testi[0] = name;
                        d.valori[0] = d.valori[1] = 1;
                        const QString head = QStringLiteral("M;") + name + eol;
                        // "NO" is a marker and not file text: the output loop below turns it into
                        // a single M line without a position.
                        if (!hasAxis)
                            d.testi[2] = QStringLiteral("NO");
                        else if (axisX)
                            d.testi[2] = head + xLine;
                        else
                            d.testi[1] = head + yLine;
                        macros.append(d);
                    } else if (hasAxis) {
                        QString &t = axisX ? found->testi[2] : found->testi[1];
                        t += eol + QStringLiteral("M;") + name + eol + (axisX ? xLine : yLine);
                        ++found->valori[axisX ? 1 : 0];
                    }
                }
                // Macros come out in the order they were first met in the block, each with its Y
                // calls before its X calls.
                for (const dataMacro &d : std::as_const(macros)) {
                    if (!d.testi[1].isEmpty())
                        out += (d.testi[1] + eol).toLatin1();
                    if (d.testi[2] == QLatin1String("NO"))
                        out += (QStringLiteral("M;") + d.testi[0] + eol).toLatin1();
                    else if (!d.testi[2].isEmpty())
                        out += (d.testi[2] + eol).toLatin1();
                }
            }
        }
    }
    // A short write, for instance on a full disk, is reported like a file that cannot be created.
    // Warnings are handed over after this test, so a failed run returns none.
    if (file.write(out) != out.size())
        return fail();
    file.close();
    if (warningsOut)
        *warningsOut = warnings;
    return true;
}
