// The fan page's Compute and the unit's figures in the running program: a
// Compute that changes the fan (another useful pressure typed) brings the
// information bar's sizes (and weight, where it shows one) and the F3 price
// up to the new fan, and
// a Compute with nothing changed leaves them as they were. Observed through
// the bar and F3 both as the program runs for a user and with unchanged work
// checked against a recalculation of the unit.

#include "FanPageFixture.h"

#include "app/InfoBar.h"
#include "platform/ProgramMessages.h"

#include <QPushButton>

namespace {

class FanComputeUnitFiguresAppTest : public qv::test::FanPageTest {
protected:
    struct Figures {
        QString model, sizes, weight;
        Currency price;
        bool operator==(const Figures &) const = default;
    };
    // The chosen fan, the bar's sizes and weight, then F3's price.
    Figures figures()
    {
        QCoreApplication::processEvents();
        Figures f{fan->DATIVENT.codice.trimmed(), frame->infoBar()->text(1160), frame->infoBar()->text(1162), {}};
        priceUnit();
        f.price = unit().m_price;
        return f;
    }
    void typeUseful(const QString &pa)
    {
        qv::test::typeInto(page->UsefulPressureEdit(), pa);
        compute();
    }
};

TEST_F(FanComputeUnitFiguresAppTest, ANewDutyUpdatesTheBarAndPriceAndTheSameDutyLeavesThem)
{
    // A modular Brenvik M unit, whose weight and price count its fan.
    startWith({});
    newBrenvikMUnit();
    // A fan section from the sections' palette.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(21) | (0xFFFFu << 16), 65000);
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    const bool checked = qv::checkUnchangedRecalcs();
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "unchanged work checked" : "as for a user");
        qv::setCheckUnchangedRecalcs(check);
        ASSERT_NO_FATAL_FAILURE(typeUseful(QStringLiteral("100")));
        ASSERT_NO_FATAL_FAILURE(compute());
        ASSERT_NO_FATAL_FAILURE(compute());
        const Figures low = figures();
        ASSERT_FALSE(low.model.isEmpty());
        ASSERT_TRUE(low.price > Currency());
        // Compute again and again with nothing changed: the same fan and figures.
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_FATAL_FAILURE(compute());
            ASSERT_NO_FATAL_FAILURE(compute());
            EXPECT_EQ(figures(), low);
        }
        // Another pressure typed after Computes that changed nothing: another
        // fan, and the bar (read before F3) and the price follow it.
        ASSERT_NO_FATAL_FAILURE(compute());
        ASSERT_NO_FATAL_FAILURE(compute());
        ASSERT_NO_FATAL_FAILURE(typeUseful(QStringLiteral("500")));
        const Figures high = figures();
        EXPECT_NE(high.model, low.model);
        EXPECT_NE(high.sizes, low.sizes);
        EXPECT_NE(high.price, low.price);
        ASSERT_NO_FATAL_FAILURE(compute());
        ASSERT_NO_FATAL_FAILURE(compute());
        EXPECT_EQ(figures(), high);
        // Back to the first pressure: the first fan's figures again.
        ASSERT_NO_FATAL_FAILURE(compute());
        ASSERT_NO_FATAL_FAILURE(typeUseful(QStringLiteral("100")));
        EXPECT_EQ(figures(), low);
    }
    qv::setCheckUnchangedRecalcs(checked);
}

} // namespace
