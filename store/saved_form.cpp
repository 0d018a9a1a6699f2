// The whole-file writer and the creation of folders.
#include "descriptor.h"
#include "file_seam.h"
#include "store.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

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

} // namespace

int sync_folder(const fs::path& folder) {
    if (const int injected = injected_failure(FileStep::sync_folder, folder))
        return injected;
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0)
        return errno;
    int error = 0;
    if (::fsync(folder_fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(folder_fd);
    return error;
}

void write_file_atomically(const fs::path& file, std::string_view content) {
    write_file_atomically(file, [content](const FilePieceWriter& write) { write(content); });
}

void write_file_atomically(const fs::path& file, const std::function<void(const FilePieceWriter& write)>& produce) {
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
    try {
        produce([&](std::string_view piece) {
            if (const int injected = injected_failure(FileStep::write, file))
                throw_errno("cannot write", file, injected);
            if (const int error = write_all(fd, piece))
                throw_errno("cannot write", file, error); // the file goes below
        });
    } catch (...) {
        discard();
        throw;
    }
    if (const int injected = injected_failure(FileStep::sync_file, file))
        fail("cannot flush", injected);
    if (::fsync(fd) != 0)
        fail("cannot flush", errno);
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0)
        fail("cannot close", errno);
    if (const int injected = injected_failure(FileStep::rename, file))
        fail("cannot replace", injected);
    // An earlier file is swapped with the new one rather than replaced: it then stands under the
    // temporary name, and can be put back while the folder cannot be flushed.
    struct stat earlier {};
    const bool existed = ::lstat(file.c_str(), &earlier) == 0;
    bool swapped = false;
    if (existed && S_ISREG(earlier.st_mode)) {
        swapped = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0;
        if (!swapped && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT)
            fail("cannot replace", errno);
    }
    if (!swapped && ::rename(temporary.c_str(), file.c_str()) != 0)
        fail("cannot replace", errno);
    // The rename lives in the folder: until the folder reaches the disk, a power cut can bring back the
    // old file (or no file at all for a new one). A save that cannot be made lasting does not count: the
    // folder shows the earlier file again (or none), as the caller, told of the failure, expects.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (const int error = sync_folder(folder)) {
        if (swapped) {
            if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0)
                ::unlink(temporary.c_str()); // now the new content
        } else if (!existed) {
            ::unlink(file.c_str());
        } // else a file system that cannot swap: the new file stays, there is nothing to put back
        (void)sync_folder(folder);
        throw_errno("cannot flush the folder of", file, error);
    }
    if (swapped)
        ::unlink(temporary.c_str()); // the earlier content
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
