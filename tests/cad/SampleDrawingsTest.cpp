/*
 * Checks the sheet template in the sample data folder in two passes over the same DXF. ezdxf
 * audits the file first, so a drawing that cannot be read stops the test before its contents are
 * looked at; then the JSON that dxfFacts returns is compared with the expected units, layers,
 * texts and polylines. The layer count and the tag list are exact, so adding a layer or a value
 * code to the template means changing them here, while labels and polylines may grow in number.
 */
#include "CadTestDrawings.h"
#include "support/Ezdxf.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace qv::cad::test;

TEST(SampleDrawings, TheTemplateHasTheDrawingsLayersAndTheTitleBoxCodes)
{
    const QString folder = qv::test::sampleDataRoot() + QStringLiteral("/disegni");
    const QString path = folder + QStringLiteral("/Esecutivo.dxf");
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/EXTRADWG")).isDir());
    // The ready-made details the sheet parts name, built from their sources.
    EXPECT_EQ(QDir(folder + QStringLiteral("/EXTRADWG")).entryList(QDir::Files),
              QStringList{QStringLiteral("ANGOLOBASAMENTO.dxf")});
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/cad"))) << "the sources stay in the source tree";

    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(path);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();

    const QJsonObject f = dxfFacts(path);
    // In DXF, $INSUNITS 4 stands for millimetres.
    EXPECT_EQ(f["header"].toObject()["$INSUNITS"].toInt(), 4);
    const QJsonObject layers = f["layers"].toObject();
    // CAD programs compare layer names ignoring case: "QUOTE" is written
    // apart from "quote" and its XDATA keeps the name.
    for (const char *name : {"0", "quote", "QUOTEESECUTIVO", "QUOTEPANNELLI", "QUOTEPROD", "TABELLA", "PROFILI",
                             "PROFILIOMEGA", "OMEGA", "ANGOLO", "ANGOLI", "SEZIONI", "PANNELLIP", "SERRANDE", "int",
                             "Struttura", "PIEDINI", "BACINELLE"})
        EXPECT_TRUE(layers.contains(name)) << name;
    // QUOTE_1 and the 18 names looped over above make up the 19 layers counted below, so a stray
    // layer fails the test even when the expected ones are there.
    ASSERT_TRUE(layers.contains("QUOTE_1"));
    const QJsonArray x = layers["QUOTE_1"].toObject()["xdata"].toArray();
    ASSERT_EQ(x.size(), 2);
    EXPECT_EQ(x[0].toArray()[1].toString(), "LAYERNAME");
    EXPECT_EQ(x[1].toArray()[1].toString(), "QUOTE");
    // ezdxf adds its "Defpoints" layer on reading.
    EXPECT_EQ(layers.size() - int(layers.contains("Defpoints")), 19);

    // The sheet's frame, and the title box's labels and value codes.
    QStringList labels, tags;
    for (const QJsonValue &t : f["texts"].toArray()) {
        const QJsonObject o = t.toObject();
        if (o["type"].toString() == "ATTDEF")
            tags << o["tag"].toString();
        else
            labels << o["text"].toString();
    }
    for (const QString &label : {"Offerta", "Data", "Cliente", "Riferimento", "Unità", "Utente"})
        EXPECT_TRUE(labels.contains(label)) << label.toStdString();
    // The list is compared as a whole, order included, so the tags are sorted first; as text
    // "/v888" comes after "/v7".
    tags.sort();
    EXPECT_EQ(tags, QStringList({"/v1", "/v2", "/v3", "/v4", "/v7", "/v888"}));
    EXPECT_GE(f["types"].toObject()["LWPOLYLINE"].toInt(), 2);
}
