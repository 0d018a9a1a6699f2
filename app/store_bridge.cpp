// The Plumaro methods that move the state of the run to and from the data store.
#include "Plumaro.h"

#include <stdexcept>

#include <QTimer>

#include "guard.h"

namespace plumaro {

void Plumaro::load_users() {
    store::create_folders(base_path, /*private_folder=*/true);
    store::ReadResult<store::Json> read = store::read_users(users_file);
    if (read.status == store::ReadStatus::loaded) {
        users = std::move(read.value);
        return;
    }
    users = store::Json::object();
    save_users();
    if (read.damaged)
        report_damaged_file(*read.damaged, QStringLiteral("Plumaro repart avec une liste de comptes vide."));
}

void Plumaro::save_users() {
    store::write_users(users_file, users);
}

std::filesystem::path Plumaro::get_user_path(const std::string& name) const {
    const auto folder = store::user_folder(base_path, name);
    if (!folder)
        throw std::runtime_error("the folder of this account would lie outside the data folder");
    return *folder;
}

void Plumaro::load_user_config() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    store::ReadResult<std::vector<store::SubjectTile>> read = store::read_user_config(folder);
    if (read.status == store::ReadStatus::loaded) {
        subjects_data = std::move(read.value);
        return;
    }
    subjects_data = store::default_tiles();
    save_user_config();
    if (read.damaged)
        report_damaged_file(*read.damaged,
                            QStringLiteral("Les matières par défaut ont été remises en place."));
}

void Plumaro::save_user_config() {
    store::write_user_config(get_user_path(current_user.value()), subjects_data);
}

void Plumaro::load_user_notes() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    store::ReadResult<std::vector<store::Grade>> read = store::read_user_notes(folder);
    notes_data =
        read.status == store::ReadStatus::loaded ? std::move(read.value) : std::vector<store::Grade>{};
    if (read.damaged)
        report_damaged_file(*read.damaged, QStringLiteral("Le carnet de notes repart vide."));
}

void Plumaro::save_user_notes() {
    store::write_user_notes(get_user_path(current_user.value()), notes_data);
}

void Plumaro::setup_user_folders() {
    store::setup_user_folders(get_user_path(current_user.value()), subjects_data);
}

void Plumaro::enter_account(const std::string& name) {
    current_user = name;
    load_user_config();
    load_user_notes();
    setup_user_folders();
    // Files handed over before the login open once the screen after it is shown.
    if (!pending_files_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            run_guarded("offering the files handed over", [this] { offer_pending_files(); });
        });
}

} // namespace plumaro
