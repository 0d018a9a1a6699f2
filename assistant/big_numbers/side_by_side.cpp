#include "assistant/big_numbers/side_by_side.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace plumaro::assistant {
namespace {

// A piece of work offered to the waiting threads. Whoever takes it out of the queue runs it: a
// thread of the pool, or the caller taking it back. Its state changes under the pool's lock only, so
// the caller may let it go as soon as it sees it done.
struct Task {
    const std::function<void()>* work = nullptr;
    bool done = false;
    std::exception_ptr failure;
    std::function<void()> owned_work; // for work in the background, which the pool deletes once run
    bool background = false;
};

class Pool {
public:
    static Pool& get() {
        static Pool pool;
        return pool;
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    ~Pool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            // Only work in the background can be waiting now: no caller is left to wait for its own.
            for (Task* task : queue_)
                delete task;
            queue_.clear();
        }
        work_waiting_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    bool has_threads() const { return !threads_.empty(); }

    // Queues the task; false when there is no thread to take it.
    bool offer(Task& task) {
        if (threads_.empty())
            return false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(&task);
        }
        work_waiting_.notify_one();
        return true;
    }

    // Takes the task back when no thread has started it (true: the caller runs it), or waits until
    // the thread that did has finished it.
    bool take_back_or_wait(Task& task) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (const auto queued = std::find(queue_.begin(), queue_.end(), &task); queued != queue_.end()) {
            queue_.erase(queued);
            return true;
        }
        work_done_.wait(lock, [&task] { return task.done; });
        return false;
    }

private:
    // One thread fewer than the cores, this one being the last; at most fifteen.
    Pool() {
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
        for (unsigned count = 1; count < cores; ++count) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break; // fewer threads: the callers run more themselves
            }
        }
    }

    void serve() {
        for (;;) {
            Task* task = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_waiting_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty())
                    return; // stopping
                task = queue_.front();
                queue_.pop_front();
            }
            if (task->background) {
                task->owned_work(); // does not throw
                delete task;
                continue;
            }
            std::exception_ptr failure;
            try {
                (*task->work)();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                task->failure = failure;
                task->done = true;
            }
            work_done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_waiting_;
    std::condition_variable work_done_;
    std::deque<Task*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_; // last: they start once the rest is ready
};

} // namespace

void run_side_by_side(bool side_by_side, const std::function<void()>& first,
                      const std::function<void()>& second) {
    if (!side_by_side) {
        first();
        second();
        return;
    }
    Task task;
    task.work = &first;
    Pool& pool = Pool::get();
    const bool offered = pool.offer(task);
    std::exception_ptr failure;
    try {
        second();
    } catch (...) {
        failure = std::current_exception(); // the first must still be over before this returns
    }
    if (!offered || pool.take_back_or_wait(task)) {
        try {
            first();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    } else if (task.failure && !failure) {
        failure = task.failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool run_in_background(std::function<void()> work) {
    Pool& pool = Pool::get();
    if (!pool.has_threads())
        return false;
    auto task = std::make_unique<Task>();
    task->owned_work = std::move(work);
    task->work = &task->owned_work;
    task->background = true;
    pool.offer(*task.release()); // the pool deletes it
    return true;
}

bool cores_to_spare() {
    double load = 0.0;
    if (getloadavg(&load, 1) != 1)
        return true; // unknown: as on an idle machine
    return load < static_cast<double>(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace plumaro::assistant
