#pragma once
// The dialog that lists every database and library with its required and
// found release and a match icon, and lets the user upgrade the offer
// database, continue or stop. The comparison and the upgrade are handed in.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

class CDlgCheckVersion : public QDialog {
    Q_OBJECT
public:
    // Result that stops the program.
    static constexpr short kFatal = 999;

    explicit CDlgCheckVersion(QWidget *parent = nullptr);

    // Fills the grid and returns the state (0, rows, 999 or -1).
    std::function<short(CDlgCheckVersion *)> check;
    // Closes the offer database before the upgrade.
    std::function<void()> releaseOffer;
    // Runs the upgrade with the tool code and the path key; true when it ran.
    std::function<bool(short toolRelease, const QString &pathKey)> upgrade;
    // Opens the offer database again after an upgrade; false on failure.
    std::function<bool()> reopenOffer;

    QString m_pathKey;
    short m_toolRelease = 2010;
    short m_result = 0;
    bool m_checkOnly = false;

    // One grid row: component, required, found, match icon.
    void AddRow(const QString &component, const QString &required, const QString &found, bool match);
    void ClearRows();
    int rowCount() const;
    QTreeWidget *grid() const { return m_grid; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *statusLine() const { return m_status; }

    // Runs the check and sets the buttons (done when shown).
    void initialise();

    // Texts of the dialog, replaceable by the translation lookup.
    static std::function<QString(int id)> &textLookup();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void onUpdate();
    QString text(int id) const;

    QTreeWidget *m_grid = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_continue = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_close = nullptr;
    bool m_initialised = false;
};
