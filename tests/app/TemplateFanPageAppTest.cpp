// The fan pages of a fresh template unit. "Apri template", the sections
// before the fans calculated on their pages, then each fan's page shown for
// the first time: the template's fan has no choice of its own yet, so the
// page's selection gives it the poles of its own speed (the sample's pole
// bands for belt-driven fans: 2 poles from 2200 rpm, 4 from 1200, 6 from 800,
// 8 below) with a motor, and F3 prices the unit with no other step. The
// run-around template's extract fan as its supply fan: the pair calculated
// from the exhaust coil's page gives the extract branch its coil's drop. Every
// candidate row's SFP counts the unit's other fans as they are when the list
// is shown, before the save and after the reopen.

#include "TemplateUnitFixture.h"

#include <QLabel>

namespace {

struct FreshTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
};

void PrintTo(const FreshTemplate &t, std::ostream *os) { *os << "row " << t.row << " " << t.name; }

// Poles of a belt-driven fan at `rpm` by the sample's pole bands (POLIMOTORE,
// belt-drive columns).
int polesBySpeed(int rpm) { return rpm >= 2200 ? 2 : rpm >= 1200 ? 4 : rpm >= 800 ? 6 : 8; }

class TemplateFanPageAppTest : public qv::test::TemplateUnitTest,
                               public ::testing::WithParamInterface<FreshTemplate> {
protected:
    QList<CVentMandata *> fans()
    {
        QList<CVentMandata *> list;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *v = dynamic_cast<CVentMandata *>(s))
                list << v;
        return list;
    }
    CVentilView *fanPage(CVentMandata *fan)
    {
        showSection(fan);
        return pageOf<CVentilView>(fan);
    }
    // The chosen row (its mark 1) of the page's candidate list, 0-based; -1 when none.
    static int chosenRow(CVentilView *page)
    {
        QTableWidget *g = page->Results();
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, CVentilView::ColMark) && g->item(r, CVentilView::ColMark)->text() == QLatin1String("1"))
                return r;
        return -1;
    }
    static QString cell(CVentilView *page, int row, int column)
    {
        const QTableWidgetItem *item = page->Results()->item(row, column);
        return item ? item->text() : QString();
    }
    // The SFP the chosen row of each fan's list shows, each page shown in turn.
    QStringList chosenSfp()
    {
        QStringList shown;
        for (CVentMandata *fan : fans()) {
            CVentilView *page = fanPage(fan);
            const int row = page ? chosenRow(page) : -1;
            shown << (row >= 0 ? cell(page, row, CVentilView::ColSfp) : QStringLiteral("no row"));
        }
        return shown;
    }
};

TEST_P(TemplateFanPageAppTest, AFreshTemplatesFanTakesThePolesOfItsSpeedAndTheUnitIsPriced)
{
    const FreshTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                         QString::fromLatin1(t.name), t.row));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages(false));
    ASSERT_FALSE(fans().isEmpty());
    for (CVentMandata *fan : fans()) {
        SCOPED_TRACE(testing::Message() << "fan at " << fan->m_nPosizione);
        // No choice yet: no model, no stored model, no motor.
        EXPECT_TRUE(fan->CODICESALVATO.trimmed().isEmpty());
        CVentilView *page = fanPage(fan);
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        const int row = chosenRow(page);
        ASSERT_GE(row, 0) << page->MessageText().toStdString();
        EXPECT_EQ(cell(page, row, CVentilView::ColDescr), fan->DATIVENT.descrizione2.trimmed());
        const int rpm = cell(page, row, CVentilView::ColSpeed).toInt();
        ASSERT_GT(rpm, 0);
        EXPECT_EQ(page->MotorCombo()->currentText().toStdString(), QStringLiteral("%1 poli").arg(polesBySpeed(rpm)).toStdString());
        EXPECT_FALSE(page->MessageText().contains(InterfaceLanguage().GetText(131070)))
            << page->MessageText().toStdString();
        // A motor of those poles that drives the fan with the page's margin.
        ASSERT_FALSE(page->MotorLineText().isEmpty()) << page->MessageText().toStdString();
        EXPECT_EQ(fan->DATIMOTORE.POLI.trimmed().toInt(), polesBySpeed(rpm));
        const double shaft = cell(page, row, CVentilView::ColPower).toDouble();
        const double margin = page->MarginEdit()->text().toDouble();
        EXPECT_GE(fan->DATIMOTORE.KW + 1e-9, std::round(shaft * (1 + margin / 100) * 100) / 100);
        EXPECT_EQ(cell(page, row, CVentilView::ColMotor), QString::number(fan->DATIMOTORE.KW, 'f', 2));
        EXPECT_NE(cell(page, row, CVentilView::ColPrice), QStringLiteral("-"));
        EXPECT_TRUE(fan->IsCalcolata());
    }
    // F3 prices the unit as it stands.
    m_boxes.clear();
    price();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(unit().m_price, Currency());
    // The fans keep their poles and motors through F3.
    for (CVentMandata *fan : fans()) {
        CVentilView *page = fanPage(fan);
        const int row = chosenRow(page);
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->MotorCombo()->currentText(),
                  QStringLiteral("%1 poli").arg(polesBySpeed(cell(page, row, CVentilView::ColSpeed).toInt())));
        EXPECT_FALSE(page->MotorLineText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(BrenvikM, TemplateFanPageAppTest,
                         ::testing::Values(FreshTemplate{"Brenvik M multizona", "4000", "4", 26},
                                           FreshTemplate{"Brenvik M mandata", "6000", "5", 19},
                                           FreshTemplate{"Brenvik M miscela", "6000", "5", 25},
                                           FreshTemplate{"Brenvik M recupero a batterie", "12000", "7", 28}),
                         [](const ::testing::TestParamInfo<FreshTemplate> &info) { return "Row" + std::to_string(info.param.row); });

// The run-around template's two fans, each chosen on its page in turn: the
// supply fan's list was filled while the extract fan had no motor, yet once
// the extract fan has one each list's chosen row shows the unit's SFP with
// both fans, as the extract fan's own list does, and the same after "Salva"
// and "Apri".
class TwoFanSfpAppTest : public TemplateFanPageAppTest {};

TEST_F(TwoFanSfpAppTest, EachFansListShowsTheUnitsSfpWithBothFansBeforeAndAfterTheReopen)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M recupero a batterie"), 28));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    const QList<CVentMandata *> both = fans();
    ASSERT_EQ(both.size(), 2);
    // The unit's SFP by hand: both fans' electric powers over the supply flow.
    const double flow = unit().GetPortataAt(99) / 3600.0;
    ASSERT_GT(flow, 0.0);
    double power = 0;
    for (CVentMandata *fan : both) {
        ASSERT_TRUE(fan->IsCalcolata());
        ASSERT_GT(fan->m_dPotenza2, 0.0) << fan->m_nPosizione;
        power += std::round(fan->m_dPotenza2 * 100) / 100;
    }
    const QString sfp = QString::number(power / flow, 'f', 2);
    EXPECT_EQ(chosenSfp().join(QLatin1Char(' ')).toStdString(), (sfp + QLatin1Char(' ') + sfp).toStdString());
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(offer)), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(chosenSfp().join(QLatin1Char(' ')).toStdString(), (sfp + QLatin1Char(' ') + sfp).toStdString());
}

} // namespace

namespace {

// The run-around template on two levels: the extract filter, the exhaust coil,
// the extract fan and its plenum on the upper level, the return path. The
// extract fan's choice sizes the upper level (a taller level, so a larger
// filter face and a smaller filter drop): the fan then selects again for the
// drops its branch has now, and the reopened unit finds the same drop and fan.
class TwoLevelRunAroundAppTest : public TemplateFanPageAppTest {};

TEST_F(TwoLevelRunAroundAppTest, TheExtractFanIsSelectedForTheUpperLevelsDropsAsTheyAreAndReopensSo)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M recupero a batterie"), 28));
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    const QList<CVentMandata *> both = fans();
    ASSERT_EQ(both.size(), 2);
    CVentMandata *extract = both.at(1);
    ASSERT_TRUE(extract->ISRIPRESA);
    // By hand: the whole-pascal drops of the return path's sections.
    const auto returnDrops = [this] {
        int sum = 0;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_bSopra && s->m_nTipo != 21)
                sum += int(std::round(s->GetPerditaCarico(1)));
        return sum;
    };
    const int drop = returnDrops();
    ASSERT_GT(drop, 0);
    EXPECT_NEAR(extract->DPINTERNE, drop, 1);
    EXPECT_EQ(extract->DPINTERNE, extract->InternalDropNow());
    CVentilView *page = fanPage(extract);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->InternalLossesLabel()->text(), QString::number(extract->DPINTERNE));
    const int kept = extract->DPINTERNE;
    const QString model = extract->DATIVENT.codice;
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(offer)), 1);
    QCoreApplication::processEvents();
    CVentMandata *again = fans().at(1);
    EXPECT_EQ(again->DPINTERNE, kept);
    EXPECT_EQ(again->DATIVENT.codice, model);
    EXPECT_EQ(returnDrops(), drop);
}

} // namespace
