// A window on a data folder that another program changes (as a sync tool brings another computer's
// changes): saves merged with the file, screens shown anew, conflict copies taken in.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "screens/workspace/entry_list.h"
#include "screens/workspace/search_results.h"
#include "store/account_table.h"
#include "store/file_seam.h"
#include "store/merge.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// Builds one element of notes.json as text. The value goes in as written, so "15.0" stays 15.0 in
// the file, and the subject is not escaped, so it must hold no quote or backslash. The indentation
// matters: the new school year test compares the program's file byte for byte with text built
// here.
std::string grade(const std::string& date, const std::string& value, const std::string& subject) {
    return "  {\n    \"date\": \"" + date + "\",\n    \"value\": " + value +
           ",\n    \"scale\": 20,\n    \"subject\": \"" + subject + "\"\n  }";
}

// Joins ready-made elements into a JSON array: a comma and a newline after each but the last,
// which gets the newline alone. No elements give "[\n]", and there is no newline after the closing
// bracket. Callers compare this text with whole files, so a change in spacing breaks them.
std::string list_of(const std::vector<std::string>& elements) {
    std::string out = "[\n";
    for (std::size_t at = 0; at < elements.size(); ++at)
        out += elements[at] + (at + 1 < elements.size() ? ",\n" : "\n");
    return out + "]";
}

// As a sync tool puts a file in place: written beside it, then renamed over it.
void replace_from_outside(const fs::path& file, const std::string& content) {
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. For notes.json its name is ".syncthing.notes.json.tmp", a kind of name the window is
    // expected to ignore.
    const fs::path temporary = file.parent_path() / (".syncthing." + file.filename().string() + ".tmp");
    write_file(temporary, content);
    // Renaming over an existing file replaces it in one step, so a reader finds the old content or
    // the new, never a half-written file.
    fs::rename(temporary, file);
}

// Lets the window finish what a click or a call has queued. Deferred deletions are sent explicitly
// because processEvents alone may leave them waiting, and a closed or rebuilt widget would still
// be found by its object name. This handles what is pending now and waits for nothing, so a change
// that the window must notice by itself is polled with QTRY macros instead.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Reduces grades to their values in list order, so a comparison checks the order and the absence
// of duplicates as well as the content.
std::vector<double> values(const std::vector<store::Grade>& grades) {
    std::vector<double> out;
    for (const store::Grade& one : grades)
        out.push_back(one.value);
    return out;
}

// Keeps list order, since a tile's place is what rename_sub and the settings rows count by.
std::vector<std::string> names(const std::vector<store::SubjectTile>& tiles) {
    std::vector<std::string> out;
    for (const store::SubjectTile& tile : tiles)
        out.push_back(tile.name);
    return out;
}

// Reads the gradebook's rows as the model displays them. With no grade list on screen the result
// is empty, which lets a polling check go on while the screen is being rebuilt.
QStringList grade_rows(Plumaro& window) {
    QStringList out;
    auto* view = window.findChild<QListView*>(QStringLiteral("gradeList"));
    if (view == nullptr)
        return out;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        out << view->model()->index(row, 0).data().toString();
    return out;
}

// Collects the dashboard's tile captions by the prefix of the buttons' object names, so a caller
// need not know how many tiles there are or how they are numbered.
QStringList tile_texts(Plumaro& window) {
    QStringList out;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->objectName().startsWith(QStringLiteral("tileButton_")))
            out << button->text();
    return out;
}

// A running window with "zoe" logged in. The order of the members matters: they are destroyed in
// reverse, so the window goes before the home whose files it uses, and `user` is computed from a
// `home` that already exists.
struct LoggedIn {
    TestHome home;
    std::unique_ptr<Plumaro> window;
    fs::path user = home.user_dir("zoe");

    // The account and the notes are written before the window starts, so the login reads them like
    // any existing data. With the default argument no notes.json is written here.
    explicit LoggedIn(const std::string& notes = {}) {
        home.add_account("zoe", "secret");
        if (!notes.empty())
            write_file(user / "notes.json", notes);
        window = home.start();
        log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
        settle();
    }

    // Opens the window for adding a grade from the gradebook and returns it, or null when none
    // appeared. The events are settled first so that the gradebook's button is there to be
    // clicked.
    QWidget* open_add_window() {
        window->show_gradebook();
        settle();
        click(find<QPushButton>(window.get(), QStringLiteral("addGradeButton")));
        // The lookup may return several windows of this name; the last one found is taken as the
        // one just opened.
        const auto windows = window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
        return windows.isEmpty() ? nullptr : windows.last();
    }
};

} // namespace

// Checks that the window and another program can change the same data folder without losing each
// other's work. An outside change reaches the window in two ways: a save made before the event
// loop has run must find it in the file, or the window must notice it by itself while a QTRY macro
// runs the loop. Each test builds its own TestHome, so they share no files. The checks compare
// three things that must agree: the file, the window's lists and what is on screen, along with the
// dialogs recorded by the home's platform.
class OutsideChangesTest : public QObject {
    Q_OBJECT

private slots:
    void a_save_goes_on_top_of_what_came_from_outside();
    void a_grade_gone_elsewhere_is_not_edited_nor_deleted();
    void screens_follow_changes_from_outside_and_keep_typed_text();
    void subject_screen_follows_its_folder_without_sync_tool_files();
    void conflict_copies_are_taken_in_at_login();
    void a_conflict_copy_arriving_while_open_is_taken_in();
    void the_open_account_taken_out_of_the_table_comes_back();
    void settings_rows_act_on_their_tile_wherever_it_now_stands();
    void a_tile_renamed_here_does_not_come_back_from_a_conflict_copy();
    void copies_of_kept_years_are_taken_in();
    void two_tiles_of_one_name_are_each_their_own();
    void a_new_year_takes_what_is_no_grade_out_once();
    void a_damaged_tile_list_replaced_during_the_login_is_shown_as_it_came();
    void a_copy_of_the_agenda_brings_its_homework_into_the_agenda_shown();
};

// The fault found: grades [15, 18] and a tile "Physique" brought by a sync while the pupil is logged in
// were erased by her next grade.
void OutsideChangesTest::a_save_goes_on_top_of_what_came_from_outside() {
    // The window loads [15]. The value 9 is typed before the outside change, so the add window was
    // opened on the older list.
    LoggedIn pupil(list_of({grade("01/12/2026", "15.0", "Maths")}));
    QWidget* added = pupil.open_add_window();
    QVERIFY(added != nullptr);
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("9"));

    // No turn of the event loop between the sync and the save: the window has not seen the change.
    replace_from_outside(pupil.user / "notes.json", list_of({grade("01/12/2026", "15.0", "Maths"),
                                                             grade("02/12/2026", "18.0", "Physique")}));
    // The ten default tiles plus "Physique" at index 10, so the outside list differs from the
    // window's by one tile at its end.
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    replace_from_outside(pupil.user / "config.json", store::tiles_saved_form(tiles));
    // A save written from the window's own list would leave [15, 9]. The expected [15, 18, 9]
    // takes the file's grades first and puts the new one last.
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    settle();

    QCOMPARE(values(store::read_user_notes(pupil.user).value), (std::vector<double>{15.0, 18.0, 9.0}));
    QCOMPARE(values(pupil.window->notes_data), (std::vector<double>{15.0, 18.0, 9.0}));
    // One matching row, not merely some: the grade brought from outside is shown, and shown once.
    QCOMPARE(grade_rows(*pupil.window).filter(QStringLiteral("18")).size(), 1);
    QVERIFY(pupil.home.platform.dialogs.empty());

    // A tile renamed now goes on top of the list with "Physique".
    pupil.window->rename_sub(6, QStringLiteral("Arts plastiques"));
    settle();
    const std::vector<std::string> expected = {"Maths",      "Français", "Anglais",         "Histoire",
                                               "Géographie", "Techno",   "Arts plastiques", "Musique",
                                               "Euro",       "Mentello", "Physique"};
    QCOMPARE(names(store::read_user_config(pupil.user).value), expected);
    QCOMPARE(names(pupil.window->subjects_data), expected);
    // A tile that came through the file gets its subject folder too, although nobody added it in
    // this window.
    QVERIFY(fs::is_directory(pupil.user / "Physique"));
}

void OutsideChangesTest::a_grade_gone_elsewhere_is_not_edited_nor_deleted() {
    LoggedIn pupil(list_of({grade("01/12/2026", "15.0", "Maths"), grade("02/12/2026", "12.0", "Maths")}));
    pupil.window->show_gradebook();
    settle();
    // A copy, not a reference: notes_data changes when the window takes in the file, and the
    // deletion has to be asked for with the grade as it was shown.
    const store::Grade fifteen = pupil.window->notes_data[0];
    const std::string elsewhere = list_of({grade("03/12/2026", "7.0", "Anglais")});
    // Both grades the window knows are replaced by a single other one, so the 15 to be deleted has
    // no match in the file.
    replace_from_outside(pupil.user / "notes.json", elsewhere);

    pupil.window->delete_grade(fifteen);
    settle();
    QCOMPARE(store::read_user_notes(pupil.user).value.size(), std::size_t(1));
    // Comparing bytes is stricter than counting grades: the refused deletion must leave the other
    // computer's text exactly as it came.
    QCOMPARE(read_file(pupil.user / "notes.json"), elsewhere);
    QCOMPARE(pupil.home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(pupil.home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(pupil.home.platform.last_dialog().text,
             QStringLiteral(
                 "Cette note n'était plus dans le carnet : elle a déjà été supprimée ou modifiée sur un "
                 "autre ordinateur."));
    QCOMPARE(values(pupil.window->notes_data), (std::vector<double>{7.0})); // the window shows the disk

    // An edit of a grade the window still shows but that the file no longer holds.
    pupil.home.platform.clear();
    // Here the window is given time to take in the change, because the edit has to start from a
    // grade it really shows: the 12.
    replace_from_outside(pupil.user / "notes.json", list_of({grade("02/12/2026", "12.0", "Maths")}));
    QTRY_COMPARE_WITH_TIMEOUT(values(pupil.window->notes_data), (std::vector<double>{12.0}), 1000);
    pupil.window->edit_grade_window(pupil.window->notes_data[0]);
    settle();
    const auto windows = pupil.window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
    QVERIFY(!windows.isEmpty());
    find<QLineEdit>(windows.last(), QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("13"));
    // The 12 goes away after its edit window was opened and 13 typed, right before the save. The
    // 13 must neither replace the 7 nor be added beside it.
    replace_from_outside(pupil.user / "notes.json", elsewhere);
    click(find<QPushButton>(windows.last(), QStringLiteral("saveGradeButton")));
    settle();
    // The file still holds the single 7, byte for byte, so the edit was dropped whole.
    QCOMPARE(read_file(pupil.user / "notes.json"), elsewhere);
    QCOMPARE(pupil.home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(pupil.home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(pupil.home.platform.last_dialog().text,
             QStringLiteral("Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée."));
    QCOMPARE(values(pupil.window->notes_data), (std::vector<double>{7.0}));
}

void OutsideChangesTest::screens_follow_changes_from_outside_and_keep_typed_text() {
    LoggedIn pupil(list_of({grade("01/12/2026", "15.0", "Maths")}));
    QWidget* added = pupil.open_add_window();
    QVERIFY(added != nullptr);
    auto* value = find<QLineEdit>(added, QStringLiteral("gradeValueEdit"));
    // This value stays unsaved through the test; it stands for work in progress that a refresh of
    // the screens must not wipe.
    type_into(value, QStringLiteral("17,5"));

    replace_from_outside(pupil.user / "notes.json", list_of({grade("01/12/2026", "15.0", "Maths"),
                                                             grade("02/12/2026", "4.0", "Anglais")}));
    // No click or call prompts the window here. The macro runs the event loop for up to a second,
    // and in that time the window has to notice the new file by itself.
    QTRY_COMPARE_WITH_TIMEOUT(pupil.window->notes_data.size(), std::size_t(2), 1000);
    // The date, value, scale and subject of the first grade contain no 4, so a matching row comes
    // from the grade brought from outside.
    QTRY_VERIFY_WITH_TIMEOUT(!grade_rows(*pupil.window).filter(QStringLiteral("4")).isEmpty(), 1000);
    QVERIFY(added->isVisible());
    // `value` still points to the same field, so this also requires the open add window to have
    // been kept and not built again.
    QCOMPARE(value->text(), QStringLiteral("17,5"));
    QVERIFY(pupil.home.platform.dialogs.empty());

    // The dashboard follows the tiles.
    added->close();
    pupil.window->show_dashboard();
    settle();
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    // The dashboard is on screen when the list arrives, so its buttons must be rebuilt without the
    // pupil leaving and coming back.
    replace_from_outside(pupil.user / "config.json", store::tiles_saved_form(tiles));
    QTRY_VERIFY_WITH_TIMEOUT(tile_texts(*pupil.window).contains(QStringLiteral("Physique")), 1000);
    QVERIFY(fs::is_directory(pupil.user / "Physique"));
    QVERIFY(pupil.home.platform.dialogs.empty());
}

void OutsideChangesTest::subject_screen_follows_its_folder_without_sync_tool_files() {
    LoggedIn pupil;
    write_file(pupil.user / "Maths" / "cours.pdf", "%PDF");
    pupil.window->open_subject("Maths");
    settle();
    // Gives 0 while no entry list exists, so that the polling below can continue if the screen is
    // replaced in the meantime.
    const auto count = [&] {
        auto* list = pupil.window->findChild<workspace::EntryList*>(QStringLiteral("entryList"));
        return list != nullptr ? list->entry_count() : std::size_t(0);
    };
    QCOMPARE(count(), std::size_t(1));

    // A sync tool's own files come and go: nothing to show.
    fs::create_directory(pupil.user / "Maths" / ".stfolder");
    // Together with the folder above, these are the kinds of entry to leave out: a settings file
    // and two unfinished downloads, one with a dot prefix and one with a tilde prefix.
    write_file(pupil.user / "Maths" / ".stignore", "");
    write_file(pupil.user / "Maths" / ".syncthing.exercices.pdf.tmp", "%PD");
    write_file(pupil.user / "Maths" / "~syncthing~exercices.pdf.tmp", "%PD");
    // A fixed wait, because the expected result is that nothing changes: a polling macro would
    // succeed at once on the old count of 1, before the window had time to react.
    QTest::qWait(700);
    QCOMPARE(count(), std::size_t(1));

    // The same file becomes an ordinary entry once it has its final name, and the count goes from
    // 1 to 2.
    fs::rename(pupil.user / "Maths" / ".syncthing.exercices.pdf.tmp", pupil.user / "Maths" / "exercices.pdf");
    QTRY_COMPARE_WITH_TIMEOUT(count(), std::size_t(2), 1000);
    // Nor are they found by the search.
    pupil.window->show_search();
    settle();
    // The "~syncthing~exercices.pdf.tmp" file is still in the folder and its name contains "pdf",
    // so a search that did not leave it out would find three entries instead of two.
    type_into(find<QLineEdit>(pupil.window.get(), QStringLiteral("searchEdit")), QStringLiteral("pdf"));
    settle();
    QCOMPARE(
        find<workspace::SearchResults>(pupil.window.get(), QStringLiteral("searchResults"))->match_count(),
        std::size_t(2));
}

// Everything is on disk before the window starts, so the copies are found by the login and not by
// watching the folder. The three copies carry three styles of name: a "sync-conflict" mark, a
// computer's name after a dash, and "conflicted copy" in brackets.
void OutsideChangesTest::conflict_copies_are_taken_in_at_login() {
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    write_file(user / "notes.json", list_of({grade("01/12/2026", "15.0", "Maths")}));
    // The copy repeats the 15 that notes.json has and adds two grades. The message therefore
    // counts 2, and the merged list has three grades rather than four.
    write_file(user / "notes.sync-conflict-20261221-101500-ABCDEFG.json",
               list_of({grade("01/12/2026", "15.0", "Maths"), grade("02/12/2026", "18.0", "Maths"),
                        grade("03/12/2026", "11.0", "Anglais")}));
    const std::string archive = list_of({grade("01/06/2026", "3.0", "Maths")});
    // This name also starts with "notes-", like a copy marked with a computer's name, yet it must
    // be read as a school year and left alone.
    write_file(user / "notes-2025-2026.json", archive);
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    write_file(user / "config-NOMDUPC.json", store::tiles_saved_form(tiles));
    // The copy of the account table starts from the real one, so "zoe" is in both and "léo" alone
    // counts as taken in. The dereference relies on add_account having written users.json.
    store::UserTable other = *store::peek_users(home.base() / "users.json");
    other.add("léo", {"hash", 2010, false, 0});
    write_file(home.base() / "users (conflicted copy 2026-12-21 101500).json", other.saved_form());
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    // Three copies, but one dialog, with a line for each file: accounts first, then tiles, then
    // grades.
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("1 compte a été repris de « users (conflicted copy 2026-12-21 101500).json ».\n"
                       "1 matière a été reprise de « config-NOMDUPC.json ».\n"
                       "2 notes ont été reprises de « notes.sync-conflict-20261221-101500-ABCDEFG.json ».\n"
                       "Les copies sont gardées à côté, sous un nom qui finit par « .merged- » suivi de la "
                       "date."));
    // The file's own grade keeps its place and the grades taken in follow in the copy's order.
    QCOMPARE(values(store::read_user_notes(user).value), (std::vector<double>{15.0, 18.0, 11.0}));
    QCOMPARE(values(window->notes_data), (std::vector<double>{15.0, 18.0, 11.0}));
    QCOMPARE(window->subjects_data.back().name, std::string("Physique"));
    QVERIFY(fs::is_directory(user / "Physique"));
    QVERIFY(store::peek_users(home.base() / "users.json")->contains("léo"));
    // The login must also refresh the table held in memory, not just the one on disk.
    QVERIFY(window->users.contains("léo"));
    QCOMPARE(read_file(user / "notes-2025-2026.json"), archive); // a year archive is no conflict copy
    // Set aside, never deleted; not taken in again at the next login.
    QVERIFY(!fs::exists(user / "notes.sync-conflict-20261221-101500-ABCDEFG.json"));
    QVERIFY(!fs::exists(user / "config-NOMDUPC.json"));
    QVERIFY(!fs::exists(home.base() / "users (conflicted copy 2026-12-21 101500).json"));
    for (const auto& [folder, prefix] :
         {std::pair{user, "notes.json.merged-"}, std::pair{user, "config.json.merged-"},
          std::pair{home.base(), "users.json.merged-"}}) {
        std::size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            kept += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        QCOMPARE(kept, std::size_t(1));
    }
    // A second login in the same window shows that files set aside are not read as copies again:
    // no dialog, and still three grades instead of growing.
    window->logout();
    home.platform.clear();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(window->notes_data.size(), std::size_t(3));
}

void OutsideChangesTest::a_conflict_copy_arriving_while_open_is_taken_in() {
    LoggedIn pupil(list_of({grade("01/12/2026", "15.0", "Maths")}));
    pupil.window->show_gradebook();
    settle();
    // The copy arrives through a temporary file and a rename, like any synced file, while the
    // gradebook is open. notes.json itself is not touched from outside.
    replace_from_outside(pupil.user / "notes (conflicted copy 2026-12-21 101500).json",
                         list_of({grade("05/12/2026", "19.0", "Maths")}));
    // The dialog has to come from the window noticing the new file, since nothing is clicked and
    // there is no new login.
    QTRY_COMPARE_WITH_TIMEOUT(pupil.home.platform.dialogs.size(), std::size_t(1), 1000);
    QCOMPARE(pupil.home.platform.last_dialog().text,
             QStringLiteral(
                 "1 note a été reprise de « notes (conflicted copy 2026-12-21 101500).json ».\n"
                 "La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date."));
    QCOMPARE(values(store::read_user_notes(pupil.user).value), (std::vector<double>{15.0, 19.0}));
    QTRY_VERIFY_WITH_TIMEOUT(!grade_rows(*pupil.window).filter(QStringLiteral("19")).isEmpty(), 1000);
}

// Another computer's older users.json, without the account open here, brought by a sync.
void OutsideChangesTest::the_open_account_taken_out_of_the_table_comes_back() {
    LoggedIn pupil;
    // A table with "léo" alone: the account logged in here is missing from the file that replaces
    // users.json.
    store::UserTable older;
    older.add("léo", {"hash", 2010, true, 0});
    replace_from_outside(pupil.home.base() / "users.json", older.saved_form());
    // The window has to write "zoe" back into the file on its own, using what it still knows of
    // the open account.
    QTRY_VERIFY_WITH_TIMEOUT(store::peek_users(pupil.home.base() / "users.json")->contains("zoe"), 1000);
    const store::UserTable now = *store::peek_users(pupil.home.base() / "users.json");
    // "léo" comes first because he was in the file that arrived; the account put back is added
    // after him, and his is not lost in the process.
    QCOMPARE(now.names(), (std::vector<std::string>{"léo", "zoe"}));
    // The password must come back with the name, otherwise the account would be listed but could
    // not be opened again.
    QCOMPARE(now.check_password("zoe", "secret"), store::PasswordMatch::yes);
    pupil.window->logout();
    log_in(*pupil.window, QStringLiteral("zoe"), QStringLiteral("secret"));
    // value_or turns a refused login into a failed comparison instead of an exception.
    QCOMPARE(pupil.window->current_user.value_or(""), std::string("zoe"));
}

// The settings window was opened before another computer deleted "Arts" (row 6): the rows below it act on
// their own tile, now one place up, and the row of "Arts" says it is gone.
static QWidget* settings_row(QWidget* settings, int at) {
    return settings->findChild<QWidget*>(QStringLiteral("settingsRow_%1").arg(at));
}

// The open settings window shows the tiles as another computer left them, with what the pupil typed in it
// kept in the row of its subject; a row whose tile went before the window saw it changes nothing.
void OutsideChangesTest::settings_rows_act_on_their_tile_wherever_it_now_stands() {
    LoggedIn pupil;
    pupil.window->show_dashboard();
    settle();
    click(find<QPushButton>(pupil.window.get(), QStringLiteral("settingsButton")));
    settle();
    QWidget* settings = find<QWidget>(pupil.window.get(), QStringLiteral("settingsWindow"));
    // Typed, not applied yet: a new name for Musique, a coefficient for Euro.
    auto* music_name = find<QLineEdit>(settings_row(settings, 7), QStringLiteral("nameEdit"));
    music_name->clear();
    type_into(music_name, QStringLiteral("Chant"));
    find<QLineEdit>(settings_row(settings, 8), QStringLiteral("coefEdit"))->setText(QStringLiteral("2"));
    const std::string before = read_file(pupil.user / "config.json");

    std::vector<store::SubjectTile> tiles = store::default_tiles();
    // Ten tiles become nine: "Musique" moves from 7 to 6 and "Euro" from 8 to 7, while "Techno"
    // stays at 5.
    tiles.erase(tiles.begin() + 6); // Arts, on another computer
    replace_from_outside(pupil.user / "config.json", store::tiles_saved_form(tiles));
    QTRY_COMPARE_WITH_TIMEOUT(pupil.window->subjects_data.size(), std::size_t(9), 1000);
    // Nine tiles fill rows 0 to 8, so the absence of row 9 shows that the settings rows were
    // rebuilt. `music_name` belonged to the former rows and is not used after this.
    QTRY_VERIFY_WITH_TIMEOUT(settings_row(settings, 9) == nullptr, 1000);
    QVERIFY(settings->isVisible());
    // The row keeps two names apart: the stored one, which tells which tile it acts on, and the
    // typed one, "Chant", which waits to be applied.
    QCOMPARE(settings_row(settings, 6)->property("storedName").toString(), QStringLiteral("Musique"));
    QCOMPARE(find<QLineEdit>(settings_row(settings, 6), QStringLiteral("nameEdit"))->text(),
             QStringLiteral("Chant"));
    QCOMPARE(find<QLineEdit>(settings_row(settings, 7), QStringLiteral("coefEdit"))->text(),
             QStringLiteral("2"));
    QCOMPARE(find<QLineEdit>(settings_row(settings, 5), QStringLiteral("nameEdit"))->text(),
             QStringLiteral("Techno"));
    // Nothing typed was applied by the rebuild.
    QCOMPARE(store::read_user_config(pupil.user).value.size(), std::size_t(9));
    // Index 7 is now "Euro": its field shows the typed 2 while the file still has 1.
    QCOMPARE(store::read_user_config(pupil.user).value[7].coef, 1.0);
    QVERIFY(read_file(pupil.user / "config.json") != before);
    QVERIFY(pupil.home.platform.dialogs.empty());

    click(find<QPushButton>(settings_row(settings, 6), QStringLiteral("renameButton")));
    settle();
    QCOMPARE(pupil.window->subjects_data[6].name, std::string("Chant"));
    QCOMPARE(store::read_user_config(pupil.user).value[6].name, std::string("Chant"));
    QVERIFY(pupil.home.platform.dialogs.empty());

    // Techno goes on the other computer, and the pupil recolours it before the window has seen that.
    tiles = store::read_user_config(pupil.user).value;
    tiles.erase(tiles.begin() + 5);
    // Eight tiles are left and "Chant" takes index 5. The settings window still shows "Techno" in
    // row 5, so a colour applied by row number would land on "Chant".
    replace_from_outside(pupil.user / "config.json", store::tiles_saved_form(tiles));
    // The answer is queued before the click, because the colour is asked for while the click is
    // being handled.
    pupil.home.platform.color_answers.push_back(QStringLiteral("#12ab9f"));
    click(find<QPushButton>(settings_row(settings, 5), QStringLiteral("colorButton")));
    QCOMPARE(pupil.home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(pupil.home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(
        pupil.home.platform.last_dialog().text,
        QStringLiteral("La matière « Techno » n'est plus dans la liste : sa couleur n'a pas été changée."));
    // Checks the whole list, so that the colour did not go to the tile that moved into the place
    // of "Techno".
    for (const store::SubjectTile& tile : store::read_user_config(pupil.user).value)
        QVERIFY(tile.color != "#12ab9f");
    // The window follows the list the save found.
    settle();
    QCOMPARE(settings_row(settings, 5)->property("storedName").toString(), QStringLiteral("Chant"));
    // Eight tiles fill rows 0 to 7, so the refused change has also brought the rows up to date.
    QVERIFY(settings_row(settings, 8) == nullptr);
}

// Renamed here while the computers were apart; the other computer's list, with the old name and a tile
// of its own, comes back as a conflict copy: only its own tile is taken in.
void OutsideChangesTest::a_tile_renamed_here_does_not_come_back_from_a_conflict_copy() {
    LoggedIn pupil;
    pupil.window->show_dashboard();
    settle();
    // The rename happens before the copy arrives. The copy still says "Arts", a name that the list
    // here no longer has, so matching by present names alone would add it as a new tile.
    pupil.window->rename_sub(6, QStringLiteral("Arts plastiques"));
    settle();
    QCOMPARE(store::read_user_config(pupil.user).value[6].name, std::string("Arts plastiques"));
    std::vector<store::SubjectTile> theirs = store::default_tiles();
    theirs.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    replace_from_outside(pupil.user / "config.sync-conflict-20261221-101500-ABCDEFG.json",
                         store::tiles_saved_form(theirs));
    // The message must count one tile, "Physique". Counting two would mean that "Arts" had come
    // back.
    QTRY_COMPARE_WITH_TIMEOUT(pupil.home.platform.dialogs.size(), std::size_t(1), 1000);
    QCOMPARE(
        pupil.home.platform.last_dialog().text,
        QStringLiteral("1 matière a été reprise de « config.sync-conflict-20261221-101500-ABCDEFG.json »."
                       "\nLa copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la "
                       "date."));
    // The expected list is the default one with index 6 renamed and "Physique" at the end: eleven
    // tiles, not twelve.
    std::vector<std::string> expected = names(store::default_tiles());
    expected[6] = "Arts plastiques";
    expected.push_back("Physique");
    QCOMPARE(names(store::read_user_config(pupil.user).value), expected);
    QCOMPARE(names(pupil.window->subjects_data), expected);
    QTRY_VERIFY_WITH_TIMEOUT(tile_texts(*pupil.window).contains(QStringLiteral("Physique")), 1000);
}

// A school year kept on two computers: its copies bring back what the year's files lack, told in the same
// "Info"; the gradebook and its own list are left as they are.
void OutsideChangesTest::copies_of_kept_years_are_taken_in() {
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    const std::string gradebook = list_of({grade("01/12/2026", "15.0", "Maths")});
    write_file(user / "notes.json", gradebook);
    write_file(user / "notes-2025-2026.json", list_of({grade("01/06/2026", "3.0", "Maths")}));
    // The 3 is in both files and the 14 in the copy alone, so one grade is brought back. The name
    // is a school year's with a further mark behind it, which makes it a copy of that year and not
    // of notes.json.
    write_file(user / "notes-2025-2026-PC.json",
               list_of({grade("01/06/2026", "3.0", "Maths"), grade("02/06/2026", "14.0", "Anglais")}));
    const std::string entry = R"({"id": "c3", "subject": "Maths", "due": "2026-06-02", "type": "test"})";
    // The year's agenda starts with no homework, so the "c3" found in it later can come from
    // nowhere but the copy.
    write_file(user / "agenda-2025-2026.json", R"({"homework": []})");
    write_file(user / "agenda-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json",
               R"({"homework": [)" + entry + "]}");
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("1 note a été reprise de « notes-2025-2026-PC.json ».\n"
                       "1 devoir a été repris de « agenda-2025-2026.sync-conflict-20261221-101500-ABCDEFG."
                       "json ».\n"
                       "Les copies sont gardées à côté, sous un nom qui finit par « .merged- » suivi de la "
                       "date."));
    // The grades of a past year must not leak into the current gradebook, hence the comparison of
    // its bytes as well as of the window's list.
    QCOMPARE(read_file(user / "notes.json"), gradebook);
    QCOMPARE(values(window->notes_data), (std::vector<double>{15.0}));
    QVERIFY(!fs::exists(user / "notes-2025-2026-PC.json"));
    QVERIFY(!fs::exists(user / "agenda-2025-2026.sync-conflict-20261221-101500-ABCDEFG.json"));
    // The kept year shows the grade brought back.
    window->show_gradebook();
    settle();
    auto* years = find<QComboBox>(window.get(), QStringLiteral("yearCombo"));
    // Index 1 selects the kept year, whose rows are checked next.
    years->setCurrentIndex(1);
    settle();
    QTRY_VERIFY_WITH_TIMEOUT(!grade_rows(*window).filter(QStringLiteral("14")).isEmpty(), 1000);
    QVERIFY(read_file(user / "agenda-2025-2026.json").find("\"c3\"") != std::string::npos);
    // Another copy arriving while the kept year is shown: the year shown follows.
    home.platform.clear();
    replace_from_outside(user / "notes-2025-2026-PORTABLE.json",
                         list_of({grade("03/06/2026", "16.0", "Maths")}));
    // Neither the 3 nor the 14 nor their dates contain "16", so the row comes from the new copy.
    // The year was chosen before the copy arrived and is not chosen again.
    QTRY_VERIFY_WITH_TIMEOUT(!grade_rows(*window).filter(QStringLiteral("16")).isEmpty(), 2000);
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "1 note a été reprise de « notes-2025-2026-PORTABLE.json ».\n"
                 "La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date."));
}

// Two tiles "Nouveau" (added twice, or brought by another computer): the second one recoloured and then
// deleted from the settings while another computer changes the list is the one changed in the file, and
// the first one stays.
void OutsideChangesTest::two_tiles_of_one_name_are_each_their_own() {
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Nouveau", "#111111", 6, 0, 1, 1, {}});
    // The two tiles share a name and sit at indexes 10 and 11, so a search by name alone would
    // stop at the first one.
    tiles.push_back({"Nouveau", "#222222", 6, 1, 1, 1, {}});
    write_file(user / "config.json", store::tiles_saved_form(tiles));
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    window->show_dashboard();
    settle();
    click(find<QPushButton>(window.get(), QStringLiteral("settingsButton")));
    settle();
    QWidget* settings = find<QWidget>(window.get(), QStringLiteral("settingsWindow"));
    // Reads the file, not the window, and joins name and colour, since the colour is what tells
    // the two "Nouveau" tiles apart.
    const auto colours = [&] {
        std::vector<std::string> out;
        for (const store::SubjectTile& tile : store::read_user_config(user).value)
            if (tile.name == "Nouveau" || tile.name == "Physique")
                out.push_back(tile.name + tile.color);
        return out;
    };
    // Another computer adds "Physique"; the window has not seen it yet.
    std::vector<store::SubjectTile> theirs = tiles;
    theirs.push_back({"Physique", "#123456", 6, 2, 1, 1, {}});
    write_file(user / "config.json", store::tiles_saved_form(theirs));
    home.platform.color_answers.push_back(QStringLiteral("#333333"));
    // Row 11 is the second "Nouveau". The save has to find that tile in a list that meanwhile has
    // "Physique" at index 12, and must keep all three.
    click(find<QPushButton>(settings_row(settings, 11), QStringLiteral("colorButton")));
    settle();
    QCOMPARE(colours(), (std::vector<std::string>{"Nouveau#111111", "Nouveau#333333", "Physique#123456"}));

    // The list is read again so that the new colour #333333 is kept when "Chimie" is added to it;
    // the file then holds 14 tiles.
    theirs = store::read_user_config(user).value;
    theirs.push_back({"Chimie", "#654321", 6, 3, 1, 1, {}});
    write_file(user / "config.json", store::tiles_saved_form(theirs));
    // Queued before the click, as the answer to the question that the deletion asks.
    home.platform.yes_no_answers.push_back(true);
    click(find<QPushButton>(settings_row(settings, 11), QStringLiteral("deleteButton")));
    settle();
    QCOMPARE(colours(), (std::vector<std::string>{"Nouveau#111111", "Physique#123456"}));
    // colours() leaves "Chimie" out, so its survival is checked separately.
    QCOMPARE(store::read_user_config(user).value.back().name, std::string("Chimie"));
    // Ten default tiles, the first "Nouveau", "Physique" and "Chimie" make 13.
    QCOMPARE(window->subjects_data.size(), std::size_t(13));
}

// "Nouvelle année scolaire" while another computer changed notes.json: the element that is no grade goes
// to the year's file and leaves notes.json; the other computer's grade stays in the new gradebook.
void OutsideChangesTest::a_new_year_takes_what_is_no_grade_out_once() {
    // An element with none of a grade's fields. The program cannot show it as a grade but must not
    // lose it.
    const std::string odd = "  {\n    \"odd\": true\n  }";
    LoggedIn pupil(list_of({grade("01/12/2025", "15.0", "Maths"), odd}));
    pupil.window->show_gradebook();
    settle();
    click(find<QPushButton>(pupil.window.get(), QStringLiteral("termsButton")));
    settle();
    const std::string late = grade("04/03/2026", "13.0", "Physique");
    // Written while the terms window is open and without running the event loop, so the window
    // still knows just the 15 and the odd element when the new year is started.
    write_file(pupil.user / "notes.json", list_of({grade("01/12/2025", "15.0", "Maths"), odd, late}));
    pupil.home.platform.yes_no_answers.push_back(true);
    const auto terms = pupil.window->findChildren<QWidget*>(QStringLiteral("termsWindow"));
    QVERIFY(!terms.isEmpty());
    click(find<QPushButton>(terms.last(), QStringLiteral("newYearButton")));
    settle();
    const std::string year = read_file(pupil.user / "notes-2025-2026.json");
    QVERIFY(year.find("\"odd\"") != std::string::npos);
    // The year's file takes what the window knew. The late grade was never shown here, so it must
    // not be put away with the rest.
    QVERIFY(year.find("Physique") == std::string::npos);
    // Compares bytes: the late grade alone remains, and neither the 15 nor the odd element is left
    // behind to be put away a second time.
    QCOMPARE(read_file(pupil.user / "notes.json"), list_of({late}));
    QCOMPARE(values(pupil.window->notes_data), (std::vector<double>{13.0}));
}

// A damaged config.json is kept aside at the login; before the default tiles are written, another
// computer's list arrives: it is shown as it is, and the message says so instead of the default tiles.
void OutsideChangesTest::a_damaged_tile_list_replaced_during_the_login_is_shown_as_it_came() {
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    // JSON cut off in the middle, so the tile list cannot be read at login.
    write_file(user / "config.json", "[{\"name\": ");
    std::vector<store::SubjectTile> theirs = store::default_tiles();
    theirs.push_back({"Physique", "#123456", 6, 0, 1, 1, {}});
    const std::string arrived = store::tiles_saved_form(theirs);
    bool brought = false;
    // The hook is called as the store goes through its file steps and is used here to act at a
    // chosen moment: the creation of the temporary file for config.json. It must be in place
    // before the login, and it captures by reference variables declared above it, which therefore
    // outlive it.
    const store::ScopedFileFault sync_tool([&](store::FileStep step, const fs::path& path) {
        // The file name is searched rather than compared, because a temporary file's name contains
        // more than "config.json".
        if (!brought && step == store::FileStep::create_temporary && path.parent_path() == user &&
            path.filename().string().find("config.json") != std::string::npos) {
            // Set before the replacement: that one also creates a file in the same folder with
            // "config.json" in its name, and a nested call of the hook must not start it again.
            brought = true;
            replace_from_outside(user / "config.json", arrived);
        }
        return 0;
    });
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    // Without this check the test could pass although the outside list never arrived at the
    // intended moment.
    QVERIFY(brought);
    // The default tiles were on their way to this file; equal bytes show that they did not
    // overwrite the list that came first.
    QCOMPARE(read_file(user / "config.json"), arrived);
    QCOMPARE(names(window->subjects_data), names(theirs));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    // Just the end of the message is compared; on a mismatch the full text is printed.
    QVERIFY2(home.platform.last_dialog().text.endsWith(QStringLiteral(
                 "\nLes matières enregistrées entre-temps par un autre ordinateur sont affichées.")),
             qPrintable(home.platform.last_dialog().text));
}

// The class is fully declared above, so the body of its last test may follow this line.
PLUMARO_GUI_TEST_MAIN(OutsideChangesTest)
// The agenda changed on two computers while they were apart: the copy a sync tool leaves beside
// agenda.json brings its homework into the agenda on show, told in the same "Info"; what the pupil's file
// has stays as it has it.
void OutsideChangesTest::a_copy_of_the_agenda_brings_its_homework_into_the_agenda_shown() {
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    const std::string here =
        R"({"id": "a1", "subject": "Maths", "due": "2027-01-15", "type": "homework", "text": "Exercice 4"})";
    // The same id "a1" as the pupil's own entry but with another text: both computers edited one
    // piece of homework.
    const std::string edited_there =
        R"({"id": "a1", "subject": "Maths", "due": "2027-01-15", "type": "homework", "text": "Exercice 5"})";
    // An id that the pupil's file does not have, so this is the entry that must be taken in.
    const std::string there =
        R"({"id": "b2", "subject": "Français", "due": "2027-01-18", "type": "homework", "text": "Rédaction"})";
    write_file(user / "agenda.json", R"({"homework": [)" + here + "]}");
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    window->show_agenda();
    settle();
    // Flattens the homework tree into the texts of its columns; the iterator also visits nested
    // items, so the grouping of the list does not matter. Without a tree the result is empty,
    // which suits the polling below.
    const auto shown = [&] {
        QStringList texts;
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("homeworkList"));
        if (tree == nullptr)
            return texts;
        for (QTreeWidgetItemIterator item(tree); *item != nullptr; ++item)
            for (int column = 0; column < tree->columnCount(); ++column)
                texts << (*item)->text(column);
        return texts;
    };
    QVERIFY(shown().join(QLatin1Char('\n')).contains(QStringLiteral("Exercice 4")));
    home.platform.clear();

    const fs::path copy = user / "agenda.sync-conflict-20261221-101500-ABCDEFG.json";
    replace_from_outside(copy, R"({"homework": [)" + edited_there + "," + there + "]}");
    QTRY_VERIFY_WITH_TIMEOUT(shown().join(QLatin1Char('\n')).contains(QStringLiteral("Rédaction")), 2000);
    // For an id present in both files the pupil's version wins, so "Exercice 4" stays and
    // "Exercice 5" appears nowhere.
    QVERIFY(shown().join(QLatin1Char('\n')).contains(QStringLiteral("Exercice 4")));
    QVERIFY(!shown().join(QLatin1Char('\n')).contains(QStringLiteral("Exercice 5")));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    // The message counts 1, for "b2"; the differing "a1" is not counted as taken in.
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "1 élément de l'agenda a été repris de "
                 "« agenda.sync-conflict-20261221-101500-ABCDEFG.json ».\n"
                 "La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date."));
    QVERIFY(!fs::exists(copy));
    // The same outcome must be in the file, or the next login would show something other than what
    // is on screen now.
    const std::string file = read_file(user / "agenda.json");
    QVERIFY(file.find("Rédaction") != std::string::npos);
    QVERIFY(file.find("Exercice 5") == std::string::npos);
}

#include "test_outside_changes.moc"
