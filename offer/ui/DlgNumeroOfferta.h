#pragma once
// The offer-number dialog: asks for the number of an offer saved as a new
// offer, proposing the next free one. With option CHECKNUMEROUNIVOCOEURO 1 a
// number already used in the offer's year is refused and the dialog stays open.

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class CDlgNumeroOfferta : public QDialog {
    Q_OBJECT
public:
    // db: the offer database; year: the open offer's year.
    CDlgNumeroOfferta(const QSqlDatabase &db, int year, QWidget *parent = nullptr);

    int m_numero = 0;        // offer number (edit 1009)
    int m_numeroTest = 0;    // test number of a remote offer (edit 1641, hidden)

    // Fills the controls from the members (as before showing the dialog).
    void UpdateControls();
    // OK: reads the controls and closes unless the number is refused. True when closed.
    bool OnOK();

    // Shows the dialog with the proposed number; the number entered, or none on Cancel.
    static std::optional<int> Ask(const QSqlDatabase &db, int year, int proposed, QWidget *parent = nullptr);

    QLineEdit *numberEdit() const { return m_editNumero; }
    QLineEdit *testEdit() const { return m_editTest; }
    QLabel *label1164() const { return m_label1164; }
    QLabel *label1165() const { return m_label1165; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void accept() override;

private:
    QSqlDatabase m_db;
    int m_year;
    QLineEdit *m_editNumero;
    QLineEdit *m_editTest;
    QLabel *m_label1164;
    QLabel *m_label1165;
    QLabel *m_labelTest;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
