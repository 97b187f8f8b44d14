// The multizone section and the gas heater in the running program: the
// Brenvik M multizone and gas-fired templates opened with "Apri template";
// the multizone's four tabs, "Calcola" on both coil tabs, the outlet count,
// Save, reopen and Save again; the gas heater's "Calcolo" with its model,
// power and pressure drop kept through Save and reopen; both printed; the
// multizone's length by the size row and STEPLEN on a copy of the sample.

#include "ProgramFixture.h"

#include "offer/PanelFields.h"

#include "app/TabView.h"
#include "app/UnitView.h"
#include "offer/DamperMaterials.h"
#include "core/Language.h"
#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "documents/ui/InfoOfferSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
    QWidget *showSection(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        return frame->m_sectionViews.value(index);
    }
    int saveOffer()
    {
        save();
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
    // The heating deck's damper line and the damper's list price, with the
    // material's discount entry at `discount` and its width limit at `limit`.
    std::pair<double, double> discountedDamper(double discount, int limit);
    QString offerTextWithMaterial(const QString &material, CMultizonaSect **section,
                                  const QString &rows = QStringLiteral("1 = 1"));
    // The multizone template opened and both coils calculated on the tab view.
    CMultizonaSect *calculatedMultizone(CMultizonaTabView **tabView = nullptr)
    {
        openTemplate(QStringLiteral("Brenvik M multizona"));
        const int index = indexOf(15);
        auto *multi = index >= 0 ? dynamic_cast<CMultizonaSect *>(unit().GetSezione(index)) : nullptr;
        auto *tabs = multi ? qobject_cast<CMultizonaTabView *>(showSection(index)) : nullptr;
        if (!tabs)
            return nullptr;
        calculateCoils(tabs);
        if (tabView)
            *tabView = tabs;
        return multi->IsCalcolata() ? multi : nullptr;
    }
    // Chooses a value in a damper deck's grid of the damper tab, as the user does.
    static void chooseOnDamper(CMultizonaTabView *tabs, int which, int accessory, int value)
    {
        CSectionGrid *grid = tabs->DamperTab()->Grid(which);
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr);
        const int i = combo->findData(value);
        ASSERT_GE(i, 0) << value;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        QCoreApplication::processEvents();
    }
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
    ASSERT_EQ(types, (QList<int>{6, 10, 21, 24, 15})) << said.toStdString();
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

    // Saved and opened again: still calculated, its outlets and four linked
    // part rows. Every section is calculated (the fan chose its own on the
    // coils' hints), so the unit is priced first.
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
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
    ASSERT_EQ(types, (QList<int>{10, 41, 21, 24})) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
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

// A new size of the unit asks for the gas heater's burner again even when
// the supply size, its flow and its branch stay the same (here a return
// size given): the unit counts its size changes. Setting the same size again
// (as every refresh of the unit does) keeps the burner.
TEST_F(MultizoneGasAppTest, ANewUnitSizeAsksForTheGasHeatersBurnerAgain)
{
    open();
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    const int index = indexOf(41);
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const qint16 stamp = gas->m_nTimbroMisura;
    EXPECT_EQ(stamp, gas->SizeChangeCount());

    ASSERT_TRUE(unit().SetMacchina(unit().IDMacchina, unit().IDAhuRip, unit().PosRipresa));
    EXPECT_TRUE(gas->IsCalcolata());
    EXPECT_EQ(gas->m_nTimbroMisura, stamp);

    const int key = unit().IDMacchina;
    const double flow = unit().GetPortataAt(gas->GetPosizione());
    ASSERT_TRUE(unit().SetMacchina(key, unit().IDAhuRip == 4 ? 3 : 4, unit().PosRipresa));
    EXPECT_EQ(unit().IDMacchina, key);
    EXPECT_DOUBLE_EQ(unit().GetPortataAt(gas->GetPosizione()), flow);
    EXPECT_NE(gas->m_nTimbroMisura, stamp);
    EXPECT_EQ(gas->m_nTimbroMisura, gas->SizeChangeCount());
    EXPECT_FALSE(gas->IsCalcolata());

    // "Calcolo" chooses it again.
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The gas heater's page after the sections were loaded (the frame's hint 5):
// a heater that lost its burner chooses it again from its inputs, without a
// message, and the page shows it.
TEST_F(MultizoneGasAppTest, AfterALoadTheGasHeatersPageChoosesTheBurnerAgainQuietly)
{
    open();
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    const int index = indexOf(41);
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata());
    const QString model = gas->MODELLO;
    ASSERT_TRUE(unit().SetMacchina(unit().IDMacchina, unit().IDAhuRip == 4 ? 3 : 4, unit().PosRipresa));
    ASSERT_FALSE(gas->IsCalcolata());
    m_boxes.clear();
    frame->document()->UpdateAllViews(nullptr, 5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gas->IsCalcolata());
    EXPECT_EQ(gas->MODELLO, model);
    EXPECT_EQ(page->ModelLabel()->text(), model);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A burner chosen while the heater stood after the fan, whose outlet is above
// MAXTEMPWARNING: when the fan is moved behind the heater, the page's refresh
// marks the heater modified (not calculated) and says so.
TEST_F(MultizoneGasAppTest, AHeaterNoLongerAfterTheFanIsWarnedOfItsOutletTemperature)
{
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 10 WHERE NOMEVALORE = 'MAXTEMPWARNING'")});
    });
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_MOVESECTION, 1, 2), 1);
    QCoreApplication::processEvents();
    const int index = indexOf(41);
    ASSERT_GT(index, indexOf(21));
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(gas->TGOUT, 10.0);

    m_boxes.clear();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_MOVESECTION, indexOf(41), indexOf(21));
    QCoreApplication::processEvents();
    ASSERT_LT(indexOf(41), indexOf(21));
    EXPECT_FALSE(gas->IsCalcolata());
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(30125).trimmed())
                || m_boxes.texts().join(QLatin1Char('|')).contains(InterfaceLanguage().GetText(30125).trimmed()))
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

// With the burner model list (TIPOCALCOLOGASHEATER 2) the page lists the
// burner models: the template's heater takes its stored model when the unit
// is read, and a gas heater added to the unit takes the list's first model,
// which its page calculates at once.
class GasHeaterModelListTest : public MultizoneGasAppTest {
protected:
    void SetUp() override
    {
        MultizoneGasAppTest::SetUp();
        open([](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'TIPOCALCOLOGASHEATER'")});
            inst.exec(QStringLiteral("template"), {QStringLiteral("UPDATE [SEZIONE_BRUCIATORI] SET MODSEL = 'GG 80'")});
        });
        openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    }
    CGasHeaterView *pageOf(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
        return tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
    }
};

TEST_F(GasHeaterModelListTest, TheTemplatesHeaterTakesItsStoredModel)
{
    const int index = indexOf(41);
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    CGasHeaterView *page = pageOf(index);
    ASSERT_NE(page, nullptr);
    EXPECT_GE(page->ModelCombo()->count(), 2);
    EXPECT_EQ(page->ModelCombo()->currentText(), QStringLiteral("GG 80"));
    EXPECT_TRUE(gas->IsCalcolata()) << gas->m_nIdCaption << " " << gas->m_strUltimoMessaggio.toStdString();
    EXPECT_DOUBLE_EQ(gas->POTENZABRUCIATORE, 80.0);
    EXPECT_EQ(page->PowerLabel()->text(), QStringLiteral("80.00 kW"));
}

TEST_F(GasHeaterModelListTest, AGasHeaterAddedToTheUnitTakesTheFirstModel)
{
    const int before = unit().GetNumSezioni();
    CBaseSect *stored = unit().GetSezione(indexOf(41));
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, 41u | (0xFFFFu << 16), 65000);
    QCoreApplication::processEvents();
    ASSERT_EQ(unit().GetNumSezioni(), before + 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    int added = -1;
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i)->m_nTipo == 41 && unit().GetSezione(i) != stored)
            added = i;
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(added));
    ASSERT_NE(gas, nullptr);
    CGasHeaterView *page = pageOf(added);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->ModelCombo()->count(), 2);
    EXPECT_EQ(page->ModelCombo()->currentIndex(), 0);
    EXPECT_EQ(gas->MODSEL, page->ModelCombo()->itemText(0));
    EXPECT_EQ(gas->MODSEL, QStringLiteral("GG 30"));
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

// The unit's own module division builds the multizone's profiles: its lower
// piece carries the mark, the passage's horizontal profile at the supply
// branch's net height and the section's height; an upper piece of a section
// that fits the unit is left alone; a piece wider than the branch gets a
// vertical profile at each side of the passage.
TEST_F(MultizoneGasAppTest, TheMultizoneBuildsTheStructureProfilesOfItsModulePieces)
{
    open();
    CMultizonaSect *multi = calculatedMultizone();
    ASSERT_NE(multi, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    multi->CheckDimensioni(0);
    ASSERT_GE(unit().Altezza, multi->GetAltezza());
    const int netH = unit().GetNetAltezzaAt(99);
    const int netB = unit().GetNetBaseAt(99);

    // The fan is not selected yet: the user deletes it from the unit view,
    // the unit's other sections are calculated.
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    CBaseSect *fan = unit().GetSezione(indexOf(21));
    ASSERT_NE(fan, nullptr);
    view->viewport()->grab();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, fan->m_rcPicture.normalized().center());
    QCoreApplication::processEvents();
    view->Action(CCTAView::ID_ELIMINA_SEZIONE)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(indexOf(21), -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QStringList open;
    for (CBaseSect *x : unit().Sezioni())
        if (!x->IsCalcolata())
            open << QString::number(x->m_nTipo);
    ASSERT_TRUE(open.isEmpty()) << open.join(QLatin1Char(',')).toStdString();
    ASSERT_GT(multi->GetPosizione(), 1);

    unit().CalcPannelli(true);
    infoPannelliSezione module;
    bool found = false;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(multi) && m.pezzo == 0)
            module = m, found = true;
    QStringList seen;
    for (const infoPannelliSezione &m : unit().m_moduli) {
        QStringList names;
        for (CBaseSect *x : m.sezioni)
            names << (x ? QString::number(x->m_nTipo) : QStringLiteral("-"));
        seen << QStringLiteral("%1:%2").arg(m.pezzo).arg(names.join(QLatin1Char(',')));
    }
    ASSERT_TRUE(found) << seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(CMultizonaSect::OversizeMark(module), 1);
    EXPECT_DOUBLE_EQ(module.altezza, multi->GetAltezza());
    EXPECT_DOUBLE_EQ(multi->m_larghezzaFuoriSagoma, netB);
    const auto horizontalAt = [](const infoPareteSezione &wall, double y) {
        return std::any_of(wall.begin(), wall.end(), [y](const infoOmega &o) { return o.orizzontale && o.posYOmega == y; });
    };
    EXPECT_TRUE(horizontalAt(module.pareti.at(0), netH));

    // Pieces the section builds nothing in: the third, and the upper one of a section that fits.
    for (int piece : {2, 1}) {
        infoPannelliSezione m;
        m.pezzo = piece;
        CMultizonaSect::OversizeMark(m) = 1;
        multi->LoadParti(m);
        EXPECT_EQ(CMultizonaSect::OversizeMark(m), 0) << piece;
        EXPECT_TRUE(m.pareti.at(0).isEmpty()) << piece;
        EXPECT_TRUE(m.pareti.at(2).isEmpty()) << piece;
    }

    // A lower piece 400 mm wider than the branch: two vertical profiles
    // beside the passage on the back wall (and on the front: one level).
    infoPannelliSezione wide;
    const double width = unit().GetBaseAt(99) + 400;
    wide.larghezza = width;
    multi->LoadParti(wide);
    EXPECT_EQ(CMultizonaSect::OversizeMark(wide), 1);
    EXPECT_GE(wide.larghezza, width);
    EXPECT_DOUBLE_EQ(multi->m_larghezzaFuoriSagoma, wide.larghezza);
    const double half = (wide.larghezza - netB) * 0.5;
    const double extra = unit().GetProfileExtraHeight();
    for (double x : {half - extra, half + netB}) {
        for (int wall : {0, 2}) {
            const infoPareteSezione &w = wide.pareti.at(wall);
            EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const infoOmega &o) {
                return !o.orizzontale && o.posXOmega == x && o.lunghezza == multi->GetAltezza() - 2 * unit().GetProfileOffset();
            })) << x << " wall " << wall;
        }
    }
}

// The flanges and CAD objects of a module piece: the damper records each
// deck's place asks for (end wall, side wall, roof), at the deck's first
// position above the profile, the heating deck only on the piece of its own
// level; the coils drawn one after the other, the cooling coil beyond the
// heating coil's finned height, the piece's x given back.
TEST_F(MultizoneGasAppTest, TheDamperCadPassDrawsEachDeckByItsPlaceAndTheCoilsInTurn)
{
    open();
    CMultizonaTabView *tabs = nullptr;
    CMultizonaSect *multi = calculatedMultizone(&tabs);
    ASSERT_NE(multi, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    multi->CheckDimensioni(0);
    ASSERT_EQ(multi->GetMonoblocco(), 1);
    const double po = unit().GetProfileOffset();

    infoPannelliSezione lower;
    lower.lunghezza = 500;
    multi->CalcFlangeConn(lower);
    EXPECT_DOUBLE_EQ(lower.lunghezza, 500);
    const infoSerranda &cold = multi->Damper(3)->m_serranda;
    const double C = unit().m_cassaSerranda;
    // The cooling deck in the end wall: its edge-on strip in both side walls.
    EXPECT_DOUBLE_EQ(cold.dwgY1, cold.posY.first() + po);
    EXPECT_DOUBLE_EQ(cold.dwgY2, cold.dwgY1 + cold.dimH);
    const auto bodies = [&](const infoPannelliSezione &m, int face, double width) {
        QList<infoOggettiCad> out;
        for (const infoOggettiCad &o : m.oggettiCad)
            if (o.layer == QStringLiteral("SERRANDE") && o.tipo == 2 && o.vista == face && o.x2 == width)
                out.append(o);
        return out;
    };
    for (int face : {1, 3}) {
        const QList<infoOggettiCad> strip = bodies(lower, face, C);
        ASSERT_EQ(strip.size(), 1) << face;
        EXPECT_DOUBLE_EQ(strip.first().x1, cold.dwgX1);
        EXPECT_DOUBLE_EQ(strip.first().y1, cold.dwgY1);
        EXPECT_DOUBLE_EQ(strip.first().y2, cold.dwgY2);
    }
    CBatteriaSect &hot = multi->HeatingCoil();
    CBatteriaSect &cool = multi->CoolingCoil();
    ASSERT_GT(hot.AltAlettata, 0.0);
    EXPECT_DOUBLE_EQ(hot.m_dX0Dwg - hot.m_dCadOffsetX - hot.OffsetXBatteria, 500.0);
    EXPECT_DOUBLE_EQ(cool.m_dX0Dwg - cool.m_dCadOffsetX - cool.OffsetXBatteria, 500.0 + hot.AltAlettata);

    // The heating deck on the side wall, the cooling deck on the roof: the
    // upper piece of a section that fits the unit draws both, twice.
    chooseOnDamper(tabs, 1, 226, 641);
    chooseOnDamper(tabs, 3, 226, 640);
    multi->CheckDimensioni(0);
    infoPannelliSezione upper;
    upper.pezzo = 1;
    multi->CalcFlangeConn(upper);
    const infoSerranda &warm = multi->Damper(1)->m_serranda;
    // The side-wall routine gets the deck's place above the profile and
    // draws the damper there, a damper at the top of the wall (vertical
    // place 2) lifted by the profile once more; the opening towards the
    // next section then places the record's rectangle across the wall.
    const double entryY = warm.posY.value(0) + po;
    const double along = warm.lungoY ? warm.dimB : warm.dimH;
    const int warmFace = unit().latoispezione == 1 ? 1 : 3;
    QList<infoOggettiCad> faceOn = bodies(upper, warmFace, along);
    ASSERT_FALSE(faceOn.isEmpty());
    EXPECT_EQ(faceOn.size() % 2, 0) << "the same records in both passes";
    EXPECT_DOUBLE_EQ(faceOn.first().x1, po + (warm.lungoY ? warm.posY.first() : warm.posX.first()));
    EXPECT_DOUBLE_EQ(faceOn.first().y1, entryY + (warm.posVerticale == 2 ? po : 0.0));
    EXPECT_DOUBLE_EQ(warm.dwgX1, faceOn.first().x1);
    EXPECT_DOUBLE_EQ(warm.dwgY2 - warm.dwgY1, warm.dimH);
    // The roof deck seen edge-on in the side wall, from the profile.
    const QList<infoOggettiCad> roof = bodies(upper, 1, cold.dimH);
    ASSERT_FALSE(roof.isEmpty());
    EXPECT_TRUE(std::any_of(roof.begin(), roof.end(), [&](const infoOggettiCad &o) { return o.x1 == po; }));
    // The two passes write the same damper records, each with groups of its own.
    QList<infoOggettiCad> dampers;
    for (const infoOggettiCad &o : upper.oggettiCad)
        if (o.layer == QStringLiteral("SERRANDE"))
            dampers.append(o);
    const qsizetype n = dampers.size();
    ASSERT_GT(n, 0);
    ASSERT_EQ(n % 2, 0);
    for (qsizetype i = 0; i < n / 2; ++i) {
        const infoOggettiCad &a = dampers.at(i), &b = dampers.at(i + n / 2);
        EXPECT_EQ(QList<double>({a.x1, a.x2, a.y1, a.y2, double(a.vista), double(a.tipo)}),
                  QList<double>({b.x1, b.x2, b.y1, b.y2, double(b.vista), double(b.tipo)}));
        EXPECT_LT(a.identificativo, b.identificativo);
    }

    // A third piece draws nothing.
    infoPannelliSezione third;
    third.pezzo = 2;
    multi->CalcFlangeConn(third);
    EXPECT_TRUE(third.oggettiCad.isEmpty());
}

// The dampers in the wall views of the production drawing. On the lower
// piece the cooling deck's dampers stand in the far end wall of the unit's
// last section: seen edge-on in both side walls and the top view as a strip
// of the casing depth, face-on in the far end wall with their frame margins,
// the record given the drawn rectangle. Chosen on the damper tab, the
// heating deck's dampers stand in the side wall and the cooling deck's in
// the roof.
TEST_F(MultizoneGasAppTest, TheDampersStandInTheWallViewsOfTheirModulePiece)
{
    open();
    CMultizonaTabView *tabs = nullptr;
    CMultizonaSect *multi = calculatedMultizone(&tabs);
    ASSERT_NE(multi, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    multi->CheckDimensioni(0);
    ASSERT_EQ(multi->m_nPosizione, unit().GetNumSezioni());
    ASSERT_EQ(unit().PosRipresa, -1);
    ASSERT_FALSE(unit().m_bLivelloSuperiore);
    const double P = unit().GetProfileOffset(), C = unit().m_cassaSerranda;
    ASSERT_GT(C, 0.0);
    const double NB = unit().GetNetBaseAt(multi->m_nPosizione), OB = unit().GetOuterBaseAt(multi->m_nPosizione);
    CSerrandeSect *coldSet = multi->Damper(3);
    const infoSerranda &cold = coldSet->m_serranda;
    ASSERT_EQ(cold.numSerrande, 1);
    const double A = cold.dimB, H = cold.dimH;
    ASSERT_GT(A * H, 0.0);
    const double entryX2 = cold.dwgX2;
    // The damper rectangles of one view, in the order they were written.
    const auto of = [&](const infoPannelliSezione &m, int face) {
        QList<infoOggettiCad> out;
        for (const infoOggettiCad &o : m.oggettiCad)
            if (o.layer == QStringLiteral("SERRANDE") && o.tipo == 2 && o.vista == face)
                out.append(o);
        return out;
    };

    infoPannelliSezione lower;
    multi->CalcFlangeConn(lower);
    // The far end of the unit: the running x starts from the record's end less the profile.
    const double x = entryX2 - P, y1 = cold.posY.first() + P;
    EXPECT_DOUBLE_EQ(cold.dwgX1, x);
    EXPECT_DOUBLE_EQ(cold.dwgX2, C);
    EXPECT_DOUBLE_EQ(cold.dwgY1, y1);
    EXPECT_DOUBLE_EQ(cold.dwgY2, y1 + H);
    for (int face : {1, 3}) {
        const QList<infoOggettiCad> side = of(lower, face);
        ASSERT_EQ(side.size(), 1) << face;
        EXPECT_DOUBLE_EQ(side.first().x1, x);
        EXPECT_DOUBLE_EQ(side.first().x2, C);
        EXPECT_DOUBLE_EQ(side.first().y1, y1);
        EXPECT_DOUBLE_EQ(side.first().y2, y1 + H);
        EXPECT_EQ(side.first().posSezione, multi->m_nPosizione);
    }
    // Top view: across the net width, from the damper's horizontal place;
    // the actuator mark beside it.
    const QList<infoOggettiCad> top = of(lower, 4);
    ASSERT_GE(top.size(), 1);
    EXPECT_DOUBLE_EQ(top.first().x2, C);
    EXPECT_DOUBLE_EQ(top.first().y2, NB - cold.posX.first() + P);
    EXPECT_DOUBLE_EQ(top.first().y2 - top.first().y1, A);
    // Face-on in the far end wall, seen from the far end, with the frame margins.
    const double mx = multi->GetDamperSize(4, false, 1), my = multi->GetDamperSize(4, true, 1);
    const QList<infoOggettiCad> end = of(lower, 2);
    ASSERT_EQ(end.size(), 1);
    EXPECT_DOUBLE_EQ(end.first().x2, A + 2 * mx);
    EXPECT_DOUBLE_EQ(end.first().x1, OB - (P + cold.posX.first() - mx) - (A + 2 * mx));
    EXPECT_DOUBLE_EQ(end.first().y1, y1 - my);
    EXPECT_DOUBLE_EQ(end.first().y2, y1 + H + my);
    EXPECT_TRUE(of(lower, 0).isEmpty());   // the heating deck draws on the upper piece

    // The heating deck in the side wall, the cooling deck in the roof.
    chooseOnDamper(tabs, 1, 226, 641);
    chooseOnDamper(tabs, 3, 226, 640);
    multi->CheckDimensioni(0);
    CSerrandeSect *warmSet = multi->Damper(1);
    const infoSerranda &warm = warmSet->m_serranda;
    ASSERT_EQ(warm.numSerrande, 1);
    infoPannelliSezione upper;
    upper.pezzo = 1;
    multi->CalcFlangeConn(upper);
    const double wA = warm.dimB, wH = warm.dimH;
    const double wx = P + (warm.lungoY ? warm.posY.first() : warm.posX.first());
    const double wy = (warm.posVerticale == 2 ? P : 0.0) + warm.posY.first() + P;
    const double along = warm.lungoY ? wA : wH, across = warm.lungoY ? wH : wA;
    // Along the wall the record keeps the row's rectangle; across it the
    // opening towards the next section places the damper by its vertical
    // code (the side view of the damper placement).
    EXPECT_DOUBLE_EQ(warm.dwgX1, wx);
    EXPECT_DOUBLE_EQ(warm.dwgX2, wx + along);
    EXPECT_DOUBLE_EQ(warm.dwgY2 - warm.dwgY1, wH);
    const int warmFace = unit().latoispezione == 1 ? 1 : 3;
    const QList<infoOggettiCad> faceOn = of(upper, warmFace);
    ASSERT_GE(faceOn.size(), 2);
    EXPECT_DOUBLE_EQ(faceOn.first().x1, wx);
    EXPECT_DOUBLE_EQ(faceOn.first().x2, along);
    EXPECT_DOUBLE_EQ(faceOn.first().y1, wy);
    EXPECT_DOUBLE_EQ(faceOn.first().y2, wy + across);
    // Edge-on on one side of the top view, a strip of the casing depth.
    const auto strip = [&](int face, double x1) {
        for (const infoOggettiCad &o : of(upper, face))
            if (o.x1 == x1 && o.x2 == along && std::abs(o.y2 - o.y1) == C)
                return true;
        return false;
    };
    EXPECT_TRUE(strip(4, wx));
    // And in both end walls, a strip of the casing depth at the deck's height.
    for (int face : {0, 2}) {
        const QList<infoOggettiCad> ends = of(upper, face);
        EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const infoOggettiCad &o) {
            return o.x2 == C && o.y1 == wy && o.y2 == wy + across;
        })) << face;
    }

    // The roof: at the section's height, the casing depth above it; across
    // the top view from the damper's place.
    const double cA = cold.dimB, cH = cold.dimH;
    EXPECT_DOUBLE_EQ(cold.dwgX1, P);
    EXPECT_DOUBLE_EQ(cold.dwgX2, P + cH);
    EXPECT_DOUBLE_EQ(cold.dwgY1, multi->GetAltezza());
    EXPECT_DOUBLE_EQ(cold.dwgY2, multi->GetAltezza() + C);
    const QList<infoOggettiCad> side = of(upper, 1);
    EXPECT_TRUE(std::any_of(side.begin(), side.end(), [&](const infoOggettiCad &o) {
        return o.x1 == P && o.x2 == cH && o.y1 == cold.dwgY1 && o.y2 == cold.dwgY2;
    }));
    const QList<infoOggettiCad> ends = of(upper, 0);
    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const infoOggettiCad &o) {
        return o.x2 == cA && o.y1 == cold.dwgY1;
    }));
    const QList<infoOggettiCad> plan = of(upper, 4);
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const infoOggettiCad &o) {
        return o.x1 == P && o.x2 == cH && o.y1 == P + cold.posX.first() && o.y2 == P + cold.posX.first() + cA;
    }));
}

// The unit view draws the multizone's body and, at its far end, the damper
// of each deck in that deck's half of the body: the heating deck's in the
// upper half, the cooling deck's in the lower half, both inside the view; a
// grille chosen on the heating deck stands left of its damper, and a deck
// without a damper draws none.
TEST_F(MultizoneGasAppTest, TheUnitViewDrawsTheDampersOfBothDecksAtTheSectionsEnd)
{
    open();
    CMultizonaTabView *tabs = nullptr;
    CMultizonaSect *multi = calculatedMultizone(&tabs);
    ASSERT_NE(multi, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    const auto drawn = [&] {
        view->viewport()->grab();
        return multi->m_sovrapposizioni;
    };
    QList<QPair<QString, QRectF>> pieces = drawn();
    ASSERT_EQ(pieces.size(), 2);
    const QRectF body(multi->m_rcPicture);
    EXPECT_EQ(pieces.at(0).first, QStringLiteral("serrRecSX.emf"));
    EXPECT_EQ(pieces.at(1).first, QStringLiteral("serrRecSX.emf"));
    const double middle = body.center().y();
    const QRectF warm = pieces.at(0).second, cold = pieces.at(1).second;
    EXPECT_GE(warm.top(), body.top());
    EXPECT_LE(warm.bottom(), middle);
    EXPECT_GE(cold.top(), middle);
    EXPECT_LE(cold.bottom(), body.bottom() + 1);
    EXPECT_GT(warm.height(), 0.25 * body.height());
    EXPECT_DOUBLE_EQ(warm.height(), cold.height());
    EXPECT_NEAR(warm.left(), body.right() + 1, 1.0);
    EXPECT_DOUBLE_EQ(cold.left(), warm.left());
    // Both within what the view shows.
    const QRect shown = view->viewport()->rect();
    EXPECT_TRUE(QRectF(shown).contains(warm)) << warm.top();
    EXPECT_TRUE(QRectF(shown).contains(cold)) << cold.bottom();

    chooseOnDamper(tabs, 1, 91, 242);
    chooseOnDamper(tabs, 3, 182, 485);
    pieces = drawn();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces.at(0).first, QStringLiteral("serrRecSX.emf"));
    EXPECT_EQ(pieces.at(1).first, QStringLiteral("grigliav.emf"));
    EXPECT_NEAR(pieces.at(1).second.right(), pieces.at(0).second.left(), 0.01);
    EXPECT_DOUBLE_EQ(pieces.at(1).second.top(), pieces.at(0).second.top());
}

// Each of the multizone's four tabs shows its picture, the green of the
// picture strip showing through.
TEST_F(MultizoneGasAppTest, TheMultizoneTabsShowTheirPictures)
{
    open();
    openTemplate(QStringLiteral("Brenvik M multizona"));
    auto *tabs = qobject_cast<CMultizonaTabView *>(showSection(indexOf(15)));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    QList<QImage> seen;
    for (int i = 0; i < 4; ++i) {
        const QIcon icon = tabs->tabIcon(i);
        ASSERT_FALSE(icon.isNull()) << i;
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << i;          // the green corner
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(drawn) << i;
        EXPECT_FALSE(seen.contains(image)) << i;                // a picture of its own
        seen.append(image);
    }
}

// A damper set's sheet-metal parts, computed with the section's price, are
// listed in the multizone's offer text after the damper and actuator rows
// and before the coils.
TEST_F(MultizoneGasAppTest, TheDamperSetsSheetPartsFollowTheirRowsInTheOfferText)
{
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], CAMPO06, CAMPO07, "
                                  "CAMPO08, CAMPO09, CAMPO20, CAMPO21, CAMPO22, UM, CAMPO37, CAMPO39, CAMPO42, IDMACCHINA) "
                                  "VALUES (974900, 27, 2, 'SRTRAVERSO', 1, '600', '120', '20', '20', '2', '-1', '1.0', "
                                  "'KG', '2', '2', '5', 0)")});
    });
    CMultizonaSect *multi = calculatedMultizone();
    ASSERT_NE(multi, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(multi->Damper(1)->m_aLamiere.isEmpty());
    ASSERT_FALSE(multi->Damper(3)->m_aLamiere.isEmpty());
    multi->CheckDimensioni(0);
    multi->CalcPrezzo();
    QString text;
    multi->FillOfferText(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<int> sheetRows;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(QStringLiteral("SRTRAVERSO ")) && lines.at(i).contains(QStringLiteral("x120 mm\t")))
            sheetRows.append(i);
    ASSERT_EQ(sheetRows.size(), 2) << text.toStdString();
    const QString coolingRow = PrintLanguage().GetText(15020) + QLatin1Char(' ') + multi->Damper(3)->m_serranda.descrizione;
    int coolingAt = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(coolingRow))
            coolingAt = i;
    EXPECT_GT(sheetRows.first(), coolingAt);
    EXPECT_TRUE(lines.at(sheetRows.first()).contains(QStringLiteral("N°2.00"))) << lines.at(sheetRows.first()).toStdString();
    // The coils follow: an empty row ends the damper rows.
    ASSERT_LT(sheetRows.last() + 1, lines.size());
    EXPECT_TRUE(lines.at(sheetRows.last() + 1).isEmpty());
}

// A damper priced by a section's formula (PRSERR, kind 0) takes the code
// prefix, the name and the group of the unit's damper material row; a
// material without a row gives the plain code.
TEST_F(MultizoneGasAppTest, AFormulaPricedDamperNamesTheUnitsDamperMaterial)
{
    const struct {
        int material;
        const char *prefix;
        int name;
        const char *group;
    } cases[] = {{1, "SEZN", 16810, "SERRANDE"}, {2, "SEAL", 16830, "SERRANDE"}, {7, "", 0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.material);
        open([&c](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'MATSERRANDEDEFAULT'")
                           .arg(c.material)});
        });
        openTemplate(QStringLiteral("Brenvik M multizona"));
        ASSERT_EQ(unit().MATSERRANDE, c.material);
        CBaseSect *s = unit().GetSezione(indexOf(10));
        ASSERT_NE(s, nullptr);
        m_boxes.clear();
        const qsizetype before = s->m_aDistinta.size();
        const double price = s->EvalFormula(QStringLiteral("PRSERR(0;2;900;400)"));
        ASSERT_GT(price, 0.0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(s->m_aDistinta.size(), before + 1);
        const elemdistbase &e = s->m_aDistinta.last();
        EXPECT_EQ(e.codice, QString::fromLatin1(c.prefix) + QStringLiteral("0900x0400"));
        EXPECT_EQ(e.gruppo, QString::fromLatin1(c.group));
        if (c.name > 0) {
            const QString name = InterfaceLanguage().GetText(c.name);
            ASSERT_FALSE(name.isEmpty());
            EXPECT_EQ(e.descrizione, QStringLiteral("%1 900x400 %2").arg(InterfaceLanguage().GetText(560100), name));
        }
        EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        TearDown();   // the next material on a fresh installation
        SetUp();
    }
}

// Asking the section whether it is calculated has its tab view refresh its
// caption; the tab view keeps none of its own.
TEST_F(MultizoneGasAppTest, AskingTheSectionRefreshesItsPagesCaption)
{
    open();
    CMultizonaTabView *tabs = nullptr;
    CMultizonaSect *multi = calculatedMultizone(&tabs);
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->m_pPagina.data(), tabs);
    const int before = tabs->CaptionRequests();
    EXPECT_TRUE(multi->IsCalcolata());
    EXPECT_EQ(tabs->CaptionRequests(), before + 1);
    // Closed with the section's views: the section no longer reaches it.
    delete tabs;
    EXPECT_TRUE(multi->m_pPagina.isNull());
    EXPECT_TRUE(multi->IsCalcolata());
}

// The damper material of the unit (a new unit takes the installation's
// default, MATSERRANDEDEFAULT): the material's row names the
// heading of the offer's damper rows, the material in the report's damper
// text and the code prefix of the damper bill items; a material without a
// row keeps the plain rows. `material` is the installation's default damper
// material; `rows` the material rows the installation keeps.
QString MultizoneGasAppTest::offerTextWithMaterial(const QString &material, CMultizonaSect **section,
                                                   const QString &rows)
{
    open([&material, &rows](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'MATSERRANDEDEFAULT'")
                       .arg(material),
                   QStringLiteral("DELETE FROM [MATERIALI SERRANDE] WHERE NOT (%1)").arg(rows)});
        inst.exec(QStringLiteral("language"),
                  {QStringLiteral("UPDATE Italiano SET DESCR = '(V1) (V7) (V2) mm - (V8) Pa' WHERE IDDESCR = 103270"),
                   QStringLiteral("UPDATE English SET DESCR = '(V1) (V7) (V2) mm - (V8) Pa' WHERE IDDESCR = 103270")});
    });
    CMultizonaSect *multi = calculatedMultizone();
    if (!multi)
        return QStringLiteral("not calculated");
    multi->CheckDimensioni(0);
    multi->CalcPrezzo();
    QString text;
    multi->FillOfferText(text);
    *section = multi;
    return text;
}

TEST_F(MultizoneGasAppTest, TheDamperRowsOfTheOfferNameTheUnitsDamperMaterial)
{
    CMultizonaSect *multi = nullptr;
    const QString text = offerTextWithMaterial(QStringLiteral("1"), &multi);
    ASSERT_NE(multi, nullptr) << text.toStdString();
    ASSERT_EQ(qv::MaterialiSerrande().size(), 2);
    ASSERT_EQ(unit().MATSERRANDE, 1);
    EXPECT_EQ(unit().GetCipValueD(1, 0), 954500);
    EXPECT_EQ(unit().GetCipValueStr(2, 5), QStringLiteral("SEAL"));
    EXPECT_EQ(unit().GetCipValueD(7, 0), -1);
    EXPECT_EQ(unit().GetCipValueStr(7, 5), QString());

    const QString heading = InterfaceLanguage().GetText(954500);
    ASSERT_FALSE(heading.isEmpty());
    const infoSerranda &warm = multi->Damper(1)->m_serranda;
    const QString warmRow = PrintLanguage().GetText(15000) + QLatin1Char(' ') + warm.descrizione;
    int rows = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(warmRow) && ++rows)
            EXPECT_TRUE(line.endsWith(QLatin1Char('\t') + heading)) << line.toStdString();
    EXPECT_EQ(rows, 1) << text.toStdString();
    const QString code = QString::asprintf("SEZN%.4dx%.4d", int(warm.dimH), int(warm.dimB));
    EXPECT_TRUE(std::any_of(multi->m_aDistinta.begin(), multi->m_aDistinta.end(),
                            [&](const elemdistbase &e) { return e.codice == code || e.codArt == code; }))
        << code.toStdString();
    QString report;
    multi->GetReportVar(30, report);
    EXPECT_TRUE(report.startsWith(PrintLanguage().GetText(16810).trimmed() + QLatin1Char(' '))) << report.toStdString();
}

std::pair<double, double> MultizoneGasAppTest::discountedDamper(double discount, int limit)
{
    open([&](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE SCONTI SET SCONTO32 = %1").arg(discount)});
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [MATERIALI SERRANDE] SET LARGHEZZASCONTO = %1").arg(limit)});
    });
    CMultizonaSect *multi = calculatedMultizone();
    if (!multi)
        return {-1, -1};
    multi->CheckDimensioni(0);
    multi->CalcPrezzo();
    const infoSerranda &r = multi->Damper(1)->m_serranda;
    int h = int(r.dimH), w = int(r.dimB), pieces = 1;
    double weight = 0;
    const Currency list = qv::PrezzoCameraMiscela(h, w, unit().MATSERRANDE + 1, 0, pieces, weight);
    return {multi->m_aPrezzi.value(1).prezzo.toDouble(), list.toDouble()};
}

// The material's discount entry applies to dampers up to its width limit.
TEST_F(MultizoneGasAppTest, TheDamperMaterialsDiscountAppliesUpToItsWidthLimit)
{
    const auto [discounted, list] = discountedDamper(0.25, 3000);
    ASSERT_GT(list, 0.0);
    EXPECT_NEAR(discounted, list * 0.75, 0.01);
}

TEST_F(MultizoneGasAppTest, ADamperWiderThanTheMaterialsLimitHasNoDiscount)
{
    const auto [price, list] = discountedDamper(0.25, 100);
    ASSERT_GT(list, 0.0);
    EXPECT_NEAR(price, list, 0.01);
}

TEST_F(MultizoneGasAppTest, AluminiumDampersHaveTheirOwnHeading)
{
    CMultizonaSect *multi = nullptr;
    QString text = offerTextWithMaterial(QStringLiteral("2"), &multi);
    ASSERT_NE(multi, nullptr) << text.toStdString();
    ASSERT_EQ(unit().MATSERRANDE, 2);
    EXPECT_TRUE(text.contains(QLatin1Char('\t') + InterfaceLanguage().GetText(954501))) << text.toStdString();
    EXPECT_FALSE(text.contains(InterfaceLanguage().GetText(954500)));
}

TEST_F(MultizoneGasAppTest, ADamperMaterialWithoutARowKeepsThePlainDamperRows)
{
    CMultizonaSect *multi = nullptr;
    QString text = offerTextWithMaterial(QStringLiteral("1"), &multi, QStringLiteral("IDMATERIALE = 2"));
    ASSERT_NE(multi, nullptr) << text.toStdString();
    ASSERT_EQ(unit().MATSERRANDE, 1);
    ASSERT_EQ(qv::MaterialiSerrande().size(), 1);
    EXPECT_TRUE(text.contains(PrintLanguage().GetText(15000))) << text.toStdString();
    EXPECT_FALSE(text.contains(InterfaceLanguage().GetText(954500)));
    EXPECT_FALSE(text.contains(InterfaceLanguage().GetText(954501)));
    const infoSerranda &warm = multi->Damper(1)->m_serranda;
    const QString code = QString::asprintf("SE%.4dx%.4d", int(warm.dimH), int(warm.dimB));
    EXPECT_TRUE(std::any_of(multi->m_aDistinta.begin(), multi->m_aDistinta.end(),
                            [&](const elemdistbase &e) { return e.codice == code || e.codArt == code; }))
        << code.toStdString();
    QString report;
    multi->GetReportVar(30, report);
    EXPECT_FALSE(report.startsWith(PrintLanguage().GetText(16810).trimmed())) << report.toStdString();
}

} // namespace

namespace {

// The gas-fired template opened on a copy changed by `change`, its heater
// calculated with "Calcolo" on its page.
class GasHeaterSizeAppTest : public MultizoneGasAppTest {
protected:
    CGasHeater *calculatedHeater(const std::function<void(qv::test::Installation &)> &change = {})
    {
        open(change);
        openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
        const int index = indexOf(41);
        auto *gas = index >= 0 ? dynamic_cast<CGasHeater *>(unit().GetSezione(index)) : nullptr;
        auto *tabs = gas ? qobject_cast<CTabFormView *>(showSection(index)) : nullptr;
        m_page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
        if (!m_page)
            return nullptr;
        QTest::mouseClick(m_page->CalcButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return gas->IsCalcolata() ? gas : nullptr;
    }
    static QStringList sheetCodes(const CGasHeater *gas)
    {
        QStringList codes;
        for (const CQuotaLamiera &q : gas->m_aLamiere)
            codes << q.nome;
        return codes;
    }
    CGasHeaterView *m_page = nullptr;
};

// A new flow through the heater with the unit's size unchanged asks for the
// burner again; the unit's refreshes at the same flow keep it; "Calcolo"
// chooses it for the new flow.
TEST_F(GasHeaterSizeAppTest, ANewFlowAtTheSameSizeAsksForTheBurnerAgain)
{
    CGasHeater *gas = calculatedHeater();
    ASSERT_NE(gas, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int position = gas->GetPosizione();
    const double flow = unit().GetPortataAt(position);
    EXPECT_DOUBLE_EQ(gas->PORTATA, flow);
    const QString model = gas->MODELLO;

    // The unit's size set again at the same flow (as every refresh of the
    // unit does): the burner stays.
    ASSERT_TRUE(unit().SetMacchina(unit().IDMacchina, unit().IDAhuRip, unit().PosRipresa));
    ASSERT_TRUE(gas->IsCalcolata());
    EXPECT_EQ(gas->MODELLO, model);

    // A new supply flow, the size kept.
    const int key = unit().IDMacchina;
    unit().SetPortataAt(int(flow) + 1500, 99);
    ASSERT_TRUE(unit().SetMacchina(key, unit().IDAhuRip, unit().PosRipresa));
    ASSERT_EQ(unit().IDMacchina, key);
    const double newFlow = unit().GetPortataAt(position);
    ASSERT_NE(newFlow, flow);
    EXPECT_FALSE(gas->IsCalcolata());
    EXPECT_DOUBLE_EQ(gas->PORTATA, newFlow);
    EXPECT_EQ(gas->POTENZABRUCIATORE, 0.0);

    m_boxes.clear();
    QTest::mouseClick(m_page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(gas->PORTATA, newFlow);
    EXPECT_EQ(m_page->OutletLabel()->text(), QString::asprintf("%.2f °C", CGasHeater::OutletFor(gas->POTENZARICHIESTA, newFlow, gas->TGIN)));
}

// The heater's own sheet-metal parts (rows of its kind added to a copy of
// the sample) are computed when the unit sizes it and stay through the
// refreshes of a calculated heater; a new size computes them again.
TEST_F(GasHeaterSizeAppTest, TheHeatersSheetPartsComeWithItsSize)
{
    CGasHeater *gas = calculatedHeater([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], CAMPO06, "
                                  "CAMPO07, CAMPO08, CAMPO09, CAMPO20, CAMPO21, CAMPO22, NOTE, CAMPO42, IDMACCHINA) VALUES "
                                  "(954510, 41, 1, 'GGPIASTRA', 1, '800', '600', '20', '20', '1', '1', '1.5', NULL, '0', 0), "
                                  "(954511, 41, 2, 'GGSUPPORTO', 2, '500', '100', '20', '20', '2', '1', '1.5', NULL, '0', 0)")});
    });
    ASSERT_NE(gas, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sheetCodes(gas), (QStringList{QStringLiteral("GGPIASTRA"), QStringLiteral("GGSUPPORTO")}));

    ASSERT_TRUE(unit().SetMacchina(unit().IDMacchina, unit().IDAhuRip, unit().PosRipresa));
    ASSERT_TRUE(gas->IsCalcolata());
    EXPECT_EQ(sheetCodes(gas), (QStringList{QStringLiteral("GGPIASTRA"), QStringLiteral("GGSUPPORTO")}));

    // A new return size: the burner must be chosen again, the parts stay
    // computed for the new size.
    ASSERT_TRUE(unit().SetMacchina(unit().IDMacchina, unit().IDAhuRip == 4 ? 3 : 4, unit().PosRipresa));
    EXPECT_FALSE(gas->IsCalcolata());
    EXPECT_EQ(sheetCodes(gas), (QStringList{QStringLiteral("GGPIASTRA"), QStringLiteral("GGSUPPORTO")}));
}

// Without rows of its kind (the sample) the heater has no sheet parts.
TEST_F(GasHeaterSizeAppTest, WithoutSheetRowsOfItsKindTheHeaterHasNoSheetParts)
{
    CGasHeater *gas = calculatedHeater();
    ASSERT_NE(gas, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sheetCodes(gas).isEmpty());
}

} // namespace
