// Password hashes (Argon2id through libsodium) and their checks.
#include "store/passwords.h"
#include "store/records.h"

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
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Passwords ----------------------------------------------------------------------------------------

namespace {

void ensure_sodium() {
    if (::sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// The number after `key` in an Argon2 hash string ("$m=65536", ",t=2"); nothing when absent or too large.
std::optional<std::uint64_t> hash_parameter(std::string_view stored, std::string_view key) {
    const auto at = stored.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* first = stored.data() + at + key.size();
    std::uint64_t number = 0;
    const auto [end, ec] = std::from_chars(first, stored.data() + stored.size(), number);
    if (ec != std::errc{} || end == first)
        return std::nullopt;
    return number;
}

// A hash string names its own cost, and libsodium spends whatever it names: one damaged digit
// ("t=4294967295") would keep the login busy for hours, a large "m=" would claim gigabytes. Costs above
// libsodium's own "sensitive" levels are not something this program ever wrote, so they never match.
// A NUL would hide the rest of the text from libsodium, which would then verify only a prefix of it.
bool is_verifiable_hash(std::string_view stored) {
    if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string_view::npos)
        return false;
    const auto memory_kib = hash_parameter(stored, "$m=");
    const auto passes = hash_parameter(stored, ",t=");
    return memory_kib && passes && *memory_kib <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 &&
           *passes <= crypto_pwhash_argon2i_OPSLIMIT_SENSITIVE;
}

} // namespace

std::string make_password_hash(std::string_view password) {
    ensure_sodium();
    char hashed[crypto_pwhash_STRBYTES];
    if (::crypto_pwhash_str(hashed, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return hashed;
}

void spend_one_password_check(std::string_view typed) {
    ensure_sodium();
    // A hash of the same function and cost as every account's, made once: checking against it costs what
    // checking a wrong password costs, so the time of a refused login does not tell whether the name exists.
    static const std::string stand_in = make_password_hash("Plumaro: no account of that name");
    [[maybe_unused]] const int never_matches =
        ::crypto_pwhash_str_verify(stand_in.c_str(), typed.data(), typed.size());
}

PasswordMatch check_password(const Node& record, std::string_view typed) {
    if (!is_usable_account(record)) {
        spend_one_password_check(typed);
        return PasswordMatch::no;
    }
    bool checked = false;
    if (const Node* hashed = record.find(password_hash_member)) {
        ensure_sodium();
        const std::string& stored = hashed->text();
        checked = is_verifiable_hash(stored);
        if (checked && ::crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0)
            return PasswordMatch::yes;
    }
    if (!checked)
        spend_one_password_check(typed);
    if (const Node* plain = record.find(plain_password_member); plain != nullptr && plain->text() == typed)
        return PasswordMatch::yes_plain_text;
    return PasswordMatch::no;
}

Node with_hashed_password(const Node& record, const std::string& hash) {
    Node out = Node::object();
    out.add(std::string(password_hash_member), Node::string(hash));
    for (std::size_t at = 0; at < record.size(); ++at) {
        const std::string& name = record.names()[at];
        if (name != password_hash_member && name != plain_password_member)
            out.add(name, record.items()[at]);
    }
    return out;
}

} // namespace plumaro::store
