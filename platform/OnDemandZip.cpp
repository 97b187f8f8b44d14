// The archive library's functions the transfer files call, opened on first use.

#include "platform/OnDemandForward.h"

#include <zip.h>

#include <cstring>

namespace {
// For the void forwarders, whose "return failed;" needs a void expression.
inline void noArchive() {}
// Does the work of zip_stat_init without the library: the zeroed structure has no field marked
// valid, so a caller does not read leftover memory.
inline void cleared(zip_stat_t *st) { std::memset(st, 0, sizeof *st); }
} // namespace

#define QV_ZIP qv::ZipLibrary()

// An archive that cannot be opened for want of the library says so through
// its error code as well.
extern "C" zip_t *zip_open(const char *path, int flags, int *errorp)
{
    // Follows the steps of QV_FORWARD, written out because a failure here has to fill errorp as
    // well as return null.
    static std::atomic<decltype(&zip_open)> found{nullptr};
    auto f = found.load();
    if (!f) {
        f = qv::ondemand::Find<decltype(&zip_open)>(QV_ZIP, "zip_open");
        found.store(f);
    }
    if (!f) {
        // The caller may pass null when it does not want the code.
        if (errorp)
            *errorp = ZIP_ER_INTERNAL;
        return nullptr;
    }
    return f(path, flags, errorp);
}
// The failed answers follow each function's own convention: -1 for counts, indexes and status,
// null for pointers. zip_fclose returns an error code, with 0 for success, hence ZIP_ER_INTERNAL.
// The failed expression expands inside the function body, which is how cleared(st) can name the
// parameter st.
QV_FORWARD(QV_ZIP, -1, int, zip_close, (zip_t * archive), (archive))
QV_FORWARD(QV_ZIP, noArchive(), void, zip_discard, (zip_t * archive), (archive))
QV_FORWARD(QV_ZIP, nullptr, zip_source_t *, zip_source_file,
           (zip_t * archive, const char *fname, zip_uint64_t start, zip_int64_t len), (archive, fname, start, len))
QV_FORWARD(QV_ZIP, noArchive(), void, zip_source_free, (zip_source_t * source), (source))
QV_FORWARD(QV_ZIP, -1, zip_int64_t, zip_file_add, (zip_t * archive, const char *name, zip_source_t *source, zip_flags_t flags),
           (archive, name, source, flags))
QV_FORWARD(QV_ZIP, -1, zip_int64_t, zip_get_num_entries, (zip_t * archive, zip_flags_t flags), (archive, flags))
QV_FORWARD(QV_ZIP, nullptr, const char *, zip_get_name, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
           (archive, index, flags))
QV_FORWARD(QV_ZIP, cleared(st), void, zip_stat_init, (zip_stat_t * st), (st))
QV_FORWARD(QV_ZIP, -1, int, zip_stat_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *st),
           (archive, index, flags, st))
QV_FORWARD(QV_ZIP, nullptr, zip_file_t *, zip_fopen_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
           (archive, index, flags))
QV_FORWARD(QV_ZIP, -1, zip_int64_t, zip_fread, (zip_file_t * file, void *buffer, zip_uint64_t length), (file, buffer, length))
QV_FORWARD(QV_ZIP, ZIP_ER_INTERNAL, int, zip_fclose, (zip_file_t * file), (file))
