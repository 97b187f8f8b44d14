#pragma once
// The start dialog: "what do you want to do?" at start-up or on request.
// Three buttons (new unit, open offer, quit) and one picture per product
// line; a picture click starts a new unit of that series and sets the air
// temperature limits that the wizard's treatments page accepts.

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class CMainFrame;
class QPushButton;

class CDlgStart : public QDialog {
    Q_OBJECT
public:
    // One series picture: its control id, the series and the air
    // temperature limits a click sets.
    struct SeriePicture {
        int id;
        int serie;
        double tMin;
        double tMax;
    };
    // Every picture the dialog knows, in its order on the dialog.
    static const QList<SeriePicture> &pictures();
    // The air temperature limits of a series when all its pictures give the
    // same ones; false for a series without a picture or with pictures of
    // different limits.
    static bool SeriesLimits(int serie, double *tMin, double *tMax);

    // machines: the database with [SERIE MACCHINE]; invalid: the application's.
    explicit CDlgStart(CMainFrame *frame, QSqlDatabase machines = QSqlDatabase(), QWidget *parent = nullptr);

    // Opens the dialog over the main window (modal).
    static int Run(CMainFrame *frame, QWidget *parent = nullptr);

    // The button of a control id (1270, 1271, 1272 or a series picture);
    // null when the dialog does not show it.
    QPushButton *control(int id) const;
    // The series the dialog offers, in its order.
    QList<int> offeredSeries() const { return m_offered; }

    void OnNewUnit();     // 1270
    void OnOpenOffer();   // 1271
    void OnQuit();        // 1272
    void OnHelp();        // F1: the help, above the dialog
    void OnSerie(const SeriePicture &picture);

    // Sets TMIN and TMAX of every section type the application loaded.
    static void SetTemperatureLimits(double tMin, double tMax);

private:
    void OnInitDialog(QSqlDatabase machines);

    CMainFrame *m_frame = nullptr;
    QList<int> m_offered;
protected:
    void keyPressEvent(QKeyEvent *event) override;
};
