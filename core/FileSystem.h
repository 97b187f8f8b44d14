#pragma once
// What kind of drive holds a folder: the offer-database upgrade warns the
// users of other workstations when the offer database lies on a network drive.

#include <QString>

class CFileSystem {
public:
    enum DriveType { DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3,
                     DRIVE_REMOTE = 4, DRIVE_CDROM = 5, DRIVE_RAMDISK = 6 };

    // The kind of drive (file system) that holds the path; DRIVE_NO_ROOT_DIR
    // when the path is on no mounted file system.
    DriveType GetDriveType(const QString &rootPath) const;
    // The kind of a file system by its type name ("ext4", "nfs4", "tmpfs", ...).
    static DriveType DriveTypeOfFileSystem(const QByteArray &fileSystemType, bool removableDevice);
};
