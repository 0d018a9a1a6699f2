// Every pupil action that writes a file, with each step of its save failing in turn as a full disk or a
// failing disk would: one "Erreur" dialog saying what was not done and why, the file as it was, the
// window showing what the disk holds and still working, the same action going through once the disk is
// well again, and a second window on the same data folder showing just what is on disk.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/failure_text.h"
#include "numbers/number_text.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// The account name is also spelled out in the "user_zoe" paths and in the hand-written account
// table below, so a change here has to be made there too.
const std::string pupil = "zoe";
// Shared by "zoe" and by "léa", the account signed up during the tests: log_in_again types this
// password whatever the name it is given.
const QString password = QStringLiteral("secret");

// A window and the secondary window the action happens in, if any.
struct Session {
    // Held by reference, so the TestHome has to outlive the session; the tests declare it first.
    TestHome& home;
    std::unique_ptr<Plumaro> window;
    // A QPointer turns null once the window is destroyed, so a step that runs after the window has
    // closed finds null rather than a dangling pointer.
    QPointer<QWidget> secondary;
};

// processEvents alone can leave deleteLater requests pending when no event loop is running, so
// they are delivered first. Without that, a lookup by name could still find widgets of the screen
// just left.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Needs the login screen to be showing. Both fields are emptied first because a window that has
// been used before may still hold what was typed for an earlier login.
void log_in_again(Plumaro& window, const std::string& name) {
    find<QLineEdit>(&window, QStringLiteral("userEdit"))->clear();
    find<QLineEdit>(&window, QStringLiteral("passwordEdit"))->clear();
    log_in(window, QString::fromStdString(name), password);
    settle();
}

// Qt keeps children in the order they were added, so the last match is the window opened most
// recently, even if an earlier one of the same name is still waiting to be deleted. Returns null
// when there is none.
QWidget* last_secondary(Plumaro& window, const char* name) {
    const auto windows = window.findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return windows.isEmpty() ? nullptr : windows.back();
}

void open_settings(Session& s) {
    click(find<QPushButton>(s.window.get(), QStringLiteral("settingsButton")));
    s.secondary = last_secondary(*s.window, "settingsWindow");
}

// Rows are numbered from 0 and looked up inside the settings window, so open_settings has to come
// first.
QWidget* settings_row(Session& s, std::size_t idx) {
    return find<QWidget>(s.secondary.data(), QStringLiteral("settingsRow_%1").arg(idx));
}

// Index 5 is the sixth tile, which the expected dialogs call « Techno »: these name the tile as it
// was before the action, not the new name typed here.
void rename_sixth_tile(Session& s, const QString& name) {
    QWidget* row = settings_row(s, 5);
    auto* field = find<QLineEdit>(row, QStringLiteral("nameEdit"));
    field->clear();
    type_into(field, name);
    click(find<QPushButton>(row, QStringLiteral("renameButton")));
}

void open_gradebook(Session& s) {
    click(find<QPushButton>(s.window.get(), QStringLiteral("gradebookButton")));
    settle();
}

// Uses findChild rather than the fixture's find because null is a valid answer: a gradebook
// without grades has no list.
QListView* grade_list(Plumaro& window) {
    return window.findChild<QListView*>(QStringLiteral("gradeList"));
}

// Selects the list's row `row` and presses a key on it, as the pupil would.
void key_on_grade_row(Session& s, int row, Qt::Key key) {
    QListView* list = grade_list(*s.window);
    // Row numbers count the subject headings: with two_grades, row 0 is "# Maths" and row 1 is the
    // grade of 12, which is why the edit and delete actions press their key on row 1.
    if (list == nullptr)
        fail_test(QStringLiteral("no grade list on screen"));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, key);
    settle();
}

// Serves as the action and, by default, as its repeat. The second click goes to the same secondary
// window, so it works only if the failed save left that window open with its value.
void click_save_grade(Session& s) {
    click(find<QPushButton>(s.secondary.data(), QStringLiteral("saveGradeButton")));
    settle();
}

// Two grades of Maths: the list shows "# Maths", then the two rows.
const std::string two_grades =
    "[\n  {\n    \"date\": \"01/03/2026\",\n    \"value\": 12.0,\n    \"scale\": 20,\n"
    "    \"subject\": \"Maths\"\n  },\n  {\n    \"date\": \"02/03/2026\",\n"
    "    \"value\": 8.5,\n    \"scale\": 20,\n    \"subject\": \"Maths\"\n  }\n]";

// One line of the test table. The test calls prepare, starts the window, calls reach with the disk
// well, act with one step of the save failing, then redo with the disk well again.
struct Action {
    const char* label;
    // Relative to the home folder, not to the data folder, so that an export outside the data
    // folder can be listed too.
    std::string file; // the file the action writes, inside the home folder
    // What the home holds before the window starts: by default the account of "zoe", tutorial done.
    std::function<void(TestHome&)> prepare;
    // Anything that may save the same file on the way belongs here: the state to compare with is
    // recorded after this step, and the fault is set only after it.
    std::function<void(Session&)> reach;     // from the login screen to where the action starts
    std::function<void(Session&)> act;       // the action, done through the widgets
    // The cause follows on a second line, which the test builds from the injected error; it must
    // not be repeated here.
    QString not_done;                        // the dialog's first line
    // Needed where the failed action leaves the window somewhere else than where it began, so that
    // calling `act` again would not find its widgets.
    std::function<void(Session&)> redo = {}; // the same action once the disk is well (by default `act`)
    // The test logs in to this account in the second window, so a sign-up has to name the new
    // account here.
    std::string user = pupil;                // the account whose data the action changes
};

void default_pupil(TestHome& home) {
    home.add_account(pupil, password.toStdString());
}

void pupil_with_grades(TestHome& home) {
    default_pupil(home);
    write_file(home.user_dir(pupil) / "notes.json", two_grades);
}

// Stops short of the button: the click is the action itself and belongs under the fault, while
// filling the form does not.
void fill_sign_up(Session& s) {
    s.window->show_create_account();
    type_into(find<QLineEdit>(s.window.get(), QStringLiteral("newUserEdit")), QStringLiteral("léa"));
    type_into(find<QLineEdit>(s.window.get(), QStringLiteral("newPasswordEdit")), password);
    find<QComboBox>(s.window.get(), QStringLiteral("birthYearCombo"))->setCurrentText(QStringLiteral("2010"));
}

void click_create(Session& s) {
    click(find<QPushButton>(s.window.get(), QStringLiteral("createAccountButton")));
}

// Goes from the login screen to a filled-in grade window, leaving only the click on the save
// button to be done under the fault.
void open_add_grade_window(Session& s, const QString& value) {
    log_in_again(*s.window, pupil);
    open_gradebook(s);
    click(find<QPushButton>(s.window.get(), QStringLiteral("addGradeButton")));
    s.secondary = last_secondary(*s.window, "addGradeWindow");
    find<QLineEdit>(s.secondary.data(), QStringLiteral("gradeValueEdit"))->setText(value);
}

// The test data refer to an action by its position in this list, and the list is built again for
// each row, so its order must be the same at each call.
std::vector<Action> actions() {
    const auto logged_in = [](Session& s) { log_in_again(*s.window, pupil); };
    const auto in_settings = [](Session& s) {
        log_in_again(*s.window, pupil);
        open_settings(s);
    };
    const auto with_grades = pupil_with_grades;
    const auto in_gradebook = [](Session& s) {
        log_in_again(*s.window, pupil);
        open_gradebook(s);
    };
    const std::string users = "Documents/Plumaro/users.json";
    const std::string config = "Documents/Plumaro/user_zoe/config.json";
    const std::string notes = "Documents/Plumaro/user_zoe/notes.json";
    return {
        {"sign-up",
         users,
         default_pupil,
         fill_sign_up,
         click_create,
         QStringLiteral("Le compte n'a pas pu être créé."),
         {},
         "léa"},
        {"sign-up, the new account's tile list", "Documents/Plumaro/user_léa/config.json", default_pupil,
         fill_sign_up, click_create,
         QStringLiteral(
             "Le compte a été créé, mais il n'a pas pu être ouvert ; vous pourrez vous y connecter "
             "depuis l'écran de connexion."),
         [](Session& s) {
             // The account itself was saved and only its tile list failed, so signing up again
             // would be the wrong repeat. Logging in to the existing account is what makes the
             // missing tile list.
             s.window->show_login();
             log_in_again(*s.window, "léa");
         },
         "léa"},
        {"log in, the tile list made for an account that has none", config, default_pupil, [](Session&) {},
         [](Session& s) { log_in_again(*s.window, pupil); },
         QStringLiteral("Le compte n'a pas pu être ouvert.")},
        {"log in, the plain-text password saved hashed", users,
         [](TestHome& home) {
             // Written by hand rather than through add_account, so that the password is in plain
             // text and the login has a reason to save the table.
             write_file(home.base() / "users.json",
                        "{\n  \"zoe\": {\n    \"password\": \"secret\",\n    \"birth_year\": 2010,\n"
                        "    \"tutorial_done\": true,\n    \"score\": 0\n  }\n}");
         },
         [](Session&) {}, [](Session& s) { log_in_again(*s.window, pupil); },
         QStringLiteral("Le mot de passe n'a pas pu être enregistré sous sa forme protégée."),
         [](Session& s) {
             // The failed save does not keep the pupil out, so the window is logged in at this
             // point. A new login finds the password still in plain text and saves it again.
             s.window->logout();
             log_in_again(*s.window, pupil);
         }},
        {"end of the tutorial", users, [](TestHome& home) { home.add_account(pupil, "secret", false); },
         logged_in,
         [](Session& s) { click(find<QPushButton>(s.window.get(), QStringLiteral("tutorialSkipButton"))); },
         QStringLiteral("La fin du tutoriel n'a pas pu être enregistrée."),
         [](Session& s) {
             // The end of the tutorial was not stored, so the next login has to show the tutorial
             // again, with its skip button.
             s.window->logout();
             log_in_again(*s.window, pupil);
             click(find<QPushButton>(s.window.get(), QStringLiteral("tutorialSkipButton")));
         }},
        {"tile renamed", config, default_pupil, in_settings,
         [](Session& s) { rename_sixth_tile(s, QStringLiteral("Technologie")); },
         QStringLiteral("Le nouveau nom de la matière « Techno » n'a pas pu être enregistré.")},
        {"tile recoloured", config, default_pupil, in_settings,
         [](Session& s) {
             // The answer to the colour dialog is queued just before the click that asks for it.
             // As it is part of the action, the repeat queues one of its own.
             s.home.platform.color_answers.push_back(QStringLiteral("#12ab9f"));
             click(find<QPushButton>(settings_row(s, 5), QStringLiteral("colorButton")));
         },
         QStringLiteral("La nouvelle couleur de la matière « Techno » n'a pas pu être enregistrée.")},
        {"tile deleted", config, default_pupil, in_settings,
         [](Session& s) {
             // Answers yes to the confirmation; as with the colour, each run of the action brings
             // its own answer.
             s.home.platform.yes_no_answers.push_back(true);
             click(find<QPushButton>(settings_row(s, 5), QStringLiteral("deleteButton")));
         },
         QStringLiteral("La suppression de la matière « Techno » n'a pas pu être enregistrée.")},
        {"tile added", config, default_pupil, in_settings,
         [](Session& s) { click(find<QPushButton>(s.secondary.data(), QStringLiteral("addSubjectButton"))); },
         QStringLiteral("La nouvelle matière n'a pas pu être enregistrée.")},
        {"grade added", notes, with_grades,
         [](Session& s) { open_add_grade_window(s, QStringLiteral("14")); }, click_save_grade,
         QStringLiteral("La note n'a pas pu être enregistrée.")},
        {"first grade of the account", notes, default_pupil,
         [](Session& s) { open_add_grade_window(s, QStringLiteral("14")); }, click_save_grade,
         QStringLiteral("La note n'a pas pu être enregistrée.")},
        {"grade edited", notes, with_grades,
         [](Session& s) {
             log_in_again(*s.window, pupil);
             open_gradebook(s);
             // Return on the first grade opens it for editing, in the window that also serves to
             // add a grade; its value then goes from 12 to 13.
             key_on_grade_row(s, 1, Qt::Key_Return);
             s.secondary = last_secondary(*s.window, "addGradeWindow");
             find<QLineEdit>(s.secondary.data(), QStringLiteral("gradeValueEdit"))
                 ->setText(QStringLiteral("13"));
         },
         click_save_grade, QStringLiteral("La modification de la note n'a pas pu être enregistrée.")},
        {"grade deleted", notes, with_grades, in_gradebook,
         [](Session& s) { key_on_grade_row(s, 1, Qt::Key_Delete); },
         QStringLiteral("La note n'a pas pu être supprimée.")},
        {"grades exported over an earlier export", "Carnet.csv",
         [](TestHome& home) {
             // With an export already there, the test can check that a failed save leaves the
             // earlier bytes alone, and not merely that no file appears.
             pupil_with_grades(home);
             write_file(home.home() / "Carnet.csv", "an earlier export");
         },
         in_gradebook,
         [](Session& s) {
             s.home.platform.save_answers.push_back(
                 QString::fromStdString((s.home.home() / "Carnet.csv").string()));
             click(find<QPushButton>(s.window.get(), QStringLiteral("exportButton")));
         },
         QStringLiteral("Les notes n'ont pas pu être exportées.")},
    };
}

// The file as it stands: its bytes, or nothing when there is none.
std::optional<std::string> file_state(const fs::path& file) {
    // symlink_status does not follow links, so a link to nowhere counts as something that is
    // there. An empty file gives an empty text, which differs from the nullopt of no file.
    if (!fs::exists(fs::symlink_status(file)))
        return std::nullopt;
    return read_file(file);
}

// Looks for ".tmp-" anywhere in the names of the file's folder. If the folder cannot be opened,
// the error ends the loop before its first round and the list is empty.
std::vector<std::string> temporaries_beside(const fs::path& file) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error); !error && it != fs::directory_iterator();
         it.increment(error))
        if (it->path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(it->path().filename().string());
    return found;
}

// Fails one step of the saves of `file`, once, with `error`; the folder flush that fails is the one that
// follows the file's rename. `reached` says whether the step was reached at all.
struct InjectedStep {
    store::FileFault fault;
    // Shared because the fault is a function object that may be copied: each copy sets the same
    // flag, and the test reads it through this member. Each InjectedStep gets a flag of its own.
    std::shared_ptr<bool> reached = std::make_shared<bool>(false);
};

InjectedStep failing_step(const fs::path& file, store::FileStep step, int error) {
    InjectedStep injected;
    // Separate from `reached`: it records that the file's rename has been seen, which matters only
    // when the folder flush is the step to fail.
    auto renamed = std::make_shared<bool>(false);
    injected.fault = [file, step, error, renamed, reached = injected.reached](store::FileStep at,
                                                                              const fs::path& path) {
        // One failure and no more: whatever the code does next to recover, such as putting the
        // earlier file back, finds a working disk.
        if (*reached)
            return 0;
        // A folder flush is announced with the folder's path, which does not tell which file it is
        // for. So the rename of `file` is let through and noted, and the next flush of its parent
        // folder fails. For users.json, a flush of the data folder before that rename returns 0.
        if (step == store::FileStep::sync_folder) {
            if (at == store::FileStep::rename && path == file)
                *renamed = true;
            else if (at == store::FileStep::sync_folder && *renamed && path == file.parent_path())
                return *reached = true, error;
            return 0;
        }
        // Here the path is that of the file being saved, even for the steps that work on its
        // temporary, so saves of other files go through untouched.
        if (at == step && path == file)
            return *reached = true, error;
        return 0;
    };
    return injected;
}

// Other kinds of dialog, such as the question before a deletion, are left out, so that the tests
// can count the errors alone.
std::vector<ShownDialog> errors_shown(const ScriptedPlatform& platform) {
    std::vector<ShownDialog> errors;
    for (const ShownDialog& dialog : platform.dialogs)
        if (dialog.kind == QLatin1String("error"))
            errors.push_back(dialog);
    return errors;
}

// What the window holds, and what its screen shows, is what the data folder holds.
void expect_window_shows_the_disk(Plumaro& window, const char* label) {
    // Receives the parser's reason when the table is not valid; the check that follows needs only
    // to know that parsing succeeded.
    std::string why;
    const fs::path users_file = window.base_path / "users.json";
    if (fs::exists(users_file)) {
        const auto on_disk = store::UserTable::parse(read_file(users_file), why);
        QVERIFY2(on_disk, label);
        QVERIFY2(window.users.names() == on_disk->names(), label);
        for (const std::string& name : on_disk->names())
            QVERIFY2(window.users.tutorial_done(name) == on_disk->tutorial_done(name), label);
    } else {
        // No table on disk means no account in the window either: this is the state after a
        // damaged table was set aside and its replacement failed.
        QVERIFY2(window.users.empty(), label);
    }
    // Without a login there are no user files to compare with, but no tile may be on screen: a
    // login that failed must not leave a half-opened dashboard.
    if (!window.current_user) {
        QVERIFY2(window.findChild<QWidget*>(QStringLiteral("tileButton_0")) == nullptr, label);
        return;
    }
    const fs::path user = window.get_user_path(*window.current_user);
    const store::ReadResult<std::vector<store::SubjectTile>> tiles = store::read_user_config(user);
    QVERIFY2(tiles.status == store::ReadStatus::loaded, label);
    QVERIFY2(window.subjects_data == tiles.value, label);
    const store::ReadResult<std::vector<store::Grade>> grades = store::read_user_notes(user);
    // A missing notes file is accepted because an account has none before its first grade. A
    // missing tile list is not accepted above: an open account must have one.
    QVERIFY2(grades.status == store::ReadStatus::loaded || grades.status == store::ReadStatus::missing,
             label);
    QVERIFY2(window.notes_data == grades.value, label);

    // The dashboard's tiles, when it is on screen.
    settle();
    // Tiles are numbered from 0, so the first one tells whether the dashboard is showing; on other
    // screens this part is skipped.
    if (window.findChild<QAbstractButton*>(QStringLiteral("tileButton_0")) != nullptr) {
        for (std::size_t idx = 0; idx < tiles.value.size(); ++idx) {
            auto* tile = find<QAbstractButton>(&window, QStringLiteral("tileButton_%1").arg(idx));
            QVERIFY2(tile->property("storedName").toString().toStdString() == tiles.value[idx].name, label);
            // QColor::name gives lower-case "#rrggbb", so a stored "#12AB9F" and a tile showing
            // "#12ab9f" count as equal.
            QVERIFY2(tile->property("tileColor").toString() ==
                         QColor(QString::fromStdString(tiles.value[idx].color)).name(),
                     label);
        }
        // With 8 tiles on disk the buttons go from 0 to 7, so a tileButton_8 would be a tile the
        // disk does not hold, such as one whose addition failed.
        QVERIFY2(window.findChild<QWidget*>(QStringLiteral("tileButton_%1").arg(tiles.value.size())) ==
                     nullptr,
                 label);
    }
    // The gradebook's rows, when it is on screen: one a grade, each with its mark.
    if (QListView* list = grade_list(window)) {
        // Headings are left out so that the rows can be counted against the grades: two_grades
        // gives three rows in the list and two here.
        QStringList rows;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(Qt::UserRole).toString() != QLatin1String("heading"))
                rows << index.data().toString();
        }
        QVERIFY2(rows.size() == static_cast<qsizetype>(grades.value.size()), label);
        for (const store::Grade& grade : grades.value) {
            const QString mark = QStringLiteral("Note: %1/%2")
                                     .arg(QString::fromStdString(number_text(grade.value)))
                                     .arg(grade.scale);
            // The mark may be any part of the row's text, so a row is free to show its date as
            // well.
            QVERIFY2(rows.filter(mark).size() > 0, label);
        }
    } else if (window.findChild<QWidget*>(QStringLiteral("addGradeButton")) != nullptr) {
        QVERIFY2(grades.value.empty(), label); // the gradebook shows no list only when it has no grade
    }
}

struct StepCase {
    const char* label;
    store::FileStep step;
};

// In the last two cases the new content is already written, and in the last one it is already in
// place, yet the file must end up as it was: a save whose folder flush fails has to undo its
// rename.
const std::vector<StepCase> steps = {
    {"creating the temporary file", store::FileStep::create_temporary},
    {"writing", store::FileStep::write},
    {"flushing the file", store::FileStep::sync_file},
    {"putting it in place", store::FileStep::rename},
    {"flushing the folder", store::FileStep::sync_folder},
};

} // namespace

class FailedSavesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the test of the same name
    // once for each row it added.
    void nothing_is_lost_when_a_save_fails_data();
    void nothing_is_lost_when_a_save_fails();
    void damaged_file_kept_aside_whose_replacement_fails();
};

void FailedSavesTest::nothing_is_lost_when_a_save_fails_data() {
    // The columns hold positions in actions() and `steps` rather than the entries themselves,
    // which would have to be made known to Qt's type system.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    const std::vector<Action> all = actions();
    // 14 actions, 5 steps and 2 errors make 140 rows. The row "grade added, writing, disk full"
    // carries 9, 1 and ENOSPC.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t st = 0; st < steps.size(); ++st)
            for (const int error : {ENOSPC, EIO})
                QTest::addRow("%s, %s, %s", all[a].label, steps[st].label,
                              error == ENOSPC ? "disk full" : "I/O error")
                    << static_cast<int>(a) << static_cast<int>(st) << error;
}

void FailedSavesTest::nothing_is_lost_when_a_save_fails() {
    QFETCH(int, action);
    QFETCH(int, step);
    QFETCH(int, error);
    const Action act = actions()[static_cast<std::size_t>(action)];
    TestHome home;
    // Has to come before home.start(), since the account table is read when the window starts.
    act.prepare(home);
    Session s{home, home.start(), {}};
    act.reach(s);
    const fs::path file = home.home() / act.file;
    // Taken after reach, because a login on the way may itself write the file, for instance the
    // tile list of a new account.
    const std::optional<std::string> before = file_state(file);
    // Forgets the dialogs shown on the way, so that those counted below come from the action
    // alone.
    home.platform.clear();

    {
        // The braces bound the fault: it is lifted at the end of the block, before the files are
        // read back and the action is repeated.
        const InjectedStep injected = failing_step(file, steps[static_cast<std::size_t>(step)].step, error);
        const store::ScopedFileFault fault(injected.fault);
        act.act(s);
        // Without this check, a row whose file or step no longer matches what the action does
        // would test nothing.
        QVERIFY2(*injected.reached, "the action did not reach the step");
    }
    // One "Erreur" dialog: what was not done, and why.
    const std::vector<ShownDialog> errors = errors_shown(home.platform);
    QCOMPARE(errors.size(), std::size_t(1));
    QCOMPARE(errors.front().title, QStringLiteral("Erreur"));
    // The cause is worked out from the injected error, so a full disk and an I/O error must each
    // be reported as what they are.
    QCOMPARE(errors.front().text, act.not_done + QLatin1Char('\n') + failure_cause(error));
    // The file as it was, nothing left beside it, and the window as the disk.
    QCOMPARE(file_state(file), before);
    QCOMPARE(temporaries_beside(file), std::vector<std::string>{});
    expect_window_shows_the_disk(*s.window, "after the failed save");
    QVERIFY(home.platform.unexpected.isEmpty());

    // The disk is well again: the same action goes through, in the same window.
    home.platform.clear();
    (act.redo ? act.redo : act.act)(s);
    QCOMPARE(errors_shown(home.platform).size(), std::size_t(0));
    const std::optional<std::string> after = file_state(file);
    QVERIFY(after.has_value());
    // Shows that the repeat really wrote something: without it, an action that silently did
    // nothing would pass.
    QVERIFY(after != before);
    QCOMPARE(temporaries_beside(file), std::vector<std::string>{});
    expect_window_shows_the_disk(*s.window, "after the save");

    // A second window on the same data folder shows what is on disk, as the first one does.
    const std::vector<store::SubjectTile> tiles = s.window->subjects_data;
    // Copied before the logout, after which the window no longer stands for the account.
    const std::vector<store::Grade> grades = s.window->notes_data;
    if (s.window->current_user)
        s.window->logout();
    // The first window still exists, logged out, while the second reads the same folder, so what
    // the second shows can only come from the disk.
    const std::unique_ptr<Plumaro> second = home.start();
    log_in_again(*second, act.user);
    QCOMPARE(second->current_user.value_or(""), act.user);
    expect_window_shows_the_disk(*second, "in a second window");
    QCOMPARE(second->subjects_data, tiles);
    QCOMPARE(second->notes_data, grades);
    QCOMPARE(errors_shown(home.platform).size(), std::size_t(0));
}

// A damaged file is kept aside before what replaces it is saved: when that save fails, the pupil is
// still told where the damaged file went, and the next start or login makes the file anew.
void FailedSavesTest::damaged_file_kept_aside_whose_replacement_fails() {
    struct Case {
        const char* label;
        // Relative to the data folder, unlike Action::file, which starts from the home folder.
        std::string file; // inside the data folder
        // The first entry is the last line of the dialog about the damaged file; a second entry,
        // if any, is the whole text of the dialog that follows it.
        QStringList dialogs;
    };
    const QString kept =
        QStringLiteral("Le fichier « %1 » est endommagé et n'a pas pu être lu. Rien n'est perdu : "
                       "il a été mis de côté sous le nom « %2 ».\n%3");
    // The failed replacement of the account table adds no dialog of its own, whereas that of the
    // tile list keeps the account from opening, which takes a second dialog with the cause.
    const std::vector<Case> cases = {
        {"the account table, at start",
         "users.json",
         {QStringLiteral("Plumaro repart avec une liste de comptes vide.")}},
        {"the tile list, at login",
         "user_zoe/config.json",
         {QStringLiteral("Les matières par défaut n'ont pas pu être remises en place."),
          QStringLiteral("Le compte n'a pas pu être ouvert.\n") + failure_cause(ENOSPC)}},
    };
    // Cut off in the middle of a list, so it is not valid JSON and serves for both files.
    const std::string damaged = "[{\"name\": \"Maths\", ";
    for (const Case& c : cases) {
        for (const StepCase& step : steps) {
            const QByteArray label = QByteArray(c.label) + ", " + step.label;
            // A new home for each of the 10 rounds, so that a file set aside in one round is not
            // counted in the next.
            TestHome home;
            default_pupil(home);
            const fs::path file = home.base() / c.file;
            write_file(file, damaged);
            std::unique_ptr<Plumaro> window;
            {
                const InjectedStep injected = failing_step(file, step.step, ENOSPC);
                const store::ScopedFileFault fault(injected.fault);
                // Starts under the fault because the account table is read, set aside and replaced
                // at the start; the tile list goes through the same only at login.
                window = home.start();
                if (c.file != "users.json")
                    log_in_again(*window, pupil);
                QVERIFY2(*injected.reached, label);
            }
            // The damaged file is beside, whole; nothing stands in its place.
            std::vector<fs::path> aside;
            for (const auto& entry : fs::directory_iterator(file.parent_path()))
                if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
                    aside.push_back(entry.path());
            // Exactly one: a second would mean that the file had been set aside twice, and none
            // that its content was lost.
            QCOMPARE(aside.size(), std::size_t(1));
            QCOMPARE(read_file(aside.front()), damaged);
            QVERIFY2(!fs::exists(file), label);
            QVERIFY2(temporaries_beside(file).empty(), label);
            const std::vector<ShownDialog> errors = errors_shown(home.platform);
            QVERIFY2(errors.size() == static_cast<std::size_t>(c.dialogs.size()), label);
            // arg with several texts replaces them in one pass, so a "%1" that happened to be in a
            // path would not be filled in by mistake.
            QCOMPARE(errors.front().text,
                     kept.arg(QString::fromStdString(file.string()),
                              QString::fromStdString(aside.front().string()), c.dialogs.front()));
            if (c.dialogs.size() > 1)
                QCOMPARE(errors.back().text, c.dialogs.back());
            expect_window_shows_the_disk(*window, label);

            // Once the disk is well, the file is made anew, and nothing more is said of it.
            home.platform.clear();
            // Closes the first window before another starts, as when the pupil quits and comes
            // back later.
            window.reset();
            Session again{home, home.start(), {}};
            // Signing up saves the account table, which makes it anew in the first case. In the
            // second case the table is intact, and it is the login as "zoe" further down that
            // makes the tile list.
            fill_sign_up(again);
            click_create(again);
            // Takes the window out of the session, whose own pointer is null from here on, so that
            // the checks below use the same variable as before.
            window = std::move(again.window);
            QVERIFY2(window->current_user.value_or("") == "léa", label);
            window->logout();
            if (c.file != "users.json") {
                log_in_again(*window, pupil);
                QVERIFY2(window->current_user.value_or("") == pupil, label);
                // The damaged list is not read back from where it was set aside: the account
                // starts again with the default tiles.
                QVERIFY2(window->subjects_data == store::default_tiles(), label);
            }
            QVERIFY2(errors_shown(home.platform).empty(), label);
            QVERIFY2(fs::exists(file), label);
            expect_window_shows_the_disk(*window, label);
        }
    }
}

PLUMARO_GUI_TEST_MAIN(FailedSavesTest)
#include "test_failed_saves.moc"
