#pragma once
// The file work behind the subject workspace: listing a subject folder, deleting one of its entries,
// renaming and deleting subject folders, and copying an imported file into one. Every path handed in
// has already been checked to lie inside the user folder (store::contained_path); nothing here follows a
// symbolic link out of a folder it works on. No Qt here.
//
// Expected refusals are return values; a failure of the file system throws std::runtime_error so that
// the handler calling it stops at that step.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace plumaro::workspace {

namespace fs = std::filesystem;

// The entries of a folder (files, sub-folders, links, hidden ones too) in the order the file system
// lists them, as bare names. Throws when the folder cannot be listed.
std::vector<fs::path> list_entries(const fs::path& folder);

// Deletes a file or a symbolic link (never what the link points to). A sub-folder is not deleted: that
// and any other failure throws, so the caller leaves the list as it is.
void delete_entry(const fs::path& entry);

enum class RenameOutcome { renamed, target_exists };

// Renames a folder without ever replacing what already has the new name, even when it appears between
// the check and the rename. Other failures throw.
RenameOutcome rename_without_replacing(const fs::path& from, const fs::path& to);

// Deletes the folder with everything in it, going on past whatever cannot be deleted (that part stays).
// A symbolic link is removed itself; what it points to is never touched.
void remove_tree_ignoring_failures(const fs::path& folder);

// Copying an imported file: called after every chunk with the bytes copied so far and the size of the
// source; returning false cancels the copy.
using CopyProgress = std::function<bool(std::uint64_t copied, std::uint64_t total)>;

enum class CopyOutcome { copied, cancelled };

struct CopyTuning {
    // Big enough to run at the disk's own speed, small enough for the progress dialog to answer at once.
    static inline std::size_t chunk_bytes = 4 * 1024 * 1024;
    // A copy that is still running after this long shows the progress dialog.
    static inline std::chrono::milliseconds progress_delay{500};
    // Once shown, the dialog is brought up to date at most this often: repainting it after every chunk
    // would cost more than the copy of a small file.
    static inline std::chrono::milliseconds progress_refresh{50};
};

// Copies `source` (a regular file) to `target` with its content and permission bits, replacing a file of
// that name. The copy is written to a temporary file beside the target and renamed into place at the
// end, so a failed or cancelled copy leaves no half file and keeps the earlier file of that name.
CopyOutcome copy_file_replacing(const fs::path& source, const fs::path& target, const CopyProgress& progress);

} // namespace plumaro::workspace
