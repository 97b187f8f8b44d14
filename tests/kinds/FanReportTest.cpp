// The fan section's report templates on a unit of the sample (the series-10
// page and its graph page, extra pages that cannot be read), and the rows of
// its price listing and description lines for twin fans, fan walls, plug
// fans and the fan price multiplier.

#include "KindsFixture.h"

#include "core/Language.h"
#include "platform/Settings.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/VentReport.h"
#include "offer/PriceVisibility.h"
#include "support/TestSupport.h"

namespace {

using kindstest::KindsTest;

class FanReportKindsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
        KindsTest::TearDown();
    }
    CVentMandata *fan()
    {
        auto *f = add<CVentMandata>(21);
        renumber();
        return f;
    }
    static QStringList texts(CVentMandata *f)
    {
        QStringList rows;
        for (const CVentMandata::RigaListino &r : f->OfferRows())
            rows.append(r.testo);
        return rows;
    }
};

TEST_F(FanReportKindsTest, Series10TakesItsOwnTemplateAndTheGraphPage)
{
    struct Case {
        int series;
        const char *name;
        bool graph;
    } cases[] = {{1, "ventilatore.ogl", false}, {10, "Ventilatore10.ogl", true}};
    for (const Case &c : cases) {
        unit->SERIEMAC = qint16(c.series);
        CVentMandata *f = fan();
        ASSERT_TRUE(f->LoadReportTemplate(0, 0)) << c.series;
        EXPECT_EQ(f->m_strTemplate, QString::fromLatin1(c.name));
        EXPECT_EQ(f->SERIE10, c.graph);
        EXPECT_FALSE(f->m_grigliaReport.isEmpty());
        EXPECT_EQ(f->GRID1.isEmpty(), !c.graph) << c.series;
        EXPECT_TRUE(f->GRID2.isEmpty());
    }
    // An extra page whose layout cannot be read stays empty; the section's
    // own page still loads. One that can be read fills its grid.
    CVentMandata *f = fan();
    f->TESTO1 = QStringLiteral("missing.ogl");
    f->TESTO2 = QStringLiteral("VentGraph.ogl");
    EXPECT_TRUE(f->LoadReportTemplate(0, 0));
    EXPECT_TRUE(f->GRID2.isEmpty());
    EXPECT_FALSE(f->GRID3.isEmpty());
    // A name that leaves the report folder is not read.
    f->TESTO3 = QStringLiteral("../rpt/VentGraph.ogl");
    EXPECT_TRUE(f->LoadReportTemplate(0, 0));
    EXPECT_TRUE(f->GRID4.isEmpty());
    // Without a template name there is no page.
    f->m_strTemplate.clear();
    EXPECT_FALSE(f->LoadReportTemplate(0, 0));
}

TEST_F(FanReportKindsTest, ListingRowsForTwinFansWallsAndPlugFans)
{
    CVentMandata *f = fan();
    f->DATIVENT.descrizione = QStringLiteral("FR 451 N1A");
    f->DATIVENT.variante = QStringLiteral("PTE");
    f->DATIVENT.sizeText = QStringLiteral(" S3 ");
    f->DATIVENT.DIAM = 450;
    f->DATIMOTORE.modello = QStringLiteral("71 B4");
    f->DATIMOTORE.KW = 0.37;
    f->DATIMOTORE.MOTORE = 1;

    f->DOPPIO = 1;
    EXPECT_TRUE(texts(f).contains(QStringLiteral("DOUBLE FAN")));
    f->DOPPIO = 0;
    f->NVENTPARETE = 6;
    f->NVENTWALL = 6;
    const QString wall = PrintLanguage().GetText(12441).toUpper() + QStringLiteral(": N°6");
    EXPECT_TRUE(texts(f).contains(wall));
    EXPECT_FALSE(texts(f).contains(QStringLiteral("DOUBLE FAN")));
    f->NVENTPARETE = f->NVENTWALL = 1;

    // Fan descriptions by maker and kind.
    struct Case {
        int maker;
        const char *fanKind; // accessory 51
        QString expected;
    } cases[] = {
        {CVentMandata::Gebhardt, "507", QStringLiteral("Plug Fan: PTE 450 S3 RD MOT.71")},
        {CVentMandata::Comefri, "507", QStringLiteral("Plug Fan: PTE 450 S3 RD MOT.71")},
        {CVentMandata::Gebhardt, "508", QStringLiteral("Mod. FR 451 N1A")},
        {CVentMandata::Nicotra, "508", QStringLiteral("Mod. F  450 S3 FF")},
        {CVentMandata::Ferrari, "146", QStringLiteral("FR 451 N1A  S3 ")},
    };
    for (const Case &c : cases) {
        f->marca = c.maker;
        f->SetValAccessorio(51, QString::fromLatin1(c.fanKind).toInt());
        ASSERT_EQ(f->GetValAccessorio(51), QString::fromLatin1(c.fanKind).toInt());
        EXPECT_TRUE(texts(f).contains(c.expected)) << c.maker << " " << c.fanKind << " "
                                                  << texts(f).join(QLatin1Char('|')).toStdString();
    }

    // The fan multiplier note: none without the option or at 1, with 1.25 the
    // multiplier with three decimals.
    f->marca = CVentMandata::Ferrari;
    const auto note = [&]() {
        for (const CVentMandata::RigaListino &r : f->OfferRows())
            if (r.testo.startsWith(QLatin1String("FR 451")))
                return r.nota37;
        return QStringLiteral("no fan row");
    };
    OptionValues.remove(QStringLiteral("MOLTPRICE_FAN"));
    EXPECT_EQ(note(), QString());
    setOption("MOLTPRICE_FAN", 1.25);
    EXPECT_EQ(note(), QStringLiteral("(with mult. X 1.250)"));

    // No price may be seen on this unit: no amount in any row.
    EXPECT_FALSE(qv::PricesVisible(unit.get()));
    for (const CVentMandata::RigaListino &r : f->OfferRows()) {
        EXPECT_TRUE(r.importo.isEmpty()) << r.testo.toStdString();
        EXPECT_TRUE(r.prezzoLordo25.isEmpty());
    }

    // The description lines: branch and fan kind, then poles and power.
    QStringList lines;
    f->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), PrintLanguage().GetText(102310) + QStringLiteral(" - ") + PrintLanguage().GetText(12130));
    QString motor = PrintLanguage().GetText(102390);
    ASSERT_TRUE(motor.contains(QLatin1String("(V1)")) && motor.contains(QLatin1String("(V2)")));
    EXPECT_EQ(lines.at(1), motor.replace(QLatin1String("(V1)"), QLatin1String("4")).replace(QLatin1String("(V2)"), QLatin1String("0.37")));
}

TEST_F(FanReportKindsTest, BeltDriveAndMakerDependentValues)
{
    CVentMandata *f = fan();
    const auto report = [f](int id) {
        QString t;
        f->GetReportVar(id, t);
        return t;
    };
    const auto pr = [](int id) { return PrintLanguage().GetText(id); };
    f->SetValAccessorio(51, 146);
    f->DATIVENT.speed = 1000;
    f->DATIMOTORE.rpm = 1450; // fan slower than the motor: pulley 1 on the motor
    f->DATIMOTORE.diamAsse = 24;
    f->SIGLAPULEGGIA1 = QStringLiteral("PUL-2-SPZ_112");
    f->SIGLAPULEGGIA2 = QStringLiteral("PUL-2-SPZ_160");
    f->DIAMALB1 = 20;
    f->DIAMALB2 = 25;
    f->DIAMALB3 = 30;
    f->DIAMALB4 = 35;
    EXPECT_EQ(report(50), pr(103320) + QStringLiteral(" SPZ 112 x2  ") + pr(130730) + QStringLiteral(" 24 mm"));
    EXPECT_EQ(report(5100), pr(103330) + QStringLiteral(" SPZ 160 x2"));
    EXPECT_EQ(report(53), QStringLiteral("2"));
    // The fan shaft of a GEBHARDT fan by its description; other makers the
    // standard shaft.
    struct Shaft {
        int maker;
        const char *description;
        int shaft;
    } shafts[] = {{CVentMandata::Gebhardt, "RZR 11-0400", 20}, {CVentMandata::Gebhardt, "RZR K 0400", 25},
                  {CVentMandata::Gebhardt, "RZR K2-0400", 35}, {CVentMandata::Gebhardt, "RZR K1-0400", 30},
                  {CVentMandata::Nicotra, "RZR K1-0400", 20}};
    for (const Shaft &c : shafts) {
        f->marca = c.maker;
        f->DATIVENT.descrizione = QString::fromLatin1(c.description);
        EXPECT_EQ(report(5101), pr(130730) + QString::asprintf(" %d mm", c.shaft)) << c.description;
    }
    // Plug fans print no pulleys; without a motor speed the text is empty.
    f->SetValAccessorio(51, 507);
    EXPECT_EQ(report(50), QStringLiteral(" "));
    f->SetValAccessorio(51, 146);
    f->DATIMOTORE.rpm = 0;
    EXPECT_EQ(report(50), QString());

    // Outlet size with one side missing.
    f->ABOCCA = 0;
    f->LBOCCA = 400;
    EXPECT_EQ(report(140), QStringLiteral("400 x 400"));
    // Motor efficiency class and protection by maker.
    struct Maker {
        int maker;
        int execution; // accessory 54
        const char *ie, *ip;
    } makers[] = {{CVentMandata::Ferrari, 154, "IE3", "IP 55"},
                  {CVentMandata::EbmPapst, 154, "IE4", "IP 54"},
                  {CVentMandata::ZiehlAbegg, 153, "IE3", "IP 65"},
                  {CVentMandata::Gebhardt, 153, "IE3", "IP 55"}};
    for (const Maker &c : makers) {
        f->marca = c.maker;
        f->SERIE = 0;
        f->SetValAccessorio(54, c.execution);
        EXPECT_EQ(report(8), QString::fromLatin1(c.ie)) << c.maker;
        EXPECT_EQ(report(21), QString::fromLatin1(c.ip)) << c.maker;
    }
    // Texts cut before their first "(": the whole text has one here.
    const QString sfp = pr(256981);
    ASSERT_GE(sfp.indexOf(QLatin1Char('(')), 1);
    EXPECT_EQ(report(256981), sfp.left(sfp.indexOf(QLatin1Char('('))));
}

} // namespace
