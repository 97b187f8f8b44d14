#pragma once
// The pages of the section kinds that are built on the accessory grid: each
// is the single tab of a tab view that the main frame adds for the section.
// A composite section's view has a page per member, each the page a section
// of the member's kind has on its own.

#include "app/TabView.h"

class CBaseSect;
class CVentilView;

class CMultiSectionView : public CMyTabFormView, public CDocView {
    Q_OBJECT
public:
    CMultiSectionView(int type, CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CMultiSectionView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override;
    // The page of a member as a new tab, labelled with the member's kind; null
    // when it cannot be added.
    QWidget *AddSectionPage(CBaseSect *member);
    int Type() const { return m_type; }

protected:
    bool event(QEvent *event) override;

private:
    int m_type = 0;
    CCTADoc *m_doc = nullptr;
};

namespace qv {
// Registers the page factories with the main frame; calling it again is harmless.
void RegisterSectionPages();
// The stand-ins of the pages built when first shown, one function per file
// (app/PageStandIn.h): the accessory grid's kinds.
void RegisterGridStandIns();
// The fan page's (app/FanStandIn.cpp).
void RegisterFanStandIns();
// The silencer's, the mixing boxes', the custom section's and the steam humidifier's (app/MoreStandIns.cpp).
void RegisterMoreStandIns();
// The water heating coil's (app/CoilStandIn.cpp).
void RegisterCoilStandIns();
// The pack and spray humidifiers' and the gas heater's (app/ZoneHeaterStandIns.cpp).
void RegisterZoneHeaterStandIns();
// The plate exchanger's and the wheel's (app/RecoveryStandIn.cpp).
void RegisterRecoveryStandIns();
// The composite sections' (app/CompositeStandIn.cpp).
void RegisterCompositeStandIns();
// Whether the air reaching a composite section whose view waits changed
// for the coil its view follows the air with: the view is then built.
bool CompositeWaitsForNewAir(CBaseSect *composite);
// The fan page a fan's stand-in holds for the section, taken from it with
// its grid laid out; null when none waits (app/FanStandIn.cpp).
CVentilView *TakeWaitingFanPage(CBaseSect *section);
} // namespace qv
