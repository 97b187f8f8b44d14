#pragma once
// The main window of the program: a blank view, the menu with the About
// command and the status bar; closing asks the document first.

#include <QMainWindow>

class CCTADoc;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CCTADoc *doc = nullptr, QWidget *parent = nullptr);
    CCTADoc *document() const { return m_doc; }

    // Command 57664: the about box.
    void OnAppAbout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CCTADoc *m_doc = nullptr;
};
