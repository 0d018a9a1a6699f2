// The Plumaro methods that move the state of the run to and from the data store.
#include "app/Plumaro.h"
#include <malloc.h>

#include <algorithm>

#include <QLocale>
#include <cerrno>
#include <future>
#include <stdexcept>
#include <system_error>

#include <QStringList>
#include <QTimer>

#include "app/diagnostic.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "files/interrupted_work.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/passwords.h"
#include "store/paths.h"
#include "store/read_failure.h"
#include "store/records.h"
#include "store/user_files.h"

namespace plumaro {

namespace {

// From this many grades, the memory freed after reading them is given back to the system at once.
constexpr std::size_t large_gradebook = 10000;

// Why a file that is there could not be read, in the pupil's words.
QString read_failure_cause(int error) {
    if (error == EACCES || error == EPERM)
        return QStringLiteral("Vous n'avez pas le droit de le lire.");
    return failure_cause(error);
}

// "2 notes illisibles ont été laissées telles quelles dans notes.json"
QString unusable_elements_text(std::size_t count, const char* one, const char* many, const char* file) {
    const QString what = QString::fromUtf8(count == 1 ? one : many);
    const QString left = count == 1 ? QStringLiteral("a été laissée telle quelle")
                                    : QStringLiteral("ont été laissées telles quelles");
    return QStringLiteral("%1 %2 %3 dans %4")
        .arg(QString::number(count), what, left, QString::fromUtf8(file));
}

} // namespace

void Plumaro::report_unreadable_file(const std::filesystem::path& file, int error,
                                     const QString& consequence) {
    unreadable_files_.push_back(file);
    platform().show_error(
        this, QStringLiteral("Erreur"),
        QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2\nIl a été laissé tel "
                       "quel et rien n'y sera écrit tant que Plumaro reste ouvert. %3")
            .arg(QString::fromStdString(file.string()), read_failure_cause(error), consequence));
}

void Plumaro::refuse_unreadable(const std::filesystem::path& file) const {
    if (std::find(unreadable_files_.begin(), unreadable_files_.end(), file) != unreadable_files_.end())
        throw store::LeftUnread(file);
}

void Plumaro::load_users() {
    store::create_folders(base_path, /*private_folder=*/true);
    try {
        store::remove_interrupted_saves(base_path);
    } catch (const std::exception& failure) {
        // A data folder that cannot be locked (read-only) keeps its litter until a start that can.
        diagnostic("the temporary files of interrupted saves stay for now: ", failure.what());
    }
    store::ReadResult<store::UserTable> read = store::read_users(users_file);
    if (read.status == store::ReadStatus::loaded) {
        users = std::move(read.value);
        return;
    }
    users = store::UserTable();
    if (read.status == store::ReadStatus::unreadable) {
        report_unreadable_file(users_file, read.error,
                               QStringLiteral("Aucun compte ne peut être ouvert ni créé."));
        return;
    }
    if (!read.damaged) {
        // The very first start: the folder's first file reaches the disk while the window is built and
        // painted. Under the data folder's lock, and only while no table stands there: an account saved
        // meanwhile (by this window or any other) is never written over.
        empty_table_written_ = std::async(std::launch::async,
                                          [file = users_file] { store::write_empty_users_if_missing(file); });
        return;
    }
    try {
        const store::DataFolderLock lock(base_path);
        store::write_users(users_file, users);
    } catch (const std::exception& failure) {
        // The pupil still learns where the damaged file went; the first account saved makes the table.
        diagnostic("the empty account table could not be written: ", failure.what());
    }
    report_damaged_file(*read.damaged, QStringLiteral("Plumaro repart avec une liste de comptes vide."));
}

void Plumaro::finish_start_up_writes() {
    if (!empty_table_written_.valid())
        return;
    run_guarded("writing the empty account table", [this] { empty_table_written_.get(); });
}

bool Plumaro::save_account_change(const store::AccountChange& change, const QString& what_was_not_done) {
    finish_start_up_writes();
    if (std::find(unreadable_files_.begin(), unreadable_files_.end(), users_file) !=
        unreadable_files_.end()) {
        diagnostic(what_was_not_done.toStdString(), " ", users_file.string(),
                   " could not be read at start and is not written over");
        platform().show_error(dialog_parent(), QStringLiteral("Erreur"),
                              what_was_not_done + QLatin1Char('\n') +
                                  failure_cause(store::LeftUnread(users_file)));
        return false;
    }
    // A table damaged since it was read (by hand, by another program) is kept aside on the way, and said.
    std::optional<store::DamagedFile> kept_aside;
    const auto report_kept_aside = [&] {
        if (kept_aside)
            report_damaged_file(
                *kept_aside,
                QStringLiteral("Plumaro repart avec la dernière liste de comptes qu'il avait pu lire."));
    };
    try {
        // On a failure the store leaves `users` as it was; on success it is the table as now on disk.
        const store::ChangeOutcome outcome =
            store::save_account_change(users_file, change, users, &kept_aside);
        report_kept_aside();
        if (outcome == store::ChangeOutcome::name_taken) {
            platform().show_error(this, QStringLiteral("Erreur"),
                                  QStringLiteral("Ce nom d'utilisateur existe déjà."));
            return false;
        }
        return true;
    } catch (const std::exception& failure) {
        report_kept_aside();
        report_failure(what_was_not_done, failure);
        return false;
    }
}

bool Plumaro::save_new_account(const std::string& name, const store::AccountRecord& record) {
    return save_account_change(store::AccountChange::new_account(name, record),
                               QStringLiteral("Le compte n'a pas pu être créé."));
}

bool Plumaro::save_tutorial_done() {
    return save_account_change(store::AccountChange::tutorial_end(current_user.value()),
                               QStringLiteral("La fin du tutoriel n'a pas pu être enregistrée."));
}

bool Plumaro::save_password_upgrade(const std::string& name, const std::string& typed) {
    const QString not_saved =
        QStringLiteral("Le mot de passe n'a pas pu être enregistré sous sa forme protégée.");
    std::string hash;
    try {
        hash = store::make_password_hash(typed);
    } catch (const std::exception& failure) {
        report_failure(not_saved, failure);
        return false;
    }
    return save_account_change(store::AccountChange::hashed_password(name, typed, std::move(hash)),
                               not_saved);
}

std::filesystem::path Plumaro::get_user_path(const std::string& name) const {
    const auto folder = store::user_folder(base_path, name);
    if (!folder)
        throw std::runtime_error("the folder of this account would lie outside the data folder");
    return *folder;
}

void Plumaro::load_user_config() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    subjects_stamp_ = store::stamp_of(folder / "config.json"); // before the read: a change after it is seen
    store::ReadResult<std::vector<store::SubjectTile>> read = store::read_user_config(folder);
    subjects_kept_ = std::move(read.kept);
    if (read.status == store::ReadStatus::loaded) {
        subjects_data = std::move(read.value);
        return;
    }
    subjects_data = store::default_tiles();
    if (read.status == store::ReadStatus::unreadable) {
        report_unreadable_file(folder / "config.json", read.error,
                               QStringLiteral("Les matières par défaut sont affichées."));
        return;
    }
    if (!read.damaged) {
        save_user_config();
        return;
    }
    // Whether the default tiles could be saved or not, the pupil learns where the damaged file went.
    try {
        save_user_config();
    } catch (...) {
        report_damaged_file(*read.damaged,
                            QStringLiteral("Les matières par défaut n'ont pas pu être remises en place."));
        throw;
    }
    report_damaged_file(*read.damaged, QStringLiteral("Les matières par défaut ont été remises en place."));
}

void Plumaro::save_user_config() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "config.json");
    const store::DataFolderLock lock(base_path);
    store::write_user_config(folder, subjects_data, subjects_kept_);
    subjects_stamp_ = store::stamp_of(folder / "config.json");
}

void Plumaro::load_user_notes() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    notes_stamp_ = store::stamp_of(folder / "notes.json"); // before the read: a change after it is seen
    store::ReadResult<std::vector<store::Grade>> read = store::read_user_notes(folder);
    notes_kept_ = std::move(read.kept);
    notes_data =
        read.status == store::ReadStatus::loaded ? std::move(read.value) : std::vector<store::Grade>{};
    // The memory of parsing a large gradebook goes back to the system (megabytes that nothing else would
    // use soon); a small one's is left to the screen that follows, which reuses it at once.
    if (notes_data.size() >= large_gradebook)
        ::malloc_trim(0);
    if (read.status == store::ReadStatus::unreadable)
        report_unreadable_file(folder / "notes.json", read.error,
                               QStringLiteral("Le carnet de notes est affiché vide."));
    if (read.damaged)
        report_damaged_file(*read.damaged, QStringLiteral("Le carnet de notes repart vide."));
}

void Plumaro::save_user_notes() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "notes.json");
    const store::DataFolderLock lock(base_path);
    store::write_user_notes(folder, notes_data, notes_kept_);
    notes_stamp_ = store::stamp_of(folder / "notes.json");
}

void Plumaro::setup_user_folders() {
    // Only the tiles shown get their folder: a list far longer than a pupil's would take minutes.
    const std::vector<store::FolderFailure> failures =
        subjects_data.size() <= store::most_shown_tiles
            ? store::setup_user_folders(get_user_path(current_user.value()), subjects_data)
            : store::setup_user_folders(
                  get_user_path(current_user.value()),
                  std::vector<store::SubjectTile>(subjects_data.begin(),
                                                  subjects_data.begin() + store::most_shown_tiles));
    if (failures.empty())
        return;
    QStringList lines;
    for (const store::FolderFailure& failure : failures)
        lines
            << QStringLiteral("« %1 » : %2").arg(display_name(failure.subject), failure_cause(failure.error));
    platform_.show_error(dialog_parent(), QStringLiteral("Erreur"),
                         QStringLiteral("Le dossier de ces matières n'a pas pu être créé ; leurs fichiers ne "
                                        "peuvent être ni ouverts ni importés :\n") +
                             lines.join(QLatin1Char('\n')));
}

void Plumaro::report_unusable_elements() {
    QStringList lines;
    if (!subjects_kept_.empty())
        lines << unusable_elements_text(subjects_kept_.size(), "matière illisible", "matières illisibles",
                                        "config.json");
    if (!notes_kept_.empty())
        lines << unusable_elements_text(notes_kept_.size(), "note illisible", "notes illisibles",
                                        "notes.json");
    if (!lines.isEmpty())
        platform().show_information(this, QStringLiteral("Info"), lines.join(QLatin1Char('\n')));
}

bool Plumaro::enter_account(const std::string& name) {
    const std::filesystem::path folder = get_user_path(name);
    // The folder holds the account's lock; it is made owner-only at every login.
    store::create_folders(folder, /*private_folder=*/true);
    AccountLock lock = AccountLock::take(folder);
    if (!lock.held())
        return false;
    std::optional<std::string> previous_user = current_user;
    std::vector<store::SubjectTile> previous_subjects = subjects_data;
    std::vector<store::Grade> previous_notes = notes_data;
    store::KeptElements previous_subjects_kept = subjects_kept_;
    store::KeptElements previous_notes_kept = notes_kept_;
    try {
        current_user = name;
        load_user_config();
        load_user_notes();
    } catch (...) {
        current_user = std::move(previous_user);
        subjects_data = std::move(previous_subjects);
        notes_data = std::move(previous_notes);
        subjects_kept_ = std::move(previous_subjects_kept);
        notes_kept_ = std::move(previous_notes_kept);
        throw;
    }
    account_lock_ = std::move(lock);
    setup_user_folders(); // a folder that cannot be made is said, and the pupil still gets in
    // What an import or an export cut short by a crash left behind goes; a file it had put in the trash
    // is back under its name.
    {
        std::vector<std::string> subjects;
        for (std::size_t idx = 0; idx < std::min(subjects_data.size(), store::most_shown_tiles); ++idx)
            subjects.push_back(subjects_data[idx].name);
        const workspace::PutRight put_right = workspace::put_right_account(folder, subjects);
        if (put_right.removed + put_right.restored > 0)
            diagnostic("after an interrupted import or export: ", std::to_string(put_right.removed),
                       " temporary files removed, ", std::to_string(put_right.restored),
                       " files given back their name");
    }
    report_unusable_elements();
    if (subjects_data.size() > store::most_shown_tiles)
        platform_.show_information(
            this, QStringLiteral("Info"),
            QStringLiteral("Ce compte a %1 matières : seules les %2 premières sont affichées.")
                .arg(QLocale(QLocale::French).toString(qulonglong(subjects_data.size())),
                     QLocale(QLocale::French).toString(qulonglong(store::most_shown_tiles))));
    take_in_conflict_copies();
    watch_account_files();
    // Files handed over before the login open once the screen after it is shown.
    if (!pending_files_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            run_guarded("offering the files handed over", [this] { offer_pending_files(); });
        });
    return true;
}

} // namespace plumaro
