#include "store/runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

bool is_private_folder(const fs::path& folder) {
    struct stat status {};
    return folder.is_absolute() && ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

std::optional<fs::path> runtime_folder(const char* xdg_runtime_dir, const char* tmpdir) {
    if (xdg_runtime_dir != nullptr && xdg_runtime_dir[0] == '/' && is_private_folder(xdg_runtime_dir))
        return fs::path(xdg_runtime_dir);
    const fs::path temporary = tmpdir != nullptr && tmpdir[0] == '/' ? fs::path(tmpdir) : fs::path("/tmp");
    const fs::path own = temporary / ("plumaro-" + std::to_string(::geteuid()));
    // Made owner-only; one that is already there is used only when it is ours and closed to others:
    // another user who made it first gets nothing from it.
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!is_private_folder(own))
        return std::nullopt;
    return own;
}

std::optional<fs::path> runtime_folder() {
    return runtime_folder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"));
}

std::string runtime_name(const fs::path& data_folder, const std::string& suffix) {
    std::error_code error;
    fs::path absolute = fs::weakly_canonical(fs::absolute(data_folder, error), error);
    if (error || absolute.empty())
        absolute = data_folder;
    const std::string& text = absolute.native();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    static constexpr char hex[] = "0123456789abcdef";
    std::string name = "plumaro-";
    for (std::size_t i = 0; i < 12; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 0x0F];
    }
    return name + suffix;
}

} // namespace plumaro::store

#include <fcntl.h>
#include <sys/file.h>

namespace plumaro::store {

namespace {

// Moves whatever is at `path` out of the way (a folder may hold something: it is renamed aside).
void take_away(const fs::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return;
    if (::rmdir(path.c_str()) == 0 || errno == ENOENT)
        return;
    const fs::path aside = path.string() + ".moved-" + std::to_string(::getpid());
    (void)::rename(path.c_str(), aside.c_str());
}

} // namespace

int take_lock_file(const fs::path& path, bool wait) {
    // Something else than our file in the way is taken away a bounded number of times; a file removed by
    // its holder as it let go (someone else got further) is taken anew as often as that happens.
    for (int in_the_way = 0; in_the_way < 100;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EWOULDBLOCK) {
                take_away(path);
                ++in_the_way;
                continue;
            }
            if (errno == EINTR)
                continue;
            return -1;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
            ::close(fd);
            take_away(path);
            ++in_the_way;
            continue;
        }
        int locked = 0;
        while ((locked = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        // Still the file at that name? One removed by the holder that let it go, or a file renamed over
        // it meanwhile, is not the one the others lock now: the file at the name is taken instead.
        struct stat there {};
        if (::lstat(path.c_str(), &there) == 0 && there.st_dev == opened.st_dev &&
            there.st_ino == opened.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

void release_lock_file(const fs::path& path, int fd) {
    if (fd < 0)
        return;
    // Only the holder removes the file, and only the one it holds: anyone who opened it meanwhile sees,
    // once it holds it in turn, that the name has gone and starts again.
    struct stat held {};
    struct stat there {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && there.st_dev == held.st_dev &&
        there.st_ino == held.st_ino)
        (void)::unlink(path.c_str());
    ::close(fd); // releases the lock
}

} // namespace plumaro::store
