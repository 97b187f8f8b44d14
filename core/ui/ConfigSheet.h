#pragma once
// The settings sheet: who the user is, the working and print languages, the
// currency of prices, the airflow units, the print margins and the output
// folders (the general page), and, when their conditions hold, the footer of
// printed offers, the currency table, the branch list and, for a dealer, the
// dealer's labour rate and K factor. Everything it edits
// goes to the settings (sections Options and Path) and, for values the
// running program uses at once, to the program through its host.

#include "core/CloudRecords.h"
#include "core/DBCmdBase.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class CDAOCombo;
class CEditH;
class CEditHNum;
class CFolderEdit;
class CGenGridWnd;
class CLabel;
class CUOMCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// A branch of the cloud's branch list.
struct infoBranch {
    QString key;             // the branch key; its first 4 characters are the agency code
    QString customerName;
};

// What the sheet asks of the running program.
class CSettingsHost {
public:
    virtual ~CSettingsHost() = default;
    // Connections: the offer database ([VALUTE]), the machines database
    // ([AGENZIE]), the common-information database (units of measure).
    virtual QString offerConnection() const = 0;
    virtual QString machinesConnection() const = 0;
    virtual QString commonConnection() const = 0;
    // The current values of the program.
    virtual QString userName() const = 0;
    virtual void setUserName(const QString &name) = 0;
    virtual QString userPrefix() const = 0;
    virtual void setUserPrefix(const QString &prefix) = 0;
    virtual QString userEMail() const = 0;
    virtual void setUserEMail(const QString &mail) = 0;
    virtual QString language() const = 0;
    // The working language: the interface texts are opened again on it.
    virtual void setLanguage(const QString &name) = 0;
    virtual void setSkipDefaultValues(bool on) = 0;
    virtual int screenUnit() const = 0;
    virtual int printUnit() const = 0;
    virtual void setUnits(int screen, int print) = 0;
    virtual std::array<QString, 6> footerTexts() const = 0;
    virtual void setFooterTexts(const std::array<QString, 6> &texts) = 0;
    // Access: the internal-use level and the options of a user level.
    virtual int internalUseLevel() const = 0;
    virtual bool isOptionAllowed(int userLevel, int option) const = 0;
    // The active unit's currency: its rate follows a saved currency of its id.
    virtual int unitCurrency() const = 0;
    virtual void setUnitExchangeRate(double rate) = 0;
    // Opens a folder in the desktop.
    virtual void openFolder(const QString &folder) = 0;
    // The cloud exchange: not available until it is part of the program.
    virtual bool cloudAvailable() const { return false; }
    virtual int cloudCurrencyCount() { return -1; }
    virtual bool cloudCurrency(int, infoValuta &) { return false; }
    // Sends every row and a new currency-table version as one change: the
    // cloud takes all of it or, on a failure, keeps what it had.
    virtual bool uploadCurrencies(const QList<infoValuta> &) { return false; }
    virtual int cloudBranchCount() { return -1; }
    virtual bool cloudBranch(int, infoBranch &) { return false; }
    // The cloud's last error text (shown after a failed list).
    virtual QString cloudError() const { return {}; }
    // Whether the user cancelled the wait of the last cloud call.
    virtual bool cloudCancelled() const { return false; }
    // CCTAApp::SyncCurrencies: false when nothing changed.
    virtual bool syncCurrencies(bool confirm) { Q_UNUSED(confirm); return false; }
    // The dealer page: whether the program runs for a dealer, the current
    // unit's labour rate (MDP) and K factor, and the dealer's password check.
    virtual bool dealerMode() const { return false; }
    virtual double offerMdp() const { return 0; }
    virtual double offerKFactor() const { return 0; }
    virtual bool dealerPasswordMatches(const QString &typed) const { Q_UNUSED(typed); return false; }
    // Writes the K factor to the user's branch and the dealer record with the
    // labour rate, as one change. On success the program keeps both values;
    // on a failure the cloud and the program keep what they had.
    virtual bool uploadDealerValues(double mdp, double kFactor) { Q_UNUSED(mdp); Q_UNUSED(kFactor); return false; }
    // Why the last upload of the dealer's values failed.
    virtual QString dealerError() const { return {}; }
    // The current unit takes the dealer's labour rate and K factor.
    virtual void setOfferDealerValues(double mdp, double kFactor) { Q_UNUSED(mdp); Q_UNUSED(kFactor); }
};

// The general page (template 147).
class CConfigDlg : public QWidget {
    Q_OBJECT
public:
    CConfigDlg(CSettingsHost &host, QWidget *parent = nullptr);

    // Fills the controls; false when the language database cannot be opened.
    bool OnInitDialog();
    // Stores the controls into the settings and the program.
    void SaveSettings();
    // Command 1582: the export folder in the desktop; 1584: currencies from the cloud.
    void OnOpenExportFolder();
    void OnRefreshCurrencies();

    CEditH *firmEdit() const { return m_firm; }
    CEditH *userEdit() const { return m_user; }
    CEditH *mailEdit() const { return m_mail; }
    CEditH *prefixEdit() const { return m_prefix; }
    CFolderEdit *folderEdit(int id) const;
    CDAOCombo *languageCombo() const { return m_language; }
    CDAOCombo *printLanguageCombo() const { return m_printLanguage; }
    CDAOCombo *currencyCombo() const { return m_currency; }
    CEditHNum *marginEdit(int id) const;
    CUOMCombo *screenUnitCombo() const { return m_unit; }
    CUOMCombo *printUnitCombo() const { return m_unitPrint; }
    QPushButton *exportFolderButton() const { return m_exportFolder; }
    QPushButton *refreshCurrenciesButton() const { return m_refresh; }
    QCheckBox *checkBox(int id) const;
    QWidget *control(int id) const;
    // Checks the typed margins; the first wrong one gets the focus with a message.
    bool ValidateMargins();

private:
    CSettingsHost &m_host;
    CDataSource m_languageSource;
    CEditH *m_firm, *m_user, *m_mail, *m_prefix;
    QList<QPair<int, CFolderEdit *>> m_folders;
    CDAOCombo *m_language, *m_printLanguage, *m_currency;
    QList<QPair<int, CEditHNum *>> m_margins;
    CUOMCombo *m_unit, *m_unitPrint;
    QCheckBox *m_guide, *m_ecodesign, *m_skipDefaults;
    QComboBox *m_theme;
    QPushButton *m_exportFolder, *m_refresh;
    QLabel *m_label1690, *m_label1691;
    QString m_pdfPrinter;
    int m_themeIndex = 13;
};

// The footer page (template 317): six lines printed on every page of an offer.
class CInfoOfferPageFooter : public QWidget {
    Q_OBJECT
public:
    CInfoOfferPageFooter(CSettingsHost &host, QWidget *parent = nullptr);
    void OnInitDialog();
    void OnOK();
    CEditH *edit(int index) const { return m_edits.at(index); }

private:
    CSettingsHost &m_host;
    std::array<CEditH *, 6> m_edits{};
};

// The currency page (template 327): the exchange rates of [VALUTE].
class CInfoValute : public QWidget {
    Q_OBJECT
public:
    class CGridValute;

    CInfoValute(CSettingsHost &host, QWidget *parent = nullptr);
    void OnInitDialog();
    // Replaces [VALUTE] with the grid's rows in one transaction; false (with
    // the message) when the rows cannot be written or a rate is not valid.
    bool SaveCurrencies();
    bool OnOK() { return SaveCurrencies(); }
    void OnUploadCurrencies();
    void OnDownloadCurrencies();
    void LoadRows();

    CGenGridWnd *grid() const;
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *downloadButton() const { return m_download; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Replaces [VALUTE] with the grid's rows; with beforeCommit, the rows are
    // committed only when it answers true (else the table stays as it was).
    enum class Stored { Yes, Refused, Withdrawn };
    Stored storeCurrencies(const std::function<bool()> &beforeCommit);
    void applyColumnWidths();

    CSettingsHost &m_host;
    CLabel *m_title = nullptr;
    CGenGridWnd *m_grid = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_download = nullptr;
};

// The branches page (template 328): the cloud's branch list into [AGENZIE].
class CInfoBranches : public QWidget {
    Q_OBJECT
public:
    CInfoBranches(CSettingsHost &host, QWidget *parent = nullptr);
    // Command 1590.
    void OnDownloadBranches();
    QPushButton *downloadButton() const { return m_download; }

private:
    CSettingsHost &m_host;
    QPushButton *m_download = nullptr;
};

// The dealer page (template 326): the labour rate (MDP, 1585, "€ / h") and the
// K factor of list prices (1590) of the current unit, sent to the cloud
// behind the dealer's password (1587) with "Aggiorna" (1589) or the sheet's OK.
class CInfoDealer : public QWidget {
    Q_OBJECT
public:
    CInfoDealer(CSettingsHost &host, QWidget *parent = nullptr);
    void OnInitDialog();
    // The update: with messages ("Aggiorna") every outcome is told, without
    // (the sheet's OK) only the success. True when the values were sent.
    bool ApplyDealerValues(bool messages);
    // The sheet's OK: false (the sheet stays) only for a number out of range
    // while a password is typed.
    bool OnOK();
    // The range each field takes.
    static constexpr double kMaxMdp = 10000.0;
    static constexpr double kMinKFactor = 0.01, kMaxKFactor = 100.0;

    CEditHNum *mdpEdit() const { return m_mdp; }
    CEditHNum *kFactorEdit() const { return m_kFactor; }
    CEditH *passwordEdit() const { return m_password; }
    QPushButton *updateButton() const { return m_update; }

private:
    // The two numbers, or false with the message naming the wrong one.
    bool readNumbers(double &mdp, double &kFactor);

    CSettingsHost &m_host;
    CEditHNum *m_mdp = nullptr;
    CEditHNum *m_kFactor = nullptr;
    CEditH *m_password = nullptr;
    QPushButton *m_update = nullptr;
};

class CConfigSheet : public QDialog {
    Q_OBJECT
public:
    CConfigSheet(const QString &caption, CSettingsHost &host, QWidget *parent = nullptr);

    // Adds the pages whose conditions hold; false when the general page
    // cannot start (the sheet then ends as cancelled).
    bool OnInitDialog();
    int exec() override;
    void accept() override;

    QTabWidget *tabs() const { return m_tabs; }
    CConfigDlg *generalPage() const { return m_general; }
    CInfoOfferPageFooter *footerPage() const { return m_footer; }
    CInfoValute *currencyPage() const { return m_currency; }
    CInfoBranches *branchesPage() const { return m_branches; }
    CInfoDealer *dealerPage() const { return m_dealer; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The pages whose tab was opened.
    bool visited(QWidget *page) const { return m_visited.contains(page); }

private:
    CSettingsHost &m_host;
    QTabWidget *m_tabs = nullptr;
    CConfigDlg *m_general = nullptr;
    CInfoOfferPageFooter *m_footer = nullptr;
    CInfoValute *m_currency = nullptr;
    CInfoBranches *m_branches = nullptr;
    CInfoDealer *m_dealer = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QSet<QWidget *> m_visited;
    bool m_initialised = false;
    bool m_ready = false;
};
