#pragma once
// The records the store reads and writes (subject tiles, grades, account records) and what a record
// keeps of the file it was read from. Plain values, no I/O. The account record, which the account table
// holds, is in its own small header (account_record.h).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/account_record.h"

namespace plumaro::store {

namespace fs = std::filesystem;

class Node; // the document tree of a file as read (document.h)

// ---- Records --------------------------------------------------------------------------------------

// What a record read from a file carries beside its fields: the element as it stood in the file and its
// place there, so that a rewrite keeps the members this version does not use, the text of its numbers
// and the elements around it that could not be used. Not part of the record's value: two records with
// the same fields are equal whatever they were read from.
//
// One pointer wide, and nothing allocated for a record that keeps no element (most grades), since a
// large gradebook holds one per grade; copies share what was read.
class Original {
public:
    Original() = default;
    Original(std::shared_ptr<const Node> element, std::size_t position)
        : read_(element != nullptr ? new Read{1, std::move(element), position} : nullptr) {}
    Original(const Original& other) noexcept : read_(other.read_) {
        if (read_ != nullptr)
            read_->owners.fetch_add(1, std::memory_order_relaxed);
    }
    Original(Original&& other) noexcept : read_(std::exchange(other.read_, nullptr)) {}
    Original& operator=(Original other) noexcept {
        std::swap(read_, other.read_);
        return *this;
    }
    ~Original() {
        if (read_ != nullptr && read_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete read_;
    }

    const Node* element() const { return read_ != nullptr ? read_->element.get() : nullptr; }
    std::size_t position() const { return read_ != nullptr ? read_->position : 0; }
    bool operator==(const Original&) const { return true; }

private:
    struct Read {
        std::atomic<long> owners;
        std::shared_ptr<const Node> element;
        std::size_t position;
    };
    Read* read_ = nullptr;
};

// The elements of a list file (tiles, grades) that could not be used, with their places in the file:
// not shown, not counted, written back as they were.
class KeptElements {
public:
    struct Element {
        std::size_t position;
        std::shared_ptr<const Node> element;
    };
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    void keep(std::size_t position, std::shared_ptr<const Node> element) {
        elements_.push_back({position, std::move(element)});
    }

private:
    std::vector<Element> elements_; // in file order
};

struct SubjectTile {
    std::string name;
    std::string color;
    std::int64_t r = 0;
    std::int64_t c = 0;
    std::int64_t w = 1;
    std::int64_t h = 1;
    Original original = {};
    // The subject's weight in the mean of the subject averages, 0 to 20 (0: left out of it); saved as
    // "coef" only when it is not 1.
    double coef = 1.0;
    bool operator==(const SubjectTile&) const = default;
};

struct Grade {
    Grade() = default;
    Grade(std::string date_, double value_, std::int64_t scale_, std::string subject_,
          double coefficient_ = 1.0, std::string title_ = {})
        : date(std::move(date_)), value(value_), scale(scale_), subject(std::move(subject_)),
          coefficient(coefficient_), title(std::move(title_)) {}

    std::string date;
    double value = 0.0;
    std::int64_t scale = 20;
    std::string subject;
    // Saved after the four members above, each only when it is not its default, so that the file of a
    // pupil who never sets them stays as before.
    double coefficient = 1.0;
    std::string title;
    // The class's average on the grade's scale and the teacher's comment, saved as "class_average" and
    // "comment" after the members above, each only when set.
    std::optional<double> class_average;
    std::string comment;
    Original original;
    bool operator==(const Grade&) const = default;
};

// The longest date text (in characters) a usable grade may have.
inline constexpr std::size_t longest_date_text = 64;
// The most tiles the screens show (and give a folder); a longer tile list is read and kept whole.
inline constexpr std::size_t most_shown_tiles = 10000;

inline constexpr std::string_view password_hash_member = "password_hash";
inline constexpr std::string_view plain_password_member = "password";
inline constexpr std::string_view assistant_tile_name = "Mentello";

std::vector<SubjectTile> default_tiles();

} // namespace plumaro::store
