// The standard-unit selection of the catalogue lines in the running program:
// a Pradel and a Korvin unit made through "Start..." and the unit wizard, then
// "Mostra altri risultati" on the section palette opens the selection, whose
// rows are the sizes and coil rows the line offers at the unit's air flow.

#include "ProgramFixture.h"

#include "app/DlgSelAhuStd.h"
#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "core/SqlDialect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

struct LineCase {
    int startButton;
    int serie;
    const char *flow;
};

class StandardUnitSelectionAppTest : public qv::test::RunningProgramTest {
protected:
    void startWithCoilLibrary()
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
    }
    void newUnit(const LineCase &k)
    {
        newUnitFromStart(k.startButton, qv::test::WizardAnswer().flow(QString::fromLatin1(k.flow)));
    }
    CBatteriaSect *firstCoil(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->GetTipo() == type)
                return dynamic_cast<CBatteriaSect *>(s);
        return nullptr;
    }
    int coilRowsAfter()
    {
        CBatteriaSect *c = firstCoil(3);
        return c ? c->Ranghi : -1;
    }
    QPushButton *moreButton()
    {
        auto *palette = frame->findChild<CSelSectionView *>();
        return palette ? palette->findChild<QPushButton *>(QStringLiteral("1103")) : nullptr;
    }
    // The sizes of the line whose flow range holds the flow, as the machines
    // database lists them.
    QList<int> sizesForFlow(int serie, int flow)
    {
        QList<int> out;
        QSqlQuery q(QSqlDatabase::database(qv::wizard::machinesConnection()));
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDMAcchina FROM MACCHINE WHERE IDSERIE = ? AND H1 <= ? AND B1 >= ? ORDER BY NumeroMacchina")));
        q.addBindValue(serie);
        q.addBindValue(flow);
        q.addBindValue(flow);
        if (q.exec())
            while (q.next())
                out.append(q.value(0).toInt());
        return out;
    }
    int rowCount(int size, int type)
    {
        QSqlQuery q(QSqlDatabase::database(qv::wizard::machinesConnection()));
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COUNT(DISTINCT RANGHI) FROM [SEZIONE BATTERIA] WHERE IDMACCHINA = ? AND SECTTYPE = ?")));
        q.addBindValue(size);
        q.addBindValue(type);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
};

const LineCase kPradel{1037, 9, "2000"};
const LineCase kKorvin{1038, 10, "3000"};

class StandardUnitLinesTest : public StandardUnitSelectionAppTest,
                              public ::testing::WithParamInterface<LineCase> {};

TEST_P(StandardUnitLinesTest, MoreResultsListsTheLinesCombinationsAndOkAppliesTheChosenRow)
{
    {
        const LineCase k = GetParam();
        startWithCoilLibrary();
        newUnit(k);
        ASSERT_EQ(unit().SERIEMAC, k.serie);
        const int initialSize = unit().NumeroMacchina;
        const int flow = unit().GetPortataAt(99);
        QPushButton *more = moreButton();
        ASSERT_NE(more, nullptr);

        QList<int> listedSizes;
        int rows = 0, rowsOfUnitSize = 0;
        const int initialRows = firstCoil(3)->Ranghi;
        QString chosenName;
        bool chosenWarned = false;
        int chosenSize = -1, chosenCoolRows = -1;
        double chosenPrice = -1;
        qv::test::whenModal<CDlgSelAhuStd>([&](CDlgSelAhuStd *d) {
            QTableWidget *g = d->grid();
            rows = g->rowCount();

            for (int r = 0; r < rows; ++r) {
                const int size = g->item(r, CDlgSelAhuStd::ColSize)->text().toInt();
                if (!listedSizes.contains(size))
                    listedSizes.append(size);
                if (size == initialSize)
                    ++rowsOfUnitSize;
                EXPECT_GE(g->item(r, CDlgSelAhuStd::ColPrice)->text().toDouble(), 0.0);
                // The two-pipe unit heats with its cooling coil: the heating
                // columns give that coil's winter check, at its rows.
                EXPECT_EQ(g->item(r, CDlgSelAhuStd::ColHeatRows)->text(), g->item(r, CDlgSelAhuStd::ColCoolRows)->text());
            }
            // The grid filled by applying each row: the flag is clear again.
            EXPECT_FALSE(CDlgSelAhuStd::IsFillingGrid());
            // The last row of the unit's size with other coil rows than the
            // unit's (a catalogue unit keeps its catalogue fan, which not every
            // coil's drop leaves a duty point to).
            int r = -1;
            for (int i = 0; i < rows; ++i)
                if (g->item(i, CDlgSelAhuStd::ColSize)->text().toInt() == initialSize
                    && g->item(i, CDlgSelAhuStd::ColCoolRows)->text().toInt() != initialRows)
                    r = i;
            ASSERT_GE(r, 0);
            chosenName = g->item(r, CDlgSelAhuStd::ColName)->text();
            chosenSize = g->item(r, CDlgSelAhuStd::ColSize)->text().toInt();
            chosenCoolRows = g->item(r, CDlgSelAhuStd::ColCoolRows)->text().toInt();
            chosenPrice = g->item(r, CDlgSelAhuStd::ColPrice)->text().toDouble();
            chosenWarned = g->item(r, CDlgSelAhuStd::ColWarning)->text() == QLatin1String("1");
            g->selectRow(r);
            m_boxes.script(IDYES);
            d->okButton()->click();
        });
        m_boxes.clear();
        more->click();
        // The combinations are tried quietly: no section page speaks up; only
        // a row whose coil result carries a warning asks before it is taken.
        if (chosenWarned) {
            ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            const QString asked = m_boxes.texts().first();
            EXPECT_TRUE(asked.contains(QStringLiteral("segnalazioni")) || asked.contains(QStringLiteral("warnings")))
                << asked.toStdString();
        } else {
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }

        // Only sizes whose flow range holds the flow; the unit's size with
        // one row per cooling rows and heating rows it offers (a combination
        // that cannot be priced, such as a fan whose motor does not suit the
        // new speed, is left out).
        const QList<int> expectedSizes = sizesForFlow(k.serie, flow);
        ASSERT_GE(expectedSizes.size(), 2);
        int expectedRows = 0;
        for (int size : expectedSizes)
            expectedRows += rowCount(size, 3) * rowCount(size, 4);
        for (int size : listedSizes)
            EXPECT_TRUE(expectedSizes.contains(size)) << size;
        EXPECT_LE(rows, expectedRows);
        EXPECT_GE(rowsOfUnitSize, 2);
        EXPECT_LE(rowsOfUnitSize, rowCount(initialSize, 3) * rowCount(initialSize, 4));

        // The chosen row is the unit's now.
        EXPECT_NE(chosenCoolRows, initialRows);
        EXPECT_EQ(coilRowsAfter(), chosenCoolRows);
        EXPECT_EQ(unit().NumeroMacchina, chosenSize);
        EXPECT_EQ(unit().sigla, chosenName);
        EXPECT_EQ(unit().GetPortataAt(99), flow);
        CBatteriaSect *coil = firstCoil(3);
        ASSERT_NE(coil, nullptr);
        EXPECT_EQ(coil->TipoPotenza, 3);
        EXPECT_EQ(coil->ValoreSelezione, chosenCoolRows);
        EXPECT_EQ(unit().IdMacchinaBatterie, chosenSize);
        EXPECT_NEAR(unit().GetPrice(false).toDouble(), chosenPrice, 0.01);
        EXPECT_TRUE(unit().m_descrCatalogo.contains(chosenName.right(3))) << unit().m_descrCatalogo.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogueLines, StandardUnitLinesTest, ::testing::Values(kPradel, kKorvin),
                         [](const auto &info) { return info.param.serie == 9 ? std::string("Pradel") : std::string("Korvin"); });

TEST_F(StandardUnitSelectionAppTest, CancelRestoresTheUnitAndDoubleClickChoosesARow)
{
    startWithCoilLibrary();
    newUnit(kPradel);
    const int initialSize = unit().NumeroMacchina;
    CBatteriaSect *coil = firstCoil(3);
    ASSERT_NE(coil, nullptr);
    const short initialRows = coil->Ranghi;
    const QString initialName = unit().sigla;

    // Cancel: the unit has its size and rows again although every row was applied.
    int listed = 0;
    qv::test::whenModal<CDlgSelAhuStd>([&](CDlgSelAhuStd *d) {
        listed = d->grid()->rowCount();
        EXPECT_EQ(d->initialSize(), initialSize);
        EXPECT_EQ(d->initialCoolingRows(), initialRows);
        d->cancelButton()->click();
    });
    moreButton()->click();
    EXPECT_GT(listed, 1);
    EXPECT_EQ(unit().NumeroMacchina, initialSize);
    EXPECT_TRUE(unit().sigla.endsWith(initialName.right(3))) << unit().sigla.toStdString();
    EXPECT_EQ(unit().IdMacchinaBatterie, initialSize);
    EXPECT_EQ(coil->ValoreSelezione, initialRows);
    EXPECT_EQ(coil->Ranghi, initialRows);

    // OK without a row says so and keeps the dialog; a double click on a row is OK.
    int chosenSize = -1, chosenRows = -1;
    qv::test::whenModal<CDlgSelAhuStd>([&](CDlgSelAhuStd *d) {
        QTableWidget *g = d->grid();
        g->clearSelection();
        m_boxes.clear();
        d->okButton()->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(m_boxes.texts().size(), 1);
        int r = -1;
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, CDlgSelAhuStd::ColSize)->text().toInt() == initialSize
                && g->item(i, CDlgSelAhuStd::ColCoolRows)->text().toInt() != initialRows)
                r = i;
        ASSERT_GE(r, 0);
        chosenSize = g->item(r, CDlgSelAhuStd::ColSize)->text().toInt();
        chosenRows = g->item(r, CDlgSelAhuStd::ColCoolRows)->text().toInt();
        // The grid's double-click on the row.
        emit g->cellDoubleClicked(r, CDlgSelAhuStd::ColName);
        if (d->isVisible())
            d->cancelButton()->click();
    });
    moreButton()->click();
    EXPECT_EQ(unit().NumeroMacchina, chosenSize);
    EXPECT_EQ(coil->ValoreSelezione, chosenRows);
    EXPECT_EQ(coil->Ranghi, chosenRows);
}

// A coil whose result carries a warning marks its columns and the row's
// hidden warning column; the fan's efficiency fills its column. At a flow near
// the top of the smallest size's range the wet cooling coil of that size runs
// too fast, those of the larger sizes do not. Choosing a marked row asks
// first; the unit's coil then carries the warning, and a plain row does not.
TEST_F(StandardUnitSelectionAppTest, WarningsMarkTheirCoilsColumnsAndOkAsksFirst)
{
    startWithCoilLibrary();
    newUnit(LineCase{kPradel.startButton, kPradel.serie, "1850"});
    ASSERT_EQ(unit().GetPortataAt(99), 1850);
    const auto marked = [](QTableWidget *g, int r, int c) {
        return g->item(r, c) && g->item(r, c)->data(CDlgSelAhuStd::WarningRole).toBool();
    };
    const auto pick = [&](bool warned, bool answerYes) {
        bool found = false;
        qv::test::whenModal<CDlgSelAhuStd>([&](CDlgSelAhuStd *d) {
            QTableWidget *g = d->grid();
            int withWarning = 0, withoutWarning = 0, r = -1;
            for (int i = 0; i < g->rowCount(); ++i) {
                SCOPED_TRACE(i);
                const bool cool = marked(g, i, CDlgSelAhuStd::ColCoolRows);
                for (int c = CDlgSelAhuStd::ColCoolRows; c <= CDlgSelAhuStd::ColCoolHout; ++c)
                    EXPECT_EQ(marked(g, i, c), cool) << c;
                const bool heat = marked(g, i, CDlgSelAhuStd::ColHeatRows);
                const bool any = cool || heat || marked(g, i, CDlgSelAhuStd::ColElecKw);
                EXPECT_EQ(g->item(i, CDlgSelAhuStd::ColWarning)->text(), any ? QStringLiteral("1") : QStringLiteral("0"));
                // The fan of every listed row was calculated: its efficiency is shown.
                bool number = false;
                const double efficiency = g->item(i, CDlgSelAhuStd::ColFanValue)->text().toDouble(&number);
                EXPECT_TRUE(number);
                EXPECT_GT(efficiency, 0.0);
                EXPECT_LE(efficiency, 100.0);
                (any ? withWarning : withoutWarning) += 1;
                if (cool == warned && r < 0)
                    r = i;
            }
            EXPECT_GT(withWarning, 0);
            EXPECT_GT(withoutWarning, 0);
            if (r < 0) {
                d->cancelButton()->click();
                return;
            }
            found = true;
            g->selectRow(r);
            m_boxes.clear();
            m_boxes.script(answerYes ? IDYES : IDNO);
            d->okButton()->click();
            // The question comes only for a marked row; "No" keeps the dialog open.
            EXPECT_EQ(m_boxes.texts().size(), warned ? 1 : 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        moreButton()->click();
        return found;
    };
    ASSERT_TRUE(pick(true, false));
    ASSERT_TRUE(pick(true, true));
    CBatteriaSect *coil = firstCoil(3);
    ASSERT_NE(coil, nullptr);
    EXPECT_NE(coil->m_nAvviso, 0);
    ASSERT_TRUE(pick(false, true));
    EXPECT_EQ(firstCoil(3)->m_nAvviso, 0);
}

} // namespace
