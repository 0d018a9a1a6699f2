#include "real_reading.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace plumaro::assistant {
namespace {

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Decimal exponent of the leading nonzero digit, saturated far outside the double range so that
// exponents of any length cannot overflow. Only its sign matters to the caller.
std::int64_t decimal_magnitude(std::string_view text) {
    constexpr std::int64_t saturation = 1'000'000'000;
    std::size_t position = 0;
    std::int64_t digits_before_point = 0;
    std::int64_t zeros_after_point = 0;
    bool seen_nonzero = false;
    while (position < text.size() && is_digit(text[position])) {
        if (text[position] != '0')
            seen_nonzero = true;
        if (seen_nonzero && digits_before_point < saturation)
            ++digits_before_point;
        ++position;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && is_digit(text[position])) {
            if (!seen_nonzero && text[position] == '0' && zeros_after_point < saturation)
                ++zeros_after_point;
            else
                seen_nonzero = true;
            ++position;
        }
    }
    std::int64_t exponent = 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        bool negative = false;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            negative = text[position] == '-';
            ++position;
        }
        while (position < text.size() && is_digit(text[position])) {
            if (exponent < saturation)
                exponent = exponent * 10 + (text[position] - '0');
            ++position;
        }
        if (negative)
            exponent = -exponent;
    }
    const std::int64_t leading = digits_before_point > 0 ? digits_before_point - 1 : -zeros_after_point - 1;
    return leading + exponent;
}

// Plain decimals of at most 15 digits, the usual case, are an exact integer over an exact power of
// ten, so one IEEE division rounds them correctly without the general conversion.
std::optional<double> read_short_decimal(std::string_view text) {
    constexpr int most_digits = 15; // 10^15 < 2^53: every such integer is exact in a double
    static constexpr std::array<double, most_digits + 1> powers_of_ten{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction_digits = 0;
    bool after_point = false;
    for (char ch : text) {
        if (ch == '.') {
            after_point = true;
            continue;
        }
        if (!is_digit(ch) || ++digits > most_digits)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
        if (after_point)
            ++fraction_digits;
    }
    return static_cast<double>(mantissa) / powers_of_ten[static_cast<std::size_t>(fraction_digits)];
}

} // namespace

double read_real(std::string_view text) {
    if (const auto value = read_short_decimal(text))
        return *value;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return decimal_magnitude(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

} // namespace plumaro::assistant
