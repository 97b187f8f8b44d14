// The filter wall in the production records as CAD mode builds them: the
// supply and filtration templates opened, calculated and priced, CAD mode
// entered; each filter section's side and plan blocks (one per line of
// cells), its blanking panel, frame lines, execution dimensions and class
// label read from its module's records, worked from the section's cells and
// the unit's sizes; the drawing saved with the CAD bar and read back with
// ezdxf. The turned block name of a half cell laid across, by a table.

#include "FanPageFixture.h"

#include "offer/CasingRecords.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/filters/Filtri.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace qv::test;

class FilterWallCadAppTest : public FanPageTest {
protected:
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
    // The template calculated and priced, then CAD mode.
    void openInCadMode(const QString &name)
    {
        useSampleFolders();
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
        frame->resize(1400, 900);
        frame->show();
        ASSERT_NO_FATAL_FAILURE(openTemplate(name));
        ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
        }
        ASSERT_NO_FATAL_FAILURE(priceUnit()) << boxes().toStdString();
        m_boxes.clear();
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    }
    QList<CFiltri *> filters()
    {
        QList<CFiltri *> out;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *f = dynamic_cast<CFiltri *>(s))
                out.append(f);
        return out;
    }
    const infoPannelliSezione *moduleOf(CBaseSect *s)
    {
        for (const infoPannelliSezione &m : std::as_const(unit().m_moduli))
            if (m.sezioni.contains(s))
                return &m;
        return nullptr;
    }
    // The wall's blocks of one view (its own, not the prefilter's).
    static QList<infoDwg> wallBlocks(const infoPannelliSezione &m, const CFiltri *f, int view)
    {
        QList<infoDwg> out;
        const QString suffix = view == 1 ? QStringLiteral("_L") : QStringLiteral("_P");
        for (const infoDwg &d : m.disegni)
            if (d.posSezione == f->m_nPosizione && d.v12 == view && d.nome.endsWith(suffix) && d.v15 == 0)
                out.append(d);
        return out;
    }
    // Every filter's wall, worked from its cells and the unit's sizes.
    void expectWalls()
    {
        const double P = unit().GetProfileOffset();
        const double t = unit().GetPanelThickness2x(0) / 2;
        int walls = 0;
        for (CFiltri *f : filters()) {
            SCOPED_TRACE(f->m_nTipo);
            const infoPannelliSezione *m = moduleOf(f);
            ASSERT_NE(m, nullptr);
            const infoCelleFiltro &c0 = f->m_celle[0];
            ASSERT_GT(c0.nRighe, 0);
            ASSERT_FALSE(c0.szBlocco.isEmpty());
            ++walls;
            const int pos = f->m_nPosizione;
            const bool cell = f->m_nTipo == 10;
            const double pass = cell ? 2.0 : 0.0;
            // The wall centred in the height and width available.
            double H = unit().GetAltezzaSect(pos);
            if (m->altezza != 0.0)
                H = std::max(0.0, m->altezza - unit().GetPanelThickness2x(0));
            const double h = f->m_dAltFiltri * 1000.0 + (cell ? pass * c0.nRighe : 0.0);
            if (f->m_celle[1].nNumero == 0) {
                EXPECT_DOUBLE_EQ(f->m_dOffsetVParete, (H - h) / 2);
                EXPECT_DOUBLE_EQ(f->m_dOffsetHParete, (unit().GetBaseSect(pos) - f->m_dBaseFiltri * 1000.0) / 2);
            }
            // One side block per row, one plan block per column, group 0
            // first: rows a frame height and the pass apart, columns a frame
            // width apart.
            const QList<infoDwg> side = wallBlocks(*m, f, 1), plan = wallBlocks(*m, f, 4);
            ASSERT_GE(side.size(), c0.nRighe);
            ASSERT_GE(plan.size(), c0.nColonne);
            const int rows0 = c0.nRighe - f->m_celle[1].nRighe, cols0 = c0.nColonne - f->m_celle[1].nColonne;
            EXPECT_EQ(side.first().nome, c0.szBlocco + QStringLiteral("_L"));
            EXPECT_EQ(plan.first().nome, c0.szBlocco + QStringLiteral("_P"));
            EXPECT_DOUBLE_EQ(side.first().y, f->m_dOffsetVParete + t + (c0.nAltTelaio - c0.nAltezza) / 2.0);
            EXPECT_DOUBLE_EQ(plan.first().y, f->m_dOffsetHParete + t + (c0.nBaseTelaio - c0.nBase) / 2.0);
            for (int i = 1; i < rows0; ++i) {
                EXPECT_DOUBLE_EQ(side[i].y - side[i - 1].y, c0.nAltTelaio + pass) << "row " << i;
                EXPECT_DOUBLE_EQ(side[i].x, side[0].x);
            }
            for (int i = 1; i < cols0; ++i)
                EXPECT_DOUBLE_EQ(plan[i].y - plan[i - 1].y, c0.nBaseTelaio) << "column " << i;
            // The cells stand at the wall's x along the section.
            const double X = cell ? f->GetLunghezza() + f->GetOffsetParete() + m->posX
                                  : f->GetOffsetParete() + c0.nProfTelaio + m->posX
                                        + (f->m_nTipo == 14 && c0.nProfTelaio <= 0
                                               ? P + int(f->GetLunghezza() - P) - 5 : 0.0);
            if (f->m_nTipoCatalogo != 5) {
                EXPECT_DOUBLE_EQ(side.first().x, X + f->GetCadOffsetX());
            }
            // One execution dimension per line, as high as the line's frame,
            // beside the cells (120 mm downstream of a tall wall, 120 mm
            // upstream for the absolute filter).
            QList<infoOggettiCad> dims, label, blanking;
            for (const infoOggettiCad &o : m->oggettiCad) {
                if (o.posSezione != pos)
                    continue;
                if (o.tipo == 6 && o.layer == QLatin1String("QUOTEESECUTIVO"))
                    dims.append(o);
                if (o.tipo == 14)
                    label.append(o);
                if (o.tipo == 1 && o.x1 == f->m_dPosTamponamento && o.x2 == o.x1)
                    blanking.append(o);
            }
            EXPECT_EQ(dims.size(), side.size() + plan.size());
            ASSERT_FALSE(dims.isEmpty());
            const infoOggettiCad &d0 = dims.first();
            EXPECT_DOUBLE_EQ(d0.y1, side.first().y - (c0.nAltTelaio - c0.nAltezza) / 2.0);
            EXPECT_DOUBLE_EQ(d0.y2 - d0.y1, c0.nAltTelaio);
            EXPECT_DOUBLE_EQ(d0.x1, side.first().x + (f->m_dQuota40 > 0 ? 120.0 : -120.0));
            EXPECT_EQ(d0.valoreA, f->m_dQuota40 > 0 ? 2.0 : 1.0);
            // The efficiency label over the section's middle.
            ASSERT_EQ(label.size(), 1);
            int code = 0;
            EXPECT_EQ(label.first().testo13, f->GetClasseFiltro(code));
            EXPECT_EQ(label.first().valoreA, 65.0);
            EXPECT_DOUBLE_EQ(label.first().x1, m->posX + P + f->GetLunghezza() / 2.0);
            EXPECT_DOUBLE_EQ(label.first().y1, P + 5.0 / 8.0 * unit().GetNetAltezzaAt(pos));
            // A wall lower than the height available has its blanking panel:
            // for the cell filter a pass half upstream of the cells, its two
            // uprights in each view.
            if (H - f->m_dAltFiltri * 1000.0 > 0) {
                EXPECT_GE(blanking.size(), 2);
                if (cell)
                    EXPECT_DOUBLE_EQ(f->m_dPosTamponamento, plan.first().x - pass / 2);
            }
        }
        EXPECT_GT(walls, 0);
    }
    // The drawing saved with the CAD bar: ezdxf reads it without error and
    // finds each filter's blocks and its class text.
    void expectDrawing(const QString &stem)
    {
        QTemporaryDir out(QDir(m_inst->root()).filePath(stem + QStringLiteral("-XXXXXX")));
        ASSERT_TRUE(out.isValid());
        const QString file = out.filePath(stem + QStringLiteral(".dxf"));
        frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
        command(32862);
        const EzdxfAudit audit = ezdxfAudit(file);
        ASSERT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
        const QString listed = ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                                       "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                       "for e in msp.query('INSERT'):\n"
                                                       "    print('I', e.dxf.name)\n"
                                                       "for e in msp.query('TEXT MTEXT'):\n"
                                                       "    print('T', e.plain_text() if e.dxftype() == 'MTEXT' else e.dxf.text)\n"),
                                        {file});
        const QStringList lines = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (CFiltri *f : filters()) {
            const QString c0 = f->m_celle[0].szBlocco;
            for (const char *suffix : {"_L", "_P"})
                EXPECT_TRUE(lines.contains(QStringLiteral("I ") + c0 + QLatin1String(suffix)))
                    << c0.toStdString() << suffix << "\n" << listed.toStdString();
            int code = 0;
            const QString cls = f->GetClasseFiltro(code);
            if (!cls.isEmpty())
                EXPECT_TRUE(lines.contains(QStringLiteral("T ") + cls)) << cls.toStdString();
        }
    }
};

// The supply template's cell and bag filters.
TEST_F(FilterWallCadAppTest, TheSupplyFiltersWallsReachTheDrawing)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode(QStringLiteral("Brenvik M mandata")));
    ASSERT_NO_FATAL_FAILURE(expectWalls());
    ASSERT_NO_FATAL_FAILURE(expectDrawing(QStringLiteral("mandata")));
}

// The filtration template's cell-and-bag, carbon, absolute and roll filters.
TEST_F(FilterWallCadAppTest, TheFiltrationUnitsWallsReachTheDrawing)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode(QStringLiteral("Brenvik M filtrazione")));
    ASSERT_NO_FATAL_FAILURE(expectWalls());
    ASSERT_NO_FATAL_FAILURE(expectDrawing(QStringLiteral("filtrazione")));
}

// A half cell laid across takes the block with its sizes exchanged; a name
// without "X" reads both sizes from its start, a size that is no number
// reads 0.
TEST(FilterWallBlockNames, TheTurnedNameExchangesTheSizes)
{
    const struct {
        const char *name, *turned;
    } cases[] = {
        {"FP287X592X48", "FP592x287X48"},
        {"FR292M5592X287X292", "FR292M5287x592X292"},
        {"592ABC", "592x592ABC"},
        {"F12X34", "34x0"},
        {"ABX12", "12x0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFiltri::TurnedBlockName(QString::fromLatin1(c.name)), QString::fromLatin1(c.turned)) << c.name;
}

} // namespace
