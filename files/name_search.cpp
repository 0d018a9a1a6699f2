/*
 * Folds file names and queries to one comparable spelling and finds the names that contain a
 * query. NameSearch::add appends each folded name to one shared buffer and records where it
 * starts; matching folds the query the same way, scans that buffer and turns byte offsets back
 * into positions. Both sides must go through append_folded, or equal names would stop comparing
 * equal.
 */
#include "files/name_search.h"

#include <algorithm>
#include <cstring>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace plumaro::workspace {

namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

void append_folded_ascii(std::string& out, std::string_view text) {
    for (const char byte : text)
        out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
}

void append_folded(std::string& out, std::string_view utf8) {
    // This shortcut must give what the full path gives for ASCII, since an ASCII query is compared
    // with names folded the long way.
    if (is_ascii(utf8)) { // most file names: nothing to decompose
        append_folded_ascii(out, utf8);
        return;
    }
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Folding first turns "Œ" and "Æ" into their small forms, the only ones the switch below
    // handles.
    text.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFKDInstance(status);
    // If the normaliser fails, the text goes on case folded but with its composed accents.
    if (U_SUCCESS(status)) {
        icu::UnicodeString decomposed = decomposer->normalize(text, status);
        if (U_SUCCESS(status))
            text = std::move(decomposed);
    }
    icu::UnicodeString folded;
    for (int32_t at = 0; at < text.length();) {
        const UChar32 c = text.char32At(at);
        at += U16_LENGTH(c);
        if (u_charType(c) == U_NON_SPACING_MARK)
            continue; // the accent of a decomposed letter
        switch (c) {
        case 0x0153: // œ
            folded.append(u"oe");
            break;
        case 0x00E6: // æ
            folded.append(u"ae");
            break;
        case 0x2018: // ‘
        case 0x2019: // ’
        case 0x02BC: // ʼ
            folded.append(u'\'');
            break;
        default:
            folded.append(c);
        }
    }
    // Appends to out, so the names already in the buffer stay.
    folded.toUTF8String(out);
}

} // namespace

std::string search_key(std::string_view utf8) {
    std::string key;
    append_folded(key, utf8);
    return key;
}

void NameSearch::add(std::string_view utf8_name) {
    // Taken before the key is appended: "Cœur" then "Été" give "coeur", NUL, "ete", NUL, with
    // starts 0 and 6.
    starts_.push_back(keys_.size());
    append_folded(keys_, utf8_name);
    // A NUL inside a name (not possible in a file name) would end its key early, never match across.
    keys_.push_back('\0');
}

std::vector<std::size_t> NameSearch::matching(std::string_view query) const {
    std::vector<std::size_t> found;
    const std::string needle = search_key(query);
    // A query of combining marks alone also folds to nothing and so matches every name.
    if (needle.empty()) {
        found.resize(starts_.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            found[i] = i;
        return found;
    }
    // Such a needle could match across the separator between two names.
    if (needle.find('\0') != std::string::npos)
        return found;
    const char* const begin = keys_.data();
    const char* const end = begin + keys_.size();
    const char* from = begin;
    while (from < end) {
        const void* hit = ::memmem(from, static_cast<std::size_t>(end - from), needle.data(), needle.size());
        if (hit == nullptr)
            break;
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
        // The name holding the hit: the last one starting at or before it. Keys hold no NUL, so a hit
        // never spans two names.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
        found.push_back(static_cast<std::size_t>(next - starts_.begin()) - 1);
        // Skipping to the next name reports each name once, in ascending order. With starts 0 and
        // 6, a hit at 2 gives position 0 and resumes at 6.
        from = next == starts_.end() ? end : begin + *next;
    }
    return found;
}

} // namespace plumaro::workspace
