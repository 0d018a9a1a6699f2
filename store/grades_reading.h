#pragma once
// The grade list as this program writes it, read straight from its text: internal to the store and its
// tests.

#include "store/records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

// The grades of a notes.json exactly in the saved-file form the store writes for grades that keep nothing
// beside their fields (each element the four members, then "coefficient" when not 1 and "title" when not
// empty, numbers in the number text form), read without building a document tree: the records the
// general reader gives for the same text. Nothing for any other text, which the general reader then reads.
std::optional<std::vector<Grade>> read_saved_grades(std::string_view text);

// The general reader alone (the document tree, every JSON text).
std::optional<std::vector<Grade>> parse_grades_from_document(std::string_view text, std::string& why,
                                                             KeptElements* kept);

} // namespace plumaro::store
