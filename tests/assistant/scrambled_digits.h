#pragma once
// Digits for the tests of large integers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plumaro::assistant {

// Digits that follow no pattern (a fixed linear congruential sequence), beginning with a non-zero one.
inline std::string scrambled_digits(std::size_t count, std::uint32_t seed) {
    std::string digits(count, '0');
    for (char& digit : digits) {
        seed = seed * 1664525u + 1013904223u;
        digit = static_cast<char>('0' + (seed >> 24) % 10);
    }
    if (!digits.empty() && digits[0] == '0')
        digits[0] = '7';
    return digits;
}

} // namespace plumaro::assistant
