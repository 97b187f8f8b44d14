#pragma once
// "Impostazione opzioni lamiere" (dialog 304): the job folder of the
// sheet-metal files and the exports that command 32874 makes on OK.

#include <QDialog>
#include <QString>

class COffer;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgOpzioniLamiere : public QDialog {
    Q_OBJECT
public:
    explicit CDlgOpzioniLamiere(COffer *offer, QWidget *parent = nullptr);

    // The job folder the dialog shows for a PATH/DWGLAMPATH value: empty
    // "<documents>/DWG/", a relative value under the documents folder, an
    // absolute one as it is; always with a final "/".
    static QString JobFolderFor(const QString &value);

    QCheckBox *check(int id) const;
    // The hidden combo boxes of the panels' sheets: 1014 outer and 1015
    // inner material, 1016 outer and 1017 inner thickness code.
    QComboBox *combo(int id) const;
    // The panel lines whose real sizes the unit's sheet offsets would not
    // give: "%.0fx%.0f - %.0fx%.0f\n" each (clear and real sizes).
    static QString PanelSizeCheck(const COffer &offer);
    QLineEdit *folderEdit() const { return m_folder; }
    void SelectAll(bool on);
    // The panel lines whose real sizes differ from their computed ones (the
    // dialog's warning text; empty when all match).
    QString m_sizeWarning;

    // Read on OK.
    QString m_jobFolder;
    bool m_bills[5] = {true, true, true, true, true}; // 1517-1521: panels, profiles, sheet metal, base frame, roof
    bool m_dxfCasing = true;    // 1522
    bool m_dxfSections = true;  // 1523
    bool m_drillingFile = false; // 1529
    bool m_overwrite = false;    // 1530: existing files are written again
    bool m_machineFiles = false; // the cutting machine's job files and ORDERS.MRP

    void accept() override;

private:
    COffer *m_offer;
    QLineEdit *m_folder = nullptr;
};
