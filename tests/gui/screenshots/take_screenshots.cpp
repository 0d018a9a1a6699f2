// Renders every screen of a sample account to PNG files, headless, for looking at the interface:
//   plumaro_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "store/records.h"
#include "tests/gui/support/fixture.h"
#include "tests/gui/workspace/drop_support.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Destroys discarded widgets and lets the event loop run before grabbing, so the picture shows the
// settled screen. The file name is the folder, a slash, the name and ".png".
void save(QWidget* widget, const QString& folder, const QString& name) {
    // A null receiver covers all objects. Deletions queued by deleteLater() are requested by type
    // because ordinary event processing can leave them pending, and a leftover widget could still
    // be painted or found by its object name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gives pending layouts, repaints and short timers 50 ms to run.
    QTest::qWait(50);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Finds a secondary window through the main window's children, so it must be parented there. If
// none has that object name, no file is written and the run continues.
void save_window(Plumaro& window, const char* object_name, const QString& folder, const QString& name) {
    if (auto* secondary = window.findChild<QWidget*>(QString::fromLatin1(object_name)))
        save(secondary, folder, name);
}

} // namespace

// One window goes through all the screens in turn, and later steps rely on the login, files and
// grades left by earlier ones, so moving a block can change the pictures after it.
int main(int argc, char** argv) {
    // Qt reads this variable while QApplication is being constructed, so it must be set first. A
    // value already in the environment is kept, which lets the run use a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepare_application(application);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    // Declared before the window, so it is destroyed after it.
    TestHome home;
    home.add_account("alice", "secret");
    auto window = home.start();
    save(window.get(), folder, QStringLiteral("01-login"));
    // The wrong password leaves the login screen in its refused state for the next picture.
    log_in(*window, QStringLiteral("alice"), QStringLiteral("nope"));
    save(window.get(), folder, QStringLiteral("02-login-refused"));

    window->show_create_account();
    save(window.get(), folder, QStringLiteral("03-sign-up"));
    for (int page = 0; page < 3; ++page) {
        window->tutorial_page = page;
        window->show_tutorial_page();
        save(window.get(), folder, QStringLiteral("04-tutorial-%1").arg(page));
    }

    window->show_login();
    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
    save(window.get(), folder, QStringLiteral("05-dashboard"));
    // The dashboard is shown again after the language changes, so that the picture is taken from a
    // fresh build of it.
    window->current_lang = QStringLiteral("English");
    window->show_dashboard();
    save(window.get(), folder, QStringLiteral("06-dashboard-english"));
    window->current_lang = QStringLiteral("Français");

    // The files and the subfolder must exist before the subject is opened. Nothing is added here
    // to Maths, which serves as the empty case.
    const auto histoire = home.user_dir("alice") / "Histoire";
    write_file(histoire / "cours-revolution.pdf", "%PDF");
    write_file(histoire / "frise.png", "png");
    std::filesystem::create_directories(histoire / "exposés");
    window->open_subject("Histoire");
    save(window.get(), folder, QStringLiteral("07-subject"));
    window->open_subject("Maths");
    save(window.get(), folder, QStringLiteral("08-subject-empty"));

    window->show_search();
    save(window.get(), folder, QStringLiteral("07-search-all"));
    // Typed in capitals although the file is "cours-revolution.pdf", so the picture shows how the
    // search treats case.
    if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("searchEdit")))
        type_into(field, QStringLiteral("REVOL"));
    save(window.get(), folder, QStringLiteral("07-search-typed"));

    window->show_dashboard();
    if (auto* tile = window->findChild<QWidget*>(QStringLiteral("tileButton_3"))) {
        QMimeData dragged;
        set_files(dragged, {histoire / "frise.png"});
        // The drag is held over the tile during the grab, then taken away so that the highlight
        // does not outlast it.
        drag_over(tile, dragged);
        save(window.get(), folder, QStringLiteral("06-dashboard-drop-on-tile"));
        drag_away(tile);
    }

    window->show_dashboard();
    window->show_settings();
    save_window(*window, "settingsWindow", folder, QStringLiteral("09-settings"));
    // Closes whatever secondary windows are open and spares the main one. topLevelWidgets()
    // returns its own list, so closing windows does not disturb the loop.
    for (auto* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible())
            top->close();

    // The answer is queued before the import asks for a file, as nobody is there to choose one.
    home.platform.file_answers.push_back(QString::fromStdString((histoire / "frise.png").string()));
    window->import_file();
    save_window(*window, "importWindow", folder, QStringLiteral("10-import"));
    for (auto* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible())
            top->close();

    // The grades use different scales: 7 out of 10 equals 14 out of 20, and 42 out of 50 equals
    // 16.8 out of 20.
    window->notes_data = {{"05/03/2026", 15.0, 20, "Maths"},
                          {"06/03/2026", 12.5, 20, "Anglais"},
                          {"09/03/2026", 7.0, 10, "Maths"},
                          {"10/03/2026", 42.0, 50, "Histoire"}};
    window->show_gradebook();
    save(window.get(), folder, QStringLiteral("11-gradebook"));
    window->add_grade_window();
    save_window(*window, "addGradeWindow", folder, QStringLiteral("12-add-grade"));
    for (auto* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible())
            top->close();
    // Coefficients, a title, a simulated grade, the goal window and the progress chart.
    window->notes_data.push_back({"12/03/2026", 16.0, 20, "Maths", 2.0, "Contrôle chapitre 3"});
    // "lundi" is not a day/month/year date, so the gradebook is also drawn with an entry that
    // cannot be placed in time.
    window->notes_data.push_back({"lundi", 9.0, 20, "Anglais"});
    window->show_gradebook();
    // Simulated grades sit in their own list, apart from notes_data, and the gradebook is shown
    // again to include them.
    window->simulated_grades.push_back({"20/03/2026", 18.0, 20, "Anglais"});
    window->show_gradebook();
    save(window.get(), folder, QStringLiteral("12b-gradebook-simulation"));
    window->open_goal_window();
    if (auto* goal = window->findChild<QWidget*>(QStringLiteral("goalWindow"))) {
        // The target is entered before the click, so the computation has a value to read. Both
        // object names must exist in the goal window, since the results are used directly.
        goal->findChild<QLineEdit*>(QStringLiteral("goalAverageEdit"))->setText(QStringLiteral("14"));
        goal->findChild<QPushButton*>(QStringLiteral("goalComputeButton"))->click();
    }
    save_window(*window, "goalWindow", folder, QStringLiteral("12c-goal"));
    for (auto* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible())
            top->close();
    window->show_progress_chart();
    save(window.get(), folder, QStringLiteral("12d-progress-chart"));
    // The report goes beside the pictures as a PDF, so no grab follows the export.
    home.platform.save_answers.push_back(folder + QStringLiteral("/12e-report.pdf"));
    window->export_grades();

    // Terms, subject coefficients, a class average and the import's preview.
    window->show_gradebook();
    window->open_terms_window();
    // Index 1 selects the second kind of term. The window is captured with that choice showing,
    // and only then is it saved for the gradebook picture below.
    if (auto* terms = window->findChild<QWidget*>(QStringLiteral("termsWindow")))
        terms->findChild<QComboBox*>(QStringLiteral("termKindCombo"))->setCurrentIndex(1);
    save_window(*window, "termsWindow", folder, QStringLiteral("12f-terms"));
    if (auto* terms = window->findChild<QWidget*>(QStringLiteral("termsWindow")))
        terms->findChild<QPushButton*>(QStringLiteral("saveTermsButton"))->click();
    window->subjects_data[0].coef = 3.0;
    // Index 1 is the Anglais grade of 12.5, provided the list still has the order assigned above.
    window->notes_data[1].class_average = 11.5;
    window->notes_data[1].comment = "Bon travail";
    window->show_gradebook();
    save(window.get(), folder, QStringLiteral("12g-gradebook-term"));
    const std::filesystem::path csv = home.home() / "releve.csv";
    // The rows differ on purpose: a lower-case subject with a decimal comma and a scale, a bare 12
    // without a scale, and "abs" where a number would stand.
    write_file(csv, "Date;Matière;Note;Devoir\n05/03/2026;maths;15,5/20;DM\n06/03/2026;Physique;12;TP\n"
                    "07/03/2026;Anglais;abs;Oral\n");
    home.platform.file_answers.push_back(QString::fromStdString(csv.string()));
    window->import_grades();
    save_window(*window, "importGradesWindow", folder, QStringLiteral("12h-import-preview"));
    for (auto* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible())
            top->close();

    window->open_bot();
    QCoreApplication::processEvents(); // the transcript takes its width before the first question
    if (window->entry_bot) {
        // The questions cover a calculation (15*7+32 is 137), a unit conversion (0.5 km is 500 m)
        // and a general question. Each is put in the entry field before bot_engine() is called.
        for (const char* question :
             {"15*7+32", "convertir 0.5 km en m", "Quelle est la capitale de la France ?"}) {
            window->entry_bot->setText(QString::fromUtf8(question));
            window->bot_engine();
        }
    }
    save(window.get(), folder, QStringLiteral("13-chat"));
    if (window->entry_bot) {
        // 100000 times log10(2) is about 30102.99, hence the digit count. A number that long has
        // no spaces at which to break a line, which puts the chat layout to the test.
        window->entry_bot->setText(QStringLiteral("2**100000")); // 30,103 digits
        window->bot_engine();
    }
    save(window.get(), folder, QStringLiteral("13b-chat-long-reply"));
    return 0;
}
