#include "files/interrupted_work.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/descriptor.h"
#include "store/file_seam.h"

namespace plumaro::workspace {

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool is_temporary(std::string_view name) {
    return starts_with(name, import_temporary_prefix) || starts_with(name, export_temporary_prefix);
}

bool is_regular_file_at(int folder, const char* name) {
    struct stat status {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

// The names in the folder, read from a descriptor of its own.
std::vector<std::string> names_at(int folder) {
    std::vector<std::string> names;
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return names;
    DIR* listing = ::fdopendir(own);
    if (listing == nullptr) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

// A small file's whole content, or nothing when it is not a regular file of sensible size.
std::optional<std::string> read_small_file(int folder, const char* name) {
    const Descriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > 8192)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(file.get(), content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    return content;
}

// Renames within one folder only while `to` is free: 0, or the errno (EEXIST when it is taken).
int rename_no_replace(int folder, const char* from, const char* to, const fs::path& shown,
                      store::FileStep step = store::FileStep::rename) {
    if (store::rename_entry(folder, from, folder, to, RENAME_NOREPLACE, shown, step) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(folder, from, folder, to, 0) == 0) {
        ::unlinkat(folder, from, 0);
        return 0;
    }
    return errno;
}

std::string random_letters() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += letters[random() % (sizeof letters - 1)];
    return text;
}

// Writes a small file whole and flushes it; 0 or the errno.
int write_small_file(int folder, const char* name, std::string_view content, const fs::path& shown) {
    const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return errno;
    int error = write_all(file, content);
    if (error == 0)
        error = store::flush_file(file, shown);
    if (::close(file) != 0 && error == 0)
        error = errno;
    return error;
}

void add(PutRight& total, const PutRight& more) {
    total.removed += more.removed;
    total.restored += more.restored;
}

} // namespace

bool is_listed_entry(const fs::path& name) {
    return !is_temporary(name.native());
}

PutRight put_right_interrupted_work(int folder) noexcept {
    PutRight done;
    try {
        std::vector<std::string> names = names_at(folder);
        bool changed = false;
        // First the files kept aside: back under their name when nothing has taken it.
        for (const std::string& name : names) {
            if (!starts_with(name, import_temporary_prefix) || !ends_with(name, kept_suffix) ||
                !is_regular_file_at(folder, name.c_str()))
                continue;
            const std::string stem = name.substr(0, name.size() - kept_suffix.size());
            const std::optional<std::string> original =
                read_small_file(folder, (stem + std::string(name_suffix)).c_str());
            if (original && !original->empty() && original->size() <= NAME_MAX &&
                original->find('/') == std::string::npos && *original != "." && *original != ".." &&
                !is_temporary(*original) &&
                rename_no_replace(folder, name.c_str(), original->c_str(), *original,
                                  store::FileStep::put_back) == 0) {
                ++done.restored;
                changed = true;
            }
        }
        for (const std::string& name : names_at(folder)) {
            if (!is_temporary(name) || !is_regular_file_at(folder, name.c_str()))
                continue;
            if (::unlinkat(folder, name.c_str(), 0) == 0) {
                ++done.removed;
                changed = true;
            }
        }
        if (changed)
            (void)flush_folder(folder, fs::path("."));
    } catch (...) {
        // what cannot be looked at stays
    }
    return done;
}

PutRight put_right_account(const fs::path& user_dir, const std::vector<std::string>& subjects) noexcept {
    PutRight done;
    try {
        const OpenFolder user = open_user_folder(user_dir);
        for (const std::string& subject : subjects) {
            try {
                const OpenFolder folder = open_inside(user, subject, /*create=*/false);
                add(done, put_right_interrupted_work(folder.descriptor()));
            } catch (...) {
                // a folder missing or out of reach is skipped
            }
        }
        // The folder of an export cut short: its temporary files, then the record.
        // The record holds the folder, a line feed and the exported file's name: a file that the export
        // had put in the trash gets its name back from its second name when nothing has taken it.
        if (const std::optional<std::string> record =
                read_small_file(user.descriptor(), std::string(export_record_name).c_str())) {
            const std::size_t line_end = record->find('\n');
            const std::string folder_path = record->substr(0, line_end);
            const std::string name =
                line_end == std::string::npos ? std::string() : record->substr(line_end + 1);
            const Descriptor folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!folder_path.empty() && folder_path.front() == '/' && folder.get() >= 0) {
                if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..")
                    for (const std::string& entry : names_at(folder.get()))
                        if (starts_with(entry, export_temporary_prefix) && ends_with(entry, kept_suffix) &&
                            is_regular_file_at(folder.get(), entry.c_str()) &&
                            rename_no_replace(folder.get(), entry.c_str(), name.c_str(),
                                              fs::path(folder_path) / name, store::FileStep::put_back) == 0) {
                            ++done.restored;
                            break;
                        }
                add(done, put_right_interrupted_work(folder.get()));
            }
            ::unlinkat(user.descriptor(), std::string(export_record_name).c_str(), 0);
        }
    } catch (...) {
        // an account folder that cannot be opened has nothing to put right
    }
    return done;
}

ExportOutcome write_export(const fs::path& user_dir, const fs::path& target, std::string_view bytes,
                           const Trash& trash) {
    using store::FileStep;
    using store::injected_failure;
    const fs::path folder_path = target.parent_path();
    const std::string name = target.filename().native();
    if (!target.is_absolute() || name.empty() || name == "." || name == "..")
        fail("cannot export as", target, EINVAL);
    const Descriptor folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        fail("cannot open", folder_path, errno);
    const Descriptor user(::open(user_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (user.get() < 0)
        fail("cannot open", user_dir, errno);

    // Where the export writes, in case it is cut short: the next login removes what it left.
    const std::string record(export_record_name);
    if (const int error = write_small_file(user.get(), record.c_str(), folder_path.native() + '\n' + name,
                                           user_dir / record))
        fail("cannot write", user_dir / record, error);
    // Whatever is left of the export's own files goes when it ends, however it ends.
    struct Cleanup {
        int user;
        int folder;
        std::string record;
        std::string temporary;
        std::string kept;
        ~Cleanup() {
            if (!temporary.empty())
                ::unlinkat(folder, temporary.c_str(), 0);
            if (!kept.empty())
                ::unlinkat(folder, kept.c_str(), 0);
            ::unlinkat(user, record.c_str(), 0);
        }
    } cleanup{user.get(), folder.get(), record, {}, {}};

    if (const int injected = injected_failure(FileStep::create_temporary, target))
        fail("cannot write into", folder_path, injected);
    int output = -1;
    std::string temporary;
    for (int attempt = 0; output < 0; ++attempt) {
        temporary = std::string(export_temporary_prefix) + random_letters();
        output = ::openat(folder.get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (output < 0 && (errno != EEXIST || attempt > 100))
            fail("cannot write into", folder_path, errno);
    }
    cleanup.temporary = temporary;
    {
        int error = injected_failure(FileStep::write, target);
        if (error == 0)
            error = write_all(output, bytes);
        if (error == 0)
            error = store::flush_file(output, target);
        if (::close(output) != 0 && error == 0)
            error = errno;
        if (error != 0)
            fail("cannot write", target, error);
    }

    // A file already there keeps a second name until the export has taken its place: should that fail,
    // it is put back (and is in the trash too).
    bool may_replace = !trash.move;
    bool existed = false;
    struct stat existing {};
    if (::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail("cannot export over a folder:", target, EISDIR);
        if (S_ISLNK(existing.st_mode)) {
            ::unlinkat(folder.get(), name.c_str(), 0); // a link goes itself, never what it points to
        } else {
            existed = true;
            const std::string kept = temporary + std::string(kept_suffix);
            if (::linkat(folder.get(), name.c_str(), folder.get(), kept.c_str(), 0) == 0)
                cleanup.kept = kept;
            if (trash.move && !trash.move(target)) {
                if (!trash.agree_to_delete || !trash.agree_to_delete(target))
                    return ExportOutcome::kept_existing;
                may_replace = true;
            }
        }
    }
    const auto put_back = [&] {
        if (!cleanup.kept.empty()) {
            if (store::rename_entry(folder.get(), cleanup.kept.c_str(), folder.get(), name.c_str(), 0, target,
                                    FileStep::put_back) == 0)
                cleanup.kept.clear();
        } else if (!existed) {
            ::unlinkat(folder.get(), name.c_str(), 0);
        }
    };
    int error = 0;
    if (may_replace)
        error = store::rename_entry(folder.get(), temporary.c_str(), folder.get(), name.c_str(), 0, target);
    else
        error = rename_no_replace(folder.get(), temporary.c_str(), name.c_str(), target);
    if (error != 0) {
        if (!cleanup.kept.empty() && rename_no_replace(folder.get(), cleanup.kept.c_str(), name.c_str(),
                                                       target, FileStep::put_back) == 0)
            cleanup.kept.clear();
        fail("cannot put the export in place as", target, error);
    }
    cleanup.temporary.clear();
    // An export the disk does not confirm does not count: the folder shows what it held before.
    if (const int unflushed = flush_folder(folder.get(), folder_path)) {
        put_back();
        (void)flush_folder(folder.get(), folder_path);
        fail("cannot flush the folder of", target, unflushed);
    }
    return ExportOutcome::written;
}

} // namespace plumaro::workspace
