// The chosen fan's dimensions in the running program: on a real unit's fan
// page the user computes ("Calcolo"), clicks a row, and the section's length,
// height, outlet, base and weight come from the row of the fan's dimension
// code, the GEBHARDT fan table (also for PUNKER and ZIEHL ABEGG fans) or, for
// a code no row answers, the program's own table of the fan's size; the unit
// is priced (F3) and weighs the fan it got. The AT range's length and height
// follow the outlet, the plug fan's outlet and clearances follow its maker,
// and a GEBHARDT plug fan takes its motor from the GEBHARDT fan table.

#include "FanPageFixture.h"

#include "app/UnitView.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace {

class FanDimensionsAppTest : public qv::test::FanPageTest {
protected:
    // The row of a dimension code in the dimension table; empty without one.
    QSqlRecord dimensionRow(const QString &code)
    {
        QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
        EXPECT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [DIMENSIONI VENTILATORI] WHERE CODICE = ?"))));
        q.addBindValue(code);
        return q.exec() && q.next() ? q.record() : QSqlRecord();
    }
    // The active row of a code (and, when above 0, a motor power) in the GEBHARDT fan table.
    QSqlRecord fanTableRow(const QString &code, double power)
    {
        QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
        EXPECT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [ventilatori GEBHARDT] WHERE CODE = ? AND ATTIVO <> 0"))));
        q.addBindValue(code);
        if (q.exec())
            while (q.next())
                if (power <= 0 || std::fabs(q.value(QStringLiteral("POWER")).toDouble() - power) < 0.005)
                    return q.record();
        return QSqlRecord();
    }
    // The section's dimensions against a row of the dimension table: Q1
    // lowered by half what the outlet stands above the plate, and a housed
    // fan's height on its base, where the maker's fans need it.
    void expectDimensionRow(const QSqlRecord &d, bool heightOnBase, const std::string &what)
    {
        const auto n = [&d](const char *c) { return d.value(QLatin1String(c)).toInt(); };
        const int plate = n("PIASTRA");
        int q1 = n("Q1");
        if (fan->GetValAccessorio(51) != 507 && plate > 0)
            q1 += int((n("ABOCCA") - plate) * -0.5);
        EXPECT_EQ(fan->LHORZ, n("LHORZ")) << what;
        EXPECT_EQ(fan->Q1, q1) << what;
        EXPECT_EQ(fan->ALTVENT, n("LALTO") + (heightOnBase ? q1 : 0)) << what;
        EXPECT_EQ(fan->QUOTAF, n("QUOTAF")) << what;
        EXPECT_EQ(fan->QUOTAVENT5, n("LARGHEZZATOT")) << what;
        EXPECT_EQ(fan->LBASEMOT, n("LARGHEZZA")) << what;
        EXPECT_EQ(fan->POSALBEROX, n("POSALBEROX")) << what;
        EXPECT_EQ(fan->POSALBEROY, n("POSALBEROY")) << what;
        EXPECT_EQ(fan->QUOTAVENT1, n("QUOTAF") + n("LHORZ") - n("POSALBEROX")) << what;
        EXPECT_EQ(fan->QUOTAVENT10, n("POSALBEROY")) << what;
        EXPECT_EQ(fan->QUOTAVENT8, n("DISTAMMO")) << what;
        EXPECT_EQ(fan->QUOTAVENT9, n("POSAMMO")) << what;
        EXPECT_EQ(fan->DIAMALB1, n("DIAMALB1")) << what;
        EXPECT_DOUBLE_EQ(fan->PESOVENT, d.value(QStringLiteral("PESOVENT")).toDouble()) << what;
        EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreMotore, fan->GetValAccessorio(51) != 507 && plate > 0 ? 0.0 : double(plate))
            << what;
        EXPECT_EQ(fan->INDICETAB, -1) << what;
    }
    // F3 prices the unit with either fan, and the section weighs the fan it
    // got: two fans priced in turn differ by what the fans weigh.
    void expectPricedWithTheFansWeight(int rowA, int rowB)
    {
        chooseRow(rowA);
        ASSERT_NO_FATAL_FAILURE(priceUnit());
        const double sectionA = fan->GetPeso(), fanA = fan->GetPesoVentMotore();
        const double ownA = fan->PESOVENT;
        chooseRow(rowB);
        ASSERT_NO_FATAL_FAILURE(priceUnit());
        const double sectionB = fan->GetPeso(), fanB = fan->GetPesoVentMotore();
        EXPECT_NE(ownA, fan->PESOVENT);
        EXPECT_GE(fanB, fan->PESOVENT);
        EXPECT_GE(sectionA, fanA);
        EXPECT_GE(sectionB, fanB);
        EXPECT_EQ(sectionB > sectionA, fanB > fanA);
        EXPECT_GT(unit().GetLunghezzaMacchina(), 0);
        EXPECT_GT(unit().GetPesoTotale(), 0);
    }
    // The unit view drawn as the main window shows it.
    void drawUnitView()
    {
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        view->viewport()->grab();
    }
    int reduction() const { return int(std::trunc(GetOptionValue(QStringLiteral("RIDUZIONEANTIVIBRANTE")))); }
};

const QStringList kComefriFiles{QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
                                QStringLiteral("libaeobb32.so")};

// COMEFRI housed fans: series, size and size text give the dimension code
// ("TLZ 355 R"; a fan without size text ends it with a blank); a code without
// a row takes the COMEFRI table of its size (TLZ 400: the table's kind-1 row
// of size 400).
TEST_F(FanDimensionsAppTest, ComefriHousedFansTakeTheirCodesRowOrTheTableOfTheirSize)
{
    startWith(kComefriFiles);
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    chooseMaker(CVentMandata::Comefri);
    ASSERT_EQ(fan->GetValAccessorio(51), 146);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString();
    const std::map<QString, QString> codes{{QStringLiteral("TLZ 355 R"), QStringLiteral("TLZ 355 R")},
                                           {QStringLiteral("TLZ 355"), QStringLiteral("TLZ 355 ")},
                                           {QStringLiteral("TLZ 400 R"), QStringLiteral("TLZ 400 R")}};
    int byCode = -1, byTable = -1;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        ASSERT_EQ(fan->SELPOS, r);
        const QString model = fan->DATIVENT.descrizione.trimmed();
        const std::string what = model.toStdString();
        const auto code = codes.find(model);
        if (code != codes.end()) {
            const QSqlRecord d = dimensionRow(code->second);
            ASSERT_FALSE(d.isEmpty()) << what;
            expectDimensionRow(d, true, what);
            if (d.value(QStringLiteral("PIASTRA")).toInt() > 0)
                byCode = r;
        } else if (model == QLatin1String("TLZ 400")) {
            EXPECT_TRUE(dimensionRow(QStringLiteral("TLZ 400 ")).isEmpty());
            for (const auto &[value, expected] : {std::pair{fan->LHORZ, 651}, std::pair{int(fan->ALTVENT), 736},
                                                  std::pair{int(fan->LBOCCA), 507}, std::pair{fan->LBASEMOT, 588},
                                                  std::pair{int(fan->ABOCCA), 507}, std::pair{fan->DIAMALB1, 30},
                                                  std::pair{fan->DIAMALB4, 30}})
                EXPECT_EQ(value, expected) << what;
            byTable = r;
        } else {
            // The table's row of its size: a whole housing.
            EXPECT_GT(fan->LHORZ, 0) << what;
            EXPECT_GT(fan->ALTVENT, 0) << what;
            EXPECT_GT(fan->LBOCCA, 0) << what;
            EXPECT_GT(fan->ABOCCA, 0) << what;
            EXPECT_GT(fan->LBASEMOT, 0) << what;
        }
    }
    ASSERT_GE(byCode, 1) << "no fan with a plate in its code's row";
    ASSERT_GE(byTable, 1) << "TLZ 400 not listed";
    expectPricedWithTheFansWeight(byTable, byCode);
}

// COMEFRI plug fans: model and the chosen motor's frame give the code; the
// outlet is the row's less the flexible joint's reduction, the weight the
// one of the fan data file for that frame, and the plate the row's.
TEST_F(FanDimensionsAppTest, ComefriPlugFansTakeTheRowOfTheirModelAndMotorFrame)
{
    startWith(kComefriFiles);
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    chooseMaker(CVentMandata::Comefri);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString();
    const std::map<QString, QString> frames{
        {QStringLiteral("71B"), QStringLiteral("71B")},    {QStringLiteral("80A"), QStringLiteral("80")},
        {QStringLiteral("80B"), QStringLiteral("80")},     {QStringLiteral("90S"), QStringLiteral("90S")},
        {QStringLiteral("90L"), QStringLiteral("90L")},    {QStringLiteral("100LA"), QStringLiteral("100L")},
        {QStringLiteral("100LB"), QStringLiteral("100L")}, {QStringLiteral("112MT"), QStringLiteral("112M")},
        {QStringLiteral("132S"), QStringLiteral("132S")},  {QStringLiteral("132M"), QStringLiteral("132M")},
        {QStringLiteral("160M"), QStringLiteral("160M")},  {QStringLiteral("160L"), QStringLiteral("160L")}};
    int checked = 0, first = -1, other = -1;
    double firstWeight = 0;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        if (fan->DATIMOTORE.IDMOTORE < 0)
            continue;
        const auto frame = frames.find(fan->DATIMOTORE.codice.trimmed());
        ASSERT_NE(frame, frames.end()) << fan->DATIMOTORE.codice.toStdString();
        const QString code = fan->DATIVENT.descrizione.trimmed() + QLatin1Char(' ') + frame->second;
        const QSqlRecord d = dimensionRow(code);
        ASSERT_FALSE(d.isEmpty()) << code.toStdString();
        const std::string what = code.toStdString();
        EXPECT_EQ(fan->LHORZ, d.value(QStringLiteral("LHORZ")).toInt()) << what;
        EXPECT_EQ(fan->ALTVENT, d.value(QStringLiteral("LALTO")).toInt()) << what;
        const int outlet = fan->DATIVENT.DIAM == 180 || fan->DATIVENT.DIAM == 200 || fan->DATIVENT.DIAM == 225
                               ? 235
                               : d.value(QStringLiteral("LBOCCA")).toInt() - reduction();
        EXPECT_EQ(fan->LBOCCA, outlet) << what;
        EXPECT_EQ(fan->ABOCCA, d.value(QStringLiteral("ABOCCA")).toInt() - (outlet == 235 ? 0 : reduction())) << what;
        EXPECT_DOUBLE_EQ(fan->PESOVENT, d.value(QStringLiteral("PESOVENT")).toDouble()) << what;
        EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreMotore, d.value(QStringLiteral("PIASTRA")).toDouble()) << what;
        ++checked;
        if (first < 0)
            first = r;
        else if (other < 0 && fan->PESOVENT > 0 && fan->PESOVENT != firstWeight)
            other = r;
        if (first == r)
            firstWeight = fan->PESOVENT;
    }
    ASSERT_GT(checked, 1);
    ASSERT_GE(other, 1);
    expectPricedWithTheFansWeight(first, other);
}

// NICOTRA housed fans: the model is the code; a model without a row takes
// the AT table's row of its wheel, and a G2L fan's length and height there
// follow the outlet: along the unit the table's outlet-side values, up or
// down the table's housing plus the values of that direction.
TEST_F(FanDimensionsAppTest, NicotraFansTakeTheirRowOrTheAtTableWhoseG2lFansFollowTheOutlet)
{
    // The G2L rows are left out here: those fans take the AT table.
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libnicotra.so"), QStringLiteral("FANS")},
              {QStringLiteral("DELETE FROM [DIMENSIONI VENTILATORI] WHERE CODICE LIKE 'AT %G2L'")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    chooseMaker(CVentMandata::Nicotra);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString();
    const int outlet = fan->GetValAccessorio(52);
    EXPECT_TRUE(outlet == 148 || outlet == -1) << outlet;
    int byCode = -1, g2l = -1;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        const QString model = fan->DATIVENT.descrizione.trimmed();
        const std::string what = model.toStdString();
        const QSqlRecord d = dimensionRow(model);
        if (!d.isEmpty()) {
            expectDimensionRow(d, true, what);
            byCode = r;
            continue;
        }
        // The AT table's row of the wheel.
        EXPECT_GE(fan->INDICETAB, 0) << what;
        EXPECT_LT(fan->INDICETAB, 19) << what;
        EXPECT_GT(fan->LHORZ, 0) << what;
        EXPECT_GT(fan->ALTVENT, 0) << what;
        EXPECT_GT(fan->LBOCCA, 0) << what;
        EXPECT_GT(fan->ABOCCA, 0) << what;
        EXPECT_EQ(fan->POSALBEROX, fan->QUOTAVENT1) << what;
        EXPECT_EQ(fan->POSALBEROY, fan->QUOTAVENT10) << what;
        if (model.contains(QLatin1String("G2L"))) {
            EXPECT_EQ(fan->TIPOCOSTRUTTIVO, 10) << what;
            if (outlet == 148) {
                EXPECT_EQ(fan->LHORZ, fan->QUOTATAB3) << what;
                EXPECT_EQ(fan->ALTVENT, fan->QUOTATAB4 - fan->QUOTATAB1) << what;
            }
            g2l = r;
        }
    }
    ASSERT_GE(byCode, 1);
    ASSERT_GE(g2l, 1) << "no G2L fan listed";
    // Drawn in the unit view, the G2L fan keeps the length and height of its outlet.
    chooseRow(g2l);
    ASSERT_NO_FATAL_FAILURE(drawUnitView());
    EXPECT_EQ(fan->LHORZ, fan->QUOTATAB3);
    EXPECT_EQ(fan->ALTVENT, fan->QUOTATAB4 - fan->QUOTATAB1);
    expectPricedWithTheFansWeight(byCode, g2l);
}

// PUNKER and the GEBHARDT fan table: the row of the fan's code and its motor
// power gives motor length, height, outlet less the joint's reduction, plate,
// profile length, mounts and weight.
TEST_F(FanDimensionsAppTest, PunkerPlugFansTakeTheirFanTableRow)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libpunker.so")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    chooseMaker(CVentMandata::Punker);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString();
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        const std::string what = fan->DATIVENT.codice.trimmed().toStdString();
        const QSqlRecord t = fanTableRow(fan->DATIVENT.codice.trimmed(), fan->DATIVENT.motorPower);
        ASSERT_FALSE(t.isEmpty()) << what << " " << fan->DATIVENT.motorPower;
        const auto n = [&t](const char *c) { return t.value(QLatin1String(c)).toInt(); };
        EXPECT_EQ(fan->LHORZ, n("LUNGHEZZAMOT")) << what;
        EXPECT_EQ(fan->ALTVENT, n("ALTEZZA")) << what;
        EXPECT_EQ(fan->LBOCCA, n("BOCCA") - reduction()) << what;
        EXPECT_EQ(fan->ABOCCA, n("BOCCA") - reduction()) << what;
        EXPECT_EQ(fan->QUOTAVENT5, n("PIASTRA")) << what;
        EXPECT_EQ(fan->LBASEMOT, n("PIASTRA")) << what;
        EXPECT_EQ(fan->LMINBASVENT, n("LUNGHEZZAPROF")) << what;
        EXPECT_EQ(fan->QUOTAVENT8, n("DISTANZAAMMO")) << what;
        EXPECT_EQ(fan->QUOTAVENT9, n("POSAMMO")) << what;
        EXPECT_DOUBLE_EQ(fan->QUOTAVENT7, t.value(QStringLiteral("INTERASSEFORIY")).toDouble()) << what;
        EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreMotore, t.value(QStringLiteral("VENTOLA")).toDouble()) << what;
        EXPECT_DOUBLE_EQ(fan->PESOVENT, std::fabs(t.value(QStringLiteral("PESO")).toDouble())) << what;
        EXPECT_EQ(fan->PESOCONMOTORE, t.value(QStringLiteral("PESO")).toDouble() < 0) << what;
        EXPECT_EQ(fan->DATIVENT.dimensione3, fan->LHORZ) << what;
    }
    expectPricedWithTheFansWeight(1, rows);
}

// The examples of the dimension rules on the fan section of a real unit: the
// maker and the fan's kind chosen on its page, the maker's answer for a fan
// (its record), then the section's dimension steps as applying a fan runs them.
TEST_F(FanDimensionsAppTest, TheDimensionRulesExamples)
{
    const QString cols = QStringLiteral(
        "INSERT INTO [DIMENSIONI VENTILATORI] (CODICE, m_diametro, LHORZ, LALTO, LBOCCA, LARGHEZZATOT, ABOCCA, PESOVENT, "
        "DIAMALB1, DIAMALB2, DIAMALB3, DIAMALB4, INTERASSEFORIX, INTERASSEFORIY, QUOTAF, Q1, LARGHEZZA, POSALBEROX, "
        "POSALBEROY, PIASTRA, POSAMMO, DISTAMMO, LBINATO) VALUES ");
    startWith({QStringLiteral("libCalcdllPROK.so")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1, FLAG05 = 1"),
               cols + QStringLiteral("('ABC 500 E0', 500, 701, 800, 500, 600, 400, 50, 30, 30, 30, 30, 0, 0, 100, 20, 550, 300, 400, 0, 0, 0, 0)"),
               cols + QStringLiteral("('ABC 500 ', 500, 702, 800, 500, 600, 400, 50, 30, 30, 30, 30, 0, 0, 100, 20, 550, 300, 400, 0, 0, 0, 0)"),
               cols + QStringLiteral("('TZAF 500 FF T', 500, 703, 800, 500, 600, 400, 50, 30, 30, 30, 30, 0, 0, 100, 20, 550, 300, 400, 0, 0, 0, 0)")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    const auto record = [](const char *model, const char *size, int diam) {
        RISVENT r;
        r.codice = r.descrizione = QString::fromLatin1(model);
        r.descrizione2 = r.codice;
        r.sizeText = QString::fromLatin1(size);
        r.DIAM = diam;
        return r;
    };
    const auto apply = [&](int maker, int kind, const RISVENT &r) {
        chooseMaker(maker);
        ASSERT_EQ(fan->marca, maker);
        ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, kind));
        fan->DATIVENT = r;
        fan->INDICETAB = -1;
        fan->LHORZ = 0;
        fan->ALTVENT = fan->LBOCCA = fan->ABOCCA = 0;
        fan->LBASEMOT = fan->DIAMALB1 = fan->DIAMALB2 = fan->DIAMALB3 = fan->DIAMALB4 = 0;
        fan->SetDimTabella(r.DIAM);
    };

    // The dimension codes: GEBHARDT "L" is E0; a size text with "AT" ends the
    // code with a blank; COMEFRI "TZA" with "T" is TZAF ... FF T.
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 146, record("ABC 00-0500", "L", 500)));
    EXPECT_EQ(fan->LHORZ, 701);
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 146, record("ABC 00-0500", "AT", 500)));
    EXPECT_EQ(fan->LHORZ, 702);
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Comefri, 146, record("TZA 500", "T", 500)));
    EXPECT_EQ(fan->LHORZ, 703);
    EXPECT_EQ(fan->ALTVENT, 800 + 20);   // on its base

    // An AT fan of size 200 takes the AT row of 198.
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 146, record("AT-0200", "", 200)));
    EXPECT_EQ(fan->INDICETAB, 19);
    const int expected[] = {316, 325, 232, 340, 208, 5, 20, 20, 0, 0, 17, 19, 332, 353, 6, 6, 0, 184, 163, 203, 282, 258};
    const double got[] = {double(fan->LHORZ), fan->ALTVENT, fan->LBOCCA, double(fan->QUOTAVENT5), fan->ABOCCA, fan->PESOVENT,
                          double(fan->DIAMALB1), double(fan->DIAMALB2), double(fan->DIAMALB3), double(fan->DIAMALB4),
                          double(fan->QUOTATAB1), double(fan->QUOTATAB2), double(fan->QUOTATAB3), double(fan->QUOTATAB4),
                          double(fan->QUOTATAB5), double(fan->QUOTATAB6), double(fan->QUOTATAB7), fan->LBINATO,
                          double(fan->POSALBEROX), double(fan->POSALBEROY), double(fan->LBASEMOT), fan->QUOTAVENT7};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_EQ(fan->QUOTAVENT1, 163);
    EXPECT_EQ(fan->QUOTAVENT10, 203);
    // A G2L fan of that row, outlet along the unit: the side view's length
    // and height, then the plan view's length; up through the roof: housing
    // plus the roof values, the plan view higher by one more.
    ASSERT_EQ(fan->GetValAccessorio(52), 148);
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 146, record("AT-0200 G2L", "", 200)));
    EXPECT_EQ(fan->LHORZ, 332);
    EXPECT_EQ(fan->ALTVENT, 353 - 17);
    fan->AdjustDimToOutlet(false);
    EXPECT_EQ(fan->LHORZ, 316 + 6);
    // A roof outlet, as a stored unit holds it (the page offers the outlet
    // only to plug fans): the unit view draws the fan with the roof values.
    fan->SetValAccessorio(52, 149);
    ASSERT_NO_FATAL_FAILURE(drawUnitView());
    EXPECT_EQ(fan->LHORZ, 316 + 6);
    EXPECT_EQ(fan->ALTVENT, 325 + 19);
    fan->AdjustDimToOutlet(false);
    EXPECT_EQ(fan->ALTVENT, 325 + 19 + 6);
    fan->SetValAccessorio(52, 148);

    // The housed-fan table: kind 1 for a forward-curved fan, size 160; kind
    // 16 for a backward-curved fan of series 0, size 400.
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 146, record("XYZ 00-0160", "R", 160)));
    for (const auto &[value, want] :
         {std::pair{double(fan->LBOCCA), 204}, std::pair{fan->ABOCCA, 204}, std::pair{double(fan->LBASEMOT), 204},
          std::pair{double(fan->QUOTAVENT5), 204}, std::pair{double(fan->QUOTAF), 291 - 263}, std::pair{double(fan->LHORZ), 263},
          std::pair{fan->ALTVENT, 301}, std::pair{double(fan->Q1), 311 - 301}, std::pair{double(fan->QUOTATAB7), 311 - 301},
          std::pair{double(fan->DIAMALB3), 20}, std::pair{double(fan->QUOTAVENT1), 291 - 140},
          std::pair{double(fan->QUOTAVENT10), 311 - 182}, std::pair{double(fan->POSALBEROY), 182},
          std::pair{double(fan->POSALBEROX), 140}})
        EXPECT_EQ(value, want);
    if (fan->SERIE == 0) {
        ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 147, record("XYZ 00-0400", "R", 400)));
        EXPECT_EQ(fan->LBOCCA, 506);
        EXPECT_EQ(fan->QUOTAF, 657 - 614);
        EXPECT_EQ(fan->LHORZ, 614);
        EXPECT_EQ(fan->ALTVENT, 739);
        EXPECT_EQ(fan->Q1, 750 - 739);
        EXPECT_EQ(fan->DIAMALB1, 30);
    }

    // COMEFRI housed, no row: the table's kind-1 row of 400 fills what is empty.
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Comefri, 146, record("TLB 400", "", 400)));
    EXPECT_EQ(fan->LHORZ, 651);
    EXPECT_EQ(fan->ALTVENT, 736);
    EXPECT_EQ(fan->LBOCCA, 507);
    EXPECT_EQ(fan->LBASEMOT, 588);
    EXPECT_EQ(fan->ABOCCA, 507);
    EXPECT_EQ(fan->DIAMALB2, 30);
    // A COMEFRI plug fan without a row exchanges length and height.
    chooseMaker(CVentMandata::Comefri);
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    fan->DATIVENT = record("NPX 400", "S3", 400);
    fan->LHORZ = 440;
    fan->ALTVENT = 600;
    fan->SetDimTabella(400);
    EXPECT_EQ(fan->LHORZ, 600);
    EXPECT_EQ(fan->ALTVENT, 440);

    // EBMPAPST: the plug table's outlet of its wheel, no length and height.
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::EbmPapst, 507, record("K3G400-RH50-01", "", 400)));
    EXPECT_EQ(fan->LBOCCA, 385);
    EXPECT_EQ(fan->QUOTAVENT6, 270);
    EXPECT_EQ(fan->RAGGIOVENT, 200);
    EXPECT_EQ(fan->LHORZ, 0);
    EXPECT_EQ(fan->ALTVENT, 0);

    // Plug-fan outlets: a wheel of 315 without an outlet height is 364 high;
    // a GEBHARDT fan's is its outlet (0). Clearances: 40 and 50, GEBHARDT by
    // the size part of its article code (7180: 32; 2000 keeps them).
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Comefri, 507, record("NPX 315", "S3", 315)));
    fan->ABOCCA = 0;
    fan->DATIVENT.valoreMotore = 300;
    fan->GIOCOPLUG1 = fan->GIOCOPLUG2 = 0;
    fan->ALTVENT = 480;
    const double height = fan->ALTVENT;
    fan->SetPlugFanOutlet(true, false);
    EXPECT_EQ(fan->HBOCCAPLUG, 364);
    EXPECT_EQ(fan->OFFSETBOCCAPLUG, 300);
    EXPECT_EQ(fan->GIOCOPLUG1, 40);
    EXPECT_EQ(fan->GIOCOPLUG2, 50);
    fan->ALTVENT = height + 123;
    fan->SetPlugFanOutlet(false, false);
    EXPECT_EQ(fan->ALTVENT, height);

    RISVENT gebhardt = record("RLMEC00-7180-4T", "", 808);
    gebhardt.descrizione2 = QStringLiteral("RLMEC00-7180-4T-E2-J0808");
    gebhardt.dimensione1 = 900;
    ASSERT_NO_FATAL_FAILURE(apply(CVentMandata::Gebhardt, 507, gebhardt));
    fan->ABOCCA = 0;
    fan->DATIVENT.DIAM = 315;
    fan->SetPlugFanOutlet(true, false);
    EXPECT_EQ(fan->HBOCCAPLUG, 0);
    EXPECT_EQ(fan->OFFSETBOCCAPLUG, -450);
    EXPECT_EQ(fan->GIOCOPLUG1, 32);
    EXPECT_EQ(fan->GIOCOPLUG2, 32);
    fan->DATIVENT.descrizione2 = QStringLiteral("RLMEC00-2000-4T-E2-J0808");
    fan->SetPlugClearances();
    EXPECT_EQ(fan->GIOCOPLUG1, 32);
    EXPECT_EQ(fan->GIOCOPLUG2, 32);
    fan->DATIVENT.descrizione2 = QStringLiteral("RLMEC00-1112-4T-E2-J1250");
    fan->SetPlugClearances();
    EXPECT_EQ(fan->GIOCOPLUG1, 48);
    EXPECT_EQ(fan->GIOCOPLUG2, 50);
}

// ZIEHL ABEGG fans of a Korvin unit (its series looks them up by article):
// the GEBHARDT fan table's row of the article and motor power; the fan's
// radius is half its wheel, and a wheel of the plug-fan table takes that
// table's outlet and height.
TEST_F(FanDimensionsAppTest, ZiehlAbeggFansOfAKorvinUnitTakeTheFanTableRowOfTheirArticle)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libziehlabegg.so")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
    newKorvinUnit();
    ASSERT_EQ(unit().SERIEMAC, 10);
    // The plate and the coils calculated on their pages first.
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    // The plug-fan table of the wheels: outlet and height.
    const std::map<int, std::pair<int, int>> plugTable{{225, {288, 422}},  {250, {288, 422}},   {280, {300, 503}},
                                                       {315, {300, 503}},  {355, {385, 653}},   {400, {385, 653}},
                                                       {450, {465, 653}},  {500, {465, 813}},   {560, {660, 813}},
                                                       {630, {660, 813}},  {710, {750, 1023}},  {800, {750, 1023}},
                                                       {900, {950, 1264}}, {1000, {950, 1264}}, {1120, {1200, 1264}}};
    int checked = 0;
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
        ASSERT_NO_FATAL_FAILURE(compute());
        for (int r = 1; r <= page->Results()->rowCount(); ++r) {
            chooseRow(r);
            const QString article = fan->DATIVENT.codice.trimmed();
            const std::string what = article.toStdString();
            ASSERT_TRUE(fan->SERIE == 1 || fan->SERIE == 7 || fan->SERIE == 8 || fan->SERIE == 10) << fan->SERIE;
            const QSqlRecord t = fanTableRow(article, fan->DATIVENT.motorPower);
            ASSERT_FALSE(t.isEmpty()) << what << " " << fan->DATIVENT.motorPower;
            const auto n = [&t](const char *c) { return t.value(QLatin1String(c)).toInt(); };
            EXPECT_EQ(fan->LHORZ, n("LUNGHEZZAMOT")) << what;
            EXPECT_EQ(fan->LMINBASVENT, n("LUNGHEZZAPROF")) << what;
            EXPECT_EQ(fan->QUOTAVENT5, n("PIASTRA")) << what;
            EXPECT_EQ(fan->QUOTAVENT8, n("DISTANZAAMMO")) << what;
            EXPECT_EQ(fan->QUOTAVENT9, n("POSAMMO")) << what;
            EXPECT_DOUBLE_EQ(fan->QUOTAVENT7, t.value(QStringLiteral("INTERASSEFORIY")).toDouble()) << what;
            EXPECT_DOUBLE_EQ(fan->PESOVENT, std::fabs(t.value(QStringLiteral("PESO")).toDouble())) << what;
            EXPECT_EQ(fan->PESOCONMOTORE, t.value(QStringLiteral("PESO")).toDouble() < 0) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.motorPower, t.value(QStringLiteral("POWER")).toDouble()) << what;
            EXPECT_EQ(fan->RAGGIOVENT, fan->DATIVENT.DIAM / 2) << what;
            const auto plug = plugTable.find(fan->DIAMPORTA);
            if (fan->TIPOPALE != 3 && plug != plugTable.end()) {
                EXPECT_EQ(fan->LBOCCA, plug->second.first) << what;
                EXPECT_EQ(fan->ALTVENT, plug->second.second) << what;
            } else {
                EXPECT_EQ(fan->LBOCCA, n("BOCCA") - reduction()) << what;
                EXPECT_EQ(fan->ABOCCA, n("BOCCA") - reduction()) << what;
                EXPECT_EQ(fan->ALTVENT, n("ALTEZZA")) << what;
            }
            ++checked;
        }
        chooseRow(1);
    }
    ASSERT_GT(checked, 0);
    ASSERT_NO_FATAL_FAILURE(priceUnit());
}

// GEBHARDT (on a copy whose maker flags list it; its service started by the
// page): housed fans by series, wheel and execution, else the housed-fan
// table; plug fans by their GEBHARDT fan table code, with the motor of the
// table's power and the outlet and clearances of their size.
TEST_F(FanDimensionsAppTest, GebhardtFansTakeTheirCodesRowTheHousedTableOrTheirFanTableRowWithItsMotor)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    chooseMaker(CVentMandata::Gebhardt);
    ASSERT_EQ(fan->marca, int(CVentMandata::Gebhardt));
    int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString() << boxes().toStdString();
    int byCode = -1, byTable = -1;
    QStringList seen;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        const QString size = fan->DATIVENT.sizeText.trimmed();
        const QString execution = size == QLatin1String("L") || size == QLatin1String("E0") ? QStringLiteral("E0")
                                  : size == QLatin1String("K") || size == QLatin1String("E4") ? QStringLiteral("K")
                                                                                                : QStringLiteral("R");
        const QString code = fan->DATIVENT.descrizione.trimmed().left(3) + QLatin1Char(' ') + QString::number(fan->DATIVENT.DIAM)
                             + QLatin1Char(' ') + execution;
        const std::string what = code.toStdString();
        seen << code;
        const QSqlRecord d = dimensionRow(code);
        if (!d.isEmpty()) {
            expectDimensionRow(d, true, what);
            byCode = r;
            continue;
        }
        // The housed-fan table of a forward-curved fan: one outlet side for
        // outlet, base and mounts, the fan's base under its height.
        EXPECT_GT(fan->LBOCCA, 0) << what;
        EXPECT_EQ(fan->ABOCCA, fan->LBOCCA) << what;
        EXPECT_EQ(fan->LBASEMOT, fan->LBOCCA) << what;
        EXPECT_EQ(fan->QUOTAVENT5, fan->LBOCCA) << what;
        EXPECT_GT(fan->LHORZ, 0) << what;
        EXPECT_GT(fan->QUOTAF, 0) << what;
        EXPECT_GT(fan->ALTVENT, 0) << what;
        EXPECT_GT(fan->Q1, 0) << what;
        EXPECT_EQ(fan->QUOTATAB7, fan->Q1) << what;
        EXPECT_GT(fan->POSALBEROX, 0) << what;
        EXPECT_GT(fan->DIAMALB1, 0) << what;
        EXPECT_DOUBLE_EQ(fan->PESOVENT, fan->DATIVENT.dimensione4) << what;   // the service's weight
        byTable = r;
    }
    ASSERT_GE(byCode, 1) << seen.join(QLatin1Char(',')).toStdString();
    ASSERT_GE(byTable, 1) << seen.join(QLatin1Char(',')).toStdString();
    expectPricedWithTheFansWeight(byCode, byTable);

    // Plug fans.
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    ASSERT_NO_FATAL_FAILURE(compute());
    rows = page->Results()->rowCount();
    const std::map<QString, std::pair<int, int>> clearances{
        {QStringLiteral("2528"), {50, 50}}, {QStringLiteral("2831"), {50, 50}}, {QStringLiteral("3135"), {50, 50}},
        {QStringLiteral("3540"), {50, 50}}, {QStringLiteral("4045"), {50, 50}}, {QStringLiteral("4550"), {50, 50}},
        {QStringLiteral("5056"), {50, 50}}, {QStringLiteral("5663"), {50, 50}}, {QStringLiteral("6371"), {50, 50}},
        {QStringLiteral("7180"), {32, 32}}, {QStringLiteral("8090"), {42, 42}}, {QStringLiteral("9010"), {42, 42}},
        {QStringLiteral("1011"), {42, 42}}, {QStringLiteral("1112"), {48, 50}}};
    int withMotor = -1;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        const QString code = fan->DATIVENT.codice.mid(8, 10);
        const std::string what = code.toStdString();
        const QSqlRecord t = fanTableRow(code, 0);
        ASSERT_FALSE(t.isEmpty()) << what;
        const auto n = [&t](const char *c) { return t.value(QLatin1String(c)).toInt(); };
        EXPECT_EQ(fan->ALTVENT, n("ALTEZZA")) << what;
        EXPECT_EQ(fan->LHORZ, n("LUNGHEZZAMOT")) << what;
        EXPECT_EQ(fan->LBOCCA, n("BOCCA") - reduction()) << what;
        EXPECT_EQ(fan->ABOCCA, n("BOCCA") - reduction()) << what;
        EXPECT_EQ(fan->LBASEMOT, n("PIASTRA")) << what;
        EXPECT_EQ(fan->DATIVENT.dimensione1, n("PIASTRA")) << what;
        EXPECT_EQ(fan->QUOTAVENT8, n("DISTANZAAMMO")) << what;
        EXPECT_EQ(fan->QUOTAVENT9, n("POSAMMO")) << what;
        EXPECT_DOUBLE_EQ(fan->QUOTAVENT7, t.value(QStringLiteral("INTERASSEFORIY")).toDouble()) << what;
        // The motor: the table's power, the poles of the model.
        ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << what << " " << fan->TESTOVENT.toStdString();
        EXPECT_NEAR(fan->DATIMOTORE.KW, t.value(QStringLiteral("POWER")).toDouble(), 0.005) << what;
        EXPECT_EQ(fan->DATIMOTORE.POLI.trimmed(), fan->DATIVENT.descrizione.section(QLatin1Char('-'), 2, 2).left(1)) << what;
        // The outlet as the casing's outlet step asks it, and its clearances.
        const double height = fan->ALTVENT;
        fan->SetPlugFanOutlet(true, false);
        EXPECT_EQ(fan->HBOCCAPLUG, fan->ABOCCA) << what;
        EXPECT_DOUBLE_EQ(fan->OFFSETBOCCAPLUG, -(fan->DATIVENT.dimensione1 - fan->ABOCCA) * 0.5) << what;
        const auto gap = clearances.find(code.left(4));
        ASSERT_NE(gap, clearances.end()) << what;
        EXPECT_EQ(fan->GIOCOPLUG1, gap->second.first) << what;
        EXPECT_EQ(fan->GIOCOPLUG2, gap->second.second) << what;
        fan->SetPlugFanOutlet(false, false);
        EXPECT_EQ(fan->ALTVENT, height) << what;
        withMotor = r;
    }
    ASSERT_GE(withMotor, 1);
    chooseRow(withMotor);
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    EXPECT_GT(fan->GetFanPrice(), 0.0);
}

// A unit made to order (the Brenvik M supply and extract template, its
// recovery a rotary wheel): both fans NICOTRA, chosen on their pages; F3 lays
// out each fan's casing on the height and outlet the fan's code row (or the
// AT table) gave, and the unit weighs the fans it got.
TEST_F(FanDimensionsAppTest, TheCasingOfAUnitMadeToOrderStandsOnTheFansDimensions)
{
    ASSERT_NO_FATAL_FAILURE(openWheelTemplate());
    // The wheel and the coils calculated on their pages; both fans NICOTRA,
    // the first row.
    ASSERT_NO_FATAL_FAILURE(calculateWheelCoilsAndNicotraFans());
    const auto priceAndCheck = [&]() {
        priceUnit();
        double fansWeight = 0;
        for (CVentMandata *f : fans()) {
            fan = f;
            const std::string what = f->DATIVENT.descrizione.trimmed().toStdString();
            const QSqlRecord d = dimensionRow(f->DATIVENT.descrizione.trimmed());
            if (!d.isEmpty())
                expectDimensionRow(d, true, what);
            else
                EXPECT_GE(f->INDICETAB, 0) << what;
            // The casing's outlet stands on the profile under the fan's height.
            EXPECT_EQ(f->m_nProfiloCalcolato, 1) << what;
            const double h = (unit().GetAltezzaSect(f->m_nPosizione) - f->ALTVENT) * 0.5;
            EXPECT_DOUBLE_EQ(f->HPROFILO, h) << what;
            const double K = std::trunc(unit().GetPanelThickness2x(-1) / 2.0);
            EXPECT_DOUBLE_EQ(f->POSYBOCCA, std::trunc(K + h) + f->ABOCCA) << what;
            EXPECT_GE(f->GetPeso(), f->PESOVENT) << what;
            fansWeight += f->GetPeso();
        }
        return fansWeight;
    };
    const double before = priceAndCheck();
    const double unitBefore = unit().CalcPesoTotale(true, true);
    ASSERT_FALSE(HasFailure());
    // Another fan on the first fan's page: the casing and the unit's weight follow.
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    const double height = fan->ALTVENT;
    int other = -1;
    for (int r = 2; r <= page->Results()->rowCount() && other < 0; ++r) {
        chooseRow(r);
        if (fan->ALTVENT != height && fan->PESOVENT > 0)
            other = r;
    }
    ASSERT_GE(other, 1) << "no listed fan of another height";
    const double after = priceAndCheck();
    const double unitAfter = unit().CalcPesoTotale(true, true);
    EXPECT_NE(after, before);
    EXPECT_NEAR(unitAfter - unitBefore, after - before, 0.05);
}

} // namespace
