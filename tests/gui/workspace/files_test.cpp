// The workspace's file layer on its own: every folder is reached through descriptors and checked by its
// real path, so no symbolic link leads an operation out of the user folder; the trash gets real paths of
// regular files and folders only; imported files and created folders are owner-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/home_trash.h"
#include "files/workspace_files.h"
#include "store/file_seam.h"
#include "store/read_failure.h"
#include "tests/gui/workspace/file_test_support.h"

namespace fs = std::filesystem;
using namespace plumaro::workspace;
using plumaro::store::FileStep;
using plumaro::store::ScopedFileFault;
using plumaro::workspace::file_tests::error_of;
using plumaro::workspace::file_tests::read;
using plumaro::workspace::file_tests::write;

namespace {

// base/user_zoe (the user folder), base/user_bob (another account) and home/Dehors (outside the data).
class WorkspaceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plumaro-workspace-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = fs::canonical(pattern);
        user_dir = root / "Plumaro" / "user_zoe";
        bob = root / "Plumaro" / "user_bob";
        outside = root / "Dehors";
        fs::create_directories(user_dir / "Maths");
        write(bob / "Anglais" / "essai.txt", "bob");
        write(outside / "garder.txt", "garder");
        saved_mask = ::umask(022);
    }
    void TearDown() override {
        ::umask(saved_mask);
        fs::remove_all(root);
    }
    OpenFolder user() { return open_user_folder(user_dir); }

    fs::path root, user_dir, bob, outside;
    mode_t saved_mask = 0;
};

} // namespace

TEST_F(WorkspaceFiles, LinksMayStayInsideButNeverLeadOut) {
    fs::create_directory_symlink(bob / "Anglais", user_dir / "Anglais");
    fs::create_directory_symlink(outside, user_dir / "Dehors");
    fs::create_directory_symlink(user_dir, user_dir / "Moi");
    fs::create_directory_symlink(user_dir / "Maths", user_dir / "Calcul");
    const OpenFolder zoe = user();
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Anglais", false); }), ELOOP);
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Dehors", false); }), ELOOP);
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Moi", false); }), ELOOP); // the user folder is not a subject
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Moi/Maths", false); }), ELOOP);
    EXPECT_EQ(open_inside(zoe, "Calcul", false).path(), user_dir / "Maths");
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Absent", false); }), ENOENT);
    EXPECT_EQ(error_of([&] { open_inside(zoe, "../user_bob", false); }), EINVAL);
    write(user_dir / "Fichier", "x");
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Fichier", true); }), ENOTDIR);
}

TEST_F(WorkspaceFiles, FoldersAreCreatedOwnerOnlyAndNeverThroughALinkOut) {
    fs::create_directory_symlink(outside, user_dir / "Dehors");
    const OpenFolder zoe = user();
    EXPECT_EQ(error_of([&] { open_inside(zoe, "Dehors/Nouveau", true); }), ELOOP);
    EXPECT_FALSE(fs::exists(outside / "Nouveau"));
    const OpenFolder made = open_inside(zoe, "Sciences/Chimie", true);
    EXPECT_EQ(made.path(), user_dir / "Sciences" / "Chimie");
    EXPECT_EQ(fs::status(user_dir / "Sciences").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(user_dir / "Sciences" / "Chimie").permissions(), fs::perms::owner_all);
}

TEST_F(WorkspaceFiles, DeletingAnEntryTrashesFilesDeletesLinksAndKeepsFolders) {
    write(user_dir / "Maths" / "fiche.txt", "fiche");
    write(user_dir / "Maths" / "cours" / "un.txt", "1");
    fs::create_symlink(outside / "garder.txt", user_dir / "Maths" / "lien");
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    std::vector<fs::path> trashed;
    const Trash trash{[&](const fs::path& path) {
                          trashed.push_back(path);
                          fs::rename(path, root / "corbeille");
                          return true;
                      },
                      {}};
    EXPECT_EQ(delete_entry(zoe, maths, "fiche.txt", trash), DeleteOutcome::trashed);
    EXPECT_EQ(trashed, std::vector<fs::path>{user_dir / "Maths" / "fiche.txt"});
    EXPECT_EQ(read(root / "corbeille"), "fiche");
    EXPECT_EQ(delete_entry(zoe, maths, "lien", trash), DeleteOutcome::deleted);
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_dir / "Maths" / "lien")));
    EXPECT_EQ(trashed.size(), 1u); // a link is deleted itself, never handed to the trash
    EXPECT_EQ(read(outside / "garder.txt"), "garder");
    EXPECT_EQ(error_of([&] { delete_entry(zoe, maths, "cours", trash); }), EISDIR);
    EXPECT_TRUE(fs::exists(user_dir / "Maths" / "cours" / "un.txt"));
    EXPECT_EQ(error_of([&] { delete_entry(zoe, maths, "../Maths", trash); }), EINVAL);

    // Without a trash the file is deleted.
    write(user_dir / "Maths" / "autre.txt", "x");
    EXPECT_EQ(delete_entry(zoe, maths, "autre.txt", {}), DeleteOutcome::deleted);
    EXPECT_FALSE(fs::exists(user_dir / "Maths" / "autre.txt"));
}

TEST_F(WorkspaceFiles, AListedFolderIsUsedWhereverItWentInsideAndNotOnceOutside) {
    write(user_dir / "Anglais" / "fiche.txt", "zoe");
    const OpenFolder zoe = user();
    const OpenFolder english = open_inside(zoe, "Anglais", false);
    // A link to bob's folder put in its place is never followed.
    fs::rename(user_dir / "Anglais", user_dir / "Anglais.vu");
    fs::create_directory_symlink(bob / "Anglais", user_dir / "Anglais");
    EXPECT_EQ(path_still_inside(zoe, english), user_dir / "Anglais.vu");
    std::vector<std::string> names;
    for (const fs::path& name : list_entries(english))
        names.push_back(name.string());
    EXPECT_EQ(names, std::vector<std::string>{"fiche.txt"});
    delete_entry(zoe, english, "fiche.txt", {});
    EXPECT_EQ(read(bob / "Anglais" / "essai.txt"), "bob");
    // Moved out of the user folder: nothing is done there any more.
    write(user_dir / "Anglais.vu" / "deux.txt", "2");
    fs::rename(user_dir / "Anglais.vu", outside / "Anglais");
    EXPECT_EQ(error_of([&] { path_still_inside(zoe, english); }), ELOOP);
    EXPECT_EQ(error_of([&] {
                  delete_entry(zoe, english, "deux.txt", {[](const fs::path&) { return true; }, {}});
              }),
              ELOOP);
    EXPECT_EQ(error_of([&] { delete_entry(zoe, english, "deux.txt", {}); }), ELOOP);
    EXPECT_EQ(error_of([&] {
                  copy_file_replacing(root / "Dehors" / "garder.txt", zoe, english, "copie.txt", {}, {});
              }),
              ELOOP);
    EXPECT_TRUE(fs::exists(outside / "Anglais" / "deux.txt"));
}

TEST_F(WorkspaceFiles, RenamingNeverReplacesAndMovesLinksAsLinks) {
    write(user_dir / "Maths" / "a.txt", "a");
    fs::create_directories(user_dir / "Vide");
    fs::create_directory_symlink(bob / "Anglais", user_dir / "Anglais");
    const OpenFolder zoe = user();
    EXPECT_EQ(rename_subject_folder(zoe, "Maths", "Vide"), RenameOutcome::target_exists);
    EXPECT_EQ(rename_subject_folder(zoe, "Absent", "Autre"), RenameOutcome::nothing_to_rename);
    EXPECT_EQ(rename_subject_folder(zoe, "Maths", "Mathématiques"), RenameOutcome::renamed);
    EXPECT_EQ(read(user_dir / "Mathématiques" / "a.txt"), "a");
    EXPECT_EQ(rename_subject_folder(zoe, "Anglais", "English"), RenameOutcome::renamed);
    EXPECT_TRUE(fs::is_symlink(user_dir / "English"));
    EXPECT_EQ(read(bob / "Anglais" / "essai.txt"), "bob");
    EXPECT_TRUE(fs::exists(bob / "Anglais"));
}

TEST_F(WorkspaceFiles, RemovingASubjectFolderNeverFollowsALink) {
    write(user_dir / "Techno" / "plan.txt", "plan");
    fs::create_directory_symlink(outside, user_dir / "Techno" / "dehors");
    fs::create_directory_symlink(bob / "Anglais", user_dir / "Anglais");
    const OpenFolder zoe = user();
    remove_subject_folder(zoe, "Anglais", {});
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_dir / "Anglais")));
    remove_subject_folder(zoe, "Techno", {});
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_dir / "Techno")));
    EXPECT_EQ(read(outside / "garder.txt"), "garder");
    EXPECT_EQ(read(bob / "Anglais" / "essai.txt"), "bob");
    EXPECT_EQ(remove_subject_folder(zoe, "Absent", {}), DeleteOutcome::already_gone); // nothing to do

    write(user_dir / "Arts" / "dessin.png", "png");
    fs::path handed;
    EXPECT_EQ(remove_subject_folder(zoe, "Arts",
                                    {[&](const fs::path& path) {
                                         handed = path;
                                         fs::rename(path, root / "corbeille-arts");
                                         return true;
                                     },
                                     {}}),
              DeleteOutcome::trashed);
    EXPECT_EQ(handed, user_dir / "Arts");
    EXPECT_EQ(read(root / "corbeille-arts" / "dessin.png"), "png");
}

TEST_F(WorkspaceFiles, ImportedCopiesKeepTheirOwnerBitsOnlyAndTheReplacedFileGoesToTheTrash) {
    const fs::path source = root / "script.sh";
    write(source, "echo 1");
    fs::permissions(source, fs::perms(0777));
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    std::vector<fs::path> trashed;
    const Trash trash{[&](const fs::path& path) {
                          trashed.push_back(path);
                          fs::rename(path, root / "ancien.sh");
                          return true;
                      },
                      {}};
    EXPECT_EQ(copy_file_replacing(source, zoe, maths, "script.sh", {}, trash).outcome, CopyOutcome::copied);
    EXPECT_TRUE(trashed.empty());
    EXPECT_EQ(fs::status(user_dir / "Maths" / "script.sh").permissions(), fs::perms(0700)); // still runs
    // The owner's bits of the source are kept whatever they are; the group's and others' never.
    for (const auto& [from, to] : std::vector<std::pair<unsigned, unsigned>>{
             {0640, 0600}, {0500, 0500}, {0444, 0400}, {04755, 0700}}) {
        fs::permissions(source, fs::perms(from));
        EXPECT_EQ(copy_file_replacing(source, zoe, maths, "droits", {}, {}).outcome, CopyOutcome::copied);
        EXPECT_EQ(fs::symlink_status(user_dir / "Maths" / "droits").permissions(), fs::perms(to))
            << std::oct << from;
    }
    fs::remove(user_dir / "Maths" / "droits");
    fs::permissions(source, fs::perms(0600));
    write(source, "echo 2");
    EXPECT_EQ(copy_file_replacing(source, zoe, maths, "script.sh", {}, trash).outcome, CopyOutcome::copied);
    EXPECT_EQ(trashed, std::vector<fs::path>{user_dir / "Maths" / "script.sh"});
    EXPECT_EQ(read(root / "ancien.sh"), "echo 1");
    EXPECT_EQ(read(user_dir / "Maths" / "script.sh"), "echo 2");

    // Cancelled: no half file, no temporary file, the earlier copy stays.
    write(source, "echo 3");
    EXPECT_EQ(copy_file_replacing(
                  source, zoe, maths, "script.sh", [](std::uint64_t, std::uint64_t) { return false; }, trash)
                  .outcome,
              CopyOutcome::cancelled);
    EXPECT_EQ(read(user_dir / "Maths" / "script.sh"), "echo 2");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(user_dir / "Maths"))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

// ---- What reaches the disk -----------------------------------------------------------------------------

namespace {

struct Step {
    FileStep step;
    fs::path path;
    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << static_cast<int>(step.step) << " " << step.path;
}

std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A folder made, an imported file and a renamed subject folder are flushed before they are used: each new
// folder into its parent, the copy itself before it takes its name, then the folder it was renamed in.
TEST_F(WorkspaceFiles, EveryChangeIsFlushedBeforeItIsUsed) {
    std::vector<Step> steps;
    const ScopedFileFault recorder([&](FileStep step, const fs::path& path) {
        if (step != FileStep::read && step != FileStep::read_folder)
            steps.push_back({step, path});
        return 0;
    });
    const OpenFolder zoe = user();

    const OpenFolder tp = open_inside(zoe, "Physique/TP", true);
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::sync_folder, user_dir},
                                        {FileStep::sync_folder, user_dir / "Physique"}}));
    steps.clear();
    open_inside(zoe, "Physique/TP", true); // nothing new
    EXPECT_TRUE(steps.empty());

    write(root / "cours.txt", "cours");
    EXPECT_EQ(copy_file_replacing(root / "cours.txt", zoe, tp, "cours.txt", {}, {}).outcome,
              CopyOutcome::copied);
    const fs::path copy = user_dir / "Physique" / "TP" / "cours.txt";
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::sync_file, copy},
                                        {FileStep::rename, copy},
                                        {FileStep::sync_folder, user_dir / "Physique" / "TP"}}));
    steps.clear();

    EXPECT_EQ(rename_subject_folder(zoe, "Physique", "Sciences"), RenameOutcome::renamed);
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::rename, user_dir / "Sciences"},
                                        {FileStep::sync_folder, user_dir}}));
    EXPECT_EQ(read(user_dir / "Sciences" / "TP" / "cours.txt"), "cours");
}

// A step that fails (the disk gone, full, or failing) says why and leaves things as they were, so that
// nothing is used that a power cut could take away and the next attempt does it all again.
TEST_F(WorkspaceFiles, AChangeThatCannotBeFlushedIsUndone) {
    const OpenFolder zoe = user();
    const auto failing = [](FileStep failed, const fs::path& at) {
        return [failed, at](FileStep step, const fs::path& path) {
            return step == failed && path == at ? EIO : 0;
        };
    };

    {
        const ScopedFileFault fault(failing(FileStep::sync_folder, user_dir / "Physique"));
        EXPECT_EQ(error_of([&] { open_inside(zoe, "Physique/TP", true); }), EIO);
        EXPECT_TRUE(fs::is_directory(user_dir / "Physique")); // flushed into the user folder already
        EXPECT_TRUE(entries_of(user_dir / "Physique").empty());
    }
    const OpenFolder tp = open_inside(zoe, "Physique/TP", true);

    const fs::path copy = user_dir / "Physique" / "TP" / "cours.txt";
    write(root / "cours.txt", "ancien");
    ASSERT_EQ(copy_file_replacing(root / "cours.txt", zoe, tp, "cours.txt", {}, {}).outcome,
              CopyOutcome::copied);
    write(root / "cours.txt", "nouveau");
    for (const FileStep step : {FileStep::sync_file, FileStep::rename}) {
        const ScopedFileFault fault(failing(step, copy));
        EXPECT_EQ(error_of([&] { copy_file_replacing(root / "cours.txt", zoe, tp, "cours.txt", {}, {}); }),
                  EIO);
        EXPECT_EQ(read(copy), "ancien");
        EXPECT_EQ(entries_of(user_dir / "Physique" / "TP"),
                  std::vector<std::string>{"cours.txt"}); // no temporary
    }
    {
        // Renamed already: the import is done and said to be unconfirmed, not failed (which the pupil
        // would do again); the file is there.
        write(root / "cours.txt", "dernier");
        const ScopedFileFault fault(failing(FileStep::sync_folder, user_dir / "Physique" / "TP"));
        const CopyResult result = copy_file_replacing(root / "cours.txt", zoe, tp, "cours.txt", {}, {});
        EXPECT_EQ(result.outcome, CopyOutcome::copied);
        EXPECT_EQ(result.unconfirmed, EIO);
        EXPECT_EQ(read(copy), "dernier");
        EXPECT_EQ(entries_of(user_dir / "Physique" / "TP"), std::vector<std::string>{"cours.txt"});
    }
    {
        const ScopedFileFault fault(failing(FileStep::sync_folder, user_dir));
        EXPECT_EQ(error_of([&] { rename_subject_folder(zoe, "Physique", "Sciences"); }), EIO);
        EXPECT_EQ(read(copy), "dernier"); // the folder is back under its name
        EXPECT_FALSE(fs::exists(user_dir / "Sciences"));
    }
}

// A step that reads says so, and what it read, so that a refusal is not told as one to write; the steps
// that write throw a plain system error.
TEST_F(WorkspaceFiles, ReadingStepsSayTheyRead) {
    using plumaro::store::ReadFailure;
    write(root / "cours.txt", "cours");
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    // What was read when it failed: a folder, a file, or nothing (a write).
    const auto read_of = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const ReadFailure& failure) {
            return failure.read() == ReadFailure::Read::folder ? "folder" : "file";
        } catch (const std::system_error&) {
            return "write";
        }
        return "none";
    };
    struct Case {
        const char* name;
        FileStep step;
        std::function<void()> action;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"opening the user folder", FileStep::read_folder, [&] { user(); }, "folder"},
        {"opening a subject folder", FileStep::read_folder, [&] { open_inside(zoe, "Maths", false); },
         "folder"},
        {"listing a subject folder", FileStep::read_folder, [&] { list_entries(maths); }, "folder"},
        {"reading the file to import", FileStep::read,
         [&] { copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, {}); }, "file"},
        {"putting the copy in place", FileStep::rename,
         [&] { copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, {}); }, "write"},
        {"making a folder", FileStep::sync_folder, [&] { open_inside(zoe, "Physique", true); }, "write"},
    };
    for (const Case& row : cases) {
        const ScopedFileFault fault(
            [&](FileStep step, const fs::path&) { return step == row.step ? EACCES : 0; });
        EXPECT_EQ(read_of(row.action), row.expected) << row.name;
    }
}

// ---- Other programs at work in the same folders, and a trash that cannot take something ---------------

// A trash that moves what it is given aside (to `root/corbeille-N`), and runs `then` once it has.
Trash trash_moving_to(const fs::path& root, std::function<void(const fs::path&)> then = {}) {
    return {[root, then, n = 0](const fs::path& path) mutable {
                fs::rename(path, root / ("corbeille-" + std::to_string(++n)));
                if (then)
                    then(path);
                return true;
            },
            {}};
}

// The copy takes its name only while it is free: what another program puts there meanwhile (after the old
// file went to the trash, or where there was none) is kept, and the copy takes the next free name.
TEST_F(WorkspaceFiles, AFileThatAppearsWhileImportingIsNeverReplaced) {
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    const fs::path target = user_dir / "Maths" / "cours.txt";
    write(root / "cours.txt", "importé");

    {
        // The old file goes to the trash; a file manager puts one of that name back at once.
        write(target, "ancien");
        const CopyResult result =
            copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {},
                                trash_moving_to(root, [](const fs::path& path) { write(path, "apparu"); }));
        EXPECT_EQ(result.outcome, CopyOutcome::copied);
        EXPECT_EQ(result.name, "cours (2).txt");
        EXPECT_EQ(read(target), "apparu");
        EXPECT_EQ(read(user_dir / "Maths" / "cours (2).txt"), "importé");
        EXPECT_EQ(read(root / "corbeille-1"), "ancien");
    }
    {
        // Nothing of that name when the copy began, "cours.txt" and "cours (2).txt" there when it ends.
        fs::remove(target);
        const ScopedFileFault other_program([&](FileStep step, const fs::path& path) {
            if (step == FileStep::rename && path == target)
                write(target, "apparu aussi");
            return 0;
        });
        const CopyResult result =
            copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, trash_moving_to(root));
        EXPECT_EQ(result.name, "cours (3).txt");
        EXPECT_EQ(read(target), "apparu aussi");
        EXPECT_EQ(read(user_dir / "Maths" / "cours (3).txt"), "importé");
    }
    {
        // A link of that name is deleted itself, as "X" does, never followed nor handed to the trash.
        fs::remove(target);
        fs::create_symlink(outside / "garder.txt", target);
        std::vector<fs::path> trashed;
        const CopyResult result = copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {},
                                                      {[&](const fs::path& path) {
                                                           trashed.push_back(path);
                                                           return true;
                                                       },
                                                       {}});
        EXPECT_EQ(result.name, "cours.txt");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(read(target), "importé");
        EXPECT_TRUE(trashed.empty());
        EXPECT_EQ(read(outside / "garder.txt"), "garder");
    }
    {
        // Without a trash the copy replaces whatever file has the name, as it always did.
        const ScopedFileFault other_program([&](FileStep step, const fs::path& path) {
            if (step == FileStep::rename && path == target)
                write(target, "remplacé");
            return 0;
        });
        write(root / "cours.txt", "sans corbeille");
        EXPECT_EQ(copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, {}).name, "cours.txt");
        EXPECT_EQ(read(target), "sans corbeille");
    }
}

// The old file went to the trash, then the copy cannot take its name: the old file is back under it, so
// that the import that is told as failed has changed nothing.
TEST_F(WorkspaceFiles, AnImportThatCannotTakeTheNameBringsTheOldFileBack) {
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    const fs::path target = user_dir / "Maths" / "cours.txt";
    write(target, "ancien");
    write(root / "cours.txt", "nouveau");
    const ScopedFileFault failing([&](FileStep step, const fs::path& path) {
        return step == FileStep::rename && path == target ? EIO : 0;
    });
    EXPECT_EQ(error_of([&] {
                  copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, trash_moving_to(root));
              }),
              EIO);
    EXPECT_EQ(read(target), "ancien");
    EXPECT_EQ(entries_of(user_dir / "Maths"),
              std::vector<std::string>{"cours.txt"}); // no temporary name left
    EXPECT_EQ(read(root / "corbeille-1"), "ancien");  // and in the trash: nothing lost either way
}

TEST(NumberedName, KeepsTheExtensionAndStaysWithinItsRoom) {
    EXPECT_EQ(numbered_name("cours.txt", 1, 255), "cours.txt");
    EXPECT_EQ(numbered_name("cours.txt", 2, 255), "cours (2).txt");
    EXPECT_EQ(numbered_name("archive.tar.gz", 3, 255), "archive.tar (3).gz");
    EXPECT_EQ(numbered_name(".bashrc", 2, 255), ".bashrc (2)");
    EXPECT_EQ(numbered_name("sans extension", 12, 255), "sans extension (12)");
    EXPECT_EQ(numbered_name("éééééééé.txt", 2, 19), "ééééé (2).txt"); // cut at a character's start
}

// Where there is a trash, what it cannot take is removed only once the pupil agrees, and stays otherwise.
TEST_F(WorkspaceFiles, WhatTheTrashCannotTakeIsRemovedOnlyWithAgreement) {
    write(root / "cours.txt", "nouveau");
    struct Case {
        const char* name;
        fs::path entry; // relative to the user folder, made before each run
        std::function<DeleteOutcome(const OpenFolder&, const Trash&)> action;
    };
    const std::vector<Case> cases = {
        {"deleting an entry", "Maths/fiche.txt",
         [](const OpenFolder& zoe, const Trash& trash) {
             return delete_entry(zoe, open_inside(zoe, "Maths", false), "fiche.txt", trash);
         }},
        {"deleting a subject folder", "Techno/plan.txt",
         [](const OpenFolder& zoe, const Trash& trash) {
             return remove_subject_folder(zoe, "Techno", trash);
         }},
        {"replacing by an import", "Maths/cours.txt",
         [this](const OpenFolder& zoe, const Trash& trash) {
             const CopyResult result = copy_file_replacing(
                 root / "cours.txt", zoe, open_inside(zoe, "Maths", false), "cours.txt", {}, trash);
             return result.outcome == CopyOutcome::kept_existing ? DeleteOutcome::kept
                                                                 : DeleteOutcome::deleted;
         }},
    };
    for (const Case& row : cases) {
        for (const bool agreed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (agreed ? ", agreed" : ", refused"));
            write(user_dir / row.entry, "ancien");
            const OpenFolder zoe = user();
            std::vector<fs::path> asked;
            const Trash refusing{[](const fs::path&) { return false; },
                                 [&](const fs::path& path) {
                                     asked.push_back(path);
                                     return agreed;
                                 }};
            const fs::path removed = row.entry.filename() == "plan.txt" ? row.entry.parent_path() : row.entry;
            EXPECT_EQ(row.action(zoe, refusing), agreed ? DeleteOutcome::deleted : DeleteOutcome::kept);
            EXPECT_EQ(asked, std::vector<fs::path>{user_dir / removed});
            if (agreed)
                EXPECT_NE(read(user_dir / row.entry), "ancien");
            else
                EXPECT_EQ(read(user_dir / row.entry), "ancien");
            // Without a way to ask, nothing is removed.
            write(user_dir / row.entry, "ancien");
            EXPECT_EQ(row.action(zoe, {[](const fs::path&) { return false; }, {}}), DeleteOutcome::kept);
            EXPECT_EQ(read(user_dir / row.entry), "ancien");
            fs::remove_all(user_dir / removed);
        }
    }
}

// "X" and deleting a subject act on what has the name now: an entry taken away by another program is
// already gone, not a failure; the folder an entry leaves is flushed.
TEST_F(WorkspaceFiles, RemovalsActOnWhatIsThereNowAndAreFlushed) {
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    std::vector<Step> steps;
    const ScopedFileFault recorder([&](FileStep step, const fs::path& path) {
        if (step == FileStep::sync_folder)
            steps.push_back({step, path});
        return 0;
    });
    write(user_dir / "Maths" / "fiche.txt", "fiche");
    EXPECT_EQ(delete_entry(zoe, maths, "fiche.txt", {}), DeleteOutcome::deleted);
    EXPECT_EQ(delete_entry(zoe, maths, "fiche.txt", {}), DeleteOutcome::already_gone);
    write(user_dir / "Maths" / "carte.txt", "carte");
    EXPECT_EQ(delete_entry(zoe, maths, "carte.txt", trash_moving_to(root)), DeleteOutcome::trashed);
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::sync_folder, user_dir / "Maths"},
                                        {FileStep::sync_folder, user_dir / "Maths"}}));
    steps.clear();
    write(user_dir / "Techno" / "plan.txt", "plan");
    EXPECT_EQ(remove_subject_folder(zoe, "Techno", {}), DeleteOutcome::deleted);
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::sync_folder, user_dir}}));
    EXPECT_FALSE(fs::exists(user_dir / "Techno"));
}

// A flush that fails once passes on the second try: the import is confirmed. A renamed subject folder
// whose flush fails goes back, unless another program has taken the old name meanwhile: it is then
// renamed, as it is on disk, so that the tile follows it instead of naming a folder that is not there.
TEST_F(WorkspaceFiles, AFlushIsTriedTwiceAndTheOutcomeIsWhatIsOnDisk) {
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    write(root / "cours.txt", "cours");
    {
        int failures = 0;
        const ScopedFileFault once([&](FileStep step, const fs::path& path) {
            return step == FileStep::sync_folder && path == user_dir / "Maths" && failures++ == 0 ? EIO : 0;
        });
        const CopyResult result = copy_file_replacing(root / "cours.txt", zoe, maths, "cours.txt", {}, {});
        EXPECT_EQ(result.unconfirmed, 0);
        EXPECT_EQ(failures, 2);
    }
    {
        const ScopedFileFault failing_and_taken([&](FileStep step, const fs::path& path) {
            if (step != FileStep::sync_folder || path != user_dir)
                return 0;
            std::error_code ignored;
            fs::create_directory(user_dir / "Maths", ignored); // a synchronisation puts the old name back
            return EIO;
        });
        EXPECT_EQ(rename_subject_folder(zoe, "Maths", "Calcul"), RenameOutcome::renamed);
    }
    EXPECT_EQ(read(user_dir / "Calcul" / "cours.txt"), "cours");
}

// "Ouvrir" hands over the real place of what has the name now: never something a link leads to out of
// the user folder, and nothing when it is gone.
TEST_F(WorkspaceFiles, WhatIsOpenedIsWhatIsThereNowAndNeverOutside) {
    write(user_dir / "Maths" / "fiche.txt", "fiche");
    write(user_dir / "Arts" / "dessin.png", "png");
    fs::create_symlink(user_dir / "Arts" / "dessin.png", user_dir / "Maths" / "dessin");
    fs::create_symlink(outside / "garder.txt", user_dir / "Maths" / "dehors");
    fs::create_symlink(bob / "Anglais", user_dir / "Maths" / "bob");
    fs::create_symlink(user_dir / "Maths" / "absent.txt", user_dir / "Maths" / "cassé");
    fs::create_symlink("boucle", user_dir / "Maths" / "boucle");
    fs::create_directories(user_dir / "Maths" / "cours");
    const OpenFolder zoe = user();
    const OpenFolder maths = open_inside(zoe, "Maths", false);
    struct Case {
        const char* name;
        fs::path expected; // empty: fails
        int error;
    };
    const std::vector<Case> cases = {
        {"fiche.txt", user_dir / "Maths" / "fiche.txt", 0},
        {"cours", user_dir / "Maths" / "cours", 0},
        {"dessin", user_dir / "Arts" / "dessin.png", 0},
        {"dehors", {}, ELOOP},
        {"bob", {}, ELOOP},
        {"cassé", {}, ENOENT},
        {"boucle", {}, ENOENT},
        {"absent.txt", {}, ENOENT},
    };
    for (const Case& row : cases) {
        fs::path opened;
        EXPECT_EQ(error_of([&] { opened = path_to_open(zoe, maths, row.name); }), row.error) << row.name;
        EXPECT_EQ(opened, row.expected) << row.name;
    }
    // Replaced by a link out since it was listed: refused.
    fs::remove(user_dir / "Maths" / "fiche.txt");
    fs::create_symlink(outside / "garder.txt", user_dir / "Maths" / "fiche.txt");
    EXPECT_EQ(error_of([&] { path_to_open(zoe, maths, "fiche.txt"); }), ELOOP);
}

// ---- The home trash ------------------------------------------------------------------------------------

TEST(HomeTrashFolder, FollowsXdgDataHomeWhenAbsolute) {
    EXPECT_EQ(home_trash_folder("/data", "/home/zoe"), fs::path("/data/Trash"));
    EXPECT_EQ(home_trash_folder("", "/home/zoe"), fs::path("/home/zoe/.local/share/Trash"));
    EXPECT_EQ(home_trash_folder("data", "/home/zoe"), fs::path("/home/zoe/.local/share/Trash"));
    EXPECT_EQ(home_trash_folder(nullptr, "/home/zoe"), fs::path("/home/zoe/.local/share/Trash"));
    EXPECT_EQ(home_trash_folder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(home_trash_folder("", "zoe"), std::nullopt);
}

namespace {

// The note of `name` in the trash, with its date replaced by "<date>" once found in its form.
std::string note_of(const fs::path& trash, const std::string& name) {
    static const std::regex date("\nDeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n$");
    return std::regex_replace(read(trash / "info" / (name + ".trashinfo")), date, "\nDeletionDate=<date>\n");
}

// A small file system of its own mounted there while alive (root only).
class OtherFileSystem {
public:
    explicit OtherFileSystem(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
    }
    OtherFileSystem(const OtherFileSystem&) = delete;
    OtherFileSystem& operator=(const OtherFileSystem&) = delete;
    ~OtherFileSystem() {
        if (mounted_)
            ::umount(folder_.c_str());
    }
    bool mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

} // namespace

// Names that Qt's trash notes could not give back (a "%", a line feed) are written as a URL path; the
// entry keeps its name, its content and its links.
TEST_F(WorkspaceFiles, TheHomeTrashNotesWhereEachEntryWas) {
    const fs::path trash = root / "data" / "Trash"; // missing: made owner-only
    struct Case {
        std::string name;
        std::string escaped;
    };
    const std::vector<Case> cases = {
        {"Été 2026 #1.txt", "%C3%89t%C3%A9%202026%20%231.txt"},
        {"100%25 réussi.txt", "100%2525%20r%C3%A9ussi.txt"},
        {"deux\nlignes.txt", "deux%0Alignes.txt"},
        {"a+b=c&d?.txt", "a%2Bb%3Dc%26d%3F.txt"},
        {"ok-1_2.~txt", "ok-1_2.~txt"},
    };
    for (const Case& row : cases) {
        write(user_dir / "Maths" / row.name, row.name);
        ASSERT_TRUE(move_to_home_trash(user_dir / "Maths" / row.name, trash)) << row.name;
        EXPECT_FALSE(fs::exists(user_dir / "Maths" / row.name));
        EXPECT_EQ(read(trash / "files" / row.name), row.name);
        EXPECT_EQ(note_of(trash, row.name), "[Trash Info]\nPath=" + trash_info_path(user_dir / "Maths") +
                                                "/" + row.escaped + "\nDeletionDate=<date>\n");
    }
    EXPECT_EQ(trash_info_path(user_dir / "Maths"), user_dir.string() + "/Maths"); // plain letters stay
    EXPECT_EQ(fs::status(root / "data").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(trash / "files").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(fs::path(trash / "info" / "Été 2026 #1.txt.trashinfo")).permissions(),
              fs::perms(0600));

    // A folder goes whole, with a link in it moved as a link.
    write(user_dir / "Techno" / "projet" / "plan.txt", "plan");
    fs::create_directory_symlink(outside, user_dir / "Techno" / "dehors");
    ASSERT_TRUE(move_to_home_trash(user_dir / "Techno", trash));
    EXPECT_EQ(read(trash / "files" / "Techno" / "projet" / "plan.txt"), "plan");
    EXPECT_TRUE(fs::is_symlink(trash / "files" / "Techno" / "dehors"));
    EXPECT_EQ(read(outside / "garder.txt"), "garder");
}

// A name the trash holds already is never replaced: the next one gets a number; a name too long for its
// note is cut at a character's start.
TEST_F(WorkspaceFiles, TheHomeTrashNeverReplacesWhatItHolds) {
    const fs::path trash = root / "Trash";
    for (const char* content : {"un", "deux", "trois"}) {
        write(user_dir / "Maths" / "cours.txt", content);
        ASSERT_TRUE(move_to_home_trash(user_dir / "Maths" / "cours.txt", trash));
    }
    EXPECT_EQ(read(trash / "files" / "cours.txt"), "un");
    EXPECT_EQ(read(trash / "files" / "cours (2).txt"), "deux");
    EXPECT_EQ(read(trash / "files" / "cours (3).txt"), "trois");
    EXPECT_NE(note_of(trash, "cours (3).txt").find("/Maths/cours.txt\n"), std::string::npos);
    // An entry without a note (left by another program) is not replaced either.
    write(trash / "files" / "fiche.txt", "autre");
    write(user_dir / "Maths" / "fiche.txt", "fiche");
    ASSERT_TRUE(move_to_home_trash(user_dir / "Maths" / "fiche.txt", trash));
    EXPECT_EQ(read(trash / "files" / "fiche.txt"), "autre");
    EXPECT_EQ(read(trash / "files" / "fiche (2).txt"), "fiche");
    EXPECT_FALSE(fs::exists(trash / "info" / "fiche.txt.trashinfo"));

    std::string long_name;
    while (long_name.size() < 240)
        long_name += "é"; // two bytes each
    long_name += ".txt";
    write(user_dir / "Maths" / long_name, "long");
    ASSERT_TRUE(move_to_home_trash(user_dir / "Maths" / long_name, trash));
    bool found = false;
    for (const auto& entry : fs::directory_iterator(trash / "files")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("éé", 0) != 0)
            continue;
        found = true;
        EXPECT_LE(name.size() + std::string(".trashinfo").size(), std::size_t(NAME_MAX));
        EXPECT_EQ(read(entry.path()), "long");
        EXPECT_EQ(name.size() % 2, 0u) << "cut inside a character";
        EXPECT_TRUE(fs::exists(trash / "info" / (name + ".trashinfo")));
    }
    EXPECT_TRUE(found);
}

// What this trash cannot take stays where it was, and no note is left: the caller then tries another way.
TEST_F(WorkspaceFiles, WhatTheHomeTrashCannotTakeStays) {
    write(user_dir / "Maths" / "cours.txt", "cours");
    write(root / "pas un dossier", "x"); // in the way of the trash
    EXPECT_FALSE(move_to_home_trash(user_dir / "Maths" / "cours.txt", root / "pas un dossier" / "Trash"));
    EXPECT_FALSE(move_to_home_trash(user_dir / "Maths" / "absent.txt", root / "Trash"));
    EXPECT_FALSE(move_to_home_trash("relatif.txt", root / "Trash"));
    EXPECT_EQ(read(user_dir / "Maths" / "cours.txt"), "cours");

    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a second file system needs root (CI runs as root)";
    const fs::path other = root / "autre";
    const OtherFileSystem mounted(other);
    ASSERT_TRUE(mounted.mounted());
    EXPECT_FALSE(move_to_home_trash(user_dir / "Maths" / "cours.txt", other / "Trash"));
    EXPECT_EQ(read(user_dir / "Maths" / "cours.txt"), "cours");
    EXPECT_TRUE(fs::is_empty(other / "Trash" / "info"));
}

// The note, and its name in the trash's folder, reach the disk before the entry moves; then both folders
// the move changed are flushed. A note that cannot be flushed is taken back, and the entry stays.
TEST_F(WorkspaceFiles, TheHomeTrashFlushesItsNoteBeforeTheMove) {
    const fs::path trash = root / "Trash";
    write(user_dir / "Maths" / "cours.txt", "cours");
    std::vector<std::string> seen;
    {
        const ScopedFileFault recorder([&](FileStep step, const fs::path& path) {
            if (step == FileStep::sync_folder)
                seen.push_back(path.filename().string() +
                               (fs::exists(user_dir / "Maths" / "cours.txt") ? " before" : " after"));
            return 0;
        });
        ASSERT_TRUE(move_to_home_trash(user_dir / "Maths" / "cours.txt", trash));
    }
    // First the trash's own folders, each made into its parent (Trash, then its info and files folders).
    EXPECT_EQ(seen, (std::vector<std::string>{root.filename().string() + " before", "Trash before",
                                              "Trash before", "info before", "files after", "Maths after"}));

    write(user_dir / "Maths" / "fiche.txt", "fiche");
    const ScopedFileFault failing([&](FileStep step, const fs::path& path) {
        return step == FileStep::sync_folder && path == trash / "info" ? EIO : 0;
    });
    EXPECT_FALSE(move_to_home_trash(user_dir / "Maths" / "fiche.txt", trash));
    EXPECT_EQ(read(user_dir / "Maths" / "fiche.txt"), "fiche");
    EXPECT_FALSE(fs::exists(trash / "info" / "fiche.txt.trashinfo"));
}
