// An open lays the casing out once: the load and the arrangement divide the
// unit into its transport modules and the open's price lays the casing out
// on them. The casing so laid out is the unit's (a division and layout of
// the opened unit gives the same modules and panels), and a division and
// layout run again on what it left leaves that very state, bills and the
// sections' sheet parts included: the sections' sheet parts are worked out
// before the bill that counts them. Every sample unit, as the browser opens
// it; the casing check mode of the test programs compares every skip too.

#include "OfferRoundTripFixture.h"
#include "TemplateUnitFixture.h"

#include "documents/ui/DlgStampaTutti.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

struct SampleUnit {
    int offer;
    int row;
    const char *name;
    long layoutsPerOpen; // by hand: see the table below
};

void PrintTo(const SampleUnit &u, std::ostream *os) { *os << u.name; }

class CasingOncePerOpenAppTest : public qv::test::OfferRoundTripTest,
                                 public ::testing::WithParamInterface<SampleUnit> {
protected:
    void TearDown() override
    {
        qv::SetCasingSkips(true);
        OfferRoundTripTest::TearDown();
    }
    // The unit opened from the archive as the browser opens it; the casing
    // layouts the open took.
    long openUnit(const SampleUnit &u, const QStringList &priceListChanges = {})
    {
        qv::test::useSampleFolders();
        start([&priceListChanges](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            if (!priceListChanges.isEmpty())
                inst.exec(QStringLiteral("prezzi"), priceListChanges);
        });
        if (HasFatalFailure())
            return -1;
        frame->chooseOffer = [u](int *chosenRow) {
            *chosenRow = u.row;
            return u.offer;
        };
        const long before = qv::CasingRunCount();
        command(32775);
        return qv::CasingRunCount() - before;
    }
    // The casing: module lengths and each wall's panels, the panel list.
    QStringList casing()
    {
        QStringList list;
        for (const infoPannelliSezione &M : unit().m_moduli) {
            list << QStringLiteral("module %1").arg(M.lunghezza);
            for (const infoPareteSezione &W : M.pareti)
                for (const svilPann &p : W.pannelli)
                    list << QStringLiteral("%1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
        }
        for (const PannelliDim &p : unit().m_elencoPannelliArray)
            list << QStringLiteral("panel %1 x %2 (%3)").arg(p.luceX).arg(p.luceY).arg(p.numero);
        return list;
    }
};

// Opened: the layouts the open took and the modules it left; the same
// unit divided and laid out again (skips off, as the arrangement does it)
// gives the same casing; once more, the whole state it reads and writes
// stays as the run before left it, to the byte.
TEST_P(CasingOncePerOpenAppTest, TheOpenLaysTheCasingOutOnceAndADivisionAndLayoutSettleInOneRun)
{
    const SampleUnit &u = GetParam();
    const long layouts = openUnit(u);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(unit().IDOfferRighe, u.row) << boxes().toStdString();
    EXPECT_EQ(layouts, u.layoutsPerOpen);
    // A modular unit opens divided and laid out; a catalogue unit has no
    // transport modules (its catalogue row is its casing).
    EXPECT_EQ(unit().m_moduli.isEmpty(), u.layoutsPerOpen == 0);
    const QStringList opened = casing();
    const double structureTime = unit().m_structureTime;

    qv::SetCasingSkips(false);
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_EQ(casing(), opened);
    const QByteArray once = qv::CasingStateOf(unit());
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_TRUE(qv::CasingStateOf(unit()) == once);
    EXPECT_EQ(casing(), opened);
    // The structure time is the price's: the layouts add nothing to it (a
    // base frame's times were added again by every layout).
    EXPECT_EQ(unit().m_structureTime, structureTime);
}

// Every unit of the sample offers, each on its own row: a modular unit's
// open lays its casing out once (its price's); the catalogue lines (offers
// 25 to 28: Duo, Pradel, Korvin) are weighed and sized by their catalogue
// rows and lay none out.
INSTANTIATE_TEST_SUITE_P(SampleUnits, CasingOncePerOpenAppTest,
                         ::testing::Values(SampleUnit{1, 1, "Offer1", 1}, SampleUnit{2, 2, "Offer2", 1},
                                           SampleUnit{3, 3, "Offer3", 1}, SampleUnit{4, 4, "Offer4Gymnasium", 1},
                                           SampleUnit{25, 25, "Offer25", 0}, SampleUnit{26, 26, "Offer26", 0},
                                           SampleUnit{27, 27, "Offer27", 0}, SampleUnit{28, 28, "Offer28", 0},
                                           SampleUnit{31, 31, "Offer31Row31", 1}, SampleUnit{31, 32, "Offer31Row32", 1}));

// 2026-3 opened on a price list without its labour rate (the code MDP): the
// open's price stops before it reaches the casing, and the open lays the
// casing out at its end, once: the unit is not left divided and not laid
// out, and its casing is what a division and layout gives.
TEST_F(CasingOncePerOpenAppTest, AnOpenWhosePriceStopsBeforeTheCasingLaysItOutAtItsEnd)
{
    const long layouts = openUnit(SampleUnit{4, 4, "Offer4Gymnasium", 1},
                                  {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'MDP'")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(unit().IDOfferRighe, 4) << boxes().toStdString();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(layouts, 1);
    const QStringList opened = casing();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(std::any_of(unit().m_moduli.cbegin(), unit().m_moduli.cend(), [](const infoPannelliSezione &M) {
        return std::any_of(M.pareti.cbegin(), M.pareti.cend(),
                           [](const infoPareteSezione &W) { return !W.pannelli.isEmpty(); });
    }));
    qv::SetCasingSkips(false);
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_EQ(casing(), opened);
}

// A Brenvik M supply template (6000 m3/h, size key 5) from "Apri template",
// its sections carrying sheet parts, which the bill counts. Its coil and
// fan calculated on their pages (each recalculation divides and lays the
// unit out) and F3: a division and layout on the state the last one left is
// skipped, and the check mode lays each such skip out all the same and
// finds what it left (before, the bill counted the parts of the layout
// before it, the parts being worked out after the bill, and a division and
// layout run again gave other bills). Then, the skips off, the unit divided
// and laid out twice: the second run leaves the state as the first did, to
// the byte.
class CasingSettlesAppTest : public qv::test::TemplateUnitTest {
protected:
    void TearDown() override
    {
        qv::SetCasingSkips(true);
        TemplateUnitTest::TearDown();
    }
};

TEST_F(CasingSettlesAppTest, ATemplateWithSheetPartsIsDividedAndLaidOutAgainToTheSameState)
{
    ASSERT_TRUE(qv::CasingCheck());
    const long failures = qv::CasingCheckFailures(), skips = qv::CasingSkipCount();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19));
    ASSERT_TRUE(std::any_of(unit().Sezioni().cbegin(), unit().Sezioni().cend(),
                            [](const CBaseSect *s) { return !s->m_aLamiere.isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_GT(qv::CasingSkipCount(), skips);
    EXPECT_EQ(qv::CasingCheckFailures(), failures) << qv::CasingCheckReports().join(QLatin1Char('|')).toStdString();

    qv::SetCasingSkips(false);
    qv::CalcLunghezzaMacchina(unit());
    const QByteArray once = qv::CasingStateOf(unit());
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_TRUE(qv::CasingStateOf(unit()) == once);
}

} // namespace

// "Stampa tutte le macchine" of 2026-31 (two modular units) from its first
// unit: the open unit priced for the print (one layout, the price's own: the
// price starts from its working values, not from the state the open's price
// left); the second unit loaded and priced as an open loads and prices it
// (one layout, its price's); the first unit loaded again at the end as it
// was stored (one): three, where each load laid the casing out before its
// price as well (five).
TEST_F(CasingOncePerOpenAppTest, PrintingEveryUnitLaysEachLoadedUnitOutOnce)
{
    ASSERT_EQ(openUnit(SampleUnit{31, 31, "Offer31Row31", 1}), 1);
    ASSERT_EQ(unit().m_righeOfferta.size(), 2) << boxes().toStdString();
    const QStringList opened = casing();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
        d.accept();
        return d.result();
    };
    const long before = qv::CasingRunCount();
    command(32831);
    EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(qv::CasingRunCount() - before, 3);
    ASSERT_EQ(unit().IDOfferRighe, 31);
    EXPECT_EQ(casing(), opened);
}

// The same print of the second unit alone: it is loaded, priced (one
// layout) and printed, and nothing lays it out again before the open unit
// is loaded back in its place (one layout more), so its layout is neither
// compared with kept ones nor kept: the print writes out as many casing
// states as the open unit's load writes, as an open of it did.
TEST_F(CasingOncePerOpenAppTest, AUnitLoadedForThePrintAloneWritesNoCasingState)
{
    const long statesBeforeOpen = qv::CasingStatesWritten();
    ASSERT_EQ(openUnit(SampleUnit{31, 31, "Offer31Row31", 1}), 1);
    const long statesPerOpen = qv::CasingStatesWritten() - statesBeforeOpen;
    ASSERT_EQ(unit().m_righeOfferta.size(), 2) << boxes().toStdString();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        d.controlAs<QComboBox>(1025)->setCurrentIndex(1);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
        d.accept();
        return d.result();
    };
    const long layouts = qv::CasingRunCount(), states = qv::CasingStatesWritten();
    command(32831);
    EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(qv::CasingRunCount() - layouts, 2);
    EXPECT_EQ(qv::CasingStatesWritten() - states, statesPerOpen);
    EXPECT_EQ(unit().IDOfferRighe, 31);
}
