// "Sauvegarder mon compte" in the settings and "Restaurer un compte" on the login screen, through the
// scripted platform: a backup made on one computer becomes the same account on another, or is merged
// into the account of that name once its password is typed; a damaged file is refused and changes nothing.
#include <filesystem>
#include <map>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "store/account_archive.h"
#include "store/atomic_file.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
namespace fs = std::filesystem;

namespace {

// Every entry of the data folder but the private folder of an archive being checked.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    // Maps each relative path to its content, or to the word "folder" for a directory. Comparing
    // two snapshots therefore shows an entry added, removed or rewritten, and the map's ordering
    // makes the order of the walk irrelevant.
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        // Names are relative to root, so only a private folder directly under it matches. What it
        // contains is skipped too, because those paths begin with the same prefix.
        if (name.rfind(".plumaro-restore-", 0) == 0)
            continue;
        out[name] = it->is_directory() ? std::string("folder") : read_file(it->path());
    }
    return out;
}

QWidget* open_settings(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("settingsButton")));
    // The window can be looked up only after the click, since the click is what opens it.
    QWidget* settings = secondary_window(window, "settingsWindow");
    if (settings == nullptr)
        fail_test(QStringLiteral("the settings window did not open"));
    return settings;
}

// zoe's account on "the other computer": grades and a file, saved with the settings' button to `zip`.
void back_up_on_another_computer(const QString& zip) {
    // This home is local to the function, so the caller keeps nothing of the other computer except
    // the zip.
    TestHome home;
    prepare_pupil(home);
    store::create_folders(home.user_dir(pupil), true);
    // This single grade, 15 out of 20, is what the restoring tests later look for.
    store::write_user_notes(home.user_dir(pupil), {{"05/03/2026", 15.0, 20, "Maths"}});
    auto window = start_on_dashboard(home);
    // The merge test puts a different text at this same path, so the wording identifies which
    // computer a copy came from.
    write_file(home.user_dir(pupil) / "Maths" / "fiche.pdf", "%PDF fiche de l'autre ordinateur");
    write_file(home.user_dir(pupil) / "Histoire" / "frise.pdf", "%PDF frise");
    QWidget* settings = open_settings(*window);
    // The answer is queued before the click because the save dialog is answered from this list
    // while the click is being handled.
    home.platform.save_answers.push_back(zip);
    click(find<QPushButton>(settings, QStringLiteral("backupAccountButton")));
    // By default a failed QCOMPARE or QVERIFY returns only from the function it is in. The calling
    // test is marked as failed but goes on after this helper.
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QVERIFY(home.platform.last_dialog().text.startsWith(
        QStringLiteral("Votre compte a été sauvegardé dans « %1 ».").arg(zip)));
    // Only the end of the suggestion is compared, since the folder in front depends on the
    // machine. The name contains a fixed date, so the test relies on the fixture's date and not on
    // the real one.
    QVERIFY2(home.platform.save_suggestions.last().endsWith(
                 QStringLiteral("Sauvegarde Plumaro - zoe - 2026-03-05.zip")),
             qPrintable(home.platform.save_suggestions.last()));
    QVERIFY(home.platform.unexpected.isEmpty());
}

// As with saving, the file choice must be queued before the button asks for it.
void restore_from_login(TestHome& home, Plumaro& window, const QString& zip) {
    home.platform.file_answers.push_back(zip);
    click(find<QPushButton>(&window, QStringLiteral("restoreAccountButton")));
}

} // namespace

// Qt Test runs each private slot as a separate test. The slots share no members: each builds its
// own TestHome, so their order does not matter.
class TestAccountArchive : public QObject {
    Q_OBJECT

private slots:
    // Goes from backup to login: the zip is made in one home, restored in a second that knows only
    // marc, and then the account is opened there.
    void backupThenRestoreOnAComputerWithoutTheAccount() {
        QTemporaryDir away;
        const QString zip = away.filePath(QStringLiteral("zoe.zip"));
        back_up_on_another_computer(zip);

        TestHome home;
        home.add_account("marc", "autre");
        auto window = home.start();
        restore_from_login(home, *window, zip);
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral(
                     "Le compte « zoe » a été restauré. Connectez-vous avec son mot de passe habituel."));
        // The restore fills in the user name on the login screen. The field is cleared below so
        // that log_in starts from an empty one.
        QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("userEdit"))->text(), QStringLiteral("zoe"));
        // Its own password opens it, with its grades and files.
        find<QLineEdit>(window.get(), QStringLiteral("userEdit"))->clear();
        // Nothing in this home ever created zoe, so the password can only work through what the
        // zip brought.
        log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
        QVERIFY(window->current_user == std::optional<std::string>("zoe"));
        QCOMPARE(window->notes_data.size(), std::size_t(1));
        QCOMPARE(read_file(home.user_dir("zoe") / "Maths" / "fiche.pdf"),
                 std::string("%PDF fiche de l'autre ordinateur"));
        QVERIFY(home.platform.unexpected.isEmpty());
    }

    // Two attempts in one settings window: the first is cancelled in the file dialog, the second
    // picks a place inside the account's own folder.
    void aBackupIsNotWrittenInsideTheDataFolderNorWhenCancelled() {
        TestHome home;
        prepare_pupil(home);
        auto window = start_on_dashboard(home);
        QWidget* settings = open_settings(*window);
        // An empty optional stands for a pupil who closes the save dialog without choosing.
        home.platform.save_answers.push_back(std::nullopt);
        click(find<QPushButton>(settings, QStringLiteral("backupAccountButton")));
        // Cancelling is silent: it shows neither an error nor a confirmation.
        QVERIFY(home.platform.dialogs.empty());

        const fs::path inside = home.user_dir(pupil) / "Maths" / "zoe.zip";
        home.platform.save_answers.push_back(QString::fromStdString(inside.string()));
        click(find<QPushButton>(settings, QStringLiteral("backupAccountButton")));
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QVERIFY(home.platform.last_dialog().text.startsWith(
            QStringLiteral("Choisissez un emplacement en dehors du dossier « Plumaro »")));
        QVERIFY(!fs::exists(inside));
    }

    // Both homes have an account zoe, with different grades and with different contents for
    // Maths/fiche.pdf. The test goes through the wrong password first and the right one
    // afterwards, in the same window.
    void aBackupOfAnAccountThatIsHereIsMergedOnceItsPasswordIsTyped() {
        QTemporaryDir away;
        const QString zip = away.filePath(QStringLiteral("zoe.zip"));
        back_up_on_another_computer(zip);

        TestHome home;
        prepare_pupil(home);
        store::create_folders(home.user_dir(pupil), true);
        // A grade that differs from the one in the backup, so that the merge must end with two.
        store::write_user_notes(home.user_dir(pupil), {{"01/03/2026", 9.0, 20, "Arts"}});
        write_file(home.user_dir(pupil) / "Maths" / "fiche.pdf", "%PDF fiche de cet ordinateur");
        auto window = home.start();
        restore_from_login(home, *window, zip);
        // An account that already exists leads to a window asking for its password, so no message
        // may have appeared at this point.
        QVERIFY(home.platform.dialogs.empty());
        QWidget* restore = secondary_window(*window, "restoreWindow");
        QVERIFY(restore != nullptr);
        QVERIFY(find<QLabel>(restore, QStringLiteral("restoreExplanation"))
                    ->text()
                    .startsWith(QStringLiteral("Le compte « zoe » existe déjà sur cet ordinateur.")));

        // A wrong password changes nothing and leaves the window open.
        const std::map<std::string, std::string> before = snapshot(home.base());
        type_into(find<QLineEdit>(restore, QStringLiteral("restorePasswordEdit")), QStringLiteral("faux"));
        click(find<QPushButton>(restore, QStringLiteral("restoreMergeButton")));
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral("Mot de passe incorrect : rien n'a été changé."));
        // Pending events are processed first. A close that was merely scheduled would otherwise go
        // unnoticed, and the window would seem to have stayed open.
        settle();
        QVERIFY(secondary_window(*window, "restoreWindow") != nullptr);
        // The window is still open, so the private folder of the checked archive may still be
        // there; snapshot leaves it out of the comparison.
        QVERIFY(snapshot(home.base()) == before);

        QLineEdit* password = find<QLineEdit>(restore, QStringLiteral("restorePasswordEdit"));
        // The wrong password may still be in the field, and typing after it would give a wrong
        // password again.
        password->clear();
        type_into(password, QStringLiteral("secret"));
        // The Enter key is used here and the button above, so both ways of confirming are covered.
        press_enter(password);
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
        // The one added grade is the 15 in Maths. The two files are Histoire/frise.pdf, which was
        // absent here, and Maths/fiche.pdf, whose content differs and which is therefore added
        // under a second name.
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral(
                     "La sauvegarde a été ajoutée au compte « zoe » : 1 note et 2 fichiers en plus.\n"
                     "« Maths/fiche.pdf » n'est pas le même que le vôtre : il a été gardé à côté, sous le "
                     "nom « Maths/fiche (2).pdf »."));
        settle();
        QVERIFY(secondary_window(*window, "restoreWindow") == nullptr);
        // The local file keeps its name and content; it is the backup's copy that gets the "(2)".
        QCOMPARE(read_file(home.user_dir(pupil) / "Maths" / "fiche.pdf"),
                 std::string("%PDF fiche de cet ordinateur"));
        QCOMPARE(read_file(home.user_dir(pupil) / "Maths" / "fiche (2).pdf"),
                 std::string("%PDF fiche de l'autre ordinateur"));
        const std::vector<store::Grade> grades = store::read_user_notes(home.user_dir(pupil)).value;
        QCOMPARE(grades.size(), std::size_t(2));
        // The grade of 01/03 comes before the one of 05/03, and the local one is neither replaced
        // nor repeated.
        QCOMPARE(grades[0].value, 9.0);
        QCOMPARE(grades[1].value, 15.0);
        // The private folder of the checked archive went with the window.
        for (const auto& entry : fs::directory_iterator(home.base()))
            QVERIFY2(entry.path().filename().string().rfind(".plumaro-restore-", 0) != 0,
                     entry.path().c_str());
        QVERIFY(home.platform.unexpected.isEmpty());
    }

    // Qt Test calls the function with the _data suffix first, then runs the test of the same name
    // once for each row.
    void damagedOrForeignFilesAreRefusedWithNothingChanged_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // "cut" is a marker that the test body recognises, not the content written to the file.
        QTest::newRow("cut short") << QByteArray("cut")
                                   << QStringLiteral(
                                          "Cette sauvegarde est abîmée ou incomplète : rien n'a été changé.");
        QTest::newRow("not an archive")
            << QByteArray("Ceci est une rédaction.")
            << QStringLiteral("Ce fichier n'est pas une sauvegarde de compte Plumaro : rien n'a été changé.");
    }

    void damagedOrForeignFilesAreRefusedWithNothingChanged() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir away;
        const QString zip = away.filePath(QStringLiteral("zoe.zip"));
        // A real backup is made for every row, but only the "cut short" row uses its bytes; the
        // other overwrites the file completely.
        back_up_on_another_computer(zip);
        if (content == "cut") {
            const std::string whole = read_file(zip.toStdString());
            // The multiplication comes first: 900 bytes give 1800 / 3 = 600, whereas 2 / 3 alone
            // would be 0 in integers. A zip keeps its central directory at the end, so the
            // shortened file has lost it.
            write_file(zip.toStdString(), whole.substr(0, whole.size() * 2 / 3));
        } else {
            write_file(zip.toStdString(), content.toStdString());
        }

        TestHome home;
        home.add_account("marc", "autre");
        auto window = home.start();
        // Taken once the window has started, so anything written at start-up is not counted as a
        // change made by the restore.
        const std::map<std::string, std::string> before = snapshot(home.base());
        restore_from_login(home, *window, zip);
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text, message);
        // The error message promises that nothing was changed; this holds the data folder to it.
        QVERIFY(snapshot(home.base()) == before);
        QVERIFY(home.platform.unexpected.isEmpty());
    }
};

// Provides the program's entry point for this class. The moc file is included after it because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same source.
PLUMARO_GUI_TEST_MAIN(TestAccountArchive)
#include "test_account_archive.moc"
