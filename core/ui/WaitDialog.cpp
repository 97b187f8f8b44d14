/*
 * Accompanies a long operation with a modeless dialog: showing it disables the main window,
 * Close() enables it again, and each happens at most once per dialog. The operation calls
 * SetProgress() or Pump() as it goes, and these show the dialog when its time has come. Cancel and
 * the window's close button both end in reject(), which sets the caller's flag to false; the
 * operation must look at that flag itself.
 */
#include "core/ui/WaitDialog.h"

#include "core/Language.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QWidget *mainWindowOfApp()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}
} // namespace

// The flag stays the caller's and must outlive the open dialog, since reject() writes through the
// pointer.
CWaitDialog::CWaitDialog(bool *continueFlag, const QString &caption, const QString &text, QWidget *mainWindow,
                         int showAfterMs)
    : QDialog(nullptr)
    , m_continue(continueFlag)
    , m_showAfterMs(std::max(0, showAfterMs))
    , m_mainWindow(mainWindow ? mainWindow : mainWindowOfApp())
{
    setObjectName(QStringLiteral("CWaitDialog"));
    setModal(false);
    // An empty but non-null caption is kept as it is; only a null one takes the default.
    setWindowTitle(caption.isNull() ? UserText(3430151, QStringLiteral("Working")) : caption);
    auto *frame = new QGroupBox(this);
    auto *inner = new QVBoxLayout(frame);
    m_upperText = new QLabel(text.isNull() ? UserText(3430152, QStringLiteral("Click Cancel to cancel the operation")) : text, frame);
    m_upperBar = new QProgressBar(frame);
    m_lowerText = new QLabel(frame);
    m_lowerBar = new QProgressBar(frame);
    for (QProgressBar *b : {m_upperBar, m_lowerBar}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    inner->addWidget(m_upperText);
    inner->addWidget(m_upperBar);
    inner->addWidget(m_lowerText);
    inner->addWidget(m_lowerBar);
    // The button's text in the interface language, English without one.
    const QString cancel = InterfaceLanguage().IsOpen() ? InterfaceLanguage().GetText(3100142).trimmed() : QString();
    m_cancel = new QPushButton(cancel.isEmpty() ? QStringLiteral("Cancel") : cancel, this);
    connect(m_cancel, &QPushButton::clicked, this, &CWaitDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(frame);
    lay->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // Must be set before showNow(), which refuses to show a closed dialog.
    m_open = true;
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_quitting = true; });
    m_since.start();
    if (m_showAfterMs == 0)
        showNow();
}

void CWaitDialog::showNow()
{
    if (m_shown || !m_open)
        return;
    m_shown = true;
    // Disabled before the events are pumped, so that user input cannot start another operation in
    // the main window meanwhile.
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    show();
}

bool CWaitDialog::showWhenDue()
{
    if (!m_shown && m_open && m_since.elapsed() >= m_showAfterMs)
        showNow();
    return m_shown;
}

CWaitDialog::~CWaitDialog()
{
    // Gives the main window back even when the operation returns early or throws.
    Close();
}

void CWaitDialog::Close()
{
    if (!m_open)
        return;
    m_open = false;
    // A dialog that was never shown has not disabled the main window.
    if (!m_shown)
        return;
    // Enabled before the dialog hides, so that the main window can take the activation back.
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    hide();
}

void CWaitDialog::reject()
{
    // After Close() the caller's flag is no longer touched.
    if (!m_open)
        return;
    if (m_continue)
        *m_continue = false;
    Close();
}

void CWaitDialog::closeEvent(QCloseEvent *event)
{
    reject();
    event->accept();
}

bool CWaitDialog::Pump()
{
    // A dialog that waits for its time has nothing to keep alive yet.
    if (m_open && !showWhenDue())
        return !m_quitting && !QCoreApplication::closingDown();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects given to deleteLater() would otherwise wait until control returns to the outer event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !m_quitting && !QCoreApplication::closingDown();
}

void CWaitDialog::SetProgress(int upper, int lower)
{
    if (!m_open)
        return;
    showWhenDue();
    // SetProgress(-1, 120) leaves the upper bar alone and fills the lower one.
    if (upper >= 0 && upper <= 100)
        m_upperBar->setValue(upper);
    m_lowerBar->setValue(std::clamp(lower, 0, 100));
}

void CWaitDialog::SetMessageText(const QString *upper, const QString *lower)
{
    if (!m_open)
        return;
    // A null pointer keeps the present text; an empty string clears it.
    if (upper)
        m_upperText->setText(*upper);
    if (lower)
        m_lowerText->setText(*lower);
}
