// A save into a 10,000-grade notes.json that another computer changed since the window read it (read
// again, the one change applied to it, written), beside the plain save of the same change in the same run
// (the file as the window last saw it, written from the window's list). Both under the data folder's lock,
// folder synced, on the save path the window takes (store::save_grade_change).
//
//   build/bench/store/plumaro_merge_bench
#include "store/data_folder_lock.h"
#include "store/merge.h"
#include "store/records.h"
#include "store/user_files.h"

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

// One grade added by the window: plain (the file untouched since the window read it) or merged (another
// computer added a grade to the file just before, outside the timing).
void save_grade_into_10k_changed_elsewhere(benchmark::State& state) {
    const bool changed = state.range(0) == 1;
    const BenchFolder folder;
    const fs::path user = folder.path() / "user_ana";
    fs::create_directories(user);
    std::vector<store::Grade> other = many_grades();
    store::write_user_notes(user, other);
    store::HeldList<store::Grade> held;
    held.stamp = store::stamp_of(user / "notes.json");
    held.records = store::read_user_notes(user).value;
    std::size_t n = 0;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            other = held.records;
            other.push_back({"autre " + std::to_string(n), 12.0, 20, "Anglais"});
            store::write_user_notes(user, other);
            state.ResumeTiming();
        }
        const store::Grade grade{"21/12/2026 " + std::to_string(n++), 17.0, 20, "Maths"};
        const store::DataFolderLock lock(folder.path());
        held.records.push_back(grade);
        const store::SaveOutcome outcome =
            store::save_grade_change(user, store::GradeChange::add(grade), held);
        if (outcome != (changed ? store::SaveOutcome::merged : store::SaveOutcome::written))
            state.SkipWithError("the save did not take the path measured");
        // The list back to 10,000 grades (outside the timing), as the file.
        state.PauseTiming();
        held.records.resize(grade_count);
        store::write_user_notes(user, held.records);
        held.stamp = store::stamp_of(user / "notes.json");
        state.ResumeTiming();
    }
}
BENCHMARK(save_grade_into_10k_changed_elsewhere)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
