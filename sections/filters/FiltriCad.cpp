// The filter section's production records and its block and price
// self-test.

#include "sections/filters/Filtri.h"

#include "calc/Prezzi.h"
#include "core/AppHelpers.h"
#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

std::function<QString(const QString &, const QString &)> CFiltri::s_chooseMissingPriceList;

QStringList CFiltri::RunFilterSelfTest(infoPannelliSezione &module)
{
    // The test's own log of an earlier run goes; it lives beside the
    // program's log in the documents folder.
    QFile::remove(QFileInfo(LogFilePath()).absoluteDir().filePath(QStringLiteral("testfiltri.log")));
    infoDwg entry;
    entry.posSezione = m_nPosizione;
    entry.x = 0.0;
    entry.y = 0.0;
    QStringList missing;
    QSqlDatabase db = qv::sectMachinesDb();
    QSqlQuery q(db);
    if (db.isOpen()
        && q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDFILTRO, NOMEBLOCCO, ATTIVO, CODICEPREZZO FROM INFOFILTRI "
                                               "WHERE ATTIVO <> 0")))) {
        CPrezziAccessor &prices = CPrezziAccessor::Current();
        while (q.next()) {
            const QString block = q.value(1).toString();
            if (!block.isEmpty()) {
                entry.v12 = 1;
                entry.nome = block + QStringLiteral("_L");
                module.disegni.append(entry);
                entry.v12 = 4;
                entry.nome = block + QStringLiteral("_P");
                module.disegni.append(entry);
                entry.x += 700.0;
                if (entry.x > 20000.0) {
                    entry.x = 0.0;
                    entry.y += 650.0;
                }
            }
            const QString code = q.value(3).toString().trimmed();
            if (!prices.Seek(code) || prices.IsEOF())
                missing.append(code);
        }
    }
    if (missing.isEmpty() || !s_chooseMissingPriceList)
        return missing;
    const QString chosen = s_chooseMissingPriceList(qv::documentsFolder(), QStringLiteral("Missing price list.txt"));
    if (chosen.isEmpty())
        return missing;
    // The name is made safe and stays in the folder chosen.
    const QFileInfo info(chosen);
    QString name = m_pOffer ? m_pOffer->MakeFileNameSafe(info.fileName()) : info.fileName();
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return missing;
    QFile f(info.absoluteDir().filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        for (const QString &code : std::as_const(missing))
            f.write((code + QLatin1Char('\n')).toUtf8());
    return missing;
}
