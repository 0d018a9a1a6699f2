// Imports and exports killed on their way, and what the next login leaves of them.
//
//   interrupted_probe import <folder>     imports a file over "devoir.bin" of a subject again and again
//   interrupted_probe export <folder>     exports grades over "notes.csv" of another folder again and again
//   interrupted_probe put-right <folder>  what the next login does, then prints what is left:
//                                         "left <files left beside them> missing <targets missing>"
//
// bench/workspace/kill_trials.sh kills the first two with SIGKILL at random moments and counts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/interrupted_work.h"
#include "files/workspace_files.h"

namespace fs = std::filesystem;
using namespace plumaro::workspace;

namespace {

void write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The trash of the probe: one entry, replaced each time (the real trash would fill the disk).
Trash probe_trash(const fs::path& root) {
    fs::create_directories(root / "Trash");
    return Trash{[root](const fs::path& path) {
                     std::error_code error;
                     fs::remove(root / "Trash" / "last",
                                error); // a rename onto a link of itself does nothing
                     fs::rename(path, root / "Trash" / "last", error);
                     return !error;
                 },
                 {}};
}

std::size_t entries_besides(const fs::path& folder, const std::string& kept) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kept)
            ++count;
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s import|export|put-right <folder>\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path root = fs::absolute(argv[2]);
    const fs::path user_dir = root / "Plumaro" / "user_zoe";
    const fs::path exports = root / "Exports";
    if (mode == "import") {
        const fs::path source = root / "source.bin";
        if (!fs::exists(source))
            write(source, std::string(8 * 1024 * 1024, 's'));
        if (!fs::exists(user_dir / "Maths" / "devoir.bin"))
            write(user_dir / "Maths" / "devoir.bin", "ancien");
        const Trash trash = probe_trash(root);
        const OpenFolder user = open_user_folder(user_dir);
        const OpenFolder maths = open_inside(user, "Maths", false);
        for (;;)
            copy_file_replacing(source, user, maths, "devoir.bin", {}, trash);
    }
    if (mode == "export") {
        fs::create_directories(user_dir / "Maths");
        if (!fs::exists(exports / "notes.csv"))
            write(exports / "notes.csv", "ancien");
        const Trash trash = probe_trash(root);
        const std::string csv(2 * 1024 * 1024, 'c');
        for (;;)
            write_export(user_dir, exports / "notes.csv", csv, trash);
    }
    if (mode == "put-right") {
        put_right_account(user_dir, {"Maths"});
        std::size_t left =
            entries_besides(user_dir / "Maths", "devoir.bin") + entries_besides(user_dir, "Maths");
        std::size_t missing =
            fs::exists(root / "source.bin") && !fs::exists(user_dir / "Maths" / "devoir.bin") ? 1 : 0;
        if (fs::exists(exports)) {
            left += entries_besides(exports, "notes.csv");
            missing += fs::exists(exports / "notes.csv") ? 0 : 1;
        }
        std::printf("left %zu missing %zu\n", left, missing);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
