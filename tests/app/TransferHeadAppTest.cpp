// The head of an offer transfer file as the sample installation writes it,
// read back with the unit's transfer-head helper.

#include "ProgramFixture.h"

#include "offer/Offer.h"
#include "offer/OfferTransfer.h"
#include "offer/UnitSmallOps.h"

#include <QTemporaryDir>

namespace {

class TransferHeadAppTest : public qv::test::RunningProgramTest {};

TEST_F(TransferHeadAppTest, TheExportedSampleOffersHeadReadsBack)
{
    start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("gym.txp"));
    qv::TransferExport what;
    what.idOffer = 4;
    what.vertxp = COffer::GetVertXPText();
    what.release = QStringLiteral("5.1");
    what.user = QStringLiteral("User");
    what.company = QStringLiteral("7");
    QString error;
    ASSERT_EQ(qv::WriteTransferFile(offers(), path, what, &error), qv::TransferWriteResult::Written) << error.toStdString();

    QString id, version, table, raw;
    double number = -1;
    // Lines: "[ID = ..]", "[VERSION = ..]", "[USER = User]" (no number: 0),
    // "[COMPANY = 7]" kept whole, "[TABLE = OFFERTE]".
    EXPECT_TRUE(qv::ReadTxpValues(path, id, version, table, number, raw));
    EXPECT_EQ(id, what.vertxp);
    EXPECT_EQ(version.trimmed(), what.release);
    EXPECT_DOUBLE_EQ(number, 0.0);
    EXPECT_EQ(raw, QStringLiteral("[COMPANY = 7]"));
    EXPECT_EQ(table.trimmed(), QStringLiteral("OFFERTE"));
    // The same version the import reads from the file.
    EXPECT_EQ(id, qv::TransferFileVersion(path));
}

} // namespace
