#include "files/folder_entries.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/descriptor.h"
#include "store/names.h"

namespace plumaro::workspace {

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

bool plain_component(const fs::path& part) {
    const std::string& text = part.native();
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

std::int64_t status_changed_of(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec;
}

EntryKind kind_of(mode_t mode);

// The very entry that was listed: same kind, same inode and, for a file, not changed since (a folder's
// own time changes with every file put into it).
bool is_listed(const struct stat& status, const EntryDetails& listed) {
    return kind_of(status.st_mode) == listed.kind &&
           static_cast<std::uint64_t>(status.st_dev) == listed.device &&
           static_cast<std::uint64_t>(status.st_ino) == listed.inode &&
           (listed.kind == EntryKind::folder || status_changed_of(status) == listed.status_changed);
}

EntryKind kind_of(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::file;
    if (S_ISDIR(mode))
        return EntryKind::folder;
    if (S_ISLNK(mode))
        return EntryKind::link;
    return EntryKind::other;
}

// Flushed twice at most: a rename that does not reach the disk comes back after a power cut as it was,
// which loses nothing, so it is not told.
void flush_quietly(int descriptor, const fs::path& shown) {
    if (flush_folder(descriptor, shown) != 0)
        (void)flush_folder(descriptor, shown);
}

// Renames between two folders only while the new name is free: 0 once done, else the errno (EEXIST when
// the name is taken). Where the file system has no no-replace rename, a file is linked then unlinked, and
// a folder's name is checked just before a plain rename (which would replace an empty folder).
int rename_no_replace(int from, const fs::path& from_name, int to, const fs::path& to_name, bool folder,
                      const fs::path& shown, store::FileStep step = store::FileStep::rename) {
    if (store::rename_entry(from, from_name.c_str(), to, to_name.c_str(), RENAME_NOREPLACE, shown, step) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (!folder) {
        if (::linkat(from, from_name.c_str(), to, to_name.c_str(), 0) == 0) {
            ::unlinkat(from, from_name.c_str(), 0);
            return 0;
        }
        if (errno == EEXIST)
            return EEXIST;
    }
    struct stat status {};
    if (::fstatat(to, to_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return store::rename_entry(from, from_name.c_str(), to, to_name.c_str(), 0, shown, step);
}

// Checks that `name` in `folder` still holds the entry listed; done when it does.
EntryChange still_listed(int folder, const EntryDetails& listed, const fs::path& shown, struct stat& status) {
    if (::fstatat(folder, listed.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return EntryChange::gone;
        fail("cannot look at", shown, errno);
    }
    if (S_ISLNK(status.st_mode))
        return is_listed(status, listed) ? EntryChange::is_link : EntryChange::changed;
    if (!is_listed(status, listed))
        return EntryChange::changed;
    return EntryChange::done;
}

// Moves `listed` from one folder to another (or to another name in the same folder) after checking it is
// still what was listed, and checks again once moved: an entry swapped in between the check and the
// rename goes back where it was.
EntryChange move_checked(const OpenFolder& user, const OpenFolder& from, const EntryDetails& listed,
                         const OpenFolder& to, const fs::path& new_name) {
    if (!plain_component(listed.name))
        fail("cannot rename", from.path() / listed.name, EINVAL);
    const fs::path from_where = path_still_inside(user, from);
    const fs::path to_where = path_still_inside(user, to);
    struct stat status {};
    if (const EntryChange state = still_listed(from.descriptor(), listed, from_where / listed.name, status);
        state != EntryChange::done)
        return state;
    // A name that differs only in how its letters are encoded ("é" as one character or two) is the same
    // name to the pupil: taken as well.
    for (const fs::path& existing : list_entries(to))
        if (existing != new_name && !(existing == listed.name && same_folder(from, to)) &&
            store::same_name(existing.native(), new_name.native()))
            return EntryChange::name_taken;
    const bool folder = S_ISDIR(status.st_mode);
    const int error = rename_no_replace(from.descriptor(), listed.name, to.descriptor(), new_name, folder,
                                        to_where / new_name);
    if (error == EEXIST || error == ENOTEMPTY)
        return EntryChange::name_taken;
    if (error == ENOENT)
        return EntryChange::gone;
    if (error == EINVAL && folder)
        return EntryChange::into_itself; // the kernel refuses to put a folder inside itself
    if (error != 0)
        fail("cannot rename", from_where / listed.name, error);
    struct stat moved {};
    // The rename itself changes the file's status time: kind and inode tell it is the same.
    if (::fstatat(to.descriptor(), new_name.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
        (kind_of(moved.st_mode) != kind_of(status.st_mode) || moved.st_ino != status.st_ino ||
         moved.st_dev != status.st_dev)) {
        (void)rename_no_replace(to.descriptor(), new_name, from.descriptor(), listed.name,
                                S_ISDIR(moved.st_mode), from_where / listed.name, store::FileStep::put_back);
        return EntryChange::changed;
    }
    flush_quietly(to.descriptor(), to_where);
    if (!same_folder(from, to))
        flush_quietly(from.descriptor(), from_where);
    return EntryChange::done;
}

} // namespace

std::vector<EntryDetails> list_entry_details(const OpenFolder& folder) {
    std::vector<EntryDetails> details;
    std::vector<fs::path> names = list_entries(folder);
    details.reserve(names.size());
    for (fs::path& name : names) {
        struct stat status {};
        if (::fstatat(folder.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        EntryDetails entry;
        entry.name = std::move(name);
        entry.kind = kind_of(status.st_mode);
        entry.size = entry.kind == EntryKind::file ? static_cast<std::uint64_t>(status.st_size) : 0;
        entry.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec);
        entry.device = static_cast<std::uint64_t>(status.st_dev);
        entry.inode = static_cast<std::uint64_t>(status.st_ino);
        entry.status_changed = status_changed_of(status);
        details.push_back(std::move(entry));
    }
    return details;
}

NameProblem entry_name_problem(std::string_view utf8) {
    if (utf8.empty())
        return NameProblem::empty;
    if (store::has_forbidden_characters(utf8) || utf8.find('\0') != std::string_view::npos)
        return NameProblem::forbidden_characters;
    if (utf8.find_first_not_of('.') == std::string_view::npos ||
        utf8.find_first_of("/\\:") != std::string_view::npos)
        return NameProblem::unsafe;
    if (store::same_name(utf8, "config.json") || store::same_name(utf8, "notes.json") ||
        store::nfc(utf8).rfind(".plumaro-", 0) == 0)
        return NameProblem::reserved;
    return NameProblem::none;
}

EntryChange rename_entry(const OpenFolder& user, const OpenFolder& folder, const EntryDetails& listed,
                         const fs::path& new_name) {
    if (entry_name_problem(new_name.native()) != NameProblem::none)
        return EntryChange::bad_name;
    if (new_name == listed.name)
        return EntryChange::done;
    return move_checked(user, folder, listed, folder, new_name);
}

EntryChange move_entry(const OpenFolder& user, const OpenFolder& from, const EntryDetails& listed,
                       const OpenFolder& to) {
    if (same_folder(from, to))
        return EntryChange::same_folder;
    return move_checked(user, from, listed, to, listed.name);
}

EntryChange make_folder(const OpenFolder& user, const OpenFolder& folder, const fs::path& name) {
    if (entry_name_problem(name.native()) != NameProblem::none)
        return EntryChange::bad_name;
    const fs::path where = path_still_inside(user, folder);
    if (::mkdirat(folder.descriptor(), name.c_str(), 0700) != 0) {
        if (errno == EEXIST)
            return EntryChange::name_taken;
        fail("cannot create the folder", where / name, errno);
    }
    // Flushed before the pupil puts files into it; unflushed, it goes again, as a new subject folder does.
    if (const int error = flush_folder(folder.descriptor(), where)) {
        ::unlinkat(folder.descriptor(), name.c_str(), AT_REMOVEDIR);
        fail("cannot flush the folder of", where / name, error);
    }
    return EntryChange::done;
}

namespace {

void collect_folders(int descriptor, const fs::path& relative, int depth, std::size_t limit,
                     std::vector<FoundFolder>& found) {
    if (depth <= 0)
        return;
    std::vector<fs::path> names;
    try {
        names = list_entries(OpenFolder(::dup(descriptor), relative));
    } catch (const std::system_error&) {
        return; // a folder that cannot be listed is passed over
    }
    for (const fs::path& name : names) {
        if (found.size() >= limit)
            return;
        const Descriptor child(
            ::openat(descriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child.get() < 0)
            continue; // a file, a link, or a folder that cannot be opened
        found.push_back({relative / name});
        collect_folders(child.get(), relative / name, depth - 1, limit, found);
    }
}

} // namespace

std::vector<FoundFolder> folders_below(const OpenFolder& user, const OpenFolder& folder, int depth,
                                       std::size_t limit) {
    path_still_inside(user, folder);
    std::vector<FoundFolder> found;
    collect_folders(folder.descriptor(), fs::path(), depth, limit, found);
    return found;
}

} // namespace plumaro::workspace
