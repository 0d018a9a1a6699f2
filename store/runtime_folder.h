#pragma once
// The folder for what lives only as long as a run (the hand-over socket, the locks): $XDG_RUNTIME_DIR,
// else a folder "plumaro-<uid>" of the temporary folder made owner-only. Either is used only once it is
// found to be a real folder (not a link) of this user that nobody else may enter, so that another user
// of the computer can neither reach what is in it nor put anything there first. Nothing of a run is
// kept in the data folder, which a synchronisation may carry to another computer. No Qt here.

#include <filesystem>
#include <optional>
#include <string>

namespace plumaro::store {

namespace fs = std::filesystem;

// The runtime folder, or nothing when neither place can be used. The arguments are the variables'
// values (null: unset); `runtime_folder()` reads them from the environment.
std::optional<fs::path> runtime_folder(const char* xdg_runtime_dir, const char* tmpdir);
std::optional<fs::path> runtime_folder();

// Whether `folder` is a folder (not a link to one) that belongs to this user and is closed to others.
bool is_private_folder(const fs::path& folder);

// "plumaro-" and 24 hexadecimal digits naming the data folder (its path made absolute, links resolved
// where it exists), followed by `suffix`: the name under which the runtime folder keeps its things.
std::string runtime_name(const fs::path& data_folder, const std::string& suffix);

} // namespace plumaro::store

namespace plumaro::store {

// Opens the lock file at `path` (made 0600 when missing) and takes its flock, waiting for it when `wait`:
// the descriptor holding it, or -1 with errno set (EWOULDBLOCK: another holds it). The file is opened
// without following a link; a link, a folder or anything but a regular file at its place is taken away
// first (in the runtime folder, only this user can have put it there), and a file renamed over it while
// the lock was being taken is locked in its turn, so that two holders never lock two different files.
int take_lock_file(const fs::path& path, bool wait);
// Gives up a lock taken with take_lock_file and leaves nothing behind: the file is removed while the lock
// is still held (when it is still the one at `path`), then the descriptor closed. Whoever waited on it
// finds, once it holds it, that it is no longer at that name and takes the file at the name anew, so
// two holders never overlap. -1 does nothing.
void release_lock_file(const fs::path& path, int fd);

} // namespace plumaro::store
