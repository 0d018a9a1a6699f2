// Shows every screen and secondary window of Plumaro, one at a time, for an assistive-technology client
// to look at (walk_accessible_tree.py). Each screen is announced on standard output as
//   SCREEN <name>
// and the tour waits for a line on standard input before the next one: "next" goes on, "grades" prints
//   GRADES <count>
// with the number of grades the pupil has, "focus" prints the objectName of the focused widget as
//   FOCUS <objectName>
// and "key Tab" (or Backtab, Left, Right, Up, Down) presses that key on the focused widget and prints
//   KEY <objectName of the widget focused after it>
// (for screenshots of the focus ring).
// The event loop keeps running while it waits, so the client's questions are answered.
// Runs against a temporary home with a sample pupil, on a real X display (xcb).
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include "screens/agenda/agenda_screen.h"
#include "store/records.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

struct Step {
    const char* name;
    std::function<void()> show;
};

void close_secondary_windows(Plumaro& window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible())
            top->close();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plumaro"));
    prepare_application(application);

    TestHome home;
    home.add_account("zoe", "secret");
    auto window = home.start();
    const auto histoire = home.user_dir("zoe") / "Histoire";

    std::vector<Step> steps = {
        {"login", [] {}},
        {"sign-up", [&] { window->show_create_account(); }},
        {"tutorial-1",
         [&] {
             window->tutorial_page = 0;
             window->show_tutorial_page();
         }},
        {"tutorial-2",
         [&] {
             window->tutorial_page = 1;
             window->show_tutorial_page();
         }},
        {"tutorial-3",
         [&] {
             window->tutorial_page = 2;
             window->show_tutorial_page();
         }},
        {"dashboard",
         [&] {
             window->show_login();
             log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
             write_file(histoire / "devoir.pdf", "%PDF");
             write_file(histoire / "frise.png", "png");
             write_file(histoire / "Chapitre 3" / "carte.txt", "carte");
         }},
        {"settings", [&] { window->show_settings(); }},
        {"import",
         [&] {
             close_secondary_windows(*window);
             home.platform.file_answers.push_back(QString::fromStdString((histoire / "frise.png").string()));
             window->import_file();
         }},
        {"subject",
         [&] {
             close_secondary_windows(*window);
             window->open_subject("Histoire");
         }},
        {"subject-empty", [&] { window->open_subject("Maths"); }},
        {"chapter", [&] { window->open_chapter("Histoire", "Chapitre 3"); }},
        {"move",
         [&] {
             window->open_subject("Histoire");
             QCoreApplication::processEvents(); // the rows in view are made once the list is laid out
             for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("entryRow")))
                 if (row->isVisible() &&
                     row->property("entryName").toString() == QStringLiteral("devoir.pdf"))
                     row->findChild<QPushButton*>(QStringLiteral("moveButton"))->click();
         }},
        {"gradebook",
         [&] {
             window->notes_data = {{"05/03/2026", 15.0, 20, "Maths"},
                                   {"06/03/2026", 12.5, 20, "Anglais"},
                                   {"09/03/2026", 7.0, 10, "Maths"}};
             window->save_user_notes();
             window->show_gradebook();
         }},
        {"add-grade", [&] { window->add_grade_window(); }},
        {"goal",
         [&] {
             close_secondary_windows(*window);
             window->open_goal_window();
         }},
        {"chart",
         [&] {
             close_secondary_windows(*window);
             window->show_progress_chart();
         }},
        {"agenda",
         [&] {
             close_secondary_windows(*window);
             window->show_agenda();
         }},
        {"homework-window", [&] { window->open_homework_window(); }},
        {"lesson-window",
         [&] {
             close_secondary_windows(*window);
             window->open_lesson_window();
         }},
        {"timetable",
         [&] {
             close_secondary_windows(*window);
             agenda_screen::show_agenda_page(*window, 1);
         }},
        {"terms",
         [&] {
             close_secondary_windows(*window);
             window->show_gradebook();
             window->open_terms_window();
         }},
        {"import-grades",
         [&] {
             close_secondary_windows(*window);
             const std::filesystem::path csv = home.home() / "releve.csv";
             write_file(csv, "Date;Matière;Note\n05/03/2026;Physique;12\n");
             home.platform.file_answers.push_back(QString::fromStdString(csv.string()));
             window->import_grades();
         }},
        {"chat",
         [&] {
             close_secondary_windows(*window);
             window->open_bot();
         }},
        {"search",
         [&] {
             window->show_search();
             if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("searchEdit")))
                 QTest::keyClicks(field, QStringLiteral("devoir"));
         }},
        {"simulate-grade",
         [&] {
             window->show_gradebook();
             window->simulate_grade_window();
         }},
        {"edit-grade",
         [&] {
             close_secondary_windows(*window);
             window->edit_grade_window(window->notes_data.front());
         }},
        {"undo-bar",
         [&] {
             close_secondary_windows(*window);
             window->show_gradebook();
             window->delete_grade(window->notes_data.front());
         }},
        {"paste-grades",
         [&] {
             QGuiApplication::clipboard()->setText(
                 QStringLiteral("Date\tMatière\tNote\n05/03/2026\tPhysique\t12\n"));
             window->paste_grades();
         }},
        {"calendar-import",
         [&] {
             close_secondary_windows(*window);
             window->show_agenda();
             const std::filesystem::path ics = home.home() / "cours.ics";
             write_file(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ecole//FR\r\nBEGIN:VEVENT\r\n"
                             "UID:1@ecole\r\nDTSTAMP:20260301T080000Z\r\nDTSTART:20260310T080000Z\r\n"
                             "DTEND:20260310T090000Z\r\nSUMMARY:Maths\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
             home.platform.file_answers.push_back(QString::fromStdString(ics.string()));
             agenda_screen::import_calendar(*window);
         }},
        {"tests-page",
         [&] {
             close_secondary_windows(*window);
             agenda_screen::show_agenda_page(*window, 2);
         }},
        {"restore",
         [&] {
             close_secondary_windows(*window);
             // A backup of the pupil's own account, brought back on the login screen: the account is
             // there already, so its password is asked before anything is added to it.
             const std::filesystem::path zip = home.home() / "sauvegarde.zip";
             home.platform.save_answers.push_back(QString::fromStdString(zip.string()));
             window->backup_account();
             window->logout();
             home.platform.file_answers.push_back(QString::fromStdString(zip.string()));
             window->restore_account();
         }},
    };

    std::size_t next_step = 0;
    const auto show_next = [&] {
        if (next_step == steps.size()) {
            std::printf("END\n");
            std::fflush(stdout);
            QApplication::quit();
            return;
        }
        const Step& step = steps[next_step++];
        step.show();
        // The window just opened is the active one, as a desktop makes it (Xvfb has no window manager).
        QWidget* active = window.get();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible() && top->parentWidget() == window.get())
                active = top;
        active->activateWindow();
        // Announced once the new widgets are shown and laid out.
        QTimer::singleShot(300, [name = step.name] {
            std::printf("SCREEN %s\n", name);
            std::fflush(stdout);
        });
    };

    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[256] = {};
        if (std::fgets(line, sizeof line, stdin) == nullptr) {
            QApplication::quit();
            return;
        }
        const QString command = QString::fromLatin1(line).trimmed();
        if (command == QStringLiteral("grades")) {
            std::printf("GRADES %zu\n", window->notes_data.size());
        } else if (command == QStringLiteral("focus")) {
            QWidget* focus = QApplication::focusWidget();
            std::printf("FOCUS %s\n", focus != nullptr ? qPrintable(focus->objectName()) : "");
        } else if (command.startsWith(QStringLiteral("key "))) {
            static const QHash<QString, Qt::Key> keys = {
                {QStringLiteral("Tab"), Qt::Key_Tab},   {QStringLiteral("Backtab"), Qt::Key_Backtab},
                {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
                {QStringLiteral("Up"), Qt::Key_Up},     {QStringLiteral("Down"), Qt::Key_Down}};
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, keys.value(command.mid(4), Qt::Key_unknown));
            QWidget* focus = QApplication::focusWidget();
            std::printf("KEY %s\n", focus != nullptr ? qPrintable(focus->objectName()) : "");
        } else {
            show_next();
        }
        std::fflush(stdout);
    });
    QTimer::singleShot(0, show_next);
    return application.exec();
}
