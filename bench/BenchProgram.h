#pragma once
// The running program for the benchmarks: the application started on a copy
// of the sample installation (offscreen), a new offer of a Brenvik M size and
// sections inserted as the frame's own commands insert them.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "platform/Paths.h"
#include "BenchRuntime.h"
#include "platform/PrivateFolder.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <optional>

namespace bench {

// A benchmark's scratch folder, in the user's private working folder rather
// than the shared temporary folder.
inline QString folderTemplate()
{
    const QString root = qv::privateWorkFolder();
    return root.isEmpty() ? QString() : root + QStringLiteral("/bench-XXXXXX");
}

inline bool copyTree(const QString &from, const QString &to)
{
    // The pictures folder of a built installation is a link: its files are copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // A library reached through a link keeps its release in the name
        // the link leads to: the link is made again.
        if (QFileInfo(file).isSymLink() && QFileInfo(file).isFile()) {
            if (!QFile::link(QFileInfo(file).symLinkTarget(), target))
                return false;
            continue;
        }
        if (!QFile::copy(file, target))
            return false;
        // The copy bears its file's times, as an installed program's files do.
        struct stat fileTimes {};
        if (::stat(QFile::encodeName(file).constData(), &fileTimes) == 0) {
            const timespec times[2] = {fileTimes.st_atim, fileTimes.st_mtim};
            ::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0);
        }
        // A program of the installation (a maker's service) stays runnable.
        QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        if (QFileInfo(file).isExecutable())
            own |= QFile::ExeOwner;
        QFile::setPermissions(target, own);
    }
    // The copy's folders bear their installation's times, as an installed
    // program's folders do (not the moment of the copy): what the program
    // keeps of a folder it has listed holds while the folder is unchanged.
    QDirIterator folders(from, QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(folder);
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) == 0) {
            const timespec times[2] = {st.st_atim, st.st_mtim};
            ::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0);
        }
    }
    return true;
}

// The section kinds a user inserts into a Brenvik M unit, in turn.
inline constexpr int kInsertedKinds[] = {26, 42, 16, 26, 42};

class Program {
public:
    ~Program() { stop(); }

    bool start(int sizeRow = 105)
    {
        if (!m_dir.isValid() || !copyTree(QStringLiteral(QV_DEFAULT_DATA_ROOT), m_dir.path()))
            return false;
        qv::Settings::instance().useFile(m_dir.filePath(QStringLiteral("settings.ini")));
        // The copy is the installation, whatever the environment names: a
        // benchmark that saves offers saves them into the copy.
        qunsetenv("QUARVELO_DATA_ROOT");
        qv::setDataRoot(m_dir.path());
        // The user's documents (printouts, exports) in the scratch folder too.
        qputenv("QUARVELO_DOCUMENTS", m_dir.filePath(QStringLiteral("documents")).toLocal8Bit());
        for (const char *key : {"SharedMDBPath", "SharedMDBPathMac", "TemplatePath"})
            qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), QStringLiteral(".\\archivi\\"));
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GUIDA"), 0);
        qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
        m_app = std::make_unique<CCTAApp>();
        if (!m_app->InitInstance())
            return false;
        frame = m_app->mainFrame();
        if (!frame)
            return false;
        // The size a user picks in the wizard.
        frame->runSizeWizard = [this, sizeRow] {
            COffer *o = frame->offer();
            o->SERIEMAC = 1;
            o->IDMacchina = sizeRow;
            // The size row's number, as the wizard gives it (the production
            // drawing's block file of the size is named by it).
            o->NumeroMacchina = sizeRow;
            o->SetMacchina(sizeRow, 99, 99);
            return true;
        };
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
        return true;
    }
    void stop()
    {
        if (!m_app)
            return;
        if (m_app->document())
            m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
    }
    COffer &unit() { return *frame->offer(); }

    // A new offer with a unit of the chosen size and no sections.
    void newUnit()
    {
        if (m_app->document())
            m_app->document()->SetModifiedFlag(false);
        frame->OnNewOffer();
        if (unit().IDMacchina == -1)
            frame->OnSelectSize();
    }
    void insert(int type, qintptr position = 65000)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), position);
    }
    void removeAt(int index) { qv::SendProgramMessage(frame, OWNMSG_WINDOWS_DELETESECTION, quintptr(index), 0); }
    // Inserts sections until the unit holds at least count of them.
    bool fill(int count)
    {
        for (int i = 0; unit().GetNumSezioni() < count; ++i) {
            if (i > 4 * count)
                return false;
            insert(kInsertedKinds[i % std::size(kInsertedKinds)]);
        }
        return true;
    }
    QWidget *view() const { return frame->unitView(); }
    QString connection() const { return m_app->offerConnection(); }
    // The scratch copy of the installation the program runs on.
    QString folder() const { return m_dir.path(); }
    // The application's own working folder of this run.
    QString appFolder() const { return m_app ? m_app->tempFolder() : QString(); }

    CMainFrame *frame = nullptr;

private:
    QTemporaryDir m_dir{folderTemplate()};
    std::unique_ptr<CCTAApp> m_app;
};

// main() for a benchmark program of the running program.
inline int runBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepRuntimeFolderPrivate();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
