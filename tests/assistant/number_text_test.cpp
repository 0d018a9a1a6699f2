// The number text rule as the assistant's replies show reals: the cases its faster formatting must
// keep, at each edge of the positional range and of the exponent form.

#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace plumaro {
namespace {

TEST(NumberText, RealsInShortestRoundTripForm) {
    const std::vector<std::pair<double, std::string>> cases{
        {15.0, "15.0"},
        {0.0001, "0.0001"},
        {0.30000000000000004, "0.30000000000000004"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1.5e-05, "1.5e-05"},
        {9.999999999999999e-05, "9.999999999999999e-05"},
        {1.2345678901234568e+17, "1.2345678901234568e+17"},
        {123.456, "123.456"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(number_text(value), expected);
    }
}

} // namespace
} // namespace plumaro
