#pragma once
// Small UTF-8 helpers shared by the reply rules, the evaluator and plumaro-ask. White space is the set
// that QString::trimmed removes (ASCII controls 9..13, space, U+0085, U+00A0 and the Unicode space,
// line and paragraph separators), so what the chat trims and what the evaluator skips between tokens
// are the same characters.

#include <cstddef>
#include <string_view>

namespace plumaro::assistant {

// Code point used for a byte sequence that is not well-formed UTF-8.
inline constexpr char32_t replacement_character = U'\uFFFD';

// Decodes the code point starting at text[position] and advances position past it. A malformed or
// truncated sequence yields replacement_character and consumes exactly one byte, so every byte is
// visited once and decoding never loops or reads past the end.
char32_t next_code_point(std::string_view text, std::size_t& position);

bool is_white_space(char32_t code_point);

// The text without leading and trailing white space.
std::string_view trimmed(std::string_view text);

} // namespace plumaro::assistant
