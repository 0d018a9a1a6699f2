#pragma once
// iCalendar (.ics) files in and out of the agenda, with libical; no Qt here.
//
//   file -> read_calendar (size, shape and expansion limits) -> every occurrence in local time (the TZ of
//   the process) -> import_plan: recurring weekly events become lessons, the rest homework or tests, each
//   matched to a subject by its words -> the screen's preview -> AddImported.
//   Agenda -> write_calendar: homework as VTODO with DUE and an alarm the evening before, tests as events,
//   lessons as weekly events (every second week for A and B weeks), in the computer's time zone.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "agenda/agenda.h"
#include "agenda/agenda_days.h"

namespace plumaro::agenda {

inline constexpr std::uintmax_t largest_calendar_file = 20u * 1024 * 1024; // bytes
// Occurrences made by the file's rules (RRULE, RDATE), all events together.
inline constexpr std::size_t most_occurrences = 10000;

enum class CalendarError { not_calendar, too_large, too_many_occurrences, unreadable };
// The French text of the "Erreur" dialog.
std::string calendar_error_text(CalendarError error);

struct Occurrence {
    std::time_t start = 0; // for all-day events, local midnight
    std::time_t end = 0;
    bool all_day = false;
    std::string start_text; // local time: "2026-09-07T08:00", or "2026-09-07" all day
    std::string end_text;
    std::string summary;
    std::string location;
    std::string uid;
};

// One event or to-do of the file with its occurrences (a moved one replaced by its RECURRENCE-ID).
struct CalendarItem {
    bool todo = false;
    std::string uid;
    std::string summary;
    std::string location;
    std::string description;
    bool completed = false;
    // A weekly rule (FREQ=WEEKLY) and its interval, and the days it names (1 = Monday; none: DTSTART's).
    bool weekly = false;
    bool recurring = false;
    int interval = 1;
    std::vector<int> week_days;
    // Plumaro's own members, when the file was written by Plumaro.
    std::string own_subject;
    std::string own_type;
    std::string own_weeks;
    std::vector<Occurrence> occurrences; // sorted by start
};

struct Calendar {
    std::vector<CalendarItem> items;
};

// The range occurrences are taken in: [from, to). Without one, the whole file, where a rule without an
// end runs for one year from its start.
struct TimeRange {
    std::time_t from = 0;
    std::time_t to = 0;
};

using CalendarRead = std::variant<Calendar, CalendarError>;
CalendarRead read_calendar_text(std::string_view text, std::optional<TimeRange> range = std::nullopt);
CalendarRead read_calendar_file(const fs::path& file, std::optional<TimeRange> range = std::nullopt);

// Every occurrence of the calendar, sorted by start, then summary.
std::vector<Occurrence> all_occurrences(const Calendar& calendar);

// ---- Import -------------------------------------------------------------------------------------------

// Capitals and accents aside: "Évaluation" and "evaluation" are one word.
std::string folded(std::string_view text);

struct SubjectName {
    std::string stored;
    std::vector<std::string> names; // the stored name and the names shown for it
};
// The subject whose name is in the text as whole words (the longest such name), else nothing.
std::optional<std::string> match_subject(std::string_view text, const std::vector<SubjectName>& subjects);
// "DS", "contrôle", "évaluation" (and "interrogation", "interro", "examen") among its words.
bool names_a_test(std::string_view text);

struct PlannedEntry {
    Entry entry;         // subject empty when no subject matched
    std::string summary; // what the file calls it
};
struct PlannedLesson {
    Lesson lesson;
    std::string summary;
};
struct ImportPlan {
    std::vector<PlannedEntry> entries;
    std::vector<PlannedLesson> lessons;
    std::size_t already_there = 0; // by UID
};
ImportPlan import_plan(const Calendar& calendar, const Agenda& agenda,
                       const std::vector<SubjectName>& subjects);

// ---- Export -------------------------------------------------------------------------------------------

// The computer's time zone name ("Europe/Paris"): TZ, else /etc/timezone, else /etc/localtime's link;
// "UTC" when none is found.
std::string local_time_zone_name();

struct ExportNames {
    // The subject's name as the pupil sees it, for SUMMARY.
    std::string (*display)(const std::string& stored, const void* context) = nullptr;
    const void* context = nullptr;
    // The words of the summaries ("Contrôle de Maths"); French without it.
    Wording wording;
};
// `today` places the lessons: they start in this week (A and B weeks from the right Monday).
std::string write_calendar(const Agenda& agenda, Date today, const ExportNames& names = {},
                           const std::string& time_zone = local_time_zone_name());

} // namespace plumaro::agenda
