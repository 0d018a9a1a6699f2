#pragma once
// The desktop's trash in the user's home (the freedesktop one, shared with the file managers): an entry
// moved there goes to "Trash/files", with a note "Trash/info/<name>.trashinfo" of where it was and when,
// the place written as a URL path (so that names with spaces, "%", accents or line feeds come back as
// they were when restored). No Qt here.

#include <filesystem>
#include <optional>

namespace plumaro::workspace {

namespace fs = std::filesystem;

// The home trash: "$XDG_DATA_HOME/Trash", or "$HOME/.local/share/Trash" where XDG_DATA_HOME is unset,
// empty or not absolute; nothing without a home. The arguments are the variables' values (null: unset).
std::optional<fs::path> home_trash_folder(const char* xdg_data_home, const char* home);

// For an entry on another file system than the home folder (`home`, null: unset): the trash at the top
// of that file system, "$topdir/.Trash-$uid"; nothing for an entry on the home's file system or when
// either cannot be looked at.
std::optional<fs::path> top_trash_folder(const fs::path& path, const char* home);

// Moves the file, folder or link at `path` (absolute) into the trash at `trash`, made owner-only where it
// is missing. The note is written and flushed first, under a name no other entry of the trash has, then
// the entry is moved in without ever replacing anything: a failure or a power cut leaves it where it was,
// or in the trash with its note. False when this trash cannot take it (it lies on another file system,
// the trash cannot be made or written); the entry is then where it was.
// `trashed_as`, when given, receives the entry's path inside the trash.
bool move_to_home_trash(const fs::path& path, const fs::path& trash, fs::path* trashed_as = nullptr);

// Puts the entry at `in_trash` (in a trash's "files" folder) back at `original`, never over anything that
// has that name now, and removes its note from the trash's "info" folder. False, with nothing changed,
// when the entry is gone from the trash or `original` is taken.
bool restore_from_trash_folder(const fs::path& in_trash, const fs::path& original);

// "Path=" of a note: the absolute path with every byte other than letters, digits, "-._~" and "/"
// written as %XX.
std::string trash_info_path(const fs::path& path);

} // namespace plumaro::workspace
