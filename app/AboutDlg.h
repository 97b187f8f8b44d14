#pragma once
// The about box: product name, program release with the program file's date,
// the makers' library releases and the state of the cloud storage.

#include <QDialog>

class CLabel;
class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    QLabel *productName() const { return m_product; }
    QLabel *releaseText() const { return m_release; }
    QLabel *releaseText2() const { return m_release2; }
    QLabel *coilLibrary() const { return m_coil; }
    QLabel *recoveryLibraries() const { return m_recovery; }
    CLabel *cloudState() const { return m_cloud; }
    QPushButton *dllVersionButton() const { return m_dllVersion; }
    QPushButton *remoteOfferButton() const { return m_remoteOffer; }

    // Command 1533: the version dialog, read-only.
    void OnShowDllVersion();

    static std::function<QString(int id)> &textLookup();

protected:
    void reject() override {} // Escape and the close box do nothing; OK closes

private:
    QLabel *m_product = nullptr;
    QLabel *m_release = nullptr;
    QLabel *m_release2 = nullptr;
    QLabel *m_coil = nullptr;
    QLabel *m_recovery = nullptr;
    CLabel *m_cloud = nullptr;
    QPushButton *m_dllVersion = nullptr;
    QPushButton *m_remoteOffer = nullptr;
};

// The text of the about box's release line: Settings/Version ("Rel. N/A"
// without it) and the program file's date.
QString AboutReleaseText(const QString &programFile);
