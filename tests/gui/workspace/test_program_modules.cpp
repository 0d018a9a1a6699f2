// The parts loaded the first time a pupil needs them (the account archive, calendar files, PDF previews):
// while their module is missing or damaged, each use says so in an "Erreur" (or, for a preview, shows
// none) and changes nothing; once the module is there again, the next use works.
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/program_modules.h"
#include "screens/workspace/thumbnails.h"
#include "tests/gui/support/fixture.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
namespace fs = std::filesystem;

namespace {

const QString missing_part =
    QStringLiteral("Une partie de Plumaro est absente ou abîmée : réinstallez Plumaro.");

// Every file of the home folder with its content, folders as "folder".
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        out[it->path().lexically_relative(root).string()] =
            it->is_directory() ? std::string("folder") : read_file(it->path());
    return out;
}

QString write_pdf(const QString& folder) {
    const QString path = folder + QStringLiteral("/fiche.pdf");
    QPdfWriter pdf(path);
    QPainter painter(&pdf);
    painter.fillRect(QRect(0, 0, 5000, 5000), Qt::green);
    return path;
}

void back_up(TestHome& home, Plumaro& window, const QString& zip) {
    click(find<QPushButton>(&window, QStringLiteral("settingsButton")));
    QWidget* settings = secondary_window(window, "settingsWindow");
    QVERIFY(settings != nullptr);
    home.platform.save_answers.push_back(zip);
    click(find<QPushButton>(settings, QStringLiteral("backupAccountButton")));
    settings->close();
    settle();
}

// Where the modules are looked for is left as usual when a test ends, whatever it found.
struct UsualModuleFolders {
    ~UsualModuleFolders() { look_for_program_modules_in({}); }
};

} // namespace

class TestProgramModules : public QObject {
    Q_OBJECT

private slots:
    // Before any module was loaded in this run: each row is a folder holding no usable module.
    void a_missing_module_is_an_error_and_changes_nothing_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no module") << false;
        QTest::newRow("damaged modules") << true;
    }

    void a_missing_module_is_an_error_and_changes_nothing() {
        QFETCH(bool, damaged);
        QTemporaryDir modules;
        if (damaged)
            for (const char* name :
                 {"libplumaro_account_zip.so", "libplumaro_calendar_files.so", "libplumaro_pdf_pages.so"})
                write_file(fs::path(modules.path().toStdString()) / name, "not a library");
        const UsualModuleFolders usual;
        look_for_program_modules_in(modules.path());

        TestHome home;
        prepare_pupil(home);
        auto window = start_on_dashboard(home);
        const QString away = QString::fromStdString((home.home() / "away").string());
        fs::create_directories(away.toStdString());
        write_file(fs::path(away.toStdString()) / "cours.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        write_file(fs::path(away.toStdString()) / "zoe.zip", "PK");
        const QString pdf = write_pdf(away);
        const auto before = snapshot(home.home());

        // Each use, and what its "Erreur" says was not done.
        const std::vector<std::pair<QString, std::function<void()>>> uses = {
            {QStringLiteral("La sauvegarde n'a pas pu être écrite ; rien n'a été enregistré à cet endroit."),
             [&] { back_up(home, *window, away + QStringLiteral("/sauvegarde.zip")); }},
            {QStringLiteral("Le calendrier n'a pas pu être importé."),
             [&] {
                 window->show_agenda();
                 home.platform.files_answers.push_back(QStringList{away + QStringLiteral("/cours.ics")});
                 click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
             }},
            {QStringLiteral("Le calendrier n'a pas pu être exporté."),
             [&] {
                 home.platform.save_answers.push_back(away + QStringLiteral("/agenda.ics"));
                 click(find<QPushButton>(window.get(), QStringLiteral("exportCalendarButton")));
             }},
        };
        for (const auto& [not_done, use] : uses) {
            home.platform.clear();
            use();
            QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
            QCOMPARE(home.platform.last_dialog().text, not_done + QLatin1Char('\n') + missing_part);
        }
        // A PDF without its module has no preview, as one that cannot be read.
        QVERIFY(workspace::make_thumbnail(pdf, workspace::PreviewKind::pdf).isNull());

        // Restoring from the login screen.
        click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
        click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
        home.platform.file_answers.push_back(away + QStringLiteral("/zoe.zip"));
        click(find<QPushButton>(window.get(), QStringLiteral("restoreAccountButton")));
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral("La sauvegarde n'a pas pu être restaurée : rien n'a été changé.\n") +
                     missing_part);

        QVERIFY(home.platform.unexpected.isEmpty());
        QVERIFY(snapshot(home.home()) == before);
    }

    // Declared after the test above: a module that could not be loaded is looked for again at the next use.
    void a_module_found_again_is_used() {
        TestHome home;
        prepare_pupil(home);
        auto window = start_on_dashboard(home);
        QTemporaryDir away;
        const QString zip = away.filePath(QStringLiteral("zoe.zip"));
        back_up(home, *window, zip);
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
        QVERIFY(QFileInfo(zip).size() > 0);
        const QImage preview = workspace::make_thumbnail(write_pdf(away.path()), workspace::PreviewKind::pdf);
        QVERIFY(!preview.isNull());
        // The page's upper left quarter is green, on white paper.
        const QColor drawn = preview.pixelColor(preview.width() / 4, preview.height() / 4);
        QVERIFY2(drawn.red() < 30 && drawn.green() > 220 && drawn.blue() < 30, qPrintable(drawn.name()));
    }
};

PLUMARO_GUI_TEST_MAIN(TestProgramModules)
#include "test_program_modules.moc"
