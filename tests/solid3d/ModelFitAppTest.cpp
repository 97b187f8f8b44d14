// The solid model is the unit: the STEP file of "Crea Modello 3D" read back
// with OpenCASCADE's reader for 2026-3, for a new Brenvik M unit of twenty
// sections on two levels and for every Brenvik M template of the sample,
// each calculated and priced as a user does it. The model's outer box is
// the unit's length x width x height of the information bar, no two solids
// share more than a cubic centimetre, every solid lies in the unit's box
// and each module's solids in that module's box. The dampers and flexible
// joints that the sections mount on the outside of an end wall (outside
// the unit's stated length, as the price's damper room counts them) stand
// against the casing, or against one that does, within its width and
// height.

#include "core/Language.h"
#include "app/TemplateUnitFixture.h"

#include "app/InfoBar.h"

#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "solid3d/ui/Dlg3DIntegration.h"
#include "StepModel.h"

#include <BRepAlgoAPI_Common.hxx>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

using namespace qv::test::step;

struct FitCase {
    const char *label;
    const char *name;   // the template's name; empty: the unit is made otherwise
    const char *flow;
    const char *sizeKey;
    int row;            // 0: 2026-3; -1: twenty sections on two levels
    // The dampers and joints the unit's sections mount outside its end
    // walls (the mixing box's inlet joint, the recovery sections' outdoor
    // and exhaust dampers).
    int mounted = 0;
    // What the build tells the user (empty: nothing).
    const char *told = "";
    // Built with the program's texts in English.
    bool english = false;
};

void PrintTo(const FitCase &c, std::ostream *os) { *os << c.label; }

// What the reader finds, against the unit's figures.
struct Fit {
    double size[3] = {0, 0, 0};     // along, across, up (mm)
    int solids = 0;
    int overlaps = 0;               // pairs sharing more than 1 cm3
    double worst = 0;               // mm3
    QString worstPair;
    QStringList pairs;              // the overlapping pairs, with their shares
    QStringList outsideUnit;
    QStringList outsideModule;
    // The dampers and flexible joints the sections mount on the outside of
    // an end wall, before the casing or after it: each against the casing
    // or against another of them that is.
    double length = 0;              // the model's length with them
    QStringList mounted;
    QStringList loose;
};

struct Solid {
    int module;
    QString name;
    TopoDS_Shape shape;
    double b[6];   // x0 y0 z0 x1 y1 z1
};

class ModelFitAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void TearDown() override
    {
        qv::test::TemplateUnitTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    QString modelsFolder() const
    {
        // The test's own output folder: the cases may run side by side, and
        // each empties its folder first.
        const QString out = qv::test::testOutputFolder();
        if (!out.isEmpty() && QDir().mkpath(out + QStringLiteral("/solid3d-fit")))
            return out + QStringLiteral("/solid3d-fit");
        return m_inst->root() + QStringLiteral("/MODELLI3D");
    }
    void startWithLibraries()
    {
        start([](qv::test::Installation &inst) {
            const QString sample = qv::test::sampleDataRoot();
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(sample + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
    }
    void priceWithF3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    // The unit of the case, calculated and priced.
    void makeUnit(const FitCase &c)
    {
        ASSERT_NO_FATAL_FAILURE(startWithLibraries());
        if (c.row == 0) {
            ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
            ASSERT_EQ(unit().GetNumSezioni(), 5);
        } else if (c.row == -1) {
            newBrenvikMUnit();
            while (unit().GetNumSezioni() > 0)
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_DELETESECTION, 0);
            ASSERT_NE(unit().IDMacchina, -1) << boxes().toStdString();
            const int kinds[] = {26, 42, 25, 26, 42};
            for (int level = 0; level < 2; ++level)
                for (int i = 0; i < 10; ++i) {
                    CBaseSect *s = unit().CreateSezione(kinds[i % 5]);
                    ASSERT_NE(s, nullptr);
                    s->SetFlowSide(level == 1);
                    s->CalcLunghezza(unit().IDMacchina);
                }
            unit().RenumSection(false);
        } else {
            bool seen = false;
            qv::test::answerTemplateDialog(QString::fromUtf8(c.name), QString::fromLatin1(c.flow),
                                           QString::fromLatin1(c.sizeKey), &seen);
            command(32866);
            ASSERT_TRUE(seen) << boxes().toStdString();
            ASSERT_EQ(unit().m_idTemplate, c.row) << boxes().toStdString();
        }
        m_boxes.clear();
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        priceWithF3();
        m_boxes.clear();
        ASSERT_TRUE(unit().HasValidModules());
    }
    // CAD mode, the models folder set, "Crea Modello 3D" with every box
    // ticked for the complete unit.
    void build()
    {
        QDir(modelsFolder()).removeRecursively();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Modelli3DPath"), modelsFolder());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        m_boxes.clear();
        qv::test::whenModal<CDlg3DIntegration>([](CDlg3DIntegration *d) {
            for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233})
                d->controlAs<QCheckBox>(id)->setChecked(true);
            d->controlAs<QComboBox>(10222)->setCurrentIndex(0);
            QTest::mouseClick(d->controlAs<QPushButton>(1), Qt::LeftButton);
            d->reject();
        });
        command(3496001);
    }
    // The unit's length, width and height as the information bar shows
    // them ("(LxWxH) : 2010x1000x950 mm", the height "h + base" with a base
    // frame).
    bool barSizes(double out[3])
    {
        const QString text = frame->infoBar()->text(1160);
        static const QRegularExpression re(QStringLiteral("(\\d+)x(\\d+)(?:\\+\\d+)?x(\\d+)(?: \\+ (\\d+))? mm"));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return false;
        out[0] = m.captured(1).toDouble();
        out[1] = m.captured(2).toDouble();
        out[2] = m.captured(3).toDouble() + m.captured(4).toDouble();
        return true;
    }
};

Fit measure(const UnitModel &model, const double unitSize[3], const QList<std::array<double, 6>> &moduleBoxes)
{
    Fit f;
    QList<Solid> solids;
    for (int m = 0; m < model.modules.size(); ++m)
        for (const Occurrence &o : model.modules.at(m).parts) {
            Solid s{m, model.modules.at(m).name + QLatin1Char('/') + o.name, o.shape, {}};
            Bnd_Box b;
            BRepBndLib::AddOptimal(o.shape, b, false, false);
            b.Get(s.b[0], s.b[1], s.b[2], s.b[3], s.b[4], s.b[5]);
            solids.append(s);
        }
    f.solids = int(solids.size());
    if (solids.isEmpty())
        return f;
    // A damper or a joint wholly before the casing's first end wall or
    // after its last is mounted on the outside of that wall.
    const auto isMounted = [&unitSize](const Solid &s) {
        const bool kind = s.name.contains(QLatin1String("/SERRANDA_")) || s.name.contains(QLatin1String("/GIUNTOAV_"));
        return kind && (s.b[3] <= 1.0 || s.b[0] >= unitSize[0] - 1.0);
    };
    Bnd_Box casing;
    double least = 0, most = 0;
    for (const Solid &s : solids) {
        least = std::min(least, s.b[0]);
        most = std::max(most, s.b[3]);
        if (!isMounted(s))
            casing.Add(gp_Pnt(s.b[0], s.b[1], s.b[2])), casing.Add(gp_Pnt(s.b[3], s.b[4], s.b[5]));
    }
    f.length = most - least;
    double a[6];
    casing.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    // Along the unit x, across it z, up y.
    f.size[0] = a[3] - a[0];
    f.size[1] = a[5] - a[2];
    f.size[2] = a[4] - a[1];
    const double unitBox[6] = {0, 0, 0, unitSize[0], unitSize[2], unitSize[1]};
    // The mounted parts of each end, nearest first: each touches the
    // casing's end plane or the outer face of one already found.
    QList<const Solid *> before, after;
    for (const Solid &s : solids)
        if (isMounted(s))
            (s.b[3] <= 1.0 ? before : after) << &s;
    std::sort(before.begin(), before.end(), [](const Solid *p, const Solid *q) { return p->b[3] > q->b[3]; });
    std::sort(after.begin(), after.end(), [](const Solid *p, const Solid *q) { return p->b[0] < q->b[0]; });
    const auto chain = [&f](const QList<const Solid *> &list, double plane, bool near) {
        QList<double> faces{plane};
        for (const Solid *s : list) {
            const double inner = near ? s->b[3] : s->b[0];
            const bool against = std::any_of(faces.cbegin(), faces.cend(), [inner](double e) { return std::abs(inner - e) <= 1.0; });
            f.mounted << s->name;
            if (against)
                faces << (near ? s->b[0] : s->b[3]);
            else
                f.loose << QStringLiteral("%1 [%2..%3]").arg(s->name).arg(s->b[0], 0, 'f', 1).arg(s->b[3], 0, 'f', 1);
        }
    };
    chain(before, 0.0, true);
    chain(after, unitSize[0], false);
    for (const Solid &s : solids) {
        // A mounted part lies outside along the unit; across and up it is
        // held to the unit's box like any other.
        const int from = isMounted(s) ? 1 : 0;
        const auto outside = [&s, from](const double *box) {
            for (int k = from; k < 3; ++k)
                if (s.b[k] < box[k] - 1.0 || s.b[k + 3] > box[k + 3] + 1.0)
                    return true;
            return false;
        };
        const QString at = QStringLiteral("%1 [%2..%3 %4..%5 %6..%7]")
                               .arg(s.name)
                               .arg(s.b[0], 0, 'f', 1)
                               .arg(s.b[3], 0, 'f', 1)
                               .arg(s.b[1], 0, 'f', 1)
                               .arg(s.b[4], 0, 'f', 1)
                               .arg(s.b[2], 0, 'f', 1)
                               .arg(s.b[5], 0, 'f', 1);
        if (outside(unitBox))
            f.outsideUnit << at;
        if (s.module < moduleBoxes.size() && outside(moduleBoxes.at(s.module).data()))
            f.outsideModule << at;
    }
    // Pairs whose boxes share more than 1 cm3: their solids' common part.
    for (qsizetype i = 0; i < solids.size(); ++i)
        for (qsizetype j = i + 1; j < solids.size(); ++j) {
            const Solid &p = solids.at(i), &q = solids.at(j);
            double v = 1.0;
            for (int k = 0; k < 3; ++k)
                v *= std::max(0.0, std::min(p.b[k + 3], q.b[k + 3]) - std::max(p.b[k], q.b[k]));
            if (v <= 1000.0)
                continue;
            BRepAlgoAPI_Common common(p.shape, q.shape);
            if (!common.IsDone())
                continue;
            const double shared = volumeOf(common.Shape());
            if (shared <= 1000.0)
                continue;
            ++f.overlaps;
            const auto box = [](const Solid &x) {
                return QStringLiteral("[%1..%2 %3..%4 %5..%6]")
                    .arg(x.b[0], 0, 'f', 1).arg(x.b[3], 0, 'f', 1)
                    .arg(x.b[1], 0, 'f', 1).arg(x.b[4], 0, 'f', 1)
                    .arg(x.b[2], 0, 'f', 1).arg(x.b[5], 0, 'f', 1);
            };
            f.pairs << QStringLiteral("%1 %2 / %3 %4: %5 mm3")
                           .arg(p.name, box(p), q.name, box(q))
                           .arg(shared, 0, 'f', 0);
            if (shared > f.worst) {
                f.worst = shared;
                f.worstPair = p.name + QStringLiteral(" / ") + q.name;
            }
        }
    return f;
}

// Each transport module's box as its file holds it: its frame (corners and
// frame profiles) and the base frame it stands on.
QList<std::array<double, 6>> moduleBoxes(const UnitModel &model)
{
    QList<std::array<double, 6>> list;
    for (const ModuleInstance &mi : model.modules) {
        QList<TopoDS_Shape> frame;
        for (const Occurrence &o : mi.parts)
            if (o.name.startsWith(QLatin1String("AC430-2500:")) || o.name.startsWith(QLatin1String("P140-2500"))
                || o.name.startsWith(QLatin1String("BASAMENTO:")))
                frame << o.shape;
        std::array<double, 6> b{};
        boxOf(frame).Get(b[0], b[1], b[2], b[3], b[4], b[5]);
        list.append(b);
    }
    return list;
}

TEST_P(ModelFitAppTest, TheModelIsTheUnitItsModulesSideBySideAndNoPartThroughAnother)
{
    const FitCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    double bar[3];
    ASSERT_TRUE(barSizes(bar)) << frame->infoBar()->text(1160).toStdString();
    if (c.english)
        ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("English")));
    build();
    if (c.english)
        ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
    ASSERT_FALSE(HasFatalFailure());
    if (*c.told)
        EXPECT_EQ(m_boxes.texts(), QStringList{QString::fromUtf8(c.told)});
    else
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    const UnitModel model = readUnit(modelsFolder() + QStringLiteral("/Centrale1.step"));
    ASSERT_EQ(model.modules.size(), unit().m_moduli.size());
    const Fit f = measure(model, bar, moduleBoxes(model));
    std::printf("| %s | %.0f x %.0f x %.0f | %.0f x %.0f x %.0f | %.0f (%d) | %d | %d | %s %.0f mm3 | %d | %d |\n",
                c.label, f.size[0], f.size[1], f.size[2], bar[0], bar[1], bar[2], f.length, int(f.mounted.size()),
                f.solids, f.overlaps, qPrintable(f.worstPair), f.worst, int(f.outsideUnit.size()),
                int(f.outsideModule.size()));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(f.size[k], bar[k], 2.0) << "axis " << k;
    EXPECT_EQ(f.overlaps, 0) << f.pairs.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f.outsideUnit.isEmpty()) << f.outsideUnit.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f.outsideModule.isEmpty()) << f.outsideModule.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(int(f.mounted.size()), c.mounted) << f.mounted.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f.loose.isEmpty()) << f.loose.join(QLatin1Char('\n')).toStdString();
}

std::string caseName(const ::testing::TestParamInfo<FitCase> &i)
{
    return i.param.row == 0 ? std::string("Offer2026_3")
         : i.param.row < 0  ? std::string("TwentySections")
                            : "Row" + std::to_string(i.param.row) + (i.param.english ? "InEnglish" : "");
}

// The two-damper boxes of rows 25 and 31 open both dampers in the unit's
// first end wall, each centred on it: the box's own 850 x 550 mm from 140
// up and its partner's 850 x 350 mm from 240 up, 900 mm of dampers on a
// wall of 870. The partner's, given second, is left out and named.
constexpr const char *kTwoDampers =
    "Serrande nel posto di un'altra serranda, non inserite nel modello: SERRANDA_850X350X150 (modulo_01)";
constexpr const char *kTwoDampersEnglish =
    "Dampers in the place of another damper, left out of the model: SERRANDA_850X350X150 (modulo_01)";

INSTANTIATE_TEST_SUITE_P(Units, ModelFitAppTest,
                         ::testing::Values(FitCase{"2026-3", "", "", "", 0}, FitCase{"twenty sections", "", "", "", -1},
                                           FitCase{"row 23", "Brenvik M vapore", "6000", "5", 23},
                                           FitCase{"row 24", "Brenvik M filtrazione", "6000", "5", 24},
                                           FitCase{"row 27", "Brenvik M bruciatore a gas", "6000", "5", 27},
                                           FitCase{"row 19", "Brenvik M mandata", "6000", "5", 19, 1},
                                           FitCase{"row 21", "Brenvik M umidificazione", "6000", "5", 21, 1},
                                           FitCase{"row 22", "Brenvik M espansione diretta", "6000", "5", 22},
                                           FitCase{"row 26", "Brenvik M multizona", "6000", "5", 26, 1},
                                           FitCase{"row 29", "Brenvik M recupero rotativo", "6000", "6", 29, 2},
                                           FitCase{"row 32", "Brenvik M miscela tre serrande", "6000", "6", 32, 2},
                                           FitCase{"row 25", "Brenvik M miscela", "6000", "5", 25, 0, kTwoDampers},
                                           FitCase{"row 31", "Brenvik M miscela accessoriata", "6000", "5", 31, 0,
                                                   kTwoDampers},
                                           // The same in English: the message in the interface's language.
                                           FitCase{"row 25 in English", "Brenvik M miscela", "6000", "5", 25, 0,
                                                   kTwoDampersEnglish, true},
                                           // The steam humidifier's separator: its blades given the
                                           // section's whole inner height of 770 mm, its 30 mm frames
                                           // beyond them; built to the room between the floor and
                                           // roof panels, 709 mm of blades between its frames.
                                           FitCase{"row 30", "Brenvik M umidificazione a vapore", "6000", "5", 30},
                                           // The stacked plate unit: its plate section 2250 mm long
                                           // (the size-7 standard length, 50 + the pack's diagonal 2093
                                           // + 100), the pack from 80 to 2173 in its module; the filter
                                           // rails and the closing sheet by the pack, inside the panels.
                                           FitCase{"row 20", "Brenvik M mandata e ripresa", "12000", "7", 20},
                                           // The stacked run-around unit: both levels in the one
                                           // casing 1470 + 2 x 50 = 1570 mm wide, the lower level's
                                           // filter, coils and fan in front of the joining section
                                           // as well (they took a return width of 1780 of their own,
                                           // three 592 mm filter cells across 1776 mm and roof panels
                                           // of 1820 beside ones of 1510); the upper coil, turned by
                                           // exact quarters, 380 .. 980 against its fan from 980.
                                           FitCase{"row 28", "Brenvik M recupero a batterie", "12000", "7", 28}),
                         caseName);

// A unit with a return part in one casing, stacked or upright: every section
// of both levels, those in front of the joining section too, is laid out in
// the casing's one width, the bar's width less the two 50 mm panels. The
// size-7 templates' kept width is 1470, the size-6 ones' 1220 (their return
// sections' space needs, a run-around coil's headers or a fan's outlet, do
// not widen one part of the casing).
class CasingWidthAppTest : public ModelFitAppTest {};

TEST_P(CasingWidthAppTest, EverySectionOfBothLevelsTakesTheCasingsOneWidth)
{
    const FitCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    double bar[3];
    ASSERT_TRUE(barSizes(bar)) << frame->infoBar()->text(1160).toStdString();
    const int width = QString::fromLatin1(c.sizeKey) == QLatin1String("7") ? 1470 : 1220;
    EXPECT_EQ(bar[1], width + 100);
    ASSERT_NE(unit().PosRipresa, -1);
    for (int pos = 1; pos <= unit().GetNumSezioni(); ++pos)
        EXPECT_EQ(unit().GetBaseAt(pos), width) << "position " << pos;
    EXPECT_EQ(unit().GetBaseAt(-1), width);
    EXPECT_EQ(unit().GetBaseAt(99), width);
}

INSTANTIATE_TEST_SUITE_P(Units, CasingWidthAppTest,
                         ::testing::Values(FitCase{"row 20", "Brenvik M mandata e ripresa", "12000", "7", 20},
                                           FitCase{"row 28", "Brenvik M recupero a batterie", "12000", "7", 28},
                                           FitCase{"row 29", "Brenvik M recupero rotativo", "6000", "6", 29},
                                           FitCase{"row 32", "Brenvik M miscela tre serrande", "6000", "6", 32}),
                         caseName);

// The supply and extract template at 12,000 m3/h on the sizes 10 and 12
// (chosen at 1.5 and 1.0 m/s): its plate section takes the sizes' standard
// lengths 3450 and 4550 (50 + the pack's diagonal + 100, to the 50 mm step),
// longer than the longest transport module less its two profiles, 3000 - 2 x
// 30 = 2940. No module holds it: F3 names the section and gives no price,
// and the unit has no modules (none without a width).
struct LongPlateCase {
    const char *velocity;
    const char *sizeKey;
    int length;
};

class LongPlateAppTest : public ModelFitAppTest {};

TEST_F(LongPlateAppTest, APlateLongerThanAnyTransportModuleIsNamedAndTheUnitIsNotDivided)
{
    const LongPlateCase cases[] = {{"1.5", "10", 3450}, {"1.0", "12", 4550}};
    for (const LongPlateCase &c : cases) {
        SCOPED_TRACE(c.sizeKey);
        if (&c != &cases[0]) {
            // The next size on a fresh program.
            TearDown();
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(startWithLibraries());
        bool seen = false;
        qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata e ripresa"), QStringLiteral("12000"),
                                       QString::fromLatin1(c.sizeKey), &seen, {}, QString::fromLatin1(c.velocity));
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, 20) << boxes().toStdString();
        ASSERT_EQ(unit().IDMacchina, QString::fromLatin1(c.sizeKey).toInt());
        m_boxes.clear();
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        CBaseSect *plate = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s->GetTipo() == 22)
                plate = s;
        ASSERT_NE(plate, nullptr);
        ASSERT_EQ(plate->GetLunghezza(), c.length);
        m_boxes.clear();
        // F3 and OK: the sheet shows why there is no price in its place.
        QString priceText;
        frame->runPriceSheet = [&priceText](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            priceText = sheet.page()->priceLabel()->text();
            return sheet.result();
        };
        command(32778);
        const QString named = QStringLiteral("%1 [%2]").arg(CBaseSect::GetTypeName(plate, 0)).arg(plate->m_nPosizione);
        EXPECT_TRUE(priceText.split(QLatin1Char('\n'))
                        .contains(QStringLiteral("La sezione %1 è lunga %2 mm: nessun modulo di trasporto la contiene "
                                                 "(al più 2940 mm tra i suoi profili); l'unità non è divisa in moduli.")
                                      .arg(named)
                                      .arg(c.length)))
            << priceText.toStdString();
        EXPECT_FALSE(unit().HasPrice());
        EXPECT_FALSE(unit().HasValidModules());
        EXPECT_TRUE(unit().m_moduli.isEmpty());
        for (const infoPannelliSezione &m : unit().m_moduli)
            EXPECT_GT(m.larghezza, 0);
    }
}

} // namespace
