// The conversions of large integers between binary and decimal, and the products they split on
// several threads, against GMP's own, at the edges of every cut up to a million digits.

#include "assistant/big_numbers/decimal_conversion.h"
#include "tests/assistant/scrambled_digits.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace plumaro::assistant {
namespace {

std::string gmp_text(mpz_srcptr value) {
    std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Checks both conversions of the value of `digits` (no sign), and of its negative below a hundred
// thousand digits.
void expect_both_ways(const std::string& digits) {
    Mpz expected;
    ASSERT_EQ(mpz_set_str(expected.get(), digits.c_str(), 10), 0);
    for (const bool negative : {false, true}) {
        if (negative && digits.size() > 100'000)
            break;
        if (negative)
            mpz_neg(expected.get(), expected.get());
        const std::string text = gmp_text(expected.get());
        EXPECT_EQ(decimal_text(expected.get()), text) << digits.size() << " digits, negative " << negative;
        DecimalInteger decimal = decimal_from_digits(digits);
        decimal.negative = negative && !decimal.is_zero();
        Mpz read;
        binary_from_decimal(decimal, read.get());
        EXPECT_EQ(mpz_cmp(read.get(), expected.get()), 0)
            << digits.size() << " digits, negative " << negative;
    }
}

// Numbers are cut at 10^(247 * 2^k) digits; a number of n digits at the first such power at or above
// n / 2. Around each of those sizes, and around twice them, each way of being cut is met: the upper
// part as long as the lower one or a single digit, and runs of nines and zeros that carry through
// the corrections of the divisions.
std::vector<std::size_t> cut_edges() {
    std::vector<std::size_t> widths{1, 2, 18, 19, 20, 37, 38, 39, 1'499, 1'500, 1'501};
    for (std::size_t cut = 247; cut <= 505'856; cut *= 2) {
        for (const std::size_t width : {cut - 1, cut, cut + 1, 2 * cut - 1, 2 * cut, 2 * cut + 1})
            if (width <= 1'000'000 &&
                (cut < 100'000 || width == cut + 1 || width == 2 * cut)) // fewer of the slowest
                widths.push_back(width);
    }
    widths.push_back(1'000'000);
    return widths;
}

TEST(DecimalConversion, AgreesWithGmpAtEveryCut) {
    for (const bool prepared : {false, true}) {
        // Once as the first conversions meet the cuts (GMP divides while the inverses are worked out),
        // once with everything worked out.
        if (prepared)
            prepare_conversions(1'000'000);
        for (const std::size_t width : cut_edges()) {
            if (!prepared && width > 10'000)
                continue;
            expect_both_ways(scrambled_digits(width, static_cast<std::uint32_t>(width)));
            expect_both_ways(std::string(width, '9'));
            if (width > 100'000)
                continue;
            expect_both_ways("1" + std::string(width - 1, '0'));
            if (width > 1)
                expect_both_ways("1" + std::string(width - 2, '0') + "1");
        }
    }
}

TEST(DecimalConversion, SplitProductsAreExact) {
    gmp_randstate_t random;
    gmp_randinit_mt(random);
    gmp_randseed_ui(random, 20240611);
    // Sizes in bits: balanced, unbalanced as the cuts make them, and values whose halves are zero or
    // all ones, where the sums of halves carry.
    const std::vector<std::pair<std::size_t, std::size_t>> sizes{
        {400'000, 400'000}, {1'641'000, 1'174'600}, {1'000'001, 2'000'003}, {3'321'928, 3'321'928}};
    for (const auto& [a_bits, b_bits] : sizes) {
        for (int shape = 0; shape < 3; ++shape) {
            Mpz a;
            Mpz b;
            if (shape == 0) {
                mpz_urandomb(a.get(), random, a_bits);
                mpz_urandomb(b.get(), random, b_bits);
            } else if (shape == 1) {
                mpz_setbit(a.get(), a_bits); // 2^n: its lower half is zero
                mpz_rrandomb(b.get(), random, b_bits);
            } else {
                mpz_setbit(a.get(), a_bits);
                mpz_sub_ui(a.get(), a.get(), 1); // all ones
                mpz_setbit(b.get(), b_bits);
                mpz_sub_ui(b.get(), b.get(), 1);
            }
            Mpz expected;
            mpz_mul(expected.get(), a.get(), b.get());
            for (const int splits : {1, 2}) {
                Mpz result;
                split_product(result.get(), a.get(), b.get(), splits);
                EXPECT_EQ(mpz_cmp(result.get(), expected.get()), 0)
                    << a_bits << " x " << b_bits << " bits, shape " << shape << ", " << splits << " splits";
            }
        }
    }
    gmp_randclear(random);
}

} // namespace
} // namespace plumaro::assistant
