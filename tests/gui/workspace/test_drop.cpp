// Files dragged from the desktop: onto a tile (into that subject, the tile highlighted meanwhile), beside
// the tiles (the import window opens for them), onto a subject's screen (into that subject, listed at
// once); folders refused with nothing copied; drags that carry no local file not taken.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/gui/workspace/drop_support.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// Serves both as the tile's number and as the number in "importTarget_3", so it only holds for
// tests that call prepare_pupil() without tiles of their own.
constexpr std::size_t histoire = 3; // of the default tiles

// The two files lie in different folders, so a drop cannot rely on a common parent, and one name
// has a space and an accent, which must survive the trip through a URL. The caller gets them in
// the order frise.png, then the PDF.
std::vector<fs::path> two_worksheets(TestHome& home) {
    const fs::path first = home.home() / "Bureau" / "frise.png";
    const fs::path second = home.home() / "Téléchargements" / "cours révolution.pdf";
    write_file(first, "png");
    write_file(second, "%PDF");
    return {first, second};
}

// In the order folder_entries() returns them, not the order in which two_worksheets() lists them.
// The whole list is compared, so an extra or a missing file fails as well.
const std::vector<std::string> worksheet_names = {"cours révolution.pdf", "frise.png"};

QWidget* dashboard_panel(Plumaro& window) {
    return find<QWidget>(&window, QStringLiteral("screenPanel"));
}

} // namespace

// Drags are simulated by events sent straight to a widget, so no real pointer or desktop is
// involved. Each test starts from a fresh TestHome with the default tiles and judges the result by
// what is in the folders on disk, besides what the window shows.
class DropTest : public QObject {
    Q_OBJECT

private slots:
    void dropped_on_a_tile_goes_into_its_subject();
    void tile_under_the_pointer_is_highlighted();
    void dropped_beside_the_tiles_opens_the_import_window();
    void dropped_on_a_subject_screen_goes_into_it_and_is_listed();
    void folder_is_refused_and_nothing_copied_data();
    void folder_is_refused_and_nothing_copied();
    void drag_without_local_files_is_not_taken_data();
    void drag_without_local_files_is_not_taken();
    void drop_after_logout_imports_nothing();
};

void DropTest::dropped_on_a_tile_goes_into_its_subject() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    const std::vector<fs::path> files = two_worksheets(home);
    QAbstractButton* tile = tile_button(*window, histoire);
    QVERIFY(tile != nullptr);
    // The return value tells whether the drop was taken; what was done with the files is checked
    // separately below.
    QVERIFY(drop_files(tile, files));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"), worksheet_names);
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "frise.png"), std::string("png"));
    // Straight in: no window to choose from, no dialog, the dashboard stays.
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(tile_button(*window, histoire) != nullptr);
    // A drop is not followed by a leave event, so the highlight has to be removed by the drop as
    // well as by drag_away() in the next test.
    QVERIFY(!tile->property("dropHighlighted").toBool());
    for (const char* other : {"Maths", "Mentello"})
        QVERIFY(folder_entries(home.user_dir(pupil) / other).empty());
}

void DropTest::tile_under_the_pointer_is_highlighted() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QAbstractButton* tile = tile_button(*window, histoire);
    QAbstractButton* other = tile_button(*window, 0);
    QVERIFY(tile != nullptr && other != nullptr);
    // Read before the drag starts, as the reference both for the lighter shade during it and for
    // the return to normal after it.
    const QString resting = painted_colour(tile);
    QCOMPARE(resting, tile->property("tileColor").toString());

    QMimeData data;
    set_files(data, two_worksheets(home));
    QVERIFY(drag_over(tile, data));
    QVERIFY(tile->property("dropHighlighted").toBool());
    // Only the tile under the pointer changes, so the pupil can tell which subject would receive
    // the files.
    QVERIFY(!other->property("dropHighlighted").toBool());
    // A light frame around a lighter tile.
    QCOMPARE(painted_colour(tile), QStringLiteral("#dce4ee"));
    const QImage image = tile->grab().toImage();
    // Taken 8 pixels below the top edge, in the middle, to land inside the frame and above the
    // text. lighter(140) multiplies the brightness by 1.4: a value of 138 becomes about 193.
    QCOMPARE(image.pixelColor(tile->width() / 2, 8).name(), QColor(resting).lighter(140).name());

    drag_away(tile);
    QVERIFY(!tile->property("dropHighlighted").toBool());
    QCOMPARE(painted_colour(tile), resting);
    // Hovering alone must copy nothing; only a drop does.
    QVERIFY(folder_entries(home.user_dir(pupil) / "Histoire").empty());
}

void DropTest::dropped_beside_the_tiles_opens_the_import_window() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    const std::vector<fs::path> files = two_worksheets(home);
    // On the heading, which takes no drop itself: the dashboard does.
    auto* heading = find<QLabel>(window.get(), QStringLiteral("dashboardHeading"));
    QVERIFY(heading != nullptr);
    QVERIFY(drop_files(heading, files));
    QWidget* import = secondary_window(*window, "importWindow");
    QVERIFY(import != nullptr);
    QCOMPARE(import->windowTitle(), QStringLiteral("Importer vers..."));
    // Nothing is copied until a subject has been chosen in the import window.
    QVERIFY(folder_entries(home.user_dir(pupil) / "Histoire").empty());
    click(import->findChild<QPushButton*>(QStringLiteral("importTarget_%1").arg(histoire)));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"), worksheet_names);
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);

    // The side bar is beside the tiles too.
    QVERIFY(drop_files(find<QWidget>(window.get(), QStringLiteral("sideBar")), {files[0]}));
    QVERIFY(secondary_window(*window, "importWindow") != nullptr);
    QVERIFY(dashboard_panel(*window) != nullptr);
}

void DropTest::dropped_on_a_subject_screen_goes_into_it_and_is_listed() {
    TestHome home;
    prepare_pupil(home);
    // Already there before the drop, so the final list shows that the new files are added to the
    // old listing and do not replace it.
    write_file(home.user_dir(pupil) / "Histoire" / "déjà là.txt", "x");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, histoire));
    QCOMPARE(shown_names(*window), QStringList{"déjà là.txt"});
    const std::vector<fs::path> files = two_worksheets(home);
    QVERIFY(drop_files(find<QLabel>(window.get(), QStringLiteral("subjectHeading")), files));
    QStringList listed = shown_names(*window);
    // Sorted so that the check is about which files are listed and not about the order the screen
    // shows them in.
    listed.sort();
    QCOMPARE(listed, (QStringList{"cours révolution.pdf", "déjà là.txt", "frise.png"}));
    QCOMPARE(heading_text(*window), QStringLiteral("Histoire"));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

void DropTest::folder_is_refused_and_nothing_copied_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("on a tile") << QStringLiteral("tile");
    QTest::newRow("beside the tiles") << QStringLiteral("dashboard");
    QTest::newRow("on a subject screen") << QStringLiteral("subject");
}

void DropTest::folder_is_refused_and_nothing_copied() {
    QFETCH(QString, where);
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    std::vector<fs::path> files = two_worksheets(home);
    const fs::path folder = home.home() / "Révisions";
    write_file(folder / "fiche.txt", "fiche");
    // Placed between the two files on purpose. Copying one by one until the folder is met would
    // leave frise.png behind in "Histoire", so the empty folder expected at the end shows that the
    // whole list is examined before the first copy.
    files.insert(files.begin() + 1, folder);

    QWidget* target = nullptr;
    if (where == "tile") {
        target = tile_button(*window, histoire);
    } else if (where == "dashboard") {
        target = find<QLabel>(window.get(), QStringLiteral("dashboardHeading"));
    } else {
        // The heading used as target exists only once the subject's screen is open.
        click(tile_button(*window, histoire));
        target = find<QLabel>(window.get(), QStringLiteral("subjectHeading"));
    }
    QVERIFY(target != nullptr);
    // The drop is taken even though its content is refused: the refusal is told by a dialog, not
    // by ignoring the drop.
    QVERIFY(drop_files(target, files));
    // One message for the whole drop, not one for each file that was held back with the folder.
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("« Révisions » est un dossier : seuls des fichiers peuvent être importés. "
                            "Rien n'a été copié."));
    QVERIFY(folder_entries(home.user_dir(pupil) / "Histoire").empty());
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
}

void DropTest::drag_without_local_files_is_not_taken_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("web address") << QStringLiteral("web address");
}

void DropTest::drag_without_local_files_is_not_taken() {
    QFETCH(QString, kind);
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QMimeData data;
    // Text that merely looks like a path is not a file, and a URL counts only when it is a local
    // one.
    if (kind == "text")
        data.setText(QStringLiteral("/etc/passwd"));
    else
        data.setUrls({QUrl(QStringLiteral("https://example.org/devoir.pdf"))});
    QAbstractButton* tile = tile_button(*window, histoire);
    QVERIFY(!drag_over(tile, data));
    QVERIFY(!tile->property("dropHighlighted").toBool());
    QVERIFY(!drag_over(find<QLabel>(window.get(), QStringLiteral("dashboardHeading")), data));
    // Sent although the drag was refused, which a real drag would not do, so that the drop handler
    // is tested by itself and not just the check made when the drag enters.
    QDropEvent drop(QPointF(tile->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &drop);
    settle();
    QVERIFY(folder_entries(home.user_dir(pupil) / "Histoire").empty());
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);
    // Such a drop is ignored in silence: there is no file to complain about, so no error is shown
    // either.
    QVERIFY(home.platform.dialogs.empty());
}

void DropTest::drop_after_logout_imports_nothing() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QAbstractButton* tile = tile_button(*window, histoire);
    QMimeData data;
    set_files(data, two_worksheets(home));
    QVERIFY(drag_over(tile, data));
    QDropEvent drop(QPointF(tile->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns once the event is delivered, but the import itself is left for later. No
    // settle() may come between this and the logout, or the files would be copied while the pupil
    // is still logged in.
    QApplication::sendEvent(tile, &drop);
    // The pupil logs out before the drop is handled: the files are not put in a folder left behind.
    window->logout();
    // Gives the postponed import its chance to run; without this the folder would be empty simply
    // because nothing had happened yet.
    settle();
    QVERIFY(folder_entries(home.user_dir(pupil) / "Histoire").empty());
}

PLUMARO_GUI_TEST_MAIN(DropTest)
#include "test_drop.moc"
