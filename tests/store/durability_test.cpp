// Every kind of save reaches the disk in the one order that survives a power cut: the content written,
// flushed, put in place by a rename, then the folder that holds the new name flushed. The steps are seen
// through the file seam, which makes each call itself: a save that leaves out a flush or a rename, or
// makes them in another order, fails here.
#include "agenda/agenda.h"
#include "files/folder_entries.h"
#include "files/home_trash.h"
#include "files/workspace_files.h"
#include "screens/gradebook/report_card.h"
#include "store/account_archive.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace store = plumaro::store;
using store::FileStep;
using store::testing_support::TemporaryFolder;
using store::testing_support::write_bytes;

// One call seen at the seam, or one that a save is expected to make. Both lists use this type so
// that in_order can match them and shown can print them alike.
struct Step {
    FileStep step;
    fs::path path; // empty in an expectation: any path
    bool operator==(const Step&) const = default;
};

// There is no default branch, so a compiler that checks switches over enums can point out a step
// added to FileStep but not here; the final return covers values outside the enum.
const char* step_name(FileStep step) {
    switch (step) {
    case FileStep::read:
        return "read";
    case FileStep::read_folder:
        return "read_folder";
    case FileStep::create_temporary:
        return "create_temporary";
    case FileStep::write:
        return "write";
    case FileStep::sync_file:
        return "sync_file";
    case FileStep::rename:
        return "rename";
    case FileStep::sync_folder:
        return "sync_folder";
    case FileStep::put_back:
        return "put_back";
    case FileStep::write_behind:
        return "write_behind";
    }
    return "?";
}

// Each step starts with its own line break, so the list can be streamed straight after a heading
// in the failure message.
std::string shown(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps)
        text += std::string("\n  ") + step_name(step.step) + " " + step.path.string();
    return text;
}

// Whether `expected` occurs in `seen` in its order, other steps between allowed.
bool in_order(const std::vector<Step>& seen, const std::vector<Step>& expected) {
    // Index of the first expected step not yet matched. Taking the earliest match is enough, since
    // it leaves the most steps for the rest. With write, sync_file expected and sync_file, write
    // seen, the first step matches nothing, write moves the index to 1, and the result is false
    // because 1 is not 2.
    std::size_t next = 0;
    for (const Step& step : seen)
        if (next < expected.size() && step.step == expected[next].step &&
            (expected[next].path.empty() || step.path == expected[next].path))
            ++next;
    return next == expected.size();
}

// A data folder with one account, zoe, that has a notes.json and two subject folders, one holding a file,
// and a file to import beside the data folder.
struct Account {
    // The members below are initialised before this body runs, so the paths are ready to use here.
    Account() {
        store::create_folders(user_dir, true);
        store::UserTable table;
        table.add("zoe", store::AccountRecord{});
        store::write_users(base / "users.json", table);
        // The same accounts are kept in memory as on disk, because the saves under test take the
        // table as an argument beside the path.
        users = table;
        store::write_user_notes(user_dir, {store::Grade("05/03/2026", 14.5, 20, "Maths")});
        fs::create_directories(user_dir / "Maths");
        fs::create_directories(user_dir / "Histoire");
        // fiche.txt is the file that later rows move to Histoire or put in the trash; cours.txt,
        // outside the data folder, is the source of the import.
        write_bytes(user_dir / "Maths" / "fiche.txt", "fiche");
        write_bytes(root / "cours.txt", "cours");
    }
    TemporaryFolder folder;
    // Steps are matched by comparing paths as written, so links are resolved once here; otherwise
    // the same place could be spelled in two ways. Each path below builds on the one above, so the
    // order of these declarations matters.
    fs::path root = fs::canonical(folder.path());
    fs::path base = root / "Plumaro";
    fs::path user_dir = base / "user_zoe";
    store::UserTable users;
};

// The steps the action takes, reads aside.
std::vector<Step> steps_of(const std::function<void()>& action) {
    std::vector<Step> seen;
    {
        // The recorder only watches: it returns 0 for each step, which lets the step go ahead. It
        // holds a reference to seen, so the inner block ends its life before seen is returned.
        const store::ScopedFileFault recorder([&](FileStep step, const fs::path& path) {
            if (step != FileStep::read && step != FileStep::read_folder)
                seen.push_back({step, path});
            return 0;
        });
        action();
    }
    return seen;
}

// The store's writer: a temporary file made, written, flushed, renamed over `file`, its folder flushed.
std::vector<Step> whole_file(const fs::path& file) {
    // Even the steps made on the temporary file are expected under the path of the final file, so
    // no temporary name has to be known here.
    return {{FileStep::create_temporary, file},
            {FileStep::write, file},
            {FileStep::sync_file, file},
            {FileStep::rename, file},
            {FileStep::sync_folder, file.parent_path()}};
}

// Since in_order wants the whole list in sequence, joining two saves also demands that the last
// step of the first, its folder flush, comes before the second begins.
std::vector<Step> joined(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(Durability, EachKindOfSaveWritesFlushesRenamesThenFlushesTheFolder) {
    namespace gradebook = plumaro::gradebook;
    namespace workspace = plumaro::workspace;
    namespace archive = plumaro::archive;
    // A fixed day keeps the proposed terms the same on each run. It falls in the school year
    // 2025-2026, the one that keep_year is given below as 2025.
    const gradebook::Day today{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}};
    gradebook::TermSetting trimesters;
    trimesters.kind = gradebook::TermKind::trimesters;
    trimesters.terms = gradebook::proposed_terms(gradebook::TermKind::trimesters, today);

    // One kind of save. The callbacks take the Account because its paths depend on a temporary
    // folder that exists only once the row runs.
    struct Case {
        const char* save;
        std::function<void(Account&)> prepare; // not observed
        std::function<void(Account&)> action;
        std::function<std::vector<Step>(const Account&)> expected;
    };
    const auto nothing = [](Account&) {};
    // Opens the user's folder and Maths inside it, and hands both to act. They last only for that
    // call, so act must not keep references to them.
    const auto in_maths =
        [](Account& at,
           const std::function<void(const workspace::OpenFolder& user, const workspace::OpenFolder& maths)>&
               act) {
            const workspace::OpenFolder user = workspace::open_user_folder(at.user_dir);
            act(user, workspace::open_inside(user, "Maths", false));
        };
    const std::vector<Case> cases = {
        {"users.json, a new account", nothing,
         [](Account& at) {
             store::save_account_change(at.base / "users.json",
                                        store::AccountChange::new_account("bob", store::AccountRecord{}),
                                        at.users);
         },
         [](const Account& at) { return whole_file(at.base / "users.json"); }},
        {"config.json", nothing,
         [](Account& at) { store::write_user_config(at.user_dir, store::default_tiles()); },
         [](const Account& at) { return whole_file(at.user_dir / "config.json"); }},
        {"notes.json", nothing,
         [](Account& at) {
             // notes.json already exists in the prepared account, so this row covers replacing a
             // file, while the agenda and terms rows start without one.
             store::write_user_notes(at.user_dir, {store::Grade("06/03/2026", 12, 20, "Histoire")});
         },
         [](const Account& at) { return whole_file(at.user_dir / "notes.json"); }},
        {"agenda.json", nothing,
         [](Account& at) {
             plumaro::agenda::save_agenda_change(at.user_dir, plumaro::agenda::SetReminder{15});
         },
         [](const Account& at) { return whole_file(at.user_dir / "agenda.json"); }},
        {"terms.json", nothing, [&](Account& at) { gradebook::write_terms(at.user_dir, trimesters); },
         [](const Account& at) { return whole_file(at.user_dir / "terms.json"); }},
        {"a kept school year's terms, then its grades", nothing,
         [&](Account& at) { gradebook::keep_year(at.user_dir, 2025, trimesters); },
         [](const Account& at) {
             // The terms must be fully on disk, folder flush included, before the first step for
             // the grades. A cut in between can then leave terms without grades, but not grades
             // without the terms they belong to.
             return joined(whole_file(at.user_dir / "terms-2025-2026.json"),
                           whole_file(at.user_dir / "notes-2025-2026.json"));
         }},
        {"an imported file", nothing,
         [&](Account& at) {
             in_maths(at, [&](const workspace::OpenFolder& user, const workspace::OpenFolder& maths) {
                 workspace::copy_file_replacing(at.root / "cours.txt", user, maths, "cours.txt", {}, {});
             });
         },
         [](const Account& at) {
             // Only the flush, the rename and the folder flush are demanded here; how the bytes
             // get copied is left open, and other steps in between are accepted.
             return std::vector<Step>{{FileStep::sync_file, at.user_dir / "Maths" / "cours.txt"},
                                      {FileStep::rename, at.user_dir / "Maths" / "cours.txt"},
                                      {FileStep::sync_folder, at.user_dir / "Maths"}};
         }},
        {"a file moved to another subject folder", nothing,
         [&](Account& at) {
             in_maths(at, [&](const workspace::OpenFolder& user, const workspace::OpenFolder& maths) {
                 const workspace::OpenFolder history = workspace::open_inside(user, "Histoire", false);
                 // move_entry takes the details of a listed entry, not a name, so the file is
                 // looked up first. If the listing lacked it, nothing would move and the row would
                 // fail for want of a rename.
                 for (const workspace::EntryDetails& entry : workspace::list_entry_details(maths))
                     if (entry.name == "fiche.txt")
                         workspace::move_entry(user, maths, entry, history);
             });
         },
         [](const Account& at) {
             // The content does not change, so no file flush is expected. Two folders change: the
             // one that gains the name is flushed before the one that loses it, so the new name is
             // on disk before the removal of the old one is forced there.
             return std::vector<Step>{{FileStep::rename, at.user_dir / "Histoire" / "fiche.txt"},
                                      {FileStep::sync_folder, at.user_dir / "Histoire"},
                                      {FileStep::sync_folder, at.user_dir / "Maths"}};
         }},
        {"a subject folder renamed", nothing,
         [](Account& at) {
             workspace::rename_subject_folder(workspace::open_user_folder(at.user_dir), "Histoire",
                                              "Géographie");
         },
         [](const Account& at) {
             // The old and the new name sit in the same parent, so one folder flush covers both.
             return std::vector<Step>{{FileStep::rename, at.user_dir / "Géographie"},
                                      {FileStep::sync_folder, at.user_dir}};
         }},
        {"a file put in the trash", nothing,
         [](Account& at) {
             workspace::move_to_home_trash(at.user_dir / "Maths" / "fiche.txt", at.root / "Trash");
         },
         [](const Account& at) {
             const fs::path trash = at.root / "Trash";
             // The .trashinfo record, which says where the file came from, must be on disk before
             // the file moves. In the other order, a cut could leave a file in the trash with
             // nothing to tell where it belongs.
             return std::vector<Step>{{FileStep::sync_file, trash / "info" / "fiche.txt.trashinfo"},
                                      {FileStep::sync_folder, trash / "info"},
                                      {FileStep::rename, trash / "files" / "fiche.txt"},
                                      {FileStep::sync_folder, trash / "files"},
                                      {FileStep::sync_folder, at.user_dir / "Maths"}};
         }},
        {"the account archive", nothing,
         [](Account& at) {
             archive::write_account_archive(at.base, at.users, "zoe", at.root / "zoe.zip", false);
         },
         [](const Account& at) {
             // The archive lies outside the data folder but follows the same rule: its content is
             // flushed before it takes its final name.
             return std::vector<Step>{{FileStep::sync_file, at.root / "zoe.zip"},
                                      {FileStep::rename, at.root / "zoe.zip"},
                                      {FileStep::sync_folder, at.root}};
         }},
        {"an account restored from its archive",
         [](Account& at) {
             // Makes a real archive, then moves the user's folder aside and empties the account
             // table in memory and on disk, so that zoe is unknown and her folder's name is free
             // for the restore.
             archive::write_account_archive(at.base, at.users, "zoe", at.root / "zoe.zip", false);
             fs::rename(at.user_dir, at.root / "ailleurs");
             at.users = store::UserTable();
             store::write_users(at.base / "users.json", at.users);
         },
         [](Account& at) {
             archive::ReadOutcome read = archive::read_account_archive(at.root / "zoe.zip", at.base);
             // A failed ASSERT leaves only this lambda, which is enough to avoid the null
             // dereference below. The row's order check then still runs and fails as well.
             ASSERT_NE(read.archive, nullptr) << read.detail;
             archive::restore_new_account(*read.archive, at.base, at.users);
         },
         [](const Account& at) {
             // The files taken out of the archive are flushed before the folder takes its name.
             return joined({{FileStep::sync_file, {}},
                            {FileStep::rename, at.user_dir},
                            {FileStep::sync_folder, at.base}},
                           whole_file(at.base / "users.json"));
         }},
    };
    for (const Case& row : cases) {
        // Each row gets a fresh account, so no save sees what an earlier one left. Only the action
        // is recorded; prepare runs before the recorder exists.
        Account at;
        row.prepare(at);
        const std::vector<Step> seen = steps_of([&] { row.action(at); });
        const std::vector<Step> expected = row.expected(at);
        // An EXPECT, not an ASSERT, so one failing save does not hide the result of the rows after
        // it.
        EXPECT_TRUE(in_order(seen, expected))
            << row.save << ": expected in this order" << shown(expected) << "\nseen" << shown(seen);
    }
}

} // namespace
