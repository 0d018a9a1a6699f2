// The agenda's calendar rules: day groups, A and B weeks, the next lesson, the texts of dates.
#include "agenda/agenda_days.h"

#include <algorithm>
#include <map>

// Marks a text for the translation files (lupdate reads it); the GUI translates the French returned.
#define QT_TRANSLATE_NOOP(context, text) text
// The count form also expands to the bare text, so a marked literal can go straight to
// worded_count as its `plural`, the text a translation is looked up by.
#define QT_TRANSLATE_N_NOOP(context, text) text

namespace plumaro::agenda {

namespace {

// This date has to be a Monday, since weeks_from counts whole weeks from it and week_of reads
// their parity. Monday 12 January 1970 is 1 week on, so a week B; Monday 29 December 1969 is -1,
// also a week B.
constexpr Date default_week_a{std::chrono::year(1970), std::chrono::January, std::chrono::day(5)};

// Monday comes first because french_weekday indexes with the ISO weekday less one: 1 reads
// "lundi", 7 reads "dimanche".
const char* const weekday_names[] = {
    QT_TRANSLATE_NOOP("plumaro::agenda", "lundi"),    QT_TRANSLATE_NOOP("plumaro::agenda", "mardi"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "mercredi"), QT_TRANSLATE_NOOP("plumaro::agenda", "jeudi"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "vendredi"), QT_TRANSLATE_NOOP("plumaro::agenda", "samedi"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "dimanche")};
// french_date indexes this with the month number less one, so January reads entry 0 and December
// entry 11.
const char* const month_names[] = {
    QT_TRANSLATE_NOOP("plumaro::agenda", "janvier"),   QT_TRANSLATE_NOOP("plumaro::agenda", "février"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "mars"),      QT_TRANSLATE_NOOP("plumaro::agenda", "avril"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "mai"),       QT_TRANSLATE_NOOP("plumaro::agenda", "juin"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "juillet"),   QT_TRANSLATE_NOOP("plumaro::agenda", "août"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "septembre"), QT_TRANSLATE_NOOP("plumaro::agenda", "octobre"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "novembre"),  QT_TRANSLATE_NOOP("plumaro::agenda", "décembre")};

} // namespace

// A text in the pupil's language, French when it is not worded otherwise.
std::string worded(const Wording& wording, const char* source) {
    // Calling an empty std::function throws, hence the test. No callback and a callback that
    // returns nothing end the same way, with the French source.
    if (wording)
        if (std::optional<std::string> text = wording(source, -1))
            return *text;
    return source;
}

// A text that counts: `plural` is marked for translation, `singular` is the French for 1.
std::string worded_count(const Wording& wording, const char* plural, const char* singular,
                         std::size_t count) {
    if (wording)
        if (std::optional<std::string> text = wording(plural, static_cast<int>(count)))
            return *text;
    // Exactly 1 takes the singular, so a count of 0 reads with the plural ("0 devoirs"). A
    // translated text has already returned above with its count in it; only the French needs "%n"
    // replaced here.
    std::string text = count == 1 ? singular : plural;
    const std::size_t at = text.find("%n");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}

namespace {

// Floor division: weeks before the reference count the same way as after it.
int weeks_from(Date reference, Date date) {
    // Both dates are moved to their Monday first, so the difference is a multiple of 7 and the
    // weekday plays no part: from Monday 5 to Sunday 11 January is 0 weeks, to Monday 12 is 1.
    const int days = days_between(monday_of(reference), monday_of(date));
    // Integer division rounds toward zero, so a negative difference is divided as a positive one,
    // rounded up and negated: -7 days gives -((7 + 6) / 7) = -1.
    return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

} // namespace

std::string group_label(DayGroup group) {
    switch (group) {
    case DayGroup::overdue:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "En retard");
    case DayGroup::today:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Aujourd'hui");
    case DayGroup::tomorrow:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Demain");
    case DayGroup::this_week:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Cette semaine");
    case DayGroup::later:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Plus tard");
    case DayGroup::done:
        return QT_TRANSLATE_NOOP("plumaro::agenda", "Faits");
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new group is given no label.
    return {};
}

DayGroup group_of(const Entry& entry, Date today) {
    // This test has to come first: finished homework with a past date would otherwise be caught by
    // the overdue test below.
    if (entry.done)
        return DayGroup::done;
    const int days = days_between(today, entry.due);
    if (days < 0)
        return DayGroup::overdue;
    if (days == 0)
        return DayGroup::today;
    if (days == 1)
        return DayGroup::tomorrow;
    // Monday plus 6 is Sunday. Seen from Wednesday 7 January, Friday 9 is this_week and Monday 12
    // is later. On a Saturday nothing is left for this_week, because Sunday has already gone to
    // tomorrow.
    return entry.due <= add_days(monday_of(today), 6) ? DayGroup::this_week : DayGroup::later;
}

Weeks week_of(Date date, std::optional<Date> week_a) {
    // Comparing with 0 keeps weeks before the reference right as well: an odd negative count has
    // the remainder -1, not 1.
    return weeks_from(week_a.value_or(default_week_a), date) % 2 == 0 ? Weeks::a : Weeks::b;
}

bool lesson_on(const Lesson& lesson, Date date, std::optional<Date> week_a) {
    if (lesson.day != iso_weekday(date))
        return false;
    // Weeks::all needs its own test because week_of answers only a or b.
    return lesson.weeks == Weeks::all || lesson.weeks == week_of(date, week_a);
}

Date week_a_for(Date date, Weeks weeks) {
    const Date monday = monday_of(date);
    // One week back flips the parity that week_of reads. If the week of Monday 12 January is to be
    // a B, the result is Monday 5, from which the 12th is 1 week on, an odd count.
    return weeks == Weeks::b ? add_days(monday, -7) : monday;
}

Date proposed_due_date(const std::string& subject, Date today, const std::vector<Lesson>& lessons,
                       std::optional<Date> week_a) {
    // Starting at 1 leaves out a lesson held today. Fourteen days hold each weekday once in a week
    // A and once in a week B, so a lesson given every other week is found too.
    for (int ahead = 1; ahead <= 14; ++ahead) {
        const Date day = add_days(today, ahead);
        for (const Lesson& lesson : lessons)
            if (lesson.subject == subject && lesson_on(lesson, day, week_a))
                return day;
    }
    return add_days(today, 1);
}

std::string french_weekday(Date date, const Wording& wording) {
    return worded(wording, weekday_names[iso_weekday(date) - 1]);
}

std::string french_date(Date date, Date today, const Wording& wording) {
    const unsigned day = static_cast<unsigned>(date.day());
    std::vector<std::string> parts = {french_weekday(date, wording),
                                      day == 1 ? worded(wording, QT_TRANSLATE_NOOP("plumaro::agenda", "1er"))
                                               : std::to_string(day),
                                      worded(wording, month_names[static_cast<unsigned>(date.month()) - 1])};
    if (date.year() == today.year())
        //: A date: the weekday, the day of the month and the month ("jeudi 8 janvier").
        return filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::agenda", "%1 %2 %3")), parts);
    // The year is added last, so %1 to %3 mean the same in both templates.
    parts.push_back(std::to_string(static_cast<int>(date.year())));
    //: A date: the weekday, the day of the month, the month and the year ("jeudi 7 janvier 2027").
    return filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::agenda", "%1 %2 %3 %4")), parts);
}

std::string due_line(const std::vector<Entry>& entries, Date today, const Wording& wording) {
    // By day, then homework of every kind before tests.
    std::map<int, std::pair<std::size_t, std::size_t>> by_day;
    for (const Entry& entry : entries) {
        if (entry.done)
            continue;
        const int days = days_between(today, entry.due);
        // Stopping at 6 keeps the weekday names unambiguous, since today + 7 has the same name as
        // today. Filtering before by_day is touched means each day in the map has at least one
        // count above 0.
        if (days < 0 || days > 6)
            continue;
        // The first access to a day creates its pair with both counts at 0; the references then
        // raise the count inside the map.
        auto& [homework, tests] = by_day[days];
        (entry.type == EntryType::test ? tests : homework) += 1;
    }
    std::string line;
    const auto append = [&line](const std::string& part) {
        if (!line.empty())
            line += " · ";
        line += part;
    };
    for (const auto& [days, counts] : by_day) {
        // This fills %1 in the texts for days 2 to 6; today and tomorrow have texts of their own
        // without a weekday.
        const std::vector<std::string> day = {french_weekday(add_days(today, days), wording)};
        if (counts.first > 0)
            append(days == 0
                       ? worded_count(wording,
                                      QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n devoirs pour aujourd'hui"),
                                      "%n devoir pour aujourd'hui", counts.first)
                   : days == 1
                       ? worded_count(wording,
                                      QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n devoirs pour demain"),
                                      "%n devoir pour demain", counts.first)
                       : filled(worded_count(wording,
                                             //: %1 is the weekday ("2 devoirs pour jeudi").
                                             QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n devoirs pour %1"),
                                             "%n devoir pour %1", counts.first),
                                day));
        if (counts.second > 0)
            append(days == 0
                       ? worded_count(wording,
                                      QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n contrôles aujourd'hui"),
                                      "%n contrôle aujourd'hui", counts.second)
                   : days == 1
                       ? worded_count(wording, QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n contrôles demain"),
                                      "%n contrôle demain", counts.second)
                       : filled(worded_count(wording,
                                             //: %1 is the weekday ("1 contrôle jeudi").
                                             QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n contrôles %1"),
                                             "%n contrôle %1", counts.second),
                                day));
    }
    return line;
}

Reminder reminder_for(const std::vector<Entry>& entries, Date today,
                      const std::function<std::string(const std::string&)>& subject_name,
                      const Wording& wording) {
    Reminder reminder;
    const Date tomorrow = add_days(today, 1);
    std::size_t homework = 0;
    std::size_t tests = 0;
    std::vector<std::string> subjects;
    for (const Entry& entry : entries) {
        if (entry.done || entry.due != tomorrow)
            continue;
        (entry.type == EntryType::test ? tests : homework) += 1;
        // Without a subject_name function the subject is shown as the entry holds it.
        const std::string name = subject_name ? subject_name(entry.subject) : entry.subject;
        // Only the first line is told. When there is no line break, find gives npos and substr
        // takes the whole text.
        std::string what = entry.text.substr(0, entry.text.find('\n'));
        if (what.empty())
            what = worded(wording, std::string(entry_type_label(entry.type)).c_str());
        //: A reminder's line: the subject, then what is to do ("Maths : exercices 3 et 4").
        reminder.lines.push_back(
            filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::agenda", "%1 : %2")), {name, what}));
        // Names are kept once, in order of first appearance, so two Maths entries give two lines
        // but a single "Maths" in the brackets.
        if (std::find(subjects.begin(), subjects.end(), name) == subjects.end())
            subjects.push_back(name);
    }
    // The summary is still empty here, which is what Reminder::empty() tests.
    if (homework == 0 && tests == 0)
        return reminder;
    std::string counts;
    if (homework > 0)
        counts += worded_count(wording, QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n devoirs"), "%n devoir",
                               homework);
    if (tests > 0)
        counts += (homework > 0 ? ", " : "") +
                  worded_count(wording, QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n contrôles"), "%n contrôle",
                               tests);
    //: A reminder: what is due tomorrow ("Pour demain : 2 devoirs, 1 contrôle").
    reminder.summary =
        filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::agenda", "Pour demain : %1")), {counts});
    std::string names;
    for (const std::string& name : subjects)
        names += (names.empty() ? "" : ", ") + name;
    reminder.line = reminder.summary + " (" + names + ")";
    return reminder;
}

} // namespace plumaro::agenda
