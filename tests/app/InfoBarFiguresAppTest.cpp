// The information bar's sizes and weight in the running program, on a copy
// of the sample installation: a unit shows them only once they are
// computed, and then as the printout prints them and the price detail
// counts them; pricing the same unit again changes nothing.

#include "OfferRoundTripFixture.h"

#include "app/FramePriceDetail.h"
#include "core/Language.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QRegularExpression>

namespace {

class InfoBarFiguresAppTest : public qv::test::OfferRoundTripTest {
protected:
    QString barText(int id) const { return frame->infoBar()->text(id); }
    // "(LxWxH) : 2010x1150x960 + 100 mm" split into its length, width and
    // height texts; a technical compartment follows the width ("1150+650").
    QStringList barSizes() const
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^\\(LxWxH\\) : (\\d+)x(\\d+(?:\\+\\d+)?)x(\\d+(?: \\+ \\d+)?) mm$"))
                  .match(barText(1160));
        return m.hasMatch() ? QStringList{m.captured(1), m.captured(2), m.captured(3)} : QStringList();
    }
    // The bar's weight in kg, -1 when it shows none.
    double barWeight() const
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+\\.\\d) kg$")).match(barText(1162));
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }
    // The value the printout's general data print after a label.
    static QString printed(const QString &pages, const QString &label)
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(" +(\\d+(?: ?\\+ ?\\d+)?)")).match(pages);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    // "Dettaglio prezzi" to PDF; the unit weight of its casing lines, -1 without it.
    double detailWeight()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) {
            if (auto *pdf = d->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
                pdf->trigger();
            d->reject();
        });
        command(32825);
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        const QString rows = qv::test::pdfText(written, qv::test::PdfLayout::Raw);
        const QRegularExpressionMatch m
            = QRegularExpression(QRegularExpression::escape(InterfaceLanguage().GetText(27340))
                                 + QStringLiteral("\\s+(\\d+\\.\\d\\d) Kg"))
                  .match(rows);
        EXPECT_TRUE(m.hasMatch()) << rows.toStdString();
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }
    // F3 twice: the bar after each; both weigh the same.
    void priceTwice()
    {
        price();
        const QStringList first = bar();
        const double weight = barWeight();
        ASSERT_GT(weight, 0) << barText(1162).toStdString() << " " << boxes().toStdString();
        EXPECT_DOUBLE_EQ(weight, RoundToDecimals(unit().m_weight, 1));
        price();
        EXPECT_EQ(bar(), first);
    }
    // The bar's sizes and weight are those the printout prints.
    void expectPrintedAsShown()
    {
        const QStringList sizes = barSizes();
        ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
        const double weight = barWeight();
        const QString pages = print();
        EXPECT_EQ(printed(pages, QStringLiteral("Lunghezza [mm]")), sizes.at(0));
        EXPECT_EQ(printed(pages, QStringLiteral("Larghezza [mm]")), sizes.at(1));
        EXPECT_EQ(printed(pages, QStringLiteral("Altezza [mm]")), sizes.at(2));
        EXPECT_EQ(printed(pages, QStringLiteral("Peso [kg]")), QString::number(weight, 'f', 0));
    }
};

// The sample's gymnasium unit (offer 2026-3, Brenvik M, two modules 850 mm
// high on a 100 mm base frame): its coil calculated on its page, F3 twice,
// the printout and the price detail.
TEST_F(InfoBarFiguresAppTest, SampleOfferShowsOneWeightAndHeightOnBarPrintoutAndDetail)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().GetNumSezioni(), 5);
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(priceTwice());
    const QStringList sizes = barSizes();
    ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
    // As tall as its transport modules, on its base frame.
    ASSERT_EQ(unit().m_moduli.size(), 2);
    for (const infoPannelliSezione &m : unit().m_moduli)
        EXPECT_EQ(m.altezza, 850);
    EXPECT_EQ(sizes.at(2), QStringLiteral("850 + 100"));
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
    EXPECT_DOUBLE_EQ(RoundToDecimals(detailWeight(), 1), barWeight());
}

// The same unit priced, then 126 °C typed as the coil's inlet air and
// "Calcola" pressed: the page refuses it. Typing took the coil's result and
// the price away: the bar keeps the unit's size and shows no weight until F3
// (no sections-only weight, no other size).
TEST_F(InfoBarFiguresAppTest, ARefusedCoilInputLeavesNoWrongFigureOnTheBar)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(priceTwice());
    const QString size = barText(1160);
    const QString weight = barText(1162);
    const QString inlet = page->Edit(1009)->text();
    m_boxes.clear();
    type(page->Edit(1009), QStringLiteral("126"));
    page->CalcButton()->click();
    EXPECT_TRUE(m_boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("-40"))) << boxes().toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(barText(1160), size);
    EXPECT_EQ(barText(1162), QStringLiteral("-"));
    // The inlet typed back and "Calcola": F3 gives the weight it gave before.
    m_boxes.clear();
    type(page->Edit(1009), inlet);
    page->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    price();
    EXPECT_EQ(barText(1162), weight);
}

// A calculated Pradel unit (catalogue line): F3 twice, the printout.
TEST_F(InfoBarFiguresAppTest, PradelUnitShowsOneWeightOnBarAndPrintout)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(calculatedPradelUnit());
    ASSERT_NO_FATAL_FAILURE(priceTwice());
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
}

// A unit whose sections are not all calculated has no size or weight yet:
// a Brenvik M size without sections, then with a fan still to choose.
TEST_F(InfoBarFiguresAppTest, UncalculatedUnitShowsNoSizeOrWeight)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newBrenvikMUnit();
    ASSERT_EQ(unit().IDMacchina, 4);
    EXPECT_EQ(barText(1160), QStringLiteral("-"));
    EXPECT_EQ(barText(1162), QStringLiteral("-"));
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(21) | (0xFFFFu << 16), 65000);
    ASSERT_GE(unit().GetNumSezioni(), 1);
    ASSERT_FALSE(CMainFrame::SectionsCalculated(unit()));
    EXPECT_EQ(barText(1160), QStringLiteral("-"));
    EXPECT_EQ(barText(1162), QStringLiteral("-"));
    // While they show "-", the fields keep the room of a unit's figures: the
    // bar does not jump, and a long size or weight is not cut when it comes.
    const auto fits = [this](int id, const char *text) {
        QLabel *label = frame->infoBar()->label(id);
        return label->minimumWidth() >= label->fontMetrics().horizontalAdvance(QLatin1String(text));
    };
    EXPECT_TRUE(fits(1160, "(LxWxH) : 12010x2150x1850 + 100 mm"));
    EXPECT_TRUE(fits(1162, "12345.6 kg"));
    EXPECT_TRUE(fits(1082, "60000 / 60000 m3/h"));
    EXPECT_TRUE(fits(1081, "BRM-060"));
}

} // namespace

namespace {

// A Pradel option that adds a section: its check box in "Accessori".
struct PradelOption {
    const char *name;
    int control;
};

void PrintTo(const PradelOption &o, std::ostream *os) { *os << o.name; }

class PradelOptionFiguresTest : public InfoBarFiguresAppTest, public ::testing::WithParamInterface<PradelOption> {};

// A new Pradel unit, then the option chosen in "Accessori": the unit is
// longer and heavier on the bar by the option's catalogue item, before F3 as
// after; the printout prints the same figures, and so does the unit saved and
// opened again.
TEST_P(PradelOptionFiguresTest, AnOptionLengthensAndWeighsTheUnitOnBarAndPrintoutAndAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    const QStringList plain = barSizes();
    ASSERT_EQ(plain.size(), 3) << barText(1160).toStdString();
    const double plainWeight = barWeight();
    ASSERT_GT(plainWeight, 0) << barText(1162).toStdString();
    const int sections = unit().GetNumSezioni();
    pradelOption(GetParam().control);
    ASSERT_GT(unit().GetNumSezioni(), sections);
    const QStringList sizes = barSizes();
    ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
    EXPECT_GT(sizes.at(0).toInt(), plain.at(0).toInt());
    EXPECT_EQ(sizes.mid(1), plain.mid(1));
    EXPECT_GT(barWeight(), plainWeight);
    // F3 (which names the sections still to calculate) changes no figure.
    const QStringList shown = bar();
    price();
    EXPECT_EQ(bar(), shown);
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QStringList saved = bar();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_EQ(bar(), saved);
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
}

INSTANTIATE_TEST_SUITE_P(Options, PradelOptionFiguresTest,
                         ::testing::Values(PradelOption{"heater", 1720}, PradelOption{"silencer", 1139},
                                           PradelOption{"intakeSilencer", 1140}, PradelOption{"steamHumidifier", 1121},
                                           PradelOption{"packHumidifier", 1108}, PradelOption{"plenum", 1125},
                                           PradelOption{"sps", 1100}),
                         [](const auto &info) { return std::string(info.param.name); });

// A new Korvin KOR-030: the bar shows the size F3 prices it with, before F3
// as after, and the printout prints it.
TEST_F(InfoBarFiguresAppTest, KorvinShowsTheSizeItsPriceGivesBeforeAndAfterF3)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("3000")));
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-030")) << boxes().toStdString();
    const QString before = barText(1160);
    price();
    EXPECT_EQ(barText(1160), before);
    const QStringList sizes = barSizes();
    ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
    // The casing height of the supply branch (and its base frame).
    const int casing = unit().GetAltezzaAt(99) + 2 * unit().m_spessorePannello;
    EXPECT_TRUE(sizes.at(2).startsWith(QString::number(casing))) << sizes.at(2).toStdString();
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
}

// A Korvin with a technical compartment along its length: the bar's width is
// the casing's with the compartment's outer width after it, as the printout
// prints the unit's width.
TEST_F(InfoBarFiguresAppTest, TheCompartmentsWidthIsInTheBarAsInThePrintout)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("3000")).beforeValues([](CSelAHUDlgPage1 *p) {
        qv::test::chooseData(p->controlAs<QComboBox>(1024), 1); // "Vano tecnico"
    }));
    ASSERT_EQ(unit().VanoTecnico, 1) << boxes().toStdString();
    price();
    const QStringList sizes = barSizes();
    ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
    const double compartment = unit().GetVanoValue(unit().VanoTecnico, 1) + 2.0 * unit().GetProfileOffset();
    ASSERT_GT(compartment, 0);
    EXPECT_EQ(sizes.at(1), QStringLiteral("%1+%2").arg(unit().GetTotalOuterBase()).arg(compartment, 0, 'f', 0));
    EXPECT_NO_FATAL_FAILURE(expectPrintedAsShown());
}

// "Brenvik M filtrazione" (template 24), its fan calculated on its page: the
// bar's length is the unit's whole length (its sections and end profiles),
// never the end profiles alone.
TEST_F(InfoBarFiguresAppTest, TemplateTwentyFourShowsNoPartialLengthOnceItsFanIsCalculated)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    openTemplate(QStringLiteral("Brenvik M filtrazione"));
    ASSERT_EQ(unit().m_idTemplate, 24) << boxes().toStdString();
    auto *fan = section<CVentMandata>();
    ASSERT_NE(fan, nullptr);
    showSection(fan);
    auto *fanPage = pageOf<CVentilView>(fan);
    ASSERT_NE(fanPage, nullptr);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
    QCoreApplication::processEvents();
    // Every filter finds its wall, so every section has its length: the bar
    // shows the whole unit, more than its sections together (the end
    // profiles come on top), never the fan's alone.
    int sections = 0;
    for (CBaseSect *s : unit().Sezioni()) {
        ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo;
        ASSERT_GE(s->GetLunghezza(), 0) << s->m_nTipo;
        sections += s->GetLunghezza();
    }
    const QStringList sizes = barSizes();
    ASSERT_EQ(sizes.size(), 3) << barText(1160).toStdString();
    EXPECT_GT(sizes.at(0).toInt(), sections);
    EXPECT_EQ(sizes.at(0).toInt(), qv::CalcLunghezzaMacchina(unit()));
}

} // namespace
