// The mixing pages show the flows the unit's design conditions give each
// damper, also after the pages refresh from the unit (a save and a
// reopening, which refreshes every page): on "Brenvik M miscela" (supply
// only, a kind-7 box carrying the recirculated air, typed on its page, and
// its outdoor-air partner) and "Brenvik M miscela tre serrande" (a kind-8 box
// over both levels: exhaust, recirculation, outdoor air) no damper reads
// 0 m3/h and each page shows its section's flow.

#include "TemplateUnitFixture.h"

#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"

#include <QLineEdit>

namespace {

struct MixingCase {
    const char *name;
    const char *sizeKey;
    int row;
    int boxKind;
};

void PrintTo(const MixingCase &c, std::ostream *os) { *os << "row " << c.row << " " << c.name; }

class MixingFlowsAppTest : public qv::test::TemplateUnitTest, public ::testing::WithParamInterface<MixingCase> {
protected:
    CCamereMiscela *box()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && b->m_nTipo == GetParam().boxKind && !b->Owner())
                return b;
        return nullptr;
    }
    // Each tab of the box's view: the mixing flow its page shows (control
    // 1010, m3/h) and the section's own flow.
    QList<std::pair<double, double>> shownFlows()
    {
        QList<std::pair<double, double>> r;
        CCamereMiscela *b = box();
        auto *view = b ? qobject_cast<CCameraMiscelaView *>(showSection(b)) : nullptr;
        if (!view)
            return r;
        for (int i = 0; i < view->count(); ++i) {
            view->setCurrentIndex(i);
            QCoreApplication::processEvents();
            CBaseGridRT *page = view->Page(i);
            auto *edit = page ? qobject_cast<QLineEdit *>(page->Control(1010)) : nullptr;
            auto *s = page ? dynamic_cast<CCamereMiscela *>(page->m_pSezione) : nullptr;
            r.append({edit ? edit->text().toDouble() : -1.0, s ? s->m_portata : -1.0});
        }
        return r;
    }
    static std::string describe(const QList<std::pair<double, double>> &flows)
    {
        std::string t;
        for (const auto &[shown, own] : flows)
            t += std::to_string(shown) + "/" + std::to_string(own) + " ";
        return t;
    }
};

TEST_P(MixingFlowsAppTest, EveryDamperOfTheBoxShowsItsShareOfTheFlowAfterARefresh)
{
    const MixingCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QString::fromLatin1(c.sizeKey),
                                         QString::fromLatin1(c.name), c.row));
    CCamereMiscela *b = box();
    ASSERT_NE(b, nullptr);
    if (c.boxKind == 7) {
        // The recirculated air typed on the box's page: 2,500 m3/h.
        auto *view = qobject_cast<CCameraMiscelaView *>(showSection(b));
        ASSERT_NE(view, nullptr);
        view->setCurrentIndex(0);
        ASSERT_EQ(view->Page(0)->m_pSezione, b);
        qv::test::typeInto(qobject_cast<QLineEdit *>(view->Page(0)->Control(1010)), QStringLiteral("2500"));
        QCoreApplication::processEvents();
    }
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    save();
    ASSERT_GT(unit().IDOffer, 0);
    // Opened again: every page refreshes from the unit.
    frame->OnOpenOfferById(unit().IDOffer);
    const auto flows = shownFlows();
    ASSERT_FALSE(flows.isEmpty());
    for (const auto &[shown, own] : flows) {
        EXPECT_GT(shown, 0.0) << describe(flows);
        EXPECT_EQ(shown, own) << describe(flows);
    }
    b = box();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->Partner1(), nullptr);
    if (c.boxKind == 7) {
        // The recirculated air as typed, and with the outdoor air the supply.
        EXPECT_EQ(b->m_portata, 2500.0) << describe(flows);
        EXPECT_EQ(b->m_portata + b->Partner1()->m_portata, 6000.0) << describe(flows);
    } else {
        // The recirculating damper carries the unit's recirculated air, the
        // outdoor-air damper its outdoor air.
        ASSERT_NE(b->Partner2(), nullptr);
        EXPECT_EQ(b->Partner1()->m_portata, unit().PORTESTRICIR) << describe(flows);
        EXPECT_EQ(b->Partner2()->m_portata, unit().PORTESTESTERNA) << describe(flows);
    }
}

INSTANTIATE_TEST_SUITE_P(BrenvikM, MixingFlowsAppTest,
                         ::testing::Values(MixingCase{"Brenvik M miscela", "5", 25, 7},
                                           MixingCase{"Brenvik M miscela tre serrande", "6", 32, 8}),
                         [](const ::testing::TestParamInfo<MixingCase> &info) {
                             return "Row" + std::to_string(info.param.row);
                         });

} // namespace
