#pragma once
// Finding files by a part of their name, the way a pupil types it: capitals, accents and ligatures do
// not count ("evaluation" finds "Évaluation.pdf", "coeur" finds "Cœur.odt"). Names are folded once,
// when the search screen lists the subject folders; each keystroke then only scans the folded names.
// No Qt here (ICU's case folding and normaliser).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::workspace {

// The name as the search compares it: case folded, in compatibility decomposition without its
// combining marks, with "œ" and "æ" spelt "oe" and "ae" and typographic apostrophes as "'". Bytes
// that are not UTF-8 are compared as U+FFFD.
std::string search_key(std::string_view utf8);

class NameSearch {
public:
    // Adds a name; its position (from 0, in the order added) is what `matching` returns.
    void add(std::string_view utf8_name);
    std::size_t size() const { return starts_.size(); }

    // The positions, in the order added, of every name that contains `query` once both are folded.
    // An empty query is contained in every name.
    std::vector<std::size_t> matching(std::string_view query) const;

private:
    // Every folded name followed by a NUL (which no file name holds), and where each one starts: one
    // scan of the whole text per keystroke instead of one search per name.
    std::string keys_;
    std::vector<std::size_t> starts_;
};

} // namespace plumaro::workspace
