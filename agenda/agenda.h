#pragma once
// The pupil's agenda: homework and tests with their due dates, the weekly timetable with its A and B
// weeks, and the reminder time, kept in "agenda.json" in the user folder.
//
//   agenda.json (made at the first entry) -> read_agenda -> Agenda (records + the document as read)
//   a change (AgendaChange) -> save_agenda_change: under the caller's lock, the file is read again, the
//   one change applied to what it holds now (elements matched by "id"), written whole and atomically
//   (the store's writer) -> the Agenda as it now stands on disk.
//
// Every element keeps the members this version does not know; elements it cannot use are left in the
// file untouched and not shown. Dates are "YYYY-MM-DD", times "HH:MM". No Qt here.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plumaro::store {
class Node;
}

namespace plumaro::agenda {

namespace fs = std::filesystem;
using Date = std::chrono::year_month_day;

inline constexpr std::string_view agenda_file_name = "agenda.json";

// "2026-01-08": four-digit year, two-digit month and day, a real calendar date.
std::optional<Date> parse_date(std::string_view text);
std::string date_text(Date date);
// "08:00" as minutes after midnight (0 to 1439); nothing otherwise.
std::optional<int> parse_time(std::string_view text);
std::string time_text(int minutes);

Date add_days(Date date, int days);
int days_between(Date from, Date to); // to - from
// 1 = Monday ... 7 = Sunday.
int iso_weekday(Date date);
Date monday_of(Date date);

enum class EntryType { homework, test, presentation, other };
// "Devoir", "Contrôle", "Exposé", "Autre".
std::string_view entry_type_label(EntryType type);
std::string_view entry_type_code(EntryType type); // as stored: "homework", "test", "presentation", "other"
std::optional<EntryType> entry_type_from_code(std::string_view code);

// One homework, test, talk or other thing to do by a date.
struct Entry {
    std::string id;      // unique in the file; made when the entry is added
    std::string subject; // stored name of the subject
    Date due{};
    EntryType type = EntryType::homework;
    std::string text; // what to do, several lines allowed
    bool done = false;
    std::optional<int> time; // a test's starting time, when known (minutes)
    std::string uid;         // the calendar file's UID it was imported from, else empty
    bool operator==(const Entry&) const = default;
};

enum class Weeks { all, a, b };
std::string_view weeks_code(Weeks weeks); // "all", "A", "B"
std::optional<Weeks> weeks_from_code(std::string_view code);

// One lesson of the weekly timetable.
struct Lesson {
    std::string id;
    int day = 1;     // 1 = Monday ... 6 = Saturday (7, Sunday, is read and kept but not drawn)
    int start = 480; // minutes after midnight
    int end = 540;
    std::string subject;
    std::string room;
    Weeks weeks = Weeks::all;
    std::string uid; // imported from a calendar file
    bool operator==(const Lesson&) const = default;
};

inline constexpr int default_reminder_minutes = 18 * 60;

struct Agenda {
    Agenda();
    Agenda(const Agenda&);
    Agenda(Agenda&&) noexcept;
    Agenda& operator=(const Agenda&);
    Agenda& operator=(Agenda&&) noexcept;
    ~Agenda();

    std::vector<Entry> entries; // in file order
    std::vector<Lesson> lessons;
    std::optional<Date> week_a; // the Monday of a week A, once the pupil has said which week this is
    int reminder = default_reminder_minutes;
    bool exists = false; // the file was there

    // The file as read (a JSON object), so that what this version does not use is written back.
    const store::Node& document() const { return *document_; }

private:
    friend Agenda agenda_from_document(store::Node document);
    std::unique_ptr<store::Node> document_;
};

// The records of a document; elements that cannot be used stay in the document only.
Agenda agenda_from_document(store::Node document);
// Nothing when the text is not JSON or not an object, with the reason in `why`.
std::optional<Agenda> parse_agenda(std::string_view text, std::string& why);
std::string agenda_saved_form(const Agenda& agenda);

// ---- Changes ------------------------------------------------------------------------------------------

struct PutEntry {
    Entry entry; // replaces the element with its id, or is appended
};
struct RemoveEntry {
    std::string id;
};
struct PutLesson {
    Lesson lesson;
};
struct RemoveLesson {
    std::string id;
};
struct SetWeekA {
    Date monday;
};
struct SetReminder {
    int minutes;
};
// What an import adds: an element whose uid is already in the file is not added again.
struct AddImported {
    std::vector<Entry> entries;
    std::vector<Lesson> lessons;
};
using AgendaChange =
    std::variant<PutEntry, RemoveEntry, PutLesson, RemoveLesson, SetWeekA, SetReminder, AddImported>;

// Applies the change to the document in place (elements by "id", members this version does not know kept).
void apply_change(store::Node& document, const AgendaChange& change);

// A fresh id: 16 hexadecimal digits from the system's random source.
std::string new_id();

// ---- Files --------------------------------------------------------------------------------------------

enum class AgendaRead { loaded, missing, damaged, unreadable };
struct AgendaReadResult {
    AgendaRead status = AgendaRead::missing;
    Agenda agenda;
    fs::path kept_as; // damaged: where the file was put aside ("agenda.json.damaged-<local time>")
    std::string reason;
};

// Reads user_dir/agenda.json; a damaged file is renamed aside, never overwritten.
AgendaReadResult read_agenda(const fs::path& user_dir);

// Reads the file again, applies the change to what it holds now and writes it whole (created with this
// first change when missing). The caller holds the lock over the account's saves. Throws on a failed
// write (std::system_error) or when the file on disk can no longer be read (std::runtime_error), with
// nothing written.
Agenda save_agenda_change(const fs::path& user_dir, const AgendaChange& change);

// ---- School years ----------------------------------------------------------------------------------------

// "agenda-2025-2026.json": the entries of a school year kept in the user folder, in the form of
// "agenda.json".
std::string year_agenda_file(int first_year);

// What keeping a year's entries did.
struct KeptEntries {
    std::size_t kept = 0; // entries moved into the year's file
    Agenda agenda;        // "agenda.json" as it now stands
};

// Moves the entries of "agenda.json" due from `first` to `last` (both counted) into the year's file,
// after the entries it holds already (an entry found there as it is, every member equal, is not added
// again), every
// member kept; the timetable and the settings stay in "agenda.json". Both files are written whole with
// the store's writer, the year's file first, and only when there is an entry to keep. The caller holds
// the lock over the account's saves. Throws as save_agenda_change does, and with a std::runtime_error,
// writing nothing, when the year's file cannot be read as an agenda.
KeptEntries keep_year_entries(const fs::path& user_dir, int first_year, Date first, Date last);
// How many entries of "agenda.json" as it is on disk are due from `first` to `last`; 0 when it cannot be
// read as an agenda (it is left as it is).
std::size_t entries_due_between(const fs::path& user_dir, Date first, Date last);

// A kept year's agenda; nothing when there is no such file or it cannot be read as an agenda.
std::optional<Agenda> read_year_agenda(const fs::path& user_dir, int first_year);

} // namespace plumaro::agenda
