// The grade import's readers: whatever the bytes (as a CSV file or as a copied web page), reading and
// making the preview never crash, every row keeps within the limits, and no grade brought in holds a
// control character, a bidirectional control or text that is not UTF-8.

#include "screens/gradebook/grade_import.h"
#include "store/names.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

namespace gradebook = plumaro::gradebook;

void check(bool condition) {
    if (!condition)
        std::abort();
}

void preview_of(const gradebook::ImportTable& table) {
    check(table.rows.size() <= gradebook::max_import_rows);
    check(table.header.size() <= gradebook::max_import_columns);
    for (const auto& row : table.rows) {
        check(row.size() <= gradebook::max_import_columns);
        for (const auto& field : row)
            check(field.size() <= gradebook::max_field_bytes);
    }
    const std::vector<gradebook::SubjectChoice> subjects{{"Maths", "Maths"}, {"Arts", "Arts Plastique"}};
    const gradebook::Preview preview =
        gradebook::make_preview(table, gradebook::guess_mapping(table.header), subjects, {}, {});
    check(preview.rows.size() == table.rows.size());
    check(preview.imported + preview.duplicates + preview.skipped == preview.rows.size());
    for (const gradebook::PreviewRow& row : preview.rows) {
        if (row.outcome != gradebook::RowOutcome::imported)
            continue;
        for (const std::string* text :
             {&row.grade.date, &row.grade.subject, &row.grade.title, &row.grade.comment})
            check(!plumaro::store::has_forbidden_characters(*text));
        check(row.grade.scale >= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    preview_of(gradebook::read_csv(bytes));
    if (const auto table = gradebook::read_html_table(gradebook::text_as_utf8(bytes)))
        preview_of(*table);
    return 0;
}
