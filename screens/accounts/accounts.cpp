#include "screens/accounts/accounts.h"

#include <QCoreApplication>
#include <exception>

#include "app/platform.h"
#include "store/names.h"
#include "store/user_files.h"

namespace plumaro::accounts {

void reread_accounts(Plumaro& window) {
    if (window.data_folder_problem())
        return;
    // Read without the reader's care for damaged files: a file that cannot be used now is left to the
    // next start, which keeps it aside and says so.
    if (std::optional<store::UserTable> users = store::peek_users(window.users_file))
        window.users = std::move(*users);
}

std::optional<std::string> account_named(const store::UserTable& users, const std::string& typed) {
    if (users.contains(typed))
        return typed;
    for (const std::string& name : users.names())
        if (store::same_name(name, typed))
            return name;
    return std::nullopt;
}

bool open_account(Plumaro& window, const std::string& name, const QString& what_was_not_done) {
    try {
        if (window.enter_account(name))
            return true;
        window.platform().show_information(
            &window, QCoreApplication::translate("plumaro::Plumaro", "Info"),
            QCoreApplication::translate(
                "plumaro::Plumaro",
                "Ce compte est déjà ouvert dans une autre fenêtre de Plumaro. Déconnectez-vous "
                "dans cette fenêtre, puis reconnectez-vous ici."));
    } catch (const std::exception& failure) {
        window.report_failure(what_was_not_done, failure);
    }
    return false;
}

} // namespace plumaro::accounts
