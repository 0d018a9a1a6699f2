// A save cut short: a child process ends abruptly before one step of the saves an action makes, at
// every step in turn; what it leaves must read back whole (the earlier file or the new one, never a
// damaged or missing one), hide its temporary files from the pupil, and be cleaned up at the next start.
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace store = plumaro::store;
using namespace plumaro::store::testing_support;

// What the pupil sees of a data folder: its files (path inside it -> bytes) and folders, hidden ones left
// out, as a file manager shows them.
struct Visible {
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
};

bool is_hidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (part.string().starts_with('.'))
            return true;
    return false;
}

Visible visible_in(const fs::path& data) {
    Visible seen;
    for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), data);
        if (is_hidden(relative))
            continue;
        if (it->is_directory())
            seen.folders.insert(relative.string());
        else
            seen.files[relative.string()] = read_bytes(it->path());
    }
    return seen;
}

std::vector<std::string> temporaries_in(const fs::path& data) {
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator(); ++it)
        if (it->path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(fs::relative(it->path(), data).string());
    return found;
}

std::vector<store::Grade> many_grades(std::size_t count) {
    std::vector<store::Grade> grades;
    for (std::size_t i = 0; i < count; ++i)
        grades.emplace_back("05/03/2026", static_cast<double>(i % 21), 20, i % 2 == 0 ? "Maths" : "Français");
    return grades;
}

// A data folder as a pupil "ana" has it after some use: her account, tiles, a large grade list (written in
// several pieces) and her subject folders.
void prepare_ana(const fs::path& data, bool plain_password = false) {
    store::UserTable users;
    users.add("ana", store::AccountRecord{"$argon2id$stored", 2011, false, 0});
    store::write_users(data / "users.json", users);
    if (plain_password)
        write_bytes(data / "users.json",
                    "{\n  \"ana\": {\n    \"password\": \"a\",\n    \"birth_year\": 2011\n  }\n}");
    const fs::path user = data / "user_ana";
    store::write_user_config(user, store::default_tiles());
    store::write_user_notes(user, many_grades(2000));
    store::setup_user_folders(user, store::default_tiles());
}

struct Scenario {
    const char* label;
    std::function<void(const fs::path& data)> prepare;
    std::function<void(const fs::path& data)> act; // the store calls of one pupil action, in order
};

std::vector<Scenario> scenarios() {
    const auto prepared = [](const fs::path& data) { prepare_ana(data); };
    return {
        {"first start", [](const fs::path&) {},
         [](const fs::path& data) { store::write_empty_users_if_missing(data / "users.json"); }},
        {"sign-up", prepared,
         [](const fs::path& data) {
             store::UserTable table = store::read_users(data / "users.json").value;
             store::save_account_change(data / "users.json",
                                        store::AccountChange::new_account(
                                            "bob", store::AccountRecord{"$argon2id$new", 2010, false, 0}),
                                        table);
             store::write_user_config(data / "user_bob", store::default_tiles());
             store::setup_user_folders(data / "user_bob", store::default_tiles());
         }},
        {"end of the tutorial", prepared,
         [](const fs::path& data) {
             store::UserTable table = store::read_users(data / "users.json").value;
             store::save_account_change(data / "users.json", store::AccountChange::tutorial_end("ana"),
                                        table);
         }},
        {"password hashed after a plain-text login", [](const fs::path& data) { prepare_ana(data, true); },
         [](const fs::path& data) {
             store::UserTable table = store::read_users(data / "users.json").value;
             store::save_account_change(data / "users.json",
                                        store::AccountChange::hashed_password("ana", "a", "$argon2id$hash"),
                                        table);
         }},
        {"tile renamed", prepared,
         [](const fs::path& data) {
             std::vector<store::SubjectTile> tiles = store::read_user_config(data / "user_ana").value;
             tiles[5].name = "Technologie";
             store::write_user_config(data / "user_ana", tiles);
         }},
        {"tile added with its folder", prepared,
         [](const fs::path& data) {
             std::vector<store::SubjectTile> tiles = store::read_user_config(data / "user_ana").value;
             tiles.push_back({"Nouveau", "#333333", 6, 0, 1, 1});
             store::write_user_config(data / "user_ana", tiles);
             store::setup_user_folders(data / "user_ana", tiles);
         }},
        {"grade added to a large list", prepared,
         [](const fs::path& data) {
             std::vector<store::Grade> grades = store::read_user_notes(data / "user_ana").value;
             grades.emplace_back("06/03/2026", 17.5, 20, "Anglais");
             store::write_user_notes(data / "user_ana", grades);
         }},
        {"first grade of a new account",
         [](const fs::path& data) { store::create_folders(data / "user_ana", true); },
         [](const fs::path& data) {
             store::write_user_notes(data / "user_ana", {{"06/03/2026", 12.0, 20, "Maths"}});
         }},
    };
}

constexpr int crashed = 40;
constexpr int finished = 41;
constexpr int failed = 42;

// Runs the action in a child process that ends at once, as a crash would, before the seam's step number
// `crash_at` (from 1); returns the child's exit code.
int run_in_child(const Scenario& scenario, const fs::path& data, int crash_at) {
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        int steps = 0;
        store::set_file_fault([&steps, crash_at](store::FileStep, const fs::path&) {
            if (++steps == crash_at)
                ::_exit(crashed);
            return 0;
        });
        try {
            scenario.act(data);
        } catch (...) {
            ::_exit(failed);
        }
        ::_exit(finished);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The number of seam steps the whole action takes.
int steps_of(const Scenario& scenario) {
    TemporaryFolder data;
    scenario.prepare(data.path());
    int steps = 0;
    const store::ScopedFileFault count([&steps](store::FileStep, const fs::path&) {
        ++steps;
        return 0;
    });
    scenario.act(data.path());
    return steps;
}

void expect_every_file_reads(const fs::path& data, const Visible& seen) {
    for (const auto& [relative, bytes] : seen.files) {
        const fs::path file = data / relative;
        const std::string name = file.filename().string();
        if (name == "users.json") {
            EXPECT_EQ(store::read_users(file).status, store::ReadStatus::loaded) << relative;
        } else if (name == "config.json") {
            EXPECT_EQ(store::read_user_config(file.parent_path()).status, store::ReadStatus::loaded)
                << relative;
        } else if (name == "notes.json") {
            EXPECT_EQ(store::read_user_notes(file.parent_path()).status, store::ReadStatus::loaded)
                << relative;
        }
    }
}

TEST(CrashDuringASave, LeavesEveryFileWholeAndNothingBehindAfterTheNextStart) {
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.label);
        TemporaryFolder before_folder;
        scenario.prepare(before_folder.path());
        const Visible before = visible_in(before_folder.path());
        TemporaryFolder after_folder;
        scenario.prepare(after_folder.path());
        scenario.act(after_folder.path());
        const Visible after = visible_in(after_folder.path());
        ASSERT_NE(before.files, after.files);

        const int steps = steps_of(scenario);
        ASSERT_GT(steps, 0);
        for (int crash_at = 1; crash_at <= steps + 1; ++crash_at) {
            SCOPED_TRACE("ended before step " + std::to_string(crash_at) + " of " + std::to_string(steps));
            TemporaryFolder data;
            scenario.prepare(data.path());
            ASSERT_EQ(run_in_child(scenario, data.path(), crash_at), crash_at <= steps ? crashed : finished);

            // Each file the pupil can see is the earlier one or the new one, whole, and reads.
            const Visible seen = visible_in(data.path());
            for (const auto& [relative, bytes] : seen.files) {
                const auto earlier = before.files.find(relative);
                const auto later = after.files.find(relative);
                EXPECT_TRUE((earlier != before.files.end() && earlier->second == bytes) ||
                            (later != after.files.end() && later->second == bytes))
                    << relative << " is neither the earlier file nor the new one";
            }
            // No file that was there has gone, and no folder shows up that the action would not make.
            for (const auto& [relative, bytes] : before.files)
                EXPECT_TRUE(seen.files.contains(relative)) << relative << " has gone";
            for (const std::string& folder : seen.folders)
                EXPECT_TRUE(after.folders.contains(folder)) << folder;
            expect_every_file_reads(data.path(), seen);
            if (crash_at > steps) {
                EXPECT_EQ(seen.files, after.files);
            }

            // The next start removes what the crash left.
            store::remove_interrupted_saves(data.path());
            EXPECT_EQ(temporaries_in(data.path()), std::vector<std::string>{});
            EXPECT_EQ(visible_in(data.path()).files, seen.files);
        }
    }
}

} // namespace
