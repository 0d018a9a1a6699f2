#include "numbers/decimal_reading.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace plumaro {
namespace {

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The parts of a decimal number found by checking its shape.
struct DecimalShape {
    bool negative = false;
    std::string_view number; // without the sign
    // Decimal exponent of the leading nonzero digit, saturated far outside the double range so that
    // exponents of any length cannot overflow; meaningful when significant.
    std::int64_t magnitude = 0;
    bool significant = false; // a nonzero digit
    bool plain = false;       // no exponent
};

std::optional<DecimalShape> shape_of(std::string_view text, DecimalSign sign) {
    constexpr std::int64_t saturation = 1'000'000'000;
    DecimalShape shape;
    std::size_t at = 0;
    if (sign == DecimalSign::allowed && at < text.size() && (text[at] == '+' || text[at] == '-'))
        shape.negative = text[at++] == '-';
    const std::size_t number_start = at;
    std::int64_t digits_before_point = 0; // significant ones
    std::int64_t zeros_after_point = 0;   // before the first significant digit
    std::size_t digits = 0;
    for (; at < text.size() && is_digit(text[at]); ++at, ++digits) {
        if (text[at] != '0')
            shape.significant = true;
        if (shape.significant && digits_before_point < saturation)
            ++digits_before_point;
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && is_digit(text[at]); ++at, ++digits) {
            if (!shape.significant && text[at] == '0' && zeros_after_point < saturation)
                ++zeros_after_point;
            else
                shape.significant = true;
        }
    }
    if (digits == 0)
        return std::nullopt;
    std::int64_t exponent = 0;
    shape.plain = at == text.size();
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative_exponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negative_exponent = text[at++] == '-';
        if (at == text.size() || !is_digit(text[at]))
            return std::nullopt;
        for (; at < text.size() && is_digit(text[at]); ++at)
            if (exponent < saturation)
                exponent = exponent * 10 + (text[at] - '0');
        if (negative_exponent)
            exponent = -exponent;
    }
    if (at != text.size())
        return std::nullopt;
    shape.number = text.substr(number_start);
    shape.magnitude = (digits_before_point > 0 ? digits_before_point - 1 : -zeros_after_point - 1) + exponent;
    return shape;
}

// Plain decimals of at most 15 digits, the usual case, are an exact integer over an exact power of
// ten, so one IEEE division rounds them correctly without the general conversion.
std::optional<double> read_short_decimal(std::string_view number) {
    constexpr int most_digits = 15; // 10^15 < 2^53: every such integer is exact in a double
    static constexpr std::array<double, most_digits + 1> powers_of_ten{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction_digits = 0;
    bool after_point = false;
    for (char ch : number) {
        if (ch == '.') {
            after_point = true;
            continue;
        }
        if (++digits > most_digits)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
        if (after_point)
            ++fraction_digits;
    }
    return static_cast<double>(mantissa) / powers_of_ten[static_cast<std::size_t>(fraction_digits)];
}

} // namespace

std::optional<double> read_decimal(std::string_view text, DecimalSign sign) {
    const auto shape = shape_of(text, sign);
    if (!shape)
        return std::nullopt;
    double value = 0.0;
    if (const auto short_value = shape->plain ? read_short_decimal(shape->number) : std::nullopt) {
        value = *short_value;
    } else {
        const auto [end, error] =
            std::from_chars(shape->number.data(), shape->number.data() + shape->number.size(), value);
        (void)end; // the shape was checked: from_chars reads all of it
        if (error == std::errc::result_out_of_range) {
            if (shape->significant && shape->magnitude > 0)
                return std::nullopt;
            value = 0.0;
        }
    }
    return shape->negative ? -value : value;
}

} // namespace plumaro
