// Password hashing, checking typed passwords against both record forms, and the move to the hashed form.
#include "store/account_table.h"
#include "store/passwords.h"
#include "store/record_form.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/json_nodes.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace store = plumaro::store;
using store::PasswordMatch;
using namespace plumaro::store::testing_support;

// The capital, the spaces and the two-byte é give the tests near misses to try: another case, a
// missing accent, an added space.
const std::string password = "Mot de passe é1";

// The hash text goes in unchecked, so the tests can also build records with damaged hashes.
Json hashed_record(const std::string& hash) {
    Json record = Json::object();
    record["password_hash"] = hash;
    record["birth_year"] = 2012;
    return record;
}

// The members are added in an order that is not alphabetical, so the test of the hashed form can
// tell kept order from sorted order.
Json plain_record(const std::string& text) {
    Json record = Json::object();
    record["password"] = text;
    record["birth_year"] = 2010;
    record["tutorial_done"] = true;
    record["score"] = 0;
    record["theme"] = Json::array({"dark"});
    return record;
}

class Passwords : public ::testing::Test {
protected:
    // Argon2 is slow on purpose, so one hash is made for the suite and shared. Tests that need a
    // changed hash work on a copy, which keeps the shared one valid whatever order they run in.
    static void SetUpTestSuite() { hash = store::make_password_hash(password); }
    static std::string hash;
};
std::string Passwords::hash;

TEST_F(Passwords, HashIsArgon2idSaltedAndHoldsNoPassword) {
    EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
    EXPECT_EQ(hash.find(password), std::string::npos);
    const std::string again = store::make_password_hash(password);
    EXPECT_NE(again, hash) << "two hashes of one password share a salt";
    // The second hash is checked as well: a fresh salt must change the text but not the answer.
    EXPECT_EQ(store::check_password(node_of(hashed_record(again)), password), PasswordMatch::yes);
}

TEST_F(Passwords, HashedRecordMatchesOnlyTheExactPassword) {
    const Json record = hashed_record(hash);
    EXPECT_EQ(store::check_password(node_of(record), password), PasswordMatch::yes);
    // Each variant is one small step from the password: a space at either end, another case, no
    // accent, the last character dropped, nothing at all. The one with a NUL added would match if
    // the typed text were handled as a C string, which ends at the NUL.
    for (const std::string& typed :
         {password + " ", " " + password, std::string("mot de passe é1"), std::string("Mot de passe e1"),
          password.substr(0, password.size() - 1), std::string(""), password + std::string(1, '\0')})
        EXPECT_EQ(store::check_password(node_of(record), typed), PasswordMatch::no) << '"' << typed << '"';
}

TEST_F(Passwords, EmptyAndNulHoldingPasswordsAreHashedWhole) {
    const std::string empty_hash = store::make_password_hash("");
    EXPECT_EQ(store::check_password(node_of(hashed_record(empty_hash)), ""), PasswordMatch::yes);
    EXPECT_EQ(store::check_password(node_of(hashed_record(empty_hash)), " "), PasswordMatch::no);
    // The length 5 keeps the bytes after the NUL. If hashing stopped at the NUL, "ab" would match
    // this hash, which the last check rules out.
    const std::string with_nul("ab\0cd", 5);
    const std::string nul_hash = store::make_password_hash(with_nul);
    EXPECT_EQ(store::check_password(node_of(hashed_record(nul_hash)), with_nul), PasswordMatch::yes);
    EXPECT_EQ(store::check_password(node_of(hashed_record(nul_hash)), "ab"), PasswordMatch::no);
}

TEST_F(Passwords, PlainTextRecordMatchesExactText) {
    const Json record = plain_record("Secret é");
    // A match on plain text has its own result, so a caller can tell that the record still has to
    // be moved to the hashed form.
    EXPECT_EQ(store::check_password(node_of(record), "Secret é"), PasswordMatch::yes_plain_text);
    for (const char* typed : {"Secret é ", "secret é", "Secret e", "Secret", ""})
        EXPECT_EQ(store::check_password(node_of(record), typed), PasswordMatch::no) << '"' << typed << '"';
}

TEST_F(Passwords, RecordsWithoutUsablePasswordNeverMatch) {
    // A missing password must not count as an empty one, or typing nothing would open the account.
    EXPECT_EQ(store::check_password(node_of(Json::object()), ""), PasswordMatch::no);
    // The record itself may be a bare text or a list instead of an object. Even when it holds the
    // typed word, the answer is no.
    EXPECT_EQ(store::check_password(node_of(Json("Secret")), "Secret"), PasswordMatch::no);
    EXPECT_EQ(store::check_password(node_of(Json::array({"Secret"})), "Secret"), PasswordMatch::no);
    Json number_hash = Json::object();
    number_hash["password_hash"] = 12;
    // A number is not turned into text, so typing 12 does not match it.
    EXPECT_EQ(store::check_password(node_of(number_hash), "12"), PasswordMatch::no);
}

TEST_F(Passwords, HashedFormReplacesPlainTextFirstAndKeepsOtherMembersInOrder) {
    const Json record = plain_record("Secret é");
    const Json hashed = json_of(store::with_hashed_password(node_of(record), hash));
    std::vector<std::string> names;
    for (const auto& [name, value] : hashed.items())
        names.push_back(name);
    // The new hash takes first place and the old password member is gone. The other four names
    // follow in the order of plain_record.
    EXPECT_EQ(names,
              (std::vector<std::string>{"password_hash", "birth_year", "tutorial_done", "score", "theme"}));
    EXPECT_EQ(hashed["theme"], record["theme"]);
    EXPECT_EQ(store::check_password(node_of(hashed), password), PasswordMatch::yes);
    EXPECT_EQ(store::check_password(node_of(hashed), "Secret é"), PasswordMatch::no);

    // A record holding an earlier hash as well ends with the new one only, still first.
    Json both = Json::object();
    both["birth_year"] = 2001;
    both["password_hash"] = "old";
    both["password"] = "x";
    const Json rehashed = json_of(store::with_hashed_password(node_of(both), hash));
    // Three members go in and two come out: "old" and "x" both give way to the new hash, and
    // birth_year stays.
    EXPECT_EQ(rehashed.size(), 2U);
    EXPECT_EQ(rehashed.begin().key(), "password_hash");
    EXPECT_EQ(rehashed["password_hash"], hash);
}

TEST_F(Passwords, PlainTextLoginLeavesOnlyTheHashedFormOnDisk) {
    TemporaryFolder folder;
    const fs::path users_file = folder / "users.json";
    const std::string bob = "{\n  \"password\": \"b\",\n  \"birth_year\": 1999\n}";
    write_bytes(users_file,
                "{\"Zoé\": {\"password\": \"Secret é\", \"birth_year\": 2012, \"tutorial_done\": false, "
                "\"score\": 0}, \"bob\": {\"password\": \"b\", \"birth_year\": 1999}}");
    auto users = store::read_users(users_file);
    ASSERT_EQ(users.status, store::ReadStatus::loaded);
    // The steps follow a login: the typed password must match before its hash is stored, and the
    // table must be written before the file shows the change. They are ASSERTs because the later
    // checks mean nothing if one of them fails.
    ASSERT_EQ(users.value.check_password("Zoé", "Secret é"), PasswordMatch::yes_plain_text);
    ASSERT_TRUE(users.value.set_password_hash("Zoé", store::make_password_hash("Secret é")));
    store::write_users(users_file, users.value);

    const std::string text = read_bytes(users_file);
    EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
    EXPECT_NE(text.find("  \"Zoé\": {\n    \"password_hash\": \"$argon2id$"), std::string::npos) << text;
    EXPECT_NE(text.find("\"birth_year\": 2012,\n    \"tutorial_done\": false,\n    \"score\": 0\n  },"),
              std::string::npos)
        << text;
    // Reading the file afresh tests what was saved rather than the table in memory. Zoé now
    // matches through the hash, while bob, who did not log in, still has his plain text.
    const auto again = store::read_users(users_file);
    ASSERT_EQ(again.status, store::ReadStatus::loaded);
    EXPECT_EQ(again.value.check_password("Zoé", "Secret é"), PasswordMatch::yes);
    EXPECT_EQ(again.value.check_password("bob", "b"), PasswordMatch::yes_plain_text);
}

// Stronger or older hash settings written by another libsodium default still log in.
TEST_F(Passwords, OtherArgon2SettingsStillMatch) {
    // sodium_init returns 0 the first time and 1 when the library is already set up, so both must
    // pass. This test calls libsodium directly and cannot count on another call having set it up.
    ASSERT_GE(sodium_init(), 0);
    char stronger[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(stronger, password.data(), password.size(),
                                    crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    // The costs are part of the hash text, so checking must take them from there and not assume
    // the current defaults.
    EXPECT_EQ(store::check_password(node_of(hashed_record(stronger)), password), PasswordMatch::yes);
    char argon2i[crypto_pwhash_STRBYTES];
    // Argon2i takes its own operations limit, because it demands more passes than the interactive
    // limit meant for Argon2id. Its text starts with "$argon2i$", so a check that accepted just
    // the Argon2id prefix would fail here.
    ASSERT_EQ(crypto_pwhash_str_alg(argon2i, password.data(), password.size(),
                                    crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2I13),
              0);
    EXPECT_EQ(store::check_password(node_of(hashed_record(argon2i)), password), PasswordMatch::yes);
}

// Changes the first match only and returns the text untouched if there is none. An untouched hash
// would still match the password, so a replacement that missed makes its row fail instead of
// passing unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Damaged hash text must answer "no" at once: not match, not crash, not compute for hours.
TEST_F(Passwords, DamagedHashNeverMatches) {
    // The search starts after the 15 characters of "$argon2id$v=19$" and stops at the next $, the
    // one that ends the costs. params is thus the text up to and including p=, without that $.
    const std::string params = hash.substr(0, hash.find('$', std::string("$argon2id$v=19$").size()));
    ASSERT_TRUE(params.starts_with("$argon2id$v=19$m=")) << params;
    std::string flipped_hash = hash;
    // Choosing between A and B by the present character guarantees a change, which a fixed letter
    // would not.
    flipped_hash.back() = flipped_hash.back() == 'A' ? 'B' : 'A';
    std::string flipped_salt = hash;
    // params.size() is the place of the $ before the salt, so one further is the salt's first
    // character. The reference edits flipped_salt in place.
    char& salt_char = flipped_salt[params.size() + 1];
    salt_char = salt_char == 'A' ? 'B' : 'A';

    // The cost rows keep the real salt and hash and swap just the costs, so the costs alone must
    // lead to a refusal. Memory is counted in KiB: m=33554432 asks for 32 GiB, and t=100000 for
    // that many passes over 64 MiB. Such a row must be turned down before any computing starts.
    // The row with a NUL starts with the whole valid hash, so code that stops at the NUL would
    // accept it.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"prefix_only", "$argon2id$"},
        {"truncated", hash.substr(0, hash.size() - 6)},
        {"hash_changed", flipped_hash},
        {"salt_changed", flipped_salt},
        {"trailing_text", hash + "x"},
        {"overlong_padding", hash + std::string(200, ' ')},
        {"very_long", std::string(100000, 'a')},
        {"nul_then_junk", hash + std::string(1, '\0') + "junk"},
        {"other_scheme", "$2b$10$abcdefghijklmnopqrstuuJ0Tg8F6iQ4tJKQ7BpUv1g1OLqpyd3Hq"},
        {"no_salt", params + "$$"},
        {"absurd_time_cost", replaced(hash, params, "$argon2id$v=19$m=8,t=4294967295,p=1")},
        {"large_time_cost", replaced(hash, params, "$argon2id$v=19$m=65536,t=100000,p=1")},
        {"absurd_memory_cost", replaced(hash, params, "$argon2id$v=19$m=4294967295,t=2,p=1")},
        {"large_memory_cost", replaced(hash, params, "$argon2id$v=19$m=33554432,t=1,p=1")},
        {"many_lanes", replaced(hash, params, "$argon2id$v=19$m=65536,t=2,p=16777215")},
        {"negative_cost", replaced(hash, params, "$argon2id$v=19$m=-1,t=2,p=1")},
    };
    for (const auto& [label, stored] : cases)
        EXPECT_EQ(store::check_password(node_of(hashed_record(stored)), password), PasswordMatch::no)
            << label;
}

} // namespace

namespace {

// The median time of `tries` runs of `check`, in microseconds.
template <class Check> double median_microseconds(int tries, Check check) {
    // Needs at least one try, since an empty list has no middle to return. With an even number of
    // tries the result is the upper of the two middle values.
    std::vector<double> times;
    for (int i = 0; i < tries; ++i) {
        // steady_clock never goes back, so a change to the system time cannot spoil a sample.
        const auto start = std::chrono::steady_clock::now();
        check();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// A refused login takes the same time whether the name has an account or not: the time does not tell
// which names exist. Medians of 30 tries each, taken in turns so that a busy machine slows both alike.
TEST(LoginTime, UnknownNameCostsAsMuchAsAWrongPassword) {
    std::string why;
    std::optional<store::UserTable> table = store::UserTable::parse("{}", why);
    ASSERT_TRUE(table.has_value());
    store::AccountRecord record;
    // The account has a real hash, so a wrong password for it costs a full Argon2 run. That is the
    // time an unknown name has to match.
    record.password_hash = store::make_password_hash(password);
    record.birth_year = 2012;
    ASSERT_TRUE(table->add("Zoé", record));
    // Asked once before the timing starts, so that making it does not land in the first sample.
    EXPECT_EQ(table->check_password("Inconnu", password), PasswordMatch::no); // the stand-in is made once
    std::vector<double> unknown;
    std::vector<double> wrong;
    for (int round = 0; round < 30; ++round) {
        // One try per round for each side; the medians are taken below over the 30 rounds.
        unknown.push_back(median_microseconds(
            1, [&] { EXPECT_EQ(table->check_password("Inconnu", "x"), PasswordMatch::no); }));
        wrong.push_back(
            median_microseconds(1, [&] { EXPECT_EQ(table->check_password("Zoé", "x"), PasswordMatch::no); }));
    }
    std::sort(unknown.begin(), unknown.end());
    std::sort(wrong.begin(), wrong.end());
    // Index 15 of 30 sorted samples is the upper middle one, so a few slow rounds do not move it.
    // If a wrong password takes 50000 µs, an unknown name must take between 40000 and 60000 µs.
    const double ratio = unknown[15] / wrong[15];
    std::printf("median of 30: %.0f µs for an unknown name, %.0f µs for a wrong password (ratio %.3f)\n",
                unknown[15], wrong[15], ratio);
    EXPECT_GT(ratio, 0.8) << unknown[15] << " µs for an unknown name, " << wrong[15]
                          << " µs for a wrong password";
    EXPECT_LT(ratio, 1.2) << unknown[15] << " µs for an unknown name, " << wrong[15]
                          << " µs for a wrong password";
}
