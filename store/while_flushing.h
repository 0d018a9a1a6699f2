#pragma once
// Work a thread does while the disk flushes a large file that thread is saving. The flush of a file of
// some megabytes is the longest wait of a save (tens of milliseconds, much of it the disk's); a screen
// that must follow the save (a list of 100,000 grades taking one in) can spend that time making its
// change ready instead of waiting first and working after. No Qt here.
//
// While a WhileFlushing lives, the next save of this thread by write_file_atomically that has written
// at least `flushed_while_working` bytes flushes the file on a thread of its own and runs the work on
// the saving thread meanwhile, then waits for the flush; the rest of the save (the rename, the folder's
// flush, a failure of any step) goes on as without it. The work runs at most once, and not at all for a
// small file or when no thread can be had: ran() then says false and the caller does the work after the
// save, as it would without one. The work must not save anything nor read what the save writes; it is
// done before the file is in place, so anything it shows must stay out of sight until the save returns
// (a screen is only painted once the event loop runs again), and be undone when the save fails.

#include <cstddef>
#include <functional>

namespace plumaro::store {

class WhileFlushing {
public:
    // Files below this size are flushed on the saving thread, the work left for after the save.
    static constexpr std::size_t flushed_while_working = 256 * 1024;

    explicit WhileFlushing(std::function<void()> work);
    WhileFlushing(const WhileFlushing&) = delete;
    WhileFlushing& operator=(const WhileFlushing&) = delete;
    ~WhileFlushing();

    // Whether the work ran to its end. An exception from it is kept from the save, which goes on; the
    // work then counts as not run.
    bool ran() const { return ran_; }
    // Runs the work now unless it was started already.
    void run();

    // The one installed last on this thread and still alive, or none.
    static WhileFlushing* current();

private:
    std::function<void()> work_;
    WhileFlushing* previous_;
    bool started_ = false;
    bool ran_ = false;
};

} // namespace plumaro::store
