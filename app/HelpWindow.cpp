/*
 * Shows the installed help page in a text browser, choosing the file by interface language with
 * English as the fallback. Show reuses the window its parent already owns or makes one, and loads
 * the page again on each call, so a changed language takes effect the next time help is asked for.
 * When no page is found, the browser names the folder that was searched.
 */
#include "app/HelpWindow.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/QtTranslations.h"
#include "platform/Paths.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpWindow *CHelpWindow::Show(QWidget *parent)
{
    // Only direct children are searched, so a help window deeper down is not picked up. Without a
    // parent each call makes a new window.
    auto *w = parent ? parent->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new CHelpWindow(parent);
    w->load();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QString CHelpWindow::PageFile(const QString &language)
{
    const QString folder = qv::dataRoot() + QStringLiteral("/help/");
    // Keeps the part before the underscore: a locale named de_DE looks for quarvelo_de.html.
    const QString code = qv::localeOfLanguage(language).name().section(QLatin1Char('_'), 0, 0);
    for (const QString &c : {code, QStringLiteral("en")}) {
        const QString file = qv::fileInFolder(folder, QStringLiteral("quarvelo_%1.html").arg(c));
        if (!file.isEmpty() && QFileInfo(file).isFile())
            return file;
    }
    return {};
}

CHelpWindow::CHelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CHelpWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    QSize size(760, 640);
    // Width and height are limited separately to 90 percent of the available screen: 800 by 600
    // gives 720 by 540, while a large screen keeps 760 by 640.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

void CHelpWindow::load()
{
    const QString language = InterfaceLanguage().GetLanguageName();
    setWindowTitle(CMainFrame::Text(3430011, QStringLiteral("Guida di Quarvelo")));
    const QString file = PageFile(language);
    if (file.isEmpty()) {
        m_browser->setPlainText(CMainFrame::Text(3430012, QStringLiteral("La guida non è installata in")) + QLatin1Char(' ')
                                + qv::dataRoot() + QStringLiteral("/help/"));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(file));
}
