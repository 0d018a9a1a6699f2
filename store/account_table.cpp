// The account table (users.json) in memory: its records, the changes a window makes to it.
#include "store/account_table.h"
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
#include <sys/stat.h>
#include <unistd.h>

namespace plumaro::store {

// ---- Account table ------------------------------------------------------------------------------------

bool is_usable_account(const Node& record) {
    if (!record.is_object())
        return false;
    // A member that is missing rules nothing out, only one that is present and not text. So
    // {"score": 3} is usable though it holds no password, while a record whose password member is
    // the number 5 is not.
    for (std::string_view member : {password_hash_member, plain_password_member}) {
        if (const Node* found = record.find(member); found != nullptr && !found->is_string())
            return false;
    }
    return true;
}

// Every constructor but the move leaves root_ pointing at a document, and the methods dereference
// it unchecked. A table that has been moved from holds null, so it may only be assigned to by a
// move or destroyed.
UserTable::UserTable() : root_(std::make_unique<Node>(Node::object())) {}
UserTable::UserTable(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// Copies the whole document, so that a change tried on the copy does not reach the original.
UserTable::UserTable(const UserTable& other) : root_(std::make_unique<Node>(*other.root_)) {}
UserTable::UserTable(UserTable&&) noexcept = default;
UserTable& UserTable::operator=(const UserTable& other) {
    // The new document is complete before the old one is let go, so a copy that runs out of memory
    // leaves this table as it was.
    if (this != &other)
        root_ = std::make_unique<Node>(*other.root_);
    return *this;
}
UserTable& UserTable::operator=(UserTable&&) noexcept = default;
// Defined here, like the moves, because the header only declares Node and unique_ptr needs the
// complete type to delete it.
UserTable::~UserTable() = default;

std::optional<UserTable> UserTable::parse(std::string_view text, std::string& why) {
    std::optional<Node> root = parse_document(text, why);
    if (!root)
        return std::nullopt;
    // An array or a bare number is valid JSON too, but has no names to look accounts up by. An
    // empty object passes and gives an empty table.
    if (!root->is_object()) {
        why = "the account table is not a JSON object";
        return std::nullopt;
    }
    return UserTable(std::make_unique<Node>(std::move(*root)));
}

std::string UserTable::saved_form() const {
    return store::saved_form(*root_);
}

bool UserTable::empty() const {
    return root_->size() == 0;
}

std::size_t UserTable::size() const {
    return root_->size();
}

const std::vector<std::string>& UserTable::names() const {
    return root_->names();
}

// Matches the exact bytes only. A name can be absent here and still be refused by add, which also
// compares normal forms.
bool UserTable::contains(std::string_view name) const {
    return root_->find(name) != nullptr;
}

UserTable::Record UserTable::record(std::string_view name) const {
    const Node* found = root_->find(name);
    if (found == nullptr)
        return Record::absent;
    return is_usable_account(*found) ? Record::usable : Record::unusable;
}

std::size_t UserTable::unusable_count() const {
    return static_cast<std::size_t>(
        std::count_if(root_->items().begin(), root_->items().end(),
                      [](const Node& record) { return !is_usable_account(record); }));
}

// The check for an unknown name costs the same time, so that the delay at login does not tell
// which names exist.
PasswordMatch UserTable::check_password(std::string_view name, std::string_view typed) const {
    const Node* found = root_->find(name);
    if (found == nullptr) {
        spend_one_password_check(typed); // as long as for a wrong password
        return PasswordMatch::no;
    }
    return store::check_password(*found, typed);
}

bool UserTable::tutorial_done(std::string_view name) const {
    const Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found))
        return false;
    const Node* done = found->find("tutorial_done");
    return done != nullptr && done->truthy();
}

namespace {

bool is_ascii(std::string_view text) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass as below 0x80; the cast
    // makes it 195.
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

} // namespace

namespace {

// The table has `name`, typed this way or another: compared in normal form C, which only non-ASCII text
// needs.
bool has_name(const Node& root, const std::string& name) {
    if (root.find(name) != nullptr)
        return true;
    const bool ascii = is_ascii(name);
    // A pair is skipped only when both names are ASCII, since normalising leaves those alone and
    // the exact lookup has settled them. One non-ASCII side is enough to compare: "é" may be one
    // code point or "e" with a combining accent, and the Kelvin sign normalises to a plain "K".
    for (const std::string& existing : root.names())
        if ((!ascii || !is_ascii(existing)) && same_name(existing, name))
            return true;
    return false;
}

} // namespace

bool UserTable::add(const std::string& name, const AccountRecord& record) {
    if (has_name(*root_, name))
        return false;
    root_->add(name, to_node(record));
    return true;
}

bool UserTable::add_record(const std::string& name, const Node& record) {
    // Tested before the name is added, so that a refused record leaves nothing behind in the
    // table.
    if (!is_usable_account(record))
        return false;
    // The default record only claims the name, with the same test for duplicates as a sign-up; the
    // whole record then overwrites it, so none of the defaults remain.
    if (!add(name, AccountRecord{}))
        return false;
    *root_->find(name) = record;
    return true;
}

bool UserTable::add_copied(const std::string& name, const Node& record) {
    // Unlike add_record, this does not ask whether the record is usable: one that cannot log in is
    // carried over too.
    if (has_name(*root_, name))
        return false;
    root_->add(name, record);
    return true;
}

bool UserTable::mark_tutorial_done(std::string_view name) {
    Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found) || tutorial_done(name))
        return false;
    // A member that is there but reads as not done, such as 0 or null, is overwritten rather than
    // added a second time.
    if (Node* done = found->find("tutorial_done"))
        *done = Node::boolean(true);
    else
        found->add("tutorial_done", Node::boolean(true));
    return true;
}

bool UserTable::set_password_hash(std::string_view name, const std::string& hash) {
    Node* found = root_->find(name);
    if (found == nullptr || !is_usable_account(*found))
        return false;
    *found = with_hashed_password(*found, hash);
    return true;
}

AccountChange AccountChange::new_account(std::string name, AccountRecord record) {
    AccountChange change;
    // Only the fields of this kind are filled; the others keep their defaults, and apply_change
    // does not read them.
    change.kind = Kind::new_account;
    change.name = std::move(name);
    change.record = std::move(record);
    return change;
}

AccountChange AccountChange::tutorial_end(std::string name) {
    AccountChange change;
    change.kind = Kind::tutorial_done;
    change.name = std::move(name);
    return change;
}

AccountChange AccountChange::hashed_password(std::string name, std::string typed, std::string hash) {
    AccountChange change;
    change.kind = Kind::password_hash;
    change.name = std::move(name);
    change.typed_password = std::move(typed);
    change.hash = std::move(hash);
    return change;
}

// Changes the table in memory only: on "saved" the caller still has to write it out, and on any
// other outcome the table is as it was.
ChangeOutcome apply_change(UserTable& table, const AccountChange& change) {
    switch (change.kind) {
    case AccountChange::Kind::new_account:
        return table.add(change.name, change.record) ? ChangeOutcome::saved : ChangeOutcome::name_taken;
    case AccountChange::Kind::tutorial_done:
        // Asked first because mark_tutorial_done answers false both for a missing account and for
        // one already done. An unusable record passes this test and ends as unchanged.
        if (table.record(change.name) == UserTable::Record::absent)
            return ChangeOutcome::account_gone;
        return table.mark_tutorial_done(change.name) ? ChangeOutcome::saved : ChangeOutcome::unchanged;
    case AccountChange::Kind::password_hash:
        if (table.record(change.name) == UserTable::Record::absent)
            return ChangeOutcome::account_gone;
        // Only the plain text that matched is replaced: a record changed meanwhile is left as it now is.
        if (table.check_password(change.name, change.typed_password) != PasswordMatch::yes_plain_text)
            return ChangeOutcome::unchanged;
        return table.set_password_hash(change.name, change.hash) ? ChangeOutcome::saved
                                                                 : ChangeOutcome::unchanged;
    }
    // Reached only by a kind outside the enumerators, as each case above returns.
    return ChangeOutcome::unchanged;
}

} // namespace plumaro::store
