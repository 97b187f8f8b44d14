// The production pass of the sample templates opened with "Apri template":
// each section calculated on its page, F3 divides the unit into transport
// modules, and the production pass over the modules draws what each section
// puts into its module (blocks, profiles, openings, trays, doors).

#include "ProgramFixture.h"
#include "SectionPageFixture.h"

#include "app/TabView.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/other/CustomSect.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/GasHeaterView.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

class SectionProductionAppTest : public qv::test::SectionPageTest {
protected:
    // Calculate on the coil pages and on the fans' pages, the first candidate chosen.
    void calculateCoilsAndFans()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 3 && s->m_nTipo != 4)
                continue;
            showSection(i);
            auto *page = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(page, nullptr);
            page->CalcButton()->click();
            ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 21)
                continue;
            showSection(i);
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // F3 with the price sheet confirmed: the unit is divided into its modules.
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    // The gas-fired template opened, its heater's burner chosen with "Calcolo".
    CGasHeater *gasTemplateWithBurner()
    {
        openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
        const int index = indexOf(41);
        auto *gas = index >= 0 ? dynamic_cast<CGasHeater *>(unit().GetSezione(index)) : nullptr;
        auto *tabs = gas ? qobject_cast<CTabFormView *>(showSection(index)) : nullptr;
        auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return nullptr;
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return gas->IsCalcolata() ? gas : nullptr;
    }
    // A custom section added at the end of the unit from the palette, its
    // accessory 268 set to `trays` and its length typed on its page, "&Applica".
    CCustomSect *addCustomSection(int trays)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(43) | (0xFFFFu << 16), 65000);
        const int index = indexOf(43);
        auto *custom = index >= 0 ? dynamic_cast<CCustomSect *>(unit().GetSezione(index)) : nullptr;
        auto *tabs = custom ? qobject_cast<CTabFormView *>(showSection(index)) : nullptr;
        auto *page = tabs ? qobject_cast<CCustomView *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return nullptr;
        qv::SectionGridLogic &grid = page->Grid()->Logic();
        const int row = grid.FindRow(CCustomSect::AccDrainTrays);
        if (row < 1)
            return nullptr;
        grid.SetCellValue(row, trays);
        grid.OnCommand(row, 1, 1);
        page->DescriptionEdit()->setText(QStringLiteral("Vasca di raccolta"));
        page->PriceEdit()->setText(QStringLiteral("400"));
        page->LengthField()->setText(QStringLiteral("600"));
        page->WeightEdit()->setText(QStringLiteral("20"));
        page->DropEdit()->setText(QStringLiteral("10"));
        page->ApplyButton()->click();
        QCoreApplication::processEvents();
        return custom->IsCalcolata() ? custom : nullptr;
    }
    // The module piece 0 that holds `s`, after the production pass.
    const infoPannelliSezione *productionModuleOf(CBaseSect *s)
    {
        unit().BuildModuleCadObjects();
        for (const infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(s) && m.pezzo == 0)
                return &m;
        return nullptr;
    }
};

// The gas-fired template: the heater's burner chosen with "Calcolo" on its
// page (GG 50 of the sample's burner rows), the fan on its own; the production
// pass puts the burner block in both side views (the right-hand block on the
// inspection side), the base omega profiles under it, the mounting plate in
// the plan view and the flue outlet across the casing.
TEST_F(SectionProductionAppTest, TheGasHeaterDrawsItsBurnerBlockProfilesPlateAndFlue)
{
    open();
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    const int index = indexOf(41);
    auto *gas = dynamic_cast<CGasHeater *>(unit().GetSezione(index));
    ASSERT_NE(gas, nullptr);
    auto *tabs = qobject_cast<CTabFormView *>(showSection(index));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << boxes().toStdString();
    ASSERT_EQ(gas->TAGLIABRUCIATORE, 2);
    calculateCoilsAndFans();
    price();
    const infoPannelliSezione *M = productionModuleOf(gas);
    ASSERT_NE(M, nullptr) << boxes().toStdString();

    // Where the heater starts in its module.
    double start = 0;
    for (CBaseSect *s : M->sezioni) {
        if (s == gas)
            break;
        start += s->GetLunghezza();
    }
    const double po = unit().GetProfileOffset();
    const double x0 = start + po + gas->GetLunghezza() - 200;
    const double t = unit().GetPanelThickness2x(-1) / 2;
    const double W = 2 * po + (M->larghezza > 0 ? M->larghezza : unit().GetNetBaseAt(gas->m_nPosizione));
    const bool side1 = unit().latoispezione == 1;
    QStringList drawn;
    for (const infoDwg &d : M->disegni)
        if (d.posSezione == gas->m_nPosizione)
            drawn << QStringLiteral("%1 %2 %3 f%4 k%5 s%6").arg(d.nome).arg(d.x).arg(d.y).arg(d.v12).arg(d.codice1).arg(d.codice2);
    // GG 50: block 700 mm, base profiles at 100 mm from either end, plate 10 mm.
    const auto rec = [](const QString &name, double x, double y, int face, int kind, int side) {
        return QStringLiteral("%1 %2 %3 f%4 k%5 s%6").arg(name).arg(x).arg(y).arg(face).arg(kind).arg(side);
    };
    const QStringList expected{
        // The burner's block ends at x0, as its plate does, over its base profiles.
        rec(side1 ? QStringLiteral("GG2_LDX") : QStringLiteral("GG2_LSX"), x0, t + 70, 1, 0, 4),
        rec(side1 ? QStringLiteral("GG2_LSX") : QStringLiteral("GG2_LDX"), x0, t + 70, 3, 0, 4),
        rec(QStringLiteral("OMEGABAS70"), x0 - 700 + 100, t, 1, 2, 4),
        rec(QStringLiteral("OMEGABAS70"), x0 - 700 + 100, t, 3, 2, 4),
        rec(QStringLiteral("OMEGABAS70"), x0 - 100, t, 1, 2, 4),
        rec(QStringLiteral("OMEGABAS70"), x0 - 100, t, 3, 2, 4),
        side1 ? rec(QStringLiteral("GG2_PDX"), x0, -10, 4, 0, 4) : rec(QStringLiteral("GG2_PSX"), x0, W + 10, 4, 0, 3),
    };
    EXPECT_EQ(drawn, expected);
    // The flue outlet: 110 mm at 233 mm into the block, 225 mm in from the plate.
    QList<const infoOggettiCad *> flue;
    for (const infoOggettiCad &o : M->oggettiCad)
        if (o.posSezione == gas->m_nPosizione)
            flue << &o;
    ASSERT_EQ(flue.size(), 1);
    EXPECT_EQ(flue.first()->vista, 4);
    EXPECT_EQ(flue.first()->tipo, 2);
    EXPECT_DOUBLE_EQ(flue.first()->x1, x0 - (700 - 233) - 55);
    EXPECT_DOUBLE_EQ(flue.first()->x2, 110);
    EXPECT_DOUBLE_EQ(flue.first()->y1, side1 ? 225 - 10 : -80);
    EXPECT_DOUBLE_EQ(flue.first()->y2, side1 ? W + 80 : W + 10 - 225);
}

// A custom section ordered with drain trays (accessory 268 "yes") carries
// them along its whole length in the production drawing; one without them
// (the default) carries none.
TEST_F(SectionProductionAppTest, ACustomSectionWithDrainTraysDrawsThemAlongItsLength)
{
    for (const int trays : {970, 969}) {
        SCOPED_TRACE(trays);
        open();
        ASSERT_NE(gasTemplateWithBurner(), nullptr) << boxes().toStdString();
        CCustomSect *custom = addCustomSection(trays);
        ASSERT_NE(custom, nullptr) << boxes().toStdString();
        ASSERT_EQ(custom->GetValAccessorio(CCustomSect::AccDrainTrays), trays);
        calculateCoilsAndFans();
        price();
        const infoPannelliSezione *M = productionModuleOf(custom);
        ASSERT_NE(M, nullptr) << boxes().toStdString();
        double start = 0;
        for (CBaseSect *s : M->sezioni) {
            if (s == custom)
                break;
            start += s->GetLunghezza();
        }
        QList<const infoOggettiCad *> tray;
        for (const infoOggettiCad &o : M->oggettiCad)
            if (o.layer == QLatin1String("BACINELLE") && o.posSezione == custom->m_nPosizione)
                tray << &o;
        if (trays == 969) {
            EXPECT_TRUE(tray.isEmpty());
            TearDown();
            continue;
        }
        ASSERT_FALSE(tray.isEmpty());
        // The tray runs from the section's start to its end (600 mm typed).
        double from = 1e9, to = -1e9;
        for (const infoOggettiCad *o : tray) {
            from = std::min({from, o->x1, o->x2});
            to = std::max({to, o->x1, o->x2});
        }
        const double po = unit().GetProfileOffset();
        EXPECT_DOUBLE_EQ(from, start + po);
        EXPECT_DOUBLE_EQ(to, start + po + 600);
        TearDown();   // closes the program before the next start
    }
}

// The custom section's size: when the unit sizes it, it takes the unit's
// height at its place as the height its production dimensions reach, and its
// own sheet-metal parts (rows of its kind added to a copy of the sample).
TEST_F(SectionProductionAppTest, ACustomSectionTakesItsSheetPartsAndHeightWithItsSize)
{
    open([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], CAMPO06, "
                                  "CAMPO07, CAMPO08, CAMPO09, CAMPO20, CAMPO21, CAMPO22, NOTE, CAMPO42, IDMACCHINA) VALUES "
                                  "(943510, 43, 1, 'CUSTFONDO', 1, '@BASE@', '600', '20', '20', '1', '1', '1.5', NULL, '0', 0)")});
    });
    ASSERT_NE(gasTemplateWithBurner(), nullptr) << boxes().toStdString();
    CCustomSect *custom = addCustomSection(969);
    ASSERT_NE(custom, nullptr) << boxes().toStdString();
    QStringList codes;
    for (const CQuotaLamiera &q : custom->m_aLamiere)
        codes << q.nome;
    EXPECT_EQ(codes, QStringList{QStringLiteral("CUSTFONDO")});
    EXPECT_EQ(custom->m_nAltMaxQuote, unit().GetAltezzaSect(custom->m_nPosizione));
    EXPECT_GT(custom->m_nAltMaxQuote, 0);
}

} // namespace
