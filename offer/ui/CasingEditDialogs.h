#pragma once
// Three dialogs of the casing that no command opens: the sheet-metal part
// definition edit (10143), the walls of a transport module switched on and
// off (13115) and the sheet materials and thicknesses of a panel import from
// a spreadsheet (299). Each shows the values it was given and gives back what
// the user chose only as its buttons say.

#include "sections/framework/SectRecords.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class CBaseSect;
class CDAOCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct infoPannelliSezione;

// "Modifica definizione lamiera": one sheet-metal part definition held as a
// copy. "Salva in database" writes the boxes into the held definition (and,
// with a section, into the section's current sheet part, computed again);
// the database itself is not written. OK and "Annulla" only close.
class CDlgModificaLamieraCommon : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 10143, ID_SAVE = 3 };
    explicit CDlgModificaLamieraCommon(const CQuotaLamiera &definition, CBaseSect *section = nullptr,
                                       QWidget *parent = nullptr);

    // The held definition.
    const CQuotaLamiera &definition() const { return m_lamiera; }
    QLineEdit *edit(int id) const { return m_edits.value(id); }
    QPushButton *button(int id) const { return m_buttons.value(id); }
    // The edit boxes of the value formulas 1 to 15, in formula order.
    static const int kValueBoxes[15];
    static constexpr int kCodeBox = 10090, kConditionBox = 10100, kFoldSideBox = 10237;

    // "Salva in database" (3).
    void OnSaveDefinition();
    // Asks the production drawing to draw the section's sheet part again
    // (with the main frame as the dialog's frame); none: nothing is drawn.
    std::function<void(CBaseSect *section, int part)> redrawSheetDetail;

private:
    CQuotaLamiera m_lamiera;
    CBaseSect *m_section = nullptr;
    QHash<int, QLineEdit *> m_edits;
    QHash<int, QPushButton *> m_buttons;
};

// The walls of one transport module: a box per wall shows whether the wall
// is active; OK writes the boxes back into the module, "Annulla" leaves it.
class CDlgPannModulo : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 13115, ID_CANCEL = 4 };
    explicit CDlgPannModulo(infoPannelliSezione &module, QWidget *parent = nullptr);

    // The box of wall w (0 front, 1 right, 2 back, 3 left, 4 top, 5 bottom).
    QCheckBox *wallBox(int wall) const;
    QGroupBox *group() const { return m_group; }
    QPushButton *button(int id) const { return m_buttons.value(id); }

    void OnOK();

private:
    infoPannelliSezione &m_module;
    QGroupBox *m_group = nullptr;
    QCheckBox *m_walls[6] = {};
    QHash<int, QPushButton *> m_buttons;
};

// "Importazione pannelli": the outer and inner sheet material and thickness
// and the spreadsheet to read; OK keeps the choices, Cancel keeps none.
class CPannelliDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 299, ID_PATH = 1018 };
    explicit CPannelliDlg(QWidget *parent = nullptr);

    qint16 m_idMatEsterno = -1;   // outer sheet material
    qint16 m_idMatInterno = -1;   // inner sheet material
    double m_spessoreEsterno = 0; // outer sheet thickness, mm
    double m_spessoreInterno = 0; // inner sheet thickness, mm
    QString m_percorso;           // the spreadsheet

    QComboBox *combo(int id) const;
    QLabel *label(int id) const { return m_labels.value(id); }
    QLineEdit *pathEdit() const { return m_path; }
    QPushButton *button(int id) const { return m_buttons.value(id); }

    void OnOK();
    // The browse button: the file chooser for "*.xlsx" files.
    void OnBrowse();
    // Chooses the file (the file dialog unless set); empty: none chosen.
    std::function<QString(QWidget *parent)> chooseFile;

private:
    void fillThicknesses(QComboBox *combo);
    CDAOCombo *m_outer = nullptr;
    CDAOCombo *m_inner = nullptr;
    QComboBox *m_outerThickness = nullptr;
    QComboBox *m_innerThickness = nullptr;
    QLineEdit *m_path = nullptr;
    QHash<int, QLabel *> m_labels;
    QHash<int, QPushButton *> m_buttons;
};
