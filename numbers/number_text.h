#pragma once
// How every number is written, on screen and in the saved files: integers in plain decimal, reals in the
// shortest form that reads back as the same double, positional for decimal exponents -4..15 and in
// exponent form otherwise ("15.0", "0.0001", "1e+16", "1.5e-05"). No dependency beyond the standard library.

#include <cstdint>
#include <string>

namespace plumaro {

std::string number_text(std::int64_t value);
std::string number_text(double value);

// Exactly two digits after the point, correctly rounded from the exact value of the double (ties to even).
std::string two_decimals_text(double value);

} // namespace plumaro
