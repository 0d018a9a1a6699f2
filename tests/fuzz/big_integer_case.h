#pragma once
// Integer expressions built from arbitrary bytes, with the value they must have worked out separately
// with GMP, for the differential fuzz target fuzz_big_integers and the test that replays its seeds.
// The operands are chosen around the size where the evaluator starts keeping large integers in
// decimal (about ten thousand digits), at the edges of its 19-digit groups and of the 64-bit word, and
// the operations mix values held in decimal with values held in binary, so that the reply must be the
// same whichever form each step took.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plumaro::assistant {

struct BigIntegerCase {
    std::string expression; // as the evaluator reads it, perhaps with white space around
    std::string question;   // the same as typed in the chat: trimmed, a power perhaps written with ^
    // The plain decimal value, or nothing when a floor division or remainder by zero makes it fail.
    std::optional<std::string> digits;
};

// The case the bytes describe. Any bytes give a well-formed expression whose integers stay below a
// few hundred thousand digits and whose work stays far inside the evaluator's limits, so it never
// fails as too large.
BigIntegerCase big_integer_case(const std::uint8_t* data, std::size_t size);

// What the evaluator or the chat's reply gets wrong on the case, or an empty text when both agree with
// the value: the chat's whole reply, and up to a hundred thousand digits also the integer's digits and
// form (a word exactly when it fits in 64 bits) and the same value when the expression is first turned
// to binary; a division by zero must fail as one.
std::string big_integer_mismatch(const BigIntegerCase& check);

} // namespace plumaro::assistant
