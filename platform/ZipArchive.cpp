/*
 * Writes and reads ZIP archives through libzip. ZipFiles builds the new archive beside the target
 * and puts it in place only after zip_close has succeeded. The reading functions each open the
 * archive anew through Reader, whose destructor closes it on every return path, so no handle is
 * kept between calls.
 */
#include "platform/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

namespace qv {

bool ZipFiles(const QString &archive, const QStringList &files)
{
    // Written under a temporary name and renamed once complete.
    const QString temp = archive + QStringLiteral(".part");
    QFile::remove(temp);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    for (const QString &f : files) {
        const QFileInfo info(f);
        if (!info.isFile()) {
            zip_discard(za);
            QFile::remove(temp);
            return false;
        }
        zip_source_t *src = zip_source_file(za, QFile::encodeName(f).constData(), 0, -1);
        if (!src) {
            zip_discard(za);
            QFile::remove(temp);
            return false;
        }
        const QByteArray name = info.fileName().toUtf8();
        // On success the archive owns src; after a failure it still belongs to this function and
        // must be freed. With the overwrite flag, two files of the same name from different
        // folders leave one entry, with the later file's content.
        if (zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(za);
            QFile::remove(temp);
            return false;
        }
    }
    // The added files are compressed here, so a read error can still show up at this point. A
    // failed close leaves za open, hence the discard.
    if (zip_close(za) != 0) {
        zip_discard(za);
        QFile::remove(temp);
        return false;
    }
    QFile::remove(archive);
    if (!QFile::rename(temp, archive)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

namespace {

struct Reader {
    explicit Reader(const QString &archive)
    {
        int error = 0;
        za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    }
    ~Reader()
    {
        if (za)
            zip_discard(za);
    }
    zip_t *za = nullptr;
};

} // namespace

int ZipEntryCount(const QString &archive)
{
    Reader r(archive);
    if (!r.za)
        return -1;
    const zip_int64_t n = zip_get_num_entries(r.za, 0);
    return n < 0 ? -1 : int(n);
}

QString ZipEntryName(const QString &archive, int index)
{
    Reader r(archive);
    if (!r.za || index < 0)
        return {};
    const char *name = zip_get_name(r.za, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool ZipExtractEntry(const QString &archive, int index, const QString &file, qint64 maxBytes)
{
    Reader r(archive);
    if (!r.za || index < 0)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(r.za, zip_uint64_t(index), 0, &st) != 0)
        return false;
    // An entry may not state its size, so the loop below counts the bytes as well.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(maxBytes))
        return false;
    zip_file_t *zf = zip_fopen_index(r.za, zip_uint64_t(index), 0);
    if (!zf)
        return false;
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    qint64 total = 0;
    char buffer[8192];
    while (ok) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        total += n;
        // The limit is inclusive: with maxBytes 10000, reads of 8192 and 1808 bytes are both
        // written, and one byte more fails.
        if (total > maxBytes || out.write(buffer, n) != n)
            ok = false;
    }
    zip_fclose(zf);
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see.
    if (!ok || !out.flush()) {
        if (out.isOpen()) {
            // After cancelWriting, commit discards the temporary file and an existing target keeps
            // its content.
            out.cancelWriting();
            out.commit();
        }
        return false;
    }
    return out.commit();
}

} // namespace qv
