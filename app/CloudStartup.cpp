// The application's part of the cloud exchange: the company and the user at
// start-up, the connection and disconnection records, the currency
// synchronisation and the background job.

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "app/MyThreadJob.h"
#include "cloud/CloudManager.h"
#include "cloud/ui/CloudWait.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>

namespace {
const QString kOptionsSection = QStringLiteral("Options");
const QString kSettingsSection = QStringLiteral("Settings");

QString cloudFailureText()
{
    const QString error = CCloudManager::instance().ErrorText().trimmed();
    return error.isEmpty() ? qv::UiText(190210) : qv::UiText(190210) + QLatin1Char('\n') + error;
}
} // namespace

CMyThreadJob &CCTAApp::backgroundJob()
{
    if (!m_job)
        m_job = std::make_unique<CMyThreadJob>();
    return *m_job;
}

void CCTAApp::SetLocalCurrencyVersion(qint32 version)
{
    m_localRelease.currencyVersion = version;
    qv::WriteProfileInt(kSettingsSection, QStringLiteral("VersionValuta"), version);
}

void CCTAApp::SelectCloudCompany()
{
    CCloudManager &cloud = CCloudManager::instance();
    const int company = int(GetOptionValue(QStringLiteral("COMPANY")));
    const QString agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
    const int user = qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), -1);
    cloud.SelectCompanyAndUser(company, 0, agency, user);
    // The table was seen before any user was known: the connection record
    // starts now, on the manager's own job, ahead of the start's later
    // calls to the manager (the currency version waits for it).
    if (cloud.IsAvailable())
        cloud.StartUserRecord();
}

void CCTAApp::OfferCurrencySync()
{
    m_localRelease.currencyVersion = qv::GetProfileInt(kSettingsSection, QStringLiteral("VersionValuta"), 0);
    CCloudManager &cloud = CCloudManager::instance();
    if (!cloud.IsAvailable())
        return;
    {
        // While the connection record holds the manager the read waits with
        // the wait dialog; a cancel or a failed read offers nothing.
        CCloudWait wait;
        if (cloud.ReadApplicationInfo(1, m_cloudRelease) != 1)
            return;
    }
    if (m_cloudRelease.currencyVersion == m_localRelease.currencyVersion)
        return;
    if (qv::MessageBox(qv::UiText(190213), qv::UiText(17020), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (SyncCurrencies(false, nullptr))
        SetLocalCurrencyVersion(m_cloudRelease.currencyVersion);
}

void CCTAApp::LoadDealer()
{
    const QString key = qv::GetProfileString(kOptionsSection, QStringLiteral("DEALER")).trimmed();
    if (key.isEmpty())
        return;
    m_bDealer = true;
    CCloudManager &cloud = CCloudManager::instance();
    if (!cloud.IsAvailable())
        return;
    CCloudWait wait;
    DealerInfo dealer;
    if (cloud.ReadDealerEntity(key, dealer, false))
        m_dealer = dealer;
    const QString agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
    CBranchInfo branch;
    if (cloud.ReadBranchEntity(agency + cloud.CompanyKey(), branch, false) && std::isfinite(branch.kFactor)
        && branch.kFactor > 0)
        m_kFactor = branch.kFactor;
}

void CCTAApp::EndCloudJobs()
{
    CCloudManager &cloud = CCloudManager::instance();
    // The connection record of the start must not race the exit's, and is
    // moot now: a record still in progress (a storage that hangs) stops.
    if (cloud.IsRunning())
        cloud.SetStop(1);
    WaitForCloudJob(cloud);
    // The automatic upload runs to its end; the wait dialog's Cancel stops
    // it (what it had written is put back).
    if (m_job)
        WaitForCloudJob(*m_job);
}

void CCTAApp::RecordCloudExit()
{
    CCloudManager &cloud = CCloudManager::instance();
    EndCloudJobs();
    if (!cloud.IsConfigured())
        return;
    // The disconnection record, with the wait dialog when the storage is slow;
    // a cancel leaves the user's record as it was.
    CCloudWait wait;
    const int user = qv::GetProfileInt(kOptionsSection, QStringLiteral("IDUTENTE"), -1);
    const QString agency = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
    const bool brand = GetOptionValue(QStringLiteral("CFGBRAND")) == 1.0;
    const QString brandName = brand ? GetOptionText(QStringLiteral("CFGBRAND_NAME")) : QString();
    int version = m_localRelease.currencyVersion;
    bool existed = false;
    int level = 0;
    cloud.UpdateUserRecord(user, agency, false, m_localRelease.text1, &existed, QString(), &level, true, &version,
                           qv::GetProfileString(kOptionsSection, QStringLiteral("UserName")), brandName);
}

bool CCTAApp::SyncCurrencies(bool ask, COffer *offer)
{
    CCloudManager &cloud = CCloudManager::instance();
    if (!cloud.IsAvailable()) {
        qv::MessageBox(qv::UiText(190210), qv::UiText(17020), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QList<infoValuta> rows;
    {
        auto lock = cloud.Lock();
        const int n = cloud.ListCurrencies();
        if (n < 0) {
            const QString text = cloudFailureText();
            lock.unlock();
            qv::MessageBox(text, qv::UiText(17020), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (n == 0)
            return false;
        lock.unlock();
        if (ask && qv::MessageBox(qv::UiText(190212), qv::UiText(17020), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        lock.lock();
        // Every cloud row is read before the local table is touched; the list
        // is run again, since another operation may have replaced it.
        const int again = cloud.ListCurrencies();
        for (int i = 0; again >= 0 && i < again; ++i) {
            infoValuta v;
            if (!cloud.GetCurrency(i, v)) {
                rows.clear();
                break;
            }
            rows.append(v);
        }
        if (again < 0 || rows.size() != again) {
            const QString text = cloudFailureText();
            lock.unlock();
            qv::MessageBox(text, qv::UiText(17020), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSqlDatabase db = QSqlDatabase::database(offerConnection(), false);
    bool ok = db.isOpen();
    {
        qv::TransactionScope tx(db);
        ok = ok && tx.active();
        if (ok) {
            QSqlQuery del(db);
            ok = del.exec(qv::sqlFor(db, QStringLiteral("DELETE FROM [VALUTE]")));
        }
        for (int i = 0; ok && i < rows.size(); ++i) {
            const infoValuta &v = rows.at(i);
            QSqlQuery ins(db);
            ok = ins.prepare(qv::sqlFor(db, QStringLiteral("INSERT INTO [VALUTE] (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) "
                                                           "VALUES (?, ?, ?, ?, ?)")));
            ins.addBindValue(v.id);
            ins.addBindValue(v.sigla.left(3));
            ins.addBindValue(v.cambio);
            ins.addBindValue(v.nome.left(10));
            ins.addBindValue(v.descrizione.left(255));
            ok = ok && ins.exec();
        }
        ok = ok && tx.commit();
        if (!ok)
            tx.rollback();
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        qv::MessageBox(qv::UiText(60330, QStringLiteral("Errore nel salvataggio dei cambi delle valute")), qv::applicationTitle(),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (offer)
        for (const infoValuta &v : std::as_const(rows))
            if (offer->IDValuta == v.id)
                offer->cambio = v.cambio;
    qv::MessageBox(qv::UiText(190211), qv::UiText(17020), MB_OK | MB_ICONINFORMATION);
    return true;
}
