#pragma once
// Files written whole and atomically, folders made and flushed: every save goes through here.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace plumaro::store {

namespace fs = std::filesystem;

// Writes the file whole: a hidden temporary file in the same folder (".<file>.tmp-XXXXXX"), flushed to
// disk, put in place of the old one, then the folder flushed, so that a crash, a power cut or a full disk
// never leaves a half-written file and a save that returned survives a power cut. New files are
// owner-only (0600). Failures throw std::system_error carrying errno, the earlier file in place (or no
// file, when there was none), also when only the folder could not be flushed.
void write_file_atomically(const fs::path& file, std::string_view content);
// The same with the content made while it is written: `produce` hands it to `write` piece by piece, in
// order, so that a large content need not be held whole in memory. An exception from `produce` leaves
// the earlier file untouched and goes on to the caller.
using FilePieceWriter = std::function<void(std::string_view piece)>;
void write_file_atomically(const fs::path& file,
                           const std::function<void(const FilePieceWriter& write)>& produce);
// A large file replaced by write_file_atomically has its blocks freed by a thread of the store's, after
// the save returned; the next save waits for that before it replaces a file, and so does the end of the
// program. This waits
// for it now (a window that closes), and says how many replaced files are still to be freed (0 or 1).
void wait_for_replaced_files();
std::size_t replaced_files_pending();

// Flushes the folder itself to disk, so that a rename or a folder made in it survives a power cut: 0 once
// done, else the errno. A file system that cannot sync folders says EINVAL, which counts as done: what it
// holds is as durable as it gets.
int sync_folder(const fs::path& folder);

// Creates the folder and its missing parents; when `private_folder`, the folders created are owner-only
// (0700), and so is the folder itself when it already existed, belongs to this user and was open to
// others (its parents are left as they are). Throws std::system_error when a folder cannot be made.
void create_folders(const fs::path& folder, bool private_folder);
// Creates the folder and its missing parents, owner-only; a folder that exists is left as it is.
void create_missing_owner_only_folders(const fs::path& folder);
// The data folder at a first start: made as create_folders(folder, true) makes it, but the folders it
// is made in are not flushed now, so that the first window need not wait for the disk; the first start's
// account table flushes them (write_empty_users_if_missing) before anything is saved in the folder.
void create_data_folder_flushed_later(const fs::path& folder);

} // namespace plumaro::store
