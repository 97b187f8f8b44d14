// The unit's XML description ("Genera XML") of the gymnasium unit 2026-3
// priced in production mode: the file in the documents' XML folder, read
// by xmllint, with its modules as Section elements; the face openings and
// the file name by the rules of their own.

#include "production/ui/ProduzioneInfoView.h"
#include <QStatusBar>
#include <QTest>
#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "SheetMetalFixture.h"

#include "core/XmlOutput.h"
#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/UnitFigures.h"
#include "platform/Paths.h"
#include "production/UnitXml.h"

#include <QRegularExpression>

namespace {

using qv::test::SheetMetalTest;

QString readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class UnitXmlTest : public SheetMetalTest {};

TEST_F(UnitXmlTest, GenerateXmlWritesTheModulesOfTheGymnasiumUnit)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    // "Genera XML" on the production-layout panel.
    auto *panel = frame->findChild<CProduzioneInfoView *>();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->button(5), Qt::LeftButton);
    const QString file = qv::documentsFolder() + QStringLiteral("XML/26-3-Palestra comunale.xml");
    ASSERT_TRUE(QFileInfo::exists(file)) << boxes().toStdString();
    EXPECT_EQ(frame->m_lastXmlFile, file);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Documento scritto in: ") + QDir::toNativeSeparators(file));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    keep(file);
    EXPECT_EQ(xmllint(file), QString());
    const QString xml = readAll(file);
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<AHUProject "
        "xsi:noNamespaceSchemaLocation=\"DornathAHUDefinition-V1.xsd\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n\t<Id>26-3</Id>\n"
        "\t<Description>Palestra comunale</Description>\n\t<Unit>\n\t\t<Id>1</Id>\n"
        "\t\t<Description>UTA palestra</Description>\n")))
        << xml.left(600).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("\t\t<Unit_Width>1150</Unit_Width>\n"))) << xml.left(800).toStdString();
    // The unit's weight as the information bar and the printout give it
    // (302.6 kg: sections and casing), not the sections' alone.
    EXPECT_TRUE(xml.contains(QStringLiteral("\t\t<Unit_Weight>%1</Unit_Weight>\n").arg(qv::UnitWeightText(unit(), 0))))
        << qv::UnitWeightText(unit(), 1).toStdString() << xml.left(800).toStdString();
    EXPECT_GT(qv::UnitWeightFigure(unit()), 250.0);
    // One unit of the row, as the information sheet shows it.
    EXPECT_TRUE(xml.contains(QStringLiteral("\t\t<Quantity>1</Quantity>\n"))) << xml.left(800).toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("\n\t</Unit>\n</AHUProject>")));
    // Two modules: their sizes and positions, attributes z, y, x.
    const QRegularExpression section(QStringLiteral(
        "<Section>\\n\\t\\t\\t<Id>(\\d)</Id>\\n\\t\\t\\t<Position POSZ=\"(-?\\d+)\" POSY=\"(-?\\d+)\" "
        "POSX=\"(\\d+)\"></Position>\\n\\t\\t\\t<Dimension Dimz=\"(\\d+)\" Dimy=\"(\\d+)\" Dimx=\"(\\d+)\">"
        "</Dimension>"));
    QStringList found;
    for (auto it = section.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        found << QStringList{m.captured(1), m.captured(4), m.captured(5), m.captured(6), m.captured(7)}.join(
            QLatin1Char(' '));
    }
    EXPECT_EQ(found, (QStringList{QStringLiteral("1 0 1150 850 940"), QStringLiteral("2 940 1150 850 1090")}))
        << xml.toStdString();
    // Six faces per module, named in their order.
    EXPECT_EQ(xml.count(QStringLiteral("<Face>")), 12);
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ID>Front</ID>")));
    const QRegularExpression faces(QStringLiteral("<ID>(\\w+)</ID>"));
    QStringList names;
    for (auto it = faces.globalMatch(xml); it.hasNext();)
        names << it.next().captured(1);
    EXPECT_EQ(names.mid(0, 6).join(QLatin1Char(' ')).toStdString(), "Front Right Back Left Top Bottom");

    // A file that cannot be created: a message names the path, no file.
    m_boxes.clear();
    const QString missing = QDir(m_inst->root()).filePath(QStringLiteral("no/such/folder"));
    EXPECT_FALSE(frame->OnGenerateXml(missing));
    EXPECT_TRUE(boxes().contains(QDir::toNativeSeparators(missing))) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(missing).filePath(QStringLiteral("26-3-Palestra comunale.xml"))));
}

// "Genera XML" on a disk that takes no more: one box names the file and
// says nothing was written, the status line claims no file, and the file of
// an earlier "Genera XML" stays as it was (no empty file in its place).
TEST_F(UnitXmlTest, ADiskThatTakesNoMoreLeavesTheEarlierFileAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    auto *panel = frame->findChild<CProduzioneInfoView *>();
    ASSERT_NE(panel, nullptr);
    const QString file = qv::documentsFolder() + QStringLiteral("XML/26-3-Palestra comunale.xml");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    frame->statusBar()->clearMessage();
    m_boxes.clear();
    {
        qv::test::FullDisk full;
        ASSERT_TRUE(full.active());
        QTest::mouseClick(panel->button(5), Qt::LeftButton);
    }
    const QString shown = QDir::toNativeSeparators(file);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Impossibile creare il file ") + shown
                                           + QStringLiteral("\nNon è stato scritto nessun file: l'offerta è rimasta com'era.")});
    EXPECT_FALSE(frame->statusBar()->currentMessage().contains(shown)) << frame->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(readAll(file), QStringLiteral("earlier"));
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
}

TEST_F(UnitXmlTest, FileNameOpenFacesMachiningsAndEscapedTexts)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    COffer &u = unit();
    // The offer code and the customer reference with its unsafe characters.
    u.ANNO = 2024;
    u.PROGR = 15;
    u.Riferimento = QStringLiteral("ACME");
    EXPECT_EQ(qv::production::UnitXmlFileName(u), QStringLiteral("24-15-ACME.xml"));
    EXPECT_EQ(qv::production::UnitXmlOfferCode(u), QStringLiteral("24-15"));
    u.Riferimento = QStringLiteral("A/B:C\\D");
    EXPECT_EQ(qv::production::UnitXmlFileName(u), QStringLiteral("24-15-A_B_C_D.xml"));

    // A module whose faces are open, and one whose front panel has a round
    // machining, written face by face.
    const double p = u.GetProfileOffset();
    infoPannelliSezione open;
    open.lunghezza = 1200;
    open.altezza = 900;
    open.larghezza = 800;
    for (quint8 &f : open.pareteAttiva)
        f = 0;
    infoPannelliSezione closed;
    closed.pareteAttiva[0] = 1;
    svilPann panel;
    lavPann hole;
    hole.tipo = 1;
    hole.d3 = 100;
    hole.d4 = 50;
    hole.v6 = 80;
    hole.v7 = 80;
    panel.lavorazioni.append(hole);
    closed.pareti[0].pannelli.append(panel);
    svilPann removed;
    pann::bEmpty(removed) = true;
    pann::x(removed) = 400;
    pann::y(removed) = 300;
    pann::posx(removed) = 10;
    pann::posy(removed) = 20;
    closed.pareti[0].pannelli.append(removed);

    QTemporaryDir dir(QDir(m_inst->root()).filePath(QStringLiteral("xml-XXXXXX")));
    const QString file = dir.filePath(QStringLiteral("faces.xml"));
    {
        XmlOutput xml(file);
        xml.OpenElement(QStringLiteral("Faces"));
        for (int face : {0, 1, 4})
            qv::production::WriteFaceOpenings(xml, u, open, face);
        qv::production::WriteFaceOpenings(xml, u, closed, 0);
        xml.WriteElement(QStringLiteral("Description"), QStringLiteral("A & B"));
        xml.CloseElement();
    }
    EXPECT_EQ(xmllint(file), QString());
    const QString text = readAll(file);
    const QString h = QString::number(900 - 2 * p, 'f', 0);
    auto opening = [](const QString &type, const QString &pos, const QString &dim) {
        return QStringLiteral("\n\t<Opening>\n\t\t<Type>%1</Type>\n\t\t<Position %2></Position>\n"
                              "\t\t<Dimension %3></Dimension>\n\t</Opening>")
            .arg(type, pos, dim);
    };
    const QString zero = QStringLiteral("POSZ=\"0\" POSY=\"0\" POSX=\"0\"");
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Faces>")
        + opening(QStringLiteral("Rect"), zero, QStringLiteral("Dimz=\"0\" Dimy=\"%1\" Dimx=\"800\"").arg(h))
        + opening(QStringLiteral("Rect"), zero, QStringLiteral("Dimz=\"0\" Dimy=\"%1\" Dimx=\"1200\"").arg(h))
        + opening(QStringLiteral("Rect"), zero, QStringLiteral("Dimz=\"0\" Dimy=\"1200\" Dimx=\"800\""))
        + opening(QStringLiteral("Circular"), QStringLiteral("POSZ=\"0.0\" POSY=\"50.0\" POSX=\"100.0\""),
                  QStringLiteral("Dimz=\"0.0\" Dimy=\"80\" Dimx=\"80\""))
        + opening(QStringLiteral("Rect"), QStringLiteral("POSZ=\"0.0\" POSY=\"20.0\" POSX=\"10.0\""),
                  QStringLiteral("Dimz=\"0.0\" Dimy=\"300\" Dimx=\"400\""))
        + QStringLiteral("\n\t<Description>A &amp; B</Description>\n</Faces>");
    EXPECT_EQ(text.toStdString(), expected.toStdString());
}

} // namespace
