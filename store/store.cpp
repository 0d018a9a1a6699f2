// The records and their nodes, and reading and writing the account table and the per-user files.
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

#include "numbers/number_text.h"
#include "store/descriptor.h"
#include "store/document.h"
#include "store/file_seam.h"
#include "store/grades_reading.h"
#include "store/json_escape.h"
#include "store/names.h"
#include "store/read_failure.h"
#include "store/record_form.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Records ------------------------------------------------------------------------------------------

std::vector<SubjectTile> default_tiles() {
    return {
        {"Maths", "#008a00", 1, 0, 2, 2, {}},      {"Français", "#a20021", 1, 2, 2, 1, {}},
        {"Anglais", "#0050ef", 2, 2, 2, 1, {}},    {"Histoire", "#825a2c", 3, 0, 2, 1, {}},
        {"Géographie", "#60a917", 3, 2, 2, 1, {}}, {"Techno", "#6d8764", 4, 0, 1, 1, {}},
        {"Arts", "#d80073", 4, 1, 1, 1, {}},       {"Musique", "#9f00a7", 4, 2, 1, 1, {}},
        {"Euro", "#1ba1e2", 4, 3, 1, 1, {}},       {"Mentello", "#fa6800", 5, 0, 4, 2, {}},
    };
}

namespace {

// A member of the record being written: kept as read when the field still has the value read from it,
// replaced otherwise; added at the end when absent and `wanted`.
template <class Same> void put_member(Node& out, std::string_view name, Node value, Same same, bool wanted) {
    if (const auto at = out.index_of(name)) {
        // An optional member set back to its default goes, as it would never have been written.
        if (!same(out.items()[*at])) {
            if (wanted)
                out.items()[*at] = std::move(value);
            else
                out.erase(*at);
        }
        return;
    }
    if (wanted)
        out.add(std::string(name), std::move(value));
}

auto same_text(const std::string& field) {
    return [&field](const Node& member) { return member.is_string() && member.text() == field; };
}

auto same_integer(std::int64_t field) {
    return [field](const Node& member) { return member.as_int64() == field; };
}

Node start_from(const Original& original) {
    return original.element() != nullptr ? *original.element() : Node::object();
}

} // namespace

Node to_node(const SubjectTile& tile) {
    Node out = start_from(tile.original);
    put_member(out, "name", Node::string(tile.name), same_text(tile.name), true);
    put_member(out, "color", Node::string(tile.color), same_text(tile.color), true);
    put_member(out, "r", Node::integer(tile.r), same_integer(tile.r), true);
    put_member(out, "c", Node::integer(tile.c), same_integer(tile.c), true);
    put_member(out, "w", Node::integer(tile.w), same_integer(tile.w), true);
    put_member(out, "h", Node::integer(tile.h), same_integer(tile.h), true);
    put_member(
        out, "coef", Node::real(tile.coef),
        [&](const Node& member) { return member.as_double().value_or(1.0) == tile.coef; }, tile.coef != 1.0);
    return out;
}

Node to_node(const Grade& grade) {
    Node out = start_from(grade.original);
    put_member(out, "date", Node::string(grade.date), same_text(grade.date), true);
    put_member(
        out, "value", Node::real(grade.value),
        [&](const Node& member) { return member.as_double() == grade.value; }, true);
    put_member(out, "scale", Node::integer(grade.scale), same_integer(grade.scale), true);
    put_member(out, "subject", Node::string(grade.subject), same_text(grade.subject), true);
    // Optional members compare as the reader took them: a value it could not use counts as the default.
    put_member(
        out, "coefficient", grade.coefficient != 1.0 ? Node::real(grade.coefficient) : Node::real(1.0),
        [&](const Node& member) { return member.as_double().value_or(1.0) == grade.coefficient; },
        grade.coefficient != 1.0);
    put_member(
        out, "title", Node::string(grade.title),
        [&](const Node& member) {
            return (member.is_string() ? member.text() : std::string()) == grade.title;
        },
        !grade.title.empty());
    put_member(
        out, "class_average", Node::real(grade.class_average.value_or(0.0)),
        [&](const Node& member) { return member.as_double() == grade.class_average; },
        grade.class_average.has_value());
    put_member(
        out, "comment", Node::string(grade.comment),
        [&](const Node& member) {
            return (member.is_string() ? member.text() : std::string()) == grade.comment;
        },
        !grade.comment.empty());
    return out;
}

Node to_node(const AccountRecord& record) {
    Node out = Node::object();
    out.add(std::string(password_hash_member), Node::string(record.password_hash));
    out.add("birth_year", Node::integer(record.birth_year));
    out.add("tutorial_done", Node::boolean(record.tutorial_done));
    out.add("score", Node::integer(record.score));
    return out;
}

std::optional<SubjectTile> tile_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const Node* name = element.find("name");
    const Node* color = element.find("color");
    if (name == nullptr || !name->is_string() || color == nullptr || !color->is_string())
        return std::nullopt;
    SubjectTile tile;
    tile.name = name->text();
    tile.color = color->text();
    for (auto [member, target] : {std::pair{"r", &tile.r}, std::pair{"c", &tile.c}, std::pair{"w", &tile.w},
                                  std::pair{"h", &tile.h}}) {
        const Node* found = element.find(member);
        const auto number = found != nullptr ? found->as_int64() : std::nullopt;
        if (!number)
            return std::nullopt;
        *target = *number;
    }
    if (const Node* coef = element.find("coef"))
        tile.coef = coef->as_double().value_or(1.0);
    return tile;
}

std::optional<Grade> grade_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const Node* date = element.find("date");
    const Node* value = element.find("value");
    const Node* scale = element.find("scale");
    const Node* subject = element.find("subject");
    if (date == nullptr || !date->is_string() || value == nullptr || scale == nullptr || subject == nullptr ||
        !subject->is_string())
        return std::nullopt;
    const auto real = value->as_double();
    const auto whole = scale->as_int64();
    if (!real || !whole)
        return std::nullopt;
    // A date is a few characters; one longer than longest_date_text is not one (and would hold the
    // screens up for seconds): the grade is unusable, kept as it is in the file.
    const std::string& date_text = date->text();
    if (date_text.size() > longest_date_text &&
        static_cast<std::size_t>(std::count_if(date_text.begin(), date_text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        })) > longest_date_text)
        return std::nullopt;
    Grade grade{date->text(), *real, *whole, subject->text()};
    if (const Node* coefficient = element.find("coefficient"))
        grade.coefficient = coefficient->as_double().value_or(1.0);
    if (const Node* title = element.find("title"); title != nullptr && title->is_string())
        grade.title = title->text();
    if (const Node* class_average = element.find("class_average"))
        grade.class_average = class_average->as_double();
    if (const Node* comment = element.find("comment"); comment != nullptr && comment->is_string())
        grade.comment = comment->text();
    return grade;
}

// ---- Reading ------------------------------------------------------------------------------------------

namespace {

struct FileText {
    std::string text;
    int error = 0;         // cannot be read: the errno
    bool not_file = false; // a folder or another non-file stands in its place
};

FileText read_whole_file(const fs::path& file) {
    FileText out;
    if (const int injected = injected_failure(FileStep::read, file)) {
        out.error = injected;
        return out;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.error = errno;
        ::close(fd);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.not_file = true;
        ::close(fd);
        return out;
    }
    out.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            out.error = errno;
            break;
        }
        if (got == 0)
            break;
        out.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

std::string local_time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &parts);
    return text;
}

// Renames `from` to "<from><infix><local time>", adding "-2", "-3"… when taken, never over anything.
fs::path rename_beside(const fs::path& from, const std::string& infix) {
    const std::string stem = from.string() + infix + local_time_stamp();
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (rename_entry(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE, target) == 0)
            return target;
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot rename " + from.string());
    }
}

DamagedFile keep_aside(const fs::path& file, std::string reason) {
    const fs::path target = rename_beside(file, ".damaged-");
    // Kept-aside files may hold plain-text passwords: owner-only whatever they were.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && !S_ISLNK(info.st_mode))
        ::chmod(target.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600);
    (void)sync_folder(file.parent_path()); // best effort: the file is kept aside either way
    return {file, target, std::move(reason)};
}

template <class T, class Parse> ReadResult<T> read_checked(const fs::path& file, Parse parse) {
    ReadResult<T> result;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) {
        result.status = ReadStatus::missing;
        return result;
    }
    const FileText content = read_whole_file(file);
    if (content.error != 0 && content.error != ENOENT) {
        result.status = ReadStatus::unreadable;
        result.error = content.error;
        return result;
    }
    std::string why;
    std::optional<T> parsed;
    if (content.not_file)
        why = "not a file";
    else if (content.error == ENOENT)
        why = "a link to nothing";
    else
        parsed = parse(content.text, why, &result.kept);
    if (!parsed) {
        result.kept = {};
        result.status = ReadStatus::damaged;
        result.damaged = keep_aside(file, why);
        return result;
    }
    result.status = ReadStatus::loaded;
    result.value = std::move(*parsed);
    return result;
}

template <class Record, class From>
std::optional<std::vector<Record>> parse_list(std::string_view text, std::string& why, KeptElements* kept,
                                              const char* what, From from) {
    std::optional<Node> root = parse_document(text, why);
    if (!root)
        return std::nullopt;
    if (!root->is_array()) {
        why = std::string(what) + " is not a JSON array";
        return std::nullopt;
    }
    std::vector<Record> records;
    records.reserve(root->size());
    for (std::size_t position = 0; position < root->size(); ++position) {
        auto element = std::make_shared<Node>(std::move(root->items()[position]));
        std::optional<Record> record = from(*element);
        if (record) {
            record->original = Original(std::move(element), position);
            records.push_back(std::move(*record));
        } else if (kept != nullptr) {
            kept->keep(position, std::move(element));
        }
    }
    // With every element usable, a grade written back as it was read needs no element of its own:
    // its place is its place in the list.
    if constexpr (std::is_same_v<Record, Grade>) {
        if (records.size() == root->size()) {
            for (Record& record : records)
                if (written_back_as_read(*record.original.element(), record))
                    record.original = Original();
        }
    }
    return records;
}

} // namespace

std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why,
                                                    KeptElements* kept) {
    return parse_list<SubjectTile>(text, why, kept, "the tile list", tile_from);
}

std::optional<std::vector<Grade>> parse_grades_from_document(std::string_view text, std::string& why,
                                                             KeptElements* kept) {
    return parse_list<Grade>(text, why, kept, "the grade list", grade_from);
}

std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why, KeptElements* kept) {
    // The form this program writes, read straight; anything else through the document tree.
    if (std::optional<std::vector<Grade>> saved = read_saved_grades(text))
        return saved;
    return parse_grades_from_document(text, why, kept);
}

ReadResult<UserTable> read_users(const fs::path& users_file) {
    return read_checked<UserTable>(users_file, [](std::string_view text, std::string& why, KeptElements*) {
        return UserTable::parse(text, why);
    });
}

std::optional<UserTable> peek_users(const fs::path& users_file) {
    const FileText content = read_whole_file(users_file);
    if (content.error != 0 || content.not_file)
        return std::nullopt;
    std::string why;
    return UserTable::parse(content.text, why);
}

ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir) {
    return read_checked<std::vector<SubjectTile>>(user_dir / "config.json", parse_tiles);
}

ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir) {
    return read_checked<std::vector<Grade>>(user_dir / "notes.json", parse_grades);
}

// ---- Writing ------------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const UserTable& users) {
    write_file_atomically(users_file, users.saved_form());
}

bool write_empty_users_if_missing(const fs::path& users_file) {
    const fs::path data_folder = users_file.parent_path();
    const DataFolderLock lock(data_folder);
    struct stat info {};
    if (::lstat(users_file.c_str(), &info) == 0 || errno != ENOENT)
        return false;
    // The data folder and the folder it lies in may have just been made: their entries reach the disk
    // before the first file does.
    for (const fs::path& folder : {data_folder.parent_path().parent_path(), data_folder.parent_path()}) {
        if (folder.empty())
            continue;
        if (const int error = sync_folder(folder))
            throw std::system_error(error, std::generic_category(),
                                    "cannot flush the folder " + folder.string());
    }
    write_users(users_file, UserTable());
    return true;
}

void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles,
                       const KeptElements& kept) {
    create_folders(user_dir, true);
    write_file_atomically(user_dir / "config.json", tiles_saved_form(tiles, kept));
}

void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades, const KeptElements& kept) {
    write_grades_file(user_dir / "notes.json", grades, kept);
}

namespace {

ChangeOutcome save_account_change_once(const fs::path& users_file, const AccountChange& change,
                                       UserTable& table, std::optional<DamagedFile>* kept_aside) {
    // What is written replaces the table read here, not one a sync tool put in its place meanwhile.
    const ReplaceOnlyIf guard(users_file, stamp_of(users_file));
    ReadResult<UserTable> now = read_users(users_file);
    if (kept_aside != nullptr)
        *kept_aside = now.damaged;
    if (now.status == ReadStatus::unreadable)
        throw ReadFailure(now.error, ReadFailure::Read::file, "cannot read " + users_file.string());
    UserTable fresh = now.status == ReadStatus::loaded ? std::move(now.value) : table;
    // An account this window knows that the file no longer holds (another computer's older table brought
    // by a sync) is put back as the window knows it: accounts are never deleted.
    if (change.kind != AccountChange::Kind::new_account && !fresh.contains(change.name))
        if (const Node* known = table.document().find(change.name))
            fresh.add_copied(change.name, *known);
    const ChangeOutcome outcome = apply_change(fresh, change);
    if (outcome == ChangeOutcome::saved || now.status != ReadStatus::loaded)
        write_users(users_file, fresh);
    table = std::move(fresh);
    return outcome;
}

} // namespace

ChangeOutcome save_account_change(const fs::path& users_file, const AccountChange& change, UserTable& table,
                                  std::optional<DamagedFile>* kept_aside) {
    const DataFolderLock lock(users_file.parent_path());
    for (int attempt = 1;; ++attempt) {
        try {
            return save_account_change_once(users_file, change, table, kept_aside);
        } catch (const ReplacedMeanwhile&) {
            if (attempt == 10)
                throw std::system_error(EAGAIN, std::generic_category(),
                                        "the file keeps being replaced: " + users_file.string());
        }
    }
}

std::optional<fs::path> keep_orphan_folder_aside(const fs::path& data_folder, std::string_view user_name) {
    const auto folder = user_folder(data_folder, user_name);
    if (!folder)
        return std::nullopt;
    struct stat info {};
    if (::lstat(folder->c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "cannot look at " + folder->string());
    }
    const fs::path kept = rename_beside(*folder, ".orphan-");
    (void)sync_folder(data_folder); // best effort: the folder is kept aside either way
    return kept;
}

namespace {

// Whether `folder`, inside the user folder open as `user`, is already there as a folder reached without
// any link on the way (then nothing is to be made or checked), is missing with no link before the first
// missing part (then it can be made as it is), or neither (a link or something else in the way).
enum class FolderState { present, missing, to_check };

FolderState state_within(int user, const fs::path& user_dir, const fs::path& folder) {
    if (user < 0)
        return FolderState::to_check;
    const fs::path inside = folder.lexically_relative(without_trailing_separator(user_dir));
    if (inside.empty() || *inside.begin() == "..")
        return FolderState::to_check;
    int at = user;
    FolderState state = FolderState::present;
    for (const fs::path& part : inside) {
        const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (at != user)
            ::close(at);
        if (next < 0) {
            state = error == ENOENT ? FolderState::missing : FolderState::to_check;
            at = user;
            break;
        }
        at = next;
    }
    if (at != user)
        ::close(at);
    return state;
}

} // namespace

std::vector<FolderFailure> setup_user_folders(const fs::path& user_dir,
                                              const std::vector<SubjectTile>& tiles) {
    std::vector<FolderFailure> failures;
    // Each tile's folder is first looked for from the open user folder, one part at a time and never
    // through a link: a folder found that way, or missing with nothing but real folders before it, cannot
    // lead out of the account. Only where a link (or anything else) stands in the way is the folder's real
    // path worked out and compared with the user folder's, itself worked out once, when first needed.
    const Descriptor user(::open(user_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::optional<fs::path> real_user;
    std::error_code user_error;
    for (const auto& tile : tiles) {
        const auto folder = contained_path(user_dir, tile.name);
        if (!folder)
            continue;
        const FolderState state = state_within(user.get(), user_dir, *folder);
        if (state == FolderState::present)
            continue;
        if (state == FolderState::to_check) {
            // A link on the way (the subject folder itself, or a folder above it) may lead elsewhere in the
            // account, never out of it: nothing is made through it, and the subject is listed as unusable.
            if (!real_user)
                real_user = fs::weakly_canonical(user_dir, user_error);
            std::error_code folder_error;
            const fs::path real = fs::weakly_canonical(*folder, folder_error);
            if (!folder_error && !user_error && !contained_path(*real_user, real.string())) {
                failures.push_back({tile.name, ELOOP});
                continue;
            }
        }
        try {
            create_missing_owner_only_folders(*folder);
        } catch (const std::system_error& failure) {
            failures.push_back({tile.name, failure.code().value()});
        }
    }
    return failures;
}

} // namespace plumaro::store
