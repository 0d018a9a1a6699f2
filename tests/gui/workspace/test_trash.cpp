// What "X", deleting a subject and an import that replaces a file remove goes to the desktop's trash (the
// home's own, under XDG_DATA_HOME), with a note of where it was; without a trash they delete as before.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/qt_platform.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

fs::path trash_of(TestHome& home) {
    return home.home() / ".local" / "share" / "Trash";
}

// The trash holds `name` and a note naming `original` as where it was.
void check_in_trash(TestHome& home, const std::string& name, const fs::path& original) {
    const fs::path trash = trash_of(home);
    QVERIFY2(fs::exists(fs::symlink_status(trash / "files" / name)), name.c_str());
    const std::string info = read_file(trash / "info" / (name + ".trashinfo"));
    QVERIFY(info.rfind("[Trash Info]\n", 0) == 0);
    // Written as a URL path, so that a file manager restores the very name (accents, spaces, "#", "%"…).
    const std::string escaped =
        QUrl::toPercentEncoding(QString::fromStdString(original.string()), "/").toStdString();
    QVERIFY2(info.find("\nPath=" + escaped + "\n") != std::string::npos, info.c_str());
    QVERIFY(info.find("\nDeletionDate=") != std::string::npos);
}

QWidget* open_settings(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("settingsButton")));
    return secondary_window(window, "settingsWindow");
}

void delete_subject(TestHome& home, Plumaro& window, std::size_t idx) {
    QWidget* settings = open_settings(window);
    home.platform.yes_no_answers.push_back(true);
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_%1").arg(idx))
              ->findChild<QPushButton*>(QStringLiteral("deleteButton")));
}

} // namespace

class TrashTest : public QObject {
    Q_OBJECT

private slots:
    void x_moves_the_entry_to_the_trash();
    void deleting_a_subject_moves_its_folder_to_the_trash();
    void replaced_import_goes_to_the_trash();
    void without_a_trash_everything_is_deleted_as_before();
    void what_the_trash_cannot_take_is_deleted_only_when_agreed();
    void a_subject_the_trash_cannot_take_keeps_its_tile_unless_agreed();
    void an_import_replaces_what_the_trash_cannot_take_only_when_agreed();
    void no_usable_trash_writes_nothing_into_the_working_folder();
};

void TrashTest::x_moves_the_entry_to_the_trash() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    write_file(folder / "Été 2026 #1.txt", "frise");
    write_file(folder / "carte.txt", "carte");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    click_in_row(*window, QStringLiteral("Été 2026 #1.txt"), "deleteButton");
    QCOMPARE(shown_names(*window), QStringList{"carte.txt"}); // the interaction is as before
    QCOMPARE(folder_entries(folder), std::vector<std::string>{"carte.txt"});
    check_in_trash(home, "Été 2026 #1.txt", folder / "Été 2026 #1.txt");
    QCOMPARE(read_file(trash_of(home) / "files" / "Été 2026 #1.txt"), std::string("frise"));
    QCOMPARE(home.platform.trashed.size(), 1);
    QVERIFY(home.platform.dialogs.empty());
}

void TrashTest::deleting_a_subject_moves_its_folder_to_the_trash() {
    TestHome home;
    prepare_pupil(home);
    const fs::path techno = home.user_dir(pupil) / "Techno";
    write_file(techno / "plan.txt", "plan");
    write_file(techno / "projet" / "robot" / "code.py", "print()");
    auto window = start_on_dashboard(home);
    delete_subject(home, *window, 5);
    QVERIFY(!fs::exists(techno));
    QCOMPARE(index_of(window->subjects_data, "Techno"), window->subjects_data.size());
    check_in_trash(home, "Techno", techno);
    QCOMPARE(read_file(trash_of(home) / "files" / "Techno" / "projet" / "robot" / "code.py"),
             std::string("print()"));
    QVERIFY(secondary_window(*window, "settingsWindow") == nullptr);
}

void TrashTest::replaced_import_goes_to_the_trash() {
    TestHome home;
    prepare_pupil(home);
    const fs::path source = home.home() / "exercice.txt";
    const fs::path copy = home.user_dir(pupil) / "Maths" / "exercice.txt";
    auto window = start_on_dashboard(home);
    write_file(source, "première version");
    import_into(home, *window, source, "Maths");
    QVERIFY(home.platform.trashed.isEmpty()); // nothing replaced
    write_file(source, "seconde version");
    import_into(home, *window, source, "Maths");
    QCOMPARE(read_file(copy), std::string("seconde version"));
    check_in_trash(home, "exercice.txt", copy);
    QCOMPARE(read_file(trash_of(home) / "files" / "exercice.txt"), std::string("première version"));
    QCOMPARE(folder_entries(copy.parent_path()), std::vector<std::string>{"exercice.txt"});
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

void TrashTest::without_a_trash_everything_is_deleted_as_before() {
    TestHome home;
    home.platform.trash_available = false;
    prepare_pupil(home);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Histoire" / "frise.txt", "frise");
    write_file(user / "Techno" / "projet" / "plan.txt", "plan");
    write_file(user / "Maths" / "exercice.txt", "ancien");
    write_file(home.home() / "exercice.txt", "nouveau");
    auto window = start_on_dashboard(home);

    click(tile_button(*window, 3));
    click_in_row(*window, QStringLiteral("frise.txt"), "deleteButton");
    QVERIFY(!fs::exists(user / "Histoire" / "frise.txt"));
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("emptyLabel")) != nullptr);
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));

    delete_subject(home, *window, 5);
    QVERIFY(!fs::exists(user / "Techno"));

    import_into(home, *window, home.home() / "exercice.txt", "Maths");
    QCOMPARE(read_file(user / "Maths" / "exercice.txt"), std::string("nouveau"));

    QVERIFY(!fs::exists(trash_of(home) / "files"));
    QVERIFY(home.platform.dialogs.size() == 1); // the question before deleting the subject
}

// A trash that cannot take the file (on another file system than the subject folders): "X" asks before
// deleting it for good, and "Non" keeps it where it is.
void TrashTest::what_the_trash_cannot_take_is_deleted_only_when_agreed() {
    TestHome home;
    home.platform.trash_refuses = true;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    write_file(folder / "frise.txt", "frise");
    write_file(folder / "carte.txt", "carte");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    QStringList before = shown_names(*window);

    home.platform.yes_no_answers.push_back(false);
    click_in_row(*window, QStringLiteral("frise.txt"), "deleteButton");
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("question"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Supprimer"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Voulez-vous supprimer définitivement « frise.txt » ?\nLa corbeille ne peut pas le "
                       "recevoir : il ne pourra pas être récupéré."));
    QCOMPARE(read_file(folder / "frise.txt"), std::string("frise"));
    QCOMPARE(shown_names(*window), before);

    home.platform.yes_no_answers.push_back(true);
    click_in_row(*window, QStringLiteral("frise.txt"), "deleteButton");
    QVERIFY(!fs::exists(folder / "frise.txt"));
    QCOMPARE(shown_names(*window), QStringList{"carte.txt"});
    QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
    QVERIFY(home.platform.unexpected.isEmpty());
}

// Deleting a subject whose folder the trash cannot take: "Non" to deleting its files for good keeps the
// tile too (in the list and in "config.json"), so that the files stay in reach; "Oui" deletes both.
void TrashTest::a_subject_the_trash_cannot_take_keeps_its_tile_unless_agreed() {
    TestHome home;
    home.platform.trash_refuses = true;
    prepare_pupil(home);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Techno" / "plan.txt", "plan");
    auto window = start_on_dashboard(home);
    const std::string config_before = read_file(user / "config.json");

    QWidget* settings = open_settings(*window);
    home.platform.yes_no_answers = {true, false};
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_5"))
              ->findChild<QPushButton*>(QStringLiteral("deleteButton")));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Supprimer"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "Voulez-vous supprimer définitivement le dossier « Techno » et tous ses fichiers ?\nLa "
                 "corbeille ne peut pas le recevoir : ils ne pourront pas être récupérés."));
    QCOMPARE(read_file(user / "Techno" / "plan.txt"), std::string("plan"));
    QCOMPARE(index_of(window->subjects_data, "Techno"), std::size_t(5));
    QCOMPARE(read_file(user / "config.json"), config_before);
    QVERIFY(secondary_window(*window, "settingsWindow") != nullptr);

    home.platform.yes_no_answers = {true, true};
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_5"))
              ->findChild<QPushButton*>(QStringLiteral("deleteButton")));
    QVERIFY(!fs::exists(user / "Techno"));
    QCOMPARE(index_of(window->subjects_data, "Techno"), window->subjects_data.size());
    QVERIFY(secondary_window(*window, "settingsWindow") == nullptr);
    QVERIFY(home.platform.unexpected.isEmpty());
}

// An import over a file the trash cannot take: "Non" keeps the old file, nothing is imported and the
// window stays open for another subject; "Oui" replaces it.
void TrashTest::an_import_replaces_what_the_trash_cannot_take_only_when_agreed() {
    TestHome home;
    home.platform.trash_refuses = true;
    prepare_pupil(home);
    const fs::path copy = home.user_dir(pupil) / "Maths" / "exercice.txt";
    write_file(copy, "ancien");
    write_file(home.home() / "exercice.txt", "nouveau");
    auto window = start_on_dashboard(home);

    home.platform.yes_no_answers.push_back(false);
    import_into(home, *window, home.home() / "exercice.txt", "Maths");
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Remplacer"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("« exercice.txt » est déjà dans « Maths » et ne peut pas être mis à la corbeille.\n"
                       "Voulez-vous le remplacer définitivement ? L'ancien fichier ne pourra pas être "
                       "récupéré."));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1)); // no error after the pupil's own choice
    QCOMPARE(read_file(copy), std::string("ancien"));
    QCOMPARE(folder_entries(copy.parent_path()),
             std::vector<std::string>{"exercice.txt"}); // no temporary file
    QWidget* import = secondary_window(*window, "importWindow");
    QVERIFY(import != nullptr);

    home.platform.yes_no_answers.push_back(true);
    click(find<QPushButton>(import,
                            QStringLiteral("importTarget_%1").arg(index_of(window->subjects_data, "Maths"))));
    QCOMPARE(read_file(copy), std::string("nouveau"));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    QVERIFY(home.platform.unexpected.isEmpty());
}

// The home trash is a plain file (or cannot be made): the desktop's trash says it cannot take the file,
// so that the pupil is asked, and nothing is written anywhere else, the working folder least of all.
void TrashTest::no_usable_trash_writes_nothing_into_the_working_folder() {
    TestHome home;
    write_file(home.home() / ".local" / "share" / "Trash", "not a folder");
    const fs::path file = home.home() / "Documents" / "fiche.txt";
    write_file(file, "fiche");
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    const bool taken = move_to_desktop_trash(QString::fromStdString(file.string()));
    QDir::setCurrent(previous);
    QVERIFY(!taken);
    QCOMPARE(read_file(file), std::string("fiche"));
    QVERIFY(
        QDir(working.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QCOMPARE(read_file(home.home() / ".local" / "share" / "Trash"), std::string("not a folder"));

    // Deleting from the subject screen then asks, as when the trash refuses, and keeps the file on no.
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "Maths" / "cours.txt", "cours");
    auto window = start_on_dashboard(home);
    QVERIFY(QDir::setCurrent(working.path()));
    home.platform.yes_no_answers.push_back(false);
    click(tile_button(*window, 0));
    click_in_row(*window, QStringLiteral("cours.txt"), "deleteButton");
    QDir::setCurrent(previous);
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("question"));
    QCOMPARE(read_file(home.user_dir(pupil) / "Maths" / "cours.txt"), std::string("cours"));
    QVERIFY(
        QDir(working.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

PLUMARO_GUI_TEST_MAIN(TrashTest)
#include "test_trash.moc"
