// Conflict copies of the kept school years' files and of agenda.json taken in.
#include "store/year_copies.h"

#include "store/atomic_file.h"
#include "store/document.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <dirent.h>

namespace plumaro::store {

namespace {

// Merges what conflict copies hold into the file they belong to, for the yearly grade and agenda
// files and for agenda.json. Both public take-in functions end in take_in_copies_of, which reads
// the file and its copies as documents, adds the elements the file lacks, saves the result and
// starts over when the file was replaced meanwhile. A CopiesOf supplies the parts that differ by
// format. Yearly files are found by listing the folder, since a copy can stand there without its
// file. Copies are set aside only after the save, so a failed one leaves them in place.
constexpr std::string_view agenda_entries = "homework";

std::string_view prefix_of(YearFile kind) {
    return kind == YearFile::grades ? "notes-" : "agenda-";
}

// Exactly four decimal digits pass, so std::stoi can neither throw nor overflow here. The cast
// keeps std::isdigit defined for the non-ASCII bytes a file name may hold.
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
    // The years take nine characters, so this length check must come before the fixed positions
    // read below. What follows them is left open: "notes-2025-2026 (1).json" passes too.
    if (name.size() < prefix.size() + 9 || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view years = name.substr(prefix.size(), 9);
    const std::optional<int> first = four_digits(years.substr(0, 4));
    const std::optional<int> second = four_digits(years.substr(5, 4));
    // The years must be consecutive: 2025-2026 passes, 2025-2027 does not.
    if (years[4] != '-' || !first || !second || *second != *first + 1)
        return std::nullopt;
    return first;
}

std::string file_name_of(int first_year, YearFile kind) {
    return std::string(prefix_of(kind)) + std::to_string(first_year) + "-" + std::to_string(first_year + 1) +
           ".json";
}

// The list of elements in a year's file as read: the top level (grades) or its "homework" member
// (agenda; an object without it has an empty one). Nothing when the text is not such a file.
Node* elements_of(Node& document, YearFile kind) {
    if (kind == YearFile::grades)
        return document.is_array() ? &document : nullptr;
    if (!document.is_object())
        return nullptr;
    // Changes the document even when a caller only checks its shape. In return, null means a wrong
    // shape and nothing else, and a merge has a list to append to.
    if (document.find(agenda_entries) == nullptr)
        document.add(std::string(agenda_entries), Node::array());
    Node* list = document.find(agenda_entries);
    return list->is_array() ? list : nullptr;
}

// A document returned here has passed elements_of, which is what lets take_in_year use the list
// without a null test.
std::optional<Node> read_year_document(std::string_view text, YearFile kind) {
    std::string why;
    std::optional<Node> document = parse_document(text, why);
    if (!document || elements_of(*document, kind) == nullptr)
        return std::nullopt;
    return document;
}

} // namespace

// Rebuilds the name from the parsed year and compares, so only the exact file name is accepted.
// "notes-2025-2026 (1).json" is refused, and so is "notes-0999-1000.json", because the rebuilt
// name has no leading zero.
std::optional<int> year_file_year(std::string_view name, YearFile kind) {
    const std::optional<int> first = year_at_start(name, kind);
    if (!first || name != file_name_of(*first, kind))
        return std::nullopt;
    return first;
}

// Two passes: the first derives a candidate file name from each entry that starts with a school
// year, the second keeps the candidates that have a conflict copy among the entries. The file
// itself need not exist. The set gives each name once, in sorted order; a folder that cannot be
// opened gives an empty list.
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
        // Copied, because the next readdir may overwrite the entry's name.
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

// Compares elements by their saved form and counts repeats, so equal elements are matched one to
// one. With A, A in the file and A, A, A in the copy, the first two use up the count of 2 and the
// third is appended: the file ends with three, not five.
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

// How the copies of one file are taken in: the document of a missing file, how a text is read as such a
// document (nothing when it is not one), and how a copy's elements are added to the file's (how many).
struct CopiesOf {
    Node (*empty)();
    std::optional<Node> (*read)(std::string_view text);
    std::size_t (*take_in)(Node& document, Node& copy);
};

// The copies are listed once, before the loop; one that appears later waits for another call. Each
// attempt starts again from the file as it then stands, so nothing merged in a failed attempt is
// carried over.
std::vector<TakenIn> take_in_copies_of(const fs::path& user_dir, const std::string& file_name,
                                       const CopiesOf& how) {
    std::vector<TakenIn> taken;
    const fs::path file = user_dir / file_name;
    const std::vector<fs::path> copies = conflict_copies(user_dir, file_name);
    if (copies.empty())
        return taken;
    for (int attempt = 1;; ++attempt) {
        taken.clear();
        // Taken before the text is read, so that a replacement between the two also counts as a
        // change since this stamp.
        const FileStamp seen = stamp_of(file);
        Node document = how.empty();
        if (seen.exists) {
            const std::optional<std::string> text = plain_file_text(file, /*follow_link=*/false);
            std::optional<Node> read = text ? how.read(*text) : std::nullopt;
            if (!read)
                return {}; // the file cannot be used: its copies wait beside it
            document = std::move(*read);
        }
        std::size_t added = 0;
        for (const fs::path& copy : copies) {
            const std::optional<std::string> text = plain_file_text(copy, /*follow_link=*/false);
            std::optional<Node> other = text ? how.read(*text) : std::nullopt;
            // A copy that cannot be read or has the wrong shape stays where it is and is not
            // reported.
            if (!other)
                continue;
            // The document grows from copy to copy, so an element two copies share comes in once:
            // file A, copies A, B and B, C give A, B, C, with a count of 1 for each copy.
            const std::size_t count = how.take_in(document, *other);
            added += count;
            taken.push_back({copy, {}, count});
        }
        // With nothing new the file is not written, and a missing one is not created; the copies
        // are still set aside below.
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

template <YearFile kind> Node empty_year() {
    return kind == YearFile::grades ? Node::array() : Node::object();
}
template <YearFile kind> std::optional<Node> read_year(std::string_view text) {
    return read_year_document(text, kind);
}
// Both pointers are non-null: the documents come from read_year or empty_year, and elements_of
// adds the agenda's list where it is absent.
template <YearFile kind> std::size_t take_in_year(Node& document, Node& copy) {
    return take_in_elements(elements_of(document, kind)->items(), elements_of(copy, kind)->items());
}

// The year kind is a template argument because CopiesOf holds plain function pointers, which
// cannot carry it along.
std::vector<TakenIn> take_in_one_year(const fs::path& user_dir, const std::string& file_name, YearFile kind) {
    static constexpr CopiesOf grades{empty_year<YearFile::grades>, read_year<YearFile::grades>,
                                     take_in_year<YearFile::grades>};
    static constexpr CopiesOf agenda{empty_year<YearFile::agenda>, read_year<YearFile::agenda>,
                                     take_in_year<YearFile::agenda>};
    return take_in_copies_of(user_dir, file_name, kind == YearFile::grades ? grades : agenda);
}

// ---- agenda.json ----

constexpr std::array<std::string_view, 2> agenda_lists = {"homework", "lessons"};

// An object whose lists, where present, are lists.
std::optional<Node> read_agenda_document(std::string_view text) {
    std::string why;
    std::optional<Node> document = parse_document(text, why);
    if (!document || !document->is_object())
        return std::nullopt;
    for (const std::string_view name : agenda_lists)
        if (const Node* list = document->find(name); list != nullptr && !list->is_array())
            return std::nullopt;
    return document;
}

// An empty or non-string id counts as none, so such an element is compared by its whole content.
// The pointer refers into the element and lives no longer than it.
const std::string* id_of(const Node& element) {
    if (!element.is_object())
        return nullptr;
    const Node* id = element.find("id");
    return id != nullptr && id->is_string() && !id->text().empty() ? &id->text() : nullptr;
}

std::size_t take_in_agenda(Node& document, Node& copy) {
    std::size_t added = 0;
    for (const std::string_view name : agenda_lists) {
        Node* theirs = copy.find(name);
        if (theirs == nullptr || theirs->items().empty())
            continue;
        Node* ours = document.find(name);
        // Elements by id: one the file has, edited or not, stays as the file has it; the others by all
        // their members.
        std::set<std::string> ids;
        if (ours != nullptr)
            for (const Node& element : ours->items())
                if (const std::string* id = id_of(element))
                    ids.insert(*id);
        std::vector<Node> without_id;
        std::vector<Node> coming;
        for (const Node& element : theirs->items()) {
            if (const std::string* id = id_of(element)) {
                // The insert also catches repeats within the copy: with a, b in the file and b, c,
                // c in the copy, only the first c comes in.
                if (ids.insert(*id).second)
                    coming.push_back(element);
            } else {
                without_id.push_back(element);
            }
        }
        if (!without_id.empty()) {
            std::vector<Node> ours_without_id;
            if (ours != nullptr)
                for (const Node& element : ours->items())
                    if (id_of(element) == nullptr)
                        ours_without_id.push_back(element);
            // take_in_elements appends at the end, so what lies from this index on is new. With X,
            // Y here and X, Z in the copy, before is 2 and only Z, at index 2, moves on.
            const std::size_t before = ours_without_id.size();
            take_in_elements(ours_without_id, without_id);
            for (std::size_t at = before; at < ours_without_id.size(); ++at)
                coming.push_back(std::move(ours_without_id[at]));
        }
        if (coming.empty())
            continue;
        // A list the file lacks is created only once there is something to put in it.
        if (ours == nullptr)
            ours = &document.add(std::string(name), Node::array());
        for (Node& element : coming)
            ours->push_back(std::move(element));
        added += coming.size();
    }
    return added;
}

} // namespace

// Each file is finished, copies set aside included, before the next begins; an exception ends the
// call with the earlier files already saved.
std::vector<TakenIn> take_in_year_copies(const fs::path& user_dir, YearFile kind) {
    std::vector<TakenIn> taken;
    for (const std::string& file_name : year_files_with_copies(user_dir, kind)) {
        std::vector<TakenIn> one = take_in_one_year(user_dir, file_name, kind);
        taken.insert(taken.end(), std::make_move_iterator(one.begin()), std::make_move_iterator(one.end()));
    }
    return taken;
}

// A missing agenda.json starts as an object without lists, which take_in_agenda adds as needed.
std::vector<TakenIn> take_in_agenda_copies(const fs::path& user_dir) {
    static constexpr CopiesOf agenda{[] { return Node::object(); }, read_agenda_document, take_in_agenda};
    return take_in_copies_of(user_dir, "agenda.json", agenda);
}

} // namespace plumaro::store
