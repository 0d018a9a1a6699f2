#pragma once
// Reading a plain decimal number, shared by the grade value field and the assistant's numbers: the whole
// text, ASCII only, correctly rounded. What each caller allows around the number (white space, commas
// for points, signs) is its own rule, applied before. No dependency beyond the standard library.

#include <optional>
#include <string_view>

namespace plumaro {

enum class DecimalSign { refused, allowed };

// Reads text of the shape [sign] digits [. digits] [(e|E) [sign] digits], with at least one digit
// before the exponent and a leading "+" or "-" only when `sign` allows it, as the nearest double. Nothing
// for any other text ("inf", "nan", hexadecimal, spaces, commas...) and for a value too large for a
// double; a value too small for one reads as zero with its sign. The decision between the two is taken
// from the decimal magnitude, so an exponent or a run of digits of any length is safe.
std::optional<double> read_decimal(std::string_view text, DecimalSign sign);

} // namespace plumaro
