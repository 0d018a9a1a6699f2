#pragma once
// Saves that merge with what is on disk. The data folder may be kept in step with other computers by a
// file-sync tool, so config.json and notes.json can change under a window that has them open. A window
// remembers the file as it last read or wrote it (FileStamp); before it writes, it looks again: a file
// still as it was gets the window's list as it always did, byte for byte; a file changed since gets the
// window's one change (a GradeChange, a TileChange) applied to what it now holds, and the window's list
// becomes what was written. Conflict copies that sync tools leave beside a file are taken in: what they
// hold that the file lacks is added, and the copy is kept aside under a name no tool reads as a conflict.
// No Qt here.

#include "store/account_table.h"
#include "store/records.h"
#include "store/user_files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

// ---- Changes ------------------------------------------------------------------------------------------

// One change a window makes to the grade list. A grade deleted or edited is the grade as the window read
// it, and is found again by all its members (those this version does not use included).
struct GradeChange {
    enum class Kind { added, deleted, edited, several };
    Kind kind = Kind::added;
    Grade before; // deleted, edited
    Grade after;  // added, edited
    // several: the grades taken out (each found by all its members, the last one of them first), then the
    // grades appended; an import is one such change, and so is taking it back.
    std::vector<Grade> taken_out;
    std::vector<Grade> appended;
    // several: the elements that could not be used as grades taken out with them, each found by all its
    // members (a school year kept whole takes them to its file).
    KeptElements kept_out;

    static GradeChange add(Grade grade);
    static GradeChange remove(Grade grade);
    static GradeChange edit(Grade before, Grade after);
    static GradeChange several(std::vector<Grade> taken_out, std::vector<Grade> appended);
};

// One change a window makes to the tile list; tiles are found again by their stored name and, where
// several tiles have that name, by their rank among them (`nth`: 0 for the first).
struct TileChange {
    enum class Kind { added, deleted, renamed, recoloured, restored, coefficient_set };
    Kind kind = Kind::added;
    std::string name;         // deleted, renamed, recoloured: the stored name acted on
    std::string new_name;     // renamed
    std::string color;        // recoloured
    double coef = 1.0;        // coefficient_set
    SubjectTile tile;         // added, restored; renamed: the tile as the window had it
    std::size_t position = 0; // restored: its place in the list
    std::size_t nth = 0;      // deleted, renamed, recoloured, coefficient_set: which tile of that name

    static TileChange add(SubjectTile tile);
    static TileChange remove(std::string name, std::size_t nth = 0);
    // `tile` still holds its old name
    static TileChange rename(SubjectTile tile, std::string new_name, std::size_t nth = 0);
    static TileChange recolour(std::string name, std::string color, std::size_t nth = 0);
    static TileChange restore(SubjectTile tile, std::size_t position); // a deletion taken back
    static TileChange set_coefficient(std::string name, double coef, std::size_t nth = 0);
};

// How many tiles before `tiles[at]` have its stored name: the `nth` of a change to it.
std::size_t rank_among_same_name(const std::vector<SubjectTile>& tiles, std::size_t at);

enum class MergeResult {
    applied,   // the list holds the change now
    not_found, // the grade or tile it acts on is no longer there: the list is left as it is
};

// A grade added is appended. A grade deleted or edited is looked for by all its members: the first one
// found is deleted or replaced in place; when none is, nothing changes. Several grades: each grade taken
// out is looked for from the end (the latest of equal grades goes), those no longer there are left
// (`missing` counts them), then the grades appended are appended; not_found when nothing changed.
MergeResult apply_change(std::vector<Grade>& grades, const GradeChange& change,
                         std::size_t* missing = nullptr);
// A tile added is appended. Deleted, renamed and recoloured act on the n-th tile of that stored name. A
// tile renamed that is no longer there comes back under its new name at the end (its folder, already
// renamed, holds the pupil's files); a tile restored goes back to its place unless a tile equal to it in
// every stored member is there already.
MergeResult apply_change(std::vector<SubjectTile>& tiles, const TileChange& change);

// Takes out of `kept` each element of `change.kept_out` found there by all its members (as many times as
// it is there in `kept_out`); returns how many went.
std::size_t take_out_kept(KeptElements& kept, const GradeChange& change);

// Two grades equal in all members, the unknown ones too.
bool same_grade(const Grade& a, const Grade& b);

// ---- What a window last saw of a file -------------------------------------------------------------------

// The identity of a file as the window last read or wrote it: the same folder entry (device and inode),
// size, modification and change times. Any rewrite, by a rename into place or in place, changes it; a
// sync tool that sets the modification time back still gives a new inode or change time.
struct FileStamp {
    bool known = false; // false: never looked at, so the file counts as changed
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const fs::path& file);

// The whole text of a plain file; nothing when it cannot be read or is something else (a named pipe put
// in its place does not hold the caller up). With `follow_link` false, a link is not followed either.
std::optional<std::string> plain_file_text(const fs::path& file, bool follow_link = true);

// ---- Merging saves ---------------------------------------------------------------------------------------

enum class SaveOutcome {
    written,     // the file was as the window last saw it: the window's list was written as it is
    merged,      // the file had changed: the change was applied to what it holds, and that was written
    not_applied, // the file had changed and the change no longer applies: nothing was written
};

// A list file as a window holds it: its records, the elements it could not use, and its stamp.
template <class Record> struct HeldList {
    std::vector<Record> records;
    KeptElements kept;
    FileStamp stamp;
};

// The list file as it stands now, read without keeping anything aside (a watched change may catch a file
// half-written in place): nothing when it is missing, cannot be read or is not such a list (`why`).
std::optional<HeldList<Grade>> peek_grades(const fs::path& user_dir, std::string& why);
std::optional<HeldList<SubjectTile>> peek_tiles(const fs::path& user_dir, std::string& why);

// Saves one change of the window, under the data folder's lock held by the caller. `held.records` already
// holds the change. A file as `held.stamp` says is written from `held`; otherwise the file is read again,
// the change applied to it and that written (a missing file, or a damaged one kept aside on the way, is
// written from `held`; `kept_aside` tells of the damaged one). On return `held` is the file as it now
// stands on disk. Failures throw (std::system_error, ReadFailure for a file that cannot be read) with
// `held` unchanged.
SaveOutcome save_grade_change(const fs::path& user_dir, const GradeChange& change, HeldList<Grade>& held,
                              std::optional<DamagedFile>* kept_aside = nullptr);
SaveOutcome save_tile_change(const fs::path& user_dir, const TileChange& change, HeldList<SubjectTile>& held,
                             std::optional<DamagedFile>* kept_aside = nullptr);
// The whole list written as the window holds it (a list made anew, such as the default tiles).
void save_whole_grades(const fs::path& user_dir, HeldList<Grade>& held);
void save_whole_tiles(const fs::path& user_dir, HeldList<SubjectTile>& held);
// The list made anew (the default tiles) written only while there is no file: a file that appeared
// since it was found missing (another computer's, brought by a sync) is read instead and `held` becomes
// it. Under the data folder's lock held by the caller. Returns whether `held` was written. Throws as the
// store's reads and writes do (ReadFailure for a file that cannot be read).
bool save_tiles_if_missing(const fs::path& user_dir, HeldList<SubjectTile>& held);

// ---- Conflict copies
// ---------------------------------------------------------------------------------------

// Whether `entry` (a bare name in the file's folder) is a conflict copy of `file_name` ("notes.json")
// as sync tools name them: "notes.sync-conflict-20261221-101500-ABCDEFG.json" (Syncthing),
// "notes (conflicted copy 2026-12-21 101500).json" (cloud drives, with or without a person's name),
// "notes-NOMDUPC.json" (a computer's name after a dash). Plumaro's own files never match: year archives
// ("notes-2025-2026.json"), temporary files, files kept aside.
bool is_conflict_copy(std::string_view entry, std::string_view file_name);
// The conflict copies of `file_name` in `folder`, by name; none when the folder cannot be listed.
std::vector<fs::path> conflict_copies(const fs::path& folder, std::string_view file_name);

// Adds to `grades` what `copy` holds beyond them: a grade found n times in the copy and m < n times in the
// list is appended n - m times, in the copy's order. Returns how many were added.
std::size_t take_in_grades(std::vector<Grade>& grades, const std::vector<Grade>& copy);
// Adds, at the end, the tiles of the copy beyond those of their stored name in the list: the n-th tile of
// a name in the copy comes in when the list has fewer than n tiles of that name.
// With `base`, the stored names of the tiles as the window last read them from the file: a tile of the
// copy that the base has and the list lacks (counted the same way) was deleted or renamed here, and does
// not come back.
std::size_t take_in_tiles(std::vector<SubjectTile>& tiles, const std::vector<SubjectTile>& copy,
                          const std::vector<std::string>* base = nullptr);
// Adds the accounts of the copy whose name the table lacks, with their records as they are.
std::size_t take_in_accounts(UserTable& table, const UserTable& copy);

// One conflict copy taken in.
struct TakenIn {
    fs::path copy;    // where it was
    fs::path kept_as; // where it is now
    std::size_t added = 0;
};

// Takes in every conflict copy of the file, under the data folder's lock held by the caller: what the
// copies hold beyond the file is added to it and written (from the file as it stands now), then each copy
// is renamed "<file>.merged-<local time>" beside it. A copy that cannot be read as such a list stays where
// it is. `held` becomes the file as it now stands. Nothing when there is no copy.
std::vector<TakenIn> take_in_grade_copies(const fs::path& user_dir, HeldList<Grade>& held);
std::vector<TakenIn> take_in_tile_copies(const fs::path& user_dir, HeldList<SubjectTile>& held,
                                         const std::vector<std::string>* base = nullptr);
std::vector<TakenIn> take_in_account_copies(const fs::path& users_file, UserTable& table);

// Puts back, under the data folder's lock held by the caller, the account `name` as `table` holds it when
// users.json no longer has it (another computer's older table brought by a sync): accounts are never
// deleted. `table` becomes the file as it now stands. Returns whether it wrote.
bool keep_account(const fs::path& users_file, const std::string& name, UserTable& table);

// The name a copy taken in is kept under, beside it: "<file>.merged-<local time>" ("-2", "-3"… when
// taken), never over anything.
fs::path keep_copy_aside(const fs::path& copy, std::string_view file_name);

// ---- Sync tools' own files -------------------------------------------------------------------------------

// A file or folder that a sync tool keeps for itself in a folder it syncs: ".stfolder", ".stignore",
// ".stversions", ".syncthing.*.tmp", "~syncthing~*.tmp". Never a pupil's file, never a subject.
bool is_sync_tool_entry(std::string_view name);

} // namespace plumaro::store
