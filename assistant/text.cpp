/*
 * Decodes UTF-8 one code point at a time and, on top of that, trims white space from both ends of
 * a text. Each decoding call moves the caller's position forward by at least one byte, even on
 * malformed input, so a loop that runs while bytes remain always ends. Trimming returns a view
 * into the caller's text, which must outlive it.
 */
#include "assistant/text.h"

namespace plumaro::assistant {

// The position must be below text.size(): the lead byte is read without a bounds check.
char32_t next_code_point(std::string_view text, std::size_t& position) {
    const auto byte_at = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte_at(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall to the last branch with
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++position;
        return replacement_character;
    }
    if (text.size() - position < length) {
        ++position;
        return replacement_character;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char continuation = byte_at(position + i);
        if ((continuation & 0xC0u) != 0x80u) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: E2 41 gives U+FFFD, then "A".
            ++position;
            return replacement_character;
        }
        // Each continuation byte adds six bits: C3 A8 gives 0x03, then 0xC0 | 0x28 = 0xE8, "è".
        code_point = (code_point << 6) | (continuation & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
    if (code_point < minimum || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
        ++position;
        return replacement_character;
    }
    position += length;
    return code_point;
}

bool is_white_space(char32_t code_point) {
    if (code_point < 0x80)
        return code_point == U' ' || (code_point >= 0x09 && code_point <= 0x0D);
    switch (code_point) {
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return code_point >= 0x2000 && code_point <= 0x200A;
    }
}

std::string_view trimmed(std::string_view text) {
    // The everyday line begins and ends with a visible ASCII character: nothing to decode.
    const auto visible_ascii = [](char ch) { return ch > ' ' && static_cast<unsigned char>(ch) < 0x80; };
    if (!text.empty() && visible_ascii(text.front()) && visible_ascii(text.back()))
        return text;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!is_white_space(next_code_point(text, next)))
            break;
        // For text that is all white space, begin reaches the size, the backward loop is skipped
        // and the result is empty.
        begin = next;
    }
    // Walking backwards over UTF-8: step back to the lead byte of the last sequence (at most three
    // continuation bytes), then decode forwards to see whether it is one white space character.
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u)
            --start;
        std::size_t after = start;
        const char32_t code_point = next_code_point(text, after);
        // The decoded sequence must finish exactly at end; otherwise a space followed by a stray
        // 0x80 would be trimmed together with that byte.
        if (after != end || !is_white_space(code_point))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

} // namespace plumaro::assistant
