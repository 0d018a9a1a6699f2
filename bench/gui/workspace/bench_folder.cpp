// The subject folder screen on a folder of 10,000 files of which 1,000 are images, with an empty
// thumbnail cache (the previews are all to be made):
//   - opening it, to the first paint, against listing the folder alone (the floor any screen pays);
//   - sorting its entries by name, date, type and size, against a plain byte-order sort of the names;
//   - scrolling it step by step while the previews are being made, frame by frame (60 frames a second
//     leaves 16.7 ms a frame), and how long the previews of the first screenful take to arrive.
// Usage: bench_folder [--files N] [--images N]
// Runs headless unless QT_QPA_PLATFORM or a display is given; the data and the thumbnail cache live in a
// temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/Plumaro.h"
#include "app/theme.h"
#include "bench/gui/workspace/quiet_platform.h"
#include "files/folder_entries.h"
#include "screens/workspace/entry_list.h"
#include "screens/workspace/entry_order.h"
#include "screens/workspace/thumbnails.h"
#include "screens/workspace/workspace.h"

using namespace plumaro;
namespace fs = std::filesystem;

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <class Action> double time_ms(Action&& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double maximum(const std::vector<double>& samples) {
    return *std::max_element(samples.begin(), samples.end());
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, std::size_t(double(samples.size()) * p))];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int files = 10000;
    int images = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--files")
            files = std::atoi(argv[++i]);
        else if (argument == "--images")
            images = std::atoi(argv[++i]);
    }
    images = std::min(images, files);

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/plumaro-bench-folder-XXXXXX"));
    // The previews go to this run's own cache, empty at the start.
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    QApplication application(argc, argv);
    theme::apply_dark_appearance(application);
    const fs::path home_path = home.path().toStdString();
    bench::QuietPlatform platform;
    Plumaro window(platform, home_path / "Plumaro");
    window.resize(1366, 768);
    window.show();
    window.enter_account("eleve");
    const fs::path folder = window.get_user_path("eleve") / "Histoire";

    // Images spread through the folder (one in ten), each a photo-sized picture to scale down.
    QImage picture(800, 600, QImage::Format_RGB32);
    for (int i = 0, made = 0; i < files; ++i) {
        if (made < images && i % std::max(1, files / std::max(1, images)) == 0) {
            picture.fill(QColor::fromHsv((made * 37) % 360, 200, 220));
            picture.save(
                QString::fromStdString((folder / ("Photo " + std::to_string(made) + ".jpg")).string()), "JPG",
                80);
            ++made;
        } else {
            std::ofstream(folder / ("Chapitre " + std::to_string(i) + " — résumé.txt")) << i;
        }
    }
    std::printf("folder: %d files, %d images, thumbnail cache empty\n", files, images);

    // The floor: listing the folder with its details, nothing shown.
    std::vector<double> listing;
    for (int run = 0; run < 10; ++run)
        listing.push_back(time_ms([&] {
            const workspace::SubjectPlace place = workspace::open_subject_folder(window, "Histoire", false);
            (void)workspace::list_entry_details(place.folder);
        }));

    // Opening the screen (the folder's own order), to its first paint; the first open is the cold one,
    // its previews still to be made.
    std::vector<double> opening;
    for (int run = 0; run < 10; ++run) {
        window.show_dashboard();
        settle();
        window.repaint();
        opening.push_back(time_ms([&] {
            window.open_subject("Histoire");
            settle();
            window.repaint();
        }));
    }
    const double list_ms = median(listing);
    const double open_ms = median(opening);
    std::printf("%-44s %8.2f ms\n", "listing the folder with details (floor)", list_ms);
    std::printf("%-44s %8.2f ms  first (cold cache) %8.2f ms  ratio to the floor %.1f   (goal < 150 ms)\n",
                "opening the screen to its first paint", open_ms, opening.front(), open_ms / list_ms);

    // Sorting: the screen's own sort of the listed entries, against std::sort of the names' bytes.
    const workspace::SubjectPlace place = workspace::open_subject_folder(window, "Histoire", false);
    const std::vector<workspace::EntryDetails> details = workspace::list_entry_details(place.folder);
    std::vector<QString> shown;
    std::vector<std::string> bytes;
    for (const workspace::EntryDetails& entry : details) {
        shown.push_back(QString::fromStdString(entry.name.native()));
        bytes.push_back(entry.name.native());
    }
    std::vector<double> plain;
    for (int run = 0; run < 10; ++run) {
        std::vector<std::string> copy = bytes;
        plain.push_back(time_ms([&] { std::sort(copy.begin(), copy.end()); }));
    }
    std::printf("%-44s %8.2f ms\n", "std::sort of the names' bytes (reference)", median(plain));
    const struct {
        const char* what;
        workspace::SortKey key;
    } keys[] = {{"name", workspace::SortKey::name},
                {"date", workspace::SortKey::date},
                {"type", workspace::SortKey::type},
                {"size", workspace::SortKey::size}};
    for (const auto& key : keys) {
        std::vector<double> sorting;
        for (int run = 0; run < 10; ++run)
            sorting.push_back(time_ms([&] {
                (void)workspace::sorted_positions(details, shown, {key.key, false});
            }));
        std::printf("sorting %d entries by %-20s %8.2f ms  ratio to the reference %.1f   (goal < 50 ms)\n",
                    files, key.what, median(sorting), median(sorting) / median(plain));
    }
    // Choosing "Nom" in the control, to the first paint of the sorted list.
    auto* sort = window.findChild<QComboBox*>(QStringLiteral("sortCombo"));
    const double resorted = time_ms([&] {
        emit sort->activated(0);
        settle();
        window.repaint();
    });
    std::printf("%-44s %8.2f ms\n", "choosing \"Nom\", to the sorted list painted", resorted);

    // Back to the folder's order, with the cache emptied: previews are made while the pupil scrolls.
    window.subject_sort_key = 0;
    QDir(home.path() + QStringLiteral("/cache")).removeRecursively();
    window.open_subject("Histoire");
    settle();
    window.repaint();
    auto* list = window.findChild<workspace::EntryList*>(QStringLiteral("entryList"));
    QElapsedTimer first_screen;
    first_screen.start();
    list->thumbnails().wait_for_all(60000);
    std::printf("%-44s %8.2f ms\n", "previews of the first screenful, all arrived",
                double(first_screen.nsecsElapsed()) / 1e6);

    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("contentScroll"));
    QScrollBar* bar = scroll->verticalScrollBar();
    std::vector<double> frames;
    std::vector<double> moving; // the rows given their new entries, without painting
    QElapsedTimer whole;
    whole.start();
    for (int value = 0; value <= bar->maximum(); value += 120) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(value);
        // The previews that came meanwhile are shown, then the frame is painted once.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        moving.push_back(double(frame.nsecsElapsed()) / 1e6);
        window.repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    std::printf("%-44s %8.2f ms median\n", "  of which rows moved and filled", median(moving));
    const double scrolled = double(whole.nsecsElapsed()) / 1e6;
    std::printf("scrolling through all (%zu steps of 120 px) while previews come: frame median %.2f ms, "
                "95th %.2f ms, max %.2f ms   (goal: 60 frames a second, < 16.7 ms)\n",
                frames.size(), median(frames), percentile(frames, 0.95), maximum(frames));
    std::printf("%-44s %8.2f ms\n", "whole scroll", scrolled);
    // The same steps as the window system has them painted: the scroll area moves what it showed and
    // paints only what comes into view (the full repaints above are the worst case).
    std::vector<double> natural;
    bar->setValue(0);
    QCoreApplication::processEvents();
    for (int value = 0; value <= bar->maximum(); value += 120)
        natural.push_back(time_ms([&] {
            bar->setValue(value);
            QCoreApplication::processEvents();
        }));
    std::printf("scrolling again, painted as the window system asks: frame median %.2f ms, 95th %.2f ms, "
                "max %.2f ms\n",
                median(natural), percentile(natural, 0.95), maximum(natural));
    QElapsedTimer rest;
    rest.start();
    list->thumbnails().wait_for_all(300000);
    std::printf("%-44s %8.2f ms more\n", "all previews made and cached", double(rest.nsecsElapsed()) / 1e6);
    return 0;
}
