// The data folder's lock and the clean-up of interrupted saves.
#include "store.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

DataFolderLock::DataFolderLock(const fs::path& data_folder) {
    const fs::path lock_file = data_folder / lock_file_name;
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open the lock " + lock_file.string());
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(fd_);
        throw std::system_error(error, std::generic_category(), "cannot lock " + lock_file.string());
    }
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_); // releases the lock
}

namespace {

// ".<users|config|notes>.json.tmp-" (without the dot from earlier versions) and the six letters or
// digits mkostemp puts in place of XXXXXX.
bool is_interrupted_save(std::string_view name) {
    if (name.starts_with('.'))
        name.remove_prefix(1);
    for (std::string_view file : {"users.json", "config.json", "notes.json"}) {
        const std::string prefix = std::string(file) + ".tmp-";
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
            continue;
        const std::string_view tail = name.substr(prefix.size());
        bool letters = true;
        for (char ch : tail)
            letters = letters && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
        if (letters)
            return true;
    }
    return false;
}

void remove_in(const fs::path& folder, std::vector<fs::path>& removed) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        if (!is_interrupted_save(path.filename().string()))
            continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
}

} // namespace

std::vector<fs::path> remove_interrupted_saves(const fs::path& data_folder) {
    std::vector<fs::path> removed;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(data_folder, ec)))
        return removed;
    const DataFolderLock lock(data_folder);
    remove_in(data_folder, removed);
    for (auto it = fs::directory_iterator(data_folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // Only real user folders: a link named user_x is not followed out of the data folder.
        if (it->path().filename().string().starts_with("user_") && it->is_directory(ec) && !it->is_symlink(ec))
            remove_in(it->path(), removed);
    }
    return removed;
}

} // namespace plumaro::store
