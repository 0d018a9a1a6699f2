// Conflict copies of the kept school years' files: found by name, taken in with multiplicity, kept aside.
#include "store/document.h"
#include "store/merge.h"
#include "store/year_copies.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace store = plumaro::store;
using store::YearFile;
using namespace plumaro::store::testing_support;

// Runs the taking in of conflict copies against real files in temporary folders and checks what is
// on disk afterwards. Apart from the check of names, a test writes a main file with its copies,
// calls take_in_year_copies or take_in_agenda_copies, then compares the returned records, the
// elements now in the file and the names left in the folder. The helpers serve both ends of this:
// grade builds input, while elements and saved pass what was read and what is expected through the
// same saved_form, so the two sides can be compared as strings.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test
// that does not scan the rest of the name.
std::size_t starting_with(const fs::path& folder, const std::string& prefix) {
    std::size_t count = 0;
    for (const std::string& name : folder_entries(folder))
        count += name.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The value is written with a decimal part, so 15 becomes 15.0. Equal arguments give identical
// text, which is what makes repeated grades true duplicates in the tests below. The date goes in
// unescaped.
std::string grade(const std::string& date, int value) {
    return R"({"date": ")" + date + R"(", "value": )" + std::to_string(value) +
           R"(.0, "scale": 20, "subject": "Maths"})";
}

// The elements of a kept year's file as their saved forms, in file order.
std::vector<std::string> elements(const fs::path& file, YearFile kind) {
    std::string why;
    const std::optional<store::Node> document = store::parse_document(read_bytes(file), why);
    EXPECT_TRUE(document) << why;
    std::vector<std::string> out;
    // EXPECT_TRUE records the failure but does not stop the helper, so this return is what
    // prevents the empty optional from being dereferenced below.
    if (!document)
        return out;
    // A grades file is itself the list, while an agenda is an object that holds its list under
    // "homework".
    const store::Node* list = kind == YearFile::grades ? &*document : document->find("homework");
    EXPECT_NE(list, nullptr);
    if (list != nullptr)
        for (const store::Node& element : list->items())
            out.push_back(store::saved_form(element));
    return out;
}

// The element must be well-formed JSON, since the parsed result is dereferenced without a check;
// callers pass text built in the tests.
std::string saved(const std::string& element) {
    std::string why;
    return store::saved_form(*store::parse_document(element, why));
}

// A kept year's file is known by its exact name; its conflict copies are in the table of copies' names.
TEST(YearCopies, AYearsFileIsKnownByItsExactName) {
    // The year returned is the first of the two in the name.
    EXPECT_EQ(store::year_file_year("notes-2025-2026.json", YearFile::grades), 2025);
    EXPECT_EQ(store::year_file_year("agenda-2025-2026.json", YearFile::agenda), 2025);
    // Each name breaks one condition: years that do not follow each other, a suffix after the
    // years, no years at all, the other kind of file, and a letter among the digits.
    for (const char* other : {"notes-2025-2027.json", "notes-2025-2026-PC.json", "notes.json",
                              "agenda-2025-2026.json", "notes-20x5-2026.json"})
        EXPECT_FALSE(store::year_file_year(other, YearFile::grades)) << other;
}

// Three computers' copies of one kept year: each element the file lacks comes in once for each time a copy
// holds it beyond the file, in the copy's order; the gradebook and its own copies are left alone.
TEST(YearCopies, GradesTheYearLacksComeInWithMultiplicity) {
    TemporaryFolder user;
    // The same grade twice in the file sets the baseline: a copy must hold it a third time before
    // one more comes in.
    const std::string year = "[" + grade("01/06/2026", 15) + "," + grade("01/06/2026", 15) + "]";
    write_bytes(user / "notes-2025-2026.json", year);
    // Three grades of 15 against the file's two leave one to add. The 9 is also in the next copy
    // below, so it must not come in twice.
    write_bytes(user / "notes-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json",
                "[" + grade("01/06/2026", 15) + "," + grade("02/06/2026", 9) + "," + grade("01/06/2026", 15) +
                    "," + grade("01/06/2026", 15) + R"(, {"odd": true}])");
    write_bytes(user / "notes-2025-2026 (conflicted copy 2026-12-21 101500).json",
                "[" + grade("02/06/2026", 9) + "," + grade("03/06/2026", 4) + "]");
    write_bytes(user / "notes-2025-2026-PC.json", "[" + grade("03/06/2026", 4) + "]");
    const std::string gradebook = "[" + grade("01/12/2026", 12) + "]";
    write_bytes(user / "notes.json", gradebook);
    write_bytes(user / "notes-PC.json", "[" + grade("02/12/2026", 13) + "]");

    // The expected records follow the order of the names, where a space sorts before a hyphen and
    // a hyphen before a dot. The first copy brings 9 and 4; the PC copy then has nothing new, its
    // 4 being in already; the last brings the third 15 and the odd object, its 9 being in already.
    const std::vector<store::TakenIn> taken = store::take_in_year_copies(user.path(), YearFile::grades);
    ASSERT_EQ(taken.size(), 3U);
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (const store::TakenIn& one : taken)
        counts.emplace_back(one.copy.filename().string(), one.added);
    EXPECT_EQ(counts, (std::vector<std::pair<std::string, std::size_t>>{
                          {"notes-2025-2026 (conflicted copy 2026-12-21 101500).json", 2},
                          {"notes-2025-2026-PC.json", 0},
                          {"notes-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json", 2},
                      }));
    // The file's own two grades stay first, and additions follow copy by copy. An element that
    // does not look like a grade is carried over too.
    EXPECT_EQ(elements(user / "notes-2025-2026.json", YearFile::grades),
              (std::vector<std::string>{saved(grade("01/06/2026", 15)), saved(grade("01/06/2026", 15)),
                                        saved(grade("02/06/2026", 9)), saved(grade("03/06/2026", 4)),
                                        saved(grade("01/06/2026", 15)), saved(R"({"odd": true})")}));
    // Kept aside, under the year file's name; the gradebook and its copy are not touched.
    EXPECT_EQ(starting_with(user.path(), "notes-2025-2026.json.merged-"), 3U);
    // Six entries are the year file, three copies set aside, the gradebook and its copy. The total
    // shows that the copies no longer exist under their old names, even the one that added
    // nothing.
    EXPECT_EQ(folder_entries(user.path()).size(), 6U);
    EXPECT_EQ(read_bytes(user / "notes.json"), gradebook);
    EXPECT_TRUE(fs::exists(user / "notes-PC.json"));
    // Nothing left to take in.
    EXPECT_TRUE(store::take_in_year_copies(user.path(), YearFile::grades).empty());
}

TEST(YearCopies, AgendaEntriesComeInAndTheRestOfTheFileStays) {
    TemporaryFolder user;
    const std::string homework = R"({"id": "a1", "subject": "Maths", "due": "2026-03-02", "type": "test"})";
    const std::string talk =
        R"({"id": "b2", "subject": "Arts", "due": "2026-05-11", "type": "presentation"})";
    write_bytes(user / "agenda-2025-2026.json", R"({"note": "kept", "homework": [)" + homework + "]}");
    // The copy lists the new entry before the shared one, so the order checked below tells
    // appending apart from taking over the copy's order.
    write_bytes(user / "agenda-2025-2026-NOMDUPC.json", R"({"homework": [)" + talk + "," + homework + "]}");
    const std::vector<store::TakenIn> taken = store::take_in_year_copies(user.path(), YearFile::agenda);
    ASSERT_EQ(taken.size(), 1U);
    // Only the talk counts, as the homework is in the file already.
    EXPECT_EQ(taken[0].added, 1U);
    EXPECT_EQ(elements(user / "agenda-2025-2026.json", YearFile::agenda),
              (std::vector<std::string>{saved(homework), saved(talk)}));
    std::string why;
    // The "note" key exists only in the year file, so finding it shows that the rest of the object
    // survives when the list grows.
    EXPECT_EQ(store::parse_document(read_bytes(user / "agenda-2025-2026.json"), why)->find("note")->text(),
              "kept");
    EXPECT_EQ(starting_with(user.path(), "agenda-2025-2026.json.merged-"), 1U);
    // The grade years are not the agenda's.
    EXPECT_TRUE(store::take_in_year_copies(user.path(), YearFile::grades).empty());
}

// A copy whose year file is not here makes it; a year file that cannot be used keeps its copies waiting
// beside it; a copy that is not such a file stays where it is.
TEST(YearCopies, WhatCannotBeReadIsLeftWhereItIs) {
    TemporaryFolder user;
    // There is no notes-2024-2025.json in the folder; taking in this copy has to create it.
    write_bytes(user / "notes-2024-2025-PC.json", "[" + grade("01/06/2025", 11) + "]");
    // The text stops in the middle of an object, so it does not parse.
    const std::string damaged = "[{\"date\": ";
    write_bytes(user / "notes-2025-2026.json", damaged);
    write_bytes(user / "notes-2025-2026-PC.json", "[" + grade("01/06/2026", 12) + "]");
    write_bytes(user / "agenda-2025-2026.json", R"({"homework": []})");
    // Well-formed JSON, but an array where an agenda is an object.
    write_bytes(user / "agenda-2025-2026-PC.json", "[1, 2]");

    // The one record is for 2024-2025. The copy of the damaged year yields no record at all,
    // unlike a copy that was read and added 0.
    const std::vector<store::TakenIn> grades = store::take_in_year_copies(user.path(), YearFile::grades);
    ASSERT_EQ(grades.size(), 1U);
    EXPECT_EQ(grades[0].copy.filename(), "notes-2024-2025-PC.json");
    EXPECT_EQ(elements(user / "notes-2024-2025.json", YearFile::grades),
              (std::vector<std::string>{saved(grade("01/06/2025", 11))}));
    EXPECT_EQ(read_bytes(user / "notes-2025-2026.json"), damaged);
    EXPECT_TRUE(fs::exists(user / "notes-2025-2026-PC.json"));

    EXPECT_TRUE(store::take_in_year_copies(user.path(), YearFile::agenda).empty());
    EXPECT_TRUE(fs::exists(user / "agenda-2025-2026-PC.json"));
    // Comparing bytes rather than elements would also reveal a rewrite that changed only the
    // layout.
    EXPECT_EQ(read_bytes(user / "agenda-2025-2026.json"), R"({"homework": []})");
}

// The pupil's agenda itself: what a copy holds beyond the file comes in by id; what the file has stays as
// it has it; the kept years' agendas are never its copies.
TEST(AgendaCopies, EntriesAndLessonsTheFileLacksComeInByIdAndTheFileKeepsItsOwn) {
    TemporaryFolder user;
    const std::string kept = R"({"id": "a1", "subject": "Maths", "due": "2026-03-02", "type": "test"})";
    // Same id as the kept entry but another date and a "done" mark: the id alone decides that the
    // file has it, so this version must not appear.
    const std::string edited_there =
        R"({"id": "a1", "subject": "Maths", "due": "2026-03-09", "type": "test", "done": true})";
    const std::string new_there = R"({"id": "b2", "subject": "Arts", "due": "2026-05-11", "type": "other"})";
    // Without an id there is nothing to match on; the copy holds this entry twice, and both are
    // expected.
    const std::string no_id = R"({"subject": "Arts", "due": "2026-05-12"})";
    const std::string lesson =
        R"({"id": "l1", "day": 2, "start": "08:00", "end": "09:00", "subject": "SVT"})";
    // This agenda has no "lessons" key, so the lesson from the copy also needs its list created.
    write_bytes(user / "agenda.json",
                R"({"week_a": "2026-01-05", "reminder": "18:00", "homework": [)" + kept + "]}");
    write_bytes(user / "agenda.sync-conflict-20261221-101500-ABCDEFG.json",
                R"({"week_a": "2026-01-12", "reminder": "07:00", "homework": [)" + edited_there + "," +
                    new_there + "," + no_id + "," + no_id + R"(], "lessons": [)" + lesson + "]}");
    write_bytes(user / "agenda-2025-2026.json", R"({"homework": []})");
    const std::string year_bytes = read_bytes(user / "agenda-2025-2026.json");

    // The second round repeats the checks on the file after a call that should find nothing.
    // Entries without an id would show up doubled here if the copy were taken in again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the copy" : "nothing left to take in");
        const std::vector<store::TakenIn> taken = store::take_in_agenda_copies(user.path());
        // This must be fatal, because taken[0] is read just below.
        ASSERT_EQ(taken.size(), round == 0 ? 1U : 0U);
        if (round == 0) {
            EXPECT_EQ(taken[0].added, 4U); // b2, the two without id, the lesson
        }
        std::string why;
        const std::optional<store::Node> now = store::parse_document(read_bytes(user / "agenda.json"), why);
        ASSERT_TRUE(now) << why;
        std::vector<std::string> homework;
        for (const store::Node& element : now->find("homework")->items())
            homework.push_back(store::saved_form(element));
        EXPECT_EQ(homework,
                  (std::vector<std::string>{saved(kept), saved(new_there), saved(no_id), saved(no_id)}));
        // A missing list has to end the test here, before the pointer is followed.
        ASSERT_NE(now->find("lessons"), nullptr);
        ASSERT_EQ(now->find("lessons")->items().size(), 1U);
        EXPECT_EQ(store::saved_form(now->find("lessons")->items()[0]), saved(lesson));
        EXPECT_EQ(now->find("week_a")->text(), "2026-01-05");
        EXPECT_EQ(now->find("reminder")->text(), "18:00");
    }
    EXPECT_EQ(starting_with(user.path(), "agenda.json.merged-"), 1U);
    // This name also begins with "agenda-", as a copy such as agenda-PC.json would, yet the file
    // must be neither absorbed nor changed.
    EXPECT_EQ(read_bytes(user / "agenda-2025-2026.json"), year_bytes);
    EXPECT_TRUE(store::take_in_year_copies(user.path(), YearFile::agenda).empty());
}

TEST(AgendaCopies, AnAgendaThatCannotBeReadKeepsItsCopiesWaiting) {
    // The first case does not parse, the second parses but is no object, and the third is an
    // object whose "lessons" is a number. All three must leave the folder alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"damaged file", R"({"homework": [)"},
        {"not an agenda", "[1, 2]"},
        {"a list that is no list", R"({"lessons": 3})"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TemporaryFolder user;
        write_bytes(user / "agenda.json", bytes);
        // The copy is a readable agenda with one entry, so it is the state of agenda.json that
        // holds it back.
        write_bytes(user / "agenda-PC.json", R"({"homework": [{"id": "z9", "due": "2026-05-11"}]})");
        EXPECT_TRUE(store::take_in_agenda_copies(user.path()).empty());
        EXPECT_EQ(read_bytes(user / "agenda.json"), bytes);
        EXPECT_TRUE(fs::exists(user / "agenda-PC.json"));
    }
}

} // namespace
