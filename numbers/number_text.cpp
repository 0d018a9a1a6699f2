#include "numbers/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace plumaro {

std::string number_text(std::int64_t value) {
    return std::to_string(value);
}

std::string number_text(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // The shortest scientific form gives the significant digits and the decimal exponent.
    std::array<char, 64> buffer{};
    auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    (void)ec; // 64 characters always hold a double's shortest form
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    // A view, not a std::string: assigning "-" to a string trips a false -Wrestrict in g++ 12 with ASan.
    std::string_view sign;
    if (!scientific.empty() && scientific.front() == '-') {
        sign = "-";
        scientific.remove_prefix(1);
    }
    const auto e_pos = scientific.find('e');
    const std::string_view mantissa = scientific.substr(0, e_pos);
    std::string_view exponent_text = scientific.substr(e_pos + 1);
    if (!exponent_text.empty() && exponent_text.front() == '+')
        exponent_text.remove_prefix(1); // from_chars reads a minus sign, not a plus
    int exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    // The digits are gathered without a temporary string: the assistant writes a number text for
    // every calculation it answers, and the allocations used to cost more than to_chars itself.
    std::array<char, 32> digit_buffer{}; // a double's shortest form has at most 17 digits
    std::size_t digit_total = 0;
    for (char ch : mantissa)
        if (ch != '.')
            digit_buffer[digit_total++] = ch;
    const std::string_view digits(digit_buffer.data(), digit_total);

    std::string out(sign);
    if (exponent >= -4 && exponent <= 15) {
        const int digit_count = static_cast<int>(digits.size());
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (exponent + 1 >= digit_count) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - digit_count), '0');
            out += ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }

    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string two_decimals_text(double value) {
    if (std::isnan(value) || std::isinf(value))
        return number_text(value);
    // Not printf: the GUI toolkit sets the C locale from the environment, and in French "%.2f" writes a
    // comma. to_chars ignores the locale and rounds the exact binary value, exact ties to even.
    std::array<char, 400> buffer{}; // the largest double has 309 digits before the point
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    (void)ec;
    return std::string(buffer.data(), end);
}

} // namespace plumaro
