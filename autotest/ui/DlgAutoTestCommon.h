#pragma once
// "Calcolo automatico progetti": the tester chooses the test mode and its
// options, runs the test through the main frame, and sees the new run judged
// against the company's valid test: the valid test's units with the
// differing cells coloured, the earlier tests with their result, and the
// detail of one unit.

#include "autotest/TestOptions.h"
#include "core/DBCmdBase.h"

#include <QDialog>
#include <QHash>

class CMainFrame;
class COffer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class CDlgAutoTestCommon : public QDialog {
    Q_OBJECT
public:
    explicit CDlgAutoTestCommon(CMainFrame *frame, QWidget *parent = nullptr);
    ~CDlgAutoTestCommon() override;

    // The unit on screen; without a saved one the current offer's documents
    // cannot be chosen.
    void SetOffer(COffer *offer);
    // The control of a resource id (check boxes, edits, labels, buttons, grids).
    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }
    qv::autotest::TestOptions &options() { return m_options; }
    QTableWidget *validGrid() const { return m_validGrid; }
    QTableWidget *testsGrid() const { return m_testsGrid; }
    // The mark of a valid-test cell (row and column 1-based as the grid kit counts).
    bool Mark(int row, int column, int &mark) const;
    // The background of a mark.
    static QColor MarkColour(int mark);
    // The results of a run that was not verified, and of a run made the
    // valid test for want of one.
    static QString unverifiedText() { return QStringLiteral("Risultati del test non verificati"); }
    static QString adoptedText() { return QStringLiteral("Risultati del test salvati come test valido per le verifiche"); }
    // The differences of the last comparison, one line each.
    QStringList DifferenceLines() const { return m_differenceLines; }

    void OnInitDialog();
    void OnUseCurrentUnit();
    void OnPrintCurrentOffer();
    void OnRunOnTestDatabase();
    void OnVerifyResults();
    void OnRunTest();
    void OnCompareTest();
    void CompareWithValidTest(int testId);
    void OnTestDetails(int row);
    // "Aggiungi offerta a TEST": the current offer, written as a transfer
    // file, imported into the test offer database under the next number of its year.
    void OnAddOfferToTest();
    // "Test Telaio Filtri": active filters whose frame does not fit them.
    void OnCheckFilterFrames();
    // Runs the detail dialog; tests drive it (QDialog result code).
    std::function<int(class CDlgTestDetails &)> runDetails;

    CDBOfferte &server() { return m_server; }
    CMainFrame *frame() const { return m_frame; }

private:
    void readControls();
    void showControls();
    void fillValidGrid();
    void fillTestsGrid();
    void colourValidGrid();

    CMainFrame *m_frame = nullptr;
    COffer *m_pOffer = nullptr;
    qv::autotest::TestOptions m_options;
    bool m_shutdown = false;
    int m_typedValidTest = -1;
    QString m_resultsPath;
    CDataSource m_serverSource;
    CDBOfferte m_server;
    bool m_serverOpen = false;
    QHash<int, QWidget *> m_controls;
    QTableWidget *m_validGrid = nullptr;
    QTableWidget *m_testsGrid = nullptr;
    QPlainTextEdit *m_differences = nullptr;
    QHash<QString, int> m_marks;
    QStringList m_differenceLines;
};
