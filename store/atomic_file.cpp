// The whole-file writer and the creation of folders.
#include "store/atomic_file.h"
#include "store/descriptor.h"
#include "store/file_seam.h"
#include "store/replace_guard.h"
#include "store/while_flushing.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

namespace {

// A file-system failure carries its errno, so that the screens can tell the pupil why in plain words.
[[noreturn]] void throw_errno(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// ".<name>.tmp-XXXXXX" beside the file, for mkostemp.
std::string temporary_pattern(const fs::path& file) {
    return (file.parent_path() / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
}

// A file replaced by a rename loses its blocks when its last name and its last descriptor go: for a file
// of some megabytes that is milliseconds of work (and, on a file system mounted with discards, of waiting
// for the disk). A save keeps such a file open across its rename and hands the descriptor over here, so
// that the blocks are freed off the saving thread. Nothing of the save's atomicity or durability depends
// on it: the new file and its folder are flushed as before. The next save waits for the file to be gone
// before it replaces a file in turn, so that at most one is ever pending once a save is done; the last
// one is closed before the program ends.
class ReplacedFiles {
public:
    // The end of the program: the last file is closed and the thread joined. In a process forked from the
    // one that started the thread, nothing is done: the thread, its lock and its conditions are the
    // parent's, and waiting on them would never end.
    void finish() {
        if (!in_owner())
            return;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_->join();
        worker_.reset();
    }

    void hand_over(int descriptor) {
        // In a process forked from the one that started the worker, there is no worker to hand it to.
        if (worker_started_.load(std::memory_order_acquire) && !in_owner()) {
            ::close(descriptor);
            return;
        }
        std::unique_lock lock(mutex_);
        if (stopping_) { // the program is ending: freed here
            lock.unlock();
            ::close(descriptor);
            return;
        }
        if (worker_ == nullptr) {
            try {
                worker_ = std::make_unique<std::thread>([this] { run(); });
                owner_ = ::getpid();
                worker_started_.store(true, std::memory_order_release);
            } catch (const std::system_error&) { // no thread to be had: freed here, as without one
                lock.unlock();
                ::close(descriptor);
                return;
            }
        }
        pending_.push_back(descriptor);
        lock.unlock();
        wake_.notify_all();
    }

    void wait() {
        if (!in_owner())
            return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_.empty() && !closing_; });
    }

    std::size_t pending() {
        if (!in_owner())
            return 0;
        const std::lock_guard lock(mutex_);
        return pending_.size() + (closing_ ? 1 : 0);
    }

private:
    bool in_owner() const { return worker_started_.load(std::memory_order_acquire) && owner_ == ::getpid(); }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (pending_.empty())
                return; // stopping, with nothing left to close
            const int descriptor = pending_.front();
            pending_.pop_front();
            closing_ = true;
            lock.unlock();
            ::close(descriptor);
            lock.lock();
            closing_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<int> pending_;
    bool closing_ = false;
    bool stopping_ = false;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> worker_started_{false};
    pid_t owner_ = 0;
};

// Never destroyed (a forked child could not destroy it), only finished at the end of the program.
ReplacedFiles& replaced_files() {
    static ReplacedFiles* const files = new ReplacedFiles;
    struct AtExit {
        ~AtExit() { files->finish(); }
    };
    static const AtExit at_exit;
    return *files;
}

// Files below this size are freed in the rename itself: too little work to be worth a hand-over.
constexpr off_t large_replaced_file = 1 << 20;

// The file about to be replaced, held open when it is a large regular file so that the rename does not
// free its blocks; -1 otherwise. O_PATH opens nothing of the file itself (no rights needed, no device or
// pipe opened) yet keeps it alive.
int hold_replaced_file(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_size < large_replaced_file) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Once this much more has been written, the disk is asked to start writing it back while the rest is
// made, so that the final flush only waits for the tail.
constexpr std::size_t write_back_step = 1 << 20;

// The temporary file's flush; with work waiting for a large save (WhileFlushing), made by a thread of its
// own while this one does the work.
int flush_while_working(int fd, const fs::path& file, std::size_t written) {
    WhileFlushing* const meanwhile = WhileFlushing::current();
    if (meanwhile == nullptr || written < WhileFlushing::flushed_while_working)
        return flush_file(fd, file);
    int error = 0;
    std::thread flusher;
    try {
        flusher = std::thread([&error, fd, &file] { error = flush_file(fd, file); });
    } catch (const std::system_error&) {
        return flush_file(fd, file); // no thread to be had: the work waits for the save
    }
    meanwhile->run(); // keeps its own exceptions
    flusher.join();
    return error;
}

} // namespace

void wait_for_replaced_files() {
    replaced_files().wait();
}

std::size_t replaced_files_pending() {
    return replaced_files().pending();
}

int sync_folder(const fs::path& folder) {
    const Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0)
        return errno;
    return flush_folder(opened.get(), folder);
}

void write_file_atomically(const fs::path& file, std::string_view content) {
    write_file_atomically(file, [content](const FilePieceWriter& write) { write(content); });
}

void write_file_atomically(const fs::path& file,
                           const std::function<void(const FilePieceWriter& write)>& produce) {
    // Hidden, so that what a crash leaves until the next start does not show among the pupil's files.
    std::string temporary = temporary_pattern(file);
    int fd = -1;
    if (const int injected = injected_failure(FileStep::create_temporary, file))
        throw_errno("cannot create a temporary file beside", file, injected);
    fd = ::mkostemp(temporary.data(), O_CLOEXEC); // created 0600
    if (fd < 0)
        throw_errno("cannot create a temporary file beside", file, errno);

    auto discard = [&] {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        ::unlink(temporary.c_str());
    };
    auto fail = [&](const char* what, int error) {
        discard();
        throw_errno(what, file, error);
    };
    std::size_t written = 0;
    std::size_t written_back = 0;
    try {
        produce([&](std::string_view piece) {
            if (const int injected = injected_failure(FileStep::write, file))
                throw_errno("cannot write", file, injected);
            if (const int error = write_all(fd, piece))
                throw_errno("cannot write", file, error); // the file goes below
            written += piece.size();
            if (written - written_back >= write_back_step) {
                // Only a start: a failure of the write-back is the final flush's to report.
                (void)::sync_file_range(fd, static_cast<off_t>(written_back),
                                        static_cast<off_t>(written - written_back), SYNC_FILE_RANGE_WRITE);
                written_back = written;
            }
        });
    } catch (...) {
        discard();
        throw;
    }
    if (const int error = flush_while_working(fd, file, written))
        fail("cannot flush", error);
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0)
        fail("cannot close", errno);
    // An earlier file is swapped with the new one rather than replaced: it then stands under the
    // temporary name, and can be put back while the folder cannot be flushed.
    struct stat earlier {};
    const bool existed = ::lstat(file.c_str(), &earlier) == 0;
    // A large earlier file is held open until the save is done, so that neither the swap nor the rename
    // nor its removal frees its blocks on this thread; closed here on a failure (it is then in place again
    // or, on a file system that cannot swap, the failure is rare enough to pay for it).
    replaced_files().wait(); // the file replaced last is freed, beside the writing of this one
    Descriptor replaced(existed && S_ISREG(earlier.st_mode) && earlier.st_size >= large_replaced_file
                            ? hold_replaced_file(file)
                            : -1);
    bool swapped = false;
    const ReplaceOnlyIf* only_if = ReplaceOnlyIf::for_file(file);
    if (existed && S_ISREG(earlier.st_mode)) {
        swapped =
            rename_entry(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE, file) == 0;
        if (!swapped && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT)
            fail("cannot replace", errno);
    }
    // A save that merged with one file replaces that one: another put in its place meanwhile (by a sync
    // tool) goes back, untouched, and the caller merges again.
    struct stat swapped_out {};
    if (swapped && only_if != nullptr &&
        (::lstat(temporary.c_str(), &swapped_out) != 0 || !only_if->is_expected(swapped_out))) {
        if (rename_entry(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE, file,
                         FileStep::put_back) == 0) {
            ::unlink(temporary.c_str()); // now this save's content
            throw ReplacedMeanwhile();
        }
        // Cannot be put back: this save's file stays, as without the check.
    }
    if (!swapped && only_if != nullptr && only_if->expects_none()) {
        if (rename_entry(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE, file) != 0) {
            const int error = errno;
            if (error == EEXIST) {
                discard();
                throw ReplacedMeanwhile();
            }
            if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
                fail("cannot replace", error);
            if (const int failed = rename_path(temporary, file))
                fail("cannot replace", failed);
        }
    } else if (!swapped) {
        if (const int failed = rename_path(temporary, file))
            fail("cannot replace", failed);
    }
    // The rename lives in the folder: until the folder reaches the disk, a power cut can bring back the
    // old file (or no file at all for a new one). A save that cannot be made lasting does not count: the
    // folder shows the earlier file again (or none), as the caller, told of the failure, expects.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (const int error = sync_folder(folder)) {
        if (swapped) {
            if (rename_entry(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE, file,
                             FileStep::put_back) == 0)
                ::unlink(temporary.c_str()); // now the new content
        } else if (!existed) {
            ::unlink(file.c_str());
        } // else a file system that cannot swap: the new file stays, there is nothing to put back
        (void)sync_folder(folder);
        throw_errno("cannot flush the folder of", file, error);
    }
    if (swapped)
        ::unlink(temporary.c_str()); // the earlier content
    // Freed after the folder's flush, not beside it: the flush would otherwise wait for the freeing to
    // reach the journal.
    if (replaced.get() >= 0)
        replaced_files().hand_over(replaced.release());
}

namespace {

void make_missing_folders(const fs::path& folder, mode_t mode, bool flush = true) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return;
    // Parents created on the way get the same rights: creating a user folder on first start also creates
    // the data folder, which must not be left readable by others.
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder)
        make_missing_folders(parent, mode, flush);
    if (::mkdir(folder.c_str(), mode) == 0) {
        if (!flush)
            return;
        // The new folder is an entry of its parent: until the parent reaches the disk, a power cut can take
        // the folder away with everything saved into it since. Unflushed, it goes again, so that the next
        // attempt makes it anew and flushes it then.
        if (const int error = sync_folder(parent.empty() ? fs::path(".") : parent)) {
            ::rmdir(folder.c_str());
            throw_errno("cannot flush the folder of", folder, error);
        }
    } else if (errno != EEXIST) {
        throw_errno("cannot create the folder", folder, errno);
    }
    if (!fs::is_directory(folder, ec))
        throw_errno("not a folder:", folder, ENOTDIR);
}

// A folder of this user's that already existed with wider rights (made by an older version, by hand or
// under another umask) becomes owner-only; a folder owned by someone else is left as it is. Best effort:
// a folder whose rights cannot be changed still serves.
void make_owner_only(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 0077) != 0)
        (void)::fchmod(fd, status.st_mode & 07700);
    ::close(fd);
}

} // namespace

void create_folders(const fs::path& folder, bool private_folder) {
    make_missing_folders(folder, private_folder ? 0700 : 0777);
    if (private_folder)
        make_owner_only(folder); // the folder asked for, never the parents it lies in
}

void create_missing_owner_only_folders(const fs::path& folder) {
    make_missing_folders(folder, 0700);
}

void create_data_folder_flushed_later(const fs::path& folder) {
    make_missing_folders(folder, 0700, /*flush=*/false);
    make_owner_only(folder);
}

} // namespace plumaro::store
