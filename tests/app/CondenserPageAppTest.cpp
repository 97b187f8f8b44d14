// The condensing coil in the running program: a Brenvik M unit opened from
// its stored steam template, the coil's page filled and calculated by the
// coil library's refrigerant entry (steam at 120 °C, the automatic selection
// over geometries 1 and 94), the heat balance of both sides, the pressure
// shown, the save and the reopening of the offer with every column of the
// coil's row; a refrigerant's automatic selection over geometries 2, 1 and
// 94; and the page's rules: validation, the outlet limit and the section
// kind's range.

#include "CondenserFixture.h"

#include "CoilBalance.h"
#include "CondensingCoil.h"

#include "app/CTADoc.h"
#include "core/Options.h"

#include <QSqlRecord>

namespace {

using qv::test::CondenserPageTest;

QSqlRecord condenserRow(const QSqlDatabase &db, int sectionKey)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM SEZIONE_BATTERIECOND WHERE IDSEZOFFERTA = %1").arg(sectionKey)) || !q.next())
        return {};
    return q.record();
}

// Steam at 120 °C condenses at 1.987 bar and gives 2,202 kJ/kg: the air's
// mass flow times its enthalpy rise and the steam flow times the latent heat
// both equal the capacity within 1 %.
TEST_F(CondenserPageTest, SteamCoilIsCalculatedBalancedSavedAndReopened)
{
    startProgram();
    openTemplate();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds.append(s->GetTipo());
    EXPECT_EQ(kinds, (QList<int>{10, 2, 3, 21, 24}));
    EXPECT_EQ(unit().m_idTemplate, 23);
    EXPECT_EQ(unit().GetPortataAt(coil->m_nPosizione), 6000);
    openCoilPage();
    // The template's steam at 120 °C is on the page, steam first in its list.
    EXPECT_EQ(page->Combo(1044)->itemData(0).toInt(), 9);
    EXPECT_EQ(page->Combo(1044)->currentData().toInt(), 9);
    EXPECT_EQ(page->Edit(1012)->text(), QStringLiteral("120"));
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), InterfaceLanguage().GetText(10210));
    EXPECT_EQ(tabs->count(), 1);   // a heating coil has no check tab

    designConditions();
    choose(1047, 1);   // the automatic selection
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_EQ(page->m_geometrieCandidate, (QList<int>{1, 94}));
    EXPECT_GE(RoundToDecimals(coil->Tgout, 2), 25.00);
    EXPECT_LT(coil->Tgout, 50.0);
    EXPECT_GE(coil->TipoTubo, 4);   // the steam coil's steel tube
    EXPECT_NEAR(coil->TempCond, 120.0, 1e-6);
    EXPECT_DOUBLE_EQ(coil->PressioneCond(), 1.99);
    EXPECT_TRUE(coil->DescrizioneBatteria.contains(QStringLiteral("VAP"))) << coil->DescrizioneBatteria.toStdString();
    EXPECT_FALSE(coil->Collin.isEmpty());
    EXPECT_FALSE(coil->Collout.isEmpty());

    const double kw = coil->Potenza / 860.0;
    const qv::test::CoilBalance air = qv::test::coilBalance(6000.0, -5.0, 80.0, coil->Tgout, coil->Umgout, 0, 0, 0);
    EXPECT_NEAR(air.airW / 1000.0, kw, kw * 0.01);
    EXPECT_NEAR(coil->PortataLiq / 3600.0 * 2202.0, kw, kw * 0.01);

    // The page shows the result and the condensing pressure.
    EXPECT_EQ(page->Edit(1013)->text(), QStringLiteral("1.99"));
    EXPECT_EQ(shown(1067), QString::number(qint64(coil->Potenza)));
    EXPECT_EQ(shown(1068), QString::asprintf("%.2f", RoundToDecimals(kw, 2)));
    EXPECT_EQ(shown(1052), QString::asprintf("%.1f", RoundToDecimals(coil->Tgout, 2)));
    EXPECT_EQ(shown(1108), QString::asprintf("%.2f", coil->PORTATALIQKG));
    EXPECT_EQ(shown(1046), coil->DescrizioneBatteria);

    // "Salva": the coil's row as written.
    const QString collin = coil->Collin, collout = coil->Collout;
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    const QSqlRecord written = condenserRow(offers(), coil->m_nIdSezOfferta);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.value(QStringLiteral("Ranghi")).toInt(), coil->Ranghi);
    EXPECT_EQ(written.value(QStringLiteral("TipoLiq")).toInt(), 9);
    EXPECT_DOUBLE_EQ(written.value(QStringLiteral("Tlout")).toDouble(), 1.99);
    EXPECT_DOUBLE_EQ(written.value(QStringLiteral("Potenza")).toDouble(), std::trunc(coil->Potenza));
    EXPECT_DOUBLE_EQ(written.value(QStringLiteral("TempCond")).toDouble(), RoundToDecimals(coil->TempCond, 5));
    EXPECT_EQ(written.value(QStringLiteral("CollIn")).toString(), collin);
    EXPECT_EQ(written.value(QStringLiteral("CollOut")).toString(), collout);

    // Reopened from the archive, the coil holds what was written, prints
    // its connections, and saved again writes the same row.
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    ASSERT_EQ(unit().PROGR, progr) << boxes().toStdString();
    findCoil();
    EXPECT_GT(coil->Ranghi, 0);
    // Rated again for its price, it keeps the values its row holds.
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_DOUBLE_EQ(coil->Potenza, written.value(QStringLiteral("Potenza")).toDouble());
    EXPECT_EQ(coil->Collin, collin);
    EXPECT_EQ(coil->Collout, collout);
    QString connections;
    coil->GetReportVar(40, connections);
    EXPECT_EQ(connections, collin + QStringLiteral(" - ") + collout);
    save();
    const QSqlRecord again = condenserRow(offers(), coil->m_nIdSezOfferta);
    ASSERT_FALSE(again.isEmpty());
    for (int i = 0; i < written.count(); ++i) {
        const QString name = written.fieldName(i);
        if (name.compare(QLatin1String("IDSezOfferta"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("IDOffer"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_EQ(again.value(i).toString(), written.value(i).toString()) << name.toStdString();
    }
}

// A refrigerant condensing at 45 °C: the automatic selection runs
// geometries 2, 1 and 94 and keeps the cheapest; the refrigerant's
// enthalpy drop (superheat, latent heat, subcooling) carries the capacity.
TEST_F(CondenserPageTest, RefrigerantAutomaticSelectionRunsThreeGeometries)
{
    startProgram();
    openTemplate();
    openCoilPage();
    designConditions();
    choose(1044, 16);
    type(1012, QStringLiteral("45"));
    type(1013, QStringLiteral("0"));
    type(1017, QStringLiteral("20"));
    type(1018, QStringLiteral("3"));
    choose(1047, 1);
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_EQ(page->m_geometrieCandidate, (QList<int>{2, 1, 94}));
    ASSERT_EQ(page->m_prezziCandidati.size(), 3);
    const double cheapest = *std::min_element(page->m_prezziCandidati.begin(), page->m_prezziCandidati.end());
    EXPECT_DOUBLE_EQ(coil->PrezzoBatteria, cheapest);
    EXPECT_NEAR(coil->TempCond, 45.0, 1e-9);
    EXPECT_GE(RoundToDecimals(coil->Tgout, 2), 25.0);
    const qvcoil::CondensingFluid f = qvcoil::CondensingFluidAt(16, 45.0);
    const double drop = qvcoil::CondensingEnthalpyDrop(f, 20.0, 3.0);
    const double kw = coil->Potenza / 860.0;
    EXPECT_NEAR(coil->PortataLiq / 3600.0 * drop / 1000.0, kw, kw * 0.01);
    EXPECT_EQ(coil->NomeFluido, QStringLiteral("R410A"));
    QString kind;
    coil->GetReportVar(332, kind);
    EXPECT_EQ(kind, PrintLanguage().GetText(10213));
}

// The validation's steam and pressure rules, each through the page.
TEST_F(CondenserPageTest, ValidationSteamAndPressureRules)
{
    startProgram();
    openTemplate();
    openCoilPage();
    designConditions();
    struct Case {
        const char *temperature, *pressure;
        int startTube;   // TipoTubo before
        int refused;     // text id, 0 accepted
        int tubeAtLeast;
    };
    const Case cases[] = {
        {"0", "0", 1, 47510, 0},      // neither a temperature nor a pressure
        {"120", "0", 1, 0, 4},        // steam at 0 bar: the steel tube
        {"150", "0", 2, 0, 4},
        {"170", "0", 1, 47510, 0},    // too hot for the copper tubes
        {"120", "5", 1, 0, 4},        // a pressure from 2.026 bar: the steel tube
        {"120", "90", 4, 47510, 0},   // above 85.88 bar
    };
    for (const Case &c : cases) {
        type(1012, QString::fromLatin1(c.temperature));
        type(1013, QString::fromLatin1(c.pressure));
        page->Combo(1016)->setCurrentIndex(c.startTube - 1);
        m_boxes.clear();
        const bool accepted = page->ValidateInput();
        EXPECT_EQ(accepted, c.refused == 0) << c.temperature << "/" << c.pressure << " " << boxes().toStdString();
        if (c.refused)
            EXPECT_TRUE(said(c.refused)) << c.temperature << "/" << c.pressure;
        if (c.tubeAtLeast)
            EXPECT_GE(coil->TipoTubo, c.tubeAtLeast) << c.temperature << "/" << c.pressure;
    }
    // An outlet asked above the condensing temperature, without a pressure.
    type(1012, QStringLiteral("20"));
    type(1013, QStringLiteral("0"));
    m_boxes.clear();
    EXPECT_FALSE(page->ValidateInput());
    EXPECT_TRUE(said(47515));
    // A number out of its field's range is refused where it is typed.
    type(1012, QStringLiteral("abc"));
    m_boxes.clear();
    EXPECT_FALSE(page->ValidateInput());
    EXPECT_TRUE(said(47495));
}

// The outlet limit: an outlet at or above MAXTEMPOUT (50 °C) with no fan
// upstream says so (30120 with the limit) and undoes the coil; with a fan
// upstream nothing is said. The inlet outside the section kind's -30..65 °C:
// warning 90153, the result stored but not counted as calculated.
TEST_F(CondenserPageTest, OutletLimitAndTheSectionKindsRange)
{
    startProgram();
    openTemplate();
    openCoilPage();
    designConditions();
    type(1010, QStringLiteral("60"));   // capped at MAXTEMPOUT
    calculate();
    EXPECT_DOUBLE_EQ(coil->ValoreSelezione, 50.0);
    EXPECT_GE(coil->Tgout, 50.0);
    EXPECT_TRUE(said(30120)) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("50"))) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QStringLiteral("(V1)")));
    EXPECT_EQ(coil->Ranghi, 0);

    // The inlet air out of the range: warned, calculated, not counted.
    type(1010, QStringLiteral("25"));
    type(1009, QStringLiteral("-35"));
    calculate();
    EXPECT_TRUE(said(90153)) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("-30/+65"))) << boxes().toStdString();
    EXPECT_GT(coil->Ranghi, 0);
    EXPECT_GT(coil->Tgout, -35.0);
    EXPECT_TRUE(coil->IsModified());
    EXPECT_FALSE(coil->IsCalcolata());

    // A fan before the coil takes the heat: no message.
    m_app->document()->AddSezione(21, coil->m_nPosizione - 1, false);
    findCoil();
    ASSERT_FALSE(coil->HasNoFanUpstream());
    // The coil's page (the unit has one condensing coil).
    page = nullptr;
    for (CBatteriaCondView *p : frame->findChildren<CBatteriaCondView *>())
        page = p;
    ASSERT_NE(page, nullptr);
    page->OnUpdate(nullptr, 4, nullptr);
    designConditions();
    type(1010, QStringLiteral("60"));
    calculate();
    EXPECT_GE(coil->Tgout, 50.0);
    EXPECT_FALSE(said(30120)) << boxes().toStdString();
    EXPECT_GT(coil->Ranghi, 0);
}

// The DBM block of the condensing page: the pressure or the temperature,
// the steam execution, the gas circuits, the steel tube, the duty.
TEST_F(CondenserPageTest, TheDbmBlockFromThePage)
{
    startProgram();
    openTemplate();
    openCoilPage();
    designConditions();
    ASSERT_TRUE(page->ValidateInput());
    std::array<double, 100> in{};
    page->FillDbmInput(in.data());
    EXPECT_EQ(in[59], 3.0);
    EXPECT_EQ(in[45], 9.0);
    EXPECT_EQ(in[54], 120.0);
    EXPECT_EQ(in[53], 0.0);
    EXPECT_EQ(in[73], 0.0);
    EXPECT_EQ(in[75], GetOptionValue(QStringLiteral("TIPOESECBATTVAPOREDBM")));
    EXPECT_EQ(in[22], 25.0);
    EXPECT_EQ(in[1], -5.0);
    EXPECT_EQ(in[2], 80.0);
    // The steel tube of the steam coils: position 3.
    EXPECT_EQ(page->Combo(1016)->currentIndex(), 3);
    EXPECT_EQ(in[62], 1.5);
    EXPECT_EQ(in[64], 4.0);
    EXPECT_EQ(in[8], 6.0);
    type(1013, QStringLiteral("12.5"));
    page->DoDataExchange(true);
    in.fill(0.0);
    page->FillDbmInput(in.data());
    EXPECT_EQ(in[53], 12.5);
    EXPECT_EQ(in[54], 0.0);
    // A refrigerant: its gas circuits, no steam execution.
    choose(1044, 16);
    choose(1048, 3);
    page->DoDataExchange(true);
    in.fill(0.0);
    page->FillDbmInput(in.data());
    EXPECT_EQ(in[73], 3.0);
    EXPECT_EQ(in[75], 0.0);
}

} // namespace
