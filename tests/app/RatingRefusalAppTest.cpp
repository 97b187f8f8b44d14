// A rating that fails or is refused says why and leaves no result behind, in
// the running program: each page first rated with sound inputs (its results
// shown), then given inputs it cannot rate. The steam humidifier of a Pradel
// PRA-030 ("Accessori" > SUD-V) at -60 °C; the gas heater of the template
// "Brenvik M bruciatore a gas" asked for 5000 kW (more than any burner of the
// sample) and for 0 kW; the pack humidifier of a PRA-030 ("Accessori" > SUD)
// at -20 °C, which the pack program refuses with its error 105.

#include "HumidifierFixture.h"

#include "core/Language.h"
#include "sections/framework/ui/BaseView.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QDir>
#include <QLabel>

#include <cmath>

namespace {

enum class Page { Steam, Gas, Pack };

struct Refusal {
    const char *name;
    Page page;
    const char *goodA, *goodB; // the inputs rated first
    const char *badA, *badB;   // the inputs refused
    int text;                  // the reason's text id
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class RatingRefusalAppTest : public qv::test::HumidifierAppTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The program, the unit and the page of the case.
    void open()
    {
        const Page page = GetParam().page;
        if (page == Page::Gas) {
            ASSERT_NO_FATAL_FAILURE(startProgram());
            ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M bruciatore a gas")));
            m_section = sectionOf<CGasHeater>(41);
        } else {
            qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
            ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
                const QString folder = inst.root() + QStringLiteral("/FISAIR");
                QDir().mkpath(folder);
                for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                    ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                            folder + QLatin1Char('/') + QLatin1String(file)));
            }));
            newPra030();
            const bool steam = page == Page::Steam;
            ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[steam ? 18 : 1])) << boxes().toStdString();
            m_section = steam ? static_cast<CBaseSect *>(sectionOf<CUmidifVapore>(17))
                              : static_cast<CBaseSect *>(sectionOf<CUmidifPacco>(18));
        }
        ASSERT_NE(m_section, nullptr) << boxes().toStdString();
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(m_section), 0);
        QCoreApplication::processEvents();
        if (page == Page::Steam) {
            auto *steam = pageOf<CUmidifVaporeView>(m_section);
            ASSERT_NE(steam, nullptr);
            steam->OnUpdate(nullptr, 5, nullptr);
            const int i = steam->StandardList()->findText(QStringLiteral("18 kg/h"));
            ASSERT_GE(i, 0);
            steam->StandardList()->setCurrentIndex(i);
            emit steam->StandardList()->activated(i);
        }
        ASSERT_NE(view(), nullptr);
    }
    CBaseView *view()
    {
        switch (GetParam().page) {
        case Page::Steam: return pageOf<CUmidifVaporeView>(m_section);
        case Page::Gas: return pageOf<CGasHeaterView>(m_section);
        case Page::Pack: return pageOf<CUmidificatoriView>(m_section);
        }
        return nullptr;
    }
    // The two inputs typed, then the page's calculate button.
    void rate(const char *a, const char *b)
    {
        m_boxes.clear();
        switch (GetParam().page) {
        case Page::Steam: {
            auto *p = pageOf<CUmidifVaporeView>(m_section);
            type(p->InletTempEdit(), QLatin1String(a));
            type(p->InletHumidityEdit(), QLatin1String(b));
            QTest::mouseClick(p->control(1080)->isVisible() ? static_cast<QPushButton *>(p->control(1080)) : p->CalcButton(),
                              Qt::LeftButton);
            break;
        }
        case Page::Gas: {
            auto *p = pageOf<CGasHeaterView>(m_section);
            type(p->InletEdit(), QLatin1String(a));
            type(p->ValueEdit(), QLatin1String(b));
            QTest::mouseClick(p->CalcButton(), Qt::LeftButton);
            break;
        }
        case Page::Pack: {
            auto *p = pageOf<CUmidificatoriView>(m_section);
            type(qobject_cast<QLineEdit *>(p->control(1010)), QLatin1String(a));
            type(qobject_cast<QLineEdit *>(p->control(1011)), QLatin1String(b));
            QTest::mouseClick(p->CalcButton(), Qt::LeftButton);
            break;
        }
        }
        QCoreApplication::processEvents();
    }
    // The results the page shows.
    QStringList results()
    {
        switch (GetParam().page) {
        case Page::Steam: {
            auto *p = pageOf<CUmidifVaporeView>(m_section);
            return {p->OutletTempEdit()->text(), p->OutletHumidityEdit()->text()};
        }
        case Page::Gas: {
            auto *p = pageOf<CGasHeaterView>(m_section);
            return {p->ModelLabel()->text(), p->PowerLabel()->text(), p->DropLabel()->text(), p->OutletLabel()->text()};
        }
        case Page::Pack: {
            auto *p = pageOf<CUmidificatoriView>(m_section);
            return {qobject_cast<QLineEdit *>(p->control(1012))->text(), qobject_cast<QLineEdit *>(p->control(1013))->text()};
        }
        }
        return {};
    }
    // What the page says of the section: its title and, for the pack, its message line.
    QString pageMessage()
    {
        QString text = view()->m_pTitle ? view()->m_pTitle->text() : QString();
        if (GetParam().page == Page::Pack)
            text += QLatin1Char('|') + pageOf<CUmidificatoriView>(m_section)->MessageLabel()->text();
        return text;
    }
    CBaseSect *m_section = nullptr;
};

TEST_P(RatingRefusalAppTest, ARefusedRatingSaysWhyAndClearsItsResults)
{
    const Refusal &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    // Before any rating the page shows no result as a value.
    if (!m_section->IsCalcolata())
        for (const QString &r : results())
            EXPECT_EQ(r, QStringLiteral("-")) << c.name;

    ASSERT_NO_FATAL_FAILURE(rate(c.goodA, c.goodB));
    ASSERT_TRUE(m_section->IsCalcolata()) << c.name << ": " << boxes().toStdString() << " | " << pageMessage().toStdString();
    const QStringList rated = results();
    for (const QString &r : rated) {
        EXPECT_NE(r, QStringLiteral("-")) << c.name;
        EXPECT_FALSE(r.trimmed().isEmpty()) << c.name;
    }

    ASSERT_NO_FATAL_FAILURE(rate(c.badA, c.badB));
    const QString reason = InterfaceLanguage().GetText(c.text).trimmed();
    ASSERT_FALSE(reason.isEmpty()) << c.text;
    EXPECT_TRUE(boxes().contains(reason)) << c.name << ": " << boxes().toStdString();
    EXPECT_FALSE(m_section->IsCalcolata()) << c.name;
    EXPECT_EQ(results(), QStringList(rated.size(), QStringLiteral("-"))) << c.name << ": " << results().join('|').toStdString();
    // Input refusals are told in a box; the others stay in the page's title
    // (and the pack's message line) while the section is not rated.
    if (c.text != 148010)
        EXPECT_TRUE(pageMessage().contains(reason)) << c.name << ": " << pageMessage().toStdString();
    // What the section keeps: no outlet, no burner, no pack.
    if (auto *gas = dynamic_cast<CGasHeater *>(m_section)) {
        EXPECT_FALSE(gas->HasOutlet());
        EXPECT_EQ(gas->POTENZABRUCIATORE, 0.0);
        // Its drop is unknown to the fan (not the old one), until it is rated again.
        EXPECT_LT(gas->GetPerditaCarico(0), 0.0);
    } else if (auto *pack = dynamic_cast<CUmidifPacco *>(m_section)) {
        EXPECT_TRUE(pack->CodicePacco.isEmpty());
        EXPECT_EQ(pack->TempOut, 0.0);
        EXPECT_EQ(pack->PrezzoPacco, -1.0);
    }
}

const Refusal kRefusals[] = {
    {"SteamAtMinus60", Page::Steam, "20", "50", "-60", "50", 103381},
    {"GasAt5000kW", Page::Gas, "-5", "50", "-5", "5000", 166806},
    {"GasAt0kW", Page::Gas, "-5", "50", "-5", "0", 148010},
    {"PackError105", Page::Pack, "30", "30", "-20", "50", 1140500},
};

std::string refusalName(const ::testing::TestParamInfo<Refusal> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Pages, RatingRefusalAppTest, ::testing::ValuesIn(kRefusals), refusalName);

// "Accessori" > SUD-V on a new PRA-030 for a cold, damp room (its winter
// room air typed on the wizard's treatments page: 5 °C, 90 %): the main
// window places the steam humidifier and its page rates at once the size's
// first standard humidifier on the air that reaches it, that room air. By
// hand (Magnus over water, 101325 Pa): 5 °C / 90 % holds 4.9 g/kg and
// saturates at 5.4 g/kg, and S kg/h add S x 1000 / (3000 m³/h x 1.2 kg/m³)
// g/kg (11 kg/h: 3.1 g/kg), beyond saturation. The rating is refused: the
// section is not calculated, its page shows no outlet and says why, and F3
// names it.
class SteamAddedOnWinterAirAppTest : public qv::test::HumidifierAppTest {};

TEST_F(SteamAddedOnWinterAirAppTest, ARefusedFirstRatingLeavesTheAddedHumidifierUncalculatedAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer()
                               .series(9)
                               .flow(QStringLiteral("3000"))
                               .velocity(QStringLiteral("2.8"))
                               .size(QStringLiteral("PRA-030"))
                               .beforeOk([](CSelAHUDlgSheet *w) {
                                   qv::test::pressOk(w); // to the treatments page
                                   CSelAHUDlgPageTrat *trat = w->pageTrat();
                                   ASSERT_TRUE(trat && trat->isCreated());
                                   qv::test::typeInto(trat->controlAs<QLineEdit>(1018), QStringLiteral("5"));
                                   qv::test::typeInto(trat->controlAs<QLineEdit>(1019), QStringLiteral("90"));
                               }));
    ASSERT_EQ(unit().TEMPINVRICIR, 5.0) << boxes().toStdString();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[18])) << boxes().toStdString();
    auto *steam = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(steam, nullptr);
    auto *page = pageOf<CUmidifVaporeView>(steam);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(steam->TempIn, 5.0);
    ASSERT_EQ(steam->UmRel, 90.0);
    // The size's first standard humidifier, as the page lists it.
    ASSERT_GT(page->StandardList()->count(), 0);
    const double S = page->StandardList()->itemText(0).section(QLatin1Char(' '), 0, 0).toDouble();
    ASSERT_GT(S, 0.0);
    EXPECT_EQ(steam->PortataVapore, S);
    EXPECT_NEAR(steam->DeltaX, std::round(S * 1000.0 / (3000.0 * 1.2) * 10) / 10, 1e-9);
    const double ps = 610.94 * std::exp(17.625 * 5.0 / (5.0 + 243.04));
    const auto ratio = [](double pv) { return 0.622 * pv / (101325.0 - pv) * 1000.0; };
    ASSERT_GT(ratio(0.9 * ps) * (1.0 - steam->FattSic / 100.0) + steam->DeltaX, ratio(ps));

    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(steam), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(steam->IsCalcolata());
    EXPECT_FALSE(steam->HasOutlet());
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("-"));
    EXPECT_EQ(page->OutletHumidityEdit()->text(), QStringLiteral("-"));
    const QString why = InterfaceLanguage().GetText(400008);
    ASSERT_EQ(why, QStringLiteral("Umidificazione non possibile con il Dx richiesto"));
    ASSERT_NE(page->m_pTitle, nullptr);
    EXPECT_TRUE(page->m_pTitle->text().contains(why)) << page->m_pTitle->text().toStdString();

    QString sheet;
    frame->runPriceSheet = [&sheet](CDlgPrezziSheet &d) {
        sheet = d.page()->priceLabel()->text();
        d.OnOK();
        return d.result();
    };
    m_boxes.clear();
    command(32778);
    EXPECT_FALSE(unit().HasPrice());
    const QString named = InterfaceLanguage().GetText(17150).arg(CBaseSect::GetTypeName(steam, 0)).arg(steam->m_nPosizione);
    EXPECT_TRUE(sheet.contains(named) || boxes().contains(named))
        << named.toStdString() << " | " << sheet.toStdString() << " | " << boxes().toStdString();
}

} // namespace
