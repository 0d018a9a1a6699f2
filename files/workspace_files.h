#pragma once
// The file work behind the subject workspace: listing a subject folder, deleting one of its entries,
// renaming and deleting subject folders, and copying an imported file into one. No Qt here.
//
// The folder files/ is the workspace's file layer, below app/ and the screens: the screens and the
// platform's trash (home_trash.h) call it, it works on the pupil's folders and goes to the disk with
// every flush and rename through the store's seam (store/file_seam.h). folder_entries.h moves and
// renames the entries of a subject folder, interrupted_work.h puts right what an import or an export cut
// short left behind, name_search.h finds files by a part of their name.
//
// Everything is done relative to folders held open by their descriptors, and a folder is only used once
// its real path (the kernel's, links resolved) has been found to lie strictly inside the user folder: a
// symbolic link may lead from one place of the account to another, never out of it. Links among the
// entries of a subject folder are deleted themselves, never followed.
//
// Expected refusals are return values; a failure of the file system throws std::system_error carrying
// the errno (ELOOP for a folder that leads out of the user folder), so that the handler calling it stops
// at that step and the pupil can be told why; a step that reads (opening or listing a folder, reading
// the file to import) throws store::ReadFailure, which says so.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_seam.h"

namespace plumaro::workspace {

namespace fs = std::filesystem;

// A folder held open by its descriptor, with the real path it had when it was opened.
class OpenFolder {
public:
    OpenFolder() = default;
    OpenFolder(int descriptor, fs::path real_path) : descriptor_(descriptor), path_(std::move(real_path)) {}
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder();

    int descriptor() const { return descriptor_; }
    const fs::path& path() const { return path_; }

private:
    int descriptor_ = -1;
    fs::path path_;
};

using store::flush_folder; // flushes an open folder to disk (file_seam.h)

// The user folder itself (links on the way to it are followed: it is the account's own place).
OpenFolder open_user_folder(const fs::path& user_dir);

// The folder that `relative` (one or more plain components, no "." or "..") names inside the user
// folder, each step opened from the one before and checked by its real path to lie strictly inside the
// user folder. Missing folders are created owner-only (0700) when `create`, and only inside.
// Throws ENOENT (missing), ENOTDIR (a file in the way), ELOOP (leads out of the user folder)…
OpenFolder open_inside(const OpenFolder& user, const fs::path& relative, bool create);

// The real path of a folder opened earlier, checked again to lie strictly inside the user folder (it may
// have been moved or deleted since); throws ELOOP when it no longer does.
fs::path path_still_inside(const OpenFolder& user, const OpenFolder& folder);

// The two open folders are one folder on disk (reached by two names, or through a link).
bool same_folder(const OpenFolder& a, const OpenFolder& b);

// The desktop's trash as this layer uses it. Nothing is ever removed for good behind the pupil's back
// once there is a trash: what it cannot take (it lies on another file system, the trash cannot be
// written) is deleted only when the pupil agrees, and stays otherwise.
struct Trash {
    // Moves the file or folder at that path to the trash; true once it is there. Empty: this desktop has
    // no trash at all, and what is deleted goes at once, as it always did without one.
    std::function<bool(const fs::path&)> move;
    // Asked, with the same path, when `move` could not take it: true to delete (or replace) it for good
    // all the same. Empty: never, it stays.
    std::function<bool(const fs::path&)> agree_to_delete;
};

// Whether a subject folder's screens show the entry of that bare name: everything the pupil put there, not
// the files a sync tool keeps for itself (".stfolder", ".stignore", ".syncthing.*.tmp", "~syncthing~*.tmp")
// and the temporaries of an import or an export that did not finish.
bool is_shown_entry(std::string_view name);

// The entries of a folder (files, sub-folders, links, hidden ones too) in the order the file system
// lists them, as bare names. Throws when the folder cannot be listed.
std::vector<fs::path> list_entries(const OpenFolder& folder);

// The path to hand to the desktop for opening the entry `name` of `folder`: the real path of whatever has
// that name now, links resolved. Throws ENOENT when nothing is there any more (or a link leads nowhere),
// ELOOP when the folder, or a link among its entries, leads out of the user folder.
fs::path path_to_open(const OpenFolder& user, const OpenFolder& folder, const fs::path& name);

enum class DeleteOutcome {
    trashed,      // in the trash
    deleted,      // gone for good: there is no trash, the pupil agreed, or it was a link
    kept,         // the trash could not take it and the pupil did not agree: it is still there
    already_gone, // nothing of that name was there any more (deleted or renamed by another program)
};

// Moves an entry of `folder` to the trash, or deletes it where there is none; whatever has that name now
// is what is acted on. A symbolic link is deleted itself (never what it points to, never through the
// trash). A sub-folder is not deleted: that (EISDIR) and any other failure throws, so the caller leaves
// the list as it is. The folder is flushed once the entry has left it.
DeleteOutcome delete_entry(const OpenFolder& user, const OpenFolder& folder, const fs::path& name,
                           const Trash& trash);

enum class RenameOutcome { renamed, target_exists, nothing_to_rename };

// Renames the subject folder `from` to `to` (both relative to the user folder, as for open_inside),
// without ever replacing what already has the new name, even when it appears between a check and the
// rename. A subject folder that is itself a link is renamed as a link. Other failures throw; a rename
// that cannot be flushed (tried twice) is undone and throws, unless it cannot be undone (something took
// the old name meanwhile): it is then `renamed`, since that is where the folder is.
RenameOutcome rename_subject_folder(const OpenFolder& user, const fs::path& from, const fs::path& to);

// Deletes the subject folder `relative` with everything in it: to the trash when there is one, else
// (no trash, or the pupil agreed) going on past whatever cannot be deleted (that part stays). A subject
// folder that is a symbolic link is removed itself; what it points to is never touched. A missing folder
// is `already_gone`. The folder it was in is flushed once it has left.
DeleteOutcome remove_subject_folder(const OpenFolder& user, const fs::path& relative, const Trash& trash);

// Removes the folder `relative` (as for open_inside) when it is empty; a folder that holds anything, or
// that cannot be reached, stays. Never throws.
void remove_empty_folder(const OpenFolder& user, const fs::path& relative) noexcept;

// Copying an imported file: called after every chunk with the bytes copied so far and the size of the
// source; returning false cancels the copy.
using CopyProgress = std::function<bool(std::uint64_t copied, std::uint64_t total)>;

// The file to import changed (its size or its time) while it was copied: nothing was imported.
struct SourceChanged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CopyOutcome {
    copied,
    cancelled,
    kept_existing, // the file of that name could not go to the trash and the pupil chose to keep it
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::copied;
    // The name the copy took: the one asked for, or "<stem> (2)<extension>"… when another file of that
    // name appeared in the folder while the copy was being made (both are kept).
    fs::path name;
    // Not 0 (the errno) when the folder could not be flushed after the copy took its name, even on a
    // second try: the file is in place, but may not survive a power cut.
    int unconfirmed = 0;
};

struct CopyTuning {
    // Big enough to run at the disk's own speed, small enough for the progress dialog to answer at once.
    static inline std::size_t chunk_bytes = 4 * 1024 * 1024;
    // A copy that is still running after this long shows the progress dialog.
    static inline std::chrono::milliseconds progress_delay{500};
    // Once shown, the dialog is brought up to date at most this often: repainting it after every chunk
    // would cost more than the copy of a small file.
    static inline std::chrono::milliseconds progress_refresh{50};
};

// Copies `source` (a regular file) into `folder` as `name`, with the owner bits of the source only (the
// group and others get nothing), replacing a file of that
// name. The copy is written to a temporary file beside the target and renamed into place at the end, so
// a failed or cancelled copy leaves no half file and keeps the earlier file of that name.
// With a trash, the file it replaces goes there first (or, when the trash cannot take it, is replaced
// only when the pupil agrees), a link of that name is deleted itself, and the copy then takes the name
// only while it is free: a file that another program puts there meanwhile is never replaced, the copy
// takes the next free name instead. Without a trash the copy replaces whatever file has the name.
CopyResult copy_file_replacing(const fs::path& source, const OpenFolder& user, const OpenFolder& folder,
                               const fs::path& name, const CopyProgress& progress, const Trash& trash);

// "<stem> (n)<extension>" for n > 1 ("cours (2).txt", ".bashrc (2)"), the name itself for n = 1; cut at
// a character's start so that it stays within `room` bytes.
std::string numbered_name(const fs::path& name, int n, std::size_t room);

} // namespace plumaro::workspace
