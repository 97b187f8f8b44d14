#pragma once
// The docking panes of the main window: the view pane that shows one page at a
// time (a section page or the start page), the palette pane, and the
// properties pane with a read-only summary of the current unit.

#include <QColor>
#include <QDockWidget>
#include <QPointer>
#include <QTreeWidget>

class CCTADoc;
class QComboBox;
class QStackedWidget;

// The view pane.
class CWorkspaceBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CWorkspaceBar(QWidget *parent = nullptr);
    ~CWorkspaceBar() override;

    // The start page shown while no other view is; the pane owns it.
    void SetStartPage(QWidget *page);
    QWidget *StartPage() const { return m_startPage; }
    QWidget *CurrentView() const { return m_current; }
    // The stack of the views the pane hosts (one visible at a time).
    QStackedWidget *Stack() const;

    // Makes the view (null = the start page) the visible one. The previous
    // view gets OWNMSG_WINDOWS_RELOADVIEW (0, code) unless the code is 99 or
    // 1000; the new one OWNMSG_WINDOWS_REFRESHVIEW (0, code).
    void ShowView(QWidget *view, int code);
    // The pane caption, and the current view asked to rebuild its title
    // (OWNMSG_WINDOWS_UPDATETITLE with the pane as wParam).
    void UpdateTitle();

    static QString Caption();

private:
    QWidget *m_host = nullptr;
    QPointer<QWidget> m_startPage;
    QPointer<QWidget> m_current;
    bool m_ownsTypeLimits = false;   // the pane put in the pages' limits source
};

// The palette pane: hosts the section palette.
class CWorkspaceBar1 : public QDockWidget {
    Q_OBJECT
public:
    explicit CWorkspaceBar1(QWidget *parent = nullptr);
    void SetPaletteView(QWidget *palette);
    QWidget *PaletteView() const { return m_palette; }
    // After the unit wizard: the palette applies the accessories the wizard
    // recorded, for a unit of series 8, 9 or 10; always true.
    bool ApplySeriesSections(CCTADoc *doc);

private:
    QPointer<QWidget> m_palette;
};

// The property list of the properties pane.
class CMyBCGPPropList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMyBCGPPropList(QWidget *parent = nullptr);
    // Room for the 250-pixel label column and a value beside it.
    QSize sizeHint() const override;
};

// The properties pane.
class CWorkspacePropsBar : public QDockWidget {
    Q_OBJECT
public:
    // Kind tags of the drop-down rows.
    enum ComboKind { KindApplication = 1, KindSide = 99 };

    explicit CWorkspacePropsBar(QWidget *parent = nullptr);

    // true: rebuilds the list from the document's unit (nothing without a
    // document or while a section is not computed); false: writes the
    // connection sides chosen in the list back into the sections (series 10).
    void UpdateProperties(bool rebuild, CCTADoc *doc);
    // While held (an open, a print of every unit), the list waits and is
    // rebuilt once when let go; a write-back meanwhile waits with it (the
    // list still shows the unit before).
    void HoldProperties(bool held, CCTADoc *doc);
    CMyBCGPPropList *List() const { return m_list; }
    // The drop-down of a row (null for plain rows).
    QComboBox *ComboOf(QTreeWidgetItem *item) const;

    static constexpr const char *SectionsGroup = "Elenco Sezioni";

signals:
    // A drop-down changed: the unit drawing repaints.
    void propertyChanged();

private:
    QTreeWidgetItem *addRow(QTreeWidgetItem *group, const QString &label, const QString &value);
    QComboBox *addCombo(QTreeWidgetItem *group, const QString &label, const QStringList &options,
                        const QString &value, int kind, bool editable);

    // What a rebuild lays out: the general group and each group after it,
    // with their rows. The list is laid out again only when this changes.
    struct Row {
        QString label, value;
        bool combo = false;
        QStringList options;  // a drop-down's choices; value is its current one
        int kind = 0;
        bool editable = false;
        QColor foreground;    // not valid: the list's own
        int section = -1;     // the section index a row stands for; -1: none
        bool operator==(const Row &) const = default;
    };
    struct Group {
        QString title;
        int expandedFrom = 1; // its expanded state: the group's that stood second (1) or third (2)
        QList<Row> rows;
        bool operator==(const Group &) const = default;
    };
    void put(QTreeWidgetItem *group, const Row &row);
    void sizeLabels();

    CMyBCGPPropList *m_list = nullptr;
    QTreeWidgetItem *m_general = nullptr;
    QList<Group> m_shown;        // the groups the list shows (the general one first); empty: not known
    QList<bool> m_sizedExpanded; // the groups' expanded states the labels' column was sized for
    bool m_held = false;         // HoldProperties
    bool m_waits = false;        // a rebuild waits for the hold to end
};
