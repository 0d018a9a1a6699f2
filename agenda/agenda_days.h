#pragma once
// What the agenda's screens compute from the calendar: the group of a homework by its due date, the A or
// B week of a date, the next lesson of a subject, and the texts of dates, French unless worded otherwise.
// No Qt here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agenda/agenda.h"
#include "numbers/filled_text.h"

namespace plumaro::agenda {

// The texts below in the pupil's language: given a French text of this library (each is marked for
// translation in the context "plumaro::agenda", a text that counts by its plural with "%n") and the count
// (-1 for a text that counts nothing), the translated text with the count in it; nothing while the
// French stands. Without it, every text is French.
using Wording = std::function<std::optional<std::string>(const char* source, int count)>;
// A text in the pupil's language, the French `source` unless worded otherwise.
std::string worded(const Wording& wording, const char* source);
// A text that counts: `plural` ("%n devoirs") is the one marked for translation, `singular` the French for 1.
std::string worded_count(const Wording& wording, const char* plural, const char* singular, std::size_t count);
// "%1", "%2"... of a template replaced by the arguments, in one pass (an argument's own "%1" stays).
using plumaro::filled;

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
std::string french_date(Date date, Date today, const Wording& wording = {});
// "lundi" ... "dimanche".
std::string french_weekday(Date date, const Wording& wording = {});

// The dashboard's line of what is due within the next 7 days (today to today + 6) and not done, such as
// "2 devoirs pour demain · 1 contrôle jeudi"; empty when nothing is.
std::string due_line(const std::vector<Entry>& entries, Date today, const Wording& wording = {});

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
                      const std::function<std::string(const std::string&)>& subject_name,
                      const Wording& wording = {});

} // namespace plumaro::agenda
