// The report page of the filter sections in a real unit of the sample: the
// template a filter loads (with or without a prefilter, from the sample's
// report folder) and its report values (class, pressure drops of both
// stages, cells, air flow, annual energy) against hand-worked values.

#include "KindsFixture.h"

#include "core/NumberText.h"
#include "platform/Settings.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/SectAccessoriesGrid.h"

#include <memory>

namespace {

using kindstest::KindsTest;

class FilterReportTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->SERIEMAC = 1;
        unit->CRITFILTRI = 1;
        unit->FILTRIMEDI = 1;
        unit->MISUREFISSATE = 0;
        setOption("DIMINTERNEDABATTERIA", 0);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        PrintLanguage().Open(QStringLiteral("Italiano"));
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
        m_grids.clear();
        KindsTest::TearDown();
    }
    // A passage of 1250 x 1250 mm carrying 10000 m3/h.
    void passage()
    {
        unit->Altezza = unit->ALTEZZA2 = 1250;
        unit->Base = unit->BASE2 = 1250;
        unit->Alt1 = 1190;
        unit->Base1 = 1150;
        unit->Portata = 10000;
    }
    // A filter appended to the unit with its accessories loaded as its page loads them.
    template <class T> T *addFilter(int code)
    {
        T *f = add<T>(code);
        if (!f)
            return nullptr;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = f;
        grid->LoadAccessori(false);
        m_grids.insert(f, grid);
        renumber();
        f->CalcLunghezza(unit->IDMacchina);
        return f;
    }
    void choose(CBaseSect *s, int accessory, int value)
    {
        qv::SectionGridLogic &grid = *m_grids.value(s);
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
    }
    static QString reportValue(CBaseSect *s, int n)
    {
        QString text = QStringLiteral("old");
        s->GetReportVar(n, text);
        return text;
    }
    static QString text(int id, std::initializer_list<QString> values = {})
    {
        QString t = PrintLanguage().GetText(id);
        int n = 1;
        for (const QString &v : values)
            t.replace(QStringLiteral("(V%1)").arg(n++), v);
        return t;
    }
    QHash<CBaseSect *, std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

TEST_F(FilterReportTest, BagFilterClassDropsCellsAndEnergy)
{
    passage();
    auto *f = addFilter<CFiltriATasca>(11);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    f->GetPerditaCarico(0);
    // F7 bags, four 592 x 592 x 636 cells, 1.401856 m2; clean 50.4 Pa at
    // 1.98 m/s, final 300 Pa, design their mean 175.2 Pa; no prefilter.
    // Annual energy of an F7 bag (efficiency code 3): 335 x 0.9444 x 6000 /
    // 1000 x 0.5 = 949.2 kWh.
    const struct {
        int n;
        QString value;
    } cases[] = {
        {790, QStringLiteral("F7")},
        // The drops with the filter page's one decimal.
        {100, text(80210, {QStringLiteral("50.4")})},
        {110, text(80220, {QStringLiteral("175.2")})},
        {120, text(80230, {QStringLiteral("300.0")})},
        {105, text(80223, {QStringLiteral("175.2"), QStringLiteral("50.4"), QStringLiteral("300.0")})},
        {889, text(90863, {QStringLiteral("50.4"), QStringLiteral("175.2"), QStringLiteral("300.0")})},
        {2001, QStringLiteral("50.4")},
        {2201, QStringLiteral("300.0")},
        {205, QStringLiteral(" ")},   // no prefilter: nothing for 205 to 208
        {206, QStringLiteral(" ")},
        {208, QStringLiteral(" ")},
        {776, QStringLiteral("10000")},
        {775, QStringLiteral("1.40")},
        {1000, QStringLiteral("592 x 592 x 636")},
        {1008, QStringLiteral("4")},
        {1001, QString()},            // no half cells
        {1018, text(168260)},
        {122, text(190565) + QStringLiteral(": 949 kWh/annum")},
        {4567, QStringLiteral("/bpr_filter_softbag.bmp")},
        {1790, QStringLiteral(" F9")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reportValue(f, c.n), c.value) << c.n;

    // The supply side's drop is asked at position 99 and the section keeps its place.
    const int position = f->m_nPosizione;
    EXPECT_EQ(reportValue(f, 10000), text(80210, {QStringLiteral("50.4")}));
    EXPECT_EQ(f->m_nPosizione, position);

    // An M5 bag (efficiency code 2): 182.5 x 0.9444 x 6000 / 1000 x 0.5 = 517.
    choose(f, CFiltriATasca::AccClasse, 14);
    EXPECT_EQ(reportValue(f, 790), QStringLiteral("M5"));
    EXPECT_EQ(reportValue(f, 122), text(190565) + QStringLiteral(": 517 kWh/annum"));
    // The "/d" mark 71 prints nothing.
    QString descr = QStringLiteral("old");
    f->GetReportDescr(71, descr);
    EXPECT_EQ(descr, QString());
}

TEST_F(FilterReportTest, CellFilterTemplateAndPrefilterStage)
{
    passage();
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    ASSERT_TRUE(f->LoadReportTemplate(0, 0));
    EXPECT_EQ(f->m_strTemplate, QStringLiteral("FiltroGenerico.ogl"));
    EXPECT_EQ(reportValue(f, 790), QStringLiteral("G4"));
    EXPECT_EQ(reportValue(f, 1018), text(168243));
    EXPECT_EQ(reportValue(f, 887), QStringLiteral(" "));   // no prefilter chosen

    // A G4 prefilter stage: the other template and the drops of both stages.
    choose(f, CFiltriACella::AccClasse, 566);
    choose(f, CFiltriACella::AccPrefiltro, 745);
    ASSERT_TRUE(f->m_bPrefiltro);
    ASSERT_TRUE(f->CheckDimensioni(true));
    f->GetPerditaCarico(0);
    ASSERT_TRUE(f->LoadReportTemplate(0, 0));
    EXPECT_EQ(f->m_strTemplate, QStringLiteral("FiltroGenericoPre.ogl"));
    const auto d = [](double v) { return QString::asprintf("%.1f", v); };
    EXPECT_EQ(reportValue(f, 100), text(80210, {d(f->m_dpIniziale) + QStringLiteral(" + ") + d(f->m_dpPreIniziale)}));
    EXPECT_EQ(reportValue(f, 120), text(80230, {QStringLiteral("150.0 + 150.0")}));
    EXPECT_EQ(reportValue(f, 208), text(80238, {QStringLiteral("150.0")}));
    EXPECT_EQ(reportValue(f, 887), text(90869, {text(10290), text(130930)}));
    EXPECT_EQ(reportValue(f, 790), QStringLiteral("M5"));
}

} // namespace
