// Whole-file writes, folder creation and the subject folders of a user.
#include "store/atomic_file.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace store = plumaro::store;
using namespace plumaro::store::testing_support;

class WriteFileAtomically : public ::testing::Test {
protected:
    TemporaryFolder folder;
    fs::path file = folder / "notes.json";
    const std::string old_content = "[\n  \"earlier\"\n]";

    // The write failed cleanly: it threw, the earlier file is as it was and no temporary file is left.
    void expect_failed_cleanly(const std::function<void()>& write) {
        write_bytes(file, old_content);
        const auto before = entry_names(folder.path());
        EXPECT_THROW(write(), std::runtime_error);
        EXPECT_EQ(read_bytes(file), old_content);
        EXPECT_EQ(entry_names(folder.path()), before);
    }
};

TEST_F(WriteFileAtomically, NewFileHoldsExactlyTheContentAndIsOwnerOnly) {
    const std::string content("{\n  \"Zoé\": \"a\0b\"\n}", 20);
    store::write_file_atomically(file, content);
    EXPECT_TRUE(same_bytes(content, read_bytes(file)));
    EXPECT_EQ(mode_of(file), "0600");
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

TEST_F(WriteFileAtomically, ReplacesALongerFileWhole) {
    write_bytes(file, std::string(10000, 'x'));
    store::write_file_atomically(file, "[]");
    EXPECT_TRUE(same_bytes("[]", read_bytes(file)));
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
    store::write_file_atomically(file, "");
    EXPECT_EQ(read_bytes(file), "");
}

TEST_F(WriteFileAtomically, ParentThatIsAFileOrMissingThrows) {
    write_bytes(folder / "plain", "keep");
    EXPECT_THROW(store::write_file_atomically(folder / "plain" / "notes.json", "[]"), std::runtime_error);
    EXPECT_THROW(store::write_file_atomically(folder / "missing" / "notes.json", "[]"), std::runtime_error);
    EXPECT_EQ(read_bytes(folder / "plain"), "keep");
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"plain"});
}

TEST_F(WriteFileAtomically, FailedRenameLeavesNoTemporaryBehind) {
    // A non-empty folder cannot be replaced by a file: the last step fails after the content was written.
    const fs::path in_the_way = folder / "config.json";
    fs::create_directory(in_the_way);
    write_bytes(in_the_way / "inside.txt", "kept");
    expect_failed_cleanly([&] { store::write_file_atomically(in_the_way, "[]"); });
    EXPECT_EQ(read_bytes(in_the_way / "inside.txt"), "kept");
}

TEST_F(WriteFileAtomically, FailedWriteKeepsTheEarlierFile) {
    // A file size limit makes write() fail part way, as a full disk would, even for root.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    expect_failed_cleanly([&] { store::write_file_atomically(file, std::string(100000, 'y')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
}

TEST_F(WriteFileAtomically, ContentMadeInPiecesIsWrittenWhole) {
    store::write_file_atomically(file, [](const store::FilePieceWriter& write) {
        write("[\n  ");
        write("");
        write(std::string(300000, 'z'));
        write("\n]");
    });
    EXPECT_TRUE(same_bytes("[\n  " + std::string(300000, 'z') + "\n]", read_bytes(file)));
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

// A content made in pieces fails cleanly wherever it fails: while a piece is written or while the
// next one is made, after some pieces already went to the temporary file.
TEST_F(WriteFileAtomically, FailureAmongThePiecesKeepsTheEarlierFile) {
    struct Case {
        const char* name;
        int failing_write; // 0: none, the content maker throws instead
        int expected_errno;
    };
    for (const Case& failure :
         {Case{"third piece refused, disk full", 3, ENOSPC}, Case{"first piece refused, quota", 1, EDQUOT},
          Case{"maker throws after two pieces", 0, 0}}) {
        SCOPED_TRACE(failure.name);
        int writes = 0;
        const store::ScopedFileFault fault([&](store::FileStep step, const fs::path&) {
            return step == store::FileStep::write && ++writes == failure.failing_write
                       ? failure.expected_errno
                       : 0;
        });
        const auto produce = [&](const store::FilePieceWriter& write) {
            for (int piece = 0; piece < 4; ++piece) {
                if (failure.failing_write == 0 && piece == 2)
                    throw std::runtime_error("no more pieces");
                write(std::string(70000, 'p'));
            }
        };
        expect_failed_cleanly([&] { store::write_file_atomically(file, produce); });
        if (failure.expected_errno != 0) {
            write_bytes(file, old_content);
            writes = 0;
            try {
                store::write_file_atomically(file, produce);
                ADD_FAILURE() << "no failure";
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code().value(), failure.expected_errno);
            }
        }
    }
}

// The descriptors of this process still open on a file of `folder` that no longer has a name there.
std::vector<std::string> descriptors_on_removed_files(const fs::path& folder) {
    std::vector<std::string> open;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        if (!ec && target.rfind(folder.string() + "/", 0) == 0 && target.ends_with(" (deleted)"))
            open.push_back(target);
    }
    return open;
}

// A large file replaced by a save is freed by the store's own thread after the save returned: once that
// is done nothing of it stays open, and the next save of the same process finds nothing pending.
TEST_F(WriteFileAtomically, LargeReplacedFileIsFreedAfterTheSaveWithNothingLeftOpen) {
    const std::string large(3 << 20, 'o');
    write_bytes(file, large);
    store::write_file_atomically(file, "[]");
    EXPECT_EQ(read_bytes(file), "[]");
    store::wait_for_replaced_files();
    EXPECT_EQ(store::replaced_files_pending(), 0U);
    EXPECT_EQ(descriptors_on_removed_files(folder.path()), std::vector<std::string>{});

    // Written in pieces well past the size at which the disk is asked to start writing back.
    const std::string piece(300000, 'n');
    store::write_file_atomically(file, [&](const store::FilePieceWriter& write) {
        for (int count = 0; count < 12; ++count)
            write(piece);
    });
    EXPECT_EQ(read_bytes(file).size(), 12 * piece.size());
    write_bytes(folder / "other.json", large); // each file's own hand-over, one after the other
    store::write_file_atomically(file, large);
    store::write_file_atomically(folder / "other.json", "{}");
    store::wait_for_replaced_files();
    EXPECT_EQ(descriptors_on_removed_files(folder.path()), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(file), large);
    EXPECT_EQ(entry_names(folder.path()), (std::set<std::string>{"notes.json", "other.json"}));
}

// A failure at any step of replacing a large file with a large content leaves the earlier file whole in
// its place, no temporary file, and nothing of either file open.
TEST_F(WriteFileAtomically, FailureAtEachStepOfALargeReplacementLeavesNothingOpen) {
    using S = store::FileStep;
    const std::string earlier(2 << 20, 'e');
    const std::string later(5 << 20, 'l');
    for (const S failing : {S::create_temporary, S::write, S::sync_file, S::rename, S::sync_folder}) {
        SCOPED_TRACE(static_cast<int>(failing));
        write_bytes(file, earlier);
        int writes = 0;
        {
            const store::ScopedFileFault fault([&](S step, const fs::path&) {
                if (step == S::write && ++writes < 4) // the fourth piece fails, after a write-back began
                    return 0;
                return step == failing ? EIO : 0;
            });
            EXPECT_THROW(
                store::write_file_atomically(file,
                                             [&](const store::FilePieceWriter& write) {
                                                 for (std::size_t at = 0; at < later.size(); at += 1 << 20)
                                                     write(std::string_view(later).substr(at, 1 << 20));
                                             }),
                std::system_error);
        }
        EXPECT_TRUE(read_bytes(file) == earlier);
        EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
        store::wait_for_replaced_files();
        EXPECT_EQ(store::replaced_files_pending(), 0U);
        EXPECT_EQ(descriptors_on_removed_files(folder.path()), std::vector<std::string>{});
    }
}

// A process forked after a save has no thread of the store's: its own saves free their replaced files
// themselves, and it ends without waiting for a thread that is not there.
TEST_F(WriteFileAtomically, ForkedProcessFreesItsReplacedFilesItself) {
    const std::string large(2 << 20, 'f');
    write_bytes(file, large);
    store::write_file_atomically(file, large); // the parent's thread is started
    store::wait_for_replaced_files();          // its descriptor is not inherited by the child
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool fine = false;
        try {
            store::write_file_atomically(file, "[]");
            fine =
                descriptors_on_removed_files(folder.path()).empty() && store::replaced_files_pending() == 0;
            store::wait_for_replaced_files();
        } catch (...) {
        }
        std::exit(fine ? 0 : 1); // the store's end in this process must not wait for the parent's thread
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read_bytes(file), "[]");
    store::wait_for_replaced_files();
    EXPECT_EQ(descriptors_on_removed_files(folder.path()), std::vector<std::string>{});
}

TEST_F(WriteFileAtomically, ReadOnlyFolderKeepsTheEarlierFile) {
    if (running_as_root())
        GTEST_SKIP() << "permission bits do not stop root from writing";
    write_bytes(file, old_content);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(store::write_file_atomically(file, "[]"), std::runtime_error);
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(read_bytes(file), old_content);
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

// ---- Folders --------------------------------------------------------------------------------------------

class CreateFolders : public ::testing::Test {
protected:
    void SetUp() override { saved_mask = ::umask(022); }
    void TearDown() override { ::umask(saved_mask); }
    TemporaryFolder folder;
    mode_t saved_mask = 0;
};

TEST_F(CreateFolders, PrivateFolderAndTheParentsItCreatesAreOwnerOnly) {
    store::create_folders(folder / "Documents" / "Plumaro" / "user_Zoé", true);
    EXPECT_EQ(mode_of(folder / "Documents"), "0700");
    EXPECT_EQ(mode_of(folder / "Documents" / "Plumaro"), "0700");
    EXPECT_EQ(mode_of(folder / "Documents" / "Plumaro" / "user_Zoé"), "0700");
    // A parent that was already there is not changed.
    EXPECT_EQ(mode_of(folder.path()), "0700");
}

TEST_F(CreateFolders, OrdinaryFoldersFollowTheUmaskWithParents) {
    store::create_folders(folder / "Maths" / "Algèbre/", false);
    EXPECT_EQ(mode_of(folder / "Maths"), "0755");
    EXPECT_EQ(mode_of(folder / "Maths" / "Algèbre"), "0755");
}

TEST_F(CreateFolders, ExistingPrivateFolderKeepsItsFilesAndBecomesOwnerOnly) {
    const fs::path existing = folder / "Documents" / "Plumaro";
    fs::create_directories(existing);
    fs::permissions(folder / "Documents", fs::perms(0755));
    fs::permissions(existing, fs::perms(0755));
    write_bytes(existing / "users.json", "{}");
    store::create_folders(existing, true);
    EXPECT_EQ(mode_of(existing), "0700");
    EXPECT_EQ(mode_of(folder / "Documents"), "0755"); // the folders it lies in are not ours to change
    EXPECT_EQ(read_bytes(existing / "users.json"), "{}");

    // An ordinary folder that exists is left as it is, and so are new owner-only folders' existing ones.
    fs::create_directory(folder / "Maths");
    fs::permissions(folder / "Maths", fs::perms(0755));
    store::create_folders(folder / "Maths", false);
    store::create_missing_owner_only_folders(folder / "Maths");
    EXPECT_EQ(mode_of(folder / "Maths"), "0755");
}

TEST_F(CreateFolders, FileInTheWayThrows) {
    write_bytes(folder / "Maths", "a file");
    EXPECT_THROW(store::create_folders(folder / "Maths", false), std::runtime_error);
    EXPECT_THROW(store::create_folders(folder / "Maths" / "Algèbre", false), std::runtime_error);
    EXPECT_EQ(read_bytes(folder / "Maths"), "a file");
}

// Each folder made is flushed into its parent, so that a power cut does not take it away with what was saved
// in it since; one that cannot be flushed goes again, and the next call makes it anew.
TEST_F(CreateFolders, EachFolderMadeIsFlushedIntoItsParent) {
    const fs::path user_dir = folder / "Plumaro" / "user_Zoé";
    std::vector<fs::path> flushed;
    {
        const store::ScopedFileFault recorder([&](store::FileStep step, const fs::path& path) {
            if (step == store::FileStep::sync_folder)
                flushed.push_back(path);
            return path == folder / "Plumaro" && flushed.size() == 2 ? EIO : 0;
        });
        try {
            store::create_folders(user_dir, true);
            ADD_FAILURE() << "a folder that cannot be flushed is reported";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code().value(), EIO);
        }
        EXPECT_EQ(flushed, (std::vector<fs::path>{folder.path(), folder / "Plumaro"}));
        EXPECT_TRUE(fs::is_directory(folder / "Plumaro"));
        EXPECT_FALSE(fs::exists(user_dir));

        flushed.clear();
        store::create_folders(user_dir, true);
        EXPECT_EQ(flushed, std::vector<fs::path>{folder / "Plumaro"});
        flushed.clear();
        store::create_folders(user_dir, true); // nothing new
        EXPECT_TRUE(flushed.empty());
    }
    EXPECT_TRUE(fs::is_directory(user_dir));
}

TEST(WriteUserConfig, CreatesTheUserFolderOwnerOnly) {
    TemporaryFolder folder;
    const fs::path user_dir = folder / "Plumaro" / "user_ana";
    store::write_user_config(user_dir, {});
    EXPECT_EQ(mode_of(user_dir), "0700");
    EXPECT_EQ(mode_of(folder / "Plumaro"), "0700");
    EXPECT_EQ(read_bytes(user_dir / "config.json"), "[]");
}

// ---- Subject folders ------------------------------------------------------------------------------------

class SetupUserFolders : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(user_dir); }
    TemporaryFolder folder;
    fs::path base = folder / "Plumaro";
    fs::path user_dir = base / "user_Zoé";

    static store::SubjectTile tile(std::string name) { return {std::move(name), "#008a00", 1, 0, 1, 1}; }
};

TEST_F(SetupUserFolders, NewAccountGetsEveryDefaultFolderAssistantIncluded) {
    store::write_user_config(user_dir, store::default_tiles());
    store::setup_user_folders(user_dir, store::default_tiles());
    std::set<std::string> expected{"config.json"};
    for (const auto& t : store::default_tiles())
        expected.insert(t.name);
    EXPECT_EQ(entry_names(user_dir), expected);
    EXPECT_EQ(expected.size(), 11U);
    EXPECT_TRUE(fs::is_directory(user_dir / "Mentello"));
    EXPECT_TRUE(entry_names(user_dir / "Maths").empty());
}

TEST_F(SetupUserFolders, ExistingFoldersKeepTheirFilesAndDeletedOnesReturnEmpty) {
    fs::create_directory(user_dir / "Maths");
    write_bytes(user_dir / "Maths" / "devoir.pdf", "pdf");
    store::setup_user_folders(user_dir, store::default_tiles());
    fs::remove_all(user_dir / "Histoire");
    store::setup_user_folders(user_dir, store::default_tiles());
    EXPECT_EQ(entry_names(user_dir / "Maths"), std::set<std::string>{"devoir.pdf"});
    EXPECT_EQ(read_bytes(user_dir / "Maths" / "devoir.pdf"), "pdf");
    EXPECT_TRUE(fs::is_directory(user_dir / "Histoire"));
    EXPECT_TRUE(entry_names(user_dir / "Histoire").empty());
}

TEST_F(SetupUserFolders, SubjectFoldersAreOwnerOnlyAndOneThatCannotBeMadeIsSkippedAndListed) {
    const mode_t saved_mask = ::umask(022);
    fs::create_directories(user_dir);
    write_bytes(user_dir / "Maths", "a file where the folder should be");
    const std::string too_long(300, 'x');
    const std::vector<store::FolderFailure> failures = store::setup_user_folders(
        user_dir, {tile("Maths"), tile(too_long), tile("Histoire"), tile("Maths/Algèbre"), tile("Mentello")});
    ::umask(saved_mask);

    const std::vector<store::FolderFailure> expected{
        {"Maths", ENOTDIR}, {too_long, ENAMETOOLONG}, {"Maths/Algèbre", ENOTDIR}};
    EXPECT_EQ(failures, expected);
    EXPECT_EQ(read_bytes(user_dir / "Maths"), "a file where the folder should be");
    EXPECT_EQ(mode_of(user_dir / "Histoire"), "0700");
    EXPECT_EQ(mode_of(user_dir / "Mentello"), "0700");
}

TEST_F(SetupUserFolders, NothingIsMadeThroughALinkOutOfTheUserFolder) {
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    fs::create_directories(user_dir / "Sciences");
    fs::create_directory_symlink(outside, user_dir / "Maths");
    fs::create_directory_symlink(user_dir / "Sciences", user_dir / "Physique"); // inside: fine
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere / "Chimie");
    fs::create_directory_symlink(elsewhere, user_dir / "Labo"); // out, to a folder that is already there
    const std::vector<store::FolderFailure> failures =
        store::setup_user_folders(user_dir, {tile("Maths/Algèbre"), tile("Maths"), tile("Physique/Optique"),
                                             tile("Histoire"), tile("Labo/Chimie"), tile("Labo")});
    const std::vector<store::FolderFailure> expected{
        {"Maths/Algèbre", ELOOP}, {"Maths", ELOOP}, {"Labo/Chimie", ELOOP}, {"Labo", ELOOP}};
    EXPECT_EQ(failures, expected);
    EXPECT_TRUE(entry_names(outside).empty());
    EXPECT_TRUE(fs::is_directory(user_dir / "Sciences" / "Optique"));
    EXPECT_TRUE(fs::is_directory(user_dir / "Histoire"));
}

TEST_F(SetupUserFolders, NamesOutsideTheUserFolderGetNoneAndNestedNamesWork) {
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    store::setup_user_folders(user_dir,
                              {tile("../escaped"), tile((outside / "x").string()), tile("Maths/Algèbre"),
                               tile("a/../../up"), tile(".."), tile("."), tile(""), tile("a/../b"),
                               tile((user_dir / "Absolu").string()), tile("Mentello")});
    EXPECT_EQ(entry_names(folder.path()), (std::set<std::string>{"Plumaro", "outside"}));
    EXPECT_EQ(entry_names(base), std::set<std::string>{"user_Zoé"});
    EXPECT_TRUE(entry_names(outside).empty());
    EXPECT_EQ(entry_names(user_dir), (std::set<std::string>{"Maths", "b", "Absolu", "Mentello"}));
    EXPECT_TRUE(fs::is_directory(user_dir / "Maths" / "Algèbre"));
}

} // namespace
