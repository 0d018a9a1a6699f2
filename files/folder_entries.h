#pragma once
// The entries of a subject folder as the pupil works with them: listed with their kind, size and date
// of change, renamed, moved into another folder of the account, and new folders ("chapters") made in
// them. No Qt here.
//
// The rules of workspace_files.h hold: every folder is one held open and checked to lie inside the user
// folder, and an entry is acted on only while it is still the one that was listed (the same file on
// disk, not a link put in its place since). Links are never renamed or moved; no entry ever replaces
// another.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/workspace_files.h"

namespace plumaro::workspace {

enum class EntryKind { file, folder, link, other };

struct EntryDetails {
    fs::path name;
    EntryKind kind = EntryKind::other; // of the entry itself: a link is a link, whatever it leads to
    std::uint64_t size = 0;            // in bytes, for a file
    std::int64_t modified = 0;         // last change, in seconds since 1970 (UTC)
    // The entry on disk when it was listed: an action on it later checks that the name still holds it.
    // A file's time of status change too, as a deleted file's inode number is soon given to the next
    // file (or link) made.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t status_changed = 0; // nanoseconds
};

// Every entry of the folder, in the order the file system lists them, with what lstat says of it. An
// entry that vanished between the listing and its look is left out.
std::vector<EntryDetails> list_entry_details(const OpenFolder& folder);

// Why a name typed for a file or a folder cannot be used: the same refusals as for a subject's name.
enum class NameProblem {
    none,
    empty,
    forbidden_characters, // control characters, bidirectional marks, text that is not UTF-8
    unsafe,               // dots alone, "/", "\" or ":"
    reserved,             // "config.json", "notes.json", names starting ".plumaro-"
};
NameProblem entry_name_problem(std::string_view utf8);

enum class EntryChange {
    done,
    name_taken,  // another entry already has the new name (never replaced)
    gone,        // nothing of that name is there any more
    changed,     // the name holds another entry than the one listed (replaced, or swapped for a link)
    is_link,     // links are not renamed or moved
    bad_name,    // entry_name_problem says why
    into_itself, // a folder cannot go into itself or into one of its own folders
    same_folder, // moved to the folder it is already in
};

// Renames the entry `listed` of `folder` to `new_name`, never over an existing entry.
EntryChange rename_entry(const OpenFolder& user, const OpenFolder& folder, const EntryDetails& listed,
                         const fs::path& new_name);

// Moves the entry `listed` of `from` into `to` under its own name, never over an existing entry.
EntryChange move_entry(const OpenFolder& user, const OpenFolder& from, const EntryDetails& listed,
                       const OpenFolder& to);

// Makes the folder `name` (owner-only) in `folder`; `name_taken` when an entry has that name.
EntryChange make_folder(const OpenFolder& user, const OpenFolder& folder, const fs::path& name);

// A sub-folder found below a folder: its path from that folder, one component per level.
struct FoundFolder {
    fs::path relative;
};

// The folders below `folder`, depth first in listing order, links not followed, at most `depth` levels
// and `limit` folders. Folders that cannot be listed are passed over.
std::vector<FoundFolder> folders_below(const OpenFolder& user, const OpenFolder& folder, int depth,
                                       std::size_t limit);

} // namespace plumaro::workspace
