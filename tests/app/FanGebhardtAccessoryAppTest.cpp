// GEBHARDT's fans on the fan page of a Pradel unit, on a copy whose maker
// flag 1 lists GEBHARDT, with its bridge library and its selection service in
// the installation: the construction, the motor execution and the motor
// margin as the page's accessory grid changes them. A plug fan keeps its
// construction (GEBHARDT builds them), takes the first series, its outlet
// and the plug-fan margin of the installation (a negative margin is its
// absolute value and locks the edit; no margin at all is 1 % and locks it),
// and the service lists its plug fans; the explosion-proof execution of a
// GEBHARDT plug fan names its class, that of a housed fan names none.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class FanGebhardtAccessoryAppTest : public qv::test::RunningProgramTest {
protected:
    // The program on a copy that lists GEBHARDT, with the coil library, the
    // GEBHARDT bridge and its service program in the installation; `options`
    // are statements run on the copy's machine database before the start.
    void startWithGebhardt(const QStringList &options = {})
    {
        start([&options](qv::test::Installation &inst) {
            for (const char *f : {"libCalcdllPROK.so", "libproselecta2_ws.so", "RIVARODIV"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(f),
                                        inst.root() + QLatin1Char('/') + QLatin1String(f)));
            inst.exec(QStringLiteral("macchine"), QStringList{QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")} + options);
        });
    }
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size; its coil
    // calculated on its page (the fan's duty point); GEBHARDT chosen on the
    // fan's page.
    void pradelUnitWithGebhardtFan()
    {
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *p = w->page1();
            auto *series = p->controlAs<CDAOCombo>(1042);
            const int i = series->findData(9);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("2000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = p->controlAs<QLineEdit>(id);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            }
            p->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = p->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
        ASSERT_EQ(unit().GetNumSezioni(), 4);
        fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
        ASSERT_NE(fan, nullptr);
        auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
        ASSERT_NE(coil, nullptr);
        frame->resize(1400, 900);
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
        QCoreApplication::processEvents();
        for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
            if (p->m_pSezione == coil)
                p->CalcButton()->click();
        ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(fan->m_nPosizione - 1), 0);
        QCoreApplication::processEvents();
        for (CVentilView *p : frame->findChildren<CVentilView *>())
            if (p->m_pSezione == fan)
                page = p;
        ASSERT_NE(page, nullptr);
        QComboBox *makers = page->MakerCombo();
        const int i = makers->findData(int(CVentMandata::Gebhardt));
        ASSERT_GE(i, 0);
        makers->setCurrentIndex(i);
        emit makers->activated(i);
        ASSERT_EQ(fan->marca, int(CVentMandata::Gebhardt));
        protection = page->findChild<QLabel *>(QStringLiteral("explosionProtection"));
        ASSERT_NE(protection, nullptr);
    }
    // A value chosen in the page's accessory grid, as the user picks it.
    void chooseAccessory(int accessory, int value)
    {
        CSectionGrid *grid = page->Grid();
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr) << accessory;
        const int i = combo->findData(value);
        ASSERT_GE(i, 0) << accessory << " " << value;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    bool enabled(int accessory) const { return page->Grid()->Logic().IsAccessorioEnabled(accessory); }

    CVentMandata *fan = nullptr;
    CVentilView *page = nullptr;
    QLabel *protection = nullptr;
};

// A GEBHARDT plug fan through the grid, and back to a housed fan; the
// explosion-proof execution chosen before and after.
TEST_F(FanGebhardtAccessoryAppTest, AGebhardtPlugFanKeepsItsConstructionAndNamesItsProtectionClass)
{
    startWithGebhardt();
    pradelUnitWithGebhardtFan();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(fan->GetValAccessorio(51), 146);
    EXPECT_FALSE(protection->isVisible());

    // The explosion-proof execution of a housed GEBHARDT fan names no class.
    chooseAccessory(54, 153);
    EXPECT_EQ(fan->GetValAccessorio(54), 153);
    EXPECT_TRUE(protection->text().isEmpty());

    // A plug fan: GEBHARDT builds it, so the choice stays.
    m_boxes.clear();
    chooseAccessory(51, 507);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fan->GetValAccessorio(51), 507);
    EXPECT_EQ(fan->TIPOPALE, 3);
    EXPECT_EQ(page->SeriesCombo()->currentData().toInt(), 0);
    EXPECT_FALSE(page->SeriesCombo()->isEnabled());
    EXPECT_EQ(fan->SERIE, 0);
    EXPECT_EQ(fan->GetValAccessorio(52), 148);
    EXPECT_TRUE(enabled(52));
    // The installation's plug-fan margin, and the edit stays open.
    EXPECT_EQ(fan->incrpotenza, 10.0);
    EXPECT_EQ(page->MarginEdit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(page->MarginEdit()->isEnabled());
    // The page asked the service for plug fans.
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
    for (int i = 0; i < page->CandidateCount(); ++i)
        EXPECT_TRUE(page->Candidate(i).codice.startsWith(QStringLiteral("RLM"))) << page->Candidate(i).codice.toStdString();
    // The execution chosen before names the plug fan's class now.
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G II B T4"));

    // The standard execution names none; the explosion-proof one again does,
    // and leaves the series as it is.
    chooseAccessory(54, 154);
    EXPECT_FALSE(protection->isVisible());
    EXPECT_TRUE(protection->text().isEmpty());
    chooseAccessory(54, 153);
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G II B T4"));
    EXPECT_EQ(fan->SERIE, 0);

    // Back to a housed fan: series free, no outlet choice, no class.
    chooseAccessory(51, 146);
    EXPECT_EQ(fan->GetValAccessorio(51), 146);
    EXPECT_EQ(fan->TIPOPALE, 0);
    EXPECT_TRUE(page->SeriesCombo()->isEnabled());
    EXPECT_FALSE(enabled(52));
    EXPECT_TRUE(page->MarginEdit()->isEnabled());
    EXPECT_TRUE(protection->text().isEmpty());
}

// The plug-fan margin of the installation: negative, or absent (read as -1),
// gives its absolute value and locks the edit; a housed fan opens it again.
TEST_F(FanGebhardtAccessoryAppTest, ANegativeOrAbsentPlugFanMarginIsItsSizeAndLocksTheEdit)
{
    struct Case {
        const char *statement;
        double margin;
    };
    const Case cases[] = {
        {"UPDATE [VALORI STANDARD] SET VALORE = -7 WHERE NOMEVALORE = 'MARGINESTDPLUGFANNICOTRA'", 7.0},
        {"DELETE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'MARGINESTDPLUGFANNICOTRA'", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        startWithGebhardt({QString::fromLatin1(c.statement)});
        pradelUnitWithGebhardtFan();
        ASSERT_FALSE(HasFailure());
        m_boxes.clear();
        chooseAccessory(51, 507);
        EXPECT_EQ(fan->TIPOPALE, 3);
        EXPECT_EQ(fan->incrpotenza, c.margin);
        EXPECT_EQ(page->MarginEdit()->text(), QString::number(c.margin, 'f', 0));
        EXPECT_FALSE(page->MarginEdit()->isEnabled());
        // The selection keeps the margin.
        EXPECT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
        EXPECT_EQ(fan->incrpotenza, c.margin);
        chooseAccessory(51, 146);
        EXPECT_TRUE(page->MarginEdit()->isEnabled());
        TearDown();
        SetUp();
    }
}

} // namespace
