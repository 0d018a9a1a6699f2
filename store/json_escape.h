#pragma once
// The JSON escape of one character below 0x80 that a JSON string cannot hold as itself: the quote, the
// backslash and the control characters, written as nlohmann::json::dump writes them. Shared by the
// saved-file form and plumaro-ask's replies.

#include <string>

namespace plumaro {

inline bool needs_json_escape(unsigned char ch) {
    return ch < 0x20 || ch == '"' || ch == '\\';
}

inline void append_json_escape(std::string& out, unsigned char ch) {
    switch (ch) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default: {
        static constexpr char hex[] = "0123456789abcdef";
        out += "\\u00";
        out += hex[ch >> 4];
        out += hex[ch & 0xf];
    }
    }
}

} // namespace plumaro
