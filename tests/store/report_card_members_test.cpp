// The members added for report cards: a tile's "coef", a grade's "class_average" and "comment". Each is
// written only when set, read back as written, and a file holding them is written back byte for byte,
// unknown members included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

namespace plumaro::store {
namespace {

using testing_support::read_bytes;

std::string fixture(const std::string& name) {
    return read_bytes(std::filesystem::path(PLUMARO_STORE_FIXTURES) / name);
}

TEST(ReportCardMembers, TileCoefIsReadAndWrittenBackByteForByte) {
    const std::string text = fixture("report_card_config.json");
    std::string why;
    KeptElements kept;
    const auto tiles = parse_tiles(text, why, &kept);
    ASSERT_TRUE(tiles) << why;
    ASSERT_EQ(tiles->size(), 3u);
    EXPECT_EQ((*tiles)[0].coef, 3.0);
    EXPECT_EQ((*tiles)[1].coef, 0.0);
    EXPECT_EQ((*tiles)[2].coef, 1.0); // no member: 1
    EXPECT_EQ(tiles_saved_form(*tiles, kept), text);
}

TEST(ReportCardMembers, TileCoefIsWrittenOnlyWhenNotOne) {
    std::string why;
    auto tiles = parse_tiles(fixture("report_card_config.json"), why);
    ASSERT_TRUE(tiles);
    (*tiles)[0].coef = 1.0; // back to the default: the member goes
    (*tiles)[2].coef = 2.5; // set: added after the known members
    const std::string saved = tiles_saved_form(*tiles);
    EXPECT_EQ(saved.find("\"coef\": 3.0"), std::string::npos);
    EXPECT_NE(saved.find("\"h\": 1,\n    \"coef\": 2.5\n  }"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"coef\": 0.0,\n    \"shape\": \"round\""), std::string::npos) << saved;

    // The default tiles of a new account are written exactly as before.
    const std::string defaults = tiles_saved_form(default_tiles());
    EXPECT_EQ(defaults.find("coef"), std::string::npos);
}

TEST(ReportCardMembers, GradeMembersAreReadAndWrittenBackByteForByte) {
    const std::string text = fixture("report_card_notes.json");
    std::string why;
    KeptElements kept;
    const auto grades = parse_grades(text, why, &kept);
    ASSERT_TRUE(grades) << why;
    ASSERT_EQ(grades->size(), 3u);
    EXPECT_EQ((*grades)[0].class_average, 11.5);
    EXPECT_EQ((*grades)[0].comment, "Très bien, continue ainsi.");
    EXPECT_EQ((*grades)[1].class_average, 6.25);
    EXPECT_EQ((*grades)[1].comment, "");
    EXPECT_FALSE((*grades)[2].class_average);
    EXPECT_EQ(grades_saved_form(*grades, kept), text);
}

TEST(ReportCardMembers, NewGradesWriteTheMembersInOrderOnlyWhenSet) {
    Grade with{"05/03/2026", 15.5, 20, "Maths", 2.0, "Contrôle"};
    with.class_average = 11.5;
    with.comment = "Très bien, continue ainsi.";
    Grade english{"06/03/2026", 7.0, 10, "Anglais"};
    english.class_average = 6.25;
    english.comment = {};
    const std::vector<Grade> grades{with, english, Grade{"07/03/2026", 12.0, 20, "Arts"}};
    // The fixture less the member this version does not know.
    std::string expected = fixture("report_card_notes.json");
    const std::string unknown = ",\n    \"teacher\": \"Mme Martin\"";
    expected.erase(expected.find(unknown), unknown.size());
    EXPECT_EQ(grades_saved_form(grades), expected);
}

TEST(ReportCardMembers, ClearingAMemberOfAReadGradeRemovesItAndKeepsTheRest) {
    std::string why;
    auto grades = parse_grades(fixture("report_card_notes.json"), why);
    ASSERT_TRUE(grades);
    (*grades)[1].class_average.reset();
    (*grades)[0].comment.clear();
    const std::string saved = grades_saved_form(*grades);
    EXPECT_EQ(saved.find("6.25"), std::string::npos);
    EXPECT_EQ(saved.find("comment"), std::string::npos);
    EXPECT_NE(saved.find("\"subject\": \"Anglais\",\n    \"teacher\": \"Mme Martin\""), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\"class_average\": 11.5"), std::string::npos);
}

TEST(ReportCardMembers, LargeListsWithAFewSetMembersSaveAsTheGeneralWriterDoes) {
    // Large enough for the writer's parallel runs; one grade in a late run holds a comment.
    std::vector<Grade> grades(40000, Grade{"01/12/2026", 12.5, 20, "Français"});
    grades[33333].comment = "À revoir";
    grades[5].class_average = 9.0;
    const std::string saved = grades_saved_form(grades);
    std::string why;
    const auto read = parse_grades(saved, why);
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->size(), grades.size());
    EXPECT_EQ((*read)[33333].comment, "À revoir");
    EXPECT_EQ((*read)[5].class_average, 9.0);
    EXPECT_EQ((*read)[6], grades[6]);
    // Without the members the list is written as before: four members a grade.
    grades[33333].comment.clear();
    grades[5].class_average.reset();
    EXPECT_EQ(grades_saved_form(grades).find("class_average"), std::string::npos);
}

TEST(ReportCardMembers, AClassAverageThatIsNotANumberIsKeptAsReadAndCountsAsUnset) {
    const std::string text =
        "[\n  {\n    \"date\": \"d\",\n    \"value\": 1.0,\n    \"scale\": 20,\n    \"subject\": "
        "\"Maths\",\n    \"class_average\": \"douze\"\n  }\n]";
    std::string why;
    const auto grades = parse_grades(text, why);
    ASSERT_TRUE(grades);
    ASSERT_EQ(grades->size(), 1u);
    EXPECT_FALSE((*grades)[0].class_average);
    EXPECT_EQ(grades_saved_form(*grades), text);
}

} // namespace
} // namespace plumaro::store
