// How long a login's password work takes, saving and loading a large grade list, reading account tables
// from 1,000 to 500,000 accounts (the time per account should stay flat), a 10,000-tile config.json, and
// the save path (lock, re-read, folder sync) beside the earlier save of the same change.
//
//   build/bench/store/plumaro_store_bench
//   build/bench/store/plumaro_store_bench --benchmark_filter='save_' (medians of the save paths)
#include "bench/store/bench_data.h"
#include "bench/store/earlier_save.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/passwords.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace store = plumaro::store;
using namespace plumaro::bench; // BenchFolder, grade_count, many_grades

void make_password_hash(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store::make_password_hash("Mot de passe é1"));
}
BENCHMARK(make_password_hash)->Unit(benchmark::kMillisecond);

void check_password(benchmark::State& state) {
    store::UserTable users;
    users.add("ana", store::AccountRecord{store::make_password_hash("Mot de passe é1"), 2010, true, 0});
    for (auto _ : state) {
        if (users.check_password("ana", "Mot de passe é1") != store::PasswordMatch::yes)
            state.SkipWithError("the password did not match");
    }
}
BENCHMARK(check_password)->Unit(benchmark::kMillisecond);

void write_notes_10k(benchmark::State& state) {
    const BenchFolder folder;
    const auto grades = many_grades();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = store::grades_saved_form(grades);
        store::write_file_atomically(folder.path() / "notes.json", text);
        bytes = text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(write_notes_10k)->Unit(benchmark::kMillisecond);

void read_notes_10k(benchmark::State& state) {
    const BenchFolder folder;
    store::write_user_notes(folder.path(), many_grades());
    for (auto _ : state) {
        auto result = store::read_user_notes(folder.path());
        if (result.status != store::ReadStatus::loaded || result.value.size() != grade_count)
            state.SkipWithError("the grade list did not load");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(read_notes_10k)->Unit(benchmark::kMillisecond);

// ---- Reading large files --------------------------------------------------------------------------------

const std::string sample_hash =
    "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";

store::UserTable many_accounts(std::size_t count) {
    store::UserTable table;
    for (std::size_t i = 0; i < count; ++i)
        table.add("eleve" + std::to_string(i), store::AccountRecord{sample_hash, 2010, i % 2 == 0, 0});
    return table;
}

void read_users_table(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder;
    store::write_users(folder.path() / "users.json", many_accounts(count));
    for (auto _ : state) {
        auto result = store::read_users(folder.path() / "users.json");
        if (result.status != store::ReadStatus::loaded || result.value.size() != count ||
            !result.value.contains("eleve" + std::to_string(count - 1)))
            state.SkipWithError("the account table did not load");
        benchmark::DoNotOptimize(result);
    }
    // Seconds per account ("1.2u" is 1.2 microseconds): flat from 1,000 to 500,000 when reading is linear.
    state.counters["per_account"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(read_users_table)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

void read_config_10k_tiles(benchmark::State& state) {
    const BenchFolder folder;
    std::vector<store::SubjectTile> tiles;
    for (std::int64_t i = 0; i < 10000; ++i)
        tiles.push_back({"Matière " + std::to_string(i), "#1ba1e2", 1 + i / 4, i % 4, 1, 1, {}});
    store::write_user_config(folder.path(), tiles);
    for (auto _ : state) {
        auto result = store::read_user_config(folder.path());
        if (result.status != store::ReadStatus::loaded || result.value.size() != tiles.size())
            state.SkipWithError("the tiles did not load");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(read_config_10k_tiles)->Unit(benchmark::kMillisecond);

// ---- The save path ------------------------------------------------------------------------------------

using plumaro::bench::earlier_write;

// One grade added to a 10,000-grade gradebook read from its file: earlier (the list written straight, no
// folder sync) and now (every read grade written from what was read, under the lock, folder synced).
void save_grade_into_10k(benchmark::State& state) {
    const bool earlier = state.range(0) == 0;
    const BenchFolder folder;
    const fs::path user = folder.path() / "user_ana";
    fs::create_directories(user);
    store::write_user_notes(user, many_grades());
    auto read = store::read_user_notes(user);
    std::vector<store::Grade> plain = many_grades();
    for (auto _ : state) {
        if (earlier) {
            plain.push_back({"21/12/2026", 17.0, 20, "Maths"});
            earlier_write(user / "notes.json", store::grades_saved_form(plain));
            plain.pop_back();
        } else {
            const store::DataFolderLock lock(folder.path());
            read.value.push_back({"21/12/2026", 17.0, 20, "Maths"});
            store::write_user_notes(user, read.value, read.kept);
            read.value.pop_back();
        }
    }
}
BENCHMARK(save_grade_into_10k)
    ->ArgName("now")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One sign-up into a 1,000-account users.json: earlier (the table in memory written whole, no lock, no
// re-read, no folder sync) and now (under the lock, re-read, change applied, written, folder synced).
void save_sign_up_into_1k(benchmark::State& state) {
    const bool earlier = state.range(0) == 0;
    const BenchFolder folder;
    const fs::path file = folder.path() / "users.json";
    store::UserTable table = many_accounts(1000);
    store::write_users(file, table);
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string name = "nouvel" + std::to_string(n++);
        const store::AccountRecord record{sample_hash, 2011, false, 0};
        if (earlier) {
            table.add(name, record);
            earlier_write(file, table.saved_form());
        } else {
            store::save_account_change(file, store::AccountChange::new_account(name, record), table);
        }
    }
}
BENCHMARK(save_sign_up_into_1k)
    ->ArgName("now")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
