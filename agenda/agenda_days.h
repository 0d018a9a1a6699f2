#pragma once
// What the agenda's screens compute from the calendar: the group of a homework by its due date, the A or
// B week of a date, the next lesson of a subject, and the French texts of dates. No Qt here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agenda/agenda.h"

namespace plumaro::agenda {

// In the order the list shows them; done entries go to `done` whatever their date.
enum class DayGroup { overdue, today, tomorrow, this_week, later, done };
// "En retard", "Aujourd'hui", "Demain", "Cette semaine", "Plus tard", "Faits".
std::string group_label(DayGroup group);
// "Cette semaine" is the rest of the calendar week (to Sunday) after tomorrow.
DayGroup group_of(const Entry& entry, Date today);

// Week A or B of the date: weeks alternate from the Monday of a week A, through holidays and across
// years; before the pupil says which week this is, the Monday of 5 January 1970 counts as a week A.
Weeks week_of(Date date, std::optional<Date> week_a);
bool lesson_on(const Lesson& lesson, Date date, std::optional<Date> week_a);
// The week A Monday that makes the week of `date` the week `weeks` (A or B).
Date week_a_for(Date date, Weeks weeks);

// The date a new homework of the subject is proposed for: the day of its next lesson after today
// (within two weeks), else tomorrow.
Date proposed_due_date(const std::string& subject, Date today, const std::vector<Lesson>& lessons,
                       std::optional<Date> week_a);

// "jeudi 8 janvier", with the year when it is not today's ("jeudi 7 janvier 2027").
std::string french_date(Date date, Date today);
// "lundi" ... "dimanche".
std::string french_weekday(Date date);

// The dashboard's line of what is due within the next 7 days (today to today + 6) and not done, such as
// "2 devoirs pour demain · 1 contrôle jeudi"; empty when nothing is.
std::string due_line(const std::vector<Entry>& entries, Date today);

// What is due tomorrow and not done, as a reminder tells it: `summary` "Pour demain : 2 devoirs,
// 1 contrôle", `lines` one per entry ("Maths : exercices 3 et 4"), `line` both on one line for a
// window ("Pour demain : 2 devoirs, 1 contrôle (Maths, Histoire)"). All empty when nothing is due.
struct Reminder {
    std::string summary;
    std::vector<std::string> lines;
    std::string line;
    bool empty() const { return summary.empty(); }
};
Reminder reminder_for(const std::vector<Entry>& entries, Date today,
                      const std::function<std::string(const std::string&)>& subject_name);

} // namespace plumaro::agenda
