// How the gradebook's cost grows with the number of grades, at three sizes a decade apart (1,000, 10,000
// and 100,000 by default): opening the screen with its headings' averages (built, laid out and painted),
// adding one grade through the add-grade window and deleting one through its row's "X" (both with the
// grade list saved to disk and the list on screen brought up to date and painted), the save alone beside
// a plain atomic write of the same bytes, the saved form made whole in memory (as the tests compare it;
// a save writes it piece by piece), the whole window painted once (which each of those figures ends
// with), the resident memory with the gradebook open, the progress chart
// (built and painted) and the PDF report. Each figure is printed with its cost per grade and the ceiling it
// is held to: open 150 ms, add or delete 20 ms, 60 MiB at 100,000 grades; the chart of 10,000 grades 300 ms;
// the PDF of 1,000 grades 2 s. Adding and deleting are also set beside the floor of any save, measured in
// the same rounds: a plain write, fsync and rename of the same bytes (at most 1.3 times it at 100,000).
//
//   bench_gradebook [repetitions] [sizes...]     (headless unless QT_QPA_PLATFORM is set)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Plumaro.h"
#include "app/platform.h"
#include "app/theme.h"
#include "bench/store/earlier_save.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/store.h"
#include "store/user_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// No dialog is expected but the export's; one that shows up otherwise is counted so the figures are not
// taken on a wrong path.
class SilentPlatform final : public plumaro::Platform {
public:
    int dialogs = 0;
    QString save_to;
    void show_information(QWidget*, const QString& title, const QString&) override {
        if (title != QLatin1String("Info"))
            ++dialogs;
    }
    void show_error(QWidget*, const QString&, const QString&) override { ++dialogs; }
    bool ask_yes_no(QWidget*, const QString&, const QString&) override {
        ++dialogs;
        return false;
    }
    QStringList choose_files_to_open(QWidget*, const QString&) override { return {}; }
    std::optional<QString> choose_file_to_save(QWidget*, const QString&, const QString&,
                                               const QStringList&) override {
        return save_to;
    }
    std::optional<QString> choose_color(QWidget*, const QString&) override { return std::nullopt; }
    bool open_with_default_application(const QString&) override { return false; }
    QDate today() override { return {2026, 3, 5}; }
};

// Deferred deletions done, layouts and posted paints processed, and the window painted now.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.repaint();
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <class Action> double time_ms(Action&& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double resident_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

void report(const char* what, int grades, double figure, const char* unit, double ceiling, bool held_to) {
    std::printf("%-46s %7d grades  %9.2f %-3s  %8.3f us/grade", what, grades, figure, unit,
                figure * (unit[0] == 'm' && unit[1] == 's' ? 1000.0 : 1024.0) / grades);
    if (held_to)
        std::printf("  (ceiling %.0f %s: %s)", ceiling, unit, figure <= ceiling ? "met" : "MISSED");
    std::printf("\n");
}

std::vector<plumaro::store::Grade> make_grades(int count) {
    const std::vector<plumaro::store::SubjectTile> tiles = plumaro::store::default_tiles();
    std::vector<plumaro::store::Grade> grades;
    grades.reserve(static_cast<std::size_t>(count));
    const std::int64_t scales[] = {10, 20, 30, 50, 100};
    for (int index = 0; index < count; ++index) {
        const int day = index % 28 + 1;
        grades.push_back({(day < 10 ? "0" : "") + std::to_string(day) + "/03/2026",
                          (index % 200) / 10.0 + 0.25, scales[index % 5],
                          tiles[static_cast<std::size_t>(index % 9)].name, index % 7 == 0 ? 2.0 : 1.0});
    }
    return grades;
}

// One size: returns false when something unexpected happened.
bool run(int grade_count, int repetitions) {
    QTemporaryDir home;
    const std::filesystem::path base =
        std::filesystem::path(home.path().toStdString()) / "Documents" / "Plumaro";
    const std::filesystem::path user = base / "user_bench";
    plumaro::store::create_folders(user, true);
    plumaro::store::write_user_notes(user, make_grades(grade_count));

    SilentPlatform platform;
    plumaro::Plumaro window(platform, base);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed\n");
    window.enter_account("bench");
    window.show_dashboard(); // the window size of the dashboard the gradebook is opened from
    settle(window);

    std::vector<double> open, add, remove, save, form, plain_write, plain_fsync, paint;
    for (int round = 0; round < repetitions; ++round) {
        window.show_dashboard();
        settle(window);
        open.push_back(time_ms([&] {
            window.show_gradebook();
            settle(window);
        }));

        window.findChild<QPushButton*>(QStringLiteral("addGradeButton"))->click();
        settle(window);
        QWidget* grade_window = window.findChildren<QWidget*>(QStringLiteral("addGradeWindow")).last();
        grade_window->findChild<QLineEdit*>(QStringLiteral("gradeValueEdit"))
            ->setText(QStringLiteral("12,5"));
        auto* save_button = grade_window->findChild<QPushButton*>(QStringLiteral("saveGradeButton"));
        add.push_back(time_ms([&] {
            QTest::mouseClick(save_button, Qt::LeftButton);
            settle(window);
        }));

        // The X of the first row; one grade in, one out, so every round sees the same number of grades.
        auto* list = window.findChild<QListView*>(QStringLiteral("gradeList"));
        const QRect row = list->visualRect(list->model()->index(1, 0));
        const QPoint on_x(row.right() - 20, row.center().y());
        remove.push_back(time_ms([&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, on_x);
            settle(window);
        }));
        // What every figure above pays at its end whatever changed: the whole window painted once.
        paint.push_back(time_ms([&] { window.repaint(); }));
        save.push_back(time_ms([&] { window.save_user_notes(); }));
        std::size_t length = 0;
        form.push_back(
            time_ms([&] { length = plumaro::store::grades_saved_form(window.notes_data).size(); }));
        if (length == 0)
            return false;
        // The floor: the same bytes written whole and atomically, with nothing to build.
        const std::string bytes = plumaro::store::grades_saved_form(make_grades(grade_count));
        plain_write.push_back(
            time_ms([&] { plumaro::store::write_file_atomically(user / "reference.json", bytes); }));
        plain_fsync.push_back(
            time_ms([&] { plumaro::bench::earlier_write(user / "plain-reference.json", bytes); }));
    }
    window.show_gradebook();
    settle(window);
    ::malloc_trim(0);
    const double resident = resident_mib();

    const bool full_size = grade_count >= 100'000;
    report("open the gradebook (headings' averages)", grade_count, median(open), "ms", 150, full_size);
    report("add a grade (save, list updated, paint)", grade_count, median(add), "ms", 20, full_size);
    report("delete a grade with its X (save, list, paint)", grade_count, median(remove), "ms", 20, full_size);
    report("  reference: the whole window painted once", grade_count, median(paint), "ms", 0, false);
    report("  saving notes.json", grade_count, median(save), "ms", 0, false);
    report("  its saved form made whole in memory", grade_count, median(form), "ms", 0, false);
    report("  reference: the same bytes written atomically", grade_count, median(plain_write), "ms", 0,
           false);
    report("  reference: plain write, fsync and rename", grade_count, median(plain_fsync), "ms", 0, false);
    const double floor = median(plain_fsync);
    std::printf("%-46s %7d grades  add %.2fx  delete %.2fx", "  ratio to the plain write, fsync and rename",
                grade_count, median(add) / floor, median(remove) / floor);
    if (full_size)
        std::printf("  (goal 1.3x: %s)",
                    std::max(median(add), median(remove)) <= 1.3 * floor ? "met" : "MISSED");
    std::printf("\n");
    // The same ratio taken in each round, from an add, a delete and a plain write made one after the
    // other, then the median: a shared machine's slow moments then weigh on both sides of a ratio at once.
    std::vector<double> add_ratios, remove_ratios;
    for (std::size_t round = 0; round < add.size(); ++round) {
        add_ratios.push_back(add[round] / plain_fsync[round]);
        remove_ratios.push_back(remove[round] / plain_fsync[round]);
    }
    std::printf("%-46s %7d grades  add %.2fx  delete %.2fx\n", "  the same ratio round by round (median)",
                grade_count, median(add_ratios), median(remove_ratios));
    report("resident memory with the gradebook open", grade_count, resident, "MiB", 60, full_size);

    if (grade_count <= 10'000) {
        std::vector<double> chart;
        for (int round = 0; round < repetitions; ++round) {
            window.show_gradebook();
            settle(window);
            chart.push_back(time_ms([&] {
                window.show_progress_chart();
                settle(window);
            }));
        }
        report("progress chart (built and painted)", grade_count, median(chart), "ms", 300,
               grade_count == 10'000);
    }
    if (grade_count <= 1'000) {
        window.show_gradebook();
        settle(window);
        platform.save_to = home.filePath(QStringLiteral("report.pdf"));
        std::vector<double> pdf;
        for (int round = 0; round < std::min(repetitions, 5); ++round)
            pdf.push_back(time_ms([&] { window.export_grades(); }));
        report("PDF report written", grade_count, median(pdf), "ms", 2000, true);
    }

    if (platform.dialogs != 0 || window.notes_data.size() != static_cast<std::size_t>(grade_count)) {
        std::fprintf(stderr, "unexpected: %d dialogs, %zu grades left\n", platform.dialogs,
                     window.notes_data.size());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    plumaro::theme::apply_dark_appearance(application);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<int> sizes;
    for (int at = 2; at < argc; ++at)
        sizes.push_back(std::atoi(argv[at]));
    if (sizes.empty())
        sizes = {1'000, 10'000, 100'000};
    std::printf(
        "%d repetitions (medians); resident memory measured after the smaller sizes ran, freed memory "
        "returned first\n",
        repetitions);
    bool fine = true;
    for (int size : sizes)
        fine = run(size, repetitions) && fine;
    return fine ? 0 : 1;
}
