// Timings of the workspace screens, each measured from the call to the end of the first paint:
//   - a subject folder of 10,000 files: opening it, and scrolling through it step by step;
//   - rebuilding the dashboard with the default tiles and with 200 tiles;
//   - importing a 1 GiB file, against cp on the same files in the same run;
//   - 100 files totalling 1 GiB dropped on a tile, progress dialog up, against one cp of the same files.
// Usage: bench_workspace [--skip-import] [--folder-files N] [--import-mib N] [--dropped-files N]
// Runs headless unless QT_QPA_PLATFORM or a display is given; the data lives in a temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>

#include "app/Plumaro.h"
#include "app/theme.h"
#include "bench/gui/workspace/quiet_platform.h"
#include "files/workspace_files.h"
#include "store/records.h"

using namespace plumaro;
namespace fs = std::filesystem;

namespace {

// Deletions come first, so the previous screen is gone before the new one is laid out. They need
// this explicit send because main() never enters exec(), and processEvents() alone does not
// deliver them.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Shows what was built and paints it once, as the first frame on screen.
void first_paint(Plumaro& window) {
    settle();
    // repaint() paints before it returns, unlike update(), which only queues a paint; a timer
    // around this call therefore includes the painting.
    window.repaint();
}

struct Summary {
    double median_ms = 0;
    double max_ms = 0;
    double mean_ms = 0;
};

// Sorts its own copy, so callers can still read their samples in the order they were taken. It
// needs at least one sample, as it reads the last one and divides by their number. With an even
// number the upper of the two middle values is the median: index 5 of 10.
Summary summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    Summary summary;
    summary.median_ms = samples[samples.size() / 2];
    summary.max_ms = samples.back();
    for (double sample : samples)
        summary.mean_ms += sample;
    summary.mean_ms /= double(samples.size());
    return summary;
}

// Measures only what the action does before it returns; work it leaves in the event queue counts
// only if the action also runs the events.
template <class Action> double time_ms(Action&& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The goal is only printed beside the figures; nothing is compared with it, and a missed goal does
// not change the exit code.
void print(const char* what, const Summary& summary, const char* goal) {
    std::printf("%-48s median %8.2f ms  mean %8.2f ms  max %8.2f ms   (goal: %s)\n", what, summary.median_ms,
                summary.mean_ms, summary.max_ms, goal);
}

void bench_subject_folder(Plumaro& window, const fs::path& user, int files) {
    const fs::path folder = user / "Grand";
    fs::create_directories(folder);
    // Each file holds just its index as text, so the cost comes from the number of entries and not
    // from their size.
    for (int i = 0; i < files; ++i)
        std::ofstream(folder / ("document_" + std::to_string(i) + ".pdf")) << i;

    std::vector<double> open_times;
    // Every run goes back to the dashboard and paints it off the clock, so each opening starts
    // from the same screen and pays for replacing it.
    for (int run = 0; run < 10; ++run) {
        window.show_dashboard();
        first_paint(window);
        open_times.push_back(time_ms([&] {
            window.open_subject("Grand");
            first_paint(window);
        }));
    }
    // The first sample is the run with nothing loaded yet. It is shown apart but also stays in the
    // summary below, where it mostly weighs on the maximum and the mean.
    std::printf("first open (cold)                                %8.2f ms\n", open_times.front());
    print(("open a folder of " + std::to_string(files) + " files").c_str(), summarise(open_times),
          "< 150 ms");

    // The last run above left the folder open, so this is its scroll area, and its range is
    // already known because the screen was laid out and painted.
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("contentScroll"));
    QScrollBar* bar = scroll->verticalScrollBar();
    std::vector<double> wheel_steps;
    // Starts at 0, so there is a sample even when everything fits and the maximum is 0. A maximum
    // of 1,000 gives 9 steps, 0 to 960; the cap of 2,000 steps stops at 239,880 px in a very long
    // folder.
    for (int value = 0; value <= bar->maximum() && wheel_steps.size() < 2000; value += 120)
        wheel_steps.push_back(time_ms([&] {
            bar->setValue(value);
            window.repaint();
        }));
    print("scroll by a wheel step (120 px)", summarise(wheel_steps), "smooth: well under 16 ms");

    // A fixed seed repeats the same jumps from run to run as long as the scroll range is the same.
    // Both ends of the range can be drawn.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anywhere(0, bar->maximum());
    std::vector<double> jumps;
    for (int i = 0; i < 300; ++i)
        jumps.push_back(time_ms([&] {
            bar->setValue(anywhere(random));
            window.repaint();
        }));
    print("jump anywhere (dragging the scroll bar)", summarise(jumps), "smooth: well under 16 ms");
}

void bench_dashboard(Plumaro& window, const char* what, const char* goal) {
    std::vector<double> build_and_paint;
    std::vector<double> build_only;
    for (int run = 0; run < 200; ++run) {
        build_and_paint.push_back(time_ms([&] {
            window.show_dashboard();
            first_paint(window);
        }));
        // Times the call alone, then settles and paints off the clock so that the next round does
        // not pay for work left over from this one.
        build_only.push_back(time_ms([&] { window.show_dashboard(); }));
        first_paint(window);
    }
    // A second pass splits the first paint into its three parts, in the same order as
    // first_paint(): deferred deletions, other events, painting. The build is left off the clock
    // here. Its samples are separate from those of the first pass, so the medians of the parts
    // need not add up to the total.
    std::vector<double> deleting, showing, painting;
    for (int run = 0; run < 200; ++run) {
        window.show_dashboard();
        deleting.push_back(
            time_ms([&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }));
        showing.push_back(time_ms([&] { QCoreApplication::processEvents(); }));
        painting.push_back(time_ms([&] { window.repaint(); }));
    }
    print((std::string(what) + ":   deleting the previous screen").c_str(), summarise(deleting), "");
    print((std::string(what) + ":   showing and laying out").c_str(), summarise(showing), "");
    print((std::string(what) + ":   painting").c_str(), summarise(painting), "");
    print((std::string(what) + ": build and first paint").c_str(), summarise(build_and_paint), goal);
    print((std::string(what) + ": show_dashboard() alone").c_str(), summarise(build_only), goal);
}

// One random 4 MiB block is filled once and written over and over, which keeps generating the data
// cheap even for 1 GiB. The last write is cut to what is left: 10 MiB goes out as 4, 4 and 2.
void write_big_file(const fs::path& file, std::uint64_t bytes) {
    std::ofstream out(file, std::ios::binary);
    std::vector<char> block(4 * 1024 * 1024);
    std::mt19937_64 random(42);
    for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
        const std::uint64_t value = random();
        std::copy_n(reinterpret_cast<const char*>(&value), 8, block.data() + i);
    }
    for (std::uint64_t written = 0; written < bytes; written += block.size()) {
        // A block is 2^22 bytes, so the shift gives the block's number, of which the char keeps 8
        // bits. That makes 256 different values, just enough for the 256 blocks of 1 GiB.
        block[0] = char(written >> 22); // no two blocks alike
        out.write(block.data(), std::streamsize(std::min<std::uint64_t>(block.size(), bytes - written)));
    }
}

// The platform must be the one the window was built with, since the file to import is handed over
// through it. At its peak the bench holds the source and two copies, so the default size needs
// about 3 GiB of free disk.
void bench_import(Plumaro& window, bench::QuietPlatform& platform, const fs::path& home, const fs::path& user,
                  std::uint64_t mib) {
    const fs::path source = home / "source.bin";
    write_big_file(source, mib * 1024 * 1024);
    const fs::path cp_target = home / "cp_copy.bin";
    const fs::path imported = user / "Histoire" / "source.bin";
    fs::create_directories(imported.parent_path());
    // The quotes let the paths contain spaces; a path with a single quote in it would end the
    // quoting early.
    const std::string cp_command = "cp '" + source.string() + "' '" + cp_target.string() + "'";

    const auto run_cp = [&] {
        // Removed before the clock starts, so cp always creates a new file and never pays for
        // truncating the old one. The time includes starting the shell and cp.
        fs::remove(cp_target);
        return time_ms([&] {
            if (std::system(cp_command.c_str()) != 0)
                std::cerr << "cp failed\n";
        });
    };
    const auto run_import = [&] {
        // The earlier copy must go first, so that the import finds its name free and the size
        // check below cannot be satisfied by an old file.
        fs::remove(imported);
        window.show_dashboard();
        first_paint(window);
        platform.next_files = {QString::fromStdString(source.string())};
        window.import_file();
        // Found only after import_file() has returned, so that call must leave the window open
        // without waiting for an answer.
        auto* import = window.findChild<QWidget*>(QStringLiteral("importWindow"));
        auto* button = import->findChild<QPushButton*>(QStringLiteral("importTarget_3")); // Histoire
        // click() runs the connected slots before it returns, so the copy is in the time as long
        // as it is done within them. The button's number must stand for the same subject as the
        // folder in the imported path.
        const double ms = time_ms([&] { button->click(); });
        settle();
        // Compares sizes, not contents. file_size() throws when the copy is missing, so an import
        // that wrote nothing ends the bench instead of giving a flattering time.
        if (fs::file_size(imported) != fs::file_size(source))
            std::cerr << "the imported copy is incomplete\n";
        return ms;
    };

    std::vector<double> cp_times;
    std::vector<double> import_times;
    std::vector<double> with_dialog_times;
    run_cp(); // warms the page cache with the source for both
    // cp and import take turns within each round, so a slow spell of the disk touches both sides
    // of the ratio. With three rounds the median is the middle one, and one outlier does not move
    // it.
    for (int round = 0; round < 3; ++round) {
        cp_times.push_back(run_cp());
        import_times.push_back(run_import());
        // The same with the progress dialog up from the first chunk, as for a copy slower than half a second.
        const auto delay = workspace::CopyTuning::progress_delay;
        // The delay is a setting shared by the whole program, hence saved and put back: the next
        // round's plain import must run with the normal delay.
        workspace::CopyTuning::progress_delay = std::chrono::milliseconds(0);
        with_dialog_times.push_back(run_import());
        workspace::CopyTuning::progress_delay = delay;
    }
    const Summary cp = summarise(cp_times);
    const Summary ours = summarise(import_times);
    const Summary dialog = summarise(with_dialog_times);
    // Throughput from the median: 1,024 MiB in 500 ms gives 2,048 MiB/s.
    std::printf("%-48s median %8.2f ms  (%.0f MiB/s)\n", ("cp of " + std::to_string(mib) + " MiB").c_str(),
                cp.median_ms, double(mib) / (cp.median_ms / 1000));
    std::printf("%-48s median %8.2f ms  (%.0f MiB/s)   ratio to cp %.2f (goal: <= 1.5)\n",
                ("import of " + std::to_string(mib) + " MiB").c_str(), ours.median_ms,
                double(mib) / (ours.median_ms / 1000), ours.median_ms / cp.median_ms);
    std::printf("%-48s median %8.2f ms  (%.0f MiB/s)   ratio to cp %.2f (goal: <= 1.5)\n",
                ("import of " + std::to_string(mib) + " MiB, progress dialog shown").c_str(),
                dialog.median_ms, double(mib) / (dialog.median_ms / 1000), dialog.median_ms / cp.median_ms);
    fs::remove(cp_target);
    fs::remove(imported);
    fs::remove(source);
}

// Drops the files on the tile as the desktop does (enter, move, drop) and waits for the import, which
// runs from the event loop right after the drop.
void drop_on(QWidget* tile, const std::vector<fs::path>& files) {
    // The events keep only a pointer to this object, so it has to live until the last of them has
    // been handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& file : files)
        urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
    data.setUrls(urls);
    // Drag events carry positions in the receiving widget's own coordinates, so the centre of its
    // rect() is right wherever the tile sits.
    const QPoint centre = tile->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &enter);
    QDragMoveEvent move(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &move);
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &drop);
    QCoreApplication::processEvents();
}

void bench_dropped_files(Plumaro& window, const fs::path& home, const fs::path& user, int count,
                         std::uint64_t total_mib) {
    const fs::path sources = home / "dropped";
    const fs::path cp_target = home / "cp_copies";
    const fs::path subject = user / "Histoire";
    fs::create_directories(sources);
    std::vector<fs::path> files;
    // Rounds down to whole bytes: 1 GiB over 100 files is 10,737,418 bytes each, 24 bytes short of
    // the total. The count must be at least 1, which main() ensures.
    const std::uint64_t each = total_mib * 1024 * 1024 / std::uint64_t(count);
    std::string cp_command = "cp";
    for (int i = 0; i < count; ++i) {
        files.push_back(sources / ("document_" + std::to_string(i) + ".bin"));
        write_big_file(files.back(), each);
        cp_command += " '" + files.back().string() + "'";
    }
    // One command for all the files, so the start of the shell and cp is paid once, as a single
    // drop is. The trailing slash makes cp insist on a folder. Every file adds its full path, so a
    // very large count can exceed the system's limit on command length.
    cp_command += " '" + cp_target.string() + "/'";

    const auto run_cp = [&] {
        fs::remove_all(cp_target);
        fs::create_directories(cp_target);
        return time_ms([&] {
            if (std::system(cp_command.c_str()) != 0)
                std::cerr << "cp failed\n";
        });
    };
    const auto run_drop = [&] {
        // Emptied each time so that every dropped file finds its name free and the sizes checked
        // below belong to this run.
        fs::remove_all(subject);
        fs::create_directories(subject);
        window.show_dashboard();
        first_paint(window);
        // Looked up again on every run, as the dashboard has just been rebuilt and a tile from the
        // previous run may no longer exist.
        QWidget* tile = window.findChild<QWidget*>(QStringLiteral("tileButton_3")); // Histoire
        const double ms = time_ms([&] { drop_on(tile, files); });
        settle();
        for (const fs::path& file : files)
            if (fs::file_size(subject / file.filename()) != each)
                std::cerr << "a dropped file was not imported whole\n";
        return ms;
    };

    // The progress dialog up from the first chunk, as for an import slower than half a second.
    const auto delay = workspace::CopyTuning::progress_delay;
    // Stays at zero for all the rounds; cp is a separate process and is not affected.
    workspace::CopyTuning::progress_delay = std::chrono::milliseconds(0);
    std::vector<double> cp_times;
    std::vector<double> drop_times;
    run_cp(); // warms the page cache with the sources for both
    for (int round = 0; round < 3; ++round) {
        cp_times.push_back(run_cp());
        drop_times.push_back(run_drop());
    }
    workspace::CopyTuning::progress_delay = delay;
    const Summary cp = summarise(cp_times);
    const Summary ours = summarise(drop_times);
    const std::string what = std::to_string(count) + " files, " + std::to_string(total_mib) + " MiB";
    std::printf("%-48s median %8.2f ms  (%.0f MiB/s)\n", ("cp of " + what).c_str(), cp.median_ms,
                double(total_mib) / (cp.median_ms / 1000));
    std::printf("%-48s median %8.2f ms  (%.0f MiB/s)   ratio to cp %.2f (goal: <= 1.5)\n",
                (what + " dropped on a tile, dialog up").c_str(), ours.median_ms,
                double(total_mib) / (ours.median_ms / 1000), ours.median_ms / cp.median_ms);
    // The subject folder goes too, leaving the account without the imported files.
    fs::remove_all(cp_target);
    fs::remove_all(subject);
    fs::remove_all(sources);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    theme::apply_dark_appearance(application);

    bool import = true;
    int files = 10000;
    std::uint64_t mib = 1024;
    int dropped_files = 100;
    // Unknown options, and options missing their number at the end of the line, are passed over
    // and the defaults stay. The number of dropped files is raised to at least 1 because the total
    // size is divided by it.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--skip-import")
            import = false;
        else if (argument == "--folder-files" && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (argument == "--import-mib" && i + 1 < argc)
            mib = std::strtoull(argv[++i], nullptr, 10);
        else if (argument == "--dropped-files" && i + 1 < argc)
            dropped_files = std::max(1, std::atoi(argv[++i]));
    }

    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/bench-home-XXXXXX"));
    // Previews of the subject screens go to this run's own thumbnail cache, never the real one.
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    const fs::path home_path = home.path().toStdString();
    bench::QuietPlatform platform;
    Plumaro window(platform, home_path / "Plumaro");
    window.show();
    window.enter_account("eleve");
    const fs::path user = window.get_user_path("eleve");

    bench_subject_folder(window, user, files);
    bench_dashboard(window, "dashboard, 10 default tiles", "< 5 ms");
    // A copy, because the window's own list is replaced below and has to come back afterwards.
    const std::vector<store::SubjectTile> defaults = window.subjects_data;
    window.subjects_data.clear();
    // Colours repeat from the first ten defaults, so there must be at least ten. The first number
    // after the colour grows by one every four tiles and the second cycles from 0 to 3: tile 5
    // gets 2 and 1, tile 199 gets 50 and 3.
    for (int i = 0; i < 200; ++i)
        window.subjects_data.push_back(
            {"Matière " + std::to_string(i), defaults[std::size_t(i) % 10].color, 1 + i / 4, i % 4, 1, 1});
    bench_dashboard(window, "dashboard, 200 tiles", "< 50 ms");
    // Needed before the imports, which pick their target by its number and expect number 3 to be
    // "Histoire".
    window.subjects_data = defaults;
    if (import) {
        bench_import(window, platform, home_path, user, mib);
        bench_dropped_files(window, home_path, user, dropped_files, mib);
    }
    return 0;
}
