#pragma once
// What the store benchmarks start from: a temporary folder removed at exit (so that repeated runs leave
// nothing in the temporary folder), and a gradebook of 10,000 grades over six subjects and five scales.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "store/records.h"

namespace plumaro::bench {

inline constexpr std::size_t grade_count = 10000;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plumaro-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<store::Grade> many_grades() {
    const char* subjects[] = {"Maths", "Français", "Anglais", "Histoire", "Géographie", "Techno"};
    const std::int64_t scales[] = {10, 20, 30, 50, 100};
    std::vector<store::Grade> grades;
    grades.reserve(grade_count);
    for (std::size_t i = 0; i < grade_count; ++i) {
        const std::int64_t scale = scales[i % 5];
        grades.push_back({std::to_string(1 + i % 28) + "/0" + std::to_string(1 + i % 9) + "/2026",
                          static_cast<double>(i % 97) / 96.0 * static_cast<double>(scale), scale,
                          subjects[i % 6]});
    }
    return grades;
}

} // namespace plumaro::bench
