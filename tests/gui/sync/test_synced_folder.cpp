// Two computers whose data folders a real Syncthing keeps in step, each with its own Plumaro window
// (headless), driven through the windows' widgets while the link is up, paused and put back.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "store/account_table.h"
#include "store/merge.h"
#include "store/passwords.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"
#include "tests/gui/sync/syncthing_pair.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// One simulated machine: its data folder, the scripted platform that answers and records its
// dialogs, and its window. `base` must be set before start(). `window` is declared after
// `platform`, so it is destroyed first and the platform it was built on outlives it.
struct Computer {
    fs::path base;
    ScriptedPlatform platform;
    std::unique_ptr<Plumaro> window;

    // For example "zoe" gives `base`/user_zoe, the folder that same_files() spells out literally.
    fs::path user_dir(const std::string& name) const { return base / ("user_" + name); }

    void start() {
        window = std::make_unique<Plumaro>(platform, base);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        window->finish_start_up_writes();
    }
};

// Deferred deletions are sent explicitly because processEvents() alone can leave deleteLater()
// requests pending. Without that, a later widget search could still find a window that was already
// dismissed.
void settle_events() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A grade added through the gradebook's window; `tag` goes in its date, to be found again.
void add_grade(Computer& computer, const QString& tag, int value) {
    computer.window->show_gradebook();
    settle_events();
    click(find<QPushButton>(computer.window.get(), QStringLiteral("addGradeButton")));
    // An earlier add-grade window may still be among the children, so all matches are fetched and
    // the last one is used. An empty list has to be caught first, since last() needs at least one
    // element.
    const auto windows = computer.window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
    if (windows.isEmpty())
        fail_test(QStringLiteral("no add-grade window"));
    QWidget* added = windows.last();
    auto* date = find<QLineEdit>(added, QStringLiteral("gradeDateEdit"));
    date->setText(tag);
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QString::number(value));
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    settle_events();
}

// Goes through the dashboard first, whatever page was showing. The returned widget stays owned by
// the window; callers close it themselves and let events settle before doing anything else.
QWidget* open_settings(Computer& computer) {
    computer.window->show_dashboard();
    settle_events();
    click(find<QPushButton>(computer.window.get(), QStringLiteral("settingsButton")));
    settle_events();
    return find<QWidget>(computer.window.get(), QStringLiteral("settingsWindow"));
}

// The new tile gets the name "Nouveau", which the tests look for on disk.
void add_tile(Computer& computer) {
    QWidget* settings = open_settings(computer);
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    settle_events();
    settings->close();
    settle_events();
}

// `row` is the number in the row's object name, so 6 means settingsRow_6. The field and button are
// searched inside that row, because other rows can hold widgets with the same names.
void rename_tile(Computer& computer, int row, const QString& name) {
    QWidget* settings = open_settings(computer);
    QWidget* line = find<QWidget>(settings, QStringLiteral("settingsRow_%1").arg(row));
    auto* field = find<QLineEdit>(line, QStringLiteral("nameEdit"));
    field->setText(name);
    click(find<QPushButton>(line, QStringLiteral("renameButton")));
    settle_events();
    settings->close();
    settle_events();
}

// Leaves the new user logged in: the account test checks `current_user` right after calling this,
// with no separate login.
void sign_up(Computer& computer, const QString& name, const QString& password) {
    computer.window->show_create_account();
    settle_events();
    type_into(find<QLineEdit>(computer.window.get(), QStringLiteral("newUserEdit")), name);
    type_into(find<QLineEdit>(computer.window.get(), QStringLiteral("newPasswordEdit")), password);
    find<QComboBox>(computer.window.get(), QStringLiteral("birthYearCombo"))
        ->setCurrentText(QStringLiteral("2010"));
    click(find<QPushButton>(computer.window.get(), QStringLiteral("createAccountButton")));
    settle_events();
}

// Reads zoe's grades from the file rather than from the window, so a test sees what was really
// saved and carried over.
std::vector<store::Grade> grades_on_disk(const Computer& computer) {
    return store::read_user_notes(computer.user_dir("zoe")).value;
}

// Counting per tag makes comparisons independent of grade order while still exposing both losses
// and duplicates: a grade merged in twice gives {"A-1": 2}, which differs from the expected
// {"A-1": 1}.
std::map<std::string, int> tag_counts(const std::vector<store::Grade>& grades) {
    std::map<std::string, int> counts;
    for (const store::Grade& grade : grades)
        ++counts[grade.date];
    return counts;
}

// File order is kept, so comparing two of these lists also compares the order of the tiles.
std::vector<std::string> tile_names(const std::vector<store::SubjectTile>& tiles) {
    std::vector<std::string> names;
    for (const store::SubjectTile& tile : tiles)
        names.push_back(tile.name);
    return names;
}

// Looks at one folder level only, so callers pass the data folder and the user folder separately.
// With the error code overload, a folder that cannot be opened yields no entries and the answer is
// false rather than an exception.
bool has_conflict_copy(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        for (const char* file : {"users.json", "config.json", "notes.json"})
            if (store::is_conflict_copy(entry.path().filename().string(), file))
                return true;
    return false;
}

// rfind() with position 0 can match only at the start of the name, which makes it a prefix test. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> kept_aside(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(entry.path().filename().string());
    return out;
}

// Member order matters here. `sync` takes its path from `work`, so `work` must come first.
// Destruction runs in reverse: both windows go, then the Syncthing pair, then the temporary
// folders they were using.
class Synced {
public:
    TestHome home; // HOME in a temporary folder for the windows
    QTemporaryDir work;
    SyncthingPair sync{fs::path(work.path().toStdString()) / "syncthing"};
    Computer a;
    Computer b;

    // Both data folders kept in step, one account "zoe" made on the first, logged in on both.
    bool start() {
        const fs::path root = work.path().toStdString();
        a.base = root / "a" / "Documents" / "Plumaro";
        b.base = root / "b" / "Documents" / "Plumaro";
        // Syncthing does not carry .stignore itself, so each side needs its own, written before
        // syncing starts so that the lock file is never picked up.
        for (const fs::path& base : {a.base, b.base}) {
            fs::create_directories(base);
            // The data folder's lock is this computer's own business.
            write_file(base / ".stignore", ".plumaro-users.lock\n");
        }
        // The account table is written on the first side only. The second side gets it through
        // Syncthing, so both begin with the same single account.
        store::UserTable users;
        users.add("zoe", {store::make_password_hash("secret"), 2011, true, 0});
        store::write_users(a.base / "users.json", users);
        if (!sync.start({a.base, b.base}) || !sync.wait_in_sync())
            return false;
        a.start();
        log_in(*a.window, QStringLiteral("zoe"), QStringLiteral("secret"));
        if (!settle()) // zoe's folder and tiles reach the second computer before she logs in there
            return false;
        b.start();
        log_in(*b.window, QStringLiteral("zoe"), QStringLiteral("secret"));
        // The logins are checked first, so a failed one returns at once instead of going through
        // the rounds of settle(). The final settle() lets whatever the second login wrote reach
        // the first computer.
        return a.window->current_user && b.window->current_user && settle();
    }

    // In step and at rest: Syncthing has carried everything, each window has taken in what came (and
    // any conflict copy), and that too has been carried, until the files are the same on both sides.
    bool settle() {
        // One quiet moment is not enough: a window that merges a conflict copy writes files, which
        // starts another transfer. Each round therefore waits for the sync, gives the windows
        // time, and waits again before comparing. Thirty rounds put at least 18 seconds of window
        // time (30 x 600 ms) before giving up.
        for (int round = 0; round < 30; ++round) {
            if (!sync.wait_in_sync())
                return false;
            QTest::qWait(600); // the windows' watchers take in what came
            if (!sync.wait_in_sync())
                return false;
            if (same_files() && !has_conflict_copy(a.base) && !has_conflict_copy(b.base) &&
                !has_conflict_copy(a.user_dir("zoe")) && !has_conflict_copy(b.user_dir("zoe")))
                return true;
        }
        return false;
    }

    // Compares the content of the shared account table and of zoe's two files. Folders of other
    // accounts are not part of this check.
    bool same_files() const {
        for (const fs::path& file : {fs::path("users.json"), fs::path("user_zoe") / "config.json",
                                     fs::path("user_zoe") / "notes.json"})
            if (read_file(a.base / file) != read_file(b.base / file))
                return false;
        return true;
    }

    // Each window shows what its disk holds.
    void expect_windows_follow_disks() {
        // A window logged in as someone else, or as nobody, is skipped, because the disk side of
        // the comparison is always zoe's. A failing QCOMPARE returns from this method only, not
        // from the calling test, so the tests call it as their last step.
        for (Computer* computer : {&a, &b}) {
            if (!computer->window->current_user || *computer->window->current_user != "zoe")
                continue;
            QCOMPARE(tag_counts(computer->window->notes_data), tag_counts(grades_on_disk(*computer)));
            QCOMPARE(tile_names(computer->window->subjects_data),
                     tile_names(store::read_user_config(computer->user_dir("zoe")).value));
        }
    }
};

// This is a macro because QSKIP and QVERIFY2 work by returning from the function they stand in;
// inside a helper they would leave only the helper and the test would run on. It also declares the
// pair in the test's own scope, so everything is torn down when the test ends.
#define START_PAIR(pair)                                                                                     \
    if (const auto why = SyncthingPair::unavailable())                                                       \
        QSKIP(qPrintable(*why));                                                                             \
    Synced pair;                                                                                             \
    QVERIFY2(pair.start(), qPrintable(pair.sync.error()))

} // namespace

// Each test builds its own pair with fresh temporary folders, so none depends on what another left
// behind.
class SyncedFolderTest : public QObject {
    Q_OBJECT

private slots:
    void grades_added_apart_are_all_kept();
    void tile_renamed_on_one_side_and_added_on_the_other();
    void account_created_on_each_side();
    void conflict_copy_made_by_syncthing_is_taken_in();
    void random_changes_lose_nothing();
};

void SyncedFolderTest::grades_added_apart_are_all_kept() {
    START_PAIR(pair);
    QVERIFY2(pair.sync.pause(), qPrintable(pair.sync.error()));
    // With the link paused, both windows save different versions of the same notes.json. Neither
    // side can have seen the other's grades, so keeping all four requires a merge after the link
    // returns.
    add_grade(pair.a, QStringLiteral("A-1"), 15);
    add_grade(pair.b, QStringLiteral("B-1"), 9);
    add_grade(pair.a, QStringLiteral("A-2"), 18);
    add_grade(pair.b, QStringLiteral("B-2"), 11);
    QVERIFY2(pair.sync.resume(), qPrintable(pair.sync.error()));
    QVERIFY2(pair.settle(), qPrintable(pair.sync.error()));

    const std::map<std::string, int> all = {{"A-1", 1}, {"A-2", 1}, {"B-1", 1}, {"B-2", 1}};
    QCOMPARE(tag_counts(grades_on_disk(pair.a)), all);
    QCOMPARE(tag_counts(grades_on_disk(pair.b)), all);
    pair.expect_windows_follow_disks();
}

void SyncedFolderTest::tile_renamed_on_one_side_and_added_on_the_other() {
    START_PAIR(pair);
    QVERIFY2(pair.sync.pause(), qPrintable(pair.sync.error()));
    // Both edits change zoe's config.json while the link is down, one altering an existing entry
    // and the other adding one.
    rename_tile(pair.a, 6, QStringLiteral("Arts plastiques"));
    add_tile(pair.b);
    QVERIFY2(pair.sync.resume(), qPrintable(pair.sync.error()));
    QVERIFY2(pair.settle(), qPrintable(pair.sync.error()));

    for (const Computer* computer : {&pair.a, &pair.b}) {
        const std::vector<std::string> names =
            tile_names(store::read_user_config(computer->user_dir("zoe")).value);
        QVERIFY(std::count(names.begin(), names.end(), "Arts plastiques") == 1);
        QVERIFY(std::count(names.begin(), names.end(), "Nouveau") == 1);
        // Neither side touched this tile, so the merge must neither drop nor double it.
        QVERIFY(std::count(names.begin(), names.end(), "Mentello") == 1);
        // Tiles have a folder named after them in the user's folder, so the rename and the
        // addition must show up there as well as in the configuration.
        QVERIFY(fs::is_directory(computer->user_dir("zoe") / "Arts plastiques"));
        QVERIFY(fs::is_directory(computer->user_dir("zoe") / "Nouveau"));
    }
    pair.expect_windows_follow_disks();
}

void SyncedFolderTest::account_created_on_each_side() {
    START_PAIR(pair);
    // Both log out while the link is still up, before the accounts are created apart. After that,
    // the two sides change users.json independently.
    pair.a.window->logout();
    pair.b.window->logout();
    QVERIFY2(pair.sync.pause(), qPrintable(pair.sync.error()));
    sign_up(pair.a, QStringLiteral("léo"), QStringLiteral("pw-leo"));
    sign_up(pair.b, QStringLiteral("mia"), QStringLiteral("pw-mia"));
    QCOMPARE(pair.a.window->current_user.value_or(""), std::string("léo"));
    QCOMPARE(pair.b.window->current_user.value_or(""), std::string("mia"));
    QVERIFY2(pair.sync.resume(), qPrintable(pair.sync.error()));
    QVERIFY2(pair.settle(), qPrintable(pair.sync.error()));

    for (Computer* computer : {&pair.a, &pair.b}) {
        const store::UserTable users = store::read_users(computer->base / "users.json").value;
        // Three accounts are zoe plus one from each side. Taking either version of the table whole
        // would leave two.
        QCOMPARE(users.size(), std::size_t(3));
        for (const char* name : {"zoe", "léo", "mia"})
            QVERIFY2(users.record(name) == store::UserTable::Record::usable, name);
        QVERIFY(fs::is_regular_file(computer->user_dir("léo") / "config.json"));
        QVERIFY(fs::is_regular_file(computer->user_dir("mia") / "config.json"));
    }
    // Each can log in on the other computer.
    pair.a.window->logout();
    // The logins are crossed on purpose: mia was created on the second computer and léo on the
    // first, so success shows that the password records came through the merge usable.
    log_in(*pair.a.window, QStringLiteral("mia"), QStringLiteral("pw-mia"));
    QCOMPARE(pair.a.window->current_user.value_or(""), std::string("mia"));
    pair.b.window->logout();
    log_in(*pair.b.window, QStringLiteral("léo"), QStringLiteral("pw-leo"));
    QCOMPARE(pair.b.window->current_user.value_or(""), std::string("léo"));
}

void SyncedFolderTest::conflict_copy_made_by_syncthing_is_taken_in() {
    START_PAIR(pair);
    QVERIFY2(pair.sync.pause(), qPrintable(pair.sync.error()));
    add_grade(pair.a, QStringLiteral("A-c"), 14);
    QTest::qWait(20); // two saves at two times, as on two computers
    add_grade(pair.b, QStringLiteral("B-c"), 8);
    // Cleared before the link returns, so the dialogs examined below are those shown while the
    // conflict was being taken in.
    pair.a.platform.clear();
    pair.b.platform.clear();
    QVERIFY2(pair.sync.resume(), qPrintable(pair.sync.error()));
    QVERIFY2(pair.settle(), qPrintable(pair.sync.error()));

    // Syncthing kept one side's version as a conflict copy; a window took in its grade, said so in one
    // "Info", and kept the copy aside under a name no tool reads as a conflict (carried to both sides).
    const QRegularExpression said(QStringLiteral(
        "^1 note a été reprise de « notes\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}\\.json »\\.\n"
        "La copie est gardée à côté, sous un nom qui finit par « \\.merged- » suivi de la date\\.$"));
    int infos = 0;
    for (const Computer* computer : {&pair.a, &pair.b})
        for (const ShownDialog& dialog : computer->platform.dialogs) {
            QCOMPARE(dialog.kind, QStringLiteral("information"));
            QCOMPARE(dialog.title, QStringLiteral("Info"));
            QVERIFY2(said.match(dialog.text).hasMatch(), qPrintable(dialog.text));
            ++infos;
        }
    // At least one rather than exactly one: the copy is itself carried across, so both windows may
    // come upon it and report it.
    QVERIFY(infos >= 1);
    for (const Computer* computer : {&pair.a, &pair.b}) {
        QVERIFY(!kept_aside(computer->user_dir("zoe"), "notes.json.merged-").empty());
        // The parentheses around the map keep the preprocessor from splitting QCOMPARE's arguments
        // at the commas inside the braces.
        QCOMPARE(tag_counts(grades_on_disk(*computer)), (std::map<std::string, int>{{"A-c", 1}, {"B-c", 1}}));
    }
    pair.expect_windows_follow_disks();
}

void SyncedFolderTest::random_changes_lose_nothing() {
    START_PAIR(pair);
    // The fixed seed makes the choices, values and waits the same on every run. How they
    // interleave with Syncthing's transfers still varies.
    std::mt19937 random(20261221);
    std::set<std::string> added;
    int tiles_added = 0;
    for (int round = 0; round < 50; ++round) {
        // About one round in four runs with the link paused, so its changes are made apart; in the
        // others they race with live syncing.
        const bool apart = random() % 4 == 0;
        if (apart)
            QVERIFY2(pair.sync.pause(), qPrintable(pair.sync.error()));
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int change = 0; change < changes; ++change) {
            Computer& computer = random() % 2 == 0 ? pair.a : pair.b;
            // About one change in ten adds a tile and the rest add grades, one to three changes
            // per round.
            if (random() % 10 == 0) {
                add_tile(computer);
                ++tiles_added;
            } else {
                // Side, round and change number make each tag unique: the second change of round
                // 12 on the first computer is "A-12-1". A missing tag therefore cannot be
                // explained by two grades sharing one.
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(&computer == &pair.a ? QStringLiteral("A") : QStringLiteral("B"))
                                        .arg(round)
                                        .arg(change);
                // The remainder by 21 gives grades from 0 to 20. The tag is recorded as soon as
                // the window has been asked to save it, and must be found on both disks at the
                // end.
                add_grade(computer, tag, static_cast<int>(random() % 21));
                added.insert(tag.toStdString());
            }
            QTest::qWait(static_cast<int>(random() % 120)); // saves racing with the sync in flight
        }
        if (apart)
            QVERIFY2(pair.sync.resume(), qPrintable(pair.sync.error()));
        // About a third of the rounds wait for a full sync; the others pause under 400 ms, so the
        // next round can start with transfers or merges still unfinished.
        if (random() % 3 == 0)
            QVERIFY2(pair.sync.wait_in_sync(), qPrintable(pair.sync.error()));
        else
            QTest::qWait(static_cast<int>(random() % 400));
        // Dialogs are answered at once by the scripted platform; none may be an error.
        for (const Computer* computer : {&pair.a, &pair.b})
            for (const ShownDialog& dialog : computer->platform.dialogs)
                QVERIFY2(dialog.kind == QLatin1String("information"), qPrintable(dialog.text));
    }
    QVERIFY2(pair.settle(), qPrintable(pair.sync.error()));

    for (const Computer* computer : {&pair.a, &pair.b}) {
        const std::map<std::string, int> counts = tag_counts(grades_on_disk(*computer));
        // Losses are counted rather than failing at the first one, so the log names every missing
        // grade before the test stops.
        int lost = 0;
        for (const std::string& tag : added) {
            if (counts.find(tag) != counts.end())
                continue;
            ++lost;
            // Where it is, if anywhere: for the failure's message.
            QString found;
            // Searches everything under the data folder, including copies kept aside, which helps
            // tell a grade left out of a merge from one that never arrived. The quotes around the
            // tag make it match as a whole JSON string.
            for (const auto& entry : fs::recursive_directory_iterator(computer->base))
                if (entry.is_regular_file() &&
                    read_file(entry.path()).find("\"" + tag + "\"") != std::string::npos)
                    found += QString::fromStdString(" " + entry.path().filename().string());
            // The data folder is <root>/a/Documents/Plumaro, so going up two levels and taking the
            // last part gives "a" or "b".
            qWarning("grade %s lost from %s; found in:%s", tag.c_str(),
                     computer->base.parent_path().parent_path().filename().c_str(), qPrintable(found));
        }
        QCOMPARE(lost, 0);
        const std::vector<std::string> names =
            tile_names(store::read_user_config(computer->user_dir("zoe")).value);
        // Only the survival of the name is required, not one tile per addition: with 7 tiles added
        // the minimum is 1, and with none added it is 0 and the check passes trivially.
        QVERIFY(std::count(names.begin(), names.end(), "Nouveau") >= std::min(tiles_added, 1));
    }
    pair.expect_windows_follow_disks();
}

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file, so
// its generated code has to be compiled in the same unit.
PLUMARO_GUI_TEST_MAIN(SyncedFolderTest)
#include "test_synced_folder.moc"
