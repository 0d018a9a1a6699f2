// Two windows on one data folder (as a second launch that slipped past the launch guard, a sync tool or
// a second machine would make): accounts made in either survive the other's saves, an account is open
// in one window at a time, and every grade reaches the disk. Also what login does when the account's
// first files or its subject folders cannot be made.
#include <csignal>
#include <filesystem>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/accounts/accounts_support.h"
#include "tests/gui/support/fixture.h"

#include <nlohmann/json.hpp>

using namespace plumaro;
using namespace plumaro::testing;
namespace fs = std::filesystem;

namespace {

const QString already_open =
    QStringLiteral("Ce compte est déjà ouvert dans une autre fenêtre de Plumaro. Déconnectez-vous dans cette "
                   "fenêtre, puis reconnectez-vous ici.");

// Works only while the tutorial is on screen. The tests count on this click to save tutorial_done
// as true, and so to rewrite the account table from this window.
void skip_tutorial(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("tutorialSkipButton")));
}

void log_out(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("logoutButton")));
}

// From the dashboard: the gradebook, one grade out of 20 in the first subject, back to the dashboard.
void add_grade(Plumaro& window, const QString& value) {
    click(find<QPushButton>(&window, QStringLiteral("gradebookButton")));
    click(find<QPushButton>(&window, QStringLiteral("addGradeButton")));
    const auto opened = window.findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
    // A failed QVERIFY returns from this helper, so last() is not reached with an empty list. It
    // does not end the calling test, which goes on with the failure recorded.
    QVERIFY(!opened.isEmpty());
    find<QLineEdit>(opened.last(), QStringLiteral("gradeValueEdit"))->setText(value);
    click(find<QPushButton>(opened.last(), QStringLiteral("saveGradeButton")));
    click(find<QPushButton>(&window, QStringLiteral("backButton")));
}

nlohmann::ordered_json users_on_disk(const TestHome& home) {
    return nlohmann::ordered_json::parse(read_file(home.base() / "users.json"));
}

// The values come in the order of the file, so a test can check the sequence of saves. A grade
// without a numeric "value" throws instead of being skipped.
std::vector<double> grades_on_disk(const TestHome& home, const std::string& name) {
    std::vector<double> values;
    for (const nlohmann::ordered_json& grade :
         nlohmann::ordered_json::parse(read_file(home.user_dir(name) / "notes.json")))
        values.push_back(grade.at("value").get<double>());
    return values;
}

// An account that is missing, one without the member and one where it is false all give false, so
// a lost account fails the same check as an unsaved tutorial.
bool tutorial_done_on_disk(const TestHome& home, const std::string& name) {
    const nlohmann::ordered_json users = users_on_disk(home);
    return users.contains(name) && users.at(name).value("tutorial_done", false);
}

bool on_login_screen(Plumaro& window) {
    return window.findChild<QPushButton*>(QStringLiteral("loginButton")) != nullptr;
}

// Files may not grow beyond `bytes` while it lives: writes fail part way, as on a full disk, even as root.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, while
    // with it ignored a write beyond the limit fails with EFBIG, an error the program can report.
    explicit FileSizeLimit(rlim_t bytes) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit small = saved_;
        // Only the soft limit goes down. The hard limit stays as it was, so that a process without
        // privileges may raise the soft one again in the destructor.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The reverse order of the constructor: the limit goes back up first, so that no write meets
    // the low limit with the default handler in place.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*previous_handler_)(int);
};

} // namespace

// Qt Test runs each private slot as one test, and a slot with the suffix _data supplies the rows
// for its namesake. Every test starts its windows from its own TestHome, so they share one data
// folder and one record of dialogs, home.platform. Being declared after the home, the windows are
// destroyed before it.
class SharedDataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void accounts_made_in_two_windows_are_both_kept();
    void window_left_at_login_keeps_accounts_made_elsewhere_data();
    void window_left_at_login_keeps_accounts_made_elsewhere();
    void one_pupil_in_two_windows();
    void name_typed_in_another_unicode_form_opens_the_same_account();
    void first_files_that_cannot_be_saved_leave_the_pupil_outside_data();
    void first_files_that_cannot_be_saved_leave_the_pupil_outside();
    void subject_folder_that_cannot_be_made_is_skipped_with_one_dialog();
};

void SharedDataFolderTest::accounts_made_in_two_windows_are_both_kept() {
    TestHome home;
    auto first = home.start();
    auto second = home.start(); // opened before alice exists

    // The second window started with no account in sight. If it saved only the table it read then,
    // plus bob, alice would be erased from users.json.
    sign_up(*first, QStringLiteral("alice"), QStringLiteral("a-pass"), QStringLiteral("2010"));
    sign_up(*second, QStringLiteral("bob"), QStringLiteral("b-pass"), QStringLiteral("2011"));
    skip_tutorial(*first);
    skip_tutorial(*second);
    add_grade(*first, QStringLiteral("12"));
    add_grade(*second, QStringLiteral("9"));

    QVERIFY(home.platform.dialogs.empty());
    const nlohmann::ordered_json users = users_on_disk(home);
    QCOMPARE(users.size(), std::size_t(2));
    QVERIFY(tutorial_done_on_disk(home, "alice"));
    QVERIFY(tutorial_done_on_disk(home, "bob"));
    QCOMPARE(users.at("bob").at("birth_year").get<int>(), 2011);
    QCOMPARE(grades_on_disk(home, "alice"), std::vector<double>{12.0});
    QCOMPARE(grades_on_disk(home, "bob"), std::vector<double>{9.0});

    // Each window knows both accounts: a second sign-up of alice is refused, and both log in anywhere.
    log_out(*second);
    sign_up(*second, QStringLiteral("alice"), QStringLiteral("x"), QStringLiteral("2010"));
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Ce nom d'utilisateur existe déjà."));
    // Alice is still open in the first window until here; the third could not log her in before
    // this.
    log_out(*first);
    auto third = home.start();
    log_in(*third, QStringLiteral("alice"), QStringLiteral("a-pass"));
    QCOMPARE(third->current_user.value_or(""), std::string("alice"));
    QCOMPARE(third->size(), QSize(900, 900));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SharedDataFolderTest::window_left_at_login_keeps_accounts_made_elsewhere_data() {
    // Decides on which side of lea's sign-up tom's login falls. In one row the stale window meets
    // her account when it logs in, in the other only when it saves.
    QTest::addColumn<bool>("tom_logs_in_first");
    QTest::newRow("tom logs in after lea signed up") << false;
    QTest::newRow("tom logs in before lea signs up") << true;
}

void SharedDataFolderTest::window_left_at_login_keeps_accounts_made_elsewhere() {
    QFETCH(bool, tom_logs_in_first);
    TestHome home;
    // With the tutorial not done, leaving it later makes this window save the account table, which
    // is the write that could drop lea.
    home.add_account("tom", "t-pass", /*tutorial_done=*/false);
    auto left_at_login = home.start();
    auto other = home.start();

    if (tom_logs_in_first)
        log_in(*left_at_login, QStringLiteral("tom"), QStringLiteral("t-pass"));
    sign_up(*other, QStringLiteral("lea"), QStringLiteral("l-pass"), QStringLiteral("2012"));
    skip_tutorial(*other);
    if (!tom_logs_in_first)
        log_in(*left_at_login, QStringLiteral("tom"), QStringLiteral("t-pass"));
    QCOMPARE(left_at_login->current_user.value_or(""), std::string("tom"));
    skip_tutorial(*left_at_login); // tom's tutorial ends: the account table is saved from this window

    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(users_on_disk(home).size(), std::size_t(2));
    QVERIFY(tutorial_done_on_disk(home, "lea"));
    QVERIFY(tutorial_done_on_disk(home, "tom"));
    log_out(*other);
    log_in(*other, QStringLiteral("lea"), QStringLiteral("l-pass"));
    QCOMPARE(other->size(), QSize(900, 900)); // straight to the dashboard: her tutorial is done
}

void SharedDataFolderTest::one_pupil_in_two_windows() {
    TestHome home;
    home.add_account("alice", "a-pass");
    auto first = home.start();
    auto second = home.start();

    log_in(*first, QStringLiteral("alice"), QStringLiteral("a-pass"));
    add_grade(*first, QStringLiteral("15"));
    log_in(*second, QStringLiteral("alice"), QStringLiteral("a-pass"));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(home.platform.last_dialog().text, already_open);
    QVERIFY(!second->current_user);
    QVERIFY(second->notes_data.empty());
    QVERIFY(on_login_screen(*second));
    QCOMPARE(find<QLineEdit>(second.get(), QStringLiteral("userEdit"))->text(), QStringLiteral("alice"));

    // Once the first window has logged out, the second opens the account with the grade saved there.
    add_grade(*first, QStringLiteral("8"));
    log_out(*first);
    // Only the button is pressed: name and password are still in the fields from the refused
    // attempt.
    click(find<QPushButton>(second.get(), QStringLiteral("loginButton")));
    QCOMPARE(second->current_user.value_or(""), std::string("alice"));
    // 15 and 8. The 8 was saved after this window's first attempt, so a list read at that time
    // would hold one grade only; adding 11 to it would then write 15 and 11 over the file.
    QCOMPARE(second->notes_data.size(), std::size_t(2));
    add_grade(*second, QStringLiteral("11"));
    QCOMPARE(grades_on_disk(home, "alice"), (std::vector<double>{15.0, 8.0, 11.0}));

    // Now the first window is refused; closing the second frees the account for it.
    home.platform.clear();
    log_in(*first, QStringLiteral("alice"), QStringLiteral("a-pass"));
    // The text is the same as in the earlier refusal, so this check needs the record of dialogs to
    // have been cleared first.
    QCOMPARE(home.platform.last_dialog().text, already_open);
    QVERIFY(!first->current_user);
    // Destroyed without logging out, as when the user closes the window. The account has to be
    // freed on this path too, or alice would stay locked out.
    second.reset();
    click(find<QPushButton>(first.get(), QStringLiteral("loginButton")));
    QCOMPARE(first->current_user.value_or(""), std::string("alice"));
    QCOMPARE(first->notes_data.size(), std::size_t(3));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SharedDataFolderTest::name_typed_in_another_unicode_form_opens_the_same_account() {
    // One letter in two spellings: composed, é is the single code point U+00E9, bytes C3 A9 in
    // UTF-8; decomposed, it is e followed by U+0301, bytes 65 CC 81. They look alike and compare
    // unequal as strings.
    const QString composed = QString::fromUtf8("Zo\u00e9");
    const QString decomposed = QString::fromUtf8("Zoe\u0301");
    TestHome home;
    home.add_account(composed.toStdString(), "z-pass");
    auto first = home.start();
    auto second = home.start();

    find<QLineEdit>(first.get(), QStringLiteral("userEdit"))->setText(decomposed);
    type_into(find<QLineEdit>(first.get(), QStringLiteral("passwordEdit")), QStringLiteral("z-pass"));
    click(find<QPushButton>(first.get(), QStringLiteral("loginButton")));
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(first->current_user.value_or(""), composed.toStdString()); // the account as it was stored
    QVERIFY(fs::exists(home.user_dir(composed.toStdString()) / "config.json"));
    QVERIFY(!fs::exists(home.user_dir(decomposed.toStdString())));

    // The lock has to follow the account and not the spelling typed: the first window came in with
    // the decomposed name, this one uses the composed one.
    log_in(*second, composed, QStringLiteral("z-pass"));
    QCOMPARE(home.platform.last_dialog().text, already_open);
    QVERIFY(!second->current_user);
}

void SharedDataFolderTest::first_files_that_cannot_be_saved_leave_the_pupil_outside_data() {
    // The cause is either a size limit that stops config.json part way or a plain file where the
    // account folder goes. Each expected text has two lines: what became of the account, then the
    // cause.
    QTest::addColumn<bool>("signing_up");
    QTest::addColumn<bool>("file_in_the_way");
    QTest::addColumn<QString>("expected");
    const QString opened = QStringLiteral("Le compte n'a pas pu être ouvert.");
    const QString created =
        QStringLiteral("Le compte a été créé, mais il n'a pas pu être ouvert ; vous pourrez "
                       "vous y connecter depuis l'écran de connexion.");
    const QString full = QStringLiteral("Le fichier est trop grand pour ce disque.");
    const QString in_the_way = QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin.");
    QTest::newRow("login, config.json cannot be written") << false << false << opened + '\n' + full;
    QTest::newRow("login, a file where the account folder goes")
        << false << true << opened + '\n' + in_the_way;
    QTest::newRow("sign-up, config.json cannot be written") << true << false << created + '\n' + full;
}

void SharedDataFolderTest::first_files_that_cannot_be_saved_leave_the_pupil_outside() {
    QFETCH(bool, signing_up);
    QFETCH(bool, file_in_the_way);
    QFETCH(QString, expected);
    TestHome home;
    home.add_account("alice", "a-pass");
    // Clears alice's path, so that login has to make the folder and config.json itself; remove_all
    // accepts a path that does not exist.
    fs::remove_all(home.user_dir("alice"));
    if (file_in_the_way)
        write_file(home.user_dir("alice"), "not a folder");
    auto window = home.start();
    // Marker values found in no account. If a failed login had already put default tiles or an
    // empty grade list into the window, the comparisons with these would fail.
    const std::vector<store::SubjectTile> tiles_before{{"Avant", "#000000", 1, 0, 1, 1}};
    const std::vector<store::Grade> grades_before{{"01/01/2026", 7.0, 20, "Avant"}};
    window->subjects_data = tiles_before;
    window->notes_data = grades_before;

    {
        // Big enough for the account table, too small for the ten default tiles.
        const FileSizeLimit limit(file_in_the_way ? RLIM_INFINITY : 700);
        // The limit holds only inside this block and is lifted before the checks and the second
        // login. A sign-up first saves the table with both accounts, which has to fit, and then
        // fails on config.json.
        if (signing_up)
            sign_up(*window, QStringLiteral("bea"), QStringLiteral("b-pass"), QStringLiteral("2010"));
        else
            log_in(*window, QStringLiteral("alice"), QStringLiteral("a-pass"));
    }

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text, expected);
    QVERIFY(!window->current_user);
    QCOMPARE(window->subjects_data, tiles_before);
    QCOMPARE(window->notes_data, grades_before);
    const std::string pupil = signing_up ? "bea" : "alice";
    // A config.json cut short must not stay behind, or the next login would find it and try to
    // read it.
    QVERIFY(!fs::exists(home.user_dir(pupil) / "config.json"));
    if (signing_up) {
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("createAccountButton")) != nullptr);
        QVERIFY(users_on_disk(home).contains("bea")); // the account itself was saved
        click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    } else {
        QVERIFY(on_login_screen(*window));
        QCOMPARE(window->size(), QSize(450, 550));
    }

    // Once the cause is gone, the same login goes in, and the account's lock was not left behind.
    if (file_in_the_way)
        fs::remove(home.user_dir("alice"));
    home.platform.clear();
    find<QLineEdit>(window.get(), QStringLiteral("userEdit"))->clear();
    find<QLineEdit>(window.get(), QStringLiteral("passwordEdit"))->clear();
    log_in(*window, QString::fromStdString(pupil), QString::fromLatin1(signing_up ? "b-pass" : "a-pass"));
    QCOMPARE(window->current_user.value_or(""), pupil);
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(window->subjects_data, store::default_tiles());
}

void SharedDataFolderTest::subject_folder_that_cannot_be_made_is_skipped_with_one_dialog() {
    TestHome home;
    home.add_account("alice", "a-pass");
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    // 300 bytes, above the 255 that common Linux file systems allow for one name, so making this
    // folder fails with ENAMETOOLONG.
    const std::string too_long(300, 'x');
    tiles.push_back({too_long, "#123456", 7, 0, 1, 1});
    store::write_user_config(home.user_dir("alice"), tiles);
    write_file(home.user_dir("alice") / "Techno", "a file where the folder goes");
    auto window = home.start();

    log_in(*window, QStringLiteral("alice"), QStringLiteral("a-pass"));

    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    QCOMPARE(window->size(), QSize(900, 900)); // the dashboard
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    // Both failures are gathered in one text, each with its own cause. The dialog gives the
    // subject's name, Technologie, while the folder on disk is Techno.
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Le dossier de ces matières n'a pas pu être créé ; leurs fichiers ne peuvent être ni "
                       "ouverts ni importés :\n"
                       "« Technologie » : Un fichier ou un dossier du même nom est dans le chemin.\n"
                       "« %1 » : Le nom est trop long pour le système de fichiers.")
            .arg(QString::fromStdString(too_long)));
    QCOMPARE(read_file(home.user_dir("alice") / "Techno"), std::string("a file where the folder goes"));
    // Folders that nothing stands in the way of are made all the same, open to their owner only
    // (mode 700).
    for (const char* made : {"Maths", "Euro", "Mentello"}) {
        QVERIFY2(fs::is_directory(home.user_dir("alice") / made), made);
        QCOMPARE(fs::status(home.user_dir("alice") / made).permissions() & fs::perms::all,
                 fs::perms::owner_all);
    }
}

// Supplies main(). The .moc include after it holds the meta-object code that Q_OBJECT needs for a
// class declared in a .cpp file, so it has to stand after the class.
PLUMARO_GUI_TEST_MAIN(SharedDataFolderTest)
#include "test_shared_data_folder.moc"
