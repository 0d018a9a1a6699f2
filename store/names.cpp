/*
 * Scans names one code point at a time for characters they may not hold, and compares names
 * through ICU normalised copies, leaving the caller's text as it is.
 */
#include "store/names.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace plumaro::store {

namespace {

bool is_forbidden(UChar32 c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

bool has_forbidden_characters(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        // U8_NEXT moves `at` forward itself and sets c negative for an ill-formed sequence, such
        // as a lone 0xC3 at the end.
        U8_NEXT(bytes, at, length, c);
        if (c < 0 || is_forbidden(c))
            return true;
    }
    return false;
}

std::string nfc(std::string_view utf8) {
    bool ascii = true;
    for (const char byte : utf8)
        ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
    // ASCII text is already in form C, so such names, and the empty one, skip ICU.
    if (ascii)
        return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normaliser = icu::Normalizer2::getNFCInstance(status);
    // Without a normaliser the text comes back as given, so same_name then compares plain bytes.
    if (U_FAILURE(status))
        return std::string(utf8);
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    const icu::UnicodeString normal = normaliser->normalize(text, status);
    if (U_FAILURE(status))
        return std::string(utf8);
    std::string out;
    normal.toUTF8String(out);
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    // Identical bytes settle it before either name is normalised.
    return a == b || nfc(a) == nfc(b);
}

} // namespace plumaro::store
