// The agenda's calendar rules: day groups, A and B weeks, the next lesson, French dates.
#include "agenda/agenda_days.h"

#include <algorithm>
#include <map>

namespace plumaro::agenda {

namespace {

constexpr Date default_week_a{std::chrono::year(1970), std::chrono::January, std::chrono::day(5)};

const char* const weekday_names[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
const char* const month_names[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                   "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// Floor division: weeks before the reference count the same way as after it.
int weeks_from(Date reference, Date date) {
    const int days = days_between(monday_of(reference), monday_of(date));
    return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

} // namespace

std::string group_label(DayGroup group) {
    switch (group) {
    case DayGroup::overdue:
        return "En retard";
    case DayGroup::today:
        return "Aujourd'hui";
    case DayGroup::tomorrow:
        return "Demain";
    case DayGroup::this_week:
        return "Cette semaine";
    case DayGroup::later:
        return "Plus tard";
    case DayGroup::done:
        return "Faits";
    }
    return {};
}

DayGroup group_of(const Entry& entry, Date today) {
    if (entry.done)
        return DayGroup::done;
    const int days = days_between(today, entry.due);
    if (days < 0)
        return DayGroup::overdue;
    if (days == 0)
        return DayGroup::today;
    if (days == 1)
        return DayGroup::tomorrow;
    return entry.due <= add_days(monday_of(today), 6) ? DayGroup::this_week : DayGroup::later;
}

Weeks week_of(Date date, std::optional<Date> week_a) {
    return weeks_from(week_a.value_or(default_week_a), date) % 2 == 0 ? Weeks::a : Weeks::b;
}

bool lesson_on(const Lesson& lesson, Date date, std::optional<Date> week_a) {
    if (lesson.day != iso_weekday(date))
        return false;
    return lesson.weeks == Weeks::all || lesson.weeks == week_of(date, week_a);
}

Date week_a_for(Date date, Weeks weeks) {
    const Date monday = monday_of(date);
    return weeks == Weeks::b ? add_days(monday, -7) : monday;
}

Date proposed_due_date(const std::string& subject, Date today, const std::vector<Lesson>& lessons,
                       std::optional<Date> week_a) {
    for (int ahead = 1; ahead <= 14; ++ahead) {
        const Date day = add_days(today, ahead);
        for (const Lesson& lesson : lessons)
            if (lesson.subject == subject && lesson_on(lesson, day, week_a))
                return day;
    }
    return add_days(today, 1);
}

std::string french_weekday(Date date) {
    return weekday_names[iso_weekday(date) - 1];
}

std::string french_date(Date date, Date today) {
    const unsigned day = static_cast<unsigned>(date.day());
    std::string text = french_weekday(date) + " " + (day == 1 ? std::string("1er") : std::to_string(day)) +
                       " " + month_names[static_cast<unsigned>(date.month()) - 1];
    if (date.year() != today.year())
        text += " " + std::to_string(static_cast<int>(date.year()));
    return text;
}

namespace {

std::string day_words(Date date, Date today) {
    const int days = days_between(today, date);
    if (days == 0)
        return "aujourd'hui";
    if (days == 1)
        return "demain";
    return french_weekday(date);
}

std::string counted(std::size_t count, const char* one, const char* several) {
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

} // namespace

std::string due_line(const std::vector<Entry>& entries, Date today) {
    // By day, then homework of every kind before tests.
    std::map<int, std::pair<std::size_t, std::size_t>> by_day;
    for (const Entry& entry : entries) {
        if (entry.done)
            continue;
        const int days = days_between(today, entry.due);
        if (days < 0 || days > 6)
            continue;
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
        const std::string day = day_words(add_days(today, days), today);
        if (counts.first > 0)
            append(counted(counts.first, "devoir", "devoirs") + " pour " + day);
        if (counts.second > 0)
            append(counted(counts.second, "contrôle", "contrôles") + " " + day);
    }
    return line;
}

Reminder reminder_for(const std::vector<Entry>& entries, Date today,
                      const std::function<std::string(const std::string&)>& subject_name) {
    Reminder reminder;
    const Date tomorrow = add_days(today, 1);
    std::size_t homework = 0;
    std::size_t tests = 0;
    std::vector<std::string> subjects;
    for (const Entry& entry : entries) {
        if (entry.done || entry.due != tomorrow)
            continue;
        (entry.type == EntryType::test ? tests : homework) += 1;
        const std::string name = subject_name ? subject_name(entry.subject) : entry.subject;
        std::string what = entry.text.substr(0, entry.text.find('\n'));
        if (what.empty())
            what = std::string(entry_type_label(entry.type));
        reminder.lines.push_back(name + " : " + what);
        if (std::find(subjects.begin(), subjects.end(), name) == subjects.end())
            subjects.push_back(name);
    }
    if (homework == 0 && tests == 0)
        return reminder;
    reminder.summary = "Pour demain : ";
    if (homework > 0)
        reminder.summary += counted(homework, "devoir", "devoirs");
    if (tests > 0)
        reminder.summary += (homework > 0 ? ", " : "") + counted(tests, "contrôle", "contrôles");
    std::string names;
    for (const std::string& name : subjects)
        names += (names.empty() ? "" : ", ") + name;
    reminder.line = reminder.summary + " (" + names + ")";
    return reminder;
}

} // namespace plumaro::agenda
