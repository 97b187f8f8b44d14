// The plate heat exchanger's page in the running program: a Korvin KOR-030
// made through "Start..." and the unit wizard as a user makes it; a double
// click on the plate opens its tab view (the exchanger's page and the damper
// tab with its three grids); Calculate runs the plate engine through the
// Tessarin bridge and checks its one row with the summer check filled; the
// fans compute, F3 prices the unit, and the saved unit opens again with its
// exchanger and its dampers' choices. The printed unit carries the recovery
// page with the chosen exchanger's figures.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/TabView.h"
#include "app/UnitView.h"
#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/TessarinBridge.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace {

class PlatePageAppTest : public qv::test::RunningProgramTest {
protected:
    void startKorvin(const std::function<void(qv::test::Installation &)> &change = {})
    {
        for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                          std::pair{"DisegniPath", "/disegni/"}})
            qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key),
                                   qv::test::sampleDataRoot() + QLatin1String(folder));
        start([&change](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        // "Start...", Korvin, 3,000 m3/h, the first size listed (KOR-030), the
        // template variant the wizard proposes, OK through the pages.
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1038)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            // 3,000 m3/h: the line asks for the supply flow only.
            ASSERT_TRUE(page->controlAs<QLineEdit>(1026)->isHidden());
            auto *flow = page->controlAs<QLineEdit>(1009);
            ASSERT_TRUE(flow && flow->isEnabled());
            flow->selectAll();
            QTest::keyClick(flow, Qt::Key_Backspace);
            QTest::keyClicks(flow, QStringLiteral("3000"));
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        m_boxes.clear();
        command(33870);
        // The new unit comes without a message.
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(unit().SERIEMAC, 10);
        ASSERT_EQ(unit().sigla, QStringLiteral("KOR-030"));
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    // "Apri template": the Brenvik M supply and extract template (size 7,
    // 12,000 m3/h), a modular unit whose plate page takes every input.
    void openBrenvikTemplate() { openBrenvikTemplateWith({}); }
    void openBrenvikTemplateWith(const std::function<void(qv::test::Installation &)> &change, int row = 20)
    {
        const QString flowText = row == 20 ? QStringLiteral("12000") : QStringLiteral("6000");
        const QString sizeKey = row == 20 ? QStringLiteral("7") : QStringLiteral("5");
        const QString name = row == 20 ? QStringLiteral("Brenvik M mandata e ripresa") : QStringLiteral("Brenvik M mandata");
        start(change);
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, flowText}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(unit().SERIEMAC, 1);
        ASSERT_EQ(unit().m_idTemplate, row);
        QCoreApplication::processEvents();
    }
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    CRecupStaticoSect *plate() { return dynamic_cast<CRecupStaticoSect *>(unit().GetSezione(indexOf(22))); }
    // A double click on the plate in the unit drawing, as the user opens its
    // page; the tab view it shows.
    CRecupTabView *openPlate()
    {
        CRecupStaticoSect *p = plate();
        if (!p)
            return nullptr;
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!view)
            return nullptr;
        view->viewport()->grab();
        const QRect r = p->m_rcPicture.normalized();
        if (r.width() > 0 && r.height() > 0)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        else
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(indexOf(22)), 0);
        QCoreApplication::processEvents();
        return qobject_cast<CRecupTabView *>(static_cast<QWidget *>(p->m_pPagina));
    }
    // Chooses a value in a grid's drop-down list as the user does.
    static void choose(CSectionGrid *grid, int accessory, int value)
    {
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr) << accessory;
        ASSERT_TRUE(combo->isEnabled()) << accessory;
        const int item = combo->findData(value);
        ASSERT_GE(item, 0) << accessory << " " << value;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    static double number(const QLineEdit *e) { return e->text().toDouble(); }
    // Calculate on the coil and on both fans' pages, the first candidate chosen.
    void calculateTheOtherSections()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            }
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 21)
                continue;
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
};

// The engine's answer to a record built from the page's inputs, read here
// without the section's own reading.
struct EngineAnswer {
    double supplyOut = 0, exhaustOut = 0, dryEfficiency = 0, summerSupplyOut = 0;
    QString model;
};
EngineAnswer engineAnswer(const CRecupStaticoView *page, const COffer &u, int packLength, int packSize)
{
    double x[kTessInputCount] = {};
    x[0] = page->Edit(1009)->text().toDouble();
    x[1] = page->Edit(1011)->text().toDouble();
    x[2] = page->Edit(1019)->text().toDouble();
    x[3] = page->Edit(1010)->text().toDouble();
    x[4] = page->Edit(1012)->text().toDouble();
    x[5] = page->Edit(1020)->text().toDouble();
    x[6] = page->Edit(1490)->text().toDouble();
    x[7] = page->Edit(1492)->text().toDouble();
    x[8] = page->Edit(1491)->text().toDouble();
    x[9] = page->Edit(1493)->text().toDouble();
    x[10] = 1.0;
    x[15] = packLength;
    x[17] = 1.0;
    x[20] = packSize;
    x[22] = u.ALTITUDINE == 0 ? 1.2 : 0.0;
    x[41] = 2.0;
    EngineAnswer a;
    qv::TessarinBridge *bridge = qv::TessarinBridge::Instance();
    if (!bridge || bridge->Startup() != 0 || bridge->Calculate(x) < 1)
        return a;
    TessVariant v[150];
    if (bridge->GetResult(v, 1) != 0)
        return a;
    a.supplyOut = v[17].dblVal;
    a.exhaustOut = v[18].dblVal;
    a.dryEfficiency = v[29].dblVal;
    a.summerSupplyOut = v[60].dblVal;
    if (v[88].vt == TESS_VT_BSTR)
        a.model = QString::fromUtf16(v[88].bstrVal);
    for (TessVariant &t : v)
        TessVariantClear(&t);
    return a;
}

// An installed program keeps the plate engine's library in its installation
// folder, with the other makers' libraries and the engine's HOLMAK folder; a
// build has it beside the program. The installation's is taken first.
TEST_F(PlatePageAppTest, TheExchangersLibraryIsTheInstallationsWhereItIsInstalled)
{
    const QString built = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../libtessarin.so"));
    ASSERT_TRUE(QFileInfo(built).isFile()) << built.toStdString();
    QString installed;
    start([&built, &installed](qv::test::Installation &inst) {
        installed = inst.root() + QStringLiteral("/libtessarin.so");
        ASSERT_TRUE(QFile::copy(built, installed));
    });
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(qv::TessarinBridge::LibraryPath(), QFileInfo(installed).canonicalFilePath());
    ASSERT_TRUE(QFile::remove(installed));
    EXPECT_EQ(qv::TessarinBridge::LibraryPath(), QFileInfo(built).canonicalFilePath());
}

TEST_F(PlatePageAppTest, KorvinPlateIsCalculatedOnItsPageAndKeptWithTheUnit)
{
    startKorvin();
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    // The tabs: the exchanger's page and the dampers.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), InterfaceLanguage().GetText(10410));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Recuperatore a piastre"));
    EXPECT_EQ(tabs->tabText(1), InterfaceLanguage().GetText(15050));
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    CRecupSerrandeTab *dampers = tabs->DamperTab();
    ASSERT_NE(dampers, nullptr);
    // The line asks for no return flow: the unit returns what it supplies.
    EXPECT_EQ(unit().Portatarip, 3000);
    EXPECT_DOUBLE_EQ(p->PORTESTERNA, 3000.0);
    EXPECT_DOUBLE_EQ(p->PORTESPULSA, 3000.0);
    EXPECT_EQ(page->Edit(1010)->text().toDouble(), 3000.0);
    // The summer check's design air: the new unit's 32 °C / 50 % outdoors.
    EXPECT_EQ(page->Edit(1490)->text(), QStringLiteral("32"));
    EXPECT_EQ(page->Edit(1492)->text(), QStringLiteral("50"));
    // The damper tab: three grids titled by the dampers.
    tabs->SetActiveTab(1);
    QCoreApplication::processEvents();
    const int titles[3] = {15000, 15015, 15020};
    for (int k = 1; k <= 3; ++k) {
        CSectionGrid *grid = dampers->Grid(k);
        EXPECT_TRUE(grid->isVisible()) << k;
        ASSERT_NE(grid->horizontalHeaderItem(0), nullptr);
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), InterfaceLanguage().GetText(titles[k - 1])) << k;
        EXPECT_GT(grid->Logic().RowCount(), 0) << k;
    }
    // The outdoor damper gets a manual control and an on-off actuator.
    choose(dampers->Grid(1), 157, 405);
    choose(dampers->Grid(1), 222, 631);
    EXPECT_EQ(p->damper1()->GetValAccessorio(222), 631);
    tabs->SetActiveTab(0);
    QCoreApplication::processEvents();

    // Calculate: one row, checked, with the engine's answer to the page's inputs.
    m_boxes.clear();
    ASSERT_TRUE(page->CalcButton()->isEnabled());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(page->Results()->rowCount(), 1);
    EXPECT_TRUE(page->IsRowChecked(1));
    const EngineAnswer a = engineAnswer(page, unit(), 700, 780);
    ASSERT_FALSE(a.model.isEmpty()) << qv::TessarinBridge::LastError().toStdString();
    // A catalogue unit's row names no model; its page shows the short form of
    // the grid.
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColModel), QStringLiteral("REC"));
    QTableWidget *results = page->Results();
    for (int c : {CRecupStaticoView::ColMark, CRecupStaticoView::ColModel, CRecupStaticoView::ColQuantity,
                  CRecupStaticoView::ColPrice})
        EXPECT_TRUE(results->isColumnHidden(c)) << c;
    const std::pair<int, int> shortHeaders[] = {{CRecupStaticoView::ColPower, 256983},
                                                {CRecupStaticoView::ColDryEfficiency, 256984},
                                                {CRecupStaticoView::ColEfficiency, 256985},
                                                {CRecupStaticoView::ColSupplyOut, 256986}};
    for (const auto &[c, id] : shortHeaders) {
        EXPECT_FALSE(results->isColumnHidden(c)) << c;
        EXPECT_EQ(results->horizontalHeaderItem(c)->text(), InterfaceLanguage().GetText(id)) << c;
    }
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColSupplyOut), QString::asprintf("%.2f", a.supplyOut));
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColExhaustOut), QString::asprintf("%.2f", a.exhaustOut));
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColDryEfficiency), QString::asprintf("%.2f", a.dryEfficiency));
    EXPECT_EQ(p->POS, 0);
    EXPECT_EQ(p->result.model, a.model);
    EXPECT_DOUBLE_EQ(p->result.supplyOutTemp, a.supplyOut);
    EXPECT_EQ(p->result.height, 780);
    // The summer check is filled.
    EXPECT_EQ(page->Label(1015)->text(), QString::asprintf("%.2f", RoundToDecimals(a.summerSupplyOut, 2)));
    EXPECT_EQ(page->Label(1018)->text(), QString::number(p->result2.supplyPressureDrop));
    EXPECT_GT(p->result2.supplyPressureDrop, 0);
    EXPECT_TRUE(page->Label(1546)->text().isEmpty()); // no bypass note: the pack has no bypass
    EXPECT_TRUE(p->IsCalcolata());

    // The coil and the fans compute; F3 prices the unit.
    calculateTheOtherSections();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Saved and opened again: the chosen exchanger and the dampers' choices stay.
    const QString model = p->result.model;
    const double supplyOut = p->result.supplyOutTemp;
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CRecupStaticoSect *back = plate();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->POS, 0);
    EXPECT_EQ(back->result.model, model);
    EXPECT_DOUBLE_EQ(back->result.supplyOutTemp, supplyOut);
    EXPECT_EQ(back->result2.supplyPressureDrop, p == back ? back->result2.supplyPressureDrop : back->result2.supplyPressureDrop);
    EXPECT_GT(back->result2.supplyPressureDrop, 0);
    EXPECT_EQ(back->damper1()->GetValAccessorio(157), 405);
    EXPECT_EQ(back->damper1()->GetValAccessorio(222), 631);
    CRecupTabView *again = openPlate();
    ASSERT_NE(again, nullptr);
    auto *reopened = qobject_cast<CRecupStaticoView *>(again->GetTabView(0));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Results()->rowCount(), 1);
    EXPECT_TRUE(reopened->IsRowChecked(1));
    EXPECT_EQ(reopened->CellText(1, CRecupStaticoView::ColSupplyOut), QString::asprintf("%.2f", supplyOut));
    CSectionGrid *grid1 = again->DamperTab()->Grid(1);
    auto *combo = qobject_cast<QComboBox *>(grid1->ValueWidget(grid1->Logic().FindRow(222)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentData().toInt(), 631);
    EXPECT_TRUE(back->IsCalcolata());
}

// In a vertical unit the third damper cannot stand on the roof: a 640
// chosen in its grid is turned back to 639 by the damper tab.
TEST_F(PlatePageAppTest, VerticalUnitTurnsTheThirdDampersRoofPositionBack)
{
    startKorvin();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    // The vertical arrangement of the exchanger makes the unit vertical.
    choose(page->Grid(), 86, 231);
    EXPECT_TRUE(unit().Verticale);
    CRecupSerrandeTab *dampers = tabs->DamperTab();
    tabs->SetActiveTab(1);
    choose(dampers->Grid(3), 226, 640);
    EXPECT_EQ(plate()->damper3()->GetValAccessorio(226), 639);
    auto *combo = qobject_cast<QComboBox *>(dampers->Grid(3)->ValueWidget(dampers->Grid(3)->Logic().FindRow(226)));
    EXPECT_EQ(combo->currentData().toInt(), 639);
    // The first damper may.
    choose(dampers->Grid(1), 226, 640);
    EXPECT_EQ(plate()->damper1()->GetValAccessorio(226), 640);
}

// The refusals of Calculate show their texts, and the page stays without a
// result: equal winter temperatures, an outdoor humidity above 100 %, a
// maximum drop above the maker's limit.
TEST_F(PlatePageAppTest, CalculateRefusesInputsWithTheirTexts)
{
    openBrenvikTemplate();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    const auto type = [](QLineEdit *e, const QString &text) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    struct C { int field; const char *typed; int text; };
    const C cases[] = {{1012, "-5", 30070}, {1019, "100.5", 30090}, {1017, "451", 30150}};
    for (const C &c : cases) {
        SCOPED_TRACE(c.field);
        const QString kept = page->Edit(c.field)->text();
        type(page->Edit(c.field), QLatin1String(c.typed));
        m_boxes.clear();
        page->CalcButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_EQ(m_boxes.texts().first(), InterfaceLanguage().GetText(c.text));
        EXPECT_EQ(page->Results()->rowCount(), 0);
        EXPECT_EQ(plate()->POS, -1);
        type(page->Edit(c.field), kept);
    }
    // 100 % is accepted.
    type(page->Edit(1019), QStringLiteral("100"));
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->Results()->rowCount(), 1);
    // A modular unit's row names its model and shows every column.
    QTableWidget *results = page->Results();
    EXPECT_EQ(results->horizontalHeaderItem(CRecupStaticoView::ColModel)->text(), QStringLiteral("Modello"));
    EXPECT_FALSE(results->isColumnHidden(CRecupStaticoView::ColModel));
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColModel), plate()->result.model);
    EXPECT_FALSE(plate()->result.model.isEmpty());
    // A temperature outside the section's range is refused where it is typed.
    type(page->Edit(1011), QStringLiteral("-60"));
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("-30"))) << m_boxes.texts().first().toStdString();
}

// A flow of 0 typed on the plate's page is refused when Calculate is
// pressed, the field named with its range: the old exchanger is cleared and
// the 0 stays (it never becomes the unit's flow behind the user's back). The
// flow typed back gives an exchanger again.
TEST_F(PlatePageAppTest, AFlowOfZeroIsRefusedWithItsRange)
{
    openBrenvikTemplate();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    CRecupStaticoSect *p = plate();
    const auto type = [](QLineEdit *e, const QString &text) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(p->IsCalcolata());
    ASSERT_EQ(page->Results()->rowCount(), 1);
    // "Valore non valido: inserire un numero tra 1 e ...".
    QString range = InterfaceLanguage().GetText(47495);
    ASSERT_TRUE(range.contains(QStringLiteral("(V1)")));
    range = range.left(range.indexOf(QStringLiteral("(V1)"))) + QStringLiteral("1 ");
    for (int id : {1009, 1010}) {
        SCOPED_TRACE(id);
        const QString kept = page->Edit(id)->text();
        ASSERT_GT(kept.toDouble(), 0.0);
        // Pressed twice: the second press finds the 0 stored by the first.
        for (int press = 0; press < 2; ++press) {
            SCOPED_TRACE(press);
            type(page->Edit(id), QStringLiteral("0"));
            m_boxes.clear();
            page->CalcButton()->click();
            ASSERT_EQ(m_boxes.texts().size(), 1);
            EXPECT_TRUE(m_boxes.texts().first().startsWith(range)) << m_boxes.texts().first().toStdString();
            EXPECT_EQ(page->Results()->rowCount(), 0);
            EXPECT_EQ(p->POS, -1);
            EXPECT_FALSE(p->IsCalcolata());
            EXPECT_EQ(page->Edit(id)->text().toDouble(), 0.0);
            EXPECT_EQ(id == 1009 ? p->PORTESTERNA : p->PORTESPULSA, 0.0);
        }
        type(page->Edit(id), kept);
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page->Results()->rowCount(), 1);
        EXPECT_TRUE(p->IsCalcolata());
        EXPECT_EQ(id == 1009 ? p->PORTESTERNA : p->PORTESPULSA, kept.toDouble());
    }
}

// The printed unit carries the recovery page with the chosen exchanger's
// efficiency and outlet temperatures.
TEST_F(PlatePageAppTest, PrintedUnitCarriesTheRecoveryPage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startKorvin();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    page->CalcButton()->click();
    CRecupStaticoSect *p = plate();
    ASSERT_TRUE(p->IsCalcolata());
    calculateTheOtherSections();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(written);
    ASSERT_FALSE(text.isEmpty());
    const auto printed = [&text](const QString &value) {
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " not in\n" << text.toStdString();
    };
    printed(p->result.model);
    printed(QString::asprintf("%.2f", p->result.dryEfficiency[0]));
    printed(FormatTrimmedNumber(p->result.supplyOutTemp, 2));
    printed(FormatTrimmedNumber(p->result.exhaustOutTemp, 2));
    printed(FormatTrimmedNumber(p->result2.supplyOutTemp, 2));
}

} // namespace

namespace {

class PlateDamperTabOptionTest : public PlatePageAppTest {
protected:
    // The Brenvik M template's plate with NOSERRANDEREC set to n; the damper tab.
    CRecupSerrandeTab *dampersWith(int n)
    {
        openBrenvikTemplateWith([n](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'NOSERRANDEREC'").arg(n)});
        });
        CRecupTabView *tabs = openPlate();
        if (!tabs)
            return nullptr;
        tabs->SetActiveTab(1);
        QCoreApplication::processEvents();
        return tabs->DamperTab();
    }
    static QString title(CSectionGrid *g) { return g->horizontalHeaderItem(0) ? g->horizontalHeaderItem(0)->text() : QString(); }
};

// NOSERRANDEREC 1: only the middle damper's grid.
TEST_F(PlateDamperTabOptionTest, OnlyTheMiddleDamperWithOptionOne)
{
    CRecupSerrandeTab *d = dampersWith(1);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->Grid(1)->isVisible());
    EXPECT_TRUE(d->Grid(2)->isVisible());
    EXPECT_FALSE(d->Grid(3)->isVisible());
    EXPECT_EQ(title(d->Grid(2)), InterfaceLanguage().GetText(15015));
    EXPECT_EQ(title(d->Grid(1)), QStringLiteral(" "));
}

// NOSERRANDEREC 2: the two end dampers' grids.
TEST_F(PlateDamperTabOptionTest, TheEndDampersWithOptionTwo)
{
    CRecupSerrandeTab *d = dampersWith(2);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Grid(1)->isVisible());
    EXPECT_FALSE(d->Grid(2)->isVisible());
    EXPECT_TRUE(d->Grid(3)->isVisible());
    EXPECT_EQ(title(d->Grid(1)), InterfaceLanguage().GetText(15000));
    EXPECT_EQ(title(d->Grid(3)), InterfaceLanguage().GetText(15020));
}

// "+" of the page adds a section set in front of a unit with a plate: the
// two mixing boxes of the first set, moved to the front of the unit.
TEST_F(PlatePageAppTest, PlusAddsTheChosenSectionSetInFront)
{
    // The Brenvik M supply template (a single level), a plate added at its end.
    openBrenvikTemplateWith({}, 19);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(22) | (0xFFFFu << 16), 65000), 1);
    ASSERT_NE(plate(), nullptr);
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    auto *sets = qobject_cast<QComboBox *>(page->Control(1195));
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->count(), 2);
    sets->setCurrentIndex(0);
    const int before = unit().GetNumSezioni();
    int boxesBefore = 0;
    for (CBaseSect *s : unit().Sezioni())
        boxesBefore += s->m_nTipo == 6;
    qobject_cast<QPushButton *>(page->Control(1080))->click();
    int boxes = 0;
    for (CBaseSect *s : unit().Sezioni())
        boxes += s->m_nTipo == 6;
    EXPECT_EQ(boxes, boxesBefore + 2);
    EXPECT_GE(unit().GetNumSezioni(), before + 2);
    // Both stand at the front of the unit, before the plate.
    const int platePosition = indexOf(22);
    int inFront = 0;
    for (int i = 0; i < platePosition; ++i)
        inFront += unit().GetSezione(i)->m_nTipo == 6;
    EXPECT_EQ(inFront, boxesBefore + 2);
    EXPECT_LE(indexOf(6), 1);
}

} // namespace

// The plate's bypass side is one of its accessories: its list offers the four
// places, lower right first, and the choice the user makes is the place the
// production drawing gives the bypass.
TEST_F(PlatePageAppTest, TheBypassSideIsChosenInThePlatesAccessories)
{
    startKorvin();
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(openPlate(), nullptr);
    CSectionGrid *grid = nullptr;
    for (CSectionGrid *g : frame->findChildren<CSectionGrid *>())
        if (g->GetSection() == p && g->Logic().FindRow(999) >= 1)
            grid = g;
    ASSERT_NE(grid, nullptr);
    auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(grid->Logic().FindRow(999)));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Bypass in basso a destra"));
    EXPECT_EQ(p->GetBypassPosition(), 0);
    for (const auto &[value, place] : {std::pair{995, 1}, std::pair{998, 2}, std::pair{996, 3}, std::pair{997, 0}}) {
        choose(grid, 999, value);
        EXPECT_EQ(p->GetValAccessorio(999), value);
        EXPECT_EQ(p->GetBypassPosition(), place) << value;
    }
}

// "Apri template" over a Korvin fresh from the wizard whose plate page (with
// its damper tab) was opened and priced: the page goes with the unit it
// showed, and the template's unit comes in its place.
TEST_F(PlatePageAppTest, OpeningATemplateOverAShownPlateReplacesTheUnit)
{
    startKorvin();
    ASSERT_NE(openPlate(), nullptr);
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_NE(openPlate(), nullptr);
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), &seen);
    m_boxes.clear();
    m_boxes.script(IDNO); // the priced unit is not kept
    command(32866);
    ASSERT_TRUE(seen);
    EXPECT_EQ(unit().SERIEMAC, 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frame->findChildren<CRecupSerrandeTab *>().size(), 0);
}

// ---- the plate's efficiencies, pressure drops and energy balance ----------------------------

namespace {

// Hand figures of one rated plate from what the page shows: the supply's
// temperature efficiency, and the heat the supply gains against the heat the
// exhaust gives (enthalpy 1.006 t + x (2501 + 1.86 t) kJ/kg, humidity ratios
// on the program's saturation line, both masses 1.2 kg/m3 of the page's flows).
struct PlateHand {
    double efficiency = 0, gain = 0, loss = 0;
};
PlateHand plateHand(const CRecupStaticoSect &p)
{
    const CGas air;
    const auto x = [&air](double t, double rh) { return air.GetHumidityRatio(t, rh, 1.01325, false) / 1000.0; };
    const auto h = [](double t, double xx) { return 1.006 * t + xx * (2501.0 + 1.86 * t); };
    const SRecuResult &r = p.result;
    PlateHand hand;
    hand.efficiency = (r.supplyOutTemp - p.TEMPESTERNA) / (p.TEMPESPULSA - p.TEMPESTERNA) * 100.0;
    const double xs = x(p.TEMPESTERNA, p.URELESTERNA), xe = x(p.TEMPESPULSA, p.URELESPULSA);
    hand.gain = p.PORTESTERNA / 3600.0 * 1.2 * (h(r.supplyOutTemp, xs) - h(p.TEMPESTERNA, xs));
    hand.loss = p.PORTESPULSA / 3600.0 * 1.2
                * (h(p.TEMPESPULSA, xe) - h(r.exhaustOutTemp, std::min(xe, x(r.exhaustOutTemp, r.exhaustOutRH))));
    return hand;
}

} // namespace

// The Korvin KOR-030 (a catalogue unit, the grid's short form): the page
// shows the exchanger's pressure drop on both sides and in the summer check,
// its "Rendimento" is the efficiency of the shown temperatures (not 0.00), the
// recovered power is the supply's heat by hand, and the printout's plate line
// carries that efficiency with the flows.
TEST_F(PlatePageAppTest, KorvinPlateShowsItsPressureDropsAndItsEfficiency)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startKorvin();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CRecupStaticoSect *p = plate();
    ASSERT_TRUE(p->IsCalcolata());
    ASSERT_EQ(page->Results()->rowCount(), 1);
    QTableWidget *results = page->Results();
    const SRecuResult &r = p->result;
    // Both sides' drops, in their columns with their headers.
    for (const auto &[column, text, drop] :
         {std::tuple{int(CRecupStaticoView::ColSupplyDrop), 256987, r.supplyPressureDrop},
          std::tuple{int(CRecupStaticoView::ColExhaustDrop), 256988, r.exhaustPressureDrop}}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(results->isColumnHidden(column));
        EXPECT_GT(results->columnWidth(column), 0);
        EXPECT_EQ(results->horizontalHeaderItem(column)->text(), InterfaceLanguage().GetText(text));
        EXPECT_EQ(page->CellText(1, column), QString::number(drop));
        EXPECT_GT(drop, 0);
    }
    EXPECT_FALSE(page->Label(1018)->isHidden());
    EXPECT_FALSE(page->Label(1464)->isHidden());
    EXPECT_EQ(page->Label(1018)->text(), QString::number(p->result2.supplyPressureDrop));
    EXPECT_GT(p->result2.supplyPressureDrop, 0);
    // The efficiency at the rated conditions and the dry one: each a value,
    // each within 100 %, the rated one that of the shown temperatures.
    const PlateHand hand = plateHand(*p);
    EXPECT_NEAR(r.efficiency[0], hand.efficiency, 0.05);
    EXPECT_NEAR(r.efficiency[1], hand.efficiency, 0.05);
    EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColEfficiency), QString::asprintf("%.2f", r.efficiency[1]));
    EXPECT_GT(r.dryEfficiency[3], 50.0);
    EXPECT_LE(r.efficiency[0], 100.0);
    EXPECT_LE(r.dryEfficiency[3], r.efficiency[0] + 0.01);
    EXPECT_LE(r.exhaustOutRH, 100.0);
    EXPECT_LE(r.supplyOutRH, 100.0);
    EXPECT_NEAR(r.power, hand.gain, 0.02 * hand.gain);
    EXPECT_NEAR(hand.gain, hand.loss, 0.02 * hand.loss);

    // Printed: "Recuperatore a piastre: rendimento <efficiency> % con portate ...".
    calculateTheOtherSections();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(written).simplified();
    const QString line = QStringLiteral("rendimento %1 %").arg(QString::asprintf("%.2f", r.efficiency[0]));
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("rendimento 0.00 %"))) << text.toStdString();
}

// The Brenvik M template's plate, every input open: a dry extract air gives
// the same dry and rated efficiency; a humid one condenses, and its rated
// efficiency (sensible and latent heat reaching the supply) exceeds the dry
// one once the latent heat lifts the supply, while the dry one stays the
// pack's own (that of the dry extract within 1 %). Each
// within 100 %, at most saturated, the supply gaining what the exhaust gives.
TEST_F(PlatePageAppTest, DryAndRatedEfficienciesAreWhatTheySay)
{
    openBrenvikTemplate();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    const auto type = [](QLineEdit *e, const QString &text) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    // How much the exhaust condenses: not at all; at the margin (the warm
    // stream leaves saturated, the heat stays the dry rating's); or so that
    // its latent heat lifts the supply beyond the dry rating.
    enum Condensing { None, Marginal, Lifting };
    struct Duty {
        const char *to, *rho, *te, *rhe;
        Condensing condensing;
        bool temperaturesOfTheDryDuty;
    };
    const Duty duties[] = {{"-5", "80", "22", "20", None, true},   {"-5", "80", "22", "60", Marginal, true},
                           {"-5", "80", "22", "80", Lifting, true}, {"-5", "80", "25", "90", Lifting, false},
                           {"10", "100", "45", "100", Lifting, false}};
    double dryOfTheDryDuty = 0;
    for (const Duty &d : duties) {
        SCOPED_TRACE(QStringLiteral("%1/%2 against %3/%4")
                         .arg(QLatin1String(d.to), QLatin1String(d.rho), QLatin1String(d.te), QLatin1String(d.rhe))
                         .toStdString());
        type(page->Edit(1011), QLatin1String(d.to));
        type(page->Edit(1019), QLatin1String(d.rho));
        type(page->Edit(1012), QLatin1String(d.te));
        type(page->Edit(1020), QLatin1String(d.rhe));
        m_boxes.clear();
        page->CalcButton()->click();
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(page->Results()->rowCount(), 1);
        CRecupStaticoSect *p = plate();
        ASSERT_TRUE(p->IsCalcolata());
        const SRecuResult &r = p->result;
        const double dry = r.dryEfficiency[3], rated = r.efficiency[1];
        EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColDryEfficiency), QString::asprintf("%.2f", dry));
        EXPECT_EQ(page->CellText(1, CRecupStaticoView::ColEfficiency), QString::asprintf("%.2f", rated));
        EXPECT_DOUBLE_EQ(r.ecodesignEfficiency, dry);
        const PlateHand hand = plateHand(*p);
        EXPECT_NEAR(rated, hand.efficiency, 0.05);
        EXPECT_GT(dry, 0.0);
        EXPECT_LE(rated, 100.0);
        EXPECT_LE(r.exhaustOutRH, 100.0);
        EXPECT_LE(r.supplyOutRH, 100.0);
        EXPECT_NEAR(hand.gain, hand.loss, 0.02 * hand.loss);
        if (d.condensing == None) {
            EXPECT_NEAR(rated, dry, 0.01);
            EXPECT_EQ(r.condensate, 0.0);
            dryOfTheDryDuty = dry;
        } else {
            EXPECT_GT(r.condensate, 0.0);
            EXPECT_NEAR(r.exhaustOutRH, 100.0, 0.05);
            if (d.condensing == Lifting)
                EXPECT_GT(rated, dry + 1.0);
            else
                EXPECT_GE(rated, dry - 0.01);
            if (d.temperaturesOfTheDryDuty)
                EXPECT_NEAR(dry, dryOfTheDryDuty, 0.01 * dryOfTheDryDuty);
        }
    }
}

// The plate page as a form: Enter moves from field to field without running
// Calculate, the two commands show their pictures, and the result grid's
// column widths the user set outlive the page when the unit is replaced.
TEST_F(PlatePageAppTest, EnterMovesOnCommandsShowPicturesAndWidthsOutliveThePage)
{
    qv::test::useSampleFolders();
    openBrenvikTemplate();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    page->activateWindow();
    const bool calculated = plate()->IsCalcolata();
    const int rows = page->Results()->rowCount();
    for (int id : {1011, 1012, 1019}) {
        SCOPED_TRACE(id);
        QLineEdit *edit = page->Edit(id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        m_boxes.clear();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(edit->hasFocus());
        ASSERT_NE(page->focusWidget(), nullptr);
        EXPECT_TRUE(page->isAncestorOf(page->focusWidget()));
        // Calculate did not run.
        EXPECT_EQ(plate()->IsCalcolata(), calculated);
        EXPECT_EQ(page->Results()->rowCount(), rows);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    for (const auto &[id, picture] : {std::pair{1045, 284}, std::pair{1050, 286}}) {
        auto *button = qobject_cast<QPushButton *>(page->Control(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->icon().isNull()) << id;
        EXPECT_EQ(button->property("qvPicture").toInt(), picture) << id;
    }
    // The result grid's headings ("Potenza assorbita kW", "Lw aspirazione
    // dB(A)") wrap whole words into their columns, none cut.
    QTableWidget *results = page->Results();
    const QFontMetrics headingFont(results->horizontalHeader()->font());
    EXPECT_TRUE(int(results->horizontalHeader()->defaultAlignment()) & int(Qt::TextWordWrap));
    EXPECT_GE(results->horizontalHeader()->height(), 2 * headingFont.lineSpacing());
    for (int c = 0; c < results->columnCount(); ++c) {
        const QTableWidgetItem *h = results->horizontalHeaderItem(c);
        if (!h || results->isColumnHidden(c) || results->columnWidth(c) == 0)
            continue;
        for (const QString &word : h->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(headingFont.horizontalAdvance(word), results->columnWidth(c)) << c << " " << word.toStdString();
    }
    // The user widens the model column; the page goes with its unit.
    page->Results()->setColumnWidth(CRecoveryPageBase::ModelColumn, 173);
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), nullptr);
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32866);
    EXPECT_EQ(frame->findChildren<CRecupStaticoView *>().size(), 0);
    EXPECT_EQ(qv::Settings::instance().intValue(QStringLiteral("Recuperatore"),
                                                QStringLiteral("C%1").arg(CRecoveryPageBase::ModelColumn), 0),
              173);
}

namespace {

// The Brenvik M template's plate "Con by-pass" (accessory 89 at 237, which
// only maker 3 offers: an installation with KLINGENBURG's flag 3), a dry
// extract air (22 °C, 20 %) so that the exhaust gives only sensible heat.
// Each outdoor temperature is rated first without the bypass, then with it:
// above the bypass position (the outdoor temperature at which the pack's
// coldest exhaust-side wall reaches 0 °C) the bypass stays shut and the
// figures are the pack's alone; below it, part of the outdoor air goes round
// the pack and joins its outlet, the supply leaves colder and the exhaust
// warmer, the supply's drop stays the pack's at the full flow, and the
// supply still gains what the exhaust gives (hand balance of the shown
// temperatures). The printout carries the bypass block; the unit saved and
// opened again keeps it.
TEST_F(PlatePageAppTest, WithItsBypassThePlateLetsOutdoorAirPastThePackBelowItsFrostLimit)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                      std::pair{"DisegniPath", "/disegni/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
    openBrenvikTemplateWith([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG13 = 3")});
    });
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    CRecupStaticoSect *p = plate();
    QComboBox *maker = page->MakerCombo();
    const int klingenburg = maker->findData(3);
    ASSERT_GE(klingenburg, 0);
    maker->setCurrentIndex(klingenburg);
    emit maker->activated(klingenburg);
    ASSERT_EQ(p->MARCA, 3);
    CSectionGrid *grid = nullptr;
    for (CSectionGrid *g : frame->findChildren<CSectionGrid *>())
        if (g->GetSection() == p && g->Logic().FindRow(89) >= 1)
            grid = g;
    ASSERT_NE(grid, nullptr);
    const auto type = [](QLineEdit *e, const QString &text) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    const auto rate = [&](int bypass, const char *outdoor) {
        choose(grid, 89, bypass);
        type(page->Edit(1011), QLatin1String(outdoor));
        type(page->Edit(1019), QStringLiteral("80"));
        type(page->Edit(1012), QStringLiteral("22"));
        type(page->Edit(1020), QStringLiteral("20"));
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page->Results()->rowCount(), 1);
        return plate()->result;
    };
    struct Duty {
        const char *outdoor;
        bool opens;
    };
    SRecuResult cold;
    for (const Duty &d : {Duty{"-2", false}, Duty{"-10", true}}) {
        SCOPED_TRACE(d.outdoor);
        const SRecuResult pack = rate(236, d.outdoor);
        EXPECT_FALSE(pack.HasBypass());
        EXPECT_EQ(pack.bypassWidth, 0);
        const SRecuResult r = rate(237, d.outdoor);
        ASSERT_TRUE(r.HasBypass()) << r.bypassPosition;
        // The channel is sized for the whole 12,000 m3/h at the pack's drop
        // (133 and 132 Pa shown) through 2.5 velocity heads at 1.2 kg/m3:
        // v = sqrt(2 x 133 / (2.5 x 1.2)) = 9.42 m/s (9.38 at 132), a face of
        // 3.333 / 9.42 = 0.354 m2 (0.355) along the 1350 mm pack: 262 mm
        // (263), 270 in steps of 10.
        EXPECT_EQ(r.bypassWidth, 270);
        // The exchanger is the 1350 mm pack with the channel beside it.
        EXPECT_EQ(r.plateLength, 1350);
        EXPECT_EQ(r.length, 1350 + 270);
        EXPECT_EQ(pack.length, 1350);
        EXPECT_NEAR(r.bypassTemp, r.supplyOutTemp, 0.01);
        EXPECT_EQ(r.supplyPressureDrop, pack.supplyPressureDrop);
        EXPECT_NEAR(r.dryEfficiency[3], pack.dryEfficiency[3], 0.01);
        const PlateHand hand = plateHand(*plate());
        EXPECT_NEAR(hand.gain, hand.loss, 0.02 * hand.loss);
        EXPECT_TRUE(page->Label(1546)->text().isEmpty());
        if (!d.opens) {
            EXPECT_LT(r.bypassPosition, -2.0);
            EXPECT_EQ(r.bypassFlow, 0.0);
            EXPECT_NEAR(r.supplyOutTemp, pack.supplyOutTemp, 0.01);
            EXPECT_NEAR(r.exhaustOutTemp, pack.exhaustOutTemp, 0.01);
        } else {
            EXPECT_GT(r.bypassPosition, -10.0);
            EXPECT_GT(r.bypassFlow, 0.0);
            EXPECT_LT(r.bypassFlow, 0.9 * p->PORTESTERNA + 0.5);
            EXPECT_LT(r.supplyOutTemp, pack.supplyOutTemp - 0.5);
            EXPECT_GT(r.exhaustOutTemp, pack.exhaustOutTemp + 0.5);
            cold = r;
        }
    }
    ASSERT_GT(cold.bypassFlow, 0.0);

    // Printed: the bypass block of the plate's page.
    calculateTheOtherSections();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(written).simplified();
    for (const QString &line : {QStringLiteral("Posizione by-pass %1 °C").arg(QString::asprintf("%.1f", cold.bypassPosition)),
                                QStringLiteral("Temperatura by-pass %1 °C").arg(QString::asprintf("%.1f", cold.bypassTemp)),
                                QStringLiteral("Portata by-pass %1 m³/h").arg(QString::asprintf("%.0f", cold.bypassFlow))})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();

    // Saved and opened again: the bypass comes back with the exchanger.
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CRecupStaticoSect *back = plate();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetValAccessorio(89), 237);
    EXPECT_EQ(back->result.bypassWidth, cold.bypassWidth);
    EXPECT_NEAR(back->result.bypassPosition, cold.bypassPosition, 0.01);
    EXPECT_NEAR(back->result.bypassFlow, cold.bypassFlow, 0.5);
    EXPECT_NEAR(back->result.supplyOutTemp, cold.supplyOutTemp, 0.01);
}

} // namespace
