// What a CAD user measures in the layout drawing of "Modalità CAD": the
// sample's offers opened in the running program, priced with F3, CAD mode
// entered, the drawing saved with the CAD bar and read back with ezdxf. Every
// dimension shows what it measures (its measurement times the file's
// $DIMLFAC), every section's block is as long as the section, no block stands
// over another, the position chain's points are the blocks' ends and the
// overall dimension is the unit's length on the information bar.

#include "OfferRoundTripFixture.h"
#include "app/TemplateUnitFixture.h"

#include "cad/CadModel.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <tuple>

namespace {

using namespace qv::test;

struct Span {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double length() const { return x1 - x0; }
};

struct Dimension {
    double measurement = 0;
    QString shown, override_;
    double x0 = 0, x1 = 0, y = 0;   // along the dimension's measured points, and its line
    double y0 = 0, y1 = 0;          // the measured points' heights
    bool horizontal = false;
};

// An outline of the casing in the file: a frame corner, a profile, the base frame.
struct Outline {
    QString layer, kind, name;
    Span extent;
    int section = 0;   // the section whose body it is
};

struct Placed {
    QString name;
    int section = 0, view = 0;   // the section's position and the view the drawing marked
    Span outline;                // the extent of its SEZIONI layer
};

struct Measures {
    double lfac = 1;
    QList<Dimension> dims;
    QList<Placed> inserts;       // the inserts that have an outline
    QList<Placed> markers;       // the side markers SX and DX (the Pradel's ARROWL), by their whole extent
    QStringList blocks;          // the block definitions of the file
    QList<Outline> outlines;     // the frame profiles and the base frame
};

Measures measuresOf(const QString &file)
{
    Measures m;
    const QJsonObject o = QJsonDocument::fromJson(ezdxfRun(QStringLiteral("support/layout_measures.py"), {file}).toUtf8())
                              .object();
    m.lfac = o[QStringLiteral("dimlfac")].toDouble();
    for (const QJsonValue &v : o[QStringLiteral("dims")].toArray()) {
        const QJsonObject d = v.toObject();
        Dimension dim;
        dim.measurement = d[QStringLiteral("measurement")].toDouble();
        dim.shown = d[QStringLiteral("shown")].toString();
        dim.override_ = d[QStringLiteral("override")].toString();
        const QJsonArray p1 = d[QStringLiteral("p1")].toArray(), p2 = d[QStringLiteral("p2")].toArray();
        const double angle = d[QStringLiteral("angle")].toDouble();
        dim.horizontal = std::fabs(std::sin(angle * M_PI / 180.0)) < 1e-9;
        dim.x0 = std::min(p1[0].toDouble(), p2[0].toDouble());
        dim.x1 = std::max(p1[0].toDouble(), p2[0].toDouble());
        dim.y = d[QStringLiteral("line")].toDouble();
        dim.y0 = std::min(p1[1].toDouble(), p2[1].toDouble());
        dim.y1 = std::max(p1[1].toDouble(), p2[1].toDouble());
        m.dims.append(dim);
    }
    for (const QJsonValue &v : o[QStringLiteral("inserts")].toArray()) {
        const QJsonObject i = v.toObject();
        const QJsonArray e = i[QStringLiteral("outline")].toArray();
        const QString name = i[QStringLiteral("name")].toString();
        const QJsonArray all = i[QStringLiteral("all")].toArray();
        if ((name == QLatin1String("SX") || name == QLatin1String("DX") || name == QLatin1String("ARROWL")) && all.size() == 4)
            m.markers.append({name, 0, 0, Span{all[0].toDouble(), all[1].toDouble(), all[2].toDouble(), all[3].toDouble()}});
        if (e.size() == 4)
            m.inserts.append({i[QStringLiteral("name")].toString(), i[QStringLiteral("section")].toInt(),
                              i[QStringLiteral("view")].toInt(),
                              Span{e[0].toDouble(), e[1].toDouble(), e[2].toDouble(), e[3].toDouble()}});
    }
    for (const QJsonValue &v : o[QStringLiteral("blocks")].toArray())
        m.blocks << v.toString();
    for (const QJsonValue &v : o[QStringLiteral("outlines")].toArray()) {
        const QJsonObject i = v.toObject();
        const QJsonArray e = i[QStringLiteral("extent")].toArray();
        m.outlines.append({i[QStringLiteral("layer")].toString(), i[QStringLiteral("kind")].toString(),
                           i[QStringLiteral("name")].toString(),
                           Span{e[0].toDouble(), e[1].toDouble(), e[2].toDouble(), e[3].toDouble()},
                           i[QStringLiteral("section")].toInt()});
    }
    return m;
}

// CAD mode entered and its drawing saved with the CAD bar's command, in a
// folder of the installation's own.
QString saveCadDrawing(CMainFrame *frame, const std::function<void(int)> &command, const QString &root,
                       std::unique_ptr<QTemporaryDir> &out, int &saved)
{
    command(32860);
    EXPECT_TRUE(frame->m_bCadMode);
    QApplication::processEvents();
    if (!out)
        out = std::make_unique<QTemporaryDir>(QDir(root).filePath(QStringLiteral("measures-XXXXXX")));
    const QString file = out->filePath(QStringLiteral("drawing%1.dxf").arg(++saved));
    frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
    command(32862);
    return file;
}

class DrawingMeasuresAppTest : public OfferRoundTripTest {
protected:
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        OfferRoundTripTest::SetUp();
    }
    void TearDown() override
    {
        m_out.reset();
        RunningProgramTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    // The offer opened from the archive at its first unit, or at the unit
    // row given, as the browser opens it.
    void openOffer(int id, int row = -1)
    {
        useSampleFolders();
        start([](Installation &inst) { ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst)); });
        if (row < 0) {
            ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(id)), 1) << boxes().toStdString();
        } else {
            frame->chooseOffer = [id, row](int *chosenRow) {
                *chosenRow = row;
                return id;
            };
            command(32775);
            ASSERT_EQ(unit().IDOfferRighe, row) << boxes().toStdString();
        }
        frame->show();
        frame->resize(1200, 800);
        QApplication::processEvents();
        price();
        frame->document()->SetModifiedFlag(false);
        m_boxes.clear();
    }
    QString savedDrawing() { return saveCadDrawing(frame, [this](int id) { command(id); }, m_inst->root(), m_out, m_saved); }
    // The unit's length as the information bar shows it: "(LxWxH) : LxWxH mm".
    int barLength()
    {
        const QString text = frame->infoBar()->text(1160);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": (\\d+)x")).match(text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    void measureTemplate(int series, const char *flow, int sizeKey, const char *templateName, int length);
    std::unique_ptr<QTemporaryDir> m_out;
    int m_saved = 0;
};

// Where the sections of the catalogue's two-level units stand along the
// unit, in mm from the drawing's left end, by hand from their lengths, as
// the unit view lays them: the exchanger joining the levels at the unit's
// end, over both; the lower row beside it; the upper row over the lower one,
// from the exchanger on, the upper sections before the junction next to it
// and those after the junction past them. The unit is as long as the
// exchanger and the longer of its two rows.
struct RowPlace {
    int section;       // its position
    double from, to;   // mm along the unit
    bool upper;
};
struct TwoLevelUnit {
    const char *sigla; // the model's names ('|' between them)
    double length;     // mm
    QList<RowPlace> places;
    int sections = 0;  // the number of its sections drawn (0: any)
};

const QList<TwoLevelUnit> &twoLevelUnits()
{
    static const QList<TwoLevelUnit> units = {
        // KOR-030, drawn from its first section at the right end leftwards:
        // the plate exchanger 2 (1250) at the right end; lower coil 3 (500)
        // and its catalogue fan 4 (FR 311 N1A, 750); upper filter 1 (350)
        // beside the exchanger, then filter 5 (350) and fan 6 (750): the upper
        // row's 1450 runs 200 past the lower row's 1250.
        // 1250 + max(500 + 750, 350 + 350 + 750) = 2700, the catalogue row's.
        // (A unit from "Apri template" carries the template's model name.)
        {"KOR-030|Korvin030",
         2700,
         {{6, 0, 750, true},
          {5, 750, 1100, true},
          {1, 1100, 1450, true},
          {4, 200, 950, false},
          {3, 950, 1450, false},
          {2, 1450, 2700, false}},
         6},
        // KOR-030 with a second coil on the lower level (the templates "2 tubi
        // + postriscaldamento" and "4 tubi"): lower fan 5 (750), coils 4 and 3
        // (500 each), the exchanger 2 (1250); the upper row over them from the
        // exchanger leftwards, 1450 of the lower 1750: 1250 + 1750 = 3000.
        {"KOR-030|Korvin030",
         3000,
         {{5, 0, 750, false},
          {4, 750, 1250, false},
          {3, 1250, 1750, false},
          {2, 1750, 3000, false},
          {7, 300, 1050, true},
          {6, 1050, 1400, true},
          {1, 1400, 1750, true}},
         7},
        // KOR-030 with three coils ("4 tubi + postriscaldamento"): lower fan 6,
        // coils 5, 4, 3, the exchanger 2: 750 + 3 x 500 = 2250, + 1250 = 3500;
        // the upper row's 1450 from the exchanger leftwards.
        {"KOR-030|Korvin030",
         3500,
         {{6, 0, 750, false},
          {5, 750, 1250, false},
          {4, 1250, 1750, false},
          {3, 1750, 2250, false},
          {2, 2250, 3500, false},
          {8, 800, 1550, true},
          {7, 1550, 1900, true},
          {1, 1900, 2250, true}},
         8},
        // BRD-030-P, drawn left to right: lower filter 1 (350), its catalogue
        // fan 2 (FR 311 N1A, 750), plenum 3 (500), coil 4 (500), the wheel 5
        // (550) at the right end; upper filter 6 (350) and the return's
        // catalogue fan 7 (750) over the coil, the plenum and the fan, from the
        // wheel leftwards: 550 + max(2100, 1100) = 2650, the catalogue row's.
        {"BRD-030-P",
         2650,
         {{1, 0, 350, false},
          {2, 350, 1100, false},
          {3, 1100, 1600, false},
          {4, 1600, 2100, false},
          {5, 2100, 2650, false},
          {7, 1000, 1750, true},
          {6, 1750, 2100, true}},
         7},
        // BRD-030-P on four pipes (the templates "Duo 4 tubi" and "Duo 4 tubi
        // (51)"): the heating coil 5 (500) after the cooling coil, the wheel
        // 6 at the right end; the upper filter 7 and fan 8 from the wheel
        // leftwards: 550 + 350 + 750 + 500 + 500 + 500 = 3150.
        {"BRD-030-P",
         3150,
         {{1, 0, 350, false},
          {2, 350, 1100, false},
          {3, 1100, 1600, false},
          {4, 1600, 2100, false},
          {5, 2100, 2600, false},
          {6, 2600, 3150, false},
          {8, 1500, 2250, true},
          {7, 2250, 2600, true}},
         8},
    };
    return units;
}

// The figures of one saved layout drawing against the unit.
void expectLayoutMeasuresTheUnit(COffer &unit, const Measures &m, int bar, const std::string &what)
{
    SCOPED_TRACE(what);
    // Every dimension shows its own measurement at the file's scale, with no
    // text in place of the measurement.
    ASSERT_FALSE(m.dims.isEmpty());
    for (const Dimension &d : m.dims) {
        EXPECT_TRUE(d.override_.isEmpty() || d.override_.contains(QLatin1String("<>"))) << d.override_.toStdString();
        EXPECT_NEAR(d.measurement * m.lfac, d.shown.toDouble(), 1.0) << d.shown.toStdString();
    }
    // The side blocks of the sections: one a section that has a side block.
    QList<CBaseSect *> drawn;
    QList<Span> spans;
    for (CBaseSect *s : unit.Sezioni()) {
        QString name;
        s->GetDwgBlockName(name, 1);
        if (name.isEmpty())
            continue;
        const auto at = std::find_if(m.inserts.cbegin(), m.inserts.cend(), [&](const Placed &p) {
            return p.section == s->m_nPosizione && p.view == 1;
        });
        ASSERT_NE(at, m.inserts.cend()) << name.toStdString();
        EXPECT_EQ(at->name, name);
        drawn.append(s);
        spans.append(at->outline);
    }
    ASSERT_FALSE(drawn.isEmpty());
    // The figures a user measures, in the test's output.
    {
        QStringList sections, blocks, steps;
        for (int i = 0; i < drawn.size(); ++i) {
            sections << QString::number(drawn[i]->GetLunghezza());
            blocks << QStringLiteral("%1@%2,%3%4")
                          .arg(spans[i].length() * m.lfac)
                          .arg(spans[i].x0)
                          .arg(spans[i].y0)
                          .arg(drawn[i]->m_bSopra ? QStringLiteral("^") : QString());
        }
        for (const Dimension &d : m.dims)
            if (d.horizontal)
                steps << QStringLiteral("%1(%2..%3)").arg(d.shown).arg(d.x0).arg(d.x1);
        std::cout << what << ": bar " << bar << " lfac " << m.lfac << " sections " << sections.join(u'/').toStdString()
                  << " blocks " << blocks.join(u' ').toStdString() << " dims " << steps.join(u' ').toStdString()
                  << std::endl;
    }
    double lowerLevel = 0, lowest = spans.first().y0, first = spans.first().x0, last = spans.first().x1;
    for (int i = 0; i < drawn.size(); ++i) {
        // As long as the section, at the drawing's scale.
        EXPECT_NEAR(spans[i].length() * m.lfac, drawn[i]->GetLunghezza(), 1.0) << "section " << i + 1;
        if (!drawn[i]->m_bSopra)
            lowerLevel += drawn[i]->GetLunghezza();
        lowest = std::min(lowest, spans[i].y0);
        first = std::min(first, spans[i].x0);
        last = std::max(last, spans[i].x1);
        for (int k = i + 1; k < drawn.size(); ++k) {
            const double w = std::min(spans[i].x1, spans[k].x1) - std::max(spans[i].x0, spans[k].x0);
            const double h = std::min(spans[i].y1, spans[k].y1) - std::max(spans[i].y0, spans[k].y0);
            EXPECT_FALSE(w > 1e-6 && h > 1e-6) << "section " << i + 1 << " over section " << k + 1;
        }
    }
    // No section's outline in any view (the side row, the Korvin's second
    // side row and its plan row) stands over another's, nor a marker block
    // (SX, DX, ARROWL) over a section's.
    for (int i = 0; i < m.inserts.size(); ++i)
        for (int k = i + 1; k < m.inserts.size(); ++k) {
            const Span &a = m.inserts[i].outline, &b = m.inserts[k].outline;
            const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            EXPECT_FALSE(w > 1e-6 && h > 1e-6)
                << m.inserts[i].name.toStdString() << " (section " << m.inserts[i].section << ", view "
                << m.inserts[i].view << ") over " << m.inserts[k].name.toStdString() << " (section "
                << m.inserts[k].section << ", view " << m.inserts[k].view << ")";
        }
    for (const Placed &marker : m.markers)
        for (const Placed &p : m.inserts) {
            const double w = std::min(marker.outline.x1, p.outline.x1) - std::max(marker.outline.x0, p.outline.x0);
            const double h = std::min(marker.outline.y1, p.outline.y1) - std::max(marker.outline.y0, p.outline.y0);
            EXPECT_FALSE(w > 1e-6 && h > 1e-6) << marker.name.toStdString() << " over " << p.name.toStdString();
        }
    // The position chain: the horizontal dimensions on the line nearest the
    // blocks, under all of them, one step a section of the lower level from
    // one block's end to the next; the overall dimension on the lowest line,
    // from the first block's start to the last one's end.
    QList<Dimension> horizontal;
    for (const Dimension &d : m.dims)
        if (d.horizontal)
            horizontal.append(d);
    ASSERT_FALSE(horizontal.isEmpty());
    double chainLine = horizontal.first().y, overallLine = horizontal.first().y;
    for (const Dimension &d : horizontal) {
        EXPECT_LT(d.y, lowest) << d.x0 << "…" << d.x1;
        chainLine = std::max(chainLine, d.y);
        overallLine = std::min(overallLine, d.y);
    }
    const auto isEnd = [&](double x) {
        return std::any_of(spans.cbegin(), spans.cend(),
                           [x](const Span &s) { return std::fabs(s.x0 - x) < 1e-3 || std::fabs(s.x1 - x) < 1e-3; });
    };
    double chained = 0;
    int overall = 0;
    for (const Dimension &d : horizontal) {
        if (d.y == chainLine) {
            EXPECT_TRUE(isEnd(d.x0) && isEnd(d.x1)) << "step " << d.x0 << "…" << d.x1;
            chained += d.measurement * m.lfac;
        } else if (d.y == overallLine) {
            ++overall;
            EXPECT_NEAR(d.x0, first, 1e-3);
            EXPECT_NEAR(d.x1, last, 1e-3);
        }
    }
    EXPECT_NEAR(chained, lowerLevel, 1.0);
    EXPECT_EQ(overall, 1);
    // A two-level unit: each section where the unit lays it, the upper ones
    // over the lower row, the drawing as long as the unit; the upper row's
    // chain on the line under the lower row's, its points the upper blocks'
    // ends (and the joining section's, which stands in both rows).
    const QString sigla = unit.sigla.trimmed();
    const auto twoLevel = std::find_if(twoLevelUnits().cbegin(), twoLevelUnits().cend(), [&](const TwoLevelUnit &u) {
        return QString::fromLatin1(u.sigla).split(QLatin1Char('|')).contains(sigla) && (u.sections == 0 || u.sections == int(drawn.size()));
    });
    if (twoLevel != twoLevelUnits().cend()) {
        EXPECT_NEAR((last - first) * m.lfac, twoLevel->length, 1.0);
        double lowerFoot = 0, upperFoot = 1e9, upperFrom = 1e9, upperTo = -1e9;
        bool anyLower = false;
        for (int i = 0; i < drawn.size(); ++i) {
            if (drawn[i]->m_bSopra) {
                upperFoot = std::min(upperFoot, spans[i].y0);
                upperFrom = std::min(upperFrom, spans[i].x0);
                upperTo = std::max(upperTo, spans[i].x1);
            } else {
                lowerFoot = anyLower ? std::max(lowerFoot, spans[i].y0) : spans[i].y0;
                anyLower = true;
            }
        }
        EXPECT_GT(upperFoot, lowerFoot);
        ASSERT_EQ(drawn.size(), twoLevel->places.size());
        for (const RowPlace &p : twoLevel->places) {
            const auto at = std::find_if(drawn.cbegin(), drawn.cend(),
                                         [&](const CBaseSect *s) { return s->m_nPosizione == p.section; });
            ASSERT_NE(at, drawn.cend()) << "section " << p.section;
            const Span &span = spans[int(at - drawn.cbegin())];
            EXPECT_EQ((*at)->m_bSopra != 0, p.upper) << "section " << p.section;
            EXPECT_NEAR((span.x0 - first) * m.lfac, p.from, 1.0) << "section " << p.section;
            EXPECT_NEAR((span.x1 - first) * m.lfac, p.to, 1.0) << "section " << p.section;
        }
        double upperLine = -1e9;
        for (const Dimension &d : horizontal)
            if (d.y < chainLine)
                upperLine = std::max(upperLine, d.y);
        double upperChained = 0;
        for (const Dimension &d : horizontal)
            if (d.y == upperLine) {
                EXPECT_TRUE(isEnd(d.x0) && isEnd(d.x1)) << "upper step " << d.x0 << "…" << d.x1;
                EXPECT_GE(d.x0, upperFrom - 1e-3);
                EXPECT_LE(d.x1, upperTo + 1e-3);
                upperChained += d.measurement * m.lfac;
            }
        EXPECT_NEAR(upperChained, (upperTo - upperFrom) * m.lfac, 1.0);
    }
    // The overall length the drawing gives against the information bar's:
    // a catalogue unit's bar is its catalogue row's length with its items',
    // the length its sections make with its catalogue fan (a Duo's: the wheel
    // and the longer of its two rows; a Korvin's: the exchanger and the longer
    // of its two rows).
    EXPECT_NEAR((last - first) * m.lfac, bar, 1.0);
    // The file holds the blocks its drawing inserts, no other section block.
    for (const QString &b : m.blocks)
        if (b.startsWith(QLatin1String("PRA_")) || b.startsWith(QLatin1String("BRD_")))
            EXPECT_TRUE(std::any_of(m.inserts.cbegin(), m.inserts.cend(), [&](const Placed &i) { return i.name == b; }))
                << b.toStdString();
}

class SampleLayoutMeasures : public DrawingMeasuresAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(SampleLayoutMeasures, TheLayoutDrawingMeasuresTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(openOffer(GetParam()));
    const int bar = barLength();
    ASSERT_GT(bar, 0) << frame->infoBar()->text(1160).toStdString();
    const QString file = savedDrawing();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const Measures m = measuresOf(file);
    expectLayoutMeasuresTheUnit(unit(), m, bar, "offer " + std::to_string(GetParam()));
}

// 2026-45 (Duo), 2026-46 (Pradel), 2026-47 (Korvin), 2026-44 (Pradel).
INSTANTIATE_TEST_SUITE_P(CatalogueLines, SampleLayoutMeasures, ::testing::Values(25, 26, 27, 28));

// The Korvin templates from "Apri template" (the Korvin series, 3000 m3/h,
// "Seleziona", size 3, the template, OK), their coils and fans calculated on
// their pages and F3: the drawing as long as the bar, the exchanger and the
// longer level (the table above, by the sections' number).
struct KorvinTemplateCase {
    const char *name;
    const char *templateName;
    int bar; // mm, by hand: 1250 + max(lower, 1450); the mixing unit its sections' sum
    const char *flow = "3000";
    const char *size = "3";
};

void PrintTo(const KorvinTemplateCase &c, std::ostream *os) { *os << c.templateName; }

class KorvinTemplateLayoutMeasures : public DrawingMeasuresAppTest,
                                     public ::testing::WithParamInterface<KorvinTemplateCase> {};

// "Apri template" with the series, the flow typed, "Seleziona", the size of
// that key, the template and OK; its coils and fans calculated on their
// pages (the first fan listed) and F3; the drawing saved and measured
// against the bar, which is the hand length.
void DrawingMeasuresAppTest::measureTemplate(int series, const char *flowText, int sizeKey, const char *templateName, int length)
{
    useSampleFolders();
    start([](Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    });
    frame->resize(1400, 900);
    frame->show();
    QApplication::processEvents();
    bool seen = false, chosen = false, listed = false;
    whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        seen = true;
        auto *seriesList = qobject_cast<QComboBox *>(d->control(1022));
        seriesList->setCurrentIndex(seriesList->findData(series));
        auto *flow = qobject_cast<QLineEdit *>(d->control(1009));
        flow->clear();
        QTest::keyClicks(flow, QString::fromLatin1(flowText));
        qobject_cast<QAbstractButton *>(d->control(1080))->click();
        QTableWidget *grid = d->sizeGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 6) && grid->item(r, 6)->text() == QString::number(sizeKey)) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
                chosen = true;
            }
        for (QTreeWidgetItem *item :
             d->tree()->findItems(QString::fromUtf8(templateName), Qt::MatchExactly | Qt::MatchRecursive)) {
            d->tree()->setCurrentItem(item);
            listed = true;
        }
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(listed) << templateName;
    QApplication::processEvents();
    ASSERT_EQ(unit().SERIEMAC, series) << boxes().toStdString();
    ASSERT_EQ(unit().NumeroMacchina, series * 100 + sizeKey) << boxes().toStdString();
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i))) {
            showSection(coil);
            pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
            ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        }
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(i))) {
            showSection(fan);
            auto *fanPage = pageOf<CVentilView>(fan);
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        }
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << " " << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    EXPECT_EQ(barLength(), length) << frame->infoBar()->text(1160).toStdString();
    const Measures m = measuresOf(savedDrawing());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    expectLayoutMeasuresTheUnit(unit(), m, length, templateName);
}

TEST_P(KorvinTemplateLayoutMeasures, TheLayoutDrawingMeasuresTheUnit)
{
    const KorvinTemplateCase &c = GetParam();
    measureTemplate(10, c.flow, std::atoi(c.size), c.templateName, c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, KorvinTemplateLayoutMeasures,
    ::testing::Values(KorvinTemplateCase{"TwoPipes", "Korvin 2 tubi orizzontale", 2700},
                      KorvinTemplateCase{"TwoPipesPostHeating", "Korvin 2 tubi orizzontale + postriscaldamento", 3000},
                      KorvinTemplateCase{"FourPipes", "Korvin 4 tubi orizzontale", 3000},
                      KorvinTemplateCase{"FourPipesPostHeating", "Korvin 4 tubi orizzontale + postriscaldamento", 3500},
                      KorvinTemplateCase{"TwoPipesVertical", "Korvin 2 tubi verticale", 2700},
                      KorvinTemplateCase{"TwoPipesVerticalPostHeating", "Korvin 2 tubi verticale + postriscaldamento", 3000},
                      KorvinTemplateCase{"FourPipesVertical", "Korvin 4 tubi verticale", 3000},
                      KorvinTemplateCase{"FourPipesVerticalPostHeating", "Korvin 4 tubi verticale + postriscaldamento", 3500},
                      // The mixing supply unit, one level and no exchanger: its
                      // own catalogue item's length, mixing box 650 + filter
                      // 350 + coil 500 + fan 750 = 2250.
                      KorvinTemplateCase{"Mixing", "Korvin 2 tubi orizzontale miscela", 2250},
                      // Size 7 (12,000 m3/h) with one heating coil: the supply
                      // fan's 4 kW 4-pole motor stands on slide 2 in the size's
                      // 1150 mm fan cabinet: 2250 + 600 + 600 + 1150 = 4600.
                      KorvinTemplateCase{"Size7PostHeating", "Korvin 2 tubi orizzontale + postriscaldamento", 4600, "12000",
                                         "7"}),
    [](const ::testing::TestParamInfo<KorvinTemplateCase> &i) { return std::string(i.param.name); });

// The Duo templates from "Apri template" (the Duo series, 3000 m3/h,
// "Seleziona", size 3 BRD-030, the template, OK), by hand from the table
// above (BRD-030-P): the wheel 550 and the longer row. "Duo 2 tubi" and "Duo
// solo caldo" (a cooling or a heating coil): 550 + 350 + 750 + 500 + 500 =
// 2650, the catalogue row's; "Duo 4 tubi" and "Duo 4 tubi (51)" (both coils):
// 2650 + the heating coil's 500 = 3150.
class DuoTemplateLayoutMeasures : public DrawingMeasuresAppTest, public ::testing::WithParamInterface<KorvinTemplateCase> {};

TEST_P(DuoTemplateLayoutMeasures, TheLayoutDrawingMeasuresTheUnit)
{
    const KorvinTemplateCase &c = GetParam();
    measureTemplate(8, c.flow, std::atoi(c.size), c.templateName, c.bar);
}

INSTANTIATE_TEST_SUITE_P(Templates, DuoTemplateLayoutMeasures,
                         ::testing::Values(KorvinTemplateCase{"TwoPipes", "Duo 2 tubi", 2650},
                                           KorvinTemplateCase{"FourPipes", "Duo 4 tubi", 3150},
                                           KorvinTemplateCase{"FourPipes51", "Duo 4 tubi (51)", 3150},
                                           KorvinTemplateCase{"HeatingOnly", "Duo solo caldo", 2650}),
                         [](const ::testing::TestParamInfo<KorvinTemplateCase> &i) { return std::string(i.param.name); });

// The Pradel templates from "Apri template" (the Pradel series, 2000 m3/h,
// "Seleziona", size 2 PRA-021, the template, OK), by hand from the sections'
// lengths (filter 350, the catalogue fan FR 281 N1A 750, plenum 500, coils
// 500): "Pradel 2 tubi" and "Pradel solo caldo" (one coil) 350 + 750 + 500 +
// 500 = 2100, the catalogue row's; "Pradel 4 tubi" and "Pradel 4 tubi (51)"
// (both coils) 2100 + the heating coil's item, 500 = 2600; "Pradel versione
// 2" (bag filter 650, both coils) its modules' item, 350 + 650 + 750 + 500 +
// 500 + 500 = 3250, the four-pipe item not counted again.
class PradelTemplateLayoutMeasures : public DrawingMeasuresAppTest,
                                     public ::testing::WithParamInterface<KorvinTemplateCase> {};

TEST_P(PradelTemplateLayoutMeasures, TheLayoutDrawingMeasuresTheUnit)
{
    const KorvinTemplateCase &c = GetParam();
    measureTemplate(9, "2000", 2, c.templateName, c.bar);
}

INSTANTIATE_TEST_SUITE_P(Templates, PradelTemplateLayoutMeasures,
                         ::testing::Values(KorvinTemplateCase{"TwoPipes", "Pradel 2 tubi", 2100},
                                           KorvinTemplateCase{"FourPipes", "Pradel 4 tubi", 2600},
                                           KorvinTemplateCase{"HeatingOnly", "Pradel solo caldo", 2100},
                                           KorvinTemplateCase{"FourPipes51", "Pradel 4 tubi (51)", 2600},
                                           KorvinTemplateCase{"SecondVersion", "Pradel versione 2", 3250}),
                         [](const ::testing::TestParamInfo<KorvinTemplateCase> &i) { return std::string(i.param.name); });

} // namespace

namespace {

// The outline height of the side blocks of the saved layout drawing.
QList<double> sideHeights(const Measures &m)
{
    QList<double> h;
    for (const Placed &p : m.inserts)
        if (p.view == 1)
            h << p.outline.y1 - p.outline.y0;
    return h;
}

// 2026-46 (PRA-021, size key 2) drawn, then "Selezione grandezza" to
// PRA-030 (size key 3) in the same session: the drawing's blocks are GR3's,
// as high as that size's casing and panels ((550 + 70) mm at 1:10), not the
// GR2 blocks the drawing already held ((450 + 70) mm); the file holds no
// block of the first drawing that the second one does not insert.
TEST_F(DrawingMeasuresAppTest, AnotherSizeDrawsTheBlocksOfItsOwnLibrary)
{
    ASSERT_NO_FATAL_FAILURE(openOffer(26));
    ASSERT_EQ(unit().IDMacchina, 2);
    const Measures before = measuresOf(savedDrawing());
    ASSERT_FALSE(sideHeights(before).isEmpty());
    for (double h : sideHeights(before))
        EXPECT_NEAR(h, 52.0, 1e-6);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);

    m_boxes.script(IDNO);
    answerSizeWizard(WizardAnswer().series(9).flow(QStringLiteral("3000")).size(QStringLiteral("PRA-030")));
    frame->OnSelectSize();
    ASSERT_EQ(unit().sigla, QStringLiteral("PRA-030")) << boxes().toStdString();
    ASSERT_EQ(unit().IDMacchina, 3);
    // The coil and the fan of the new size calculated on their pages, as a
    // user does before F3.
    // (The coils first: the fan's pressure takes their drops.)
    for (CBaseSect *s : unit().Sezioni())
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            showSection(coil);
            pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
            ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        }
    for (CBaseSect *s : unit().Sezioni()) {
        if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
            showSection(fan);
            auto *fanPage = pageOf<CVentilView>(fan);
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        }
    }
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << " " << boxes().toStdString();
    m_boxes.clear();
    const int bar = barLength();
    const Measures after = measuresOf(savedDrawing());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_FALSE(sideHeights(after).isEmpty());
    for (double h : sideHeights(after))
        EXPECT_NEAR(h, 62.0, 1e-6);
    expectLayoutMeasuresTheUnit(unit(), after, bar, "PRA-030 after PRA-021");
    QStringList inserted;
    for (const Placed &p : after.inserts)
        inserted << p.name;
    for (const QString &b : after.blocks)
        if (b.startsWith(QLatin1String("PRA_")))
            EXPECT_TRUE(inserted.contains(b)) << b.toStdString();
}

// A catalogue unit made anew from the start dialog's button of its line, with
// the template its wizard's answers choose: its coils and fans calculated on
// their pages and the unit priced with F3, as a user does before CAD mode.
struct CatalogueCase {
    const char *name;
    int startButton;
    int series;
    const char *flow;
    int pipes = 0;   // the Pradel's "tubi" choice (0: as the wizard has it)
};

void PrintTo(const CatalogueCase &c, std::ostream *os) { *os << c.name; }

class CatalogueTemplateMeasures : public DrawingMeasuresAppTest, public ::testing::WithParamInterface<CatalogueCase> {
};

TEST_P(CatalogueTemplateMeasures, TheLayoutDrawingOfANewUnitMeasuresTheUnit)
{
    const CatalogueCase &c = GetParam();
    useSampleFolders();
    start([](Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    });
    frame->resize(1400, 900);
    frame->show();
    QApplication::processEvents();
    WizardAnswer answer = WizardAnswer().series(c.series).flow(QString::fromLatin1(c.flow));
    if (c.pipes)
        answer.beforeSearch([pipes = c.pipes](CSelAHUDlgPage1 *page) {
            chooseData(page->controlAs<CDAOCombo>(1044), pipes);
        });
    newUnitFromStart(c.startButton, answer);
    ASSERT_EQ(unit().SERIEMAC, c.series) << boxes().toStdString();
    for (CBaseSect *s : unit().Sezioni())
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            showSection(coil);
            pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
            ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        }
    for (CBaseSect *s : unit().Sezioni())
        if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
            showSection(fan);
            auto *fanPage = pageOf<CVentilView>(fan);
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        }
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << " " << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    const int bar = barLength();
    ASSERT_GT(bar, 0) << frame->infoBar()->text(1160).toStdString();
    const Measures m = measuresOf(savedDrawing());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    expectLayoutMeasuresTheUnit(unit(), m, bar, std::string(c.name) + " " + unit().sigla.toStdString());
}

std::string catalogueName(const ::testing::TestParamInfo<CatalogueCase> &i) { return i.param.name; }

// The Pradel's two-pipe and four-pipe templates (40: "4 tubi"), the Korvin's
// template the wizard preselects and the Duo's.
INSTANTIATE_TEST_SUITE_P(CatalogueLines, CatalogueTemplateMeasures,
                         ::testing::Values(CatalogueCase{"Pradel2Tubi", 1037, 9, "2000"},
                                           CatalogueCase{"Pradel4Tubi", 1037, 9, "2000", 40},
                                           CatalogueCase{"Pradel2Tubi015", 1037, 9, "1500"},
                                           CatalogueCase{"Pradel2Tubi030", 1037, 9, "3000"},
                                           CatalogueCase{"Pradel2Tubi042", 1037, 9, "4200"},
                                           CatalogueCase{"Pradel2Tubi060", 1037, 9, "6000"},
                                           CatalogueCase{"Pradel2Tubi084", 1037, 9, "8400"},
                                           CatalogueCase{"Korvin", 1038, 10, "2500"},
                                           CatalogueCase{"Duo", 1636, 8, "2500"}),
                         catalogueName);

// The size's block library cut short (a copy that stopped at 30 kB): CAD
// mode says once that the file is damaged, naming it, and which sections the
// drawing could not draw; nothing of the cut file is drawn.
TEST_F(DrawingMeasuresAppTest, ATruncatedBlockLibraryIsSaidAndItsSectionsNamed)
{
    useSampleFolders();
    start([](Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
    });
    // A drawings folder of the test's own: the sample's files, GR2.dxf cut.
    const QDir sample(sampleDataRoot() + QStringLiteral("/disegni"));
    const QString folder = QDir(m_inst->root()).filePath(QStringLiteral("disegni-troncati"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QFileInfo &fi : sample.entryInfoList(QDir::Files))
        if (fi.fileName() != QLatin1String("GR2.dxf"))
            ASSERT_TRUE(QFile::link(fi.absoluteFilePath(), QDir(folder).filePath(fi.fileName())));
    QFile f(sample.filePath(QStringLiteral("GR2.dxf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray whole = f.readAll();
    f.close();
    ASSERT_GT(whole.size(), 30000);
    const QString library = QDir(folder).filePath(QStringLiteral("GR2.dxf"));
    QFile cut(library);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(whole.lastIndexOf('\n', 30000) + 1));
    cut.close();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), folder + QLatin1Char('/'));

    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)), 1) << boxes().toStdString();
    frame->show();
    frame->resize(1200, 800);
    QApplication::processEvents();
    m_boxes.clear();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode);
    const QStringList said = m_boxes.texts();
    const int damaged = int(std::count_if(said.cbegin(), said.cend(), [&](const QString &t) {
        return t.contains(QDir::toNativeSeparators(library)) && t.contains(QLatin1String("EOF"));
    }));
    EXPECT_EQ(damaged, 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(said.cbegin(), said.cend(), [](const QString &t) {
        return t.startsWith(QLatin1String("Sezioni non disegnate")) && t.contains(QLatin1String("GR2.dxf"))
               && t.contains(QLatin1String("1, 2, 3, 4"));
    })) << said.join(u'|').toStdString();
    for (const auto &g : CProduzioneDwgBase::engine().drawing->graphics().list())
        EXPECT_EQ(g->properties().Value(QStringLiteral("LAYOUTVIEW"), 0).toInt(), 0);
}

} // namespace

namespace {

// A Pradel's layout drawing (1:10) and then the gymnasium unit's views by
// module (2026-3, in mm) in one session, on the one drawing of the CAD
// engine: each file's dimensions show their own measurement at its own
// $DIMLFAC, 10 for the layout, 1 for the views in mm.
TEST_F(DrawingMeasuresAppTest, TheViewsByModuleAfterALayoutDrawingMeasureInMillimetres)
{
    ASSERT_NO_FATAL_FAILURE(openOffer(26));
    const Measures layout = measuresOf(savedDrawing());
    EXPECT_EQ(layout.lfac, 10.0);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    QApplication::processEvents();
    price();
    frame->document()->SetModifiedFlag(false);
    m_boxes.clear();
    const int bar = barLength();
    const Measures views = measuresOf(savedDrawing());
    EXPECT_EQ(views.lfac, 1.0);
    ASSERT_FALSE(views.dims.isEmpty());
    double longest = 0;
    for (const Dimension &d : views.dims) {
        EXPECT_NEAR(d.measurement * views.lfac, d.shown.toDouble(), 1.0) << d.shown.toStdString();
        if (d.horizontal)
            longest = std::max(longest, d.measurement);
    }
    std::cout << "2026-3 views by module: bar " << bar << " longest horizontal dimension " << longest << std::endl;
}

} // namespace

namespace {

// The unit's sizes on the information bar: "(LxWxH) : LxWxH + base mm".
struct BarSize {
    int length = -1, width = -1, height = -1, base = 0;
};

BarSize barSizeOf(CMainFrame *frame)
{
    BarSize b;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": (\\d+)x(\\d+)x(\\d+)(?: \\+ (\\d+))?"))
                                          .match(frame->infoBar()->text(1160));
    if (m.hasMatch())
        b = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    return b;
}

// One unit's figures of its saved views by module, in the table of the test's output.
struct ViewFigures {
    double longest = 0, framesFrom = 0, framesTo = 0, framesHigh = 0, baseFrom = 0, baseTo = 0, baseDimension = 0;
    int dimensions = 0, bases = 0;
};

// The views by module (in mm) against the unit on the bar: every dimension
// shows its measurement; the longest one along the unit is the bar's length;
// the first view's module frames (their corner profiles) stand from 0 to
// the bar's length, as high as the bar's height; the base frame under the
// modules on the floor runs as long as they do, each module's piece after
// the one before, as high as the bar's base, with its height dimensioned.
void expectViewsMeasureTheUnit(const Measures &m, const BarSize &bar, const std::string &what,
                               const QList<int> &inside = {})
{
    SCOPED_TRACE(what);
    ViewFigures f;
    EXPECT_EQ(m.lfac, 1.0);
    ASSERT_FALSE(m.dims.isEmpty());
    for (const Dimension &d : m.dims) {
        EXPECT_TRUE(d.override_.isEmpty() || d.override_.contains(QLatin1String("<>"))) << d.override_.toStdString();
        EXPECT_NEAR(d.measurement * m.lfac, d.shown.toDouble(), 1.0) << d.shown.toStdString();
        if (d.horizontal)
            f.longest = std::max(f.longest, d.measurement * m.lfac);
        else if (d.y1 <= 1e-6 && d.y0 < -1e-6 && std::fabs(d.y0 + bar.base) < 1.0)
            f.baseDimension = d.measurement * m.lfac;
        ++f.dimensions;
    }
    EXPECT_NEAR(f.longest, bar.length, 1.0);
    bool framed = false, floored = false;
    double top = 0, floorFrom = 0, floorTo = 0;
    QList<Span> bases;
    for (const Outline &o : m.outlines) {
        const Span &e = o.extent;
        if (o.kind == QLatin1String("INSERT") && o.name.startsWith(QLatin1String("ANG")) && e.y0 > -1.0) {
            f.framesFrom = framed ? std::min(f.framesFrom, e.x0) : e.x0;
            f.framesTo = framed ? std::max(f.framesTo, e.x1) : e.x1;
            top = framed ? std::max(top, e.y1) : e.y1;
            framed = true;
            // The corners on the floor: the modules the base frame carries.
            if (e.y0 < 1.0) {
                floorFrom = floored ? std::min(floorFrom, e.x0) : e.x0;
                floorTo = floored ? std::max(floorTo, e.x1) : e.x1;
                floored = true;
            }
        } else if (o.layer == QLatin1String("Struttura") && o.kind == QLatin1String("LWPOLYLINE") && e.y1 < 1.0
                   && e.y0 > -bar.base - 1.0) {
            bases.append(e);
        }
    }
    ASSERT_TRUE(framed);
    // The sections' bodies in the first view stand inside the casing, under
    // the frames' top: the plate pack's turned square of template 20 (its
    // upper-left edge given, the square standing to its right) reached 523 mm
    // above the unit when drawn around that edge's middle; the nozzle racks'
    // frame of template 21 (size 5, branch 750 high) stood 900 high from 160
    // up, 210 mm above the 870 mm casing: it is 750 - 160 = 590 high now,
    // ending where the spray chamber does.
    for (const Outline &o : m.outlines)
        if (o.layer == QLatin1String("int") && inside.contains(o.section) && o.extent.y0 > -1.0)
            EXPECT_LE(o.extent.y1, top + 1e-3) << "section " << o.section << " " << o.kind.toStdString() << " "
                                               << o.extent.x0 << ".." << o.extent.x1;
    f.framesHigh = top;
    EXPECT_NEAR(f.framesFrom, 0.0, 1.0);
    EXPECT_NEAR(f.framesTo - f.framesFrom, bar.length, 1.0);
    EXPECT_NEAR(f.framesHigh, bar.height, 1.0);
    if (bar.base > 0) {
        ASSERT_FALSE(bases.isEmpty());
        std::sort(bases.begin(), bases.end(), [](const Span &a, const Span &b) { return a.x0 < b.x0; });
        f.baseFrom = bases.first().x0;
        f.baseTo = bases.first().x0;
        for (const Span &b : std::as_const(bases)) {
            EXPECT_NEAR(b.y1 - b.y0, bar.base, 1e-6);
            EXPECT_NEAR(b.x0, f.baseTo, 1.0) << "a base frame over or apart from the one before";
            f.baseTo = std::max(f.baseTo, b.x1);
        }
        f.bases = int(bases.size());
        // Under the modules that stand on the floor (an upper module before
        // the one joining the levels stands on no base frame of its own).
        ASSERT_TRUE(floored);
        EXPECT_NEAR(f.baseFrom, floorFrom, 1e-3);
        EXPECT_NEAR(f.baseTo, floorTo, 1e-3);
        EXPECT_NEAR(f.baseDimension, bar.base, 1e-6);
    }
    std::cout << what << ": bar " << bar.length << "x" << bar.width << "x" << bar.height << "+" << bar.base
              << " | dims " << f.dimensions << " longest " << f.longest << " | frames " << f.framesFrom << ".."
              << f.framesTo << " high " << f.framesHigh << " | base " << f.bases << " pieces " << f.baseFrom << ".."
              << f.baseTo << " dimensioned " << f.baseDimension << std::endl;
}

// The columns of panel dimensions beside the views by module, by hand from
// the unit's sizes: x of the column along the unit (the dimensions' measured
// points stand 6 mm right of it), the two heights it measures from the
// view's foot (the first view's floor, the plan view's near side).
struct Column {
    double x, from, to;
    bool plan;
    bool operator<(const Column &o) const
    {
        return std::tie(plan, x, from, to) < std::tie(o.plan, o.x, o.from, o.to);
    }
};
struct PanelCase {
    int key;   // the sample offer's id, or the template's row (+ 1000)
    QList<Column> columns;
    QList<std::array<double, 2>> above;   // the rows over a two-level unit, along it
};

const QList<PanelCase> &panelCases()
{
    static const QList<PanelCase> cases = {
        // 2026-3, BRM-060: 2010 long, casing 1110 x 810 inside its 20 mm
        // profiles, 1150 x 850 outside; its sections' panels close the whole
        // height (750 + 2 x 50 = 850), so no column for a part above them.
        // Left of the unit, 400 before it the profiles and the panel between
        // them (nothing of the first section's drawing reaches before it),
        // 100 further the unit's height; right of it 100 past its end
        // (nothing reaches beyond it) and a row further (100): the panels'
        // height split at the profiles; the base frame's 100 under the left
        // one. The plan view the same across the width: 20 + 1110 + 20.
        {4,
         {{-400, -100, 0, false}, {-400, 0, 20, false}, {-400, 20, 830, false}, {-400, 830, 850, false},
          {-500, 0, 850, false}, {2210, 0, 20, false}, {2210, 20, 830, false}, {2210, 830, 850, false},
          {-400, 20, 1130, true}, {-500, 0, 1150, true}, {2210, 20, 1130, true}, {2310, 0, 1150, true}},
         {}},
        // Template 29 (size 6, the wheel between two levels): 2590 long,
        // profiles 30, the lower level's casing 1260 x 960 inside, its
        // sections' height 920 + 2 x 50 = 1020 of the unit's 2050; right of
        // it the lower level (30 + 960 + 30) and the part above it
        // (30 + 970 + 30, and its 1030 a row further); left the unit's
        // 30 + 1990 + 30 and its 2050. In the plan view the lower level's
        // width and, 2 x 30 + 1260 + 750 = 2070 further up, the upper
        // level's, both 30 + 1260 + 30; the upper level's chain a row right
        // of where it ends (2590) and a row more for what the first section
        // could reach before it. Above the unit the joining wheel's module
        // (600 + 2 x 30 = 660, at the unit's end) and the upper level
        // (0 ... 2590).
        {1029,
         {{-400, -100, 0, false}, {-400, 0, 30, false}, {-400, 30, 2020, false}, {-400, 2020, 2050, false},
          {-500, 0, 2050, false}, {2790, 0, 30, false}, {2790, 30, 990, false}, {2790, 990, 1020, false},
          {2790, 1020, 1050, false}, {2790, 1050, 2020, false}, {2790, 2020, 2050, false},
          {2890, 1020, 2050, false},
          {-400, 30, 1290, true}, {-500, 0, 1320, true}, {2790, 30, 1290, true}, {2890, 0, 1320, true},
          {-400, 2100, 3360, true}, {-500, 2070, 3390, true}, {2790, 2070, 2100, true},
          {2790, 2100, 3360, true}, {2790, 3360, 3390, true}, {2890, 2070, 3390, true}},
         {{1930, 2590}, {0, 2590}}},
    };
    return cases;
}

// The panel columns of the saved views against the hand table of the unit.
void expectPanelColumns(const Measures &m, int key)
{
    const auto c = std::find_if(panelCases().cbegin(), panelCases().cend(),
                                [key](const PanelCase &p) { return p.key == key; });
    if (c == panelCases().cend())
        return;
    SCOPED_TRACE("panel columns " + std::to_string(key));
    // The plan view stands below the first one: its foot is the lowest point measured.
    double planFoot = 0, left = 1e9, right = -1e9;
    for (const Dimension &d : m.dims) {
        if (!d.horizontal)
            planFoot = std::min(planFoot, d.y0);
        else if (d.y0 > -1.0) {
            left = std::min(left, d.x0);
            right = std::max(right, d.x1);
        }
    }
    // The columns beside the unit: those left of its start and a row or
    // more past its end.
    QList<Column> columns;
    for (const Dimension &d : m.dims) {
        if (d.horizontal)
            continue;
        const double x = d.x0 - 6.0;
        if (x > left - 300 && x < right + 100)
            continue;
        const bool plan = d.y1 < -1.0;
        const double foot = plan ? planFoot : 0.0;
        columns.append({x, d.y0 - foot, d.y1 - foot, plan});
    }
    QList<Column> expected = c->columns;
    std::sort(columns.begin(), columns.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(columns.size(), expected.size());
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_NEAR(columns[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(columns[i].from, expected[i].from, 1e-6) << i;
        EXPECT_NEAR(columns[i].to, expected[i].to, 1e-6) << i;
        EXPECT_EQ(columns[i].plan, expected[i].plan) << i;
    }
    // The rows over a two-level unit: the highest two lines of the first view.
    QList<double> lines;
    for (const Dimension &d : m.dims)
        if (d.horizontal && d.y0 > 0)
            lines << d.y;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    QList<std::array<double, 2>> above;
    for (const Dimension &d : m.dims)
        if (d.horizontal && d.y0 > 0 && lines.size() >= 2 && d.y >= lines.at(lines.size() - 2))
            above.append({d.x0, d.x1});
    if (c->above.isEmpty())
        return;
    EXPECT_EQ(above, c->above);
}

// The sample's Brenvik M units in CAD mode: 2026-1, 2025-14, 2026-2, 2026-3,
// and the two units of 2026-31 (unit rows 31 and 32).
struct SampleUnit {
    int offer, row;
};

void PrintTo(const SampleUnit &u, std::ostream *os) { *os << "offer " << u.offer << " row " << u.row; }

class SampleModuleViewMeasures : public DrawingMeasuresAppTest, public ::testing::WithParamInterface<SampleUnit> {};

TEST_P(SampleModuleViewMeasures, TheViewsByModuleMeasureTheUnit)
{
    const SampleUnit u = GetParam();
    ASSERT_NO_FATAL_FAILURE(openOffer(u.offer, u.row));
    ASSERT_EQ(unit().IDOfferRighe, u.row);
    ASSERT_TRUE(unit().HasValidModules());
    const BarSize bar = barSizeOf(frame);
    ASSERT_GT(bar.length, 0) << frame->infoBar()->text(1160).toStdString();
    const Measures m = measuresOf(savedDrawing());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    expectPanelColumns(m, u.row);
    expectViewsMeasureTheUnit(m, bar, "offer " + std::to_string(u.offer) + " row " + std::to_string(u.row) + " " + unit().sigla.toStdString());
}

INSTANTIATE_TEST_SUITE_P(BrenvikM, SampleModuleViewMeasures,
                         ::testing::Values(SampleUnit{1, 1}, SampleUnit{2, 2}, SampleUnit{3, 3}, SampleUnit{4, 4},
                                           SampleUnit{31, 31}, SampleUnit{31, 32}),
                         [](const ::testing::TestParamInfo<SampleUnit> &i) {
                             return i.param.offer == i.param.row ? std::to_string(i.param.row)
                                                                 : std::to_string(i.param.offer) + "Row" + std::to_string(i.param.row);
                         });

} // namespace

namespace {

// Every Brenvik M template of the sample, made with "Apri template" and
// calculated on its pages and priced with F3 as a user does it, in CAD mode:
// its views by module measure the unit as the bar gives it.
struct TemplateCase {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
    std::array<const char *, 3> missingBlocks = {};   // said once each, as the library lacks them
};

void PrintTo(const TemplateCase &c, std::ostream *os) { *os << c.name; }

class TemplateViewMeasures : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<TemplateCase> {
protected:
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        qv::test::TemplateUnitTest::SetUp();
    }
    void TearDown() override
    {
        m_out.reset();
        qv::test::TemplateUnitTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    std::unique_ptr<QTemporaryDir> m_out;
    int m_saved = 0;
};

TEST_P(TemplateViewMeasures, TheViewsByModuleMeasureTheUnit)
{
    const TemplateCase &c = GetParam();
    qv::test::useSampleFolders();
    start([](qv::test::Installation &inst) {
        const QString sample = qv::test::sampleDataRoot();
        for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(sample + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    });
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    bool seen = false;
    qv::test::answerTemplateDialog(QString::fromUtf8(c.name), QString::fromLatin1(c.flow),
                                   QString::fromLatin1(c.sizeKey), &seen);
    command(32866);
    ASSERT_TRUE(seen) << boxes().toStdString();
    ASSERT_EQ(unit().m_idTemplate, c.row) << boxes().toStdString();
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    m_boxes.clear();
    ASSERT_TRUE(unit().HasValidModules());
    const BarSize bar = barSizeOf(frame);
    ASSERT_GT(bar.length, 0) << frame->infoBar()->text(1160).toStdString();
    const QString file = saveCadDrawing(frame, [this](int id) { command(id); }, m_inst->root(), m_out, m_saved);
    // Only the blocks the sample's structure library lacks are said.
    QStringList said;
    for (const char *block : c.missingBlocks)
        if (block)
            said << QStringLiteral("Errore nell'inserimento del blocco %1").arg(QLatin1String(block));
    QStringList boxTexts = m_boxes.texts();
    boxTexts.removeDuplicates();
    EXPECT_EQ(boxTexts, said) << boxes().toStdString();
    QList<int> sections;
    for (CBaseSect *s : unit().Sezioni())
        if (s)
            sections << s->m_nPosizione;
    const Measures mm = measuresOf(file);
    expectPanelColumns(mm, 1000 + c.row);
    expectViewsMeasureTheUnit(mm, bar, "template " + std::to_string(c.row) + " " + c.name, sections);
}

std::string templateName(const ::testing::TestParamInfo<TemplateCase> &i) { return "Row" + std::to_string(i.param.row); }

INSTANTIATE_TEST_SUITE_P(
    BrenvikMTemplates, TemplateViewMeasures,
    ::testing::Values(TemplateCase{"Brenvik M mandata", "6000", "5", 19},
                      // On two levels: the supply's filters (350 + 700) in a
                      // module on the upper level before the plate exchanger's
                      // module (2250, the length that holds its pack) that joins the levels, the coil and fan
                      // (600 + 1250) in a module on the floor after it, the
                      // return's filter and fan above them: three modules along
                      // the unit with frames of 30 mm, sharing two junctions,
                      // 1050 + 2250 + 1850 + 3 x 60 - 2 x 30 = 5270.
                      TemplateCase{"Brenvik M mandata e ripresa", "12000", "7", 20},
                      TemplateCase{"Brenvik M umidificazione", "6000", "5", 21},
                      TemplateCase{"Brenvik M espansione diretta", "6000", "5", 22},
                      TemplateCase{"Brenvik M vapore", "6000", "5", 23},
                      TemplateCase{"Brenvik M filtrazione", "6000", "5", 24},
                      TemplateCase{"Brenvik M miscela", "6000", "5", 25},
                      TemplateCase{"Brenvik M multizona", "6000", "5", 26},
                      TemplateCase{"Brenvik M bruciatore a gas", "6000", "5", 27},
                      TemplateCase{"Brenvik M recupero a batterie", "12000", "7", 28},
                      TemplateCase{"Brenvik M recupero rotativo", "6000", "6", 29},
                      TemplateCase{"Brenvik M umidificazione a vapore", "6000", "5", 30},
                      TemplateCase{"Brenvik M miscela accessoriata", "6000", "5", 31},
                      TemplateCase{"Brenvik M miscela tre serrande", "6000", "6", 32}),
    templateName);


} // namespace

namespace {

// The width along the unit of a section's body in the first view of the
// views by module (the view at the drawing's origin, above the plan view).
double bodyWidth(const Measures &m, int section)
{
    double from = 0, to = 0;
    bool found = false;
    for (const Outline &o : m.outlines)
        if (o.layer == QLatin1String("int") && o.section == section && o.extent.y0 > -1.0) {
            from = found ? std::min(from, o.extent.x0) : o.extent.x0;
            to = found ? std::max(to, o.extent.x1) : o.extent.x1;
            found = true;
        }
    return found ? to - from : -1;
}

// 2026-3 opened, priced and in CAD mode as a user gets it: the heating
// coil's body is as deep as the coil the offer stores (208 mm, the sample's
// row of the coil as its page calculates it), and as deep again after the
// coil's page has calculated it anew.
TEST_F(DrawingMeasuresAppTest, TheCoilBodyIsAsDeepAsTheCoilOnOpenAndAfterItsPage)
{
    ASSERT_NO_FATAL_FAILURE(openOffer(4));
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *c = dynamic_cast<CBatteriaSect *>(s))
            coil = c;
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(coil->Spessore, 208);
    const double opened = bodyWidth(measuresOf(savedDrawing()), coil->m_nPosizione);
    EXPECT_NEAR(opened, 208, 1e-6);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coil->Spessore, 208);
    price();
    m_boxes.clear();
    EXPECT_NEAR(bodyWidth(measuresOf(savedDrawing()), coil->m_nPosizione), opened, 1e-6);
}

} // namespace

