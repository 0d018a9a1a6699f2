#pragma once
// How every number is written, on screen and in the saved files: integers in plain decimal, reals in the
// shortest form that reads back as the same double, positional for decimal exponents -4..15 and in
// exponent form otherwise ("15.0", "0.0001", "1e+16", "1.5e-05"). No dependency beyond the standard library.
//
// The folder numbers/ is this rule and its reading counterpart (decimal_reading.h): a number the store
// writes in a file, a screen shows or the assistant answers with is written here, and a number typed or
// read from a file that must match it exactly is read there. Both the store and the assistant link it.

#include <cstdint>
#include <string>

namespace plumaro {

std::string number_text(std::int64_t value);
std::string number_text(double value);

// Exactly two digits after the point, correctly rounded from the exact value of the double (ties to even).
std::string two_decimals_text(double value);

} // namespace plumaro
