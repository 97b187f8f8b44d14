// The settings sheet's dealer page on the local storage emulator, in the
// running program of a dealer's installation (Options/DEALER names the
// dealer): the start reads the dealer and the K factor of the user's branch
// from the cloud; "Aggiorna" and the sheet's OK send the labour rate and the
// K factor behind the dealer's password; they come back at the next start.

#include "StorageEmulator.h"
#include "app/ProgramFixture.h"

#include "cloud/CloudManager.h"
#include "core/Language.h"
#include "core/ui/ConfigSheet.h"
#include "core/ui/EditH.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace dealer_page_test {

using qv::test::Installation;
using qv::test::RunningProgramTest;
using qv::test::StorageEmulator;
using qv::test::whenModal;

const QString kOptions = QStringLiteral("Options");
const QString kPassword = QStringLiteral("Est-2026!");

class DealerPageProgramTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_shared = qv::Settings::instance().fileName();
        qv::Settings::instance().useFile(m_home.filePath(QStringLiteral("settings.ini")));
        RunningProgramTest::SetUp();
        ASSERT_TRUE(emu.running());
        // User 1 of agency 0001 (branch 000100001, K factor 1.250 in the sample
        // cloud), the installation of dealer D0001.
        qv::WriteProfileInt(kOptions, QStringLiteral("IDUTENTE"), 1);
        qv::WriteProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0001"));
        qv::WriteProfileString(kOptions, QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(kOptions, QStringLiteral("DEALER"), QStringLiteral("D0001"));
        // The dealer's row as the maker's office writes it: the password as its digest.
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("DEALERS"));
        t.NewEntity(QStringLiteral("00001"), QStringLiteral("D0001"));
        for (const auto &[name, value] : {std::pair{"Nome", QStringLiteral("Rivenditore Est")},
                                          std::pair{"MDP", QStringLiteral("30.000")},
                                          std::pair{"RicaricoComm", QStringLiteral("1.200")},
                                          std::pair{"pwd", DealerPasswordDigest(kPassword)}})
            t.AddProperty(QLatin1String(name), 7, value);
        t.AddProperty(QStringLiteral("dealertype"), 5, QStringLiteral("2"));
        ASSERT_EQ(t.InsertCurrent(), 0) << t.LastError().toStdString();
        m_digest = stored(QStringLiteral("DEALERS"), QStringLiteral("D0001"), QStringLiteral("pwd"));
        ASSERT_TRUE(m_digest.startsWith(QLatin1String("pbkdf2-sha256$")));
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        qv::Settings::instance().useFile(m_shared);
    }
    void startOnCloud()
    {
        qv::WriteProfileInt(kOptions, QStringLiteral("NOCLOUD"), 0);
        // The cloud's newer currency table is not taken.
        m_boxes.script(IDNO);
        start([this](Installation &inst) {
            QString error;
            ASSERT_TRUE(qv::cloud::WriteCloudConfiguration(inst.root(), emu.account(), &error)) << error.toStdString();
        });
        CCloudManager::instance().Wait();
        m_boxes.clear();
    }
    void restart()
    {
        m_app->ExitInstance();
        m_app.reset();
        // The installation's folder goes before the next one is made.
        m_inst.reset();
        startOnCloud();
    }
    QString stored(const QString &table, const QString &rk, const QString &name)
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(table);
        if (t.GetEntity(QStringLiteral("00001"), rk) != 0)
            return QStringLiteral("<missing>");
        for (int i = 0; i < t.PropertyCount(); ++i)
            if (t.PropertyName(i) == name)
                return t.PropertyValue(i);
        return {};
    }
    // The dealer's labour rate and the branch's K factor as the cloud holds them.
    QString cloudValues()
    {
        return stored(QStringLiteral("DEALERS"), QStringLiteral("D0001"), QStringLiteral("MDP")) + QLatin1Char(' ')
               + stored(QStringLiteral("BRANCHES"), QStringLiteral("000100001"), QStringLiteral("KFactor"));
    }
    // The dealer page of the settings sheet, its tab opened as a user opens it.
    void withDealerPage(const std::function<void(CConfigSheet *, CInfoDealer *)> &f)
    {
        bool shown = false;
        whenModal<CConfigSheet>([&](CConfigSheet *s) {
            shown = true;
            ASSERT_NE(s->dealerPage(), nullptr);
            const int tab = s->tabs()->indexOf(s->dealerPage());
            ASSERT_GE(tab, 0);
            EXPECT_EQ(s->tabs()->tabText(tab), qv::UiText(3497101));
            s->tabs()->setCurrentIndex(tab);
            f(s, s->dealerPage());
            if (s->isVisible())
                s->cancelButton()->click();
        });
        command(32773);
        EXPECT_TRUE(shown);
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void fill(CInfoDealer *page, const QString &mdp, const QString &k, const QString &password)
    {
        type(page->mdpEdit(), mdp);
        type(page->kFactorEdit(), k);
        type(page->passwordEdit(), password);
    }

    QTemporaryDir m_home;
    QString m_shared;
    StorageEmulator emu;
    QString m_digest;
};

TEST_F(DealerPageProgramTest, AggiornaSendsTheValuesBehindThePasswordAndTheyComeBackAtTheNextStart)
{
    startOnCloud();
    // The start read the dealer and the branch's K factor; the unit has them.
    ASSERT_TRUE(m_app->DealerMode());
    EXPECT_EQ(m_app->dealer().name, QStringLiteral("Rivenditore Est"));
    EXPECT_DOUBLE_EQ(m_app->dealer().MDP, 30.0);
    EXPECT_DOUBLE_EQ(m_app->dealer().RicaricoComm, 1.2);
    EXPECT_DOUBLE_EQ(m_app->KFactor(), 1.25);
    answerWizard(false);
    command(32777);
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 30.0);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 1.25);
    EXPECT_EQ(unit().TIPODEALER, 2);

    const QString wrongPassword = qv::UiText(60029);
    const QString range = qv::UiText(3497107);
    ASSERT_TRUE(range.contains(QLatin1String("%1")));
    const auto rangeText = [&range](int label, const char *low, const char *high) {
        return QString(range)
            .replace(QStringLiteral("%1"), qv::UiText(label))
            .replace(QStringLiteral("%2"), QLatin1String(low))
            .replace(QStringLiteral("%3"), QLatin1String(high));
    };
    // Entries that send nothing, each with the one message it gives.
    const struct {
        const char *mdp, *k, *password;
        QString box;
    } refused[] = {
        {"38.5", "7.25", "", wrongPassword},
        {"38.5", "7.25", "   ", wrongPassword},
        {"38.5", "7.25", "est-2026!", wrongPassword},
        {"38.5", "0", "Est-2026!", rangeText(3497104, "0.01", "100")},
        {"38.5", "250", "Est-2026!", rangeText(3497104, "0.01", "100")},
        {"-4", "7.25", "Est-2026!", rangeText(3497102, "0", "10000")},
        {"", "7.25", "Est-2026!", rangeText(3497102, "0", "10000")},
    };
    withDealerPage([&](CConfigSheet *s, CInfoDealer *page) {
        // The page shows the unit's labour rate and K factor.
        EXPECT_EQ(page->mdpEdit()->text(), QStringLiteral("30"));
        EXPECT_EQ(page->kFactorEdit()->text(), QStringLiteral("1.25"));
        EXPECT_EQ(page->passwordEdit()->echoMode(), QLineEdit::Password);
        for (const auto &c : refused) {
            SCOPED_TRACE(std::string(c.mdp) + " " + c.k + " '" + c.password + "'");
            fill(page, QLatin1String(c.mdp), QLatin1String(c.k), QLatin1String(c.password));
            m_boxes.clear();
            page->updateButton()->click();
            EXPECT_EQ(m_boxes.texts(), QStringList{c.box});
            EXPECT_EQ(cloudValues(), QStringLiteral("30.000 1.250"));
            EXPECT_DOUBLE_EQ(unit().MDPDEALER, 30.0);
            EXPECT_DOUBLE_EQ(m_app->KFactor(), 1.25);
        }
        // The dealer's password: the cloud, the program and the unit take the values.
        fill(page, QStringLiteral("38.5"), QStringLiteral("7,25"), QStringLiteral(" Est-2026! "));
        m_boxes.clear();
        page->updateButton()->click();
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(190211)});
        // Sent once: OK now sends nothing more.
        EXPECT_TRUE(page->passwordEdit()->text().isEmpty());
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(190211)});
    });
    EXPECT_EQ(cloudValues(), QStringLiteral("38.500 7.250"));
    // The rest of the dealer's row is written back as it was read.
    EXPECT_EQ(stored(QStringLiteral("DEALERS"), QStringLiteral("D0001"), QStringLiteral("pwd")), m_digest);
    EXPECT_EQ(stored(QStringLiteral("DEALERS"), QStringLiteral("D0001"), QStringLiteral("RicaricoComm")),
              QStringLiteral("1.200"));
    EXPECT_EQ(stored(QStringLiteral("DEALERS"), QStringLiteral("D0001"), QStringLiteral("dealertype")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("BRANCHES"), QStringLiteral("000100001"), QStringLiteral("cliente")),
              QStringLiteral("Molvera sede"));
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 38.5);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 7.25);
    EXPECT_DOUBLE_EQ(m_app->dealer().MDP, 38.5);
    EXPECT_DOUBLE_EQ(m_app->KFactor(), 7.25);

    // The next start reads them back, and a new unit takes them.
    restart();
    ASSERT_TRUE(CCloudManager::instance().IsAvailable());
    EXPECT_EQ(m_app->dealer().name, QStringLiteral("Rivenditore Est"));
    EXPECT_DOUBLE_EQ(m_app->dealer().MDP, 38.5);
    EXPECT_DOUBLE_EQ(m_app->KFactor(), 7.25);
    answerWizard(false);
    command(32777);
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 38.5);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 7.25);
    withDealerPage([&](CConfigSheet *, CInfoDealer *page) {
        EXPECT_EQ(page->mdpEdit()->text(), QStringLiteral("38.5"));
        EXPECT_EQ(page->kFactorEdit()->text(), QStringLiteral("7.25"));
    });

    // With the storage stopped the update says so and the program keeps its values.
    emu.stop();
    withDealerPage([&](CConfigSheet *, CInfoDealer *page) {
        fill(page, QStringLiteral("41"), QStringLiteral("8"), kPassword);
        m_boxes.clear();
        page->updateButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210))) << boxes().toStdString();
    });
    EXPECT_DOUBLE_EQ(m_app->dealer().MDP, 38.5);
    EXPECT_DOUBLE_EQ(m_app->KFactor(), 7.25);
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 38.5);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 7.25);
}

// The sheet's OK sends what the page holds and tells only the success; a
// dealer row that cannot be written puts the branch's K factor back.
TEST_F(DealerPageProgramTest, OkSendsQuietlyAndAFailedDealerRowPutsTheBranchBack)
{
    startOnCloud();
    answerWizard(false);
    command(32777);
    // OK with a wrong password: nothing is sent and nothing is said.
    withDealerPage([&](CConfigSheet *s, CInfoDealer *page) {
        fill(page, QStringLiteral("33"), QStringLiteral("2.5"), QStringLiteral("nessuna"));
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    });
    EXPECT_EQ(cloudValues(), QStringLiteral("30.000 1.250"));
    // OK with a number out of range keeps the sheet open on the field.
    withDealerPage([&](CConfigSheet *s, CInfoDealer *page) {
        fill(page, QStringLiteral("33"), QStringLiteral("0"), kPassword);
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(m_boxes.texts().size(), 1);
        EXPECT_EQ(s->focusWidget(), page->kFactorEdit());
    });
    EXPECT_EQ(cloudValues(), QStringLiteral("30.000 1.250"));
    // OK with the password.
    withDealerPage([&](CConfigSheet *s, CInfoDealer *page) {
        fill(page, QStringLiteral("33"), QStringLiteral("2.5"), kPassword);
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(190211)});
    });
    EXPECT_EQ(cloudValues(), QStringLiteral("33.000 2.500"));
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 33.0);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 2.5);

    // Without the dealers' table the dealer row fails after the branch was
    // written: the branch gets its K factor back, the program its values.
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        ASSERT_EQ(t.DeleteTable(QStringLiteral("DEALERS")), 0) << t.LastError().toStdString();
    }
    withDealerPage([&](CConfigSheet *, CInfoDealer *page) {
        fill(page, QStringLiteral("44"), QStringLiteral("3"), kPassword);
        m_boxes.clear();
        page->updateButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210))) << boxes().toStdString();
    });
    EXPECT_EQ(stored(QStringLiteral("BRANCHES"), QStringLiteral("000100001"), QStringLiteral("KFactor")),
              QStringLiteral("2.500"));
    EXPECT_DOUBLE_EQ(m_app->dealer().MDP, 33.0);
    EXPECT_DOUBLE_EQ(m_app->KFactor(), 2.5);
    EXPECT_DOUBLE_EQ(unit().MDPDEALER, 33.0);
    EXPECT_DOUBLE_EQ(unit().KPRICE, 2.5);
}

// An installation that names no dealer has no dealer page.
TEST_F(DealerPageProgramTest, NoDealerNoDealerPage)
{
    qv::WriteProfileString(kOptions, QStringLiteral("DEALER"), QString());
    startOnCloud();
    EXPECT_FALSE(m_app->DealerMode());
    bool shown = false;
    whenModal<CConfigSheet>([&](CConfigSheet *s) {
        shown = true;
        EXPECT_EQ(s->dealerPage(), nullptr);
        s->cancelButton()->click();
    });
    command(32773);
    EXPECT_TRUE(shown);
}



// The dealer's password is kept as a salted digest: never in clear, and a
// stored value of another form (a password in clear) matches nothing.
// A digest stored by another implementation of the standard key derivation
// (PBKDF2 with HMAC-SHA-256, 32 bytes) matches its password and no other:
// the published vector of "password" with the salt "salt" in 4096 rounds
// (c5e478d5...aa98134a), and one of the program's 60000 rounds made by
// Python's hashlib.pbkdf2_hmac.
TEST(DealerPassword, ADigestOfTheStandardDerivationMatchesItsPassword)
{
    const struct {
        const char *stored;
        QString password;
    } cases[] = {
        {"pbkdf2-sha256$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=", QStringLiteral("password")},
        {"pbkdf2-sha256$60000$TmFDbC1hbmQtcGVwcGVyIQ==$oawhbV+3tLIxJN5T6zbJORjC2MCvAOeueOfOvkjIT7c=",
         QString::fromUtf8("p\xc3\xa4ssw\xc3\xb6rd")},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(DealerPasswordMatches(QLatin1String(c.stored), c.password)) << c.stored;
        EXPECT_FALSE(DealerPasswordMatches(QLatin1String(c.stored), c.password + QLatin1Char('x'))) << c.stored;
    }
}

TEST(DealerPassword, IsKeptAsASaltedDigest)
{
    const QString password = QStringLiteral("Est-2026!");
    const QString a = DealerPasswordDigest(password), b = DealerPasswordDigest(password);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(password));
    EXPECT_TRUE(DealerPasswordMatches(a, password));
    EXPECT_TRUE(DealerPasswordMatches(b, password));
    for (const QString &typed : {QStringLiteral("est-2026!"), QStringLiteral("Est-2026"), QString()})
        EXPECT_FALSE(DealerPasswordMatches(a, typed)) << typed.toStdString();
    for (const QString &stored : {password, QString(), QStringLiteral("pbkdf2-sha256$10$x$y"),
                                  QString(a).replace(QLatin1String("$60000$"), QLatin1String("$1$"))})
        EXPECT_FALSE(DealerPasswordMatches(stored, password)) << stored.toStdString();
}
} // namespace dealer_page_test
