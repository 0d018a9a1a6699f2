// A large notes.json is read far more often than it is written by hand: the form the store writes is read
// straight from the text, and anything else goes to the general reader.
#include "store/grades_reading.h"

#include "numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace plumaro::store {

namespace {

// Reads the grade list in one forward pass over the text, matching the fixed punctuation and
// member names byte for byte and decoding the values between them. The reading function drives a
// cursor through that sequence, and the first mismatch ends the whole read with nothing returned,
// so no partial list gets out. Numbers pass when writing the value again gives the same text,
// which holds this path to the written form. The cursor points into the caller's text, which must
// outlive it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool done() const { return at_ == end_; }

    bool take(std::string_view literal) {
        // The length is compared first so that the view never reaches past the end. On a mismatch
        // the position stays put, which is what lets the optional members be tried and skipped.
        if (static_cast<std::size_t>(end_ - at_) < literal.size() ||
            std::string_view(at_, literal.size()) != literal)
            return false;
        at_ += literal.size();
        return true;
    }

    // A JSON string, escapes decoded and UTF-8 checked.
    bool string(std::string& out) {
        if (!take("\""))
            return false;
        out.clear();
        // Each turn appends a run of plain ASCII in one go, then deals with the single byte that
        // stopped it: the closing quote, an escape, a control character or the start of a UTF-8
        // sequence.
        for (;;) {
            const char* run = at_;
            while (at_ != end_) {
                const auto byte = static_cast<unsigned char>(*at_);
                if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80)
                    break;
                ++at_;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            // The text ran out before the closing quote.
            if (at_ == end_)
                return false;
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                ++at_;
                return true;
            }
            // JSON does not allow raw control characters inside a string; they must come as
            // escapes.
            if (byte < 0x20)
                return false;
            if (byte >= 0x80) {
                if (!utf8_sequence(out))
                    return false;
                continue;
            }
            if (!escape(out))
                return false;
        }
    }

    // The text of a number up to the next comma or line feed.
    std::string_view number() {
        // Nothing is checked here: the slice may be empty or hold trailing spaces, and the
        // saved_real and saved_integer checks refuse those.
        const char* start = at_;
        while (at_ != end_ && *at_ != ',' && *at_ != '\n')
            ++at_;
        return {start, static_cast<std::size_t>(at_ - start)};
    }

private:
    bool utf8_sequence(std::string& out) {
        const auto first = static_cast<unsigned char>(*at_);
        int following = 0;
        // The range allowed for the second byte. It is narrowed after e0 and f0 to refuse overlong
        // forms, after ed to refuse surrogates, and after f4 to stop at U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        // Lead bytes c0 and c1 could only spell ASCII in two bytes, and 80 to bf are continuation
        // bytes, so none of them may start a sequence.
        if (first >= 0xc2 && first <= 0xdf) {
            following = 1;
        } else if (first >= 0xe0 && first <= 0xef) {
            following = 2;
            if (first == 0xe0)
                low = 0xa0;
            if (first == 0xed)
                high = 0x9f;
        } else if (first >= 0xf0 && first <= 0xf4) {
            following = 3;
            if (first == 0xf0)
                low = 0x90;
            if (first == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        // The sequence takes following + 1 bytes, so having just `following` left is already too
        // few.
        if (end_ - at_ <= following)
            return false;
        for (int k = 1; k <= following; ++k) {
            const auto next = static_cast<unsigned char>(at_[k]);
            const unsigned char from = k == 1 ? low : 0x80;
            const unsigned char to = k == 1 ? high : 0xbf;
            if (next < from || next > to)
                return false;
        }
        out.append(at_, static_cast<std::size_t>(following + 1));
        at_ += following + 1;
        return true;
    }

    bool hex4(std::uint32_t& value) {
        // Exactly four digits are read. A bad digit leaves the position moved, which does no harm
        // since the callers then give up the whole read.
        if (end_ - at_ < 4)
            return false;
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const char ch = *at_++;
            value <<= 4;
            if (ch >= '0' && ch <= '9')
                value |= static_cast<std::uint32_t>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                value |= static_cast<std::uint32_t>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                value |= static_cast<std::uint32_t>(ch - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool escape(std::string& out) {
        ++at_; // the backslash
        if (at_ == end_)
            return false;
        const char kind = *at_++;
        switch (kind) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code))
            return false;
        if (code >= 0xdc00 && code <= 0xdfff)
            return false; // a low surrogate alone
        if (code >= 0xd800 && code <= 0xdbff) {
            std::uint32_t low = 0;
            if (!take("\\u") || !hex4(low) || low < 0xdc00 || low > 0xdfff)
                return false;
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        // The code point is written as one to four UTF-8 bytes. For 0xe9 the second branch gives
        // 0xc0 | 3 = 0xc3, then 0x80 | 0x29 = 0xa9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        return true;
    }

    const char* at_;
    const char* end_;
};

// A real as the number text rule writes it (and so read back as the same text).
bool saved_real(std::string_view text, double& value) {
    // A real must show a point or an exponent, so "15" is refused here even though it would parse.
    if (text.find_first_of(".eE") == std::string_view::npos)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars may stop early, so the end is compared too; writing the value again then refuses
    // any other spelling of the same number.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
           plumaro::number_text(value) == text;
}

bool saved_integer(std::string_view text, std::int64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Writing the value back refuses "007", which gives "7", and "-0", which gives "0". Overflow
    // is refused through the error code.
    return ec == std::errc{} && end == text.data() + text.size() && std::to_string(value) == text;
}

} // namespace

std::optional<std::vector<Grade>> read_saved_grades(std::string_view text) {
    Cursor in(text);
    if (!in.take("[\n"))
        return std::nullopt;
    std::vector<Grade> grades;
    // A rough guess at the bytes per grade. Being wrong costs a reallocation or some spare room,
    // never a wrong result.
    grades.reserve(text.size() / 96);
    for (;;) {
        // A fresh grade each turn, so members the text leaves out keep their defaults and nothing
        // carries over from the previous element.
        Grade grade;
        if (!in.take("  {\n    \"date\": ") || !in.string(grade.date) || !in.take(",\n    \"value\": ") ||
            !saved_real(in.number(), grade.value) || !in.take(",\n    \"scale\": ") ||
            !saved_integer(in.number(), grade.scale) || !in.take(",\n    \"subject\": ") ||
            !in.string(grade.subject))
            return std::nullopt;
        // A date text longer than a date may be unusable: the general reader decides.
        if (grade.date.size() > longest_date_text)
            return std::nullopt;
        if (in.take(",\n    \"coefficient\": ")) {
            if (!saved_real(in.number(), grade.coefficient) || grade.coefficient == 1.0)
                return std::nullopt;
        }
        if (in.take(",\n    \"title\": ")) {
            if (!in.string(grade.title) || grade.title.empty())
                return std::nullopt;
        }
        if (!in.take("\n  }"))
            return std::nullopt;
        grades.push_back(std::move(grade));
        if (in.take(",\n"))
            continue;
        // The closing bracket must be the last byte: even a final line feed sends the text to the
        // general reader. An empty list goes there too, since the loop asks for one element first.
        if (in.take("\n]") && in.done())
            return grades;
        return std::nullopt;
    }
}

} // namespace plumaro::store
