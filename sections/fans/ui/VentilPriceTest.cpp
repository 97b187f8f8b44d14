// The price test of the fan page, for the people who keep the price list:
// the current maker's selection over a range of air flows and series, every
// candidate's article codes looked up in the price list; or the motors of the
// current motor make and their price codes. The codes the list lacks can be
// saved to a text file.

#include "sections/fans/ui/VentilView.h"

#include "app/AppRecords.h"
#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const char *const kCaption = "Test prezzi";

// Whether the price list holds a code (blanks trimmed); the application's
// open list when there is one, else the prices database.
bool priceListed(const QString &code)
{
    // The blanks are trimmed here, so both the open list and the database query look for the same
    // key.
    const QString key = code.trimmed();
    if (CCTAApp *app = AfxGetApp(); app && app->prezzi().isOpen())
        return app->prezzi().Seek(QStringLiteral("CODINTERNO"), key);
    // The false argument keeps Qt from opening the connection as a side effect of fetching it. If
    // the connection is not usable, prepare or exec fails and the code counts as not listed.
    QSqlQuery q(QSqlDatabase::database(g_dsPrezzi.connectionName(), false));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM PREZZI WHERE CODINTERNO = ?"))))
        return false;
    q.addBindValue(key);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

} // namespace

// Input order and duplicates are kept: a code that is absent and occurs twice in the list is
// returned twice.
QStringList CVentilView::MissingPriceCodes(const QStringList &codes)
{
    QStringList missing;
    for (const QString &c : codes)
        if (!priceListed(c))
            missing << c;
    return missing;
}

// The caller must have set one override cursor beforehand. It is popped first, so the message and
// the file dialog appear with the normal pointer. The codes argument is the number tested, and
// only a non-empty missing list leads on to saving.
void CVentilView::ReportPriceTest(int codes, const QStringList &missing, const QString &defaultName)
{
    QApplication::restoreOverrideCursor();
    qv::MessageBox(QString::asprintf("Fine test prezzi.\nNumero risultati: %d\nNumero prezzi non trovati: %d", codes,
                                     int(missing.size())),
                   QString::fromLatin1(kCaption), MB_OK | MB_ICONINFORMATION);
    if (missing.isEmpty())
        return;
    QFileDialog dialog(this, QString::fromLatin1(kCaption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*)")});
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().first());
    // The chosen name made safe; the file lies in the chosen folder.
    QString name = chosen.fileName();
    if (m_pVent && m_pVent->m_pOffer)
        name = m_pVent->m_pOffer->MakeFileNameSafe(name);
    if (name.isEmpty())
        return;
    QFile out(QDir(chosen.absolutePath()).filePath(name));
    // Truncate replaces an existing file of that name, and Text writes each newline in the
    // platform's own form.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qv::MessageBox(out.errorString(), QString::fromLatin1(kCaption), MB_OK | MB_ICONERROR);
        return;
    }
    for (const QString &c : missing)
        out.write(c.toUtf8() + '\n');
}

// Answering No here passes on to the motor test, so false comes back only when both questions are
// declined.
bool CVentilView::RunFanPriceTest()
{
    CVentMandata *v = m_pVent;
    if (qv::MessageBox(QStringLiteral("Iniziare il test dei prezzi per i ventilatori del costruttore corrente?"),
                       QString::fromLatin1(kCaption), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return RunMotorPriceTest();
    // The map serves as a set: a code met at many duty points is looked up and counted once, and
    // keys() returns the codes sorted.
    QMap<QString, int> codes;
    ClearResults();
    // The sweep overwrites the series and the air flow, so the user's values are held here and put
    // back after the report.
    const int series = v->SERIE;
    const double flow = v->PORTATA;
    v->CALCOLATO = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 79 flows by 4 series make 316 passes. Ziehl-Abegg searches in series 0 only, so at most 79
    // times.
    for (int q = 1000; q <= 79000; q += 1000)
        for (int s : {4, 0, 2, 1}) {
            v->PORTATA = q;
            v->SERIE = s;
            switch (v->marca) {
            case CVentMandata::Gebhardt: SelectGebhardt(1); break;
            case CVentMandata::Comefri: SelectComefri(1); break;
            case CVentMandata::ZiehlAbegg:
                if (s == 0 && GetOptionValue(QStringLiteral("ZIEHL2014")) == 1.0)
                    SearchZiehl(QString());
                break;
            default: break;
            }
        }
    const bool plug = v->TIPOPALE == 3 || v->GetValAccessorio(51) == 507;
    for (int i = 0; i < int(m_candidates.size()); ++i) {
        // GetCodiceArticolo takes no argument and works from the current fan, so each candidate is
        // made current before its code is asked for.
        v->DATIVENT = *m_candidates[size_t(i)];
        // For these Comefri fans the motor is selected before the article code is built.
        if (plug && v->marca == CVentMandata::Comefri)
            SelectMotor(true);
        const QString c = v->GetCodiceArticolo();
        codes.insert(c, i);
        // Each candidate gives its plain code and one paint code. For code X, without plug:
        // XVERN60; plug Comefri: X-VERN2025; plug Gebhardt, and Ziehl-Abegg in either case:
        // XVERN80.
        if (!plug && v->marca != CVentMandata::ZiehlAbegg)
            codes.insert(c + QStringLiteral("VERN60"), i);
        else
            codes.insert(c + (v->marca == CVentMandata::Comefri ? QStringLiteral("-VERN2025") : QStringLiteral("VERN80")), i);
        // A third code, XFLOW, is added only with accessory 213 present, and not for Ziehl-Abegg
        // or plug Gebhardt fans.
        if (v->marca != CVentMandata::ZiehlAbegg && !(v->marca == CVentMandata::Gebhardt && plug)
            && v->m_mapAccessori.contains(213))
            codes.insert(c + QStringLiteral("FLOW"), i);
    }
    const QStringList missing = MissingPriceCodes(codes.keys());
    ReportPriceTest(int(codes.size()), missing, QStringLiteral("Missing price list"));
    v->SERIE = series;
    v->PORTATA = flow;
    return true;
}

bool CVentilView::RunMotorPriceTest()
{
    CVentMandata *v = m_pVent;
    if (qv::MessageBox(QStringLiteral("Iniziare il test dei prezzi dei motori per la ditta corrente?"),
                       QString::fromLatin1(kCaption), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    int make = 1;
    // Accessory 54 picks the DITTA number of the query; its value 99999999 stands for two makes,
    // which accessory 194 tells apart. An unlisted value keeps make 1.
    switch (v->GetValAccessorio(54)) {
    case 153: make = 2; break;
    case 99999999: make = v->GetValAccessorio(194) == 517 ? 4 : 5; break;
    case 515: make = 3; break;
    case 516: make = 6; break;
    default: break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CODPREZZO, KW, DITTA, TIPO FROM MOTORI "
                                                "WHERE ATTIVO <> 0 AND DITTA = ? ORDER BY KW")))) {
        // ReportPriceTest, which normally pops the wait cursor, is not reached on this path, so it
        // is popped here.
        QApplication::restoreOverrideCursor();
        return true;
    }
    q.addBindValue(make);
    if (!q.exec()) {
        QApplication::restoreOverrideCursor();
        return true;
    }
    // Each motor's price code base and type, as the motor selection sets them.
    QStringList codes;
    while (q.next()) {
        // GetFanCode takes its input from the object's state, so the motor fields are filled
        // before each call.
        v->DATIMOTORE.codPrezzo = q.value(0).toString().trimmed();
        v->DATIMOTORE.codice = v->DATIMOTORE.codPrezzo;
        v->DATIMOTORE.KW = q.value(1).toDouble();
        v->DATIMOTORE.MOTORE = q.value(3).toInt();
        codes << v->GetFanCode();
    }
    const QStringList missing = MissingPriceCodes(codes);
    // Unlike in the fan test, codes is a plain list: two motors sharing a price code count as two
    // and, if unlisted, are reported twice.
    ReportPriceTest(int(codes.size()), missing, QStringLiteral("Missing motor price list"));
    return true;
}
