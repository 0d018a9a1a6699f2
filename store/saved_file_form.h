#pragma once
// The saved-file form of the tile and grade lists (the general writer of any document is saved_form in
// document.h; saved_file_form.cpp holds both).

#include "store/records.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plumaro::store {

namespace fs = std::filesystem;

// Two-space indentation, one member or element per line, ": " after names, {} and [] for empties,
// non-ASCII characters as themselves, reals by the number text rule, no final line feed. Records read
// from a file are written from what was read, with only their changed members replaced; unusable
// elements go back to their places.
std::string tiles_saved_form(const std::vector<SubjectTile>& tiles, const KeptElements& kept = {});
std::string grades_saved_form(const std::vector<Grade>& grades, const KeptElements& kept = {});
// Writes the grades' saved form whole to `file` (write_file_atomically): a list with nothing kept beside
// it is written straight, in pieces, without holding the whole text in memory.
void write_grades_file(const fs::path& file, const std::vector<Grade>& grades, const KeptElements& kept = {});

} // namespace plumaro::store
