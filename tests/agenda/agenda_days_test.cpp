// The agenda's calendar rules, as tables: day groups at midnight, at the week's edge and in the past; A and
// B weeks across the new year and across the summer; the next lesson; the dashboard's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agenda/agenda_days.h"

namespace plumaro::agenda {
namespace {

// Checks the agenda's day and week rules on fixed dates: the current day is passed in as an
// argument, so the results do not depend on when the tests run. Several tests are a table walked
// by one loop, which prints the case's name when a comparison fails. Entries come from due_on, or
// are filled by hand where their text matters. The functions under test are compared by what they
// return, and no test leaves anything behind for another.
Date date(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

Entry due_on(Date due, EntryType type = EntryType::homework, bool done = false) {
    Entry entry;
    entry.id = new_id();
    entry.subject = "Maths";
    entry.due = due;
    entry.type = type;
    entry.done = done;
    return entry;
}

TEST(AgendaDays, GroupByDueDate) {
    struct Case {
        const char* name;
        Date today;
        Date due;
        bool done;
        DayGroup group;
    };
    // Two rules outrank the others. Done goes before the date, so an entry a week late but done is
    // in done; tomorrow goes before the week, so on Saturday 10 January an entry for Sunday 11 is
    // tomorrow, although the week still holds that day. The week ends on Sunday: from Thursday 8
    // January, the 11th is this_week and the 12th is later.
    const Case cases[] = {
        // Thursday 8 January 2026
        {"yesterday", date(2026, 1, 8), date(2026, 1, 7), false, DayGroup::overdue},
        {"last year", date(2026, 1, 8), date(2025, 12, 31), false, DayGroup::overdue},
        {"today", date(2026, 1, 8), date(2026, 1, 8), false, DayGroup::today},
        {"tomorrow", date(2026, 1, 8), date(2026, 1, 9), false, DayGroup::tomorrow},
        {"saturday", date(2026, 1, 8), date(2026, 1, 10), false, DayGroup::this_week},
        {"sunday, the week's last day", date(2026, 1, 8), date(2026, 1, 11), false, DayGroup::this_week},
        {"next monday", date(2026, 1, 8), date(2026, 1, 12), false, DayGroup::later},
        {"done and late", date(2026, 1, 8), date(2026, 1, 1), true, DayGroup::done},
        {"done and tomorrow", date(2026, 1, 8), date(2026, 1, 9), true, DayGroup::done},
        // Past midnight the same entry moves up a group.
        {"after midnight: tomorrow is today", date(2026, 1, 9), date(2026, 1, 9), false, DayGroup::today},
        {"after midnight: today is late", date(2026, 1, 9), date(2026, 1, 8), false, DayGroup::overdue},
        // At the week's edge "Demain" is next week and nothing is left of this one.
        {"saturday: sunday is tomorrow", date(2026, 1, 10), date(2026, 1, 11), false, DayGroup::tomorrow},
        {"saturday: monday is later", date(2026, 1, 10), date(2026, 1, 12), false, DayGroup::later},
        {"sunday: monday is tomorrow", date(2026, 1, 11), date(2026, 1, 12), false, DayGroup::tomorrow},
        {"sunday: tuesday is later", date(2026, 1, 11), date(2026, 1, 13), false, DayGroup::later},
        {"new year's eve: 2 january is this week", date(2026, 12, 31), date(2027, 1, 2), false,
         DayGroup::this_week},
    };
    for (const Case& c : cases)
        EXPECT_EQ(group_of(due_on(c.due, EntryType::homework, c.done), c.today), c.group) << c.name;
    EXPECT_EQ(group_label(DayGroup::overdue), "En retard");
    EXPECT_EQ(group_label(DayGroup::done), "Faits");
}

// The letter follows the parity of the whole weeks between two Mondays, not the ISO number: weeks
// 53 and 1 are both odd and adjacent, yet must differ. From 29 June to 7 September 2026 are 70
// days, ten weeks, so A; 3 September belongs to Monday 31 August, nine weeks, so B. One week
// before the reference is odd too, even where a remainder comes out as -1.
TEST(AgendaDays, WeeksAlternateFromTheWeekAMonday) {
    struct Case {
        const char* name;
        Date week_a;
        Date day;
        Weeks weeks;
    };
    const Case cases[] = {
        {"the reference week", date(2026, 12, 21), date(2026, 12, 27), Weeks::a},
        {"ISO week 53 of 2026", date(2026, 12, 21), date(2026, 12, 28), Weeks::b},
        {"ISO week 1 of 2027 follows it", date(2026, 12, 21), date(2027, 1, 4), Weeks::a},
        {"ISO week 2 of 2027", date(2026, 12, 21), date(2027, 1, 13), Weeks::b},
        {"across the summer: ten weeks later", date(2026, 6, 29), date(2026, 9, 7), Weeks::a},
        {"across the summer: nine weeks later", date(2026, 6, 29), date(2026, 9, 3), Weeks::b},
        {"the week before the reference", date(2026, 6, 29), date(2026, 6, 28), Weeks::b},
        {"two weeks before the reference", date(2026, 6, 29), date(2026, 6, 15), Weeks::a},
        {"a reference given as a wednesday", date(2026, 7, 1), date(2026, 7, 6), Weeks::b},
    };
    for (const Case& c : cases)
        EXPECT_EQ(week_of(c.day, monday_of(c.week_a)), c.weeks) << c.name;

    // The pupil says this week is B: the week A Monday is the one before.
    const Date thursday = date(2026, 1, 8);
    EXPECT_EQ(week_a_for(thursday, Weeks::b), date(2025, 12, 29));
    EXPECT_EQ(week_of(thursday, week_a_for(thursday, Weeks::b)), Weeks::b);
    EXPECT_EQ(week_of(thursday, week_a_for(thursday, Weeks::a)), Weeks::a);
}

TEST(AgendaDays, ProposedDueDateIsTheNextLessonElseTomorrow) {
    const auto lesson = [](int day, const char* subject, Weeks weeks) {
        Lesson l;
        l.id = new_id();
        l.day = day;
        l.subject = subject;
        l.weeks = weeks;
        return l;
    };
    // Anglais is taught on Wednesdays of week A. Asked on Wednesday 7 January, itself in week A,
    // the answer is the 21st: today's lesson does not count and the 14th falls in week B. A search
    // of only seven days would miss it, so the look-ahead has to reach fourteen.
    const std::vector<Lesson> lessons = {lesson(1, "Maths", Weeks::all), lesson(4, "Maths", Weeks::b),
                                         lesson(3, "Anglais", Weeks::a)};
    const Date week_a = date(2026, 1, 5);
    struct Case {
        const char* name;
        const char* subject;
        Date today;
        Date proposed;
    };
    const Case cases[] = {
        {"thursday of week A: monday's lesson", "Maths", date(2026, 1, 8), date(2026, 1, 12)},
        {"monday of week B: not today's lesson but thursday's", "Maths", date(2026, 1, 12),
         date(2026, 1, 15)},
        {"thursday of week B: monday", "Maths", date(2026, 1, 15), date(2026, 1, 19)},
        {"a week-A lesson skips week B", "Anglais", date(2026, 1, 7), date(2026, 1, 21)},
        {"saturday: monday", "Maths", date(2026, 1, 10), date(2026, 1, 12)},
        {"no lesson: tomorrow", "Histoire", date(2026, 1, 8), date(2026, 1, 9)},
        {"no lesson at the year's end: tomorrow", "Histoire", date(2026, 12, 31), date(2027, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposed_due_date(c.subject, c.today, lessons, week_a), c.proposed) << c.name;
}

// The second argument is today, and the year is written when it differs from today's: 7 January
// 2027 seen from 20 December 2026 gets its year, though it is less than three weeks away. The
// first of the month takes "1er".
TEST(AgendaDays, FrenchDates) {
    EXPECT_EQ(french_date(date(2026, 1, 8), date(2026, 1, 5)), "jeudi 8 janvier");
    EXPECT_EQ(french_date(date(2026, 8, 1), date(2026, 7, 5)), "samedi 1er août");
    EXPECT_EQ(french_date(date(2027, 1, 7), date(2026, 12, 20)), "jeudi 7 janvier 2027");
    EXPECT_EQ(french_date(date(2026, 2, 15), date(2026, 2, 15)), "dimanche 15 février");
}

// The words come from the wording given: templates filled in one pass (a subject's own "%2" stays), the
// plural chosen by the wording's count, French where the wording has nothing.
TEST(AgendaDays, TextsTakeTheirWordsFromTheWording) {
    // Answers for three source texts and returns nothing for the others, which then stay French,
    // as "janvier" does below. The source is copied into a std::string because == on two const
    // char pointers would compare addresses, not words.
    const Wording upper = [](const char* source, int count) -> std::optional<std::string> {
        const std::string text = source;
        if (text == "%1 : %2")
            return "[%1|%2]";
        if (text == "%n devoirs")
            return count == 1 ? "one task" : std::to_string(count) + " tasks";
        if (text == "jeudi")
            return "THU";
        return std::nullopt;
    };
    EXPECT_EQ(french_date(date(2026, 1, 8), date(2026, 1, 5), upper), "THU 8 janvier");
    std::vector<Entry> entries(2);
    for (Entry& entry : entries) {
        // The subject itself holds a placeholder: filling %1 and then %2 in a second pass would
        // put the entry's text inside the subject's name.
        entry.subject = "Maths %2";
        entry.due = date(2026, 1, 9);
        entry.text = "p. %1";
    }
    const Reminder reminder = reminder_for(entries, date(2026, 1, 8), {}, upper);
    EXPECT_EQ(reminder.summary, "Pour demain : 2 tasks");
    EXPECT_EQ(reminder.lines.front(), "[Maths %2|p. %1]");
    entries.pop_back();
    // With one entry the text looked up is still the plural "%n devoirs"; the count passed beside
    // it lets the wording choose the singular.
    EXPECT_EQ(reminder_for(entries, date(2026, 1, 8), {}, upper).summary, "Pour demain : one task");
}

TEST(AgendaDays, DueLineOfTheNextSevenDays) {
    const Date tuesday = date(2026, 1, 6);
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::string line;
    };
    // Seven days are covered, today included: from Tuesday 6 January, Monday 12 is in and Tuesday
    // 13 is out. Presentations and entries of type other are counted as homework, tests apart.
    // Days come in date order whatever the order of the entries: the fourth case gives the 12th
    // before the 6th.
    const std::vector<Case> cases = {
        {"nothing", {}, ""},
        {"the example",
         {due_on(date(2026, 1, 7)), due_on(date(2026, 1, 7)), due_on(date(2026, 1, 8), EntryType::test)},
         "2 devoirs pour demain · 1 contrôle jeudi"},
        {"done, late and too far are left out",
         {due_on(date(2026, 1, 7), EntryType::homework, true), due_on(date(2026, 1, 5)),
          due_on(date(2026, 1, 13))},
         ""},
        {"today and the seventh day",
         {due_on(date(2026, 1, 12), EntryType::presentation), due_on(date(2026, 1, 6), EntryType::test)},
         "1 contrôle aujourd'hui · 1 devoir pour lundi"},
        {"homework before tests on one day",
         {due_on(date(2026, 1, 9), EntryType::test), due_on(date(2026, 1, 9), EntryType::test),
          due_on(date(2026, 1, 9), EntryType::other)},
         "1 devoir pour vendredi · 2 contrôles vendredi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(due_line(c.entries, tuesday), c.line) << c.name;
}

// Two of the four entries are left out, one due on the 8th and one already done. A reminder line
// shows only the first line of the entry's text; an entry without text shows its type's name,
// hence "Contrôle".
TEST(AgendaDays, ReminderListsWhatIsDueTomorrow) {
    Entry maths = due_on(date(2026, 1, 7));
    maths.text = "Exercices 3 et 4\net relire";
    Entry history = due_on(date(2026, 1, 7), EntryType::test);
    history.subject = "Histoire";
    const std::vector<Entry> entries = {maths, history, due_on(date(2026, 1, 8)),
                                        due_on(date(2026, 1, 7), EntryType::homework, true)};
    // The function passed turns a stored subject into the name shown, both in the lines and in the
    // brackets of the one-line form.
    const Reminder reminder =
        reminder_for(entries, date(2026, 1, 6), [](const std::string& stored) { return "«" + stored + "»"; });
    EXPECT_EQ(reminder.summary, "Pour demain : 1 devoir, 1 contrôle");
    EXPECT_EQ(reminder.lines,
              (std::vector<std::string>{"«Maths» : Exercices 3 et 4", "«Histoire» : Contrôle"}));
    EXPECT_EQ(reminder.line, "Pour demain : 1 devoir, 1 contrôle («Maths», «Histoire»)");
    EXPECT_TRUE(reminder_for(entries, date(2026, 1, 8), {}).empty());
}

} // namespace
} // namespace plumaro::agenda
