#pragma once
// Conflict copies of the files a school year is kept in ("notes-2025-2026.json", "agenda-2025-2026.json",
// written when the pupil starts a new school year). A sync tool may leave copies of them beside the file
// as it does for notes.json ("notes-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json",
// "notes-2025-2026 (conflicted copy 2026-12-21 101500).json", "notes-2025-2026-NOMDUPC.json"): what a
// copy holds that the year's file lacks is added to it, and the copy is kept aside like the others. The
// copies of the pupil's "agenda.json" are taken in here too, by the elements' ids.
// No Qt here.

#include "store/merge.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

// What a kept year's file is: the grades ("notes-YYYY-YYYY.json", a list) or the agenda's entries
// ("agenda-YYYY-YYYY.json", an object whose "entries" list holds them).
enum class YearFile { grades, agenda };

// The school year's first calendar year when `name` is exactly such a file's name (the second year one
// after the first), else nothing.
std::optional<int> year_file_year(std::string_view name, YearFile kind);

// The names of the kept years' files of that kind that have conflict copies in `folder`, also those whose
// file itself is not there (a copy alone).
std::vector<std::string> year_files_with_copies(const fs::path& folder, YearFile kind);

// Adds to `file` (a list, or the list `member` of an object) the elements of `copy` it lacks, matched by
// all their members: an element found n times in the copy and m < n times in the file is appended n - m
// times, in the copy's order. Returns how many were added.
std::size_t take_in_elements(std::vector<Node>& file, const std::vector<Node>& copy);

// Takes in every conflict copy of the kept years' files of that kind in `user_dir`, under the data
// folder's lock held by the caller: the elements the copies hold beyond the year's file are added to it
// (a file not there is made from them), which is written whole, then each copy is renamed
// "<file>.merged-<local time>" beside it. A copy that cannot be read as such a file stays where it is,
// and so do all the copies of a year's file that cannot be read itself. Throws as the store's writes do.
std::vector<TakenIn> take_in_year_copies(const fs::path& user_dir, YearFile kind);

// The same for "agenda.json" itself: the homework and the lessons of its copies that the file lacks are
// added, matched by "id" (an element the file has keeps the file's members, edited or not; one without an
// id is matched by all its members); the week A and the reminder stay as the file has them.
std::vector<TakenIn> take_in_agenda_copies(const fs::path& user_dir);

} // namespace plumaro::store
