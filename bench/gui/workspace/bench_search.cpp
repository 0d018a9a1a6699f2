// Timings of the search across subjects, per keystroke, at 1,000, 10,000 and 100,000 files:
//   - filtering the folded names alone (the Qt-free search);
//   - a keystroke in the search screen's field: filtering, laying out the result rows and painting.
// Each figure is the median and the maximum over the keystrokes of typing a few queries letter by letter.
// Usage: bench_search [--files N]... (default 1000 10000 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/Plumaro.h"
#include "app/theme.h"
#include "bench/gui/workspace/quiet_platform.h"
#include "files/name_search.h"

using namespace plumaro;
namespace fs = std::filesystem;

namespace {

// "zzz" appears in no generated name, so its keystrokes time a search that goes through the names
// without a literal match, while the accented and upper-case queries exercise the folding.
const std::vector<std::string> queries = {"évaluation", "RESUME", "carte 12", "zzz", "leçon-3"};

// The fixed seed makes two calls with the same count give the same list, so the filter and the
// screen are timed on the same names. The index keeps each name unique even when the words repeat,
// as in "devoir leçon-12.pdf". The count must not be negative, since reserve() would get a huge
// size and throw.
std::vector<std::string> school_names(int count) {
    static const char* words[] = {"Évaluation", "devoir",   "exercice",    "cours",  "fiche", "résumé",
                                  "contrôle",   "leçon",    "carte",       "exposé", "TP",    "corrigé",
                                  "Révolution", "fraction", "vocabulaire", "Œuvre",  "frise", "schéma"};
    static const char* extensions[] = {".pdf", ".odt", ".png", ".docx", ".txt", ".jpg"};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> word(0, std::size(words) - 1);
    std::uniform_int_distribution<std::size_t> extension(0, std::size(extensions) - 1);
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(words[word(random)]) + " " + words[word(random)] + "-" +
                        std::to_string(i) + extensions[extension(random)]);
    return names;
}

// Every prefix of every query, as typed one letter (one UTF-8 character) at a time.
std::vector<std::string> keystrokes() {
    std::vector<std::string> typed;
    // A cut is kept only at the end of the query or where the next byte is not a UTF-8
    // continuation byte (10xxxxxx). The "é" of "évaluation" takes two bytes, so the cut after one
    // byte is skipped and the first keystroke is "é". The five queries give 10 + 6 + 8 + 3 + 7 =
    // 34 keystrokes.
    for (const std::string& query : queries)
        for (std::size_t end = 1; end <= query.size(); ++end)
            if (end == query.size() || (static_cast<unsigned char>(query[end]) & 0xC0) != 0x80)
                typed.push_back(query.substr(0, end));
    return typed;
}

struct Summary {
    double median_ms = 0;
    double max_ms = 0;
};

// Takes a copy to sort, so the caller's samples keep their order. There must be at least one
// sample; with an even number the upper of the two middle values is the median, so 170 samples
// give the one at index 85.
Summary summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

// Wall-clock time of one call on this thread, nanoseconds turned into fractional milliseconds:
// 2,500,000 ns gives 2.5.
template <class Action> double time_ms(Action&& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

void print(const std::string& what, const Summary& summary) {
    std::printf("%-58s median %8.3f ms  max %8.3f ms   (goal: < 50 ms a keystroke)\n", what.c_str(),
                summary.median_ms, summary.max_ms);
}

void bench_filter_alone(int count) {
    workspace::NameSearch search;
    const std::vector<std::string> names = school_names(count);
    const double building = time_ms([&] {
        for (const std::string& name : names)
            search.add(name);
    });
    std::vector<double> samples;
    std::size_t found = 0;
    // The list of keystrokes is built once a round, outside the timed call. Five rounds of 34 make
    // 170 samples, and the running total shows afterwards whether the queries matched anything.
    for (int round = 0; round < 5; ++round)
        for (const std::string& typed : keystrokes())
            samples.push_back(time_ms([&] { found += search.matching(typed).size(); }));
    std::printf("%-58s %8.2f ms\n",
                ("folding " + std::to_string(count) + " names (once, on opening)").c_str(), building);
    print("filter alone, " + std::to_string(count) + " files", summarise(samples));
    if (found == 0)
        std::printf("  (nothing found: the figures mean nothing)\n");
}

void bench_screen(Plumaro& window, const fs::path& user, int count) {
    // Spread over the nine subjects that have a screen of their own.
    static const char* subjects[] = {"Maths",  "Français", "Anglais", "Histoire", "Géographie",
                                     "Techno", "Arts",     "Musique", "Euro"};
    // Clears the files of the previous count, which would otherwise add to this one and make the
    // printed number wrong.
    for (const char* subject : subjects)
        fs::remove_all(user / subject);
    const std::vector<std::string> names = school_names(count);
    // Files are dealt out in turn, so sizes differ by one at most: of 1,000 files the first
    // subject gets 112 and the other eight 111.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path folder = user / subjects[i % std::size(subjects)];
        fs::create_directories(folder);
        std::ofstream(folder / names[i]).put('x');
    }
    window.show_dashboard();
    QCoreApplication::processEvents();
    const double opening = time_ms([&] {
        window.show_search();
        // Objects released with deleteLater() wait here for an explicit send, because main() never
        // enters exec() and processEvents() alone would leave them alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        window.repaint();
    });
    // Looked up once the search screen is open and kept for all rounds, so the screen must hold on
    // to the same field while its results change.
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    std::vector<double> samples;
    for (int round = 0; round < 3; ++round)
        for (const std::string& typed : keystrokes())
            samples.push_back(time_ms([&] {
                // Sets the whole text at once, so a new query replaces the last one in a single
                // step, "évaluation" becoming "R".
                field->setText(QString::fromStdString(typed));
                QCoreApplication::processEvents();
                window.repaint();
            }));
    std::printf("%-58s %8.2f ms\n",
                ("opening the search screen over " + std::to_string(count) + " files").c_str(), opening);
    print("keystroke in the screen (filter, rows, paint), " + std::to_string(count) + " files",
          summarise(samples));
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is constructed, which is when Qt picks its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    theme::apply_dark_appearance(application);

    std::vector<int> counts;
    // Each "--files N" adds one count, run in the order given; a final "--files" without a number
    // is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--files")
            counts.push_back(std::atoi(argv[++i]));
    if (counts.empty())
        counts = {1000, 10000, 100000};

    for (int count : counts)
        bench_filter_alone(count);

    // Declared before the platform and the window, so it is destroyed after them and the folder is
    // removed only once the window is gone.
    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/bench-home-XXXXXX"));
    // Previews of the subject screens go to this run's own thumbnail cache, never the real one.
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    const fs::path home_path = home.path().toStdString();
    bench::QuietPlatform platform;
    Plumaro window(platform, home_path / "Plumaro");
    window.resize(900, 900);
    window.show();
    window.enter_account("eleve");
    const fs::path user = window.get_user_path("eleve");
    for (int count : counts)
        bench_screen(window, user, count);
    return 0;
}
