// The water coil page's Calculate never ends without an answer. In the
// running program: a heating coil added to a new template ("Nuovo template")
// is not calculated there, and the page says so; the same coil, with its own
// winter inlet of -5 °C, calculates in the sample's Brenvik M unit of offer
// 2026-3; an outlet temperature
// above the range of its section kind, or no liquid inlet temperature, is
// named instead of being ignored, and so is a coil asked for no rows.

#include "ProgramFixture.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CoilCalculateSaysWhyAppTest : public qv::test::RunningProgramTest {
protected:
    // A heating coil at the end of the unit, as the palette adds it, and its page.
    CBatteriaBaseView *addHeatingCoil(CBatteriaSect *&coil, int at = -1)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(4) | (0xFFFFu << 16),
                               at < 0 ? 65000 : 65000 + at);
        coil = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (s && s->m_nTipo == 4)
                coil = dynamic_cast<CBatteriaSect *>(s);
        if (!coil)
            return nullptr;
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(coil)), 0);
        QCoreApplication::processEvents();
        for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
            if (p->m_pSezione == coil)
                return p;
        return nullptr;
    }
    void type(CBatteriaBaseView *page, int id, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(page->Control(id));
        ASSERT_NE(e, nullptr) << id;
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
};

TEST_F(CoilCalculateSaysWhyAppTest, ATemplatesCoilSaysItIsNotCalculated)
{
    start([](qv::test::Installation &inst) {
        const QString lib = QStringLiteral("/libCalcdllPROK.so");
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
    });
    command(32865); // "Nuovo template"
    ASSERT_TRUE(unit().m_bTemplate);
    CBatteriaSect *coil = nullptr;
    CBatteriaBaseView *page = addHeatingCoil(coil);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(coil->Tgin, -5.0); // the winter design air of a new unit
    ASSERT_TRUE(page->CalcButton()->isEnabled());
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_EQ(boxes(), InterfaceLanguage().GetText(944703));
    EXPECT_LE(coil->Ranghi, 0);
}

TEST_F(CoilCalculateSaysWhyAppTest, TheGymnasiumUnitsNewHeatingCoilAsksForItsRowsThenCalculates)
{
    start([](qv::test::Installation &inst) {
        const QString lib = QStringLiteral("/libCalcdllPROK.so");
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
    });
    // The sample's gymnasium unit (offer 2026-3, Brenvik M), which has no
    // fan yet: a fan, then a heating coil after it.
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_FALSE(unit().m_bTemplate);
    ASSERT_EQ(unit().SERIEMAC, 1);
    for (CBaseSect *s : unit().Sezioni())
        ASSERT_NE(s->m_nTipo, 21);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(21) | (0xFFFFu << 16), 65000);
    CBatteriaSect *coil = nullptr;
    CBatteriaBaseView *page = addHeatingCoil(coil);
    ASSERT_NE(page, nullptr);
    ASSERT_DOUBLE_EQ(coil->Tgin, -5.0);
    ASSERT_TRUE(page->CalcButton()->isEnabled());
    // Its own inlet and water, and no rows asked yet (the unit's treatments
    // give it no heating request): the page asks for the rows instead of
    // passing the maker's refusal on.
    ASSERT_EQ(qobject_cast<QComboBox *>(page->Control(1029))->currentData().toInt(), 3);
    ASSERT_EQ(coil->ValoreSelezione, 0.0);
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_EQ(boxes(), InterfaceLanguage().GetText(944705));
    EXPECT_LE(coil->Ranghi, 0);
    // Two rows: the coil is calculated and heats the air.
    type(page, 1010, QStringLiteral("2"));
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_EQ(coil->Ranghi, 2) << boxes().toStdString();
    EXPECT_GT(coil->Tgout, coil->Tgin);
    EXPECT_LT(coil->Tgout, coil->Tlin);
    EXPECT_GT(coil->Potenza, 0.0);

    // An outlet of 70 °C asked of a section kind that stands -30/+65 °C.
    ASSERT_FALSE(coil->HasNoFanUpstream());
    auto *mode = qobject_cast<QComboBox *>(page->Control(1029));
    ASSERT_NE(mode, nullptr);
    const int outlet = mode->findData(2);
    ASSERT_GE(outlet, 0);
    mode->setCurrentIndex(outlet);
    emit mode->activated(outlet);
    type(page, 1010, QStringLiteral("70"));
    m_boxes.clear();
    page->CalcButton()->click();
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("-30/+65"))) << boxes().toStdString();

    // No liquid inlet temperature.
    type(page, 1010, QStringLiteral("30"));
    type(page, 1012, QStringLiteral("0"));
    m_boxes.clear();
    page->CalcButton()->click();
    EXPECT_EQ(boxes(), InterfaceLanguage().GetText(944704));
}

} // namespace
