// The Plumaro methods that keep a window right on a data folder that a sync tool keeps in step with other
// computers: saves merged with the file on disk, conflict copies taken in, and outside changes shown.
#include "app/Plumaro.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include "app/diagnostic.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "store/account_table.h"
#include "store/data_folder_lock.h"
#include "store/paths.h"
#include "store/read_failure.h"
#include "store/records.h"
#include "store/user_files.h"
#include "store/while_flushing.h"
#include "store/year_copies.h"

namespace plumaro {

namespace {

// An outside change often comes as several events (a temporary file, a rename, the folder): they are
// taken in together once they have stopped for this long.
constexpr int settle_ms = 250;

QString file_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.filename().string());
}

// "3 notes ont été reprises de « notes.sync-conflict-….json »."
enum class TakenKind { accounts, subjects, grades, homework, agenda };
// Fills one sentence for one copy: tr replaces %n with the count, then arg replaces %1 with the
// copy's file name without its folder. Both callers' loops and this text rely on copies that added
// nothing being skipped beforehand, so no sentence reports zero.
QString taken_in_text(const store::TakenIn& taken, TakenKind kind) {
    const int count = static_cast<int>(taken.added);
    const QString copy = file_text(taken.copy);
    switch (kind) {
    case TakenKind::accounts:
        return Plumaro::tr("%n compte(s) repris de « %1 ».", nullptr, count).arg(copy);
    case TakenKind::subjects:
        return Plumaro::tr("%n matière(s) reprise(s) de « %1 ».", nullptr, count).arg(copy);
    case TakenKind::homework:
        return Plumaro::tr("%n devoir(s) repris de « %1 ».", nullptr, count).arg(copy);
    case TakenKind::agenda:
        return Plumaro::tr("%n élément(s) de l'agenda repris de « %1 ».", nullptr, count).arg(copy);
    // Leaves the switch for the sentence after it, which also gives the function a return value
    // for a kind without a case of its own.
    case TakenKind::grades:
        break;
    }
    return Plumaro::tr("%n note(s) reprise(s) de « %1 ».", nullptr, count).arg(copy);
}

// Moves the window's list and its kept elements into one object for the store to work on, and
// copies the stamp. Until put_back has run, the window's own vector has to be taken as emptied, so
// a caller needs put_back on the failure path as well as on the normal one.
template <class Record>
store::HeldList<Record> hold(std::vector<Record>& records, store::KeptElements& kept,
                             const store::FileStamp& stamp) {
    return {std::move(records), std::move(kept), stamp};
}

// Gives back the list, the kept elements and the stamp as the store left them. The three go
// together because take_in_outside_changes compares the stamp with the file: an old stamp beside a
// new list would make the window's own save look like an outside change.
template <class Record>
void put_back(store::HeldList<Record>& held, std::vector<Record>& records, store::KeptElements& kept,
              store::FileStamp& stamp) {
    records = std::move(held.records);
    kept = std::move(held.kept);
    stamp = held.stamp;
}

} // namespace

// Saves one change by lending notes_data to store::save_grade_change, then tells the pupil about a
// file kept aside or a change that was not applied. It needs an open account, since value() throws
// without one. That call and refuse_unreadable come before the list is lent, so an exception from
// either leaves notes_data in place.
store::SaveOutcome Plumaro::save_user_notes(const store::GradeChange& change) {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "notes.json");
    // Filled through the pointer given to save_grade_change. It is declared outside the block
    // because it is read after the lock object is gone, and the catch uses it to report a file
    // kept aside before the exception goes on.
    std::optional<store::DamagedFile> kept_aside;
    store::SaveOutcome outcome = store::SaveOutcome::written;
    {
        const store::DataFolderLock lock(base_path);
        // From here to put_back the real list is in held, not in notes_data; code added in between
        // has to work on held.
        store::HeldList<store::Grade> held = hold(notes_data, d->notes_kept, d->notes_stamp);
        // Work that waits for this save (the list on screen taking the change in) is done while the disk
        // flushes the file, with the window's list where it is kept; it then goes back to the save.
        std::optional<store::WhileFlushing> with_the_list;
        // With no work waiting, current() gives null, the optional stays empty and the save runs
        // without this step.
        if (store::WhileFlushing* waiting = store::WhileFlushing::current())
            with_the_list.emplace([this, &held, waiting] {
                // After this swap notes_data is the real list and held.records the emptied one;
                // the swap after run() reverses that. An exception leaving run() would skip the
                // second swap, and the save would go on with the emptied list.
                std::swap(notes_data, held.records);
                waiting->run(); // keeps its own exceptions
                std::swap(notes_data, held.records);
            });
        try {
            outcome = store::save_grade_change(folder, change, held, &kept_aside);
        } catch (...) {
            // The list goes back before the report, so that code reached from there finds
            // notes_data whole.
            put_back(held, notes_data, d->notes_kept, d->notes_stamp);
            if (kept_aside)
                report_damaged_file(*kept_aside, tr("Le carnet de notes repart de celui de cette fenêtre."));
            throw;
        }
        put_back(held, notes_data, d->notes_kept, d->notes_stamp);
    }
    if (kept_aside)
        report_damaged_file(*kept_aside, tr("Le carnet de notes repart de celui de cette fenêtre."));
    // An edit that found no note has not been kept, so it is shown as an error; the other kinds
    // get plain information. The outcome goes back to the caller either way.
    if (outcome == store::SaveOutcome::not_applied) {
        if (change.kind == store::GradeChange::Kind::several)
            platform().show_information(dialog_parent(), tr("Info"),
                                        tr("Ces notes n'étaient plus dans le carnet : elles ont déjà été "
                                           "supprimées ou modifiées sur un autre ordinateur."));
        else if (change.kind == store::GradeChange::Kind::edited)
            platform().show_error(
                dialog_parent(), tr("Erreur"),
                tr("Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée."));
        else
            platform().show_information(dialog_parent(), tr("Info"),
                                        tr("Cette note n'était plus dans le carnet : elle a déjà été "
                                           "supprimée ou modifiée sur un autre ordinateur."));
    }
    return outcome;
}

// Follows the same order as save_user_notes (lend, save, put back, report) for subjects_data and
// config.json, without the step for waiting work. An outcome other than written also brings the
// subject folders and an open settings window up to date.
store::SaveOutcome Plumaro::save_user_config(const store::TileChange& change) {
    const std::filesystem::path folder = get_user_path(current_user.value());
    refuse_unreadable(folder / "config.json");
    std::optional<store::DamagedFile> kept_aside;
    store::SaveOutcome outcome = store::SaveOutcome::written;
    {
        const store::DataFolderLock lock(base_path);
        store::HeldList<store::SubjectTile> held = hold(subjects_data, d->subjects_kept, d->subjects_stamp);
        try {
            outcome = store::save_tile_change(folder, change, held, &kept_aside);
        } catch (...) {
            put_back(held, subjects_data, d->subjects_kept, d->subjects_stamp);
            if (kept_aside)
                report_damaged_file(*kept_aside, tr("Les matières repartent de celles de cette fenêtre."));
            throw;
        }
        put_back(held, subjects_data, d->subjects_kept, d->subjects_stamp);
    }
    if (kept_aside)
        report_damaged_file(*kept_aside, tr("Les matières repartent de celles de cette fenêtre."));
    // Only a new colour or a new coefficient gets a message here; another kind of change that was
    // not applied is told by the outcome alone. A change has one kind, so at most one of these two
    // errors is shown.
    if (outcome == store::SaveOutcome::not_applied && change.kind == store::TileChange::Kind::recoloured)
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("La matière « %1 » n'est plus dans la liste : sa couleur n'a pas "
                                 "été changée.")
                                  .arg(QString::fromStdString(change.name)));
    if (outcome == store::SaveOutcome::not_applied && change.kind == store::TileChange::Kind::coefficient_set)
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("La matière « %1 » n'est plus dans la liste : son coefficient n'a pas "
                                 "été changé.")
                                  .arg(QString::fromStdString(change.name)));
    // Runs for not_applied too, since the list that came back may differ from the one on show even
    // when this change did not go in. The queued call has this as its context object, so Qt drops
    // it if the object is destroyed first.
    if (outcome != store::SaveOutcome::written) {
        setup_user_folders(); // tiles brought in get their folders
        // The settings window shows the list as it now is, once the handler that saved has returned
        // (it may be one of the window's rows).
        if (d->settings_window)
            QMetaObject::invokeMethod(
                this,
                [this] { run_guarded("showing the subjects anew", [this] { refresh_settings_window(); }); },
                Qt::QueuedConnection);
    }
    return outcome;
}

// Records the tile names as they stand now. take_in_conflict_copies hands them to
// store::take_in_tile_copies beside the current list, so they are rebuilt when
// take_in_outside_changes replaces subjects_data from the file.
void Plumaro::remember_subjects_base() {
    d->subjects_base.clear();
    d->subjects_base.reserve(subjects_data.size());
    for (const store::SubjectTile& tile : subjects_data)
        d->subjects_base.push_back(tile.name);
}

// Finds a tile again after the list may have been merged or reordered. A caller that noted
// position 2 for "Maths" gets 2 if that tile is still there, 3 if a tile was put in before it, and
// nullopt if the name is gone.
std::optional<std::size_t> Plumaro::tile_position(std::size_t idx, const std::string& name) const {
    // The range is tested first, as the list may have become shorter than idx.
    if (idx < subjects_data.size() && subjects_data[idx].name == name)
        return idx;
    for (std::size_t at = 0; at < subjects_data.size(); ++at)
        if (subjects_data[at].name == name)
            return at;
    return std::nullopt;
}

// Takes in the conflict copies of the accounts, tiles, grades, kept years and agenda in one pass,
// then shows a single message for all of them. It does nothing without an open account, or when
// called again during a pass.
void Plumaro::take_in_conflict_copies() {
    if (!current_user || d->taking_in)
        return;
    // While this is set the lists may be lent to the store, and a nested call would lend emptied
    // vectors. The failure path clears it too, or later calls would return at once.
    d->taking_in = true;
    QStringList lines;
    bool tiles_changed = false;
    bool agenda_changed = false;
    try {
        const std::filesystem::path folder = get_user_path(*current_user);
        std::vector<store::TakenIn> accounts;
        std::vector<store::TakenIn> tiles;
        std::vector<store::TakenIn> grades;
        std::vector<store::TakenIn> year_homework;
        std::vector<store::TakenIn> agenda;
        {
            // One lock covers the whole pass. Its block ends before the folders are set up and the
            // message is shown, so it is not held while the pupil reads.
            const store::DataFolderLock lock(base_path);
            // Copies are taken in only if their main file is not listed in unreadable_files. The
            // same test is made separately for config.json and notes.json, so one unreadable file
            // does not keep the others from being handled.
            if (std::find(d->unreadable_files.begin(), d->unreadable_files.end(), users_file) ==
                d->unreadable_files.end())
                accounts = store::take_in_account_copies(users_file, users);
            if (std::find(d->unreadable_files.begin(), d->unreadable_files.end(), folder / "config.json") ==
                d->unreadable_files.end()) {
                store::HeldList<store::SubjectTile> held =
                    hold(subjects_data, d->subjects_kept, d->subjects_stamp);
                try {
                    tiles = store::take_in_tile_copies(folder, held, &d->subjects_base);
                } catch (...) {
                    // The outer catch logs the failure and the program goes on, so a list left in
                    // held would be lost to the window.
                    put_back(held, subjects_data, d->subjects_kept, d->subjects_stamp);
                    throw;
                }
                put_back(held, subjects_data, d->subjects_kept, d->subjects_stamp);
            }
            if (std::find(d->unreadable_files.begin(), d->unreadable_files.end(), folder / "notes.json") ==
                d->unreadable_files.end()) {
                store::HeldList<store::Grade> held = hold(notes_data, d->notes_kept, d->notes_stamp);
                try {
                    grades = store::take_in_grade_copies(folder, held);
                } catch (...) {
                    put_back(held, notes_data, d->notes_kept, d->notes_stamp);
                    throw;
                }
                put_back(held, notes_data, d->notes_kept, d->notes_stamp);
            }
            // The school years kept: their files are only read by the gradebook, never held.
            for (store::TakenIn& taken : store::take_in_year_copies(folder, store::YearFile::grades)) {
                // Stays true once set: files that added 2 and then 0 grades leave it true. These
                // grades do not change the size of notes_data, so take_in_outside_changes relies
                // on this flag to show the gradebook again, and clears it.
                d->kept_year_grades_taken_in = d->kept_year_grades_taken_in || taken.added > 0;
                grades.push_back(std::move(taken));
            }
            year_homework = store::take_in_year_copies(folder, store::YearFile::agenda);
            agenda = store::take_in_agenda_copies(folder);
        }
        for (const store::TakenIn& taken : accounts)
            if (taken.added > 0)
                lines << taken_in_text(taken, TakenKind::accounts);
        for (const store::TakenIn& taken : tiles) {
            if (taken.added > 0) {
                lines << taken_in_text(taken, TakenKind::subjects);
                tiles_changed = true;
            }
        }
        for (const store::TakenIn& taken : grades)
            if (taken.added > 0)
                lines << taken_in_text(taken, TakenKind::grades);
        for (const store::TakenIn& taken : year_homework)
            if (taken.added > 0)
                lines << taken_in_text(taken, TakenKind::homework);
        for (const store::TakenIn& taken : agenda) {
            if (taken.added > 0) {
                lines << taken_in_text(taken, TakenKind::agenda);
                agenda_changed = true;
            }
        }
    } catch (const std::exception& failure) {
        d->taking_in = false;
        // The copies stay where they are, for the next look.
        diagnostic("the conflict copies could not be taken in: ", failure.what());
        return;
    }
    // Cleared before the steps below, so that a call made while they run is not turned away.
    d->taking_in = false;
    if (tiles_changed)
        setup_user_folders();
    if (agenda_changed)
        agenda_taken_in();
    if (lines.isEmpty())
        return;
    // The size is read before this closing line is added, so it counts the copies that brought
    // something: one gives the singular sentence, two or more the plural.
    lines << (lines.size() == 1
                  ? tr("La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date.")
                  : tr("Les copies sont gardées à côté, sous un nom qui finit par « .merged- » suivi de la "
                       "date."));
    platform().show_information(dialog_parent(), tr("Info"), lines.join(QLatin1Char('\n')));
}

// ---- Watching
// ----------------------------------------------------------------------------------------------

void Plumaro::watch_account_files() {
    // Starting again replaces the watcher and the timer instead of adding a second pair. It also
    // forgets the listed subject, so subject_listed has to be called after this, not before.
    stop_watching_account_files();
    if (!current_user)
        return;
    d->account_watcher = new QFileSystemWatcher(this);
    d->account_watcher->setObjectName(QStringLiteral("accountWatcher"));
    d->outside_change_timer = new QTimer(this);
    // Starting a running timer sets it back to its full interval. Events at 0, 100 and 200 ms
    // therefore lead to one look, at about 450 ms.
    d->outside_change_timer->setSingleShot(true);
    d->outside_change_timer->setInterval(settle_ms);
    connect_guarded(d->outside_change_timer, &QTimer::timeout, this, "taking in changes made outside",
                    [this] { take_in_outside_changes(); });
    const auto changed = [this](const QString&) {
        if (d->outside_change_timer != nullptr)
            d->outside_change_timer->start();
    };
    QObject::connect(d->account_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    QObject::connect(d->account_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    watch_paths();
}

// Adds the paths that are not watched yet and can be called as often as needed. The folders are
// watched beside the files, so that a file created or renamed into place is noticed even when it
// has no watch of its own.
void Plumaro::watch_paths() {
    if (d->account_watcher == nullptr || !current_user)
        return;
    const std::filesystem::path folder = get_user_path(*current_user);
    QStringList wanted;
    wanted << QString::fromStdString(base_path.string()) << QString::fromStdString(users_file.string())
           << QString::fromStdString(folder.string())
           << QString::fromStdString((folder / "config.json").string())
           << QString::fromStdString((folder / "notes.json").string());
    for (const store::SubjectTile& tile : subjects_data)
        if (const auto subject = store::contained_path(folder, tile.name))
            wanted << QString::fromStdString(subject->string());
    // A file replaced by a rename leaves the watch: it is watched again under its name.
    const QStringList watched = d->account_watcher->files() + d->account_watcher->directories();
    QStringList missing;
    // A missing path is passed over for now. When a file appears in a watched folder, the change
    // leads back here through take_in_outside_changes, and the path is then added.
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing << path;
    if (!missing.isEmpty())
        (void)d->account_watcher->addPaths(missing); // what cannot be watched is left out
}

// Can be called when nothing is watched, since deleting null does nothing. The pointers are set to
// null because watch_paths and the timer restarts test them.
void Plumaro::stop_watching_account_files() {
    delete d->account_watcher;
    d->account_watcher = nullptr;
    delete d->outside_change_timer;
    d->outside_change_timer = nullptr;
    d->listed_subject.clear();
    d->listed_entries.clear();
}

// Remembers what the subject screen shows. The names are sorted because a directory is read in no
// fixed order, and take_in_outside_changes compares them with a sorted list.
void Plumaro::subject_listed(const std::string& name, std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    d->listed_subject = name;
    d->listed_entries = std::move(entries);
}

// Runs once outside events have settled: reads the changed files again, takes in conflict copies,
// renews the watch, then redraws the screen on show if what it displays has changed.
void Plumaro::take_in_outside_changes() {
    if (!current_user)
        return;
    // Not under a dialog that waits for the pupil (a question, a progress dialog): its handler goes on
    // with the screen it started from. Looked at again once the dialog is gone.
    if (QApplication::activeModalWidget() != nullptr) {
        // The timer fires once only, so it is started again here; while the dialog stays open,
        // this repeats every settle_ms.
        if (d->outside_change_timer != nullptr)
            d->outside_change_timer->start();
        return;
    }
    const std::filesystem::path folder = get_user_path(*current_user);
    bool tiles_changed = false;
    bool grades_changed = false;
    // Read without keeping anything aside: a file caught half-written by a program that writes in place
    // is looked at again at its next change.
    if (const store::FileStamp now = store::stamp_of(folder / "config.json"); now != d->subjects_stamp) {
        std::string why;
        if (auto read = store::peek_tiles(folder, why)) {
            // Compared before the move below empties read->records. A file rewritten with the same
            // tiles gets its new stamp but causes no redraw.
            tiles_changed = !(read->records == subjects_data);
            subjects_data = std::move(read->records);
            d->subjects_kept = std::move(read->kept);
            d->subjects_stamp = read->stamp;
            remember_subjects_base();
        }
    }
    if (const store::FileStamp now = store::stamp_of(folder / "notes.json"); now != d->notes_stamp) {
        std::string why;
        if (auto read = store::peek_grades(folder, why)) {
            grades_changed = !(read->records == notes_data);
            notes_data = std::move(read->records);
            d->notes_kept = std::move(read->kept);
            d->notes_stamp = read->stamp;
        }
    }
    if (const std::optional<store::UserTable> table = store::peek_users(users_file)) {
        // Only an account that this window still knows is put back, and users is then not replaced
        // by the table that lacks it. In the other cases the table from the file takes its place.
        if (!table->contains(*current_user) && users.contains(*current_user)) {
            // The open account was taken out of users.json by another computer's older table: put back.
            try {
                const store::DataFolderLock lock(base_path);
                store::keep_account(users_file, *current_user, users);
            } catch (const std::exception& failure) {
                diagnostic("the open account could not be put back in users.json: ", failure.what());
            }
        } else {
            users = *table;
        }
    }
    // Counted after the files were read again, so that a difference comes from the conflict copies
    // alone: 30 grades before and 32 after mean that the gradebook has to be redrawn.
    const std::size_t tiles_before = subjects_data.size();
    const std::size_t grades_before = notes_data.size();
    take_in_conflict_copies();
    tiles_changed = tiles_changed || subjects_data.size() != tiles_before;
    grades_changed = grades_changed || notes_data.size() != grades_before || d->kept_year_grades_taken_in;
    d->kept_year_grades_taken_in = false;
    if (tiles_changed)
        setup_user_folders();
    // Comes after the tiles and their folders are up to date, so new subject folders are watched
    // as well as files that a rename replaced.
    watch_paths();

    // The settings window shows the tiles as they now are, with what the pupil typed in it.
    if (tiles_changed)
        refresh_settings_window();
    // The screen on show follows; other secondary windows and what is typed in them stay as they are.
    QWidget* container = main_container;
    if (container == nullptr)
        return;
    // The screen is recognised by the object name of its heading, and at most one branch runs. New
    // grades alone do not redraw the dashboard.
    if (container->findChild<QLabel*>(QStringLiteral("dashboardHeading")) != nullptr) {
        if (tiles_changed)
            show_dashboard();
    } else if (container->findChild<QLabel*>(QStringLiteral("gradebookHeading")) != nullptr) {
        if (grades_changed || tiles_changed)
            show_gradebook();
    } else if (container->findChild<QLabel*>(QStringLiteral("subjectHeading")) != nullptr &&
               !d->listed_subject.empty()) {
        // A copy, so that the name stays valid if listed_subject is changed while open_subject
        // runs.
        const std::string subject = d->listed_subject;
        const auto place = store::contained_path(folder, subject);
        std::vector<std::string> entries;
        // With an error code, a folder that cannot be opened gives an empty range instead of an
        // exception from the constructor. The entries then stay empty, as they do when there is no
        // contained path.
        std::error_code error;
        if (place)
            for (const auto& entry : std::filesystem::directory_iterator(*place, error))
                entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        // Both lists are sorted, so only a real difference counts: a.pdf and b.pdf on show against
        // a.pdf, b.pdf and c.pdf on disk opens the subject again.
        if (entries != d->listed_entries || tiles_changed)
            open_subject(subject);
    }
}

} // namespace plumaro
