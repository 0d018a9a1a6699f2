// How long a login's password work takes, and saving and loading a large grade list.
//
//   build/bench/store/plumaro_store_bench
#include "store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace store = plumaro::store;

constexpr std::size_t grade_count = 10000;

// Removed at exit so that repeated runs leave nothing in the temporary folder.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "plumaro-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<store::Grade> many_grades() {
    const char* subjects[] = {"Maths", "Français", "Anglais", "Histoire", "Géographie", "Techno"};
    const std::int64_t scales[] = {10, 20, 30, 50, 100};
    std::vector<store::Grade> grades;
    grades.reserve(grade_count);
    for (std::size_t i = 0; i < grade_count; ++i) {
        const std::int64_t scale = scales[i % 5];
        grades.push_back({std::to_string(1 + i % 28) + "/0" + std::to_string(1 + i % 9) + "/2026",
                          static_cast<double>(i % 97) / 96.0 * static_cast<double>(scale), scale,
                          subjects[i % 6]});
    }
    return grades;
}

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

} // namespace

BENCHMARK_MAIN();
