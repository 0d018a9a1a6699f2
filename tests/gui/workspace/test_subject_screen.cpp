// The subject folder screen: listing, opening, deleting, the empty text, missing folders, long lists.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/theme.h"
#include "screens/workspace/entry_list.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

// Drives the subject screen through a real window: a case prepares files on disk, starts on the
// dashboard, clicks a subject tile, then compares the widgets with the folder and with what
// home.platform recorded. Qt Test runs the slots one after another, and each case builds its own
// TestHome before its window, so the window is destroyed first. Tiles are picked by index, and the
// heading checks tie an index to its subject, such as 3 to Histoire.
class SubjectScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with empty_folder by the _data suffix and runs that case once per
    // row, so the two must be renamed together.
    void empty_folder_data();
    void empty_folder();
    void two_imports_listed_then_one_deleted();
    void entries_as_the_file_system_lists_them();
    void open_hands_a_local_path_to_the_desktop();
    void sub_folder_is_not_deleted_and_list_stays();
    void link_is_deleted_not_its_target();
    void missing_folder_shows_heading_only();
    void long_list_scrolls_to_its_last_entry();
    void double_click_on_x_deletes_one_entry();
};

namespace {

// The second half of a double-click as the window system delivers it: to the widget now under the mouse.
void finish_double_click(QWidget* target, QPoint at) {
    // Qt reports the second press of a double-click as MouseButtonDblClick in place of a plain
    // press. The event is built by hand because it must reach a different widget from the one that
    // took the first press.
    QMouseEvent second_press(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &second_press);
    // The button is already up at release, hence NoButton for the held buttons. A push button
    // emits clicked on release, so a second delete would start here.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // Widgets passed to deleteLater stay alive until this event is delivered. Flushing it here
    // keeps replaced rows out of the counts that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void SubjectScreenTest::empty_folder_data() {
    // QFETCH looks columns up by name and type, so these must match the two fetches in
    // empty_folder.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("empty");
    QTest::newRow("French") << QStringLiteral("Français") << QStringLiteral("Aucun fichier ici !");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("No files here !");
    QTest::newRow("Spanish") << QStringLiteral("Español") << QStringLiteral("¡No hay archivos aquí!");
}

void SubjectScreenTest::empty_folder() {
    QFETCH(QString, language);
    QFETCH(QString, empty);
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home, language);
    for (std::size_t idx = 0; idx < 9; ++idx) { // every subject but the assistant
        click(tile_button(*window, idx));
        // The expected heading is computed from the window's own subject table, so the check
        // follows the language of the current data row.
        QCOMPARE(heading_text(*window), window->display_name(window->subjects_data[idx].name));
        QCOMPARE(find<QLabel>(window.get(), QStringLiteral("subjectHeading"))->font(),
                 theme::font(theme::Face::heading, 50));
        auto* label = find<QLabel>(window.get(), QStringLiteral("emptyLabel"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), empty);
        QCOMPARE(label->font(), theme::font(theme::Face::body, 20, false, true));
        QVERIFY(shown_rows(*window).empty());
        // The next turn clicks a dashboard tile, so the screen has to be left first.
        click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    }
}

void SubjectScreenTest::two_imports_listed_then_one_deleted() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.home() / "Bureau" / "frise.txt", "1789");
    write_file(home.home() / "Bureau" / "carte.txt", "Bastille");
    auto window = start_on_dashboard(home);
    import_into(home, *window, home.home() / "Bureau" / "frise.txt", "Histoire");
    import_into(home, *window, home.home() / "Bureau" / "carte.txt", "Histoire");
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);

    click(tile_button(*window, 3));
    QCOMPARE(heading_text(*window), QStringLiteral("Histoire"));
    QStringList names = shown_names(*window);
    // Directory order is unspecified, so the names are sorted before comparing with a fixed list.
    names.sort();
    QCOMPARE(names, (QStringList{"carte.txt", "frise.txt"}));

    click_in_row(*window, QStringLiteral("frise.txt"), "deleteButton");
    // The disk is checked as well as the list, since a row could vanish while its file stayed.
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"), std::vector<std::string>{"carte.txt"});
    QCOMPARE(shown_names(*window), QStringList{"carte.txt"});
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "carte.txt"), std::string("Bastille"));

    // Deleting the last entry must replace the list with the empty text, without leaving the
    // screen.
    click_in_row(*window, QStringLiteral("carte.txt"), "deleteButton");
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("emptyLabel")) != nullptr);
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SubjectScreenTest::entries_as_the_file_system_lists_them() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Maths";
    for (const char* name : {"b.txt", ".cachée", "a.txt", "Été 2026.pdf"})
        write_file(folder / name, "x");
    // The sub-folder counts as an entry: four files and one folder give the 5 checked below.
    fs::create_directories(folder / "exercices");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 0));

    QStringList listed;
    // The iterator's order is unspecified but is what the screen must show. Nothing is sorted
    // here, so a screen that sorted its entries or hid dot files could fail the comparison.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        listed << QString::fromStdString(entry.path().filename().string());
    QCOMPARE(shown_names(*window), listed);
    QCOMPARE(listed.size(), 5);

    // Each row: the name at the left, "Ouvrir" 80 wide, then "X" 40 wide at the right end.
    QWidget* row = shown_rows(*window).front();
    auto* open = row->findChild<QPushButton*>(QStringLiteral("openButton"));
    auto* remove = row->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    QCOMPARE(open->text(), QStringLiteral("Ouvrir"));
    QCOMPARE(remove->text(), QStringLiteral("X"));
    QCOMPARE(open->width(), 80);
    QCOMPARE(remove->width(), 40);
    // QRect::right() is x + width - 1, so a button flush with the end of a 500 wide row has a
    // right of 499.
    QCOMPARE(remove->geometry().right(), row->width() - 1);
    QVERIFY(open->geometry().right() < remove->x());
    QCOMPARE(row->width(), row->parentWidget()->width());
    QCOMPARE(painted_colour(row), QStringLiteral("#222222"));
    QCOMPARE(painted_colour(remove), QStringLiteral("#a20021"));
    // 2 above and below each row.
    const std::vector<QWidget*> rows = shown_rows(*window);
    QCOMPARE(rows.front()->y(), 2);
    // bottom() is the last pixel row inside the widget, so + 1 steps just below it and + 4 adds
    // both margins. A row at y 2 and 40 high has bottom 41, and the next starts at 46.
    for (std::size_t i = 1; i < rows.size(); ++i)
        QCOMPARE(rows[i]->y(), rows[i - 1]->geometry().bottom() + 1 + 4);
}

void SubjectScreenTest::open_hands_a_local_path_to_the_desktop() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    // A shell would split this name at the spaces and semicolon and expand $(x). The exact
    // comparison below proves the path arrives whole, as one string.
    write_file(folder / "a; rm -rf ~ $(x).txt", "x");
    fs::create_directories(folder / "dossier");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    click_in_row(*window, QStringLiteral("a; rm -rf ~ $(x).txt"), "openButton");
    QCOMPARE(home.platform.opened,
             (QStringList{QString::fromStdString((folder / "a; rm -rf ~ $(x).txt").string())}));
    QCOMPARE(heading_text(*window), QStringLiteral("Histoire")); // the screen does not change
    QCOMPARE(shown_rows(*window).size(), std::size_t(2));
    // A sub-folder opens in the screen itself, with its path.
    click_in_row(*window, QStringLiteral("dossier"), "openButton");
    // Still 1 from the file above: the sub-folder never went to the desktop.
    QCOMPARE(home.platform.opened.size(), 1);
    auto* path = find<QWidget>(window.get(), QStringLiteral("pathLine"));
    QVERIFY(path != nullptr);
    QCOMPARE(path->property("pathText").toString(), QStringLiteral("Histoire › dossier"));
}

void SubjectScreenTest::sub_folder_is_not_deleted_and_list_stays() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    write_file(folder / "chapitres" / "un.txt", "1");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    // QPointer turns null when its widget is destroyed, which shows whether this very list
    // survived. A raw pointer would dangle.
    QPointer<QWidget> list = window->findChild<QWidget*>(QStringLiteral("entryList"));
    QVERIFY(list);

    click_in_row(*window, QStringLiteral("chapitres"), "deleteButton");
    QVERIFY(fs::exists(folder / "chapitres" / "un.txt"));
    QVERIFY2(list, "the list is not rebuilt when the delete fails");
    QCOMPARE(shown_names(*window), QStringList{"chapitres"});
}

void SubjectScreenTest::link_is_deleted_not_its_target() {
    TestHome home;
    prepare_pupil(home);
    const fs::path outside = home.home() / "précieux.txt";
    write_file(outside, "garder");
    auto window = start_on_dashboard(home);
    fs::create_symlink(outside, home.user_dir(pupil) / "Maths" / "lien");
    click(tile_button(*window, 0));
    click_in_row(*window, QStringLiteral("lien"), "deleteButton");
    // exists() on a plain path follows links; symlink_status looks at the link itself, so a
    // leftover link would count even with its target gone.
    QVERIFY(!fs::exists(fs::symlink_status(home.user_dir(pupil) / "Maths" / "lien")));
    QCOMPARE(read_file(outside), std::string("garder"));
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("emptyLabel")) != nullptr);
    QVERIFY(home.platform.trashed.isEmpty()); // a link is deleted itself, not moved to the trash
    QVERIFY(!fs::exists(fs::symlink_status(home.home() / ".local" / "share" / "Trash" / "files" / "lien")));
}

void SubjectScreenTest::missing_folder_shows_heading_only() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    // Removed after the window has started and before the tile is clicked, so the screen meets a
    // folder that vanished while the program ran.
    fs::remove_all(home.user_dir(pupil) / "Musique");
    click(tile_button(*window, 7));
    QCOMPARE(heading_text(*window), QStringLiteral("Musique"));
    QVERIFY(find<QPushButton>(window.get(), QStringLiteral("backButton")) != nullptr);
    // A missing folder is kept distinct from an empty one, which would show the empty text.
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("emptyLabel")) == nullptr);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("entryList")) == nullptr);
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Musique")); // looking creates nothing
}

void SubjectScreenTest::long_list_scrolls_to_its_last_entry() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Euro";
    for (int i = 0; i < 600; ++i)
        write_file(folder / ("fiche_" + std::to_string(i) + ".txt"), std::to_string(i));
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 8));
    settle();

    QStringList listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        listed << QString::fromStdString(entry.path().filename().string());
    // Only the rows in sight exist as widgets; the list is as tall as all of them.
    QVERIFY(shown_rows(*window).size() < 100);
    QCOMPARE(shown_names(*window).front(), listed.front());
    auto* list = window->findChild<QWidget*>(QStringLiteral("entryList"));
    QCOMPARE(list->height(), 600 * workspace::EntryList::row_pitch);

    auto* scroll = find<QScrollArea>(window.get(), QStringLiteral("contentScroll"));
    // The maximum depends on the list's full height, so it is read only after the first settle.
    // The second one lets the rows follow the new position.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    QWidget* last = row_of(*window, listed.back());
    QVERIFY(last != nullptr);
    // visibleRegion leaves out what the parents clip, so a height above 0 means the row is really
    // in sight, not merely created.
    QVERIFY(last->visibleRegion().boundingRect().height() > 0);
    QVERIFY(row_of(*window, listed.front()) == nullptr);

    // A row reused for another entry acts on the entry it shows.
    click_in_row(*window, listed.back(), "openButton");
    QCOMPARE(home.platform.opened,
             QStringList{QString::fromStdString((folder / listed.back().toStdString()).string())});
    click_in_row(*window, listed.back(), "deleteButton");
    QVERIFY(!fs::exists(folder / listed.back().toStdString()));
    // One of the 600 files is gone, so only the entry clicked was deleted.
    QCOMPARE(folder_entries(folder).size(), std::size_t(599));
}

void SubjectScreenTest::double_click_on_x_deletes_one_entry() {
    TestHome home;
    prepare_pupil(home);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write_file(home.user_dir(pupil) / "Histoire" / name, name);
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    QCOMPARE(shown_rows(*window).size(), std::size_t(3));

    auto* first = shown_rows(*window).front()->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    // Taken before the click, because the rebuild can destroy the button and first must not be
    // used afterwards.
    const QPoint centre = first->rect().center();
    click(first); // the first click deletes and rebuilds the list
    QCOMPARE(shown_rows(*window).size(), std::size_t(2));
    // Looked up again, as this is the button of the row that moved up into first place.
    auto* moved_under_mouse =
        shown_rows(*window).front()->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    finish_double_click(moved_under_mouse, centre);
    // Three entries less one: the second half of the double-click must not delete the next file.
    QCOMPARE(shown_rows(*window).size(), std::size_t(2));
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.user_dir(pupil) / "Histoire"))
        ++left;
    QCOMPARE(left, std::size_t(2));
}

// Q_OBJECT is used in a .cpp here, so the generated moc code has to be included below, after the
// class it refers to.
PLUMARO_GUI_TEST_MAIN(SubjectScreenTest)
#include "test_subject_screen.moc"
