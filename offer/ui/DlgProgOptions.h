#pragma once
// The program options of the open unit: the criterion by which its filters
// are selected and the longest base-frame section.

#include <QDialog>

class CEditH;
class COffer;
class QComboBox;
class QLabel;

class CDlgProgOptions : public QDialog {
    Q_OBJECT
public:
    CDlgProgOptions(COffer &unit, QWidget *parent = nullptr);

    void OnInitDialog();
    // save: the fields into the unit (false with a message when a value is
    // not valid); otherwise the unit's values into the fields.
    bool DoDataExchange(bool save);
    void accept() override;

    QComboBox *criterionList() const { return m_list; }
    CEditH *lengthEdit() const { return m_length; }
    QLabel *lengthLabel() const { return m_lengthLabel; }

private:
    COffer &m_unit;
    QComboBox *m_list = nullptr;
    CEditH *m_length = nullptr;
    QLabel *m_criterionLabel = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QLabel *m_mm = nullptr;
};
