// Saves merged with a file that another computer changed, conflict copies taken in, sync tools' own files.
#include "store/account_table.h"
#include "store/file_seam.h"
#include "store/merge.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace store = plumaro::store;
using store::GradeChange;
using store::MergeResult;
using store::SaveOutcome;
using store::TileChange;
using namespace plumaro::store::testing_support;

// Goes through the store's own parser, so members this version does not use come along as they
// would from a file. A text that does not parse fails the test with the parser's reason but gives
// back an empty list, so callers that index the result (`start[1]`) need a text that parses.
std::vector<store::Grade> grades_of(std::string_view text) {
    std::string why;
    auto grades = store::parse_grades(text, why);
    EXPECT_TRUE(grades) << why;
    return grades ? *grades : std::vector<store::Grade>{};
}

// Keeps the order, so one comparison of lists checks which grades are there, how many and in what
// place. Exact equality of doubles holds here because the values used, such as 15.0 or 9.0, have
// an exact binary form.
std::vector<double> values_of(const std::vector<store::Grade>& grades) {
    std::vector<double> out;
    for (const store::Grade& grade : grades)
        out.push_back(grade.value);
    return out;
}

// In list order, so a tile that is present but in the wrong place fails the comparison too.
std::vector<std::string> names_of(const std::vector<store::SubjectTile>& tiles) {
    std::vector<std::string> out;
    for (const store::SubjectTile& tile : tiles)
        out.push_back(tile.name);
    return out;
}

// `directory_iterator` gives entries in no set order and leaves out `.` and `..`; the sort makes
// two listings of the same folder equal.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Two grades that differ only in a member this version does not use.
constexpr std::string_view two_fifteens = R"([
  {"date": "01/12/2026", "value": 15.0, "scale": 20, "subject": "Maths", "comment": "contrôle"},
  {"date": "01/12/2026", "value": 15.0, "scale": 20, "subject": "Maths"},
  {"date": "02/12/2026", "value": 12.0, "scale": 20, "subject": "Anglais"}
])";

// Each case applies one change to its own copy of the same three grades, then checks both the
// result reported and the whole list left.
TEST(GradeChanges, AreAppliedToTheListAsItNowIs) {
    const std::vector<store::Grade> start = grades_of(two_fifteens);
    // `plain` and `commented` are equal in date, value, scale and subject and differ only by the
    // comment. A match on the four known members alone could take out the wrong one of the two.
    store::Grade plain = start[1];
    store::Grade commented = start[0];
    store::Grade english = start[2];
    // Not in `start`, so it serves both as the new grade of the adding and editing cases and as
    // the missing one of the `not_found` cases.
    store::Grade nine{"03/12/2026", 9.0, 20, "Maths"};

    struct Case {
        const char* what;
        GradeChange change;
        MergeResult result;
        // The expected list is these grades followed by `nine` when `nine_last` is set. For the
        // edit of `english`, which stands last at position 2, {0, 1} and then `nine` is the same
        // as a replacement in place.
        std::vector<std::size_t> kept; // positions of `start` left, in order
        bool nine_last;
    };
    // The two `not_found` cases keep all three positions: an edit whose target has gone is not
    // turned into an addition, so a grade deleted on another computer does not come back through
    // it.
    const Case cases[] = {
        {"added is appended", GradeChange::add(nine), MergeResult::applied, {0, 1, 2}, true},
        {"deleted matches all members, the unknown one too",
         GradeChange::remove(plain),
         MergeResult::applied,
         {0, 2},
         false},
        {"deleted with its unknown member",
         GradeChange::remove(commented),
         MergeResult::applied,
         {1, 2},
         false},
        {"edited is replaced in place", GradeChange::edit(english, nine), MergeResult::applied, {0, 1}, true},
        {"deleted but no longer there", GradeChange::remove(nine), MergeResult::not_found, {0, 1, 2}, false},
        {"edited but no longer there",
         GradeChange::edit(nine, english),
         MergeResult::not_found,
         {0, 1, 2},
         false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::vector<store::Grade> grades = start;
        EXPECT_EQ(store::apply_change(grades, one.change), one.result);
        std::vector<store::Grade> expected;
        for (std::size_t at : one.kept)
            expected.push_back(start[at]);
        if (one.nine_last)
            expected.push_back(nine);
        // Stops the test here when the sizes differ, since the loop below indexes both lists with
        // the same position.
        ASSERT_EQ(grades.size(), expected.size());
        // Compared with `same_grade` and not by value: the two 15.0 grades would look alike by
        // value, and a swap between them or a lost comment would go unseen.
        for (std::size_t at = 0; at < grades.size(); ++at)
            EXPECT_TRUE(store::same_grade(grades[at], expected[at])) << at;
    }
}

// Unlike an edited grade, a renamed tile that has gone is put back, because the change carries the
// whole tile and not just its name. The other changes to a missing tile report `not_found` and
// leave the list as it was.
TEST(TileChanges, AreMatchedByStoredName) {
    const std::vector<store::SubjectTile> start = {{"Maths", "#008a00", 1, 0, 2, 2, {}},
                                                   {"Arts", "#d80073", 4, 1, 1, 1, {}},
                                                   {"Physique", "#123456", 6, 0, 1, 1, {}}};
    const store::SubjectTile arts = start[1];
    // In no starting list, so it stands for a tile that another computer deleted while this one
    // still showed it.
    const store::SubjectTile gone{"Latin", "#000000", 6, 1, 1, 1, {}};
    struct Case {
        const char* what;
        TileChange change;
        MergeResult result;
        std::vector<std::string> names;
    };
    // The result tells whether the wish is met, not whether the list moved: renaming Latin to
    // "Arts" where an Arts already exists is `applied` with no second Arts added. Restoring Latin
    // at 1 pushes Arts from position 1 to 2, while restoring a tile whose name is present gives
    // `not_found` and no duplicate.
    const Case cases[] = {
        {"added",
         TileChange::add({"Nouveau", "#333333", 6, 0, 1, 1, {}}),
         MergeResult::applied,
         {"Maths", "Arts", "Physique", "Nouveau"}},
        {"renamed",
         TileChange::rename(arts, "Arts plastiques"),
         MergeResult::applied,
         {"Maths", "Arts plastiques", "Physique"}},
        {"renamed once gone comes back under its new name",
         TileChange::rename(gone, "Latin ancien"),
         MergeResult::applied,
         {"Maths", "Arts", "Physique", "Latin ancien"}},
        {"renamed the same way elsewhere",
         TileChange::rename(gone, "Arts"),
         MergeResult::applied,
         {"Maths", "Arts", "Physique"}},
        {"deleted", TileChange::remove("Arts"), MergeResult::applied, {"Maths", "Physique"}},
        {"deleted elsewhere first",
         TileChange::remove("Latin"),
         MergeResult::not_found,
         {"Maths", "Arts", "Physique"}},
        {"recoloured once gone",
         TileChange::recolour("Latin", "#ffffff"),
         MergeResult::not_found,
         {"Maths", "Arts", "Physique"}},
        {"restored to its place",
         TileChange::restore(gone, 1),
         MergeResult::applied,
         {"Maths", "Latin", "Arts", "Physique"}},
        {"restored but there already",
         TileChange::restore(arts, 0),
         MergeResult::not_found,
         {"Maths", "Arts", "Physique"}},
        {"coefficient of a tile gone",
         TileChange::set_coefficient("Latin", 3.0),
         MergeResult::not_found,
         {"Maths", "Arts", "Physique"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::vector<store::SubjectTile> tiles = start;
        EXPECT_EQ(store::apply_change(tiles, one.change), one.result);
        EXPECT_EQ(names_of(tiles), one.names);
    }
    // The table compares names only, so changes that touch another member are checked here on the
    // tile itself.
    std::vector<store::SubjectTile> tiles = start;
    EXPECT_EQ(store::apply_change(tiles, TileChange::recolour("Arts", "#abcdef")), MergeResult::applied);
    EXPECT_EQ(tiles[1].color, "#abcdef");
    // A recolouring must touch the colour alone; the tile's place stays what the file says.
    EXPECT_EQ(tiles[1].r, 4);
    EXPECT_EQ(store::apply_change(tiles, TileChange::set_coefficient("Arts", 2.5)), MergeResult::applied);
    EXPECT_EQ(tiles[1].coef, 2.5);
    // The second change is applied to the outcome of the first, and must not bring back the colour
    // the tile had before it.
    EXPECT_EQ(tiles[1].color, "#abcdef");
}

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder.
// The members are initialised in the order declared: `user` is made from `folder` and `notes` from
// `user`, so that order has to stay.
class MergingSaves : public ::testing::Test {
protected:
    TemporaryFolder folder;
    fs::path user = folder / "user_zoe";
    fs::path notes = user / "notes.json";

    // Only the pupil's folder is made; each test writes the `notes.json` it needs before reading
    // it.
    void SetUp() override { fs::create_directories(user); }

    // The window's list, read as the login reads it.
    store::HeldList<store::Grade> read_notes() {
        store::HeldList<store::Grade> held;
        // The stamp is taken before the contents are read. If the file is replaced between the
        // two, newer contents go with an older stamp and the next save sees a difference and looks
        // again. The other way round, old contents would carry the new stamp and the save would
        // write over the newcomer's grades.
        held.stamp = store::stamp_of(notes);
        auto read = store::read_user_notes(user);
        held.records = std::move(read.value);
        // The elements that are no usable grades travel beside the records, so that a later save
        // can write them back.
        held.kept = std::move(read.kept);
        return held;
    }
};

// The lost grades of a pupil logged in while a sync brought [15, 18]: her 9 is added to them.
TEST_F(MergingSaves, AGradeAddedGoesOnTopOfWhatAnotherComputerSaved) {
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"}])");
    // From here on `held` knows one grade and the stamp of that file; the write that follows goes
    // behind its back.
    store::HeldList<store::Grade> held = read_notes();
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                          {"date": "b", "value": 18.0, "scale": 20, "subject": "Physique", "comment": "TP"}])");

    const store::Grade nine{"c", 9.0, 20, "Maths"};
    // The window puts its change in its own list first and then hands the same change to the save.
    // The merge replaces the list with the one made from the file, which is why 9 is there once
    // and not twice in the check below.
    held.records.push_back(nine);
    EXPECT_EQ(store::save_grade_change(user, GradeChange::add(nine), held), SaveOutcome::merged);
    EXPECT_EQ(values_of(held.records), (std::vector<double>{15.0, 18.0, 9.0}));
    // Read again from disk, since a list right in memory says nothing about what was written.
    const std::vector<store::Grade> on_disk = store::read_user_notes(user).value;
    EXPECT_EQ(values_of(on_disk), (std::vector<double>{15.0, 18.0, 9.0}));
    EXPECT_NE(read_bytes(notes).find("\"comment\": \"TP\""), std::string::npos); // kept as it came

    // The next save, with nothing changed meanwhile, is a plain one.
    const store::Grade ten{"d", 10.0, 20, "Maths"};
    held.records.push_back(ten);
    // `written` and not `merged` shows that the merging save also left `held` in step with the
    // file it wrote; 10 then lands after the merged 15, 18 and 9.
    EXPECT_EQ(store::save_grade_change(user, GradeChange::add(ten), held), SaveOutcome::written);
    EXPECT_EQ(values_of(store::read_user_notes(user).value), (std::vector<double>{15.0, 18.0, 9.0, 10.0}));
}

// A pupil who never meets a sync gets the bytes of the plain save, whether the window knew the file's
// stamp or not, from a file in any form, with members this version does not use and unusable elements.
// A sync tool puts another computer's file in place while the save flushes its own (both the plain save
// and the merged one): that file is not written over; it is read again and the change goes on top of it.
TEST_F(MergingSaves, AFileReplacedWhileTheSaveFlushesIsMergedAgain) {
    // With false, the file is still the one read and the plain save is interrupted; with true, it
    // already holds an extra 2.0, so the save is merging when the replacement comes.
    for (const bool changed_before : {false, true}) {
        SCOPED_TRACE(changed_before);
        write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"}])");
        store::HeldList<store::Grade> held = read_notes();
        if (changed_before)
            write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                                  {"date": "z", "value": 2.0, "scale": 20, "subject": "Maths"}])");
        // Counts the flushes of `notes.json`. The post-increment makes the condition true at the
        // first flush only, so the second attempt finds a file that stays put; replacing it at
        // each flush would give the save no quiet moment to finish in.
        int replaced = 0;
        const store::ScopedFileFault sync_tool([&](store::FileStep step, const fs::path& file) {
            if (step == store::FileStep::sync_file && file == notes && replaced++ == 0) {
                // Written under another name and renamed over `notes.json`, so the file changes in
                // one step and the save can never meet it half written.
                const fs::path beside = user / ".syncthing.notes.json.tmp";
                write_bytes(
                    beside,
                    std::string(R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},)") +
                        (changed_before ? R"({"date": "z", "value": 2.0, "scale": 20, "subject": "Maths"},)"
                                        : "") +
                        R"({"date": "b", "value": 18.0, "scale": 20, "subject": "Maths"}])");
                fs::rename(beside, notes);
            }
            // No error is injected: the hook only uses the moment of the flush, and the save
            // itself goes on.
            return 0;
        });
        const store::Grade nine{"c", 9.0, 20, "Maths"};
        held.records.push_back(nine);
        EXPECT_EQ(store::save_grade_change(user, GradeChange::add(nine), held), SaveOutcome::merged);
        // One flush for the attempt that was overtaken and one for the attempt that went through.
        // A count of 1 would mean the replaced file was written over without being read again.
        EXPECT_EQ(replaced, 2);
        // The change goes on top of the newest file: with the earlier change that file holds 15, 2
        // and 18, so 9 comes fourth; without it, third.
        const std::vector<double> expected =
            changed_before ? std::vector<double>{15.0, 2.0, 18.0, 9.0} : std::vector<double>{15.0, 18.0, 9.0};
        EXPECT_EQ(values_of(store::read_user_notes(user).value), expected);
        EXPECT_EQ(values_of(held.records), expected);
        // Neither the overtaken attempt nor the simulated sync tool may leave a temporary file in
        // the pupil's folder.
        for (const auto& entry : fs::directory_iterator(user))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// The expected bytes are not spelled out but produced by the plain path, read then
// `write_user_notes`, from the same starting file. Any difference in form, order or kept elements
// between the two ways of saving then shows.
TEST_F(MergingSaves, AnUnchangedFileGetsThePlainSavesBytes) {
    // Awkward on purpose: compact spacing, whole numbers where the other tests write 15.0, an
    // unknown member, an element that is a string, and 1e400, which is beyond the range of a
    // double (about 1.8e308).
    const std::string odd = R"([{"date":"a","value":15,"scale":20,"subject":"Maths","comment":"x"},
        "not a grade", {"value": 1e400, "date": "b", "scale": 20.0, "subject": "Arts"}])";
    const store::Grade nine{"c", 9.0, 20, "Maths"};
    for (const bool stamp_known : {true, false}) {
        SCOPED_TRACE(stamp_known);
        write_bytes(notes, odd);
        store::HeldList<store::Grade> plain = read_notes();
        plain.records.push_back(nine);
        store::write_user_notes(user, plain.records, plain.kept);
        const std::string expected = read_bytes(notes);

        // The plain save has just rewritten the file in its own form, so the odd one is put back
        // for both ways to start from the same bytes.
        write_bytes(notes, odd);
        store::HeldList<store::Grade> held = read_notes();
        // An empty stamp says nothing about the file. The save still has to find that the contents
        // are those the window holds, and report `written` and not `merged`.
        if (!stamp_known)
            held.stamp = {};
        held.records.push_back(nine);
        EXPECT_EQ(store::save_grade_change(user, GradeChange::add(nine), held), SaveOutcome::written);
        EXPECT_TRUE(same_bytes(expected, read_bytes(notes)));
    }
}

TEST_F(MergingSaves, AnEditOfAGradeDeletedElsewhereChangesNothing) {
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                          {"date": "b", "value": 12.0, "scale": 20, "subject": "Maths"}])");
    store::HeldList<store::Grade> held = read_notes();
    // On one line, unlike the form the store saves in, so that even a rewrite with the same grades
    // would change the bytes compared below.
    const std::string other = R"([{"date": "b", "value": 12.0, "scale": 20, "subject": "Maths"}])";
    write_bytes(notes, other);

    // The grade as it was is copied before the window's list changes, because the edit is looked
    // up in the file by its old members.
    store::Grade before = held.records[0];
    store::Grade after = before;
    after.value = 16.0;
    held.records[0] = after;
    // The 15.0 has gone from the file, so the edit finds nothing to replace. Appending the 16.0
    // would undo the deletion made on the other computer.
    EXPECT_EQ(store::save_grade_change(user, GradeChange::edit(before, after), held),
              SaveOutcome::not_applied);
    EXPECT_EQ(read_bytes(notes), other);
    EXPECT_EQ(values_of(held.records), (std::vector<double>{12.0})); // memory follows the disk
}

TEST_F(MergingSaves, TileChangesGoOnTopOfTheFileAsItNowIs) {
    store::HeldList<store::SubjectTile> held;
    held.records = store::default_tiles();
    // Gives `held` and the file the same tiles to begin with, so that the only differences later
    // are the two made below.
    store::save_whole_tiles(user, held);
    // Another computer added "Physique".
    std::vector<store::SubjectTile> other = store::default_tiles();
    other.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    store::write_user_config(user, other);

    // Built before the name changes in the list: the change needs the tile under its old name to
    // find it in the file.
    const store::TileChange renamed = TileChange::rename(held.records[6], "Arts plastiques");
    held.records[6].name = "Arts plastiques";
    EXPECT_EQ(store::save_tile_change(user, renamed, held), SaveOutcome::merged);
    // The renamed tile keeps its seventh place and the other computer's Physique stays at the end:
    // neither side's change costs the other its own.
    const std::vector<std::string> expected = {"Maths",      "Français", "Anglais",         "Histoire",
                                               "Géographie", "Techno",   "Arts plastiques", "Musique",
                                               "Euro",       "Mentello", "Physique"};
    EXPECT_EQ(names_of(held.records), expected);
    EXPECT_EQ(names_of(store::read_user_config(user).value), expected);
}

// An import adds many grades in one change, and its undo takes out exactly those grades, found by all
// their members: what another computer added between the read and the save stays.
TEST_F(MergingSaves, AnImportAndItsUndoAreEachOneChangeOnTheFileAsItNowIs) {
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"}])");
    store::HeldList<store::Grade> held = read_notes();
    // Another computer adds 18 meanwhile, then a grade equal to one imported but with a comment.
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                          {"date": "b", "value": 18.0, "scale": 20, "subject": "Physique"},
                          {"date": "c", "value": 11.0, "scale": 20, "subject": "Maths", "comment": "oral"}])");
    // The first one equals the other computer's 11.0 in date, value, scale and subject, but has no
    // comment. They count as two grades, so both are expected after the merge.
    const std::vector<store::Grade> imported{{"c", 11.0, 20, "Maths"}, {"d", 7.0, 10, "Anglais"}};
    // The first list is taken out and the second appended. The undo further down is the same call
    // with `imported` in the other place.
    const GradeChange import = GradeChange::several({}, imported);
    EXPECT_EQ(store::apply_change(held.records, import), MergeResult::applied);
    EXPECT_EQ(store::save_grade_change(user, import, held), SaveOutcome::merged);
    // The file's three grades come first, the commented 11 among them, then the imported 11 and 7.
    EXPECT_EQ(values_of(store::read_user_notes(user).value),
              (std::vector<double>{15.0, 18.0, 11.0, 11.0, 7.0}));
    EXPECT_EQ(values_of(held.records), (std::vector<double>{15.0, 18.0, 11.0, 11.0, 7.0}));

    // The undo, after yet another grade came in: the grades imported go, the commented 11 and 12 stay.
    std::vector<store::Grade> on_disk = store::read_user_notes(user).value;
    // Written straight to disk and not through `held`, so the undo meets a file that `held` has
    // not read.
    on_disk.push_back({"e", 12.0, 20, "Arts"});
    store::write_user_notes(user, on_disk);
    const GradeChange undo = GradeChange::several(imported, {});
    // Starts at a number the call could not return with two grades to take out, so the check for 0
    // proves that it was set.
    std::size_t missing = 99;
    EXPECT_EQ(store::apply_change(held.records, undo, &missing), MergeResult::applied);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(store::save_grade_change(user, undo, held), SaveOutcome::merged);
    const std::vector<store::Grade> left = store::read_user_notes(user).value;
    // From 15, 18, 11 with comment, 11, 7 and 12, the undo takes the second 11 and the 7.
    EXPECT_EQ(values_of(left), (std::vector<double>{15.0, 18.0, 11.0, 12.0}));
    // The values alone do not tell which 11 was left, so the whole grade is compared, comment
    // included.
    EXPECT_TRUE(store::same_grade(left[2], grades_of(R"([{"date": "c", "value": 11.0, "scale": 20,
                                                          "subject": "Maths", "comment": "oral"}])")[0]));

    // Taken back once more, after the other computer deleted them: nothing is found, nothing written.
    const std::string before = read_bytes(notes);
    // With the stamp cleared, `held` claims no knowledge of the file, and the save has to decide
    // from the contents on disk. The first undo already took both grades out, which puts the file
    // in the state a deletion elsewhere would leave.
    held.stamp = {};
    EXPECT_EQ(store::apply_change(held.records, undo, &missing), MergeResult::not_found);
    // Both grades of the undo are missing. A count equal to the number asked for goes with
    // `not_found`; a lower one would still be `applied`.
    EXPECT_EQ(missing, 2u);
    EXPECT_EQ(store::save_grade_change(user, undo, held), SaveOutcome::not_applied);
    EXPECT_EQ(read_bytes(notes), before);
}

// Covers the rules of a change with several grades: one grade found or added is enough for
// `applied`, each grade listed takes out at most one equal grade, and those not found are counted
// and not treated as a failure.
TEST(GradeChanges, SeveralTakeOutTheLatestOfEqualGradesAndLeaveWhatIsGone) {
    const store::Grade a{"a", 10.0, 20, "Maths"};
    const store::Grade b{"b", 12.0, 20, "Maths"};
    const store::Grade c{"c", 14.0, 20, "Maths"};
    struct Case {
        const char* what;
        std::vector<store::Grade> start;
        GradeChange change;
        MergeResult result;
        std::vector<store::Grade> after;
        // How many of the grades to take out were not in the list; grades to add do not count.
        std::size_t missing;
    };
    // Taking `a` out of {a, b, a} must leave {a, b} and not {b, a}, which shows that the later one
    // goes. Taking {c, b} out of {a, b} removes b, counts c as missing and is still `applied`. A
    // change with both lists empty gives `not_found` with 0 missing.
    const Case cases[] = {
        {"appended in order", {a}, GradeChange::several({}, {b, c}), MergeResult::applied, {a, b, c}, 0},
        {"the latest of two equal goes",
         {a, b, a},
         GradeChange::several({a}, {}),
         MergeResult::applied,
         {a, b},
         0},
        {"each taken out once", {a, a, b}, GradeChange::several({a, a}, {}), MergeResult::applied, {b}, 0},
        {"one gone, the other taken out",
         {a, b},
         GradeChange::several({c, b}, {}),
         MergeResult::applied,
         {a},
         1},
        {"none there", {a}, GradeChange::several({b, c}, {}), MergeResult::not_found, {a}, 2},
        {"nothing at all", {a}, GradeChange::several({}, {}), MergeResult::not_found, {a}, 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::vector<store::Grade> grades = one.start;
        // Set again for each case to a number that none of them expects, so a count left untouched
        // fails.
        std::size_t missing = 99;
        EXPECT_EQ(store::apply_change(grades, one.change, &missing), one.result);
        EXPECT_EQ(grades, one.after);
        EXPECT_EQ(missing, one.missing);
    }
}

// The default tiles a first login writes never go over a config.json a sync brought in meanwhile.
TEST_F(MergingSaves, TheDefaultTilesAreWrittenOnlyWhileThereIsNoFile) {
    store::HeldList<store::SubjectTile> held;
    held.records = store::default_tiles();
    // True means the tiles were written. The file did not exist, since the fixture makes only the
    // folder.
    EXPECT_TRUE(store::save_tiles_if_missing(user, held));
    EXPECT_EQ(names_of(store::read_user_config(user).value), names_of(store::default_tiles()));
    // The stamp of the new file has to come back in `held`, or the next save would take the file
    // just written for somebody else's.
    EXPECT_EQ(held.stamp, store::stamp_of(user / "config.json"));

    // Another computer's list arrived between the read that found no file and the save.
    const std::string theirs = R"([{"name": "Physique", "color": "#123456", "r": 1, "c": 0, "w": 1, "h": 1,
                                   "teacher": "Mme Roy"}])";
    write_bytes(user / "config.json", theirs);
    // Still has the default tiles and an empty stamp, as a window would that found no file when it
    // read.
    store::HeldList<store::SubjectTile> fresh;
    fresh.records = store::default_tiles();
    // False means a file was there. The defaults in `fresh` are then dropped for the tiles in that
    // file and its stamp, so later changes start from the other computer's list.
    EXPECT_FALSE(store::save_tiles_if_missing(user, fresh));
    EXPECT_EQ(read_bytes(user / "config.json"), theirs);
    EXPECT_EQ(names_of(fresh.records), std::vector<std::string>{"Physique"});
    EXPECT_EQ(fresh.stamp, store::stamp_of(user / "config.json"));
}

// The form the window last read is the common base: a tile it had that the file lacks was deleted or
// renamed here, and the copy of the other computer does not bring it back.
TEST(ConflictCopies, ATileDeletedOrRenamedHereDoesNotComeBackFromACopy) {
    // Every tile gets the same colour and place, so the names alone decide what the merge does.
    const auto tile = [](const char* name) { return store::SubjectTile{name, "#123456", 1, 0, 1, 1, {}}; };
    const std::vector<std::string> base{"Maths", "Arts", "Latin"};
    struct Case {
        const char* what;
        std::vector<store::SubjectTile> file;
        std::vector<store::SubjectTile> copy;
        // A null pointer stands for no common base, which is not the same as a base with no names.
        const std::vector<std::string>* base;
        std::vector<std::string> after;
    };
    // A name in the copy that the file lacks is looked up in the base. In the first case Arts is
    // in the base, so it went here and stays out; Physique is not, so it is new and comes in. A
    // name the copy lacks takes nothing out of the file, which is why Arts remains beside Dessin.
    // With no base, Arts and Latin cannot be told from new tiles and both come in.
    const Case cases[] = {
        {"renamed here, a tile added there",
         {tile("Maths"), tile("Arts plastiques"), tile("Latin")},
         {tile("Maths"), tile("Arts"), tile("Latin"), tile("Physique")},
         &base,
         {"Maths", "Arts plastiques", "Latin", "Physique"}},
        {"deleted here",
         {tile("Maths"), tile("Arts")},
         {tile("Maths"), tile("Arts"), tile("Latin")},
         &base,
         {"Maths", "Arts"}},
        {"renamed there: the new name comes in, the old one stays",
         {tile("Maths"), tile("Arts"), tile("Latin")},
         {tile("Maths"), tile("Dessin"), tile("Latin")},
         &base,
         {"Maths", "Arts", "Latin", "Dessin"}},
        {"without a base every missing name comes in",
         {tile("Maths"), tile("Arts plastiques")},
         {tile("Maths"), tile("Arts"), tile("Latin")},
         nullptr,
         {"Maths", "Arts plastiques", "Arts", "Latin"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::vector<store::SubjectTile> tiles = one.file;
        store::take_in_tiles(tiles, one.copy, one.base);
        EXPECT_EQ(names_of(tiles), one.after);
    }

    // The same through the copy on disk.
    TemporaryFolder folder;
    store::HeldList<store::SubjectTile> held;
    held.records = {tile("Maths"), tile("Arts plastiques"), tile("Latin")};
    store::save_whole_tiles(folder.path(), held);
    // Written in the store's own saved form, so that the name of the file is what makes it a copy
    // and nothing in its contents.
    write_bytes(folder / "config.sync-conflict-20261221-101500-ABCDEFG.json",
                store::tiles_saved_form({tile("Maths"), tile("Arts"), tile("Latin"), tile("Physique")}));
    const std::vector<store::TakenIn> taken = store::take_in_tile_copies(folder.path(), held, &base);
    ASSERT_EQ(taken.size(), 1u);
    // Only Physique counts: Maths and Latin are there already, and Arts is held back by the base.
    EXPECT_EQ(taken[0].added, 1u);
    EXPECT_EQ(names_of(store::read_user_config(folder.path()).value),
              (std::vector<std::string>{"Maths", "Arts plastiques", "Latin", "Physique"}));
}

// Each row pairs a name found in a folder with the file it might be a copy of. The same entry can
// be a copy of one and not of another, so the answer depends on both.
TEST(ConflictCopies, AreKnownByTheNamesSyncToolsGiveThem) {
    struct Case {
        const char* entry;
        const char* file;
        bool copy;
    };
    // After a hyphen, a computer's name in capitals and digits makes a copy, but a school year
    // does not, even with T1 behind it. Confusing the two would pour a kept year into the current
    // gradebook: `notes-2025-2026-PC.json` has to belong to `notes-2025-2026.json` and not to
    // `notes.json`.
    const Case cases[] = {
        {"notes.sync-conflict-20261221-101500-ABCDEFG.json", "notes.json", true},
        {"notes (conflicted copy 2026-12-21 101500).json", "notes.json", true},
        {"notes (Zoé's conflicted copy 2026-12-21).json", "notes.json", true},
        {"notes (copie en conflit de Zoé 2026-12-21).json", "notes.json", true},
        {"notes-NOMDUPC.json", "notes.json", true},
        {"notes-DESKTOP-AB12CD.json", "notes.json", true},
        {"config.sync-conflict-20261221-101500-ABCDEFG.json", "config.json", true},
        {"config-NOMDUPC.json", "config.json", true},
        {"users (conflicted copy 2026-12-21 101500).json", "users.json", true},
        {"users.sync-conflict-20261221-101500-ABCDEFG.json", "users.json", true},
        // Plumaro's own files and everything else
        {"notes.json", "notes.json", false},
        {"notes-2025-2026.json", "notes.json", false},
        {"notes-2025.json", "notes.json", false},
        {"notes-2025-2026-T1.json", "notes.json", false},
        {"config-2025-2026.json", "config.json", false},
        {".notes.json.tmp-ab12CD", "notes.json", false},
        {"notes.json.merged-2026-12-21T10-15-00", "notes.json", false},
        {"notes.json.damaged-2026-12-21T10-15-00", "notes.json", false},
        {".syncthing.notes.json.tmp", "notes.json", false},
        {"notes (1).json", "notes.json", false},
        {"notes-Zoé.json", "notes.json", false},
        {"notes.sync-conflict-20261221-101500-ABCDEFG.json", "config.json", false},
        {"notesNOMDUPC.json", "notes.json", false},
        {"notes-.json", "notes.json", false},
        {"notes-NOMDUPC.json.txt", "notes.json", false},
        // The kept school years' files have copies of their own.
        {"notes-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json", "notes-2025-2026.json", true},
        {"notes-2025-2026 (conflicted copy 2026-12-21 101500).json", "notes-2025-2026.json", true},
        {"notes-2025-2026-NOMDUPC.json", "notes-2025-2026.json", true},
        {"agenda-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json", "agenda-2025-2026.json", true},
        {"agenda-2025-2026-PC.json", "agenda-2025-2026.json", true},
        // The kept years' files and their copies are not copies of the gradebook or the agenda.
        {"notes-2025-2026-PC.json", "notes.json", false},
        {"notes-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json", "notes.json", false},
        {"notes-2025-2026 (conflicted copy 2026-12-21 101500).json", "notes.json", false},
        {"agenda-2025-2026.json", "agenda.json", false},
        {"agenda-2025-2026-PC.json", "agenda.json", false},
        {"notes-2025-2026.json", "notes-2025-2026.json", false},
        {"notes-2024-2025-PC.json", "notes-2025-2026.json", false},
        {"notes-2025-2026.json.merged-2026-12-21T10-15-00", "notes-2025-2026.json", false},
    };
    // The names go in the message because the rows have no title of their own; a failure does not
    // stop the rows after it.
    for (const Case& one : cases)
        EXPECT_EQ(store::is_conflict_copy(one.entry, one.file), one.copy) << one.entry << " of " << one.file;
}

// Equal grades are counted and not just looked for, since a pupil can have the same mark twice on
// one day.
TEST(ConflictCopies, GradesTheFileLacksAreAddedOnce) {
    std::vector<store::Grade> grades = grades_of(R"([
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
      {"date": "b", "value": 12.0, "scale": 20, "subject": "Maths"}])");
    const std::vector<store::Grade> copy = grades_of(R"([
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
      {"date": "c", "value": 18.0, "scale": 20, "subject": "Maths"},
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
      {"date": "a", "value": 15.0, "scale": 20, "subject": "Maths", "comment": "oral"}])");
    // The copy has three plain 15.0 grades and the file two, so one is added. The 18 and the
    // commented 15 have no equal in the file and come in too, which makes 3.
    EXPECT_EQ(store::take_in_grades(grades, copy), 3U);
    // What comes in is appended in the order of the copy: 18, the third plain 15, then the
    // commented one.
    EXPECT_EQ(values_of(grades), (std::vector<double>{15.0, 15.0, 12.0, 18.0, 15.0, 15.0}));
    EXPECT_EQ(store::take_in_grades(grades, copy), 0U); // taken in twice, the same
}

TEST_F(MergingSaves, CopiesAreTakenInAndKeptAsideNeverDeleted) {
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"}])");
    write_bytes(user / "notes.sync-conflict-20261221-101500-ABCDEFG.json",
                R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                    {"date": "b", "value": 18.0, "scale": 20, "subject": "Maths"}])");
    write_bytes(user / "notes-NOMDUPC.json",
                R"([{"date": "c", "value": 9.0, "scale": 20, "subject": "Arts"}])");
    write_bytes(user / "notes (conflicted copy 2026-12-21 101500).json", "[{\"date\": "); // cut short
    // A kept school year beside the gradebook: its 1.0 must not show up among the grades below,
    // and the file must still be there at the end.
    write_bytes(user / "notes-2025-2026.json",
                R"([{"date": "z", "value": 1.0, "scale": 20, "subject": "Arts"}])");
    const std::size_t entries_before = folder_entries(user).size();

    store::HeldList<store::Grade> held = read_notes();
    const std::vector<store::TakenIn> taken = store::take_in_grade_copies(user, held);
    // The two readable copies. The one cut short does not parse and is not reported, and it does
    // not stop the others from being taken in.
    ASSERT_EQ(taken.size(), 2U);
    // In name order, "notes-" comes before "notes." because the hyphen sorts before the dot. The
    // order matters below, as it puts 9 ahead of 18 in the merged list.
    EXPECT_EQ(taken[0].copy.filename(), "notes-NOMDUPC.json");
    EXPECT_EQ(taken[0].added, 1U);
    EXPECT_EQ(taken[1].copy.filename(), "notes.sync-conflict-20261221-101500-ABCDEFG.json");
    // This copy holds 15 and 18, but the 15 is in the gradebook already, so one grade is added.
    EXPECT_EQ(taken[1].added, 1U);
    EXPECT_EQ(values_of(held.records), (std::vector<double>{15.0, 9.0, 18.0}));
    EXPECT_EQ(values_of(store::read_user_notes(user).value), (std::vector<double>{15.0, 9.0, 18.0}));
    for (const store::TakenIn& one : taken) {
        EXPECT_FALSE(fs::exists(one.copy));
        EXPECT_TRUE(fs::exists(one.kept_as));
        // `rfind` with position 0 can match only at the start, so a result of 0 means that the
        // name begins with this prefix.
        EXPECT_EQ(one.kept_as.filename().string().rfind("notes.json.merged-", 0), 0U);
        // If the name kept aside still counted as a copy, the next pass would take the same file
        // in again.
        EXPECT_FALSE(store::is_conflict_copy(one.kept_as.filename().string(), "notes.json"));
    }
    EXPECT_EQ(folder_entries(user).size(), entries_before); // renamed, nothing removed
    EXPECT_TRUE(fs::exists(user / "notes (conflicted copy 2026-12-21 101500).json")); // unusable: left
    EXPECT_TRUE(fs::exists(user / "notes-2025-2026.json"));

    // Nothing left to take in: nothing written.
    const std::string now = read_bytes(notes);
    // The unusable copy is still in the folder at this point, and it must not cause a write or a
    // report on later passes either.
    EXPECT_TRUE(store::take_in_grade_copies(user, held).empty());
    EXPECT_EQ(read_bytes(notes), now);
}

TEST(ConflictCopies, AccountsTheTableLacksComeWithTheirRecords) {
    TemporaryFolder folder;
    const fs::path users = folder / "users.json";
    // The two tables disagree about zoe, in both her hash and her `tutorial_done`, while only the
    // copy has léo, whose record carries a member this version does not use.
    write_bytes(users,
                R"({"zoe": {"password_hash": "h1", "birth_year": 2011, "tutorial_done": true, "score": 0}})");
    write_bytes(folder / "users.sync-conflict-20261221-101500-ABCDEFG.json",
                R"({"zoe": {"password_hash": "other", "birth_year": 2011, "tutorial_done": false, "score": 0},
                    "léo": {"password_hash": "h2", "birth_year": 2010, "tutorial_done": false, "score": 0, "pet": "chat"}})");
    store::UserTable table = store::read_users(users).value;
    const std::vector<store::TakenIn> taken = store::take_in_account_copies(users, table);
    ASSERT_EQ(taken.size(), 1U);
    // Accounts are compared by name: zoe exists here, so her other record is not an addition and
    // léo is the only one counted.
    EXPECT_EQ(taken[0].added, 1U);
    EXPECT_EQ(table.names(), (std::vector<std::string>{"zoe", "léo"}));
    // Checked in the raw bytes, because the table's names alone would not show whose hash was kept
    // or whether `pet` was written.
    const std::string saved = read_bytes(users);
    EXPECT_NE(saved.find("\"h1\""), std::string::npos); // this computer's zoe stays as she is
    EXPECT_NE(saved.find("\"pet\": \"chat\""), std::string::npos);
    EXPECT_EQ(saved.find("\"other\""), std::string::npos);
}

TEST(ConflictCopies, AnAccountTableReplacedWhileASignUpFlushesKeepsBoth) {
    TemporaryFolder folder;
    const fs::path users = folder / "users.json";
    write_bytes(users, R"({"zoe": {"password_hash": "h1"}})");
    store::UserTable table = store::read_users(users).value;
    // As with the gradebook, the table is swapped at the first flush of `users.json` only, so the
    // second attempt can finish.
    int replaced = 0;
    const store::ScopedFileFault sync_tool([&](store::FileStep step, const fs::path& file) {
        if (step == store::FileStep::sync_file && file == users && replaced++ == 0) {
            write_bytes(folder / ".syncthing.users.json.tmp",
                        R"({"zoe": {"password_hash": "h1"}, "mia": {"password_hash": "h3"}})");
            fs::rename(folder / ".syncthing.users.json.tmp", users);
        }
        return 0;
    });
    // The outcome is plainly `saved` although the table had to be read again on the way; the extra
    // account is seen only in the names checked below.
    EXPECT_EQ(store::save_account_change(
                  users, store::AccountChange::new_account("léo", {"h2", 2010, false, 0}), table),
              store::ChangeOutcome::saved);
    // Mia stands before léo because the sign-up is applied again to the table that arrived, and
    // not mia's account added to the one being saved.
    EXPECT_EQ(store::read_users(users).value.names(), (std::vector<std::string>{"zoe", "mia", "léo"}));
    EXPECT_EQ(table.names(), (std::vector<std::string>{"zoe", "mia", "léo"}));
}

// The temporary files need both their prefix and the `.tmp` ending, and the tools' own entries
// need the exact name. In the second list `.syncthing.rapport.pdf` lacks the ending, `.hidden.tmp`
// the prefix, and `.stfolder2` has one character too many; hiding those would hide a pupil's file.
TEST(SyncToolFiles, AreNeverAPupilsFiles) {
    for (const char* name : {".stfolder", ".stignore", ".stversions", ".syncthing.rapport.pdf.tmp",
                             "~syncthing~rapport.pdf.tmp"})
        EXPECT_TRUE(store::is_sync_tool_entry(name)) << name;
    for (const char* name : {"stfolder", ".stfolder2", "rapport.pdf", ".syncthing.rapport.pdf",
                             "syncthing.tmp", ".hidden.tmp", "~rapport.tmp"})
        EXPECT_FALSE(store::is_sync_tool_entry(name)) << name;
}

} // namespace

// A whole gradebook taken out (a school year kept in its own file) takes out the elements that are no
// grades with it; what another computer put in the file meanwhile, grades or not, stays.
TEST_F(MergingSaves, EmptyingTheGradebookTakesOutWhatIsNoGradeOnce) {
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                          {"odd": 1},
                          {"date": "b", "value": 12.0, "scale": 20, "subject": "Maths"},
                          {"odd": 1}])");
    store::HeldList<store::Grade> held = read_notes();
    // The two equal elements are held as two and not folded into one; the count matters for what
    // is taken out later.
    ASSERT_EQ(held.kept.size(), 2U);
    // Another computer adds a grade and a third {"odd": 1}, and one element of its own.
    write_bytes(notes, R"([{"date": "a", "value": 15.0, "scale": 20, "subject": "Maths"},
                          {"odd": 1},
                          {"date": "b", "value": 12.0, "scale": 20, "subject": "Maths"},
                          {"odd": 1},
                          {"date": "c", "value": 9.0, "scale": 20, "subject": "Anglais"},
                          {"odd": 1},
                          ["theirs"]])");
    // Built while `held` still has both lists, since they are emptied just below, as the window
    // does when the gradebook is put away.
    GradeChange emptied = GradeChange::several(held.records, {});
    emptied.kept_out = held.kept;
    held.records.clear();
    held.kept = {};
    // Two {"odd": 1} are to go and the file now has three, so one remains. The 15 and 12 go with
    // them, while the 9 and ["theirs"] were never in the change and stay.
    EXPECT_EQ(store::save_grade_change(user, emptied, held), SaveOutcome::merged);
    const std::string expected = R"([
  {
    "date": "c",
    "value": 9.0,
    "scale": 20,
    "subject": "Anglais"
  },
  {
    "odd": 1
  },
  [
    "theirs"
  ]
])";
    EXPECT_EQ(read_bytes(notes), expected);
    EXPECT_EQ(values_of(held.records), std::vector<double>{9.0});
    // The third {"odd": 1} and ["theirs"]: `held.kept`, emptied above, is filled again from the
    // merged file.
    EXPECT_EQ(held.kept.size(), 2U);

    // Only elements that are no grades left to take out, and the other computer took them already.
    write_bytes(notes, R"([{"odd": 2}])");
    held = read_notes();
    write_bytes(notes, R"([{"odd": 3}])");
    // With both lists empty the change has no grade to touch, so `kept_out` alone decides whether
    // there is anything to do.
    GradeChange only_kept = GradeChange::several({}, {});
    only_kept.kept_out = held.kept;
    held.kept = {};
    // {"odd": 2} has gone from the file and {"odd": 3} is not equal to it, so nothing matches. The
    // file keeps its one-line form, which shows that it was not written again.
    EXPECT_EQ(store::save_grade_change(user, only_kept, held), SaveOutcome::not_applied);
    EXPECT_EQ(read_bytes(notes), R"([{"odd": 3}])");
}
