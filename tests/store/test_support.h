#pragma once
// Helpers shared by the store tests: a temporary folder per test, whole-file reads and a byte comparison
// that shows where two texts part.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store::testing_support {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "plumaro-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ec;
        // Tests may leave read-only or unreadable entries behind; make them removable first.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

inline void write_bytes(const fs::path& file, std::string_view content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

inline std::set<std::string> entry_names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Permission bits in octal ("0700"), so that a failure reads as chmod would write it.
inline std::string mode_of(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", info.st_mode & 07777U);
    return text;
}

inline bool running_as_root() {
    return ::geteuid() == 0;
}

namespace detail {

inline std::string visible(std::string_view line) {
    std::string out;
    for (unsigned char ch : line) {
        if (ch < 0x20 || ch == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[ch >> 4];
            out += hex[ch & 0xf];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

inline std::string line_at(std::string_view text, std::size_t start) {
    const std::size_t end = text.find('\n', start);
    return visible(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

} // namespace detail

// Byte-for-byte equality; on a mismatch, the first line that differs with its neighbours, and whether a
// final line feed is the only difference.
inline ::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    std::size_t offset = 0;
    while (offset < expected.size() && offset < actual.size() && expected[offset] == actual[offset])
        ++offset;
    std::size_t line_number = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (expected[i] == '\n') {
            ++line_number;
            line_start = i + 1;
        }
    }
    std::ostringstream message;
    message << "texts differ at byte " << offset << " (line " << line_number << ", column "
            << offset - line_start + 1 << "); expected " << expected.size() << " bytes, got " << actual.size()
            << "\n";
    if (line_start > 0) {
        std::size_t previous = expected.rfind('\n', line_start - 2);
        previous = previous == std::string_view::npos ? 0 : previous + 1;
        message << "    " << detail::line_at(expected, previous) << "\n";
    }
    message << "  - " << detail::line_at(expected, line_start) << "\n";
    message << "  + " << detail::line_at(actual, line_start) << "\n";
    if (offset == expected.size())
        message << "  (the actual text goes on: \"" << detail::visible(actual.substr(offset, 40)) << "\")\n";
    else if (offset == actual.size())
        message << "  (the actual text stops early; expected next: \""
                << detail::visible(expected.substr(offset, 40)) << "\")\n";
    return ::testing::AssertionFailure() << message.str();
}

// Names each row of a table test after its "label" member.
struct LabelName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.label;
    }
};

inline std::string fixture(std::string_view name) {
    return read_bytes(fs::path(PLUMARO_STORE_FIXTURES) / std::string(name));
}

} // namespace plumaro::store::testing_support
