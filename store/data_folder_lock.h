#pragma once
// The data folder's lock around saves of the account table, and the clean-up of interrupted saves.

#include <filesystem>
#include <string_view>
#include <vector>

namespace plumaro::store {

namespace fs = std::filesystem;

// Holds the data folder's advisory lock (flock on ".plumaro-users.lock" in it) while alive: taken around
// every save of the account table and around the clean-up of interrupted saves.
class DataFolderLock {
public:
    explicit DataFolderLock(const fs::path& data_folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    fs::path file_;
    int fd_ = -1;
};
inline constexpr std::string_view lock_file_name = ".plumaro-users.lock";

// Removes, under the data folder's lock, the temporary files that interrupted saves left in the data
// folder and in its user folders: only regular files named ".<users|config|notes>.json.tmp-XXXXXX" (or
// without the dot, as earlier versions named them).
// Returns what it removed.
std::vector<fs::path> remove_interrupted_saves(const fs::path& data_folder);

} // namespace plumaro::store
