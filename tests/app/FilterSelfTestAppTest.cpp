// The filters' block and price self-test (Options/TESTFILTRI 1) as a user
// meets it: the filtration template opened, calculated and priced on a copy
// of the sample whose price list lacks one cell code, then CAD mode; the
// filter sections' production records lay out the catalogue's blocks and
// offer the list of missing codes for saving.

#include "FanPageFixture.h"

#include "offer/CasingRecords.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/filters/Filtri.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv::test;

class FilterSelfTestAppTest : public FanPageTest {
protected:
    // A fresh drawing engine whatever an earlier test left.
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        FanPageTest::SetUp();
    }
    void TearDown() override
    {
        CFiltri::s_chooseMissingPriceList = m_kept;
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TESTFILTRI"), 0);
        FanPageTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    std::function<QString(const QString &, const QString &)> m_kept;
};

TEST_F(FilterSelfTestAppTest, TheFiltrationUnitsDrawingListsTheMissingCellCodeOncePerFilter)
{
    // An active catalogue cell of a kind no section takes, whose price code
    // (stored with blanks round it) the price list lacks.
    const QString missing = QStringLiteral("FTEST-999");
    useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")},
              {QStringLiteral("INSERT INTO INFOFILTRI (IDFILTRO, TIPO, CODICEPREZZO, NOMEBLOCCO, ATTIVO) "
                              "VALUES (99999, 999, '  FTEST-999 ', 'FTEST999', 1)")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M filtrazione")));
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
    }
    ASSERT_NO_FATAL_FAILURE(priceUnit()) << boxes().toStdString();
    int filters = 0;
    for (CBaseSect *s : unit().Sezioni())
        filters += dynamic_cast<CFiltri *>(s) != nullptr;
    ASSERT_GT(filters, 0);

    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TESTFILTRI"), 1);
    m_kept = CFiltri::s_chooseMissingPriceList;
    QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("missing-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    // The user picks a name a file cannot hold: it is made safe, in the
    // folder chosen.
    QStringList proposed;
    CFiltri::s_chooseMissingPriceList = [&](const QString &, const QString &name) {
        proposed << name;
        return out.filePath(QStringLiteral("Missing: price?.txt"));
    };
    // CAD mode builds the modules' production records.
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    // Once per filter section each time the records are built: entering CAD
    // mode builds them for the layout panel and again for the drawing.
    ASSERT_GE(proposed.size(), filters) << boxes().toStdString();
    EXPECT_EQ(proposed.size() % filters, 0) << proposed.size();
    EXPECT_EQ(proposed.first(), QStringLiteral("Missing price list.txt"));
    // The saved list holds the code, and only it.
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    ASSERT_EQ(files, QStringList{QStringLiteral("Missing price.txt")});
    QFile f(QDir(out.path()).filePath(files.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), missing + QLatin1Char('\n'));
    // The blocks of the catalogue's cells in the filter sections' modules:
    // side and plan blocks of each cell, the 30th cell opening the second
    // line of the grid.
    int sides = 0;
    bool secondLine = false;
    for (const infoPannelliSezione &m : unit().m_moduli)
        for (const infoDwg &d : m.disegni) {
            if (d.v12 == 1 && d.nome.endsWith(QLatin1String("_L")) && d.nome.startsWith(QLatin1String("F")))
                ++sides;
            secondLine = secondLine || (d.x == 0.0 && d.y == 650.0);
        }
    EXPECT_GE(sides, 30);
    EXPECT_TRUE(secondLine);
}

} // namespace
