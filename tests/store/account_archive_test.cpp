// The account archive: a backup read back gives the same account; hostile, damaged and truncated archives
// (made here with libarchive) are refused whole and leave the data folder as it was; a merge adds what
// the account lacks and replaces nothing.
#include "store/account_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/account_table.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

namespace plumaro::archive {
namespace {

using store::testing_support::read_bytes;
using store::testing_support::TemporaryFolder;
using store::testing_support::write_bytes;

// Drives the archive calls between throwaway data folders: write_account_archive makes a ZIP from
// one, read_account_archive checks and unpacks it for another, then restore_new_account or
// merge_into_account puts the result in place. Archives with a chosen defect come from forge(),
// which turns a list of entries into a ZIP with a matching manifest. Snapshots taken before and
// after a call show what it changed on disk, and ScopedFileFault records or fails single disk
// steps. The hash below is only carried along in account records; no test checks a password
// against it.
constexpr const char* hash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2g";

// Gives the digest as 64 lower-case hex digits, the form forge() puts in the manifest. The 32-byte
// buffer is exactly the length of a SHA-256 digest.
std::string sha256(std::string_view data) {
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string out;
    for (unsigned char byte : digest) {
        static constexpr char digits[] = "0123456789abcdef";
        // High half first, then low half: byte 0x3c becomes "3" and then "c".
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// Every entry under `root` with its kind and content: what a refused archive must leave unchanged.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    // The iterator does not descend into linked folders by default, so a link counts as one entry
    // and nothing outside root is read.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        // Must be tested first: is_directory() and is_regular_file() follow links, so a link to
        // /etc/passwd would otherwise be recorded with the content of that file.
        if (it->is_symlink())
            out[name] = "link";
        else if (it->is_directory())
            out[name] = "folder";
        else if (!it->is_regular_file())
            out[name] = "special";
        else
            out[name] = read_bytes(it->path());
    }
    return out;
}

// A data folder with one account, "alice": the record (with a member this version does not use), tiles,
// grades and files.
struct DataFolder {
    // Declared before base, which is built from it. Tests put archives directly in this folder,
    // beside base, so that they stay out of snapshots of the data folder.
    TemporaryFolder folder;
    fs::path base = folder / "Plumaro";

    // No users.json is made here. A test that needs a table without accounts writes "{}" itself.
    DataFolder() { fs::create_directories(base); }

    // The record is put together as text, so extra_member goes in as it stands: it must be one or
    // more complete JSON members, without a comma at the end. The account's folder is created too,
    // empty.
    void add_account(const std::string& name, const std::string& extra_member = "\"theme\": \"sombre\"") {
        const fs::path users = base / "users.json";
        std::string table = fs::exists(users) ? read_bytes(users) : "{}";
        const std::string record =
            "\"" + name + "\": {\n    \"password_hash\": \"" + hash +
            "\",\n    \"birth_year\": 2010,\n    \"tutorial_done\": true,\n    \"score\": 0,\n    " +
            extra_member + "\n  }";
        // A first account replaces "{}". For a later one the closing newline and brace (2
        // characters) are cut off and put back after the new record: "{ A" + ", B" + " }". This
        // relies on the file ending in exactly those two characters, with no newline after the
        // brace.
        table = table == "{}" ? "{\n  " + record + "\n}"
                              : table.substr(0, table.size() - 2) + ",\n  " + record + "\n}";
        write_bytes(users, table);
        fs::create_directories(user(name));
    }
    fs::path user(const std::string& name) const { return base / ("user_" + name); }
    // Parsed from disk on each call, so it shows what users.json holds at that moment and not what
    // a test's own table variable holds.
    store::UserTable users() const {
        std::string why;
        return store::UserTable::parse(read_bytes(base / "users.json"), why).value();
    }
    // Missing parent folders are made on the way, so writing "Maths/Chapitre 1/x" is enough to
    // create both folders.
    void write(const std::string& name, const fs::path& relative, std::string_view content) const {
        fs::create_directories((user(name) / relative).parent_path());
        write_bytes(user(name) / relative, content);
    }
};

std::vector<store::Grade> grades_of(const fs::path& user_dir) {
    return store::read_user_notes(user_dir).value;
}

// Keeps the order of config.json; the merge test relies on it when it expects the added tile to
// come last.
std::vector<std::string> tile_names(const fs::path& user_dir) {
    std::vector<std::string> names;
    for (const store::SubjectTile& tile : store::read_user_config(user_dir).value)
        names.push_back(tile.name);
    return names;
}

void fill_alice(const DataFolder& data) {
    store::write_user_config(data.user("alice"), store::default_tiles());
    store::write_user_notes(data.user("alice"), {{"05/03/2026", 15.0, 20, "Maths"}});
    data.write("alice", "Maths/fiche.pdf", "%PDF-1.4 fiche de Maths");
    data.write("alice", "Maths/Chapitre 1/exercices.txt", "1 + 1 = 2");
    // The length is given because the data holds a zero byte: without it the string would end
    // after the 8 bytes before that zero, instead of holding all 11.
    data.write("alice", "Géographie/carte é.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11));
    fs::create_directories(data.user("alice") / "Techno"); // empty
}

// Three things are planted that a backup must not carry: a link, a pipe and the temporary file of
// an unfinished save. The first two must be reported in left_out, while the temporary file is
// dropped without being reported.
TEST(AccountArchive, RoundTripGivesTheSameAccountAndLeavesLinksOut) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    fs::create_symlink("/etc/passwd", home.user("alice") / "Maths" / "lien");
    ASSERT_EQ(::mkfifo((home.user("alice") / "tube").c_str(), 0600), 0);
    write_bytes(home.user("alice") / ".notes.json.tmp-ABCDEF", "half a save");
    const fs::path zip = home.folder / "alice.zip";

    const BackupResult written = write_account_archive(home.base, home.users(), "alice", zip, false);
    ASSERT_EQ(written.outcome, BackupOutcome::written);
    EXPECT_EQ(written.files, 5u); // config, notes and three of the pupil's files
    // Sorted on a copy, because the order in which the folder is walked is not fixed.
    std::vector<fs::path> left_out = written.left_out;
    std::sort(left_out.begin(), left_out.end());
    EXPECT_EQ(left_out, (std::vector<fs::path>{"Maths/lien", "tube"}));
    struct stat info {};
    ASSERT_EQ(::stat(zip.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the archive holds the password hash";
    // The archive lies directly in this folder, so a temporary file left behind by the writing
    // would show up beside it.
    for (const auto& entry : fs::directory_iterator(home.folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // Plays the part of another computer: a data folder whose table holds no account.
    DataFolder other;
    write_bytes(other.base / "users.json", "{}");
    ReadOutcome read = read_account_archive(zip, other.base);
    ASSERT_EQ(read.refusal, Refusal::none) << read.detail;
    ASSERT_TRUE(read.archive);
    EXPECT_EQ(read.archive->account(), "alice");
    store::UserTable users = other.users();
    ASSERT_EQ(restore_new_account(*read.archive, other.base, users), RestoreOutcome::created);
    // Let go of before the data folder is listed below. Reading unpacks into a .plumaro-restore-
    // folder inside that same data folder, and the listing accepts only user_alice and users.json.
    read.archive.reset();

    // The restored folder must equal the source less the three planted entries. Empty folders
    // count too, since snapshot() records each folder by name.
    std::map<std::string, std::string> expected = snapshot(home.user("alice"));
    expected.erase("Maths/lien");
    expected.erase("tube");
    expected.erase(".notes.json.tmp-ABCDEF");
    EXPECT_EQ(snapshot(other.user("alice")), expected);
    // The record as it was, the member this version does not use included; nothing else in the data folder.
    std::string why;
    const store::UserTable restored =
        store::UserTable::parse(read_bytes(other.base / "users.json"), why).value();
    EXPECT_EQ(restored.saved_form(), home.users().saved_form());
    // restore_new_account also brings the caller's table up to date, so the copy in memory and
    // users.json must agree.
    EXPECT_EQ(users.saved_form(), restored.saved_form());
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(other.base))
        top.push_back(entry.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"user_alice", "users.json"}));
}

// Runs the same destination through three calls: overwriting not allowed, allowed but cancelled,
// and allowed to the end. The earlier file must survive the first two.
TEST(AccountArchive, ADestinationIsNeverWrittenOverUnlessAllowed) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    const fs::path zip = home.folder / "alice.zip";
    write_bytes(zip, "the pupil's other file");

    EXPECT_EQ(write_account_archive(home.base, home.users(), "alice", zip, false).outcome,
              BackupOutcome::target_taken);
    EXPECT_EQ(read_bytes(zip), "the pupil's other file");

    // Cancelled half-way: nothing written, nothing left.
    int calls = 0;
    // Returning true lets the writing go on. The first call gives 1 < 2, true, and the second 2 <
    // 2, false, so the backup is stopped after it has begun and not before.
    const auto cancel = [&calls](std::uint64_t, std::uint64_t) { return ++calls < 2; };
    EXPECT_EQ(write_account_archive(home.base, home.users(), "alice", zip, true, cancel).outcome,
              BackupOutcome::cancelled);
    EXPECT_EQ(read_bytes(zip), "the pupil's other file");
    // The two entries are the data folder and the untouched alice.zip; a third would be a
    // temporary file left by the cancelled backup.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.folder.path()), fs::directory_iterator()), 2);

    EXPECT_EQ(write_account_archive(home.base, home.users(), "alice", zip, true).outcome,
              BackupOutcome::written);
    DataFolder other;
    // Reading it back shows that the archive which took the place of the other file is complete.
    EXPECT_EQ(read_account_archive(zip, other.base).refusal, Refusal::none);
}

// ---- Archives made by hand ---------------------------------------------------------------------------

struct Entry {
    // The rows below fill these members by position, as in {name, content, type, link, compress},
    // so their order matters. Each has a default, so a row can stop at the last member it needs.
    std::string name = {};
    std::string content = {};
    // A device or pipe kind is asked for here like any other; forge() writes a plain file and
    // changes its kind afterwards.
    mode_t type = AE_IFREG;
    std::string link = {}; // symbolic link target, or hard link's other name
    bool compress = false; // the whole archive is then deflated
    bool listed = true;    // in the manifest
};

struct Forged {
    // Written in this order, with the generated manifest after them.
    std::vector<Entry> entries = {};
    // When false, no manifest is generated; a test can then leave it out or supply its own text as
    // an ordinary entry.
    bool manifest = true;
    // Called once the manifest is filled and before it is written, so it can contradict entries
    // that are themselves sound.
    std::function<void(nlohmann::ordered_json&)> tamper = {};
    bool encrypted = false;
};

std::string record_json(const std::string& name) {
    return "{\n  \"" + name + "\": {\n    \"password_hash\": \"" + hash +
           "\",\n    \"birth_year\": 2010\n  }\n}";
}

// A well-formed archive of "alice" to start from.
std::vector<Entry> good_entries() {
    // Rows address these by position. In the entry list, 0 is the account record and 3 is
    // notes.json. The manifest keeps folders in a separate list, so there files[2] is notes.json
    // and files[3] is fiche.pdf. Inserting an entry here shifts both countings.
    return {{"account.json", record_json("alice")}, {"user_alice/", "", AE_IFDIR},
            {"user_alice/config.json", "[]"},       {"user_alice/notes.json", "[]"},
            {"user_alice/Maths/", "", AE_IFDIR},    {"user_alice/Maths/fiche.pdf", "%PDF fiche"}};
}

// libarchive writes no ZIP entry for a device or a pipe: the test writes a plain file and then gives it
// that kind in the central directory, where a reader finds it (the Unix mode in the external attributes).
void retype_in_central_directory(const fs::path& file, const std::string& name, std::uint32_t mode) {
    std::string bytes = read_bytes(file);
    // Looks for the signature that opens each central directory record. The same four bytes could
    // occur inside file data, so the name is compared as well before anything is changed.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos;
         at = bytes.find("PK\x01\x02", at + 4)) {
        // ZIP numbers are little-endian. The casts to unsigned char keep a byte such as 0x80 from
        // being widened as a negative number.
        const auto u16 = [&bytes](std::size_t i) {
            return std::size_t(static_cast<unsigned char>(bytes[i])) |
                   std::size_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        };
        // In such a record the length of the name is at offset 28 and the name itself starts at
        // offset 46.
        if (bytes.compare(at + 46, u16(at + 28), name) != 0 || u16(at + 28) != name.size())
            continue;
        bytes[at + 5] = 3; // made on Unix
        // The mode takes the upper half of the 32-bit field. A character device with 0644 has mode
        // 0x21A4, which gives 0x21A40000 and is written as the bytes 00 00 A4 21 at offset 38.
        const std::uint32_t attributes = mode << 16;
        for (int i = 0; i < 4; ++i)
            bytes[at + 38 + std::size_t(i)] = char((attributes >> (8 * i)) & 0xff);
        write_bytes(file, bytes);
        return;
    }
    FAIL() << "no central directory entry for " << name;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function: the
// calling test carries on, with the failure recorded.
void forge(const fs::path& file, const Forged& forged) {
    ::archive* out = archive_write_new();
    ASSERT_EQ(archive_write_set_format_zip(out), ARCHIVE_OK);
    // Compression is chosen once for the whole ZIP, so a single entry that asks for it has all of
    // them deflated.
    const bool deflate =
        std::any_of(forged.entries.begin(), forged.entries.end(), [](const Entry& e) { return e.compress; });
    archive_write_set_format_option(out, "zip", "compression", deflate ? "deflate" : "store");
    if (forged.encrypted) {
        ASSERT_EQ(archive_write_set_format_option(out, "zip", "encryption", "zipcrypt"), ARCHIVE_OK);
        ASSERT_EQ(archive_write_set_passphrase(out, "motdepasse"), ARCHIVE_OK);
    }
    ASSERT_EQ(archive_write_open_filename(out, file.c_str()), ARCHIVE_OK);
    nlohmann::ordered_json manifest = {{"format", "plumaro-account"},
                                       {"version", 1},
                                       {"account", "alice"},
                                       {"folders", nlohmann::ordered_json::array()},
                                       {"files", nlohmann::ordered_json::array()}};
    const auto add = [out](const Entry& entry) {
        archive_entry* header = archive_entry_new();
        archive_entry_set_pathname(header, entry.name.c_str());
        archive_entry_set_filetype(header, entry.type);
        archive_entry_set_perm(header, 0644);
        if (entry.type == AE_IFLNK)
            archive_entry_set_symlink(header, entry.link.c_str());
        if (entry.type == AE_IFREG && !entry.link.empty())
            archive_entry_set_hardlink(header, entry.link.c_str());
        // The size goes into the header before any data is written, so it must match the content.
        // Links and folders have none and declare 0.
        archive_entry_set_size(header, entry.type == AE_IFREG ? la_int64_t(entry.content.size()) : 0);
        archive_write_header(out, header);
        archive_entry_free(header);
        if (!entry.content.empty())
            archive_write_data(out, entry.content.data(), entry.content.size());
    };
    std::vector<std::pair<std::string, mode_t>> retyped;
    for (Entry entry : forged.entries) {
        // The kind is set aside here and the entry goes in as a plain file. The loop works on a
        // copy, so the caller's recipe keeps the kind it asked for.
        if (entry.type == AE_IFCHR || entry.type == AE_IFIFO || entry.type == AE_IFBLK) {
            retyped.emplace_back(entry.name, entry.type | 0644);
            entry.type = AE_IFREG;
        }
        add(entry);
        // Such an entry is already in the ZIP but gets no manifest line, which is the mismatch the
        // row file_not_in_manifest needs.
        if (!entry.listed)
            continue;
        std::string path = entry.name;
        // ZIP marks a folder with a slash at the end, the manifest does not: "user_alice/Maths/"
        // is listed as "user_alice/Maths".
        if (!path.empty() && path.back() == '/')
            path.pop_back();
        // Links and devices are listed as files along with their size and checksum, so the
        // manifest agrees with the archive and the refusal has to come from the entry itself.
        if (entry.type == AE_IFDIR)
            manifest["folders"].push_back(path);
        else
            manifest["files"].push_back(
                {{"path", path}, {"size", entry.content.size()}, {"sha256", sha256(entry.content)}});
    }
    if (forged.tamper)
        forged.tamper(manifest);
    // Added straight to the ZIP, not through the loop above, so the manifest does not list itself.
    if (forged.manifest)
        add({"manifest.json", manifest.dump(2), AE_IFREG, "", true});
    archive_write_close(out);
    archive_write_free(out);
    // Only possible after the close, which is when libarchive writes the central directory.
    for (const auto& [name, mode] : retyped)
        retype_in_central_directory(file, name, mode);
}

// make is a function, so an archive's content is built when its row runs and the large ones are
// not all in memory together. Rows that give no limits use the defaults.
struct RefusalCase {
    const char* name;
    std::function<Forged()> make;
    Refusal expected;
    Limits limits = {};
};

// Goes in after the well-formed entries, so a reader meets a sound account first and the bad entry
// last. A refusal must then undo whatever was already unpacked.
Forged with_entry(Entry entry) {
    Forged forged{good_entries()};
    forged.entries.push_back(std::move(entry));
    return forged;
}

Forged with_manifest_change(std::function<void(nlohmann::ordered_json&)> tamper) {
    Forged forged{good_entries()};
    forged.tamper = std::move(tamper);
    return forged;
}

std::vector<RefusalCase> refusal_cases() {
    Limits few_entries;
    // The well-formed archive has 6 entries besides its manifest, so it passes with the default
    // limits and fails with this one.
    few_entries.max_entries = 5;
    Limits small_total;
    // The 2000 bytes added in the row total_too_large exceed this by themselves.
    small_total.max_total_bytes = 1000;
    return {
        {"parent_folder",
         [] {
             return with_entry({"../evil.sh", "rm -rf ~"});
         },
         Refusal::hostile},
        {"parent_inside",
         [] {
             // Starts in the right folder, then climbs three levels from a depth of two and ends
             // one level above the root. Checking only how the path begins would let it through.
             return with_entry({"user_alice/Maths/../../../evil", "x"});
         },
         Refusal::hostile},
        {"absolute_path",
         [] {
             return with_entry({"/tmp/plumaro-evil", "x"});
         },
         Refusal::hostile},
        {"dot_component",
         [] {
             // This path would stay inside the account, yet it is refused too: a "." component is
             // not tidied away.
             return with_entry({"user_alice/./Maths/x", "x"});
         },
         Refusal::hostile},
        {"symbolic_link",
         [] {
             return with_entry({"user_alice/Maths/lien", "", AE_IFLNK, "/etc/passwd"});
         },
         Refusal::hostile},
        {"character_device",
         [] {
             return with_entry({"user_alice/Maths/tty", "", AE_IFCHR});
         },
         Refusal::hostile},
        {"block_device",
         [] {
             return with_entry({"user_alice/disque", "", AE_IFBLK});
         },
         Refusal::hostile},
        {"other_folder",
         [] {
             return with_entry({"ailleurs/x.txt", "x"});
         },
         Refusal::hostile},
        {"second_account",
         [] {
             // The archive is for alice, so a folder named after a different account counts as
             // foreign even though its name has the right form.
             return with_entry({"user_bob/x.txt", "x"});
         },
         Refusal::hostile},
        {"same_entry_twice",
         [] {
             // The manifest lists both copies with their own checksums, so the repeated path is
             // the only thing wrong.
             return with_entry({"user_alice/Maths/fiche.pdf", "%PDF autre"});
         },
         Refusal::hostile},
        {"file_under_a_file",
         [] {
             // fiche.pdf is already a file in this archive and would have to be a folder as well.
             return with_entry({"user_alice/Maths/fiche.pdf/x", "x"});
         },
         Refusal::hostile},
        {"wrong_checksum",
         [] {
             // Entry 3 of the manifest's files is fiche.pdf. Its size stays right, so only
             // comparing the content's checksum can reveal the change.
             return with_manifest_change(
                 [](auto& manifest) { manifest["files"][3]["sha256"] = sha256("something else"); });
         },
         Refusal::damaged},
        {"wrong_size",
         [] { return with_manifest_change([](auto& manifest) { manifest["files"][3]["size"] = 3; }); },
         Refusal::damaged},
        {"no_manifest",
         [] {
             Forged forged{good_entries()};
             forged.manifest = false;
             return forged;
         },
         Refusal::damaged},
        {"file_not_in_manifest",
         [] {
             Entry extra{"user_alice/Maths/cache.pdf", "x"};
             extra.listed = false;
             return with_entry(extra);
         },
         Refusal::damaged},
        {"manifest_file_missing",
         [] {
             return with_manifest_change([](auto& manifest) {
                 // The line is well formed, with a real checksum for one byte; what is wrong is
                 // that no entry of the ZIP matches it.
                 manifest["files"].push_back(
                     {{"path", "user_alice/perdu.pdf"}, {"size", 1}, {"sha256", sha256("x")}});
             });
         },
         Refusal::damaged},
        {"manifest_of_another_account",
         [] { return with_manifest_change([](auto& manifest) { manifest["account"] = "bob"; }); },
         Refusal::damaged},
        {"manifest_not_json",
         [] {
             Forged forged{good_entries()};
             forged.manifest = false;
             // JSON cut off after a key. It takes the place of the generated manifest, which is
             // switched off above.
             forged.entries.push_back({"manifest.json", "{\"format\": "});
             return forged;
         },
         Refusal::damaged},
        {"newer_format", [] { return with_manifest_change([](auto& manifest) { manifest["version"] = 2; }); },
         Refusal::newer_version},
        {"record_of_another_account",
         [] {
             Forged forged{good_entries()};
             // Changed before forge() computes the checksums, so size and checksum match; only the
             // name inside the record disagrees with the manifest.
             forged.entries[0].content = record_json("bob");
             return forged;
         },
         Refusal::damaged},
        {"record_missing",
         [] {
             Forged forged{good_entries()};
             // The manifest is made from what remains, so it does not mention account.json either.
             // The refusal must come from the record being required, not from a missing listed
             // file.
             forged.entries.erase(forged.entries.begin());
             return forged;
         },
         Refusal::damaged},
        {"notes_not_json",
         [] {
             Forged forged{good_entries()};
             // The checksum matches this broken text, so the file must be parsed for the fault to
             // be found.
             forged.entries[3].content = "[{\"date\": ";
             return forged;
         },
         Refusal::damaged},
        {"encrypted_entries",
         [] {
             Forged forged{good_entries()};
             forged.encrypted = true;
             return forged;
         },
         Refusal::hostile},
        {"too_many_entries", [] { return Forged{good_entries()}; }, Refusal::too_large, few_entries},
        {"total_too_large",
         [] {
             return with_entry({"user_alice/Maths/gros.pdf", std::string(2000, 'x')});
         },
         Refusal::too_large, small_total},
        // 8 MiB of zeros deflate to a few kilobytes: far beyond the expansion allowed.
        {"expansion_bomb",
         [] {
             // The last value turns deflate on; stored as they are, the zeros would not shrink and
             // there would be no expansion to refuse. The row uses the default limits.
             return with_entry(
                 {"user_alice/Maths/bombe.pdf", std::string(8 << 20, '\0'), AE_IFREG, "", true});
         },
         Refusal::too_large},
    };
}

TEST(AccountArchive, HostileOrDamagedArchivesAreRefusedWholeAndChangeNothing) {
    for (const RefusalCase& row : refusal_cases()) {
        SCOPED_TRACE(row.name);
        DataFolder data;
        // An account with a name other than the archive's, so the comparison also covers a table
        // and a folder that already exist.
        data.add_account("carole");
        const fs::path zip = data.folder / "forged.zip";
        forge(zip, row.make());
        // Taken after the archive is forged, so any difference comes from the reading alone.
        const std::map<std::string, std::string> before = snapshot(data.base);
        const ReadOutcome read = read_account_archive(zip, data.base, {}, row.limits);
        EXPECT_EQ(read.refusal, row.expected) << read.detail;
        EXPECT_FALSE(read.archive);
        EXPECT_EQ(snapshot(data.base), before);
        // The target of the row absolute_path lies outside the data folder, where the snapshot
        // cannot see it.
        EXPECT_FALSE(fs::exists("/tmp/plumaro-evil"));
    }
}

TEST(AccountArchive, TheForgedArchiveIsAcceptedAsItIs) {
    // The rows above change one thing each of this archive, which passes.
    DataFolder data;
    const fs::path zip = data.folder / "forged.zip";
    forge(zip, Forged{good_entries()});
    const ReadOutcome read = read_account_archive(zip, data.base);
    EXPECT_EQ(read.refusal, Refusal::none) << read.detail;
}

TEST(AccountArchive, TruncatedFlippedOrForeignFilesAreRefused) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    // A long run of one letter, easy to find again in the archive, so that a byte can be changed
    // in a file's content and not in the ZIP's own structures.
    home.write("alice", "Maths/gros.pdf", std::string(300000, 'g'));
    const fs::path zip = home.folder / "alice.zip";
    ASSERT_EQ(write_account_archive(home.base, home.users(), "alice", zip, false).outcome,
              BackupOutcome::written);
    const std::string whole = read_bytes(zip);

    struct Row {
        const char* name;
        std::string content;
        std::vector<Refusal> expected;
    };
    std::string flipped = whole;
    const std::size_t inside = flipped.find(std::string(1000, 'g'));
    // Also shows that the backup stores this content uncompressed: once deflated, the run would
    // not be there to find.
    ASSERT_NE(inside, std::string::npos);
    flipped[inside + 500] = 'h';
    // A ZIP ends with a record of at least 22 bytes that leads to the central directory. Cutting
    // 30 bytes, or half the file, damages that end, while the changed letter leaves the structure
    // intact and breaks only a checksum.
    const std::vector<Row> rows = {
        {"cut_in_half", whole.substr(0, whole.size() / 2), {Refusal::damaged}},
        {"last_bytes_missing", whole.substr(0, whole.size() - 30), {Refusal::damaged}},
        {"one_byte_changed", flipped, {Refusal::damaged}},
        {"a_text_file", "Ceci n'est pas une archive.", {Refusal::not_an_archive}},
        {"empty_file", "", {Refusal::not_an_archive}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DataFolder data;
        data.add_account("carole");
        const fs::path file = data.folder / "sauvegarde.zip";
        write_bytes(file, row.content);
        const std::map<std::string, std::string> before = snapshot(data.base);
        const ReadOutcome read = read_account_archive(file, data.base);
        EXPECT_NE(std::find(row.expected.begin(), row.expected.end(), read.refusal), row.expected.end())
            << int(read.refusal) << " " << read.detail;
        EXPECT_EQ(snapshot(data.base), before);
    }
    DataFolder data;
    EXPECT_EQ(read_account_archive(data.folder / "absent.zip", data.base).refusal, Refusal::unreadable);
}

TEST(AccountArchive, ANewAccountIsNotMadeOverATakenName) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    const fs::path zip = home.folder / "alice.zip";
    ASSERT_EQ(write_account_archive(home.base, home.users(), "alice", zip, false).outcome,
              BackupOutcome::written);

    // The name was free when the archive was read, and is taken (by another window) when it is put in place.
    DataFolder other;
    write_bytes(other.base / "users.json", "{}");
    ReadOutcome read = read_account_archive(zip, other.base);
    ASSERT_TRUE(read.archive);
    // Writes the table and creates the folder behind the back of the archive already read, as a
    // second window would.
    other.add_account("alice", "\"score\": 1");
    const std::map<std::string, std::string> before = snapshot(other.user("alice"));
    // Left empty on purpose: it does not know about alice, so the refusal has to come from
    // users.json on disk. The check after the call shows that the table was brought up to date
    // with it.
    store::UserTable users;
    EXPECT_EQ(restore_new_account(*read.archive, other.base, users), RestoreOutcome::name_taken);
    EXPECT_TRUE(users.contains("alice"));
    read.archive.reset();
    EXPECT_EQ(snapshot(other.user("alice")), before);

    // A folder that no account owns is kept aside, not merged nor replaced.
    DataFolder third;
    write_bytes(third.base / "users.json", "{}");
    // Creates user_alice with a file in it while the table stays empty, which makes it a folder
    // without an account.
    third.write("alice", "vieux.txt", "reste");
    read = read_account_archive(zip, third.base);
    ASSERT_TRUE(read.archive);
    store::UserTable none;
    ASSERT_EQ(restore_new_account(*read.archive, third.base, none), RestoreOutcome::created);
    EXPECT_FALSE(fs::exists(third.user("alice") / "vieux.txt"));
    bool kept = false;
    // Looked for by the start of its name, since the rest of it is not fixed, and by the old file
    // still being inside.
    for (const auto& entry : fs::directory_iterator(third.base))
        kept = kept || (entry.path().filename().string().rfind("user_alice.orphan-", 0) == 0 &&
                        read_bytes(entry.path() / "vieux.txt") == "reste");
    EXPECT_TRUE(kept);
}

TEST(AccountArchive, AMergeAddsWhatTheAccountLacksAndReplacesNothing) {
    // The archive: made on the other computer.
    DataFolder away;
    away.add_account("alice");
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Physique", "#112233", 6, 0, 1, 1});
    store::write_user_config(away.user("alice"), tiles);
    // Written as text because the third grade needs a member, "comment", beyond the four that are
    // used to write grades elsewhere in these tests. The first grade equals one already at home
    // and must be skipped; the third differs from it only by that member and must be added.
    away.write("alice", "notes.json",
               "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Maths\"\n  },\n"
               "  {\n    \"date\": \"06/03/2026\",\n    \"value\": 18.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Physique\"\n  },\n"
               "  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Maths\",\n"
               "    \"comment\": \"interro\"\n  }\n]");
    away.write("alice", "Maths/fiche.pdf", "la fiche de l'autre ordinateur");
    away.write("alice", "Maths/pareil.pdf", "le même fichier");
    away.write("alice", "Maths/cours.pdf", "un cours nouveau");
    away.write("alice", "Physique/tp.pdf", "TP");
    // A file named like a folder of the account at home: neither may replace the other.
    away.write("alice", "Arts", "un fichier où l'on a ici un dossier");
    const fs::path zip = away.folder / "alice.zip";
    ASSERT_EQ(write_account_archive(away.base, away.users(), "alice", zip, false).outcome,
              BackupOutcome::written);

    DataFolder home;
    home.add_account("alice");
    store::write_user_config(home.user("alice"), store::default_tiles());
    store::write_user_notes(home.user("alice"),
                            {{"05/03/2026", 15.0, 20, "Maths"}, {"01/03/2026", 9.0, 20, "Arts"}});
    home.write("alice", "Maths/fiche.pdf", "la fiche de cet ordinateur");
    home.write("alice", "Maths/pareil.pdf", "le même fichier");
    fs::create_directories(home.user("alice") / "Arts");
    const std::string users_before = read_bytes(home.base / "users.json");

    // The second round must add nothing. That holds only if the merge recognises what it brought
    // in the first time, renamed files included.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first merge" : "the same archive again");
        ReadOutcome read = read_account_archive(zip, home.base);
        ASSERT_TRUE(read.archive) << read.detail;
        const MergeReport report = merge_into_account(*read.archive, home.base, home.user("alice"));
        // Round one adds 1 tile (Physique), 2 grades (Physique and the commented one) and 4 files:
        // fiche (2).pdf, cours.pdf, tp.pdf and Arts (2). pareil.pdf has the same content on both
        // sides and is not counted.
        EXPECT_EQ(report.tiles_added, round == 0 ? 1u : 0u);
        EXPECT_EQ(report.grades_added, round == 0 ? 2u : 0u);
        EXPECT_EQ(report.files_added, round == 0 ? 4u : 0u);

        const std::vector<store::Grade> grades = grades_of(home.user("alice"));
        // The 2 grades at home plus the 2 added. Those already there keep their places and the new
        // ones follow in the archive's order.
        ASSERT_EQ(grades.size(), 4u);
        EXPECT_EQ(grades[0].value, 15.0);
        EXPECT_EQ(grades[1].value, 9.0);
        EXPECT_EQ(grades[2].subject, "Physique");
        EXPECT_NE(read_bytes(home.user("alice") / "notes.json").find("\"comment\": \"interro\""),
                  std::string::npos);
        const std::vector<std::string> names = tile_names(home.user("alice"));
        EXPECT_EQ(names.size(), 11u);
        EXPECT_EQ(names.back(), "Physique");
        EXPECT_EQ(read_bytes(home.user("alice") / "Maths/fiche.pdf"), "la fiche de cet ordinateur");
        EXPECT_EQ(read_bytes(home.user("alice") / "Maths/fiche (2).pdf"), "la fiche de l'autre ordinateur");
        EXPECT_FALSE(fs::exists(home.user("alice") / "Maths/pareil (2).pdf"));
        // In the second round the archive's fiche.pdf still differs from the one here but equals
        // fiche (2).pdf, so no third copy is made.
        EXPECT_FALSE(fs::exists(home.user("alice") / "Maths/fiche (3).pdf"));
        EXPECT_EQ(read_bytes(home.user("alice") / "Maths/cours.pdf"), "un cours nouveau");
        EXPECT_EQ(read_bytes(home.user("alice") / "Physique/tp.pdf"), "TP");
        EXPECT_TRUE(fs::is_directory(home.user("alice") / "Arts"));
        EXPECT_EQ(read_bytes(home.user("alice") / "Arts (2)"), "un fichier où l'on a ici un dossier");
        EXPECT_EQ(read_bytes(home.base / "users.json"), users_before) << "the pupil's password stays";
    }
}

// The archive has two tiles named Physique, home has one. Comparing by name alone would add none,
// and comparing nothing would add both; exactly one must come in, and none the second time.
TEST(AccountArchive, TwoTilesOfOneNameInTheArchiveEachComeInOnce) {
    DataFolder away;
    away.add_account("alice");
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Physique", "#112233", 6, 0, 1, 1});
    tiles.push_back({"Physique", "#445566", 6, 1, 1, 1});
    store::write_user_config(away.user("alice"), tiles);
    const fs::path zip = away.folder / "alice.zip";
    ASSERT_EQ(write_account_archive(away.base, away.users(), "alice", zip, false).outcome,
              BackupOutcome::written);

    DataFolder home;
    home.add_account("alice");
    std::vector<store::SubjectTile> here = store::default_tiles();
    here.push_back({"Physique", "#112233", 6, 0, 1, 1});
    store::write_user_config(home.user("alice"), here);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first merge" : "the same archive again");
        ReadOutcome read = read_account_archive(zip, home.base);
        ASSERT_TRUE(read.archive) << read.detail;
        const MergeReport report = merge_into_account(*read.archive, home.base, home.user("alice"));
        EXPECT_EQ(report.tiles_added, round == 0 ? 1u : 0u);
        const std::vector<std::string> names = tile_names(home.user("alice"));
        EXPECT_EQ(std::count(names.begin(), names.end(), "Physique"), 2);
    }
}

TEST(AccountArchive, MergedFilesNeverFollowALinkOutOfTheAccount) {
    DataFolder away;
    away.add_account("alice");
    away.write("alice", "Maths/cours.pdf", "cours");
    const fs::path zip = away.folder / "alice.zip";
    ASSERT_EQ(write_account_archive(away.base, away.users(), "alice", zip, false).outcome,
              BackupOutcome::written);

    DataFolder home;
    home.add_account("alice");
    const fs::path outside = home.folder / "ailleurs";
    fs::create_directories(outside);
    // The account's Maths is a link to a folder outside it. Writing Maths/cours.pdf through it
    // would put the file in that outside folder.
    fs::create_symlink(outside, home.user("alice") / "Maths");
    ReadOutcome read = read_account_archive(zip, home.base);
    ASSERT_TRUE(read.archive);
    const MergeReport report = merge_into_account(*read.archive, home.base, home.user("alice"));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(read_bytes(home.user("alice") / "Maths (2)/cours.pdf"), "cours");
    // One entry for the whole folder, not one for each file in it, and the new name is relative to
    // the account's folder.
    ASSERT_EQ(report.kept_beside.size(), 1u);
    EXPECT_EQ(report.kept_beside.front().second, fs::path("Maths (2)"));
}

TEST(AccountArchive, AFolderLeftByARestoreCutShortGoesOnceItIsADayOld) {
    DataFolder data;
    const fs::path stale = data.base / ".plumaro-restore-OLD123";
    const fs::path recent = data.base / ".plumaro-restore-NEW123";
    fs::create_directories(stale / "user_alice");
    fs::create_directories(recent);
    // Set after the subfolder is made, because creating an entry in a folder renews its
    // modification time. 25 hours is just past the day; the recent folder keeps its present time.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(25));
    const fs::path zip = data.folder / "forged.zip";
    forge(zip, Forged{good_entries()});
    // No separate call does the clearing: reading an archive also removes old leftovers from the
    // data folder.
    EXPECT_EQ(read_account_archive(zip, data.base).refusal, Refusal::none);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent)) << "another window may be reading it";
}

// ---- The disk following the writing -------------------------------------------------------------------

std::string random_bytes(std::size_t size, std::mt19937_64& random) {
    std::string out(size, '\0');
    for (std::size_t at = 0; at < size; at += 8) {
        const std::uint64_t word = random();
        std::memcpy(out.data() + at, &word, std::min<std::size_t>(8, size - at));
    }
    return out;
}

// The descriptor that lists the folder is counted as well. It is there in every call, so two
// counts can be compared even though each is one too high.
std::size_t open_descriptors() {
    return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

struct SeenStep {
    store::FileStep step;
    fs::path path;
};

// The disk's writing is waited for on a thread of its own: the steps are taken down under a lock.
std::vector<SeenStep> steps_of(const std::function<void()>& action) {
    // List and mutex are declared before the recorder and so outlive it; its callback holds
    // references to both. Returning 0 from the callback lets the step go ahead as usual.
    std::vector<SeenStep> seen;
    std::mutex mutex;
    const store::ScopedFileFault recorder([&seen, &mutex](store::FileStep step, const fs::path& path) {
        const std::lock_guard lock(mutex);
        seen.push_back({step, path});
        return 0;
    });
    action();
    return seen;
}

// Where the first step of that kind (on `path` when given) is, or the size when there is none.
std::size_t first(const std::vector<SeenStep>& seen, store::FileStep step, const fs::path& path = {}) {
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].step == step && (path.empty() || seen[i].path == path))
            return i;
    return seen.size();
}

// Gives the size of the list when there is no such step. No position is greater than that, so a
// check that the last step comes before another fails when the step never took place.
std::size_t last(const std::vector<SeenStep>& seen, store::FileStep step) {
    std::size_t found = seen.size();
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].step == step)
            found = i;
    return found;
}

// Several of the disk's windows, in hundreds of small files and a few large ones (one of exactly a window,
// one empty): every byte comes back, the disk is started on what is written as it goes, and the flush
// that ends the backup or the restore comes after the last of it, before the result takes its name.
TEST(AccountArchive, ManySmallFilesAndLargeOnesComeBackWithTheDiskFollowingTheWriting) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    std::mt19937_64 random(7);
    // Sizes run from 1000 to 12063 bytes, each different, about 1.9 MiB in all.
    for (int i = 0; i < 300; ++i)
        home.write("alice", "Photos/photo " + std::to_string(i) + ".jpg",
                   random_bytes(std::size_t(1000 + i * 37), random));
    // Five bytes over 19 MiB, so this file ends in the middle of an 8 MiB window.
    home.write("alice", "Maths/gros cours.pdf", random_bytes((19 << 20) + 5, random));
    home.write("alice", "Histoire/exact.pdf", random_bytes(8 << 20, random));
    home.write("alice", "Histoire/vide.txt", "");
    const fs::path zip = home.folder / "alice.zip";
    const std::size_t descriptors = open_descriptors();

    BackupResult written;
    const std::vector<SeenStep> backup =
        steps_of([&] { written = write_account_archive(home.base, home.users(), "alice", zip, false); });
    ASSERT_EQ(written.outcome, BackupOutcome::written);
    // 5 files from fill_alice, 300 photos and the 3 written above.
    EXPECT_EQ(written.files, 308u);
    std::size_t behind = 0;
    for (const SeenStep& step : backup)
        if (step.step == store::FileStep::write_behind) {
            EXPECT_EQ(step.path, zip);
            ++behind;
        }
    EXPECT_GE(behind, 3u) << "28 MiB pass through the disk's 8 MiB windows";
    // Starting the disk early does not replace the flush: sync_file must follow the last such
    // step, and the rename must follow the flush, so that the final name only ever stands for data
    // already flushed.
    EXPECT_LT(last(backup, store::FileStep::write_behind), first(backup, store::FileStep::sync_file, zip));
    EXPECT_LT(first(backup, store::FileStep::sync_file, zip), first(backup, store::FileStep::rename, zip));
    EXPECT_EQ(open_descriptors(), descriptors);

    DataFolder other;
    write_bytes(other.base / "users.json", "{}");
    ReadOutcome read;
    const std::vector<SeenStep> restore = steps_of([&] {
        read = read_account_archive(zip, other.base);
        // Inside the lambda a failed ASSERT leaves only the lambda, so the restore below it is
        // skipped but the test goes on.
        ASSERT_TRUE(read.archive) << read.detail;
        store::UserTable users = other.users();
        ASSERT_EQ(restore_new_account(*read.archive, other.base, users), RestoreOutcome::created);
    });
    read.archive.reset();
    EXPECT_EQ(snapshot(other.user("alice")), snapshot(home.user("alice")));
    // Collects distinct file names, since a large file can have several such steps. The 300 photos
    // alone reach the number expected below.
    std::set<std::string> files_behind;
    for (const SeenStep& step : restore)
        if (step.step == store::FileStep::write_behind) {
            // Everything is written in the working folder; the account's own folder appears only
            // through the rename checked below.
            EXPECT_EQ(step.path.string().rfind((other.base / ".plumaro-restore-").string(), 0), 0u)
                << step.path;
            files_behind.insert(step.path.filename().string());
        }
    EXPECT_GE(files_behind.size(), 300u) << "the small files are written behind too";
    EXPECT_EQ(files_behind.count("gros cours.pdf"), 1u);
    const std::size_t flushed = first(restore, store::FileStep::sync_file);
    EXPECT_LT(last(restore, store::FileStep::write_behind), flushed);
    EXPECT_LT(flushed, first(restore, store::FileStep::rename, other.user("alice")));
    EXPECT_EQ(open_descriptors(), descriptors);
}

// The disk failing while it follows the writing: the backup fails with its error and leaves nothing, the
// restore is refused and changes nothing.
TEST(AccountArchive, TheDiskFailingBehindTheWritingLeavesNothing) {
    DataFolder home;
    home.add_account("alice");
    fill_alice(home);
    const fs::path zip = home.folder / "alice.zip";
    // Made while the disk still works, so that the second half of the test has a sound archive to
    // read.
    ASSERT_EQ(write_account_archive(home.base, home.users(), "alice", zip, false).outcome,
              BackupOutcome::written);
    // A value other than 0 makes the step fail with that errno. Only write_behind fails, so the
    // clean-up that follows has a working disk.
    const auto failing = [](store::FileStep step, const fs::path&) {
        return step == store::FileStep::write_behind ? EIO : 0;
    };

    const fs::path again = home.folder / "encore.zip";
    {
        const store::ScopedFileFault fault(failing);
        try {
            // A disk error leaves this call as an exception, unlike a taken target or a
            // cancellation, which come back as an outcome.
            write_account_archive(home.base, home.users(), "alice", again, false);
            ADD_FAILURE() << "the backup reported success";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), EIO) << error.what();
        }
    }
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(home.folder.path()))
        beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    // Neither encore.zip nor a temporary file may be there; the earlier archive stays.
    EXPECT_EQ(beside, (std::vector<std::string>{"Plumaro", "alice.zip"}));

    DataFolder other;
    write_bytes(other.base / "users.json", "{}");
    const std::map<std::string, std::string> before = snapshot(other.base);
    ReadOutcome read;
    {
        const store::ScopedFileFault fault(failing);
        read = read_account_archive(zip, other.base);
    }
    // The refusal is the same one as for a full disk; read.error carries the errno that tells the
    // two apart.
    EXPECT_EQ(read.refusal, Refusal::no_space) << read.detail;
    EXPECT_EQ(read.error, EIO);
    EXPECT_FALSE(read.archive);
    EXPECT_EQ(snapshot(other.base), before);
}

// Other tools deflate what they store: such an archive is read, and a byte changed in it is refused.
TEST(AccountArchive, ADeflatedArchiveIsReadAndItsDamageFound) {
    std::string text;
    // Numbered squares keep the lines different, so the deflated data stays long enough to change
    // a byte well inside it.
    for (int i = 0; i < 5000; ++i)
        text += "ligne " + std::to_string(i * i) + "\n";
    Forged forged{good_entries()};
    forged.entries.push_back({"user_alice/Maths/cours.txt", text, AE_IFREG, "", true});
    DataFolder data;
    const fs::path zip = data.folder / "deflated.zip";
    forge(zip, forged);
    {
        // The block ends the archive's life before the same ZIP is changed and read a second time.
        const ReadOutcome read = read_account_archive(zip, data.base);
        ASSERT_TRUE(read.archive) << read.detail;
        EXPECT_EQ(read_bytes(read.archive->user_folder() / "Maths/cours.txt"), text);
    }
    // A byte well inside the entry's deflated data, which follows its name in its local header.
    std::string bytes = read_bytes(zip);
    // The first occurrence is the local header, as the entries come before the manifest and the
    // central directory.
    const std::size_t at = bytes.find("user_alice/Maths/cours.txt");
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(bytes.size(), at + 2000);
    // The name takes 26 bytes, so 1000 further on is well past it and in the compressed data. One
    // flipped bit either breaks the inflating or yields text that fails its checksum, and both
    // must end as damaged.
    bytes[at + 1000] = char(bytes[at + 1000] ^ 0x10);
    write_bytes(zip, bytes);
    EXPECT_EQ(read_account_archive(zip, data.base).refusal, Refusal::damaged);
}

// The number goes before the last extension only. A dot at the very start does not begin an
// extension, so ".cache" is numbered at its end, and "archive.tar.gz" keeps just ".gz" after the
// number.
TEST(AccountArchive, NumberedNames) {
    EXPECT_EQ(numbered_name("fiche.pdf", 2), "fiche (2).pdf");
    EXPECT_EQ(numbered_name("fiche", 3), "fiche (3)");
    EXPECT_EQ(numbered_name(".cache", 2), ".cache (2)");
    EXPECT_EQ(numbered_name("archive.tar.gz", 2), "archive.tar (2).gz");
}

} // namespace
} // namespace plumaro::archive
