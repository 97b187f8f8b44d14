#pragma once
// The production-layout panel: stands beside the production drawing in CAD
// mode. The user chooses what the drawing shows, edits the section sizes and
// the omega profiles of the transport modules (and the base-frame
// reinforcements), recomputes the structure and saves or loads the
// executive layout of the unit row. Every edit changes the unit, has the
// casing computation redo what depends on it and tells the drawing view
// through document hints and the main frame through its messages.

#include "app/CTADoc.h"
#include "production/ProduzioneLayout.h"

#include <QHash>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QTableWidget>
#include <functional>

class COffer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CProduzioneInfoView;

// One grid of the panel. The end of a cell's editing sends
// OWNMSG_WINDOWS_GRIDNOTIFY (wParam column << 16 | row, lParam the grid
// number) to the panel, a click OWNMSG_WINDOWS_PRODGRIDNOTIFY. Rows and
// columns are counted as the panel's tables count them: row 1 is the first
// data row, column 1 the first column after the row header. A number cell
// refuses a text that is not a number and keeps its value.
class CMyGridWnd : public QTableWidget {
    Q_OBJECT
public:
    CMyGridWnd(int gridNumber, QWidget *notify, QWidget *parent = nullptr);

    int gridNumber() const { return m_gridNumber; }
    // Grid-numbered access (row from 1, column from 1).
    int rowCountN() const { return rowCount(); }
    void setRowCountN(int rows);
    QString cellText(int row, int column) const;
    double cellNumber(int row, int column) const;
    void setCell(int row, int column, const QString &text, bool editable = false);
    void setNumberCell(int row, int column, double value, bool editable = true);
    void setCheckCell(int row, int column, bool checked, bool editable = true);
    bool cellChecked(int row, int column) const;
    // Fills without notifications.
    void beginFill() { ++m_filling; }
    void endFill() { --m_filling; }
    // The columns that hold numbers.
    void setNumberColumns(const QList<int> &columns) { m_numberColumns = columns; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // The current data row (from 1; 0 none).
    int currentRowN() const { return currentRow() + 1; }

    bool m_cellModified = false;
    bool m_cellClicked = false;
    bool m_editPending = false;
    // A grid's edit flag (the base-frame grid's delete needs it).
    bool m_edited = false;

private:
    void onItemChanged(QTableWidgetItem *item);
    int m_gridNumber;
    QWidget *m_notify;
    int m_filling = 0;
    bool m_readOnly = false;
    QList<int> m_numberColumns;
};

class CProduzioneInfoView : public QScrollArea, public CDocView {
    Q_OBJECT
public:
    enum Hint {
        HintRedraw = 1053,
        HintRecompute = 1054,
        HintPreviewDimensions = 1067,
        HintScale = 1107,
        HintFormat = 1108,
        HintLeft = 1109,
        HintBaseFrameChanged = 1114,
        HintFrameGrid = 1115,
        HintDrawingBusy = 1120,
        HintCad3D = 1128,
        HintRemoveMachining = 1226,
        HintLoaded = 1228,
    };
    static constexpr int kPaneId = 59654;

    explicit CProduzioneInfoView(CCTADoc *doc, QWidget *parent = nullptr);
    ~CProduzioneInfoView() override;

    // The window as a child of the main frame, pane 59654.
    bool Create(QWidget *frame);
    COffer *offer() const;

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void OnInitialUpdate() override;
    void UpdateData(bool save) override;

    // What the main frame gives the panel: the offer database, the
    // drawing view's drawing flag, the main frame as the target of its
    // messages.
    std::function<QSqlDatabase()> database;
    std::function<bool()> drawingBusy;
    QObject *frameTarget = nullptr;
    // The pieces other parts of the program fill in; without them the
    // panel says the function is not available or does nothing.
    // The outer-size command ("Modifica dimensioni ZAZ"; restore: silently
    // back to the reference size): true when it ran.
    std::function<bool(CProduzioneInfoView &panel, bool restore)> runOuterSizeDialog;
    // The machining dialog of the selected panel and the removal of the
    // selected machining: true when something changed.
    std::function<bool(CProduzioneInfoView &panel)> runMachiningDialog;
    std::function<bool(CProduzioneInfoView &panel)> removeMachining;
    // "Genera XML" and "Crea Modello 3D".
    std::function<void(COffer &unit)> writeUnitXml;
    std::function<void(COffer &unit)> run3DIntegration;

    // --- state (the panel's table) ---
    bool m_showPlan = false;
    bool m_showTitleBlock = false;
    bool m_compartmentOnly = false;
    bool m_moveAdjacent = false;
    bool m_autoRecalc = true;
    bool m_ready = true;
    bool m_saved = true;
    bool m_restoreOuterSize = false;
    bool m_suppressRedrawHint = false;
    bool m_readAllWalls = true;
    bool m_structureChanged = false;
    bool m_recalcRequested = false;
    bool m_sectionGridEdited = false;
    bool m_omegaGridEdited = false;
    double m_referenceOuter[4] = {0, 0, 0, 0};
    // The sections' doors as they were on entering production mode: a move
    // or a load changes them for the layout, leaving gives them back.
    struct SectionDoor {
        double width = 0, height = 0;
        qint32 start = -1;
        quint8 automatic = 1, removable = 0;
    };
    QList<SectionDoor> m_doorsOnEntering;

    // The display value of the controls (with the technical-compartment term or without).
    qint32 DisplayValue(bool withCompartment = true) const;
    // The wall the combo shows (0-5).
    int shownWall() const;
    void setShownWall(int wall);

    // --- commands ---
    void OnApplyDisplay();
    void OnRecomputeAndRedraw(bool withPanels);
    void OnShowPreviewDimensions();
    void OnApply();
    void OnSaveExecutive();
    void OnLoadExecutive();
    void OnOuterSize();
    // A new outer size was applied to the unit: the grids show its sections,
    // profiles and base frame as laid out anew, and the layout is unsaved.
    void OuterSizeApplied();
    void OnRecalcStructure();
    void OnStandardLengths();
    void OnApplyLengthChanges();
    void OnMergeWithNext();
    void OnStandardOmega();
    void OnDeleteOmega();
    void OnEqualisePanels();
    void OnGenerateXml();
    void OnCreate3DModel();
    void OnTitleBlock();
    void OnCompartmentOnly();
    void OnLayerToggle(int id);
    // Enter and leave production mode (OWNMSG_WINDOWS_REFRESHVIEW / RELOADVIEW).
    void EnterProductionMode();
    void LeaveProductionMode();
    void ApplyLayoutEdits(bool full);
    void CopyModuleState();
    void RefreshEqualiseButton();
    void PrepareForPrint();
    // The unit's frame-grid code from the wall shown: 30 for the bottom wall
    // of a unit with a base frame, else 0; a change shows the grid (hint 1115).
    void UpdateFrameGridCode();

    // --- grids ---
    CMyGridWnd *sectionGrid() const { return m_sectionGrid; }
    CMyGridWnd *omegaGrid() const { return m_omegaGrid; }
    CMyGridWnd *baseFrameGrid() const { return m_baseFrameGrid; }
    void FillSectionGrid();
    void SectionGridToModel(bool keepOmegaGrid, bool withRecalc);
    void FillOmegaGrid(int sectionNumber = -1);
    void OmegaGridToModel();
    void ApplyOmegaEdit();
    void FillBaseFrameGrid();
    void BaseFrameGridToModel();
    void DeleteBaseFrameElement();
    void AddReinforcement(bool vertical);
    void AddProfile(bool horizontal, bool division);
    void OnSectionCellEdited(int row);
    void OnOmegaCellEdited(int row);
    void OnOmegaCellClicked(int row);
    // The drawing told the panel that a profile was clicked: its grid row
    // becomes current.
    void SelectProfileRow(int module, int wall, int index);
    // The drawing told the panel that a panel of the shown wall was clicked
    // (module and panel index, -1 none): the selection the add-profile,
    // opening and machining hints work on. False for a module or panel that
    // is not there (the selection is cleared).
    bool SelectPanel(int module, int panel);

    // The controls by their ids.
    QWidget *control(int id) const { return m_controls.value(id); }
    QCheckBox *check(int id) const;
    QPushButton *button(int id) const;
    QComboBox *combo(int id) const;
    // The executive length limit check of "Ricalcolo struttura": the
    // excess of the first module longer than the limit.
    qv::prodlayout::LengthExcess CheckModuleLengths();

protected:
    bool event(QEvent *e) override;

private:
    void buildControls();
    void translate();
    QString uiText(int id, const QString &fallback) const;
    QString printText(int id, const QString &fallback) const;
    void sendHint(int hint, bool withValue = true, bool withCompartment = true);
    void sendHint(int hint, qint32 value);
    void notifyFrame(int message, quintptr wParam = 1, qintptr lParam = 0);
    void message(const QString &text, unsigned flags = 0) const;
    int ask(const QString &text, unsigned flags) const;
    void checkStoredExecutive();
    void onPanelToggle(bool open);
    void afterPanelToggle(bool door);
    bool moveDoors(int module, int wall, int index, double dx);
    double omegaWidth(int module) const;
    double profileSize(int module) const;
    infoOmega *profile(int module, int wall, int index);
    void writeOmegaRow(int row, int module, int wall, int index, const infoOmega &o, bool added = false);
    int omegaRowOf(int module, int wall, int index) const;
    void hideOtherWallRows();

    CCTADoc *m_doc = nullptr;
    QWidget *m_body = nullptr;
    QHash<int, QWidget *> m_controls;
    CMyGridWnd *m_sectionGrid = nullptr;
    CMyGridWnd *m_omegaGrid = nullptr;
    CMyGridWnd *m_baseFrameGrid = nullptr;
    QLineEdit *m_textSize = nullptr;
    bool m_firstUpdate = true;
    bool m_loadRan = false;
};
