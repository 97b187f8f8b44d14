// What a fan must overcome, as the running program prints it: the internal
// drop on the fan's page and on the printout is the sum of the drops the
// sections of its branch print (dampers, filters at their design drop,
// coils, plenums, silencers at the drop of their own baffles); the useful
// pressure is the one typed in the size wizard or on the page, 0 Pa
// included, also after Save and reopen; a click on the chosen row keeps the
// user's poles and the unit's price.

#include "FanPageFixture.h"

#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "app/Workspace.h"
#include "app/TabView.h"
#include "sections/filters/Filtri.h"
#include "core/Language.h"
#include "sections/framework/ui/BaseGrid.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>

#include <array>
#include <map>

namespace {

// A printed section: its number and the pressure drops it prints.
struct PrintedSection {
    QString name;
    double ownDrop = -1;      // "Perdita di carico [Pa]"
    double fanDrop = -1;      // a coil's "Perdita di carico considerata dal ventilatore [Pa]"
    double designDrop = -1;   // a filter's "Perdita di carico di progetto:"
    double damperDrop = -1;   // a damper box's "Perdita di carico serranda"
    double airDrop = -1;      // an electric heater's "Perdita di carico aria"
    double internal = -1;     // a fan's "Perdite interne [Pa]"
    double useful = -1;       // a fan's "Pressione statica utile [Pa]" (before any "+")
    // The drop the section adds to its branch, as printed.
    double drop() const
    {
        if (designDrop >= 0)
            return designDrop;
        if (fanDrop >= 0)
            return fanDrop;
        if (ownDrop >= 0)
            return ownDrop;
        if (airDrop >= 0)
            return airDrop;
        return damperDrop >= 0 ? damperDrop : 0.0;
    }
};

// The sections of the printed unit by their numbers: each block starts
// with its number and name and runs to the next one (a block continued on
// the next page repeats its header).
std::map<int, PrintedSection> printedSections(const QString &text)
{
    static const QRegularExpression header(QStringLiteral("^\\s{3,}(\\d+)\\s{3,}(\\p{L}.*)$"));
    static const QRegularExpression own(QStringLiteral("Perdita di carico \\[Pa\\]\\s+([0-9.]+)"));
    static const QRegularExpression fan(QStringLiteral("Perdita di carico considerata dal ventilatore \\[Pa\\]\\s+([0-9.]+)"));
    static const QRegularExpression design(QStringLiteral("Perdita di carico di progetto:\\s*([0-9.]+) Pa"));
    static const QRegularExpression damper(QStringLiteral("Perdita di carico serranda\\s*([0-9.]+) Pa"));
    static const QRegularExpression air(QStringLiteral("Perdita di carico aria\\s+([0-9.]+)\\s*$"));
    static const QRegularExpression internal(QStringLiteral("Perdite interne \\[Pa\\]\\s+([0-9.]+)"));
    static const QRegularExpression useful(QStringLiteral("Pressione statica utile \\[Pa\\]\\s+([0-9.]+)"));
    std::map<int, PrintedSection> sections;
    PrintedSection *current = nullptr;
    const auto take = [](const QRegularExpression &re, const QString &line, double &into) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch() && into < 0)
            into = m.captured(1).toDouble();
    };
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch h = header.match(line);
        if (h.hasMatch() && !h.captured(2).startsWith(QLatin1String("Perdita"))) {
            current = &sections[h.captured(1).toInt()];
            if (current->name.isEmpty())
                current->name = h.captured(2).trimmed();
            continue;
        }
        if (!current)
            continue;
        take(own, line, current->ownDrop);
        take(fan, line, current->fanDrop);
        take(design, line, current->designDrop);
        take(damper, line, current->damperDrop);
        take(air, line, current->airDrop);
        take(internal, line, current->internal);
        take(useful, line, current->useful);
    }
    return sections;
}

class FanInternalDropAppTest : public qv::test::FanPageTest {
protected:
    void SetUp() override
    {
        FanPageTest::SetUp();
        qv::test::useSampleFolders();
    }
    // "Start...", Pradel, 2,000 m3/h, the first size, the accessory boxes
    // ticked on the accessory page, the supply pressure typed (when given).
    void newPradelUnitWith(std::initializer_list<int> boxes, const QString &supplyPressure = QString())
    {
        const QList<int> ticks(boxes);
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        if (!supplyPressure.isEmpty())
            answer.beforeSearch([supplyPressure](CSelAHUDlgPage1 *p) {
                auto *edit = p->controlAs<QLineEdit>(1252);
                ASSERT_NE(edit, nullptr);
                ASSERT_FALSE(edit->isHidden());
                qv::test::typeInto(edit, supplyPressure);
            });
        answer.beforeOk([ticks](CSelAHUDlgSheet *w) {
            qv::test::pressOk(w);
            qv::test::pressOk(w);
            if (auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori()))
                for (int id : ticks)
                    acc->box(id)->click();
        });
        newUnitFromStart(1037, answer);
        ASSERT_EQ(unit().SERIEMAC, 9);
        frame->resize(1400, 900);
        frame->show();
    }
    // The silencers' pages shown (each takes its first candidate), the
    // coils calculated on theirs, then each fan: "Calcolo" and the first row.
    void calculateUnit()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 20) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                QCoreApplication::processEvents();
            }
        ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    QString printed()
    {
        // The printout of an unsaved unit keeps its name: the one of a unit
        // of the same run before goes first.
        for (const QFileInfo &f :
             QDir(root + QStringLiteral("/../../Documents/PDF")).entryInfoList({QStringLiteral("*.PDF")}, QDir::Files))
            QFile::remove(f.absoluteFilePath());
        QString text;
        priceUnit();
        printToPdf(text);
        return text;
    }
    QLineEdit *usefulEdit() { return page->findChild<QLineEdit *>(QStringLiteral("useful")); }
    QComboBox *polesCombo() { return page->findChild<QComboBox *>(QStringLiteral("motor")); }
};

// The supply fan of the Brenvik M supply template (damper box, cell and bag
// filters, two coils) and of a Pradel unit with a silencer at each end: the
// internal drop the page and the printout show is the sum of the drops the
// sections print, the bag filter's design drop and the silencers' included.
TEST_F(FanInternalDropAppTest, TheFanOvercomesEveryDropItsBranchPrints)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    struct Case {
        const char *unit;
        int sections;   // sections of the branch that print a drop
        int silencers;
    };
    for (const Case &c : {Case{"Brenvik M mandata", 5, 0}, Case{"Brenvik M filtrazione", 4, 0}, Case{"Pradel SXS", 5, 2}}) {
        SCOPED_TRACE(c.unit);
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
        if (QString::fromLatin1(c.unit).startsWith(QLatin1String("Brenvik"))) {
            frame->resize(1400, 900);
            frame->show();
            ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(c.unit)));
        } else {
            ASSERT_NO_FATAL_FAILURE(newPradelUnitWith({1139, 1140}));   // "SXS mandata", "SXS aspirazione"
        }
        ASSERT_NO_FATAL_FAILURE(calculateUnit());
        ASSERT_EQ(fans().size(), 1);
        CVentMandata *supply = fans().first();
        const QString text = printed();
        const std::map<int, PrintedSection> sections = printedSections(text);
        double sum = 0;
        int counted = 0, silencers = 0;
        const PrintedSection *fanBlock = nullptr;
        for (const auto &[number, s] : sections) {
            if (number == supply->m_nPosizione) {
                fanBlock = &s;
                continue;
            }
            if (s.drop() > 0) {
                sum += s.drop();
                ++counted;
            }
            if (s.name.startsWith(QLatin1String("Silenziatore"))) {
                ++silencers;
                // The drop of its own baffles at its flow: tens of pascals.
                EXPECT_GT(s.ownDrop, 10.0) << text.toStdString();
                EXPECT_LT(s.ownDrop, 150.0) << text.toStdString();
            }
        }
        EXPECT_EQ(counted, c.sections) << text.toStdString();
        EXPECT_EQ(silencers, c.silencers);
        ASSERT_NE(fanBlock, nullptr) << text.toStdString();
        // Each section's drop is counted in whole pascals.
        EXPECT_NEAR(fanBlock->internal, sum, 0.5 * counted) << text.toStdString();
        EXPECT_EQ(fanBlock->internal, supply->DPINTERNE);
        ASSERT_NO_FATAL_FAILURE(openFanPage(supply));
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("internal"))->text(), QString::number(supply->DPINTERNE));
        TearDown();
    }
}

// The cell filter of a new Pradel unit (2,000 m3/h) and of a Korvin unit
// (3,000 m3/h), printed: the cells' clean drop, their final drop of 150 Pa
// and the design drop the unit asks for, the mean of the two for the Pradel
// (mean filter drops on, as the installation sets them), the clean drop for
// the Korvin (mean drops off for its series); the fan overcomes what the
// branch prints, the filter's design drop in it.
TEST_F(FanInternalDropAppTest, AFilterPrintsItsCellsFinalDropAndTheFanTakesItsDesignDrop)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    static const QRegularExpression initial(QStringLiteral("Perdita di carico iniziale:\\s*([0-9.]+) Pa"));
    static const QRegularExpression final(QStringLiteral("Perdita di carico finale:\\s*([0-9.]+) Pa"));
    struct Case {
        const char *unit;
        double clean;   // hand figure of the cells' clean drop, Pa
        double design;  // hand figure of the design drop, Pa
    } cases[] = {
        // The series' term of PRA-021 at 2,000 m3/h: 1.36054421769e-05 x 2000^2
        // = 54.42 Pa; the mean with 150 Pa: (54.42 + 150) / 2 = 102.21 Pa.
        {"Pradel", 54.42, 102.21},
        // Korvin: mean drops off, the design drop is the clean one (printed).
        {"Korvin", -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
        if (QString::fromLatin1(c.unit) == QLatin1String("Pradel")) {
            ASSERT_NO_FATAL_FAILURE(newPradelUnitWith({}));
        } else {
            newKorvinUnit();
            ASSERT_EQ(unit().SERIEMAC, 10);
            frame->resize(1400, 900);
            frame->show();
        }
        ASSERT_NO_FATAL_FAILURE(calculateUnit());
        const QString text = printed();
        // The first filter block: its three drops.
        const qsizetype at = text.indexOf(initial);
        ASSERT_GE(at, 0) << text.toStdString();
        const QString block = text.mid(at, 600);
        const double clean = initial.match(block).captured(1).toDouble();
        const double finalDrop = final.match(block).captured(1).toDouble();
        static const QRegularExpression design(QStringLiteral("Perdita di carico di progetto:\\s*([0-9.]+) Pa"));
        const double designDrop = design.match(text.mid(std::max<qsizetype>(0, at - 600), 1200)).captured(1).toDouble();
        EXPECT_EQ(finalDrop, 150.0) << block.toStdString();
        EXPECT_LT(clean, finalDrop);
        if (c.clean > 0) {
            EXPECT_NEAR(clean, c.clean, 0.05) << block.toStdString();
            EXPECT_NEAR(designDrop, c.design, 0.05) << text.toStdString();
        } else {
            EXPECT_EQ(designDrop, clean) << text.toStdString();
        }
        // Each fan overcomes the drops its branch prints.
        const std::map<int, PrintedSection> sections = printedSections(text);
        for (CVentMandata *f : fans()) {
            const auto fanBlock = sections.find(f->m_nPosizione);
            ASSERT_NE(fanBlock, sections.end()) << text.toStdString();
            EXPECT_EQ(fanBlock->second.internal, f->DPINTERNE);
            EXPECT_GE(f->DPINTERNE, std::round(designDrop)) << text.toStdString();
        }
        TearDown();
    }
}

// The filter pages of the Brenvik M supply template (cell and bag filter):
// each shows its cells and the drop its section counts in the fan's branch,
// as the template opens and after the fan's "Calcolo", the design drop the
// printout gives it (the cell filter's G4 cells: the mean of 48.72 Pa clean
// and 150 Pa final, 99.4 Pa).
TEST_F(FanInternalDropAppTest, EachFilterPageShowsTheDropTheFanAndThePrintoutCount)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    // What each filter page shows, by section position.
    const auto shown = [this] {
        std::map<int, QString> texts;
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            auto *filter = dynamic_cast<CFiltri *>(unit().GetSezione(i));
            if (!filter)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(i));
            auto *view = tabs ? qobject_cast<CFiltriView *>(tabs->GetTabView(0)) : nullptr;
            EXPECT_NE(view, nullptr) << i;
            if (view) {
                EXPECT_TRUE(view->SummaryLabel()->isVisible()) << i;
                texts[filter->m_nPosizione] = view->SummaryLabel()->text();
            }
        }
        return texts;
    };
    const std::map<int, QString> before = shown();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    const std::map<int, QString> after = shown();
    EXPECT_EQ(after, before);
    const std::map<int, PrintedSection> sections = printedSections(printed());
    for (const auto &[position, text] : after) {
        SCOPED_TRACE(position);
        const auto block = sections.find(position);
        ASSERT_NE(block, sections.end());
        ASSERT_GT(block->second.designDrop, 0.0);
        EXPECT_TRUE(text.startsWith(QLatin1String("N.")));
        EXPECT_TRUE(text.endsWith(QString::asprintf(" - %.1f Pa", block->second.designDrop))) << text.toStdString();
    }
    EXPECT_TRUE(before.begin()->second.endsWith(QLatin1String(" - 99.4 Pa"))) << before.begin()->second.toStdString();
}

// The filtration template saved and opened again: its filters have the
// drops they had, and the fan's "Calcolo" finds the same drop and fan.
TEST_F(FanInternalDropAppTest, AReopenedUnitsFanHasTheSameBranchDrop)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M filtrazione")));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    const int drop = fan->DPINTERNE;
    const QString model = fan->DATIVENT.codice;
    std::vector<double> drops;
    for (CBaseSect *s : unit().Sezioni())
        drops.push_back(s->GetPerditaCarico(0));
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(unit().GetNumSezioni(), int(drops.size()));
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        EXPECT_NEAR(unit().GetSezione(i)->GetPerditaCarico(0), drops[size_t(i)], 0.05) << i;
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    EXPECT_EQ(fan->DPINTERNE, drop);
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_EQ(fan->DPINTERNE, drop);
    EXPECT_EQ(fan->DATIVENT.codice, model);
}

// "Calcolo" again after a filter's class changed: the fan is sized on the
// filter's new drop, not on the one of the Calcolo before.
TEST_F(FanInternalDropAppTest, CalcoloAgainTakesTheBranchsDropsAsTheyAreNow)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    const int before = fan->DPINTERNE;
    CBaseSect *bag = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 11)
            bag = s;
    ASSERT_NE(bag, nullptr);
    const double bagBefore = bag->GetPerditaCarico(0);
    // F9 bags instead of F7, picked in the filter page's grid: a higher drop.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(bag->m_nPosizione - 1), 0);
    QCoreApplication::processEvents();
    auto *filterPage = pageOf<CFiltriView>(bag);
    ASSERT_NE(filterPage, nullptr);
    const int row = filterPage->Grid()->Logic().FindRow(6);
    ASSERT_GE(row, 1);
    auto *classes = qobject_cast<QComboBox *>(filterPage->Grid()->ValueWidget(row));
    ASSERT_NE(classes, nullptr);
    const int f9 = classes->findData(16);
    ASSERT_GE(f9, 0);
    classes->setCurrentIndex(f9);
    emit classes->activated(f9);
    ASSERT_EQ(bag->GetValAccessorio(6), 16);
    const double bagAfter = bag->GetPerditaCarico(0);
    ASSERT_GT(bagAfter, bagBefore);
    ASSERT_NO_FATAL_FAILURE(openFanPage(fan));
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_EQ(fan->DPINTERNE, before + int(std::lround(bagAfter) - std::lround(bagBefore)));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("internal"))->text(), QString::number(fan->DPINTERNE));
}

// The useful pressure typed in the size wizard is the fan's, 0 Pa included;
// the value typed on the page is kept through Save and reopen, 0 included.
TEST_F(FanInternalDropAppTest, TheUsefulPressureIsTheOneTypedZeroIncluded)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    for (const char *typed : {"0", "50", "320"}) {
        SCOPED_TRACE(typed);
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
        ASSERT_NO_FATAL_FAILURE(newPradelUnitWith({}, QString::fromLatin1(typed)));
        ASSERT_NO_FATAL_FAILURE(calculateUnit());
        const double pressure = QString::fromLatin1(typed).toDouble();
        EXPECT_EQ(fan->stautile, pressure);
        EXPECT_EQ(usefulEdit()->text(), QString::fromLatin1(typed));
        EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + pressure + fan->PRESSAGG);
        const std::map<int, PrintedSection> sections = printedSections(printed());
        ASSERT_EQ(sections.count(fan->m_nPosizione), 1u);
        EXPECT_EQ(sections.at(fan->m_nPosizione).useful, pressure);
        TearDown();
    }

    // 0 typed on the page, Calcolo, Save, reopen: still 0.
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    ASSERT_NO_FATAL_FAILURE(newPradelUnitWith({}));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    qv::test::typeInto(usefulEdit(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(compute());
    chooseRow(1);
    ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    EXPECT_EQ(fan->stautile, 0.0);
    const int drop = fan->DPINTERNE;
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    EXPECT_EQ(fan->stautile, 0.0);
    EXPECT_EQ(usefulEdit()->text(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_EQ(fan->DPINTERNE, drop);
    EXPECT_EQ(fan->PRESSS, drop + fan->PRESSAGG);
}

// A pressure or margin the page will not take is refused with its field's
// name and range: "Calcolo" selects nothing, the section keeps its value and
// the field shows it again; a value in range computes.
TEST_F(FanInternalDropAppTest, AValueOutOfRangeIsRefusedWithItsRange)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    ASSERT_NO_FATAL_FAILURE(newPradelUnitWith({}));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    const double useful = fan->stautile, margin = fan->incrpotenza;
    const int added = fan->PRESSAGG;
    struct Case {
        const char *field, *typed, *range;
    };
    const Case cases[] = {{"useful", "9000", "da 0 a 5000"},     {"useful", "abc", "da 0 a 5000"},
                          {"additional", "-5", "da 0 a 5000"}, {"margin", "250", "da 0 a 100"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto *field = page->findChild<QLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        const auto *label = page->findChild<QLabel *>(QLatin1String(c.field) + QStringLiteral("Label"));
        ASSERT_NE(label, nullptr);
        const QString shown = field->text();
        qv::test::typeInto(field, QLatin1String(c.typed));
        page->ComputeButton()->click();
        QString name = label->text().trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        EXPECT_EQ(page->MessageText(), name + QStringLiteral(": inserire un numero ") + QLatin1String(c.range));
        EXPECT_EQ(page->Results()->rowCount(), 0);
        EXPECT_FALSE(fan->IsCalcolata());
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(fan->stautile, useful);
        EXPECT_EQ(fan->PRESSAGG, added);
        EXPECT_EQ(fan->incrpotenza, margin);
    }
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_FALSE(page->MessageText().contains(QStringLiteral("inserire un numero"))) << page->MessageText().toStdString();
    // A comma is the decimal point: 150,4 Pa is taken, in whole pascals,
    // and a 12,5 % margin as 12.5 %.
    qv::test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("useful")), QStringLiteral("150,4"));
    qv::test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("margin")), QStringLiteral("12,5"));
    page->ComputeButton()->click();
    EXPECT_FALSE(page->MessageText().contains(QStringLiteral("inserire un numero"))) << page->MessageText().toStdString();
    EXPECT_EQ(fan->stautile, 150);
    EXPECT_DOUBLE_EQ(fan->incrpotenza, 12.5);
}

// The poles the user picks stay: a click on the chosen row changes neither
// them nor the unit's price, and "Calcolo" again keeps them where the fan's
// speed allows them.
TEST_F(FanInternalDropAppTest, AClickOnTheChosenRowKeepsThePolesAndThePrice)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M mandata")));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    // No row shows a motor of 0 kW, a price of -1 or a sound of 0 dB: a
    // value the fan does not have shows "-".
    for (int r = 1; r <= page->Results()->rowCount(); ++r) {
        EXPECT_NE(page->CellText(r, CVentilView::ColMotor), QStringLiteral("0.00")) << r;
        EXPECT_NE(page->CellText(r, CVentilView::ColPrice), QStringLiteral("-1")) << r;
        for (int c : {CVentilView::ColSound1, CVentilView::ColSound2})
            EXPECT_NE(page->CellText(r, c), QStringLiteral("0.0")) << r;
    }
    QComboBox *poles = polesCombo();
    ASSERT_NE(poles, nullptr);
    const int automatic = fan->DATIMOTORE.MOTORE;
    // The other pole numbers the fan's speed allows: the first that gives a motor.
    int chosen = -1;
    for (int type = 0; type < 4 && chosen < 0; ++type) {
        if (type == automatic)
            continue;
        const int i = poles->findData(type);
        ASSERT_GE(i, 0);
        poles->setCurrentIndex(i);
        m_boxes.clear();
        emit poles->activated(i);
        if (fan->DATIMOTORE.IDMOTORE >= 0 && m_boxes.texts().isEmpty())
            chosen = type;
    }
    ASSERT_GE(chosen, 0) << "no other poles suit the fan";
    const QString motor = fan->DATIMOTORE.modello;
    // Every row shows the motor its fan gets with the poles picked.
    const int row = fan->SELPOS;
    std::vector<QString> shown;
    for (int r = 1; r <= page->Results()->rowCount(); ++r)
        shown.push_back(page->CellText(r, CVentilView::ColMotor));
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    const double price = unit().GetPrice(false).toDouble();

    chooseRow(fan->SELPOS);
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, chosen);
    EXPECT_EQ(poles->currentData().toInt(), chosen);
    EXPECT_EQ(fan->DATIMOTORE.modello, motor);
    EXPECT_TRUE(unit().HasPrice());
    EXPECT_EQ(unit().GetPrice(false).toDouble(), price);

    const QString model = fan->DATIVENT.codice;
    ASSERT_NO_FATAL_FAILURE(compute());
    ASSERT_EQ(fan->DATIVENT.codice, model);
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, chosen);
    EXPECT_EQ(poles->currentData().toInt(), chosen);
    EXPECT_EQ(fan->DATIMOTORE.modello, motor);

    // A coil calculated again on its page: the fan is selected again for
    // its branch, with the poles picked.
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i)->m_nTipo == 3) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            auto *coilPage = pageOf<CBatteriaBaseView>(unit().GetSezione(i));
            ASSERT_NE(coilPage, nullptr);
            coilPage->CalcButton()->click();
            QCoreApplication::processEvents();
            ASSERT_TRUE(unit().GetSezione(i)->IsCalcolata()) << boxes().toStdString();
        }
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, chosen);
    EXPECT_EQ(poles->currentData().toInt(), chosen);
    ASSERT_EQ(fan->DATIVENT.codice, model);

    // Each row, clicked, gets the motor it showed.
    ASSERT_EQ(int(shown.size()), page->Results()->rowCount());
    for (int r = 1; r <= page->Results()->rowCount(); ++r) {
        chooseRow(r);
        const QString kw = fan->DATIMOTORE.IDMOTORE >= 0 && fan->DATIMOTORE.KW > 0
                               ? QString::number(fan->DATIMOTORE.KW, 'f', 2)
                               : QStringLiteral("-");
        EXPECT_EQ(shown[size_t(r - 1)], kw) << r;
    }
    chooseRow(row);
}

} // namespace

namespace {

// The supply and extract units of the catalogue lines: the Korvin (plate
// exchanger, 3,000 m3/h each way) and the Duo (rotary wheel, 3,000 m3/h
// supplied and 2,000 returned, typed in the size wizard); and the Brenvik M
// supply and extract template (plate exchanger, 12,000 m3/h each way, size
// key 7, "Apri template"). Each fan is rated at its own path's flow and
// overcomes its own path's drops: the extract fan the extract filter's
// printed design drop and the exchanger's exhaust side, the supply fan the
// supply path's printed drops and the exchanger's supply side; saved and
// opened again, both fans keep flow and drop.
struct ReturnPathCase {
    const char *name;
    int startButton;   // 0: the template of that name
    const char *supply, *returned;
    const char *templateName = nullptr;
    int supplyDrops = 2;   // the supply path's sections that print a drop
};

class ReturnPathFanTest : public FanInternalDropAppTest, public ::testing::WithParamInterface<ReturnPathCase> {};

TEST_P(ReturnPathFanTest, TheExtractFanIsRatedOnTheReturnPath)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const ReturnPathCase &c = GetParam();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"),
               QStringLiteral("FANS")});
    const QString returned = QString::fromLatin1(c.returned);
    auto answer = qv::test::WizardAnswer().flow(QString::fromLatin1(c.supply));
    if (c.startButton == 1636)
        answer.beforeSearch([returned](CSelAHUDlgPage1 *p) {
            auto *edit = p->controlAs<QLineEdit>(1026);
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->isVisible());
            qv::test::typeInto(edit, returned);
        });
    if (c.templateName) {
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromLatin1(c.templateName), QString::fromLatin1(c.supply),
                                       QStringLiteral("7"), &seen);
        command(32866);
        ASSERT_TRUE(seen);
    } else {
        newUnitFromStart(c.startButton, answer);
    }
    ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();

    // The exchanger (the wheel by its page's own maker) and the coils on
    // their pages, then each fan: "Calcolo" and the first row.
    CBaseSect *recovery = nullptr;
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        if (s->m_nTipo != 22 && s->m_nTipo != 23 && s->m_nTipo != 3 && s->m_nTipo != 4)
            continue;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        QCoreApplication::processEvents();
        if (s->m_nTipo == 23) {
            auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(s->m_pPagina));
            ASSERT_NE(tabs, nullptr);
            auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
            ASSERT_NE(wheel, nullptr);
            QTest::mouseClick(wheel->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        }
        if (s->m_nTipo == 22 || s->m_nTipo == 23)
            recovery = s;
    }
    ASSERT_NE(recovery, nullptr);
    ASSERT_EQ(fans().size(), 2);
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
        ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
    }
    CVentMandata *supply = fans().at(0), *extract = fans().at(1);
    ASSERT_GT(extract->m_nPosizione, recovery->m_nPosizione);
    EXPECT_FALSE(supply->ISRIPRESA);
    EXPECT_TRUE(extract->ISRIPRESA);

    // The pages: each fan's flow is its path's.
    ASSERT_NO_FATAL_FAILURE(openFanPage(supply));
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("airflow"))->text().toDouble(), QByteArray(c.supply).toDouble());
    ASSERT_NO_FATAL_FAILURE(openFanPage(extract));
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("airflow"))->text().toDouble(), QByteArray(c.returned).toDouble());

    // The printout: the extract fan's internal drop is the extract filter's
    // design drop and the exchanger's exhaust side; the supply fan's the
    // drops printed before the exchanger (the Duo) or after it up to the
    // supply fan (the Korvin) and the exchanger's supply side.
    // The printout numbers the sections it prints (no joining pieces, no
    // balancing plenums).
    const QString text = printed();
    const std::map<int, PrintedSection> sections = printedSections(text);
    const int extractNumber = extract->m_nNumero, supplyNumber = supply->m_nNumero;
    const int recoveryNumber = recovery->m_nNumero;
    ASSERT_EQ(sections.count(extractNumber), 1u) << text.toStdString();
    ASSERT_EQ(sections.count(supplyNumber), 1u) << text.toStdString();
    const PrintedSection &filterBack = sections.at(extractNumber - 1);
    ASSERT_TRUE(filterBack.name.startsWith(QLatin1String("Filtro"))) << filterBack.name.toStdString();
    ASSERT_GT(filterBack.designDrop, 0.0);
    const double exhaustSide = std::round(recovery->GetPerditaCarico(1));
    const double supplySide = std::round(recovery->GetPerditaCarico(0));
    ASSERT_GT(exhaustSide, 0.0);
    EXPECT_NEAR(sections.at(extractNumber).internal, std::round(filterBack.designDrop) + exhaustSide, 1.0)
        << text.toStdString();
    double supplyPath = supplySide;
    int counted = 0;
    for (const auto &[number, s] : sections) {
        const bool onSupply = number != recoveryNumber && number < extractNumber - 1 && number != supplyNumber;
        if (onSupply && s.drop() > 0) {
            supplyPath += std::round(s.drop());
            ++counted;
        }
    }
    // The supply filters and the coil.
    EXPECT_EQ(counted, c.supplyDrops) << text.toStdString();
    EXPECT_NEAR(sections.at(supplyNumber).internal, supplyPath, 1.0) << text.toStdString();
    EXPECT_NE(sections.at(supplyNumber).internal, sections.at(extractNumber).internal);

    // Saved and opened again: the same flows and drops, and "Calcolo" finds
    // the same drop again.
    const int supplyDrop = supply->DPINTERNE, extractDrop = extract->DPINTERNE;
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(fans().size(), 2);
    ASSERT_NO_FATAL_FAILURE(openFanPage(1));
    EXPECT_TRUE(fan->ISRIPRESA);
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("airflow"))->text().toDouble(), QByteArray(c.returned).toDouble());
    EXPECT_EQ(fan->DPINTERNE, extractDrop);
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_EQ(fan->DPINTERNE, extractDrop);
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    EXPECT_FALSE(fan->ISRIPRESA);
    EXPECT_EQ(fan->DPINTERNE, supplyDrop);
    ASSERT_NO_FATAL_FAILURE(compute());
    EXPECT_EQ(fan->DPINTERNE, supplyDrop);
}

INSTANTIATE_TEST_SUITE_P(Units, ReturnPathFanTest,
                         ::testing::Values(ReturnPathCase{"Korvin", 1038, "3000", "3000"},
                                           ReturnPathCase{"Duo", 1636, "3000", "2000"},
                                           ReturnPathCase{"BrenvikM", 0, "12000", "12000", "Brenvik M mandata e ripresa", 3}),
                         [](const ::testing::TestParamInfo<ReturnPathCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Recovery modules with an end damper that no module holds: on the two
// levels of the Brenvik M supply and extract template (row 20) and of the
// Korvin (row 5) the plate's two end walls open to the upper-level
// neighbours, on the Duo (row 15) the wheel's outdoor-air wall does; the
// air passes no damper there. The stacked wheel template (row 29) holds all
// three of its dampers. The module prints the dampers it holds, each with
// its drop, and its sides' drops are the exchanger's printed drop plus
// those; each fan's internal drop, on its page and printed, is the sum of
// the drops its branch prints (its own sections and the module's side),
// before Save and after reopening.
struct HeldOutCase {
    const char *name;
    int startButton;   // 0: the template of that name
    const char *supply, *returned;
    const char *templateName;
    const char *sizeKey;
    // The printed numbers of the sections of each branch, without the
    // recovery module (0 ends a list).
    std::array<int, 4> supplyBranch, returnBranch;
    // The dampers the module holds, as the printout names them.
    bool outdoor, middle, exhaust;
};

// A damper line of the recovery block: "Serranda aria esterna  n°1x 1260x400
// mm - 6000 m3/h - 44.0 Pa".
struct RecoveryPrint {
    double supplyExchanger = -1, exhaustExchanger = -1; // "Perdita di carico recuperatore", the design (winter) pair
    std::map<QString, double> dampers;                   // "aria esterna", "di ricircolo", "aria espulsa"
};

RecoveryPrint printedRecovery(const QString &text)
{
    static const QRegularExpression exchanger(QStringLiteral("Perdita di carico recuperatore\\s+([0-9.]+)\\s+([0-9.]+)"));
    static const QRegularExpression damper(QStringLiteral("Serranda (aria esterna|di ricircolo|aria espulsa)\\s+n°.* - ([0-9.]+) Pa"));
    static const QRegularExpression header(QStringLiteral("^\\s{3,}(\\d+)\\s{3,}(\\p{L}.*)$"));
    RecoveryPrint r;
    bool inside = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch h = header.match(line); h.hasMatch()) {
            inside = h.captured(2).startsWith(QLatin1String("Recuperatore"));
            continue;
        }
        if (!inside)
            continue;
        if (const QRegularExpressionMatch m = exchanger.match(line); m.hasMatch() && r.supplyExchanger < 0) {
            r.supplyExchanger = m.captured(1).toDouble();
            r.exhaustExchanger = m.captured(2).toDouble();
        }
        if (const QRegularExpressionMatch m = damper.match(line); m.hasMatch())
            r.dampers[m.captured(1)] = m.captured(2).toDouble();
    }
    return r;
}

class HeldOutDamperDropTest : public FanInternalDropAppTest, public ::testing::WithParamInterface<HeldOutCase> {
protected:
    void openUnit()
    {
        const HeldOutCase &c = GetParam();
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"),
                   QStringLiteral("FANS")});
        frame->resize(1400, 900);
        frame->show();
        if (c.templateName) {
            bool seen = false;
            qv::test::answerTemplateDialog(QString::fromLatin1(c.templateName), QString::fromLatin1(c.supply),
                                           QString::fromLatin1(c.sizeKey), &seen);
            command(32866);
            ASSERT_TRUE(seen);
        } else {
            const QString returned = QString::fromLatin1(c.returned);
            auto answer = qv::test::WizardAnswer().flow(QString::fromLatin1(c.supply));
            if (c.startButton == 1636)
                answer.beforeSearch([returned](CSelAHUDlgPage1 *p) {
                    auto *edit = p->controlAs<QLineEdit>(1026);
                    ASSERT_NE(edit, nullptr);
                    qv::test::typeInto(edit, returned);
                });
            newUnitFromStart(c.startButton, answer);
        }
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    // The exchanger and the coils on their pages (the catalogue line's
    // wheel by its page's own maker, the template's by RECUPERATOR), then
    // each fan: "Calcolo" and the first row.
    void calculate()
    {
        recovery = nullptr;
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 22 && s->m_nTipo != 23 && s->m_nTipo != 3 && s->m_nTipo != 4)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            if (s->m_nTipo == 23 && !GetParam().templateName) {
                auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(s->m_pPagina));
                ASSERT_NE(tabs, nullptr);
                auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
                ASSERT_NE(wheel, nullptr);
                QTest::mouseClick(wheel->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            } else {
                ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
            }
            if (s->m_nTipo == 22 || s->m_nTipo == 23)
                recovery = s;
        }
        ASSERT_NE(recovery, nullptr);
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // The printout's drops against each other and against the fans' pages:
    // the fans' internal drops, supply first.
    std::pair<double, double> checkPrintout()
    {
        const HeldOutCase &c = GetParam();
        const QString text = printed();
        const std::map<int, PrintedSection> sections = printedSections(text);
        const RecoveryPrint r = printedRecovery(text);
        EXPECT_GT(r.supplyExchanger, 0.0) << text.toStdString();
        EXPECT_GT(r.exhaustExchanger, 0.0) << text.toStdString();
        // Only the dampers the module holds are printed.
        EXPECT_EQ(r.dampers.count(QStringLiteral("aria esterna")), c.outdoor ? 1u : 0u) << text.toStdString();
        EXPECT_EQ(r.dampers.count(QStringLiteral("di ricircolo")), c.middle ? 1u : 0u) << text.toStdString();
        EXPECT_EQ(r.dampers.count(QStringLiteral("aria espulsa")), c.exhaust ? 1u : 0u) << text.toStdString();
        const auto printedDamper = [&r](const char *name) {
            const auto it = r.dampers.find(QString::fromUtf8(name));
            return it == r.dampers.end() ? 0.0 : it->second;
        };
        // The module's sides: the exchanger and the dampers on that side.
        const double supplySide = r.supplyExchanger + printedDamper("aria esterna") + printedDamper("di ricircolo");
        const double exhaustSide = r.exhaustExchanger + printedDamper("aria espulsa");
        for (const auto &[name, drop] : r.dampers)
            EXPECT_GT(drop, 1.0) << name.toStdString();
        // Each fan: its page and its printed block.
        std::pair<double, double> internal{-1, -1};
        for (CVentMandata *f : fans()) {
            const std::array<int, 4> &branch = f->ISRIPRESA ? c.returnBranch : c.supplyBranch;
            double sum = f->ISRIPRESA ? exhaustSide : supplySide;
            int counted = 1;
            for (int n : branch) {
                if (n == 0)
                    break;
                EXPECT_EQ(sections.count(n), 1u) << n;
                if (sections.count(n) && sections.at(n).drop() > 0) {
                    sum += sections.at(n).drop();
                    ++counted;
                }
            }
            // The printed block of the fan: the first fan after the branch's
            // last section.
            const PrintedSection *block = nullptr;
            for (const auto &[n, s] : sections)
                if (!block && s.internal >= 0 && n > branch[0])
                    block = &s;
            EXPECT_NE(block, nullptr) << text.toStdString();
            if (!block)
                continue;
            // Each section's drop is counted unrounded and the sum truncated.
            EXPECT_NEAR(block->internal, sum, 0.1 * counted + 1.0) << (f->ISRIPRESA ? "return " : "supply ") << text.toStdString();
            EXPECT_EQ(block->internal, f->DPINTERNE);
            openFanPage(f);
            EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("internal"))->text(), QString::number(f->DPINTERNE));
            (f->ISRIPRESA ? internal.second : internal.first) = f->DPINTERNE;
        }
        return internal;
    }
    CBaseSect *recovery = nullptr;
};

TEST_P(HeldOutDamperDropTest, ADamperNoModuleHoldsAddsNoDrop)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(openUnit());
    ASSERT_NO_FATAL_FAILURE(calculate());
    ASSERT_EQ(fans().size(), 2);
    const std::pair<double, double> before = checkPrintout();
    ASSERT_FALSE(HasFailure());

    // Saved and opened again: the same drops printed, and "Calcolo" on
    // each fan's page finds the same internal drop.
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(fans().size(), 2);
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        EXPECT_EQ(f->DPINTERNE, f->ISRIPRESA ? before.second : before.first);
        ASSERT_NO_FATAL_FAILURE(compute());
        EXPECT_EQ(f->DPINTERNE, f->ISRIPRESA ? before.second : before.first);
    }
    EXPECT_EQ(checkPrintout(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Units, HeldOutDamperDropTest,
    ::testing::Values(HeldOutCase{"BrenvikM", 0, "12000", "12000", "Brenvik M mandata e ripresa", "7", {1, 2, 4, 0}, {6, 0},
                                  false, true, false},
                      HeldOutCase{"BrenvikMWheel", 0, "6000", "6000", "Brenvik M recupero rotativo", "6", {4, 5, 0}, {1, 0},
                                  true, true, true},
                      HeldOutCase{"Korvin", 1038, "3000", "3000", nullptr, nullptr, {1, 3, 0}, {5, 0}, false, true, false},
                      HeldOutCase{"Duo", 1636, "3000", "2000", nullptr, nullptr, {1, 3, 4, 0}, {6, 0}, false, true, true}),
    [](const ::testing::TestParamInfo<HeldOutCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

class KorvinFourPipeFanTest : public FanInternalDropAppTest {
protected:
    // "Start...", Korvin, 2,000 m3/h, "4 tubi" (the "Korvin 4T H" row),
    // "Accessori": "Con filtro F7" and BEL.
    void newUnit()
    {
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"),
                   QStringLiteral("FANS")});
        newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *p) {
            auto *kind = p->controlAs<QComboBox>(1044);
            const int i = kind->findData(40);
            ASSERT_GE(i, 0);
            kind->setCurrentIndex(i);
            emit kind->activated(i);
        }).beforeOk([](CSelAHUDlgSheet *w) {
            auto *tabs = w->findChild<QTabWidget *>();
            ASSERT_NE(tabs, nullptr);
            tabs->setCurrentIndex(2);
            QApplication::processEvents();
            auto *acc = qobject_cast<CSelAccessoriKorvin *>(w->pageAccessori());
            ASSERT_NE(acc, nullptr);
            acc->box(1113)->click();
            acc->box(1720)->click();
        }));
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    void calculate()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 22 || s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                QCoreApplication::processEvents();
                ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
            }
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                QCoreApplication::processEvents();
                auto *hp = pageOf<CBatteriaElettricaView>(heater);
                ASSERT_NE(hp, nullptr);
                qv::test::typeInto(hp->PowerEdit(), QStringLiteral("5"));
                QTest::mouseClick(hp->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
            }
        }
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
};

// The four-pipe Korvin with the F7 filter and the electric heater of
// "Accessori": each fan's internal drop, on its page and printed, is the sum
// of the drops its branch prints: the supply fan the F7 filter's design drop,
// the plate's supply side (its winter drop, the one the plate prints first,
// and the recirculation damper's line), both coils' "considerata dal
// ventilatore" and the heater's air drop; the extract fan the G4 filter's
// design drop and the plate's exhaust side. The sum is truncated.
TEST_F(KorvinFourPipeFanTest, EachFanOvercomesTheDropsItsBranchPrints)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(newUnit());
    ASSERT_NO_FATAL_FAILURE(calculate());
    ASSERT_EQ(fans().size(), 2);
    CVentMandata *supply = fans().at(0), *extract = fans().at(1);
    ASSERT_FALSE(supply->ISRIPRESA);
    ASSERT_TRUE(extract->ISRIPRESA);
    const QString text = printed();
    const std::map<int, PrintedSection> sections = printedSections(text);
    const RecoveryPrint r = printedRecovery(text);
    ASSERT_GT(r.supplyExchanger, 0.0) << text.toStdString();
    ASSERT_GT(r.exhaustExchanger, 0.0) << text.toStdString();
    // The plate's module holds its recirculation damper only.
    ASSERT_EQ(r.dampers.size(), 1u) << text.toStdString();
    ASSERT_EQ(r.dampers.count(QStringLiteral("di ricircolo")), 1u) << text.toStdString();
    const double recirculation = r.dampers.at(QStringLiteral("di ricircolo"));
    EXPECT_GT(recirculation, 1.0) << text.toStdString();

    struct Branch {
        CVentMandata *fan;
        double side;                 // the plate's printed side
        QStringList printedNames;    // the branch's own sections, in order
    };
    const Branch branches[] = {
        {supply, r.supplyExchanger + recirculation,
         {QStringLiteral("Filtro a celle"), QStringLiteral("Batteria ad acqua fredda"), QStringLiteral("Batteria ad acqua calda"),
          QStringLiteral("Batteria elettrica")}},
        {extract, r.exhaustExchanger, {QStringLiteral("Filtro a celle")}},
    };
    int first = 1;
    for (const Branch &b : branches) {
        SCOPED_TRACE(b.fan->ISRIPRESA ? "extract" : "supply");
        const int number = b.fan->m_nNumero;
        ASSERT_EQ(sections.count(number), 1u) << text.toStdString();
        double sum = b.side;
        QStringList names;
        for (const auto &[n, s] : sections) {
            if (n < first || n >= number || s.name.startsWith(QLatin1String("Recuperatore")))
                continue;
            names << s.name;
            EXPECT_GT(s.drop(), 1.0) << s.name.toStdString() << text.toStdString();
            sum += s.drop();
        }
        EXPECT_EQ(names, b.printedNames) << text.toStdString();
        const double internal = sections.at(number).internal;
        // The printed drops carry one decimal (the plate's and the heater's
        // none): the truncated sum within what their rounding hides.
        EXPECT_GE(internal, std::floor(sum - 0.05 * names.size() - 1.0)) << text.toStdString();
        EXPECT_LE(internal, sum + 0.05 * names.size() + 1.0) << text.toStdString();
        EXPECT_EQ(internal, b.fan->DPINTERNE);
        ASSERT_NO_FATAL_FAILURE(openFanPage(b.fan));
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("internal"))->text(), QString::number(int(internal)));
        first = number + 1;
    }
}

// The price sheet's SFP divides the fans' power at the mains by the supply
// flow: the shaft power through the motor's, the belt drive's and the speed
// drive's efficiencies, whether the fan is sold with an inverter or not (the
// unit's SFP is stated for fans under speed control). The properties pane
// shows the electric power of the fan as sold: without an inverter the
// motor's input, so there the SFP lies above the pane's powers over the flow;
// with one the power at the mains, the same the SFP takes.
TEST_F(KorvinFourPipeFanTest, TheSheetsSfpTakesThePowerUnderSpeedControl)
{
    for (const int inverter : {486, 487}) {   // none, IP21
        SCOPED_TRACE(inverter);
        ASSERT_NO_FATAL_FAILURE(newUnit());
        if (inverter != 486)
            for (CVentMandata *f : fans()) {
                ASSERT_NO_FATAL_FAILURE(openFanPage(f));
                ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(183, inverter));
            }
        ASSERT_NO_FATAL_FAILURE(calculate());
        QString sfpText;
        frame->runPriceSheet = [&sfpText](CDlgPrezziSheet &sheet) {
            sfpText = sheet.page()->sfpLabel()->isVisibleTo(&sheet) ? sheet.page()->sfpLabel()->text() : QString();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        const QRegularExpressionMatch sfp = QRegularExpression(QStringLiteral("SFP: ([0-9.]+)  kW")).match(sfpText);
        ASSERT_TRUE(sfp.hasMatch()) << sfpText.toStdString();

        CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
        const auto paneKw = [list](int side) {
            const QString label = InterfaceLanguage().GetText(102302) + QStringLiteral(" - ") + InterfaceLanguage().GetText(side);
            for (int r = 0; r < list->topLevelItem(0)->childCount(); ++r)
                if (list->topLevelItem(0)->child(r)->text(0) == label) {
                    const QRegularExpressionMatch kw =
                        QRegularExpression(QStringLiteral("^([0-9.]+) kW$")).match(list->topLevelItem(0)->child(r)->text(1));
                    return kw.hasMatch() ? kw.captured(1).toDouble() : -1.0;
                }
            return -1.0;
        };
        double mains = 0, shown = 0;
        for (CVentMandata *f : fans()) {
            SCOPED_TRACE(f->ISRIPRESA ? "extract" : "supply");
            EXPECT_EQ(f->GetValAccessorio(183), inverter);
            const infoMotore &m = f->DATIMOTORE;
            ASSERT_GT(m.rend1, 0.0);
            ASSERT_GT(m.rend2, 0.0);
            ASSERT_GT(m.rend3, 0.0);
            ASSERT_LT(m.rend3, 1.0);
            const double input = f->GetShaftPower() / m.rend1 / m.rend2;
            const double pane = paneKw(f->ISRIPRESA ? 44010 : 44000);
            EXPECT_NEAR(pane, inverter == 486 ? input : input / m.rend3, 0.0051);
            mains += std::round(input / m.rend3 * 100.0) / 100.0;
            shown += pane;
        }
        const double flow = 2000.0 / 3600.0;
        EXPECT_NEAR(sfp.captured(1).toDouble(), mains / flow, 0.0051) << sfpText.toStdString();
        if (inverter == 486)
            EXPECT_GT(sfp.captured(1).toDouble(), shown / flow + 0.02) << sfpText.toStdString();
        else
            EXPECT_NEAR(sfp.captured(1).toDouble(), shown / flow, 0.02) << sfpText.toStdString();
        TearDown();
    }
}

} // namespace

namespace {

// The Duo (rotary wheel, 3,000 m3/h supplied and 2,000 returned) with the
// useful pressures typed in the size wizard, 0 Pa on one side: each fan takes
// its side's pressure, 0 included, on its page, in its duty (internal drop
// plus useful pressure plus the page's extra) and on the printout, and keeps
// it through Save and reopen and another "Calcolo".
struct TypedPressureCase {
    const char *name;
    const char *supply, *returned;   // "Pressione statica utile" typed for each side
};

class DuoTypedPressureTest : public FanInternalDropAppTest, public ::testing::WithParamInterface<TypedPressureCase> {};

TEST_P(DuoTypedPressureTest, EachFanTakesItsSidesTypedPressure)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const TypedPressureCase &c = GetParam();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"),
               QStringLiteral("FANS")});
    const QString supplyTyped = QString::fromLatin1(c.supply), returnTyped = QString::fromLatin1(c.returned);
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("3000")).beforeSearch([=](CSelAHUDlgPage1 *p) {
        auto *returned = p->controlAs<QLineEdit>(1026);
        ASSERT_NE(returned, nullptr);
        qv::test::typeInto(returned, QStringLiteral("2000"));
        for (const auto &[id, typed] : {std::pair{1252, supplyTyped}, std::pair{1254, returnTyped}}) {
            auto *edit = p->controlAs<QLineEdit>(id);
            ASSERT_NE(edit, nullptr) << id;
            ASSERT_TRUE(edit->isVisible()) << id;
            qv::test::typeInto(edit, typed);
        }
    }));
    ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        if (s->m_nTipo != 23 && s->m_nTipo != 3 && s->m_nTipo != 4)
            continue;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        QCoreApplication::processEvents();
        if (s->m_nTipo == 23) {
            auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(s->m_pPagina));
            ASSERT_NE(tabs, nullptr);
            auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
            ASSERT_NE(wheel, nullptr);
            QTest::mouseClick(wheel->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        }
    }
    ASSERT_EQ(fans().size(), 2);
    const auto typedFor = [&](const CVentMandata *f) { return (f->ISRIPRESA ? returnTyped : supplyTyped).toDouble(); };
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        EXPECT_EQ(usefulEdit()->text(), f->ISRIPRESA ? returnTyped : supplyTyped);
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
        ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        EXPECT_EQ(f->stautile, typedFor(f));
        EXPECT_EQ(f->PRESSS, f->DPINTERNE + typedFor(f) + f->PRESSAGG);
    }
    const QString text = printed();
    const std::map<int, PrintedSection> sections = printedSections(text);
    std::map<bool, int> drops;
    for (CVentMandata *f : fans()) {
        ASSERT_EQ(sections.count(f->m_nNumero), 1u) << text.toStdString();
        EXPECT_EQ(sections.at(f->m_nNumero).useful, typedFor(f)) << text.toStdString();
        EXPECT_EQ(sections.at(f->m_nNumero).internal, f->DPINTERNE) << text.toStdString();
        drops[f->ISRIPRESA] = f->DPINTERNE;
    }

    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(fans().size(), 2);
    for (CVentMandata *f : fans()) {
        SCOPED_TRACE(f->ISRIPRESA ? "reopened extract" : "reopened supply");
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        EXPECT_EQ(f->stautile, typedFor(f));
        EXPECT_EQ(usefulEdit()->text(), f->ISRIPRESA ? returnTyped : supplyTyped);
        ASSERT_NO_FATAL_FAILURE(compute());
        EXPECT_EQ(f->stautile, typedFor(f));
        EXPECT_EQ(f->DPINTERNE, drops[f->ISRIPRESA]);
        EXPECT_EQ(f->PRESSS, f->DPINTERNE + typedFor(f) + f->PRESSAGG);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, DuoTypedPressureTest,
                         ::testing::Values(TypedPressureCase{"ReturnZero", "200", "0"},
                                           TypedPressureCase{"SupplyZero", "0", "80"}),
                         [](const ::testing::TestParamInfo<TypedPressureCase> &info) { return std::string(info.param.name); });

} // namespace

// The motors of the sample's make 1 by pole type (0 = 2 poles .. 3 = 8
// poles), kW in rising order, and the belt-drive pole bands (rpm) of its
// pole table: the speed gives the poles, the poles' own band (RPMMINMOT ..
// RPMMAXMOT) whether a motor of those poles suits the fan.
struct SamplePoles {
    int lo, hi;              // the speeds that choose these poles
    int motorLo, motorHi;    // the speeds a motor of these poles suits
    std::vector<double> kw;
};
const SamplePoles kSamplePoles[] = {
    {2200, 4500, 1400, 4500, {0.75, 1.1, 1.5, 2.2, 3, 4, 5.5, 7.5, 11, 15, 18.5, 22, 30}},
    {1200, 2199, 600, 3200, {0.37, 0.55, 0.75, 1.1, 1.5, 2.2, 3, 4, 5.5, 7.5, 11, 15, 18.5, 22, 30}},
    {800, 1199, 400, 2200, {0.75, 1.1, 1.5, 2.2, 3, 4, 5.5, 7.5, 11, 15}},
    {100, 799, 250, 1600, {0.75, 1.1, 1.5, 2.2, 3, 4, 5.5, 7.5}},
};
int samplePolesOf(int rpm)
{
    for (int t = 0; t < 4; ++t)
        if (rpm >= kSamplePoles[t].lo && rpm <= kSamplePoles[t].hi)
            return t;
    return -1;
}
// By hand: the smallest motor of those poles that gives the shaft power with
// the 20 % motor margin, "-" when the poles do not suit the speed.
QString sampleMotor(int type, int rpm, double shaftKw)
{
    const SamplePoles &p = kSamplePoles[type];
    if (rpm < p.motorLo || rpm > p.motorHi)
        return QStringLiteral("-");
    const double need = std::round(1.2 * shaftKw * 100.0) / 100.0;
    for (double kw : p.kw)
        if (kw >= need - 1e-9)
            return QString::number(kw, 'f', 2);
    return QStringLiteral("-");
}

// The extract fan of a new Korvin, opened after the plate, the coils, the
// heater and the supply fan are calculated on their pages (the program has
// selected it meanwhile): its page shows the poles of its fan's speed, the
// fan has the motor of those poles, and every row of the list shows, priced,
// the motor a click on it gives: the poles of its own speed. "4 poli" picked
// gives every row the 4-pole motor where its speed allows 4 poles.
TEST_F(KorvinFourPipeFanTest, TheExtractFanOpensWithPolesItsRowsHaveMotorsFor)
{
    ASSERT_NO_FATAL_FAILURE(newUnit());
    ASSERT_EQ(fans().size(), 2);
    CVentMandata *supply = fans().at(0), *extract = fans().at(1);
    ASSERT_TRUE(extract->ISRIPRESA);
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        if (s->m_nTipo == 22 || s->m_nTipo == 3 || s->m_nTipo == 4) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        } else if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            auto *hp = pageOf<CBatteriaElettricaView>(heater);
            ASSERT_NE(hp, nullptr);
            qv::test::typeInto(hp->PowerEdit(), QStringLiteral("5"));
            QTest::mouseClick(hp->CalcButton(), Qt::LeftButton);
        }
    }
    ASSERT_NO_FATAL_FAILURE(openFanPage(supply));
    ASSERT_NO_FATAL_FAILURE(compute());
    ASSERT_TRUE(supply->IsCalcolata()) << page->MessageText().toStdString();

    ASSERT_NO_FATAL_FAILURE(openFanPage(extract));
    const QString noMotor = InterfaceLanguage().GetText(131070);
    // type -1: each row at the poles of its own speed.
    const auto rowsAt = [this](int type, const char *what) {
        SCOPED_TRACE(what);
        // The Korvin keeps its catalogue's fan (FR 281 N1A): one row.
        ASSERT_EQ(page->Results()->rowCount(), 1);
        for (int r = 1; r <= page->Results()->rowCount(); ++r) {
            const int rpm = page->CellText(r, CVentilView::ColSpeed).toInt();
            const double shaft = page->CellText(r, CVentilView::ColPower).toDouble();
            const QString motor = page->CellText(r, CVentilView::ColMotor);
            // A row whose speed the poles do not suit takes those of its speed.
            QString expected = type >= 0 ? sampleMotor(type, rpm, shaft) : QStringLiteral("-");
            if (expected == QLatin1String("-"))
                expected = sampleMotor(samplePolesOf(rpm), rpm, shaft);
            EXPECT_EQ(motor, expected) << r << " " << page->CellText(r, CVentilView::ColDescr).toStdString() << " " << rpm;
            EXPECT_NE(page->CellText(r, CVentilView::ColPrice), QStringLiteral("-")) << r;
        }
    };
    ASSERT_GE(fan->SELPOS, 1);
    const int rpm = fan->DATIVENT.speed;
    const int automatic = samplePolesOf(rpm);
    ASSERT_GE(automatic, 0) << rpm;
    EXPECT_EQ(page->MotorCombo()->currentText(), QStringLiteral("%1 poli").arg(2 + 2 * automatic));
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, automatic);
    EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    EXPECT_FALSE(page->MessageText().contains(noMotor)) << page->MessageText().toStdString();
    EXPECT_EQ(page->CellText(fan->SELPOS, CVentilView::ColMotor),
              sampleMotor(automatic, rpm, page->CellText(fan->SELPOS, CVentilView::ColPower).toDouble()));
    EXPECT_EQ(page->CellText(fan->SELPOS, CVentilView::ColMark), QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(rowsAt(-1, "poles of each row's speed"));

    QComboBox *poles = page->MotorCombo();
    const int four = poles->findData(1);
    ASSERT_GE(four, 0);
    poles->setCurrentIndex(four);
    emit poles->activated(four);
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, 1);
    EXPECT_EQ(poles->currentText(), QStringLiteral("4 poli"));
    ASSERT_NO_FATAL_FAILURE(rowsAt(1, "4 poli picked"));
}

// Poles picked that the fan's speed does not suit give no motor and say so;
// when a change elsewhere selects the fan again, it takes the poles of its
// speed with their motor, and the page says why the poles changed.
TEST_F(KorvinFourPipeFanTest, PolesTheSpeedRefusesGiveWayOnTheNextSelectionWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(newUnit());
    ASSERT_NO_FATAL_FAILURE(calculate());
    CVentMandata *extract = fans().at(1);
    ASSERT_NO_FATAL_FAILURE(openFanPage(extract));
    const int rpm = fan->DATIVENT.speed;
    // The sample's 8-pole motors suit up to 1,600 rpm; the catalogue's
    // FR 281 N1A runs faster at this duty.
    ASSERT_GT(rpm, 1600);
    QComboBox *poles = page->MotorCombo();
    const int eight = poles->findData(3);
    ASSERT_GE(eight, 0);
    m_boxes.clear();
    poles->setCurrentIndex(eight);
    emit poles->activated(eight);
    const QString refused = InterfaceLanguage().GetText(131082);
    EXPECT_TRUE(boxes().contains(refused)) << boxes().toStdString();
    EXPECT_LT(fan->DATIMOTORE.IDMOTORE, 0);
    EXPECT_FALSE(fan->IsCalcolata());

    // The plate calculated again: the extract fan is selected again.
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (CBaseSect *s = unit().GetSezione(i); s->m_nTipo == 22) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        }
    ASSERT_NO_FATAL_FAILURE(openFanPage(extract));
    const int now = samplePolesOf(fan->DATIVENT.speed);
    ASSERT_GE(now, 0);
    EXPECT_EQ(fan->DATIMOTORE.MOTORE, now);
    EXPECT_EQ(page->MotorCombo()->currentText(), QStringLiteral("%1 poli").arg(2 + 2 * now));
    EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    EXPECT_TRUE(page->MessageText().contains(refused)) << page->MessageText().toStdString();
    EXPECT_EQ(page->CellText(fan->SELPOS, CVentilView::ColMotor),
              sampleMotor(now, fan->DATIVENT.speed, page->CellText(fan->SELPOS, CVentilView::ColPower).toDouble()));
}
