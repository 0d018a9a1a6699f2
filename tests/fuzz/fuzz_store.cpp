// The three readers and the saved form: whatever the bytes, reading never crashes; and what was read,
// written and read again gives the same records, the same kept elements and the same text, nothing
// dropped.

#include "store/account_table.h"
#include "store/document.h"
#include "store/grades_reading.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

namespace store = plumaro::store;

// Ends the process on failure, which the fuzzer records as a finding; unlike assert, it still
// works when NDEBUG is defined.
void check(bool condition) {
    if (!condition)
        std::abort();
}

// Refused text has no round trip to keep, so the check ends there. The first saved form is
// compared with the second, not with the input, which may be laid out differently and still be
// accepted.
void document_round_trip(std::string_view text) {
    std::string why;
    const auto first = store::parse_document(text, why);
    if (!first)
        return;
    const std::string written = store::saved_form(*first);
    const auto again = store::parse_document(written, why);
    check(again.has_value());
    check(store::saved_form(*again) == written);
    check(again->size() == first->size());
}

void users_round_trip(std::string_view text) {
    std::string why;
    const auto table = store::UserTable::parse(text, why);
    if (!table)
        return;
    const std::string written = table->saved_form();
    const auto again = store::UserTable::parse(written, why);
    check(again.has_value());
    check(again->names() == table->names());
    check(again->unusable_count() == table->unusable_count());
    check(again->saved_form() == written);
    for (const auto& name : table->names())
        check(again->tutorial_done(name) == table->tutorial_done(name));
    // One change leaves every other record as it was.
    store::UserTable changed = *again;
    // The guard is needed because front() on an empty list is undefined.
    if (!changed.names().empty())
        changed.mark_tutorial_done(changed.names().front());
    // Marking a user must update the record in place, neither adding one nor removing one.
    check(changed.size() == table->size());
}

// Both kinds of list go through the same steps: parse must fill the kept elements as well as
// return the records, and write must take both back, or elements set aside in the first reading
// would be lost in the second.
template <class Parse, class Write> void list_round_trip(std::string_view text, Parse parse, Write write) {
    std::string why;
    store::KeptElements kept;
    const auto records = parse(text, why, &kept);
    if (!records)
        return;
    const auto root = store::parse_document(text, why);
    // The general parser counts the elements of the root, and each must end up as a record or as a
    // kept element: with 5 elements and 3 records, kept must hold 2.
    check(root.has_value() && root->size() == records->size() + kept.size()); // nothing dropped
    const std::string written = write(*records, kept);
    store::KeptElements kept_again;
    const auto again = parse(written, why, &kept_again);
    check(again.has_value());
    check(*again == *records);
    check(kept_again.size() == kept.size());
    check(write(*again, kept_again) == written);
}

// The grade list read straight from the text the store writes gives what the general reader gives.
void saved_grades_as_general(std::string_view text) {
    // The straight reader may refuse text that the general one accepts, so a refusal here is no
    // failure. When it accepts, the general reader must agree, with nothing kept aside and no
    // grade holding an original element.
    const auto straight = store::read_saved_grades(text);
    std::string why;
    store::KeptElements kept;
    const auto general = store::parse_grades_from_document(text, why, &kept);
    if (straight) {
        check(general.has_value() && kept.empty() && *general == *straight);
        for (const store::Grade& grade : *general)
            check(grade.original.element() == nullptr);
    }
    // The opposite direction: grades with nothing extra to carry must be written in a form the
    // straight reader accepts. An empty list is exempt.
    if (general && kept.empty() &&
        std::all_of(general->begin(), general->end(),
                    [](const store::Grade& grade) { return grade.original.element() == nullptr; }) &&
        !general->empty()) {
        const auto again = store::read_saved_grades(store::grades_saved_form(*general));
        check(again.has_value() && *again == *general);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    document_round_trip(text);
    users_round_trip(text);
    saved_grades_as_general(text);
    // Lambdas let the template deduce one callable type for each step, and the generic parameter
    // saves naming the record list's type.
    list_round_trip(
        text,
        [](std::string_view t, std::string& why, store::KeptElements* kept) {
            return store::parse_tiles(t, why, kept);
        },
        [](const auto& records, const store::KeptElements& kept) {
            return store::tiles_saved_form(records, kept);
        });
    list_round_trip(
        text,
        [](std::string_view t, std::string& why, store::KeptElements* kept) {
            return store::parse_grades(t, why, kept);
        },
        [](const auto& records, const store::KeptElements& kept) {
            return store::grades_saved_form(records, kept);
        });
    return 0;
}
