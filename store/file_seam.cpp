// The tests' seam in the file operations of the store and of the workspace.
#include "store/file_seam.h"

#include <cerrno>
#include <mutex>
#include <utility>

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

int flush_folder(int descriptor, const std::filesystem::path& shown) {
    if (const int injected = injected_failure(FileStep::sync_folder, shown))
        return injected;
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

} // namespace plumaro::store
