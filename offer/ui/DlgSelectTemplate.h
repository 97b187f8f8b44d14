#pragma once
// "Nuova macchina": a new unit from a unit stored in the template database.
// The tree lists the stored templates (customer, then unit); the casing
// lists, the air flows and the short list of sizes of the chosen series set
// what OK applies to the template unit loaded into the current unit.

#include <QDialog>
#include <QSqlDatabase>
#include <QTreeWidget>

class COffer;
class CDAOCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The tree of stored templates. Item data: the root 2222, a customer item
// the offer's IDOFFER, a unit item (posRipresa << 16) | (IDOFFERRIGHE & 0xFFFF).
// The packed value cuts a row id to 16 bits: a unit item also keeps the
// whole row id and the return start in roles of their own, which the
// dialog reads.
class CTemplateTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTemplateTree(QWidget *parent = nullptr);
    // Rebuilds the tree from the template database.
    void Fill(const QSqlDatabase &db);
    static int ItemData(const QTreeWidgetItem *item);
    // A unit item's IDOFFERRIGHE (whole) and posRipresa; -1 for other items.
    static int RowId(const QTreeWidgetItem *item);
    static int ReturnStart(const QTreeWidgetItem *item);
    static constexpr int RowIdRole = Qt::UserRole + 1;
    static constexpr int ReturnStartRole = Qt::UserRole + 2;
};

class CDlgSelectTemplate : public QDialog {
    Q_OBJECT
public:
    // certified: the application's certification flag (Eurovent series only).
    CDlgSelectTemplate(COffer *unit, const QSqlDatabase &templateDb, QWidget *parent = nullptr, bool certified = false);

    QWidget *control(int id) const;
    CTemplateTree *tree() const { return m_tree; }
    QTableWidget *sizeGrid() const { return m_grid; }

    void InitCombos();
    void FillPanelCombos();
    // Lists the sizes of the chosen series for the supply flow (button 1080).
    void FillSizeGrid();
    // Makes a row of the size list the chosen size (its tick box).
    void ChooseSize(int row);
    // Opens on the unit's series, supply flow and size, as the wizard chose them.
    void OpenOnUnitSize();
    // Chooses the template of a tree item (tree selection changed).
    void ChooseTemplate(QTreeWidgetItem *item);
    // The OK work; false keeps the dialog open.
    bool ApplyTemplate();

    int chosenOffer() const { return m_idOffer; }
    int chosenRow() const { return m_idRow; }
    int returnStart() const { return m_returnStart; }
    int chosenSizeRow() const { return m_sizeRow; }
    // The chosen template's picture file (empty without a chosen template).
    QString TemplatePictureFile() const;
    QLabel *picture() const { return m_picture; }

    void accept() override;

private:
    void ShowTemplatePicture();
    CDAOCombo *combo(int id) const;
    int flow(int id) const;
    void readSizeRow();
    void refillInsulation(bool keepPosition);
    void fillThicknesses();
    // The series chosen in the list (the unit's own while the list is empty).
    int chosenSeries() const;
    // The size key of the ticked size, -1 while none is ticked.
    int chosenSizeKey() const;
    // The profile list of the chosen series and size.
    void fillProfileList();
    // The profiles of the chosen series and size, keeping the chosen profile
    // when it is still listed; then the panels, insulation and sheets.
    void refillProfiles();
    // Another series chosen: its casing lists and, once listed, its sizes.
    void seriesChanged();
    // The outer sizes of the listed sizes for the chosen profile and panel.
    void updateOuterSizes();
    QString outerSize(int column, int inner) const;
    // The casing the chosen template was stored with: its series, profile,
    // panel, insulation and sheet materials.
    void takeTemplateCasing();

    COffer *m_unit = nullptr;
    QSqlDatabase m_templateDb;
    bool m_certified = false;
    CTemplateTree *m_tree = nullptr;
    QLabel *m_picture = nullptr;
    QTableWidget *m_grid = nullptr;
    int m_idOffer = -1;
    int m_idRow = -1;
    int m_returnStart = -1;
    int m_sizeRow = -1;      // the ticked row of the size list, -1 none
    int m_profileSizeKey = -1; // the size key the profile list was filled for
    bool m_ready = false;    // the lists are set up: a series change refills them
    bool m_seriesChosen = false; // a series was chosen since the dialog opened
    bool m_takingTemplate = false;
    qint16 m_h1 = 0, m_b1 = 0, m_outerH = 0, m_outerW = 0;
};
