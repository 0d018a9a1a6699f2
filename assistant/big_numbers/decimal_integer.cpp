/*
 * Does schoolbook arithmetic on sign and magnitude, one base 10^19 limb at a time from the least
 * significant, except comparison and division, which go from the top. The helpers in the unnamed
 * namespace see bare limb vectors and know nothing of signs; the public functions choose which
 * helper to call and then set the sign. Results that could end with zero limbs on top go through
 * trim, because comparison, digit counting and the zero test all trust the limb count. A zero
 * result must also leave `negative` false, or two zeros would compare unequal. Nothing is shared
 * between calls except constant tables.
 */
#include "assistant/big_numbers/decimal_integer.h"

#include <algorithm>
#include <array>

namespace plumaro::assistant {
namespace {

using Limbs = std::vector<std::uint64_t>;
constexpr std::uint64_t base = DecimalInteger::base;
constexpr std::size_t limb_digits = DecimalInteger::limb_digits;

// __extension__ keeps the compiler from warning about the non-standard 128-bit type in pedantic
// builds.
__extension__ using Wide = unsigned __int128;

// Restores the rule that the top limb is not zero; a value of zero ends up with no limb at all.
void trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

// Callers pass at most 19 digits, so the value stays below 10^19 and fits in 64 bits. The
// characters are not checked to be digits.
std::uint64_t digits_value(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char ch : digits)
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    return value;
}

// Returns -1, 0 or 1. Comparing lengths first is right only for trimmed limbs, where more limbs
// always means a larger number.
int compare_magnitudes(const Limbs& left, const Limbs& right) {
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    for (std::size_t index = left.size(); index-- > 0;) {
        if (left[index] != right[index])
            return left[index] < right[index] ? -1 : 1;
    }
    return 0;
}

// |larger| + |smaller|, where larger has at least as many limbs. No step overflows 64 bits: a limb is
// below 10^19 and 2 * 10^19 is not.
Limbs add_magnitudes(const Limbs& larger, const Limbs& smaller) {
    // One limb more than the larger operand, for the last carry; trim drops it when that carry is
    // 0.
    Limbs sum(larger.size() + 1);
    std::uint64_t carry = 0;
    for (std::size_t index = 0; index < larger.size(); ++index) {
        const std::uint64_t addend = (index < smaller.size() ? smaller[index] : 0) + carry; // <= 10^19
        // Comparing with the room left avoids forming the full sum. For 95 * 10^17 twice, the sum
        // 19 * 10^18 would pass 2^64; here room is 5 * 10^17, the limb becomes 9 * 10^18 and the
        // carry 1. When addend is 10^19 itself, room is 0 and the larger limb passes through with
        // a carry.
        const std::uint64_t room = base - addend;
        if (larger[index] >= room) {
            sum[index] = larger[index] - room;
            carry = 1;
        } else {
            sum[index] = larger[index] + addend;
            carry = 0;
        }
    }
    sum[larger.size()] = carry;
    trim(sum);
    return sum;
}

// |larger| - |smaller|, where |larger| >= |smaller|.
Limbs subtract_magnitudes(const Limbs& larger, const Limbs& smaller) {
    Limbs difference(larger.size());
    std::uint64_t borrow = 0;
    for (std::size_t index = 0; index < larger.size(); ++index) {
        const std::uint64_t subtrahend = (index < smaller.size() ? smaller[index] : 0) + borrow; // <= 10^19
        if (larger[index] >= subtrahend) {
            difference[index] = larger[index] - subtrahend;
            borrow = 0;
        } else {
            // Subtracting from the base first keeps the steps in range: 3 - 5 gives (10^19 - 5) +
            // 3 = 10^19 - 2 and borrows 1 from the next limb.
            difference[index] = (base - subtrahend) + larger[index];
            borrow = 1;
        }
    }
    // High limbs may cancel out, so the result can be many limbs shorter than its operands.
    trim(difference);
    return difference;
}

// Zero counts as one digit.
std::size_t word_digit_count(std::uint64_t value) {
    std::size_t count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// "00" to "99".
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (int value = 0; value < 100; ++value) {
        pairs[static_cast<std::size_t>(2 * value)] = static_cast<char>('0' + value / 10);
        pairs[static_cast<std::size_t>(2 * value + 1)] = static_cast<char>('0' + value % 10);
    }
    return pairs;
}();

// Writes exactly `width` digits of value (value < 10^width) ending just before `end`.
void write_limb(std::uint64_t value, char* end, std::size_t width) {
    // Fills from the right, two digits per division, and pads with zeros on the left: 5 at width 3
    // writes "05", then "0" before it, giving "005".
    while (width >= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        end -= 2;
        end[0] = digit_pairs[pair];
        end[1] = digit_pairs[pair + 1];
        width -= 2;
    }
    if (width == 1)
        *--end = static_cast<char>('0' + value);
}

} // namespace

// Cuts groups of 19 digits from the right end, so only the leading group may be shorter: 20 digits
// give two limbs, the upper one holding the first digit. Empty text or all zeros gives zero.
DecimalInteger decimal_from_digits(std::string_view digits) {
    DecimalInteger result;
    result.limbs.reserve(digits.size() / limb_digits + 1);
    std::size_t end = digits.size();
    while (end >= limb_digits) {
        result.limbs.push_back(digits_value(digits.substr(end - limb_digits, limb_digits)));
        end -= limb_digits;
    }
    if (end > 0)
        result.limbs.push_back(digits_value(digits.substr(0, end)));
    trim(result.limbs);
    return result;
}

DecimalInteger decimal_from_word(std::int64_t value) {
    DecimalInteger result;
    // The magnitude as unsigned, which also holds the magnitude of the most negative word.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The magnitude is at most 2^63, below the base, so this runs once, or not at all for zero.
    while (magnitude != 0) {
        result.limbs.push_back(magnitude % base);
        magnitude /= base;
    }
    result.negative = value < 0;
    return result;
}

DecimalInteger decimal_power_of_ten(std::size_t exponent, bool negative) {
    DecimalInteger result;
    // For exponent 40 this makes 40 / 19 + 1 = 3 limbs, and the top one becomes 10^(40 % 19) =
    // 100. The top is never zero, so no trim is needed.
    result.limbs.assign(exponent / limb_digits + 1, 0);
    std::uint64_t top = 1;
    for (std::size_t count = exponent % limb_digits; count > 0; --count)
        top *= 10;
    result.limbs.back() = top;
    result.negative = negative;
    return result;
}

// Every limb below the top stands for exactly 19 digits, leading zeros included, so only the top
// one has to be counted.
std::size_t decimal_digit_count(const DecimalInteger& value) {
    if (value.limbs.empty())
        return 1;
    return (value.limbs.size() - 1) * limb_digits + word_digit_count(value.limbs.back());
}

void append_decimal_text(const DecimalInteger& value, std::string& out) {
    const std::size_t digits = decimal_digit_count(value);
    const std::size_t start = out.size();
    // Sized once to the exact length, then written in place through `position`; text already in
    // `out` is kept.
    out.resize(start + (value.negative ? 1 : 0) + digits);
    char* position = out.data() + start;
    if (value.negative)
        *position++ = '-';
    if (value.limbs.empty()) {
        *position = '0';
        return;
    }
    const std::size_t top_digits = word_digit_count(value.limbs.back());
    write_limb(value.limbs.back(), position + top_digits, top_digits);
    position += top_digits;
    // Lower limbs are written at full width, since their leading zeros are digits of the number.
    for (std::size_t index = value.limbs.size() - 1; index-- > 0;) {
        position += limb_digits;
        write_limb(value.limbs[index], position, limb_digits);
    }
}

DecimalInteger decimal_sum(const DecimalInteger& left, const DecimalInteger& right, bool subtract) {
    // Subtraction is addition with the right sign flipped, except that zero must stay
    // non-negative.
    const bool right_negative = subtract ? !right.negative && !right.is_zero() : right.negative;
    DecimalInteger result;
    // A zero operand also comes here, whatever the signs, since adding an empty magnitude just
    // copies the other.
    if (left.negative == right_negative || left.is_zero() || right.is_zero()) {
        const bool negative = left.is_zero() ? right_negative : left.negative;
        result.limbs = left.limbs.size() >= right.limbs.size() ? add_magnitudes(left.limbs, right.limbs)
                                                               : add_magnitudes(right.limbs, left.limbs);
        result.negative = negative && !result.is_zero();
        return result;
    }
    // Opposite signs: the larger magnitude gives the sign.
    const int comparison = compare_magnitudes(left.limbs, right.limbs);
    // Equal magnitudes cancel: the default result is already a non-negative zero.
    if (comparison == 0)
        return result;
    if (comparison > 0) {
        result.limbs = subtract_magnitudes(left.limbs, right.limbs);
        result.negative = left.negative;
    } else {
        result.limbs = subtract_magnitudes(right.limbs, left.limbs);
        result.negative = right_negative;
    }
    return result;
}

DecimalInteger decimal_product(const DecimalInteger& value, std::int64_t factor) {
    DecimalInteger result;
    if (factor == 0 || value.is_zero())
        return result;
    const std::uint64_t magnitude =
        factor < 0 ? 0 - static_cast<std::uint64_t>(factor) : static_cast<std::uint64_t>(factor);
    result.limbs.resize(value.limbs.size() + 2);
    // Each step is below 10^19 * 2^63 + 2^64, well inside 128 bits; the carry stays below 2^63 + 1.
    Wide carry = 0;
    for (std::size_t index = 0; index < value.limbs.size(); ++index) {
        const Wide product = static_cast<Wide>(value.limbs[index]) * magnitude + carry;
        result.limbs[index] = static_cast<std::uint64_t>(product % base);
        carry = product / base;
    }
    // The carry left over is below the base, so it fills at most one more limb; those not reached
    // stay zero for trim to remove.
    for (std::size_t index = value.limbs.size(); carry != 0; ++index) {
        result.limbs[index] = static_cast<std::uint64_t>(carry % base);
        carry /= base;
    }
    trim(result.limbs);
    result.negative = value.negative != (factor < 0);
    return result;
}

// Divides the magnitudes, then corrects toward minus infinity. For -7 and 2 the magnitudes give 3
// remainder 1, signed -3 and -1; the correction makes them -4 and 1, and -4 * 2 + 1 = -7.
DecimalDivision decimal_floor_division(const DecimalInteger& value, std::int64_t divisor) {
    const std::uint64_t magnitude =
        divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : static_cast<std::uint64_t>(divisor);
    DecimalDivision result;
    result.quotient.limbs.resize(value.limbs.size());
    // Long division from the top limb; the running remainder stays below the divisor, so each step's
    // dividend is below 2^63 * 10^19 and its quotient below 10^19.
    std::uint64_t remainder = 0;
    for (std::size_t index = value.limbs.size(); index-- > 0;) {
        const Wide dividend = static_cast<Wide>(remainder) * base + value.limbs[index];
        result.quotient.limbs[index] = static_cast<std::uint64_t>(dividend / magnitude);
        remainder = static_cast<std::uint64_t>(dividend % magnitude);
    }
    trim(result.quotient.limbs);
    const bool negative_quotient = value.negative != (divisor < 0);
    result.quotient.negative = negative_quotient && !result.quotient.is_zero();
    // The remainder is below |divisor| <= 2^63, so it fits in a word with either sign.
    const auto truncated_remainder = static_cast<std::int64_t>(remainder);
    result.remainder = value.negative ? -truncated_remainder : truncated_remainder;
    // The remainder and divisor have opposite signs here, so adding them cannot overflow. A
    // quotient truncated to zero works too: -1 by 2 becomes -1 remainder 1.
    if (remainder != 0 && negative_quotient) {
        // Truncation went toward zero: one step further down, and the remainder takes the divisor's sign.
        result.quotient = decimal_sum(result.quotient, decimal_from_word(1), true);
        result.remainder += divisor;
    }
    return result;
}

std::optional<std::int64_t> decimal_word(const DecimalInteger& value) {
    if (value.limbs.empty())
        return 0;
    if (value.limbs.size() > 1)
        return std::nullopt; // at least 10^19, past 2^63
    const std::uint64_t magnitude = value.limbs[0];
    constexpr auto largest = static_cast<std::uint64_t>(INT64_MAX);
    if (!value.negative)
        return magnitude <= largest ? std::optional<std::int64_t>(static_cast<std::int64_t>(magnitude))
                                    : std::nullopt;
    if (magnitude <= largest)
        return -static_cast<std::int64_t>(magnitude);
    // 2^63 fits only as a negative word, and has its own case because it cannot be held as a
    // positive one and then negated.
    if (magnitude == largest + 1)
        return INT64_MIN;
    return std::nullopt;
}

} // namespace plumaro::assistant
