// The saved-file form shared by users.json, config.json and notes.json.
#include "store/account_table.h"
#include "store/record_form.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/json_nodes.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

namespace store = plumaro::store;
using namespace plumaro::store::testing_support;

// One row of the table below: the value given to the writer and the exact bytes it must produce.
// The label goes to LabelName, which names the test, so it has to be unique and made of letters,
// digits and underscores, as GoogleTest requires.
struct FormCase {
    const char* label;
    Json value;
    std::string text;
};

class SavedForm : public ::testing::TestWithParam<FormCase> {};

// The writer is checked in both directions: its bytes against the row, then the same bytes through
// Json's own parser, so that a row whose expected text is not valid JSON fails as well.
TEST_P(SavedForm, WritesTheExactTextAndReadsBack) {
    const FormCase& row = GetParam();
    const std::string text = store::saved_form(node_of(row.value));
    EXPECT_TRUE(same_bytes(row.text, text));
    const Json back = Json::parse(text);
    EXPECT_EQ(back, row.value);
    // Json compares numbers by value, so 15 and 15.0 are equal to the check above. The kind of
    // number is therefore compared on its own.
    EXPECT_EQ(back.is_number_float(), row.value.is_number_float())
        << "a real read back as an integer or the reverse";
}

// Members go in one at a time, in the order listed; the row that expects z, a, m relies on this. A
// name listed twice would leave one member holding the later value.
Json object_of(std::initializer_list<std::pair<const char*, Json>> members) {
    Json out = Json::object();
    for (const auto& [name, value] : members)
        out[name] = value;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SavedForm,
    ::testing::Values(
        FormCase{"empty_object", Json::object(), "{}"}, FormCase{"empty_array", Json::array(), "[]"},
        FormCase{"empties_inside_an_object", object_of({{"a", Json::object()}, {"b", Json::array()}}),
                 "{\n  \"a\": {},\n  \"b\": []\n}"},
        FormCase{"members_keep_their_order", object_of({{"z", 1}, {"a", 2}, {"m", 3}}),
                 "{\n  \"z\": 1,\n  \"a\": 2,\n  \"m\": 3\n}"},
        FormCase{
            "nesting_adds_two_spaces_a_level",
            Json::array({object_of({{"list", Json::array({1, Json::array({true, false}), nullptr})}})}),
            "[\n  {\n    \"list\": [\n      1,\n      [\n        true,\n        false\n      ],\n      null\n"
            "    ]\n  }\n]"},
        FormCase{"integer_stays_an_integer", Json(15), "15"}, FormCase{"negative_integer", Json(-3), "-3"},
        FormCase{"whole_real_keeps_its_point", Json(15.0), "15.0"},
        FormCase{"real_in_exponent_form", Json(1e16), "1e+16"},
        FormCase{"small_real_in_exponent_form", Json(1.5e-05), "1.5e-05"},
        FormCase{"shortest_real_that_reads_back", Json(0.1 + 0.2), "0.30000000000000004"},
        FormCase{"largest_integer", Json(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        FormCase{"smallest_integer", Json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        FormCase{"unsigned_beyond_int64", Json(std::numeric_limits<std::uint64_t>::max()),
                 "18446744073709551615"},
        FormCase{"booleans_and_null", Json::array({true, false, nullptr}), "[\n  true,\n  false,\n  null\n]"},
        FormCase{"quote_and_backslash_escaped", Json("say \"hi\" \\ bye"), R"("say \"hi\" \\ bye")"},
        FormCase{"short_control_escapes", Json("\b\f\n\r\t"), R"("\b\f\n\r\t")"},
        FormCase{"other_controls_as_u_escapes", Json(std::string("\x01\x1f\0", 3)),
                 R"("\u0001\u001f\u0000")"},
        FormCase{"delete_and_slash_as_themselves", Json("\x7f/"), "\"\x7f/\""},
        FormCase{"non_ascii_as_itself", Json("Zoé — 日本 😀"), "\"Zoé — 日本 😀\""},
        FormCase{"member_names_escaped_and_raw", object_of({{"Zoé \"Z\"", "é"}}),
                 "{\n  \"Zoé \\\"Z\\\"\": \"é\"\n}"}),
    LabelName{});

// JSON has no form for infinity or NaN. Both ways of writing must throw: the general writer when
// given a node, and the grade writer when given a list.
TEST(SavedFormNumbers, NonFiniteRealIsRefusedRatherThanWrittenUnreadable) {
    EXPECT_THROW(store::saved_form(node_of(Json(std::numeric_limits<double>::infinity()))),
                 std::runtime_error);
    EXPECT_THROW(store::grades_saved_form({{"d", std::numeric_limits<double>::quiet_NaN(), 20, "Maths"}}),
                 std::runtime_error);
}

// ---- Whole files ----------------------------------------------------------------------------------------

class SavedFiles : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so a notes.json or users.json written by
    // one test is not seen by the next.
    TemporaryFolder folder;
};

// The test does not create the user's folder, so write_user_config has to. The accent in its name
// also takes a non-ASCII path through both the write and the read.
TEST_F(SavedFiles, DefaultConfigMatchesFixture) {
    const fs::path user_dir = folder / "user_Zoé";
    store::write_user_config(user_dir, store::default_tiles());
    const std::string written = read_bytes(user_dir / "config.json");
    EXPECT_TRUE(same_bytes(fixture("default_config.json"), written));

    const auto back = store::read_user_config(user_dir);
    ASSERT_EQ(back.status, store::ReadStatus::loaded);
    EXPECT_EQ(back.value, store::default_tiles());
}

// Each row brings a different difficulty: a whole real, a plain fraction with a cedilla in the
// subject, a date that is free text with a real needing seventeen digits, and an empty date with a
// real in exponent form. notes.json among the fixtures holds these same rows, so the two change
// together.
std::vector<store::Grade> sample_grades() {
    return {{"05/03/2026", 15.0, 20, "Maths"},
            {"12/03/2026", 7.25, 10, "Français"},
            {"hier", 0.1 + 0.2, 30, "Géographie"},
            {"", 1.5e-05, 100, "Maths/Algèbre"}};
}

TEST_F(SavedFiles, NotesMatchFixtureAndReadBackExactly) {
    store::write_user_notes(folder.path(), sample_grades());
    EXPECT_TRUE(same_bytes(fixture("notes.json"), read_bytes(folder / "notes.json")));

    const auto back = store::read_user_notes(folder.path());
    ASSERT_EQ(back.status, store::ReadStatus::loaded);
    // Equality is exact here, reals included: 0.1 + 0.2 read back as 0.3 would fail.
    EXPECT_EQ(back.value, sample_grades());
}

// The reference for the tests below. It builds a node for each grade and passes the list to
// saved_form, whose bytes the SavedForm rows pin down, so a difference from grades_saved_form
// points at the latter.
std::string general_form(const std::vector<store::Grade>& grades) {
    store::Node list = store::Node::array();
    for (const auto& grade : grades)
        list.push_back(store::to_node(grade));
    return store::saved_form(list);
}

TEST(GradesSavedForm, SameBytesAsTheGeneralWriter) {
    // The three rows added to the sample bring escapes in both texts, a negative zero, reals in
    // exponent form, and a scale that is negative or zero.
    std::vector<store::Grade> grades = sample_grades();
    grades.push_back({"tab\there \"quoted\" back\\slash \x01", -0.0, 20, "new\nline"});
    grades.push_back({"05/03/2026", 1e+16, -5, ""});
    grades.push_back({"05/03/2026", -1.2345678901234568e+17, 0, "Zoé"});
    // Comparing each prefix, from the empty list up to all seven grades, covers the brackets and
    // commas at every length, and the printed count tells which grade first makes the bytes
    // differ.
    for (std::size_t count = 0; count <= grades.size(); ++count) {
        const std::vector<store::Grade> prefix(grades.begin(), grades.begin() + static_cast<long>(count));
        EXPECT_EQ(store::grades_saved_form(prefix), general_form(prefix)) << count;
    }
    EXPECT_THROW(store::grades_saved_form({{"d", std::numeric_limits<double>::infinity(), 20, "Maths"}}),
                 std::runtime_error);
}

// Texts are scanned eight bytes at a time for what needs an escape: each such character, and bytes just
// beside the ones that do (0x1f, 0x20, non-ASCII), at every place of a text longer than two words.
TEST(GradesSavedForm, EscapesFoundAtEveryPlaceOfAText) {
    std::vector<store::Grade> grades;
    // '!' and '#' are the neighbours of the quote (0x22), '[' and ']' those of the backslash
    // (0x5c). The last two characters have their top bit set, which a comparison of signed bytes
    // would take for values below 0x20.
    for (const char special :
         {'"', '\\', '\x01', '\x1f', '\n', '\x20', '!', '#', '[', ']', '\x7f', '\x80', '\xc3'}) {
        // Nineteen bytes make two words of eight and three bytes left over, so the special
        // character visits each position of a word and the tail as well.
        for (std::size_t place = 0; place < 19; ++place) {
            std::string text(19, 'a');
            text[place] = special;
            // The same text is used in three ways: as it is in the date, moved two bytes along by
            // the é in the subject, and cut just after the special character in the title, which
            // gives lengths from 1 to 19.
            grades.push_back({text, 1.0, 20, "é" + text, 1.0, text.substr(0, place + 1)});
        }
    }
    EXPECT_EQ(store::grades_saved_form(grades), general_form(grades));
}

// Values and coefficients are written from their hundredths when they are whole hundredths: every such
// number, and every number just beside one, must keep the bytes of the general writer.
TEST(GradesSavedForm, ValuesNearWholeHundredthsKeepTheGeneralBytes) {
    std::vector<store::Grade> grades;
    // Puts the number in both places where a real is written, the value and the coefficient. For
    // zero the coefficient becomes 1.0; -0.0 compares equal to 0.0 and so takes the same path.
    const auto add = [&](double value) {
        grades.push_back({"05/03/2026", value, 20, "Maths", value == 0.0 ? 1.0 : value});
    };
    // Chosen by hand: both zeros, numbers with three decimals such as 2.675, magnitudes around a
    // billion and beyond, and the smallest and largest doubles.
    for (double value : {0.0,
                         -0.0,
                         0.01,
                         0.05,
                         0.1,
                         0.5,
                         1.0,
                         10.0,
                         100.0,
                         100.25,
                         -3.5,
                         -0.07,
                         0.1 + 0.2,
                         1.005,
                         2.675,
                         1e-4,
                         5e-5,
                         0.015,
                         999999999.99,
                         1e9,
                         1e9 - 0.01,
                         123456789.12,
                         1e15,
                         1e16,
                         std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min()})
        add(value);
    // Covers -20.00 to 200.00 in steps of one hundredth. Dividing by 100.0 gives the double
    // nearest to the decimal, the one whose shortest text has at most two decimals.
    for (int hundredths = -2000; hundredths <= 20000; ++hundredths) {
        const double value = hundredths / 100.0;
        add(value);
        // The very next double must not be taken for the hundredth: just above 15.0 the general
        // writer gives 15.000000000000002, and rounding it to 15.0 would change the grade when it
        // is read back.
        add(std::nextafter(value, 1e300));
        add(std::nextafter(value, -1e300));
    }
    // These come from a sum instead of a division by 100, and run from 0.25 to 20.15, each ten
    // times over.
    for (int index = 0; index < 2000; ++index)
        add((index % 200) / 10.0 + 0.25);
    EXPECT_EQ(store::grades_saved_form(grades), general_form(grades));
}

// A large list goes to the file in pieces of a buffer: grades across the pieces' edges, a text whose
// escapes alone outgrow a piece, and the file is still the general writer's bytes.
TEST_F(SavedFiles, LargeGradeListIsWrittenWithTheGeneralBytes) {
    std::vector<store::Grade> grades;
    for (int index = 0; index < 6000; ++index)
        grades.push_back({"05/03/2026", index / 4.0, 20, index % 3 == 0 ? "Maths \"a\"" : "Géographie",
                          index % 5 == 0 ? 2.0 : 1.0,
                          index % 7 == 0 ? "contrôle\tn°" + std::to_string(index) : ""});
    grades.insert(grades.begin() + 2500,
                  store::Grade{"06/03/2026", 12.5, 20, "Maths", 1.0, std::string(90000, '\x01')});
    // A long text with nothing to escape, as the last grade, followed only by the closing of the
    // list.
    grades.push_back({"07/03/2026", 0.1 + 0.2, 30, std::string(50000, 'e')});
    store::write_user_notes(folder.path(), grades);
    const std::string written = read_bytes(folder / "notes.json");
    EXPECT_TRUE(same_bytes(general_form(grades), written));
    // The text made in memory has to agree with the file as well, not just with the general
    // writer.
    EXPECT_EQ(store::grades_saved_form(grades), written);
    const auto back = store::read_user_notes(folder.path());
    ASSERT_EQ(back.status, store::ReadStatus::loaded);
    EXPECT_EQ(back.value, grades);
}

// A list of tens of thousands of grades is made in runs by several threads and written in order: at every
// count around the edges of the runs, with a text that outgrows a run's buffer and texts to escape, the
// file and the text made in memory are the general writer's bytes.
TEST_F(SavedFiles, ListMadeByRunsOnSeveralThreadsHasTheGeneralBytes) {
    // Grades that differ by index, so that two runs written in the wrong order, or one written
    // twice, would change the bytes. Quotes, tabs and accents are spread through the list to put
    // escapes in each run.
    const auto many = [](std::size_t count) {
        std::vector<store::Grade> grades;
        grades.reserve(count);
        for (std::size_t index = 0; index < count; ++index)
            grades.push_back({std::to_string(index % 28 + 1) + "/03/2026",
                              static_cast<double>(index % 401) / 20.0, 20,
                              index % 3 == 0 ? "Maths \"a\"" : "Géographie", index % 5 == 0 ? 0.5 : 1.0,
                              index % 11 == 0 ? "n°\t" + std::to_string(index) : ""});
        return grades;
    };
    // 16384 is four times 4096, so the first three counts fall just before, on and just after a
    // whole number of runs. The last two do the same on either side of nine runs.
    for (const std::size_t count : {std::size_t{16383}, std::size_t{16384}, std::size_t{16385},
                                    std::size_t{4096 * 9 - 1}, std::size_t{4096 * 9 + 1}}) {
        SCOPED_TRACE(count);
        std::vector<store::Grade> grades = many(count);
        // Index 5000 lies between 4096 and 8191, hence in the second run. Only 16384 is even, so
        // that count alone goes without the long title.
        if (count % 2 == 1) // escapes that alone outgrow the buffer of a run, in the second run
            grades[5000].title = std::string(200000, '\x01');
        store::write_user_notes(folder.path(), grades);
        const std::string expected = general_form(grades);
        EXPECT_TRUE(same_bytes(expected, read_bytes(folder / "notes.json")));
        EXPECT_TRUE(same_bytes(expected, store::grades_saved_form(grades)));
    }
}

// What the direct writer refuses, found by a thread in a late run: a grade that keeps what it was read
// from sends the whole list to the general writer (which keeps the member this version does not know),
// a number that is not finite fails the save and leaves the earlier file.
TEST_F(SavedFiles, LargeListRefusalsFoundInALateRunKeepTheirMeaning) {
    std::vector<store::Grade> grades;
    for (int index = 0; index < 30000; ++index)
        grades.push_back({"05/03/2026", index % 20 + 0.5, 20, "Maths"});
    std::string why;
    // The grade has to come from parse_grades: one built from its fields would have no "kept"
    // member to preserve.
    auto read = store::parse_grades(
        R"([{"date": "01/03/2026", "value": 12, "scale": 20, "subject": "Arts", "kept": 1}])", why);
    ASSERT_TRUE(read) << why;
    // With runs of 4096, index 25000 is in the seventh, so several earlier runs hold nothing but
    // plain grades when this one is met.
    grades.insert(grades.begin() + 25000, read->front());
    store::write_user_notes(folder.path(), grades);
    const std::string written = read_bytes(folder / "notes.json");
    EXPECT_NE(written.find("\"kept\": 1"), std::string::npos);
    EXPECT_EQ(store::read_user_notes(folder.path()).value, grades);

    // Taking the parsed grade out leaves only plain ones, so the NaN below is met by the direct
    // writer and not by the general one.
    grades.erase(grades.begin() + 25000);
    grades[27000].value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(store::write_user_notes(folder.path(), grades), std::runtime_error);
    EXPECT_THROW(store::grades_saved_form(grades), std::runtime_error);
    // The earlier file still stands byte for byte, and the folder holds no temporary file from the
    // failed save.
    EXPECT_EQ(read_bytes(folder / "notes.json"), written);
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

// Empty content is written as the bare brackets, with no line break inside or after them.
TEST_F(SavedFiles, EmptyListsAndTable) {
    store::write_user_notes(folder.path(), {});
    EXPECT_TRUE(same_bytes("[]", read_bytes(folder / "notes.json")));
    store::write_users(folder / "users.json", store::UserTable());
    EXPECT_TRUE(same_bytes("{}", read_bytes(folder / "users.json")));
}

// Returns a new table on each call, so a test can compare a table read from disk with one that
// never went through a file. The fixture users_two_accounts.json holds the same two records, so
// both change together.
store::UserTable two_accounts() {
    store::UserTable users;
    users.add("Zoé", store::AccountRecord{"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                                          "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g",
                                          2012, false, 0});
    users.add("lucas", store::AccountRecord{"$argon2id$v=19$m=65536,t=2,p=1$b3RoZXJzYWx0b3RoZXJzYQ$"
                                            "b3RoZXJoYXNob3RoZXJoYXNob3RoZXJoYXNob3RoZXI",
                                            1950, true, 0});
    return users;
}

TEST_F(SavedFiles, UsersTableMatchesFixtureAndSurvivesARewrite) {
    const fs::path users_file = folder / "users.json";
    store::write_users(users_file, two_accounts());
    const std::string expected = fixture("users_two_accounts.json");
    EXPECT_TRUE(same_bytes(expected, read_bytes(users_file)));

    const auto back = store::read_users(users_file);
    ASSERT_EQ(back.status, store::ReadStatus::loaded);
    EXPECT_TRUE(back.value.document() == two_accounts().document());
    // Reading and writing again changes nothing, member order included.
    store::write_users(users_file, back.value);
    EXPECT_TRUE(same_bytes(expected, read_bytes(users_file)));
}

TEST_F(SavedFiles, MembersThisVersionDoesNotUseSurviveARewrite) {
    // The text is already in the saved form, with two spaces a level and no final line break. Any
    // difference after the rewrite therefore comes from a lost, moved or reformatted member, such
    // as the real 1.25 inside "theme".
    const std::string text = "{\n  \"ana\": {\n    \"password\": \"x\",\n    \"birth_year\": 2001,\n"
                             "    \"theme\": {\n      \"dark\": true,\n      \"zoom\": 1.25\n    },\n"
                             "    \"score\": 3\n  }\n}";
    write_bytes(folder / "users.json", text);
    const auto read = store::read_users(folder / "users.json");
    ASSERT_EQ(read.status, store::ReadStatus::loaded);
    store::write_users(folder / "users.json", read.value);
    EXPECT_TRUE(same_bytes(text, read_bytes(folder / "users.json")));
}

} // namespace

namespace {

TEST(GradeMembers, CoefficientAndTitleAreWrittenOnlyWhenSet) {
    using plumaro::store::Grade;
    const std::vector<Grade> plain{{"05/03/2026", 15.0, 20, "Maths"}};
    const std::string plain_form = plumaro::store::grades_saved_form(plain);
    // The member names are searched for in the whole text, which works because no date or subject
    // of this grade contains them.
    EXPECT_EQ(plain_form.find("coefficient"), std::string::npos);
    EXPECT_EQ(plain_form.find("title"), std::string::npos);

    Grade set{"05/03/2026", 15.0, 20, "Maths"};
    set.coefficient = 2.0;
    set.title = "Contrôle chapitre 3";
    const std::string form = plumaro::store::grades_saved_form({set});
    EXPECT_EQ(form, "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.0,\n    \"scale\": 20,\n"
                    "    \"subject\": \"Maths\",\n    \"coefficient\": 2.0,\n"
                    "    \"title\": \"Contrôle chapitre 3\"\n  }\n]");
    // general_form is reachable here because unnamed namespaces in the same scope of one source
    // file are one and the same namespace.
    EXPECT_EQ(form, general_form({set}));
    std::string why;
    const auto read = plumaro::store::parse_grades(form, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->front(), set);
}

} // namespace
