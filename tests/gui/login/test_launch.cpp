// Start-up: the files named on the command line, one launch per data folder (a second launch hands its
// files over and ends, a crashed launch's lock is taken over), and a data folder that cannot be used.
#include <filesystem>
#include <optional>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/single_instance.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/login/raw_connection.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
namespace fs = std::filesystem;

namespace {

QString path_text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A real Plumaro process whose home is `home`, headless.
std::unique_ptr<QProcess> launch(const fs::path& home, const QStringList& arguments = {},
                                 const fs::path& working_folder = {}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path_text(home));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!working_folder.empty())
        process->setWorkingDirectory(path_text(working_folder));
    process->start(QStringLiteral(PLUMARO_EXECUTABLE), arguments);
    return process;
}

// Waits, while this process's own event loop runs, until the launch has ended; its exit code, or nothing.
std::optional<int> exit_code_within(QProcess& process, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (process.state() != QProcess::NotRunning && !waited.hasExpired(milliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.waitForFinished(20);
    }
    if (process.state() != QProcess::NotRunning)
        return std::nullopt;
    return process.exitCode();
}

// The launch holding the data folder has its lock and listens once both files are there.
bool holds_the_data_folder(const fs::path& base, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(milliseconds)) {
        if (fs::exists(InstanceGuard::lock_file(base)) &&
            fs::exists(InstanceGuard::server_name(base).toStdString()))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// What the listening launch sends back before it closes the connection (its event loop running here).
std::string answer_of(int fd, int milliseconds) {
    std::string answer;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(milliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char chunk[64];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got == 0)
            break; // closed by the launch
        if (got > 0)
            answer.append(chunk, static_cast<std::size_t>(got));
        else
            QTest::qWait(10);
    }
    return answer;
}

// The pid on the lock file's first line; 0 while there is no whole line yet: a launch taking the lock
// empties the file before it writes its own text, and a look in between finds it empty.
qint64 pid_in_lock(const fs::path& base) {
    const std::string text = read_file(InstanceGuard::lock_file(base));
    const std::size_t end = text.find('\n');
    qint64 pid = 0;
    if (end == std::string::npos || end == 0)
        return 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, pid);
    return error == std::errc() && stop == text.data() + end ? pid : 0;
}

class HomeVariable {
public:
    explicit HomeVariable(const QByteArray& value) : saved_(qgetenv("HOME")) { qputenv("HOME", value); }
    ~HomeVariable() { qputenv("HOME", saved_); }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    QByteArray saved_;
};

} // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void command_line_names_only_existing_files();
    void second_launch_hands_its_files_over_and_ends();
    void crashed_launch_is_taken_over();
    void data_folder_too_deep_for_a_socket_still_hands_over();
    void launch_that_holds_the_folder_but_does_not_answer();
    void listening_socket_is_open_to_its_owner_only();
    void stray_connections_are_not_taken_for_a_hand_over();
    void hand_over_given_up_before_the_answer_is_not_taken();
    void folder_held_by_an_earlier_version_is_not_taken();
    void launch_without_a_home_folder_writes_nothing();
    void unusable_data_folder_is_said_at_start_and_nothing_is_written_data();
    void unusable_data_folder_is_said_at_start_and_nothing_is_written();
    void existing_folders_become_owner_only();
};

void LaunchTest::command_line_names_only_existing_files() {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    write_file(root / "devoir.pdf", "pdf");
    write_file(root / "a b é.txt", "text");
    fs::create_directory(root / "dossier");
    fs::create_symlink(root / "devoir.pdf", root / "lien.pdf");
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));

    const std::string absolute = (root / "a b é.txt").string();
    const char* arguments[] = {"plumaro",   "devoir.pdf",     "absent.txt", "dossier",     "",
                               "-platform", absolute.c_str(), "lien.pdf",   "./devoir.pdf"};
    const QStringList files = files_named_on_command_line(static_cast<int>(std::size(arguments)), arguments);
    QDir::setCurrent(previous);

    const QStringList expected{path_text(root / "devoir.pdf"), path_text(root / "a b é.txt"),
                               path_text(root / "lien.pdf"), path_text(root / "devoir.pdf")};
    QCOMPARE(files, expected);
}

void LaunchTest::second_launch_hands_its_files_over_and_ends() {
    TestHome home;
    store::create_folders(home.base(), true);
    InstanceGuard first(home.base());
    QCOMPARE(first.claim({}), InstanceGuard::Claim::first);
    std::vector<QStringList> received;
    first.on_hand_over([&](const QStringList& files) { received.push_back(files); });

    // The second launch runs in another folder and names its file relatively: it arrives absolute.
    const fs::path elsewhere = home.home() / "ailleurs";
    write_file(elsewhere / "exercice.pdf", "pdf");
    auto second =
        launch(home.home(), {QStringLiteral("exercice.pdf"), QStringLiteral("absent.pdf")}, elsewhere);
    QCOMPARE(exit_code_within(*second, 20000), std::optional<int>(0));
    auto third = launch(home.home());
    QCOMPARE(exit_code_within(*third, 20000), std::optional<int>(0));

    QCOMPARE(received.size(), std::size_t(2));
    QCOMPARE(received[0], QStringList{path_text(elsewhere / "exercice.pdf")});
    QVERIFY(received[1].isEmpty()); // a launch with no file still brings the window to the front
    QVERIFY(!fs::exists(home.base() / "users.json")); // the later launches wrote nothing
}

void LaunchTest::crashed_launch_is_taken_over() {
    TestHome home;
    auto first = launch(home.home());
    QVERIFY2(holds_the_data_folder(home.base(), 20000), "the first launch took the data folder");
    QCOMPARE(pid_in_lock(home.base()), first->processId());

    auto second = launch(home.home());
    QCOMPARE(exit_code_within(*second, 20000), std::optional<int>(0));
    QCOMPARE(first->state(), QProcess::Running);

    // A crash leaves the lock and the socket behind; the next launch takes them over and stays.
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(10000));
    QVERIFY(fs::exists(InstanceGuard::lock_file(home.base())));
    auto third = launch(home.home());
    QTRY_COMPARE_WITH_TIMEOUT(fs::exists(InstanceGuard::lock_file(home.base())) &&
                                  pid_in_lock(home.base()) == third->processId(),
                              true, 20000);
    QVERIFY(holds_the_data_folder(home.base(), 20000));
    auto fourth = launch(home.home(), {path_text(home.base() / "users.json")});
    QCOMPARE(exit_code_within(*fourth, 20000), std::optional<int>(0));
    QCOMPARE(third->state(), QProcess::Running);

    third->kill();
    QVERIFY(third->waitForFinished(10000));
}

void LaunchTest::data_folder_too_deep_for_a_socket_still_hands_over() {
    QTemporaryDir folder;
    const fs::path deep_home = fs::path(folder.path().toStdString()) / std::string(120, 'h');
    fs::create_directories(deep_home);
    const fs::path base = deep_home / "Documents" / "Plumaro";
    QCOMPARE(InstanceGuard::server_names(base).size(), qsizetype(1)); // the temporary folder's name only
    auto first = launch(deep_home);
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(InstanceGuard::lock_file(base)) &&
                                 fs::exists(InstanceGuard::server_name(base).toStdString()),
                             20000);
    auto second = launch(deep_home, {path_text(base / "users.json")});
    QCOMPARE(exit_code_within(*second, 20000), std::optional<int>(0));
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    fs::remove(InstanceGuard::server_name(base).toStdString());
}

void LaunchTest::launch_that_holds_the_folder_but_does_not_answer() {
    TestHome home;
    store::create_folders(home.base(), true);
    InstanceGuard holder(home.base());
    QCOMPARE(holder.claim({}), InstanceGuard::Claim::first);
    // The holder never runs its event loop here, so it cannot answer: the later launch gives up in time
    // instead of waiting for ever or taking the folder.
    const fs::path socket = holder.server_name(home.base()).toStdString();
    InstanceGuard later(home.base());
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(later.claim({QStringLiteral("/tmp/x")}, 600), InstanceGuard::Claim::unreachable);
    QVERIFY(waited.elapsed() < 10000);
    QVERIFY(fs::exists(socket));
    QVERIFY(fs::exists(InstanceGuard::lock_file(home.base())));
}

void LaunchTest::listening_socket_is_open_to_its_owner_only() {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    // Beside the lock in the data folder, and in the temporary folder for a data folder too deep for it.
    for (const fs::path& base : {root / "Documents" / "Plumaro", root / std::string(120, 'h') / "Plumaro"}) {
        store::create_folders(base, true);
        {
            InstanceGuard guard(base);
            QCOMPARE(guard.claim({}), InstanceGuard::Claim::first);
            const QString name = InstanceGuard::server_name(base);
            struct stat info {};
            QCOMPARE(::lstat(name.toLocal8Bit().constData(), &info), 0);
            QVERIFY(S_ISSOCK(info.st_mode));
            QCOMPARE(info.st_mode & 0777, 0600u);
            QCOMPARE(info.st_uid, ::geteuid());
            // Nothing of the socket's making is left beside it (looked at in the data folder only: other
            // programs come and go in the temporary folder).
            for (const auto& entry : fs::directory_iterator(base))
                QVERIFY2(!entry.path().filename().string().starts_with(".plumaro-") ||
                             entry.path().filename() == ".plumaro-instance.lock" ||
                             entry.path().filename() == ".plumaro-instance.socket",
                         entry.path().c_str());
        }
        QVERIFY(!fs::exists(InstanceGuard::server_name(base).toStdString())); // gone with the guard
    }
}

void LaunchTest::stray_connections_are_not_taken_for_a_hand_over() {
    TestHome home;
    store::create_folders(home.base(), true);
    InstanceGuard first(home.base());
    QCOMPARE(first.claim({}), InstanceGuard::Claim::first);
    std::vector<QStringList> received;
    first.on_hand_over([&](const QStringList& files) { received.push_back(files); });
    const QString name = InstanceGuard::server_name(home.base());

    struct Stray {
        const char* label;
        std::string bytes;
    };
    const std::string mark_only("\x50\x4c\x4d\x31", 4); // a hand-over's mark, cut before its list
    const std::vector<Stray> strays = {
        {"nothing at all", ""},
        {"another program's bytes", "GET / HTTP/1.0\r\n\r\n"},
        {"a hand-over cut short", mark_only + std::string("\x00\x00", 2)},
    };
    for (const Stray& stray : strays) {
        const int fd = connect_to(name);
        QVERIFY2(fd >= 0, stray.label);
        QCOMPARE(::send(fd, stray.bytes.data(), stray.bytes.size(), MSG_NOSIGNAL),
                 static_cast<ssize_t>(stray.bytes.size()));
        ::shutdown(fd, SHUT_WR);
        QVERIFY2(answer_of(fd, 3000).empty(), stray.label); // closed with no "k"
        ::close(fd);
    }
    QVERIFY(received.empty());

    // A real launch still gets through afterwards.
    write_file(home.home() / "devoir.pdf", "pdf");
    auto second = launch(home.home(), {path_text(home.home() / "devoir.pdf")});
    QCOMPARE(exit_code_within(*second, 20000), std::optional<int>(0));
    QCOMPARE(received.size(), std::size_t(1));
    QCOMPARE(received[0], QStringList{path_text(home.home() / "devoir.pdf")});
}

// A busy window (here: one whose event loop has not run yet) reads a hand-over only after the later launch
// stopped waiting for its answer and closed; that launch tries again on a new connection or says the
// window does not answer, so the files it gave up on are not taken, and those it sends again come once.
void LaunchTest::hand_over_given_up_before_the_answer_is_not_taken() {
    TestHome home;
    store::create_folders(home.base(), true);
    InstanceGuard first(home.base());
    QCOMPARE(first.claim({}), InstanceGuard::Claim::first);
    std::vector<QStringList> received;
    first.on_hand_over([&](const QStringList& files) { received.push_back(files); });

    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    const QString devoir = path_text(home.home() / "devoir.pdf");
    write_file(home.home() / "devoir.pdf", "pdf"); // only existing files are taken
    out << quint32(0x504c4d31) << QStringList{devoir};
    const QString name = InstanceGuard::server_name(home.base());
    const int given_up = connect_to(name);
    QVERIFY(given_up >= 0);
    QCOMPARE(::send(given_up, message.constData(), static_cast<std::size_t>(message.size()), MSG_NOSIGNAL),
             static_cast<ssize_t>(message.size()));
    ::close(given_up); // before the window got to it
    const int waiting = connect_to(name);
    QVERIFY(waiting >= 0);
    QCOMPARE(::send(waiting, message.constData(), static_cast<std::size_t>(message.size()), MSG_NOSIGNAL),
             static_cast<ssize_t>(message.size()));
    QCOMPARE(answer_of(waiting, 5000), std::string("k"));
    ::close(waiting);
    QTest::qWait(100); // anything still queued is read by now
    QCOMPARE(received.size(), std::size_t(1));
    QCOMPARE(received[0], QStringList{devoir});
}

// Earlier versions held the data folder with QLockFile on ".plumaro-instance.lock" in it: while such a
// launch runs, a new one does not take the folder; once it is gone, the folder is taken, and its file is
// left as it was (nothing of a run is written in the data folder any more).
void LaunchTest::folder_held_by_an_earlier_version_is_not_taken() {
    TestHome home;
    store::create_folders(home.base(), true);
    const fs::path earlier_lock = home.base() / ".plumaro-instance.lock";
    const QString lock = path_text(earlier_lock);
    const pid_t earlier = ::fork();
    QVERIFY(earlier >= 0);
    if (earlier == 0) {
        QLockFile held(lock);
        held.setStaleLockTime(0);
        if (!held.tryLock(0))
            ::_exit(1);
        ::pause(); // until killed, without removing the file
        ::_exit(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(earlier_lock) &&
                                 read_file(earlier_lock).starts_with(std::to_string(earlier) + "\n"),
                             10000);
    {
        InstanceGuard later(home.base());
        QCOMPARE(later.claim({}, 300), InstanceGuard::Claim::unreachable); // it never listens here
    }
    ::kill(earlier, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(earlier, &status, 0), earlier);
    InstanceGuard after(home.base());
    QCOMPARE(after.claim({}, 300), InstanceGuard::Claim::first);
    QCOMPARE(pid_in_lock(home.base()), qint64(::getpid()));
    QVERIFY(read_file(earlier_lock).starts_with(std::to_string(earlier) + "\n"));
}

void LaunchTest::launch_without_a_home_folder_writes_nothing() {
    QTemporaryDir folder;
    const fs::path absent_home = fs::path(folder.path().toStdString()) / "absent";
    auto process = launch(absent_home, {});
    // The launch waits on its dialog; whatever it was going to write would be there by now.
    QTest::qWait(1500);
    QCOMPARE(process->state(), QProcess::Running);
    QVERIFY(!fs::exists(absent_home));
    process->kill();
    QVERIFY(process->waitForFinished(10000));
}

void LaunchTest::unusable_data_folder_is_said_at_start_and_nothing_is_written_data() {
    QTest::addColumn<QString>("case_name");
    QTest::addColumn<QString>("why");
    QTest::newRow("no home folder") << "no home"
                                    << "Le dossier personnel « %1 » n'existe pas.";
    QTest::newRow("a file named Documents") << "Documents is a file"
                                            << "Un fichier ou un dossier du même nom est dans le chemin.";
    QTest::newRow("a file named Plumaro") << "Plumaro is a file"
                                          << "Un fichier ou un dossier du même nom est dans le chemin.";
}

void LaunchTest::unusable_data_folder_is_said_at_start_and_nothing_is_written() {
    QFETCH(QString, case_name);
    QFETCH(QString, why);
    TestHome home;
    fs::path chosen_home = home.home();
    if (case_name == QStringLiteral("no home"))
        chosen_home = home.home() / "absent";
    else if (case_name == QStringLiteral("Documents is a file"))
        write_file(home.home() / "Documents", "a file");
    else
        write_file(home.home() / "Documents" / "Plumaro", "a file");
    const HomeVariable variable(QByteArray::fromStdString(chosen_home.string()));
    const fs::path base = chosen_home / "Documents" / "Plumaro";
    if (why.contains(QStringLiteral("%1")))
        why = why.arg(path_text(chosen_home));
    auto window = home.start();

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver ici :\n%1\n%2\n"
                 "Rien ne sera enregistré tant que ce dossier ne sera pas utilisable.")
                 .arg(path_text(base), why));
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("loginButton")) != nullptr);

    // Sign-up says why it cannot be done, and nothing appears anywhere.
    click(find<QPushButton>(window.get(), QStringLiteral("signUpButton")));
    type_into(find<QLineEdit>(window.get(), QStringLiteral("newUserEdit")), QStringLiteral("lea"));
    type_into(find<QLineEdit>(window.get(), QStringLiteral("newPasswordEdit")), QStringLiteral("pw"));
    click(find<QPushButton>(window.get(), QStringLiteral("createAccountButton")));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Le compte n'a pas pu être créé : le dossier de données de Plumaro n'est pas "
                            "utilisable.\n%1")
                 .arg(why));
    QVERIFY(!window->current_user);
    // Only what the test itself made is there (beside the fixture's trash under .local): no home folder
    // was created, nothing inside the file.
    std::size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home.home()))
        if (entry.path().lexically_relative(home.home()).begin()->string() != ".local")
            ++entries;
    const std::size_t made_by_the_test = case_name == QStringLiteral("no home")               ? 0
                                         : case_name == QStringLiteral("Documents is a file") ? 1
                                                                                              : 2;
    QCOMPARE(entries, made_by_the_test);
    QVERIFY(home.platform.unexpected.isEmpty());
}

void LaunchTest::existing_folders_become_owner_only() {
    TestHome home;
    home.add_account("alice", "a-pass");
    store::write_user_config(home.user_dir("alice"), store::default_tiles());
    for (const fs::path& folder : {home.home() / "Documents", home.base(), home.user_dir("alice")})
        fs::permissions(folder, fs::perms(0755));
    auto window = home.start();
    QCOMPARE(fs::status(home.base()).permissions() & fs::perms::all, fs::perms::owner_all);
    QCOMPARE(fs::status(home.home() / "Documents").permissions() & fs::perms::all, fs::perms(0755));
    QCOMPARE(fs::status(home.user_dir("alice")).permissions() & fs::perms::all, fs::perms(0755));

    log_in(*window, QStringLiteral("alice"), QStringLiteral("a-pass"));
    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    QCOMPARE(fs::status(home.user_dir("alice")).permissions() & fs::perms::all, fs::perms::owner_all);
}

PLUMARO_GUI_TEST_MAIN(LaunchTest)
#include "test_launch.moc"
