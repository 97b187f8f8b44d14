// The run-around pair in the running program: the Brenvik M template with a
// coil pair opened by "Apri template" (12,000 m³/h each way, size key 7), each
// coil's page opened by a double click on the unit drawing, and the pair
// calculated by TPS-IMP from the exhaust coil's page as a user does; then the
// offer saved and reopened.

#include "ProgramFixture.h"

#include "app/TabView.h"
#include "app/UnitView.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/ui/BatteriaRecuperoView.h"
#include "sections/coils/ui/CoilAdvancedOptionView.h"
#include "platform/ProgramMessages.h"
#include "core/Options.h"
#include "platform/Settings.h"
#include "core/DBCmdBase.h"

#include <QCheckBox>

#include "CoilEngine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>
#include <tuple>

namespace qv::test {
namespace {

// The candidate tab of a coil's tab view, reached as a user does: a click on
// its tab.
CCoilAdvancedOptionView *clickOptionsTab(CBaseSect *section)
{
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(section->m_pPagina));
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (auto *options = qobject_cast<CCoilAdvancedOptionView *>(tabs->GetTabView(i))) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            QCoreApplication::processEvents();
            return tabs->currentIndex() == i ? options : nullptr;
        }
    return nullptr;
}

QStringList gridTexts(const QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->columnCount(); ++c)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

class RunAroundPageTest : public RunningProgramTest {
protected:
    // The program on a copy of the sample with its section pictures.
    void startProgram()
    {
        start([](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
        });
    }
    void openTemplate()
    {
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&seen](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<QComboBox *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("12000")}, std::pair{1011, QStringLiteral("2.5")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("7"))
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item :
                 d->tree()->findItems(QStringLiteral("Brenvik M recupero a batterie"), Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_TRUE(seen);
        findCoils();
    }
    void findCoils()
    {
        supply = exhaust = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<CBatteriaRecuperoSect *>(s))
                (c->TipoRecupero == 0 ? supply : exhaust) = c;
        ASSERT_NE(supply, nullptr);
        ASSERT_NE(exhaust, nullptr);
    }
    CBatteriaRecuperoView *openPage(CBaseSect *section)
    {
        frame->resize(1400, 900);
        frame->show();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!view)
            return nullptr;
        QCoreApplication::processEvents();
        view->viewport()->grab();
        // Where the paint showed the picture: the view draws a drawing taller
        // than itself (two levels) smaller.
        const QPointF at = view->FitOffset() + QPointF(section->m_rcPicture.normalized().center()) * view->FitScale();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCoreApplication::processEvents();
        CBatteriaRecuperoView *found = nullptr;
        for (auto *p : frame->findChildren<CBatteriaRecuperoView *>())
            if (p->isVisible() && p->m_pSezione == section)
                found = p;
        return found;
    }
    void type(CBatteriaRecuperoView *page, int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    void choose(CBatteriaRecuperoView *page, int id, int data)
    {
        QComboBox *c = page->Combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void chooseText(CBatteriaRecuperoView *page, int id, const QString &text)
    {
        QComboBox *c = page->Combo(id);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << id << " " << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void save()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        m_app->document()->SetModifiedFlag(true);
        command(32776);
    }
    void reopen(int progr, int year)
    {
        m_app->document()->SetModifiedFlag(false);
        whenModal<CSelOfferDlg>([progr, year](CSelOfferDlg *d) {
            ASSERT_TRUE(d->offerGrid()->FindOffer(progr, year));
            d->okButton()->click();
        });
        command(32775);
    }
    int rows(int section)
    {
        QSqlQuery q(offers());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIERECUPERO WHERE IDSEZOFFERTA = ?"));
        q.addBindValue(section);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    CBatteriaRecuperoSect *supply = nullptr, *exhaust = nullptr;
};

double airHeat(double flowM3h, double tIn, double rhIn, double tOut, double rhOut)
{
    using namespace qvcoil;
    const double p = 101325.0;
    const double wIn = HumidityRatio(tIn, rhIn, p), wOut = HumidityRatio(tOut, rhOut, p);
    const double rho = p / (287.055 * (tIn + 273.15)) * (1 + wIn) / (1 + 1.6078 * wIn);
    return flowM3h / 3600.0 * rho / (1 + wIn) * std::fabs(Enthalpy(tOut, wOut) - Enthalpy(tIn, wIn));
}

} // namespace

TEST_F(RunAroundPageTest, ExhaustPageCalculatesThePairAndBothSectionsHoldIt)
{
    startProgram();
    openTemplate();
    EXPECT_EQ(supply->COSTRUTTORE, 6);
    EXPECT_EQ(exhaust->COSTRUTTORE, 6);
    CBatteriaRecuperoView *page = openPage(exhaust);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->CalcButton()->isEnabled());
    // TPS-IMP's geometries and the template's coil.
    EXPECT_EQ(page->Combo(10140)->currentText(), QStringLiteral("3329S"));
    EXPECT_EQ(page->Combo(10180)->currentText(), QStringLiteral("3329S"));
    // Outdoor -5 °C / 80 % on the supply coil, extract 20 °C / 50 %, 20 % ethylene glycol.
    type(page, 10100, QStringLiteral("20"));
    type(page, 10120, QStringLiteral("50"));
    type(page, 10110, QStringLiteral("-5"));
    type(page, 10210, QStringLiteral("80"));
    choose(page, 10480, 0);
    type(page, 10170, QStringLiteral("20"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(supply->IsCalcolata());
    ASSERT_TRUE(exhaust->IsCalcolata());
    EXPECT_DOUBLE_EQ(supply->Tgin, -5.0);
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 20.0);
    EXPECT_DOUBLE_EQ(supply->Potenza, exhaust->Potenza);
    EXPECT_DOUBLE_EQ(supply->Tgout, exhaust->TgoutRec);
    EXPECT_DOUBLE_EQ(exhaust->Tgout, supply->TgoutRec);
    EXPECT_EQ(supply->DescrizioneBatteria, exhaust->CodiceRec);
    // Air on both sides and the glycol carry the same heat within 1 %.
    const double q = supply->Potenza / 860.0 * 1000.0;
    const auto glycol = qvcoil::LiquidProps(qvcoil::LiquidEthyleneGlycol, 20.0, 7.5);
    EXPECT_NEAR(airHeat(12000, -5, 80, supply->Tgout, supply->Umgout), q, 0.01 * q);
    EXPECT_NEAR(airHeat(12000, 20, 50, exhaust->Tgout, exhaust->Umgout), q, 0.01 * q);
    EXPECT_NEAR(supply->PortataLiq / 3.6e6 * glycol.rho * glycol.cp * (supply->Tlin - supply->Tlout), q, 0.01 * q);
    // The page shows both coils, the loop and the efficiencies; the pair's
    // is the ratio of the shown temperatures.
    const QString shown = page->Label(10681)->text();
    const double ownOut = page->Label(10520)->text().toDouble(), otherOut = page->Label(10610)->text().toDouble();
    EXPECT_NEAR(otherOut, supply->Tgout, 0.05);
    EXPECT_NEAR(ownOut, exhaust->Tgout, 0.05);
    const double ratio = (otherOut + 5.0) / 25.0 * 100.0;
    EXPECT_EQ(shown.section(QLatin1Char('/'), 1).toDouble(), std::round(ratio)) << shown.toStdString();
    EXPECT_TRUE(page->Label(10460)->text().startsWith(QStringLiteral("C: ")));
    EXPECT_TRUE(page->Label(10461)->text().startsWith(QStringLiteral("H: ")));
    EXPECT_FALSE(page->Label(11080)->text().isEmpty());

    // The supply coil's page shows the same pair.
    CBatteriaRecuperoView *other = openPage(supply);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Label(10681)->text(), shown);

    // "Salva" writes both rows; reopened, the unit holds both coils again.
    save();
    ASSERT_GT(unit().IDOffer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(supply->m_nIdSezOfferta), 1);
    EXPECT_EQ(rows(exhaust->m_nIdSezOfferta), 1);
    const int progr = unit().PROGR, year = unit().ANNO;
    const int ranghi = supply->Ranghi, ranghiRec = supply->RanghiRec;
    reopen(progr, year);
    ASSERT_EQ(unit().PROGR, progr);
    findCoils();
    EXPECT_EQ(supply->Ranghi, ranghi);
    EXPECT_EQ(supply->RanghiRec, ranghiRec);
    EXPECT_DOUBLE_EQ(supply->PercGlicole, 20.0);
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 20.0);
}

// DBM has no calculation of the pair; a section that recovers nothing
// cannot be calculated; the Ecodesign warning follows the 63 % minimum.
TEST_F(RunAroundPageTest, DbmRefusalRoleTwoAndEcodesignWarning)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    choose(page, 12380, 1);
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(47400)));
    EXPECT_FALSE(supply->IsCalcolata());
    choose(page, 12380, 6);
    ASSERT_TRUE(supply->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // A TPS-IMP pair made for one connection side is not calculated for
    // the other once the unit's side changes.
    const int side = unit().LATOATTACCHI;
    unit().LATOATTACCHI = side == 1 ? 0 : 1;
    m_app->document()->UpdateAllViews(nullptr, 32);
    EXPECT_FALSE(supply->IsCalcolata());
    EXPECT_FALSE(exhaust->IsCalcolata());
    unit().LATOATTACCHI = side;
    choose(page, 12380, 6);
    ASSERT_TRUE(supply->IsCalcolata());

    unit().ECODESIGN = 1;
    for (auto [efficiency, shown] : {std::pair{0.629, true}, std::pair{0.630, false}}) {
        supply->EfficienzaCoppia = efficiency;
        page->ShowEcodesignWarning();
        EXPECT_EQ(page->Label(1154)->isVisible(), shown) << efficiency;
    }

    choose(page, 11910, 2);
    EXPECT_FALSE(page->CalcButton()->isEnabled());
    EXPECT_FALSE(supply->IsCalcolata());
}

// HCCOILS: the supply coil's page takes the maker and its lists; the exhaust
// coil's page calculates the pair through the supply page; both sections
// hold it, air and glycol balance, the efficiency is that of the shown
// temperatures, the other coil's circuits are shown; saved and reopened, the
// pair is calculated again from the stored inputs and equals the saved one.
TEST_F(RunAroundPageTest, HcCoilsPairSavedAndReopenedEqual)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    choose(page, 12380, 9);
    // HCCOILS' own lists.
    EXPECT_EQ(page->Combo(10140)->count(), 2);
    EXPECT_EQ(page->Combo(10140)->itemText(0), QStringLiteral("1/2inch"));
    choose(page, 10140, 3);
    EXPECT_EQ(page->Combo(10150)->itemText(0), QStringLiteral("4 by inch"));
    QComboBox *pitch = page->Combo(10150);
    const int eight = pitch->findText(QStringLiteral("8 by inch"));
    ASSERT_GE(eight, 0);
    pitch->setCurrentIndex(eight);
    emit pitch->activated(eight);
    EXPECT_EQ(page->Combo(10160)->count(), 1);
    EXPECT_EQ(page->Combo(10270)->count(), 4);
    EXPECT_EQ(page->Combo(10191)->count(), 3);
    EXPECT_TRUE(page->Combo(10242)->isVisibleTo(page));
    EXPECT_EQ(page->Combo(10242)->count(), 9);
    EXPECT_GE(page->Combo(10480)->findData(3), 0);
    EXPECT_DOUBLE_EQ(supply->PassoAlette, 8.0);
    EXPECT_EQ(supply->TipoGlic, 1);

    CBatteriaRecuperoView *other = openPage(exhaust);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(exhaust->COSTRUTTORE, 9);
    EXPECT_FALSE(other->Combo(12380)->isEnabled());   // the supply page's choice
    EXPECT_FALSE(other->Combo(10480)->isEnabled());
    type(other, 10100, QStringLiteral("20"));
    type(other, 10120, QStringLiteral("50"));
    m_boxes.clear();
    QTest::mouseClick(other->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(supply->IsCalcolata()) << supply->AvvisoPagina.toStdString();
    ASSERT_TRUE(exhaust->IsCalcolata());
    EXPECT_DOUBLE_EQ(supply->Tgin, -5.0);
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 20.0);
    EXPECT_EQ(exhaust->RanghiRec, supply->Ranghi);
    EXPECT_DOUBLE_EQ(supply->Potenza, exhaust->Potenza);
    EXPECT_TRUE(supply->DescrizioneBatteria.startsWith(QStringLiteral("HC16-")));
    const double q = supply->Potenza / 860.0 * 1000.0;
    const auto glycol = qvcoil::LiquidProps(qvcoil::LiquidEthyleneGlycol, 20.0, 0.5 * (supply->Tlin + supply->Tlout));
    EXPECT_NEAR(airHeat(12000, -5, 80, supply->Tgout, supply->Umgout), q, 0.01 * q);
    EXPECT_NEAR(airHeat(12000, 20, 50, exhaust->Tgout, exhaust->Umgout), q, 0.01 * q);
    EXPECT_NEAR(supply->PortataLiq / 3.6e6 * glycol.rho * glycol.cp * (supply->Tlin - supply->Tlout), q, 0.01 * q);
    // Both pages show both coils, the loop and the efficiency pair.
    const double supplyOut = other->Label(10610)->text().toDouble(), exhaustOut = other->Label(10520)->text().toDouble();
    EXPECT_NEAR(supplyOut, supply->Tgout, 0.05);
    EXPECT_NEAR(exhaustOut, exhaust->Tgout, 0.05);
    const QString shown = other->Label(10681)->text();
    EXPECT_EQ(shown.section(QLatin1Char('/'), 1).toDouble(), std::round((supply->Tgout + 5.0) / 25.0 * 100.0))
        << shown.toStdString();
    EXPECT_EQ(shown.section(QLatin1Char('/'), 0, 0).toDouble(), std::round((20.0 - exhaust->Tgout) / 25.0 * 100.0));
    EXPECT_EQ(page->Label(10681)->text().section(QLatin1Char('/'), 1), shown.section(QLatin1Char('/'), 1));
    EXPECT_EQ(other->Edit(10580)->text().toInt(), supply->NCircuiti);
    EXPECT_EQ(page->Edit(10580)->text().toInt(), exhaust->NCircuiti);
    EXPECT_TRUE(page->Label(10460)->text().startsWith(QStringLiteral("H: HC16-")));
    EXPECT_FALSE(page->Label(11080)->text().isEmpty());

    const double power = supply->Potenza, price = supply->PrezzoBatteria, priceExhaust = exhaust->PrezzoBatteria;
    const double efficiency = supply->GetEfficienzaTermica();
    const QString codeSupply = supply->DescrizioneBatteria;
    save();
    ASSERT_GT(unit().IDOffer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(supply->m_nIdSezOfferta), 1);
    EXPECT_EQ(rows(exhaust->m_nIdSezOfferta), 1);
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    ASSERT_EQ(unit().PROGR, progr);
    findCoils();
    EXPECT_EQ(supply->COSTRUTTORE, 9);
    EXPECT_TRUE(supply->IsCalcolata());
    EXPECT_TRUE(exhaust->IsCalcolata());
    EXPECT_DOUBLE_EQ(supply->Potenza, power);
    EXPECT_DOUBLE_EQ(supply->PrezzoBatteria, price);
    EXPECT_DOUBLE_EQ(exhaust->PrezzoBatteria, priceExhaust);
    EXPECT_DOUBLE_EQ(supply->GetEfficienzaTermica(), efficiency);
    EXPECT_EQ(supply->DescrizioneBatteria, codeSupply);
    EXPECT_DOUBLE_EQ(supply->PassoAlette, 8.0);
}

// The DBM tube limits: a liquid of 260 °C on P60 passes the checks (and
// meets DBM's refusal of the pair), 260.01 °C is refused with 47490.
TEST_F(RunAroundPageTest, DbmLiquidLimitOfTheGeometry)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    choose(page, 12380, 1);
    choose(page, 10140, 1);
    ASSERT_EQ(page->Combo(10140)->currentText(), QStringLiteral("P60"));
    const QString refusal = InterfaceLanguage().GetText(47490), dbm = InterfaceLanguage().GetText(47400);
    for (auto [liquid, refused] : {std::pair{260.0, false}, std::pair{260.01, true}}) {
        SCOPED_TRACE(liquid);
        // The liquid of the pair's last calculation, as a TPS-IMP pair left it.
        supply->Tlin = liquid;
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        EXPECT_EQ(m_boxes.texts().contains(refusal), refused) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxes.texts().contains(dbm), !refused);
        EXPECT_FALSE(supply->IsCalcolata());
    }
    // The steel tube (material 4) is taken for a liquid above 160 °C.
    EXPECT_EQ(page->Combo(10160)->currentData().toInt() >> 16, 4);
}

// The page's own choices: the circuits of both coils, "Solo
// predisposizione", the thermostat, the droplet separator list and the
// price label; saved and reopened, they are the section's again.
TEST_F(RunAroundPageTest, ChecksListsCircuitsAndPrice)
{
    startProgram();
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    OptionValues.insert(QStringLiteral("SHOWSEPARATOREBREC"), 1);
    OptionValues.insert(QStringLiteral("TERMOSTATOBATTERIA"), 1);
    openTemplate();
    CBatteriaRecuperoView *page = openPage(exhaust);
    ASSERT_NE(page, nullptr);
    // The separator list from the machines database, on the extract coil.
    QComboBox *separators = page->Combo(1161);
    EXPECT_TRUE(separators->isVisibleTo(page));
    EXPECT_TRUE(separators->isEnabled());
    ASSERT_GE(separators->findData(2), 0);
    choose(page, 1161, 2);
    EXPECT_EQ(exhaust->Separatore, 2);
    EXPECT_DOUBLE_EQ(exhaust->IngombroSeparatore, 100.0);
    EXPECT_EQ(exhaust->TestoSeparatore, 98156);
    EXPECT_EQ(exhaust->DescrizioneSeparatore, separators->currentText());
    // The thermostat check follows the option.
    EXPECT_TRUE(page->Check(12273)->isVisibleTo(page));
    page->Check(12273)->click();
    EXPECT_EQ(exhaust->TERMOSTATO, 1);
    page->Check(12270)->click();
    EXPECT_EQ(exhaust->PREDISP, 1);
    // Manual circuits of the own coil; the other coil's belong to its page.
    EXPECT_FALSE(page->Edit(10550)->isEnabled());
    type(page, 10570, QStringLiteral("10"));
    EXPECT_EQ(exhaust->NCMANDATA, 10);
    EXPECT_FALSE(exhaust->IsCalcolata());

    CBatteriaRecuperoView *supplyPage = openPage(supply);
    ASSERT_NE(supplyPage, nullptr);
    EXPECT_FALSE(supplyPage->Combo(1161)->isEnabled());   // the supply coil has no separator
    type(supplyPage, 10572, QStringLiteral("0"));
    type(supplyPage, 10570, QStringLiteral("12"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(supply->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(supply->NCircuiti, 12);
    EXPECT_EQ(exhaust->NCircuiti, 10);
    // The price for an internal user: the coil's price at the unit's multiplier.
    const QString expected = QStringLiteral("€ %1").arg(
        QString::asprintf("%.0f", std::round(supply->PrezzoBatteria * unit().GetMoltiplicatore(0))));
    EXPECT_EQ(supplyPage->Label(1097)->text(), expected);
    EXPECT_GT(supply->PrezzoBatteria, 0.0);

    save();
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    findCoils();
    EXPECT_EQ(exhaust->Separatore, 2);
    EXPECT_EQ(exhaust->TERMOSTATO, 1);
    EXPECT_EQ(exhaust->PREDISP, 1);
    EXPECT_EQ(exhaust->NCMANDATA, 10);
    EXPECT_EQ(supply->NCMANDATA, 12);
    CBatteriaRecuperoView *reopened = openPage(exhaust);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Check(12270)->isChecked());
    EXPECT_EQ(reopened->Combo(1161)->currentData().toInt(), 2);
    EXPECT_EQ(reopened->Edit(10570)->text(), QStringLiteral("10"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

// The unit-model list holds the sizes of the unit's series; a chosen size
// gives the other coil its component width and height.
TEST_F(RunAroundPageTest, UnitModelSizesTheOtherCoil)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    QComboBox *models = page->Combo(12680);
    ASSERT_GT(models->count(), 1);
    // The other coil's row belongs to the partner's page while the section
    // recovers; a section that recovers nothing owns it.
    EXPECT_FALSE(models->isEnabled());
    choose(page, 11910, 2);
    ASSERT_TRUE(models->isEnabled());
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    const int pick = models->currentIndex() == 0 ? 1 : 0;
    q.prepare(QStringLiteral("SELECT B1, H1 FROM MACCHINE WHERE IDMACCHINA = ?"));
    q.addBindValue(models->itemData(pick).toInt());
    ASSERT_TRUE(q.exec() && q.next());
    choose(page, 12680, models->itemData(pick).toInt());
    EXPECT_DOUBLE_EQ(supply->BaseRec, q.value(0).toDouble());
    EXPECT_DOUBLE_EQ(supply->AltezzaRec, q.value(1).toDouble());
    EXPECT_EQ(supply->SELAHU, pick + 1);
    EXPECT_EQ(page->Edit(10290)->text().toDouble(), q.value(0).toDouble());

    // The air flows in the offer's flow unit, stored in m³/h.
    unit().UMPORTATA = 46;   // m3/s
    type(page, 14680, QStringLiteral("4"));
    EXPECT_NEAR(supply->PORT, 14400.0, 1e-6);
    type(page, 10220, QStringLiteral("3.5"));
    EXPECT_NEAR(supply->PortataRec, 12600.0, 1e-6);
    // Shown again (the role list redisplays the page).
    choose(page, 11910, 2);
    EXPECT_EQ(page->Edit(14680)->text(), QStringLiteral("4"));
    EXPECT_EQ(page->Edit(10220)->text(), QStringLiteral("4"));
    EXPECT_EQ(page->Label(12070)->text(), QStringLiteral("m3/s"));
}

// The rules that keep fin pitch, tube and fin of a coil together, as the
// page applies them when the user changes one of them.
TEST_F(RunAroundPageTest, FinRulesOfTheMakers)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    const auto item = [](int code, double mm) { return (code << 16) | int(std::lround(mm * 1000)); };
    QComboBox *fin = page->Combo(10270);
    // TPS-IMP: above 3.2 mm a thin fin becomes the 0.2 mm fin of its kind.
    chooseText(page, 10150, QStringLiteral("2.0 mm"));
    choose(page, 10270, item(2, 0.11));
    chooseText(page, 10150, QStringLiteral("3.5 mm"));
    EXPECT_EQ(fin->currentData().toInt(), item(2, 0.2));
    EXPECT_EQ(supply->DatoAletta, item(2, 0.2));

    choose(page, 12380, 1);
    struct Case {
        int geometry;
        const char *tube;   // null: the first
        int fin;            // the fin chosen first
        const char *pitch;
        int finAfter;
        const char *pitchAfter;
    };
    const Case cases[] = {
        {1, nullptr, item(1, 0.11), "5.0 mm", item(1, 0.2), "5.0 mm"},
        {1, nullptr, item(3, 0.10), "6.0 mm", item(3, 0.10), "4.0 mm"},
        {94, nullptr, item(2, 0.11), "5.0 mm", item(2, 0.25), "5.0 mm"},
        {1, "Acciaio 1,50 mm", item(2, 0.11), "3.0 mm", item(2, 0.11), "3.0 mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.geometry);
        SCOPED_TRACE(c.pitch);
        choose(page, 10140, c.geometry);
        chooseText(page, 10150, QStringLiteral("2.0 mm"));
        QComboBox *tube = page->Combo(10160);
        if (c.tube)
            chooseText(page, 10160, QString::fromUtf8(c.tube));
        else
            choose(page, 10160, tube->itemData(0).toInt());
        choose(page, 10270, c.fin);
        chooseText(page, 10150, QString::fromUtf8(c.pitch));
        EXPECT_EQ(fin->currentData().toInt(), c.finAfter);
        EXPECT_EQ(page->Combo(10150)->currentText(), QString::fromUtf8(c.pitchAfter));
    }
    // P3012 never lists the 0.25 mm fin; P30 is not a DBM geometry here.
    choose(page, 10140, 2);
    EXPECT_EQ(fin->count(), 7);
    EXPECT_LT(fin->findData(item(2, 0.25)), 0);
    EXPECT_EQ(page->Combo(10160)->count(), 3);
}

// A geometry chosen on one page is the other page's copy of that coil; the
// calculation kinds are listed and kept.
TEST_F(RunAroundPageTest, GeometryFollowsOnThePartnersPage)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *exhaustPage = openPage(exhaust);
    ASSERT_NE(exhaustPage, nullptr);
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(supply->TipoBatt, 2);
    choose(page, 10140, 1);
    EXPECT_EQ(supply->TipoBatt, 1);
    EXPECT_EQ(exhaust->TipoBattRec, 1);
    EXPECT_EQ(exhaustPage->Combo(10180)->currentData().toInt(), 1);
    EXPECT_EQ(exhaustPage->Combo(10180)->currentText(), QStringLiteral("6030V"));
    // TPS-IMP takes no calculation kind; DBM lists three.
    EXPECT_FALSE(page->Combo(10540)->isVisibleTo(page));
    choose(page, 12380, 1);
    ASSERT_TRUE(page->Combo(10540)->isVisibleTo(page));
    ASSERT_EQ(page->Combo(10540)->count(), 3);
    EXPECT_EQ(page->Combo(10540)->itemText(1), InterfaceLanguage().GetText(147817));
    QComboBox *kind = page->Combo(10540);
    kind->setCurrentIndex(2);
    m_boxes.clear();
    emit kind->activated(2);
    EXPECT_EQ(supply->TOLLERANZA, 2);
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(47400)));   // it calculates
    EXPECT_FALSE(page->Combo(12170)->isVisibleTo(page));
}

} // namespace qv::test

namespace qv::test {
namespace {

// The thickness in mm an item of the tube or fin lists carries.
double thicknessOf(const QComboBox *c) { return (c->currentData().toInt() & 0xFFFF) / 1000.0; }

} // namespace

// With the advanced options shown, a TPS-IMP pair calculated with a tube the
// maker does not make for the geometry: ticking a candidate of the options
// tab makes it the pair, and the coil's page selects the frame, tube and fin
// the candidate was made with.
TEST_F(RunAroundPageTest, AnAppliedCandidateSelectsItsTubeAndFin)
{
    startProgram();
    OptionValues.insert(QStringLiteral("SHOWADVOPTION"), 2);
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(supply->COSTRUTTORE, 6);
    QComboBox *tube = page->Combo(10160), *fin = page->Combo(10270);
    // The thickest tube of the list.
    int thickest = 0;
    for (int i = 1; i < tube->count(); ++i)
        if ((tube->itemData(i).toInt() & 0xFFFF) > (tube->itemData(thickest).toInt() & 0xFFFF))
            thickest = i;
    tube->setCurrentIndex(thickest);
    emit tube->activated(thickest);
    const double chosen = thicknessOf(tube);
    EXPECT_EQ(supply->TipoTubo, thickest + 1);
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(supply->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // The maker answered with the tube of its geometry, not the one chosen.
    ASSERT_GT(supply->SpessoreTubo, 0.0);
    ASSERT_GT(std::fabs(supply->SpessoreTubo - chosen), 0.005);

    CCoilAdvancedOptionView *options = clickOptionsTab(supply);
    ASSERT_NE(options, nullptr);
    QTableWidget *grid = options->Grid();
    const int n = supply->RisultatiCalcolo.GetSize();
    ASSERT_GE(n, 2);
    ASSERT_EQ(grid->rowCount(), n);
    const int pick = supply->CandidatoTps == n ? 1 : n;
    int row = -1;
    for (int r = 0; r < n; ++r)
        if (grid->item(r, 7) && grid->item(r, 7)->text().toInt() == pick)
            row = r;
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    ASSERT_EQ(supply->CandidatoTps, pick);
    // Back on the coil's page.
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(supply->m_pPagina));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());

    // The page shows the candidate's tube; the section holds that choice.
    EXPECT_NEAR(thicknessOf(tube), supply->SpessoreTubo, 0.005);
    EXPECT_EQ(supply->TipoTubo, tube->currentIndex() + 1);
    EXPECT_EQ(supply->DatoTubo, tube->currentData().toInt());
    // The fin: the candidate's thickness where the list has it (0.12 mm at
    // least), else the fin shown before stays.
    EXPECT_EQ(supply->TipoAletta, fin->currentIndex());
    EXPECT_EQ(supply->DatoAletta, fin->currentData().toInt());
    const double wantedFin = std::max(supply->SpessoreAletta, 0.12);
    bool listed = false;
    for (int i = 0; i < fin->count(); ++i)
        listed = listed || std::fabs((fin->itemData(i).toInt() & 0xFFFF) / 1000.0 - wantedFin) < 0.0005;
    if (listed)
        EXPECT_NEAR(thicknessOf(fin), wantedFin, 0.0005);
    EXPECT_EQ(page->Combo(10191)->currentIndex(), supply->TELAIO);

    // Saved and reopened, the page shows the same tube.
    const int tubeShown = tube->currentIndex();
    save();
    ASSERT_GT(unit().IDOffer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    findCoils();
    EXPECT_EQ(supply->TipoTubo, tubeShown + 1);
}

// Enter moves to the next control of the page, from an edit and from a list
// alike; it never runs Calculate.
TEST_F(RunAroundPageTest, EnterMovesToTheNextControl)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(exhaust);
    ASSERT_NE(page, nullptr);
    // A changed input leaves the pair to be calculated.
    type(page, 10100, QStringLiteral("21"));
    ASSERT_FALSE(exhaust->IsCalcolata());
    page->activateWindow();
    for (QWidget *w : std::initializer_list<QWidget *>{page->Edit(10100), page->Edit(10120), page->Combo(10140)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        m_boxes.clear();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_FALSE(w->hasFocus());
        EXPECT_NE(page->focusWidget(), nullptr);
        EXPECT_TRUE(page->isAncestorOf(page->focusWidget()));
        EXPECT_FALSE(exhaust->IsCalcolata());
        EXPECT_FALSE(supply->IsCalcolata());
        EXPECT_TRUE(m_boxes.texts().isEmpty());
    }
    // The typed value was taken when the focus left.
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 21.0);
}


// HCCOILS chosen on a pair of another maker's pitches: each coil's list
// shows its default number of fins per inch (8 for "1/2inch", 12 for
// "5/8inch"), and the section stores the very number shown, so the pair is
// calculated with the fins the user sees.
TEST_F(RunAroundPageTest, HcCoilsDefaultPitchIsTheOneShown)
{
    startProgram();
    openTemplate();
    CBatteriaRecuperoView *page = openPage(supply);
    ASSERT_NE(page, nullptr);
    ASSERT_LT(supply->PassoAlette, 4.0);   // TPS-IMP's pitch in mm, not a number of fins per inch
    choose(page, 12380, 9);
    ASSERT_EQ(supply->COSTRUTTORE, 9);
    for (const auto &[geometryId, pitchId, stored] :
         {std::tuple{10140, 10150, &supply->PassoAlette}, std::tuple{10180, 10200, &supply->PassoAletteRec}}) {
        SCOPED_TRACE(geometryId);
        const int g = page->Combo(geometryId)->currentData().toInt();
        ASSERT_TRUE(g == 2 || g == 3) << g;
        const QString shown = page->Combo(pitchId)->currentText();
        EXPECT_EQ(shown, g == 3 ? QStringLiteral("8 by inch") : QStringLiteral("12 by inch"));
        EXPECT_DOUBLE_EQ(*stored, shown.section(QLatin1Char(' '), 0, 0).toDouble());
    }
    // The calculated pair was made with the fins shown.
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(supply->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString()
                                       << supply->AvvisoPagina.toStdString();
    EXPECT_DOUBLE_EQ(supply->PassoAlette, page->Combo(10150)->currentText().section(QLatin1Char(' '), 0, 0).toDouble());
}

} // namespace qv::test

namespace qv::test {

// The pair calculated from the exhaust coil's page: both coils' candidate
// tabs list the pair's candidates, each a readable pair (the heating coil's
// code above the cooling coil's, the pair's price with its digits, the
// values of the two coils), the one in use ticked with the values the page
// shows; F5 keeps them. The exhaust tab's options are greyed with their
// reason (they belong to the supply coil's page); a candidate ticked there
// becomes the pair of both coils.
TEST_F(RunAroundPageTest, CandidateTabsOfBothCoilsListReadablePairs)
{
    startProgram();
    OptionValues.insert(QStringLiteral("SHOWADVOPTION"), 2);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    openTemplate();
    CBatteriaRecuperoView *page = openPage(exhaust);
    ASSERT_NE(page, nullptr);
    type(page, 10100, QStringLiteral("20"));
    type(page, 10120, QStringLiteral("50"));
    type(page, 10110, QStringLiteral("-5"));
    type(page, 10210, QStringLiteral("80"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(supply->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(exhaust->IsCalcolata());
    const QString exhaustOut = page->Label(10520)->text(), supplyOut = page->Label(10610)->text();
    const int n = supply->NumCandidatiTps;
    ASSERT_GE(n, 2);

    CCoilAdvancedOptionView *options = clickOptionsTab(exhaust);
    ASSERT_NE(options, nullptr);
    QTableWidget *grid = options->Grid();
    ASSERT_EQ(grid->rowCount(), n);
    const QString symbol = unit().GetCurrencySymbol();
    int ticked = -1;
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(r);
        const int pos = grid->item(r, 7)->text().toInt();
        ASSERT_GE(pos, 1);
        const QStringList names = grid->item(r, 1)->text().split(QLatin1Char('\n'));
        ASSERT_EQ(names.size(), 2);
        EXPECT_TRUE(names[0].startsWith(supply->CodiciRiscaldamento.at(pos - 1) + QLatin1Char(' '))) << names[0].toStdString();
        EXPECT_TRUE(names[1].startsWith(supply->CodiciRaffreddamento.at(pos - 1) + QLatin1Char(' '))) << names[1].toStdString();
        EXPECT_FALSE(names[0].contains(QStringLiteral("COND")));
        // The pair's price: both coils at the coil price multiplier and the unit's.
        const COILMULTIRESULT heating = supply->RisultatiCalcolo2.GetAt(pos - 1), cooling = supply->RisultatiCalcolo3.GetAt(pos - 1);
        const double price = std::round(GetOptionValue(QStringLiteral("MOLTBATTTPS"))
                                        * (heating.GetDouble(39) + cooling.GetDouble(39)) * unit().GetMoltiplicatore(0));
        ASSERT_GT(price, 0.0);
        EXPECT_EQ(grid->item(r, 2)->text(), FormatCurrency(DoubleToCurrency(price)) + QLatin1Char(' ') + symbol);
        EXPECT_TRUE(grid->item(r, 2)->text().at(0).isDigit()) << grid->item(r, 2)->text().toStdString();
        // The pair's capacity and each coil's outlet air and air drop.
        EXPECT_NEAR(grid->item(r, 3)->text().toDouble(), supply->RisultatiCalcolo.GetAt(pos - 1).GetDouble(11), 0.01);
        const QStringList outlets = grid->item(r, 4)->text().split(QLatin1Char('\n'));
        ASSERT_EQ(outlets.size(), 2);
        EXPECT_EQ(outlets[0], QString::asprintf("%.1f", heating.GetDouble(8)));
        EXPECT_EQ(outlets[1], QString::asprintf("%.1f", cooling.GetDouble(8)));
        EXPECT_GT(grid->item(r, 8)->text().section(QLatin1Char('\n'), 0, 0).toDouble(), 0.0);
        if (grid->item(r, 0)->checkState() == Qt::Checked) {
            EXPECT_EQ(ticked, -1);
            ticked = r;
            EXPECT_EQ(pos, supply->CandidatoTps);
            // The pair in use: the outlets the page shows.
            EXPECT_EQ(outlets[0], supplyOut);
            EXPECT_EQ(outlets[1], exhaustOut);
            EXPECT_TRUE(names[1].startsWith(exhaust->DescrizioneBatteria));
        }
    }
    ASSERT_GE(ticked, 0);
    // The options belong to the supply coil's page: greyed, saying so.
    for (int id : {1685, 1688, 1704, 1716}) {
        EXPECT_FALSE(options->Control(id)->isEnabled()) << id;
        EXPECT_EQ(options->Control(id)->toolTip(), InterfaceLanguage().GetText(947361)) << id;
    }
    const QStringList shown = gridTexts(grid);
    command(32910);   // F5
    QCoreApplication::processEvents();
    EXPECT_EQ(gridTexts(options->Grid()), shown);

    // Another candidate ticked on the exhaust tab is the pair of both coils.
    const int row = ticked == 0 ? 1 : 0;
    const int pick = grid->item(row, 7)->text().toInt();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    EXPECT_EQ(supply->CandidatoTps, pick);
    EXPECT_EQ(supply->DescrizioneBatteria, supply->CodiciRiscaldamento.at(pick - 1));
    EXPECT_EQ(exhaust->DescrizioneBatteria, supply->CodiciRaffreddamento.at(pick - 1));
    EXPECT_EQ(grid->item(row, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(ticked, 0)->checkState(), Qt::Unchecked);

    // The supply coil's tab: the same pairs, its options at hand.
    ASSERT_NE(openPage(supply), nullptr);
    CCoilAdvancedOptionView *supplyOptions = clickOptionsTab(supply);
    ASSERT_NE(supplyOptions, nullptr);
    EXPECT_EQ(gridTexts(supplyOptions->Grid()), gridTexts(grid));
    EXPECT_EQ(supplyOptions->Grid()->item(row, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(supplyOptions->Control(1688)->isEnabled());
    EXPECT_TRUE(supplyOptions->Control(1688)->toolTip().isEmpty());
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

} // namespace qv::test
