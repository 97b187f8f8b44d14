// The pack a plate maker gives: "Brenvik M mandata e ripresa" (size 7,
// 12,000 m3/h, the plate on one level) opened through "Apri template", the
// maker chosen in the plate page's maker list, which calculates the plate
// there, the coils and fans on their pages, F3; then the unit saved and
// opened again. KLINGENBURG's series maker (3) gives its pack only turned by
// 45 degrees (accessory 253 at 910); choosing that maker locks the accessory
// at the installation's default, so its case runs on an installation whose
// default is the turned pack.
//
// Hand figures. The standard exchanger of size 7 ([RECUPERATORI STD] row 7)
// has plates of side 1480 mm, which the engine rates and gives back as the
// pack side. Turned by 45 degrees the plates' square spans
// 1480 x 1.41421356 = 2093.04 mm corner to corner. A maker's framed pack cuts
// the side corners to its 21 mm frame and the top and bottom corners to its
// bearing flat (KLINGENBURG 50 mm, RECUTECH 70 mm), each cut taking half its
// width off the reach:
//   across the pack:   2093.04 - 21 = 2072.04 -> 2072 mm (both makers)
//   overall height:    2093.04 - 50 = 2043.04 -> 2043 mm (KLINGENBURG)
//                      2093.04 - 70 = 2023.04 -> 2023 mm (RECUTECH)
// The installation's last plate maker, HOVAL (maker 5), gives no frame: its
// pack is the plates' own square, 1480 x 1.4142 = 2093.02 -> 2093 mm both
// ways, drawn with the chamfered post heads. The pack's outline is checked in
// the module's drawing records and in the drawing saved from CAD mode.

#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "offer/CasingRecords.h"
#include "production/ui/ProduzioneDwgView.h"
#include "support/Ezdxf.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QTimer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

struct MakerPackCase {
    const char *name;
    int maker;          // item data of the maker list
    bool turnedDefault; // the installation's default pack is the turned one (253: 910)
    double side, across, overall, flat;
    bool chamfers;      // the posts' heads chamfered (no maker frame)
};

const MakerPackCase kCases[] = {
    {"RECUTECH", 4, false, 1480, 2072, 2023, 70, false},
    {"KLINGENBURG turned", 3, true, 1480, 2072, 2043, 50, false},
    {"HOVAL", 5, false, 1480, 2093, 2093, 0, true},
};

class PlateMakerPackAppTest : public qv::test::TemplateUnitTest {
protected:
    // The template on one level, RECUTECH offered beside the sample's plate
    // makers and KLINGENBURG as the series maker (3).
    void openWithMakers(bool turnedDefault)
    {
        openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                     [turnedDefault](qv::test::Installation &inst) {
                         qv::test::oneLevelPlateTemplate(inst);
                         inst.exec(QStringLiteral("macchine"),
                                   {QStringLiteral("INSERT INTO [VALORI STANDARD] (IDVALORE, NOMEVALORE, VALORE, DESCRIZIONE) "
                                                   "VALUES (32100, 'COSTRUTTORE_RECUTECH', 1, 'RECUTECH plates')"),
                                    QStringLiteral("UPDATE COSTRUTTORI SET FLAG13 = 3")});
                         if (!turnedDefault)
                             return;
                         const QString turned = QStringLiteral(
                             "UPDATE %1 SET [Default] = CASE WHEN IDValAccessorio = 910 THEN 1 ELSE 0 END WHERE IDAccessorio = 253");
                         inst.exec(QStringLiteral("macchine"), {turned.arg(QStringLiteral("ACCESSORI_LOC"))});
                         inst.exec(QStringLiteral("commoninfo"), {turned.arg(QStringLiteral("ACCESSORI"))});
                     });
    }
    // The maker chosen in the page's list as the user does.
    void chooseMaker(CRecupStaticoView *page, int maker)
    {
        QComboBox *combo = page->MakerCombo();
        ASSERT_NE(combo, nullptr);
        const int item = combo->findData(maker);
        ASSERT_GE(item, 0) << maker;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    // "Chiudi" and "Apri..." on the saved offer, the size wizard refused.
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
    const infoPannelliSezione *plateModule(CBaseSect *p)
    {
        for (const infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(p) && m.pezzo == 0)
                return &m;
        return nullptr;
    }
    struct Outline {
        int flats = 0;      // horizontal lines as long as the flat
        int frames = 0;     // upright lines as long as the 21 mm frame
        int chamfers = 0;   // 45-degree lines of the post heads (20 mm chamfer)
        int squares = 0;    // turned squares of the pack's own
    };
    static Outline outlineOf(const infoPannelliSezione &M, double flat, int position)
    {
        Outline o;
        const double c = 20 * 0.7071;
        for (const infoOggettiCad &r : M.oggettiCad) {
            if (r.posSezione != position || r.vista != 1)
                continue;
            const double dx = std::abs(r.x2 - r.x1), dy = std::abs(r.y2 - r.y1);
            if (r.tipo == 8 && r.valoreC > 0)
                ++o.squares;
            if (r.tipo != 1)
                continue;
            if (flat > 0 && dy == 0 && std::abs(dx - flat) < 1e-6)
                ++o.flats;
            if (dx == 0 && std::abs(dy - 21) < 1e-6)
                ++o.frames;
            if (std::abs(dx - c) < 1e-6 && std::abs(dy - c) < 1e-6)
                ++o.chamfers;
        }
        return o;
    }
    void expectPack(CRecupStaticoSect *p, const MakerPackCase &c)
    {
        const auto word = [p](const char *n) { return p->GetParametro(QString::fromLatin1(n)); };
        EXPECT_EQ(p->MARCA, c.maker);
        EXPECT_DOUBLE_EQ(word("LATOREC"), c.side);
        EXPECT_DOUBLE_EQ(word("DIAGREC"), c.across);
        EXPECT_DOUBLE_EQ(word("HOVERALLREC"), c.overall);
        EXPECT_DOUBLE_EQ(word("LATORECORIZ"), c.flat);
    }
};

TEST_F(PlateMakerPackAppTest, TheMakersPackIsMeasuredDrawnAndKeptWithTheUnit)
{
    for (const MakerPackCase &c : kCases) {
        SCOPED_TRACE(c.name);
        if (&c != &kCases[0]) {
            TearDown();
            SetUp();
        }
        qv::test::useSampleFolders();
        ASSERT_NO_FATAL_FAILURE(openWithMakers(c.turnedDefault));
        CRecupStaticoSect *p = plate();
        ASSERT_NE(p, nullptr);
        CRecupTabView *tabs = openPlate();
        ASSERT_NE(tabs, nullptr);
        auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        m_boxes.clear();
        ASSERT_NO_FATAL_FAILURE(chooseMaker(page, c.maker));
        ASSERT_TRUE(p->IsCalcolata()) << boxes().toStdString();
        EXPECT_EQ(p->GetValAccessorio(253), c.turnedDefault ? 910 : 909);
        ASSERT_EQ(p->result.height, 1480);
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        expectPack(p, c);

        // The production drawing's pack: the maker's outline (its flats and
        // frame faces, no chamfered heads) or the plates' turned square.
        unit().BuildModuleCadObjects();
        const infoPannelliSezione *M = plateModule(p);
        ASSERT_NE(M, nullptr);
        const Outline o = outlineOf(*M, c.flat, p->m_nPosizione);
        if (c.chamfers) {
            EXPECT_EQ(o.squares, 1);
            EXPECT_GT(o.chamfers, 0);
            EXPECT_EQ(o.frames, 0);
        } else {
            EXPECT_EQ(o.squares, 0);
            EXPECT_EQ(o.chamfers, 0);
            EXPECT_EQ(o.flats, 2);
            EXPECT_EQ(o.frames, 2);
        }

        // "Modalita CAD" and the drawing saved with the CAD bar, read back by
        // ezdxf: the maker's pack has its two upright frame faces (21 mm)
        // and no chamfer; the plates' own square has the 12 chamfer lines
        // of 20 x 0.7071 = 14.14 mm each way (four at the posts' heads, four
        // at each support's end) and no frame face.
        m_boxes.clear();
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("pack-XXXXXX")));
        ASSERT_TRUE(out.isValid());
        const QString file = out.filePath(QStringLiteral("unit.dxf"));
        frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
        command(32862);
        frame->drawingView()->chooseSavePath = {};
        const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
        ASSERT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        const QString counted = qv::test::ezdxfRun(QStringLiteral(
            "import sys, ezdxf\n"
            "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
            "frames = chamfers = 0\n"
            "for e in msp.query('LINE'):\n"
            "    dx = round(abs(e.dxf.end[0] - e.dxf.start[0]), 2); dy = round(abs(e.dxf.end[1] - e.dxf.start[1]), 2)\n"
            "    frames += dx == 0 and dy == 21\n"
            "    chamfers += dx == 14.14 and dy == 14.14\n"
            "print(frames, chamfers)\n"), {file});
        EXPECT_EQ(counted.trimmed(), c.chamfers ? QStringLiteral("0 12") : QStringLiteral("2 0"));
        command(32860);
        ASSERT_FALSE(frame->m_bCadMode);

        // Saved and opened again: the same maker and the same pack.
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        m_boxes.clear();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        CRecupStaticoSect *back = plate();
        ASSERT_NE(back, nullptr);
        expectPack(back, c);
    }
}

} // namespace

namespace {

// A plate whose pack is longer than the unit is wide: the installation's
// standard exchanger of size 7 made 1700 mm long (the sample's is 1350). The
// engine rates that length; it exceeds the supply branch's width (1470 mm),
// so the plate's module widens to the larger of
//   DIFFRECSTAT 100 + 1700 = 1800 mm and
//   2 x PANNMINIMO 100 + net width 1510 + 2 x extra height 10 = 1730 mm,
// 1800 mm, which the unit keeps as its recovery width. With the profile
// offset 30 mm on both sides the recovery stands 1800 + 60 = 1860 mm wide,
// beyond the unit's outer width of 1570 mm, so the bar and the printout's
// width field name both (SHOWBASEMAX is 1 in the sample). Saved and opened
// again, F3 gives the same.
class PlateWidthAppTest : public PlateMakerPackAppTest {};

TEST_F(PlateWidthAppTest, APackWiderThanTheUnitWidensItsModuleAndTheBarNamesItsWidth)
{
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [](qv::test::Installation &inst) {
                     qv::test::oneLevelPlateTemplate(inst);
                     inst.exec(QStringLiteral("macchine"),
                               {QStringLiteral("UPDATE [RECUPERATORI STD] SET lunghezza = 1700 WHERE IDMAcchina = 7 AND tipo = 1")});
                 });
    calculateEverything();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const auto check = [this] {
        CRecupStaticoSect *p = plate();
        ASSERT_NE(p, nullptr);
        COffer &u = unit();
        ASSERT_EQ(p->result.length, 1700);
        ASSERT_DOUBLE_EQ(u.GetBaseSect(99), 1470);
        ASSERT_DOUBLE_EQ(u.GetNetBaseAt(99), 1510);
        ASSERT_DOUBLE_EQ(u.GetProfileOffset(), 30);
        ASSERT_DOUBLE_EQ(u.GetProfileExtraHeight(), 10);
        const QList<const infoPannelliSezione *> mine = modulesOf(p);
        ASSERT_FALSE(mine.isEmpty());
        EXPECT_DOUBLE_EQ(mine.first()->larghezza, 1800);
        EXPECT_DOUBLE_EQ(u.m_lunghezzeRecuperatore[0], 1800);
        EXPECT_EQ(u.CalcMaxLunghezzaRecuperatore(), 1860);
        EXPECT_EQ(int(u.GetOuterBaseAt(99)), 1570);
        EXPECT_TRUE(frame->infoBar()->text(1160).startsWith(QStringLiteral("1570(EXT 1860)x")))
            << frame->infoBar()->text(1160).toStdString();
        // The printout's outer width field names it too.
        QString printed;
        u.GetPrintValue(0, QStringLiteral("##14"), printed);
        EXPECT_EQ(printed, QStringLiteral("1570 (REC 1860)"));
    };
    ASSERT_NO_FATAL_FAILURE(check());
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    check();
}

} // namespace
