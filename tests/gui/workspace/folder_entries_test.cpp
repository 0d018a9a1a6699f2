// The entries of a subject folder as the pupil works with them, on their own (no Qt): listed with kind,
// size and date; renamed and moved only while the name still holds the entry listed, never over another
// entry, never a link, never out of the user folder; new folders owner-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/folder_entries.h"
#include "tests/gui/workspace/file_test_support.h"

namespace fs = std::filesystem;
using namespace plumaro::workspace;
using plumaro::workspace::file_tests::error_of;
using plumaro::workspace::file_tests::read;
using plumaro::workspace::file_tests::write;

namespace {

// root/user_zoe/Histoire (the subject folder) and root/Dehors (outside the user folder).
class FolderEntries : public ::testing::Test {
protected:
    // Each test gets its own tree under the temporary folder. A failed ASSERT here makes gtest
    // skip the test body, but TearDown still runs.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plumaro-entries-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and root
        // can be set from pattern only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        user_dir = root / "user_zoe";
        subject_dir = user_dir / "Histoire";
        outside = root / "Dehors";
        // This also creates user_zoe, the parent, which must exist before it is opened below.
        fs::create_directories(subject_dir);
        fs::create_directories(outside);
        // The user folder is opened first because the subject folder is then opened relative to
        // it, by a path that starts below user_zoe.
        user = open_user_folder(user_dir);
        subject = open_inside(user, "Histoire", false);
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        // remove_all deletes symbolic links themselves and does not descend into what they point
        // to.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Takes a new listing at each call, so the result describes the folder at that moment. Tests
    // that need a stale description keep the returned value while they change the disk. A missing
    // name is recorded as a non-fatal failure and gives empty details, since ASSERT macros cannot
    // be used in a function that returns a value.
    EntryDetails listed(const std::string& name) {
        // The temporary listing lives until the loop ends, and the return copies the entry out of
        // it, so no reference outlives the list.
        for (EntryDetails& entry : list_entry_details(subject))
            if (entry.name == name)
                return entry;
        ADD_FAILURE() << name << " is not listed";
        return {};
    }

    fs::path root, user_dir, subject_dir, outside;
    OpenFolder user, subject;
};

} // namespace

TEST_F(FolderEntries, ListsKindSizeAndDateOfEachEntry) {
    // Five characters, hence the size of 5 expected below.
    write(subject_dir / "cours.pdf", "12345");
    fs::create_directory(subject_dir / "Chapitre 1");
    fs::create_symlink(outside, subject_dir / "lien");
    // The first element is the access time and the second the modification time. Both have zero
    // nanoseconds, so the date can be compared for exact equality.
    struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (subject_dir / "cours.pdf").c_str(), times, 0), 0);

    const EntryDetails file = listed("cours.pdf");
    EXPECT_EQ(file.kind, EntryKind::file);
    EXPECT_EQ(file.size, 5u);
    EXPECT_EQ(file.modified, 1'700'000'000);
    EXPECT_EQ(listed("Chapitre 1").kind, EntryKind::folder);
    // A folder is reported with size 0, not with the size the file system gives its directory.
    EXPECT_EQ(listed("Chapitre 1").size, 0u);
    EXPECT_EQ(listed("lien").kind, EntryKind::link); // never followed, even to look at
    // The exact count shows that nothing beyond the three entries made here is listed, such as "."
    // or "..".
    EXPECT_EQ(list_entry_details(subject).size(), 3u);
}

// One row of the table: a name and the answer expected for it, where NameProblem::none means the
// name is accepted.
struct NameCase {
    const char* name;
    NameProblem problem;
};

class EntryNames : public ::testing::TestWithParam<NameCase> {};

// The name is added to the failure message because one body serves the whole table.
TEST_P(EntryNames, RefusedAsSubjectNamesAre) {
    EXPECT_EQ(entry_name_problem(GetParam().name), GetParam().problem) << GetParam().name;
}

// The rows pair near misses: ".notes" passes while "." and "..." do not, so a leading dot alone is
// no reason to refuse. The literal before "fdp.exe" is split because the hex escape would
// otherwise take the "f" as another digit. Its three bytes are U+202E, which makes the text after
// it display right to left, so "fdp.exe" would look like "exe.pdf". The bytes ff fe are not valid
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryNames,
    ::testing::Values(NameCase{"Chapitre 3", NameProblem::none}, NameCase{"cours (2).pdf", NameProblem::none},
                      NameCase{".notes", NameProblem::none}, NameCase{"Évaluation", NameProblem::none},
                      NameCase{"", NameProblem::empty}, NameCase{".", NameProblem::unsafe},
                      NameCase{"..", NameProblem::unsafe}, NameCase{"...", NameProblem::unsafe},
                      NameCase{"a/b", NameProblem::unsafe}, NameCase{"a\\b", NameProblem::unsafe},
                      NameCase{"c:", NameProblem::unsafe},
                      NameCase{"ligne\nsuite", NameProblem::forbidden_characters},
                      NameCase{"\xE2\x80\xAE"
                               "fdp.exe",
                               NameProblem::forbidden_characters},
                      NameCase{"\xff\xfe", NameProblem::forbidden_characters},
                      NameCase{"config.json", NameProblem::reserved},
                      NameCase{".plumaro-import-x", NameProblem::reserved}));

// One listing of cours.pdf serves all the attempts on that file. The refused ones must leave the
// file as listed, or the later successful rename would not return done.
TEST_F(FolderEntries, RenameKeepsContentAndNeverReplaces) {
    write(subject_dir / "cours.pdf", "cours");
    write(subject_dir / "devoir.pdf", "devoir");
    fs::create_directory(subject_dir / "Chapitre 1");
    const EntryDetails cours = listed("cours.pdf");

    EXPECT_EQ(rename_entry(user, subject, cours, "devoir.pdf"), EntryChange::name_taken);
    // A folder holds its name just as a file does, so a file cannot take it.
    EXPECT_EQ(rename_entry(user, subject, cours, "Chapitre 1"), EntryChange::name_taken);
    // "é" typed as e and a combining accent names the same file as the precomposed "é".
    write(subject_dir / "r\xC3\xA9sum\xC3\xA9.pdf", "resume");
    // The two spellings differ in bytes (C3 A9 against 65 CC 81), so comparing raw bytes would
    // miss the clash.
    EXPECT_EQ(rename_entry(user, subject, cours, "re\xCC\x81sume\xCC\x81.pdf"), EntryChange::name_taken);
    fs::remove(subject_dir / "r\xC3\xA9sum\xC3\xA9.pdf");
    // The result code alone would not show an overwrite, so the content of the entry in the way is
    // read back.
    EXPECT_EQ(read(subject_dir / "devoir.pdf"), "devoir");
    EXPECT_EQ(rename_entry(user, subject, cours, "../évasion.pdf"), EntryChange::bad_name);
    EXPECT_EQ(rename_entry(user, subject, cours, ".."), EntryChange::bad_name);
    EXPECT_TRUE(fs::exists(subject_dir / "cours.pdf"));

    EXPECT_EQ(rename_entry(user, subject, cours, "Leçon 1.pdf"), EntryChange::done);
    EXPECT_EQ(read(subject_dir / "Leçon 1.pdf"), "cours");
    EXPECT_FALSE(fs::exists(subject_dir / "cours.pdf"));
    // The listing is stale now: the old name holds nothing.
    EXPECT_EQ(rename_entry(user, subject, cours, "autre.pdf"), EntryChange::gone);

    // A folder is renamed with what it holds.
    write(subject_dir / "Chapitre 1" / "a.txt", "a");
    EXPECT_EQ(rename_entry(user, subject, listed("Chapitre 1"), "Chapitre 2"), EntryChange::done);
    EXPECT_EQ(read(subject_dir / "Chapitre 2" / "a.txt"), "a");
}

// The details taken at listing time are used again after the disk has changed twice. Each time the
// name still exists but holds something else, which must give changed and not gone.
TEST_F(FolderEntries, AnEntryReplacedOrSwappedForALinkAfterListingIsLeftAlone) {
    write(subject_dir / "cours.pdf", "cours");
    write(outside / "secret.txt", "secret");
    const EntryDetails cours = listed("cours.pdf");

    // Another program puts a link (out of the user folder) in the file's place after the listing.
    fs::remove(subject_dir / "cours.pdf");
    fs::create_symlink(outside / "secret.txt", subject_dir / "cours.pdf");
    // The answer is changed and not is_link, because the listing described a file and the link
    // appeared later.
    EXPECT_EQ(rename_entry(user, subject, cours, "nouveau.pdf"), EntryChange::changed);
    fs::create_directory(subject_dir / "Chapitre 1");
    const OpenFolder chapter = open_inside(user, "Histoire/Chapitre 1", false);
    // Moving makes the same check as renaming. The destination is a valid empty folder, so only
    // the swapped source can cause the refusal.
    EXPECT_EQ(move_entry(user, subject, cours, chapter), EntryChange::changed);
    EXPECT_TRUE(fs::is_symlink(subject_dir / "cours.pdf"));
    EXPECT_FALSE(fs::exists(subject_dir / "nouveau.pdf"));
    EXPECT_TRUE(fs::is_empty(subject_dir / "Chapitre 1"));
    EXPECT_EQ(read(outside / "secret.txt"), "secret");

    // Another file of the same name (a new copy by another program) is not the one listed either.
    fs::remove(subject_dir / "cours.pdf");
    write(subject_dir / "autre", "autre");
    // Both contents are 5 bytes long ("cours" and "autre") and both entries are plain files, so
    // neither kind nor size can tell the new file from the listed one.
    fs::rename(subject_dir / "autre", subject_dir / "cours.pdf");
    EXPECT_EQ(rename_entry(user, subject, cours, "nouveau.pdf"), EntryChange::changed);
    EXPECT_EQ(read(subject_dir / "cours.pdf"), "autre");
}

// Here the link was already there when listed, so the entry matches its listing and is refused for
// its kind, with is_link.
TEST_F(FolderEntries, LinksAreNeitherRenamedNorMoved) {
    fs::create_symlink(outside, subject_dir / "lien");
    fs::create_directory(subject_dir / "Chapitre 1");
    const EntryDetails link = listed("lien");
    EXPECT_EQ(rename_entry(user, subject, link, "autre"), EntryChange::is_link);
    EXPECT_EQ(move_entry(user, subject, link, open_inside(user, "Histoire/Chapitre 1", false)),
              EntryChange::is_link);
    EXPECT_TRUE(fs::is_symlink(subject_dir / "lien"));
}

TEST_F(FolderEntries, MovesIntoSubFoldersInsideTheUserFolderOnly) {
    write(subject_dir / "cours.pdf", "cours");
    // No other line creates Chapitre 1, so the open_inside call below depends on write having made
    // the folder.
    write(subject_dir / "Chapitre 1" / "cours.pdf", "ancien");
    fs::create_directories(subject_dir / "Chapitre 2" / "Partie A");
    const OpenFolder chapter1 = open_inside(user, "Histoire/Chapitre 1", false);
    const OpenFolder chapter2 = open_inside(user, "Histoire/Chapitre 2", false);
    const OpenFolder part = open_inside(user, "Histoire/Chapitre 2/Partie A", false);
    const EntryDetails cours = listed("cours.pdf");

    EXPECT_EQ(move_entry(user, subject, cours, chapter1), EntryChange::name_taken);
    EXPECT_EQ(read(subject_dir / "Chapitre 1" / "cours.pdf"), "ancien");
    // Moving to the folder the entry is already in has its own result. Otherwise the entry would
    // meet its own name there and be reported as name_taken.
    EXPECT_EQ(move_entry(user, subject, cours, subject), EntryChange::same_folder);
    EXPECT_EQ(move_entry(user, subject, cours, chapter2), EntryChange::done);
    EXPECT_EQ(read(subject_dir / "Chapitre 2" / "cours.pdf"), "cours");

    // A folder never into itself or one of its own folders.
    EXPECT_EQ(move_entry(user, subject, listed("Chapitre 2"), part), EntryChange::into_itself);
    // The destination may be the folder itself as well as one below it; both cases give
    // into_itself.
    EXPECT_EQ(move_entry(user, subject, listed("Chapitre 2"), chapter2), EntryChange::into_itself);
    EXPECT_TRUE(fs::exists(subject_dir / "Chapitre 2" / "Partie A"));
    EXPECT_EQ(move_entry(user, subject, listed("Chapitre 2"), chapter1), EntryChange::done);
    // The file moved into Chapitre 2 earlier has travelled with it, now two levels below the
    // subject folder.
    EXPECT_TRUE(fs::exists(subject_dir / "Chapitre 1" / "Chapitre 2" / "cours.pdf"));

    // A sub-folder that is a link out of the user folder is never a destination.
    fs::create_symlink(outside, subject_dir / "Dehors");
    EXPECT_EQ(error_of([&] { open_inside(user, "Histoire/Dehors", false); }), ELOOP);
    // A destination moved out of the user folder after it was opened takes nothing.
    write(subject_dir / "devoir.pdf", "devoir");
    const EntryDetails devoir = listed("devoir.pdf");
    // The folder leaves the user folder while chapter1, opened beforehand, is still in use.
    // Checking the path only at opening time would not notice this.
    fs::rename(subject_dir / "Chapitre 1", outside / "Chapitre 1");
    // This refusal comes as an error with a code, which error_of catches, and not as an
    // EntryChange value like the refusals above.
    EXPECT_EQ(error_of([&] { move_entry(user, subject, devoir, chapter1); }), ELOOP);
    EXPECT_TRUE(fs::exists(subject_dir / "devoir.pdf"));
}

TEST_F(FolderEntries, NewFoldersAreOwnerOnlyAndNeverOverAnEntry) {
    EXPECT_EQ(make_folder(user, subject, "Chapitre 3"), EntryChange::done);
    struct stat status {};
    ASSERT_EQ(::stat((subject_dir / "Chapitre 3").c_str(), &status), 0);
    // The mask drops the file type bits. 0700 gives the owner read, write and search rights, and
    // nothing to the group or others; 0755, for example, would fail here.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(make_folder(user, subject, "Chapitre 3"), EntryChange::name_taken);
    write(subject_dir / "notes.txt", "n");
    EXPECT_EQ(make_folder(user, subject, "notes.txt"), EntryChange::name_taken);
    EXPECT_EQ(read(subject_dir / "notes.txt"), "n");
    // The link's target does not exist, so a check that follows links would find the name free.
    fs::create_symlink(outside / "nulle part", subject_dir / "lien");
    EXPECT_EQ(make_folder(user, subject, "lien"), EntryChange::name_taken); // not made where the link leads
    EXPECT_FALSE(fs::exists(outside / "nulle part"));
    EXPECT_EQ(make_folder(user, subject, "../Dehors2"), EntryChange::bad_name);
    // "../Dehors2" taken from Histoire would land directly in user_zoe, so that is where its
    // absence is checked.
    EXPECT_FALSE(fs::exists(user_dir / "Dehors2"));
}

// Three levels under A, one folder B, a plain file and a link make a tree in which each limit and
// each exclusion changes the result.
TEST_F(FolderEntries, FoldersBelowFollowNoLinkAndStopAtTheirLimits) {
    fs::create_directories(subject_dir / "A" / "A1" / "A11");
    fs::create_directories(subject_dir / "B");
    write(subject_dir / "fichier.txt", "f");
    fs::create_directories(outside / "Loin");
    fs::create_symlink(outside, subject_dir / "lien");
    std::vector<std::string> found;
    // The limits 8 and 100 are well above what the tree holds, so this call shows the full result.
    // Following the link would add names such as "lien/Loin".
    for (const FoundFolder& folder : folders_below(user, subject, 8, 100))
        found.push_back(folder.relative.string());
    // Sorting keeps the test from depending on the order in which the folders are found.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"A", "A/A1", "A/A1/A11", "B"}));
    // With a depth of 1 only A and B remain; A/A1 and A/A1/A11 lie deeper.
    EXPECT_EQ(folders_below(user, subject, 1, 100).size(), 2u);
    // The depth allows all four folders here, so it is the count of 2 that ends the search.
    EXPECT_EQ(folders_below(user, subject, 8, 2).size(), 2u);
}
