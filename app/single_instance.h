#pragma once
// One running Plumaro per data folder. The first launch holds a lock file in the data folder and listens
// on a local socket; a later launch for the same folder hands its files to the running window through
// that socket and ends, so there is never a second writer. The lock is the system's (flock): it goes with
// the process that holds it, a crash or a power cut included, and is taken without waiting for the disk.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace plumaro {

class InstanceGuard final : public QObject {
    Q_OBJECT

public:
    explicit InstanceGuard(const std::filesystem::path& data_folder, QObject* parent = nullptr);
    ~InstanceGuard() override;

    enum class Claim {
        first,         // this launch holds the data folder and listens for later ones
        handed_over,   // the running launch took the files; this one should end
        unreachable,   // another launch holds the lock but did not answer in time
        not_listening, // another launch holds the lock, but there is no socket to reach it by
    };
    // Takes the lock, or hands `files` over to the launch that holds it; a launch that is still starting
    // (lock taken, not listening yet) is waited for up to `patience_ms`.
    Claim claim(const QStringList& files, int patience_ms = 5000);

    // Receives the files of every later launch (an empty list when none was named); set it once the
    // window exists, after claim() returned first. Hand-overs that arrive before are kept until then.
    void on_hand_over(std::function<void(const QStringList&)> receiver);

    // The lock file (in the runtime folder; empty when there is none) and the socket's names for a data
    // folder, in the order they are tried (none without a runtime folder).
    static std::filesystem::path lock_file(const std::filesystem::path& data_folder);
    static QStringList server_names(const std::filesystem::path& data_folder);
    static QString server_name(const std::filesystem::path& data_folder); // the first

private:
    class Connection;

    enum class HandOverResult { taken, no_listener, no_answer };
    HandOverResult hand_over(const QStringList& files, int wait_ms);
    void listen();
    void stop_listening();
    void accept();
    void read_from(Connection* connection);
    void deliver(const QStringList& files);

    std::filesystem::path data_folder_;
    // The data folder, open with its flock held while this launch holds it; the runtime folder's lock
    // file, which says who holds it.
    int folder_lock_ = -1;
    int lock_ = -1;
    std::filesystem::path lock_path_; // where lock_ was taken
    // The listening socket (a Unix-domain socket at socket_path_), watched by the event loop.
    int listening_ = -1;
    std::string socket_path_;
    ino_t socket_inode_ = 0;
    QSocketNotifier* incoming_ = nullptr;
    QTimer* watch_ = nullptr;
    int open_connections_ = 0;
    bool listening_failure_told_ = false;
    std::function<void(const QStringList&)> receiver_;
    std::vector<QStringList> waiting_;
};

// The command-line arguments that name existing files (links followed), as absolute paths in the order
// given; every other argument is ignored. Nothing else is read from the command line.
QStringList files_named_on_command_line(int argc, const char* const* argv);

// The names among `names` that are absolute paths of existing regular files (links followed), in order:
// all that is taken from a later launch.
QStringList existing_files(const QStringList& names);

} // namespace plumaro
