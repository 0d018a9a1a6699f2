#pragma once
// The local data store: everything Plumaro keeps lives in ~/Documents/Plumaro.
//
//   users.json                 the account table (one object member per account, in creation order)
//   user_<name>/config.json    that account's subject tiles, in display order
//   user_<name>/notes.json     that account's grades, in the order entered
//   user_<name>/<subject>/     one folder per tile holding the pupil's imported files
//
// Data flows file -> read_* (parse, check the shape, keep damaged files aside) -> plain records in memory
// -> write_* (saved-file form, written whole to a temporary file and renamed into place). Expected
// outcomes (missing or damaged files, names that climb out of their folder) are return values; a file
// or folder that cannot be written throws std::runtime_error so that the caller stops at that step.
// No Qt here.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace plumaro::store {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ---- Records --------------------------------------------------------------------------------------

struct SubjectTile {
    std::string name;
    std::string color;
    std::int64_t r = 0;
    std::int64_t c = 0;
    std::int64_t w = 1;
    std::int64_t h = 1;
    bool operator==(const SubjectTile&) const = default;
};

struct Grade {
    Grade() = default;
    Grade(std::string date_, double value_, std::int64_t scale_, std::string subject_,
          double coefficient_ = 1.0, std::string title_ = {})
        : date(std::move(date_)), value(value_), scale(scale_), subject(std::move(subject_)),
          coefficient(coefficient_), title(std::move(title_)) {}

    std::string date;
    double value = 0.0;
    std::int64_t scale = 20;
    std::string subject;
    // Saved after the four members above, each only when it is not its default, so that the file of a
    // pupil who never sets them stays as before.
    double coefficient = 1.0;
    std::string title;
    bool operator==(const Grade&) const = default;
};

// The account record as the sign-up screen creates it; the table itself is held as JSON so that members
// this version does not use (or a record written by an older version) survive a rewrite unchanged.
struct AccountRecord {
    std::string password_hash;
    std::int64_t birth_year = 2013;
    bool tutorial_done = false;
    std::int64_t score = 0;
};

inline constexpr std::string_view password_hash_member = "password_hash";
inline constexpr std::string_view plain_password_member = "password";
inline constexpr std::string_view assistant_tile_name = "Mentello";

std::vector<SubjectTile> default_tiles();

// ---- Saved-file form --------------------------------------------------------------------------------

// Two-space indentation, one member or element per line, ": " after names, {} and [] for empties,
// non-ASCII characters as themselves, reals by the number text rule, no final line feed.
std::string to_saved_form(const Json& value);

Json to_json(const SubjectTile& tile);
Json to_json(const Grade& grade);
Json to_json(const AccountRecord& record);
Json tiles_to_json(const std::vector<SubjectTile>& tiles);
// The saved form of a grade list, written directly (byte for byte what to_saved_form would give).
std::string grades_saved_form(const std::vector<Grade>& grades);
Json grades_to_json(const std::vector<Grade>& grades);

// Writes the file whole: a temporary file in the same folder, flushed to disk, then renamed over the
// old one, so a crash or a full disk never leaves a half-written file. New files are owner-only (0600).
void write_file_atomically(const fs::path& file, std::string_view content);

// Creates the folder and its missing parents; the folders created are owner-only (0700) when
// `private_folder`.
void create_folders(const fs::path& folder, bool private_folder);

// ---- Paths ------------------------------------------------------------------------------------------

// ~/Documents/Plumaro, from $HOME (or the password database when HOME is unset).
fs::path default_base_path();

// Not empty, not dots alone, no "/", "\" or ":" (and no NUL): usable as exactly one path component.
bool is_safe_folder_name(std::string_view name);

// The path that `name` names inside `container` (an absolute name is taken as itself), with "." and ".."
// applied; nothing when it does not lie strictly inside the container.
std::optional<fs::path> contained_path(const fs::path& container, std::string_view name);

// base/user_<name>, creating nothing; nothing when the name holds a "/" (it would name another folder).
std::optional<fs::path> user_folder(const fs::path& base, std::string_view user_name);

// ---- Reading ----------------------------------------------------------------------------------------

enum class ReadStatus { loaded, missing, damaged };

// A damaged file is never overwritten as it is: it is first renamed to "<file>.damaged-<local time>".
struct DamagedFile {
    fs::path original;
    fs::path kept_as;
    std::string reason;
};

template <class T> struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    T value{};
    std::optional<DamagedFile> damaged;
};

// The account table: a JSON object of objects; a record's password members must be text and
// "tutorial_done", when present, a boolean.
ReadResult<Json> read_users(const fs::path& users_file);
ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir);
ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir);

// Parsing without touching the disk (also used by the readers above); nothing when the shape is wrong,
// with the reason in `why`.
std::optional<Json> parse_users(std::string_view text, std::string& why);
std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why);
std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why);

// ---- Writing ----------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const Json& users);
// Creates the user folder (owner-only, with missing parents) when it does not exist.
void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles);
void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades);

// Creates each tile's folder that is missing (owner-only), in list order; names that would leave the user folder
// get none. Existing folders are left alone.
void setup_user_folders(const fs::path& user_dir, const std::vector<SubjectTile>& tiles);

// ---- Passwords ----------------------------------------------------------------------------------------

// Argon2id (libsodium's crypto_pwhash_str) with its interactive cost; the result holds salt and cost.
std::string make_password_hash(std::string_view password);

enum class PasswordMatch { no, yes, yes_plain_text };

// Hashed records are verified in constant time; a record that still holds a plain-text "password"
// member matches on exact text and should then be rewritten with `with_hashed_password`.
PasswordMatch check_password(const Json& record, std::string_view typed);

// The same record with the hash as its first member and no plain-text password.
Json with_hashed_password(const Json& record, const std::string& hash);

} // namespace plumaro::store
