#pragma once
// "Dettaglio test per confronto": one unit of the valid test beside the same
// unit of another stored test: its totals with their relative difference,
// the library versions, and its sections, work times and panels with the
// differing cells coloured.

#include <QDialog>
#include <QHash>

class CDBOfferte;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class CDlgTestDetails : public QDialog {
    Q_OBJECT
public:
    explicit CDlgTestDetails(QWidget *parent = nullptr);

    void Setup(int idOffer, int idOfferRighe, CDBOfferte *server, int company, int validTestId, const QString &resultsPath,
               const QString &testFilesPath);
    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }
    QComboBox *tests() const { return m_tests; }
    QTableWidget *sections() const { return m_sections; }
    QTableWidget *times() const { return m_times; }
    QTableWidget *panels() const { return m_panels; }

    // The result label of a value pair: "OK", or the difference of the test
    // value from the reference in percent with one decimal; the weight only
    // from 0.1 % on. A reference of 0 keeps the label as it was.
    static QString ResultLabel(double reference, double test, bool weight, const QString &previous);

    void OnInitDialog();
    void OnSelchangeTest();
    void OnLoadTestOffer();
    void OpenTestPdf(const QString &prefix);

private:
    void fillGrid(QTableWidget *grid, const QString &sql, const QVariantList &args, bool reference);

    int m_idOffer = -1, m_idOfferRighe = -1, m_company = 0, m_validTest = -1;
    int m_idTestRow = -1;
    double m_portata = 0;
    QString m_resultsPath, m_testFilesPath;
    CDBOfferte *m_server = nullptr;
    double m_ref[10] = {}, m_test[10] = {};
    QHash<int, QWidget *> m_controls;
    QComboBox *m_tests = nullptr;
    QTableWidget *m_sections = nullptr, *m_times = nullptr, *m_panels = nullptr;
};
