/*
 * Finds the kind of drive under a path from the mounted file system's type name and, for local
 * disks, the kernel's removable flag. GetDriveType climbs to an existing folder, asks QStorageInfo
 * for its volume and hands type and flag to DriveTypeOfFileSystem, which touches no disk itself.
 */
#include "core/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Whether the block device behind a mount is removable (Linux sysfs).
bool removableDevice(const QByteArray &device)
{
    // Network and memory mounts name a source outside /dev/, which has no flag to read.
    if (!device.startsWith("/dev/"))
        return false;
    QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    // A partition's removable flag sits on its disk ("sdb1" -> "sdb").
    for (int tries = 0; tries < 2 && !name.isEmpty(); ++tries) {
        QFile f(QStringLiteral("/sys/block/%1/removable").arg(name));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
        // For "nvme0n1p2" the first try finds no such disk; dropping the digit and then the "p"
        // leaves "nvme0n1" for the second try.
        while (!name.isEmpty() && name.back().isDigit())
            name.chop(1);
        if (name.endsWith(QLatin1Char('p')) && name.startsWith(QLatin1String("nvme")))
            name.chop(1);
    }
    return false;
}

} // namespace

CFileSystem::DriveType CFileSystem::DriveTypeOfFileSystem(const QByteArray &fileSystemType, bool removable)
{
    const QByteArray fs = fileSystemType.toLower();
    if (fs.isEmpty())
        return DRIVE_UNKNOWN;
    // Whole names are compared, so a FUSE type must be listed with its prefix.
    for (const char *remote : {"nfs", "nfs4", "cifs", "smbfs", "smb3", "fuse.sshfs", "9p", "afs", "ncpfs", "davfs",
                               "fuse.davfs2", "glusterfs", "ceph"})
        if (fs == remote)
            return DRIVE_REMOTE;
    if (fs == "tmpfs" || fs == "ramfs")
        return DRIVE_RAMDISK;
    if (fs == "iso9660" || fs == "udf")
        return DRIVE_CDROM;
    return removable ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

CFileSystem::DriveType CFileSystem::GetDriveType(const QString &rootPath) const
{
    QString path = rootPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The nearest existing folder of the path.
    QFileInfo info(path);
    // A folder yet to be created is judged by its nearest existing parent; the root is its own
    // parent, which ends the climb.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    if (!info.exists())
        return DRIVE_NO_ROOT_DIR;
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return DRIVE_NO_ROOT_DIR;
    return DriveTypeOfFileSystem(storage.fileSystemType(), removableDevice(storage.device()));
}
