#pragma once
// A small streaming XML writer: the declaration, then elements one after the
// other, each on a new line indented with one tab per level. Attributes added
// before an element are written in that element's start tag, the last added
// first. Texts are written as UTF-8 with & < > " ' escaped.

#include <QFile>
#include <QString>
#include <QStringList>

class XmlOutput {
public:
    // Opens (creates or empties) the file and writes the declaration. A file
    // that cannot be opened is reported by IsOpen() (and on the console); the
    // writer then writes nothing.
    explicit XmlOutput(const QString &fileName);
    ~XmlOutput();
    XmlOutput(const XmlOutput &) = delete;
    XmlOutput &operator=(const XmlOutput &) = delete;

    bool IsOpen() const { return m_file.isOpen(); }
    // True while every write so far has reached the file.
    bool IsGood() const { return m_good; }

    void AddAttribute(const QString &name, const QString &value);
    void OpenElement(const QString &name);
    // A leaf element on one line: <name ...>value</name>.
    void WriteElement(const QString &name, const QString &value);
    void CloseElement();

    // The text with & < > " ' written as entities.
    static QString Escape(const QString &text);

private:
    void write(const QString &text);
    QString tabs() const { return QString(m_indent, QLatin1Char('\t')); }
    QString takeAttributes();

    QString m_fileName;
    QStringList m_attributes; // value, name, value, name ...
    QFile m_file;
    int m_indent = 0;
    QStringList m_elements;
    bool m_good = true;
};
