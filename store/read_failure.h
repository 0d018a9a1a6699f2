#pragma once
// A file-system failure of a step that reads: opening or listing a folder, opening or reading a file.
// It carries the errno as any std::system_error, and says that reading, not writing, was refused, so
// that the pupil is told "Vous n'avez pas le droit de lire ce dossier." rather than that the folder
// cannot be written to. No Qt here.

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace plumaro::store {

class ReadFailure : public std::system_error {
public:
    enum class Read { file, folder };

    ReadFailure(int error, Read read, const std::string& message)
        : std::system_error(error, std::generic_category(), message), read_(read) {}

    Read read() const { return read_; }

private:
    Read read_;
};

// A save refused because its file could not be read when it was opened: it is never written over while
// the program runs, so nothing the pupil could not see is replaced.
class LeftUnread : public std::system_error {
public:
    explicit LeftUnread(std::filesystem::path file)
        : std::system_error(EACCES, std::generic_category(),
                            "not written over, it could not be read: " + file.string()),
          file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace plumaro::store
