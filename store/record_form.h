#pragma once
// The records as document nodes: what the readers take from a file's elements and what the writers put
// back. Internal to the store and its tests.

#include "store/document.h"
#include "store/records.h"

namespace plumaro::store {

// The record's node: what it was read from, with the members whose value changed replaced and those
// newly set added; a new record's node in the saved-file order of its members.
Node to_node(const SubjectTile& tile);
Node to_node(const Grade& grade);
Node to_node(const AccountRecord& record);

// The record an element gives; nothing when it cannot be used.
std::optional<SubjectTile> tile_from(const Node& element);
std::optional<Grade> grade_from(const Node& element);

// Whether the direct writer of grades_saved_form would write `element` back byte for byte for `grade`:
// such an element need not be kept beside its grade.
bool written_back_as_read(const Node& element, const Grade& grade);

// Account records (objects of the account table).
bool is_usable_account(const Node& record);
PasswordMatch check_password(const Node& record, std::string_view typed);
Node with_hashed_password(const Node& record, const std::string& hash);

} // namespace plumaro::store
