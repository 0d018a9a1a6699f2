#pragma once
// One line on standard error for what the window could not do, "Plumaro: " and then its parts.
// Written with the C library's stream: no C++ stream object exists in the program, whose set-up at
// every start would bring in most of the C++ library's locale machinery before the first paint.

#include <string>
#include <string_view>

namespace plumaro {

// Writes `line` and a line break to standard error in one piece.
void write_diagnostic_line(std::string_view line) noexcept;

template <class... Parts> void diagnostic(const Parts&... parts) noexcept {
    try {
        std::string line = "Plumaro: ";
        (line.append(std::string_view(parts)), ...);
        write_diagnostic_line(line);
    } catch (...) {
        write_diagnostic_line("Plumaro: a diagnostic could not be put together");
    }
}

} // namespace plumaro
