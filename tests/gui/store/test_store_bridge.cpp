// The window and its files: unusable records and elements, unreadable files, two windows on one data
// folder, and saves that fail without changing what the window holds.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/failure_text.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// Goes through the real sign-up form, as a pupil would, so a refusal ends in a dialog and not in a
// return value. The caller has to check current_user or the dialogs afterwards. The form keeps its
// entries after a failure, which failed_sign_up_changes_nothing relies on when it only clicks the
// button again.
void sign_up(Plumaro& window, const QString& name, const QString& password) {
    window.show_create_account();
    type_into(find<QLineEdit>(&window, QStringLiteral("newUserEdit")), name);
    type_into(find<QLineEdit>(&window, QStringLiteral("newPasswordEdit")), password);
    // On a combo box that cannot be edited, setCurrentText does nothing unless an entry has
    // exactly this text, so 2010 has to stay among the years offered.
    find<QComboBox>(&window, QStringLiteral("birthYearCombo"))->setCurrentText(QStringLiteral("2010"));
    click(find<QPushButton>(&window, QStringLiteral("createAccountButton")));
}

// Every write of that file fails with `error`, as a full disk would (also as root).
store::FileFault failing_writes_of(std::string name, int error) {
    // The lambda owns its copy of the name, so it can outlive the argument it was made from. Only
    // the last part of the path is compared, so a file of that name is hit in whichever folder it
    // lies. Returning 0 lets the step go on, hence an `error` of 0 makes a fault that changes
    // nothing.
    return [name = std::move(name), error](store::FileStep step, const fs::path& file) {
        return step == store::FileStep::write && file.filename() == name ? error : 0;
    };
}

// Looks at the folder's own entries and not below them. The folder has to exist, because
// directory_iterator throws on a missing one.
bool any_entry_starting_with(const fs::path& folder, const std::string& prefix) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix))
            return true;
    return false;
}

} // namespace

// Qt Test runs each private slot as one test. The tests share no fixture: each makes its own
// TestHome, and those that loop over cases make a new one per case where the files must start
// fresh. Faults are set through ScopedFileFault objects, whose block decides which actions meet
// the failing disk.
class StoreBridgeTest : public QObject {
    Q_OBJECT

private slots:
    void unusable_elements_are_reported_at_each_login_and_kept();
    void unusable_account_record_cannot_log_in_and_stays();
    void unreadable_account_table_is_left_alone();
    void unreadable_grade_list_is_never_written_over();
    void two_windows_signing_up_keep_both_accounts();
    void window_left_at_login_keeps_an_account_made_elsewhere();
    void failed_sign_up_changes_nothing();
    void failed_tutorial_end_changes_nothing();
    void table_damaged_while_open_is_kept_aside_and_said();
    void interrupted_saves_are_removed_at_start();
    void first_start_table_is_on_disk_before_it_is_needed();
    void failed_first_start_table_leaves_sign_up_working();
    void first_start_waits_for_the_disk_beside_the_window();
};

void StoreBridgeTest::unusable_elements_are_reported_at_each_login_and_kept() {
    TestHome home;
    home.add_account("alice", "secret");
    // One usable tile and one string where an object is expected: one tile is loaded and one
    // reported. The row is written 1.0 on purpose, since a whole number with a decimal point still
    // has to be read as the integer 1.
    const std::string config =
        "[\n  {\n    \"name\": \"Maths\",\n    \"color\": \"#008a00\",\n    \"r\": 1.0,\n"
        "    \"c\": 0,\n    \"w\": 2,\n    \"h\": 2\n  },\n  \"?\"\n]";
    // Three elements, of which only the middle one is usable: 20.5 is no whole scale, 20.0 is, and
    // the last element is an array. That gives the "2 notes illisibles" and the single grade
    // expected below.
    const std::string notes =
        "[\n  {\n    \"date\": \"d\",\n    \"value\": 12,\n    \"scale\": 20.5,\n"
        "    \"subject\": \"Maths\"\n  },\n  {\n    \"date\": \"d\",\n    \"value\": 14,\n"
        "    \"scale\": 20.0,\n    \"subject\": \"Maths\"\n  },\n  []\n]";
    write_file(home.user_dir("alice") / "config.json", config);
    write_file(home.user_dir("alice") / "notes.json", notes);
    auto window = home.start();
    // The second round shows that the report comes back at the next login and is not given once
    // per run. Clearing the dialogs first makes the count of 1 hold for each login, with both
    // files reported in one dialog.
    for (int login = 0; login < 2; ++login) {
        home.platform.clear();
        log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
        QCOMPARE(window->current_user.value_or(""), std::string("alice"));
        QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
        QCOMPARE(home.platform.dialogs.front().kind, QStringLiteral("information"));
        QCOMPARE(home.platform.dialogs.front().text,
                 QStringLiteral("1 matière illisible a été laissée telle quelle dans config.json\n"
                                "2 notes illisibles ont été laissées telles quelles dans notes.json"));
        QCOMPARE(window->subjects_data.size(), std::size_t(1));
        QCOMPARE(window->subjects_data.front().r, std::int64_t(1));
        QCOMPARE(window->notes_data.size(), std::size_t(1)); // the scale 20.5 is not used, 20.0 is
        QCOMPARE(window->notes_data.front().scale, std::int64_t(20));
        window->logout();
    }
    // A save after one change keeps the rest as it was.
    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
    window->notes_data.push_back({"e", 9.0, 20, "Maths"});
    window->save_user_notes();
    std::string expected = notes;
    // The text ends in a line break and a bracket, so size - 2 is the place just after the last
    // element, the unusable []. The new grade must land there, while the older elements keep their
    // exact spelling: 14 does not become 14.0, and 20.0 does not become 20.
    expected.insert(expected.size() - 2,
                    ",\n  {\n    \"date\": \"e\",\n    \"value\": 9.0,\n    \"scale\": 20,\n"
                    "    \"subject\": \"Maths\"\n  }");
    QCOMPARE(read_file(home.user_dir("alice") / "notes.json"), expected);
    // Saving the grades must leave the tiles' file alone, including its 1.0 and its unusable "?".
    QCOMPARE(read_file(home.user_dir("alice") / "config.json"), config);
}

void StoreBridgeTest::unusable_account_record_cannot_log_in_and_stays() {
    TestHome home;
    home.add_account("ana", "pw");
    std::string table = read_file(home.base() / "users.json");
    // Cuts the closing line break and brace, adds a record that is a bare number, and closes the
    // table again. This depends on add_account leaving a table that ends in exactly those two
    // characters.
    table.replace(table.size() - 2, 2, ",\n  \"carl\": 5\n}");
    write_file(home.base() / "users.json", table);
    auto window = home.start();
    // The damaged record is not announced at start; it is mentioned only when someone tries to log
    // in with that name.
    QVERIFY(home.platform.dialogs.empty());

    // The password typed is the record's raw value, so the test would also catch a login that
    // compared the two as text.
    log_in(*window, QStringLiteral("carl"), QStringLiteral("5"));
    QVERIFY(!window->current_user);
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Le compte « carl » est endommagé dans users.json : il ne peut pas servir à se "
                            "connecter. Il a été laissé tel quel dans le fichier."));
    window->show_login();
    log_in(*window, QStringLiteral("ana"), QStringLiteral("pw"));
    QCOMPARE(window->current_user.value_or(""), std::string("ana"));
    // Neither the refused login nor the good one may change a byte of the table, so carl's record
    // is still there to be mended by hand.
    QCOMPARE(read_file(home.base() / "users.json"), table);
}

void StoreBridgeTest::unreadable_account_table_is_left_alone() {
    TestHome home;
    home.add_account("ana", "pw");
    const std::string table = read_file(home.base() / "users.json");
    const fs::path users_file = home.base() / "users.json";
    // The refusal comes from the seam and not from file permissions, which would not stop a test
    // run as root. The fault stays for the whole test, so the sign-up below meets it too. The
    // lambda refers to users_file, which is declared earlier and therefore outlives it.
    const store::ScopedFileFault denied([&](store::FileStep step, const fs::path& file) {
        return step == store::FileStep::read && file == users_file ? EACCES : 0;
    });
    auto window = home.start();
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.dialogs.front().text,
             QStringLiteral("Le fichier « %1 » ne peut pas être lu : Vous n'avez pas le droit de le lire.\n"
                            "Il a été laissé tel quel et rien n'y sera écrit tant que Plumaro reste ouvert. "
                            "Aucun compte ne peut être ouvert ni créé.")
                 .arg(QString::fromStdString(users_file.string())));
    QCOMPARE(read_file(users_file), table);
    // Being unreadable is not the same as being damaged: the content may be perfectly good, so the
    // file must not be moved aside.
    QVERIFY(!any_entry_starting_with(home.base(), "users.json.damaged-"));

    home.platform.clear();
    // The window does not know which accounts the file holds. A table written from its empty list
    // would wipe out ana, so the sign-up has to be refused before anything is written, and no
    // folder may be left for bob.
    sign_up(*window, QStringLiteral("bob"), QStringLiteral("pw"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Le compte n'a pas pu être créé.\nLe fichier « %1 » n'a pas pu être lu : rien n'y "
                       "est écrit tant que Plumaro reste ouvert.")
            .arg(QString::fromStdString(users_file.string())));
    QVERIFY(!window->users.contains("bob"));
    QVERIFY(!window->current_user);
    QCOMPARE(read_file(users_file), table);
    QVERIFY(!fs::exists(home.user_dir("bob")));
}

void StoreBridgeTest::unreadable_grade_list_is_never_written_over() {
    TestHome home;
    home.add_account("ana", "pw");
    const fs::path notes = home.user_dir("ana") / "notes.json";
    const std::string grades = "[\n  {\n    \"date\": \"d\",\n    \"value\": 12.0,\n    \"scale\": 20,\n"
                               "    \"subject\": \"Maths\"\n  }\n]";
    write_file(notes, grades);
    auto window = home.start();
    {
        // Only the read during login fails. The block ends before the save, so the refusal further
        // down comes from what the window remembers about the failed read and not from a disk that
        // is still failing.
        const store::ScopedFileFault io_error([&](store::FileStep step, const fs::path& file) {
            return step == store::FileStep::read && file == notes ? EIO : 0;
        });
        log_in(*window, QStringLiteral("ana"), QStringLiteral("pw"));
    }
    // The account table is another file and reads normally, so the login itself succeeds and only
    // the grade list is empty.
    QCOMPARE(window->current_user.value_or(""), std::string("ana"));
    QVERIFY(window->notes_data.empty());
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QVERIFY(home.platform.dialogs.front().text.startsWith(
        QStringLiteral("Le fichier « %1 » ne peut pas être lu : ")
            .arg(QString::fromStdString(notes.string()))));
    QVERIFY(
        home.platform.dialogs.front().text.endsWith(QStringLiteral("Le carnet de notes est affiché vide.")));

    // The file reads again, but this run wrote nothing over it and never will.
    window->notes_data.push_back({"e", 9.0, 20, "Maths"});
    // The pupil is told why the grade was not kept: the unread file, not a folder that cannot be written.
    try {
        window->save_user_notes();
        QFAIL("a file that could not be read was written over");
    } catch (const std::exception& failure) {
        // The cause must name the file that was not read. The sign-up refused over an unread
        // account table ends in this same sentence.
        QCOMPARE(failure_cause(failure),
                 QStringLiteral("Le fichier « %1 » n'a pas pu être lu : rien n'y est écrit tant que Plumaro "
                                "reste ouvert.")
                     .arg(QString::fromStdString(notes.string())));
    }
    window->notes_data.clear();
    QCOMPARE(read_file(notes), grades);
    // Nothing was moved aside either: the original stays under its own name with its one grade.
    QVERIFY(!any_entry_starting_with(home.user_dir("ana"), "notes.json.damaged-"));
}

// Window B read the table before alice existed. If its sign-up wrote only what it held in memory,
// the file would end with bob alone, so the save has to start from what is on disk at that moment.
void StoreBridgeTest::two_windows_signing_up_keep_both_accounts() {
    TestHome home;
    auto window_a = home.start();
    auto window_b = home.start(); // opened before A's sign-up
    sign_up(*window_a, QStringLiteral("alice"), QStringLiteral("a"));
    sign_up(*window_b, QStringLiteral("bob"), QStringLiteral("b"));
    QVERIFY(home.platform.dialogs.empty());
    std::string why;
    // The file is parsed afresh, apart from both windows, so the checks are on what was really
    // saved. `why` is there because parse asks for it, and it is not looked at.
    const auto on_disk = store::UserTable::parse(read_file(home.base() / "users.json"), why);
    QVERIFY(on_disk);
    QCOMPARE(on_disk->names(), (std::vector<std::string>{"alice", "bob"}));
    QVERIFY(on_disk->check_password("alice", "a") == store::PasswordMatch::yes);
    // Window B must also take over in memory the account it found on disk, or its next save would
    // start from an outdated list.
    QCOMPARE(window_b->users.names(), on_disk->names());
}

// The same merge as for two sign-ups, but for a change to an existing record. The window left open
// knows only tom when it saves the end of his tutorial, and lea was added in between.
void StoreBridgeTest::window_left_at_login_keeps_an_account_made_elsewhere() {
    TestHome home;
    home.add_account("tom", "t", /*tutorial_done=*/false);
    auto left_open = home.start();
    auto other = home.start();
    sign_up(*other, QStringLiteral("lea"), QStringLiteral("l"));

    log_in(*left_open, QStringLiteral("tom"), QStringLiteral("t"));
    click(find<QPushButton>(left_open.get(), QStringLiteral("tutorialSkipButton")));
    std::string why;
    const auto on_disk = store::UserTable::parse(read_file(home.base() / "users.json"), why);
    QVERIFY(on_disk);
    QVERIFY(on_disk->contains("lea"));
    QVERIFY(on_disk->tutorial_done("tom"));
    // Only tom's flag may change. Lea has just signed up and has not ended her tutorial, so a save
    // that marked the wrong record would show here.
    QVERIFY(!on_disk->tutorial_done("lea"));
}

void StoreBridgeTest::failed_sign_up_changes_nothing() {
    TestHome home;
    home.add_account("ana", "pw");
    const std::string table = read_file(home.base() / "users.json");
    auto window = home.start();
    // Two causes are tried so that the dialog is seen to follow the error code. The same window
    // serves both rounds, which also shows that a first failure leaves nothing behind to disturb
    // the second.
    for (const auto& [error, cause] : {std::pair{ENOSPC, QStringLiteral("Le disque est plein.")},
                                       std::pair{EROFS, QStringLiteral("Le disque est en lecture seule.")}}) {
        home.platform.clear();
        {
            const store::ScopedFileFault fault(failing_writes_of("users.json", error));
            sign_up(*window, QStringLiteral("zoé"), QStringLiteral("pw"));
        }
        QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral("Le compte n'a pas pu être créé.\n") + cause);
        // The window's own table must change only once the save has succeeded. Were zoé kept in
        // memory here, the retry below would find the name already taken.
        QVERIFY(!window->users.contains("zoé"));
        QVERIFY(!window->current_user);
        QCOMPARE(read_file(home.base() / "users.json"), table);
        QVERIFY(!fs::exists(home.user_dir("zoé")));
    }
    // Once the disk has room again the same sign-up goes through, once.
    home.platform.clear();
    // Only the button is clicked, because the form still holds the name, password and year from
    // the failed attempt.
    click(find<QPushButton>(window.get(), QStringLiteral("createAccountButton")));
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(window->current_user.value_or(""), std::string("zoé"));
    QCOMPARE(window->users.names(), (std::vector<std::string>{"ana", "zoé"}));
}

void StoreBridgeTest::failed_tutorial_end_changes_nothing() {
    TestHome home;
    home.add_account("tom", "t", /*tutorial_done=*/false);
    const std::string table = read_file(home.base() / "users.json");
    auto window = home.start();
    log_in(*window, QStringLiteral("tom"), QStringLiteral("t"));
    home.platform.clear();
    {
        const store::ScopedFileFault fault(failing_writes_of("users.json", ENOSPC));
        // Skipping the tutorial is what saves its end, so this click is the one action that meets
        // the full disk.
        click(find<QPushButton>(window.get(), QStringLiteral("tutorialSkipButton")));
    }
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("La fin du tutoriel n'a pas pu être enregistrée.\nLe disque est plein."));
    // Memory and file must agree after the failure: the tutorial counts as unfinished in both,
    // even though the pupil moves on.
    QVERIFY(!window->users.tutorial_done("tom"));
    QCOMPARE(read_file(home.base() / "users.json"), table);
    QCOMPARE(window->size(), QSize(900, 900)); // the pupil goes on to the dashboard
}

// A table damaged by hand while the window is open is kept aside by the next save, which says where it
// went, whether the save then goes through or not.
void StoreBridgeTest::table_damaged_while_open_is_kept_aside_and_said() {
    for (const bool save_fails : {false, true}) {
        TestHome home;
        home.add_account("ana", "pw");
        auto window = home.start();
        const fs::path users_file = home.base() / "users.json";
        const std::string damaged = "{\"ana\": {\"password_hash\": ";
        // Damaged only after the window has read the table, so the window still holds ana and has
        // a last good list to start again from. The text stops in the middle of a record and
        // cannot be parsed.
        write_file(users_file, damaged);
        {
            // In the first round the error is 0, so the fault lets every write through and the
            // same code serves both outcomes.
            const store::ScopedFileFault fault(failing_writes_of("users.json", save_fails ? ENOSPC : 0));
            sign_up(*window, QStringLiteral("bob"), QStringLiteral("pw"));
        }
        // The end of the new name is not known beforehand, so the folder is searched for it.
        // Exactly one copy is expected, and its name is then looked for in the dialog.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(home.base()))
            if (entry.path().filename().string().starts_with("users.json.damaged-"))
                aside.push_back(entry.path());
        QCOMPARE(aside.size(), std::size_t(1));
        QCOMPARE(read_file(aside.front()), damaged);
        QVERIFY(!home.platform.dialogs.empty());
        // This dialog has to come first in both rounds; the failed sign-up, when there is one, is
        // told in a second dialog.
        QCOMPARE(home.platform.dialogs.front().text,
                 QStringLiteral(
                     "Le fichier « %1 » est endommagé et n'a pas pu être lu. Rien n'est perdu : il a été "
                     "mis de côté sous le nom « %2 ».\nPlumaro repart avec la dernière liste de comptes "
                     "qu'il avait pu lire.")
                     .arg(QString::fromStdString(users_file.string()),
                          QString::fromStdString(aside.front().string())));
        if (save_fails) {
            QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
            QCOMPARE(home.platform.last_dialog().text,
                     QStringLiteral("Le compte n'a pas pu être créé.\nLe disque est plein."));
            // The damaged file had already been moved away when the write failed, so no users.json
            // is left. The accounts then live only in the copy put aside and in the window's
            // memory, which still lists ana without bob.
            QVERIFY(!fs::exists(users_file));
            QCOMPARE(window->users.names(), std::vector<std::string>{"ana"});
        } else {
            QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
            QCOMPARE(window->current_user.value_or(""), std::string("bob"));
            std::string why;
            const auto on_disk = store::UserTable::parse(read_file(users_file), why);
            QVERIFY(on_disk);
            // The new table is the last good list plus the new account, so ana survives although
            // the file on disk could no longer be parsed.
            QCOMPARE(on_disk->names(), (std::vector<std::string>{"ana", "bob"}));
        }
    }
}

void StoreBridgeTest::interrupted_saves_are_removed_at_start() {
    TestHome home;
    home.add_account("ana", "pw");
    // The leftovers lie both in the data folder and in a pupil's folder, with and without a
    // leading dot, and each ends in six letters or digits after "tmp-". The last file ends in
    // "mine.txt" instead, so it could be the pupil's own and has to stay.
    write_file(home.base() / "users.json.tmp-Ab12Cd", "{\"half\": ");
    write_file(home.user_dir("ana") / "notes.json.tmp-Zz99zz", "[");
    write_file(home.user_dir("ana") / ".config.json.tmp-Qw3rTy", "[");
    write_file(home.user_dir("ana") / "notes.json.tmp-mine.txt", "kept");
    auto window = home.start();
    QVERIFY(!fs::exists(home.base() / "users.json.tmp-Ab12Cd"));
    QVERIFY(!fs::exists(home.user_dir("ana") / "notes.json.tmp-Zz99zz"));
    QVERIFY(!fs::exists(home.user_dir("ana") / ".config.json.tmp-Qw3rTy"));
    QCOMPARE(read_file(home.user_dir("ana") / "notes.json.tmp-mine.txt"), std::string("kept"));
}

// At a first start the empty table is written beside the window: whatever the pupil does at once, and
// however soon the window goes, the data folder ends as if it had been written before the first paint.
void StoreBridgeTest::first_start_table_is_on_disk_before_it_is_needed() {
    struct Case {
        const char* label;
        // The windows are local to this function and are gone when it returns, so the checks
        // afterwards also show that closing a window does not drop the table still being written.
        // A QCOMPARE that fails inside it leaves only the lambda, and the loop goes on.
        std::function<void(TestHome&)> act; // at once, on a brand-new data folder
        std::vector<std::string> accounts;  // in users.json afterwards
    };
    const std::vector<Case> cases = {
        {"window closed at once", [](TestHome& home) { Plumaro window(home.platform); }, {}},
        {"sign-up at once",
         [](TestHome& home) {
             Plumaro window(home.platform);
             window.show();
             sign_up(window, QStringLiteral("zoé"), QStringLiteral("pw"));
             QCOMPARE(window.current_user.value_or(""), std::string("zoé"));
         },
         {"zoé"}},
        {"two windows on the new folder, both signing up at once",
         [](TestHome& home) {
             Plumaro first(home.platform);
             // Second signs up before first, so the expected order is bob, then ana. Each window
             // starts with an empty list, and neither the other's account nor a late write of the
             // empty table may overwrite an account already saved.
             Plumaro second(home.platform); // started before the first one's table is on disk
             first.show();
             second.show();
             sign_up(second, QStringLiteral("bob"), QStringLiteral("b"));
             sign_up(first, QStringLiteral("ana"), QStringLiteral("a"));
         },
         {"bob", "ana"}},
    };
    for (const Case& c : cases) {
        TestHome home;
        c.act(home);
        // The label is passed along because the cases share these lines, and the line number alone
        // would not tell which one failed.
        QVERIFY2(home.platform.dialogs.empty(), c.label);
        std::string why;
        const auto on_disk = store::UserTable::parse(read_file(home.base() / "users.json"), why);
        QVERIFY2(on_disk, c.label);
        QVERIFY2(on_disk->names() == c.accounts, c.label);
        // A temporary file left here would mean that a save was cut off when its window closed.
        QVERIFY2(!any_entry_starting_with(home.base(), "users.json.tmp-"), c.label);
    }
}

void StoreBridgeTest::failed_first_start_table_leaves_sign_up_working() {
    for (const store::FileStep failing :
         {store::FileStep::create_temporary, store::FileStep::write, store::FileStep::sync_file,
          store::FileStep::rename, store::FileStep::sync_folder}) {
        TestHome home;
        const fs::path users_file = home.base() / "users.json";
        // Declared outside the block so that the window outlives the fault and can be used for the
        // sign-up once the disk works again.
        std::unique_ptr<Plumaro> window;
        {
            // The step of the table's own save (the folder flush after its rename, not those before it).
            std::atomic<bool> renamed = false; // the table is written beside the window's thread
            const store::ScopedFileFault fault([&](store::FileStep step, const fs::path& path) {
                // Folders are also flushed before the table is written, when they are made.
                // Failing the data folder's flush only after the table's rename has been asked for
                // hits the save itself. In the other rounds the flag is set but not used.
                if (step == store::FileStep::rename && path == users_file)
                    renamed = true;
                if (failing == store::FileStep::sync_folder)
                    return step == failing && renamed && path == home.base() ? ENOSPC : 0;
                return step == failing && path == users_file ? ENOSPC : 0;
            });
            window = std::make_unique<Plumaro>(home.platform);
            window->show();
            // Waits for the write running beside the window while the fault is still in place.
            // Without this the block could end first, and the write would then succeed.
            window->finish_start_up_writes();
        }
        QVERIFY(
            home.platform.dialogs.empty()); // said on the diagnostic output, as at any failed start-up step
        // This holds for the folder flush too, which comes after the rename: a save that fails
        // that late has to take the new table away again.
        QVERIFY(!fs::exists(users_file));
        QVERIFY(!any_entry_starting_with(home.base(), "users.json.tmp-"));
        // Both forms of temporary name are checked, with and without the leading dot.
        QVERIFY(!any_entry_starting_with(home.base(), ".users.json.tmp-"));
        // Once the disk has room again, the first account makes the table.
        sign_up(*window, QStringLiteral("zoé"), QStringLiteral("pw"));
        QVERIFY(home.platform.dialogs.empty());
        std::string why;
        const auto on_disk = store::UserTable::parse(read_file(users_file), why);
        QVERIFY(on_disk);
        QCOMPARE(on_disk->names(), std::vector<std::string>{"zoé"});
    }
}

// At a first start the window's thread makes the data folder and builds the login screen without waiting
// for the disk; the folders' flushing and the table's writing run beside it, and are done once waited for.
void StoreBridgeTest::first_start_waits_for_the_disk_beside_the_window() {
    TestHome home;
    // Taken before the window is made, on the thread that makes it, so that each recorded step can
    // be compared with it.
    const std::thread::id window_thread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::pair<store::FileStep, bool>> steps; // the step, and whether on the window's thread
    // Used only to listen: it returns 0, so no step fails. It can be called from another thread,
    // hence the lock around `steps`. It is declared before the window, so it is still there when
    // the window is destroyed.
    const store::ScopedFileFault record([&](store::FileStep step, const fs::path&) {
        const std::lock_guard lock(mutex);
        steps.emplace_back(step, std::this_thread::get_id() == window_thread);
        return 0;
    });
    Plumaro window(home.platform);
    {
        // The lock must be released before finish_start_up_writes. The writing thread needs the
        // same mutex to record its steps, so waiting for it with the lock held would hang. The
        // list may still be empty here, which is fine: the check is only that no step ran on the
        // window's thread.
        const std::lock_guard lock(mutex);
        for (const auto& [step, on_window_thread] : steps)
            QVERIFY(!on_window_thread);
    }
    window.finish_start_up_writes();
    QCOMPARE(read_file(home.base() / "users.json"), std::string("{}"));
    const std::lock_guard lock(mutex);
    // Only flushes made off the window's thread are counted, so one moved onto that thread would
    // lower the count and fail the test as well.
    const auto flushes =
        std::count(steps.begin(), steps.end(), std::pair(store::FileStep::sync_folder, false));
    QCOMPARE(flushes, 3); // the home folder, Documents, then the data folder after the rename
}

PLUMARO_GUI_TEST_MAIN(StoreBridgeTest)
#include "test_store_bridge.moc"
