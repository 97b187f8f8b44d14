#pragma once
// The document: owns the unit being edited, asks before its changes are
// dropped, and gives the frame and the views the operations that wrap the unit.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class COffer;
class CBaseSect;

// Process-wide switch: while false the fan pages are not refreshed (the
// unit model's switch).
extern bool &g_bUpdateViews;

// Records that ride along with an update hint.
struct CHintRecord {
    virtual ~CHintRecord() = default;
};
// Hint 1044: the fan pages of a branch reload (and may recalculate).
struct CVentHint : CHintRecord {
    quint8 branch = 0;      // 1 return, 0 supply
    quint8 reserved = 0;
    quint8 recalculate = 0; // 1 recalculate at once
};
// A hint carrying one 32-bit value.
struct CHintObj : CHintRecord {
    qint32 value = 0;
};
// A hint for the page of the section at a position (1-based), naming an
// accessory (hints 1129 and 1130 disable and enable it).
struct CSectionHint : CHintRecord {
    qint32 position = 0;
    qint32 accessory = 0;
};

class CCTADoc;

// A view of the document: receives the update hints.
class CDocView {
public:
    virtual ~CDocView() = default;
    virtual void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) = 0;
    // The view's first update, once it is created and knows its section.
    virtual void OnInitialUpdate() {}
    // true: the controls go into the view's data; false: the controls show it.
    virtual void UpdateData(bool save) { (void)save; }
};

class CCTADoc : public QObject {
    Q_OBJECT
public:
    // Update hints the document sends.
    // HintUnitRulesApplied: the unit's dimension rules have run (sizes and
    // the sections' own layouts, such as the filters' cells, may have
    // changed); a fan whose branch's pressure drops no longer add up to the
    // drop it was selected for selects again, keeping its fan.
    enum Hint {
        HintSectionInserted = 1,
        HintStoreControls = 3,
        HintStoreBeforePrint = 9,
        HintResetFan = 1044,
        HintUnitRulesApplied = 1245
    };

    CCTADoc();
    ~CCTADoc() override;

    // Creates the unit (once, at start-up); the transfer row becomes -1.
    bool OnNewDocument();
    COffer *GetOffer() const { return m_pOffer; }
    // The framework's question before closing: ConfirmSaveOffer.
    bool SaveModified();
    // Asks before the unit's changes are dropped; false keeps everything.
    bool ConfirmSaveOffer();
    // Saves through the offer information sheet; true when saved.
    bool SaveOffer();
    // Inserts a section of a type code at a position (-1 appends); null after a message.
    // report: a kind that cannot be built is reported to the user.
    CBaseSect *AddSezione(int typeCode, int position, bool report = true);
    void UpdateFanViews(int branch, int ignored, int recalculate);
    void UpdateFanViewsForSection(int position);

    void AddView(CDocView *view);
    void RemoveView(CDocView *view);
    // `now` takes `before`'s place among the views (the hints reach it in
    // the same order); appended when `before` is not a view.
    void ReplaceView(CDocView *before, CDocView *now);
    void UpdateAllViews(CDocView *sender, int hint, const CHintRecord *record = nullptr);

    bool IsModified() const { return m_modified; }
    // Every change of the flag goes through here: the main window's title shows it.
    void SetModifiedFlag(bool modified = true);
    // How many times the unit was marked changed (also when it already was):
    // what was worked out from it before may be old.
    long ChangeCount() const { return m_changes; }

    COffer *m_pOffer = nullptr;
    double m_productionFigure = 0.0;
    int m_transferRow = -1;
    // The agency code the import dialog read from the chosen transfer file.
    QString m_importedAgencyCode;

    // The unit as the document sees it: answered by the unit (set by
    // OnNewDocument); tests may answer them themselves.
    std::function<int()> sectionCount;
    std::function<bool()> unitClosing;
    std::function<void(bool)> setUnitClosing;
    std::function<bool()> hasReturnBranch;
    std::function<bool(int position)> onReturnBranch;
    std::function<CBaseSect *(int code, int position)> createSection;
    // The offer information sheet in save mode: true when the offer was saved.
    std::function<bool()> saveThroughInfoSheet;
    // Whether the unit may be saved as it stands (the Save command's state):
    // the save question's Yes saves only what Save would save.
    std::function<bool()> canSave;

    // Translated texts of the document's questions.
    static std::function<QString(int id)> &textLookup();

signals:
    void modifiedChanged(bool modified);

private:
    QString text(int id) const;

    QList<CDocView *> m_views;
    bool m_modified = false;
    long m_changes = 0;
    bool m_closing = false; // set by the main frame when the user closes the main window
};
