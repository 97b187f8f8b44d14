// The panes and the toolbar of the running program: the application started on
// a copy of the sample installation (Italian interface), a unit sized through
// the selection wizard, its section pages shown in the view pane.

#include "offer/ui/DlgPrezzi.h"
#include "core/NumberText.h"
#include <QLabel>
#include "ProgramFixture.h"

#include "app/AboutDlg.h"
#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "app/MainFrame.h"
#include "app/TabView.h"
#include "app/UnitView.h"
#include "app/Workspace.h"
#include "core/Options.h"
#include "core/ui/DlgCheckVersion.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/ui/WidgetMessageBox.h"
#include "sections/framework/BaseSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

namespace {

using qv::test::Installation;

class PanesAppTest : public qv::test::RunningProgramTest {
protected:
    void start(const std::function<void(Installation &)> &change = {})
    {
        // The installation's bitmaps folder, as the setup lays it out.
        RunningProgramTest::start([&change](Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/bmp"),
                                    inst.root() + QStringLiteral("/bmp")));
            if (change)
                change(inst);
        });
    }
    // "Start..." and Brenvik M (limits -30 and 65 degrees), the wizard answered.
    void newSizedUnit()
    {
        newBrenvikMUnit();
        ASSERT_EQ(unit().IDMacchina, 4);
    }
    void insert(int type)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
    }
    int indexOfType(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    CWorkspacePropsBar *props() { return frame->findChild<CWorkspacePropsBar *>(); }
    CWorkspaceBar *viewPane() { return frame->findChild<CWorkspaceBar *>(); }
};

TEST_F(PanesAppTest, PropertiesPaneShowsTheUnitChosenInTheWizard)
{
    start();
    ASSERT_NE(props(), nullptr);
    QTreeWidget *list = props()->List();
    // Before any unit: the placeholder group, in Italian.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Generale"));
    ASSERT_EQ(list->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->child(0)->text(0), QStringLiteral("Nessuna unità"));
    // Whole, not cut: its column holds the text past the row's two steps of
    // indentation and the cell's margins.
    EXPECT_GE(list->columnWidth(0) - 2 * list->indentation() - 8,
              list->fontMetrics().horizontalAdvance(QStringLiteral("Nessuna unità")));

    newSizedUnit();
    insert(26);
    insert(24);
    // The size selection again, as the menu runs it: the pane is rebuilt
    // from the unit once the new size is applied.
    answerWizard();
    command(32774);
    ASSERT_EQ(unit().IDMacchina, 4);
    QTreeWidgetItem *general = list->topLevelItem(0);
    EXPECT_EQ(general->text(0), QStringLiteral("Cliente"));
    ASSERT_GE(general->childCount(), 3);
    EXPECT_EQ(general->child(0)->text(0), QStringLiteral("Cliente"));
    EXPECT_EQ(general->child(0)->text(1), unit().Cliente);
    EXPECT_EQ(general->child(1)->text(0), QStringLiteral("Riferimento UTA"));
    EXPECT_EQ(general->child(1)->text(1), unit().RIFERIMENTO);

    // Ecodesign on (sample option) and the modular series 1: the application
    // types of the sample, in their order, with the unit's own chosen.
    ASSERT_EQ(unit().SERIEMAC, 1);
    ASSERT_GE(list->topLevelItemCount(), 2);
    QTreeWidgetItem *application = list->topLevelItem(1);
    EXPECT_EQ(application->text(0), QStringLiteral("Tipo applicazione"));
    ASSERT_EQ(application->childCount(), 1);
    QComboBox *types = props()->ComboOf(application->child(0));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Comfort"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("Processo industriale"));
    EXPECT_EQ(types->itemText(2), QStringLiteral("Igienica"));
    EXPECT_EQ(types->currentIndex(), unit().ECO_TIPOUTA);
}

TEST_F(PanesAppTest, StartDialogsNewUnitShowsInThePropertiesPaneAndTheInformationBar)
{
    start();
    // "Start...", Brenvik M and a size: the unit has no section yet.
    newSizedUnit();
    ASSERT_EQ(unit().GetNumSezioni(), 0);
    QTreeWidget *list = props()->List();
    QTreeWidgetItem *general = list->topLevelItem(0);
    EXPECT_EQ(general->text(0), QStringLiteral("Cliente"));
    ASSERT_GE(general->childCount(), 2);
    EXPECT_EQ(general->child(1)->text(0), QStringLiteral("Riferimento UTA"));
    EXPECT_EQ(general->child(1)->text(1), unit().RIFERIMENTO);

    // The information bar: each caption before its value.
    auto *bar = frame->findChild<CMyDialogBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(1196), QStringLiteral("Modello:"));
    EXPECT_EQ(bar->text(1068), QStringLiteral("Grandezza"));
    EXPECT_FALSE(unit().sigla.isEmpty());
    EXPECT_EQ(bar->text(1081), unit().sigla);
    // No section, no length yet: the size waits for the sections.
    EXPECT_EQ(bar->text(1160), QStringLiteral("-"));
    auto *grid = qobject_cast<QGridLayout *>(bar->layout());
    ASSERT_NE(grid, nullptr);
    const auto place = [grid, bar](int id) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(bar->label(id)), &row, &column, &rows, &columns);
        return QPair<int, int>(row, column);
    };
    EXPECT_EQ(place(1196), (QPair<int, int>(0, 0)));
    EXPECT_EQ(place(1081), (QPair<int, int>(0, 1)));
    EXPECT_EQ(place(1068), (QPair<int, int>(1, 0)));
    EXPECT_EQ(place(1160), (QPair<int, int>(1, 1)));
}

TEST_F(PanesAppTest, SectionPagesShowInTheViewPaneWithTheirTitle)
{
    start();
    newSizedUnit();
    insert(26);
    insert(24);
    const int inspection = indexOfType(26);
    ASSERT_GE(inspection, 0);
    CWorkspaceBar *pane = viewPane();
    ASSERT_NE(pane, nullptr);

    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(inspection), 0);
    EXPECT_EQ(pane->CurrentView(), frame->m_sectionViews.value(inspection));
    EXPECT_EQ(frame->viewStack()->currentWidget(), pane->CurrentView());
    // Brenvik M limits every section type to -30 .. 65 degrees.
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Quarvelo Select - T min -30 °C - T max 65 °C"));

    // The start page again: the plain caption.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 1000, 0);
    EXPECT_EQ(pane->CurrentView(), pane->StartPage());
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Quarvelo Select"));

}

TEST_F(PanesAppTest, ToolbarButtonsHaveIconsAndItalianTooltips)
{
    start();
    auto *bar = frame->findChild<QToolBar *>(QStringLiteral("Toolbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Barra strumenti"));
    EXPECT_EQ(props()->windowTitle(), QStringLiteral("Proprietà"));
    const struct {
        int command;
        int textId;
    } buttons[] = {{32777, 12500}, {32775, 12510}, {32776, 12520}, {32774, 12590}};
    for (const auto &b : buttons) {
        QAction *a = frame->action(b.command);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(bar->actions().contains(a)) << b.command;
        EXPECT_FALSE(a->icon().isNull()) << b.command;
        const QString expected = CMainFrame::Text(b.textId).section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        EXPECT_FALSE(expected.startsWith(QLatin1Char('['))) << b.textId; // the text exists
        EXPECT_EQ(a->toolTip(), expected) << b.command;
    }
}

TEST_F(PanesAppTest, DialogTextsComeFromTheInterfaceLanguage)
{
    start();
    CAboutDlg about(frame);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Informazioni su Quarvelo"));
    EXPECT_EQ(about.dllVersionButton()->text(), QStringLiteral("Mostra versione DLL"));
    CDlgCheckVersion check(frame);
    EXPECT_EQ(check.windowTitle(), QStringLiteral("Verifica versione database e DLL..."));
    auto *close = check.findChild<QPushButton *>(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Chiudi"));
}

TEST_F(PanesAppTest, MessageBoxButtonsAndUnitViewCommandsAreItalian)
{
    start();
    // The unit view's commands, in the unit menu and the context menu.
    auto *view = qobject_cast<CCTAView *>(frame->m_pUnitView);
    ASSERT_NE(view, nullptr);
    const struct {
        int command;
        const char *text;
    } commands[] = {{CCTAView::ID_ELIMINA_SEZIONE, "&Elimina sezione"},
                    {CCTAView::ID_FIT_TO_WINDOW, "Adatta alla finestra"},
                    {CCTAView::ID_MOVE_ON_TOP, "Sposta al livello superiore"},
                    {CCTAView::ID_MOVE_BOTTOM, "Sposta al livello inferiore"},
                    {CCTAView::ID_CREA_DISEGNO_BMP, "Crea disegno BMP"}};
    for (const auto &c : commands) {
        ASSERT_NE(view->Action(c.command), nullptr) << c.command;
        EXPECT_EQ(view->Action(c.command)->text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(frame->action(CCTAView::ID_FIT_TO_WINDOW)->text(), QStringLiteral("Adatta alla finestra"));

    // A question on screen: its buttons speak Italian, and the answer is the button clicked.
    const qv::MessageBoxHandler recorder = qv::setMessageBoxHandler({});
    qv::installWidgetMessageBoxes();
    QStringList labels;
    qv::test::whenModal<QMessageBox>([&labels](QMessageBox *box) {
        for (QAbstractButton *b : box->buttons())
            labels.append(b->text());
        box->button(QMessageBox::No)->click();
    });
    const int answer = qv::MessageBox(QStringLiteral("?"), QStringLiteral("Quarvelo"), MB_YESNOCANCEL | MB_ICONQUESTION);
    qv::test::whenModal<QMessageBox>([&labels](QMessageBox *box) {
        for (QAbstractButton *b : box->buttons())
            labels.append(b->text());
        box->button(QMessageBox::Ok)->click();
    });
    const int ok = qv::MessageBox(QStringLiteral("!"), QStringLiteral("Quarvelo"), MB_OK);
    qv::setMessageBoxHandler(recorder);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(ok, IDOK);
    labels.sort();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("&No"), QStringLiteral("&Sì"), QStringLiteral("Annulla"),
                                   QStringLiteral("OK")}));
}

TEST_F(PanesAppTest, F3RunsThePriceCommand)
{
    start();
    newSizedUnit();
    QAction *price = frame->action(32778);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->shortcut(), QKeySequence(Qt::Key_F3));
    // The sample user may see prices (option 1 at level 0): F3 opens the
    // price sheet, whose page prices the unit; OK keeps the result.
    QString shownPrice;
    int sheets = 0;
    frame->runPriceSheet = [&](CDlgPrezziSheet &sheet) {
        ++sheets;
        shownPrice = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    m_boxes.clear();
    unit().m_price = Currency(7, 0);   // a stale price is replaced
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_EQ(sheets, 1);
    EXPECT_NE(unit().m_price, Currency(7, 0));
    // The sheet shows the price, or, for a price that fails, why in place of
    // an amount; a failed price is never positive and the user is told why.
    if (unit().HasPrice()) {
        EXPECT_TRUE(shownPrice.endsWith(FormatCurrency(unit().m_price))) << shownPrice.toStdString();
    } else {
        EXPECT_FALSE(shownPrice.contains(FormatCurrency(unit().m_price))) << shownPrice.toStdString();
        if (unit().m_price < Currency()) {
            EXPECT_FALSE(shownPrice.isEmpty());
            EXPECT_FALSE(m_boxes.texts().isEmpty());
        }
    }
    // Save follows the price rule: a unit whose sections are all calculated
    // is saved once priced (or with extra prices); a unit still being put
    // together, as this size without sections, may be saved as it stands.
    EXPECT_EQ(frame->IsCommandEnabled(32776), unit().HasPrice() || !unit().m_extraPrezzi.isEmpty()
                                                  || !CMainFrame::SectionsCalculated(unit()));
    EXPECT_FALSE(unit().m_bCalcoloPrezzo);
}

TEST_F(PanesAppTest, WithoutThePriceRightF3PricesDirectly)
{
    // Option 1 above the user's level: no sheet, the unit is priced at once.
    start([](Installation &i) {
        i.exec(QStringLiteral("macchine"),
               {QStringLiteral("UPDATE [OPZIONI PER LIVELLO UTENTE] SET USERLEVEL = 9 WHERE CODOPZIONE = 1")});
    });
    newSizedUnit();
    int sheets = 0;
    frame->runPriceSheet = [&](CDlgPrezziSheet &) { return ++sheets, int(QDialog::Rejected); };
    unit().m_price = Currency(7, 0);
    m_boxes.clear();
    frame->action(32778)->trigger();
    EXPECT_EQ(sheets, 0);
    EXPECT_NE(unit().m_price, Currency(7, 0));
    // Whatever the two computations report is shown once, in one box.
    EXPECT_LE(m_boxes.texts().size(), 1);
    // The new unit is still to be saved: a price, or its failure, takes
    // nothing away from that.
    EXPECT_TRUE(m_app->document()->IsModified());
    EXPECT_FALSE(unit().m_bCalcoloPrezzo);
}

// A Pradel from the wizard with its coil and fan calculated on their pages:
// every label of the properties pane reads whole ("Potenza elettrica
// assorbita - Mandata" among them).
TEST_F(PanesAppTest, PropertiesPaneLabelsReadWhole)
{
    qv::test::useSampleFolders();
    start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
    frame->resize(1400, 900);
    frame->show();
    newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    ASSERT_EQ(unit().SERIEMAC, 9);
    const auto show = [this](CBaseSect *s) {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(s)), 0);
        QCoreApplication::processEvents();
    };
    for (CBaseSect *s : QList<CBaseSect *>(unit().Sezioni())) {
        if ((s->m_nTipo != 3 && s->m_nTipo != 4) || s->IsCalcolata())
            continue;
        show(s);
        auto *page = pageOf<CBatteriaBaseView>(s);
        ASSERT_NE(page, nullptr);
        page->CalcButton()->click();
        ASSERT_TRUE(s->IsCalcolata());
    }
    for (CBaseSect *s : QList<CBaseSect *>(unit().Sezioni())) {
        if (s->m_nTipo != 21 || s->IsCalcolata())
            continue;
        show(s);
        auto *page = pageOf<CVentilView>(s);
        ASSERT_NE(page, nullptr);
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        page->Results()->cellClicked(0, CVentilView::ColDescr);
    }
    QCoreApplication::processEvents();
    QTreeWidget *list = props()->List();
    int powers = 0;
    for (int g = 0; g < list->topLevelItemCount(); ++g)
        for (int r = 0; r < list->topLevelItem(g)->childCount(); ++r)
            if (list->topLevelItem(g)->child(r)->text(0).startsWith(QStringLiteral("Potenza elettrica assorbita")))
                ++powers;
    EXPECT_GT(powers, 0);
    // The labels' column as wide as its longest label needs, as the list
    // itself measures it.
    EXPECT_GE(list->columnWidth(0), static_cast<QAbstractItemView *>(list)->sizeHintForColumn(0));
    frame->document()->SetModifiedFlag(false);
}

} // namespace
