// Remote projects between two installations on one storage emulator, each
// driven through its own running program: the automatic upload after a
// save, sharing (40001), opening a shared project (40000) under its lock,
// sending it back (40002), the owner's new revision; a missing blob and a
// bad archive release the lock; saves while the storage is away wait for
// timer 101 and the update dialog of the About box.

#include "StallingStorage.h"
#include "StorageEmulator.h"
#include "app/Installation.h"

#include "app/AboutDlg.h"
#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "app/MyThreadJob.h"
#include "cloud/CloudManager.h"
#include "cloud/ui/DlgRemoteProject.h"
#include "cloud/ui/DlgUpdateRemoteOffer.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/ui/Label.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/ui/DlgImportOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/ZipArchive.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QDialogButtonBox>
#include <QTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;
using qv::test::StorageEmulator;
using qv::test::whenModal;

struct Side {
    int user = 1;
    QString name;
    QString settings, documents;
    std::unique_ptr<Installation> inst;
    std::unique_ptr<CCTAApp> app;
    CMainFrame *frame = nullptr;
    // The storage account of the side's cloud configuration (the emulator's when none).
    const qv::cloud::StorageAccount *cloud = nullptr;
    QSqlDatabase offers() const { return QSqlDatabase::database(app->offerConnection()); }
    COffer &unit() const { return *frame->offer(); }
};

class RemoteProjectProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(emu.running());
        m_settings = qv::Settings::instance().fileName();
        m_documents = qEnvironmentVariable("QUARVELO_DOCUMENTS");
        a.user = 1;
        a.name = QStringLiteral("User");
        b.user = 2;
        b.name = QStringLiteral("Verdi");
        for (Side *s : {&a, &b}) {
            s->settings = m_home.filePath(s->name + QStringLiteral("/settings.ini"));
            s->documents = m_home.filePath(s->name + QStringLiteral("/Documents"));
            QDir().mkpath(s->documents);
        }
        // A new offer opens the size wizard: these users close it.
        QObject::connect(&m_noWizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        m_noWizard.start(5);
    }
    void TearDown() override
    {
        for (Side *s : {&a, &b})
            stop(*s);
        a.inst.reset();
        b.inst.reset();
        qv::Settings::instance().useFile(m_settings);
        qputenv("QUARVELO_DOCUMENTS", m_documents.toLocal8Bit());
        ResetOptionStore();
    }
    // The program of a side: user 1 or 2 of agency 0001, company 1, remote
    // projects on, the storage emulator in its cloud configuration.
    void start(Side &s)
    {
        qv::Settings::instance().useFile(s.settings);
        qputenv("QUARVELO_DOCUMENTS", s.documents.toLocal8Bit());
        ResetOptionStore();
        if (!s.inst) {
            s.inst = std::make_unique<Installation>();
            const QString lib = QStringLiteral("/libCalcdllPROK.so");
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, s.inst->root() + lib));
            s.inst->exec(QStringLiteral("macchine"),
                         {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'REMOTEPROJECT'")});
            QString error;
            ASSERT_TRUE(qv::cloud::WriteCloudConfiguration(s.inst->root(), s.cloud ? *s.cloud : emu.account(), &error))
                << error.toStdString();
        } else {
            qv::setDataRoot(s.inst->root());
        }
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("NOCLOUD"), 0);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDUTENTE"), s.user);
        qv::WriteProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0001"));
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), s.name);
        for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"}})
            qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
        m_boxes.script(IDNO); // no currency update at start
        s.app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(s.app->InitInstance()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        s.frame = s.app->mainFrame();
        CCloudManager::instance().Wait();
        m_boxes.clear();
        s.frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        s.frame->chooseRevision = [](QString &) { return true; };
    }
    void stop(Side &s)
    {
        if (!s.app)
            return;
        if (s.app->document())
            s.app->document()->SetModifiedFlag(false);
        s.app->ExitInstance();
        s.app.reset();
        s.frame = nullptr;
    }
    static void command(Side &s, int id)
    {
        s.frame->UpdateCommandStates();
        QAction *act = s.frame->action(id);
        ASSERT_NE(act, nullptr) << id;
        ASSERT_TRUE(act->isEnabled()) << id;
        act->trigger();
    }
    // Saves the open offer; the background upload ends and reports back.
    void save(Side &s)
    {
        command(s, 32776);
        settle(s);
    }
    static void settle(Side &s)
    {
        s.app->backgroundJob().Wait();
        QApplication::processEvents();
    }
    static QVariant value(const Side &s, const QString &sql)
    {
        QSqlQuery q(s.offers());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    QString stored(const QString &rk, const QString &name)
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        if (t.GetEntity(QStringLiteral("00001"), rk) != 0)
            return QStringLiteral("<missing>");
        for (int i = 0; i < t.PropertyCount(); ++i)
            if (t.PropertyName(i) == name)
                return t.PropertyValue(i);
        return {};
    }
    // The project's blob as the storage holds it.
    QByteArray blob(const QString &rk)
    {
        qv::cloud::Blob bl;
        bl.SetAccount(emu.account());
        bl.SetContainer(QStringLiteral("txp00001"));
        bl.SetOverwrite(true);
        const QString file = m_home.filePath(QStringLiteral("blob.zip"));
        bl.SetLocalFile(file);
        if (bl.GetBlob(rk) != 0)
            return {};
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void putBlob(const QString &rk, const QString &file)
    {
        qv::cloud::Blob bl;
        bl.SetAccount(emu.account());
        bl.SetContainer(QStringLiteral("txp00001"));
        bl.SetLocalFile(file);
        ASSERT_EQ(bl.PutBlob(rk), 0) << bl.LastError().toStdString();
    }
    // "Apri progetto remoto": the dialog lists the projects of the user
    // named, the first row is double-clicked; what the list showed.
    struct Listed {
        int rows = -1;
        QString total;
        QColor colour;
        bool sharedOnly = false, sharedHidden = false;
    };
    Listed openRemote(Side &s, int owner, const std::function<void(CDlgRemoteProject *)> &beforeChoice = {})
    {
        Listed seen;
        whenModal<CDlgRemoteProject>([&](CDlgRemoteProject *d) {
            seen.sharedOnly = d->sharedCheck()->isChecked();
            seen.sharedHidden = d->sharedCheck()->isHidden();
            QComboBox *users = d->userCombo();
            const int i = users->findData(owner);
            EXPECT_GE(i, 0) << "user " << owner;
            users->setCurrentIndex(i);
            emit users->activated(i);
            d->loadButton()->click();
            seen.rows = d->model()->rowCount();
            seen.total = d->totalLabel()->text();
            if (seen.rows > 0)
                seen.colour = d->model()->data(d->model()->index(0, 1), Qt::BackgroundRole).value<QColor>();
            if (beforeChoice)
                beforeChoice(d);
            if (seen.rows > 0) {
                // The row double-clicked, as the grid reports it.
                emit d->grid()->doubleClicked(d->model()->index(0, 1));
            }
            if (d->isVisible())
                d->reject();
        });
        command(s, 40000);
        return seen;
    }

    QTemporaryDir m_home;
    QString m_settings, m_documents;
    qv::MessageBoxRecorder m_boxes;
    QTimer m_noWizard;
    StorageEmulator emu;
    Side a, b;
};

TEST_F(RemoteProjectProgramTest, AnOfferIsUploadedSharedTakenOverSentBackAndReopened)
{
    // A opens 2026-3, prices it and saves it: its private copy goes up.
    start(a);
    ASSERT_TRUE(a.frame->cloudToolBar()->isVisibleTo(a.frame));
    a.frame->OnOpenOfferById(4);
    ASSERT_EQ(a.unit().IDOffer, 4);
    command(a, 32778);
    ASSERT_TRUE(a.unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString price = FormatCurrency(a.unit().m_price);
    save(a);
    const QString key = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
    EXPECT_EQ(stored(key, QStringLiteral("nmacchine")), QStringLiteral("1"));
    EXPECT_EQ(stored(key, QStringLiteral("cliente")), QStringLiteral("Clima 1000 Impianti"));
    const QByteArray first = blob(key);
    {
        const QString file = m_home.filePath(QStringLiteral("first.zip"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(first);
        f.close();
        EXPECT_EQ(qv::ZipEntryCount(file), 1);
    }
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 1);
    EXPECT_EQ(a.unit().EXPORT, 1);
    // The upload leaves neither the transfer file nor its archive behind.
    EXPECT_TRUE(QDir(a.documents + QStringLiteral("/EXPORT")).entryList({QStringLiteral("*.zip"), QStringLiteral("*.txp")}).isEmpty());

    // Shared (40001): the project is free for the company, A starts a new offer.
    m_boxes.script(IDYES);
    command(a, 40001);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 2);
    EXPECT_EQ(a.unit().IDOffer, -1);
    const QList<QStringList> unitsA = [&] {
        QList<QStringList> out;
        QSqlQuery q(a.offers());
        q.exec(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = 4"));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).compare(QLatin1String("IDOfferRighe"), Qt::CaseInsensitive) != 0
                    && q.record().fieldName(i).compare(QLatin1String("IDOffer"), Qt::CaseInsensitive) != 0)
                    r << q.value(i).toString();
            out << r;
        }
        return out;
    }();
    stop(a);

    // B: a missing blob and an archive of two files are refused, and the lock goes back.
    start(b);
    const QString saved = m_home.filePath(QStringLiteral("saved.zip"));
    {
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(first);
    }
    {
        qv::cloud::Blob bl;
        bl.SetAccount(emu.account());
        bl.SetContainer(QStringLiteral("txp00001"));
        ASSERT_EQ(bl.DeleteBlob(key), 0);
    }
    m_boxes.clear();
    m_boxes.script(IDYES);
    Listed listed = openRemote(b, 1);
    EXPECT_EQ(listed.rows, 1);
    EXPECT_EQ(listed.colour, QColor(255, 255, 200));
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190240))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // The failed opening gives the project back as it found it: shared.
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    // Shared again by its owner's copy, with an archive of two files.
    {
        const QString one = m_home.filePath(QStringLiteral("one.txp")), two = m_home.filePath(QStringLiteral("two.txp"));
        for (const QString &p : {one, two}) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        const QString both = m_home.filePath(QStringLiteral("both.zip"));
        ASSERT_TRUE(qv::ZipFiles(both, {one, two}));
        putBlob(key, both);
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        ASSERT_EQ(t.GetEntity(QStringLiteral("00001"), key), 0);
        t.AddProperty(QStringLiteral("shared"), 5, QStringLiteral("0"));
        ASSERT_EQ(t.UpdateEntity(), 0);
    }
    m_boxes.clear();
    m_boxes.script(IDYES);
    openRemote(b, 1);
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral("Errore in recupero file da cloud")))
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));

    // The real archive back, shared: B takes it over (40000).
    putBlob(key, saved);
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        ASSERT_EQ(t.GetEntity(QStringLiteral("00001"), key), 0);
        t.AddProperty(QStringLiteral("shared"), 5, QStringLiteral("0"));
        ASSERT_EQ(t.UpdateEntity(), 0);
    }
    // Locked by somebody else after the list was loaded: 190181, nothing taken.
    m_boxes.clear();
    openRemote(b, 1, [&](CDlgRemoteProject *) {
        CCloudManager other;
        other.InitializeAccount(emu.account());
        other.SelectCompany(1);
        EXPECT_TRUE(other.LockRemoteOffer(key, 3));
    });
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190181))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("3"));

    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        ASSERT_EQ(t.GetEntity(QStringLiteral("00001"), key), 0);
        t.AddProperty(QStringLiteral("shared"), 5, QStringLiteral("0"));
        ASSERT_EQ(t.UpdateEntity(), 0);
    }
    m_boxes.clear();
    m_boxes.script(IDYES);
    QString printed;
    listed = openRemote(b, 1, [&](CDlgRemoteProject *d) {
        // The list printed through the print dialog, to a PDF file here.
        const QString pdf = m_home.filePath(QStringLiteral("list.pdf"));
        d->choosePrinter = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        d->printButton()->click();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        printed = QString::fromUtf8(text.readAllStandardOutput());
    });
    ASSERT_EQ(listed.rows, 1);
    // A user who is not internal sees only shared projects.
    EXPECT_TRUE(listed.sharedOnly);
    EXPECT_TRUE(listed.sharedHidden);
    EXPECT_TRUE(printed.contains(QStringLiteral("Clima 1000 Impianti"))) << printed.toStdString();
    // The one listed project's price is the total, and the printed list
    // closes with it: every cell whole, the total under the list.
    EXPECT_TRUE(listed.total.endsWith(price)) << listed.total.toStdString() << " " << price.toStdString();
    bool totalLine = false;
    for (const QString &line : printed.split(QLatin1Char('\n')))
        totalLine = totalLine
            || (line.simplified().startsWith(QStringLiteral("Totale ")) && line.simplified().endsWith(listed.total.simplified()));
    EXPECT_TRUE(totalLine) << printed.toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("2"));
    const int copy = b.unit().IDOffer;
    ASSERT_GT(copy, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(b, QStringLiteral("SELECT LOCKED FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 1);
    EXPECT_EQ(value(b, QStringLiteral("SELECT BLOBNAME FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toString(), key);
    // The copy is this user's offer at once, as its saves write it.
    EXPECT_EQ(value(b, QStringLiteral("SELECT CODUTENTE FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 2);
    // Locked: shown orange, another try is refused with 190180.
    m_boxes.clear();
    EXPECT_EQ(openRemote(b, 1).colour, QColor(245, 183, 50));
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190180))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(b.unit().IDOffer, copy);

    // B gives the unit a discount of 10 % on the price sheet, as a user types it.
    QString priceB;
    b.frame->runPriceSheet = [&](CDlgPrezziSheet &sheet) {
        QLineEdit *discount = sheet.page()->discountEdit();
        discount->selectAll();
        QTest::keyClicks(discount, QStringLiteral("10"));
        // "Ricalcola" shows the new price, OK keeps it.
        sheet.page()->recomputeButton()->click();
        priceB = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    command(b, 32778);
    ASSERT_TRUE(b.unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(b.unit().Sconto, 10.0);
    const QString discountedB = FormatCurrency(b.unit().m_price);
    EXPECT_NE(discountedB, price);
    EXPECT_TRUE(b.frame->document()->IsModified());
    // B sends it back (40002): saved first, the copy goes, the project is
    // shared again with the new archive.
    m_boxes.clear();
    m_boxes.script(IDYES); // save the change
    m_boxes.script(IDYES); // send it back
    command(b, 40002);
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 0)
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    EXPECT_NE(blob(key), first);
    stop(b);

    // A opens its own project again and answers Annulla to the revision's
    // text: nothing is imported and the project stays free.
    start(a);
    const int offersBefore = value(a, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    a.frame->chooseRevision = [](QString &) { return false; };
    m_boxes.clear();
    m_boxes.script(IDYES);
    openRemote(a, 1);
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190170))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(a, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offersBefore);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    a.frame->chooseRevision = [](QString &) { return true; };

    // Again, with the text: a new revision of its offer, the lock taken and
    // released at once.
    m_boxes.clear();
    m_boxes.script(IDYES);
    openRemote(a, 1);
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190170))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int revision = a.unit().IDOffer;
    ASSERT_GT(revision, 4);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toInt(), 1);
    EXPECT_EQ(value(a, QStringLiteral("SELECT LOCKED FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toInt(), -1);
    EXPECT_EQ(value(a, QStringLiteral("SELECT LOCKED FROM OFFERTE WHERE IDOffer = 4")).toInt(), -1);
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 0);
    EXPECT_EQ(value(a, QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toInt(), 3);
    QList<QStringList> unitsBack;
    {
        QSqlQuery q(a.offers());
        q.exec(QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(revision));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).compare(QLatin1String("IDOfferRighe"), Qt::CaseInsensitive) != 0
                    && q.record().fieldName(i).compare(QLatin1String("IDOffer"), Qt::CaseInsensitive) != 0)
                    r << q.value(i).toString();
            unitsBack << r;
        }
    }
    // Only the discount and what follows from it changed: B's change reached A.
    ASSERT_EQ(unitsBack.size(), unitsA.size());
    EXPECT_NE(unitsBack, unitsA);
    EXPECT_DOUBLE_EQ(value(a, QStringLiteral("SELECT Sconto FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(revision)).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(value(a, QStringLiteral("SELECT Sconto FROM OFFERTE_RIGHE WHERE IDOffer = 4")).toDouble(), 0.0);
    // A sees it on the reopened unit's price sheet: the discount B typed and B's price.
    ASSERT_EQ(a.unit().IDOffer, revision);
    QString discountA, priceSheetA;
    a.frame->runPriceSheet = [&](CDlgPrezziSheet &sheet) {
        discountA = sheet.page()->discountEdit()->text();
        priceSheetA = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    command(a, 32778);
    EXPECT_EQ(discountA.toDouble(), 10.0) << discountA.toStdString();
    EXPECT_EQ(FormatCurrency(a.unit().m_price), discountedB);
    EXPECT_EQ(priceSheetA, priceB);
    EXPECT_TRUE(priceB.endsWith(discountedB)) << priceB.toStdString() << " " << discountedB.toStdString();
    a.frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };

    // The revision shared again; B takes it over and deletes the copy: the
    // owner's lock goes with it, the project stays.
    command(a, 32778);
    m_boxes.clear();
    m_boxes.script(IDYES); // save the priced revision first
    m_boxes.script(IDYES); // share it
    command(a, 40001);
    m_boxes.clear();
    const QString again = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, revision);
    ASSERT_EQ(stored(again, QStringLiteral("shared")), QStringLiteral("0")) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    stop(a);
    start(b);
    m_boxes.clear();
    m_boxes.script(IDYES);
    openRemote(b, 1, [](CDlgRemoteProject *d) {
        // Only the shared project is listed to a user who is not internal.
        EXPECT_EQ(d->model()->rowCount(), 1);
    });
    ASSERT_EQ(stored(again, QStringLiteral("shared")), QStringLiteral("2"));
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(b, 32871);
    EXPECT_EQ(stored(again, QStringLiteral("shared")), QStringLiteral("-1"));
}

// "Apri progetto remoto" by an internal user: agency 0001, user 1, every
// project (not only the shared ones), the first row double-clicked.
void openPrivateProjectIn(CMainFrame *frame, QString *dateShown = nullptr)
{
    whenModal<CDlgRemoteProject>([dateShown](CDlgRemoteProject *d) {
        // Agency 0001 of the sample is "Molvera sede".
        QComboBox *agencies = d->agencyCombo();
        const int agency = agencies->findText(QStringLiteral("Molvera sede"));
        EXPECT_GE(agency, 0);
        agencies->setCurrentIndex(agency);
        emit agencies->activated(agency);
        QComboBox *users = d->userCombo();
        const int i = users->findData(1);
        EXPECT_GE(i, 0);
        users->setCurrentIndex(i);
        emit users->activated(i);
        if (d->sharedCheck()->isChecked())
            d->sharedCheck()->click();
        d->loadButton()->click();
        EXPECT_GT(d->model()->rowCount(), 0);
        if (dateShown && d->model()->rowCount() > 0)
            *dateShown = d->model()->data(d->model()->index(0, 3), Qt::DisplayRole).toString();
        if (d->model()->rowCount() > 0)
            emit d->grid()->doubleClicked(d->model()->index(0, 1));
        if (d->isVisible())
            d->reject();
    });
    QAction *open = frame->action(40000);
    ASSERT_NE(open, nullptr);
    open->trigger();
}

// An internal user opens another user's private project twice: the first
// opening makes a copy of the user's own, the second finds that copy (by the
// project it came from, not by its owner) and makes a new revision of it.
TEST_F(RemoteProjectProgramTest, ASecondOpeningOfAProjectIsARevisionOfTheCopy)
{
    start(a);
    a.frame->OnOpenOfferById(4);
    command(a, 32778);
    save(a);
    const QString key = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4);
    ASSERT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
    stop(a);

    start(b);
    qv::WriteProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 1);
    m_boxes.clear();
    m_boxes.script(IDYES);
    QString dateShown;
    openPrivateProjectIn(b.frame, &dateShown);
    // The list's date in the Italian interface's form, whatever the system's.
    const QDate offerDate = value(b, QStringLiteral("SELECT DataOfferta FROM OFFERTE WHERE IDOffer = %1").arg(b.unit().IDOffer)).toDate();
    EXPECT_EQ(dateShown, offerDate.toString(QStringLiteral("dd/MM/yy")));
    const int copy = b.unit().IDOffer;
    ASSERT_GT(copy, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(b, QStringLiteral("SELECT CODUTENTE FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 2);
    const int offers = value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const int number = value(b, QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt();

    b.frame->chooseRevision = [](QString &text) {
        text = QStringLiteral("B");
        return true;
    };
    m_boxes.clear();
    m_boxes.script(IDYES);
    openPrivateProjectIn(b.frame);
    EXPECT_TRUE(m_boxes.texts().contains(CMainFrame::Text(190170))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int revision = b.unit().IDOffer;
    ASSERT_GT(revision, copy);
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers + 1);
    EXPECT_EQ(value(b, QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toInt(), number);
    EXPECT_EQ(value(b, QStringLiteral("SELECT REVISIONE FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toString(),
              QStringLiteral("B"));
    EXPECT_EQ(value(b, QStringLiteral("SELECT CODUTENTE FROM OFFERTE WHERE IDOffer = %1").arg(revision)).toInt(), 2);
    // The project is left as it was found: private to its owner.
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
}

// A copy whose project another user has taken meanwhile: deleting the copy
// leaves that user's lock alone; sending it back is refused.
TEST_F(RemoteProjectProgramTest, OnlyTheHoldersCopyReleasesTheLock)
{
    start(a);
    a.frame->OnOpenOfferById(4);
    command(a, 32778);
    ASSERT_TRUE(a.unit().HasPrice());
    save(a);
    m_boxes.script(IDYES);
    command(a, 40001);
    const QString key = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4);
    ASSERT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    stop(a);

    start(b);
    m_boxes.clear();
    m_boxes.script(IDYES);
    openRemote(b, 1);
    ASSERT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("2")) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int copy = b.unit().IDOffer;
    ASSERT_GT(copy, 0);
    // The lock passes to user 3 behind B's back.
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        ASSERT_EQ(t.GetEntity(QStringLiteral("00001"), key), 0);
        t.AddProperty(QStringLiteral("shared"), 5, QStringLiteral("3"));
        ASSERT_EQ(t.UpdateEntity(), 0);
    }
    const QByteArray before = blob(key);
    // Sent back: refused, the copy stays, the project is user 3's.
    command(b, 32778);
    m_boxes.clear();
    m_boxes.script(IDYES);
    m_boxes.script(IDYES);
    command(b, 40002);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_TRUE(m_boxes.texts().last().startsWith(CMainFrame::Text(190210))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().last().contains(QLatin1String("not locked by this user"))) << m_boxes.texts().last().toStdString();
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 1);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("3"));
    EXPECT_EQ(blob(key), before);
    // Deleted: the copy goes, user 3 keeps the lock.
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(b, 32871);
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = %1").arg(copy)).toInt(), 0);
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("3"));
}

TEST_F(RemoteProjectProgramTest, SavesWhileTheStorageIsAwayWaitForIt)
{
    start(a);
    emu.stop();
    for (int id : {4, 1}) {
        a.frame->OnOpenOfferById(id);
        ASSERT_EQ(a.unit().IDOffer, id);
        a.frame->document()->SetModifiedFlag(true);
        save(a);
        EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = %1").arg(id)).toInt(), 0);
    }
    EXPECT_FALSE(CCloudManager::instance().IsAvailable());
    EXPECT_EQ(a.frame->PendingRemoteUpload(), 1);

    // The storage is back: timer 101 sends the later offer, whichever is open.
    emu.start();
    QString error;
    ASSERT_TRUE(qv::cloud::LoadCloudSeed(qv::test::sampleSeedFile(), emu.account(), &error)) << error.toStdString();
    a.frame->OnOpenOfferById(4);
    // Whatever the opening started ends first: the timer's job does not
    // start beside a running one.
    settle(a);
    EXPECT_TRUE(a.frame->OnTimer(101));
    settle(a);
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 1")).toInt(), 1);
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 0);
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 1, 1), QStringLiteral("shared")),
              QStringLiteral("-1"));
    EXPECT_EQ(a.frame->PendingRemoteUpload(), -1);

    // The About box's update sends the earlier one.
    QString result;
    whenModal<CAboutDlg>([&](CAboutDlg *about) {
        whenModal<CDlgUpdateRemoteOffer>([&](CDlgUpdateRemoteOffer *d) {
            d->fromEdit()->setDate(QDate(2026, 1, 1));
            d->toEdit()->setDate(QDate(2026, 12, 31));
            m_boxes.script(IDYES);
            d->updateButton()->click();
            result = d->resultLabel()->text();
            d->reject();
        });
        about->remoteOfferButton()->click();
        about->accept();
    });
    command(a, 57664);
    EXPECT_EQ(result, CMainFrame::Text(17283).arg(1).arg(1));
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 1);
    EXPECT_EQ(a.unit().IDOffer, 4);
    // Nothing left to send.
    whenModal<CDlgUpdateRemoteOffer>([&](CDlgUpdateRemoteOffer *d) {
        d->fromEdit()->setDate(QDate(2026, 1, 1));
        d->updateButton()->click();
        result = d->resultLabel()->text();
        d->reject();
    });
    command(a, 32888);
    EXPECT_EQ(result, CMainFrame::Text(17287));

    // Deleting an offer, or the last unit of one, deletes its own remote project.
    for (const auto &[id, deleteCommand] : {std::pair{1, 32871}, std::pair{4, 32834}}) {
        a.frame->OnOpenOfferById(id);
        m_boxes.clear();
        m_boxes.script(IDYES);
        command(a, deleteCommand);
        EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, id == 1 ? 1 : 3, id),
                         QStringLiteral("shared")),
                  QStringLiteral("<missing>"))
            << deleteCommand;
    }

    // Kind 3 looks for the storage again.
    CCloudManager::instance().ResetAvailability(0);
    a.frame->RunRemoteOperation(3);
    EXPECT_TRUE(CCloudManager::instance().IsAvailable());
}

} // namespace

namespace {

// Opening another user's project while the storage hangs on its archive:
// the wait dialog shows, its Cancel ends the download, the project's lock is
// given back and nothing here changed (no offer, no archive left behind).
TEST_F(RemoteProjectProgramTest, AnOpeningCancelledDuringTheDownloadChangesNothingHere)
{
    start(a);
    a.frame->OnOpenOfferById(4);
    command(a, 32778);
    save(a);
    const QString key = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4);
    ASSERT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
    const QByteArray archive = blob(key);
    ASSERT_FALSE(archive.isEmpty());
    stop(a);

    qv::test::StallingStorage stand(emu.account().blobEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.blobEndpoint = stand.endpoint(through.name);
    b.cloud = &through;
    start(b);
    qv::WriteProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 1);
    const int offers = value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const int open = b.unit().IDOffer;
    bool shown = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<CWaitDialog *>(w); d && d->isVisible()) {
                // (The dialog may show before the request reaches the stand-in.)
                stand.waitUntilStalled();
                shown = stand.stalled() == 1;
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
            }
    });
    cancel.start(50);
    m_boxes.clear();
    m_boxes.script(IDYES);
    QElapsedTimer timer;
    whenModal<CDlgRemoteProject>([&](CDlgRemoteProject *d) {
        QComboBox *agencies = d->agencyCombo();
        const int agency = agencies->findText(QStringLiteral("Molvera sede"));
        agencies->setCurrentIndex(agency);
        emit agencies->activated(agency);
        QComboBox *users = d->userCombo();
        const int i = users->findData(1);
        users->setCurrentIndex(i);
        emit users->activated(i);
        if (d->sharedCheck()->isChecked())
            d->sharedCheck()->click();
        d->loadButton()->click();
        ASSERT_GT(d->model()->rowCount(), 0);
        // The archive's download is the next request of the blob service.
        stand.stallRequest(1);
        timer.start();
        emit d->grid()->doubleClicked(d->model()->index(0, 1));
        if (d->isVisible())
            d->reject();
    });
    command(b, 40000);
    const qint64 waited = timer.elapsed();
    cancel.stop();
    stand.stallRequest(0);
    EXPECT_TRUE(shown) << "the wait dialog showed while the storage held the download";
    EXPECT_LT(waited, qv::cloud::kRequestTimeoutMs - 2000) << "Cancel, not the time-out, ended the wait";
    EXPECT_TRUE(m_boxes.texts().contains(qv::UiText(3524004))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    EXPECT_EQ(b.unit().IDOffer, open);
    EXPECT_FALSE(QFileInfo::exists(b.documents + QStringLiteral("/REMOTE/RemoteTXP.zip")));
    EXPECT_FALSE(QFileInfo::exists(b.documents + QStringLiteral("/REMOTE/RemoteTXP.txp")));
    // The project stays as it was, and opens once the storage answers.
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
    EXPECT_EQ(blob(key), archive);
    m_boxes.clear();
    m_boxes.script(IDYES);
    openPrivateProjectIn(b.frame);
    EXPECT_EQ(value(b, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers + 1)
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// A save while the previous save's upload hangs on the storage: the wait for
// the background job shows the wait dialog, whose Cancel stops that upload
// (nothing of it stays in the cloud); the new save's upload then goes out.
TEST_F(RemoteProjectProgramTest, ASaveWaitingForAHangingUploadCanCancelIt)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    a.cloud = &through;
    start(a);
    ASSERT_TRUE(CCloudManager::instance().IsAvailable());
    a.frame->OnOpenOfferById(4);
    ASSERT_EQ(a.unit().IDOffer, 4);
    a.frame->document()->SetModifiedFlag(true);
    stand.stallRequest(1);
    QElapsedTimer timer;
    timer.start();
    command(a, 32776);
    // The upload hangs until its time-out: a save that waited for it would
    // still be waiting, with the job ended.
    EXPECT_LT(timer.elapsed(), qv::cloud::kRequestTimeoutMs) << "the save itself does not wait for the upload";
    EXPECT_TRUE(a.app->backgroundJob().IsRunning());

    bool shown = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<CWaitDialog *>(w); d && d->isVisible()) {
                stand.waitUntilStalled();
                shown = stand.stalled() == 1;
                stand.stallRequest(0);
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
            }
    });
    cancel.start(50);
    a.frame->OnOpenOfferById(1);
    ASSERT_EQ(a.unit().IDOffer, 1);
    a.frame->document()->SetModifiedFlag(true);
    timer.restart();
    command(a, 32776);
    const qint64 waited = timer.elapsed();
    cancel.stop();
    EXPECT_TRUE(shown) << "the wait dialog showed while the storage held the upload";
    EXPECT_LT(waited, qv::cloud::kRequestTimeoutMs - 2000) << "Cancel, not the time-out, ended the wait";
    settle(a);
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4), QStringLiteral("shared")),
              QStringLiteral("<missing>"));
    EXPECT_NE(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 1);
    EXPECT_EQ(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 1")).toInt(), 1);
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 1, 1), QStringLiteral("shared")),
              QStringLiteral("-1"));
    EXPECT_TRUE(CCloudManager::instance().IsAvailable()) << "a cancel is no unreachable storage";
}

// While the background upload holds the cloud manager on a storage that
// hangs, "Apri progetto remoto" waits for the manager with the wait dialog;
// its Cancel ends the wait and stops the upload, which leaves nothing in the
// cloud. The dialog opens all the same.
TEST_F(RemoteProjectProgramTest, AWindowWaitingForTheManagerBehindAHangingUploadCanCancel)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    a.cloud = &through;
    start(a);
    ASSERT_TRUE(CCloudManager::instance().IsAvailable());
    a.frame->OnOpenOfferById(4);
    ASSERT_EQ(a.unit().IDOffer, 4);
    a.frame->document()->SetModifiedFlag(true);
    stand.stallRequest(1);
    command(a, 32776);
    ASSERT_TRUE(a.app->backgroundJob().IsRunning());
    ASSERT_TRUE(stand.waitUntilStalled()) << "the upload holds the manager on the storage";
    qv::test::CancelWaitWhenShown cancel(stand);
    bool opened = false;
    whenModal<CDlgRemoteProject>([&](CDlgRemoteProject *d) {
        opened = true;
        d->reject();
    });
    QElapsedTimer timer;
    timer.start();
    command(a, 40000);
    const qint64 waited = timer.elapsed();
    stand.stallRequest(0);
    settle(a);
    EXPECT_TRUE(opened);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(cancel.stalledWhenShown, 1) << "the wait showed while the upload held the manager";
    EXPECT_LT(waited, qv::cloud::kRequestTimeoutMs - 2000) << "Cancel, not the time-out, ended the wait";
    EXPECT_FALSE(a.app->backgroundJob().IsRunning());
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4), QStringLiteral("shared")),
              QStringLiteral("<missing>"));
    EXPECT_NE(value(a, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOffer = 4")).toInt(), 1);
    EXPECT_TRUE(CCloudManager::instance().IsAvailable()) << "a cancel is no unreachable storage";
}

// The same for a call that does not watch its wait itself: the import
// dialog's list of the cloud's branches waits for the manager under the wait
// dialog all the same; Cancel gives the dialog the local agencies.
TEST_F(RemoteProjectProgramTest, AnUnwatchedCallWaitingForTheManagerShowsTheWaitToo)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    a.cloud = &through;
    start(a);
    a.frame->OnOpenOfferById(4);
    ASSERT_EQ(a.unit().IDOffer, 4);
    a.frame->document()->SetModifiedFlag(true);
    stand.stallRequest(1);
    command(a, 32776);
    ASSERT_TRUE(a.app->backgroundJob().IsRunning());
    ASSERT_TRUE(stand.waitUntilStalled()) << "the upload holds the manager on the storage";
    qv::test::CancelWaitWhenShown cancel(stand);
    qv::WriteProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 1);
    bool opened = false;
    whenModal<CDlgImportOfferta>([&](CDlgImportOfferta *d) {
        opened = true;
        d->reject();
    });
    command(a, 32839);
    stand.stallRequest(0);
    settle(a);
    EXPECT_TRUE(opened);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(cancel.stalledWhenShown, 1) << "the wait showed while the upload held the manager";
    EXPECT_TRUE(cancel.text.contains(QStringLiteral("127.0.0.1:%1").arg(stand.port()))) << cancel.text.toStdString();
    EXPECT_FALSE(a.app->backgroundJob().IsRunning());
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4), QStringLiteral("shared")),
              QStringLiteral("<missing>"));
}

// An exit while the background upload hangs on the storage: the exit's wait
// for it shows the wait dialog before the window goes, its Cancel stops the
// upload (nothing of it stays in the cloud), and the disconnection is
// recorded all the same.
TEST_F(RemoteProjectProgramTest, AnExitWhileTheUploadHangsRecordsTheDisconnection)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    a.cloud = &through;
    start(a);
    a.frame->OnOpenOfferById(4);
    ASSERT_EQ(a.unit().IDOffer, 4);
    a.frame->document()->SetModifiedFlag(true);
    stand.stallRequest(1);
    command(a, 32776);
    ASSERT_TRUE(a.app->backgroundJob().IsRunning());
    ASSERT_TRUE(stand.waitUntilStalled()) << "the upload holds the manager on the storage";
    qv::test::CancelWaitWhenShown cancel(stand);
    bool windowThere = false;
    cancel.whenShown = [&] { windowThere = a.app->mainFrame() != nullptr; };
    stop(a);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(cancel.stalledWhenShown, 1);
    EXPECT_TRUE(windowThere) << "the window lives while the exit waits";
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 3, 4), QStringLiteral("shared")),
              QStringLiteral("<missing>"));
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(QStringLiteral("USERS"));
    ASSERT_EQ(t.GetEntity(QStringLiteral("00001"), QStringLiteral("000100001")), 0);
    QString connected;
    for (int i = 0; i < t.PropertyCount(); ++i)
        if (t.PropertyName(i) == QLatin1String("connesso"))
            connected = t.PropertyValue(i);
    EXPECT_EQ(connected, QStringLiteral("0"));
}

} // namespace
