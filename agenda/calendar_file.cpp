// iCalendar files through libical: reading with limits, the import plan, and the export.
#include "agenda/calendar_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libical/ical.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "agenda/agenda_days.h"

// Marks a text for the translation files (lupdate reads it); the GUI translates the French returned.
#define QT_TRANSLATE_NOOP(context, text) text

namespace plumaro::agenda {

// The 20 Mo and 10 000 are written out in these texts, while the code tests largest_calendar_file
// and most_occurrences: a change to either constant needs a change here and in the translations.
std::string calendar_error_text(CalendarError error) {
    switch (error) {
    case CalendarError::not_calendar:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Ce fichier n'est pas un calendrier (iCalendar, .ics).");
    case CalendarError::too_large:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Ce calendrier est trop volumineux (plus de 20 Mo).");
    case CalendarError::too_many_occurrences:
        return QT_TRANSLATE_NOOP("plumaro::agenda",
                                 "Ce calendrier contient trop d'événements répétés (plus de 10 000).");
    case CalendarError::unreadable:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Ce fichier n'a pas pu être lu.");
    }
    return {};
}

namespace {

// Deeper than a calendar's VCALENDAR > VEVENT > VALARM (and a VTIMEZONE's parts) is not a calendar.
constexpr int deepest_nesting = 6;
// A rule that never yields a date (BYMONTHDAY=31 in February) is stopped after this many steps.
constexpr std::size_t most_rule_steps = 100000;
// Counted as 366 days so that a leap year fits. It is how far expand follows an endless rule when
// the caller gives no range.
constexpr std::time_t one_year = 366 * 24 * 3600;

// Freeing a component frees everything inside it, so one owner at the root is enough. Components
// and properties taken from the tree are borrowed pointers and must not be used after the root is
// gone.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Works on bytes and changes only A to Z, so the locale plays no part, UTF-8 sequences stay whole
// and the length is the same.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// The shape a calendar must have before libical sees it: BEGIN:VCALENDAR first, components nested no
// deeper than a calendar's.
bool looks_like_calendar(std::string_view text) {
    // A UTF-8 byte order mark is three bytes long and would hide the BEGIN line from the
    // comparison below.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' '))
        text.remove_prefix(1);
    // "begin:vcalendar" is 15 characters long. A shorter text gives a shorter piece and fails the
    // comparison.
    if (lower_ascii(text.substr(0, 15)) != "begin:vcalendar")
        return false;
    // Only lines that start with "begin:" or "end:" move the depth, in either letter case; the
    // component names are not paired up here. An alarm in an event in a calendar reaches 3, and a
    // step to 7 is refused.
    int depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (line.size() >= 6 && lower_ascii(line.substr(0, 6)) == "begin:") {
            if (++depth > deepest_nesting)
                return false;
        } else if (line.size() >= 4 && lower_ascii(line.substr(0, 4)) == "end:")
            --depth;
        at = end + 1;
    }
    // The text later goes to libical as a C string, which ends at the first NUL: anything after
    // one would be dropped without a word.
    return text.find('\0') == std::string_view::npos;
}

// libical returns null for a property that is absent, and a std::string must not be built from
// null.
std::string text_of(const char* value) {
    return value != nullptr ? value : "";
}

// Gives "2026-01-08" for a date and "2026-01-08T10:00" for a time, in local time. import_plan puts
// this text into the uids of repeated entries, so another format would make entries already
// imported look new.
std::string local_text(std::time_t when, bool date_only) {
    std::tm parts{};
    ::localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, date_only ? "%Y-%m-%d" : "%Y-%m-%dT%H:%M", &parts);
    return text;
}

// mktime normalises a day past the end of the month, so 32 January becomes 1 February; occurrence
// relies on this when it adds days. A tm_isdst of -1 lets mktime work out whether summer time
// applies on that date.
std::time_t local_midnight(int year, int month, int day) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 0;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// The zone a time of this property is in: its TZID (the file's VTIMEZONE, else the system's zone of that
// name), UTC for "Z" times, none for floating times (taken as local).
const icaltimezone* zone_of(icalcomponent* calendar, icalproperty* property, const icaltimetype& time) {
    if (icaltime_is_utc(time))
        return icaltimezone_get_utc_timezone();
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid == nullptr)
        return nullptr;
    const char* name = icalparameter_get_tzid(tzid);
    if (name == nullptr)
        return nullptr;
    // The file's own definition comes first, so a file that gives its own rules for a familiar
    // name is read by those rules.
    if (icaltimezone* own = icalcomponent_get_timezone(calendar, name))
        return own;
    if (icaltimezone* known = icaltimezone_get_builtin_timezone(name))
        return known;
    // The last try is for identifiers in libical's own prefixed form. If it fails too, the null
    // result makes to_time read the time as local.
    return icaltimezone_get_builtin_timezone_from_tzid(name);
}

// The one conversion used for starts, ends, exceptions and replaced occurrences, so that equal
// moments give equal numbers and can be compared or used as map keys. A date without a time
// becomes local midnight before any zone is looked at; converted through a zone it could land on
// the neighbouring day.
std::time_t to_time(const icaltimetype& time, const icaltimezone* zone) {
    if (time.is_date)
        return local_midnight(time.year, time.month, time.day);
    if (zone != nullptr)
        return icaltime_as_timet_with_zone(time, zone);
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // As in local_midnight, -1 leaves the choice of summer or winter time to mktime.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// The state for one calendar. The occurrence count runs across all its items, so the limit is for
// the whole file and not for each event, and too_many stays set once reached. The component is
// borrowed from the parsed tree and serves to look up time zones.
struct Reader {
    icalcomponent* calendar;
    std::optional<TimeRange> range;
    std::size_t occurrences = 0;
    bool too_many = false;

    // Raised first and compared after, so exactly most_occurrences dates pass and the next one is
    // refused.
    bool count_one() {
        if (++occurrences > most_occurrences)
            too_many = true;
        return !too_many;
    }

    // `start` keeps the time as written, which the rule iterator needs to repeat at the same clock
    // time, while start_time is that moment as a time_t. When `valid` is false the other members
    // are not to be used.
    struct Times {
        icaltimetype start = icaltime_null_time();
        const icaltimezone* zone = nullptr;
        std::time_t start_time = 0;
        std::time_t length = 0;
        bool all_day = false;
        bool valid = false;
    };

    // Finds the date an item hangs on: DUE for a to-do that has one, DTSTART otherwise. With
    // neither, or with a date libical finds invalid, the result stays invalid and
    // read_calendar_text leaves the item out.
    Times times_of(icalcomponent* component, bool todo) {
        Times times;
        icalproperty* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
        icalproperty* due = todo ? icalcomponent_get_first_property(component, ICAL_DUE_PROPERTY) : nullptr;
        icalproperty* anchor = todo && due != nullptr ? due : start;
        if (anchor == nullptr)
            return times;
        times.start = anchor == due ? icalproperty_get_due(anchor) : icalproperty_get_dtstart(anchor);
        if (icaltime_is_null_time(times.start) || !icaltime_is_valid_time(times.start))
            return times;
        times.zone = zone_of(calendar, anchor, times.start);
        times.all_day = times.start.is_date != 0;
        times.start_time = to_time(times.start, times.zone);
        times.valid = true;
        // A due date is a moment, so its length stays 0 and the start and end of its occurrences
        // are the same.
        if (anchor == due)
            return times;
        // DTEND is preferred to DURATION. With neither, an all-day event lasts one day and a timed
        // one keeps the length 0.
        if (icalproperty* end = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY)) {
            const icaltimetype end_time = icalproperty_get_dtend(end);
            // The zone is looked up again because DTEND may carry another TZID than DTSTART. An
            // end before the start gives a length of 0 rather than a negative one.
            if (!icaltime_is_null_time(end_time))
                times.length = std::max<std::time_t>(0, to_time(end_time, zone_of(calendar, end, end_time)) -
                                                            times.start_time);
        } else if (icalproperty* duration =
                       icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY)) {
            times.length = std::max(0, icaldurationtype_as_int(icalproperty_get_duration(duration)));
        } else if (times.all_day)
            times.length = 24 * 3600;
        return times;
    }

    // Start, end and their texts belong to this date alone; the length and the all-day mark come
    // from Times, the other texts from the item.
    Occurrence occurrence(const Times& times, std::time_t start, const CalendarItem& item) const {
        Occurrence one;
        one.start = start;
        one.all_day = times.all_day;
        // Half a day is added before dividing, which rounds to the nearest day: two days across
        // the spring change last 47 hours and (47 + 12) / 24 is 2, as is (49 + 12) / 24 in autumn.
        // The days are then added to the calendar date, so the end is a midnight again.
        if (times.all_day) {
            // Whole days in local time, whatever the daylight-saving changes between them.
            const int days = static_cast<int>((times.length + 12 * 3600) / (24 * 3600));
            std::tm parts{};
            ::localtime_r(&start, &parts);
            one.end = local_midnight(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday + days);
        } else
            one.end = start + times.length;
        one.start_text = local_text(one.start, times.all_day);
        one.end_text = local_text(one.end, times.all_day);
        one.summary = item.summary;
        one.location = item.location;
        one.uid = item.uid;
        return one;
    }

    // The range is half-open: a start equal to `from` is in, one equal to `to` is out. Without a
    // range every start is in.
    bool in_range(std::time_t start) const { return !range || (start >= range->from && start < range->to); }

    // The starts of the component: DTSTART and its rule's dates, RDATEs, less EXDATEs. False when the
    // expansion goes past the limit.
    bool expand(icalcomponent* component, const Times& times, CalendarItem& item,
                std::vector<std::time_t>& starts) {
        // Filled before any start is added, since `add` consults it. Exceptions are held as
        // moments, so one written in UTC still cancels a start written in a named zone.
        std::set<std::time_t> excluded;
        for (icalproperty* exdate = icalcomponent_get_first_property(component, ICAL_EXDATE_PROPERTY);
             exdate != nullptr; exdate = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype time = icalproperty_get_exdate(exdate);
            if (!icaltime_is_null_time(time))
                excluded.insert(to_time(time, zone_of(calendar, exdate, time)));
        }
        const auto excluded_start = [&excluded](std::time_t start) { return excluded.count(start) != 0; };
        // What rules and extra dates make is counted against the limit; an event's own date is not.
        const auto add = [&](std::time_t start, bool from_rule) {
            // An excluded date returns true because the expansion must go on past it; false is
            // kept for the limit. It is not counted as an occurrence either.
            if (excluded_start(start))
                return true;
            if (from_rule && !count_one())
                return false;
            starts.push_back(start);
            return true;
        };
        icalproperty* rule = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
        if (rule == nullptr) {
            add(times.start_time, false);
        } else {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
            if (recurrence.freq == ICAL_NO_RECURRENCE) {
                add(times.start_time, false);
            } else {
                // The shape of the rule is kept beside its dates: import_plan decides from
                // `weekly`, `interval` and `week_days` whether the event becomes a lesson.
                item.recurring = true;
                item.weekly = recurrence.freq == ICAL_WEEKLY_RECURRENCE;
                item.interval = std::max<int>(1, recurrence.interval);
                // libical ends the list with a marker value unless the array is full, so both
                // conditions are needed.
                for (int i = 0; i < ICAL_BY_DAY_SIZE && recurrence.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX;
                     ++i) {
                    // libical numbers the days from Sunday = 1 to Saturday = 7, while week_days
                    // follows ISO with Monday = 1 and Sunday = 7. So 2 becomes 1, 7 becomes 6 and
                    // 1 becomes 7.
                    const int sunday_first = icalrecurrencetype_day_day_of_week(recurrence.by_day[i]);
                    if (sunday_first >= 1 && sunday_first <= 7)
                        item.week_days.push_back(sunday_first == 1 ? 7 : sunday_first - 1);
                }
                const bool endless = recurrence.count == 0 && icaltime_is_null_time(recurrence.until);
                // The moment at which the expansion stops: the end of the range if there is one,
                // else a year after the start for an endless rule. 0 means no cut, because COUNT
                // or UNTIL ends the rule by itself.
                const std::time_t last = range ? range->to : (endless ? times.start_time + one_year : 0);
                icalrecur_iterator* steps = icalrecur_iterator_new(recurrence, times.start);
                // When libical cannot step through the rule, the event still keeps its own date.
                if (steps == nullptr) {
                    add(times.start_time, false);
                } else {
                    std::size_t taken = 0;
                    for (icaltimetype next = icalrecur_iterator_next(steps); !icaltime_is_null_time(next);
                         next = icalrecur_iterator_next(steps)) {
                        // Steps are counted apart from occurrences because excluded dates never
                        // reach count_one. Going past this limit is reported to the caller in the
                        // same way, as too many.
                        if (++taken > most_rule_steps) {
                            too_many = true;
                            break;
                        }
                        const std::time_t start = to_time(next, times.zone);
                        // A rule's dates come in ascending order, so the first one at or past
                        // `last` ends the loop. Dates before the range are still added here; they
                        // are dropped in read_calendar_text.
                        if (last != 0 && start >= last)
                            break;
                        if (!add(start, true))
                            break;
                    }
                    // Released before the test below, so that the early return does not leak the
                    // iterator.
                    icalrecur_iterator_free(steps);
                    if (too_many)
                        return false;
                }
            }
        }
        for (icalproperty* rdate = icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY);
             rdate != nullptr; rdate = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
            // An RDATE holds either a time or a period. Of a period only the start is used; the
            // occurrence takes its length from the event itself.
            const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
            const icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (icaltime_is_null_time(time))
                continue;
            if (!add(to_time(time, zone_of(calendar, rdate, time)), true))
                return false;
        }
        // An extra date can repeat one of the rule's. std::unique removes only neighbours that are
        // equal, hence the sort before it.
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        return true;
    }
};

// Reads back what add_own wrote on export, so that a calendar from this program returns with its
// exact subject, type and weeks instead of guesses from its title. Other X- properties are passed
// over.
void read_own_members(icalcomponent* component, CalendarItem& item) {
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY);
         property != nullptr; property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const std::string name = text_of(icalproperty_get_x_name(property));
        const std::string value = text_of(icalproperty_get_x(property));
        if (name == "X-PLUMARO-SUBJECT")
            item.own_subject = value;
        else if (name == "X-PLUMARO-TYPE")
            item.own_type = value;
        else if (name == "X-PLUMARO-WEEKS")
            item.own_weeks = value;
    }
}

} // namespace

// Works from the cheapest check to the dearest: size, shape, parsing, then the expansion of each
// item. The result is either one error or a whole calendar, never a part of one.
CalendarRead read_calendar_text(std::string_view text, std::optional<TimeRange> range) {
    // read_calendar_file tests the size as well, but text can also be given to this function
    // directly.
    if (text.size() > largest_calendar_file)
        return CalendarError::too_large;
    if (!looks_like_calendar(text))
        return CalendarError::not_calendar;
    // libical can be set to abort the program on an error; with 0 it reports errors through its
    // return values, which the code below tests.
    icalerror_set_errors_are_fatal(0);
    // A string_view need not end with a NUL, which the parser requires, so the text is copied.
    const std::string owned(text);
    Component root(icalparser_parse_string(owned.c_str()));
    if (!root)
        return CalendarError::not_calendar;
    // When the text has several components at the top level, libical puts them under a root of its
    // own. The first VCALENDAR inside is then the one read, still owned by `root`.
    icalcomponent* calendar = root.get();
    if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
        if (calendar == nullptr)
            return CalendarError::not_calendar;
    }

    Reader reader{calendar, range};
    Calendar result;
    // Moved or cancelled occurrences, by UID and the start they replace.
    struct Override {
        icalcomponent* component;
        std::time_t replaces;
    };
    // Overrides are gathered before any master is expanded, because the file may give a changed
    // occurrence ahead of the event it belongs to.
    std::map<std::string, std::vector<Override>> overrides;
    std::vector<icalcomponent*> masters;
    for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT})
        for (icalcomponent* component = icalcomponent_get_first_component(calendar, kind);
             component != nullptr; component = icalcomponent_get_next_component(calendar, kind)) {
            icalproperty* recurrence_id =
                icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY);
            if (recurrence_id != nullptr) {
                // RECURRENCE-ID names the original start. Converted with to_time like the starts
                // themselves, it can be looked up directly among the keys of by_start.
                const icaltimetype time = icalproperty_get_recurrenceid(recurrence_id);
                overrides[text_of(icalcomponent_get_uid(component))].push_back(
                    {component, to_time(time, zone_of(calendar, recurrence_id, time))});
            } else
                masters.push_back(component);
        }

    for (icalcomponent* component : masters) {
        const bool todo = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
        CalendarItem item;
        item.todo = todo;
        item.uid = text_of(icalcomponent_get_uid(component));
        item.summary = text_of(icalcomponent_get_summary(component));
        item.location = text_of(icalcomponent_get_location(component));
        item.description = text_of(icalcomponent_get_description(component));
        item.completed = icalcomponent_get_status(component) == ICAL_STATUS_COMPLETED;
        read_own_members(component, item);
        // A cancelled event is left out entirely, and so are its overrides, which are reached only
        // through their master.
        if (icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED)
            continue;
        const Reader::Times times = reader.times_of(component, todo);
        if (!times.valid)
            continue;
        std::vector<std::time_t> starts;
        // The limit ends the whole read and not just this item, so the pupil is never shown a
        // calendar with dates silently missing.
        if (!reader.expand(component, times, item, starts))
            return CalendarError::too_many_occurrences;
        // Keyed by start so that an override can remove the date it replaces. The map also hands
        // the occurrences over in time order, which import_plan relies on when it takes the front
        // one as the earliest.
        std::map<std::time_t, Occurrence> by_start;
        for (std::time_t start : starts)
            by_start.emplace(start, reader.occurrence(times, start, item));
        if (const auto found = overrides.find(item.uid); found != overrides.end())
            for (const Override& moved : found->second) {
                // The replaced date goes before the status is looked at: a cancelled occurrence
                // needs nothing more, while a moved one is put back at its new time below.
                by_start.erase(moved.replaces);
                if (icalcomponent_get_status(moved.component) == ICAL_STATUS_CANCELLED)
                    continue;
                const Reader::Times moved_times = reader.times_of(moved.component, todo);
                if (!moved_times.valid)
                    continue;
                // A copy, so that a new title or room applies to this occurrence only. What the
                // override does not state keeps the master's value.
                CalendarItem moved_item = item;
                if (const char* summary = icalcomponent_get_summary(moved.component))
                    moved_item.summary = summary;
                if (const char* location = icalcomponent_get_location(moved.component))
                    moved_item.location = location;
                // Assignment replaces an occurrence already at that start, where emplace would
                // have kept the old one.
                by_start[moved_times.start_time] =
                    reader.occurrence(moved_times, moved_times.start_time, moved_item);
            }
        // The range is tested after the overrides, so an occurrence moved into or out of it is
        // judged by its new start.
        for (auto& [start, one] : by_start)
            if (reader.in_range(start))
                item.occurrences.push_back(std::move(one));
        // An item is kept even if none of its occurrences are in the range; import_plan passes
        // over such items.
        result.items.push_back(std::move(item));
    }
    return result;
}

CalendarRead read_calendar_file(const fs::path& file, std::optional<TimeRange> range) {
    // O_NONBLOCK keeps the open from waiting for ever on a named pipe that nobody writes to.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return CalendarError::unreadable;
    struct stat info {};
    // The check is made on the open descriptor and not on the path, so it concerns the same file
    // that is read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return CalendarError::not_calendar;
    }
    // Refused before anything is read: a 100 MB file costs nothing.
    if (static_cast<std::uintmax_t>(info.st_size) > largest_calendar_file) {
        ::close(fd);
        return CalendarError::too_large;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has read nothing and is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return CalendarError::unreadable;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > largest_calendar_file) { // grown since
            ::close(fd);
            return CalendarError::too_large;
        }
    }
    ::close(fd);
    return read_calendar_text(text, range);
}

std::vector<Occurrence> all_occurrences(const Calendar& calendar) {
    std::vector<Occurrence> all;
    for (const CalendarItem& item : calendar.items)
        all.insert(all.end(), item.occurrences.begin(), item.occurrences.end());
    // Occurrences that start together are ordered by summary, byte by byte; the stable sort leaves
    // equal pairs in the order of the items.
    std::stable_sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) {
        return std::tie(a.start, a.summary) < std::tie(b.start, b.summary);
    });
    return all;
}

// ---- Import -------------------------------------------------------------------------------------------

std::string folded(std::string_view text) {
    // Brings spellings together for comparison: "Contrôle" is decomposed into "Controle" with a
    // combining circumflex, the mark is dropped and case folding gives "controle". If ICU fails,
    // only A to Z are lowered and the accents stay.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return lower_ascii(text);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString decomposed = decompose->normalize(source, status);
    if (U_FAILURE(status))
        return lower_ascii(text);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 ch = decomposed.char32At(i);
        if (u_charType(ch) != U_NON_SPACING_MARK)
            kept.append(ch);
        // A character outside the basic plane takes two UTF-16 units, so the step depends on the
        // character just read.
        i += U16_LENGTH(ch);
    }
    kept.foldCase();
    std::string out;
    kept.toUTF8String(out);
    return out;
}

namespace {

// The words of a folded text: runs of letters and digits.
std::vector<std::string> words_of(const std::string& folded_text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < folded_text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(folded_text[i]);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters. Counting them as letters keeps
        // such characters whole, as in "œuvre".
        const bool part = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch >= 0x80;
        if (part)
            word += static_cast<char>(ch);
        else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to close it.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// True when the needle's words stand side by side, in order, somewhere in the haystack. Whole
// words are compared, so "geo" is not found in "geometrie". An empty needle never matches, or a
// name without letters or digits would fit every text.
bool contains_words(const std::vector<std::string>& haystack, const std::vector<std::string>& needle) {
    if (needle.empty() || needle.size() > haystack.size())
        return false;
    for (std::size_t at = 0; at + needle.size() <= haystack.size(); ++at)
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(at)))
            return true;
    return false;
}

} // namespace

namespace {

// The subjects' names as words, folded once for all the lines of a file.
struct FoldedName {
    // The value handed back on a match, while `words` is what is compared.
    std::string stored;
    std::vector<std::string> words;
    // The bytes of all the words without the spaces between them; match_folded prefers the
    // greatest.
    std::size_t length = 0;
};

// A subject with several names gives one element for each, all with the same `stored` value.
std::vector<FoldedName> fold_names(const std::vector<SubjectName>& subjects) {
    std::vector<FoldedName> folded_names;
    for (const SubjectName& subject : subjects)
        for (const std::string& name : subject.names) {
            FoldedName one{subject.stored, words_of(folded(name)), 0};
            for (const std::string& word : one.words)
                one.length += word.size();
            folded_names.push_back(std::move(one));
        }
    return folded_names;
}

// The longest name found wins: for "Anglais LV1 salle 3", the name "Anglais LV1" (10) beats
// "Anglais" (7) wherever they stand in the list. On a tie the earlier name is kept, because the
// comparison is strict.
std::optional<std::string> match_folded(std::string_view text, const std::vector<FoldedName>& names) {
    const std::vector<std::string> words = words_of(folded(text));
    std::optional<std::string> best;
    std::size_t best_length = 0;
    for (const FoldedName& name : names)
        if (name.length > best_length && contains_words(words, name.words)) {
            best = name.stored;
            best_length = name.length;
        }
    return best;
}

} // namespace

// Folds all the names on each call. import_plan, which has many titles to match, folds them once
// and calls match_folded itself.
std::optional<std::string> match_subject(std::string_view text, const std::vector<SubjectName>& subjects) {
    return match_folded(text, fold_names(subjects));
}

bool names_a_test(std::string_view text) {
    // The words compared with this list are already folded, so entries are written in lower case
    // without accents: "Contrôle" arrives as "controle". A whole word has to match, so "ds" is not
    // seen inside "adsl".
    static const std::set<std::string> test_words = {"ds",         "controle",    "controles",
                                                     "evaluation", "evaluations", "interrogation",
                                                     "interro",    "examen",      "devoir surveille"};
    for (const std::string& word : words_of(folded(text)))
        if (test_words.count(word) != 0)
            return true;
    return false;
}

namespace {

Date local_date(std::time_t when) {
    std::tm parts{};
    ::localtime_r(&when, &parts);
    return Date{std::chrono::year(parts.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(parts.tm_mday))};
}

// Minutes since local midnight by the clock: 08:30 gives 8 * 60 + 30 = 510.
int local_minutes(std::time_t when) {
    std::tm parts{};
    ::localtime_r(&when, &parts);
    return parts.tm_hour * 60 + parts.tm_min;
}

// The subject written by an export is used only if it is among the pupil's subjects; otherwise the
// title is searched for a subject name. The result is empty when neither finds one.
std::string subject_for(const CalendarItem& item, const std::vector<SubjectName>& subjects,
                        const std::vector<FoldedName>& names) {
    if (!item.own_subject.empty())
        for (const SubjectName& subject : subjects)
            if (subject.stored == item.own_subject)
                return subject.stored;
    return match_folded(item.summary, names).value_or(std::string());
}

} // namespace

// Turns a calendar into proposed lessons and entries. The agenda is only read, and nothing is
// added to it here.
ImportPlan import_plan(const Calendar& calendar, const Agenda& agenda,
                       const std::vector<SubjectName>& subjects) {
    ImportPlan plan;
    const std::vector<FoldedName> names = fold_names(subjects);
    // Ids are included beside uids because write_calendar exports the id as the UID: a calendar
    // exported from this agenda and read again is recognised as already there.
    std::set<std::string> known;
    for (const Entry& entry : agenda.entries)
        known.insert({entry.id, entry.uid});
    for (const Lesson& lesson : agenda.lessons)
        known.insert({lesson.id, lesson.uid});
    // An empty uid identifies nothing, so it must not count as known.
    known.erase(std::string());
    std::set<std::string> planned;
    // Decides whether a uid may be planned. One already in the agenda is refused and counted; one
    // met twice in the same calendar is refused without being counted; an empty one cannot be
    // compared and passes.
    const auto fresh = [&](const std::string& uid) {
        if (!uid.empty() && known.count(uid) != 0) {
            ++plan.already_there;
            return false;
        }
        return uid.empty() || planned.insert(uid).second;
    };
    for (const CalendarItem& item : calendar.items) {
        if (item.occurrences.empty())
            continue;
        const std::string subject = subject_for(item, subjects, names);
        // An event repeated every week or every other week is taken for a lesson, unless its title
        // names a test. Everything else becomes dated entries, one for each occurrence.
        if (!item.todo && item.weekly && item.interval <= 2 && !names_a_test(item.summary)) {
            const Occurrence& first = item.occurrences.front();
            std::vector<int> days = item.week_days;
            // A weekly rule without BYDAY repeats on the weekday of its start.
            if (days.empty())
                days.push_back(iso_weekday(local_date(first.start)));
            std::sort(days.begin(), days.end());
            for (int day : days) {
                PlannedLesson planned_lesson;
                Lesson& lesson = planned_lesson.lesson;
                lesson.id = new_id();
                // An event held on several days gives one lesson for each, so the day is added to
                // keep the uids apart: "abc" on Monday and Thursday gives "abc#1" and "abc#4".
                lesson.uid = days.size() == 1 ? item.uid : item.uid + "#" + std::to_string(day);
                if (!fresh(lesson.uid))
                    continue;
                lesson.day = day;
                lesson.start = local_minutes(first.start);
                // The end is held to 23:59 and to at least one minute after the start. A lesson
                // from 23:30 lasting an hour gives min(1439, 1410 + 60) = 1439; one of no length
                // at 08:30 ends at 511.
                lesson.end = std::max(
                    lesson.start + 1,
                    std::min(24 * 60 - 1, lesson.start + static_cast<int>((first.end - first.start) / 60)));
                lesson.subject = subject;
                lesson.room = item.location;
                // An event every other week needs a letter. The one written by an export is used
                // if it is A or B; otherwise the letter is that of the first occurrence's week,
                // counted from the agenda's own week A.
                if (item.interval == 2) {
                    if (const std::optional<Weeks> own = weeks_from_code(item.own_weeks);
                        own && *own != Weeks::all)
                        lesson.weeks = *own;
                    else
                        lesson.weeks = week_of(local_date(first.start), agenda.week_a);
                }
                planned_lesson.summary = item.summary;
                plan.lessons.push_back(std::move(planned_lesson));
            }
            continue;
        }
        for (const Occurrence& one : item.occurrences) {
            PlannedEntry planned_entry;
            Entry& entry = planned_entry.entry;
            // A single event keeps its uid; the others get their start added, as in
            // "abc/2026-01-08T10:00". Testing `recurring` as well as the size keeps the uid of a
            // repeated event the same when the chosen range holds only one of its dates.
            entry.id = new_id();
            entry.uid =
                item.occurrences.size() == 1 && !item.recurring ? item.uid : item.uid + "/" + one.start_text;
            if (!fresh(entry.uid))
                continue;
            entry.subject = subject;
            entry.due = local_date(one.start);
            // A type written by an export is taken as it is; only without a readable one are the
            // title and description searched for the words of a test.
            if (const std::optional<EntryType> own = entry_type_from_code(item.own_type))
                entry.type = *own;
            else
                entry.type = names_a_test(item.summary + " " + item.description) ? EntryType::test
                                                                                 : EntryType::homework;
            // An export puts the entry's full text in the description and a title made from
            // subject and first line in the summary. Joining the two would repeat that line, so
            // here the description is enough.
            if (!item.own_type.empty())
                entry.text = item.description;
            else
                entry.text = item.description.empty() ? item.summary : item.summary + "\n" + item.description;
            entry.done = item.completed;
            // Only a test given at an hour keeps its time; homework and all-day events have none.
            if (entry.type == EntryType::test && !one.all_day && !item.todo)
                entry.time = local_minutes(one.start);
            planned_entry.summary = item.summary;
            plan.entries.push_back(std::move(planned_entry));
        }
    }
    return plan;
}

// ---- Export -------------------------------------------------------------------------------------------

namespace {

// "Europe/Paris" from a path into the zone database ("/usr/share/zoneinfo/Europe/Paris", or a link to one).
std::optional<std::string> zone_of_path(const fs::path& path) {
    // read_symlink follows one link only, which is enough to show the zone's path: a link to
    // "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    std::error_code error;
    const fs::path target = fs::is_symlink(path, error) ? fs::read_symlink(path, error) : path;
    if (error)
        return std::nullopt;
    const std::string text = target.string();
    const std::string marker = "zoneinfo/";
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        return text.substr(at + marker.size());
    return std::nullopt;
}

} // namespace

// Asks TZ first, then /etc/timezone, then the link at /etc/localtime, with "UTC" as the last
// resort.
std::string local_time_zone_name() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        // TZ may begin with a colon, as in ":Europe/Paris", which is not part of the name. An
        // absolute path is cut down to its zone name, and if that fails the system's files are
        // tried.
        const std::string name = tz[0] == ':' ? tz + 1 : tz;
        if (!name.starts_with('/'))
            return name;
        if (const std::optional<std::string> zone = zone_of_path(name))
            return *zone;
    }
    std::ifstream timezone_file("/etc/timezone");
    std::string name;
    if (timezone_file && std::getline(timezone_file, name) && !name.empty())
        return name;
    return zone_of_path("/etc/localtime").value_or("UTC");
}

namespace {

icaltimetype date_value(Date date) {
    icaltimetype time = icaltime_null_time();
    time.year = static_cast<int>(date.year());
    time.month = static_cast<int>(static_cast<unsigned>(date.month()));
    time.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // is_date makes libical write a date alone, without an hour or a zone.
    time.is_date = 1;
    return time;
}

icaltimetype date_time_value(Date date, int minutes, const icaltimezone* zone) {
    icaltimetype time = date_value(date);
    time.is_date = 0;
    // Minutes since midnight are split back into a clock time: 510 gives 8 and 30.
    time.hour = minutes / 60;
    time.minute = minutes % 60;
    time.zone = zone;
    return time;
}

// The file's own VTIMEZONE is named by the zone's plain name ("Europe/Paris"), which phones and calendar
// programs know, rather than by libical's prefixed one.
std::string zone_tzid;

// Every TZID already on the property is removed before the plain name is added, since two would
// contradict each other. UTC and floating times are returned untouched. write_calendar has to set
// zone_tzid before the first call.
icalproperty* with_zone(icalproperty* property, const icaltimezone* zone) {
    if (zone != nullptr && zone != icaltimezone_get_utc_timezone() && !zone_tzid.empty()) {
        while (icalparameter* old = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
            icalproperty_remove_parameter_by_ref(property, old);
        icalproperty_add_parameter(property, icalparameter_new_tzid(zone_tzid.c_str()));
    }
    return property;
}

// The property belongs to the component once added, so nothing is freed here; read_own_members is
// the counterpart on import.
void add_own(icalcomponent* component, const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

// Builds the tree from the outside in: calendar properties, time zone, entries, then lessons. Each
// component passes to the calendar when it is added, and freeing the calendar at the end frees
// them all.
std::string write_calendar(const Agenda& agenda, Date today, const ExportNames& names,
                           const std::string& time_zone) {
    icalerror_set_errors_are_fatal(0);
    // Titles show the display name, while X-PLUMARO-SUBJECT keeps the stored one, which is what an
    // import compares.
    const auto display = [&names](const std::string& stored) {
        return names.display != nullptr ? names.display(stored, names.context) : stored;
    };
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Plumaro//Agenda//FR"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // A zone libical does not know gets floating times, which calendars read in their own local time.
    icaltimezone* zone = time_zone == "UTC" || time_zone == "Etc/UTC"
                             ? icaltimezone_get_utc_timezone()
                             : icaltimezone_get_builtin_timezone(time_zone.c_str());
    // The name outlives the call, so it is cleared first: an export in UTC or with floating times
    // must not pick up the zone of the one before.
    zone_tzid.clear();
    if (zone != nullptr && zone != icaltimezone_get_utc_timezone())
        if (icalcomponent* definition = icaltimezone_get_component(zone)) {
            // Its rules from last year on: the zone's whole history is of no use to a school year.
            icalcomponent* own = icalcomponent_new_clone(definition);
            icaltimetype from = icaltime_null_time();
            from.year = static_cast<int>(today.year()) - 1;
            from.month = 1;
            from.day = 1;
            from.zone = icaltimezone_get_utc_timezone();
            icaltimezone_truncate_vtimezone(own, from, icaltime_null_time(), 1);
            // The same name goes on the definition and, through with_zone, on each time; a reader
            // joins the two by this text.
            zone_tzid = time_zone;
            if (icalproperty* tzid = icalcomponent_get_first_property(own, ICAL_TZID_PROPERTY))
                icalproperty_set_tzid(tzid, zone_tzid.c_str());
            icalcomponent_add_component(calendar.get(), own);
        }
    // Taken once, so that all the components of one export carry the same DTSTAMP.
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());

    for (const Entry& entry : agenda.entries) {
        const std::string subject = display(entry.subject);
        const std::string what = first_line(entry.text);
        // Tests become events, which can hold an hour; homework becomes a to-do with a due date
        // and a status.
        if (entry.type == EntryType::test) {
            icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            // The entry's own id is written, even if it came with a foreign uid. import_plan knows
            // ids as well as uids, so the entry is recognised on return.
            icalcomponent_add_property(event, icalproperty_new_uid(entry.id.c_str()));
            icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
            icalcomponent_add_property(
                event,
                icalproperty_new_summary(
                    (what.empty() ? filled(worded(names.wording,
                                                  QT_TRANSLATE_NOOP("plumaro::agenda", "Contrôle de %1")),
                                           {subject})
                                  : filled(worded(names.wording, QT_TRANSLATE_NOOP("plumaro::agenda",
                                                                                   "Contrôle de %1 : %2")),
                                           {subject, what}))
                        .c_str()));
            // A test has no stored end, so one hour is assumed and held to the same day: 23:30
            // gives min(1410 + 60, 1439), which is 23:59.
            if (entry.time) {
                icalcomponent_add_property(
                    event,
                    with_zone(icalproperty_new_dtstart(date_time_value(entry.due, *entry.time, zone)), zone));
                icalcomponent_add_property(
                    event, with_zone(icalproperty_new_dtend(date_time_value(
                                         entry.due, std::min(*entry.time + 60, 24 * 60 - 1), zone)),
                                     zone));
            } else {
                icalcomponent_add_property(event, icalproperty_new_dtstart(date_value(entry.due)));
                // DTEND is exclusive in iCalendar, so a test lasting the whole day ends on the
                // next date.
                icalcomponent_add_property(event, icalproperty_new_dtend(date_value(add_days(entry.due, 1))));
            }
            if (!entry.text.empty())
                icalcomponent_add_property(event, icalproperty_new_description(entry.text.c_str()));
            add_own(event, "X-PLUMARO-SUBJECT", entry.subject);
            add_own(event, "X-PLUMARO-TYPE", std::string(entry_type_code(entry.type)));
            icalcomponent_add_component(calendar.get(), event);
            continue;
        }
        icalcomponent* todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_property(todo, icalproperty_new_uid(entry.id.c_str()));
        icalcomponent_add_property(todo, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(
            todo, icalproperty_new_summary((subject + (what.empty() ? "" : " : " + what)).c_str()));
        icalcomponent_add_property(todo, icalproperty_new_due(date_value(entry.due)));
        if (!entry.text.empty())
            icalcomponent_add_property(todo, icalproperty_new_description(entry.text.c_str()));
        icalcomponent_add_property(
            todo, icalproperty_new_status(entry.done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        add_own(todo, "X-PLUMARO-SUBJECT", entry.subject);
        add_own(todo, "X-PLUMARO-TYPE", std::string(entry_type_code(entry.type)));
        if (!entry.done) {
            // The evening before, at the reminder time: the due date's midnight less what is left of the day.
            icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger{};
            // A trigger is either a moment or a duration; a null time tells libical to write the
            // duration.
            trigger.time = icaltime_null_time();
            // With a reminder at 18:00, or 1080 minutes, this is -(1440 - 1080) * 60 = -21600
            // seconds: 6 hours before the midnight that begins the due date.
            trigger.duration = icaldurationtype_from_int(-(24 * 60 - agenda.reminder) * 60);
            icalproperty* when = icalproperty_new_trigger(trigger);
            // A trigger counts from the start by default, and this to-do has only a due date, so
            // it is tied to the end.
            icalproperty_add_parameter(when, icalparameter_new_related(ICAL_RELATED_END));
            icalcomponent_add_property(alarm, when);
            icalcomponent_add_property(alarm,
                                       icalproperty_new_description(("Pour demain : " + subject).c_str()));
            icalcomponent_add_component(todo, alarm);
        }
        icalcomponent_add_component(calendar.get(), todo);
    }

    const Date monday = monday_of(today);
    for (const Lesson& lesson : agenda.lessons) {
        // The first day of the lesson from this week on, in a week of its letter.
        Date first = add_days(monday, lesson.day - 1);
        // A and B alternate, so one week later always has the other letter and a single step is
        // enough.
        if (lesson.weeks != Weeks::all && week_of(first, agenda.week_a) != lesson.weeks)
            first = add_days(first, 7);
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(lesson.id.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_summary(display(lesson.subject).c_str()));
        icalcomponent_add_property(
            event, with_zone(icalproperty_new_dtstart(date_time_value(first, lesson.start, zone)), zone));
        icalcomponent_add_property(
            event, with_zone(icalproperty_new_dtend(date_time_value(first, lesson.end, zone)), zone));
        icalrecurrencetype rule;
        // Clearing fills the BY lists with libical's end markers; left uninitialised, they would
        // be read as part of the rule.
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_WEEKLY_RECURRENCE;
        // With an interval of 2, a start in a week of the right letter keeps each repeat in that
        // letter. No BYDAY is needed, because the rule repeats on the weekday of DTSTART.
        rule.interval = static_cast<short>(lesson.weeks == Weeks::all ? 1 : 2);
        icalcomponent_add_property(event, icalproperty_new_rrule(rule));
        if (!lesson.room.empty())
            icalcomponent_add_property(event, icalproperty_new_location(lesson.room.c_str()));
        add_own(event, "X-PLUMARO-SUBJECT", lesson.subject);
        // The letter is written out because the rule alone says only "every other week";
        // import_plan would otherwise work it out from the week A of the agenda it imports into.
        add_own(event, "X-PLUMARO-WEEKS", std::string(weeks_code(lesson.weeks)));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r form returns a buffer that belongs to the caller, hence the copy and the release
    // below.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string out = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

} // namespace plumaro::agenda
