#pragma once
// Reading and writing the account table and the per-user files (config.json, notes.json), damaged files
// kept aside, the subject folders made.

#include "store/account_table.h"
#include "store/records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

namespace fs = std::filesystem;

// Renames an existing `user_<name>` folder that no account owns to "user_<name>.orphan-<local time>"
// beside it (never over anything) and returns the new path; nothing when there is no such folder.
std::optional<fs::path> keep_orphan_folder_aside(const fs::path& data_folder, std::string_view user_name);

// ---- Reading ----------------------------------------------------------------------------------------

// missing: no file; damaged: not JSON or not the top level due, kept aside; unreadable: the file is there
// but cannot be read (permission, I/O error): left in place, and nothing may be written over it.
enum class ReadStatus { loaded, missing, damaged, unreadable };

// A damaged file is never overwritten as it is: it is first renamed to "<file>.damaged-<local time>",
// owner-only (0600).
struct DamagedFile {
    fs::path original;
    fs::path kept_as;
    std::string reason;
};

template <class T> struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    T value{};
    std::optional<DamagedFile> damaged;
    KeptElements kept; // tiles and grades: the elements that could not be used
    int error = 0;     // unreadable: the errno
};

ReadResult<UserTable> read_users(const fs::path& users_file);
// The account table as it stands now, for a second look while the program runs: nothing when the file is
// missing, cannot be read, is damaged or is not a plain file (a named pipe in its place does not hold the
// window up). A damaged file is left for the next start, which keeps it aside and says so.
std::optional<UserTable> peek_users(const fs::path& users_file);
ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir);
ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir);

// Parsing without touching the disk (also used by the readers above): nothing when the text is not JSON
// or its top level is not an array, with the reason in `why`; elements that cannot be used go to `kept`.
std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why,
                                                    KeptElements* kept = nullptr);
std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why,
                                               KeptElements* kept = nullptr);

// ---- Writing ----------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const UserTable& users);
// The first start's account table: writes {} under the data folder's lock, unless something already
// stands at `users_file` by then (an account saved meanwhile, another start's table), after flushing the
// two folders above the data folder (create_data_folder_flushed_later). Returns whether it wrote. Safe to
// run on a thread of its own.
bool write_empty_users_if_missing(const fs::path& users_file);
// Creates the user folder (owner-only, with missing parents) when it does not exist.
void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles,
                       const KeptElements& kept = {});
void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades,
                      const KeptElements& kept = {});

// Saves one change of this window to the account table without losing anyone else's: under the data
// folder's lock, reads users.json again, applies the change to what it holds now and writes it (a missing
// file starts from `table`; a damaged one is kept aside first, and so does). On return `table` is the
// table as it now stands on disk; on a failure (std::system_error) nothing is written and `table` is
// unchanged. A file that cannot be read fails the save (with a ReadFailure, which says so). A damaged file
// kept aside on the way is told in `kept_aside`, also when the save then fails.
ChangeOutcome save_account_change(const fs::path& users_file, const AccountChange& change, UserTable& table,
                                  std::optional<DamagedFile>* kept_aside = nullptr);

// A subject whose folder could not be made, and the errno that said why.
struct FolderFailure {
    std::string subject;
    int error = 0;
    bool operator==(const FolderFailure&) const = default;
};

// Creates each tile's folder that is missing (owner-only, with missing parents), in list order; names
// that would leave the user folder, by their text or through a symbolic link, get none (a link out is
// listed with ELOOP). Existing folders are left alone. A folder that cannot be
// made (a file in the way, a name too long for the file system, a full disk) is skipped and listed; the
// tiles after it still get theirs.
std::vector<FolderFailure> setup_user_folders(const fs::path& user_dir,
                                              const std::vector<SubjectTile>& tiles);

} // namespace plumaro::store
