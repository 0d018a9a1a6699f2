#pragma once
// Steps shared by the login and sign-up screens (private to screens/accounts).

#include <string>

#include <QString>

#include "app/Plumaro.h"

namespace plumaro::accounts {

// The account table as it is on disk now, when it can be read: another window (or a hand edit) may have
// added accounts since this window read it. When it cannot be read, the table in memory stays.
void reread_accounts(Plumaro& window);

// The member of the table for the name a pupil typed: exactly that name, else the one that is the same
// name in Unicode normal form C (a name typed with a combining accent finds the account typed with a
// precomposed one); nothing when there is none.
std::optional<std::string> account_named(const store::UserTable& users, const std::string& typed);

// Opens the account in this window; false, once the pupil has been told why, when it is open in another
// window or its files cannot be prepared (`what_was_not_done` then heads the "Erreur" dialog).
bool open_account(Plumaro& window, const std::string& name, const QString& what_was_not_done);

} // namespace plumaro::accounts
