// The dashboard: the grid read back from its layout, display names, the side bar, stacking, clamping.
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/theme.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// The -1 defaults mark a widget that the layout does not hold: cell_of() hands them back
// untouched, and since no test expects a negative row, column or span, the comparison then fails
// instead of passing by chance.
struct Cell {
    int row = -1, column = -1, row_span = -1, column_span = -1;
};

// Looks the grid up again at each call, so that it is right after a rebuild. The result is null
// when no dashboard is on screen or the widget has no grid layout; cell_of() uses it directly, so
// call that only while the dashboard shows.
QGridLayout* tile_grid(Plumaro& window) {
    auto* grid = window.findChild<QWidget*>(QStringLiteral("tileGrid"));
    return grid != nullptr ? qobject_cast<QGridLayout*>(grid->layout()) : nullptr;
}

Cell cell_of(Plumaro& window, QWidget* button) {
    Cell cell;
    QGridLayout* grid = tile_grid(window);
    const int index = grid->indexOf(button);
    // indexOf() gives -1 for a widget that is not in the layout, and there is no position to read
    // then.
    if (index >= 0)
        grid->getItemPosition(index, &cell.row, &cell.column, &cell.row_span, &cell.column_span);
    return cell;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot named with "_data" supplies the
// rows for its namesake. Each test builds its own TestHome and window, so none depends on what
// another left behind or on the order they run in.
class DashboardTest : public QObject {
    Q_OBJECT

private slots:
    void default_grid_read_back_from_layout();
    void columns_share_the_width_when_resized();
    void display_names_data();
    void display_names();
    void tile_opens_its_stored_folder_in_any_language();
    void side_bar_and_logout();
    void later_tile_is_drawn_over_earlier();
    void absurd_grid_values_are_clamped();
    void new_tile_is_scrolled_into_view();
    void narrow_window_keeps_four_equal_columns_and_cuts_long_names();
};

void DashboardTest::default_grid_read_back_from_layout() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QVERIFY(window->is_resizable());
    QCOMPARE(window->size(), QSize(900, 900));
    auto* heading = find<QLabel>(window.get(), QStringLiteral("dashboardHeading"));
    QCOMPARE(heading->text(), QStringLiteral("Menu principal"));
    QCOMPARE(heading->font().pointSize(), 45);
    QCOMPARE(heading->font(), theme::font(theme::Face::heading, 45));
    QVERIFY(heading->alignment() & Qt::AlignLeft);

    const std::vector<store::SubjectTile> defaults = store::default_tiles();
    // Must hold before the loop below: the buttons are numbered by their place in subjects_data,
    // so only equal lists make button idx and defaults[idx] the same tile.
    QCOMPARE(window->subjects_data, defaults);
    QGridLayout* grid = tile_grid(*window);
    QVERIFY(grid != nullptr);
    for (std::size_t idx = 0; idx < defaults.size(); ++idx) {
        const store::SubjectTile& tile = defaults[idx];
        QAbstractButton* button = tile_button(*window, idx);
        QVERIFY(button != nullptr);
        const Cell cell = cell_of(*window, button);
        // The stored numbers are wider than int, as the values past 32 bits in
        // absurd_grid_values_are_clamped() show, while the layout reports int; QCOMPARE wants both
        // sides of one type.
        QCOMPARE(cell.row, int(tile.r));
        QCOMPARE(cell.column, int(tile.c));
        QCOMPARE(cell.row_span, int(tile.h));
        QCOMPARE(cell.column_span, int(tile.w));
        QCOMPARE(button->property("tileColor").toString(), QString::fromStdString(tile.color));
        QCOMPARE(button->font().pointSize(), 16);
        QVERIFY(button->font().bold());
        QVERIFY(button->height() >= 140);
    }
    // Rows 1 to 5 hold tiles of their own; row 6 is only spanned into by the assistant tile.
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(grid->rowMinimumHeight(row), 140);
    // A row in which no tile starts gets no minimum height, so the unused row 0 does not push the
    // tiles down by an empty band.
    QCOMPARE(grid->rowMinimumHeight(0), 0);
    QCOMPARE(grid->rowMinimumHeight(6), 0);

    QAbstractButton* maths = tile_button(*window, 0);
    QAbstractButton* techno = tile_button(*window, 5);
    QAbstractButton* euro = tile_button(*window, 8);
    QAbstractButton* assistant = tile_button(*window, 9);
    // With columns 170 wide, a tile over two of them is 2 * 170 + 10 = 350. One pixel of slack is
    // left because the width does not always divide evenly by four; the heights are compared
    // exactly, for instance 2 * 140 + 10 = 290 for two rows.
    QVERIFY(std::abs(maths->width() - (2 * techno->width() + 10)) <= 1); // two columns and the gap between
    QCOMPARE(maths->height(), 2 * techno->height() + 10);                // two rows likewise
    QCOMPARE(assistant->x(), maths->x()); // across the full width, at the bottom
    QCOMPARE(assistant->geometry().right(), euro->geometry().right());
    // QRect::bottom() is the last pixel row inside the rectangle (y + height - 1), so a strict
    // comparison is enough to show that the two tiles do not overlap.
    QVERIFY(assistant->y() > techno->geometry().bottom());
    QVERIFY(home.platform.unexpected.isEmpty());
}

void DashboardTest::columns_share_the_width_when_resized() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    // One size wider and one narrower than the 900 the dashboard opens with, so that the columns
    // are seen both growing and shrinking.
    for (const QSize size : {QSize(1300, 900), QSize(700, 700)}) {
        window->resize(size);
        settle();
        const int first = tile_button(*window, 5)->width();
        // Four tiles of width 0 would also be equal, so the width is checked before it serves as
        // the reference.
        QVERIFY(first > 0);
        // Tiles 5 to 8 of the default grid take one column each, side by side, so equal widths
        // here mean equal columns.
        for (std::size_t idx = 6; idx <= 8; ++idx)
            QVERIFY(std::abs(tile_button(*window, idx)->width() - first) <= 1);
    }
}

void DashboardTest::display_names_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    // One name per tile, in the order of the tiles built in display_names(); the two lists are
    // matched by index and must change together.
    QTest::addColumn<QStringList>("names");
    // Tiles: Maths, Techno, Arts, a renamed subject, Mentello.
    QTest::newRow("French") << QStringLiteral("Français") << QStringLiteral("Menu principal")
                            << QStringList{"Maths", "Technologie", "Arts Plastique", "Sciences", "Mentello"};
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Main menu")
                             << QStringList{"Math", "Technology", "Arts", "Sciences", "Mentello"};
    QTest::newRow("Spanish") << QStringLiteral("Español") << QStringLiteral("Menú principal")
                             << QStringList{"Matemáticas", "Tecnología", "Arte", "Sciences", "Mentello"};
}

void DashboardTest::display_names() {
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QFETCH(QStringList, names);
    TestHome home;
    const std::vector<store::SubjectTile> tiles = {{"Maths", "#008a00", 1, 0, 1, 1},
                                                   {"Techno", "#6d8764", 1, 1, 1, 1},
                                                   {"Arts", "#d80073", 1, 2, 1, 1},
                                                   {"Sciences", "#123456", 1, 3, 1, 1},
                                                   {"Mentello", "#fa6800", 2, 0, 4, 1}};
    prepare_pupil(home, &tiles);
    auto window = start_on_dashboard(home, language);
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("dashboardHeading"))->text(), heading);
    for (std::size_t idx = 0; idx < tiles.size(); ++idx) {
        QCOMPARE(tile_button(*window, idx)->text(), names.at(int(idx)));
        // Only the text is translated. The stored name stays on the button whatever the language,
        // and it is the one that leads to the folder.
        QCOMPARE(tile_button(*window, idx)->property("storedName").toString(),
                 QString::fromStdString(tiles[idx].name));
    }
}

void DashboardTest::tile_opens_its_stored_folder_in_any_language() {
    TestHome home;
    prepare_pupil(home);
    // The folder carries the stored name "Maths" while the English tile reads "Math": a lookup by
    // the displayed text would miss this file, and the listing below would not match.
    write_file(home.user_dir(pupil) / "Maths" / "theoreme.txt", "a² + b² = c²");
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    QCOMPARE(tile_button(*window, 0)->text(), QStringLiteral("Math"));
    click(tile_button(*window, 0));
    QCOMPARE(heading_text(*window), QStringLiteral("Math"));
    QCOMPARE(shown_names(*window), QStringList{QStringLiteral("theoreme.txt")});
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    QVERIFY(tile_button(*window, 0) != nullptr);
}

void DashboardTest::side_bar_and_logout() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    const QStringList expected = {"📥 Import", "📝 Gradebook", "⚙️ Settings", "Log out"};
    const QStringList names = {"importButton", "gradebookButton", "settingsButton", "logoutButton"};
    const QStringList colours = {"#008a00", "#643eaa", "#333333", "#a20021"};
    auto* side_bar = find<QWidget>(window.get(), QStringLiteral("sideBar"));
    QCOMPARE(side_bar->width(), 180);
    QCOMPARE(side_bar->height(), window->height());
    QCOMPARE(painted_colour(side_bar), QStringLiteral("#1a1a1a"));
    // Lets the first button pass the "below the previous one" check, as any y from 0 up is greater
    // than -1.
    int previous_bottom = -1;
    for (int i = 0; i < names.size(); ++i) {
        auto* button = find<QPushButton>(window.get(), names[i]);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), expected[i]);
        QCOMPARE(button->width(), 180);
        QCOMPARE(painted_colour(button), colours[i]);
        // 5 above and below the first three: 5 from the top, then 10 between two of them.
        if (i < 3)
            QCOMPARE(button->y(), i == 0 ? 5 : previous_bottom + 1 + 10);
        // For the first three buttons the exact check above already covers this; it is there for
        // the logout button, whose distance from the others depends on the window's height. In
        // that exact check, + 1 steps from the last pixel row of a button to the first one under
        // it: a bottom of 44 puts the next button at 44 + 1 + 10 = 55.
        QVERIFY(button->y() > previous_bottom);
        previous_bottom = button->geometry().bottom();
    }
    // Logout sits at the very bottom, 20 above the window's edge.
    auto* leave = find<QPushButton>(window.get(), QStringLiteral("logoutButton"));
    // The point (0, height) lies just under the button. It is mapped to window coordinates because
    // y() alone counts from the button's parent.
    QCOMPARE(leave->mapTo(window.get(), QPoint(0, leave->height())).y() + 20, window->height());

    // Cancelling the file chooser opens nothing.
    home.platform.file_answers.push_back(std::nullopt);
    // The empty answer has to be queued before this click, since the chooser is asked while the
    // click is being handled.
    click(find<QPushButton>(window.get(), QStringLiteral("importButton")));
    QVERIFY(secondary_window(*window, "importWindow") == nullptr);

    click(leave);
    QVERIFY(!window->current_user);
    QVERIFY(find<QPushButton>(window.get(), QStringLiteral("loginButton")) != nullptr);
    // Logging out also takes the window from the dashboard's 900 by 900 back to the size of the
    // login screen.
    QCOMPARE(window->size(), QSize(450, 550));
    QVERIFY(window->is_resizable());
    QVERIFY(home.platform.unexpected.isEmpty());
}

void DashboardTest::later_tile_is_drawn_over_earlier() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    window->add_subject(); // "Nouveau" at row 6, column 0: over the lower-left part of the assistant tile
    settle();
    QAbstractButton* added = tile_button(*window, 10);
    QAbstractButton* assistant = tile_button(*window, 9);
    QVERIFY(added != nullptr && assistant != nullptr);
    // Without a real overlap the childAt() check below would prove nothing. The assistant tile
    // spans the full width and reaches into row 6, so the centre of the new tile lies within both,
    // and childAt() returns the one on top.
    QVERIFY(assistant->geometry().intersects(added->geometry()));
    QWidget* grid = window->findChild<QWidget*>(QStringLiteral("tileGrid"));
    QCOMPARE(grid->childAt(added->geometry().center()), added);
    QCOMPARE(cell_of(*window, added).row, 6);
}

void DashboardTest::absurd_grid_values_are_clamped() {
    TestHome home;
    const std::vector<store::SubjectTile> tiles = {
        {"Negative", "#008a00", -5, -3, -2, 0},
        {"Far", "#a20021", 2000000000, 3000000000LL, 1, 1},
        {"Huge", "#0050ef", 2, 1, 4000000000LL, 5000000000LL},
        {"Colourless", "red; } QWidget { background: white", 1, 3, 1, 1},
    };
    prepare_pupil(home, &tiles);
    auto window = start_on_dashboard(home);

    struct Expected {
        int row, column, row_span, column_span;
    };
    // Same field order as Cell, whereas a tile lists its width before its height. Starts are held
    // to 0..1000, and spans to at least 1 and at most what still ends at 1000. For "Huge",
    // starting at row 2 and column 1, that gives 1001 - 2 = 999 rows and 1001 - 1 = 1000 columns;
    // for "Far", starting at 1000, just one of each.
    const Expected expected[] = {{0, 0, 1, 1}, {1000, 1000, 1, 1}, {2, 1, 999, 1000}, {1, 3, 1, 1}};
    for (std::size_t idx = 0; idx < tiles.size(); ++idx) {
        const Cell cell = cell_of(*window, tile_button(*window, idx));
        QCOMPARE(cell.row, expected[idx].row);
        QCOMPARE(cell.column, expected[idx].column);
        QCOMPARE(cell.row_span, expected[idx].row_span);
        QCOMPARE(cell.column_span, expected[idx].column_span);
    }
    // The stored values are shown as they are and left alone.
    QCOMPARE(window->subjects_data, tiles);
    // Text that is not a colour is replaced by this grey for display, so the rest of the string
    // never becomes part of the tile's style.
    QCOMPARE(tile_button(*window, 3)->property("tileColor").toString(), QStringLiteral("#333333"));
}

void DashboardTest::new_tile_is_scrolled_into_view() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    window->resize(900, 450); // rows 5 and 6 below the fold
    settle();
    auto* area = find<QScrollArea>(window.get(), QStringLiteral("tileArea"));
    // Starting from the top is what lets a scroll value other than 0 later prove that the view has
    // moved.
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    window->show_settings();
    click(find<QPushButton>(secondary_window(*window, "settingsWindow"), QStringLiteral("addSubjectButton")));
    // Scrolled to once the rebuilt grid is laid out, however long a busy machine takes to get there.
    const auto added_in_view = [&window] {
        // Both widgets are looked up at every attempt: adding a subject rebuilds the grid, and a
        // pointer kept from before could refer to a deleted widget. The ten default tiles are
        // numbered 0 to 9, so the new one is 10.
        const auto* added = window->findChild<QAbstractButton*>(QStringLiteral("tileButton_10"));
        const auto* shown = window->findChild<QScrollArea*>(QStringLiteral("tileArea"));
        if (added == nullptr || shown == nullptr || shown->verticalScrollBar()->value() == 0)
            return false;
        // Expressed in viewport coordinates, where the scroll position is already accounted for;
        // contains() then asks for the whole tile to be visible, not just an edge of it.
        const QRect in_view(added->mapTo(shown->viewport(), QPoint(0, 0)), added->size());
        return shown->viewport()->rect().contains(in_view);
    };
    // Evaluates the condition again and again while events are processed, and fails only once its
    // time limit has passed.
    QTRY_VERIFY(added_in_view());
}

void DashboardTest::narrow_window_keeps_four_equal_columns_and_cuts_long_names() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    auto* area = find<QScrollArea>(window.get(), QStringLiteral("tileArea"));
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0); // 900 wide: everything in view
    window->resize(560, 700);
    settle();
    // The columns share the width: no sideways scrolling; a name that does not fit ends in "…" and is
    // whole in its tile's tooltip.
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    // Makes sure that at least one name was really too long; otherwise the loop could pass without
    // ever meeting a filled tooltip.
    bool some_cut = false;
    for (std::size_t idx = 0; idx < window->subjects_data.size(); ++idx) {
        QAbstractButton* tile = tile_button(*window, idx);
        // A name needs its own width plus 10: one that measures 120 is whole in a tile of 130 and
        // cut in one of 129. text() keeps the full name in both cases, which is why it can be
        // measured here and compared with the tooltip.
        const bool cut = tile->width() < tile->fontMetrics().horizontalAdvance(tile->text()) + 10;
        some_cut = some_cut || cut;
        QCOMPARE(tile->toolTip(), cut ? tile->text() : QString());
        QVERIFY(tile->geometry().right() < area->viewport()->width());
    }
    QVERIFY(some_cut);
    // The four columns stay equal.
    const int first = tile_button(*window, 5)->width();
    for (std::size_t idx = 6; idx <= 8; ++idx)
        QVERIFY(std::abs(tile_button(*window, idx)->width() - first) <= 1);
}

// The .moc file is included after this because the class with Q_OBJECT is declared in a .cpp file;
// without it the test class would have no meta-object code to link with.
PLUMARO_GUI_TEST_MAIN(DashboardTest)
#include "test_dashboard.moc"
