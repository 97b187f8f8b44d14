#include "offer/OfferDbSql.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QSqlDriver>

namespace qv::offerdb {

void ShowDbError(const QSqlError &error)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Database error");
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &params, bool showError)
{
    // One SQL text for every engine; the session's dialect gets its own form.
    bool ok = query.prepare(sqlFor(query, sql));
    if (ok) {
        for (const QVariant &p : params)
            query.addBindValue(p);
        ok = query.exec();
    }
    if (!ok && showError)
        ShowDbError(query.lastError());
    return ok;
}

bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool showError)
{
    QSqlQuery q(db);
    return Exec(q, sql, params, showError);
}

int InsertGetId(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    if (!Exec(q, sql, params))
        return -1;
    const QVariant id = q.lastInsertId();
    return id.isValid() ? id.toInt() : -1;
}

Transaction::Transaction(QSqlDatabase &db) : m_scope(db, true)
{
    if (m_scope.owns() && db.driverName() != QLatin1String("QSQLITE")) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    }
}

Transaction::~Transaction() = default;

bool Transaction::commit() { return m_scope.commit(); }

void Transaction::rollback() { m_scope.rollback(); }

} // namespace qv::offerdb

namespace qv {

QString UnitEnvironment::storedTextOf(int id) const
{
    if (text) {
        const QString t = text(id);
        if (!t.isEmpty())
            return t;
    }
    CLanguage &language = InterfaceLanguage();
    if (language.IsOpen()) {
        const QString t = language.GetText(id);
        if (!t.trimmed().isEmpty())
            return t;
    }
    return QString();
}

QString UnitEnvironment::textOf(int id) const
{
    const QString t = storedTextOf(id);
    return t.isEmpty() ? QStringLiteral("[%1]").arg(id) : t;
}

QString OfferText(int id)
{
    return UnitEnvironment().textOf(id);
}

UnitEnvironment UnitEnvironment::fromSettings()
{
    UnitEnvironment env;
    env.userName = GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    env.agenzia = GetProfileString(QStringLiteral("Options"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
    env.idUtente = GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), -1);
    env.profileIdValuta = GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDVALUTA"), -1);
    env.profileEcodesign = GetProfileInt(QStringLiteral("Options"), QStringLiteral("ECODESIGN"), 0);
    const QString internalKey = GetOptionText(QStringLiteral("USOINTERNO"));
    env.internalUse = !internalKey.isEmpty() && GetProfileInt(QStringLiteral("Options"), internalKey, 0) != 0;
    env.exever = env.przver = env.mchver = QStringLiteral(QV_VERSION_STRING);
    return env;
}

} // namespace qv
