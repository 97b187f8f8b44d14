#pragma once
// The section palette in the palette pane. Its table of section kinds drives
// the series-dependent state of the program (which kinds the unit's series
// excludes, which section commands leave the menus); its section buttons stay
// hidden. The user works with three buttons: "Accessori" (the accessory
// dialog of the unit's compact line, then the option sections the chosen
// accessories imply are added or removed), "Mostra altri risultati" and
// "Start...".

#include "app/CTADoc.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

class CBatteriaSect;
class CMainFrame;
class QLabel;
class QPushButton;
class QToolButton;

class CSelSectionView : public QWidget, public CDocView {
    Q_OBJECT
public:
    // One row of the palette table.
    struct PaletteRow {
        int button;
        int type;
        int textId;
        int menuCommand;
        int image;
    };
    static const PaletteRow kPalette[38];

    CSelSectionView(CCTADoc *doc, CMainFrame *frame, QWidget *parent = nullptr);
    ~CSelSectionView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    void OnAccessori();
    void OnMostraAltriRisultati();
    void OnStart();

    // After an accessory dialog (and after the wizard): adds the option
    // sections of the accessories now chosen and not applied, removes those
    // of the accessories cleared, and records the chosen values as applied.
    void ApplyAccessori();
    void ApplyAccessoriPradel();
    void ApplyAccessoriKorvin(bool refreshFans);
    void RemoveAccessorySections(int code);
    void InsertAccessorySection(int code, bool append, int type);

    // The series type map: 1 allowed, 0 excluded for the series the state was
    // built for; -1 for a code the map does not hold.
    static int SeriesTypeValue(int type);
    // Whether the program has the section kind of a type code.
    static bool IsKindAvailable(int type);

    QPushButton *accessoriButton() const { return m_accessori; }
    QPushButton *moreResultsButton() const { return m_more; }
    QPushButton *startButton() const { return m_start; }
    // The palette's button of a section (its id in kPalette), hidden, with
    // its tooltip and picture: made when first asked for (the buttons never
    // show); null for an id the palette does not hold.
    QToolButton *sectionButton(int id) const;
    QLabel *groupLabel(int id) const { return m_labels.value(id); }
    int RememberedSerie() const { return m_serie; }
    // The kinds the last apply could not add (their type codes), for the message.
    QList<int> MissingKinds() const { return m_missing; }

private:
    void SetTexts();
    void LoadButtonBitmaps();
    // The pictures of the section buttons for the unit's series, by section type.
    QHash<int, QString> ButtonPictures() const;
    void LayoutButtons();
    void BuildSeriesState(int serie);
    // One product line's apply: the entries, their codes and sections.
    // Where an option's section goes: after the unit's last section, before
    // its first, or right after the supply cooling coil on the air's way.
    enum Place { Last = 0, First = 1, AfterSupplyCoil = 2 };
    struct Rule {
        int entry;
        int code;
        QList<std::pair<int, int>> sections; // type, place
    };
    // Inserts an option's section where the air crosses it after the supply
    // cooling coil (after the recovery when the unit has none).
    void InsertAfterSupplyCoil(int code, int type);
    void SelectFewestRows(CBatteriaSect *coil);
    void applyRules(const QList<Rule> &rules, const QList<int> &removalOrder, const QList<int> &insertionOrder);
    void finishApply();
    // The Korvin options that change the unit's own sections: the supply
    // filter's class ("Con filtro F7") and the electric heater after the
    // supply coil ("BEL").
    void applyKorvinSectionOptions();
    COffer *unit() const;

    CCTADoc *m_doc = nullptr;
    CMainFrame *m_frame = nullptr;
    mutable QHash<int, QToolButton *> m_sectionButtons;
    QHash<int, QLabel *> m_labels;
    QPushButton *m_accessori = nullptr;
    QPushButton *m_more = nullptr;
    QPushButton *m_start = nullptr;
    int m_serie = -32768; // the series the state was last built for (unset)
    int m_controlUnderPointer = -1;
    QList<int> m_missing;
    QSet<int> m_skipped; // entries whose sections could not be added
};
