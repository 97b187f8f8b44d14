#pragma once
// Collects the program's log messages (qWarning and the like) while alive, so
// that a test can see what a failure wrote there and not on screen.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv::test {

class LogCapture {
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handle))
    {
        QMutexLocker lock(&mutex());
        current() = this;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QMutexLocker lock(&mutex());
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QString text() const
    {
        QMutexLocker lock(&mutex());
        return m_lines.join(QLatin1Char('\n'));
    }
    bool contains(const QString &needle) const { return text().contains(needle, Qt::CaseInsensitive); }
    void clear()
    {
        QMutexLocker lock(&mutex());
        m_lines.clear();
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static LogCapture *&current()
    {
        static LogCapture *c = nullptr;
        return c;
    }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker lock(&mutex());
        if (current())
            current()->m_lines << message;
    }
    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace qv::test
