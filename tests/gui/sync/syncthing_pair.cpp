/*
 * Runs two real Syncthing processes on the loopback address, each sharing one of two folders with
 * the other, so a test can watch files travel between them. start must succeed first: it creates
 * identities, picks ports, writes both configurations, launches the processes and polls until they
 * are connected. After that everything goes through their REST interface, by way of call and http:
 * pause and resume cut and restore the link, and wait_in_sync rescans until both sides agree.
 * These four return false on failure and leave the reason in error_. The destructor stops whatever
 * still runs.
 */
#include "tests/gui/sync/syncthing_pair.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace plumaro::testing {

namespace {

// Both configurations and the folder requests use this one id; Syncthing pairs up shared folders
// by id, so the two sides must have the same.
constexpr const char* folder_id = "plumaro";

// A port above 30000 on 127.0.0.1 that nothing listens on now (bound and let go).
int free_port(std::mt19937& random, int avoid) {
    // Never yields 0, so 0 can mean "nothing to avoid" as an argument and "no port found" as a
    // result; start checks for the latter.
    std::uniform_int_distribution<int> pick(30001, 60999);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = pick(random);
        if (port == avoid)
            continue;
        // A new socket for each attempt, closed again whatever bind says. Failing to get a socket
        // at all ends the search, since another port would not help.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (free)
            return port;
    }
    return 0;
}

// One HTTP/1.0 request to 127.0.0.1:port; the status and the body, or nothing when no answer came.
std::optional<std::pair<int, QByteArray>> http(int port, const QByteArray& method, const QByteArray& path,
                                               const QByteArray& key) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // Ten seconds for each blocking send or receive, not for the whole exchange. A receive that
    // times out returns -1 and ends the reading loop below, so a silent server cannot hang the
    // test.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    // Asking in HTTP/1.0 without keep-alive makes the server close the connection after its
    // answer. The end of the stream then marks the end of the body, and no length or chunk has to
    // be parsed.
    const QByteArray request = method + ' ' + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nX-API-Key: " + key +
                               "\r\nContent-Length: 0\r\n\r\n";
    // MSG_NOSIGNAL turns a connection closed by the other end into an error return; without it
    // SIGPIPE would end the test process. A partial send counts as a failure too.
    if (::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL) !=
        request.size()) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray answer;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // A signal that interrupts the wait is no end of the answer, so the read is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the normal close, a negative value an error or the time limit. Either way, what has
        // arrived so far goes on to be parsed.
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<int>(got));
    }
    ::close(fd);
    const int line_end = answer.indexOf("\r\n");
    const int head_end = answer.indexOf("\r\n\r\n");
    // Without a complete head there is no usable answer, even if some bytes came.
    if (line_end < 0 || head_end < 0)
        return std::nullopt;
    const QList<QByteArray> status_line = answer.left(line_end).split(' ');
    if (status_line.size() < 2)
        return std::nullopt;
    // "HTTP/1.0 200 OK" splits into three parts and the second gives 200. The 4 skips the
    // "\r\n\r\n" between head and body. A status that is not a number becomes 0, which call
    // rejects.
    return std::pair{status_line[1].toInt(), answer.mid(head_end + 4)};
}

// Escapes <, >, & and double quotes, enough for the double-quoted path attribute it is used in: a
// folder named "a&b" is written as "a&amp;b".
QString xml_text(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

SyncthingPair::SyncthingPair(std::filesystem::path work) : work_(std::move(work)) {}

// Asks each process to end and kills it only if it is still there after five seconds. Waiting here
// also keeps a QProcess from being destroyed while its child runs. Instances that never started,
// as after a start that failed halfway, are skipped.
SyncthingPair::~SyncthingPair() {
    for (Instance& instance : instances_) {
        if (instance.process.state() == QProcess::NotRunning)
            continue;
        instance.process.terminate();
        if (!instance.process.waitForFinished(5000)) {
            instance.process.kill();
            instance.process.waitForFinished(5000);
        }
    }
}

// Returns the reason why the pair cannot run, or nothing when it can, so a test can ask before it
// calls start.
std::optional<QString> SyncthingPair::unavailable() {
    if (QStandardPaths::findExecutable(QStringLiteral("syncthing")).isEmpty())
        return QStringLiteral("syncthing is not installed (tools/setup.sh installs it)");
    return std::nullopt;
}

// Works in passes over both sides because each configuration needs the other's device ID and
// listening port: identities first, then ports, then configuration and launch. Returns true only
// when each instance reports the other as connected.
bool SyncthingPair::start(const std::array<std::filesystem::path, 2>& folders) {
    std::mt19937 random(std::random_device{}());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Anything Syncthing derives from HOME lands under the work folder, not in the home of whoever
    // runs the tests.
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(work_.string()));
    environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("STNORESTART"), QStringLiteral("1"));
    environment.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    // One process per instance, no monitor process above it: stopping it stops everything.
    environment.insert(QStringLiteral("STMONITORED"), QStringLiteral("yes"));
    // Either variable, if inherited, would override the address or key in config.xml, and call
    // would then ask the wrong port or be refused.
    environment.remove(QStringLiteral("STGUIADDRESS"));
    environment.remove(QStringLiteral("STGUIAPIKEY"));

    // Keys and device names first: each configuration names the other.
    for (std::size_t side = 0; side < 2; ++side) {
        Instance& instance = instances_[side];
        instance.home = work_ / (side == 0 ? "syncthing-a" : "syncthing-b");
        std::filesystem::create_directories(instance.home);
        QProcess generate;
        generate.setProcessEnvironment(environment);
        generate.setProcessChannelMode(QProcess::MergedChannels);
        generate.start(QStringLiteral("syncthing"),
                       {QStringLiteral("generate"),
                        QStringLiteral("--home=") + QString::fromStdString(instance.home.string()),
                        QStringLiteral("--no-default-folder")});
        // finished and exit code are both checked; the merged channels put Syncthing's own error
        // text into the message.
        if (!generate.waitForFinished(60000) || generate.exitCode() != 0) {
            error_ = QStringLiteral("syncthing generate failed: ") + QString::fromUtf8(generate.readAll());
            return false;
        }
        const QString output = QString::fromUtf8(generate.readAll());
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("Device ID: ([A-Z0-9-]+)")).match(output);
        if (!found.hasMatch()) {
            error_ = QStringLiteral("no device ID from syncthing generate: ") + output;
            return false;
        }
        instance.device = found.captured(1);
        // Two 32-bit draws in hexadecimal without padding: 255 and 16 would give "ff10". Only hex
        // digits can occur, so the key goes into the XML and the request header unescaped.
        instance.key = QByteArray::number(static_cast<qulonglong>(random()), 16) +
                       QByteArray::number(static_cast<qulonglong>(random()), 16);
    }
    instances_[0].listen_port = free_port(random, 0);
    instances_[1].listen_port = free_port(random, instances_[0].listen_port);
    instances_[0].gui_port = free_port(random, instances_[1].listen_port);
    instances_[1].gui_port = free_port(random, instances_[0].gui_port);
    // Checked once for all four ports, before any configuration is written or any server started.
    for (const Instance& instance : instances_)
        if (instance.listen_port == 0 || instance.gui_port == 0) {
            error_ = QStringLiteral("no free port above 30000 on 127.0.0.1");
            return false;
        }

    for (std::size_t side = 0; side < 2; ++side) {
        Instance& self = instances_[side];
        const Instance& peer = instances_[1 - side];
        // Syncthing stops syncing a folder whose marker is missing, so it has to exist before the
        // server starts. The call creates the shared folder as well if needed.
        std::filesystem::create_directories(folders[side] / ".stfolder");
        // Discovery, relays and NAT traversal are off, so the instances find each other only
        // through the fixed loopback address of the peer. Periodic rescans are an hour apart;
        // changes are noticed by the watcher or by the scans wait_in_sync asks for. maxConflicts
        // -1 keeps all conflict copies. The values are filled in by a single arg call, so a "%1"
        // inside a folder path is not replaced in turn.
        const QString config =
            QStringLiteral("<configuration version=\"36\">\n"
                           "  <folder id=\"%1\" label=\"Plumaro\" path=\"%2\" type=\"sendreceive\" "
                           "rescanIntervalS=\"3600\""
                           " fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\" ignorePerms=\"false\" "
                           "autoNormalize=\"true\">\n"
                           "    <device id=\"%3\"></device>\n"
                           "    <device id=\"%4\"></device>\n"
                           "    <maxConflicts>-1</maxConflicts>\n"
                           "    <markerName>.stfolder</markerName>\n"
                           "  </folder>\n"
                           "  <device id=\"%3\" name=\"self\" "
                           "compression=\"metadata\"><address>dynamic</address></device>\n"
                           "  <device id=\"%4\" name=\"peer\" "
                           "compression=\"metadata\"><address>tcp://127.0.0.1:%5</address></device>\n"
                           "  <gui enabled=\"true\" "
                           "tls=\"false\"><address>127.0.0.1:%6</address><apikey>%7</apikey></gui>\n"
                           "  <options>\n"
                           "    <listenAddress>tcp://127.0.0.1:%8</listenAddress>\n"
                           "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
                           "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
                           "    <relaysEnabled>false</relaysEnabled>\n"
                           "    <natEnabled>false</natEnabled>\n"
                           "    <urAccepted>-1</urAccepted>\n"
                           "    <urSeen>3</urSeen>\n"
                           "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
                           "    <startBrowser>false</startBrowser>\n"
                           "    <crashReportingEnabled>false</crashReportingEnabled>\n"
                           "    <reconnectionIntervalS>1</reconnectionIntervalS>\n"
                           "    <stunKeepaliveStartS>0</stunKeepaliveStartS>\n"
                           "    <stunKeepaliveMinS>0</stunKeepaliveMinS>\n"
                           "    <announceLANAddresses>false</announceLANAddresses>\n"
                           "    <setLowPriority>false</setLowPriority>\n"
                           "  </options>\n"
                           "</configuration>\n")
                .arg(QString::fromLatin1(folder_id), xml_text(QString::fromStdString(folders[side].string())),
                     self.device, peer.device, QString::number(peer.listen_port),
                     QString::number(self.gui_port), QString::fromLatin1(self.key),
                     QString::number(self.listen_port));
        // Replaces the configuration generate wrote; the certificate beside it stays, and with it
        // the device ID. The temporary stream closes at the end of this statement, so the file is
        // complete before the server reads it.
        std::ofstream(self.home / "config.xml", std::ios::trunc) << config.toStdString();

        self.process.setProcessEnvironment(environment);
        self.process.setProcessChannelMode(QProcess::MergedChannels);
        // A test that dies leaves no instance behind.
        self.process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        self.process.start(QStringLiteral("syncthing"),
                           {QStringLiteral("serve"),
                            QStringLiteral("--home=") + QString::fromStdString(self.home.string()),
                            QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                            QStringLiteral("--no-upgrade"), QStringLiteral("--skip-port-probing")});
        // Only tells that the process was launched. Whether its REST interface answers is found
        // out by the polling below.
        if (!self.process.waitForStarted(10000)) {
            error_ = QStringLiteral("syncthing serve did not start");
            return false;
        }
    }

    // Up, then connected to each other.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool ready = true;
        // Stops at the first side that is not ready. No answer yet, or no entry for the peer,
        // counts as not connected, because missing JSON values turn into empty objects and then
        // false.
        for (std::size_t side = 0; side < 2 && ready; ++side) {
            const auto connections = call(instances_[side], "GET", "/rest/system/connections");
            ready = connections && (*connections)[QStringLiteral("connections")]
                                       .toObject()[instances_[1 - side].device]
                                       .toObject()[QStringLiteral("connected")]
                                       .toBool();
        }
        if (ready)
            return true;
        // A process that has ended can never connect, so its output is reported at once instead of
        // after the full minute.
        for (const Instance& instance : instances_)
            if (instance.process.state() == QProcess::NotRunning) {
                error_ = QStringLiteral("syncthing ended at start:\n") + logs();
                return false;
            }
        if (clock.elapsed() > 60000) {
            error_ = QStringLiteral("the two syncthing instances did not connect:\n") + logs();
            return false;
        }
        // Keeps the event loop running, which QProcess needs to notice that a child ended and to
        // collect its output.
        QTest::qWait(100);
    }
}

// Nothing means no answer or a status other than 200. A 200 whose body is not a JSON object gives
// an empty object, so requests that answer with no body still count as done.
std::optional<QJsonObject> SyncthingPair::call(const Instance& instance, const QByteArray& method,
                                               const QByteArray& path) {
    const auto answer = http(instance.gui_port, method, path, instance.key);
    if (!answer || answer->first != 200)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(answer->second);
    return document.isObject() ? document.object() : QJsonObject();
}

// Stops at the first instance that refuses; the one after it is then not asked.
bool SyncthingPair::all(const QByteArray& method, const QByteArray& path) {
    for (const Instance& instance : instances_)
        if (!call(instance, method, path)) {
            error_ = QStringLiteral("syncthing refused %1 %2")
                         .arg(QString::fromLatin1(method), QString::fromLatin1(path));
            return false;
        }
    return true;
}

// Returns only when both sides have noticed the break, so edits made afterwards on each side are
// made apart.
bool SyncthingPair::pause() {
    // The first one lets go of the second: the link is down for both.
    if (!call(instances_[0], "POST", "/rest/system/pause?device=" + instances_[1].device.toLatin1())) {
        error_ = QStringLiteral("syncthing did not pause");
        return false;
    }
    // Until each one says the other is gone.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        bool apart = true;
        for (std::size_t side = 0; side < 2; ++side) {
            const auto connections = call(instances_[side], "GET", "/rest/system/connections");
            // An instance that does not answer is not taken for a disconnected one: it keeps apart
            // false and the loop goes on until the 20 seconds are over.
            apart = apart && connections &&
                    !(*connections)[QStringLiteral("connections")]
                         .toObject()[instances_[1 - side].device]
                         .toObject()[QStringLiteral("connected")]
                         .toBool();
        }
        if (apart)
            return true;
        QTest::qWait(50);
    }
    error_ = QStringLiteral("syncthing stayed connected after the pause");
    return false;
}

// Goes to the same instance that pause asked, since that is the one holding the other as paused.
// Returns once the request is accepted, not once the link is back; wait_in_sync covers that, as it
// requires both sides to be connected.
bool SyncthingPair::resume() {
    if (!call(instances_[0], "POST", "/rest/system/resume?device=" + instances_[1].device.toLatin1())) {
        error_ = QStringLiteral("syncthing did not resume");
        return false;
    }
    return true;
}

// One look without waiting: false is an ordinary "not yet" and leaves error_ alone. Each side must
// be connected, idle with nothing left to fetch, and of the opinion that its peer has everything.
bool SyncthingPair::in_sync_now() {
    for (std::size_t side = 0; side < 2; ++side) {
        const Instance& self = instances_[side];
        const Instance& peer = instances_[1 - side];
        const auto connections = call(self, "GET", "/rest/system/connections");
        // Needed first: while the link is down, each side can be idle and complete by its own
        // outdated view.
        if (!connections || !(*connections)[QStringLiteral("connections")]
                                 .toObject()[peer.device]
                                 .toObject()[QStringLiteral("connected")]
                                 .toBool())
            return false;
        const auto status = call(self, "GET", QByteArray("/rest/db/status?folder=") + folder_id);
        if (!status || (*status)[QStringLiteral("state")].toString() != QLatin1String("idle") ||
            (*status)[QStringLiteral("needTotalItems")].toInt() != 0 ||
            (*status)[QStringLiteral("pullErrors")].toInt() != 0)
            return false;
        // The status above is about what this side lacks; this asks what it believes the peer
        // still lacks.
        const auto completion =
            call(self, "GET",
                 QByteArray("/rest/db/completion?folder=") + folder_id + "&device=" + peer.device.toLatin1());
        if (!completion || (*completion)[QStringLiteral("completion")].toDouble() < 100.0 ||
            (*completion)[QStringLiteral("needItems")].toInt() != 0)
            return false;
    }
    // Both have the same global picture.
    const auto first = call(instances_[0], "GET", QByteArray("/rest/db/status?folder=") + folder_id);
    const auto second = call(instances_[1], "GET", QByteArray("/rest/db/status?folder=") + folder_id);
    // Each side can look finished before news of a change reaches it. If one counts 12 files and
    // the other still 11, an update is on its way and the pair is not in sync.
    return first && second &&
           (*first)[QStringLiteral("globalFiles")] == (*second)[QStringLiteral("globalFiles")] &&
           (*first)[QStringLiteral("globalBytes")] == (*second)[QStringLiteral("globalBytes")];
}

// The time limit is checked between rounds, so the call may last a little longer than timeout_ms.
// With 0 or less no round is run and the wait fails.
bool SyncthingPair::wait_in_sync(int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    int in_a_row = 0;
    while (clock.elapsed() < timeout_ms) {
        // What changed on disk is looked at now, not at the watcher's next round.
        if (!all("POST", QByteArray("/rest/db/scan?folder=") + folder_id))
            return false;
        // Two good looks in a row are required, as a single one may fall just before a change is
        // noticed. Yes, no, yes, yes counts 1, 0, 1, 2 and succeeds on the fourth.
        in_a_row = in_sync_now() ? in_a_row + 1 : 0;
        if (in_a_row >= 2)
            return true;
        QTest::qWait(150); // the windows' own watchers run meanwhile
    }
    error_ = QStringLiteral("the two folders did not come in sync:\n") + logs();
    return false;
}

// Reading empties the buffers, so a second call shows only what was written since the first. The
// cast is there because readAll is not const. Each instance contributes at most its last 3000
// characters, where the cause of a failure is likeliest to be.
QString SyncthingPair::logs() const {
    QString out;
    for (const Instance& instance : instances_) {
        QProcess& process = const_cast<QProcess&>(instance.process);
        out += QStringLiteral("--- %1\n").arg(QString::fromStdString(instance.home.filename().string())) +
               QString::fromUtf8(process.readAll()).right(3000);
    }
    return out;
}

} // namespace plumaro::testing
