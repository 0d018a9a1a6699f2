// What imports and exports write only while they run: never listed, put right at the next login after a
// crash (a file already in the trash back under its name), and a source that changes while it is copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/interrupted_work.h"
#include "files/workspace_files.h"
#include "tests/gui/workspace/file_test_support.h"

namespace fs = std::filesystem;
using namespace plumaro::workspace;
using plumaro::workspace::file_tests::read;
using plumaro::workspace::file_tests::write;

namespace {

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `action` in a child process, which ends there as a crash would (no clean-up of any kind).
void in_a_crashing_child(const std::function<void()>& action) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            action();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed on its way";
}

class InterruptedWork : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plumaro-interrupted-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = fs::canonical(pattern);
        user_dir = root / "Plumaro" / "user_zoe";
        trash_dir = root / "Trash";
        fs::create_directories(user_dir / "Maths");
        fs::create_directories(trash_dir);
    }
    void TearDown() override { fs::remove_all(root); }

    // A trash that moves the entry aside; `crash_after` kills the process once it has.
    Trash trash(bool crash_after = false) {
        return Trash{[this, crash_after](const fs::path& path) {
                         fs::rename(path, trash_dir / path.filename());
                         if (crash_after)
                             ::kill(::getpid(), SIGKILL);
                         return true;
                     },
                     {}};
    }

    fs::path root, user_dir, trash_dir;
};

} // namespace

TEST(ListedEntries, TemporariesOfImportsAndExportsAreNeverShown) {
    for (const char* hidden : {".plumaro-import-AbCdEf012345", ".plumaro-import-AbCdEf012345.kept",
                               ".plumaro-import-x.name", ".plumaro-export-AbCdEf012345"})
        EXPECT_FALSE(is_listed_entry(hidden)) << hidden;
    for (const char* shown : {"devoir.txt", ".bashrc", ".plumaro", "plumaro-import-x", ".Carnet.csv"})
        EXPECT_TRUE(is_listed_entry(shown)) << shown;
}

TEST_F(InterruptedWork, AnImportKilledAfterTheTrashGivesTheOldFileBackAtTheNextLogin) {
    const fs::path source = root / "devoir.txt";
    write(source, "nouveau");
    write(user_dir / "Maths" / "devoir.txt", "ancien");
    in_a_crashing_child([&] {
        const OpenFolder user = open_user_folder(user_dir);
        const OpenFolder maths = open_inside(user, "Maths", false);
        copy_file_replacing(source, user, maths, "devoir.txt", {}, trash(/*crash_after=*/true));
    });
    EXPECT_FALSE(fs::exists(user_dir / "Maths" / "devoir.txt")); // what the crash left
    const PutRight done = put_right_account(user_dir, {"Maths", "Absent", "../dehors"});
    EXPECT_EQ(done.restored, 1u);
    EXPECT_EQ(names_in(user_dir / "Maths"), std::vector<std::string>{"devoir.txt"});
    EXPECT_EQ(read(user_dir / "Maths" / "devoir.txt"), "ancien");
}

TEST_F(InterruptedWork, WhatACrashLeftGoesAndNothingElse) {
    const fs::path maths = user_dir / "Maths";
    write(maths / ".plumaro-import-aaaaaaaaaaaa", "moitié");
    // Kept aside, its name free again: back. Its name taken meanwhile (the copy got there): it goes.
    write(maths / ".plumaro-import-bbbbbbbbbbbb.kept", "rendu");
    write(maths / ".plumaro-import-bbbbbbbbbbbb.name", "cours.txt");
    write(maths / ".plumaro-import-cccccccccccc.kept", "ancien");
    write(maths / ".plumaro-import-cccccccccccc.name", "fiche.txt");
    write(maths / "fiche.txt", "nouveau");
    // A note naming a place outside the folder is not followed.
    write(maths / ".plumaro-import-dddddddddddd.kept", "x");
    write(maths / ".plumaro-import-dddddddddddd.name", "../../dehors.txt");
    write(maths / ".plumaro-export-eeeeeeeeeeee", "csv");
    // Not ours to remove: a folder and a link named like them, the pupil's own files.
    fs::create_directory(maths / ".plumaro-import-dossier");
    fs::create_symlink(maths / "fiche.txt", maths / ".plumaro-import-lien");
    write(maths / ".cache", "c");
    const PutRight done = put_right_account(user_dir, {"Maths"});
    EXPECT_EQ(done.restored, 1u);
    EXPECT_EQ(names_in(maths), (std::vector<std::string>{".cache", ".plumaro-import-dossier",
                                                         ".plumaro-import-lien", "cours.txt", "fiche.txt"}));
    EXPECT_EQ(read(maths / "cours.txt"), "rendu");
    EXPECT_EQ(read(maths / "fiche.txt"), "nouveau");
    EXPECT_FALSE(fs::exists(root / "Plumaro" / "dehors.txt"));
}

TEST_F(InterruptedWork, AnExportKilledOnItsWayLeavesNothingAfterTheNextLogin) {
    const fs::path elsewhere = root / "Documents";
    write(elsewhere / "notes.csv", "ancien");
    in_a_crashing_child([&] { write_export(user_dir, elsewhere / "notes.csv", "nouveau", trash(true)); });
    EXPECT_NE(names_in(elsewhere), std::vector<std::string>{}); // the temporary file
    EXPECT_FALSE(fs::exists(elsewhere / "notes.csv"));
    EXPECT_EQ(put_right_account(user_dir, {"Maths"}).restored, 1u);
    EXPECT_EQ(names_in(elsewhere), std::vector<std::string>{"notes.csv"}); // back, and nothing beside it
    EXPECT_EQ(read(elsewhere / "notes.csv"), "ancien");
    EXPECT_EQ(names_in(user_dir), std::vector<std::string>{"Maths"}); // its record gone too
}

TEST_F(InterruptedWork, AnExportReplacesOnlyThroughTheTrashOrWithTheAgreement) {
    const fs::path target = user_dir / "Maths" / "notes.csv";
    write(target, "devoir importé");
    EXPECT_EQ(write_export(user_dir, target, "export 1", trash()), ExportOutcome::written);
    EXPECT_EQ(read(trash_dir / "notes.csv"), "devoir importé");
    EXPECT_EQ(read(target), "export 1");

    // The trash refuses: replaced only when the pupil agrees.
    int asked = 0;
    const auto refusing = [&](bool agree) {
        return Trash{[](const fs::path&) { return false; },
                     [&asked, agree](const fs::path&) { return ++asked, agree; }};
    };
    EXPECT_EQ(write_export(user_dir, target, "export 2", refusing(false)), ExportOutcome::kept_existing);
    EXPECT_EQ(read(target), "export 1");
    EXPECT_EQ(write_export(user_dir, target, "export 3", refusing(true)), ExportOutcome::written);
    EXPECT_EQ(read(target), "export 3");
    EXPECT_EQ(asked, 2);
    // A folder of that name is never replaced; a link is replaced itself, never what it leads to.
    fs::create_directory(user_dir / "Maths" / "dossier.csv");
    try {
        write_export(user_dir, user_dir / "Maths" / "dossier.csv", "x", trash());
        ADD_FAILURE() << "exported over a folder";
    } catch (const std::system_error& failure) {
        EXPECT_EQ(failure.code().value(), EISDIR);
    }
    write(root / "ailleurs.csv", "ailleurs");
    fs::create_symlink(root / "ailleurs.csv", user_dir / "Maths" / "lien.csv");
    EXPECT_EQ(write_export(user_dir, user_dir / "Maths" / "lien.csv", "export", trash()),
              ExportOutcome::written);
    EXPECT_EQ(read(root / "ailleurs.csv"), "ailleurs");
    EXPECT_FALSE(fs::is_symlink(user_dir / "Maths" / "lien.csv"));
    EXPECT_EQ(names_in(user_dir / "Maths"),
              (std::vector<std::string>{"dossier.csv", "lien.csv", "notes.csv"}));
    EXPECT_EQ(names_in(user_dir), std::vector<std::string>{"Maths"});
}

// Another program cuts the file short or writes on while it is copied: refused with its own cause, and
// nothing is left in the folder.
TEST_F(InterruptedWork, ASourceThatChangesWhileItIsCopiedIsRefused) {
    const fs::path source = root / "video.bin";
    const auto saved_chunk = CopyTuning::chunk_bytes;
    CopyTuning::chunk_bytes = 4096;
    for (const bool truncated : {true, false}) {
        write(source, std::string(64 * 1024, 'v'));
        const OpenFolder user = open_user_folder(user_dir);
        const OpenFolder maths = open_inside(user, "Maths", false);
        bool changed = false;
        const CopyProgress change = [&](std::uint64_t, std::uint64_t) {
            if (!changed) {
                changed = true;
                if (truncated)
                    fs::resize_file(source, 1000);
                else
                    std::ofstream(source, std::ios::binary | std::ios::app) << "plus";
            }
            return true;
        };
        EXPECT_THROW(copy_file_replacing(source, user, maths, "video.bin", change, {}), SourceChanged);
        EXPECT_EQ(names_in(user_dir / "Maths"), std::vector<std::string>{});
    }
    CopyTuning::chunk_bytes = saved_chunk;
}
