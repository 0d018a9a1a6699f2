// Whatever "config.json" holds, and whatever symbolic links stand in the user folder, no folder operation
// of the workspace (create, list, copy into, rename, delete) reaches outside the user folder, and a
// nested name inside it keeps working.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

class ContainmentTest : public QObject {
    Q_OBJECT

private slots:
    void subject_names_data();
    void subject_names();
    void link_swapped_in_after_the_listing();
};

void ContainmentTest::subject_names_data() {
    QTest::addColumn<QString>("name");    // "<home>" stands for the temporary home
    QTest::addColumn<QString>("inside");  // the folder it names, relative to the user folder; empty: none
    QTest::addColumn<QString>("guarded"); // a folder outside, relative to the home, that must stay as it is
    QTest::addColumn<QString>("link"); // when set, the subject folder is a link to this, relative to the home
    QTest::newRow("climbs out") << "../x"
                                << ""
                                << "Documents/Plumaro/x"
                                << "";
    QTest::newRow("absolute") << "<home>/x"
                              << ""
                              << "x"
                              << "";
    QTest::newRow("climbs out through a subject") << "Maths/../../x"
                                                  << ""
                                                  << "Documents/Plumaro/x"
                                                  << "";
    QTest::newRow("the data folder") << ".."
                                     << ""
                                     << "Documents/Plumaro"
                                     << "";
    QTest::newRow("the user folder itself") << "Maths/.."
                                            << ""
                                            << "Documents/Plumaro/user_zoe"
                                            << "";
    QTest::newRow("nested") << "Maths/Algèbre"
                            << "Maths/Algèbre"
                            << "Documents/Plumaro"
                            << "";
    QTest::newRow("linked to another account's folder") << "Anglais"
                                                        << ""
                                                        << "Documents/Plumaro/user_bob/Anglais"
                                                        << "Documents/Plumaro/user_bob/Anglais";
    QTest::newRow("linked outside the data folder") << "Anglais"
                                                    << ""
                                                    << "Dehors"
                                                    << "Dehors";
    QTest::newRow("linked to the user folder itself") << "Anglais"
                                                      << ""
                                                      << "Documents/Plumaro/user_zoe"
                                                      << "Documents/Plumaro/user_zoe";
    QTest::newRow("nested under a link out") << "Maths/Algèbre"
                                             << ""
                                             << "Dehors"
                                             << "";
}

void ContainmentTest::subject_names() {
    QFETCH(QString, name);
    QFETCH(QString, inside);
    QFETCH(QString, guarded);
    QFETCH(QString, link);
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
    write_file(keep, "garder");
    if (!link.isEmpty())
        fs::create_directory_symlink(home.home() / link.toStdString(), user / stored);
    else if (QTest::currentDataTag() == QByteArray("nested under a link out"))
        fs::create_directory_symlink(home.home() / "Dehors", user / "Maths");
    else
        fs::create_directories(user / "Maths"); // so that a path through it resolves on disk
    write_file(home.home() / "devoir.txt", "devoir");

    auto window = start_on_dashboard(home);
    const auto guarded_before = folder_entries(keep.parent_path());
    QVERIFY(!fs::exists(home.home() / "Dehors" / "Algèbre")); // the login makes no folder through a link out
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
        QCOMPARE(find<QLabel>(window.get(), QStringLiteral("folderProblemLabel"))->text(),
                 QStringLiteral("Le dossier de cette matière mène hors de votre dossier personnel : "
                                "Plumaro ne l'ouvre pas."));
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

    // Renaming the second tile: an outside folder counts as missing, so only the name changes; the folder
    // inside is the first tile's too, which keeps it, and the renamed tile gets a new one once agreed.
    if (contained)
        home.platform.yes_no_answers.push_back(true);
    click(find<QPushButton>(window.get(), QStringLiteral("settingsButton")));
    QWidget* settings = secondary_window(*window, "settingsWindow");
    auto* field = settings->findChild<QWidget*>(QStringLiteral("settingsRow_1"))->findChild<QLineEdit*>();
    field->clear();
    type_into(field, QStringLiteral("Renommée"));
    click(settings->findChild<QWidget*>(QStringLiteral("settingsRow_1"))
              ->findChild<QPushButton*>(QStringLiteral("renameButton")));
    QCOMPARE(window->subjects_data[1].name, std::string("Renommée"));
    QCOMPARE(fs::is_directory(user / "Renommée"), contained);
    QVERIFY(contained || !fs::exists(fs::symlink_status(user / "Renommée")));
    if (contained) {
        QVERIFY(folder_entries(user / "Renommée").empty());
        QCOMPARE(folder_entries(folder), (std::vector<std::string>{"devoir.txt", "fiche.txt"}));
    }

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
    QVERIFY(!fs::exists(home.home() / ".local" / "share" / "Trash" / "files" / "garder.txt"));
    QVERIFY(fs::exists(user / "config.json"));
    QVERIFY(fs::exists(home.base() / "users.json"));
    QVERIFY(home.platform.unexpected.isEmpty());
}

// The rows of a subject screen keep the folder they listed: a link put in its place afterwards, to
// another account's folder, is never followed by "X" or "Ouvrir", and the import does not go through it.
void ContainmentTest::link_swapped_in_after_the_listing() {
    TestHome home;
    prepare_pupil(home);
    home.add_account("bob", "autre");
    const fs::path user = home.user_dir(pupil);
    const fs::path bob = home.user_dir("bob") / "Anglais";
    write_file(bob / "fiche.txt", "la rédaction de bob");
    write_file(bob / "devoir.txt", "bob");
    write_file(user / "Anglais" / "fiche.txt", "zoe");
    write_file(user / "Anglais" / "devoir.txt", "zoe");
    write_file(home.home() / "devoir.txt", "nouveau");
    auto window = start_on_dashboard(home);
    const std::size_t english = index_of(window->subjects_data, "Anglais");
    click(tile_button(*window, english));
    QStringList names = shown_names(*window);
    names.sort();
    QCOMPARE(names, (QStringList{"devoir.txt", "fiche.txt"}));

    fs::rename(user / "Anglais", user / "Anglais.vu");
    fs::create_directory_symlink(bob, user / "Anglais");
    click_in_row(*window, QStringLiteral("fiche.txt"), "deleteButton");
    QCOMPARE(read_file(bob / "fiche.txt"), std::string("la rédaction de bob"));
    QVERIFY(!fs::exists(user / "Anglais.vu" /
                        "fiche.txt")); // the listed folder, wherever it is now in the account
    // The screen shown again reads the subject's folder anew: it now leads out, so nothing is listed.
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("folderProblemLabel")) != nullptr);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("entryList")) == nullptr);
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));

    // Importing into it writes nothing there.
    QWidget* import = open_import_window(home, *window, home.home() / "devoir.txt");
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_%1").arg(english)));
    QVERIFY(secondary_window(*window, "importWindow") != nullptr);
    QCOMPARE(read_file(bob / "devoir.txt"), std::string("bob"));
    QCOMPARE(folder_entries(bob), (std::vector<std::string>{"devoir.txt", "fiche.txt"}));
    import->close();

    // A listing whose folder is swapped for a link to outside the data folder before "Ouvrir".
    fs::remove(user / "Anglais");
    fs::rename(user / "Anglais.vu", user / "Anglais");
    click(tile_button(*window, english));
    QCOMPARE(shown_names(*window), QStringList{"devoir.txt"});
    fs::rename(user / "Anglais", user / "Anglais.vu");
    fs::create_directory_symlink(bob, user / "Anglais");
    click_in_row(*window, QStringLiteral("devoir.txt"), "openButton");
    QCOMPARE(home.platform.opened,
             QStringList{QString::fromStdString((user / "Anglais.vu" / "devoir.txt").string())});
    QVERIFY(home.platform.unexpected.isEmpty());
}

PLUMARO_GUI_TEST_MAIN(ContainmentTest)
#include "test_containment.moc"
