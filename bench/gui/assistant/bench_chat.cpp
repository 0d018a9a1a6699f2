// The chat answering questions whose replies grow a decade at a time (integers of 1,000, 10,000 and
// 100,000 digits), from Enter to the end of the next paint, and the cost per digit; beside it, the part
// of that time the reply rules take to compute the reply, so the rest is the transcript's own.
// Then, with the 100,000-digit reply shown: resizing the window (every width change wraps the reply
// again), scrolling through the reply, and the same reply appended after a thousand earlier questions.
// Usage: bench_chat [RUNS]. Runs headless unless QT_QPA_PLATFORM or a display is given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/Plumaro.h"
#include "app/application.h"
#include "app/qt_platform.h"
#include "assistant/rules.h"

using namespace plumaro;

namespace {

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures measure(int runs, const std::function<void()>& before, const std::function<void()>& timed) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        before();
        QElapsedTimer clock;
        clock.start();
        timed();
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

QString power_of_ten(int digits) {
    return QStringLiteral("10**%1").arg(digits - 1);
}

void ask(Plumaro& window, const QString& question) {
    window.entry_bot->setText(question);
    window.bot_engine();
    window.repaint();
}

const char* verdict(bool ok) {
    return ok ? "ok" : "SLOW";
}

} // namespace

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
    window.show_dashboard(); // as after a login: the window has its usual size and can be resized
    window.open_bot();
    QCoreApplication::processEvents();
    const auto fresh_chat = [&] {
        window.clear_chat();
        QCoreApplication::processEvents();
    };
    bool within = true;

    std::printf("appending a reply (Enter to painted; of which the reply rules computing it):\n");
    for (const int digits : {1'000, 10'000, 100'000}) {
        const QString question = power_of_ten(digits);
        const Figures shown = measure(runs, fresh_chat, [&] { ask(window, question); });
        const std::string rule_question = question.toStdString();
        const Figures computed = measure(
            runs, [] {}, [&] { (void)assistant::reply(rule_question); });
        const bool ok = digits < 100'000 || shown.worst < 100.0;
        within = within && ok;
        std::printf("  %6d digits: median %8.2f ms  max %8.2f ms  %6.3f us a digit  (reply rules %6.2f ms)",
                    digits, shown.median, shown.worst, shown.median * 1000.0 / digits, computed.median);
        if (digits == 100'000)
            std::printf("  goal < 100 ms: %s", verdict(ok));
        std::printf("\n");
    }

    // The narrower the window, the more lines the reply takes.
    const QSize usual_size = window.size();
    window.resize(500, usual_size.height());
    const Figures narrow = measure(runs, fresh_chat, [&] { ask(window, power_of_ten(100'000)); });
    within = within && narrow.worst < 100.0;
    std::printf("  %6d digits, window 500 px wide: median %8.2f ms  max %8.2f ms  goal < 100 ms: %s\n",
                100'000, narrow.median, narrow.worst, verdict(narrow.worst < 100.0));
    window.resize(usual_size);

    // The 100,000-digit reply stays shown for the rest.
    fresh_chat();
    ask(window, power_of_ten(100'000));
    QCoreApplication::processEvents();
    QScrollBar* bar = window.chat->verticalScrollBar();

    bool wide = false;
    const Figures resized = measure(
        runs, [] {},
        [&] {
            wide = !wide;
            window.resize(wide ? 1200 : 600, usual_size.height());
            QCoreApplication::processEvents();
            window.repaint();
        });
    within = within && resized.worst < 100.0;
    std::printf(
        "resizing the window, 100,000-digit reply shown: median %6.2f ms  max %6.2f ms  goal < 100 ms: %s\n",
        resized.median, resized.worst, verdict(resized.worst < 100.0));

    int step = 0;
    const int steps = std::max(runs, 20);
    const Figures scrolled = measure(
        steps, [] {},
        [&] {
            bar->setValue(bar->maximum() - (++step % steps) * bar->maximum() / steps);
            window.chat->viewport()->repaint();
        });
    std::printf(
        "scrolling through the reply (%d lines), one jump and its paint: median %6.2f ms  max %6.2f ms\n",
        bar->maximum(), scrolled.median, scrolled.worst);

    fresh_chat();
    for (int i = 0; i < 1'000; ++i) {
        window.entry_bot->setText(QStringLiteral("%1*%1").arg(i));
        window.bot_engine();
    }
    QCoreApplication::processEvents();
    const Figures after_many = measure(
        runs, [] {}, [&] { ask(window, power_of_ten(100'000)); });
    within = within && after_many.worst < 100.0;
    std::printf(
        "the same reply after 1,000 earlier questions: median %6.2f ms  max %6.2f ms  goal < 100 ms: %s\n",
        after_many.median, after_many.worst, verdict(after_many.worst < 100.0));
    return within ? 0 : 1;
}
