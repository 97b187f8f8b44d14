/*
 * Streams indented XML into a QSaveFile, so the target path changes only when a commit succeeds.
 * The constructor opens the file and writes the declaration; after that each start tag takes the
 * pending attributes, and opened names sit on a stack that supplies the end tags. A short write
 * clears the good flag, which turns the later commit into a discard.
 */
#include "core/XmlOutput.h"

#include <cstdio>

XmlOutput::XmlOutput(const QString &fileName) : m_fileName(fileName), m_file(fileName)
{
    // Without the fallback, opening fails in a folder where no temporary file can be created,
    // rather than writing straight over the earlier file.
    m_file.setDirectWriteFallback(false);
    if (!m_file.open(QIODevice::WriteOnly)) {
        std::fputs("Unable to open output file\n", stdout);
        m_good = false;
        return;
    }
    m_opened = true;
    write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
}

XmlOutput::~XmlOutput()
{
    if (!m_done)
        Commit();
}

bool XmlOutput::Commit()
{
    if (m_done)
        return m_good;
    m_done = true;
    if (!m_opened)
        return false;
    if (!m_good) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit(); // discards the unfinished file
        return false;
    }
    // Flushed first: a write the disk takes only in part leaves no error
    // for the commit to see, which would put a cut file in place.
    m_good = m_file.flush() && m_file.commit();
    if (!m_good) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
    }
    return m_good;
}

QString XmlOutput::Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

void XmlOutput::write(const QString &text)
{
    if (!m_file.isOpen() || m_done)
        return;
    // Converted first because the count returned by the write is in bytes: an accented letter is
    // one QChar but two bytes in UTF-8.
    const QByteArray bytes = text.toUtf8();
    if (m_file.write(bytes) != bytes.size())
        m_good = false;
}

void XmlOutput::AddAttribute(const QString &name, const QString &value)
{
    m_attributes << value << name;
}

QString XmlOutput::takeAttributes()
{
    // Pairs are stored value first. With two pairs the loop visits 2, then 0: name at 3 with value
    // at 2, then name at 1 with value at 0.
    QString out;
    for (qsizetype i = m_attributes.size() - 2; i >= 0; i -= 2)
        out += QLatin1Char(' ') + m_attributes.at(i + 1) + QStringLiteral("=\"") + Escape(m_attributes.at(i)) + QLatin1Char('"');
    m_attributes.clear();
    return out;
}

void XmlOutput::OpenElement(const QString &name)
{
    write(QLatin1Char('\n') + tabs() + QLatin1Char('<') + name + takeAttributes() + QLatin1Char('>'));
    m_elements.append(name);
    ++m_indent;
}

void XmlOutput::WriteElement(const QString &name, const QString &value)
{
    write(QLatin1Char('\n') + tabs() + QLatin1Char('<') + name + takeAttributes() + QLatin1Char('>') + Escape(value)
          + QStringLiteral("</") + name + QLatin1Char('>'));
}

void XmlOutput::CloseElement()
{
    if (m_elements.isEmpty())
        return; // nothing open: nothing to close
    m_indent = qMax(0, m_indent - 1);
    write(QLatin1Char('\n') + tabs() + QStringLiteral("</") + m_elements.takeLast() + QLatin1Char('>'));
}
