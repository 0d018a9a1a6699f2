#pragma once
// Grades brought in from elsewhere, without widgets: a CSV file (Plumaro's own export or any table with a
// header line) or a table copied from a web page (HTML or tab-separated text), read into rows of text,
// the columns mapped to a grade's fields, each row turned into a grade or skipped with its reason, and the
// grades already in the gradebook left out.
//
// Hostile inputs stay cheap: the text is read once, a file larger than `max_import_bytes` is refused
// before it is read, a field is cut at `max_field_bytes`, rows beyond `max_import_rows` are not read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace plumaro::gradebook {

inline constexpr std::size_t max_import_bytes = 8u << 20; // 8 MiB
inline constexpr std::size_t max_import_rows = 100000;
inline constexpr std::size_t max_field_bytes = 4096;
inline constexpr std::size_t max_import_columns = 64;

enum class TextEncoding { utf8, utf8_with_bom, windows_1252 };

// The bytes as UTF-8: a byte-order mark skipped, valid UTF-8 kept, anything else (with or without a
// byte-order mark) read as Windows-1252.
std::string text_as_utf8(std::string_view bytes, TextEncoding* found = nullptr);

struct ImportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows; // blank lines left out; each as long as it was
    char separator = ';';
    TextEncoding encoding = TextEncoding::utf8;
    std::size_t rows_not_read = 0; // beyond max_import_rows
    std::size_t fields_cut = 0;    // fields longer than max_field_bytes
    // The header is the one of Plumaro's own export: its texts are taken exactly as they are written.
    bool own_export = false;
};

// The header of Plumaro's own CSV export in each of the program's languages (French, English, Spanish),
// the class average and the comment last, written once a grade holds one. Only the header follows the
// language: the file is otherwise one form (UTF-8 with a byte order mark, ";" between fields, CR LF,
// numbers with a decimal comma, dates DD/MM/YYYY as saved), so every language reads every export back.
inline constexpr std::size_t export_column_count = 9;
inline constexpr std::string_view export_headers[3][export_column_count] = {
    {"Date", "Matière", "Note", "Sur", "Coefficient", "Sur 20", "Intitulé", "Moyenne de la classe",
     "Appréciation"},
    {"Date", "Subject", "Grade", "Out of", "Coefficient", "Out of 20", "Title", "Class average", "Comment"},
    {"Fecha", "Asignatura", "Nota", "Sobre", "Coeficiente", "Sobre 20", "Título", "Media de la clase",
     "Comentario"},
};

// CSV with a header line: the separator (";", "," or tab) is the one the header holds most of, outside
// quotes; quoted fields may hold separators, quotes doubled and line breaks; lines end in LF, CR LF or CR.
ImportTable read_csv(std::string_view bytes);
// A table copied from a web page: the first <table> of the HTML, its first row as the header, cells'
// tags dropped, entities decoded and white space folded; nothing when the HTML holds no table.
std::optional<ImportTable> read_html_table(std::string_view html);

// The fields of a grade a column can give.
enum class GradeField { date, value, scale, subject, coefficient, title, class_average, comment };
inline constexpr std::size_t grade_field_count = 8;
// "Date", "Note", "Sur", "Matière", "Coefficient", "Intitulé", "Moyenne de la classe", "Appréciation".
const char* grade_field_name(GradeField field);

// For each field, the column it is read from; -1 for none.
using ColumnMapping = std::array<int, grade_field_count>;
// The columns found by their headers (French, English or Spanish, capitals and accents aside), as Plumaro's
// export names them and as school sites and spreadsheets usually do.
ColumnMapping guess_mapping(const std::vector<std::string>& header);

// A mark as written: "15", "15,5", "15.5", "15,5/20", "15,5 / 20", "7.5 sur 10"; the scale when written
// (nothing in `scale` with `scale_written` set: written, but not a number).
struct MarkText {
    double value = 0.0;
    std::optional<double> scale;
    bool scale_written = false;
};
std::optional<MarkText> read_mark(std::string_view text);
// A number with a decimal comma or point ("1", "0,5"), white space around allowed.
std::optional<double> read_number_text(std::string_view text);

// A subject as a tile offers it: its stored name and the name the screens show.
struct SubjectChoice {
    std::string stored;
    std::string shown;
};
// The tile whose stored or shown name is the text, capitals and accents aside; nothing otherwise.
std::optional<std::string> match_subject(std::string_view text, const std::vector<SubjectChoice>& subjects);

enum class RowOutcome {
    imported,
    duplicate,  // already in the gradebook, in all its members
    no_value,   // the mark is empty or cannot be read ("abs", "=1+1", "quinze")
    bad_scale,  // the scale is not a whole number above 0
    bad_number, // the coefficient or the class average cannot be read
    no_subject, // no subject column, an empty subject, or a subject the pupil chose not to import
};
// "importée", "déjà dans le carnet", "note illisible", "barème illisible", "coefficient ou moyenne de la
// classe illisible", "sans matière".
const char* row_outcome_text(RowOutcome outcome);

struct PreviewRow {
    RowOutcome outcome = RowOutcome::imported;
    store::Grade grade;       // what would be added (as far as it could be read)
    std::string subject_text; // the subject as the row wrote it
};

struct Preview {
    std::vector<PreviewRow> rows;
    std::size_t imported = 0;
    std::size_t duplicates = 0;
    std::size_t skipped = 0;
    // The subjects written in the rows that match no tile, in order of first appearance.
    std::vector<std::string> unmatched_subjects;
};

// What becomes of a subject written in the rows that matches no tile: kept as written (a subject without
// a tile, as grades of a deleted subject are), another stored name, or left out.
struct SubjectDecision {
    std::string written;
    std::optional<std::string> stored; // nothing: the rows are not imported
};

// The rows turned into grades with `mapping`; a date written year-month-day is written day/month/year
// (but in Plumaro's own export, whose dates are the gradebook's), every other date as it is; a missing scale
// is 20; a text that a spreadsheet would read as a formula loses the apostrophe Plumaro's export put before
// it; control characters are dropped from texts. Grades equal in all members to one of `existing` are left
// out, each existing grade answering for one row.
Preview make_preview(const ImportTable& table, const ColumnMapping& mapping,
                     const std::vector<SubjectChoice>& subjects,
                     const std::vector<SubjectDecision>& decisions,
                     const std::vector<store::Grade>& existing);

} // namespace plumaro::gradebook
