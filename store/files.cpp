// The data folder's lock and the clean-up of interrupted saves.
#include "store/data_folder_lock.h"
#include "store/paths.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/runtime_folder.h"

namespace plumaro::store {

DataFolderLock::DataFolderLock(const fs::path& data_folder) {
    // In the runtime folder, so that a synchronisation never carries it; in the data folder itself only
    // where this user has no runtime folder at all.
    const std::optional<fs::path> runtime = runtime_folder();
    file_ = runtime ? *runtime / runtime_name(data_folder, ".users.lock") : data_folder / lock_file_name;
    fd_ = take_lock_file(file_, /*wait=*/true);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot lock " + file_.string());
}

DataFolderLock::~DataFolderLock() {
    release_lock_file(file_, fd_); // the file goes with the lock: nothing is left behind
}

namespace {

// ".<users|config|notes>.json.tmp-" (without the dot from earlier versions) and the six letters or
// digits mkostemp puts in place of XXXXXX.
bool is_interrupted_save(std::string_view name) {
    if (name.starts_with('.'))
        name.remove_prefix(1);
    constexpr std::string_view suffix = ".json.tmp-";
    constexpr std::size_t random_letters = 6;
    for (std::string_view file : {"users", "config", "notes"}) {
        if (name.size() != file.size() + suffix.size() + random_letters || !name.starts_with(file) ||
            name.substr(file.size(), suffix.size()) != suffix)
            continue;
        const std::string_view tail = name.substr(file.size() + suffix.size());
        return std::all_of(tail.begin(), tail.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        });
    }
    return false;
}

// The entries of the folder open as `folder`, which the listing takes over (and closes).
class Listing {
public:
    explicit Listing(int folder) : listing_(::fdopendir(folder)) {
        if (listing_ == nullptr)
            ::close(folder);
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() {
        if (listing_ != nullptr)
            ::closedir(listing_);
    }
    int folder() const { return listing_ != nullptr ? ::dirfd(listing_) : -1; }
    const dirent* next() { return listing_ != nullptr ? ::readdir(listing_) : nullptr; }

private:
    DIR* listing_;
};

// Whether an entry of the open folder is a folder itself, not a link to one: from the listing when it says.
bool is_real_folder(int folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info {};
    return ::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Removes the entry of `folder` (open as `listing`) when it is one of our temporary files; true when its
// name is one. Only a regular file goes, looked at again just before: never a folder or a link.
bool remove_if_interrupted_save(const Listing& listing, const fs::path& folder, const dirent& entry,
                                std::vector<fs::path>& removed) {
    if (!is_interrupted_save(entry.d_name))
        return false;
    struct stat info {};
    if (::fstatat(listing.folder(), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        ::unlinkat(listing.folder(), entry.d_name, 0) == 0)
        removed.push_back(folder / entry.d_name);
    return true;
}

constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

std::vector<fs::path> remove_interrupted_saves(const fs::path& data_folder) {
    std::vector<fs::path> removed;
    // The data folder itself, never through a link; every folder is read once, from its open descriptor,
    // and nothing but the temporary files found is looked at more closely.
    const int data = ::open(data_folder.c_str(), folder_flags);
    if (data < 0)
        return removed;
    Listing top(data);
    const DataFolderLock lock(data_folder);
    while (const dirent* entry = top.next()) {
        if (remove_if_interrupted_save(top, data_folder, *entry, removed))
            continue;
        // Only real user folders: a link named user_x is not followed out of the data folder.
        if (!std::string_view(entry->d_name).starts_with("user_") || !is_real_folder(top.folder(), *entry))
            continue;
        const int user = ::openat(top.folder(), entry->d_name, folder_flags);
        if (user < 0)
            continue;
        Listing user_listing(user);
        const fs::path user_folder = data_folder / entry->d_name;
        while (const dirent* inside = user_listing.next())
            remove_if_interrupted_save(user_listing, user_folder, *inside, removed);
    }
    return removed;
}

} // namespace plumaro::store
