// The number text rule (every number on screen and in the saved files) and the two-decimal average.
#include "numbers/number_text.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using plumaro::number_text;
using plumaro::two_decimals_text;
namespace store = plumaro::store;
using plumaro::store::testing_support::LabelName;

struct RealCase {
    const char* label;
    double value;
    const char* text;
};

class RealNumberText : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealNumberText, IsShortestFormThatReadsBack) {
    const RealCase& row = GetParam();
    // The text and the double pin different things: the table fixes the exact spelling, and
    // reading it back shows that no digit was lost. 0.1 + 0.2 needs 17 digits, for "0.3" would
    // read back as another double.
    const std::string text = number_text(row.value);
    EXPECT_EQ(text, row.text);
    // NaN compares unequal even to itself, so the "nan" row would fail the read-back check however
    // well it was written.
    if (std::isfinite(row.value)) {
        const double back = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(back, row.value) << text << " does not read back as the same double";
        // -0.0 == 0.0 is true, so equality alone would let a lost minus sign pass.
        EXPECT_EQ(std::signbit(back), std::signbit(row.value));
    }
}

constexpr double inf = std::numeric_limits<double>::infinity();

// The rows sit on both sides of each switch of form. Decimal exponents from -4 to 15 are written
// out with a point, so 1e15 gives "1000000000000000.0" and 0.0001 stays as it is. One step further
// gives the exponent form, "1e+16" and "1e-05", with a sign and at least two exponent digits.
INSTANTIATE_TEST_SUITE_P(
    Values, RealNumberText,
    ::testing::Values(
        RealCase{"whole_value_keeps_a_point", 15.0, "15.0"}, RealCase{"zero", 0.0, "0.0"},
        RealCase{"negative_zero", -0.0, "-0.0"}, RealCase{"half", 0.5, "0.5"},
        RealCase{"negative_whole", -15.0, "-15.0"}, RealCase{"hundred", 100.0, "100.0"},
        RealCase{"sum_that_is_not_three_tenths", 0.1 + 0.2, "0.30000000000000004"},
        RealCase{"exponent_minus_four_is_positional", 0.0001, "0.0001"},
        RealCase{"several_digits_at_exponent_minus_four", 0.00012345, "0.00012345"},
        RealCase{"exponent_minus_five_is_exponent_form", 1e-05, "1e-05"},
        RealCase{"just_below_minus_four", 9.999e-05, "9.999e-05"},
        RealCase{"one_and_a_half_hundred_thousandth", 1.5e-05, "1.5e-05"},
        RealCase{"negative_small", -1.5e-05, "-1.5e-05"},
        RealCase{"exponent_fifteen_is_positional", 1e15, "1000000000000000.0"},
        RealCase{"sixteen_digits_at_exponent_fifteen", 9999999999999998.0, "9999999999999998.0"},
        RealCase{"fraction_at_exponent_fourteen", 123456789012345.6, "123456789012345.6"},
        RealCase{"exponent_sixteen_is_exponent_form", 1e16, "1e+16"},
        RealCase{"negative_large", -1e16, "-1e+16"},
        RealCase{"many_digits_in_exponent_form", 1.2345678901234568e+17, "1.2345678901234568e+17"},
        RealCase{"three_digit_exponent", 1e100, "1e+100"},
        RealCase{"largest_double", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        RealCase{"smallest_subnormal", 5e-324, "5e-324"}, RealCase{"infinity", inf, "inf"},
        RealCase{"negative_infinity", -inf, "-inf"},
        RealCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    LabelName{});

// The braces pick the 64-bit integer overload, which adds no ".0". The smallest value is a case of
// its own because its magnitude does not fit in int64_t, so code that negates first would
// overflow.
TEST(IntegerNumberText, IsPlainDecimal) {
    EXPECT_EQ(number_text(std::int64_t{0}), "0");
    EXPECT_EQ(number_text(std::int64_t{2013}), "2013");
    EXPECT_EQ(number_text(std::int64_t{-7}), "-7");
    EXPECT_EQ(number_text(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(number_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct AverageCase {
    const char* label;
    double value;
    const char* text;
};

class TwoDecimalsText : public ::testing::TestWithParam<AverageCase> {};

// Rounding looks at the value the double really holds, not at the decimal typed. 2.675 is stored
// just below the tie and gives 2.67, while 0.005 is stored just above and gives 0.01. 0.375 and
// 1.125 are held exactly, so they are true ties and go to the even digit: 0.38 and 1.12.
TEST_P(TwoDecimalsText, RoundsTheExactDouble) {
    EXPECT_EQ(two_decimals_text(GetParam().value), GetParam().text);
}

// Averages are computed as the gradebook does: value / scale * 20 per grade, summed, divided by the count.
INSTANTIATE_TEST_SUITE_P(
    Values, TwoDecimalsText,
    ::testing::Values(
        AverageCase{"fifteen_of_twenty_and_seven_of_ten", (15.0 / 20 * 20 + 7.0 / 10 * 20) / 2, "14.50"},
        AverageCase{"one_of_thirty", 1.0 / 30 * 20, "0.67"},
        AverageCase{"exact_tie_goes_to_even", 1.125 / 20 * 20, "1.12"},
        AverageCase{"exact_tie_goes_up_to_even", 0.375, "0.38"},
        AverageCase{"double_just_below_the_tie", 2.675, "2.67"},
        AverageCase{"double_just_above_the_tie", 0.005, "0.01"}, AverageCase{"whole", 20.0, "20.00"},
        AverageCase{"zero", 0.0, "0.00"}, AverageCase{"rounds_up_into_the_units", 19.999, "20.00"},
        AverageCase{"negative_tie", -1.125, "-1.12"}, AverageCase{"large", 1e20, "100000000000000000000.00"},
        AverageCase{"infinity", inf, "inf"},
        AverageCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    LabelName{});

// The desktop toolkit switches the C library to the user's locale at start; in French that makes the
// decimal separator a comma for printf-style formatting. Numbers on screen and on disk must not follow it.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            // setlocale returns null and changes nothing when the system lacks the locale, so the
            // loop can simply try the next name.
            if (std::setlocale(LC_ALL, name) != nullptr)
                return;
        }
        // No such locale installed: build one into the test's folder when the system can.
        const std::string command =
            "localedef -i fr_FR -f UTF-8 '" + (folder / "fr_FR.UTF-8").string() + "' >/dev/null 2>&1";
        // LOCPATH is set only after localedef succeeds, and before setlocale, since glibc reads it
        // while looking the locale up.
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder.path().c_str(), 1);
            if (std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr)
                return;
        }
        // Skipping in SetUp keeps the test body from running, while TearDown still runs.
        GTEST_SKIP() << "no locale with a decimal comma can be set here";
    }
    void TearDown() override {
        // The locale belongs to the whole process. Left at a decimal comma, it would make strtod
        // in RealNumberText stop at the point and read "0.5" as 0.
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    plumaro::store::testing_support::TemporaryFolder folder;
};

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
    // Without this check the test could pass under a locale that uses a point. The std::string
    // makes the comparison one of text, as two char pointers would be compared by address.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(",")) << "the locale set has no decimal comma";
    EXPECT_EQ(two_decimals_text(14.5), "14.50");
    EXPECT_EQ(two_decimals_text(1.0 / 30 * 20), "0.67");
    EXPECT_EQ(number_text(15.0), "15.0");
    EXPECT_EQ(number_text(1.5e-05), "1.5e-05");

    const std::string saved = store::grades_saved_form({store::Grade{"05/03/2026", 15.5, 20, "Maths"}});
    // A comma here would also break the file, since 15,5 is not a JSON number.
    EXPECT_NE(saved.find("\"value\": 15.5,"), std::string::npos) << saved;
    std::string why;
    const auto grades =
        store::parse_grades(R"([{"date": "", "value": 15.5, "scale": 20, "subject": "Maths"}])", why);
    ASSERT_TRUE(grades) << why;
    ASSERT_EQ(grades->size(), 1U);
    // A reader that followed the locale would stop at the point and return 15.
    EXPECT_EQ(grades->front().value, 15.5);
    // The number texts kept for a rewrite are the file's own, point included.
    const auto tiles =
        store::parse_tiles(R"([{"name": "A", "color": "#000000", "r": 1.0, "c": 0, "w": 1, "h": 1,
                                              "x": 2.5e400}])",
                           why);
    ASSERT_TRUE(tiles) << why;
    ASSERT_EQ(tiles->size(), 1U);
    // The tile holds the number 1, yet the rewrite below must still say 1.0. Likewise 2.5e400 is
    // beyond the largest double, about 1.8e308, so it survives only if its text is kept rather
    // than a converted value.
    EXPECT_EQ(tiles->front().r, 1);
    const std::string rewritten = store::tiles_saved_form(*tiles);
    EXPECT_NE(rewritten.find("\"r\": 1.0,"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("\"x\": 2.5e400"), std::string::npos) << rewritten;
}

} // namespace
