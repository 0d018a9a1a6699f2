#pragma once
// Where things are: the data folder, user folders, names that stay inside their folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace plumaro::store {

namespace fs = std::filesystem;

// ---- Paths ------------------------------------------------------------------------------------------

// ~/Documents/Plumaro, from $HOME (or the password database when HOME is unset).
fs::path default_base_path();

// Not empty, not dots alone, no "/", "\" or ":" (and no NUL): usable as exactly one path component.
bool is_safe_folder_name(std::string_view name);

// The path that `name` names inside `container` (an absolute name is taken as itself), with "." and ".."
// applied; nothing when it does not lie strictly inside the container.
std::optional<fs::path> contained_path(const fs::path& container, std::string_view name);

// The path with "." and ".." applied and no separator at its end (the root stays itself).
fs::path without_trailing_separator(fs::path path);

// base/user_<name>, creating nothing; nothing when the name holds a "/" (it would name another folder).
std::optional<fs::path> user_folder(const fs::path& base, std::string_view user_name);

} // namespace plumaro::store
