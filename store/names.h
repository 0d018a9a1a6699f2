#pragma once
// Names a pupil types (account names, subject names): which characters they may hold, and when two of
// them are the same name. Names are stored as typed and compared in Unicode normal form C, so "Zoé"
// typed with a precomposed é and with e + combining accent is one name. No Qt here.

#include <string>
#include <string_view>

namespace plumaro::store {

// True when the text holds a control character (U+0000–U+001F, U+007F–U+009F), a bidirectional
// control (U+061C, U+200E, U+200F, U+202A–U+202E, U+2066–U+2069), or is not valid UTF-8.
bool has_forbidden_characters(std::string_view utf8);

// The text in Unicode normal form C (ICU's normaliser); invalid UTF-8 is returned unchanged.
std::string nfc(std::string_view utf8);

// The two names are the same once both are in normal form C.
bool same_name(std::string_view a, std::string_view b);

} // namespace plumaro::store
