#include "core/XmlOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray written(const std::function<void(XmlOutput &)> &body)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/xml-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("out.xml"));
    {
        XmlOutput xml(file);
        EXPECT_TRUE(xml.IsOpen());
        body(xml);
    }
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

TEST(XmlOutput, AttributesComeOutInTheReverseOrderOfTheirAdding)
{
    const QByteArray out = written([](XmlOutput &x) {
        x.AddAttribute(QStringLiteral("a"), QStringLiteral("1"));
        x.AddAttribute(QStringLiteral("b"), QStringLiteral("2"));
        x.OpenElement(QStringLiteral("x"));
        x.CloseElement();
    });
    EXPECT_EQ(out, kDeclaration + "\n<x b=\"2\" a=\"1\">\n</x>");
}

TEST(XmlOutput, LeavesOnOneLineClosingTagsAtTheirLevelAndEscapedTexts)
{
    const QByteArray out = written([](XmlOutput &x) {
        x.OpenElement(QStringLiteral("root"));
        x.WriteElement(QStringLiteral("empty"), QString());
        x.AddAttribute(QStringLiteral("q"), QStringLiteral("\"it's\""));
        x.WriteElement(QStringLiteral("t"), QStringLiteral("A & B <c>"));
        x.OpenElement(QStringLiteral("inner"));
        x.WriteElement(QStringLiteral("u"), QStringLiteral("Città"));
        x.CloseElement();
        x.CloseElement();
        // Nothing open: nothing more is written.
        x.CloseElement();
    });
    EXPECT_EQ(out, kDeclaration
                       + "\n<root>"
                         "\n\t<empty></empty>"
                         "\n\t<t q=\"&quot;it&apos;s&quot;\">A &amp; B &lt;c&gt;</t>"
                         "\n\t<inner>"
                         "\n\t\t<u>Citt\xc3\xa0</u>"
                         "\n\t</inner>"
                         "\n</root>");
}

TEST(XmlOutput, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/xml-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("missing/out.xml"));
    XmlOutput xml(file);
    EXPECT_FALSE(xml.IsOpen());
    EXPECT_FALSE(xml.IsGood());
    xml.OpenElement(QStringLiteral("x"));
    xml.CloseElement();
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
