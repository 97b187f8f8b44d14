// The multizone section and the gas heater in the running program: the
// Brenvik M multizone and gas-fired templates opened with "Apri template";
// the multizone's four tabs, "Calcola" on both coil tabs, the outlet count,
// Save, reopen and Save again; the gas heater's "Calcolo" with its model,
// power and pressure drop kept through Save and reopen; both printed; the
// multizone's length by the size row and STEPLEN on a copy of the sample.

#include "ProgramFixture.h"

#include "offer/PanelFields.h"

#include "app/TabView.h"
#include "core/Language.h"
#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "documents/ui/InfoOfferSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using qv::test::whenModal;

class MultizoneGasAppTest : public qv::test::RunningProgramTest {
protected:
    // The program on a copy of the sample with its coil library; change edits the copy first.
    void open(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start([change](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        frame->openOutputFile = [](const QString &) {};
        frame->resize(1400, 900);
        frame->show();
    }
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    // "Apri template": Brenvik M, 6,000 m3/h, size 5, the named template.
    void openTemplate(const QString &name)
    {
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("6000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("5"))
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
    }
    QWidget *showSection(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        return frame->m_sectionViews.value(index);
    }
    int saveOffer()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        command(32776);
        numberDialog.stop();
        return unit().IDOffer;
    }
    void reopen(int idOffer)
    {
        frame->document()->SetModifiedFlag(false);
        m_boxes.clear();
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    }
    // "Calcola" on both coil tabs of the multizone's tab view.
    void calculateCoils(CMultizonaTabView *tabs)
    {
        for (int i : {0, 1}) {
            tabs->SetActiveTab(i);
            auto *page = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(i));
            ASSERT_NE(page, nullptr) << i;
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    }
    // "Stampa..." to PDF; the PDF's text.
    QString printToPdf()
    {
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        // A private folder of its own for the PDF.
        m_pdfFolder = std::make_unique<QTemporaryDir>();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PDFPath"), m_pdfFolder->path() + QLatin1Char('/'));
        command(32823);
        const QDir dir(m_pdfFolder->path());
        const QStringList made = dir.entryList({QStringLiteral("*.PDF")}, QDir::Files);
        return made.size() == 1 ? qv::test::pdfText(dir.filePath(made.first())) : QString();
    }
    int lengthWithStep(const QString &step);
    std::unique_ptr<QTemporaryDir> m_pdfFolder;
};

TEST_F(MultizoneGasAppTest, MultizoneTemplateCalculatedSavedReopenedAndPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    open();
    openTemplate(QStringLiteral("Brenvik M multizona"));
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_FALSE(said.contains(QStringLiteral("non disponibili"))) << said.toStdString();
    QList<int> types;
    for (CBaseSect *s : unit().Sezioni())
        types << s->m_nTipo;
    ASSERT_EQ(types, (QList<int>{6, 10, 21, 15})) << said.toStdString();
    const int index = indexOf(15);
    auto *multi = dynamic_cast<CMultizonaSect *>(unit().GetSezione(index));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->m_nPartenze, 2);
    EXPECT_FALSE(multi->IsCalcolata());

    // Its four tabs: heating coil, cooling coil, dampers, outlets.
    auto *tabs = qobject_cast<CMultizonaTabView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    CLanguage &ui = InterfaceLanguage();
    EXPECT_EQ(tabs->tabText(0), ui.GetText(13020));
    EXPECT_EQ(tabs->tabText(1), ui.GetText(13030));
    EXPECT_EQ(tabs->tabText(2), ui.GetText(15050));
    EXPECT_EQ(tabs->tabText(3), ui.GetText(13000));
    EXPECT_EQ(multi->HeatingCoil().m_nTipo, 4);
    EXPECT_EQ(multi->CoolingCoil().m_nTipo, 3);
    calculateCoils(tabs);
    EXPECT_TRUE(multi->HeatingCoil().IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(multi->CoolingCoil().IsCalcolata());
    EXPECT_TRUE(multi->IsCalcolata());
    EXPECT_GT(multi->GetPerditaCarico(0), 0.0);

    // The outlet page takes 1 to 5: 6 is refused and named, 3 is taken.
    tabs->SetActiveTab(3);
    CMultizonaTab1 *outlets = tabs->OutletTab();
    ASSERT_NE(outlets, nullptr);
    for (const char *typed : {"6", "3"}) {
        m_boxes.clear();
        outlets->OutletEdit()->selectAll();
        QTest::keyClicks(outlets->OutletEdit(), QString::fromLatin1(typed));
        QTest::keyClick(outlets->OutletEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(multi->m_nPartenze, 3);
    EXPECT_TRUE(multi->IsCalcolata());

    // Saved and opened again: still calculated, its outlets and four linked part rows.
    const int idOffer = saveOffer();
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    reopen(idOffer);
    auto *multi2 = dynamic_cast<CMultizonaSect *>(unit().GetSezione(indexOf(15)));
    ASSERT_NE(multi2, nullptr);
    EXPECT_EQ(multi2->m_nPartenze, 3);
    EXPECT_TRUE(multi2->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int key = multi2->m_nIdSezOfferta;
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDSEZPADRE = %1").arg(key)).toInt(), 4);

    // Saved again: no row of the save before is left over.
    frame->document()->SetModifiedFlag(true);
    ASSERT_EQ(saveOffer(), idOffer);
    for (const char *table : {"SEZIONE_MULTIZONA", "SEZIONE_BATTERIE", "SEZIONE_ACCESSORI"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDSEZOFFERTA NOT IN (SELECT IDSezOfferta FROM "
                                       "offerta_sezioni)").arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_MULTIZONA s JOIN offerta_sezioni o ON o.IDSezOfferta = "
                                   "s.IDSEZOFFERTA WHERE o.IDOfferRighe = %1").arg(unit().IDOfferRighe))
                  .toInt(),
              1);

    // The printout: the section's page and its coils' pages.
    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CLanguage &print = PrintLanguage();
    const qsizetype title = text.indexOf(print.GetText(10340));
    ASSERT_GE(title, 0) << text.toStdString();
    const QString pages = text.mid(title);
    EXPECT_TRUE(pages.contains(print.GetText(15000))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(print.GetText(105770)));
    EXPECT_TRUE(pages.contains(print.GetText(13000)));
}

TEST_F(MultizoneGasAppTest, TheCalculatedMultizoneTakesItsDamperPanelsOnTheEndWall)
{
    open();
    openTemplate(QStringLiteral("Brenvik M multizona"));
    const int index = indexOf(15);
    auto *multi = dynamic_cast<CMultizonaSect *>(unit().GetSezione(index));
    ASSERT_NE(multi, nullptr);
    auto *tabs = qobject_cast<CMultizonaTabView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    calculateCoils(tabs);
    ASSERT_TRUE(multi->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    multi->CheckDimensioni(0);
    const infoSerranda heating = multi->Damper(1)->m_serranda;
    const infoSerranda cooling = multi->Damper(3)->m_serranda;
    ASSERT_GT(heating.dimB * heating.dimH, 0.0);
    ASSERT_GT(cooling.dimB * cooling.dimH, 0.0);
    // The end wall of the module's lower piece: a panel of the heating
    // dampers' size and one of the cooling dampers' size, turned.
    const auto panel = [](double w, double h) {
        svilPann p;
        pann::lucex(p) = w;
        pann::lucey(p) = h;
        return p;
    };
    infoPannelliSezione m;
    m.pareti[2].pannelli = {panel(10, 10), panel(cooling.dimH, cooling.dimB), panel(heating.dimB, heating.dimH)};
    multi->CalcGeometry(m);
    // The unit is as tall as the section: both sides are placed.
    ASSERT_GE(unit().Altezza, multi->GetAltezza());
    EXPECT_TRUE(pann::bEmpty(m.pareti[2].pannelli[2]));
    EXPECT_TRUE(pann::bEmpty(m.pareti[2].pannelli[1]));
    EXPECT_FALSE(pann::bEmpty(m.pareti[2].pannelli[0]));
    EXPECT_EQ(multi->Damper(3)->m_serranda.misura,
              QString::asprintf("%dx%d", int(cooling.dimB), int(cooling.dimH)));
    // No panel of the size: the opening is cut in the wall's first panel.
    infoPannelliSezione bare;
    bare.pareti[2].pannelli = {panel(2000, 2000)};
    multi->CalcGeometry(bare);
    ASSERT_FALSE(bare.pareti[2].pannelli[0].lavorazioni.isEmpty());
    const lavPann &cut = bare.pareti[2].pannelli[0].lavorazioni.last();
    EXPECT_EQ(cut.id, 2);
    EXPECT_EQ(cut.v6, int(cooling.dimB));
    EXPECT_EQ(cut.v7, int(cooling.dimH));
}

TEST_F(MultizoneGasAppTest, GasHeaterTemplateChoosesItsBurnerAndKeepsItThroughSaveAndReopen)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    open();
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    QList<int> types;
    for (CBaseSect *s : unit().Sezioni())
        types << s->m_nTipo;
    ASSERT_EQ(types, (QList<int>{10, 41, 21})) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int index = indexOf(41);
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ValueEdit()->text(), QStringLiteral("50"));
    EXPECT_EQ(page->InletEdit()->text(), QStringLiteral("-5"));

    // A temperature outside the field's range is refused and named.
    page->InletEdit()->setText(QStringLiteral("500"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts().at(0).contains(QStringLiteral("150")));
    page->InletEdit()->setText(QStringLiteral("-5"));

    // 50 kW from -5 C at 6,000 m3/h: GG 50 (120 Pa at 4,000 m3/h) within 400 Pa.
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString() << gas->m_nIdCaption;
    EXPECT_TRUE(page->ModelLabel()->text().startsWith(QStringLiteral("GG 50-ME2"))) << page->ModelLabel()->text().toStdString();
    EXPECT_EQ(page->PowerLabel()->text(), QStringLiteral("50.00 kW"));
    EXPECT_EQ(page->DropLabel()->text(), QStringLiteral("180.0 Pa"));
    EXPECT_EQ(page->OutletLabel()->text(), QString::asprintf("%.2f °C", CGasHeater::OutletFor(50.0, 6000.0, -5.0)));
    const QString model = gas->MODELLO;

    const int idOffer = saveOffer();
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    reopen(idOffer);
    auto *gas2 = dynamic_cast<CGasHeater *>(unit().GetSezione(indexOf(41)));
    ASSERT_NE(gas2, nullptr);
    EXPECT_TRUE(gas2->IsCalcolata()) << gas2->m_nIdCaption;
    EXPECT_EQ(gas2->MODELLO, model);
    EXPECT_DOUBLE_EQ(gas2->GetPerditaCarico(0), 180.0);

    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const qsizetype title = text.indexOf(PrintLanguage().GetText(10435));
    ASSERT_GE(title, 0) << text.toStdString();
    EXPECT_TRUE(text.mid(title).contains(QStringLiteral("GG 50-ME2"))) << text.mid(title).toStdString();
}

// The size row's lengths (without and with a droplet separator on the cooling
// coil) set to 1234 on a copy of the sample, and the option STEPLEN changed
// by `step`: the calculated multizone's length.
int MultizoneGasAppTest::lengthWithStep(const QString &step)
{
    open([&step](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE MULTIZONA SET LUNGHEZZA = 1234, LUNGHEZZASEP = 1234 WHERE IDMacchina = 5"), step});
    });
    openTemplate(QStringLiteral("Brenvik M multizona"));
    const int index = indexOf(15);
    auto *multi = index >= 0 ? dynamic_cast<CMultizonaSect *>(unit().GetSezione(index)) : nullptr;
    auto *tabs = multi ? qobject_cast<CMultizonaTabView *>(showSection(index)) : nullptr;
    if (!tabs)
        return -2;
    calculateCoils(tabs);
    return multi->IsCalcolata() ? multi->GetLunghezza() : -3;
}

TEST_F(MultizoneGasAppTest, MultizoneLengthRaisedToAStepOf100)
{
    EXPECT_EQ(lengthWithStep(QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 100 WHERE NOMEVALORE = 'STEPLEN'")), 1300);
}

TEST_F(MultizoneGasAppTest, MultizoneLengthWithoutAStepTakesTen)
{
    EXPECT_EQ(lengthWithStep(QStringLiteral("DELETE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'STEPLEN'")), 1240);
}

} // namespace
