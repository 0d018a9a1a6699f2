// A 10,000-tile config.json to the dashboard: from the login's reading of the account's files to the end
// of the dashboard's first paint, the first time (every subject folder is created) and again (they exist).
//   build/bench/store/bench_config_to_dashboard [tiles]
// Runs headless unless QT_QPA_PLATFORM or a display is given; the data lives in a temporary folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "app/Plumaro.h"
#include "app/theme.h"
#include "bench/gui/workspace/quiet_platform.h"
#include "store/records.h"
#include "store/user_files.h"

using namespace plumaro;
namespace fs = std::filesystem;

namespace {

double since_ms(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double login_to_dashboard_ms(Plumaro& window) {
    const auto start = std::chrono::steady_clock::now();
    window.enter_account("eleve");
    std::printf("  reading the files and making sure of the folders: %8.1f ms\n", since_ms(start));
    window.show_dashboard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    theme::apply_dark_appearance(application);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/bench-home-XXXXXX"));
    const fs::path base = fs::path(home.path().toStdString()) / "Plumaro";
    std::vector<store::SubjectTile> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back({"Matière " + std::to_string(i), "#1ba1e2", 1 + i / 4, i % 4, 1, 1, {}});
    store::write_user_config(base / "user_eleve", tiles);

    bench::QuietPlatform platform;
    Plumaro window(platform, base);
    window.show();
    const double first = login_to_dashboard_ms(window);
    window.logout();
    const double again = login_to_dashboard_ms(window);
    if (window.subjects_data.size() != static_cast<std::size_t>(count)) {
        std::fprintf(stderr, "the tiles did not load\n");
        return 1;
    }
    std::printf(
        "%d-tile config.json to the dashboard, first login (folders created): %8.1f ms (goal: < 1000)\n",
        count, first);
    std::printf(
        "%d-tile config.json to the dashboard, next login:                   %8.1f ms (goal: < 1000)\n",
        count, again);
    return 0;
}
