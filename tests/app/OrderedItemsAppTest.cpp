// What a user orders becomes a section of the unit that is drawn, opened
// from the drawing, priced and printed: the Korvin options "Con filtro F7"
// (the supply filter of class F7) and "BEL" (an electric heater after the
// supply coil, stored as a section of the unit); the Brenvik Duo's cooling
// coil and its anti-freeze heater; the spray humidifier of "Brenvik M umidificazione"; the four filters
// of "Brenvik M filtrazione", the cell-and-bag filter with a picture of its
// own. The options of a Pradel unit take their places along the air path.
// The printout closes with the Ecodesign block of a unit rated under
// Ecodesign and, for a unit of a catalogue line, the price summary of the
// items it is priced from.

#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "app/SelSectionView.h"
#include "app/UnitView.h"
#include "core/Language.h"
#include "documents/PrnGridView.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/InfoOfferSheet.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/filters/FilterKinds.h"
#include "sections/other/ui/CustomView.h"
#include "core/ui/DAOCombo.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using qv::test::Installation;

class OrderedItemsAppTest : public qv::test::TemplateUnitTest {
protected:
    // The program on a copy of the sample installation with its report
    // templates and pictures, the coil library beside it.
    void startProgram(const std::function<void(Installation &)> &change = {})
    {
        qv::test::useSampleFolders();
        start([&change](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            if (change)
                change(inst);
        });
        preparePrinting();
    }
    void preparePrinting()
    {
        frame->resize(1400, 900);
        frame->show();
        frame->openOutputFile = [](const QString &) {};
        PrintLanguage().Open(QStringLiteral("Italiano"));
        CPrnGridView::s_commonConnection = m_app->commonConnection();
    }
    CCTAView *view() { return qobject_cast<CCTAView *>(frame->unitView()); }
    // The unit view drawn as the main window shows it.
    void drawView()
    {
        view()->resize(1300, 500);
        view()->viewport()->update();
        QCoreApplication::processEvents();
        view()->viewport()->grab();
    }
    static bool drawn(const CBaseSect *s)
    {
        const QRect r = s->m_rcPicture.normalized();
        return r.width() > 0 && r.height() > 0 && s->m_emf.IsLoaded();
    }
    // A double click on the section's picture in the unit view, as the user
    // opens it: whether its own page is the one shown then.
    bool openFromDrawing(CBaseSect *s)
    {
        // Another section's page first, so that only the click can show this one.
        const int other = indexOf(s) == 0 ? 1 : 0;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(other), 0);
        QCoreApplication::processEvents();
        if (frame->currentView() == frame->m_sectionViews.value(indexOf(s)))
            return false;
        drawView();
        const QRect r = s->m_rcPicture.normalized();
        if (r.isEmpty())
            return false;
        view()->horizontalScrollBar()->setValue(std::max(0, r.center().x() - view()->viewport()->width() / 2));
        view()->verticalScrollBar()->setValue(std::max(0, r.center().y() - view()->viewport()->height() / 2));
        QCoreApplication::processEvents();
        const QPoint at = r.center() - QPoint(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QWidget *page = frame->m_sectionViews.value(indexOf(s));
        return page && frame->currentView() == page && page->isVisible();
    }
    // "Start...", Korvin, 3,000 m3/h, the first size, OK; then the palette's
    // "Accessori" with the Korvin options clicked, OK.
    // "Start...", Korvin at the flow, the size of that name (else the first
    // listed), then the options in "Accessori"; listed takes the sizes the
    // wizard offered.
    void newKorvinWithOptions(std::initializer_list<int> options, const QString &flow = QStringLiteral("3000"),
                              const QString &size = QString(), QStringList *listed = nullptr)
    {
        qv::test::WizardAnswer answer = qv::test::WizardAnswer().flow(flow);
        if (!size.isEmpty())
            answer.size(size);
        if (listed)
            answer.beforeOk([listed](CSelAHUDlgSheet *w) {
                CSelAHUDlgPage1 *p = w->page1();
                for (int r = 0; r < p->sizeGrid()->rowCount(); ++r)
                    *listed << p->sizeRowName(r);
            });
        newUnitFromStart(1038, answer);
        ASSERT_EQ(unit().SERIEMAC, 10) << boxes().toStdString();
        bool opened = false;
        qv::test::whenModal<CAccessoriKorvinDlg>([&](CAccessoriKorvinDlg *d) {
            opened = true;
            for (int control : options)
                d->box(control)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        ASSERT_TRUE(opened);
    }
    // The electric heater on its page: 15 °C in, 10 kW in two stages.
    void calculateHeater(CBaseSect *heater)
    {
        auto *page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        qv::test::typeInto(page->InletTempEdit(), QStringLiteral("15"));
        qv::test::typeInto(page->PowerEdit(), QStringLiteral("10"));
        qv::test::typeInto(page->StagesEdit(), QStringLiteral("2"));
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    }
    // F3 and OK: whether the sheet showed a price, with its text.
    bool priceWithF3()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return unit().HasPrice();
    }
    // "Stampa..." to PDF with the prices, in Italian or in English; the
    // PDF's text.
    QString printToPdf(bool english = false)
    {
        frame->runInfoSheet = [english](CInfoOfferSheet &sheet) {
            if (english) {
                auto *language = sheet.findChild<QComboBox *>(QStringLiteral("1023"));
                language->setCurrentIndex(language->findText(QStringLiteral("English")));
            }
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // to PDF
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        const QString file = unit().m_fileOutput;
        EXPECT_TRUE(QFile::exists(file)) << boxes().toStdString();
        return qv::test::pdfText(file);
    }
    QString print(int id) { return PrintLanguage().GetText(id); }
    // A new four-pipe Pradel of 2000 m3/h from the start dialog's wizard.
    void newFourPipePradel()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        newUnitFromStart(1037, qv::test::WizardAnswer()
                                   .series(9)
                                   .beforeSearch([](CSelAHUDlgPage1 *page) {
                                       qv::test::chooseData(page->controlAs<CDAOCombo>(1044), 40); // four pipes
                                   })
                                   .flow(QStringLiteral("2000")));
        ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    }
    QList<CBaseSect *> ofKind(int kind)
    {
        QList<CBaseSect *> found;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                found << s;
        return found;
    }
    QString sheetText;
};

QString classOf(CBaseSect *s)
{
    int code = 0;
    auto *filter = dynamic_cast<CFiltri *>(s);
    return filter ? filter->GetClasseFiltro(code) : QString();
}

// A Korvin with "Con filtro F7" and "BEL": one supply filter of class F7
// (the extract filter stays G4), the heater right after the supply coil as a
// section of the unit, drawn and opened from the drawing, stored in the
// unit's section rows; calculated on the pages the unit is priced by F3 and
// the printout has the heater's page, the F7 filter and the price summary of
// the catalogue items, among them the two options.
TEST_F(OrderedItemsAppTest, KorvinF7AndBelAreSectionsDrawnOpenedPricedAndPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newKorvinWithOptions({1113, 1720}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    const QList<CBaseSect *> filters = ofKind(10);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(classOf(filters.at(0)), QStringLiteral("F7"));
    EXPECT_EQ(classOf(filters.at(1)), QStringLiteral("G4"));
    const QList<CBaseSect *> heaters = ofKind(5);
    ASSERT_EQ(heaters.size(), 1);
    CBaseSect *heater = heaters.first();
    CBaseSect *coil = sectionOf<CBaseSect>(3);
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(indexOf(heater), indexOf(coil) + 1) << "the heater follows the supply coil";

    drawView();
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(drawn(s) || (s->m_nTipo == 24 && s->GetLunghezza() <= 20)) << "kind " << s->m_nTipo;
    EXPECT_TRUE(filters.at(0)->IsCalcolata());
    EXPECT_TRUE(openFromDrawing(heater));
    ASSERT_NO_FATAL_FAILURE(calculateHeater(heater));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();

    save();
    ASSERT_GT(unit().IDOfferRighe, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTA_SEZIONI WHERE IDOfferRighe = %1 AND IDSezione = 5")
                        .arg(unit().IDOfferRighe))
                  .toInt(),
              1);

    const QString pdf = printToPdf();
    EXPECT_TRUE(pdf.contains(CBaseSect::GetTypeName(heater, 0))) << pdf.toStdString();
    // One filter of class F7 (the supply's) and one of class G4 (the extract's).
    const auto classLines = [&pdf](const char *cls) {
        return pdf.count(QRegularExpression(QStringLiteral("Classe di filtrazione +%1\\b").arg(QLatin1String(cls))));
    };
    EXPECT_EQ(classLines("F7"), 1) << pdf.toStdString();
    EXPECT_EQ(classLines("G4"), 1) << pdf.toStdString();
    // The price summary of the catalogue items: both options among them,
    // named in the print language.
    EXPECT_TRUE(pdf.contains(print(60925))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("\\nFiltro F7 +1 +€ [0-9]")))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("\\nBatteria elettrica \\(BEL\\) +1 +€ [0-9]"))))
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Electric heater"))) << pdf.toStdString();
    // A unit of an application exempt from Ecodesign prints no Ecodesign block.
    EXPECT_EQ(unit().ECO_TIPOUTA, 1);
    EXPECT_FALSE(pdf.contains(print(60910))) << pdf.toStdString();
    frame->document()->SetModifiedFlag(false);
}

// Every Korvin size at the top of the flows the wizard offers it for, with
// "Con filtro F7": both filters have a wall of cells that carries the flow,
// the unit prices, and the printout gives each filter its face area.
struct KorvinTop {
    const char *size;
    const char *flow;
};

class KorvinSizeTopTest : public OrderedItemsAppTest, public ::testing::WithParamInterface<KorvinTop> {};

TEST_P(KorvinSizeTopTest, TheFiltersCarryTheTopFlowOfTheSize)
{
    const KorvinTop c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newKorvinWithOptions({1113}, QLatin1String(c.flow), QLatin1String(c.size)));
    ASSERT_EQ(unit().sigla.trimmed(), QLatin1String(c.size)) << boxes().toStdString();
    const QList<CBaseSect *> filters = ofKind(10);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(classOf(filters.at(0)), QStringLiteral("F7"));
    static const QRegularExpression summary(QStringLiteral("^N\\.\\d+ .* - [0-9.]+ Pa$"));
    for (CBaseSect *s : filters) {
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nPosizione << ' ' << boxes().toStdString();
        // The filter's page is built when first shown.
        showSection(s);
        auto *page = pageOf<CFiltriView>(s);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(summary.match(page->SummaryLabel()->text()).hasMatch())
            << s->m_nPosizione << ": " << page->SummaryLabel()->text().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString() << boxes().toStdString();
    const QString pdf = printToPdf();
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("Classe di filtrazione +F7\\b"))), 1) << pdf.toStdString();
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("Superficie frontale filtri \\[m²\\] +[0-9]+\\.[0-9]{2}"))), 2)
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("non calcolat"))) << pdf.toStdString();
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KorvinSizeTopTest,
                         ::testing::Values(KorvinTop{"KOR-015", "1900"}, KorvinTop{"KOR-021", "2100"},
                                           KorvinTop{"KOR-030", "3500"}, KorvinTop{"KOR-042", "5200"},
                                           KorvinTop{"KOR-060", "6300"}, KorvinTop{"KOR-084", "10500"},
                                           KorvinTop{"KOR-120", "12700"}, KorvinTop{"KOR-165", "20600"}),
                         [](const ::testing::TestParamInfo<KorvinTop> &info) {
                             return QString::fromLatin1(info.param.size).remove(QLatin1Char('-')).toStdString();
                         });

// The Pradel and the Brenvik Duo on the same casings: each size at the top of
// the flows the wizard offers it for has a wall of cells in every filter.
struct LineTop {
    const char *name;
    int startButton;
    int serie;
    const char *flow;
};

class CatalogueLineTopTest : public OrderedItemsAppTest, public ::testing::WithParamInterface<LineTop> {};

TEST_P(CatalogueLineTopTest, TheFiltersOfTheFirstSizeListedCarryTheTopFlow)
{
    const LineTop c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(c.startButton, qv::test::WizardAnswer().series(c.serie).flow(QLatin1String(c.flow)));
    ASSERT_EQ(unit().SERIEMAC, c.serie) << boxes().toStdString();
    const QList<CBaseSect *> filters = ofKind(10);
    ASSERT_FALSE(filters.isEmpty());
    static const QRegularExpression summary(QStringLiteral("^N\\.\\d+ .* - [0-9.]+ Pa$"));
    for (CBaseSect *s : filters) {
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nPosizione;
        // The filter's page is built when first shown.
        showSection(s);
        auto *page = pageOf<CFiltriView>(s);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(summary.match(page->SummaryLabel()->text()).hasMatch())
            << unit().sigla.toStdString() << ' ' << s->m_nPosizione << ": " << page->SummaryLabel()->text().toStdString();
    }
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Lines, CatalogueLineTopTest,
                         ::testing::Values(LineTop{"Pradel2100", 1037, 9, "2100"}, LineTop{"Pradel2500", 1037, 9, "2500"},
                                           LineTop{"Pradel3500", 1037, 9, "3500"}, LineTop{"Pradel6300", 1037, 9, "6300"},
                                           LineTop{"Duo2100", 1636, 8, "2100"}, LineTop{"Duo2500", 1636, 8, "2500"},
                                           LineTop{"Duo3500", 1636, 8, "3500"}, LineTop{"Duo6300", 1636, 8, "6300"}),
                         [](const ::testing::TestParamInfo<LineTop> &info) { return std::string(info.param.name); });

// At 2,500 m3/h, above what the KOR-021 filter wall carries, the wizard
// offers the sizes from KOR-030 up; the first one with "Con filtro F7" is a
// unit whose filters have their walls and that prices.
TEST_F(OrderedItemsAppTest, AKorvinAboveTheFilterWallOfASizeTakesTheNextSize)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QStringList listed;
    ASSERT_NO_FATAL_FAILURE(newKorvinWithOptions({1113}, QStringLiteral("2500"), QString(), &listed));
    EXPECT_FALSE(listed.contains(QStringLiteral("KOR-021"))) << listed.join(QLatin1Char(' ')).toStdString();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), QStringLiteral("KOR-030")) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-030")) << boxes().toStdString();
    const QList<CBaseSect *> filters = ofKind(10);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(classOf(filters.at(0)), QStringLiteral("F7"));
    for (CBaseSect *s : filters)
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nPosizione;
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    EXPECT_TRUE(priceWithF3()) << sheetText.toStdString() << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
}

// The options cleared again in "Accessori": the heater goes with its option
// and the supply filter is G4 again.
TEST_F(OrderedItemsAppTest, KorvinOptionsClearedTakeTheirChangesBack)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(newKorvinWithOptions({1113, 1720}));
    ASSERT_EQ(ofKind(5).size(), 1);
    bool opened = false;
    qv::test::whenModal<CAccessoriKorvinDlg>([&](CAccessoriKorvinDlg *d) {
        opened = true;
        d->box(1113)->click();
        d->box(1720)->click();
        d->buttons()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(ofKind(5).isEmpty());
    const QList<CBaseSect *> filters = ofKind(10);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(classOf(filters.at(0)), QStringLiteral("G4"));
    EXPECT_EQ(classOf(filters.at(1)), QStringLiteral("G4"));
    frame->document()->SetModifiedFlag(false);
}

// A Brenvik Duo with its "Resistenza antigelo di serie": the cooling coil
// and the anti-freeze heater are drawn with the other sections and open from
// the drawing; calculated on the pages the unit is priced by F3, with the
// heater's catalogue item, and the heater prints its page.
TEST_F(OrderedItemsAppTest, TheDuosCoilAndAntiFreezeHeaterAreDrawnOpenedPricedAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](Installation &inst) {
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    }));
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("3000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("3000")); // the return flow
    }));
    ASSERT_EQ(unit().SERIEMAC, 8);
    bool opened = false;
    qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
        opened = true;
        d->box(1099)->click(); // "Resistenza antigelo di serie"
        d->buttons()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
    ASSERT_TRUE(opened);
    CBaseSect *coil = sectionOf<CBaseSect>(3);
    ASSERT_NE(coil, nullptr);
    const QList<CBaseSect *> heaters = ofKind(5);
    ASSERT_EQ(heaters.size(), 1) << boxes().toStdString();
    CBaseSect *heater = heaters.first();
    drawView();
    EXPECT_TRUE(drawn(coil));
    EXPECT_TRUE(drawn(heater));
    EXPECT_TRUE(openFromDrawing(coil));
    EXPECT_NE(pageOf<CBatteriaBaseView>(coil), nullptr);
    EXPECT_TRUE(openFromDrawing(heater));
    ASSERT_NO_FATAL_FAILURE(calculateHeater(heater));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    bool itemPriced = false;
    for (const CQuotaLamiera &item : std::as_const(unit().m_lamiere))
        itemPriced = itemPriced || (item.flags54[0] && item.codPrezzo.startsWith(QLatin1String("ELECTRICHEATING")));
    EXPECT_TRUE(itemPriced);
    const QString pdf = printToPdf();
    EXPECT_TRUE(pdf.contains(CBaseSect::GetTypeName(heater, 0))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(CBaseSect::GetTypeName(coil, 0))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Resistenza antigelo di serie"))) << pdf.toStdString();
    frame->document()->SetModifiedFlag(false);
}

// The Duo's further accessories of its "Accessori" grid are priced by their
// own items: a BRD-030 with "Tettuccio parapioggia" (ACCTETTO3, € 170.00,
// 13 kg) and "Quadro elettrico di comando" (ACCQUADRO3, € 760.00, 11 kg)
// ticked costs (170 + 760) x 1.122 = € 1,043.46 more (within the whole-euro
// rounding of both prices) and weighs 24 kg more.
TEST_F(OrderedItemsAppTest, TheDuosGridAccessoriesAddTheirItemsPriceAndWeight)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](Installation &inst) {
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    }));
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("3000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("3000")); // the return flow
    }));
    ASSERT_EQ(unit().SERIEMAC, 8);
    ASSERT_EQ(unit().IDMacchina, 3) << unit().sigla.toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    const double bare = unit().m_price.toDouble(), bareWeight = unit().m_weight;
    int ticked = 0;
    qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
        auto *grid = d->findChild<CAccessoriGrid *>();
        if (grid)
            for (int row = 0; row < grid->RowCount(); ++row)
                if (grid->topLevelItem(row)->text(1) == QStringLiteral("Tettuccio parapioggia")
                    || grid->topLevelItem(row)->text(1) == QStringLiteral("Quadro elettrico di comando")) {
                    grid->SetChecked(row, true);
                    ++ticked;
                }
        d->buttons()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
    ASSERT_EQ(ticked, 2);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    EXPECT_NEAR(unit().m_price.toDouble() - bare, 1043.46, 1.0) << bare << " -> " << unit().m_price.toDouble();
    EXPECT_NEAR(unit().m_weight - bareWeight, 24.0, 0.05);
    frame->document()->SetModifiedFlag(false);
}

// The Duo's two anti-freeze heaters are rated on the air that reaches them:
// the standard one at the outdoor intake heats the winter outdoor air, the
// one after the wheel the wheel's winter supply outlet. Each page's outlet
// is its inlet plus the typed power over the air's heat capacity.
TEST_F(OrderedItemsAppTest, EachAntiFreezeHeaterOfTheDuoHeatsTheAirThatReachesIt)
{
    struct Case {
        int box;
        bool atIntake;
    };
    for (const Case c : {Case{1099, true}, Case{1138, false}}) {
        SCOPED_TRACE(c.box);
        ASSERT_NO_FATAL_FAILURE(startProgram([](Installation &inst) {
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        }));
        newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
            qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("2000"));
        }));
        ASSERT_EQ(unit().SERIEMAC, 8);
        qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
            d->box(c.box)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        const QList<CBaseSect *> heaters = ofKind(5);
        ASSERT_EQ(heaters.size(), 1) << boxes().toStdString();
        auto *heater = dynamic_cast<CBatteriaElettricaSect *>(heaters.first());
        ASSERT_NE(heater, nullptr);
        CBaseSect *wheelSection = sectionOf<CBaseSect>(23);
        ASSERT_NE(wheelSection, nullptr);
        ASSERT_TRUE(wheelSection->IsCalcolata()) << boxes().toStdString();
        auto *wheel = dynamic_cast<qv::RecoveryOutletAir *>(wheelSection);
        ASSERT_NE(wheel, nullptr);
        drawView();
        ASSERT_TRUE(openFromDrawing(heater));
        auto *page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        qv::test::typeInto(page->PowerEdit(), QStringLiteral("5"));
        qv::test::typeInto(page->StagesEdit(), QStringLiteral("1"));
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        const double inT = c.atIntake ? unit().TEMPINVESTERNA : wheel->GetWinterOutletTemp();
        const double inRH = c.atIntake ? unit().UMINVESTERNA : wheel->GetWinterOutletHumidity();
        EXPECT_NEAR(heater->Tgin, inT, 0.006);
        EXPECT_NEAR(heater->Umgin, inRH, 0.006);
        EXPECT_NEAR(page->InletTempEdit()->text().toDouble(), inT, 0.006);
        const double rise = 5 * 860 / 0.24 / (2000 * 1.2);
        EXPECT_NEAR(heater->Tgout - heater->Tgin, rise, 0.02);
        EXPECT_LT(heater->Umgout, heater->Umgin);
        frame->document()->SetModifiedFlag(false);
    }
}

// Each anti-freeze heater of the Duo lengthens the bar by the section it
// adds, as the unit view draws it: BRD-021-P (2,000 / 2,000 m3/h, size 2,
// catalogue length 2,650 mm: filter 350 + catalogue fan FR 281 N1A 750 +
// plenum 500 + coil 500 + wheel 550 on the lower level) with the heater of
// "Accessori" calculated on
// its page. The heater is as long as its stages make it (LUNGHEZZE BATTERIA
// ELETTRICA: up to 3 stages 400 mm, up to 6 stages 500 mm), so the bar reads
// 2,650 + 400 = 3,050 mm with 2 stages and 2,650 + 500 = 3,150 mm with 4.
// Priced by the size's item ELECTRICHEATING2 (€ 380, 14.0 kg): F3
// (4,840 + 380) x 1.122 = 5,856.84, + 0.45 -> € 5,857 (bare € 5,431), the
// bar's weight 14.0 kg more. Cleared, the unit is as it was.
TEST_F(OrderedItemsAppTest, EachAntiFreezeHeaterOfTheDuoLengthensTheBarByItsSection)
{
    struct Case {
        int box;
        const char *stages;
        int length; // mm of the heater section
    };
    const auto barLength = [this] {
        return frame->infoBar()->text(1160).section(u':', 1).trimmed().section(u'x', 0, 0).toInt();
    };
    const auto barWeight = [this] {
        return frame->infoBar()->text(1162).section(u' ', 0, 0).toDouble();
    };
    const auto accessory = [this](int box) {
        bool opened = false;
        qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
            opened = true;
            d->box(box)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        return opened;
    };
    ASSERT_NO_FATAL_FAILURE(startProgram([](Installation &inst) {
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    }));
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("2000"));
    }));
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P")) << boxes().toStdString();
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    ASSERT_EQ(unit().m_price.toDouble(), 5431.0);
    ASSERT_EQ(barLength(), 2650) << frame->infoBar()->text(1160).toStdString();
    const double bareWeight = barWeight();
    ASSERT_GT(bareWeight, 0.0) << frame->infoBar()->text(1162).toStdString();
    for (const Case c : {Case{1099, "2", 400}, Case{1138, "4", 500}}) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(accessory(c.box));
        const QList<CBaseSect *> heaters = ofKind(5);
        ASSERT_EQ(heaters.size(), 1) << boxes().toStdString();
        CBaseSect *heater = heaters.first();
        ASSERT_TRUE(openFromDrawing(heater));
        auto *page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        qv::test::typeInto(page->PowerEdit(), QStringLiteral("5"));
        qv::test::typeInto(page->StagesEdit(), QString::fromLatin1(c.stages));
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        // Drawn as long as the bar counts it.
        EXPECT_EQ(heater->GetLunghezza(), c.length);
        EXPECT_EQ(barLength(), 2650 + c.length) << frame->infoBar()->text(1160).toStdString();
        // The fan and the coil again on the heater's drop.
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
        EXPECT_EQ(unit().m_price.toDouble(), 5857.0) << sheetText.toStdString();
        EXPECT_EQ(barLength(), 2650 + c.length) << frame->infoBar()->text(1160).toStdString();
        EXPECT_NEAR(barWeight() - bareWeight, 14.0, 0.051);
        // Cleared: the unit as it was.
        ASSERT_TRUE(accessory(c.box));
        EXPECT_TRUE(ofKind(5).isEmpty());
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
        EXPECT_EQ(unit().m_price.toDouble(), 5431.0);
        EXPECT_EQ(barLength(), 2650);
        EXPECT_NEAR(barWeight(), bareWeight, 0.051);
    }
    frame->document()->SetModifiedFlag(false);
}

// The options of a four-pipe Pradel take their places along the air path
// whatever order they are ticked in: the humidifier after the coils, the
// heater after it and the supply silencer ("SXS mandata") at the outlet,
// after all of them.
TEST_F(OrderedItemsAppTest, PradelOptionSectionsFollowTheAirPath)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer()
                               .series(9)
                               .beforeSearch([](CSelAHUDlgPage1 *page) {
                                   qv::test::chooseData(page->controlAs<CDAOCombo>(1044), 40); // four pipes
                               })
                               .flow(QStringLiteral("2000"))
                               .velocity(QStringLiteral("2.8")));
    ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3, 4})) << boxes().toStdString();
    // "BEL", "SUD" and "SXS mandata" in one go.
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        for (int control : {1720, 1108, 1139})
            d->box(control)->click();
    }));
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3, 4, 18, 5, 20}));
    // Cleared, then the silencer first and the heater after it.
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        for (int control : {1720, 1108, 1139})
            d->box(control)->click();
    }));
    ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3, 4}));
    ASSERT_TRUE(clickAccessoryOption(1139));
    ASSERT_TRUE(clickAccessoryOption(1108));
    ASSERT_TRUE(clickAccessoryOption(1720));
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3, 4, 18, 5, 20}));
    frame->document()->SetModifiedFlag(false);
}

// Every section the Pradel's options add is drawn in the unit view: the
// "Plenum" ahead of the filter as well, which was priced and printed but had
// no picture.
TEST_F(OrderedItemsAppTest, EveryPradelOptionSectionIsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(newFourPipePradel());
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        for (int control : {1720, 1139})
            d->box(control)->click();
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum"))
                b->click();
    }));
    ASSERT_FALSE(ofKind(16).isEmpty()) << boxes().toStdString();
    drawView();
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(drawn(s) || (s->m_nTipo == 24 && s->GetLunghezza() <= 20)) << "kind " << s->m_nTipo;
    frame->document()->SetModifiedFlag(false);
}

// The price summary of a Pradel with "BEL" and "SUD-V" printed in Italian and
// in English: each catalogue item under its name in the print language, the
// heater with its list price; the steam humidifier, which its section's price
// lines price, says so instead of an amount of nothing.
TEST_F(OrderedItemsAppTest, ThePriceSummaryNamesEachItemInThePrintLanguageWithItsPrice)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        d->box(1720)->click();
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SUD-V")))
                b->click();
    }));
    ASSERT_EQ(ofKind(17).size(), 1) << boxes().toStdString();
    ASSERT_EQ(ofKind(5).size(), 1) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateHeater(ofKind(5).first()));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();

    const struct {
        bool english;
        const char *heater;
        const char *steam;
        const char *withSection;
    } prints[] = {{false, "Batteria elettrica (BEL)", "Sezione di umidificazione a vapore (SUD-V)", "nella sezione"},
                  {true, "Electric heater (BEL)", "Steam humidifier section (SUD-V)", "with section"}};
    for (const auto &p : prints) {
        SCOPED_TRACE(p.english ? "English" : "Italiano");
        const QString pdf = printToPdf(p.english);
        const QString summary = pdf.mid(pdf.indexOf(PrintLanguage().GetText(60925)));
        ASSERT_NE(pdf.indexOf(PrintLanguage().GetText(60925)), -1) << pdf.toStdString();
        const auto line = [&summary](const char *name) {
            const QRegularExpression row(QStringLiteral("\\n") + QRegularExpression::escape(QString::fromUtf8(name))
                                         + QStringLiteral(" +([^\\n]*)"));
            return row.match(summary).captured(1).simplified();
        };
        EXPECT_TRUE(line(p.heater).contains(QRegularExpression(QStringLiteral("^1 € [0-9.,]+ € [0-9.,]+$"))))
            << line(p.heater).toStdString() << "\n" << summary.toStdString();
        EXPECT_EQ(line(p.steam), QStringLiteral("1 ") + QString::fromUtf8(p.withSection)) << summary.toStdString();
        EXPECT_FALSE(summary.contains(QStringLiteral("€ .00"))) << summary.toStdString();
        EXPECT_FALSE(summary.contains(QString::fromUtf8(p.english ? "Sezione di" : "Steam humidifier")))
            << summary.toStdString();
    }
    frame->document()->SetModifiedFlag(false);
}

// The price summary of a PRA-030 with its "Serranda di intercettazione" and
// an SLGC special section typed at € 1,000 leads to the printed price: the
// items at list price (PRICEGSMMAHU3 292 + FANSECTAHU3 682 + G4FILTERS3 73 +
// BATTERIAFREDDA3 617 + PRASER3 200 = € 1,864.00), the special section at
// its typed price over the sale multiplier, their total and the multiplier
// (1.02 x 1.10 = 1.122) that give the unit's price: (1,864 + 891.27) x 1.122 =
// 3,091.41, + 0.45 = 3,091.86, to whole euro € 3,092.
TEST_F(OrderedItemsAppTest, ThePradelsPriceSummaryLeadsToItsPriceWithItsSpecialSection)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer()
                               .series(9)
                               .flow(QStringLiteral("3000"))
                               .velocity(QStringLiteral("2.8"))
                               .size(QStringLiteral("PRA-030")));
    ASSERT_EQ(unit().IDMacchina, 3) << boxes().toStdString();
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        d->box(1101)->click(); // SLGC
        d->box(1105)->click(); // "Serranda di intercettazione"
    }));
    ASSERT_EQ(ofKind(43).size(), 1) << boxes().toStdString();
    CBaseSect *custom = ofKind(43).first();
    ASSERT_TRUE(openFromDrawing(custom));
    auto *page = pageOf<CCustomView>(custom);
    ASSERT_NE(page, nullptr);
    qv::test::typeInto(page->PriceEdit(), QStringLiteral("1000"));
    qv::test::typeInto(page->LengthField(), QStringLiteral("500"));
    qv::test::typeInto(page->WeightEdit(), QStringLiteral("50"));
    page->ApplyButton()->click();
    ASSERT_TRUE(custom->IsCalcolata());
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 3092.0);

    const QString pdf = printToPdf();
    const int at = pdf.indexOf(print(60925));
    ASSERT_NE(at, -1) << pdf.toStdString();
    const QString summary = pdf.mid(at);
    const auto line = [&summary](const QString &name) {
        const QRegularExpression row(QStringLiteral("\\n") + QRegularExpression::escape(name) + QStringLiteral(" +([^\\n]*)"));
        return row.match(summary).captured(1).simplified();
    };
    // The special section: one piece at 1,000 / 1.122 = 891.27 (to the cent).
    const QString special = line(CBaseSect::GetTypeName(custom, 1));
    EXPECT_TRUE(special.contains(QRegularExpression(QStringLiteral("^1 € 891\\.2[67] € 891\\.2[67]$"))))
        << special.toStdString() << "\n" << summary.toStdString();
    // 1,864.00 + 891.27 = 2,755.27 (or .26 with the cost cut to the cent).
    EXPECT_TRUE(line(print(3479040)).contains(QRegularExpression(QStringLiteral("^€ 2,755\\.2[67]$"))))
        << summary.toStdString();
    EXPECT_EQ(line(print(3479041)), QStringLiteral("x 1.122")) << summary.toStdString();
    // The price itself stands once, in the offer's terms.
    EXPECT_EQ(pdf.count(QStringLiteral("3,092.00")), 1) << pdf.toStdString();
    frame->document()->SetModifiedFlag(false);
}

struct DrawnTemplate {
    const char *name;
    int row;
    QList<int> opened; // kinds opened from the drawing
};

void PrintTo(const DrawnTemplate &t, std::ostream *os) { *os << t.name; }

class OrderedTemplateAppTest : public OrderedItemsAppTest, public ::testing::WithParamInterface<DrawnTemplate> {};

// Every section of the template that has a length is drawn with a picture
// and the named kinds open from the drawing; calculated on their pages the
// unit is priced by F3, and every section prints its page.
TEST_P(OrderedTemplateAppTest, EverySectionIsDrawnOpensIsPricedAndPrinted)
{
    const DrawnTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QString::fromLatin1(t.name), t.row,
                                         [](Installation &) { qv::test::useSampleFolders(); }));
    preparePrinting();
    drawView();
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo != 24)
            EXPECT_TRUE(drawn(s)) << "kind " << s->m_nTipo << " at " << s->m_nPosizione;
    for (int kind : t.opened) {
        CBaseSect *s = sectionOf<CBaseSect>(kind);
        ASSERT_NE(s, nullptr) << kind;
        EXPECT_TRUE(openFromDrawing(s)) << "kind " << kind;
    }
    // The printout's drawing of the unit (its picture file) places them all too.
    {
        QTemporaryDir scratch;
        QImage page(1200, 400, QImage::Format_RGB32);
        QPainter painter(&page);
        for (CBaseSect *s : unit().Sezioni())
            s->m_rcPicture = QRect();
        EXPECT_GT(CUnitDrawing::DrawUnitMetafile(unit(), painter, QRect(0, 0, 1200, 400),
                                                 scratch.filePath(QStringLiteral("unit.emf")), 1, 100),
                  0);
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo != 24)
                EXPECT_TRUE(drawn(s)) << "printed drawing: kind " << s->m_nTipo << " at " << s->m_nPosizione;
    }
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    EXPECT_TRUE(priceWithF3()) << sheetText.toStdString();
    const QString pdf = printToPdf();
    for (int kind : t.opened)
        EXPECT_TRUE(pdf.contains(CBaseSect::GetTypeName(sectionOf<CBaseSect>(kind), 0))) << kind << "\n"
                                                                                        << pdf.toStdString();
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(BrenvikM, OrderedTemplateAppTest,
                         ::testing::Values(DrawnTemplate{"Brenvik M umidificazione", 21, {19}},
                                           DrawnTemplate{"Brenvik M filtrazione", 24, {12, 9, 13, 14}}),
                         [](const ::testing::TestParamInfo<DrawnTemplate> &info) {
                             return "Row" + std::to_string(info.param.row);
                         });

// Where the installation offers Ecodesign, a unit rated under it prints the
// Ecodesign block with its SFPint against the limits (a unit of an exempt
// application prints none: the Korvin test above).
TEST_F(OrderedItemsAppTest, AnEcodesignUnitPrintsItsEcodesignBlock)
{
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("ECODESIGN"), 1);
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"),
                                         QStringLiteral("Brenvik M mandata"), 19,
                                         [](Installation &) { qv::test::useSampleFolders(); }));
    preparePrinting();
    ASSERT_NE(unit().ECODESIGN, 0);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_TRUE(priceWithF3()) << sheetText.toStdString();
    const QString pdf = printToPdf();
    EXPECT_TRUE(pdf.contains(print(60910))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(print(911102))) << pdf.toStdString(); // a supply-only unit
    EXPECT_FALSE(pdf.contains(print(60923))) << pdf.toStdString();
    // SFPint and its 2016 limit, as the unit computes them.
    unit().CalcSFPintLimit2016();
    const double sfp = unit().CalcSFPint();
    ASSERT_GT(sfp, 0);
    // Each SFPint row under its own label, in W/(m³/s).
    const auto row = [&pdf](const QString &label) {
        const QRegularExpression r(QStringLiteral("\\n") + QRegularExpression::escape(label) + QStringLiteral(" +([^\\n]*)"));
        return r.match(pdf).captured(1).simplified();
    };
    EXPECT_EQ(row(print(911088)), QString::asprintf("%.0f / %.0f", sfp, unit().m_sfpIntLimit2016)) << pdf.toStdString();
    unit().CalcSFPintLimit2018();
    EXPECT_EQ(row(print(911089)), QString::asprintf("%.0f / %.0f", unit().CalcSFPint(), unit().m_sfpIntLimit2018))
        << pdf.toStdString();
    EXPECT_TRUE(print(911088).endsWith(QStringLiteral("[W/(m³/s)]")));
    // The same block in English.
    const QString english = printToPdf(true);
    EXPECT_TRUE(english.contains(QStringLiteral("Ecodesign (Regulation (EU) 1253/2014)"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("SFPint / 2016 limit"))) << english.toStdString();

    frame->document()->SetModifiedFlag(false);
}

// The conditions block at the foot of the price page: padding rows bring it
// there (43 on an empty page, fewer the more rows the page holds), then the
// conditions of the installation's "RiepPrezziFoot1.ogl"; without the
// commercial footer template nothing is appended.
TEST_F(OrderedItemsAppTest, ThePriceFooterStandsAtTheFootOfItsPage)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto appended = [this](int rowsBefore, bool withFooter) {
        CPrnGridView view;
        view.SetOffer(&unit());
        view.OnInitialUpdate();
        if (!withFooter)
            view.m_commercialFooterTemplate.clear();
        view.RowsOnPage() = rowsBefore;
        const int before = view.Grid().rowCount();
        view.AppendPriceFooter();
        QString last;
        for (int c = 1; c <= view.Grid().colCount(); ++c)
            last += view.Grid().cell(view.Grid().rowCount(), c).text;
        return std::pair{view.Grid().rowCount() - before, last};
    };
    qv::PrintGrid conditions;
    ASSERT_TRUE(conditions.load(qv::test::sampleDataRoot() + QStringLiteral("/rpt/RiepPrezziFoot1.ogl")));
    const int block = conditions.rowCount();
    EXPECT_EQ(appended(0, true), std::pair(43 + block, print(60932)));
    EXPECT_EQ(appended(10, true).first, 33 + block);
    EXPECT_EQ(appended(55, true).first, 39 + block);
    EXPECT_EQ(appended(10, false).first, 0);
}

// The frame of a priced Pradel's drawing on page 1 keeps its left border
// where the drawing stands: the picture's white ground no longer covers it.
TEST_F(OrderedItemsAppTest, TheDrawingsFrameKeepsItsBorders)
{
    ASSERT_NO_FATAL_FAILURE(newFourPipePradel());
    // The supply and the intake silencers and a plenum: a unit as long as
    // the frame is wide.
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        d->box(1139)->click();
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SXS silenziatore di aspirazione")) || b->text() == QStringLiteral("Plenum"))
                b->click();
    }));
    ASSERT_GE(unit().GetNumSezioni(), 8);
    // Calculated and priced: the drawing carries its dimension lines.
    calculateOnPages();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    m_boxes.clear();
    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty());
    const QImage page = qv::test::pdfPage(unit().m_fileOutput, 1, 150);
    ASSERT_FALSE(page.isNull());
    const int half = page.height() * 6 / 10;
    const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // The frame's left edge: the first column dark over a tenth of the page's
    // upper part.
    int edge = -1;
    for (int x = 0; x < page.width() / 4 && edge < 0; ++x) {
        int count = 0;
        for (int y = 0; y < half; ++y)
            count += dark(x, y) ? 1 : 0;
        if (count > half / 10)
            edge = x;
    }
    ASSERT_GE(edge, 0);
    // Along it every break is the gap before a block, which the block's top
    // rule ends; a break that ends in the border going on again is a cover.
    const auto rule = [&](int y) {
        int count = 0;
        for (int x = edge; x < edge + 300; ++x)
            count += dark(x, y) ? 1 : 0;
        return count > 270;
    };
    int first = -1, last = -1;
    for (int y = 0; y < half; ++y)
        if (dark(edge, y) || dark(edge + 1, y))
            last = y, first = first < 0 ? y : first;
    ASSERT_GT(last - first, half / 3);
    int breaks = 0;
    for (int y = first; y <= last; ++y) {
        if (dark(edge, y) || dark(edge + 1, y))
            continue;
        const int start = y;
        while (y <= last && !dark(edge, y) && !dark(edge + 1, y))
            ++y;
        if (!rule(y)) {
            ++breaks;
            ADD_FAILURE() << "the frame's left border at x " << edge << " breaks from " << start << " to " << y;
        }
    }
    EXPECT_EQ(breaks, 0);
}

} // namespace
