#pragma once
// Two real Syncthing instances on this machine's loopback, keeping two folders in step as two computers'
// sync would: discovery, relays, NAT traversal, usage reporting and upgrades off; ports above 30000
// chosen free at run time; each instance with its own configuration folder in a temporary folder.
// Driven through its REST API (pause, resume, scan, and "in sync").

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace plumaro::testing {

class SyncthingPair {
public:
    // Nothing is started yet; `work` holds the instances' configuration folders.
    explicit SyncthingPair(std::filesystem::path work);
    ~SyncthingPair();
    SyncthingPair(const SyncthingPair&) = delete;
    SyncthingPair& operator=(const SyncthingPair&) = delete;

    // Why Syncthing cannot run here (not installed); nothing when it can.
    static std::optional<QString> unavailable();

    // Starts both instances syncing folders[0] and folders[1] (made when missing) and waits until they are
    // connected. False, with the reason in `error()`, when they do not start or connect.
    bool start(const std::array<std::filesystem::path, 2>& folders);

    // The link between the two, as a cable pulled and put back.
    bool pause();
    bool resume();
    // Asks both to look at their folder now, then waits until both are idle, need nothing and each
    // has everything the other has, twice in a row.
    bool wait_in_sync(int timeout_ms = 30000);

    const QString& error() const { return error_; }
    // The last lines each instance wrote, for a failure's message.
    QString logs() const;

private:
    struct Instance {
        std::filesystem::path home;
        QString device;
        QByteArray key;
        int gui_port = 0;
        int listen_port = 0;
        QProcess process;
    };

    std::optional<QJsonObject> call(const Instance& instance, const QByteArray& method,
                                    const QByteArray& path);
    bool all(const QByteArray& method, const QByteArray& path);
    bool in_sync_now();

    std::filesystem::path work_;
    std::array<Instance, 2> instances_;
    QString error_;
};

} // namespace plumaro::testing
