#pragma once
// The account table (users.json) in memory, and the changes a window makes to it.

#include "store/account_record.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

namespace fs = std::filesystem;

class Node; // the document tree of a file as read (document.h)

// The account table, one record per account in file order, held as the document it was read from so that
// members this version does not use, records it cannot use and the text of every number survive a
// rewrite unchanged. A record that is not an object, or whose password member is not text, is
// "unusable": it stays in the table as it is and cannot log in.
class UserTable {
public:
    UserTable();
    UserTable(const UserTable& other);
    UserTable(UserTable&&) noexcept;
    UserTable& operator=(const UserTable& other);
    UserTable& operator=(UserTable&&) noexcept;
    ~UserTable();

    // Valid JSON whose top level is an object; nothing otherwise, with the reason in `why`.
    static std::optional<UserTable> parse(std::string_view text, std::string& why);
    std::string saved_form() const;

    bool empty() const;
    std::size_t size() const;
    const std::vector<std::string>& names() const; // in file order
    bool contains(std::string_view name) const;

    enum class Record { absent, usable, unusable };
    Record record(std::string_view name) const;
    std::size_t unusable_count() const;

    // Hashed records are verified in constant time; a record that still holds a plain-text "password"
    // member matches on exact text and should then get a hash (`set_password_hash`).
    PasswordMatch check_password(std::string_view name, std::string_view typed) const;
    // Read by truthiness: missing, false, null, 0, "", [] and {} mean not done.
    bool tutorial_done(std::string_view name) const;

    // Changes in memory; each says whether it changed anything.
    bool add(const std::string& name, const AccountRecord& record); // false when the name is taken
    // The same with a whole record as another table held it (members this version does not use kept);
    // false when the name is taken or the record is not a usable account's.
    bool add_record(const std::string& name, const Node& record);
    bool mark_tutorial_done(std::string_view name); // false when already done or absent
    // The hash becomes the record's first member and the plain-text password goes.
    bool set_password_hash(std::string_view name, const std::string& hash);
    // A record taken as it is from another table (a conflict copy's); false when the name is taken.
    bool add_copied(const std::string& name, const Node& record);

    const Node& document() const { return *root_; }

private:
    explicit UserTable(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

// One change a window makes to the account table, applied to the table as it stands on disk.
struct AccountChange {
    enum class Kind { new_account, tutorial_done, password_hash };
    Kind kind = Kind::new_account;
    std::string name;
    AccountRecord record;       // new_account
    std::string typed_password; // password_hash: the plain text that matched at login
    std::string hash;           // password_hash

    static AccountChange new_account(std::string name, AccountRecord record);
    static AccountChange tutorial_end(std::string name);
    static AccountChange hashed_password(std::string name, std::string typed, std::string hash);
};

enum class ChangeOutcome {
    saved,        // written
    unchanged,    // nothing to write (the tutorial was already done, the password already hashed)
    name_taken,   // new_account: the file already holds that name
    account_gone, // the record is no longer in the file
};

ChangeOutcome apply_change(UserTable& table, const AccountChange& change);

} // namespace plumaro::store
