// The settings and archive commands of the main frame: the settings sheet
// (and the program values it changes), the program options of the unit, the
// translation archive and the glossary.

#include "app/CTAApp.h"
#include "cloud/CloudManager.h"
#include "cloud/ui/CloudWait.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/MapiMail.h"
#include "core/Options.h"
#include "core/ui/ArchiviSheet.h"
#include "core/ui/ConfigSheet.h"
#include "core/ui/DlgSelGlossario.h"
#include "offer/Offer.h"
#include "offer/ui/DlgProgOptions.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

namespace {

// Connects the settings sheet to the live program: the host answers the sheet from the program
// object, the profile and the open unit, and writes values back to them. RunConfigSheet builds the
// host and then the sheet on top of it, and OnOptions refreshes the windows after an accepted run.
// Cloud calls share one CCloudManager and leave their outcome in m_cancelled and m_dealerError, to
// be read once the call has returned. Each upload is one change closed by Done, and the program
// keeps the new values only if that succeeds. The other commands open the program options, archive
// and glossary dialogs.
const QString kOptions = QStringLiteral("Options");

// The running program as the settings sheet sees it.
class FrameSettingsHost : public CSettingsHost {
public:
    explicit FrameSettingsHost(CMainFrame &frame) : m_frame(frame) {}

    QString offerConnection() const override { return app() ? app()->offerConnection() : QString(); }
    QString machinesConnection() const override { return app() ? app()->machinesConnection() : QString(); }
    QString commonConnection() const override { return app() ? app()->commonConnection() : QString(); }
    QString userName() const override { return qv::GetProfileString(kOptions, QStringLiteral("UserName")); }
    void setUserName(const QString &) override {} // the profile holds the current name
    QString userPrefix() const override { return qv::GetProfileString(kOptions, QStringLiteral("UserPrefix")); }
    void setUserPrefix(const QString &) override {}
    QString userEMail() const override { return qv::GetProfileString(kOptions, QStringLiteral("UserEMail")); }
    void setUserEMail(const QString &) override {}
    QString language() const override
    {
        return app() ? app()->interfaceLanguage()
                     : qv::GetProfileString(kOptions, QStringLiteral("Language"), QStringLiteral("Italiano"));
    }
    // With a program object the name is stored there as well as opened; without one only the
    // language itself is switched. Windows already open are not touched here, OnOptions sees to
    // them after the sheet closes.
    void setLanguage(const QString &name) override
    {
        if (app())
            app()->SetInterfaceLanguage(name);
        else
            InterfaceLanguage().Open(name);
    }
    void setSkipDefaultValues(bool on) override
    {
        if (app())
            app()->SetSkipDefaultValuesOnReports(on);
    }
    int screenUnit() const override { return app() ? app()->screenUnitSet() : 8; }
    int printUnit() const override { return app() ? app()->printUnitSet() : 8; }
    void setUnits(int screen, int print) override
    {
        if (app())
            app()->SetUnitSets(screen, print);
    }
    // The order is fixed: company, address, city, phone, fax, mail. SetFooterTexts reads the same
    // positions 0 to 5, so a text moved here must move there too.
    std::array<QString, 6> footerTexts() const override
    {
        if (app())
            return app()->footerTexts();
        return {qv::GetProfileString(kOptions, QStringLiteral("FootCompany")),
                qv::GetProfileString(kOptions, QStringLiteral("FootIndirizzo")),
                qv::GetProfileString(kOptions, QStringLiteral("FootCity")),
                qv::GetProfileString(kOptions, QStringLiteral("FootTelefono")),
                qv::GetProfileString(kOptions, QStringLiteral("FootFax")),
                qv::GetProfileString(kOptions, QStringLiteral("FootEMail"))};
    }
    void setFooterTexts(const std::array<QString, 6> &texts) override
    {
        if (app())
            app()->SetFooterTexts(texts);
    }
    // A lookup in two steps: the text of the option USOINTERNO is itself the name of the profile
    // key that holds the level. An empty text means there is no key to read, and the level is 0,
    // as it is when the key has no value.
    int internalUseLevel() const override
    {
        const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
        return key.isEmpty() ? 0 : qv::GetProfileInt(kOptions, key, 0);
    }
    bool isOptionAllowed(int userLevel, int option) const override
    {
        return app() && app()->IsOptionAllowed(userLevel, option);
    }
    // Returns -1 when no unit is open, so callers must not take the result for a currency key
    // unchecked.
    int unitCurrency() const override { return m_frame.offer() ? m_frame.offer()->IDValuta : -1; }
    void setUnitExchangeRate(double rate) override
    {
        if (COffer *o = m_frame.offer())
            o->cambio = rate;
    }
    void openFolder(const QString &folder) override { CMapiMail::OpenInShell(folder); }
    // The cloud exchange: the company's currencies and branches.
    bool cloudAvailable() const override { return m_frame.cloudAvailable && m_frame.cloudAvailable(); }
    QString cloudError() const override { return CCloudManager::instance().ErrorText(); }
    // Lists the currencies first; cloudCurrency then asks the same manager for single rows by
    // index.
    int cloudCurrencyCount() override
    {
        CCloudWait wait;
        const int count = CCloudManager::instance().ListCurrencies();
        // Read while the wait object still exists: it goes at the end of this method, and the
        // sheet asks cloudCancelled only later.
        m_cancelled = wait.WasCancelled();
        return count;
    }
    bool cloudCurrency(int index, infoValuta &v) override { return CCloudManager::instance().GetCurrency(index, v); }
    bool uploadCurrencies(const QList<infoValuta> &rows) override
    {
        // Every row, then the cloud's currency-table version one up; the
        // local version follows only when the cloud took all of it.
        CCTAApp *a = app();
        if (!a)
            return false;
        CCloudManager &cloud = CCloudManager::instance();
        CCloudWait wait;
        // Records the cancel state on each way out below, the early returns included. It is
        // declared after the wait and before the change, so on leaving the change is closed first,
        // then the state is read, and the wait goes last. Moving it above the wait would leave it
        // with a dead reference.
        struct Noted {
            CCloudWait &wait;
            bool &cancelled;
            ~Noted() { cancelled = wait.WasCancelled(); }
        } noted{wait, m_cancelled};
        CCloudManager::Change change(cloud);
        // The first row that fails ends the upload, and the version number is then not sent at
        // all.
        for (const infoValuta &v : rows)
            if (!cloud.UploadCurrencies(v))
                return change.Done(false);
        // A copy, so raising the number does not alter the program's own record. With version 7 in
        // the cloud, 8 is sent; after a failure the copy is dropped and the program still holds 7,
        // after success both the cloud and the local version become 8.
        ReleaseRecord release = a->cloudRelease();
        release.currencyVersion += 1;
        if (!change.Done(cloud.UpdateCurrencyVersion(1, release)))
            return false;
        a->SetCloudCurrencyVersion(release.currencyVersion);
        a->SetLocalCurrencyVersion(release.currencyVersion);
        return true;
    }
    int cloudBranchCount() override
    {
        CCloudWait wait;
        const int count = CCloudManager::instance().ListBranches();
        m_cancelled = wait.WasCancelled();
        return count;
    }
    bool cloudCancelled() const override { return m_cancelled; }
    bool cloudBranch(int index, infoBranch &b) override
    {
        CBranchInfo branch;
        if (!CCloudManager::instance().GetBranch(index, branch))
            return false;
        b.key = branch.key;
        b.customerName = branch.cliente;
        return true;
    }
    bool syncCurrencies(bool confirm) override { return app() && app()->SyncCurrencies(confirm, m_frame.offer()); }
    // The dealer page.
    bool dealerMode() const override { return app() && app()->DealerMode(); }
    // The open unit's own value wins over the dealer's, and with neither a unit nor a program the
    // answer is 0. setOfferDealerValues writes the same field, so a value set there is what this
    // returns next.
    double offerMdp() const override
    {
        if (const COffer *o = m_frame.offer())
            return o->MDPDEALER;
        return app() ? app()->dealer().MDP : 0.0;
    }
    double offerKFactor() const override
    {
        if (const COffer *o = m_frame.offer())
            return o->KPRICE;
        return app() ? app()->KFactor() : 0.0;
    }
    bool dealerPasswordMatches(const QString &typed) const override
    {
        return app() && DealerPasswordMatches(app()->dealer().password, typed);
    }
    bool uploadDealerValues(double mdp, double kFactor) override
    {
        // The program's K factor and the dealer's labour rate take the page's
        // values; the user's branch gets the K factor, then the dealer record
        // goes up. The two rows are one change: a failure puts the branch
        // back and the program's values too.
        CCTAApp *a = app();
        if (!a)
            return false;
        CCloudManager &cloud = CCloudManager::instance();
        const double keptK = a->KFactor();
        // A working copy: the program's dealer changes only through SetDealer, and the same copy
        // is used below to put the old rate back.
        DealerInfo dealer = a->dealer();
        const double keptMdp = dealer.MDP;
        a->SetKFactor(kFactor);
        dealer.MDP = mdp;
        a->SetDealer(dealer);
        bool ok = false;
        {
            // The inner block ends the change and the wait before the program's values are put
            // back.
            CCloudWait wait;
            CCloudManager::Change change(cloud);
            const QString agency =
                qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0000"));
            CBranchInfo branch;
            // The branch key is the agency followed by the company key; without an AGENZIA setting
            // it starts with 0000. The record is read first so that only its K factor changes and
            // its other fields go up as they were read.
            ok = cloud.ReadBranchEntity(agency + cloud.CompanyKey(), branch, false);
            if (ok) {
                branch.kFactor = kFactor;
                ok = cloud.UploadBranches(branch, true, false);
            }
            // Skipped when the branch could not be read or stored, so the dealer record never goes
            // up alone. Done is still called with the failure.
            ok = ok && cloud.UploadDealers(dealer);
            // Must be fetched before Done, which can replace the text while it undoes the change.
            const QString error = cloud.ErrorText();
            ok = change.Done(ok);
            m_cancelled = wait.WasCancelled();
            m_dealerError = ok ? QString() : error;
        }
        if (!ok) {
            a->SetKFactor(keptK);
            dealer.MDP = keptMdp;
            a->SetDealer(dealer);
        }
        return ok;
    }
    QString dealerError() const override { return m_dealerError; }
    void setOfferDealerValues(double mdp, double kFactor) override
    {
        COffer *o = m_frame.offer();
        if (!o)
            return;
        o->MDPDEALER = mdp;
        // Both values are stored even in a unit without sections, but such a unit is not marked as
        // modified: there is nothing priced in it yet.
        o->KPRICE = kFactor;
        // The unit's prices change with them: it is saved like any change.
        if (m_frame.document() && o->GetNumSezioni() > 0)
            m_frame.document()->SetModifiedFlag(true);
    }

private:
    // Can be null, which is why the methods above test it before use and fall back to the profile,
    // a fixed value or a refusal.
    static CCTAApp *app() { return AfxGetApp(); }
    CMainFrame &m_frame;
    // Holds the state of the latest listing or upload only. syncCurrencies does not set it, so
    // after that call it still tells of an earlier one.
    bool m_cancelled = false;
    // The failure of the dealer update (the put-back overwrote the manager's text).
    QString m_dealerError;
};

} // namespace

void CCTAApp::SetInterfaceLanguage(const QString &name)
{
    m_language = name;
    InterfaceLanguage().Open(name);
}

void CCTAApp::SetFooterTexts(const std::array<QString, 6> &texts)
{
    m_footCompany = texts[0];
    m_footAddress = texts[1];
    m_footCity = texts[2];
    m_footPhone = texts[3];
    m_footFax = texts[4];
    m_footMail = texts[5];
}

// The host is declared before the sheet because the sheet works on it; locals are destroyed in
// reverse order, so the host outlives the sheet. The result is 1 for an accepted sheet and 0
// otherwise.
int CMainFrame::RunConfigSheet(int captionId)
{
    FrameSettingsHost host(*this);
    CConfigSheet sheet(Text(captionId, QStringLiteral("Impostazioni")), host, this);
    return sheet.exec() == QDialog::Accepted ? 1 : 0;
}

void CMainFrame::OnOptions()
{
    // Taken before the sheet runs, since the sheet can switch the language through the host while
    // it is open.
    const QString before = InterfaceLanguage().GetLanguageName();
    if (RunConfigSheet(29590) != 1)
        return;
    if (InterfaceLanguage().GetLanguageName() != before) {
        qv::MessageBox(Text(5555914, QStringLiteral("La nuova lingua vale per tutte le finestre aperte da ora.")),
                       qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        if (m_doc)
            m_doc->UpdateAllViews(nullptr, 6);
        TranslateMenus();
        setWindowTitle(QStringLiteral("%1 - %2").arg(qv::applicationTitle(), Text(25010, QStringLiteral("Offerta"))));
    }
    // Runs after every accepted sheet, whether or not the language changed.
    UpdateInfoBar();
}

// The dialog gets the open unit itself. Only accepting it refreshes the views and marks the
// document as modified.
void CMainFrame::OnProgramOptions()
{
    COffer *o = offer();
    if (!o)
        return;
    CDlgProgOptions dlg(*o, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    o->UpdateViews(true, false, true);
    o->UpdateViews(false, false, true);
    if (m_doc)
        m_doc->SetModifiedFlag(true);
}

void CMainFrame::OnArchives()
{
    const QString language = AfxGetApp() ? AfxGetApp()->interfaceLanguage() : InterfaceLanguage().GetLanguageName();
    CArchiviSheet sheet(QStringLiteral("Gestione archivi"), language, this);
    sheet.exec();
}

void CMainFrame::OnGlossary()
{
    CDlgSelGlossario dlg(this);
    dlg.m_bEditMode = true;
    dlg.exec();
}
