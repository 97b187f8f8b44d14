// The inverter frequencies on the fan page of a unit made as a user makes
// it: those the fan makers give for their own motors, a GEBHARDT plug fan of
// a Pradel unit (its service's operating and maximum frequency) and a ZIEHL
// ABEGG fan of a Korvin unit (its library's operating frequency; the maximum
// one where the motor reaches its power along the duty's system curve, never
// above the library's), and a belt-driven FERRARI fan's motor of the motor
// table. The chosen
// fan's page shows "Fop: <Hz> Hz" under its motor; the unit is priced, saved
// and printed with that fan, and "Apri..." gives the same frequencies on the
// page again.
//
// A motor on an inverter (p poles, rated speed n_r at P_r on 50 Hz) turns at
// n giving P on f = (n + s x (P / n) / (P_r / n_r)) x p / 120, its rated slip
// s = 6000 / p - n_r rpm growing with the torque. Its maximum frequency is
// the same at the fan's top speed, or where the motor reaches P_r along the
// duty's system curve (P as n^3), whichever comes first. The figures below
// are worked by hand from the duty the fan was chosen for (its listed speed
// and shaft power, which the test checks first) and the catalogue rows.
//
// GEBHARDT, RLMEC00-2528-4T-E2-J0288 (gebhardt.xml: 4 poles after the second
// "-", motor 2.2 kW, top speed 2980 rpm; the service's motors slip 4 %, so
// n_r = 1500 x 0.96 = 1440 rpm and s = 60 rpm) at 2065 rpm and 0.368 kW:
//   operating (2065 + 60 x (0.368 / 2065) / (2.2 / 1440)) x 4 / 120
//             = (2065 + 60 x 0.11665) / 30 = 2072.0 / 30 = 69.07 -> "69.1";
//   maximum: 2065 x (2.2 / 0.368)^(1/3) = 3748 rpm lies above 2980, so at
//   2980 rpm, P = 0.368 x (2980 / 2065)^3 = 1.1059 kW:
//             (2980 + 60 x 0.24291) / 30 = 2994.6 / 30 = 99.82 -> "99.8".
//   The page takes both as the service gives them (the motor table's VM 90-4
//   at 1440 rpm would give 2065 / 1440 x 50 = 72 Hz).
// ZIEHL ABEGG, RE31P-4DK.6K.1R (ziehlabegg.xml: 4 poles, 1470 rpm, 2.5 kW,
// so s = 30 rpm) at 1230 rpm and 0.458042 kW:
//   operating (1230 + 30 x (0.458042 / 1230) / (2.5 / 1470)) x 4 / 120
//             = (1230 + 30 x 0.21897) / 30 = 1236.57 / 30 = 41.22 Hz (the
//             listed speed is the working speed cut to whole rpm: up to
//             1 / 30 Hz more);
//   maximum: 1230 x (2.5 / 0.458042)^(1/3) = 2166 rpm lies above 1470, so at
//   1470 rpm, P = 0.458042 x (1470 / 1230)^3 = 0.78189 kW:
//             (1470 + 30 x 0.31276) / 30 = 1479.38 / 30 = 49.31 Hz.
//   The page's maximum is the motor's power frequency r x f with
//   r = (2.5 / 0.458042)^0.3333333 = 1.7610, 1.7610 x 41.23 = 72.6 Hz, but
//   never above the maker's 49.31: 49 Hz.
// FERRARI, FR 281 N1A, the Pradel PRA-021's catalogue fan of the built-in
// series, at 1834 rpm and 0.293370 kW, belt-driven by the motor table's
// VM 71-4 (0.37 kW, 1440 rpm): the pulleys give the fan its speed from the
// motor's rated one, so the motor turns on 50 Hz (1834 / 1440 x 50 = 64 Hz
// would overspeed the fan through its pulleys); the maximum is where the
// motor reaches its power:
//   50 x (0.37 / 0.293370)^0.3333333 = 50 x 1.0804 = 54.02 -> 54 Hz.

#include "FanPageFixture.h"

#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QStandardPaths>
#include <cmath>

namespace {

struct InverterCase {
    const char *name;
    int maker;
    bool plug;             // the plug fan chosen in the grid first (GEBHARDT)
    const char *model;     // the fan of the first row
    int speed;             // its listed speed, rpm
    double shaftKw;        // its listed shaft power, kW
    double operating;      // Hz, as the maker gives it
    double makerMaximum;   // Hz, as the maker gives it
    double pageMaximum;    // Hz, as the page keeps it
    const char *line;      // the last line of the page's motor text
    double motorKw = 0;    // a belt drive's motor (FERRARI)
};

void PrintTo(const InverterCase &c, std::ostream *os) { *os << c.name; }

class FanInverterFrequencyAppTest : public qv::test::FanPageTest,
                                    public ::testing::WithParamInterface<InverterCase> {
protected:
    void makeUnit(const InverterCase &c)
    {
        if (c.maker == CVentMandata::Ferrari) {
            startWith({QStringLiteral("libCalcdllPROK.so")});
            // "Start...", Pradel, 2,000 m3/h, its coil calculated; the
            // built-in series the unit's fan takes.
            ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
            ASSERT_EQ(fan->marca, int(CVentMandata::Ferrari));
        } else if (c.maker == CVentMandata::Gebhardt) {
            startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libproselecta2_ws.so"),
                       QStringLiteral("RIVARODIV")},
                      {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
            // "Start...", Pradel, 2,000 m3/h, its coil calculated.
            ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
            ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Gebhardt));
        } else {
            startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libziehlabegg.so")},
                      {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
            // "Start...", Korvin, 3,000 m3/h, the first size listed (KOR-030).
            newKorvinUnit();
            ASSERT_EQ(unit().SERIEMAC, 10);
            ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
            ASSERT_NO_FATAL_FAILURE(openFanPage(0));
            ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
        }
        if (c.plug)
            ASSERT_NO_FATAL_FAILURE(choosePlugFan());
    }
    // The chosen fan's frequencies and its page's motor line.
    void expectFrequencies(const InverterCase &c, const char *when)
    {
        EXPECT_EQ(fan->DATIVENT.descrizione.trimmed(), QLatin1String(c.model)) << when;
        EXPECT_EQ(fan->DATIVENT.speed, c.speed) << when;
        EXPECT_NEAR(fan->DATIVENT.potenzaAsse, c.shaftKw, 0.0005) << when;
        if (c.maker == CVentMandata::Ferrari) {
            // A belt drive: the motor of the motor table at its rated speed.
            EXPECT_FALSE(fan->DATIMOTORE.modello.isEmpty()) << when;
            EXPECT_NEAR(fan->DATIMOTORE.KW, c.motorKw, 1e-9) << when;
            EXPECT_DOUBLE_EQ(fan->FOPINVERTER, c.operating) << when;
        } else {
            const double operating = c.maker == CVentMandata::Gebhardt ? fan->DATIVENT.frequenza2 : fan->DATIVENT.frequenza1;
            const double maximum = c.maker == CVentMandata::Gebhardt ? fan->DATIVENT.frequenza1 : fan->DATIVENT.frequenza2;
            EXPECT_NEAR(operating, c.operating, 0.035) << when;
            EXPECT_NEAR(maximum, c.makerMaximum, 0.035) << when;
            EXPECT_DOUBLE_EQ(fan->FOPINVERTER, operating) << when;
        }
        EXPECT_DOUBLE_EQ(fan->FMAXINVERTER, c.pageMaximum) << when;
        const QStringList lines = page->MotorLineText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << when << " " << page->MotorLineText().toStdString();
        EXPECT_FALSE(lines.first().isEmpty()) << when;
        EXPECT_EQ(lines.last(), QLatin1String(c.line)) << when;
    }
};

TEST_P(FanInverterFrequencyAppTest, TheMakersFrequenciesShowUnderTheMotorAndComeBackWithTheUnit)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    const InverterCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    ASSERT_NO_FATAL_FAILURE(compute());
    chooseRow(1);
    ASSERT_EQ(fan->SELPOS, 1);
    ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectFrequencies(c, "chosen"));

    // F3, "Salva", "Stampa...": the printout names the fan whose frequencies
    // the page showed.
    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    EXPECT_TRUE(text.contains(QLatin1String(c.model))) << c.model << " not in\n" << text.toStdString();
    const int idOffer = unit().IDOffer;
    const int position = fan->m_nPosizione;

    // "Apri...": the stored fan comes back with the same frequencies, asking nothing.
    m_boxes.clear();
    frame->chooseOffer = [idOffer](int *row) {
        *row = -1;
        return idOffer;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, idOffer) << boxes().toStdString();
    auto *reopened = dynamic_cast<CVentMandata *>(unit().GetSezione(position - 1));
    ASSERT_NE(reopened, nullptr);
    ASSERT_NO_FATAL_FAILURE(openFanPage(reopened));
    ASSERT_EQ(fan->SELPOS, 1) << page->MessageText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectFrequencies(c, "reopened"));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

const InverterCase kCases[] = {
    {"GebhardtPlugFan", CVentMandata::Gebhardt, true, "RLMEC00-2528-4T", 2065, 0.368, 69.07, 99.82, 99.8, "Fop: 69 Hz"},
    {"ZiehlAbeggFan", CVentMandata::ZiehlAbegg, false, "RE31P-4DK.6K.1R", 1230, 0.458042, 41.22 + 0.5 / 30, 49.31, 49,
     "Fop: 41 Hz"},
    {"FerrariBeltFan", CVentMandata::Ferrari, false, "FR 281 N1A", 1834, 0.293370, 50, 0, 54, "Fop: 50 Hz", 0.37},
};
INSTANTIATE_TEST_SUITE_P(Makers, FanInverterFrequencyAppTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InverterCase> &i) { return std::string(i.param.name); });

} // namespace
