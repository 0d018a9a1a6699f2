// Records, paths, reading and writing of the account table and the per-user files, passwords.
#include "store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pwd.h>
#include <sodium.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Records ------------------------------------------------------------------------------------------

std::vector<SubjectTile> default_tiles() {
    return {
        {"Maths", "#008a00", 1, 0, 2, 2},      {"Français", "#a20021", 1, 2, 2, 1},
        {"Anglais", "#0050ef", 2, 2, 2, 1},    {"Histoire", "#825a2c", 3, 0, 2, 1},
        {"Géographie", "#60a917", 3, 2, 2, 1}, {"Techno", "#6d8764", 4, 0, 1, 1},
        {"Arts", "#d80073", 4, 1, 1, 1},       {"Musique", "#9f00a7", 4, 2, 1, 1},
        {"Euro", "#1ba1e2", 4, 3, 1, 1},       {"Mentello", "#fa6800", 5, 0, 4, 2},
    };
}

Json to_json(const SubjectTile& tile) {
    Json out = Json::object();
    out["name"] = tile.name;
    out["color"] = tile.color;
    out["r"] = tile.r;
    out["c"] = tile.c;
    out["w"] = tile.w;
    out["h"] = tile.h;
    return out;
}

Json to_json(const Grade& grade) {
    Json out = Json::object();
    out["date"] = grade.date;
    out["value"] = grade.value;
    out["scale"] = grade.scale;
    out["subject"] = grade.subject;
    if (grade.coefficient != 1.0)
        out["coefficient"] = grade.coefficient;
    if (!grade.title.empty())
        out["title"] = grade.title;
    return out;
}

Json to_json(const AccountRecord& record) {
    Json out = Json::object();
    out[std::string(password_hash_member)] = record.password_hash;
    out["birth_year"] = record.birth_year;
    out["tutorial_done"] = record.tutorial_done;
    out["score"] = record.score;
    return out;
}

Json tiles_to_json(const std::vector<SubjectTile>& tiles) {
    Json out = Json::array();
    for (const auto& tile : tiles)
        out.push_back(to_json(tile));
    return out;
}

Json grades_to_json(const std::vector<Grade>& grades) {
    Json out = Json::array();
    for (const auto& grade : grades)
        out.push_back(to_json(grade));
    return out;
}

// ---- Paths --------------------------------------------------------------------------------------------

fs::path default_base_path() {
    fs::path home;
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    } else {
        throw std::runtime_error("the home folder cannot be found");
    }
    return home / "Documents" / "Plumaro";
}

bool is_safe_folder_name(std::string_view name) {
    if (name.empty())
        return false;
    if (std::all_of(name.begin(), name.end(), [](char ch) { return ch == '.'; }))
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

namespace {

fs::path without_trailing_separator(fs::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::optional<fs::path> contained_path(const fs::path& container, std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path named{std::string(name)};
    const fs::path base = without_trailing_separator(container);
    const fs::path full = without_trailing_separator(named.is_absolute() ? named : base / named);

    auto base_it = base.begin();
    auto full_it = full.begin();
    for (; base_it != base.end(); ++base_it, ++full_it) {
        if (full_it == full.end() || *full_it != *base_it)
            return std::nullopt;
    }
    if (full_it == full.end() || full_it->empty())
        return std::nullopt; // the container itself is not inside itself
    return full;
}

std::optional<fs::path> user_folder(const fs::path& base, std::string_view user_name) {
    // Exactly one folder per account: a name holding a separator (only a hand-edited account table can)
    // could otherwise lead to another account's folder, as "x/../user_bob" would.
    if (user_name.find('/') != std::string_view::npos)
        return std::nullopt;
    return contained_path(base, "user_" + std::string(user_name));
}

// ---- Reading ------------------------------------------------------------------------------------------

namespace {

std::optional<std::string> read_whole_file(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

std::string local_time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &parts);
    return text;
}

DamagedFile keep_aside(const fs::path& file, std::string reason) {
    const std::string stem = file.string() + ".damaged-" + local_time_stamp();
    fs::path target = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = stem + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0)
        throw std::runtime_error("cannot keep the damaged file " + file.string() +
                                 " aside: " + std::strerror(errno));
    return {file, target, std::move(reason)};
}

std::optional<Json> parse_json(std::string_view text, std::string& why) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

bool is_int64(const Json& value) {
    return value.is_number_integer() &&
           (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT64_MAX : true);
}

template <class T, class Parse> ReadResult<T> read_checked(const fs::path& file, Parse parse) {
    ReadResult<T> result;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        result.status = ReadStatus::missing;
        return result;
    }
    const std::optional<std::string> text = read_whole_file(file);
    std::string why;
    std::optional<T> parsed;
    if (!text)
        why = "cannot be read";
    else
        parsed = parse(*text, why);
    if (!parsed) {
        result.status = ReadStatus::damaged;
        result.damaged = keep_aside(file, why);
        return result;
    }
    result.status = ReadStatus::loaded;
    result.value = std::move(*parsed);
    return result;
}

} // namespace

namespace {

// Records keep members this version does not use, and the saved-file writer recurses once per level:
// an absurdly deep member would exhaust the stack at the next save. Walked without recursion.
bool nested_deeper_than(const Json& root, std::size_t limit) {
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > limit)
            return true;
        if (value->is_structured())
            for (const auto& child : *value)
                pending.emplace_back(&child, depth + 1);
    }
    return false;
}

constexpr std::size_t max_account_nesting = 64;

} // namespace

std::optional<Json> parse_users(std::string_view text, std::string& why) {
    std::optional<Json> users = parse_json(text, why);
    if (!users)
        return std::nullopt;
    if (!users->is_object()) {
        why = "the account table is not a JSON object";
        return std::nullopt;
    }
    if (nested_deeper_than(*users, max_account_nesting)) {
        why = "the account table is nested too deeply";
        return std::nullopt;
    }
    for (const auto& [name, record] : users->items()) {
        if (!record.is_object()) {
            why = "the record of " + name + " is not an object";
            return std::nullopt;
        }
        for (std::string_view member : {password_hash_member, plain_password_member}) {
            const auto found = record.find(std::string(member));
            if (found != record.end() && !found->is_string()) {
                why = "the password of " + name + " is not text";
                return std::nullopt;
            }
        }
        const auto done = record.find("tutorial_done");
        if (done != record.end() && !done->is_boolean()) {
            why = "\"tutorial_done\" of " + name + " is not true or false";
            return std::nullopt;
        }
    }
    return users;
}

namespace {

// Valid JSON whose root is an array; otherwise nothing, with the reason in `why`.
std::optional<Json> parse_json_array(std::string_view text, std::string& why, const char* what) {
    std::optional<Json> json = parse_json(text, why);
    if (json && !json->is_array()) {
        why = std::string(what) + " is not a JSON array";
        return std::nullopt;
    }
    return json;
}

} // namespace

std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why) {
    const std::optional<Json> json = parse_json_array(text, why, "the tile list");
    if (!json)
        return std::nullopt;
    std::vector<SubjectTile> tiles;
    tiles.reserve(json->size());
    for (const auto& item : *json) {
        const auto name = item.is_object() ? item.find("name") : Json::const_iterator{};
        if (!item.is_object() || name == item.end() || !name->is_string()) {
            why = "a tile has no text name";
            return std::nullopt;
        }
        SubjectTile tile;
        tile.name = name->get<std::string>();
        const auto color = item.find("color");
        if (color == item.end() || !color->is_string()) {
            why = "the tile " + tile.name + " has no text colour";
            return std::nullopt;
        }
        tile.color = color->get<std::string>();
        for (auto [member, target] : {std::pair{"r", &tile.r}, std::pair{"c", &tile.c},
                                      std::pair{"w", &tile.w}, std::pair{"h", &tile.h}}) {
            const auto found = item.find(member);
            if (found == item.end() || !is_int64(*found)) {
                why = std::string("the tile ") + tile.name + " has no whole number \"" + member + "\"";
                return std::nullopt;
            }
            *target = found->get<std::int64_t>();
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why) {
    const std::optional<Json> json = parse_json_array(text, why, "the grade list");
    if (!json)
        return std::nullopt;
    std::vector<Grade> grades;
    grades.reserve(json->size());
    for (const auto& item : *json) {
        if (!item.is_object()) {
            why = "a grade is not an object";
            return std::nullopt;
        }
        const auto date = item.find("date");
        const auto value = item.find("value");
        const auto scale = item.find("scale");
        const auto subject = item.find("subject");
        if (date == item.end() || !date->is_string() || value == item.end() || !value->is_number() ||
            scale == item.end() || !is_int64(*scale) || subject == item.end() || !subject->is_string()) {
            why = "a grade lacks a text date, a number value, a whole scale or a text subject";
            return std::nullopt;
        }
        Grade grade{date->get<std::string>(), value->get<double>(), scale->get<std::int64_t>(),
                    subject->get<std::string>()};
        if (const auto coefficient = item.find("coefficient");
            coefficient != item.end() && coefficient->is_number())
            grade.coefficient = coefficient->get<double>();
        if (const auto title = item.find("title"); title != item.end() && title->is_string())
            grade.title = title->get<std::string>();
        grades.push_back(std::move(grade));
    }
    return grades;
}

ReadResult<Json> read_users(const fs::path& users_file) {
    return read_checked<Json>(users_file, parse_users);
}

ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir) {
    return read_checked<std::vector<SubjectTile>>(user_dir / "config.json", parse_tiles);
}

ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir) {
    return read_checked<std::vector<Grade>>(user_dir / "notes.json", parse_grades);
}

// ---- Writing ------------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const Json& users) {
    write_file_atomically(users_file, to_saved_form(users));
}

void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles) {
    create_folders(user_dir, true);
    write_file_atomically(user_dir / "config.json", to_saved_form(tiles_to_json(tiles)));
}

void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades) {
    write_file_atomically(user_dir / "notes.json", grades_saved_form(grades));
}

void setup_user_folders(const fs::path& user_dir, const std::vector<SubjectTile>& tiles) {
    for (const auto& tile : tiles) {
        if (const auto folder = contained_path(user_dir, tile.name))
            create_folders(*folder, true);
    }
}

// ---- Passwords ----------------------------------------------------------------------------------------

namespace {

void ensure_sodium() {
    if (::sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// The number after `key` in an Argon2 hash string ("$m=65536", ",t=2"); nothing when absent or too large.
std::optional<std::uint64_t> hash_parameter(std::string_view stored, std::string_view key) {
    const auto at = stored.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* first = stored.data() + at + key.size();
    std::uint64_t number = 0;
    const auto [end, ec] = std::from_chars(first, stored.data() + stored.size(), number);
    if (ec != std::errc{} || end == first)
        return std::nullopt;
    return number;
}

// A hash string names its own cost, and libsodium spends whatever it names: one damaged digit
// ("t=4294967295") would keep the login busy for hours, a large "m=" would claim gigabytes. Costs above
// libsodium's own "sensitive" levels are not something this program ever wrote, so they never match.
// A NUL would hide the rest of the text from libsodium, which would then verify only a prefix of it.
bool is_verifiable_hash(std::string_view stored) {
    if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string_view::npos)
        return false;
    const auto memory_kib = hash_parameter(stored, "$m=");
    const auto passes = hash_parameter(stored, ",t=");
    return memory_kib && passes && *memory_kib <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 &&
           *passes <= crypto_pwhash_argon2i_OPSLIMIT_SENSITIVE;
}

} // namespace

std::string make_password_hash(std::string_view password) {
    ensure_sodium();
    char hashed[crypto_pwhash_STRBYTES];
    if (::crypto_pwhash_str(hashed, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return hashed;
}

PasswordMatch check_password(const Json& record, std::string_view typed) {
    if (!record.is_object())
        return PasswordMatch::no;
    const auto hashed = record.find(std::string(password_hash_member));
    if (hashed != record.end() && hashed->is_string()) {
        ensure_sodium();
        const std::string& stored = hashed->get_ref<const std::string&>();
        if (is_verifiable_hash(stored) &&
            ::crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0)
            return PasswordMatch::yes;
    }
    const auto plain = record.find(std::string(plain_password_member));
    if (plain != record.end() && plain->is_string() && plain->get_ref<const std::string&>() == typed)
        return PasswordMatch::yes_plain_text;
    return PasswordMatch::no;
}

Json with_hashed_password(const Json& record, const std::string& hash) {
    Json out = Json::object();
    out[std::string(password_hash_member)] = hash;
    for (const auto& [name, member] : record.items()) {
        if (name != password_hash_member && name != plain_password_member)
            out[name] = member;
    }
    return out;
}

} // namespace plumaro::store
