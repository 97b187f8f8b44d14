#pragma once
// Choosing a folder: the folder picker, and an edit field with a browse
// button that opens it (the folder fields of the settings pages).

#include <QLineEdit>
#include <QString>
#include <QWidget>

class QToolButton;

// Browse flags as the callers pass them.
enum : unsigned { BIF_RETURNONLYFSDIRS = 0x1, BIF_NEWDIALOGSTYLE = 0x40 };

// Lets the user pick a folder, starting at path (when it exists); on OK the
// path holds the chosen folder and the answer is true. Cancel leaves the
// path as it was.
bool BrowseForFolder(QString &path, QWidget *owner, const QString &title, unsigned flags = BIF_RETURNONLYFSDIRS);

// An edit field holding a folder, with a browse button beside it.
class CFolderEdit : public QWidget {
    Q_OBJECT
public:
    explicit CFolderEdit(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return m_edit; }
    QToolButton *browseButton() const { return m_browse; }
    void setBrowseTitle(const QString &title) { m_title = title; }

private:
    QLineEdit *m_edit = nullptr;
    QToolButton *m_browse = nullptr;
    QString m_title;
};
