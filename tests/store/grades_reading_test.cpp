// The straight reader of the grade list's saved form gives what the general reader gives, and leaves
// every other text to it.
#include "store/grades_reading.h"
#include "store/records.h"
#include "store/saved_file_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace store = plumaro::store;

void expect_same_as_general(std::string_view text, bool read_straight) {
    SCOPED_TRACE(std::string(text));
    std::string why;
    store::KeptElements kept;
    const auto general = store::parse_grades_from_document(text, why, &kept);
    const auto straight = store::read_saved_grades(text);
    EXPECT_EQ(straight.has_value(), read_straight);
    if (!straight)
        return;
    ASSERT_TRUE(general) << why;
    EXPECT_TRUE(kept.empty());
    ASSERT_EQ(straight->size(), general->size());
    for (std::size_t at = 0; at < general->size(); ++at) {
        EXPECT_EQ((*straight)[at], (*general)[at]) << at;
        EXPECT_EQ((*general)[at].original.element(), nullptr) << at; // nothing kept beside it either way
        EXPECT_EQ(std::signbit((*straight)[at].value), std::signbit((*general)[at].value));
    }
}

TEST(SavedGradesReading, MatchesTheGeneralReaderOnWhatTheStoreWrites) {
    std::mt19937 random(7);
    const std::vector<std::string> texts = {
        "",         "Maths",   "Géographie", "a\"b\\c",      "tab\tline\nend",
        "\x01\x1f", "😀 émoji", "/slash/",    "\xe2\x80\xae", std::string(300, 'x')};
    const std::vector<double> numbers = {0.0,
                                         -0.0,
                                         15.0,
                                         9.5,
                                         1.0 / 3.0,
                                         1e16,
                                         1e-5,
                                         123456789.125,
                                         -2.0,
                                         std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::max()};
    for (int list = 0; list < 200; ++list) {
        std::vector<store::Grade> grades;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int at = 0; at < count; ++at) {
            // Any text but the last, longer than a date can be, as the date.
            store::Grade grade{texts[random() % (texts.size() - 1)], numbers[random() % numbers.size()],
                               static_cast<std::int64_t>(random() % 3 == 0 ? -5 : 20),
                               texts[random() % texts.size()]};
            if (random() % 3 == 0)
                grade.coefficient = numbers[random() % numbers.size()];
            if (random() % 3 == 0)
                grade.title = texts[random() % texts.size()];
            grades.push_back(grade);
        }
        expect_same_as_general(store::grades_saved_form(grades), true);
    }
    // A date text longer than a date is left to the general reader, which finds the grade unusable.
    expect_same_as_general(store::grades_saved_form({store::Grade{std::string(65, '1'), 15.0, 20, "Maths"}}),
                           false);
}

TEST(SavedGradesReading, LeavesEveryOtherFormToTheGeneralReader) {
    const std::string one = "[\n  {\n    \"date\": \"d\",\n    \"value\": 15.0,\n    \"scale\": 20,\n    "
                            "\"subject\": \"Maths\"\n  }\n]";
    expect_same_as_general(one, true);
    const std::string escaped = "[\n  {\n    \"date\": \"\\u00e9t\\u00E9 \\ud83d\\ude00 \\/\",\n    "
                                "\"value\": 15.0,\n    \"scale\": 20,\n"
                                "    \"subject\": \"Maths\"\n  }\n]";
    expect_same_as_general(escaped, true);
    const auto variant = [&](const std::string& from, const std::string& to) {
        std::string text = one;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    for (const std::string& other : {
             variant("15.0", "15"),    // an integer text: kept as read by the general reader
             variant("15.0", "15.00"), // not the number text form
             variant("15.0", "1.5e1"),
             variant("20,", "20.0,"),
             variant("20,", "020,"),
             variant("\"Maths\"\n",
                     "\"Maths\",\n    \"comment\": \"x\"\n"), // a member this version does not use
             variant("\"Maths\"\n", "\"Maths\",\n    \"coefficient\": 1.0\n"),
             variant("\"Maths\"\n", "\"Maths\",\n    \"title\": \"\"\n"),
             variant("[\n", "\xef\xbb\xbf[\n"),    // a byte order mark
             one + " ",                            // white space after the list
             variant("  {", "{"),                  // another layout
             variant("\"d\"", "\"\\ud83d\""),      // a surrogate alone: not JSON
             variant("\"d\"", "\"\xc3\x28\""),     // not UTF-8
             variant("\"d\"", "\"\xed\xa0\x80\""), // an encoded surrogate
             variant("\"d\"", "\"\t\""),           // a raw control character
             variant("\"d\"", "\"\\x\""),
             variant("15.0", "1e400"),
             std::string("[]"),
             std::string("[\n  \"?\"\n]"),
         })
        expect_same_as_general(other, false);
}

} // namespace
