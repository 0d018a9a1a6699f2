// Saving without losing anything: the account table re-read under the lock, failures that leave file and
// memory as they were, the folder synced, interrupted saves cleaned up, orphan folders kept aside.
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/file_seam.h"
#include "store/read_failure.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace store = plumaro::store;
using store::AccountChange;
using store::ChangeOutcome;
using namespace plumaro::store::testing_support;

// Records differ only by the hash, which lets a test tell whose record it is looking at.
store::AccountRecord record_of(const std::string& hash) {
    return store::AccountRecord{hash, 2011, false, 0};
}

class AccountSaves : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path file = folder / "users.json";

    // Reads the disk afresh on each call and drops the status, so a file that could not be loaded
    // shows up only through the table's content.
    store::UserTable read_now() { return store::read_users(file).value; }
};

// Each window holds an empty table when it saves. Writing that table plus one name would make B's
// save erase alice, so the save has to start from what is on disk.
TEST_F(AccountSaves, TwoWindowsSigningUpFromTheSameStartBothKeepTheirAccount) {
    write_bytes(file, "{}");
    store::UserTable window_a = read_now();
    store::UserTable window_b = read_now(); // opened before A's sign-up
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("alice", record_of("a")), window_a),
              ChangeOutcome::saved);
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("bob", record_of("b")), window_b),
              ChangeOutcome::saved);
    const store::UserTable on_disk = read_now();
    EXPECT_EQ(on_disk.names(), (std::vector<std::string>{"alice", "bob"}));
    EXPECT_EQ(window_b.names(), on_disk.names()); // B now holds what is on disk
    // A is not told of B's save: a table is brought up to date only by a save made through it.
    EXPECT_EQ(window_a.names(), (std::vector<std::string>{"alice"}));
}

// The change itself carries only the name whose tutorial ended. Applied to the table on disk, it
// leaves lea in place, although the stale table has never seen her.
TEST_F(AccountSaves, StaleWindowEndingATutorialKeepsAnAccountAddedMeanwhile) {
    write_bytes(file, R"({"tom": {"password": "t", "tutorial_done": false}})");
    store::UserTable stale = read_now();
    store::UserTable other = read_now();
    ASSERT_EQ(store::save_account_change(file, AccountChange::new_account("lea", record_of("l")), other),
              ChangeOutcome::saved);
    ASSERT_EQ(store::save_account_change(file, AccountChange::tutorial_end("tom"), stale),
              ChangeOutcome::saved);
    const store::UserTable on_disk = read_now();
    EXPECT_TRUE(on_disk.contains("lea"));
    EXPECT_TRUE(on_disk.tutorial_done("tom"));
}

TEST_F(AccountSaves, NameTakenMeanwhileIsRefusedAndTheTableRefreshed) {
    write_bytes(file, "{}");
    store::UserTable stale = read_now();
    store::UserTable other = read_now();
    ASSERT_EQ(store::save_account_change(file, AccountChange::new_account("zoé", record_of("first")), other),
              ChangeOutcome::saved);
    // Taken after the first sign-up, so the comparison below shows that a refused change does not
    // touch the file, not even to write the same accounts again.
    const std::string after_first = read_bytes(file);
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("zoé", record_of("second")), stale),
              ChangeOutcome::name_taken);
    EXPECT_EQ(read_bytes(file), after_first);
    // Even when refused, the save leaves the window with the table from disk, so it now knows the
    // name that was taken.
    EXPECT_TRUE(stale.contains("zoé"));
}

// Unicode lets é be one code point or an e followed by a combining accent. Both look the same to a
// pupil, so the second spelling must not open a second account, while Zoe without any accent is a
// different name.
TEST_F(AccountSaves, NameTypedAnotherWayIsTheSameName) {
    write_bytes(file, "{}");
    store::UserTable stale = read_now();
    store::UserTable other = read_now();
    ASSERT_EQ(
        store::save_account_change(file, AccountChange::new_account("Zo\xC3\xA9", record_of("a")), other),
        ChangeOutcome::saved); // precomposed é
    EXPECT_EQ(
        store::save_account_change(file, AccountChange::new_account("Zoe\xCC\x81", record_of("b")), stale),
        ChangeOutcome::name_taken); // e and a combining acute accent
    EXPECT_EQ(read_now().size(), 1U);
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("Zoe", record_of("c")), stale),
              ChangeOutcome::saved);
}

TEST_F(AccountSaves, PasswordUpgradeReplacesOnlyThePlainTextThatMatched) {
    write_bytes(file, R"({"ana": {"password": "old"}, "max": {"password": "m"}})");
    store::UserTable stale = read_now();
    // Meanwhile the record changed on disk (another window, a hand edit).
    write_bytes(file, R"({"ana": {"password": "new"}, "max": {"password": "m"}})");
    const std::string changed = read_bytes(file);
    // The change names the plain text the window had checked, "old". The disk now says "new", so
    // replacing it would bring back a password that is no longer the right one; the save reports
    // unchanged instead.
    EXPECT_EQ(store::save_account_change(file, AccountChange::hashed_password("ana", "old", "$hash"), stale),
              ChangeOutcome::unchanged);
    EXPECT_EQ(read_bytes(file), changed);
    EXPECT_EQ(store::save_account_change(file, AccountChange::hashed_password("max", "m", "$hash"), stale),
              ChangeOutcome::saved);
    const store::UserTable on_disk = read_now();
    EXPECT_EQ(on_disk.check_password("ana", "new"), store::PasswordMatch::yes_plain_text);
    // The quotes are part of the search, so the name "max" does not match: only the plain password
    // itself would.
    EXPECT_EQ(read_bytes(file).find("\"m\""), std::string::npos);
}

// Another computer's older table, brought by a sync, lacks the account open here: the account comes back
// as this window knows it, with its change, and can log in again.
TEST_F(AccountSaves, RecordRemovedMeanwhileComesBackWithItsChange) {
    write_bytes(file, R"({"ana": {"password": "a"}, "tom": {"password": "t", "pet": "chat"}})");
    store::UserTable stale = read_now();
    // The new file lacks tom but has gained zia, so neither the disk nor the window has the full
    // set of accounts.
    write_bytes(file, R"({"ana": {"password": "a"}, "zia": {"password": "z"}})");
    EXPECT_EQ(store::save_account_change(file, AccountChange::tutorial_end("tom"), stale),
              ChangeOutcome::saved);
    const store::UserTable on_disk = read_now();
    // The returning account goes to the end, after those on disk, and zia, unknown to this window,
    // is kept.
    EXPECT_EQ(on_disk.names(), (std::vector<std::string>{"ana", "zia", "tom"}));
    EXPECT_TRUE(on_disk.tutorial_done("tom"));
    EXPECT_EQ(on_disk.check_password("tom", "t"), store::PasswordMatch::yes_plain_text);
    // "pet" now exists only in the window's memory, so finding it shows that the whole record was
    // put back and not just the members this program uses.
    EXPECT_NE(read_bytes(file).find("\"pet\": \"chat\""), std::string::npos);
    // An account this window never knew stays gone.
    EXPECT_EQ(store::save_account_change(file, AccountChange::tutorial_end("max"), stale),
              ChangeOutcome::account_gone);
    EXPECT_FALSE(read_now().contains("max"));
}

TEST_F(AccountSaves, MissingOrDamagedFileStartsFromWhatTheWindowHolds) {
    write_bytes(file, R"({"ana": {"password": "a"}})");
    store::UserTable table = read_now();
    // With no file to read again, the table in memory is the only copy of ana. Starting from an
    // empty table would write bob alone.
    fs::remove(file);
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("bob", record_of("b")), table),
              ChangeOutcome::saved);
    EXPECT_EQ(read_now().names(), (std::vector<std::string>{"ana", "bob"}));

    // The table now holds ana and bob from the save above, and both have to survive the unreadable
    // file.
    write_bytes(file, "{\"ana\": "); // damaged meanwhile
    EXPECT_EQ(store::save_account_change(file, AccountChange::new_account("cy", record_of("c")), table),
              ChangeOutcome::saved);
    EXPECT_EQ(read_now().names(), (std::vector<std::string>{"ana", "bob", "cy"}));
    // The damaged file is set aside under a new name, not overwritten. One copy is expected: the
    // missing file earlier in the test left nothing to keep.
    std::size_t kept = 0;
    for (const auto& name : entry_names(folder.path()))
        kept += name.starts_with("users.json.damaged-") ? 1 : 0;
    EXPECT_EQ(kept, 1U);
}

// Real processes are used because separate windows share nothing but the files. Each save reads,
// changes and replaces the table, and without a lock between processes two of them could start
// from the same content and one account would vanish.
TEST_F(AccountSaves, ProcessesSigningUpTogetherLoseNoAccount) {
    write_bytes(file, "{}");
    constexpr int per_process = 40;
    std::vector<pid_t> children;
    for (int process = 0; process < 3; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which runs no destructors and none of GoogleTest's own
        // ending, so it cannot clear the folder its siblings still use or report results twice.
        if (child == 0) {
            store::UserTable mine = store::read_users(file).value; // each from the same stale start
            int status = 0;
            for (int i = 0; i < per_process; ++i) {
                // Nothing may be thrown out of the child, or it would carry on into the test
                // runner as a second copy of the parent. The exit status tells the parent what
                // happened: 1 for a save that was not accepted, 2 for an exception.
                try {
                    const std::string name = "p" + std::to_string(process) + "-" + std::to_string(i);
                    if (store::save_account_change(file, AccountChange::new_account(name, record_of("h")),
                                                   mine) != ChangeOutcome::saved)
                        status = 1;
                } catch (...) {
                    status = 2;
                }
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        // Waiting for each child comes before the count below, so no save is still under way.
        // WIFEXITED also catches a child ended by a signal, which has no exit status to look at.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Three processes with forty names each make 120 accounts. The names contain the process
    // number, so none of them clash.
    EXPECT_EQ(read_now().size(), 3U * per_process);
}

// The first start's {}: written only where nothing stands yet, and only once the lock is free; what stands
// there by then (a table saved meanwhile, a folder, a link) is left exactly as it is.
TEST(FirstStartTable, IsWrittenOnlyWhereNothingStands) {
    // What is put in place before the call, and whether the call should then write its {}.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make; // what stands at users.json before the write
        bool written;
    };
    // The link is the subtle case: a check that follows it finds nothing there, although the name
    // is taken. The empty file is another, since it exists and yet holds no table.
    const std::vector<Case> cases = {
        {"nothing", [](const fs::path&) {}, true},
        {"a table saved meanwhile",
         [](const fs::path& file) { write_bytes(file, R"({"zoe": {"password": "z"}})"); }, false},
        {"an empty file", [](const fs::path& file) { write_bytes(file, ""); }, false},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, false},
        {"a link to nothing",
         [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone", file); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TemporaryFolder data;
        const fs::path file = data / "users.json";
        c.make(file);
        std::set<std::string> before = entry_names(data.path());
        // The lock's name is left out of both listings, so that only changes to the data itself
        // count as a difference.
        before.erase(std::string(store::lock_file_name));
        // A folder and a link to nothing are not regular files, so they are compared by name alone
        // and read_bytes is not called on them.
        const std::string content_before = fs::is_regular_file(file) ? read_bytes(file) : std::string();
        EXPECT_EQ(store::write_empty_users_if_missing(file), c.written);
        if (c.written) {
            EXPECT_EQ(read_bytes(file), "{}");
        } else {
            EXPECT_EQ(fs::is_regular_file(file) ? read_bytes(file) : std::string(), content_before);
            std::set<std::string> after = entry_names(data.path());
            after.erase(std::string(store::lock_file_name));
            EXPECT_EQ(after, before); // no temporary file left either
        }
    }
}

// A first start makes the data folder without waiting for the disk; its account table then flushes the
// folders the data folder was made in before the first file, the table, is written into it.
TEST(FirstStartTable, FlushesTheFoldersTheDataFolderWasMadeInFirst) {
    TemporaryFolder home;
    const fs::path data = home / "Documents" / "Plumaro";
    std::vector<std::pair<store::FileStep, fs::path>> steps;
    // The hook sees each file step before deciding its outcome: 0 lets it go on, and an errno
    // value makes it fail. This one only keeps a record of the order.
    const store::ScopedFileFault record([&](store::FileStep step, const fs::path& path) {
        steps.emplace_back(step, path);
        return 0;
    });
    store::create_data_folder_flushed_later(data);
    EXPECT_TRUE(steps.empty()); // nothing flushed yet
    // Both levels were missing beforehand, so each was made by the call and must be open to its
    // owner alone.
    for (const fs::path& made : {home / "Documents", data}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U) << made;
    }

    ASSERT_TRUE(store::write_empty_users_if_missing(data / "users.json"));
    // Stops the test here when too few steps were recorded, as the lines below index into the
    // list.
    ASSERT_GE(steps.size(), 3U);
    // A new folder is recorded in its parent, so flushing home secures "Documents", and flushing
    // "Documents" secures "Plumaro". Without them a power cut could lose the folders and the table
    // inside.
    EXPECT_EQ(steps[0], std::pair(store::FileStep::sync_folder, home.path()));
    EXPECT_EQ(steps[1], std::pair(store::FileStep::sync_folder, home / "Documents"));
    EXPECT_EQ(steps[2].first, store::FileStep::create_temporary);
    // The last flush is for the data folder itself, which by then holds the entry for users.json.
    EXPECT_EQ(steps.back(), std::pair(store::FileStep::sync_folder, data));
}

TEST(FirstStartTable, AFolderThatCannotBeFlushedGetsNoTable) {
    TemporaryFolder home;
    const fs::path data = home / "Documents" / "Plumaro";
    store::create_data_folder_flushed_later(data);
    // Fails only the flush of "Documents"; the one of the home folder goes through, so the error
    // comes from the second of the two.
    const store::ScopedFileFault fault([&](store::FileStep step, const fs::path& path) {
        return step == store::FileStep::sync_folder && path == home / "Documents" ? EIO : 0;
    });
    // A try block is used in place of EXPECT_THROW so that the error code can be looked at.
    // Reaching the line after the call means nothing was thrown.
    try {
        store::write_empty_users_if_missing(data / "users.json");
        ADD_FAILURE() << "the failed flush was not reported";
    } catch (const std::system_error& failure) {
        EXPECT_EQ(failure.code().value(), EIO);
    }
    // The table must not be there: its presence would suggest a first start that had been made
    // safe on disk.
    EXPECT_FALSE(fs::exists(data / "users.json"));
}

TEST(FirstStartTable, WaitsForASaveInProgressAndKeepsItsTable) {
    TemporaryFolder data;
    const fs::path file = data / "users.json";
    std::atomic<bool> done{false};
    // Declared outside the block so that it can be joined after the lock is released. Joining
    // while the lock is held would wait forever.
    std::thread first_start;
    {
        const store::DataFolderLock held(data.path()); // another window saving its first account
        first_start = std::thread([&] {
            store::write_empty_users_if_missing(file);
            done = true;
        });
        // Gives the thread time to finish if it did not wait for the lock. On a slow machine the
        // pause can only hide a mistake; it cannot make a correct build fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_FALSE(done.load());
        // Written while the lock is held, as the other window's save would do. The first start
        // then gets the lock, finds a table and must leave it, which is why it has to look again
        // after waiting.
        write_bytes(file, R"({"ana": {"password": "a"}})");
    }
    first_start.join();
    EXPECT_EQ(store::read_users(file).value.names(), (std::vector<std::string>{"ana"}));
}

// ---- Failures -----------------------------------------------------------------------------------------

struct FailureCase {
    const char* label;
    // The step of a save that is made to fail, with the errno value below as its cause.
    store::FileStep step;
    int error;
};

class InjectedFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    TemporaryFolder folder;
};

// Runs once for each row, first on the account table, where memory has to stay unchanged too, and
// then on a grade list.
TEST_P(InjectedFailure, LeavesTheFileAndTheTableAsTheyWere) {
    const FailureCase& row = GetParam();
    const fs::path file = folder / "users.json";
    const std::string before = "{\n  \"ana\": {\n    \"password\": \"a\"\n  }\n}";
    write_bytes(file, before);
    store::UserTable table = store::read_users(file).value;
    {
        // The fault lives only inside this block, so the checks that follow read the folder with
        // the hook gone.
        const store::ScopedFileFault fault(
            [&](store::FileStep step, const fs::path&) { return step == row.step ? row.error : 0; });
        try {
            store::save_account_change(file, AccountChange::new_account("bob", record_of("b")), table);
            ADD_FAILURE() << "the save did not fail";
        } catch (const std::system_error& failure) {
            // The caller receives the system's own code, which allows a full disk to be told from
            // a denied access.
            EXPECT_EQ(failure.code().value(), row.error);
            // A file that cannot be read again says it was a read, so that the pupil is told so.
            EXPECT_EQ(dynamic_cast<const store::ReadFailure*>(&failure) != nullptr,
                      row.step == store::FileStep::read);
        }
    }
    // For the folder flush this asks for more than stopping early: the rename has been done by
    // then, so the earlier file has to be put back.
    EXPECT_EQ(read_bytes(file), before);
    // The table in memory takes the new account only once the save has succeeded, or the window
    // would show an account that is not on disk.
    EXPECT_FALSE(table.contains("bob"));
    // The lock lives in the runtime folder: the data folder holds the table alone.
    EXPECT_EQ(entry_names(folder.path()), (std::set<std::string>{"users.json"}));

    if (row.step == store::FileStep::read)
        return; // a grade list save reads nothing
    // The same failure in a grade list save.
    const std::string notes_before = "[]";
    write_bytes(folder / "notes.json", notes_before);
    {
        const store::ScopedFileFault fault(
            [&](store::FileStep step, const fs::path&) { return step == row.step ? row.error : 0; });
        EXPECT_THROW(store::write_user_notes(folder.path(), {{"d", 12.0, 20, "Maths"}}), std::system_error);
    }
    EXPECT_EQ(read_bytes(folder / "notes.json"), notes_before);
}

// Follows the steps a save goes through, from the temporary file to the folder flush. Creating and
// writing appear with two errors each, and the last row fails the reading of the table that comes
// before any writing.
INSTANTIATE_TEST_SUITE_P(
    Steps, InjectedFailure,
    ::testing::Values(FailureCase{"full_disk_on_create", store::FileStep::create_temporary, ENOSPC},
                      FailureCase{"denied_on_create", store::FileStep::create_temporary, EACCES},
                      FailureCase{"full_disk_on_write", store::FileStep::write, ENOSPC},
                      FailureCase{"quota_on_write", store::FileStep::write, EDQUOT},
                      FailureCase{"io_error_on_flush", store::FileStep::sync_file, EIO},
                      FailureCase{"read_only_on_rename", store::FileStep::rename, EROFS},
                      FailureCase{"io_error_on_folder_flush", store::FileStep::sync_folder, EIO},
                      FailureCase{"unreadable_on_reread", store::FileStep::read, EACCES}),
    LabelName{});

// The order is what protects the file. Its content is flushed before the rename, so that the name
// cannot point at data still missing from the disk, and the folder is flushed after it, so that
// the rename itself lasts.
TEST(FolderSync, FollowsTheRenameInTheFilesOwnFolder) {
    TemporaryFolder folder;
    std::vector<std::pair<store::FileStep, fs::path>> steps;
    {
        const store::ScopedFileFault record([&](store::FileStep step, const fs::path& path) {
            steps.emplace_back(step, path);
            return 0;
        });
        store::write_file_atomically(folder / "config.json", "[]");
    }
    using S = store::FileStep;
    // The steps are reported with the path of the final file, not that of the temporary one, so a
    // hook can choose a file by the name it knows.
    const std::vector<std::pair<S, fs::path>> expected{{S::create_temporary, folder / "config.json"},
                                                       {S::write, folder / "config.json"},
                                                       {S::sync_file, folder / "config.json"},
                                                       {S::rename, folder / "config.json"},
                                                       {S::sync_folder, folder.path()}};
    EXPECT_EQ(steps, expected);
}

// A save whose folder cannot be flushed did not happen: the folder shows the earlier file, or none.
TEST(FolderSync, AFailingFolderSyncIsReportedAndPutsTheEarlierFileBack) {
    TemporaryFolder folder;
    const fs::path file = folder / "notes.json";
    // Fails each folder flush while it is in place, including any made while the earlier file is
    // being put back.
    const auto failing_flush = [](store::FileStep step, const fs::path&) {
        return step == store::FileStep::sync_folder ? EIO : 0;
    };
    // The round without a file comes first and has to end with an empty folder, which also gives
    // the second round a clean start.
    for (const bool earlier_file : {false, true}) {
        if (earlier_file)
            write_bytes(file, "[1]");
        {
            const store::ScopedFileFault fault(failing_flush);
            try {
                store::write_file_atomically(file, "[2]");
                ADD_FAILURE() << "no failure";
            } catch (const std::system_error& failure) {
                EXPECT_EQ(failure.code().value(), EIO);
            }
        }
        if (earlier_file) {
            EXPECT_EQ(read_bytes(file), "[1]");
        }
        // Listing the folder catches a temporary file or a spare copy of the earlier one, which
        // reading notes.json alone would miss.
        EXPECT_EQ(entry_names(folder.path()),
                  earlier_file ? std::set<std::string>{"notes.json"} : std::set<std::string>{});
    }
    // Once the folder can be flushed again, the save goes through and leaves nothing beside the file.
    store::write_file_atomically(file, "[3]");
    EXPECT_EQ(read_bytes(file), "[3]");
    EXPECT_EQ(entry_names(folder.path()), std::set<std::string>{"notes.json"});
}

// ---- Interrupted saves ------------------------------------------------------------------------------

TEST(InterruptedSaves, OnlyOurTemporaryFilesAreRemoved) {
    TemporaryFolder data;
    TemporaryFolder outside;
    fs::create_directories(data / "user_ana" / "Maths");
    // The names to remove have one of the saved files' names, ".tmp-" and six letters or digits,
    // with at most one dot in front. They lie in the data folder or directly inside a user's
    // folder.
    const std::vector<fs::path> ours{
        data / "users.json.tmp-AbC123", data / "user_ana" / "notes.json.tmp-xyz789",
        data / "user_ana" / "config.json.tmp-000000", data / ".users.json.tmp-DeF456",
        data / "user_ana" / ".notes.json.tmp-q1w2e3"};
    // Each name misses the pattern by one thing: five or seven characters at the end, a '!' among
    // them, an unknown file name, two dots in front, or a place one folder too deep. essai.txt and
    // users.json are ordinary files.
    const std::vector<fs::path> not_ours{data / "users.json.tmp-AbC12",
                                         data / "users.json.tmp-AbC1234",
                                         data / "users.json.tmp-abc12!",
                                         data / "other.json.tmp-abcdef",
                                         data / "..users.json.tmp-abcdef",
                                         data / ".users.json.tmp-abc",
                                         data / "user_ana" / "Maths" / "notes.json.tmp-abcdef",
                                         data / "user_ana" / "essai.txt",
                                         data / "users.json",
                                         outside / "notes.json.tmp-aaaaaa"};
    for (const auto& file : ours)
        write_bytes(file, "half");
    for (const auto& file : not_ours)
        write_bytes(file, "keep");
    fs::create_directory(data / "notes.json.tmp-DIRECT"); // a folder of that name is not ours either
    // The link has a name like a user's folder and leads to one holding a file that fits the
    // pattern. Following it would delete something outside the data folder.
    fs::create_directory_symlink(outside.path(), data / "user_link");

    const std::vector<fs::path> removed = store::remove_interrupted_saves(data.path());
    // Compared as sets, since the order in which a folder is listed is not fixed.
    EXPECT_EQ(std::set<fs::path>(removed.begin(), removed.end()),
              std::set<fs::path>(ours.begin(), ours.end()));
    for (const auto& file : ours)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : not_ours)
        EXPECT_EQ(read_bytes(file), "keep") << file;
    EXPECT_TRUE(fs::is_directory(data / "notes.json.tmp-DIRECT"));
}

// A temporary file may belong to a save that is still running. Removing it before that save's
// rename would make the save fail, so the cleaning waits for the same lock.
TEST(InterruptedSaves, WaitForTheDataFolderLock) {
    TemporaryFolder data;
    write_bytes(data / "users.json.tmp-AbC123", "half");
    std::atomic<bool> done{false};
    std::thread cleaner;
    {
        const store::DataFolderLock held(data.path()); // a save in progress elsewhere
        cleaner = std::thread([&] {
            store::remove_interrupted_saves(data.path());
            done = true;
        });
        // Long enough for a cleaner that ignores the lock to finish, in which case the two checks
        // below fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_FALSE(done.load());
        EXPECT_TRUE(fs::exists(data / "users.json.tmp-AbC123"));
    }
    // Comes after the block has released the lock; the cleaner could not end before that.
    cleaner.join();
    EXPECT_FALSE(fs::exists(data / "users.json.tmp-AbC123"));
}

// ---- Orphan folders -----------------------------------------------------------------------------------

bool is_orphan_name(const std::string& kept, const std::string& original) {
    // The kept name is the original, ".orphan-" and the time down to the second, as in
    // user_lea.orphan-2026-03-05T10-20-30. Further characters after the time are accepted, which
    // leaves room for whatever keeps two names apart.
    const std::string prefix = original + ".orphan-";
    constexpr std::string_view stamp = "dddd-dd-ddTdd-dd-dd";
    if (!kept.starts_with(prefix) || kept.size() < prefix.size() + stamp.size())
        return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const char ch = kept[prefix.size() + i];
        // A 'd' in the stamp stands for one digit, and any other character, a dash or the T, must
        // be found as it is. The length was checked before the loop, so the index stays inside the
        // name.
        if (stamp[i] == 'd' ? (ch < '0' || ch > '9') : ch != stamp[i])
            return false;
    }
    return true;
}

TEST(OrphanFolder, IsKeptWholeUnderANewNameBesideIt) {
    TemporaryFolder data;
    fs::create_directories(data / "user_lea" / "Maths");
    write_bytes(data / "user_lea" / "notes.json", "[1]");
    write_bytes(data / "user_lea" / "Maths" / "devoir.txt", "mon devoir");

    // Gives the new path, or nothing when there was no folder to move.
    const auto kept = store::keep_orphan_folder_aside(data.path(), "lea");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parent_path(), data.path());
    EXPECT_TRUE(is_orphan_name(kept->filename().string(), "user_lea")) << *kept;
    // The folder was moved, not copied: the old name is free again for a new account, and the
    // files below are found under the new one.
    EXPECT_FALSE(fs::exists(data / "user_lea"));
    EXPECT_EQ(read_bytes(*kept / "notes.json"), "[1]");
    EXPECT_EQ(read_bytes(*kept / "Maths" / "devoir.txt"), "mon devoir");

    // A second one in the same second gets its own name; the first stays as it is.
    fs::create_directories(data / "user_lea");
    write_bytes(data / "user_lea" / "notes.json", "[2]");
    const auto second = store::keep_orphan_folder_aside(data.path(), "lea");
    ASSERT_TRUE(second);
    // Both calls normally fall within the same second, so the time alone would give the same name
    // twice. The second folder must not replace the first or be merged into it.
    EXPECT_NE(*second, *kept);
    EXPECT_EQ(read_bytes(*kept / "notes.json"), "[1]");
    EXPECT_EQ(read_bytes(*second / "notes.json"), "[2]");

    EXPECT_FALSE(store::keep_orphan_folder_aside(data.path(), "lea"));           // none left
    EXPECT_FALSE(store::keep_orphan_folder_aside(data.path(), "x/../user_bob")); // never another folder
}

} // namespace
