// A subject whose folder cannot be used says why on its screen, and an entry no application can open
// says so in an "Erreur" dialog.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "store/file_seam.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

// Checks what a pupil is told when a subject's folder, or one entry in it, cannot be opened. The
// first test runs once per row of its data table: it starts the window on the dashboard, then
// removes, replaces or blocks the "Musique" folder, so the trouble arises only after the start. A
// refused read is injected through the file seam, while an entry that fails to open depends on a
// switch of the test home's platform object.
class FolderProblemsTest : public QObject {
    Q_OBJECT

private slots:
    void unusable_folder_says_why_data();
    void unusable_folder_says_why();
    void entry_no_application_opens();
};

void FolderProblemsTest::unusable_folder_says_why_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("shown");
    const QString unusable = QStringLiteral("Le dossier de cette matière ne peut pas être utilisé.\n");
    QTest::newRow("a file in its place")
        << "file" << unusable + QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin.");
    QTest::newRow("removed since the login")
        << "removed" << unusable + QStringLiteral("Le dossier n'existe plus.");
    // Following the link finds nothing, so this row expects the same text as a removed folder.
    QTest::newRow("a link that leads nowhere")
        << "dangling" << unusable + QStringLiteral("Le dossier n'existe plus.");
    // Root reads every folder: the refusal comes through the file layer's seam, as a pupil would meet it.
    QTest::newRow("reading refused") << "refused"
                                     << unusable +
                                            QStringLiteral("Vous n'avez pas le droit de lire ce dossier.");
    // The whole message differs here: the shared first sentence is not used.
    QTest::newRow("a link out of the account")
        << "link out"
        << QStringLiteral(
               "Le dossier de cette matière mène hors de votre dossier personnel : Plumaro ne l'ouvre pas.");
}

void FolderProblemsTest::unusable_folder_says_why() {
    QFETCH(QString, problem);
    QFETCH(QString, shown);
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Musique";
    write_file(home.home() / "partition.txt", "do ré mi");
    auto window = start_on_dashboard(home);
    // Runs for each row, after the window is up. "removed" needs no branch below, since this line
    // is all it takes.
    fs::remove_all(folder);
    if (problem == QStringLiteral("file"))
        write_file(folder, "un fichier");
    else if (problem == QStringLiteral("dangling"))
        fs::create_directory_symlink(home.home() / "nulle part", folder);
    else if (problem == QStringLiteral("link out"))
        fs::create_directory_symlink(home.home(), folder);

    else if (problem == QStringLiteral("refused"))
        fs::create_directories(folder);
    // Installed for every row, but it yields 0, no error, unless the row is "refused". Step and
    // folder name are both tested, so other reads go on as usual.
    const store::ScopedFileFault refused([&](store::FileStep step, const fs::path& path) {
        return problem == QStringLiteral("refused") && step == store::FileStep::read_folder &&
                       path.filename() == "Musique"
                   ? EACCES
                   : 0;
    });

    click(tile_button(*window, 7));
    QCOMPARE(heading_text(*window), QStringLiteral("Musique"));
    auto* label = find<QLabel>(window.get(), QStringLiteral("folderProblemLabel"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), shown);
    // Neither a list nor the "empty" label may appear: an unusable folder must not pass for an
    // empty one.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("entryList")) == nullptr);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("emptyLabel")) == nullptr);
    QVERIFY(home.platform.dialogs.empty());
    if (problem != QStringLiteral("removed"))
        return;
    QVERIFY(!fs::exists(folder)); // looking creates nothing; an import makes the folder again
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    import_into(home, *window, home.home() / "partition.txt", "Musique");
    QCOMPARE(read_file(folder / "partition.txt"), std::string("do ré mi"));
    // An exact comparison: the folder made again gives its owner full rights, and group and others
    // none.
    QCOMPARE(fs::status(folder).permissions(), fs::perms::owner_all);
}

void FolderProblemsTest::entry_no_application_opens() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "Histoire" / "carte.xyz", "?");
    // Set before the click, so that the attempt to open the entry fails.
    home.platform.opening_works = false;
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    click_in_row(*window, QStringLiteral("carte.xyz"), "openButton");
    // The failed attempt is recorded too: the request reached the platform exactly once.
    QCOMPARE(home.platform.opened.size(), 1);
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Aucune application n'a pu ouvrir « carte.xyz »."));
    QCOMPARE(shown_names(*window), QStringList{"carte.xyz"}); // the screen stays as it is
}

PLUMARO_GUI_TEST_MAIN(FolderProblemsTest)
#include "test_folder_problems.moc"
