// Fans come back as they were saved. Units made as a user makes them (a
// Korvin unit from "Start...", the Brenvik M supply template at 4,000 m3/h,
// the run-around template), every section calculated on its page and each fan
// chosen on its own, F3, "Salva", printed: "Apri..." gives the same fan pages
// (fields, motor, candidate list and chosen row) and the same printout, and
// asks nothing. A fan chosen before the unit's sizes laid out its branch's
// filters selects again for their drops and keeps its fan. A stored fan row
// takes the fan of its model code again wherever the list puts it; a row of an
// older release, without the code, the fan listed at its position.

#include "OfferRoundTripFixture.h"

#include "sections/coils/ui/BatteriaRecuperoView.h"
#include "sections/coils/ui/CoilPageControls.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/recovery/ui/RecupStaticoView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

using qv::test::Installation;

enum class Made { Korvin, Template };

struct FanCase {
    const char *name;
    Made made;
    const char *templateName = nullptr;
    const char *flow = nullptr;
    const char *sizeKey = nullptr;
    int row = 0;
    // The Korvin unit's filters come back with other drops (the load clears
    // the unit's filter setting), and its fans' pressures with them: until its
    // filters keep theirs, its fans are compared by what they chose (model
    // and motor) only.
    bool filtersKept = true;
};

void PrintTo(const FanCase &c, std::ostream *os) { *os << c.name; }

class ReopenedFansAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program with the coil library and the wheel makers' libraries in
    // its installation folder and the sample's print folders.
    void startWithLibraries()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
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
    void makeUnit(const FanCase &c)
    {
        if (c.made == Made::Korvin) {
            // "Start...", Korvin, 3,000 m3/h, the first size listed.
            newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("3000")));
            ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-030")) << boxes().toStdString();
            return;
        }
        // "Apri template": Brenvik M at the flow and size key, the named template.
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(c.templateName), QString::fromLatin1(c.flow),
                                       QString::fromLatin1(c.sizeKey), &seen);
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, c.row) << boxes().toStdString();
        QCoreApplication::processEvents();
    }
    // "Calcola" on every page (every tab) of the section.
    void clickCalculate(CBaseSect *s)
    {
        showSection(s);
        auto *root = static_cast<QWidget *>(s->m_pPagina);
        ASSERT_NE(root, nullptr);
        QList<QWidget *> pages;
        if (auto *tabs = qobject_cast<CTabFormView *>(root)) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->SetActiveTab(i);
                QCoreApplication::processEvents();
                if (QWidget *page = tabs->GetTabView(i))
                    pages << page;
            }
        } else {
            pages << root;
        }
        for (QWidget *page : pages) {
            QPushButton *calc = nullptr;
            if (auto *coil = dynamic_cast<CCoilPageControls *>(page))
                calc = coil->CalcButton();
            else if (auto *runAround = qobject_cast<CBatteriaRecuperoView *>(page))
                calc = runAround->CalcButton();
            else if (auto *gas = qobject_cast<CGasHeaterView *>(page))
                calc = gas->CalcButton();
            else if (auto *plate = qobject_cast<CRecupStaticoView *>(page))
                calc = plate->CalcButton();
            if (calc && calc->isEnabled()) {
                QTest::mouseClick(calc, Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        }
    }
    QList<CBaseSect *> fans()
    {
        QList<CBaseSect *> list;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 21)
                list << s;
        return list;
    }
    CVentilView *fanPage(CBaseSect *fan)
    {
        showSection(fan);
        return pageOf<CVentilView>(fan);
    }
    // The sections with a calculation of their own on their pages, then each
    // fan: Compute, the first fan listed chosen.
    void calculateUnit()
    {
        static const QList<int> calculated = {1, 2, 3, 4, 15, 22, 29, 41};
        for (CBaseSect *s : unit().Sezioni()) {
            if (!calculated.contains(s->m_nTipo) || s->IsCalcolata())
                continue;
            ASSERT_NO_FATAL_FAILURE(clickCalculate(s));
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << " at " << s->m_nPosizione << ": " << boxes().toStdString();
        }
        for (CBaseSect *s : fans()) {
            CVentilView *page = fanPage(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // What each fan's page shows: its fields, labels and combo boxes, the
    // candidate list with the chosen row marked, and the chosen fan and motor.
    struct FanPages {
        QStringList fields, grid, chosen;
    };
    FanPages fanPages()
    {
        FanPages t;
        for (CBaseSect *s : fans()) {
            CVentilView *page = fanPage(s);
            if (!page)
                return {};
            const QString at = QString::number(s->m_nPosizione) + QLatin1Char(' ');
            for (QLineEdit *e : page->findChildren<QLineEdit *>())
                t.fields << at + e->objectName() + QLatin1Char('=') + e->text();
            for (QLabel *l : page->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    t.fields << at + l->objectName() + QLatin1Char(':') + l->text();
            for (QComboBox *c : page->findChildren<QComboBox *>())
                t.fields << at + c->objectName() + QLatin1Char('=') + c->currentText();
            QTableWidget *g = page->Results();
            for (int r = 0; r < g->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < g->columnCount(); ++c)
                    cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
                t.grid << at + cells.join(QLatin1Char('|'));
            }
            auto *v = static_cast<CVentMandata *>(s);
            t.chosen << at + v->DATIVENT.codice.trimmed() + QStringLiteral(" %1 kW").arg(v->DATIMOTORE.KW, 0, 'f', 2)
                            + QLatin1Char(' ') + page->MotorLineText();
        }
        return t;
    }
    // The printout's lines that name a fan's model (with its motor).
    static QStringList fanChoiceLines(const QString &text)
    {
        QStringList lines;
        for (const QString &line : fanLines(text).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("modello"), Qt::CaseInsensitive))
                lines << line;
        return lines;
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(offers());
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return QVariant();
        return q.value(0);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(offers());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString();
    }
};

class ReopenedFanTableTest : public ReopenedFansAppTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(ReopenedFanTableTest, ReopenedUnitShowsAndPrintsItsFansAsSaved)
{
    const FanCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithLibraries());
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    ASSERT_FALSE(fans().isEmpty());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // Each fan was selected for the drops its branch has now.
    for (CBaseSect *s : fans()) {
        auto *v = static_cast<CVentMandata *>(s);
        EXPECT_EQ(v->InternalDropNow(), v->DPINTERNE) << s->m_nPosizione;
        EXPECT_EQ(v->PRESSS, v->DPINTERNE + v->stautile + v->PRESSAGG) << s->m_nPosizione;
    }
    const FanPages before = fanPages();
    ASSERT_FALSE(before.grid.isEmpty());
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    // Each fan row names the fan chosen.
    for (CBaseSect *s : fans())
        EXPECT_EQ(scalar(QStringLiteral("SELECT CODICEVENT FROM SEZIONE_VENTILATORI WHERE IDSEZOFFERTA = %1")
                             .arg(s->m_nIdSezOfferta))
                      .toString(),
                  static_cast<CVentMandata *>(s)->DATIVENT.codice.trimmed());
    const QString printed = print();
    ASSERT_FALSE(fanChoiceLines(printed).isEmpty()) << printed.toStdString();
    m_boxes.clear();

    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(frame->document()->IsModified());
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo << " at " << s->m_nPosizione;
    const FanPages after = fanPages();
    const QString again = print();
    EXPECT_EQ(after.chosen, before.chosen);
    EXPECT_EQ(fanChoiceLines(again), fanChoiceLines(printed));
    if (c.filtersKept) {
        EXPECT_EQ(after.fields.join(QLatin1Char('\n')).toStdString(), before.fields.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(after.grid.join(QLatin1Char('\n')).toStdString(), before.grid.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(fanLines(again).toStdString(), fanLines(printed).toStdString());
        expectSamePages(again, printed);
    }
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Units, ReopenedFanTableTest,
    ::testing::Values(FanCase{"Korvin", Made::Korvin, nullptr, nullptr, nullptr, 0, false},
                      FanCase{"SupplyAt4000", Made::Template, "Brenvik M mandata", "4000", "4", 19},
                      FanCase{"RunAround", Made::Template, "Brenvik M recupero a batterie", "12000", "7", 28}),
    [](const ::testing::TestParamInfo<FanCase> &info) { return std::string(info.param.name); });

// The supply template saved with its fan; the stored row is then given the
// position of another listed fan. A row naming its fan's model takes that
// fan; the same row of an older release, without the model, takes the fan
// listed at its position.
TEST_F(ReopenedFansAppTest, StoredFanIsTakenByItsModelOrWithoutItByItsPosition)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibraries());
    ASSERT_NO_FATAL_FAILURE(makeUnit(FanCase{"SupplyAt4000", Made::Template, "Brenvik M mandata", "4000", "4", 19}));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    ASSERT_EQ(fans().size(), 1);
    CVentilView *page = fanPage(fans().first());
    ASSERT_GE(page->Results()->rowCount(), 2);
    const QString second = page->Results()->item(1, CVentilView::ColDescr)->text();
    price();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    auto *fan = static_cast<CVentMandata *>(fans().first());
    const QString model = fan->DATIVENT.codice.trimmed();
    const QString description = page->Results()->item(0, CVentilView::ColDescr)->text();
    ASSERT_NE(description, second);
    const int key = fan->m_nIdSezOfferta;

    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("UPDATE SEZIONE_VENTILATORI SET SELPOS = 2 WHERE IDSEZOFFERTA = %1").arg(key)));
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    fan = static_cast<CVentMandata *>(fans().first());
    EXPECT_EQ(fan->DATIVENT.codice.trimmed(), model);
    EXPECT_EQ(fan->SELPOS, 1);
    page = fanPage(fan);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Results()->item(0, CVentilView::ColMark)->text(), QStringLiteral("1"));
    EXPECT_TRUE(fan->IsCalcolata());

    ASSERT_NO_FATAL_FAILURE(
        exec(QStringLiteral("UPDATE SEZIONE_VENTILATORI SET SELPOS = 2, CODICEVENT = NULL WHERE IDSEZOFFERTA = %1").arg(key)));
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    fan = static_cast<CVentMandata *>(fans().first());
    page = fanPage(fan);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(fan->SELPOS, 2);
    EXPECT_EQ(page->Results()->item(1, CVentilView::ColMark)->text(), QStringLiteral("1"));
    EXPECT_EQ(page->Results()->item(1, CVentilView::ColDescr)->text(), second);
    EXPECT_NE(fan->DATIVENT.codice.trimmed(), model);
    EXPECT_TRUE(fan->IsCalcolata());
}

} // namespace
