#pragma once
// The page of the evaporative pack (18) and spray-nozzle (19) humidifiers: the
// accessory grid, the inlet and outlet air, the pack efficiency and water, the
// buttons "&C° / %" (re-read the inlet) and "Calcola". A pack is calculated by
// the pack maker's program through XML files (UMIDIF_PACCO_TIPO_CALCOLO 1),
// from the MUNTERS table (2) or adiabatically by the section; nozzles always
// adiabatically.

#include "sections/framework/ui/BaseGrid.h"

#include <functional>

class CUmidificatore;
class CUmidifPacco;

class CUmidificatoriView : public CBaseGrid {
    Q_OBJECT
public:
    CUmidificatoriView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    void OnCondizioni();
    void OnCalcola();
    // A sized section whose air upstream changed since its inlet was taken
    // takes the new air and, when it had an outlet, is calculated again on
    // it by its own route, without a message box (a refusal stays on the
    // page's message line and leaves the section uncalculated). False when
    // nothing changed.
    bool FollowUpstreamAir();
    // The pack program's exchange; true when it stored a result.
    bool CalcolaFisair();
    // The choice of a pack from MUNTERS; true when one fits.
    bool SelezionaPaccoMunters();
    // Reads a file into a text (scrivi false) or writes the text to it.
    bool FileXml(const QString &path, QString &text, bool scrivi);
    void MostraErroreFisair(int code);
    static QString GetValoreXml(const QString &text, const QString &tag);

    // The page's work on its section, shared with the section's stand-in
    // while the page waits to be shown (app/PageStandIn.h): exchange(save)
    // is the page's exchange with the section (its fields read back or
    // showing the section), calculate its calculation route.
    struct Work {
        std::function<void(bool)> exchange;
        std::function<bool()> calculate;
    };
    // "&C° / %" (OnCondizioni), "Calcola" (OnCalcola), the calculation of
    // the unit-changed hint (4), the air upstream followed (FollowUpstreamAir).
    static void Conditions(CUmidificatore &s, const Work &w);
    static void Calculate(CUmidificatore &s, const Work &w);
    static void UnitChanged(CUmidificatore &s, const Work &w);
    static bool FollowUpstream(CUmidificatore &s, const Work &w);
    // Whether FollowUpstream takes the air upstream (a sized section whose
    // air upstream changed while the unit's treatments are calculated).
    static bool FollowsUpstream(const CUmidificatore &s);
    // Whether UnitChanged calculates the section (its route runs).
    static bool UnitChangeCalculates(const CUmidificatore &s);
    // Whether the section's route is its own adiabatic calculation (a
    // nozzle's, a pack's without the pack program or table).
    static bool RoutesAlone(const CUmidificatore &s);
    // The adiabatic route; false when the section has no outlet.
    static bool AdiabaticRoute(CUmidificatore &s);
    // The text an inlet field shows of a figure, and the inlet the fields'
    // texts give the section (in the fields' ranges).
    static QString InletText(double value);
    static void ReadInlet(CUmidificatore &s, const QString &temperature, const QString &humidity);
    // The caption a spray humidifier takes (its pump).
    static void TakeCaption(CUmidificatore &s);

    QWidget *control(int id) const { return m_controls.value(id); }
    QPushButton *CalcButton() const { return m_btnCalcola; }
    QPushButton *ConditionsButton() const { return m_btnCondizioni; }
    QLabel *MessageLabel() const { return m_lblMessaggio; }

    // How long the pack program may run (ms); the tests shorten it.
    static int s_attesaProgrammaMs;

protected:
    // Enter moves the focus to the next control of the page; it never
    // presses a button.
    void keyPressEvent(QKeyEvent *event) override;
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

private:
    CUmidificatore *sezione() const;
    CUmidifPacco *pacco() const;
    // Forgets the pack program's last answer (before it is asked again).
    void clearPackResults();
    // Runs the section's calculation route; false when it failed.
    bool calcola();
    void setCaption();
    // The code of a calculated pack in the message line.
    void showPackCode();
    Work work();

    QPushButton *m_btnCondizioni = nullptr; // 1144
    QPushButton *m_btnCalcola = nullptr;    // 1080
    QLabel *m_lblMessaggio = nullptr;       // 1152
    QLineEdit *m_tempIn = nullptr, *m_umRel = nullptr, *m_tempOut = nullptr, *m_umOut = nullptr; // 1010-1013
    QLineEdit *m_efficienza = nullptr;      // 1518
    QLineEdit *m_acqua = nullptr;           // 1519
    QHash<int, QWidget *> m_controls;
};

namespace qv {
// A pack or spray humidifier whose page exists follows the air upstream (see
// CUmidificatoriView::FollowUpstreamAir); other sections are left alone.
bool FollowUpstreamHumidifierAir(CBaseSect *section);
} // namespace qv
