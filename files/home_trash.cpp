#include "files/home_trash.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/workspace_files.h"
#include "store/descriptor.h"

namespace plumaro::workspace {

namespace {

// The folder, and the folders above it that are missing, made owner-only; -1 when it cannot be opened.
int open_or_make_folder(const fs::path& folder) {
    int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened >= 0 || errno != ENOENT)
        return opened;
    const fs::path parent = folder.parent_path();
    if (parent.empty() || parent == folder)
        return -1;
    const Descriptor above(open_or_make_folder(parent));
    if (above.get() < 0)
        return -1;
    if (::mkdirat(above.get(), folder.filename().c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    (void)flush_folder(above.get(), parent); // the trash is a convenience: one that does not last is no loss
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The local time as the note writes it: "2026-12-21T09:05:00".
std::string deletion_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, length);
}

// The name in the trash: the entry's own for the first try, then "<stem> (2)<extension>"… so that no
// entry of the trash is replaced; cut (at a character's start) where the note's name would be too long.
std::string trash_name(const fs::path& name, int attempt) {
    static constexpr std::size_t note_suffix = sizeof ".trashinfo" - 1;
    return numbered_name(name, attempt, NAME_MAX - note_suffix);
}

} // namespace

std::optional<fs::path> home_trash_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/')
        return fs::path(xdg_data_home) / "Trash";
    if (home != nullptr && home[0] == '/')
        return fs::path(home) / ".local" / "share" / "Trash";
    return std::nullopt;
}

std::optional<fs::path> top_trash_folder(const fs::path& path, const char* home) {
    struct stat entry {};
    struct stat home_status {};
    if (home == nullptr || home[0] != '/' || !path.is_absolute() || ::lstat(path.c_str(), &entry) != 0 ||
        ::stat(home, &home_status) != 0 || entry.st_dev == home_status.st_dev)
        return std::nullopt;
    // The highest folder above the entry that is still on its file system.
    fs::path top = path.parent_path();
    while (top.has_relative_path()) {
        const fs::path above = top.parent_path();
        struct stat status {};
        if (::stat(above.c_str(), &status) != 0 || status.st_dev != entry.st_dev)
            break;
        top = above;
    }
    return top / (".Trash-" + std::to_string(::getuid()));
}

std::string trash_info_path(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : path.native()) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/') {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

bool move_to_home_trash(const fs::path& path, const fs::path& trash, fs::path* trashed_as) {
    if (!path.is_absolute() || !path.has_filename())
        return false;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return false;
    const Descriptor files(open_or_make_folder(trash / "files"));
    const Descriptor info(open_or_make_folder(trash / "info"));
    struct stat files_status {};
    if (files.get() < 0 || info.get() < 0 || ::fstat(files.get(), &files_status) != 0)
        return false;
    if (files_status.st_dev != entry.st_dev)
        return false; // another file system: its own trash, or none

    const std::string note =
        "[Trash Info]\nPath=" + trash_info_path(path) + "\nDeletionDate=" + deletion_date() + "\n";
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string name = trash_name(path.filename(), attempt);
        const std::string note_name = name + ".trashinfo";
        // The note's name is taken first, and only by us (O_EXCL): two programs trashing at once never
        // share one.
        const int written = ::openat(info.get(), note_name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (written < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The note, and its name in its folder, reach the disk before the entry moves: a power cut must
        // not leave an entry in the trash that no file manager can show or put back.
        const bool noted =
            write_all(written, note) == 0 && store::flush_file(written, trash / "info" / note_name) == 0;
        if (::close(written) != 0 || !noted || flush_folder(info.get(), trash / "info") != 0) {
            ::unlinkat(info.get(), note_name.c_str(), 0);
            return false;
        }
        if (store::rename_entry(AT_FDCWD, path.c_str(), files.get(), name.c_str(), RENAME_NOREPLACE,
                                trash / "files" / name) == 0) {
            // Both folders the move changed. Unflushed, the entry may be back where it was after a
            // power cut, with its note in the trash: nothing is lost, so a failure here is not one.
            (void)flush_folder(files.get(), trash / "files");
            if (trashed_as != nullptr)
                *trashed_as = trash / "files" / name;
            const Descriptor left(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (left.get() >= 0)
                (void)flush_folder(left.get(), path.parent_path());
            return true;
        }
        const int error = errno;
        ::unlinkat(info.get(), note_name.c_str(), 0);
        if (error == EEXIST)
            continue; // an entry of that name without a note: the next name
        return false;
    }
    return false;
}

bool restore_from_trash_folder(const fs::path& in_trash, const fs::path& original) {
    if (!in_trash.is_absolute() || !original.is_absolute() || !in_trash.has_filename() ||
        !original.has_filename())
        return false;
    const fs::path back_in = original.parent_path();
    const Descriptor folder(::open(back_in.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return false;
    if (store::rename_entry(AT_FDCWD, in_trash.c_str(), folder.get(), original.filename().c_str(),
                            RENAME_NOREPLACE, original) != 0)
        return false;
    (void)flush_folder(folder.get(), back_in);
    // The note goes once the entry is back: a note left behind only lists an entry no longer there.
    const fs::path files = in_trash.parent_path();
    const fs::path info = files.parent_path() / "info";
    const Descriptor notes(::open(info.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (notes.get() >= 0) {
        const std::string note = in_trash.filename().native() + ".trashinfo";
        if (::unlinkat(notes.get(), note.c_str(), 0) == 0)
            (void)flush_folder(notes.get(), info);
    }
    const Descriptor left(::open(files.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (left.get() >= 0)
        (void)flush_folder(left.get(), files);
    return true;
}

} // namespace plumaro::workspace
