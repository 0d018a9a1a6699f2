#pragma once
// Steps shared by the login and sign-up screens (private to screens/accounts).
//
// screens/accounts: who is at the computer. The login screen checks a name and password against the
// account table the window holds (`Plumaro::users`, read from users.json by app/store_bridge.cpp); the
// sign-up screen adds a record to that table; the tutorial marks it done. Each change to the table goes
// through the store bridge (saved over users.json as it stands on disk, `users` changed only once
// saved), and a login ends in open_account(), which takes the account's lock, loads its tiles and
// grades and shows the tutorial or the dashboard (screens/workspace). A backup is put back as a new
// account, or merged into an existing one once its password is typed.
//
//   typed name and password -> reread_accounts() + account_named() -> users.check_password()
//     -> open_account() -> Plumaro::enter_account() (lock, config.json, notes.json, subject folders)
//     -> show_tutorial() or show_dashboard()
//
// The Plumaro methods this folder defines:
//   login_screen.cpp     show_login, change_lang, toggle_pass, check_auth, logout
//   sign_up_screen.cpp   show_create_account
//   tutorial_screen.cpp  show_tutorial, show_tutorial_page, next_tutorial, finish_tutorial
//   account_restore.cpp  restore_account, open_restore_window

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
