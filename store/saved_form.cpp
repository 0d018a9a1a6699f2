// The saved-file form shared by users.json, config.json and notes.json, and the whole-file writer.
#include "number_text.h"
#include "store.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

namespace {

void append_string(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[ch >> 4];
                out += hex[ch & 0xf];
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    out += '"';
}

void append_value(std::string& out, const Json& value, int depth) {
    const std::string inner(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string outer(static_cast<std::size_t>(2 * depth), ' ');
    switch (value.type()) {
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            if (!first)
                out += ",\n";
            first = false;
            out += inner;
            append_string(out, name);
            out += ": ";
            append_value(out, member, depth + 1);
        }
        out += '\n';
        out += outer;
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ",\n";
            first = false;
            out += inner;
            append_value(out, element, depth + 1);
        }
        out += '\n';
        out += outer;
        out += ']';
        return;
    }
    case Json::value_t::string:
        append_string(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float: {
        const double real = value.get<double>();
        // inf and nan have no JSON form: writing them would make the file unreadable.
        if (!std::isfinite(real))
            throw std::runtime_error("a number that is not finite cannot be saved");
        out += number_text(real);
        return;
    }
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
        out += "null";
        return;
    }
}

// A file-system failure carries its errno, so that the screens can tell the pupil why in plain words.
[[noreturn]] void throw_errno(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

} // namespace

std::string grades_saved_form(const std::vector<Grade>& grades) {
    if (grades.empty())
        return "[]";
    // Written straight from the records: the same bytes as to_saved_form(grades_to_json(grades)) without
    // building a JSON tree first, which is most of the time a large gradebook takes to save.
    std::string out;
    out.reserve(grades.size() * 110);
    out += "[\n";
    bool first = true;
    for (const Grade& grade : grades) {
        if (!std::isfinite(grade.value))
            throw std::runtime_error("a number that is not finite cannot be saved");
        if (!first)
            out += ",\n";
        first = false;
        out += "  {\n    \"date\": ";
        append_string(out, grade.date);
        out += ",\n    \"value\": ";
        out += number_text(grade.value);
        out += ",\n    \"scale\": ";
        out += std::to_string(grade.scale);
        out += ",\n    \"subject\": ";
        append_string(out, grade.subject);
        if (grade.coefficient != 1.0) {
            if (!std::isfinite(grade.coefficient))
                throw std::runtime_error("a number that is not finite cannot be saved");
            out += ",\n    \"coefficient\": ";
            out += number_text(grade.coefficient);
        }
        if (!grade.title.empty()) {
            out += ",\n    \"title\": ";
            append_string(out, grade.title);
        }
        out += "\n  }";
    }
    out += "\n]";
    return out;
}

std::string to_saved_form(const Json& value) {
    std::string out;
    append_value(out, value, 0);
    return out;
}

void write_file_atomically(const fs::path& file, std::string_view content) {
    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // created 0600
    if (fd < 0)
        throw_errno("cannot create a temporary file beside", file, errno);

    auto fail = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw_errno(what, file, error);
    };
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0)
        fail("cannot flush");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw_errno("cannot close", file, error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw_errno("cannot replace", file, error);
    }
}

namespace {

void make_missing_folders(const fs::path& folder, mode_t mode) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return;
    // Parents created on the way get the same rights: creating a user folder on first start also creates
    // the data folder, which must not be left readable by others.
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder)
        make_missing_folders(parent, mode);
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
        throw_errno("cannot create the folder", folder, errno);
    if (!fs::is_directory(folder, ec))
        throw_errno("not a folder:", folder, ENOTDIR);
}

// A folder of this user's that already existed with wider rights (made by an older version, by hand or
// under another umask) becomes owner-only; a folder owned by someone else is left as it is. Best effort:
// a folder whose rights cannot be changed still serves.
void make_owner_only(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 0077) != 0)
        (void)::fchmod(fd, status.st_mode & 07700);
    ::close(fd);
}

} // namespace

void create_folders(const fs::path& folder, bool private_folder) {
    make_missing_folders(folder, private_folder ? 0700 : 0777);
    if (private_folder)
        make_owner_only(folder); // the folder asked for, never the parents it lies in
}

void create_missing_owner_only_folders(const fs::path& folder) {
    make_missing_folders(folder, 0700);
}

} // namespace plumaro::store
