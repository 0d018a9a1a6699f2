// Records, paths, reading and writing of the account table and the per-user files, passwords.
#include "store/store.h"

#include "numbers/number_text.h"
#include "store/descriptor.h"
#include "store/document.h"
#include "store/file_seam.h"
#include "store/grades_reading.h"
#include "store/json_escape.h"
#include "store/names.h"
#include "store/read_failure.h"
#include "store/record_form.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <type_traits>

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Records ------------------------------------------------------------------------------------------

std::vector<SubjectTile> default_tiles() {
    return {
        {"Maths", "#008a00", 1, 0, 2, 2, {}},      {"Français", "#a20021", 1, 2, 2, 1, {}},
        {"Anglais", "#0050ef", 2, 2, 2, 1, {}},    {"Histoire", "#825a2c", 3, 0, 2, 1, {}},
        {"Géographie", "#60a917", 3, 2, 2, 1, {}}, {"Techno", "#6d8764", 4, 0, 1, 1, {}},
        {"Arts", "#d80073", 4, 1, 1, 1, {}},       {"Musique", "#9f00a7", 4, 2, 1, 1, {}},
        {"Euro", "#1ba1e2", 4, 3, 1, 1, {}},       {"Mentello", "#fa6800", 5, 0, 4, 2, {}},
    };
}

namespace {

// A member of the record being written: kept as read when the field still has the value read from it,
// replaced otherwise; added at the end when absent and `wanted`.
template <class Same> void put_member(Node& out, std::string_view name, Node value, Same same, bool wanted) {
    if (const auto at = out.index_of(name)) {
        // An optional member set back to its default goes, as it would never have been written.
        if (!same(out.items()[*at])) {
            if (wanted)
                out.items()[*at] = std::move(value);
            else
                out.erase(*at);
        }
        return;
    }
    if (wanted)
        out.add(std::string(name), std::move(value));
}

auto same_text(const std::string& field) {
    return [&field](const Node& member) { return member.is_string() && member.text() == field; };
}

auto same_integer(std::int64_t field) {
    return [field](const Node& member) { return member.as_int64() == field; };
}

Node start_from(const Original& original) {
    return original.element() != nullptr ? *original.element() : Node::object();
}

} // namespace

Node to_node(const SubjectTile& tile) {
    Node out = start_from(tile.original);
    put_member(out, "name", Node::string(tile.name), same_text(tile.name), true);
    put_member(out, "color", Node::string(tile.color), same_text(tile.color), true);
    put_member(out, "r", Node::integer(tile.r), same_integer(tile.r), true);
    put_member(out, "c", Node::integer(tile.c), same_integer(tile.c), true);
    put_member(out, "w", Node::integer(tile.w), same_integer(tile.w), true);
    put_member(out, "h", Node::integer(tile.h), same_integer(tile.h), true);
    put_member(
        out, "coef", Node::real(tile.coef),
        [&](const Node& member) { return member.as_double().value_or(1.0) == tile.coef; }, tile.coef != 1.0);
    return out;
}

Node to_node(const Grade& grade) {
    Node out = start_from(grade.original);
    put_member(out, "date", Node::string(grade.date), same_text(grade.date), true);
    put_member(
        out, "value", Node::real(grade.value),
        [&](const Node& member) { return member.as_double() == grade.value; }, true);
    put_member(out, "scale", Node::integer(grade.scale), same_integer(grade.scale), true);
    put_member(out, "subject", Node::string(grade.subject), same_text(grade.subject), true);
    // Optional members compare as the reader took them: a value it could not use counts as the default.
    put_member(
        out, "coefficient", grade.coefficient != 1.0 ? Node::real(grade.coefficient) : Node::real(1.0),
        [&](const Node& member) { return member.as_double().value_or(1.0) == grade.coefficient; },
        grade.coefficient != 1.0);
    put_member(
        out, "title", Node::string(grade.title),
        [&](const Node& member) {
            return (member.is_string() ? member.text() : std::string()) == grade.title;
        },
        !grade.title.empty());
    put_member(
        out, "class_average", Node::real(grade.class_average.value_or(0.0)),
        [&](const Node& member) { return member.as_double() == grade.class_average; },
        grade.class_average.has_value());
    put_member(
        out, "comment", Node::string(grade.comment),
        [&](const Node& member) {
            return (member.is_string() ? member.text() : std::string()) == grade.comment;
        },
        !grade.comment.empty());
    return out;
}

Node to_node(const AccountRecord& record) {
    Node out = Node::object();
    out.add(std::string(password_hash_member), Node::string(record.password_hash));
    out.add("birth_year", Node::integer(record.birth_year));
    out.add("tutorial_done", Node::boolean(record.tutorial_done));
    out.add("score", Node::integer(record.score));
    return out;
}

std::optional<SubjectTile> tile_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const Node* name = element.find("name");
    const Node* color = element.find("color");
    if (name == nullptr || !name->is_string() || color == nullptr || !color->is_string())
        return std::nullopt;
    SubjectTile tile;
    tile.name = name->text();
    tile.color = color->text();
    for (auto [member, target] : {std::pair{"r", &tile.r}, std::pair{"c", &tile.c}, std::pair{"w", &tile.w},
                                  std::pair{"h", &tile.h}}) {
        const Node* found = element.find(member);
        const auto number = found != nullptr ? found->as_int64() : std::nullopt;
        if (!number)
            return std::nullopt;
        *target = *number;
    }
    if (const Node* coef = element.find("coef"))
        tile.coef = coef->as_double().value_or(1.0);
    return tile;
}

std::optional<Grade> grade_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const Node* date = element.find("date");
    const Node* value = element.find("value");
    const Node* scale = element.find("scale");
    const Node* subject = element.find("subject");
    if (date == nullptr || !date->is_string() || value == nullptr || scale == nullptr || subject == nullptr ||
        !subject->is_string())
        return std::nullopt;
    const auto real = value->as_double();
    const auto whole = scale->as_int64();
    if (!real || !whole)
        return std::nullopt;
    // A date is a few characters; one longer than longest_date_text is not one (and would hold the
    // screens up for seconds): the grade is unusable, kept as it is in the file.
    const std::string& date_text = date->text();
    if (date_text.size() > longest_date_text &&
        static_cast<std::size_t>(std::count_if(date_text.begin(), date_text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        })) > longest_date_text)
        return std::nullopt;
    Grade grade{date->text(), *real, *whole, subject->text()};
    if (const Node* coefficient = element.find("coefficient"))
        grade.coefficient = coefficient->as_double().value_or(1.0);
    if (const Node* title = element.find("title"); title != nullptr && title->is_string())
        grade.title = title->text();
    if (const Node* class_average = element.find("class_average"))
        grade.class_average = class_average->as_double();
    if (const Node* comment = element.find("comment"); comment != nullptr && comment->is_string())
        grade.comment = comment->text();
    return grade;
}

namespace {

// A grade element that the direct writer of grades_saved_form would write back byte for byte: the four
// members, then "coefficient" when not 1 and "title" when not empty, in that order, with nothing else,
// the value and coefficient in the number text form and the scale as a plain integer. Such an element
// need not be kept beside its grade, which saves the memory of the element and the time of rebuilding
// the list from the elements at each save.
bool written_back_as_read(const Node& element, const Grade& grade) {
    if (grade.class_average || !grade.comment.empty())
        return false; // written by the general writer, from its element
    static const std::string order[] = {"date", "value", "scale", "subject", "coefficient", "title"};
    const std::vector<std::string>& names = element.names();
    const std::size_t expected = 4 + (grade.coefficient != 1.0 ? 1 : 0) + (grade.title.empty() ? 0 : 1);
    if (names.size() != expected)
        return false;
    std::size_t at = 0;
    for (const std::string& name : order) {
        if ((name == "coefficient" && grade.coefficient == 1.0) || (name == "title" && grade.title.empty()))
            continue;
        if (names[at] != name)
            return false;
        ++at;
    }
    const std::vector<Node>& items = element.items();
    const auto plain_real = [](const Node& member, double real) {
        return member.kind() == Node::Kind::real && member.text() == number_text(real);
    };
    if (!plain_real(items[1], grade.value) || items[2].kind() != Node::Kind::integer ||
        items[2].text() != std::to_string(grade.scale))
        return false;
    if (grade.coefficient != 1.0 && !plain_real(items[4], grade.coefficient))
        return false;
    return grade.title.empty() || items[expected - 1].is_string();
}

// The elements of a list in file order: each record where its original was, new records where they stand
// in the list, and the kept elements before the first record that came after them in the file.
template <class Record>
std::string list_saved_form(const std::vector<Record>& records, const KeptElements& kept) {
    Node list = Node::array();
    list.items().reserve(records.size() + kept.size());
    std::vector<std::size_t> bound(records.size());
    std::size_t next = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = records.size(); i-- > 0;) {
        if (records[i].original.element() != nullptr)
            next = records[i].original.position();
        bound[i] = next;
    }
    const auto& elements = kept.elements();
    std::size_t k = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (; k < elements.size() && elements[k].position < bound[i]; ++k)
            list.push_back(*elements[k].element);
        list.push_back(to_node(records[i]));
    }
    for (; k < elements.size(); ++k)
        list.push_back(*elements[k].element);
    return saved_form(list);
}

// A grade with a class average or a comment is written by the general writer (few gradebooks hold them).
bool needs_general_writer(const Grade& grade) {
    return grade.class_average.has_value() || !grade.comment.empty();
}

// Thrown by DirectGradesForm::write on meeting a grade that keeps what it was read from: such a list is
// written by the general writer, from the elements read.
struct NeedsGeneralWriter {};

// The saved form of grades that all are new records (nothing read kept beside them), written straight
// in pieces of a small buffer used again and again: the same bytes as the general writer without
// building a tree, growing a string or touching fresh memory, which is most of the time a large
// gradebook takes to save. `piece` receives the text in order. The list is read through once: a grade
// read from a file with what this writer cannot write throws NeedsGeneralWriter, and a number that is
// not finite is refused (unless a later grade sends the list to the general writer). A large list is
// made in runs of grades by a few threads at once, and handed to `piece` in order by the calling thread.
class DirectGradesForm {
public:
    template <class Piece> static void write(const std::vector<Grade>& grades, Piece&& piece) {
        if (grades.empty()) {
            piece(std::string_view("[]"));
            return;
        }
        // A large list is made by other threads while this one writes; with a single processor (or
        // none known), right here.
        if (const unsigned processors = std::thread::hardware_concurrency();
            grades.size() >= parallel_from && processors > 1) {
            write_in_parallel(grades, piece, std::min(processors - 1, max_workers));
            return;
        }
        std::string buffer(buffer_size, '\0');
        char* begin = buffer.data();
        char* at = put(begin, "[\n");
        bool first = true;
        for (auto grade_at = grades.begin(); grade_at != grades.end(); ++grade_at) {
            const Grade& grade = *grade_at;
            if (grade.original.element() != nullptr || needs_general_writer(grade))
                throw NeedsGeneralWriter{};
            if (!std::isfinite(grade.value) || !std::isfinite(grade.coefficient)) {
                if (std::any_of(grade_at, grades.end(), [](const Grade& later) {
                        return later.original.element() != nullptr || needs_general_writer(later);
                    }))
                    throw NeedsGeneralWriter{};
                throw std::runtime_error("a number that is not finite cannot be saved");
            }
            const std::size_t bound = fixed_bound + escaped_bound(grade.date) + escaped_bound(grade.subject) +
                                      escaped_bound(grade.title);
            if (bound > buffer.size() - static_cast<std::size_t>(at - begin)) {
                piece(std::string_view(begin, static_cast<std::size_t>(at - begin)));
                if (bound > buffer.size()) { // a grade with a very long text
                    buffer.resize(bound);
                    begin = buffer.data();
                }
                at = begin;
            }
            if (!first)
                at = put(at, ",\n");
            first = false;
            at = put_grade(at, grade);
        }
        at = put(at, "\n]");
        piece(std::string_view(begin, static_cast<std::size_t>(at - begin)));
    }

private:
    static constexpr std::size_t buffer_size = 256 * 1024;
    // A large list is made by runs of this many grades (about 300 kB of text), a few threads at once.
    static constexpr std::size_t run_grades = 4096;
    static constexpr std::size_t parallel_from = 4 * run_grades;
    static constexpr unsigned max_workers = 4;

    // What made a run stop short: a grade that keeps what it was read from (the list goes to the general
    // writer), or a number that is not finite.
    enum class Refusal { none, kept_element, not_finite };
    // A run's text, in a buffer used again for a later run. The buffer is made by the thread that writes,
    // before the workers start, so that it goes back whole to that thread's memory once the list is
    // written: a buffer made by a worker would stay with the worker's own arena after it ends.
    struct Slot {
        std::unique_ptr<char[]> text;
        std::size_t capacity = 0;
        std::size_t length = 0;
        std::size_t run = std::numeric_limits<std::size_t>::max(); // the run it holds once made
        Refusal refusal = Refusal::none;
        std::exception_ptr failure;
    };

    // The runs being made and handed on. A run goes to the slot of its number modulo the slot count,
    // once the run that was there before has been handed on.
    struct Runs {
        std::mutex mutex;
        std::condition_variable made;
        std::condition_variable handed_on;
        std::vector<Slot> slots;
        std::size_t count = 0;
        std::size_t next = 0;   // the next run to be claimed by a worker
        std::size_t handed = 0; // the runs handed on so far
        bool stopping = false;
    };

    static void make_run(const std::vector<Grade>& grades, std::size_t run, Slot& slot) {
        const std::size_t first = run * run_grades;
        const std::size_t last = std::min(first + run_grades, grades.size());
        std::size_t length = 0;
        const auto room = [&](std::size_t bound) {
            if (slot.capacity - length < bound) { // grades with long texts
                const std::size_t capacity = std::max(2 * slot.capacity, length + bound);
                auto larger = std::make_unique_for_overwrite<char[]>(capacity);
                std::memcpy(larger.get(), slot.text.get(), length);
                slot.text = std::move(larger);
                slot.capacity = capacity;
            }
            return slot.text.get() + length;
        };
        for (std::size_t index = first; index < last; ++index) {
            const Grade& grade = grades[index];
            if (grade.original.element() != nullptr || needs_general_writer(grade)) {
                slot.refusal = Refusal::kept_element;
                return;
            }
            if (!std::isfinite(grade.value) || !std::isfinite(grade.coefficient)) {
                slot.refusal = Refusal::not_finite;
                return;
            }
            const std::size_t bound = fixed_bound + escaped_bound(grade.date) + escaped_bound(grade.subject) +
                                      escaped_bound(grade.title) + 4;
            char* const begin = room(bound);
            char* at = put(begin, index == 0 ? "[\n" : ",\n");
            at = put_grade(at, grade);
            if (index + 1 == grades.size())
                at = put(at, "\n]");
            length += static_cast<std::size_t>(at - begin);
        }
        slot.length = length;
    }

    static void make_runs(const std::vector<Grade>& grades, Runs& runs) {
        std::unique_lock lock(runs.mutex);
        for (;;) {
            if (runs.stopping || runs.next == runs.count)
                return;
            const std::size_t run = runs.next++;
            runs.handed_on.wait(lock, [&] { return runs.stopping || run < runs.handed + runs.slots.size(); });
            if (runs.stopping)
                return;
            Slot& slot = runs.slots[run % runs.slots.size()];
            lock.unlock();
            try {
                make_run(grades, run, slot);
            } catch (...) {
                slot.failure = std::current_exception();
            }
            lock.lock();
            slot.run = run;
            runs.made.notify_all();
        }
    }

    // The same text as the sequential writer, made by `workers` threads while this one hands the runs
    // to `piece` in order, so that the writing (and the disk's write-back) goes on while the rest is made.
    template <class Piece>
    static void write_in_parallel(const std::vector<Grade>& grades, Piece&& piece, unsigned workers) {
        Runs runs;
        runs.count = (grades.size() + run_grades - 1) / run_grades;
        runs.slots.resize(std::min(2 * static_cast<std::size_t>(workers), runs.count));
        for (Slot& slot : runs.slots) {
            slot.capacity = run_grades * 128;
            slot.text = std::make_unique_for_overwrite<char[]>(slot.capacity);
        }
        std::vector<std::thread> threads;
        threads.reserve(workers);
        // However this ends (a piece that cannot be written, a run that could not be made), the workers
        // stop and are joined before the slots go.
        struct Stop {
            Runs& runs;
            std::vector<std::thread>& threads;
            ~Stop() {
                {
                    const std::lock_guard lock(runs.mutex);
                    runs.stopping = true;
                }
                runs.handed_on.notify_all();
                for (std::thread& thread : threads)
                    thread.join();
            }
        } stop{runs, threads};
        for (unsigned worker = 0; worker < workers; ++worker) {
            try {
                threads.emplace_back([&grades, &runs] { make_runs(grades, runs); });
            } catch (const std::system_error&) {
                break; // fewer threads: the runs still get made
            }
        }
        for (std::size_t run = 0; run < runs.count; ++run) {
            Slot& slot = runs.slots[run % runs.slots.size()];
            if (threads.empty()) {
                make_run(grades, run, slot); // no thread to be had: made here, run after run
            } else {
                std::unique_lock lock(runs.mutex);
                runs.made.wait(lock, [&] { return slot.run == run; });
            }
            if (slot.failure)
                std::rethrow_exception(slot.failure);
            if (slot.refusal == Refusal::kept_element)
                throw NeedsGeneralWriter{};
            if (slot.refusal == Refusal::not_finite) {
                // As the writer above: a later grade that keeps what it was read from still sends the list
                // to the general writer.
                if (std::any_of(grades.begin() + static_cast<std::ptrdiff_t>(run * run_grades), grades.end(),
                                [](const Grade& later) {
                                    return later.original.element() != nullptr || needs_general_writer(later);
                                }))
                    throw NeedsGeneralWriter{};
                throw std::runtime_error("a number that is not finite cannot be saved");
            }
            piece(std::string_view(slot.text.get(), slot.length));
            {
                const std::lock_guard lock(runs.mutex);
                ++runs.handed;
            }
            runs.handed_on.notify_all();
        }
    }
    // The members' names and punctuation, the scale and two numbers in their longest forms.
    static constexpr std::size_t fixed_bound = 160 + 24 + 2 * 32;
    // Every byte may become a \u00XX escape, between two quotes.
    static std::size_t escaped_bound(const std::string& text) { return 6 * text.size() + 2; }

    static char* put_grade(char* at, const Grade& grade) {
        at = put(at, "  {\n    \"date\": ");
        at = put_json_string(at, grade.date);
        at = put(at, ",\n    \"value\": ");
        at = put_real(at, grade.value);
        at = put(at, ",\n    \"scale\": ");
        at = std::to_chars(at, at + 24, grade.scale).ptr;
        at = put(at, ",\n    \"subject\": ");
        at = put_json_string(at, grade.subject);
        if (grade.coefficient != 1.0) {
            at = put(at, ",\n    \"coefficient\": ");
            at = put_real(at, grade.coefficient);
        }
        if (!grade.title.empty()) {
            at = put(at, ",\n    \"title\": ");
            at = put_json_string(at, grade.title);
        }
        return put(at, "\n  }");
    }

    template <std::size_t N> static char* put(char* at, const char (&literal)[N]) {
        std::memcpy(at, literal, N - 1);
        return at + N - 1;
    }

    // Whether any of eight bytes needs an escape: below 0x20, a quote or a backslash (bytes of 0x80
    // and above never do).
    static bool any_needs_escape(std::uint64_t word) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t high = 0x8080808080808080ULL;
        const auto any_zero = [&](std::uint64_t bytes) { return (bytes - ones) & ~bytes & high; };
        return (((word - 0x20 * ones) & ~word & high) | any_zero(word ^ ('"' * ones)) |
                any_zero(word ^ ('\\' * ones))) != 0;
    }

    static char* put_json_string(char* at, std::string_view text) {
        *at++ = '"';
        // The plain run before the first character to escape, eight bytes at a time, then byte by byte.
        std::size_t plain = 0;
        for (std::uint64_t word = 0; plain + 8 <= text.size(); plain += 8) {
            std::memcpy(&word, text.data() + plain, 8);
            if (any_needs_escape(word))
                break;
        }
        while (plain < text.size() && !needs_json_escape(static_cast<unsigned char>(text[plain])))
            ++plain;
        std::memcpy(at, text.data(), plain);
        at += plain;
        if (plain < text.size()) {
            std::string rest;
            for (const unsigned char ch : text.substr(plain)) {
                if (needs_json_escape(ch))
                    append_json_escape(rest, ch);
                else
                    rest += static_cast<char>(ch);
            }
            std::memcpy(at, rest.data(), rest.size());
            at += rest.size();
        }
        *at++ = '"';
        return at;
    }

    // A grade's value is nearly always a whole number of hundredths: the double nearest to r/100. Its
    // shortest text then has the digits of r (no other decimal with as few digits lies within one unit
    // of the last place below a billion), so it is written from r without the shortest-form search that
    // number_text makes. Any other finite number is written by number_text.
    static char* put_real(char* at, double real) {
        const bool negative = std::signbit(real);
        const double magnitude = negative ? -real : real;
        const long long hundredths = magnitude < 1e9 ? std::llround(magnitude * 100.0) : -1;
        if (hundredths < 0 || static_cast<double>(hundredths) / 100.0 != magnitude) {
            const std::string text = number_text(real);
            std::memcpy(at, text.data(), text.size());
            return at + text.size();
        }
        if (negative)
            *at++ = '-';
        at = std::to_chars(at, at + 24, hundredths / 100).ptr;
        *at++ = '.';
        const int fraction = static_cast<int>(hundredths % 100);
        *at++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            *at++ = static_cast<char>('0' + fraction % 10);
        return at;
    }
};

} // namespace

std::string tiles_saved_form(const std::vector<SubjectTile>& tiles, const KeptElements& kept) {
    return list_saved_form(tiles, kept);
}

std::string grades_saved_form(const std::vector<Grade>& grades, const KeptElements& kept) {
    if (!kept.empty())
        return list_saved_form(grades, kept);
    std::string out;
    out.reserve(grades.size() * 110);
    try {
        DirectGradesForm::write(grades, [&out](std::string_view piece) { out += piece; });
    } catch (const NeedsGeneralWriter&) {
        return list_saved_form(grades, kept);
    }
    return out;
}

// ---- Account table ------------------------------------------------------------------------------------

bool is_usable_account(const Node& record) {
    if (!record.is_object())
        return false;
    for (std::string_view member : {password_hash_member, plain_password_member}) {
        if (const Node* found = record.find(member); found != nullptr && !found->is_string())
            return false;
    }
    return true;
}

UserTable::UserTable() : root_(std::make_unique<Node>(Node::object())) {}
UserTable::UserTable(std::unique_ptr<Node> root) : root_(std::move(root)) {}
UserTable::UserTable(const UserTable& other) : root_(std::make_unique<Node>(*other.root_)) {}
UserTable::UserTable(UserTable&&) noexcept = default;
UserTable& UserTable::operator=(const UserTable& other) {
    if (this != &other)
        root_ = std::make_unique<Node>(*other.root_);
    return *this;
}
UserTable& UserTable::operator=(UserTable&&) noexcept = default;
UserTable::~UserTable() = default;

std::optional<UserTable> UserTable::parse(std::string_view text, std::string& why) {
    std::optional<Node> root = parse_document(text, why);
    if (!root)
        return std::nullopt;
    if (!root->is_object()) {
        why = "the account table is not a JSON object";
        return std::nullopt;
    }
    return UserTable(std::make_unique<Node>(std::move(*root)));
}

std::string UserTable::saved_form() const {
    return store::saved_form(*root_);
}

bool UserTable::empty() const {
    return root_->size() == 0;
}

std::size_t UserTable::size() const {
    return root_->size();
}

const std::vector<std::string>& UserTable::names() const {
    return root_->names();
}

bool UserTable::contains(std::string_view name) const {
    return root_->find(name) != nullptr;
}

UserTable::Record UserTable::record(std::string_view name) const {
    const Node* found = root_->find(name);
    if (found == nullptr)
        return Record::absent;
    return is_usable_account(*found) ? Record::usable : Record::unusable;
}

std::size_t UserTable::unusable_count() const {
    return static_cast<std::size_t>(
        std::count_if(root_->items().begin(), root_->items().end(),
                      [](const Node& record) { return !is_usable_account(record); }));
}

PasswordMatch UserTable::check_password(std::string_view name, std::string_view typed) const {
    const Node* found = root_->find(name);
    if (found == nullptr) {
        spend_one_password_check(typed); // as long as for a wrong password
        return PasswordMatch::no;
    }
    return store::check_password(*found, typed);
}

bool UserTable::tutorial_done(std::string_view name) const {
    const Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found))
        return false;
    const Node* done = found->find("tutorial_done");
    return done != nullptr && done->truthy();
}

namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

} // namespace

bool UserTable::add(const std::string& name, const AccountRecord& record) {
    if (contains(name))
        return false;
    // One name whichever way it was typed: compared in normal form C, which only non-ASCII text needs.
    const bool ascii = is_ascii(name);
    for (const std::string& existing : root_->names())
        if ((!ascii || !is_ascii(existing)) && same_name(existing, name))
            return false;
    root_->add(name, to_node(record));
    return true;
}

bool UserTable::add_record(const std::string& name, const Node& record) {
    if (!is_usable_account(record))
        return false;
    if (!add(name, AccountRecord{}))
        return false;
    *root_->find(name) = record;
    return true;
}

bool UserTable::add_copied(const std::string& name, const Node& record) {
    if (contains(name))
        return false;
    const bool ascii = is_ascii(name);
    for (const std::string& existing : root_->names())
        if ((!ascii || !is_ascii(existing)) && same_name(existing, name))
            return false;
    root_->add(name, record);
    return true;
}

bool UserTable::mark_tutorial_done(std::string_view name) {
    Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found) || tutorial_done(name))
        return false;
    if (Node* done = found->find("tutorial_done"))
        *done = Node::boolean(true);
    else
        found->add("tutorial_done", Node::boolean(true));
    return true;
}

bool UserTable::set_password_hash(std::string_view name, const std::string& hash) {
    Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found))
        return false;
    *found = with_hashed_password(*found, hash);
    return true;
}

AccountChange AccountChange::new_account(std::string name, AccountRecord record) {
    AccountChange change;
    change.kind = Kind::new_account;
    change.name = std::move(name);
    change.record = std::move(record);
    return change;
}

AccountChange AccountChange::tutorial_end(std::string name) {
    AccountChange change;
    change.kind = Kind::tutorial_done;
    change.name = std::move(name);
    return change;
}

AccountChange AccountChange::hashed_password(std::string name, std::string typed, std::string hash) {
    AccountChange change;
    change.kind = Kind::password_hash;
    change.name = std::move(name);
    change.typed_password = std::move(typed);
    change.hash = std::move(hash);
    return change;
}

ChangeOutcome apply_change(UserTable& table, const AccountChange& change) {
    switch (change.kind) {
    case AccountChange::Kind::new_account:
        return table.add(change.name, change.record) ? ChangeOutcome::saved : ChangeOutcome::name_taken;
    case AccountChange::Kind::tutorial_done:
        if (table.record(change.name) == UserTable::Record::absent)
            return ChangeOutcome::account_gone;
        return table.mark_tutorial_done(change.name) ? ChangeOutcome::saved : ChangeOutcome::unchanged;
    case AccountChange::Kind::password_hash:
        if (table.record(change.name) == UserTable::Record::absent)
            return ChangeOutcome::account_gone;
        // Only the plain text that matched is replaced: a record changed meanwhile is left as it now is.
        if (table.check_password(change.name, change.typed_password) != PasswordMatch::yes_plain_text)
            return ChangeOutcome::unchanged;
        return table.set_password_hash(change.name, change.hash) ? ChangeOutcome::saved
                                                                 : ChangeOutcome::unchanged;
    }
    return ChangeOutcome::unchanged;
}

// ---- Paths --------------------------------------------------------------------------------------------

fs::path default_base_path() {
    fs::path home;
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    } else {
        throw std::runtime_error("the home folder cannot be found");
    }
    return home / "Documents" / "Plumaro";
}

bool is_safe_folder_name(std::string_view name) {
    if (name.empty())
        return false;
    if (std::all_of(name.begin(), name.end(), [](char ch) { return ch == '.'; }))
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

namespace {

fs::path without_trailing_separator(fs::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::optional<fs::path> contained_path(const fs::path& container, std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path named{std::string(name)};
    const fs::path base = without_trailing_separator(container);
    const fs::path full = without_trailing_separator(named.is_absolute() ? named : base / named);

    auto base_it = base.begin();
    auto full_it = full.begin();
    for (; base_it != base.end(); ++base_it, ++full_it) {
        if (full_it == full.end() || *full_it != *base_it)
            return std::nullopt;
    }
    if (full_it == full.end() || full_it->empty())
        return std::nullopt; // the container itself is not inside itself
    return full;
}

std::optional<fs::path> user_folder(const fs::path& base, std::string_view user_name) {
    // Exactly one folder per account: a name holding a separator (only a hand-edited account table can)
    // could otherwise lead to another account's folder, as "x/../user_bob" would.
    if (user_name.find('/') != std::string_view::npos)
        return std::nullopt;
    return contained_path(base, "user_" + std::string(user_name));
}

// ---- Reading ------------------------------------------------------------------------------------------

namespace {

struct FileText {
    std::string text;
    int error = 0;         // cannot be read: the errno
    bool not_file = false; // a folder or another non-file stands in its place
};

FileText read_whole_file(const fs::path& file) {
    FileText out;
    if (const int injected = injected_failure(FileStep::read, file)) {
        out.error = injected;
        return out;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.error = errno;
        ::close(fd);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.not_file = true;
        ::close(fd);
        return out;
    }
    out.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            out.error = errno;
            break;
        }
        if (got == 0)
            break;
        out.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

std::string local_time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &parts);
    return text;
}

// Renames `from` to "<from><infix><local time>", adding "-2", "-3"… when taken, never over anything.
fs::path rename_beside(const fs::path& from, const std::string& infix) {
    const std::string stem = from.string() + infix + local_time_stamp();
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (rename_entry(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE, target) == 0)
            return target;
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot rename " + from.string());
    }
}

DamagedFile keep_aside(const fs::path& file, std::string reason) {
    const fs::path target = rename_beside(file, ".damaged-");
    // Kept-aside files may hold plain-text passwords: owner-only whatever they were.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && !S_ISLNK(info.st_mode))
        ::chmod(target.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600);
    (void)sync_folder(file.parent_path()); // best effort: the file is kept aside either way
    return {file, target, std::move(reason)};
}

template <class T, class Parse> ReadResult<T> read_checked(const fs::path& file, Parse parse) {
    ReadResult<T> result;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) {
        result.status = ReadStatus::missing;
        return result;
    }
    const FileText content = read_whole_file(file);
    if (content.error != 0 && content.error != ENOENT) {
        result.status = ReadStatus::unreadable;
        result.error = content.error;
        return result;
    }
    std::string why;
    std::optional<T> parsed;
    if (content.not_file)
        why = "not a file";
    else if (content.error == ENOENT)
        why = "a link to nothing";
    else
        parsed = parse(content.text, why, &result.kept);
    if (!parsed) {
        result.kept = {};
        result.status = ReadStatus::damaged;
        result.damaged = keep_aside(file, why);
        return result;
    }
    result.status = ReadStatus::loaded;
    result.value = std::move(*parsed);
    return result;
}

template <class Record, class From>
std::optional<std::vector<Record>> parse_list(std::string_view text, std::string& why, KeptElements* kept,
                                              const char* what, From from) {
    std::optional<Node> root = parse_document(text, why);
    if (!root)
        return std::nullopt;
    if (!root->is_array()) {
        why = std::string(what) + " is not a JSON array";
        return std::nullopt;
    }
    std::vector<Record> records;
    records.reserve(root->size());
    for (std::size_t position = 0; position < root->size(); ++position) {
        auto element = std::make_shared<Node>(std::move(root->items()[position]));
        std::optional<Record> record = from(*element);
        if (record) {
            record->original = Original(std::move(element), position);
            records.push_back(std::move(*record));
        } else if (kept != nullptr) {
            kept->keep(position, std::move(element));
        }
    }
    // With every element usable, a grade written back as it was read needs no element of its own:
    // its place is its place in the list.
    if constexpr (std::is_same_v<Record, Grade>) {
        if (records.size() == root->size()) {
            for (Record& record : records)
                if (written_back_as_read(*record.original.element(), record))
                    record.original = Original();
        }
    }
    return records;
}

} // namespace

std::optional<std::vector<SubjectTile>> parse_tiles(std::string_view text, std::string& why,
                                                    KeptElements* kept) {
    return parse_list<SubjectTile>(text, why, kept, "the tile list", tile_from);
}

std::optional<std::vector<Grade>> parse_grades_from_document(std::string_view text, std::string& why,
                                                             KeptElements* kept) {
    return parse_list<Grade>(text, why, kept, "the grade list", grade_from);
}

std::optional<std::vector<Grade>> parse_grades(std::string_view text, std::string& why, KeptElements* kept) {
    // The form this program writes, read straight; anything else through the document tree.
    if (std::optional<std::vector<Grade>> saved = read_saved_grades(text))
        return saved;
    return parse_grades_from_document(text, why, kept);
}

ReadResult<UserTable> read_users(const fs::path& users_file) {
    return read_checked<UserTable>(users_file, [](std::string_view text, std::string& why, KeptElements*) {
        return UserTable::parse(text, why);
    });
}

std::optional<UserTable> peek_users(const fs::path& users_file) {
    const FileText content = read_whole_file(users_file);
    if (content.error != 0 || content.not_file)
        return std::nullopt;
    std::string why;
    return UserTable::parse(content.text, why);
}

ReadResult<std::vector<SubjectTile>> read_user_config(const fs::path& user_dir) {
    return read_checked<std::vector<SubjectTile>>(user_dir / "config.json", parse_tiles);
}

ReadResult<std::vector<Grade>> read_user_notes(const fs::path& user_dir) {
    return read_checked<std::vector<Grade>>(user_dir / "notes.json", parse_grades);
}

// ---- Writing ------------------------------------------------------------------------------------------

void write_users(const fs::path& users_file, const UserTable& users) {
    write_file_atomically(users_file, users.saved_form());
}

bool write_empty_users_if_missing(const fs::path& users_file) {
    const fs::path data_folder = users_file.parent_path();
    const DataFolderLock lock(data_folder);
    struct stat info {};
    if (::lstat(users_file.c_str(), &info) == 0 || errno != ENOENT)
        return false;
    // The data folder and the folder it lies in may have just been made: their entries reach the disk
    // before the first file does.
    for (const fs::path& folder : {data_folder.parent_path().parent_path(), data_folder.parent_path()}) {
        if (folder.empty())
            continue;
        if (const int error = sync_folder(folder))
            throw std::system_error(error, std::generic_category(),
                                    "cannot flush the folder " + folder.string());
    }
    write_users(users_file, UserTable());
    return true;
}

void write_user_config(const fs::path& user_dir, const std::vector<SubjectTile>& tiles,
                       const KeptElements& kept) {
    create_folders(user_dir, true);
    write_file_atomically(user_dir / "config.json", tiles_saved_form(tiles, kept));
}

void write_user_notes(const fs::path& user_dir, const std::vector<Grade>& grades, const KeptElements& kept) {
    const fs::path file = user_dir / "notes.json";
    if (kept.empty()) {
        try {
            write_file_atomically(
                file, [&grades](const FilePieceWriter& write) { DirectGradesForm::write(grades, write); });
            return;
        } catch (const NeedsGeneralWriter&) {
            // What was written so far went with the temporary file.
        }
    }
    write_file_atomically(file, list_saved_form(grades, kept));
}

namespace {

ChangeOutcome save_account_change_once(const fs::path& users_file, const AccountChange& change,
                                       UserTable& table, std::optional<DamagedFile>* kept_aside) {
    // What is written replaces the table read here, not one a sync tool put in its place meanwhile.
    const ReplaceOnlyIf guard(users_file, stamp_of(users_file));
    ReadResult<UserTable> now = read_users(users_file);
    if (kept_aside != nullptr)
        *kept_aside = now.damaged;
    if (now.status == ReadStatus::unreadable)
        throw ReadFailure(now.error, ReadFailure::Read::file, "cannot read " + users_file.string());
    UserTable fresh = now.status == ReadStatus::loaded ? std::move(now.value) : table;
    // An account this window knows that the file no longer holds (another computer's older table brought
    // by a sync) is put back as the window knows it: accounts are never deleted.
    if (change.kind != AccountChange::Kind::new_account && !fresh.contains(change.name))
        if (const Node* known = table.document().find(change.name))
            fresh.add_copied(change.name, *known);
    const ChangeOutcome outcome = apply_change(fresh, change);
    if (outcome == ChangeOutcome::saved || now.status != ReadStatus::loaded)
        write_users(users_file, fresh);
    table = std::move(fresh);
    return outcome;
}

} // namespace

ChangeOutcome save_account_change(const fs::path& users_file, const AccountChange& change, UserTable& table,
                                  std::optional<DamagedFile>* kept_aside) {
    const DataFolderLock lock(users_file.parent_path());
    for (int attempt = 1;; ++attempt) {
        try {
            return save_account_change_once(users_file, change, table, kept_aside);
        } catch (const ReplacedMeanwhile&) {
            if (attempt == 10)
                throw std::system_error(EAGAIN, std::generic_category(),
                                        "the file keeps being replaced: " + users_file.string());
        }
    }
}

std::optional<fs::path> keep_orphan_folder_aside(const fs::path& data_folder, std::string_view user_name) {
    const auto folder = user_folder(data_folder, user_name);
    if (!folder)
        return std::nullopt;
    struct stat info {};
    if (::lstat(folder->c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "cannot look at " + folder->string());
    }
    const fs::path kept = rename_beside(*folder, ".orphan-");
    (void)sync_folder(data_folder); // best effort: the folder is kept aside either way
    return kept;
}

namespace {

// Whether `folder`, inside the user folder open as `user`, is already there as a folder reached without
// any link on the way (then nothing is to be made or checked), is missing with no link before the first
// missing part (then it can be made as it is), or neither (a link or something else in the way).
enum class FolderState { present, missing, to_check };

FolderState state_within(int user, const fs::path& user_dir, const fs::path& folder) {
    if (user < 0)
        return FolderState::to_check;
    const fs::path inside = folder.lexically_relative(without_trailing_separator(user_dir));
    if (inside.empty() || *inside.begin() == "..")
        return FolderState::to_check;
    int at = user;
    FolderState state = FolderState::present;
    for (const fs::path& part : inside) {
        const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (at != user)
            ::close(at);
        if (next < 0) {
            state = error == ENOENT ? FolderState::missing : FolderState::to_check;
            at = user;
            break;
        }
        at = next;
    }
    if (at != user)
        ::close(at);
    return state;
}

} // namespace

std::vector<FolderFailure> setup_user_folders(const fs::path& user_dir,
                                              const std::vector<SubjectTile>& tiles) {
    std::vector<FolderFailure> failures;
    // Each tile's folder is first looked for from the open user folder, one part at a time and never
    // through a link: a folder found that way, or missing with nothing but real folders before it, cannot
    // lead out of the account. Only where a link (or anything else) stands in the way is the folder's real
    // path worked out and compared with the user folder's, itself worked out once, when first needed.
    const Descriptor user(::open(user_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::optional<fs::path> real_user;
    std::error_code user_error;
    for (const auto& tile : tiles) {
        const auto folder = contained_path(user_dir, tile.name);
        if (!folder)
            continue;
        const FolderState state = state_within(user.get(), user_dir, *folder);
        if (state == FolderState::present)
            continue;
        if (state == FolderState::to_check) {
            // A link on the way (the subject folder itself, or a folder above it) may lead elsewhere in the
            // account, never out of it: nothing is made through it, and the subject is listed as unusable.
            if (!real_user)
                real_user = fs::weakly_canonical(user_dir, user_error);
            std::error_code folder_error;
            const fs::path real = fs::weakly_canonical(*folder, folder_error);
            if (!folder_error && !user_error && !contained_path(*real_user, real.string())) {
                failures.push_back({tile.name, ELOOP});
                continue;
            }
        }
        try {
            create_missing_owner_only_folders(*folder);
        } catch (const std::system_error& failure) {
            failures.push_back({tile.name, failure.code().value()});
        }
    }
    return failures;
}

// ---- Passwords ----------------------------------------------------------------------------------------

namespace {

void ensure_sodium() {
    if (::sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// The number after `key` in an Argon2 hash string ("$m=65536", ",t=2"); nothing when absent or too large.
std::optional<std::uint64_t> hash_parameter(std::string_view stored, std::string_view key) {
    const auto at = stored.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* first = stored.data() + at + key.size();
    std::uint64_t number = 0;
    const auto [end, ec] = std::from_chars(first, stored.data() + stored.size(), number);
    if (ec != std::errc{} || end == first)
        return std::nullopt;
    return number;
}

// A hash string names its own cost, and libsodium spends whatever it names: one damaged digit
// ("t=4294967295") would keep the login busy for hours, a large "m=" would claim gigabytes. Costs above
// libsodium's own "sensitive" levels are not something this program ever wrote, so they never match.
// A NUL would hide the rest of the text from libsodium, which would then verify only a prefix of it.
bool is_verifiable_hash(std::string_view stored) {
    if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string_view::npos)
        return false;
    const auto memory_kib = hash_parameter(stored, "$m=");
    const auto passes = hash_parameter(stored, ",t=");
    return memory_kib && passes && *memory_kib <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 &&
           *passes <= crypto_pwhash_argon2i_OPSLIMIT_SENSITIVE;
}

} // namespace

std::string make_password_hash(std::string_view password) {
    ensure_sodium();
    char hashed[crypto_pwhash_STRBYTES];
    if (::crypto_pwhash_str(hashed, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return hashed;
}

void spend_one_password_check(std::string_view typed) {
    ensure_sodium();
    // A hash of the same function and cost as every account's, made once: checking against it costs what
    // checking a wrong password costs, so the time of a refused login does not tell whether the name exists.
    static const std::string stand_in = make_password_hash("Plumaro: no account of that name");
    [[maybe_unused]] const int never_matches =
        ::crypto_pwhash_str_verify(stand_in.c_str(), typed.data(), typed.size());
}

PasswordMatch check_password(const Node& record, std::string_view typed) {
    if (!is_usable_account(record)) {
        spend_one_password_check(typed);
        return PasswordMatch::no;
    }
    bool checked = false;
    if (const Node* hashed = record.find(password_hash_member)) {
        ensure_sodium();
        const std::string& stored = hashed->text();
        checked = is_verifiable_hash(stored);
        if (checked && ::crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0)
            return PasswordMatch::yes;
    }
    if (!checked)
        spend_one_password_check(typed);
    if (const Node* plain = record.find(plain_password_member); plain != nullptr && plain->text() == typed)
        return PasswordMatch::yes_plain_text;
    return PasswordMatch::no;
}

Node with_hashed_password(const Node& record, const std::string& hash) {
    Node out = Node::object();
    out.add(std::string(password_hash_member), Node::string(hash));
    for (std::size_t at = 0; at < record.size(); ++at) {
        const std::string& name = record.names()[at];
        if (name != password_hash_member && name != plain_password_member)
            out.add(name, record.items()[at]);
    }
    return out;
}

} // namespace plumaro::store
