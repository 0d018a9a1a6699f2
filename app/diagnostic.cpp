#include "app/diagnostic.h"

#include <cstdio>

namespace plumaro {

void write_diagnostic_line(std::string_view line) noexcept {
    // Held for both writes: a line from another thread never lands in the middle of this one.
    flockfile(stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    funlockfile(stderr);
}

} // namespace plumaro
