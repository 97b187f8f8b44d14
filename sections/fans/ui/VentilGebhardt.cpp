// GEBHARDT fans on the fan page: the maker's selection service (a program of
// its own, started by the page from the installation's GEBHARDT folder when
// it does not run) asked through its bridge library in passes over the
// series, variants and size pages of the fan's construction, and its result
// records read field by field into candidates.

#include "sections/fans/ui/VentilView.h"
#include "core/Language.h"

#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "makers/fan/FanLibraries.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/fans/FanMakerLibraries.h"
#include "sections/fans/ui/FanAnswerNumbers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The service the page started, kept until the program's main window goes.
QPointer<QProcess> g_service;

// The plug fans' size codes and their wheel diameters (mm).
int plugDiameter(int code)
{
    // Plain lookup pairs in the order 2528 up to 9010, then 1011 and 1112. These last two are
    // numerically the smallest codes but stand for the largest wheels, so a code must not be
    // compared by size. Code 4045 gives 455.
    static const std::pair<int, int> table[] = {{2528, 288}, {2831, 323}, {3135, 363}, {3540, 406}, {4045, 455},
                                                {4550, 510}, {5056, 570}, {5663, 640}, {6371, 718}, {7180, 808},
                                                {8090, 905}, {9010, 1000}, {1011, 1120}, {1112, 1250}};
    for (const auto &[c, d] : table)
        if (c == code)
            return d;
    // An unlisted code gives 0, which ReadGebhardtResults takes as the sign to drop a plug fan's
    // record.
    return 0;
}

// Latin-1 holds one byte per character, so cutting the bytes at the width cannot split a
// character.
QString cut(const QString &text, int width) { return QString::fromLatin1(text.toLatin1().left(width)); }

// One "Blackbox" call with its 32 texts in Latin-1; the answer's first 500
// bytes go to result and the answer's full length is returned.
int callBlackbox(QvGebhardtBlackboxFn blackbox, const QStringList &texts, char (&result)[500])
{
    // The byte arrays are kept in this list because the call below takes bare pointers into them,
    // which must stay valid until it returns.
    QList<QByteArray> b;
    for (const QString &t : texts)
        b << t.toLatin1();
    // The call below reads b[0] to b[31] whatever the caller supplied, so a shorter list is filled
    // up with empty texts.
    while (b.size() < 32)
        b << QByteArray();
    return blackbox(result, 500, b[0].constData(), b[1].constData(), b[2].constData(), b[3].constData(),
                    b[4].constData(), b[5].constData(), b[6].constData(), b[7].constData(), b[8].constData(),
                    b[9].constData(), b[10].constData(), b[11].constData(), b[12].constData(), b[13].constData(),
                    b[14].constData(), b[15].constData(), b[16].constData(), b[17].constData(), b[18].constData(),
                    b[19].constData(), b[20].constData(), b[21].constData(), b[22].constData(), b[23].constData(),
                    b[24].constData(), b[25].constData(), b[26].constData(), b[27].constData(), b[28].constData(),
                    b[29].constData(), b[30].constData(), b[31].constData());
}

} // namespace

// Gives code outside this file access to the plug fan table, which is local to it.
int CVentilView::GebhardtPlugDiameter(int sizeCode) { return plugDiameter(sizeCode); }

// The key under which a plug fan is looked up in the GEBHARDT table. ReadGebhardtResults passes
// the 25-character and the 15-character cut of the same model text, plus the flag for accessory
// 194 being 517.
QString CVentilView::GebhardtTableCode(const QString &second, const QString &model, bool efficiency517)
{
    return CVentMandata::GebhardtFanTableCode(second, model, efficiency517);
}

// Makes sure the service answers before a selection goes on. A service already running is used as
// it is; otherwise one is started and polled. The result rests on a last running() call, not on
// the start itself, and false comes with a message box and a status message already shown.
bool CVentilView::StartGebhardtService(int (*running)())
{
    if (running() == 1)
        return true;
    // No return stands between here and the restore below, so the wait cursor is always taken
    // back. A return added in between would leave it on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString installation = qv::dataRoot();
    QString folder = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("PATHNICOTRA"),
                                          installation + QStringLiteral("/RIVARODIV/"));
    // The default above covers a missing entry; this covers an entry that exists but comes back
    // empty.
    if (folder.isEmpty())
        folder = installation + QStringLiteral("/RIVARODIV/");
    const QFileInfo program(QDir(folder).filePath(QStringLiteral("ProSelecta2_webservice")));
    bool started = false;
    // When the program file is missing or cannot be executed nothing is started, and the check at
    // the end reports it.
    if (program.isFile() && program.isReadable() && program.isExecutable()) {
        // The service runs in its own folder; the program's current folder never changes.
        QObject *owner = qv::mainWindowTarget() ? qv::mainWindowTarget() : QCoreApplication::instance();
        // The process is a child of the owner. Its destroyed signal is sent before its children
        // are deleted, so the handler below can still use p.
        auto *p = new QProcess(owner);
        // The service ends with the program's main window.
        if (owner)
            QObject::connect(owner, &QObject::destroyed, p, [p] {
                // Asks the service to end, gives it 3 seconds, then kills it and waits up to 3
                // seconds more, so closing the program can take about 6 seconds at worst.
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            });
        p->setProgram(program.absoluteFilePath());
        p->setWorkingDirectory(program.absolutePath());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start();
        // Blocks for up to 10 seconds. The polling that follows adds up to 100 waits of 50 ms, 5
        // seconds in all, and stops early when the service answers or its process ends.
        started = p->waitForStarted(10000);
        if (!started) {
            delete p;
        } else {
            // A process left from an earlier start is given up before its pointer is replaced.
            // Deleting a QProcess also kills a program still running in it.
            if (g_service)
                g_service->deleteLater();
            g_service = p;
            // The service takes a moment to open its socket.
            for (int i = 0; i < 100 && running() != 1 && p->state() == QProcess::Running; ++i)
                QThread::msleep(50);
        }
    }
    QApplication::restoreOverrideCursor();
    // Asked afresh, so a service that came up in another way counts too, and one that started but
    // does not answer yet counts as failed.
    if (running() != 1) {
        qv::MessageBox(qv::UiText(3471033, QStringLiteral("Il programma di selezione GEBHARDT non è in esecuzione")), CBaseSect::GetTypeName(m_pVent, 0),
                       MB_OK);
        setMessage(qv::UiText(3471033, QStringLiteral("Il programma di selezione GEBHARDT non è in esecuzione")));
        return false;
    }
    return true;
}

// Runs the selection as a loop of passes, variants and size pages, while ReadGebhardtResults
// appends what each answer brings to m_candidates. True means the run came to its end, not that
// fans were found. A priceTest other than 0 lifts the width and height limits. The run may change
// the section's incrpotenza and SERIE.
bool CVentilView::SelectGebhardt(int priceTest)
{
    CVentMandata *v = m_pVent;
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("proselecta2_ws"));
    auto running = lib ? reinterpret_cast<QvGebhardtRunningFn>(lib->Entry(QVFAN_GEBHARDT_RUNNING)) : nullptr;
    auto polynomials = lib ? reinterpret_cast<QvGebhardtPolynomialsFn>(lib->Entry(QVFAN_GEBHARDT_POLYNOMIALS)) : nullptr;
    auto blackbox = lib ? reinterpret_cast<QvGebhardtBlackboxFn>(lib->Entry(QVFAN_GEBHARDT_BLACKBOX)) : nullptr;
    auto last = lib ? reinterpret_cast<QvGebhardtLastResultFn>(lib->Entry(QVFAN_GEBHARDT_LAST_RESULT)) : nullptr;
    // All four entries are needed, so a library lacking one of them is treated like no library at
    // all.
    if (!running || !polynomials || !blackbox || !last)
        return makerNotAvailable();
    COffer *o = v->m_pOffer;
    const int kind = v->GetValAccessorio(51);
    const bool plug = kind == 507;
    const bool housed = kind == 146 || kind == 147;
    const bool noSizeLimits = priceTest != 0;
    const bool serieAt = opt("SERIE_AT") == 1.0;
    // These texts are shared by reference between the two lambdas and the loop below: setUpPass
    // fills them, call sends them and moves the size page on, and the loop changes the variant. A
    // minSize of "0" also means that no further size page is due.
    QString series, variant, drive = QStringLiteral("RIEMEN"), ident = QStringLiteral("ID_KEIN");
    QString minSize = (housed || kind == 508) ? QStringLiteral("0") : QStringLiteral("2020");
    int maxNumber = housed ? 1000 : 900;
    QString maxSize = plug || !(housed || kind == 508) ? QStringLiteral("9999") : QString::number(maxNumber);
    int pass = 0;
    QString marginText, density, flow, pressure, letter, width, height;

    // Sets the request up for the current kind, SERIE and pass. For plug fans it also puts the
    // size range back to 2020 to 9999, so it must run only when a new pass begins; run between
    // size pages, it would start them over. False means the service could not be reached.
    const auto setUpPass = [&]() -> bool {
        drive = QStringLiteral("RIEMEN");
        const double margin = plug ? opt("MARGINESTDPLUGFANNICOTRA") : opt("NICOTRA_MIN_MOTMARGIN");
        // The option is a lower bound: a smaller margin in the section is raised to it and stays
        // raised after the run. With an option of 15, a margin of 10 becomes 15 and one of 20 is
        // kept.
        if (margin > v->incrpotenza) {
            v->incrpotenza = margin;
            DoDataExchange(false);
        }
        marginText = QString::asprintf("%.0f", v->incrpotenza);
        // Air density from altitude and temperature by the standard atmosphere and the gas law.
        // The clamp keeps the base of the power positive. At 20 °C, altitude 0 gives "1.20" and
        // 1000 m gives "1.07".
        const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
        const double air = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
        density = QString::asprintf("%.2f", air / ((v->TEMPERATURA + 273.15) * 287.0));
        // The flow share of this fan, sent as a whole number: 10000 at a PERC of 50 is sent as
        // "5000".
        flow = QString::asprintf("%0.f", v->PORTATA * v->PERC / 100.0);
        pressure = QString::asprintf("%0.f", v->PRESSS);
        const int s = v->SERIE;
        if (kind == 508) {
            series = QStringLiteral("RZR 10");
            if (s == 0)
                variant = QStringLiteral("15");
            else if (s == 4)
                variant = QStringLiteral("11");
        } else if (kind == 147) {
            series = QStringLiteral("RDH 00");
        } else if (kind == 146) {
            // For SERIE other than 7 and 8 the first pass asks ADH 00 and the second and third ask
            // AT. The loop moves on to those passes only when the SERIE_AT option is 1.
            series = (s != 7 && s != 8 && (pass == 1 || pass == 2)) ? QStringLiteral("AT") : QStringLiteral("ADH 00");
        } else {
            series = QStringLiteral("RLM E0-IE2");
            drive = QStringLiteral("DIR_FU_FREI");
            maxSize = QStringLiteral("9999");
            minSize = QStringLiteral("2020");
            // Accessory 54 at 153 is tested first, so with it the series stays at IE2 even when
            // accessory 194 asks for 950.
            if (v->GetValAccessorio(54) == 153)
                ident = QStringLiteral("ID_2G");
            else if (v->GetValAccessorio(194) == 950)
                series = QStringLiteral("RLM E0-IE3");
        }
        if (housed) {
            maxNumber = 1000;
            if (v->ATEX == 1)
                series += QStringLiteral("-Z");
        }
        if (!plug && (housed || kind == 508))
            maxSize = QString::number(maxNumber);
        if (housed) {
            static const std::pair<int, const char *> variants[] = {{0, "E2"}, {1, "E6"}, {2, "E4"}, {4, "E0"}};
            for (const auto &[k, name] : variants)
                if (s == k)
                    variant = QString::fromLatin1(name);
        }
        // SERIE 7 and 8 replace the series chosen above. SERIE 7 goes through S, SC and then AT-Z
        // with G2L by pass number, while SERIE 8 has the one variant TIC.
        if (kind == 146 && (s == 7 || s == 8)) {
            series = QStringLiteral("AT");
            if (s == 7) {
                if (pass == 0)
                    variant = QStringLiteral("S");
                else if (pass == 1)
                    variant = QStringLiteral("SC");
                else {
                    series = QStringLiteral("AT-Z");
                    variant = QStringLiteral("G2L");
                }
            } else {
                variant = QStringLiteral("TIC");
            }
        }
        // Must come after the table of E variants, whose entry for this SERIE it replaces in the
        // AT passes.
        if (s != 7 && s != 8 && serieAt && series == QLatin1String("AT")) {
            if (pass == 1)
                variant = QStringLiteral("S");
            else if (pass == 2)
                variant = QStringLiteral("SC");
        }
        if (!StartGebhardtService(running))
            return false;
        // Calls for a selection run with this switch at 0. GebhardtGraphRequest sets it to 1 for
        // its own call and back to 0 afterwards.
        polynomials(0);
        letter = !v->GetOutletFlag() ? QStringLiteral("A") : plug ? QStringLiteral("C") : QStringLiteral("B");
        const int position = v->m_nPosizione;
        // A unit that sizes its return branch's height itself lets a fan of
        // that branch reach twice as high: a return-branch section, or a
        // return fan of a unit whose return branch stands on the supply.
        const bool returnHeight = o && o->OTTIMIZZAHRIPRESA != 0 && (v->m_bRipresa != 0 || (v->ISRIPRESA && o->Verticale));
        const double stacked = returnHeight ? 2.5 : 1.25;
        // The limits are the section's base and height with an allowance: a base of 1000 is sent
        // as "1250.00", and a height of 1000 as "1250.00", or "2500.00" where the return branch
        // may grow.
        width = QString::asprintf("%.2f", (o ? o->GetBaseAt(position) : 0) * 1.25);
        height = QString::asprintf("%.2f", (o ? o->GetAltezzaAt(position) : 0) * stacked);
        if (noSizeLimits)
            width = height = QStringLiteral("10000.00");
        // A negative option is sent as its absolute value, replacing the section's margin in the
        // request alone. An option of -15 sends "15" and leaves incrpotenza unchanged, since a
        // negative value does not pass the lower-bound test above unless incrpotenza is lower
        // still.
        if (opt("MARGINESTDPLUGFANNICOTRA") < 0 && plug)
            marginText = QString::asprintf("%.0f", std::fabs(opt("MARGINESTDPLUGFANNICOTRA")));
        return true;
    };

    // One call of the service; true when it found fans.
    const auto call = [&]() -> bool {
        // The service knows these 32 texts by position alone, so order and count must stay as they
        // are. The text after the flow's unit is left empty on purpose of position, and
        // GebhardtGraphRequest sends its list in the same order.
        const QStringList texts{drive, series, variant, ident, QStringLiteral("ID_KEIN"), QStringLiteral("20"),
                                QStringLiteral("C"), flow, QStringLiteral("m3/h"), QString(), pressure,
                                QStringLiteral("PA"), letter, density, QStringLiteral("kg/m^3"), minSize, maxSize,
                                QStringLiteral("0,9"), QStringLiteral("1,4"), marginText, QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0"), width, QStringLiteral("MM"), height,
                                QStringLiteral("MM"), QStringLiteral("3-400-50"), QStringLiteral("NEIN"),
                                QStringLiteral("NEIN"), QStringLiteral("4.11"), QStringLiteral("DE")};
        char result[500] = {};
        const int n = callBlackbox(blackbox, texts, result);
        // The length decides: an answer of 500 bytes or less counts as no fans. A longer one did
        // not fit into result, so its full text is fetched with last().
        if (n > 500) {
            // The reported length is capped at 16 MiB before memory is taken for it. The zero
            // filling ends the text wherever the library stops writing.
            QByteArray buffer(std::min(n, 16 * 1024 * 1024) + 1, '\0');
            last(buffer.data(), int(buffer.size()));
            QString text = QString::fromLatin1(buffer.constData());
            // Brings the answer into the form ReadGebhardtResults expects, one record per line
            // with "=" before each value. "A\t1;B\t2;;A\t3" becomes "A = 1;B = 2", a blank line,
            // and "A = 3".
            text.replace(QLatin1Char('\t'), QStringLiteral(" = ")).replace(QStringLiteral(";;"), QStringLiteral("\r\n\r\n"));
            ReadGebhardtResults(text);
            // Sizes 1011 and 1112 lie outside the first page's range of 2020 to 9999, so each has
            // a page of its own. A page is asked for when the answer held the size before it:
            // "-9010-" leads to 1011, "-1011-" to 1112 with another series, and "-1112-" ends the
            // pages.
            if (v->TIPOPALE == 3) {
                if (text.contains(QLatin1String("-9010-")))
                    minSize = maxSize = QStringLiteral("1011");
                if (text.contains(QLatin1String("-1011-"))) {
                    minSize = maxSize = QStringLiteral("1112");
                    series = QStringLiteral("RLM 50-EFF1");
                }
                if (text.contains(QLatin1String("-1112-")))
                    minSize = QStringLiteral("0");
                // Still at 2020 here means the first page brought no 9010, so larger sizes are not
                // asked for.
                if (minSize == QLatin1String("2020"))
                    minSize = QStringLiteral("0");
                // A size page that brought none of its own sizes ends the pages.
                else if (minSize == QLatin1String("1011") && !text.contains(QLatin1String("-9010-")))
                    minSize = QStringLiteral("0");
                else if (minSize == QLatin1String("1112") && !text.contains(QLatin1String("-1011-")))
                    minSize = QStringLiteral("0");
            } else {
                minSize = QStringLiteral("0");
            }
            return true;
        }
        return false;
    };

    // The passes; every run ends after a bounded number of calls.
    bool newPass = true;
    // Each turn makes one call and then picks the next step. Without AT passes, a kind 147 fan
    // starting at SERIE 4 and finding nothing asks E0, L, E2, R, E4, K, E6, K1 and K2, which is
    // nine calls and well below the limit.
    for (int calls = 0; calls < 40; ++calls) {
        if (newPass && !setUpPass())
            return false;
        newPass = false;
        if (!call()) {
            // With no variant and no size page left there is nothing else to ask, so the run ends
            // here with a message. Where a variant or page remains, an empty answer just leads on
            // to the next step.
            if (variant.isEmpty() && minSize == QLatin1String("0")) {
                qv::MessageBox(QStringLiteral("Impossibile calcolare Ventilatori Rivarodiv"),
                               CBaseSect::GetTypeName(v, 0), MB_OK);
                return false;
            }
            // An empty page still leads to the next one, unlike a page with fans but without the
            // size at its edge. The tests go from the last page to the first so that one empty
            // answer moves one page on; in the opposite order 2020 would run through to "0" at
            // once.
            if (v->TIPOPALE == 3) {
                if (minSize == QLatin1String("1112"))
                    minSize = QStringLiteral("0");
                if (minSize == QLatin1String("1011")) {
                    minSize = maxSize = QStringLiteral("1112");
                    series = QStringLiteral("RLM 50-EFF1");
                }
                if (minSize == QLatin1String("2020"))
                    minSize = maxSize = QStringLiteral("1011");
            } else {
                minSize = QStringLiteral("0");
            }
        }
        // Blade types other than 0 and 1 have no variants to go through; they end with their size
        // pages.
        if (v->TIPOPALE != 0 && v->TIPOPALE != 1) {
            if (minSize != QLatin1String("0"))
                continue;
            return true;
        }
        bool variants = true;
        // With the option on, SERIE 0 of kind 146 asks ADH 00 with E2, then AT with S, then AT
        // with SC, and ends there without asking R.
        if (serieAt) {
            if (kind == 146 && pass == 0 && v->SERIE == 0) {
                pass = 1;
                newPass = true;
                continue;
            }
            if (series == QLatin1String("AT")) {
                if (variant != QLatin1String("S"))
                    return true;
                ++pass;
                newPass = true;
                continue;
            }
        } else if (kind == 146) {
            // Without the option, SERIE 7 moves from S to SC to the AT-Z pass, where the next test
            // ends the run. SERIE 8 ends after its one call.
            if (series == QLatin1String("AT") && (pass == 0 || pass == 1) && v->SERIE == 7) {
                ++pass;
                newPass = true;
                continue;
            }
            if (series == QLatin1String("AT") || series == QLatin1String("AT-Z"))
                return true;
        }
        if (variants) {
            if (variant == QLatin1String("K2"))
                return true;
            // The next variant is asked with the rest of the request unchanged, so newPass stays
            // false. SERIE 1 has two steps, E6 to K1 and K1 to K2; the others have one, and their
            // R, K or L has no E in it and so falls through to the change of series.
            if (variant.contains(QLatin1Char('E')) || variant == QLatin1String("K1")) {
                const QString was = variant;
                switch (v->SERIE) {
                case 0: variant = QStringLiteral("R"); break;
                case 1: variant = was == QLatin1String("K1") ? QStringLiteral("K2") : QStringLiteral("K1"); break;
                case 2: variant = QStringLiteral("K"); break;
                case 4: variant = QStringLiteral("L"); break;
                default: return true; // no further variant of this series
                }
                continue;
            }
        }
        // Fallback over the series: 4, 0, 2, 1.
        if (v->SERIE == 1 || !m_candidates.empty())
            return true;
        // The section's own SERIE is changed, not a copy, so after the run it holds the last
        // series tried.
        switch (v->SERIE) {
        case 4: v->SERIE = 0; break;
        case 0: v->SERIE = 2; break;
        case 2: v->SERIE = 1; break;
        default: return true; // a series outside the chain ends the run
        }
        DoDataExchange(false);
        newPass = true;
    }
    // Reached when the calls are used up; what was found until then stays in m_candidates.
    return true;
}

// Reads the prepared answer line by line, one record to a line. Values are taken by position and
// the names before "=" are not looked at, so every field has to be read or skipped in turn. The
// numbers at the line ends count both layouts together: 18 is there for plug fans alone, while 44,
// 54, 76, 80 and 82 are there for the others alone.
void CVentilView::ReadGebhardtResults(QString text)
{
    CVentMandata *v = m_pVent;
    if (!text.contains(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const int kind = v->GetValAccessorio(51);
    const bool plug = kind == 507;
    const bool atex = v->GetValAccessorio(54) == 153;
    const bool efficiency517 = v->GetValAccessorio(194) == 517;
    const QList<QSqlRecord> table = plug ? qv::FanCatalogueRows(QStringLiteral(
                                               "SELECT CODE, LUNGHEZZAMOT, ALTEZZA, LUNGHEZZAPROF, PIASTRA, VENTOLA, BOCCA "
                                               "FROM [ventilatori GEBHARDT] ORDER BY IDGEB"))
                                         : QList<QSqlRecord>();
    QHash<QString, int> firstOfCode;
    int accepted = 0;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        // The limit is for one answer and counts accepted fans; dropped records do not use it up.
        if (accepted >= 30)
            break;
        const QString line = rawLine.trimmed();
        // Blank lines between records hold no fields.
        if (!line.contains(QLatin1Char('=')))
            continue;
        qsizetype pos = 0;
        // The value of the next field: after its "=" up to its ";" (or the
        // line's end), where it stands in the line.
        const auto nextView = [&]() -> QStringView {
            const qsizetype eq = line.indexOf(QLatin1Char('='), pos);
            // Once the fields run out, each further read gives an empty value, so the numbers of a
            // shortened line become 0.
            if (eq < 0) {
                pos = line.size();
                return QStringView();
            }
            qsizetype end = line.indexOf(QLatin1Char(';'), eq + 1);
            if (end < 0)
                end = line.size();
            // The view points into line, which outlives it. From "A = 12;B = 7" the first call
            // gives " 12" and the second " 7"; the spaces are left for the reader of the value.
            const QStringView value = QStringView(line).sliced(eq + 1, end - eq - 1);
            pos = end + 1;
            return value;
        };
        const auto next = [&]() -> QString { return nextView().toString(); };
        // A value that cannot be read as a finite number gives 0, and its field is used up all the
        // same.
        const auto num = [&]() {
            double d = 0;
            return qv::AnswerNumber(nextView(), d) && std::isfinite(d) ? d : 0.0;
        };
        const auto skip = [&](int n) {
            for (int i = 0; i < n; ++i)
                nextView();
        };
        auto r = std::make_unique<RISVENT>();
        const bool warning = line.contains(QLatin1String("WARNUNG"));
        r->variante = cut(next().trimmed(), 4);                   // 1
        const double size = num();                                // 2
        r->sizeText = cut(next().trimmed(), 9);                   // 3
        const QString model = next().trimmed();                   // 4
        r->codice = cut(model, 31);
        r->descrizione = cut(model, 15);
        r->descrizione2 = cut(model, 25);
        // A plug fan gives a size code that has to be looked up, 4045 becoming 455; for the others
        // the number itself is the diameter.
        r->DIAM = plug ? plugDiameter(int(size)) : int(size);
        if (plug && r->DIAM == 0)
            continue;
        // Blade type 3 accepts only models with "-J" or "-2G" in their designation. Leaving a
        // record half read is harmless, since the next line starts with its own position.
        if (v->TIPOPALE == 3 && !model.contains(QLatin1String("-J")) && !model.contains(QLatin1String("-2G")))
            continue;
        // Read in both cases to keep the position, but used only without accessory 54 at 153. If
        // both years appear, 2013 is kept, as it is tested last.
        const QString year = next();                              // 5
        r->ergYear = 0;
        if (!atex) {
            if (year.contains(QLatin1String("2015")))
                r->ergYear = 2015;
            if (year.contains(QLatin1String("2013")))
                r->ergYear = 2013;
        }
        r->gebhardt3 = num();                                     // 6
        skip(2);                                                  // 7, 8
        const double staticAtDuty = num();                        // 9
        r->pTotale = num();                                       // 10
        // A total of 850 with a static pressure of 800 leaves 50 as the dynamic part. The static
        // value is used just for this; pStatica takes the pressure asked for.
        r->pDinamica = r->pTotale - staticAtDuty;
        skip(3);                                                  // 11-13
        r->rendStatico = num();                                   // 14
        r->rendTotale = r->rend3 = num();                         // 15
        r->gebhardt4 = num();                                     // 16
        r->speed = int(num());                                    // 17
        if (plug)
            skip(1);                                              // 18
        r->frequenza2 = num();                                    // 19
        r->potenzaAsse = num();                                   // 20
        skip(2);                                                  // 21, 22
        r->sound4 = num();                                        // 23
        r->sound2 = num();                                        // 24
        r->numVent = v->NVENTWALL;
        for (double &b : r->spettro1)                             // 25-32
            b = num();
        for (double &b : r->spettro2)                             // 33-40
            b = num();
        r->valoreControllo = num();                               // 41
        r->velocita = num();                                      // 42
        r->potenzaMaxMotore = double(float(num()));               // 43
        // For fans that are not plug fans the next field replaces the value just read. Passing
        // through float rounds it to single precision.
        if (!plug)
            r->potenzaMaxMotore = double(float(num()));           // 44
        r->limite2 = num();                                       // 45
        r->limite1 = num();                                       // 46
        skip(2);                                                  // 47, 48
        r->dimensione4 = num();                                   // 49
        skip(1);                                                  // 50
        r->potenzaElettrica = num();                              // 51
        r->maxSpeed = int(num());                                 // 52
        r->pStatica = v->PRESSS;
        // Tested as soon as the needed fields are known. In a line that ends early maxSpeed is 0,
        // so a fan with a speed above 0 is dropped. The diameter compared is the one from field 2,
        // as the AT wheel comes later in the record.
        if (r->speed > r->maxSpeed || (v->DIAMMAX > 0 && r->DIAM > v->DIAMMAX) || v->IsNotInCatalogue(*r))
            continue;
        r->gebhardt1 = num();                                     // 53
        if (!plug)
            skip(1);                                              // 54
        const double wheel = num();                               // 55
        const QString trimmedSeries = r->variante.trimmed();
        // For the AT series the diameter is taken from the wheel field instead of the size field.
        if (kind == 146 && (trimmedSeries.compare(QLatin1String("AT"), Qt::CaseInsensitive) == 0
                            || trimmedSeries.compare(QLatin1String("AT-Z"), Qt::CaseInsensitive) == 0))
            r->DIAM = int(wheel);
        r->dimensione1 = num();                                   // 56
        r->dimensione2 = num();                                   // 57
        if (plug) {
            const QString code = GebhardtTableCode(r->descrizione2, r->descrizione, efficiency517);
            // The fan's row of the table (kept while the database stays the
            // same), the first of its code; the table's codes are read once
            // per answer.
            if (firstOfCode.isEmpty())
                for (int i = int(table.size()) - 1; i >= 0; --i)
                    if (const QVariant c = table.at(i).value(0); !c.isNull())
                        firstOfCode.insert(c.toString(), i);
            const auto found = firstOfCode.constFind(code);
            const auto row = found == firstOfCode.cend() ? table.cend() : table.cbegin() + found.value();
            // Without its table row a plug fan has no dimensions, so it is reported by its code
            // and dropped.
            if (row == table.cend()) {
                qv::MessageBox(qv::UiText(3471034, QStringLiteral("Dati del ventilatore non trovati: %1")).arg(code), CBaseSect::GetTypeName(v, 0), MB_OK);
                continue;
            }
            r->dimensione3 = row->value(1).toDouble();
            // Replaces the value just read from field 57; for plug fans the table's height counts.
            r->dimensione2 = row->value(2).toDouble();
            r->gebhardt2 = row->value(3).toDouble();
            r->valoreMotore = row->value(4).toDouble();
            r->dimensioneVentola = row->value(5).toDouble();
            r->dimensione5 = row->value(6).toDouble();
        }
        // A record with "WARNUNG" in it has one field more at this place. Without this step the
        // fields after it would be read one place off.
        if (warning)
            skip(1);                                              // 58
        // With accessory 54 at 153 these 14 fields are not expected in the record, so nothing is
        // skipped.
        if (!atex)
            skip(14);                                             // 59-72
        skip(3);                                                  // 73-75
        if (!plug)
            skip(1);                                              // 76
        skip(3);                                                  // 77-79
        if (!plug)
            skip(1);                                              // 80
        r->frequenza1 = num();                                    // 81
        if (!plug)
            skip(1);                                              // 82
        const QString range = next().trimmed();                   // 83
        const qsizetype dots = range.indexOf(QLatin1String("..."));
        // The range text fills the limits only when both were 0 in their own fields. "20...60"
        // gives limite2 20 and limite1 60; a text starting with the dots is ignored.
        if (r->limite1 == 0 && r->limite2 == 0 && dots > 0) {
            r->limite2 = range.left(dots).trimmed().toDouble();
            r->limite1 = range.mid(dots + 3).trimmed().toDouble();
        }
        m_candidates.push_back(std::move(r));
        ++accepted;
    }
}

// Repeats the request for the fan already chosen, DATIVENT, with the polynomial switch on. It
// neither starts the service nor shows a message: if the service does not run, or the answer is
// 500 bytes or less, the result is false.
bool CVentilView::GebhardtGraphRequest()
{
    CVentMandata *v = m_pVent;
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("proselecta2_ws"));
    auto running = lib ? reinterpret_cast<QvGebhardtRunningFn>(lib->Entry(QVFAN_GEBHARDT_RUNNING)) : nullptr;
    auto polynomials = lib ? reinterpret_cast<QvGebhardtPolynomialsFn>(lib->Entry(QVFAN_GEBHARDT_POLYNOMIALS)) : nullptr;
    auto blackbox = lib ? reinterpret_cast<QvGebhardtBlackboxFn>(lib->Entry(QVFAN_GEBHARDT_BLACKBOX)) : nullptr;
    if (!v || !running || !polynomials || !blackbox)
        return false;
    const RISVENT &fan = v->DATIVENT;
    COffer *o = v->m_pOffer;
    const int kind = v->GetValAccessorio(51);
    QString drive = QStringLiteral("RIEMEN"), ident = QStringLiteral("ID_KEIN"), series, variant;
    const QString flow = QString::asprintf("%0.f", v->PORTATA * v->PERC / 100.0);
    const QString pressure = QString::asprintf("%0.f", v->PRESSS);
    // The range starts as the one size of the chosen fan; some of the kinds below widen or replace
    // it.
    QString minSize = QString::number(fan.DIAM), maxSize = minSize;
    const QString size = fan.sizeText.trimmed();
    if (kind == 508) {
        series = QStringLiteral("RZR 10");
        variant = size;
    } else if (kind == 147) {
        series = QStringLiteral("RDH 00");
        maxSize = QStringLiteral("1000");
    } else if (kind == 146) {
        series = QStringLiteral("ADH 00");
        const QString code = fan.codice;
        if (code.contains(QLatin1String("AT"))) {
            series = QStringLiteral("AT");
            const qsizetype first = code.indexOf(QLatin1Char(' '));
            const qsizetype second = first >= 0 ? code.indexOf(QLatin1Char(' '), first + 1) : -1;
            // Holds only if a second space exists and there is text between the two. From "AT
            // 15-11 S" the word "15-11" is taken and sent as "15/11".
            if (second > first + 1)
                maxSize = code.mid(first + 1, second - first - 1).replace(QLatin1Char('-'), QLatin1Char('/'));
        }
    } else {
        // For plug fans DIAM is the wheel in millimetres, not the size code the service is asked
        // with, so the code is taken from the four characters at position 8 of the model text.
        minSize = maxSize = fan.descrizione2.mid(8, 4);
        drive = QStringLiteral("DIR_FU_FREI");
        series = QStringLiteral("RLM E0-IE2");
        if (v->GetValAccessorio(54) == 153)
            ident = QStringLiteral("ID_2G");
    }
    if (kind == 146 || kind == 147) {
        if (series.compare(QLatin1String("AT"), Qt::CaseInsensitive) == 0) {
            // SC has to be tested before the single S, which it contains.
            if (size.contains(QLatin1String("SC"))) {
                variant = QStringLiteral("SC");
            } else if (size.contains(QLatin1String("G2L"))) {
                series = QStringLiteral("AT-Z");
                variant = QStringLiteral("G2L");
            } else if (size.contains(QLatin1Char('S'))) {
                variant = QStringLiteral("S");
            } else if (size.contains(QLatin1String("TIC"))) {
                variant = QStringLiteral("TIC");
            }
        } else {
            // An " E" in the designation tells the first variant of a SERIE from the later ones,
            // in the pairs SelectGebhardt goes through. Another SERIE leaves the variant empty.
            const bool e = fan.descrizione.contains(QLatin1String(" E"));
            switch (v->SERIE) {
            case 0: variant = e ? QStringLiteral("E2") : QStringLiteral("R"); break;
            case 1: variant = e ? QStringLiteral("E6") : QStringLiteral("K1"); break;
            case 2: variant = e ? QStringLiteral("E4") : QStringLiteral("K"); break;
            case 4: variant = e ? QStringLiteral("E0") : QStringLiteral("L"); break;
            default: break;
            }
        }
    }
    if (running() != 1)
        return false;
    polynomials(1);
    const QString letter = !v->GetOutletFlag() ? QStringLiteral("A") : kind == 507 ? QStringLiteral("C") : QStringLiteral("B");
    // Same formula and rounding as in the selection, so the fan is asked for at the same density.
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double air = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const QString density = QString::asprintf("%.2f", air / ((v->TEMPERATURA + 273.15) * 287.0));
    const QString margin = QString::asprintf("%.0f", v->incrpotenza);
    // Same positions as the selection's list, but with "0" for width and height instead of the
    // section's limits.
    const QStringList texts{drive, series, variant, ident, QStringLiteral("ID_KEIN"), QStringLiteral("20"),
                            QStringLiteral("C"), flow, QStringLiteral("m3/h"), QString(), pressure,
                            QStringLiteral("PA"), letter, density, QStringLiteral("kg/m^3"), minSize, maxSize,
                            QStringLiteral("0,9"), QStringLiteral("1,4"), margin, QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("MM"),
                            QStringLiteral("0"), QStringLiteral("MM"), QStringLiteral("3-400-50"), QStringLiteral("NEIN"),
                            QStringLiteral("NEIN"), QStringLiteral("4.11"), QStringLiteral("DE")};
    char result[500] = {};
    const int n = callBlackbox(blackbox, texts, result);
    // Put back before returning, whatever the answer was, so the switch does not stay on for later
    // calls.
    polynomials(0);
    return n > 500;
}
