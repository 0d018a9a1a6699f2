/*
 * Checks read_decimal against a table of texts, each paired with a sign rule and either the double
 * it must give or a refusal. The instantiation at the end turns each row into its own named test,
 * and one test body serves them all. Values are compared exactly, with no tolerance, so a result
 * one last bit away from the nearest double fails.
 */
#include "numbers/decimal_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plumaro {
namespace {

struct DecimalCase {
    std::string name;
    std::string text;
    DecimalSign sign;
    std::optional<double> expected; // nothing: the text is refused
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of raw bytes, so it has to stay in the namespace of DecimalCase.
void PrintTo(const DecimalCase& row, std::ostream* out) {
    *out << row.name;
}

// The trailing underscores are needed because signed and unsigned are keywords.
constexpr DecimalSign signed_ = DecimalSign::allowed;
constexpr DecimalSign unsigned_ = DecimalSign::refused;
const std::optional<double> refused = std::nullopt;

std::vector<DecimalCase> decimal_cases() {
    return {
        {"Integer", "15", unsigned_, 15.0},
        {"Fraction", "12.5", unsigned_, 12.5},
        {"TrailingPoint", "5.", unsigned_, 5.0},
        {"LeadingPoint", ".5", unsigned_, 0.5},
        {"Exponent", "2.5E-2", unsigned_, 0.025},
        {"PointThenExponent", "1.e3", unsigned_, 1000.0},
        {"LeadingZeros", "007.5", unsigned_, 7.5},
        {"PlusSign", "+14", signed_, 14.0},
        {"MinusSign", "-3.25", signed_, -3.25},
        {"NegativeZero", "-0", signed_, -0.0},
        {"SignRefused", "+14", unsigned_, refused},
        {"MinusRefused", "-1", unsigned_, refused},
        {"TwoSigns", "--1", signed_, refused},
        {"LonePoint", ".", signed_, refused},
        {"LoneSign", "-", signed_, refused},
        {"Empty", "", signed_, refused},
        {"ExponentWithoutDigits", "1e", signed_, refused},
        {"ExponentSignWithoutDigits", "1e+", signed_, refused},
        {"SecondPoint", "1.2.3", signed_, refused},
        {"Comma", "1,5", signed_, refused},
        {"Space", " 1", signed_, refused},
        {"Infinity", "inf", signed_, refused},
        {"NotANumber", "nan", signed_, refused},
        {"Hexadecimal", "0x10", signed_, refused},
        {"TrailingLetter", "12a", signed_, refused},
        {"NonAsciiDigit", "\xd9\xa3", signed_, refused},
        // Fifteen digits go through one exact division; more through the general conversion, so that
        // neither rounds twice.
        {"FifteenDigits", "123456789.012345", unsigned_, 123456789.012345},
        {"SixteenDigits", "9514242627359.937", unsigned_, 9514242627359.938},
        {"SeventeenDigitsTieToEven", "9007199254740993.0", unsigned_, 9007199254740992.0},
        {"NegativeSixteenDigits", "-9514242627359.937", signed_, -9514242627359.938},
        // Past the range of a double: too large is refused, too small is zero with its sign.
        {"LargestDouble", "1.7976931348623157e308", unsigned_, 1.7976931348623157e308},
        {"TooLarge", "1e309", unsigned_, refused},
        {"TooLargeByDigits", std::string(400, '9'), unsigned_, refused},
        {"TooLargeByHugeExponent", "1e99999999999999999999", signed_, refused},
        {"TooSmall", "1e-400", unsigned_, 0.0},
        {"TooSmallNegative", "-1e-400", signed_, -0.0},
        {"TooSmallByHugeExponent", "5e-99999999999999999999", unsigned_, 0.0},
        {"ZeroWithHugeExponent", "0e99999999999999999999", unsigned_, 0.0},
        {"TinyByLeadingZeros", "0." + std::string(400, '0') + "1", unsigned_, 0.0},
    };
}

class DecimalReadingTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalReadingTest, ReadsTheNearestDoubleOrRefuses) {
    const DecimalCase& row = GetParam();
    const std::optional<double> value = read_decimal(row.text, row.sign);
    if (!row.expected) {
        // The message is only evaluated when the expectation fails, that is when value holds
        // something, so the dereference is valid.
        EXPECT_FALSE(value.has_value()) << "read as " << *value;
        return;
    }
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, *row.expected);
    // -0.0 == 0.0 is true, so the equality above cannot tell "-0" or "-1e-400" from a positive
    // zero; the sign bit can.
    EXPECT_EQ(std::signbit(*value), std::signbit(*row.expected));
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalReadingTest, ::testing::ValuesIn(decimal_cases()),
                         [](const ::testing::TestParamInfo<DecimalCase>& row) { return row.param.name; });

} // namespace
} // namespace plumaro
