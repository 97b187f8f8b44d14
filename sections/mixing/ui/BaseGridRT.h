#pragma once
// The damper page of a mixing box and of each of its partners: the accessory
// grid, the air flow that sizes the dampers and the air flow the section
// brings into the mix (both in the user's air-flow unit), the damper size and
// position (computed, or typed by an internal user and checked by "Conferma
// dimensioni"), the vertical execution of a three-damper box and the winter
// and summer states of the air stream the section brings in, kept in step
// with the unit's treatment data.
//
// The page shows its section as the kind it is given (a two-damper box shows
// the single-damper accessories); the section's own type never changes.

#include "sections/framework/ui/BaseGrid.h"

#include <QHash>

#include <limits>

class CCamereMiscela;
class QCheckBox;

class CBaseGridRT : public CBaseGrid {
    Q_OBJECT
public:
    CBaseGridRT(CCTADoc *doc, CBaseSect *section, int shownKind, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void ReloadGrid() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // The buttons and check boxes of the page.
    void OnCalcola();
    void OnManualDimensions();
    void OnManualPosition();
    void OnConfermaDimensioni();
    void OnVerticalExecution();
    // Typed air flows: the sizing flow (cut to the branch flow) and the mixing flow.
    void OnSizingFlowEdited();
    void OnMixingFlowEdited();
    // The rules that tie the section's accessories together; x the value just chosen.
    void ApplyAccessoryRules(int x);
    // Manual sizes, then "&Calcola" or the manual position, then the size check.
    void RefreshDimensions();
    // The section's design states and mixing flow to the unit's treatment data (0: nothing done).
    int ReloadDesignStates();
    // The reverse: the unit's treatment data to the page.
    int RefreshDesignStates();

    // The page's rules on the box's data alone (its stand-in, built before
    // the page, follows them too).
    static CCamereMiscela *SizingBox(CCamereMiscela *box);
    static CCamereMiscela *Partner(CCamereMiscela *box);
    static CCamereMiscela *ThreeDamperBox(CCamereMiscela *box, int &role);
    static bool ThreeDamperRange(CCamereMiscela *box, double &lower, double &upper);
    static bool BeforeReturnStart(CCamereMiscela *box);
    static bool DesignStatesShown(CCamereMiscela *box);
    static double ShownFlow(CCamereMiscela *box, double m3h);
    static double StoredFlow(CCamereMiscela *box, double shown);
    // A damper without a sizing flow of its own is sized on its flow.
    static void KeepSizingFlow(CCamereMiscela *box);
    // The range of a number field; false for other controls.
    static bool FieldLimits(int id, double &lower, double &upper);
    static double *StoredValue(CCamereMiscela *box, int id, int &decimals, bool &flow);
    // The unit's treatment data to the box (false: the box stands before
    // the return start and takes nothing), and the reverse.
    static bool TakeDesignStates(CCamereMiscela *box);
    static bool GiveDesignStates(CCamereMiscela *box);

    int ShownKind() const { return m_shownKind; }
    QWidget *Control(int id) const { return m_ctl.value(id); }
    CCamereMiscela *Box() const;

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

private:
    // The box that sizes the section's dampers: its owner for a partner.
    CCamereMiscela *sizingBox() const;
    // The section's partner as the unit pairs them: a partner's owner, or a box's first partner.
    CCamereMiscela *partner() const;
    // The box at the return start whose damper this page shows, with the
    // damper's role: 1 the exhaust (the box's own), 2 the recirculation
    // between the levels, 3 the outdoor air; null for other boxes.
    CCamereMiscela *threeDamperBox(int &role) const;
    // The flows (m3/h) the damper of such a box can carry: what the supply
    // and the return leave it. False for other boxes.
    bool threeDamperRange(double &lower, double &upper) const;
    // The flow typed on such a box's tab within that range; outside it,
    // with `say`, the range is said and the flow the damper carried before
    // the typing began is shown and taken again. True when the typed flow
    // may be taken.
    bool checkMixingFlow(bool say);
    // The tab's mixing flow to the box and the unit's mixing.
    void applyMixingFlow();
    bool beforeReturnStart() const;
    bool designStatesShown() const;
    void enableSizeControls();
    void verticalFollowUp();
    int userLevel() const;
    double shownFlow(double m3h) const;
    double storedFlow(double shown) const;
    void setNumber(int id, double value, int decimals);
    // The number of a field, a comma taken as the decimal point.
    bool readNumber(int id, double &value) const;
    // The range a number field takes, as the page shows it, with the name and
    // unit its refusal says. False for other controls.
    bool fieldRange(int id, double &lower, double &upper, QString &name, QString &unit) const;
    // The section's value a number field shows (flows in m3/h), with the
    // decimals shown; null for other controls.
    double *storedValue(int id, int &decimals, bool &flow) const;
    // The field's number when it is one within the field's range.
    bool takeNumber(int id, double &value) const;
    // takeNumber for a field whose text is not the one the section and the
    // field last agreed on: a text the page wrote itself is no input, and a
    // value the section took meanwhile (its flows from the unit, a stored
    // row) is not put back to what the page showed before. A number taken
    // becomes the agreed text.
    bool takeChanged(int id, double &value);
    // The field's text is the section's value.
    void agree(int id);
    // Shows the section's value in the field. A field the user has typed
    // into keeps its text while it is no number yet or reads as the value.
    void showStored(int id);
    // The field left: a text that is no number within the field's range is
    // refused saying the range, and the value the field had before the
    // typing began is shown and taken again. True when the text stands.
    bool checkTyped(int id);
    QCheckBox *check(int id) const;
    void afterSizeChange(double dropBefore);

    int m_shownKind = 0;
    QHash<int, QWidget *> m_ctl;
    bool m_bRefreshedByHint = false;
    bool m_bHeightEdited = false;
    bool m_bWriting = false;
    bool m_bSayingRange = false;
    double m_flowBeforeTyping = std::numeric_limits<double>::quiet_NaN();
    QHash<int, double> m_beforeTyping; // field id -> the section's value when the typing began
    QHash<int, QString> m_agreed;      // field id -> the text last shown from, or taken into, the section
    int m_typingId = 0;                // the field whose keystroke is being handled
};
