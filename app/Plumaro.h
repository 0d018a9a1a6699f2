#pragma once
// The application: one main window holding all the state of a run and one method per screen and per
// user action. Screens replace one another through clear_screen() and are rebuilt from this state at
// every visit; every change goes to the data store (store/) at once. The bodies of the screens live in
// the folder of their screen: screens/accounts, screens/workspace, screens/gradebook, assistant/.
// Everything that talks to the desktop goes through Platform.
//
// Where each group of methods below is defined (each screen folder's main header lists its files):
//   Shell                   app/Plumaro.cpp; offer_undo in app/undo_bar.cpp, receive_files in
//                           screens/workspace/import_window.cpp
//   Data store              app/store_bridge.cpp; the merged saves (save_user_config and
//                           save_user_notes with a change), conflict copies, the watch over the account's
//                           files and tile_position in app/sync_bridge.cpp
//   Accounts                screens/accounts/ (accounts.h)
//   Workspace, chapters     screens/workspace/ (workspace.h); backup_account in account_backup.cpp,
//                           restore_account and open_restore_window in screens/accounts/
//   Gradebook, terms,       screens/gradebook/ (gradebook_private.h)
//   grades brought in
//   Agenda                  screens/agenda/ (agenda_screen.h)
//   Assistant               assistant/chat_screen.cpp
//   Building blocks, report_failure, report_damaged_file: app/Plumaro.cpp
// The run's private plumbing (locks, pending files, kept elements, watchers) is one private object,
// defined in app/plumaro_private.h for the few files that use it.

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/text_table.h"
#include "store/account_table.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace plumaro {

class Platform;    // app/platform.h
struct DataFolder; // app/data_folder.h
namespace store {
struct SubjectTile; // store/records.h
struct Grade;
struct DamagedFile; // store/user_files.h
struct GradeChange; // store/merge.h
struct TileChange;
enum class SaveOutcome;
} // namespace store
namespace gradebook {
struct ImportTable;
}
namespace workspace {
struct EntryDetails;
}
namespace archive {
class CheckedArchive;
}

class Plumaro : public QMainWindow {
    Q_OBJECT

public:
    // Reads the account table and shows the login screen. `base` overrides the data folder (tests).
    explicit Plumaro(Platform& platform, std::optional<std::filesystem::path> base = std::nullopt,
                     QWidget* parent = nullptr);
    // The same with the data folder the launch has already found and prepared.
    Plumaro(Platform& platform, const DataFolder& data_folder, QWidget* parent = nullptr);
    ~Plumaro() override;

    // ---- State of the run -------------------------------------------------------------------------
    std::filesystem::path base_path;
    std::filesystem::path users_file;
    store::UserTable users;
    std::optional<std::string> current_user;
    QString current_lang = QStringLiteral("Français");
    bool show_pass = false;
    const TextTable txt;
    QFrame* main_container = nullptr;
    std::vector<store::SubjectTile> subjects_data;
    std::vector<store::Grade> notes_data;
    // Grades added with "Simuler une note": shown on the gradebook screen only, never saved, dropped when
    // the pupil leaves that screen.
    std::vector<store::Grade> simulated_grades;
    int tutorial_page = 0;

    // Handles to widgets of the current screen; null once their screen is gone.
    QPointer<QComboBox> lang_menu;
    QPointer<QLineEdit> u_entry;
    QPointer<QLineEdit> p_entry;
    QPointer<QPlainTextEdit> chat;
    QPointer<QLineEdit> entry_bot;

    // ---- Shell (app/) ---------------------------------------------------------------------------------
    void clear_screen();                                   // also forgets the handles of the screen it clears
    QString text(const QString& key) const;                // txt[current_lang][key]
    QString display_name(const std::string& stored) const; // translated default subject, else as stored
    bool is_resizable() const { return resizable_; }
    Platform& platform() { return platform_; }

    // ---- Data store (app/store_bridge.cpp) ------------------------------------------------------------
    void load_users();
    // At a first start the empty account table is written beside the window, so that it does not hold up
    // the first paint; this waits until it is on disk (done before any save of the table, and when the
    // window goes). Its failure is written to the diagnostic output, as a failed start-up step is.
    void finish_start_up_writes();
    // The three changes a window makes to the account table, each saved under the data folder's lock
    // over the table as it stands on disk; `users` changes only once saved. false (after a French
    // dialog) when nothing was saved.
    bool save_new_account(const std::string& name, const store::AccountRecord& record);
    bool save_tutorial_done();
    bool save_password_upgrade(const std::string& name, const std::string& typed);
    std::filesystem::path get_user_path(const std::string& name) const; // throws when it leaves base_path
    void load_user_config();
    void save_user_config();
    void load_user_notes();
    void save_user_notes();
    void setup_user_folders();
    // Login or sign-up: takes the account (open in one window at a time), then sets the current user and
    // loads its tiles and grades and makes its subject folders (saying in one dialog which could not be
    // made). False, with nothing changed, when the account is open in another window. Throws when its
    // folder or first config.json cannot be saved, with the current user, tiles and grades as before.
    bool enter_account(const std::string& name);
    // One change of the pupil's to the tiles or the grades, already made in memory, saved over the file as
    // it stands on disk now (a sync tool may have brought another computer's changes): the file as this
    // window last saw it gets the list as it is; a file changed since gets this one change applied to what
    // it holds. On return the list in memory is the file; a change that no longer applies is said (French
    // dialog) and `not_applied` returned. Throws on a failure with the list in memory as it was.
    store::SaveOutcome save_user_config(const store::TileChange& change);
    store::SaveOutcome save_user_notes(const store::GradeChange& change);
    // Conflict copies that sync tools left beside users.json, config.json and notes.json: what they hold
    // that the files lack is added and the copies set aside; one "Info" says how much came back from where.
    void take_in_conflict_copies();
    // The three files and the subject folders are watched while a pupil is logged in: a change from
    // outside is read and the dashboard, gradebook or subject screen shown anew within a second.
    void watch_account_files();
    void stop_watching_account_files();
    void take_in_outside_changes();
    // The subject screen tells which entries it lists, so that a change of the folder is shown only when
    // it changes what the screen lists.
    void subject_listed(const std::string& name, std::vector<std::string> entries);
    // Why the data folder cannot be used (French), said at start; nothing when it can.
    const std::optional<QString>& data_folder_problem() const;

    // ---- Accounts (screens/accounts/) -----------------------------------------------------------------
    void show_login();
    void change_lang(const QString& choice);
    void toggle_pass();
    void check_auth();
    void logout();
    void show_create_account();
    void show_tutorial();
    void show_tutorial_page();
    void next_tutorial();
    void finish_tutorial();

    // ---- Workspace (screens/workspace/) ---------------------------------------------------------------
    void show_dashboard();
    void open_subject(const std::string& name);
    void import_file();
    // The window "Importer vers..." for these files: a click on a subject imports them all there.
    void open_import_window(const QStringList& files);
    // Copies the files into the subject's folder under one progress dialog; a file that cannot be
    // copied does not stop the others, and one dialog lists those that failed. Returns the files that
    // were not imported (failed, or left when the pupil cancelled). `over` is the window the progress
    // dialog sits on (the main window when null).
    QStringList import_files(const std::string& stored_name, const QStringList& files,
                             QWidget* over = nullptr);
    void show_search();
    void show_settings();
    // The open settings window's rows made again from the tiles as they now are (changed on another
    // computer), what the pupil typed in a row kept in the row of the same subject.
    void refresh_settings_window();
    QWidget* settings_rows(QWidget* pop, const std::optional<std::string>& owner);
    void rename_sub(std::size_t idx, const QString& new_name);
    void pick_color(std::size_t idx);
    void del_sub(std::size_t idx, QWidget* pop);
    void add_subject();
    // ---- A subject's sub-folders ("chapters", screens/workspace/subject_screen.cpp, move_window.cpp) ---
    // The subject screen showing the folder `sub` of the subject's folder (empty: the subject's own).
    void open_chapter(const std::string& name, const std::filesystem::path& sub);
    // import_files into the folder `sub` of the subject's folder.
    QStringList import_files_into(const std::string& stored_name, const std::filesystem::path& sub,
                                  const QStringList& files, QWidget* over = nullptr);
    // "Déplacer vers…": the window listing the folders of the subject the entry can go to.
    void open_move_window(const std::string& name, const std::filesystem::path& sub,
                          const workspace::EntryDetails& entry);
    // How the subject screens sort their entries, kept for the run (workspace::SortKey, as a number).
    int subject_sort_key = 0;
    bool subject_sort_descending = false;

    // ---- Account archive (screens/workspace/account_backup.cpp, screens/accounts/account_restore.cpp) ---
    void backup_account();  // "Sauvegarder mon compte" in the settings: the account in one ZIP file
    void restore_account(); // "Restaurer un compte" on the login screen: a new account, or a merge
    // The window that asks the existing account's password before a backup of that name is merged into it.
    void open_restore_window(std::shared_ptr<archive::CheckedArchive> checked, const std::string& name);
    // Where the tile a settings row was made for stands now: at `idx` when it is still there, else the first
    // tile of that stored name; nothing once no tile has it.
    std::optional<std::size_t> tile_position(std::size_t idx, const std::string& name) const;

    // ---- Gradebook (screens/gradebook/) ---------------------------------------------------------------
    void show_gradebook();
    void add_grade_window();
    void edit_grade_window(const store::Grade& grade); // "Modifier la note", saved in place
    void simulate_grade_window();                      // "Simuler une note", never saved
    void delete_grade(const store::Grade& note_obj);
    void remove_simulated_grade(std::size_t index);
    void calc_overall_average();
    void open_goal_window();    // "Objectif": the grade needed for an average wanted
    void show_progress_chart(); // "Graphique"
    void export_grades();       // "Exporter": CSV or PDF
    // ---- Terms and subject coefficients (screens/gradebook/terms_window.cpp) ---------------------------
    void open_terms_window(); // "Périodes": trimesters or semesters and their dates
    // "Nouvelle année scolaire": the year's grades and terms kept in "notes-2025-2026.json" (and
    // "terms-2025-2026.json"), the gradebook started empty. `terms_window` closes once it is done.
    void start_new_school_year(QWidget* terms_window);
    // The subject coefficient typed in the settings row of the tile at `idx` (0 to 20, saved as "coef").
    void set_subject_coef(std::size_t idx, const QString& typed);
    // The term the gradebook shows, by its place among the year's terms; nothing for "Toute l'année".
    // Chosen for `period_owner`: another account starts at its current term.
    std::optional<std::size_t> shown_period;
    std::optional<std::string> period_owner;
    // The saved grades of that term while the gradebook lists them (empty for the whole year).
    std::vector<store::Grade> period_grades;
    // The kept school year the gradebook shows, read-only, by the year it starts in; nothing: this year.
    std::optional<int> shown_year;
    // ---- Grades brought in (screens/gradebook/import_grades_window.cpp)
    // ------------------------------------
    void import_grades(); // "Importer des notes": a CSV file
    void paste_grades();  // "Coller des notes": a table copied from a web page
    // Told once an import is saved, with the way to take it back.
    void grades_imported(const QString& message, std::function<void()> undo);

    // ---- Agenda (screens/agenda/) ----------------------------------------------------------------------
    void show_agenda();
    // "Ajouter un devoir", or "Modifier le devoir" for the entry with that id.
    void open_homework_window(const std::string& entry_id = {});
    // "Ajouter un cours", or "Modifier le cours" for the lesson with that id.
    void open_lesson_window(const std::string& lesson_id = {});
    // The add-grade window with the subject and the title of a past test filled in.
    void add_grade_window_for(const std::string& subject, const QString& title);
    // A secondary window of the agenda (the calendar import's preview), closed at logout.
    QWidget* open_agenda_window(const char* object_name, const QString& title, QSize size) {
        return open_secondary_window(object_name, title, size, /*kept_above=*/false);
    }
    // An agenda element was deleted; `restore` puts it back (for the undo bar).
    void agenda_entry_deleted(const QString& message, std::function<void()> restore);
    // agenda.json gained elements from a conflict copy: the agenda held is read again and the agenda
    // screen or the dashboard on show is drawn anew.
    void agenda_taken_in();
    // The agenda of the logged-in pupil and its reminders (screens/agenda/agenda_session.h), made at the
    // first dashboard after a login.
    QPointer<QObject> agenda_session;

    // ---- Assistant (screens/chat/chat_screen.cpp) -----------------------------------------------------
    void open_bot();
    void clear_chat();
    void bot_engine();

protected:
    // ---- Building blocks shared by the screens ----------------------------------------------------------
    // Sets the window size; fixed until the first dashboard, resizable from then on.
    void set_screen_size(int width, int height);
    void make_resizable();

    // A panel that fills the screen container.
    QWidget* add_screen_panel(const QString& background);
    // A top-level window owned by the main window, deleted when closed; the caller fills and shows it.
    QWidget* open_secondary_window(const char* object_name, const QString& title, QSize size,
                                   bool kept_above);
    // A column on the panel whose widgets are stacked from the top and centred across.
    QVBoxLayout* add_centred_column(QWidget* panel);

    // The frame of the inner screens: a side bar 180 wide whose first button "←" returns to the
    // dashboard, and a content area with 20 on the left and right, scrollable or plain.
    struct InnerFrame {
        QWidget* side_bar = nullptr;
        QPushButton* back = nullptr;            // "←"; Esc on the screen does what it does
        QVBoxLayout* side_bar_layout = nullptr; // add the screen's own side-bar buttons here
        QScrollArea* scroll = nullptr;          // null for a plain content area
        QWidget* content = nullptr;
        QVBoxLayout* content_layout = nullptr;
    };
    InnerFrame build_inner_frame(bool scrollable);
    // A full-width side-bar button with 5 above and below.
    QPushButton* add_side_bar_button(InnerFrame& frame, const QString& label, const QString& background,
                                     const char* object_name);

    // "Erreur" dialog about a damaged file that was kept aside.
    void report_damaged_file(const store::DamagedFile& damaged, const QString& consequence);

public:
    // "Erreur" dialog for an action that could not be carried out: what was not done (a whole French
    // sentence, such as "La note n'a pas pu être enregistrée.") and, on the next line, why in plain
    // words. The caller has already put its in-memory state back as it was before the action. The
    // failure also goes to standard error, as the handler guard does for the unexpected ones.
    void report_failure(const QString& what_was_not_done, const std::exception& failure);

    // Files handed to the application from its command line or by a second launch: the import window
    // opens for them once a pupil is logged in (after the login when the login screen is up).
    void receive_files(const QStringList& paths);

    // The bar at the bottom of the window saying what was just deleted, with "Annuler" (and Ctrl+Z)
    // running `undo` for 10 seconds or until the next action; without `undo`, the bar only says it.
    void offer_undo(const QString& message, std::function<void()> undo);

protected:
protected:
    // Notes the widget each input event goes to (the last one outlives its screen, see clear_screen).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform& platform_;
    bool resizable_ = false;
    // The run's private plumbing (app/plumaro_private.h): locks, files waiting to be offered, kept
    // elements, the first start's pending write, the watch over the account's files.
    struct Private;
    std::unique_ptr<Private> d;

    void close_account_windows();

    bool save_account_change(const store::AccountChange& change, const QString& what_was_not_done);
    void report_unreadable_file(const std::filesystem::path& file, int error, const QString& consequence);
    void refuse_unreadable(const std::filesystem::path& file) const; // throws for an unreadable file
    void report_unusable_elements();                                 // once per login

    // Gradebook: the preview of grades brought in (import_grades_window.cpp)
    void open_import_preview(gradebook::ImportTable table, const QString& source);
    // Sync (app/sync_bridge.cpp)
    void watch_paths();
    void remember_subjects_base();

    // Workspace
    // Opens the import window for the files handed over by receive_files, once a pupil is logged in.
    void offer_pending_files();
    // The window a dialog should sit on: the active window of this application, else the main window.
    QWidget* dialog_parent();
};

} // namespace plumaro
