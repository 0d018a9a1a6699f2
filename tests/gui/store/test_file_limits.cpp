// The limits of the machine and of the files: a file size limit (ulimit -f) makes the save fail and say
// so, it does not end the program; a data folder that cannot be written says so at login; a date text far
// too long makes its grade unusable, and a tile list far too long is shown only in part.
#include <filesystem>
#include <string>
#include <vector>

#include <cerrno>

#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Plumaro.h"
#include "app/application.h"
#include "app/data_folder.h"
#include "app/failure_text.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
namespace fs = std::filesystem;

class FileLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void save_past_the_file_size_limit_fails_with_its_cause();
    void read_only_data_folder_says_so_at_login();
    void a_date_longer_than_64_characters_is_unusable();
    void a_tile_list_longer_than_the_screens_show_is_capped_and_said();
};

// A data folder that cannot be written (here: on a disk mounted read-only) is not "no account".
void FileLimitsTest::read_only_data_folder_says_so_at_login() {
    testing::TestHome home;
    home.add_account("zoe", "secret");
    const DataFolder read_only{home.base(), failure_cause(EROFS)};
    Plumaro window(home.platform, read_only);
    window.show();
    home.platform.clear();
    testing::log_in(window, QStringLiteral("zoe"), QStringLiteral("secret"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Les comptes ne peuvent pas être ouverts : le dossier de données de Plumaro ne peut "
                       "pas être utilisé.\nLe disque est en lecture seule."));
    QVERIFY(!window.current_user);
}

void FileLimitsTest::a_date_longer_than_64_characters_is_unusable() {
    testing::TestHome home;
    home.add_account("zoe", "secret");
    const std::string longest(64, 'x');
    const std::string accented_longest = std::string(32, 'x') + [] {
        std::string e;
        for (int i = 0; i < 32; ++i)
            e += "é";
        return e;
    }();
    std::vector<store::Grade> grades = {{longest, 12.0, 20, "Maths"},
                                        {accented_longest, 13.0, 20, "Maths"},
                                        {longest + "x", 14.0, 20, "Maths"},
                                        {std::string(10 * 1024 * 1024, '1'), 15.0, 20, "Maths"}};
    fs::create_directories(home.user_dir("zoe"));
    store::write_user_notes(home.user_dir("zoe"), grades);
    const std::string written = testing::read_file(home.user_dir("zoe") / "notes.json");
    auto window = home.start();
    testing::log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    QCOMPARE(window->notes_data.size(), std::size_t(2));
    QCOMPARE(window->notes_data[1].date, accented_longest);
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("2 notes illisibles ont été laissées telles quelles dans notes.json"));
    QCOMPARE(testing::read_file(home.user_dir("zoe") / "notes.json"), written); // kept as they were
}

void FileLimitsTest::a_tile_list_longer_than_the_screens_show_is_capped_and_said() {
    testing::TestHome home;
    home.add_account("zoe", "secret");
    std::vector<store::SubjectTile> tiles;
    for (std::size_t i = 0; i < store::most_shown_tiles + 50; ++i)
        tiles.push_back(
            {"M" + std::to_string(i), "#008a00", std::int64_t(1 + i / 4), std::int64_t(i % 4), 1, 1});
    store::write_user_config(home.user_dir("zoe"), tiles);
    auto window = home.start();
    testing::log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    QCOMPARE(window->subjects_data.size(), tiles.size()); // read whole
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "Ce compte a 10\u202f050 matières : seules les 10\u202f000 premières sont affichées."));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("tileButton_9999")) != nullptr);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("tileButton_10000")) == nullptr);
    QVERIFY(fs::is_directory(home.user_dir("zoe") / "M9999"));
    QVERIFY(!fs::exists(home.user_dir("zoe") / "M10000"));
}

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
            ::_exit(failure_cause(failure) == QStringLiteral("Le fichier est trop grand pour ce disque.")
                        ? 0
                        : 4);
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
