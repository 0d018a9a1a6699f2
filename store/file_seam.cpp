// The tests' seam in the file operations of the store and of the workspace.
#include "store/file_seam.h"

#include <cerrno>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace plumaro::store {

namespace {

// The fault is set by a test's thread and read by whichever thread saves (the first start writes its
// empty account table beside the window's thread).
std::mutex& fault_mutex() {
    static std::mutex mutex;
    return mutex;
}

FileFault& current_fault() {
    static FileFault fault;
    return fault;
}

FileFault exchange_fault(FileFault fault) {
    const std::lock_guard lock(fault_mutex());
    std::swap(current_fault(), fault);
    return fault;
}

} // namespace

void set_file_fault(FileFault fault) {
    exchange_fault(std::move(fault));
}

ScopedFileFault::ScopedFileFault(FileFault fault) : previous_(exchange_fault(std::move(fault))) {}

ScopedFileFault::~ScopedFileFault() {
    exchange_fault(std::move(previous_));
}

int injected_failure(FileStep step, const std::filesystem::path& path) {
    FileFault fault;
    {
        const std::lock_guard lock(fault_mutex());
        fault = current_fault();
    }
    return fault ? fault(step, path) : 0;
}

namespace {

// The errno of a failed step, also left in errno for callers that look there.
int failed_with(int error) {
    errno = error;
    return error;
}

} // namespace

int flush_file(int descriptor, const std::filesystem::path& shown) {
    if (const int injected = injected_failure(FileStep::sync_file, shown))
        return failed_with(injected);
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

int flush_file_system(int descriptor, const std::filesystem::path& shown) {
    if (const int injected = injected_failure(FileStep::sync_file, shown))
        return failed_with(injected);
    return ::syncfs(descriptor) == 0 ? 0 : errno;
}

int rename_entry(int from_folder, const char* from, int to_folder, const char* to, unsigned flags,
                 const std::filesystem::path& shown, FileStep step) {
    if (const int injected = injected_failure(step, shown))
        return failed_with(injected);
    const int done = flags == 0 ? ::renameat(from_folder, from, to_folder, to)
                                : ::renameat2(from_folder, from, to_folder, to, flags);
    return done == 0 ? 0 : errno;
}

int rename_path(const std::filesystem::path& from, const std::filesystem::path& to, FileStep step) {
    return rename_entry(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0, to, step);
}

int write_behind(int descriptor, std::uint64_t offset, std::uint64_t length, bool wait,
                 const std::filesystem::path& shown) {
    if (const int injected = injected_failure(FileStep::write_behind, shown))
        return failed_with(injected);
    const unsigned flags =
        wait ? SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER
             : SYNC_FILE_RANGE_WRITE;
    if (::sync_file_range(descriptor, off64_t(offset), off64_t(length), flags) == 0)
        return 0;
    // Not a file that can be written behind (a pipe, a file system without it): the final flush does it all.
    if (errno == EINVAL || errno == ESPIPE || errno == ENOSYS || errno == EOPNOTSUPP)
        return 0;
    return errno;
}

int flush_folder(int descriptor, const std::filesystem::path& shown) {
    if (const int injected = injected_failure(FileStep::sync_folder, shown))
        return failed_with(injected);
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

} // namespace plumaro::store
