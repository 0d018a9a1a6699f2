#pragma once
// The run's private plumbing of the main window (app/Plumaro.h): the account lock, the files handed over
// and not yet offered, the secondary windows to close at logout, what the data store keeps between a
// read and the next save, and the watch over the account's files. Included only by the files that use it
// (the shell, the store and sync bridges, and the few screen files named in the members below), so that
// a change here rebuilds those alone.

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/Plumaro.h"
#include "app/account_lock.h"
#include "store/merge.h"
#include "store/store.h"

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace plumaro {

struct Plumaro::Private {
    // The widget that received the last click or key: its handler may still be running when the screen
    // is cleared, so it outlives the screen until control is back in the event loop.
    QPointer<QWidget> input_receiver;
    QStringList pending_files; // handed over by receive_files, not yet offered for import
    // The secondary windows opened for the logged-in pupil; all of them close at logout.
    std::vector<QPointer<QWidget>> account_windows;
    QPointer<QWidget> settings_window; // at most one at a time (settings_window.cpp)
    QString last_import_folder;        // where the pupil's last imported file came from
    bool files_from_launch = false;    // the import window about to open is for files named at a launch

    std::optional<QString> data_folder_problem;
    AccountLock account_lock; // held while current_user is set

    // Data store (app/store_bridge.cpp)
    store::KeptElements subjects_kept; // elements of config.json that could not be used, written back
    store::KeptElements notes_kept;    // the same for notes.json
    std::vector<std::filesystem::path> unreadable_files; // never written over in this run
    std::future<void> empty_table_written;               // the first start's {} (finish_start_up_writes)

    // Sync (app/sync_bridge.cpp)
    store::FileStamp subjects_stamp; // config.json as this window last read or wrote it
    // The tiles' stored names as this window last read them from config.json (not as it wrote them): a
    // conflict copy does not bring back a tile deleted or renamed here since.
    std::vector<std::string> subjects_base;
    store::FileStamp notes_stamp; // notes.json as this window last read or wrote it
    QFileSystemWatcher* account_watcher = nullptr;
    QTimer* outside_change_timer = nullptr;
    std::string listed_subject;              // the subject screen on show, by stored name
    std::vector<std::string> listed_entries; // and the entries it lists, sorted
    bool taking_in = false;
    bool kept_year_grades_taken_in = false; // since the last look: a kept year shown is shown anew
};

} // namespace plumaro
