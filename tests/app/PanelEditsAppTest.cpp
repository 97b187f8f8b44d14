// Hand edits of the casing in production on the gymnasium unit of the
// sample offer 2026-3 (two transport modules): its coil calculated on its
// page, the unit priced with F3, "Modalità CAD" entered. The machining
// dialog of a panel as the layout panel opens it (cut-outs refused and
// accepted, the panel made a door, a machining removed), the drawing and the
// saved and reopened unit; "Modifica dimensioni ZAZ" on the CAD bar, its
// check and its restore as CAD mode ends. The cut-out rules and the roof
// sheet's copy of a top-wall cut-out with the figures of their rules.

#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "cad/CadModel.h"
#include "offer/OfferExecutive.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "production/PanelMachinings.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/DlgSetDimZAZ.h"
#include "production/ui/ProduzioneDwgView.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include <cmath>

namespace {

using namespace qv::production;
using qv::test::typeInto;

TEST(CutOutRules, ACutOutLiesWholeInsideItsPanel)
{
    struct Case {
        int shape;
        double x, y, w, h;
        bool inside;
    };
    // A 1000 x 600 panel.
    const Case cases[] = {
        {CutOutRound, 40, 300, 100, 100, false},       // 40 - 50 < 0
        {CutOutRound, 50, 300, 100, 100, true},
        {CutOutRound, 950, 550, 100, 100, true},
        {CutOutRound, 951, 300, 100, 100, false},
        {CutOutRectangle, 800, 0, 200, 100, true},
        {CutOutRectangle, 801, 0, 200, 100, false},
        {CutOutRectangle, 0, 500, 200, 100, true},
        {CutOutRectangle, 0, 501, 200, 100, false},
        {CutOutRectangle, -1, 0, 10, 10, false},
        {CutOutRectangle, 0, 0, 0, 10, false},
        {CutOutRound, 300, 300, 100, std::nan(""), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " at " << c.x << "," << c.y << " " << c.w << "x" << c.h);
        CutOut cut{c.shape, c.x, c.y, c.w, c.h};
        EXPECT_EQ(IsCutOutInside(cut, 1000, 600), c.inside);
    }
}

// A 100 x 50 rectangle at (10, 20) of a top-wall panel at (500, 0), 600
// high, over a roof sheet at (0, 0) 2000 long and 1000 wide: the sheet's
// cut-out is 50 x 100 at (530, 510).
TEST(CutOutRules, ATopWallCutOutTurnsIntoItsRoofSheet)
{
    svilPann panel;
    pann::posx(panel) = 500;
    pann::posy(panel) = 0;
    pann::x(panel) = 900;
    pann::y(panel) = 600;
    infoPannelliSezione module;
    infoCopertura far, sheet;
    far.valoriA[0] = 400;
    far.valoriA[1] = 1000;
    far.valoriB[4] = 2000;
    sheet.valoriA[0] = 2000;
    sheet.valoriA[1] = 1000;
    module.coperture = {far, sheet};
    const lavPann cut = MachiningOf(CutOut{CutOutRectangle, 10, 20, 100, 50});
    ASSERT_EQ(FindRoofSheet(module, panel, cut), 1);
    const lavPann t = RoofSheetMachining(panel, cut, module.coperture[1]);
    EXPECT_EQ(t.id, CutOutRectangle);
    EXPECT_DOUBLE_EQ(t.d3, 530);
    EXPECT_DOUBLE_EQ(t.d4, 510);
    EXPECT_EQ(t.v6, 50);
    EXPECT_EQ(t.v7, 100);
    // Beyond every sheet: none.
    const lavPann beyond = MachiningOf(CutOut{CutOutRectangle, 2000, 20, 100, 50});
    EXPECT_EQ(FindRoofSheet(module, panel, beyond), -1);
}

class PanelEditsTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    // 2026-3 with its coil calculated, priced with F3 and shown in CAD mode.
    void openInCadMode(const std::function<void(qv::test::Installation &)> &edit = {})
    {
        openGymnasium(QString(), edit);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            priceText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << " " << priceText.toStdString();
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
        m_boxes.clear();
    }
    QString priceText;
    // A picture of a dialog kept in the test's folder of QV_TEST_OUTPUT (see testOutputFolder).
    static void keepPicture(QWidget *w, const QString &name)
    {
        const QString out = qv::test::testOutputFolder();
        if (out.isEmpty())
            return;
        w->grab().save(QDir(out).filePath(name));
    }
    svilPann &panelAt(int module, int wall, int index) { return unit().m_moduli[module].pareti[wall].pannelli[index]; }
    // The rectangles of the drawing's layer "int" of that size.
    int drawnRectangles(double w, double h)
    {
        int n = 0;
        const qv::cad::DrawingPtr d = CProduzioneDwgBase::engine().drawing;
        if (!d)
            return -1;
        for (const qv::cad::GraphicPtr &g : d->graphics().list()) {
            if (g->kind() != qv::cad::Kind::Rectangle || g->Layer() != QStringLiteral("int") || g->vertices().size() != 4)
                continue;
            const auto &v = g->vertices();
            n += std::fabs(std::fabs(v[2].x - v[0].x) - w) < 1e-6 && std::fabs(std::fabs(v[2].y - v[0].y) - h) < 1e-6;
        }
        return n;
    }
    // How far the structure frames of the drawing reach along y (view 1 over
    // the plan, view 4).
    double profileSpan()
    {
        const qv::cad::DrawingPtr d = CProduzioneDwgBase::engine().drawing;
        if (!d)
            return -1;
        double lo = 1e12, hi = -1e12;
        for (const qv::cad::GraphicPtr &g : d->graphics().list())
            if (g->Layer() == QStringLiteral("PROFILI"))
                for (const auto &v : g->vertices()) {
                    lo = std::min(lo, v.y);
                    hi = std::max(hi, v.y);
                }
        return hi - lo;
    }
    // The cut-out typed into the dialog's fields and "Aggiungi" pressed.
    static void addCutOut(CDlgLavorazioni &d, bool round, double x, double y, double w, double h)
    {
        d.radio(round ? CDlgLavorazioni::ID_ROUND : CDlgLavorazioni::ID_RECTANGLE)->click();
        typeInto(d.edit(CDlgLavorazioni::ID_WIDTH), QString::number(w));
        typeInto(d.edit(CDlgLavorazioni::ID_HEIGHT), QString::number(h));
        typeInto(d.edit(CDlgLavorazioni::ID_X), QString::number(x));
        typeInto(d.edit(CDlgLavorazioni::ID_Y), QString::number(y));
        d.button(CDlgLavorazioni::ID_ADD)->click();
    }
};

// The right wall's first panel of module 1: cut-outs refused and accepted
// by their rules, a typo in the grid refused, the panel made a door; the
// section's door takes the panel's size on wall 1, the drawing shows the
// cut-outs, the saved and reopened unit has them; "Rimuove lavorazione"
// takes one off again.
TEST_F(PanelEditsTest, TheMachiningDialogCutsThePanelAndMakesItADoor)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_GE(unit().m_moduli.size(), 2);
    const svilPann before = panelAt(0, 1, 0);
    ASSERT_FALSE(pann::bEmpty(before));
    ASSERT_EQ(pann::bDoor(before), 0);
    ASSERT_TRUE(before.lavorazioni.isEmpty());
    const double W = pann::x(before), H = pann::y(before);
    CBaseSect *section = unit().FindSezioneAtPosition(before, unit().m_moduli[0], false);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(drawnRectangles(200, 100), 0);

    QString caption;
    int rowsAfterRefusedCircle = -1, rowsAfterCircle = -1, rowsAfterRectangle = -1, rowsAfterRefused = -1;
    QString keptX;
    bool hingeEnabledForDoor = false, hingeEnabledForPanel = true;
    const int result = OpenPanelMachinings(frame->document(), 0, 1, 0, frame, 1, [&](CDlgLavorazioni &d) {
        d.show();
        caption = d.windowTitle();
        hingeEnabledForPanel = d.check(CDlgLavorazioni::ID_HINGE_RIGHT)->isEnabled();
        addCutOut(d, true, 40, 300, 100, 100);
        rowsAfterRefusedCircle = d.grid()->rowCount();
        addCutOut(d, true, 50, 300, 100, 100);
        rowsAfterCircle = d.grid()->rowCount();
        addCutOut(d, false, std::floor(W) - 200, 0, 200, 100);
        rowsAfterRectangle = d.grid()->rowCount();
        addCutOut(d, false, std::floor(W) - 199, 0, 200, 100);
        rowsAfterRefused = d.grid()->rowCount();
        // A typo in the first row's x, as the cell's editor hands it in:
        // refused, the cell keeps its value.
        d.grid()->item(0, CDlgLavorazioni::CMyGridLavWnd::ColX)->setText(QStringLiteral("5O"));
        keptX = d.grid()->item(0, CDlgLavorazioni::CMyGridLavWnd::ColX)->text();
        d.radio(CDlgLavorazioni::ID_KIND_DOOR)->click();
        keepPicture(&d, QStringLiteral("DlgLavorazioni.png"));
        hingeEnabledForDoor = d.check(CDlgLavorazioni::ID_HINGE_RIGHT)->isEnabled();
        d.button(1)->click();
        return d.result();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(caption, QStringLiteral("Lavorazioni - Pannello %1x%2 mm").arg(W, 0, 'f', 0).arg(H, 0, 'f', 0));
    EXPECT_FALSE(hingeEnabledForPanel);
    EXPECT_TRUE(hingeEnabledForDoor);
    EXPECT_EQ(rowsAfterRefusedCircle, 0);
    EXPECT_EQ(rowsAfterCircle, 1);
    EXPECT_EQ(rowsAfterRectangle, 2);
    EXPECT_EQ(rowsAfterRefused, 2);
    EXPECT_EQ(keptX, QStringLiteral("50"));
    EXPECT_EQ(boxes(), QStringLiteral("Il valore \"5O\" non è un numero.")) << boxes().toStdString();

    // The panel and its section.
    const svilPann &p = panelAt(0, 1, 0);
    EXPECT_EQ(pann::bDoor(p), 1);
    ASSERT_EQ(p.lavorazioni.size(), 2);
    EXPECT_EQ(p.lavorazioni[0].id, CutOutRound);
    EXPECT_DOUBLE_EQ(p.lavorazioni[0].d3, 50);
    EXPECT_EQ(p.lavorazioni[1].id, CutOutRectangle);
    EXPECT_EQ(p.lavorazioni[1].v6, 200);
    EXPECT_EQ(p.lavorazioni[1].v7, 100);
    EXPECT_DOUBLE_EQ(section->m_dLargPorta, W);
    EXPECT_DOUBLE_EQ(section->m_dAltPorta, H);
    EXPECT_EQ(section->m_nLatoPorta, 1);
    EXPECT_TRUE(frame->document()->IsModified());
    // The panel list has the door with its two cut-outs.
    int entry = -1;
    for (int e = 0; e < unit().m_elencoPannelliArray.size(); ++e) {
        const PannelliDim &d = unit().m_elencoPannelliArray[e];
        if (d.bDoor == 1 && d.lavorazioni.size() == 2 && d.etichette.value(0).testo == QStringLiteral("1B"))
            entry = e;
    }
    ASSERT_GE(entry, 0);
    // The drawing shows the rectangle on view 1.
    EXPECT_EQ(drawnRectangles(200, 100), 1);

    // Saved: the unit row's panels hold the door and its cut-outs, and they
    // read back as they were edited.
    const svilPann edited = p;
    m_boxes.clear();
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const QString where = QStringLiteral("WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 0 AND PARETE = 1").arg(unit().IDOfferRighe);
    EXPECT_EQ(value(QStringLiteral("SELECT BDOOR FROM OFFERTA_PANNELLI %1 ORDER BY ID").arg(where)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTA_LAVORAZIONI_PANNELLI %1 AND IDPANN = 0").arg(where)).toInt(),
              2);
    const int idOffer = unit().IDOffer;
    command(32860);   // CAD mode ends before the offer opens again
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().IDOffer, idOffer);
    ASSERT_TRUE(qv::LoadEsecutivo(unit(), offers()));
    ASSERT_GE(unit().m_moduli.size(), 1);
    ASSERT_GE(unit().m_moduli[0].pareti.size(), 2);
    ASSERT_GE(unit().m_moduli[0].pareti[1].pannelli.size(), 1);
    const svilPann &back = panelAt(0, 1, 0);
    EXPECT_EQ(pann::bDoor(back), 1);
    EXPECT_EQ(pann::portaPronta(back), pann::portaPronta(edited));
    EXPECT_DOUBLE_EQ(pann::x(back), pann::x(edited));
    EXPECT_DOUBLE_EQ(pann::posx(back), pann::posx(edited));
    EXPECT_EQ(back.lavorazioni, edited.lavorazioni);
}

TEST_F(PanelEditsTest, RemoveMachiningTakesTheSelectedCutOutOffItsPanels)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    const int result = OpenPanelMachinings(frame->document(), 0, 1, 0, frame, 1, [&](CDlgLavorazioni &d) {
        addCutOut(d, true, 100, 300, 100, 100);
        addCutOut(d, false, 300, 0, 200, 100);
        d.button(1)->click();
        return d.result();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(panelAt(0, 1, 0).lavorazioni.size(), 2);
    // The first cut-out of the panel's list entry selected, as the drawing's click selects it.
    int entry = -1;
    for (int e = 0; e < unit().m_elencoPannelliArray.size(); ++e)
        if (unit().m_elencoPannelliArray[e].lavorazioni.size() == 2)
            entry = e;
    ASSERT_GE(entry, 0);
    unit().m_pannelloListaSelezionato = qint16(entry);
    unit().m_lavorazioneSelezionata = 8000;
    EXPECT_EQ(qv::production::RemoveSelectedMachining(frame->document(), frame, 1), 1);
    ASSERT_EQ(panelAt(0, 1, 0).lavorazioni.size(), 1);
    EXPECT_EQ(panelAt(0, 1, 0).lavorazioni[0].id, CutOutRectangle);
    EXPECT_EQ(drawnRectangles(200, 100), 1);
    // An index the entry has not: nothing.
    unit().m_lavorazioneSelezionata = 8005;
    EXPECT_EQ(qv::production::RemoveSelectedMachining(frame->document(), frame, 1), 0);
    // A cut-out added and the dialog cancelled: the panel stays as it was.
    const int cancelled = OpenPanelMachinings(frame->document(), 0, 1, 0, frame, 1, [&](CDlgLavorazioni &d) {
        addCutOut(d, true, 100, 300, 100, 100);
        EXPECT_EQ(d.grid()->rowCount(), 2);
        d.button(2)->click();
        return d.result();
    });
    EXPECT_EQ(cancelled, QDialog::Rejected);
    EXPECT_EQ(panelAt(0, 1, 0).lavorazioni.size(), 1);
}

// A check text that asks: the user confirms a size smaller than the
// sections' space needs gave, and the unit takes it.
TEST_F(PanelEditsTest, ASizeThatDoesNotFitIsTakenWhenTheUserConfirmsIt)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("language"),
                  {QStringLiteral("UPDATE Italiano SET DESCR = 'Dimensioni insufficienti. Confermare?' WHERE IDDESCR = 143132")});
    }));
    const double width = unit().GetOuterBaseAt(99);
    frame->runOuterSizeDialog = [width](CDlgSetDimZAZ &d) {
        typeInto(d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH), QString::number(width - 100));
        d.okButton()->click();
        return d.result();
    };
    m_boxes.script(IDYES);
    command(10119);
    ASSERT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(m_boxes.boxes()[0].text, QStringLiteral("Dimensioni insufficienti. Confermare?"));
    EXPECT_EQ(m_boxes.boxes()[0].flags & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), width - 100);
}

// "Modifica dimensioni ZAZ": a unit without a return branch shows its
// return size empty and disabled and takes only the supply size; two changes
// and the end of CAD mode give the first size back.
TEST_F(PanelEditsTest, OuterSizeChangesAndComesBackWhenCadModeEnds)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_EQ(unit().PosRipresa, -1);
    const double width = unit().GetOuterBaseAt(99), height = unit().GetOuterAltezzaAt(99);
    ASSERT_NE(width, 1200);
    const double span = profileSpan();
    ASSERT_GT(span, 0);
    QStringList seen;
    const auto answer = [&](const QString &typed) {
        frame->runOuterSizeDialog = [&seen, typed](CDlgSetDimZAZ &d) {
            d.show();
            seen << QStringLiteral("%1 %2 %3|%4 %5 %6")
                        .arg(d.windowTitle(), d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH)->text(),
                             d.edit(CDlgSetDimZAZ::ID_SUPPLY_HEIGHT)->text(),
                             d.edit(CDlgSetDimZAZ::ID_RETURN_WIDTH)->text(), d.edit(CDlgSetDimZAZ::ID_RETURN_HEIGHT)->text())
                        .arg(d.edit(CDlgSetDimZAZ::ID_RETURN_WIDTH)->isEnabled() ? "on" : "off");
            typeInto(d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH), typed);
            keepPicture(&d, QStringLiteral("DlgSetDimZAZ.png"));
            d.okButton()->click();
            return d.result();
        };
    };
    answer(QStringLiteral("1200"));
    command(10119);
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), 1200);
    EXPECT_DOUBLE_EQ(unit().GetOuterAltezzaAt(99), height);
    EXPECT_EQ(unit().PosRipresa, -1);
    EXPECT_TRUE(unit().m_bDimEsterneModificate);
    EXPECT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_TRUE(frame->document()->IsModified());
    // The drawing's plan is as much wider.
    EXPECT_NEAR(profileSpan() - span, 1200 - width, 1e-6);
    answer(QStringLiteral("1300"));
    command(10119);
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), 1300);
    keepPicture(frame, QStringLiteral("CadModeOuterSize.png"));
    const QString w = QString::number(width, 'f', 0), h = QString::number(height, 'f', 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Dimensioni ZAZ %1 %2|0 0 off").arg(w, h),
                                 QStringLiteral("Dimensioni ZAZ 1200 %1|0 0 off").arg(h)}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    command(32860);
    EXPECT_FALSE(frame->m_bCadMode);
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), width);
    EXPECT_DOUBLE_EQ(unit().GetOuterAltezzaAt(99), height);
    EXPECT_FALSE(unit().m_bDimEsterneModificate);
    EXPECT_FALSE(unit().m_bEsecutivo);
}

// A size no section fits: without its translation the check's own text
// "Check the ZAZ size." warns and the dialog stays open; a size that fits
// closes it. Cancel changes nothing.
TEST_F(PanelEditsTest, ASizeThatDoesNotFitKeepsTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("language"), {QStringLiteral("DELETE FROM Italiano WHERE IDDESCR = 143132"),
                                               QStringLiteral("DELETE FROM English WHERE IDDESCR = 143132")});
    }));
    const double width = unit().GetOuterBaseAt(99);
    bool openAfterWarning = false;
    frame->runOuterSizeDialog = [&](CDlgSetDimZAZ &d) {
        d.show();
        typeInto(d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH), QStringLiteral("0"));
        d.okButton()->click();
        openAfterWarning = d.isVisible() && d.result() == 0;
        typeInto(d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH), QStringLiteral("1250"));
        d.okButton()->click();
        return d.result();
    };
    command(10119);
    EXPECT_TRUE(openAfterWarning);
    ASSERT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(m_boxes.boxes()[0].text, QStringLiteral("Check the ZAZ size."));
    EXPECT_EQ(m_boxes.boxes()[0].title, QStringLiteral("Dimensioni ZAZ"));
    EXPECT_EQ(m_boxes.boxes()[0].flags & MB_ICONMASK, unsigned(MB_ICONWARNING));
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), 1250);

    frame->runOuterSizeDialog = [](CDlgSetDimZAZ &d) {
        typeInto(d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH), QStringLiteral("1400"));
        d.cancelButton()->click();
        return d.result();
    };
    command(10119);
    EXPECT_DOUBLE_EQ(unit().GetOuterBaseAt(99), 1250);
    EXPECT_NE(width, 1250);
}

} // namespace
