#pragma once
// A template's "%1", "%2"... replaced by the arguments, in one pass (a "%" not followed by the number of an
// argument stays as it is). The texts of the Qt-free libraries are filled this way once translated.

#include <cstddef>
#include <string>
#include <vector>

namespace plumaro {

inline std::string filled(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (index < arguments.size()) {
                out += arguments[index];
                ++at;
                continue;
            }
        }
        out += pattern[at];
    }
    return out;
}

} // namespace plumaro
