#pragma once
// An account in one file: a ZIP archive of the account's record in users.json and of its user folder,
// with a manifest of every file's size and SHA-256, made on one computer and read on another.
//
//   account.json               {"<name>": <the record as it stands in users.json>}
//   user_<name>/...            the user folder: config.json, notes.json, the subject folders and files
//   manifest.json              written last: the account's name, every folder, every file's size and hash
//
// Writing: the user folder is walked (links and special files are left out), each file is read once,
// hashed and stored; the archive goes to a hidden temporary file beside the destination, flushed, and
// renamed into place. Reading: the archive is taken apart into a private temporary folder inside the data
// folder, every entry checked (names, kinds, sizes, counts, hashes, the manifest) before anything of the
// account is touched; only an archive that passes every check is then moved into place, as a new account
// or merged into the account of that name. No Qt here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/account_table.h"
#include "store/paths.h"
#include "store/records.h"

namespace plumaro::archive {

namespace fs = std::filesystem;

// Bytes done and bytes in all; false to stop (the pupil cancelled).
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

inline constexpr std::string_view manifest_entry = "manifest.json";
inline constexpr std::string_view record_entry = "account.json";
inline constexpr std::int64_t format_version = 1;

// ---- Writing ----------------------------------------------------------------------------------------

enum class BackupOutcome {
    written,
    cancelled,   // nothing left behind
    target_taken // a file appeared at the destination meanwhile and was not to be replaced: kept
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::written;
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    // Entries of the user folder left out: links, special files, names that are not UTF-8 text.
    std::vector<fs::path> left_out;
};

// Writes the archive of `name` (its record taken from `users`, its folder base/user_<name>) to
// `destination`. `replace` allows a file already at the destination to be replaced (the pupil agreed);
// otherwise a file found there is never written over. Throws std::system_error (or std::runtime_error
// when the account has no usable record) with nothing left at the destination.
BackupResult write_account_archive(const fs::path& base, const store::UserTable& users,
                                   const std::string& name, const fs::path& destination, bool replace,
                                   const Progress& progress = {});

// ---- Reading and checking ----------------------------------------------------------------------------

// Why an archive is refused. Every refusal leaves the data folder as it was.
enum class Refusal {
    none,
    unreadable,     // the file cannot be opened or read (errno in `error`)
    not_an_archive, // not a ZIP file at all
    damaged,        // truncated, a CRC or SHA-256 that does not match, a manifest missing or not matching
    hostile,        // names leaving the folder, absolute names, "..", links, devices, encrypted entries
    too_large,      // expansion ratio, total size or number of entries beyond the limits
    newer_version,  // made by a later format
    no_space,       // the data folder's disk cannot hold it
};

struct Limits {
    std::uint64_t max_total_bytes = std::uint64_t(64) << 30;
    std::uint64_t max_entries = 200000;
    // Bytes out per byte of archive, beyond the first MiB; the pupil's files are stored, not compressed.
    std::uint64_t max_expansion = 100;
    std::size_t max_path_bytes = 4096;
};

// What a checked archive holds, extracted into its private folder; the folder goes with this object
// unless it was moved into place.
class CheckedArchive {
public:
    CheckedArchive(const CheckedArchive&) = delete;
    CheckedArchive& operator=(const CheckedArchive&) = delete;
    ~CheckedArchive();

    const std::string& account() const { return account_; }
    // The user folder as it came out of the archive.
    fs::path user_folder() const;
    const std::vector<store::SubjectTile>& tiles() const { return tiles_; }
    const std::vector<store::Grade>& grades() const { return grades_; }
    bool has_config() const { return has_config_; }
    bool has_notes() const { return has_notes_; }
    std::uint64_t file_count() const { return file_count_; }

    // Filled by read_account_archive, which alone makes these.
    CheckedArchive() = default;
    fs::path staging_;
    std::string account_;
    std::string record_; // the record's JSON text as it was in account.json
    struct File {
        fs::path path; // inside the user folder
        std::uint64_t size = 0;
        std::string sha256;
    };
    std::vector<File> files_;       // in archive order
    std::vector<fs::path> folders_; // inside the user folder, parents first
    std::vector<store::SubjectTile> tiles_;
    std::vector<store::Grade> grades_;
    bool has_config_ = false;
    bool has_notes_ = false;
    std::uint64_t file_count_ = 0;
};

struct ReadOutcome {
    Refusal refusal = Refusal::none;
    bool cancelled = false;
    int error = 0;                           // unreadable, no_space: the errno
    std::string detail;                      // what was found, for the diagnostic output
    std::unique_ptr<CheckedArchive> archive; // set when nothing was refused
};

// Takes the archive apart into ".plumaro-restore-XXXXXX" in `base` and checks all of it. Throws only for
// failures of the data folder itself (it cannot be written).
ReadOutcome read_account_archive(const fs::path& archive_file, const fs::path& base,
                                 const Progress& progress = {}, const Limits& limits = {});

// ---- Putting it in place -----------------------------------------------------------------------------

enum class RestoreOutcome { created, name_taken };

// A new account: under the data folder's lock, when the name is still free, the user folder is moved
// into place (a folder of that name that no account owns is kept aside first) and the record added to
// users.json. On return `users` is the table as it now stands on disk. Throws std::system_error (the
// folder moved back) when it cannot be done.
RestoreOutcome restore_new_account(CheckedArchive& archive, const fs::path& base, store::UserTable& users);

struct MergeReport {
    std::size_t tiles_added = 0;
    std::size_t grades_added = 0;
    std::size_t files_added = 0;
    std::size_t files_same = 0;
    // Files (and folders) that differ from the pupil's: the archive's path and the name it was kept under.
    std::vector<std::pair<fs::path, fs::path>> kept_beside;
};

// Merges into the existing account's folder `user_dir` (whose account lock the caller holds): tiles the
// folder lacks (by stored name) and grades it lacks (equal in all their members) are appended; files it
// lacks are added; a file that differs from the pupil's is kept beside it as "name (2).ext". Nothing of
// the pupil's is replaced or removed. Throws std::system_error when something cannot be written; what was
// added before stays.
MergeReport merge_into_account(CheckedArchive& archive, const fs::path& base, const fs::path& user_dir);

// "fiche.pdf", 2 -> "fiche (2).pdf"; a name without a suffix, or a leading dot only, takes the number at
// its end.
std::string numbered_name(const std::string& name, int number);

} // namespace plumaro::archive
