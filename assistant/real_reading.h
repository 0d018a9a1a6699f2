#pragma once
// Reading a decimal real from ASCII text, shared by the evaluator's number tokens and the reply rules'
// conversions; the reading itself is the strict decimal reader the grade value uses too (decimal_reading.h).

#include <string_view>

namespace plumaro::assistant {

// Reads text made only of ASCII digits, at most one point and an optional exponent (e or E, optional
// sign, digits), as the correctly rounded double. The caller has checked that shape. Values too large
// for a double give +infinity and values too small give 0.0, at any length of text: the decision is
// taken from the decimal magnitude, never from a conversion of the whole text into a wider number.
double read_real(std::string_view text);

} // namespace plumaro::assistant
