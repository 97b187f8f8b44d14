// The fan selection page on a fan of a real unit of the sample installation:
// Compute lists the built-in series' candidates, the most efficient first;
// choosing a row applies that fan with its motor, dimensions and prices.

#include "kinds/KindsFixture.h"

#include "app/CTADoc.h"
#include "app/UnitView.h"
#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/Picture.h"
#include "documents/UnitDrawing.h"
#include "sections/recovery/RecoveryPieces.h"
#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/FanMakerLibraries.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/fans/VentolaCentrifuga.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QSqlQuery>
#include <cmath>
#include <cstring>

namespace {

class FanPageTest : public kindstest::KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 3;
        unit->NumeroMacchina = 3;
        unit->SERIEMAC = 1;
        unit->Base = unit->BASE2 = 800; // the sizes the size page sets for size key 3
        unit->Altezza = unit->ALTEZZA2 = 550;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Isolante = 1;
        unit->MatInterno = 1;
        unit->MatEsterno = 1;
        unit->Portata = 3000;
        unit->LoadCasingValues();
        unit->CreateSezione(16);
        fan = add<CVentMandata>(21);
        renumber();
        page = std::make_unique<CVentilView>(&doc, fan);
        page->OnInitialUpdate();
    }
    void TearDown() override
    {
        page.reset();
        KindsTest::TearDown();
    }
    void compute() { page->ComputeButton()->click(); }
    // Chooses a value of an accessory in the page's grid as a user does.
    void chooseAccessory(int accessory, int value)
    {
        CSectionGrid *grid = page->Grid();
        for (int r = 1; r <= grid->Logic().RowCount(); ++r)
            if (grid->Logic().Row(r).accessoryId == accessory) {
                auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(r));
                ASSERT_NE(combo, nullptr);
                const int i = combo->findData(value);
                ASSERT_GE(i, 0);
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return;
            }
        FAIL() << "no row for accessory " << accessory;
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    qv::MessageBoxRecorder m_boxes;
    CCTADoc doc;
    CVentMandata *fan = nullptr;
    std::unique_ptr<CVentilView> page;
};

// Price of a code in the sample price list (-1 when missing).
double listPrice(const QString &code)
{
    CPrezziAccessor &table = CPrezziAccessor::Current();
    return table.Seek(code) && !table.IsEOF() ? table.GetPrezzo().toDouble() : -1.0;
}

TEST_F(FanPageTest, ComputeListsTheBuiltInModelsThatFitMostEfficientFirst)
{
    compute();
    // The same duty point through the series model: every model that reaches
    // it and whose wheel fits the 550 x 800 mm section (the sample's speed and
    // dynamic-pressure limits let all of them through).
    CVentFerrari model;
    const double rho = (101325.0 / ((20.0 + 273.15) * 287.0)) / 1.204;
    std::vector<std::pair<double, QString>> expected;
    int reaching = 0;
    for (int m = 0; m < model.GetNumModelli(); ++m) {
        const double d = model.GetDiameter(m);
        const double n = model.FindSpeedByFanLaws(d, 3000, fan->PRESSS, rho, m);
        if (!(n > 0))
            continue;
        ++reaching;
        if (d <= 550)
            expected.emplace_back(model.CalcEfficiency(3000, n, d, m), model.GetNomeModello(m).trimmed());
    }
    std::stable_sort(expected.begin(), expected.end(), [](auto &a, auto &b) { return a.first > b.first; });
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + 150.0);
    EXPECT_EQ(page->CandidateCount(), reaching);
    ASSERT_GE(expected.size(), 5u);
    ASSERT_EQ(page->Results()->rowCount(), int(expected.size()));
    for (int r = 1; r <= int(expected.size()); ++r) {
        EXPECT_EQ(page->CellText(r, CVentilView::ColDescr), expected[size_t(r - 1)].second) << r;
        EXPECT_NEAR(page->CellNumber(r, CVentilView::ColEff), expected[size_t(r - 1)].first, 0.005) << r;
    }
    // The most efficient row is chosen and applied.
    EXPECT_EQ(page->CellText(1, CVentilView::ColMark), QStringLiteral("1"));
    EXPECT_EQ(page->CellText(2, CVentilView::ColMark), QStringLiteral("0"));
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_EQ(fan->DATIVENT.descrizione, expected[0].second);
    EXPECT_TRUE(fan->CALCOLATO);
}

// The result grid's headings read whole: each shown column is as wide as
// the longest word of its heading and the heading wraps on two lines
// ("Potenza assorbita kW" used to show as "enza assorbita").
TEST_F(FanPageTest, TheResultHeadingsAreNotCut)
{
    compute();
    QTableWidget *grid = page->Results();
    QHeaderView *header = grid->horizontalHeader();
    EXPECT_TRUE(header->defaultAlignment() & Qt::TextWordWrap);
    const QFontMetrics fm(header->font());
    int checked = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *h = grid->horizontalHeaderItem(c);
        if (!h || grid->isColumnHidden(c))
            continue;
        for (const QString &word : h->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(word)) << h->text().toStdString();
        // The heading's wrapped lines fit in the header's height.
        const QRect need = fm.boundingRect(QRect(0, 0, grid->columnWidth(c) - 12, 1000),
                                           int(Qt::AlignCenter) | int(Qt::TextWordWrap), h->text());
        EXPECT_LE(need.height(), header->minimumHeight()) << h->text().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// What the page shows of every candidate follows the air it moves: the
// outlet velocity is the flow over the outlet circle of the wheel, the
// dynamic pressure half the air's density (1.204 kg/m3 x the density ratio of
// the section's air) times its square, the shaft power the air power Q pt
// over the efficiency. Choosing each row puts its figures in the section.
TEST_F(FanPageTest, TheShownFiguresOfEveryCandidateFollowTheAirItMoves)
{
    compute();
    const int rows = page->Results()->rowCount();
    ASSERT_GE(rows, 5);
    const double q = fan->PORTATA;
    ASSERT_EQ(q, 3000.0);
    const double pAtm = 101325.0 * std::pow(1.0 - 2.25577e-5 * fan->ALTITUDINE, 5.25588);
    const double rho = pAtm / ((fan->TEMPERATURA + 273.15) * 287.0);
    for (int r = 1; r <= rows; ++r) {
        page->Results()->cellClicked(r - 1, CVentilView::ColMark);
        const RISVENT &f = fan->DATIVENT;
        SCOPED_TRACE(f.descrizione.toStdString());
        const double v = q / 3600.0 / (M_PI / 4.0 * std::pow(f.DIAM / 1000.0, 2));
        EXPECT_NEAR(page->CellNumber(r, CVentilView::ColVel), v, 0.05);
        EXPECT_NEAR(f.velocita, v, 1e-9);
        EXPECT_NEAR(f.pDinamica, 0.5 * rho * v * v, 1e-6 * f.pDinamica);
        EXPECT_NEAR(page->CellNumber(r, CVentilView::ColPd), 0.5 * rho * v * v, 0.5);
        EXPECT_NEAR(f.pTotale, f.pStatica + f.pDinamica, 1e-9);
        EXPECT_NEAR(f.potenzaAsse, q / 3600.0 * f.pTotale / (f.rendTotale / 100.0) / 1000.0, 1e-9);
        EXPECT_NEAR(page->CellNumber(r, CVentilView::ColPower), f.potenzaAsse, 0.005);
        EXPECT_TRUE(page->MessageText().contains(QString::asprintf("%.2f m/s", std::round(v * 100) / 100)))
            << page->MessageText().toStdString();
    }
}

TEST_F(FanPageTest, ChoosingARowFillsTheSectionWithFanMotorDimensionsAndPrice)
{
    compute();
    int row = 0;
    for (int r = 1; r <= page->Results()->rowCount(); ++r)
        if (page->CellText(r, CVentilView::ColDescr) == QStringLiteral("FR 451 N1A"))
            row = r;
    ASSERT_GT(row, 1);
    page->Results()->cellClicked(row - 1, CVentilView::ColMark);
    EXPECT_EQ(fan->SELPOS, row);
    EXPECT_EQ(page->CellText(row, CVentilView::ColMark), QStringLiteral("1"));
    EXPECT_EQ(page->CellText(1, CVentilView::ColMark), QStringLiteral("0"));
    EXPECT_EQ(fan->DATIVENT.descrizione, QStringLiteral("FR 451 N1A"));
    EXPECT_EQ(fan->DATIVENT.DIAM, 450);
    // Dimensions of the model code (DIMENSIONI VENTILATORI): length 1.30 D + 60, height 1.45 D + 80, to 10 mm.
    EXPECT_EQ(fan->LHORZ, 640);
    EXPECT_EQ(fan->ALTVENT, 730);
    EXPECT_EQ(fan->DIAMALB1, 25);
    // The fan turns at about 700 rpm: an 8-pole motor (pole band below 800 rpm),
    // the smallest of at least 1.15 x its shaft power.
    const double need = CVentilView::RequiredMotorPower(fan->DATIVENT.potenzaAsse, 15.0);
    EXPECT_LT(need, 0.75);
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, 3);
    EXPECT_EQ(fan->DATIMOTORE.POLI, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(fan->DATIMOTORE.KW, 0.75);
    EXPECT_EQ(page->MotorCombo()->currentData().toInt(), 3);
    EXPECT_TRUE(page->MotorLineText().contains(QStringLiteral("0.75 kW")));
    EXPECT_TRUE(fan->IsCalcolata());
    // Article codes and prices from the sample price list.
    EXPECT_EQ(fan->GetCodiceArticolo(), QStringLiteral("FR 451 N1A"));
    EXPECT_EQ(fan->GetFanCode(), QStringLiteral("MOT8P0.75"));
    EXPECT_DOUBLE_EQ(listPrice(QStringLiteral("FR 451 N1A")), 435.0);
    EXPECT_DOUBLE_EQ(listPrice(QStringLiteral("MOT8P0.75")), 157.0);
    EXPECT_DOUBLE_EQ(fan->GetFanPrice(), 592.0);
    EXPECT_DOUBLE_EQ(page->CellNumber(row, CVentilView::ColPrice), 592.0);
    EXPECT_DOUBLE_EQ(page->CellNumber(row, CVentilView::ColMotor), 0.75);
    // The built-in series drives its fans directly: no belt drive lines.
    EXPECT_TRUE(fan->IsTrasmissioneDiretta());
    fan->CalcPrezzo();
    ASSERT_GE(fan->RIGAVENTILATORE, 0);
    EXPECT_DOUBLE_EQ(fan->m_aPrezzi[fan->RIGAVENTILATORE].prezzo.toDouble(), 435.0);
    EXPECT_DOUBLE_EQ(fan->m_aPrezzi[fan->RIGAVENTILATORE].qta, 1.0);
    EXPECT_DOUBLE_EQ(fan->m_aPrezzi[0].prezzo.toDouble(), 157.0);
    EXPECT_DOUBLE_EQ(fan->m_aPrezzi[0].qta, 1.0);
    EXPECT_TRUE(m_boxes.boxes().isEmpty()); // every code has a price
}

TEST_F(FanPageTest, AMotorTypeThatDoesNotSuitTheFanSpeedIsRefused)
{
    compute();
    ASSERT_LT(fan->DATIVENT.speed, 800); // the most efficient fan turns slowly
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0);
    // 2 poles suit fans from 1400 rpm only (POLIMOTORE); 6 poles from 400 rpm.
    const struct {
        int type;
        bool accepted;
    } cases[] = {{0, false}, {2, true}};
    for (const auto &c : cases) {
        m_boxes.clear();
        const int i = page->MotorCombo()->findData(c.type);
        page->MotorCombo()->setCurrentIndex(i);
        emit page->MotorCombo()->activated(i);
        EXPECT_EQ(fan->DATIMOTORE.IDMOTORE >= 0, c.accepted) << c.type;
        EXPECT_EQ(m_boxes.boxes().size(), c.accepted ? 0 : 1) << c.type;
        if (c.accepted) {
            EXPECT_EQ(fan->DATIMOTORE.POLI, QStringLiteral("6"));
            EXPECT_TRUE(page->MotorLineText().contains(fan->DATIMOTORE.modello));
        } else {
            EXPECT_EQ(m_boxes.texts().value(0), InterfaceLanguage().GetText(131082));
        }
    }
}

TEST_F(FanPageTest, AnExplosionProofMotorThatIsNotOfferedUnchoosesTheFan)
{
    compute();
    ASSERT_EQ(fan->SELPOS, 1);
    const QString model = fan->DATIVENT.descrizione;
    chooseAccessory(54, 153);
    // The ATEX fan is listed ("A" appended), its motor code is not.
    EXPECT_EQ(fan->GetCodiceArticolo(), model + QStringLiteral("A"));
    EXPECT_GT(listPrice(fan->GetCodiceArticolo()), 0.0);
    // Explosion-proof motors are motor make 2, which the sample does not list.
    EXPECT_TRUE(CVentilView::ReadMotors(2, 0.1).isEmpty());
    EXPECT_EQ(fan->DATIMOTORE.IDMOTORE, -1);
    EXPECT_LT(fan->GetFanPrice(), 0.0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->TESTOVENT, InterfaceLanguage().GetText(131070));
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(131070));
}

TEST_F(FanPageTest, AnEmptyListSaysWhy)
{
    // A backward-curved impeller chosen in the grid: the built-in series has none.
    chooseAccessory(51, 147);
    EXPECT_EQ(fan->GetValAccessorio(51), 147);
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(19401));
    EXPECT_FALSE(fan->CALCOLATO);

    // A duty point no model reaches.
    chooseAccessory(51, 146);
    page->UsefulPressureEdit()->setText(QStringLiteral("4000"));
    compute();
    EXPECT_EQ(page->CandidateCount(), 0);
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(19402));

    // Another maker's selection is not available: said, and the stored fan stays.
    page->UsefulPressureEdit()->setText(QStringLiteral("150"));
    compute();
    ASSERT_EQ(fan->SELPOS, 1);
    const QString chosen = fan->DATIVENT.descrizione;
    // A fan stored with a maker that this installation does not enable (as
    // an offer of another installation brings it): its page lists the makers
    // the installation's flags enable (COMEFRI, NICOTRA, EBMPAPST, PUNKER, and
    // FERRARI by GEBHARDT's flag 10, which does not list GEBHARDT itself); the
    // stored maker keeps its value until the user chooses one, and a
    // computation runs the stored maker's selection.
    page.reset();
    fan->marca = CVentMandata::Gebhardt;
    page = std::make_unique<CVentilView>(&doc, fan);
    page->OnInitialUpdate();
    QStringList makers;
    for (int i = 0; i < page->MakerCombo()->count(); ++i)
        makers << page->MakerCombo()->itemText(i);
    EXPECT_EQ(makers, (QStringList{QStringLiteral("COMEFRI"), QStringLiteral("NICOTRA"), QStringLiteral("EBMPAPST"),
                                   QStringLiteral("PUNKER"), QStringLiteral("FERRARI")}));
    EXPECT_EQ(page->MakerCombo()->currentIndex(), -1);
    compute();
    EXPECT_EQ(fan->marca, int(CVentMandata::Gebhardt));
    // GEBHARDT's service (its bridge and program lie in the installation)
    // finds fans for the duty; none of them passes the list's checks here.
    EXPECT_EQ(page->MessageText(), InterfaceLanguage().GetText(19403));
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->DATIVENT.descrizione, chosen);
    // Choosing the built-in series computes again.
    const int ferrari = page->MakerCombo()->findData(int(CVentMandata::Ferrari));
    page->MakerCombo()->setCurrentIndex(ferrari);
    emit page->MakerCombo()->activated(ferrari);
    EXPECT_EQ(fan->marca, CVentMandata::Ferrari);
    EXPECT_GT(page->Results()->rowCount(), 0);
}

// The fan's own pressure drop: the outlet damper's key-6 drop at the
// section's velocity, twice for twin fans; the top-outlet damper once; the
// top-outlet joint alone none.
TEST_F(FanPageTest, OutletDampersAddTheirPressureDrop)
{
    EXPECT_EQ(fan->GetPerditaCarico(0), 0.0);
    const double key6 = fan->CalcPressureDrop(6, 0.0);
    ASSERT_GT(key6, 0.0);
    struct Case {
        int damper, top, fanType;
        double times;
    };
    const Case cases[] = {{888, 2053, 0, 1}, {888, 2053, 1, 2}, {887, 2054, 1, 1}, {887, 2055, 0, 0},
                          {887, 2056, 0, 1}, {888, 2056, 1, 3}, {887, 2053, 1, 0}};
    for (const Case &c : cases) {
        chooseAccessory(247, c.damper);
        chooseAccessory(291, c.top);
        QComboBox *type = page->FanTypeCombo();
        const int i = type->findData(c.fanType);
        ASSERT_GE(i, 0);
        type->setCurrentIndex(i);
        emit type->activated(i);
        ASSERT_EQ(fan->DOPPIO, c.fanType);
        EXPECT_NEAR(fan->GetPerditaCarico(0), c.times * key6, 1e-9) << c.damper << " " << c.top << " " << c.fanType;
        EXPECT_NEAR(fan->m_dPerditaSerranda1, c.damper == 888 ? (c.fanType == 1 ? 2 : 1) * key6 : 0.0, 1e-9);
        EXPECT_NEAR(fan->m_dPerditaSerranda2, c.top == 2054 || c.top == 2056 ? key6 : 0.0, 1e-9);
    }
}

// The square of the damper circle on the fan's picture.
TEST_F(FanPageTest, TheDamperSquareStandsOnTheFanPicture)
{
    struct Case {
        int impeller;
        QRect rect;
        int a, b, dx, dy, dBottom;
    };
    // A housed fan shifts by 0.195 a, a plug fan by 0.89 a (truncated).
    const Case cases[] = {{146, QRect(0, 0, 300, 200), 100, 50, 19, 10, -50},
                          {146, QRect(40, 20, 300, 200), 60, 30, 11, 6, -30},
                          {507, QRect(0, 0, 300, 200), 100, 50, 89, 10, -50}};
    for (const Case &c : cases) {
        chooseAccessory(51, c.impeller);
        QRect r = c.rect;
        const int right = fan->AdjustDamperRect(r, c.a, c.b);
        EXPECT_EQ(r.left(), c.rect.left() + c.dx) << c.impeller;
        EXPECT_EQ(r.top(), c.rect.top() + c.dy);
        EXPECT_EQ(r.bottom() + 1, c.rect.bottom() + 1 + c.dBottom);
        EXPECT_EQ(right, r.right() + 1);
        EXPECT_EQ(r.width(), r.height());
    }
}

// NICOTRA's library answers every model of the series that reaches the duty
// point; the page leaves out those with a message, wheels above 1200 mm, the
// two excluded TIC models and X1 models other than "-0 X1" ones.
TEST_F(FanPageTest, NicotraCandidatesLeaveOutTheExcludedModels)
{
    unit->Portata = 10000;
    const int nicotra = page->MakerCombo()->findData(int(CVentMandata::Nicotra));
    ASSERT_GE(nicotra, 0);
    page->MakerCombo()->setCurrentIndex(nicotra);
    auto *series = page->findChild<QComboBox *>(QStringLiteral("series"));
    ASSERT_NE(series, nullptr);
    series->setCurrentIndex(series->findData(1));   // "AT-TIC" for forward-curved fans
    page->UsefulPressureEdit()->setText(QStringLiteral("500"));
    compute();
    ASSERT_EQ(fan->marca, int(CVentMandata::Nicotra));
    ASSERT_EQ(fan->SERIE, 1);
    // What the library answers for the same request.
    double request[13] = {1.0, 2.0, 0.0, fan->TEMPERATURA, unit->ALTITUDINE, fan->PORTATA * fan->PERC / 100.0,
                          fan->PRESSS, 0, 0, 0, 0, 0, 1.0 + fan->incrpotenza / 100.0};
    QByteArray answer;
    ASSERT_TRUE(qv::NicotraSelect(request, QStringLiteral("AT-TIC"), answer));
    QStringList answered;
    for (int i = 0; i < 31; ++i) {
        const char *r = answer.constData() + i * 228;
        qint32 filled = 0;
        std::memcpy(&filled, r + 32, 4);
        if (filled > 0 && r[18] == '\0')
            answered << QString::fromLatin1(r).trimmed();
    }
    QStringList listed;
    for (int i = 0; i < page->CandidateCount(); ++i)
        listed << page->Candidate(i).codice.trimmed();
    ASSERT_FALSE(listed.isEmpty()) << page->MessageText().toStdString();
    for (const QString &excluded : {QStringLiteral("AT 22-15 TIC"), QStringLiteral("AT 40-40 X1")}) {
        EXPECT_TRUE(answered.contains(excluded)) << excluded.toStdString() << " not answered: " << answered.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(listed.contains(excluded)) << excluded.toStdString();
    }
    EXPECT_TRUE(answered.contains(QStringLiteral("AT 25-20-0 X1")));
    EXPECT_TRUE(listed.contains(QStringLiteral("AT 25-20-0 X1")));
    for (const QString &name : answered)
        if (name != QLatin1String("AT 22-15 TIC") && name != QLatin1String("AT 28-28 TIC") && name != QLatin1String("AT 40-40 X1"))
            EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    // The X1 model's size text is its suffix.
    for (int i = 0; i < page->CandidateCount(); ++i)
        if (page->Candidate(i).codice.trimmed() == QLatin1String("AT 25-20-0 X1"))
            EXPECT_EQ(page->Candidate(i).sizeText, QStringLiteral("X1"));
}

TEST_F(FanPageTest, AUnitChangeRecomputesOrEmptiesTheResultAsTheOptionSays)
{
    compute();
    ASSERT_GT(page->Results()->rowCount(), 0);
    // More air: the fan pages of the branch reselect.
    const double before = fan->DATIVENT.potenzaAsse;
    unit->Portata = 4200;
    doc.UpdateFanViewsForSection(fan->m_nPosizione);
    EXPECT_EQ(fan->PORTATA, 4200.0);
    EXPECT_GT(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_GT(fan->DATIVENT.potenzaAsse, before); // more air, more shaft power
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + 150.0);

    // Without automatic recalculation the choice is dropped and the grid emptied.
    setOption("AUTORECALFAN", 0);
    doc.UpdateFanViewsForSection(fan->m_nPosizione);
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
}

// Motors of make 1: per pole text the smallest that reaches the required power.
TEST_F(FanPageTest, MotorSearchAsksForTheMarginAndTakesTheSmallestMotorPerPoles)
{
    EXPECT_DOUBLE_EQ(CVentilView::RequiredMotorPower(5.0, 10.0), 5.5);
    const struct {
        double power;
        QList<double> kw; // 2, 4, 6, 8 poles
    } cases[] = {
        {5.5, {5.5, 5.5, 5.5, 5.5}},
        {5.51, {7.5, 7.5, 7.5, 7.5}},
        {8.0, {11, 11, 11}}, // no 8-pole motor above 7.5 kW
        {0.3, {0.75, 0.37, 0.75, 0.75}},
    };
    for (const auto &c : cases) {
        const QList<infoMotore> motors = CVentilView::ReadMotors(1, c.power);
        ASSERT_EQ(motors.size(), c.kw.size()) << c.power;
        for (int i = 0; i < motors.size(); ++i) {
            EXPECT_DOUBLE_EQ(motors[i].KW, c.kw[i]) << c.power;
            EXPECT_EQ(motors[i].POLI, QString::number(2 + 2 * i));
            EXPECT_NE(motors[i].IDSLITTA, -1);
            EXPECT_FALSE(motors[i].codSlitta.isEmpty());
        }
    }
    // Nothing fits above the largest motor.
    EXPECT_TRUE(CVentilView::ReadMotors(1, 31.0).isEmpty());
    EXPECT_TRUE(CVentilView::ReadMotors(99, 1.0).isEmpty());
}

// The fan wall list: one fan or an even number up to 20. A wall of several
// fans is made of single fans at full share each: the fan type is locked on
// the single fan; back to one fan it is free again.
TEST_F(FanPageTest, AFanWallLocksTheSingleFanType)
{
    QComboBox *wall = page->WallCombo();
    ASSERT_EQ(wall->count(), 11);
    EXPECT_TRUE(wall->isVisibleTo(page.get()));
    EXPECT_EQ(wall->itemData(0).toInt(), 1);
    EXPECT_EQ(wall->itemData(10).toInt(), 20);
    EXPECT_EQ(wall->itemText(2), InterfaceLanguage().GetText(12443).replace(QStringLiteral("%d"), QStringLiteral("4")));
    fan->DOPPIO = 1;
    fan->PERC = 60;
    page->DoDataExchange(false);
    wall->setCurrentIndex(wall->findData(4));
    emit wall->activated(wall->currentIndex());
    EXPECT_EQ(fan->NVENTPARETE, 4);
    EXPECT_EQ(fan->DOPPIO, 0);
    EXPECT_DOUBLE_EQ(fan->PERC, 100.0);
    EXPECT_FALSE(page->FanTypeCombo()->isEnabled());
    EXPECT_EQ(page->FanTypeCombo()->currentData().toInt(), 0);
    wall->setCurrentIndex(0);
    emit wall->activated(0);
    EXPECT_EQ(fan->NVENTPARETE, 1);
    EXPECT_TRUE(page->FanTypeCombo()->isEnabled());
}

// The useful pressure asked on the page becomes the unit's external static
// pressure of the supply, and the fan's required pressure grows with it.
TEST_F(FanPageTest, TheUsefulPressureIsTheUnitsExternalStaticPressure)
{
    page->UsefulPressureEdit()->setText(QStringLiteral("220"));
    compute();
    EXPECT_DOUBLE_EQ(unit->m_pressStaticaMandata, 220.0);
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + 220.0);
    ASSERT_GT(page->Results()->rowCount(), 0);
}

// A plate exchanger that has not been calculated gives no pressure drop: the
// fan's duty point is not known, and the page names the exchanger and its place.
TEST_F(FanPageTest, AnUncalculatedExchangerOfTheBranchIsNamed)
{
    unit->Portatarip = 3000;
    CBaseSect *exchanger = unit->CreateSezione(22);
    ASSERT_NE(exchanger, nullptr);
    renumber();
    ASSERT_EQ(exchanger->m_nPosizione, 3);
    ASSERT_LT(exchanger->GetPerditaCarico(0), 0.0);
    compute();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->DPINTERNE, 0);
    const QString name = InterfaceLanguage().GetText(exchanger->m_nIdDescr);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(page->MessageText(),
              InterfaceLanguage().GetText(19405) + QStringLiteral(": ")
                  + InterfaceLanguage()
                        .GetText(19406)
                        .replace(QStringLiteral("(V1)"), name)
                        .replace(QStringLiteral("(V2)"), QStringLiteral("3")))
        << page->MessageText().toStdString();
}

// The SFP column: the unit's specific fan power with each candidate, the
// fan's electrical power over the supply flow (3000 m3/h), in kW/(m3/s).
TEST_F(FanPageTest, TheSfpColumnGivesTheUnitsSpecificFanPower)
{
    compute();
    ASSERT_EQ(fan->SELPOS, 1);
    ASSERT_GT(fan->m_dPotenza2, 0.0);
    const double p = std::round(fan->m_dPotenza2 * 100.0) / 100.0;
    EXPECT_NEAR(page->CellNumber(1, CVentilView::ColSfp), p / (3000.0 / 3600.0), 0.006);
    EXPECT_EQ(page->Results()->horizontalHeaderItem(CVentilView::ColSfp)->text(), QStringLiteral("SFP kW/(m³/s)"));
}

// The graph button opens the chosen fan's graph: its curves at the working and
// the highest speed, and the duty point (the flow, the fan's total pressure),
// which lies on the working-speed curve and is drawn as a red disc.
TEST_F(FanPageTest, TheGraphShowsTheChosenFansCurvesThroughItsDutyPoint)
{
    ASSERT_TRUE(page->GraphButton()->isVisibleTo(page.get())); // DISEGNAGRAFVENT = 1
    page->GraphButton()->click(); // nothing chosen yet: no graph
    compute();
    ASSERT_TRUE(fan->IsCalcolata());
    CDlgVentGraph *shown = nullptr;
    QList<linea> curves;
    bool logarithmic = false;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<CDlgVentGraph *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        curves = shown->ChartWindow()->Chart().Curves();
        EXPECT_TRUE(shown->ScaleBox()->isVisible());
        EXPECT_EQ(shown->windowTitle(), InterfaceLanguage().GetText(14700));
        shown->ScaleBox()->click();
        logarithmic = shown->ChartWindow()->Chart().m_bLogaritmico;
        shown->accept();
    });
    page->GraphButton()->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(logarithmic);
    // The highest speed's curve is left out when all of it lies above the
    // chart's 3500 Pa (3000 rpm against the working 600 or so here).
    ASSERT_GE(curves.size(), 2);
    ASSERT_LE(curves.size(), 3);
    EXPECT_DOUBLE_EQ(curves[0].value1, fan->DATIVENT.speed);
    if (curves.size() == 3)
        EXPECT_DOUBLE_EQ(curves[1].value1, fan->DATIVENT.maxSpeed);
    for (const linea &c : curves)
        for (const CDPoint &p : c.points)
            EXPECT_LE(p.y, 3500.0);
    const linea &duty = curves.last();
    ASSERT_EQ(duty.points.size(), 1);
    EXPECT_DOUBLE_EQ(duty.points[0].x, 3000.0);
    EXPECT_DOUBLE_EQ(duty.points[0].y, double(int(fan->DATIVENT.pTotale)));
    EXPECT_EQ(duty.color, QColor(255, 0, 0));
    // The working-speed curve passes through the duty point (linear between samples).
    const QList<CDPoint> &w = curves[0].points;
    bool crossed = false;
    for (int i = 1; i < w.size(); ++i)
        if (w[i - 1].x <= 3000 && w[i].x >= 3000) {
            const double y = w[i - 1].y + (3000 - w[i - 1].x) * (w[i].y - w[i - 1].y) / (w[i].x - w[i - 1].x);
            EXPECT_NEAR(y, fan->DATIVENT.pTotale, fan->DATIVENT.pTotale * 0.02);
            crossed = true;
        }
    EXPECT_TRUE(crossed);
    // Drawn: the duty point's pixel is red; the curves survive the data text.
    CGXFanGraphControl chart;
    for (const linea &c : curves)
        chart.AddCurve(c);
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        chart.Draw(painter, image.rect());
    }
    double px = 0, py = 0;
    ASSERT_TRUE(chart.MapPoint(3000, duty.points[0].y, px, py));
    EXPECT_EQ(QColor(image.pixel(int(px), int(py))), QColor(255, 0, 0));
    CGXFanGraphControl back;
    back.SetCurvesText(chart.GetCurvesText());
    ASSERT_EQ(back.Curves().size(), curves.size());
    EXPECT_EQ(back.GetCurvesText(), chart.GetCurvesText());
}

// The chart's data text: the x minimum written "%2f"; an empty chart draws nothing.
TEST(FanGraphControlTest, DataTextAndEmptyChart)
{
    CGXFanGraphControl chart;
    linea c;
    c.value1 = 1450;
    c.value2 = 1500;
    c.value3 = 6000;
    c.points = {CDPoint{1500, 400}, CDPoint{6000, 100}};
    chart.AddCurve(c);
    chart.AddCurve(linea()); // no points: not added
    EXPECT_EQ(chart.GetCurvesText(),
              QStringLiteral("1;1450.00;1500.000000;6000.00;8388608;1;1;1;0;;2;1500.00;400.00;6000.00;100.00;0;"));
    CGXFanGraphControl back;
    back.SetCurvesText(chart.GetCurvesText());
    ASSERT_EQ(back.Curves().size(), 1);
    EXPECT_DOUBLE_EQ(back.Curves()[0].value2, 1500.0);
    EXPECT_EQ(back.Curves()[0].color, QColor(0, 0, 128));
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    CGXFanGraphControl empty;
    empty.Draw(painter, image.rect(), QStringLiteral("0;0;"));
    double px, py;
    EXPECT_FALSE(empty.MapPoint(1, 1, px, py));
    // On linear axes the y axis starts at -100.
    chart.Draw(painter, image.rect());
    ASSERT_TRUE(chart.MapPoint(1500, -100, px, py));
    EXPECT_NEAR(py, 300 - 1 - 50, 0.5); // the bottom of the frame
}

// A unit that asks for the simplified page: only the duty point and the
// result's power, sound and efficiency are shown; the size test is skipped.
TEST_F(FanPageTest, TheSimplifiedLayoutKeepsTheDutyPointAndFourColumns)
{
    page.reset();
    unit->m_bVentSemplificato = true;
    page = std::make_unique<CVentilView>(&doc, fan);
    page->OnInitialUpdate();
    EXPECT_TRUE(page->IsSimplified());
    EXPECT_FALSE(page->MakerCombo()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->MotorCombo()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->GraphButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->MarginEdit()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->UsefulPressureEdit()->isEnabled());
    QList<int> visible;
    for (int c = 0; c < CVentilView::ColumnCount; ++c)
        if (!page->Results()->isColumnHidden(c))
            visible << c;
    EXPECT_EQ(visible, (QList<int>{CVentilView::ColPower, CVentilView::ColSound1, CVentilView::ColSound2,
                                   CVentilView::ColEff}));
    EXPECT_EQ(page->Results()->horizontalHeaderItem(CVentilView::ColPower)->text(), InterfaceLanguage().GetText(256980));
    EXPECT_EQ(page->Results()->horizontalHeaderItem(CVentilView::ColEff)->text(), InterfaceLanguage().GetText(911197));
    // Every model that reaches the duty point is listed, whatever its wheel.
    compute();
    EXPECT_EQ(page->Results()->rowCount(), page->CandidateCount());
}

// The belt drive of a belt-driven fan (a backward-curved FR 501 N1A housing on a
// 4-pole 5.5 kW motor; the fan data are those a selection hands to the section).
class FanDriveTest : public FanPageTest {
protected:
    void SetUp() override
    {
        FanPageTest::SetUp();
        fan->SetValAccessorio(51, 147);
        fan->DATIVENT.descrizione = fan->DATIVENT.descrizione2 = QStringLiteral("FR 501 N1A");
        fan->DATIVENT.DIAM = 500;
        fan->DATIVENT.maxSpeed = 3000;
        ASSERT_TRUE(fan->SetDimDaCodice());
        const QList<infoMotore> motors = CVentilView::ReadMotors(1, 5.5);
        ASSERT_EQ(motors.size(), 4);
        fan->DATIMOTORE = motors[1]; // 4 poles, 1440 rpm
        ASSERT_EQ(fan->DATIMOTORE.rpm, 1440);
    }
};

TEST_F(FanDriveTest, PulleysBushesAndBeltByTheSpeedRatio)
{
    EXPECT_FALSE(fan->IsTrasmissioneDiretta());
    // Shaft at X 355, Y 460 mm; slide 650 mm long, 55 mm high, motor at 250 mm;
    // shaft height 132 mm; base profile 100 mm.
    EXPECT_EQ(fan->POSALBEROX, 355);
    EXPECT_EQ(fan->POSALBEROY, 460);
    const struct {
        int fanSpeed;
        QString fanPulley; // target 125 x r x 0.97
    } cases[] = {
        {1440, QStringLiteral("PUL-SPA-2G-125")}, // r = 1: target 121.25, 125 found at once
        {1508, QStringLiteral("PUL-SPA-2G-125")}, // target 126.98: 140 is farther than 125, which replaces it
        {1640, QStringLiteral("PUL-SPA-2G-140")}, // target 138.09: 140 found and closest
    };
    for (const auto &c : cases) {
        fan->DATIVENT.speed = c.fanSpeed;
        fan->DATIMOTORE.IDMOTORE = 22;
        ASSERT_TRUE(fan->CalcTrasmissione()) << c.fanSpeed;
        // The 5.5 kW motor takes the 7.5 kW step: SPA, two grooves, 125 mm.
        EXPECT_EQ(fan->SIGLAPULEGGIA1, QStringLiteral("PUL-SPA-2G-125"));
        EXPECT_EQ(fan->SIGLAPULEGGIA2, c.fanPulley) << c.fanSpeed;
        EXPECT_EQ(fan->NCINGHIE, 2);
        EXPECT_EQ(fan->TRASMISSIONE.diamMotore, 125);
    }
    // Fan faster than the motor: the first pulley's bore is the fan shaft (30 mm).
    EXPECT_EQ(fan->BUSSOLA1, QStringLiteral("161030"));
    EXPECT_EQ(fan->BUSSOLA2, QStringLiteral("201238"));
    // Centre distance sqrt(430^2 + 173^2) = 463.5 mm; belt 2C + 1.57 (125 + 140) + 15^2 / 4C = 1343 mm.
    EXPECT_EQ(fan->SIGLACINGHIA, QStringLiteral("SPA1382"));
    fan->DATIVENT.speed = 1440;
    ASSERT_TRUE(fan->CalcTrasmissione());
    // 2 x 463.5 + 1.57 x 250 = 1319 mm: the next belt is 1332 mm.
    EXPECT_EQ(fan->SIGLACINGHIA, QStringLiteral("SPA1332"));
    EXPECT_EQ(fan->BUSSOLA1, QStringLiteral("161038")); // equal speeds: motor shaft 38 mm
    EXPECT_EQ(fan->GetCodiceBussola(1), QStringLiteral("BUSSOVIP1610"));

    // The drive's price lines come from the sample price list, two of each per twin fan.
    fan->CalcPrezzo();
    const QList<priceInfo> &lines = fan->m_aPrezzi;
    const auto priceOf = [&](const QString &code) {
        for (const priceInfo &l : lines)
            if (l.codArt == code)
                return l;
        return priceInfo();
    };
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("MOT4P5.5")).prezzo.toDouble(), 381.0);
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("SLITTA3")).prezzo.toDouble(), 74.0);
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("PUL-SPA-2G-125")).prezzo.toDouble(), 42.0);
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("BUSSOVIP1610")).prezzo.toDouble(), 11.0);
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("SPA1332")).prezzo.toDouble(), 11.46);
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("SPA1332")).qta, 2.0); // two belts
    EXPECT_DOUBLE_EQ(priceOf(QStringLiteral("FR 501 N1A")).prezzo.toDouble(), 509.0);
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

// The price list's maker discounts: FERRARI fans take discount 3, motors of
// types 0-3 discount 0 (fractions 0.10 and 0.05 set for the test in the
// price list, then put back): 509 x 0.9 = 458.10 and 381 x 0.95 = 361.95.
// The sheet metal of the section closes the list; a damper on the outlet
// that the unit cannot price ends the list with its missing price.
TEST_F(FanDriveTest, MakerDiscountsOutletDamperAndSheetMetalLines)
{
    fan->DATIVENT.speed = 1440;
    ASSERT_TRUE(fan->CalcTrasmissione());
    ASSERT_EQ(fan->marca, CVentMandata::Ferrari);
    QSqlDatabase prices = QSqlDatabase::database(g_dsPrezzi.connectionName());
    ASSERT_TRUE(prices.transaction());
    QSqlQuery q(prices);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SCONTI SET SCONTO01 = 0.05, SCONTO04 = 0.10"))));
    EXPECT_DOUBLE_EQ(CVentMandata::Discount(3), 0.10);
    EXPECT_DOUBLE_EQ(CVentMandata::Discount(0), 0.05);
    EXPECT_DOUBLE_EQ(CVentMandata::Discount(40), 0.0);
    fan->CalcPrezzo();
    const QList<priceInfo> lines = fan->m_aPrezzi;
    const double sheet = fan->CalcPrezzoLamiere(0).toDouble();
    fan->SetValAccessorio(247, 888);
    fan->CalcPrezzo();
    const QList<priceInfo> withDamper = fan->m_aPrezzi;
    ASSERT_TRUE(prices.rollback());
    EXPECT_DOUBLE_EQ(CVentMandata::Discount(3), 0.0);

    ASSERT_GE(fan->RIGAVENTILATORE, 0);
    EXPECT_NEAR(lines[fan->RIGAVENTILATORE].prezzo.toDouble(), 458.10, 1e-4);
    EXPECT_EQ(lines[0].codArt, QStringLiteral("MOT4P5.5"));
    EXPECT_NEAR(lines[0].prezzo.toDouble(), 361.95, 1e-4);
    EXPECT_NEAR(lines.last().prezzo.toDouble(), sheet, 1e-4);
    EXPECT_DOUBLE_EQ(lines.last().qta, 1.0);
    // The outlet damper takes its line from the unit's damper lists, priced
    // by the outlet's size; the sheet metal stays last.
    ASSERT_EQ(withDamper.size(), lines.size() + 1);
    int h = int(fan->GIUNTO.dimH), w = int(fan->GIUNTO.dimB), count = 0;
    double weight = 0, k = 0;
    qint16 value = 0;
    const Currency listed = qv::unitExtrasOf(fan)->GetPrezzoCameraMiscela(h, w, 0, 0, count, weight, k, value);
    EXPECT_GT(listed, Currency());
    EXPECT_EQ(withDamper.at(withDamper.size() - 2).prezzo, listed);
    EXPECT_NEAR(withDamper.last().prezzo.toDouble(), sheet, 1e-4);
}

TEST_F(FanDriveTest, ADriveWithoutPulleyOrBeltSaysSoAndDropsTheMotor)
{
    fan->DATIVENT.speed = 1440;
    fan->DATIMOTORE.IDMOTORE = 22;
    EXPECT_FALSE(fan->CalcCinghia(125, 125, QStringLiteral("XPB")));
    EXPECT_EQ(fan->GetStatusTextId(), 30172);
    EXPECT_EQ(fan->DATIMOTORE.IDMOTORE, -1);
    // A fan far faster than any pulley pair allows: no fan pulley is large enough.
    fan->DATIMOTORE.IDMOTORE = 22;
    fan->DATIVENT.speed = 8000;
    EXPECT_FALSE(fan->CalcTrasmissione());
    EXPECT_EQ(fan->GetStatusTextId(), 103310);
    EXPECT_EQ(fan->SIGLAPULEGGIA1, QStringLiteral("-1"));
    EXPECT_EQ(fan->DATIMOTORE.IDMOTORE, -1);
}

} // namespace

namespace {

// Size of an outlet piece's own picture in the installation's folders.
QSize pieceSize(const QString &name)
{
    CEMF emf;
    return qv::LoadRecoveryPiece(emf, name) ? QSize(emf.GetWidth(), emf.GetHeight()) : QSize();
}

// How many pixels of the rectangle are not white.
int inkIn(const QImage &image, const QRect &rect)
{
    int n = 0;
    const QRect r = rect.normalized().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

// The unit view draws the fan's outlet damper, joint and grille chosen on the
// page beside the fan's picture, on its outlet side, each in its own picture's
// proportions; the unit grows by the pieces that stand outside the casing.
TEST_F(FanPageTest, TheOutletPiecesStandBesideTheFanPictureInTheUnitView)
{
    CUnitDrawing::RegisterWithUnit();
    const QRect band(1200, 100, 1, 300);
    const auto drawUnit = [&](QImage &image) {
        image = QImage(1600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        return unit->DrawUnit(&painter, band);
    };
    QImage image;
    const int plain = drawUnit(image);
    ASSERT_GT(plain, 0);
    EXPECT_TRUE(fan->m_pezziDisegnati.isEmpty());
    const QRect picture = fan->m_rcPicture;
    ASSERT_GT(picture.width(), 0);

    // Each piece keeps its own picture's proportions (truncated).
    const auto expectAspect = [](const CVentMandata::DrawnPiece &p) {
        const QSize own = pieceSize(p.name);
        ASSERT_FALSE(own.isEmpty()) << p.name.toStdString();
        const QRect r = p.rect.normalized();
        if (p.name.endsWith(QLatin1String("V.emf")) || p.name.startsWith(QLatin1String("Giuntoh")))
            EXPECT_EQ(r.height(), r.width() * own.height() / own.width()) << p.name.toStdString();
        else
            EXPECT_EQ(r.width(), r.height() * own.width() / own.height()) << p.name.toStdString();
    };
    const auto names = [&] {
        QStringList n;
        for (const auto &p : fan->m_pezziDisegnati)
            n << p.name;
        return n;
    };

    // The last section of its row: the damper stands inside the casing on the
    // fan's outlet side over the whole band and widens the unit by its width;
    // the joint follows it.
    chooseAccessory(247, 888);
    chooseAccessory(56, 157);
    chooseAccessory(249, 892);
    const int withPieces = drawUnit(image);
    ASSERT_EQ(names(), QStringList({QStringLiteral("serrVentInt.emf"), QStringLiteral("giuntovertInt.emf")}));
    const QRect damper = fan->m_pezziDisegnati.at(0).rect;
    const QRect joint = fan->m_pezziDisegnati.at(1).rect;
    // The fan's picture moves upstream by the damper, which ends where the
    // plain picture ended: the damper fills the room the fan adds.
    EXPECT_EQ(damper.left(), fan->m_rcPicture.left() + fan->m_rcPicture.width());
    EXPECT_EQ(fan->m_rcPicture.left(), picture.left() - damper.width());
    EXPECT_EQ(damper.left() + damper.width(), picture.left() + picture.width());
    EXPECT_EQ(damper.top(), band.top());
    EXPECT_EQ(damper.height(), band.height());
    EXPECT_EQ(joint.left(), damper.left() + damper.width());
    for (const auto &p : fan->m_pezziDisegnati) {
        expectAspect(p);
        EXPECT_GT(inkIn(image, p.rect), 0) << p.name.toStdString();
    }
    EXPECT_EQ(withPieces, plain + damper.width());
    // Measuring alone gives the same width and places the same pieces.
    EXPECT_EQ(unit->DrawUnit(nullptr, band), withPieces);
    EXPECT_EQ(fan->m_pezziDisegnati.at(0).rect, damper);

    // A top outlet: the top damper stands on the picture's top edge and the
    // unit keeps its width; the fan's own picture follows the outlet.
    chooseAccessory(52, 149);
    drawUnit(image);
    EXPECT_EQ(fan->m_szEmf, QStringLiteral("Vent2.emf"));
    ASSERT_EQ(names(), QStringList({QStringLiteral("serrVentV.emf"), QStringLiteral("Giuntoh.emf")}));
    const QRect top = fan->m_pezziDisegnati.at(0).rect;
    EXPECT_EQ(top.bottom() + 1, band.top());
    EXPECT_GE(top.left(), fan->m_rcPicture.left());
    EXPECT_LE(top.right(), fan->m_rcPicture.right());
    expectAspect(fan->m_pezziDisegnati.at(0));
    EXPECT_GT(inkIn(image, top), 0);
    chooseAccessory(52, 148);

    // With a section after it the fan ends its row: turned to face the end
    // wall (the outlet joint and grille fit only then), the damper and the
    // grille stand outside the casing in the upper band and both widen the unit.
    unit->CreateSezione(16);
    renumber();
    page->findChild<QCheckBox *>(QStringLiteral("invert"))->click();
    ASSERT_EQ(fan->INV, 1);
    ASSERT_TRUE(page->Grid()->Logic().IsAccessorioEnabled(249));
    const int before = [&] {
        chooseAccessory(247, 887);
        chooseAccessory(56, 156);
        chooseAccessory(249, 891);
        return drawUnit(image);
    }();
    EXPECT_TRUE(fan->m_pezziDisegnati.isEmpty());
    chooseAccessory(247, 888);
    chooseAccessory(249, 892);
    const int after = drawUnit(image);
    ASSERT_EQ(names(), QStringList({QStringLiteral("serrVent.emf"), QStringLiteral("grigliapv.emf")}));
    const QRect outer = fan->m_pezziDisegnati.at(0).rect;
    const QRect grille = fan->m_pezziDisegnati.at(1).rect;
    EXPECT_EQ(outer.top(), band.top() + int(0.11 * band.height()));
    EXPECT_EQ(outer.height(), int(0.45 * band.height()));
    EXPECT_EQ(grille.left(), outer.left() + outer.width());
    for (const auto &p : fan->m_pezziDisegnati) {
        expectAspect(p);
        EXPECT_GT(inkIn(image, p.rect), 0) << p.name.toStdString();
    }
    EXPECT_EQ(after, before + outer.width() + grille.width());
    COffer::SetUnitPainter(nullptr);
}

// The unit view shows the whole drawing: nothing is drawn beyond the width
// the view scrolls over (the start element beside the first section, and
// the outlet damper and joint the fan lays beside its picture, included),
// and the unit's picture files are as wide.
TEST_F(FanPageTest, TheUnitViewShowsTheWholeDrawingWithTheFansOutletPieces)
{
    CUnitDrawing::RegisterWithUnit();
    doc.m_pOffer = unit.get();
    struct Release {
        CCTADoc &d;
        ~Release() { d.m_pOffer = nullptr; }
    } release{doc};
    // The rightmost column with ink in the band of the drawing.
    const auto inkRight = [](const QImage &image) {
        for (int x = image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return x;
        return -1;
    };
    for (const bool alone : {false, true}) {
        if (alone) {
            // The fan alone: its picture ends the drawing on the right.
            ASSERT_EQ(unit->GetSezione(1), fan);
            ASSERT_TRUE(unit->DeleteSezione(0));
            renumber();
        }
        chooseAccessory(247, 888);
        chooseAccessory(56, 157);
        CCTAView view(&doc);
        const QImage image = view.RenderImage(QSize(2400, 400));
        ASSERT_FALSE(fan->m_pezziDisegnati.isEmpty());
        const int ink = inkRight(image);
        ASSERT_GT(ink, 0);
        EXPECT_LT(ink, view.TotalWidth()) << alone;
        for (const auto &p : fan->m_pezziDisegnati) {
            const QRect r = p.rect.normalized();
            EXPECT_LE(r.left() + r.width(), view.TotalWidth()) << p.name.toStdString();
            EXPECT_GT(inkIn(image, r), 0) << p.name.toStdString();
        }
        EXPECT_LE(CUnitDrawing::DrawnExtent(*fan).right(), ink + 1);
        // A narrow client scrolls as far as the drawing reaches.
        view.resize(300, 300);
        view.viewport()->grab();
        EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), ink + 1) << alone;

        // The printed picture holds the whole drawing: drawn at its own
        // size, its ink stays inside it.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QImage cell(1200, 400, QImage::Format_RGB32);
        QPainter painter(&cell);
        const QString file = dir.filePath(QStringLiteral("unit.emf"));
        ASSERT_GT(CUnitDrawing::DrawUnitMetafile(*unit, painter, cell.rect(), file, 1.0, 100), 0);
        painter.end();
        CEMF picture;
        ASSERT_TRUE(picture.Load(dir.filePath(QStringLiteral("unit.svg"))));
        QImage own(picture.GetWidth() + 200, picture.GetHeight(), QImage::Format_RGB32);
        own.fill(Qt::white);
        QPainter p2(&own);
        picture.Draw(p2, QRectF(0, 0, picture.GetWidth(), picture.GetHeight()));
        p2.end();
        EXPECT_LT(inkRight(own), picture.GetWidth()) << alone;
    }
    COffer::SetUnitPainter(nullptr);
}

// A plug fan takes its own picture; its top-outlet pieces (accessory 291)
// need the plug fan's outlet choice, which the sample does not offer.
TEST_F(FanPageTest, APlugFanTakesItsOwnPictureAndNoTopOutletPiecesWithoutItsOutlet)
{
    CUnitDrawing::RegisterWithUnit();
    const QRect band(1200, 100, 1, 300);
    chooseAccessory(51, 507);
    unit->DrawUnit(nullptr, band);
    EXPECT_EQ(fan->m_szEmf, QStringLiteral("VentEC.emf"));
    EXPECT_GT(fan->m_rcPicture.width(), 0);
    // Without the plug-fan outlet (accessory 232) in the sample the top
    // outlet pieces stay away.
    chooseAccessory(291, 2056);
    unit->DrawUnit(nullptr, band);
    EXPECT_TRUE(fan->m_pezziDisegnati.isEmpty());
    COffer::SetUnitPainter(nullptr);
}

// The outlet-side accessories follow the fan's place in the unit and the way
// it is turned. Where the fan meets the end of its row or of the unit and its
// outlet does not face the casing wall there, the outlet joint (56) and the
// protection grille (249) cannot be fitted: they are disabled and go back to
// "none". A fan inside its row keeps them; its outlet joint is the inner one.
TEST_F(FanPageTest, TheOutletJointAndGrilleFollowTheFansPlaceAndTurn)
{
    auto *invert = page->findChild<QCheckBox *>(QStringLiteral("invert"));
    ASSERT_NE(invert, nullptr);
    const auto enabled = [&](int accessory) { return page->Grid()->Logic().IsAccessorioEnabled(accessory); };
    struct Case {
        const char *layout; // sections before and after the fan
        int before, after;
        bool inverted;
        bool fits; // joint and grille can be fitted
    };
    const Case cases[] = {
        {"last section", 1, 0, false, false},      {"last section, inverted", 1, 0, true, false},
        {"ends its row", 1, 1, false, false},      {"ends its row, inverted", 1, 1, true, true},
        {"starts its row", 0, 2, false, true},     {"starts its row, inverted", 0, 2, true, false},
        {"inside its row", 1, 2, false, true},     {"inside its row, inverted", 1, 2, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        // The unit: c.before plenums, the fan, c.after plenums.
        while (unit->GetNumSezioni() > 1)
            ASSERT_TRUE(unit->DeleteSezione(unit->GetSezione(0) == fan ? 1 : 0));
        for (int i = 0; i < c.before; ++i)
            ASSERT_NE(unit->CreateSezione(16, 0), nullptr);
        for (int i = 0; i < c.after; ++i)
            ASSERT_NE(unit->CreateSezione(16), nullptr);
        renumber();
        ASSERT_EQ(fan->m_nPosizione, c.before + 1);
        // Fitted while the page allows them; the box turns the fan.
        page->Grid()->Logic().EnableAccessorio(56);
        page->Grid()->Logic().EnableAccessorio(249);
        fan->INV = c.inverted ? 0 : 1;
        page->DoDataExchange(false);
        chooseAccessory(249, 892);
        chooseAccessory(56, 157);
        const bool inside = c.before > 0 && c.after > 1;
        // The joint of a fan inside its row is the inner one, and the page shows it.
        EXPECT_EQ(fan->GetValAccessorio(56), inside ? 158 : 157);
        {
            CSectionGrid *grid = page->Grid();
            auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(grid->Logic().FindRow(56)));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->currentData().toInt(), fan->GetValAccessorio(56));
            EXPECT_EQ(combo->currentText(), InterfaceLanguage().GetText(inside ? 944701 : 961255));
        }
        const int joint = fan->GetValAccessorio(56);
        invert->click();
        ASSERT_EQ(fan->INV != 0, c.inverted);
        EXPECT_EQ(enabled(56), c.fits);
        EXPECT_EQ(enabled(249), c.fits);
        EXPECT_EQ(fan->GetValAccessorio(56), c.fits ? joint : 156);
        EXPECT_EQ(fan->GetValAccessorio(249), c.fits ? 892 : 891);
        // With one outlet opening (the default of accessory 232) the
        // opening's damper follows joint and grille.
        EXPECT_EQ(enabled(247), c.fits);
    }
}

// A top outlet puts the fan on its own branch with the unit's vertical
// variant, straightens it and asks the unit to recompute; its joint and
// grille stand on the roof wherever the fan is. Back to a horizontal outlet
// the vertical variant is cleared and the place rules apply again.
TEST_F(FanPageTest, ATopOutletTakesTheVerticalVariantAndKeepsTheGrille)
{
    compute();
    ASSERT_TRUE(fan->CALCOLATO);
    fan->INV = 1;
    page->DoDataExchange(false);
    EXPECT_EQ(fan->VERTICALEVENT, -1);
    chooseAccessory(52, 149);
    EXPECT_FALSE(fan->ISRIPRESA);
    EXPECT_EQ(fan->VERTICALEVENT, int(GetOptionValue(QStringLiteral("MACCHINEVERTICALI"))));
    EXPECT_EQ(fan->VERTICALEVENT, 1);
    EXPECT_EQ(fan->INV, 0);
    EXPECT_FALSE(page->findChild<QCheckBox *>(QStringLiteral("invert"))->isChecked());
    EXPECT_FALSE(fan->CALCOLATO);
    // The fan is the unit's last section, and still its outlet meets the
    // roof: joint and grille can be had on top.
    EXPECT_TRUE(page->Grid()->Logic().IsAccessorioEnabled(249));
    EXPECT_TRUE(page->Grid()->Logic().IsAccessorioEnabled(56));
    chooseAccessory(249, 892);
    chooseAccessory(56, 157);
    EXPECT_EQ(fan->GetValAccessorio(249), 892);
    EXPECT_EQ(fan->GetValAccessorio(56), 157);
    // Back to a horizontal outlet at the end of the unit, not facing its end wall.
    chooseAccessory(52, 148);
    EXPECT_EQ(fan->VERTICALEVENT, 0);
    EXPECT_FALSE(page->Grid()->Logic().IsAccessorioEnabled(249));
    EXPECT_FALSE(page->Grid()->Logic().IsAccessorioEnabled(56));
    EXPECT_EQ(fan->GetValAccessorio(249), 891);
    EXPECT_EQ(fan->GetValAccessorio(56), 156);
}

// A damper on the fan's outlet changes the fan's duty: the page selects
// again with the damper's drop in the internal losses.
TEST_F(FanPageTest, AnOutletDamperSelectsTheFanAgainWithItsDrop)
{
    compute();
    const int before = fan->DPINTERNE;
    ASSERT_GT(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->GetPerditaCarico(0), 0.0);
    chooseAccessory(247, 888);
    const double damper = fan->GetPerditaCarico(0);
    ASSERT_GT(damper, 0.0);
    EXPECT_EQ(fan->DPINTERNE, before + int(std::round(damper)));
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + fan->stautile + fan->PRESSAGG);
    ASSERT_GT(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_GE(fan->DATIVENT.pStatica + 0.5, fan->PRESSS);
}

// Choosing another motor on the page shows it in the chosen row: its power
// in "Mot. kW", the price of fan and motor, and no motor (0) when the motor
// type is refused.
TEST_F(FanPageTest, TheChosenRowShowsTheMotorChosenOnThePage)
{
    CPrezziAccessor::Current();
    OptionValues.insert(QStringLiteral("VISUALIZZAPREZZI"), 1);
    compute();
    int row = 0;
    for (int r = 1; r <= page->Results()->rowCount(); ++r)
        if (page->CellText(r, CVentilView::ColDescr) == QStringLiteral("FR 451 N1A"))
            row = r;
    ASSERT_GT(row, 0);
    page->Results()->cellClicked(row - 1, CVentilView::ColMark);
    ASSERT_EQ(fan->SELPOS, row);
    ASSERT_DOUBLE_EQ(page->CellNumber(row, CVentilView::ColMotor), 0.75);
    const double eightPoles = page->CellNumber(row, CVentilView::ColPrice);
    // Four poles: the smallest 4-pole motor of the needed power, smaller
    // than the 8-pole one (the sample's 4-pole motors start at 0.37 kW).
    const int four = page->MotorCombo()->findData(1);
    page->MotorCombo()->setCurrentIndex(four);
    emit page->MotorCombo()->activated(four);
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0);
    ASSERT_EQ(fan->DATIMOTORE.POLI, QStringLiteral("4"));
    EXPECT_LT(fan->DATIMOTORE.KW, 0.75);
    EXPECT_DOUBLE_EQ(page->CellNumber(row, CVentilView::ColMotor), fan->DATIMOTORE.KW);
    EXPECT_DOUBLE_EQ(page->CellNumber(row, CVentilView::ColPrice), fan->GetFanPrice());
    EXPECT_DOUBLE_EQ(fan->GetFanPrice(), listPrice(fan->GetCodiceArticolo()) + listPrice(fan->GetFanCode()));
    EXPECT_NE(page->CellNumber(row, CVentilView::ColPrice), eightPoles);
    // Two poles do not suit the fan: no motor.
    const int two = page->MotorCombo()->findData(0);
    page->MotorCombo()->setCurrentIndex(two);
    emit page->MotorCombo()->activated(two);
    EXPECT_EQ(fan->DATIMOTORE.IDMOTORE, -1);
    // No motor shows "-", not a motor of 0 kW.
    EXPECT_EQ(page->CellText(row, CVentilView::ColMotor), QStringLiteral("-"));
    // Other rows keep their own motors.
    const int other = row == 1 ? 2 : 1;
    EXPECT_GT(page->CellNumber(other, CVentilView::ColMotor), 0.0);
}

// A printout draws the screen-sized chart onto a finer device: its labels
// keep the size they have on screen, as the rest of the chart does.
TEST(FanGraphControlTest, PrintedLabelsKeepTheirScreenSize)
{
    CGXFanGraphControl chart;
    linea c;
    c.value1 = 1450;
    c.value2 = 1500;
    c.value3 = 6000;
    c.points = {CDPoint{1500, 400}, CDPoint{6000, 100}};
    chart.AddCurve(c);
    const QRect rect(0, 0, 600, 500);
    // The height, in screen pixels, of the axis labels under the frame: the
    // rows below the frame's bottom edge that hold any ink.
    const auto labelHeight = [&](int dpi) {
        const double k = dpi / 96.0;
        QImage image(int(rect.width() * k), int(rect.height() * k), QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(k, k);
            chart.Draw(painter, rect);
        }
        double px = 0, bottom = 0;
        EXPECT_TRUE(chart.MapPoint(1500, -100, px, bottom));
        int rows = 0;
        for (int y = int((bottom + 2) * k); y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows / k;
    };
    const double screen = labelHeight(96), printed = labelHeight(300);
    ASSERT_GT(screen, 3);
    EXPECT_NEAR(printed / screen, 1.0, 0.3) << screen << " " << printed;
}

namespace {

// The fan's construction follows what each maker builds: NICOTRA builds no
// plug fan here, so choosing one turns back to the standard fan; EBMPAPST
// builds only plug fans, so any construction becomes one. A plug fan keeps
// the first series and a horizontal outlet; a fan with an impeller scroll
// has the series back and no outlet choice of its own.
TEST_F(FanPageTest, TheConstructionFollowsWhatTheMakerBuilds)
{
    auto *series = page->findChild<QComboBox *>(QStringLiteral("series"));
    ASSERT_NE(series, nullptr);
    const struct {
        CVentMandata::Maker maker;
        int chosen, kept;
    } cases[] = {
        {CVentMandata::Nicotra, 507, 146},
        {CVentMandata::Nicotra, 147, 147},
        {CVentMandata::EbmPapst, 146, 507},
        {CVentMandata::EbmPapst, 507, 507},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "maker " << int(c.maker) << " construction " << c.chosen);
        const int i = page->MakerCombo()->findData(int(c.maker));
        ASSERT_GE(i, 0);
        page->MakerCombo()->setCurrentIndex(i);
        emit page->MakerCombo()->activated(i);
        chooseAccessory(51, c.chosen);
        EXPECT_EQ(fan->GetValAccessorio(51), c.kept);
        const bool plug = c.kept == 507;
        // A plug fan's wheel; otherwise the wheel of the fan selected.
        EXPECT_EQ(fan->TIPOPALE == 3, plug);
        EXPECT_EQ(series->isEnabled(), !plug);
        EXPECT_EQ(page->Grid()->Logic().IsAccessorioEnabled(52), plug);
        EXPECT_EQ(fan->GetValAccessorio(52), 148);
        if (plug)
            EXPECT_EQ(series->currentData().toInt(), 0);
        EXPECT_TRUE(page->Grid()->Logic().IsAccessorioEnabled(54));
        EXPECT_TRUE(page->Grid()->Logic().IsAccessorioEnabled(183));
    }
}

// The motor execution of motor make 3 has no 8-pole motors: chosen with the
// 8-pole type it is refused with a message, the fan keeps no motor and the
// choice stays on the grid; with 6 poles it is taken.
TEST_F(FanPageTest, AMotorExecutionTheMotorTypeCannotHaveIsRefused)
{
    compute();
    ASSERT_EQ(fan->SELPOS, 1);
    const struct {
        int motorType;
        bool refused;
    } cases[] = {{3, true}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.motorType);
        chooseAccessory(54, 154);
        const int i = page->MotorCombo()->findData(c.motorType);
        page->MotorCombo()->setCurrentIndex(i);
        emit page->MotorCombo()->activated(i);
        m_boxes.clear();
        chooseAccessory(54, 515);
        EXPECT_EQ(fan->GetValAccessorio(54), 515);
        EXPECT_EQ(m_boxes.texts().contains(InterfaceLanguage().GetText(131080)), c.refused);
        if (c.refused)
            EXPECT_EQ(fan->DATIMOTORE.IDMOTORE, -1);
    }
}

// With a second outlet opening the outlet rules look at the first opening's
// damper too: on a fan at the end of the unit, one opening (the default)
// leaves joint, grille and damper out; two openings give the grille back.
// A damper chosen inside the row that the rules enable again asks for the
// fan to be selected again: the results are emptied and no fan is chosen.
TEST_F(FanPageTest, TheOutletOpeningsDecideTheFirstOpeningsDamper)
{
    const auto enabled = [&](int accessory) { return page->Grid()->Logic().IsAccessorioEnabled(accessory); };
    ASSERT_EQ(fan->m_nPosizione, unit->GetNumSezioni());   // the unit's last section
    ASSERT_TRUE(fan->IsAccessorioEnabled(232));
    EXPECT_EQ(fan->GetValAccessorio(232), 808);
    fan->INV = 1;
    page->DoDataExchange(false);
    page->findChild<QCheckBox *>(QStringLiteral("invert"))->click();   // straight: the outlet faces inwards
    ASSERT_EQ(fan->INV, 0);
    EXPECT_FALSE(enabled(56));
    EXPECT_FALSE(enabled(249));
    EXPECT_FALSE(enabled(247));
    chooseAccessory(232, 809);
    EXPECT_FALSE(enabled(56));
    EXPECT_TRUE(enabled(249));
    EXPECT_FALSE(enabled(247));
    chooseAccessory(232, 808);
    EXPECT_FALSE(enabled(249));

    // Inside its row: everything can be fitted; the damper chosen selects again.
    ASSERT_NE(unit->CreateSezione(16), nullptr);
    ASSERT_NE(unit->CreateSezione(16), nullptr);
    renumber();
    page->findChild<QCheckBox *>(QStringLiteral("invert"))->click();
    page->findChild<QCheckBox *>(QStringLiteral("invert"))->click();
    ASSERT_TRUE(enabled(247));
    chooseAccessory(247, 888);
    ASSERT_EQ(fan->SELPOS, 1);
    ASSERT_GT(page->Results()->rowCount(), 0);
    page->findChild<QCheckBox *>(QStringLiteral("invert"))->click();
    EXPECT_EQ(fan->GetValAccessorio(247), 888);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(page->Results()->rowCount(), 0);
}

} // namespace
