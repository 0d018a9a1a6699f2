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

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plumaro::store {

namespace fs = std::filesystem;

class Node; // the document tree of a file as read (document.h)

// ---- Records --------------------------------------------------------------------------------------

// What a record read from a file carries beside its fields: the element as it stood in the file and its
// place there, so that a rewrite keeps the members this version does not use, the text of its numbers
// and the elements around it that could not be used. Not part of the record's value: two records with
// the same fields are equal whatever they were read from.
//
// One pointer wide, and nothing allocated for a record that keeps no element (most grades), since a
// large gradebook holds one per grade; copies share what was read.
class Original {
public:
    Original() = default;
    Original(std::shared_ptr<const Node> element, std::size_t position)
        : read_(element != nullptr ? new Read{1, std::move(element), position} : nullptr) {}
    Original(const Original& other) noexcept : read_(other.read_) {
        if (read_ != nullptr)
            read_->owners.fetch_add(1, std::memory_order_relaxed);
    }
    Original(Original&& other) noexcept : read_(std::exchange(other.read_, nullptr)) {}
    Original& operator=(Original other) noexcept {
        std::swap(read_, other.read_);
        return *this;
    }
    ~Original() {
        if (read_ != nullptr && read_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete read_;
    }

    const Node* element() const { return read_ != nullptr ? read_->element.get() : nullptr; }
    std::size_t position() const { return read_ != nullptr ? read_->position : 0; }
    bool operator==(const Original&) const { return true; }

private:
    struct Read {
        std::atomic<long> owners;
        std::shared_ptr<const Node> element;
        std::size_t position;
    };
    Read* read_ = nullptr;
};

// The elements of a list file (tiles, grades) that could not be used, with their places in the file:
// not shown, not counted, written back as they were.
class KeptElements {
public:
    struct Element {
        std::size_t position;
        std::shared_ptr<const Node> element;
    };
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    void keep(std::size_t position, std::shared_ptr<const Node> element) {
        elements_.push_back({position, std::move(element)});
    }

private:
    std::vector<Element> elements_; // in file order
};

struct SubjectTile {
    std::string name;
    std::string color;
    std::int64_t r = 0;
    std::int64_t c = 0;
    std::int64_t w = 1;
    std::int64_t h = 1;
    Original original = {};
    // The subject's weight in the mean of the subject averages, 0 to 20 (0: left out of it); saved as
    // "coef" only when it is not 1.
    double coef = 1.0;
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
    // The class's average on the grade's scale and the teacher's comment, saved as "class_average" and
    // "comment" after the members above, each only when set.
    std::optional<double> class_average;
    std::string comment;
    Original original;
    bool operator==(const Grade&) const = default;
};

// The account record as the sign-up screen creates it.
// The longest date text (in characters) a usable grade may have.
inline constexpr std::size_t longest_date_text = 64;
// The most tiles the screens show (and give a folder); a longer tile list is read and kept whole.
inline constexpr std::size_t most_shown_tiles = 10000;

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

enum class PasswordMatch { no, yes, yes_plain_text };

// The account table, one record per account in file order, held as the document it was read from so that
// members this version does not use, records it cannot use and the text of every number survive a
// rewrite unchanged. A record that is not an object, or whose password member is not text, is
// "unusable": it stays in the table as it is and cannot log in.
class UserTable {
public:
    UserTable();
    UserTable(const UserTable& other);
    UserTable(UserTable&&) noexcept;
    UserTable& operator=(const UserTable& other);
    UserTable& operator=(UserTable&&) noexcept;
    ~UserTable();

    // Valid JSON whose top level is an object; nothing otherwise, with the reason in `why`.
    static std::optional<UserTable> parse(std::string_view text, std::string& why);
    std::string saved_form() const;

    bool empty() const;
    std::size_t size() const;
    const std::vector<std::string>& names() const; // in file order
    bool contains(std::string_view name) const;

    enum class Record { absent, usable, unusable };
    Record record(std::string_view name) const;
    std::size_t unusable_count() const;

    // Hashed records are verified in constant time; a record that still holds a plain-text "password"
    // member matches on exact text and should then get a hash (`set_password_hash`).
    PasswordMatch check_password(std::string_view name, std::string_view typed) const;
    // Read by truthiness: missing, false, null, 0, "", [] and {} mean not done.
    bool tutorial_done(std::string_view name) const;

    // Changes in memory; each says whether it changed anything.
    bool add(const std::string& name, const AccountRecord& record); // false when the name is taken
    // The same with a whole record as another table held it (members this version does not use kept);
    // false when the name is taken or the record is not a usable account's.
    bool add_record(const std::string& name, const Node& record);
    bool mark_tutorial_done(std::string_view name); // false when already done or absent
    // The hash becomes the record's first member and the plain-text password goes.
    bool set_password_hash(std::string_view name, const std::string& hash);
    // A record taken as it is from another table (a conflict copy's); false when the name is taken.
    bool add_copied(const std::string& name, const Node& record);

    const Node& document() const { return *root_; }

private:
    explicit UserTable(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

// One change a window makes to the account table, applied to the table as it stands on disk.
struct AccountChange {
    enum class Kind { new_account, tutorial_done, password_hash };
    Kind kind = Kind::new_account;
    std::string name;
    AccountRecord record;       // new_account
    std::string typed_password; // password_hash: the plain text that matched at login
    std::string hash;           // password_hash

    static AccountChange new_account(std::string name, AccountRecord record);
    static AccountChange tutorial_end(std::string name);
    static AccountChange hashed_password(std::string name, std::string typed, std::string hash);
};

enum class ChangeOutcome {
    saved,        // written
    unchanged,    // nothing to write (the tutorial was already done, the password already hashed)
    name_taken,   // new_account: the file already holds that name
    account_gone, // the record is no longer in the file
};

ChangeOutcome apply_change(UserTable& table, const AccountChange& change);

// ---- Saved-file form --------------------------------------------------------------------------------

// Two-space indentation, one member or element per line, ": " after names, {} and [] for empties,
// non-ASCII characters as themselves, reals by the number text rule, no final line feed. Records read
// from a file are written from what was read, with only their changed members replaced; unusable
// elements go back to their places.
std::string tiles_saved_form(const std::vector<SubjectTile>& tiles, const KeptElements& kept = {});
std::string grades_saved_form(const std::vector<Grade>& grades, const KeptElements& kept = {});

// Writes the file whole: a hidden temporary file in the same folder (".<file>.tmp-XXXXXX"), flushed to
// disk, put in place of the old one, then the folder flushed, so that a crash, a power cut or a full disk
// never leaves a half-written file and a save that returned survives a power cut. New files are
// owner-only (0600). Failures throw std::system_error carrying errno, the earlier file in place (or no
// file, when there was none), also when only the folder could not be flushed.
void write_file_atomically(const fs::path& file, std::string_view content);
// The same with the content made while it is written: `produce` hands it to `write` piece by piece, in
// order, so that a large content need not be held whole in memory. An exception from `produce` leaves
// the earlier file untouched and goes on to the caller.
using FilePieceWriter = std::function<void(std::string_view piece)>;
void write_file_atomically(const fs::path& file,
                           const std::function<void(const FilePieceWriter& write)>& produce);
// A large file replaced by write_file_atomically has its blocks freed by a thread of the store's, after
// the save returned; the next save waits for that before it replaces a file, and so does the end of the
// program. This waits
// for it now (a window that closes), and says how many replaced files are still to be freed (0 or 1).
void wait_for_replaced_files();
std::size_t replaced_files_pending();

// Flushes the folder itself to disk, so that a rename or a folder made in it survives a power cut: 0 once
// done, else the errno. A file system that cannot sync folders says EINVAL, which counts as done: what it
// holds is as durable as it gets.
int sync_folder(const fs::path& folder);

// Creates the folder and its missing parents; when `private_folder`, the folders created are owner-only
// (0700), and so is the folder itself when it already existed, belongs to this user and was open to
// others (its parents are left as they are). Throws std::system_error when a folder cannot be made.
void create_folders(const fs::path& folder, bool private_folder);
// Creates the folder and its missing parents, owner-only; a folder that exists is left as it is.
void create_missing_owner_only_folders(const fs::path& folder);
// The data folder at a first start: made as create_folders(folder, true) makes it, but the folders it
// is made in are not flushed now, so that the first window need not wait for the disk; the first start's
// account table flushes them (write_empty_users_if_missing) before anything is saved in the folder.
void create_data_folder_flushed_later(const fs::path& folder);

// Holds the data folder's advisory lock (flock on ".plumaro-users.lock" in it) while alive: taken around
// every save of the account table and around the clean-up of interrupted saves.
class DataFolderLock {
public:
    explicit DataFolderLock(const fs::path& data_folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int fd_ = -1;
};
inline constexpr std::string_view lock_file_name = ".plumaro-users.lock";

// Removes, under the data folder's lock, the temporary files that interrupted saves left in the data
// folder and in its user folders: only regular files named ".<users|config|notes>.json.tmp-XXXXXX" (or
// without the dot, as earlier versions named them).
// Returns what it removed.
std::vector<fs::path> remove_interrupted_saves(const fs::path& data_folder);

// Renames an existing `user_<name>` folder that no account owns to "user_<name>.orphan-<local time>"
// beside it (never over anything) and returns the new path; nothing when there is no such folder.
std::optional<fs::path> keep_orphan_folder_aside(const fs::path& data_folder, std::string_view user_name);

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

// missing: no file; damaged: not JSON or not the top level due, kept aside; unreadable: the file is there
// but cannot be read (permission, I/O error): left in place, and nothing may be written over it.
enum class ReadStatus { loaded, missing, damaged, unreadable };

// A damaged file is never overwritten as it is: it is first renamed to "<file>.damaged-<local time>",
// owner-only (0600).
struct DamagedFile {
    fs::path original;
    fs::path kept_as;
    std::string reason;
};

template <class T> struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    T value{};
    std::optional<DamagedFile> damaged;
    KeptElements kept; // tiles and grades: the elements that could not be used
    int error = 0;     // unreadable: the errno
};

ReadResult<UserTable> read_users(const fs::path& users_file);
// The account table as it stands now, for a second look while the program runs: nothing when the file is
// missing, cannot be read, is damaged or is not a plain file (a named pipe in its place does not hold the
// window up). A damaged file is left for the next start, which keeps it aside and says so.
std::optional<UserTable> peek_users(const fs::path& users_file);
ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir);
ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir);

// Parsing without touching the disk (also used by the readers above): nothing when the text is not JSON
// or its top level is not an array, with the reason in `why`; elements that cannot be used go to `kept`.
std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why,
                                                    KeptElements* kept = nullptr);
std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why,
                                               KeptElements* kept = nullptr);

// ---- Writing ----------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const UserTable& users);
// The first start's account table: writes {} under the data folder's lock, unless something already
// stands at `users_file` by then (an account saved meanwhile, another start's table), after flushing the
// two folders above the data folder (create_data_folder_flushed_later). Returns whether it wrote. Safe to
// run on a thread of its own.
bool write_empty_users_if_missing(const fs::path& users_file);
// Creates the user folder (owner-only, with missing parents) when it does not exist.
void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles,
                       const KeptElements& kept = {});
void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades,
                      const KeptElements& kept = {});

// Saves one change of this window to the account table without losing anyone else's: under the data
// folder's lock, reads users.json again, applies the change to what it holds now and writes it (a missing
// file starts from `table`; a damaged one is kept aside first, and so does). On return `table` is the
// table as it now stands on disk; on a failure (std::system_error) nothing is written and `table` is
// unchanged. A file that cannot be read fails the save (with a ReadFailure, which says so). A damaged file
// kept aside on the way is told in `kept_aside`, also when the save then fails.
ChangeOutcome save_account_change(const fs::path& users_file, const AccountChange& change, UserTable& table,
                                  std::optional<DamagedFile>* kept_aside = nullptr);

// A subject whose folder could not be made, and the errno that said why.
struct FolderFailure {
    std::string subject;
    int error = 0;
    bool operator==(const FolderFailure&) const = default;
};

// Creates each tile's folder that is missing (owner-only, with missing parents), in list order; names
// that would leave the user folder, by their text or through a symbolic link, get none (a link out is
// listed with ELOOP). Existing folders are left alone. A folder that cannot be
// made (a file in the way, a name too long for the file system, a full disk) is skipped and listed; the
// tiles after it still get theirs.
std::vector<FolderFailure> setup_user_folders(const fs::path& user_dir,
                                              const std::vector<SubjectTile>& tiles);

// ---- Passwords ----------------------------------------------------------------------------------------

// Argon2id (libsodium's crypto_pwhash_str) with its interactive cost; the result holds salt and cost.
std::string make_password_hash(std::string_view password);
// Takes as long as checking `typed` against a record's hash, and checks nothing: for a name that has no
// account (or no hash), so that a refused login takes the same time either way.
void spend_one_password_check(std::string_view typed);

} // namespace plumaro::store
