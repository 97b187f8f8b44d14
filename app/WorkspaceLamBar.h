#pragma once
// The sheet-metal pane of production mode: the production parts of the
// current unit in two trees, the sheet-metal parts of the sections (tab 0)
// and the casing parts (tab 1: panels with their sheets and machinings,
// transport modules with their walls, base frame, roof). Picking a part
// draws its developed detail in the production drawing; the pane's
// commands export every part of a tree (32872), list the parts as text
// (32873, kept disabled) and open the sheet-metal options (32874).
// Message 1035 (OWNMSG_WINDOWS_REFRESHVIEW) rebuilds the trees.

#include <QDockWidget>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

class CMainFrame;
class COffer;
class QAction;
class QTabWidget;

// A name and three 32-bit values.
class CWorkspaceObj {
public:
    CWorkspaceObj(const QString &name, qint32 a, qint32 b, qint32 c) : m_name(name), m_a(a), m_b(b), m_c(c) {}
    QString m_name;
    qint32 m_a, m_b, m_c;
};

// A tool bar whose layout changes re-lay out its pane.
class CPaneToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;
};

// A tree of parts: every item carries its 32-bit code as data.
class CFoldersTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFoldersTree(QWidget *parent = nullptr);
    QTreeWidgetItem *insert(QTreeWidgetItem *parent, const QString &text, quint32 code, int image = 0);
    static quint32 codeOf(const QTreeWidgetItem *item);
    void clearAll();
    qint16 numeroNodi = 0;      // items inserted by the last fill
    bool inEsportazione = false; // an export walks the tree
};

// The drip tray cut into pieces: e along the length (less 40), d across
// the depth, count d x e, each piece length x depth.
struct DripTrayPieces {
    int alongLength = 0, acrossDepth = 0, count = 0;
    double length = 0, depth = 0;
};
DripTrayPieces CutDripTray(double trayLength, double trayDepth, double maxPieceLength, double maxPieceDepth);

class CWorkspaceLamBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CWorkspaceLamBar(CMainFrame *frame);

    // The pane's trees, tabs and tool bar are made when it is first shown
    // or asked for (a start leaves the pane hidden).
    CFoldersTree *sectionsTree() const { return body().m_sections; }
    CFoldersTree *casingTree() const { return body().m_casing; }
    QTabWidget *tabs() const { return body().m_tabs; }
    CPaneToolBar *toolBar() const { return body().m_toolBar; }
    // Makes the contents now (before the pane is first shown, so that the
    // window gives it the room its contents ask for).
    void MakeContents() { buildBody(); }
    // True unless ALBEROLAMIERATI is 0: the sections tree is not filled.
    bool alberoNonCaricato = true;
    // The job-list switch: job files and ORDERS.MRP are written.
    bool scriviOrdini = false;

    // The pane's width that shows the names of both trees whole (the
    // widest item with its indentation, the frame and a scroll bar).
    int WidthForNames() const;
    // Fill kind 1 (sections tree) or 2 (casing tree).
    void Fill(int kind);
    // Message 1035: the trees rebuilt.
    void Rebuild(quintptr wParam = 0, qintptr lParam = 0);
    // The tree's selection drawn (as the tree's selection handler does).
    void OnSelectionChanged(CFoldersTree *tree);
    // The right click on an item: a panel machining offers its removal.
    // False when no menu was offered. showMenu runs the menu (tests answer).
    bool OnRightClick(CFoldersTree *tree, QTreeWidgetItem *item, const QPoint &globalPos);
    std::function<int(const QPoint &)> showMenu;
    // The panel line and the machining (8000 + k) a right click picked, for
    // the removal command 32883 of the production-layout panel; -1 none.
    qint32 m_selectedPanel = -1;
    qint32 m_selectedMachining = -1;

    // The export of the tree shown (32872); the files written, in order.
    // clean deletes the job folder's files first. False when nothing could
    // be exported.
    bool ExportTree(CFoldersTree *tree, bool clean = false);
    // The text list of the tree's parts (32873, kept disabled): one line
    // per part in "<job folder>/<job><title>.txt". False when the file
    // cannot be made or a part cannot be read (m_listIncomplete names it).
    bool WriteTextList(CFoldersTree *tree);
    QString m_listFile;
    QString m_listIncomplete;
    QAction *listAction() const { return m_listAction; }
    // Both trees: the casing tree, then the sections tree.
    bool ExportBothTrees(bool clean);
    // The sheets of a base-frame (9000 + b) or roof line (9500 + b) computed
    // into the unit's sheet list; false when it has none.
    bool ComputeLineSheets(COffer &u, quint32 code);
    // The counted members of a base frame's sheet list sized from their
    // value formulas, as the base-frame computation reads them.
    static void SizeCountedMembers(COffer &u);
    QStringList m_exported;     // the part files of the last export
    QStringList m_skipped;      // the parts whose files could not be written
    QString m_jobFolder;        // the job folder of the last export
    // The folder the exports go to (empty: PATH/DWGLAMPATH).
    QString m_baseFolder;
    // The export's folder question (the unit's prompt flag): answers the
    // chosen folder, empty when cancelled. Tests answer it; else a folder
    // dialog titled "Select folder".
    std::function<QString(const QString &start)> chooseFolder;
    // The progress bar of the last export: its range (the tree's items) and
    // the steps it made.
    int m_progressRange = 0;
    int m_progressSteps = 0;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The pane's contents, made on the first call.
    CWorkspaceLamBar &body() const;
    void buildBody();
    COffer *offer() const;
    void fillCasing(COffer &u);
    void fillSections(COffer &u);
    // The panels rule: the sheets of a panel line computed; the code to draw.
    quint32 panelSheetCode(COffer &u, quint32 code);
    void drawCode(CFoldersTree *tree, quint32 code);
    void processPart(CFoldersTree *tree, QTreeWidgetItem *item, class ExportRun &run);
    void writePart(ExportRun &run, quint32 drawCode, const QString &file, QString job, const QString &material,
                   double thickness, int quantity, const QString &folder = QString());
    void step(ExportRun &run);

    CMainFrame *m_frame;
    CPaneToolBar *m_toolBar = nullptr;
    QTabWidget *m_tabs = nullptr;
    CFoldersTree *m_sections = nullptr;
    CFoldersTree *m_casing = nullptr;
    QString m_lastFilter;
    // The drip trays' sheets as the pane listed them (the item of tray
    // sheet f is (f, f + 20000)): the pane's own copy, which the unit's
    // sheet list, rebuilt by every base-frame, roof or panel line drawn or
    // exported, does not overwrite.
    QList<CQuotaLamiera> m_traySheets;
    // Tray sheet f of an item's code put where the drawing reads it (the
    // unit's sheet list); false when the code names no tray sheet.
    bool placeTraySheet(COffer &u, quint32 code);
    QAction *m_listAction = nullptr;
    QAction *m_optionsAction = nullptr;
};
