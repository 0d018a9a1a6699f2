// Moving what "X" deletes to the desktop's trash: a 1 GiB file in a subject folder moved to the trash
// (the home's own, on the same file system) through the workspace's file layer and the Qt platform,
// against unlinking the same file, which is what deleting cost before the trash. Each figure is the
// median of several runs; the trash must stay under 50 ms.
// Usage: bench_trash [--mib N] [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/qt_platform.h"
#include "files/workspace_files.h"

namespace fs = std::filesystem;
using namespace plumaro;

namespace {

using Clock = std::chrono::steady_clock;

// A file of that size with its blocks really allocated, as a pupil's video or scan would be.
void make_file(const fs::path& file, long long bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::posix_fallocate(descriptor, 0, bytes) != 0) {
        std::perror("cannot make the test file");
        std::exit(1);
    }
    ::fsync(descriptor);
    ::close(descriptor);
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    long long mib = 1024;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mib") == 0)
            mib = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The trash is the temporary home's, on the same file system as the subject folder.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QCoreApplication application(argc, argv);
    const fs::path base(home.path().toStdString());
    fs::create_directories(base / ".local" / "share");
    fs::create_directories(base / "user" / "Maths");

    QtPlatform platform;
    const workspace::Trash trash{[&platform](const fs::path& path) {
                                     return platform.move_to_trash(QString::fromStdString(path.string()));
                                 },
                                 {}};
    const workspace::OpenFolder user = workspace::open_user_folder(base / "user");
    const workspace::OpenFolder folder = workspace::open_inside(user, "Maths", false);

    std::vector<double> trashed_ms;
    std::vector<double> unlinked_ms;
    for (int run = 0; run < runs; ++run) {
        const std::string name = "video_" + std::to_string(run) + ".mp4";
        make_file(folder.path() / name, mib * 1024 * 1024);
        auto start = Clock::now();
        workspace::delete_entry(user, folder, name, trash);
        trashed_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!fs::exists(base / ".local" / "share" / "Trash" / "files" / name)) {
            std::fprintf(stderr, "the file did not reach the trash\n");
            return 1;
        }
        fs::remove(base / ".local" / "share" / "Trash" / "files" / name);

        make_file(folder.path() / name, mib * 1024 * 1024);
        start = Clock::now();
        workspace::delete_entry(user, folder, name, {});
        unlinked_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double to_trash = median(trashed_ms);
    const double unlink = median(unlinked_ms);
    std::printf("moving a %lld MiB file to the trash: %.2f ms (median of %d)\n", mib, to_trash, runs);
    std::printf("deleting it outright (reference):   %.2f ms (median of %d)\n", unlink, runs);
    std::printf("ratio trash / delete: %.2f\n", unlink > 0 ? to_trash / unlink : 0.0);
    const bool within = to_trash < 50.0;
    std::printf("%s: the trash takes %s 50 ms\n", within ? "PASS" : "FAIL", within ? "under" : "over");
    return within ? 0 : 1;
}
