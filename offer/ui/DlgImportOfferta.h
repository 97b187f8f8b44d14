#pragma once
// The import dialog of offer transfer files: the file, the branch (agency)
// for which the offer is numbered and its new number. Choosing a file reads
// its agency code and selects that branch.

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>
#include <functional>

class CDAOCombo;
class CEditH;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class CDlgImportOfferta : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase offers;          // the offer database (proposed number)
        QString machinesConnection;   // the machines database (branches)
        QString company;              // this installation's company code
        bool allAgencies = false;     // every branch of the company, else branch 1 only
        QString vertxp;               // the transfer version this installation reads
        // Branch mode: the cloud's branch list (count; name and code of one).
        // Not set: the cloud is not available.
        std::function<int()> cloudBranchCount;
        std::function<bool(int index, QString *name, QString *code)> cloudBranch;
    };

    CDlgImportOfferta(const Setup &setup, QString *importedAgencyCode, QWidget *parent = nullptr);

    QString m_path;               // the chosen file
    int m_numero = 1;             // the new offer number
    int m_idAgenzia = -1;         // the chosen branch
    QString m_progrs;             // its code
    bool m_branchMode = false;

    // A file chosen in the edit: its agency code selects the branch.
    void OnFileChosen(const QString &path);
    bool OnOK();
    void accept() override;

    CDAOCombo *agencyCombo() const { return m_agency; }
    QLineEdit *fileEdit() const { return m_file; }
    QToolButton *browseButton() const { return m_browse; }
    CEditH *numberEdit() const { return m_number; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    Setup m_setup;
    QString *m_importedAgency = nullptr;
    QHash<int, QString> m_codes;  // IDAGENZIA -> CODAGENZIA of the listed branches
    QStringList m_branchCodes;    // branch mode: the codes by index
    CDAOCombo *m_agency = nullptr;
    QLineEdit *m_file = nullptr;
    QToolButton *m_browse = nullptr;
    CEditH *m_number = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
