// Work done while a large save's file is flushed: it runs during the flush (not before, not after), once,
// the save keeps every step in its order, and a small save or a failing work leaves the save as it was.
#include "store/atomic_file.h"
#include "store/file_seam.h"
#include "store/while_flushing.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace store = plumaro::store;
using store::FileStep;
using store::WhileFlushing;
using store::testing_support::read_bytes;
using store::testing_support::TemporaryFolder;
using store::testing_support::write_bytes;

const std::string large(WhileFlushing::flushed_while_working, 'g');

// Two events that each side waits for the other to reach, for at most a few seconds: a flush and a work
// that do not overlap time out instead of hanging the test.
class Meeting {
public:
    // Says the side reached the meeting and waits for the other; false when it did not come.
    bool arrive(int side) {
        std::unique_lock lock(mutex_);
        arrived_[side] = true;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return arrived_[1 - side]; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_[2] = {false, false};
};

TEST(WhileFlushing, TheWorkRunsWhileTheFileIsFlushedAndTheStepsKeepTheirOrder) {
    TemporaryFolder folder;
    const fs::path file = folder / "notes.json";
    write_bytes(file, "earlier");
    Meeting meeting;
    std::mutex seen_mutex;
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what) {
        const std::lock_guard lock(seen_mutex);
        seen.push_back(what);
    };
    bool flush_met_the_work = false;
    bool work_met_the_flush = false;
    const store::ScopedFileFault observer([&](FileStep step, const fs::path&) {
        if (step == FileStep::sync_file) {
            note("flush");
            flush_met_the_work = meeting.arrive(0); // the flush starts only once the work is under way too
        } else if (step == FileStep::write) {
            note("write");
        } else if (step == FileStep::rename) {
            note("rename");
        } else if (step == FileStep::sync_folder) {
            note("folder");
        }
        return 0;
    });
    std::string file_during_work;
    WhileFlushing work([&] {
        note("work");
        file_during_work = read_bytes(file);
        work_met_the_flush = meeting.arrive(1);
    });
    store::write_file_atomically(file, large);

    EXPECT_TRUE(flush_met_the_work);
    EXPECT_TRUE(work_met_the_flush);
    EXPECT_TRUE(work.ran());
    EXPECT_EQ(file_during_work, "earlier"); // the new file is not in place while the work runs
    EXPECT_EQ(read_bytes(file), large);
    // The work and the flush in either order between the write and the rename.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.front(), "write");
    EXPECT_TRUE((seen[1] == "work" && seen[2] == "flush") || (seen[1] == "flush" && seen[2] == "work"));
    EXPECT_EQ(seen[3], "rename");
    EXPECT_EQ(seen[4], "folder");
}

TEST(WhileFlushing, TheWorkRunsOnceForTheFirstLargeSaveOnly) {
    TemporaryFolder folder;
    struct Case {
        const char* what;
        std::vector<std::size_t> saves; // the sizes saved in turn
        int runs;                       // how often the work ran
    };
    const std::vector<Case> cases = {
        {"a small save leaves the work for after it", {100}, 0},
        {"just below the size", {WhileFlushing::flushed_while_working - 1}, 0},
        {"at the size", {WhileFlushing::flushed_while_working}, 1},
        {"a small save, then a large one", {100, 2 * WhileFlushing::flushed_while_working}, 1},
        {"two large saves", {WhileFlushing::flushed_while_working, WhileFlushing::flushed_while_working}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        int runs = 0;
        const WhileFlushing work([&] { ++runs; });
        for (const std::size_t size : test.saves) {
            const std::string content(size, 'x');
            store::write_file_atomically(folder / "file.json", content);
            EXPECT_EQ(read_bytes(folder / "file.json"), content);
        }
        EXPECT_EQ(runs, test.runs);
        EXPECT_EQ(work.ran(), test.runs == 1);
    }
    EXPECT_EQ(WhileFlushing::current(), nullptr);
}

TEST(WhileFlushing, AWorkThatThrowsLeavesTheSaveWhole) {
    TemporaryFolder folder;
    const WhileFlushing work([] { throw std::runtime_error("the screen could not follow"); });
    store::write_file_atomically(folder / "notes.json", large);
    EXPECT_EQ(read_bytes(folder / "notes.json"), large);
    EXPECT_FALSE(work.ran()); // the caller does it after the save
}

TEST(WhileFlushing, AFailedFlushOrRenameFailsTheSaveAfterTheWorkRan) {
    for (const FileStep failing : {FileStep::sync_file, FileStep::rename, FileStep::sync_folder}) {
        SCOPED_TRACE(static_cast<int>(failing));
        TemporaryFolder folder;
        const fs::path file = folder / "notes.json";
        write_bytes(file, "earlier");
        const store::ScopedFileFault fault(
            [failing](FileStep step, const fs::path&) { return step == failing ? EIO : 0; });
        const WhileFlushing work([] {});
        try {
            store::write_file_atomically(file, large);
            ADD_FAILURE() << "the save did not fail";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code().value(), EIO);
        }
        EXPECT_TRUE(work.ran()); // so the caller undoes what it did
        EXPECT_EQ(read_bytes(file), "earlier");
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename(), "notes.json");
    }
}

TEST(WhileFlushing, AnInnerWorkCanHandOverToTheOneBeforeIt) {
    TemporaryFolder folder;
    EXPECT_EQ(WhileFlushing::current(), nullptr);
    int outer_runs = 0;
    const WhileFlushing outer([&] { ++outer_runs; });
    {
        // As a caller that prepares what the outer work needs around it.
        WhileFlushing* const waiting = WhileFlushing::current();
        ASSERT_EQ(waiting, &outer);
        const WhileFlushing inner([waiting] { waiting->run(); });
        EXPECT_EQ(WhileFlushing::current(), &inner);
        store::write_file_atomically(folder / "notes.json", large);
        EXPECT_TRUE(inner.ran());
    }
    EXPECT_EQ(WhileFlushing::current(), &outer);
    EXPECT_EQ(outer_runs, 1);
    EXPECT_TRUE(outer.ran());
    store::write_file_atomically(folder / "notes.json", large);
    EXPECT_EQ(outer_runs, 1);
}

} // namespace
