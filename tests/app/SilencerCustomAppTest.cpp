// The silencer and the custom section in the running program: a Pradel unit
// made through "Start..." with "SXS mandata" and "SLGC" ticked on its
// accessory page, the silencer page's candidate grid, the custom page typed
// and pasted into, and both kept through Save and reopen; the Brenvik M
// filtration template opened with "Apri template".

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/TabView.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/other/CustomSect.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using qv::test::whenModal;

class SilencerCustomAppTest : public qv::test::RunningProgramTest {
protected:
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    template <class Page> Page *pageAt(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        return tabs ? qobject_cast<Page *>(tabs->GetTabView(0)) : nullptr;
    }
    template <class Page> Page *openPage(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        return pageAt<Page>(index);
    }
    // "Start...", Pradel, 2,000 m3/h, the first size, the accessory page's
    // boxes ticked, OK.
    void newPradelUnit(std::initializer_list<int> boxes)
    {
        const QList<int> ticks(boxes);
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        answer.beforeOk([ticks](CSelAHUDlgSheet *w) {
            qv::test::pressOk(w);
            qv::test::pressOk(w);
            if (auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori()))
                for (int id : ticks)
                    acc->box(id)->click();
        });
        newUnitFromStart(1037, answer);
    }
    int saveOffer()
    {
        save();
        return unit().IDOffer;
    }
};

TEST_F(SilencerCustomAppTest, PradelSilencerAndCustomSectionFromTheAccessoryPage)
{
    // The sample's report templates and pictures, and the coil library the
    // unit's coils are rated with.
    qv::test::useSampleFolders();
    start([](qv::test::Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
    });
    frame->resize(1400, 900);
    frame->show();
    m_boxes.clear();
    newPradelUnit({1139, 1101});   // "SXS mandata", "SLGC"
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_FALSE(said.contains(QStringLiteral("non ancora disponibile"))) << said.toStdString();
    const int silIndex = indexOf(20), customIndex = indexOf(43);
    ASSERT_GE(silIndex, 0) << said.toStdString();
    ASSERT_GE(customIndex, 0) << said.toStdString();
    auto *sil = dynamic_cast<CSilenziatore *>(unit().GetSezione(silIndex));
    auto *custom = dynamic_cast<CCustomSect *>(unit().GetSezione(customIndex));
    ASSERT_TRUE(sil && custom);
    // Both stand in the drawing of the unit with a picture of their own.
    CUnitDrawing::Options measure;
    measure.measureOnly = true;
    CUnitDrawing::DrawUnit(unit(), nullptr, QRect(60, 40, 1, 200), measure);
    EXPECT_GT(sil->m_rcPicture.width(), 0);
    EXPECT_GT(custom->m_rcPicture.width(), 0);

    // The silencer page lists the candidates, largest 250 Hz attenuation first,
    // and takes the first row.
    auto *page = openPage<CSilenziatoreView>(silIndex);
    ASSERT_NE(page, nullptr);
    page->OnSeleziona();
    QTableWidget *grid = page->CandidateGrid();
    ASSERT_TRUE(grid->isVisibleTo(page));
    ASSERT_GE(grid->rowCount(), 2);
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_GE(grid->item(r - 1, CSilenziatoreView::kColumn250 - 1)->text().toDouble(),
                  grid->item(r, CSilenziatoreView::kColumn250 - 1)->text().toDouble());
    EXPECT_EQ(sil->SELPOS, 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    // A click on the second row takes its candidate.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(sil->SELPOS, 2);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(grid->item(0, 0)->text().isEmpty());
    const int index = grid->item(1, CSilenziatoreView::kColumnIndex - 1)->text().toInt();
    EXPECT_EQ(sil->NSETTI, page->Candidates().at(index).nSetti);
    EXPECT_TRUE(sil->IsCalcolata());

    // The custom page: a description with an apostrophe, its values, twelve
    // pasted lines, "&Applica".
    auto *cpage = openPage<CCustomView>(customIndex);
    ASSERT_NE(cpage, nullptr);
    QTest::keyClicks(cpage->DescriptionEdit(), QStringLiteral("Sezione d'ingresso speciale"));
    cpage->PriceEdit()->setText(QStringLiteral("1000"));
    QTest::keyClicks(cpage->PriceEdit(), QString());
    cpage->LengthField()->setText(QStringLiteral("500"));
    cpage->WeightEdit()->setText(QStringLiteral("35"));
    cpage->DropEdit()->setText(QStringLiteral("20"));
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("riga %1 dell'elenco").arg(i);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    cpage->PasteButton()->click();
    EXPECT_FALSE(custom->IsCalcolata());   // edited, not yet confirmed
    cpage->ApplyButton()->click();
    EXPECT_TRUE(custom->IsCalcolata());
    EXPECT_EQ(custom->m_strDescrizione, QStringLiteral("Sezione d'ingresso speciale"));
    EXPECT_EQ(custom->m_nLunghezza, 500);
    EXPECT_EQ(custom->m_astrAcc[12], QStringLiteral("riga 12 dell'elenco"));

    // Saved and opened again.
    const int idOffer = saveOffer();
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    auto *sil2 = dynamic_cast<CSilenziatore *>(unit().GetSezione(indexOf(20)));
    auto *custom2 = dynamic_cast<CCustomSect *>(unit().GetSezione(indexOf(43)));
    ASSERT_TRUE(sil2 && custom2);
    EXPECT_EQ(sil2->SELPOS, 2);
    // Its page lists the candidates again with the chosen second row marked,
    // without "Seleziona".
    auto *page2 = openPage<CSilenziatoreView>(indexOf(20));
    ASSERT_NE(page2, nullptr);
    ASSERT_GE(page2->CandidateGrid()->rowCount(), 2);
    EXPECT_TRUE(page2->CandidateGrid()->item(0, 0)->text().isEmpty());
    EXPECT_EQ(page2->CandidateGrid()->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(sil2->NSETTI, page2->Candidates().at(page2->CandidateGrid()->item(1, CSilenziatoreView::kColumnIndex - 1)->text().toInt()).nSetti);
    EXPECT_EQ(custom2->m_strDescrizione, QStringLiteral("Sezione d'ingresso speciale"));
    EXPECT_EQ(custom2->m_dPrezzo, 1000.0);
    EXPECT_EQ(custom2->m_nLunghezza, 500);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(custom2->m_astrAcc[i], lines.at(i - 1));

    // F3 prices the reopened unit once its coils and fans are calculated on
    // their pages; the printed offer carries the silencer page and the
    // custom description.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // Coils first: the fans' internal losses read their drops.
    for (const bool fans : {false, true}) {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (!fans && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                auto *coil = openPage<CBatteriaBaseView>(i);
                ASSERT_NE(coil, nullptr);
                coil->CalcButton()->click();
            } else if (fans && s->m_nTipo == 21) {
                auto *fan = openPage<CVentilView>(i);
                ASSERT_NE(fan, nullptr);
                fan->ComputeButton()->click();
                ASSERT_GT(fan->Results()->rowCount(), 0) << fan->MessageText().toStdString();
                fan->Results()->cellClicked(0, CVentilView::ColDescr);
            } else {
                continue;
            }
            EXPECT_TRUE(s->IsCalcolata()) << i << ' ' << s->m_nTipo << ' ' << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
    }
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    m_boxes.clear();
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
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
    QString baffles;
    sil2->GetReportVar(1000, baffles);
    for (const QString &value : {baffles, QStringLiteral("Sezione d'ingresso speciale"), lines.at(11)})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " not in\n" << text.toStdString();
}

// Without the candidate list (selection option 0: the layout by the velocity
// rule; 2: the layout by the master table) the page shows no grid and the
// section is laid out and rated as it is added.
TEST_F(SilencerCustomAppTest, WithoutTheCandidateListThePageHidesItsGrid)
{
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        start([mode](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'SELEZIONESILENZIATORI'").arg(mode)});
        });
        frame->resize(1400, 900);
        frame->show();
        newPradelUnit({1139});   // "SXS mandata"
        const int index = indexOf(20);
        ASSERT_GE(index, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        auto *sil = dynamic_cast<CSilenziatore *>(unit().GetSezione(index));
        ASSERT_NE(sil, nullptr);
        ASSERT_EQ(CSilenziatore::SelectionMode(), mode);
        auto *page = openPage<CSilenziatoreView>(index);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->CandidateGrid()->isVisibleTo(page));
        EXPECT_FALSE(page->SelectButton()->isVisibleTo(page));
        EXPECT_TRUE(sil->IsCalcolata());
        EXPECT_GT(sil->NSETTI, 0);
        // The attenuation is the row of the chosen length and thickness.
        double bands[8];
        ASSERT_TRUE(qv::sectAttenuation(sil->AttenuationKey(), bands));
        EXPECT_EQ(sil->m_adAttenuazione[2], bands[2]);
        TearDown();   // closes the program before the next start
    }
}

TEST_F(SilencerCustomAppTest, BrenvikFiltrationTemplateOpensWithItsFourFilters)
{
    start();
    frame->resize(1400, 900);
    frame->show();
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M filtrazione"), &seen);
    m_boxes.clear();
    command(32866);
    ASSERT_TRUE(seen);
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_FALSE(said.contains(QStringLiteral("non disponibili"))) << said.toStdString();
    ASSERT_EQ(unit().m_idTemplate, 24) << said.toStdString();
    QList<int> types;
    for (CBaseSect *s : unit().Sezioni())
        types << s->m_nTipo;
    EXPECT_EQ(types, (QList<int>{12, 9, 13, 14, 21, 24}));
    EXPECT_NE(dynamic_cast<CFiltriACellaTasca *>(unit().GetSezione(0)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriCarboneAttivo *>(unit().GetSezione(1)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriAssoluti *>(unit().GetSezione(2)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriRotativi *>(unit().GetSezione(3)), nullptr);

    // Saved and opened again: the classes and the cells stay.
    const int idOffer = saveOffer();
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(unit().GetNumSezioni(), 6);
    EXPECT_NE(dynamic_cast<CFiltriACellaTasca *>(unit().GetSezione(0)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriCarboneAttivo *>(unit().GetSezione(1)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriAssoluti *>(unit().GetSezione(2)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriRotativi *>(unit().GetSezione(3)), nullptr);
}

} // namespace

// The custom page's number fields while typed: a text that is no number yet
// ("N", "-", ".", "1e") raises no message and leaves the section's value (the
// last number typed); a field left with no number is refused once, with the
// range it takes, and shows the section's value again.
TEST_F(SilencerCustomAppTest, CustomNumbersAreCheckedWhenTheFieldIsLeft)
{
    start();
    frame->resize(1400, 900);
    frame->show();
    newPradelUnit({1101}); // "SLGC"
    const int customIndex = indexOf(43);
    ASSERT_GE(customIndex, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    auto *custom = dynamic_cast<CCustomSect *>(unit().GetSezione(customIndex));
    auto *page = openPage<CCustomView>(customIndex);
    ASSERT_TRUE(custom && page);
    QLineEdit *price = page->PriceEdit();
    price->setFocus();
    m_boxes.clear();
    for (const auto &[typed, value] : {std::pair{"N", 0.0}, std::pair{"-", 0.0}, std::pair{".", 0.0}, std::pair{"1e", 1.0},
                                       std::pair{"1500", 1500.0}}) {
        price->selectAll();
        QTest::keyClicks(price, QString::fromLatin1(typed));
        EXPECT_EQ(price->text(), QString::fromLatin1(typed));
        EXPECT_EQ(custom->m_dPrezzo, value) << typed;
    }
    EXPECT_EQ(m_boxes.texts(), QStringList());
    // A minus and Enter: refused, naming the range; the field shows 1500 again.
    price->setText(QStringLiteral("-"));
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Valore non valido: inserire un numero tra 0 e 1000000000")});
    EXPECT_EQ(price->text(), QStringLiteral("1500"));
    EXPECT_EQ(custom->m_dPrezzo, 1500.0);
    // "abc" typed: no box; the field left with Tab: refused once, naming the range.
    m_boxes.clear();
    page->activateWindow();
    QCoreApplication::processEvents();
    price->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(price->hasFocus());
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("abc"));
    EXPECT_EQ(m_boxes.texts(), QStringList());
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_FALSE(price->hasFocus());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Valore non valido: inserire un numero tra 0 e 1000000000")});
    EXPECT_EQ(price->text(), QStringLiteral("1500"));
    EXPECT_EQ(custom->m_dPrezzo, 1500.0);
}
