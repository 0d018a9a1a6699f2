#include "app/single_instance.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/diagnostic.h"
#include "app/guard.h"
#include "store/descriptor.h"
#include "store/runtime_folder.h"

namespace plumaro {

namespace {

// Marks a hand-over from this program, so that a stray connection is not taken for one.
constexpr quint32 hand_over_mark = 0x504c4d31; // "PLM1"
// A list of file names never comes near this; anything larger is not a hand-over.
constexpr qint64 largest_hand_over = 16 * 1024 * 1024;
// A socket's path must fit in sockaddr_un (108 bytes on Linux, terminator included).
constexpr qsizetype longest_socket_path = 100;
// At most this many later launches are heard at once, each for at most the idle time.
constexpr int most_connections = 8;
constexpr int idle_connection_ms = 2000;
// How often the window makes sure its socket file is still there.
constexpr int socket_check_ms = 1000;

QByteArray hand_over_message(const QStringList& files) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << hand_over_mark << files;
    return message;
}

// The socket address of a path, or nothing when the path does not fit in one.
std::optional<sockaddr_un> socket_address(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

const sockaddr* as_socket_address(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address); // the form every socket call takes
}

// Whether the other end of a connected socket runs as this user (the kernel's word, not the socket file's).
bool peer_is_this_user(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

enum class HandOver { taken, no_listener, no_answer };

// Hands the message to the launch listening at `name` and waits for its "k"; every step (connecting,
// writing, the answer) waits at most `wait_ms`. Only a socket of this user, listened on by a process of
// this user, is given anything: another user's program never learns a file's name.
HandOver hand_over_to(const QString& name, const QByteArray& message, int wait_ms) {
    const QByteArray path = QFile::encodeName(name);
    const std::optional<sockaddr_un> address = socket_address(path);
    if (!address)
        return HandOver::no_listener;
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid())
        return HandOver::no_listener;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return HandOver::no_listener;
    timeval patience{};
    patience.tv_sec = wait_ms / 1000;
    patience.tv_usec = static_cast<suseconds_t>(wait_ms % 1000) * 1000;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (::connect(socket.get(), as_socket_address(*address), sizeof *address) != 0)
        return errno == EAGAIN || errno == EINPROGRESS ? HandOver::no_answer : HandOver::no_listener;
    if (!peer_is_this_user(socket.get())) {
        diagnostic("the hand-over socket is held by another user's program; nothing was sent to it");
        return HandOver::no_listener;
    }
    const char* data = message.constData();
    std::size_t left = static_cast<std::size_t>(message.size());
    while (left > 0) {
        const ssize_t sent = ::send(socket.get(), data, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return HandOver::no_answer;
        data += sent;
        left -= static_cast<std::size_t>(sent);
    }
    // The running launch answers once it has taken the files.
    char answer = 0;
    ssize_t got = 0;
    do
        got = ::recv(socket.get(), &answer, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 1 && answer == 'k' ? HandOver::taken : HandOver::no_answer;
}

// True when `folder` is this user's own folder and closed to everyone else, as the runtime folder is.
bool closed_to_others(const QByteArray& folder) {
    struct stat status {};
    return ::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// Makes a socket listening at `made`, open to this user only, and moves it to `path`: -1 when it fails.
int listen_and_move(const QByteArray& made, const QByteArray& path) {
    const std::optional<sockaddr_un> address = socket_address(made);
    if (!address)
        return -1;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 || ::bind(socket.get(), as_socket_address(*address), sizeof *address) != 0)
        return -1;
    if (::chmod(made.constData(), 0600) == 0 && ::listen(socket.get(), 50) == 0 &&
        ::rename(made.constData(), path.constData()) == 0)
        return socket.release();
    ::unlink(made.constData());
    return -1;
}

// Listens at `path`, open to this user only: the socket is made where nobody else can reach it, given its
// rights there, then moved into place, so that it is never reachable with wider rights. In a folder closed
// to others (the runtime folder) it is made beside its place under a name of this process; elsewhere in a
// private folder made for it. (Removing such a folder again can wait on the disk: on a file system that
// discards freed blocks at once, that wait was a good part of a start.)
int listen_at(const QByteArray& path) {
    if (!socket_address(path))
        return -1;
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArrayLiteral("/");
    if (slash >= 0 && closed_to_others(folder)) {
        // A socket of that name is one an earlier process of the same number left: nobody listens there.
        const QByteArray made = path + ".new-" + QByteArray::number(::getpid());
        ::unlink(made.constData());
        const int listening = listen_and_move(made, path);
        if (listening >= 0)
            return listening;
    }
    QByteArray private_folder = (slash >= 0 ? path.left(slash + 1) : QByteArray()) + ".plumaro-XXXXXX";
    if (::mkdtemp(private_folder.data()) == nullptr)
        return -1;
    const int result = listen_and_move(private_folder + "/s", path);
    ::rmdir(private_folder.constData());
    return result;
}

// The name of the program a process runs, as QLockFile records it: the file name of /proc/<pid>/exe.
QByteArray program_name_of(qint64 pid) {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName().toUtf8();
}

// The lock file's text, in the form QLockFile writes (pid, program, host, machine, boot, a line each).
// Earlier versions of Plumaro locked with QLockFile, which also holds a flock on the file: either version
// sees the other hold the folder, and an earlier one finds in this text a running launch, not a stale lock.
QByteArray lock_text() {
    const qint64 pid = ::getpid();
    return QByteArray::number(pid) + '\n' + program_name_of(pid) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

} // namespace

// A later launch's connection, read as its bytes arrive.
class InstanceGuard::Connection final : public QObject {
public:
    Connection(int fd, QObject* parent)
        : QObject(parent), fd_(fd), readable_(fd, QSocketNotifier::Read, this) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() override {
        readable_.setEnabled(false); // no longer watched once its socket is closed
        ::close(fd_);
    }

    int fd() const { return fd_; }
    QSocketNotifier& readable() { return readable_; }
    QByteArray received;
    bool ended = false; // the other side closed, or the socket failed

    // Takes in whatever has arrived.
    void take_in() {
        char chunk[16384];
        while (true) {
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got > 0) {
                received.append(chunk, got);
                if (received.size() > largest_hand_over)
                    return;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                ended = true;
            return;
        }
    }

private:
    int fd_;
    QSocketNotifier readable_;
};

InstanceGuard::InstanceGuard(const std::filesystem::path& data_folder, QObject* parent)
    : QObject(parent), data_folder_(data_folder) {}

InstanceGuard::~InstanceGuard() {
    stop_listening();
    // The lock file goes with the lock (removed while still held: a launch that opened it meanwhile sees
    // it gone once it holds it, and takes the one at its name anew).
    store::release_lock_file(lock_path_, lock_);
    if (folder_lock_ >= 0)
        ::close(folder_lock_);
}

std::filesystem::path InstanceGuard::lock_file(const std::filesystem::path& data_folder) {
    const std::optional<std::filesystem::path> runtime = store::runtime_folder();
    if (!runtime)
        return {};
    return *runtime / store::runtime_name(data_folder, ".lock");
}

QStringList InstanceGuard::server_names(const std::filesystem::path& data_folder) {
    // In the runtime folder, which only this user can enter; none where this user has none, or where
    // its path is too long for a socket.
    QStringList names;
    if (const std::optional<std::filesystem::path> runtime = store::runtime_folder()) {
        const QString name =
            QFile::decodeName((*runtime / store::runtime_name(data_folder, ".socket")).c_str());
        if (QFile::encodeName(name).size() <= longest_socket_path)
            names << name;
    }
    return names;
}

QString InstanceGuard::server_name(const std::filesystem::path& data_folder) {
    const QStringList names = server_names(data_folder);
    return names.isEmpty() ? QString() : names.constFirst();
}

namespace {

// Earlier versions held ".plumaro-instance.lock" in the data folder (QLockFile, with a flock): while
// one of them runs, the folder is theirs. The file is only looked at, never made.
bool held_by_an_earlier_version(const std::filesystem::path& data_folder) {
    const std::filesystem::path earlier = data_folder / ".plumaro-instance.lock";
    const Descriptor file(::open(earlier.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0)
        return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
        ::flock(file.get(), LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

} // namespace

InstanceGuard::Claim InstanceGuard::claim(const QStringList& files, int patience_ms) {
    // The lock is the data folder's own: a flock on the folder itself, which no link, folder or file
    // put or renamed anywhere can stand in for, and which the kernel drops with the process.
    folder_lock_ = ::open(data_folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_lock_ < 0) {
        diagnostic("cannot open the data folder to lock it; running unguarded: ", std::strerror(errno));
        return Claim::first;
    }
    QElapsedTimer waited;
    waited.start();
    bool answered_never = false; // some launch listened but did not answer
    while (true) {
        if (::flock(folder_lock_, LOCK_EX | LOCK_NB) == 0) {
            if (held_by_an_earlier_version(data_folder_)) {
                ::flock(folder_lock_, LOCK_UN);
                if (waited.hasExpired(patience_ms))
                    return Claim::unreachable;
                QThread::msleep(100);
                continue;
            }
            // Who holds it, for people, in the runtime folder; nothing waits for the disk.
            const std::filesystem::path file = lock_file(data_folder_);
            if (!file.empty())
                lock_ = store::take_lock_file(file, /*wait=*/false);
            lock_path_ = file;
            if (lock_ >= 0) {
                // Written over the previous holder's text, then cut to its length: emptying the file
                // first would make the file system free its block only to take one again.
                const QByteArray text = lock_text();
                if (::pwrite(lock_, text.constData(), text.size(), 0) != text.size() ||
                    ::ftruncate(lock_, text.size()) != 0)
                    diagnostic("cannot write who holds the data folder: ", std::strerror(errno));
            }
            listen();
            return Claim::first;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            diagnostic("cannot lock the data folder; running unguarded: ", std::strerror(errno));
            return Claim::first;
        }
        switch (hand_over(files, 1000)) {
        case HandOverResult::taken:
            return Claim::handed_over;
        case HandOverResult::no_answer:
            answered_never = true;
            break;
        case HandOverResult::no_listener:
            break;
        }
        if (waited.hasExpired(patience_ms))
            return answered_never ? Claim::unreachable : Claim::not_listening;
        QThread::msleep(100);
    }
}

InstanceGuard::HandOverResult InstanceGuard::hand_over(const QStringList& files, int wait_ms) {
    const QByteArray message = hand_over_message(files);
    HandOverResult result = HandOverResult::no_listener;
    for (const QString& name : server_names(data_folder_)) {
        switch (hand_over_to(name, message, wait_ms)) {
        case HandOver::taken:
            return HandOverResult::taken;
        case HandOver::no_answer:
            result = HandOverResult::no_answer;
            break;
        case HandOver::no_listener:
            break;
        }
    }
    return result;
}

void InstanceGuard::listen() {
    int why = ENAMETOOLONG;
    for (const QString& name : server_names(data_folder_)) {
        const QByteArray path = QFile::encodeName(name);
        // A socket file left by a launch that crashed: this launch holds the lock, so it is not in use.
        ::unlink(path.constData());
        listening_ = listen_at(path);
        why = errno;
        if (listening_ >= 0) {
            socket_path_ = path.toStdString();
            struct stat status {};
            if (::lstat(socket_path_.c_str(), &status) == 0)
                socket_inode_ = status.st_ino;
            incoming_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
            connect_guarded(incoming_, &QSocketNotifier::activated, this, "accepting a second launch",
                            [this] { accept(); });
            break;
        }
    }
    if (listening_ < 0 && !listening_failure_told_)
        diagnostic("cannot listen for later launches: ", std::strerror(why)); // tried again every second
    listening_failure_told_ = listening_ < 0;
    // A socket file removed or replaced by another program (a clean-up of temporary files) is made again,
    // so that later launches still reach this window.
    if (watch_ == nullptr) {
        watch_ = new QTimer(this);
        watch_->setInterval(socket_check_ms);
        connect_guarded(watch_, &QTimer::timeout, this, "checking the hand-over socket", [this] {
            struct stat status {};
            if (listening_ >= 0 && ::lstat(socket_path_.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
                status.st_ino == socket_inode_)
                return;
            stop_listening();
            listen();
        });
        watch_->start();
    }
}

void InstanceGuard::stop_listening() {
    if (listening_ < 0)
        return;
    delete incoming_;
    incoming_ = nullptr;
    ::close(listening_);
    listening_ = -1;
    struct stat status {};
    // Only our own socket file goes; one another launch or program put there stays.
    if (::lstat(socket_path_.c_str(), &status) == 0 && status.st_ino == socket_inode_)
        ::unlink(socket_path_.c_str());
    socket_path_.clear();
}

void InstanceGuard::accept() {
    while (true) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none left for now
        }
        // Only a process of this user is heard, and only a few at once: idle connections cannot use up
        // the window's descriptors.
        if (!peer_is_this_user(fd) || open_connections_ >= most_connections) {
            ::close(fd);
            continue;
        }
        auto* connection = new Connection(fd, this);
        ++open_connections_;
        connect(connection, &QObject::destroyed, this, [this] { --open_connections_; });
        // A connection that has not said everything within the idle time is closed.
        QTimer::singleShot(idle_connection_ms, connection, [connection] {
            connection->readable().setEnabled(false);
            connection->deleteLater();
        });
        connect_guarded(&connection->readable(), &QSocketNotifier::activated, connection,
                        "reading a second launch's files", [this, connection] { read_from(connection); });
        read_from(connection); // what arrived before the connection was taken
    }
}

void InstanceGuard::read_from(Connection* connection) {
    connection->take_in();
    QDataStream in(connection->received);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    quint32 mark = 0;
    QStringList files;
    in >> mark >> files;
    if (!in.commitTransaction()) {
        if (connection->ended || connection->received.size() > largest_hand_over) {
            connection->readable().setEnabled(false);
            connection->deleteLater();
        }
        return;
    }
    connection->readable().setEnabled(false);
    connection->deleteLater();
    if (mark != hand_over_mark)
        return;
    // A launch that gave up waiting (this one was busy) has closed its side, and has either tried again
    // on a new connection or said that this window does not answer: its files are not taken twice, nor
    // after it said so.
    if (::send(connection->fd(), "k", 1, MSG_NOSIGNAL) != 1)
        return;
    deliver(existing_files(files));
}

void InstanceGuard::on_hand_over(std::function<void(const QStringList&)> receiver) {
    receiver_ = std::move(receiver);
    std::vector<QStringList> waiting;
    waiting.swap(waiting_);
    for (const QStringList& files : waiting)
        deliver(files);
}

void InstanceGuard::deliver(const QStringList& files) {
    if (!receiver_) {
        waiting_.push_back(files);
        return;
    }
    run_guarded("taking the files of a second launch", [&] { receiver_(files); });
}

QStringList existing_files(const QStringList& names) {
    QStringList files;
    for (const QString& name : names) {
        if (name.isEmpty() || !QDir::isAbsolutePath(name))
            continue;
        struct stat status {};
        if (::stat(QFile::encodeName(name).constData(), &status) == 0 && S_ISREG(status.st_mode))
            files << name;
    }
    return files;
}

QStringList files_named_on_command_line(int argc, const char* const* argv) {
    QStringList files;
    for (int index = 1; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        if (argument.isEmpty())
            continue;
        const QFileInfo named(argument);
        if (named.isFile())
            files << named.absoluteFilePath();
    }
    return files;
}

} // namespace plumaro
