// The properties pane and the start page wait while an open or "Stampa tutte
// le macchine" takes units through the window, and then show the open unit:
// offer 2026-31's first unit shows the same after a fresh open, after 2026-3
// was open in between, and after its two units were printed (the second one
// loaded for its pages, the first loaded again); 2026-3 shows other rows.

#include "OfferRoundTripFixture.h"

#include "app/EmptyView.h"
#include "app/Workspace.h"
#include "documents/ui/DlgStampaTutti.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

class PanesAfterLoadsAppTest : public qv::test::OfferRoundTripTest {
protected:
    // Every row of the properties pane (label and value) and every label the
    // start page shows.
    QStringList panes()
    {
        QStringList texts;
        CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
        for (int g = 0; g < list->topLevelItemCount(); ++g)
            for (int r = 0; r < list->topLevelItem(g)->childCount(); ++r)
                texts << list->topLevelItem(g)->child(r)->text(0) + QLatin1Char('=')
                             + list->topLevelItem(g)->child(r)->text(1);
        CEmptyView *start = frame->findChild<CEmptyView *>();
        EXPECT_TRUE(start && start->isVisible());
        if (start)
            for (QLabel *l : start->findChildren<QLabel *>())
                if (l->isVisible())
                    texts << l->objectName() + QLatin1Char(':') + l->text();
        return texts;
    }
};

TEST_F(PanesAfterLoadsAppTest, TheyShowTheOpenUnitAfterAnOpenAndAfterPrintingEveryUnit)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    frame->resize(1200, 800);
    frame->show();
    QCoreApplication::processEvents();
    frame->OnOpenOfferById(31);
    ASSERT_EQ(unit().m_righeOfferta.size(), 2) << boxes().toStdString();
    const QStringList first = panes();
    frame->OnOpenOfferById(4);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    EXPECT_NE(panes(), first);
    frame->OnOpenOfferById(31);
    EXPECT_EQ(panes(), first);

    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
        d.accept();
        return d.result();
    };
    command(32831);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().IDOfferRighe, unit().m_righeOfferta.first().IDOFFERRIGHE);
    EXPECT_EQ(panes(), first);
}

} // namespace
