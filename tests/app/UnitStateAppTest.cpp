// A unit starts clean: nothing of the unit open before survives "Nuovo",
// "Apri...", "Nuova macchina" or a size choice. The sample offer 2026-3 opens
// with the same information bar after a fresh start, after a Brenvik Duo
// unit and after a new Pradel unit; a Duo unit opens again as it was made;
// "Nuovo" empties the properties pane and "Nuova macchina" the bar's weight.

#include "OfferRoundTripFixture.h"

#include "app/Workspace.h"
#include "offer/UnitFigures.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/Settings.h"
#include "documents/ui/DlgStampaTutti.h"

#include <QComboBox>

namespace {

class UnitStateAppTest : public qv::test::OfferRoundTripTest {
protected:
    // "Start...", a series by its button, the first size of the wizard.
    void newUnitOfSeries(int button, int serie)
    {
        m_boxes.script(IDNO); // the unit open before is not saved
        newUnitFromStart(button, qv::test::WizardAnswer().series(serie).flow(QStringLiteral("3000")));
    }
    // "Apri..." of offer 2026-3, the open unit not saved.
    QStringList openSampleOffer()
    {
        m_boxes.script(IDNO);
        frame->chooseOffer = [](int *row) {
            *row = -1;
            return 4;
        };
        command(32775);
        EXPECT_EQ(unit().IDOffer, 4) << boxes().toStdString();
        QStringList state = bar();
        state << QString::number(unit().AltezzaMacchina) << QString::number(unit().m_profilo0)
              << QString::number(unit().m_spessorePannello) << QString::number(unit().GetAltezzaAt(99));
        return state;
    }
    QStringList propertyTexts()
    {
        QStringList texts;
        CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
        for (int g = 0; g < list->topLevelItemCount(); ++g)
            for (int r = 0; r < list->topLevelItem(g)->childCount(); ++r)
                texts << list->topLevelItem(g)->child(r)->text(1);
        return texts;
    }
};

TEST_F(UnitStateAppTest, TheSampleOfferOpensTheSameWhateverUnitWasOpenBefore)
{
    startProgram();
    const QStringList fresh = openSampleOffer();
    ASSERT_FALSE(fresh.isEmpty());

    newUnitOfSeries(1636, 8);   // Brenvik Duo
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    EXPECT_EQ(openSampleOffer(), fresh);

    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    EXPECT_EQ(openSampleOffer(), fresh);
}

TEST_F(UnitStateAppTest, ADuoUnitOpensAgainAsItWasMade)
{
    startProgram();
    newUnitOfSeries(1636, 8);
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    const QStringList made = bar();
    const int height = unit().AltezzaMacchina;
    frame->document()->SetModifiedFlag(true);
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    reopen(unit().IDOffer);
    EXPECT_EQ(bar(), made);
    EXPECT_EQ(unit().AltezzaMacchina, height);
}

TEST_F(UnitStateAppTest, NewOfferAndNewUnitKeepNothingOfTheUnitBefore)
{
    startProgram();
    openSampleOffer();
    ASSERT_TRUE(propertyTexts().contains(QStringLiteral("Clima 1000 Impianti"))) << propertyTexts().join(QLatin1Char('|')).toStdString();

    // "Nuovo": the customer of the offer before is gone from the pane.
    withoutSizeWizard([this] {
        m_boxes.script(IDNO);
        command(32777);
    });
    EXPECT_FALSE(propertyTexts().contains(QStringLiteral("Clima 1000 Impianti"))) << propertyTexts().join(QLatin1Char('|')).toStdString();

    // "Nuova macchina" in the offer: an empty unit has no weight to show.
    openSampleOffer();
    withoutSizeWizard([this] {
        m_boxes.script(IDNO);
        command(32833);
    });
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_LT(qv::UnitWeightFigure(unit()), 0.0);
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("-"));
}

// After a priced Pradel unit, "Start..." with another series opens the size
// wizard as at start-up, and "Nuova macchina" on the saved offer gives a
// second unit (of the series started last), chosen in the wizard, that
// prints with the first.
TEST_F(UnitStateAppTest, ACatalogueUnitLeavesTheWizardToTheNextUnit)
{
    startProgram();
    calculatedPradelUnit();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // Without Ecodesign too, the pane shows the supply fan's power once priced.
    const QString power = InterfaceLanguage().GetText(102302) + QStringLiteral(" - ") + InterfaceLanguage().GetText(44000);
    const auto *supplyFan = dynamic_cast<const qv::FanEnergyValues *>(section<CVentMandata>());
    ASSERT_NE(supplyFan, nullptr);
    CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
    QString shownPower;
    for (int r = 0; r < list->topLevelItem(0)->childCount(); ++r)
        if (list->topLevelItem(0)->child(r)->text(0) == power)
            shownPower = list->topLevelItem(0)->child(r)->text(1);
    EXPECT_EQ(shownPower, QString::asprintf("%.2f kW", supplyFan->InputPower()));
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();

    int wizards = 0;
    int shownSerie = -1;
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1038)->click(); }); // Korvin
    qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
        ++wizards;
        shownSerie = w->page1()->controlAs<CDAOCombo>(1042)->currentData().toInt();
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    m_boxes.script(IDNO);
    command(33870);
    EXPECT_EQ(wizards, 1) << boxes().toStdString();
    EXPECT_EQ(shownSerie, 10);
    EXPECT_FALSE(frame->unitState().catalogueUnit);

    // The saved offer again; "Nuova macchina" asks for the second unit's size.
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_TRUE(frame->unitState().catalogueUnit);
    wizards = 0;
    bool chosen = false;
    qv::test::answerSizeWizard(qv::test::WizardAnswer()
                                   .series(10) // Korvin, the series "Start..." chose last
                                   .flow(QStringLiteral("2500"))
                                   .beforeValues([&wizards](CSelAHUDlgPage1 *) { ++wizards; })
                                   .accepted(&chosen));
    command(32833);
    EXPECT_EQ(wizards, 1) << boxes().toStdString();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(unit().SERIEMAC, 10) << boxes().toStdString();
    EXPECT_EQ(unit().IDOffer, offer);
    ASSERT_GT(unit().GetNumSezioni(), 0);
    // The Korvin's coil and fans calculated on their pages, as a priced unit
    // needs them (a fan chosen before its coil has no branch drop to meet).
    for (const bool fans : {false, true})
        for (CBaseSect *s : unit().Sezioni()) {
            if (!fans && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                showSection(s);
                auto *coilPage = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(coilPage, nullptr);
                coilPage->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            } else if (fans && s->m_nTipo == 21) {
                showSection(s);
                auto *fanPage = pageOf<CVentilView>(s);
                ASSERT_NE(fanPage, nullptr);
                fanPage->ComputeButton()->click();
                ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
                ASSERT_TRUE(s->IsCalcolata()) << fanPage->MessageText().toStdString();
            }
        }
    // Every section calculated: "Salva" waits for the price (F3).
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    frame->document()->SetModifiedFlag(true);
    save();
    EXPECT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_EQ(unit().m_righeOfferta.size(), 2) << boxes().toStdString();

    // "Stampa tutte le macchine": both units in one document.
    QStringList listed;
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runPrintAllDialog = [&listed](CDlgStampaTutti &d) {
        auto *from = d.controlAs<QComboBox>(1025);
        for (int i = 0; i < from->count(); ++i)
            listed.append(from->itemText(i));
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        from->setCurrentIndex(0);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
        d.accept();
        return d.result();
    };
    command(32831);
    EXPECT_EQ(listed.size(), 2);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    const QString number = QStringLiteral("%1-%2").arg(unit().PROGR, 4, 10, QLatin1Char('0')).arg(unit().ANNO % 100, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(text.contains(QStringLiteral("Off. N° %1/1").arg(number))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Off. N° %1/2").arg(number))) << text.left(2000).toStdString();
}

// The properties pane of a priced Pradel unit: its fan power, its sound level
// and, for an Ecodesign unit, the Ecodesign figures the price computed.
TEST_F(UnitStateAppTest, PricedUnitShowsItsFanPowerSoundAndEcodesignInThePane)
{
    startProgram();
    // An installation and a user that work to Ecodesign.
    ASSERT_TRUE(ReadConfigFile("[GENERALE]\nECODESIGN=1\n"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("ECODESIGN"), 1);
    calculatedPradelUnit();
    ASSERT_EQ(unit().ECODESIGN, 1);
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // The pane as F3 left it.
    CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
    QHash<QString, QString> rows;
    QStringList groups;
    for (int g = 0; g < list->topLevelItemCount(); ++g) {
        groups << list->topLevelItem(g)->text(0);
        for (int r = 0; r < list->topLevelItem(g)->childCount(); ++r)
            rows.insert(list->topLevelItem(g)->child(r)->text(0), list->topLevelItem(g)->child(r)->text(1));
    }
    const auto t = [](int id) { return InterfaceLanguage().GetText(id); };
    const QString power = t(102302) + QStringLiteral(" - ") + t(44000);
    const auto *fan = dynamic_cast<const qv::FanEnergyValues *>(section<CVentMandata>());
    ASSERT_NE(fan, nullptr);
    ASSERT_GT(fan->InputPower(), 0);
    EXPECT_EQ(rows.value(power), QString::asprintf("%.2f kW", fan->InputPower()));
    EXPECT_FALSE(rows.contains(t(102302) + QStringLiteral(" - ") + t(44010))); // no return branch
    // The Pradel line's catalogue price computes no unit noise: the row gives
    // the fan's, as its page lists it.
    EXPECT_EQ(unit().m_noiseRows[0][8], 0.0);
    const double fanSound = std::max(fan->SoundValue(0), fan->SoundValue(1));
    ASSERT_GT(fanSound, 0.0);
    EXPECT_EQ(rows.value(t(256981)), QString::asprintf("%.0f dB(A)", fanSound));
    // The Ecodesign group: its state, the unit kind, the limits and the SFPint.
    EXPECT_TRUE(groups.contains(t(911115))) << groups.join(QLatin1Char('|')).toStdString();
    const int state = unit().ResetEcodesignFlag();
    EXPECT_EQ(rows.value(t(911079)), t(state < 1 ? 911129 : state == 2 ? 911127 : 911128));
    EXPECT_TRUE(rows.value(t(911082)).startsWith(t(911101) + QLatin1Char(';')));
    EXPECT_EQ(rows.value(t(911117)), QString::asprintf("%.2f W/(m³/s)", unit().m_sfpIntLimit2016));
    const double sfp = unit().CalcSFPint();
    EXPECT_EQ(rows.value(t(911119)), sfp > 0 ? QString::asprintf("%.2f W/(m³/s)", sfp) : QStringLiteral("- W/(m³/s)"));
}

} // namespace
