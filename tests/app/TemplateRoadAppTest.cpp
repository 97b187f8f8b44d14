// The Brenvik M templates as a new user takes them: "Apri template" in a
// fresh program, or after a Pradel unit made with "Start...", each section
// calculated on its page, F3, "Dettaglio prezzi" to PDF, "Salva", "Stampa..."
// to PDF; then "Nuovo", "Apri..." on the saved offer: every section page, the
// information bar, the printout, the price detail and F3 show what they
// showed before the save, and nothing is marked modified.

#include "PriceDetailPdf.h"
#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

using qv::test::Installation;

// The name, flow and size key go as text to the "Apri template" dialog. The row is not an input:
// it is compared with the unit's m_idTemplate after the dialog, and it names the test case.
struct RoadTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
    bool afterPradel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoadTemplate. Without it a failing case prints as raw bytes.
void PrintTo(const RoadTemplate &t, std::ostream *os)
{
    *os << "row " << t.row << " " << t.name << (t.afterPradel ? " after a Pradel" : " fresh");
}

// The helpers each return what the program shows as text, so the test can take the same snapshots
// before the save and after the reopen and compare them. priceWithF3() is the exception: it leaves
// its text in sheetText, which the next call overwrites.
class TemplateRoadAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<RoadTemplate> {
protected:
    void startProgram()
    {
        qv::test::useSampleFolders();
        start([](Installation &inst) {
            // A failed ASSERT in this lambda leaves only the lambda, and startProgram() goes on;
            // the caller's ASSERT_NO_FATAL_FAILURE is what stops the test. QFile::link also fails
            // when the link's name already exists, so the root must not hold these libraries yet.
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    // F3 and OK; the sheet's price line kept.
    void priceWithF3()
    {
        // Emptied first, so a sheet that never opens leaves an empty text and not the price of the
        // call before.
        sheetText.clear();
        // Takes the place of the user at the sheet: the price label is read before OnOK ends the
        // sheet, and the sheet's own result goes back to the command.
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    // "Stampa..." to PDF with the price; its text without the date.
    QString print()
    {
        // Stays empty unless the program hands over a file to open, which is how a print that
        // produced nothing is noticed below.
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            // The price box is ticked only where the sheet enables it; control 1169 is ticked in
            // every case.
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        QString text = qv::test::pdfText(written);
        // The day is taken out so that two printouts made on either side of midnight still compare
        // equal.
        text.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<date>"));
        return text;
    }
    QString priceDetail()
    {
        return qv::test::priceDetailText(frame, [this](int id) { command(id); })
            .replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<date>"));
    }
    QStringList bar() const
    {
        // The order of the ids is fixed, so two bars compare entry by entry.
        QStringList texts;
        for (int id : {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149})
            texts << frame->infoBar()->text(id);
        return texts;
    }
    // What every section's page shows: its fields, labels and lists, tab by tab.
    QStringList pages()
    {
        // Every entry depends on the order of the sections, tabs and child widgets, since
        // differences() compares by position. Calling this also changes which section and tab the
        // window shows.
        QStringList shown;
        for (CBaseSect *s : unit().Sezioni()) {
            QWidget *root = showSection(s);
            if (!root)
                continue;
            QList<QWidget *> views{root};
            // A tabbed page gives one view per tab, each tab made active and its events handled
            // before its view is asked for; a tab without a view is left out. A page without tabs
            // is itself the only view.
            if (auto *tabs = qobject_cast<CTabFormView *>(root)) {
                views.clear();
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->SetActiveTab(i);
                    QCoreApplication::processEvents();
                    if (QWidget *v = tabs->GetTabView(i))
                        views << v;
                }
            }
            for (QWidget *v : views) {
                // Section position and view class open each entry, so a reported difference tells
                // which page it is on.
                const QString at = QStringLiteral("%1 %2 ").arg(s->m_nPosizione).arg(QLatin1String(v->metaObject()->className()));
                // Counts the visible edits of this view, which keeps edits with equal or empty
                // object names apart: two unnamed ones give "0=..." and "1=...".
                int n = 0;
                // isVisibleTo(v) asks whether the edit would show if its view did. Plain
                // isVisible() would drop the fields of every tab but the last one activated, as
                // the other views are hidden by now.
                for (QLineEdit *e : v->findChildren<QLineEdit *>())
                    if (e->isVisibleTo(v))
                        shown << at + e->objectName() + QString::number(n++) + QLatin1Char('=') + e->text();
                // Empty labels are skipped, so a label that is filled on one side only shifts the
                // entries after it and shows up as a run of differences.
                for (QLabel *l : v->findChildren<QLabel *>())
                    if (!l->text().isEmpty() && l->isVisibleTo(v))
                        shown << at + l->objectName() + QLatin1Char(':') + l->text();
                for (QComboBox *c : v->findChildren<QComboBox *>())
                    if (c->isVisibleTo(v))
                        shown << at + c->objectName() + QLatin1Char('=') + c->currentText();
                // Cells are read whether or not the table is visible; a cell without an item gives
                // no entry, while an item with empty text does.
                for (QTableWidget *g : v->findChildren<QTableWidget *>())
                    for (int r = 0; r < g->rowCount(); ++r)
                        for (int c = 0; c < g->columnCount(); ++c)
                            if (g->item(r, c))
                                shown << at + g->objectName() + QStringLiteral("[%1,%2]").arg(r).arg(c) + g->item(r, c)->text();
            }
        }
        return shown;
    }
    // Pairs the lists by index. value() gives an empty string past the end, so [a, b] against [a,
    // b, c] yields one line, "saved [] reopened [c]". One inserted entry makes the following ones
    // differ too, and an extra empty entry at the end goes unnoticed.
    static QStringList differences(const QStringList &a, const QStringList &b)
    {
        QStringList diff;
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                diff << QStringLiteral("saved [%1] reopened [%2]").arg(a.value(i), b.value(i));
        return diff;
    }
    void reopen(int idOffer)
    {
        // The wizard is modal and holds up command() until it closes, so the Cancel click has to
        // come from a timer running in the wizard's own event loop. A tick that finds no such
        // wizard active does nothing.
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        command(32777);
        // Stopped before the offer is opened, so no later wizard is cancelled by it.
        wizard.stop();
        // Answers the offer list with the saved id, without a row; it must be in place before the
        // open command runs.
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
    }
    QString sheetText;
};

TEST_P(TemplateRoadAppTest, SavedAndOpenedAgainTheTemplateUnitShowsPrintsAndPricesAsSaved)
{
    const RoadTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    if (t.afterPradel) {
        newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
        ASSERT_EQ(unit().SERIEMAC, 9);
        m_boxes.clear();
        // Queued ahead of the template command, which runs while the Pradel unit is open and this
        // test has not saved it.
        m_boxes.script(IDNO);
    }
    bool seen = false;
    // Prepared before the command, because the dialog is answered while the command is still
    // running; seen tells afterwards that it did come up.
    qv::test::answerTemplateDialog(QString::fromUtf8(t.name), QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                   &seen);
    command(32866);
    ASSERT_TRUE(seen) << boxes().toStdString();
    ASSERT_EQ(unit().m_idTemplate, t.row) << boxes().toStdString();
    // From here the boxes are collected over both the page calculations and F3. The last F3 is
    // compared with that list on its own, so a box from the calculations would fail the test as
    // well.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    priceWithF3();
    EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << " " << boxes().toStdString();
    const Currency price = unit().m_price;
    const QString priceShown = sheetText;
    const QStringList priceBoxes = m_boxes.texts();
    // Taken before save(), so the reopened pages are held against the unit as calculated, not as
    // the save left it.
    const QStringList shown = pages();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    // Taken after save(), unlike the pages, and used twice: right after the reopen and again after
    // the last F3.
    const QStringList savedBar = bar();
    const QString printed = print();
    EXPECT_FALSE(frame->document()->IsModified());
    const QString detail = priceDetail();
    EXPECT_TRUE(detail.contains(QStringLiteral("Dettaglio prezzi"))) << detail.toStdString();
    // The printout and the detail of the saved unit change nothing.
    EXPECT_EQ(unit().m_price, price);
    EXPECT_FALSE(frame->document()->IsModified());
    // QV_KEEP_PRINTS naming a folder: the printout and the detail are
    // written there, named by the template's row.
    if (const QString folder = qEnvironmentVariable("QV_KEEP_PRINTS"); !folder.isEmpty()) {
        // Row 19 gives "row19f-printed.txt" when fresh and "row19p-printed.txt" after a Pradel, so
        // the two cases do not overwrite each other. A file that cannot be opened is passed over
        // and fails nothing.
        const QString stem = QStringLiteral("%1/row%2%3-").arg(folder).arg(t.row).arg(t.afterPradel ? "p" : "f");
        for (const auto &[name, text] : {std::pair{"printed.txt", printed}, std::pair{"detail.txt", detail}}) {
            QFile f(stem + QLatin1String(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(text.toUtf8());
        }
    }
    // Leaves only the boxes of the reopen to be checked below.
    m_boxes.clear();

    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_EQ(bar(), savedBar);
    // The differences are joined and compared with an empty text, so a failure prints just the
    // entries that differ.
    EXPECT_EQ(differences(shown, pages()).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(differences(printed.split(QLatin1Char('\n')), print().split(QLatin1Char('\n'))).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_FALSE(frame->document()->IsModified());
    // Cleared again so that the list compared with priceBoxes holds this F3 alone.
    m_boxes.clear();
    priceWithF3();
    EXPECT_EQ(unit().m_price, price);
    EXPECT_EQ(sheetText, priceShown);
    EXPECT_EQ(m_boxes.texts(), priceBoxes);
    EXPECT_EQ(differences(detail.split(QLatin1Char('\n')), priceDetail().split(QLatin1Char('\n'))).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(bar(), savedBar);
}

// Each template comes twice, fresh and after a Pradel unit, with the same flow and size, so a
// failure of only the second points to something left over from the first unit.
INSTANTIATE_TEST_SUITE_P(
    BrenvikM, TemplateRoadAppTest,
    ::testing::Values(RoadTemplate{"Brenvik M mandata", "6000", "5", 19, false},
                      RoadTemplate{"Brenvik M mandata", "6000", "5", 19, true},
                      RoadTemplate{"Brenvik M mandata e ripresa", "12000", "7", 20, false},
                      RoadTemplate{"Brenvik M mandata e ripresa", "12000", "7", 20, true},
                      RoadTemplate{"Brenvik M espansione diretta", "6000", "5", 22, false},
                      RoadTemplate{"Brenvik M espansione diretta", "6000", "5", 22, true},
                      RoadTemplate{"Brenvik M miscela", "6000", "5", 25, false},
                      RoadTemplate{"Brenvik M miscela", "6000", "5", 25, true},
                      RoadTemplate{"Brenvik M umidificazione", "6000", "5", 21, false},
                      RoadTemplate{"Brenvik M umidificazione", "6000", "5", 21, true},
                      RoadTemplate{"Brenvik M filtrazione", "6000", "5", 24, false},
                      RoadTemplate{"Brenvik M filtrazione", "6000", "5", 24, true},
                      RoadTemplate{"Brenvik M recupero rotativo", "6000", "6", 29, false},
                      RoadTemplate{"Brenvik M recupero rotativo", "6000", "6", 29, true},
                      RoadTemplate{"Brenvik M multizona", "6000", "5", 26, false},
                      RoadTemplate{"Brenvik M multizona", "6000", "5", 26, true},
                      RoadTemplate{"Brenvik M bruciatore a gas", "6000", "5", 27, false},
                      RoadTemplate{"Brenvik M bruciatore a gas", "6000", "5", 27, true}),
    [](const ::testing::TestParamInfo<RoadTemplate> &info) {
        // Test names must be unique and may not hold the spaces of the template names; the row
        // alone would repeat, hence the ending, as in "Row19Fresh" and "Row19AfterPradel".
        return "Row" + std::to_string(info.param.row) + (info.param.afterPradel ? "AfterPradel" : "Fresh");
    });

// A template's coils on their pages before and after "Calcolo": until a coil
// is calculated its page shows no figure as a result (no 0 kW, 0 Pa, 0 m/s),
// then each result is the calculation's.
struct CoilTemplate {
    const char *name;
    int row;
};

void PrintTo(const CoilTemplate &t, std::ostream *os) { *os << "row " << t.row << " " << t.name; }

class UncalculatedCoilTableTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<CoilTemplate> {};

// Coils are taken in section order, each checked empty, calculated and checked again before the
// next. A coil calculated along with an earlier one would therefore stop the test at the
// IsCalcolata() check.
TEST_P(UncalculatedCoilTableTest, ACoilPageShowsNoFigureUntilTheCoilIsCalculated)
{
    const CoilTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QString::fromUtf8(t.name), t.row));
    // Velocity, flow, air drop, outlet temperature, capacity in kcal/h and kW.
    static const QList<int> results = {1110, 1111, 1075, 1052, 1067, 1068};
    int coils = 0;
    for (CBaseSect *s : unit().Sezioni()) {
        if (s->m_nTipo != 1 && s->m_nTipo != 3 && s->m_nTipo != 4)
            continue;
        ++coils;
        SCOPED_TRACE(testing::Message() << "coil " << s->m_nPosizione << " kind " << s->m_nTipo);
        ASSERT_FALSE(s->IsCalcolata());
        showSection(s);
        // Kind 1 has another view class than kinds 3 and 4, and both branches are cast to the
        // shared base to give the conditional one type. A null page stays null through the cast,
        // so the check below still catches it.
        CCoilPageControls *page = s->m_nTipo == 1 ? static_cast<CCoilPageControls *>(pageOf<CBatteriaEvapView>(s))
                                                  : static_cast<CCoilPageControls *>(pageOf<CBatteriaBaseView>(s));
        ASSERT_NE(page, nullptr);
        for (int id : results)
            EXPECT_EQ(page->Label(id)->text(), QString()) << id;
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        for (int id : results) {
            bool number = false;
            const double v = page->Label(id)->text().toDouble(&number);
            EXPECT_TRUE(number) << id << " " << page->Label(id)->text().toStdString();
            // 1052 is the outlet temperature, which may rightly be zero or below; the other
            // results have to be positive.
            if (id != 1052)
                EXPECT_GT(v, 0.0) << id;
        }
    }
    // Without this a template with no coil would pass with nothing checked.
    EXPECT_GT(coils, 0);
}

// Both templates are opened with the flow and size fixed in the test, 6000 and "5", so a template
// added here must accept that pair.
INSTANTIATE_TEST_SUITE_P(BrenvikM, UncalculatedCoilTableTest,
                         ::testing::Values(CoilTemplate{"Brenvik M mandata", 19},
                                           CoilTemplate{"Brenvik M espansione diretta", 22}),
                         [](const ::testing::TestParamInfo<CoilTemplate> &info) {
                             return "Row" + std::to_string(info.param.row);
                         });

} // namespace
