#include "single_instance.h"

#include <iostream>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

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

} // namespace

InstanceGuard::InstanceGuard(const std::filesystem::path& data_folder, QObject* parent)
    : QObject(parent), data_folder_(data_folder) {}

InstanceGuard::~InstanceGuard() {
    if (server_ != nullptr)
        server_->close(); // removes the socket file; the lock file goes with lock_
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
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lock_file(data_folder_).string()));
    // Never stale by age: only a lock whose process is gone is taken over.
    lock_->setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    while (true) {
        if (lock_->tryLock(0)) {
            listen();
            return Claim::first;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            // The lock file cannot be made at all: run without the guard rather than not at all (the
            // saves say themselves what cannot be written).
            std::cerr << "Plumaro: cannot create the lock file of the data folder; running unguarded"
                      << std::endl;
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
    for (const QString& name : server_names(data_folder_))
        if (hand_over_to(name, files, wait_ms))
            return true;
    return false;
}

bool InstanceGuard::hand_over_to(const QString& name, const QStringList& files, int wait_ms) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(wait_ms))
        return false;
    socket.write(hand_over_message(files));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(wait_ms))
            return false;
    // The running launch answers once it has taken the files.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(wait_ms))
            return false;
    return socket.read(1) == "k";
}

void InstanceGuard::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect_guarded(server_, &QLocalServer::newConnection, this, "accepting a second launch",
                    [this] { accept(); });
    for (const QString& name : server_names(data_folder_)) {
        // A socket file left by a launch that crashed: this launch holds the lock, so it is not in use.
        QLocalServer::removeServer(name);
        if (server_->listen(name))
            return;
    }
    std::cerr << "Plumaro: cannot listen for later launches: " << server_->errorString().toStdString()
              << std::endl;
}

void InstanceGuard::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect_guarded(socket, &QLocalSocket::readyRead, socket, "reading a second launch's files",
                        [this, socket] { read_from(socket); });
        read_from(socket); // what arrived before the connection was made
    }
}

void InstanceGuard::read_from(QLocalSocket* socket) {
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    quint32 mark = 0;
    QStringList files;
    in >> mark >> files;
    if (!in.commitTransaction()) {
        if (socket->bytesAvailable() > largest_hand_over)
            socket->abort();
        return;
    }
    if (mark != hand_over_mark) {
        socket->abort();
        return;
    }
    socket->write("k");
    socket->flush();
    socket->disconnectFromServer();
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
