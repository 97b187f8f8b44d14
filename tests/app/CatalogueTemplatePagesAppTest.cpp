// The pages of catalogue units opened from "Apri template": a large Korvin's
// fan page turned to another maker (what its message says and what a plug
// fan makes of the section, against the length the unit shows for its fan
// sections, the catalogue fan's cabinet), and a Duo's coil pages before
// their first calculation.

#include "FanPageFixture.h"

#include "app/InfoBar.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QRegularExpression>

namespace {

class CatalogueTemplatePagesAppTest : public qv::test::FanPageTest {
protected:
    void SetUp() override
    {
        FanPageTest::SetUp();
        qv::test::useSampleFolders();
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
                   QStringLiteral("libnicotra.so"), QStringLiteral("libaeobb32.so"), QStringLiteral("libpunker.so")});
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    // "Apri template": the series, the size's flow at 2.8 m/s, "Seleziona",
    // the size of that key, the stored template and OK.
    void openCatalogueTemplate(int series, int sizeKey, const QString &flow, const QString &name)
    {
        qv::test::TemplateDialogSeen seen;
        qv::test::answerTemplateDialogOf(series, name, flow, QString::number(sizeKey), &seen);
        command(32866);
        ASSERT_TRUE(seen.seen);
        ASSERT_TRUE(seen.chosen) << sizeKey;
        ASSERT_TRUE(seen.listed) << name.toStdString();
        QCoreApplication::processEvents();
        ASSERT_EQ(unit().NumeroMacchina, series * 100 + sizeKey) << boxes().toStdString();
    }
    // The coils, then the fans, calculated on their pages (each fan the
    // catalogue's own, the first row of its list).
    void calculatePages()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i))) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                QCoreApplication::processEvents();
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << i << ' ' << boxes().toStdString();
            }
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // "Apri template" again over the unit open, its changes left.
    void openAgain(int sizeKey, const char *flow, const QString &name, int series = 10)
    {
        frame->document()->SetModifiedFlag(false);
        ASSERT_NO_FATAL_FAILURE(openCatalogueTemplate(series, sizeKey, QString::fromLatin1(flow), name));
    }
    // F3: the price sheet confirmed; the length the bar shows.
    int pricedBarLength()
    {
        QString shown;
        frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
            shown = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        EXPECT_TRUE(unit().HasPrice()) << shown.toStdString() << boxes().toStdString();
        const QRegularExpressionMatch bar = QRegularExpression(QStringLiteral(": (\\d+)x")).match(frame->infoBar()->text(1160));
        return bar.hasMatch() ? bar.captured(1).toInt() : -1;
    }
};

// The two-pipe Korvin template at sizes 7 (KOR-120, 12,000 m3/h) and 8
// (KOR-165, 16,500 m3/h): its supply fan's section is the catalogue fan's
// cabinet, the longest section LEN_VENTILATORE gives the size's catalogue
// wheel on any slide (FR 561 N1A, wheel 560: 1150 mm on slide 3; FR 631
// N1A, wheel 630: 1250 mm on slide 3; their standard slide gives 1050 and
// 1150). Turned to NICOTRA, which the catalogue lists no fan of, with a
// housed fan: no fan of NICOTRA's is as long, and the message quotes the
// length the section shows.
TEST_F(CatalogueTemplatePagesAppTest, AnotherMakersMessageQuotesTheLengthTheFanSectionShows)
{
    struct Case {
        int sizeKey;
        const char *flow;
        int cabinet;
    };
    for (const Case &c : {Case{7, "12000", 1150}, Case{8, "16500", 1250}}) {
        SCOPED_TRACE(c.sizeKey);
        ASSERT_NO_FATAL_FAILURE(openAgain(c.sizeKey, c.flow, QStringLiteral("Korvin 2 tubi orizzontale")));
        ASSERT_NO_FATAL_FAILURE(calculatePages());
        ASSERT_NO_FATAL_FAILURE(openFanPage(0));
        ASSERT_EQ(fan->GetLunghezza(), c.cabinet);
        if (fan->GetValAccessorio(51) != 146) {
            ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 146));
        }
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Nicotra));
        m_boxes.clear();
        page->ComputeButton()->click();
        EXPECT_EQ(page->Results()->rowCount(), 0);
        EXPECT_EQ(page->MessageText().toStdString(), QStringLiteral("Nessun ventilatore di questo costruttore è lungo "
                                                                    "quanto il ventilatore di catalogo dell'unità (%1 mm)")
                                                         .arg(c.cabinet)
                                                         .toStdString());
    }
}

// The same size-8 template, a fan turned to PUNKER's plug fans: a plug fan's
// section is as long as the casing makes a fan section of the size, the
// size's fan length (LUNGHEZZE column 21 of size row 8, 1270 mm) to the 50 mm
// step, 1300 mm, whichever plug fan; the unit's length follows it. By hand
// (the catalogue row's 4600 = plate 2550 + max(coil 600 + supply fan 1250,
// filters 400 + 400 + extract fan 1250)):
//   the supply fan a plug fan: 2550 + max(600 + 1300, 400 + 400 + 1250) = 4600;
//   the extract fan one:       2550 + max(600 + 1250, 400 + 400 + 1300) = 4650.
TEST_F(CatalogueTemplatePagesAppTest, APlugFanOnTheLargestKorvinMakesTheCasingsFanSection)
{
    struct Case {
        int fan;   // the unit's fan, 0 the supply
        int length;
    };
    for (const Case &c : {Case{0, 4600}, Case{1, 4650}}) {
        SCOPED_TRACE(c.fan);
        ASSERT_NO_FATAL_FAILURE(openAgain(8, "16500", QStringLiteral("Korvin 2 tubi orizzontale")));
        ASSERT_NO_FATAL_FAILURE(calculatePages());
        EXPECT_EQ(pricedBarLength(), 4600);
        ASSERT_NO_FATAL_FAILURE(openFanPage(c.fan));
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Punker));
        if (fan->GetValAccessorio(51) != 507) {
            ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
        }
        m_boxes.clear();
        page->ComputeButton()->click();
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString();
        for (int r = rows; r >= 1; --r) {
            page->Results()->cellClicked(r - 1, CVentilView::ColDescr);
            EXPECT_EQ(fan->TIPOPALE, 3) << fan->DATIVENT.descrizione.toStdString();
            EXPECT_EQ(fan->GetLunghezza(), 1300) << fan->DATIVENT.descrizione.toStdString();
        }
        EXPECT_EQ(pricedBarLength(), c.length);
        EXPECT_EQ(unit().m_lunghezzaMacchina, c.length);
    }
}

// "Duo 4 tubi" at size 3 (BRD-030, 3,000 m3/h): its cooling and heating
// coils are rated on the size's coil row (SEZIONE BATTERIA of the size,
// 700 x 490 mm), and each coil's page shows that face ("Base", "Altezza")
// from the start, before its first "Calcola", as after it.
TEST_F(CatalogueTemplatePagesAppTest, ADuosCoilPageShowsTheSizesCoilFaceBeforeItsFirstCalculation)
{
    ASSERT_NO_FATAL_FAILURE(openAgain(3, "3000", QStringLiteral("Duo 4 tubi"), 8));
    QStringList before, after;
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i))) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            auto *coilPage = pageOf<CBatteriaBaseView>(coil);
            ASSERT_NE(coilPage, nullptr);
            before << QStringLiteral("%1: %2 x %3").arg(coil->m_nTipo).arg(coilPage->Edit(1081)->text(), coilPage->Edit(1266)->text());
            coilPage->CalcButton()->click();
            ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
            after << QStringLiteral("%1: %2 x %3").arg(coil->m_nTipo).arg(coilPage->Edit(1081)->text(), coilPage->Edit(1266)->text());
        }
    const QStringList face{QStringLiteral("3: 700 x 490"), QStringLiteral("4: 700 x 490")};
    EXPECT_EQ(before.join(QLatin1String(", ")).toStdString(), face.join(QLatin1String(", ")).toStdString());
    EXPECT_EQ(after.join(QLatin1String(", ")).toStdString(), face.join(QLatin1String(", ")).toStdString());
}

} // namespace
