// The Brenvik Duo's wheel carries the unit's two flows, whatever was made
// before it: its outdoor side the supply, its exhaust side the return, on
// its page, in the stored row and in the printout, as the first unit of a
// session and after other Duo units were saved.

#include "OfferRoundTripFixture.h"

#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QSqlQuery>

namespace {

class DuoFlowsAppTest : public qv::test::OfferRoundTripTest {
protected:
    void startWithLibraries()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Start...", Brenvik Duo, the supply and the return flow typed.
    void newDuo(int supply, int ret)
    {
        auto answer = qv::test::WizardAnswer().flow(QString::number(supply)).beforeSearch([ret](CSelAHUDlgPage1 *page) {
            qv::test::typeInto(page->controlAs<QLineEdit>(1026), QString::number(ret));
        });
        newUnitFromStart(1636, answer);
    }
    CRecupRotativoView *wheelPage(CRecupRotativoSect *w)
    {
        showSection(w);
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(w->m_pPagina));
        return tabs ? qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0)) : nullptr;
    }
    // The unit's wheel on its page, calculated and saved: every place its
    // flows show.
    void expectWheelFlows(int supply, int ret)
    {
        SCOPED_TRACE(testing::Message() << supply << " / " << ret);
        ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
        EXPECT_EQ(unit().GetPortataAt(99), supply);
        EXPECT_EQ(unit().GetPortataAt(-1), ret);
        auto *w = section<CRecupRotativoSect>();
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->PORTESTERNA, supply);
        EXPECT_DOUBLE_EQ(w->PORTESPULSA, ret);
        CRecupRotativoView *page = wheelPage(w);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
        EXPECT_EQ(QLocale::c().toDouble(page->Edit(1009)->text()), supply);
        EXPECT_EQ(QLocale::c().toDouble(page->Edit(1010)->text()), ret);
        EXPECT_DOUBLE_EQ(w->PORTESPULSA, ret);
        save();
        ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
        QSqlQuery q(offers());
        ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PORTESTERNA, PORTESPULSA FROM SEZIONE_RECUP_ROTATIVO "
                                                           "WHERE IDSEZOFFERTA = ?"))));
        q.addBindValue(w->m_nIdSezOfferta);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), supply);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), ret);
    }
};

TEST_F(DuoFlowsAppTest, TheWheelCarriesTheReturnFlowAsTheFirstUnitAndAfterOtherDuosWereSaved)
{
    startWithLibraries();
    newDuo(2000, 1500);
    ASSERT_NO_FATAL_FAILURE(expectWheelFlows(2000, 1500));
    newDuo(2000, 2000);
    ASSERT_NO_FATAL_FAILURE(expectWheelFlows(2000, 2000));
    // Before, the return ratio was applied again to the unit's own flow:
    // 1500 x 1500 / 2000 = 1125 on the page, the row and the printout.
    newDuo(2000, 1500);
    ASSERT_NO_FATAL_FAILURE(expectWheelFlows(2000, 1500));
    // The printout's exhaust flow of the wheel is the return's.
    const QString text = print();
    EXPECT_FALSE(text.contains(QStringLiteral("1125"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1500"))) << text.toStdString();
}

} // namespace
