// CAD mode as a user meets it: the Pradel offer 2026-46 opened in the
// running program, priced, "Modalità CAD" (32860) putting the production
// drawing in the unit view's place, the CAD bar's zoom and save, and the
// way back to the unit view.

#include "OfferRoundTripFixture.h"

#include "cad/CadModel.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "production/ui/ProduzioneDwgView.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace qv::test;

// The ezdxf audit of a written file: "errors fixes" as the reader counts
// them, or the reader's complaint.
QString ezdxfAuditOf(const QString &path)
{
    QProcess p;
    p.setWorkingDirectory(QFileInfo(path).absolutePath());
    // The Debian interpreter, which has python3-ezdxf.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "a = doc.audit()\n"
                            "print(len(a.errors), len(a.fixes))\n"),
             path});
    if (!p.waitForFinished(60000))
        return QStringLiteral("ezdxf did not finish");
    if (p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class ProductionDrawingViewTest : public OfferRoundTripTest {
protected:
    // The program on a copy of the sample, with the offer 2026-46 (id 26)
    // open: its accessories applied, each section calculated on its page
    // and the unit priced with F3, as a user does before CAD mode.
    void openPradelOffer(const std::function<void(Installation &)> &change = {})
    {
        useSampleFolders();
        start([change](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
            if (change)
                change(inst);
        });
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)), 1) << boxes().toStdString();
        ASSERT_EQ(unit().SERIEMAC, 9);
        ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *) {}));
        for (int pass = 0; pass < 2; ++pass)
            for (CBaseSect *s : unit().Sezioni()) {
                const bool fan = s->m_nTipo == 21;
                if (s->IsCalcolata() || fan != (pass == 1))
                    continue;
                showSection(s);
                if (fan) {
                    auto *page = pageOf<CVentilView>(s);
                    ASSERT_NE(page, nullptr);
                    page->ComputeButton()->click();
                    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                    page->Results()->cellClicked(0, CVentilView::ColDescr);
                } else if (auto *coilPage = pageOf<CBatteriaBaseView>(s)) {
                    coilPage->CalcButton()->click();
                }
            }
        if (!unit().HasPrice())
            price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
        frame->document()->SetModifiedFlag(false);
        m_boxes.clear();
        frame->show();
        frame->resize(1200, 800);
        QApplication::processEvents();
    }
    CProduzioneDwgView *view() { return frame->drawingView(); }
    // The view painted as the window shows it.
    QImage painted()
    {
        QApplication::processEvents();
        return view()->viewport()->grab().toImage();
    }
    // Enters CAD mode with the menu command and shows the drawing once.
    void enterCadMode()
    {
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        painted();
        QApplication::processEvents();
    }
    qv::cad::DrawingPtr drawing() { return CProduzioneDwgBase::engine().drawing; }
    int insertsOf(const QString &block)
    {
        int n = 0;
        for (const auto &g : drawing()->graphics().list())
            n += g->kind() == qv::cad::Kind::BlockInsert && g->blockName.compare(block, Qt::CaseInsensitive) == 0;
        return n;
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
};

TEST_F(ProductionDrawingViewTest, CadModeShowsTheDrawingInPlaceOfTheUnitViewAndGivesItBack)
{
    openPradelOffer();
    QToolBar *cadBar = frame->cadToolBar();
    ASSERT_NE(cadBar, nullptr);
    EXPECT_TRUE(cadBar->isHidden());
    EXPECT_FALSE(frame->action(32861)->isEnabled());

    enterCadMode();
    EXPECT_TRUE(view()->isVisible());
    EXPECT_FALSE(frame->unitView()->isVisible());
    EXPECT_FALSE(cadBar->isHidden());
    frame->UpdateCommandStates();
    for (int id : {32861, 32862, 32863})
        EXPECT_TRUE(frame->action(id)->isEnabled()) << id;
    // The print preview and the print of the drawing.
    EXPECT_TRUE(frame->action(32864)->isEnabled());
    EXPECT_TRUE(frame->action(3484022)->isEnabled());
    // The drawing: the unit framed by its title block, on the black ground
    // the view paints it on, the title layer switched off.
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(insertsOf(QStringLiteral("Cartiglio")), 1);
    EXPECT_EQ(view()->backgroundColour(), QColor(0, 0, 0));
    ASSERT_NE(drawing()->layers().Item(QStringLiteral("TABELLA")), nullptr);
    EXPECT_TRUE(drawing()->layers().Item(QStringLiteral("TABELLA"))->IsOff());
    EXPECT_DOUBLE_EQ(view()->m_zoomFactor, 1.0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // The position chain stands under the section blocks, a dimension a
    // section at least.
    double foot = 0.0;
    bool blocks = false;
    for (const auto &g : drawing()->graphics().list())
        if (g->kind() == qv::cad::Kind::BlockInsert && g->properties().Value(QStringLiteral("LAYOUTVIEW"), 0).toInt() > 0) {
            foot = blocks ? std::min(foot, g->BoundingBox().minY) : g->BoundingBox().minY;
            blocks = true;
        }
    ASSERT_TRUE(blocks);
    int chained = 0;
    for (const auto &g : drawing()->graphics().list())
        if (g->kind() == qv::cad::Kind::Dimension)
            chained += std::all_of(g->vertices().cbegin(), g->vertices().cend(),
                                   [foot](const qv::cad::Vertex &v) { return v.y <= foot; });
    EXPECT_GE(chained, unit().GetNumSezioni());

    command(32860);
    EXPECT_FALSE(frame->m_bCadMode);
    EXPECT_TRUE(frame->unitView()->isVisible());
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(cadBar->isHidden());
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(32861)->isEnabled());

    // Again: the same drawing, regenerated, not a second title block.
    enterCadMode();
    EXPECT_EQ(insertsOf(QStringLiteral("Cartiglio")), 1);
    EXPECT_FALSE(cadBar->isHidden());
}

// The drawing shown belongs to the unit shown: a new unit made from CAD mode
// ("Start...", Korvin) or another offer opened ends CAD mode, and the unit
// view shows the new unit, not the drawing of the one before.
TEST_F(ProductionDrawingViewTest, ANewUnitOrAnotherOfferEndsCadMode)
{
    openPradelOffer();
    enterCadMode();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-021")) << boxes().toStdString();
    EXPECT_FALSE(frame->m_bCadMode);
    EXPECT_TRUE(frame->unitView()->isVisible());
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(frame->cadToolBar()->isHidden());

    m_boxes.script(IDNO); // the unsaved Korvin is not kept
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)), 1) << boxes().toStdString();
    enterCadMode();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().IDOffer, 4);
    EXPECT_FALSE(frame->m_bCadMode);
    EXPECT_TRUE(frame->unitView()->isVisible());
    EXPECT_TRUE(frame->cadToolBar()->isHidden());
}

TEST_F(ProductionDrawingViewTest, ZoomShrinksByTheRowScaleThreeTimesAndFitsTheFourth)
{
    openPradelOffer();
    enterCadMode();
    const qv::cad::ViewPtr cad = view()->cadView();
    ASSERT_NE(cad, nullptr);
    const double fitted = cad->camera().unitsPerPixel;
    const QPointF centre(cad->camera().centerX, cad->camera().centerY);
    const double steps[] = {0.5625, 0.31640625, 0.177978515625, 1.0};
    for (double expected : steps) {
        command(32863);
        EXPECT_DOUBLE_EQ(view()->m_zoomFactor, expected);
        // What the window shows is the fitted drawing at the zoom factor.
        EXPECT_NEAR(fitted / cad->camera().unitsPerPixel, expected, 1e-9);
    }
    EXPECT_NEAR(cad->camera().centerX, centre.x(), 1e-6);
    EXPECT_NEAR(cad->camera().centerY, centre.y(), 1e-6);
    EXPECT_EQ(view()->scrollSizes(), QSize(cad->Width(), cad->Height()));
}

TEST_F(ProductionDrawingViewTest, TheScrollBarsAndTheWheelMoveTheCameraInStep)
{
    openPradelOffer();
    enterCadMode();
    const qv::cad::ViewPtr cad = view()->cadView();
    ASSERT_NE(cad, nullptr);
    command(32863);
    QScrollBar *h = view()->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 40);
    const double upp = cad->camera().unitsPerPixel;
    const double x0 = cad->camera().centerX, y0 = cad->camera().centerY;
    h->setValue(h->value() + 40);
    EXPECT_NEAR(cad->camera().centerX - x0, 40 * upp, 1e-6);
    EXPECT_NEAR(cad->camera().centerY, y0, 1e-9);

    // A wheel notch over a point keeps that point under the cursor.
    const QPoint at(200, 150);
    const QPointF before = cad->ScreenToWorld(at);
    const double zoom = view()->m_zoomFactor;
    QWheelEvent wheel(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &wheel);
    EXPECT_NEAR(view()->m_zoomFactor, zoom / 0.75, 1e-12);
    const QPointF after = cad->ScreenToWorld(at);
    EXPECT_NEAR(after.x(), before.x(), 1e-6);
    EXPECT_NEAR(after.y(), before.y(), 1e-6);

    // A middle-button drag carries the drawing with the hand.
    const double cx = cad->camera().centerX;
    QTest::mousePress(view()->viewport(), Qt::MiddleButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(330, 300), view()->viewport()->mapToGlobal(QPointF(330, 300)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::MiddleButton, {}, QPoint(330, 300));
    EXPECT_NEAR(cad->camera().centerX, cx - 30 * cad->camera().unitsPerPixel, 1e-6);
}

TEST_F(ProductionDrawingViewTest, BackgroundCodesGiveWhiteOrBlack)
{
    openPradelOffer();
    const struct {
        qint16 code;
        QColor colour;
    } cases[] = {{241, QColor(255, 255, 255)}, {0, QColor(255, 255, 255)}, {240, QColor(0, 0, 0)},
                 {1, QColor(0, 0, 0)}, {2, QColor(0, 0, 0)}};
    for (const auto &c : cases) {
        view()->SetBackgroundColour(c.code);
        EXPECT_EQ(view()->backgroundColour(), c.colour) << c.code;
    }
    // Without a drawing the window is white.
    const QImage empty = painted();
    EXPECT_EQ(QColor(empty.pixel(empty.width() / 2, empty.height() / 2)), QColor(255, 255, 255));
}

// Enabled once the renderer paints the drawing: the title block's lines
// show on the black ground.
TEST_F(ProductionDrawingViewTest, TheDrawingIsPaintedOnABlackGround)
{
    openPradelOffer();
    enterCadMode();
    const QImage image = painted();
    ASSERT_FALSE(image.isNull());
    int black = 0, lit = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            (QColor(image.pixel(x, y)) == QColor(0, 0, 0) ? black : lit)++;
    EXPECT_GT(black, lit);
    EXPECT_GT(lit, 0);
}

TEST_F(ProductionDrawingViewTest, SaveProposesTheOfferNameInTheSavedDrawingsFolder)
{
    openPradelOffer([](Installation &inst) {
        inst.exec(QStringLiteral("offerte"),
                  {QStringLiteral("UPDATE OFFERTE SET ANNO = 2024, PROGR = 15 WHERE IDOffer = 26"),
                   QStringLiteral("UPDATE OFFERTE_RIGHE SET RIFERIMENTO = '12/B' WHERE IDOffer = 26")});
    });
    enterCadMode();
    QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("saved-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    QString folder, proposed, filter;
    QString answer = out.filePath(QStringLiteral("chosen.dxf"));
    view()->chooseSavePath = [&](const QString &f, const QString &p, const QString &flt) {
        folder = f;
        proposed = p;
        filter = flt;
        return answer;
    };
    command(32862);
    EXPECT_EQ(proposed, QStringLiteral("Off2024-15-12-B.dxf"));
    EXPECT_EQ(filter, QStringLiteral("Disegno DXF (*.dxf)"));
    EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    // The documents folder's "DWG".
    const QString documents = qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DocPath")));
    EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(QDir(documents).filePath(QStringLiteral("DWG"))));
    ASSERT_TRUE(QFile::exists(answer)) << boxes().toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(ezdxfAuditOf(answer).toStdString(), "0 0");

    // A place that cannot be written, and the same file again on a disk that
    // takes no more: one Italian box names the file and what to do, without
    // the system's own words; the file saved before stays as it was.
    const QByteArray saved = [&] {
        QFile f(out.filePath(QStringLiteral("chosen.dxf")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(saved.isEmpty());
    const struct {
        const char *file;
        bool full;
        const char *why;
    } refused[] = {
        {"missing/folder/chosen.dxf", false,
         "Il file %1 non si può scrivere: scegliere una cartella in cui si possa scrivere."},
        {"chosen.dxf", true, "Non è stato scritto nessun file: l'offerta è rimasta com'era."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.file);
        m_boxes.clear();
        answer = out.filePath(QLatin1String(c.file));
        {
            std::optional<qv::test::FullDisk> full;
            if (c.full) {
                full.emplace();
                ASSERT_TRUE(full->active());
            }
            command(32862);
        }
        const QString shown = QDir::toNativeSeparators(answer);
        EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Impossibile salvare il disegno: ") + shown + QLatin1Char('\n')
                                               + QString::fromUtf8(c.why).arg(shown)});
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("chosen.dxf")});
    }
    QFile f(out.filePath(QStringLiteral("chosen.dxf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), saved);
}

// The installation's own drawings folder, a copy of the sample's, with one
// layer of the template named otherwise.
void renameTemplateLayer(Installation &inst, const QString &layer)
{
    const QDir sample(sampleDataRoot() + QStringLiteral("/disegni"));
    const QDir own(QDir(inst.root()).filePath(QStringLiteral("disegni")));
    ASSERT_TRUE(QDir().mkpath(own.filePath(QStringLiteral("EXTRADWG"))));
    for (const QString &name : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(name), own.filePath(name))) << name.toStdString();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), own.path() + QLatin1Char('/'));
    const QString path = own.filePath(QStringLiteral("Esecutivo.dxf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    for (QString &line : lines)
        if (line.trimmed() == layer)
            line = layer + QStringLiteral("X");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
}

TEST_F(ProductionDrawingViewTest, ToggleOfALayerTheTemplateLacksDrawsNothing)
{
    openPradelOffer([](Installation &inst) { renameTemplateLayer(inst, QStringLiteral("OMEGA")); });
    enterCadMode();
    ASSERT_EQ(drawing()->layers().Item(QStringLiteral("OMEGA")), nullptr);
    const QList<qv::cad::GraphicPtr> before = drawing()->graphics().list();
    const int refreshes = view()->cadView()->refreshes();
    EXPECT_EQ(view()->ToggleLayer(0, 1001), 1);
    EXPECT_EQ(drawing()->graphics().list(), before);
    EXPECT_EQ(view()->cadView()->refreshes(), refreshes);
    // A layer it has is toggled and the drawing drawn again.
    const qv::cad::LayerPtr panels = drawing()->layers().Item(QStringLiteral("QUOTEPANNELLI"));
    ASSERT_NE(panels, nullptr);
    const bool off = panels->IsOff();
    EXPECT_EQ(view()->ToggleLayer(1, 0), 1);
    EXPECT_NE(panels->IsOff(), off);
    EXPECT_NE(drawing()->graphics().list(), before);
}

TEST_F(ProductionDrawingViewTest, AnErrorOfTheRedrawIsShownOnceAndTheDrawingStaysAsItWas)
{
    // Without "QUOTEPANNELLI" the layer toggle cannot redraw.
    openPradelOffer([](Installation &inst) { renameTemplateLayer(inst, QStringLiteral("QUOTEPANNELLI")); });
    enterCadMode();
    m_boxes.clear();
    const qv::cad::LayerPtr dimensions = drawing()->layers().Item(QStringLiteral("QUOTEESECUTIVO"));
    ASSERT_NE(dimensions, nullptr);
    const bool off = dimensions->IsOff();
    const QList<qv::cad::GraphicPtr> before = drawing()->graphics().list();
    EXPECT_EQ(view()->ToggleLayer(2, 0), 1);
    EXPECT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("QUOTEPANNELLI"))) << boxes().toStdString();
    EXPECT_EQ(dimensions->IsOff(), off);
    EXPECT_EQ(drawing()->graphics().Count(), before.size());
    EXPECT_EQ(insertsOf(QStringLiteral("Cartiglio")), 1);
    // The window goes on showing it.
    command(32863);
    EXPECT_DOUBLE_EQ(view()->m_zoomFactor, 0.5625);
}

TEST_F(ProductionDrawingViewTest, PositionChainsRunOnAcrossTheSections)
{
    // The first section's block carries the points 0, 500 and 300 of a block
    // 1000 long on line 1: along the block as drawn, as long as its section,
    // they stand at 0, 3/10 and 5/10 of it.
    openPradelOffer();
    QString block;
    CBaseSect *first = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (block.isEmpty()) {
            s->GetDwgBlockName(block, 1);
            first = s;
        }
    ASSERT_FALSE(block.isEmpty());
    QSqlDatabase common = QSqlDatabase::database(m_app->commonConnection());
    QSqlQuery q(common);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM POSQUOTE WHERE SERIEMACCHINA = 9"))));
    int id = 9000;
    for (const auto &[pos, x] : {std::pair{0, 0.0}, std::pair{1, 500.0}, std::pair{2, 300.0}}) {
        ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO POSQUOTE (IDPOSQUOTA, NOME, POSX, POS, LEN, "
                                                            "SERIE, SERIEMACCHINA) VALUES (?, ?, ?, ?, 1000, 1, 9)"))));
        q.addBindValue(id++);
        q.addBindValue(block);
        q.addBindValue(x);
        q.addBindValue(pos);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    enterCadMode();
    const double L = first->GetLunghezza();
    ASSERT_GT(L, 0);
    const double x0 = first->m_rcDwg.left;
    EXPECT_DOUBLE_EQ(first->m_rcDwg.width(), L / 10.0);
    QList<QList<double>> chain;
    for (const auto &g : drawing()->graphics().list()) {
        if (g->kind() != qv::cad::Kind::Dimension || g->vertices().size() < 2)
            continue;
        // The measured points are the dimension's outermost x.
        double from = g->vertices().first().x, to = from;
        for (const qv::cad::Vertex &v : g->vertices()) {
            from = std::min(from, v.x);
            to = std::max(to, v.x);
        }
        chain.append({from, to, g->properties().Value(QStringLiteral("$DIMVALUE")).toDouble()});
    }
    const auto has = [&](double a, double b, double value) {
        return std::any_of(chain.cbegin(), chain.cend(), [&](const QList<double> &c) {
            return std::fabs(c[0] - a) < 1e-6 && std::fabs(c[1] - b) < 1e-6 && std::fabs(c[2] - value) < 0.5;
        });
    };
    // The section on line 0; its points on line 1.
    EXPECT_TRUE(has(x0, x0 + L / 10.0, L)) << boxes().toStdString();
    EXPECT_TRUE(has(x0, x0 + 0.03 * L, 0.3 * L));
    EXPECT_TRUE(has(x0 + 0.03 * L, x0 + 0.05 * L, 0.2 * L));
}

TEST(TitleBlockFit, AnA3BlockAroundADrawingTwiceAsWideAsHigh)
{
    // 430 x 307 with margins of 10: a free area of 420 x 297.
    const double s = CProduzioneDwgBase::TitleBlockScale(2000.0, 1000.0, 430.0, 307.0, 10.0, 10.0);
    EXPECT_NEAR(s, 2.0 * (2000.0 / 420.0 + 0.1), 1e-12);
    EXPECT_NEAR(s, 9.72, 0.005);
    EXPECT_THROW(CProduzioneDwgBase::TitleBlockScale(2000.0, 1000.0, 10.0, 307.0, 10.0, 10.0), qv::cad::CadError);
}

} // namespace
