/*
 * Runs a directory-only file dialog and returns the choice through the caller's path, which is
 * written only after every check has passed. CFolderEdit puts a line edit and a browse button side
 * by side and hands the dialog a copy of its text, so a cancelled choice changes nothing in the
 * field.
 */
#include "core/ui/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

bool BrowseForFolder(QString &path, QWidget *owner, const QString &title, unsigned flags)
{
    QFileDialog dlg(owner, title.isEmpty() ? QStringLiteral("Select folder") : title);
    dlg.setObjectName(QStringLiteral("folderPicker"));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    // The program's own dialog, the same on every desktop (and drivable headless).
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (flags & BIF_NEWDIALOGSTYLE)
        dlg.setOption(QFileDialog::ReadOnly, false);
    QString start = path;
    // Stored paths may carry backslashes; "data\in" becomes "data/in" before the folder is looked
    // up. If it does not exist, the dialog keeps its default start folder.
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!start.isEmpty() && QFileInfo(start).isDir())
        dlg.setDirectory(start);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen.first());
    // Only a folder of the file system counts.
    if (!info.isDir())
        return false;
    path = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

CFolderEdit::CFolderEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit = new QLineEdit(this);
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setObjectName(QStringLiteral("browse"));
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    // Focus given to the whole widget lands in the text field.
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, [this] {
        QString p = m_edit->text();
        // m_title is read at each click, so a title set later still takes effect.
        if (BrowseForFolder(p, this, m_title, BIF_RETURNONLYFSDIRS))
            m_edit->setText(p);
    });
}

QString CFolderEdit::text() const
{
    return m_edit->text();
}

void CFolderEdit::setText(const QString &text)
{
    m_edit->setText(text);
}
