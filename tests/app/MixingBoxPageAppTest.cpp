// The mixing box of the Brenvik M mixing template in the running program, as
// an internal user: a double click on the box opens the box's tab view with
// its partner; the damper places of the box and its partner stay consistent;
// a typed damper size the limits refuse is refused and the computed size
// returns; the sizing air flow stops at the branch flow; the choices and an
// accepted typed size survive a save and a reopening. The composite section
// of the same template opens as a filter tab and a coil tab, and an internal
// user sees the advanced tab on a filter page.

#include "ProgramFixture.h"

#include "app/SectionPages.h"
#include "app/UnitView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/ui/AdvancedOptionView.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/MixingRecords.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"

#include <QCheckBox>
#include <cmath>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using qv::test::whenModal;

class MixingBoxPageAppTest : public qv::test::RunningProgramTest {
protected:
    void TearDown() override
    {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
        RunningProgramTest::TearDown();
    }
    // An internal user (level 11) with the given advanced-tab option, on a
    // copy with the section pictures.
    void startAsInternalUser(int showAdvanced = 0)
    {
        start([showAdvanced](qv::test::Installation &inst) {
            const QString sample = qv::test::sampleDataRoot();
            for (const char *folder : {"/bmp", "/disegni"})
                ASSERT_TRUE(QFile::link(sample + QLatin1String(folder), inst.root() + QLatin1String(folder)));
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'SHOWADVOPTION'")
                           .arg(showAdvanced)});
        });
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
        frame->resize(1400, 900);
        frame->show();
    }
    // "Apri template": Brenvik M, 6,000 m3/h at 2.8 m/s, size key 5, the mixing template.
    void openMixingTemplate()
    {
        bool seen = false;
        qv::test::answerTemplateDialog(QStringLiteral("Brenvik M miscela"), &seen);
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, 25) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
    }
    CBaseSect *sectionOfType(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == type)
                return s;
        return nullptr;
    }
    // A double click on the section in the unit drawing; the visible view of the class.
    template <class View>
    View *doubleClick(CBaseSect *section)
    {
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!view || !section)
            return nullptr;
        QCoreApplication::processEvents();
        view->viewport()->grab();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, section->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        for (View *v : frame->findChildren<View *>())
            if (v->isVisible())
                return v;
        return nullptr;
    }
    // Chooses a value in a page's grid as the user does.
    static void choose(CBaseGridRT *page, int accessory, int value)
    {
        CSectionGrid *grid = page->Grid();
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr);
        const int i = combo->findData(value);
        ASSERT_GE(i, 0) << value;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    static void type(CBaseGridRT *page, int id, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(page->Control(id));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static QString text(CBaseGridRT *page, int id) { return qobject_cast<QLineEdit *>(page->Control(id))->text(); }
    static QString ui(int id) { return InterfaceLanguage().GetText(id); }
};

TEST_F(MixingBoxPageAppTest, TheBoxAndItsPartnerKeepTheirDamperPlacesSizesAndFlows)
{
    startAsInternalUser();
    openMixingTemplate();
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds << s->m_nTipo;
    ASSERT_EQ(kinds, (QList<int>{7, 37, 3, 21, 24}));
    auto *box = dynamic_cast<CCamereMiscela *>(sectionOfType(7));
    ASSERT_NE(box, nullptr);
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);
    ASSERT_EQ(partner->m_nTipo, 8);

    auto *view = doubleClick<CCameraMiscelaView>(box);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->count(), 2);
    EXPECT_EQ(view->tabText(0), ui(15015));
    EXPECT_EQ(view->tabText(1), ui(15000));
    CBaseGridRT *boxPage = view->Page(0);
    CBaseGridRT *partnerPage = view->Page(1);
    ASSERT_NE(boxPage, nullptr);
    ASSERT_NE(partnerPage, nullptr);
    EXPECT_EQ(boxPage->m_pSezione, box);
    EXPECT_EQ(partnerPage->m_pSezione, partner);
    // The box shows the single damper's accessories, the partner the return box's.
    EXPECT_EQ(boxPage->ShownKind(), 6);
    EXPECT_EQ(partnerPage->ShownKind(), 8);
    EXPECT_GE(boxPage->Grid()->Logic().FindRow(26), 1);
    EXPECT_GE(partnerPage->Grid()->Logic().FindRow(41), 1);
    EXPECT_EQ(box->m_nTipo, 7);
    EXPECT_EQ(partner->m_nTipo, 8);

    // Both dampers cannot stand on the top wall: the partner's goes to the end wall.
    choose(partnerPage, 41, 93);
    ASSERT_EQ(partner->GetValAccessorio(41), 93);
    choose(boxPage, 26, 61);
    EXPECT_EQ(box->GetValAccessorio(26), 61);
    EXPECT_EQ(partner->GetValAccessorio(41), 229);
    // And back: the box's damper to the end wall puts the partner's on top.
    choose(boxPage, 26, 63);
    EXPECT_EQ(box->GetValAccessorio(26), 63);
    EXPECT_EQ(partner->GetValAccessorio(41), 93);
    // A choice no rule links changes nothing on the other page.
    choose(boxPage, 22, 53);
    EXPECT_EQ(partner->GetValAccessorio(41), 93);
    choose(boxPage, 22, 54);
    EXPECT_EQ(box->m_nTipo, 7);
    EXPECT_EQ(partner->m_nTipo, 8);

    // The sizing air flow stops at the branch flow, and the page says so.
    m_boxes.clear();
    type(boxPage, 1015, QStringLiteral("9000"));
    EXPECT_EQ(text(boxPage, 1015), QStringLiteral("6000"));
    EXPECT_EQ(m_boxes.texts(),
              QStringList{QStringLiteral("Portata di dimensionamento serrande: inserire un numero da 0 a 6000 m3/h")});
    EXPECT_DOUBLE_EQ(box->m_portataDim, 6000.0);
    type(boxPage, 1015, QStringLiteral("4000"));
    EXPECT_DOUBLE_EQ(box->m_portataDim, 4000.0);

    // The computed size, then a typed height the limits refuse: the box says
    // so and the computed size returns.
    qobject_cast<QPushButton *>(boxPage->Control(1080))->click();
    const double width = box->m_serranda.dimB, height = box->m_serranda.dimH;
    ASSERT_GT(width, 0.0);
    ASSERT_GT(height, 0.0);
    EXPECT_EQ(text(boxPage, 1017), QString::number(width, 'f', 0));
    qobject_cast<QCheckBox *>(boxPage->Control(1164))->click();
    ASSERT_EQ(box->m_bDimManuali, 1);
    ASSERT_TRUE(boxPage->Control(1016)->isEnabled());
    m_boxes.clear();
    type(boxPage, 1016, QStringLiteral("4000"));
    qobject_cast<QPushButton *>(boxPage->Control(1147))->click();
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts().first().contains(ui(130406))) << m_boxes.texts().first().toStdString();
    EXPECT_DOUBLE_EQ(box->m_serranda.dimH, height);
    EXPECT_DOUBLE_EQ(box->m_serranda.dimB, width);
    EXPECT_EQ(text(boxPage, 1016), QString::number(height, 'f', 0));

    // A smaller height the limits take stays.
    const double accepted = height - 100.0;
    m_boxes.clear();
    type(boxPage, 1016, QString::number(accepted, 'f', 0));
    qobject_cast<QPushButton *>(boxPage->Control(1147))->click();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double keptHeight = box->m_serranda.dimH;
    EXPECT_NEAR(keptHeight, accepted, 50.0);

    // Saved and opened again: the choices, the flag and the typed size stay.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    frame->OnOpenOfferById(offer);
    auto *again = dynamic_cast<CCamereMiscela *>(sectionOfType(7));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->Partner1(), nullptr);
    EXPECT_EQ(again->GetValAccessorio(26), 63);
    EXPECT_EQ(again->Partner1()->GetValAccessorio(41), 93);
    EXPECT_EQ(again->m_bDimManuali, 1);
    EXPECT_DOUBLE_EQ(again->m_serranda.dimH, keptHeight);
    EXPECT_DOUBLE_EQ(again->m_portataDim, 4000.0);
}

TEST_F(MixingBoxPageAppTest, TheCompositeSectionOpensAPagePerMemberAndTheFilterPageHasTheAdvancedTab)
{
    startAsInternalUser(1);
    openMixingTemplate();
    CBaseSect *composite = sectionOfType(37);
    ASSERT_NE(composite, nullptr);
    auto *view = doubleClick<CMultiSectionView>(composite);
    ASSERT_NE(view, nullptr);
    // A filter tab and a coil tab labelled with their kinds, the first active,
    // and the advanced tab the frame adds for an internal user.
    ASSERT_EQ(view->count(), 3);
    EXPECT_NE(qobject_cast<CFiltriView *>(view->GetTabView(0)), nullptr);
    EXPECT_NE(qobject_cast<CBatteriaBaseView *>(view->GetTabView(1)), nullptr);
    EXPECT_NE(qobject_cast<CAdvancedOptionView *>(view->GetTabView(2)), nullptr);
    EXPECT_EQ(view->currentIndex(), 0);
    auto *members = dynamic_cast<qv::CompositeSection *>(composite);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(view->tabText(0), CBaseSect::GetTypeName(members->Member(0), 0));
    EXPECT_EQ(view->tabText(1), CBaseSect::GetTypeName(members->Member(1), 0));
    EXPECT_EQ(view->tabText(2), ui(60200));
}

TEST_F(MixingBoxPageAppTest, BelowLevel11TheAdvancedTabStaysAway)
{
    startAsInternalUser(1);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 10);
    openMixingTemplate();
    auto *view = doubleClick<CCameraMiscelaView>(sectionOfType(7));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->count(), 2);
    // Nor does the box page offer the typed sizes.
    ASSERT_NE(view->Page(0), nullptr);
    EXPECT_TRUE(view->Page(0)->Control(1164)->isHidden());
    EXPECT_TRUE(view->Page(0)->Control(1147)->isHidden());
}

// Numbers typed into the box's page as a user, each field left with Return:
// a comma is the decimal point; a text that is no number within the field's
// range is refused with the range, and the field and the box keep the value
// they had before the typing began.
TEST_F(MixingBoxPageAppTest, ATypedNumberTakesTheCommaAndOneOutOfRangeIsRefusedSayingTheRange)
{
    startAsInternalUser();
    openMixingTemplate();
    auto *box = dynamic_cast<CCamereMiscela *>(sectionOfType(7));
    ASSERT_NE(box, nullptr);
    auto *view = doubleClick<CCameraMiscelaView>(box);
    ASSERT_NE(view, nullptr);
    CBaseGridRT *page = view->Page(0);
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        const char *typed;
        double CCamereMiscela::*value;
        double taken;         // the value the box takes; NaN: refused
        const char *message;  // the refusal
        int decimals;         // as the field shows the box's value
    } cases[] = {
        {1011, "-2,5", &CCamereMiscela::m_tempInv, -2.5, "", 1},
        {1012, "150", &CCamereMiscela::m_umInv, NAN, "Inverno: inserire un numero da 0 a 100 %", 0},
        {1013, "90", &CCamereMiscela::m_tempEst, NAN, "Estate: inserire un numero da -60 a 80 °C", 1},
        {1013, "27,5", &CCamereMiscela::m_tempEst, 27.5, "", 1},
        {1014, "abc", &CCamereMiscela::m_umEst, NAN, "Estate: inserire un numero da 0 a 100 %", 0},
        {1010, "-5", &CCamereMiscela::m_portata, NAN,
         "Portata di miscela: inserire un numero da 0 a 1000000 m3/h", 0},
        {1015, "2500", &CCamereMiscela::m_portataDim, 2500.0, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const double before = box->*c.value;
        m_boxes.clear();
        type(page, c.id, QString::fromUtf8(c.typed));
        QTest::keyClick(qobject_cast<QLineEdit *>(page->Control(c.id)), Qt::Key_Return);
        if (std::isnan(c.taken)) {
            EXPECT_EQ(m_boxes.texts(), QStringList{QString::fromUtf8(c.message)}) << boxes().toStdString();
            EXPECT_DOUBLE_EQ(box->*c.value, before);
            EXPECT_EQ(text(page, c.id), QString::number(before, 'f', c.decimals));
        } else {
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
            EXPECT_DOUBLE_EQ(box->*c.value, c.taken);
            EXPECT_EQ(text(page, c.id), QString::fromUtf8(c.typed));
        }
    }
    // The unit has no return: the box's damper lets the room air in, and its
    // winter and summer states are the unit's recirculated air's.
    EXPECT_DOUBLE_EQ(unit().TEMPINVRICIR, -2.5);
    EXPECT_DOUBLE_EQ(unit().TEMPESTRICIR, 27.5);
}

TEST_F(MixingBoxPageAppTest, TheCasingTakesThePanelsOfTheBoxsDampersAndFramesThem)
{
    startAsInternalUser();
    openMixingTemplate();
    auto *box = dynamic_cast<CCamereMiscela *>(sectionOfType(7));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsCalcolata());
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);
    // The sections after the box are not calculated yet: the user deletes
    // them from the unit view, the box stays alone in its unit.
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    while (unit().GetNumSezioni() > 1) {
        // The last section the drawing shows (the fan's balancing plenum,
        // of no length here, has no picture to click on).
        view->viewport()->grab();
        CBaseSect *last = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s != box && !s->m_rcPicture.normalized().isEmpty())
                last = s;
        ASSERT_NE(last, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, last->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        const int before = unit().GetNumSezioni();
        view->Action(CCTAView::ID_ELIMINA_SEZIONE)->trigger();
        QCoreApplication::processEvents();
        // A fan goes with its balancing plenum.
        ASSERT_LT(unit().GetNumSezioni(), before) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(unit().Sezioni().first(), box);
    // The box's damper on the top wall (its partner's goes to the end wall),
    // sized on its page.
    auto *boxView = doubleClick<CCameraMiscelaView>(box);
    ASSERT_NE(boxView, nullptr);
    choose(boxView->Page(0), 26, 61);
    ASSERT_EQ(partner->GetValAccessorio(41), 229);
    qobject_cast<QPushButton *>(boxView->Page(0)->Control(1080))->click();
    ASSERT_TRUE(box->IsCalcolata());
    const double width = box->m_serranda.dimB, height = box->m_serranda.dimH;
    ASSERT_GT(width * height, 0.0);
    // The unit's transport modules and their panels, as the price builds them.
    unit().CalcPannelli(true);
    const infoPannelliSezione *module = nullptr;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(box))
            module = &m;
    ASSERT_NE(module, nullptr);
    // The top wall: the omega profiles frame the damper, and the panel
    // between them is the damper's opening.
    EXPECT_EQ(box->m_latoSerranda, 0) << "the partner's end-wall damper was marked last";
    const infoPareteSezione &top = module->pareti.at(4);
    EXPECT_GT(top.size(), 0);
    int taken = 0;
    for (const svilPann &p : top.pannelli) {
        if (pann::bEmpty(p))
            ++taken;
    }
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(box->m_serranda.misura.startsWith(QStringLiteral("N")));
}

TEST_F(MixingBoxPageAppTest, TheUnitViewDrawsTheBoxsDampersOverItsBodyAndTheModuleKeepsItsMarks)
{
    startAsInternalUser();
    openMixingTemplate();
    auto *box = dynamic_cast<CCamereMiscela *>(sectionOfType(7));
    ASSERT_NE(box, nullptr);
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    // The template's box: the partner's damper on the end wall; the view
    // paints its front opening over the box's body.
    ASSERT_EQ(partner->GetValAccessorio(41), 229);
    view->viewport()->grab();
    const auto overlays = [box] { return box->m_sovrapposizioni.join(QLatin1Char(',')).toStdString(); };
    EXPECT_TRUE(box->m_sovrapposizioni.contains(QStringLiteral("salorizzontale.emf"))) << overlays();
    // The box's damper to the top wall on its page: its opening stands on
    // the body, the partner's front opening stays.
    auto *boxView = doubleClick<CCameraMiscelaView>(box);
    ASSERT_NE(boxView, nullptr);
    choose(boxView->Page(0), 26, 61);
    ASSERT_EQ(partner->GetValAccessorio(41), 229);
    view->viewport()->grab();
    EXPECT_TRUE(box->m_sovrapposizioni.contains(QStringLiteral("salorizzontale.emf"))) << overlays();
    const bool outlet = box->GetValAccessorio(21) != 52 && box->GetValAccessorio(21) != 492;
    EXPECT_EQ(box->m_sovrapposizioni.contains(QStringLiteral("salverticale.emf")), outlet) << overlays();
    EXPECT_EQ(box->m_sovrapposizioni.contains(QStringLiteral("grigliah.emf")), box->GetValAccessorio(22) == 53)
        << overlays();
    // On a side wall: the side damper over the body instead.
    choose(boxView->Page(0), 26, 62);
    view->viewport()->grab();
    EXPECT_FALSE(box->m_sovrapposizioni.contains(QStringLiteral("salverticale.emf"))) << overlays();
    EXPECT_TRUE(box->m_sovrapposizioni.contains(QStringLiteral("serrlato2.emf"))
                || box->m_sovrapposizioni.contains(QStringLiteral("sallaterale.emf")))
        << overlays();
    // The transport module that holds the box starts with it: the box opens
    // the unit's row. The sections after the box are not calculated yet:
    // the user deletes them, the box stays alone in its unit.
    while (unit().GetNumSezioni() > 1) {
        // The last section the drawing shows (the fan's balancing plenum,
        // of no length here, has no picture to click on); a fan goes with
        // its plenum.
        view->viewport()->grab();
        CBaseSect *last = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s != box && !s->m_rcPicture.normalized().isEmpty())
                last = s;
        ASSERT_NE(last, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, last->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        const int before = unit().GetNumSezioni();
        view->Action(CCTAView::ID_ELIMINA_SEZIONE)->trigger();
        QCoreApplication::processEvents();
        ASSERT_LT(unit().GetNumSezioni(), before);
    }
    ASSERT_EQ(unit().Sezioni().first(), box);
    boxView = doubleClick<CCameraMiscelaView>(box);
    ASSERT_NE(boxView, nullptr);
    choose(boxView->Page(0), 26, 63);
    qobject_cast<QPushButton *>(boxView->Page(0)->Control(1080))->click();
    ASSERT_TRUE(box->IsCalcolata());
    ASSERT_TRUE(box->IsRowStart());
    unit().CalcPannelli(true);
    const infoPannelliSezione *module = nullptr;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(box) && m.pezzo == 0)
            module = &m;
    ASSERT_NE(module, nullptr);
    const bool strip = box->GetValAccessorio(21) == 52
                       && (box->GetValAccessorio(23) == 55 || box->GetValAccessorio(31) == 73);
    ASSERT_FALSE(strip);
    EXPECT_EQ(qv::mixing::StartMark(*module), 1);
    EXPECT_EQ(qv::mixing::EndMark(*module), 0) << "the box at position 1 of a plain unit";
}

} // namespace
