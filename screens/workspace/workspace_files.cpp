#include "workspace_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::workspace {

namespace {

// The errno travels with the failure, so that the pupil can be told its cause.
[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& error) {
    throw std::system_error(error, what + " " + path.string());
}

// Closes the descriptor and, unless released, deletes the temporary file it was writing.
class TemporaryFile {
public:
    TemporaryFile(int descriptor, fs::path path) : descriptor_(descriptor), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    int descriptor() const { return descriptor_; }
    const fs::path& path() const { return path_; }

    // Closing reports late write errors (a full disk on some file systems shows up only here).
    void close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            fail("cannot finish writing", path_, errno);
    }
    void keep() { path_.clear(); }

private:
    int descriptor_ = -1;
    fs::path path_;
};

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

void write_all(int descriptor, const char* data, std::size_t size, const fs::path& target) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write", target, errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

std::vector<fs::path> list_entries(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        fail("cannot list", folder, error);
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            fail("cannot list", folder, error);
        names.push_back(it->path().filename());
    }
    if (error)
        fail("cannot list", folder, error);
    return names;
}

void delete_entry(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error)
        fail("cannot delete", entry, error);
    if (fs::is_directory(status))
        throw std::runtime_error("cannot delete " + entry.string() + ": it is a folder");
    fs::remove(entry, error);
    if (error)
        fail("cannot delete", entry, error);
}

RenameOutcome rename_without_replacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::renamed;
    if (errno == EEXIST)
        return RenameOutcome::target_exists;
    if (errno != EINVAL && errno != ENOSYS)
        fail("cannot rename", from, errno);

    // A file system without the no-replace flag: rename(2) would replace an empty folder of that name.
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error)))
        return RenameOutcome::target_exists;
    if (::rename(from.c_str(), to.c_str()) != 0)
        fail("cannot rename", from, errno);
    return RenameOutcome::renamed;
}

void remove_tree_ignoring_failures(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (error || !fs::exists(status))
        return;
    if (fs::is_directory(status)) {
        // Listed first, deleted afterwards: a folder changing while it is being read may skip entries.
        std::vector<fs::path> children;
        for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::directory_iterator(); it.increment(error))
            children.push_back(it->path());
        for (const fs::path& child : children)
            remove_tree_ignoring_failures(child);
    }
    fs::remove(folder, error); // a folder that kept some of its entries stays, as they do
}

CopyOutcome copy_file_replacing(const fs::path& source, const fs::path& target,
                                const CopyProgress& progress) {
    // Opened without waiting: a named pipe picked in the chooser would otherwise block the window until
    // something writes into it. It is refused below, as every file that is not a regular one.
    const Descriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (input.get() < 0)
        fail("cannot read", source, errno);
    struct stat source_status {};
    if (::fstat(input.get(), &source_status) != 0)
        fail("cannot read", source, errno);
    if (!S_ISREG(source_status.st_mode))
        throw std::runtime_error("cannot import " + source.string() + ": it is not a regular file");
    const int flags = ::fcntl(input.get(), F_GETFL);
    if (flags < 0 || ::fcntl(input.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail("cannot read", source, errno);
    const auto total = static_cast<std::uint64_t>(source_status.st_size);

    std::string pattern = (target.parent_path() / ".plumaro-import-XXXXXX").string();
    const int output_descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (output_descriptor < 0)
        fail("cannot write into", target.parent_path(), errno);
    TemporaryFile output(output_descriptor, pattern);

    const std::size_t chunk = CopyTuning::chunk_bytes > 0 ? CopyTuning::chunk_bytes : 1;
    std::uint64_t copied = 0;
    // In-kernel copying first (as fast as cp); a plain read and write loop where the file systems refuse it.
    bool kernel_copy = true;
    std::vector<char> buffer;
    for (;;) {
        std::size_t done = 0;
        if (kernel_copy) {
            const ssize_t moved =
                ::copy_file_range(input.get(), nullptr, output.descriptor(), nullptr, chunk, 0);
            if (moved < 0) {
                if (errno == EINTR)
                    continue;
                if (copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                                    errno == EOPNOTSUPP || errno == EPERM || errno == EBADF)) {
                    kernel_copy = false;
                    continue;
                }
                fail("cannot copy", source, errno);
            }
            done = static_cast<std::size_t>(moved);
        } else {
            if (buffer.empty())
                buffer.resize(chunk);
            const ssize_t read_now = ::read(input.get(), buffer.data(), buffer.size());
            if (read_now < 0) {
                if (errno == EINTR)
                    continue;
                fail("cannot read", source, errno);
            }
            done = static_cast<std::size_t>(read_now);
            write_all(output.descriptor(), buffer.data(), done, output.path());
        }
        if (done == 0)
            break;
        copied += done;
        if (progress && !progress(copied, total))
            return CopyOutcome::cancelled; // the temporary file goes with `output`
    }

    if (::fchmod(output.descriptor(), source_status.st_mode & 0777) != 0)
        fail("cannot set the permissions of", output.path(), errno);
    output.close();
    if (::rename(output.path().c_str(), target.c_str()) != 0)
        fail("cannot put the copy in place as", target, errno);
    output.keep();
    return CopyOutcome::copied;
}

} // namespace plumaro::workspace
