// The runtime folder's lock files: one holder at a time, across threads and processes, and nothing left in
// the folder once every lock is let go.
#include "store/data_folder_lock.h"
#include "store/runtime_folder.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace store = plumaro::store;
using namespace plumaro::store::testing_support;

// XDG_RUNTIME_DIR pointed at a fresh owner-only folder for the life of the object.
class RuntimeFolder {
public:
    RuntimeFolder() {
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        had_ = before != nullptr;
        if (had_)
            saved_ = before;
        fs::permissions(folder_.path(), fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    ~RuntimeFolder() {
        if (had_)
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    const fs::path& path() const { return folder_.path(); }

private:
    TemporaryFolder folder_;
    std::string saved_;
    bool had_ = false;
};

// A count kept in a file, read and written back under the lock: two holders at once lose increments.
int read_count(const fs::path& file) {
    const std::string text = read_bytes(file);
    return text.empty() ? 0 : std::stoi(text);
}

// Takes and lets go of the lock `rounds` times, each time checking that nobody else holds it and adding
// one to the count; false at the first overlap seen.
bool take_turns(const fs::path& lock, const fs::path& count, int rounds, std::atomic<int>* holders) {
    for (int round = 0; round < rounds; ++round) {
        const int fd = store::take_lock_file(lock, /*wait=*/true);
        if (fd < 0)
            return false;
        const bool alone = holders == nullptr || holders->fetch_add(1) == 0;
        write_bytes(count, std::to_string(read_count(count) + 1));
        if (holders != nullptr)
            holders->fetch_sub(1);
        store::release_lock_file(lock, fd);
        if (!alone)
            return false;
    }
    return true;
}

TEST(LockFiles, ThreadsAndProcessesHoldThemOneAtATimeAndLeaveNothing) {
    const RuntimeFolder runtime;
    TemporaryFolder work;
    const fs::path lock = runtime.path() / "plumaro-test.lock";
    const fs::path count = work / "count";
    write_bytes(count, "0");
    constexpr int rounds = 300;
    // Two processes of two threads each.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    std::atomic<int> holders{0};
    std::atomic<bool> overlap{false};
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&] {
                if (!take_turns(lock, count, rounds, &holders))
                    overlap = true;
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    if (child == 0)
        ::_exit(overlap ? 1 : 0); // no test machinery in the child
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw two holders at once";
    EXPECT_FALSE(overlap) << "two threads held the lock at once";
    EXPECT_EQ(read_count(count), 4 * rounds); // no increment lost to a second holder
    EXPECT_TRUE(entry_names(runtime.path()).empty());
}

// A lock held is its file; once let go, the file has gone, and one that another program replaced in the
// meantime is not taken away from it.
TEST(LockFiles, ReleasingRemovesOnlyTheFileHeld) {
    const RuntimeFolder runtime;
    const fs::path lock = runtime.path() / "plumaro-test.lock";
    const int fd = store::take_lock_file(lock, /*wait=*/false);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(store::take_lock_file(lock, /*wait=*/false), -1); // another opening is refused
    EXPECT_TRUE(fs::exists(lock));
    store::release_lock_file(lock, fd);
    EXPECT_FALSE(fs::exists(lock));

    const int second = store::take_lock_file(lock, /*wait=*/false);
    ASSERT_GE(second, 0);
    fs::rename(lock, runtime.path() / "moved");
    write_bytes(lock, "someone else's");
    store::release_lock_file(lock, second);
    EXPECT_EQ(read_bytes(lock), "someone else's");
    store::release_lock_file(lock, -1); // nothing held: nothing done
    EXPECT_TRUE(fs::exists(lock));
}

// The data folder's lock, taken around every save, leaves the runtime folder as it found it.
TEST(LockFiles, TheDataFolderLockLeavesNothingBehind) {
    const RuntimeFolder runtime;
    TemporaryFolder data;
    std::vector<std::thread> threads;
    std::atomic<int> holders{0};
    std::atomic<bool> overlap{false};
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                const store::DataFolderLock lock(data.path());
                if (holders.fetch_add(1) != 0)
                    overlap = true;
                holders.fetch_sub(1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlap);
    EXPECT_TRUE(entry_names(runtime.path()).empty());
    EXPECT_TRUE(entry_names(data.path()).empty());
}

} // namespace
