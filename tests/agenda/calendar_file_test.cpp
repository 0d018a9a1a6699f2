// Calendar files: the export read back gives the same agenda, the export keeps lessons at their hour across
// daylight-saving changes, and the import plan turns a school's file into lessons, homework and tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "agenda/agenda_days.h"
#include "agenda/calendar_file.h"

namespace plumaro::agenda {
namespace {

// Follows an agenda out to calendar text and back: write_calendar makes the text,
// read_calendar_text turns it into a Calendar, and import_plan compares that with an agenda and
// the pupil's subjects to propose lessons and entries and to count those already there.
// all_occurrences gives the single dated events of a Calendar, used to check hours. Results depend
// on the process's time zone, so the tests run in Europe/Paris unless they switch it themselves,
// and the zone is put back after each of them.
Date date(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

class CalendarFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string at once, because the pointer getenv returns may no
        // longer be valid after setenv. tzset then makes the C library's time functions take up
        // the new zone.
        const char* tz = std::getenv("TZ");
        saved_tz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
    }
    // Runs after a failed assertion too, so a test that switched the zone does not pass it on to
    // the next. A variable that was absent is removed, not set to empty, since an empty TZ is a
    // zone setting of its own.
    void TearDown() override {
        if (saved_tz_)
            ::setenv("TZ", saved_tz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_tz_;
};

// The first name is the one the agenda stores, the list holds the words a calendar may use for it.
// "Mathématiques" is not among them, which later cases rely on.
const std::vector<SubjectName> subjects = {
    {"Maths", {"Maths", "Math", "Matemáticas"}},       {"Français", {"Français", "French", "Francés"}},
    {"Histoire", {"Histoire", "History", "Historia"}}, {"Physique", {"Physique-chimie", "Physique"}},
    {"Anglais", {"Anglais", "English", "Inglés"}},
};

// A refused text becomes an exception, which GoogleTest reports as a failure of the test with the
// reason in it, so callers can use the Calendar directly.
Calendar read_ok(const std::string& text, std::optional<TimeRange> range = std::nullopt) {
    CalendarRead read = read_calendar_text(text, range);
    if (auto* error = std::get_if<CalendarError>(&read))
        throw std::runtime_error("refused: " + calendar_error_text(*error));
    return std::get<Calendar>(std::move(read));
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PLUMARO_AGENDA_FIXTURES) + "/../ics/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The agenda varies what a round trip could lose: a text of two lines, a done entry, a test with
// an hour and one without, a lesson without a room, and two lessons in the same Tuesday slot told
// apart only by their week letter.
Agenda sample_agenda() {
    Agenda agenda;
    agenda.week_a = date(2026, 3, 2);
    agenda.reminder = 18 * 60;
    const auto entry = [](const char* id, const char* subject, Date due, EntryType type, const char* text) {
        Entry e;
        e.id = id;
        e.subject = subject;
        e.due = due;
        e.type = type;
        e.text = text;
        return e;
    };
    agenda.entries.push_back(
        entry("h1", "Maths", date(2026, 3, 9), EntryType::homework, "Exercices 3 et 4\nPage 52"));
    agenda.entries.push_back(
        entry("h2", "Français", date(2026, 3, 10), EntryType::presentation, "Exposé sur Molière"));
    agenda.entries.push_back(
        entry("h3", "Anglais", date(2026, 3, 4), EntryType::other, "Rapporter le livre"));
    agenda.entries.back().done = true;
    agenda.entries.push_back(entry("t1", "Histoire", date(2026, 3, 12), EntryType::test, "La Révolution"));
    agenda.entries.back().time = 10 * 60;
    agenda.entries.push_back(entry("t2", "Maths", date(2026, 3, 30), EntryType::test, "Fractions"));
    const auto lesson = [](const char* id, int day, int start, int end, const char* subject, const char* room,
                           Weeks weeks) {
        Lesson l;
        l.id = id;
        l.day = day;
        l.start = start;
        l.end = end;
        l.subject = subject;
        l.room = room;
        l.weeks = weeks;
        return l;
    };
    agenda.lessons.push_back(lesson("l1", 1, 8 * 60, 9 * 60, "Maths", "B12", Weeks::all));
    agenda.lessons.push_back(lesson("l2", 2, 14 * 60, 16 * 60, "Physique", "Labo 2", Weeks::a));
    agenda.lessons.push_back(lesson("l3", 2, 14 * 60, 16 * 60, "Anglais", "", Weeks::b));
    agenda.lessons.push_back(lesson("l4", 6, 8 * 60 + 30, 11 * 60 + 45, "Histoire", "C1", Weeks::all));
    return agenda;
}

TEST_F(CalendarFile, ExportThenImportGivesTheSameAgenda) {
    const Agenda original = sample_agenda();
    const std::string text = write_calendar(original, date(2026, 3, 5), {}, "Europe/Paris");
    const Calendar calendar = read_ok(text);

    Agenda empty;
    // The week A is given to the otherwise empty agenda because a lesson every second week gets
    // its letter from it.
    empty.week_a = original.week_a;
    const ImportPlan plan = import_plan(calendar, empty, subjects);
    EXPECT_EQ(plan.already_there, 0u);
    ASSERT_EQ(plan.entries.size(), original.entries.size());
    for (const Entry& want : original.entries) {
        const auto found =
            std::find_if(plan.entries.begin(), plan.entries.end(),
                         [&want](const PlannedEntry& planned) { return planned.entry.uid == want.id; });
        ASSERT_NE(found, plan.entries.end()) << "the export's UID is the entry's id: " << want.id;
        // The import gives its own id and fills uid, so both are set back before the comparison;
        // the other members must match as they are.
        Entry got = found->entry;
        got.id = want.id;
        got.uid.clear();
        EXPECT_EQ(got, want) << want.id;
    }
    // Lessons are compared by position, so their order has to survive as well, while entries were
    // looked up by uid.
    ASSERT_EQ(plan.lessons.size(), original.lessons.size());
    for (std::size_t i = 0; i < plan.lessons.size(); ++i) {
        Lesson got = plan.lessons[i].lesson;
        got.id = original.lessons[i].id;
        got.uid.clear();
        EXPECT_EQ(got, original.lessons[i]) << original.lessons[i].id;
    }
    // Into the agenda it came from, nothing is new.
    const ImportPlan again = import_plan(calendar, original, subjects);
    EXPECT_TRUE(again.entries.empty());
    EXPECT_TRUE(again.lessons.empty());
    EXPECT_EQ(again.already_there, original.entries.size() + original.lessons.size());
}

TEST_F(CalendarFile, ExportKeepsLessonsAtTheirHourAcrossDaylightSavingAndAlternatesWeeks) {
    const Agenda agenda = sample_agenda();
    // Exported the week of Monday 19 October 2026: summer time ends on Sunday 25 October.
    const std::string text = write_calendar(agenda, date(2026, 10, 21), {}, "Europe/Paris");
    EXPECT_NE(text.find("BEGIN:VTIMEZONE"), std::string::npos);
    EXPECT_NE(text.find("TZID:Europe/Paris"), std::string::npos);
    EXPECT_NE(text.find("DTSTART;TZID=Europe/Paris:20261019T080000"), std::string::npos) << text;
    EXPECT_NE(text.find("DUE;VALUE=DATE:20260309"), std::string::npos);
    // The reminder is at 18:00 and the homework is due on a whole day, which starts at midnight:
    // six hours before that is 18:00 on the day before.
    EXPECT_NE(text.find("TRIGGER;RELATED=END:-PT6H"), std::string::npos) << "the evening before at 18:00";
    // Week of 19 October: A (from 2 March, 33 weeks on... odd) or B; each letter starts on its own Monday.
    const bool this_week_a = week_of(date(2026, 10, 19), agenda.week_a) == Weeks::a;
    EXPECT_NE(text.find(this_week_a ? "DTSTART;TZID=Europe/Paris:20261020T140000\r\nDTEND;TZID=Europe/Paris:"
                                      "20261020T160000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2"
                                    : "DTSTART;TZID=Europe/Paris:20261027T140000\r\nDTEND;TZID=Europe/Paris:"
                                      "20261027T160000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2"),
              std::string::npos)
        << text;

    std::tm from{};
    from.tm_year = 2026 - 1900;
    from.tm_mon = 9;
    from.tm_mday = 19;
    // With -1, mktime itself decides whether summer time applies, which differs between the two
    // ends of the range. The copy is made before mktime can fill this field in. Day 41 of October
    // is normalised to 10 November at midnight, so Monday 9 November is still inside.
    from.tm_isdst = -1;
    std::tm to = from;
    to.tm_mday = 10 + 31; // 10 November
    const Calendar calendar = read_ok(text, TimeRange{std::mktime(&from), std::mktime(&to)});
    int mondays = 0;
    for (const Occurrence& one : all_occurrences(calendar))
        if (one.summary == "Maths") {
            EXPECT_EQ(one.start_text.substr(10), "T08:00") << one.start_text;
            EXPECT_EQ(one.end - one.start, 3600);
            ++mondays;
        }
    EXPECT_EQ(mondays, 4); // 19 and 26 October, 2 and 9 November
    // The same file read in another time zone is one hour off on the other side of the change.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::vector<std::string> utc;
    for (const Occurrence& one :
         all_occurrences(read_ok(text, TimeRange{std::mktime(&from) + 7200, std::mktime(&to)})))
        if (one.summary == "Maths")
            utc.push_back(one.start_text);
    // 08:00 in Paris is 06:00 UTC in summer time and 07:00 after 25 October: the hour moves here
    // because it stayed put in Paris.
    EXPECT_EQ(utc, (std::vector<std::string>{"2026-10-19T06:00", "2026-10-26T07:00", "2026-11-02T07:00",
                                             "2026-11-09T07:00"}));
}

TEST_F(CalendarFile, TheComputersTimeZoneByItsNameOrFloatingTimes) {
    EXPECT_EQ(local_time_zone_name(), "Europe/Paris");
    ::setenv("TZ", ":/usr/share/zoneinfo/America/New_York", 1);
    EXPECT_EQ(local_time_zone_name(), "America/New_York");
    ::setenv("TZ", "Europe/Paris", 1);

    // A zone libical does not know: floating times, read back in the local time whatever it is.
    Agenda agenda;
    Lesson lesson;
    lesson.id = "l";
    lesson.day = 1;
    lesson.subject = "Maths";
    agenda.lessons.push_back(lesson);
    const std::string text = write_calendar(agenda, date(2026, 10, 21), {}, "Nowhere/Unknown");
    EXPECT_EQ(text.find("BEGIN:VTIMEZONE"), std::string::npos);
    // The time has neither a TZID nor a final Z, so a reader takes it as its own local time. The
    // hour is Lesson's default start, as the test sets none.
    EXPECT_NE(text.find("DTSTART:20261019T080000\r\n"), std::string::npos) << text;
    const std::vector<Occurrence> all = all_occurrences(read_ok(text));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().start_text, "2026-10-19T08:00");
}

TEST_F(CalendarFile, ImportPlanOfASchoolsFile) {
    Agenda agenda;
    agenda.week_a = date(2026, 9, 7); // Tuesday 8 September is in a week A
    const ImportPlan week_a_plan = import_plan(read_ok(fixture("weeks_a_b.ics")), agenda, subjects);
    ASSERT_EQ(week_a_plan.lessons.size(), 3u);
    const Lesson& physics = week_a_plan.lessons[0].lesson;
    EXPECT_EQ(physics.subject, "Physique") << "the longest name found in the words";
    EXPECT_EQ(physics.day, 2);
    EXPECT_EQ(physics.start, 14 * 60);
    EXPECT_EQ(physics.end, 16 * 60);
    EXPECT_EQ(physics.room, "Labo 2");
    EXPECT_EQ(physics.weeks, Weeks::a);
    EXPECT_EQ(week_a_plan.lessons[1].lesson.day, 3);
    EXPECT_EQ(week_a_plan.lessons[2].lesson.day, 5);
    // A lesson whose subject is not recognised stays in the plan with an empty subject; it is not
    // dropped.
    EXPECT_EQ(week_a_plan.lessons[1].lesson.subject, "")
        << "EPS is no subject of the pupil's: asked in the preview";
    // Elements are recognised by uid at an import, so two lessons sharing one could be taken for
    // the same lesson.
    EXPECT_NE(week_a_plan.lessons[1].lesson.uid, week_a_plan.lessons[2].lesson.uid);
    ASSERT_EQ(week_a_plan.entries.size(), 1u);
    EXPECT_EQ(week_a_plan.entries[0].entry.subject, "Maths");
    EXPECT_EQ(week_a_plan.entries[0].entry.due, date(2026, 9, 10));
    EXPECT_EQ(week_a_plan.entries[0].entry.type, EntryType::homework);

    // Moving the reference from 7 to 14 September puts Tuesday 8 September one week before it, an
    // odd distance, so the same file now gives B.
    agenda.week_a = date(2026, 9, 14);
    EXPECT_EQ(import_plan(read_ok(fixture("weeks_a_b.ics")), agenda, subjects).lessons[0].lesson.weeks,
              Weeks::b);

    const ImportPlan school = import_plan(read_ok(fixture("school_week.ics")), agenda, subjects);
    ASSERT_EQ(school.lessons.size(), 1u) << "the weekly lesson, its moved and removed days aside";
    EXPECT_EQ(school.lessons[0].lesson.day, 1);
    EXPECT_EQ(school.lessons[0].lesson.start, 8 * 60);
    EXPECT_EQ(school.lessons[0].lesson.weeks, Weeks::all);
    EXPECT_EQ(school.lessons[0].summary, "Mathématiques");
    ASSERT_EQ(school.entries.size(), 3u);
    EXPECT_EQ(school.entries[0].entry.type, EntryType::homework); // the meeting: the pupil unticks it
    const Entry& history = school.entries[1].entry;
    EXPECT_EQ(history.type, EntryType::test);
    EXPECT_EQ(history.subject, "Histoire");
    EXPECT_EQ(history.due, date(2026, 9, 11));
    EXPECT_FALSE(history.time) << "all day";
    const Entry& french = school.entries[2].entry;
    EXPECT_EQ(french.type, EntryType::test);
    EXPECT_EQ(french.subject, "Français");
    EXPECT_EQ(french.time, 10 * 60);

    // Imported once, the same file adds nothing the second time.
    Agenda after = agenda;
    for (const PlannedEntry& planned : school.entries)
        after.entries.push_back(planned.entry);
    for (const PlannedLesson& planned : school.lessons)
        after.lessons.push_back(planned.lesson);
    const ImportPlan twice = import_plan(read_ok(fixture("school_week.ics")), after, subjects);
    EXPECT_TRUE(twice.entries.empty());
    EXPECT_TRUE(twice.lessons.empty());
    // The one lesson and the three entries make 4, found again by the uids that the first plan
    // gave them.
    EXPECT_EQ(twice.already_there, 4u);
}

TEST_F(CalendarFile, WordsOfTestsAndSubjects) {
    struct Case {
        const char* text;
        bool test;
        const char* subject;
    };
    // An empty subject stands for no match. Case and accents do not count, as "FRANÇAIS" and
    // "controle" show. Names match as whole words: "Math" begins "mathématiques" but is not found
    // in it, while the apostrophe of "d'histoire" and the hyphen of "Histoire-géo" end a word.
    const Case cases[] = {
        {"DS d'histoire", true, "Histoire"},
        {"Évaluation de FRANÇAIS", true, "Français"},
        {"controle de maths", true, "Maths"},
        {"Contrôles communs", true, ""},
        {"Interro surprise en anglais", true, "Anglais"},
        {"Devoir maison de mathématiques", false, ""},
        {"Histoire-géo : lire le chapitre", false, "Histoire"},
        {"Physique-chimie TP", false, "Physique"},
        {"Prédiction", false, ""},
        {"Dessin (Maths)", false, "Maths"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names_a_test(c.text), c.test) << c.text;
        EXPECT_EQ(match_subject(c.text, subjects).value_or(""), c.subject) << c.text;
    }
}

} // namespace
} // namespace plumaro::agenda
