// What "X", deleting a subject and an import that replaces a file remove goes to the desktop's trash (the
// home's own, under XDG_DATA_HOME), with a note of where it was; without a trash they delete as before.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "workspace_fixture.h"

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
    const std::string escaped = QUrl::toPercentEncoding(QString::fromStdString(original.string()), "/").toStdString();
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

PLUMARO_GUI_TEST_MAIN(TrashTest)
#include "test_trash.moc"
