// Another program (a file manager, a synchronisation, a second copy of a file) at work in a subject folder
// while its screen or the import window is open: what the pupil does acts on what is there now, nothing
// of the other program's is replaced, and what the pupil is told matches what is on disk.
#include <cerrno>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/failure_text.h"
#include "store/file_seam.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
using plumaro::store::FileStep;
using plumaro::store::ScopedFileFault;

namespace fs = std::filesystem;

class OtherProgramsTest : public QObject {
    Q_OBJECT

private slots:
    void a_file_that_appears_during_the_import_is_kept_beside_it();
    void an_import_the_disk_does_not_confirm_is_told_as_done();
    void opening_acts_on_what_is_there_now();
    void deleting_what_was_taken_away_shows_the_folder_as_it_is();
};

// The old file goes to the trash; a file manager puts another of that name there before the copy takes
// it: both are kept, and the pupil is told under which name the import went.
void OtherProgramsTest::a_file_that_appears_during_the_import_is_kept_beside_it() {
    TestHome home;
    prepare_pupil(home);
    const fs::path maths = home.user_dir(pupil) / "Maths";
    write_file(maths / "exercice.txt", "ancien");
    write_file(home.home() / "exercice.txt", "importé");
    auto window = start_on_dashboard(home);
    {
        const ScopedFileFault other_program([&](FileStep step, const fs::path& path) {
            if (step == FileStep::rename && path == maths / "exercice.txt")
                write_file(path, "apparu");
            return 0;
        });
        import_into(home, *window, home.home() / "exercice.txt", "Maths");
    }
    QCOMPARE(folder_entries(maths), (std::vector<std::string>{"exercice (2).txt", "exercice.txt"}));
    QCOMPARE(read_file(maths / "exercice.txt"), std::string("apparu"));
    QCOMPARE(read_file(maths / "exercice (2).txt"), std::string("importé"));
    QCOMPARE(read_file(home.home() / ".local" / "share" / "Trash" / "files" / "exercice.txt"),
             std::string("ancien"));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("« exercice.txt » a été importé dans « Maths » sous le nom « exercice (2).txt » : un "
                       "autre fichier nommé « exercice.txt » y est apparu pendant l'importation, il a été "
                       "gardé."));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// The copy has its name (and the old file is in the trash), but the folder cannot be flushed: the import
// is done, and said to be unconfirmed, not failed; the window closes as after any import.
void OtherProgramsTest::an_import_the_disk_does_not_confirm_is_told_as_done() {
    TestHome home;
    prepare_pupil(home);
    const fs::path maths = home.user_dir(pupil) / "Maths";
    write_file(maths / "exercice.txt", "ancien");
    write_file(home.home() / "exercice.txt", "nouveau");
    auto window = start_on_dashboard(home);
    {
        const ScopedFileFault failing([&](FileStep step, const fs::path& path) {
            return step == FileStep::sync_folder && path == maths ? EIO : 0;
        });
        import_into(home, *window, home.home() / "exercice.txt", "Maths");
    }
    QCOMPARE(read_file(maths / "exercice.txt"), std::string("nouveau"));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("« exercice.txt » a été importé dans « Maths », mais le disque n'a pas confirmé son "
                       "enregistrement : il pourrait manquer après une coupure de courant.\n") +
            failure_cause(EIO));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// "Ouvrir" hands over what has the name now: a link out of the user folder is refused, and an entry taken
// away since the listing is said to be gone, the list then showing the folder as it is.
void OtherProgramsTest::opening_acts_on_what_is_there_now() {
    TestHome home;
    prepare_pupil(home);
    const fs::path history = home.user_dir(pupil) / "Histoire";
    write_file(history / "frise.txt", "frise");
    write_file(history / "carte.txt", "carte");
    write_file(home.home() / "secret.txt", "hors du dossier");
    fs::create_symlink(home.user_dir(pupil) / "Maths", history / "maths"); // inside: fine
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    QCOMPARE(shown_names(*window).size(), 3);

    // Replaced by a link out of the user folder since it was listed.
    fs::remove(history / "carte.txt");
    fs::create_symlink(home.home() / "secret.txt", history / "carte.txt");
    click_in_row(*window, QStringLiteral("carte.txt"), "openButton");
    QVERIFY(home.platform.opened.isEmpty());
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("« carte.txt » mène hors de votre dossier personnel : Plumaro ne l'ouvre pas."));

    click_in_row(*window, QStringLiteral("maths"), "openButton");
    QCOMPARE(home.platform.opened,
             QStringList{QString::fromStdString(fs::canonical(home.user_dir(pupil) / "Maths").string())});

    fs::remove(history / "frise.txt");
    home.platform.clear();
    click_in_row(*window, QStringLiteral("frise.txt"), "openButton");
    QCOMPARE(home.platform.opened.size(), 1);
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("« frise.txt » n'est plus dans ce dossier : un autre programme l'a supprimé ou "
                            "renommé."));
    QStringList names = shown_names(*window);
    names.sort();
    QCOMPARE(names, (QStringList{"carte.txt", "maths"}));
}

// "X" on an entry another program has deleted: nothing to tell, the list shows what is there.
void OtherProgramsTest::deleting_what_was_taken_away_shows_the_folder_as_it_is() {
    TestHome home;
    prepare_pupil(home);
    const fs::path history = home.user_dir(pupil) / "Histoire";
    write_file(history / "frise.txt", "frise");
    write_file(history / "carte.txt", "carte");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    fs::rename(history / "frise.txt", history / "frise renommée.txt");
    click_in_row(*window, QStringLiteral("frise.txt"), "deleteButton");
    QStringList names = shown_names(*window);
    names.sort();
    QCOMPARE(names, (QStringList{"carte.txt", "frise renommée.txt"}));
    QCOMPARE(read_file(history / "frise renommée.txt"), std::string("frise"));
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.trashed.isEmpty());
}

PLUMARO_GUI_TEST_MAIN(OtherProgramsTest)
#include "test_other_programs.moc"
