#pragma once
// A save that merged with the file as it read it replaces that very file, not one a sync tool put in its
// place meanwhile (while the new content was being flushed): internal to the store.

#include "store/merge.h"

#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

namespace plumaro::store {

// Thrown by write_file_atomically when the file it was to replace is no longer the one expected; the
// file in place is left as it is and nothing of the save is on disk.
struct ReplacedMeanwhile : std::runtime_error {
    ReplacedMeanwhile() : std::runtime_error("the file was replaced meanwhile") {}
};

// While alive, write_file_atomically on this thread replaces `file` only when what it swaps out is the file
// `stamp` describes (a missing file: only while none has appeared).
class ReplaceOnlyIf {
public:
    ReplaceOnlyIf(const std::filesystem::path& file, const FileStamp& stamp);
    ~ReplaceOnlyIf();
    ReplaceOnlyIf(const ReplaceOnlyIf&) = delete;
    ReplaceOnlyIf& operator=(const ReplaceOnlyIf&) = delete;

    // The guard for that file on this thread, if any.
    static const ReplaceOnlyIf* for_file(const std::filesystem::path& file);
    bool expects_none() const { return !stamp_.exists; }
    // The file swapped out (its change time moved with the swap, so it is left out).
    bool is_expected(const struct stat& swapped_out) const;

private:
    std::filesystem::path file_;
    FileStamp stamp_;
    const ReplaceOnlyIf* outer_;
};

} // namespace plumaro::store
