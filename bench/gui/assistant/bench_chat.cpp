// The chat answering questions whose replies grow a decade at a time (integers of 1,000, 10,000 and
// 100,000 digits), from Enter to the end of the next paint, and the cost per digit.
// Usage: bench_chat [RUNS]. Runs headless unless QT_QPA_PLATFORM or a display is given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include "Plumaro.h"
#include "application.h"
#include "qt_platform.h"

using namespace plumaro;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    prepare_application(application);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir home;
    QtPlatform platform;
    Plumaro window(platform, std::filesystem::path(home.path().toStdString()) / "Plumaro");
    window.show();
    window.enter_account("eleve");
    window.open_bot();
    QCoreApplication::processEvents();
    bool within = true;
    for (const int digits : {1'000, 10'000, 100'000}) {
        const QString question = QStringLiteral("10**%1").arg(digits - 1);
        std::vector<double> samples;
        for (int run = 0; run < runs; ++run) {
            window.clear_chat();
            QCoreApplication::processEvents();
            window.entry_bot->setText(question);
            QElapsedTimer clock;
            clock.start();
            window.bot_engine();
            window.repaint();
            samples.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::sort(samples.begin(), samples.end());
        const double median = samples[samples.size() / 2];
        const bool ok = digits < 100'000 || samples.back() < 100.0;
        within = within && ok;
        std::printf("reply of %6d digits: median %8.2f ms  max %8.2f ms  %6.3f us a digit%s\n", digits, median,
                    samples.back(), median * 1000.0 / digits,
                    digits == 100'000 ? (ok ? "  (goal: < 100 ms) ok" : "  (goal: < 100 ms) SLOW") : "");
    }
    return within ? 0 : 1;
}
