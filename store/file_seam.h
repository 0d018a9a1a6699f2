#pragma once
// A seam in the file operations of the store and of the workspace's file layer, for tests: a failure
// injected here behaves exactly like the system's own (the same errno, the same clean-up), also when the
// tests run as root. A fault that returns 0 sees every step as it happens.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace plumaro::store {

enum class FileStep {
    read,             // opening or reading a data file, or a file to import
    read_folder,      // opening or listing a folder of the workspace (the user folder, a subject folder)
    create_temporary, // creating ".<file>.tmp-XXXXXX"
    write,            // writing its content
    sync_file,        // fsync of the temporary file
    rename,           // renaming it over the file
    sync_folder,      // fsync of a folder after a rename in it, or after a folder was made in it
    put_back,         // a rename that undoes an earlier one, after a later step failed
    write_behind,     // starting the disk on bytes of a file already written, or waiting for it to be done
};

// Called before each step with the file concerned (the folder for sync_folder); returns 0 to let the step
// run, or the errno the step fails with. An empty function (the default) lets every step run.
using FileFault = std::function<int(FileStep, const std::filesystem::path&)>;
void set_file_fault(FileFault fault);

// Sets the fault for the life of the object, then restores the previous one.
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFault fault);
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
    ~ScopedFileFault();

private:
    FileFault previous_;
};

// The step's injected errno, 0 when none (used by the store itself).
int injected_failure(FileStep step, const std::filesystem::path& path);

// The durable steps themselves go through the seam, which makes the system call after asking the fault:
// a save that leaves a step out is then seen without it. Each returns 0 once done, else the errno (also
// left in errno), injected or the system's.
// fsync of the file open on `descriptor` (FileStep::sync_file); `shown` names it for the seam.
int flush_file(int descriptor, const std::filesystem::path& shown);
// syncfs of the file system that holds the folder open on `descriptor`, which flushes every file written
// in it at once (FileStep::sync_file); `shown` names the folder.
int flush_file_system(int descriptor, const std::filesystem::path& shown);
// renameat2 of `from` (in the folder open on `from_folder`, or AT_FDCWD) to `to` with `flags`, renameat
// when `flags` is 0, as `step` (rename, or put_back); `shown` names the entry put in place.
int rename_entry(int from_folder, const char* from, int to_folder, const char* to, unsigned flags,
                 const std::filesystem::path& shown, FileStep step = FileStep::rename);
// rename(2) of one path to another; `shown` is `to`.
int rename_path(const std::filesystem::path& from, const std::filesystem::path& to,
                FileStep step = FileStep::rename);

// Starts the disk writing `length` bytes from `offset` of the file open on `descriptor`, and with `wait`
// returns once they are written (sync_file_range; FileStep::write_behind). This only spreads the writing
// out over the work: what must survive a power cut is still flushed by flush_file or flush_file_system,
// which also write the file's size and place on disk. A file system that cannot do it says nothing (0).
int write_behind(int descriptor, std::uint64_t offset, std::uint64_t length, bool wait,
                 const std::filesystem::path& shown);

// Flushes the folder open on `descriptor` to disk, so that a rename, a removal or a folder made in it
// survives a power cut: 0 once done, else the errno. A file system that cannot sync folders says EINVAL:
// what it holds is as durable as it gets. `shown` names it for the seam.
int flush_folder(int descriptor, const std::filesystem::path& shown);

} // namespace plumaro::store
