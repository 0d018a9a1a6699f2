// The hand-over and the lock against other programs and other users of the computer: the socket and the
// locks live in the runtime folder (the data folder gains nothing), both ends hear only this user, idle
// connections are closed and few at once, only existing regular files are taken, a lock cannot be got
// round by what is put at a lock file's place, and a socket removed by another program comes back.
#include <algorithm>
#include <filesystem>
#include <optional>

#include <QDataStream>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/single_instance.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/runtime_folder.h"
#include "tests/gui/login/raw_connection.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;

// XDG_RUNTIME_DIR pointed at a fresh private folder for the life of the object.
class RuntimeFolder {
public:
    RuntimeFolder() : saved_(qgetenv("XDG_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        ::chmod(folder_.path().toLocal8Bit().constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
    }
    ~RuntimeFolder() {
        if (had_)
            qputenv("XDG_RUNTIME_DIR", saved_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    fs::path path() const { return folder_.path().toStdString(); }

private:
    QTemporaryDir folder_;
    QByteArray saved_;
    bool had_;
};

QByteArray hand_over_bytes(const QStringList& files) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x504c4d31) << files;
    return message;
}

// Whether the window closed the connection within `milliseconds` (its event loop running here).
bool closed_within(int fd, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(milliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char byte = 0;
        const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return true;
        QTest::qWait(10);
    }
    return false;
}

ssize_t send_message(int fd, const QByteArray& message) {
    return ::send(fd, message.constData(), std::size_t(message.size()), MSG_NOSIGNAL);
}

// A test home with its own runtime folder (made after the home, which has a runtime folder of its own)
// and its data folder made.
struct PreparedHome {
    TestHome home;
    RuntimeFolder runtime;
    PreparedHome() { store::create_folders(home.base(), true); }
};

// The same with the first window's guard claimed and listening: what it is handed goes to `received`.
struct ListeningWindow : PreparedHome {
    InstanceGuard first{home.base()};
    InstanceGuard::Claim claimed = first.claim({});
    std::vector<QStringList> received;
    ListeningWindow() {
        first.on_hand_over([this](const QStringList& files) { received.push_back(files); });
    }
};

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class HandOverGuardTest : public QObject {
    Q_OBJECT

private slots:
    void socket_and_locks_live_in_the_runtime_folder();
    void runtime_folder_is_used_only_when_private();
    void nothing_at_a_lock_file_s_place_lets_a_second_window_in_data();
    void nothing_at_a_lock_file_s_place_lets_a_second_window_in();
    void idle_connections_are_closed_and_few_at_once();
    void only_existing_regular_files_are_taken();
    void a_removed_socket_comes_back();
    void another_user_s_socket_is_given_nothing();
    void another_user_s_connection_is_not_heard();
};

// Even for a home too deep for a socket beside the data folder: the socket is in the runtime folder, and
// the data folder holds nothing of the guard's (a synchronisation never carries it).
void HandOverGuardTest::socket_and_locks_live_in_the_runtime_folder() {
    RuntimeFolder runtime;
    QTemporaryDir folder;
    for (const fs::path& base : {fs::path(folder.path().toStdString()) / "Documents" / "Plumaro",
                                 fs::path(folder.path().toStdString()) / std::string(120, 'h') / "Plumaro"}) {
        store::create_folders(base, true);
        InstanceGuard guard(base);
        QCOMPARE(guard.claim({}), InstanceGuard::Claim::first);
        const fs::path socket = InstanceGuard::server_name(base).toStdString();
        QCOMPARE(socket.parent_path(), runtime.path());
        struct stat status {};
        QCOMPARE(::lstat(socket.c_str(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(InstanceGuard::lock_file(base).parent_path(), runtime.path());
        { const store::DataFolderLock users_lock(base); }
        QVERIFY(names_in(base).empty());
        InstanceGuard second(base);
        QCOMPARE(second.claim({}, 300), InstanceGuard::Claim::unreachable); // held, and not answering here
    }
}

void HandOverGuardTest::runtime_folder_is_used_only_when_private() {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    const fs::path tmp = root / "tmp";
    fs::create_directories(tmp);
    const fs::path own = tmp / ("plumaro-" + std::to_string(::geteuid()));
    const auto make = [](const fs::path& path, mode_t mode) {
        fs::create_directories(path);
        ::chmod(path.c_str(), mode);
        return path;
    };
    const fs::path good = make(root / "good", 0700);
    QCOMPARE(store::runtime_folder(good.c_str(), tmp.c_str()), std::optional<fs::path>(good));
    // Open to others, a link to a good one, not absolute, unset: the folder of its own in the temporary one.
    const fs::path open = make(root / "open", 0755);
    fs::create_directory_symlink(good, root / "link");
    for (const char* variable :
         {open.c_str(), (root / "link").c_str(), "relative", static_cast<const char*>(nullptr)}) {
        QCOMPARE(store::runtime_folder(variable, tmp.c_str()), std::optional<fs::path>(own));
        QCOMPARE(fs::status(own).permissions(), fs::perms::owner_all);
    }
    // That one made by someone else first, or open to others: none at all.
    fs::remove(own);
    make(own, 0777);
    QCOMPARE(store::runtime_folder(nullptr, tmp.c_str()), std::optional<fs::path>());
    if (::geteuid() == 0) {
        ::chmod(own.c_str(), 0700);
        QCOMPARE(::chown(own.c_str(), nobody, nobody), 0);
        QCOMPARE(store::runtime_folder(nullptr, tmp.c_str()), std::optional<fs::path>());
        QCOMPARE(::chown(good.c_str(), nobody, nobody), 0);
        QCOMPARE(store::runtime_folder(good.c_str(), tmp.c_str()), std::optional<fs::path>());
    }
}

void HandOverGuardTest::nothing_at_a_lock_file_s_place_lets_a_second_window_in_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("in_data_folder");
    for (const bool in_data : {false, true}) {
        const char* where = in_data ? "the data folder's earlier lock" : "the runtime lock";
        QTest::addRow("%s renamed over", where) << "renamed" << in_data;
        QTest::addRow("%s a dangling link", where) << "link" << in_data;
        QTest::addRow("%s a folder", where) << "folder" << in_data;
    }
}

void HandOverGuardTest::nothing_at_a_lock_file_s_place_lets_a_second_window_in() {
    QFETCH(QString, what);
    QFETCH(bool, in_data_folder);
    PreparedHome prepared;
    const TestHome& home = prepared.home;
    InstanceGuard first(home.base());
    QCOMPARE(first.claim({}), InstanceGuard::Claim::first);
    const fs::path lock =
        in_data_folder ? home.base() / ".plumaro-instance.lock" : InstanceGuard::lock_file(home.base());
    fs::remove(lock);
    if (what == QLatin1String("renamed")) {
        write_file(home.home() / "other", "1\n");
        fs::rename(home.home() / "other", lock); // as a synchronisation replaces a file
    } else if (what == QLatin1String("link")) {
        fs::create_symlink(home.home() / "nowhere", lock);
    } else {
        fs::create_directory(lock);
    }
    for (int i = 0; i < 2; ++i) {
        InstanceGuard second(home.base());
        QVERIFY(second.claim({}, 300) != InstanceGuard::Claim::first);
    }
}

void HandOverGuardTest::idle_connections_are_closed_and_few_at_once() {
    ListeningWindow window;
    QCOMPARE(window.claimed, InstanceGuard::Claim::first);
    const TestHome& home = window.home;
    const std::vector<QStringList>& received = window.received;
    const QString name = InstanceGuard::server_name(home.base());

    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(connect_to(name));
        QVERIFY(idle.back() >= 0);
    }
    QTest::qWait(200);
    const int ninth = connect_to(name);
    QVERIFY(ninth >= 0); // the kernel takes it; the window closes it at once
    QVERIFY(closed_within(ninth, 1000));
    QVERIFY(!closed_within(idle.front(), 500)); // still heard, for now
    QElapsedTimer waited;
    waited.start();
    for (const int fd : idle)
        QVERIFY(closed_within(fd, 3000));
    QVERIFY(waited.elapsed() < 3000);
    for (const int fd : idle)
        ::close(fd);
    ::close(ninth);

    // A real hand-over still gets through, and nothing was taken from the idle ones.
    write_file(home.home() / "devoir.pdf", "pdf");
    const int real = connect_to(name);
    const QByteArray message =
        hand_over_bytes({QString::fromStdString((home.home() / "devoir.pdf").string())});
    QCOMPARE(send_message(real, message), ssize_t(message.size()));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), std::size_t(1), 3000);
    ::close(real);
}

void HandOverGuardTest::only_existing_regular_files_are_taken() {
    ListeningWindow window;
    QCOMPARE(window.claimed, InstanceGuard::Claim::first);
    const TestHome& home = window.home;
    const std::vector<QStringList>& received = window.received;
    const fs::path file = home.home() / "devoir.pdf";
    write_file(file, "pdf");
    fs::create_directory(home.home() / "dossier");
    QCOMPARE(::mkfifo((home.home() / "tube").c_str(), 0600), 0);
    fs::create_symlink(file, home.home() / "lien.pdf");
    const auto text = [](const fs::path& path) { return QString::fromStdString(path.string()); };
    const QStringList pushed{text(home.home() / "absent.pdf"),
                             QStringLiteral("devoir.pdf"),
                             text(home.home() / "dossier"),
                             text(home.home() / "tube"),
                             text(file),
                             text(home.home() / "lien.pdf")};
    const int fd = connect_to(InstanceGuard::server_name(home.base()));
    const QByteArray message = hand_over_bytes(pushed);
    QCOMPARE(send_message(fd, message), ssize_t(message.size()));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), std::size_t(1), 3000);
    QCOMPARE(received.front(), (QStringList{text(file), text(home.home() / "lien.pdf")}));
    ::close(fd);
}

// Another program (a clean-up of temporary files) removes the socket file: the window makes it again, so
// that a later launch reaches it instead of being told the window does not answer.
void HandOverGuardTest::a_removed_socket_comes_back() {
    ListeningWindow window;
    QCOMPARE(window.claimed, InstanceGuard::Claim::first);
    const TestHome& home = window.home;
    const std::vector<QStringList>& received = window.received;
    const fs::path socket = InstanceGuard::server_name(home.base()).toStdString();
    for (const bool replaced : {false, true}) {
        fs::remove(socket);
        if (replaced)
            write_file(socket, "not a socket");
        QTRY_VERIFY_WITH_TIMEOUT(fs::is_socket(socket), 3000);
        const int fd = connect_to(QString::fromStdString(socket.string()));
        QVERIFY(fd >= 0);
        const QByteArray message = hand_over_bytes({});
        QCOMPARE(send_message(fd, message), ssize_t(message.size()));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), std::size_t(replaced ? 2 : 1), 3000);
        ::close(fd);
    }
}

// A process of another user listens at the socket's place: a later launch sends it nothing and does not
// take its answer for a hand-over. Needs root, to be another user.
void HandOverGuardTest::another_user_s_socket_is_given_nothing() {
    if (::geteuid() != 0)
        QSKIP("acting as a second user needs root (the CI runs as root)");
    PreparedHome prepared;
    const TestHome& home = prepared.home;
    const fs::path socket = InstanceGuard::server_name(home.base()).toStdString();
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t other = ::fork();
    QVERIFY(other >= 0);
    if (other == 0) {
        // Bound as root at the socket's place, listening as another user: the kernel gives the client
        // the listener's user.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0 || ::listen(fd, 5) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        while (true) {
            const int client = ::accept(fd, nullptr, nullptr);
            char buffer[4096];
            if (::recv(client, buffer, sizeof buffer, MSG_DONTWAIT) > 0)
                ::_exit(2); // it was told something
            (void)!::send(client, "k", 1, MSG_NOSIGNAL);
            ::close(client);
        }
    }
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    // The data folder is held (as by a window of the other user's making), so the launch tries to hand over.
    const int held = ::open(home.base().c_str(), O_RDONLY | O_DIRECTORY);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    {
        InstanceGuard later(home.base());
        QVERIFY(later.claim({QStringLiteral("/tmp/devoir-confidentiel.pdf")}, 500) !=
                InstanceGuard::Claim::handed_over);
    }
    ::close(held);
    int status = 0;
    QCOMPARE(::waitpid(other, &status, WNOHANG), 0); // still running: it was told nothing
    ::kill(other, SIGKILL);
    QCOMPARE(::waitpid(other, &status, 0), other);
    ::close(ready[0]);
    ::close(ready[1]);
}

// A connection from a process of another user (the socket file opened to it by mistake) is closed
// unheard. Needs root, to be another user.
void HandOverGuardTest::another_user_s_connection_is_not_heard() {
    if (::geteuid() != 0)
        QSKIP("acting as a second user needs root (the CI runs as root)");
    ListeningWindow window;
    QCOMPARE(window.claimed, InstanceGuard::Claim::first);
    const TestHome& home = window.home;
    const std::vector<QStringList>& received = window.received;
    const fs::path socket = InstanceGuard::server_name(home.base()).toStdString();
    ::chmod(window.runtime.path().c_str(), 0711);
    ::chmod(socket.c_str(), 0666);
    write_file(home.home() / "devoir.pdf", "pdf");
    const QByteArray message =
        hand_over_bytes({QString::fromStdString((home.home() / "devoir.pdf").string())});
    const pid_t other = ::fork();
    QVERIFY(other >= 0);
    if (other == 0) {
        if (::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(1);
        const int fd = connect_to(QString::fromStdString(socket.string()));
        if (fd < 0)
            ::_exit(2);
        (void)!::send(fd, message.constData(), std::size_t(message.size()), MSG_NOSIGNAL);
        ::sleep(3);
        ::_exit(0);
    }
    QTest::qWait(1500);
    QVERIFY(received.empty());
    int status = 0;
    QCOMPARE(::waitpid(other, &status, 0), other);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(received.empty());
}

PLUMARO_GUI_TEST_MAIN(HandOverGuardTest)
#include "test_hand_over_guard.moc"
