#include "app/account_lock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/diagnostic.h"

namespace plumaro {

AccountLock::~AccountLock() {
    release();
}

AccountLock::AccountLock(AccountLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

AccountLock& AccountLock::operator=(AccountLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

AccountLock AccountLock::take(const std::filesystem::path& user_dir) {
    // Each take opens the folder anew: flock locks belong to one opening, so two windows of one process
    // exclude each other just as two processes do.
    const int fd = ::open(user_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the account folder " + user_dir.string());
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return AccountLock(fd);
    const int error = errno;
    if (error == EWOULDBLOCK || error == EINTR) {
        ::close(fd);
        return AccountLock();
    }
    diagnostic("the account folder cannot be locked (", std::generic_category().message(error),
               "); the account opens without its guard");
    return AccountLock(fd);
}

void AccountLock::release() {
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of this opening drops its lock
    fd_ = -1;
}

} // namespace plumaro
