// The saved-file form of the tile and grade lists: the general writer over the records' nodes and the
// direct, threaded writer of large gradebooks, which writes the same bytes.
#include "store/saved_file_form.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/saved_file_form.h"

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
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- The general writer, of any document -------------------------------------------------------------
// ----------------------------------------------------------------------------------

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    // Most texts need no escape: the run before the first character that does is copied at once.
    std::size_t plain = 0;
    while (plain < text.size() && !needs_json_escape(static_cast<unsigned char>(text[plain])))
        ++plain;
    out.append(text.substr(0, plain));
    for (const unsigned char ch : text.substr(plain)) {
        if (needs_json_escape(ch))
            append_json_escape(out, ch);
        else
            out += static_cast<char>(ch);
    }
    out += '"';
}

namespace {

void append_indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(2 * depth), ' ');
}

} // namespace

void append_saved_form(std::string& out, const Node& node, int depth) {
    switch (node.kind()) {
    case Node::Kind::object:
    case Node::Kind::array: {
        const bool object = node.is_object();
        if (node.items().empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        out += object ? "{\n" : "[\n";
        for (std::size_t at = 0; at < node.items().size(); ++at) {
            if (at > 0)
                out += ",\n";
            append_indent(out, depth + 1);
            if (object) {
                append_json_string(out, node.names()[at]);
                out += ": ";
            }
            append_saved_form(out, node.items()[at], depth + 1);
        }
        out += '\n';
        append_indent(out, depth);
        out += object ? '}' : ']';
        return;
    }
    case Node::Kind::string:
        append_json_string(out, node.text());
        return;
    case Node::Kind::boolean:
        out += node.truth() ? "true" : "false";
        return;
    case Node::Kind::integer:
        out += node.text();
        return;
    case Node::Kind::real:
        // The number text rule where the number is a double; its own text where it is not (1E400).
        if (const auto real = node.as_double())
            out += plumaro::number_text(*real);
        else
            out += node.text();
        return;
    case Node::Kind::null:
        out += "null";
        return;
    }
}

std::string saved_form(const Node& node) {
    std::string out;
    append_saved_form(out, node, 0);
    return out;
}

// ---- Tile and grade lists ---------------------------------------------------------------------------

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

namespace {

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

void write_grades_file(const fs::path& file, const std::vector<Grade>& grades, const KeptElements& kept) {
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

} // namespace plumaro::store
