#pragma once
// The sheet of "Salva template": how the unit goes into the template
// database. A new template offer (radio 1156), over the open template unit
// (1157) or as a further unit of the open template offer (1158); the offer
// date (1003) and the name the template is listed by (1002), without which
// OK stays greyed. A unit that is not a template itself (an offer's unit, a
// catalogue unit from the wizard) can only start a template offer of its
// own: the other two choices are greyed and the sheet says why.

#include <QDialog>
#include <QHash>

class COffer;
class QAbstractButton;
class QDateEdit;
class QLabel;
class QLineEdit;

class CDlgSaveTemplate : public QDialog {
    Q_OBJECT
public:
    CDlgSaveTemplate(COffer *unit, QWidget *parent = nullptr);

    enum Choice { NewOffer, Overwrite, NewUnit };
    Choice choice() const;
    QWidget *control(int id) const { return m_controls.value(id); }
    // Why a choice is greyed; empty when all can be chosen.
    QString reason() const;

    void accept() override;

private:
    COffer *m_unit;
    QHash<int, QWidget *> m_controls;
    QDateEdit *m_date = nullptr;
    QLabel *m_reason = nullptr;
    QLineEdit *m_name = nullptr;
};
