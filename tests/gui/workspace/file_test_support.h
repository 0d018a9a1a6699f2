#pragma once
// Small helpers the file layer's tests share: writing and reading a whole file, and the error number a
// file operation failed with.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

namespace plumaro::workspace::file_tests {

inline void write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The error a std::system_error thrown by `action` carries; 0 when nothing was thrown.
inline int error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::system_error& failure) {
        return failure.code().value();
    }
    return 0;
}

} // namespace plumaro::workspace::file_tests
