/*
 * Turns the bytes of a CSV text or the first table of an HTML page into rows of text, then judges
 * each row as a grade to import. read_csv and read_html_table deliver the same ImportTable, with
 * limits on rows, columns and field length. guess_mapping proposes which column holds which field,
 * and make_preview needs both that mapping and the table. It reads the marks, settles the
 * subjects, and compares the result with the grades already present. The outcome is a Preview
 * returned to the caller; the gradebook itself is not changed here.
 */
#include "screens/gradebook/grade_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "files/name_search.h"
#include "numbers/decimal_reading.h"
#include "numbers/number_text.h"
#include "screens/gradebook/report_card.h"

// Marks a text for the translation files (lupdate reads it); the GUI translates the French returned.
#define QT_TRANSLATE_NOOP(context, text) text

namespace plumaro::gradebook {

namespace {

// ---- Encodings ------------------------------------------------------------------------------------------

// The length of the UTF-8 sequence at `at`, 0 when it is not one.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    // `at` must lie inside the text. The lead byte gives the length and the first bits, and each
    // following byte adds six: C3 A9 starts with 3 and yields (3 << 6) | 0x29 = 0xE9, "é".
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t least = 0;
    std::uint32_t point = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // `least` refuses a point written with more bytes than it needs: C1 81 would yield 0x41, below
    // the 0x80 at which two bytes begin. Surrogates and points above 0x10FFFF are not valid in
    // UTF-8 either.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

bool valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8_length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Expects a point of at most 0x10FFFF and does not check it. 0x20AC takes the three-byte branch
// and becomes E2 82 AC.
void append_code_point(std::string& out, std::uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Windows-1252's bytes 0x80 to 0x9F; 0 where it has none (read as the C1 control, dropped later).
constexpr std::uint16_t windows_1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::string text_as_utf8(std::string_view bytes, TextEncoding* found) {
    TextEncoding encoding = TextEncoding::utf8;
    // The mark is removed before the validity test, so it reaches the output in neither case. If
    // the remaining bytes then fail the test, the encoding noted here is replaced by Windows-1252.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        encoding = TextEncoding::utf8_with_bom;
    }
    std::string out;
    // A byte-order mark before bytes that are not UTF-8 is a damaged or mislabelled file: its bytes are read
    // as Windows-1252, so that no text that is not UTF-8 ever reaches the gradebook.
    if (valid_utf8(bytes)) {
        out.assign(bytes);
    } else {
        encoding = TextEncoding::windows_1252;
        out.reserve(bytes.size() + bytes.size() / 8);
        // Below 0x80 the byte is ASCII; from 0xA0 up its value equals its Unicode point, so 0xE9
        // becomes C3 A9. The range between the two goes through the table.
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80)
                out += c;
            else if (byte < 0xA0)
                append_code_point(out, windows_1252_high[byte - 0x80] != 0 ? windows_1252_high[byte - 0x80]
                                                                           : byte);
            else
                append_code_point(out, byte);
        }
    }
    if (found != nullptr)
        *found = encoding;
    return out;
}

namespace {

// ---- Texts ------------------------------------------------------------------------------------------------

std::string_view trimmed(std::string_view text) {
    // Returns a view into the caller's text, which must outlive it.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // A no-break space (U+00A0) around a number, as web pages write them.
    while (text.size() >= 2 && text.substr(0, 2) == "\xC2\xA0")
        text.remove_prefix(2);
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0")
        text.remove_suffix(2);
    return text;
}

// Bidirectional controls are invisible and can reorder the text displayed around them, so they are
// dropped along with the control characters.
bool forbidden_point(std::uint32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x061C || point == 0x200E ||
           point == 0x200F || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

// The text trimmed, without control characters and bidirectional controls (tabs and line breaks become
// spaces), without the apostrophe that kept a formula-like text as text in a spreadsheet.
std::string clean_text(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        // A byte that starts no valid sequence counts as one character, so the loop advances on
        // damaged text too.
        const std::size_t length = std::max<std::size_t>(utf8_length(raw, at), 1);
        std::uint32_t point = static_cast<unsigned char>(raw[at]);
        if (length > 1) {
            // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four.
            point = static_cast<unsigned char>(raw[at]) & (0xFF >> (length + 1));
            for (std::size_t i = 1; i < length; ++i)
                point = (point << 6) | (static_cast<unsigned char>(raw[at + i]) & 0x3F);
        }
        if (point == '\t' || point == '\n' || point == '\r')
            out += ' ';
        else if (!forbidden_point(point))
            out.append(raw.substr(at, length));
        at += length;
    }
    std::string_view kept = trimmed(out);
    // The apostrophe goes just when one of these signs follows it: "'=A1" becomes "=A1", while a
    // title such as "'quoted'" keeps its own.
    if (kept.size() >= 2 && kept[0] == '\'' && std::strchr("=+-@", kept[1]) != nullptr)
        kept.remove_prefix(1);
    return std::string(kept);
}

// ---- CSV
// ---------------------------------------------------------------------------------------------------

char detect_separator(std::string_view text) {
    // Judges by the first line that holds something, ignoring separators inside quotes: in
    // Date;Note;"Moyenne, classe" the two semicolons count and the comma does not. On a tie the
    // semicolon wins over the tab and the tab over the comma; with none of them, the semicolon is
    // assumed.
    std::size_t semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    bool any = false;
    for (char c : text) {
        if (c == '"') {
            // A doubled quote inside a quoted field flips this twice, which leaves the state as it
            // was.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (any)
                break; // the first line that holds something
        } else if (!quoted) {
            any = any || (c != ' ' && c != '\t');
            semicolons += c == ';';
            commas += c == ',';
            tabs += c == '\t';
        }
    }
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return ';';
    if (tabs >= commas && tabs > 0)
        return '\t';
    if (commas > 0)
        return ',';
    return ';';
}

bool blank_row(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

} // namespace

// Reads the text character by character, with `field` and `row` as the pieces in progress. The
// first row that is not blank becomes the header. Header names are cleaned at once, while the
// other rows stay as written until make_preview reads them.
ImportTable read_csv(std::string_view bytes) {
    ImportTable table;
    const std::string text = text_as_utf8(bytes, &table.encoding);
    table.separator = detect_separator(text);
    const char separator = table.separator;

    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool field_started = false;
    bool cut = false;
    bool header_done = false;
    // Bytes beyond the limit are dropped, and `cut` makes an overlong field count once in
    // fields_cut however many bytes it loses.
    const auto add_char = [&](char c) {
        if (field.size() < max_field_bytes)
            field += c;
        else if (!cut) {
            cut = true;
            ++table.fields_cut;
        }
    };
    // A column beyond the limit is dropped, yet the state is still reset for the next field. The
    // clear is needed after the move as well, since a moved-from string has no guaranteed content.
    const auto end_field = [&] {
        if (row.size() < max_import_columns)
            row.push_back(std::move(field));
        field.clear();
        field_started = false;
        cut = false;
    };
    // Ends the last field too, so a line end needs no separator before it. Blank rows are neither
    // stored nor counted, whether before the header or between grades.
    const auto end_row = [&] {
        end_field();
        if (!blank_row(row)) {
            if (!header_done) {
                for (std::string& name : row)
                    name = clean_text(name);
                table.header = std::move(row);
                header_done = true;
                // The first seven columns are always written.
                table.own_export =
                    separator == ';' && table.header.size() >= 7 &&
                    std::any_of(std::begin(export_headers), std::end(export_headers), [&](const auto& names) {
                        return std::equal(names, names + 7, table.header.begin());
                    });
            } else if (table.rows.size() < max_import_rows) {
                table.rows.push_back(std::move(row));
            } else {
                ++table.rows_not_read;
            }
        }
        row.clear();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, two quotes stand for one: "a;""b""" is read as a;"b", its
                // semicolon being plain text. The extra step passes over the second quote.
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    add_char('"');
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                add_char(c);
            }
        } else if (c == '"' && !field_started) {
            // A quote opens a quoted field at its start alone, spaces before it being allowed;
            // further on it is an ordinary character, as in 5" pipe.
            quoted = true;
            field_started = true;
        } else if (c == separator) {
            end_field();
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; a lone CR or LF is accepted too.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            end_row();
        } else {
            add_char(c);
            if (c != ' ')
                field_started = true;
        }
    }
    // Keeps a last line without a line end, including one whose quote was never closed. After a
    // final line end both are empty and no further row is made.
    if (!field.empty() || !row.empty())
        end_row();
    return table;
}

namespace {

// ---- HTML
// --------------------------------------------------------------------------------------------------

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `name` must be in lower case. The character after it may not be a letter or digit, so "th" does
// not match <thead>, nor "p" <pre>.
bool starts_with_tag(std::string_view text, std::size_t at, std::string_view name) {
    if (at + name.size() > text.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (lower(text[at + i]) != name[i])
            return false;
    const std::size_t after = at + name.size();
    return after == text.size() ||
           !((text[after] >= 'a' && text[after] <= 'z') || (text[after] >= 'A' && text[after] <= 'Z') ||
             (text[after] >= '0' && text[after] <= '9'));
}

// Named entities are compared with their case, as "eacute" and "Eacute" are different letters. An
// unknown name is put back as it was written, while a malformed number adds nothing.
void decode_entity(std::string_view entity, std::string& out) {
    static const std::pair<std::string_view, std::uint32_t> named[] = {
        {"amp", '&'},     {"lt", '<'},       {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
        {"nbsp", 0xA0},   {"eacute", 0xE9},  {"egrave", 0xE8}, {"ecirc", 0xEA},  {"euml", 0xEB},
        {"agrave", 0xE0}, {"acirc", 0xE2},   {"ccedil", 0xE7}, {"icirc", 0xEE},  {"iuml", 0xEF},
        {"ocirc", 0xF4},  {"ugrave", 0xF9},  {"ucirc", 0xFB},  {"uuml", 0xFC},   {"Eacute", 0xC9},
        {"Egrave", 0xC8}, {"Agrave", 0xC0},  {"Ccedil", 0xC7}, {"oelig", 0x153}, {"laquo", 0xAB},
        {"raquo", 0xBB},  {"rsquo", 0x2019}, {"euro", 0x20AC},
    };
    if (!entity.empty() && entity[0] == '#') {
        std::uint32_t point = 0;
        const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
        std::size_t digits = 0;
        for (std::size_t i = hex ? 2 : 1; i < entity.size(); ++i, ++digits) {
            const char c = lower(entity[i]);
            const int digit = c >= '0' && c <= '9'          ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                            : -1;
            // The limit is tested before each multiplication, so `point` stays well within 32 bits
            // however many digits follow. "#233" and "#xE9" both end at 233, "é".
            if (digit < 0 || point > 0x10FFFF)
                return;
            point = point * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (digits > 0 && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF) && point != 0)
            append_code_point(out, point);
        return;
    }
    for (const auto& [name, point] : named) {
        if (name == entity) {
            append_code_point(out, point);
            return;
        }
    }
    out += '&';
    out.append(entity);
    out += ';';
}

// White space folded to single spaces, entities decoded.
std::string cell_text(std::string_view raw) {
    // Entities are decoded before white space is folded, so that a written-out no-break space
    // folds like a typed one.
    std::string decoded;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] == '&') {
            const std::size_t end = raw.find(';', at);
            // A semicolon further than ten bytes away is taken for ordinary punctuation, and the
            // "&" stays in the text, as in "Maths & Physique".
            if (end != std::string_view::npos && end - at <= 10) {
                decode_entity(raw.substr(at + 1, end - at - 1), decoded);
                at = end;
                continue;
            }
        }
        decoded += raw[at];
    }
    // A blank is just remembered and written when the next visible character arrives, which also
    // drops blanks at either end: "  Maths \n Physique " becomes "Maths Physique".
    std::string out;
    bool space = false;
    for (std::size_t at = 0; at < decoded.size(); ++at) {
        const bool blank = decoded[at] == ' ' || decoded[at] == '\t' || decoded[at] == '\n' ||
                           decoded[at] == '\r' || (decoded.compare(at, 2, "\xC2\xA0") == 0);
        if (blank) {
            if (decoded[at] != ' ' && decoded[at] != '\t' && decoded[at] != '\n' && decoded[at] != '\r')
                ++at; // the second byte of a no-break space
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += decoded[at];
    }
    return out;
}

} // namespace

// Gives nothing when the page has no table tag; a table without rows still gives a table, with an
// empty header. `at` stays on the opening tag found, so the main loop reads it again and brings
// `depth` to 1.
std::optional<ImportTable> read_html_table(std::string_view html) {
    std::size_t at = 0;
    for (; at < html.size(); ++at)
        if (html[at] == '<' && starts_with_tag(html, at + 1, "table"))
            break;
    if (at >= html.size())
        return std::nullopt;
    ImportTable table;
    table.separator = '\t';
    std::vector<std::string> row;
    std::string cell;
    bool in_cell = false;
    bool in_row = false;
    bool header_done = false;
    // HTML allows closing tags to be left out, so the next cell or row ends the current cell.
    // Outside a cell this merely clears the state.
    const auto end_cell = [&] {
        if (in_cell && row.size() < max_import_columns) {
            std::string text = cell_text(cell);
            if (text.size() > max_field_bytes) {
                text.resize(max_field_bytes);
                ++table.fields_cut;
            }
            row.push_back(std::move(text));
        }
        cell.clear();
        in_cell = false;
    };
    const auto end_row = [&] {
        end_cell();
        if (in_row && !blank_row(row)) {
            if (!header_done) {
                table.header = std::move(row);
                header_done = true;
            } else if (table.rows.size() < max_import_rows) {
                table.rows.push_back(std::move(row));
            } else {
                ++table.rows_not_read;
            }
        }
        row.clear();
        in_row = false;
    };
    int depth = 0; // nested tables are read as text of their cell
    for (; at < html.size(); ++at) {
        if (html[at] != '<') {
            // The raw text may exceed the final limit because decoding can shrink it: &eacute;
            // takes eight bytes here and two afterwards. The exact cut comes in end_cell.
            if (in_cell && cell.size() <= 4 * max_field_bytes)
                cell += html[at];
            continue;
        }
        // A tag without its ">" ends the reading; the row in progress is still kept by the end_row
        // after the loop.
        const std::size_t close = html.find('>', at);
        if (close == std::string_view::npos)
            break;
        const bool ending = at + 1 < html.size() && html[at + 1] == '/';
        const std::size_t name_at = at + (ending ? 2 : 1);
        if (starts_with_tag(html, name_at, "table")) {
            depth += ending ? -1 : 1;
            if (depth == 0)
                break;
        } else if (depth == 1 && starts_with_tag(html, name_at, "tr")) {
            // An opening or closing row tag ends the row before it, and just an opening one starts
            // another. Rows of nested tables are at depth 2 and do not come here.
            end_row();
            in_row = !ending;
        } else if (depth == 1 &&
                   (starts_with_tag(html, name_at, "td") || starts_with_tag(html, name_at, "th"))) {
            end_cell();
            if (!ending) {
                // A cell tag begins a row by itself when the row tag is missing; without this
                // end_row would discard the cells.
                in_row = true;
                in_cell = true;
            }
        } else if (in_cell && (starts_with_tag(html, name_at, "br") || starts_with_tag(html, name_at, "p") ||
                               starts_with_tag(html, name_at, "div"))) {
            // Keeps the words on both sides apart: "Maths<br>Physique" would otherwise be joined
            // into one word.
            cell += ' ';
        } else if (!ending &&
                   (starts_with_tag(html, name_at, "script") || starts_with_tag(html, name_at, "style"))) {
            // Their content is no cell text.
            const std::string_view name = starts_with_tag(html, name_at, "script") ? "</script" : "</style";
            // Looks for the matching closing tag directly, as a "<" in a script would otherwise be
            // taken for a tag. The call to starts_with_tag comes before the test of end + 1
            // because its bounds check makes that index valid. If no closing tag exists, the
            // reading stops.
            std::size_t end = close;
            for (; end < html.size(); ++end)
                if (html[end] == '<' && starts_with_tag(html, end + 2, name.substr(2)) &&
                    html[end + 1] == '/')
                    break;
            at = html.find('>', end);
            if (at == std::string_view::npos)
                break;
            continue;
        }
        at = close;
    }
    // Covers a last row closed by the end of the table or of the text instead of its own tag.
    end_row();
    return table;
}

// ---- Fields
// ------------------------------------------------------------------------------------------------

const char* grade_field_name(GradeField field) {
    // Returns the French source text, which the caller has to translate before display. The empty
    // string after the switch answers a value outside the enumeration.
    switch (field) {
    case GradeField::date:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Date");
    case GradeField::value:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Note");
    case GradeField::scale:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Sur");
    case GradeField::subject:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Matière");
    case GradeField::coefficient:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Coefficient");
    case GradeField::title:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Intitulé");
    case GradeField::class_average:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Moyenne de la classe");
    case GradeField::comment:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "Appréciation");
    }
    return "";
}

namespace {

// The header as compared: folded, dots and colons as spaces, white space single, trimmed.
std::string header_key(std::string_view header) {
    // Makes spellings such as "Moy. classe :" and "moy classe" compare equal. The slash is left in
    // place, and guess_mapping relies on that to recognise "/20".
    std::string folded = workspace::search_key(header);
    for (char& c : folded)
        if (c == '.' || c == ':' || c == '_' || c == '(' || c == ')')
            c = ' ';
    std::string out;
    bool space = false;
    for (char c : folded) {
        if (c == ' ') {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

} // namespace

// Returns a column index per field, or -1 for a field no header matched. A column serves one field
// at most, and for a given field the leftmost matching column wins.
ColumnMapping guess_mapping(const std::vector<std::string>& header) {
    ColumnMapping mapping;
    mapping.fill(-1);
    struct Names {
        GradeField field;
        std::vector<std::string_view> exact;
        std::vector<std::string_view> within;
    };
    // The names must be written as header_key returns them, without accents, capitals or dots, or
    // they cannot match. Within a pass, a field listed earlier chooses its column first.
    static const Names known[] = {
        {GradeField::date,
         {"date", "jour", "le", "day", "date de l'evaluation", "date du devoir", "fecha", "dia"},
         {"date", "fecha"}},
        {GradeField::value,
         {"note", "notes", "valeur", "grade", "mark", "score", "resultat", "note obtenue", "ma note",
          "note eleve", "value", "nota", "calificacion", "puntuacion"},
         {"note", "grade", "mark"}},
        {GradeField::scale,
         {"sur", "bareme", "note sur", "out of", "scale", "max", "noter sur", "total", "sobre", "nota sobre",
          "escala"},
         {"bareme"}},
        {GradeField::subject,
         {"matiere", "matieres", "subject", "discipline", "cours", "course", "enseignement", "asignatura",
          "materia"},
         {"matiere", "subject", "discipline", "asignatura"}},
        {GradeField::coefficient,
         {"coefficient", "coef", "coeff", "weight", "poids", "coeficiente", "peso"},
         {"coef"}},
        {GradeField::title,
         {"intitule", "title", "devoir", "evaluation", "libelle", "description", "nom du devoir", "name",
          "nom", "titulo", "descripcion"},
         {"intitule", "libelle", "devoir"}},
        {GradeField::class_average,
         {"moyenne de la classe", "moy classe", "moyenne classe", "classe", "class average",
          "moy de la classe", "class avg", "class", "media de la clase", "media clase"},
         {"classe", "class"}},
        {GradeField::comment,
         {"appreciation", "appreciations", "commentaire", "commentaires", "comment", "comments", "remarque",
          "remarques", "comentario", "comentarios", "observaciones"},
         {"appreciation", "comment", "remarque", "comentario"}},
    };
    std::vector<std::string> keys;
    keys.reserve(header.size());
    for (const std::string& name : header)
        keys.push_back(header_key(name));
    std::vector<bool> used(header.size(), false);
    // "Sur 20", the export's mark brought to 20, is never the mark itself.
    for (std::size_t column = 0; column < keys.size(); ++column)
        if (keys[column] == "sur 20" || keys[column] == "/20" || keys[column] == "note sur 20" ||
            keys[column] == "out of 20" || keys[column] == "sobre 20")
            used[column] = true;
    // Exact names are tried for all fields before partial ones, so a loose match cannot take a
    // column that another field names exactly. For "Note de classe" and "Note", the first pass
    // gives the mark column 1, and the second gives the class average column 0.
    for (const bool exact : {true, false}) {
        for (const Names& names : known) {
            auto& slot = mapping[static_cast<std::size_t>(names.field)];
            if (slot >= 0)
                continue;
            for (std::size_t column = 0; column < keys.size() && slot < 0; ++column) {
                if (used[column])
                    continue;
                const auto& list = exact ? names.exact : names.within;
                for (std::string_view name : list) {
                    const bool hit =
                        exact ? keys[column] == name : keys[column].find(name) != std::string::npos;
                    if (hit) {
                        slot = static_cast<int>(column);
                        used[column] = true;
                        break;
                    }
                }
            }
        }
    }
    return mapping;
}

std::optional<double> read_number_text(std::string_view text) {
    // Works on a copy with the decimal comma turned into a point, so "12,5" reads as 12.5.
    std::string normalised(trimmed(text));
    for (char& c : normalised)
        if (c == ',')
            c = '.';
    // A thousands space is no part of a mark; "+" and "-" are read as signs.
    return read_decimal(normalised, DecimalSign::allowed);
}

// "15/20" gives 15 with scale 20, "7,5 sur 10" gives 7.5 with scale 10, and "12" gives 12 with no
// scale written. Without a readable value there is no mark at all.
std::optional<MarkText> read_mark(std::string_view text) {
    text = trimmed(text);
    MarkText out;
    std::string_view value_part = text;
    std::size_t split = text.find('/');
    std::size_t after = split == std::string_view::npos ? split : split + 1;
    if (split == std::string_view::npos) {
        for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
            if (lower(text[at]) == 's' && lower(text[at + 1]) == 'u' && lower(text[at + 2]) == 'r') {
                split = at;
                after = at + 3;
                break;
            }
        }
    }
    if (split != std::string_view::npos) {
        value_part = text.substr(0, split);
        // Noted even when the scale cannot be read: "15/abc" yields a mark with scale_written set
        // and no scale, which make_preview reports as a bad scale instead of assuming 20.
        out.scale_written = true;
        out.scale = read_number_text(text.substr(after));
    }
    const std::optional<double> value = read_number_text(value_part);
    if (!value)
        return std::nullopt;
    out.value = *value;
    return out;
}

// Compares with both the stored and the displayed name and returns the stored one, which is the
// grades' key. The first subject that matches wins; a text with nothing left to compare matches
// none.
std::optional<std::string> match_subject(std::string_view text, const std::vector<SubjectChoice>& subjects) {
    const std::string key = header_key(text);
    if (key.empty())
        return std::nullopt;
    for (const SubjectChoice& subject : subjects)
        if (header_key(subject.stored) == key || header_key(subject.shown) == key)
            return subject.stored;
    return std::nullopt;
}

const char* row_outcome_text(RowOutcome outcome) {
    switch (outcome) {
    case RowOutcome::imported:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "importée");
    case RowOutcome::duplicate:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "déjà dans le carnet");
    case RowOutcome::no_value:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "note illisible");
    case RowOutcome::bad_scale:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "barème illisible");
    case RowOutcome::bad_number:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "coefficient ou moyenne de la classe illisible");
    case RowOutcome::no_subject:
        return QT_TRANSLATE_NOOP("plumaro::gradebook", "sans matière");
    }
    return "";
}

namespace {

// Two grades are the same when all eight fields agree. The separator keeps neighbouring fields
// from running together, and clean_text removes that character from imported texts.
std::string grade_key(const store::Grade& grade) {
    std::string key = grade.date;
    key += '\x1f';
    key += number_text(grade.value);
    key += '\x1f';
    key += std::to_string(grade.scale);
    key += '\x1f';
    key += grade.subject;
    key += '\x1f';
    key += number_text(grade.coefficient);
    key += '\x1f';
    key += grade.title;
    key += '\x1f';
    key += grade.class_average ? number_text(*grade.class_average) : std::string("-");
    key += '\x1f';
    key += grade.comment;
    return key;
}

} // namespace

// Returns one preview row per table row, in the same order, including rows that cannot be
// imported. Each row is counted once, as imported, duplicate or skipped.
Preview make_preview(const ImportTable& table, const ColumnMapping& mapping,
                     const std::vector<SubjectChoice>& subjects,
                     const std::vector<SubjectDecision>& decisions,
                     const std::vector<store::Grade>& existing) {
    Preview preview;
    preview.rows.reserve(table.rows.size());
    // Counts identical grades instead of just noting them: if the gradebook holds a grade once and
    // the file twice, the first row is a duplicate and the second is imported.
    std::unordered_map<std::string, std::size_t> in_gradebook;
    in_gradebook.reserve(existing.size());
    for (const store::Grade& grade : existing)
        ++in_gradebook[grade_key(grade)];
    // The subjects already matched, by what the rows wrote.
    std::unordered_map<std::string, std::optional<std::string>> subject_of;

    // An unmapped field, or a row shorter than the header, reads as empty text; the defaults and
    // failures below start from there.
    const auto field = [&](const std::vector<std::string>& row, GradeField which) -> std::string_view {
        const int column = mapping[static_cast<std::size_t>(which)];
        if (column < 0 || static_cast<std::size_t>(column) >= row.size())
            return {};
        return row[static_cast<std::size_t>(column)];
    };

    for (const std::vector<std::string>& row : table.rows) {
        PreviewRow out;
        store::Grade& grade = out.grade;
        // The date: year-month-day is written as the gradebook writes dates; the rest as it is.
        grade.date = clean_text(field(row, GradeField::date));
        // The length is tested before the fifth character is looked at. A text that read_date
        // refuses stays as written and does not fail the row.
        if (!table.own_export && grade.date.size() >= 10 && grade.date[4] == '-')
            if (const std::optional<Day> day = read_date(grade.date))
                grade.date = date_text(*day);
        grade.title = clean_text(field(row, GradeField::title));
        grade.comment = clean_text(field(row, GradeField::comment));
        out.subject_text = clean_text(field(row, GradeField::subject));

        const auto fail = [&](RowOutcome outcome) {
            out.outcome = outcome;
            ++preview.skipped;
        };
        const std::optional<MarkText> mark = read_mark(field(row, GradeField::value));
        const std::string_view scale_text = trimmed(field(row, GradeField::scale));
        // The scale column comes first, then a scale written with the mark, then 20: "15/20"
        // beside a column holding 10 is taken out of 10.
        std::optional<double> scale = 20.0;
        if (!scale_text.empty())
            scale = read_number_text(scale_text);
        else if (mark && mark->scale_written)
            scale = mark->scale;
        if (mark)
            grade.value = mark->value;
        // The scale must be a whole number from 1 to 1e9, which also keeps the conversion to an
        // integer in range. The comparison written with "!" refuses nan as well; 12.5 fails
        // because it differs from its truncated value.
        if (!mark) {
            fail(RowOutcome::no_value);
        } else if (!scale || !(*scale >= 1.0) || *scale > 1e9 || *scale != std::trunc(*scale)) {
            fail(RowOutcome::bad_scale);
        } else {
            grade.scale = static_cast<std::int64_t>(*scale);
            const std::string_view coefficient_text = trimmed(field(row, GradeField::coefficient));
            const std::string_view class_text = trimmed(field(row, GradeField::class_average));
            // An empty coefficient means 1, while one that is written but unreadable fails the
            // row.
            std::optional<double> coefficient = 1.0;
            if (!coefficient_text.empty())
                coefficient = read_number_text(coefficient_text);
            std::optional<double> class_average;
            bool class_ok = true;
            if (!class_text.empty()) {
                // The class average may be written like a mark, such as "11/20"; just its value is
                // kept.
                const std::optional<MarkText> class_mark = read_mark(class_text);
                class_ok = class_mark.has_value();
                if (class_mark)
                    class_average = class_mark->value;
            }
            if (!coefficient || !(*coefficient > 0.0) || *coefficient > 100.0 || !class_ok) {
                fail(RowOutcome::bad_number);
            } else {
                grade.coefficient = *coefficient;
                grade.class_average = class_average;
            }
        }

        // The subject, matched once per text written.
        auto [found, inserted] = subject_of.try_emplace(out.subject_text);
        // Runs at the first appearance of each subject text, so an unknown subject found in thirty
        // rows is listed once in unmatched_subjects. An empty text stays without a subject.
        if (inserted && !out.subject_text.empty()) {
            found->second = match_subject(out.subject_text, subjects);
            if (!found->second) {
                preview.unmatched_subjects.push_back(out.subject_text);
                found->second = out.subject_text; // kept as written unless the pupil decides otherwise
                // If two decisions name the same text, the later one applies.
                for (const SubjectDecision& decision : decisions)
                    if (decision.written == out.subject_text)
                        found->second = decision.stored;
            }
        }
        if (found->second)
            grade.subject = *found->second;
        // Tested on rows that have not failed yet, so a row keeps its first failure and is not
        // counted twice as skipped.
        if (out.outcome == RowOutcome::imported && (out.subject_text.empty() || !found->second))
            fail(RowOutcome::no_subject);

        // Comes after the subject is settled because the stored subject name is part of the key.
        if (out.outcome == RowOutcome::imported) {
            const auto same = in_gradebook.find(grade_key(grade));
            if (same != in_gradebook.end() && same->second > 0) {
                // Uses up one existing grade, so it cannot mark a second row as a duplicate.
                --same->second;
                out.outcome = RowOutcome::duplicate;
                ++preview.duplicates;
            } else {
                ++preview.imported;
            }
        }
        preview.rows.push_back(std::move(out));
    }
    return preview;
}

} // namespace plumaro::gradebook
