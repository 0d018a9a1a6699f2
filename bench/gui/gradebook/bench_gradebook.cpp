// How long the gradebook takes with 10,000 grades: opening the screen (built, laid out and painted),
// adding one grade through the add-grade window, and deleting one through its row's "X" (both with
// the grade list saved to disk and the screen rebuilt and painted). Budgets: 150 ms to open, 50 ms per
// change.
//
//   bench_gradebook [grades] [repetitions]     (headless unless QT_QPA_PLATFORM is set)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "Plumaro.h"
#include "platform.h"
#include "store.h"
#include "theme.h"

namespace {

using Clock = std::chrono::steady_clock;

// No dialog is expected; one that shows up is counted so the figures are not taken on a wrong path.
class SilentPlatform final : public plumaro::Platform {
public:
    int dialogs = 0;
    void show_information(QWidget*, const QString&, const QString&) override { ++dialogs; }
    void show_error(QWidget*, const QString&, const QString&) override { ++dialogs; }
    bool ask_yes_no(QWidget*, const QString&, const QString&) override {
        ++dialogs;
        return false;
    }
    QStringList choose_files_to_open(QWidget*) override { return {}; }
    std::optional<QString> choose_color(QWidget*) override { return std::nullopt; }
    bool open_with_default_application(const QString&) override { return false; }
    QDate today() override { return {2026, 3, 5}; }
};

// Deferred deletions done, layouts and posted paints processed, and the window painted now.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.repaint();
}

struct Figures {
    const char* what;
    double budget_ms;
    std::vector<double> samples_ms;

    void report() const {
        std::vector<double> sorted = samples_ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        std::printf("%-44s median %7.2f ms  min %7.2f  max %7.2f  (budget %.0f ms: %s)\n", what, median,
                    sorted.front(), sorted.back(), budget_ms, median < budget_ms ? "met" : "MISSED");
    }
};

template <class Action> double time_ms(Action&& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    plumaro::theme::apply_dark_appearance(application);
    const int grade_count = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 20;

    QTemporaryDir home;
    const std::filesystem::path base =
        std::filesystem::path(home.path().toStdString()) / "Documents" / "Plumaro";
    plumaro::store::create_folders(base / "user_bench", true);
    const std::vector<plumaro::store::SubjectTile> tiles = plumaro::store::default_tiles();
    std::vector<plumaro::store::Grade> grades;
    grades.reserve(static_cast<std::size_t>(grade_count));
    const std::int64_t scales[] = {10, 20, 30, 50, 100};
    for (int index = 0; index < grade_count; ++index) {
        const int day = index % 28 + 1;
        grades.push_back({(day < 10 ? "0" : "") + std::to_string(day) + "/03/2026",
                          (index % 200) / 10.0 + 0.25, scales[index % 5],
                          tiles[static_cast<std::size_t>(index % 9)].name});
    }
    plumaro::store::write_user_notes(base / "user_bench", grades);

    SilentPlatform platform;
    plumaro::Plumaro window(platform, base);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed\n");
    window.enter_account("bench");
    window.show_dashboard(); // the window size of the dashboard the gradebook is opened from
    settle(window);

    Figures open{"open the gradebook", 150, {}};
    Figures add{"add a grade (save, rebuild, paint)", 50, {}};
    Figures add_window{"open the add-grade window", 50, {}};
    Figures remove{"delete a grade with its X (save, rebuild)", 50, {}};
    Figures save{"  of which saving notes.json", 50, {}};

    for (int round = 0; round < repetitions; ++round) {
        window.show_dashboard();
        settle(window);
        open.samples_ms.push_back(time_ms([&] {
            window.show_gradebook();
            settle(window);
        }));

        QWidget* grade_window = nullptr;
        add_window.samples_ms.push_back(time_ms([&] {
            window.findChild<QPushButton*>(QStringLiteral("addGradeButton"))->click();
            settle(window);
            grade_window = window.findChildren<QWidget*>(QStringLiteral("addGradeWindow")).last();
        }));
        grade_window->findChild<QLineEdit*>(QStringLiteral("gradeValueEdit"))
            ->setText(QStringLiteral("12,5"));
        auto* save_button = grade_window->findChild<QPushButton*>(QStringLiteral("saveGradeButton"));
        add.samples_ms.push_back(time_ms([&] {
            QTest::mouseClick(save_button, Qt::LeftButton);
            settle(window);
        }));

        // The X of the first row; one grade in, one out, so every round sees the same number of grades.
        auto* list = window.findChild<QListView*>(QStringLiteral("gradeList"));
        const QRect row = list->visualRect(list->model()->index(1, 0));
        const QPoint on_x(row.right() - 20, row.center().y());
        remove.samples_ms.push_back(time_ms([&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, on_x);
            settle(window);
        }));
        save.samples_ms.push_back(time_ms([&] { window.save_user_notes(); }));
    }

    std::printf("%d grades, %d repetitions, data folder on %s\n", grade_count, repetitions,
                home.path().toLocal8Bit().constData());
    for (const Figures* figures : {&open, &add_window, &add, &remove, &save})
        figures->report();
    if (platform.dialogs != 0 || window.notes_data.size() != static_cast<std::size_t>(grade_count)) {
        std::fprintf(stderr, "unexpected: %d dialogs, %zu grades left\n", platform.dialogs,
                     window.notes_data.size());
        return 1;
    }
    return 0;
}
