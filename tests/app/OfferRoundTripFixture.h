#pragma once
// The running program on a copy of the sample installation for tests that
// save, print and open offers again: a Pradel unit calculated on its pages,
// F3, "Salva", "Stampa..." to PDF, "Nuovo" and "Apri...", as a user does.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "app/SelSectionView.h"
#include "app/TabView.h"
#include "core/NumberText.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QStatusBar>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <iostream>

namespace qv::test {

class OfferRoundTripTest : public qv::test::RunningProgramTest {
protected:
    // The program with the coil library in its installation folder and the
    // sample's print templates and pictures.
    void startProgram()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
        });
        frame->show();
    }
    // The program with the coil, wheel and fan libraries beside it, its
    // window large enough for the recovery pages.
    void startWithLibraries()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libsirelib.so", "librecuperator.so", "libCalcdllPROK.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size, OK to the end.
    void newPradelUnit()
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    }
    // The palette's "Accessori": the Pradel dialog, one option clicked, OK.
    void pradelOption(int control)
    {
        ASSERT_TRUE(clickAccessoryOption(control));
    }
    template <class T> T *section()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *t = dynamic_cast<T *>(s))
                return t;
        return nullptr;
    }
    void showSection(CBaseSect *s)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, int(unit().Sezioni().indexOf(s)), 0);
        QCoreApplication::processEvents();
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // "Calcolo prezzo" (F3) with the price sheet confirmed.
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
    // "Stampa..." to PDF with the price printed; the PDF's text without the print date.
    QString print()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        // The status line says where the document went.
        EXPECT_TRUE(frame->statusBar()->currentMessage().endsWith(QStringLiteral(": ") + QDir::toNativeSeparators(written)))
            << frame->statusBar()->currentMessage().toStdString();
        QString text = qv::test::pdfText(written);
        const QDate today = QDate::currentDate();
        for (const QString &format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("dd/MM/yy"),
                                      QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd-MM-yyyy")})
            text.replace(today.toString(format), QStringLiteral("<date>"));
        return text;
    }
    // "Nuovo", then "Apri..." with the offer chosen in the archive.
    // Runs f; a size wizard it opens (a new modular unit) is closed without a size.
    static void withoutSizeWizard(const std::function<void()> &f)
    {
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        f();
        wizard.stop();
    }
    void reopen(int idOffer)
    {
        withoutSizeWizard([this] { command(32777); });
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
    }
    // The fans' blocks of a printout: from each fan's title line to the next
    // empty line.
    static QString fanLines(const QString &text)
    {
        static const QRegularExpression fanHeader(QStringLiteral("^ +[0-9]+ +Ventilatore$"));
        QStringList kept;
        bool inFan = false;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (fanHeader.match(line).hasMatch())
                inFan = true;
            else if (inFan && line.trimmed().isEmpty())
                inFan = false;
            if (inFan)
                kept << line;
        }
        return kept.join(QLatin1Char('\n'));
    }
    // The two printouts line by line; the lines that differ are shown. With
    // QV_KEEP_PRINTS set both are kept in the test's installation folder,
    // which then stays when the test ends.
    void expectSamePages(const QString &reopened, const QString &saved)
    {
        const QStringList a = saved.split(QLatin1Char('\n'));
        const QStringList b = reopened.split(QLatin1Char('\n'));
        QStringList diff;
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                diff << QStringLiteral("%1: saved [%2] reopened [%3]").arg(i + 1).arg(a.value(i), b.value(i));
        EXPECT_TRUE(diff.isEmpty()) << diff.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        if (qEnvironmentVariableIsSet("QV_KEEP_PRINTS") && m_inst) {
            m_inst->keep();
            const QString folder = m_inst->root();
            QFile fa(folder + QStringLiteral("/qv-saved.txt")), fb(folder + QStringLiteral("/qv-reopened.txt"));
            if (fa.open(QIODevice::WriteOnly) && fb.open(QIODevice::WriteOnly)) {
                fa.write(saved.toUtf8());
                fb.write(reopened.toUtf8());
                std::cerr << "printouts kept in " << folder.toStdString() << "\n";
            }
        }
    }
    // A Pradel unit with the electric heater and the damper boxes, its
    // heater, coil and fan calculated on their pages as a user does.
    void calculatedPradelUnit()
    {
        newPradelUnit();
        ASSERT_EQ(unit().SERIEMAC, 9);
        pradelOption(1720); // the electric heater
        pradelOption(1118); // the damper boxes at both ends
        auto *heater = section<CBatteriaElettricaSect>();
        auto *fan = section<CVentMandata>();
        CBatteriaSect *coil = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 3)
                coil = dynamic_cast<CBatteriaSect *>(s);
        ASSERT_NE(heater, nullptr);
        ASSERT_NE(fan, nullptr);
        ASSERT_NE(coil, nullptr);
        ASSERT_NE(section<CCamereMiscela>(), nullptr);

        // The heater on its page: 15 degrees in, 10 kW, 3 stages.
        showSection(heater);
        auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(heaterPage, nullptr);
        type(heaterPage->InletTempEdit(), QStringLiteral("15"));
        type(heaterPage->PowerEdit(), QStringLiteral("10"));
        type(heaterPage->StagesEdit(), QStringLiteral("3"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        // The coil and the fan on theirs.
        showSection(coil);
        pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        auto *fanPage = pageOf<CVentilView>(fan);
        fanPage->ComputeButton()->click();
        ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
        fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
    }
    // The Pradel road: "Start...", Pradel, 2,000 m3/h, PRA-021, four-pipe
    // coils; BEL, "SXS mandata", SUD-V and the plenum from the palette's
    // "Accessori"; the electric heater (5 kW in 2 stages), the coils, the
    // steam humidifier, the silencer and the fan calculated on their pages.
    // (The heater follows the humidifier's outlet once the heating coil is
    // calculated: 10 kW would raise that air beyond the 40 C warning.)
    void pradelRoadUnit()
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *p) {
            auto *kind = p->controlAs<QComboBox>(1044);
            ASSERT_NE(kind, nullptr);
            const int four = kind->findText(QStringLiteral("4 tubi"));
            ASSERT_GE(four, 0);
            kind->setCurrentIndex(four);
            emit kind->activated(four);
        }));
        ASSERT_EQ(unit().SERIEMAC, 9);
        ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("PRA-021"));
        pradelOption(1720); // BEL
        pradelOption(1139); // "SXS mandata"
        int ticked = 0;
        ASSERT_TRUE(changePradelAccessories([&ticked](CAccessoriPradelDlg *d) {
            for (QCheckBox *b : d->findChildren<QCheckBox *>())
                if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum")) {
                    b->click();
                    ++ticked;
                }
        }));
        ASSERT_EQ(ticked, 2);
        auto *steam = section<CUmidifVapore>();
        auto *heater = section<CBatteriaElettricaSect>();
        auto *silencer = section<CSilenziatore>();
        auto *fan = section<CVentMandata>();
        ASSERT_TRUE(steam && heater && silencer && fan) << boxes().toStdString();
        // In the order a user takes them: the heater, the coils, the humidifier.
        showSection(heater);
        auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(heaterPage, nullptr);
        type(heaterPage->PowerEdit(), QStringLiteral("5"));
        type(heaterPage->StagesEdit(), QStringLiteral("2"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                showSection(s);
                pageOf<CBatteriaBaseView>(s)->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
            }
        showSection(steam);
        auto *steamPage = pageOf<CUmidifVaporeView>(steam);
        ASSERT_NE(steamPage, nullptr);
        QTest::mouseClick(steamPage->control(1080)->isVisible() ? static_cast<QPushButton *>(steamPage->control(1080))
                                                                : steamPage->CalcButton(),
                          Qt::LeftButton);
        ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
        showSection(silencer);
        auto *silencerPage = pageOf<CSilenziatoreView>(silencer);
        ASSERT_NE(silencerPage, nullptr);
        QTest::mouseClick(silencerPage->SelectButton(), Qt::LeftButton);
        ASSERT_TRUE(silencer->IsCalcolata()) << boxes().toStdString();
        showSection(fan);
        auto *fanPage = pageOf<CVentilView>(fan);
        ASSERT_NE(fanPage, nullptr);
        fanPage->ComputeButton()->click();
        ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
        fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        for (CBaseSect *s : unit().Sezioni())
            EXPECT_TRUE(s->IsCalcolata()) << "section " << s->m_nPosizione << " kind " << s->m_nTipo;
    }
    // The Korvin road: "Start...", Korvin, 2,000 m3/h, four-pipe coils, "Con
    // filtro F7" and BEL on the accessory page; the plate, the coils, the
    // heater (10 kW in 2 stages) and both fans calculated on their pages.
    void calculatedKorvinUnit()
    {
        auto answer = WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        answer.beforeSearch([](CSelAHUDlgPage1 *page) {
            auto *kind = page->controlAs<QComboBox>(1044);
            const int i = kind->findData(40);
            ASSERT_GE(i, 0);
            kind->setCurrentIndex(i);
            emit kind->activated(i);
        });
        answer.beforeOk([](CSelAHUDlgSheet *w) {
            pressOk(w); // to the treatments page
            pressOk(w); // to the accessory page
            ASSERT_NE(w->pageAccessori(), nullptr);
            w->pageAccessori()->box(1113)->click(); // "Con filtro F7"
            w->pageAccessori()->box(1720)->click(); // BEL
        });
        newUnitFromStart(1038, answer);
        ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-021")) << boxes().toStdString();
        ASSERT_EQ(unit().TIPOBATTERIA, 40);
        frame->resize(1400, 900);

        for (CBaseSect *s : unit().Sezioni()) {
            SCOPED_TRACE(testing::Message() << "section " << s->m_nPosizione << " kind " << s->m_nTipo);
            if (s->m_nTipo == 22) {
                showSection(s);
                auto *page = pageOf<CRecupStaticoView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
            } else if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                showSection(s);
                pageOf<CBatteriaBaseView>(s)->CalcButton()->click();
            } else if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                showSection(s);
                auto *page = pageOf<CBatteriaElettricaView>(heater);
                ASSERT_NE(page, nullptr);
                type(page->PowerEdit(), QStringLiteral("10"));
                type(page->StagesEdit(), QStringLiteral("2"));
                QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            } else {
                continue;
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        }
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 21) {
                showSection(s);
                auto *page = pageOf<CVentilView>(s);
                ASSERT_NE(page, nullptr);
                page->ComputeButton()->click();
                ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                page->Results()->cellClicked(0, CVentilView::ColDescr);
                ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
            }
    }
    // Saves the priced unit and prints it; opens the offer again, prints it
    // again and prices it again: the same pages, bar and price.
    void saveAndCompareWithReopened()
    {
        const Currency before = unit().m_price;
        const QStringList priceMessages = m_boxes.texts();
        const QString priceShown = sheetText;
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        const QStringList savedBar = bar();
        const QString first = print();
        if (unit().HasPrice())
            EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Prezzo netto \\(EURO\\) +[0-9,.]*[1-9][0-9,.]*"))))
                << first.toStdString();
        m_boxes.clear();

        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        EXPECT_EQ(bar(), savedBar);
        const QString second = print();
        expectSamePages(second, first);
        // F3 gives what it gave before the save: the same price, or the same
        // reason why there is none.
        m_boxes.clear();
        price();
        EXPECT_EQ(unit().m_price, before);
        EXPECT_EQ(m_boxes.texts(), priceMessages);
        EXPECT_EQ(sheetText, priceShown);
    }
    // The texts of the information bar.
    QStringList bar() const
    {
        QStringList texts;
        for (int id : {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149})
            texts << frame->infoBar()->text(id);
        return texts;
    }
};

} // namespace qv::test
