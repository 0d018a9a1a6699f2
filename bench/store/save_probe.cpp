// Saves under test for the crash and power-cut checks: one sign-up or one grade per run, or saves in a
// loop until killed, with this version's save path or a copy of the earlier one (no lock, no re-read, no
// folder sync) for comparison.
//
//   plumaro_save_probe signup <data folder> <name> [old]
//   plumaro_save_probe grade <data folder> <user> [old]
//   plumaro_save_probe crash <data folder> <trials>    kill -9 during saves, then counts damage and litter
#include "bench/store/earlier_save.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace store = plumaro::store;

using plumaro::bench::earlier_write;

store::AccountRecord new_record() {
    // A fixed hash: the checks measure saving, not Argon2.
    return store::AccountRecord{"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNo",
                                2011, false, 0};
}

// Two files are saved in order, users.json and then the new account's config.json, so a kill
// between them leaves an account in the table without its config file. The earlier path adds the
// record to the table just read and writes that table whole; today's path hands over only the
// change, with the table.
void sign_up(const fs::path& data, const std::string& name, bool earlier) {
    const fs::path file = data / "users.json";
    store::UserTable table = store::read_users(file).value;
    const fs::path folder = data / ("user_" + name);
    // Then the new account's first config.json, as the login that follows a sign-up writes it.
    if (earlier) {
        table.add(name, new_record());
        earlier_write(file, table.saved_form());
        // earlier_write makes its temporary file beside the target, so the user's folder has to
        // exist before config.json can be written.
        store::create_folders(folder, true);
        earlier_write(folder / "config.json", store::tiles_saved_form(store::default_tiles()));
    } else {
        store::save_account_change(file, store::AccountChange::new_account(name, new_record()), table);
        store::write_user_config(folder, store::default_tiles());
    }
}

// Adding one grade rewrites the whole list: it is read, extended by one and saved again. Both
// paths also pass on what the read returned in kept, so they differ only in how the bytes reach
// the disk.
void add_grade(const fs::path& data, const std::string& user, bool earlier) {
    const fs::path folder = data / ("user_" + user);
    auto read = store::read_user_notes(folder);
    read.value.push_back({"21/12/2026", 17.0, 20, "Maths"});
    if (earlier)
        earlier_write(folder / "notes.json", store::grades_saved_form(read.value, read.kept));
    else
        store::write_user_notes(folder, read.value, read.kept);
}

// Runs in the forked child and ends only by being killed. Even rounds sign up and odd rounds add a
// grade for ana, so the kill can land in a save of users.json, config.json or notes.json. The
// process id and round number keep names apart: child 4242 adds p4242-0, then p4242-2.
[[noreturn]] void save_until_killed(const fs::path& data) {
    for (unsigned n = 0;; ++n) {
        if (n % 2 == 0)
            sign_up(data, "p" + std::to_string(::getpid()) + "-" + std::to_string(n), false);
        else
            add_grade(data, "ana", false);
    }
}

// Starts from 1000 accounts and 2000 grades. The children only ever add, so a later count below
// either figure means saved data was lost.
int crash_check(const fs::path& data, int trials) {
    fs::create_directories(data / "user_ana");
    {
        store::UserTable table;
        for (int i = 0; i < 1000; ++i)
            table.add("eleve" + std::to_string(i), new_record());
        store::write_users(data / "users.json", table);
        std::vector<store::Grade> grades(2000, store::Grade{"01/12/2026", 12.5, 20, "Français"});
        store::write_user_notes(data / "user_ana", grades);
    }
    // The fixed seed repeats the same delays on each run, though scheduling still shifts the point
    // a kill hits. A delay near zero may end the child before its first save.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 30000);
    int damaged = 0;
    int trials_with_litter = 0;
    std::size_t litter_removed = 0;
    int litter_left_after_cleanup = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const pid_t child = ::fork();
        if (child < 0)
            return 2;
        if (child == 0)
            save_until_killed(data);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it has ended before its files are read, and leaves no
        // zombie behind.
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto users = store::read_users(data / "users.json");
        const auto notes = store::read_user_notes(data / "user_ana");
        // A trial counts once here, even when both files are bad.
        if (users.status != store::ReadStatus::loaded || notes.status != store::ReadStatus::loaded ||
            notes.value.size() < 2000 || users.value.size() < 1000)
            ++damaged;
        const auto removed = store::remove_interrupted_saves(data); // what the next start does
        // Trials and files are counted apart: three leftovers from one kill add 1 here and 3
        // below.
        if (!removed.empty())
            ++trials_with_litter;
        litter_removed += removed.size();
        // Looks directly inside these two folders, without descending. The count runs over all
        // trials, so a leftover that stays is counted again in each later one.
        for (const auto& folder : {data, data / "user_ana"})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                    ++litter_left_after_cleanup;
    }
    std::printf("kill -9 trials: %d\ndamaged or shortened files: %d\ntrials that left temporary files: %d "
                "(%zu files, all removed at the next start)\ntemporary files left after the clean-up: %d\n",
                trials, damaged, trials_with_litter, litter_removed, litter_left_after_cleanup);
    // Leftovers that the clean-up removed don't fail the check; damage or a remaining temporary
    // file does.
    return damaged == 0 && litter_left_after_cleanup == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s signup|grade|crash <data folder> <name|user|trials> [old]\n",
                     argv[0]);
        return 2;
    }
    const std::string_view command = argv[1];
    const fs::path data = argv[2];
    // Only the signup and grade commands use this; crash always runs today's save path.
    const bool earlier = argc > 4 && std::string_view(argv[4]) == "old";
    try {
        if (command == "signup")
            sign_up(data, argv[3], earlier);
        else if (command == "grade")
            add_grade(data, argv[3], earlier);
        else if (command == "crash")
            return crash_check(data, std::atoi(argv[3]));
        else
            return 2;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
