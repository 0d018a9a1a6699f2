// Reading the three JSON files: missing, loaded, or damaged and kept aside untouched.
#include "store/account_table.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace store = plumaro::store;
using store::ReadStatus;
using namespace plumaro::store::testing_support;

// Checks what reading users.json, config.json and notes.json returns, and what it leaves on disk.
// The table-driven tests write a row's bytes into a temporary folder, call the reader for its Kind
// through read_as, then compare the status and the exact set of names left in the folder. Four
// statuses are told apart: missing, loaded, damaged (the file is moved to a new name) and
// unreadable (the file stays). The later tests call the readers and writers directly, because they
// need the loaded values, the errno or the rewritten text.
enum class Kind { users, config, notes };

// The names have to match those the config and notes readers add to the folder by themselves. The
// empty string after the switch is returned for none of the three kinds; it gives the function a
// value on its last path.
const char* file_name(Kind kind) {
    switch (kind) {
    case Kind::users:
        return "users.json";
    case Kind::config:
        return "config.json";
    case Kind::notes:
        return "notes.json";
    }
    return "";
}

// The part that the three differently typed results have in common. The loaded value and the errno
// are dropped, so a test that checks either calls its reader directly.
struct Outcome {
    ReadStatus status;
    std::optional<store::DamagedFile> damaged;
};

// Takes the folder for every kind, although the readers differ: read_users wants the path of the
// file itself, the other two want the folder that holds it.
Outcome read_as(Kind kind, const fs::path& folder) {
    switch (kind) {
    case Kind::users: {
        auto result = store::read_users(folder / "users.json");
        return {result.status, result.damaged};
    }
    case Kind::config: {
        auto result = store::read_user_config(folder);
        return {result.status, result.damaged};
    }
    case Kind::notes: {
        auto result = store::read_user_notes(folder);
        return {result.status, result.damaged};
    }
    }
    return {ReadStatus::missing, std::nullopt};
}

// One row of a table. LabelName supplies the test names for these rows, and GoogleTest requires
// such names to be unique and made of letters, digits and underscores, so keep new labels to that
// form. The content is a std::string because some rows are put together at run time.
struct FileCase {
    const char* label;
    Kind kind;
    std::string content;
};

// The fixed part ends in a comma, so members must hold at least one member and no leading comma.
// For example, "r": 1 gives [{"name": "Maths", "color": "#008a00", "r": 1}].
std::string tile_with(const std::string& members) {
    return R"([{"name": "Maths", "color": "#008a00", )" + members + "}]";
}

// "<name>.damaged-2026-12-20T10-30-00". Checked by hand: std::regex trips a false GCC 12 warning under
// the sanitizers.
bool is_damaged_name(std::string_view kept, std::string_view original) {
    const std::string prefix = std::string(original) + ".damaged-";
    // A 'd' stands for one digit, and any other character must match exactly. The pattern is 19
    // characters long and so is "users.json.damaged-", which makes a matching name for users.json
    // 38 characters.
    constexpr std::string_view stamp = "dddd-dd-ddTdd-dd-dd";
    // The exact length keeps the index in the loop within kept, and also refuses a name with
    // anything after the stamp.
    if (!kept.starts_with(prefix) || kept.size() != prefix.size() + stamp.size())
        return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const char ch = kept[prefix.size() + i];
        // std::isdigit is undefined for a negative value other than EOF, and plain char may be
        // signed, hence the cast. Only the shape is checked: a month of 99 would pass.
        if (stamp[i] == 'd' ? std::isdigit(static_cast<unsigned char>(ch)) == 0 : ch != stamp[i])
            return false;
    }
    return true;
}

// ---- Damaged files ------------------------------------------------------------------------------------

class DamagedFileIsKeptAside : public ::testing::TestWithParam<FileCase> {
protected:
    // GoogleTest builds a new fixture object for each row, so no row sees the files of another.
    TemporaryFolder folder;
};

TEST_P(DamagedFileIsKeptAside, UnderANewNameWithTheSameBytesAndNothingElseWritten) {
    const FileCase& row = GetParam();
    const fs::path original = folder / file_name(row.kind);
    write_bytes(original, row.content);

    const Outcome outcome = read_as(row.kind, folder.path());
    ASSERT_EQ(outcome.status, ReadStatus::damaged);
    // Has to stop the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(outcome.damaged.has_value());
    EXPECT_EQ(outcome.damaged->original, original);
    EXPECT_FALSE(outcome.damaged->reason.empty());

    const fs::path kept = outcome.damaged->kept_as;
    EXPECT_EQ(kept.parent_path(), folder.path());
    EXPECT_TRUE(is_damaged_name(kept.filename().string(), file_name(row.kind))) << kept;
    EXPECT_EQ(read_bytes(kept), row.content);
    // Comparing the whole set shows two things at once: the original name is gone, and nothing was
    // created beside the kept file.
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{kept.filename().string()});
}

// The root decides in several rows: users must be an object, config and notes a list. An empty
// file counts as damaged, not missing. The 600 nested lists are refused although they are valid
// JSON, whereas 100 levels load in the table of usable files, so the limit lies somewhere between
// the two.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileIsKeptAside,
                         ::testing::Values(FileCase{"users_not_json", Kind::users, R"({"ana": )"},
                                           FileCase{"users_empty_file", Kind::users, ""},
                                           FileCase{"users_array_root", Kind::users, "[]"},
                                           FileCase{"users_nested_beyond_the_writer", Kind::users,
                                                    R"({"ana": {"password": "x", "notes": )" +
                                                        std::string(600, '[') + std::string(600, ']') + "}}"},
                                           FileCase{"config_not_json", Kind::config, "[{]"},
                                           FileCase{"config_object_root", Kind::config, "{}"},
                                           FileCase{"config_null_root", Kind::config, "null"},
                                           FileCase{"notes_number_root", Kind::notes, "15"},
                                           FileCase{"notes_truncated", Kind::notes,
                                                    "[\n  {\n    \"date\": \"05/03/2026\",\n    \"val"}),
                         LabelName{});

class DamagedFiles : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

// A folder cannot be parsed at all, yet it takes the same path as a damaged file: it is renamed as
// a whole, so what it contains is found under the new name.
TEST_F(DamagedFiles, FolderInPlaceOfTheFileIsKeptAsideWithItsContent) {
    fs::create_directory(folder / "config.json");
    write_bytes(folder / "config.json" / "inside.txt", "kept");
    const auto result = store::read_user_config(folder.path());
    ASSERT_EQ(result.status, ReadStatus::damaged);
    ASSERT_TRUE(result.damaged);
    EXPECT_FALSE(fs::exists(folder / "config.json"));
    EXPECT_EQ(read_bytes(result.damaged->kept_as / "inside.txt"), "kept");
}

TEST_F(DamagedFiles, KeptAsideFileIsOwnerOnly) {
    write_bytes(folder / "users.json", R"({"ana": {"password": "secret")");
    // Opens the mode to 0777 first, so that the 0600 expected below can only come from the reader
    // and not from how the test file was created.
    fs::permissions(folder / "users.json", fs::perms::all);
    const auto result = store::read_users(folder / "users.json");
    ASSERT_TRUE(result.damaged);
    EXPECT_EQ(mode_of(result.damaged->kept_as), "0600");
}

// A file that is there but cannot be read is not damaged: it stays where it is, as it is.
class UnreadableFile : public ::testing::TestWithParam<Kind> {
protected:
    TemporaryFolder folder;
};

TEST_P(UnreadableFile, IsLeftInPlaceWithItsErrno) {
    const Kind kind = GetParam();
    const fs::path file = folder / file_name(kind);
    // The content is valid for its kind, so a status other than loaded comes from the failed read
    // and not from the parser.
    write_bytes(file, kind == Kind::users ? "{}" : "[]");
    for (const int error : {EACCES, EIO}) {
        // Gives the errno for the read step of this one file and 0 for any other step or path. The
        // fault lasts for one turn of the loop, and the variables it captures by reference outlive
        // it.
        const store::ScopedFileFault fault([&](store::FileStep step, const fs::path& path) {
            return step == store::FileStep::read && path == file ? error : 0;
        });
        const Outcome outcome = read_as(kind, folder.path());
        EXPECT_EQ(outcome.status, ReadStatus::unreadable);
        EXPECT_FALSE(outcome.damaged);
        EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{file_name(kind)});
    }
    // Root reads a file whatever its permission bits say, so this check with a real refusal from
    // the system would fail for that user.
    if (!running_as_root()) {
        fs::permissions(file, fs::perms::none);
        EXPECT_EQ(read_as(kind, folder.path()).status, ReadStatus::unreadable);
        EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{file_name(kind)});
    }
}

// Without a name generator GoogleTest numbers the rows in this order: 0 for users, 1 for config, 2
// for notes.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableFile, ::testing::Values(Kind::users, Kind::config, Kind::notes));

// Outcome carries no errno, so the value is checked here on the result of read_users itself.
TEST_F(DamagedFiles, UnreadableErrnoIsHandedOver) {
    write_bytes(folder / "users.json", "{}");
    const store::ScopedFileFault fault(
        [](store::FileStep step, const fs::path&) { return step == store::FileStep::read ? EIO : 0; });
    const auto result = store::read_users(folder / "users.json");
    EXPECT_EQ(result.status, ReadStatus::unreadable);
    EXPECT_EQ(result.error, EIO);
}

TEST_F(DamagedFiles, SecondDamageInTheSameSecondDoesNotReplaceTheFirst) {
    write_bytes(folder / "users.json", "first");
    const auto first = store::read_users(folder / "users.json");
    // The first read moved users.json away, so this creates a new file under the old name.
    write_bytes(folder / "users.json", "second");
    const auto second = store::read_users(folder / "users.json");
    ASSERT_TRUE(first.damaged && second.damaged);
    // The stamp in the name goes down to the second and both reads normally fall within one, so
    // the stamp alone cannot keep the names apart. Equal names would mean that the second file had
    // replaced the first.
    EXPECT_NE(first.damaged->kept_as, second.damaged->kept_as);
    EXPECT_EQ(read_bytes(first.damaged->kept_as), "first");
    EXPECT_EQ(read_bytes(second.damaged->kept_as), "second");
    EXPECT_EQ(entry_names(folder.path()).size(), 2U);
}

// ---- Files that load ----------------------------------------------------------------------------------

class UsableFileLoads : public ::testing::TestWithParam<FileCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(UsableFileLoads, AndIsLeftUntouched) {
    const FileCase& row = GetParam();
    const fs::path original = folder / file_name(row.kind);
    write_bytes(original, row.content);
    const Outcome outcome = read_as(row.kind, folder.path());
    // The reason is added to the failure message, since a row that is wrongly refused would
    // otherwise show only its status.
    EXPECT_EQ(outcome.status, ReadStatus::loaded) << (outcome.damaged ? outcome.damaged->reason : "");
    EXPECT_FALSE(outcome.damaged);
    EXPECT_EQ(read_bytes(original), row.content);
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{file_name(row.kind)});
}

// Valid JSON with the right root is enough to load. A record of the wrong type, a password that is
// a number, a real tile width or a negative row does not make the file damaged. The same goes for
// numbers too large for their usual types: 1E400 is beyond a double and 99999999999999999999
// beyond 64 bits. A leading byte order mark is accepted and is still there afterwards.
INSTANTIATE_TEST_SUITE_P(
    Files, UsableFileLoads,
    ::testing::Values(
        FileCase{"users_empty_table", Kind::users, "{}"},
        FileCase{"users_without_tutorial_done_or_year", Kind::users, R"({"ana": {"password": "x"}})"},
        FileCase{
            "users_text_score_and_year_are_never_read", Kind::users,
            R"({"ana": {"password_hash": "h", "birth_year": "1999", "tutorial_done": true, "score": "lots"}})"},
        FileCase{"users_record_without_password", Kind::users, R"({"ana": {}})"},
        FileCase{"users_byte_order_mark", Kind::users, "\xEF\xBB\xBF{}"},
        FileCase{"users_record_not_object", Kind::users, R"({"ana": 3})"},
        FileCase{"users_plain_password_not_text", Kind::users, R"({"ana": {"password": 1234}})"},
        FileCase{"users_hash_not_text", Kind::users, R"({"ana": {"password_hash": null}})"},
        FileCase{"users_tutorial_done_text", Kind::users,
                 R"({"ana": {"password": "x", "tutorial_done": "yes"}})"},
        FileCase{"users_member_nested_deeply", Kind::users,
                 R"({"ana": {"password": "x", "notes": )" + std::string(100, '[') + std::string(100, ']') +
                     "}}"},
        FileCase{"users_huge_numbers", Kind::users,
                 R"({"ana": {"score": 1E400, "n": 99999999999999999999}})"},
        FileCase{"config_tile_not_object", Kind::config, R"(["Maths"])"},
        FileCase{"config_tile_real_w", Kind::config, tile_with(R"("r": 1, "c": 0, "w": 1.5, "h": 1)")},
        FileCase{"notes_grade_not_object", Kind::notes, "[15]"},
        FileCase{"config_empty_list", Kind::config, "[]"},
        FileCase{
            "config_extra_members_and_escapes", Kind::config,
            R"([{"name": "G\u00e9o", "color": "#000000", "r": -1, "c": 9, "w": 0, "h": 1, "icon": [1]}])"},
        FileCase{"notes_integer_value", Kind::notes,
                 R"([{"date": "d", "value": 15, "scale": 20, "subject": "Maths"}])"},
        FileCase{"notes_exponent_value", Kind::notes,
                 R"([{"date": "d", "value": 1e1, "scale": 20, "subject": "Maths"}])"}),
    LabelName{});

TEST(ReadingValues, IntegerGradeValueIsReadAsARealAndRewrittenAsRead) {
    TemporaryFolder folder;
    write_bytes(folder / "notes.json", R"([{"date": "d", "value": 15, "scale": 20, "subject": "Maths"}])");
    const auto result = store::read_user_notes(folder.path());
    ASSERT_EQ(result.status, ReadStatus::loaded);
    ASSERT_EQ(result.value.size(), 1U);
    EXPECT_EQ(result.value[0], (store::Grade{"d", 15.0, 20, "Maths"}));
    store::write_user_notes(folder.path(), result.value);
    // The comma is part of the search: "15.0," would not match, so a hit proves that the integer
    // text of the file survived a value held as a real.
    EXPECT_NE(read_bytes(folder / "notes.json").find("\"value\": 15,"), std::string::npos);
    // A changed value is written by the number text rule.
    auto changed = result.value;
    changed[0].value = 16.0;
    store::write_user_notes(folder.path(), changed);
    EXPECT_NE(read_bytes(folder / "notes.json").find("\"value\": 16.0,"), std::string::npos);
}

// A grade kept as it was read, met after several pieces of new grades went to the file: the list is
// written again by the general writer, the read grade's text as it was, no temporary file left.
TEST(ReadingValues, GradeReadFromTheFileAfterManyNewOnesKeepsItsText) {
    TemporaryFolder folder;
    write_bytes(folder / "notes.json", R"([{"date": "d", "value": 15, "scale": 20, "subject": "Maths"}])");
    const auto result = store::read_user_notes(folder.path());
    ASSERT_EQ(result.status, ReadStatus::loaded);
    std::vector<store::Grade> grades;
    // Halves are exact in binary, so the values read back can be compared for equality. They run
    // from 0.0 to 2499.5.
    for (int index = 0; index < 5000; ++index)
        grades.push_back(
            {"05/03/2026", index / 2.0, 20, "Géographie", 1.0, "contrôle n°" + std::to_string(index)});
    // Placed last on purpose, so that the writer has gone through 5000 new grades before it meets
    // one with text to keep.
    grades.push_back(result.value[0]);
    store::write_user_notes(folder.path(), grades);
    const std::string written = read_bytes(folder / "notes.json");
    EXPECT_EQ(written, store::grades_saved_form(grades));
    // The new grade at index 30 also has the value 15, but as a real it is written "15.0,", so
    // this search finds only the grade that was read.
    EXPECT_NE(written.find("\"value\": 15,"), std::string::npos);
    EXPECT_NE(written.find("contrôle n°4999"), std::string::npos);
    EXPECT_EQ(store::read_user_notes(folder.path()).value, grades);
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

TEST(ReadingValues, TilesKeepTheirOrderAndMembers) {
    std::string why;
    const auto tiles = store::parse_tiles(
        R"([{"name": "Z", "color": "#111111", "r": 5, "c": 3, "w": 1, "h": 2},
            {"name": "A", "color": "#222222", "r": 1, "c": 0, "w": 4, "h": 1}])",
        why);
    ASSERT_TRUE(tiles) << why;
    // Z stays before A, so the list is sorted neither by name nor by row. The first tile has four
    // different numbers, 5, 3, 1 and 2, so two swapped members would show.
    EXPECT_EQ(*tiles, (std::vector<store::SubjectTile>{{"Z", "#111111", 5, 3, 1, 2, {}},
                                                       {"A", "#222222", 1, 0, 4, 1, {}}}));
}

TEST(ReadingMissing, NothingIsCreated) {
    TemporaryFolder folder;
    EXPECT_EQ(store::read_users(folder / "users.json").status, ReadStatus::missing);
    // Here the account's folder does not exist either, and the last check shows that the reader
    // does not create it.
    EXPECT_EQ(store::read_user_config(folder / "user_ana").status, ReadStatus::missing);
    EXPECT_EQ(store::read_user_notes(folder.path()).status, ReadStatus::missing);
    EXPECT_TRUE(entry_names(folder.path()).empty());
}

// A second look at the account table while the program runs takes what is there now and leaves anything
// unusable in place for the next start, without waiting on what is not a plain file.
TEST(PeekingAtTheAccountTable, TakesOnlyAUsableFileAndLeavesEverythingInPlace) {
    // put prepares whatever should stand at the path it is given. It returns void, which
    // GoogleTest needs for the ASSERT_EQ used in some rows.
    struct Row {
        const char* label;
        std::function<void(const fs::path&)> put;
        bool usable;
    };
    const std::vector<Row> rows{
        {"a usable table", [](const fs::path& file) { write_bytes(file, R"({"ana": {"password": "x"}})"); },
         true},
        {"no file", [](const fs::path&) {}, false},
        {"a damaged table", [](const fs::path& file) { write_bytes(file, R"({"ana": )"); }, false},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, false},
        // Opened for reading, a named pipe would wait for a writer that never comes.
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a link to a named pipe",
         [](const fs::path& file) {
             ASSERT_EQ(::mkfifo((file.parent_path() / "pipe").c_str(), 0600), 0);
             // A relative target is resolved from the folder of the link, so this reaches the pipe
             // created beside it.
             fs::create_symlink("pipe", file);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TemporaryFolder folder;
        const fs::path file = folder / "users.json";
        row.put(file);
        // Taken after put, so the later comparison sees only what the peek changed. The row with
        // the link starts with two names.
        const auto before = entry_names(folder.path());
        const std::optional<store::UserTable> users = store::peek_users(file);
        EXPECT_EQ(users.has_value(), row.usable);
        if (users) {
            EXPECT_TRUE(users->contains("ana"));
        }
        EXPECT_EQ(entry_names(folder.path()), before);
    }
}

} // namespace
