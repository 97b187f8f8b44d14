#pragma once
// A page of the unit selection wizard: a widget whose controls carry the
// numeric ids the program uses for them, with the page steps the wizard
// sheet runs (first showing, activation, leaving, OK, cancel).

#include <QHash>
#include <QWidget>

class COffer;
class CCTADoc;

class CWizardPage : public QWidget {
    Q_OBJECT
public:
    CWizardPage(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

    // Runs the start sequence once, the first time the page is shown.
    void ensureCreated();
    bool isCreated() const { return m_created; }

    virtual bool OnSetActive() { return true; }
    // False keeps the user on the page.
    virtual bool OnKillActive() { return true; }
    virtual void OnCancel() {}

    COffer *unit() const { return m_unit; }
    CCTADoc *document() const { return m_doc; }

    // The control of an id (null when the page has none).
    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }
    // Shown on the page (whether or not the page itself is on screen).
    bool isShown(int id) const;
    bool isEnabledCtrl(int id) const;

protected:
    virtual void OnInitDialog() {}

    template <class T> T *reg(int id, T *widget)
    {
        widget->setObjectName(QString::number(id));
        m_controls.insert(id, widget);
        return widget;
    }
    void showCtrl(int id, bool show = true);
    void hideCtrl(int id) { showCtrl(id, false); }
    void showCtrls(std::initializer_list<int> ids, bool show);
    void enableCtrl(int id, bool enable = true);
    void setCtrlText(int id, const QString &text);
    // Enter (command 32779 of the page's accelerators) moves to the next control.
    void installEnterMovesFocus();

    COffer *m_unit = nullptr;
    CCTADoc *m_doc = nullptr;
    QHash<int, QWidget *> m_controls;

private:
    bool m_created = false;
};
