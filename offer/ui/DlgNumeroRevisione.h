#pragma once
// The revision-number dialog: the revision text of a new or imported revision
// of an offer. The opening of a cloud project hides Cancel, so that the user
// must confirm a revision.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CDlgNumeroRevisione : public QDialog {
    Q_OBJECT
public:
    explicit CDlgNumeroRevisione(QWidget *parent = nullptr);

    QString m_revisione;         // edit 10090
    bool m_bHideCancel = false;

    // What the dialog does on opening: texts, the revision, the Cancel button.
    void OnInitDialog();

    QLineEdit *revisionEdit() const { return m_edit; }
    QLabel *label1562() const { return m_label; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void accept() override;
    int exec() override;

private:
    QLineEdit *m_edit;
    QLabel *m_label;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
