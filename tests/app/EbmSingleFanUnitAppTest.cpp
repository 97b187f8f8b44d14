// A single EBMPAPST fan from the EC fan curves of the unit's size, in the
// running program on the sample installation (the maker's library is not
// installed, so it is provably not asked): every Pradel size lists one fan
// whose control voltage, power, speed and noise follow the size's curve rows
// and noise lines, and whose rows lie on the catalogue fan's curves scaled by
// the affinity laws; the unit keeps the fan's control voltage (per branch),
// speed and noise, prints the voltage, and has them again after it is saved
// and reopened.

#include "FanPageFixture.h"

#include "FanEngine.h"

#include "app/DlgStart.h"
#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "platform/ProgramMessages.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The curve rows of a size in voltage order: column k (1-based) at [k].
using CurveRow = std::array<double, 15>;

std::vector<CurveRow> curveRows(int size)
{
    std::vector<CurveRow> rows;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    EXPECT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT idmacchina, voltaggio, c3, c4, c5, c6, c7, c8, c9, c10, c11, "
                                                        "c12, c13, c14 FROM COEFFVOLT WHERE idmacchina = ? ORDER BY voltaggio"))));
    q.addBindValue(size);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
        CurveRow r{};
        for (int c = 1; c <= 14; ++c)
            r[c] = q.value(c - 1).toDouble();
        rows.push_back(r);
    }
    return rows;
}

double cubic(const CurveRow &r, int first, double q) { return ((r[first] * q + r[first + 1]) * q + r[first + 2]) * q + r[first + 3]; }

// The noise line nearest the flow from above (or below): flow, a, b, minimum, maximum.
struct NoiseLine {
    double flow = 0, a = 0, b = 0, min = 0, max = 0;
};
NoiseLine noiseLine(int unitId, double q, bool above)
{
    QSqlQuery n(QSqlDatabase::database(g_dsMacchine.connectionName()));
    const QString sql = above ? QStringLiteral("SELECT PORTATA, A, B, MINIMO, MASSIMO FROM DATIACUSTICI WHERE idahu = ? "
                                               "AND PORTATA >= ? ORDER BY PORTATA")
                              : QStringLiteral("SELECT PORTATA, A, B, MINIMO, MASSIMO FROM DATIACUSTICI WHERE idahu = ? "
                                               "AND PORTATA <= ? ORDER BY PORTATA DESC");
    EXPECT_TRUE(n.prepare(qv::sqlFor(n, sql)));
    n.addBindValue(unitId);
    n.addBindValue(std::round(q));
    EXPECT_TRUE(n.exec()) << n.lastError().text().toStdString();
    if (!n.next())
        return {};
    return {n.value(0).toDouble(), n.value(1).toDouble(), n.value(2).toDouble(), n.value(3).toDouble(), n.value(4).toDouble()};
}

// What the fan of the curves gives at a duty, worked out here from the rows:
// the first row whose pressure less the internal drop reaches the useful
// pressure, the voltage and power interpolated from the row before, the
// speed of that row, and the noise level between the flows around q.
struct ByHand {
    int row = -1;
    double volts = 0, watts = 0, speed = 0, level = 0;
};
ByHand byHand(const std::vector<CurveRow> &rows, int unitId, double q, double internal, double useful)
{
    ByHand h;
    for (size_t i = 0; i < rows.size() && h.row < 0; ++i)
        if (cubic(rows[i], 3, q) - internal >= useful)
            h.row = int(i);
    if (h.row < 0)
        return h;
    const CurveRow &b = rows[size_t(h.row)];
    h.volts = b[2];
    h.watts = cubic(b, 7, q);
    h.speed = cubic(b, 11, q);
    if (h.row > 0) {
        const CurveRow &a = rows[size_t(h.row - 1)];
        const double pa = cubic(a, 3, q) - internal, pb = cubic(b, 3, q) - internal;
        h.volts = b[2] - (pb - useful) * (b[2] - a[2]) / (pb - pa);
        const double wa = cubic(a, 7, q);
        h.watts = wa + (h.volts - a[2]) * (h.watts - wa) / (b[2] - a[2]);
    }
    const double x = internal + useful;
    const auto level = [x](const NoiseLine &l) {
        double v = l.b * x + l.a;
        if (l.max > 0 && v > l.max)
            v = l.max;
        if (l.min > 0 && v < l.min)
            v = l.min;
        return v;
    };
    const NoiseLine up = noiseLine(unitId, q, true), low = noiseLine(unitId, q, false);
    const double t = up.flow > low.flow ? (q - low.flow) / (up.flow - low.flow) : 1.0;
    h.level = level(low) + (level(up) - level(low)) * t;
    return h;
}

// The catalogue fan whose full speed the size's top row runs at.
std::optional<fanengine::Model> catalogueFan(double topSpeed)
{
    std::vector<fanengine::Model> models;
    EXPECT_TRUE(fanengine::LoadCatalogue((qv::test::sampleDataRoot() + QStringLiteral("/FANS/ebmpapst.xml")).toStdString(), models));
    for (const fanengine::Model &m : models)
        if (std::fabs(m.maxSpeed - topSpeed) < 1e-6)
            return m;
    return std::nullopt;
}

QString reportVar(CVentMandata *fan, int id)
{
    QString text;
    fan->GetReportVar(id, text);
    return text;
}

class EbmSingleFanUnitAppTest : public qv::test::FanPageTest {
protected:
    // The program on the sample installation (the coil maker's library only).
    void startSample() { startWith({QStringLiteral("libCalcdllPROK.so")}); }
    // "Start...", Pradel at the flow (2.8 m/s), the size of that name; the
    // coil calculated on its page, so that the fan's duty is known; the fan's page.
    void pradelUnit(const QString &flow, const QString &size)
    {
        newPradelUnitOfSize(flow, size);
        ASSERT_NO_FATAL_FAILURE(takePradelFan());
        ASSERT_NO_FATAL_FAILURE(calculatePradelCoil());
        ASSERT_NO_FATAL_FAILURE(openFanPage(fan));
    }
};

struct PradelSize {
    const char *flow, *size;
    int rowId;
};

class EbmSingleFanSizeTest : public EbmSingleFanUnitAppTest, public testing::WithParamInterface<PradelSize> {};

// A Pradel unit of the size, its fan EBMPAPST: "Calcolo F3" lists one fan,
// without a message, with the control voltage, power, noise and efficiency
// the size's rows give by hand; the unit keeps the voltage, the speed of the
// row taken and the noise, and the printout's voltage variable shows it. The
// size's rows are the catalogue fan's curves at one speed per voltage (speed
// = full speed x voltage / 10): pressure within 0.5 %, power within 2 %; the
// row taken is the first whose speed meets the duty on the fan's curve, and
// the noise lies within 3 dB of the fan's A-weighted outlet sound power.
TEST_P(EbmSingleFanSizeTest, EveryPradelSizeListsOneEcFanOnItsCurves)
{
    const PradelSize s = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_NO_FATAL_FAILURE(pradelUnit(QString::fromLatin1(s.flow), QString::fromLatin1(s.size)));
    ASSERT_EQ(unit().NumeroMacchina, s.rowId);
    ASSERT_EQ(unit().IDMacchina, s.rowId % 100);
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::EbmPapst));
    ASSERT_LE(fan->NVENTPARETE, 1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    ASSERT_EQ(page->CandidateCount(), 1) << page->MessageText().toStdString();
    ASSERT_EQ(page->Results()->rowCount(), 1);

    const std::vector<CurveRow> rows = curveRows(s.rowId);
    ASSERT_EQ(rows.size(), 10u);
    const double q = fan->PORTATA, internal = fan->DPINTERNE, useful = fan->stautile;
    ASSERT_GT(internal, 0);
    const ByHand h = byHand(rows, unit().IDMacchina, q, internal, useful);
    ASSERT_GE(h.row, 0);
    const RISVENT &r = page->Candidate(0);
    EXPECT_NEAR(r.valoreControllo, std::round(h.volts * 10.0) / 10.0, 1e-9);
    EXPECT_NEAR(r.potenzaAsse, std::round(h.watts) / 1000.0, 1e-9);
    EXPECT_NEAR(r.sound2, h.level + 11.0, 1e-9);
    EXPECT_NEAR(r.sound1, h.level + 5.0, 1e-9);
    EXPECT_NEAR(r.rendTotale, q / 3600.0 * (internal + useful) / h.watts * 100.0, 1e-6);
    EXPECT_EQ(r.maxSpeed, 1000);
    // The unit's values.
    EXPECT_NEAR(unit().m_tensioneMandata, std::round(h.volts * 100.0) / 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(unit().m_velocitaVentilatore, h.speed);
    EXPECT_NEAR(unit().m_rumoreVentilatore, h.level + 11.0, 1e-9);
    EXPECT_DOUBLE_EQ(unit().m_tensioneRipresa, 0.0);
    EXPECT_EQ(reportVar(fan, 11373), QString::asprintf("%.2f", unit().m_tensioneMandata));

    // The rows against the catalogue fan, at standard air.
    const std::optional<fanengine::Model> model = catalogueFan(rows.back()[14]);
    ASSERT_TRUE(model.has_value()) << rows.back()[14];
    const double rho = fanengine::AirDensity(20.0, 0.0);
    int compared = 0;
    for (const CurveRow &row : rows) {
        EXPECT_NEAR(row[14], model->maxSpeed * row[2] / 10.0, 1e-6);
        for (double flow = 0.25 * q; flow <= 1.5 * q; flow += 0.125 * q) {
            const fanengine::Point p = fanengine::AtSpeed(*model, flow, row[14], rho);
            if (!p.ok)
                continue;
            ++compared;
            EXPECT_NEAR(cubic(row, 3, flow), p.pStatic, 0.005 * std::fabs(p.pStatic) + 0.01) << row[2] << " V " << flow;
            EXPECT_NEAR(cubic(row, 7, flow), p.shaftKw * 1000.0, 0.02 * p.shaftKw * 1000.0) << row[2] << " V " << flow;
        }
    }
    EXPECT_GT(compared, 20);
    const double duty = internal + useful;
    const fanengine::Point at = fanengine::AtSpeed(*model, q, h.speed, rho);
    ASSERT_TRUE(at.ok);
    EXPECT_GE(at.pStatic, duty * 0.995);
    ASSERT_GT(h.row, 0) << "the lowest voltage meets the duty";
    const fanengine::Point below = fanengine::AtSpeed(*model, q, rows[size_t(h.row - 1)][14], rho);
    EXPECT_LT(below.ok ? below.pStatic : 0.0, duty);
    const double wLow = below.ok ? below.shaftKw * 1000.0 : 0.0;
    EXPECT_GE(h.watts, wLow * 0.98);
    EXPECT_LE(h.watts, at.shaftKw * 1000.0 * 1.02);
    if (duty >= 150 && duty <= 900) {
        fanengine::Point sound;
        const double dynamic = model->outletArea > 0 ? rho / 2.0 * std::pow(q / 3600.0 / model->outletArea, 2) : 0.0;
        fanengine::SoundOf(model->family, q, duty + dynamic, sound);
        EXPECT_NEAR(r.sound2, sound.soundOutletA, 3.0);
    }

    // The row chosen: the section holds the fan.
    chooseRow(1);
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreControllo, r.valoreControllo);
}

INSTANTIATE_TEST_SUITE_P(PradelSizes, EbmSingleFanSizeTest,
                         testing::Values(PradelSize{"1500", "PRA-015", 901}, PradelSize{"2000", "PRA-021", 902},
                                         PradelSize{"3000", "PRA-030", 903}, PradelSize{"4200", "PRA-042", 904},
                                         PradelSize{"8000", "PRA-084", 906}),
                         [](const testing::TestParamInfo<PradelSize> &i) { return "Size" + std::to_string(i.param.rowId); });

// Every size of every series has its curve rows, one per control voltage
// 1..10 V in order, and every cross-section its noise lines.
TEST_F(EbmSingleFanUnitAppTest, EverySizeOfTheSampleHasItsCurvesAndNoiseLines)
{
    ASSERT_NO_FATAL_FAILURE(startSample());
    QSqlQuery sizes(QSqlDatabase::database(g_dsMacchine.connectionName()));
    ASSERT_TRUE(sizes.exec(qv::sqlFor(sizes, QStringLiteral("SELECT IDMAcchina, NumeroMacchina FROM MACCHINE"))));
    int count = 0;
    while (sizes.next()) {
        ++count;
        const int id = sizes.value(0).toInt(), key = sizes.value(1).toInt();
        const std::vector<CurveRow> rows = curveRows(id);
        ASSERT_EQ(rows.size(), 10u) << id;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_DOUBLE_EQ(rows[i][2], double(i + 1)) << id;
        EXPECT_GT(noiseLine(key, 0, true).flow, 0) << key;
    }
    EXPECT_EQ(count, 32);
}

// The unit's values after the offer is saved and reopened: the reopened
// unit's fan is computed again and leaves the same values; the printout's
// voltage is the same. Another maker's fan leaves none.
TEST_F(EbmSingleFanUnitAppTest, AReopenedUnitHasItsFansValuesAgain)
{
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_NO_FATAL_FAILURE(pradelUnit(QStringLiteral("3000"), QStringLiteral("PRA-030")));
    ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::EbmPapst));
    ASSERT_EQ(page->Results()->rowCount(), 1) << page->MessageText().toStdString();
    chooseRow(1);
    ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    const double volts = unit().m_tensioneMandata, speed = unit().m_velocitaVentilatore, noise = unit().m_rumoreVentilatore;
    ASSERT_GT(volts, 0);
    ASSERT_GT(speed, 0);
    ASSERT_GT(noise, 0);
    const QString printed = reportVar(fan, 11373);
    const double control = fan->DATIVENT.valoreControllo;
    // F3 and OK, then "Salva".
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes().toStdString();

    // Another unit first: its values are not the saved unit's.
    frame->document()->SetModifiedFlag(false);
    newPradelUnitOfSize(QStringLiteral("2000"), QStringLiteral("PRA-021"));
    EXPECT_DOUBLE_EQ(unit().m_tensioneMandata, 0.0);
    EXPECT_DOUBLE_EQ(unit().m_velocitaVentilatore, 0.0);
    EXPECT_DOUBLE_EQ(unit().m_rumoreVentilatore, 0.0);

    frame->document()->SetModifiedFlag(false);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer));
    QCoreApplication::processEvents();
    ASSERT_EQ(unit().IDOffer, idOffer);
    fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
    ASSERT_NE(fan, nullptr);
    ASSERT_EQ(fan->marca, int(CVentMandata::EbmPapst));
    EXPECT_EQ(fan->SELPOS, 1);
    EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreControllo, control);
    EXPECT_DOUBLE_EQ(unit().m_tensioneMandata, volts);
    EXPECT_DOUBLE_EQ(unit().m_velocitaVentilatore, speed);
    EXPECT_DOUBLE_EQ(unit().m_rumoreVentilatore, noise);
    EXPECT_EQ(reportVar(fan, 11373), printed);

    // FERRARI chosen instead: its fan leaves no voltage, speed or noise.
    ASSERT_NO_FATAL_FAILURE(openFanPage(fan));
    ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Ferrari));
    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
    EXPECT_DOUBLE_EQ(unit().m_tensioneMandata, 0.0);
    EXPECT_DOUBLE_EQ(unit().m_velocitaVentilatore, 0.0);
    EXPECT_DOUBLE_EQ(unit().m_rumoreVentilatore, 0.0);
    EXPECT_EQ(reportVar(fan, 11373), QStringLiteral("0.00"));
}

} // namespace
