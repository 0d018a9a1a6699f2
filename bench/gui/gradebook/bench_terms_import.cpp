// Terms and the grade import on a large gradebook: switching the period drop-down of a gradebook of
// 10,000 grades spread over a school year of trimesters (the list, its headings' averages and the window
// painted), beside opening the same gradebook without terms; and the preview of a 10,000-row CSV file
// (read, mapped, compared with the 10,000 grades of the gradebook, shown and painted), beside reading
// the same file and splitting its lines. Ceilings: the switch 50 ms, the preview 300 ms.
//
//   bench_terms_import [repetitions] [grades]     (headless unless QT_QPA_PLATFORM is set)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/Plumaro.h"
#include "app/platform.h"
#include "app/theme.h"
#include "screens/gradebook/report_card.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/user_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers the program's dialogs at once without opening any, so a run can't stall waiting for a
// person. Messages and questions add to the `dialogs` counter, which `main` expects to still be
// zero at the end, while the choosers leave it alone.
class SilentPlatform final : public plumaro::Platform {
public:
    int dialogs = 0;
    QString file;
    void show_information(QWidget*, const QString&, const QString&) override { ++dialogs; }
    void show_error(QWidget*, const QString&, const QString&) override { ++dialogs; }
    bool ask_yes_no(QWidget*, const QString&, const QString&) override {
        ++dialogs;
        return false;
    }
    // Reads `file` at the moment of the call, so it has to be set before the import is started.
    QStringList choose_files_to_open(QWidget*, const QString&) override { return {file}; }
    std::optional<QString> choose_file_to_save(QWidget*, const QString&, const QString&,
                                               const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QString> choose_color(QWidget*, const QString&) override { return std::nullopt; }
    bool open_with_default_application(const QString&) override { return false; }
    // A fixed day keeps runs comparable. It is the same day that `main` gives to `proposed_terms`,
    // and it lies inside the span of the generated grades.
    QDate today() override { return {2026, 3, 5}; }
};

// `processEvents` alone does not carry out `deleteLater` requests made at this level, so they are
// sent first and discarded widgets are gone before the window is painted. `repaint` paints
// synchronously, which puts the painting inside the timed action.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.repaint();
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: ten samples return the sixth smallest. The list must not be empty.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <class Action> double time_ms(Action&& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Grades on every day from September to June, nine subjects, some with a coefficient.
std::vector<plumaro::store::Grade> year_of_grades(int count) {
    const std::vector<plumaro::store::SubjectTile> tiles = plumaro::store::default_tiles();
    std::vector<plumaro::store::Grade> grades;
    grades.reserve(static_cast<std::size_t>(count));
    const auto first = std::chrono::sys_days(std::chrono::year(2025) / 9 / 1);
    for (int index = 0; index < count; ++index) {
        // Walks through 300 consecutive days, from 1 September 2025 to 27 June 2026; index 300
        // starts again at 1 September. With 10,000 grades each day therefore holds 33 or 34.
        const plumaro::gradebook::Day day{first + std::chrono::days(index % 300)};
        grades.push_back({plumaro::gradebook::date_text(day), (index % 200) / 10.0 + 0.25, 20,
                          tiles[static_cast<std::size_t>(index % 9)].name, index % 7 == 0 ? 2.0 : 1.0});
    }
    return grades;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so the variable has to be
    // set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    plumaro::theme::apply_dark_appearance(application);
    // `atoi` gives 0 for text that is not a number; the lower bound of 1 then still leaves
    // `median` a sample to return.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10'000;

    QTemporaryDir home;
    const std::filesystem::path base =
        std::filesystem::path(home.path().toStdString()) / "Documents" / "Plumaro";
    const std::filesystem::path user = base / "user_bench";
    plumaro::store::create_folders(user, true);
    const std::vector<plumaro::store::Grade> grades = year_of_grades(count);
    // The grades are on disk before the account is entered and its gradebook opened.
    plumaro::store::write_user_notes(user, grades);

    SilentPlatform platform;
    plumaro::Plumaro window(platform, base);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed\n");
    window.enter_account("bench");
    window.show_dashboard();
    settle(window);

    // The reference: the gradebook of today, without terms.
    std::vector<double> plain_open;
    for (int round = 0; round < repetitions; ++round) {
        // Leaving the gradebook is kept out of the timing, so that each sample covers one opening
        // from the dashboard.
        window.show_dashboard();
        settle(window);
        plain_open.push_back(time_ms([&] {
            window.show_gradebook();
            settle(window);
        }));
    }

    // The terms are written only after the reference loop, which has to measure a gradebook that
    // has none. The gradebook is then shown again before the drop-down is used.
    plumaro::gradebook::TermSetting terms;
    terms.kind = plumaro::gradebook::TermKind::trimesters;
    terms.terms = plumaro::gradebook::proposed_terms(
        terms.kind, plumaro::gradebook::Day{std::chrono::year(2026) / 3 / 5});
    plumaro::gradebook::write_terms(user, terms);
    window.show_gradebook();
    settle(window);
    std::vector<double> switching;
    for (int round = 0; round < repetitions; ++round) {
        // Ending on 0 makes the next round's first index, 1, a real change as well: setting a
        // combo box to the index it already has signals nothing, and the sample would time an idle
        // call. Each round adds four samples.
        for (int index : {1, 2, 3, 0}) {
            // Looked up again for every switch, outside the timing, so no pointer is relied on
            // after the window has been settled.
            auto* period = window.findChild<QComboBox*>(QStringLiteral("periodCombo"));
            if (period == nullptr) {
                std::fprintf(stderr, "no period drop-down\n");
                return 1;
            }
            switching.push_back(time_ms([&] {
                period->setCurrentIndex(index);
                settle(window);
            }));
        }
    }

    // The preview of a CSV file of `count` rows, against the gradebook's `count` grades.
    const std::filesystem::path csv = std::filesystem::path(home.path().toStdString()) / "releve.csv";
    {
        // Binary mode keeps the written line ends as they are on every system.
        std::ofstream out(csv, std::ios::binary);
        out << "Date;Matière;Note;Sur;Coefficient;Intitulé\r\n";
        // Index 5 gives `6/05/2026;Français;5,5/20;;2;Devoir 5`: a decimal comma, the scale
        // written inside the grade and the `Sur` column left empty.
        for (int index = 0; index < count; ++index)
            out << (index % 28 + 1) << "/05/2026;" << (index % 3 == 0 ? "maths" : "Français") << ';'
                << (index % 20) << ",5/20;;" << (index % 4 + 1) << ";Devoir " << index << "\r\n";
    }
    platform.file = QString::fromStdString(csv.string());
    std::vector<double> preview, plain_read;
    for (int round = 0; round < repetitions; ++round) {
        preview.push_back(time_ms([&] {
            window.import_grades();
            settle(window);
        }));
        // Closed outside the timing, so that the next preview does not open beside the previous
        // one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("importGradesWindow"))
                top->close();
        settle(window);
        std::size_t lines = 0;
        plain_read.push_back(time_ms([&] {
            std::ifstream in(csv, std::ios::binary);
            std::string line;
            while (std::getline(in, line))
                ++lines;
        }));
        // The extra line is the heading. A different count means the file was not written or read
        // whole, and the timings would not be for `count` rows.
        if (lines != static_cast<std::size_t>(count) + 1)
            return 1;
    }
    // A message or question during the run means a step did not go straight through, so no figures
    // are printed.
    if (platform.dialogs != 0) {
        std::fprintf(stderr, "%d unexpected dialogs\n", platform.dialogs);
        return 1;
    }

    const double open = median(plain_open);
    const double sw = median(switching);
    const double pre = median(preview);
    const double read = median(plain_read);
    std::printf("%-58s %8.2f ms\n", "reference: opening the gradebook without terms", open);
    // A missed ceiling shows only in the printed text; the exit status stays 0.
    std::printf("%-58s %8.2f ms  (%.2f x the reference; ceiling 50 ms: %s)\n", "switching the period", sw,
                sw / open, sw <= 50.0 ? "met" : "MISSED");
    std::printf("%-58s %8.2f ms\n", "reference: reading the CSV file and splitting its lines", read);
    std::printf("%-58s %8.2f ms  (%.1f x the reference; ceiling 300 ms: %s)\n", "preview of the CSV file",
                pre, pre / read, pre <= 300.0 ? "met" : "MISSED");
    std::printf("(%d grades, %d rows, median of %d)\n", count, count, repetitions);
    return 0;
}
