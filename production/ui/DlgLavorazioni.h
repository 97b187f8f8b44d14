#pragma once
// The machining dialog of one casing panel (dialog 10119): the panel's kind
// (panel, door, removable door), the door's hinge side and its cut-outs,
// round or rectangular, each with its position from the panel's corner and
// its size. The cut-outs are listed in a grid that edits them in place. On
// a top wall of a unit with a sheet roof the roof sheet under the panel
// follows every cut-out.

#include <QDialog>
#include <QTableWidget>

#include <functional>

class CCTADoc;
class COffer;
class CBaseSect;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct infoPannelliSezione;
struct svilPann;

class CDlgLavorazioni : public QDialog {
    Q_OBJECT
public:
    // The cut-out grid (control 1129): one row per cut-out of the panel, the
    // round flag as a check box, then x, y, width and height. A change of the
    // round flag applies at once, the other cells at the end of their editing.
    class CMyGridLavWnd : public QTableWidget {
    public:
        enum Column { ColRound = 0, ColX, ColY, ColWidth, ColHeight, ColumnCount };
        explicit CMyGridLavWnd(QWidget *parent = nullptr);
    };

    enum Control {
        ID_ADD = 3,
        ID_DELETE = 4,
        ID_GRID = 1129,
        ID_ADD_CUTOUT = 10163,
        ID_KIND_GROUP = 10164,
        ID_KIND_PANEL = 10165,
        ID_KIND_DOOR = 10166,
        ID_KIND_REMOVABLE = 10167,
        ID_HINGE_RIGHT = 10168,
        ID_ROUND = 10128,
        ID_RECTANGLE = 10129,
        ID_WIDTH = 10131,
        ID_HEIGHT = 10132,
        ID_X = 10133,
        ID_Y = 10134,
    };

    // The dialog for the panel of wall `wall` of the module; the unit gives
    // the roof, the sections and the profile size.
    CDlgLavorazioni(COffer &unit, svilPann &panel, infoPannelliSezione &module, int wall, QWidget *parent = nullptr);

    int exec() override;
    void accept() override;

    // Set up as the dialog opens: grid, caption, texts, the states of the
    // controls, the panel's section, the rows.
    void OnInitDialog();
    // "Aggiungi" (3) and "Elimina" (4, the current row).
    void OnAdd();
    void OnDelete();
    // The panel's section (none when no section of the module holds its x).
    CBaseSect *section() const { return m_section; }

    // The dialog's values (read from the controls by UpdateData).
    int m_nTipo = 0;              // 0 panel, 1 door, 2 removable door
    bool m_bCerniereDestra = false;
    bool m_bAggiungi = true;
    int m_nForma = 1;             // 1 round, 2 rectangular
    double m_dLarghezza = 0, m_dAltezza = 0, m_dX = 0, m_dY = 0;
    // The internal-use level that lets the kind change on any wall (above 10).
    int m_internalUseLevel = 0;

    CMyGridLavWnd *grid() const { return m_grid; }
    QPushButton *button(int id) const;
    QRadioButton *radio(int id) const;
    QCheckBox *check(int id) const;
    QLineEdit *edit(int id) const;

private:
    void UpdateData(bool save);
    void UpdateStates();
    void FillGrid();
    void ShowRow(int row);
    void OnGridChanged(QTableWidgetItem *item);

    COffer &m_unit;
    svilPann &m_panel;
    infoPannelliSezione &m_module;
    int m_wall;
    CBaseSect *m_section = nullptr;
    bool m_filling = false;

    CMyGridLavWnd *m_grid;
    QGroupBox *m_kindGroup;
    QRadioButton *m_kind[3];
    QCheckBox *m_hinge;
    QCheckBox *m_addCut;
    QLabel *m_shapeLabel, *m_sizeLabel, *m_placeLabel, *m_xLabel, *m_yLabel, *m_thicknessLabel;
    QRadioButton *m_round, *m_rectangle;
    QLineEdit *m_width, *m_height, *m_x, *m_y;
    QComboBox *m_thickness;
    QPushButton *m_ok, *m_cancel, *m_add, *m_delete;
};

namespace qv::production {

// The layout panel's hint 1227: the machining dialog for panel `panel` of
// wall `wall` of module `module` (all from 0) of the document's unit. On OK
// the panel's real size, the panel lists, the module weights and the module
// CAD objects are made again, the document counts as changed, the frame
// hears OWNMSG_WINDOWS_PRODUCTIONCHANGED and the drawing views hint 1054
// with the display value. No dialog (QDialog::Rejected) without such a
// panel or for an opening. `run` runs the dialog (exec when none is given).
int OpenPanelMachinings(CCTADoc *doc, int module, int wall, int panel, QWidget *frame, qint32 displayValue,
                        const std::function<int(CDlgLavorazioni &)> &run = {});

// The layout panel's hint 1226 ("Rimuove lavorazione"): the unit's selected
// machining leaves the panels of its panel-list entry; the frame and the
// drawing views hear of it (hint 1053 with the display value). Answers how
// many panels lost it.
int RemoveSelectedMachining(CCTADoc *doc, QWidget *frame, qint32 displayValue);

// The internal-use level of the installation (0 when it is not set).
int InternalUseLevel();

} // namespace qv::production
