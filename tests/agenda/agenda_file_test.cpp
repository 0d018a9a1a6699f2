// agenda.json: a whole-file fixture read and written back, changes applied to the file as it stands on
// disk, unknown members and unusable elements kept, the file made only at the first entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "agenda/agenda.h"
#include "tests/store/test_support.h"

namespace plumaro::agenda {
namespace {

using store::testing_support::TemporaryFolder;
using namespace std::chrono_literals;

// Runs the agenda's reading and saving on real files, mostly in a temporary folder made by the
// test itself, and compares whole texts, so that a change in spacing, member order or number form
// is noticed. A save takes the folder and one change, such as PutEntry or SetReminder, and returns
// the agenda as it then stands; the tests check both that value and the file. write_whole plays
// the other program or computer that alters the file between two calls.
std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content of the file. The stream is a temporary, closed at the end of the
// statement, so the text is on disk before the next call reads it; binary mode keeps line ends as
// given.
void write_whole(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, not an error, so a wrong fixture folder
// shows up only in the checks that use the text.
std::string fixture(const std::string& name) {
    return read_whole(fs::path(PLUMARO_AGENDA_FIXTURES) / name);
}

Date date(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

TEST(AgendaFile, WholeFileFixtureReadsAndWritesBackByteForByte) {
    const std::string text = fixture("agenda.json");
    std::string why;
    const std::optional<Agenda> agenda = parse_agenda(text, why);
    ASSERT_TRUE(agenda) << why;
    // Comparing the whole text also covers what the entries and lessons below cannot show:
    // elements that are not usable have to be written back in their place.
    EXPECT_EQ(agenda_saved_form(*agenda), text);

    ASSERT_EQ(agenda->entries.size(), 2u) << "an element without subject or date and a number are not used";
    const Entry& maths = agenda->entries[0];
    EXPECT_EQ(maths.id, "a1b2c3d4e5f60718");
    EXPECT_EQ(maths.subject, "Maths");
    EXPECT_EQ(maths.due, date(2026, 1, 8));
    EXPECT_EQ(maths.type, EntryType::homework);
    EXPECT_EQ(maths.text, "Exercices 3 et 4 p. 52\nRelire la leçon");
    EXPECT_FALSE(maths.done);
    const Entry& history = agenda->entries[1];
    EXPECT_EQ(history.type, EntryType::test);
    EXPECT_TRUE(history.done);
    // Times are minutes after midnight: 600 is 10:00, and the reminder checked below, 19 * 60 + 30
    // = 1170, is 19:30.
    EXPECT_EQ(history.time, 600);
    EXPECT_EQ(history.uid, "ecole-42@example.org");

    ASSERT_EQ(agenda->lessons.size(), 2u);
    EXPECT_EQ(agenda->lessons[1].day, 4);
    EXPECT_EQ(agenda->lessons[1].start, 14 * 60);
    EXPECT_EQ(agenda->lessons[1].end, 15 * 60 + 30);
    EXPECT_EQ(agenda->lessons[1].weeks, Weeks::b);
    EXPECT_EQ(agenda->week_a, date(2026, 9, 7));
    EXPECT_EQ(agenda->reminder, 19 * 60 + 30);
}

TEST(AgendaFile, AChangeKeepsUnknownMembersUnusableElementsAndNumberTexts) {
    TemporaryFolder folder;
    write_whole(folder.path() / "agenda.json", fixture("agenda.json"));
    const AgendaReadResult read = read_agenda(folder.path());
    ASSERT_EQ(read.status, AgendaRead::loaded);
    Entry done = read.agenda.entries[0];
    done.done = true;
    const Agenda saved = save_agenda_change(folder.path(), PutEntry{done});

    std::string expected = fixture("agenda.json");
    // The search text runs on into the unknown member after "done", so it picks the entry that has
    // this member and not another one that is not done. The assertion comes first because replace
    // at npos would throw.
    const std::string before = "\"done\": false,\n      \"colour_of_pen\"";
    ASSERT_NE(expected.find(before), std::string::npos);
    expected.replace(expected.find(before), before.size(), "\"done\": true,\n      \"colour_of_pen\"");
    EXPECT_EQ(read_whole(folder.path() / "agenda.json"), expected);
    EXPECT_TRUE(saved.entries[0].done);
}

TEST(AgendaFile, MadeOnlyAtTheFirstEntryWithOnlyWhatIsUsed) {
    TemporaryFolder folder;
    const AgendaReadResult read = read_agenda(folder.path());
    EXPECT_EQ(read.status, AgendaRead::missing);
    EXPECT_FALSE(fs::exists(folder.path() / "agenda.json")) << "reading makes nothing";

    Entry entry;
    // The id is fixed because the file is compared byte for byte with a fixture; one from new_id
    // would differ at each run.
    entry.id = "0000000000000001";
    entry.subject = "Français";
    entry.due = date(2026, 3, 6);
    entry.type = EntryType::presentation;
    entry.text = "Exposé sur Molière";
    save_agenda_change(folder.path(), PutEntry{entry});
    EXPECT_EQ(read_whole(folder.path() / "agenda.json"), fixture("agenda_first_entry.json"));
    // The file is readable and writable by its owner alone. The mask keeps the nine permission
    // bits and drops special ones such as set-group-id.
    EXPECT_EQ(fs::status(folder.path() / "agenda.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Settings come first in the object, whatever order they are set in.
    save_agenda_change(folder.path(), SetReminder{17 * 60});
    save_agenda_change(folder.path(), SetWeekA{date(2026, 3, 4)}); // a Wednesday: its Monday is kept
    const std::string text = read_whole(folder.path() / "agenda.json");
    // rfind from position 0 can match only at the start of the text, so this checks that the file
    // begins with the two settings, in this order, although the reminder was saved first.
    EXPECT_EQ(
        text.rfind("{\n  \"week_a\": \"2026-03-02\",\n  \"reminder\": \"17:00\",\n  \"homework\": [", 0), 0u)
        << text;
}

TEST(AgendaFile, EachSaveAppliesItsOneChangeToWhatIsOnDiskNow) {
    TemporaryFolder folder;
    Entry mine;
    mine.id = "mine";
    mine.subject = "Maths";
    mine.due = date(2026, 1, 8);
    save_agenda_change(folder.path(), PutEntry{mine});
    // This copy is out of date from the next saves on. The later PutEntry is built from it, so a
    // save that wrote back the window's whole view would drop the other entry and the lesson.
    const Agenda here = read_agenda(folder.path()).agenda;

    // Another computer (a synchronised folder) adds a lesson and an entry meanwhile.
    Entry theirs = mine;
    theirs.id = "theirs";
    theirs.subject = "Anglais";
    Lesson lesson;
    lesson.id = "lesson";
    lesson.subject = "Anglais";
    save_agenda_change(folder.path(), PutEntry{theirs});
    save_agenda_change(folder.path(), PutLesson{lesson});

    // This window, which never saw them, marks its entry done and deletes nothing else.
    Entry done = here.entries[0];
    done.done = true;
    const Agenda saved = save_agenda_change(folder.path(), PutEntry{done});
    ASSERT_EQ(saved.entries.size(), 2u);
    EXPECT_TRUE(saved.entries[0].done);
    // An entry put again under a known id takes the place of the old one: "mine" stays first and
    // is not moved behind "theirs".
    EXPECT_EQ(saved.entries[1].id, "theirs");
    ASSERT_EQ(saved.lessons.size(), 1u);

    // Removing an entry another window already removed changes nothing else.
    save_agenda_change(folder.path(), RemoveEntry{"theirs"});
    const Agenda after = save_agenda_change(folder.path(), RemoveEntry{"theirs"});
    ASSERT_EQ(after.entries.size(), 1u);
    EXPECT_EQ(after.entries[0].id, "mine");
    EXPECT_EQ(after.lessons.size(), 1u);
}

TEST(AgendaFile, ImportAddsNothingTwiceByUidNorWhatAnExportOfThisAgendaCarries) {
    TemporaryFolder folder;
    Entry entry;
    entry.id = "own-id";
    entry.subject = "Maths";
    entry.due = date(2026, 1, 8);
    save_agenda_change(folder.path(), PutEntry{entry});

    // Matching goes by uid, not by content. The entry with uid "school-1" equals the stored one in
    // subject and date and is still added; the one with uid "own-id" is skipped, because that is
    // the id of an entry already there. One stored and one added make the two entries expected.
    AddImported import;
    Entry imported = entry;
    imported.id = "x1";
    imported.uid = "school-1";
    import.entries.push_back(imported);
    Entry own_exported = entry;
    own_exported.id = "x2";
    own_exported.uid = "own-id"; // exported with its id as UID
    import.entries.push_back(own_exported);
    Lesson lesson;
    lesson.id = "x3";
    lesson.uid = "school-lesson";
    lesson.subject = "Maths";
    import.lessons.push_back(lesson);

    const Agenda first = save_agenda_change(folder.path(), import);
    EXPECT_EQ(first.entries.size(), 2u);
    EXPECT_EQ(first.lessons.size(), 1u);
    const std::string after_first = read_whole(folder.path() / "agenda.json");
    // Ids are made afresh at each import, so the second one must recognise the elements by their
    // uid alone; the file then has to stay the same to the byte.
    for (auto& again : import.entries)
        again.id = new_id();
    import.lessons[0].id = new_id();
    save_agenda_change(folder.path(), import);
    EXPECT_EQ(read_whole(folder.path() / "agenda.json"), after_first);
}

// "Nouvelle année scolaire": the entries due in the year move to the year's file, every member kept, the
// timetable and the later entries stay; nothing is ever lost, and a second keeping adds only what is new.
TEST(AgendaFile, AYearsEntriesAreKeptInTheYearsFileAndTheTimetableStays) {
    TemporaryFolder folder;
    write_whole(folder.path() / "agenda.json", R"({
  "reminder": "17:00",
  "homework": [
    {"id": "early", "subject": "Maths", "due": "2025-09-02", "type": "homework", "text": "p. 12",
     "teacher": "M. Roy"},
    {"id": "later", "subject": "Maths", "due": "2026-09-03", "type": "test", "text": "rentrée"},
    {"id": "last", "subject": "Anglais", "due": "2026-07-31", "type": "test", "text": "oral"},
    {"id": "before", "subject": "Anglais", "due": "2025-07-31", "type": "homework", "text": "été"},
    "not an entry"
  ],
  "lessons": [{"id": "l1", "day": 1, "start": "08:00", "end": "09:00", "subject": "Maths"}]
})");
    // Both end dates belong to the year: "last", due on 31 July 2026, is moved, while "before",
    // due on 31 July 2025, is one day too early and stays. Entries that stay keep their order,
    // even when they are older than the year.
    const KeptEntries kept = keep_year_entries(folder.path(), 2025, date(2025, 8, 1), date(2026, 7, 31));
    EXPECT_EQ(kept.kept, 2u);
    std::vector<std::string> ids;
    for (const Entry& entry : kept.agenda.entries)
        ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"later", "before"}));
    EXPECT_EQ(kept.agenda.lessons.size(), 1u);
    EXPECT_EQ(kept.agenda.reminder, 17 * 60);
    const std::string left = read_whole(folder.path() / "agenda.json");
    EXPECT_NE(left.find("\"not an entry\""), std::string::npos);
    EXPECT_EQ(left.find("\"early\""), std::string::npos);

    const std::optional<Agenda> year = read_year_agenda(folder.path(), 2025);
    ASSERT_TRUE(year);
    ASSERT_EQ(year->entries.size(), 2u);
    EXPECT_EQ(year->entries[0].id, "early");
    EXPECT_EQ(year->entries[1].id, "last");
    EXPECT_TRUE(year->lessons.empty());
    // A member the agenda does not know moves along with its entry, so the year's file loses
    // nothing of what agenda.json held.
    EXPECT_NE(read_whole(folder.path() / "agenda-2025-2026.json").find("\"teacher\": \"M. Roy\""),
              std::string::npos);

    // The same entry brought back by a sync, and a new one of the year: only the new one is added.
    write_whole(folder.path() / "agenda.json", R"({"homework": [
    {"id": "early", "subject": "Maths", "due": "2025-09-02", "type": "homework", "text": "p. 12",
     "teacher": "M. Roy"},
    {"id": "new", "subject": "Arts", "due": "2026-06-01", "type": "homework", "text": "dessin"}]})");
    // The count is of the year's entries found in agenda.json, not of those added to the year's
    // file: "early" and "new" make 2, although "early" was kept before and is not written a second
    // time.
    EXPECT_EQ(keep_year_entries(folder.path(), 2025, date(2025, 8, 1), date(2026, 7, 31)).kept, 2u);
    ids.clear();
    const std::optional<Agenda> again = read_year_agenda(folder.path(), 2025);
    ASSERT_TRUE(again);
    for (const Entry& entry : again->entries)
        ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"early", "last", "new"}));

    // Nothing of the year: no file is written.
    EXPECT_EQ(keep_year_entries(folder.path(), 2030, date(2030, 8, 1), date(2031, 7, 31)).kept, 0u);
    EXPECT_FALSE(fs::exists(folder.path() / "agenda-2030-2031.json"));
    EXPECT_FALSE(read_year_agenda(folder.path(), 2030));

    // A year's file that is not an agenda is never written over, and agenda.json keeps its entries.
    write_whole(folder.path() / "agenda.json",
                R"({"homework": [{"id": "x", "subject": "Maths", "due": "2024-10-01", "type": "test"}]})");
    write_whole(folder.path() / "agenda-2024-2025.json", "[damaged");
    // The refusal has to come before agenda.json is rewritten: once "x" had left it without
    // reaching the year's file, the entry would be in neither.
    EXPECT_THROW(keep_year_entries(folder.path(), 2024, date(2024, 8, 1), date(2025, 7, 31)),
                 std::runtime_error);
    EXPECT_EQ(read_whole(folder.path() / "agenda-2024-2025.json"), "[damaged");
    EXPECT_NE(read_whole(folder.path() / "agenda.json").find("\"x\""), std::string::npos);

    // No agenda at all: nothing is made.
    TemporaryFolder empty;
    EXPECT_EQ(keep_year_entries(empty.path(), 2025, date(2025, 8, 1), date(2026, 7, 31)).kept, 0u);
    EXPECT_FALSE(fs::exists(empty.path() / "agenda.json"));
}

TEST(AgendaFile, DamagedFileIsPutAsideAndASaveNeverWritesOverOne) {
    TemporaryFolder folder;
    write_whole(folder.path() / "agenda.json", "{\"homework\": [");
    // Reading has an effect here: the damaged file is renamed, its bytes untouched, and kept_as
    // tells where it went. The name agenda.json is then free again.
    const AgendaReadResult read = read_agenda(folder.path());
    EXPECT_EQ(read.status, AgendaRead::damaged);
    EXPECT_FALSE(fs::exists(folder.path() / "agenda.json"));
    EXPECT_EQ(read_whole(read.kept_as), "{\"homework\": [");

    // Damaged between the read and the save (another program): the save refuses and keeps it.
    write_whole(folder.path() / "agenda.json", "[1, 2]");
    Entry entry;
    entry.id = "e";
    entry.subject = "Maths";
    entry.due = date(2026, 1, 8);
    EXPECT_THROW(save_agenda_change(folder.path(), PutEntry{entry}), std::runtime_error);
    EXPECT_EQ(read_whole(folder.path() / "agenda.json"), "[1, 2]");
}

TEST(AgendaFile, DatesAndTimesAreReadStrictly) {
    struct Case {
        const char* text;
        bool valid;
    };
    // "26-01-08xx" has the ten characters of a good date, so a check of length alone would let it
    // pass. 29 February is accepted in 2024, a leap year, and refused in 2026.
    for (const Case& c : {Case{"2026-01-08", true}, Case{"2024-02-29", true}, Case{"2026-02-29", false},
                          Case{"2026-1-08", false}, Case{"2026-13-01", false}, Case{"26-01-08xx", false},
                          Case{"08/01/2026", false}})
        EXPECT_EQ(parse_date(c.text).has_value(), c.valid) << c.text;
    // The day's last time is 23:59, which keeps the minutes between 0 and 1439; "24:00" is not
    // taken as midnight. Hours need both digits, as time_text writes them: 485 gives "08:05".
    for (const Case& c : {Case{"08:00", true}, Case{"23:59", true}, Case{"24:00", false}, Case{"8:00", false},
                          Case{"08:60", false}, Case{"08h00", false}})
        EXPECT_EQ(parse_time(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(date_text(date(2026, 1, 8)), "2026-01-08");
    EXPECT_EQ(time_text(8 * 60 + 5), "08:05");
}

} // namespace
} // namespace plumaro::agenda
