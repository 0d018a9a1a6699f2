#pragma once
// The whole-file save as it was before the folder sync: temporary file, fsync, rename. The benchmarks and
// the power-cut check run it beside today's save.

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace plumaro::bench {

inline void earlier_write(const std::filesystem::path& file, std::string_view content) {
    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "mkostemp");
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0)
            throw std::system_error(errno, std::generic_category(), "write");
        done += static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "flush or rename");
}

} // namespace plumaro::bench
