// Saves merged with the file on disk, conflict copies taken in, and the files sync tools keep for themselves.
#include "store/merge.h"

#include "store/atomic_file.h"
#include "store/document.h"
#include "store/file_seam.h"
#include "store/read_failure.h"
#include "store/record_form.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Changes --------------------------------------------------------------------------------------------

GradeChange GradeChange::add(Grade grade) {
    // The new grade travels in `after`; apply_change reads nothing else for this kind.
    GradeChange change;
    change.kind = Kind::added;
    change.after = std::move(grade);
    return change;
}

GradeChange GradeChange::remove(Grade grade) {
    // The whole grade is kept, not an index, because the list on disk may have shifted by the time
    // the change is applied to it.
    GradeChange change;
    change.kind = Kind::deleted;
    change.before = std::move(grade);
    return change;
}

GradeChange GradeChange::edit(Grade before, Grade after) {
    // `before` serves to find the grade in whatever list the change is applied to, and `after`
    // replaces it there.
    GradeChange change;
    change.kind = Kind::edited;
    change.before = std::move(before);
    change.after = std::move(after);
    return change;
}

GradeChange GradeChange::several(std::vector<Grade> taken_out, std::vector<Grade> appended) {
    GradeChange change;
    change.kind = Kind::several;
    change.taken_out = std::move(taken_out);
    change.appended = std::move(appended);
    return change;
}

TileChange TileChange::add(SubjectTile tile) {
    TileChange change;
    change.kind = Kind::added;
    change.tile = std::move(tile);
    return change;
}

TileChange TileChange::remove(std::string name, std::size_t nth) {
    // `nth` counts from zero among the tiles that share the name, the same count that
    // rank_among_same_name gives.
    TileChange change;
    change.nth = nth;
    change.kind = Kind::deleted;
    change.name = std::move(name);
    return change;
}

TileChange TileChange::rename(SubjectTile tile, std::string new_name, std::size_t nth) {
    TileChange change;
    change.nth = nth;
    change.kind = Kind::renamed;
    // The old name is copied before the tile is moved from two lines below. The whole tile goes
    // along so that a rename can put it back if it has disappeared from the list.
    change.name = tile.name;
    change.new_name = std::move(new_name);
    change.tile = std::move(tile);
    return change;
}

TileChange TileChange::recolour(std::string name, std::string color, std::size_t nth) {
    TileChange change;
    change.nth = nth;
    change.kind = Kind::recoloured;
    change.name = std::move(name);
    change.color = std::move(color);
    return change;
}

TileChange TileChange::set_coefficient(std::string name, double coef, std::size_t nth) {
    TileChange change;
    change.nth = nth;
    change.kind = Kind::coefficient_set;
    change.name = std::move(name);
    change.coef = coef;
    return change;
}

TileChange TileChange::restore(SubjectTile tile, std::size_t position) {
    TileChange change;
    change.kind = Kind::restored;
    // The name is copied out while the tile still holds it; the next line empties it.
    change.name = tile.name;
    change.tile = std::move(tile);
    change.position = position;
    return change;
}

bool same_grade(const Grade& a, const Grade& b) {
    // The field comparison comes first because it is cheap; the full nodes are built only when the
    // fields agree and at least one grade carries an original element.
    if (!(a == b))
        return false;
    if (a.original.element() == nullptr && b.original.element() == nullptr)
        return true; // nothing beside the fields
    // Two grades with equal fields still differ when the elements they came from hold something
    // different beside those fields.
    return to_node(a) == to_node(b);
}

MergeResult apply_change(std::vector<Grade>& grades, const GradeChange& change, std::size_t* missing) {
    if (missing != nullptr)
        *missing = 0;
    if (change.kind == GradeChange::Kind::several) {
        std::size_t gone = 0;
        // Each grade taken out removes one equal grade at most, searched from the end, so among
        // duplicates the last one goes and the earlier ones stay.
        for (const Grade& out : change.taken_out) {
            const auto found = std::find_if(grades.rbegin(), grades.rend(),
                                            [&](const Grade& grade) { return same_grade(grade, out); });
            if (found == grades.rend()) {
                ++gone;
                continue;
            }
            // A reverse iterator's base() lies one past its element, hence the std::next. In A B
            // A, the last A is found with base() at 3, and std::next(found).base() gives 2, its
            // own position.
            grades.erase(std::next(found).base());
        }
        grades.insert(grades.end(), change.appended.begin(), change.appended.end());
        if (missing != nullptr)
            *missing = gone;
        // Finding part of the grades counts as applied, and so does appending anything. A change
        // with both lists empty gives not_found, as zero gone equals zero taken out.
        return gone == change.taken_out.size() && change.appended.empty() ? MergeResult::not_found
                                                                          : MergeResult::applied;
    }
    if (change.kind == GradeChange::Kind::added) {
        grades.push_back(change.after);
        return MergeResult::applied;
    }
    // Among equal grades the first is the one edited or deleted; the others are left alone.
    const auto found = std::find_if(grades.begin(), grades.end(),
                                    [&](const Grade& grade) { return same_grade(grade, change.before); });
    if (found == grades.end())
        return MergeResult::not_found;
    if (change.kind == GradeChange::Kind::deleted)
        grades.erase(found);
    else
        *found = change.after;
    return MergeResult::applied;
}

std::size_t rank_among_same_name(const std::vector<SubjectTile>& tiles, std::size_t at) {
    // A position past the end has no tile to take a name from, so it gives 0.
    if (at >= tiles.size())
        return 0;
    // Counts the tiles before `at` with its name. For Maths, Physique, Maths and at = 2 the rank
    // is 1, which the `named` search in apply_change takes back to the same tile.
    return static_cast<std::size_t>(
        std::count_if(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(at),
                      [&](const SubjectTile& tile) { return tile.name == tiles[at].name; }));
}

namespace {

bool same_tile(const SubjectTile& a, const SubjectTile& b) {
    return a.name == b.name && a.color == b.color && a.r == b.r && a.c == b.c && a.w == b.w && a.h == b.h &&
           a.coef == b.coef;
}

} // namespace

MergeResult apply_change(std::vector<SubjectTile>& tiles, const TileChange& change) {
    // The change's tile of that name: the n-th of them.
    const auto named = [&](const std::string& name, std::size_t nth = 0) {
        // `nth` goes down only on tiles whose name matches, because && stops before it otherwise.
        // With nth = 1 the first match is passed over and the second is returned.
        for (auto tile = tiles.begin(); tile != tiles.end(); ++tile)
            if (tile->name == name && nth-- == 0)
                return tile;
        return tiles.end();
    };
    switch (change.kind) {
    case TileChange::Kind::added:
        // An added tile is appended without looking for its name, so two tiles may share one; that
        // is why the other changes carry a rank.
        tiles.push_back(change.tile);
        return MergeResult::applied;
    case TileChange::Kind::deleted: {
        const auto found = named(change.name, change.nth);
        if (found == tiles.end())
            return MergeResult::not_found;
        tiles.erase(found);
        return MergeResult::applied;
    }
    case TileChange::Kind::renamed: {
        const auto found = named(change.name, change.nth);
        if (found != tiles.end()) {
            found->name = change.new_name;
            return MergeResult::applied;
        }
        if (named(change.new_name) != tiles.end())
            return MergeResult::applied; // renamed the same way elsewhere
        // Neither the old name nor the new one is in the list, so the tile was removed in the
        // meantime. It is put back under its new name rather than losing the rename.
        SubjectTile back = change.tile;
        back.name = change.new_name;
        tiles.push_back(std::move(back));
        return MergeResult::applied;
    }
    case TileChange::Kind::recoloured: {
        const auto found = named(change.name, change.nth);
        if (found == tiles.end())
            return MergeResult::not_found;
        found->color = change.color;
        return MergeResult::applied;
    }
    case TileChange::Kind::coefficient_set: {
        const auto found = named(change.name, change.nth);
        if (found == tiles.end())
            return MergeResult::not_found;
        found->coef = change.coef;
        return MergeResult::applied;
    }
    case TileChange::Kind::restored: {
        // Restoring refuses a tile already there with every compared field equal, so applying the
        // same change twice does not double it.
        if (std::any_of(tiles.begin(), tiles.end(),
                        [&](const SubjectTile& tile) { return same_tile(tile, change.tile); }))
            return MergeResult::not_found;
        // The position was taken in another state of the list and may lie past its end now:
        // position 5 in a list of 3 becomes 3, an append.
        const std::size_t at = std::min(change.position, tiles.size());
        tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(at), change.tile);
        return MergeResult::applied;
    }
    }
    return MergeResult::not_found;
}

std::size_t take_out_kept(KeptElements& kept, const GradeChange& change) {
    if (change.kept_out.empty() || kept.empty())
        return 0;
    // Counts the elements to remove by their saved text. Counting, rather than keeping a set,
    // means that one removal of an element held twice leaves the other in place.
    std::unordered_map<std::string, std::size_t> out;
    for (const KeptElements::Element& element : change.kept_out.elements())
        ++out[saved_form(*element.element)];
    KeptElements left;
    std::size_t gone = 0;
    for (const KeptElements::Element& element : kept.elements()) {
        const auto found = out.find(saved_form(*element.element));
        if (found != out.end() && found->second > 0) {
            --found->second;
            ++gone;
            continue;
        }
        // What stays is kept with its old position; the positions are not renumbered after a
        // removal.
        left.keep(element.position, element.element);
    }
    kept = std::move(left);
    return gone;
}

namespace {

// Tile changes remove no kept elements. This overload lets save_change_once make the same call for
// both record types.
std::size_t take_out_kept(KeptElements&, const TileChange&) {
    return 0;
}

} // namespace

// ---- Stamps ---------------------------------------------------------------------------------------------

FileStamp stamp_of(const fs::path& file) {
    FileStamp stamp;
    // Set before the file is looked at: a missing file also gives a known stamp, unlike the empty
    // stamp save_change uses to force a new read.
    stamp.known = true;
    struct stat info {};
    // lstat describes a symbolic link itself, not the file it leads to.
    if (::lstat(file.c_str(), &info) != 0)
        return stamp; // missing (or out of reach): compared as missing
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    // Seconds and nanoseconds are joined into one count so that two writes within the same second
    // can still be told apart.
    stamp.modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed_ns = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

std::optional<std::string> plain_file_text(const fs::path& file, bool follow_link) {
    // O_NONBLOCK keeps the open from waiting for a writer on a named pipe, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. Without follow_link, a link as the last part of
    // the path makes the open fail.
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow_link ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // The check is made on the open descriptor, not on the path, so the file checked is the very
    // one that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    // The size is just a starting capacity. The loop reads until the end of the file, so one that
    // grew or shrank since fstat is still read correctly.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply tried again.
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

// ---- Merging saves ----------------------------------------------------------------------------------------

namespace {

// The innermost guard of this thread, or null. The guards link outward through outer_, and the
// pointer owns none of them.
thread_local const ReplaceOnlyIf* replace_guard = nullptr;

} // namespace

ReplaceOnlyIf::ReplaceOnlyIf(const std::filesystem::path& file, const FileStamp& stamp)
    : file_(file), stamp_(stamp), outer_(replace_guard) {
    // The guard becomes the head of the chain for as long as it lives. Guards must end in the
    // reverse order of their creation and on the same thread, as local variables do.
    replace_guard = this;
}

ReplaceOnlyIf::~ReplaceOnlyIf() {
    replace_guard = outer_;
}

const ReplaceOnlyIf* ReplaceOnlyIf::for_file(const std::filesystem::path& file) {
    // Searched from the innermost outward, so the latest guard for a file wins. Paths are compared
    // as written: two spellings of one file do not match.
    for (const ReplaceOnlyIf* guard = replace_guard; guard != nullptr; guard = guard->outer_)
        if (guard->file_ == file)
            return guard;
    return nullptr;
}

bool ReplaceOnlyIf::is_expected(const struct stat& swapped_out) const {
    // The change time is left out on purpose: on many file systems a rename alone updates it. A
    // stamp of a missing file expects nothing, so any file swapped out then counts as unexpected.
    return stamp_.exists && stamp_.device == static_cast<std::uint64_t>(swapped_out.st_dev) &&
           stamp_.inode == static_cast<std::uint64_t>(swapped_out.st_ino) &&
           stamp_.size == static_cast<std::int64_t>(swapped_out.st_size) &&
           stamp_.modified_ns == static_cast<std::int64_t>(swapped_out.st_mtim.tv_sec) * 1000000000 +
                                     swapped_out.st_mtim.tv_nsec;
}

namespace {

// With TileFile, this gives the save and take-in templates the file's name, its reader and its
// writer, so that both lists share one merging logic.
struct GradeFile {
    static constexpr const char* name = "notes.json";
    static ReadResult<std::vector<Grade>> read(const fs::path& user_dir) { return read_user_notes(user_dir); }
    static void write(const fs::path& user_dir, const HeldList<Grade>& list) {
        write_user_notes(user_dir, list.records, list.kept);
    }
};

struct TileFile {
    static constexpr const char* name = "config.json";
    static ReadResult<std::vector<SubjectTile>> read(const fs::path& user_dir) {
        return read_user_config(user_dir);
    }
    static void write(const fs::path& user_dir, const HeldList<SubjectTile>& list) {
        write_user_config(user_dir, list.records, list.kept);
    }
};

template <class Record> bool same_records(const std::vector<Record>& a, const std::vector<Record>& b) {
    // Order counts: the same records in another order are not the same list.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

template <class File, class Record, class Change>
SaveOutcome save_change_once(const fs::path& user_dir, const Change& change, HeldList<Record>& held,
                             std::optional<DamagedFile>* kept_aside) {
    const fs::path file = user_dir / File::name;
    // The stamp is taken before anything is read, so a change made after this point shows as a
    // difference instead of being overwritten unseen.
    const FileStamp now = stamp_of(file);
    // What is written replaces the file looked at here, or nothing.
    const ReplaceOnlyIf guard(file, now);
    // The file is still the one `held` was read from or written to, so `held` is written whole
    // without reading. The caller must therefore have made the change in `held` already.
    if (held.stamp.known && now == held.stamp) {
        File::write(user_dir, held);
        // Stamped again after the write, so that the next save recognises this file as its own and
        // takes the short way.
        held.stamp = stamp_of(file);
        return SaveOutcome::written;
    }
    // Something else than a file in its place (a folder) is left for the write to fail on, as it always did.
    struct stat info {};
    // Symbolic links are let through, since lstat does not call them regular files.
    if (now.exists && ::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        File::write(user_dir, held);
        held.stamp = stamp_of(file);
        return SaveOutcome::written;
    }
    ReadResult<std::vector<Record>> fresh = File::read(user_dir);
    // Set before the failure below is thrown. The two earlier returns do not touch it, so the
    // caller gives it its starting value.
    if (kept_aside != nullptr)
        *kept_aside = fresh.damaged;
    // A file that exists but cannot be read is left alone: writing `held` over it could destroy
    // records that nobody has seen.
    if (fresh.status == ReadStatus::unreadable)
        throw ReadFailure(fresh.error, ReadFailure::Read::file, "cannot read " + file.string());
    if (fresh.status != ReadStatus::loaded) {
        // Gone, or damaged and kept aside: the window's list is all there is.
        File::write(user_dir, held);
        held.stamp = stamp_of(file);
        return SaveOutcome::written;
    }
    // The merge starts from the disk's records, not from `held`, so grades or tiles that another
    // program saved survive. The stamp is the one taken before the read.
    HeldList<Record> merged{std::move(fresh.value), std::move(fresh.kept), now};
    const MergeResult result = apply_change(merged.records, change);
    // The kept elements are taken out whatever apply_change answered. If neither step found
    // anything, the file is not written and `held` becomes the list on disk.
    if (take_out_kept(merged.kept, change) == 0 && result == MergeResult::not_found) {
        held = std::move(merged);
        return SaveOutcome::not_applied;
    }
    File::write(user_dir, merged);
    merged.stamp = stamp_of(file);
    // Compared before `held` is replaced. The answer tells the caller whether its own list already
    // showed what was saved; kept elements are compared by number only.
    const bool as_held = same_records(merged.records, held.records) && merged.kept.size() == held.kept.size();
    held = std::move(merged);
    return as_held ? SaveOutcome::written : SaveOutcome::merged;
}

template <class Record, class Parse>
std::optional<HeldList<Record>> peek_list(const fs::path& file, std::string& why, Parse parse) {
    HeldList<Record> list;
    // Stamped before the read: if the file changes in between, the stamp is the older one and the
    // next save reads the file again.
    list.stamp = stamp_of(file);
    const std::optional<std::string> text = plain_file_text(file);
    if (!text) {
        why = "cannot be read";
        return std::nullopt;
    }
    // On failure the parser has put its reason in `why`, and no list is returned.
    std::optional<std::vector<Record>> records = parse(*text, why, &list.kept);
    if (!records)
        return std::nullopt;
    list.records = std::move(*records);
    return list;
}

} // namespace

std::optional<HeldList<Grade>> peek_grades(const fs::path& user_dir, std::string& why) {
    // Unlike a save, this goes through plain_file_text and the parser alone, so it writes nothing.
    return peek_list<Grade>(user_dir / GradeFile::name, why, parse_grades);
}

std::optional<HeldList<SubjectTile>> peek_tiles(const fs::path& user_dir, std::string& why) {
    return peek_list<SubjectTile>(user_dir / TileFile::name, why, parse_tiles);
}

namespace {

// A file replaced by a sync tool while the save was flushing its own is read again and merged again.
template <class File, class Record, class Change>
SaveOutcome save_change(const fs::path& user_dir, const Change& change, HeldList<Record>& held,
                        std::optional<DamagedFile>* kept_aside) {
    for (int attempt = 1;; ++attempt) {
        try {
            // A turn that throws has not assigned `held` yet, so the next one starts from the
            // caller's list with the change still in it.
            return save_change_once<File>(user_dir, change, held, kept_aside);
        } catch (const ReplacedMeanwhile&) {
            // Ten turns at most, so that a file replaced without end gives an error instead of a
            // save that never returns.
            if (attempt == 10)
                throw std::system_error(EAGAIN, std::generic_category(),
                                        "the file keeps being replaced: " + (user_dir / File::name).string());
            // An empty stamp rules out the short way, so the next turn must read the new file and
            // merge into it.
            held.stamp = {}; // read again
        }
    }
}

} // namespace

SaveOutcome save_grade_change(const fs::path& user_dir, const GradeChange& change, HeldList<Grade>& held,
                              std::optional<DamagedFile>* kept_aside) {
    return save_change<GradeFile>(user_dir, change, held, kept_aside);
}

SaveOutcome save_tile_change(const fs::path& user_dir, const TileChange& change, HeldList<SubjectTile>& held,
                             std::optional<DamagedFile>* kept_aside) {
    return save_change<TileFile>(user_dir, change, held, kept_aside);
}

void save_whole_grades(const fs::path& user_dir, HeldList<Grade>& held) {
    // No stamp is compared and nothing is merged: the whole list replaces what the file held. Use
    // the change saves where another program's records must survive.
    GradeFile::write(user_dir, held);
    held.stamp = stamp_of(user_dir / GradeFile::name);
}

void save_whole_tiles(const fs::path& user_dir, HeldList<SubjectTile>& held) {
    TileFile::write(user_dir, held);
    held.stamp = stamp_of(user_dir / TileFile::name);
}

bool save_tiles_if_missing(const fs::path& user_dir, HeldList<SubjectTile>& held) {
    const fs::path file = user_dir / TileFile::name;
    // Each turn either writes the missing file, reads the one that is there, or goes round again
    // when the file vanished or was damaged between the two.
    for (int attempt = 1;; ++attempt) {
        const FileStamp now = stamp_of(file);
        if (!now.exists) {
            try {
                // The guard holds the stamp of a missing file, so a file that appears before the
                // write is finished is not taken for the expected one.
                const ReplaceOnlyIf guard(file, now);
                TileFile::write(user_dir, held);
                held.stamp = stamp_of(file);
                return true;
            } catch (const ReplacedMeanwhile&) {
                // A file came in the meantime: it is read below.
            }
        }
        const FileStamp seen = stamp_of(file); // before the read: a change after it is seen
        ReadResult<std::vector<SubjectTile>> fresh = TileFile::read(user_dir);
        if (fresh.status == ReadStatus::unreadable)
            throw ReadFailure(fresh.error, ReadFailure::Read::file, "cannot read " + file.string());
        if (fresh.status == ReadStatus::loaded) {
            // The file on disk wins: `held` takes its records and kept elements, and false tells
            // the caller that nothing was written.
            held.records = std::move(fresh.value);
            held.kept = std::move(fresh.kept);
            held.stamp = seen;
            return false;
        }
        // Gone again, or damaged and kept aside: written from `held` at the next turn.
        if (attempt == 10)
            throw std::system_error(EAGAIN, std::generic_category(),
                                    "the file keeps being replaced: " + file.string());
    }
}

// ---- Conflict copies ------------------------------------------------------------------------------------

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string lower_ascii(std::string_view text) {
    // std::tolower needs a value in the range of unsigned char, hence the cast: a UTF-8 byte held
    // in a signed char would be negative.
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

bool is_conflict_copy(std::string_view entry, std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    // A name without a dot, or with its only dot in front, has no stem to compare.
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view stem = file_name.substr(0, dot);
    const std::string_view extension = file_name.substr(dot); // ".json"
    // The entry must be longer than the file name. That leaves out the file itself and keeps the
    // stem and the extension from overlapping in the subtraction below.
    if (!starts_with(entry, stem) || !ends_with(entry, extension) || entry.size() <= file_name.size())
        return false;
    // What stands between the stem and the extension: "notes-PC.json" against "notes.json" gives
    // 13 - 5 - 5 = 3 characters, "-PC".
    const std::string_view rest = entry.substr(stem.size(), entry.size() - stem.size() - extension.size());
    // Syncthing: ".sync-conflict-<date>-<time>-<device>"
    if (starts_with(rest, ".sync-conflict-"))
        return rest.size() > std::string_view(".sync-conflict-").size();
    // Cloud drives: " (conflicted copy 2026-12-21 101500)", " (Marie's conflicted copy …)", " (copie en
    // conflit …)"
    if (starts_with(rest, " (") && ends_with(rest, ")")) {
        const std::string words = lower_ascii(rest);
        return words.find("conflict") != std::string::npos || words.find("conflit") != std::string::npos;
    }
    // A computer's name after a dash: "-NOMDUPC", "-DESKTOP-AB12CD". Letters, digits, dashes and
    // underscores, with at least one letter, so that year archives ("-2025-2026") and dates never match.
    if (starts_with(rest, "-") && rest.size() > 1) {
        const std::string_view computer = rest.substr(1);
        // A school year first ("2025-2026", "2025-2026-T1"): one of Plumaro's archives.
        const auto digits = [&](std::size_t from, std::size_t count) {
            // The length is checked first, so a short name answers false instead of reading past
            // its end.
            return computer.size() >= from + count &&
                   std::all_of(computer.begin() + static_cast<std::ptrdiff_t>(from),
                               computer.begin() + static_cast<std::ptrdiff_t>(from + count),
                               [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
        };
        // Four digits, a dash and four digits take the places 0 to 8, hence the length of 9.
        // "2025-2026-T1" stops here, though its T would otherwise pass as a letter.
        if (digits(0, 4) && computer.size() >= 9 && computer[4] == '-' && digits(5, 4))
            return false;
        bool letter = false;
        // One character outside the set, such as a space or a dot, refuses the whole name.
        // "2025-12" has none but lacks a letter, so it is refused at the end.
        for (const char ch : computer) {
            const auto byte = static_cast<unsigned char>(ch);
            if (std::isalpha(byte))
                letter = true;
            else if (!std::isdigit(byte) && ch != '-' && ch != '_')
                return false;
        }
        return letter;
    }
    return false;
}

std::vector<fs::path> conflict_copies(const fs::path& folder, std::string_view file_name) {
    std::vector<fs::path> copies;
    DIR* listing = ::opendir(folder.c_str());
    // A folder that is missing or cannot be opened counts as one without copies, not as an error.
    if (listing == nullptr)
        return copies;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (is_conflict_copy(name, file_name))
            copies.push_back(folder / std::string(name));
    }
    ::closedir(listing);
    // readdir gives no fixed order; sorting makes the copies merge in the same order each time.
    std::sort(copies.begin(), copies.end());
    return copies;
}

namespace {

std::size_t grade_key(const Grade& grade) {
    // Grades that same_grade calls equal must give equal keys, so this hashes fields that take
    // part in that comparison. Leaving some out costs extra comparisons at most, since a shared
    // key is checked in full afterwards.
    const std::hash<std::string> text;
    std::size_t key = text(grade.date);
    key = key * 31 + text(grade.subject);
    key = key * 31 + std::hash<double>()(grade.value);
    key = key * 31 + std::hash<std::int64_t>()(grade.scale);
    return key;
}

} // namespace

std::size_t take_in_grades(std::vector<Grade>& grades, const std::vector<Grade>& copy) {
    // Indexes by key, so that each grade of the copy is compared with a few candidates instead of
    // the whole list.
    std::unordered_multimap<std::size_t, std::size_t> by_key;
    by_key.reserve(grades.size());
    for (std::size_t at = 0; at < grades.size(); ++at)
        by_key.emplace(grade_key(grades[at]), at);
    // A grade of the list can answer for one grade of the copy. With one 12/20 in the list and two
    // identical ones in the copy, the first is matched and the second is added.
    std::vector<bool> matched(grades.size(), false);
    std::vector<Grade> added;
    for (const Grade& grade : copy) {
        bool found = false;
        const auto [first, last] = by_key.equal_range(grade_key(grade));
        for (auto candidate = first; candidate != last && !found; ++candidate) {
            if (!matched[candidate->second] && same_grade(grades[candidate->second], grade)) {
                matched[candidate->second] = true;
                found = true;
            }
        }
        if (!found)
            added.push_back(grade);
    }
    // Appended after the search, so that the indexes and the `matched` flags cover exactly the
    // list as it was at the start.
    for (Grade& grade : added)
        grades.push_back(std::move(grade));
    return added.size();
}

std::size_t take_in_tiles(std::vector<SubjectTile>& tiles, const std::vector<SubjectTile>& copy,
                          const std::vector<std::string>* base) {
    // How many tiles of each name the list holds; a name the base holds more often was deleted or renamed
    // here as many times, and those tiles are never brought back.
    std::unordered_map<std::string, std::size_t> held;
    // Tiles are matched by name and number alone: a copy that differs in colour or place adds
    // nothing.
    for (const SubjectTile& tile : tiles)
        ++held[tile.name];
    if (base != nullptr) {
        std::unordered_map<std::string, std::size_t> read;
        for (const std::string& name : *base)
            ++read[name];
        // The larger count wins. With one Maths in the list and two in the base, held becomes 2: a
        // copy with two adds none, a copy with three adds one.
        for (const auto& [name, count] : read)
            held[name] = std::max(held[name], count);
    }
    std::unordered_map<std::string, std::size_t> seen; // of each name in the copy so far
    std::vector<SubjectTile> added;
    // The first tiles of a name in the copy are taken as those already held, and those beyond that
    // count are added. A name unknown to the list starts at zero, so all its tiles come in.
    for (const SubjectTile& tile : copy)
        if (++seen[tile.name] > held[tile.name])
            added.push_back(tile);
    for (SubjectTile& tile : added)
        tiles.push_back(std::move(tile));
    return added.size();
}

std::size_t take_in_accounts(UserTable& table, const UserTable& copy) {
    std::size_t added = 0;
    const Node& records = copy.document();
    // Names and items are parallel lists, read at the same index. Only the accounts that
    // add_copied accepts are counted.
    for (std::size_t at = 0; at < records.size(); ++at)
        if (table.add_copied(records.names()[at], records.items()[at]))
            ++added;
    return added;
}

fs::path keep_copy_aside(const fs::path& copy, std::string_view file_name) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H-%M-%S", &parts);
    // The new name no longer ends with the file's extension, so is_conflict_copy does not pick it
    // up again at the next look.
    const std::string stem = (copy.parent_path() / (std::string(file_name) + ".merged-" + when)).string();
    // The time goes down to the second only, so two copies set aside together can want the same
    // name; the second one then gets "-2", the next "-3".
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? stem : stem + "-" + std::to_string(n);
        // RENAME_NOREPLACE makes the rename fail when the target exists, so an earlier copy is not
        // overwritten, with no gap between checking and renaming.
        if (rename_entry(AT_FDCWD, copy.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE, target) == 0) {
            (void)sync_folder(copy.parent_path());
            return target;
        }
        // EEXIST alone leads to the next number; any other error would come back at each turn and
        // is thrown.
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot keep aside " + copy.string());
    }
}

namespace {

template <class File, class Record, class Parse, class TakeIn>
std::vector<TakenIn> take_in_list_copies(const fs::path& user_dir, HeldList<Record>& held, Parse parse,
                                         TakeIn take_in) {
    std::vector<TakenIn> taken;
    const std::vector<fs::path> copies = conflict_copies(user_dir, File::name);
    if (copies.empty())
        return taken;
    const fs::path file = user_dir / File::name;
    // From the file as it stands now: never from an older list of the window's.
    HeldList<Record> list = held;
    // Taken before the read below, so the stamp kept with the list is never newer than its
    // records.
    const FileStamp now = stamp_of(file);
    if (!(held.stamp.known && now == held.stamp)) {
        ReadResult<std::vector<Record>> fresh = File::read(user_dir);
        if (fresh.status == ReadStatus::unreadable)
            throw ReadFailure(fresh.error, ReadFailure::Read::file, "cannot read " + file.string());
        // When the file is gone or damaged, the list stays the copy of `held` made above.
        if (fresh.status == ReadStatus::loaded)
            list = {std::move(fresh.value), std::move(fresh.kept), now};
    }
    std::size_t added = 0;
    for (const fs::path& copy : copies) {
        std::string why;
        // Read as text, never kept aside as damaged: a copy that cannot be used stays where it is.
        const std::optional<std::string> text = plain_file_text(copy);
        // A copy that cannot be read or parsed is left out of `taken`, so it keeps its name and is
        // tried again at the next look.
        if (!text)
            continue;
        std::optional<std::vector<Record>> records = parse(*text, why, nullptr);
        if (!records)
            continue;
        const std::size_t count = take_in(list.records, *records);
        added += count;
        // Recorded even when it added nothing: all its records were already in the list, and it
        // can be set aside too.
        taken.push_back({copy, {}, count});
    }
    // Copies that add nothing cause no write. If the write throws, `held` is unchanged and no copy
    // has been renamed, so everything can be tried again.
    if (added > 0) {
        const ReplaceOnlyIf guard(file, list.stamp.known ? list.stamp : now); // else left for the next look
        File::write(user_dir, list);
        list.stamp = stamp_of(file);
    }
    // Done even without additions, so the caller also gets the newer list read from the file.
    held = std::move(list);
    // Set aside once what they held is on disk.
    for (TakenIn& one : taken)
        one.kept_as = keep_copy_aside(one.copy, File::name);
    return taken;
}

} // namespace

std::vector<TakenIn> take_in_grade_copies(const fs::path& user_dir, HeldList<Grade>& held) {
    return take_in_list_copies<GradeFile>(user_dir, held, parse_grades, take_in_grades);
}

std::vector<TakenIn> take_in_tile_copies(const fs::path& user_dir, HeldList<SubjectTile>& held,
                                         const std::vector<std::string>* base) {
    return take_in_list_copies<TileFile>(
        user_dir, held, parse_tiles,
        [base](std::vector<SubjectTile>& tiles, const std::vector<SubjectTile>& copy) {
            return take_in_tiles(tiles, copy, base);
        });
}

std::vector<TakenIn> take_in_account_copies(const fs::path& users_file, UserTable& table) {
    std::vector<TakenIn> taken;
    const std::string file_name = users_file.filename().string();
    const std::vector<fs::path> copies = conflict_copies(users_file.parent_path(), file_name);
    if (copies.empty())
        return taken;
    ReadResult<UserTable> now = read_users(users_file);
    if (now.status == ReadStatus::unreadable)
        throw ReadFailure(now.error, ReadFailure::Read::file, "cannot read " + users_file.string());
    // The table read from disk comes first, so accounts saved by another program are kept; the
    // caller's table serves when the file is gone or damaged.
    UserTable fresh = now.status == ReadStatus::loaded ? std::move(now.value) : table;
    std::size_t added = 0;
    for (const fs::path& copy : copies) {
        const std::optional<UserTable> other = peek_users(copy);
        if (!other)
            continue;
        const std::size_t count = take_in_accounts(fresh, *other);
        added += count;
        taken.push_back({copy, {}, count});
    }
    // Also written when no file was loaded, even with nothing added, so that the accounts in
    // memory are on disk again.
    if (added > 0 || now.status != ReadStatus::loaded)
        write_users(users_file, fresh);
    table = std::move(fresh);
    // Renamed after the write: a failure before this point leaves the copies under their own
    // names, ready for another look.
    for (TakenIn& one : taken)
        one.kept_as = keep_copy_aside(one.copy, file_name);
    return taken;
}

bool keep_account(const fs::path& users_file, const std::string& name, UserTable& table) {
    ReadResult<UserTable> now = read_users(users_file);
    if (now.status == ReadStatus::unreadable)
        throw ReadFailure(now.error, ReadFailure::Read::file, "cannot read " + users_file.string());
    // With no usable file, the whole table is written and the answer is true, whether or not the
    // name is in it.
    if (now.status != ReadStatus::loaded) {
        write_users(users_file, table);
        return true;
    }
    UserTable fresh = std::move(now.value);
    const Node* known = table.document().find(name);
    // The account is copied only if the table has it and the file does not; && keeps add_copied
    // from running otherwise. An account already on disk is left as the file has it.
    const bool missing = known != nullptr && !fresh.contains(name) && fresh.add_copied(name, *known);
    if (missing)
        write_users(users_file, fresh);
    // Must stay last: `known` points into the old table, which this replaces.
    table = std::move(fresh);
    return missing;
}

// ---- Sync tools' own files
// ---------------------------------------------------------------------------------

bool is_sync_tool_entry(std::string_view name) {
    if (name == ".stfolder" || name == ".stignore" || name == ".stversions")
        return true;
    // Both the prefix and the ending are required, so a file of the user's that merely ends in
    // ".tmp" is not taken for one.
    return (starts_with(name, ".syncthing.") || starts_with(name, "~syncthing~")) && ends_with(name, ".tmp");
}

} // namespace plumaro::store
