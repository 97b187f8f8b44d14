#include "core/XmlOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(XmlOutput, LayoutOfAUnitDescription)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.xml"));
    {
        XmlOutput xml(path);
        ASSERT_TRUE(xml.IsOpen());
        xml.AddAttribute(QStringLiteral("a"), QStringLiteral("1"));
        xml.AddAttribute(QStringLiteral("b"), QStringLiteral("2"));
        xml.OpenElement(QStringLiteral("AHUProject"));
        xml.WriteElement(QStringLiteral("Empty"), QString());
        xml.AddAttribute(QStringLiteral("unit"), QStringLiteral("m3/h"));
        xml.WriteElement(QStringLiteral("Flow"), QStringLiteral("4200"));
        xml.OpenElement(QStringLiteral("Section"));
        xml.WriteElement(QStringLiteral("Name"), QStringLiteral("Filtro <F7> & \"tasche\" d'aria, 20 °C"));
        xml.CloseElement();
        xml.CloseElement();
        xml.CloseElement(); // nothing open any more: ignored
        EXPECT_TRUE(xml.IsGood());
    }
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<AHUProject b=\"2\" a=\"1\">\n"
        "\t<Empty></Empty>\n"
        "\t<Flow unit=\"m3/h\">4200</Flow>\n"
        "\t<Section>\n"
        "\t\t<Name>Filtro &lt;F7&gt; &amp; &quot;tasche&quot; d&apos;aria, 20 \xC2\xB0" "C</Name>\n"
        "\t</Section>\n"
        "</AHUProject>";
    EXPECT_EQ(readAll(path), expected);
}

TEST(XmlOutput, AttributeValuesAreEscapedAndUsedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    {
        XmlOutput xml(path);
        xml.AddAttribute(QStringLiteral("code"), QStringLiteral("A&B \"1\""));
        xml.WriteElement(QStringLiteral("x"), QStringLiteral("v"));
        xml.WriteElement(QStringLiteral("y"), QStringLiteral("w"));
    }
    EXPECT_EQ(readAll(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<x code=\"A&amp;B &quot;1&quot;\">v</x>\n<y>w</y>"));
}

TEST(XmlOutput, UnopenableFileIsReported)
{
    QTemporaryDir dir;
    XmlOutput xml(dir.filePath(QStringLiteral("no/such/folder/x.xml")));
    EXPECT_FALSE(xml.IsOpen());
    EXPECT_FALSE(xml.IsGood());
    xml.OpenElement(QStringLiteral("x")); // writes nothing, does not fail
    xml.CloseElement();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
}

} // namespace
