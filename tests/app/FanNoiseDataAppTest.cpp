// The fan page's own data of a fan in the running program: an EBMPAPST single
// fan of a Pradel unit whose size carries its EC fan's speed steps (pressure
// and power per step) and their noise; COMEFRI rows with the model's
// dimensions and base price from the maker's library, its chart's lines of
// equal sound power, and a plug fan's weight from the maker's fan data file
// looked up by the motor's frame and then by its shortened code.

#include "FanPageFixture.h"

#include "app/CTAApp.h"
#include "app/MyThreadJob.h"
#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "core/Language.h"
#include "makers/fan/FanLibraries.h"
#include "sections/fans/FanMakerLibraries.h"
#include "support/Recording3D.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <cstring>
#include <map>

namespace {

using qv::test::linkSampleFiles;

const QStringList kComefriFiles{QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("database"),
                                QStringLiteral("libaeobb32.so")};

class FanNoiseDataAppTest : public qv::test::FanPageTest {
protected:
    // "Start...", Pradel at a flow (2.8 m/s), the size of that name; its
    // fan's page; the coil calculated on its page, so that the fan's duty is
    // known.
    void pradelUnit(const QString &flow, const QString &size)
    {
        newPradelUnitOfSize(flow, size);
        ASSERT_NO_FATAL_FAILURE(takePradelFan());
        ASSERT_NO_FATAL_FAILURE(calculatePradelCoil());
    }
};

// The sample's terms of a size (kind 0 pressure, 1 power) as the database holds them.
struct Term {
    double coeff;
    int degree, kind, step;
    double limit;
};

QList<Term> termsOf(int size)
{
    QList<Term> terms;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    EXPECT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COEFF, GRADO, TIPODATO, VEL, LIMITEMAX FROM COEFFICIENTIPRESSVAR "
                                                        "WHERE IDMODELLO = ? AND TIPODATO IN (0, 1)"))));
    q.addBindValue(size);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        terms.append({q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toDouble()});
    return terms;
}

// The noise rows of a size, step and type by their pressure.
std::map<double, double> noiseRows(int size, int step, int type)
{
    std::map<double, double> rows;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    EXPECT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PRESS, VAL FROM RUMOROSITA WHERE IDMODELLO = ? AND velocita = ? "
                                                        "AND TIPODATO = ?"))));
    q.addBindValue(size);
    q.addBindValue(step);
    q.addBindValue(type);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        rows[q.value(0).toDouble()] = q.value(1).toDouble();
    return rows;
}

// A single EBMPAPST fan of a Pradel PRA-060, whose size carries its EC fan's
// curves per speed step: "Calcolo F3" lists one fan, at the first step whose
// available pressure less the unit's internal drop reaches the useful
// pressure; its control voltage is that step's, its power the step's power
// terms at the flow, its efficiency a percentage, and its two noise values
// the step's noise rows at the pressure. The maker's library (absent here)
// is not asked. A useful pressure no step reaches gives no fan and no message.
TEST_F(FanNoiseDataAppTest, ASingleEbmPapstFanTakesTheFirstSpeedStepOfItsUnitsCurvesThatMeetsTheDuty)
{
    startWith({QStringLiteral("libCalcdllPROK.so")}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG15 = 1")});
    ASSERT_NO_FATAL_FAILURE(pradelUnit(QStringLiteral("5500"), QStringLiteral("PRA-060")));
    ASSERT_EQ(unit().NumeroMacchina, 905);
    m_boxes.clear();
    chooseMaker(CVentMandata::EbmPapst);
    ASSERT_EQ(fan->marca, int(CVentMandata::EbmPapst));
    ASSERT_LE(fan->NVENTPARETE, 1);
    ASSERT_GT(fan->DPINTERNE, 0);

    const QList<Term> terms = termsOf(905);
    ASSERT_FALSE(terms.isEmpty());
    const double q = fan->PORTATA;
    const double volts[17] = {1.0, 2.0, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10.0};
    const auto sum = [&](int kind, int step, bool limited) {
        double s = 0;
        for (const Term &t : terms)
            if (t.kind == kind && t.step == step && (!limited || t.limit == 0 || t.limit > q))
                s += t.coeff * std::pow(q, t.degree);
        return s;
    };
    // The first noise row at or above the pressure.
    const auto noise = [](const std::map<double, double> &rows, double p) {
        const auto it = rows.lower_bound(std::round(p));
        return it == rows.end() ? 0.0 : it->second;
    };
    // Useful pressures: the page's own, one that needs the top step, one that no step reaches.
    const double own = fan->stautile;
    const double topOnly = sum(0, 16, true) - fan->DPINTERNE - 1.0;
    ASSERT_GT(topOnly, sum(0, 15, true) - fan->DPINTERNE) << "the top step alone reaches it";
    int stepsSeen = 0;
    for (const double useful : {own, std::floor(topOnly), std::floor(topOnly) + 200.0}) {
        page->UsefulPressureEdit()->setText(QString::number(useful, 'f', 0));
        m_boxes.clear();
        page->ComputeButton()->click();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        ASSERT_EQ(fan->stautile, useful);
        int step = -1;
        for (int s = 0; s <= 16 && step < 0; ++s)
            if (sum(0, s, true) - fan->DPINTERNE >= useful)
                step = s;
        if (step < 0) {
            EXPECT_EQ(page->CandidateCount(), 0);
            EXPECT_EQ(page->Results()->rowCount(), 0);
            continue;
        }
        ++stepsSeen;
        ASSERT_EQ(page->CandidateCount(), 1) << page->MessageText().toStdString();
        ASSERT_EQ(page->Results()->rowCount(), 1);
        const RISVENT &r = page->Candidate(0);
        const double watts = sum(1, step, false);
        ASSERT_GT(watts, 0);
        const double pressure = fan->DPINTERNE + useful;
        EXPECT_DOUBLE_EQ(r.valoreControllo, volts[step]);
        EXPECT_NEAR(r.potenzaAsse, std::round(watts) / 1000.0, 1e-9);
        EXPECT_NEAR(r.rendTotale, q / 3600.0 * pressure / watts * 100.0, 1e-6);
        EXPECT_GT(r.rendTotale, 1.0);
        EXPECT_LT(r.rendTotale, 100.0);
        const double noise1 = noise(noiseRows(905, step, 1), pressure), noise2 = noise(noiseRows(905, step, 2), pressure);
        EXPECT_GT(noise1, noise2);
        EXPECT_DOUBLE_EQ(r.sound2, noise1);
        EXPECT_DOUBLE_EQ(r.sound1, noise2);
        EXPECT_EQ(page->CellText(1, CVentilView::ColSound2), QString::number(noise1, 'f', 1));
        EXPECT_EQ(page->CellText(1, CVentilView::ColSound1), QString::number(noise2, 'f', 1));
        // The row chosen: the section holds the fan.
        page->Results()->cellClicked(0, CVentilView::ColDescr);
        EXPECT_EQ(fan->SELPOS, 1);
        EXPECT_DOUBLE_EQ(fan->DATIVENT.sound2, noise1);
        EXPECT_DOUBLE_EQ(fan->DATIVENT.valoreControllo, volts[step]);
    }
    EXPECT_EQ(stepsSeen, 2);
}

// The dimension letters of a housed and a plug fan and the result columns
// they fill.
const std::map<QString, std::vector<int>> kHousedColumns{
    {QStringLiteral("a"), {15}}, {QStringLiteral("b"), {29}}, {QStringLiteral("e"), {14}}, {QString::fromLatin1("\xf8" "d"), {12}},
    {QStringLiteral("c"), {17}}, {QStringLiteral("n"), {21}}, {QStringLiteral("p"), {20}}, {QStringLiteral("q1"), {22}},
    {QStringLiteral("f"), {23}}, {QStringLiteral("j"), {24}}};
const std::map<QString, std::vector<int>> kPlugColumns{
    {QStringLiteral("D"), {15}}, {QString::fromLatin1("\xf8" "d"), {12}}, {QStringLiteral("K"), {14}},
    {QStringLiteral("L"), {21, 20}}, {QStringLiteral("R"), {13}}};

// COMEFRI rows of a Brenvik M unit, housed and plug fans: each row shows the
// model's dimensions the maker's library gives, by their letters, and a
// housed fan its base price (a plug fan none); the dimensions agree with the
// model's catalogue (outlet a x b its outlet area, flange its housing).
TEST_F(FanNoiseDataAppTest, ComefriRowsShowTheModelsDimensionsAndBasePriceFromTheLibrary)
{
    startWith(kComefriFiles);
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/comefri.xml"), models));
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("aeobb32"));
    ASSERT_NE(lib, nullptr);
    auto dimensions = reinterpret_cast<QvComefriDimensionsFn>(lib->Entry(QVFAN_COMEFRI_DIMENSIONS_OF));
    auto price = reinterpret_cast<QvComefriPriceFn>(lib->Entry(QVFAN_COMEFRI_PRICE));
    ASSERT_NE(dimensions, nullptr);
    ASSERT_NE(price, nullptr);

    for (const bool plug : {false, true}) {
        if (plug) {
            ASSERT_NO_FATAL_FAILURE(choosePlugFan());
        }
        m_boxes.clear();
        chooseMaker(CVentMandata::Comefri);
        ASSERT_EQ(fan->marca, int(CVentMandata::Comefri));
        if (plug)
            page->ComputeButton()->click();
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString();
        EXPECT_FALSE(m_boxes.texts().join(QLatin1Char('|')).contains(InterfaceLanguage().GetText(3534001).section(QStringLiteral("%1"), 0, 0)))
            << boxes().toStdString();
        const auto &columns = plug ? kPlugColumns : kHousedColumns;
        for (int row = 1; row <= rows; ++row) {
            const RISVENT &c = page->Candidate(int(page->CellNumber(row, CVentilView::ColIndex)));
            const QByteArray code = c.codice.trimmed().toLatin1();
            const fanengine::Model *m = nullptr;
            for (const fanengine::Model &x : models)
                if (x.name == code.toStdString())
                    m = &x;
            ASSERT_NE(m, nullptr) << code.toStdString();
            std::vector<unsigned char> block(QVFAN_COMEFRI_DIMENSION_BLOCK, 0);
            ASSERT_EQ(dimensions(code.constData(), "PR2005", plug ? "LG" : "RD0", "mm", block.data()), 0);
            std::int32_t count = 0;
            std::memcpy(&count, block.data(), 4);
            ASSERT_EQ(size_t(count), columns.size()) << code.toStdString();
            std::map<QString, double> values;
            for (int k = 0; k < count; ++k) {
                const unsigned char *e = block.data() + 8 + 16 * k;
                double value = 0;
                std::memcpy(&value, e + 8, 8);
                const QString letter = QString::fromLatin1(reinterpret_cast<const char *>(e));
                values[letter] = value;
                ASSERT_EQ(columns.count(letter), 1u) << letter.toStdString();
                const QString text = QString::asprintf("%.0f", value);
                for (int column : columns.at(letter))
                    EXPECT_EQ(page->CellText(row, column), column == 14 ? text + QLatin1Char('x') + text : text)
                        << code.toStdString() << " " << letter.toStdString();
            }
            if (plug) {
                EXPECT_EQ(values[QStringLiteral("K")], m->width);
                EXPECT_EQ(values[QStringLiteral("L")], m->length);
                EXPECT_GT(values[QStringLiteral("D")], m->diameter);
                EXPECT_EQ(page->CellText(row, 10), QStringLiteral("0"));
            } else {
                EXPECT_EQ(values[QStringLiteral("e")], m->width);
                EXPECT_EQ(values[QStringLiteral("c")], m->height);
                // The outlet a x b is the model's outlet area, to the rounding of its sides.
                const double a = values[QStringLiteral("a")], b = values[QStringLiteral("b")];
                EXPECT_NEAR(a * b / 1e6, m->outletArea, (a + b) * 0.5 / 1e6 + 1e-9) << code.toStdString();
                double base = 0;
                ASSERT_EQ(price(code.constData(), "PRBASE", "EUR", &base), 0);
                EXPECT_GT(base, 0);
                EXPECT_EQ(page->CellText(row, 10), QString::number(std::trunc(base), 'f', 0));
            }
        }
    }
    // The library knows no other price list, currency, product or unit, and no unknown model.
    double none = 0;
    std::vector<unsigned char> block(QVFAN_COMEFRI_DIMENSION_BLOCK, 0);
    EXPECT_NE(price("TLZ 400", "PRLIST", "EUR", &none), 0);
    EXPECT_NE(price("TLZ 400", "PRBASE", "USD", &none), 0);
    EXPECT_NE(price("XYZ 1", "PRBASE", "EUR", &none), 0);
    EXPECT_EQ(none, 0.0);
    EXPECT_NE(dimensions("TLZ 400", "PR2005", "RD0", "inch", block.data()), 0);
    EXPECT_NE(dimensions("TLZ 400", "PR2005", "LG", "mm", block.data()), 0); // a housed fan is no plug fan
    EXPECT_NE(dimensions("XYZ 1", "PR2005", "RD0", "mm", block.data()), 0);
}

// "Grafico del ventilatore" of every COMEFRI row draws lines of equal sound
// power ("[dB]"): every point of a line has the line's level by the specific
// sound power of the fan's kind, L_W = K_W + 10 log(Q / 1 m3/s) + 20 log p_t.
TEST_F(FanNoiseDataAppTest, ComefriGraphsDrawLinesOfEqualSoundPower)
{
    startWith(kComefriFiles);
    ASSERT_NO_FATAL_FAILURE(pradelUnit(QStringLiteral("2000"), QStringLiteral("PRA-021")));
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/comefri.xml"), models));
    chooseMaker(CVentMandata::Comefri);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0) << page->MessageText().toStdString();
    for (int row = 1; row <= rows; ++row) {
        chooseRow(row);
        ASSERT_EQ(fan->SELPOS, row);
        const std::string name = fan->DATIVENT.codice.trimmed().toStdString();
        const fanengine::Model *m = nullptr;
        for (const fanengine::Model &x : models)
            if (x.name == name)
                m = &x;
        ASSERT_NE(m, nullptr) << name;
        const double kw = fanengine::DataOf(m->family).specificSound;
        int lines = 0;
        for (const linea &c : graph().curves) {
            if (c.color != QColor(0, 0, 128) || c.label != QStringLiteral("[dB]"))
                continue;
            ++lines;
            EXPECT_GE(c.points.size(), 2);
            for (const CDPoint &p : c.points) {
                EXPECT_GE(p.y, 100.0);
                const double lw = kw + 10.0 * std::log10(p.x / 3600.0) + 20.0 * std::log10(p.y);
                EXPECT_NEAR(lw, c.value1, 0.3) << name << " at " << p.x << " m3/h, " << p.y << " Pa";
            }
        }
        EXPECT_GT(lines, 0) << name;
    }
}

// A COMEFRI plug fan's weight from the fan data file of its series: the row
// of the motor's frame number, and when the file has none, for the motor
// codes 112MT, 100LA and 100LB the row of the shortened code (112M, 100L).
// The installation's fan data files here carry some fans' rows of frames 100
// and 112 under those codes only, and others under both.
TEST_F(FanNoiseDataAppTest, AComefriPlugFansWeightIsLookedUpByFrameThenByTheShortenedMotorCode)
{
    QString root;
    start([&root](qv::test::Installation &inst) {
        root = inst.root();
        linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libaeobb32.so")});
        // A row of the dimension table carries its own weight, which replaces
        // the fan data file's: here the plug fans have none, so the file holds.
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("DELETE FROM [DIMENSIONI VENTILATORI] WHERE CODICE LIKE 'NPA %' OR CODICE LIKE 'NPL %' OR CODICE LIKE 'PTE %'")});
        for (const QString &series : {QStringLiteral("NPA"), QStringLiteral("NPL"), QStringLiteral("PTE")}) {
            QFile in(qv::test::sampleDataRoot() + QStringLiteral("/database/") + series + QStringLiteral("/fsw.xml"));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(in.readAll());
            // Fans whose wheel in cm is odd (450): the frame rows become the
            // shortened code's (2.5 kg heavier); the others keep them and gain
            // one 7 kg heavier.
            static const QRegularExpression row(
                QStringLiteral("<z:row t_codven=\"([^\"]+) (\\d+)\" t_tagcat=\"(100|112)\" t_pesfan=\"([0-9.]+)\"/>"));
            QString out;
            qsizetype last = 0;
            for (auto it = row.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch mt = it.next();
                out += text.mid(last, mt.capturedStart() - last);
                last = mt.capturedEnd();
                const QString model = mt.captured(1) + QLatin1Char(' ') + mt.captured(2);
                const QString shortened = mt.captured(3) == QLatin1String("100") ? QStringLiteral("100L") : QStringLiteral("112M");
                const double weight = mt.captured(4).toDouble();
                const auto rowText = [&model](const QString &size, double w) {
                    return QStringLiteral("<z:row t_codven=\"%1\" t_tagcat=\"%2\" t_pesfan=\"%3\"/>").arg(model, size, QString::number(w));
                };
                if ((mt.captured(2).toInt() / 10) % 2 == 1)
                    out += rowText(shortened, weight + 2.5);
                else
                    out += mt.captured(0) + QStringLiteral("\n    ") + rowText(shortened, weight + 7.0);
            }
            out += text.mid(last);
            ASSERT_TRUE(QDir().mkpath(inst.root() + QStringLiteral("/database/") + series));
            QFile o(inst.root() + QStringLiteral("/database/") + series + QStringLiteral("/fsw.xml"));
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(out.toUtf8());
        }
    });
    // A Brenvik M unit at 5,500 m3/h, whose plug fans take motors of frames 90 to 100.
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit(QStringLiteral("5500")));
    ASSERT_NO_FATAL_FAILURE(choosePlugFan());
    chooseMaker(CVentMandata::Comefri);
    int byShortened = 0, byFrame = 0, frameFirst = 0;
    // The page's useful pressure and three higher ones, for larger motors.
    for (const QString &useful : {page->UsefulPressureEdit()->text(), QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("700")}) {
        page->UsefulPressureEdit()->setText(useful);
        page->ComputeButton()->click();
        const int rows = page->Results()->rowCount();
        ASSERT_GT(rows, 0) << useful.toStdString() << " Pa: " << page->MessageText().toStdString();
        for (int r = 1; r <= rows; ++r) {
            chooseRow(r);
            ASSERT_EQ(fan->SELPOS, r);
            const QString model = fan->DATIVENT.codice.trimmed();
            const QString code = fan->DATIMOTORE.codice.trimmed();
            ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << model.toStdString();
            // The test's own reading of the file: the first row of the frame, else of the shortened code.
            QString folder = model.left(3) == QLatin1String("TE ") ? QStringLiteral("PTE") : model.left(3);
            QFile data(root + QStringLiteral("/database/") + folder + QStringLiteral("/fsw.xml"));
            ASSERT_TRUE(data.open(QIODevice::ReadOnly));
            const QString all = QString::fromUtf8(data.readAll());
            const auto weightOf = [&all, &model](const QString &size) {
                const QString needle = QStringLiteral("t_codven=\"%1\" t_tagcat=\"%2\" t_pesfan=\"").arg(model, size);
                const qsizetype at = all.indexOf(needle);
                if (at < 0)
                    return 0.0;
                return all.mid(at + needle.size(), all.indexOf(QLatin1Char('"'), at + needle.size()) - at - needle.size()).toDouble();
            };
            const QString frameNumber = QString::number(QStringView(code).left(code.indexOf(QRegularExpression(QStringLiteral("[^0-9]")))).toInt());
            const bool shortenable = code == QLatin1String("112MT") || code == QLatin1String("100LA") || code == QLatin1String("100LB");
            double expected = weightOf(frameNumber);
            if (expected > 0) {
                ++byFrame;
                // The frame's row wins over the shortened code's, which the file also has.
                if (shortenable && weightOf(code.left(4)) > 0)
                    ++frameFirst;
            } else if (shortenable) {
                expected = weightOf(code.left(4));
                EXPECT_GT(expected, 0) << model.toStdString() << " " << code.toStdString();
                ++byShortened;
            }
            EXPECT_DOUBLE_EQ(fan->PESOVENT, expected) << model.toStdString() << " " << code.toStdString();
        }
    }
    EXPECT_GT(byShortened, 0);
    EXPECT_GT(byFrame, 0);
    EXPECT_GT(frameFirst, 0);
}

// The start-up's background job of the selection service (maker flag 3):
// it asks the service's bridge library in the installation whether the
// service runs and, as it does not, asks the bridge to start it; without the
// bridge the service is not available and the program starts all the same.
TEST_F(FanNoiseDataAppTest, TheStartUpJobAsksTheSelectionServiceBridgeWhenItsFlagIsSet)
{
    for (const bool bridge : {false, true}) {
        SCOPED_TRACE(bridge ? "with the bridge" : "without the bridge");
        start([bridge](qv::test::Installation &inst) {
            if (bridge)
                linkSampleFiles(inst.root(), {QStringLiteral("libproselecta2_ws.so")});
            inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG03 = 1")});
        });
        ASSERT_NE(AfxGetApp(), nullptr);
        CMyThreadJob &job = AfxGetApp()->backgroundJob();
        job.Wait();
        EXPECT_GE(job.RunCount(), 1);
        EXPECT_EQ(job.ServiceState(), bridge ? 0 : -1);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        TearDown();
        SetUp();
    }
}

// The fan in the unit's solid model: a block of the section's length and
// height, named by the fan's article code, in the module the walk names;
// without the components switch nothing is built.
TEST_F(FanNoiseDataAppTest, TheFanIsBuiltInTheSolidModelByItsCode)
{
    startWith({QStringLiteral("libCalcdllPROK.so")});
    ASSERT_NO_FATAL_FAILURE(pradelUnit(QStringLiteral("2000"), QStringLiteral("PRA-021")));
    qv::test::Recording3D generator;
    generator.m_moduli.append(MyModule(0, 0, 0, 3000, 2000, 1500, 40, 40, 40, CModuleInfo::Defaults()));
    generator.m_bComponenti = false;
    fan->GetAssemblyInfo(3000, QString(), 0, 250, &generator);
    EXPECT_TRUE(generator.calls.isEmpty());
    generator.m_bComponenti = true;
    fan->GetAssemblyInfo(3000, QString(), 0, 250, &generator);
    ASSERT_EQ(generator.ops(), QStringList{QStringLiteral("BuildFan")});
    const qv::test::Recording3D::Call &c = generator.calls.first();
    EXPECT_EQ(c.module, 0);
    EXPECT_EQ(c.part, fan->GetCodiceArticolo());
    EXPECT_FALSE(c.part.isEmpty());
    EXPECT_EQ(c.values.value(QStringLiteral("LHORZ")), fan->GetLunghezza());
    // At the section's offset 250 after the frame's profile offset, less the
    // folder number (0 in the defaults) that the placement adds.
    EXPECT_EQ(c.values.value(QStringLiteral("X")), unit().GetProfileOffset() + 250);
    EXPECT_TRUE(generator.messages.isEmpty()) << generator.messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
