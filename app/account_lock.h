#pragma once
// An account is open in one window at a time: the window that opens it holds an advisory lock (flock)
// on the account's own folder, which a second window, in this process or another, cannot take. The
// kernel drops the lock when the window closes it or its process ends, so a crash leaves nothing to
// clean up, and the folder gains no file.

#include <filesystem>

namespace plumaro {

class AccountLock {
public:
    AccountLock() = default;
    ~AccountLock();
    AccountLock(AccountLock&& other) noexcept;
    AccountLock& operator=(AccountLock&& other) noexcept;
    AccountLock(const AccountLock&) = delete;
    AccountLock& operator=(const AccountLock&) = delete;

    // Takes the lock on an existing folder; an empty lock (held() false) when another window holds it.
    // Throws std::system_error when the folder cannot be opened. Where the file system has no such locks,
    // the account opens unguarded rather than not at all.
    static AccountLock take(const std::filesystem::path& user_dir);

    bool held() const { return fd_ >= 0; }
    void release();

private:
    explicit AccountLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace plumaro
