// agenda.json: reading, the changes applied to the document as read, and the merged save.
#include "agenda/agenda.h"

#include "store/file_seam.h"
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/document.h"

// Marks a text for the translation files (lupdate reads it); the GUI translates the French returned.
#define QT_TRANSLATE_NOOP(context, text) text

namespace plumaro::agenda {

using store::Node;
namespace chr = std::chrono;

// ---- Dates and times ------------------------------------------------------------------------------------

namespace {

// Takes unsigned decimal digits only, so a sign or a space gives nothing. An empty text gives 0,
// and there is no overflow check: callers pass slices of two or four characters, after checking
// the length of the whole text.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

} // namespace

// The length and the two dashes are checked first, so the fixed substr positions below are in
// range.
std::optional<Date> parse_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(5, 2));
    const auto day = digits(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const Date date{chr::year(*year), chr::month(static_cast<unsigned>(*month)),
                    chr::day(static_cast<unsigned>(*day))};
    // The digits alone let impossible dates through: "2026-02-30" parses into 2026, 2 and 30, and
    // is turned down here.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::string date_text(Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// "08:05" gives 8 * 60 + 5 = 485. "24:00" is refused because hours stop at 23, and "8:05" because
// both parts must have two digits.
std::optional<int> parse_time(std::string_view text) {
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const auto hours = digits(text.substr(0, 2));
    const auto minutes = digits(text.substr(3, 2));
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

std::string time_text(int minutes) {
    char text[8];
    // The hour wraps at midnight: 485 gives "08:05", and 1440 gives 24 % 24, so "00:00".
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

Date add_days(Date date, int days) {
    // The sum is done on a day count, so it carries over months and years: 2026-01-31 plus 1 is
    // 2026-02-01. Adding to the day field of a year_month_day would not carry.
    return Date{chr::sys_days(date) + chr::days(days)};
}

int days_between(Date from, Date to) {
    return static_cast<int>((chr::sys_days(to) - chr::sys_days(from)).count());
}

int iso_weekday(Date date) {
    return static_cast<int>(chr::weekday(chr::sys_days(date)).iso_encoding());
}

// Thursday 2026-01-08 has ISO weekday 4, so 1 - 4 = -3 days gives 2026-01-05. A Monday is moved by
// 0, and a Sunday goes back 6 days, to the start of the week it ends.
Date monday_of(Date date) {
    return add_days(date, 1 - iso_weekday(date));
}

std::string_view entry_type_label(EntryType type) {
    switch (type) {
    case EntryType::homework:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Devoir");
    case EntryType::test:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Contrôle");
    case EntryType::presentation:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Exposé");
    case EntryType::other:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Autre");
    }
    // Reached only by a value outside the enumerators; every named type returns from the switch.
    return "Devoir";
}

std::string_view entry_type_code(EntryType type) {
    switch (type) {
    case EntryType::homework:
        return "homework";
    case EntryType::test:
        return "test";
    case EntryType::presentation:
        return "presentation";
    case EntryType::other:
        return "other";
    }
    return "homework";
}

// Searches through entry_type_code, so reading and writing cannot disagree on a spelling. A new
// type must also be added to the list in this loop, or its stored code would not be recognised
// when read.
std::optional<EntryType> entry_type_from_code(std::string_view code) {
    for (EntryType type : {EntryType::homework, EntryType::test, EntryType::presentation, EntryType::other})
        if (entry_type_code(type) == code)
            return type;
    return std::nullopt;
}

std::string_view weeks_code(Weeks weeks) {
    switch (weeks) {
    case Weeks::all:
        return "all";
    case Weeks::a:
        return "A";
    case Weeks::b:
        return "B";
    }
    return "all";
}

// The match is exact, capitals included: "A" is found, "a" is not, and lesson_from then falls back
// to every week.
std::optional<Weeks> weeks_from_code(std::string_view code) {
    for (Weeks weeks : {Weeks::all, Weeks::a, Weeks::b})
        if (weeks_code(weeks) == code)
            return weeks;
    return std::nullopt;
}

// ---- The document -------------------------------------------------------------------------------------

Agenda::Agenda() : document_(std::make_unique<Node>(Node::object())) {}
// The document is copied in depth, so two agendas do not share a Node. Members are listed by hand:
// a field added to Agenda must be added here too, or copies would silently lose it.
Agenda::Agenda(const Agenda& other)
    : entries(other.entries), lessons(other.lessons), week_a(other.week_a), reminder(other.reminder),
      exists(other.exists), document_(std::make_unique<Node>(*other.document_)) {}
// Defaulted here and not in the header, where Node is only declared: unique_ptr needs the complete
// type to delete it. A moved-from Agenda holds no document, so document() must not be called on it
// until it is assigned again.
Agenda::Agenda(Agenda&&) noexcept = default;
Agenda& Agenda::operator=(const Agenda& other) {
    if (this != &other)
        *this = Agenda(other);
    return *this;
}
Agenda& Agenda::operator=(Agenda&&) noexcept = default;
Agenda::~Agenda() = default;

namespace {

// This array holds entries of every type, tests and presentations included, not only homework. The
// name is part of the file format: changing it would make existing entries invisible.
constexpr std::string_view entries_member = "homework";
constexpr std::string_view lessons_member = "lessons";

// Gives null both for a missing member and for one that is not a string, so callers treat the two
// alike. The pointer leads into the element and is good only while that member stays unchanged.
const std::string* text_member(const Node& element, std::string_view name) {
    const Node* member = element.find(name);
    return member != nullptr && member->is_string() ? &member->text() : nullptr;
}

// Only id, subject and due decide whether an element is usable; the id must not be empty, but the
// subject may be. Problems in the other members fall back to a default instead of hiding the
// entry.
std::optional<Entry> entry_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const std::string* id = text_member(element, "id");
    const std::string* subject = text_member(element, "subject");
    const std::string* due = text_member(element, "due");
    if (id == nullptr || id->empty() || subject == nullptr || due == nullptr)
        return std::nullopt;
    Entry entry;
    entry.id = *id;
    entry.subject = *subject;
    const std::optional<Date> date = parse_date(*due);
    if (!date)
        return std::nullopt;
    entry.due = *date;
    // An unrecognised code is read as "other", while a missing type leaves the default, homework.
    if (const std::string* type = text_member(element, "type"))
        entry.type = entry_type_from_code(*type).value_or(EntryType::other);
    if (const std::string* text = text_member(element, "text"))
        entry.text = *text;
    if (const Node* done = element.find("done"))
        entry.done = done->truthy();
    if (const std::string* time = text_member(element, "time"))
        entry.time = parse_time(*time);
    if (const std::string* uid = text_member(element, "uid"))
        entry.uid = *uid;
    return entry;
}

// Stricter than entry_from: id, day, start, end and subject must all be there and make sense,
// since a lesson without a valid slot has no place in the timetable.
std::optional<Lesson> lesson_from(const Node& element) {
    if (!element.is_object())
        return std::nullopt;
    const std::string* id = text_member(element, "id");
    const Node* day = element.find("day");
    const std::string* start = text_member(element, "start");
    const std::string* end = text_member(element, "end");
    const std::string* subject = text_member(element, "subject");
    if (id == nullptr || id->empty() || day == nullptr || start == nullptr || end == nullptr ||
        subject == nullptr)
        return std::nullopt;
    const std::optional<std::int64_t> day_number = day->as_int64();
    const std::optional<int> start_minutes = parse_time(*start);
    const std::optional<int> end_minutes = parse_time(*end);
    // The end must be later than the start, so a lesson cannot have zero length or run past
    // midnight: "23:00" to "00:30" gives 1380 and 30, and is refused.
    if (!day_number || *day_number < 1 || *day_number > 7 || !start_minutes || !end_minutes ||
        *end_minutes <= *start_minutes)
        return std::nullopt;
    Lesson lesson;
    lesson.id = *id;
    lesson.day = static_cast<int>(*day_number);
    lesson.start = *start_minutes;
    lesson.end = *end_minutes;
    lesson.subject = *subject;
    if (const std::string* room = text_member(element, "room"))
        lesson.room = *room;
    if (const std::string* weeks = text_member(element, "weeks"))
        lesson.weeks = weeks_from_code(*weeks).value_or(Weeks::all);
    if (const std::string* uid = text_member(element, "uid"))
        lesson.uid = *uid;
    return lesson;
}

// Sets a member, in place when it is there, else after the members it follows in a new element.
void set_member(Node& element, std::string_view name, Node value) {
    if (Node* member = element.find(name))
        *member = std::move(value);
    else
        element.add(std::string(name), std::move(value));
}

// Does nothing when the member is absent, so the write functions can call it without checking.
void erase_member(Node& element, std::string_view name) {
    if (const std::optional<std::size_t> at = element.index_of(name))
        element.erase(*at);
}

// Touches only the members named here, which is how an element keeps the others through an edit.
// On a new, empty element, the order of these calls is the order of the members in the file.
void write_entry(Node& element, const Entry& entry) {
    set_member(element, "id", Node::string(entry.id));
    set_member(element, "subject", Node::string(entry.subject));
    set_member(element, "due", Node::string(date_text(entry.due)));
    set_member(element, "type", Node::string(std::string(entry_type_code(entry.type))));
    set_member(element, "text", Node::string(entry.text));
    set_member(element, "done", Node::boolean(entry.done));
    // No time is stored as no member at all, so a time the user cleared has to be erased; skipping
    // the write would leave the old one in the file. The uid below works the same way.
    if (entry.time)
        set_member(element, "time", Node::string(time_text(*entry.time)));
    else
        erase_member(element, "time");
    if (!entry.uid.empty())
        set_member(element, "uid", Node::string(entry.uid));
    else
        erase_member(element, "uid");
}

void write_lesson(Node& element, const Lesson& lesson) {
    set_member(element, "id", Node::string(lesson.id));
    set_member(element, "day", Node::integer(lesson.day));
    set_member(element, "start", Node::string(time_text(lesson.start)));
    set_member(element, "end", Node::string(time_text(lesson.end)));
    set_member(element, "subject", Node::string(lesson.subject));
    set_member(element, "room", Node::string(lesson.room));
    set_member(element, "weeks", Node::string(std::string(weeks_code(lesson.weeks))));
    if (!lesson.uid.empty())
        set_member(element, "uid", Node::string(lesson.uid));
    else
        erase_member(element, "uid");
}

// The array member, made (empty) when missing; one that is not an array is set aside under another
// name rather than lost.
Node& list_of(Node& document, std::string_view name) {
    Node* list = document.find(name);
    if (list != nullptr && list->is_array())
        return *list;
    if (list != nullptr) {
        // The value is moved out before the member is erased, because list points into the
        // document. Erasing first also frees the name for the new array. With "homework" holding a
        // string, for example, that string ends up under "homework.unused".
        Node kept = std::move(*list);
        erase_member(document, name);
        document.add(std::string(name) + ".unused", std::move(kept));
    }
    return document.add(std::string(name), Node::array());
}

// Compares ids only, so it can also find an element that entry_from or lesson_from would refuse.
// The pointer leads into the list: use it before adding or erasing elements.
Node* element_with_id(Node& list, const std::string& id) {
    for (Node& element : list.items())
        if (element.is_object())
            if (const std::string* element_id = text_member(element, "id");
                element_id != nullptr && *element_id == id)
                return &element;
    return nullptr;
}

// An unknown id or a missing list is no error and changes nothing. Unlike list_of, this does not
// create the array, so a removal cannot add members to the file.
void remove_with_id(Node& document, std::string_view list_name, const std::string& id) {
    Node* list = document.find(list_name);
    if (list == nullptr || !list->is_array())
        return;
    for (std::size_t at = 0; at < list->size(); ++at) {
        const Node& element = list->items()[at];
        if (const std::string* element_id = element.is_object() ? text_member(element, "id") : nullptr;
            element_id != nullptr && *element_id == id) {
            list->erase(at);
            // Stops at once: the erase shifts the later elements, and element refers to a place
            // that now holds something else.
            return;
        }
    }
}

// Scans the document and not the Agenda records, so elements that cannot be shown still count and
// are not imported a second time.
bool uid_taken(const Node& document, std::string_view list_name, const std::string& uid) {
    const Node* list = document.find(list_name);
    if (list == nullptr || !list->is_array())
        return false;
    for (const Node& element : list->items())
        if (element.is_object())
            if (const std::string* taken = text_member(element, "uid"); taken != nullptr && *taken == uid)
                return true;
    // An export of this agenda carries the ids as UIDs: importing it back adds nothing either.
    for (const Node& element : list->items())
        if (element.is_object())
            if (const std::string* id = text_member(element, "id"); id != nullptr && *id == uid)
                return true;
    return false;
}

// The top level's members in the order a new file gets them.
void set_setting(Node& document, std::string_view name, Node value) {
    if (Node* member = document.find(name)) {
        *member = std::move(value);
        return;
    }
    static constexpr std::array<std::string_view, 4> order = {"week_a", "reminder", entries_member,
                                                              lessons_member};
    // Ends up just after the last member found among those that precede name in the order. Adding
    // "reminder" to a file with "week_a" at 0 and "homework" at 1 gives position 1, between them.
    // With no predecessor present it stays 0, the front, so "week_a" is always added first.
    std::size_t at = 0;
    for (std::string_view before : order) {
        if (before == name)
            break;
        if (const std::optional<std::size_t> index = document.index_of(before))
            at = *index + 1;
    }
    document.insert(at, std::string(name), std::move(value));
}

// One overload for each alternative of AgendaChange. It holds a reference to the document it
// edits, so it must not outlive it; apply_change makes one for a single visit.
struct ChangeApplier {
    Node& document;

    void operator()(const PutEntry& put) const {
        Node& list = list_of(document, entries_member);
        // An existing element is rewritten where it stands, keeping its place in the file and its
        // other members. Only an unknown id appends a new element.
        if (Node* element = element_with_id(list, put.entry.id)) {
            write_entry(*element, put.entry);
            return;
        }
        Node element = Node::object();
        write_entry(element, put.entry);
        list.push_back(std::move(element));
    }
    void operator()(const RemoveEntry& remove) const { remove_with_id(document, entries_member, remove.id); }
    void operator()(const PutLesson& put) const {
        Node& list = list_of(document, lessons_member);
        if (Node* element = element_with_id(list, put.lesson.id)) {
            write_lesson(*element, put.lesson);
            return;
        }
        Node element = Node::object();
        write_lesson(element, put.lesson);
        list.push_back(std::move(element));
    }
    void operator()(const RemoveLesson& remove) const { remove_with_id(document, lessons_member, remove.id); }
    void operator()(const SetWeekA& set) const {
        // Any day of the week is accepted and brought back to its Monday, so the stored date has
        // one form for a given week. agenda_from_document does the same on reading, for files that
        // hold another day.
        set_setting(document, "week_a", Node::string(date_text(monday_of(set.monday))));
    }
    void operator()(const SetReminder& set) const {
        set_setting(document, "reminder", Node::string(time_text(set.minutes)));
    }
    void operator()(const AddImported& add) const {
        if (!add.entries.empty()) {
            // Made through set_setting so that the array gets its usual place; list_of would put
            // it last. In a file with only "lessons", "homework" goes in front. An existing member
            // that is not an array is left for list_of to set aside on the first put.
            if (document.find(entries_member) == nullptr)
                set_setting(document, entries_member, Node::array());
            // Each entry is put before the next is checked, so a uid that appears twice in one
            // import is added once. Entries without a uid cannot be compared and are all put.
            // Since the put matches by id, the ids must be fresh, or an existing element would be
            // overwritten.
            for (const Entry& entry : add.entries)
                if (entry.uid.empty() || !uid_taken(document, entries_member, entry.uid))
                    (*this)(PutEntry{entry});
        }
        if (!add.lessons.empty()) {
            if (document.find(lessons_member) == nullptr)
                set_setting(document, lessons_member, Node::array());
            for (const Lesson& lesson : add.lessons)
                if (lesson.uid.empty() || !uid_taken(document, lessons_member, lesson.uid))
                    (*this)(PutLesson{lesson});
        }
    }
};

} // namespace

// The records are built from the document first, and the document is moved into the agenda last,
// since the loops read from it. The exists flag stays false: a document alone does not tell
// whether there is a file, so callers set it.
Agenda agenda_from_document(Node document) {
    Agenda agenda;
    if (const Node* list = document.find(entries_member); list != nullptr && list->is_array())
        for (const Node& element : list->items())
            if (std::optional<Entry> entry = entry_from(element))
                agenda.entries.push_back(std::move(*entry));
    if (const Node* list = document.find(lessons_member); list != nullptr && list->is_array())
        for (const Node& element : list->items())
            if (std::optional<Lesson> lesson = lesson_from(element))
                agenda.lessons.push_back(std::move(*lesson));
    if (const std::string* week_a = text_member(document, "week_a"))
        if (const std::optional<Date> date = parse_date(*week_a))
            agenda.week_a = monday_of(*date);
    // A reminder that is not a valid time, such as "25:00", falls back to the default, 18 * 60 =
    // 1080 minutes.
    if (const std::string* reminder = text_member(document, "reminder"))
        agenda.reminder = parse_time(*reminder).value_or(default_reminder_minutes);
    *agenda.document_ = std::move(document);
    return agenda;
}

std::optional<Agenda> parse_agenda(std::string_view text, std::string& why) {
    std::optional<Node> root = store::parse_document(text, why);
    if (!root)
        return std::nullopt;
    if (!root->is_object()) {
        why = "agenda.json is not a JSON object";
        return std::nullopt;
    }
    // Moving the tree avoids copying it; root is not used afterwards.
    Agenda agenda = agenda_from_document(std::move(*root));
    agenda.exists = true;
    return agenda;
}

// Writes out the document, not the records: editing entries or lessons of an Agenda directly does
// not show up here. Changes have to go through apply_change.
std::string agenda_saved_form(const Agenda& agenda) {
    return store::saved_form(agenda.document());
}

void apply_change(Node& document, const AgendaChange& change) {
    // std::visit needs an overload for every alternative, so a change type added to the variant
    // without one in ChangeApplier does not compile.
    std::visit(ChangeApplier{document}, change);
}

std::string new_id() {
    // Each thread seeds its own generator once, at its first call, so no lock is needed. The two
    // draws fill the high and low halves of a 64-bit seed.
    static thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    char text[24];
    // Padding with zeros keeps every id at 16 characters, even when the number is small. Nothing
    // checks the id against the file; uniqueness rests on the 64 random bits.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// ---- Files --------------------------------------------------------------------------------------------

namespace {

// A missing file has both missing set and error at ENOENT, so callers must test missing first, or
// a first use would look like a failure. When error is not 0, text may hold only the start of the
// file and must not be parsed.
struct FileText {
    bool missing = false;
    int error = 0;
    std::string text;
};

// The agenda is read with a size bound: a file far beyond what a pupil's agenda holds is not read into
// memory whole.
constexpr std::uintmax_t largest_agenda_file = 64u << 20;

FileText read_text(const fs::path& file) {
    FileText out;
    // O_NONBLOCK keeps the open from waiting forever if the path is a named pipe with no writer;
    // the check below then turns the pipe down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        out.error = errno;
        return out;
    }
    struct stat info {};
    // The checks are made on the open descriptor, so they concern the very file that is read, even
    // if the name is given to another one meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > largest_agenda_file) {
        // These two codes carry a meaning for read_agenda: EINVAL for something that is not a
        // regular file, EFBIG for one over the bound.
        out.error = S_ISREG(info.st_mode) ? EFBIG : EINVAL;
        ::close(fd);
        return out;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A read interrupted by a signal has failed in no lasting way and is simply tried
            // again.
            if (errno == EINTR)
                continue;
            out.error = errno;
            break;
        }
        if (got == 0)
            break;
        out.text.append(buffer, static_cast<std::size_t>(got));
        // Checked again while reading, because the file can grow after fstat gave its size.
        if (out.text.size() > largest_agenda_file) {
            out.error = EFBIG;
            break;
        }
    }
    ::close(fd);
    return out;
}

// Returns the new path, or throws when the file cannot be moved. The file stays in the same
// folder, so the rename copies no data and keeps the content for a later recovery.
fs::path put_aside(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &parts);
    const std::string stem = file.string() + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        // Two files put aside in the same second would get the same name. The first is
        // "agenda.json.damaged-2026-01-08T08-00-00", the next one gets "-2" at the end, then "-3".
        const std::string target = n == 1 ? stem : stem + "-" + std::to_string(n);
        // RENAME_NOREPLACE makes the test for a free name and the rename one step, so a file put
        // aside earlier cannot be overwritten. A taken name shows as EEXIST and the loop goes on;
        // other errors would come back on each try, so they are thrown.
        if (store::rename_entry(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE, target) ==
            0) {
            ::chmod(target.c_str(), 0600);
            (void)store::sync_folder(file.parent_path());
            return target;
        }
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot put aside " + file.string());
    }
}

} // namespace

// Unless the status is loaded, the result carries an empty default Agenda. A failure to put a
// damaged file aside is thrown by put_aside, not reported in the status.
AgendaReadResult read_agenda(const fs::path& user_dir) {
    AgendaReadResult result;
    const fs::path file = user_dir / agenda_file_name;
    const FileText content = read_text(file);
    if (content.missing) {
        result.status = AgendaRead::missing;
        return result;
    }
    std::string why;
    std::optional<Agenda> parsed;
    // A path that is not a regular file, or is too large, counts as damaged and is put aside like
    // bad JSON. Other errors, such as a refused permission, say nothing about the content, so the
    // file stays where it is and is reported as unreadable.
    if (content.error == EINVAL || content.error == EFBIG)
        why = content.error == EINVAL ? "not a file" : "too large";
    else if (content.error != 0) {
        result.status = AgendaRead::unreadable;
        result.reason = std::generic_category().message(content.error);
        return result;
    } else
        parsed = parse_agenda(content.text, why);
    if (!parsed) {
        result.status = AgendaRead::damaged;
        result.reason = why;
        result.kept_as = put_aside(file);
        return result;
    }
    result.status = AgendaRead::loaded;
    result.agenda = std::move(*parsed);
    return result;
}

Agenda save_agenda_change(const fs::path& user_dir, const AgendaChange& change) {
    const fs::path file = user_dir / agenda_file_name;
    const FileText content = read_text(file);
    // With no file yet, the change is applied to an empty object, and the write below creates the
    // file.
    Node document = Node::object();
    if (!content.missing) {
        // Going on with an empty document here would replace the pupil's whole agenda with this
        // one change, so any doubt about the content throws before the write.
        if (content.error != 0)
            throw std::runtime_error("agenda.json cannot be read again: " +
                                     std::generic_category().message(content.error));
        std::string why;
        std::optional<Node> root = store::parse_document(content.text, why);
        if (!root || !root->is_object())
            throw std::runtime_error("agenda.json is no longer an agenda: " + why);
        document = std::move(*root);
    }
    apply_change(document, change);
    // Written before the Agenda is built: if the write throws, the caller gets no agenda that the
    // disk does not hold.
    store::write_file_atomically(file, store::saved_form(document));
    Agenda agenda = agenda_from_document(std::move(document));
    agenda.exists = true;
    return agenda;
}

// ---- School years ----------------------------------------------------------------------------------------

std::string year_agenda_file(int first_year) {
    return "agenda-" + std::to_string(first_year) + "-" + std::to_string(first_year + 1) + ".json";
}

namespace {

// The document of an agenda file; an empty object when there is none. Throws when it cannot be read as one.
Node agenda_document(const fs::path& file) {
    const FileText content = read_text(file);
    if (content.missing)
        return Node::object();
    if (content.error != 0)
        throw std::runtime_error(file.filename().string() +
                                 " cannot be read: " + std::generic_category().message(content.error));
    std::string why;
    std::optional<Node> root = store::parse_document(content.text, why);
    if (!root || !root->is_object())
        throw std::runtime_error(file.filename().string() + " is not an agenda" +
                                 (why.empty() ? "" : ": " + why));
    // The explicit move is needed: returning *root would copy the whole tree out of the optional.
    return std::move(*root);
}

} // namespace

// Works in this order: pick the entries, add them to the year's file and write it, then remove
// them here and write "agenda.json". With nothing to move, neither file is written and the year's
// file is not even opened.
KeptEntries keep_year_entries(const fs::path& user_dir, int first_year, Date first, Date last) {
    KeptEntries result;
    const fs::path file = user_dir / agenda_file_name;
    Node document = agenda_document(file);
    std::vector<Node> moving;
    std::vector<std::string> ids;
    if (const Node* list = document.find(entries_member); list != nullptr && list->is_array())
        for (const Node& element : list->items())
            if (const std::optional<Entry> entry = entry_from(element);
                entry && entry->due >= first && entry->due <= last) {
                // The raw element is copied, not the Entry, so members that Entry has no field for
                // go along. The ids are noted apart because the copies are moved away before the
                // removal needs them.
                moving.push_back(element);
                ids.push_back(entry->id);
            }
    if (!moving.empty()) {
        const fs::path year_file = user_dir / year_agenda_file(first_year);
        Node year = agenda_document(year_file);
        if (year.find(entries_member) == nullptr)
            year.add(std::string(entries_member), Node::array());
        Node* kept = year.find(entries_member);
        if (!kept->is_array())
            throw std::runtime_error(year_file.filename().string() + " is not an agenda");
        for (Node& element : moving)
            if (std::find(kept->items().begin(), kept->items().end(), element) == kept->items().end())
                kept->push_back(std::move(element));
        // The year's file must be on disk before anything leaves "agenda.json". The other way
        // round, a failure between the writes would lose the entries.
        store::write_file_atomically(year_file, store::saved_form(year));
        for (const std::string& id : ids)
            remove_with_id(document, entries_member, id);
        store::write_file_atomically(file, store::saved_form(document));
        // Counts the entries taken out of "agenda.json", including those the year's file already
        // held.
        result.kept = ids.size();
    }
    std::error_code status;
    // agenda_document gives an empty object for a missing file, so only the disk can tell whether
    // there is one. The error_code form reports a failure as false instead of throwing, after the
    // entries may already have been moved.
    const bool exists = fs::exists(file, status);
    result.agenda = agenda_from_document(std::move(document));
    result.agenda.exists = exists;
    return result;
}

// Uses the same test as keep_year_entries, so elements that cannot be read as entries are not
// counted, and both end dates are. A missing file counts as an empty agenda, hence 0.
std::size_t entries_due_between(const fs::path& user_dir, Date first, Date last) {
    Node document;
    try {
        document = agenda_document(user_dir / agenda_file_name);
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::size_t count = 0;
    if (const Node* list = document.find(entries_member); list != nullptr && list->is_array())
        for (const Node& element : list->items())
            if (const std::optional<Entry> entry = entry_from(element);
                entry && entry->due >= first && entry->due <= last)
                ++count;
    return count;
}

// Only reads: unlike read_agenda, it does not put a damaged file aside, and the reason for a
// failure is dropped.
std::optional<Agenda> read_year_agenda(const fs::path& user_dir, int first_year) {
    const fs::path file = user_dir / year_agenda_file(first_year);
    const FileText content = read_text(file);
    if (content.missing || content.error != 0)
        return std::nullopt;
    std::string why;
    return parse_agenda(content.text, why);
}

} // namespace plumaro::agenda
