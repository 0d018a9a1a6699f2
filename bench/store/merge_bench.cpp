// A save into a 10,000-grade notes.json that another computer changed since the window read it (read
// again, the one change applied to it, written), beside the plain save of the same change in the same run
// (the file as the window last saw it, written from the window's list). Both under the data folder's lock,
// folder synced, on the save path the window takes (store::save_grade_change).
//
//   build/bench/store/plumaro_merge_bench
#include "bench/store/bench_data.h"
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
using namespace plumaro::bench; // BenchFolder, grade_count, many_grades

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
