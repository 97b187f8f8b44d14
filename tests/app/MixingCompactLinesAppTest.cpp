// The Korvin line's mixing boxes in the running program: a Korvin unit made
// through "Start..." and the unit wizard, whose accessory page offers the
// return-side opening of the horizontal two-pipe template. The opening the
// user picks there adds the damper section at the unit's start; its drop
// and report follow that choice, and the two-damper box of the Korvin
// mixing template draws the Korvin damper and grille and names the blocks of
// the production drawing by the same choice.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/UnitView.h"
#include "core/Language.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "sections/framework/BaseSect.h"
#include "platform/ProgramMessages.h"
#include "cad/CadModel.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

using qv::test::whenModal;

class MixingCompactLinesAppTest : public qv::test::RunningProgramTest {
protected:
    void startWithPictures()
    {
        start([](qv::test::Installation &inst) {
            const QString sample = qv::test::sampleDataRoot();
            for (const char *folder : {"/bmp", "/disegni"})
                ASSERT_TRUE(QFile::link(sample + QLatin1String(folder), inst.root() + QLatin1String(folder)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Start...", Korvin, 3,000 m3/h, the first listed size and the Korvin
    // template `templateId` (0: the first listed); on the accessory page
    // the return-side opening `opening` (by its list data, -1: the page as
    // it comes), then OK.
    void newKorvinUnit(int opening, int templateId = 0)
    {
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("3000")).oks(3);
        answer.beforeOk([this, opening, templateId](CSelAHUDlgSheet *w) {
            if (templateId > 0) {
                auto *templates = w->page1()->controlAs<QComboBox>(1730);
                const int i = templates->findData(templateId);
                m_templateListed = i >= 0;
                if (i >= 0) {
                    templates->setCurrentIndex(i);
                    emit templates->activated(i);
                }
            }
            qv::test::pressOk(w); // to the treatments page
            qv::test::pressOk(w); // to the accessory page
            auto *acc = qobject_cast<CSelAccessoriKorvin *>(w->pageAccessori());
            m_sawKorvinPage = acc != nullptr;
            if (acc) {
                auto *returnSide = acc->controlAs<QComboBox>(1018);
                m_returnSideEnabled = returnSide->isEnabled();
                if (opening >= 0 && returnSide->isEnabled())
                    returnSide->setCurrentIndex(returnSide->findData(opening));
                // The user reads the list: the item is picked by its text.
                for (const QString &wanted : m_openingTexts)
                    if (const int i = returnSide->findText(wanted); i >= 0 && returnSide->isEnabled())
                        returnSide->setCurrentIndex(i);
                QApplication::processEvents(); // the page's controls come up
                if (auto *label = acc->controlAs<QLabel>(1701)) {
                    m_returnLabel = label->text();
                    m_returnLabelNamesList = label->isVisibleTo(acc);
                }
                if (auto *label = acc->controlAs<QLabel>(1702))
                    m_supplyLabelShown = label->isVisibleTo(acc);
            }
        });
        newUnitFromStart(1038, answer);
    }
    // "Start...", Pradel, 2,000 m3/h, the first listed size; on the accessory
    // page the option `option` ticked, then OK.
    void newPradelUnit(int option)
    {
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        answer.beforeOk([option](CSelAHUDlgSheet *w) {
            qv::test::pressOk(w); // to the treatments page
            qv::test::pressOk(w); // to the accessory page
            if (auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori()))
                acc->box(option)->click();
        });
        newUnitFromStart(1037, answer);
    }
    CCamereMiscela *boxOfKind(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<CCamereMiscela *>(s);
        return nullptr;
    }
    // Draws the unit view as the screen shows it.
    void drawUnitView()
    {
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        view->viewport()->grab();
    }
    static QString printText(int id) { return PrintLanguage().GetText(id); }

    // Texts of the return-side opening to pick on the accessory page (either language).
    QStringList m_openingTexts;
    QString m_returnLabel;
    bool m_returnLabelNamesList = false;
    bool m_supplyLabelShown = true;
    bool m_sawKorvinPage = false;
    bool m_templateListed = false;
    bool m_returnSideEnabled = false;
};

TEST_F(MixingCompactLinesAppTest, TheReturnOpeningChosenInTheWizardMakesTheDamperSectionATwoDamperItem)
{
    startWithPictures();
    newKorvinUnit(3); // damper and grille on the return side
    ASSERT_TRUE(m_sawKorvinPage);
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_TRUE(m_returnSideEnabled) << "template " << unit().MODULARE;
    EXPECT_EQ(unit().m_acchrh[55][1], 3);

    CCamereMiscela *box = boxOfKind(6);
    ASSERT_NE(box, nullptr) << "the return opening adds its damper section";
    EXPECT_EQ(box, unit().GetSezione(0));
    EXPECT_EQ(box->m_nAccType, 218);
    EXPECT_EQ(box->OpeningSetting10(0), 3);
    EXPECT_EQ(box->OpeningSetting10(1), 0);
    EXPECT_EQ(box->PictureVariant10(), 214);
    // The drop is the unit's two-damper item at its air flow.
    EXPECT_NEAR(box->GetPerditaCarico(0), unit().CalcTempo(214, -1), 1e-9);
    EXPECT_NE(unit().CalcTempo(214, -1), unit().CalcTempo(211, -1));
    // The report names the section by the opening.
    QString text;
    box->GetReportVar(1, text);
    EXPECT_EQ(text, printText(3200051));
    EXPECT_FALSE(text.trimmed().isEmpty());

    // Saved and opened again: the same choice, the same item.
    save();
    const int offer = unit().IDOffer;
    ASSERT_NE(offer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    frame->OnOpenOfferById(offer);
    CCamereMiscela *again = boxOfKind(6);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_nAccType, 218);
    EXPECT_EQ(again->PictureVariant10(), 214);
}

// The layout drawing of the production view: the two-damper box's roof
// damper stands on its side block's top, its grille on the block's front
// (the upstream end), the plan view's grille in its plan block.
TEST_F(MixingCompactLinesAppTest, TheLayoutDrawingPlacesTheTwoDamperBoxsBlocksOnItsOpenings)
{
    startWithPictures();
    newKorvinUnit(2, 973001);
    CCamereMiscela *box = boxOfKind(7);
    ASSERT_NE(box, nullptr);
    CProduzioneDwgView *view = frame->drawingView();
    view->setOffer(&unit());
    ASSERT_TRUE(view->PrepareProductionDrawing()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    view->OnRegenerateCommand();
    const qv::cad::DrawingPtr drawing = CProduzioneDwgBase::engine().drawing;
    ASSERT_NE(drawing, nullptr);
    QHash<QString, QList<qv::cad::Box>> placed;
    for (const qv::cad::GraphicPtr &g : drawing->graphics().list())
        if (g->kind() == qv::cad::Kind::BlockInsert)
            placed[g->blockName].append(g->BoundingBox());
    ASSERT_EQ(placed.value(QStringLiteral("SERRSUP_L")).size(), 1) << QStringList(placed.keys()).join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(placed.value(QStringLiteral("GRIGLIAFRONT_L")).size(), 1);
    ASSERT_EQ(placed.value(QStringLiteral("GRIGLIAFRONT_P")).size(), 1);
    EXPECT_FALSE(placed.contains(QStringLiteral("SERRFRONT_L")));
    const CBaseSect::CadRect side = box->m_rcDwg;
    const qv::cad::Box roof = placed.value(QStringLiteral("SERRSUP_L")).first();
    EXPECT_NEAR(roof.minY, side.top, 1e-6);
    EXPECT_GE(roof.minX, side.left - 1e-6);
    EXPECT_LE(roof.maxX, side.right + 1e-6);
    const qv::cad::Box grille = placed.value(QStringLiteral("GRIGLIAFRONT_L")).first();
    EXPECT_NEAR(grille.maxX, side.right, 1e-6);
    EXPECT_GT(grille.minY, side.bottom);
    EXPECT_LT(grille.maxY, side.top);
    const qv::cad::Box plan = placed.value(QStringLiteral("GRIGLIAFRONT_P")).first();
    EXPECT_NEAR(plan.maxX, box->m_rcDwgVista.right, 1e-6);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CProduzioneDwgBase::resetEngine();
}

TEST_F(MixingCompactLinesAppTest, WithoutAnOpeningNothingIsAddedAndABoxCountsOneDamper)
{
    startWithPictures();
    newKorvinUnit(-1);
    ASSERT_EQ(unit().SERIEMAC, 10);
    EXPECT_EQ(unit().m_acchrh[55][1], 0);
    EXPECT_EQ(boxOfKind(6), nullptr);
}

TEST_F(MixingCompactLinesAppTest, ATwoDamperBoxDrawsTheKorvinDamperAndGrilleAndNamesItsBlocks)
{
    // The Korvin template that mixes outdoor and return air, with only a
    // grille on the return side: the damper section added at the start, a
    // grille picture on the two-damper box, the grille blocks.
    startWithPictures();
    newKorvinUnit(2, 973001);
    ASSERT_TRUE(m_templateListed);
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_EQ(unit().MODULARE, 973001);
    ASSERT_EQ(unit().m_acchrh[55][1], 2);
    CCamereMiscela *single = boxOfKind(6);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->PictureVariant10(), 214);
    CCamereMiscela *box = boxOfKind(7);
    ASSERT_NE(box, nullptr) << "the template's two-damper box";
    EXPECT_GT(box->m_nPosizione, 1);
    drawUnitView();
    EXPECT_TRUE(box->m_sovrapposizioni.contains(QStringLiteral("GRIGLIA1.wmf")))
        << box->m_sovrapposizioni.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(box->m_sovrapposizioni.contains(QStringLiteral("SERRANDA1.wmf")));
    for (const auto &[name, rect] : box->m_rettSovrapposizioni)
        EXPECT_TRUE(box->m_rcPicture.adjusted(-1, -1, 1, 1).contains(rect.toAlignedRect())) << name.toStdString();

    // The blocks of the production drawing by view.
    box->DrawDwgDamper(1, 0);
    EXPECT_EQ(box->m_blocchiSerrande, (QStringList{QStringLiteral("SERRSUP_L"), QStringLiteral("GRIGLIAFRONT_L")}));
    box->DrawDwgDamper(2, 0);
    EXPECT_EQ(box->m_blocchiSerrande, QStringList{QStringLiteral("GRIGLIAFRONT_P")});
    box->DrawDwgDamper(3, 0);
    EXPECT_EQ(box->m_blocchiSerrande, QStringList{QStringLiteral("SERRSUP_F")});
    // The two-damper box's report names its opening kind.
    QString text;
    box->GetReportVar(1, text);
    EXPECT_EQ(text, printText(3200043));
    // Its drop stays the larger of the unit's one- and two-damper items.
    EXPECT_NEAR(box->GetPerditaCarico(0), std::max(unit().CalcTempo(211, -1), unit().CalcTempo(214, -1)), 1e-9);
}

TEST_F(MixingCompactLinesAppTest, ThePradelReturnFlangeBoxOpeningTheUnitFacesTheOtherWay)
{
    // The Pradel option "FRP" adds a single damper box of its own variant at
    // the unit's start; a front damper box there is drawn mirrored for that
    // variant.
    startWithPictures();
    newPradelUnit(1129);
    ASSERT_EQ(unit().SERIEMAC, 9);
    CCamereMiscela *box = boxOfKind(6);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_nAccType, 219);
    EXPECT_EQ(box->m_nPosizione, 1);
    ASSERT_EQ(box->GetValAccessorio(26), 63); // the front damper
    ASSERT_NE(box->GetValAccessorio(21), 492);
    EXPECT_EQ(box->AdjustMirrorFlag(1, 1), 1);
}

} // namespace

namespace {

// The return-side list of the Korvin accessory page stands under its name,
// and its items say what the unit's two-damper box gets: the damper item
// puts a damper on the box, the grille item a grille.
struct ReturnItem {
    QStringList texts; // Italian, English
    int setting;
    QString shown;
    QString notShown;
};

class KorvinReturnListAppTest : public MixingCompactLinesAppTest,
                                public ::testing::WithParamInterface<ReturnItem> {};

TEST_P(KorvinReturnListAppTest, TheReturnItemTheUserReadsIsWhatTheBoxGets)
{
    startWithPictures();
    m_openingTexts = GetParam().texts;
    newKorvinUnit(-1, 973001);
    ASSERT_TRUE(m_sawKorvinPage);
    ASSERT_TRUE(m_templateListed);
    EXPECT_EQ(m_returnLabel, QStringLiteral("Ripresa"));
    EXPECT_TRUE(m_returnLabelNamesList);
    EXPECT_FALSE(m_supplyLabelShown);
    ASSERT_EQ(unit().SERIEMAC, 10);
    EXPECT_EQ(unit().m_acchrh[55][1], GetParam().setting);
    CCamereMiscela *box = boxOfKind(7);
    ASSERT_NE(box, nullptr);
    drawUnitView();
    EXPECT_TRUE(box->m_sovrapposizioni.contains(GetParam().shown))
        << box->m_sovrapposizioni.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(box->m_sovrapposizioni.contains(GetParam().notShown));
}

INSTANTIATE_TEST_SUITE_P(
    Items, KorvinReturnListAppTest,
    ::testing::Values(ReturnItem{{QStringLiteral("Ripresa con serranda"), QStringLiteral("Return with damper")}, 1,
                                 QStringLiteral("SERRANDA1.wmf"), QStringLiteral("GRIGLIA1.wmf")},
                      ReturnItem{{QStringLiteral("Ripresa con griglia"), QStringLiteral("Return with grille")}, 2,
                                 QStringLiteral("GRIGLIA1.wmf"), QStringLiteral("SERRANDA1.wmf")}));

} // namespace

namespace {

// A three-damper box added to a Korvin unit after its plate exchanger is the
// unit's second return junction: the renumbering marks it, and its page keeps
// the return damper on the end wall (229) whatever the user picks, as a
// vertical unit's page does.
TEST_F(MixingCompactLinesAppTest, TheMarkedThreeDamperBoxKeepsItsReturnDamperOnTheEndWall)
{
    startWithPictures();
    newKorvinUnit(-1);
    ASSERT_EQ(unit().SERIEMAC, 10);
    bool recovery = false;
    for (CBaseSect *s : unit().Sezioni())
        recovery = recovery || s->m_nTipo == 22;
    ASSERT_TRUE(recovery) << "the Korvin template's plate exchanger";
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(8) | (0xFFFFu << 16), 65000);
    CCamereMiscela *box = boxOfKind(8);
    ASSERT_NE(box, nullptr) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(box->m_nAccoppiamento, -2);
    // Neither of the other reasons for the end wall holds.
    ASSERT_FALSE(unit().Verticale);
    ASSERT_EQ(unit().FIANCO, 0);

    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    view->viewport()->grab();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box->m_rcPicture.normalized().center());
    QCoreApplication::processEvents();
    CCameraMiscelaView *tabs = nullptr;
    for (CCameraMiscelaView *v : frame->findChildren<CCameraMiscelaView *>())
        if (v->isVisible())
            tabs = v;
    ASSERT_NE(tabs, nullptr);
    CBaseGridRT *page = tabs->Page(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_pSezione, box);
    ASSERT_EQ(page->ShownKind(), 8);
    EXPECT_FALSE(unit().Verticale) << "the page leaves a marked box horizontal";

    CSectionGrid *grid = page->Grid();
    const int row = grid->Logic().FindRow(41);
    ASSERT_GE(row, 1);
    auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
    ASSERT_NE(combo, nullptr);
    for (const int picked : {93, 229}) {
        const int i = combo->findData(picked);
        ASSERT_GE(i, 0) << picked;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        EXPECT_EQ(box->GetValAccessorio(41), 229) << "picked " << picked;
    }
    EXPECT_EQ(box->m_nTipo, 8);
}

} // namespace
