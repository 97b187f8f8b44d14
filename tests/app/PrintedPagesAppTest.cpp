// The printed data sheet against the pages of the same run: units made with
// "Start..." and the wizard or from a template, their sections calculated on
// their pages, F3, "Stampa..." to PDF and RTF; the printout read back with
// pdftotext and unrtf says what the pages say, with the pages' words and
// rounding, and its layout numbers each section once, in unit order, with
// no blank page, no repeated line and no unfilled placeholder.

#include "TemplateUnitFixture.h"
#include "PriceDetailPdf.h"

#include "core/Language.h"
#include "core/Options.h"
#include "documents/PrintValueCodes.h"
#include "documents/ui/InfoOfferSheet.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/ui/BatteriaRecuperoView.h"
#include "sections/fans/VentMandata.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/RecuperatoreSect.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/other/CustomSect.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "platform/Settings.h"
#include "wizard/AccessoryOptions.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "core/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QSet>
#include <QStandardPaths>

namespace {

using qv::test::WizardAnswer;

// unrtf's reading of an RTF document as plain text (its HTML output keeps
// every character); unrtf writes the pictures it meets into its folder.
QString rtfText(const QString &file)
{
    QTemporaryDir scratch;
    QProcess p;
    p.setWorkingDirectory(scratch.path());
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), file});
    if (!p.waitForFinished(120000))
        return QString();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(p.readAllStandardOutput()));
    return doc.toPlainText();
}

// A header or footer group of an RTF document ("footer", "footerf",
// "header"), read by unrtf as a document of its own: unrtf leaves headers
// and footers out of its output.
QString rtfGroupText(const QString &file, const char *group)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray doc = f.readAll();
    const QByteArray open = QByteArray("{\\") + group;
    qsizetype start = -1;
    for (qsizetype i = doc.indexOf(open); i >= 0; i = doc.indexOf(open, i + 1))
        if (!std::isalpha(static_cast<unsigned char>(doc.at(i + open.size())))) {
            start = i;
            break;
        }
    if (start < 0)
        return QString();
    int depth = 0;
    qsizetype end = start;
    for (; end < doc.size(); ++end) {
        const char c = doc.at(end);
        if (c == '\\') {
            ++end;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            break;
    }
    const qsizetype tableEnd = doc.indexOf("}}", doc.indexOf("{\\fonttbl")) + 2;
    const QByteArray part = doc.left(tableEnd) + doc.mid(start + open.size(), end - start - open.size()) + "}";
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("group.rtf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(part);
    out.close();
    return rtfText(path).simplified();
}

// The units of the table: made as a user makes them.
enum class Made { Pradel, PradelCustom, PradelRoad, PradelPack, Korvin, Duo, Template, TemplateRefrigerant, BrenvikWizard, SampleOffer };
struct UnitCase {
    const char *name;
    Made made;
    const char *templateName;
    const char *sizeKey = "5"; // the template's size
    const char *flow = nullptr;  // the flow the unit is made at, where not the case's usual one
                                 // (a template's 6000 m3/h, a Duo's 2500)
    bool asMade = false;         // printed as the wizard made it: no page calculated, no F3
};

// A printed section heading: its number, then its title.
const QRegularExpression kHeading(QStringLiteral("^ {2,8}([0-9]{1,2}) {3,}(\\p{L}.*)$"));

class PrintedPagesAppTest : public qv::test::TemplateUnitTest {
protected:
    void SetUp() override
    {
        qv::test::TemplateUnitTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) << "unrtf missing";
        qv::test::useSampleFolders();
    }
    // The program on a copy of the sample installation, changed first as
    // `change` says, with the coil library and the wheel makers' libraries
    // in the installation folder, as the program finds them.
    void startProgram(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start([&change](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        PrintLanguage().Open(QStringLiteral("Italiano"));
    }
    // Every section the unit asks for calculated on its page: the heaters at
    // 15 °C, 10 kW in two stages, the Duo's wheel by the maker its page
    // shows, every other section as the template fixture calculates it; the
    // fans last (a fan meets the drops before it), each fan the unit did not
    // already calculate.
    void calculateOnPages()
    {
        // Over a copy of the row: an Ecodesign unit's calculations add and
        // take away temporary reference filters in the unit's own row.
        for (CBaseSect *s : QList<CBaseSect *>(unit().Sezioni())) {
            if (auto *steam = dynamic_cast<CUmidifVapore *>(s); steam && unit().SERIEMAC == 9) {
                // The Pradel's steam humidifier after the heating coil's
                // winter outlet, as the first road types it: 20 °C, 30 %.
                showSection(s);
                auto *page = pageOf<CUmidifVaporeView>(s);
                ASSERT_NE(page, nullptr);
                qv::test::typeInto(page->InletTempEdit(), QStringLiteral("20"));
                qv::test::typeInto(page->InletHumidityEdit(), QStringLiteral("30"));
                QWidget *calc = page->control(1080);
                QTest::mouseClick(calc && calc->isVisible() ? calc : page->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
                ASSERT_GT(steam->UmOut, steam->UmRel);
                continue;
            }
            if (auto *pack = dynamic_cast<CUmidifPacco *>(s)) {
                // The pack humidifier: its inlet typed, 30 °C and 30 %, and
                // "Calcola", which runs the installed pack program.
                showSection(s);
                auto *page = pageOf<CUmidificatoriView>(s);
                ASSERT_NE(page, nullptr);
                qv::test::typeInto(qobject_cast<QLineEdit *>(page->control(1010)), QStringLiteral("30"));
                qv::test::typeInto(qobject_cast<QLineEdit *>(page->control(1011)), QStringLiteral("30"));
                QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(pack->IsCalcolata()) << page->MessageLabel()->text().toStdString() << boxes().toStdString();
                continue;
            }
            if (auto *spray = dynamic_cast<CUmidifUgelli *>(s)) {
                // The spray humidifier: its inlet typed, 18 °C and 20 %, and
                // "Calcola", as the fifth road calculates every page.
                showSection(s);
                auto *page = pageOf<CUmidificatoriView>(s);
                ASSERT_NE(page, nullptr);
                qv::test::typeInto(qobject_cast<QLineEdit *>(page->control(1010)), QStringLiteral("18"));
                qv::test::typeInto(qobject_cast<QLineEdit *>(page->control(1011)), QStringLiteral("20"));
                // The button the page shows: a spray humidifier's "C° / %".
                QWidget *shown = page->control(1144);
                ASSERT_FALSE(spray->IsCalcolata()) << spray->TempOut << " " << spray->UmOut;
                QTest::mouseClick(shown && shown->isVisible() ? shown : page->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(spray->IsCalcolata()) << boxes().toStdString();
                ASSERT_GT(spray->UmOut, spray->UmRel) << boxes().toStdString();
                continue;
            }
            if (auto *custom = dynamic_cast<CCustomSect *>(s)) {
                // The custom section as a user describes it: its words,
                // length, weight, drop and three lines, "Applica".
                showSection(s);
                auto *page = pageOf<CCustomView>(s);
                ASSERT_NE(page, nullptr);
                qv::test::typeInto(page->DescriptionEdit(), QStringLiteral("Sezione speciale"));
                qv::test::typeInto(page->PriceEdit(), QStringLiteral("1000"));
                qv::test::typeInto(page->LengthField(), QStringLiteral("500"));
                qv::test::typeInto(page->WeightEdit(), QStringLiteral("35"));
                qv::test::typeInto(page->DropEdit(), QStringLiteral("20"));
                QApplication::clipboard()->setText(QStringLiteral("prima riga\nseconda riga\nterza riga"));
                page->PasteButton()->click();
                page->ApplyButton()->click();
                ASSERT_TRUE(custom->IsCalcolata()) << boxes().toStdString();
                continue;
            }
            if (s->IsCalcolata() || s->m_nTipo == 21)
                continue;
            if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                showSection(s);
                auto *page = pageOf<CBatteriaElettricaView>(heater);
                ASSERT_NE(page, nullptr);
                qv::test::typeInto(page->InletTempEdit(), QStringLiteral("15"));
                qv::test::typeInto(page->PowerEdit(), QStringLiteral("10"));
                qv::test::typeInto(page->StagesEdit(), QStringLiteral("2"));
                page->CalcButton()->click();
                ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
            } else if (auto *wheel = dynamic_cast<CRecupRotativoSect *>(s); wheel && unit().SERIEMAC == 8) {
                showSection(s);
                auto *page = pageOf<CRecupRotativoView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            } else {
                ASSERT_NO_FATAL_FAILURE(calculateOnPage(s));
            }
        }
        for (CBaseSect *s : QList<CBaseSect *>(unit().Sezioni()))
            if (s->m_nTipo == 21 && !s->IsCalcolata())
                ASSERT_NO_FATAL_FAILURE(calculateFan(s));
    }
    // F3: the price sheet computes the price and shows it, or why there is
    // none (kept in sheetText); the user leaves it with OK.
    void price()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    QString sheetText;
    // "Stampa..." exported to PDF (1169) or WORD (1172), the price printed;
    // the file written.
    QString printTo(int exportControl)
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [exportControl](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, exportControl)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        return written;
    }
};

class PrintedUnitTable : public PrintedPagesAppTest, public ::testing::WithParamInterface<UnitCase> {
protected:
    void makeUnit(const UnitCase &c)
    {
        switch (c.made) {
        case Made::Pradel:
            ASSERT_NO_FATAL_FAILURE(startProgram());
            newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
            ASSERT_EQ(unit().SERIEMAC, 9);
            ASSERT_TRUE(clickAccessoryOption(1720)); // BEL, the electric heater
            ASSERT_TRUE(clickAccessoryOption(1139)); // SXS mandata, the silencer
            ASSERT_NE(unit().FILTRIMEDI, 0);          // "Calcola filtri mediamente sporchi", as the wizard leaves it
            break;
        case Made::PradelCustom:
            // A Pradel with "SLGC", the custom section, from its accessories.
            ASSERT_NO_FATAL_FAILURE(startProgram());
            newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")));
            ASSERT_EQ(unit().SERIEMAC, 9);
            ASSERT_TRUE(clickAccessoryOption(1101));
            ASSERT_NE(sectionOf<CBaseSect>(43), nullptr) << boxes().toStdString();
            break;
        case Made::PradelRoad:
            // The first road: 2000 m3/h, PRA-021 with four pipes; BEL, SXS
            // mandata, SUD-V and Plenum in "Accessori".
            ASSERT_NO_FATAL_FAILURE(startProgram());
            newUnitFromStart(1037, WizardAnswer()
                                       .series(9)
                                       .beforeSearch([](CSelAHUDlgPage1 *page) {
                                           qv::test::chooseData(page->controlAs<CDAOCombo>(1044), 40); // "4 tubi"
                                       })
                                       .flow(QStringLiteral("2000"))
                                       .size(QStringLiteral("PRA-021")));
            ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
            ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
                for (int control : {1720, 1139})
                    d->box(control)->click();
                for (QCheckBox *b : d->findChildren<QCheckBox *>())
                    if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum"))
                        b->click();
            }));
            for (int kind : {3, 4, 5, 16, 17, 20})
                ASSERT_NE(sectionOf<CBaseSect>(kind), nullptr) << kind << " " << boxes().toStdString();
            // The steam humidifier the accessories add is rated at once, on
            // the air that reaches it (the room air the idle coils pass on).
            EXPECT_TRUE(sectionOf<CBaseSect>(17)->IsCalcolata()) << boxes().toStdString();
            break;
        case Made::PradelPack:
            // A Pradel PRA-030 with "SUD", the pack humidifier, from its
            // accessories; the pack program in the installation's folder.
            qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
            ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
                const QString folder = inst.root() + QStringLiteral("/FISAIR");
                QDir().mkpath(folder);
                for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                    ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                            folder + QLatin1Char('/') + QLatin1String(file)));
            }));
            newUnitFromStart(1037, WizardAnswer()
                                       .series(9)
                                       .flow(QStringLiteral("3000"))
                                       .velocity(QStringLiteral("2.8"))
                                       .size(QStringLiteral("PRA-030")));
            ASSERT_EQ(unit().SERIEMAC, 9);
            ASSERT_TRUE(clickAccessoryOption(qv::accessories::kPradelDialogControls[1])); // SUD
            ASSERT_NE(sectionOf<CBaseSect>(18), nullptr) << boxes().toStdString();
            break;
        case Made::Korvin:
            ASSERT_NO_FATAL_FAILURE(startProgram());
            newUnitFromStart(1038, WizardAnswer().series(10).flow(QStringLiteral("2500")));
            ASSERT_EQ(unit().SERIEMAC, 10);
            break;
        case Made::Duo:
            ASSERT_NO_FATAL_FAILURE(startProgram());
            newUnitFromStart(1636, WizardAnswer().series(8).flow(QString::fromLatin1(c.flow ? c.flow : "2500")));
            ASSERT_EQ(unit().SERIEMAC, 8);
            break;
        case Made::Template:
            ASSERT_NO_FATAL_FAILURE(startProgram());
            {
                bool seen = false;
                qv::test::answerTemplateDialog(QString::fromLatin1(c.templateName), QString::fromLatin1(c.flow ? c.flow : "6000"),
                                               QString::fromLatin1(c.sizeKey), &seen);
                command(32866);
                ASSERT_TRUE(seen);
            }
            break;
        case Made::TemplateRefrigerant: {
            // The steam template's condensing coil turned to a refrigerant
            // condenser on its page: R410A condensing at 45 °C, outdoor air
            // -5 °C / 80 % to leave at 25 °C.
            ASSERT_NO_FATAL_FAILURE(startProgram());
            bool seen = false;
            qv::test::answerTemplateDialog(QString::fromLatin1(c.templateName), QStringLiteral("6000"),
                                           QString::fromLatin1(c.sizeKey), &seen);
            command(32866);
            ASSERT_TRUE(seen);
            CBaseSect *coil = sectionOf<CBaseSect>(2);
            ASSERT_NE(coil, nullptr);
            showSection(coil);
            auto *page = pageOf<CBatteriaCondView>(coil);
            ASSERT_NE(page, nullptr);
            qv::test::chooseData(page->Combo(1044), 16);
            qv::test::typeInto(page->Edit(1012), QStringLiteral("45"));
            qv::test::typeInto(page->Edit(1009), QStringLiteral("-5"));
            page->Combo(1031)->setCurrentIndex(0);
            qv::test::typeInto(page->Edit(1011), QStringLiteral("80"));
            qv::test::chooseData(page->Combo(1029), 2);
            qv::test::typeInto(page->Edit(1010), QStringLiteral("25"));
            break;
        }
        case Made::BrenvikWizard: {
            // The fourth road: Brenvik M at 6000 m3/h and 3 m/s, BRM-060,
            // the wizard's "Apri template" and the named template.
            ASSERT_NO_FATAL_FAILURE(startProgram());
            bool button = false;
            qv::test::whenModal<CDlgSelectTemplate>([name = QString::fromLatin1(c.templateName)](CDlgSelectTemplate *d) {
                for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                    d->tree()->setCurrentItem(item);
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                if (d->isVisible())
                    d->reject();
            });
            newUnitFromStart(1043, WizardAnswer()
                                       .series(1)
                                       .flow(QStringLiteral("6000"))
                                       .velocity(QStringLiteral("3"))
                                       .size(QStringLiteral("060"))
                                       .beforeOk([&button](CSelAHUDlgSheet *w) {
                                           button = w->templateButton()->isVisible();
                                           if (button)
                                               w->templateButton()->click();
                                       }));
            QCoreApplication::processEvents();
            ASSERT_TRUE(button);
            ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
            ASSERT_EQ(unit().IDMacchina, 5); // BRM-060
            ASSERT_EQ(unit().m_idTemplate, 19);
            break;
        }
        case Made::SampleOffer:
            // The sixth road: "Apri offerta" 2026-3 with its sections printed
            // module by module (ORDINASEZSTAMPA 2), "Calcolo" on its coil.
            ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
                inst.exec(QStringLiteral("macchine"),
                          {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'ORDINASEZSTAMPA'")});
            }));
            ASSERT_EQ(GetOptionValue(QStringLiteral("ORDINASEZSTAMPA")), 2.0);
            frame->chooseOffer = [](int *row) {
                *row = -1;
                return 4;
            };
            command(32775);
            ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
            for (CBaseSect *s : unit().Sezioni())
                if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                    showSection(s);
                    ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaBaseView>(s));
                }
            break;
        }
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
        // The silencer ordered without its protective film, as the page's
        // grid offers it.
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 20 && c.made != Made::SampleOffer) {
                showSection(s);
                auto *page = pageOf<CBaseGrid>(s);
                ASSERT_NE(page, nullptr);
                qv::SectionGridLogic &grid = page->Grid()->Logic();
                const int row = grid.FindRow(85);
                ASSERT_GE(row, 1);
                grid.SetCellValue(row, 255);
                grid.OnCommand(row, 1, 1);
                ASSERT_EQ(s->GetValAccessorio(85), 255);
            }
        // A unit printed as the wizard made it: no page calculated, no F3.
        if (c.asMade)
            return;
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        m_boxes.clear();
    }
    // The text a section's page shows for its accessory's choice.
    static QString choiceText(CBaseSect *s, int accessory)
    {
        int valueId = -1;
        s->LookupValAccessorio(accessory, valueId);
        return InterfaceLanguage().GetText(s->m_mapValTesto.value(valueId, -1));
    }
};

// The printed block of the section numbered `number`: its heading line to
// the next heading or page footer.
QStringList sectionBlock(const QString &text, int number)
{
    QStringList block;
    bool in = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const auto m = kHeading.match(line);
        if (m.hasMatch()) {
            in = m.captured(1).toInt() == number;
        } else if (line.contains(QStringLiteral("MOLVERA")) || line.contains(QLatin1Char('\f'))) {
            in = false;
        }
        if (in && !line.trimmed().isEmpty())
            block << line.simplified();
    }
    return block;
}

// The same over the pages the block runs on: the heading to the next heading.
QStringList sectionLines(const QString &text, int number)
{
    QStringList block;
    bool in = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = kHeading.match(line); m.hasMatch())
            in = m.captured(1).toInt() == number;
        if (in && !line.trimmed().isEmpty())
            block << line.simplified();
    }
    return block;
}

// The value a printed block gives under a label: the rest of the label's line.
QString printedValue(const QStringList &block, const QString &label)
{
    for (const QString &line : block)
        if (line.startsWith(label + QLatin1Char(' ')))
            return line.mid(label.size() + 1).trimmed();
    return QStringLiteral("<no line \"%1\">").arg(label);
}

// A recovery's dampers as its damper tab gives them, against the printed
// block: each damper the tab sizes is printed once with that size, and no
// damper line is printed that the tab does not size (an end damper that no
// module holds has no size on the tab and no line).
void expectDampersAsTheirTab(CRecupTabView *tabs, const QStringList &block)
{
    ASSERT_NE(tabs, nullptr);
    CRecupSerrandeTab *tab = tabs->DamperTab();
    ASSERT_NE(tab, nullptr);
    const int fields[3][3] = {{1017, 1016, 1018}, {1025, 1026, 1027}, {1020, 1021, 1022}};
    int sized = 0;
    for (const auto &f : fields) {
        const auto text = [tab](int id) { return qobject_cast<QLabel *>(tab->Control(id))->text(); };
        if (text(f[0]).isEmpty()) {
            EXPECT_TRUE(text(f[1]).isEmpty() && text(f[2]).isEmpty());
            // Nor the words of a size: no "X", "mm" or "m/s" beside nothing.
            for (int id : f)
                EXPECT_TRUE(tab->Control(20000 + id)->isHidden()) << id;
            continue;
        }
        ++sized;
        const QString size = QStringLiteral(" %1x%2 mm - ").arg(text(f[0]), text(f[1]));
        EXPECT_EQ(block.filter(size).size(), 1) << size.toStdString() << "\n" << block.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(block.filter(QRegularExpression(QStringLiteral(" n°[0-9]+x [0-9]+x[0-9]+ mm - "))).size(), sized)
        << block.join(QLatin1Char('\n')).toStdString();
}

// The rows of the first page's drawing band (between the headings
// "Disegno dell'unità" and "Dati generali dell'unità", as pdftotext places
// them) that hold more ink than the frame's borders: the drawing printed.
int drawnRowsOnFirstPage(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return -1;
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    const auto wordAt = [&boxes](const QString &word, const char *edge) {
        const QRegularExpression any(QStringLiteral("<word[^>]*>%1</word>").arg(word));
        const QRegularExpressionMatch m = any.match(boxes);
        if (!m.hasMatch())
            return -1.0;
        const QRegularExpressionMatch v = QRegularExpression(QStringLiteral("%1=\"([0-9.]+)\"").arg(QLatin1String(edge))).match(m.captured(0));
        return v.captured(1).toDouble();
    };
    const double top = wordAt(QStringLiteral("Disegno"), "yMax");
    const double bottom = wordAt(QStringLiteral("Dati"), "yMin");
    if (top < 0 || bottom <= top)
        return -1;
    constexpr int dpi = 50;
    const QImage page = qv::test::pdfPage(pdf, 1, dpi);
    if (page.isNull())
        return -1;
    int rows = 0;
    for (int y = int(top * dpi / 72.0) + 2; y < int(bottom * dpi / 72.0) - 2 && y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        rows += dark > 12 ? 1 : 0;
    }
    return rows;
}

// With the sections printed by transport module (ORDINASEZSTAMPA 2), a
// catalogue unit, whose casing has no transport modules, still prints every
// section's page, in the unit's order, as it does by default.
TEST_F(PrintedPagesAppTest, AKorvinPrintedByTransportModuleStillPrintsEverySection)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'ORDINASEZSTAMPA'")});
    }));
    ASSERT_EQ(GetOptionValue(QStringLiteral("ORDINASEZSTAMPA")), 2.0);
    newUnitFromStart(1038, WizardAnswer().series(10).flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 10) << boxes().toStdString();
    ASSERT_TRUE(unit().m_moduli.isEmpty());
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    ASSERT_NO_FATAL_FAILURE(price());
    const QString pdf = printTo(1169);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = qv::test::pdfText(pdf);
    QList<int> numbers;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (const auto m = kHeading.match(line); m.hasMatch())
            numbers << m.captured(1).toInt();
    QList<int> expected;
    for (int i = 1; i <= unit().GetNumSezioni(); ++i)
        expected << i;
    EXPECT_EQ(numbers, expected) << text.toStdString();
    // Each printed block is its section's: the plate's and the fans' figures.
    for (CBaseSect *s : unit().Sezioni()) {
        QString title;
        s->GetReportTitle(0, 0, title);
        EXPECT_TRUE(text.contains(title.simplified())) << title.toStdString();
    }
}

// A cooling coil as the wizard or the template chose it, never calculated
// (a new Pradel; the Brenvik M run-around template at 12000 m3/h, size 7):
// printed, then saved and opened again and printed, it shows and prints no
// result it does not have (no outlet humidity 0 %, no liquid outlet 0 °C,
// no liquid velocity 0.00); once it holds a result, its block prints the
// figures its page shows.
class UncalculatedCoilPrint : public PrintedPagesAppTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(UncalculatedCoilPrint, PrintsNoFigureTheCoilDoesNotHave)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    if (QLatin1String(GetParam()) == QLatin1String("Pradel")) {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
        ASSERT_EQ(unit().SERIEMAC, 9);
    } else {
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromLatin1(GetParam()), QStringLiteral("12000"), QStringLiteral("7"), &seen);
        command(32866);
        ASSERT_TRUE(seen);
    }
    const auto coil = [this] {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 3)
                return dynamic_cast<CBatteriaSect *>(s);
        return static_cast<CBatteriaSect *>(nullptr);
    };
    ASSERT_NE(coil(), nullptr);
    ASSERT_FALSE(coil()->IsCalcolata());
    const auto pr = [](int id) { return PrintLanguage().GetText(id); };
    // The coil's block: nothing printed as a zero result; when the coil is
    // calculated, its outlet, liquid temperatures and velocity as its page
    // shows them.
    const auto expectBlockAsPage = [&](const char *when) {
        SCOPED_TRACE(when);
        CBatteriaSect *c = coil();
        const QString pdf = printTo(1169);
        ASSERT_FALSE(pdf.isEmpty());
        const QStringList block = sectionBlock(qv::test::pdfText(pdf), c->m_nNumero);
        SCOPED_TRACE(block.join(QLatin1Char('\n')).toStdString());
        ASSERT_FALSE(block.isEmpty());
        const QString outlet = printedValue(block, pr(97148));
        const QString liquid = printedValue(block, pr(97152));
        const QString velocity = printedValue(block, pr(97155));
        if (!c->IsCalcolata()) {
            EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral(" 0([.,]0+)?$"))).isEmpty());
            EXPECT_TRUE(outlet.startsWith(QStringLiteral("<no line")));
            EXPECT_TRUE(liquid.startsWith(QStringLiteral("<no line")));
            return;
        }
        showSection(c);
        auto *page = pageOf<CBatteriaBaseView>(c);
        ASSERT_NE(page, nullptr);
        const auto number = [page](int id) { return page->Label(id)->text().toDouble(); };
        // Rated for real: a humid outlet and a liquid warmer on leaving.
        EXPECT_GT(number(1146), 0.0);
        EXPECT_GT(number(1112), c->Tlin);
        EXPECT_GT(number(1107), 0.0);
        const QStringList air = outlet.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(air.size(), 2) << outlet.toStdString();
        EXPECT_EQ(air.at(0).toDouble(), FormatTrimmedNumber(number(1052), 1).toDouble()) << outlet.toStdString();
        EXPECT_LE(std::abs(air.at(1).toDouble() - number(1146)), 0.05) << outlet.toStdString();
        const QStringList temps = liquid.split(QLatin1Char('/'));
        ASSERT_EQ(temps.size(), 2) << liquid.toStdString();
        EXPECT_EQ(temps.at(0).toDouble(), page->Edit(1012)->text().toDouble());
        EXPECT_LE(std::abs(temps.at(1).toDouble() - number(1112)), 0.005) << liquid.toStdString();
        EXPECT_EQ(velocity, page->Label(1107)->text());
    };
    ASSERT_NO_FATAL_FAILURE(expectBlockAsPage("as the wizard made it"));
    // Saved and opened again: the coil's row held no result, so the opened
    // coil is rated for its figures, or stays uncalculated.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    frame->chooseOffer = [offer](int *row) {
        *row = -1;
        return offer;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectBlockAsPage("opened again"));
    // "Calcolo" on its page.
    showSection(coil());
    ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaBaseView>(coil()));
    ASSERT_NO_FATAL_FAILURE(expectBlockAsPage("calculated on its page"));
}

INSTANTIATE_TEST_SUITE_P(Coils, UncalculatedCoilPrint, ::testing::Values("Pradel", "Brenvik M recupero a batterie"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return info.index == 0 ? std::string("NewPradel") : std::string("BrenvikRecuperoABatterie");
                         });

TEST_P(PrintedUnitTable, EveryPrintedValueIsThePagesValue)
{
    const UnitCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    const QString pdf = printTo(1169);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = qv::test::pdfText(pdf);
    const auto pr = [](int id) { return PrintLanguage().GetText(id); };
    int checked = 0;
    // Each section with the section whose page shows it: a composite's
    // members print under the composite's number, shown on its page.
    QList<std::pair<CBaseSect *, CBaseSect *>> printed;
    for (CBaseSect *s : QList<CBaseSect *>(unit().Sezioni())) {
        printed.append(std::pair{s, s});
        if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
            for (int m = 0; m < composite->MemberCount(); ++m)
                printed.append(std::pair{composite->Member(m), s});
    }
    for (const auto &[s, holder] : printed) {
        if (!s->IsCalcolata() || holder->m_nNumero <= 0)
            continue;
        const QStringList block = sectionBlock(text, holder->m_nNumero);
        SCOPED_TRACE(block.join(QLatin1Char('\n')).toStdString());
        // A drop a section does not have is left out, never printed as 0.
        EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral("^(Perdita di carico|Pa)\\D* 0([.,]0+)?( Pa)?$"))).isEmpty());
        const auto showSection = [this, holder = holder] { PrintedPagesAppTest::showSection(holder); };
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s); coil && (s->m_nTipo == 3 || s->m_nTipo == 4)
                                                            && !dynamic_cast<CBatteriaElettricaSect *>(s)) {
            // The outlet and the air drop with the page's words and rounding;
            // the drop the fan counts under a name of its own.
            showSection();
            auto *page = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(page, nullptr);
            // The page's outlet with at most one decimal, trailing zeros
            // dropped (a printed "28" beside "19.8" is 27.97 and 19.80); the
            // air drop in whole pascals.
            const QString outlet = printedValue(block, pr(97148));
            EXPECT_TRUE(outlet.startsWith(FormatTrimmedNumber(page->Label(1052)->text().toDouble(), 1) + QLatin1Char(' ')))
                << outlet.toStdString() << " / " << page->Label(1052)->text().toStdString();
            const QString drop = printedValue(block, pr(97150));
            EXPECT_EQ(drop, QString::number(drop.toInt())) << drop.toStdString();
            EXPECT_LE(std::abs(drop.toDouble() - page->Label(1075)->text().toDouble()), 0.55)
                << drop.toStdString() << " / " << page->Label(1075)->text().toStdString();
            // The drop the fan counts: on the page under the printout's name, the same figure.
            ASSERT_NE(page->Label(1077), nullptr);
            EXPECT_EQ(page->Label(1077)->text(), pr(97168));
            EXPECT_FALSE(page->Label(1078)->text().isEmpty());
            EXPECT_EQ(printedValue(block, pr(97168)), page->Label(1078)->text());
            EXPECT_FALSE(block.join(QLatin1Char('\n')).contains(pr(91113)));
            // The liquid's volume flow as the page shows it, heating or cooling.
            EXPECT_EQ(printedValue(block, pr(97153)), page->Label(1108)->text() + QStringLiteral(" l/h"));
            ++checked;
        } else if (s->m_nTipo == 1 || s->m_nTipo == 2) {
            // A direct-expansion, condensing or steam coil: every figure of
            // its results as its page shows it, the figures the page gives
            // with fewer decimals equal at the page's decimals; the air drop
            // in whole pascals and the drop the fan counts.
            showSection();
            CCoilPageControls *page = s->m_nTipo == 1 ? static_cast<CCoilPageControls *>(pageOf<CBatteriaEvapView>(s))
                                                      : static_cast<CCoilPageControls *>(pageOf<CBatteriaCondView>(s));
            ASSERT_NE(page, nullptr);
            const bool dx = s->m_nTipo == 1;
            const auto label = [page](int id) { return page->Label(id)->text(); };
            const auto edit = [page](int id) { return page->Edit(id)->text(); };
            // The printed words of a line, split at blanks and "/".
            const auto words = [&block](int caption) {
                return printedValue(block, PrintLanguage().GetText(caption)).split(QRegularExpression(QStringLiteral("[ /]+")), Qt::SkipEmptyParts);
            };
            const auto same = [](const QString &printed, const QString &shown) {
                bool a = false, b = false;
                const double x = printed.toDouble(&a), y = shown.toDouble(&b);
                return a && b && x == y;
            };
            const auto expectLine = [&](int caption, const QStringList &shown) {
                const QStringList printed = words(caption);
                ASSERT_EQ(printed.size(), shown.size()) << pr(caption).toStdString() << ": " << printed.join(QLatin1Char('|')).toStdString();
                for (int i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(same(printed.at(i), shown.at(i)))
                        << pr(caption).toStdString() << ": " << printed.at(i).toStdString() << " / " << shown.at(i).toStdString();
            };
            EXPECT_EQ(printedValue(block, pr(97140)), label(1046));
            expectLine(97146, {label(1110)});
            expectLine(97147, {edit(1009), edit(1011)});
            const QStringList outlet = words(97148);
            ASSERT_FALSE(outlet.isEmpty());
            EXPECT_TRUE(same(outlet.at(0), label(1052))) << outlet.join(QLatin1Char(' ')).toStdString();
            // The outlet humidity with the printout's one decimal, where the
            // page shows one.
            if (dx) {
                ASSERT_EQ(outlet.size(), 2);
                EXPECT_LE(std::abs(outlet.at(1).toDouble() - label(1144).toDouble()), 0.05) << outlet.at(1).toStdString();
            }
            expectLine(97149, {label(1068)});
            if (dx) {
                expectLine(97159, {label(1069)});
                EXPECT_EQ(printedValue(block, pr(97161)), page->Combo(1044)->currentText());
                expectLine(97162, {edit(1012), edit(1013)});
                expectLine(97164, {label(1108)});
                expectLine(97165, {label(1109), label(1162)});
                // The figures the page carries for the printout, under its captions.
                for (const auto &[caption, id] : {std::pair{97158, 1790}, std::pair{97157, 1792}, std::pair{97166, 1794},
                                                  std::pair{97167, 1796}})
                    EXPECT_EQ(label(id), pr(caption));
                expectLine(97158, {label(1791)});
                expectLine(97157, {label(1793)});
                expectLine(97166, {label(1795)});
                expectLine(97167, {label(1797), label(1798)});
            } else {
                EXPECT_EQ(printedValue(block, pr(97151)), page->Combo(1044)->currentText());
                expectLine(97170, {edit(1012)});
                expectLine(97166, {edit(1013)});
                expectLine(97171, {label(1108)});
                expectLine(97172, {label(1109), label(1112)});
            }
            expectLine(97163, {edit(1017), edit(1018)});
            const QString drop = printedValue(block, pr(97150));
            EXPECT_LE(std::abs(drop.toDouble() - label(1075).toDouble()), 0.55)
                << drop.toStdString() << " / " << label(1075).toStdString();
            EXPECT_EQ(label(1077), pr(97168));
            EXPECT_FALSE(label(1078).isEmpty());
            EXPECT_EQ(printedValue(block, pr(97168)), label(1078));
            ++checked;
        } else if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
            // The air in and out as the heater's page shows them.
            showSection();
            auto *page = pageOf<CBatteriaElettricaView>(heater);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(printedValue(block, pr(29010)).startsWith(page->InletTempEdit()->text() + QLatin1Char(' ')))
                << page->InletTempEdit()->text().toStdString();
            EXPECT_TRUE(printedValue(block, pr(29020)).startsWith(page->OutletTempEdit()->text() + QLatin1Char(' ')))
                << page->OutletTempEdit()->text().toStdString();
            EXPECT_EQ(printedValue(block, pr(14560)), page->PowerEdit()->text());
            // Its temperature rise as the page shows it.
            if (heater->DELTA != 0)
                EXPECT_EQ(printedValue(block, pr(29050)), page->DeltaEdit()->text());
            ++checked;
        } else if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
            showSection();
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            // The pressures as the page shows them, each on its own line.
            EXPECT_EQ(printedValue(block, pr(93400)), page->UsefulPressureEdit()->text());
            EXPECT_EQ(printedValue(block, pr(93401)), page->InternalLossesLabel()->text());
            // A fan without an outlet damper prints no drop of its own.
            if (s->GetValAccessorio(247) != 888)
                EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(pr(91113)))).isEmpty());
            // The motor's class as the page's motor choice names it.
            const QString motor = choiceText(s, 54);
            const QRegularExpression ie(QStringLiteral("IE[1-4]"));
            const QString pageClass = ie.match(motor).captured(0);
            ASSERT_FALSE(pageClass.isEmpty()) << motor.toStdString();
            EXPECT_EQ(printedValue(block, pr(93413)), pageClass);
            const QString motorLine = printedValue(block, pr(93410));
            // The motor's model and its power, the power once.
            const QString power = QString::number(fan->DATIMOTORE.KW, 'g', 4);
            const QRegularExpression powerWord(QStringLiteral("(^|\\s)") + QRegularExpression::escape(power)
                                               + QStringLiteral("(\\s|$)"));
            EXPECT_EQ(motorLine.count(powerWord), 1) << motorLine.toStdString();
            EXPECT_TRUE(motorLine.contains(fan->DATIMOTORE.modello)) << motorLine.toStdString();
            for (const QString &other : {QStringLiteral("IE1"), QStringLiteral("IE2"), QStringLiteral("IE4")})
                if (other != pageClass)
                    EXPECT_FALSE(motorLine.contains(other)) << motorLine.toStdString();
            // Named by its branch.
            const QString branch = pr(fan->ISRIPRESA ? 105570 : 105580);
            EXPECT_TRUE(block.value(1).contains(QLatin1Char(' ') + branch + QLatin1Char(' '))) << branch.toStdString();
            ++checked;
        } else if (auto *filter = dynamic_cast<CFiltri *>(s); filter && !filter->m_bPrefiltro) {
            // The three drops with the one decimal the page gives its drop.
            for (const auto &[label, value] : {std::pair{80210, filter->m_dpIniziale}, std::pair{80220, filter->m_dpProgetto},
                                               std::pair{80230, filter->m_dpFinale}}) {
                QString line = pr(label);
                line.replace(QStringLiteral("(V1)"), QString::asprintf("%.1f", value));
                EXPECT_TRUE(block.contains(line.simplified())) << line.toStdString();
            }
            ++checked;
        } else if (auto *steam = dynamic_cast<CUmidifVapore *>(s)) {
            // The air in and out as the page shows it, the humidities in
            // the whole numbers the printout gives them.
            showSection();
            auto *page = pageOf<CUmidifVaporeView>(s);
            ASSERT_NE(page, nullptr);
            const auto air = [](QLineEdit *t, QLineEdit *rh) {
                return QStringLiteral("%1 °C %2 %").arg(t->text()).arg(RoundToDecimals(rh->text().toDouble(), 0), 0, 'f', 0);
            };
            EXPECT_EQ(printedValue(block, pr(400012)), air(page->InletTempEdit(), page->InletHumidityEdit()));
            EXPECT_EQ(printedValue(block, pr(400013)), air(page->OutletTempEdit(), page->OutletHumidityEdit()));
            EXPECT_GT(steam->TempOut, 0.0);
            // The humidifier's own drop and its separator's, each once and
            // under its own name; none printed as a bare "Pa".
            const double total = steam->GetPerditaCarico(0);
            const double separator = steam->PerditaSeparatore;
            EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral("^Pa "))).isEmpty());
            // The page shows the drops the printout prints, in its words.
            if (total - separator >= 0.05) {
                EXPECT_EQ(printedValue(block, pr(97150)), QString::asprintf("%.1f", total - separator));
                EXPECT_TRUE(page->DropLabel()->isVisibleTo(page));
                EXPECT_EQ(page->DropLabel()->text(), printedValue(block, pr(97150)));
            } else {
                EXPECT_FALSE(page->DropLabel()->isVisibleTo(page));
                EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(pr(97150)) + QStringLiteral(" "))).isEmpty())
                    << total << " " << separator;
            }
            if (separator > 0)
                EXPECT_TRUE(block.contains(page->SeparatorDropLabel()->text().simplified()))
                    << page->SeparatorDropLabel()->text().toStdString();
            else
                EXPECT_FALSE(page->SeparatorDropLabel()->isVisibleTo(page));
            if (separator > 0) {
                QString line = pr(95865);
                line.replace(QStringLiteral("(V1)"), QString::asprintf("%.1f", separator));
                EXPECT_EQ(block.filter(line.simplified()).size(), 1) << line.toStdString();
            }
            ++checked;
        } else if (auto *pack = dynamic_cast<CUmidifPacco *>(s)) {
            // The pack humidifier: the air in and out as its page shows it
            // (the outlet humidity in the printout's whole percent); its own
            // drop under the drop's name and its separator's once, none
            // under a bare "Pa".
            showSection();
            auto *page = pageOf<CUmidificatoriView>(s);
            ASSERT_NE(page, nullptr);
            const auto edit = [page](int id) { return qobject_cast<QLineEdit *>(page->control(id))->text(); };
            const auto air = [](const QString &t, const QString &rh, int decimals) {
                return FormatTrimmedNumber(t.toDouble(), 2) + QLatin1Char(' ')
                       + FormatTrimmedNumber(RoundToDecimals(rh.toDouble(), decimals), decimals);
            };
            EXPECT_EQ(printedValue(block, pr(400012)), air(edit(1010), edit(1011), 2));
            EXPECT_EQ(printedValue(block, pr(400013)), air(edit(1012), edit(1013), 0));
            EXPECT_TRUE(block.filter(QRegularExpression(QStringLiteral("^Pa "))).isEmpty());
            const double separator = pack->PerditaSeparatore;
            EXPECT_EQ(printedValue(block, pr(97150)), QString::asprintf("%.2f", pack->GetPerditaCarico(0) - separator));
            ASSERT_GT(separator, 0.0);
            QString line = pr(95865);
            line.replace(QStringLiteral("(V1)"), QString::asprintf("%.1f", separator));
            EXPECT_EQ(block.filter(line.simplified()).size(), 1) << line.toStdString();
            EXPECT_EQ(block.filter(QRegularExpression(QStringLiteral("(^| )%1 Pa$").arg(QString::asprintf("%.0f", separator)))).size(), 0);
            ++checked;
        } else if (auto *spray = dynamic_cast<CUmidifUgelli *>(s)) {
            // The spray humidifier's air in and out as its page shows them.
            showSection();
            auto *page = pageOf<CUmidificatoriView>(s);
            ASSERT_NE(page, nullptr);
            const auto edit = [page](int id) { return qobject_cast<QLineEdit *>(page->control(id))->text(); };
            EXPECT_EQ(printedValue(block, pr(400012)), edit(1010) + QLatin1Char(' ') + edit(1011));
            EXPECT_EQ(printedValue(block, pr(400013)), edit(1012) + QLatin1Char(' ') + edit(1013));
            EXPECT_GT(spray->TempOut, 0.0);
            ++checked;
        } else if (auto *gas = dynamic_cast<CGasHeater *>(s)) {
            // The gas heater's size, power and outlet as its page shows
            // them, the power with its unit; the drop in whole pascals.
            auto *tabs = qobject_cast<CTabFormView *>(PrintedPagesAppTest::showSection(holder));
            auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(printedValue(block, pr(26180)), page->ModelLabel()->text());
            EXPECT_EQ(printedValue(block, pr(148000)), page->PowerLabel()->text());
            EXPECT_EQ(printedValue(block, pr(29020)) + QStringLiteral(" °C"), page->OutletLabel()->text());
            EXPECT_EQ(printedValue(block, pr(19007)),
                      QString::asprintf("%.0f Pa", RoundToDecimals(page->DropLabel()->text().section(QLatin1Char(' '), 0, 0).toDouble(), 0)));
            EXPECT_GT(gas->GetPerditaCarico(0), 0.0);
            ++checked;
        } else if (s->m_nTipo == 16 || s->m_nTipo == 24 || s->m_nTipo == 26 || s->m_nTipo == 42) {
            // A plenum, an inspection or a separator: the drop its page
            // shows under the printout's name, or none on either.
            showSection();
            auto *page = pageOf<CBaseGrid>(s);
            ASSERT_NE(page, nullptr);
            const QStringList lines = block.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(pr(91113))));
            if (page->DropEdit()->isVisibleTo(page)) {
                EXPECT_EQ(lines, QStringList{pr(91113) + QLatin1Char(' ') + page->DropEdit()->text()});
                EXPECT_EQ(page->DropEdit()->text(), QString::asprintf("%.1f", s->GetPerditaCarico(0)));
            } else {
                EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
            }
            ++checked;
        } else if (auto *custom = dynamic_cast<CCustomSect *>(s)) {
            // The custom section: its description, length, drop and lines
            // as its page holds them, the drop once.
            showSection();
            auto *page = pageOf<CCustomView>(s);
            ASSERT_NE(page, nullptr);
            const QString all = block.join(QLatin1Char('\n'));
            // Headed by the description the page holds.
            EXPECT_EQ(block.value(0), QString::number(holder->m_nNumero) + QLatin1Char(' ') + page->DescriptionEdit()->text());
            QString length = pr(25950);
            length.replace(QStringLiteral("(V1)"), page->LengthField()->text());
            EXPECT_EQ(block.filter(length.simplified()).size(), 1) << all.toStdString();
            for (const QString &line : {QStringLiteral("prima riga"), QStringLiteral("seconda riga"), QStringLiteral("terza riga")})
                EXPECT_EQ(block.filter(line).size(), 1) << line.toStdString() << "\n" << all.toStdString();
            EXPECT_EQ(block.filter(QRegularExpression(QStringLiteral("^Perdita di carico"))),
                      QStringList{pr(91113) + QLatin1Char(' ') + QString::asprintf("%.1f", page->DropEdit()->text().toDouble())})
                << all.toStdString();
            EXPECT_DOUBLE_EQ(custom->GetPerditaCarico(0), page->DropEdit()->text().toDouble());
            ++checked;
        } else if (s->m_nTipo == 20) {
            // "Senza film protettivo" prints no film.
            EXPECT_EQ(choiceText(s, 85), QStringLiteral("Senza film protettivo"));
            const QString line = block.value(1);
            EXPECT_TRUE(line.startsWith(QStringLiteral("Silenziatore a setti"))) << line.toStdString();
            EXPECT_FALSE(line.contains(QStringLiteral("film"))) << line.toStdString();
            // Its drop once, as the fan counts it, in the whole pascals of
            // the page's silencer list.
            EXPECT_EQ(block.filter(QRegularExpression(QStringLiteral("^Perdita di carico"))),
                      QStringList{pr(91113) + QLatin1Char(' ') + QString::number(s->GetPerditaCarico(0), 'f', 0)});
            ++checked;
        } else if (auto *box = dynamic_cast<CCamereMiscela *>(s); box && box == holder) {
            // Each damper of the box named by its role as its page's tab
            // names it, or by no role at all; each partner by its tab's name.
            auto *tabs = qobject_cast<CCameraMiscelaView *>(PrintedPagesAppTest::showSection(holder));
            ASSERT_NE(tabs, nullptr);
            QStringList roles;
            for (int id : {15000, 15010, 15015, 15020, 15025})
                roles << pr(id);
            const auto sizeOf = [](const CBaseSect *d) {
                return QString::asprintf("L%.0fxH%.0f", d->m_serranda.dimB, d->m_serranda.dimH);
            };
            QList<std::pair<CCamereMiscela *, QString>> dampers;
            for (CCamereMiscela *d : {box, box->Partner1(), box->Partner2()})
                if (d)
                    dampers.append({d, tabs->tabText(int(dampers.size()))});
            ASSERT_EQ(int(dampers.size()), tabs->count());
            for (const auto &[d, name] : dampers) {
                ASSERT_TRUE(roles.contains(name)) << name.toStdString();
                QStringList allowed;
                for (const auto &[other, otherName] : dampers)
                    if (sizeOf(other) == sizeOf(d))
                        allowed << otherName;
                const QStringList lines = block.filter(sizeOf(d));
                ASSERT_FALSE(lines.isEmpty()) << sizeOf(d).toStdString();
                for (const QString &line : lines)
                    for (const QString &role : roles)
                        if (!allowed.contains(role))
                            EXPECT_FALSE(line.contains(role)) << line.toStdString() << " (" << name.toStdString() << ")";
                if (d != box)
                    EXPECT_FALSE(lines.filter(name).isEmpty()) << name.toStdString();
            }
            // Each damper's line with the flow its own tab shows.
            for (int t = 0; t < int(dampers.size()); ++t) {
                CBaseGridRT *tab = tabs->Page(t);
                ASSERT_NE(tab, nullptr);
                auto *flow = qobject_cast<QLineEdit *>(tab->Control(1010));
                ASSERT_NE(flow, nullptr);
                const QStringList lines = block.filter(sizeOf(dampers.at(t).first));
                bool found = false;
                for (const QString &line : lines)
                    found = found || line.contains(QStringLiteral("portata ") + flow->text() + QLatin1Char(' '));
                EXPECT_TRUE(found) << dampers.at(t).second.toStdString() << " " << flow->text().toStdString();
            }
            ++checked;
        } else if (auto *multi = dynamic_cast<CMultizonaSect *>(s)) {
            // Each damper side named once, on the line of its damper.
            for (int name : {15000, 15020}) {
                const QStringList lines = block.filter(pr(name));
                EXPECT_EQ(lines.size(), 1) << pr(name).toStdString();
                for (const QString &line : lines)
                    EXPECT_EQ(line.count(pr(name)), 1) << line.toStdString();
            }
            // Each damper with the size its tab gives it; the section's drop
            // as its outlet page shows it.
            auto *tabs = qobject_cast<CMultizonaTabView *>(PrintedPagesAppTest::showSection(holder));
            ASSERT_NE(tabs, nullptr);
            QMap<QString, int> sizes; // printed size -> fitted sides of that size
            for (int k : {1, 3}) {
                const QStringList size = tabs->DamperTab()->SizeLabel(k)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                ASSERT_GE(size.size(), 3);
                sizes[QStringLiteral(" %1x%2 mm - ").arg(size.at(0), size.at(2))] += multi->DamperFitted(k) ? 1 : 0;
            }
            for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
                EXPECT_EQ(block.filter(it.key()).size(), it.value()) << it.key().toStdString();
            tabs->SetActiveTab(tabs->count() - 1);
            QCoreApplication::processEvents();
            CMultizonaTab1 *outlets = tabs->OutletTab();
            ASSERT_NE(outlets, nullptr);
            ASSERT_TRUE(outlets->DropEdit()->isVisibleTo(outlets));
            EXPECT_EQ(printedValue(block, pr(19007)), outlets->DropEdit()->text());
            ++checked;
        } else if (auto *runAround = dynamic_cast<CBatteriaRecuperoSect *>(s)) {
            // Each coil of a run-around pair: its own air out, face velocity
            // and air drop, its power line and its liquid's line (once), as
            // its page shows them.
            showSection();
            auto *page = pageOf<CBatteriaRecuperoView>(s);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(runAround->CoppiaCalcolata);
            const auto shown = [page](int id) { return page->Label(id)->text(); };
            EXPECT_EQ(printedValue(block, pr(147740)), shown(10520));
            EXPECT_EQ(printedValue(block, pr(147750)), shown(11460));
            EXPECT_EQ(printedValue(block, pr(147760)), shown(11100));
            EXPECT_EQ(printedValue(block, pr(147770)), shown(10750));
            EXPECT_EQ(printedValue(block, pr(147790)), shown(10680) + QStringLiteral(" - ") + shown(10700)
                                                           + QStringLiteral(" - ") + shown(10690));
            EXPECT_EQ(printedValue(block, pr(147780)),
                      QStringLiteral("%1 - %2/%3 °C - %4 - %5")
                          .arg(shown(11080), shown(10130), shown(11120), shown(11090), shown(11070)));
            EXPECT_EQ(block.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(pr(147780)))).size(), 1);
            ++checked;
        } else if (auto *plate = dynamic_cast<CRecupStaticoSect *>(s)) {
            // The plate: its drain tray as the page's choice names it; the
            // summer check's efficiency as the page shows it.
            ASSERT_NO_FATAL_FAILURE(
                expectDampersAsTheirTab(qobject_cast<CRecupTabView *>(PrintedPagesAppTest::showSection(holder)), block));
            auto *page = pageOf<CRecupStaticoView>(s);
            ASSERT_NE(page, nullptr);
            const int tray = s->GetValAccessorio(88);
            if (tray == 234 || tray == 235) {
                EXPECT_TRUE(block.contains(choiceText(s, 88).simplified())) << choiceText(s, 88).toStdString();
                EXPECT_TRUE(block.filter(QStringLiteral("Vasca raccolta condensa")).isEmpty());
            }
            if (block.contains(pr(131010)) || !block.filter(QRegularExpression(QStringLiteral("^") + pr(131010) + QStringLiteral(" "))).isEmpty()) {
                EXPECT_EQ(printedValue(block, pr(256985)), page->Label(1022)->text());
                // The summer power under the summer check's heading, as the
                // page shows it: the power recovered, never with a sign.
                qsizetype summer = 0;
                while (summer < block.size() && !block.at(summer).startsWith(pr(131010)))
                    ++summer;
                const QString power = page->Label(1021)->text();
                EXPECT_EQ(printedValue(block.mid(summer), pr(14560)), power);
                EXPECT_FALSE(power.startsWith(QLatin1Char('-'))) << power.toStdString();
            }
            EXPECT_GT(plate->result.dryEfficiency[0], 0.0);
            // The Ecodesign efficiency where the page shows it, else none.
            QLabel *eco = page->Label(1495);
            if (eco && eco->isVisibleTo(page))
                EXPECT_EQ(printedValue(block, pr(131015)), eco->text());
            else
                EXPECT_TRUE(block.filter(pr(131015)).isEmpty());
            ++checked;
        } else if (s->m_nTipo == 23) {
            // A wheel prints as a wheel, never as a plate exchanger.
            const QString all = block.join(QLatin1Char('\n'));
            EXPECT_TRUE(all.contains(pr(105520))) << all.toStdString();
            EXPECT_FALSE(all.contains(pr(105010))) << all.toStdString();
            // The dry efficiency once, as the page's column gives it; the
            // efficiency at the flows and the maker's under their own caption
            // (the wheel's values may follow on a further page of its own).
            QStringList lines;
            for (const QString &line : text.split(QLatin1Char('\n')))
                lines << line.simplified();
            const auto captioned = [&lines](const QString &caption) {
                return lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(caption) + QStringLiteral(" ")));
            };
            auto *wheel = dynamic_cast<CRecupRotativoSect *>(s);
            ASSERT_NE(wheel, nullptr);
            EXPECT_EQ(captioned(pr(256984)), QStringList{pr(256984) + QString::asprintf(" %.2f", wheel->result.dryEfficiency[0])});
            const QStringList pair = captioned(pr(3539000));
            ASSERT_FALSE(pair.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(pair.first().endsWith(QString::asprintf(" %.0f/%.0f", wheel->RENDIMENTO, wheel->result.makerEfficiency)))
                << pair.first().toStdString();
            ASSERT_NO_FATAL_FAILURE(
                expectDampersAsTheirTab(qobject_cast<CRecupTabView *>(PrintedPagesAppTest::showSection(holder)),
                                        sectionLines(text, holder->m_nNumero)));
            // The Ecodesign efficiency where the page shows it, else none.
            auto *page = pageOf<CRecupRotativoView>(s);
            ASSERT_NE(page, nullptr);
            QLineEdit *eco = page->Edit(1496);
            if (eco && eco->isVisibleTo(page) && !eco->text().isEmpty())
                EXPECT_EQ(captioned(pr(131015)), QStringList{pr(131015) + QLatin1Char(' ') + eco->text()});
            else
                EXPECT_TRUE(captioned(pr(131015)).isEmpty());
            // Every other printed figure of the wheel where its page shows
            // it, the same text: the outlets of both streams under the
            // outlet captions (winter, then the summer check's), the
            // efficiencies and the rotor speed; no drain tray, which the
            // page does not offer.
            const auto shown = [page](int id) { return page->Label(id)->text(); };
            const auto after = [](const QString &captionedText) { return captionedText.mid(captionedText.indexOf(QStringLiteral(": ")) + 2); };
            const auto row = [](const QString &caption, const QString &a, const QString &b) {
                return caption + QLatin1Char(' ') + a + QLatin1Char(' ') + b;
            };
            ASSERT_FALSE(shown(1806).isEmpty());
            const bool summer = wheel->STAMPAVERIFICA != 0 && wheel->result2.quantity > 0;
            QStringList outletT{row(pr(14652), shown(1806), shown(1808))}, outletRH{row(pr(14656), shown(1807), shown(1809))};
            if (summer) {
                outletT << row(pr(14652), shown(1015), shown(1813));
                outletRH << row(pr(14656), shown(1026), shown(1814));
            }
            EXPECT_EQ(captioned(pr(14652)), outletT);
            EXPECT_EQ(captioned(pr(14656)), outletRH);
            EXPECT_EQ(captioned(pr(3539000)), QStringList{pr(3539000) + QLatin1Char(' ') + after(shown(1810))});
            EXPECT_EQ(captioned(pr(14649)), QStringList{pr(14649) + QLatin1Char(' ') + after(shown(1811))});
            EXPECT_EQ(lines.filter(shown(1812)).size(), 1) << shown(1812).toStdString();
            EXPECT_TRUE(sectionLines(text, holder->m_nNumero).filter(QStringLiteral("Vasca raccolta condensa")).isEmpty());
            if (summer) {
                // The summer check as its block on the page: drops, power
                // and efficiency with the page's decimals.
                qsizetype from = 0;
                while (from < lines.size() && !lines.at(from).startsWith(pr(131010)))
                    ++from;
                const QStringList check = lines.mid(from);
                ASSERT_FALSE(check.isEmpty());
                EXPECT_EQ(printedValue(check, pr(130810)), shown(1018) + QLatin1Char(' ') + after(shown(1815)));
                EXPECT_EQ(printedValue(check, pr(14560)), shown(1021));
                EXPECT_EQ(printedValue(check, pr(14550)), shown(1022));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << text.toStdString();
}

// The layout of the same printouts: each section number once, ascending in
// the unit's order; no page that holds only its frame; no line printed twice
// in a section; no placeholder, unsaved number pair or text id left; the RTF
// repeats the PDF's continuation header and footer.
TEST_P(PrintedUnitTable, TheLayoutNumbersEachSectionOnceWithNothingEmptyOrRepeated)
{
    const UnitCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    const QString pdf = printTo(1169);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = qv::test::pdfText(pdf);

    // The titles a section's further pages and a composite's members print
    // without the number: each starts a page of its own within the block.
    QSet<QString> titles;
    for (CBaseSect *s : unit().Sezioni()) {
        QString title;
        s->GetReportTitle(0, 0, title);
        titles.insert(title.simplified());
        if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
            for (int m = 0; m < composite->MemberCount(); ++m) {
                composite->Member(m)->GetReportTitle(0, 0, title);
                titles.insert(title.simplified());
            }
    }
    QList<int> numbers;
    QStringList block;
    const auto closeBlock = [&] {
        for (qsizetype i = 1; i < block.size(); ++i)
            EXPECT_FALSE(block.mid(0, i).contains(block.at(i)))
                << block.at(i).toStdString() << "\n" << block.join(QLatin1Char('\n')).toStdString();
        block.clear();
    };
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = kHeading.match(line); m.hasMatch()) {
            closeBlock();
            numbers << m.captured(1).toInt();
        } else if (line.contains(QStringLiteral("MOLVERA")) || line.contains(QLatin1Char('\f'))
                   || titles.contains(line.simplified())) {
            closeBlock();
        }
        if (!line.trimmed().isEmpty())
            block << line.simplified();
    }
    closeBlock();
    ASSERT_FALSE(numbers.isEmpty()) << text.toStdString();
    // The unit's drawing on the first page.
    EXPECT_GT(drawnRowsOnFirstPage(pdf), 20);
    for (qsizetype i = 1; i < numbers.size(); ++i)
        EXPECT_LT(numbers.at(i - 1), numbers.at(i)) << text.toStdString();
    // Every section the unit numbers heads its block.
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nNumero > 0 && s->m_nOrdineStampa <= 49 && s->m_nTipo != 6 && s->m_nTipo != 7)
            EXPECT_TRUE(numbers.contains(s->m_nNumero)) << s->m_nTipo << " " << s->m_nNumero;

    // No page of header and footer only: each page has a line between the
    // repeated header and the footer.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The footer's date and page count, in Italian or English.
    static const QRegularExpression footerLine(
        QStringLiteral("^((Data|Date) \\d\\d-\\d\\d-\\d{4}|(Pagina|Page) \\d+ (di|of) \\d+)"));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        int body = 0;
        for (const QString &line : pages.at(p).split(QLatin1Char('\n'))) {
            const QString t = line.simplified();
            if (t.isEmpty() || t.startsWith(QStringLiteral("Riferimento")) || t.startsWith(QStringLiteral("MOLVERA"))
                || footerLine.match(t).hasMatch() || t.contains(QStringLiteral("Off. N°")))
                continue;
            ++body;
        }
        EXPECT_GT(body, 0) << "page " << p + 1;
    }
    // The report footer (printed with the sections module by module) names
    // the print date and the program's release as such.
    if (c.made == Made::SampleOffer) {
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n%1 +Rel\\. ").arg(PrintLanguage().GetText(3537001)))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n%1 +[0-9]{2}-[0-9]{2}-[0-9]{4}\\n").arg(PrintLanguage().GetText(3537000)))))
            << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\n%1 +Rel\\.").arg(PrintLanguage().GetText(91115)))));
    for (const char *raw : {"(V1)", "(V2)", "-1--1", "#Err", "Err#", "Viteria"})
        EXPECT_FALSE(text.contains(QLatin1String(raw))) << raw;
    static const QRegularExpression mark(QStringLiteral("/[dvnt][0-9]+"));
    EXPECT_FALSE(mark.match(text).hasMatch()) << mark.match(text).captured(0).toStdString();

    // The price detail of the modular unit (the catalogue lines have none):
    // a unit never saved says so, the stored offer does not.
    const bool stored = c.made == Made::SampleOffer;
    ASSERT_EQ(qv::IsUnsavedOffer(unit()), !stored);
    if (unit().SERIEMAC == 1) {
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
        const QString detail = qv::test::priceDetailText(frame, [this](int id) { command(id); });
        ASSERT_FALSE(detail.isEmpty()) << boxes().toStdString();
        EXPECT_FALSE(detail.contains(QStringLiteral("-1--1"))) << detail.toStdString();
        EXPECT_EQ(detail.contains(PrintLanguage().GetText(942001)), !stored) << detail.toStdString();
    }

    // The RTF: the same numbers, the continuation pages' header and the
    // PDF's footer with the unit's position.
    const QString rtf = printTo(1172);
    ASSERT_FALSE(rtf.isEmpty());
    const QString fromRtf = rtfText(rtf);
    for (int n : numbers)
        EXPECT_TRUE(fromRtf.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\s").arg(n)))) << n;
    if (pages.size() > 1) {
        const QString footer = rtfGroupText(rtf, "footer");
        const QString number = QStringLiteral("Off. N° ") + qv::PrintedOfferNumber(unit()) + QStringLiteral("/1");
        EXPECT_TRUE(text.contains(number)) << number.toStdString();
        EXPECT_TRUE(footer.contains(number)) << footer.toStdString();
        EXPECT_FALSE(rtfGroupText(rtf, "footerf").contains(QStringLiteral("Off. N°")));
        if (GetOptionValue(QStringLiteral("PRINTHEADEALLPAGES")) == 1) {
            const QString header = rtfGroupText(rtf, "header");
            EXPECT_TRUE(header.contains(PrintLanguage().GetText(90050))) << header.toStdString();
            EXPECT_TRUE(header.contains(PrintLanguage().GetText(90100))) << header.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, PrintedUnitTable,
    ::testing::Values(UnitCase{"PradelWithHeaterAndSilencer", Made::Pradel, nullptr},
                      UnitCase{"PradelWithCustomSection", Made::PradelCustom, nullptr},
                      UnitCase{"Korvin", Made::Korvin, nullptr}, UnitCase{"Duo", Made::Duo, nullptr},
                      // The Duo at 2000 m3/h printed straight from the wizard.
                      UnitCase{"DuoAsMade", Made::Duo, nullptr, "5", "2000", true},
                      UnitCase{"BrenvikMandata", Made::Template, "Brenvik M mandata"},
                      UnitCase{"BrenvikUmidificazione", Made::Template, "Brenvik M umidificazione"},
                      UnitCase{"BrenvikFiltrazione", Made::Template, "Brenvik M filtrazione"},
                      UnitCase{"BrenvikUmidificazioneAVapore", Made::Template, "Brenvik M umidificazione a vapore"},
                      // The roads: Pradel with its options, Brenvik M from
                      // the wizard and from the other templates, the sample
                      // offer 2026-3 printed module by module.
                      UnitCase{"PradelRoad", Made::PradelRoad, nullptr},
                      UnitCase{"BrenvikWizard", Made::BrenvikWizard, "Brenvik M mandata"},
                      UnitCase{"BrenvikMandataERipresa", Made::Template, "Brenvik M mandata e ripresa"},
                      UnitCase{"BrenvikEspansioneDiretta", Made::Template, "Brenvik M espansione diretta"},
                      UnitCase{"BrenvikMiscela", Made::Template, "Brenvik M miscela"},
                      UnitCase{"BrenvikMiscelaTreSerrande", Made::Template, "Brenvik M miscela tre serrande"},
                      UnitCase{"BrenvikRecuperoRotativo", Made::Template, "Brenvik M recupero rotativo", "6"},
                      UnitCase{"BrenvikMultizona", Made::Template, "Brenvik M multizona"},
                      UnitCase{"BrenvikBruciatoreAGas", Made::Template, "Brenvik M bruciatore a gas"},
                      // At its own flow and size: at size 5 its pair's coils,
                      // chosen for size 7, do not go into the casing and
                      // are refused.
                      UnitCase{"BrenvikRecuperoABatterie", Made::Template, "Brenvik M recupero a batterie", "7", "12000"},
                      UnitCase{"SampleOffer2026_3", Made::SampleOffer, nullptr},
                      // The steam coil; the same template's coil as a
                      // refrigerant condenser; the pack humidifier of a Pradel.
                      UnitCase{"BrenvikVapore", Made::Template, "Brenvik M vapore"},
                      UnitCase{"BrenvikCondensatoreR410A", Made::TemplateRefrigerant, "Brenvik M vapore"},
                      UnitCase{"PradelUmidificatoreAPacco", Made::PradelPack, nullptr}),
    [](const ::testing::TestParamInfo<UnitCase> &info) { return std::string(info.param.name); });

} // namespace
