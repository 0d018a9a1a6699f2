#pragma once
// What an import or an export writes only while it runs, and putting things right after a crash. No Qt.
//
// An import copies into ".plumaro-import-<letters>" beside its target; when it replaces a file, the old
// file keeps a second name ".plumaro-import-<letters>.kept" and ".plumaro-import-<letters>.name" holds
// the name it had, until the copy has taken that name. An export writes ".plumaro-export-<letters>" in the
// chosen folder, and the user folder's ".plumaro-export" names that folder while it runs. None of these is
// ever shown as the pupil's file, and the next login removes what a crash left of them, giving back to a
// file whose import was cut short after it went to the trash its place and name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/workspace_files.h"

namespace plumaro::workspace {

inline constexpr std::string_view import_temporary_prefix = ".plumaro-import-";
inline constexpr std::string_view export_temporary_prefix = ".plumaro-export-";
inline constexpr std::string_view kept_suffix = ".kept";
inline constexpr std::string_view name_suffix = ".name";
inline constexpr std::string_view export_record_name = ".plumaro-export";

// Whether an entry of a subject folder is shown to the pupil (listed, searched, counted).
bool is_listed_entry(const fs::path& name);

struct PutRight {
    std::size_t removed = 0;  // temporary files removed
    std::size_t restored = 0; // files given back their name
};

// In the folder open as `folder`: each file kept aside by an import whose name is free again gets it back
// (never replacing anything), then every regular file named as an import's or an export's temporary is
// removed. Never throws.
PutRight put_right_interrupted_work(int folder) noexcept;

// The same for every subject folder of the account (`subjects`: stored names, as for open_inside; those
// that cannot be reached are skipped) and for the folder of an export that was cut short. Never throws.
PutRight put_right_account(const fs::path& user_dir, const std::vector<std::string>& subjects) noexcept;

enum class ExportOutcome {
    written,
    kept_existing, // a file of that name could not go to the trash and the pupil chose to keep it
};

// Writes `bytes` as the file `target` (its folder must exist): whole, flushed, then renamed into place.
// A file already of that name goes to the trash first (or, when the trash cannot take it, is replaced only
// when the pupil agrees), as for an import; without a trash it is replaced. A folder of that name is
// never replaced (EISDIR). `user_dir` gets the record of the export while it runs. Throws
// std::system_error on failures, leaving no temporary behind.
ExportOutcome write_export(const fs::path& user_dir, const fs::path& target, std::string_view bytes,
                           const Trash& trash);

} // namespace plumaro::workspace
