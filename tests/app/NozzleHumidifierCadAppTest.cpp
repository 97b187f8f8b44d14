// The spray-nozzle humidifier's production records as CAD mode draws them:
// the humidification template opened, calculated and priced, CAD mode
// entered (the modules' records built and drawn), the drawing saved with the
// CAD bar and read back with ezdxf.

#include "FanPageFixture.h"

#include "offer/CasingRecords.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace qv::test;

class NozzleHumidifierCadAppTest : public FanPageTest {
protected:
    // A fresh drawing engine whatever an earlier test left.
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        FanPageTest::SetUp();
    }
    void TearDown() override
    {
        FanPageTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
};

TEST_F(NozzleHumidifierCadAppTest, TheRacksChamberAndPumpsReachTheDrawing)
{
    useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M umidificazione")));
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
    }
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    CUmidifUgelli *nozzles = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *n = dynamic_cast<CUmidifUgelli *>(s))
            nozzles = n;
    ASSERT_NE(nozzles, nullptr);
    m_boxes.clear();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    // The sample's three racks across the section (NRAMPEUGELLI), one row
    // or two, one rack block in the side view per row.
    const bool twoRows = nozzles->GetValAccessorio(165) == 445;
    const bool pumped = nozzles->GetValAccessorio(71) == CUmidifUgelli::Pump;
    int side = 0, plan = 0, pumps = 0, chamberBends = 0;
    QList<double> across;
    for (const infoPannelliSezione &m : unit().m_moduli) {
        if (!m.sezioni.contains(nozzles))
            continue;
        for (const infoDwg &d : m.disegni) {
            if (d.nome == QLatin1String("ugelli")) {
                (d.v12 == 1 ? side : plan)++;
                if (d.v12 == 4 && d.flag32)
                    across.append(d.y);
            }
            pumps += d.nome.startsWith(QLatin1String("POMPA_PE_"));
        }
        for (const infoOggettiCad &o : m.oggettiCad)
            chamberBends += o.tipo == 2 && o.posSezione == nozzles->m_nPosizione;
    }
    EXPECT_EQ(side, twoRows ? 2 : 1);
    EXPECT_EQ(plan, twoRows ? 6 : 3);
    EXPECT_EQ(pumps, pumped ? 2 : 0);
    EXPECT_GE(chamberBends, 6);
    // The racks stand a pitch apart.
    ASSERT_EQ(across.size(), 3);
    EXPECT_NEAR(across[2] - across[1], across[1] - across[0], 1e-9);
    EXPECT_GT(across[1], across[0]);

    QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("nozzles-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    const QString file = out.filePath(QStringLiteral("nozzles.dxf"));
    frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
    command(32862);
    const EzdxfAudit audit = ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString racks = ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                                  "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                  "print(len(msp.query('INSERT[name==\"ugelli\"]')))\n"),
                                   {file});
    EXPECT_GE(racks.trimmed().toInt(), 1) << racks.toStdString();
}

} // namespace
