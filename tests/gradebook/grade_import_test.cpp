// The grade import's reader: CSV and copied web tables of the shapes pupils meet, the columns found by
// their headers, marks as schools write them, subjects matched, duplicates left out, hostile inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/gradebook/grade_import.h"

namespace plumaro::gradebook {
namespace {

// The first text of a pair is the name a match returns and the second is also matched, as "Arts
// plastique" giving "Arts" shows below. Physique and Latin must stay absent, because the preview
// test expects them to be unmatched.
const std::vector<SubjectChoice> subjects{{"Maths", "Maths"},
                                          {"Français", "Français"},
                                          {"Anglais", "Anglais"},
                                          {"Arts", "Arts Plastique"},
                                          {"Géographie", "Géographie"}};

using Rows = std::vector<std::vector<std::string>>;

// The expected header and rows are in UTF-8 whatever the encoding of the bytes, and the first
// member only names the case in failure messages.
struct CsvCase {
    const char* what;
    std::string bytes;
    char separator;
    TextEncoding encoding;
    std::vector<std::string> header;
    Rows rows;
};

TEST(CsvReader, ReadsTheShapesOfRealFiles) {
    const std::vector<std::string> fr{"Date", "Matière", "Note"};
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows: \xBF directly before "Date" would swallow the D and the a. Joining the pieces would
    // change the bytes or fail to compile.
    const CsvCase cases[] = {
        {"semicolons, decimal comma, CR LF, BOM",
         "\xEF\xBB\xBF"
         "Date;Matière;Note\r\n05/03/2026;Maths;15,5\r\n",
         ';',
         TextEncoding::utf8_with_bom,
         fr,
         {{"05/03/2026", "Maths", "15,5"}}},
        {"commas with a quoted decimal comma",
         "Date,Matière,Note\n05/03/2026,Maths,\"15,5\"\n",
         ',',
         TextEncoding::utf8,
         fr,
         {{"05/03/2026", "Maths", "15,5"}}},
        {"tabs, no final line end",
         "Date\tMatière\tNote\n05/03/2026\tMaths\t12",
         '\t',
         TextEncoding::utf8,
         fr,
         {{"05/03/2026", "Maths", "12"}}},
        {"Windows-1252",
         "Date;Mati\xE8re;Note\r\n05/03/2026;Fran\xE7"
         "ais;12\r\n",
         ';',
         TextEncoding::windows_1252,
         fr,
         {{"05/03/2026", "Français", "12"}}},
        {"blank lines and a line of separators are left out",
         "\n\nDate;Matière;Note\n\n05/03/2026;Maths;1\n;;\n\n",
         ';',
         TextEncoding::utf8,
         fr,
         {{"05/03/2026", "Maths", "1"}}},
        {"quotes with separators, doubled quotes and a line break inside",
         "Date;Matière;Note;Intitulé\n05/03/2026;Maths;12;\"Contrôle; \"\"chap. 3\"\"\nsuite\"\n",
         ';',
         TextEncoding::utf8,
         {"Date", "Matière", "Note", "Intitulé"},
         {{"05/03/2026", "Maths", "12", "Contrôle; \"chap. 3\"\nsuite"}}},
        {"old Mac line ends",
         "Date;Matière;Note\r05/03/2026;Maths;3\r",
         ';',
         TextEncoding::utf8,
         fr,
         {{"05/03/2026", "Maths", "3"}}},
        {"a header in English with commas",
         "date,subject,grade\n2026-03-05,Maths,15\n",
         ',',
         TextEncoding::utf8,
         {"date", "subject", "grade"},
         {{"2026-03-05", "Maths", "15"}}},
    };
    for (const CsvCase& c : cases) {
        const ImportTable table = read_csv(c.bytes);
        EXPECT_EQ(table.separator, c.separator) << c.what;
        EXPECT_EQ(table.encoding, c.encoding) << c.what;
        EXPECT_EQ(table.header, c.header) << c.what;
        EXPECT_EQ(table.rows, c.rows) << c.what;
    }
}

TEST(CsvReader, Windows1252PunctuationBecomesItsCharacters) {
    // In Windows-1252 the bytes 0x92, 0x9C and 0x80 are ’, œ and €, whereas Latin-1 has control
    // characters there, so a plain widening of each byte would fail here.
    EXPECT_EQ(text_as_utf8("l\x92"
                           "\x9C"
                           "uvre \x80"),
              "l’œuvre €");
    EXPECT_EQ(text_as_utf8("déjà UTF-8"), "déjà UTF-8");
    // A byte-order mark before bytes that are not UTF-8 does not let them through as they are.
    TextEncoding found = TextEncoding::utf8;
    // 0xFF can't occur in UTF-8, so the whole text is read as Windows-1252, where it is ÿ. The
    // mark must still be removed, or its three bytes would show up as characters at the start of
    // the first header.
    EXPECT_EQ(text_as_utf8("\xEF\xBB\xBF"
                           "05/\xFF"
                           "3",
                           &found),
              "05/ÿ3");
    // The variable started as utf8, so this also proves that the function writes the encoding it
    // found.
    EXPECT_EQ(found, TextEncoding::windows_1252);
    EXPECT_EQ(text_as_utf8("\xEF\xBB\xBF"
                           "déjà",
                           &found),
              "déjà");
    EXPECT_EQ(found, TextEncoding::utf8_with_bom);
}

TEST(HtmlTable, ReadsTheFirstTableOfACopiedPage) {
    // The page mixes named, decimal and hexadecimal character references: &#201; is É, &#xE8; is è
    // and &#x27; is an apostrophe. A <br> must become a space so that words don't run together,
    // the '<td>' inside the script must not open a cell, and the second table must not add a row.
    const std::string html =
        "<html><body><p>Relevé</p><table class=\"notes\"><thead><tr><th>Date</th><th>Mati&egrave;re</th>"
        "<th>Note</th><th>Appr&eacute;ciation</th></tr></thead><tbody>\n"
        "<tr><td>05/03/2026</td><td><b>Fran&ccedil;ais</b></td><td>15,5&nbsp;/&nbsp;20</td>"
        "<td>Bien<br>continue</td></tr>\n<tr><td>06/03/2026</td><td>Maths</td><td>7.5 sur "
        "10</td><td>&#201;l&#xE8;ve "
        "s&eacute;rieux &amp; s&#x27;applique</td></tr><script>var x = '<td>';</script></tbody></table>"
        "<table><tr><td>autre</td></tr></table></body></html>";
    const auto table = read_html_table(html);
    // An assertion rather than an expectation, since the lines below dereference the result.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->header, (std::vector<std::string>{"Date", "Matière", "Note", "Appréciation"}));
    EXPECT_EQ(table->rows, (Rows{{"05/03/2026", "Français", "15,5 / 20", "Bien continue"},
                                 {"06/03/2026", "Maths", "7.5 sur 10", "Élève sérieux & s'applique"}}));
    EXPECT_FALSE(read_html_table("<p>pas de tableau</p>"));
}

TEST(ColumnMapping, FindsColumnsByTheirHeaders) {
    const ColumnMapping export_mapping =
        guess_mapping({"Date", "Matière", "Note", "Sur", "Coefficient", "Sur 20", "Intitulé",
                       "Moyenne de la classe", "Appréciation"});
    // The members are, in order, the columns of the date, mark, scale, subject, coefficient,
    // title, class average and comment, counted from 0, with -1 for a column not found. Here the
    // mark is in column 2 and the subject in column 1; column 5, "Sur 20", is mapped to nothing,
    // so it must not be taken for the scale in column 3.
    EXPECT_EQ(export_mapping, (ColumnMapping{0, 2, 3, 1, 4, 6, 7, 8}));
    const ColumnMapping english =
        guess_mapping({"Subject", "Grade", "Out of", "Weight", "Title", "Class average", "Comment", "Date"});
    EXPECT_EQ(english, (ColumnMapping{7, 1, 2, 0, 3, 4, 5, 6}));
    const ColumnMapping site =
        guess_mapping({"Discipline", "Date du devoir", "Devoir", "Note élève", "Coef.", "Moy. classe"});
    // "Date du devoir" must go to the date although it contains the word of the title column,
    // "Devoir", and "Moy. classe" to the class average. No header gives a scale or a comment,
    // hence the two -1.
    EXPECT_EQ(site, (ColumnMapping{1, 3, -1, 0, 4, 2, 5, -1}));
    EXPECT_EQ(guess_mapping({"x", "y"}), (ColumnMapping{-1, -1, -1, -1, -1, -1, -1, -1}));
}

// The export's header in each language maps every column as the French one does, and marks the file as
// Plumaro's own; a header of another shape does not.
TEST(ColumnMapping, ReadsTheExportHeaderOfEveryLanguage) {
    for (const auto& names : export_headers) {
        const std::vector<std::string> header(std::begin(names), std::end(names));
        EXPECT_EQ(guess_mapping(header), (ColumnMapping{0, 2, 3, 1, 4, 6, 7, 8})) << header[1];
        std::string csv = "\xEF\xBB\xBF";
        // Only the first seven columns are written, without the class average and the comment, and
        // the file must still be recognised as an export.
        for (std::size_t column = 0; column < 7; ++column)
            csv += (column == 0 ? "" : ";") + header[column];
        csv += "\r\n05/03/2026;Maths;15,5;20;1;15,50;\r\n";
        EXPECT_TRUE(read_csv(csv).own_export) << header[1];
    }
    const ColumnMapping spanish_site = guess_mapping(
        {"Materia", "Fecha", "Calificación", "Nota sobre", "Peso", "Descripción", "Comentarios"});
    // "Nota sobre" is the scale, not a second mark column, and the missing class average leaves -1
    // in the seventh place.
    EXPECT_EQ(spanish_site, (ColumnMapping{1, 2, 3, 0, 4, 5, -1, 6}));
    EXPECT_FALSE(read_csv("Date;Subject;Grade\r\n05/03/2026;Maths;12\r\n").own_export);
    // This header has seven columns, but they are separated by commas.
    EXPECT_FALSE(read_csv("Date,Subject,Grade,Out of,Coefficient,Out of 20,Title\r\n").own_export);
}

// No value means that read_mark must return nothing at all; no scale means that the text gives
// only the mark.
struct MarkCase {
    const char* text;
    std::optional<double> value;
    std::optional<double> scale;
};

TEST(Marks, AreReadAsSchoolsWriteThem) {
    // The bytes C2 A0 are a no-break space in UTF-8, which must be trimmed like an ordinary one.
    // 1e400 is beyond the range of a double, so it must be refused instead of becoming infinity.
    const MarkCase cases[] = {
        {"15", 15.0, std::nullopt},
        {"15,5", 15.5, std::nullopt},
        {" 15.5 ", 15.5, std::nullopt},
        {"15,5/20", 15.5, 20.0},
        {"15,5 / 20", 15.5, 20.0},
        {"7.5 sur 10", 7.5, 10.0},
        {"7,5 SUR 10", 7.5, 10.0},
        {"\xC2\xA0"
         "12\xC2\xA0",
         12.0, std::nullopt},
        {"abs", std::nullopt, std::nullopt},
        {"=1+1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"quinze", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
    };
    for (const MarkCase& c : cases) {
        const auto mark = read_mark(c.text);
        EXPECT_EQ(mark.has_value(), c.value.has_value()) << c.text;
        if (mark && c.value) {
            // Exact comparison works because the expected values, such as 15.5 and 7.5, have exact
            // binary forms.
            EXPECT_EQ(mark->value, *c.value) << c.text;
            EXPECT_EQ(mark->scale, c.scale) << c.text;
        }
    }
}

TEST(Subjects, MatchByNameCapitalsAndAccentsAside) {
    EXPECT_EQ(match_subject("maths", subjects), "Maths");
    EXPECT_EQ(match_subject("FRANCAIS", subjects), "Français");
    EXPECT_EQ(match_subject(" geographie ", subjects), "Géographie");
    EXPECT_EQ(match_subject("Arts plastique", subjects), "Arts"); // the name the screens show
    EXPECT_EQ(match_subject("Physique-Chimie", subjects), std::nullopt);
    EXPECT_EQ(match_subject("", subjects), std::nullopt);
}

TEST(Preview, TurnsRowsIntoGradesAndSaysWhyOthersAreSkipped) {
    // Counting from 0, row 0 takes its scale from "15,5/20" because its own column is empty. Rows
    // 2 to 5 each have one defect: no mark, a scale in words, a coefficient in words, no subject.
    // Row 8 has a date that can't be read as one, which doesn't prevent the import.
    const ImportTable table =
        read_csv("Date;Matière;Note;Sur;Coefficient;Intitulé;Moyenne de la classe;Appréciation\n"
                 "2026-03-05;maths;15,5/20;;2;Contrôle;11,5;Bien\n"
                 "06/03/2026;Anglais;7.5 sur 10;;;;;\n"
                 "07/03/2026;Anglais;abs;20;;;;\n"
                 "08/03/2026;Anglais;12;vingt;;;;\n"
                 "09/03/2026;Anglais;12;20;zéro;;;\n"
                 "10/03/2026;;12;20;;;;\n"
                 "11/03/2026;Physique;14;20;;'=HYPERLINK(\"x\");;\n"
                 "12/03/2026;Latin;9;20;;;;\n"
                 "hier;Maths;10;20;;;;\n");
    // Equals row 1 once "7.5 sur 10" has been split into mark and scale, so that row must come out
    // as a duplicate.
    const std::vector<store::Grade> existing{store::Grade{"06/03/2026", 7.5, 10, "Anglais"}};
    // Latin is mapped to no subject, which skips its row, whereas Physique has no entry and is
    // imported under its own name.
    const Preview preview =
        make_preview(table, guess_mapping(table.header), subjects, {{"Latin", std::nullopt}}, existing);
    // Stops the test on a wrong count, since rows are indexed up to 8 below.
    ASSERT_EQ(preview.rows.size(), 9u);
    std::vector<RowOutcome> outcomes;
    for (const PreviewRow& row : preview.rows)
        outcomes.push_back(row.outcome);
    EXPECT_EQ(outcomes,
              (std::vector<RowOutcome>{RowOutcome::imported, RowOutcome::duplicate, RowOutcome::no_value,
                                       RowOutcome::bad_scale, RowOutcome::bad_number, RowOutcome::no_subject,
                                       RowOutcome::imported, RowOutcome::no_subject, RowOutcome::imported}));
    // The date written 2026-03-05 must come out in the day/month/year form, and "maths" as the
    // matched subject's name.
    store::Grade first{"05/03/2026", 15.5, 20, "Maths", 2.0, "Contrôle"};
    first.class_average = 11.5;
    first.comment = "Bien";
    EXPECT_EQ(preview.rows[0].grade, first);
    EXPECT_EQ(preview.rows[6].grade.subject, "Physique"); // kept as written: a subject without a tile
    // The apostrophe before the equals sign is removed, and quotes inside a field that doesn't
    // begin with one are ordinary characters.
    EXPECT_EQ(preview.rows[6].grade.title, "=HYPERLINK(\"x\")");
    EXPECT_EQ(preview.rows[8].grade.date, "hier");
    // Latin is listed even though a choice was already given for it.
    EXPECT_EQ(preview.unmatched_subjects, (std::vector<std::string>{"Physique", "Latin"}));
    EXPECT_EQ(preview.imported, 3u);
    EXPECT_EQ(preview.duplicates, 1u);
    // Rows 2, 3, 4, 5 and 7 are skipped; with 3 imported and 1 duplicate that accounts for all 9.
    EXPECT_EQ(preview.skipped, 5u);
    EXPECT_STREQ(row_outcome_text(RowOutcome::duplicate), "déjà dans le carnet");
}

TEST(Preview, EachGradeInTheGradebookAnswersForOneRow) {
    const ImportTable table =
        read_csv("Date;Matière;Note\n05/03/2026;Maths;12\n05/03/2026;Maths;12\n05/03/2026;Maths;12\n");
    const store::Grade twelve{"05/03/2026", 12.0, 20, "Maths"};
    // Two equal grades can absorb two of the three equal rows, so the third is imported; a simple
    // "is it already there" test would drop it. The file has no scale column, so the rows match
    // only if the scale defaults to 20.
    const Preview preview = make_preview(table, guess_mapping(table.header), subjects, {}, {twelve, twelve});
    EXPECT_EQ(preview.duplicates, 2u);
    EXPECT_EQ(preview.imported, 1u);
}

TEST(HostileInputs, AreCutOrRefusedQuickly) {
    // A line of 1 MB: its field is cut, the table still reads.
    std::string long_line =
        "Date;Matière;Note;Intitulé\n05/03/2026;Maths;12;" + std::string(1 << 20, 'x') + "\n";
    const ImportTable table = read_csv(long_line);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][3].size(), max_field_bytes);
    EXPECT_EQ(table.fields_cut, 1u);
    // A quote that never closes swallows the rest as one cut field, not the memory.
    const ImportTable open_quote = read_csv("Date;Note\n\"" + std::string(1 << 20, ';'));
    // Separators inside quotes are plain text, so the million semicolons make one field instead of
    // a million columns.
    EXPECT_EQ(open_quote.rows.size(), 1u);
    // Too many rows: the first ones are read, the rest counted.
    std::string many = "Date;Matière;Note\n";
    for (std::size_t row = 0; row < max_import_rows + 5; ++row)
        many += "1;M;1\n";
    const ImportTable large = read_csv(many);
    EXPECT_EQ(large.rows.size(), max_import_rows);
    // The header doesn't count towards the limit: of max_import_rows + 5 data rows, exactly 5 are
    // left over.
    EXPECT_EQ(large.rows_not_read, 5u);
    // Many columns: the first ones are kept.
    const ImportTable wide = read_csv(std::string(100000, ';') + "\n");
    // Only an upper bound, as the line holds nothing but separators: 100,000 of them delimit
    // 100,001 empty fields.
    EXPECT_LE(wide.header.size(), max_import_columns);
    // Control and bidirectional characters never reach a grade.
    const ImportTable controls = read_csv("Date;Matière;Note;Intitulé\n05/03/2026;Maths;12;a\x01"
                                          "b\xE2\x80\xAE"
                                          "c\n");
    const Preview preview = make_preview(controls, guess_mapping(controls.header), subjects, {}, {});
    // 0x01 and U+202E, the right-to-left override, are removed without leaving a space, so the
    // letters around them join up.
    EXPECT_EQ(preview.rows[0].grade.title, "abc");
}

} // namespace
} // namespace plumaro::gradebook
