#pragma once
// The gymnasium unit of the sample offer 2026-3 priced and shown in
// production mode ("Modalità CAD"), for the sheet-metal pane, the part
// exports and the unit's XML description. Files the tests write are copied
// into the test's folder of QV_TEST_OUTPUT when it names one.

#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "production/ui/ProduzioneDwgView.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace qv::test {

class SheetMetalTest : public GymnasiumTest {
protected:
    void TearDown() override
    {
        GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    // ... and shown in production mode.
    void openInCadMode(const std::function<void(Installation &)> &edit = {})
    {
        ASSERT_NO_FATAL_FAILURE(openPriced(edit));
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
    }
    // A copy of the file (or of a folder's files) for the readers outside.
    static void keep(const QString &path)
    {
        const QString out = qv::test::testOutputFolder();
        if (out.isEmpty())
            return;
        const QFileInfo info(path);
        if (info.isDir()) {
            const QString sub = QDir(out).filePath(info.fileName());
            QDir().mkpath(sub);
            for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files)) {
                QFile::remove(QDir(sub).filePath(f.fileName()));
                QFile::copy(f.filePath(), QDir(sub).filePath(f.fileName()));
            }
            return;
        }
        const QString target = QDir(out).filePath(info.fileName());
        QFile::remove(target);
        QFile::copy(path, target);
    }
    // xmllint's verdict on a file: empty when it is well formed.
    static QString xmllint(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("xmllint did not run");
        if (p.exitCode() != 0)
            return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(p.exitCode());
        return QString();
    }
};

} // namespace qv::test
