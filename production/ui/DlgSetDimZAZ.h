#pragma once
// The unit outer-size dialog (dialog 10118): the width and height of the
// supply part and, for a unit with a return branch, of the return part,
// which follows the supply part. OK checks that every section still fits
// the size; the message of a size that does not fit keeps the dialog open,
// or lets the user confirm the size when its text asks.

#include "production/OuterSize.h"

#include <QDialog>

#include <functional>

class CCTADoc;
class COffer;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgSetDimZAZ : public QDialog {
    Q_OBJECT
public:
    enum Control {
        ID_SUPPLY_WIDTH = 10810,
        ID_SUPPLY_HEIGHT = 10820,
        ID_RETURN_WIDTH = 10830,
        ID_RETURN_HEIGHT = 10840,
        ID_CANCEL = 4,
    };
    explicit CDlgSetDimZAZ(COffer &unit, QWidget *parent = nullptr);

    void OnInitDialog();
    void accept() override;

    // The values after OK (mm); the return ones 0 without a return branch.
    double m_dBase = 0, m_dAltezza = 0, m_dBaseRip = 0, m_dAltezzaRip = 0;
    qv::production::OuterSizes sizes() const;

    QLineEdit *edit(int id) const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void UpdateData(bool save);
    void OnSupplyWidthChanged();

    COffer &m_unit;
    bool m_showing = false;
    QGroupBox *m_supply, *m_return;
    QLabel *m_labels[4];
    QLineEdit *m_edits[4];
    QPushButton *m_ok, *m_cancel;
};

namespace qv::production {

// "Modifica dimensioni ZAZ": outside restore mode, with edited omega
// profiles the user confirms that their edits go (printout text 710130),
// then the dialog asks for the size; the size (or in restore mode the one
// before the first change, without asking) is applied and the unit
// recomputed with the command's steps; the document counts as changed, the
// frame hears OWNMSG_WINDOWS_PRODUCTIONCHANGED and OWNMSG_WINDOWS_BUTTONNOTIFY
// and, without a display step of the panel's, the drawing views hint 1053
// with the display value. False when the user stopped it or there is no
// unit. `run` runs the dialog (exec when none is given).
bool ModificaDimensioniZaz(CCTADoc *doc, OuterSizeCommand &command, bool restore, QWidget *frame,
                           qint32 displayValue, const std::function<int(CDlgSetDimZAZ &)> &run = {});

} // namespace qv::production
