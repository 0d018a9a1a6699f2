// The Plumaro methods that move the state of the run to and from the data store.
#include "app/Plumaro.h"
#include <malloc.h>

#include <algorithm>

#include <QCoreApplication>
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
#include "app/platform.h"
#include "app/plumaro_private.h"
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
        return QCoreApplication::translate("plumaro::Plumaro", "Vous n'avez pas le droit de le lire.");
    return failure_cause(error);
}

// "2 notes illisibles ont été laissées telles quelles dans notes.json"
QString unusable_subjects_text(std::size_t count) {
    return Plumaro::tr("%n matière(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1", nullptr,
                       static_cast<int>(count))
        .arg(QStringLiteral("config.json"));
}

QString unusable_grades_text(std::size_t count) {
    return Plumaro::tr("%n note(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1", nullptr,
                       static_cast<int>(count))
        .arg(QStringLiteral("notes.json"));
}

} // namespace

void Plumaro::report_unreadable_file(const std::filesystem::path& file, int error,
                                     const QString& consequence) {
    d->unreadable_files.push_back(file);
    platform().show_error(
        this, tr("Erreur"),
        tr("Le fichier « %1 » ne peut pas être lu : %2\nIl a été laissé tel "
           "quel et rien n'y sera écrit tant que Plumaro reste ouvert. %3")
            .arg(QString::fromStdString(file.string()), read_failure_cause(error), consequence));
}

void Plumaro::refuse_unreadable(const std::filesystem::path& file) const {
    if (std::find(d->unreadable_files.begin(), d->unreadable_files.end(), file) != d->unreadable_files.end())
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
        report_unreadable_file(users_file, read.error, tr("Aucun compte ne peut être ouvert ni créé."));
        return;
    }
    if (!read.damaged) {
        // The very first start: the folder's first file reaches the disk while the window is built and
        // painted. Under the data folder's lock, and only while no table stands there: an account saved
        // meanwhile (by this window or any other) is never written over.
        d->empty_table_written = std::async(
            std::launch::async, [file = users_file] { store::write_empty_users_if_missing(file); });
        return;
    }
    try {
        const store::DataFolderLock lock(base_path);
        store::write_users(users_file, users);
    } catch (const std::exception& failure) {
        // The pupil still learns where the damaged file went; the first account saved makes the table.
        diagnostic("the empty account table could not be written: ", failure.what());
    }
    report_damaged_file(*read.damaged, tr("Plumaro repart avec une liste de comptes vide."));
}

void Plumaro::finish_start_up_writes() {
    if (!d->empty_table_written.valid())
        return;
    run_guarded("writing the empty account table", [this] { d->empty_table_written.get(); });
}

bool Plumaro::save_account_change(const store::AccountChange& change, const QString& what_was_not_done) {
    finish_start_up_writes();
    if (std::find(d->unreadable_files.begin(), d->unreadable_files.end(), users_file) !=
        d->unreadable_files.end()) {
        diagnostic(what_was_not_done.toStdString(), " ", users_file.string(),
                   " could not be read at start and is not written over");
        platform().show_error(dialog_parent(), tr("Erreur"),
                              what_was_not_done + QLatin1Char('\n') +
                                  failure_cause(store::LeftUnread(users_file)));
        return false;
    }
    // A table damaged since it was read (by hand, by another program) is kept aside on the way, and said.
    std::optional<store::DamagedFile> kept_aside;
    const auto report_kept_aside = [&] {
        if (kept_aside)
            report_damaged_file(*kept_aside,
                                tr("Plumaro repart avec la dernière liste de comptes qu'il avait pu lire."));
    };
    try {
        // On a failure the store leaves `users` as it was; on success it is the table as now on disk.
        const store::ChangeOutcome outcome =
            store::save_account_change(users_file, change, users, &kept_aside);
        report_kept_aside();
        if (outcome == store::ChangeOutcome::name_taken) {
            platform().show_error(this, tr("Erreur"), tr("Ce nom d'utilisateur existe déjà."));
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
                               tr("Le compte n'a pas pu être créé."));
}

bool Plumaro::save_tutorial_done() {
    return save_account_change(store::AccountChange::tutorial_end(current_user.value()),
                               tr("La fin du tutoriel n'a pas pu être enregistrée."));
}

bool Plumaro::save_password_upgrade(const std::string& name, const std::string& typed) {
    const QString not_saved = tr("Le mot de passe n'a pas pu être enregistré sous sa forme protégée.");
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
    d->subjects_stamp = store::stamp_of(folder / "config.json"); // before the read: a change after it is seen
    store::ReadResult<std::vector<store::SubjectTile>> read = store::read_user_config(folder);
    d->subjects_kept = std::move(read.kept);
    if (read.status == store::ReadStatus::loaded) {
        subjects_data = std::move(read.value);
        remember_subjects_base();
        return;
    }
    d->subjects_base.clear();
    subjects_data = store::default_tiles();
    if (read.status == store::ReadStatus::unreadable) {
        report_unreadable_file(folder / "config.json", read.error,
                               tr("Les matières par défaut sont affichées."));
        return;
    }
    // The default tiles go in only while there is no file: one another computer's sync brought in since
    // the read is taken as it is.
    bool defaults_written = true;
    const auto put_defaults = [&] {
        const store::DataFolderLock lock(base_path);
        store::HeldList<store::SubjectTile> held{std::move(subjects_data), std::move(d->subjects_kept), {}};
        try {
            defaults_written = store::save_tiles_if_missing(folder, held);
        } catch (...) {
            subjects_data = std::move(held.records);
            d->subjects_kept = std::move(held.kept);
            throw;
        }
        subjects_data = std::move(held.records);
        d->subjects_kept = std::move(held.kept);
        d->subjects_stamp = held.stamp;
        remember_subjects_base();
    };
    if (!read.damaged) {
        put_defaults();
        return;
    }
    // Whether the default tiles could be saved or not, the pupil learns where the damaged file went.
    try {
        put_defaults();
    } catch (...) {
        report_damaged_file(*read.damaged, tr("Les matières par défaut n'ont pas pu être remises en place."));
        throw;
    }
    report_damaged_file(
        *read.damaged,
        defaults_written
            ? tr("Les matières par défaut ont été remises en place.")
            : tr("Les matières enregistrées entre-temps par un autre ordinateur sont affichées."));
}

void Plumaro::save_user_config() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "config.json");
    const store::DataFolderLock lock(base_path);
    store::write_user_config(folder, subjects_data, d->subjects_kept);
    d->subjects_stamp = store::stamp_of(folder / "config.json");
}

void Plumaro::load_user_notes() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    d->notes_stamp = store::stamp_of(folder / "notes.json"); // before the read: a change after it is seen
    store::ReadResult<std::vector<store::Grade>> read = store::read_user_notes(folder);
    d->notes_kept = std::move(read.kept);
    notes_data =
        read.status == store::ReadStatus::loaded ? std::move(read.value) : std::vector<store::Grade>{};
    // The memory of parsing a large gradebook goes back to the system (megabytes that nothing else would
    // use soon); a small one's is left to the screen that follows, which reuses it at once.
    if (notes_data.size() >= large_gradebook)
        ::malloc_trim(0);
    if (read.status == store::ReadStatus::unreadable)
        report_unreadable_file(folder / "notes.json", read.error, tr("Le carnet de notes est affiché vide."));
    if (read.damaged)
        report_damaged_file(*read.damaged, tr("Le carnet de notes repart vide."));
}

void Plumaro::save_user_notes() {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "notes.json");
    const store::DataFolderLock lock(base_path);
    store::write_user_notes(folder, notes_data, d->notes_kept);
    d->notes_stamp = store::stamp_of(folder / "notes.json");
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
        lines << tr("« %1 » : %2").arg(display_name(failure.subject), failure_cause(failure.error));
    platform_.show_error(dialog_parent(), tr("Erreur"),
                         tr("Le dossier de ces matières n'a pas pu être créé ; leurs fichiers ne "
                            "peuvent être ni ouverts ni importés :\n") +
                             lines.join(QLatin1Char('\n')));
}

void Plumaro::report_unusable_elements() {
    QStringList lines;
    if (!d->subjects_kept.empty())
        lines << unusable_subjects_text(d->subjects_kept.size());
    if (!d->notes_kept.empty())
        lines << unusable_grades_text(d->notes_kept.size());
    if (!lines.isEmpty())
        platform().show_information(this, tr("Info"), lines.join(QLatin1Char('\n')));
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
    store::KeptElements previous_subjects_kept = d->subjects_kept;
    store::KeptElements previous_notes_kept = d->notes_kept;
    try {
        current_user = name;
        load_user_config();
        load_user_notes();
    } catch (...) {
        current_user = std::move(previous_user);
        subjects_data = std::move(previous_subjects);
        notes_data = std::move(previous_notes);
        d->subjects_kept = std::move(previous_subjects_kept);
        d->notes_kept = std::move(previous_notes_kept);
        throw;
    }
    d->account_lock = std::move(lock);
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
        platform_.show_information(this, tr("Info"),
                                   tr("Ce compte a %1 matières : seules les %2 premières sont affichées.")
                                       .arg(QLocale().toString(qulonglong(subjects_data.size())),
                                            QLocale().toString(qulonglong(store::most_shown_tiles))));
    take_in_conflict_copies();
    watch_account_files();
    // Files handed over before the login open once the screen after it is shown.
    if (!d->pending_files.isEmpty())
        QTimer::singleShot(0, this, [this] {
            run_guarded("offering the files handed over", [this] { offer_pending_files(); });
        });
    return true;
}

} // namespace plumaro
