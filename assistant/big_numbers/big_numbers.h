#pragma once
// Integers of hundreds of thousands to millions of digits, for the evaluator alone. Nothing here is used
// for an ordinary question: a reply, a rule or a sum of school numbers never reaches it. It comes into
// play only when an integer outgrows a few machine words and must be turned from decimal digits into
// GMP's binary form or back (a literal of many digits, 10**n, a large power or factorial written out),
// and when such a conversion or product is large enough to be split over threads.
//
//   decimal digits -> DecimalInteger (decimal_integer.h: sums and small products on the digits)
//   DecimalInteger <-> GMP integer (decimal_conversion.h: cut in two at cached powers of ten, again and
//   again; the largest halves on other threads through side_by_side.h) -> decimal text of the reply
//
// Changing how the assistant answers never needs this folder; changing how fast huge integers are
// written does.

#include "assistant/big_numbers/decimal_conversion.h"
#include "assistant/big_numbers/decimal_integer.h"
#include "assistant/big_numbers/side_by_side.h"
