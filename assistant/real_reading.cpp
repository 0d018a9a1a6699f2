#include "real_reading.h"

#include <charconv>
#include <cstdint>
#include <limits>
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

} // namespace

double read_real(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return decimal_magnitude(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

} // namespace plumaro::assistant
