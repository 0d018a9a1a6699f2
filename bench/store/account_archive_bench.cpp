// Backup and restore of a large account against tar on the same folder, in the same run:
//   backup  = write_account_archive (every file read, hashed with SHA-256, stored in the ZIP, the archive
//             flushed and renamed into place)        against  tar -cf of the user folder
//   restore = read_account_archive + restore_new_account (every entry checked, extracted, hashed, the
//             manifest compared, the folder flushed and moved in, users.json saved)  against  tar -xf
// Usage: plumaro_account_archive_bench [FOLDER] [MIB] [ROUNDS]  (FOLDER: where to work, default the
// current folder; MIB: the account's size, default 1024; ROUNDS: default 3, the median is shown).
// Every timing starts after a sync, so that no step pays for the writes of the one before.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "store/account_archive.h"
#include "store/account_table.h"
#include "store/passwords.h"
#include "store/records.h"
#include "store/user_files.h"

namespace fs = std::filesystem;
namespace store = plumaro::store;
namespace archive = plumaro::archive;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_of(const std::function<void()>& step) {
    ::sync();
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Incompressible bytes, as the pupil's PDF files and photos are.
void write_random_file(const fs::path& file, std::uint64_t size, std::mt19937_64& random) {
    std::vector<std::uint64_t> buffer(1 << 17);
    std::ofstream out(file, std::ios::binary);
    for (std::uint64_t left = size; left > 0;) {
        for (std::uint64_t& word : buffer)
            word = random();
        const std::uint64_t piece = std::min<std::uint64_t>(left, buffer.size() * sizeof(std::uint64_t));
        out.write(reinterpret_cast<const char*>(buffer.data()), std::streamsize(piece));
        left -= piece;
    }
}

// The machine's load, shown beside the figures: other work on the same disk slows every flush.
std::string load() {
    double averages[3] = {};
    if (::getloadavg(averages, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", averages[0], averages[1], averages[2]);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const fs::path where = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    const std::uint64_t mib = argc > 2 ? std::stoull(argv[2]) : 1024;
    const int rounds = argc > 3 ? std::stoi(argv[3]) : 3;
    std::string pattern = (where / "plumaro-archive-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;

    // The account: Plumaro's files, a thousand grades, and the pupil's files: three quarters of the bytes
    // in 24 large documents, the rest in photos of 300 KiB or so, spread over the ten subjects.
    const fs::path base = work / "home" / "Plumaro";
    const std::string name = "élève";
    const fs::path user_dir = base / ("user_" + name);
    fs::create_directories(user_dir);
    store::UserTable users;
    users.add(name, {store::make_password_hash("secret"), 2010, true, 0});
    store::write_users(base / "users.json", users);
    const std::vector<store::SubjectTile> tiles = store::default_tiles();
    store::write_user_config(user_dir, tiles);
    std::vector<store::Grade> grades;
    for (int i = 0; i < 1000; ++i)
        grades.emplace_back("05/03/2026", double(i % 21), 20, tiles[std::size_t(i) % 9].name);
    store::write_user_notes(user_dir, grades);
    std::mt19937_64 random(42);
    const std::uint64_t total = mib << 20;
    std::uint64_t written = 0;
    const std::uint64_t large = total * 3 / 4 / 24;
    for (int i = 0; i < 24; ++i, written += large) {
        const fs::path folder = user_dir / tiles[std::size_t(i) % 10].name;
        fs::create_directories(folder);
        write_random_file(folder / ("cours " + std::to_string(i) + ".pdf"), large, random);
    }
    for (int i = 0; written < total; ++i) {
        const std::uint64_t size =
            std::min<std::uint64_t>(total - written, 200 * 1024 + random() % (200 * 1024));
        const fs::path folder = user_dir / tiles[std::size_t(i) % 10].name;
        fs::create_directories(folder);
        write_random_file(folder / ("photo " + std::to_string(i) + ".jpg"), size, random);
        written += size;
    }
    std::printf("account: %.1f MiB in %s (load %s)\n", double(written) / (1 << 20), user_dir.c_str(),
                load().c_str());

    std::vector<double> tar_create, backup, tar_extract, restore, tar_create_synced, tar_extract_synced;
    for (int round = 0; round < rounds; ++round) {
        const fs::path tar = work / "reference.tar";
        const fs::path zip = work / "sauvegarde.zip";
        const fs::path extracted = work / "extracted";
        const fs::path restored = work / "restored" / "Plumaro";
        fs::create_directories(extracted);
        fs::create_directories(restored);
        store::write_users(restored / "users.json", store::UserTable());

        const std::string create =
            "tar -cf " + quoted(tar) + " -C " + quoted(base) + " " + quoted(user_dir.filename());
        const std::string extract = "tar -xf " + quoted(tar) + " -C " + quoted(extracted);
        // tar leaves its output to the page cache; Plumaro flushes what it writes before it says it is
        // done. The same tar with its output flushed (sync FILE, sync -f FOLDER) shows what that costs.
        tar_create_synced.push_back(seconds_of([&] { run(create + " && sync " + quoted(tar)); }));
        tar_extract_synced.push_back(seconds_of([&] { run(extract + " && sync -f " + quoted(extracted)); }));
        fs::remove(tar);
        fs::remove_all(extracted);
        fs::create_directories(extracted);
        tar_create.push_back(seconds_of([&] { run(create); }));
        backup.push_back(seconds_of([&] {
            const archive::BackupResult result = archive::write_account_archive(base, users, name, zip, true);
            if (result.outcome != archive::BackupOutcome::written)
                std::exit(1);
        }));
        tar_extract.push_back(seconds_of([&] { run(extract); }));
        restore.push_back(seconds_of([&] {
            archive::ReadOutcome read = archive::read_account_archive(zip, restored);
            if (!read.archive) {
                std::fprintf(stderr, "refused: %s\n", read.detail.c_str());
                std::exit(1);
            }
            store::UserTable now;
            if (archive::restore_new_account(*read.archive, restored, now) !=
                archive::RestoreOutcome::created)
                std::exit(1);
        }));
        std::printf(
            "round %d: tar -cf %.3f s (flushed %.3f s), backup %.3f s, tar -xf %.3f s (flushed %.3f s), "
            "restore %.3f s\n",
            round + 1, tar_create.back(), tar_create_synced.back(), backup.back(), tar_extract.back(),
            tar_extract_synced.back(), restore.back());
        std::fflush(stdout);
        fs::remove(tar);
        fs::remove(zip);
        fs::remove_all(extracted);
        fs::remove_all(work / "restored");
    }
    const double create_ratio = median(backup) / median(tar_create);
    const double extract_ratio = median(restore) / median(tar_extract);
    std::printf("median: backup %.3f s against tar -cf %.3f s: %.2fx\n", median(backup), median(tar_create),
                create_ratio);
    std::printf("median: restore %.3f s against tar -xf %.3f s: %.2fx\n", median(restore),
                median(tar_extract), extract_ratio);
    std::printf("backup and restore together: %.2fx (target at most 1.20x)\n",
                (median(backup) + median(restore)) / (median(tar_create) + median(tar_extract)));
    std::printf("against tar with its output flushed: backup %.2fx, restore %.2fx\n",
                median(backup) / median(tar_create_synced), median(restore) / median(tar_extract_synced));
    std::printf("load at the end: %s\n", load().c_str());
    fs::remove_all(work);
    return 0;
}
