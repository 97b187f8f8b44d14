#pragma once
// The program's help: a window beside the main window that shows the help
// page of the installation in the interface language (help/quarvelo_<xx>.html,
// English when the language has none).

#include <QDialog>

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the help window of the parent (made once, raised afterwards).
    static CHelpWindow *Show(QWidget *parent);
    // The help page for a language as the settings name it; empty when the
    // installation has none.
    static QString PageFile(const QString &language);

    QTextBrowser *browser() const { return m_browser; }

private:
    explicit CHelpWindow(QWidget *parent);
    void load();

    QTextBrowser *m_browser = nullptr;
};
