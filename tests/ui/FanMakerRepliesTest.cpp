// What the fan page reads of the makers' answers. The EBMPAPST motor reply: the
// supply range gives the lowest and highest voltage and, by the texts it
// holds (the last match winning), the nominal voltage and phases; the type
// designation gives the wheel diameter (K3GZ types: 1200 plus their size).
// A PUNKER fan's name gives its wheel diameter.

#include "sections/fans/ui/FanAnswerNumbers.h"
#include "sections/fans/ui/VentilView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

TEST(EbmMotorReply, SupplyRangeAndDesignationFillTheCandidate)
{
    struct Case {
        const char *reply;
        double low, high, nominal, phases;
        int diameter;
        double kw, current, maxSpeed;
    };
    const Case cases[] = {
        {"380-480;4600;7,85;1910;K3G450-RI52-01", 380, 480, 400, 3, 450, 4.6, 7.85, 1910},
        {"200-277;750;4,1;3060;K3G250-RD43-01", 200, 277, 200, 1, 250, 0.75, 4.1, 3060},
        {"380200;1000;2;2000;K3G450PA3101XYZ", 380, 200, 200, 1, 450, 1.0, 2.0, 2000},
        {"208-240;1000;2;2000;K3GZ0630-AB12-01", 208, 240, 230, 3, 1830, 1.0, 2.0, 2000},
        {"100-277;1000;2;2000;K3G310-AB12-01", 100, 277, 230, 1, 310, 1.0, 2.0, 2000},
    };
    for (const Case &c : cases) {
        RISVENT r;
        CVentilView::ReadEbmMotorReply(QString::fromLatin1(c.reply).split(QLatin1Char(';')), r);
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(r.rangeEbm[0], c.low);
        EXPECT_EQ(r.rangeEbm[1], c.high);
        EXPECT_EQ(r.tensione, c.nominal);
        EXPECT_EQ(r.tensione2, c.phases);
        EXPECT_EQ(r.fasi, c.phases);
        EXPECT_EQ(r.DIAM, c.diameter);
        EXPECT_DOUBLE_EQ(r.motorPower, c.kw);
        EXPECT_DOUBLE_EQ(r.correnteNominale, c.current);
        EXPECT_EQ(r.maxSpeed, int(c.maxSpeed));
        EXPECT_EQ(r.descrizione, QString::fromLatin1(c.reply).section(QLatin1Char(';'), 4).left(15));
        EXPECT_EQ(r.descrizione2, QString::fromLatin1(c.reply).section(QLatin1Char(';'), 0, 0));
    }
}

TEST(PunkerFanName, GivesTheWheelDiameter)
{
    const std::pair<const char *, int> cases[] = {{"PLF 450", 450}, {"PLF 1000", 1000}, {"ABC 100", 100},
                                                  {"ABC 1120 X", 1120}, {"PLF 355-2", 355}, {"NOBLANK", 0}};
    for (const auto &[name, diameter] : cases)
        EXPECT_EQ(CVentilView::PunkerDiameter(QString::fromLatin1(name)), diameter) << name;
}

// The makers' answers' numbers are read where they stand: each text gives
// what Qt's own reader gives it (a number, or none), white space, signs and
// exponents included.
TEST(FanAnswerNumber, ReadsWhatQtsReaderReads)
{
    const char *texts[] = {"2065.3", " 69.1 ", "-0.5", "+12", "1e3", "2.5E-2", ".5", "5.", "0", "-0", "00012",
                           "", " ", "-", "+", "+-1", "--1", "1,5", "1.5.2", "12a", "a12", "0x10", "1e", "1e999",
                           "\t7\n", "99.8;", "inf", "nan", "1 000"};
    for (const char *t : texts) {
        const QString text = QString::fromLatin1(t);
        bool qtOk = false;
        const double qt = text.toDouble(&qtOk);
        double ours = -12345;
        const bool ok = qv::AnswerNumber(text, ours);
        // A number that is no finite value counts as none either way.
        const bool qtNumber = qtOk && std::isfinite(qt);
        EXPECT_EQ(ok && std::isfinite(ours), qtNumber) << '"' << t << '"';
        if (qtNumber && ok)
            EXPECT_EQ(ours, qt) << '"' << t << '"';
        if (!ok)
            EXPECT_EQ(qv::AnswerNumberOr0(text), 0.0) << '"' << t << '"';
        else if (std::isfinite(ours))
            EXPECT_EQ(qv::AnswerNumberOr0(text), ours) << '"' << t << '"';
    }
}

} // namespace

