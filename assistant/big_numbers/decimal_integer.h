#pragma once
// Large integers held in decimal, for the evaluator: a literal keeps its digits, 10**n is a one and
// zeros, and sums, differences and products by a word work on the decimal digits directly. Such a
// result is written out by copying digits, where a binary integer of a million digits takes tens of
// milliseconds to convert; the evaluator turns a decimal integer into binary only when an operation
// needs it (a product of two large numbers, a division, a power, a real).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::assistant {

// An integer as base 10^19 limbs, the least significant first, with no zero limb on top (zero has no
// limb), and a sign.
struct DecimalInteger {
    static constexpr std::uint64_t base = 10'000'000'000'000'000'000u;
    static constexpr std::size_t limb_digits = 19;

    std::vector<std::uint64_t> limbs;
    bool negative = false; // never set for zero

    bool is_zero() const { return limbs.empty(); }
    friend bool operator==(const DecimalInteger&, const DecimalInteger&) = default;
};

// The value of ASCII digits without sign (leading zeros allowed).
DecimalInteger decimal_from_digits(std::string_view digits);

DecimalInteger decimal_from_word(std::int64_t value);

// (-1 when negative) * 10^exponent.
DecimalInteger decimal_power_of_ten(std::size_t exponent, bool negative);

// The number of decimal digits of the magnitude (1 for zero).
std::size_t decimal_digit_count(const DecimalInteger& value);

// Appends the plain decimal text, with a minus sign when negative.
void append_decimal_text(const DecimalInteger& value, std::string& out);

// left + right, or left - right when `subtract`.
DecimalInteger decimal_sum(const DecimalInteger& left, const DecimalInteger& right, bool subtract);

// value * factor.
DecimalInteger decimal_product(const DecimalInteger& value, std::int64_t factor);

// value // divisor, rounded toward minus infinity, and value % divisor, which has the divisor's sign.
// The divisor is not zero.
struct DecimalDivision {
    DecimalInteger quotient;
    std::int64_t remainder = 0;
};
DecimalDivision decimal_floor_division(const DecimalInteger& value, std::int64_t divisor);

// The value when it fits in a signed 64-bit word.
std::optional<std::int64_t> decimal_word(const DecimalInteger& value);

} // namespace plumaro::assistant
