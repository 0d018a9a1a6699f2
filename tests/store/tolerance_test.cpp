// Hand-edited files: what can be used is read, what cannot is kept as it is, and a rewrite after one
// change gives back the whole file but for that change.
#include "store/account_table.h"
#include "store/document.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace store = plumaro::store;
using store::ReadStatus;
using namespace plumaro::store::testing_support;

// The first grade is fixed and usable; members becomes the second element after the two-space
// indent, so a caller's text brings its own deeper indents. The result is compared byte for byte
// after a rewrite, so it has to be in the writer's own layout already, down to the missing final
// line feed.
std::string grade_text(const std::string& members) {
    return "[\n  {\n    \"date\": \"d\",\n    \"value\": 15.0,\n    \"scale\": 20,\n    \"subject\": "
           "\"Maths\"\n  },\n"
           "  " +
           members + "\n]";
}

// Does for config.json what grade_text does for notes.json. Several rows add a second tile at the
// same r 1 and c 0 as this 2 by 2 tile and still expect both to be used, so overlapping tiles are
// no reason to keep one aside.
std::string tile_text(const std::string& members) {
    return "[\n  {\n    \"name\": \"Maths\",\n    \"color\": \"#008a00\",\n    \"r\": 1,\n    \"c\": 0,\n    "
           "\"w\": 2,\n"
           "    \"h\": 2\n  },\n  " +
           members + "\n]";
}

// Both counts include the fixed first element, so a row is either 1 used and 1 kept, or 2 used and
// 0 kept.
struct ListCase {
    const char* label;
    // Picks the file name and the matching pair of read and write functions together.
    bool grades; // notes.json, else config.json
    std::string text;
    std::size_t used;
    std::size_t kept;
};

class ListTolerance : public ::testing::TestWithParam<ListCase> {
protected:
    // GoogleTest builds a new fixture object for each row, so no row sees a file left by another.
    TemporaryFolder folder;
};

// Each row: how many elements are used (shown, counted) and how many are kept aside in memory; writing
// the records back unchanged gives the same bytes.
TEST_P(ListTolerance, UsesWhatItCanAndWritesTheRestBackAsItWas) {
    const ListCase& row = GetParam();
    const fs::path file = folder / (row.grades ? "notes.json" : "config.json");
    write_bytes(file, row.text);
    if (row.grades) {
        auto read = store::read_user_notes(folder.path());
        // One unusable element does not spoil the list: the status is still loaded, and the
        // element shows up in the kept count instead.
        ASSERT_EQ(read.status, ReadStatus::loaded);
        EXPECT_EQ(read.value.size(), row.used);
        EXPECT_EQ(read.kept.size(), row.kept);
        // An unusable element is absent from read.value, so read.kept has to travel with it for
        // the rewrite to have both parts.
        store::write_user_notes(folder.path(), read.value, read.kept);
    } else {
        auto read = store::read_user_config(folder.path());
        ASSERT_EQ(read.status, ReadStatus::loaded);
        EXPECT_EQ(read.value.size(), row.used);
        EXPECT_EQ(read.kept.size(), row.kept);
        store::write_user_config(folder.path(), read.value, read.kept);
    }
    EXPECT_TRUE(same_bytes(row.text, read_bytes(file)));
}

// The labels become test names, so they must be unique and hold just letters, digits and
// underscores. The pairs to compare are a scale of 20.5 (kept) with 20.0 (used), and a width of
// 1.5 (kept) with 1.0 (used): a real counts as an integer when it has no fraction. 1E400 spoils a
// grade as its value, but not a tile when it sits in a member the tile does not use, such as icon;
// there it is written back as it stood.
INSTANTIATE_TEST_SUITE_P(
    Elements, ListTolerance,
    ::testing::Values(
        ListCase{"grade_not_an_object", true, grade_text("15"), 1, 1},
        ListCase{"grade_text_value", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": \"15\",\n    \"scale\": 20,\n    "
                            "\"subject\": \"Maths\"\n  }"),
                 1, 1},
        ListCase{"grade_value_beyond_a_double", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 1E400,\n    \"scale\": 20,\n    "
                            "\"subject\": \"Maths\"\n  }"),
                 1, 1},
        ListCase{"grade_scale_not_whole", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": 20.5,\n    "
                            "\"subject\": \"Maths\"\n  }"),
                 1, 1},
        ListCase{"grade_scale_beyond_64_bits", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": "
                            "99999999999999999999,\n    \"subject\": \"Maths\"\n  }"),
                 1, 1},
        ListCase{"grade_scale_text", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": \"20\",\n    "
                            "\"subject\": \"Maths\"\n  }"),
                 1, 1},
        ListCase{"grade_without_subject", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": 20\n  }"), 1, 1},
        ListCase{"grade_whole_real_scale_is_used", true,
                 grade_text("{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": 20.0,\n    "
                            "\"subject\": \"Maths\"\n  }"),
                 2, 0},
        ListCase{
            "grade_with_members_of_its_own", true,
            grade_text(
                "{\n    \"date\": \"d\",\n    \"value\": 10,\n    \"scale\": 20,\n    \"subject\": "
                "\"Maths\",\n    \"n\": 123456789012345678901234567890,\n    \"coefficient\": null\n  }"),
            2, 0},
        ListCase{"grade_null", true, grade_text("null"), 1, 1},
        ListCase{"tile_not_an_object", false, tile_text("[\n    \"Maths\"\n  ]"), 1, 1},
        ListCase{"tile_name_a_number", false,
                 tile_text("{\n    \"name\": 7,\n    \"color\": \"#000000\",\n    \"r\": 1,\n    \"c\": 0,\n "
                           "   \"w\": 1,\n    \"h\": 1\n  }"),
                 1, 1},
        ListCase{"tile_real_width", false,
                 tile_text("{\n    \"name\": \"A\",\n    \"color\": \"#000000\",\n    \"r\": 1,\n    \"c\": "
                           "0,\n    \"w\": 1.5,\n    \"h\": 1\n  }"),
                 1, 1},
        ListCase{"tile_without_height", false,
                 tile_text("{\n    \"name\": \"A\",\n    \"color\": \"#000000\",\n    \"r\": 1,\n    \"c\": "
                           "0,\n    \"w\": 1\n  }"),
                 1, 1},
        ListCase{"tile_whole_real_row_is_used", false,
                 tile_text("{\n    \"name\": \"A\",\n    \"color\": \"#000000\",\n    \"r\": 1.0,\n    "
                           "\"c\": 0,\n    \"w\": 1.0,\n    \"h\": 1\n  }"),
                 2, 0},
        ListCase{"tile_with_members_of_its_own", false,
                 tile_text("{\n    \"icon\": [\n      1E400\n    ],\n    \"name\": \"A\",\n    \"color\": "
                           "\"#000000\",\n    \"r\": 1,\n    \"c\": 0,\n    \"w\": 1,\n    \"h\": 1\n  }"),
                 2, 0}),
    LabelName{});

// This plain TEST can share the suite name because the rows above are registered under
// Elements/ListTolerance.
TEST(ListTolerance, WholeRealIsUsedAsTheIntegerAndWrittenBackAsRead) {
    std::string why;
    // The input is on one line while the saved form is laid out over several, so the checks below
    // look for pieces of text rather than equal bytes.
    const auto tiles =
        store::parse_tiles(R"([{"name": "A", "color": "#000000", "r": 1.0, "c": 0, "w": 2e0, "h": 1}])", why);
    ASSERT_TRUE(tiles) << why;
    // Stops here on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(tiles->size(), 1U);
    EXPECT_EQ(tiles->front().r, 1);
    EXPECT_EQ(tiles->front().w, 2);
    const std::string written = store::tiles_saved_form(*tiles);
    // The comma in the searched text pins the end of the number, so neither 1 nor 1.05 would
    // match.
    EXPECT_NE(written.find("\"r\": 1.0,"), std::string::npos) << written;
    EXPECT_NE(written.find("\"w\": 2.0,"), std::string::npos)
        << written; // 2e0 is a real: the number text rule
    // The copy brings along what was read for r, which was 1.0. Once r is 3 that no longer fits,
    // and the new value is written as a plain integer: "3," would not match 3.0.
    auto moved = *tiles;
    moved.front().r = 3;
    EXPECT_NE(store::tiles_saved_form(moved).find("\"r\": 3,"), std::string::npos);
}

// ---- Whole files rewritten after one change ----------------------------------------------------------

class HandEditedFile : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(HandEditedFile, ConfigRecolouredChangesOnlyThatColour) {
    write_bytes(folder / "config.json", fixture("hand_edited_config.json"));
    auto read = store::read_user_config(folder.path());
    ASSERT_EQ(read.status, ReadStatus::loaded);
    // An assertion rather than an expectation, because the lines below index elements 0 and 1.
    ASSERT_EQ(read.value.size(), 2U); // Maths and Anglais; Français (w 1.5) and the text are kept
    EXPECT_EQ(read.kept.size(), 2U);
    EXPECT_EQ(read.value[0].r, 1);
    EXPECT_EQ(read.value[1].name, "Anglais");
    // Index 1 counts used tiles, not elements of the file: the kept ones are in read.kept and do
    // not shift it.
    read.value[1].color = "#ff0000";
    store::write_user_config(folder.path(), read.value, read.kept);
    // The expected file is a fixture of its own, so a changed layout, order or kept element fails
    // here as well as a wrong colour.
    EXPECT_TRUE(
        same_bytes(fixture("hand_edited_config_recoloured.json"), read_bytes(folder / "config.json")));
}

TEST_F(HandEditedFile, ConfigTileRemovedLeavesTheKeptElementsInTheirPlaces) {
    write_bytes(folder / "config.json", fixture("hand_edited_config.json"));
    auto read = store::read_user_config(folder.path());
    ASSERT_EQ(read.value.size(), 2U);
    // Just the used tile is removed; read.kept is handed over unchanged, so its elements have to
    // find their places with one neighbour fewer.
    read.value.erase(read.value.begin()); // Maths goes
    store::write_user_config(folder.path(), read.value, read.kept);
    const std::string before = fixture("hand_edited_config.json");
    // Offset 2 skips the opening bracket and its line feed. The second argument of substr is a
    // length, hence the second minus 2: were the text element's line to start at offset 100, the
    // block would be 98 bytes long. It takes in the comma and line feed after the tile, and relies
    // on Maths being the first element with the text right behind it.
    const std::string maths_block = before.substr(2, before.find("  \"Une note") - 2);
    std::string expected = before;
    // What remains is the bracket followed directly by the text element, with no blank line or
    // stray comma.
    expected.erase(2, maths_block.size());
    EXPECT_TRUE(same_bytes(expected, read_bytes(folder / "config.json")));
}

TEST_F(HandEditedFile, NotesWithOneMoreGradeChangeOnlyByThatGrade) {
    write_bytes(folder / "notes.json", fixture("hand_edited_notes.json"));
    auto read = store::read_user_notes(folder.path());
    ASSERT_EQ(read.status, ReadStatus::loaded);
    // Used: 15/20 (scale 20.0) and 8/10 (its coefficient text read as the default); kept: the scale 20.5
    // and the value "quinze": not shown and not in any average.
    ASSERT_EQ(read.value.size(), 2U);
    // The outer parentheses are needed: the preprocessor does not group by braces and would split
    // the macro's arguments at these commas.
    EXPECT_EQ(read.value[0], (store::Grade{"05/03/2026", 15.0, 20, "Maths"}));
    EXPECT_EQ(read.value[1], (store::Grade{"08/03/2026", 8.0, 10, "Anglais"}));
    EXPECT_EQ(read.kept.size(), 2U);
    // The four values leave coefficient at its default.
    read.value.push_back({"09/03/2026", 9.0, 20, "Maths"});
    store::write_user_notes(folder.path(), read.value, read.kept);
    EXPECT_TRUE(same_bytes(fixture("hand_edited_notes_one_more.json"), read_bytes(folder / "notes.json")));
}

TEST_F(HandEditedFile, NotesGradeDeletedAndChangedKeepsTheRest) {
    write_bytes(folder / "notes.json", fixture("hand_edited_notes.json"));
    auto read = store::read_user_notes(folder.path());
    ASSERT_EQ(read.value.size(), 2U);
    // Element 1 is the 8/10 grade. Its unreadable coefficient was taken as the default, and the
    // old text survives a rewrite until the field gets a different value.
    read.value[1].coefficient = 2.0; // the text "double" it held is replaced once it is really set
    store::write_user_notes(folder.path(), read.value, read.kept);
    std::string expected = fixture("hand_edited_notes.json");
    // 23 is the length of the searched text: 13 for the quoted name, 2 for the colon and space, 8
    // for the quoted word. The replacement is shorter, which replace allows.
    expected.replace(expected.find("\"coefficient\": \"double\""), 23, "\"coefficient\": 2.0");
    EXPECT_TRUE(same_bytes(expected, read_bytes(folder / "notes.json")));
}

TEST_F(HandEditedFile, UsersSignUpAddsOnlyTheNewRecord) {
    const fs::path file = folder / "users.json";
    write_bytes(file, fixture("hand_edited_users.json"));
    auto read = store::read_users(file);
    ASSERT_EQ(read.status, ReadStatus::loaded);
    // The size goes with the four names used in this test, ana, carl, dora and eli, two of which
    // are unusable.
    EXPECT_EQ(read.value.size(), 4U);
    EXPECT_EQ(read.value.unusable_count(), 2U); // carl (a number) and dora (a number as password)
    EXPECT_EQ(read.value.record("carl"), store::UserTable::Record::unusable);
    EXPECT_EQ(read.value.record("dora"), store::UserTable::Record::unusable);
    // Asking about an unusable record gives an ordinary mismatch, not an exception, so a caller
    // needs no special case for it.
    EXPECT_EQ(read.value.check_password("dora", "1234"), store::PasswordMatch::no);
    EXPECT_EQ(read.value.record("eli"), store::UserTable::Record::usable);
    EXPECT_TRUE(read.value.tutorial_done("ana"));  // 1
    EXPECT_FALSE(read.value.tutorial_done("eli")); // 0

    // The hash is given as finished text because a freshly salted one would differ on each run and
    // could not match a fixture.
    const store::AccountRecord fred{
        "$argon2id$v=19$m=65536,t=2,p=1$b3RoZXJzYWx0b3RoZXJzYQ$b3RoZXJoYXNob3RoZXJoYXNob3RoZXJoYXNob3RoZXI",
        2011, false, 0};
    // The change names one account and is saved against the table read above; the unusable records
    // must come through it untouched.
    EXPECT_EQ(store::save_account_change(file, store::AccountChange::new_account("fred", fred), read.value),
              store::ChangeOutcome::saved);
    EXPECT_TRUE(same_bytes(fixture("hand_edited_users_signed_up.json"), read_bytes(file)));
}

TEST_F(HandEditedFile, UsersTutorialEndTouchesOnlyThatMemberAndOnlyWhenItChanges) {
    const fs::path file = folder / "users.json";
    const std::string before = fixture("hand_edited_users.json");
    write_bytes(file, before);
    // Not const, because a saved change also updates this table, as the last check of the test
    // shows.
    auto table = store::read_users(file).value;

    // Already done by truthiness (1): nothing is written, the 1 stays.
    EXPECT_EQ(store::save_account_change(file, store::AccountChange::tutorial_end("ana"), table),
              store::ChangeOutcome::unchanged);
    // The outcome alone would not show that the 1 was left alone; a rewrite to true would fail
    // here.
    EXPECT_TRUE(same_bytes(before, read_bytes(file)));

    EXPECT_EQ(store::save_account_change(file, store::AccountChange::tutorial_end("eli"), table),
              store::ChangeOutcome::saved);
    std::string expected = before;
    // 18 is the length of the searched text: 15 for the quoted name, 2 for the colon and space, 1
    // for the digit. find stops at the first match, so eli's 0 must be the first in the fixture;
    // ana's 1 does not match.
    expected.replace(expected.find("\"tutorial_done\": 0"), 18, "\"tutorial_done\": true");
    EXPECT_TRUE(same_bytes(expected, read_bytes(file)));
    // The table in memory follows the file without being read again.
    EXPECT_TRUE(table.tutorial_done("eli"));
}

struct TruthCase {
    const char* label;
    const char* member; // the text after "tutorial_done": , or empty for none
    bool done;
};

// Holds no folder, since the rows are parsed straight from text.
class TutorialDoneTruthiness : public ::testing::TestWithParam<TruthCase> {};

TEST_P(TutorialDoneTruthiness, ReadsAsTheValueIsTrueOrFalse) {
    const TruthCase& row = GetParam();
    // The first character tells an empty text from a filled one. For "0" the record becomes
    // {"password": "x", "tutorial_done": 0}; for the empty text it has the password alone, with no
    // dangling comma.
    const std::string member = *row.member ? std::string(", \"tutorial_done\": ") + row.member : "";
    std::string why;
    const auto table = store::UserTable::parse("{\"ana\": {\"password\": \"x\"" + member + "}}", why);
    ASSERT_TRUE(table) << why;
    EXPECT_EQ(table->tutorial_done("ana"), row.done);
}

// Emptiness and zero decide, not meaning: the text "non" is true because it has characters, and
// [0] is true because it has an element, even a zero one. -0.0e5 is still zero and so false, while
// 1E400 is true although no double can hold it.
INSTANTIATE_TEST_SUITE_P(
    Values, TutorialDoneTruthiness,
    ::testing::Values(TruthCase{"missing", "", false}, TruthCase{"false_", "false", false},
                      TruthCase{"null_", "null", false}, TruthCase{"zero", "0", false},
                      TruthCase{"zero_real", "-0.0e5", false}, TruthCase{"empty_text", "\"\"", false},
                      TruthCase{"empty_list", "[]", false}, TruthCase{"empty_object", "{}", false},
                      TruthCase{"true_", "true", true}, TruthCase{"one", "1", true},
                      TruthCase{"small_real", "0.001", true}, TruthCase{"text", "\"non\"", true},
                      TruthCase{"list", "[0]", true}, TruthCase{"huge", "1E400", true}),
    LabelName{});

// ---- Numbers ------------------------------------------------------------------------------------------

TEST(NumberTexts, IntegersOfAnySizeAndNumbersBeyondADoubleKeepTheirDigits) {
    // e is 2 to the power 64, one more than an unsigned 64-bit integer holds. c is too large for a
    // double, and d so small that it would turn into zero. f does fit a double and is expected
    // back in the same spelling. The record has no password, yet it is parsed and written back.
    const std::string text =
        "{\n  \"ana\": {\n    \"a\": 99999999999999999999,\n    \"b\": -123456789012345678901234567890,\n"
        "    \"c\": 1E400,\n    \"d\": -2.5e-400,\n    \"e\": 18446744073709551616,\n    \"f\": 1.5e+300\n  "
        "}\n}";
    std::string why;
    const auto table = store::UserTable::parse(text, why);
    ASSERT_TRUE(table) << why;
    EXPECT_TRUE(same_bytes(text, table->saved_form()));
}

TEST(NumberTexts, OtherRealsFollowTheNumberTextRule) {
    std::string why;
    const auto table = store::UserTable::parse(R"({"ana": {"a": 1.50, "b": 1e2, "c": 0.1E1}})", why);
    ASSERT_TRUE(table) << why;
    // Reals within a double's range lose their original spelling: 1.50 drops its last zero, 1e2 is
    // spelled out as 100.0, and 0.1E1 becomes 1.0, keeping a fraction digit so that it stays a
    // real.
    EXPECT_EQ(table->saved_form(),
              "{\n  \"ana\": {\n    \"a\": 1.5,\n    \"b\": 100.0,\n    \"c\": 1.0\n  }\n}");
}

TEST(DocumentLookup, LargeObjectsFindEveryMemberAndTheFirstOfDuplicates) {
    store::Node object = store::Node::object();
    for (int i = 0; i < 1000; ++i)
        object.add("k" + std::to_string(i), store::Node::integer(i));
    // add neither replaces nor refuses a name that is already there, so the object now holds two
    // members called k7.
    object.add("k7", store::Node::integer(-1));
    for (int i = 0; i < 1000; ++i) {
        const store::Node* found = object.find("k" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        // At i = 7 this expects 7 and not -1: the earlier member wins.
        EXPECT_EQ(found->as_int64(), i);
    }
    // The names run from k0 to k999, so this is the first one past the end; a missing name gives a
    // null pointer.
    EXPECT_EQ(object.find("k1000"), nullptr);
    // 1000 names plus the second k7, which counts although find does not return it.
    EXPECT_EQ(object.size(), 1001U);
    const store::Node copy = object; // the copy builds its own index
    EXPECT_EQ(copy.find("k999")->as_int64(), 999);
}

} // namespace
