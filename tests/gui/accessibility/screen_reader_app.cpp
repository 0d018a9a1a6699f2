// Plumaro on a real X display for a screen reader to listen to (screen_reader.py), against a temporary
// home with the pupil "zoe" (password "secret"), grades in Maths and a sheet in Histoire. It starts on the
// login screen and is driven by real key presses from outside; it only says when it is ready:
//   READY
// and on a line "focus" on standard input prints the objectName of the focused widget as
//   FOCUS <objectName>
// An import ("Importer un fichier" takes cours.pdf, 4 MiB, from the home folder) shows its progress
// dialog at once and stops at half way, saying
//   HELD
// until a line "release" lets it finish. It ends when standard input closes.
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>

#include "files/workspace_files.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/store.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plumaro"));
    prepare_application(application);

    TestHome home;
    home.add_account("zoe", "secret");
    const auto user = home.user_dir("zoe");
    // Eight grades in Maths, from 05/09 to 12/12, averaging 13.25, and one in Anglais.
    store::create_folders(user, true);
    std::vector<store::Grade> grades;
    const char* dates[] = {"05/09/2026", "19/09/2026", "03/10/2026", "17/10/2026",
                           "14/11/2026", "28/11/2026", "05/12/2026", "12/12/2026"};
    const double values[] = {12.0, 14.5, 11.0, 13.0, 16.0, 10.5, 14.0, 15.0};
    for (std::size_t at = 0; at < std::size(dates); ++at)
        grades.emplace_back(dates[at], values[at], 20, "Maths");
    grades.emplace_back("08/10/2026", 17.0, 20, "Anglais");
    store::write_user_notes(user, grades);
    write_file(user / "Histoire" / "fiche.pdf", "%PDF");
    const auto lesson = home.home() / "cours.pdf";
    write_file(lesson, std::string(4 * 1024 * 1024, 'x'));
    home.platform.file_answers.push_back(QString::fromStdString(lesson.string()));
    workspace::CopyTuning::chunk_bytes = 64 * 1024;
    workspace::CopyTuning::progress_delay = std::chrono::milliseconds(0);
    workspace::CopyTuning::progress_refresh = std::chrono::milliseconds(0);
    auto window = home.start();
    window->activateWindow();

    // The import's progress dialog is held open at half way (its events still handled) until released.
    bool released = false;
    QEventLoop* holding = nullptr;
    QTimer hold;
    hold.setInterval(5);
    QObject::connect(&hold, &QTimer::timeout, [&] {
        if (released || holding != nullptr)
            return;
        const auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("importProgress"));
        if (progress == nullptr || !progress->isVisible() || progress->value() < progress->maximum() / 2)
            return;
        std::printf("HELD\n");
        std::fflush(stdout);
        QEventLoop loop;
        holding = &loop;
        loop.exec();
        holding = nullptr;
    });
    hold.start();

    QTimer::singleShot(500, [] {
        std::printf("READY\n");
        std::fflush(stdout);
    });
    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[256] = {};
        if (std::fgets(line, sizeof line, stdin) == nullptr) {
            if (holding != nullptr)
                holding->quit();
            QApplication::quit();
            return;
        }
        const QString command = QString::fromLatin1(line).trimmed();
        if (command == QStringLiteral("focus")) {
            QWidget* focus = QApplication::focusWidget();
            std::printf("FOCUS %s\n", focus != nullptr ? qPrintable(focus->objectName()) : "");
            std::fflush(stdout);
        } else if (command == QStringLiteral("release")) {
            released = true;
            if (holding != nullptr)
                holding->quit();
        }
    });
    return application.exec();
}
