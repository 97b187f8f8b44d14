// Every Brenvik M template at its own flow and size, made in one program
// after a priced Pradel, Brenvik Duo and Korvin (and after the templates
// before it), is the unit the same template gives in a freshly started
// program: its sections, the information bar, F3's price and the printout.
// "Dettaglio prezzi", F3 again, "Salva" and "Apri..." on the saved offer
// leave it so: one stored state, one price.

#include "PriceDetailPdf.h"
#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "documents/ui/InfoOfferSheet.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>

namespace {

using qv::test::Installation;

struct StoredTemplate {
    const char *name;
    const char *flow;    // the template row's own flow (m3/h)
    const char *sizeKey; // its size
    int row;
};

// The template rows of the sample installation, each at its own flow and size.
const StoredTemplate kTemplates[] = {
    {"Brenvik M mandata", "6000", "5", 19},
    {"Brenvik M mandata e ripresa", "12000", "7", 20},
    {"Brenvik M umidificazione", "6000", "5", 21},
    {"Brenvik M espansione diretta", "6000", "5", 22},
    {"Brenvik M vapore", "6000", "5", 23},
    {"Brenvik M filtrazione", "6000", "5", 24},
    {"Brenvik M miscela", "6000", "5", 25},
    {"Brenvik M multizona", "6000", "5", 26},
    {"Brenvik M bruciatore a gas", "6000", "5", 27},
    {"Brenvik M recupero a batterie", "12000", "7", 28},
    {"Brenvik M recupero rotativo", "8000", "7", 29},
    {"Brenvik M umidificazione a vapore", "6000", "5", 30},
    {"Brenvik M miscela accessoriata", "6000", "5", 31},
    {"Brenvik M miscela tre serrande", "8000", "6", 32},
};

// What the user sees of a priced unit.
struct Seen {
    QStringList sections; // kind, level, length, weight of each, in order
    QStringList bar;      // the information bar's labels
    QString sheet;        // F3's price line
    QString printed;      // "Stampa..." with the price, without the date
    QString all() const
    {
        return QStringList{sections.join(u'\n'), bar.join(u'|'), sheet, printed}.join(QStringLiteral("\n--\n"));
    }
};

class TemplateAfterCatalogueUnitsAppTest : public qv::test::TemplateUnitTest {
protected:
    void startProgram()
    {
        qv::test::useSampleFolders();
        start([](Installation &inst) {
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    // F3 and OK; the sheet's price line kept.
    QString priceWithF3()
    {
        QString line;
        frame->runPriceSheet = [&line](CDlgPrezziSheet &sheet) {
            line = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return line;
    }
    // "Stampa..." to PDF with the price; its text without the date.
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
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        QString text = qv::test::pdfText(written);
        return text.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<date>"));
    }
    QString priceDetail()
    {
        return qv::test::priceDetailText(frame, [this](int id) { command(id); })
            .replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<date>"));
    }
    QStringList sections()
    {
        QStringList out;
        for (CBaseSect *s : unit().Sezioni())
            out << QStringLiteral("%1 kind %2 %3 %4 mm %5 kg")
                       .arg(s->m_nPosizione)
                       .arg(s->m_nTipo)
                       .arg(s->m_bSopra ? "upper" : "lower")
                       .arg(s->GetLunghezza())
                       .arg(s->GetPeso(), 0, 'f', 1);
        return out;
    }
    QStringList bar() const
    {
        QStringList texts;
        for (int id : {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149})
            texts << frame->infoBar()->text(id);
        return texts;
    }
    Seen seen(const QString &sheet)
    {
        Seen s{sections(), bar(), sheet, QString()};
        s.printed = print();
        return s;
    }
    // "Apri template" ("No" to saving the unit before), every section
    // calculated on its page, F3.
    Seen makeTemplate(const StoredTemplate &t)
    {
        m_boxes.clear();
        m_boxes.script(IDNO);
        bool shown = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(t.name), QString::fromLatin1(t.flow),
                                       QString::fromLatin1(t.sizeKey), &shown);
        command(32866);
        EXPECT_TRUE(shown);
        EXPECT_EQ(unit().m_idTemplate, t.row) << boxes().toStdString();
        m_boxes.clear();
        calculateOnPages();
        if (HasFatalFailure())
            return {};
        const QString sheet = priceWithF3();
        EXPECT_TRUE(unit().HasPrice()) << t.name << ": " << sheet.toStdString() << " " << boxes().toStdString();
        return seen(sheet);
    }
    // "Start...", the line's button, the wizard's flows, F3: a priced catalogue unit.
    void makeCatalogueUnit(int button, const char *flow, const char *returned = nullptr)
    {
        m_boxes.clear();
        m_boxes.script(IDNO);
        auto answer = qv::test::WizardAnswer().flow(QString::fromLatin1(flow));
        if (button == 1037)
            answer.series(9).velocity(QStringLiteral("2.8"));
        if (returned)
            answer.beforeSearch([returned](CSelAHUDlgPage1 *p) {
                if (auto *edit = p->controlAs<QLineEdit>(1026))
                    qv::test::typeInto(edit, QString::fromLatin1(returned));
            });
        newUnitFromStart(button, answer);
        ASSERT_GT(unit().GetNumSezioni(), 0) << button << " " << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        priceWithF3();
        ASSERT_TRUE(unit().HasPrice()) << button << " " << boxes().toStdString();
    }
    void reopen(int idOffer)
    {
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        command(32777);
        wizard.stop();
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
    }
};

TEST_F(TemplateAfterCatalogueUnitsAppTest, EachTemplateAfterPricedCatalogueUnitsIsTheFreshProgramsUnit)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // Each template made first in a freshly started program.
    std::map<int, Seen> fresh;
    for (const StoredTemplate &t : kTemplates) {
        SCOPED_TRACE(t.name);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        const Seen made = makeTemplate(t);
        ASSERT_FALSE(HasFatalFailure());
        fresh[t.row] = made;
        TearDown();
    }

    // One program: a Pradel, a Brenvik Duo and a Korvin, each priced, then
    // every template in turn.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1037, "2000"));
    ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1636, "3000", "2000"));
    ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1038, "3000"));
    for (const StoredTemplate &t : kTemplates) {
        SCOPED_TRACE(t.name);
        const Seen made = makeTemplate(t);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(made.all().toStdString(), fresh[t.row].all().toStdString());
        const Currency price = unit().m_price;

        // The detail reads the unit: the unit, F3 and the printout stay.
        const QString detail = priceDetail();
        EXPECT_TRUE(detail.contains(QStringLiteral("Dettaglio prezzi"))) << detail.toStdString();
        EXPECT_EQ(sections(), made.sections);
        EXPECT_EQ(bar(), made.bar);
        EXPECT_EQ(unit().m_price, price);
        const QString sheet = priceWithF3();
        EXPECT_EQ(seen(sheet).all().toStdString(), made.all().toStdString());

        // Saved and opened again (the printout and the detail now name the offer).
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        const QStringList savedBar = bar();
        const QString savedPrint = print();
        const QString savedDetail = priceDetail();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        EXPECT_FALSE(frame->document()->IsModified());
        EXPECT_EQ(sections(), made.sections);
        EXPECT_EQ(bar(), savedBar);
        EXPECT_EQ(unit().m_price, price);
        EXPECT_EQ(print().toStdString(), savedPrint.toStdString());
        EXPECT_EQ(priceDetail().toStdString(), savedDetail.toStdString());
        EXPECT_EQ(priceWithF3().toStdString(), made.sheet.toStdString());
        EXPECT_EQ(sections(), made.sections);
        EXPECT_EQ(unit().m_price, price);
    }
}

// The fans' outlet accessories ("serranda", "giunto", "rete di mandata") of
// a Korvin and of the Brenvik M supply and extract template are enabled on a
// reopened unit's pages as they were before the save.
TEST_F(TemplateAfterCatalogueUnitsAppTest, ReopenedFanPagesEnableWhatTheyEnabledBeforeTheSave)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto enabled = [this] {
        QStringList out;
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->m_nTipo != 21)
                continue;
            showSection(s);
            auto *page = pageOf<CVentilView>(s);
            if (!page)
                continue;
            for (int accessory : {56, 249, 247})
                out << QStringLiteral("%1 %2 %3").arg(s->m_nPosizione).arg(accessory)
                           .arg(page->Grid()->Logic().IsAccessorioEnabled(accessory));
        }
        return out;
    };
    for (int made = 0; made < 2; ++made) {
        SCOPED_TRACE(made);
        if (made == 0) {
            ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1038, "3000"));
        } else {
            makeTemplate(kTemplates[1]);
            ASSERT_FALSE(HasFatalFailure());
        }
        const QStringList before = enabled();
        ASSERT_FALSE(before.isEmpty());
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        EXPECT_EQ(enabled().join(u'\n').toStdString(), before.join(u'\n').toStdString());
        // Showing the pages changed nothing of the reopened unit.
        EXPECT_FALSE(frame->document()->IsModified());
    }
}

// The wheel page's "Motore a velocità costante" (accessory 169) is offered
// for the maker whose wheels take it (KLINGENBURG3) and greyed for the
// others: on a Duo's page as made and on the same page reopened, by the
// stored wheel's maker.
TEST_F(TemplateAfterCatalogueUnitsAppTest, AReopenedWheelPageEnablesItsMotorAsTheStoredMakerDoes)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1636, "3000", "2000"));
    const auto motor = [this]() -> QString {
        for (CBaseSect *s : unit().Sezioni()) {
            auto *wheel = dynamic_cast<CRecupRotativoSect *>(s);
            if (!wheel)
                continue;
            showSection(s);
            auto *page = pageOf<CRecupRotativoView>(s);
            if (!page)
                return QStringLiteral("no page");
            return QStringLiteral("maker %1 motor %2 offered %3")
                .arg(wheel->MARCA)
                .arg(wheel->GetValAccessorio(169))
                .arg(page->Grid()->Logic().IsAccessorioEnabled(169));
        }
        return QStringLiteral("no wheel");
    };
    const QString before = motor();
    CRecupRotativoSect *wheel = sectionOf<CRecupRotativoSect>(23);
    ASSERT_NE(wheel, nullptr) << before.toStdString();
    auto *page = pageOf<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Grid()->Logic().IsAccessorioEnabled(169), wheel->MARCA == CRecupRotativoSect::KLINGENBURG3)
        << before.toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_EQ(motor().toStdString(), before.toStdString());
    EXPECT_FALSE(frame->document()->IsModified());
}

// A new offer, saved, belongs to the user's agency and carries the user's
// code: the installation's configuration gives its users agency 0001
// ("Molvera sede") and user code 1, as the sample's own offers carry.
TEST_F(TemplateAfterCatalogueUnitsAppTest, ANewOfferIsStoredWithTheUsersAgency)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(makeCatalogueUnit(1037, "2000"));
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CODAGENZIA FROM OFFERTE WHERE IDOffer = %1").arg(unit().IDOffer)).toString(),
              QStringLiteral("0001"));
    EXPECT_EQ(value(QStringLiteral("SELECT CODUTENTE FROM OFFERTE WHERE IDOffer = %1").arg(unit().IDOffer)).toInt(), 1);
}

} // namespace
