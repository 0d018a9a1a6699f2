// The tests' seam in the file operations of the store and of the workspace.
#include "file_seam.h"

namespace plumaro::store {

namespace {

FileFault& current_fault() {
    static FileFault fault;
    return fault;
}

} // namespace

void set_file_fault(FileFault fault) {
    current_fault() = std::move(fault);
}

ScopedFileFault::ScopedFileFault(FileFault fault) : previous_(std::move(current_fault())) {
    current_fault() = std::move(fault);
}

ScopedFileFault::~ScopedFileFault() {
    current_fault() = std::move(previous_);
}

int injected_failure(FileStep step, const std::filesystem::path& path) {
    const FileFault& fault = current_fault();
    return fault ? fault(step, path) : 0;
}

} // namespace plumaro::store
