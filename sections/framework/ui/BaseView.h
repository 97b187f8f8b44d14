#pragma once
// The mixin of every section page: the section it shows, its title label with
// the highlight state, and the texts of the title label and of the main
// window's title while the page is active.

#include "core/ui/Label.h"

#include <QPointer>
#include <QString>
#include <functional>

class CBaseSect;
class CDocView;
class CHintRecord;
class QWidget;

class CBaseView {
public:
    CBaseView();
    virtual ~CBaseView();
    CBaseView(const CBaseView &) = delete;
    CBaseView &operator=(const CBaseView &) = delete;

    // Each page answers the document's update hints itself.
    virtual void OnUpdate(CDocView *sender, int hint, const CHintRecord *record);
    // Hook of the heat-recovery pages for each accessory row they show.
    virtual void OnAccessorioValue(int valueId);

    // Highlights the title (dark red, bold) or returns it to normal (dark
    // blue, normal weight); nothing when it is already in that state.
    void SetTitleActive(bool on);
    // Title label text: the section's caption (mode 1) or the translated text
    // of its caption id; nothing before the label exists or without a section.
    void UpdateTitle(int mode, bool active);
    // The main window's title while a section page is active; set on the
    // frame when one is given. Answers 1.
    int UpdateFrameTitle(QWidget *frame, CBaseSect *section);
    // The title without a frame.
    QString FrameTitle(CBaseSect *section) const;

    // Creates the title label (and the two further labels) as children of the
    // page's widget.
    void CreateLabels(QWidget *parent);

    CBaseSect *m_pSezione = nullptr;  // the section shown (not owned)
    // Owned by the mixin; a label its parent widget already deleted is gone.
    QPointer<CLabel> m_pTitle;
    QPointer<CLabel> m_pLabel2;
    QPointer<CLabel> m_pLabel3;
    bool m_bTitleActive = false;

    // The product name of the window titles.
    static QString ProductName() { return QStringLiteral("Quarvelo"); }
    // Temperature limits (TMIN, TMAX) of a section type; false when the
    // application has no row for it.
    static std::function<bool(int typeCode, double &tmin, double &tmax)> s_typeLimits;
    // The temperature limits of a section type: the application's (through
    // s_typeLimits), else the type's row of the machines database. False,
    // with a warning in the log, when neither can say: a check that needs
    // them is then not made, and the log says so.
    static bool SectionTypeLimits(int typeCode, double &tmin, double &tmax);
    // Translated interface text of an id.
    static std::function<QString(int id)> s_text;
};
