// Importing files: the chooser, the window "Importer vers...", the owner-only copy, replacing, failures
// that keep the window open and are told in one dialog, the missing folder, the progress dialog and its
// cancel, several files at once, files handed over at launch, many subjects scrolling, and where
// the chooser opens.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "files/workspace_files.h"
#include "store/file_seam.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// Names in the folder that start with the import's temporary prefix. Files ending in ".kept" or
// ".name" carry the same prefix, so an empty result means that neither a half copy nor an old file
// set aside is left behind.
std::vector<std::string> temporary_leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    // rfind() with position 0 can match only at the very start of the name, so this is a prefix
    // test: "a.plumaro-import-x" would not count.
    for (const std::string& name : folder_entries(folder))
        if (name.rfind(".plumaro-import-", 0) == 0)
            found.push_back(name);
    return found;
}

// Small chunks, no waiting before the progress dialog and an update after each chunk, restored
// afterwards.
struct QuickProgress {
    // The member initialisers run before the constructor's body, so these three hold the values in
    // force before the body overwrites them.
    std::size_t chunk = workspace::CopyTuning::chunk_bytes;
    std::chrono::milliseconds delay = workspace::CopyTuning::progress_delay;
    std::chrono::milliseconds refresh = workspace::CopyTuning::progress_refresh;
    // With chunks of 64 KiB, a file of 4 MiB takes 64 chunks and one of 1 MiB takes 16, which
    // gives a test time to act in the middle of a copy.
    QuickProgress() {
        workspace::CopyTuning::chunk_bytes = 64 * 1024;
        workspace::CopyTuning::progress_delay = std::chrono::milliseconds(0);
        workspace::CopyTuning::progress_refresh = std::chrono::milliseconds(0);
    }
    // The tunings are static and shared by the whole test program. Left as they were set, they
    // would reach later tests, such as the one that expects no progress dialog for a quick import.
    ~QuickProgress() {
        workspace::CopyTuning::chunk_bytes = chunk;
        workspace::CopyTuning::progress_delay = delay;
        workspace::CopyTuning::progress_refresh = refresh;
    }
};

// Records every progress dialog shown while it lives.
class ProgressWatch : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so the
    // watch catches dialogs that do not exist yet when it is created.
    ProgressWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ProgressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shown = 0;

protected:
    // Only counts: returning false lets the event go on to its receiver. A dialog hidden and shown
    // again would count twice.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) != nullptr)
            ++shown;
        return false;
    }
};

// Imports through the multiple-file chooser as a pupil would. The answer has to be queued before
// the click, because the click is what asks for it. Returns the import window, which stays open
// for the caller to pick a subject.
QWidget* open_import_window_for(TestHome& home, Plumaro& window, const std::vector<fs::path>& files) {
    QStringList chosen;
    for (const fs::path& file : files)
        chosen << QString::fromStdString(file.string());
    home.platform.files_answers.push_back(chosen);
    click(find<QPushButton>(&window, QStringLiteral("importButton")));
    return secondary_window(window, "importWindow");
}

// Button of the tile at this position, counted from 0. A null window gives null rather than a
// crash here, so the result of secondary_window() can be passed in directly.
QPushButton* target_button(QWidget* import, std::size_t idx) {
    return import != nullptr ? import->findChild<QPushButton*>(QStringLiteral("importTarget_%1").arg(idx))
                             : nullptr;
}

// Positions that end the buttons' object names: importTarget_3 is the button whose files land in
// the folder "Histoire". They hold only for the default tiles, not for tests that give their own
// list.
constexpr std::size_t maths_tile = 0, histoire_tile = 3, arts_tile = 6; // of the default tiles

} // namespace

// Qt Test runs each private slot as a test, in the order declared, except that a slot ending in
// _data supplies the rows for the test of the same name. Tests share no data: each makes its own
// TestHome, and whatever is static or global must be put back before it returns.
class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void window_lists_every_tile_in_display_names();
    void ampersand_in_a_subject_name_shows_as_itself();
    void copy_keeps_content_and_is_owner_only();
    void same_file_twice_leaves_the_later_copy();
    void into_the_assistant_folder();
    void missing_subject_folder_is_created();
    void window_closes_at_logout();
    void many_subjects_scroll_in_a_window_of_400();
    void chooser_opens_in_documents_then_where_the_last_file_was();
    void failed_copy_keeps_the_window_open_data();
    void failed_copy_keeps_the_window_open();
    void progress_dialog_cancel_keeps_the_earlier_file();
    void progress_bar_has_the_focus_and_esc_cancels();
    void progress_dialog_shows_and_copy_completes();
    void several_files_go_into_the_subject_picked();
    void cancelling_the_chooser_opens_no_window();
    void failures_do_not_stop_the_others_and_are_told_once();
    void many_failures_are_counted_not_all_listed();
    void two_files_of_one_name_in_one_import();
    void progress_of_several_files_and_cancel_midway();
    void quick_import_shows_no_progress_dialog();
    void files_handed_over_open_the_import_window_data();
    void files_handed_over_open_the_import_window();
    void handed_over_folder_is_refused();
    void files_of_another_account_or_of_plumaro_are_refused();
    void what_a_crashed_import_left_is_put_right_at_login();
    void handed_over_relative_name_is_kept_whole();
};

// Checks the window's list and its layout. English is chosen because the shown names then differ
// from the folder names: the tile kept in "Techno" reads "Technology".
void ImportTest::window_lists_every_tile_in_display_names() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.home() / "devoir.txt", "x");
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    QWidget* import = open_import_window(home, *window, home.home() / "devoir.txt");
    QVERIFY(import != nullptr);
    QCOMPARE(import->windowTitle(), QStringLiteral("Import into..."));
    QCOMPARE(import->size(), QSize(250, 400));
    QVERIFY(import->isWindow());
    QVERIFY(!(import->windowFlags() & Qt::WindowStaysOnTopHint));
    // In tile order, so the position in this list is also the number in the button's object name.
    const QStringList expected = {"Math",       "French", "English", "History", "Geography",
                                  "Technology", "Arts",   "Music",   "Euro",    "Mentello"};
    settle();
    // QRect::bottom() is y + height - 1, so -1 stands for an edge just above the window. The first
    // button is due at -1 + 1 + 2 = 2. For a height h its bottom is h + 1, and the second is due
    // at h + 1 + 1 + 4 = h + 6, which leaves 4 free rows between them.
    int previous_bottom = -1;
    for (int idx = 0; idx < expected.size(); ++idx) {
        auto* button = import->findChild<QPushButton*>(QStringLiteral("importTarget_%1").arg(idx));
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), expected[idx]);
        // Each fills the width, with 2 above and below: 2 from the top, then 4 between two of them.
        QCOMPARE(button->x(), 0);
        QCOMPARE(button->width(), import->width());
        QCOMPARE(button->y(), previous_bottom + 1 + (idx == 0 ? 2 : 4));
        previous_bottom = button->geometry().bottom();
    }
    // Closing it from its title bar copies nothing.
    import->close();
    settle();
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    // tile.name is the folder's name on disk, not the translated text on the button, so it can be
    // used in the path even though the screen is in English.
    for (const store::SubjectTile& tile : window->subjects_data)
        QVERIFY(folder_entries(home.user_dir(pupil) / tile.name).empty());
}

// In a Qt button's text a single "&" marks the next letter as a shortcut and is not drawn, while
// "&&" draws one "&". Subject names come from the tiles and may hold one, so the text has to be
// escaped for display while the folder name stays as it is.
void ImportTest::ampersand_in_a_subject_name_shows_as_itself() {
    TestHome home;
    const std::vector<store::SubjectTile> tiles = {{"Physique & Chimie", "#008a00", 1, 0, 1, 1},
                                                   {"R&D", "#a20021", 1, 1, 1, 1}};
    prepare_pupil(home, &tiles);
    write_file(home.home() / "tp.txt", "tp");
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, home.home() / "tp.txt");
    for (int idx = 0; idx < 2; ++idx) {
        auto* button = import->findChild<QPushButton*>(QStringLiteral("importTarget_%1").arg(idx));
        // Drawn as the name itself: no "&" taken as a shortcut mark, none hidden.
        QVERIFY(button->shortcut().isEmpty());
        QCOMPARE(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
                 QString::fromStdString(tiles[std::size_t(idx)].name));
    }
    // The doubled "&" must stay in the button's text: the file has to land in the folder "R&D",
    // not in "R&&D".
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_1")));
    QCOMPARE(read_file(home.user_dir(pupil) / "R&D" / "tp.txt"), std::string("tp"));
}

// Checks the bytes, the permissions and that the finished copy is the folder's only entry.
void ImportTest::copy_keeps_content_and_is_owner_only() {
    TestHome home;
    prepare_pupil(home);
    const fs::path source = home.home() / "script.sh";
    // The pattern repeats every 251 bytes and holds zero bytes. As 251 does not divide a power of
    // two, a chunk of such a size that was lost, repeated or swapped would shift the pattern and
    // show in the comparison, and so would a copy that stopped at the first zero byte.
    std::string content(300000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 % 251);
    write_file(source, content);
    // Mode 0741: the group may read and others may execute. The copy is expected at 0700, so those
    // two bits must be dropped while the owner's execute bit is kept.
    fs::permissions(source, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
    auto window = start_on_dashboard(home);
    import_into(home, *window, source, "Techno");
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    const fs::path copy = home.user_dir(pupil) / "Techno" / "script.sh";
    QCOMPARE(read_file(copy), content);
    QCOMPARE(fs::status(copy).permissions(), fs::perms::owner_all); // it still runs, for its owner only
    // The whole list is compared, so a temporary file left beside the copy would fail the test
    // too.
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Techno"), std::vector<std::string>{"script.sh"});
}

// A second import under the same name replaces the first: no second entry appears and no question
// is asked of the pupil.
void ImportTest::same_file_twice_leaves_the_later_copy() {
    TestHome home;
    prepare_pupil(home);
    const fs::path source = home.home() / "exercice.txt";
    auto window = start_on_dashboard(home);
    // Longer than the second version on purpose: writing over the old file without shortening it
    // would leave the end of this text after "seconde".
    write_file(source, "première version, plus longue");
    import_into(home, *window, source, "Maths");
    write_file(source, "seconde");
    import_into(home, *window, source, "Maths");
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"), std::vector<std::string>{"exercice.txt"});
    QCOMPARE(read_file(home.user_dir(pupil) / "Maths" / "exercice.txt"), std::string("seconde"));

    // The subject's own screen is checked as well as the folder: the replaced file must be listed
    // once there.
    click(tile_button(*window, 0));
    QCOMPARE(shown_names(*window), QStringList{"exercice.txt"});
}

void ImportTest::into_the_assistant_folder() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.home() / "question.txt", "?");
    auto window = start_on_dashboard(home);
    // The assistant's folder is the last of the ten tiles and takes a file in the same way as a
    // subject does.
    import_into(home, *window, home.home() / "question.txt", "Mentello");
    QCOMPARE(read_file(home.user_dir(pupil) / "Mentello" / "question.txt"), std::string("?"));
}

void ImportTest::missing_subject_folder_is_created() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.home() / "partition.pdf", "do ré mi");
    auto window = start_on_dashboard(home);
    // The window is opened while the folder is still there and the folder is removed afterwards,
    // so it has to be created when the subject is picked, not when the window is built.
    QWidget* import = open_import_window(home, *window, home.home() / "partition.pdf");
    fs::remove_all(home.user_dir(pupil) / "Musique"); // gone since the login
    // Tile 7 of the default list is the one kept in the folder "Musique".
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_7")));
    QCOMPARE(read_file(home.user_dir(pupil) / "Musique" / "partition.pdf"), std::string("do ré mi"));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// Two accounts follow one another in the same main window. An import window left over from the
// first would offer the first pupil's file to the second.
void ImportTest::window_closes_at_logout() {
    TestHome home;
    prepare_pupil(home);
    home.add_account("yann", "other");
    const fs::path source = home.home() / "devoir.txt";
    write_file(source, "devoir de zoe");
    auto window = start_on_dashboard(home);
    // QPointer turns null when the widget is destroyed, which lets the test tell destroyed from
    // merely hidden. A plain pointer would dangle after the logout.
    const QPointer<QWidget> import = open_import_window(home, *window, source);
    QVERIFY(import != nullptr);

    // The window goes with the account that opened it: the next pupil never sees it.
    window->logout();
    settle();
    QVERIFY(import == nullptr);
    log_in(*window, QStringLiteral("yann"), QStringLiteral("other"));
    settle();
    QCOMPARE(window->current_user, std::optional<std::string>("yann"));
    // findChild() also finds hidden widgets, so a window that was only put out of sight would be
    // caught here.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("importWindow")) == nullptr);
    // Neither account may have received the file: closing the window at logout has to act as
    // giving up, not as picking a subject.
    QVERIFY(!fs::exists(home.user_dir("yann") / "Maths" / "devoir.txt"));
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Maths" / "devoir.txt"));
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.unexpected.isEmpty());
}

// Twice as many subjects as by default: the window has to keep its size and scroll, and the
// subjects below the edge have to stay within reach of the keyboard.
void ImportTest::many_subjects_scroll_in_a_window_of_400() {
    TestHome home;
    std::vector<store::SubjectTile> tiles;
    for (int i = 0; i < 20; ++i)
        tiles.push_back({"Matière " + std::to_string(i), "#333333", 1 + i, 0, 1, 1});
    prepare_pupil(home, &tiles);
    write_file(home.home() / "devoir.txt", "x");
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, home.home() / "devoir.txt");
    QVERIFY(import != nullptr);
    settle();
    // 20 buttons of 36 need 720: the window keeps 250 × 400 (never more than the screen) and scrolls.
    QCOMPARE(import->size(), QSize(250, 400));
    QVERIFY(import->height() <= import->screen()->availableGeometry().height());
    // The buttons' total height must not become the window's own minimum, or the window could not
    // be made as small as 400.
    QVERIFY(import->minimumSizeHint().height() < 400);
    auto* scroll = find<QScrollArea>(import, QStringLiteral("importScroll"));
    // A scroll bar's maximum is above 0 only when the content is taller than the view.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The last subject is reached by keyboard: Tab scrolls it into view, Enter imports into it.
    auto* last = find<QPushButton>(import, QStringLiteral("importTarget_19"));
    // visibleRegion() is clipped by the parents, so it is empty for a button scrolled out of view.
    // Without this check, the later one could pass with no scrolling at all.
    QVERIFY(last->visibleRegion().isEmpty());
    // Nineteen steps lead from button 0 to button 19, so the loop also requires the window to open
    // with the focus on the first subject. The focused widget is asked for again at each step,
    // because each Tab moves it.
    for (int i = 0; i < 19; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    QCOMPARE(QApplication::focusWidget(), last);
    QVERIFY(!last->visibleRegion().isEmpty());
    // The button itself shows only the subject's name, so the description is where a screen reader
    // learns which file goes where.
    QCOMPARE(last->accessibleDescription(), QStringLiteral("Importer « devoir.txt » vers « Matière 19 »"));
    QTest::keyClick(last, Qt::Key_Return);
    settle();
    QCOMPARE(read_file(home.user_dir(pupil) / "Matière 19" / "devoir.txt"), std::string("x"));
}

void ImportTest::chooser_opens_in_documents_then_where_the_last_file_was() {
    TestHome home;
    prepare_pupil(home);
    home.add_account("yann", "other");
    write_file(home.home() / "cours" / "devoir.txt", "x");
    auto window = start_on_dashboard(home);
    const QString documents = QString::fromStdString((home.home() / "Documents").string());
    // A cancelled choice leaves no last file to remember. Of the three openings checked below, the
    // second therefore still starts in Documents, and only the third starts in "cours", where the
    // second found its file.
    home.platform.file_answers.push_back(std::nullopt); // cancelled: no file, the next one starts there too
    click(find<QPushButton>(window.get(), QStringLiteral("importButton")));
    import_into(home, *window, home.home() / "cours" / "devoir.txt", "Maths");
    // Only the folder this chooser opens in matters here. No subject is picked, and the logout
    // further down comes with the import window still open.
    open_import_window(home, *window, home.home() / "cours" / "devoir.txt");
    QCOMPARE(home.platform.file_chooser_folders,
             QStringList({documents, documents, QString::fromStdString((home.home() / "cours").string())}));
    // The next pupil starts again from their Documents folder.
    window->logout();
    log_in(*window, QStringLiteral("yann"), QStringLiteral("other"));
    settle();
    // Cancelled again, as only the starting folder is wanted. Had the last folder outlived the
    // logout, this one would open in the first pupil's "cours".
    home.platform.file_answers.push_back(std::nullopt);
    click(find<QPushButton>(window.get(), QStringLiteral("importButton")));
    QCOMPARE(home.platform.file_chooser_folders.back(), documents);
}

// One row for each way a copy can fail, with the exact text the pupil reads. The column names and
// types must match the QFETCH lines of the test itself.
void ImportTest::failed_copy_keeps_the_window_open_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("told");
    // Shared opening of the messages, ending in a line break so that the cause stands on its own
    // line. A folder given as the source has a message of its own without this opening.
    const QString not_imported =
        QStringLiteral("Le fichier « cours.txt » n'a pas pu être importé dans « Histoire ».\n");
    // The first column repeats the row's name because the test compares that string to choose what
    // to break. A row whose string matches no branch would break nothing, and its copy would
    // succeed.
    QTest::newRow("source gone") << QStringLiteral("source gone")
                                 << not_imported + QStringLiteral("Le fichier n'existe plus.");
    QTest::newRow("source is a folder") << QStringLiteral("source is a folder")
                                        << QStringLiteral("« cours.txt » est un dossier : seuls des fichiers "
                                                          "peuvent être importés. Rien n'a été copié.");
    QTest::newRow("a folder holds the name")
        << QStringLiteral("a folder holds the name")
        << not_imported + QStringLiteral("Un dossier de ce nom est déjà dans la matière.");
    QTest::newRow("subject folder is a file")
        << QStringLiteral("subject folder is a file")
        << not_imported + QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin.");
    QTest::newRow("source is a named pipe")
        << QStringLiteral("source is a named pipe")
        << not_imported + QStringLiteral("Ce n'est pas un fichier ordinaire.");
    // A refusal says what was refused: reading the file, reading the subject folder, or writing into it.
    QTest::newRow("source cannot be read")
        << QStringLiteral("source cannot be read")
        << not_imported + QStringLiteral("Vous n'avez pas le droit de lire ce fichier.");
    QTest::newRow("subject folder cannot be read")
        << QStringLiteral("subject folder cannot be read")
        << not_imported + QStringLiteral("Vous n'avez pas le droit de lire ce dossier.");
    QTest::newRow("subject folder cannot be written")
        << QStringLiteral("subject folder cannot be written")
        << not_imported + QStringLiteral("Le dossier n'est pas accessible en écriture.");
}

// Each failure is set up after the window is open, so it is met at the moment of copying, not
// while the file is being chosen. Afterwards the window must still be there, what was in the way
// must be untouched, and one dialog must have been shown.
void ImportTest::failed_copy_keeps_the_window_open() {
    QFETCH(QString, failure);
    QFETCH(QString, told);
    TestHome home;
    prepare_pupil(home);
    const fs::path source = home.home() / "cours.txt";
    write_file(source, "cours");
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, source);

    // These branches change the disk itself. The three rows about refused access match none of
    // them and are handled by the fault installed further down.
    if (failure == "source gone") {
        fs::remove(source);
    } else if (failure == "source is a folder") {
        fs::remove(source);
        // Makes a folder with the source's own name and one inside it, so a folder that is not
        // empty stands where the file was.
        fs::create_directories(source / "dedans");
    } else if (failure == "source is a named pipe") {
        // Nothing ever writes into it: waiting for a writer would freeze the window.
        fs::remove(source);
        // The file is removed first because mkfifo() fails with EEXIST when the name is taken.
        // Mode 0600 lets the owner open it, so the refusal comes from the kind of file, not from
        // its permissions.
        QCOMPARE(::mkfifo(source.c_str(), 0600), 0);
    } else if (failure == "a folder holds the name") {
        // Makes "cours.txt" a folder inside the subject, with a file in it. The import may neither
        // replace that folder nor put its copy inside it.
        write_file(folder / "cours.txt" / "garder.txt", "garder");
    } else if (failure == "subject folder is a file") {
        // The subject's whole folder gives way to a plain file of the same name, so there is no
        // folder to copy into and none can be created.
        fs::remove_all(folder);
        write_file(folder, "pas un dossier");
    }
    // Refusals come through the file layer's seam, as they would for a pupil (root reads everything).
    const store::ScopedFileFault refused([&](store::FileStep step, const fs::path& path) {
        const bool refuse =
            (failure == "source cannot be read" && step == store::FileStep::read && path == source) ||
            (failure == "subject folder cannot be read" && step == store::FileStep::read_folder &&
             path.filename() == "Histoire") ||
            (failure == "subject folder cannot be written" && step == store::FileStep::rename &&
             path.parent_path().filename() == "Histoire");
        return refuse ? EACCES : 0;
    });
    // Tile 3 is the one kept in the folder "Histoire", the name used in the messages and in the
    // fault's path tests.
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_3")));
    QVERIFY(secondary_window(*window, "importWindow") != nullptr);
    if (failure == "a folder holds the name")
        QCOMPARE(read_file(folder / "cours.txt" / "garder.txt"), std::string("garder"));
    // In this row the path is a file, so it cannot be listed for leftovers. Its content is
    // compared instead, to show that it was not overwritten.
    if (failure == "subject folder is a file")
        QCOMPARE(read_file(folder), std::string("pas un dossier"));
    else
        QVERIFY(temporary_leftovers(folder).empty());
    // One dialog says which file was not imported, and why.
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text, told);
}

// The destination already holds a file of that name. Cancelling during the copy has to leave it
// whole, which requires the new bytes to be kept apart from it until they are complete.
void ImportTest::progress_dialog_cancel_keeps_the_earlier_file() {
    TestHome home;
    prepare_pupil(home);
    const QuickProgress quick;
    const fs::path source = home.home() / "video.bin";
    // 4 MiB in chunks of 64 KiB makes 64 chunks, so the click on the cancel button comes long
    // before the end.
    write_file(source, std::string(4 * 1024 * 1024, 'n'));
    const fs::path earlier = home.user_dir(pupil) / "Arts" / "video.bin";
    write_file(earlier, "ancienne version");
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, source);

    bool saw_dialog = false;
    // click() returns only when the import is over, so the cancel has to come from inside it. The
    // timer is armed first and fires once, when the running import lets events through. If no
    // dialog were up at that moment, nothing would be cancelled and saw_dialog would stay false.
    QTimer::singleShot(0, window.get(), [&] {
        auto* progress = import->findChild<QProgressDialog*>(QStringLiteral("importProgress"));
        saw_dialog = progress != nullptr && progress->isVisible() && progress->isModal();
        if (progress != nullptr)
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_6")));
    QVERIFY(saw_dialog);
    // The old text must be intact, not merely present: a copy written straight over it would have
    // changed its first bytes before the cancel.
    QCOMPARE(read_file(earlier), std::string("ancienne version"));
    QVERIFY(temporary_leftovers(earlier.parent_path()).empty());
    QVERIFY(secondary_window(*window, "importWindow") != nullptr);
    // The dialog has to be destroyed, not just hidden: findChild() would still find a hidden one,
    // and the next import from this window would then have two.
    QVERIFY(import->findChild<QProgressDialog*>() == nullptr);
}

// The same cancel by keyboard, for a pupil who uses no mouse, and with no earlier file in the
// subject.
void ImportTest::progress_bar_has_the_focus_and_esc_cancels() {
    TestHome home;
    prepare_pupil(home);
    const QuickProgress quick;
    const fs::path source = home.home() / "video.bin";
    write_file(source, std::string(4 * 1024 * 1024, 'n'));
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, source);

    // A screen reader says the focused bar's name and value; Esc cancels as "Annuler" does.
    QString focused_name;
    QTimer::singleShot(0, window.get(), [&] {
        auto* progress = import->findChild<QProgressDialog*>(QStringLiteral("importProgress"));
        if (progress == nullptr)
            return;
        auto* bar = progress->findChild<QProgressBar*>();
        if (bar == nullptr)
            return;
        // focusWidget() asked of the dialog gives the focus inside that window, even when the test
        // platform has not made it the active one.
        if (progress->focusWidget() == bar)
            focused_name = bar->accessibleName();
        // Sent to the bar, where a real key press would go while it has the focus, not to the
        // dialog directly.
        QTest::keyClick(bar, Qt::Key_Escape);
    });
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_6")));
    QCOMPARE(focused_name, QStringLiteral("Progression de l'importation"));
    // Nothing of that name was there before, so a cancelled copy must leave no file at all under
    // it.
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Arts" / "video.bin"));
    QVERIFY(import->findChild<QProgressDialog*>() == nullptr);
}

namespace {

// Calls `seen` with each widget about to be shown, for the life of the object.
class ShowWatcher final : public QObject {
public:
    // The callback runs inside the event filter, before the widget handles its own show event.
    // Whatever it refers to has to outlive this object, so it must be declared earlier. There is
    // no destructor, as Qt drops a filter object when it is destroyed.
    explicit ShowWatcher(std::function<void(QWidget*)> seen) : seen_(std::move(seen)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The application's filter also sees show events sent to QWindow objects, which are not
        // widgets. The static_cast is valid only after this test.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            seen_(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> seen_;
};

} // namespace

// An import left to finish. The label is read twice, once when the dialog is about to appear and
// once while the copy runs, and both must agree.
void ImportTest::progress_dialog_shows_and_copy_completes() {
    TestHome home;
    prepare_pupil(home);
    const QuickProgress quick;
    const fs::path source = home.home() / "video.bin";
    // 32 full chunks of 64 KiB and then one of 17 bytes, so the short last chunk is tested as
    // well.
    const std::string content(2 * 1024 * 1024 + 17, 'v');
    write_file(source, content);
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window(home, *window, source);
    QString label;
    // Runs inside the click below, when the import lets events through. After the click the dialog
    // is gone and its text could no longer be read.
    QTimer::singleShot(0, window.get(), [&] {
        if (auto* progress = import->findChild<QProgressDialog*>(QStringLiteral("importProgress")))
            label = progress->labelText();
    });
    // Shown with its text and at a size that holds it: never first drawn squeezed, its text cut.
    QString shown_with;
    // Declared after the string its callback writes to, so it is destroyed first and cannot write
    // to a dead variable.
    const ShowWatcher watcher([&](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        if (progress == nullptr || progress->objectName() != QLatin1String("importProgress"))
            return;
        shown_with = progress->labelText();
        // The remark is added to the recorded text, so a dialog that is too narrow makes the
        // comparison below fail with the reason in its output.
        if (progress->width() < progress->minimumSizeHint().width() || progress->width() < 400)
            shown_with += QStringLiteral(" (too narrow)");
    });
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_6")));
    // The label uses the subject's display name, "Arts Plastique", while the file goes to the
    // folder "Arts".
    QCOMPARE(label, QStringLiteral("Importation de « video.bin » vers « Arts Plastique »…"));
    QCOMPARE(shown_with, label);
    QCOMPARE(read_file(home.user_dir(pupil) / "Arts" / "video.bin"), content);
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// The files come from three different folders, and one name has accents. One click on a subject
// must take all of them.
void ImportTest::several_files_go_into_the_subject_picked() {
    TestHome home;
    prepare_pupil(home);
    const std::vector<fs::path> files = {home.home() / "a" / "carte.png", home.home() / "b" / "notes.txt",
                                         home.home() / "résumé.odt"};
    // Each file contains its own name, so two copies whose contents were exchanged would be
    // noticed.
    for (const fs::path& file : files)
        write_file(file, file.filename().string());
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window_for(home, *window, files);
    QVERIFY(import != nullptr);
    QCOMPARE(import->windowTitle(), QStringLiteral("Importer vers..."));
    click(target_button(import, histoire_tile));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"),
             (std::vector<std::string>{"carte.png", "notes.txt", "résumé.odt"}));
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "résumé.odt"), std::string("résumé.odt"));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.unexpected.isEmpty());
}

void ImportTest::cancelling_the_chooser_opens_no_window() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    // nullopt stands for a chooser that was cancelled, unlike a list of files.
    home.platform.files_answers.push_back(std::nullopt);
    click(find<QPushButton>(window.get(), QStringLiteral("importButton")));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    // Shows that the answer was taken, so the chooser did open. Without this, a button that did
    // nothing at all would pass the check above.
    QVERIFY(home.platform.files_answers.empty());
}

// The two bad files stand between two good ones. The good file at the end proves that the import
// goes on after a failure, and the second half tests a new try from the same window.
void ImportTest::failures_do_not_stop_the_others_and_are_told_once() {
    TestHome home;
    prepare_pupil(home);
    const fs::path first = home.home() / "premier.txt";
    const fs::path gone = home.home() / "disparu.txt";
    const fs::path pipe = home.home() / "tube";
    const fs::path last = home.home() / "dernier.txt";
    for (const fs::path& file : {first, gone, last})
        write_file(file, "contenu");
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window_for(home, *window, {first, gone, pipe, last});
    // Removed once the window is open, so this failure appears at the copy. The pipe was there
    // from the start and did not keep the window from opening.
    fs::remove(gone);
    click(target_button(import, histoire_tile));

    // The expected names are in alphabetical order, not in the order in which the files were
    // imported.
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"),
             (std::vector<std::string>{"dernier.txt", "premier.txt"}));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    // Two of four failed: the first line counts them, then each has a line with its own cause, in
    // the order the files were chosen. The file gone comes before the pipe.
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("2 fichiers sur 4 n'ont pas pu être importés dans « Histoire » :\n"
                            "« disparu.txt » : Le fichier n'existe plus.\n"
                            "« tube » : Ce n'est pas un fichier ordinaire."));

    // The window stays open for the two that failed, and only those.
    QVERIFY(secondary_window(*window, "importWindow") == import);
    // Both causes are put right under the same paths, a plain file taking the pipe's place, so the
    // window can try the same two names again.
    write_file(gone, "revenu");
    fs::remove(pipe);
    write_file(pipe, "tube");
    // Forgets the first dialog, so the check for no dialogs below speaks of the second import
    // alone.
    home.platform.clear();
    // A different subject is picked on purpose: if the window still held the two files already
    // imported, they would show up in "Maths" as well.
    click(target_button(import, maths_tile));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"),
             (std::vector<std::string>{"disparu.txt", "tube"}));
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// A long list of failures would make a dialog taller than the screen, so it is cut after 15 and
// the rest are given as a number.
void ImportTest::many_failures_are_counted_not_all_listed() {
    TestHome home;
    prepare_pupil(home);
    std::vector<fs::path> files;
    // These 20 files are never created, so each fails as missing. Numbers from 100 to 119 keep the
    // names the same length. The one file that exists is added last, behind all the failures.
    for (int i = 0; i < 20; ++i)
        files.push_back(home.home() / ("manque_" + std::to_string(100 + i) + ".txt"));
    files.push_back(home.home() / "present.txt");
    write_file(files.back(), "là");
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window_for(home, *window, files);
    click(target_button(import, histoire_tile));
    const QStringList lines = home.platform.last_dialog().text.split(QLatin1Char('\n'));
    // One heading, 15 failures and one closing line make 17 lines. The closing line accounts for
    // the remaining 20 - 15 = 5.
    QCOMPARE(lines.size(), 1 + 15 + 1);
    QCOMPARE(lines.front(),
             QStringLiteral("20 fichiers sur 21 n'ont pas pu être importés dans « Histoire » :"));
    QCOMPARE(lines[1], QStringLiteral("« manque_100.txt » : Le fichier n'existe plus."));
    QCOMPARE(lines.back(), QStringLiteral("… et 5 autres."));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"), std::vector<std::string>{"present.txt"});
}

// Two different files that would land under one name. Replacing is right between two imports, but
// within one it would silently lose a file the pupil has just chosen, so the second is refused.
void ImportTest::two_files_of_one_name_in_one_import() {
    TestHome home;
    prepare_pupil(home);
    const fs::path from_desk = home.home() / "Bureau" / "devoir.txt";
    const fs::path from_mail = home.home() / "Courriel" / "devoir.txt";
    write_file(from_desk, "bureau");
    write_file(from_mail, "courriel");
    auto window = start_on_dashboard(home);
    // The same file twice is imported once, silently.
    QWidget* import = open_import_window_for(home, *window, {from_desk, from_desk, from_mail});
    click(target_button(import, histoire_tile));
    // The first in the list wins, so the later file of the same name did not overwrite it.
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "devoir.txt"), std::string("bureau"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("1 fichier sur 2 n'a pas pu être importé dans « Histoire » :\n"
                       "« devoir.txt » : Un autre fichier de ce nom fait partie de la même importation."));
}

// Follows one dialog over three files of equal size and cancels during the second, to see what
// becomes of a file that is done, one that is half copied and one still waiting.
void ImportTest::progress_of_several_files_and_cancel_midway() {
    TestHome home;
    prepare_pupil(home);
    const QuickProgress quick;
    std::vector<fs::path> files;
    for (const char* name : {"un.bin", "deux.bin", "trois.bin"}) {
        files.push_back(home.home() / name);
        // 1 MiB each, or 16 chunks, so the label of each file is up for several updates.
        write_file(files.back(), std::string(1024 * 1024, name[0]));
    }
    const fs::path folder = home.user_dir(pupil) / "Arts";
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window_for(home, *window, files);

    QStringList labels;
    // -1 means that the second file has not been seen yet. It also keeps the timer from pressing
    // the cancel button a second time.
    int value_at_second = -1;
    // A repeating timer this time, as the label changes from file to file. At interval 0 it fires
    // whenever the import lets events through. It is declared after the variables its callback
    // writes to, so it is destroyed before them.
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = import->findChild<QProgressDialog*>(QStringLiteral("importProgress"));
        if (progress == nullptr || !progress->isVisible())
            return;
        // Keeps each text once, in the order it first appeared, so the first entry is what the
        // dialog opened with.
        if (!labels.contains(progress->labelText()))
            labels << progress->labelText();
        if (progress->labelText().endsWith(QStringLiteral("Fichier 2 sur 3")) && value_at_second < 0) {
            // Read before the cancel click, while the dialog is still up. With one of three equal
            // files done, the bar should be at a third: the bounds 333 and 667 below are the
            // thirds of 1000.
            value_at_second = progress->value();
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    watcher.start();
    click(target_button(import, arts_tile));
    // Stopped before the second import below, so the rest of the test runs without it.
    watcher.stop();

    QCOMPARE(labels.first(),
             QStringLiteral("Importation de « un.bin » vers « Arts Plastique »…\nFichier 1 sur 3"));
    QVERIFY(labels.contains(
        QStringLiteral("Importation de « deux.bin » vers « Arts Plastique »…\nFichier 2 sur 3")));
    // The bar counts the bytes of all three: the second file starts at a third.
    QVERIFY2(value_at_second >= 333 && value_at_second < 667, qPrintable(QString::number(value_at_second)));
    // The first stays; the second's partial copy is gone; the third was never started.
    QCOMPARE(folder_entries(folder), std::vector<std::string>{"un.bin"});
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(import->findChild<QProgressDialog*>() == nullptr);

    // The window stays for the two left.
    QVERIFY(secondary_window(*window, "importWindow") == import);
    // Only the second and third files may arrive here. The second is copied again from its
    // beginning, since its partial copy was removed.
    click(target_button(import, maths_tile));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"),
             (std::vector<std::string>{"deux.bin", "trois.bin"}));
}

// Runs with the normal tunings, without QuickProgress: five tiny files are copied before the delay
// for the dialog has passed.
void ImportTest::quick_import_shows_no_progress_dialog() {
    TestHome home;
    prepare_pupil(home);
    std::vector<fs::path> files;
    for (int i = 0; i < 5; ++i) {
        files.push_back(home.home() / ("petit_" + std::to_string(i) + ".txt"));
        write_file(files.back(), "petit");
    }
    auto window = start_on_dashboard(home);
    QWidget* import = open_import_window_for(home, *window, files);
    const ProgressWatch watch;
    click(target_button(import, histoire_tile));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire").size(), std::size_t(5));
    // A count of show events also catches a dialog that flashed up and was destroyed before the
    // click returned, which a search for it afterwards would miss.
    QCOMPARE(watch.shown, 0);
}

// Covers both sides of the login, and for files received before it also both screens that can
// follow.
void ImportTest::files_handed_over_open_the_import_window_data() {
    QTest::addColumn<bool>("logged_in_first");
    QTest::addColumn<bool>("tutorial_done");
    QTest::newRow("window on the dashboard") << true << true;
    QTest::newRow("login screen up, then the dashboard") << false << true;
    QTest::newRow("login screen up, then the tutorial") << false << false;
}

void ImportTest::files_handed_over_open_the_import_window() {
    QFETCH(bool, logged_in_first);
    QFETCH(bool, tutorial_done);
    TestHome home;
    // The account is added by hand because the rows need control over whether the tutorial counts
    // as done.
    home.add_account(pupil, "secret", tutorial_done);
    const fs::path first = home.home() / "sujet.pdf";
    const fs::path second = home.home() / "corrigé.pdf";
    write_file(first, "sujet");
    write_file(second, "corrigé");
    const QStringList handed = {QString::fromStdString(first.string()),
                                QString::fromStdString(second.string())};

    auto window = home.start();
    if (logged_in_first) {
        log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
        settle();
    }
    // In two rows nobody is logged in yet, so the files have to be held until a pupil is there: no
    // account exists yet for them to go to.
    window->receive_files(handed);
    settle();
    if (!logged_in_first) {
        QVERIFY(secondary_window(*window, "importWindow") == nullptr); // not before a pupil is there
        QVERIFY(find<QLineEdit>(window.get(), QStringLiteral("userEdit")) != nullptr);
        log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
        settle();
        // The import window has to open even though the tutorial is up, and must not push the
        // tutorial aside.
        if (!tutorial_done)
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("tutorialPanel")) != nullptr);
    }
    QWidget* import = secondary_window(*window, "importWindow");
    QVERIFY(import != nullptr);
    // The pupil sees where the files come from before anything is copied.
    QCOMPARE(find<QLabel>(import, QStringLiteral("importOrigin"))->text(),
             QStringLiteral("Fichiers reçus au lancement de Plumaro :\n") + handed.join(QLatin1Char('\n')));
    click(target_button(import, histoire_tile));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"),
             (std::vector<std::string>{"corrigé.pdf", "sujet.pdf"}));

    // Offered once: the next login opens nothing.
    window->logout();
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

// Unlike a file that becomes a folder while the window is open, a folder handed over is refused
// before any window appears.
void ImportTest::handed_over_folder_is_refused() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.home() / "Classeur";
    write_file(folder / "page.txt", "page");
    auto window = start_on_dashboard(home);
    window->receive_files({QString::fromStdString(folder.string())});
    settle();
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("« Classeur » est un dossier : seuls des fichiers peuvent être importés. "
                            "Rien n'a été copié."));
}

// A relative name means something only together with the folder the program was started in, so the
// full path has to be worked out when the name is received.
void ImportTest::handed_over_relative_name_is_kept_whole() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.home() / "Bureau" / "sujet.pdf", "sujet");
    // The current folder belongs to the whole process, so it is saved here and put back for the
    // tests that follow.
    const QString started_in = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString((home.home() / "Bureau").string()));
    auto window = home.start();
    // Received while the current folder is "Bureau" but opened after the login, when it is another
    // one. Looked up only then, "sujet.pdf" would not be found.
    window->receive_files({QStringLiteral("sujet.pdf")});
    QDir::setCurrent(started_in); // the folder changes before the pupil logs in
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    click(target_button(secondary_window(*window, "importWindow"), histoire_tile));
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "sujet.pdf"), std::string("sujet"));
}

// A file of the data folder comes in only from the pupil's own account (another subject, say): never one
// of another account's files, nor Plumaro's own, whichever way it is named.
void ImportTest::files_of_another_account_or_of_plumaro_are_refused() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    // No account "bob" is added: a folder under the data folder named like an account's is enough
    // for the refusal.
    const fs::path bob = home.base() / "user_bob" / "Anglais";
    write_file(bob / "essay.txt", "bob");
    // The link lies in the home folder, outside the data folder, so only following it reveals
    // where the file really is.
    fs::create_symlink(bob / "essay.txt", home.home() / "lien.txt");
    write_file(home.user_dir(pupil) / "Histoire" / "cours.txt", "cours");
    struct Case {
        fs::path file;
        QString cause;
    };
    const QString other = QStringLiteral(
        "Ce fichier se trouve dans le dossier d'un autre compte : il ne peut pas être importé.");
    // The same file is tried by its direct path, through the link, and by a path that starts in
    // the pupil's own folder and leaves it by "..". A comparison of the path's beginning, made
    // without resolving it, would let the last two through.
    const std::vector<Case> cases = {
        {bob / "essay.txt", other},
        {home.home() / "lien.txt", other},
        {home.user_dir(pupil) / ".." / "user_bob" / "Anglais" / "essay.txt", other},
        {home.base() / "users.json",
         QStringLiteral("Ce fichier fait partie des données de Plumaro : il ne peut pas être importé.")},
    };
    for (const Case& c : cases) {
        // Drops the previous case's dialog, so last_dialog() speaks of this one. The list of
        // chooser folders outlives this call: after the loop it still holds one entry for each of
        // the four cases.
        home.platform.clear();
        import_into(home, *window, c.file, "Maths");
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral("Le fichier « %1 » n'a pas pu être importé dans « Maths ».\n%2")
                     .arg(QString::fromStdString(c.file.filename().string()), c.cause));
        // A failed import leaves its window open. It is closed so that the next case begins with a
        // new chooser and a new window.
        if (QWidget* import = secondary_window(*window, "importWindow"))
            import->close();
        settle();
    }
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"), std::vector<std::string>{});
    // The chooser after a file of another account opens in the pupil's Documents, not beside that file.
    const QString documents = QString::fromStdString((home.home() / "Documents").string());
    // Each entry shows where the previous case led. After the direct path the chooser returns to
    // Documents. After the link it opens in the home folder, where the link itself lies. After the
    // path through ".." it is Documents again.
    QCOMPARE(home.platform.file_chooser_folders.size(), qsizetype(4));
    QCOMPARE(home.platform.file_chooser_folders[1], documents);
    QCOMPARE(home.platform.file_chooser_folders[2], QString::fromStdString(home.home().string()));
    QCOMPARE(home.platform.file_chooser_folders[3], documents);
    // The refusal depends on whose folder it is, not on being in the data folder: a file of the
    // pupil's own "Histoire" may go to "Maths". It is also the only entry there, so the refused
    // cases left nothing.
    import_into(home, *window, home.user_dir(pupil) / "Histoire" / "cours.txt", "Maths"); // her own: fine
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"), std::vector<std::string>{"cours.txt"});
}

// An import killed after the old file went to the trash, and a half copy: at the next login the old file
// has its name back, the half copy is gone, and the subject screen never lists either.
void ImportTest::what_a_crashed_import_left_is_put_right_at_login() {
    // Sets up by hand what an interrupted import leaves, since the test cannot be killed halfway
    // itself.
    TestHome home;
    prepare_pupil(home);
    const fs::path maths = home.user_dir(pupil) / "Maths";
    // A half copy with no ".kept" or ".name" beside it: there is nothing to restore, so it is
    // simply to be removed.
    write_file(maths / ".plumaro-import-Zz0123456789", "moitié");
    // The two files go together by their common stem: ".kept" has the old file's content and
    // ".name" the name it had. With both present, the content can go back to "devoir.txt".
    write_file(maths / ".plumaro-import-Yy0123456789.kept", "ancien devoir");
    write_file(maths / ".plumaro-import-Yy0123456789.name", "devoir.txt");
    write_file(maths / "cours.txt", "cours");
    // The folder is prepared before this call because the repair takes place at the login inside
    // it.
    auto window = start_on_dashboard(home);
    QCOMPARE(folder_entries(maths), (std::vector<std::string>{"cours.txt", "devoir.txt"}));
    QCOMPARE(read_file(maths / "devoir.txt"), std::string("ancien devoir"));
    // Written after the login, so the repair cannot have removed it. Its absence from the list
    // below can only come from the subject screen leaving such names out.
    write_file(maths / ".plumaro-import-Xx0123456789", "pendant"); // one of a running import
    click(tile_button(*window, 0));
    QStringList shown = shown_names(*window); // in the file system's order
    shown.sort();
    QCOMPARE(shown, (QStringList{"cours.txt", "devoir.txt"}));
}

PLUMARO_GUI_TEST_MAIN(ImportTest)
#include "test_import.moc"
