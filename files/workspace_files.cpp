#include "files/workspace_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/interrupted_work.h"
#include "store/descriptor.h"
#include "store/file_seam.h"
#include "store/merge.h"
#include "store/read_failure.h"

namespace plumaro::workspace {

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// A step that reads failed: the pupil is told that reading was refused, not writing.
[[noreturn]] void fail_reading_folder(const std::string& what, const fs::path& path, int error) {
    throw store::ReadFailure(error, store::ReadFailure::Read::folder, what + " " + path.string());
}
[[noreturn]] void fail_reading_file(const std::string& what, const fs::path& path, int error) {
    throw store::ReadFailure(error, store::ReadFailure::Read::file, what + " " + path.string());
}

// Closes the descriptor and, unless kept, deletes the temporary file it was writing in its folder.
class TemporaryFile {
public:
    TemporaryFile(int folder, int descriptor, std::string name, fs::path shown)
        : folder_(folder), descriptor_(descriptor), name_(std::move(name)), shown_(std::move(shown)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!name_.empty())
            ::unlinkat(folder_, name_.c_str(), 0);
    }

    int descriptor() const { return descriptor_; }
    const std::string& name() const { return name_; }
    const fs::path& shown() const { return shown_; }

    // Closing reports late write errors (a full disk on some file systems shows up only here).
    void close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            fail("cannot finish writing", shown_, errno);
    }
    void keep() { name_.clear(); }

private:
    int folder_ = -1;
    int descriptor_ = -1;
    std::string name_;
    fs::path shown_;
};

using store::FileStep;
using store::injected_failure;

// Flushes a folder something has just left. A failure is not told: what was removed may come back after
// a power cut, which loses nothing. Tried twice, as a passing failure of the disk is common.
void flush_after_removal(int descriptor, const fs::path& shown) {
    if (flush_folder(descriptor, shown) != 0)
        (void)flush_folder(descriptor, shown);
}

// Renames `from` to `to` inside one folder only while `to` is free: 0 once done, else the errno (EEXIST
// when the name is taken). Where the file system has no no-replace rename, a hard link does the same;
// where it has neither, the name is checked just before a plain rename.
int rename_file_no_replace(int folder, const std::string& from, const fs::path& to, const fs::path& shown,
                           FileStep step = FileStep::rename) {
    if (store::rename_entry(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE, shown, step) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        ::unlinkat(folder, from.c_str(), 0);
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat status {};
    if (::fstatat(folder, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return store::rename_entry(folder, from.c_str(), folder, to.c_str(), 0, shown, step);
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where the folder open on `descriptor` is now, as the kernel knows it (links resolved), confirmed by
// finding the very same folder at that path. `lexical` is the path it was opened by, used where
// /proc is not mounted.
fs::path real_path_of(int descriptor, const fs::path& lexical) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0)
        fail_reading_folder("cannot look at", lexical, errno);
    std::string found;
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char buffer[PATH_MAX + 1];
    const ssize_t length = ::readlink(link.c_str(), buffer, PATH_MAX);
    if (length > 0) {
        found.assign(buffer, static_cast<std::size_t>(length));
    } else {
        char* resolved = ::realpath(lexical.c_str(), nullptr);
        if (resolved == nullptr)
            fail_reading_folder("cannot find the real place of", lexical, errno);
        found = resolved;
        std::free(resolved);
    }
    struct stat there {};
    if (found.empty() || found.front() != '/' || ::stat(found.c_str(), &there) != 0 ||
        !same_file(opened, there))
        fail("no longer where it was opened:", lexical, ENOENT); // deleted, or moved meanwhile
    return fs::path(found);
}

bool strictly_inside(const fs::path& path, const fs::path& container) {
    auto it = path.begin();
    for (const fs::path& part : container) {
        if (it == path.end() || *it != part)
            return false;
        ++it;
    }
    return it != path.end() && !it->empty();
}

bool is_plain_component(const fs::path& part) {
    const std::string& text = part.native();
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

void check_relative(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute())
        fail("not a name inside the user folder:", relative, EINVAL);
    for (const fs::path& part : relative)
        if (!is_plain_component(part))
            fail("not a name inside the user folder:", relative, EINVAL);
}

// The folder holding the last component of `relative`: the user folder itself, or one opened inside it.
struct Parent {
    OpenFolder opened; // empty when the parent is the user folder
    int descriptor = -1;
    fs::path path;
};

Parent parent_of(const OpenFolder& user, const fs::path& relative) {
    check_relative(relative);
    Parent parent;
    if (relative.has_parent_path()) {
        parent.opened = open_inside(user, relative.parent_path(), false);
        parent.descriptor = parent.opened.descriptor();
        parent.path = parent.opened.path();
    } else {
        parent.descriptor = user.descriptor();
        parent.path = user.path();
    }
    return parent;
}

std::vector<std::string> names_in(int folder, const fs::path& shown) {
    if (const int injected = injected_failure(FileStep::read_folder, shown))
        fail_reading_folder("cannot list", shown, injected);
    Descriptor copy(::dup(folder));
    if (copy.get() < 0)
        fail_reading_folder("cannot list", shown, errno);
    DIR* listing = ::fdopendir(copy.get());
    if (listing == nullptr)
        fail_reading_folder("cannot list", shown, errno);
    copy.release();
    ::rewinddir(listing); // the copy shares its position with the folder's own descriptor
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr)
            break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0)
        fail_reading_folder("cannot list", shown, error);
    return names;
}

// Opens the folder `name` (relative to `parent`, or absolute) for reading, following links; -1 with errno
// set when it cannot.
int open_folder_at(int parent, const fs::path& name, const fs::path& shown) {
    if (const int injected = injected_failure(FileStep::read_folder, shown)) {
        errno = injected;
        return -1;
    }
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Deletes the folder `name` inside `parent` with everything in it, never following a link, going on past
// whatever cannot be deleted.
void remove_tree_at(int parent, const std::string& name) {
    const Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() >= 0) {
        std::vector<std::string> children;
        try {
            children = names_in(folder.get(), name);
        } catch (const std::system_error&) {
            // what cannot be listed stays
        }
        for (const std::string& child : children) {
            struct stat status {};
            if (::fstatat(folder.get(), child.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(status.st_mode))
                remove_tree_at(folder.get(), child);
            else
                ::unlinkat(folder.get(), child.c_str(), 0);
        }
    }
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR); // a folder that kept some of its entries stays
}

} // namespace

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : descriptor_(other.descriptor_), path_(std::move(other.path_)) {
    other.descriptor_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = other.descriptor_;
        path_ = std::move(other.path_);
        other.descriptor_ = -1;
    }
    return *this;
}

OpenFolder::~OpenFolder() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

OpenFolder open_user_folder(const fs::path& user_dir) {
    Descriptor folder(open_folder_at(AT_FDCWD, user_dir, user_dir));
    if (folder.get() < 0)
        fail_reading_folder("cannot open", user_dir, errno);
    fs::path real = real_path_of(folder.get(), user_dir);
    return OpenFolder(folder.release(), std::move(real));
}

OpenFolder open_inside(const OpenFolder& user, const fs::path& relative, bool create) {
    check_relative(relative);
    int current = user.descriptor();
    fs::path current_path = user.path();
    OpenFolder step;
    for (const fs::path& part : relative) {
        const fs::path lexical = current_path / part;
        int opened = open_folder_at(current, part, lexical);
        if (opened < 0 && errno == ENOENT && create) {
            if (::mkdirat(current, part.c_str(), 0700) == 0) {
                // Flushed into its parent before anything is put into it: a power cut would otherwise take
                // the new folder away with the files imported since. Unflushed, it goes again.
                if (const int error = flush_folder(current, current_path)) {
                    ::unlinkat(current, part.c_str(), AT_REMOVEDIR);
                    fail("cannot flush the folder of", lexical, error);
                }
            } else if (errno != EEXIST) {
                fail("cannot create the folder", lexical, errno);
            }
            opened = ::openat(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (opened < 0)
            fail_reading_folder("cannot open", lexical, errno);
        Descriptor guard(opened);
        fs::path real = real_path_of(opened, lexical);
        if (!strictly_inside(real, user.path()))
            fail("leads out of the user folder:", lexical, ELOOP);
        step = OpenFolder(guard.release(), std::move(real));
        current = step.descriptor();
        current_path = step.path();
    }
    return step;
}

fs::path path_still_inside(const OpenFolder& user, const OpenFolder& folder) {
    fs::path real = real_path_of(folder.descriptor(), folder.path());
    if (!strictly_inside(real, user.path()))
        fail("no longer inside the user folder:", folder.path(), ELOOP);
    return real;
}

bool same_folder(const OpenFolder& a, const OpenFolder& b) {
    struct stat first {};
    struct stat second {};
    if (::fstat(a.descriptor(), &first) != 0)
        fail_reading_folder("cannot look at", a.path(), errno);
    if (::fstat(b.descriptor(), &second) != 0)
        fail_reading_folder("cannot look at", b.path(), errno);
    return same_file(first, second);
}

bool is_shown_entry(std::string_view name) {
    return !store::is_sync_tool_entry(name) && is_listed_entry(fs::path(name));
}

std::vector<fs::path> list_entries(const OpenFolder& folder) {
    std::vector<fs::path> entries;
    for (std::string& name : names_in(folder.descriptor(), folder.path()))
        entries.emplace_back(std::move(name));
    return entries;
}

fs::path path_to_open(const OpenFolder& user, const OpenFolder& folder, const fs::path& name) {
    if (!is_plain_component(name))
        fail("cannot open", folder.path() / name, EINVAL);
    const fs::path where = path_still_inside(user, folder);
    // Held by a descriptor of its own, the entry is found where the kernel says it is, not where a name
    // on the way might lead the next time it is looked up.
    const Descriptor entry(::openat(folder.descriptor(), name.c_str(), O_PATH | O_CLOEXEC));
    if (entry.get() < 0)
        fail("cannot open", where / name,
             errno == ENOTDIR || errno == ELOOP ? ENOENT : errno); // a link loop leads nowhere
    fs::path real = real_path_of(entry.get(), where / name);
    if (!strictly_inside(real, user.path()))
        fail("leads out of the user folder:", where / name, ELOOP);
    return real;
}

DeleteOutcome delete_entry(const OpenFolder& user, const OpenFolder& folder, const fs::path& name,
                           const Trash& trash) {
    if (!is_plain_component(name))
        fail("cannot delete", folder.path() / name, EINVAL);
    // The folder may have been moved since it was listed: anywhere in the account will do, not outside.
    const fs::path where = path_still_inside(user, folder);
    struct stat status {};
    if (::fstatat(folder.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return DeleteOutcome::already_gone;
        fail("cannot delete", where / name, errno);
    }
    if (S_ISDIR(status.st_mode))
        fail("cannot delete a folder:", where / name, EISDIR);
    DeleteOutcome outcome = DeleteOutcome::deleted;
    if (!S_ISLNK(status.st_mode) && trash.move) {
        if (trash.move(where / name))
            outcome = DeleteOutcome::trashed;
        else if (!trash.agree_to_delete || !trash.agree_to_delete(where / name))
            return DeleteOutcome::kept;
    }
    if (outcome == DeleteOutcome::deleted && ::unlinkat(folder.descriptor(), name.c_str(), 0) != 0) {
        if (errno == ENOENT)
            return DeleteOutcome::already_gone; // taken away while the pupil was asked
        fail("cannot delete", where / name, errno);
    }
    flush_after_removal(folder.descriptor(), where);
    return outcome;
}

RenameOutcome rename_subject_folder(const OpenFolder& user, const fs::path& from, const fs::path& to) {
    const Parent source = parent_of(user, from);
    const Parent target = parent_of(user, to);
    const fs::path from_name = from.filename();
    const fs::path to_name = to.filename();
    struct stat status {};
    if (::fstatat(source.descriptor, from_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return RenameOutcome::nothing_to_rename;
        fail("cannot rename", source.path / from_name, errno);
    }
    if (store::rename_entry(source.descriptor, from_name.c_str(), target.descriptor, to_name.c_str(),
                            RENAME_NOREPLACE, target.path / to_name) != 0) {
        if (errno == EEXIST)
            return RenameOutcome::target_exists;
        if (errno != EINVAL && errno != ENOSYS)
            fail("cannot rename", source.path / from_name, errno);

        // A file system without the no-replace flag: rename(2) would replace an empty folder of that name.
        if (::fstatat(target.descriptor, to_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
            errno != ENOENT)
            return RenameOutcome::target_exists;
        if (const int error = store::rename_entry(source.descriptor, from_name.c_str(), target.descriptor,
                                                  to_name.c_str(), 0, target.path / to_name))
            fail("cannot rename", source.path / from_name, error);
    }
    // The tile list is saved with the new name next: the rename reaches the disk first, or a power cut
    // could leave the tile naming a folder that is not there. Unflushed (twice), the folder goes back;
    // when it cannot, it is renamed, and the tile must follow it.
    const auto flush = [&] {
        int error = flush_folder(target.descriptor, target.path);
        if (error == 0 && source.descriptor != target.descriptor)
            error = flush_folder(source.descriptor, source.path);
        return error;
    };
    if (const int error = flush() != 0 ? flush() : 0) {
        if (store::rename_entry(target.descriptor, to_name.c_str(), source.descriptor, from_name.c_str(),
                                RENAME_NOREPLACE, source.path / from_name, FileStep::put_back) != 0)
            return RenameOutcome::renamed;
        fail("cannot flush the folder of", target.path / to_name, error);
    }
    return RenameOutcome::renamed;
}

DeleteOutcome remove_subject_folder(const OpenFolder& user, const fs::path& relative, const Trash& trash) {
    const Parent parent = parent_of(user, relative);
    const std::string name = relative.filename().native();
    struct stat status {};
    if (::fstatat(parent.descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return DeleteOutcome::already_gone; // nothing there, or nothing that can be reached
    DeleteOutcome outcome = DeleteOutcome::deleted;
    if (S_ISLNK(status.st_mode)) {
        ::unlinkat(parent.descriptor, name.c_str(), 0);
    } else {
        if (trash.move) {
            const fs::path where = parent.opened.descriptor() >= 0
                                       ? path_still_inside(user, parent.opened)
                                       : real_path_of(user.descriptor(), user.path());
            if (trash.move(where / name))
                outcome = DeleteOutcome::trashed;
            else if (!trash.agree_to_delete || !trash.agree_to_delete(where / name))
                return DeleteOutcome::kept;
        }
        if (outcome == DeleteOutcome::deleted) {
            if (S_ISDIR(status.st_mode))
                remove_tree_at(parent.descriptor, name);
            else
                ::unlinkat(parent.descriptor, name.c_str(), 0);
        }
    }
    flush_after_removal(parent.descriptor, parent.path);
    return outcome;
}

void remove_empty_folder(const OpenFolder& user, const fs::path& relative) noexcept {
    try {
        const Parent parent = parent_of(user, relative);
        ::unlinkat(parent.descriptor, relative.filename().c_str(), AT_REMOVEDIR); // refused when not empty
    } catch (...) {
        // what cannot be reached stays
    }
}

CopyResult copy_file_replacing(const fs::path& source, const OpenFolder& user, const OpenFolder& folder,
                               const fs::path& name, const CopyProgress& progress, const Trash& trash) {
    if (!is_plain_component(name))
        fail("cannot import as", folder.path() / name, EINVAL);
    const fs::path target = path_still_inside(user, folder) / name;
    // Opened without waiting: a named pipe picked in the chooser would otherwise block the window until
    // something writes into it. It is refused below, as every file that is not a regular one.
    if (const int injected = injected_failure(FileStep::read, source))
        fail_reading_file("cannot read", source, injected);
    const Descriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (input.get() < 0)
        fail_reading_file("cannot read", source, errno);
    struct stat source_status {};
    if (::fstat(input.get(), &source_status) != 0)
        fail_reading_file("cannot read", source, errno);
    if (!S_ISREG(source_status.st_mode))
        fail("cannot import (not a regular file)", source, EINVAL);
    const int flags = ::fcntl(input.get(), F_GETFL);
    if (flags < 0 || ::fcntl(input.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail_reading_file("cannot read", source, errno);
    const auto total = static_cast<std::uint64_t>(source_status.st_size);

    // The temporary file is created in the folder itself, owner-only from the start.
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::string temporary_name;
    int output_descriptor = -1;
    for (int attempt = 0; output_descriptor < 0; ++attempt) {
        temporary_name = ".plumaro-import-";
        for (int i = 0; i < 12; ++i)
            temporary_name += letters[random() % (sizeof letters - 1)];
        output_descriptor = ::openat(folder.descriptor(), temporary_name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (output_descriptor < 0 && (errno != EEXIST || attempt > 100))
            fail("cannot write into", folder.path(), errno);
    }
    TemporaryFile output(folder.descriptor(), output_descriptor, temporary_name,
                         folder.path() / temporary_name);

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
                fail_reading_file("cannot read", source, errno);
            }
            done = static_cast<std::size_t>(read_now);
            if (const int error = write_all(output.descriptor(), std::string_view(buffer.data(), done)))
                fail("cannot write", output.shown(), error);
        }
        if (done == 0)
            break;
        copied += done;
        if (progress && !progress(copied, total))
            return {CopyOutcome::cancelled, name, 0}; // the temporary file goes with `output`
    }
    // A file that another program was still writing (or cut short) while it was copied would come in torn.
    struct stat after {};
    if (::fstat(input.get(), &after) != 0)
        fail_reading_file("cannot read", source, errno);
    if (copied != total || static_cast<std::uint64_t>(after.st_size) != total ||
        after.st_mtim.tv_sec != source_status.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != source_status.st_mtim.tv_nsec)
        throw SourceChanged("changed while it was copied: " + source.string());

    // The source's own permission bits for its owner (a script keeps its execute bit), none for the
    // group and others, whatever the umask made of it.
    if (::fchmod(output.descriptor(), source_status.st_mode & S_IRWXU) != 0)
        fail("cannot set the permissions of", output.shown(), errno);
    // The whole copy reaches the disk before it takes the name: a power cut must not leave an empty or
    // half file in place of the one it replaces.
    int error = store::flush_file(output.descriptor(), target);
    if (error != 0)
        fail("cannot flush", output.shown(), error);
    output.close();
    // The file it replaces goes to the trash; where there is none, the rename replaces it as before.
    // Until the copy has taken its name, the old file keeps a second name in the folder (a hard link,
    // where the file system has them): should the copy fail to take the name, the old file comes back,
    // and the failed import has changed nothing.
    TemporaryFile old_file(folder.descriptor(), -1, output.name() + ".kept", folder.path() / name);
    TemporaryFile journal(folder.descriptor(), -1, output.name() + ".name", folder.path() / name);
    bool may_replace = !trash.move;
    struct stat existing {};
    if (trash.move && ::fstatat(folder.descriptor(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        const fs::path current = path_still_inside(user, folder) / name;
        if (S_ISLNK(existing.st_mode)) {
            ::unlinkat(folder.descriptor(), name.c_str(), 0); // a link goes itself, as "X" deletes it
        } else if (S_ISREG(existing.st_mode)) {
            if (::linkat(folder.descriptor(), name.c_str(), folder.descriptor(), old_file.name().c_str(),
                         0) != 0) {
                old_file.keep(); // no second name: nothing to delete afterwards
            } else {
                // The name it goes back to should this import be cut short once it is in the trash: the
                // next login gives it back (interrupted_work.h).
                // Without it (a full disk, say), the import goes on as it always did.
                const Descriptor note(::openat(folder.descriptor(), journal.name().c_str(),
                                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
                // The trash's move flushes the folder it leaves.
                if (note.get() >= 0 && write_all(note.get(), name.native()) == 0)
                    (void)store::flush_file(note.get(), folder.path() / journal.name());
            }
            if (!trash.move(current)) {
                if (!trash.agree_to_delete || !trash.agree_to_delete(current))
                    return {CopyOutcome::kept_existing, name, 0};
                may_replace = true;
            }
        }
    }
    // Once the old file is in the trash the name is free: a file another program puts there meanwhile
    // (a file manager, a synchronisation) is not replaced; the copy takes the next free name beside it.
    fs::path taken = name;
    if (may_replace) {
        error = store::rename_entry(folder.descriptor(), output.name().c_str(), folder.descriptor(),
                                    name.c_str(), 0, target);
    } else {
        for (int n = 1;; ++n) {
            taken = numbered_name(name, n, NAME_MAX);
            error = rename_file_no_replace(folder.descriptor(), output.name(), taken, target);
            if (error != EEXIST || n >= 10000)
                break;
        }
    }
    if (error != 0) {
        if (!old_file.name().empty() && rename_file_no_replace(folder.descriptor(), old_file.name(), name,
                                                               target, FileStep::put_back) == 0)
            old_file.keep(); // back under its name (and in the trash too)
        fail("cannot put the copy in place as", target, error);
    }
    output.keep();
    // The rename lives in the folder: flushed, the imported file survives a power cut. It is in place
    // whatever the flush says, and the old one in the trash: a failure is told as such, not as a failed
    // import (which the pupil would do again).
    int unflushed = flush_folder(folder.descriptor(), folder.path());
    if (unflushed != 0)
        unflushed = flush_folder(folder.descriptor(), folder.path());
    return {CopyOutcome::copied, taken, unflushed};
}

std::string numbered_name(const fs::path& name, int n, std::size_t room) {
    std::string stem = name.native();
    std::string extension;
    if (n > 1) {
        stem = name.stem().native();
        extension = name.extension().native();
    }
    const std::string counter = n > 1 ? " (" + std::to_string(n) + ")" : std::string();
    if (extension.size() + counter.size() > room / 2)
        extension.clear(); // a long "extension" is only a dot in a long name
    room -= std::min(room, extension.size() + counter.size());
    if (stem.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem + counter + extension;
}

} // namespace plumaro::workspace
