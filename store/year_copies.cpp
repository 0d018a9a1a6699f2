// Conflict copies of the kept school years' files taken in.
#include "store/year_copies.h"

#include "store/atomic_file.h"
#include "store/document.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

namespace {

constexpr std::string_view agenda_entries = "homework";

std::string_view prefix_of(YearFile kind) {
    return kind == YearFile::grades ? "notes-" : "agenda-";
}

std::optional<int> four_digits(std::string_view text) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char ch) {
            return std::isdigit(static_cast<unsigned char>(ch)) != 0;
        }))
        return std::nullopt;
    return std::stoi(std::string(text));
}

// "notes-2025-2026" at the start of `name`: its first year.
std::optional<int> year_at_start(std::string_view name, YearFile kind) {
    const std::string_view prefix = prefix_of(kind);
    if (name.size() < prefix.size() + 9 || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view years = name.substr(prefix.size(), 9);
    const std::optional<int> first = four_digits(years.substr(0, 4));
    const std::optional<int> second = four_digits(years.substr(5, 4));
    if (years[4] != '-' || !first || !second || *second != *first + 1)
        return std::nullopt;
    return first;
}

std::string file_name_of(int first_year, YearFile kind) {
    return std::string(prefix_of(kind)) + std::to_string(first_year) + "-" + std::to_string(first_year + 1) +
           ".json";
}

// The whole text of a plain file; nothing when it cannot be read or is something else (a named pipe
// put in its place does not hold the window up).
std::optional<std::string> plain_file_text(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The list of elements in a year's file as read: the top level (grades) or its "homework" member
// (agenda; an object without it has an empty one). Nothing when the text is not such a file.
Node* elements_of(Node& document, YearFile kind) {
    if (kind == YearFile::grades)
        return document.is_array() ? &document : nullptr;
    if (!document.is_object())
        return nullptr;
    if (document.find(agenda_entries) == nullptr)
        document.add(std::string(agenda_entries), Node::array());
    Node* list = document.find(agenda_entries);
    return list->is_array() ? list : nullptr;
}

std::optional<Node> read_year_document(std::string_view text, YearFile kind) {
    std::string why;
    std::optional<Node> document = parse_document(text, why);
    if (!document || elements_of(*document, kind) == nullptr)
        return std::nullopt;
    return document;
}

} // namespace

std::optional<int> year_file_year(std::string_view name, YearFile kind) {
    const std::optional<int> first = year_at_start(name, kind);
    if (!first || name != file_name_of(*first, kind))
        return std::nullopt;
    return first;
}

std::vector<std::string> year_files_with_copies(const fs::path& folder, YearFile kind) {
    std::set<std::string> candidates;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return {};
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (const std::optional<int> first = year_at_start(name, kind))
            candidates.insert(file_name_of(*first, kind));
        entries.emplace_back(name);
    }
    ::closedir(listing);
    std::vector<std::string> files;
    for (const std::string& file : candidates)
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const std::string& entry) { return is_conflict_copy(entry, file); }))
            files.push_back(file);
    return files;
}

std::size_t take_in_elements(std::vector<Node>& file, const std::vector<Node>& copy) {
    std::unordered_map<std::string, std::size_t> there;
    for (const Node& element : file)
        ++there[saved_form(element)];
    std::vector<Node> added;
    for (const Node& element : copy) {
        const auto found = there.find(saved_form(element));
        if (found != there.end() && found->second > 0) {
            --found->second;
            continue;
        }
        added.push_back(element);
    }
    for (Node& element : added)
        file.push_back(std::move(element));
    return added.size();
}

namespace {

std::vector<TakenIn> take_in_one_year(const fs::path& user_dir, const std::string& file_name, YearFile kind) {
    std::vector<TakenIn> taken;
    const fs::path file = user_dir / file_name;
    const std::vector<fs::path> copies = conflict_copies(user_dir, file_name);
    if (copies.empty())
        return taken;
    for (int attempt = 1;; ++attempt) {
        taken.clear();
        const FileStamp seen = stamp_of(file);
        Node document = kind == YearFile::grades ? Node::array() : Node::object();
        if (seen.exists) {
            const std::optional<std::string> text = plain_file_text(file);
            std::optional<Node> read = text ? read_year_document(*text, kind) : std::nullopt;
            if (!read)
                return {}; // the year's file cannot be used: its copies wait beside it
            document = std::move(*read);
        }
        Node* list = elements_of(document, kind);
        std::size_t added = 0;
        for (const fs::path& copy : copies) {
            const std::optional<std::string> text = plain_file_text(copy);
            std::optional<Node> other = text ? read_year_document(*text, kind) : std::nullopt;
            if (!other)
                continue;
            const std::size_t count = take_in_elements(list->items(), elements_of(*other, kind)->items());
            added += count;
            taken.push_back({copy, {}, count});
        }
        if (added > 0) {
            try {
                const ReplaceOnlyIf guard(file, seen);
                write_file_atomically(file, saved_form(document));
            } catch (const ReplacedMeanwhile&) {
                if (attempt == 10)
                    throw std::system_error(EAGAIN, std::generic_category(),
                                            "the file keeps being replaced: " + file.string());
                continue; // read again, with what came in
            }
        }
        break;
    }
    // Set aside once what they held is on disk.
    for (TakenIn& one : taken)
        one.kept_as = keep_copy_aside(one.copy, file_name);
    return taken;
}

} // namespace

std::vector<TakenIn> take_in_year_copies(const fs::path& user_dir, YearFile kind) {
    std::vector<TakenIn> taken;
    for (const std::string& file_name : year_files_with_copies(user_dir, kind)) {
        std::vector<TakenIn> one = take_in_one_year(user_dir, file_name, kind);
        taken.insert(taken.end(), std::make_move_iterator(one.begin()), std::make_move_iterator(one.end()));
    }
    return taken;
}

} // namespace plumaro::store
