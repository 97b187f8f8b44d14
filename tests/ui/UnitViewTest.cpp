// The unit view driven like a user: the unit drawn with each section's
// picture in its place, picking sections, dragging one to another place,
// the tool tip of a section and the unit picture files.

#include "app/CTADoc.h"
#include "app/UnitView.h"
#include "core/Picture.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The single rectangle fills the whole view box, so a pixel sampled anywhere inside the drawn
// picture has the given colour, and w to h fixes how wide it stands at a given height. A failed
// ASSERT_TRUE leaves only this helper; the caller runs on without the picture.
void writeSvg(const QString &path, int w, int h, const char *colour)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each arg() call replaces the lowest-numbered marker wherever it occurs, so w must come
    // first, then h, then the colour.
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                           "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
                .arg(w)
                .arg(h)
                .arg(QString::fromLatin1(colour))
                .toUtf8());
}

// The values are copied out of the event, so a record stays valid after the event itself is gone.
struct Message {
    int message;
    quintptr wParam;
    qintptr lParam;
};

// Stands in for the main frame: records what the view asks of it.
class FrameRecorder : public QObject {
public:
    QList<Message> messages;
    // Matches keep their order of arrival, so index 0 is the oldest. The list is a copy: after a
    // further user action it has to be fetched again.
    QList<Message> of(int message) const
    {
        QList<Message> out;
        for (const Message &m : messages)
            if (m.message == message)
                out.append(m);
        return out;
    }

protected:
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            // The cast relies on the check just before it. Returning true marks the message as
            // handled, while other events still get QObject's own treatment.
            auto *m = static_cast<qv::ProgramMessageEvent *>(e);
            messages.append({m->message(), m->wParam(), m->lParam()});
            return true;
        }
        return QObject::event(e);
    }
};

// A test that adds this recorder to m_doc removes it again before returning, because the document
// belongs to the fixture and outlives the local recorder.
class HintRecorder : public CDocView {
public:
    QList<QPair<int, qint32>> hints;
    void OnUpdate(CDocView *, int hint, const CHintRecord *record) override
    {
        // A null record and a record of another type both cast to null and are stored as -1.
        const auto *obj = dynamic_cast<const CHintObj *>(record);
        hints.append({hint, obj ? obj->value : -1});
    }
};

// Colours of the test pictures; sizes give widths 100, 200, 160 and 120 in a
// band 200 high.
struct Picture {
    const char *name;
    int w, h;
    const char *colour;
};
// Tests choose a picture by its index here, and their expected positions are sums of these widths.
// Reordering or resizing an entry changes the expected numbers in nearly all the layout tests.
const Picture kPictures[] = {
    {"red", 100, 200, "#ff0000"},
    {"green", 200, 200, "#00ff00"},
    {"blue", 160, 200, "#0000ff"},
    {"grey", 120, 200, "#808080"},
};

class UnitViewTest : public ::testing::Test {
protected:
    // The paths are set before any view exists, so pictures are looked up in this test's own
    // temporary folder. The print folder is only named here, not created.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_dir.path() + "/");
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"), m_dir.path() + "/x/");
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BMPPrintPath"), m_dir.path() + "/print/");
        // The prefix is set through a static call and so carries over between tests; clearing it
        // removes what an earlier test may have left.
        CEMF::SetSeriesPrefix(QString());
        for (const Picture &p : kPictures)
            writeSvg(m_dir.filePath(QString::fromLatin1(p.name) + ".svg"), p.w, p.h, p.colour);
        // unit() dereferences this pointer, so the offer has to exist before the first call to it.
        m_doc.m_pOffer = new COffer;
        unit().SERIEMAC = 1;
        unit().FIANCO = 0;
    }
    void TearDown() override
    {
        // The hook is static, and the tool tip test points it at a lambda that refers to a local
        // list. Restoring it here, which also happens after a fatal assertion, keeps later tests
        // from calling into a list that no longer exists.
        CBaseSect::s_configurationRows = CBaseSect::DefaultConfigurationRows();
        for (const char *key : {"DisegniPath", "ExtraDisegniPath", "BMPPrintPath"})
            qv::Settings::instance().remove(QStringLiteral("Path"), QString::fromLatin1(key));
    }

    COffer &unit() { return *m_doc.m_pOffer; }

    // Sections are appended, and the drawing places each further one to the left of those before
    // it, so the order of calls is the order from right to left.
    CBaseSect *addSection(int pictureIndex, int type)
    {
        auto *s = new CBaseSect;
        s->m_szEmf = QString::fromLatin1(kPictures[pictureIndex].name);
        s->m_nTipo = type;
        // The rows here are laid out without start and end elements.
        s->m_bDisegnaAperta = 0;
        s->m_bDisegnaChiusa = 0;
        s->m_pOffer = &unit();
        unit().InsertSezione(unit().GetNumSezioni(), s);
        // The count already includes the new section, so positions start at one: the section at
        // index 0 gets 1, the one at index 3 gets 4.
        s->SetPosizione(unit().GetNumSezioni());
        return s;
    }

    // Building the QColor from a QRgb ignores the alpha value, so the result compares equal to the
    // opaque Qt colours.
    static QColor at(const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); }

    // Members are destroyed in reverse order, so the folder is deleted only after the document.
    QTemporaryDir m_dir;
    CCTADoc m_doc;
};

// The box starts at x 60, y 40, 200 high; section 0 stands on the right and
// the following sections to its left, so that the drawing starts at x 60.
TEST_F(UnitViewTest, ThreeSectionsStandAtTheirPlaces)
{
    addSection(0, 10);
    addSection(1, 11);
    addSection(2, 21);
    CCTAView view(&m_doc);
    // Rendering is what fills in each m_rcPicture, so it has to come before the rectangles are
    // read.
    const QImage image = view.RenderImage(QSize(700, 300));

    struct Expect {
        int left, right;
        QColor colour;
    };
    // The widths 100, 200 and 160 add up to 460, which puts the right end at 60 + 460 = 520. Going
    // left from there: 520 - 100 = 420, 420 - 200 = 220, 220 - 160 = 60.
    const Expect expect[] = {{420, 520, Qt::red}, {220, 420, Qt::green}, {60, 220, Qt::blue}};
    for (int i = 0; i < 3; ++i) {
        const QRect rc = unit().GetSezione(i) ? unit().Sezioni().at(i)->m_rcPicture : QRect();
        EXPECT_EQ(rc.left(), expect[i].left) << i;
        // QRect::right() is the last column inside the rectangle, so one is added to get the edge
        // shared with the neighbour.
        EXPECT_EQ(rc.right() + 1, expect[i].right) << i;
        EXPECT_EQ(rc.top(), 40) << i;
        EXPECT_EQ(at(image, (expect[i].left + expect[i].right) / 2, 140), expect[i].colour) << i;
        // Sampling three pixels inside both edges shows that the picture fills its rectangle,
        // which the centre alone would not.
        EXPECT_EQ(at(image, expect[i].left + 3, 140), expect[i].colour) << i;
        EXPECT_EQ(at(image, expect[i].right - 3, 140), expect[i].colour) << i;
    }
    EXPECT_EQ(at(image, 55, 140), QColor(Qt::white));
    EXPECT_EQ(at(image, 525, 140), QColor(Qt::white));
    EXPECT_EQ(at(image, 300, 20), QColor(Qt::white)); // above the box
    EXPECT_EQ(view.LastFigures().width, 460);
    EXPECT_EQ(view.LastFigures().leftmost, 60);
}

// A unit made from a template of kind 1 is split after its cell-and-bag filter
// (type 12, the third section): the fourth section carries the fifth. Stood
// 200 wide, the 1:2 carrier is 400 high and the 160 x 200 section over it
// 250: the stack rises 650 - 200 = 450 above the box, which moves down by as
// much (top 490, bottom 690) so that the stack's top stands at the box's 40.
TEST_F(UnitViewTest, SplitUnitKeepsItsStackInSight)
{
    unit().TIPOMACTEMPLATE = 1;
    addSection(0, 10);
    addSection(1, 11);
    addSection(3, 12);
    // This red 100 x 200 picture is the carrier, and the blue one added next stands over it.
    addSection(0, 10);
    addSection(2, 21);
    CCTAView view(&m_doc);
    const QImage image = view.RenderImage(QSize(1000, 800));
    const QRect carrier = unit().Sezioni().at(3)->m_rcPicture;
    const QRect over = unit().Sezioni().at(4)->m_rcPicture;
    EXPECT_EQ(carrier.width(), 200);
    EXPECT_EQ(carrier.bottom() + 1, 690);
    EXPECT_EQ(carrier.top(), 290);
    EXPECT_EQ(over.left(), carrier.left());
    EXPECT_EQ(over.top(), 40);
    EXPECT_EQ(over.bottom() + 1, 290);
    // The height is that of the whole stack, 400 + 250, not the 200 of the box.
    EXPECT_EQ(view.LastFigures().height, 650);
    EXPECT_EQ(at(image, carrier.center().x(), 500), QColor(Qt::red));
    EXPECT_EQ(at(image, over.center().x(), 160), QColor(Qt::blue));
    EXPECT_EQ(at(image, carrier.center().x(), 30), QColor(Qt::white));
}

TEST_F(UnitViewTest, EmptyUnitDrawsNothing)
{
    CCTAView view(&m_doc);
    const QImage image = view.RenderImage(QSize(200, 100));
    EXPECT_EQ(view.LastFigures().width, 0);
    // The mask drops the alpha byte and leaves only the colour to compare with white.
    EXPECT_EQ(image.pixel(100, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(UnitViewTest, HitTestPicksTheSectionUnderThePoint)
{
    addSection(0, 10);
    addSection(1, 11);
    CBaseSect *fixed = addSection(2, 21);
    CCTAView view(&m_doc);
    // The hit test works on the rectangles left by the last drawing: section 0 spans x 420 to 520,
    // section 1 220 to 420 and section 2 60 to 220.
    view.RenderImage(QSize(700, 300));

    struct Case {
        int x, y;
        int index; // -1: no section
    };
    // The point 421, 41 lies one pixel inside the top left corner of section 0, right beside
    // section 1. The misses lie left of the row, above it and right of it.
    const Case cases[] = {{470, 140, 0}, {421, 41, 0}, {300, 140, 1}, {100, 140, 2},
                          {30, 140, -1}, {300, 20, -1}, {600, 140, -1}};
    for (const Case &c : cases) {
        // No section has index 77, so finding it afterwards proves that a miss does not write to
        // the argument.
        int index = 77;
        CBaseSect *hit = view.LocateCurrentSection(c.x, c.y, index);
        if (c.index < 0) {
            EXPECT_EQ(hit, nullptr) << c.x;
            EXPECT_EQ(index, 77) << c.x; // left unchanged
        } else {
            EXPECT_EQ(hit, unit().Sezioni().at(c.index)) << c.x;
            EXPECT_EQ(index, c.index) << c.x;
        }
    }
    // The same point gave section 2 in the loop above; with the flag cleared the section is passed
    // over.
    fixed->m_bSelezionabile = 0;
    int index = -1;
    EXPECT_EQ(view.LocateCurrentSection(100, 140, index), nullptr);
}

TEST_F(UnitViewTest, DragFromOneToThreeMovesTheSection)
{
    CBaseSect *s0 = addSection(0, 10);
    CBaseSect *s1 = addSection(1, 11);
    CBaseSect *s2 = addSection(2, 21);
    CBaseSect *s3 = addSection(3, 24);
    // The recorders are declared before the view, so they are destroyed after it and the view's
    // frame target stays valid throughout.
    FrameRecorder frame;
    HintRecorder hints;
    m_doc.AddView(&hints);
    CCTAView view(&m_doc);
    view.SetFrameTarget(&frame);
    view.resize(900, 300);
    view.show();
    view.grab(); // paints: the sections take their places

    // Both points are taken before the press, because the rectangles describe the layout before
    // the move.
    const QPoint from = s1->m_rcPicture.center();
    const QPoint to = s3->m_rcPicture.center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_TRUE(view.IsDragging());
    QTest::mouseMove(view.viewport(), to);
    EXPECT_EQ(view.SectionOver(), 3);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(view.IsDragging());

    // Taking s1 out of index 1 leaves s0, s2, s3; putting it back at index 3 makes it the last.
    const QList<CBaseSect *> expected = {s0, s2, s3, s1};
    EXPECT_EQ(unit().Sezioni(), expected);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(unit().Sezioni().at(i)->GetPosizione(), i + 1);
    EXPECT_EQ(view.GetCurrentSection(), 3);

    const QList<Message> moves = frame.of(OWNMSG_WINDOWS_MOVESECTION);
    ASSERT_EQ(moves.size(), 1);
    // wParam carries the new index and lParam the old one.
    EXPECT_EQ(moves[0].wParam, 3u);
    EXPECT_EQ(moves[0].lParam, 1);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_UNITCHANGED).size(), 1);
    const QList<Message> pages = frame.of(OWNMSG_WINDOWS_SHOWSECTIONVIEW);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].wParam, 3u);

    ASSERT_EQ(hints.hints.size(), 1);
    EXPECT_EQ(hints.hints[0].first, CCTAView::HintSectionMoved);
    // The hint packs the new index into the upper 16 bits and the moved section's type into the
    // lower ones: 3 * 65536 + 11 = 196619.
    EXPECT_EQ(hints.hints[0].second, (3 << 16) | 11);
    m_doc.RemoveView(&hints);
}

TEST_F(UnitViewTest, ClicksSelectAndOpenPagesWithoutMoving)
{
    CBaseSect *s0 = addSection(0, 10);
    CBaseSect *s1 = addSection(1, 11);
    s1->m_bSpostabile = 0;
    FrameRecorder frame;
    HintRecorder hints;
    m_doc.AddView(&hints);
    CCTAView view(&m_doc);
    view.SetFrameTarget(&frame);
    view.resize(700, 300);
    view.show();
    view.grab();

    // A section that may not move is selected by a click, without a drag.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, s1->m_rcPicture.center());
    EXPECT_FALSE(view.IsDragging());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, s1->m_rcPicture.center());
    EXPECT_EQ(view.GetCurrentSection(), 1);
    // Dropping a section on itself only selects it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, s0->m_rcPicture.center());
    EXPECT_EQ(view.GetCurrentSection(), 0);
    EXPECT_EQ(unit().Sezioni(), (QList<CBaseSect *>{s0, s1}));
    EXPECT_TRUE(frame.of(OWNMSG_WINDOWS_MOVESECTION).isEmpty());
    EXPECT_TRUE(hints.hints.isEmpty());
    QList<Message> pages = frame.of(OWNMSG_WINDOWS_SHOWSECTIONVIEW);
    // Each of the two clicks asks for its page once, in the order of the clicks.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].wParam, 1u);
    EXPECT_EQ(pages[1].wParam, 0u);

    // A double click opens the page too.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, s1->m_rcPicture.center());
    pages = frame.of(OWNMSG_WINDOWS_SHOWSECTIONVIEW);
    EXPECT_EQ(pages.last().wParam, 1u);

    // A click on empty space clears the selection and asks for a recalculation.
    frame.messages.clear();
    // The row starts at x 60, so x 20 hits no section.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    EXPECT_EQ(view.GetCurrentSection(), -1);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_RECALCUNIT).size(), 1);
    EXPECT_TRUE(frame.of(OWNMSG_WINDOWS_SHOWSECTIONVIEW).isEmpty());
    m_doc.RemoveView(&hints);
}

TEST_F(UnitViewTest, DeleteWithoutSelectionDoesNothing)
{
    addSection(0, 10);
    CBaseSect *s1 = addSection(1, 11);
    FrameRecorder frame;
    CCTAView view(&m_doc);
    view.SetFrameTarget(&frame);
    // Nothing is selected yet, so the call must leave the unit alone and send the frame nothing.
    view.OnEliminaSezione();
    EXPECT_EQ(unit().GetNumSezioni(), 2);
    EXPECT_TRUE(frame.messages.isEmpty());

    view.SetCurrentSection(0);
    view.OnEliminaSezione();
    EXPECT_EQ(unit().Sezioni(), QList<CBaseSect *>{s1});
    // s1 has moved up to index 0, so a selection kept at 0 would now mean a different section.
    EXPECT_EQ(view.GetCurrentSection(), -1);
    ASSERT_FALSE(frame.of(OWNMSG_WINDOWS_DELETESECTION).isEmpty());
    // The message carries the index the section had before it was deleted.
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_DELETESECTION)[0].wParam, 0u);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_RECALCUNIT).size(), 1);
}

TEST_F(UnitViewTest, LevelMovesFollowTheSelection)
{
    addSection(0, 10);
    CBaseSect *coil = addSection(1, 11);
    addSection(2, 22);
    FrameRecorder frame;
    HintRecorder hints;
    m_doc.AddView(&hints);
    CCTAView view(&m_doc);
    view.SetFrameTarget(&frame);
    QAction *onTop = view.Action(CCTAView::ID_MOVE_ON_TOP);
    QAction *bottom = view.Action(CCTAView::ID_MOVE_BOTTOM);
    ASSERT_TRUE(onTop && bottom);
    EXPECT_FALSE(onTop->isEnabled()); // nothing selected

    view.SetCurrentSection(2); // a heat recovery stays on its level
    // The actions' enabled state is refreshed by this call, so it follows each change of selection
    // before the state is read.
    view.UpdateActions();
    EXPECT_FALSE(onTop->isEnabled());
    EXPECT_FALSE(bottom->isEnabled());

    view.SetCurrentSection(1);
    view.UpdateActions();
    // trigger() does nothing on a disabled action, so the checks below would make no sense if this
    // failed.
    ASSERT_TRUE(onTop->isEnabled());
    onTop->trigger();
    EXPECT_TRUE(coil->m_bSopra);
    EXPECT_EQ(view.GetCurrentSection(), -1);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_CHECKSECTIONS).size(), 1);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_UNITCHANGED).size(), 1);
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_RECALCUNIT).size(), 1);
    ASSERT_FALSE(hints.hints.isEmpty());
    EXPECT_EQ(hints.hints.last().first, 26);

    // The move cleared the selection, so the section has to be picked again before it can go back
    // down.
    view.SetCurrentSection(1);
    view.UpdateActions();
    EXPECT_FALSE(onTop->isEnabled());
    ASSERT_TRUE(bottom->isEnabled());
    bottom->trigger();
    EXPECT_FALSE(coil->m_bSopra);
    // The recorder was not cleared, so this counts the move up and the move down together.
    EXPECT_EQ(frame.of(OWNMSG_WINDOWS_RECALCUNIT).size(), 2);
    m_doc.RemoveView(&hints);
}

TEST_F(UnitViewTest, ToolTipIsCutToTheTipBuffer)
{
    CBaseSect *fan = addSection(0, 21);
    QList<CQuotaLamiera> rows(1);
    rows[0].prezzataCodice = true;
    rows[0].formulaMateriale = QStringLiteral("21");
    rows[0].nome = QString(60, QLatin1Char('N'));
    rows[0].codPrezzo = QString(60, QLatin1Char('d'));
    // The lambda holds rows by reference, so the shorter names set further down take effect
    // without installing it again.
    CBaseSect::s_configurationRows = [&](const CBaseSect *) { return &rows; };

    const QString tip = CCTAView::ToolTipFor(fan);
    EXPECT_EQ(tip.size(), 79);
    // The full text is 60 + 3 + 60 = 123 characters; the cut at 79 keeps the whole name, the
    // separator and 16 characters of the second part.
    EXPECT_EQ(tip, (QString(60, QLatin1Char('N')) + " - " + QString(60, QLatin1Char('d'))).left(79));

    rows[0].nome = QStringLiteral("Fan");
    rows[0].codPrezzo = QStringLiteral("Plug");
    EXPECT_EQ(CCTAView::ToolTipFor(fan), QStringLiteral("Fan - Plug"));
    EXPECT_TRUE(CCTAView::ToolTipFor(nullptr).isEmpty());
}

TEST_F(UnitViewTest, PictureFilesTakeTheirNames)
{
    addSection(0, 10);
    addSection(1, 11);
    addSection(2, 21);
    unit().ANNO = 2026;
    unit().PROGR = 7;
    unit().IDOfferRighe = 3;
    CCTAView view(&m_doc);

    const QString file = view.CreateUnitBitmap(0);
    // The name is built from ANNO, PROGR and IDOfferRighe, in that order.
    EXPECT_EQ(file, m_dir.path() + "/print/DIS2026-7-3.bmp");
    ASSERT_TRUE(QFile::exists(file));
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    // The pictures total 460 at a height of 200 and so 230 at 100; with 40 on the left and 20 on
    // the right the image is 290 wide.
    EXPECT_EQ(image.width(), 40 + 230 + 20); // a box 100 high halves the widths
    // The sections in order from the right, after a margin of 40.
    EXPECT_EQ(at(image, 45, 50), QColor(Qt::blue));
    // At half size blue spans x 40 to 120, green 120 to 220 and red 220 to 270.
    EXPECT_EQ(at(image, 180, 50), QColor(Qt::green));
    EXPECT_EQ(at(image, 250, 50), QColor(Qt::red));
    EXPECT_EQ(at(image, 20, 50), QColor(Qt::white));

    // The printout's picture is reused while it exists.
    const QString printed = m_dir.path() + "/print/disegno3.bmp";
    {
        // The inner block closes the file, so its content is on disk before the view looks for it.
        QFile f(printed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    EXPECT_EQ(view.CreateUnitBitmap(1), printed);
    QFile f(printed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // These bytes are not a bitmap, so finding them unchanged shows that kind 1 returned the
    // existing file without writing to it.
    EXPECT_EQ(f.readAll(), QByteArray("kept"));

    // A unit id never leaves the folder it is written to; kind 0 writes anew.
    EXPECT_EQ(view.CreateUnitBitmap(0), file);
    // A kind the view does not know gives an empty path.
    EXPECT_TRUE(view.CreateUnitBitmap(5).isEmpty());
}

} // namespace
