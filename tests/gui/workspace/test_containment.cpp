// Whatever "config.json" holds, no folder operation of the workspace (create, list, copy into, rename,
// delete) reaches outside the user folder, and a nested name inside it keeps working.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

class ContainmentTest : public QObject {
    Q_OBJECT

private slots:
    void subject_names_data();
    void subject_names();
};

void ContainmentTest::subject_names_data() {
    QTest::addColumn<QString>("name");    // "<home>" stands for the temporary home
    QTest::addColumn<QString>("inside");  // the folder it names, relative to the user folder; empty: none
    QTest::addColumn<QString>("guarded"); // a folder outside, relative to the home, that must stay as it is
    QTest::newRow("climbs out") << "../x"
                                << ""
                                << "Documents/Plumaro/x";
    QTest::newRow("absolute") << "<home>/x"
                              << ""
                              << "x";
    QTest::newRow("climbs out through a subject") << "Maths/../../x"
                                                  << ""
                                                  << "Documents/Plumaro/x";
    QTest::newRow("the data folder") << ".."
                                     << ""
                                     << "Documents/Plumaro";
    QTest::newRow("the user folder itself") << "Maths/.."
                                            << ""
                                            << "Documents/Plumaro/user_zoe";
    QTest::newRow("nested") << "Maths/Algèbre"
                            << "Maths/Algèbre"
                            << "Documents/Plumaro";
}

void ContainmentTest::subject_names() {
    QFETCH(QString, name);
    QFETCH(QString, inside);
    QFETCH(QString, guarded);
    TestHome home;
    const std::string stored =
        name.replace(QStringLiteral("<home>"), QString::fromStdString(home.home().string())).toStdString();
    const fs::path user = home.user_dir(pupil);
    const fs::path keep = home.home() / guarded.toStdString() / "garder.txt";
    const bool contained = !inside.isEmpty();
    const fs::path folder = contained ? user / inside.toStdString() : fs::path();

    // Two tiles of that name (one to delete, one to rename) and an ordinary one.
    const std::vector<store::SubjectTile> tiles = {{stored, "#008a00", 1, 0, 1, 1},
                                                   {stored, "#a20021", 1, 1, 1, 1},
                                                   {"Histoire", "#825a2c", 1, 2, 1, 1}};
    prepare_pupil(home, &tiles);
    fs::create_directories(user / "Maths"); // so that a path through it resolves on disk
    write_file(keep, "garder");
    write_file(home.home() / "devoir.txt", "devoir");

    auto window = start_on_dashboard(home);
    const auto guarded_before = folder_entries(keep.parent_path());
    QCOMPARE(tile_button(*window, 0)->text(), QString::fromStdString(stored)); // shown, and usable
    QCOMPARE(fs::is_directory(folder), contained);                             // created at login when inside

    // Listing.
    if (contained)
        write_file(folder / "fiche.txt", "fiche");
    click(tile_button(*window, 0));
    QCOMPARE(heading_text(*window), QString::fromStdString(stored));
    if (contained) {
        QCOMPARE(shown_names(*window), QStringList{"fiche.txt"});
    } else {
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("entryList")) == nullptr);
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("emptyLabel")) == nullptr);
    }
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));

    // Copying into it.
    QWidget* import = open_import_window(home, *window, home.home() / "devoir.txt");
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_0")));
    QCOMPARE(secondary_window(*window, "importWindow") == nullptr, contained);
    if (contained)
        QCOMPARE(read_file(folder / "devoir.txt"), std::string("devoir"));
    else
        import->close();
    settle();

    // Renaming the second tile: an outside folder counts as missing, so only the name changes.
    click(find<QPushButton>(window.get(), QStringLiteral("settingsButton")));
    QWidget* settings = secondary_window(*window, "settingsWindow");
    auto* field = settings->findChild<QWidget*>(QStringLiteral("settingsRow_1"))->findChild<QLineEdit*>();
    field->clear();
    type_into(field, QStringLiteral("Renommée"));
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_1"))
              ->findChild<QPushButton*>(QStringLiteral("renameButton")));
    QCOMPARE(window->subjects_data[1].name, std::string("Renommée"));
    QCOMPARE(fs::exists(user / "Renommée" / "fiche.txt"), contained);
    QVERIFY(contained || !fs::exists(user / "Renommée"));

    // Deleting the first tile: an outside folder is never touched.
    if (contained)
        write_file(folder / "brouillon.txt", "x");
    home.platform.yes_no_answers.push_back(true);
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_0"))
              ->findChild<QPushButton*>(QStringLiteral("deleteButton")));
    QCOMPARE(window->subjects_data.size(), std::size_t(2));
    if (contained) {
        QVERIFY(!fs::exists(folder));
        QVERIFY(fs::is_directory(folder.parent_path())); // "Maths" holds "Algèbre" and stays
    }

    QCOMPARE(read_file(keep), std::string("garder"));
    QCOMPARE(folder_entries(keep.parent_path()), guarded_before);
    QVERIFY(fs::exists(user / "config.json"));
    QVERIFY(fs::exists(home.base() / "users.json"));
    QVERIFY(home.platform.unexpected.isEmpty());
}

PLUMARO_GUI_TEST_MAIN(ContainmentTest)
#include "test_containment.moc"
