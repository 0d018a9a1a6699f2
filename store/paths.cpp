// Where things are: the data folder, user folders, names that stay inside their folder.
#include "store/paths.h"

#include "numbers/number_text.h"
#include "store/descriptor.h"
#include "store/document.h"
#include "store/file_seam.h"
#include "store/names.h"
#include "store/read_failure.h"
#include "store/record_form.h"
#include "store/replace_guard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Paths --------------------------------------------------------------------------------------------

fs::path default_base_path() {
    fs::path home;
    // An empty HOME counts as unset, since it would give the relative path "Documents/Plumaro",
    // which depends on the working directory.
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    } else {
        throw std::runtime_error("the home folder cannot be found");
    }
    return home / "Documents" / "Plumaro";
}

bool is_safe_folder_name(std::string_view name) {
    if (name.empty())
        return false;
    if (std::all_of(name.begin(), name.end(), [](char ch) { return ch == '.'; }))
        return false;
    // The length 4 is given because the set ends in a NUL, which a view built from the bare
    // literal would drop.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

fs::path without_trailing_separator(fs::path path) {
    path = path.lexically_normal();
    // Normalizing "/a/b/" keeps the final separator, which leaves an empty filename; the parent
    // path is then "/a/b". The root has no filename either, but must stay as it is.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

std::optional<fs::path> contained_path(const fs::path& container, std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path named{std::string(name)};
    const fs::path base = without_trailing_separator(container);
    // Both sides get the same form before they are compared. This works on the text alone: links
    // on disk are not resolved. With container "/d", the name "a/../b" gives "/d/b", while "../e"
    // gives "/e" and is refused below.
    const fs::path full = without_trailing_separator(named.is_absolute() ? named : base / named);

    auto base_it = base.begin();
    auto full_it = full.begin();
    // Whole components are compared, not characters, so "/d/user_bobby" does not pass as lying
    // inside "/d/user_bob".
    for (; base_it != base.end(); ++base_it, ++full_it) {
        if (full_it == full.end() || *full_it != *base_it)
            return std::nullopt;
    }
    if (full_it == full.end() || full_it->empty())
        return std::nullopt; // the container itself is not inside itself
    return full;
}

std::optional<fs::path> user_folder(const fs::path& base, std::string_view user_name) {
    // Exactly one folder per account: a name holding a separator (only a hand-edited account table can)
    // could otherwise lead to another account's folder, as "x/../user_bob" would.
    if (user_name.find('/') != std::string_view::npos)
        return std::nullopt;
    // With the prefix, a name of ".." becomes the ordinary component "user_.." and does not climb
    // to the parent.
    return contained_path(base, "user_" + std::string(user_name));
}

} // namespace plumaro::store
