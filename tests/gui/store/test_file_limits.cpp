// The limits of the machine a save meets: a file size limit (ulimit -f) makes the save fail and say so,
// it does not end the program.
#include <filesystem>
#include <string>

#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "application.h"
#include "failure_text.h"
#include "fixture.h"
#include "store.h"

using namespace plumaro;
namespace fs = std::filesystem;

class FileLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void save_past_the_file_size_limit_fails_with_its_cause();
};

// In a child process (the limit and the signal are the process's own): a 200 KB save under a 64 KB limit.
void FileLimitsTest::save_past_the_file_size_limit_fails_with_its_cause() {
    QTemporaryDir folder;
    const fs::path target = fs::path(folder.path().toStdString()) / "notes.json";
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ignore_file_size_signal();
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        try {
            store::write_file_atomically(target, std::string(200 * 1024, 'x'));
        } catch (const std::exception& failure) {
            ::_exit(failure_cause(failure) == QStringLiteral("Le fichier est trop grand pour ce disque.") ? 0 : 4);
        }
        ::_exit(5); // written whole: the limit did not hold
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status), "the save ended the process by a signal");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(!fs::exists(target));
    QCOMPARE(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 0);
}

PLUMARO_GUI_TEST_MAIN(FileLimitsTest)
#include "test_file_limits.moc"
