#include "single_instance.h"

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
#include <QSysInfo>
#include <QSocketNotifier>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "descriptor.h"
#include "diagnostic.h"
#include "guard.h"

namespace plumaro {

namespace {

// Marks a hand-over from this program, so that a stray connection is not taken for one.
constexpr quint32 hand_over_mark = 0x504c4d31; // "PLM1"
// A list of file names never comes near this; anything larger is not a hand-over.
constexpr qint64 largest_hand_over = 16 * 1024 * 1024;
// A socket's path must fit in sockaddr_un (108 bytes on Linux, terminator included).
constexpr qsizetype longest_socket_path = 100;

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

// Hands the message to the launch listening at `name` and waits for its "k"; every step (connecting,
// writing, the answer) waits at most `wait_ms`.
bool hand_over_to(const QString& name, const QByteArray& message, int wait_ms) {
    const std::optional<sockaddr_un> address = socket_address(QFile::encodeName(name));
    if (!address)
        return false;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    timeval patience{};
    patience.tv_sec = wait_ms / 1000;
    patience.tv_usec = static_cast<suseconds_t>(wait_ms % 1000) * 1000;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (::connect(socket.get(), as_socket_address(*address), sizeof *address) != 0)
        return false;
    const char* data = message.constData();
    std::size_t left = static_cast<std::size_t>(message.size());
    while (left > 0) {
        const ssize_t sent = ::send(socket.get(), data, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        left -= static_cast<std::size_t>(sent);
    }
    // The running launch answers once it has taken the files.
    char answer = 0;
    ssize_t got = 0;
    do
        got = ::recv(socket.get(), &answer, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 1 && answer == 'k';
}

// Listens at `path`, open to this user only: the socket is made in a private folder beside its place,
// given its rights there, then moved into place, so that it is never reachable with wider rights.
int listen_at(const QByteArray& path) {
    const std::optional<sockaddr_un> final_address = socket_address(path);
    if (!final_address)
        return -1;
    const qsizetype slash = path.lastIndexOf('/');
    QByteArray private_folder = (slash >= 0 ? path.left(slash + 1) : QByteArray()) + ".plumaro-XXXXXX";
    if (::mkdtemp(private_folder.data()) == nullptr)
        return -1;
    const QByteArray made = private_folder + "/s";
    int result = -1;
    const std::optional<sockaddr_un> address = socket_address(made);
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (address && socket.get() >= 0 && ::bind(socket.get(), as_socket_address(*address), sizeof *address) == 0) {
        if (::chmod(made.constData(), 0600) == 0 && ::listen(socket.get(), 50) == 0 &&
            ::rename(made.constData(), path.constData()) == 0)
            result = socket.release();
        else
            ::unlink(made.constData());
    }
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
    return QByteArray::number(pid) + '\n' + program_name_of(pid) + '\n' + QSysInfo::machineHostName().toUtf8() +
           '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

// A later launch's connection, read as its bytes arrive.
class InstanceGuard::Connection final : public QObject {
public:
    Connection(int fd, QObject* parent) : QObject(parent), fd_(fd), readable_(fd, QSocketNotifier::Read, this) {}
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
    if (listening_ >= 0) {
        delete incoming_;
        ::close(listening_);
        ::unlink(socket_path_.c_str());
    }
    // The lock file stays: removing it could let a launch waiting on it and a later one both hold one.
    if (lock_ >= 0)
        ::close(lock_);
}

std::filesystem::path InstanceGuard::lock_file(const std::filesystem::path& data_folder) {
    return data_folder / ".plumaro-instance.lock";
}

QStringList InstanceGuard::server_names(const std::filesystem::path& data_folder) {
    // Beside the lock in the data folder, which only its owner can enter; then, for a data folder whose
    // path is too long for a socket or whose file system holds none (a memory stick, some synced
    // folders), a name of its own in the temporary folder, open to this user only.
    QStringList names;
    const QString beside_lock = QString::fromStdString((data_folder / ".plumaro-instance.socket").string());
    if (beside_lock.toLocal8Bit().size() <= longest_socket_path)
        names << beside_lock;
    const QByteArray digest = QCryptographicHash::hash(QString::fromStdString(data_folder.string()).toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(24);
    names << QDir::tempPath() +
                 QStringLiteral("/plumaro-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
    return names;
}

QString InstanceGuard::server_name(const std::filesystem::path& data_folder) {
    return server_names(data_folder).constFirst();
}

InstanceGuard::Claim InstanceGuard::claim(const QStringList& files, int patience_ms) {
    const std::filesystem::path file = lock_file(data_folder_);
    lock_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) {
        // The lock file cannot be made at all: run without the guard rather than not at all (the saves
        // say themselves what cannot be written).
        diagnostic("cannot create the lock file of the data folder; running unguarded: ", std::strerror(errno));
        return Claim::first;
    }
    QElapsedTimer waited;
    waited.start();
    while (true) {
        if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
            // Who holds it, for people and for earlier versions; nothing waits for the disk.
            const QByteArray text = lock_text();
            if (::ftruncate(lock_, 0) != 0 || ::pwrite(lock_, text.constData(), text.size(), 0) != text.size())
                diagnostic("cannot write who holds the data folder: ", std::strerror(errno));
            listen();
            return Claim::first;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            diagnostic("cannot lock the data folder; running unguarded: ", std::strerror(errno));
            return Claim::first;
        }
        if (hand_over(files, 1000))
            return Claim::handed_over;
        if (waited.hasExpired(patience_ms))
            return Claim::unreachable;
        QThread::msleep(100);
    }
}

bool InstanceGuard::hand_over(const QStringList& files, int wait_ms) {
    const QByteArray message = hand_over_message(files);
    for (const QString& name : server_names(data_folder_))
        if (hand_over_to(name, message, wait_ms))
            return true;
    return false;
}

void InstanceGuard::listen() {
    int why = 0;
    for (const QString& name : server_names(data_folder_)) {
        const QByteArray path = QFile::encodeName(name);
        // A socket file left by a launch that crashed: this launch holds the lock, so it is not in use.
        ::unlink(path.constData());
        listening_ = listen_at(path);
        why = errno;
        if (listening_ >= 0) {
            socket_path_ = path.toStdString();
            incoming_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
            connect_guarded(incoming_, &QSocketNotifier::activated, this, "accepting a second launch",
                            [this] { accept(); });
            return;
        }
    }
    diagnostic("cannot listen for later launches: ", std::strerror(why));
}

void InstanceGuard::accept() {
    while (true) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none left for now
        }
        auto* connection = new Connection(fd, this);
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
    deliver(files);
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
