#pragma once
// The account record as the sign-up screen creates it, and what a password check answers: all the account
// table's header (account_table.h) needs of the records, so that the main window, which holds the table,
// does not read the tiles' and grades' records.

#include <cstdint>
#include <string>

namespace plumaro::store {

struct AccountRecord {
    std::string password_hash;
    std::int64_t birth_year = 2013;
    bool tutorial_done = false;
    std::int64_t score = 0;
};

enum class PasswordMatch { no, yes, yes_plain_text };

} // namespace plumaro::store
