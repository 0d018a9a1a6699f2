#pragma once
// Password hashes (Argon2id) made and checks spent.

#include <filesystem>
#include <string>
#include <string_view>

namespace plumaro::store {

namespace fs = std::filesystem;

// ---- Passwords ----------------------------------------------------------------------------------------

// Argon2id (libsodium's crypto_pwhash_str) with its interactive cost; the result holds salt and cost.
std::string make_password_hash(std::string_view password);
// Takes as long as checking `typed` against a record's hash, and checks nothing: for a name that has no
// account (or no hash), so that a refused login takes the same time either way.
void spend_one_password_check(std::string_view typed);

} // namespace plumaro::store
